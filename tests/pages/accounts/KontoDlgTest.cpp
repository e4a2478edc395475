/*
 * Tests the account list in its two forms, as the chart page and as the modal new-chart step, with
 * the real grid over the global chart. Edits in the grid go straight to the account manager, and
 * from there to the totals, the balance check and the position window, so many tests change a cell
 * and read the effect elsewhere. The fixture clears the voucher store around each test, since its
 * contents decide whether a warning appears. Questions are answered from a queue that must be
 * filled before the action that asks.
 */
#include "PagesTestSupport.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/WindowFunctions.h"
#include "pages/accounts/KontoDlg.h"
#include "pages/accounts/KontostellningDlg.h"
#include "app/ModalContainerDlg.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/GridKit.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class CListHost : public CDataHost
{
public:
    // Passes a change in the chart on to the open position window; the test of immediate updating
    // depends on it.
    void RefreshAccountPositionWindow() override { CKontostellningDlg::RefreshChartTotalsPane(); }
};

class AccountList : public PagesWindowTest
{
protected:
    void SetUp() override
    {
        // Installed before the base class set-up and removed after its tear-down, so the host is
        // present for the whole life of the test's windows and data.
        m_previous = SetDataHost(&host);
        PagesWindowTest::SetUp();
        GetVoucherStore().Clear();
    }
    void TearDown() override
    {
        CKontostellningDlg::CloseOpen();
        PumpGuiEvents();
        GetVoucherStore().Clear();
        PagesWindowTest::TearDown();
        SetDataHost(m_previous);
    }
    static CKonto* Add(int number, const char* name, int base, double book)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_Name = name;
        account->m_BaseAccount = base;
        // A zero leaves the balance untouched instead of storing 0. A new account then counts as
        // unused in the list, but an existing account would keep its old balance.
        if (book != 0.0)
            account->m_BookBalance = CNum2(book);
        return account;
    }
    // Two accounts with balances that cancel out, 100 and -100, and two without: the list has 2
    // used rows of 4, and the chart is balanced until a test changes it.
    void Chart()
    {
        Add(1930, "Företagskonto", 1930, 100.0);
        Add(2440, "Leverantörsskulder", 2440, 0.0);
        Add(3010, "Försäljning varor", 3010, -100.0);
        Add(5010, "Lokalhyra", 5010, 0.0);
    }
    // Runs the new-chart step modally; the script sees the open dialog.
    // closes: the script ends the dialog itself.
    int RunNewChart(CKontoDlg& dialog, std::function<void(CDialogDriver&)> script, bool closes = false)
    {
        // closes is captured by value, the rest by reference. When it is true the fallback below
        // is skipped, so that it cannot replace the result set by the script's own click, which
        // the callers check.
        QueueModalScript([&, closes](CDialog& d) {
            CDialogDriver driver(d);
            script(driver);
            if (d.GetSafeHwnd() && !closes)
                d.EndDialog(IDCANCEL);
        });
        return static_cast<int>(dialog.DoModal());
    }

    CListHost host;

private:
    CDataHost* m_previous = nullptr;
};

TEST_F(AccountList, ClassSumsBalanceOnlyWhenClassesOneAndTwoEqualMinusThreeToEight)
{
    struct Case
    {
        double s12, s38;
        bool balanced;
    };
    for (const Case c : {Case{100.0, -100.0, true}, Case{100.0, 100.0, false}, Case{0.0, 0.0, true}}) {
        // Needed for each case: Add skips zeros, so without the reset the third case would still
        // hold the 100 from the second.
        GetBokfData().Reset();
        Add(1930, "Bank", 1930, c.s12);
        Add(3010, "Försäljning", 3010, c.s38);
        // An account without a base account counts in neither class.
        Add(8999, "Årets resultat", 0, 55.0);
        // The two sums have to cancel out: 100 and -100 balance, 100 and 100 do not. The 55 on
        // 8999 would upset the first and third case if it were counted.
        const CKontoClassSums sums = ComputeClassSums();
        EXPECT_EQ(sums.Balanced(), c.balanced) << c.s12 << " " << c.s38;
    }
    // The last case has left both classes without a balance, so the error value in 1930 is the
    // only thing that could disturb the comparison, and it must not.
    GetKontoHanterare().FindAccount(1930)->m_BookBalance.SetErrorQuiet();
    EXPECT_TRUE(ComputeClassSums().Balanced());
}

TEST_F(AccountList, EmptyChartOnTheChartPageSwitchesToAllAndShowsNoRows)
{
    // The last argument selects the form: false is the chart page, true the new-chart step.
    CKontoDlg page(IDD_KONTO_PAGE, nullptr, false);
    RunPage(page, [&](CDialogDriver&) {
        // With no used accounts the used-only filter would have nothing to show, so the page opens
        // on all accounts instead.
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_KONTO_ALL), BST_CHECKED);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_KONTO_USED_ONLY), BST_UNCHECKED);
        EXPECT_EQ(page.m_data.GetRowCount(), 0);
    });
}

TEST_F(AccountList, ChartPageListsUsedAccountsSumsThemAndWarnsOfAnUnbalancedChart)
{
    Chart();
    // Turns -100 into 100, so the classes no longer cancel out: the column sums to 200 and the
    // page lists one warning.
    GetKontoHanterare().FindAccount(3010)->m_BookBalance = CNum2(100.0);
    CKontoDlg page(IDD_KONTO_PAGE, nullptr, false);
    RunPage(page, [&](CDialogDriver& driver) {
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_KONTO_USED_ONLY), BST_CHECKED);
        EXPECT_EQ(page.m_data.GetRowCount(), 2);
        EXPECT_EQ(driver.Text(IDC_KONTO_SUM_BOOK), "200,00");
        ASSERT_EQ(page.m_validation.GetCheckCount(), 1);
        CString text = page.m_validation.GetCheck(0).text;
        EXPECT_EQ(text, "Varning:Summa kontoklass 1 och 2:  100,00 Summa kontoklass 3 till 8: 100,00");
        // Names and numbers are not edited on the chart page; balances are.
        EXPECT_FALSE(page.MayStartChange(IDC_KONTO_GRID, 0));
        EXPECT_FALSE(page.MayStartChange(IDC_KONTO_GRID, 1));
        EXPECT_TRUE(page.MayStartChange(IDC_KONTO_GRID, 2));
        driver.Click(IDC_KONTO_ALL);
        // Four accounts and nothing more; the chart page has no entry row, unlike the new-chart
        // step.
        EXPECT_EQ(page.m_data.GetRowCount(), 4);
        ASSERT_TRUE(driver.SaveScreenshot(Shot("account-list.png").c_str()));
    });
}

TEST_F(AccountList, OkOnAnUnbalancedChartAsksToContinue)
{
    Chart();
    GetKontoHanterare().FindAccount(3010)->m_BookBalance = CNum2(100.0);
    CKontoDlg dialog(IDD_KONTO_NEW_CHART, nullptr, true);
    const int result = RunNewChart(dialog, [&](CDialogDriver& driver) {
        // The question appears inside the click, so its answer is queued first. Button 2 declines
        // and must leave the dialog open, which the second click relies on.
        boxes.QueueButton(2);
        driver.Click(IDC_KONTO_NEXT);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.LastText(),
                  "Varning:\n\nSumma kontoklass 1 och 2:  100,00\nSumma kontoklass 3 till 8: 100,00\n\nFortsätt ändå");
        ASSERT_TRUE(driver.Item(IDC_KONTO_GRID) != nullptr);
        boxes.QueueButton(1);
        driver.Click(IDC_KONTO_NEXT);
    }, true);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

TEST_F(AccountList, CancelAnsweredNoBringsBackDeletedAccountsAndOldNumbers)
{
    Chart();
    CKontoDlg dialog(IDD_KONTO_NEW_CHART, nullptr, true);
    const int result = RunNewChart(dialog, [&](CDialogDriver& driver) {
        // The extra row at the end is where a new account is typed.
        EXPECT_EQ(dialog.m_data.GetRowCount(), 5);  // four accounts and the entry row
        const int row = dialog.m_data.FindRowOfAccount(2440);
        // Delete works on the current row, so the cell is moved there first.
        dialog.m_data.MoveCurrentCellQuiet(row, 0);
        boxes.QueueButton(1);
        dialog.Delete();
        EXPECT_EQ(boxes.LastText(), "Ska '2440 Leverantörsskulder' tas bort?");
        // The account is gone from the chart already, before the dialog is closed. That is why
        // declining to save has to restore the accounts rather than just drop the edits.
        EXPECT_FALSE(GetKontoHanterare().AccountExists(2440));
        // Storing a new number in column 0 renumbers the account in the chart at once, so 5010
        // must come back and 5011 must vanish at the end.
        ASSERT_TRUE(dialog.m_data.StoreCellText(dialog.m_data.FindRowOfAccount(5010), 0, "5011"));
        EXPECT_TRUE(GetKontoHanterare().AccountExists(5011));
        boxes.QueueButton(2);
        driver.Click(IDCANCEL);
        EXPECT_EQ(boxes.LastText(), "Ska de ändringar du gjort sparas?");
    }, true);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(GetKontoHanterare().AccountExists(2440));
    EXPECT_TRUE(GetKontoHanterare().AccountExists(5010));
    EXPECT_FALSE(GetKontoHanterare().AccountExists(5011));
    EXPECT_EQ(GetKontoHanterare().GetAccountName(2440), "Leverantörsskulder");
}

TEST_F(AccountList, DeleteOfARowWithoutNumberAndNameAsksForTheCurrentRow)
{
    // Number 0 without a name leaves nothing to quote in the question, so the general wording is
    // used.
    GetKontoHanterare().GetOrCreateAccount(0);
    Add(1930, "Bank", 1930, 0.0);
    CKontoDlg dialog(IDD_KONTO_NEW_CHART, nullptr, true);
    RunNewChart(dialog, [&](CDialogDriver&) {
        dialog.m_data.MoveCurrentCellQuiet(dialog.m_data.FindRowOfAccount(0), 0);
        boxes.QueueButton(2);
        dialog.Delete();
        EXPECT_EQ(boxes.LastText(), "Ska aktuell rad tas bort?");
        EXPECT_TRUE(GetKontoHanterare().AccountExists(0));
    });
}

TEST_F(AccountList, VoucherWarningOnlyForTheBookBalanceWithVouchersAndOncePerRun)
{
    Chart();
    CKontoDlg page(IDD_KONTO_PAGE, nullptr, false);
    RunPage(page, [&](CDialogDriver&) {
        // Without imported vouchers no warning.
        EXPECT_TRUE(page.MayStartChange(IDC_KONTO_GRID, 2));
        EXPECT_TRUE(boxes.Shown().empty());
        // An entry in the store is enough to bring on the warning; the transaction itself may be
        // null.
        GetVoucherStore().AddTransaction(nullptr);
        // Column 3 is not the book balance, so vouchers do not matter for it.
        EXPECT_TRUE(page.MayStartChange(IDC_KONTO_GRID, 3));
        EXPECT_TRUE(boxes.Shown().empty());
        boxes.QueueButton(2);
        // A no blocks the edit but is not remembered, so the next attempt asks again.
        EXPECT_FALSE(page.MayStartChange(IDC_KONTO_GRID, 2));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_NE(boxes.LastText().Find("Saldo bokföring"), -1);
        boxes.QueueButton(1);
        EXPECT_TRUE(page.MayStartChange(IDC_KONTO_GRID, 2));
        // After a yes the page stops asking: three attempts on column 2 have shown two boxes.
        EXPECT_TRUE(page.MayStartChange(IDC_KONTO_GRID, 2));
        EXPECT_EQ(boxes.Shown().size(), 2u);
        // A change of the selection needs no question at all.
        EXPECT_TRUE(page.MayStartChange(IDC_KONTO_ALL, -1));
    });
}

TEST_F(AccountList, EditingABalanceUpdatesThePositionWindowAtOnce)
{
    Chart();
    CKontoDlg page(IDD_KONTO_PAGE, nullptr, false);
    RunPage(page, [&](CDialogDriver&) {
        CKontostellningDlg* window = CKontostellningDlg::Show(nullptr);
        ASSERT_TRUE(window);
        CString before;
        window->m_unbooked.GetWindowText(before);
        // The sign is turned here too: -100 on 3010 shows as 100,00, and -250 as 250,00.
        EXPECT_EQ(before, "100,00");
        // No refresh is called by the test; storing the cell must itself reach the position
        // window.
        ASSERT_TRUE(page.m_data.StoreCellText(page.m_data.FindRowOfAccount(3010), 2, "-250"));
        CString after;
        window->m_unbooked.GetWindowText(after);
        EXPECT_EQ(after, "250,00");
        CKontostellningDlg::CloseOpen();
        PumpGuiEvents();
    });
}

TEST_F(AccountList, SearchListAndGoToAccount)
{
    Chart();
    CKontoDlg page(IDD_KONTO_PAGE, nullptr, false);
    RunPage(page, [&](CDialogDriver&) {
        std::vector<CString> candidates;
        page.SearchList(candidates, "Lev", false);
        EXPECT_TRUE(candidates.empty());  // unused under "&Endast använda"
        page.SetShowAll(true);
        // SetShowAll only sets the choice in this sequence; the refresh follows before the search
        // is repeated.
        page.Refresh(IDC_KONTO_ALL);
        page.SearchList(candidates, "Lev", false);
        ASSERT_EQ(candidates.size(), 1u);
        EXPECT_EQ(candidates[0], "2440\tLeverantörsskulder");
        page.SearchList(candidates, "", true);
        // The vector held one entry and now holds four, not five, so a search replaces the earlier
        // candidates. An empty search text matches every account.
        EXPECT_EQ(candidates.size(), 4u);
        page.GoToAccount(3010);
        int row = -1, col = -1;
        ASSERT_TRUE(page.m_data.GetCurrentCell(row, col));
        EXPECT_EQ(page.m_data.GetRowAccount(row)->m_Number, 3010);
        // The cursor lands on the book balance, the first column that can be edited on this page.
        EXPECT_EQ(col, 2);
    });
}

}  // namespace

namespace {

// "Kopplingstabell" and "Uppdatera saldo" are links above the grid: a click on the first sends
// the mapping table's command, one on the second the update the user picks from the question.
TEST_F(AccountList, TheChartPageLinksSendTheMappingTableAndTheBalanceUpdates)
{
    Chart();
    FillAccountPagesHooks();
    std::vector<unsigned> sent;
    CAccountPagesContext& context = GetAccountPagesContext();
    // Set after FillAccountPagesHooks, so that the recording hook is the one that stays.
    context.mainFrameCommand = [&sent](unsigned command) { sent.push_back(command); };
    CKontoDlg page(IDD_KONTO_PAGE, nullptr, false);
    RunPage(page, [&](CDialogDriver& driver) {
        for (int id : {IDC_KONTO_MAPPING_LINK, IDC_KONTO_UPDATE_LINK}) {
            CWnd* link = page.GetDlgItem(id);
            ASSERT_NE(link, nullptr) << id;
            EXPECT_FALSE(IsWindowOfClass(link, "BUTTON")) << id;
        }
        ASSERT_TRUE(driver.SaveScreenshot(Shot("chart-page-links.png").c_str()));
        // The question's three answers: an SIE file, the accounting program, cancel.
        boxes.QueueButton(1);
        boxes.QueueButton(2);
        boxes.QueueButton(3);
        for (int id : {IDC_KONTO_MAPPING_LINK, IDC_KONTO_UPDATE_LINK, IDC_KONTO_UPDATE_LINK, IDC_KONTO_UPDATE_LINK})
            page.SendMessage(CPM_LINKCLICKED, static_cast<WPARAM>(id), 0);
    });
    // Four clicks give three commands: the mapping table, then the updates for answers 1 and 2.
    // Answer 3 cancels and sends nothing.
    EXPECT_EQ(sent, (std::vector<unsigned>{ID_MAIN_MAPPING_TABLE, ID_MAIN_UPDATE_FROM_SIE, ID_MAIN_UPDATE_FROM_PROGRAM}));
    EXPECT_NE(boxes.LastText().Find("SIE-fil"), -1);
    // Drops the hook while the vector it refers to still exists.
    ResetAccountPagesContext();
}

} // namespace
