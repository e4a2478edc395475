/*
 * Drives the modeless account analysis window and the service through which other parts of the
 * program steer it. An account enters through the combo or through Track, which keeps it in
 * m_account; Refresh rebuilds the balances, schedules and vouchers from that number, and
 * OnAccountChosen then picks a voucher and shows its rows. List items carry raw pointers, so these
 * are looked up in the open closing before they are followed. One static pointer holds the window
 * and is cleared before the object goes away. Without a window the account waits in the schedule
 * context's pendingTrackedAccount.
 */
#include "company/actions/TrackKontoDlg.h"

#include "app/StartupRegistry.h"
#include "company/actions/ActionPagesStrings.h"
#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "pages/accounts/AccountDialogs.h"
#include "mainwindow/AccountAnalysisService.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

// Answers a reference to the pointer, so that the same function serves to read, set and clear it.
CTrackKontoDlg*& OpenWindow()
{
    static CTrackKontoDlg* window = nullptr;
    return window;
}

const CPColumnDef kScheduleColumns[] = {
    {0, 30, 0, 1, 0, nullptr, nullptr, 0},
    {0, 70, 1, 1, 0, nullptr, nullptr, 0},
    {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
};
const CPColumnDef kVoucherColumns[] = {
    {0, 10, 0, 1, 0, nullptr, nullptr, 0},
    {0, 14, 0, 1, 0, nullptr, nullptr, 0},
    {0, 34, 1, 1, 0, nullptr, nullptr, 0},
    {2, 14, 0, 1, 0, nullptr, nullptr, 0},
    {2, 14, 0, 1, 0, nullptr, nullptr, 0},
    {2, 14, 0, 1, 0, nullptr, nullptr, 0},
    {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
};
// One entry for each tab-separated field ShowVoucherRows writes: account, row text, debit, credit.
// A field added or moved there needs the same change here.
const CPColumnDef kRowColumns[] = {
    {0, 34, 1, 0, 0, nullptr, nullptr, 0},
    {0, 34, 1, 0, 0, nullptr, nullptr, 0},
    {2, 16, 0, 0, 0, nullptr, nullptr, 0},
    {2, 16, 0, 0, 0, nullptr, nullptr, 0},
    {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
};

CString Grouped(const CNum2& amount)
{
    return amount.FormatText(NUMFMT_GROUPED);
}

// The number at the start of a combo text ("1510 Kundfordringar").
int LeadingAccount(const CString& text)
{
    // Wider than the result, so that one more digit on a value of at most 0x7fffffff cannot
    // overflow before the test. "1510 Kundfordringar" stops at the space and gives 1510; a text
    // without leading digits, or a number too large for an int, gives 0.
    long long n = 0;
    for (int i = 0; i < text.GetLength() && text[i] >= '0' && text[i] <= '9'; ++i)
        if ((n = n * 10 + (text[i] - '0')) > 0x7fffffff)
            return 0;
    return static_cast<int>(n);
}

// What the window's order of the vouchers compares, worked out once per line.
struct SortKey
{
    CString field;
    // Series and number are filled only for the voucher number column; for other columns the
    // comparison uses the field alone.
    CString series;
    long long number = 0;
};

SortKey KeyOf(const CString& line, int col)
{
    SortKey key;
    key.field = GetField(line, col, '\t');
    if (col == TRANSLIST_NR)
        SplitVoucherNumber(key.field, key.series, key.number);
    return key;
}

// The column must be the one KeyOf built both keys with, or the number column would compare empty
// series and zeros.
int CompareKeys(int col, const SortKey& a, const SortKey& b)
{
    if (col == TRANSLIST_NR)
        return CompareSplitVoucherNumbers(a.series, a.number, b.series, b.number);
    return CompareTransListColumn(col, a.field, b.field);
}

// The window outlives closings: an item's transaction or schedule is used only while the open
// closing still holds it.
bool IsLiveTransaction(const CTrans* trans)
{
    if (!trans)
        return false;
    // Only addresses are compared: a pointer to a transaction that has been deleted is never
    // followed here. Both stores are searched, since the window lists vouchers of either.
    for (const CTransHanterare* store : {&GetClosingTransStore(), &GetVoucherStore()})
        for (int i = 0; i < store->GetCount(); ++i)
            if (store->GetTransaction(i) == trans)
                return true;
    return false;
}

bool IsLiveSchedule(const CBlkData* schedule)
{
    bool found = false;
    // The callback cannot end the walk, so a hit is carried along through the blocks that follow.
    // A null schedule is never live.
    if (schedule)
        GetScheduleCollection().ForEachBlock([&](const CBlkData* block) { found = found || block == schedule; });
    return found;
}

// Holds no state of its own: each call looks the window up again, so one service object works
// before the window opens, while it is open and after it has closed.
class CAnalysisService : public CAccountAnalysisService
{
public:
    bool IsWindowOpen() override { return CTrackKontoDlg::GetOpen() != nullptr; }
    int GetShownAccount() override
    {
        const CTrackKontoDlg* window = CTrackKontoDlg::GetOpen();
        return window ? window->ShownAccount() : 0;
    }
    int TrackAccount(int account) override { return SetTrackedAccount(account); }
    void RefreshAccount(int account) override
    {
        if (CTrackKontoDlg* window = CTrackKontoDlg::GetOpen(); window && window->ShownAccount() == account)
            window->Refresh();
    }
    void CloseWindow() override
    {
        // DestroyWindow ends in PostNcDestroy, which deletes the object, so the pointer must not
        // be used after this call.
        if (CTrackKontoDlg* window = CTrackKontoDlg::GetOpen(); window && window->m_hWnd)
            window->DestroyWindow();
    }
};

} // namespace

// Sorts indexes instead of the lines themselves: the keys are parsed once per line, and each line
// is moved once, when the order is settled.
std::vector<CAccountTransactionLine> BuildSortedVoucherLines(int account, int col, bool descending)
{
    std::vector<CAccountTransactionLine> lines = GetKontoHanterare().BuildAccountTransactionLines(account);
    std::vector<SortKey> keys;
    keys.reserve(lines.size());
    for (const CAccountTransactionLine& line : lines)
        keys.push_back(KeyOf(line.text, col));
    std::vector<size_t> order(lines.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Descending turns the comparison round instead of reversing the result, so lines with equal
    // keys keep the chart's order both ways. The test stays strict, as stable_sort requires; an
    // "or equal" here would break it.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = CompareKeys(col, keys[a], keys[b]);
        return descending ? c > 0 : c < 0;
    });
    std::vector<CAccountTransactionLine> sorted;
    sorted.reserve(lines.size());
    // Moving out of lines works because order holds each index exactly once.
    for (size_t i : order)
        sorted.push_back(std::move(lines[i]));
    return sorted;
}

int CVoucherRowList::GetRowKind(int row)
{
    // The item keeps the row's kind, not the row, so that drawing never reaches a row of a
    // closing that is gone.
    return row >= 0 && row < GetCount() ? static_cast<int>(GetItemData(row)) : 0;
}

// ---- CTrackKontoDlg ------------------------------------------------------------------------------

CTrackKontoDlg::CTrackKontoDlg() : CPDialog2(IDD_TRACK_KONTO, nullptr) {}

CTrackKontoDlg::~CTrackKontoDlg()
{
    // Compares with this first, so that destroying another instance does not unregister the open
    // window.
    if (OpenWindow() == this)
        OpenWindow() = nullptr;
}

CTrackKontoDlg* CTrackKontoDlg::GetOpen() { return OpenWindow(); }

CComboBox* CTrackKontoDlg::AccountCombo() { return dynamic_cast<CComboBox*>(GetDlgItem(IDC_TRACK_ACCOUNT)); }

BOOL CTrackKontoDlg::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    // Static, because only a pointer to the table is kept in anchorTable and it is used after this
    // method returns.
    static const PDialogAnchor kAnchors[] = {
        {IDC_TRACK_SCHEDULES, 1, 0},   {IDC_TRACK_SCHEDULE_HEADER, 1, 0}, {IDC_TRACK_VOUCHERS, 1, 1},
        {IDC_TRACK_VOUCHER_HEADER, 1, 0}, {IDC_TRACK_VOUCHER_CAPTION, 0, -1}, {IDC_TRACK_ROW_HEADER, 1, -1},
        {IDC_TRACK_ROWS, 1, -1},       {IDC_TRACK_GOTO, 0, -1},           {IDC_TRACK_CLOSE, -1, -1},
        {57670, -1, -1},               {-1, 0, 0},
    };
    anchorTable = kAnchors;
    m_schedules.AttachToDialog(this, IDC_TRACK_SCHEDULES, 0);
    m_schedules.AttachHeaderAt(IDC_TRACK_SCHEDULE_HEADER, kScheduleColumns);
    m_vouchers.AttachToDialog(this, IDC_TRACK_VOUCHERS, 0);
    m_vouchers.AttachHeaderAt(IDC_TRACK_VOUCHER_HEADER, kVoucherColumns);
    m_rows.AttachToDialog(this, IDC_TRACK_ROWS, 0);
    m_rows.AttachHeaderAt(IDC_TRACK_ROW_HEADER, kRowColumns);
    if (CComboBox* combo = AccountCombo())
        for (const CString& line : GetKontoHanterare().BuildAccountListLines())
            combo->AddString(line);
    // Set only when the lists are attached and the combo is filled; until then Refresh returns at
    // once, so an early call does not reach controls that are not there.
    m_created = true;
    UpdateGoTo();
    return TRUE;
}

// A modeless dialog is destroyed, not ended with a result. The object deletes itself on the way,
// so callers return without touching a member.
void CTrackKontoDlg::OnCancel() { DestroyWindow(); }

void CTrackKontoDlg::PostNcDestroy()
{
    m_created = false;
    if (OpenWindow() == this)
        OpenWindow() = nullptr;
    // The window was made with new and nobody deletes it after a successful Create, so it does so
    // itself at the end of its last message. Nothing may follow this line.
    delete this;
}

void CTrackKontoDlg::Clear()
{
    if (CComboBox* combo = AccountCombo())
        combo->SetCurSel(-1);
    SetDlgItemText(IDC_TRACK_BALANCE, "");
    SetDlgItemText(IDC_TRACK_BALANCE_PREVIOUS, "");
}

int CTrackKontoDlg::Track(int account)
{
    // The account shown on entry is the answer on every path, also when the request is ignored.
    // Requests are ignored while OnGoTo opens the transactions page, and for the account already
    // shown.
    const int before = m_account;
    if (m_busy || account == m_account)
        return before;
    if (account <= 0) {
        m_account = 0;
        Clear();
        return before;
    }
    const int base = BaseAccountNumber(account);
    // A number whose base account falls outside 1000 to 9999 leaves the window as it was, unlike
    // an account missing from the combo, which empties it.
    if (base < 1000 || base > 9999)
        return before;
    CComboBox* combo = AccountCombo();
    const CString wanted = StrFormat("%d %s", account, GetKontoHanterare().GetAccountName(account));
    int found = -1;
    for (int i = 0; combo && i < combo->GetCount() && found < 0; ++i) {
        CString item;
        combo->GetLBText(i, item);
        // The combo line may hold more than number and name, so only its beginning is compared;
        // the first match ends the search.
        if (item.Left(wanted.GetLength()) == wanted)
            found = i;
    }
    if (found < 0) {
        m_account = 0;
        Clear();
    } else {
        // Set before OnAccountChosen reads the combo: it then finds the same number there and does
        // not refresh a second time.
        m_account = account;
        combo->SetCurSel(found);
    }
    Refresh();
    // Choosing a combo line from code sends no CBN_SELCHANGE, so the rest of the choice is made
    // here: the first voucher is selected and its rows are shown.
    OnAccountChosen();
    return before;
}

void CTrackKontoDlg::Refresh()
{
    if (!m_created)
        return;
    CKontoHanterare& chart = GetKontoHanterare();
    m_schedules.ResetContent();
    m_vouchers.ResetContent();
    m_rows.ResetContent();
    // m_account is kept when the chart lacks the account, so a later Refresh shows it again if it
    // has come back.
    if (m_account <= 0 || !chart.AccountExists(m_account)) {
        Clear();
        SetDlgItemText(IDC_TRACK_VOUCHER_CAPTION, LoadResString(IDS_ANALYSIS_VOUCHER));
        UpdateGoTo();
        return;
    }
    SetDlgItemText(IDC_TRACK_BALANCE, Grouped(chart.GetClosingBalance(m_account, false)));
    SetDlgItemText(IDC_TRACK_BALANCE_PREVIOUS, Grouped(chart.GetPrevYearBalance(m_account)));
    // The dialog font's average character is four dialog units wide.
    const std::function<int(const CString&)> widthOf = [](const CString& text) { return text.GetLength() * 4; };
    for (const CLinkedScheduleLine& line : chart.BuildLinkedScheduleLines(m_account, widthOf)) {
        const int at = m_schedules.AddString(line.text);
        // The cast comes before the conversion to an integer, because OnGoTo turns the integer
        // straight back into a CBlkData pointer. A block of another type is stored as null, which
        // IsLiveSchedule refuses.
        if (at >= 0)
            m_schedules.SetItemData(at, reinterpret_cast<uintptr_t>(dynamic_cast<CBlkData*>(line.block)));
    }
    // Ordered once here; the list shows the lines in this order and only marks its column.
    m_vouchers.SendMessage(WM_SETREDRAW, FALSE, 0);
    for (const CAccountTransactionLine& line : BuildSortedVoucherLines(m_account, SortColumn(), SortDescending())) {
        const int at = m_vouchers.AddString(line.text);
        if (at >= 0)
            m_vouchers.SetItemData(at, reinterpret_cast<uintptr_t>(line.transaction));
    }
    m_vouchers.SendMessage(WM_SETREDRAW, TRUE, 0);
    m_vouchers.SetSortMark(SortColumn(), SortDescending());
    // Turning redrawing on again does not paint what was added meanwhile, so the list is
    // invalidated explicitly.
    m_vouchers.Invalidate();
    UpdateGoTo();
}

void CTrackKontoDlg::OnAccountChosen()
{
    CComboBox* combo = AccountCombo();
    const int selected = combo ? combo->GetCurSel() : -1;
    if (selected >= 0) {
        CString text;
        combo->GetLBText(selected, text);
        const int account = LeadingAccount(text);
        if (account != m_account) {
            m_account = account;
            Refresh();
        }
    }
    // A voucher already selected is left alone. Otherwise the first is taken, and the rows are
    // filled by a direct call, since setting the selection from code sends no LBN_SELCHANGE.
    if (m_vouchers.GetCurSel() < 0) {
        if (m_vouchers.GetCount() > 0)
            m_vouchers.SetCurSel(0);
        ShowVoucherRows();
    }
}

// The way from the list to a transaction: null without a list window, without a selection, or when
// the open closing no longer holds the transaction.
CTrans* CTrackKontoDlg::SelectedVoucher()
{
    const int selected = m_vouchers.m_hWnd ? m_vouchers.GetCurSel() : -1;
    auto* trans = selected >= 0 ? reinterpret_cast<CTrans*>(m_vouchers.GetItemData(selected)) : nullptr;
    return IsLiveTransaction(trans) ? trans : nullptr;
}

void CTrackKontoDlg::ShowVoucherRows()
{
    m_rows.ResetContent();
    CTrans* trans = SelectedVoucher();
    CString caption = LoadResString(IDS_ANALYSIS_VOUCHER);
    if (trans) {
        const CString label = FormatTransactionId(*trans);
        if (!label.IsEmpty())
            caption += " " + label;
        CKontoHanterare& chart = GetKontoHanterare();
        for (int i = 0; i < trans->GetRowCount(); ++i) {
            CTransRad* row = trans->GetRow(i);
            const int account = row->m_Account.GetValue();
            const CString text = StrFormat("%d %s\t%s\t%E\t%E", account, chart.GetAccountName(account), row->m_RowText.Get(),
                                           CNum2(row->m_Debit), CNum2(row->m_Credit));
            const int at = m_rows.AddString(text);
            if (at >= 0)
                m_rows.SetItemData(at, static_cast<uintptr_t>(row->GetRowKind()));
        }
    }
    SetDlgItemText(IDC_TRACK_VOUCHER_CAPTION, caption);
    UpdateGoTo();
}

bool CTrackKontoDlg::CanGoTo()
{
    // The list used last decides where the button leads, with the schedules as the start value.
    // The rows list leads nowhere, so the button is grey after it.
    if (m_lastList == IDC_TRACK_SCHEDULES)
        return m_schedules.m_hWnd && m_schedules.GetCurSel() >= 0;
    if (m_lastList == IDC_TRACK_VOUCHERS) {
        // Only the closing's own transactions open on the transactions page.
        const CTrans* trans = SelectedVoucher();
        return trans && trans->m_Owner && trans->m_Owner->IsClosingStore();
    }
    return false;
}

void CTrackKontoDlg::UpdateGoTo()
{
    if (CWnd* button = GetDlgItem(IDC_TRACK_GOTO))
        button->EnableWindow(CanGoTo() ? TRUE : FALSE);
}

void CTrackKontoDlg::OnGoTo()
{
    // A double-click comes here without passing the button, so its enabled state has tested
    // nothing.
    if (!CanGoTo())
        return;
    if (m_lastList == IDC_TRACK_SCHEDULES) {
        auto* schedule = reinterpret_cast<CBlkData*>(m_schedules.GetItemData(m_schedules.GetCurSel()));
        if (IsLiveSchedule(schedule))
            GetScheduleHost().CreateScheduleDocument(schedule, true);
        return;
    }
    CTrans* trans = SelectedVoucher();
    if (!trans)
        return;
    // Accounts reported back while the page opens are ignored by Track, so the window stays on the
    // account the user came from.
    m_busy = true;
    ShowTransactionsPage(trans->GetDisplayNumber());
    m_busy = false;
}

BOOL CTrackKontoDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case IDC_TRACK_ACCOUNT:
        if (code == CBN_SELCHANGE)
            OnAccountChosen();
        return TRUE;
    case IDC_TRACK_SCHEDULES:
    case IDC_TRACK_VOUCHERS:
    case IDC_TRACK_ROWS:
        // Focus alone makes a list the last one used. This must come before OnGoTo and UpdateGoTo,
        // which both read m_lastList through CanGoTo.
        if (code == LBN_SETFOCUS || code == LBN_SELCHANGE || code == LBN_DBLCLK)
            m_lastList = id;
        if (id == IDC_TRACK_VOUCHERS && code == LBN_SELCHANGE)
            ShowVoucherRows();
        if (code == LBN_DBLCLK && id != IDC_TRACK_ROWS)
            OnGoTo();
        UpdateGoTo();
        return TRUE;
    case IDC_TRACK_GOTO: OnGoTo(); return TRUE;
    case IDC_TRACK_CLOSE: OnCancel(); return TRUE;
    default: break;
    }
    return CPDialog2::OnCommand(wParam, lParam);
}

// ---- the window's entry points -------------------------------------------------------------------

void ShowAccountAnalysisWindow(bool focus)
{
    if (CTrackKontoDlg* open = OpenWindow()) {
        if (focus)
            open->SetFocus();
        return;
    }
    // A reference into the context, so the chart's first account chosen below is also remembered
    // as the pending one.
    int& pending = GetScheduleContext().pendingTrackedAccount;
    if (pending <= 0) {
        const std::vector<CString> lines = GetKontoHanterare().BuildAccountListLines();
        pending = lines.empty() ? 0 : LeadingAccount(lines.front());
    }
    auto* window = new CTrackKontoDlg();
    // Registered before Create, so that GetOpen already finds the window while it is being built.
    OpenWindow() = window;
    if (!window->Create(IDD_TRACK_KONTO, AfxGetMainWnd())) {
        OpenWindow() = nullptr;
        delete window;
        return;
    }
    window->ShowWindow(SW_SHOW);
    if (pending > 0)
        window->Track(pending);
}

int SetTrackedAccount(int account)
{
    CTrackKontoDlg* window = OpenWindow();
    if (!window) {
        GetScheduleContext().pendingTrackedAccount = account;
        return 0;
    }
    const int before = window->Track(account);
    // Takes the account actually shown, not the one asked for: after a request that was refused or
    // emptied the window, the pending account is never overwritten with 0.
    if (window->ShownAccount() > 0)
        GetScheduleContext().pendingTrackedAccount = window->ShownAccount();
    return before;
}

void RegisterAccountAnalysisWindow()
{
    // Static, since the registry is given its address and uses it after this function has
    // returned.
    static CAnalysisService service;
    CStartupRegistry& registry = GetStartupRegistry();
    registry.ReplaceService<CAccountAnalysisService>(&service);
    registry.ReplaceCommand(ID_SHOW_ACCOUNT_ANALYSIS, [] {
        if (GetBokfData().m_IsOpen)
            ShowAccountAnalysisWindow(true);
    });
    // The account passed in is not used: the window opens on the pending account, and without
    // taking the focus if it is open already.
    GetAccountPagesContext().showAccountAnalysis = [](int) { ShowAccountAnalysisWindow(false); };
}
