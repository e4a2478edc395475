#include "BaseTestSupport.h"

#include "data/NewClosing.h"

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

TEST_F(TreeAndTemplatesTest, LinkSlotsAndGroups)
{
    CBilageNodeInfo node;
    EXPECT_FALSE(node.HasAnyLinkSlot());
    EXPECT_EQ(node.AddLinkSlot(5), 0);
    EXPECT_EQ(node.AddLinkSlot(6), 1);
    EXPECT_EQ(node.AddLinkSlot(7), 2);
    // Removal closes the gap: 5, 6, 7 becomes 6, 7, -1, so the used slots stay at the front.
    node.RemoveLinkSlot(5);
    EXPECT_EQ(node.m_linkSlots[0], 6);
    EXPECT_EQ(node.m_linkSlots[1], 7);
    EXPECT_EQ(node.m_linkSlots[2], -1);
    for (int i = 0; i < 8; ++i)
        node.AddLinkSlot(100 + i);
    // The two slots left and the eight added fill the node; a further add answers kLinkSlotCount,
    // one past the last index.
    EXPECT_EQ(node.AddLinkSlot(200), kLinkSlotCount);
    node.ClearLinkSlots();
    EXPECT_FALSE(node.HasLinkSlot(6));

    CNodeInfo br(0, "BR Bokslutsbilagor", TREEKIND_ROOT, 1, 3);
    CNodeInfo rr(0, "RR Bokslutsbilagor", TREEKIND_ROOT, 1, 4);
    // Same text as br but at level 1: the text alone does not make a group.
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
    // Put back before the checks, since walk is a local object.
    SetNewClosingHost(previous);
    EXPECT_EQ(s->cleared, 1);
    EXPECT_EQ(walk.GetTreeNode(0).type, 5);
    EXPECT_EQ(walk.GetTreeNode(0).kind, NODECAT_SCHEDULE);

    GetScheduleTree().RemoveNode(node);
    EXPECT_EQ(GetScheduleCollection().GetCount(5), 0) << "the node took its schedule with it";
}

} // namespace
