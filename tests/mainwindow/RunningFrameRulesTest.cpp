// The enable rules in the running main frame, made by the start-up.

#include "mainwindow/CommandRules.h"
#include "mainwindow/MainFrame.h"

#include "../platform/os/TempHome.h"
#include "app/ArdenoApp.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "platform/gui/DialogTestDriver.h"
#include "ui/dialogs/DialogContext.h"
#include "values/Date.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CommandRulesInTheFrame : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterMainWindow();
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        m_app = std::make_unique<CArdenoApp>();
        ASSERT_TRUE(m_app->InitInstance(""));
        m_frame = GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        PumpGuiEvents();
    }
    void TearDown() override
    {
        GetBokfData().Reset();
        if (CWnd* main = AfxGetMainWnd())
            main->DestroyWindow();
        PumpGuiEvents();
        m_app.reset();
        SetDisplayMetricsSource(nullptr);
        ResetDateSettings();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }
    bool Enabled(UINT id)
    {
        bool enabled = false, checked = false;
        m_frame->QueryCommandState(id, enabled, checked);
        return enabled;
    }
    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(CommandRulesInTheFrame, ACommandNobodyHandlesIsOffWhateverItsRuleSays)
{
    GetStartupRegistry().ReplaceCommand(33040, [] {});
    EXPECT_FALSE(Enabled(33040));
    GetBokfData().m_IsOpen = 1;
    GetBokfData().m_ClosingLocked.SetValue(0);
    EXPECT_TRUE(Enabled(33040));
    // Its neighbour in the rule has no handler.
    EXPECT_FALSE(Enabled(33076));
    // The frame's own entries still answer first.
    EXPECT_TRUE(Enabled(33001) == (m_frame->MDIGetActive() != nullptr));
}

} // namespace
