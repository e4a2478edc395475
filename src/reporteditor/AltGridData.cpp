/*
 * Serves one table of the current report alternative to the grid: texts, edit rules, colours,
 * widths, row operations and the context menu. Grid row 0 holds the column headings, rows 1 to n
 * are table rows 0 to n - 1, and row n + 1 either takes a new row or shows the equity tables'
 * differences. The table is looked up through the controller on each use, and changes go back
 * through the controller. In K2 equity tables the boundary rows are filled from the balance sheet
 * first, and the differences are computed from the resulting cells.
 */
#include "reporteditor/AltGridData.h"

#include "data/BaseBokfData.h"
#include "report/RepTabell.h"
#include "report/RepVisitorPrint.h"
#include "report/ReportContext.h"
#include "report/ReportDoc.h"
#include "report/ReportStyle.h"
#include "report/ReportUnit.h"
#include "pages/report/TranslateDlg.h"
#include "reporteditor/ArCtrl.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "system/AppSupport.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/controls/grids/PGridCombo.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/Date.h"
#include "values/StrUtil.h"

#include <cstdio>

namespace {

constexpr int kIdsDifferenceLabel = 32060;
constexpr int kIdsMenuInsertRow = 32061;
constexpr int kIdsMenuDeleteRow = 32062;
constexpr int kIdsMenuLineBreak = 32063;
constexpr int kIdsMenuLinkReferences = 32064;
constexpr int kIdsMenuTraceAccount = 32065;
constexpr int kIdsMenuBasicData = 32066;
constexpr int kIdsMenuRowProperties = 32067;
constexpr int kIdsMenuCellProperties = 32068;
constexpr int kIdsMenuBold = 32069;
constexpr int kIdsMenuItalic = 32070;
constexpr int kIdsMenuUnderline = 32071;
constexpr int kIdsMenuTranslate = 32072;

// Compares without regard to case and takes a null pointer as an empty text.
bool Same(const char* a, const char* b)
{
    return CompareNoCaseSv(a ? a : "", b ? b : "") == 0;
}

bool IsOneOf(const CString& value, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (Same(value, name))
            return true;
    return false;
}

// The rows whose amounts come from the payroll and staff figures and stay locked.
bool IsLockedSalaryRow(const CString& name)
{
    return IsOneOf(name, {"LonerOchAndraErsattningarStyrelsenOchVerkstallandeDirektorenInklTantiem",
                          "LonerOchAndraErsattningarOvrigaAnstallda", "LonerOchAndraErsattningar",
                          "MedelantaletAnstalldaMan", "MedelantaletAnstalldaKvinnor"});
}

bool IsDateRow(const CString& name)
{
    return IsOneOf(name, {"RevisionensAvslutandeDatum", "UndertecknandeAvArsredovisningDatum"});
}

// Part number part of a "#"-separated list; empty when the list is shorter.
CString ListPart(const CString& list, int index)
{
    int start = 0;
    // Each pass skips one part. In "A#!#B" part 0 is "A", part 1 is "!" and part 2 is "B"; part 3
    // finds no further separator and is empty.
    for (int i = 0; i < index; ++i) {
        int hash = list.Find('#', start);
        if (hash < 0)
            return CString();
        start = hash + 1;
    }
    int end = list.Find('#', start);
    return end < 0 ? list.Mid(start) : list.Mid(start, end - start);
}

// The text before the first occurrence of the marker; true when it held it.
bool CutBefore(CString& text, const char* marker)
{
    int at = text.Find(marker);
    if (at < 0)
        return false;
    text = text.Left(at);
    return true;
}

CString FormatNumber(const CNum6& number, int type)
{
    // The fixed number of decimals is used only when it loses nothing. In a one-decimal column
    // 12.5 equals its rounding and is shown with one decimal, while 12.25 does not and falls
    // through to the trimmed format, so the user sees the digits that are stored.
    if (type == kColTypeNumber1) {
        CNum1 rounded = CNum1::Rounded(number);
        if (rounded == number)
            return rounded.FormatText(NUMFMT_GROUPED);
    } else if (type == kColTypeNumber2) {
        CNum2 rounded = CNum2::Rounded(number);
        if (rounded == number)
            return rounded.FormatText(NUMFMT_GROUPED);
    }
    return number.FormatText(NUMFMT_GROUPED_TRIMMED);
}

// "2013-3-5" as "2013-03-05": the date reader wants two-digit months and days between
// separators, while a user writes them as they are spoken.
CString PadDateParts(const CString& text)
{
    CString parts[3];
    int count = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (ch == '-' || ch == '/') {
            // A third separator means this is no date of three parts. Returning here also keeps
            // count within the three elements of parts.
            if (++count > 2)
                return text;
        } else {
            parts[count] += ch;
        }
    }
    // Only the year-first form is rebuilt: "5/3/2013" has a last part of four characters and goes
    // back unchanged, as does a text without separators. The date reader then decides about it.
    if (count != 2 || parts[1].IsEmpty() || parts[2].IsEmpty() || parts[1].GetLength() > 2 || parts[2].GetLength() > 2)
        return text;
    for (int i = 1; i <= 2; ++i)
        if (parts[i].GetLength() == 1)
            parts[i] = "0" + parts[i];
    return parts[0] + "-" + parts[1] + "-" + parts[2];
}

bool TranslationSwitchedOn()
{
    // The setting is a callback that may be unset, so it is tested before it is called; unset
    // counts as switched off.
    auto& setting = GetTranslateDialogContext().englishReportSetting;
    return setting && setting() != 0;
}

} // namespace

CAltGridData::CAltGridData() = default;
CAltGridData::~CAltGridData() = default;

// ---- Model access ---------------------------------------------------------------------------------

CReportAlt* CAltGridData::Alternative() const
{
    return m_controller ? m_controller->GetCurrentAlternative() : nullptr;
}

CRepTabell* CAltGridData::Table() const
{
    // Null covers a missing controller or alternative, a negative index and an item that is not a
    // table. The IsTableAt test is what makes the cast below valid. Callers fetch the table anew
    // instead of keeping the pointer, since the current alternative can change.
    CReportAlt* alternative = Alternative();
    if (m_tableIndex < 0 || !alternative || !alternative->IsTableAt(m_tableIndex))
        return nullptr;
    return static_cast<CRepTabell*>(alternative->GetItem(m_tableIndex));
}

int CAltGridData::TableRowCount() const
{
    CRepTabell* table = Table();
    return table ? table->GetRowCount() : 0;
}

CString CAltGridData::DocumentId() const
{
    // The identity belongs to the top-level heading, not to the alternative. Without a heading it
    // is empty, so IsDocument answers false for the document ids used here.
    CReportRub* heading = m_controller ? m_controller->GetTopLevelHeading() : nullptr;
    return heading ? heading->GetDocumentId() : CString();
}

bool CAltGridData::IsDocument(const char* id) const
{
    return Same(DocumentId(), id);
}

bool CAltGridData::IsFreeAlternative() const
{
    CReportAlt* alternative = Alternative();
    return alternative && alternative->m_noXbrlExport != 0;
}

bool CAltGridData::IsUnrestricted() const
{
    // The K2 table restrictions bind only in a K2 closing, and there only for alternatives that
    // are not excluded from the XBRL export.
    return !IsK2AnnualClosing() || IsFreeAlternative();
}

bool CAltGridData::IsEquityTable()
{
    // Tells whether the row below the table shows differences instead of taking a new row; many
    // rules here turn on this answer.
    return Table() && IsK2AnnualClosing() && (IsDocument("S6022") || IsDocument("S4114"));
}

CString CAltGridData::RowXbrlName(int tableRow) const
{
    CRepTabell* table = Table();
    CRepTabellRad* row = table ? table->GetRow(tableRow) : nullptr;
    return row ? row->m_xbrlName : CString();
}

bool CAltGridData::CellHasXbrlElement(int tableRow, int col) const
{
    CRepTabell* table = Table();
    // An element name on the column is enough for every row. Otherwise the row's name decides:
    // without a "!" it covers all columns, and with one it is a list by column where "!" stands
    // for no element. For "A#!#B" column 1 answers false and column 2 true, while column 3, past
    // the end of the list, answers false.
    CRepTabellKol* column = table ? table->GetColumn(col) : nullptr;
    if (column && !column->m_xbrlColumnElementName.IsEmpty())
        return true;
    if (!table || !table->GetRow(tableRow))
        return false;
    const CString name = RowXbrlName(tableRow);
    if (name.Find('!') < 0)
        return !name.IsEmpty();
    const CString part = ListPart(name, col);
    return !part.IsEmpty() && part != "!";
}

// ---- Counts and texts -----------------------------------------------------------------------------

int CAltGridData::GetRowCount()
{
    if (m_tableIndex < 0 || !Alternative())
        return 0;
    // The two extra rows are the heading row and the row below the table: five table rows give
    // seven grid rows, numbered 0 to 6, where row 6 is the extra one.
    return TableRowCount() + 2;
}

int CAltGridData::GetColCount()
{
    CRepTabell* table = Table();
    return table ? table->GetColumnCount() : 0;
}

CString& CAltGridData::GetCellText(CString& text, int row, int col)
{
    text = GetCellTextEx(row, col, 1);
    return text;
}

bool CAltGridData::StoreCellText(int row, int col, const CString& text)
{
    return SetCellTextEx(row, col, text, 1) == 1;
}

CString CAltGridData::GetCellTextEx(int row, int col, int primary)
{
    CRepTabell* table = Table();
    if (row < 0 || col < 0 || !table || col >= table->GetColumnCount())
        return CString();
    const int rows = table->GetRowCount();
    // This row is computed, not stored. The texts for columns 1 to 8 are at indexes 0 to 7 of
    // m_differences; later columns stay blank.
    if (row == rows + 1 && IsEquityTable()) {
        if (col == 0)
            return LoadResString(kIdsDifferenceLabel);
        return col <= 8 ? m_differences[col - 1] : CString();
    }
    if (row == 0)
        return m_controller->GetColumnHeading(m_tableIndex, col, primary);
    if (row > rows)
        return CString();
    const int type = m_controller->GetCellType(m_tableIndex, col, row - 1);
    CString text = m_controller->GetCellText(m_tableIndex, col, row - 1, primary);
    if (type == kColTypeNoteRef) {
        // The cell stores the note's document id, and the user sees the note's text. An id that is
        // not in the list is shown as blank, though the stored id remains.
        CString shown;
        if (!text.IsEmpty())
            for (const NoteItem& item : m_notes)
                if (Same(item.documentId, text)) {
                    shown = item.text;
                    break;
                }
        text = shown;
    }
    if (type == kColTypeText || type == kColTypeNumberText)
        return text;
    CNum6 number;
    // A text that cannot be read as a number is shown exactly as it is stored.
    if (text.IsEmpty() || !number.ParseText(text))
        return text;
    return FormatNumber(number, type);
}

int CAltGridData::SetCellTextEx(int row, int col, const char* typed, int primary)
{
    // The typed text is converted and checked before it is stored: a note's text becomes its id, a
    // restricted cell must match a choice, and a date gets its standard form. A result of 0 means
    // the text was refused or not stored.
    CRepTabell* table = Table();
    if (row < 0 || col < 0 || !table || col >= table->GetColumnCount())
        return 0;
    CString text(typed ? typed : "");
    if (row == 0) {
        const int length = text.GetLength();
        // Breaks a heading of two equally long halves after the hyphen in the middle.
        // "2013-01-01-2013-12-31" has 21 characters and a hyphen at index 10, so the second date
        // goes to a new line; "2013-2014" with 9 characters is too short and stays on one line.
        if (IsDocument("S4003") && length > 12 && length % 2 == 1 && text[length / 2] == '-')
            text = text.Left(length / 2 + 1) + "\r\n" + text.Mid(length / 2 + 1);
        return m_controller->SetColumnHeading(m_tableIndex, col, text, primary);
    }
    const bool equity = IsEquityTable();
    if (row > table->GetRowCount() + 1)
        return 0;
    if (row == table->GetRowCount() + 1) {
        // The equity tables' difference row is no table row.
        if (equity || !m_controller->AddRow(m_tableIndex))
            return 0;
        // The table is fetched again after the row was added, and the text is refused if the row
        // still does not exist.
        table = Table();
        if (!table || row > table->GetRowCount())
            return 0;
    }
    const int type = m_controller->GetCellType(m_tableIndex, col, row - 1);
    if (type == kColTypeNoteRef)
        for (const NoteItem& item : m_notes)
            if (!item.documentId.IsEmpty() && text.CompareNoCase(item.text) == 0) {
                text = item.documentId;
                break;
            }
    if (IsRestrictedCell(row, col)) {
        bool allowed = false;
        const CString choices = ChoicesOf(row, col);
        // Goes through the choices between line breaks, including an empty one. The list "\nInga"
        // starts with an empty choice, so such a cell can be cleared; the lists for column 0 have
        // none, so an empty text is refused there.
        for (int start = 0;;) {
            int end = choices.Find('\n', start);
            CString choice = end < 0 ? choices.Mid(start) : choices.Mid(start, end - start);
            if (Same(choice, text)) {
                allowed = true;
                break;
            }
            if (end < 0)
                break;
            start = end + 1;
        }
        if (!allowed)
            return 0;
    }
    // An empty text clears the date. Anything else must be a valid date and is stored in one form,
    // so "2013-3-5" becomes "2013-03-05".
    if (col >= 1 && IsDateRow(RowXbrlName(row - 1)) && !text.IsEmpty()) {
        CPDateEx date;
        if (!date.ParseText(PadDateParts(text)) || !date.IsValid() || date.GetJulianDay() < 0)
            return 0;
        text.Format("%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    }
    const int stored = m_controller->SetCellText(m_tableIndex, col, row - 1, text, primary);
    // The edited column's difference changes, and so can the last column's, because a #RADSUM#
    // cell there adds up the columns before it.
    if (stored == 1 && equity) {
        ComputeDifference(col);
        ComputeDifference(GetColCount() - 1);
    }
    return stored;
}

// ---- Read-only rules, choices and controls -------------------------------------------------------

bool CAltGridData::IsReadOnly(int row, int col)
{
    CRepTabell* table = Table();
    if (!table || row < 0 || col < 0)
        return true;
    const int rows = table->GetRowCount();
    CRepTabellRad* tableRow = row >= 1 && row <= rows ? table->GetRow(row - 1) : nullptr;
    const bool k2Framework = ReportRuleFramework() == FRAMEWORK_K2;
    // Tested ahead of the general exemption below, so the first column of a locked row stays
    // read-only even in an alternative that is otherwise unrestricted.
    if (k2Framework && col == 0 && tableRow && tableRow->m_k2RowsLocked)
        return true;
    if (IsUnrestricted())
        return false;
    // The profile setting read in LoadColumnWidths lifts this lock for the salary rows, but the
    // rules further down still apply to them.
    if (col >= 1 && tableRow && !m_skipXbrlNoteReadOnly && IsLockedSalaryRow(tableRow->m_xbrlName))
        return true;
    // Column headings are fixed, except columns 3 to 5 of this one document.
    if (row == 0)
        return !(IsDocument("S4003") && col >= 3 && col <= 5);
    if (IsDocument("S4014") && (row == 1 || row == 2))
        return true;
    // The two equity documents mirror each other: S6022 locks its whole first row and leaves these
    // columns open in the last, while S4114 locks its whole last row and leaves them open in the
    // first. An open column must still pass the XBRL tests below.
    const bool keepsColumn = col == 3 || col == 6 || col == 8;
    if (IsDocument("S6022")) {
        if (row == 1 || (row == rows && !keepsColumn))
            return true;
    } else if (IsDocument("S4114")) {
        if (row == rows || (row == 1 && !keepsColumn))
            return true;
    }
    // Also catches the row below the table, which has no table row: in a restricted table it is
    // read-only, so no row is added by typing there.
    if (!tableRow || !CellHasXbrlElement(row - 1, col))
        return true;
    if (!IsXbrlTupleTable())
        return col == 0;
    // In a tuple table an element on the first column opens each cell that has come this far.
    // Without one, a row marked m_xbrlText is edited in the first column alone, and other rows
    // everywhere but there.
    CRepTabellKol* first = table->GetColumn(0);
    if (first && !first->m_xbrlColumnElementName.IsEmpty())
        return false;
    if (tableRow->m_xbrlText)
        return col != 0;
    return col == 0;
}

bool CAltGridData::IsRestrictedCell(int row, int col) const
{
    if (row < 1 || row > TableRowCount())
        return false;
    const CString name = RowXbrlName(row - 1);
    if (col == 0)
        return IsOneOf(name, {"UpplysningarAktiekapitalBeloppsslag", "ForfallotiderSkulderSkuldpost"});
    return IsOneOf(name, {"StalldaSakerheter", "Ansvarsforbindelser"});
}

CString CAltGridData::ChoicesOf(int row, int col) const
{
    if (!IsRestrictedCell(row, col))
        return CString();
    const CString name = RowXbrlName(row - 1);
    // The choices are separated by line breaks; the leading one gives an empty choice, so the cell
    // may be blank or hold "Inga".
    if (col >= 1)
        return "\nInga";
    if (Same(name, "UpplysningarAktiekapitalBeloppsslag"))
        return "Ingående belopp\nNyemission\nFondemission\nNedsättning\nÖvrigt\nUtgående belopp";
    return "Obligationslån\nSkulder till kreditinstitut\nSkulder till koncernföretag\n"
           "ESkulder till intresseföretag\nAndra långfristiga skulder\nSumma";
}

CString& CAltGridData::GetChoiceList(CString& text, int row, int col)
{
    text = ChoicesOf(row, col);
    return text;
}

int CAltGridData::GetCellControl(int row, int col)
{
    // The note list is tested before the restricted choices, so a note column keeps it even in a
    // row that has fixed choices.
    if (row >= 1 && row <= TableRowCount() && m_controller &&
        m_controller->GetCellType(m_tableIndex, col, row - 1) == kColTypeNoteRef)
        return kAltGridNoteListId;
    if (IsRestrictedCell(row, col))
        return 609;
    return kAltGridEditId;
}

// ---- Widths and colours ----------------------------------------------------------------------------

bool CAltGridData::LoadColumnWidths()
{
    m_columnWidths.clear();
    // Read again at each load, and needed before the first IsReadOnly call that should respect it.
    // Without application support the earlier value stays.
    if (CAppSupport* app = GetAppSupport())
        m_skipXbrlNoteReadOnly = app->GetProfileInt(app->profileSection, "SkipXbrlNoteReadOnly", 0) == 1;
    const int n = GetColCount();
    if (n > 0) {
        std::vector<int> widths, types;
        for (int c = 0; c < n; ++c) {
            widths.push_back(m_controller->GetColumnWidth(m_tableIndex, c));
            types.push_back(m_controller->GetColumnType(m_tableIndex, c));
        }
        NormaliseColumnWidths(widths, types);
        // A negative width becomes 0 before the cast, which would otherwise turn -1 into a huge
        // unsigned number.
        for (int w : widths)
            m_columnWidths.push_back(static_cast<unsigned>(w < 0 ? 0 : w));
    }
    if (CPGrid* grid = GetGridWindow(); grid && grid->m_hWnd) {
        grid->FitColumnWidths();
        grid->Invalidate();
    }
    return true;
}

int CAltGridData::GetColumnPercent(int col)
{
    CReportAlt* alternative = Alternative();
    if (alternative && m_tableIndex >= 0 && alternative->IsTextAt(m_tableIndex))
        return 0;
    return col >= 0 && col < static_cast<int>(m_columnWidths.size()) ? static_cast<int>(m_columnWidths[col]) : 0;
}

int CAltGridData::GetMinColumnWidth(int col)
{
    return col == 0 && IsEquityTable() ? 200 : CPGridData::GetMinColumnWidth(col);
}

int CAltGridData::GetMaxColumnWidth(int col)
{
    return col != 0 && IsEquityTable() ? 80 : CPGridData::GetMaxColumnWidth(col);
}

COLORREF CAltGridData::GetCellTextColor(int row, int col)
{
    // Tested before the read-only colour: in a restricted table the difference row counts as
    // read-only too and would turn grey instead of red.
    if (col >= 1 && row == TableRowCount() + 1 && IsEquityTable())
        return RGB(255, 0, 0);
    if (IsReadOnly(row, col))
        return RGB(128, 128, 128);
    return CPGridData::GetCellTextColor(row, col);
}

COLORREF CAltGridData::GetEditableCellColor(int row, int col)
{
    if (IsEquityTable())
        return RGB(255, 255, 255);
    if (row == 0)
        return RGB(210, 210, 210);
    return CPGridData::GetEditableCellColor(row, col);
}

COLORREF CAltGridData::GetReadOnlyCellColor(int row, int col)
{
    if (IsEquityTable())
        return RGB(242, 242, 242);
    return CPGridData::GetReadOnlyCellColor(row, col);
}

// ---- The editor's operations -------------------------------------------------------------------------

void CAltGridData::SetController(CArCtrl* controller)
{
    // The widths come from the controller, so they are reloaded as soon as it changes.
    m_controller = controller;
    LoadColumnWidths();
}

void CAltGridData::AddItem(const CString& text, const CString& value)
{
    // The entry is kept here even when the list control has no window, because the translation
    // between note texts and ids reads m_notes, not the control.
    m_notes.push_back({text, value});
    if (m_noteList && m_noteList->m_hWnd)
        m_noteList->AddItemWithKey(text, value);
}

void CAltGridData::FillNoteList()
{
    m_notes.clear();
    if (m_noteList && m_noteList->m_hWnd)
        m_noteList->ClearItems();
    // The blank first entry lets the user remove a note reference.
    AddItem(CString(), CString());
    if (m_controller && m_controller->GetReportCtrl()) {
        CRepVisitorGetNotID visitor(*this);
        visitor.VisitCtrl(m_controller->GetReportCtrl());
    }
}

void CAltGridData::RefreshEquityDifferences()
{
    // Emptied before the test below, so that differences from an earlier equity table do not stay
    // behind when another table is shown.
    for (CString& text : m_differences)
        text.Empty();
    if (!IsEquityTable())
        return;
    // The boundary rows take part in the sums, so they must be filled before the differences are
    // computed.
    FillEquityBoundaryRows();
    ComputeDifference(-1);
    if (CPGrid* grid = GetGridWindow(); grid && grid->m_hWnd) {
        grid->Invalidate();
        grid->UpdateWindow();
    }
}

int CAltGridData::InsertRowAtCurrent()
{
    int row = 0, col = 0;
    return GetCurrentCell(row, col) ? InsertRowAt(row) : 0;
}

int CAltGridData::DeleteCurrentRow()
{
    int row = 0, col = 0;
    return GetCurrentCell(row, col) ? DeleteRowAt(row) : 0;
}

int CAltGridData::InsertRowAt(int row)
{
    if (!Table() || IsEquityTable() || row < 1)
        return 0;
    // The controller counts table rows from 0: grid row 3 is passed as 2. The row below the table
    // passes the current row count, which is a position at the end.
    return m_controller->InsertRow(m_tableIndex, row - 1) == 1 ? 1 : 0;
}

int CAltGridData::DeleteRowAt(int row)
{
    // Unlike an insertion, a deletion needs an existing table row, so the row below the table is
    // refused.
    if (!Table() || IsEquityTable() || row < 1 || row > TableRowCount())
        return 0;
    return m_controller->DeleteRow(m_tableIndex, row - 1) == 1 ? 1 : 0;
}

bool CAltGridData::IsRowK2Locked(int row)
{
    CRepTabell* table = Table();
    CRepTabellRad* tableRow = table && row >= 1 ? table->GetRow(row - 1) : nullptr;
    return tableRow && tableRow->m_k2RowsLocked;
}

bool CAltGridData::IsXbrlTupleTable()
{
    CRepTabell* table = Table();
    return table && !table->m_xbrlTuple.IsEmpty();
}

bool CAltGridData::CanInsertRow(int row)
{
    if (ReportRuleFramework() == FRAMEWORK_K2) {
        if (IsDocument("S1997"))
            return !IsRowK2Locked(row);
        if (IsDocument("S0550"))
            return false;
    }
    if (IsEquityTable())
        return false;
    // IsReadOnly locks grid rows 1 and 2 of this document by position. A row inserted at either
    // place would push a locked row down and out of its lock, so insertion starts at row 3.
    if (IsK2AnnualClosing() && IsDocument("S4014"))
        return row > 2;
    return true;
}

bool CAltGridData::CanDeleteRow(int row)
{
    if (IsEquityTable())
        return false;
    if (IsK2AnnualClosing() && IsDocument("S4014"))
        return row > 2;
    return true;
}

bool CAltGridData::GetFormatMarks(int row, int col, bool& cellMark, bool& rowMark)
{
    cellMark = rowMark = false;
    CRepTabell* table = Table();
    if (!table || row < 0 || col < 0 || col >= table->GetColumnCount() || row > table->GetRowCount())
        return false;
    const int tableRow = row - 1;  // -1: the heading row
    CArResolvedStyle style;
    cellMark = ApplyCellStyle(style, table, tableRow, col);
    // Both marks use the same style object; the reset makes the row start from defaults instead of
    // from the cell's values.
    style.Reset();
    rowMark = ApplyRowStyle(style, table, tableRow);
    return cellMark || rowMark;
}

void CAltGridData::AddCellMenuItems(int row, int col)
{
    (void)col;
    CRButtonMenu* menu = PeekRButtonMenu();
    CPGrid* grid = GetGridWindow();
    if (!menu || !grid)
        return;
    CWnd* target = grid->GetParent();
    int currentRow = -1, currentCol = -1;
    const bool hasCurrent = GetCurrentCell(currentRow, currentCol);
    // The menu follows the current cell rather than the row passed in, because InsertRowAtCurrent
    // and DeleteCurrentRow also work from it. Without a current cell the passed row decides what
    // is enabled, and the items for row, cell and text format are left out.
    if (hasCurrent)
        row = currentRow;
    const bool unrestricted = IsUnrestricted();
    const bool tupleOrFree = unrestricted || IsXbrlTupleTable();
    const bool k2Framework = ReportRuleFramework() == FRAMEWORK_K2;
    if (menu->HasItems())
        menu->AddSeparator();
    menu->AddItem(LoadResString(kIdsMenuInsertRow), 506, CanInsertRow(row) && tupleOrFree, target);
    menu->AddItem(LoadResString(kIdsMenuDeleteRow), 505,
                  CanDeleteRow(row) && !(k2Framework && IsRowK2Locked(row)) && tupleOrFree, target);
    menu->AddItem(LoadResString(kIdsMenuLineBreak), 45014, unrestricted, target);
    menu->AddSeparator();
    menu->AddItem(LoadResString(kIdsMenuLinkReferences), 45008, true, target);
    menu->AddItem(LoadResString(kIdsMenuTraceAccount), 45009, true, target);
    menu->AddItem(LoadResString(kIdsMenuBasicData), 45015, true, target);
    if (!hasCurrent)
        return;
    menu->AddSeparator();
    menu->AddItem(LoadResString(kIdsMenuRowProperties), 45003, unrestricted, target);
    menu->AddItem(LoadResString(kIdsMenuCellProperties), 45004, true, target);
    menu->AddSeparator();
    menu->AddItem(LoadResString(kIdsMenuBold), 45010, unrestricted, target);
    menu->AddItem(LoadResString(kIdsMenuItalic), 45011, unrestricted, target);
    menu->AddItem(LoadResString(kIdsMenuUnderline), 45016, unrestricted, target);
    if (TranslationSwitchedOn())
        menu->AddItem(LoadResString(kIdsMenuTranslate), 45023, true, target);
}

// ---- Equity tables ---------------------------------------------------------------------------------------

CString CAltGridData::MapEquityElement(const char* documentId, const CString& name, bool& closing)
{
    // Turns the element name of an equity cell into the name of a balance-sheet row by cutting the
    // document's prefix and suffix. In S4114, "ForandringEgetKapitalUppskrivningsfondAretsUtgang"
    // gives "Uppskrivningsfond" with closing set to true. An empty result means that the cell is
    // not filled from the balance sheet.
    closing = false;
    if (Same(documentId, "S6022")) {
        static const char kPrefix[] = "ForandringEgetKapitalKorrigeringOvergangK2";
        if (Same(name, kPrefix))
            return "EgetKapital";
        if (IsOneOf(name, {"ForandringEgetKapitalKorrigeringOvergangK2BalanseratResultatKorrigerat",
                           "ForandringEgetKapitalKorrigeringOvergangK2UppskrivningsfondKorrigerat",
                           "ForandringEgetKapitalKorrigeringOvergangK2Korrigerat"}))
            return CString();
        CString rest = name.Mid(static_cast<int>(sizeof(kPrefix) - 1));
        CutBefore(rest, "Korrigerat");
        return rest;
    }
    if (Same(documentId, "S4114")) {
        if (IsOneOf(name, {"ForandringEgetKapitalTotaltAretsIngang", "ForandringEgetKapitalUppskrivningsfondAretsIngang",
                           "ForandringEgetKapitalBalanseratResultatAretsIngang"}))
            return CString();
        // Matched by its full name, because cutting prefix and suffix would leave "Totalt" instead
        // of the name of the equity total.
        if (Same(name, "ForandringEgetKapitalTotaltAretsUtgang")) {
            closing = true;
            return "EgetKapital";
        }
        static const char kPrefix[] = "ForandringEgetKapital";
        CString rest = name.Mid(static_cast<int>(sizeof(kPrefix) - 1));
        CutBefore(rest, "AretsIngang");
        closing = CutBefore(rest, "AretsUtgang");
        return rest;
    }
    return CString();
}

void CAltGridData::FillEquityBoundaryRows()
{
    CRepTabell* table = Table();
    if (!table || table->GetRowCount() == 0)
        return;
    CBrRrTreeNodePtrList balance;
    balance.CopyFrom(GetBalanceSheetTemplate());
    {
        // The scope covers the calculation alone: inside it GetReportUnitDivisor answers with the
        // income-statement divisor, unless a kronor scope is open. Its end resets the switch
        // before any cell is written.
        CAppropriationUnitScope unit;
        balance.Calculate(4);
    }
    const CString documentId = DocumentId();
    const int last = table->GetRowCount() - 1;
    for (int tableRow : {0, last}) {
        const CString name = RowXbrlName(tableRow);
        for (int c = 1; c < table->GetColumnCount(); ++c) {
            const CString part = ListPart(name, c);
            // Columns past the end of the name list, and those marked "!", have no element and
            // keep their text.
            if (part.IsEmpty() || part == "!")
                continue;
            bool closing = false;
            CString component = MapEquityElement(documentId, part, closing);
            if (component.IsEmpty())
                continue;
            // The row looked up for the year's result has a longer name than the one the equity
            // cell gives.
            if (Same(component, "AretsResultat"))
                component = "AretsResultatBalansrakningen";
            CBrRrMallNodeInfo* source = balance.FindRowByXbrlName(component);
            if (!source)
                continue;
            // A closing cell takes the current year's amount and any other the previous year's, so
            // an opening balance is last year's closing one.
            const CString text = (closing ? source->m_AmountCurrent : source->m_AmountPrevious).FormatText(NUMFMT_DEFAULT);
            // Only a changed amount is written, so that showing the table leaves it unmodified.
            if (table->GetCellText(c, tableRow) != text)
                m_controller->SetCellText(m_tableIndex, c, tableRow, text, 1);
        }
        // With a single row, first and last are the same row, and a second pass would only repeat
        // the work.
        if (last == 0)
            break;
    }
}

CNum6 CAltGridData::CellNumber(int row, int col)
{
    // The row is a grid row, so 1 is the first table row. An empty cell, or a text that does not
    // parse, counts as zero.
    CNum6 number;
    const CString text = m_controller->GetCellText(m_tableIndex, col, row - 1, 1);
    if (text.IsEmpty() || !number.ParseText(text))
        return CNum6(0.0);
    return number;
}

CNum6 CAltGridData::SumColumn(int col, int last)
{
    CNum6 sum(0.0);
    // A #SUM# cell within the range is not worked out here but read by CellNumber, so a column
    // total can include its own row without calling itself. A sum in error gives zero.
    for (int row = 1; row <= last && row <= TableRowCount(); ++row)
        sum += CellNumber(row, col);
    return sum.IsError() ? CNum6(0.0) : sum;
}

CNum6 CAltGridData::SumRow(int row, int last)
{
    CNum6 sum(0.0);
    for (int col = 1; col <= last && col < GetColCount(); ++col) {
        const CString text = m_controller->GetCellText(m_tableIndex, col, row - 1, 1);
        // A column total within the row is worked out from the rows above it: in row 4, column 2,
        // it is the sum of rows 1 to 3 of column 2. Other cells count with their own number.
        if (ContainsNoCaseSv(text, "#SUM#"))
            sum += SumColumn(col, row - 1);
        else
            sum += CellNumber(row, col);
    }
    return sum.IsError() ? CNum6(0.0) : sum;
}

void CAltGridData::ComputeDifference(int col)
{
    // The value -1 asks for all eight columns; the edit of one cell asks only for those it can
    // change.
    if (col == -1) {
        for (int c = 1; c <= 8; ++c)
            ComputeDifference(c);
        return;
    }
    if (col < 1 || col > 8 || !Table())
        return;
    CString& target = m_differences[col - 1];
    // Emptied before the column test, so that a column the table does not have shows no old
    // difference.
    target.Empty();
    if (col >= GetColCount())
        return;
    const int rows = TableRowCount();
    auto valueOf = [&](int row, bool lastRow) {
        const CString text = m_controller->GetCellText(m_tableIndex, col, row - 1, 1);
        // A row total adds columns 1 to col - 1, so it never includes itself.
        if (ContainsNoCaseSv(text, "#RADSUM#"))
            return SumRow(row, col - 1);
        // #SUM# is worked out only in the last row. In an earlier row it would count the rows
        // above a second time, so there it is left to CellNumber.
        if (lastRow && ContainsNoCaseSv(text, "#SUM#"))
            return SumColumn(col, row);
        return CellNumber(row, col);
    };
    CNum6 sum(0.0);
    // The last row is left out, since it holds the closing amount that the rows above should add
    // up to. Rows of 100, -20 and 90 give 80 - 90, a difference of -10.
    for (int row = 1; row < rows; ++row)
        sum += valueOf(row, false);
    CNum6 difference = CNum6::Minus(sum, rows >= 1 ? valueOf(rows, true) : CNum6(0.0));
    // A zero difference or an error leaves the text empty, so the cell is filled only where the
    // column does not add up.
    if (difference.IsError() || difference == CNum6(0.0))
        return;
    target = difference.FormatText(NUMFMT_GROUPED_TRIMMED);
}
