/*
 * Drives a tree control with real window messages inside a test dialog and checks what follows:
 * scroll position, current node, expansion, check state, drawing and the messages the dialog gets.
 * The suite registers the template, window class and two bitmaps once; after that each fixture
 * test gets a newly attached tree in a shown dialog and adds its own nodes. Mouse points come from
 * the tree's own geometry, so layout is not hard-coded. Messages to the dialog collect in
 * dialog.seen, which is cleared just before the action being measured. The last test needs no tree
 * and checks nested redraw scopes.
 */
#include "TreeTestSupport.h"

#include "platform/gdi/TestDC.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/Resources.h"
#include "ui/controls/PTitleTip.h"
#include "ui/controls/trees/TreeNodeList.h"

#include <algorithm>
#include <memory>

namespace {

// Flag in a recorded message that carries a tree code in its low 16 bits. kTreeNoticeChecked is
// compared without it.
constexpr UINT kCmd = 0x10000;
// The wide-image test looks for pixels of exactly this colour to find where the image landed, so
// no other part of that drawing may use it.
constexpr COLORREF kImageColour = RGB(0, 128, 0);

// Packs x into the low word and y into the high word, as mouse messages expect: (5, 5) becomes
// 0x00050005.
LPARAM At(const CPoint& p)
{
    return MAKELPARAM(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
}

class TreeWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        CString error;
        ASSERT_TRUE(RegisterDialogTemplateFile(ARDENO_FIXTURES "/gui/Trees.dlg", error)) << error.GetString();
        RegisterTreeWndClass();
        // Images of 20 pixels: a folder-like yellow square and a green sheet, magenta around.
        const std::vector<uint8_t> strip = MakeBmp(40, 16, [](int x, int y) {
            // Folds both images onto the same columns, so each gets the same border: columns 3 to
            // 16 and rows 2 to 13 are opaque, the rest is magenta.
            const int ix = x % 20;
            if (ix < 3 || ix > 16 || y < 2 || y > 13)
                return RGB(255, 0, 255);
            return x < 20 ? RGB(230, 190, 40) : kImageColour;
        });
        RegisterBitmapResource("TREETESTIMAGES", strip.data(), strip.size());
        // A single image 120 pixels wide. Its green columns are 2 to 117, the two offsets the
        // centring test adds to the expected left edge.
        const std::vector<uint8_t> wide =
            MakeBmp(120, 16, [](int x, int) { return x < 2 || x > 117 ? RGB(255, 0, 255) : kImageColour; });
        RegisterBitmapResource("TREETESTWIDE", wide.data(), wide.size());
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
        // The tip and the mouse capture outlive a test that leaves them behind, so both are
        // dropped before the windows go. The tree's windows are destroyed before the dialog the
        // tree was attached to.
        HideOpenTitleTip();
        if (CWnd::GetCapture())
            ::ReleaseCapture();
        tree.GetWnd().DestroyWindows();
        dialog.DestroyWindow();
        PumpGuiEvents();
    }

    // Starts from the tree's own defaults. The caller gets a copy, so a changed flag reaches just
    // the nodes added with that copy.
    CNodeProp Prop()
    {
        CNodeProp prop;
        tree.InitNodeProp(prop);
        return prop;
    }
    CPTreeNode* Add(CPTreeNodeBase* parent, const char* text, int id) { return tree.AddNode(parent, text, id, Prop(), 0); }

    CPTreeWnd& Wnd() { return tree.GetWnd(); }

    // GetNodeRect uses the rectangle both ways: it goes in as the client area and comes back as
    // the node's. The tree's font is selected first because the text is measured with the given
    // device context. EXPECT is used here and in BoxCentre since ASSERT cannot stand in a function
    // that returns a value.
    CPoint TextCentre(CPTreeNodeBase* node)
    {
        CClientDC dc(&Wnd());
        dc.SelectObject(Wnd().m_font);
        CRect rect = Wnd().GetScrolledClient();
        EXPECT_TRUE(tree.GetNodeRect(&dc, &rect, node));
        return rect.CenterPoint();
    }

    // The box is placed across by the node's indent from the client's left edge and down by the
    // node's row, so the node must have a row in the tree when this is called.
    CPoint BoxCentre(CPTreeNodeBase* node)
    {
        const CRect client = Wnd().GetScrolledClient();
        RECT row;
        EXPECT_TRUE(tree.GetRowRect(node, client, &row));
        return tree.ExpandBoxRect(client.left + tree.IndentX(node), row.top, row.bottom, false).CenterPoint();
    }

    // Adds top-level nodes with ids from 100 upwards and updates the scroll bars once at the end,
    // so a test can read the range straight away.
    void Fill(int count)
    {
        for (int i = 0; i < count; ++i)
            Add(nullptr, "Bilaga", 100 + i);
        Wnd().UpdateScrollBars();
    }

    // Declared before the tree, so it is destroyed after it.
    CTreeTestDialog dialog;
    CCountingTree tree;
};

TEST_F(TreeWindowTest, AClickOnThePlusBoxExpandsWithoutChangingTheCurrentNode)
{
    CPTreeNode* current = Add(nullptr, "Årsredovisning", 1);
    CPTreeNode* folder = Add(nullptr, "Bilagor", 2);
    Add(folder, "Kassa och bank", 21);
    // Starts collapsed, so that the press has something to expand. Another node is made current to
    // show whether the press moves the selection.
    folder->SetExpanded(0);
    ASSERT_TRUE(tree.SelectNode(current));

    Wnd().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(BoxCentre(folder)));
    Wnd().SendMessage(WM_LBUTTONUP, 0, At(BoxCentre(folder)));

    EXPECT_TRUE(folder->IsExpanded());
    EXPECT_EQ(tree.GetCurrentNode(), current);
    EXPECT_EQ(tree.doubleClicks, 0);
}

TEST_F(TreeWindowTest, ADoubleClickOnTheTextSendsItsCodeFirstExpandsAndRunsTheHook)
{
    CPTreeNode* current = Add(nullptr, "Årsredovisning", 1);
    CPTreeNode* folder = Add(nullptr, "Bilagor", 2);
    Add(folder, "Kassa och bank", 21);
    folder->SetExpanded(0);
    ASSERT_TRUE(tree.SelectNode(current));
    // Drops anything SelectNode caused, so that front() below is the first message of the double
    // click itself.
    dialog.seen.clear();

    // Sent without the single press that precedes it with a real mouse; the current node is
    // therefore checked against this one message.
    Wnd().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(TextCentre(folder)));

    ASSERT_FALSE(dialog.seen.empty());
    EXPECT_EQ(dialog.Messages().front(), kCmd | kTreeCodeDoubleClick);
    EXPECT_TRUE(folder->IsExpanded());
    EXPECT_EQ(tree.GetCurrentNode(), current);
    EXPECT_EQ(tree.doubleClicks, 1);
}

TEST_F(TreeWindowTest, AClickOnACheckableLeafTogglesItAndFramesTheAncestorBoxesBlue)
{
    CNodeProp checkable = Prop();
    checkable.checkable = 1;
    // Three levels give the leaf two ancestors, and so two boxes that can be framed.
    CPTreeNode* top = tree.AddNode(nullptr, "Företag", 1, checkable, 0);
    CPTreeNode* middle = tree.AddNode(top, "Räkenskapsår", 11, checkable, 0);
    CPTreeNode* leaf = tree.AddNode(middle, "Löner för året", 111, checkable, 0);
    Wnd().UpdateScrollBars();
    dialog.seen.clear();

    Wnd().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(TextCentre(leaf)));
    // Released at (0, 0) rather than over the leaf; the toggle is expected all the same.
    Wnd().SendMessage(WM_LBUTTONUP, 0, 0);

    EXPECT_EQ(leaf->GetCheckState(), 1);
    const std::vector<UINT> messages = dialog.Messages();
    const auto checked = std::find(messages.begin(), messages.end(), kTreeNoticeChecked);
    ASSERT_NE(checked, messages.end());
    // The plain notice must be followed directly by the code. This check comes first so that the
    // next line does not read past the end.
    ASSERT_NE(checked + 1, messages.end());
    EXPECT_EQ(*(checked + 1), kCmd | kTreeCodeChecked);
    // Messages() and seen run in step, so the notice's position in one finds its record in the
    // other.
    EXPECT_EQ(dialog.seen[static_cast<size_t>(checked - messages.begin())].firstId, 111);

    // Draws the tree into a recording device and counts the pure blue lines. The CDC takes over
    // the device, so the raw pointer is valid only as long as dc lives, here until the lambda
    // returns.
    auto countBlue = [&]() {
        auto device = std::make_unique<CTestDeviceContext>(800, 600, 96, 96, DT_RASDISPLAY);
        CTestDeviceContext* raw = device.get();
        CDC dc(std::move(device));
        tree.DrawTree(&dc, &Wnd(), Wnd().GetScrolledClient());
        int blue = 0;
        for (const CTestDCCall& call : raw->CallsOf("LineTo"))
            blue += call.colour == RGB(0, 0, 255) ? 1 : 0;
        return blue;
    };
    EXPECT_EQ(countBlue(), 8);  // the four sides of both ancestors' boxes
    // Clearing the leaf directly, without a click, must be enough to remove both frames.
    leaf->SetCheckState(0);
    EXPECT_EQ(countBlue(), 0);
}

TEST_F(TreeWindowTest, OneWheelNotchScrollsByTwentyFourPixels)
{
    Fill(40);
    SCROLLINFO info;
    Wnd().GetScrollInfo(SB_VERT, &info);
    // Without a range the position could not move and the checks below would say nothing.
    ASSERT_GT(info.nMax, 0);

    // The wheel distance sits in the high word as a signed value, hence the cast for a notch
    // downwards.
    Wnd().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(Wnd().GetScrollPos(SB_VERT), 24);
    // Two notches up would be 48 pixels; from 24 that would end at -24, so the position must stop
    // at 0.
    Wnd().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    EXPECT_EQ(Wnd().GetScrollPos(SB_VERT), 0);
}

TEST_F(TreeWindowTest, APageStepInAPageSmallerThanALineMovesOnePixel)
{
    Fill(10);
    // Twelve pixels of height make the page shorter than a line step. The scroll bars are updated
    // again because Fill did it for the old height.
    Wnd().MoveWindow(10, 40, 300, 12);
    Wnd().UpdateScrollBars();
    SCROLLINFO info;
    Wnd().GetScrollInfo(SB_VERT, &info);
    ASSERT_LT(static_cast<int>(info.nPage), GetSystemMetrics(SM_CXHSCROLL));
    ASSERT_GT(info.nMax, 0);

    Wnd().SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(Wnd().GetScrollPos(SB_VERT), 1);
    Wnd().SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(Wnd().GetScrollPos(SB_VERT), 0);
    Wnd().SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    // A line step from 0 lands on exactly one line, so the ten rows must leave a range at least
    // that long.
    EXPECT_EQ(Wnd().GetScrollPos(SB_VERT), GetSystemMetrics(SM_CXHSCROLL));
}

TEST_F(TreeWindowTest, ArrowKeysStopAtTheFirstAndLastSelectableNodes)
{
    CPTreeNode* first = Add(nullptr, "Första", 1);
    CNodeProp notSelectable = Prop();
    notSelectable.selectable = 0;
    tree.AddNode(nullptr, "Rubrik", 2, notSelectable, 0);
    CPTreeNode* last = Add(nullptr, "Sista", 3);
    // Made unselectable after it was added, while the heading got the flag on creation; both must
    // count. It stands below the last selectable node, so the second Down has a row to go to but
    // none it may take.
    Add(nullptr, "Gömd", 4)->m_prop.selectable = 0;

    ASSERT_TRUE(tree.SelectNode(first));
    Wnd().SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(tree.GetCurrentNode(), last);  // the heading is skipped
    dialog.seen.clear();
    Wnd().SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(tree.GetCurrentNode(), last);
    EXPECT_TRUE(dialog.seen.empty());
    ASSERT_TRUE(tree.SelectNode(first));
    dialog.seen.clear();
    Wnd().SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(tree.GetCurrentNode(), first);
    EXPECT_TRUE(dialog.seen.empty());
}

TEST_F(TreeWindowTest, AWideImageOnANodeWithoutTextIsCentred)
{
    auto* wideTree = &tree;
    ASSERT_TRUE(wideTree->LoadImageList("TREETESTWIDE", 120, 10, RGB(255, 0, 255)));
    CNodeProp prop = Prop();
    prop.image = 0;
    CPTreeNode* node = tree.AddNode(nullptr, "", 1, prop, 0);

    auto device = std::make_unique<CTestDeviceContext>(800, 600, 96, 96, DT_RASDISPLAY);
    CTestDeviceContext* raw = device.get();
    CDC dc(std::move(device));
    const CRect client = Wnd().GetScrolledClient();
    tree.DrawTree(&dc, &Wnd(), client);

    // Both start outside the drawing. The first green pixel replaces them, and if none is drawn
    // the checks below fail.
    int left = 100000, right = -1;
    for (const CTestDCCall& call : raw->CallsOf("SetPixel"))
        if (call.colour == kImageColour)
        {
            left = std::min<int>(left, call.rect.left);
            right = std::max<int>(right, call.rect.left);
        }
    const int x = client.left + tree.IndentX(node);
    // The image is centred between the node's indent and the right edge. With x = 20 and
    // client.right = 300 this gives 20 + (280 - 120) / 2 = 100, and green from 102 to 217.
    const int expectedLeft = x + (client.right - x - 120) / 2;
    EXPECT_EQ(left, expectedLeft + 2);
    EXPECT_EQ(right, expectedLeft + 117);
}

TEST_F(TreeWindowTest, FocusAndRightPressCodesReachTheDialog)
{
    Add(nullptr, "Bokslut", 1);
    // Focus must start elsewhere, or setting it on the tree would change nothing and send no code.
    dialog.GetDlgItem(1000)->SetFocus();
    PumpGuiEvents();
    dialog.seen.clear();

    Wnd().SetFocus();
    PumpGuiEvents();
    dialog.GetDlgItem(1000)->SetFocus();
    PumpGuiEvents();
    Wnd().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(CPoint(5, 5)));
    PumpGuiEvents();

    std::vector<UINT> codes;
    for (UINT m : dialog.Messages())
        if (m & kCmd)
            codes.push_back(m & 0xFFFF);
    // The second set-focus code comes from the right press, which has to move the focus to the
    // tree before it reports the button.
    EXPECT_EQ(codes, (std::vector<UINT>{kTreeCodeSetFocus, kTreeCodeKillFocus, kTreeCodeSetFocus,
                                        kTreeCodeRightButton}));
}

TEST_F(TreeWindowTest, AWheelOverTheShownTitleTipHidesItAndScrollsTheTree)
{
    CPTreeNode* longNode =
        Add(nullptr, "Avskrivningar enligt plan på byggnader och markanläggningar för räkenskapsåret", 1);
    // Added after the long node, which thus keeps the top row, and gives the tree enough rows to
    // scroll.
    Fill(40);
    Wnd().SetFocus();
    PumpGuiEvents();
    const CPoint p = TextCentre(longNode);
    Wnd().SendMessage(WM_MOUSEMOVE, 0, At(p));
    ASSERT_TRUE(Wnd().m_titleTip.IsWindowVisible());
    EXPECT_EQ(tree.m_hot, longNode);

    // Goes to the tip's window, not the tree's. The tip has to hide, clear the hot node and pass
    // the notch on.
    Wnd().m_titleTip.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);

    EXPECT_FALSE(Wnd().m_titleTip.IsWindowVisible());
    EXPECT_EQ(tree.m_hot, nullptr);
    EXPECT_EQ(Wnd().GetScrollPos(SB_VERT), 24);
}

TEST_F(TreeWindowTest, ANavigatorLikeTreeLooksRight)
{
    ASSERT_TRUE(tree.LoadImageList("TREETESTIMAGES", 20, 10, RGB(255, 0, 255)));
    CNodeProp folderProp = Prop();
    folderProp.image = 0;
    folderProp.bold = 1;
    CNodeProp docProp = Prop();
    docProp.image = 1;
    CPTreeNode* company = tree.AddNode(nullptr, "Åkerö Bygg AB", 1, folderProp, 0);
    CPTreeNode* closing = tree.AddNode(company, "Bokslut 2013", 11, folderProp, 0);
    tree.AddNode(closing, "Balansräkning", 111, docProp, 0);
    CPTreeNode* selected = tree.AddNode(closing, "Resultaträkning", 112, docProp, 0);
    // Copied from the document properties, so the link keeps the same image.
    CNodeProp link = docProp;
    link.link = 1;
    link.textColour = RGB(0, 0, 192);
    CPTreeNode* linkNode = tree.AddNode(closing, "Öppna årsredovisningen", 113, link, 0);
    CNodeProp checkable = Prop();
    checkable.checkable = 1;
    checkable.checkBoxGap = 2;
    CPTreeNode* check = tree.AddNode(company, "Skriv ut med förhandsgranskning", 12, checkable, 0);
    check->SetCheckState(1);
    CNodeProp docked = Prop();
    docked.dockedAtBottom = 1;
    docked.treeLines = 0;
    docked.topLine = 1;
    docked.rowColour = RGB(236, 236, 236);
    docked.lineColour = RGB(128, 128, 128);
    docked.italic = 1;
    tree.AddNode(nullptr, "Inställningar för året", 2, docked, 0);
    Wnd().UpdateScrollBars();
    Wnd().SetFocus();
    ASSERT_TRUE(tree.SelectNode(selected));
    Wnd().SendMessage(WM_MOUSEMOVE, 0, At(TextCentre(linkNode)));
    EXPECT_EQ(tree.m_hot, linkNode);
    EXPECT_TRUE(Wnd().m_handCursor);
    // Repaints with the selection and the hot link in place before the picture is taken. The
    // picture is saved but not compared with anything; the code checks just the hot node and the
    // cursor.
    Wnd().Invalidate();
    PumpGuiEvents();

    CDialogDriver driver(dialog);
    EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/tree.png"));
}

}  // namespace

namespace {

// Records the redraw switches a list box gets.
class CRedrawRecorder : public CWnd
{
public:
    std::vector<WPARAM> switches;
    // Notes the switch and still passes the message on, so the window behaves as usual.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETREDRAW)
            switches.push_back(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(SetRedrawHandlerTest, NestedScopesTurnPaintingOnOnceAtTheOutermostEnd)
{
    ASSERT_TRUE(StartGuiForTests());
    CRedrawRecorder box;
    ASSERT_TRUE(box.Create("RedrawTestFonster", "", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0));
    // Shared by both scopes: 1 after outer, 2 after inner, back to 0 at the end. Each start sends
    // FALSE, but only the end that brings it to 0 sends TRUE.
    int nesting = 0;
    {
        CSetRedrawHandler outer(&box, nesting);
        {
            CSetRedrawHandler inner(&box, nesting);
            EXPECT_EQ(nesting, 2);
        }
        // The inner scope has ended here, yet painting is still off.
        EXPECT_EQ(box.switches, (std::vector<WPARAM>{FALSE, FALSE}));
    }
    EXPECT_EQ(nesting, 0);
    EXPECT_EQ(box.switches, (std::vector<WPARAM>{FALSE, FALSE, TRUE}));
    box.DestroyWindow();
}

}  // namespace
