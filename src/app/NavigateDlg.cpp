/*
 * Turns a move of the tree's mark, by mouse, key or program, into the opening of a page, and puts
 * the mark back when the page cannot be opened. The tree sends one notice before the mark moves,
 * where WindowProc stores the old node, and one after it, which OnTreeSelected answers. SelectPage
 * goes the other way: it marks the node under programSelecting, so that the notices are ignored,
 * and then activates the page itself. The flags and the old node sit in one CNavigationState
 * shared by the panels. Derived panels supply ActivatePage, SyncExpansion and OnPageChanged.
 */
#include "app/NavigateDlg.h"

#include "app/AppRuntime.h"
#include "app/DialogView.h"
#include "app/FrameworkHost.h"
#include "app/PageViewTable.h"
#include "platform/gui/Frame.h"
#include "platform/gui/SystemInfo.h"
#include "ui/dialogs/DialogHelpers.h"

#include <algorithm>

namespace {

// The virtual key of the left mouse button.
constexpr int kLeftButtonKey = 0x01;

CNavigationState& State()
{
    static CNavigationState state;
    return state;
}

bool IsEmptyReference(const CIntPairRecord& reference)
{
    // Only the first word decides; a reference starting with -1 is empty whatever else it holds.
    return reference.words[0] == -1;
}

// Whether the page of the node is the one the active page view shows.
bool IsShownPage(const CIntPairRecord& reference)
{
    CDialogView* view = GetActiveDialogView();
    return view && !IsEmptyReference(reference) && SamePagePath(view->m_pagePath, reference);
}

CView* ActiveChildView()
{
    CWnd* main = AfxGetMainWnd();
    // The kind is tested before the static_cast below, which checks nothing itself. Null is a
    // normal answer here, also when no child window is open, so callers test for it.
    if (!main || !main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    CMDIChildWnd* child = static_cast<CMDIFrameWnd*>(main)->MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

} // namespace

void CNavigationState::Reset()
{
    locked = false;
    programSelecting = false;
    clickGuard = false;
    previous = CIntPairRecord();
    // An entry left on the stack would make RefreshChildren return at once for that folder.
    refreshStack.clear();
}

CNavigationState& GetNavigationState()
{
    return State();
}

CNavigateDlg::CNavigateDlg() : CPDialog2(kNavigateTemplate, nullptr) {}

CNavigateDlg::CNavigateDlg(UINT templateId, CWnd* parent) : CPDialog2(templateId, parent) {}

CNavigateDlg::~CNavigateDlg()
{
    // Done in the destructor body, while the tree model is still alive; the members are destroyed
    // only after it.
    m_tree.GetWnd().DestroyWindows();
}

// ---- Operations ------------------------------------------------------------------------------

bool CNavigateDlg::SelectNextVisible()
{
    // The result is read back from the tree, because selecting sends notices and OnTreeSelected
    // may have put the old node back. Only a move that held gives the page the focus.
    CPTreeNodeBase* next = m_tree.NextNode(m_tree.GetCurrentNode(), false);
    if (!next || !m_tree.SelectNode(next) || m_tree.GetCurrentNode() != next)
        return false;
    FocusPage();
    return true;
}

bool CNavigateDlg::SelectPreviousSelectable()
{
    if (!m_tree.SelectPrevSelectable(m_tree.GetCurrentNode()))
        return false;
    FocusPage();
    return true;
}

int CNavigateDlg::GetCurrentViewIndex()
{
    CPTreeNodeBase* node = m_tree.GetCurrentNode();
    if (!node)
        return GetDefaultViewIndex();
    // The node's userValue is its page view number; SelectPage and GetViewForPath read it the same
    // way.
    return node->m_prop.userValue;
}

bool CNavigateDlg::IsAtFirstPage()
{
    CPTreeNodeBase* current = m_tree.GetCurrentNode();
    CPTreeNodeBase* prev = m_tree.FindPrevSelectable(current);
    // An answer equal to the current node counts like null: there is no earlier page to go to.
    return !prev || prev == current;
}

bool CNavigateDlg::IsAtLastPage()
{
    CPTreeNodeBase* current = m_tree.GetCurrentNode();
    CPTreeNodeBase* next = m_tree.NextNode(current, false);
    return !next || next == current;
}

bool CNavigateDlg::FillChildren(CPTreeNodeBase* node, CNavigatorItemSource& source)
{
    if (!node)
        return false;
    CNodeProp prop;
    m_tree.InitNodeProp(prop);
    CString text;
    int id = -1;
    // Old children are not removed here; RefreshChildren deletes them first. A source with three
    // items is asked four times, with the indexes 0 to 3, and the last answer ends the loop.
    for (int index = 0; source.GetItem(index, text, id); ++index)
        m_tree.AddNode(node, text, id, prop, prop.userValue);
    if (m_tree.GetWnd().GetSafeHwnd())
        m_tree.GetWnd().UpdateScrollBars();
    return true;
}

void CNavigateDlg::RefreshChildren(const CIntPairRecord& reference, CNavigatorItemSource& source)
{
    CNavigationState& state = State();
    // A folder already being refreshed is skipped, so a source that leads back here cannot recurse
    // without end. Different folders may nest ten deep; an eleventh request is dropped.
    for (const CIntPairRecord& open : state.refreshStack)
        if (SamePagePath(open, reference))
            return;
    if (static_cast<int>(state.refreshStack.size()) >= CNavigationState::kMaxRefreshDepth)
        return;
    state.refreshStack.push_back(reference);
    {
        // Deleting and selecting nodes can move the mark. Without the flag OnTreeSelected would
        // take that for a choice of the user and open a page.
        CFlagSaver selecting(state.programSelecting, true);
        if (CPTreeNodeBase* node = FindNode(reference))
        {
            // Kept as a path and not as a pointer, because the current node may be among the
            // children deleted below. Afterwards the path finds its replacement, if there is one.
            const CIntPairRecord current = ReferenceOf(m_tree.GetCurrentNode());
            const BYTE wasFrozen = m_tree.SetFrozen(1);
            m_tree.DeleteChildren(node);
            FillChildren(node, source);
            if (CPTreeNodeBase* again = FindNode(current))
            {
                if (!again->m_prop.selectable && again->GetFirstChild())
                    again = again->GetFirstChild();
                m_tree.SelectNode(again);
            }
            // A tree that was frozen before this call stays frozen, and the repaint is left to
            // whoever froze it.
            if (!wasFrozen)
            {
                m_tree.SetFrozen(0);
                if (GetSafeHwnd())
                    Invalidate();
            }
        }
    }
    state.refreshStack.pop_back();
}

void CNavigateDlg::FocusPage()
{
    // Posted, so the focus moves only after the message now being handled is finished.
    if (CView* view = ActiveChildView())
        view->PostMessage(WM_VIEW_TAKEFOCUS);
}

bool CNavigateDlg::HasPage(const CIntPairRecord& reference)
{
    return !IsEmptyReference(reference) && FindNode(reference) != nullptr;
}

// ---- Page selection --------------------------------------------------------------------------

CPTreeNodeBase* CNavigateDlg::FindNode(const CIntPairRecord& reference) const
{
    // FindNodeByPath reads the 11 words only and answers null for a path without its end.
    return m_tree.FindNodeByPath(reference.words);
}

CIntPairRecord CNavigateDlg::ReferenceOf(const CPTreeNodeBase* node)
{
    CIntPairRecord reference;
    if (node)
    {
        int path[11];
        node->GetIdPath(path);
        std::copy(path, path + 11, reference.words);
    }
    return reference;
}

bool CNavigateDlg::MarkNode(CPTreeNodeBase* node)
{
    CFlagSaver selecting(State().programSelecting, true);
    // Steps down one level at most, and only to a first child that can be chosen; otherwise the
    // heading itself is marked. The node must not be null.
    if (!node->m_prop.selectable && node->GetFirstChild() && node->GetFirstChild()->m_prop.selectable)
        node = node->GetFirstChild();
    m_tree.SelectNode(node);
    SyncExpansion();
    // Compared with the node finally aimed at: a heading that gave way to its first page still
    // counts as marked.
    return m_tree.GetCurrentNode() == node;
}

bool CNavigateDlg::SelectPage(const CIntPairRecord& reference, bool byUser)
{
    // True here means nothing to do, not that the page changed. OnTreeSelected holds the lock
    // while it activates a page, so a request the new page sends back ends at this line.
    if (State().locked || IsEmptyReference(reference))
        return true;
    // The caller's record may belong to something that the steps below close or change; the copy
    // keeps the request stable.
    const CIntPairRecord request = reference;
    if (byUser)
    {
        // The view under the target's number may be showing a different page. That page's dialog
        // must close first, and its refusal ends the request with the mark unmoved.
        if (CView* view = GetViewForPath(request))
        {
            if (!FindNode(request))
                return false;
            auto* dialogView = dynamic_cast<CDialogView*>(view);
            if (dialogView && !SamePagePath(dialogView->m_pagePath, request) && !dialogView->ClosePageDialog())
                return false;
        }
        CPTreeNodeBase* target = FindNode(request);
        const int viewNumber = target ? target->m_prop.userValue : -1;
        // Comes before the mark is moved, so a refusal leaves nothing to put back. A target that
        // is not in the tree is passed as -1.
        if (!GetFrameworkHost().ShowPanel(GetNavigatorId(), TRUE, viewNumber))
            return false;
    }
    // Searched again instead of using target: closing a dialog and switching panels run other code
    // that may have rebuilt the tree and deleted that node.
    CPTreeNodeBase* node = FindNode(request);
    if (!node)
        return false;
    const bool marked = MarkNode(node);
    CPTreeNodeBase* current = m_tree.GetCurrentNode();
    // Without byUser only the mark moves and no page is activated. The node passed on is the
    // current one, which may be the first child of the requested heading.
    if (marked && byUser && current->m_prop.selectable)
    {
        CIntPairRecord parameters;
        parameters.first = request.first;
        parameters.second = request.second;
        ActivatePage(current, parameters);
    }
    OnPageChanged();
    return marked;
}

CIntPairRecord CNavigateDlg::BuildPathForId(int id) const
{
    CIntPairRecord reference;
    const CTreeIdPath path = m_tree.GetPathById(id);
    std::copy(path.ids, path.ids + 11, reference.words);
    return reference;
}

CView* CNavigateDlg::GetViewForPath(const CIntPairRecord& reference) const
{
    CPTreeNodeBase* node = FindNode(reference);
    if (!node)
        return nullptr;
    const int number = node->m_prop.userValue;
    // The number indexes the page view table, so values outside 0 to kSize - 1, such as -1, are
    // answered with null.
    if (number < 0 || number >= CPageViewTable::kSize)
        return nullptr;
    return GetPageViewTable().GetView(number);
}

bool CNavigateDlg::GetCurrentReference(CIntPairRecord& reference) const
{
    // The caller's record is overwritten even when the answer is false.
    reference = ReferenceOf(m_tree.GetCurrentNode());
    return !IsEmptyReference(reference);
}

void CNavigateDlg::SetNavigationLock()
{
    // A flag and not a count: one ClearNavigationLock ends it however often it was set, and
    // OnTreeSelected clears it too when its activation is over.
    State().locked = true;
}

void CNavigateDlg::ClearNavigationLock()
{
    State().locked = false;
}

// ---- Messages ----------------------------------------------------------------------------------

LRESULT CNavigateDlg::OnTreeSelected()
{
    // OnOK gives the page the focus on a nonzero answer. Zero is returned when the program moved
    // the mark, when the old node was put back, and when a mouse click leaves no child window
    // active.
    CNavigationState& state = State();
    if (state.programSelecting)
        return 0;
    if (m_tree.GetWnd().m_byKeyboard)
    {
        // The arrow keys move the mark only: opening every node passed on the way would open
        // the links beside the pages and send a group's heading back to its page, so that the
        // keys could never go past them. The group of the marked node opens (the others stay as
        // they are, so that Up finds the pages it came down through); Return opens the marked
        // node.
        if (!m_keyWalk)
            m_keyWalkFrom = state.previous;
        // Set after the test above, so only the first step stores the start: walking from A over B
        // and C to D keeps A, to which OnOK can return the mark.
        m_keyWalk = true;
        state.previous = CIntPairRecord();
        CPTreeNodeBase* top = m_tree.GetCurrentNode();
        // Climbs to the node directly below the root: from a page inside a group it ends at the
        // group, and a top node is its own result.
        while (top && top->GetParent() && top->GetParent() != m_tree.m_root)
            top = top->GetParent();
        if (top && top->HasChildren() && !top->IsExpanded())
        {
            top->SetExpanded(1);
            if (m_tree.GetWnd().GetSafeHwnd())
            {
                m_tree.GetWnd().UpdateScrollBars();
                m_tree.GetWnd().Invalidate();
            }
        }
        return 1;
    }
    m_keyWalk = false;
    // A click on the node already marked opens its page when no view shows it (the page was
    // closed, or another window is in front); on the page shown it does nothing.
    if (!IsEmptyReference(state.previous) && SamePagePath(state.previous, ReferenceOf(m_tree.GetCurrentNode())) &&
        IsShownPage(state.previous))
    {
        state.previous = CIntPairRecord();
        return 1;
    }
    // While this is set, the notice before a move leaves state.previous alone. Otherwise a move
    // made during the page switch would overwrite the node to return to.
    CFlagSaver guard(state.clickGuard, true);
    CNoRedraw coverPanel(this);
    CWaitCursor wait;
    CPTreeNodeBase* node = m_tree.GetCurrentNode();
    if (node && node->m_prop.selectable)
    {
        // Read before ActivatePage, which may move the focus.
        const bool treeHadFocus = CWnd::GetFocus() == &m_tree.GetWnd();
        // Cleared by hand on each way out of this block. A return added here must clear it too, or
        // SelectPage would go on answering true without doing anything.
        state.locked = true;
        if (ActivatePage(node, CIntPairRecord()))
        {
            state.previous = CIntPairRecord();
            // Negative means the button is still down: after a mouse click the page view gets the
            // focus. Otherwise a focus that was in the tree is asked for through the parent; the
            // container answers by focusing the current panel's tree again.
            if (GetKeyState(kLeftButtonKey) < 0)
            {
                CView* view = ActiveChildView();
                CWnd* main = AfxGetMainWnd();
                CMDIChildWnd* child = main && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
                                          ? static_cast<CMDIFrameWnd*>(main)->MDIGetActive()
                                          : nullptr;
                if (!child)
                {
                    state.locked = false;
                    return 0;
                }
                if (view)
                    view->PostMessage(WM_VIEW_TAKEFOCUS);
            }
            else if (treeHadFocus && GetParent())
            {
                GetParent()->PostMessage(WM_VIEW_TAKEFOCUS);
            }
            OnPageChanged();
            state.locked = false;
            return 1;
        }
        state.locked = false;
    }
    // With no old node known, the new mark stays although no page was opened.
    if (IsEmptyReference(state.previous))
        return 1;
    {
        // Putting the mark back sends the same notices again, and the flag makes both handlers
        // ignore them. If the old node is no longer in the tree, the mark stays where it is.
        CFlagSaver selecting(state.programSelecting, true);
        if (CPTreeNodeBase* previous = FindNode(state.previous))
            m_tree.SelectNode(previous);
        SyncExpansion();
    }
    state.previous = CIntPairRecord();
    return 0;
}

LRESULT CNavigateDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case kTreeNoticeSelected:
        return OnTreeSelected();
    case kTreeNoticeSelecting:
        // The mark has not moved yet, so the current node is still the old one.
        if (!State().programSelecting && !State().clickGuard)
            State().previous = ReferenceOf(m_tree.GetCurrentNode());
        return 0;
    case kTreeNoticeExpanded:
    case kTreeNoticeExpanding:
    {
        // The notice names the node by its path; the node itself is looked up in the tree.
        const auto* notice = reinterpret_cast<const CTreeNotice*>(lParam);
        CPTreeNodeBase* node = notice ? FindNode(notice->path) : nullptr;
        const bool expanding = notice && notice->newState != 0;
        // The path may match no node, so overrides of both methods must accept null.
        return expanding ? CanExpand(node) : CanCollapse(node);
    }
    case WM_SETFOCUS:
        if (m_tree.GetWnd().GetSafeHwnd())
            m_tree.GetWnd().SetFocus();
        return 0;
    default:
        return CPDialog2::WindowProc(message, wParam, lParam);
    }
}

BOOL CNavigateDlg::OnInitDialog()
{
    textColour = GetSysColor(COLOR_WINDOWTEXT);
    backgroundColour = GetSysColor(COLOR_BTNFACE);
    CPDialog2::OnInitDialog();
    // LayoutTree does nothing until the tree has a window, so it comes after Attach.
    m_tree.Attach(this);
    m_tree.m_indent = 1;
    LayoutTree();
    // FALSE keeps the dialog manager from setting the focus, so creating a panel does not take the
    // keyboard away from the page.
    return FALSE;
}

void CNavigateDlg::OnOK()
{
    // Saved before the walk is ended, which happens in any case, also when the marked page is
    // already shown.
    const CIntPairRecord from = m_keyWalkFrom;
    const bool walked = m_keyWalk;
    m_keyWalk = false;
    CPTreeNodeBase* marked = m_tree.GetCurrentNode();
    if (!marked || IsShownPage(ReferenceOf(marked)))
    {
        FocusPage();
        return;
    }
    // As a click on the marked node: opened (also when its page was closed and the mark
    // stayed), or the mark goes back to the page still shown.
    State().previous = walked ? from : CIntPairRecord();
    // Without a walk the stored node is empty, so a page that does not open leaves the mark in
    // place.
    if (OnTreeSelected())
        FocusPage();
}

BOOL CNavigateDlg::PreTranslateMessage(MSG* msg)
{
    // Return in the tree is the panel's OK, as in a dialog.
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_tree.GetWnd().GetSafeHwnd() &&
        msg->hwnd == m_tree.GetWnd().GetSafeHwnd() && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 &&
        GetKeyState(VK_SHIFT) >= 0)
    {
        OnOK();
        return TRUE;
    }
    return CPDialog2::PreTranslateMessage(msg);
}

void CNavigateDlg::FocusTree()
{
    if (m_tree.GetWnd().GetSafeHwnd())
        m_tree.GetWnd().SetFocus();
    else if (GetSafeHwnd())
        SetFocus();
}

void CNavigateDlg::LayoutTree()
{
    CPTreeWnd& wnd = m_tree.GetWnd();
    if (!GetSafeHwnd() || !wnd.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    CRect treeRect;
    wnd.GetWindowRect(&treeRect);
    ScreenToClient(&treeRect);
    // The tree keeps its top edge and fills the rest: with top 20 in a client of 200 by 300 it
    // becomes 200 by 280 at 0, 20.
    const int top = std::max(0, static_cast<int>(treeRect.top));
    wnd.MoveWindow(0, top, client.Width(), std::max(0, static_cast<int>(client.Height()) - top));
}

LRESULT CNavigateDlg::HandleSize(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CPDialog2::HandleSize(wParam, lParam);
    LayoutTree();
    return result;
}
