/*
 * Shows the shared schedule tree as list rows, with balance, number and status beside each
 * schedule. The rows point to the tree's own nodes, and the columns are built from the node and
 * its schedule whenever a row is drawn. The class also picks the icons, fills the context menu and
 * finds the row of a given schedule.
 */
#include "mainwindow/ArdenosBilTreeList.h"

#include "mainwindow/ScheduleTree.h"
#include "platform/gdi/DC.h"
#include "platform/gui/SystemInfo.h"
#include "schedules/framework/BlkData2.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/StrFormat.h"

namespace {

struct MenuEntry
{
    const char* text;
    UINT command;
};

const MenuEntry kRowMenu[] = {
    {"Ny bilaga ...\tCtrl+N", ID_SCHEDULE_NEW},
    {"Ändra bilaga ...\tCtrl+Ä", ID_SCHEDULE_CHANGE},
    {"Ta bort bilaga ...\tCtrl+R", ID_SCHEDULE_DELETE},
    {"Åtgärder, Reko ...", ID_SCHEDULE_ACTIONS},
    {"Bokslutstransaktioner ...\tCtrl-T", ID_SHOW_CLOSING_TRANSACTIONS},
    {"Skriv ut bilaga...", ID_PRINT_SCHEDULE},
};

constexpr COLORREF kLightGrey = 0xC0C0C0;

} // namespace

CArdenosBilTreeList::~CArdenosBilTreeList()
{
    // Cleared only when it still names this list, so another list registered since then stays.
    if (GetScheduleTreeContext().shownList == this)
        GetScheduleTreeContext().shownList = nullptr;
}

CTreeNodePtrList& CArdenosBilTreeList::GetNodeList()
{
    return GetScheduleTree();
}

void CArdenosBilTreeList::RebuildRows()
{
    CSetRedrawHandler redraw(this, m_redrawNesting);
    ClearRows();
    CTreeNodePtrList& list = GetNodeList();
    m_nodeCount = list.GetCount();
    int row = 0;
    for (int i = 0; i < list.GetCount() && list.GetAt(i)->m_kind != TREEKIND_END; ++i) {
        CNodeInfo* node = list.GetAt(i);
        // Only roots are inserted here; deeper nodes come in through ExpandNode.
        if (node->m_kind != TREEKIND_ROOT || !node->IsShownIn(list))
            continue;
        InsertRow(row, node);
        if (node->m_expanded) {
            // Marked collapsed first, so that ExpandNode opens the node anew. Its result moves row
            // past the added rows: a root at row 0 with three rows below it puts the next root at
            // row 4.
            node->m_expanded = 0;
            row += ExpandNode(node, row);
        }
        ++row;
    }
}

// Tabs part the columns: text, balance, an empty column, number, status. The status stays empty
// unless the schedule is done or changed, and a node without a schedule gives its text alone.
CString CArdenosBilTreeList::BuildRowText(CNodeInfo* node)
{
    CString text = node ? node->m_text : CString();
    CBlkData2* schedule = GetNodeSchedule(node);
    if (!schedule)
        return text;
    text += "\t";
    text += GetBalanceColumnText(*static_cast<const CBilageNodeInfo*>(node));
    text += "\t\t";
    text += schedule->m_scheduleNumber;
    text += "\t";
    switch (schedule->GetStatus().GetStatus()) {
    case STATUS_DONE: text += "Klar"; break;
    case STATUS_CHANGED: text += "Ändrad"; break;
    default: break;
    }
    return text;
}

void CArdenosBilTreeList::DrawItemColumns(CDC* dc, RECT rect, UINT itemState, const CString& text, CNodeInfo* node,
                                          int state, bool print)
{
    (void)text;
    if (!print && (itemState & ODS_SELECTED) && dc) {
        const bool focused = m_hWnd && ::GetFocus() == m_hWnd;
        // Grey marks the selection of an unfocused list only with black text on white; with other
        // system colours the highlight colour is kept, as grey might hide the text.
        const bool standard = GetSysColor(COLOR_WINDOWTEXT) == RGB(0, 0, 0) && GetSysColor(COLOR_WINDOW) == RGB(255, 255, 255);
        dc->FillSolidRect(&rect, focused || !standard ? GetSysColor(COLOR_HIGHLIGHT) : kLightGrey);
    }
    // The text passed in is ignored and built again, so a new balance or status shows at the next
    // redraw.
    CPTreeList::DrawItemColumns(dc, rect, itemState, BuildRowText(node), node, state, print);
}

HICON CArdenosBilTreeList::GetNodeIcon(CNodeInfo* node, bool print)
{
    const auto* tree = dynamic_cast<const CBilageNodeInfo*>(node);
    if (!tree || tree->m_scheduleType <= 0)
        return CPTreeList::GetNodeIcon(node, print);
    return LoadTreeIcon(GetStateIcon(*tree));
}

HICON CArdenosBilTreeList::GetNodeStatusIcon(CNodeInfo* node, bool print)
{
    (void)print;
    const auto* tree = dynamic_cast<const CBilageNodeInfo*>(node);
    return tree ? LoadTreeIcon(GetActionIcon(*tree)) : nullptr;
}

int CArdenosBilTreeList::ToggleNode(CNodeInfo* node, int row)
{
    // These two groups keep their state; 0 is returned without asking the base.
    if (IsBalanceSheetGroup(node) || IsIncomeStatementGroup(node))
        return 0;
    return CPTreeList::ToggleNode(node, row);
}

void CArdenosBilTreeList::PrepareContextMenu(CRButtonMenu* menu, int row, CPoint point)
{
    (void)point;
    if (!menu)
        return;
    if (menu->HasItems())
        menu->AddSeparator();
    if (row < 0 || row >= GetCount())
        return;
    CNodeInfo* node = GetNodeAt(row);
    // Roots and folders are no schedules, so they get none of the schedule commands.
    if (!node || node == &g_EndNode || node->m_kind == TREEKIND_ROOT || node->m_kind == TREEKIND_FOLDER)
        return;
    CWnd* target = GetParent() ? GetParent() : menu->defaultTarget;
    for (const MenuEntry& entry : kRowMenu)
        if (!menu->HasItems() || menu->menu.GetMenuItemCount() < kRButtonMaxEntries)
            menu->AddItem(entry.text, static_cast<int>(entry.command), true, target);
}

bool CArdenosBilTreeList::SelectScheduleNode(CBlkData* schedule)
{
    if (!schedule)
        return false;
    const auto* selected = dynamic_cast<const CBilageNodeInfo*>(GetSelectedNode());
    // Type and id must both match. A row already selected is left alone, which avoids selecting it
    // a second time.
    if (selected && selected->m_scheduleType == schedule->GetTypeIndex() && selected->m_nodeId == schedule->GetUniqueId())
        return true;
    CBilageNodeInfo* node = FindScheduleTreeNode(schedule->GetTypeIndex(), schedule->GetUniqueId());
    return node && SelectNode(node);
}
