/*
 * Edits one transaction in m_copy, a working copy that replaces the stored transaction when it is
 * saved. It runs as a child of the transactions page, which then holds the edit state, or modally
 * with the state in m_nStateWord. A change passes MayStartEdit, then AfterChange reads the control
 * into the copy, applies the rules for state, series and dates, and RefreshFigures sums the rows.
 * m_bLoading stops this chain while code fills the controls, and m_bUserEditing separates the
 * user's changes from loading.
 */
#include "pages/accounts/TransDlg.h"

#include "app/ModalContainerDlg.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "pages/accounts/AccountDialogs.h"
#include "platform/gui/SystemInfo.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <set>

namespace {
constexpr UINT IDS_START_EDIT = 61956;
constexpr UINT IDS_EXPORTED_QUESTION = 61957;
constexpr UINT IDS_WRONG_DATE = 61958;
constexpr UINT IDS_EMPTY_TRANSACTION = 61959;
constexpr UINT IDS_NOT_BALANCED = 61960;
constexpr UINT IDS_CONTINUE_CANCEL = 61961;
constexpr UINT IDS_ADD_LOSES_TEXT = 61962;
constexpr UINT IDS_YES_NO = 61903;
constexpr int kTextLength = 50;
constexpr UINT ID_RECORD_SAVE_BUTTON = 40804;

CString DateText(const CPDate& date) { return date.FormatDate(2, '-'); }

CTransHanterare& Store() { return GetClosingTransStore(); }

// A blank or invalid typed date is cleared.
CPDateEx TypedDate(CPEdit& field)
{
    CPDateEx date;
    if (!date.ParseText(field.GetText()) || !date.IsSet())
        date.SetBlank();
    return date;
}

// The set merges accounts used on several rows, and calling this for two transactions gives the
// union of their accounts.
void CollectAccounts(const CTrans& trans, std::set<int>& accounts)
{
    for (int i = 0; i < trans.GetRowCount(); ++i)
        accounts.insert(trans.GetRow(i)->m_Account.GetValue());
}
}  // namespace

CTransDlg::CTransDlg(CTransPageSite* page, UINT mode)
    : CArdenoBaseDialog(mode, nullptr), m_copy(&GetClosingTransStore()), m_nMode(mode), m_pPage(page)
{
    m_rows.m_pTrans = &m_copy;
    // The grid's rows work on m_copy directly, so ReadControl has nothing to fetch for this id;
    // the call is for marking the change and summing again.
    m_rows.onRowsChanged = [this] { AfterChange(IDC_TRANS_GRID); };
}

CTransDlg::~CTransDlg() { m_grid.ClearControls(); }

int CTransDlg::State()
{
    if (IsModal() || !m_pPage)
        return m_nStateWord;
    return m_pPage->GetPageState();
}

BOOL CTransDlg::OnInitDialog()
{
    const BOOL result = CArdenoBaseDialog::OnInitDialog();
    // Attaching and filling controls can send change notifications, which must not be taken for
    // edits.
    m_bLoading = true;
    m_date.Attach(this, IDC_TRANS_DATE, 6 | kEditEditable);
    m_text.Attach(this, IDC_TRANS_TEXT, 1 | kEditEditable);
    m_comment.Attach(this, IDC_TRANS_COMMENT, 1 | kEditEditable);
    m_exportDate.Attach(this, IDC_TRANS_EXPORT_DATE, 6 | kEditEditable);
    const WORD amount = 10 | kEditReadOnly;
    m_debitSum.Attach(this, IDC_TRANS_DEBIT_SUM, amount);
    m_creditSum.Attach(this, IDC_TRANS_CREDIT_SUM, amount);
    m_difference.Attach(this, IDC_TRANS_DIFF, amount);
    m_identifier.Attach(this, IDC_TRANS_ID, 1 | kEditReadOnly);
    // Read in parallel with the values below: the button at one index stands for the state at the
    // same index, and -1 ends both.
    static const int ids[] = {IDC_TRANS_NOT_EXPORTED, IDC_TRANS_NOT_BOOKED, IDC_TRANS_EXPORTED, -1};
    static const int values[] = {TRANSSTATE_NOT_EXPORTED, TRANSSTATE_BOKFORES_EJ, TRANSSTATE_EXPORTED, -1};
    m_state.AttachGroup(this, ids, values);
    if (CWnd* text = GetDlgItem(IDC_TRANS_TEXT))
        text->SendMessage(EM_LIMITTEXT, kTextLength, 0);
    m_rows.SetupColumns();
    m_grid.AttachData(this, IDC_TRANS_GRID, &m_rows, &m_validation);
    m_grid.FitColumnWidths();
    m_bLoading = false;
    // Called after m_bLoading is cleared. It sets and clears the flag itself, and its closing
    // AfterChange would return at once if the flag were still set.
    WriteControls();
    return result;
}

void CTransDlg::WriteControls()
{
    if (!GetSafeHwnd())
        return;
    m_bLoading = true;
    m_date.SetText(DateText(m_copy.m_Date));
    m_text.SetText(m_copy.m_Text);
    m_comment.SetText(m_copy.m_Comment);
    m_exportDate.SetText(DateText(CPDateEx(m_copy.m_ExportDate)));
    m_state.SetSelection(m_state.IdOfValue(m_copy.m_State.GetValue()));
    m_bLoading = false;
    // Id 0 belongs to no control, so nothing is read back; the call updates the export date field
    // and the sums.
    AfterChange(0);
}

void CTransDlg::ReadControl(int id)
{
    switch (id) {
    // Cut here as well, since EM_LIMITTEXT restricts typing but not text that a program puts into
    // the field.
    case IDC_TRANS_TEXT: m_copy.m_Text = m_text.GetText().Left(kTextLength); break;
    case IDC_TRANS_COMMENT: m_copy.m_Comment = m_comment.GetText(); break;
    case IDC_TRANS_DATE: m_copy.m_Date = TypedDate(m_date); break;
    case IDC_TRANS_EXPORT_DATE: m_copy.m_ExportDate = TypedDate(m_exportDate); break;
    case IDC_TRANS_NOT_EXPORTED: case IDC_TRANS_NOT_BOOKED: case IDC_TRANS_EXPORTED:
        m_copy.m_State.SetValue(m_state.GetValue());
        break;
    default: break;
    }
}

bool CTransDlg::MayStartEdit()
{
    if (m_bLoading)
        return true;
    CBokfData& data = GetBokfData();
    if (!data.ConfirmStartModify(false))
        return false;
    const int state = State();
    // The questions come with the first change to an existing transaction on the page. Once it is
    // marked changed, or if it is new or modal, editing goes on without them.
    if (!IsModal() && !(state & kTransChanged) && !(state & kTransNew)) {
        const auto& ask = GetAccountPagesContext().askBeforeStartModify;
        // Without a hook the question is asked; a hook that answers false turns it off. An
        // exported transaction gets its own question afterwards either way.
        if ((!ask || ask()) && PMessageBoxQuestion(LoadResString(IDS_START_EDIT), LoadResString(IDS_YES_NO), 1, 2) != 1)
            return false;
        if (m_copy.m_State.GetValue() == TRANSSTATE_EXPORTED &&
            PMessageBoxQuestion(LoadResString(IDS_EXPORTED_QUESTION), LoadResString(IDS_YES_NO), 2, 2) != 1)
            return false;
    }
    data.SetModified(true);
    // From here AfterChange treats what it sees as the user's work; EndEdit ends that.
    m_bUserEditing = true;
    return true;
}

void CTransDlg::MarkChanged()
{
    if (IsModal() || !m_pPage) {
        // A modal editor holds a proposal that is not in the store yet, so a change marks it as
        // new.
        m_nStateWord |= kTransNew;
        return;
    }
    // The new bit decides which changed state is set. Undo depends on it to tell whether to delete
    // the transaction or restore it.
    m_pPage->SetPageState((m_pPage->GetPageState() & kTransNew) ? kTransNewChanged : kTransExistingChanged);
}

LRESULT CTransDlg::OnQueryChange(WPARAM wParam, LPARAM lParam)
{
    // Asked before the change is accepted; on a refusal the base class does not get the message.
    if (!MayStartEdit())
        return 0;
    return CBaseDialog2::OnQueryChange(wParam, lParam);
}

LRESULT CTransDlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    if (m_bLoading)
        return 0;
    const LRESULT result = CArdenoBaseDialog::OnControlChanged(wParam, lParam);
    AfterChange(LOWORD(wParam));
    return result;
}

void CTransDlg::AfterChange(int id)
{
    if (m_bLoading)
        return;
    if (m_bUserEditing)
        MarkChanged();
    // Read before the rules below, which work on the values in the copy and not on the controls.
    ReadControl(id);
    const int state = m_copy.m_State.GetValue();
    if (CWnd* exportDate = GetDlgItem(IDC_TRANS_EXPORT_DATE))
        exportDate->EnableWindow(state == TRANSSTATE_EXPORTED);
    CBokfData& data = GetBokfData();
    // Limited to the user's edits, because loading a stored transaction must leave its series and
    // number alone. Choosing the not-booked state moves the transaction to the unbooked series;
    // the other two move it to the booked series unless it has an export date.
    if (m_bUserEditing) {
        if ((id == IDC_TRANS_NOT_EXPORTED || id == IDC_TRANS_EXPORTED) && state != TRANSSTATE_BOKFORES_EJ &&
            CPDateEx(m_copy.m_ExportDate).IsBlank()) {
            m_copy.m_Series = data.m_BookedSeries;
            m_copy.m_Number.SetValue(Store().GetLastNumberInSeries(data.m_BookedSeries));
        } else if (id == IDC_TRANS_NOT_BOOKED && state == TRANSSTATE_BOKFORES_EJ) {
            m_copy.m_Series = data.m_UnbookedSeries;
            m_copy.m_Number.SetValue(Store().GetNextNumber(data.m_UnbookedSeries));
        }
        m_copy.RecalculateBalances();
        if (m_grid.GetSafeHwnd())
            m_grid.Redraw();
    }
    // An export date belongs to the exported state alone. The field is emptied under m_bLoading so
    // that its change notification does not lead back here.
    if (state != TRANSSTATE_EXPORTED && !CPDateEx(m_copy.m_ExportDate).IsBlank()) {
        CPDateEx blank;
        m_copy.m_ExportDate = blank;
        m_bLoading = true;
        m_exportDate.SetText("");
        m_bLoading = false;
    }
    // Both end days of the fiscal year count as inside. The date is kept after the warning; the
    // user is told but not stopped.
    if (id == IDC_TRANS_DATE && m_bUserEditing && m_copy.m_Date.IsSet() &&
        (m_copy.m_Date < data.m_FiscalYearStart || data.m_FiscalYearEnd < m_copy.m_Date)) {
        // Cleared before the box opens, so that a change reported while it is up does not warn a
        // second time.
        m_bUserEditing = false;
        PMessageBoxWarning(LoadResString(IDS_WRONG_DATE), "OK");
    }
    RefreshFigures();
}

void CTransDlg::RefreshFigures()
{
    CNum2 debit(0.0), credit(0.0);
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < m_copy.GetRowCount(); ++i) {
        const CTransRad& r = *m_copy.GetRow(i);
        // Rows on accounts that the chart lacks are left out of all three figures.
        if (!chart.AccountExists(r.m_Account.GetValue()))
            continue;
        if (!r.m_Debit.IsEmpty())
            debit += r.m_Debit.Get();
        if (!r.m_Credit.IsEmpty())
            credit += r.m_Credit.Get();
    }
    // Debit less credit: debit 500 and credit 300 give 200, and a negative difference means that
    // credit is larger.
    CNum2 diff = debit;
    diff -= credit;
    // Stored before the window test, because ProposeTransaction calls this while no window exists
    // and the balance checks read the value from the copy.
    m_copy.m_Difference = diff;
    if (!GetSafeHwnd())
        return;
    m_debitSum.SetText(debit.FormatText(NUMFMT_GROUPED));
    m_creditSum.SetText(credit.FormatText(NUMFMT_GROUPED));
    m_difference.SetText(diff.FormatText(NUMFMT_GROUPED));
    m_identifier.SetText(FormatTransactionId(m_copy));
}

void CTransDlg::EndEdit()
{
    m_bUserEditing = false;
    if (IsModal() || !m_pPage)
        m_nStateWord = kTransViewing;
    else
        m_pPage->SetPageState(kTransViewing);
}

void CTransDlg::LoadTransaction(int position)
{
    // Asked while m_nPosition still points to the old transaction, because a save made from that
    // question writes to that position.
    if (!CanLeave())
        return;
    m_nPosition = position;
    EndEdit();
    CTransHanterare& store = Store();
    // The index is put in order first, since the lookup by position depends on it.
    store.SortIndex(false);
    if (const CTrans* stored = store.GetTransaction(position))
        m_copy.CopyFrom(*stored);
    m_copy.RecalculateBalances();
    WriteControls();
    if (m_grid.GetSafeHwnd()) {
        m_grid.Redraw();
        m_rows.MoveCurrentCellQuiet(0, 0);
    }
}

void CTransDlg::ShowByDisplayNumber(int number)
{
    const int position = Store().FindPositionByDisplayNumber(number);
    if (m_pPage)
        m_pPage->SetPageCurrent(position);
    LoadTransaction(position);
}

// Answers whether the editor may be left, and when it may, puts the grid and the focus at their
// starting places; a refusal moves nothing.
bool CTransDlg::FocusForNew()
{
    if (!CanLeave())
        return false;
    if (m_grid.GetSafeHwnd())
        m_rows.MoveCurrentCellQuiet(0, 0);
    if (m_text.GetSafeHwnd())
        m_text.SetFocus();
    return true;
}

bool CTransDlg::CanLeave()
{
    // There is nothing to ask without a loaded position, without a page, in a modal editor or when
    // nothing has changed. Otherwise the page puts the save question, and its answer decides.
    if (m_nPosition < 0 || IsModal() || !m_pPage || !IsChanging())
        return true;
    return m_pPage->LeaveRecord();
}

namespace {
// A save drops the rows that have no account: the checks look at what it keeps, so that a
// proposal whose rows lack their accounts is neither saved as an empty transaction nor as an
// unbalanced one.
bool KeepsNothing(const CTrans& t)
{
    // A saved date, a comment or a state other than not exported is worth keeping even without
    // rows. The text is not looked at, so a proposal with just a heading and no accounts still
    // counts as nothing.
    if (!t.m_SavedDate.IsBlank() || !t.m_Comment.IsEmpty() || t.m_State.GetValue() != TRANSSTATE_NOT_EXPORTED)
        return false;
    for (int i = 0; i < t.GetRowCount(); ++i)
        if (t.GetRow(i)->m_Account.GetValue() != 0)
            return false;
    return true;
}

CNum2 KeptDifference(const CTrans& t)
{
    bool dropped = false;
    CNum2 debit, credit;
    for (int i = 0; i < t.GetRowCount(); ++i) {
        const CTransRad& row = *t.GetRow(i);
        if (row.m_Account.GetValue() == 0) {
            auto amount = [](const CRowNum2& v) { return !v.HasNoValue() && v.GetScaled() != 0; };
            // An empty or zero amount on a dropped row does not matter; a real one means the
            // stored difference may no longer fit what is kept. With debit 1000 on an account and
            // credit 1000 on a row without one, 1000 is left as the difference.
            dropped = dropped || amount(row.m_Debit) || amount(row.m_Credit);
            continue;
        }
        debit += row.m_Debit;
        credit += row.m_Credit;
    }
    if (!dropped)
        return t.m_Difference.Get();
    CNum2 difference = debit;
    difference -= credit;
    return difference;
}
}  // namespace

bool CTransDlg::PassesEmptyCheck()
{
    if (!KeepsNothing(m_copy))
        return true;
    PMessageBoxWarning(LoadResString(IDS_EMPTY_TRANSACTION), "OK");
    return false;
}

bool CTransDlg::PassesBalanceCheck()
{
    const CNum2 diff = KeptDifference(m_copy);
    // An imbalance can be accepted by the user: answer 1 lets the save go on and any other stops
    // it.
    if (diff == CNum2(0.0) || diff.IsEmpty())
        return true;
    const CString text = StrFormat(LoadResString(IDS_NOT_BALANCED), diff);
    return PMessageBoxQuestion(text, LoadResString(IDS_CONTINUE_CANCEL), 2, 2) == 1;
}

// Runs after the empty check, because a saved date makes KeepsNothing answer false.
void CTransDlg::StampCopy()
{
    m_copy.m_Signature = GetDataHost().GetUserSignature();
    m_copy.m_SavedDate = CPDate::CPDateToday();
}

void CTransDlg::SaveToStore()
{
    // On the page a save needs the changed bit, so an untouched transaction is not written.
    if (!IsModal() && m_pPage && !(m_pPage->GetPageState() & kTransChanged))
        return;
    if (!PassesEmptyCheck())
        return;
    // Comes after the state test above, which it would defeat, and before the refresh below, so
    // that a reload finds no unsaved edit to ask about.
    EndEdit();
    CTransHanterare& store = Store();
    CTrans* stored = store.GetTransaction(m_nPosition);
    if (!stored)
        return;
    m_copy.m_Stored = true;
    // Rows without account go before the comparison, so an added blank row does not count as a
    // change. An unchanged transaction that has no saved date yet is still written and stamped.
    m_copy.RemoveRowsWithoutAccount();
    if (m_copy == *stored && !m_copy.m_SavedDate.IsBlank())
        return;
    StampCopy();
    std::set<int> accounts;
    // Collected before CopyFrom overwrites the old rows. If a row moves from account 1910 to 1930,
    // both balances change and both have to be reported.
    CollectAccounts(*stored, accounts);
    CollectAccounts(m_copy, accounts);
    stored->CopyFrom(m_copy);
    // Row balances and totals are renewed before the notification, so that listeners do not read
    // old figures.
    store.RecalculateRowBalances();
    GetKontoHanterare().InvalidateTotals();
    NotifyAccountsChanged(std::vector<int>(accounts.begin(), accounts.end()));
    RefreshAfterTransactionChange();
}

void CTransDlg::Undo()
{
    // Read before EndEdit, which clears the bit.
    const bool wasNew = m_pPage && (m_pPage->GetPageState() & kTransNew);
    // CreateTransaction put the new transaction into the store at once, so giving it up means
    // deleting it. An existing one is copied back from the store below.
    if (wasNew && m_nPosition >= 0)
        Store().DeleteTransaction(m_nPosition, false);
    EndEdit();
    if (!wasNew) {
        if (const CTrans* stored = Store().GetTransaction(m_nPosition))
            m_copy.CopyFrom(*stored);
        m_copy.RecalculateBalances();
        WriteControls();
        if (m_grid.GetSafeHwnd())
            m_grid.Redraw();
    }
}

void CTransDlg::SaveModal()
{
    if (!GetBokfData().ConfirmStartModify(false) || !PassesEmptyCheck() || !PassesBalanceCheck())
        return;
    CTransHanterare& store = Store();
    // Added after the checks have passed, so a refusal leaves no empty transaction behind in the
    // store.
    CTrans* added = store.AddTransaction(GetBokfData().m_BookedSeries);
    StampCopy();
    m_copy.m_Stored = true;
    m_copy.RemoveRowsWithoutAccount();
    added->CopyFrom(m_copy);
    // The row balances are worked out before the accounts are updated and the views refreshed.
    store.RecalculateRowBalances();
    added->UpdateAccounts();
    RefreshAfterTransactionChange();
    CloseDialog(IDOK);
}

void CTransDlg::AddToLast()
{
    if (!GetBokfData().ConfirmStartModify(false) || !PassesEmptyCheck())
        return;
    CTransHanterare& store = Store();
    // With no transaction to add to, the proposal is saved as one of its own. SaveModal makes the
    // balance check itself, which is why the check here comes after this branch; the user would
    // otherwise be asked twice.
    if (store.GetCount() == 0) {
        SaveModal();
        return;
    }
    // Just the rows are moved to the last transaction, so a text or comment in the copy would be
    // lost.
    if ((!m_copy.m_Text.IsEmpty() || !m_copy.m_Comment.IsEmpty()) &&
        PMessageBoxQuestion(LoadResString(IDS_ADD_LOSES_TEXT), LoadResString(IDS_YES_NO), 1, 2) != 1)
        return;
    if (!PassesBalanceCheck())
        return;
    // Waits until all questions are answered, so that a refusal leaves the proposal as the user
    // entered it.
    m_copy.RemoveRowsWithoutAccount();
    CTrans* last = store.GetLastTransaction();
    last->m_Signature = GetDataHost().GetUserSignature();
    last->m_SavedDate = CPDate::CPDateToday();
    last->AddRows(m_copy.m_Rows);
    store.RecalculateRowBalances();
    // The page may be showing the last transaction and holds its own copy of it, which lacks the
    // new rows.
    if (const auto& reload = GetAccountPagesContext().reloadTransactionPage)
        reload();
    last->UpdateAccounts();
    RefreshAfterTransactionChange();
    CloseDialog(IDOK);
}

void CTransDlg::ClearCopy()
{
    m_copy.Clear();
    m_copy.RecalculateBalances();
    WriteControls();
    if (m_grid.GetSafeHwnd())
        m_grid.Redraw();
}

int CTransDlg::ProposeTransaction(std::vector<CTransProposalRow>& rows)
{
    // Kept aside because Clear empties the copy; the caller sets the text before calling.
    const CString text = m_copy.m_Text;
    m_copy.Clear();
    CBokfData& data = GetBokfData();
    m_copy.m_Series = data.m_BookedSeries;
    m_copy.m_Number.SetValue(Store().GetNextNumber(data.m_BookedSeries));
    m_copy.m_Text = text;
    m_copy.m_Date = data.m_FiscalYearEnd;
    for (CTransProposalRow& proposal : rows) {
        CTransRad* row = m_copy.AddRow();
        // Account 0 leaves the row without account for the user to fill in, and a row still
        // lacking one is dropped on saving.
        if (proposal.account != 0)
            row->m_Account.SetValue(proposal.account);
        // The side carries the direction, so amounts are made positive: -5000 on side 2 becomes
        // credit 5000. The caller's row is changed too, as it is held by reference.
        if (proposal.amount < CNum2(0.0))
            proposal.amount = CNum2::Negated(proposal.amount);
        (proposal.side == 2 ? row->m_Credit : row->m_Debit) = proposal.amount;
    }
    m_copy.RecalculateBalances();
    RefreshFigures();
    // Over the main window, centred on it, when the caller names no window.
    CWnd* parent = GetAccountPagesContext().dialogParent;
    if (!parent)
        parent = AfxGetMainWnd();
    // Holds this dialog in a modal window; DoModal returns when it is closed, so the caller can
    // rely on the booking being settled.
    CModalContainerDlg host(this, parent);
    return static_cast<int>(host.DoModal());
}

BOOL CTransDlg::PreTranslateMessage(MSG* msg)
{
    // Alt+S on the page: the page's save button takes the focus and the page saves.
    if (msg->message == WM_SYSKEYDOWN && (msg->wParam == 'S' || msg->wParam == 's') && !IsModal() && m_pView) {
        if (CWnd* view = m_pView->GetSiteView()) {
            if (CWnd* save = view->GetDlgItem(ID_RECORD_SAVE_BUTTON))
                save->SetFocus();
            // Posted, not sent, so the save starts after the focus has moved and this key message
            // is finished.
            view->PostMessage(WM_COMMAND, ID_RECORD_SAVE_BUTTON, 0);
            return TRUE;
        }
    }
    return CArdenoBaseDialog::PreTranslateMessage(msg);
}

BOOL CTransDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return CArdenoBaseDialog::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_TRANS_SAVE:
        // On the page these two buttons are not handled here and go on to the base class.
        if (IsModal()) {
            SaveModal();
            return TRUE;
        }
        break;
    case IDC_TRANS_ADD:
        if (IsModal()) {
            AddToLast();
            return TRUE;
        }
        break;
    case IDC_TRANS_CLEAR: ClearCopy(); return TRUE;
    case ID_TRANS_DELETE_ROW:
        m_rows.DeleteCurrentRow();
        // Called directly because AfterChange marks a change just while m_bUserEditing is set, and
        // deleting a row may be the first thing the user does.
        MarkChanged();
        RefreshFigures();
        return TRUE;
    default: break;
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}
