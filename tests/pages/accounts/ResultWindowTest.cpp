#include "PagesTestSupport.h"

#include "data/KontoHanterare.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "pages/accounts/KontostellningDlg.h"

#include <string>

// "Visa resultat" as the command and the refresh reach it: one window at most, its four totals
// with the error rule of the booked results, and the selection of the field the user is in.

namespace {

std::string Text(const CString& s) { return std::string(s.GetString(), static_cast<size_t>(s.GetLength())); }

class ResultWindow : public PagesWindowTest
{
protected:
    void SetUp() override
    {
        PagesWindowTest::SetUp();
        GetKontoHanterare().Clear();
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
    }
    void TearDown() override
    {
        CKontostellningDlg::CloseOpen();
        PumpGuiEvents();
        GetKontoHanterare().Clear();
        ResetNumberSettings();
        PagesWindowTest::TearDown();
    }
    static CKonto* Add(int number, int base, double book)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_Name = "Konto";
        account->m_BaseAccount = base;
        if (book != 0.0)
            account->m_BookBalance = CNum2(book);
        return account;
    }
    static std::string FieldText(CPEdit& field)
    {
        CString text;
        field.GetWindowText(text);
        return Text(text);
    }
};

TEST_F(ResultWindow, ARefreshWithoutAWindowCreatesNoneAndASecondCommandKeepsTheOpenOne)
{
    Add(3010, 3010, -100.0);
    RefreshChartTotalsPane();
    EXPECT_EQ(CKontostellningDlg::GetOpen(), nullptr);

    ShowResultWindow();
    CKontostellningDlg* window = CKontostellningDlg::GetOpen();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->GetSafeHwnd());
    PumpGuiEvents();
    ShowResultWindow();
    EXPECT_EQ(CKontostellningDlg::GetOpen(), window) << "no second window";
    EXPECT_TRUE(window->IsWindowVisible());
    // Closed, the refresh again has nothing to show into.
    CKontostellningDlg::CloseOpen();
    PumpGuiEvents();
    EXPECT_EQ(CKontostellningDlg::GetOpen(), nullptr);
    RefreshChartTotalsPane();
    EXPECT_EQ(CKontostellningDlg::GetOpen(), nullptr);
}

TEST_F(ResultWindow, AnErrorStateBookedResultShowsADashAndAnErrorStateTotalKeepsTheHash)
{
    // No result account: both booked results are in the error state; two balances whose sum
    // leaves the amounts' range put the balance total in it too.
    Add(1930, 1930, 250.0);
    Add(3010, 3010, -5e12);
    Add(3020, 3010, -5e12);
    ShowResultWindow();
    CKontostellningDlg* window = CKontostellningDlg::GetOpen();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FieldText(window->m_unbooked), "#");
    EXPECT_EQ(FieldText(window->m_booked), "-");
    EXPECT_EQ(FieldText(window->m_previous), "-");

    // With a result account the figures are amounts.
    GetKontoHanterare().FindAccount(3010)->m_BookBalance = CNum2(-1000.0);
    GetKontoHanterare().FindAccount(3020)->m_BookBalance.SetEmpty();
    Add(8999, 8999, 0.0)->m_PrevYearBalance = CNum2(-1234.0);
    GetKontoHanterare().InvalidateTotals();
    RefreshChartTotalsPane();
    EXPECT_EQ(FieldText(window->m_unbooked), "1 000,00");
    EXPECT_EQ(FieldText(window->m_booked), "0,00");
    EXPECT_EQ(FieldText(window->m_previous), "-1 234,00");
    PumpGuiEvents();
    EXPECT_TRUE(CDialogDriver(*window).SaveScreenshot((GetTestProgramFolder() + "/visa-resultat.png").GetString()));
}

TEST_F(ResultWindow, AFocusedFieldKeepsItsSelectionAfterARefresh)
{
    DialogLibrary().editSelectAllSingle = 1;
    Add(1930, 1930, 100.0);
    Add(3010, 3010, -100.0);
    ShowResultWindow();
    CKontostellningDlg* window = CKontostellningDlg::GetOpen();
    ASSERT_NE(window, nullptr);
    window->m_class9.SetFocus();
    ASSERT_TRUE(WaitForGui([&] {
        CWnd* focus = CWnd::GetFocus();
        return focus && focus->m_hWnd == window->m_class9.m_hWnd;
    }));
    Add(9100, 9100, 12345.0);
    GetKontoHanterare().InvalidateTotals();
    RefreshChartTotalsPane();
    // The field the user is in shows the amount as it is typed.
    const std::string text = FieldText(window->m_class9);
    EXPECT_EQ(text, "-12345,00");
    int start = -1, end = -1;
    window->m_class9.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, static_cast<int>(text.size())) << "the whole new text is selected";
}

} // namespace
