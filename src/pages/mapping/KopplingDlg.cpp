/*
 * Ties each account of the chart to a base account and its field codes. The commands work on the
 * rows of m_Data, which the grid shows through a view of row indexes, and OnSave writes the rows
 * to the chart through ApplyToChart. The chart is copied into m_Snapshot at construction, so a
 * failed save can be taken back. Commands that alter the rows set m_Changed, which decides whether
 * OnSave writes and whether OnCancel asks. When rows come or go, the view has to be rebuilt before
 * the grid is redrawn and the status updated. Once the dialog has opened, a posted message offers
 * proposals for unmapped accounts.
 */
#include "pages/mapping/KopplingDlg.h"

#include "data/BokfData.h"
#include "data/Konto.h"
#include "pages/accounts/KontoSelectDlg.h"
#include "pages/accounts/KontoSkapaDlg.h"
#include "pages/mapping/KopplingPrintDlg.h"
#include "platform/gui/CmdUI.h"
#include "system/FileStatus.h"
#include "system/Folder.h"
#include "values/OrgNo.h"
#include "values/StrFormat.h"
#include "mapping/ChartMapping.h"
#include "mapping/KopplingsTabell.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "system/MessageBox.h"
#include "ui/dialogs/PArea.h"
#include "ui/controls/grids/PGridCombo.h"
#include "values/StrUtil.h"

#include <cstdlib>
#include <unordered_map>

namespace {

constexpr unsigned IDS_TITLE = 34051;
constexpr unsigned IDS_FIELD_CODES_BUTTON = 34052;
constexpr unsigned IDS_ALL_USED_MAPPED = 34053;
constexpr unsigned IDS_ALL_UNUSED_MAPPED = 34054;
constexpr unsigned IDS_STATUS = 34055;
constexpr unsigned IDS_UNMAPPED_WITH_BALANCE = 34056;
constexpr unsigned IDS_UNMAPPED_WITHOUT_BALANCE = 34057;
constexpr unsigned IDS_CONTINUE_ANYWAY = 34058;
constexpr unsigned IDS_YES_NO = 34059;
constexpr unsigned IDS_SAVE_FAILED = 34060;
constexpr unsigned IDS_OK = 34061;
constexpr unsigned IDS_AND_MORE = 34062;
constexpr unsigned IDS_YES_NO_CANCEL = 34063;
constexpr unsigned IDS_FIELD_CODES_AGREE = 34064;
constexpr unsigned IDS_DEVIATING_WITH_BALANCE = 34065;
constexpr unsigned IDS_DEVIATING_WITHOUT_BALANCE = 34066;
constexpr unsigned IDS_UPDATE_FIELD_CODES = 34067;
constexpr unsigned IDS_NO_FIELD_CODE_WARNING = 34068;
constexpr unsigned IDS_DELETE_WITH_BALANCE = 34069;
constexpr unsigned IDS_DELETE_QUESTION = 61548;
constexpr unsigned IDS_PROPOSE_QUESTION = 61078;
constexpr unsigned IDS_LOCAL_COPY = 34700;
constexpr unsigned IDS_CANNOT_READ = 59770;
constexpr unsigned IDS_UNKNOWN_PROGRAM = 34701;
constexpr unsigned IDS_LATER_COPY = 34702;
constexpr unsigned IDS_OTHER_ORG_AND_NAME = 34703;
constexpr unsigned IDS_OTHER_NAME = 34704;
constexpr unsigned IDS_OTHER_ORG = 34705;
constexpr unsigned IDS_OK_CANCEL = 34706;
// The saving program of the shared copies this program writes.
constexpr const char* kThisProgram = "Tovra Ardeno";
constexpr unsigned IDS_SAVE_CHANGES = 61547;

// The limit holds for each list by itself, so the status can name 10 accounts with a balance and
// 10 without. The question before saving goes to kSaveLimit instead.
constexpr int kStatusLimit = 10;
constexpr int kSaveLimit = 20;
// The cursor lands in this column when the user is taken to an unmapped account, ready to choose a
// base account there.
constexpr int kBaseAccountColumn = 2;

// The grid grows with the dialog; the dialog's buttons keep to the bottom right, the account
// buttons and the view choice to the bottom.
const PDialogAnchor kAnchors[] = {
    {IDC_KOPPLING_GRID, 1, 1},
    {IDC_KOPPLING_SAVE, -1, -1},
    {IDCANCEL, -1, -1},
    {IDC_KOPPLING_NEXT_UNMAPPED, -1, -1},
    {IDC_KOPPLING_FIELD_CODES, -1, -1},
    {IDC_KOPPLING_INFO, -1, -1},
    {IDC_KOPPLING_HELP, -1, -1},
    {IDC_KOPPLING_NEW, 0, -1},
    {IDC_KOPPLING_CHANGE, 0, -1},
    {IDC_KOPPLING_DELETE, 0, -1},
    {ID_RECORD_PRINT, 0, -1},
    {IDC_KOPPLING_ALL, 0, -1},
    {IDC_KOPPLING_USED, 0, -1},
    {-1, 0, 0},
};

// A mapping text for comparing: without the blanks and line ends of its layout.
CString Squeezed(const CString& text)
{
    // Blanks inside names go too, so "Kassa bank" and "Kassabank" count as the same text.
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\t' && c != '\n' && c != ' ')
            out += c;
    }
    out.Trim();
    return out;
}

// A blank date is turned down as well as an invalid one, because OnMappingInfo compares and shows
// real dates only.
bool IsValidDate(const CPDate& date) { return date.IsValid() && !date.IsBlank(); }

// Accounts 0 to 999 and those of class 9 have no field codes to check.
bool HasNoFieldCodes(int account)
{
    if (account >= 0 && account <= 999)
        return true;
    // The class is judged by what BaseAccountNumber gives, not by the account number itself.
    const int base = BaseAccountNumber(account);
    return base >= 9000 && base <= 9999;
}

// Either the closing balance or last year's balance is enough: 0 now and 500 last year counts as a
// balance. Empty and zero amounts are alike. An account the chart lacks, such as one added here
// and not yet saved, has no balance.
bool HasBalance(int number)
{
    const CKonto* account = GetKontoHanterare().FindAccount(number);
    if (!account)
        return false;
    const CNum2 closing = account->GetClosingBalance();
    return (!closing.IsEmpty() && closing != CNum2(0.0)) ||
           (!account->m_PrevYearBalance.IsEmpty() && account->m_PrevYearBalance != CNum2(0.0));
}

// An empty amount counts as zero.
bool IsNonZero(const CNum2& value) { return !value.IsEmpty() && value != CNum2(0.0); }

// Null when the mapping table is missing or of another type; the dialog then does without the base
// account combo and the proposals.
CKopplingsTabell* SharedStore()
{
    return dynamic_cast<CKopplingsTabell*>(GetBokfData().GetMappingTable());
}

// One list of account numbers bounded by the limit.
struct CNumberList
{
    // Not owned, and appended to without being cleared, so it should start empty. Null when only
    // the count matters, as in OnNextUnmapped.
    CString* text = nullptr;
    int count = 0;
    // Set by the first number that does not fit, so that the "and more" text is added only once.
    bool full = false;

    // False when the list is full and the number was not taken.
    bool Add(int number, int limit)
    {
        if (full)
            return false;
        // With a limit of 10 the tenth number is still taken. The eleventh adds the "and more"
        // text and sets full, and later ones return at once. A list of exactly ten gets no such
        // text.
        if (count >= limit) {
            full = true;
            if (text)
                *text += LoadResString(IDS_AND_MORE);
            return false;
        }
        if (text) {
            if (count > 0)
                *text += ", ";
            CString n;
            n.Format("%d", number);
            *text += n;
        }
        // Counted even without a text, since FindUnmappedAccounts returns its result from the
        // counts.
        ++count;
        return true;
    }
};

} // namespace

// The snapshot is taken here, before a command can touch the chart. In guide mode OnInitDialog
// reads the year, the company name and the organisation number from the dialog's own members, so
// they have to be set between construction and opening.
CKopplingDlg::CKopplingDlg(CWnd* parent, bool guideMode, int selectAccount)
    : CArdenoBaseDialog(IDD_KOPPLING, parent), m_GuideMode(guideMode), m_SelectAccount(selectAccount)
{
    anchorTable = kAnchors;
    m_YearStart.SetBlank();
    m_YearEnd.SetBlank();
    GetKontoHanterare().CopyAccountsTo(m_Snapshot);
}

CKopplingDlg::~CKopplingDlg()
{
    // The grid's cell controls close while the grid data can still answer them.
    m_Grid.ClearControls();
}

BOOL CKopplingDlg::OnInitDialog()
{
    CBokfData& data = GetBokfData();
    // In guide mode the year comes from the dialog's members, otherwise from the bookkeeping data.
    const CPDate& start = m_GuideMode ? m_YearStart : data.m_FiscalYearStart;
    const CPDate& end = m_GuideMode ? m_YearEnd : data.m_FiscalYearEnd;
    CString period, title;
    period.Format("%s-%s", start.FormatDate(2, '-').GetString(), end.FormatDate(2, '-').GetString());
    title.Format(LoadResString(IDS_TITLE), period.GetString(), data.GetChartTypeName().GetString());

    const BOOL result = CArdenoBaseDialog::OnInitDialog();
    // An embedded page puts the title on its parent window; a dialog on its own carries it itself.
    if (IsEmbeddedPage() && GetParent())
        GetParent()->SetWindowText(title);
    else
        SetWindowText(title);
    SetItemText(IDC_KOPPLING_FIELD_CODES, LoadResString(IDS_FIELD_CODES_BUTTON));

    // The result is an index into the rows, not a line of the grid. The loop further down looks
    // for the view line that shows it; if the view leaves that row out, the cursor is not moved.
    const int selected = m_Data.Initialize(this, m_SelectAccount);
    m_Data.m_OwnCompanyData = m_GuideMode;
    m_Data.m_OrgNumber = m_OrgNumber;
    m_Data.m_CompanyName = m_CompanyName;
    m_Data.m_YearStart = m_YearStart;
    m_Data.m_YearEnd = m_YearEnd;

    CheckRadioButton(IDC_KOPPLING_ALL, IDC_KOPPLING_USED, m_ShowAll ? IDC_KOPPLING_ALL : IDC_KOPPLING_USED);
    m_Grid.AttachData(this, IDC_KOPPLING_GRID, &m_Data, &m_validation);
    if (CKopplingsTabell* store = SharedStore()) {
        CPGridCombo* combo = RegisterGridCombo(&m_Grid, kMappingBaseAccountComboId, false, false);
        FillBaseAccountCombo(*combo, *store);
    }
    m_Grid.FitColumnWidths();
    if (selected >= 0) {
        const std::vector<int>& view = m_Data.GetView();
        for (size_t i = 0; i < view.size(); ++i)
            if (view[i] == selected) {
                MoveToBaseAccountCell(static_cast<int>(i));
                break;
            }
    }
    ComputeAnchorLayout(true, -1, -1);
    // The two status areas become collapsible sections; the status then opens one of them.
    LayoutControls();
    UpdateMappingStatus();
    // Posted, not called, so that the question comes once OnInitDialog has returned and not while
    // the dialog is still being built.
    PostMessage(WM_KOPPLING_PROPOSE, 0, 0);
    return result;
}

// A plain test of write protection and the closing's lock, used for offering proposals and for
// enabling the new command. The editing commands go through ConfirmStartModify instead.
bool CKopplingDlg::MayChangeNow() const
{
    const CBokfData& data = GetBokfData();
    return !data.IsWriteProtected() && data.m_ClosingLocked.GetValue() == 0;
}

LRESULT CKopplingDlg::OnQueryChange(WPARAM wParam, LPARAM lParam)
{
    // The mapping concerns the closing, never the annual report's lock.
    m_bAnnualReport = false;
    return CArdenoBaseDialog::OnQueryChange(wParam, lParam);
}

void CKopplingDlg::MoveToBaseAccountCell(int viewRow)
{
    // Takes a line of the view, not a row index; a line outside the view is ignored.
    if (viewRow >= 0 && viewRow < m_Data.GetRowCount())
        m_Data.MoveCurrentCell(viewRow, kBaseAccountColumn);
}

void CKopplingDlg::ProposeMappings()
{
    // The offer is made at most once per dialog. The flag is set only after the change test has
    // passed, so a locked closing does not use the offer up.
    if (m_Proposed || !MayChangeNow())
        return;
    m_Proposed = true;
    CKopplingsTabell* store = SharedStore();
    if (!store)
        return;
    // The two rows of a by-sign account stand next to each other, so comparing with the last
    // number taken is enough to list the account once.
    std::vector<int> unmapped;
    for (const CKontoplanKontoInfo& row : m_Data.GetRows())
        if (row.m_BaseAccount <= 0 && (unmapped.empty() || unmapped.back() != row.m_Account))
            unmapped.push_back(row.m_Account);
    if (unmapped.empty())
        return;
    // When m_ProposalsFound is already set, the load is skipped and the table is used as it
    // stands. Otherwise one account with a proposal is enough to ask the question.
    if (!m_ProposalsFound) {
        store->LoadKopplaKonto(&unmapped);
        for (int account : unmapped) {
            int code1 = 0, code2 = 0;
            if (store->FindMapping(account, &code1, &code2, nullptr) != -1) {
                m_ProposalsFound = true;
                break;
            }
        }
    }
    if (!m_ProposalsFound)
        return;
    // Answer 1 is yes. Any other answer leaves the rows as they are, and m_Proposed keeps the
    // question from coming back.
    if (PMessageBoxQuestion(LoadResString(IDS_PROPOSE_QUESTION), LoadResString(IDS_YES_NO), 1) != 1)
        return;
    m_Changed = true;
    for (CKontoplanKontoInfo& row : m_Data.GetRows()) {
        if (row.m_BaseAccount > 0)
            continue;
        // A proposal that the base chart lacks comes without field codes.
        int code1 = 0, code2 = 0;
        // The lookup goes by account number, so both rows of a by-sign account get the same
        // m_BaseAccount. The credit fields are not touched, and rows without a proposal stay
        // unmapped.
        const int base = store->FindMapping(row.m_Account, &code1, &code2, nullptr);
        if (base <= 0)
            continue;
        row.m_BaseAccount = base;
        row.m_FieldCode1 = code1;
        row.m_FieldCode2 = code2;
    }
    if (m_Grid.GetSafeHwnd())
        m_Grid.Redraw();
    UpdateMappingStatus();
}

// Goes through all the rows, also those the view hides, and sorts the unmapped ones by whether
// they have a balance. With move set, the cursor also goes to the next unmapped line. The texts
// are appended to, so callers pass empty strings or null. Returns whether either list took a
// number.
bool CKopplingDlg::FindUnmappedAccounts(CString* withBalance, CString* withoutBalance, int limit, bool move)
{
    CNumberList lists[2];
    lists[0].text = withBalance;
    lists[1].text = withoutBalance;
    const CMappingStore* store = GetBokfData().GetMappingTable();
    const std::vector<CKontoplanKontoInfo>& rows = m_Data.GetRows();
    // From row index to grid line; rows that the view leaves out are missing here and can't be
    // moved to.
    std::unordered_map<int, int> viewOfRow;
    const std::vector<int>& view = m_Data.GetView();
    for (size_t i = 0; i < view.size(); ++i)
        viewOfRow.emplace(view[i], static_cast<int>(i));
    int currentRow = -1, currentCol = -1;
    // Without a current cell, -1 places every line after the cursor, so the search begins at the
    // top.
    if (move && !m_Data.GetCurrentCell(currentRow, currentCol))
        currentRow = -1;
    int firstTarget = -1, nextTarget = -1;

    for (size_t i = 0; i < rows.size(); ++i) {
        const CKontoplanKontoInfo& row = rows[i];
        // These accounts are never reported as unmapped, whatever their base account is.
        if (row.m_Account >= 0 && row.m_Account <= 999)
            continue;
        CBaseChartEntry entry;
        // A base account number is not enough: the table must know it and have a name for it.
        // Without a table every account from here on counts as unmapped.
        const bool mapped = row.m_BaseAccount > 0 && store && store->FindBaseAccount(row.m_BaseAccount, entry) &&
                            !entry.name.IsEmpty();
        if (mapped)
            continue;
        const bool balance = HasBalance(row.m_Account);
        if (!lists[balance ? 0 : 1].Add(row.m_Account, limit))
            continue;
        // When only used accounts are shown, an account without a balance is listed but is no
        // target, in line with what CanGoToNextUnmapped answers.
        if (!move || (!balance && !m_ShowAll))
            continue;
        const auto it = viewOfRow.find(static_cast<int>(i));
        if (it == viewOfRow.end())
            continue;
        if (firstTarget < 0)
            firstTarget = it->second;
        if (nextTarget < 0 && it->second > currentRow)
            nextTarget = it->second;
    }
    if (move) {
        const int target = nextTarget >= 0 ? nextTarget : firstTarget;
        if (target >= 0)
            MoveToBaseAccountCell(target);
    }
    return lists[0].count > 0 || lists[1].count > 0;
}

// An empty text stands for an empty list. Unmapped accounts without a balance enable the button
// only while all accounts are shown.
bool CKopplingDlg::CanGoToNextUnmapped()
{
    CString withBalance, withoutBalance;
    FindUnmappedAccounts(&withBalance, &withoutBalance, kStatusLimit, false);
    return m_ShowAll ? !withBalance.IsEmpty() || !withoutBalance.IsEmpty() : !withBalance.IsEmpty();
}

void CKopplingDlg::UpdateMappingStatus()
{
    CString withBalance, withoutBalance;
    const bool unmapped = FindUnmappedAccounts(&withBalance, &withoutBalance, kStatusLimit, false);
    if (unmapped) {
        // A list without accounts gets a sentence of its own, so that neither half of the status
        // is left blank.
        if (withBalance.IsEmpty())
            withBalance = LoadResString(IDS_ALL_USED_MAPPED);
        if (withoutBalance.IsEmpty())
            withoutBalance = LoadResString(IDS_ALL_UNUSED_MAPPED);
        CString text;
        text.Format(LoadResString(IDS_STATUS), withBalance.GetString(), withoutBalance.GetString());
        SetItemText(IDC_KOPPLING_STATUS, text);
    }
    // Exactly one of the two areas is open: the unmapped one with the status text, or the mapped
    // one when no account is left. The status text is therefore written only in the first case.
    CPArea::SetExpanded(GetDlgItem(IDC_KOPPLING_UNMAPPED_AREA), unmapped ? 1 : 0);
    CPArea::SetExpanded(GetDlgItem(IDC_KOPPLING_MAPPED_AREA), unmapped ? 0 : 1);
    EnableControl(IDC_KOPPLING_NEXT_UNMAPPED, CanGoToNextUnmapped());
}

void CKopplingDlg::OnViewChange()
{
    m_ShowAll = IsDlgButtonChecked(IDC_KOPPLING_ALL) == BST_CHECKED ? 1 : 0;
    // The view must follow the new choice before the redraw, since grid lines are translated to
    // rows through it. The status comes after, because m_ShowAll also decides whether the next
    // button is enabled.
    m_Data.RebuildView(m_ShowAll != 0);
    if (m_Grid.GetSafeHwnd())
        m_Grid.Redraw();
    UpdateMappingStatus();
}

void CKopplingDlg::OnNextUnmapped()
{
    // Null texts: only the move of the cursor is wanted. The focus then returns from the button to
    // the grid.
    FindUnmappedAccounts(nullptr, nullptr, kSaveLimit, true);
    if (m_Grid.GetSafeHwnd())
        m_Grid.SetFocus();
}

// Builds the question OnSave asks. An empty result means that no account is unmapped and there is
// nothing to ask.
CString CKopplingDlg::BuildUnmappedMessage()
{
    // Stores a cell still being edited, so that a base account just typed counts in the check.
    if (m_Grid.GetSafeHwnd())
        m_Grid.TransferCurrentCell(TRUE);
    CString withBalance, withoutBalance;
    if (!FindUnmappedAccounts(&withBalance, &withoutBalance, kSaveLimit, false))
        return CString();
    CString message, part;
    if (!withBalance.IsEmpty()) {
        part.Format(LoadResString(IDS_UNMAPPED_WITH_BALANCE), withBalance.GetString());
        message += part;
    }
    if (!withoutBalance.IsEmpty()) {
        part.Format(LoadResString(IDS_UNMAPPED_WITHOUT_BALANCE), withoutBalance.GetString());
        message += part;
    }
    return message + LoadResString(IDS_CONTINUE_ANYWAY);
}

// The right to change, the question about unmapped accounts and the write to the chart come in
// that order. A stop at any of them leaves the dialog open with the edits in the grid.
void CKopplingDlg::OnSave()
{
    if (!GetBokfData().ConfirmStartModify(false))
        return;
    // With nothing changed the dialog closes as accepted, without questions and without writing
    // the chart or the shared copy.
    if (!m_Changed) {
        CloseDialog(IDOK);
        return;
    }
    const CString question = BuildUnmappedMessage();
    if (!question.IsEmpty() && PMessageBoxQuestion(question, LoadResString(IDS_YES_NO), 1) != 1)
        return;
    if (!m_Data.ApplyToChart(false)) {
        // Nothing half-applied stays behind: the chart is what it was when the dialog opened.
        GetKontoHanterare().RestoreAccounts(m_Snapshot);
        PMessageBoxInfo(LoadResString(IDS_SAVE_FAILED), LoadResString(IDS_OK), 1, -1);
        return;
    }
    // This is the placement on the statements' rows that OnNewAccount and OnChangeAccount hold
    // back. It comes after ApplyToChart, when the chart has the new mapping, and only for an
    // embedded page outside guide mode.
    if (!m_GuideMode && IsEmbeddedPage()) {
        LinkAccountsToTemplateRows(GetBalanceSheetTemplate(), true);
        LinkAccountsToTemplateRows(GetIncomeStatementTemplate(), false);
    }
    // Written last, so that a save that failed or was refused leaves no new shared copy.
    m_Data.SaveSharedCopy();
    CloseDialog(IDOK);
}

void CKopplingDlg::OnCancel()
{
    // The cell being edited is stored before m_Changed is read.
    if (m_Grid.GetSafeHwnd())
        m_Grid.TransferCurrentCell(TRUE);
    if (m_Changed) {
        const int answer = PMessageBoxQuestion(LoadResString(IDS_SAVE_CHANGES), LoadResString(IDS_YES_NO_CANCEL), 2, 3);
        // Yes takes the whole path of OnSave, so its own questions can still keep the dialog open.
        if (answer == 1) {
            OnSave();
            return;
        }
        // Answer 2, no, falls through and closes without saving. Any other answer keeps the dialog
        // open with the edits in the grid and sets the chart's accounts to the snapshot.
        if (answer != 2) {
            GetKontoHanterare().RestoreAccounts(m_Snapshot);
            return;
        }
    }
    CloseDialog(IDCANCEL);
}

// Returns true when all codes agree, and false when at least one account deviates. It is more than
// a query: it also moves the cursor to the first deviating account.
bool CKopplingDlg::FindDeviatingFieldCodes(CString& withBalance, CString& withoutBalance)
{
    withBalance.Empty();
    withoutBalance.Empty();
    CNumberList lists[2];
    lists[0].text = &withBalance;
    lists[1].text = &withoutBalance;
    const CMappingStore* store = GetBokfData().GetMappingTable();
    const std::vector<CKontoplanKontoInfo>& rows = m_Data.GetRows();
    int firstAccount = -1;
    constexpr int kLimit = 20;
    for (const CKontoplanKontoInfo& row : rows) {
        if (HasNoFieldCodes(row.m_Account))
            continue;
        // A credit row is checked against its credit base account and credit codes, the other rows
        // against the ordinary ones. The two halves of a by-sign account can thus deviate
        // separately.
        const bool credit = row.m_IsCreditRow != 0;
        const int base = credit ? row.m_CreditBaseAccount : row.m_BaseAccount;
        // Unmapped rows have nothing to compare with; FindUnmappedAccounts reports them.
        if (base <= 0)
            continue;
        const int code1 = credit ? row.m_CreditFieldCode1 : row.m_FieldCode1;
        const int code2 = credit ? row.m_CreditFieldCode2 : row.m_FieldCode2;
        CBaseChartEntry entry;
        // A base account the base chart lacks deviates: the correction warns of it.
        const bool known = store && store->FindBaseAccount(base, entry);
        if (known && entry.fieldCode1 == code1 && entry.fieldCode2 == code2)
            continue;
        if (firstAccount < 0)
            firstAccount = row.m_Account;
        // The search ends when either list gets its twenty-first number, so the other list holds
        // just what was met until then.
        if (!lists[HasBalance(row.m_Account) ? 0 : 1].Add(row.m_Account, kLimit))
            break;
    }
    if (firstAccount >= 0)
        MoveToAccount(firstAccount);
    return firstAccount < 0;
}

// Copies the base chart's codes into both halves of each row, which keeps the two rows of a
// by-sign account alike. A base account that is not found leaves its old codes in place. Returns
// false if a warning was shown.
bool CKopplingDlg::UpdateFieldCodesFromBaseChart()
{
    const CMappingStore* store = GetBokfData().GetMappingTable();
    bool warned = false;
    for (CKontoplanKontoInfo& row : m_Data.GetRows()) {
        if (HasNoFieldCodes(row.m_Account))
            continue;
        CBaseChartEntry entry;
        const bool baseKnown = store && store->FindBaseAccount(row.m_BaseAccount, entry);
        if (baseKnown) {
            row.m_FieldCode1 = entry.fieldCode1;
            row.m_FieldCode2 = entry.fieldCode2;
        }
        const bool creditKnown = store && store->FindBaseAccount(row.m_CreditBaseAccount, entry);
        if (creditKnown) {
            row.m_CreditFieldCode1 = entry.fieldCode1;
            row.m_CreditFieldCode2 = entry.fieldCode2;
        }
        // Just the first such account is named; the loop goes on and updates the remaining rows. A
        // missing credit base account matters only on a credit row, since other rows need not have
        // one.
        if (!warned && (!baseKnown || (row.m_IsCreditRow && !creditKnown))) {
            warned = true;
            CString text;
            text.Format(LoadResString(IDS_NO_FIELD_CODE_WARNING), row.m_Account);
            PMessageBoxWarning(text, LoadResString(IDS_OK), 1, -1);
        }
    }
    return !warned;
}

void CKopplingDlg::OnFieldCodes()
{
    CString withBalance, withoutBalance;
    if (FindDeviatingFieldCodes(withBalance, withoutBalance)) {
        PMessageBoxInfo(LoadResString(IDS_FIELD_CODES_AGREE), LoadResString(IDS_OK), 1, -1);
        return;
    }
    CString message, part;
    if (!withBalance.IsEmpty()) {
        part.Format(LoadResString(IDS_DEVIATING_WITH_BALANCE), withBalance.GetString());
        message += part;
    }
    if (!withoutBalance.IsEmpty()) {
        part.Format(LoadResString(IDS_DEVIATING_WITHOUT_BALANCE), withoutBalance.GetString());
        message += part;
    }
    // A closing that can't be changed still shows its deviations, without the offer to update
    // them.
    if (!GetBokfData().ConfirmStartModify(false)) {
        PMessageBoxInfo(message, LoadResString(IDS_OK), 1, -1);
        return;
    }
    if (PMessageBoxQuestion(message + LoadResString(IDS_UPDATE_FIELD_CODES), LoadResString(IDS_YES_NO), 1) != 1)
        return;
    m_Changed = true;
    UpdateFieldCodesFromBaseChart();
    if (m_Grid.GetSafeHwnd())
        m_Grid.Redraw();
}

void CKopplingDlg::OnDeleteAccount()
{
    int viewRow = -1, col = -1;
    if (m_Data.GetRowCount() == 0 || !GetBokfData().ConfirmStartModify(false) || !m_Data.GetCurrentCell(viewRow, col) ||
        viewRow < 0 || viewRow >= m_Data.GetRowCount())
        return;
    std::vector<CKontoplanKontoInfo>& rows = m_Data.GetRows();
    // The cursor gives a grid line; the view translates it to the index in the rows, which is what
    // gets erased.
    const size_t index = static_cast<size_t>(m_Data.GetView()[static_cast<size_t>(viewRow)]);
    const CKontoplanKontoInfo row = rows[index];
    // The budget also stops a deletion, although HasBalance leaves it out. An account that the
    // chart lacks, such as one just added here, has no amounts and passes.
    if (const CKonto* account = GetKontoHanterare().FindAccount(row.m_Account);
        account && (IsNonZero(account->GetClosingBalance()) || IsNonZero(account->m_PrevYearBalance) ||
                    IsNonZero(account->m_Budget))) {
        PMessageBoxInfo(LoadResString(IDS_DELETE_WITH_BALANCE), LoadResString(IDS_OK), 1, -1);
        return;
    }
    CString name, question;
    name.Format("%d %s", row.m_Account, row.m_Name.GetString());
    question.Format(LoadResString(IDS_DELETE_QUESTION), name.GetString());
    if (PMessageBoxQuestion(question, LoadResString(IDS_YES_NO), 2) != 1)
        return;
    m_Changed = true;
    // Both rows of a pair go.
    size_t first = index, last = index;
    // With a pair at rows 7 and 8, deleting from row 8 sets first to 7, and deleting from row 7
    // sets last to 8. The number must match as well as the flag, so a neighbouring account is
    // never taken along. A single row keeps first equal to last.
    if (row.m_IsCreditRow && index > 0 && rows[index - 1].m_Account == row.m_Account)
        first = index - 1;
    else if (row.m_HasCreditRow && index + 1 < rows.size() && rows[index + 1].m_Account == row.m_Account)
        last = index + 1;
    // The end of the range is exclusive, hence the + 1 after last.
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    m_Data.RebuildView(m_ShowAll != 0);
    if (m_Grid.GetSafeHwnd())
        m_Grid.Redraw();
    UpdateMappingStatus();
}

// Goes to the first line with the number, which for a by-sign account is the row ahead of its
// credit row. If the view hides the account, the cursor stays where it is.
void CKopplingDlg::MoveToAccount(int account)
{
    const std::vector<CKontoplanKontoInfo>& rows = m_Data.GetRows();
    const std::vector<int>& view = m_Data.GetView();
    for (size_t i = 0; i < view.size(); ++i)
        if (rows[static_cast<size_t>(view[i])].m_Account == account) {
            m_Data.MoveCurrentCell(static_cast<int>(i), 0);
            return;
        }
}

void CKopplingDlg::OnFindAccount()
{
    CKontoSelectDlg dialog(IDD_KONTO_SELECT, this, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    // The chosen text begins with the number and atoi stops at the first character that is not a
    // digit: "1930 Bank" gives 1930.
    MoveToAccount(std::atoi(dialog.m_strChosen.Left(9).GetString()));
}

BOOL CKopplingDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // An lParam of 0 marks a menu or accelerator command, which is handled here in the same way as
    // a click on the button.
    if (code == BN_CLICKED || lParam == 0) {
        switch (id) {
        case IDC_KOPPLING_SAVE: OnSave(); return TRUE;
        case IDCANCEL: OnCancel(); return TRUE;
        case IDC_KOPPLING_NEXT_UNMAPPED: OnNextUnmapped(); return TRUE;
        case IDC_KOPPLING_FIELD_CODES: OnFieldCodes(); return TRUE;
        case IDC_KOPPLING_DELETE: OnDeleteAccount(); return TRUE;
        case IDC_KOPPLING_NEW: OnNewAccount(); return TRUE;
        case IDC_KOPPLING_CHANGE: OnChangeAccount(); return TRUE;
        case IDC_KOPPLING_INFO: OnMappingInfo(); return TRUE;
        case IDC_KOPPLING_ALL:
        case IDC_KOPPLING_USED: OnViewChange(); return TRUE;
        default: break;
        }
        if (id == ID_RECORD_FIND) {
            OnFindAccount();
            return TRUE;
        }
        if (id == ID_RECORD_NEW || id == ID_RECORD_CHANGE) {
            // Tested here as well as in OnCmdMsg, since a shortcut can send the command without a
            // menu having been updated. A disabled command is swallowed, not passed on.
            if (IsRecordCommandEnabled(id)) {
                if (id == ID_RECORD_NEW)
                    OnNewAccount();
                else
                    OnChangeAccount();
            }
            return TRUE;
        }
        if (id == ID_RECORD_PRINT) {
            OnPrint();
            return TRUE;
        }
        // The record steps do nothing here but give the grid the focus. Find, new, change and
        // print are tested before this range, so they keep their own handling.
        if (id >= ID_RECORD_FIRST && id <= ID_RECORD_LAST) {
            if (m_Grid.GetSafeHwnd())
                m_Grid.SetFocus();
            return TRUE;
        }
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

BOOL CKopplingDlg::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // For this code, extra points to the CCmdUI of the menu item or button. The identifiers have
    // to match the record commands that OnCommand handles, or an item would show a state that its
    // command does not follow.
    if (code == static_cast<int>(CN_UPDATE_COMMAND_UI) && extra &&
        (id == ID_RECORD_NEW || id == ID_RECORD_CHANGE || id == ID_RECORD_FIND || id == ID_RECORD_PRINT ||
         (id >= ID_RECORD_FIRST && id <= ID_RECORD_LAST))) {
        static_cast<CCmdUI*>(extra)->Enable(IsRecordCommandEnabled(id));
        return TRUE;
    }
    return CArdenoBaseDialog::OnCmdMsg(id, code, extra, handlerInfo);
}

LRESULT CKopplingDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KOPPLING_PROPOSE) {
        ProposeMappings();
        return 0;
    }
    // The chart's copy is needed only while the window lives.
    if (message == WM_DESTROY)
        m_Snapshot.clear();
    return CArdenoBaseDialog::WindowProc(message, wParam, lParam);
}

// ---- record commands, new and change account ---------------------------------------------------

bool CKopplingDlg::IsRecordCommandEnabled(UINT id) const
{
    // New needs both a changeable closing and a dialog outside guide mode. Change stays enabled on
    // a locked closing, where OnChangeAccount asks ConfirmStartModify. Find, print and the record
    // steps are always on.
    if (id == ID_RECORD_NEW)
        return MayChangeNow() && !m_GuideMode;
    if (id == ID_RECORD_CHANGE)
        return !m_GuideMode;
    return true;
}

// -1 when the account does not exist or the view hides it.
int CKopplingDlg::ViewRowOf(int account) const
{
    const std::vector<CKontoplanKontoInfo>& rows = m_Data.GetRows();
    const std::vector<int>& view = m_Data.GetView();
    for (size_t i = 0; i < view.size(); ++i)
        if (rows[static_cast<size_t>(view[i])].m_Account == account)
            return static_cast<int>(i);
    return -1;
}

namespace {

// The account dialog refuses a number that the grid has already.
std::vector<CKontoListRecord> CallersList(const std::vector<CKontoplanKontoInfo>& rows)
{
    // Credit rows are skipped, so a by-sign account is listed once.
    std::vector<CKontoListRecord> list;
    list.reserve(rows.size());
    for (const CKontoplanKontoInfo& row : rows)
        if (!row.m_IsCreditRow)
            list.push_back({row.m_Account, row.m_Name});
    return list;
}

// A base account as typed in the dialog: its leading digits; none reads as unmapped.
int BaseAccountFromText(const CString& text)
{
    const int number = LeadingInteger(text);
    // Zero and negative numbers also become -1, the value for an unmapped account.
    return number > 0 ? number : -1;
}

// The row the account dialog's fields describe; the credit half only with the by-sign box.
CKontoplanKontoInfo RowFromFields(const CKontoSkapaFields& fields, bool creditFromControls)
{
    CKontoplanKontoInfo row;
    row.m_Account = LeadingInteger(fields.number);
    row.m_Name = fields.name;
    row.m_BaseAccount = BaseAccountFromText(fields.baseAccount);
    row.m_FieldCode1 = LeadingInteger(fields.fieldCode1);
    row.m_FieldCode2 = LeadingInteger(fields.fieldCode2);
    // OnNewAccount passes true and keeps the credit fields even without the by-sign box.
    // OnChangeAccount passes false, so clearing the box there drops them. Whether a second row is
    // needed depends on the box alone.
    if (creditFromControls || fields.dependsOnSign) {
        row.m_CreditBaseAccount = BaseAccountFromText(fields.creditBaseAccount);
        row.m_CreditFieldCode1 = LeadingInteger(fields.creditFieldCode1);
        row.m_CreditFieldCode2 = LeadingInteger(fields.creditFieldCode2);
    }
    row.m_HasCreditRow = fields.dependsOnSign ? 1 : 0;
    return row;
}

// The second row of a by-sign account: the same data, told apart by the flags alone. It must stand
// right after its first row, because OnDeleteAccount and OnChangeAccount look for it just there.
CKontoplanKontoInfo CreditRowOf(const CKontoplanKontoInfo& row)
{
    CKontoplanKontoInfo credit = row;
    credit.m_HasCreditRow = 0;
    credit.m_IsCreditRow = 1;
    return credit;
}

} // namespace

void CKopplingDlg::OnNewAccount()
{
    if (!GetBokfData().ConfirmStartModify(false))
        return;
    std::vector<CKontoplanKontoInfo>& rows = m_Data.GetRows();
    const std::vector<CKontoListRecord> taken = CallersList(rows);
    CKontoSkapaDlg dialog(this, &taken);
    // The chart changes only when the mapping is saved.
    dialog.m_bDoNotWrite = true;
    // Nor do the statements' rows: the accounts are placed on them when the mapping is saved.
    dialog.m_bNoPlacement = true;
    if (dialog.DoModal() != IDOK)
        return;
    m_Changed = true;
    CKontoplanKontoInfo row = RowFromFields(dialog.m_fields, true);
    // A number that the grid already has adds no row.
    for (const CKontoplanKontoInfo& existing : rows)
        if (existing.m_Account == row.m_Account)
            return;
    // The new row goes after the last number not greater than its own, which keeps the order and
    // never splits a pair. Among 1910, 1930, 1930 (credit) and 2440, account 1940 lands at index
    // 3.
    size_t at = 0;
    while (at < rows.size() && rows[at].m_Account <= row.m_Account)
        ++at;
    const auto position = rows.begin() + static_cast<std::ptrdiff_t>(at);
    // The first insert invalidates position, so the credit row is placed from the iterator that
    // the insert returns.
    if (row.m_HasCreditRow)
        rows.insert(rows.insert(position, row) + 1, CreditRowOf(row));
    else
        rows.insert(position, row);
    m_Data.RebuildView(m_ShowAll != 0);
    // Only after RebuildView does the view hold the new row's line.
    MoveToAccount(row.m_Account);
    if (m_Grid.GetSafeHwnd())
        m_Grid.Redraw();
    UpdateMappingStatus();
}

void CKopplingDlg::OnChangeAccount()
{
    int viewRow = -1, col = -1;
    if (m_Data.GetRowCount() == 0 || !GetBokfData().ConfirmStartModify(false))
        return;
    // A cell being edited is stored first, so that its text cannot overwrite the row the
    // account dialog gives.
    if (m_Grid.GetSafeHwnd())
        m_Grid.TransferCurrentCell(TRUE);
    if (!m_Data.GetCurrentCell(viewRow, col) || viewRow < 0 || viewRow >= m_Data.GetRowCount())
        return;
    std::vector<CKontoplanKontoInfo>& rows = m_Data.GetRows();
    const size_t index = static_cast<size_t>(m_Data.GetView()[static_cast<size_t>(viewRow)]);
    const CKontoplanKontoInfo old = rows[index];
    // A by-sign account is changed from its first row, which carries both halves; the credit row
    // does not open the dialog.
    if (old.m_IsCreditRow)
        return;
    CKontoLinkRecord record;
    record.number = old.m_Account;
    record.name = old.m_Name;
    record.baseAccount = old.m_BaseAccount;
    record.fieldCode1 = old.m_FieldCode1;
    record.fieldCode2 = old.m_FieldCode2;
    record.dependsOnSign = old.m_HasCreditRow != 0;
    if (old.m_HasCreditRow) {
        record.creditBaseAccount = old.m_CreditBaseAccount;
        record.creditFieldCode1 = old.m_CreditFieldCode1;
        record.creditFieldCode2 = old.m_CreditFieldCode2;
    }
    const std::vector<CKontoListRecord> taken = CallersList(rows);
    CKontoSkapaDlg dialog(record, this, &taken);
    dialog.m_bDoNotWrite = true;
    dialog.m_bNoPlacement = true;
    if (dialog.DoModal() != IDOK)
        return;
    m_Changed = true;
    CKontoplanKontoInfo row = RowFromFields(dialog.m_fields, false);
    // RowFromFields does not fill m_Used, so it is carried over from the old row.
    row.m_Used = old.m_Used;
    // The following row is checked itself, not only the flag, before it is replaced or erased as
    // the credit half.
    const bool hadCredit = old.m_HasCreditRow && index + 1 < rows.size() && rows[index + 1].m_IsCreditRow &&
                           rows[index + 1].m_Account == old.m_Account;
    rows[index] = row;
    // A pair that stays a pair gets its credit row rebuilt with that row's own m_Used. A pair that
    // becomes a single account loses the row after it, and a single account that becomes a pair
    // gets one inserted there.
    if (hadCredit && row.m_HasCreditRow) {
        CKontoplanKontoInfo credit = CreditRowOf(row);
        credit.m_Used = rows[index + 1].m_Used;
        rows[index + 1] = credit;
    } else if (hadCredit) {
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    } else if (row.m_HasCreditRow) {
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(index) + 1, CreditRowOf(row));
    }
    m_Data.RebuildView(m_ShowAll != 0);
    if (m_Grid.GetSafeHwnd())
        m_Grid.Redraw();
    UpdateMappingStatus();
}

void CKopplingDlg::OnPrint()
{
    if (m_Grid.GetSafeHwnd())
        m_Grid.TransferCurrentCell(TRUE);
    CKopplingPrintDlg dialog;
    dialog.DoModal();
}

// ---- the shared copy ---------------------------------------------------------------------------

CString CKopplingDlg::SharedCopyPath() const
{
    CString folder = GetCommonDataFolder();
    // The separator is added only if missing. An empty folder stays empty, so the result is then
    // the bare file name and not a path from the root.
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/')
        folder += '/';
    return folder + m_Data.GetSharedCopyFileName();
}

CString CKopplingDlg::ClosingOrgNumberText() const
{
    // In guide mode the closing's number, company name and closing name come from the dialog's
    // members, not from the bookkeeping data.
    return m_GuideMode ? m_OrgNumber : GetBokfData().GetOrgNumberText();
}

CString CKopplingDlg::ClosingCompanyName() const
{
    if (m_GuideMode)
        return m_CompanyName;
    // An empty name text falls back to the company name kept in the bookkeeping data.
    const CString name = GetBokfData().GetCompanyNameText();
    return name.IsEmpty() ? GetBokfData().m_CompanyName : name;
}

CString CKopplingDlg::ClosingName() const { return m_GuideMode ? m_ClosingName : GetBokfData().GetClosingName(); }

// Shown when there is no shared copy, and when the shared copy is the same as the mapping in the
// grid.
void CKopplingDlg::ShowLocalCopyMessage()
{
    const CString text = StrFormat(LoadResString(IDS_LOCAL_COPY).GetString(), ClosingName(), GetBokfData().m_MappingDate);
    PMessageBoxInfo(text, LoadResString(IDS_OK), 1, -1);
}

// Compares the grid with the shared copy on disk and, if they differ, offers to read the copy in.
// The import changes only the dialog's data; the chart follows when the mapping is saved.
void CKopplingDlg::OnMappingInfo()
{
    if (m_Grid.GetSafeHwnd())
        m_Grid.TransferCurrentCell(TRUE);
    m_SharedCopyPath = SharedCopyPath();
    CPFileStatus status;
    if (!GetFileStatus(m_SharedCopyPath.GetString(), status)) {
        ShowLocalCopyMessage();
        return;
    }
    CString program;
    CPDate saved;
    saved.SetBlank();
    CKopplingsTabell::ReadXmlChartFileInfo(m_SharedCopyPath, program, saved);
    if (program.IsEmpty())
        program = LoadResString(IDS_UNKNOWN_PROGRAM);
    // A copy without a usable date is dated by the file's last write time. If that can't be read
    // either, a warning ends the command.
    if (!IsValidDate(saved)) {
        CPDateTime written;
        if (!GetFileLastWriteTime(m_SharedCopyPath.GetString(), written)) {
            PMessageBoxWarning(StrFormat(LoadResString(IDS_CANNOT_READ).GetString(), m_SharedCopyPath),
                               LoadResString(IDS_OK), 1, -1);
            return;
        }
        saved = written.GetDate();
    }
    CString fileText;
    CKopplingsTabell::LoadIKT(m_SharedCopyPath, fileText);
    CString gridText;
    const CPDate& mappingDate = GetBokfData().m_MappingDate;
    // The grid's rows are written in the same form as the file, so edits not yet saved show up as
    // differences.
    m_Data.BuildMappingXml(gridText, mappingDate);
    const bool same = CompareNoCaseSv(Squeezed(fileText).GetString(), Squeezed(gridText).GetString()) == 0;
    // Equal contents are not enough: the dates must match and the copy must come from this
    // program. The same mapping saved by another program still leads to the question.
    if (same && IsValidDate(mappingDate) && IsValidDate(saved) && mappingDate == saved && program == kThisProgram) {
        ShowLocalCopyMessage();
        return;
    }
    const CString question = StrFormat(LoadResString(IDS_LATER_COPY).GetString(), saved, program);
    if (PMessageBoxQuestion(question, LoadResString(IDS_YES_NO), 2) != 1)
        return;
    // The right to change is settled first, so that LoadSharedCopy does not ask about another
    // company in vain.
    if (!GetBokfData().ConfirmStartModify(false) || !LoadSharedCopy())
        return;
    m_Changed = true;
    m_Data.ImportXmlChart(m_SharedCopyText);
    if (m_Grid.GetSafeHwnd())
        m_Grid.Redraw();
    UpdateMappingStatus();
}

// True means that m_SharedCopyText holds the file's text, ready for the import. False means the
// file couldn't be read or the user declined a copy with another company name or number, and the
// text member is then left as it was.
bool CKopplingDlg::LoadSharedCopy()
{
    if (m_SharedCopyPath.IsEmpty())
        m_SharedCopyPath = SharedCopyPath();
    const CString ownText = ClosingOrgNumberText();
    CPOrgNo own;
    const bool ownParsed = own.ParseText(ownText.GetString(), true);
    // Only a number shorter than 13 characters is shown in the question: one of 11 appears as it
    // is, one of 13 is left blank.
    const CString ownShown = ownText.GetLength() < 13 ? ownText : CString();
    const CString ownName = ClosingCompanyName();

    CString text;
    if (!CKopplingsTabell::LoadIKT(m_SharedCopyPath, text))
        return false;
    CString fileName, chartType;
    CPOrgNo fileNumber;
    CKopplingsTabell::ReadXmlChartHeader(text, fileName, fileNumber, chartType);
    const bool nameDiffers = CompareNoCaseSv(fileName.GetString(), ownName.GetString()) != 0;
    // An own number that can't be parsed counts as different, so the user is asked rather than the
    // copy being taken as the company's own.
    const bool numberDiffers = !ownParsed || OrgNoTextDiffers(fileNumber, own);
    const CString fileShown = fileNumber.FormatText(0);
    CString question;
    if (nameDiffers && numberDiffers)
        question = StrFormat(LoadResString(IDS_OTHER_ORG_AND_NAME).GetString(), fileShown, fileName, ownShown, ownName);
    else if (nameDiffers)
        question = StrFormat(LoadResString(IDS_OTHER_NAME).GetString(), fileName, ownName);
    else if (numberDiffers)
        question = StrFormat(LoadResString(IDS_OTHER_ORG).GetString(), fileShown, ownShown);
    // An empty question means that both name and number agree, and the copy is accepted without
    // asking.
    if (!question.IsEmpty() && PMessageBoxQuestion(question, LoadResString(IDS_OK_CANCEL), 2, 2) != 1)
        return false;
    m_SharedCopyText = text;
    return true;
}
