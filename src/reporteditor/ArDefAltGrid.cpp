/*
 * Edits the column definitions of a report table as grid rows, one row per column with heading,
 * year, type and width. The constructor copies the parallel vectors of a CArDocumentLayout into
 * m_definitions, of which the first m_count entries are shown and later ones are kept hidden. The
 * grid reads through GetCellValue and writes through SetCellValue, and inserting, deleting and
 * changing the count alter the same vector. Each of these changes runs Normalise before the final
 * redraw, since one row's width or type can affect the widths of the others.
 */
#include "reporteditor/ArDefAltGrid.h"

#include "report/ArFieldMan.h"
#include "report/ReportCtrl.h"
#include "report/RepVisitorPrint.h"
#include "reporteditor/ArCtrl.h"
#include "reporteditor/ArGridDialogCombo.h"
#include "ui/controls/grids/PGridCombo2.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr unsigned kIdsTypeNames = 64117;
constexpr unsigned kIdsColumnHeadings = 32350;  // "Kolumnrubrik\tÅr\tTyp\tBredd(%)"
constexpr unsigned kIdsInsertRow = 32351;
constexpr unsigned kIdsDeleteRow = 32352;
constexpr UINT kCmdInsertRow = 506;
constexpr UINT kCmdDeleteRow = 505;
constexpr int kTextType = 63040;

// The index is the entry's position in the type drop-down, so the order must match the
// tab-separated names loaded by TypeNames.
constexpr int kEntryCodes[8] = {63040, 63041, 63079, 63080, 63081, 63043, 63099, 63101};
const char* const kYearTexts[5] = {"Aktuellt", "Föregående", "FFöregående", "FFFöregående", "FFFFöregående"};
// Fixed pixel widths of "År", "Typ" and "Bredd(%)"; the heading column takes the rest.
constexpr int kFixedWidths[3] = {100, 120, 70};
// One more than the sum of the three fixed widths (290), so the four columns together end one
// pixel short of the client width.
constexpr int kFixedTotal = 291;
constexpr int kComboButtonWidth = 16;
constexpr int kMaxTypedWidth = 9999;  // the kit draws a combo cell's button this wide

// Empty parts are kept: "a\t\tb" gives three parts, and an empty text gives one empty part.
std::vector<CString> SplitTabs(const CString& text)
{
    std::vector<CString> parts;
    int start = 0;
    while (true) {
        const int tab = text.Find('\t', start);
        parts.push_back(tab < 0 ? text.Mid(start) : text.Mid(start, tab - start));
        if (tab < 0)
            break;
        start = tab + 1;
    }
    return parts;
}

std::vector<CString> TypeNames()
{
    std::vector<CString> names = SplitTabs(LoadResString(kIdsTypeNames));
    // Forces eight names so that each index of kEntryCodes is valid here too; a name absent from
    // the resource becomes empty.
    names.resize(8);
    return names;
}

} // namespace

int ArDefTypeCodeOfEntry(int entry)
{
    return entry >= 0 && entry < 8 ? kEntryCodes[entry] : kTextType;
}

// Codes 63042 and 63044 have no entry of their own and share those of 63041 and 63043. The way
// back is therefore lossy: 63042 gives entry 1, and entry 1 gives 63041. An unknown code gives -1,
// which callers must test before indexing.
int ArDefEntryOfTypeCode(int code)
{
    if (code == 63042)
        return 1;
    if (code == 63044)
        return 5;
    for (int i = 0; i < 8; ++i)
        if (kEntryCodes[i] == code)
            return i;
    return -1;
}

int ArDefTypeCodeOfName(const CString& name)
{
    const std::vector<CString> names = TypeNames();
    // Empty names are skipped, so an empty cell text cannot match a missing resource name; it
    // falls through to the text type.
    for (int i = 0; i < 8; ++i)
        if (!names[static_cast<size_t>(i)].IsEmpty() && CompareNoCaseSv(names[static_cast<size_t>(i)], name) == 0)
            return kEntryCodes[i];
    return kTextType;
}

CString ArDefTypeNameOfCode(int code)
{
    const int entry = ArDefEntryOfTypeCode(code);
    return entry < 0 ? CString() : TypeNames()[static_cast<size_t>(entry)];
}

// Matches without regard to case and returns the list's own spelling. Empty input is valid and
// clears the year; on false the output is left untouched.
bool ArDefNormaliseYear(const CString& typed, CString& year)
{
    if (typed.IsEmpty()) {
        year.Empty();
        return true;
    }
    for (const char* text : kYearTexts)
        if (CompareNoCaseSv(typed, text) == 0) {
            year = text;
            return true;
        }
    return false;
}

BEGIN_MESSAGE_MAP(CArDefAltGrid, CArGrid)
    ON_MESSAGE(CPM_BUILDMENU, OnBuildMenu)
END_MESSAGE_MAP()

CArDefAltGrid::CArDefAltGrid(const CArDocumentLayout& columns) : m_typeNames(TypeNames())
{
    const size_t n = columns.columnHeadings.size();
    // The number of headings decides the number of rows. The other vectors may be shorter, and
    // their missing values become an empty year, the text type and width 0.
    for (size_t i = 0; i < n; ++i) {
        CArDefAltRad d;
        d.heading = columns.columnHeadings[i];
        d.year = i < columns.columnYears.size() ? columns.columnYears[i] : CString();
        d.type = i < columns.columnTypes.size() ? static_cast<int>(columns.columnTypes[i]) : kTextType;
        d.width = i < columns.columnWidths.size() ? static_cast<int>(columns.columnWidths[i]) : 0;
        m_definitions.push_back(d);
    }
    m_count = static_cast<int>(n);
    Normalise();
}

CArDefAltGrid::~CArDefAltGrid() = default;

BOOL CArDefAltGrid::Initialise(CWnd* parent, UINT controlId)
{
    if (!CArGrid::Initialise(parent, controlId))
        return FALSE;
    m_pHeadingCombo = new CGridDialogComboAr(this, kArDefHeadingComboId);
    RegisterControl(kArDefHeadingComboId, m_pHeadingCombo);
    m_pYearCombo = new CPGridCombo2(this);
    m_pYearCombo->CreateAndRegister(kArDefYearComboId, false, false);
    m_pTypeCombo = new CPGridCombo2(this);
    m_pTypeCombo->CreateAndRegister(kArDefTypeComboId, false, false);
    m_pFieldCombo = new CPGridCombo2(this);
    m_pFieldCombo->CreateAndRegister(kArDefFieldComboId, false, false);
    m_defaultControl = kArGridEditId;
    // Lists can be filled only once the control has a window.
    if (m_pYearCombo->m_hWnd) {
        m_pYearCombo->AddString("");
        for (const char* text : kYearTexts)
            m_pYearCombo->AddString(text);
    }
    if (m_pTypeCombo->m_hWnd)
        for (const CString& name : m_typeNames)
            m_pTypeCombo->AddString(name);
    if (CReportCtrl* report = GetReportCtrl(); report && m_pFieldCombo->m_hWnd) {
        const CArFieldMan& fields = report->m_fieldMan;
        // Field names are offered in the form #name#, the base names before the company names.
        for (const std::vector<CString>* names : {&fields.m_baseNames, &fields.m_companyNames})
            for (const CString& name : *names) {
                CString item;
                item.Format("#%s#", name.GetString());
                m_pFieldCombo->AddString(item);
            }
    }
    RefreshRowCount();
    LayoutGrid();
    return TRUE;
}

// ---- Definitions ----------------------------------------------------------------------------------

void CArDefAltGrid::Normalise()
{
    // Only the shown definitions take part; the hidden ones behind m_count keep their widths and
    // do not influence the result.
    const size_t n = std::min(static_cast<size_t>(std::max(m_count, 0)), m_definitions.size());
    std::vector<int> widths(n), types(n);
    for (size_t i = 0; i < n; ++i) {
        widths[i] = std::max(m_definitions[i].width, 0);
        types[i] = m_definitions[i].type;
    }
    NormaliseColumnWidths(widths, types);
    for (size_t i = 0; i < n; ++i)
        m_definitions[i].width = widths[i];
}

// The type is copied from the last stored definition, which may be a hidden one behind m_count.
CArDefAltRad CArDefAltGrid::NewDefinition() const
{
    CArDefAltRad d;
    d.type = m_definitions.empty() ? kTextType : m_definitions.back().type;
    d.width = 0;
    return d;
}

int CArDefAltGrid::CurrentRow()
{
    int row = 0, col = 0;
    return GetCurrentDataCell(row, col) ? row : -1;
}

void CArDefAltGrid::RedrawGrid()
{
    if (m_hWnd && IsKitReady()) {
        RefreshRowCount();
        Redraw();
    }
}

// SetColumnCount does not write the host's field itself, so inserting and deleting a row call this
// afterwards.
void CArDefAltGrid::WriteHostCount()
{
    CWnd* host = m_hWnd ? GetParent() : nullptr;
    if (!host)
        return;
    if (CWnd* field = host->GetDlgItem(kArDefHostCountId)) {
        CString text;
        text.Format("%d", m_count);
        field->SetWindowText(text);
    }
}

// Lowering the count only hides definitions. Going from 5 to 3 and back to 5 brings rows 4 and 5
// back with their heading, year and type, but with width 0. On lowering, the widths of the shown
// text columns are cleared before Normalise; on raising, the rows already shown enter it with
// their present widths.
void CArDefAltGrid::SetColumnCount(int count)
{
    count = std::max(0, count);
    if (count >= m_count) {
        for (size_t i = static_cast<size_t>(m_count); i < m_definitions.size(); ++i)
            m_definitions[i].width = 0;
    } else {
        for (size_t i = 0; i < static_cast<size_t>(m_count) && i < m_definitions.size(); ++i)
            if (m_definitions[i].type == kTextType)
                m_definitions[i].width = 0;
    }
    m_count = count;
    while (static_cast<int>(m_definitions.size()) < count)
        m_definitions.push_back(NewDefinition());
    RedrawGrid();
    ROWCOL r = 0, c = 0;
    // Kit rows count from 1 while definitions count from 0, so m_count is the last data row. A
    // current cell beyond it is moved there.
    if (m_hWnd && IsKitReady() && GetKitCurrentCell(r, c) && r > m_count && m_count > 0)
        SetCurrentCell(m_count, std::max(c, 1));
    Normalise();
    RedrawGrid();
}

void CArDefAltGrid::InsertDefinitionRow()
{
    const int current = CurrentRow();
    // Without a current row the new definition goes after the last shown one, ahead of the hidden
    // ones.
    const int at = current >= 0 ? current : m_count;
    ROWCOL r = 0, c = 0;
    const bool hasCell = m_hWnd && IsKitReady() && GetKitCurrentCell(r, c);
    m_definitions.insert(m_definitions.begin() + at, NewDefinition());
    ++m_count;
    Normalise();
    RedrawGrid();
    if (hasCell) {
        // To the first cell and back, so the cell controls take the moved rows' values.
        SetCurrentCell(1, 1);
        SetCurrentCell(r, c);
    }
    WriteHostCount();
}

void CArDefAltGrid::DeleteDefinitionRow()
{
    const int current = CurrentRow();
    // At least one definition must remain.
    if (m_count <= 1 || current < 0)
        return;
    ROWCOL r = 0, c = 0;
    GetKitCurrentCell(r, c);
    // The open edit is dropped before the erase; otherwise its text could end up in the row that
    // moves up into this index.
    if (IsEditorOpen())
        CancelCurrentEdit();
    // The definition goes behind all others and stays there, hidden.
    CArDefAltRad removed = m_definitions[static_cast<size_t>(current)];
    m_definitions.erase(m_definitions.begin() + current);
    m_definitions.push_back(removed);
    --m_count;
    // m_count is already lowered, so this call takes the branch for an unchanged count and clears
    // only the hidden widths, including the removed one. The shown text columns are therefore
    // cleared separately below.
    SetColumnCount(m_count);
    for (int i = 0; i < m_count; ++i)
        if (m_definitions[static_cast<size_t>(i)].type == kTextType)
            m_definitions[static_cast<size_t>(i)].width = 0;
    Normalise();
    RedrawGrid();
    SetCurrentCell(std::max(1, r - 1), std::max(c, 1));
    WriteHostCount();
}

// ---- Editing state for the host -------------------------------------------------------------------

bool CArDefAltGrid::IsEditingCell() const
{
    if (!m_hWnd || !IsKitReady())
        return false;
    // Checked ahead of IsEditorOpen, so a modified heading combo counts as editing even when the
    // grid reports no open editor.
    if (m_pHeadingCombo && m_pHeadingCombo->GetModify())
        return true;
    // The current cell's control stands open whenever the grid has a current cell: only one
    // that holds typed text is being edited.
    if (!IsEditorOpen())
        return false;
    CGridCellControl* control = const_cast<CArDefAltGrid*>(this)->GetCurrentCellControl();
    return control && control->GetModify();
}

void CArDefAltGrid::EndCellEdit()
{
    if (!m_hWnd || !IsKitReady())
        return;
    // The transfer must come before the close, so that the typed text is taken over first.
    TransferCurrentCell(TRUE);
    CloseEditor();
}

void CArDefAltGrid::CloseDropDown()
{
    if (m_pHeadingCombo)
        m_pHeadingCombo->CloseDropDown();
}

// ---- The grid's queries ---------------------------------------------------------------------------

void CArDefAltGrid::LayoutGrid()
{
    if (!m_hWnd || !IsKitReady())
        return;
    int widths[3] = {kFixedWidths[0], kFixedWidths[1], kFixedWidths[2]};
    // The type names beside the drop-down button: a wider desktop font widens the column.
    if (m_pTypeCombo)
        for (const CString& name : m_typeNames) {
            CGridCellStyle style;
            style.SetValue(name);
            widths[1] = std::max(widths[1], m_pTypeCombo->CalcSize(1, 3, style).cx + kComboButtonWidth);
        }
    CRect client;
    GetClientRect(&client);
    // The heading column gives up what the type column gains. With a client width of 600 and a
    // type column grown from 120 to 146, it gets 600 - (291 - 120 + 146) = 283. In a narrow window
    // it stops at 0.
    SetColWidth(1, std::max(0, client.Width() - (kFixedTotal - kFixedWidths[1] + widths[1])));
    for (int i = 0; i < 3; ++i)
        SetColWidth(i + 2, widths[i]);
}

CString CArDefAltGrid::GetCellValue(int row, int col)
{
    if (row < 0 || row >= m_count || row >= static_cast<int>(m_definitions.size()))
        return CString();
    const CArDefAltRad& d = m_definitions[static_cast<size_t>(row)];
    switch (col) {
    case 0: return d.heading;
    case 1: return d.year;
    case 2: return ArDefTypeNameOfCode(d.type);
    case 3: {
        CString text;
        text.Format("%u", static_cast<unsigned>(std::max(d.width, 0)));
        return text;
    }
    default: return CString();
    }
}

void CArDefAltGrid::SetCellValue(int row, int col, const CString& text)
{
    if (row < 0 || row >= m_count || row >= static_cast<int>(m_definitions.size()))
        return;
    CArDefAltRad& d = m_definitions[static_cast<size_t>(row)];
    switch (col) {
    case 0:
        d.heading = text;
        break;
    case 1: {
        CString year;
        // An unrecognised year leaves the stored one as it was, and the redraw below shows it
        // again.
        if (ArDefNormaliseYear(text, year))
            d.year = year;
        break;
    }
    case 2: {
        const int code = ArDefTypeCodeOfName(text);
        // The width is cleared only when the type changes between text and non-text. From 63040 to
        // 63041 it becomes 0; from 63041 to 63079 it stays.
        if ((code == kTextType) != (d.type == kTextType))
            d.width = 0;
        d.type = code;
        break;
    }
    case 3: {
        // The leading digits; none give 0. A width beyond any sensible percentage is held at
        // kMaxTypedWidth, so that the host's sum of ten widths stays a plain number.
        long long width = 0;
        // "45%" gives 45. The limit applies at each digit, so a long run of digits cannot
        // overflow: "123456" reaches 12345, is held at 9999 and stays there.
        for (int i = 0; i < text.GetLength() && text[i] >= '0' && text[i] <= '9'; ++i)
            width = std::min<long long>(width * 10 + (text[i] - '0'), kMaxTypedWidth);
        d.width = static_cast<int>(width);
        break;
    }
    default:
        return;
    }
    // Normalising can change the widths of other rows, so the whole grid is redrawn and not just
    // the edited cell.
    Normalise();
    if (m_hWnd && IsKitReady())
        Redraw();
}

CString CArDefAltGrid::GetColumnHeading(int col)
{
    const std::vector<CString> headings = SplitTabs(LoadResString(kIdsColumnHeadings));
    return col >= 0 && col < static_cast<int>(headings.size()) ? headings[static_cast<size_t>(col)] : CString();
}

int CArDefAltGrid::GetCellControlId(int, int col)
{
    switch (col) {
    case 0: return kArDefHeadingComboId;
    case 1: return kArDefYearComboId;
    case 2: return kArDefTypeComboId;
    default: return kArGridEditId;
    }
}

// The two row commands are handled here, and any other goes on to the base class.
BOOL CArDefAltGrid::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case kCmdInsertRow:
        InsertDefinitionRow();
        return TRUE;
    case kCmdDeleteRow:
        DeleteDefinitionRow();
        return TRUE;
    default:
        return CArGrid::OnCommand(wParam, lParam);
    }
}

LRESULT CArDefAltGrid::OnBuildMenu(WPARAM, LPARAM)
{
    CRButtonMenu* menu = PeekRButtonMenu();
    if (!menu)
        return 0;
    // The separator is added only when the menu already has items, so the menu does not open with
    // one.
    if (menu->HasItems())
        menu->AddSeparator();
    // The items name this grid as their target, and their ids must match the cases in OnCommand.
    menu->AddItem(LoadResString(kIdsInsertRow), static_cast<int>(kCmdInsertRow), true, this);
    menu->AddItem(LoadResString(kIdsDeleteRow), static_cast<int>(kCmdDeleteRow), true, this);
    return 0;
}
