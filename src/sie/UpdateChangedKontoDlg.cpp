/*
 * Shows imported SIE accounts that differ from the chart of accounts, one list row each, and
 * writes them into the chart when the user confirms. The list holds empty strings; each paint asks
 * the dialog for the row's text and change flags, so the chart and the importer remain the only
 * source of the data. Confirming runs one pass over the rows, which may open a create dialog for a
 * number the chart lacks. The shared ApproveAll flag turns those questions off, and an abort puts
 * back a copy of the chart taken before the pass. A replaceable runner can stand in for the modal
 * dialog.
 */
#include "sie/UpdateChangedKontoDlg.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "pages/accounts/KontoSkapaCheck.h"
#include "pages/accounts/KontoSkapaDlg.h"
#include "mainwindow/ArdenoBilDlg.h"
#include "platform/gdi/DC.h"
#include "platform/gui/PaintDC.h"
#include "sie/ImportSieKonto.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "ui/dialogs/AbortDlg.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <memory>

namespace {

constexpr UINT IDS_NEW_ACCOUNT = 28300;
constexpr UINT IDS_IMPORTING_ACCOUNT = 28301;
constexpr UINT IDS_ASK_ABORT = 28302;
constexpr UINT IDS_ASK_ABORT_BUTTONS = 28303;
constexpr UINT IDS_BASE_ACCOUNT_REMINDER = 28304;
constexpr UINT IDS_OK = 28305;
constexpr UINT IDS_RESTORING_CHART = 28306;
constexpr UINT IDS_UPDATING_CHART = 28307;

// The answers of the abort question.
constexpr int kAnswerAbort = 1;
constexpr int kAnswerRetry = 2;

// A new account's name is cut to what the chart's name field holds.
constexpr int kNewAccountNameLength = 50;

// The row with id -1 closes the table, so new controls go before it.
const PDialogAnchor kAnchors[] = {
    {IDC_CHANGED_NUMBER_HEADER, 0, 0}, {IDC_CHANGED_NAME_HEADER, 0, 0}, {IDC_CHANGED_OLD_HEADER, -1, 0},
    {IDC_CHANGED_NEW_HEADER, -1, 0},   {IDC_CHANGED_LIST, 1, 1},         {IDC_CHANGED_CHECK, -1, 0},
    {IDC_CHANGED_APPROVE_ALL, -1, 0},  {IDCANCEL, -1, 0},                {IDC_CHANGED_HELP, -1, -1},
    {IDC_CHANGED_PRINT, -1, 0},        {-1, 0, 0},
};

// Runs parallel to kColumnAlignments and to the tab-separated fields of GetRowText: entry 2 here,
// field 2 there and alignment 2 describe the same column. Change all three together.
const int kColumnHeaders[] = {IDC_CHANGED_NUMBER_HEADER, IDC_CHANGED_NAME_HEADER, IDC_CHANGED_OLD_HEADER,
                              IDC_CHANGED_NEW_HEADER, -1};
const UINT kColumnAlignments[] = {DT_LEFT, DT_LEFT, DT_RIGHT, DT_RIGHT};

// The height of a row when no device context can measure the font.
constexpr int kFallbackRowHeight = 20;
constexpr int kRowWidth = 200;

// The runner lives in a function-local static, so it is constructed on first use. The reference
// lets the setter replace it in place.
UpdateChangedKontoRunner& Runner()
{
    static UpdateChangedKontoRunner runner;
    return runner;
}

// Splits at tabs; an empty text gives no field.
std::vector<CString> SplitTabs(const CString& text)
{
    // Empty fields between tabs are kept, because a field's position is its column: "a", tab, tab,
    // "b" gives three fields with an empty one in the middle.
    std::vector<CString> fields;
    if (text.IsEmpty())
        return fields;
    int start = 0;
    for (;;) {
        const int tab = text.Find('\t', start);
        if (tab < 0) {
            fields.push_back(text.Mid(start));
            return fields;
        }
        fields.push_back(text.Mid(start, tab - start));
        start = tab + 1;
    }
}

// The wait dialog of the update, made only while the change dialog is on the screen.
class CProgress
{
public:
    void Show()
    {
        // A second call keeps the window that is already up, so the import loop can call this for
        // each account.
        if (m_dialog)
            return;
        m_dialog = std::make_unique<CAbortDlg>();
        m_dialog->Start(kAbortDialogTemplate);
        m_dialog->HideCancel();
    }
    void SetText(const CString& text)
    {
        // Without a window the text is dropped, so callers need not know whether Show has run.
        if (m_dialog)
            m_dialog->SetStatusText(IDC_CHANGED_PROGRESS_TEXT, text);
    }
    void Close()
    {
        if (!m_dialog)
            return;
        m_dialog->Finish();
        m_dialog.reset();
    }
    ~CProgress() { Close(); }

private:
    std::unique_ptr<CAbortDlg> m_dialog;
};

} // namespace

// ---- the list ---------------------------------------------------------------------------------

void CUpdateChangedListBox::LoadColumnLayout(const int* headerIds, const UINT* alignments)
{
    m_columnCount = 0;
    // The id list must end with -1. At most kMaxColumns entries are taken, and since the
    // terminator is written after the last one, m_columnIds needs one slot more than that.
    while (headerIds && headerIds[m_columnCount] != -1 && m_columnCount < kMaxColumns) {
        m_columnIds[m_columnCount] = headerIds[m_columnCount];
        m_columnAlign[m_columnCount] = alignments ? alignments[m_columnCount] : DT_LEFT;
        ++m_columnCount;
    }
    m_columnIds[m_columnCount] = -1;
}

// The strings stay empty; only the number of rows matters, because DrawRow fetches the text by row
// number.
void CUpdateChangedListBox::AddRows(int count)
{
    for (int i = 0; i < count; ++i)
        AddString("");
}

// Only picks the colour; the caller sets it on the device context. SIECHANGE_NEW marks columns 0
// to 2, while SIECHANGE_NAME alone marks just column 1 and leaves the number and both amounts in
// the normal colour.
COLORREF CUpdateChangedListBox::SetChangeTextColour(int column, int flags, COLORREF normal)
{
    int marking = 0;
    switch (column) {
    case 0: marking = SIECHANGE_NEW; break;
    case 1: marking = SIECHANGE_NEW | SIECHANGE_NAME; break;
    case 2: marking = SIECHANGE_NEW | SIECHANGE_BALANCE; break;
    case 3: marking = SIECHANGE_PREVYEAR; break;
    default: break;
    }
    return (flags & marking) != 0 ? kChangedTextColour : normal;
}

void CUpdateChangedListBox::MeasureItem(MEASUREITEMSTRUCT* item)
{
    if (!item)
        return;
    // The fallback size is filled in first, so a request that comes before the list has its window
    // still gets a usable height.
    item->itemWidth = kRowWidth;
    item->itemHeight = kFallbackRowHeight;
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    CFont* old = dc.SelectObject(GetFont());
    const CSize size = dc.GetTextExtent("M", 1);
    dc.SelectObject(old);
    if (size.cy > 0)
        item->itemHeight = static_cast<UINT>(size.cy);
}

void CUpdateChangedListBox::DrawItem(DRAWITEMSTRUCT* item)
{
    if (!item || !item->hDC)
        return;
    // The device context is borrowed from the message. SaveDC and RestoreDC undo the font, colour
    // and background mode that drawing sets, and Detach releases the handle before dc is
    // destroyed.
    CDC dc;
    dc.Attach(static_cast<HDC>(item->hDC));
    const int saved = dc.SaveDC();
    DrawRow(dc, item->rcItem, static_cast<int>(item->itemID));
    dc.RestoreDC(saved);
    dc.Detach();
}

void CUpdateChangedListBox::DrawRow(CDC& dc, const RECT& rowRect, int row)
{
    // The background is painted before the row is looked up, so a row without an account is still
    // cleared. An empty list may send itemID -1, which GetRowAccount rejects, leaving just the
    // white rectangle.
    dc.FillSolidRect(&rowRect, RGB(255, 255, 255));
    int flags = 0;
    const CString text = m_owner.GetRowText(row, flags);
    if (text.IsEmpty())
        return;
    // Must come before DrawColumns, which measures the amounts with the font selected here.
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    DrawColumns(dc, rowRect, text, flags);
}

void CUpdateChangedListBox::DrawColumns(CDC& dc, const RECT& rowRect, const CString& text, int flags)
{
    const COLORREF normal = GetSysColor(COLOR_WINDOWTEXT);
    constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    const std::vector<CString> fields = SplitTabs(text);
    // Without a column layout the whole text is drawn in one go with its tabs expanded, and column
    // 0's colour applies to the entire row.
    if (m_columnCount == 0) {
        RECT r = rowRect;
        dc.SetTextColor(SetChangeTextColour(0, flags, normal));
        dc.DrawText(text, &r, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
        return;
    }
    // The header rectangles in the list's coordinates.
    std::vector<RECT> headers(static_cast<size_t>(m_columnCount), RECT{});
    // The headers are controls of the dialog, not of the list, so their rectangles go through
    // screen coordinates. They are read anew at each paint because the anchor layout can move
    // them.
    CWnd* dialog = GetParent();
    for (int c = 0; c < m_columnCount; ++c) {
        CWnd* header = dialog ? dialog->GetDlgItem(m_columnIds[c]) : nullptr;
        if (!header)
            continue;
        CRect r;
        header->GetWindowRect(&r);
        ScreenToClient(&r);
        headers[static_cast<size_t>(c)] = r;
    }
    const int count = std::min(static_cast<int>(fields.size()), m_columnCount);
    // Where each right-aligned text begins, so that the text before it stops short of it.
    std::vector<int> textLeft(static_cast<size_t>(count), 0);
    for (int c = 0; c < count; ++c) {
        const RECT& header = headers[static_cast<size_t>(c)];
        const CString& field = fields[static_cast<size_t>(c)];
        textLeft[static_cast<size_t>(c)] = header.left;
        // With a header from 200 to 280 and an amount 110 wide, the text begins at min(200, 170) =
        // 170, and the name before it then ends at 166.
        if (c > 0 && m_columnAlign[c] == DT_RIGHT && !field.IsEmpty())
            textLeft[static_cast<size_t>(c)] = std::min<int>(header.left, header.right - dc.GetTextExtent(field).cx);
    }
    constexpr int kGap = 4;
    for (int c = 0; c < count; ++c) {
        const CString& field = fields[static_cast<size_t>(c)];
        if (field.IsEmpty())
            continue;
        const RECT& header = headers[static_cast<size_t>(c)];
        RECT r = rowRect;
        const bool right = c > 0 && m_columnAlign[c] == DT_RIGHT;
        if (right) {
            // Ends at its header's right edge; a wide amount may reach back over the space of
            // the column before it, whose text then stops short of it.
            r.right = header.right;
            const RECT& previous = headers[static_cast<size_t>(c - 1)];
            // Over a left-aligned neighbour the amount may spread back to that column's left edge,
            // since the neighbour's text gives way. A right-aligned neighbour does not give way,
            // so there the amount starts after its right edge and is cut with an ellipsis if too
            // wide.
            r.left = (m_columnAlign[c - 1] == DT_RIGHT ? previous.right : previous.left) + kGap;
        } else {
            // Starts at its header's left edge (column 0 at the row's) and stops before the next
            // column, so that a long name never runs into the amounts.
            if (c > 0)
                r.left = header.left;
            if (c + 1 < count)
                r.right = textLeft[static_cast<size_t>(c + 1)] - kGap;
            else if (c + 1 < m_columnCount)
                r.right = headers[static_cast<size_t>(c + 1)].left - kGap;
        }
        // Nothing is left to draw in when the next amount has taken the whole column or a header
        // is missing and its rectangle stayed zero.
        if (r.right <= r.left)
            continue;
        dc.SetTextColor(SetChangeTextColour(c, flags, normal));
        dc.DrawText(field, &r, kFormat | (right ? DT_RIGHT : DT_LEFT));
    }
}

// ---- the dialog -------------------------------------------------------------------------------

CUpdateChangedKontoDlg::CUpdateChangedKontoDlg(CImportSIEKonto& importer, const std::vector<int>& rowIndices,
                                               const std::vector<int>& rowFlags, int rowCount,
                                               bool updatePreviousYear, CWnd* parent)
    : CBaseDialog(IDD_UPDATE_CHANGED_KONTO, parent), List(*this), ImportData(importer), RowIndices(rowIndices),
      RowFlags(rowFlags), RowCount(rowCount), UpdatePreviousYear(updatePreviousYear)
{
}

BOOL CUpdateChangedKontoDlg::OnInitDialog()
{
    const BOOL result = CBaseDialog::OnInitDialog();
    // The base class must have run first, since the list control has to exist before it can be
    // subclassed. The columns are loaded before the rows are added, and a layout already present
    // is kept.
    if (List.SubclassDlgItem(IDC_CHANGED_LIST, this)) {
        if (List.GetColumnCount() == 0)
            List.LoadColumnLayout(kColumnHeaders, kColumnAlignments);
        List.AddRows(RowCount);
    }
    anchorTable = kAnchors;
    ComputeAnchorLayout(true, -1, -1);
    return result;
}

BOOL CUpdateChangedKontoDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED && id == IDC_CHANGED_CHECK) {
        OnOK();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_CHANGED_APPROVE_ALL) {
        // Set before OnOK, because RunUpdate reads the flag at its start to decide whether to copy
        // the chart.
        ApproveAll = true;
        OnOK();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CUpdateChangedKontoDlg::OnOK()
{
    // RunUpdate returns IDOK after an abort too, so the dialog closes either way. Without a
    // window, or as an embedded page, there is no modal loop to end and only the update runs.
    const int result = RunUpdate();
    if (GetSafeHwnd() && !IsEmbeddedPage())
        EndDialog(result);
}

LRESULT CUpdateChangedKontoDlg::HandleSize(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CBaseDialog::HandleSize(wParam, lParam);
    // Column positions follow the headers, so a resize moves text in rows whose own size did not
    // change; the whole list is repainted.
    if (List.GetSafeHwnd())
        List.Invalidate(TRUE);
    return result;
}

// Translates a list row into the importer's account index: with RowIndices {4, 9, 15}, row 2 gives
// account 15. Returns null for a row outside RowCount or the index vector, so callers must test
// the result.
const CImpKonto* CUpdateChangedKontoDlg::GetRowAccount(int row) const
{
    if (row < 0 || row >= RowCount || row >= static_cast<int>(RowIndices.size()))
        return nullptr;
    return ImportData.GetAccount(RowIndices[static_cast<size_t>(row)]);
}

CString CUpdateChangedKontoDlg::GetRowText(int row, int& flags) const
{
    flags = 0;
    const CImpKonto* account = GetRowAccount(row);
    if (!account)
        return CString();
    if (row < static_cast<int>(RowFlags.size()))
        flags = RowFlags[static_cast<size_t>(row)];
    // The old balance is read from the chart at paint time, so a row repainted after its account
    // was updated shows the new value here.
    const CKonto* inChart = GetKontoHanterare().FindAccount(account->m_Number);
    const CString oldBalance = inChart ? inChart->m_BookBalance.FormatText(NUMFMT_GROUPED) : LoadResString(IDS_NEW_ACCOUNT);
    // A tab inside an imported name would shift the columns.
    CString name = account->m_Name;
    name.Replace('\t', ' ');
    return StrFormat("%d\t%s\t%s\t%s", account->m_Number, name.GetString(), oldBalance.GetString(),
                     ImportData.GetCountingBalance(*account).FormatText(NUMFMT_GROUPED).GetString());
}

bool CUpdateChangedKontoDlg::UpdateAccount(const CImpKonto& account)
{
    return UpdateAccountInChart(account, true);
}

// Writes one imported account into the chart and returns false only when the user cancelled the
// create dialog. A missing account is either created silently under ApproveAll or offered in the
// create dialog; an existing one is updated in place. With sortAfter false the caller has to sort
// the chart itself.
bool CUpdateChangedKontoDlg::UpdateAccountInChart(const CImpKonto& account, bool sortAfter)
{
    CKontoHanterare& chart = GetKontoHanterare();
    int number = account.m_Number;
    bool created = false;
    bool fromDialog = false;
    m_createCancelled = false;
    if (!chart.AccountExists(number)) {
        if (!ApproveAll) {
            CKontoSkapaDlg create(GetSafeHwnd() ? this : nullptr);
            create.m_fields.number = StrFormat("%d", number);
            create.m_fields.name = account.m_Name;
            create.m_bOfferApproveAll = true;
            create.m_bCheckOnOk = true;
            const INT_PTR answer = create.DoModal();
            // This answer drops whatever was typed in the dialog: the block below creates the
            // account under its imported number. ApproveAll stays set, so later accounts are
            // created without asking.
            if (answer == IDC_SKAPA_APPROVE_ALL) {
                ApproveAll = true;
            } else if (answer == IDOK) {
                // The user may have changed the number. If 1930 was typed over as 1935, the
                // balances below go to 1935, and 1935 is remembered so that RunUpdate can report
                // it as changed.
                number = LeadingInteger(create.m_fields.number);
                fromDialog = true;
                if (number != account.m_Number)
                    m_typedNumbers.push_back(number);
            } else {
                m_createCancelled = true;
            }
        }
        // Tests ApproveAll again because the dialog above may just have switched it on.
        if (ApproveAll && !fromDialog && !m_createCancelled) {
            CKonto* konto = chart.GetOrCreateAccount(account.m_Number);
            konto->m_Number = account.m_Number;
            ImportData.FillChartAccount(*konto, account, UpdatePreviousYear, kNewAccountNameLength);
            created = true;
        }
    }
    // Reached for accounts that were already in the chart and for those the create dialog wrote;
    // both still need the imported balances and budget. After a cancel the number is still absent,
    // so the lookup finds nothing to change.
    if (!created) {
        if (CKonto* konto = chart.FindAccount(number)) {
            // An account the create dialog just wrote keeps the name the user saw and confirmed
            // there; an account of the chart takes the imported name whole.
            if (!fromDialog)
                konto->m_Name = account.m_Name;
            konto->m_BookBalance = ImportData.GetCountingBalance(account);
            if (UpdatePreviousYear)
                konto->m_PrevYearBalance = ImportData.GetCountingPrevYearBalance(account);
            konto->m_Budget = account.m_Budget;
            // Zero and empty are different states of the balance; a zero is stored as empty. This
            // also applies to a value already in the chart when UpdatePreviousYear is off.
            if (!konto->m_PrevYearBalance.IsEmpty() && konto->m_PrevYearBalance == CNum2())
                konto->m_PrevYearBalance.SetEmpty();
        }
    }
    if (m_createCancelled)
        return false;
    if (sortAfter)
        chart.SortAccounts();
    return true;
}

int CUpdateChangedKontoDlg::RunUpdate()
{
    CKontoHanterare& chart = GetKontoHanterare();
    // Progress windows only over a dialog on the screen.
    const bool onScreen = GetSafeHwnd() != nullptr;
    CKontoArray saved;
    // Fixed before the loop, since ApproveAll may be switched on during it. Without a copy there
    // is no way back, but none is needed: under ApproveAll no create dialog opens, so nothing can
    // be cancelled and the abort question does not come up.
    const bool haveCopy = !ApproveAll;
    if (haveCopy)
        chart.CopyAccountsTo(saved);
    ImportData.ProposeBaseAccounts(false);
    m_typedNumbers.clear();

    CProgress progress;
    bool aborted = false;
    for (int row = 0; row < RowCount && !aborted; ++row) {
        const CImpKonto* account = GetRowAccount(row);
        if (!account)
            continue;
        // Checked for each row, so the wait window also appears when ApproveAll is chosen in a
        // create dialog halfway through.
        if (ApproveAll && onScreen) {
            progress.Show();
            progress.SetText(StrFormat(LoadResString(IDS_IMPORTING_ACCOUNT), account->m_Number,
                                       account->m_Name.GetString()));
        }
        // The chart is sorted once after the loop: every account is found by its number
        // meanwhile, and the order in the end is the same.
        while (!UpdateAccountInChart(*account, false)) {
            const int answer = PMessageBoxQuestion(LoadResString(IDS_ASK_ABORT), LoadResString(IDS_ASK_ABORT_BUTTONS),
                                                   kAnswerRetry, kAnswerAbort);
            if (answer == kAnswerAbort) {
                aborted = true;
                break;
            }
            // Retry opens the create dialog for the same account again. An answer that is neither
            // retry nor abort leaves this account out and goes on with the next row.
            if (answer != kAnswerRetry)
                break;
        }
    }
    // After an abort the saved copy replaces the accounts, so sorting them would be wasted.
    if (!aborted)
        chart.SortAccounts();
    if (!aborted && ApproveAll) {
        progress.Close();
        PMessageBoxInfo(LoadResString(IDS_BASE_ACCOUNT_REMINDER), LoadResString(IDS_OK));
    }

    CAppSupport* app = GetAppSupport();
    // Close comes before Show because Show keeps an existing window; this way the last phase
    // starts with a new one.
    if (onScreen && !(app && app->IsAutomationMode())) {
        progress.Close();
        progress.Show();
        progress.SetText(LoadResString(aborted ? IDS_RESTORING_CHART : IDS_UPDATING_CHART));
    }
    // Undoes the rows already written: an abort at the third row also takes back the first two. It
    // must precede the notifications below, so that they work from the restored chart.
    if (aborted && haveCopy)
        chart.RestoreAccounts(saved);

    // All listed accounts are reported, whether or not they were written. An account created under
    // another number appears twice, once with its imported number and once with the typed one.
    std::vector<int> numbers;
    numbers.reserve(static_cast<size_t>(std::max(RowCount, 0)) + m_typedNumbers.size());
    for (int row = 0; row < RowCount; ++row)
        if (const CImpKonto* account = GetRowAccount(row))
            numbers.push_back(account->m_Number);
    // The accounts the create dialog made under other numbers changed too (and, after an
    // abort, are gone again).
    numbers.insert(numbers.end(), m_typedNumbers.begin(), m_typedNumbers.end());
    // Each account's schedules are told, then the annual report checks the accounts.
    NotifyAccountsChanged(numbers);
    if (CArdenoBilDlg* tree = GetOpenScheduleListDialog())
        tree->Redraw();
    GetBokfData().SetModified(true);
    GetClosingTransStore().RecalculateRowBalances();
    progress.Close();
    return IDOK;
}

// ---- the entry point ------------------------------------------------------------------------

UpdateChangedKontoRunner SetUpdateChangedKontoRunner(UpdateChangedKontoRunner runner)
{
    // The previous runner is handed back so that a caller can put it in place again afterwards.
    // Setting an empty runner brings back the modal dialog.
    UpdateChangedKontoRunner previous = std::move(Runner());
    Runner() = std::move(runner);
    return previous;
}

int ShowUpdateChangedKontoDlg(CImportSIEKonto& importer, const std::vector<int>& rowIndices,
                              const std::vector<int>& rowFlags, bool updatePreviousYear)
{
    // Each row needs both an index and a flag value, so the shorter vector decides: 5 indices and
    // 4 flags give 4 rows.
    const int rows = static_cast<int>(std::min(rowIndices.size(), rowFlags.size()));
    CUpdateChangedKontoDlg dialog(importer, rowIndices, rowFlags, rows, updatePreviousYear);
    // The runner receives a constructed dialog whose window has not been created, and its return
    // value becomes the result. An update run in that state shows no progress windows, because
    // RunUpdate tests for the window first.
    if (Runner())
        return Runner()(dialog);
    return static_cast<int>(dialog.DoModal());
}
