/*
 * Builds the tree of the main window's pages and turns a chosen node into a page shown on its page
 * view. BuildTree stores the view index in each node, and ActivatePage reads it back, asks the
 * active view whether it may be left, opens the target view and hands it the page reference. The
 * state kept outside the dialog holds the remembered pages and the two guards against nested
 * calls. The free functions turn a page id into a tree path and select it, with or without showing
 * the page.
 */
#include "mainwindow/ArdenoNavigateDlg.h"

#include "app/AppColors.h"
#include "app/AppMainFrame.h"
#include "app/AppRuntime.h"
#include "app/DialogView.h"
#include "app/NavigateBar.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "app/StartupServices.h"
#include "data/BokfData.h"
#include "platform/gui/Frame.h"

namespace {

constexpr COLORREF kRuleColour = 0xC0C0C0;
// The position here is also the index into groupPages, so the order of both must stay the same.
constexpr int kGroupIds[4] = {11000, 12000, 13000, 14000};
constexpr int kPrintsPage = 15000;
constexpr int kPageIndent = 16;

// For example 13000 gives 2; an id that is no group heading, such as 15000, gives -1.
int GroupIndex(int id)
{
    for (int i = 0; i < 4; ++i)
        if (kGroupIds[i] == id)
            return i;
    return -1;
}

// A row of level 0 becomes a top node, and the others go under the latest group heading, so the
// order of the table shapes the tree. view is the index of the page view that shows the page.
struct PageRow
{
    int id;
    const char* text;
    int level;
    CArdenoNavigateDlg::Style style;
    int view;
    int image;
};

using S = CArdenoNavigateDlg::Style;

// The pages of an open closing, in display order (the income-statement template is added by
// classification between 11005 and 12000).
constexpr PageRow kClosingRows[] = {
    {11000, "Start", 0, S::GroupHeading, 2, 2},
    {11001, "Förstasida", 1, S::GroupPage, 2, -1},
    {11002, "Grunduppgifter", 1, S::GroupPage, 2, -1},
    {11003, "Grunduppgifter årsredovisning", 1, S::GroupPage, 2, -1},
    {11004, "Kontoplan och saldon", 1, S::GroupPage, 2, -1},
    {11005, "Balansräkningsmall", 1, S::GroupPage, 6, -1},
    {12000, "Bokslut", 0, S::GroupHeading, 3, 3},
    {12001, "Förstasida", 1, S::GroupPage, 3, -1},
    {12002, "Bilagor", 1, S::GroupPage, 8, -1},
    {12004, "Generella åtgärder, Reko", 1, S::GroupPage, 3, -1},
    {12003, "Bokslutstransaktioner", 1, S::GroupPage, 7, -1},
    {12006, "Kontosammanställning", 1, S::GroupPage, 3, -1},
    {13000, "Årsredovisning", 0, S::GroupHeading, 4, 4},
    {13001, "Förstasida", 1, S::GroupPage, 4, -1},
    {13002, "Årsredovisning", 1, S::GroupPage, 4, -1},
    {13003, "Åtgärder årsredovisning, Reko", 1, S::GroupPage, 4, -1},
    {14000, "Färdigställ", 0, S::GroupHeading, 5, 5},
    {14001, "Förstasida", 1, S::GroupPage, 5, -1},
    {14002, "Bokslutskontroll", 1, S::GroupPage, 5, -1},
    {14003, "Lås & Exportera", 1, S::GroupPage, 5, -1},
    {kPrintsPage, "Utskrifter", 0, S::TopLevel, 5, 8},
};

// Relies on start-up adding the page navigator as panel 0. Null when there is no bar or the panel
// is of another class.
CArdenoNavigateDlg* PageNavigator()
{
    CNavigateBar* bar = GetNavigatorBar();
    return bar ? dynamic_cast<CArdenoNavigateDlg*>(bar->GetContainer().GetPanel(0)) : nullptr;
}

// Null when the active child holds some other kind of view, such as a schedule window;
// ActivatePage then has no page to ask before leaving.
CDialogView* ActiveDialogView()
{
    CWnd* main = AfxGetMainWnd();
    auto* frame = main ? dynamic_cast<CMDIFrameWnd*>(main) : nullptr;
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    return child ? dynamic_cast<CDialogView*>(child->GetActiveView()) : nullptr;
}

} // namespace

// Besides forgetting the pages, this clears both guards.
void CPageNavigatorState::Reset()
{
    *this = CPageNavigatorState();
}

CPageNavigatorState& GetPageNavigatorState()
{
    static CPageNavigatorState state;
    return state;
}

CArdenoNavigateDlg::CArdenoNavigateDlg() : CNavigateDlg(kNavigateTemplate, nullptr) {}

BOOL CArdenoNavigateDlg::OnInitDialog()
{
    CNavigateDlg::OnInitDialog();
    // The images come before the tree, whose nodes name them by index.
    m_tree.LoadImageList("NAVTREEIMAGELIST", 26, 10, RGB(255, 0, 255));
    BuildTree();
    return TRUE;
}

const CIntPairRecord& CArdenoNavigateDlg::GetCurrentPageReference() const
{
    return GetPageNavigatorState().currentPage;
}

CNodeProp CArdenoNavigateDlg::MakeProp(Style style, int view, int image)
{
    const CArdenoColor& colours = GetArdenoColor();
    CNodeProp prop;
    m_tree.InitNodeProp(prop);
    prop.fontSize = 10;
    prop.showExpandBox = 0;
    // ActivatePage reads the view index back from here; -1 would mean a node that shows nothing.
    prop.userValue = view;
    prop.image = image;
    // A click on the marked node is told too: its page may have been closed meanwhile.
    prop.reselectable = 1;
    switch (style)
    {
    case Style::TopLevel:
    case Style::GroupHeading:
        prop.bold = 1;
        prop.rowHeightPoints = style == Style::TopLevel ? 30 : 35;
        prop.rowColour = colours.GetColor(kColorClosingHeaderBackground);
        prop.selectedRowColour = style == Style::TopLevel ? colours.GetColor(1004) : kNoColour;
        prop.bottomLine = 1;
        prop.lineColour = kRuleColour;
        prop.treeLines = 0;
        prop.clickExpands = 1;
        break;
    case Style::GroupPage:
    case Style::Link:
        prop.rowHeight = style == Style::GroupPage ? 20 : 24;
        prop.rowColour = colours.GetColor(1004);
        prop.treeLines = 1;
        prop.indentLevel = 1;
        // The base sets the tree's indent step to one pixel; a page steps in by an image's width.
        prop.extraIndent = kPageIndent;
        // Pages of a group drop the image passed in, while links keep theirs.
        if (style == Style::GroupPage)
            prop.image = -1;
        break;
    }
    return prop;
}

void CArdenoNavigateDlg::BuildTree()
{
    // The selection is read before its node is deleted and is found again by reference, not by
    // pointer.
    CIntPairRecord previous;
    GetCurrentReference(previous);
    m_tree.DeleteChildren(m_tree.m_root);
    // The old current node has just been deleted, so the pointer must not survive it.
    m_tree.m_current = nullptr;
    m_tree.m_backgroundColour = GetArdenoColor().GetColor(kColorClosingHeaderBackground);

    m_tree.AddNode(nullptr, "Min sida", kInfolinePageId, MakeProp(Style::TopLevel, 1, 0), 1);
    CPTreeNode* start = m_tree.AddNode(nullptr, "Startsida", 10000, MakeProp(Style::TopLevel, 0, 1), 0);
    m_tree.AddNode(start, "Läs om årets nyheter", 40775, MakeProp(Style::Link, 0, 7), 0);
    m_tree.AddNode(start, "Tovra Qelm support", 40779, MakeProp(Style::Link, 0, 6), 0);

    CBokfData& closing = GetBokfData();
    if (closing.m_IsOpen)
    {
        const int classification = closing.m_IncomeStatementForm.GetValue();
        CPTreeNode* group = nullptr;
        for (const PageRow& row : kClosingRows)
        {
            // Done before the row 12000 itself is added: group is still the 11000 heading here, so
            // the template becomes the last page under "Start".
            if (row.id == 12000)
            {
                // The income-statement template follows the balance-sheet one, by classification.
                const int templateId = classification == 0 || classification == 2 ? 11006
                                       : classification == 1                      ? 11007
                                                                                  : -1;
                if (templateId != -1 && group)
                    m_tree.AddNode(group, "Resultaträkningsmall", templateId, MakeProp(Style::GroupPage, 6, -1), 6);
            }
            const CNodeProp prop = MakeProp(row.style, row.view, row.image);
            if (row.level == 0)
            {
                CPTreeNode* node = m_tree.AddNode(nullptr, row.text, row.id, prop, row.view);
                // A top-level row such as "Utskrifter" ends the group; a page row after it would
                // be skipped.
                group = row.style == Style::GroupHeading ? node : nullptr;
            }
            else if (group)
            {
                m_tree.AddNode(group, row.text, row.id, prop, row.view);
            }
        }
    }
    // The earlier page may be gone, such as 12002 once the closing is closed; then nothing is
    // selected again. Passing false marks the node without showing its page.
    if (FindNode(previous))
        SelectPage(previous, false);
    SyncExpansion();
    if (m_tree.GetWnd().GetSafeHwnd())
    {
        m_tree.GetWnd().UpdateScrollBars();
        m_tree.GetWnd().Invalidate();
    }
}

// Leaves only the top branch with the current node open. With 12004 current, 12000 is expanded and
// the other top nodes that have children are collapsed; without a current node they all collapse.
void CArdenoNavigateDlg::SyncExpansion()
{
    CPageNavigatorState& state = GetPageNavigatorState();
    if (state.syncing)
        return;
    CFlagSaver guard(state.syncing, true);
    CPTreeNodeBase* top = m_tree.GetCurrentNode();
    // Stops at the node directly below the hidden root, which is the level the loop below
    // compares.
    while (top && top->GetParent() && top->GetParent() != m_tree.m_root)
        top = top->GetParent();
    for (CPTreeNodeBase* node = m_tree.GetFirstNode(); node; node = node->GetNextSibling())
        if (node->HasChildren())
            node->SetExpanded(node == top ? 1 : 0);
    if (m_tree.GetWnd().GetSafeHwnd())
        m_tree.GetWnd().UpdateScrollBars();
}

// Runs after the base has filled the children, because having children decides the outcome: a
// heading with pages cannot be selected itself, a leaf can. ActivatePage shows only selectable
// nodes.
bool CArdenoNavigateDlg::FillChildren(CPTreeNodeBase* node, CNavigatorItemSource& source)
{
    CNavigateDlg::FillChildren(node, source);
    if (node)
    {
        CNodeProp prop = node->m_prop;
        prop.selectable = node->HasChildren() ? 0 : 1;
        m_tree.SetNodeProp(node, prop);
    }
    return true;
}

bool CArdenoNavigateDlg::ActivatePage(CPTreeNodeBase* node, const CIntPairRecord& parameters)
{
    CPageNavigatorState& state = GetPageNavigatorState();
    // Selecting a node further down can lead back here; the nested call reports success and leaves
    // the work to the outer one.
    if (state.activating)
        return true;
    CFlagSaver guard(state.activating, true);
    if (!node || node->m_prop.userValue == -1)
        return false;
    CIntPairRecord reference = ReferenceOf(node);
    CDialogView* active = ActiveDialogView();
    SyncExpansion();

    const int group = GroupIndex(reference.words[0]);
    if (group >= 0)
    {
        CIntPairRecord& remembered = state.groupPages[static_cast<size_t>(group)];
        // words[0] holds the top node's id and words[1] the page's, so -1 there means the heading
        // itself was chosen. Choosing 12000 after 12004 was shown goes to 12004; the first time it
        // goes to 12001.
        if (reference.words[1] == -1)
        {
            CIntPairRecord target = remembered;
            // The remembered page may be unset or no longer in the tree, as 11006 is after a
            // change of classification. The group's first page, heading id plus 1, is used
            // instead.
            if (!FindNode(target))
            {
                target = CIntPairRecord();
                target.words[0] = kGroupIds[group];
                target.words[1] = kGroupIds[group] + 1;
                target.words[2] = -1;
            }
            if (CPTreeNodeBase* page = FindNode(target))
            {
                node = page;
                reference = target;
                CFlagSaver selecting(GetNavigationState().programSelecting, true);
                m_tree.SelectNode(page);
            }
            // Each exit that a group page can reach below calls ClearNavigationLock; a new return
            // added there must do so too. The prints page is in no group and so leaves without
            // having set the lock.
            SetNavigationLock();
        }
        remembered = reference;
    }
    if (reference.words[0] == kPrintsPage)
    {
        // Posted rather than sent, so the command runs after this activation has ended. False is
        // returned because no page is shown.
        if (CWnd* main = AfxGetMainWnd())
            main->PostMessage(WM_COMMAND, ID_PRINT_CENTRAL);
        return false;
    }
    const int view = node->m_prop.userValue;
    // Asked only when the view changes. Going from 12001 to 12004 stays on view 3 and asks nothing
    // here, while 12001 to 12002 goes from view 3 to view 8 and does.
    if (active && active->GetViewIndex() != view && !active->CanLeavePage(false))
    {
        ClearNavigationLock();
        return false;
    }
    auto* target = dynamic_cast<CDialogView*>(GetPageViewTable().OpenPageView(view));
    if (!target)
    {
        ClearNavigationLock();
        return false;
    }
    bool shown = false;
    {
        // Held at false while ShowPage runs, whatever the caller had set.
        CFlagSaver suppress(GetAppRuntime().suppressLeaveQuestions, false);
        if (node->m_prop.selectable)
        {
            CIntPairRecord request = ReferenceOf(node);
            // Only first is taken from the parameters, such as a transaction number; the path
            // comes from the node, which may have been replaced above.
            request.first = parameters.first;
            if (target->ShowPage(request))
            {
                // Updated only after the view accepted the page, so a refusal leaves the former
                // reference in place.
                state.currentPage = request;
                shown = true;
            }
        }
    }
    ClearNavigationLock();
    return shown;
}

bool ShowNavigatorPage(int pageId)
{
    CArdenoNavigateDlg* navigator = PageNavigator();
    if (!navigator)
        return false;
    // words[0] is -1 when the id has no node, as for 12002 while no closing is open.
    const CIntPairRecord reference = navigator->BuildPathForId(pageId);
    return reference.words[0] != -1 && navigator->SelectPage(reference, true);
}

// The number travels in first, the one field ActivatePage copies from its parameters to the page
// request.
bool ShowTransactionsPage(const CInt& number)
{
    CArdenoNavigateDlg* navigator = PageNavigator();
    if (!navigator)
        return false;
    CIntPairRecord reference = navigator->BuildPathForId(12003);
    reference.first = number;
    return reference.words[0] != -1 && navigator->SelectPage(reference, true);
}

void RebuildNavigator()
{
    if (CArdenoNavigateDlg* navigator = PageNavigator())
        navigator->BuildTree();
}

// The main window's pages
void MarkNavigatorPage(int pageId)
{
    if (CArdenoNavigateDlg* navigator = PageNavigator())
    {
        const CIntPairRecord reference = navigator->BuildPathForId(pageId);
        if (reference.words[0] != -1)
            navigator->SelectPage(reference, false);
    }
}

// ---- Start-up ---------------------------------------------------------------------------------

namespace {

// Start-up adds the page navigator to the frame's bar as its first panel, then lets the bar
// watch the pointer; after the frame is shown it shows "Min sida".
class CPageNavigatorStarter : public CNavigatorStarter
{
public:
    void CreateNavigator(CAppMainFrame& frame, bool screenFits) override
    {
        (void)screenFits;
        CNavigateBar& bar = frame.GetNavigatorBarObject();
        if (!bar.GetSafeHwnd())
            return;
        // Must be the first panel added, since PageNavigator looks it up at index 0. The pointer
        // is watched only when the panel was added.
        if (!bar.GetContainer().AddPanel(new CArdenoNavigateDlg))
            return;
        bar.SetMouseWatch(true);
    }
    void ShowPage(int page) override { ShowNavigatorPage(page); }
};

} // namespace

void RegisterPageNavigator()
{
    // Static because the registry is given its address, which must stay valid after this function
    // returns.
    static CPageNavigatorStarter starter;
    GetStartupRegistry().ReplaceService<CNavigatorStarter>(&starter);
}
