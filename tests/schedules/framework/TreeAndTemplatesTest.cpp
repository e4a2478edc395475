#include "BaseTestSupport.h"

#include "data/NewClosing.h"
#include "schedules/framework/main/MainSchedule.h"

namespace {

class CClearable : public CBlkData2
{
public:
    void ClearAll() override { ++cleared; }
    int cleared = 0;
};

class TreeAndTemplatesTest : public BaseScheduleTest
{
protected:
    void SetUp() override
    {
        BaseScheduleTest::SetUp();
        RegisterBlockFactory(5, [] { return std::unique_ptr<CBlkData>(new CClearable); });
    }
};

// Rows as "level text", the end marker left out.
std::vector<std::string> RowTexts(const CBrRrTreeNodePtrList& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.RowAt(i)->m_kind != BRRR_END)
            texts.push_back(std::to_string(list.RowAt(i)->m_level) + " " + std::string(list.RowAt(i)->m_text));
    return texts;
}

TEST_F(TreeAndTemplatesTest, RelinkingPlacesTheAccountsByTheirBaseAccounts)
{
    // A five-digit account lies where its base account lies; one whose base account is in no
    // row's intervals stays unplaced.
    AddAccount(15105, 1510, 0, "Kundfordringar filial");
    AddAccount(2441, 2999, 0, "Leverantörsskulder utland");
    ReloadAllScheduleLinks(-1);
    const std::vector<std::string> expected{"0 Tillgångar",
                                            "1 Kundfordringar",
                                            "2 1510 Kundfordringar",
                                            "2 1520 Växelfordringar",
                                            "2 15105 Kundfordringar filial",
                                            "0 Skulder",
                                            "1 Skatteskulder",
                                            "2 2440 Leverantörsskulder"};
    EXPECT_EQ(RowTexts(templates.balance), expected);
    EXPECT_EQ(RowTexts(templates.income), (std::vector<std::string>{"0 Intäkter", "1 3010 Försäljning"}));
    // Linking again replaces the account rows.
    ReloadAllScheduleLinks(-1);
    EXPECT_EQ(RowTexts(templates.balance), expected);
    EXPECT_EQ(templates.balance.FindRow(210)->m_text, "Skatteskulder");
    bool income = false;
    const std::vector<CBrRrMallNodeInfo*> accounts = AccountNodesOfRow(LookupStatementRow(110, income), income);
    ASSERT_EQ(accounts.size(), 3u);
    EXPECT_EQ(accounts[2]->AccountNumber(), 15105);
}

TEST_F(TreeAndTemplatesTest, AccountRowsOfARowSkipItsSubHeadings)
{
    // The heading's own account row comes after a sub-heading with an account of its own.
    CTemplateBuilder b(templates.balance);
    CBrRrMallNodeInfo* heading = templates.balance.FindRow(110);
    auto owned = std::make_unique<CBrRrMallNodeInfo>(2, "Osäkra", BRRR_HEADING, 120u);
    CBrRrMallNodeInfo* sub = owned.get();
    templates.balance.InsertAfter(std::move(owned), heading);
    b.Account(sub, "1519 Osäkra kundfordringar");
    b.Account(heading, "1510 Kundfordringar", BALANCE_DEBIT_ONLY);
    bool income = false;
    const std::vector<CBrRrMallNodeInfo*> accounts = AccountNodesOfRow(LookupStatementRow(110, income), income);
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0]->AccountNumber(), 1510);
    EXPECT_EQ(accounts[0]->m_BalanceCondition, BALANCE_DEBIT_ONLY);
    EXPECT_FALSE(income);
    EXPECT_EQ(AccountNodesOfRow(LookupStatementRow(120, income), income).size(), 1u);
    EXPECT_EQ(LookupStatementRow(-1, income), nullptr);
    EXPECT_EQ(LookupStatementRow(300, income), templates.income.FindRow(300));
    EXPECT_TRUE(income);
}

TEST_F(TreeAndTemplatesTest, RenamingARowMarksTheClosingChanged)
{
    GetBokfData().SetModified(false);
    RenameStatementRow(templates.balance.FindRow(110), "Kundfordringar");
    EXPECT_FALSE(GetBokfData().IsModified()) << "the same name changes nothing";
    RenameStatementRow(templates.balance.FindRow(110), "Fordringar hos kunder");
    EXPECT_EQ(templates.balance.FindRow(110)->m_text, "Fordringar hos kunder");
    EXPECT_TRUE(GetBokfData().IsModified());
    GetBokfData().SetModified(false);
}

TEST_F(TreeAndTemplatesTest, LinkSlotsAndGroups)
{
    CBilageNodeInfo node;
    EXPECT_FALSE(node.HasAnyLinkSlot());
    EXPECT_EQ(node.AddLinkSlot(5), 0);
    EXPECT_EQ(node.AddLinkSlot(6), 1);
    EXPECT_EQ(node.AddLinkSlot(7), 2);
    node.RemoveLinkSlot(5);
    EXPECT_EQ(node.m_linkSlots[0], 6);
    EXPECT_EQ(node.m_linkSlots[1], 7);
    EXPECT_EQ(node.m_linkSlots[2], -1);
    for (int i = 0; i < 8; ++i)
        node.AddLinkSlot(100 + i);
    EXPECT_EQ(node.AddLinkSlot(200), kLinkSlotCount);
    node.ClearLinkSlots();
    EXPECT_FALSE(node.HasLinkSlot(6));

    CNodeInfo br(0, "BR Bokslutsbilagor", TREEKIND_ROOT, 1, 3);
    CNodeInfo rr(0, "RR Bokslutsbilagor", TREEKIND_ROOT, 1, 4);
    CNodeInfo deep(1, "BR Bokslutsbilagor", TREEKIND_ROOT, 1, 5);
    EXPECT_TRUE(IsBalanceSheetGroup(&br));
    EXPECT_FALSE(IsBalanceSheetGroup(&rr));
    EXPECT_TRUE(IsIncomeStatementGroup(&rr));
    EXPECT_FALSE(IsBalanceSheetGroup(&deep));
}

TEST_F(TreeAndTemplatesTest, NodesOwnTheirSchedulesAndAnswerTheNewClosingWalk)
{
    auto* s = CreateInTree<CClearable>(5, "Spec");
    CBilageNodeInfo* node = FindScheduleTreeNode(5, s->GetUniqueId());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetScheduleObject(), s);

    CScheduleTreeClosingHost walk;
    CNewClosingHost* previous = SetNewClosingHost(&walk);
    ClearSchedulesForNewYear();
    SetNewClosingHost(previous);
    EXPECT_EQ(s->cleared, 1);
    EXPECT_EQ(walk.GetTreeNode(0).type, 5);
    EXPECT_EQ(walk.GetTreeNode(0).kind, NODECAT_SCHEDULE);

    GetScheduleTree().RemoveNode(node);
    EXPECT_EQ(GetScheduleCollection().GetCount(5), 0) << "the node took its schedule with it";
}

} // namespace
