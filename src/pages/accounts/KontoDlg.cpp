/*
 * Shows and edits the chart of accounts in a grid, either as a page of the closing or as the
 * dialog for a new chart. Changes go straight into the shared account store, so the constructor
 * takes a snapshot that cancelling can restore. After a change, Refresh recomputes the sums and
 * the balance warning, and refills the rows only when the filter or the whole chart calls for it.
 * Apply then carries the changes on to the schedules. Most editing first passes MayStartChange or
 * the lock tests of the commands.
 */
#include "pages/accounts/KontoDlg.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/KontoSkapaDlg.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleHost.h"
#include "system/MessageBox.h"
#include "ui/controls/PComboDialog.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrUtil.h"

#include <wx/window.h>

#include <cstdlib>

namespace {
constexpr UINT IDS_VOUCHER_WARNING = 61930;
constexpr UINT IDS_WARNING_PREFIX = 61931;
constexpr UINT IDS_CLASS_SUMS_PAGE = 61932;
constexpr UINT IDS_CLASS_SUMS_OK = 61933;
constexpr UINT IDS_CONTINUE_ANYWAY = 61934;
constexpr UINT IDS_NEW_CHART_TITLE = 61935;
constexpr UINT IDS_OK_CANCEL = 61936;
constexpr UINT IDS_YES_NO_CANCEL = 61937;
constexpr UINT IDS_YES_NO = 61903;

// Counted from 0 among the data columns. The cursor lands here after an account is created or
// searched for, and an edit here can raise the voucher question.
constexpr int kBookColumn = 2;

// A control's rectangle in the dialog's client area, as the toolkit placed it in its parent.
// The sums are placed while the dialog is set up and again at every size change, also while the
// window manager maps and moves the window: a rectangle taken through the screen then mixes
// origins read at different moments (or none, before the window is shown), and the boxes land
// far from their columns.
CRect RectInDialog(CWnd* control)
{
    const wxWindow* wx = control->GetWx();
    if (!wx)
        return CRect();
    const wxRect r = wx->GetRect();
    return CRect(r.x, r.y, r.x + r.width, r.y + r.height);
}

CString Amount(const CNum2& value) { return value.FormatText(NUMFMT_GROUPED); }

// One amount that is filled in, valid and not zero is enough. An account whose only amount is in
// error counts as unused.
bool IsUsedAccount(const CKonto& a)
{
    auto nonZero = [](const CNum2& v) { return !v.IsEmpty() && !v.IsError() && v != CNum2(0.0); };
    return nonZero(a.m_BookBalance) || nonZero(a.m_PrevYearBalance) || nonZero(a.m_Budget);
}

// A sum in error state stays an error: the field shows "#".
void AddTo(CNum2& sum, const CNum2& value)
{
    if (sum.IsError())
        return;
    if (value.IsError()) {
        sum.SetErrorQuiet();
        return;
    }
    // Empty amounts are skipped and leave the sum unchanged.
    if (!value.IsEmpty())
        sum += value;
}
}  // namespace

// A sum in error cannot be compared, so it counts as balanced and raises no warning. Otherwise the
// two must cancel out: 500 and -500 balance, 500 and -400 do not.
bool CKontoClassSums::Balanced() const
{
    if (s12.IsError() || s38.IsError())
        return true;
    CNum2 total = s12;
    total += s38;
    return total == CNum2(0.0);
}

CKontoClassSums ComputeClassSums()
{
    CKontoClassSums sums;
    // Both sums start at a real zero, so a chart without amounts comes out as balanced.
    sums.s12 = CNum2(0.0);
    sums.s38 = CNum2(0.0);
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* a = chart.GetAccountAt(i);
        if (!a)
            continue;
        // The base account decides the class, not the account's own number: account 1930 with base
        // account 3010 is added to s38. Base accounts outside 1000 to 8999, such as 0, are in
        // neither sum.
        if (a->m_BaseAccount >= 1000 && a->m_BaseAccount <= 2999)
            AddTo(sums.s12, a->m_BookBalance);
        else if (a->m_BaseAccount >= 3000 && a->m_BaseAccount <= 8999)
            AddTo(sums.s38, a->m_BookBalance);
    }
    return sums;
}

// Lists the matching accounts in chart order, each as number, tab and name. The typed text may
// match either the name or the number. Listing everything skips that match but not the filter on
// used accounts, which in turn needs a test function to have any effect.
std::vector<CString> BuildAccountSearchList(const CString& typed, bool listEverything, bool usedOnly,
                                            bool (*isUsed)(const CKonto&))
{
    std::vector<CString> out;
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* a = chart.GetAccountAt(i);
        if (!a)
            continue;
        CString number;
        number.Format("%d", a->m_Number);
        const bool matches = listEverything || RowMatchesPattern(a->m_Name, typed) || RowMatchesPattern(number, typed);
        if (!matches)
            continue;
        if (usedOnly && isUsed && !isUsed(*a))
            continue;
        CString line;
        line.Format("%d\t%s", a->m_Number, a->m_Name.GetString());
        out.push_back(line);
    }
    return out;
}

CKontoDlg::CKontoDlg(UINT templateId, CWnd* parent, bool newChart)
    : CArdenoBaseDialog(templateId, parent), m_nTemplate(templateId), m_bNewChart(newChart)
{
    // The chart as it was before this dialog touched it; OnCancel puts it back when the user
    // declines to save.
    GetKontoHanterare().CopyAccountsTo(m_snapshot);
}

CKontoDlg::~CKontoDlg()
{
    // The grid's cell editor closes while the grid object can still answer its questions.
    m_grid.ClearControls();
}

bool CKontoDlg::ShowAll() { return IsDlgButtonChecked(IDC_KONTO_ALL) == BST_CHECKED; }

// The two boxes are always set as opposites, so reading one of them is enough in ShowAll.
void CKontoDlg::SetShowAll(bool all)
{
    CheckDlgButton(IDC_KONTO_ALL, all ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_KONTO_USED_ONLY, all ? BST_UNCHECKED : BST_CHECKED);
}

BOOL CKontoDlg::OnInitDialog()
{
    const BOOL result = CArdenoBaseDialog::OnInitDialog();
    m_data.m_pOwner = this;
    // The data object gets its mode before the grid is attached to it and before the first fill.
    if (m_bNewChart) {
        m_data.m_bNewChart = true;
        m_data.m_nSortColumn = -1;
        SetWindowText(LoadResString(IDS_NEW_CHART_TITLE));
    }
    m_grid.AttachData(this, IDC_KONTO_GRID, &m_data, &m_validation);
    const WORD amount = 10 | kEditReadOnly;
    m_sumBook.Attach(this, IDC_KONTO_SUM_BOOK, amount);
    m_sumBudget.Attach(this, IDC_KONTO_SUM_BUDGET, amount);
    m_sumPrevious.Attach(this, IDC_KONTO_SUM_PREVIOUS, amount);
    if (m_bNewChart) {
        m_skipName.Attach(this, IDC_KONTO_SKIP_NAME);
        m_skipBudget.Attach(this, IDC_KONTO_SKIP_BUDGET);
        m_skipPrevious.Attach(this, IDC_KONTO_SKIP_PREVIOUS);
        m_proposeNames.Attach(this, IDC_KONTO_PROPOSE_NAMES);
        SetShowAll(!m_bUsedOnlyStart);
    } else {
        SetShowAll(false);
    }
    Refresh(0);
    // A chart page on which no account passes the filter would open empty, so it switches to all
    // accounts and fills again.
    if (IsChartPage() && !ShowAll() && m_data.m_index.empty()) {
        SetShowAll(true);
        Refresh(0);
    }
    MoveToRow(0, 0);
    // The widths must be settled before the sum fields are placed, because their positions are
    // computed from them.
    m_grid.FitColumnWidths();
    PlaceSumFields();
    return result;
}

void CKontoDlg::SumColumn()
{
    // A call that arrives while the sums are being worked out returns at once, so writing the
    // fields cannot start the summing over again.
    if (m_bInSum)
        return;
    m_bInSum = true;
    CNum2 sums[3];
    for (CNum2& s : sums)
        s = CNum2(0.0);
    // The totals cover the whole chart, also the accounts that the filter hides from the grid.
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i)
        if (const CKonto* a = chart.GetAccountAt(i)) {
            AddTo(sums[0], a->m_BookBalance);
            AddTo(sums[1], a->m_Budget);
            AddTo(sums[2], a->m_PrevYearBalance);
        }
    // One window test serves for all three fields, since they are attached together.
    if (m_sumBook.GetSafeHwnd()) {
        m_sumBook.SetText(Amount(sums[0]));
        m_sumBudget.SetText(Amount(sums[1]));
        m_sumPrevious.SetText(Amount(sums[2]));
    }
    m_bInSum = false;
}

// The id tells what changed. 0 redoes everything, a filter box refills the rows, and any other
// value, such as -1, redoes only the sums and the warning.
void CKontoDlg::Refresh(int id)
{
    SumColumn();
    if (IsChartPage()) {
        // Old marks go first, so the warning disappears once the classes balance again.
        m_validation.ClearMarks();
        const CKontoClassSums sums = ComputeClassSums();
        if (!sums.Balanced()) {
            CString text;
            text.Format(LoadResString(IDS_CLASS_SUMS_PAGE), Amount(sums.s12).GetString(), Amount(sums.s38).GetString());
            m_validation.AddWarning(IDC_KONTO_SUM_BOOK, LoadResString(IDS_WARNING_PREFIX) + text);
        }
    }
    if (id == 0 || id == IDC_KONTO_ALL || id == IDC_KONTO_USED_ONLY) {
        m_data.Refill(ShowAll());
        if (m_grid.GetSafeHwnd())
            m_grid.Redraw();
    }
}

void CKontoDlg::MoveToRow(int row, int col)
{
    // With no rows there is no cell to move to, so callers need not test for an empty grid.
    if (m_data.GetRowCount() > 0)
        m_data.MoveCurrentCellQuiet(row, col);
}

void CKontoDlg::OnOK()
{
    SumColumn();
    const CKontoClassSums sums = ComputeClassSums();
    if (!sums.Balanced()) {
        CString text;
        text.Format(LoadResString(IDS_CLASS_SUMS_OK), Amount(sums.s12).GetString(), Amount(sums.s38).GetString());
        text = "Varning:\n\n" + text + LoadResString(IDS_CONTINUE_ANYWAY);
        // Any answer but 1 keeps the dialog open with the changes in place.
        if (PMessageBoxWarning(text, LoadResString(IDS_OK_CANCEL), 1, 2) != 1)
            return;
    }
    GetKontoHanterare().SortAccounts();
    CloseDialog(IDOK);
}

// Asks only when something has changed. Answer 3 stays in the dialog and 2 restores the snapshot.
// Answer 1 needs no saving step, because the changes are already in the chart; the dialog still
// closes with IDCANCEL.
void CKontoDlg::OnCancel()
{
    if (IsModified()) {
        const int answer = PMessageBoxQuestion(LoadResString(IDS_SAVE_CHANGES), LoadResString(IDS_YES_NO_CANCEL), 1, 3);
        if (answer == 3)
            return;
        if (answer == 2) {
            GetKontoHanterare().RestoreAccounts(m_snapshot);
            m_data.Refill(ShowAll());
            if (m_grid.GetSafeHwnd())
                m_grid.Redraw();
        }
    }
    CloseDialog(IDCANCEL);
}

void CKontoDlg::Apply()
{
    // The marks are cleared even when nothing has changed; with changes, the Refresh below sets
    // the warning again if it still applies.
    if (IsChartPage())
        m_validation.ClearMarks();
    if (!IsModified())
        return;
    Refresh(-1);
    if (IsChartPage()) {
        // The cached totals are dropped before the schedules read their links again, so that they
        // do not work from old figures.
        GetKontoHanterare().InvalidateTotals();
        if (const auto& reload = GetAccountPagesContext().reloadAllScheduleLinks)
            reload();
        // Each schedule renews its header balances before it recalculates. Blocks of other kinds
        // are only recalculated, and null entries are passed over.
        GetScheduleCollection().ForEachBlock([](CBlkData* block) {
            if (auto* schedule = dynamic_cast<CBlkData2*>(block))
                schedule->UpdateHeaderBalances();
            if (block)
                block->RecalculateAll();
        });
    }
    m_bModified = false;
}

void CKontoDlg::NotifyAllViews()
{
    // A cell of the grid changed an account.
    m_bModified = true;
    if (const auto& notify = GetAccountPagesContext().notifyAllViews)
        notify();
    // Redoes the sums and the warning without refilling the rows around the cell just edited.
    Refresh(-1);
}

void CKontoDlg::RedrawScheduleTree()
{
    m_bModified = true;
    GetScheduleHost().RefreshScheduleTree();
}

int CKontoDlg::AskLeave()
{
    // Leaving the page takes its changes over.
    Apply();
    return 0;
}

void CKontoDlg::Create()
{
    CBokfData& data = GetBokfData();
    if (!data.ConfirmStartModify(m_bAnnualReport))
        return;
    if (m_bNewChart) {
        // A new chart is filled in directly in the grid, so no dialog opens: the cursor goes to
        // the row after the indexed accounts. With 12 accounts in rows 0 to 11, that is row 12.
        MoveToRow(static_cast<int>(m_data.m_index.size()), 0);
        if (m_grid.GetSafeHwnd())
            m_grid.SetFocus();
        return;
    }
    if (data.IsWriteProtected() || data.m_ClosingLocked.GetValue() != 0)
        return;
    CKontoSkapaDlg dialog(this);
    if (dialog.DoModal() != IDOK || dialog.m_fields.number.IsEmpty())
        return;
    const int number = LeadingInteger(dialog.m_fields.number);
    // The chart is sorted before the rows are rebuilt, so the row looked up below is the account's
    // final place.
    GetKontoHanterare().SortAccounts();
    if (const auto& notify = GetAccountPagesContext().notifyAllViews)
        notify();
    m_data.m_createdHere.insert(number);
    m_data.Refill(ShowAll());
    Refresh(-1);
    // The row can only be found after the refill. A negative row means the grid does not show the
    // account, and the cursor then stays where it is.
    if (const int row = m_data.FindRowOfAccount(number); row >= 0)
        MoveToRow(row, kBookColumn);
    m_bModified = true;
}

void CKontoDlg::Change()
{
    CBokfData& data = GetBokfData();
    if (!data.ConfirmStartModify(m_bAnnualReport))
        return;
    int row = -1, col = -1;
    if (!m_data.GetCurrentCell(row, col))
        return;
    const CKonto* account = m_data.GetRowAccount(row);
    // A row without an account, a write-protected closing and a locked closing all end here
    // without a message.
    if (!account || data.IsWriteProtected() || data.m_ClosingLocked.GetValue() != 0)
        return;
    // The dialog gets a record made from the account, not the account pointer.
    CKontoSkapaDlg dialog(CKontoLinkRecord::FromAccount(*account), this);
    dialog.m_bNoPlacement = m_bNewChart;
    if (dialog.DoModal() == IDOK) {
        if (const auto& notify = GetAccountPagesContext().notifyAllViews)
            notify();
        m_bModified = true;
    }
    // The sums and the grid are redone after a cancel too, but only IDOK marks the page as
    // changed.
    Refresh(-1);
    if (m_grid.GetSafeHwnd())
        m_grid.Redraw();
}

void CKontoDlg::Delete()
{
    CBokfData& data = GetBokfData();
    if (!data.ConfirmStartModify(m_bAnnualReport) || data.IsWriteProtected())
        return;
    // The lock tested is that of the part being edited: the annual report's or the closing's.
    if ((m_bAnnualReport ? data.m_ReportLocked : data.m_ClosingLocked).GetValue() != 0)
        return;
    int row = -1, col = -1;
    if (!m_data.GetCurrentCell(row, col))
        return;
    const CKonto* account = m_data.GetRowAccount(row);
    if (!account)
        return;
    // The number is copied because the account pointer must not be used once the account has been
    // removed.
    const int number = account->m_Number;
    CString text;
    // Builds the text for the question: number and name give "1930 Kassa", a number of 0 leaves
    // only the name, and with neither the question speaks of the current row instead.
    if (number != 0)
        text.Format("%d", number);
    if (!account->m_Name.IsEmpty())
        text = text.IsEmpty() ? account->m_Name : text + " " + account->m_Name;
    CString question = LoadResString(text.IsEmpty() ? IDS_DELETE_CURRENT_ROW : IDS_DELETE_ACCOUNT);
    question.Replace("%1", text);
    if (PMessageBoxQuestion(question, LoadResString(IDS_YES_NO), 1, 2) != 1)
        return;
    CKontoHanterare& chart = GetKontoHanterare();
    chart.RemoveAccount(number);
    SumColumn();
    // Runs after the removal, so the statement rows are drawn from a chart without the account.
    if (IsChartPage())
        if (const auto& rows = GetAccountPagesContext().refreshTemplateRowsOfAccount)
            rows(number);
    m_data.Refill(ShowAll());
    if (m_grid.GetSafeHwnd())
        m_grid.Redraw();
    // The current cell is restored only when the rows have been rebuilt, since the deletion may
    // have shifted them.
    m_data.RestoreCurrentCell();
    chart.InvalidateTotals();
    m_bModified = true;
    Refresh(-1);
}

void CKontoDlg::SearchList(std::vector<CString>& candidates, const CString& typed, bool listEverything)
{
    // The search offers only used accounts while the grid is filtered that way, so it does not
    // propose accounts the grid hides.
    candidates = BuildAccountSearchList(typed, listEverything, !ShowAll(), &IsUsedAccount);
}

void CKontoDlg::GoToAccount(int number)
{
    const int rows = static_cast<int>(m_data.m_index.size());
    for (int row = 0; row < rows; ++row) {
        CString text;
        // Empty cells are ruled out because atoi turns an empty text into 0, which would match a
        // search for 0. When no row matches, the cursor stays.
        if (std::atoi(m_data.GetCellText(text, row, 0)) == number && !text.IsEmpty()) {
            MoveToRow(row, kBookColumn);
            return;
        }
    }
}

// Decides whether a control or grid cell may be changed, and marks the closing as modified once it
// says yes. The filter boxes pass first, without any question, because they change only what is
// shown.
bool CKontoDlg::MayStartChange(int controlId, int gridColumn)
{
    if (controlId == IDC_KONTO_ALL || controlId == IDC_KONTO_USED_ONLY)
        return true;
    if (!GetBokfData().ConfirmStartModify(m_bAnnualReport))
        return false;
    if (controlId == IDC_KONTO_GRID) {
        // On the chart page the first two columns cannot be edited in the grid.
        if (IsChartPage() && (gridColumn == 0 || gridColumn == 1))
            return false;
        CAccountPagesContext& context = GetAccountPagesContext();
        // The question comes only when vouchers exist and it has not been confirmed before. The
        // confirmation lies in the shared context, so it also holds for later dialogs; a refusal
        // is not remembered, and the next attempt asks again.
        if (gridColumn == kBookColumn && !context.voucherWarningConfirmed && GetVoucherStore().GetCount() > 0) {
            if (PMessageBoxQuestion(LoadResString(IDS_VOUCHER_WARNING), LoadResString(IDS_OK_CANCEL), 2, 2) != 1)
                return false;
            context.voucherWarningConfirmed = true;
        }
    }
    GetBokfData().SetModified(true);
    return true;
}

LRESULT CKontoDlg::OnQueryChange(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    int row = -1, col = -1;
    // An id that belongs to no control of the dialog is taken as the grid's cell editor, provided
    // the grid has a current cell.
    const bool inGrid = id == IDC_KONTO_GRID || (id != IDC_KONTO_ALL && id != IDC_KONTO_USED_ONLY &&
                                                 GetDlgItem(id) == nullptr && m_data.GetCurrentCell(row, col));
    // For the grid's own id the test above stops before reading the current cell, so the column is
    // still -1 and is fetched here.
    if (inGrid && col < 0)
        m_data.GetCurrentCell(row, col);
    // Returning 0 refuses the change.
    if (!MayStartChange(inGrid ? IDC_KONTO_GRID : id, col))
        return 0;
    return CBaseDialog2::OnQueryChange(wParam, lParam);
}

LRESULT CKontoDlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CArdenoBaseDialog::OnControlChanged(wParam, lParam);
    // Runs after the base class has handled the change, and the control's id decides whether the
    // rows are refilled.
    Refresh(LOWORD(wParam));
    return result;
}

BOOL CKontoDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Buttons also tell of focus changes; only a click (or a menu command) acts.
    if (code != BN_CLICKED)
        return CArdenoBaseDialog::OnCommand(wParam, lParam);
    switch (id) {
    case ID_KONTO_CREATE: case IDC_KONTO_NEW: Create(); return TRUE;
    case ID_KONTO_CHANGE: case IDC_KONTO_CHANGE_BUTTON: Change(); return TRUE;
    case ID_KONTO_DELETE: case IDC_KONTO_DELETE_BUTTON: Delete(); return TRUE;
    case IDC_KONTO_NEXT: OnOK(); return TRUE;
    case 40806: MoveToRow(0, 0); return TRUE;
    case 40807: case 40808: {
        int row = 0, col = 0;
        m_data.GetCurrentCell(row, col);
        const int last = static_cast<int>(m_data.m_index.size()) - 1;
        // The row is held within the list: with 5 accounts, moving down from row 4 stays on row 4,
        // and moving up from row 0 stays on row 0. An empty list gives a last row of -1, which the
        // test below catches.
        row = id == 40807 ? std::max(0, row - 1) : std::min(last, row + 1);
        if (last >= 0)
            MoveToRow(row, col < 0 ? 0 : col);
        return TRUE;
    }
    case 40809: {
        int row = 0, col = 0;
        m_data.GetCurrentCell(row, col);
        MoveToRow(static_cast<int>(m_data.m_index.size()) - 1, col < 0 ? 0 : col);
        return TRUE;
    }
    case ID_KONTO_MAPPING_TABLE:
    case IDC_KONTO_MAPPING_LINK:
        if (const auto& command = GetAccountPagesContext().mainFrameCommand)
            command(ID_MAIN_MAPPING_TABLE);
        // Only the link refills the page afterwards; the menu command leaves it as it is.
        if (id == IDC_KONTO_MAPPING_LINK)
            Refresh(0);
        return TRUE;
    case IDC_KONTO_UPDATE_LINK: {
        const CAccountPagesContext& context = GetAccountPagesContext();
        // Without a hook to ask, the source is 0, which does the same as cancelling: no command is
        // sent.
        const int source = context.askImportSource ? context.askImportSource() : 0;
        if (source != 0 && context.mainFrameCommand) {
            context.mainFrameCommand(source == 1 ? ID_MAIN_UPDATE_FROM_SIE : ID_MAIN_UPDATE_FROM_PROGRAM);
            Refresh(0);
        }
        return TRUE;
    }
    default: break;
    }
    if (id == IDC_KONTO_ALL || id == IDC_KONTO_USED_ONLY) {
        Refresh(static_cast<int>(id));
        return TRUE;
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

// Lines the three sum fields up with their grid columns. It must run again whenever the grid's
// size or column widths change.
void CKontoDlg::PlaceSumFields()
{
    if (!m_grid.GetSafeHwnd())
        return;
    const CRect gridRect = RectInDialog(&m_grid);
    // The left edge of a data column in the dialog: the grid has no row headers.
    auto columnLeft = [&](int col) {
        int x = gridRect.left;
        // Grid columns are numbered one higher than data columns. With the grid at 10 and widths
        // of 60 and 200, data column 2 begins at 10 + 60 + 200 = 270.
        for (int c = 0; c < col; ++c)
            x += m_grid.GetColWidth(static_cast<ROWCOL>(c + 1));
        return x;
    };
    auto place = [&](int id, int left, int width) {
        CWnd* item = GetDlgItem(id);
        if (!item)
            return;
        const CRect own = RectInDialog(item);
        // Only the left edge and the width change; the field keeps its height and vertical
        // position.
        item->MoveWindow(left, own.top, width, own.Height());
    };
    const int ids[] = {IDC_KONTO_SUM_BOOK, IDC_KONTO_SUM_BUDGET, IDC_KONTO_SUM_PREVIOUS};
    // Each field stands exactly under its column: this grid has no row-header column before its
    // first data column, so there is no header width to step over, and the last field ends where
    // the grid's last column does.
    for (int i = 0; i < 3; ++i)
        place(ids[i], columnLeft(i + 2), m_grid.GetColWidth(static_cast<ROWCOL>(i + 3)));
    // "Diff:" ends where the first field begins.
    place(IDC_KONTO_DIFF_LABEL, columnLeft(2) - 30, 30);
}

LRESULT CKontoDlg::HandleSize(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CArdenoBaseDialog::HandleSize(wParam, lParam);
    // The base class resizes first, so the fields are placed against the grid's new position.
    PlaceSumFields();
    return result;
}

LRESULT CKontoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The chart was changed elsewhere: the rows are rebuilt, and the message goes no further.
    if (message == WM_DATA_CHANGED) {
        m_data.Refill(ShowAll());
        if (m_grid.GetSafeHwnd())
            m_grid.Redraw();
        return 0;
    }
    // The message still goes on to the base class afterwards.
    if (message == WM_COLUMN_WIDTHS_CHANGED)
        PlaceSumFields();
    // The chart page's two links act as the commands of their ids.
    if (message == CPM_LINKCLICKED && (wParam == IDC_KONTO_MAPPING_LINK || wParam == IDC_KONTO_UPDATE_LINK))
        return OnCommand(MAKEWPARAM(static_cast<UINT>(wParam), BN_CLICKED), 0);
    return CArdenoBaseDialog::WindowProc(message, wParam, lParam);
}

// These four choices belong to the new-chart dialog and answer false elsewhere. The window test
// also gives false before the boxes have been attached.
bool CKontoDlg::ProposeAccountNames() { return m_bNewChart && m_proposeNames.GetSafeHwnd() && m_proposeNames.IsChecked(); }
bool CKontoDlg::SkipNameColumn() { return m_bNewChart && m_skipName.GetSafeHwnd() && m_skipName.IsChecked(); }
bool CKontoDlg::SkipBudgetColumn() { return m_bNewChart && m_skipBudget.GetSafeHwnd() && m_skipBudget.IsChecked(); }
bool CKontoDlg::SkipPrevYearColumn()
{
    return m_bNewChart && m_skipPrevious.GetSafeHwnd() && m_skipPrevious.IsChecked();
}
