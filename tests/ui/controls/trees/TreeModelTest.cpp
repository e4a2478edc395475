/*
 * Drives a tree attached to a live fixture dialog and checks its node model: selection, expansion,
 * id paths, depth, sibling links and check marks. Tests build their nodes, act on the tree, then
 * inspect the nodes or the notices the dialog recorded in seen. The dialog's two answers steer
 * what a collapse does, so a test sets them before the call it examines. The GUI and the dialog
 * template are set up once for the suite, while the dialog and the tree are new for each test.
 */
#include "TreeTestSupport.h"

namespace {

// Messages() sets this bit on WM_COMMAND entries and keeps the notification code below it, so kCmd
// | code is how a command appears in an expected list.
constexpr UINT kCmd = 0x10000;

class TreeModelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        CString error;
        ASSERT_TRUE(RegisterDialogTemplateFile(ARDENO_FIXTURES "/gui/Trees.dlg", error)) << error.GetString();
        RegisterTreeWndClass();
    }

    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create(kTreeTemplate, nullptr));
        ASSERT_TRUE(tree.Attach(&dialog));
        dialog.ShowWindow(SW_SHOW);
        PumpGuiEvents();
    }

    void TearDown() override
    {
        tree.GetWnd().DestroyWindows();
        dialog.DestroyWindow();
        PumpGuiEvents();
    }

    // A null parent gives a top-level node. The properties are taken from the tree during the
    // call, so a tree setting has to be changed before the node is added. The result is null when
    // the tree refuses the node, as it does for a 100th level.
    CPTreeNode* Add(CPTreeNodeBase* parent, const char* text, int id)
    {
        CNodeProp prop;
        tree.InitNodeProp(prop);
        return tree.AddNode(parent, text, id, prop, 0);
    }

    // Declared before the tree, so C++ destroys it after the tree that was attached to it.
    CTreeTestDialog dialog;
    CCountingTree tree;
};

TEST_F(TreeModelTest, SelectingBelowCollapsedAncestorsExpandsThemInOrderBetweenTheSelectionNotices)
{
    CPTreeNode* grand = Add(nullptr, "Tillgångar", 1);
    CPTreeNode* parent = Add(grand, "Anläggningstillgångar", 11);
    CPTreeNode* child = Add(parent, "Inventarier", 111);
    grand->SetExpanded(0);
    parent->SetExpanded(0);
    // The checks below index seen from 0, so entries left from building the nodes would shift
    // them.
    dialog.seen.clear();

    ASSERT_TRUE(tree.SelectNode(child));

    EXPECT_EQ(dialog.Messages(), (std::vector<UINT>{kTreeNoticeSelecting, kTreeNoticeExpanding, kTreeNoticeExpanded,
                                                    kTreeNoticeExpanding, kTreeNoticeExpanded, kTreeNoticeSelected,
                                                    kCmd | kTreeCodeSelected}));
    // The nearer ancestor is announced first: 11 at entry 1, then 1 at entry 3. The recorder keeps
    // the last id before the closing -1, so the path 1, 11, -1 is seen as 11.
    EXPECT_EQ(dialog.seen[1].firstId, 11);
    EXPECT_EQ(dialog.seen[1].state, 1);
    EXPECT_EQ(dialog.seen[3].firstId, 1);
    EXPECT_EQ(dialog.seen[0].firstId, -1);  // the selection notices carry the empty path
    EXPECT_EQ(dialog.seen[5].firstId, -1);
    EXPECT_TRUE(grand->IsExpanded());
    EXPECT_TRUE(parent->IsExpanded());
    EXPECT_EQ(tree.GetCurrentNode(), child);
}

TEST_F(TreeModelTest, CollapsingTheParentOfTheCurrentNodeMovesTheSelectionOnlyWhenTheDialogAsks)
{
    struct Case
    {
        LRESULT answer;
        bool movesToParent;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}})
    {
        // Both rounds use ids 2 and 21, so the nodes of the first round are cleared away.
        tree.DeleteChildren(nullptr);
        CPTreeNode* parent = Add(nullptr, "Skulder", 2);
        CPTreeNode* child = Add(parent, "Leverantörsskulder", 21);
        ASSERT_TRUE(tree.SelectNode(child));
        // This is the reply to the expanded notice: 1 moves the selection to the parent, 0 leaves
        // it on the child inside the collapsed parent. expandingAnswer stays 1, so the collapse
        // itself goes through in both rounds.
        dialog.expandedAnswer = c.answer;

        EXPECT_TRUE(tree.ExpandNode(parent, false));

        EXPECT_FALSE(parent->IsExpanded());
        EXPECT_EQ(tree.GetCurrentNode(), c.movesToParent ? static_cast<CPTreeNodeBase*>(parent) : child)
            << "answer " << c.answer;
    }
}

TEST_F(TreeModelTest, AnExpansionRefusedByTheDialogChangesNothing)
{
    CPTreeNode* parent = Add(nullptr, "Eget kapital", 3);
    Add(parent, "Aktiekapital", 31);
    dialog.expandingAnswer = 0;
    dialog.seen.clear();

    // The 0 is returned to the expanding notice, which is why no expanded notice follows and the
    // parent stays open.
    EXPECT_FALSE(tree.ExpandNode(parent, false));

    EXPECT_TRUE(parent->IsExpanded());
    EXPECT_EQ(dialog.Messages(), (std::vector<UINT>{kTreeNoticeExpanding}));
}

TEST_F(TreeModelTest, IdPathsAndLookups)
{
    CPTreeNode* top = Add(nullptr, "Bokslut", 7);
    CPTreeNode* below = Add(top, "Bilagor", 4);
    // Room for ten ids and the closing -1.
    int path[11];
    EXPECT_EQ(top->GetIdPath(path), 1);
    EXPECT_EQ(path[0], 7);
    EXPECT_EQ(path[1], -1);
    below->GetIdPath(path);
    EXPECT_EQ(tree.FindNodeByPath(path), below);
    // The leading -1 ends the path at once; the fives after it play no part.
    const int empty[11] = {-1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    EXPECT_EQ(tree.FindNodeByPath(empty), nullptr);
    const int unended[11] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_EQ(tree.FindNodeByPath(unended), nullptr);
    // path still holds the ids of the lower node, 7, 4, -1, while the path of node 7 ends after
    // its first id.
    EXPECT_TRUE(IsSameIdPath(path, tree.GetPathById(4).ids));
    EXPECT_FALSE(IsSameIdPath(path, tree.GetPathById(7).ids));
    EXPECT_EQ(tree.FindNodeById(nullptr, 99), nullptr);
    // Id 4 does exist in the tree, so this null is not due to an unknown id.
    EXPECT_EQ(tree.FindChildById(nullptr, 4), nullptr);
}

TEST_F(TreeModelTest, TheDepthIsLimitedToNinetyNineLevels)
{
    CPTreeNodeBase* node = nullptr;
    for (int depth = 1; depth <= 99; ++depth)
    {
        node = Add(node, "Nivå", depth);
        ASSERT_NE(node, nullptr) << "depth " << depth;
    }
    EXPECT_EQ(node->GetDepth(), 99);
    EXPECT_EQ(Add(node, "För djup", 100), nullptr);
    int path[11];
    node->GetIdPath(path);
    EXPECT_EQ(path[0], -1);  // deeper than 10 levels: the empty path
}

TEST_F(TreeModelTest, ANodeUnderARemovedParentIsNotAdded)
{
    CPTreeNode* parent = Add(nullptr, "Moms", 5);
    CPTreeNode* gone = Add(parent, "Utgående", 51);
    tree.RemoveNode(gone);
    EXPECT_EQ(Add(gone, "Under borttagen", 511), nullptr);
    EXPECT_FALSE(parent->HasChildren());
}

TEST_F(TreeModelTest, ATreeThatCannotCollapseAddsNodesThatCannotExpand)
{
    // Has to come before the adds, because each node carries its own expandable value from then
    // on.
    tree.m_collapsible = 0;
    CPTreeNode* parent = Add(nullptr, "Lön", 6);
    Add(parent, "Semester", 61);
    EXPECT_EQ(parent->m_prop.expandable, 0);
    EXPECT_FALSE(tree.ExpandNode(parent, false));
    EXPECT_FALSE(tree.ExpandNode(parent, true));
}

TEST_F(TreeModelTest, StructureOperationsKeepTheLinks)
{
    CPTreeNode* parent = Add(nullptr, "Kassa", 8);
    CPTreeNode* first = Add(parent, "Första", 81);
    CPTreeNode* second = Add(parent, "Andra", 82);
    CPTreeNode* third = Add(parent, "Tredje", 83);
    ASSERT_TRUE(tree.SelectNode(first));

    tree.RemoveNode(first);

    EXPECT_EQ(parent->GetFirstChild(), second);
    EXPECT_EQ(second->GetPrevSibling(), nullptr);
    EXPECT_EQ(second->GetNextSibling(), third);
    // Removing the current node leaves no selection; it does not pass to the sibling that takes
    // its place.
    EXPECT_EQ(tree.GetCurrentNode(), nullptr);
    auto* front = new CPTreeNode();
    parent->InsertFirstChild(front);
    EXPECT_EQ(parent->GetFirstChild(), front);
    EXPECT_EQ(second->GetPrevSibling(), front);
}

TEST_F(TreeModelTest, ChecksAreCollectedInPreOrderIncludingCollapsedNodes)
{
    CNodeProp checkable;
    tree.InitNodeProp(checkable);
    checkable.checkable = 1;
    CPTreeNode* folder = tree.AddNode(nullptr, "Mappar", 9, checkable, 0);
    CPTreeNode* a = tree.AddNode(folder, "A", 91, checkable, 0);
    CPTreeNode* b = tree.AddNode(folder, "B", 92, checkable, 0);
    folder->SetExpanded(0);
    b->SetCheckState(1);
    // Checking the folder last shows that the collected order follows the tree and not the time of
    // checking. It also leaves child A at 0, so a check does not spread downwards.
    folder->SetCheckState(1);
    EXPECT_EQ(a->GetCheckState(), 0);
    std::vector<CPTreeNodeBase*> checked;
    tree.CollectChecked(checked, nullptr);
    EXPECT_EQ(checked, (std::vector<CPTreeNodeBase*>{folder, b}));
    EXPECT_FALSE(tree.ToggleCheck());  // no current node
}

}  // namespace
