/*
 * Shows the shared schedule tree as a filtered list and turns buttons, links, menu commands and
 * filter choices into work on that tree. Input arrives through OnCommand, OnControlChanged and
 * WindowProc and ends in m_tree; edits, moves and filter changes finish with RenumberSchedules so
 * that the numbers follow the new order. The tree, the filter and the pointer to the shown list
 * live outside the dialog and outlast it, which is why the destructor detaches from them. Schedule
 * windows find the open dialog through GetOpenScheduleListDialog and step to neighbouring rows
 * through it.
 */
#include "mainwindow/ArdenoBilDlg.h"

#include "data/BokfData.h"
#include "mainwindow/ArdenoMDIChildWnd.h"
#include "mainwindow/BilageListDialogView.h"
#include "mainwindow/ScheduleRemoval.h"
#include "mainwindow/ScheduleTree.h"
#include "platform/gui/Frame.h"
#include "platform/gui/SystemInfo.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "pages/schedules/management/BilagaSkapa.h"
#include "ui/controls/PList.h"
#include "ui/controls/PComboDialog.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrFormat.h"

namespace {

// Set in OnInitDialog and cleared in the destructor, so it stays null for a dialog that is
// constructed but not yet initialised.
CArdenoBilDlg* g_open = nullptr;

const int kColumns[] = {IDC_SCHEDULE_NAME_HEADER, -IDC_SCHEDULE_TOTAL_HEADER, IDC_SCHEDULE_ACTIONS_HEADER,
                        IDC_SCHEDULE_NUMBER_HEADER, -1};
// Radio id and filter value alternate. OnControlChanged walks the table two entries at a time up
// to -1, so a missing half would shift the pairs after it.
const int kFilterPairs[] = {IDC_FILTER_ALL, SCHEDULE_FILTER_ALL, IDC_FILTER_BALANCE, SCHEDULE_FILTER_BALANCE_SHEET,
                            IDC_FILTER_INCOME, SCHEDULE_FILTER_INCOME_STATEMENT, IDC_FILTER_USED, SCHEDULE_FILTER_USED,
                            -1, -1};
// The entry with id -1 must stay last: OnInitDialog copies everything before it, adds the links'
// runs and then appends an end entry of its own.
const PDialogAnchor kAnchors[] = {
    {IDC_SCHEDULE_TREE, 1, 1},
    {IDC_SCHEDULE_TOTAL_HEADER, -1, 0},
    {IDC_SCHEDULE_ACTIONS_HEADER, -1, 0},
    {IDC_SCHEDULE_NUMBER_HEADER, -1, 0},
    {IDC_SCHEDULE_MOVE_DOWN, 0, -1},
    {IDC_SCHEDULE_MOVE_UP, 0, -1},
    {2699, 0, -1},
    {IDC_FILTER_ALL, 0, -1},
    {IDC_FILTER_USED, 0, -1},
    {IDC_FILTER_BALANCE, 0, -1},
    {IDC_FILTER_INCOME, 0, -1},
    {IDC_EXPAND_ALL, -1, -1},
    {IDC_MAIN_ONLY, -1, -1},
    {-1, 0, 0},
};

// Null, the shared g_EndNode and a node of the end kind all count as the end. Null is tested
// first, so callers may pass what a lookup gave them and read the node's fields once this is
// false.
bool IsEnd(const CNodeInfo* node)
{
    return !node || node == &g_EndNode || node->m_kind == TREEKIND_END;
}

// The reverse of kFilterPairs, used to preset the radio buttons; a filter value without a case
// shows as "all". A new filter needs an entry in both places.
int FilterRadio(int filter)
{
    switch (filter) {
    case SCHEDULE_FILTER_BALANCE_SHEET: return IDC_FILTER_BALANCE;
    case SCHEDULE_FILTER_INCOME_STATEMENT: return IDC_FILTER_INCOME;
    case SCHEDULE_FILTER_USED: return IDC_FILTER_USED;
    default: return IDC_FILTER_ALL;
    }
}

// The schedule-creation dialog works on the list's rows through this.
class CPageTreeEditor : public CScheduleTreeList
{
public:
    // The base class gets the very node list that m_tree shows, so both work on the same nodes.
    // The editor holds only a reference and must not outlive the tree list.
    explicit CPageTreeEditor(CArdenosBilTreeList& tree) : CScheduleTreeList(tree.GetNodeList()), m_tree(tree) {}
    CNodeInfo* GetSelectedNode() override { return m_tree.GetSelectedNode(); }
    bool SelectNode(CNodeInfo* node) override { return m_tree.SelectNode(node); }
    void RefreshRows() override { m_tree.RefreshRows(); }

private:
    CArdenosBilTreeList& m_tree;
};

} // namespace

CArdenoBilDlg* GetOpenScheduleListDialog()
{
    return g_open;
}

CArdenoBilDlg::CArdenoBilDlg() : CArdenoBaseDialog(IDD_SCHEDULE_LIST)
{
    // Serves until OnInitDialog swaps in m_anchors, which also holds the links' runs.
    anchorTable = kAnchors;
}

CArdenoBilDlg::~CArdenoBilDlg()
{
    // Both shared pointers are cleared only if they still point here; a list dialog that has
    // registered itself in the meantime keeps its place.
    if (g_open == this)
        g_open = nullptr;
    if (GetScheduleTreeContext().shownList == &m_tree)
        GetScheduleTreeContext().shownList = nullptr;
    // Comes after g_open is cleared: a schedule window that asks for the list while it closes gets
    // null and not a dialog under destruction.
    CloseScheduleWindows();
    // The next list builds its rows anew.
    CTreeNodePtrList& list = GetScheduleTree();
    for (int i = 0; i < list.GetCount(); ++i)
        list.GetAt(i)->m_shown = 0;
}

void CArdenoBilDlg::CloseScheduleWindows()
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!frame)
        return;
    // A copy of the list, because WM_CLOSE can destroy children and so change the frame's own list
    // during the loop.
    const std::vector<CMDIChildWnd*> children = frame->GetChildren();
    for (CMDIChildWnd* child : children)
        if (dynamic_cast<CArdenoMDIChildWnd*>(child) && child->m_hWnd)
            child->SendMessage(WM_CLOSE, 0, 0);
}

BOOL CArdenoBilDlg::OnInitDialog()
{
    const BOOL result = CArdenoBaseDialog::OnInitDialog();
    g_open = this;
    // If the tree control can't be attached, no rows are loaded, but the filter and the anchors
    // below are still set up.
    if (m_tree.SubclassDlgItem(IDC_SCHEDULE_TREE, this)) {
        m_treeAttached = true;
        GetScheduleTreeContext().shownList = &m_tree;
        ReloadTree();
        if (m_tree.GetCount() > 0)
            m_tree.SetCurSel(0);
    }
    m_filter.AttachGroupPairs(this, kFilterPairs);
    // The filter is kept in the tree context, so a newly opened list starts with the choice made
    // in the previous one.
    m_filter.SetSelection(FilterRadio(GetScheduleTreeContext().filter));
    // The links' clickable runs keep their place beside the links.
    m_anchors.assign(std::begin(kAnchors), std::end(kAnchors) - 1);
    for (int group : {IDC_EXPAND_ALL, IDC_MAIN_ONLY}) {
        // Zero-filled, so the loop below ends at the first unused place even without a -1; it
        // reads at most seven ids.
        int ids[8] = {};
        CollectTextButtons(ids, group);
        for (int i = 0; i < 7 && ids[i] != 0 && ids[i] != -1; ++i)
            m_anchors.push_back({ids[i], -1, -1});
    }
    m_anchors.push_back({-1, 0, 0});
    // Taken only after the last push_back, since a growing vector may move its storage and leave
    // the pointer dangling. Anything added to m_anchors later needs this assignment again.
    anchorTable = m_anchors.data();
    ComputeAnchorLayout(true, -1, -1);
    return result;
}

// Can be called repeatedly: columns are set only while there are none, and schedule objects are
// made only for nodes that lack one. The objects are made before the rows are rebuilt and
// numbered. Returns 0 when the list has no window.
int CArdenoBilDlg::ReloadTree()
{
    if (m_tree.GetColumnCount() == 0)
        m_tree.SetColumnIds(kColumns);
    EnsureScheduleTree();
    CTreeNodePtrList& list = GetScheduleTree();
    m_scheduleCount = 0;
    for (int i = 0; i < list.GetCount() && !IsEnd(list.GetAt(i)); ++i)
        if (list.GetAt(i)->m_kind == TREEKIND_DOCUMENT)
            ++m_scheduleCount;
    if (m_scheduleCount > 0)
        for (int i = 0; i < list.GetCount() && !IsEnd(list.GetAt(i)); ++i) {
            auto* node = dynamic_cast<CBilageNodeInfo*>(list.GetAt(i));
            // Only document nodes with a positive type get an object; one that already exists is
            // kept along with its contents.
            if (!node || node->m_kind != TREEKIND_DOCUMENT || node->m_scheduleType <= 0 || node->GetScheduleObject())
                continue;
            // A negative result means that nothing was created. A main schedule is also given its
            // node's link slots, as EditSchedule does after a change.
            if (node->CreateScheduleObject() >= 0 && node->m_scheduleType == kMainScheduleType)
                if (auto* schedule = dynamic_cast<CBlkData2*>(node->GetScheduleObject()))
                    schedule->SetMainRows(node->m_linkSlots, kLinkSlotCount);
        }
    m_tree.RebuildRows();
    GetScheduleCollection().AssignMissingUniqueIds();
    RenumberSchedules(true);
    return m_tree.m_hWnd ? m_tree.GetCount() : 0;
}

bool CArdenoBilDlg::MayChange()
{
    return GetBokfData().ConfirmStartModify(false);
}

// With create the node stays null, and the user must first agree to a change of the closing.
// Without it the selected row is edited, and the end marker, the root and folders are turned away.
void CArdenoBilDlg::EditSchedule(bool create)
{
    CBilageNodeInfo* node = nullptr;
    if (create) {
        if (!MayChange())
            return;
    } else {
        CNodeInfo* selected = m_tree.GetSelectedNode();
        if (IsEnd(selected) || selected->m_kind == TREEKIND_ROOT || selected->m_kind == TREEKIND_FOLDER)
            return;
        node = dynamic_cast<CBilageNodeInfo*>(selected);
        if (!node)
            return;
    }
    CPageTreeEditor editor(m_tree);
    CScheduleRequest request;
    request.node = node;
    CBilagaSkapa dialog(editor, request, create, true, this);
    if (dialog.DoModal() != IDOK)
        return;
    // The dialog may have changed the node's link slots, so the main schedule object gets them
    // again. For a new schedule node is null and this is skipped.
    if (node && node->m_scheduleType == kMainScheduleType)
        if (auto* schedule = dynamic_cast<CBlkData2*>(node->GetScheduleObject()))
            schedule->SetMainRows(node->m_linkSlots, kLinkSlotCount);
    RenumberSchedules(true);
    m_tree.RefreshRows();
}

void CArdenoBilDlg::MoveSelectedDown()
{
    if (!MayChange())
        return;
    CNodeInfo* node = m_tree.GetSelectedNode();
    if (IsEnd(node))
        return;
    m_tree.MoveNodeDown(node, false);
    RenumberSchedules(true);
    GetBokfData().SetModified(true);
}

// Moves the nearest shown sibling above down past the node. With A on level 1, its child on level
// 2 and then B on level 1, moving B up skips the child, finds A and moves A down.
void CArdenoBilDlg::MoveSelectedUp()
{
    if (!MayChange())
        return;
    CNodeInfo* node = m_tree.GetSelectedNode();
    if (IsEnd(node))
        return;
    CTreeNodePtrList& list = m_tree.GetNodeList();
    CNodeInfo* previous = list.GetPrevNode(node);
    // Deeper nodes belong to the sibling above, and unshown ones would make a move that the user
    // can't see, so both are passed over.
    while (!IsEnd(previous) && (previous->m_level > node->m_level || !previous->m_shown))
        previous = list.GetPrevNode(previous);
    // A node of a lower level is the parent: the selected node is then first among its siblings
    // and stays where it is.
    if (!IsEnd(previous) && previous->m_level == node->m_level) {
        m_tree.MoveNodeDown(previous, false);
        m_tree.SelectNodeRow(node);
    }
    RenumberSchedules(true);
    GetBokfData().SetModified(true);
}

void CArdenoBilDlg::ApplyFilter()
{
    // Fetched before the rows are rebuilt, because the selected row index means nothing
    // afterwards.
    CNodeInfo* selected = m_tree.GetSelectedNode();
    ClearHiddenNumbers();
    m_tree.RebuildRows();
    RenumberSchedules(true);
    // When the new filter hides the earlier selection, the first row is selected instead; an empty
    // list gets no selection.
    if (IsEnd(selected) || !m_tree.SelectNodeRow(selected))
        if (m_tree.GetCount() > 0)
            m_tree.SetCurSel(0);
}

void CArdenoBilDlg::ExpandAllRows()
{
    m_tree.ExpandAll();
}

void CArdenoBilDlg::ShowMainSchedulesOnly()
{
    m_tree.ShowTopLevel();
}

int CArdenoBilDlg::OpenScheduleOfRow(int row)
{
    if (!m_tree.m_hWnd)
        return 0;
    if (row == -1)
        row = m_tree.GetCurSel();
    // Also catches the -1 that GetCurSel gives when row was -1 and nothing is selected.
    if (row < 0 || row >= m_tree.GetCount())
        return 0;
    CNodeInfo* node = m_tree.GetNodeAt(row);
    if (IsEnd(node) || !GetBokfData().m_IsOpen)
        return 0;
    return OpenScheduleOfNode(node) ? 1 : 0;
}

// Needs a selected row even for first and last. Move 0 in a list of five rows opens row 1, while
// in a list of one row it stays on row 0.
int CArdenoBilDlg::OpenScheduleAt(int move)
{
    if (!m_tree.m_hWnd)
        return 0;
    const int selected = m_tree.GetCurSel();
    if (selected < 0 || selected >= m_tree.GetCount())
        return 0;
    int row = m_tree.MoveSelection(move);
    if (row < 0)
        return 0;
    if (move == 0 && m_tree.GetCount() > 1) {
        // The first row is the balance-sheet group.
        row = 1;
        m_tree.SetCurSel(row);
    }
    return OpenScheduleOfRow(row);
}

// Searches only the rows in the list, so a node that has no row at the moment gives -1.
// SelectRowOfNodeId looks in the whole tree instead.
int CArdenoBilDlg::FindRowOfNodeId(int id)
{
    if (!m_tree.m_hWnd)
        return -1;
    for (int row = 0; row < m_tree.GetCount(); ++row) {
        const auto* node = dynamic_cast<const CBilageNodeInfo*>(m_tree.GetNodeAt(row));
        if (node && node->m_nodeId == id)
            return row;
    }
    return -1;
}

void CArdenoBilDlg::SelectRowOfNodeId(int id)
{
    if (CNodeInfo* node = GetScheduleTree().FindNode(id))
        m_tree.SelectNode(node);
}

bool CArdenoBilDlg::IsScheduleRowSelected()
{
    CNodeInfo* node = m_tree.GetSelectedNode();
    return !IsEnd(node) && node->m_kind == TREEKIND_DOCUMENT;
}

bool CArdenoBilDlg::DeleteSelectedSchedule()
{
    return ConfirmAndDeleteSchedule(m_tree.GetSelectedNode(), true);
}

bool CArdenoBilDlg::CanShowSelectedSchedule()
{
    const auto* node = dynamic_cast<const CBilageNodeInfo*>(m_tree.GetSelectedNode());
    return node && !IsEnd(node) && node->m_category != NODECAT_PAPER;
}

// Without a selection the row is -1, so the answer is true as soon as there is one row (-1 < 0)
// and false for an empty list (-1 < -1).
bool CArdenoBilDlg::CanMoveToNextRow()
{
    if (!m_tree.m_hWnd)
        return false;
    const int row = m_tree.GetCurSel();
    return row < m_tree.GetCount() - 1;
}

BOOL CArdenoBilDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    switch (id) {
    case ID_SCHEDULE_NEW:
        if (MayChange())
            EditSchedule(true);
        return TRUE;
    case ID_SCHEDULE_CHANGE: EditSchedule(false); return TRUE;
    case ID_SCHEDULE_ACTIONS:
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, ID_MAIN_ACTIONS, 0);
        return TRUE;
    case IDC_SCHEDULE_MOVE_DOWN: MoveSelectedDown(); return TRUE;
    case IDC_SCHEDULE_MOVE_UP: MoveSelectedUp(); return TRUE;
    case IDC_EXPAND_ALL: ExpandAllRows(); return TRUE;
    case IDC_MAIN_ONLY: ShowMainSchedulesOnly(); return TRUE;
    // The move codes don't follow the order of the command ids: next is 1 and previous is 2.
    case ID_ROW_FIRST: m_tree.MoveSelection(0); return TRUE;
    case ID_ROW_PREVIOUS: m_tree.MoveSelection(2); return TRUE;
    case ID_ROW_NEXT: m_tree.MoveSelection(1); return TRUE;
    case ID_ROW_LAST: m_tree.MoveSelection(3); return TRUE;
    default: break;
    }
    // The recently used schedules, as the view and the schedule windows open them.
    if (id >= ID_RECENT_SCHEDULE_FIRST && id <= ID_RECENT_SCHEDULE_LAST) {
        OpenRecentSchedule(static_cast<int>(id - ID_RECENT_SCHEDULE_FIRST));
        return TRUE;
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

LRESULT CArdenoBilDlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CArdenoBaseDialog::OnControlChanged(wParam, lParam);
    const int id = LOWORD(wParam);
    if (id == IDC_FILTER_ALL || id == IDC_FILTER_USED || id == IDC_FILTER_BALANCE || id == IDC_FILTER_INCOME) {
        int filter = SCHEDULE_FILTER_ALL;
        // If no radio button is checked, the filter stays at "all".
        for (int i = 0; kFilterPairs[i] != -1; i += 2)
            if (IsDlgButtonChecked(kFilterPairs[i]))
                filter = kFilterPairs[i + 1];
        // ApplyFilter takes no argument, so the choice has to be in the shared context before the
        // call.
        GetScheduleTreeContext().filter = filter;
        ApplyFilter();
    }
    return result;
}

LRESULT CArdenoBilDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kTreeListOpenDocument)
        return OpenScheduleOfRow(static_cast<int>(lParam));
    // Clicks on other links also end here with 0 and don't reach the base class.
    if (message == CPM_LINKCLICKED) {
        if (wParam == IDC_EXPAND_ALL)
            ExpandAllRows();
        else if (wParam == IDC_MAIN_ONLY)
            ShowMainSchedulesOnly();
        return 0;
    }
    if (message == 0x920)
        return 0;
    return CArdenoBaseDialog::WindowProc(message, wParam, lParam);
}

// Leaves out the base class call, so Enter doesn't close the page; it opens the selected row, and
// only when the tree has the focus.
void CArdenoBilDlg::OnOK()
{
    if (m_tree.m_hWnd && CWnd::GetFocus() == &m_tree)
        m_tree.OpenSelected();
}

int CArdenoBilDlg::GetCurSel()
{
    return m_tree.m_hWnd ? m_tree.GetCurSel() : -1;
}

int CArdenoBilDlg::GetCount()
{
    return m_tree.m_hWnd ? m_tree.GetCount() : 0;
}

bool CArdenoBilDlg::SetCurSel(int index)
{
    return m_tree.m_hWnd && m_tree.SetCurSel(index) != LB_ERR;
}

CNodeInfo* CArdenoBilDlg::GetNodeAt(int index)
{
    return m_tree.GetNodeAt(index);
}

void CArdenoBilDlg::CreateOrEditSchedule(bool create, int flag)
{
    (void)flag;
    EditSchedule(create);
}

// Here index is a move code of OpenScheduleAt, 0 to 3, and not a row.
void CArdenoBilDlg::OpenAt(int index)
{
    OpenScheduleAt(index);
}

void CArdenoBilDlg::SelectAndOpen(int index, int flag)
{
    (void)flag;
    // Opens nothing if the row couldn't be selected, so the selection and the opened schedule
    // agree.
    if (SetCurSel(index))
        OpenScheduleOfRow(index);
}

// Goes through the whole tree and not the shown rows, so schedules behind a filter or a closed
// branch are found too. Nodes without a schedule or a number are left out; otherwise a match on
// name or number is enough, and showAll skips the matching.
int CArdenoBilDlg::FillSearchList(int id, CPList* list, const char* pattern, bool showAll)
{
    if (id != 8031 || !list)
        return 0;
    list->ResetContent();
    CTreeNodePtrList& tree = GetScheduleTree();
    for (int i = 0; i < tree.GetCount(); ++i) {
        const auto* node = dynamic_cast<const CBilageNodeInfo*>(tree.GetAt(i));
        CBlkData2* schedule = node ? GetNodeSchedule(node) : nullptr;
        if (!schedule)
            continue;
        const CString number = schedule->m_scheduleNumber;
        if (number.IsEmpty())
            continue;
        if (!showAll && !RowMatchesPattern(node->m_text, pattern) && !RowMatchesPattern(number, pattern))
            continue;
        // The node id goes with the row, so the choice can be traced to its node without reading
        // the text.
        list->AddItemWithId(StrFormat("%s\t%s", number, node->m_text), node->m_nodeId);
    }
    if (list->GetCount() > 0)
        list->SetCurSel(0);
    return list->GetCount();
}

void CArdenoBilDlg::Redraw()
{
    if (m_tree.m_hWnd)
        m_tree.Invalidate();
}

void CArdenoBilDlg::RefreshTree()
{
    if (m_tree.m_hWnd)
        m_tree.RefreshRows();
}
