/*
 * Runs the dialog in which a cell's account formula is edited and its trace report is shown. The
 * formula edit holds the current text: handlers read it, let the text functions rewrite it and
 * write it back, and then the parts, report, option controls and interval list are derived from it
 * again. Typing in the edit takes the same path through OnCommand, and m_settingFormula keeps the
 * dialog's own writes from starting it a second time. Evaluate has to run before FillIntervalList,
 * because the account kind it settles decides which chart the account fields use. The cell's text
 * is replaced only after OK.
 */
#include "reporteditor/ArSparaKontoDlg.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "print/PageHeader.h"
#include "print/PrintHandler.h"
#include "system/MessageBox.h"
#include "ui/controls/PComboDialog.h"
#include "ui/controls/PListHeader.h"
#include "ui/controls/TextWnd.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdlib>

namespace {

constexpr int kOutputPreview = 2;

// The text window stretches with the dialog, the formula line with its width; the interval and
// option controls keep to the right edge and the buttons to the lower right corner.
const PDialogAnchor kTraceAnchors[] = {
    {IDC_TEXT_WINDOW, 1, 1},         {IDC_SPARA_FORMULA, 1, -1},     {IDC_SPARA_INTERVALS, -1, 0},
    {IDC_SPARA_FROM, -1, 0},         {IDC_SPARA_TO, -1, 0},          {IDC_SPARA_ADD, -1, 0},
    {IDC_SPARA_REMOVE, -1, 0},       {IDC_SPARA_OPTION_AREA, -1, 0}, {IDC_SPARA_BASE, -1, 0},
    {IDC_SPARA_OWN, -1, 0},          {IDC_SPARA_CURRENT, -1, 0},     {IDC_SPARA_PREVIOUS, -1, 0},
    {IDC_SPARA_REVERSE, -1, 0},      {IDC_SPARA_KEEP_SIGN, -1, 0},   {IDC_SPARA_FILTER_AREA, -1, 0},
    {IDC_SPARA_ONLY_USED, -1, 0},    {IDC_SPARA_OK, -1, -1},         {IDCANCEL, -1, -1},
    {IDC_SPARA_PRINT, -1, -1},       {IDC_SPARA_HELP, -1, -1},       {-1, 0, 0}};

// Reads the number that starts a text, so "1930 - Bank" gives 1930. The result is 0 when the first
// character after blanks is no digit, and callers take 0 as no account.
int LeadingNumber(const CString& text)
{
    const char* p = text.GetString();
    while (*p == ' ')
        ++p;
    if (*p < '0' || *p > '9')
        return 0;
    return std::atoi(p);
}

} // namespace

// Lists the accounts that the two account fields offer, from the base chart or from the own chart.
// Each number returned is above 0, which leaves 0 free to mean no account. Without a mapping table
// the base list is empty.
std::vector<CTraceAccountChoice> ListTraceAccountChoices(bool baseAccounts)
{
    std::vector<CTraceAccountChoice> choices;
    if (baseAccounts) {
        const CMappingStore* mapping = GetBokfData().GetMappingTable();
        if (!mapping)
            return choices;
        for (const CString& line : mapping->GetBaseChartLines()) {
            const int number = LeadingNumber(line);
            if (number <= 0)
                continue;
            // The name is what follows the first blank: "1930 Bank" gives 1930 and "Bank". A line
            // without a blank gets an empty name.
            const int blank = line.Find(' ');
            choices.push_back({number, blank < 0 ? CString() : line.Mid(blank + 1)});
        }
        return choices;
    }
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i)
        if (const CKonto* account = chart.GetAccountAt(i); account && account->m_Number > 0)
            choices.push_back({account->m_Number, account->m_Name});
    return choices;
}

// Finds the account a field's text stands for. A leading number that exists in the list wins;
// otherwise the text is tried as a pattern, and it must fit exactly one row. Returns 0 for an
// empty text, for no match and for more than one.
int ResolveTraceAccount(const std::vector<CTraceAccountChoice>& choices, const CString& text)
{
    const int number = LeadingNumber(text);
    for (const CTraceAccountChoice& choice : choices)
        if (number > 0 && choice.number == number)
            return number;
    CString typed = text;
    typed.Trim();
    if (typed.IsEmpty())
        return 0;
    int found = 0;
    // The row text is built as in FillComboList, so typed text is matched here against the same
    // rows that the drop-down list filters.
    for (const CTraceAccountChoice& choice : choices)
        if (RowMatchesPattern(StrFormat("%d\t%s", choice.number, choice.name), typed)) {
            // A second match makes the text ambiguous, and no account is better than an arbitrary
            // one.
            if (found)
                return 0;
            found = choice.number;
        }
    return found;
}

// ---- CARSparaKontoDlg ---------------------------------------------------------------------------

CARSparaKontoDlg::CARSparaKontoDlg(CWnd*) : CMLTextDlg(true, IDD_AR_SPARA_KONTO, 0)
{
    anchorTable = kTraceAnchors;
    // The template's size.
    m_nWidth = -1;
    m_nHeight = -1;
    m_strPrintTitle = LoadResString(IDS_SPARA_PRINT_TITLE);
}

CARSparaKontoDlg::~CARSparaKontoDlg()
{
    m_parts.clear();
}

BOOL CARSparaKontoDlg::OnInitDialog()
{
    // 1. The report, the formula, the controls and the interval list.
    CString formula = m_cellText;
    formula.TrimLeft();
    // The cell's formula is not in the edit yet. This first pass gives m_report and m_pText a text
    // before the base class initialises; SetFormula below does the evaluation of the cell.
    Evaluate();
    m_pText = m_report.GetString();
    CMLTextDlg::OnInitDialog();
    if (GetDlgItem(IDC_SPARA_INTERVALS))
        m_intervalList.SubclassDlgItem(IDC_SPARA_INTERVALS, this);
    m_fromAccount.Attach(this, IDC_SPARA_FROM, nullptr);
    m_toAccount.Attach(this, IDC_SPARA_TO, nullptr);
    CheckDlgButton(IDC_SPARA_ONLY_USED, m_onlyUsedAccounts ? BST_CHECKED : BST_UNCHECKED);
    // Comes after the list and the two account fields are attached, because it fills all three.
    SetFormula(formula, false);
    // 2. A cell whose text is something else than an account formula is overwritten only
    // when the user agrees.
    std::vector<CARSparaInfo> parts;
    // The formula is evaluated once more into local parts for the sake of the return value, which
    // Evaluate does not pass on. An empty cell is not asked about.
    CNum2 total;
    if (!formula.IsEmpty() && !EvaluateTraceFormula(formula, parts, total)) {
        const CString question = StrFormat(LoadResString(IDS_SPARA_OVERWRITE), m_cellText);
        // An answer other than 1 closes the dialog as cancelled, and the cell keeps its text.
        if (PMessageBoxQuestion(question, LoadResString(IDS_SPARA_OK_CANCEL), 1, 2) != 1) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        // m_cellText still holds the old text, so leaving with Cancel from here counts as a change
        // and brings up the question about saving.
        SetFormula(CString(), false);
    }
    // 3. The layout: the areas drawn as frames, then the anchors taken from the result.
    LayoutControls();
    ComputeAnchorLayout(true, -1, -1);
    return TRUE;
}

CString CARSparaKontoDlg::FormulaText() const
{
    CString text;
    if (GetDlgItem(IDC_SPARA_FORMULA))
        GetDlgItemText(IDC_SPARA_FORMULA, text);
    return text;
}

// Traces the text that is in the edit now and builds everything shown from it. The return value is
// not needed, as the report itself names the parts that were not found.
void CARSparaKontoDlg::Evaluate()
{
    m_parts.clear();
    EvaluateTraceFormula(m_hWnd ? FormulaText() : CString(), m_parts, m_total);
    RebuildReport();
}

void CARSparaKontoDlg::RebuildReport()
{
    // The options go in with the current settings and come back with those of the first found
    // part. With an empty formula nothing is written to them, so a choice such as previous year
    // stays set and goes into the placeholder that the next added interval creates.
    CTraceOptions options;
    options.baseAccounts = m_accountKind == 1;
    options.currentYear = m_year == 1;
    options.signReversal = m_signReversal != 0;
    options.keepSign = m_keepSign != 0;
    m_report = BuildTraceReport(m_parts, m_total, m_onlyUsedAccounts, GetKontoHanterare(),
                                GetBokfData().GetMappingTable(), &options);
    m_accountKind = options.baseAccounts ? 1 : 0;
    m_year = options.currentYear ? 1 : 0;
    m_signReversal = options.signReversal ? 1 : 0;
    m_keepSign = options.keepSign ? 1 : 0;
    ShowReport();
}

void CARSparaKontoDlg::ShowReport()
{
    // m_pText points into the buffer of m_report, so it has to be taken again each time m_report
    // is assigned.
    m_pText = m_report.GetString();
    // The first report is built before the base class has initialised, so the text window may not
    // exist yet.
    if (m_textWnd.m_hWnd) {
        m_textWnd.SetText(m_pText);
        m_textWnd.Invalidate();
    }
    ShowOptions();
}

void CARSparaKontoDlg::ShowOptions()
{
    if (!m_hWnd)
        return;
    CheckRadioButton(IDC_SPARA_BASE, IDC_SPARA_OWN, m_accountKind == 1 ? IDC_SPARA_BASE : IDC_SPARA_OWN);
    CheckRadioButton(IDC_SPARA_CURRENT, IDC_SPARA_PREVIOUS, m_year == 1 ? IDC_SPARA_CURRENT : IDC_SPARA_PREVIOUS);
    CheckDlgButton(IDC_SPARA_REVERSE, m_signReversal ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SPARA_KEEP_SIGN, m_keepSign ? BST_CHECKED : BST_UNCHECKED);
}

void CARSparaKontoDlg::SetFormula(const CString& formula, bool fromTyping)
{
    // With fromTyping the edit is left alone, as it already has the text.
    if (!fromTyping && GetDlgItem(IDC_SPARA_FORMULA)) {
        // Setting the text of an edit control can send EN_CHANGE before the call returns. The flag
        // makes OnCommand ignore it, so the formula is evaluated once, below.
        m_settingFormula = true;
        SetDlgItemText(IDC_SPARA_FORMULA, formula);
        m_settingFormula = false;
    }
    Evaluate();
    FillIntervalList(-1);
}

// Reads the intervals again and shows them with one extra row at the end for a new interval. Row
// numbers equal indexes in m_intervals: with three intervals the rows 0 to 2 are intervals and row
// 3 is the new one. A select outside 0 to count, such as -1, chooses the extra row.
void CARSparaKontoDlg::FillIntervalList(int select)
{
    m_intervals = ListTraceIntervals(FormulaText());
    if (!m_intervalList.m_hWnd)
        return;
    m_intervalList.ResetContent();
    for (const CTraceInterval& interval : m_intervals)
        m_intervalList.AddString(TraceIntervalText(interval));
    m_intervalList.AddString(LoadResString(IDS_SPARA_NEW_INTERVAL));
    const int count = static_cast<int>(m_intervals.size());
    m_intervalList.SetCurSel(select >= 0 && select <= count ? select : count);
    // SetCurSel sends no LBN_SELCHANGE, so the account fields and buttons are brought up to date
    // by hand.
    OnIntervalSelected();
}

void CARSparaKontoDlg::OnIntervalSelected()
{
    const int row = m_intervalList.m_hWnd ? m_intervalList.GetCurSel() : -1;
    // False for the extra row and for no selection. The fields are then emptied, the button reads
    // as adding and removal is disabled.
    const bool interval = row >= 0 && row < static_cast<int>(m_intervals.size());
    if (interval) {
        ShowAccount(IDC_SPARA_FROM, m_intervals[row].low);
        ShowAccount(IDC_SPARA_TO, m_intervals[row].high);
    } else {
        m_fromAccount.SetText(CString());
        m_toAccount.SetText(CString());
    }
    SetDlgItemText(IDC_SPARA_ADD, LoadResString(interval ? IDS_SPARA_CHANGE_INTERVAL : IDS_SPARA_ADD_INTERVAL));
    if (CWnd* remove = GetDlgItem(IDC_SPARA_REMOVE))
        remove->EnableWindow(interval);
}

// Shows a number as "1930 - Bank". Both parts matter later: LeadingNumber reads the account back
// from it, and FillComboList takes " - " as the mark of a chosen account. A number that is not in
// the current chart empties the field.
void CARSparaKontoDlg::ShowAccount(int id, int number)
{
    CPDialogCombo& combo = id == IDC_SPARA_FROM ? m_fromAccount : m_toAccount;
    for (const CTraceAccountChoice& choice : ListTraceAccountChoices(m_accountKind == 1))
        if (choice.number == number) {
            combo.SetText(StrFormat("%d - %s", number, choice.name));
            return;
        }
    combo.SetText(CString());
}

// Gives the account number in a field, resolved against the chart of the current account kind, or
// 0 when the text does not settle on one account.
int CARSparaKontoDlg::Account(int id) const
{
    CPDialogCombo& combo = const_cast<CPDialogCombo&>(id == IDC_SPARA_FROM ? m_fromAccount : m_toAccount);
    return ResolveTraceAccount(ListTraceAccountChoices(m_accountKind == 1), combo.GetText());
}

// Completes the field just edited and keeps from at or below to by moving the other field. With
// 1930 in the to field, choosing 1940 as from sets both to 1940; choosing 1920 as to when from is
// 1930 sets both to 1920. An empty other field is filled the same way.
void CARSparaKontoDlg::OnAccountChosen(int id)
{
    const int from = Account(IDC_SPARA_FROM);
    const int to = Account(IDC_SPARA_TO);
    if (id == IDC_SPARA_FROM) {
        if (from)
            ShowAccount(IDC_SPARA_FROM, from);
        if (from && (to == 0 || from > to))
            ShowAccount(IDC_SPARA_TO, from);
    } else {
        if (to)
            ShowAccount(IDC_SPARA_TO, to);
        if (to && (from == 0 || to < from))
            ShowAccount(IDC_SPARA_FROM, to);
    }
}

// Takes over a click on an option control and rewrites the selectors to match. The members set
// here are only provisional: Evaluate replaces them with what the first found part really has, or
// keeps them when there is none.
void CARSparaKontoDlg::OnOption(int id)
{
    CString formula = FormulaText();
    switch (id) {
    case IDC_SPARA_BASE:
    case IDC_SPARA_OWN:
        m_accountKind = id == IDC_SPARA_BASE ? 1 : 0;
        formula = SetTraceAccountKind(formula, m_accountKind == 1);
        break;
    case IDC_SPARA_CURRENT:
    case IDC_SPARA_PREVIOUS:
        m_year = id == IDC_SPARA_CURRENT ? 1 : 0;
        formula = SetTracePreviousYear(formula, m_year == 0);
        break;
    case IDC_SPARA_REVERSE:
        m_signReversal = IsDlgButtonChecked(IDC_SPARA_REVERSE) ? 1 : 0;
        // The two sign options exclude each other, since a selector has room for one sign.
        if (m_signReversal)
            m_keepSign = 0;
        formula = SetTraceSignReversal(formula, m_signReversal != 0);
        break;
    case IDC_SPARA_KEEP_SIGN:
        m_keepSign = IsDlgButtonChecked(IDC_SPARA_KEEP_SIGN) ? 1 : 0;
        if (m_keepSign)
            m_signReversal = 0;
        formula = SetTraceKeepSign(formula, m_keepSign != 0);
        break;
    case IDC_SPARA_ONLY_USED:
        // Only the report changes: the traced parts stay.
        m_onlyUsedAccounts = IsDlgButtonChecked(IDC_SPARA_ONLY_USED) != 0;
        RebuildReport();
        return;
    default: return;
    }
    // The text is written here and not through SetFormula, which would move the selection to the
    // extra row. The option rewrites leave the intervals and their order alone, so the row still
    // points at the same interval afterwards.
    const int row = m_intervalList.m_hWnd ? m_intervalList.GetCurSel() : -1;
    m_settingFormula = true;
    SetDlgItemText(IDC_SPARA_FORMULA, formula);
    m_settingFormula = false;
    Evaluate();
    FillIntervalList(row);
}

// Adds the accounts in the two fields as a new interval, or puts them in place of the selected
// one. One filled field is enough and gives a single account: from 1930 with an empty to becomes
// "1930".
void CARSparaKontoDlg::OnAddInterval()
{
    int from = Account(IDC_SPARA_FROM);
    int to = Account(IDC_SPARA_TO);
    if (!from && !to)
        return;
    if (!from)
        from = to;
    if (!to || to < from)
        to = from;
    // 1. The new interval.
    const CString interval = NewTraceIntervalText(from, to);
    const CString formula = FormulaText();
    const int row = m_intervalList.m_hWnd ? m_intervalList.GetCurSel() : -1;
    // Tested: when changing, the selected interval is left out of the overlap test, or narrowing
    // 1930..1939 to 1930..1935 would be reported as a clash with itself.
    const bool changing = row >= 0 && row < static_cast<int>(m_intervals.size());
    // 2. and 3. An account that the formula's other intervals already take.
    if (TraceIntervalOverlaps(formula, from, to, changing ? row : -1) &&
        PMessageBoxQuestion(LoadResString(IDS_SPARA_OVERLAP), LoadResString(IDS_SPARA_OK_CANCEL), 1, 2) != 1)
        return;
    // 4. Added behind the last interval, or in place of the selected one.
    CTraceOptions options;
    options.baseAccounts = m_accountKind == 1;
    options.currentYear = m_year == 1;
    options.signReversal = m_signReversal != 0;
    options.keepSign = m_keepSign != 0;
    // The positions in m_intervals belong to the text just read, so the new formula has to be made
    // before SetFormula fills the list again. The options have an effect only if the formula has
    // no digits and needs a new placeholder.
    const CString changed = changing ? ReplaceTraceInterval(formula, m_intervals[row], interval)
                                     : AddTraceInterval(formula, interval, options);
    // 5. The edit, the list and the report.
    SetFormula(changed, false);
    // SetFormula has moved to the extra row. A changed interval is selected again, while after an
    // addition the extra row stays chosen, ready for the next interval.
    if (changing)
        FillIntervalList(row);
}

void CARSparaKontoDlg::OnRemoveInterval()
{
    const int row = m_intervalList.m_hWnd ? m_intervalList.GetCurSel() : -1;
    // The extra row has no interval behind it, so there is nothing to remove.
    if (row < 0 || row >= static_cast<int>(m_intervals.size()))
        return;
    SetFormula(CutTraceInterval(FormulaText(), m_intervals[row]), false);
}

void CARSparaKontoDlg::OnPrint()
{
    PrintOrPreview(this, kOutputPreview, 0, 1, nullptr);
}

bool CARSparaKontoDlg::PrintPageHeading(int, int pageInSection)
{
    BuildPageHeader(GetBokfData(), false, false, this, LoadResString(IDS_SPARA_PRINT_TITLE), pageInSection);
    return true;
}

int CARSparaKontoDlg::Print(int value)
{
    // Points the base class at the current report before it prints.
    m_pText = m_report.GetString();
    return CMLTextDlg::Print(value);
}

void CARSparaKontoDlg::OnOkButton()
{
    // The text is fetched while the edit still exists; after the dialog has closed, m_result is
    // what the caller reads.
    m_result = FormulaText();
    m_parts.clear();
    EndDialog(IDOK);
}

void CARSparaKontoDlg::OnCancelButton()
{
    // Trimmed on the left as in OnInitDialog, so leading blanks in the cell do not count as a
    // change. Neither does a difference in case, such as "#k1930#" against "#K1930#".
    CString opened = m_cellText;
    opened.TrimLeft();
    if (CompareNoCaseSv(FormulaText(), opened) != 0) {
        // Answer 1 saves by the same path as the OK button and 2 drops the changes; with another
        // answer the dialog stays open.
        const int answer = PMessageBoxQuestion(LoadResString(IDS_SPARA_SAVE_CHANGES),
                                               LoadResString(IDS_SPARA_YES_NO_CANCEL), 1, 3);
        if (answer == 1) {
            OnOkButton();
            return;
        }
        if (answer != 2)
            return;
    }
    m_parts.clear();
    EndDialog(IDCANCEL);
}

BOOL CARSparaKontoDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_SPARA_FORMULA) {
        // Typing evaluates the formula at each change and selects the extra row, as the row chosen
        // before may no longer match the new text.
        if (code == EN_CHANGE && !m_settingFormula) {
            Evaluate();
            FillIntervalList(-1);
        }
        return CMLTextDlg::OnCommand(wParam, lParam);
    }
    if (id == IDC_SPARA_INTERVALS) {
        if (code == LBN_SELCHANGE)
            OnIntervalSelected();
        return CMLTextDlg::OnCommand(wParam, lParam);
    }
    // These clicks are answered here and do not reach the base class. For IDCANCEL, which the Esc
    // key sends as well, this is what lets the question about saving come first.
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_SPARA_ADD: OnAddInterval(); return TRUE;
        case IDC_SPARA_REMOVE: OnRemoveInterval(); return TRUE;
        case IDC_SPARA_PRINT: OnPrint(); return TRUE;
        case IDC_SPARA_OK: OnOkButton(); return TRUE;
        case IDCANCEL: OnCancelButton(); return TRUE;
        case IDC_SPARA_BASE:
        case IDC_SPARA_OWN:
        case IDC_SPARA_CURRENT:
        case IDC_SPARA_PREVIOUS:
        case IDC_SPARA_REVERSE:
        case IDC_SPARA_KEEP_SIGN:
        case IDC_SPARA_ONLY_USED: OnOption(id); return TRUE;
        default: break;
        }
    }
    return CMLTextDlg::OnCommand(wParam, lParam);
}

LRESULT CARSparaKontoDlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    return CMLTextDlg::OnControlChanged(wParam, lParam);
}

LRESULT CARSparaKontoDlg::OnEditDone(WPARAM wParam, LPARAM lParam)
{
    // The account is resolved when the edit is finished and not at each keystroke, so a half-typed
    // number is not replaced.
    const int id = LOWORD(wParam);
    if (id == IDC_SPARA_FROM || id == IDC_SPARA_TO)
        OnAccountChosen(id);
    return CMLTextDlg::OnEditDone(wParam, lParam);
}

// Fills the drop-down list of an account field. Each row has the number and the name separated by
// a tab, matching the two columns from GetComboColumns, and carries the account number as its id.
// Other controls and other kinds of list are left alone.
void CARSparaKontoDlg::FillComboList(int ctrlId, CListBox* list, const CString& text, bool wholeText)
{
    auto* rows = dynamic_cast<CPComboDialogList*>(list);
    if (!rows || (ctrlId != IDC_SPARA_FROM && ctrlId != IDC_SPARA_TO))
        return;
    rows->ClearItems();
    // A field that shows a chosen account lists everything; typing filters.
    const bool all = wholeText || text.IsEmpty() || (LeadingNumber(text) > 0 && text.Find(" - ") >= 0);
    for (const CTraceAccountChoice& choice : ListTraceAccountChoices(m_accountKind == 1)) {
        const CString row = StrFormat("%d\t%s", choice.number, choice.name);
        if (all || RowMatchesPattern(row, text))
            rows->AddItemWithId(row, choice.number);
    }
}

CString CARSparaKontoDlg::GetComboHeaderText(int)
{
    return LoadResString(IDS_SPARA_ACCOUNT_HEADER);
}

const void* CARSparaKontoDlg::GetComboColumns(int)
{
    // Static, because the caller gets a pointer that has to stay valid after the return.
    static const CPColumnDef columns[] = {
        {0, 30, 1, 1, 0, nullptr, nullptr, 0},
        {0, 70, 1, 1, 0, nullptr, nullptr, 0},
        {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
    };
    return columns;
}

// Opens the dialog on a cell's text. Returns true and replaces cellText after OK, even if the
// formula is the same as before; otherwise cellText is not touched.
bool TraceCellAccounts(CWnd* parent, CString& cellText)
{
    CARSparaKontoDlg dialog(parent);
    dialog.m_cellText = cellText;
    if (dialog.DoModal() != IDOK)
        return false;
    cellText = dialog.m_result;
    return true;
}
