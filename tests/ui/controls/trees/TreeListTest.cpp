/*
 * Checks a tree that is shown as the rows of a list box: how rows are built from nodes, how nodes
 * are moved and deleted, how keys and mouse act, and what is drawn on screen and paper. The nodes
 * form one flat list in which a node's descendants follow it with higher levels. A test adds nodes
 * from top to bottom and calls Show, which appends the end marker and builds the rows; from then
 * on node positions and row numbers differ wherever something is hidden or collapsed. Drawing
 * tests send one row to a recording device and search the recorded calls.
 */
#include "platform/gdi/DC.h"
#include "platform/gdi/TestDC.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "ui/controls/trees/PTreeList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kTemplate = 29811;
constexpr int kListId = 1416;

// A node whose visibility, icon, status icon and indent a test sets.
class CTestNode : public CNodeInfo
{
public:
    using CNodeInfo::CNodeInfo;
    // Hides this node only; its children answer for themselves.
    bool hidden = false;
    bool noIcon = false;
    bool wide = false;
    HICON status = nullptr;
    bool IsShownIn(const CTreeNodePtrList&) const override { return !hidden; }
    HICON GetIcon(bool print) const override { return noIcon ? nullptr : CNodeInfo::GetIcon(print); }
    // The print flag is ignored on purpose of the drawing tests: the node offers its status icon
    // for paper too, so leaving it out is the tree's doing.
    HICON GetStatusIcon(bool) const override { return status; }
    bool UsesWideIndent() const override { return wide; }
};

class CTestTreeList : public CPTreeList
{
public:
    bool smallIcons = true;
    // One entry for each rebuild, so its length also tells how many rebuilds there were.
    std::vector<int> selectionAtRebuild;
    int menus = 0;
    bool UsesSmallIcons() override { return smallIcons; }
    void RebuildRows() override
    {
        // Taken before the base class touches the rows, so it is the selection the rebuild starts
        // from. The -2 stands for a rebuild without a window and can't be confused with -1, no
        // selection.
        selectionAtRebuild.push_back(m_hWnd ? GetCurSel() : -2);
        CPTreeList::RebuildRows();
    }
    // Counts the request and leaves the menu unfilled.
    void PrepareContextMenu(CRButtonMenu*, int, CPoint) override { ++menus; }
};

struct Posted
{
    WPARAM wParam;
    LPARAM lParam;
};

class CTreeListDialog : public CDialog
{
public:
    CTreeListDialog() : CDialog(kTemplate) {}
    std::vector<Posted> opened;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Caught before the base class sees it and kept in order of arrival.
        if (message == kTreeListOpenDocument)
        {
            opened.push_back({wParam, lParam});
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class TreeListTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The test framework runs this once per suite, so again for TreeListDrawTest, which
        // inherits it.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        CString error;
        ASSERT_TRUE(RegisterDialogTemplateFile(ARDENO_FIXTURES "/gui/TreeList.dlg", error)) << error.GetString();
    }

    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
        // The list control exists only once the dialog has been created from its template, so the
        // order of these two steps matters.
        ASSERT_TRUE(tree.SubclassDlgItem(kListId, &dialog));
        dialog.ShowWindow(SW_SHOW);
        PumpGuiEvents();
    }

    void TearDown() override
    {
        // The window is destroyed while both member objects are still alive.
        dialog.DestroyWindow();
        PumpGuiEvents();
    }

    // Appends a node and returns a pointer to it. The node list owns the node, so the pointer may
    // be used only until the node is deleted. Level 0 is a root, and expanded = 0 adds the node
    // collapsed.
    CTestNode* Add(int level, int kind, const char* text, int expanded = 1)
    {
        auto node = std::make_unique<CTestNode>(level, text, kind, expanded, tree.GetNodeList().GetNextId());
        // Fetched before the move, which leaves node empty.
        CTestNode* raw = node.get();
        tree.GetNodeList().Append(std::move(node));
        return raw;
    }
    // Closes the list with its end marker and shows it.
    void Show()
    {
        // The marker must come last, and GetNodeCount includes it. Call Show once per test, after
        // the last Add.
        Add(-1, TREEKIND_END, "", 0);
        tree.RebuildRows();
    }

    // Gives the nodes as "text/level", hidden and collapsed ones included; the end marker appears
    // as "/-1".
    std::vector<std::string> Texts()
    {
        std::vector<std::string> out;
        for (int i = 0; i < tree.GetNodeList().GetCount(); ++i)
            out.push_back(std::string(tree.GetNodeList().GetAt(i)->m_text.GetString()) + "/" +
                          std::to_string(tree.GetNodeList().GetAt(i)->m_level));
        return out;
    }
    // Gives only the nodes that have a row, in row order.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> out;
        for (int row = 0; row < tree.GetCount(); ++row)
            out.push_back(tree.GetNodeAt(row)->m_text.GetString());
        return out;
    }

    // A point at half the row's height, in the list's client coordinates, with x chosen by the
    // test.
    CPoint RowPoint(int row, int x)
    {
        RECT rect;
        tree.GetItemRect(row, &rect);
        return CPoint(x, (rect.top + rect.bottom) / 2);
    }
    static LPARAM At(CPoint p) { return MAKELPARAM(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y)); }

    CTreeListDialog dialog;
    CTestTreeList tree;
};

// ---- Navigation, rows and editing ---------------------------------------------------------------

TEST_F(TreeListTest, RebuildingShowsRootsAndTheVisibleDescendantsOfExpandedNodes)
{
    Add(0, TREEKIND_ROOT, "Bokslut");
    // Collapsed, so Kassa is in the node list but gets no row.
    CTestNode* assets = Add(1, TREEKIND_FOLDER, "Tillgångar", 0);
    Add(2, TREEKIND_DOCUMENT, "Kassa");
    Add(1, TREEKIND_FOLDER, "Skulder");
    Add(2, TREEKIND_DOCUMENT, "Leverantörer");
    Show();

    EXPECT_EQ(Rows(), (std::vector<std::string>{"Bokslut", "Tillgångar", "Skulder", "Leverantörer"}));
    EXPECT_EQ(tree.GetNodeCount(), 6);
    // A row outside 0 to 3 yields the shared end node and not null, so callers can read the result
    // without a null check.
    EXPECT_EQ(tree.GetNodeAt(-1), &g_EndNode);
    EXPECT_EQ(tree.GetNodeAt(4), &g_EndNode);
    // HasChildren goes by the nodes, HasShownDescendant by what is on view, so a collapsed folder
    // answers them differently.
    EXPECT_TRUE(tree.HasChildren(assets));
    EXPECT_FALSE(tree.HasShownDescendant(assets));
    EXPECT_EQ(tree.GetParentNode(assets)->m_text, "Bokslut");
    EXPECT_EQ(tree.GetNextSibling(assets)->m_text, "Skulder");

    EXPECT_EQ(tree.ExpandNode(assets, 1), 1);
    // The new row comes directly below its parent in row 1, pushing Skulder down to row 3.
    EXPECT_EQ(Rows()[2], "Kassa");
    tree.CollapseRow(1);
    EXPECT_EQ(tree.GetCount(), 4);
    EXPECT_FALSE(assets->m_expanded);
}

TEST_F(TreeListTest, ExpandingANodeWithHiddenChildrenShowsTheirVisibleChildren)
{
    Add(0, TREEKIND_ROOT, "Bokslut");
    CTestNode* folder = Add(1, TREEKIND_FOLDER, "Bilagor", 0);
    // This folder is hidden but expanded, so its child at level 3 takes a row under Bilagor as if
    // the folder were not there.
    CTestNode* hidden = Add(2, TREEKIND_FOLDER, "Dold mapp");
    hidden->hidden = true;
    Add(3, TREEKIND_DOCUMENT, "Synlig bilaga");
    CTestNode* hiddenLeaf = Add(2, TREEKIND_DOCUMENT, "Dold bilaga");
    hiddenLeaf->hidden = true;
    Show();

    EXPECT_EQ(tree.ExpandNode(folder, 1), 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Bokslut", "Bilagor", "Synlig bilaga"}));
    EXPECT_FALSE(hidden->m_shown);
}

TEST_F(TreeListTest, MovingANodeAfterItsOwnDescendantIsRefusedButMarksTheTargetExpanded)
{
    Add(0, TREEKIND_ROOT, "Bokslut");
    CTestNode* folder = Add(1, TREEKIND_FOLDER, "Tillgångar");
    CTestNode* inner = Add(2, TREEKIND_FOLDER, "Omsättning", 0);
    Add(3, TREEKIND_DOCUMENT, "Kassa");
    CTestNode* other = Add(1, TREEKIND_FOLDER, "Skulder");
    Show();
    const std::vector<std::string> before = Texts();

    // The target lies inside the subtree to be moved, so the move is refused. Each refusal has its
    // own code: -2 for a descendant, -3 for the node itself, -1 for null. None of them counts as a
    // modification.
    EXPECT_EQ(tree.MoveSubtreeAfter(folder, inner, false), -2);
    EXPECT_EQ(Texts(), before);
    // The refused call still has this one effect: inner was added collapsed.
    EXPECT_TRUE(inner->m_expanded);
    EXPECT_EQ(tree.MoveSubtreeAfter(folder, folder, false), -3);
    EXPECT_EQ(tree.MoveSubtreeAfter(nullptr, folder, false), -1);
    EXPECT_EQ(tree.m_modified, 0);

    // Moved into the other folder: the subtree follows it one level deeper.
    EXPECT_EQ(tree.MoveSubtreeAfter(folder, other, false), 1);
    // The whole subtree shifts by the same step: levels 1, 2 and 3 become 2, 3 and 4, so its inner
    // shape is kept.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Bokslut/0", "Skulder/1", "Tillgångar/2", "Omsättning/3", "Kassa/4",
                                                 "/-1"}));
    EXPECT_EQ(tree.m_modified, 1);
    EXPECT_EQ(tree.GetNodeCount(), 6);
}

TEST_F(TreeListTest, AFolderMovedAfterAnotherTakesTheLevelsOfWhatItFollows)
{
    Add(0, TREEKIND_ROOT, "Resultaträkning");
    CTestNode* first = Add(1, TREEKIND_FOLDER, "Intäkter");
    Add(2, TREEKIND_DOCUMENT, "Försäljning");
    CTestNode* second = Add(1, TREEKIND_FOLDER, "Kostnader");
    Show();

    EXPECT_EQ(tree.MoveFolderAfter(tree.GetNodeList().GetAt(2), second), -1);  // not a folder
    // Intäkter lands beside Kostnader at level 1, with its document still at level 2, where
    // MoveSubtreeAfter puts a folder inside the one it follows.
    EXPECT_EQ(tree.MoveFolderAfter(first, second), 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Resultaträkning/0", "Kostnader/1", "Intäkter/1", "Försäljning/2",
                                                 "/-1"}));
}

TEST_F(TreeListTest, MovingDownStopsAtTheEndOfAGroupAndBeforeALoneSum)
{
    Add(0, TREEKIND_ROOT, "Resultaträkning");
    Add(1, TREEKIND_FOLDER, "Intäkter");
    CTestNode* sales = Add(2, TREEKIND_DOCUMENT, "Försäljning");
    CTestNode* other = Add(2, TREEKIND_DOCUMENT, "Övriga intäkter");
    Add(2, TREEKIND_SUM, "Summa intäkter");
    Add(1, TREEKIND_FOLDER, "Kostnader");
    CTestNode* last = Add(2, TREEKIND_DOCUMENT, "Lokalhyra");
    Show();

    // Lokalhyra has no sibling below it.
    EXPECT_FALSE(tree.MoveNodeDown(last, false));
    // Below this node only the sum is left in the group, and with false a node doesn't pass it.
    EXPECT_FALSE(tree.MoveNodeDown(other, false));
    EXPECT_TRUE(tree.MoveNodeDown(sales, false));
    EXPECT_EQ(Texts()[2], "Övriga intäkter/2");
    EXPECT_EQ(Texts()[3], "Försäljning/2");
    // Försäljning now stands at position 3, just above the sum. With true it may pass, so the sum
    // moves to 3 and Försäljning to 4.
    EXPECT_TRUE(tree.MoveNodeDown(sales, true));
    EXPECT_EQ(Texts()[4], "Försäljning/2");
    // The same flag lets it back over the sum, from 4 to 3.
    EXPECT_TRUE(tree.MoveNodeUp(sales, true));
    EXPECT_EQ(Texts()[3], "Försäljning/2");
    EXPECT_FALSE(tree.MoveNodeUp(tree.GetNodeList().GetAt(1), false));  // the first of its group
}

TEST_F(TreeListTest, DeletingTheSelectedNodeSelectsRowZeroBeforeTheRowsAreRebuilt)
{
    Add(0, TREEKIND_ROOT, "Bokslut");
    Add(1, TREEKIND_FOLDER, "Tillgångar");
    CTestNode* doomed = Add(2, TREEKIND_FOLDER, "Kassa");
    Add(3, TREEKIND_DOCUMENT, "Handkassa");
    Add(1, TREEKIND_FOLDER, "Skulder");
    Show();
    ASSERT_TRUE(tree.SelectNodeRow(doomed));
    // Drops the entries made by Show, leaving room for those of the deletion alone.
    tree.selectionAtRebuild.clear();

    // The result counts the deleted nodes, here Kassa and Handkassa, and takes the node count from
    // 6 to 4. The pointer doomed must not be used after this.
    EXPECT_EQ(tree.DeleteSubtree(doomed), 2);
    // One entry means one rebuild, and its 0 means the selection had already left the deleted
    // node's row when the rebuild began.
    EXPECT_EQ(tree.selectionAtRebuild, std::vector<int>{0});
    EXPECT_EQ(tree.GetCurSel(), 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Bokslut", "Tillgångar", "Skulder"}));
    EXPECT_EQ(tree.GetNodeCount(), 4);
}

TEST_F(TreeListTest, ARemovedNodeTakesItsRowWithIt)
{
    Add(0, TREEKIND_ROOT, "Bokslut");
    CTestNode* folder = Add(1, TREEKIND_FOLDER, "Tillgångar");
    Show();

    EXPECT_EQ(tree.RemoveNode(folder, true), 1);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Bokslut"});
    // Bokslut and the end marker remain.
    EXPECT_EQ(tree.GetNodeCount(), 2);
    // The shared end node is refused, so the sentinel handed out for rows out of range can't be
    // removed.
    EXPECT_EQ(tree.RemoveNode(&g_EndNode, true), -1);
}

TEST_F(TreeListTest, SelectingAHiddenNodeExpandsItsCollapsedAncestors)
{
    Add(0, TREEKIND_ROOT, "Bokslut");
    CTestNode* folder = Add(1, TREEKIND_FOLDER, "Tillgångar", 0);
    CTestNode* inner = Add(2, TREEKIND_FOLDER, "Omsättning", 0);
    CTestNode* cash = Add(3, TREEKIND_DOCUMENT, "Kassa");
    Show();

    // Both ancestors are opened on the way, which puts Kassa in row 3 below Bokslut, Tillgångar
    // and Omsättning.
    ASSERT_TRUE(tree.SelectNode(cash));
    EXPECT_TRUE(folder->m_expanded && inner->m_expanded);
    EXPECT_EQ(tree.GetSelectedNode(), cash);
    // The search ignores case, also for the letter ä.
    EXPECT_TRUE(tree.SelectNodeByText("omsättning"));
    EXPECT_EQ(tree.GetSelectedNode(), inner);
    EXPECT_EQ(tree.SelectParentRow(inner, tree.GetCurSel()), folder);
    EXPECT_EQ(tree.GetSelectedNode(), folder);
    // From row 1 three steps would lead to row 4, but the last row is 3, so the selection stops
    // there. A further step can't move it and gives -1.
    EXPECT_EQ(tree.MoveSelection(3), 3);
    EXPECT_EQ(tree.MoveSelection(1), -1);
    // The end marker's text is empty too, yet an empty search selects nothing.
    EXPECT_FALSE(tree.SelectNodeByText(""));
}

TEST_F(TreeListTest, ColumnIdsAreSetOnceAndAtMostTwenty)
{
    // Static, because the tree hands back this very address later: it keeps the pointer and makes
    // no copy. There are 21 ids before the closing -1.
    static const int tooMany[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, -1};
    static const int three[] = {1101, -1102, 1103, -1};
    // Null is accepted and doesn't use up the single chance to set the ids.
    EXPECT_TRUE(tree.SetColumnIds(nullptr));
    EXPECT_FALSE(tree.SetColumnIds(tooMany));
    // The result was false because of the length, but the array is in place all the same, so the
    // next array is refused as well.
    EXPECT_EQ(tree.GetColumnIds(), tooMany);
    EXPECT_FALSE(tree.SetColumnIds(three));
    EXPECT_EQ(tree.GetColumnIds(), tooMany);

    // A second tree is needed because the first one already has its ids.
    CTestTreeList other;
    EXPECT_TRUE(other.SetColumnIds(three));
    // Only the exact value -1 ends the array; -1102 is a column like the others.
    EXPECT_EQ(other.GetColumnCount(), 3);
}

TEST_F(TreeListTest, TemplateTextIsAppendedAndCounted)
{
    const std::string path = std::string(GetTestProgramFolder().GetString()) + "/treelist-template.txt";
    {
        // Binary mode writes the \r\n as it stands on every platform, and the inner block closes
        // the file before it is loaded.
        std::ofstream out(path, std::ios::binary);
        // A line holds a tag, the level and the text in quotes.
        out << "#ROT 0 \"Balansräkning\"\r\n#MAP 1 \"Tillgångar\"\r\n#DOK 2 \"Kassa\"\r\n#SUM 2 \"Summa\"\r\n";
    }
    Add(0, TREEKIND_ROOT, "Befintlig");
    // Show isn't called here, so the count is set by hand for the one node added. Loading then
    // gives 1 + 4 + 1 = 6.
    tree.m_nodeCount = 1;

    EXPECT_TRUE(tree.LoadTemplateText(path.c_str(), [] { return std::make_unique<CNodeInfo>(); }));
    EXPECT_EQ(tree.GetNodeCount(), 6);  // four lines and the end node
    EXPECT_EQ(tree.m_modified, 1);
    // The file can't be opened, so the null node factory is not needed, and count and tree stay as
    // they were.
    EXPECT_FALSE(tree.LoadTemplateText((path + ".saknas").c_str(), nullptr));
    EXPECT_EQ(tree.GetNodeCount(), 6);
    std::remove(path.c_str());
}

// ---- Keys and mouse -----------------------------------------------------------------------------

TEST_F(TreeListTest, ACharacterIntoAnEmptyBoxFallsBackToTheDefault)
{
    // Show was not called, so the box has no rows to search. The -1 leaves the key to the list
    // box's default handling.
    EXPECT_EQ(tree.CharToItem('k', 0), -1);
    tree.SendMessage(WM_CHAR, 'k', 0);
    EXPECT_EQ(tree.GetCurSel(), -1);
}

TEST_F(TreeListTest, ACharacterSelectsTheNextRowBeginningWithItAndWraps)
{
    Add(0, TREEKIND_ROOT, "Bokslut");
    Add(1, TREEKIND_DOCUMENT, "Kassa");
    Add(1, TREEKIND_DOCUMENT, "bank");
    Add(1, TREEKIND_DOCUMENT, "Kundfordringar");
    Show();
    tree.SetCurSel(1);

    // The search begins below the current row and skips "bank" in row 2. The -2 tells the list box
    // that the key is dealt with, so that it doesn't move the selection itself.
    EXPECT_EQ(tree.CharToItem('k', 1), -2);
    EXPECT_EQ(tree.GetCurSel(), 3);
    // No row follows row 3, so the search wraps past Bokslut to Kassa; upper and lower case count
    // as equal.
    EXPECT_EQ(tree.CharToItem('K', 3), -2);
    EXPECT_EQ(tree.GetCurSel(), 1);
    EXPECT_EQ(tree.CharToItem('B', 1), -2);  // both "Bokslut" and "bank": the next one
    EXPECT_EQ(tree.GetCurSel(), 2);
    EXPECT_EQ(tree.CharToItem('x', 2), -1);
}

TEST_F(TreeListTest, LeftAndRightCollapseExpandAndClimb)
{
    Add(0, TREEKIND_ROOT, "Bokslut");
    CTestNode* folder = Add(1, TREEKIND_FOLDER, "Tillgångar", 0);
    Add(2, TREEKIND_DOCUMENT, "Kassa");
    Show();
    tree.SetCurSel(1);

    // Right opens the collapsed folder; on the open one there is nothing left to do, and the key
    // goes to the default handling.
    EXPECT_EQ(tree.VKeyToItem(VK_RIGHT, 1), -2);
    EXPECT_TRUE(folder->m_expanded);
    EXPECT_EQ(tree.GetCount(), 3);
    EXPECT_EQ(tree.VKeyToItem(VK_RIGHT, 1), -1);
    tree.SetCurSel(2);
    // Left on a document climbs to its parent, and a second Left closes that folder, which takes
    // the box from 3 rows to 2.
    EXPECT_EQ(tree.VKeyToItem(VK_LEFT, 2), -2);
    EXPECT_EQ(tree.GetCurSel(), 1);
    EXPECT_EQ(tree.VKeyToItem(VK_LEFT, 1), -2);
    EXPECT_FALSE(folder->m_expanded);
    EXPECT_EQ(tree.GetCount(), 2);
    EXPECT_EQ(tree.VKeyToItem(VK_DOWN, 1), -1);
}

TEST_F(TreeListTest, AClickOnTheBoxTogglesTheRow)
{
    Add(0, TREEKIND_ROOT, "Bokslut");
    CTestNode* folder = Add(1, TREEKIND_FOLDER, "Tillgångar", 0);
    Add(2, TREEKIND_DOCUMENT, "Kassa");
    Show();

    // The box is centred 3 pixels left of the indent for the row's level, the same x at which the
    // connector is drawn.
    const CPoint box = RowPoint(1, 1 * kTreeListIndent - 3);
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(box));
    tree.SendMessage(WM_LBUTTONUP, 0, At(box));
    EXPECT_TRUE(folder->m_expanded);
    EXPECT_EQ(tree.GetCount(), 3);
    EXPECT_EQ(tree.GetCurSel(), 1);
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(RowPoint(1, 120)));  // on the text
    EXPECT_TRUE(folder->m_expanded);
    // No button-up follows, so it is the press that toggles the row.
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(box));
    EXPECT_FALSE(folder->m_expanded);
    EXPECT_EQ(tree.GetCount(), 2);
}

TEST_F(TreeListTest, ADoubleClickOnADocumentPostsOpenWithTheListAndTheRow)
{
    Add(0, TREEKIND_ROOT, "Bokslut");
    CTestNode* folder = Add(1, TREEKIND_FOLDER, "Tillgångar");
    Add(2, TREEKIND_DOCUMENT, "Kassa");
    Show();

    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(RowPoint(2, 120)));
    tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(RowPoint(2, 120)));
    // The message is posted, not sent, so it reaches the dialog only when events are pumped.
    PumpGuiEvents();
    ASSERT_EQ(dialog.opened.size(), 1u);
    // The WPARAM carries the address of the tree object, not its window handle; the LPARAM is the
    // row.
    EXPECT_EQ(dialog.opened[0].wParam, reinterpret_cast<WPARAM>(&tree));
    EXPECT_EQ(dialog.opened[0].lParam, 2);

    // Any other row opens or closes.
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(RowPoint(1, 120)));
    // The press before it fell on the text and toggled nothing, so the double click closes the
    // open folder exactly once.
    tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(RowPoint(1, 120)));
    PumpGuiEvents();
    EXPECT_FALSE(folder->m_expanded);
    EXPECT_EQ(dialog.opened.size(), 1u);
}

TEST_F(TreeListTest, TheWheelScrollsOneRowAndTheRightButtonAsksForTheMenu)
{
    Add(0, TREEKIND_ROOT, "Bokslut");
    // With 61 rows the content is taller than the box; if all of it fitted, the top index could
    // not change.
    for (int i = 0; i < 60; ++i)
        Add(1, TREEKIND_DOCUMENT, "Bilaga");
    Show();
    ASSERT_EQ(tree.GetTopIndex(), 0);

    // The wheel distance is a signed 16-bit value in the high word, and -120 is one notch towards
    // the user. The cast keeps its sign bits within that word.
    tree.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<uint16_t>(-120)), 0);
    EXPECT_EQ(tree.GetTopIndex(), 1);
    tree.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(tree.GetTopIndex(), 0);

    tree.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(RowPoint(0, 40)));
    // The position -1, -1 is what Windows sends for a menu asked for by keyboard, so the count of
    // 2 covers one request by mouse and one by key.
    tree.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tree.m_hWnd), MAKELPARAM(0xFFFF, 0xFFFF));
    EXPECT_EQ(tree.menus, 2);
}

// ---- Drawing ------------------------------------------------------------------------------------

class TreeListDrawTest : public TreeListTest
{
protected:
    // Draws the row on a fresh test device; the calls are kept in calls.
    void Draw(int row, UINT state = 0, bool print = false)
    {
        auto device = std::make_unique<CTestDeviceContext>(2000, 600, 96, 96, DT_RASDISPLAY);
        // The device context takes over the device, so raw is valid only while dc lives, and the
        // calls are copied out before the function ends.
        CTestDeviceContext* raw = device.get();
        CDC dc(std::move(device));
        // On paper the row is 240 high, 12 times the 20 on screen.
        RECT rect{0, 0, print ? 6000 : 400, print ? 240 : 20};
        tree.DrawNodeRow(row, rect, &dc, state, print);
        calls = raw->Calls();
    }
    std::vector<CTestDCCall> Of(const char* kind) const
    {
        std::vector<CTestDCCall> out;
        for (const CTestDCCall& c : calls)
            if (c.kind == kind)
                out.push_back(c);
        return out;
    }
    // The direction counts: a line drawn from its other end is not found.
    bool HasLine(int x1, int y1, int x2, int y2) const
    {
        for (const CTestDCCall& c : Of("LineTo"))
            if (c.from.x == x1 && c.from.y == y1 && c.to.x == x2 && c.to.y == y2)
                return true;
        return false;
    }
    // Holds the calls of the latest Draw only, so results to be compared must be saved before the
    // next one.
    std::vector<CTestDCCall> calls;
};

TEST_F(TreeListDrawTest, ASumRowWithoutAnIconOrAtLevelZeroDrawsNothingOfItsOwn)
{
    Add(0, TREEKIND_ROOT, "Bokslut");
    CTestNode* sum = Add(1, TREEKIND_SUM, "Summa utan bild");
    sum->noIcon = true;
    Add(1, TREEKIND_SUM, "Summa med bild");
    CTestNode* top = Add(0, TREEKIND_SUM, "Summa överst");
    Show();
    // Puts the sum at level 0 into row 3 by hand, so that the drawing below surely meets this
    // node.
    ASSERT_EQ(tree.InsertRow(3, top), 3);

    for (int row : {1, 3})
    {
        Draw(row);
        EXPECT_TRUE(Of("DrawText").empty()) << row;
        EXPECT_TRUE(Of("SetPixel").empty()) << row;
    }
    Draw(2);
    // The sum at level 1 with an icon is the counterpart: one text, and the icon shows up as
    // SetPixel calls.
    ASSERT_EQ(Of("DrawText").size(), 1u);
    EXPECT_EQ(Of("DrawText")[0].text, "Summa med bild");
    EXPECT_EQ(Of("DrawText")[0].rect.left, 7 + 20);
    EXPECT_FALSE(Of("SetPixel").empty());
}

TEST_F(TreeListDrawTest, ARootDrawsNeitherConnectorNorBoxUnlessItUsesTheWideIndent)
{
    CTestNode* root = Add(0, TREEKIND_ROOT, "Bokslut");
    Add(1, TREEKIND_DOCUMENT, "Kassa");
    Show();

    Draw(0);
    EXPECT_TRUE(Of("LineTo").empty());
    root->wide = true;
    Draw(0);
    // The box around x = 0 * 19 + 10 - 3, outlined and with its minus bar.
    bool boxFilled = false;
    // The centre is x = 7, y = 10, and the box reaches 4 pixels to each side. A CRect excludes its
    // right and bottom edges, hence 12 and 15.
    for (const CTestDCCall& c : Of("Fill"))
        boxFilled = boxFilled || (c.rect == CRect(3, 6, 12, 15) && c.colour == RGB(255, 255, 255));
    EXPECT_TRUE(boxFilled);
    EXPECT_TRUE(HasLine(3, 6, 11, 6));
    EXPECT_TRUE(HasLine(5, 10, 10, 10));
    // The child row: its connector from the top to the middle and on to the right.
    Draw(1);
    // At level 1 the connector stands at x = 19 - 3 = 16, turns at half the row's height and runs
    // 9 pixels to the right.
    EXPECT_TRUE(HasLine(16, 0, 16, 10));
    EXPECT_TRUE(HasLine(16, 10, 25, 10));
}

TEST_F(TreeListDrawTest, ASelectedLineRowShowsTheHighlightWithTheRuleAcrossIt)
{
    Add(0, TREEKIND_ROOT, "Resultaträkning");
    Add(1, TREEKIND_LINE, "");
    Show();

    Draw(1, ODS_SELECTED);
    // Positions in the call list, not flags, because the order matters: a highlight filled after
    // the rule would cover it.
    int fill = -1, rule = -1;
    for (size_t i = 0; i < calls.size(); ++i)
    {
        if (calls[i].kind == "Fill" && calls[i].colour == GetSysColor(COLOR_HIGHLIGHT) && calls[i].rect.Width() == 400)
            fill = static_cast<int>(i);
        // The rule keeps 3 pixels clear at both ends, from 19 + 3 = 22 to 400 - 3 = 397.
        if (calls[i].kind == "LineTo" && calls[i].from == CPoint(19 + 3, 10) && calls[i].to == CPoint(397, 10))
            rule = static_cast<int>(i);
    }
    ASSERT_GE(fill, 0);
    EXPECT_GT(rule, fill);
}

TEST_F(TreeListDrawTest, APageBreakRowShowsItsWordBetweenTwoRules)
{
    Add(0, TREEKIND_ROOT, "Resultaträkning");
    Add(1, TREEKIND_PAGEBREAK, "");
    Show();

    Draw(1);
    std::vector<CTestDCCall> texts;
    for (const CTestDCCall& c : Of("DrawText"))
        if (!c.text.IsEmpty())
            texts.push_back(c);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "SIDBRYT");
    EXPECT_TRUE(HasLine(0, 10, 100, 10));
    bool second = false;
    // The word's width depends on the font, so the second rule is measured against the recorded
    // text rectangle and not a fixed x.
    for (const CTestDCCall& c : Of("LineTo"))
        second = second || (c.from.x >= texts[0].rect.right && c.to == CPoint(400, 10));
    EXPECT_TRUE(second);
    EXPECT_GE(texts[0].rect.left, 100);
}

TEST_F(TreeListDrawTest, WithoutColumnIdsTheWholeTextIsOnePieceWithItsLinesJoined)
{
    Add(0, TREEKIND_ROOT, "Bokslut");
    CTestNode* doc = Add(1, TREEKIND_DOCUMENT, "Kassa och bank\r\nkonto 1930\t1 234,50");
    doc->noIcon = true;
    Show();

    Draw(1, ODS_SELECTED);
    ASSERT_EQ(Of("DrawText").size(), 1u);
    // The line break has become one space, while the tab stays in the text because no columns
    // divide it.
    EXPECT_EQ(Of("DrawText")[0].text, "Kassa och bank konto 1930\t1 234,50");
    EXPECT_EQ(Of("DrawText")[0].rect.left, 19 + 5);

    // With header ids the fields go under their headers, the amount right-aligned.
    static const int ids[] = {1101, -1102, 1103, -1};
    ASSERT_TRUE(tree.SetColumnIds(ids));
    Draw(1);
    // The tab now splits the text into two fields; the third column has no field and draws no
    // text.
    ASSERT_EQ(Of("DrawText").size(), 2u);
    EXPECT_EQ(Of("DrawText")[0].text.Left(5), "Kassa");
    EXPECT_EQ(Of("DrawText")[1].text, "1 234,50");
    // The minus sign of -1102 asks for right alignment; the control itself is looked up as 1102.
    EXPECT_TRUE(Of("DrawText")[1].flags & DT_RIGHT);
    CRect header;
    dialog.GetDlgItem(1102)->GetWindowRect(&header);
    // Fields are placed in the tree's client coordinates, so the header's screen rectangle is
    // converted before the two are compared.
    tree.ScreenToClient(&header);
    EXPECT_EQ(Of("DrawText")[1].rect.left, header.left);
    EXPECT_EQ(Of("DrawText")[1].rect.right, header.right);
}

TEST_F(TreeListDrawTest, PrintingScalesByTwelveDrawsBlackAndNoStatusIcon)
{
    static const int ids[] = {1101, -1102, 1103, -1};
    Add(0, TREEKIND_ROOT, "Bokslut");
    Add(1, TREEKIND_FOLDER, "Tillgångar");
    CTestNode* folder = Add(2, TREEKIND_FOLDER, "Omsättning");
    folder->status = LoadIcon(nullptr, MAKEINTRESOURCE(kIconSum));
    Add(3, TREEKIND_DOCUMENT, "Kassa");
    Show();

    Draw(2);
    EXPECT_TRUE(HasLine(2 * 19 - 3, 0, 2 * 19 - 3, 10));
    // The baseline is the folder's own icon: without column ids the status icon has no header to
    // stand under.
    const size_t iconPixels = Of("SetPixel").size();
    EXPECT_GT(iconPixels, 0u);
    ASSERT_TRUE(tree.SetColumnIds(ids));
    Draw(2);
    EXPECT_GT(Of("SetPixel").size(), iconPixels);  // the status icon under the third header

    Draw(2, 0, true);
    // The screen measures times 12: the indent 19 becomes 228, the offset 3 becomes 36 and half
    // the row 10 becomes 120, so x = 456 - 36 = 420.
    EXPECT_TRUE(HasLine(2 * 228 - 36, 0, 2 * 228 - 36, 120));
    EXPECT_TRUE(HasLine(2 * 228 - 36, 120, 2 * 228 + 72, 120));
    // The lines found above show that this loop has something to check.
    for (const CTestDCCall& c : Of("LineTo"))
        EXPECT_EQ(c.colour, RGB(0, 0, 0));
    // This covers both icons, the folder's own as well as the status icon.
    EXPECT_TRUE(Of("SetPixel").empty());
    EXPECT_TRUE(HasLine(2 * 228 - 36 - 48, 120 - 48, 2 * 228 - 36 + 48, 120 - 48));  // the box's top side
    bool whiteRow = false;
    for (const CTestDCCall& c : Of("Fill"))
        whiteRow = whiteRow || c.rect.Width() == 6000;
    // The row's background is left unpainted on paper: no fill spans the full width of 6000.
    EXPECT_FALSE(whiteRow);
}

// ---- The picture --------------------------------------------------------------------------------

TEST_F(TreeListTest, SavesAPictureOfATreeWithColumnsAndSpecialRows)
{
    static const int ids[] = {1101, -1102, 1103, -1};
    ASSERT_TRUE(tree.SetColumnIds(ids));
    Add(0, TREEKIND_ROOT, "Balansräkning 2026");
    Add(1, TREEKIND_FOLDER, "Tillgångar");
    Add(2, TREEKIND_DOCUMENT, "Kassa och bank\t1 234,50");
    CTestNode* stock = Add(2, TREEKIND_DOCUMENT, "Varulager – färdiga varor\t98 765,00");
    stock->status = LoadIcon(nullptr, MAKEINTRESOURCE(kIconDocument));
    Add(2, TREEKIND_SUM, "Summa omsättningstillgångar\t99 999,50");
    Add(1, TREEKIND_LINE, "");
    Add(1, TREEKIND_FOLDER, "Eget kapital och skulder");
    Add(2, TREEKIND_DOCUMENT, "Leverantörsskulder\t12 000,00");
    Add(2, TREEKIND_DOCUMENT, "Skatteskulder för året\t4 560,00");
    Add(1, TREEKIND_PAGEBREAK, "");
    // Collapsed, so the document below it has no row in the picture.
    Add(1, TREEKIND_FOLDER, "Övriga upplysningar", 0);
    Add(2, TREEKIND_DOCUMENT, "Ställda säkerheter");
    Show();
    tree.SetFocus();
    // Row 3 is the document with the status icon, so the picture shows that icon on a selected
    // row.
    tree.SetCurSel(3);
    tree.Invalidate();
    // The repaint asked for by Invalidate has to run before the picture is taken.
    PumpGuiEvents();

    CDialogDriver driver(dialog);
    // Only the saving is checked; the picture is not compared with another.
    EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/treelist.png"));
}

}  // namespace
