/*
 * Runs the editor page for the balance sheet or income statement template; m_IsBalanceSheet picks
 * which and must be set first, since Shown depends on it. Commands arrive in OnCommand, test the
 * selected row, alter the shared template in place and mostly finish in ChangeEnding, which
 * records an undo snapshot, marks the page changed, relinks accounts when asked and refills the
 * list. The list points into the template's own rows, so an account number or row id is noted
 * before a relink and selected again after it. Undo copies a snapshot back over the template.
 */
#include "pages/statements/BrRrMallDlg.h"

#include "app/AppMainFrame.h"
#include "app/AppMessages.h"
#include "app/DialogView.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "pages/accounts/AccountDialogs.h"
#include "print/PrintHandler.h"
#include "pages/report/TranslateDlg.h"
#include "schedules/framework/main/MainSchedule.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "pages/statements/AvrDiffMallDlg.h"
#include "pages/statements/BrRrSkapaRad.h"
#include "pages/statements/KontoKopplaRadDlg.h"
#include "pages/statements/StatementCheckService.h"
#include "pages/statements/TemplateImportExport.h"
#include "system/MessageBox.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrUtil.h"

namespace {

enum : unsigned {
    IDS_MALL_TITLE_BALANCE = 31250,
    IDS_MALL_TITLE_INCOME = 31251,
    IDS_MALL_PREVIEW = 31252,
    IDS_MALL_PREVIEW_ABRIDGED_BALANCE = 31253,
    IDS_MALL_PREVIEW_ABRIDGED_INCOME = 31254,
    IDS_MALL_K2_DELETE_REFUSED = 31255,
    IDS_MALL_DELETE_ROWS_BELOW = 31256,
    IDS_MALL_YES_NO = 31257,
    IDS_MALL_OK = 31258,
    IDS_MALL_YES_NO_CANCEL = 31259,
    IDS_MALL_MOVE_PREVIOUS_ROUNDING = 31260,
    IDS_MALL_ROUNDING_NEEDS_ACCOUNTS = 31261,
    IDS_MALL_REMOVE_BALANCE_ROUNDING = 31262,
    IDS_MALL_REMOVE_INCOME_ROUNDING = 31263,
    IDS_MALL_REMOVE_PREVIOUS_ALSO = 31264,
    IDS_MALL_REMOVE_PREVIOUS = 31265,
    IDS_MALL_ACCOUNTS_NOT_TRANSLATED = 31266,
    IDS_MALL_DELETE_ROW = 59421,
    IDS_MALL_SAVE_CHANGES = 59422,
    IDS_MALL_DELETE_UNNAMED = 59424,
    IDS_MALL_DELETE_WITH_ROWS = 61068,
    IDS_MALL_CHECK_CLEAN = 61163,
};

// The view notices the page answers.
constexpr UINT kViewNotification = WM_CLOSINGDATA_CHANGED; // 2376
constexpr UINT kAccountRowActivated = kTreeListOpenDocument; // 2317

// The two year columns are given with their ids negated, and -1 closes the table.
const int kColumns[] = {IDC_MALL_TEXT_HEADER, -IDC_MALL_CURRENT_HEADER, -IDC_MALL_PREVIOUS_HEADER,
                        IDC_MALL_OTHER_HEADER, -1};
const int kSelectionPairs[] = {IDC_MALL_SHOW_ALL, 1, IDC_MALL_SHOW_USED, 0, -1, -1};

// The entry with id -1 ends the table and must stay last: OnInitDialog copies everything before it
// and adds a new end after the link controls.
const PDialogAnchor kAnchors[] = {
    {IDC_MALL_LIST, 1, 1},
    {IDC_MALL_CURRENT_HEADER, -1, 0},
    {IDC_MALL_PREVIOUS_HEADER, -1, 0},
    {IDC_MALL_OTHER_HEADER, -1, 0},
    {IDC_MALL_MOVE_DOWN, 0, -1},
    {IDC_MALL_MOVE_UP, 0, -1},
    {IDC_MALL_SELECTION_LABEL, 0, -1},
    {IDC_MALL_SHOW_ALL, 0, -1},
    {IDC_MALL_SHOW_USED, 0, -1},
    {IDC_MALL_EXPAND_ALL, -1, -1},
    {IDC_MALL_HEADINGS_ONLY, -1, -1},
    {IDC_MALL_PREVIEW, 0, -1},
    {IDC_MALL_PREVIEW_ENGLISH, 0, -1},
    {IDC_MALL_ABRIDGED_SETTINGS, -1, -1},
    {-1, 0, 0},
};

// The page last opened, not owned. OnInitDialog sets it, and the destructor clears it only if it
// still names that page, so closing an older page leaves a newer one in place.
CBrRrMallDlg* g_open = nullptr;

// While the function is empty the settings button stays hidden and ShowAbridgedSettings does
// nothing.
AbridgedIncomeSettingsFunction& AbridgedSettings()
{
    static AbridgedIncomeSettingsFunction function;
    return function;
}

// Covers the ways a selection can fail to be a real row: no node, the shared end node, or a row of
// the end kind. Callers test this before they read the row, so they need no null test of their
// own.
bool IsEndRow(const CNodeInfo* node)
{
    return !node || node == &g_EndNode || node->m_kind == BRRR_END;
}

bool IsK2Framework()
{
    return GetBokfData().m_Framework == FRAMEWORK_K2;
}

bool IsSumRow(const CBrRrMallNodeInfo* row)
{
    return row && row->m_kind == BRRR_SUM;
}

// Only button 1 counts as yes; any other answer means no.
bool AskYes(unsigned textId)
{
    return PMessageBoxQuestion(LoadResString(textId), LoadResString(IDS_MALL_YES_NO), 1, 2) == 1;
}

void Warn(unsigned textId)
{
    PMessageBoxWarning(LoadResString(textId), LoadResString(IDS_MALL_OK));
}

// A finding as one error line: the text, then the detail with its tabs as blanks.
CString FindingText(const CStatementCheckFinding& finding)
{
    CString detail = finding.detail;
    detail.Replace("\t", " ");
    CString text = finding.text + detail;
    text.Replace("\t", "");
    return text;
}

} // namespace

CBrRrMallDlg* GetOpenTemplateEditorPage()
{
    return g_open;
}

void SetAbridgedIncomeSettingsFunction(AbridgedIncomeSettingsFunction function)
{
    AbridgedSettings() = std::move(function);
}

const AbridgedIncomeSettingsFunction& GetAbridgedIncomeSettingsFunction()
{
    return AbridgedSettings();
}

CBrRrMallDlg::CBrRrMallDlg(CWnd* parent) : CArdenoBaseDialog(IDD_BRRR_MALL, parent)
{
    // The fixed table serves until OnInitDialog knows the link controls and points anchorTable at
    // m_Anchors.
    anchorTable = kAnchors;
}

CBrRrMallDlg::~CBrRrMallDlg()
{
    // The controls go before the members that hold them.
    if (IsWindow())
        DestroyWindow();
    if (g_open == this)
        g_open = nullptr;
    // Marks belong to one visit of the page.
    CBrRrTreeNodePtrList& list = Shown();
    for (int i = 0; i < list.GetCount(); ++i)
        list.GetAt(i)->m_mark = 0;
}

// Returns the program's own template, not a copy, so an edit on this page is at once seen by other
// code that reads it.
CBrRrTreeNodePtrList& CBrRrMallDlg::Shown()
{
    return m_IsBalanceSheet ? GetBalanceSheetTemplate() : GetIncomeStatementTemplate();
}

// ---- Opening ---------------------------------------------------------------------------------------------

BOOL CBrRrMallDlg::OnInitDialog()
{
    const BOOL result = CArdenoBaseDialog::OnInitDialog();
    g_open = this;
    CBokfData& data = GetBokfData();
    // Form value 2 is the abridged income statement, the same test that PreviewFlags makes.
    const bool abridgedIncome = data.m_IncomeStatementForm.GetValue() == 2;
    unsigned preview = IDS_MALL_PREVIEW;
    if (m_IsBalanceSheet) {
        m_strTitle = LoadResString(IDS_MALL_TITLE_BALANCE);
        if (data.GetBalanceSheetKind() == BALANCESHEET_ABRIDGED)
            preview = IDS_MALL_PREVIEW_ABRIDGED_BALANCE;
    } else {
        m_strTitle = LoadResString(IDS_MALL_TITLE_INCOME);
        if (abridgedIncome)
            preview = IDS_MALL_PREVIEW_ABRIDGED_INCOME;
    }
    SetDlgItemText(IDC_PAGE_TITLE, m_strTitle);
    SetDlgItemText(IDC_MALL_PREVIEW, LoadResString(preview));
    const bool abridgedSettings =
        !m_IsBalanceSheet && abridgedIncome && !IsK2Framework() && GetAbridgedIncomeSettingsFunction();
    if (CWnd* button = GetDlgItem(IDC_MALL_ABRIDGED_SETTINGS))
        button->ShowWindow(abridgedSettings ? SW_SHOW : SW_HIDE);
    if (CWnd* button = GetDlgItem(IDC_MALL_PREVIEW_ENGLISH))
        button->ShowWindow(data.GetEnglishSwitch() == 1 ? SW_SHOW : SW_HIDE);

    // Side, owner and drop question are set before the list is attached to its control, so they
    // hold from its first message on.
    m_List.IsBalanceSheet = m_IsBalanceSheet ? 1 : 0;
    m_List.OwnerPage = this;
    // A drop is a change: the closing's locks are asked before the list moves anything.
    m_List.MayDrop = [this] { return MayChange(); };
    // If the control cannot be subclassed, m_ListAttached is not set and the methods that need the
    // list return early.
    if (m_List.SubclassDlgItem(IDC_MALL_LIST, this)) {
        m_ListAttached = true;
        if (m_List.GetColumnCount() == 0)
            m_List.SetColumnIds(kColumns);
    }
    m_Selection.AttachGroupPairs(this, kSelectionPairs);
    m_Selection.SetSelection(GetStatementContext().m_ShowAllRows ? IDC_MALL_SHOW_ALL : IDC_MALL_SHOW_USED);
    // Must run before the anchors are computed below, so that they start from the moved places.
    if (data.IsK2AnnualClosing())
        LayOutForK2();
    // The links' clickable runs keep their place beside the links.
    m_Anchors.assign(std::begin(kAnchors), std::end(kAnchors) - 1);
    for (int group : {IDC_MALL_EXPAND_ALL, IDC_MALL_HEADINGS_ONLY}) {
        // Room for seven ids and a closing entry; the ids end at 0 or -1.
        int ids[8] = {};
        CollectTextButtons(ids, group);
        for (int i = 0; i < 7 && ids[i] != 0 && ids[i] != -1; ++i)
            m_Anchors.push_back({ids[i], -1, -1});
    }
    m_Anchors.push_back({-1, 0, 0});
    // The pointer is taken after the last push_back: a growing vector moves its storage and would
    // leave anchorTable pointing at freed memory.
    anchorTable = m_Anchors.data();
    ComputeAnchorLayout(true, -1, -1);
    Refill();
    if (m_ListAttached && m_List.GetCount() > 0)
        m_List.SetCurSel(0);
    return result;
}

// Hides the move buttons, since CanMoveSelected allows no move in a K2 annual closing, and slides
// the selection controls left into their place. With the down button at 20 and the label at 140
// the shift is 120, so the label lands at 20 and a button at 200 lands at 80.
void CBrRrMallDlg::LayOutForK2()
{
    CWnd* down = GetDlgItem(IDC_MALL_MOVE_DOWN);
    CWnd* label = GetDlgItem(IDC_MALL_SELECTION_LABEL);
    if (!down || !label)
        return;
    CRect downPlace, labelPlace;
    down->GetWindowRect(&downPlace);
    label->GetWindowRect(&labelPlace);
    // Both places are in screen units; the window's own position cancels out in the difference.
    const int shift = labelPlace.left - downPlace.left;
    for (int id : {IDC_MALL_MOVE_DOWN, IDC_MALL_MOVE_UP})
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(SW_HIDE);
    for (int id : {IDC_MALL_SELECTION_LABEL, IDC_MALL_SHOW_ALL, IDC_MALL_SHOW_USED})
        if (CWnd* control = GetDlgItem(id)) {
            CRect place;
            control->GetWindowRect(&place);
            // MoveWindow places a child in its parent's client units, so the screen place is
            // converted first.
            ScreenToClient(&place);
            control->MoveWindow(place.left - shift, place.top, place.Width(), place.Height(), TRUE);
        }
}

void CBrRrMallDlg::Refill()
{
    if (!m_ListAttached)
        return;
    // The index is kept, not the row: after an insertion or a relink the same index may hold
    // another row, so callers that care select by account or row id afterwards. An index past the
    // new end is not selected again.
    const int selected = m_List.GetCurSel();
    m_List.Recalculate();
    m_List.RebuildRows();
    if (selected >= 0 && selected < m_List.GetCount())
        m_List.SetCurSel(selected);
    m_List.Invalidate();
    // Whether a row can move depends on the selection, so the buttons are set after it is back.
    for (int id : {IDC_MALL_MOVE_DOWN, IDC_MALL_MOVE_UP})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(CanMoveSelected());
}

void CBrRrMallDlg::RefillAfterImport()
{
    Refill();
}

// ---- States ----------------------------------------------------------------------------------------------

int CBrRrMallDlg::GetPageState()
{
    // In a view the view's bits count; a page without one goes by the state that SetPageState
    // kept.
    return m_pView ? m_pView->GetRecordStateBits() : m_OwnState;
}

void CBrRrMallDlg::SetPageState(int state)
{
    m_OwnState = state;
    if (auto* view = dynamic_cast<CDialogView2*>(m_pView ? m_pView->GetSiteView() : nullptr))
        view->SetRecordState(state);
}

// The last record holds the template as the latest change left it. With update set, that record
// first gets the selection an undo should return to: the drop index while a row is being dropped,
// otherwise the current index. The new record's 0 is replaced in the same way when the next change
// comes.
void CBrRrMallDlg::PushUndoState(bool update)
{
    if (update && m_ListAttached && !m_UndoList.empty())
        m_UndoList.back()->m_Selection = m_List.DropIndex != -1 ? m_List.DropIndex : m_List.GetCurSel();
    auto record = std::make_unique<CUndoRec>();
    record->m_List.CopyFrom(Shown());
    record->m_Selection = 0;
    m_UndoList.push_back(std::move(record));
}

// Closes a change already made in the template. The snapshot is taken before relinking and so
// holds the rows as the change left them. Refill comes last because relinking makes the account
// rows anew while the list still points to the old ones. After a call with relink set, callers
// must not use an account row pointer they held before.
void CBrRrMallDlg::ChangeEnding(bool relink)
{
    m_Changed = true;
    PushUndoState(true);
    SetPageState(kMallStateChanged);
    if (relink)
        LinkAccountsToTemplateRows(Shown());
    Refill();
}

// Removes two records and adds one. With snapshots S0, S1, S2 the first pop drops S2, the present
// state; S1 is copied back and popped, then pushed afresh, which leaves S0, S1. With S0, S1 the
// second pop empties the stack, which means the starting state is back, so the page is marked
// unchanged before S0 is pushed again.
void CBrRrMallDlg::Undo()
{
    if (m_UndoList.empty()) {
        SetPageState(kMallStateUnchanged);
        PushUndoState(false);
        return;
    }
    m_UndoList.pop_back();
    // Only the base record was there, so there is nothing to restore; a new base is made from the
    // present rows.
    if (m_UndoList.empty()) {
        SetPageState(kMallStateUnchanged);
        PushUndoState(false);
        return;
    }
    // The rows go: the list must not keep them as item data.
    if (m_ListAttached)
        m_List.ResetContent();
    Shown().CopyFrom(m_UndoList.back()->m_List);
    // The registry names the rounding rows the restored flags name, as it did then.
    SetRoundingRowsFromFlags(Shown(), m_IsBalanceSheet);
    // Read before the pop, which frees the record.
    const int selection = m_UndoList.back()->m_Selection;
    m_UndoList.pop_back();
    if (m_UndoList.empty())
        SetPageState(kMallStateUnchanged);
    PushUndoState(false);
    ReloadAllScheduleLinks(-1);
    Refill();
    if (m_ListAttached && selection >= 0 && selection < m_List.GetCount())
        m_List.SetCurSel(selection);
}

// The rows were already changed in the template itself, so nothing is copied here; the closing is
// marked modified and the schedules reload their links to the rows.
void CBrRrMallDlg::Apply()
{
    SetPageState(kMallStateUnchanged);
    PushUndoState(true);
    ReloadAllScheduleLinks(-1);
    GetBokfData().SetModified(true);
    Refill();
}

bool CBrRrMallDlg::MayChange()
{
    return ConfirmStartModify() != 0;
}

// ---- Selection -------------------------------------------------------------------------------------------

void CBrRrMallDlg::SelectAccountRow(int account)
{
    // The first account row with the number is taken; if there is none, the selection stays. This
    // finds an account again after a relink, when the old row pointer no longer holds.
    CBrRrTreeNodePtrList& list = Shown();
    for (int i = 0; i < list.GetCount(); ++i) {
        CBrRrMallNodeInfo* row = list.RowAt(i);
        if (row->IsAccountRow() && row->AccountNumber() == account) {
            m_List.SelectNode(row);
            return;
        }
    }
}

void CBrRrMallDlg::SelectRowId(uint32_t rowId)
{
    // Meant for rows that are not account rows; an id no longer in the template leaves the
    // selection alone.
    if (CBrRrMallNodeInfo* row = Shown().FindRow(rowId))
        m_List.SelectNode(row);
}

// The argument is 0 for the first row, 1 for the next, 2 for the previous and 3 for the last, as
// OnCommand sends it. Next on the last row and previous on the first stop here. In an empty list
// the current index is -1 and the last one is also -1, so both stop there too.
void CBrRrMallDlg::SelectRow(int how)
{
    if (!m_ListAttached)
        return;
    m_List.SetFocus();
    const int current = m_List.GetCurSel();
    if (how == 1 && current >= m_List.GetCount() - 1)
        return;
    if (how == 2 && current <= 0)
        return;
    m_List.MoveSelection(how);
}

// ---- Rows ------------------------------------------------------------------------------------------------

void CBrRrMallDlg::CreateOrChangeRow(bool create)
{
    if (!m_ListAttached || !MayChange())
        return;
    CBrRrMallNodeInfo* selected = m_List.GetSelectedRow();
    // A new row can be made from the end row or with nothing selected; a change needs a real row.
    if (!create && IsEndRow(selected))
        return;
    // Noted before the dialog and the relink, which can replace the row behind the pointer. An
    // account is found again by its number, another row by its id; 0 means that no account row was
    // selected.
    const int account = selected && selected->IsAccountRow() ? selected->AccountNumber() : 0;
    const uint32_t rowId = selected ? selected->RowId() : 0;
    CBrRrMallNodeInfo blank;
    CBrRrSkapaRad dialog(&m_List, create ? &blank : selected, create, m_IsBalanceSheet, this);
    if (dialog.DoModal() != IDOK) {
        Refill();
        return;
    }
    ChangeEnding(true);
    if (!create) {
        if (account != 0)
            SelectAccountRow(account);
        else
            SelectRowId(rowId);
    }
}

// An account row stands for an account, so its change goes to the account dialog and not to the
// template: the accounts are relinked, but no undo record is made and the page is not marked
// changed. Other rows go through CreateOrChangeRow, which does both.
void CBrRrMallDlg::ChangeSelected()
{
    if (!m_ListAttached)
        return;
    CBrRrMallNodeInfo* selected = m_List.GetSelectedRow();
    if (IsEndRow(selected))
        return;
    if (!selected->IsAccountRow()) {
        CreateOrChangeRow(false);
        return;
    }
    const int account = selected->AccountNumber();
    if (account != 0 && EditAccount(account, this)) {
        LinkAccountsToTemplateRows(Shown());
        Refill();
        SelectAccountRow(account);
    }
}

// The refusals come first, then the question to the user, and the closing's locks last, so a
// deletion that is refused or given up never asks about them.
void CBrRrMallDlg::DeleteSelectedRow()
{
    if (!m_ListAttached)
        return;
    CBrRrMallNodeInfo* row = m_List.GetSelectedRow();
    if (!row)
        return;
    if (IsK2Framework() && (row->m_kind == BRRR_HEADING || IsSumRow(row))) {
        Warn(IDS_MALL_K2_DELETE_REFUSED);
        return;
    }
    CBrRrTreeNodePtrList& list = Shown();
    const int index = list.IndexOf(row);
    // The subtree size counts the row itself, so more than 1 means that rows lie below it.
    const bool rowsBelow = index >= 0 && list.GetSubtreeSize(row) > 1;
    // A top heading can go only when nothing lies below it; its rows have to be deleted first.
    if (row->m_kind == BRRR_TOP_HEADING && rowsBelow) {
        PMessageBoxInfo(LoadResString(IDS_MALL_DELETE_ROWS_BELOW), LoadResString(IDS_MALL_OK));
        return;
    }
    if (IsEndRow(row))
        return;
    CString question;
    // The row's text is put into the question at %1, so a row without text needs a question of its
    // own.
    if (row->m_text.IsEmpty())
        question = LoadResString(IDS_MALL_DELETE_UNNAMED);
    else {
        question = LoadResString(rowsBelow ? IDS_MALL_DELETE_WITH_ROWS : IDS_MALL_DELETE_ROW);
        question.Replace("%1", row->m_text);
    }
    if (PMessageBoxQuestion(question, LoadResString(IDS_MALL_YES_NO), 1, 2) != 1)
        return;
    if (!MayChange())
        return;
    // Relinking derives the account rows from the headings' intervals. Removing the row alone
    // would let the next relink bring it back, so the account is taken out of the intervals
    // instead.
    if (row->IsAccountRow()) {
        // The account leaves its heading's intervals; relinking leaves it unplaced.
        if (CBrRrMallNodeInfo* parent = list.ParentRow(row))
            parent->m_Intervals = RemoveAccountFromIntervals(parent->m_Intervals, row->AccountNumber());
    } else {
        const int size = list.GetSubtreeSize(row);
        // Empties the statement mark of each account row in the subtree while the rows still
        // exist. For index 4 and size 3 these are rows 4, 5 and 6.
        for (int i = index; i < index + size && i < list.GetCount(); ++i)
            if (list.RowAt(i)->IsAccountRow())
                MoveInStatementMark(list.RowAt(i)->m_text, "");
        // The neighbour is found while the row still has its place; after DeleteSubtree the row
        // pointer is good only for the comparison below. Selecting the neighbour before
        // ChangeEnding lets Refill keep its index.
        CNodeInfo* next = m_List.GetPrevSiblingOrParent(row);
        m_List.DeleteSubtree(row);
        if (!IsEndRow(next) && next != row)
            m_List.SelectNode(next);
    }
    ChangeEnding(true);
}

// Asked for the state of the buttons and again by MoveSelected, so a command that comes from a
// stale button moves nothing. Account rows are refused because their heading's intervals decide
// where they stand. A K2 annual closing allows no move at all; the K2 framework otherwise allows
// lines, empty rows and page breaks.
bool CBrRrMallDlg::CanMoveSelected()
{
    if (!m_ListAttached)
        return false;
    const CBrRrMallNodeInfo* row = m_List.GetSelectedRow();
    if (IsEndRow(row) || row->IsAccountRow())
        return false;
    if (GetBokfData().IsK2AnnualClosing())
        return false;
    if (IsK2Framework())
        return row->m_kind == BRRR_LINE || row->m_kind == BRRR_EMPTY || row->m_kind == BRRR_PAGEBREAK;
    return true;
}

void CBrRrMallDlg::MoveSelected(bool down)
{
    if (!CanMoveSelected() || !GetBokfData().ConfirmStartModify(false))
        return;
    CBrRrMallNodeInfo* row = m_List.GetSelectedRow();
    const bool moved = down ? m_List.MoveNodeDown(row, true) : m_List.MoveNodeUp(row, true);
    if (!moved)
        return;
    // Selected twice on purpose: first so that the undo record gets the row's new index and Refill
    // keeps it, then again after the list has been rebuilt. Without a relink the row pointer stays
    // valid in between.
    m_List.SelectNode(row);
    ChangeEnding(false);
    m_List.SelectNode(row);
}

void CBrRrMallDlg::OnRowDropped()
{
    // Relinking makes the account rows anew: the account is noted before. While the list tells
    // of the drop, its drop position is the dragged row's index.
    int account = 0;
    if (m_ListAttached) {
        const CBrRrMallNodeInfo* row =
            m_List.DropIndex != -1 ? m_List.GetRow(m_List.DropIndex) : m_List.GetSelectedRow();
        if (row && row->IsAccountRow())
            account = row->AccountNumber();
    }
    // A drop may have changed which heading an account belongs to, so the accounts are relinked.
    ChangeEnding(true);
    if (account != 0)
        SelectAccountRow(account);
}

void CBrRrMallDlg::LinkSelectedAccountRow()
{
    if (!m_ListAttached)
        return;
    CBrRrMallNodeInfo* row = m_List.GetSelectedRow();
    if (IsEndRow(row) || !row->IsAccountRow() || !MayChange())
        return;
    const int account = row->AccountNumber();
    const int kind = row->m_BalanceCondition == BALANCE_CREDIT_ONLY ? 2 : 0;
    // The base account is what the row's text maps to for its balance condition; this one, not the
    // row's own account, is moved to the chosen row.
    const int baseAccount = GetKontoHanterare().GetMappingCode(row->m_text, kind);
    CKontoKopplaRadDlg dialog(this, account, baseAccount, m_IsBalanceSheet);
    // OK without a chosen row gives -1 and must stop here: cast to uint32_t it would become
    // 4294967295 and be looked up as a row id.
    if (dialog.DoModal() != IDOK || dialog.m_ChosenRowId == -1)
        return;
    if (!MoveBaseAccountToRow(Shown(), row, baseAccount, static_cast<uint32_t>(dialog.m_ChosenRowId)))
        return;
    ChangeEnding(true);
    SelectAccountRow(account);
}

// ---- Rounding differences --------------------------------------------------------------------------------

void CBrRrMallDlg::EditRoundingDifferences()
{
    if (!MayChange())
        return;
    CAvrDiffMallDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    Invalidate();
    // The dialog has already moved the flags and the registered row ids. Rounding changes no
    // account's place, so no relink is needed.
    ChangeEnding(false);
}

// Makes the selected row, or the row above a selected account row, take the previous year's
// rounding difference. The flag on the row and the registered id must name the same row, so the
// old flag of that side is cleared, the new one set and the id stored before ChangeEnding takes
// its snapshot.
void CBrRrMallDlg::PlacePreviousRounding()
{
    if (!m_ListAttached)
        return;
    CBrRrMallNodeInfo* row = m_List.GetSelectedRow();
    if (!row || !GetBokfData().ConfirmStartModify(false))
        return;
    CBrRrTreeNodePtrList& list = Shown();
    bool assetsSide = false;
    RoundingRowSlot slot = ROUNDROW_RR_PREVIOUS;
    if (m_IsBalanceSheet) {
        // The assets heading itself and the rows under it count as assets. In a template without
        // that heading, everything belongs to the other side.
        const CBrRrMallNodeInfo* assets = list.FindAssetsHeading();
        assetsSide = assets && (row == assets || list.IsUnderAssetsHeading(row));
        slot = assetsSide ? ROUNDROW_BR_PREVIOUS_ASSETS : ROUNDROW_BR_PREVIOUS_OTHER;
    }
    if (GetRoundingRowId(slot) != -1 && !AskYes(IDS_MALL_MOVE_PREVIOUS_ROUNDING))
        return;
    if (row->m_kind == BRRR_TOP_HEADING || IsEndRow(row))
        return;
    // An account row cannot hold the difference, so its parent takes it.
    if (row->IsAccountRow()) {
        row = list.ParentRow(row);
        if (!row)
            return;
    }
    // The row must be directly followed by an account row, the same rule that fills the lists of
    // the rounding dialog. A row in the last place has no next row and is refused.
    const int index = list.IndexOf(row);
    const CBrRrMallNodeInfo* next = index + 1 < list.GetCount() ? list.RowAt(index + 1) : nullptr;
    if (!next || !next->IsAccountRow()) {
        Warn(IDS_MALL_ROUNDING_NEEDS_ACCOUNTS);
        return;
    }
    if (m_IsBalanceSheet)
        list.ClearRoundFlagOfSide(false, assetsSide);
    else
        list.ClearRoundFlag(false);
    // Assets and income statement share m_RoundPrevious; the other side of the balance sheet has a
    // flag of its own.
    if (m_IsBalanceSheet && !assetsSide)
        row->m_RoundPreviousOther = true;
    else
        row->m_RoundPrevious = true;
    SetRoundingRowId(slot, static_cast<int>(row->RowId()));
    ChangeEnding(false);
}

// Asks about the current year and then the previous one, and a no to the first still leads to the
// second, in other words. Flags and registered ids are cleared together, or the registry would
// name a row that no longer carries the flag. In a balance sheet one registered side is enough for
// the question, and a yes clears both.
void CBrRrMallDlg::RemoveRoundingDifferences()
{
    if (!GetBokfData().ConfirmStartModify(false))
        return;
    CBrRrTreeNodePtrList& list = Shown();
    bool removed = false;
    bool currentRemoved = false;
    const bool currentSet = m_IsBalanceSheet ? GetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS) != -1 ||
                                                   GetRoundingRowId(ROUNDROW_BR_CURRENT_OTHER) != -1
                                             : GetRoundingRowId(ROUNDROW_RR_CURRENT) != -1;
    if (currentSet &&
        AskYes(m_IsBalanceSheet ? IDS_MALL_REMOVE_BALANCE_ROUNDING : IDS_MALL_REMOVE_INCOME_ROUNDING)) {
        if (m_IsBalanceSheet) {
            list.ClearRoundFlagOfSide(true, true);
            list.ClearRoundFlagOfSide(true, false);
            SetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS, -1);
            SetRoundingRowId(ROUNDROW_BR_CURRENT_OTHER, -1);
        } else {
            list.ClearRoundFlag(true);
            SetRoundingRowId(ROUNDROW_RR_CURRENT, -1);
        }
        removed = currentRemoved = true;
    }
    const bool previousSet = m_IsBalanceSheet ? GetRoundingRowId(ROUNDROW_BR_PREVIOUS_ASSETS) != -1 ||
                                                    GetRoundingRowId(ROUNDROW_BR_PREVIOUS_OTHER) != -1
                                              : GetRoundingRowId(ROUNDROW_RR_PREVIOUS) != -1;
    if (previousSet && AskYes(currentRemoved ? IDS_MALL_REMOVE_PREVIOUS_ALSO : IDS_MALL_REMOVE_PREVIOUS)) {
        if (m_IsBalanceSheet) {
            list.ClearRoundFlagOfSide(false, true);
            list.ClearRoundFlagOfSide(false, false);
            SetRoundingRowId(ROUNDROW_BR_PREVIOUS_ASSETS, -1);
            SetRoundingRowId(ROUNDROW_BR_PREVIOUS_OTHER, -1);
        } else {
            list.ClearRoundFlag(false);
            SetRoundingRowId(ROUNDROW_RR_PREVIOUS, -1);
        }
        removed = true;
    }
    // One call for both years, so that a single Undo brings both back.
    if (removed)
        ChangeEnding(false);
}

// ---- Translation, previews and printing ------------------------------------------------------------------

void CBrRrMallDlg::TranslateSelected()
{
    if (!m_ListAttached)
        return;
    CBrRrMallNodeInfo* row = m_List.GetSelectedRow();
    if (IsEndRow(row))
        return;
    if (row->IsAccountRow()) {
        PMessageBoxInfo(LoadResString(IDS_MALL_ACCOUNTS_NOT_TRANSLATED), LoadResString(IDS_MALL_OK));
        return;
    }
    // Rows that are neither headings nor sums are passed over without a message. The closing's
    // locks are asked after these tests, when a translation can really follow.
    if (!row->IsHeading() && !IsSumRow(row))
        return;
    if (!MayChange())
        return;
    if (ShowTranslateDialog(row, this))
        ChangeEnding(false);
}

// The abridged forms add one bit to the full form's flags: 38 is 6 with 32 added, and 15 is 7 with
// 8 added. English is one more bit on top of either.
int CBrRrMallDlg::PreviewFlags(bool english) const
{
    const CBokfData& data = GetBokfData();
    int flags = 0;
    if (m_IsBalanceSheet)
        flags = data.GetBalanceSheetKind() == BALANCESHEET_ABRIDGED ? 38 : 6;
    else
        flags = data.m_IncomeStatementForm.GetValue() == 2 ? 15 : 7;
    return english ? flags | STATEMENTPRINT_ENGLISH : flags;
}

void CBrRrMallDlg::Preview(bool english)
{
    // The English button is hidden in this case, but the command can still arrive and is tested
    // again.
    if (english && GetBokfData().GetEnglishSwitch() != 1)
        return;
    CPrintOutputs* outputs = GetPrintOutputs();
    if (!outputs)
        return;
    const int flags = PreviewFlags(english);
    // The print works on a copy, so the emptied title does not reach the shown template. The copy
    // is declared outside the inner block because the job is given its address and must find it
    // until the modal preview is over.
    CBrRrTreeNodePtrList copy;
    copy.CopyFrom(Shown());
    copy.m_Title.Empty();
    {
        CTemplatePreviewScope preview("");
        auto job = std::make_unique<CPrintDocument>(2, 0);
        job->m_bModalPreview = 1;
        job->AddWithHeader(&copy, flags);
        job->AddPrintDataRef(&copy, flags);
        // The preview gets the job only if the print dialog goes through; otherwise the unique_ptr
        // deletes it at the end of the block.
        if (job->PrintWithDialog(1, 10000))
            outputs->ShowModalPreview(job.release());
    }
    Refill();
}

void CBrRrMallDlg::PrintList()
{
    if (!m_ListAttached)
        return;
    CTemplatePreviewScope preview("");
    // This prints the list control itself and not a copy of the template, so the list is refilled
    // when the print is over.
    PrintOrPreview(&m_List, 2, 0, 1, nullptr);
    Refill();
}

void CBrRrMallDlg::ShowAbridgedSettings()
{
    if (const auto& function = GetAbridgedIncomeSettingsFunction())
        function(this);
}

void CBrRrMallDlg::ImportTemplates()
{
    if (!MayChange())
        return;
    // The import is given the page itself, so that it can have the list filled again through
    // RefillAfterImport.
    ImportTemplatesFromFile(*this);
}

void CBrRrMallDlg::ExportTemplates()
{
    ExportTemplatesToFile(this);
}

// ---- Folding ---------------------------------------------------------------------------------------------

void CBrRrMallDlg::ExpandSelected()
{
    if (!m_ListAttached)
        return;
    CBrRrMallNodeInfo* row = m_List.GetSelectedRow();
    if (!IsEndRow(row))
        m_List.ExpandSubtree(row);
}

void CBrRrMallDlg::ExpandTopLevel()
{
    if (!m_ListAttached)
        return;
    CBrRrTreeNodePtrList& list = Shown();
    // The top rows are gathered first, so the walk over the template is finished before the first
    // subtree is expanded.
    std::vector<CBrRrMallNodeInfo*> tops;
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.RowAt(i)->m_level == 0 && !IsEndRow(list.RowAt(i)))
            tops.push_back(list.RowAt(i));
    for (CBrRrMallNodeInfo* row : tops)
        m_List.ExpandSubtree(row);
}

void CBrRrMallDlg::ShowHeadingsOnly()
{
    if (!m_ListAttached)
        return;
    CBrRrTreeNodePtrList& list = Shown();
    CNodeInfo* selected = m_List.GetSelectedNode();
    for (int i = 0; i < list.GetCount(); ++i) {
        CBrRrMallNodeInfo* row = list.RowAt(i);
        if (IsEndRow(row))
            break;
        bool headingBelow = false;
        // The rows below a row are those that follow it with a deeper level, up to the first that
        // is not deeper.
        for (int j = i + 1; j < list.GetCount() && list.RowAt(j)->m_level > row->m_level; ++j)
            if (list.RowAt(j)->m_kind == BRRR_HEADING) {
                headingBelow = true;
                break;
            }
        // Rows are only folded here, never opened. With a heading on level 0, a heading on level 1
        // and an account on level 2, an open top row stays open because a heading lies below it,
        // while the level 1 row is folded and hides the account.
        row->m_expanded = row->m_expanded && headingBelow ? 1 : 0;
    }
    m_List.RebuildRows();
    // The selected row may now be hidden in a folded subtree; selecting it then fails and the
    // first row is taken.
    if (!IsEndRow(selected) && !m_List.SelectNodeRow(selected) && m_List.GetCount() > 0)
        m_List.SetCurSel(0);
}

// ---- Checks and leaving ----------------------------------------------------------------------------------

bool CBrRrMallDlg::RunTemplateCheck(bool reportClean)
{
    CStatementCheckService& service = GetStatementCheckService();
    const std::vector<CStatementCheckFinding> findings = service.RunTemplateChecks(m_IsBalanceSheet);
    // With findings, the answer of the check list decides whether the caller may go on. Without
    // findings the result is true, with a message only when the caller asked for one.
    if (!findings.empty())
        return service.ShowTemplateCheckList(findings, this);
    if (reportClean)
        PMessageBoxWarning(LoadResString(IDS_MALL_CHECK_CLEAN), LoadResString(IDS_MALL_OK));
    return true;
}

// Returns 0 when the page may be left and 2 when it must stay. The check is skipped when the
// statement context switches it off, while the main frame closes its other children, and when none
// of the state bits 2, 4 and 8 is set.
int CBrRrMallDlg::AskLeave()
{
    if (GetStatementContext().m_SkipTemplateLeaveCheck)
        return 0;
    if (auto* frame = dynamic_cast<CAppMainFrame*>(AfxGetMainWnd()); frame && frame->IsClosingOtherChildren())
        return 0;
    if ((GetPageState() & (0x02 | 0x04 | 0x08)) == 0)
        return 0;
    // Marks from an earlier attempt to leave are removed, so that corrected errors do not show
    // again.
    m_validation.ClearMarks();
    int added = 0;
    for (const CStatementCheckFinding& finding : GetStatementCheckService().RunTemplateChecks(m_IsBalanceSheet)) {
        // Findings marked as headings are not counted, so they alone do not hold the user here.
        if (finding.heading)
            continue;
        m_validation.AddError(IDC_MALL_LIST, FindingText(finding));
        ++added;
    }
    if (added == 0)
        return 0;
    // Errors keep the user here: they show with "OK" only.
    m_validation.ShowMessages(true, true);
    return 2;
}

// The page closes only if the check allows it. The reload of the schedule links comes after the
// close and uses nothing of the page.
void CBrRrMallDlg::OnOK()
{
    if (!RunTemplateCheck(false))
        return;
    CloseDialog(IDOK);
    ReloadAllScheduleLinks(-1);
}

// Answer 1 goes through OnOK, where the check can still keep the page open; answer 2 closes
// through the base class; any other answer stays on the page. Without a change there is no
// question.
void CBrRrMallDlg::OnCancel()
{
    if (m_Changed) {
        const int answer =
            PMessageBoxQuestion(LoadResString(IDS_MALL_SAVE_CHANGES), LoadResString(IDS_MALL_YES_NO_CANCEL), 1, 3);
        if (answer == 1) {
            OnOK();
            return;
        }
        if (answer != 2)
            return;
    }
    CArdenoBaseDialog::OnCancel();
}

// ---- Messages and commands -------------------------------------------------------------------------------

BOOL CBrRrMallDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id == IDC_MALL_LIST) {
        // A new selection can change whether the row may be moved, so the buttons follow at once.
        if (HIWORD(wParam) == LBN_SELCHANGE)
            for (int button : {IDC_MALL_MOVE_DOWN, IDC_MALL_MOVE_UP})
                if (CWnd* window = GetDlgItem(button))
                    window->EnableWindow(CanMoveSelected());
        return CArdenoBaseDialog::OnCommand(wParam, lParam);
    }
    // A control's notices other than its click (the focus) are no commands.
    if (lParam != 0 && HIWORD(wParam) != BN_CLICKED)
        return CArdenoBaseDialog::OnCommand(wParam, lParam);
    // Menu commands and accelerators have no control handle in lParam and so get here, even though
    // an accelerator carries 1 in the high word where a click carries 0.
    switch (id) {
    case ID_MALL_NEW: CreateOrChangeRow(true); return TRUE;
    case ID_MALL_CHANGE:
    case ID_TEMPLATE_ROW_CHANGE: ChangeSelected(); return TRUE;
    case ID_MALL_DELETE: DeleteSelectedRow(); return TRUE;
    case ID_MALL_SAVE: Apply(); return TRUE;
    case ID_MALL_UNDO: Undo(); return TRUE;
    case IDC_MALL_MOVE_DOWN: MoveSelected(true); return TRUE;
    case IDC_MALL_MOVE_UP: MoveSelected(false); return TRUE;
    case ID_TEMPLATE_LINK_ROW: LinkSelectedAccountRow(); return TRUE;
    case ID_MALL_ROUNDING: EditRoundingDifferences(); return TRUE;
    case ID_MALL_PLACE_PREVIOUS_ROUNDING: PlacePreviousRounding(); return TRUE;
    case ID_MALL_REMOVE_ROUNDING: RemoveRoundingDifferences(); return TRUE;
    case ID_TEMPLATE_TRANSLATE: TranslateSelected(); return TRUE;
    case IDC_MALL_PREVIEW: Preview(false); return TRUE;
    case IDC_MALL_PREVIEW_ENGLISH: Preview(true); return TRUE;
    case ID_MALL_PRINT_LIST: PrintList(); return TRUE;
    case IDC_MALL_ABRIDGED_SETTINGS: ShowAbridgedSettings(); return TRUE;
    case ID_MALL_IMPORT:
    case ID_MALL_IMPORT_VIEW: ImportTemplates(); return TRUE;
    case ID_MALL_EXPORT:
    case ID_MALL_EXPORT_VIEW: ExportTemplates(); return TRUE;
    case ID_MALL_EXPAND_SELECTED: ExpandSelected(); return TRUE;
    case IDC_MALL_EXPAND_ALL: ExpandTopLevel(); return TRUE;
    case IDC_MALL_HEADINGS_ONLY: ShowHeadingsOnly(); return TRUE;
    case ID_MALL_FIRST_ROW: SelectRow(0); return TRUE;
    case ID_MALL_PREVIOUS_ROW: SelectRow(2); return TRUE;
    case ID_MALL_NEXT_ROW: SelectRow(1); return TRUE;
    case ID_MALL_LAST_ROW: SelectRow(3); return TRUE;
    default: break;
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

BOOL CBrRrMallDlg::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // CN_UPDATE_COMMAND_UI is -1 as an unsigned value, so it is cast back for the comparison. With
    // this code, extra points to the CCmdUI of the item to be updated.
    if (code == static_cast<int>(CN_UPDATE_COMMAND_UI) && extra) {
        auto* cmd = static_cast<CCmdUI*>(extra);
        if (id == ID_MALL_DELETE) {
            cmd->Enable(m_ListAttached && !IsEndRow(m_List.GetSelectedRow()));
            return TRUE;
        }
        if (id == static_cast<UINT>(IDC_MALL_MOVE_DOWN) || id == static_cast<UINT>(IDC_MALL_MOVE_UP)) {
            cmd->Enable(CanMoveSelected());
            return TRUE;
        }
    }
    return CArdenoBaseDialog::OnCmdMsg(id, code, extra, handlerInfo);
}

LRESULT CBrRrMallDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kViewNotification) {
        // Data has changed outside the page, so the accounts are placed again before the list is
        // filled. This is no edit of the template: no undo record is made and the page is not
        // marked changed.
        LinkAccountsToTemplateRows(Shown());
        Refill();
        Invalidate();
        return 0;
    }
    if (message == CPM_LINKCLICKED) {
        if (wParam == IDC_MALL_EXPAND_ALL)
            ExpandTopLevel();
        else if (wParam == IDC_MALL_HEADINGS_ONLY)
            ShowHeadingsOnly();
        return 0;
    }
    // Answered without any action, so the base class does not get it.
    if (message == kAccountRowActivated)
        return 0;
    if (message == kBrRrTreeListDropped) {
        OnRowDropped();
        return 0;
    }
    return CArdenoBaseDialog::WindowProc(message, wParam, lParam);
}

LRESULT CBrRrMallDlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CArdenoBaseDialog::OnControlChanged(wParam, lParam);
    const int id = LOWORD(wParam);
    if (id == IDC_MALL_SHOW_ALL || id == IDC_MALL_SHOW_USED) {
        // The choice is kept in the statement context, not in the page, so the next page opened
        // starts with it.
        GetStatementContext().m_ShowAllRows = IsDlgButtonChecked(IDC_MALL_SHOW_ALL) != 0;
        Refill();
    }
    return result;
}

// ---- Registration ----------------------------------------------------------------------------------------

void RegisterStatementTemplatePages()
{
    for (const bool balanceSheet : {true, false})
        GetStartupRegistry().ReplacePageDialog(balanceSheet ? kBalanceTemplatePageId : kIncomeTemplatePageId,
                                               [balanceSheet]() -> CDialog* {
                                                   auto* page = new CBrRrMallDlg();
                                                   // The side must be set before the snapshot, because
                                                   // PushUndoState copies the template that Shown picks
                                                   // by it. Each maker has its own captured flag. The
                                                   // snapshot is the base record to which undoing the
                                                   // first change returns.
                                                   page->m_IsBalanceSheet = balanceSheet;
                                                   page->PushUndoState(false);
                                                   return page;
                                               });
}
