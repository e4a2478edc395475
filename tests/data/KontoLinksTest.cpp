/*
 * Checks the registry that ties schedule rows and field codes to accounts, and the notifications
 * and texts built from it. Links name a block by type and id; the host's maps turn these into
 * CRecordingBlock objects, which note the calls they get. OnAccountChanged goes from an account
 * over its links to the blocks, while IsBlockLinkedToAccount also follows feed targets from block
 * to block. The host and chart are given plain pointers to blocks on the test's stack, so a block
 * must outlive the calls that reach it.
 */
#include "DataTestSupport.h"

#include "data/MappingStore.h"

#include <iterator>
#include <memory>

namespace {

// A schedule block that records what it is told.
class CRecordingBlock : public CAccountLinkBlock
{
public:
    void OnRowAccountChanged(int rowUniqueId) override { rows.push_back(rowUniqueId); }
    void OnFieldCodeChanged(int fieldCode) override { codes.push_back(fieldCode); }
    void OnBalanceChanged(int account, const CNum2& balance) override
    {
        balances.emplace_back(account, Text(balance));
    }
    // Gives the same answer for every account. Left at its default, it counts as no amount of its
    // own, so a feed chain passes through the block.
    CNum2 GetAmountForAccount(int) override { return amount; }
    bool GetFeedTarget(int& type, int& position) const override
    {
        // Both outputs are written even without a target; the return value tells whether they mean
        // anything.
        type = feedType;
        position = feedPosition;
        return feedType != 0;
    }
    CString GetHeaderAccountText() const override { return header; }
    CString GetTitleText() const override { return title; }
    bool HasPages() const override { return !page.IsEmpty(); }
    CString GetCurrentPageText() const override { return page; }

    std::vector<int> rows;
    std::vector<int> codes;
    std::vector<std::pair<int, CString>> balances;
    CNum2 amount;
    int feedType = 0;
    int feedPosition = 0;
    CString header;
    CString title;
    CString page;
};

using Links = DataTest;

TEST_F(Links, SetAccountLinkWithZeroAppendsOrRemoves)
{
    CKontoToUpdate& links = GetKontoHanterare().GetLinkRegistry();
    // Row 10 has no link yet, so account 0 registers the row without an account.
    links.SetAccountLink(5, 1, 10, 0);
    ASSERT_EQ(links.GetCount(), 1);
    EXPECT_EQ(links.GetLink(0).m_Account, 0);

    links.SetAccountLink(5, 1, 11, 1930);
    links.SetAccountLink(5, 1, 11, 1940); // replaces the account of the row's link
    ASSERT_EQ(links.GetCount(), 2);
    EXPECT_EQ(links.GetLink(1).m_Account, 1940);
    // On a row that already has a link, 0 removes it, so the effect of 0 depends on earlier calls.
    links.SetAccountLink(5, 1, 11, 0);
    EXPECT_EQ(links.GetCount(), 1);
}

TEST_F(Links, AnalysisWindowIsRefreshedOnlyForItsAccount)
{
    CKontoToUpdate& links = GetKontoHanterare().GetLinkRegistry();
    host.analysisAccount = 1930;
    links.SetAccountLink(5, 1, 1, 2440); // unrelated
    links.SetAccountLink(5, 1, 2, 1930); // new account shown
    links.SetAccountLink(5, 1, 2, 2440); // old account shown
    links.SetAccountLink(5, 1, 3, 0);    // neither known
    // Four calls give three refreshes, as row 1 never involves 1930. Row 2 causes two: one when it
    // takes 1930, one when it leaves it.
    EXPECT_EQ(host.analysisRefreshes, (std::vector<int>{1930, 1930, 1930}));
}

TEST_F(Links, RemoveLinksOfWholeBlockIncludesFieldCodeLinks)
{
    CKontoToUpdate& links = GetKontoHanterare().GetLinkRegistry();
    links.SetAccountLink(5, 1, 1, 1930);
    links.SetAccountLink(5, 1, 2, 1940);
    links.AddFieldCodeLink(5, 1, 7200);
    links.AddFieldCodeLink(5, 1, 7200); // not twice
    links.SetAccountLink(6, 1, 1, 1930);
    EXPECT_EQ(links.GetCount(), 4);

    // A row id removes that row's link, while -1 below stands for the whole block. The count goes
    // from four to three, then to one.
    links.RemoveLinks(5, 1, 2);
    EXPECT_EQ(links.GetCount(), 3);
    links.RemoveLinks(5, 1, -1);
    ASSERT_EQ(links.GetCount(), 1);
    EXPECT_EQ(links.GetLink(0).m_BlockTypeIndex, 6);
}

TEST_F(Links, ARowFoundAgainAfterItsLinkWentIsLinkedAnew)
{
    // Each row's link is found by its row: one that went (by account 0, by its row, with its
    // block) is never taken for the row again, and the rows of other blocks keep theirs.
    CKontoToUpdate& links = GetKontoHanterare().GetLinkRegistry();
    for (int row = 1; row <= 3; ++row) {
        links.SetAccountLink(5, 1, row, 1000 + row);
        links.SetAccountLink(5, 2, row, 2000 + row);
    }
    // Of the six links, row 1 goes by account 0, row 2 by its row and three with block 2. Row 3 of
    // block 1 is left, now at index 0.
    links.SetAccountLink(5, 1, 1, 0);
    links.RemoveLinks(5, 1, 2);
    links.RemoveLinks(5, 2, -1);
    ASSERT_EQ(links.GetCount(), 1);
    links.SetAccountLink(5, 1, 1, 1101);
    links.SetAccountLink(5, 1, 2, 1102);
    // This link survived, so its account changes in place from 1003 to 1203 and it stays ahead of
    // the two just added.
    links.SetAccountLink(5, 1, 3, 1203);
    links.SetAccountLink(5, 2, 2, 2202);
    links.SetAccountLink(6, 1, 3, 3003);
    // Row 3 of block 1 kept its one link and took the last account; the rest were made anew in
    // their order.
    struct Expected
    {
        int type, block, row, account;
    } const expected[] = {{5, 1, 3, 1203}, {5, 1, 1, 1101}, {5, 1, 2, 1102}, {5, 2, 2, 2202}, {6, 1, 3, 3003}};
    ASSERT_EQ(links.GetCount(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < links.GetCount(); ++i) {
        const CDtUnikIdo& link = links.GetLink(i);
        const Expected& e = expected[i];
        EXPECT_EQ(link.m_BlockTypeIndex, e.type) << i;
        EXPECT_EQ(link.m_BlockId, e.block) << i;
        EXPECT_EQ(link.m_RowUniqueId, e.row) << i;
        EXPECT_EQ(link.m_Account, e.account) << i;
        EXPECT_EQ(link.m_Kind, LINK_ACCOUNT) << i;
    }
    links.Clear();
    // Row 3 had a link before Clear, yet 0 appends here. The lookup by row must be emptied
    // together with the links, or this would be taken as a removal.
    links.SetAccountLink(5, 1, 3, 0);
    ASSERT_EQ(links.GetCount(), 1);
    EXPECT_EQ(links.GetLink(0).m_Account, 0);
}

TEST_F(Links, OnAccountChangedTellsRowsCodesAndListeners)
{
    CKontoHanterare& chart = GetKontoHanterare();
    CRecordingBlock rowBlock;
    CRecordingBlock codeBlock;
    CRecordingBlock listener;
    host.blocks[{5, 1}] = &rowBlock;
    host.blocks[{7, 2}] = &codeBlock;
    CKonto* account = AddAccount(7010, 300.0);
    account->m_FieldCode2 = 7200;
    chart.SetAccountLink(5, 1, 11, 7010);
    chart.SetAccountLink(5, 1, 12, 7010);
    chart.SetAccountLink(5, 1, 13, 1930);
    chart.SetAccountLink(9, 9, 14, 7010); // its block is gone
    chart.AddFieldCodeLink(7, 2, 7200);
    chart.AddFieldCodeLink(7, 2, 7300);
    chart.AddBlockLink(&listener);

    // 7010 is on rows 11 and 12 and carries code 7200, so the row block is told twice and the code
    // block once. Row 13 and code 7300 do not match. The link without a block is passed over and
    // the rest still run.
    chart.OnAccountChanged(7010);
    EXPECT_EQ(rowBlock.rows, (std::vector<int>{11, 12}));
    EXPECT_EQ(codeBlock.codes, (std::vector<int>{7200}));
    ASSERT_EQ(listener.balances.size(), 1u);
    EXPECT_EQ(listener.balances[0].first, 7010);
    EXPECT_EQ(listener.balances[0].second, "300.00");

    chart.RemoveBlockLink(&listener);
    chart.OnAccountChanged(7010);
    EXPECT_EQ(listener.balances.size(), 1u);
}

TEST_F(Links, OnAccountChangedTurnsReadyIntoChanged)
{
    CKontoHanterare& chart = GetKontoHanterare();
    // A change turns mark 1 into 2; an account at 0 stays unmarked and one at 2 stays as it is.
    const std::pair<int, int> marks[] = {{1, 2}, {2, 2}, {0, 0}};
    for (auto [before, after] : marks) {
        AddAccount(1930)->m_ReadyMark = before;
        chart.OnAccountChanged(1930);
        EXPECT_EQ(chart.FindAccount(1930)->m_ReadyMark, after) << before;
    }
}

TEST_F(Links, BlockLinkedThroughItsFeedChain)
{
    CKontoHanterare& chart = GetKontoHanterare();
    CRecordingBlock source;
    CRecordingBlock middle;
    CRecordingBlock target;
    CRecordingBlock unrelated;
    // The source is entered in both maps, because a link finds it by type and id but a feed target
    // by type and position.
    host.blocks[{20, 1}] = &source;
    host.positions[{21, 0}] = &middle;
    host.positions[{22, 0}] = &target;
    source.feedType = 21;
    middle.feedType = 22;
    target.feedType = 20; // a loop back to the source must not hang the walk
    host.positions[{20, 0}] = &source;
    chart.SetAccountLink(20, 1, 1, 1930);

    // Only source has a link to 1930; target is reached from it through middle.
    EXPECT_TRUE(chart.IsBlockLinkedToAccount(&target, 1930));
    EXPECT_FALSE(chart.IsBlockLinkedToAccount(&unrelated, 1930));
    source.amount = CNum2(5.0); // a block with its own amount for the account ends the chain there
    EXPECT_FALSE(chart.IsBlockLinkedToAccount(&target, 1930));
}

TEST_F(Links, EnsureBaseAccountCreatesFromBaseChart)
{
    CKontoHanterare& chart = GetKontoHanterare();
    auto mapping = std::make_unique<CTestMapping>();
    mapping->entries[2514] = {2514, "Beräknad särskild löneskatt", 7461, 7462};
    CString longName(CString('x', 61));
    mapping->entries[1688] = {1688, "Kort namn", 0, 0};
    // Ownership of the table passes on here, so its entries must be filled in first.
    GetBokfData().SetMappingTable(std::move(mapping));
    GetBokfData().m_ChartType = 2;
    // Neighbours on both sides of 2514 show that a created account is put in order, not appended.
    AddAccount(1910);
    AddAccount(2610);
    AddAccount(1688, 0.0, 1688)->m_Name = longName;

    EXPECT_TRUE(chart.EnsureBaseAccount(2514));
    CKonto* created = chart.FindAccount(2514);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->m_Name, "Beräknad särskild löneskatt");
    EXPECT_EQ(created->m_BaseAccount, 2514);
    EXPECT_EQ(created->m_FieldCode1, 7461);
    EXPECT_EQ(created->m_FieldCode2, 7462);
    EXPECT_EQ(chart.GetAccountAt(2)->m_Number, 2514); // sorted into the chart: 1688, 1910, 2514, 2610
    EXPECT_EQ(host.rechecked, (std::vector<int>{2514}));

    EXPECT_TRUE(chart.EnsureBaseAccount(1688)); // a name over 60 characters is replaced
    EXPECT_EQ(chart.GetAccountName(1688), "Kort namn");
    EXPECT_FALSE(chart.EnsureBaseAccount(12345));
    EXPECT_FALSE(chart.EnsureBaseAccount(2741)); // not in the base chart

    GetBokfData().m_ChartType = 1;
    // 2514 is in the chart by now and the answer is still false: chart type 1 is turned down even
    // for an existing account.
    EXPECT_FALSE(chart.EnsureBaseAccount(2514));
}

TEST_F(Links, StandardBaseAccountsLeaveBas96Alone)
{
    CKontoHanterare& chart = GetKontoHanterare();
    auto mapping = std::make_unique<CTestMapping>();
    for (int n : {1688, 2514, 7572})
        mapping->entries[n] = {n, "Bas", 0, 0};
    GetBokfData().SetMappingTable(std::move(mapping));
    GetBokfData().m_ChartType = 1;
    // The table already holds all three entries, so the count of zero comes from the chart type.
    // Type 3 then adds them from the same table.
    chart.EnsureStandardBaseAccounts();
    EXPECT_EQ(chart.GetAccountCount(), 0);
    GetBokfData().m_ChartType = 3;
    chart.EnsureStandardBaseAccounts();
    EXPECT_EQ(chart.GetAccountCount(), 3);
}

TEST_F(Links, ListTexts)
{
    CKontoHanterare& chart = GetKontoHanterare();
    AddAccount(1930)->m_Name = "Bank";
    AddAccount(0)->m_Name = "Noll";
    // The account numbered 0 is in the chart but is left out of the list.
    EXPECT_EQ(chart.BuildAccountListLines(), (std::vector<CString>{"1930 Bank"}));

    CRecordingBlock narrow;
    narrow.header = "1930";
    narrow.title = "Kassa och bank";
    narrow.page = "Sida 1";
    CRecordingBlock untitled; // no header account text: not listed
    host.blocks[{3, 1}] = &narrow;
    host.blocks[{4, 1}] = &untitled;
    chart.SetAccountLink(3, 1, 1, 1930);
    chart.SetAccountLink(4, 1, 1, 1930);
    // Eight units a character: "1930" is narrower than 40, "1930\tKassa och bank" wider than 135.
    auto lines = chart.BuildLinkedScheduleLines(1930, [](const CString& s) { return s.GetLength() * 8; });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "1930\tKassa och bank Sida 1");
    EXPECT_EQ(lines[0].block, &narrow);

    AddClosingTrans("A", {{1930, 1500.0, 0.0}, {2440, 0.0, 1500.0}})->m_Text = "Bokning";
    auto trans = chart.BuildAccountTransactionLines(1930);
    // The transaction also has a row on 2440, but just the row on the requested account gives a
    // line.
    ASSERT_EQ(trans.size(), 1u);
    EXPECT_TRUE(trans[0].text.Find("A1\t") == 0) << trans[0].text.GetString();
    EXPECT_GE(trans[0].text.Find("\tBokning\t"), 0);
}

} // namespace
