// The print central's list of the schedules to print: which schedules a collection takes with and
// without the user's creation marks, in the tree's order and at its levels, every mark cleared.

#include "ScheduleTreeTestSupport.h"

#include "data/KontoHanterare.h"
#include "mainwindow/PrintDescriptions.h"
#include "statements/StatementContext.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class ScheduleListCollectionTest : public ::testing::Test, public CScheduleTreeFixture
{
protected:
    void SetUp() override
    {
        SetUpTree();
        ResetStatementContext();
    }
    void TearDown() override
    {
        ResetStatementContext();
        GetKontoHanterare().Clear();
        GetKontoHanterare().GetLinkRegistry().Clear();
        TearDownTree();
    }

    static CBlk000* MainOf(const CBilageNodeInfo* node) { return dynamic_cast<CBlk000*>(Of(node)); }

    // The balance-sheet heading of the row id with one account below it, the account in the chart
    // with a balance, as the loading of the templates places it.
    static void HeadingWithAccount(uint32_t rowId, const char* name, int account, const char* accountName)
    {
        CBrRrTreeNodePtrList& balance = GetBalanceSheetTemplate();
        auto heading = std::make_unique<CBrRrMallNodeInfo>(1, name, BRRR_HEADING, rowId);
        heading->m_Intervals.Format("%d", account);
        balance.Append(std::move(heading));
        CString text;
        text.Format("%d %s", account, accountName);
        balance.Append(std::make_unique<CBrRrMallNodeInfo>(2, text, BRRR_ACCOUNT, rowId + 1000));
        CKonto* made = GetKontoHanterare().GetOrCreateAccount(account);
        made->m_BaseAccount = account;
        made->m_Name = accountName;
        made->m_BookBalance = CNum2(1250.0);
    }

    // The entries as "name/level", with their marks.
    static std::vector<std::string> Listed(const CBlkSel& list)
    {
        std::vector<std::string> out;
        for (const CBlkSelEntry& entry : list) {
            const auto* schedule = dynamic_cast<const CBlkData2*>(entry.schedule);
            out.push_back(std::string(schedule ? CString(schedule->m_title).GetString() : "?") + "/" +
                          std::to_string(entry.level) + (entry.selected ? "*" : ""));
        }
        return out;
    }
};

TEST_F(ScheduleListCollectionTest, OnlyTheGroupHeadingsGiveAnEmptyList)
{
    Group("BR Bokslutsbilagor");
    Group("RR Bokslutsbilagor");
    for (bool includeMarked : {true, false}) {
        CBlkSel list;
        EXPECT_TRUE(list.CollectSchedules(includeMarked));
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(list.begin(), list.end());
        EXPECT_EQ(list.ScanSchedules(includeMarked), 0);
    }
}

TEST_F(ScheduleListCollectionTest, AMainScheduleTheUserMadeCountsOnlyWithItsMark)
{
    Group("BR Bokslutsbilagor");
    CBilageNodeInfo* own = Main(11, "Kundfordringar");
    ASSERT_NE(MainOf(own), nullptr);
    MainOf(own)->SetCreationMarker(1);

    CBlkSel list;
    ASSERT_TRUE(list.CollectSchedules(true));
    EXPECT_EQ(Listed(list), std::vector<std::string>{"Kundfordringar/1"});
    ASSERT_TRUE(list.CollectSchedules(false));
    EXPECT_EQ(list.GetCount(), 0);
    // The mark was cleared only for the test.
    EXPECT_EQ(MainOf(own)->GetCreationMarker(), 1);

    // Without the mark it is in neither.
    MainOf(own)->SetCreationMarker(0);
    ASSERT_TRUE(list.CollectSchedules(true));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ScheduleListCollectionTest, AMainScheduleWithAccountRowsIsListedWhateverTheFilter)
{
    HeadingWithAccount(10, "Kassa och bank", 1910, "Kassa");
    Group("BR Bokslutsbilagor");
    CBilageNodeInfo* cash = Main(10, "Kassa och bank");
    ASSERT_TRUE(MainOf(cash)->HasAccountRows());
    for (int filter : {SCHEDULE_FILTER_ALL, SCHEDULE_FILTER_INCOME_STATEMENT}) {
        GetScheduleTreeContext().filter = filter;
        for (bool includeMarked : {true, false}) {
            CBlkSel list;
            ASSERT_TRUE(list.CollectSchedules(includeMarked));
            EXPECT_EQ(Listed(list), std::vector<std::string>{"Kassa och bank/1"}) << filter << includeMarked;
        }
    }
}

TEST_F(ScheduleListCollectionTest, OrderAndLevelsAreTheTreesAndACollectionClearsTheMarks)
{
    Group("BR Bokslutsbilagor");
    CBilageNodeInfo* cash = Main(10, "Kassa och bank");
    CBilageNodeInfo* till = Schedule(cash, "Kassa");
    Schedule(till, "Dagskassor");
    CBilageNodeInfo* payables = Main(12, "Leverantörsskulder");
    Schedule(payables, "Leverantörsreskontra");
    // Empty and not made by the user: left out.
    Main(11, "Kundfordringar");
    Group("RR Bokslutsbilagor");
    CBilageNodeInfo* sales = Main(50, "Nettoomsättning");
    Schedule(sales, "Försäljning");

    CBlkSel list;
    ASSERT_TRUE(list.CollectSchedules(true));
    const std::vector<std::string> expected = {"Kassa och bank/1",     "Kassa/2",        "Dagskassor/3",
                                               "Leverantörsskulder/1", "Leverantörsreskontra/2",
                                               "Nettoomsättning/1",    "Försäljning/2"};
    EXPECT_EQ(Listed(list), expected);
    ASSERT_EQ(list.GetCount(), 7);
    const CBlkSelEntry& first = list.Entry(0);
    EXPECT_EQ(first.typeIndex, kMainScheduleType);
    EXPECT_EQ(first.nodeId, cash->m_nodeId);
    EXPECT_EQ(first.instance, Of(cash)->GetInstance());

    // The user's picks do not survive a collection; the print central's own keeps them.
    list.Entry(1).selected = 1;
    list.Entry(5).selected = 1;
    ASSERT_TRUE(list.CollectSchedules(false));
    EXPECT_EQ(Listed(list), expected);
    list.Entry(1).selected = 1;
    CollectSchedulesKeepingMarks(list);
    EXPECT_EQ(Listed(list)[1], "Kassa/2*");
    EXPECT_EQ(list.ScanSchedules(true), 7);
}

TEST_F(ScheduleListCollectionTest, SchedulesWhoseParentsLeadInACircleAreStillAnswered)
{
    Group("BR Bokslutsbilagor");
    CBilageNodeInfo* cash = Main(10, "Kassa och bank");
    CBilageNodeInfo* till = Schedule(cash, "Kassa");
    CBilageNodeInfo* days = Schedule(till, "Dagskassor");
    // A damaged tree: each names the other as the schedule it belongs to.
    till->m_parentNodeId = days->m_nodeId;
    days->m_parentNodeId = till->m_nodeId;
    CBlkSel list;
    ASSERT_TRUE(list.CollectSchedules(true));
    EXPECT_EQ(list.GetCount(), 3);
    GetScheduleTreeContext().filter = SCHEDULE_FILTER_USED;
    EXPECT_TRUE(till->IsShownIn(GetScheduleTree()));
}

} // namespace
