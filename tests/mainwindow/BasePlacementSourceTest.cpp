// The account pages give a new account's unplaced base account a heading through the placement
// dialog that the statement sources register: OK places it, Cancel leaves the template alone.

#include "mainwindow/StatementSources.h"

#include "../platform/os/TempHome.h"
#include "data/BokfData.h"
#include "pages/accounts/AccountDialogs.h"
#include "platform/gui/DialogTestDriver.h"
#include "statements/StatementContext.h"
#include "pages/statements/PlaceraBasKontoDlg.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a balance sheet template of two rows: heading 100 at level 0 and, below it, row
// 101 holding accounts 1510..1519. The contexts and the template data are shared by the whole
// process, so they are reset both before and after.
class BasePlacementSource : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        ClearModalScripts();
        ResetAccountPagesContext();
        ResetStatementContext();
        GetBokfData().Reset();
        ASSERT_TRUE(GetBalanceSheetTemplate().ReadTemplateBytes(
            "#VERSION 1\r\n#RUBRIK TILLGÅNGAR\r\n#ID 100\r\n#NIVÅ 0\r\n#SLUT\r\n\r\n"
            "#RUBRIK Kundfordringar\r\n#ID 101\r\n#NIVÅ 1\r\n#INTERVALL 1510..1519\r\n#SLUT\r\n\r\n#FILSLUT\r\n",
            true, false));
    }
    void TearDown() override
    {
        // A dialog that opened without a queued script fails the test here, even if its answer
        // happened to suit the expectations.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        ClearModalScripts();
        PumpGuiEvents();
        ResetDialogLibrary();
        ResetAccountPagesContext();
        ResetStatementContext();
        GetBokfData().Reset();
        TempHomeTest::TearDown();
    }
};

TEST_F(BasePlacementSource, TheRegisteredPlacementRunsTheDialogAndAnswersItsOutcome)
{
    RegisterStatementSources();
    // A reference into the shared context, usable until TearDown resets it. SetUp emptied that
    // context, so a callback found here comes from the registration just above.
    const auto& place = GetAccountPagesContext().placeBaseAccount;
    ASSERT_TRUE(place);

    // Cancel is tried first, while row 101 still has its original interval to compare with.
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDCANCEL); });
    EXPECT_FALSE(place("1512"));
    EXPECT_EQ(GetBalanceSheetTemplate().FindRow(101)->m_Intervals, "1510..1519");

    QueueModalScript([](CDialog& d) {
        CDialogDriver driver(d);
        driver.Choose(IDC_PLACERA_ROWS, 1);
        driver.Click(IDC_PLACERA_OK);
    });
    EXPECT_TRUE(place("1580"));
    // 1580 lies outside 1510..1519, so it is added as an entry of its own; the existing interval
    // is not widened to reach it.
    EXPECT_EQ(GetBalanceSheetTemplate().FindRow(101)->m_Intervals, "1510..1519, 1580");
}

} // namespace
