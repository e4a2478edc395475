// The choice dialog under the test display: both modes with their texts, title and picture,
// "&OK" only while a box is checked, and the choice it hands back.

#include "../../support/app/DialogItems.h"
#include "StatementUiTestSupport.h"

#include "pages/statements/BrRrValDlg.h"
#include "ui/dialogs/PText.h"

namespace {

// Every control inside the client area and none over another.
void ExpectLaidOut(CDialog& d)
{
    CRect client;
    d.GetClientRect(&client);
    // Only the ids listed here are checked, so a control added to the dialog must be added to this
    // list as well.
    const int ids[] = {IDC_BRRRVAL_QUESTION, IDC_BRRRVAL_BALANCE_SHEET, IDC_BRRRVAL_INCOME_STATEMENT, IDC_BRRRVAL_OK,
                       IDCANCEL};
    for (int id : ids) {
        const CRect r = ItemRect(d, id);
        // An empty rectangle could pass the bounds and overlap checks below, so a control without
        // size is caught here.
        EXPECT_FALSE(r.IsRectEmpty()) << id;
        EXPECT_TRUE(r.left >= client.left && r.top >= client.top && r.right <= client.right &&
                    r.bottom <= client.bottom)
            << id;
        // Each pair is compared from both sides, 5 * 4 = 20 comparisons, so one overlap is
        // reported twice.
        for (int other : ids) {
            if (other != id) {
                EXPECT_FALSE(Overlap(r, ItemRect(d, other))) << id << " " << other;
            }
        }
    }
}

using BrRrValDlgTest = StatementUiTest;

TEST_F(BrRrValDlgTest, TheExportModeAsksWhatToExportAndOkNeedsACheckedBox)
{
    // The expectations in the script count only if it runs, so the flag is checked after DoModal.
    bool ran = false;
    QueueModalScript([&](CDialog& d) {
        ran = true;
        CDialogDriver driver(d);
        CString title;
        d.GetWindowText(title);
        EXPECT_EQ(title, "Tovra Ardeno");
        EXPECT_EQ(ItemText(d, IDC_BRRRVAL_QUESTION), "Välj vad som ska exporteras");
        EXPECT_EQ(driver.Text(IDC_BRRRVAL_BALANCE_SHEET), "Balansräkningsmall");
        EXPECT_EQ(driver.Text(IDC_BRRRVAL_INCOME_STATEMENT), "Resultaträkningsmall");
        EXPECT_EQ(driver.Text(IDC_BRRRVAL_OK), "&OK");
        EXPECT_EQ(driver.Text(IDCANCEL), "Avbryt");
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_BRRRVAL_BALANCE_SHEET));
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_BRRRVAL_INCOME_STATEMENT));
        EXPECT_TRUE(driver.Item(IDC_BRRRVAL_OK)->IsWindowEnabled());
        ExpectLaidOut(d);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/brrrval-export.png"));

        // Both boxes start checked: this click leaves one checked and OK enabled, the next one
        // leaves none.
        driver.Click(IDC_BRRRVAL_BALANCE_SHEET);
        EXPECT_TRUE(driver.Item(IDC_BRRRVAL_OK)->IsWindowEnabled());
        driver.Click(IDC_BRRRVAL_INCOME_STATEMENT);
        EXPECT_FALSE(driver.Item(IDC_BRRRVAL_OK)->IsWindowEnabled()) << "both boxes cleared";
        // Neither a click nor Return ends the dialog while nothing is chosen.
        driver.Click(IDC_BRRRVAL_OK);
        driver.PressKey(VK_RETURN);
        EXPECT_TRUE(d.IsWindowVisible());
        // Only the income statement is checked again. The result, false and true, then differs
        // from the opening state and would also show the two members being swapped.
        driver.Click(IDC_BRRRVAL_INCOME_STATEMENT);
        EXPECT_TRUE(driver.Item(IDC_BRRRVAL_OK)->IsWindowEnabled());
        driver.Click(IDC_BRRRVAL_OK);
    });
    CBrRrValDlg dialog(true);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(ran);
    // The members are read after the window is gone; the dialog object itself outlives it.
    EXPECT_FALSE(dialog.m_BalanceSheet);
    EXPECT_TRUE(dialog.m_IncomeStatement);
}

TEST_F(BrRrValDlgTest, TheImportModeAsksWhatToImportAndCancelKeepsTheCallersChoice)
{
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        EXPECT_EQ(ItemText(d, IDC_BRRRVAL_QUESTION), "Välj vad som ska importeras");
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_BRRRVAL_BALANCE_SHEET));
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_BRRRVAL_INCOME_STATEMENT));
        ExpectLaidOut(d);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/brrrval-import.png"));
        // Clearing the only checked box makes the screen differ from the members, false against
        // true. Without that, the check after Cancel could not tell a kept choice from a copied
        // one.
        driver.Click(IDC_BRRRVAL_BALANCE_SHEET);
        EXPECT_FALSE(driver.Item(IDC_BRRRVAL_OK)->IsWindowEnabled());
        driver.Click(IDCANCEL);
    });
    CBrRrValDlg dialog(false);
    // Set before DoModal, because the boxes take their state from the members when the dialog
    // opens. The balance sheet keeps the value the constructor gave it.
    dialog.m_IncomeStatement = false;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.m_BalanceSheet);
    EXPECT_FALSE(dialog.m_IncomeStatement);
}

} // namespace
