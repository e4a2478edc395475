#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "pages/accounts/KontoGridData.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CGridOwner : public CKontoGridOwner
{
public:
    void RedrawScheduleTree() override { ++treeRedraws; }
    void NotifyAllViews() override { ++viewNotes; }
    void ChangeAccount() override { ++changes; }
    int treeRedraws = 0, viewNotes = 0, changes = 0;
};

class CTrackingHost : public CScheduleHost
{
public:
    bool SetTrackedAccount(int account) override
    {
        tracked.push_back(account);
        return open;
    }
    std::vector<int> tracked;
    bool open = false;
};

class CChartHost : public CDataHost
{
public:
    void RefreshAccountPositionWindow() override { ++positionRefreshes; }
    int positionRefreshes = 0;
};

class KontoGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = SetDataHost(&host);
        GetBokfData().Reset();
        grid.m_pOwner = &owner;
    }
    void TearDown() override
    {
        GetBokfData().Reset();
        SetDataHost(m_previous);
    }
    static CKonto* Add(int number, const char* name, double book = 0.0)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_Name = name;
        if (book != 0.0)
            account->m_BookBalance = CNum2(book);
        return account;
    }
    std::vector<std::string> Numbers()
    {
        std::vector<std::string> out;
        for (int row = 0; row < static_cast<int>(grid.m_index.size()); ++row) {
            CString text;
            out.push_back(grid.GetCellText(text, row, 0).GetString());
        }
        return out;
    }

    CChartHost host;
    CScriptedMessageBoxes boxes;
    CGridOwner owner;
    CKontoGridData grid;

private:
    CDataHost* m_previous = nullptr;
};

TEST_F(KontoGrid, UsedAccountsAreThoseWithAnAmountOrCreatedHere)
{
    Add(1930, "Bank", 100.0);
    Add(2440, "Leverantörer");
    Add(3010, "Försäljning")->m_Budget = CNum2(-5000.0);
    Add(1510, "Kundfordringar")->m_PrevYearBalance = CNum2(20.0);
    Add(4010, "Inköp");
    grid.Refill(false);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1510", "1930", "3010"}));
    grid.m_createdHere.insert(4010);
    grid.Refill(false);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1510", "1930", "3010", "4010"}));
    grid.Refill(true);
    EXPECT_EQ(Numbers().size(), 5u);
    EXPECT_EQ(grid.GetRowCount(), 5);
}

TEST_F(KontoGrid, SortingByColumnsAndDirection)
{
    Add(1930, "Bank", 100.0);
    Add(1910, "Kassa", -50.0);
    Add(2440, "Ärenden", 10.0);
    Add(3010, "Avgifter", 10.0);
    struct Case
    {
        int col;
        std::vector<std::string> expected;
    } cases[] = {
        // The grid starts sorted by number: a click on it turns the order round, the next back.
        {0, {"3010", "2440", "1930", "1910"}},
        {0, {"1910", "1930", "2440", "3010"}},
        {1, {"3010", "1930", "1910", "2440"}},  // Swedish order puts Ä after K
        {2, {"1910", "2440", "3010", "1930"}},  // equal amounts by number
    };
    grid.Refill(true);
    for (const Case& c : cases) {
        grid.SortByHeader(c.col);
        EXPECT_EQ(Numbers(), c.expected) << c.col;
    }
    // A heading click sorts the same way and follows the row's account.
    ASSERT_TRUE(grid.SortOnHeaderClick());
    int row = 0;
    const int account = grid.GetRowAccount(row)->m_Number;
    ASSERT_TRUE(grid.SortByColumn(1, row));
    EXPECT_EQ(grid.GetRowAccount(row)->m_Number, account);
    // The new-chart step lists in chart order and does not sort on a click.
    grid.m_bNewChart = true;
    EXPECT_FALSE(grid.SortOnHeaderClick());
    grid.m_nSortColumn = -1;
    grid.SortByHeader(1);
    grid.Refill(true);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1930", "1910", "2440", "3010"}));
}

TEST_F(KontoGrid, CellTextsHeadingsAndEditingRules)
{
    CKonto* bank = Add(1930, "Bank", 1234.5);
    Add(2440, "Leverantörer", -1.0)->m_BaseAccountCredit = 2440;
    grid.Refill(false);
    CString text;
    EXPECT_EQ(grid.GetColumnHeading(text, 0), "Kontonr");
    EXPECT_EQ(grid.GetColumnHeading(text, 4), "Saldo föreg. år");
    EXPECT_EQ(grid.GetCellText(text, 0, 1), "Bank");
    EXPECT_EQ(grid.GetCellText(text, 0, 2), "1\xA0" "234,50");
    EXPECT_EQ(grid.GetCellText(text, 0, 3), "");
    bank->m_Budget.SetError();
    EXPECT_EQ(grid.GetCellText(text, 0, 3), "#");
    EXPECT_NE(grid.GetCellTextColor(0, 0), kCreditBaseAccountTextColor);
    EXPECT_EQ(grid.GetCellTextColor(1, 0), kCreditBaseAccountTextColor);

    // The chart page edits amounts only.
    EXPECT_TRUE(grid.IsReadOnly(0, 0));
    EXPECT_TRUE(grid.IsReadOnly(0, 1));
    EXPECT_FALSE(grid.IsReadOnly(0, 2));
    // The new-chart step edits everything, and in its entry row only the number.
    grid.m_bNewChart = true;
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_FALSE(grid.IsReadOnly(0, 0));
    EXPECT_FALSE(grid.IsReadOnly(2, 0));
    for (int col = 1; col < 5; ++col)
        EXPECT_TRUE(grid.IsReadOnly(2, col)) << col;
    EXPECT_EQ(grid.GetCellText(text, 2, 0), "");
}

TEST_F(KontoGrid, StoringNumbersAmountsAndTheEntryRow)
{
    Add(1930, "Bank", 100.0);
    Add(1910, "Kassa", 5.0);
    grid.m_bNewChart = true;
    grid.m_nSortColumn = -1;
    grid.Refill(false);

    // The account's own number again: nothing happens, no message.
    EXPECT_TRUE(grid.StoreCellText(0, 0, "1930"));
    EXPECT_TRUE(boxes.Shown().empty());
    // Another account's number is refused with a message.
    grid.StoreCellText(0, 0, "1910");
    EXPECT_EQ(boxes.LastText(), "Konto 1910 finns redan.");
    EXPECT_TRUE(GetKontoHanterare().AccountExists(1930));
    // A new number keeps the account in its place.
    grid.StoreCellText(0, 0, "1940");
    EXPECT_FALSE(GetKontoHanterare().AccountExists(1930));
    EXPECT_EQ(GetKontoHanterare().GetAccountAt(0)->m_Number, 1940);

    // An amount is parsed; the totals and the views follow.
    const int refreshes = host.positionRefreshes;
    grid.StoreCellText(0, 2, "250");
    EXPECT_EQ(GetKontoHanterare().FindAccount(1940)->m_BookBalance, CNum2(250.0));
    EXPECT_GT(host.positionRefreshes, refreshes);
    EXPECT_GT(owner.viewNotes, 0);
    grid.StoreCellText(0, 3, "");
    EXPECT_TRUE(GetKontoHanterare().FindAccount(1940)->m_Budget.IsEmpty());

    // The entry row: a short number asks first.
    const int entry = grid.GetRowCount() - 1;
    boxes.QueueButton(2);
    grid.StoreCellText(entry, 0, "999");
    EXPECT_NE(boxes.LastText().Find("fyr-, fem- och sexställiga"), -1);
    EXPECT_FALSE(GetKontoHanterare().AccountExists(999));
    boxes.QueueButton(1);
    grid.StoreCellText(entry, 0, "999");
    EXPECT_TRUE(GetKontoHanterare().AccountExists(999));
    // Created with nothing in it, it stays listed.
    EXPECT_EQ(grid.FindRowOfAccount(999), 2);
    EXPECT_EQ(grid.GetRowCount(), 4);
    // Off the new-chart step there is no entry row to store into.
    grid.m_bNewChart = false;
    EXPECT_FALSE(grid.StoreCellText(3, 0, "5000"));
}

TEST_F(KontoGrid, CurrentRowGoesToTheTrackingWindowOrWaitsForIt)
{
    ResetScheduleContext();
    CTrackingHost tracking;
    CScheduleHost* previous = SetScheduleHost(&tracking);
    Add(1930, "Bank", 1.0);
    Add(2440, "Leverantörer", 1.0);
    grid.Refill(false);
    grid.RedrawRowChange(0, 0, 1, 0);
    EXPECT_EQ(tracking.tracked, std::vector<int>{2440});
    EXPECT_EQ(GetScheduleContext().pendingTrackedAccount, 2440);
    tracking.open = true;
    GetScheduleContext().pendingTrackedAccount = 0;
    grid.RedrawRowChange(1, 0, 0, 0);
    EXPECT_EQ(GetScheduleContext().pendingTrackedAccount, 0);
    // The entry row has no account to show.
    grid.RedrawRowChange(0, 0, 5, 0);
    EXPECT_EQ(tracking.tracked.size(), 2u);
    // A double-click is the dialog's Change command.
    EXPECT_TRUE(grid.OnCellDoubleClick(0, 2));
    EXPECT_EQ(owner.changes, 1);
    SetScheduleHost(previous);
    ResetScheduleContext();
}

TEST_F(KontoGrid, EnterPassesOverTheColumnsTheNewChartStepNames)
{
    struct CSkippingOwner : CKontoGridOwner
    {
        bool SkipNameColumn() override { return true; }
        bool SkipPrevYearColumn() override { return true; }
    } skipping;
    grid.m_pOwner = &skipping;
    grid.m_bNewChart = true;
    EXPECT_FALSE(grid.CanMoveCurrentCell(VK_RETURN, 0, 0, 0, 1));
    EXPECT_TRUE(grid.CanMoveCurrentCell(VK_RETURN, 0, 1, 0, 2));
    EXPECT_TRUE(grid.CanMoveCurrentCell(VK_RETURN, 0, 2, 0, 3));
    EXPECT_FALSE(grid.CanMoveCurrentCell(VK_RETURN, 0, 3, 0, 4));
    // Other keys and the chart page move as usual.
    EXPECT_TRUE(grid.CanMoveCurrentCell(VK_TAB, 0, 0, 0, 1));
    grid.m_bNewChart = false;
    EXPECT_TRUE(grid.CanMoveCurrentCell(VK_RETURN, 0, 3, 0, 4));
    grid.m_pOwner = &owner;
}

}  // namespace
