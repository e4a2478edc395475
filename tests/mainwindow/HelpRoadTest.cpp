// The help in the running program, asked for from the menu: "Hjälp" (F1) and "Arbetsgången i
// Tovra Ardeno". Where the help's pages are not installed the user reads why, in the program's own box.

#include "RunningProgram.h"

#include "../platform/os/TempHome.h"
#include "../support/app/RealInput.h"
#include "app/Help.h"
#include "app/StartupRegistry.h"
#include "mainwindow/BilageListDialogView.h"
#include "schedules/framework/ScheduleHost.h"
#include "mainwindow/MainFrame.h"
#include "platform/gui/DialogTestDriver.h"
#include "system/MessageBox.h"
#include "ui/dialogs/PMessageBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class HelpRoad : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetHelpContext();
        RegisterMainWindow();
        // The help's commands and the menu's page commands, as the program registers them.
        RegisterHelpCommands();
        RegisterScheduleListParts();
        ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
        InstallPMessageBoxDisplay();
    }
    void TearDown() override
    {
        ClearModalScripts();
        EndProgram(m_app);
        GetStartupRegistry().Reset();
        SetScheduleHost(nullptr);
        ResetHelpContext();
        TempHomeTest::TearDown();
    }

    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(HelpRoad, WithoutItsPagesTheHelpSaysThatItIsNotInstalled)
{
    CTestWindowManager manager;
    struct Case
    {
        const char* road;
        UINT command;
        const char* shot;
    };
    for (const Case& c : {Case{"Hjälp", 57670, "hjalp-f1.png"}, Case{"Arbetsgången", 33055, "hjalp-arbetsgang.png"}})
    {
        CString text;
        QueueModalScript([&](CDialog& d) {
            auto* box = dynamic_cast<CPMessageBox*>(&d);
            text = box ? box->m_text : CString("(no message box)");
            ASSERT_TRUE(WaitRealPlacement(d));
            CDialogDriver(d).SaveScreenshot((std::string(GetTestProgramFolder().GetString()) + "/" + c.shot).c_str());
            if (WaitForRealFocusIn(d))
                PressRealKey(WXK_RETURN);
            WaitForGui([&] { return !d.IsRunningModal(); });
        });
        // The menu's command, as its item (or its F1 accelerator) sends it.
        m_frame->PostMessage(WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
        EXPECT_TRUE(WaitForGui([&] { return !text.IsEmpty(); }, 15000)) << c.road;
        ClearModalScripts();
        EXPECT_EQ(text.Find("Hjälpen kan inte visas: den finns inte installerad på den här datorn."), 0)
            << c.road << ": " << text.GetString();
        EXPECT_NE(text.Find("ardeno2013/index.html saknas."), -1) << c.road << ": " << text.GetString();
        EXPECT_EQ(TakeUnscriptedModalCount(), 0) << c.road;
    }
}

}  // namespace
