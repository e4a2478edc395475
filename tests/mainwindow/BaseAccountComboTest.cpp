// The create-account dialog over the simulation company's shared mapping store: its
// base-account combo lists the base chart, and a chosen base account brings its field codes.

#include "mainwindow/MainFrame.h"
#include "RunningProgram.h"
#include "SimulationClosing.h"

#include "../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "pages/accounts/KontoSkapaDlg.h"
#include "mainwindow/MainPageView.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "values/Date.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Runs the application object and its main frame inside the test process, with the simulation
// closing opened below the temporary home, so that the dialog under test reads a real mapping
// store rather than a made-up one.
class BaseAccountCombo : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterMainWindow();
        RegisterMainPageViews();
        RegisterAccountPages();
        // Default-constructed metrics replace the real display's, so the result does not hang on
        // the machine's screen; TearDown removes the source again.
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        ResetClosingModel();
        ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
        ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", m_boxes, false));
    }

    void TearDown() override
    {
        // The program ends first, while the registries and the closing model it was started with
        // are still filled; they are emptied only afterwards, so the next test starts from
        // nothing.
        EndProgram(m_app);
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        ResetClosingModel();
        SetDisplayMetricsSource(nullptr);
        ResetDateSettings();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    CScriptedMessageBoxes m_boxes;
    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
};

TEST_F(BaseAccountCombo, TheBaseChartIsListedAndAChosenAccountBringsItsFieldCodes)
{
    const CMappingStore* store = GetBokfData().GetMappingTable();
    ASSERT_NE(store, nullptr);
    const std::vector<CString> lines = store->GetBaseChartLines();
    // The combo's count is later compared with this list's size. Without a lower bound, an empty
    // chart and an empty combo would agree at 0 and pass.
    ASSERT_GT(lines.size(), 100u);
    EXPECT_EQ(GetDataHost().GetCompanyFormCode(), 1);
    int code1 = 0, code2 = 0;
    // The expected codes come from the store itself, for the same account 1510 that the script
    // picks in the combo. A zero code1 stops the test, as it would leave no real code to look for.
    ASSERT_TRUE(store->GetBaseAccountSru(1510, code1, code2));
    ASSERT_NE(code1, 0) << "the accounts schedule's box of a limited company";
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        auto* combo = static_cast<CComboBox*>(driver.Item(IDC_SKAPA_BASE));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetCount(), static_cast<int>(lines.size()));
        // The search starts at the first item because of -1, and a miss returns a negative index,
        // hence the check for at least 0 before choosing.
        const int item = combo->FindStringExact(-1, "1510 Kundfordringar");
        ASSERT_GE(item, 0);
        driver.Choose(IDC_SKAPA_BASE, item);
        EXPECT_EQ(std::string(driver.Text(IDC_SKAPA_CODE1).GetString()), std::to_string(code1));
        // A second code of 0 means there is none, and the field must then be blank rather than
        // show "0".
        EXPECT_EQ(std::string(driver.Text(IDC_SKAPA_CODE2).GetString()), code2 ? std::to_string(code2) : "");
        ASSERT_TRUE(driver.SaveScreenshot(
            (std::string(GetTestProgramFolder().GetString()) + "/konto-skapa-baskonto.png").c_str()));
        driver.Click(IDCANCEL);
    });
    CKontoSkapaDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
