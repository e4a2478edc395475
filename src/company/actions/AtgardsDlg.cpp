/*
 * Leads from a node of the schedule tree to the edited actions of its main schedule.
 * ShowScheduleActions climbs to that schedule and opens CAtgardsDlg, whose constructor copies the
 * closing's list and gives the matching template actions the node id. Both grids read and write
 * that copy directly, finding their rows by node id and row index. The standard-action dialog
 * works on the same copy, so what it adds is also lost when the outer dialog is cancelled. OnOK
 * alone writes back, the note and the list together. The printer and the row-actions service must
 * be registered before printing and the menu command work.
 */
#include "company/actions/AtgardsDlg.h"

#include "app/StartupRegistry.h"
#include "app/ToolDialogServices.h"
#include "company/actions/ActionLists.h"
#include "company/actions/ActionScheduleStrings.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "print/PageHeader.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/main/MainSchedule.h"
#include "system/MessageBox.h"
#include "ui/controls/grids/PGridBase.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <memory>

namespace {

// In the order of the ATGCOL_ values. 16 + 4 + 9 + 7 + 4 * 16 = 100, and GetColumnPercent returns
// these numbers as percentages, so widening one column means narrowing another.
const int kColumnChars[ATGCOL_COUNT] = {16, 4, 9, 7, 16, 16, 16, 16};

bool ClosingTakesEdits()
{
    // Asked anew for each edit and not remembered, so a closing that becomes locked while a dialog
    // is open refuses the next change.
    const CBokfData& data = GetBokfData();
    return data.m_IsOpen && !data.IsWriteProtected() && !data.IsLocked(false);
}

ScheduleActionsPrinter& Printer()
{
    // Created at the first call, so a printer can be registered at any time during startup.
    // Callers get a reference because SetScheduleActionsPrinter assigns through it.
    static ScheduleActionsPrinter printer;
    return printer;
}

CBlkData2* MainScheduleOf(int scheduleType, int nodeId)
{
    // Null both when the node id is not found and when the block is of another class. The callers
    // look the schedule up again each time instead of holding a pointer to it, and must test for
    // null.
    return dynamic_cast<CBlkData2*>(GetScheduleCollection().FindBlockByNodeId(scheduleType, nodeId));
}

class CScheduleRowActions : public CRowActionsService
{
public:
    bool ShowRowActions(CWnd* parent, CNodeInfo* statementRow) override { return ShowScheduleActions(parent, statementRow); }
};

} // namespace

// ---- CAtgardsGridData ----------------------------------------------------------------------------

CAtgardsGridData::CAtgardsGridData(CBilageAtgardHanterare* handler, int kod, std::function<bool()> mayChange)
    : m_handler(handler), m_kod(kod), m_mayChange(std::move(mayChange))
{
}

void CAtgardsGridData::Bind(CBilageAtgardHanterare* handler, int kod)
{
    // The handler is borrowed and must outlive its use here. With a null handler the grid shows
    // just the empty last row and stores nothing.
    m_handler = handler;
    m_kod = kod;
}

int CAtgardsGridData::GetRowCount()
{
    // The added row is the empty one for a new action, and its index equals the number of posts:
    // with three posts, rows 0 to 2 hold them and row 3 is empty. The count is therefore never
    // below 1, which CAtgardsDlg::DoModal relies on to recognise a schedule without actions.
    return (m_handler ? m_handler->CountPostsOfSchedule(m_kod) : 0) + 1;
}

CAtgardPost* CAtgardsGridData::PostOfRow(int row) const
{
    // The row counts this schedule's posts and is no index into the whole list. If the list holds
    // posts of schedules 7, 9 and 7, row 1 of schedule 7 is the third post.
    return m_handler ? m_handler->FindPostOfSchedule(m_kod, row) : nullptr;
}

CString& CAtgardsGridData::GetCellText(CString& text, int row, int col)
{
    const CAtgardPost* post = PostOfRow(row);
    text = post ? ActionCellText(*post, col) : CString();
    return text;
}

bool CAtgardsGridData::StoreCellText(int row, int col, const CString& text)
{
    if (!m_handler || row < 0 || row >= GetRowCount() || col < 0 || col >= ATGCOL_COUNT || IsReadOnly(row, col))
        return false;
    // Must be asked before the new post is added below, or a refused edit would leave an empty
    // action behind.
    if (m_mayChange && !m_mayChange())
        return false;
    // The empty last row takes a new action of the user's for this schedule.
    if (row == GetRowCount() - 1)
    {
        auto post = std::make_unique<CAtgardPost>();
        post->Nr.SetValue(m_handler->NextUserNumber());
        post->SortOrder.SetValue(m_handler->NextUserSortOrder());
        // Without the node id the new post would not count as this schedule's, and the lookup
        // below would not find it.
        post->Kod.SetValue(m_kod);
        m_handler->AddPost(std::move(post));
    }
    // After an append the same row index finds the new post: with three posts, an edit in row 3
    // makes the fourth, and the empty row moves on to row 4.
    CAtgardPost* post = PostOfRow(row);
    if (!post)
        return false;
    StoreActionCell(*post, col, text);
    m_modified = true;
    // The data can be used before a grid window exists. The whole grid is redrawn because the row
    // count may have grown.
    if (m_pGrid && m_pGrid->GetSafeHwnd())
        m_pGrid->Redraw();
    return true;
}

CString& CAtgardsGridData::GetColumnHeading(CString& text, int col)
{
    // The heading strings have consecutive resource ids in column order, so columns and strings
    // must be reordered together. The first one also heads the text column of the template grid.
    text = col >= 0 && col < ATGCOL_COUNT ? LoadResString(IDS_ATGARDS_FIRST_HEADING + static_cast<unsigned>(col))
                                          : CString();
    return text;
}

bool CAtgardsGridData::IsReadOnly(int, int col)
{
    // Last year's comment and reference are read-only in every row, the empty last one included.
    // StoreCellText asks this too, so the rule holds for callers other than the grid.
    return col == ATGCOL_KOMMENTAR_FG || col == ATGCOL_HANVISNING_FG;
}

bool CAtgardsGridData::IsCellWrapped(int, int col)
{
    return col != ATGCOL_KLAR && col != ATGCOL_DATUM && col != ATGCOL_SIGN;
}

int CAtgardsGridData::GetCellControl(int row, int col)
{
    return col == ATGCOL_KLAR ? kGridCheckId : CPGridData::GetCellControl(row, col);
}

int CAtgardsGridData::ColumnChars(int col)
{
    return col >= 0 && col < ATGCOL_COUNT ? kColumnChars[col] : 0;
}

bool CAtgardsGridData::IsPrevYearShaded(int row, int col) const
{
    // Only this year's comment and reference turn grey, as a sign that the action was rolled
    // forward and not yet edited. Both colour methods ask here, so the shade is the same whether
    // the cell is drawn as editable or read-only.
    if (col != ATGCOL_KOMMENTAR && col != ATGCOL_HANVISNING)
        return false;
    const CAtgardPost* post = PostOfRow(row);
    return post && post->FromPrevYear.GetValue() != 0;
}

COLORREF CAtgardsGridData::GetEditableCellColor(int row, int col)
{
    return IsPrevYearShaded(row, col) ? kActionGrey : CPGridData::GetEditableCellColor(row, col);
}

COLORREF CAtgardsGridData::GetReadOnlyCellColor(int row, int col)
{
    return IsPrevYearShaded(row, col) ? kActionGrey : CPGridData::GetReadOnlyCellColor(row, col);
}

bool CAtgardsGridData::PrintPageHeading(int, int pageInSection)
{
    BuildPageHeader(GetBokfData(), false, false, this, LoadResString(IDS_ATGARDS_PRINT_TITLE), pageInSection);
    NewLine(100);
    return true;
}

// ---- CAllaBilageAtgardsGridData ------------------------------------------------------------------

CAllaBilageAtgardsGridData::CAllaBilageAtgardsGridData(CBilageAtgardHanterare* handler, int kod)
    : m_handler(handler), m_kod(kod)
{
}

void CAllaBilageAtgardsGridData::Bind(CBilageAtgardHanterare* handler, int kod)
{
    m_handler = handler;
    m_kod = kod;
}

int CAllaBilageAtgardsGridData::GetRowCount()
{
    // There is no extra row here, since template actions can only be ticked. The count stays 0
    // until AssignActionTemplates has given the node id to the actions the schedule's accounts
    // reach.
    return m_handler ? m_handler->CountTemplatesOfSchedule(m_kod) : 0;
}

CString& CAllaBilageAtgardsGridData::GetCellText(CString& text, int row, int col)
{
    text.Empty();
    const CAllaBilageAtgardPost* item = m_handler ? m_handler->FindTemplateOfSchedule(m_kod, row) : nullptr;
    if (!item)
        return text;
    // Val 2, already in the list, shows the same tick as 1; the grey colour and the read-only cell
    // tell them apart.
    if (col == 0)
        text = item->Val.GetValue() == 1 || item->Val.GetValue() == 2 ? "1" : "0";
    else if (col == 1)
        text = item->Kontroll;
    return text;
}

bool CAllaBilageAtgardsGridData::StoreCellText(int row, int col, const CString& text)
{
    CAllaBilageAtgardPost* item = m_handler ? m_handler->FindTemplateOfSchedule(m_kod, row) : nullptr;
    // An action already in the list stays chosen.
    if (!item || col != 0 || item->Val.GetValue() == 2)
        return false;
    // Any text but "1" takes the tick away. Only the mark changes here; the action becomes a post
    // when the dialog calls AddChosenTemplates on OK.
    item->Val.SetValue(text.CompareNoCase("1") == 0 ? 1 : 0);
    if (m_pGrid && m_pGrid->GetSafeHwnd())
        m_pGrid->Redraw();
    return true;
}

CString& CAllaBilageAtgardsGridData::GetColumnHeading(CString& text, int col)
{
    text = col == 0 ? LoadResString(IDS_ATGARDS_INCLUDED_HEADING) : col == 1 ? LoadResString(IDS_ATGARDS_FIRST_HEADING)
                                                                           : CString();
    return text;
}

bool CAllaBilageAtgardsGridData::IsReadOnly(int row, int col)
{
    if (col != 0)
        return true;
    // A tick cell is closed only for an action already in the list. A row without an action counts
    // as editable here, but StoreCellText refuses it.
    const CAllaBilageAtgardPost* item = m_handler ? m_handler->FindTemplateOfSchedule(m_kod, row) : nullptr;
    return item && item->Val.GetValue() == 2;
}

int CAllaBilageAtgardsGridData::GetCellControl(int row, int col)
{
    return col == 0 ? kGridCheckId : CPGridData::GetCellControl(row, col);
}

COLORREF CAllaBilageAtgardsGridData::GetEditableCellColor(int row, int col)
{
    const CAllaBilageAtgardPost* item = m_handler ? m_handler->FindTemplateOfSchedule(m_kod, row) : nullptr;
    return item && item->Val.GetValue() == 2 ? kActionGrey : CPGridData::GetEditableCellColor(row, col);
}

COLORREF CAllaBilageAtgardsGridData::GetReadOnlyCellColor(int row, int col)
{
    const CAllaBilageAtgardPost* item = m_handler ? m_handler->FindTemplateOfSchedule(m_kod, row) : nullptr;
    return item && item->Val.GetValue() == 2 ? kActionGrey : CPGridData::GetReadOnlyCellColor(row, col);
}

// ---- the template actions of a main schedule -------------------------------------------------------

void AssignActionTemplates(CBilageAtgardHanterare& handler, int scheduleType, int nodeId)
{
    // For other schedule types the templates are left as they are, and a schedule that was never
    // given any then gets the message that it has no matching accounts.
    if (scheduleType != kMainScheduleType)
        return;
    const auto* main = dynamic_cast<const CBlk000*>(GetScheduleCollection().FindBlockByNodeId(scheduleType, nodeId));
    if (!main)
        return;
    // The schedule reports its base accounts to the target, which carries the list and the node id
    // to hand out. An account 1510 thus gives this node id to a template action with the interval
    // "1500-1599".
    CScheduleTemplateTarget target{&handler, nodeId};
    main->CollectBaseAccounts(&target);
}

// ---- CStandardAtgardsDlg ---------------------------------------------------------------------------

CStandardAtgardsDlg::CStandardAtgardsDlg(CBilageAtgardHanterare* handler, int scheduleType, int nodeId, CWnd* parent)
    : CArdenoBaseDialog(IDD_STANDARD_ATGARDS, parent), m_handler(handler), m_scheduleType(scheduleType),
      m_nodeId(nodeId), m_gridData(handler, nodeId)
{
}

BOOL CStandardAtgardsDlg::OnInitDialog()
{
    CArdenoBaseDialog::OnInitDialog();
    m_gridData.Bind(m_handler, m_nodeId);
    // Must come before the count below, which finds template actions by the node id assigned here.
    if (m_handler)
        AssignActionTemplates(*m_handler, m_scheduleType, m_nodeId);
    if (!m_handler || m_handler->CountTemplatesOfSchedule(m_nodeId) == 0)
    {
        // Ending the dialog during its initialisation closes it before the user can work in it.
        // DoModal then returns IDCANCEL, which RunStandardActions passes on as nothing chosen.
        PMessageBoxWarning(LoadResString(IDS_ATGARDS_NO_ACCOUNTS), "OK", 1, -1);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Marks the actions before the grid is attached, so those already in the list are shown ticked
    // and locked from the start.
    m_handler->MarkTemplateChoices();
    m_grid.AttachData(this, IDC_ATGARDS_GRID, &m_gridData, nullptr);
    return TRUE;
}

void CStandardAtgardsDlg::OnOK()
{
    // A tick still being edited is held by the grid alone and would be missed by
    // AddChosenTemplates without this.
    if (m_grid.GetSafeHwnd())
        m_grid.StoreCurrentCell();
    if (m_handler)
        m_handler->AddChosenTemplates();
    EndDialog(IDOK);
}

LRESULT CStandardAtgardsDlg::OnQueryChange(WPARAM, LPARAM)
{
    // The choice becomes actions of the closing: a locked or read-only closing takes none.
    return ClosingTakesEdits() ? 1 : 0;
}

// ---- CAtgardsDlg -----------------------------------------------------------------------------------

CAtgardsDlg::CAtgardsDlg(int scheduleType, int nodeId, CWnd* parent)
    : CArdenoBaseDialog(IDD_ATGARDS, parent), m_scheduleType(scheduleType), m_nodeId(nodeId),
      m_gridData(&m_copy, nodeId, [this] { return CanChangeControl(); })
{
    // Static because anchorTable keeps only a pointer to the rows; the row with id -1 ends the
    // table.
    static const PDialogAnchor kAnchors[] = {
        {IDC_ATGARDS_GRID, 1, 1},    {IDC_ATGARDS_NOTE_LABEL, 0, -1}, {IDC_ATGARDS_NOTE, 1, -1},
        {IDC_ATGARDS_MORE, 0, -1},   {IDC_ATGARDS_REMOVE, 0, -1},    {IDC_ATGARDS_PRINT, 0, -1},
        {IDC_ATGARDS_OK, -1, -1},    {IDCANCEL, -1, -1},             {IDC_ATGARDS_HELP, -1, -1},
        {-1, 0, 0},
    };
    anchorTable = kAnchors;
    // Done here and not in OnInitDialog, because DoModal needs the posts and the assigned
    // templates before any window exists. The copy comes first, since it also loads the template
    // that the assignment works on.
    m_copy.CopyFrom(GetScheduleActions());
    AssignActionTemplates(m_copy, m_scheduleType, m_nodeId);
}

BOOL CAtgardsDlg::OnInitDialog()
{
    CArdenoBaseDialog::OnInitDialog();
    if (CBlkData2* main = MainScheduleOf(m_scheduleType, m_nodeId))
        SetDlgItemText(IDC_ATGARDS_NOTE, main->GetComment());
    m_grid.AttachData(this, IDC_ATGARDS_GRID, &m_gridData, nullptr);
    if (CWnd* print = GetDlgItem(IDC_ATGARDS_PRINT))
        print->EnableWindow(HasScheduleActionsPrinter());
    return TRUE;
}

INT_PTR CAtgardsDlg::DoModal()
{
    // A schedule without actions starts with the choice of standard actions; cancelling it
    // cancels the whole dialog.
    if (m_gridData.GetRowCount() == 1 && !RunStandardActions())
        return IDCANCEL;
    return CArdenoBaseDialog::DoModal();
}

LRESULT CAtgardsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The rows take the height of their texts in the columns as they are now laid out.
    if (message == CPM_COLUMNSCHANGED && m_grid.GetSafeHwnd())
        m_grid.FitRowHeights();
    return CArdenoBaseDialog::WindowProc(message, wParam, lParam);
}

BOOL CAtgardsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The buttons' other notifications (focus) are no presses.
    if (HIWORD(wParam) != BN_CLICKED && lParam != 0)
        return CArdenoBaseDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam))
    {
    // This button's id is 1000 and not IDOK, so its press has to be led to OnOK here.
    case IDC_ATGARDS_OK: OnOK(); return TRUE;
    case IDC_ATGARDS_MORE: OnMore(); return TRUE;
    case IDC_ATGARDS_REMOVE: OnRemove(); return TRUE;
    case IDC_ATGARDS_PRINT: OnPrint(); return TRUE;
    default: return CArdenoBaseDialog::OnCommand(wParam, lParam);
    }
}

bool CAtgardsDlg::CanChangeControl() const
{
    // One answer for the grid's callback, OnQueryChange, OnRemove and OnOK, so that they cannot
    // disagree on whether the closing takes edits.
    return ClosingTakesEdits();
}

LRESULT CAtgardsDlg::OnQueryChange(WPARAM, LPARAM)
{
    return CanChangeControl() ? 1 : 0;
}

bool CAtgardsDlg::RunStandardActions()
{
    // Before the first DoModal this dialog has no window of its own, so the choice then opens over
    // the parent window instead.
    CStandardAtgardsDlg dialog(&m_copy, m_scheduleType, m_nodeId, GetSafeHwnd() ? this : m_pParentWnd);
    const bool chosen = dialog.DoModal() == IDOK;
    RefreshGrid();
    return chosen;
}

void CAtgardsDlg::OnMore()
{
    // Warns here without opening the other dialog just to have it close itself.
    if (m_copy.CountTemplatesOfSchedule(m_nodeId) == 0)
    {
        PMessageBoxWarning(LoadResString(IDS_ATGARDS_NO_ACCOUNTS), "OK", 1, -1);
        return;
    }
    // The result is ignored: cancelling the choice here leaves this dialog open, unlike in
    // DoModal.
    RunStandardActions();
}

void CAtgardsDlg::OnRemove()
{
    if (!CanChangeControl())
        return;
    int row = -1, col = -1;
    // The empty last row has no post and nothing to remove.
    if (!m_gridData.GetCurrentCell(row, col) || !m_gridData.PostOfRow(row))
        return;
    // Only the first button, answer 1, goes on to the removal.
    if (PMessageBoxQuestion(LoadResString(IDS_ATGARDS_REMOVE_QUESTION), LoadResString(IDS_ATGARDS_REMOVE_BUTTONS), 2, 2) != 1)
        return;
    // The grid row is also the post's index within the schedule. Only the working copy loses the
    // post, so cancelling the dialog keeps it in the closing.
    m_copy.RemovePostOfSchedule(m_nodeId, row);
    RefreshGrid();
}

void CAtgardsDlg::OnPrint()
{
    ScheduleActionsPrinter& printer = Printer();
    if (!printer)
        return;
    // Brings the text being typed into the working copy before the posts are copied for the
    // printout.
    if (m_grid.GetSafeHwnd())
        m_grid.StoreCurrentCell();
    // The list lives only until this method returns, so the printer must be finished with it by
    // then.
    CStandardAtgardHanterare list(ACTIONS_PRINT);
    for (int i = 0; i < m_copy.CountPostsOfSchedule(m_nodeId); ++i)
    {
        auto copy = std::make_unique<CAtgardPost>();
        // The print list owns its posts, so it gets copies and the working copy keeps its own. The
        // index is below the count, so the lookup finds a post.
        copy->CopyFrom(*m_copy.FindPostOfSchedule(m_nodeId, i));
        list.AddPost(std::move(copy));
    }
    CString note;
    // Taken from the field and not from the schedule, so the printout shows the note as typed,
    // even if not yet saved.
    GetDlgItemText(IDC_ATGARDS_NOTE, note);
    printer(this, list, note);
}

void CAtgardsDlg::OnOK()
{
    // Must precede the copy back, or the cell being edited would be missing from the closing. In a
    // locked closing StoreCellText refuses the text.
    if (m_grid.GetSafeHwnd())
        m_grid.StoreCurrentCell();
    // A closing that takes no edits keeps its actions and note: the dialog only showed them.
    if (!CanChangeControl())
    {
        EndDialog(IDCANCEL);
        return;
    }
    // If the schedule can no longer be found, the note is dropped but the actions are still
    // stored.
    if (CBlkData2* main = MainScheduleOf(m_scheduleType, m_nodeId))
    {
        CString note;
        GetDlgItemText(IDC_ATGARDS_NOTE, note);
        main->SetComment(note);
    }
    // Replaces the whole list, with the posts of all other schedules as they were when the dialog
    // was constructed, so the closing's list must not change while it is open. The views are
    // refreshed afterwards, when they can read the new actions.
    GetScheduleActions().CopyFrom(m_copy);
    GetDataHost().RefreshAllViews();
    EndDialog(IDOK);
    GetBokfData().SetModified(true);
}

void CAtgardsDlg::RefreshGrid()
{
    // There is no grid window while the choice of standard actions runs before the dialog itself.
    if (m_grid.GetSafeHwnd())
        m_grid.Redraw();
}

// ---- the service -------------------------------------------------------------------------------

void SetScheduleActionsPrinter(ScheduleActionsPrinter printer)
{
    // Replaces an earlier printer; an empty function unregisters it. The print button reads the
    // state in OnInitDialog, so an open dialog keeps its button as it was.
    Printer() = std::move(printer);
}

bool HasScheduleActionsPrinter()
{
    return static_cast<bool>(Printer());
}

CNodeInfo* FindMainScheduleNodeAbove(CNodeInfo* node)
{
    CTreeNodePtrList& tree = GetScheduleTree();
    // A node that is not in the tree has no parent to climb to and gives null, like a null node.
    if (!node || tree.IndexOf(node) < 0)
        return nullptr;
    // Each step goes to a lower level, so the walk ends within the tree's depth.
    for (int steps = 0; node && steps <= tree.GetCount(); ++steps)
    {
        // The node is tested before its parent, so a main schedule gives itself, and a node two
        // levels below one gives it after two steps. Nodes of other classes or schedule types are
        // passed over.
        if (const auto* schedule = dynamic_cast<const CBilageNodeInfo*>(node);
            schedule && schedule->m_scheduleType == kMainScheduleType)
            return node;
        node = tree.GetParentNode(node);
    }
    return nullptr;
}

bool ShowScheduleActions(CWnd* parent, CNodeInfo* node)
{
    const auto* main = dynamic_cast<const CBilageNodeInfo*>(FindMainScheduleNodeAbove(node));
    // Tested before the dialog is made, because its constructor already copies the closing's
    // actions.
    if (!main || !GetBokfData().m_IsOpen)
        return false;
    CAtgardsDlg dialog(main->m_scheduleType, main->m_nodeId, parent);
    // OnOK also ends with IDCANCEL when the closing takes no edits, so looking at a locked closing
    // never marks it as modified here.
    if (dialog.DoModal() != IDOK)
        return false;
    GetBokfData().SetModified(true);
    return true;
}

void RegisterScheduleActionDialogs()
{
    // Static because the registry is given a pointer to the object, which must stay valid after
    // this function returns. A repeated call registers the same object again.
    static CScheduleRowActions service;
    GetStartupRegistry().ReplaceService<CRowActionsService>(&service);
}
