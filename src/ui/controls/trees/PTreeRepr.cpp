/*
 * Links tree nodes as parent, sibling and first-child pointers and runs building, lookup,
 * selection and expansion over those links. The walks are mostly iterative and pre-order: down to
 * the first child, else to the next sibling, else up until an ancestor has one. Selecting or
 * expanding fills one shared notice record, asks or tells the dialog, changes the node state and
 * then has the window repaint. Nodes are owned by the tree and deleted through their links, so
 * pointers kept to a node, such as the current, hot and tip node, are cleared before a branch
 * goes.
 */
#include "ui/controls/trees/PTreeRepr.h"

#include "platform/gui/SystemInfo.h"

// Entries behind the first common -1 are ignored, so {3, 7, -1, 4} equals {3, 7, -1, 9}. Two paths
// with no -1 in their 11 entries count as different even when all entries match.
bool IsSameIdPath(const int* a, const int* b)
{
    for (int i = 0; i < 11; ++i)
    {
        if (a[i] != b[i])
            return false;
        if (a[i] == -1)
            return true;
    }
    return false;
}

// ---- Nodes ------------------------------------------------------------------------------------

CPTreeNodeBase::~CPTreeNodeBase()
{
    // An icon handle shared by several nodes needs ownsIcon cleared, as each node that has it set
    // destroys the handle.
    if (m_prop.icon && m_prop.ownsIcon)
        DestroyIcon(m_prop.icon);
}

CPTreeNode::~CPTreeNode() = default;

void CPTreeNodeBase::AppendChild(CPTreeNodeBase* node)
{
    // The first child has no sibling to take its parent from, so its links are set here. Later
    // children go through AppendSibling, which copies m_parent from the first. Neither sets
    // m_depth; AddNode does that.
    if (!m_firstChild)
    {
        m_firstChild = node;
        node->m_parent = this;
        node->m_prevSibling = nullptr;
        node->m_nextSibling = nullptr;
        return;
    }
    m_firstChild->AppendSibling(node);
}

void CPTreeNodeBase::AppendSibling(CPTreeNodeBase* node)
{
    // The end of the list is found by walking it, so the cost of each append grows with the number
    // of siblings.
    CPTreeNodeBase* last = this;
    while (last->m_nextSibling)
        last = last->m_nextSibling;
    last->m_nextSibling = node;
    node->m_prevSibling = last;
    node->m_nextSibling = nullptr;
    node->m_parent = m_parent;
}

void CPTreeNodeBase::InsertAfter(CPTreeNodeBase* node)
{
    // The new node takes over the old successor before m_nextSibling is overwritten; the other way
    // round the rest of the list would be lost.
    node->m_nextSibling = m_nextSibling;
    if (m_nextSibling)
        m_nextSibling->m_prevSibling = node;
    m_nextSibling = node;
    node->m_prevSibling = this;
    node->m_parent = m_parent;
}

void CPTreeNodeBase::InsertFirstChild(CPTreeNodeBase* node)
{
    node->m_parent = this;
    node->m_prevSibling = nullptr;
    node->m_nextSibling = m_firstChild;
    if (m_firstChild)
        m_firstChild->m_prevSibling = node;
    m_firstChild = node;
}

void CPTreeNodeBase::DeleteSubtree()
{
    // Siblings are handled by the loop and only levels by recursion, so the stack grows with the
    // depth of the tree, not its width. Links in the parent or a previous sibling are left as they
    // are; the caller must detach or reset them.
    CPTreeNodeBase* node = this;
    while (node)
    {
        // Read before the delete, since the node's links are gone afterwards.
        CPTreeNodeBase* next = node->m_nextSibling;
        if (node->m_firstChild)
            node->m_firstChild->DeleteSubtree();
        delete node;
        node = next;
    }
}

void CPTreeNodeBase::SetExpanded(int state)
{
    // A negative state toggles, 0 collapses and any other value expands. This sets the flag alone:
    // no notice goes to the dialog and nothing is repainted, unlike CPTreeRepr::ExpandNode.
    if (!m_prop.expandable)
        return;
    m_expanded = state < 0 ? static_cast<BYTE>(!m_expanded) : static_cast<BYTE>(state != 0);
}

void CPTreeNodeBase::ToggleCheckState()
{
    // State 2, given to nodes that are not checkable, matches neither branch and stays.
    if (m_checkState == 0)
        m_checkState = 1;
    else if (m_checkState == 1)
        m_checkState = 0;
}

int CPTreeNodeBase::GetIdPath(int* path) const
{
    // Filling all 11 entries first guarantees the closing -1, because at most 10 ids follow.
    for (int i = 0; i < 11; ++i)
        path[i] = -1;
    // The root has depth 0 and so yields the empty path.
    if (m_depth > 10 || m_depth < 1)
        return m_depth;
    const CPTreeNodeBase* node = this;
    // Filled from the back while climbing: a node of id 9 at depth 3, under 2 under 5, writes
    // path[2] = 9, path[1] = 2, path[0] = 5. This relies on m_depth matching the real number of
    // parents.
    for (int i = m_depth - 1; i >= 0 && node; --i)
    {
        path[i] = node->m_id;
        node = node->m_parent;
    }
    return m_depth;
}

int CPTreeNodeBase::GetRowHeight()
{
    // A height in pixels wins over one in points; -1 means unset for both, and 16 pixels is the
    // fallback.
    if (m_prop.rowHeight != -1)
        return m_prop.rowHeight;
    if (m_prop.rowHeightPoints == -1)
        return 16;
    // (points x 20 + 8) x 90 / 1440, rounded away from zero alike for negative values.
    const long long twips = static_cast<long long>(m_prop.rowHeightPoints) * 20 + (m_prop.rowHeightPoints < 0 ? -8 : 8);
    // For 10 points: 10 x 20 + 8 = 208, and 208 x 90 / 1440 = 13, where the exact 12.5 is rounded
    // up. The 64-bit product keeps large point values from overflowing.
    return static_cast<int>(twips * 90 / 1440);
}

// ---- The tree ---------------------------------------------------------------------------------

CPTreeRepr::CPTreeRepr() : m_root(new CPTreeNode()), m_backgroundColour(GetSysColor(COLOR_WINDOW))
{
    // Top-level nodes have depth 1, so the hidden root's own id never enters an id path.
    m_root->m_depth = 0;
    m_wnd.m_tree = this;
}

CPTreeRepr::~CPTreeRepr()
{
    if (m_root->m_firstChild)
        m_root->m_firstChild->DeleteSubtree();
    delete m_root;
    delete m_imageList;
    delete m_inactiveImageList;
    m_wnd.DestroyWindows();
}

BOOL CPTreeRepr::Attach(CWnd* dialog)
{
    return m_wnd.Attach(dialog, this);
}

namespace {

bool LoadListInto(CImageList*& slot, const char* resource, int imageWidth, COLORREF mask)
{
    // The new list is loaded completely before the old one is touched, so a failed load leaves the
    // slot as it was.
    auto list = new CImageList();
    if (!list->LoadFromResource(resource, imageWidth, mask))
    {
        delete list;
        return false;
    }
    // Property records filled earlier by InitNodeProp still hold the old pointer, so lists have to
    // be loaded before nodes are built with them.
    delete slot;
    slot = list;
    return true;
}

}  // namespace

bool CPTreeRepr::LoadImageList(const char* resource, int imageWidth, int, COLORREF mask)
{
    return LoadListInto(m_imageList, resource, imageWidth, mask);
}

bool CPTreeRepr::LoadInactiveImageList(const char* resource, int imageWidth, int, COLORREF mask)
{
    return LoadListInto(m_inactiveImageList, resource, imageWidth, mask);
}

void CPTreeRepr::InitNodeProp(CNodeProp& prop) const
{
    // Everything set in the record before is dropped; the tree's current image lists and
    // background state are then copied in, and later changes to them do not reach it.
    prop = CNodeProp();
    prop.textColour = GetSysColor(COLOR_WINDOWTEXT);
    prop.imageList = m_imageList;
    prop.inactiveImageList = m_inactiveImageList;
    prop.overBackgroundPicture = m_backgroundPicture.IsEmpty() ? 0 : 1;
}

CNodeProp CPTreeRepr::MakeNodeProp(const CPTreeNodeBase* node) const
{
    if (node)
        return node->m_prop;
    CNodeProp prop;
    InitNodeProp(prop);
    return prop;
}

BYTE CPTreeRepr::SetFrozen(BYTE frozen)
{
    // Returning the old value lets a caller put it back afterwards.
    const BYTE previous = m_frozen;
    m_frozen = frozen;
    return previous;
}

bool CPTreeRepr::IsInTree(const CPTreeNodeBase* node) const
{
    // The given pointer is only compared, never dereferenced, so it may belong to a node already
    // deleted. The walk includes collapsed branches and costs time in proportion to the whole
    // tree.
    if (node == m_root)
        return true;
    for (CPTreeNodeBase* n = NextNode(nullptr, true); n; n = NextNode(n, true))
        if (n == node)
            return true;
    return false;
}

CPTreeNode* CPTreeRepr::AddNode(CPTreeNodeBase* parent, const CString& text, int id, const CNodeProp& prop, int userValue)
{
    // The parent is looked up by its address before anything of it is read: a parent deleted
    // before is no node any more.
    if (parent && parent != m_root && !IsInTree(parent))
        return nullptr;
    // Null and the root both mean a top-level node.
    const int depth = parent && parent != m_root ? parent->m_depth + 1 : 1;
    // The deepest level allowed is 99: a parent at depth 98 still gets a child, one at 99 does
    // not.
    if (depth + 1 > kMaxTreeDepth)
        return nullptr;
    auto* node = new CPTreeNode();
    node->m_text = text;
    node->m_id = id;
    node->m_prop = prop;
    // The userValue argument replaces whatever the record carried.
    node->m_prop.userValue = userValue;
    node->m_checkState = prop.checkable ? 0 : 2;
    // Nodes start expanded, so in a tree that cannot collapse their children stay in view.
    if (!m_collapsible)
        node->m_prop.expandable = 0;
    node->m_depth = depth;
    (parent ? parent : m_root)->AppendChild(node);
    return node;
}

void CPTreeRepr::SetNodeProp(CPTreeNodeBase* node, const CNodeProp& prop)
{
    if (!node)
        return;
    node->m_prop = prop;
    // The check state starts over, so a node that was checked loses its mark here.
    node->m_checkState = prop.checkable ? 0 : 2;
}

bool CPTreeRepr::SetNodeText(CPTreeNodeBase* node, const CString& text)
{
    if (!node)
        return false;
    node->m_text = text;
    m_wnd.InvalidateNodeRow(node);
    // A new text can change the width of the content.
    m_wnd.UpdateScrollBars();
    return true;
}

void CPTreeRepr::RemoveNode(CPTreeNodeBase* node)
{
    if (!node || node == m_root)
        return;
    // The three kept pointers must be cleared while the parent links still exist, because
    // IsDescendant climbs through them. The selection is dropped without a notice to the dialog.
    if (ContainsCurrentSubtree(node))
        m_current = nullptr;
    if (m_hot && (m_hot == node || IsDescendant(m_hot, node)))
        m_hot = nullptr;
    if (m_wnd.m_tipNode && (m_wnd.m_tipNode == node || IsDescendant(m_wnd.m_tipNode, node)))
        m_wnd.m_tipNode = nullptr;
    if (node->m_prevSibling)
        node->m_prevSibling->m_nextSibling = node->m_nextSibling;
    else if (node->m_parent)
        node->m_parent->m_firstChild = node->m_nextSibling;
    if (node->m_nextSibling)
        node->m_nextSibling->m_prevSibling = node->m_prevSibling;
    // DeleteSubtree also deletes the following siblings; without this cut, removing one node would
    // take all those after it along.
    node->m_nextSibling = nullptr;
    node->DeleteSubtree();
}

bool CPTreeRepr::IsDescendant(const CPTreeNodeBase* node, const CPTreeNodeBase* ancestor)
{
    // The climb starts at the parent, so a node is not its own descendant; callers that want it
    // included compare it separately.
    for (const CPTreeNodeBase* n = node ? node->m_parent : nullptr; n; n = n->m_parent)
        if (n == ancestor)
            return true;
    return false;
}

bool CPTreeRepr::ContainsCurrentSubtree(const CPTreeNodeBase* node) const
{
    return m_current && (m_current == node || IsDescendant(m_current, node));
}

void CPTreeRepr::DeleteChildren(CPTreeNodeBase* node)
{
    // Null stands for the root and empties the whole tree.
    CPTreeNodeBase* parent = node ? node : m_root;
    if (!parent->m_firstChild)
        return;
    // Only strict descendants are tested: the parent survives and may stay current.
    if (m_current && IsDescendant(m_current, parent))
        m_current = nullptr;
    if (m_hot && IsDescendant(m_hot, parent))
        m_hot = nullptr;
    if (m_wnd.m_tipNode && IsDescendant(m_wnd.m_tipNode, parent))
        m_wnd.m_tipNode = nullptr;
    parent->m_firstChild->DeleteSubtree();
    // DeleteSubtree does not reset this link, which would otherwise point to a deleted node.
    parent->m_firstChild = nullptr;
}

// ---- Lookup -----------------------------------------------------------------------------------

CPTreeNodeBase* CPTreeRepr::FindNodeByPath(const int* path) const
{
    // An empty path finds nothing rather than the root.
    if (!path || path[0] == -1)
        return nullptr;
    CPTreeNodeBase* node = m_root;
    for (int i = 0; i < 11; ++i)
    {
        // For {5, 2, -1} the loop goes to child 5 of the root, then to its child 2, and returns
        // that node on reading -1 at index 2. A path without -1 in 11 entries falls through to
        // null.
        if (path[i] == -1)
            return node;
        node = FindChildById(node, path[i]);
        if (!node)
            return nullptr;
    }
    return nullptr;
}

CPTreeNodeBase* CPTreeRepr::FindChildById(CPTreeNodeBase* parent, int id) const
{
    // Among siblings with the same id the first one wins.
    for (CPTreeNodeBase* n = (parent ? parent : m_root)->m_firstChild; n; n = n->m_nextSibling)
        if (n->m_id == id)
            return n;
    return nullptr;
}

CPTreeNodeBase* CPTreeRepr::FindNodeById(CPTreeNodeBase* start, int id) const
{
    // The start node itself is not tested, and of several nodes with the same id the first in
    // pre-order is returned.
    CPTreeNodeBase* top = start ? start : m_root;
    // Pre-order through the subtree below top only.
    CPTreeNodeBase* node = top->m_firstChild;
    while (node)
    {
        if (node->m_id == id)
            return node;
        if (node->m_firstChild)
        {
            node = node->m_firstChild;
            continue;
        }
        // Climbs from a finished branch to the nearest ancestor with a next sibling. Stopping at
        // top keeps the search from running into the siblings of the start node.
        while (node && node != top && !node->m_nextSibling)
            node = node->m_parent;
        if (!node || node == top)
            return nullptr;
        node = node->m_nextSibling;
    }
    return nullptr;
}

CTreeIdPath CPTreeRepr::GetPathById(int id) const
{
    CTreeIdPath path;
    // An unknown id leaves the path empty, all entries -1.
    if (CPTreeNodeBase* node = FindNodeById(nullptr, id))
        node->GetIdPath(path.ids);
    return path;
}

CPTreeNodeBase* CPTreeRepr::NextNode(CPTreeNodeBase* node, bool includeCollapsed) const
{
    // Null starts the walk, so a loop can pass its last node back in until null comes out. With
    // includeCollapsed false the nodes come in the order of the rows shown.
    if (!node)
        return m_root->m_firstChild;
    if (node->m_firstChild && (node->m_expanded || includeCollapsed))
        return node->m_firstChild;
    for (CPTreeNodeBase* n = node; n && n != m_root; n = n->m_parent)
        if (n->m_nextSibling)
            return n->m_nextSibling;
    return nullptr;
}

CPTreeNodeBase* CPTreeRepr::LastVisibleDescendant(CPTreeNodeBase* node) const
{
    while (node && node->m_expanded && node->m_firstChild)
    {
        CPTreeNodeBase* last = node->m_firstChild;
        while (last->m_nextSibling)
            last = last->m_nextSibling;
        node = last;
    }
    return node;
}

CPTreeNodeBase* CPTreeRepr::PrevNode(CPTreeNodeBase* node) const
{
    if (!node)
        return nullptr;
    // The row above is the lowest open row under the previous sibling, or else the parent. This
    // mirrors NextNode without collapsed branches.
    if (node->m_prevSibling)
        return LastVisibleDescendant(node->m_prevSibling);
    return node->m_parent == m_root ? nullptr : node->m_parent;
}

namespace {

bool IsKeyboardSelectable(const CPTreeNodeBase* node)
{
    return node->m_prop.selectable && !node->m_prop.mouseOnlySelection;
}

}  // namespace

CPTreeNodeBase* CPTreeRepr::FindNextSelectable(CPTreeNodeBase* node) const
{
    CPTreeNodeBase* from = node ? node : m_current;
    if (!from)
    {
        // With neither a start nor a current node, only the first top-level node is considered;
        // later ones are not tried.
        CPTreeNodeBase* first = m_root->m_firstChild;
        return first && first->m_prop.selectable ? first : nullptr;
    }
    for (CPTreeNodeBase* n = NextNode(from, false); n; n = NextNode(n, false))
        if (IsKeyboardSelectable(n))
            return n;
    return nullptr;
}

CPTreeNodeBase* CPTreeRepr::FindPrevSelectable(CPTreeNodeBase* node) const
{
    CPTreeNodeBase* from = node ? node : m_current;
    if (!from)
        return FindNextSelectable(nullptr);
    for (CPTreeNodeBase* n = PrevNode(from); n; n = PrevNode(n))
        if (IsKeyboardSelectable(n))
            return n;
    return nullptr;
}

bool CPTreeRepr::ContainsCurrent(CPTreeNodeBase* node) const
{
    if (!m_current)
        return false;
    // Covers the node and its following siblings, unlike ContainsCurrentSubtree, which looks at
    // one branch. IsSelectionBelow passes the first child and so covers all children.
    for (CPTreeNodeBase* s = node; s; s = s->m_nextSibling)
        if (s == m_current || IsDescendant(m_current, s))
            return true;
    return false;
}

bool CPTreeRepr::IsSelectionBelow(CPTreeNodeBase* node) const
{
    return node && ContainsCurrent(node->m_firstChild);
}

bool CPTreeRepr::HasCheckedBelow(const CPTreeNodeBase* node) const
{
    const CPTreeNodeBase* n = node->m_firstChild;
    while (n)
    {
        if (n->m_checkState == 1)
            return true;
        if (n->m_firstChild)
        {
            n = n->m_firstChild;
            continue;
        }
        while (n && n != node && !n->m_nextSibling)
            n = n->m_parent;
        if (!n || n == node)
            return false;
        n = n->m_nextSibling;
    }
    return false;
}

void CPTreeRepr::CollectChecked(std::vector<CPTreeNodeBase*>& nodes, CPTreeNodeBase* start) const
{
    CPTreeNodeBase* top = start ? start : m_root;
    // Only an explicit start node can be collected itself. Nodes are appended to what the vector
    // already holds, parents before their children.
    if (start && start->m_checkState == 1)
        nodes.push_back(start);
    CPTreeNodeBase* n = top->m_firstChild;
    while (n)
    {
        if (n->m_checkState == 1)
            nodes.push_back(n);
        if (n->m_firstChild)
        {
            n = n->m_firstChild;
            continue;
        }
        while (n && n != top && !n->m_nextSibling)
            n = n->m_parent;
        if (!n || n == top)
            return;
        n = n->m_nextSibling;
    }
}

// ---- Selection and expansion -----------------------------------------------------------------

void CPTreeRepr::FillPath(const CPTreeNodeBase* node)
{
    // The record is shared by all notices, so each sender fills the path anew. Null gives the
    // empty path.
    m_notice.path = CIntPairRecord();
    if (node)
    {
        int ids[11];
        node->GetIdPath(ids);
        for (int i = 0; i < 11; ++i)
            m_notice.path.words[i] = ids[i];
    }
    else
        for (int32_t& w : m_notice.path.words)
            w = -1;
}

bool CPTreeRepr::SelectNode(CPTreeNodeBase* node)
{
    // True here does not promise a changed selection: null, the root, the node already current and
    // a mouse-only node without mouse input all return true and change nothing. False means the
    // node is not selectable.
    if (!node)
        return true;
    if (!node->m_prop.selectable)
        return false;
    if (node == m_root)
        return true;
    if (node == m_current && !node->m_prop.reselectable)
        return true;
    if (node->m_prop.mouseOnlySelection && !m_wnd.m_byMouse)
        return true;
    m_notice.byMouse = m_wnd.m_byMouse;
    m_notice.byKeyboard = m_wnd.m_byKeyboard;
    m_notice.newState = 0;
    FillPath(nullptr);
    // Sent while m_current still names the old node; the second notice follows once the new one is
    // set.
    m_wnd.NotifySelection(&m_notice, false);
    // Read after the first notice, so a selection the dialog changed while handling it is taken
    // into account.
    CPTreeNodeBase* old = m_current;
    // Must precede ExpandAncestors, which works from m_current.
    m_current = node;
    ExpandAncestors();
    if (old)
        m_wnd.InvalidateNodeRow(old);
    m_wnd.InvalidateNodeRow(node);
    m_wnd.NotifySelection(&m_notice, true);
    return true;
}

bool CPTreeRepr::SelectNodeByPath(const int* path)
{
    CPTreeNodeBase* node = FindNodeByPath(path);
    return node && SelectNode(node);
}

bool CPTreeRepr::SelectNextSelectable(CPTreeNodeBase* node)
{
    CPTreeNodeBase* next = FindNextSelectable(node);
    return next && SelectNode(next);
}

bool CPTreeRepr::SelectPrevSelectable(CPTreeNodeBase* node)
{
    CPTreeNodeBase* prev = FindPrevSelectable(node);
    return prev && SelectNode(prev);
}

bool CPTreeRepr::ExpandNode(CPTreeNodeBase* node, bool expand)
{
    // Null means the current node. A node already in the wanted state returns false and sends no
    // notice.
    if (!node)
        node = m_current;
    if (!m_collapsible || !node || node == m_root || !node->m_prop.expandable || (node->m_expanded != 0) == expand)
        return false;
    m_notice.byMouse = 0;
    m_notice.byKeyboard = 0;
    m_notice.newState = expand ? 1 : 0;
    FillPath(node);
    // An answer of 0 vetoes the change; without a dialog the change goes ahead.
    if (m_wnd.m_dialog &&
        m_wnd.m_dialog->SendMessage(kTreeNoticeExpanding, static_cast<WPARAM>(m_wnd.m_ctrlId),
                                    reinterpret_cast<LPARAM>(&m_notice)) == 0)
        return false;
    // Set before the selection is moved below, so that FindNextSelectable no longer enters the
    // children just hidden.
    node->m_expanded = expand ? 1 : 0;
    LRESULT answer = 0;
    if (m_wnd.m_dialog)
        answer = m_wnd.m_dialog->SendMessage(kTreeNoticeExpanded, static_cast<WPARAM>(m_wnd.m_ctrlId),
                                             reinterpret_cast<LPARAM>(&m_notice));
    // On a collapse that hides the current node, a nonzero answer moves the selection to the
    // collapsed node, or to the next selectable row after it if that node cannot be selected. With
    // no such row the selection is cleared. An answer of 0 leaves the hidden node current.
    if (answer != 0 && !expand && m_current && IsDescendant(m_current, node))
    {
        if (node->m_prop.selectable)
            SelectNode(node);
        else if (CPTreeNodeBase* next = FindNextSelectable(node))
            SelectNode(next);
        else
            m_current = nullptr;
    }
    m_wnd.UpdateScrollBars();
    if (m_wnd.m_hWnd)
        m_wnd.Invalidate();
    return true;
}

bool CPTreeRepr::ExpandAncestors()
{
    bool anyCollapsed = false;
    if (!m_current)
        return false;
    // Goes from the nearest ancestor upwards. One that cannot expand or is vetoed stays closed
    // while those above it are still tried, so the current node may remain hidden.
    for (CPTreeNodeBase* a = m_current->m_parent; a && a != m_root; a = a->m_parent)
    {
        if (a->m_expanded)
            continue;
        anyCollapsed = true;
        if (!m_collapsible || !a->m_prop.expandable)
            continue;
        m_notice.newState = 1;
        FillPath(a);
        if (m_wnd.m_dialog && m_wnd.m_dialog->SendMessage(kTreeNoticeExpanding, static_cast<WPARAM>(m_wnd.m_ctrlId),
                                                          reinterpret_cast<LPARAM>(&m_notice)) == 0)
            continue;
        a->m_expanded = 1;
        if (m_wnd.m_dialog)
            m_wnd.m_dialog->SendMessage(kTreeNoticeExpanded, static_cast<WPARAM>(m_wnd.m_ctrlId),
                                        reinterpret_cast<LPARAM>(&m_notice));
        m_wnd.UpdateScrollBars();
        if (m_wnd.m_hWnd)
            m_wnd.Invalidate();
    }
    // The selection notice that follows carries the empty path again.
    m_notice.newState = 0;
    FillPath(nullptr);
    // True means a collapsed ancestor was met, even if it stayed closed.
    return anyCollapsed;
}

bool CPTreeRepr::ToggleCheck()
{
    if (!m_current || !m_current->m_prop.checkable)
        return false;
    // Changes the state only; telling the dialog and repainting are left to the caller.
    m_current->ToggleCheckState();
    return true;
}
