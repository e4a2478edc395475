/*
 * Runs the page that shows either the transaction list or the editor over the store of closing
 * transactions, and proposes the year's result as a new transaction. m_bListMode selects the
 * child, m_nCurrent is the position in the store, and the record state bits tell whether an edit
 * is unsaved; ShowTransactions turns them into a visible child. On saving, the page runs its
 * checks and then the editor writes its copy to the store. BookYearResult does not need the page:
 * it builds rows from the chart's totals and hands them to a modal editor.
 */
#include "pages/accounts/TransDialogView.h"

#include "app/PageViewTable.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/KontoSkapaCheck.h"
#include "pages/accounts/KontostellningDlg.h"
#include "schedules/framework/ScheduleHost.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {
constexpr UINT IDS_NOT_BALANCED = 61960;
constexpr UINT IDS_EMPTY_TRANSACTION = 61959;
constexpr UINT IDS_BUSY = 61963;
constexpr UINT IDS_SAVE_NEW = 61964;
constexpr UINT IDS_SAVE_CHANGED = 61965;
constexpr UINT IDS_SAVE_BUTTONS = 61966;
constexpr UINT IDS_YEAR_RESULT_TEXT = 61967;
constexpr UINT IDS_TOGGLE_TO_DETAIL = 61968;
constexpr UINT IDS_TOGGLE_TO_LIST = 61969;
constexpr UINT IDS_PREVIOUS_PAGE_NAME = 61970;
constexpr UINT IDS_NEXT_PAGE_NAME = 61971;
constexpr UINT IDS_CAPTION_PREFIX = 61972;
constexpr UINT IDS_SAVE_TIP = 61973;
constexpr UINT IDS_BOOK_TIP = 61974;
constexpr UINT IDS_SAVE_CAPTION = 61975;
constexpr UINT IDS_BOOK_CAPTION = 61976;
constexpr UINT IDS_ADD_FROM_BASE_CHART = 61977;
constexpr UINT IDS_RESULT_ALREADY_BOOKED = 61978;
constexpr UINT IDS_YES_NO = 61903;

constexpr int kNavLeft = 240;
// Tested with a bitwise and, so one of these bits is enough for the transaction to count as being
// edited.
constexpr int kChanging = kTransNew | kTransEditing | kTransChangedNew | kTransChanged;

// Static storage, because Buttons() returns a pointer to it; the entries are filled again on each
// call.
ViewButtonDef g_buttons[3];

const ViewButtonDef* Buttons()
{
    auto fill = [](ViewButtonDef& d, int id, UINT caption, UINT tip, int width) {
        d = ViewButtonDef{};
        d.id = id;
        // Caption and tip travel in one string, separated by a line break, and snprintf cuts the
        // pair to the size of the caption buffer.
        const CString text = LoadResString(caption) + "\n" + LoadResString(tip);
        std::snprintf(d.caption, sizeof(d.caption), "%s", text.GetString());
        d.width = width;
        d.height = 20;
        d.gap = 6;
    };
    fill(g_buttons[0], ID_RECORD_SAVE, IDS_SAVE_CAPTION, IDS_SAVE_TIP, 80);
    fill(g_buttons[1], ID_TRANS_BOOK_RESULT, IDS_BOOK_CAPTION, IDS_BOOK_TIP, 120);
    g_buttons[2] = ViewButtonDef{};
    // The table is passed without a count, so the entry with id -1 marks its end.
    g_buttons[2].id = -1;
    return g_buttons;
}
}  // namespace

namespace {
// The accounts the year's result is booked on that the chart lacks: 8999 and the equity
// account of the company form, as the base chart has them. Asked once; false when the user
// declines or an account could not be created.
bool AddMissingResultAccounts()
{
    CKontoHanterare& chart = GetKontoHanterare();
    std::vector<int> missing;
    if (chart.FindResultAccount().IsEmpty())
        missing.push_back(CKontoHanterare::kResultAccountStart);
    // A start number of 0 means that there is no equity account to ask for, and then the result
    // account alone can be missing.
    if (const int equity = chart.EquityResultAccountStart(); equity != 0 && chart.FindEquityResultAccount().IsEmpty())
        missing.push_back(equity);
    if (missing.empty())
        return true;
    CString lines;
    for (int number : missing) {
        CString line;
        line.Format("%d %s", number, ProposeAccountFields(number).name.GetString());
        if (!lines.IsEmpty())
            lines += "\n";
        lines += line;
    }
    CString question;
    question.Format(LoadResString(IDS_ADD_FROM_BASE_CHART), lines.GetString());
    if (PMessageBoxQuestion(question, LoadResString(IDS_YES_NO), 1, 2) != 1)
        return false;
    bool created = true;
    // The call stands to the left of &&, so the second account is still tried when the first one
    // fails.
    for (int number : missing)
        created = CreateAccountFromBaseChart(number) && created;
    // Done even after a failure, since one of two accounts may have been created.
    GetScheduleHost().RefreshScheduleTree();
    return created;
}
}  // namespace

void BookYearResult()
{
    CKontoHanterare& chart = GetKontoHanterare();
    // The result of the balances as they are now: totals kept from before an import or a
    // balance update would propose nothing.
    chart.InvalidateTotals();
    // Rounded to two decimals before the test against zero: a remainder of 0.004 from the summing
    // becomes 0.00 and counts as nothing to book.
    const CNum2 result = CNum2(chart.GetResultTotal());
    const bool unbooked = result != CNum2(0.0) && !result.IsEmpty();
    if (!unbooked) {
        // Nothing left to book because the result account already holds the year's result.
        const CInt account = chart.FindResultAccount();
        const CKonto* booked = account.IsEmpty() ? nullptr : chart.FindAccount(account.GetValue());
        if (booked && booked->GetClosingBalance() != CNum2(0.0) && !booked->GetClosingBalance().IsEmpty()) {
            PMessageBoxInfo(LoadResString(IDS_RESULT_ALREADY_BOOKED), "OK");
            return;
        }
    }
    // Stays empty when there is neither an unbooked nor a booked result; the editor then opens
    // without proposed rows.
    std::vector<CTransProposalRow> rows;
    if (unbooked) {
        if (!AddMissingResultAccounts()) {
            // The user may have declined, or one account may have been added before the other
            // failed, so totals and views are brought up to date before leaving.
            chart.InvalidateTotals();
            CKontostellningDlg::RefreshChartTotalsPane();
            if (const auto& notify = GetAccountPagesContext().notifyAllViews)
                notify();
            return;
        }
        const bool loss = result < CNum2(0.0);
        const CInt resultAccount = chart.FindResultAccount();
        const CInt equityAccount = chart.FindEquityResultAccount();
        // Side 1 is debit and side 2 credit. A profit of 5000 gives debit 5000 on the result
        // account and credit 5000 on the equity account; a loss of -5000 swaps the sides, and
        // ProposeTransaction removes the sign. An account of 0 makes a row without account.
        rows.push_back(CTransProposalRow{resultAccount.IsEmpty() ? 0 : resultAccount.GetValue(), result, loss ? 2 : 1});
        rows.push_back(CTransProposalRow{equityAccount.IsEmpty() ? 0 : equityAccount.GetValue(), result, loss ? 1 : 2});
    }
    // The null page makes the editor keep its state word itself instead of asking a page for it.
    CTransDlg dialog(nullptr, IDD_TRANS_MODAL);
    CBokfData& data = GetBokfData();
    dialog.m_copy.m_Series = data.m_BookedSeries;
    dialog.m_copy.m_Number.SetValue(GetClosingTransStore().GetNextNumber(data.m_BookedSeries));
    // ProposeTransaction carries this text across its clearing of the copy.
    dialog.m_copy.m_Text = LoadResString(IDS_YEAR_RESULT_TEXT);
    dialog.ProposeTransaction(rows);
    // The modal editor has closed by now. Totals and views are renewed whatever the user chose, so
    // no result needs to be checked.
    chart.InvalidateTotals();
    CKontostellningDlg::RefreshChartTotalsPane();
    if (const auto& notify = GetAccountPagesContext().notifyAllViews)
        notify();
}

bool IsTransactionPageChanging()
{
    // The cast gives null when no transactions page is registered, and EditDialog() gives null
    // while the list is shown; both count as not changing.
    auto* page = dynamic_cast<CTransDialogView*>(GetPageViewTable().GetView(kTransViewIndex));
    return page && page->EditDialog() && (page->GetRecordState() & kChanging) != 0;
}

IMPLEMENT_DYNCREATE(CTransDialogView, CDataDialogView)

BEGIN_MESSAGE_MAP(CTransDialogView, CDataDialogView)
    ON_COMMAND(ID_TRANS_CREATE, OnCreateCommand)
    ON_COMMAND(ID_RECORD_SAVE, OnSaveCommandAndNew)
    ON_COMMAND(ID_TRANS_CHANGE, OnChangeCommand)
    ON_COMMAND(ID_TRANS_BOOK_RESULT, OnBookResult)
    ON_UPDATE_COMMAND_UI(ID_TRANS_CREATE, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_TRANS_CHANGE, OnUpdateAlways)
END_MESSAGE_MAP()

CTransDialogView::CTransDialogView()
{
    m_strViewTitle = LoadResString(IDS_CAPTION_PREFIX);
    m_bHasRecords = true;
    m_bListMode = true;
    // No transaction chosen, which makes ShowTransactions fall back to the list.
    m_nCurrent = -1;
    m_nRecordState = kTransViewing;
    // Entered in the table so that code without a pointer to the page, such as
    // IsTransactionPageChanging, can find it; the destructor takes it out again.
    GetPageViewTable().EnterView(kTransViewIndex, this);
}

CTransDialogView::~CTransDialogView() { GetPageViewTable().LeaveView(kTransViewIndex, this); }

CString CTransDialogView::GetViewTitle() { return LoadResString(IDS_CAPTION_PREFIX); }

int CTransDialogView::OnCreateView(void* createStruct)
{
    if (!CDataDialogView::OnCreateView(createStruct))
        return 0;
    CreateButtonBar(Buttons());
    LayoutButtonBar(Buttons());
    m_nav.Create(this);
    return 1;
}

int CTransDialogView::GetRecordCount() { return GetClosingTransStore().GetCount(); }

void CTransDialogView::ClampCurrent()
{
    // Lowers the position but does not raise it: with three transactions left position 3 becomes
    // 2, and with an empty store it becomes -1.
    const int last = GetRecordCount() - 1;
    if (m_nCurrent > last)
        m_nCurrent = last;
}

// A request from another window ("Gå till" of a finding or of the account analysis) carries
// the display number of the transaction to show.
bool CTransDialogView::ShowPage(const CIntPairRecord& path)
{
    if (path.first.HasValue())
        return ShowTransactions(path.first.GetValue());
    return ShowTransactions();
}

void CTransDialogView::ShowHeaderButtons()
{
    CViewButtonBar& bar = GetButtonBar();
    for (int i = 0; i < bar.GetCount(); ++i)
        if (CPButton* button = bar.GetButton(i); button && button->GetSafeHwnd()) {
            const int id = button->GetDlgCtrlID();
            // The save button goes with the editor and the other header button with the list.
            const bool shown = id == static_cast<int>(ID_RECORD_SAVE) ? !m_bListMode : m_bListMode;
            button->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        }
}

bool CTransDialogView::ShowTransactions(std::optional<int> displayNumber)
{
    // Closing and attaching a child can bring a new request in here before the first is done; it
    // is refused, as m_pPage is in the middle of being exchanged.
    if (m_bShowing)
        return false;
    CTransHanterare& store = GetClosingTransStore();
    if (displayNumber && store.GetCount() > 0) {
        const int position = store.FindPositionByDisplayNumber(*displayNumber);
        CTransDlg* edit = EditDialog();
        // The wanted transaction is already in the editor. Loading it again would disturb an
        // unsaved edit.
        if (edit && position == m_nCurrent && position >= 0)
            return true;
        // Another transaction is wanted while this one has unsaved changes: the user gets a
        // message and the editor stays as it is.
        if (edit && (GetRecordState() & kChanging)) {
            PMessageBoxWarning(LoadResString(IDS_BUSY), "OK");
            return false;
        }
        m_nCurrent = position;
        m_bListMode = false;
    }
    // Without a current transaction there is nothing to edit, so the list is shown even if the
    // editor was asked for.
    if (m_nCurrent == -1)
        m_bListMode = true;
    m_bShowing = true;
    m_nav.SetPageNames("", "");
    // The child in place is replaced without another question: leaving it was settled.
    if (m_pPage) {
        const int state = GetRecordState();
        m_nRecordState = kTransViewing;
        m_bLeaveFree = 1;
        ClosePageDialog();
        // Put back after the close, because CreateTransaction sets kTransNew before it calls here
        // and the state is read again once the editor is attached.
        m_nRecordState = state;
    }
    CIntPairRecord path;
    path.words[0] = kTransPageId;
    path.words[1] = -1;
    CString childTitle;
    if (m_bListMode) {
        m_pPage = new CTransListDlg(this);
        SetButtonText(static_cast<int>(ID_RECORD_LIST), LoadResString(IDS_TOGGLE_TO_DETAIL));
    } else {
        m_pPage = new CTransDlg(this, IDD_TRANS_PAGE);
        SetButtonText(static_cast<int>(ID_RECORD_LIST), LoadResString(IDS_TOGGLE_TO_LIST));
    }
    const bool attached = AttachPageDialog(path);
    if (attached && !m_bListMode)
        if (CTransDlg* edit = EditDialog()) {
            // Read before LoadTransaction, whose EndEdit sets the page's state to viewing.
            const int state = GetRecordState();
            edit->LoadTransaction(m_nCurrent);
            // A new transaction stays new while it is shown.
            if (state & kTransNew)
                SetRecordState(state);
        }
    m_nav.SetPageNames(LoadResString(IDS_PREVIOUS_PAGE_NAME), LoadResString(IDS_NEXT_PAGE_NAME));
    ShowHeaderButtons();
    if (m_pPage) {
        childTitle = m_pPage->m_strTitle;
        m_pPage->m_strTitle = StrFormat("%s - %s", LoadResString(IDS_CAPTION_PREFIX), childTitle);
    }
    CRect client;
    GetClientRect(&client);
    // The page-turning pair after the header buttons.
    m_nav.Layout(CRect(kNavLeft + 87, 5, kNavLeft + 167, 25));
    Invalidate();
    m_bShowing = false;
    return attached;
}

bool CTransDialogView::OnCurrentChanging(int, int newIndex)
{
    // The list just moves its selection, while the editor loads the record and asks about unsaved
    // changes on the way.
    if (CTransListDlg* list = ListDialog()) {
        list->m_list.SetCurSel(newIndex);
        return true;
    }
    if (CTransDlg* edit = EditDialog())
        edit->LoadTransaction(newIndex);
    return true;
}

void CTransDialogView::SwitchToDetail()
{
    if (!m_bListMode)
        return;
    // Turned before the call because ShowList expects the new mode to be in place; a refusal turns
    // it back so that it matches the child still shown.
    m_bListMode = false;
    if (!ShowList())
        m_bListMode = true;
}

// The editor is taken from m_pPage directly: EditDialog() answers null as soon as m_bListMode is
// true, although the editor is still the child in place.
bool CTransDialogView::ShowList()
{
    // The toggle has already turned the mode round; leaving the edit must be allowed.
    if (m_bListMode)
        if (CTransDlg* edit = dynamic_cast<CTransDlg*>(m_pPage); edit && !edit->FocusForNew())
            return false;
    ClampCurrent();
    // Going to the editor with nothing selected starts at the first transaction.
    if (!m_bListMode && m_nCurrent < 0 && GetRecordCount() > 0)
        m_nCurrent = 0;
    return ShowTransactions();
}

void CTransDialogView::CreateTransaction()
{
    // Equal to kTransNew exactly means a new transaction that has not been touched, so a second
    // one is not added. Once changed, its state differs and the leave question below applies.
    if (GetRecordState() == kTransNew)
        return;
    if (CTransDlg* edit = EditDialog(); edit && !edit->FocusForNew())
        return;
    CTransHanterare& store = GetClosingTransStore();
    // The transaction enters the store at once, before the user has typed anything;
    // CTransDlg::Undo deletes it again if it is given up. Its position is looked up, not assumed
    // to be the last.
    CTrans* added = store.AddTransaction(GetBokfData().m_BookedSeries);
    const int position = store.FindPosition(added->m_Series, added->m_Number.GetValue());
    // Makes the SetCurrent call below a real move. If the editor stands at 3 and the new
    // transaction also lands at 3, m_nCurrent first becomes 2.
    if (position == m_nCurrent)
        m_nCurrent = position - 1;
    if (m_bListMode) {
        m_nCurrent = position;
        m_bListMode = false;
        m_bBackToDetail = false;
        // Set before the editor is built, so that ShowTransactions finds the state and keeps it
        // through the exchange.
        SetRecordState(kTransNew);
        ShowTransactions();
    } else {
        SetCurrent(position);
    }
    // Needed again in the editor case, where loading the new transaction has reset the state to
    // viewing.
    SetRecordState(kTransNew);
}

bool CTransDialogView::SaveRecord()
{
    CTransDlg* edit = EditDialog();
    if (!edit || !(GetRecordState() & kChanging))
        return false;
    const CTrans* stored = GetClosingTransStore().GetTransaction(m_nCurrent);
    // Worked out before SaveToStore, which makes the stored transaction equal to the copy and
    // clears the state bits.
    const bool changedExisting = !(GetRecordState() & kTransNew) && stored && !(edit->m_copy == *stored);
    ClearMarks(true);
    // The difference was left in the copy by the editor's RefreshFigures. An imbalance is entered
    // as a warning, an empty transaction as an error.
    const CNum2 diff = edit->m_copy.m_Difference.Get();
    if (diff != CNum2(0.0) && !diff.IsEmpty())
        AddWarning(IDC_TRANS_GRID, StrFormat(LoadResString(IDS_NOT_BALANCED), diff));
    if (edit->m_copy.IsEmpty())
        AddError(IDC_TRANS_GRID, LoadResString(IDS_EMPTY_TRANSACTION));
    if (GetCheckCount() > 0 && !ShowMessages(true, false))
        return false;
    // The checks went through: the edit dialog writes its copy.
    edit->SaveToStore();
    // Runs after the editor has written its copy, and for a changed existing transaction alone; a
    // new one keeps the number it got when added.
    if (changedExisting)
        GetClosingTransStore().Renumber();
    SetRecordState(kTransViewing);
    return true;
}

void CTransDialogView::SaveAndContinue()
{
    SaveRecord();
    // The state is tested instead of SaveRecord's answer: false also means that there was nothing
    // to save, and then a new transaction is still wanted. A save stopped by the checks leaves the
    // state changing, so none is created.
    if (GetRecordState() == kTransViewing && EditDialog())
        CreateTransaction();
}

bool CTransDialogView::UndoRecord(bool byUser)
{
    CDataDialogView::UndoRecord(byUser);
    if (CTransDlg* edit = EditDialog())
        edit->Undo();
    // Undoing a new transaction deletes it from the store, which can leave m_nCurrent one past the
    // end.
    ClampCurrent();
    return true;
}

bool CTransDialogView::DeleteRecord()
{
    CTransHanterare& store = GetClosingTransStore();
    if (m_nCurrent < 0 || !store.DeleteTransaction(m_nCurrent, true))
        return false;
    // The position now holds the transaction that followed the deleted one, or the new last one if
    // the deleted one was last.
    ClampCurrent();
    if (CTransListDlg* list = ListDialog())
        list->Refill();
    // An empty store leaves nothing to edit, so the page changes to the list; the state goes to
    // viewing first.
    if (store.GetCount() == 0) {
        if (!m_bListMode) {
            m_bListMode = true;
            m_bBackToDetail = true;
            SetRecordState(kTransViewing);
            ShowTransactions();
        }
        return true;
    }
    // Must come before LoadTransaction, or the editor would ask whether to save the transaction
    // just deleted.
    SetRecordState(kTransViewing);
    if (CTransDlg* edit = EditDialog())
        edit->LoadTransaction(m_nCurrent);
    return true;
}

void CTransDialogView::OnChangeCommand()
{
    if (m_pPage && m_pPage->GetSafeHwnd())
        m_pPage->SendMessage(WM_COMMAND, ID_TRANS_CHANGE, 0);
}

CString CTransDialogView::GetSaveQuestionNew() { return LoadResString(IDS_SAVE_NEW); }
CString CTransDialogView::GetSaveQuestionChanged() { return LoadResString(IDS_SAVE_CHANGED); }
CString CTransDialogView::GetSaveButtons() { return LoadResString(IDS_SAVE_BUTTONS); }

void CTransDialogView::UpdateSaveCommand(CCmdUI* ui)
{
    const int state = GetRecordState();
    // An untouched new transaction has nothing to save, so kTransNew alone leaves the command
    // disabled.
    ui->Enable((state & kChanging) != 0 && state != kTransNew);
}

void CTransDialogView::UpdateDeleteCommand(CCmdUI* ui) { ui->Enable(GetRecordCount() > 0); }
