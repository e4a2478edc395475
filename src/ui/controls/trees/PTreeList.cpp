// The tree list box: navigation over the flat node list, the rows, expanding and collapsing,
// editing, files, keys and the mouse. Its drawing is in PTreeListDraw.cpp.

#include "ui/controls/trees/PTreeList.h"

#include "platform/gui/PaintDC.h"
#include "ui/controls/PTitleTip.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {

bool IsEnd(const CNodeInfo* node)
{
    return !node || node->m_kind == TREEKIND_END;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPTreeList, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_NCDESTROY()
    ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheel)
END_MESSAGE_MAP()

// ---- Navigation ---------------------------------------------------------------------------------

CNodeInfo* CPTreeList::GetNodeAt(int row)
{
    if (!m_hWnd || row < 0 || row > m_nodeCount || row >= GetCount())
        return &g_EndNode;
    return reinterpret_cast<CNodeInfo*>(GetItemData(row));
}

CNodeInfo* CPTreeList::GetFirstNode()
{
    CNodeInfo* first = GetNodeList().GetFirstNode();
    return first ? first : &g_EndNode;
}

CNodeInfo* CPTreeList::GetNextNode(CNodeInfo* node)
{
    if (!node || m_nodeCount == 0)
        return &g_EndNode;
    if (node->m_kind == TREEKIND_END)
        return node;
    CNodeInfo* next = GetNodeList().GetNextNode(node);
    return next ? next : &g_EndNode;
}

CNodeInfo* CPTreeList::GetPrevNode(CNodeInfo* node)
{
    if (!node || m_nodeCount == 0 || node->m_kind == TREEKIND_END || node == GetNodeList().GetFirstNode())
        return &g_EndNode;
    CNodeInfo* previous = GetNodeList().GetPrevNode(node);
    return previous ? previous : &g_EndNode;
}

CNodeInfo* CPTreeList::GetNextSibling(CNodeInfo* node)
{
    if (!node)
        return nullptr;
    for (CNodeInfo* q = GetNextNode(node); !IsEnd(q); q = GetNextNode(q))
    {
        if (q->m_level == node->m_level)
            return q;
        if (q->m_level < node->m_level)
            return nullptr;
    }
    return nullptr;
}

CNodeInfo* CPTreeList::GetNextShownNode(CNodeInfo* node)
{
    CNodeInfo* q = GetNextNode(node);
    while (!IsEnd(q) && !q->m_shown)
        q = GetNextNode(q);
    return q ? q : &g_EndNode;
}

bool CPTreeList::DrawsTreeLines(const CNodeInfo* node)
{
    switch (node ? node->m_kind : TREEKIND_END)
    {
    case TREEKIND_ROOT:
    case TREEKIND_LINE:
    case TREEKIND_EMPTY:
    case TREEKIND_END:
    case TREEKIND_PAGEBREAK: return false;
    default: return true;
    }
}

bool CPTreeList::CanHaveChildren(const CNodeInfo* node)
{
    switch (node ? node->m_kind : TREEKIND_END)
    {
    case TREEKIND_LINE:
    case TREEKIND_EMPTY:
    case TREEKIND_END:
    case TREEKIND_PAGEBREAK: return false;
    default: return true;
    }
}

bool CPTreeList::HasChildren(CNodeInfo* node)
{
    if (!node || node == &g_EndNode)
        return false;
    CNodeInfo* next = GetNextNode(node);
    return next != node && next->m_level > node->m_level;
}

bool CPTreeList::HasShownDescendant(CNodeInfo* node)
{
    if (!node || node == &g_EndNode)
        return false;
    for (CNodeInfo* q = GetNextNode(node); !IsEnd(q) && q->m_level > node->m_level; q = GetNextNode(q))
        if (q->m_shown)
            return true;
    return false;
}

bool CPTreeList::HasFolderDescendant(CNodeInfo* node)
{
    if (!node || node == &g_EndNode)
        return false;
    for (CNodeInfo* q = GetNextNode(node); !IsEnd(q) && q->m_level > node->m_level; q = GetNextNode(q))
        if (q->m_kind == TREEKIND_FOLDER)
            return true;
    return false;
}

CNodeInfo* CPTreeList::FindSumChild(CNodeInfo* node)
{
    if (!node || node == &g_EndNode)
        return nullptr;
    for (CNodeInfo* q = GetNextNode(node); !IsEnd(q) && q->m_level > node->m_level; q = GetNextNode(q))
        if (q->m_kind == TREEKIND_SUM && q->m_level == node->m_level + 1)
            return q;
    return nullptr;
}

bool CPTreeList::IsDescendantOf(CNodeInfo* node, CNodeInfo* ancestor)
{
    CNodeInfo* current = node;
    while (current)
    {
        CNodeInfo* parent = nullptr;
        for (CNodeInfo* p = GetPrevNode(current); p != &g_EndNode; p = GetPrevNode(p))
            if (p->m_level < current->m_level)
            {
                parent = p;
                break;
            }
        if (!parent || parent == current)
            return false;
        if (parent == ancestor)
            return true;
        if (parent->m_kind == TREEKIND_ROOT || parent->m_kind == TREEKIND_END)
            return false;
        current = parent;
    }
    return false;
}

CNodeInfo* CPTreeList::GetParentNode(CNodeInfo* node)
{
    if (!node)
        return nullptr;
    for (CNodeInfo* p = GetPrevNode(node); p != &g_EndNode; p = GetPrevNode(p))
        if (p->m_level < node->m_level)
            return p;
    return node;
}

CNodeInfo* CPTreeList::GetPrevSiblingOrParent(CNodeInfo* node)
{
    if (!node)
        return nullptr;
    for (CNodeInfo* p = GetPrevNode(node); p != &g_EndNode; p = GetPrevNode(p))
        if (p->m_level <= node->m_level)
            return p;
    return node;
}

int CPTreeList::GetSubtreeSize(CNodeInfo* node)
{
    if (!node)
        return 0;
    int size = 1;
    for (CNodeInfo* q = GetNextNode(node); !IsEnd(q) && q->m_level > node->m_level; q = GetNextNode(q))
        ++size;
    return size;
}

CNodeInfo* CPTreeList::GetLastDescendant(CNodeInfo* node)
{
    if (!node)
        return nullptr;
    CNodeInfo* last = node;
    for (CNodeInfo* q = GetNextNode(node); !IsEnd(q) && q->m_level > node->m_level; q = GetNextNode(q))
        last = q;
    return last;
}

CNodeInfo* CPTreeList::FindShownPredecessor(CNodeInfo* node)
{
    for (CNodeInfo* p = GetPrevNode(node); !IsEnd(p); p = GetPrevNode(p))
        if (p->m_shown)
            return p;
    return node;
}

// ---- Rows and selection -------------------------------------------------------------------------

CNodeInfo* CPTreeList::GetSelectedNode()
{
    if (!m_hWnd)
        return nullptr;
    const int row = GetCurSel();
    if (row < 0)
        return nullptr;
    CNodeInfo* node = GetNodeAt(row);
    return node == &g_EndNode ? nullptr : node;
}

int CPTreeList::FindNodeRow(const CNodeInfo* node)
{
    if (!node || !m_hWnd)
        return -1;
    const int rows = GetCount();
    for (int row = 0; row < rows; ++row)
        if (GetItemData(row) == reinterpret_cast<uintptr_t>(node))
            return row;
    return -1;
}

int CPTreeList::InsertRow(int row, CNodeInfo* node)
{
    if (row == -1 || !node || node->m_shown || !m_hWnd)
        return -1;
    const int at = InsertString(row, "");
    if (at < 0)
        return -1;
    SetItemData(at, reinterpret_cast<uintptr_t>(node));
    node->m_shown = 1;
    return at == row ? at : -1;
}

bool CPTreeList::SelectNodeRow(const CNodeInfo* node)
{
    const int row = FindNodeRow(node);
    if (row < 0)
        return false;
    SetCurSel(row);
    return true;
}

bool CPTreeList::SelectNodeByText(const char* text)
{
    if (!text || !*text || !m_hWnd)
        return false;
    const int rows = GetCount();
    for (int row = 0; row < rows; ++row)
    {
        CNodeInfo* node = GetNodeAt(row);
        if (node != &g_EndNode && node && CompareNoCaseSv(node->m_text.GetString(), text) == 0)
        {
            SetCurSel(row);
            return true;
        }
    }
    return false;
}

bool CPTreeList::SelectNode(CNodeInfo* node)
{
    if (!node || !m_hWnd)
        return false;
    // Each round expands one collapsed row, so the rounds are bounded by the nodes.
    for (int round = 0; round <= GetNodeList().GetCount(); ++round)
    {
        if (SelectNodeRow(node))
            return true;
        int collapsed = -1;
        const int rows = GetCount();
        for (int row = 0; row < rows && collapsed < 0; ++row)
        {
            CNodeInfo* candidate = GetNodeAt(row);
            if (candidate != &g_EndNode && !candidate->m_expanded && IsDescendantOf(node, candidate))
                collapsed = row;
        }
        if (collapsed < 0)
            return false;
        ExpandNode(GetNodeAt(collapsed), collapsed);
    }
    return false;
}

int CPTreeList::MoveSelection(int how)
{
    if (!m_hWnd)
        return -1;
    const int selected = GetCurSel();
    if (selected < 0)
        return -1;
    int target = -1;
    switch (how)
    {
    case 0: target = 0; break;
    case 1: target = selected + 1; break;
    case 2: target = selected - 1; break;
    case 3: target = GetCount() - 1; break;
    default: return -1;
    }
    if (target < 0 || target >= GetCount())
        return -1;
    SetCurSel(target);
    return target;
}

CNodeInfo* CPTreeList::SelectParentRow(CNodeInfo* node, int row)
{
    if (!node)
        return nullptr;
    int shown = 0;
    for (CNodeInfo* p = GetPrevNode(node); p != &g_EndNode; p = GetPrevNode(p))
    {
        if (p->m_shown)
            ++shown;
        if (p->m_level < node->m_level)
        {
            if (shown > row)
                return node;
            SetCurSel(row - shown);
            return p;
        }
    }
    return node;
}

// ---- Expanding and collapsing -------------------------------------------------------------------

void CPTreeList::RepaintNow()
{
    if (!m_hWnd || m_redrawNesting > 0)
        return;
    Invalidate(TRUE);
    UpdateWindow();
}

int CPTreeList::ExpandNode(CNodeInfo* node, int row)
{
    if (!node || node == &g_EndNode || !m_hWnd || row < 0 || row >= GetCount() || node->m_expanded)
        return 0;
    node->m_expanded = 1;
    int inserted = 0;
    CNodeInfo* q = GetNextNode(node);
    while (!IsEnd(q) && q->m_level > node->m_level && !q->m_shown)
    {
        if (!q->IsShownIn(GetNodeList()))
        {
            // Hidden itself, its descendants are still looked at.
            q = GetNextNode(q);
            continue;
        }
        if (InsertRow(row + inserted + 1, q) >= 0)
            ++inserted;
        q = GetNextNode(q->m_expanded ? q : GetLastDescendant(q));
    }
    if (inserted == 0)
        RepaintNow();
    return inserted;
}

void CPTreeList::CollapseNode(CNodeInfo* node, int row)
{
    if (!node || !node->m_expanded)
        return;
    node->m_expanded = 0;
    if (!CanHaveChildren(node) || !m_hWnd || row < 0)
        return;
    int count = 0;
    const int rows = GetCount();
    for (int r = row + 1; r < rows; ++r)
    {
        CNodeInfo* below = GetNodeAt(r);
        if (below == &g_EndNode || below->m_level <= node->m_level)
            break;
        if (below->m_shown)
        {
            below->m_shown = 0;
            ++count;
        }
    }
    for (int i = 0; i < count; ++i)
        DeleteString(static_cast<UINT>(row + 1));
    if (count == 0)
        RepaintNow();
}

void CPTreeList::ExpandRow(int row)
{
    if (row < 0 || !m_hWnd || row >= GetCount())
        return;
    ExpandNode(GetNodeAt(row), row);
}

void CPTreeList::CollapseRow(int row)
{
    if (row < 0 || !m_hWnd || row >= GetCount())
        return;
    CollapseNode(GetNodeAt(row), row);
}

int CPTreeList::ToggleNode(CNodeInfo* node, int row)
{
    if (!node)
        return 0;
    switch (node->m_kind)
    {
    case TREEKIND_ROOT:
        if (!node->m_expanded)
            ExpandNode(node, row);
        else if (CanCollapseRoot(row))
            CollapseNode(node, row);
        break;
    case TREEKIND_FOLDER:
    case TREEKIND_DOCUMENT:
        if (!node->m_expanded)
            ExpandNode(node, row);
        else
            CollapseNode(node, row);
        break;
    default: break;
    }
    return 0;
}

void CPTreeList::SetSubtreeExpanded(CNodeInfo* node, bool expanded)
{
    if (node->m_kind != TREEKIND_SUM)
        node->m_expanded = expanded ? 1 : 0;
    for (CNodeInfo* q = GetNextNode(node); !IsEnd(q) && q->m_level > node->m_level; q = GetNextNode(q))
        if (q->m_kind != TREEKIND_SUM)
            q->m_expanded = expanded ? 1 : 0;
}

void CPTreeList::SelectOutOfSubtree(CNodeInfo* node)
{
    for (int round = 0; round <= GetNodeList().GetCount(); ++round)
    {
        const int row = m_hWnd ? GetCurSel() : -1;
        if (row < 0)
            return;
        CNodeInfo* selected = GetNodeAt(row);
        if (selected == node || selected == &g_EndNode || !IsDescendantOf(selected, node))
            return;
        if (SelectParentRow(selected, row) == selected)
            return;
    }
}

void CPTreeList::ExpandSubtree(CNodeInfo* node)
{
    if (IsEnd(node))
        return;
    CSetRedrawHandler redraw(this, m_redrawNesting);
    CNodeInfo* selected = GetSelectedNode();
    SetSubtreeExpanded(node, true);
    RebuildRows();
    SelectNodeRow(selected);
}

void CPTreeList::ExpandSubtreeAtRow(int row)
{
    if (row >= 0 && m_hWnd && row < GetCount())
        ExpandSubtree(GetNodeAt(row));
}

void CPTreeList::CollapseSubtree(CNodeInfo* node)
{
    if (IsEnd(node))
        return;
    CSetRedrawHandler redraw(this, m_redrawNesting);
    SelectOutOfSubtree(node);
    CNodeInfo* selected = GetSelectedNode();
    SetSubtreeExpanded(node, false);
    RebuildRows();
    SelectNodeRow(selected);
}

void CPTreeList::CollapseSubtreeAtRow(int row)
{
    if (row >= 0 && m_hWnd && row < GetCount())
        CollapseSubtree(GetNodeAt(row));
}

void CPTreeList::ExpandAll()
{
    CSetRedrawHandler redraw(this, m_redrawNesting);
    CNodeInfo* selected = GetSelectedNode();
    CTreeNodePtrList& list = GetNodeList();
    for (int i = 0; i < list.GetCount() && list.GetAt(i)->m_kind != TREEKIND_END; ++i)
        if (list.GetAt(i)->m_kind == TREEKIND_ROOT)
            SetSubtreeExpanded(list.GetAt(i), true);
    RebuildRows();
    SelectNodeRow(selected);
}

void CPTreeList::CollapseAll()
{
    CSetRedrawHandler redraw(this, m_redrawNesting);
    CTreeNodePtrList& list = GetNodeList();
    for (int i = 0; i < list.GetCount() && list.GetAt(i)->m_kind != TREEKIND_END; ++i)
    {
        CNodeInfo* root = list.GetAt(i);
        if (root->m_kind != TREEKIND_ROOT)
            continue;
        SelectOutOfSubtree(root);
        CNodeInfo* selected = GetSelectedNode();
        SetSubtreeExpanded(root, false);
        RebuildRows();
        SelectNodeRow(selected);
    }
}

void CPTreeList::ShowTopLevel()
{
    CSetRedrawHandler redraw(this, m_redrawNesting);
    CNodeInfo* selected = GetSelectedNode();
    CTreeNodePtrList& list = GetNodeList();
    for (int i = 0; i < list.GetCount() && list.GetAt(i)->m_kind != TREEKIND_END; ++i)
    {
        CNodeInfo* node = list.GetAt(i);
        if (node->m_level < 1)
            node->m_expanded = 1;
        else if (node->m_level == 1)
            node->m_expanded = 0;
    }
    RebuildRows();
    if (selected && !SelectNodeRow(selected))
        SelectNodeRow(FindShownPredecessor(selected));
}

void CPTreeList::ShowFolders()
{
    CSetRedrawHandler redraw(this, m_redrawNesting);
    CNodeInfo* selected = GetSelectedNode();
    CTreeNodePtrList& list = GetNodeList();
    for (int i = 0; i < list.GetCount() && list.GetAt(i)->m_kind != TREEKIND_END; ++i)
        list.GetAt(i)->m_expanded = HasFolderDescendant(list.GetAt(i)) ? 1 : 0;
    RebuildRows();
    if (selected && !SelectNodeRow(selected))
        SelectNodeRow(FindShownPredecessor(selected));
}

void CPTreeList::ClearRows()
{
    CTreeNodePtrList& list = GetNodeList();
    for (int i = 0; i < list.GetCount() && list.GetAt(i)->m_kind != TREEKIND_END; ++i)
        list.GetAt(i)->m_shown = 0;
    if (m_hWnd)
        ResetContent();
}

void CPTreeList::RebuildRows()
{
    CSetRedrawHandler redraw(this, m_redrawNesting);
    ClearRows();
    CTreeNodePtrList& list = GetNodeList();
    m_nodeCount = list.GetCount();
    int row = 0;
    for (int i = 0; i < list.GetCount() && list.GetAt(i)->m_kind != TREEKIND_END; ++i)
    {
        CNodeInfo* node = list.GetAt(i);
        if (node->m_kind != TREEKIND_ROOT)
            continue;
        InsertRow(row, node);
        if (node->m_expanded)
        {
            node->m_expanded = 0;
            row += ExpandNode(node, row);
        }
        ++row;
    }
}

void CPTreeList::RefreshRows()
{
    CNodeInfo* selected = GetSelectedNode();
    RebuildRows();
    if (selected)
        SelectNode(selected);
}

// ---- Editing ------------------------------------------------------------------------------------

bool CPTreeList::InsertNodeAfter(std::unique_ptr<CNodeInfo> node, CNodeInfo* after)
{
    if (!node || !after || !GetNodeList().InsertAfter(std::move(node), after))
        return false;
    ++m_nodeCount;
    return true;
}

bool CPTreeList::InsertNodeAfterSubtree(std::unique_ptr<CNodeInfo> node, CNodeInfo* owner)
{
    if (!owner)
        return false;
    return InsertNodeAfter(std::move(node), GetLastDescendant(owner));
}

int CPTreeList::RemoveNode(CNodeInfo* node, bool deleteNode)
{
    CTreeNodePtrList& list = GetNodeList();
    // A deleted node must not stay behind as a row's item data.
    if (node && node != &g_EndNode && node->m_shown && list.IndexOf(node) >= 0)
    {
        const int row = FindNodeRow(node);
        if (row >= 0)
            DeleteString(static_cast<UINT>(row));
        node->m_shown = 0;
    }
    const int result = list.RemoveNode(node, deleteNode);
    if (result == 1)
    {
        --m_nodeCount;
        m_modified = 1;
    }
    return result;
}

int CPTreeList::DeleteSubtree(CNodeInfo* node)
{
    CTreeNodePtrList& list = GetNodeList();
    if (!node || node == &g_EndNode || list.IndexOf(node) < 0)
        return 0;
    CSetRedrawHandler redraw(this, m_redrawNesting);
    if (GetSelectedNode() == node)
        SetCurSel(0);
    CNodeInfo* selected = GetSelectedNode();
    const int size = GetSubtreeSize(node);
    // The selection of row 0 may itself go with the subtree.
    const int first = list.IndexOf(node);
    const int at = list.IndexOf(selected);
    if (at >= first && at < first + size)
        selected = nullptr;
    // Painting is off until the rows are rebuilt, so no row of a deleted node is drawn.
    const int removed = list.RemoveSubtree(node);
    RebuildRows();
    if (selected)
        SelectNode(selected);
    return removed;
}

void CPTreeList::DeleteAllNodes()
{
    ClearRows();
    GetNodeList().DeleteAll();
    m_nodeCount = 0;
}

int CPTreeList::MoveAfter(CNodeInfo* node, CNodeInfo* target, bool keepLevels, bool folderLevels)
{
    CTreeNodePtrList& list = GetNodeList();
    if (!node || !target)
        return -1;
    if (folderLevels && node->m_kind != TREEKIND_FOLDER)
        return -1;
    if (node == target)
        return -3;
    // Only nodes of the list move, so that an insertion cannot fail after its removal.
    if (list.IndexOf(node) < 0 || list.IndexOf(target) < 0)
        return -1;
    target->m_expanded = 1;
    if (IsDescendantOf(target, node))
        return -2;
    CSetRedrawHandler redraw(this, m_redrawNesting);
    const int base = node->m_level;
    const int delta = keepLevels ? 0 : target->m_level - base + 1;
    CNodeInfo* current = node;
    CNodeInfo* after = target;
    for (;;)
    {
        CNodeInfo* next = GetNextNode(current);
        std::unique_ptr<CNodeInfo> taken;
        if (list.RemoveNode(current, false, &taken) != 1)
            break;
        --m_nodeCount;
        m_modified = 1;
        if (!list.InsertAfter(std::move(taken), after))
            break;
        ++m_nodeCount;
        if (folderLevels)
        {
            switch (after->m_kind)
            {
            case TREEKIND_FOLDER:
                current->m_level = after->m_level + (current->m_kind == TREEKIND_DOCUMENT ? 1 : 0);
                break;
            case TREEKIND_DOCUMENT:
            case TREEKIND_LINE:
            case TREEKIND_EMPTY:
            case TREEKIND_PAGEBREAK: current->m_level = after->m_level - 1; break;
            default: current->m_level = after->m_level; break;
            }
        }
        else
            current->m_level += delta;
        if (IsEnd(next) || next->m_level <= base)
            break;
        after = current;
        current = next;
    }
    RefreshRows();
    return 1;
}

int CPTreeList::MoveSubtreeAfter(CNodeInfo* node, CNodeInfo* target, bool keepLevels)
{
    return MoveAfter(node, target, keepLevels, false);
}

int CPTreeList::MoveFolderAfter(CNodeInfo* node, CNodeInfo* target)
{
    return MoveAfter(node, target, true, true);
}

CNodeInfo* CPTreeList::FindRowAtOrAbove(CNodeInfo* node, bool forward)
{
    for (CNodeInfo* q = forward ? GetNextNode(node) : GetPrevNode(node); !IsEnd(q);
         q = forward ? GetNextNode(q) : GetPrevNode(q))
        if (q->m_shown && q->m_level <= node->m_level)
            return q;
    return nullptr;
}

bool CPTreeList::MoveNodeDown(CNodeInfo* node, bool allowAfterSum)
{
    if (!node)
        node = GetSelectedNode();
    CNodeInfo* sibling = node ? FindRowAtOrAbove(node, true) : nullptr;
    if (!sibling || sibling->m_level != node->m_level)
        return false;
    CNodeInfo* last = GetLastDescendant(sibling);
    if (!allowAfterSum && last->m_kind == TREEKIND_SUM && last->m_level == node->m_level)
        return false;
    return MoveSubtreeAfter(node, last, true) >= 0;
}

bool CPTreeList::MoveNodeUp(CNodeInfo* node, bool allowAfterSum)
{
    if (!node)
        node = GetSelectedNode();
    CNodeInfo* sibling = node ? FindRowAtOrAbove(node, false) : nullptr;
    return sibling && sibling->m_level == node->m_level && MoveNodeDown(sibling, allowAfterSum);
}

void CPTreeList::AssignNewId(CNodeInfo* node)
{
    if (node)
        node->m_id = GetNodeList().GetNextId();
}

bool CPTreeList::ClearMarks()
{
    bool any = false;
    CTreeNodePtrList& list = GetNodeList();
    for (int i = 0; i < list.GetCount() && list.GetAt(i)->m_kind != TREEKIND_END; ++i)
    {
        any = any || list.GetAt(i)->m_mark != 0;
        list.GetAt(i)->m_mark = 0;
    }
    return any;
}

// ---- Files and columns --------------------------------------------------------------------------

bool CPTreeList::LoadFromFile(const char* path, const CTreeNodePtrList::NodeFactory& nodeClass)
{
    // Loading replaces the nodes, so no row may keep one of the old ones.
    ClearRows();
    const bool ok = GetNodeList().LoadFromFile(path, nodeClass);
    m_nodeCount = GetNodeList().GetCount();
    return ok;
}

bool CPTreeList::LoadTemplateText(const char* path, const CTreeNodePtrList::NodeFactory& nodeClass)
{
    CTreeNodePtrList& list = GetNodeList();
    const int before = list.GetCount();
    if (!list.LoadTemplateText(path, nodeClass))
        return false;
    m_nodeCount += list.GetCount() - before;
    m_modified = 1;
    return true;
}

bool CPTreeList::SetColumnIds(const int* ids)
{
    if (m_columnIds)
        return false;
    if (!ids)
        return true;
    m_columnIds = ids;
    // Counted no further than one past the most there may be.
    int count = 0;
    while (count <= kTreeListMaxColumns && ids[count] != -1)
        ++count;
    m_columnCount = std::min(count, kTreeListMaxColumns);
    return count <= kTreeListMaxColumns;
}

// ---- Keys, mouse and opening --------------------------------------------------------------------

int CPTreeList::VKeyToItem(UINT key, UINT caretIndex)
{
    (void)caretIndex;
    const int row = GetCurSel();
    CNodeInfo* node = GetSelectedNode();
    if (!node)
        return -1;
    if (key == VK_LEFT)
    {
        if (node->m_expanded && HasChildren(node))
            CollapseRow(row);
        else
            SelectParentRow(node, row);
        return -2;
    }
    if (key == VK_RIGHT && !node->m_expanded && HasChildren(node))
    {
        ExpandRow(row);
        return -2;
    }
    return -1;
}

int CPTreeList::CharToItem(UINT character, UINT caretIndex)
{
    (void)caretIndex;
    if (!m_hWnd || GetCount() == 0)
        return -1;
    int row = GetCurSel();
    if (row < 0)
        row = 0;
    CNodeInfo* start = GetNodeAt(row);
    if (start == &g_EndNode)
        return -1;
    const unsigned typed = (character & 0xFF) | 0x20;
    CNodeInfo* q = start;
    // One pass over the list, wrapping from the end marker to the first node.
    for (int steps = 0; steps <= GetNodeList().GetCount() + 1; ++steps)
    {
        q = GetNextNode(q);
        if (IsEnd(q))
            q = GetFirstNode();
        if (q == start || q == &g_EndNode)
            return -1;
        if (q->m_shown && !q->m_text.IsEmpty() &&
            ((static_cast<unsigned char>(q->m_text.GetString()[0]) | 0x20u) == typed))
        {
            SelectNodeRow(q);
            return -2;
        }
    }
    return -1;
}

void CPTreeList::OnLButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    if (GetOpenTitleTip())
        HideOpenTitleTip();
    HWND self = m_hWnd;
    Default();
    if (!::IsWindow(self) || !m_boxes)
        return;
    const int height = GetItemHeight(0);
    if (height <= 0 || point.y < 0)
        return;
    const int row = GetTopIndex() + point.y / height;
    if (row >= GetCount())
        return;
    CNodeInfo* node = GetNodeAt(row);
    if (node == &g_EndNode)
        return;
    RECT rowRect{};
    GetItemRect(row, &rowRect);
    const int mid = (rowRect.top + rowRect.bottom) / 2;
    const int x = node->m_level * m_indent + (node->UsesWideIndent() ? 10 : 0);
    if (point.x >= x - 7 && point.x < x + 2 && point.y >= mid - 4 && point.y < mid + 5)
    {
        if (node->m_expanded)
            CollapseRow(row);
        else
            ExpandRow(row);
    }
}

void CPTreeList::OpenSelected()
{
    const int row = m_hWnd ? GetCurSel() : -1;
    if (row < 0)
        return;
    CNodeInfo* node = GetNodeAt(row);
    if (node == &g_EndNode)
        return;
    if (node->m_kind == TREEKIND_DOCUMENT)
    {
        if (CWnd* parent = GetParent())
            parent->PostMessage(kTreeListOpenDocument, reinterpret_cast<WPARAM>(this), row);
        return;
    }
    ToggleNode(node, row);
}

void CPTreeList::OnLButtonDblClk(UINT flags, CPoint point)
{
    (void)flags;
    (void)point;
    HWND self = m_hWnd;
    OpenSelected();
    if (::IsWindow(self))
        Default();
}

void CPTreeList::OnRButtonDown(UINT flags, CPoint point)
{
    (void)flags;
    CRButtonMenu* menu = GetRButtonMenu(this, point.x, point.y);
    if (CWnd::GetFocus() != this)
        SetFocus();
    int row = -1;
    const int height = GetItemHeight(0);
    if (height > 0 && point.y >= 0 && GetTopIndex() + point.y / height < GetCount())
        row = GetTopIndex() + point.y / height;
    PrepareContextMenu(menu, row, point);
    if (menu && menu->HasItems())
        menu->TrackMenu();
}

void CPTreeList::OnContextMenu(CWnd* window, CPoint point)
{
    (void)window;
    // From the keyboard: as a press at the top left. A press of the mouse showed the menu
    // already.
    if (point.x == -1 && point.y == -1)
        OnRButtonDown(0, CPoint(1, 1));
}

LRESULT CPTreeList::OnMouseWheel(WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    const auto delta = static_cast<short>(HIWORD(wParam));
    SendMessage(WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    return 0;
}

void CPTreeList::OnNcDestroy()
{
    ClearRows();
    Default();
}
