/*
 * Keeps the mapping table's rows and moves them between the chart of accounts, the grid and the
 * shared XML copy. BuildMappingRows reads the chart into m_Rows, where an account with a credit
 * mapping takes two neighbouring rows; RebuildView picks the rows to show as indices in m_View,
 * and the grid's cell questions go through those indices. StoreCellText edits m_Rows alone, and
 * ApplyToChart later merges them back into the chart. Code that adds or removes rows must rebuild
 * the view, and a debit row must stay directly before its credit row.
 */
#include "pages/mapping/KopplingsGridData.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "mapping/fieldcodes/FieldCodeTables.h"
#include "mapping/KopplingsTabell.h"
#include "platform/os/FileSystem.h"
#include "system/Folder.h"
#include "system/Path.h"
#include "system/XMLWriter.h"
#include "ui/controls/PComboDialog.h"
#include "ui/controls/PListHeader.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/controls/grids/PGridBase.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PColor.h"
#include "values/OrgNo.h"
#include "values/StrUtil.h"

namespace {

// The five headings have consecutive numbers: the column is added to this one, so column 4 loads
// 29504.
constexpr unsigned IDS_MAPPING_GRID_COLUMN_FIRST = 29500; // "Konto" .. "Fältkod 2"
constexpr unsigned IDS_IKT_NAME_WITH_COMPANY = 61545;
constexpr unsigned IDS_IKT_NAME = 61549;
constexpr unsigned IDS_MAPPING_FIELD_CODE_LIST_HEADER = 34050; // "Fältkod\tBeskrivning"
constexpr int kColumnCount = 5;
constexpr int kColumnPercent[kColumnCount] = {36, 7, 37, 10, 10};
constexpr COLORREF kPairBackground = RGB(128, 128, 128);

// The leading decimal digits of a text as a number; 0 without digits.
int LeadingDigits(const CString& text)
{
    // Summing in 64 bits lets the check see a value above 2147483647 before it is narrowed; such a
    // text counts as 0, like one without digits. "1930 Bank" gives 1930, since the blank ends the
    // loop.
    long long value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > 0x7FFFFFFF)
            return 0;
    }
    return static_cast<int>(value);
}

// The table a field-code column chooses for the company form; null for no entries.
const CFieldCodeTableEntry* ChoiceTable(int companyForm, int col)
{
    using E = EFieldCodeTable;
    // Any column but 3 counts as the second one here; FillComboList lets just 3 and 4 through. A
    // company form outside 1 to 4 has no table, so its list stays empty.
    const bool first = col == 3;
    switch (companyForm) {
    case 1: return FieldCodeTable(first ? E::INK2R : E::INK2S);
    case 2: return FieldCodeTable(first ? E::INK3R : E::INK3S);
    case 3: return FieldCodeTable(first ? E::INK4R : E::INK4S);
    case 4: return FieldCodeTable(first ? E::NE : E::INK2S);
    default: return nullptr;
    }
}

// The program that saved a chart document, as its "savedBy" says.
constexpr const char* kSavedBy = "Tovra Ardeno";

// The base chart's two field codes of a base account; 0 and 0 when the chart has none (or
// there is no store).
void BaseChartCodes(int baseAccount, int& code1, int& code2)
{
    // Clearing comes first because callers pass a row's own fields: the codes of the earlier base
    // account must not survive when the new one has none.
    code1 = code2 = 0;
    if (const CMappingStore* shared = GetBokfData().GetMappingTable(); shared && baseAccount > 0)
        shared->GetBaseAccountSru(baseAccount, code1, code2);
}

bool SameValues(const CKontoplanKontoInfo& a, const CKontoplanKontoInfo& b)
{
    // The account number and the row flags are left out: ApplyToChart compares just rows of the
    // same number.
    return CompareNoCaseSv(a.m_Name, b.m_Name) == 0 && a.m_BaseAccount == b.m_BaseAccount &&
           a.m_FieldCode1 == b.m_FieldCode1 && a.m_FieldCode2 == b.m_FieldCode2 &&
           a.m_CreditBaseAccount == b.m_CreditBaseAccount && a.m_CreditFieldCode1 == b.m_CreditFieldCode1 &&
           a.m_CreditFieldCode2 == b.m_CreditFieldCode2;
}

// The index after the account at index i and its credit row, if it has one.
size_t NextAccount(const std::vector<CKontoplanKontoInfo>& rows, size_t i)
{
    // Needs i on an account's first row. For the rows 1510 debit, 1510 credit, 1910, index 0 gives
    // 2 and index 2 gives 3.
    ++i;
    if (i < rows.size() && rows[i].m_IsCreditRow && rows[i].m_Account == rows[i - 1].m_Account)
        ++i;
    return i;
}

// The row written into the chart; false when the chart cannot provide the account.
bool WriteAccount(CKontoHanterare& chart, const CKontoplanKontoInfo& row, bool keepNames, bool created)
{
    CKonto* account = chart.GetOrCreateAccount(row.m_Account);
    if (!account)
        return false;
    // A new account starts with empty amounts; for one that is already in the chart, balances and
    // budget are left alone.
    if (created) {
        account->m_BookBalance.SetEmpty();
        account->m_Budget.SetEmpty();
        account->m_PrevYearBalance.SetEmpty();
    }
    if (!keepNames)
        account->m_Name = row.m_Name;
    account->m_BaseAccount = row.m_BaseAccount;
    account->m_FieldCode1 = row.m_FieldCode1;
    account->m_FieldCode2 = row.m_FieldCode2;
    account->m_BilagaText.Empty();
    account->m_InStatement = true;
    // Either row of a pair may be written, so either flag counts. For a single row the credit
    // fields are set to 0; a credit base account of 1 or more left behind would make
    // BuildMappingRows give the account a credit row again.
    const bool pair = row.m_IsCreditRow || row.m_HasCreditRow;
    account->m_BaseAccountCredit = pair ? row.m_CreditBaseAccount : 0;
    account->m_FieldCode1Credit = pair ? row.m_CreditFieldCode1 : 0;
    account->m_FieldCode2Credit = pair ? row.m_CreditFieldCode2 : 0;
    return true;
}

CString PeriodPart(const CPDate& date)
{
    return date.IsValid() ? date.FormatDate(2, 0) : CString();
}

} // namespace

CMappingLibraryContext& MappingLibrary()
{
    static CMappingLibraryContext context;
    return context;
}

// Assigns a fresh value to the same object, so references taken from MappingLibrary stay valid and
// see the reset state.
void ResetMappingLibrary() { MappingLibrary() = CMappingLibraryContext(); }

// ---- the rows ------------------------------------------------------------------------------

void BuildMappingRows(std::vector<CKontoplanKontoInfo>& rows, int selectAccount, int& selectedRow)
{
    // The rows follow the chart's order. selectedRow is an index into rows, so credit rows before
    // the account make it larger than the account's place in the chart; -1 means not found.
    rows.clear();
    selectedRow = -1;
    CKontoHanterare& chart = GetKontoHanterare();
    rows.reserve(static_cast<size_t>(chart.GetAccountCount()));
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto& account = *chart.GetAccountAt(i);
        CKontoplanKontoInfo row;
        row.m_Account = account.m_Number;
        row.m_Name = account.m_Name;
        row.m_BaseAccount = account.m_BaseAccount;
        row.m_FieldCode1 = account.m_FieldCode1;
        row.m_FieldCode2 = account.m_FieldCode2;
        row.m_CreditBaseAccount = account.m_BaseAccountCredit;
        row.m_CreditFieldCode1 = account.m_FieldCode1Credit;
        row.m_CreditFieldCode2 = account.m_FieldCode2Credit;
        // An account is used when its closing balance is not empty or last year's balance is not
        // zero. The credit row is copied from this row below, so both rows of a pair show or hide
        // together.
        row.m_Used = !account.GetClosingBalance().IsEmpty() || account.m_PrevYearBalance != CNum2(0.0) ? 1 : 0;
        row.m_HasCreditRow = account.m_BaseAccountCredit >= 1 ? 1 : 0;
        row.m_IsCreditRow = 0;
        if (selectAccount != -1 && account.m_Number == selectAccount && selectedRow == -1)
            selectedRow = static_cast<int>(rows.size());
        rows.push_back(row);
        // The credit row comes right after its debit row, with the same values and the flags
        // swapped. Chart accounts 1510 with a credit base account and 1910 without one give three
        // rows: 1510 D, 1510 K, 1910.
        if (row.m_HasCreditRow) {
            CKontoplanKontoInfo credit = row;
            credit.m_IsCreditRow = 1;
            credit.m_HasCreditRow = 0;
            rows.push_back(credit);
        }
    }
}

CKopplingsGridData::CKopplingsGridData()
{
    // The shading flag belongs to the grid library and not to this object, so the old value is
    // kept for the destructor to put back. Of two such objects alive at once, the later one must
    // go first, or the flag ends with the wrong value.
    m_PreviousShadeFlag = GridLibrary().shadeAlternateRows;
    GridLibrary().shadeAlternateRows = true;
    m_YearStart.SetBlank();
    m_YearEnd.SetBlank();
}

CKopplingsGridData::~CKopplingsGridData() { GridLibrary().shadeAlternateRows = m_PreviousShadeFlag; }

int CKopplingsGridData::Initialize(CKopplingsGridOwner* owner, int selectAccount)
{
    int selected = -1;
    // The index returned counts all rows; in a view of just the used accounts the same account can
    // stand on a smaller view row.
    BuildMappingRows(m_Rows, selectAccount, selected);
    m_Owner = owner;
    RebuildView(owner == nullptr || owner->ShowsAllAccounts());
    return selected;
}

void CKopplingsGridData::RebuildView(bool showAll)
{
    CPGrid* grid = GetGridWindow();
    const bool attached = grid && grid->m_hWnd;
    CString remembered;
    int currentRow = -1, currentCol = -1;
    // The cell's text is read through the old view, so this must come before m_View is cleared.
    const bool hadCell = attached && GetCurrentCell(currentRow, currentCol) && currentRow >= 0;
    if (hadCell)
        GetCellText(remembered, currentRow, 0);

    m_ShowAll = showAll;
    m_View.clear();
    m_View.reserve(m_Rows.size() + 1);
    for (size_t i = 0; i < m_Rows.size(); ++i)
        if (showAll || m_Rows[i].m_Used)
            m_View.push_back(static_cast<int>(i));

    if (!attached)
        return;
    // The cursor follows the text of column 0, number and name, and not the row number. If that
    // text is no longer shown, it goes to the first row. From a credit row it goes to the debit
    // row, since both have the same text and the search runs from the top.
    int target = 0;
    if (hadCell && !remembered.IsEmpty()) {
        CString text;
        for (int row = 0; row < GetRowCount(); ++row)
            if (CompareNoCaseSv(GetCellText(text, row, 0), remembered) == 0) {
                target = row;
                break;
            }
    }
    const int col = currentCol >= 0 ? currentCol : 0;
    grid->Redraw();
    if (GetRowCount() > 0)
        MoveCurrentCell(target, col);
    Invalidate();
}

const CKontoplanKontoInfo* CKopplingsGridData::RowAt(int viewRow) const
{
    // A view row out of range falls back to the first of all rows; null comes back only when there
    // are no rows or the stored index lies past them. GetCellText and IsPairRow therefore test the
    // range before they call.
    if (m_Rows.empty())
        return nullptr;
    size_t index = 0;
    if (viewRow >= 0 && static_cast<size_t>(viewRow) < m_View.size())
        index = static_cast<size_t>(m_View[static_cast<size_t>(viewRow)]);
    return index < m_Rows.size() ? &m_Rows[index] : nullptr;
}

// ---- the grid's questions -----------------------------------------------------------------

int CKopplingsGridData::GetRowCount() { return static_cast<int>(m_View.size()); }

int CKopplingsGridData::GetColCount() { return kColumnCount; }

CString& CKopplingsGridData::GetCellText(CString& text, int row, int col)
{
    text.Empty();
    if (row < 0 || static_cast<size_t>(row) >= m_View.size())
        return text;
    const CKontoplanKontoInfo* r = RowAt(row);
    if (!r)
        return text;
    const bool credit = r->m_IsCreditRow != 0;
    switch (col) {
    case 0:
        text.Format("%d %s", r->m_Account, r->m_Name.GetString());
        break;
    case 1:
        text = credit ? "K" : r->m_HasCreditRow ? "D" : "";
        break;
    case 2: {
        const int base = credit ? r->m_CreditBaseAccount : r->m_BaseAccount;
        if (base <= 0)
            break;
        CBaseChartEntry entry;
        const CMappingStore* shared = GetBokfData().GetMappingTable();
        // A base account the base chart lacks still shows its number, followed by a blank and no
        // name.
        const bool found = shared && shared->FindBaseAccount(base, entry);
        text.Format("%d %s", base, found ? entry.name.GetString() : "");
        break;
    }
    case 3:
    case 4: {
        const int code = col == 3 ? (credit ? r->m_CreditFieldCode1 : r->m_FieldCode1)
                                  : (credit ? r->m_CreditFieldCode2 : r->m_FieldCode2);
        if (code != 0)
            text = GetSruCodeText(code, GetDataHost().GetCompanyFormCode());
        break;
    }
    default: break;
    }
    return text;
}

CString& CKopplingsGridData::GetColumnHeading(CString& text, int col)
{
    text = col >= 0 && col < kColumnCount ? LoadResString(IDS_MAPPING_GRID_COLUMN_FIRST + static_cast<unsigned>(col))
                                          : CString();
    return text;
}

bool CKopplingsGridData::IsReadOnly(int /*row*/, int col) { return col == 0 || col == 1; }

bool CKopplingsGridOwner::MayChangeMapping()
{
    CWnd* window = GetGridOwnerWindow();
    if (!window || !::IsWindow(window->m_hWnd))
        return true;
    // SendMessage waits for the window's answer, and 0 refuses the change. Without a live window
    // there is nobody to ask, and the change is allowed.
    return window->SendMessage(CPM_QUERYCHANGE, 1164, 0) != 0;
}

bool CKopplingsGridData::StoreCellText(int viewRow, int col, const CString& text)
{
    if (viewRow < 0 || static_cast<size_t>(viewRow) >= m_View.size() || col < 2 || col >= kColumnCount)
        return false;
    if (m_Owner && !m_Owner->MayChangeMapping())
        return false;
    const size_t index = static_cast<size_t>(m_View[static_cast<size_t>(viewRow)]);
    // The edit works on a copy: base, code1 and code2 refer into it, on the credit or the debit
    // side, and m_Rows stays untouched until copyValues runs.
    CKontoplanKontoInfo row = m_Rows[index];
    const bool credit = row.m_IsCreditRow != 0;
    int& base = credit ? row.m_CreditBaseAccount : row.m_BaseAccount;
    int& code1 = credit ? row.m_CreditFieldCode1 : row.m_FieldCode1;
    int& code2 = credit ? row.m_CreditFieldCode2 : row.m_FieldCode2;
    if (col == 2) {
        const int number = LeadingDigits(text);
        CBaseChartEntry entry;
        const CMappingStore* shared = GetBokfData().GetMappingTable();
        // A number the base chart lacks, or the one already there, leaves the row as it is.
        if (!shared || !shared->FindBaseAccount(number, entry) || number == base)
            return true;
        // A new base account replaces both field codes of its side, also ones chosen by hand.
        base = number;
        BaseChartCodes(number, code1, code2);
    } else {
        (col == 3 ? code1 : code2) = SruCodeFromText(text, GetDataHost().GetCompanyFormCode());
    }

    // Both rows of a pair carry the same values: the chart is written from either of them.
    auto copyValues = [&row](CKontoplanKontoInfo& target) {
        // The flags belong to the row's place in the pair and not to its values: without keeping
        // them, editing a credit row would turn its debit row into a second credit row.
        const unsigned char isCredit = target.m_IsCreditRow, hasCredit = target.m_HasCreditRow, used = target.m_Used;
        target = row;
        target.m_IsCreditRow = isCredit;
        target.m_HasCreditRow = hasCredit;
        target.m_Used = used;
    };
    // Setting the credit row of 1510 to base account 2420 leaves m_CreditBaseAccount at 2420 in
    // both rows. The neighbour is checked by number and flag first, so a row of another account is
    // not overwritten.
    copyValues(m_Rows[index]);
    if (credit && index > 0 && m_Rows[index - 1].m_Account == row.m_Account && m_Rows[index - 1].m_HasCreditRow)
        copyValues(m_Rows[index - 1]);
    else if (!credit && row.m_HasCreditRow && index + 1 < m_Rows.size() && m_Rows[index + 1].m_IsCreditRow &&
             m_Rows[index + 1].m_Account == row.m_Account)
        copyValues(m_Rows[index + 1]);

    if (m_Owner) {
        m_Owner->SetMappingChanged();
        m_Owner->UpdateMappingStatus();
    }
    return true;
}

int CKopplingsGridData::GetColumnPercent(int col)
{
    return col >= 0 && col < kColumnCount ? kColumnPercent[col] : 0;
}

int CKopplingsGridData::GetCellControl(int /*row*/, int col)
{
    if (col == 2)
        return kMappingBaseAccountComboId;
    if (col == 3 || col == 4)
        return kGridDialogComboId;
    return kGridEditId;
}

bool CKopplingsGridData::IsPairRow(int viewRow) const
{
    if (viewRow < 0 || static_cast<size_t>(viewRow) >= m_View.size())
        return false;
    const CKontoplanKontoInfo* r = RowAt(viewRow);
    return r && (r->m_IsCreditRow || r->m_HasCreditRow);
}

COLORREF CKopplingsGridData::GetEditableCellColor(int row, int col)
{
    return IsPairRow(row) ? kPairBackground : CPGridData::GetEditableCellColor(row, col);
}

COLORREF CKopplingsGridData::GetReadOnlyCellColor(int row, int col)
{
    return IsPairRow(row) ? kPairBackground : CPGridData::GetReadOnlyCellColor(row, col);
}

bool CKopplingsGridData::GetCurrentRowColors(COLORREF& textFocused, COLORREF& backFocusedEditable,
                                             COLORREF& backFocusedReadOnly, COLORREF& textUnfocused,
                                             COLORREF& backUnfocused)
{
    textFocused = 0;
    backFocusedEditable = GetColorTable().GetColor(kColorFocusBackground);
    backFocusedReadOnly = backFocusedEditable;
    textUnfocused = 0;
    backUnfocused = RGB(192, 192, 192);
    return true;
}

int CKopplingsGridData::GetRowHeight(int /*row*/)
{
    CPGrid* grid = GetGridWindow();
    return grid ? grid->GetDefaultRowHeight() * 3 / 2 : -1;
}

int CKopplingsGridData::GetActivationMode(int row, int col)
{
    if (row < 0 || row >= GetRowCount())
        return 12;
    return IsReadOnly(row, col) ? 8 : 4;
}

void CKopplingsGridData::RedrawRowChange(int oldRow, int oldCol, int newRow, int newCol)
{
    if (oldRow != newRow)
        Invalidate();
    CPGridData::RedrawRowChange(oldRow, oldCol, newRow, newCol);
}

std::vector<CFieldCodeChoice> FieldCodeChoices(int companyForm, int col, const CString& text, bool showAll,
                                               int& selected)
{
    std::vector<CFieldCodeChoice> choices;
    selected = -1;
    const CFieldCodeTableEntry* table = ChoiceTable(companyForm, col);
    // The entry with code -1 ends the table. A null table gives no rounds, and so an empty list
    // with selected at -1.
    for (const CFieldCodeTableEntry* e = table; e && e->code != -1; ++e) {
        const CString label = e->label ? e->label : "";
        const CString description = e->text ? e->text : "";
        if (!showAll && !RowMatchesPattern(label, text) && !RowMatchesPattern(description, text))
            continue;
        CFieldCodeChoice choice;
        choice.row.Format("%s\t%s", label.GetString(), description.GetString());
        choice.label = label;
        choice.code = e->code;
        choices.push_back(choice);
    }
    if (choices.empty())
        return choices;
    selected = 0;
    // The first entry is preselected unless a label equals the text, ignoring case. With the
    // labels 7201 and 7202 and the text 7202, selected becomes 1. A single entry needs no search.
    if (choices.size() > 1)
        for (size_t i = 0; i < choices.size(); ++i)
            if (CompareNoCaseSv(choices[i].label, text) == 0) {
                selected = static_cast<int>(i);
                break;
            }
    return choices;
}

bool CKopplingsGridData::FillComboList(int /*gridId*/, int /*row*/, int col, CPComboDialogList* list, char* typed,
                                       const CString& whole)
{
    // The grid layer hands over the typed text for this object to release.
    const CString text = typed ? CString(typed) : CString();
    // Released before the column test, so the early return frees the buffer too; text already
    // holds its own copy.
    std::free(typed);
    if (!list || (col != 3 && col != 4))
        return false;
    int selected = -1;
    // A non-empty whole text asks for the full list; the typed text then serves only to preselect
    // an entry.
    const bool showAll = !whole.IsEmpty();
    const std::vector<CFieldCodeChoice> choices =
        FieldCodeChoices(GetDataHost().GetCompanyFormCode(), col, text, showAll, selected);
    for (const CFieldCodeChoice& choice : choices)
        list->AddItemWithKey(choice.row, choice.label);
    if (selected >= 0)
        list->SetCurSel(selected);
    return true;
}

bool CKopplingsGridData::GetComboRowText(int /*gridId*/, int /*row*/, int col, const CString& rowText, CString& text)
{
    if (col != 3 && col != 4)
        return false;
    // FillComboList builds its rows as label, tab and description; the cell takes just the label.
    // A row without a tab is taken whole.
    const int tab = rowText.Find('\t');
    text = tab < 0 ? rowText : rowText.Left(tab);
    return true;
}

bool CKopplingsGridData::GetComboListHeader(int /*gridId*/, int /*row*/, int col, CString& text)
{
    if (col != 3 && col != 4)
        return false;
    text = LoadResString(IDS_MAPPING_FIELD_CODE_LIST_HEADER);
    return true;
}

bool CKopplingsGridData::GetComboListColumns(int /*gridId*/, int /*row*/, int col, void* columns)
{
    // The caller gets the address of this table, so it must outlive the call and is static.
    static const CPColumnDef kColumns[] = {{0, 30, 1, 0, 0, nullptr, nullptr, 0},
                                           {0, 70, 1, 0, 0, nullptr, nullptr, 0},
                                           {-1, 0, 0, 0, 0, nullptr, nullptr, 0}};
    if ((col != 3 && col != 4) || !columns)
        return false;
    *static_cast<const CPColumnDef**>(columns) = kColumns;
    return true;
}

void CKopplingsGridData::OnComboClosed(int /*how*/)
{
    CPGrid* grid = GetGridWindow();
    if (!grid || !grid->m_hWnd)
        return;
    grid->SetFocus();
    Invalidate();
}

// ---- the chart document in -----------------------------------------------------------------

void CKopplingsGridData::ImportXmlChart(const CString& text)
{
    // The walk goes by the grid's rows: accounts found just in the document are passed over, and
    // accounts the document does not map keep their rows. Unlike StoreCellText, this does not tell
    // the owner of a change.
    CKopplingsTabell store(true);
    store.ReadMappingXml(text);
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        CKontoplanKontoInfo& row = m_Rows[i];
        // The document's codes are not used: the field codes are taken from the base chart below.
        int unusedCode1 = 0, unusedCode2 = 0;
        CString name;
        const int base = store.FindMapping(row.m_Account, &unusedCode1, &unusedCode2, &name);
        if (base < 1)
            continue;
        // The old credit row goes first, since one is inserted again below; otherwise the account
        // would end up with two.
        if (row.m_HasCreditRow && i + 1 < m_Rows.size() && m_Rows[i + 1].m_IsCreditRow)
            m_Rows.erase(m_Rows.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        CKontoplanKontoInfo& mapped = m_Rows[i];
        int debitBase = 0, creditBase = 0;
        if (store.GetMappedBaseAccounts(mapped.m_Account, &debitBase, &creditBase)) {
            mapped.m_CreditBaseAccount = creditBase;
            BaseChartCodes(creditBase, mapped.m_CreditFieldCode1, mapped.m_CreditFieldCode2);
            mapped.m_HasCreditRow = 1;
        }
        mapped.m_Name = name;
        mapped.m_BaseAccount = base;
        BaseChartCodes(base, mapped.m_FieldCode1, mapped.m_FieldCode2);
        if (mapped.m_HasCreditRow) {
            // Copied before the insert, which may move the storage and leave the reference mapped
            // dangling.
            CKontoplanKontoInfo credit = mapped;
            credit.m_IsCreditRow = 1;
            credit.m_HasCreditRow = 0;
            m_Rows.insert(m_Rows.begin() + static_cast<std::ptrdiff_t>(i) + 1, credit);
            // The inserted row is not visited again.
            ++i;
        }
    }
    // Rows came and went: the view's indices follow them.
    RebuildView(m_ShowAll);
}

// ---- the rows into the chart ---------------------------------------------------------------

bool CKopplingsGridData::ApplyToChart(bool keepNames)
{
    // Merges two lists in ascending account order: the grid's rows and a fresh reading of the
    // chart. A number just in the grid is created, one just in the chart is removed, and one in
    // both is written if its values differ. Grid 1910, 1930 against chart 1910, 1920 compares
    // 1910, removes 1920 and creates 1930. Rows out of number order would be taken for missing
    // accounts.
    std::vector<CKontoplanKontoInfo> snapshot;
    int unused = -1;
    BuildMappingRows(snapshot, -1, unused);
    CKontoHanterare& chart = GetKontoHanterare();
    std::vector<int> written;
    auto afterStep = [&chart] {
        chart.InvalidateTotals();
        GetDataHost().RefreshAccountPositionWindow();
    };
    size_t g = 0, s = 0;
    while (g < m_Rows.size() || s < snapshot.size()) {
        const bool gridLower = g < m_Rows.size() && (s >= snapshot.size() || m_Rows[g].m_Account < snapshot[s].m_Account);
        const bool snapshotLower =
            s < snapshot.size() && (g >= m_Rows.size() || snapshot[s].m_Account < m_Rows[g].m_Account);
        if (gridLower) {
            const CKontoplanKontoInfo& row = m_Rows[g];
            // The chart has the number although the snapshot does not show it here: the walk stops
            // rather than empty that account's amounts. Steps already taken stay in the chart, so
            // undoing them is left to the caller.
            if (chart.AccountExists(row.m_Account))
                return false;
            if (!WriteAccount(chart, row, keepNames, true))
                return false;
            chart.OnAccountChanged(row.m_Account);
            written.push_back(row.m_Account);
            g = NextAccount(m_Rows, g);
        } else if (snapshotLower) {
            if (chart.FindAccount(snapshot[s].m_Account))
                chart.RemoveAccount(snapshot[s].m_Account);
            s = NextAccount(snapshot, s);
        } else {
            const CKontoplanKontoInfo& row = m_Rows[g];
            if (!SameValues(row, snapshot[s])) {
                if (!WriteAccount(chart, row, keepNames, false))
                    return false;
                chart.OnAccountChanged(row.m_Account);
                written.push_back(row.m_Account);
            }
            g = NextAccount(m_Rows, g);
            s = NextAccount(snapshot, s);
        }
        afterStep();
    }
    // The list holds created and changed accounts, not removed ones. The mapping date below is set
    // even when no row differed.
    GetDataHost().RecheckReportForAccounts(written);
    GetBokfData().m_MappingDate = CPDate::CPDateToday();
    chart.SortAccounts();
    return true;
}

// ---- the shared copy -----------------------------------------------------------------------

CString CKopplingsGridData::OrgNumberText() const
{
    if (!m_OwnCompanyData)
        return GetBokfData().GetOrgNumberText();
    CPOrgNo number;
    // A number that does not parse is passed on as it was entered, and so still reaches the file
    // name and the XML.
    if (number.ParseText(m_OrgNumber, true))
        return number.IsEmpty() ? CString() : number.FormatText(0);
    return m_OrgNumber;
}

CString CKopplingsGridData::PeriodText() const
{
    const CBokfData& data = GetBokfData();
    const CPDate& start = m_OwnCompanyData ? m_YearStart : data.m_FiscalYearStart;
    const CPDate& end = m_OwnCompanyData ? m_YearEnd : data.m_FiscalYearEnd;
    CString period;
    period.Format("%s-%s", PeriodPart(start).GetString(), PeriodPart(end).GetString());
    return period;
}

CString CKopplingsGridData::GetSharedCopyFileName() const
{
    CString name;
    if (GetDataHost().IsCompanyEdition())
        name.Format(LoadResString(IDS_IKT_NAME_WITH_COMPANY).GetString(), OrgNumberText().GetString(),
                    PeriodText().GetString());
    else
        name.Format(LoadResString(IDS_IKT_NAME).GetString(), PeriodText().GetString());
    return name;
}

void CKopplingsGridData::BuildMappingXml(CString& text, const CPDate& savingDate) const
{
    const CPDate saved = savingDate.IsValid() && !savingDate.IsBlank() ? savingDate : CPDate::CPDateToday();
    const CBokfData& data = GetBokfData();
    CString companyName = m_OwnCompanyData ? m_CompanyName : GetDataHost().GetReportCompanyName();
    // The fallback to the closing's name applies just to the program's current data: with
    // m_OwnCompanyData an empty name is written as it is.
    if (!m_OwnCompanyData && companyName.IsEmpty())
        companyName = data.m_CompanyName;
    CPXMLWriter writer = CPXMLWriter::CPXMLWriterWithDecl("?xml version=\"1.0\" encoding=\"iso-8859-1\"?");
    writer.OpenTag("Accounting");
    writer.EndStartTag();
    writer.OpenTag("Accounts");
    writer.WriteAttr("chartOfAccountsType", data.GetChartTypeNameAlt());
    writer.WriteAttr("savedBy", kSavedBy);
    writer.WriteAttr("savedOn", saved.FormatDate(3, '-'));
    writer.WriteAttr("companyName", companyName);
    writer.WriteAttr("organizationalNumber", OrgNumberText());
    writer.EndStartTag();
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        const CKontoplanKontoInfo& row = m_Rows[i];
        // A credit row travels inside the element of its debit row.
        if (row.m_IsCreditRow && i > 0 && m_Rows[i - 1].m_HasCreditRow && m_Rows[i - 1].m_Account == row.m_Account)
            continue;
        writer.OpenTag("Account");
        writer.EndStartTag();
        writer.WriteIntElement("Id", row.m_Account);
        writer.WriteElement("Name", row.m_Name, false);
        // An unmapped account gets just Id and Name. Field codes are not written for any account;
        // ImportXmlChart fetches them from the base chart, so codes chosen by hand do not travel
        // with the copy.
        if (row.m_BaseAccount >= 1) {
            writer.WriteIntElement("BaseId", row.m_BaseAccount);
            if (row.m_HasCreditRow)
                writer.WriteIntElement("BaseIdK", row.m_CreditBaseAccount);
        }
        writer.CloseElement("Account");
    }
    writer.CloseElement("Accounts");
    writer.CloseElement("Accounting");
    text = writer.text;
}

void CKopplingsGridData::WriteSharedCopy()
{
    const CString orgNumber = OrgNumberText();
    const CString period = PeriodText();
    CString text;
    BuildMappingXml(text, CPDate::CPDateToday());
    CKopplingsTabell::SaveIKT(GetCommonDataFolder(), orgNumber, period, text);
    // The flag is kept outside this object, in the context from MappingLibrary, so it outlives the
    // grid data.
    MappingLibrary().sharedCopySaved = true;
}

bool CKopplingsGridData::SaveSharedCopy()
{
    WriteSharedCopy();
    return true;
}
