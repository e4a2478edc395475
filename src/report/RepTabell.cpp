/*
 * Holds the content of a report alternative: body texts, and tables built of columns, rows and
 * cells with Swedish and English text. A table owns its columns and rows, and a row owns its
 * cells, so copying a table copies the whole tree. Elements added through the table take over its
 * data flag and, once it is attached, its file flags; changes travel back through SetModified and
 * IsModified. Tables with an XBRL tuple in a K2 annual closing insert and remove whole groups of
 * rows instead of single ones. The last part expands the placeholders in a text to find out which
 * accounts or keys it draws on.
 */
#include "report/RepTabell.h"

#include "data/KontoBuf.h"
#include "data/SaldoFromRadID.h"
#include "report/ArFieldMan.h"
#include "report/RepFormula.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "values/StrUtil.h"

namespace {
// Splits a text into its two languages and turns each @NyRad marker into CR LF. Cells and column
// headings pass through here when they are constructed; the setters store their text as given, so
// a marker set later stays a marker.
void SplitWithLines(const char* text, CString& swedish, CString& english)
{
    SplitBilingualText(text, swedish, english);
    if (swedish.Find("@NyRad") >= 0)
        swedish.Replace("@NyRad", "\r\n");
    if (english.Find("@NyRad") >= 0)
        english.Replace("@NyRad", "\r\n");
}
} // namespace

// ---- texts ------------------------------------------------------------------------------------

CRepText::CRepText() : CRepAltItem(REPITEM_TEXT)
{
}

// Body text is split by language but keeps any @NyRad marker, unlike the text of cells and
// headings.
CRepText::CRepText(const char* bodyText, const char* fontName, int fontSize, int bold, int italic, int underline,
                   const char* textPlacement, const char* xbrlName, int xbrlInstant)
    : CRepAltItem(REPITEM_TEXT), m_fontName(fontName), m_fontSize(fontSize), m_bold(bold), m_italic(italic),
      m_underline(underline), m_textPlacement(textPlacement), m_xbrlName(xbrlName), m_xbrlInstant(xbrlInstant)
{
    SplitBilingualText(bodyText, m_swedishText, m_englishText);
}

CRepText::CRepText(const CRepText& other)
    : CRepAltItem(other), m_fontName(other.m_fontName), m_fontSize(other.m_fontSize), m_bold(other.m_bold),
      m_italic(other.m_italic), m_underline(other.m_underline), m_textPlacement(other.m_textPlacement),
      m_xbrlName(other.m_xbrlName), m_xbrlInstant(other.m_xbrlInstant), m_swedishText(other.m_swedishText),
      m_englishText(other.m_englishText)
{
}

// Replaces the Swedish half only. The text is not split again, so a bilingual string passed here
// would end up whole in the Swedish text.
void CRepText::SetText(const char* text)
{
    m_swedishText = text;
    SetModified();
}

void CRepText::SetEnglishText(const char* text)
{
    m_englishText = text;
    SetModified();
}

int CRepText::SetTextStyle(const char* fontName, int fontSize, int bold, int italic, int underline,
                           const char* placement)
{
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_bold = bold;
    m_italic = italic;
    m_underline = underline;
    m_textPlacement = placement;
    SetModified();
    return 1;
}

// Compares both languages without regard to surrounding blanks, then the style exactly. The XBRL
// name and instant take no part, so two texts that differ only there count as equal.
bool CRepText::IsEqual(const CRepText& other) const
{
    // Trim changes the string it is called on, so it works on copies and leaves both texts as they
    // were.
    CString a = m_swedishText, b = other.m_swedishText;
    if (a.Trim() != b.Trim())
        return false;
    a = m_englishText;
    b = other.m_englishText;
    if (a.Trim() != b.Trim())
        return false;
    return m_fontName == other.m_fontName && m_fontSize == other.m_fontSize && m_bold == other.m_bold &&
           m_italic == other.m_italic && m_underline == other.m_underline &&
           m_textPlacement == other.m_textPlacement;
}

// ---- cells, columns, rows ---------------------------------------------------------------------

void TableHeadingRowStyle::Set(CRepTabell& table, const char* font, int size, int boldValue, int italicValue,
                               const char* placement, int spacing, int excluded, int sub, int newSum)
{
    // The values are stored exactly as passed; CRepTabellRad::SetStyle, by contrast, turns the sum
    // and subheading flags into 1 or -1.
    fontName = font;
    fontSize = size;
    bold = boldValue;
    italic = italicValue;
    textPlacement = placement;
    lineSpacing = spacing;
    excludedFromSum = excluded;
    subHeading = sub;
    newSumBlock = newSum;
    table.SetModified();
}

// A typeOverride of -1 means that the cell has no type of its own and follows its column, see
// CRepTabell::GetCellType.
CRepTabellCell::CRepTabellCell(const char* text, const char* fontName, int fontSize, int bold, int italic,
                               int underline, const char* textPlacement, int reconcileWithNote,
                               int reconcilePreviousWithNote, int roundingDifference, const char* linkRowReference,
                               int typeOverride)
    : m_fontName(fontName), m_fontSize(fontSize), m_bold(bold), m_italic(italic), m_underline(underline),
      m_textPlacement(textPlacement), m_reconcileWithNote(reconcileWithNote),
      m_reconcilePreviousWithNote(reconcilePreviousWithNote), m_typeOverride(typeOverride),
      m_roundingDifference(roundingDifference), m_linkRowReference(linkRowReference)
{
    SplitWithLines(text, m_swedishText, m_englishText);
}

// m_displayValue is not carried over: a copy has the source's texts and style but starts without a
// display value.
CRepTabellCell::CRepTabellCell(const CRepTabellCell& o)
    : m_swedishText(o.m_swedishText), m_englishText(o.m_englishText), m_fontName(o.m_fontName),
      m_fontSize(o.m_fontSize), m_bold(o.m_bold), m_italic(o.m_italic), m_underline(o.m_underline),
      m_textPlacement(o.m_textPlacement), m_reconcileWithNote(o.m_reconcileWithNote),
      m_reconcilePreviousWithNote(o.m_reconcilePreviousWithNote), m_typeOverride(o.m_typeOverride),
      m_roundingDifference(o.m_roundingDifference), m_linkRowReference(o.m_linkRowReference)
{
}

// Replaces the whole style at once, so the caller must pass the current value for whatever should
// stay. The texts and the link row reference are untouched. The change is flagged on the table,
// which must be the one that owns the cell.
void CRepTabellCell::SetStyle(CRepTabell& table, const char* font, int size, int boldValue, int italicValue,
                              int underlineValue, const char* placement, int reconcile, int reconcilePrevious,
                              int rounding, int type)
{
    m_fontName = font;
    m_fontSize = size;
    m_bold = boldValue;
    m_italic = italicValue;
    m_underline = underlineValue;
    m_textPlacement = placement;
    m_reconcileWithNote = reconcile;
    m_reconcilePreviousWithNote = reconcilePrevious;
    m_roundingDifference = rounding;
    m_typeOverride = type;
    table.SetModified();
}

CRepTabellKol::CRepTabellKol(int type, const char* heading, int width, const char* yearKey)
    : m_type(type), m_yearKey(yearKey), m_width(width)
{
    SplitWithLines(heading, m_swedishHeading, m_englishHeading);
}

// Marks only the column as modified. The table learns of it when its IsModified goes through the
// columns.
void CRepTabellKol::SetHeading(const char* text, bool swedish)
{
    (swedish ? m_swedishHeading : m_englishHeading) = text;
    SetModified();
}

void CRepTabellKol::SetStyle(CRepTabell& table, const char* font, int size, int boldValue, int italicValue,
                             int underlineValue, const char* placement, int rounding)
{
    m_fontName = font;
    m_fontSize = size;
    m_bold = boldValue;
    m_italic = italicValue;
    m_underline = underlineValue;
    m_textPlacement = placement;
    m_roundingDifference = rounding;
    // The table is flagged here, not the column, so it has to be the table this column belongs to.
    table.SetModified();
}

// Creates the cells up front, so that a new row matches the column count it is given. A count of 0
// gives a row without cells.
CRepTabellRad::CRepTabellRad(int cellCount)
{
    for (int i = 0; i < cellCount; ++i)
        m_cells.push_back(std::make_unique<CRepTabellCell>());
}

CRepTabellRad::CRepTabellRad(const CRepTabellRad& o)
    : CReportElement(o), m_fontName(o.m_fontName), m_fontSize(o.m_fontSize), m_bold(o.m_bold),
      m_italic(o.m_italic), m_textPlacement(o.m_textPlacement), m_lineSpacing(o.m_lineSpacing),
      m_newSumBlock(o.m_newSumBlock), m_excludedFromSum(o.m_excludedFromSum), m_subHeading(o.m_subHeading),
      m_linkReference(o.m_linkReference), m_xbrlName(o.m_xbrlName), m_xbrlInstant(o.m_xbrlInstant),
      m_xbrlCredit(o.m_xbrlCredit), m_xbrlText(o.m_xbrlText), m_xbrlPercent(o.m_xbrlPercent),
      m_xbrlShares(o.m_xbrlShares), m_xbrlSignReversed(o.m_xbrlSignReversed), m_xbrlOpening(o.m_xbrlOpening),
      m_k2RowsLocked(o.m_k2RowsLocked)
{
    // Cells are owned by their row, so each one is duplicated; a later change in the copy does not
    // reach the source row.
    for (const auto& cell : o.m_cells)
        m_cells.push_back(std::make_unique<CRepTabellCell>(*cell));
}

CRepTabellCell* CRepTabellRad::GetCell(int column) const
{
    return column >= 0 && column < GetCellCount() ? m_cells[static_cast<size_t>(column)].get() : nullptr;
}

// Tells whether a cell's entire Swedish text equals the marker, ignoring case. A marker inside a
// longer text does not count, which also keeps #DELSUM# from being taken for #SUM#.
bool CRepTabellRad::HasCellText(const char* marker) const
{
    // A null or empty marker sets no condition, so it matches any row, even one without cells.
    if (!marker || !*marker)
        return true;
    for (const auto& cell : m_cells)
        if (CompareNoCaseSv(cell->m_swedishText, marker) == 0)
            return true;
    return false;
}

// Returns 0 and changes nothing when the column is outside the row. This checks the row's own cell
// count, which can differ from the table's column count.
int CRepTabellRad::SetCellText(int column, const char* text)
{
    if (column < 0 || column >= GetCellCount())
        return 0;
    if (CRepTabellCell* cell = GetCell(column))
        cell->m_swedishText = text;
    SetModified();
    return 1;
}

int CRepTabellRad::SetCellEnglishText(int column, const char* text)
{
    if (column < 0 || column >= GetCellCount())
        return 0;
    if (CRepTabellCell* cell = GetCell(column))
        cell->m_englishText = text;
    SetModified();
    return 1;
}

void CRepTabellRad::SetStyle(CRepTabell& table, const char* font, int size, int boldValue, int italicValue,
                             const char* placement, int spacing, int excluded, int sub, int newSum)
{
    m_fontName = font;
    m_fontSize = size;
    m_bold = boldValue;
    m_italic = italicValue;
    m_textPlacement = placement;
    m_lineSpacing = spacing;
    // The two flags are stored as 1 or -1: 0 becomes -1 and any other value becomes 1. newSum is
    // kept as passed.
    m_excludedFromSum = excluded != 0 ? 1 : -1;
    m_subHeading = sub != 0 ? 1 : -1;
    m_newSumBlock = newSum;
    table.SetModified();
}

// ---- table ------------------------------------------------------------------------------------

CRepTabell::CRepTabell(int showLines) : CRepAltItem(REPITEM_TABLE), m_showLines(showLines)
{
}

// Builds a deep copy of the table. The columns and rows take their data flag from the new table,
// not from their own sources.
CRepTabell::CRepTabell(const CRepTabell& o)
    : CRepAltItem(o), m_xbrlTuple(o.m_xbrlTuple), m_xbrlPeriod(o.m_xbrlPeriod), m_showLines(o.m_showLines)
{
    for (const auto& column : o.m_columns) {
        auto copy = std::make_unique<CRepTabellKol>(*column);
        copy->m_data = m_data;
        // The copied column starts unattached; Attach connects it to a file's flags later.
        copy->m_attached = 0;
        m_columns.push_back(std::move(copy));
    }
    for (const auto& row : o.m_rows) {
        auto copy = std::make_unique<CRepTabellRad>(*row);
        copy->m_data = m_data;
        m_rows.push_back(std::move(copy));
    }
}

// Looks at the table itself, then at its columns and rows, since some setters flag only the
// element they change. Cells are not asked, because their changes are flagged on the row or the
// table.
int CRepTabell::IsModified()
{
    if (m_modified)
        return 1;
    for (const auto& column : m_columns)
        if (column->IsModified()) {
            // Carries the change up to the table before answering, so it is recorded there and not
            // only on the column.
            MarkModified();
            return 1;
        }
    for (const auto& row : m_rows)
        if (row->IsModified()) {
            MarkModified();
            return 1;
        }
    return 0;
}

// Connects the table and everything in it to the file's flags. Elements added afterwards get the
// same connection from TakeOverFlags.
void CRepTabell::Attach(CReportFileFlags* flags)
{
    AttachTo(flags);
    for (auto& column : m_columns)
        column->AttachTo(flags);
    for (auto& row : m_rows)
        row->AttachTo(flags);
}

// Keeps the table, columns and rows on the same value; TakeOverFlags relies on this when it gives
// the table's flag to a new element.
void CRepTabell::SetDataFlag(int data)
{
    m_data = data;
    for (auto& column : m_columns)
        column->m_data = data;
    for (auto& row : m_rows)
        row->m_data = data;
}

// Must be called for every column or row that is put into the table. While the table is unattached
// only the data flag is handed on; a later Attach then reaches the new element too.
void CRepTabell::TakeOverFlags(CReportElement& element) const
{
    element.m_data = m_data;
    if (m_attached)
        element.AttachTo(m_fileFlags);
}

// Returns null outside the range, which the getters and setters below use as their bounds check.
// The table keeps ownership, and removing the column makes the pointer invalid.
CRepTabellKol* CRepTabell::GetColumn(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_columns[static_cast<size_t>(column)].get() : nullptr;
}

CRepTabellRad* CRepTabell::GetRow(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_rows[static_cast<size_t>(row)].get() : nullptr;
}

// The column comes first in the arguments, although the cell is looked up through its row. The
// result is null when the row is missing or too short to have that cell.
CRepTabellCell* CRepTabell::GetCell(int column, int row) const
{
    CRepTabellRad* r = GetRow(row);
    return r ? r->GetCell(column) : nullptr;
}

CString CRepTabell::GetCellText(int column, int row) const
{
    CRepTabellCell* cell = GetCell(column, row);
    return cell ? cell->m_swedishText : CString();
}

CString CRepTabell::GetCellEnglishText(int column, int row) const
{
    CRepTabellCell* cell = GetCell(column, row);
    return cell ? cell->m_englishText : CString();
}

// Returns the display value, which is separate from the text: for a placeholder cell, GetCellText
// gives the placeholder as written.
CString CRepTabell::GetCellValue(int column, int row) const
{
    CRepTabellCell* cell = GetCell(column, row);
    return cell ? cell->m_displayValue : CString();
}

// The cell's own type wins over the column's. With a column of type 2, a cell override of 5 gives
// 5 and an override of -1 gives 2. A row that does not exist also gives the column's type; only a
// missing column gives -1.
int CRepTabell::GetCellType(int column, int row) const
{
    CRepTabellKol* col = GetColumn(column);
    if (!col)
        return -1;
    CRepTabellCell* cell = GetCell(column, row);
    if (cell && cell->m_typeOverride != -1)
        return cell->m_typeOverride;
    return col->m_type;
}

int CRepTabell::GetColumnType(int column) const
{
    CRepTabellKol* col = GetColumn(column);
    return col ? col->m_type : -1;
}

CString CRepTabell::GetColumnYearKey(int column) const
{
    CRepTabellKol* col = GetColumn(column);
    return col ? col->m_yearKey : CString();
}

CString CRepTabell::GetColumnHeading(int column, bool swedish) const
{
    CRepTabellKol* col = GetColumn(column);
    if (!col)
        return CString();
    return swedish ? col->m_swedishHeading : col->m_englishHeading;
}

// Adds up in 64 bits and limits the result to what an int holds, since widths can come from a
// file. Two columns of 2000000000 add up to 4000000000 and return 2147483647 instead of
// overflowing.
int CRepTabell::GetTotalWidth() const
{
    long long total = 0;
    for (const auto& column : m_columns)
        total += column->m_width;
    return total > 0x7fffffff ? 0x7fffffff : total < -0x7fffffff ? -0x7fffffff : static_cast<int>(total);
}

bool CRepTabell::RowHasSum(int row) const
{
    CRepTabellRad* r = GetRow(row);
    return r && r->HasCellText("#SUM#");
}

bool CRepTabell::RowHasSubtotal(int row) const
{
    CRepTabellRad* r = GetRow(row);
    return r && r->HasCellText("#DELSUM#");
}

// The row's setter checks the column and flags the row; the table is flagged only when that
// succeeded. Returns 0 with nothing changed for a position outside the table.
int CRepTabell::SetCellText(int column, int row, const char* text)
{
    CRepTabellRad* r = GetRow(row);
    if (!r || !r->SetCellText(column, text))
        return 0;
    SetModified();
    return 1;
}

int CRepTabell::SetCellEnglishText(int column, int row, const char* text)
{
    CRepTabellRad* r = GetRow(row);
    if (!r || !r->SetCellEnglishText(column, text))
        return 0;
    SetModified();
    return 1;
}

int CRepTabell::SetColumnYearKey(int column, const char* key)
{
    CRepTabellKol* col = GetColumn(column);
    if (!col)
        return 0;
    col->m_yearKey = key;
    col->SetModified();
    SetModified();
    return 1;
}

// Inserts before the given position, or last when the position is negative or not an existing
// column: with 3 columns, position 7 gives index 3.
int CRepTabell::InsertColumn(int position, const char* heading, int type, int width, const char* yearKey)
{
    int at = position >= 0 && position < GetColumnCount() ? position : GetColumnCount();
    auto column = std::make_unique<CRepTabellKol>(type, heading, width, yearKey);
    // Has to come before the move below, which leaves this pointer empty.
    TakeOverFlags(*column);
    m_columns.insert(m_columns.begin() + at, std::move(column));
    for (auto& row : m_rows) {
        auto cell = std::make_unique<CRepTabellCell>();
        // A row too short to have a cell at this index gets the new cell at its end, as inserting
        // past the end of the vector is not allowed.
        if (row->GetCellCount() <= at)
            row->m_cells.push_back(std::move(cell));
        else
            row->m_cells.insert(row->m_cells.begin() + at, std::move(cell));
        row->SetModified();
    }
    SetModified();
    return 1;
}

// Takes the column's cell out of each row as well, so that later cells stay under their own
// columns. Rows too short to reach the column are left alone.
int CRepTabell::RemoveColumn(int column)
{
    if (!GetColumn(column))
        return 0;
    m_columns.erase(m_columns.begin() + column);
    for (auto& row : m_rows)
        if (column < row->GetCellCount()) {
            row->m_cells.erase(row->m_cells.begin() + column);
            row->SetModified();
        }
    SetModified();
    return 1;
}

// Fills short rows with empty cells up to the column count. Longer rows are not cut, and nothing
// is flagged here, so the caller marks the table.
void CRepTabell::PadRows()
{
    for (auto& row : m_rows)
        while (row->GetCellCount() < GetColumnCount())
            row->m_cells.push_back(std::make_unique<CRepTabellCell>());
}

int CRepTabell::AppendRow()
{
    auto row = std::make_unique<CRepTabellRad>(GetColumnCount());
    TakeOverFlags(*row);
    m_rows.push_back(std::move(row));
    SetModified();
    return 1;
}

// Takes ownership of the column, which must not be null. Rows already in the table are padded, so
// columns may also arrive after rows.
void CRepTabell::AppendColumn(std::unique_ptr<CRepTabellKol> column)
{
    TakeOverFlags(*column);
    m_columns.push_back(std::move(column));
    PadRows();
    SetModified();
}

// Takes ownership of a finished row, which must not be null. Its cell count is not matched to the
// columns, so code that walks the cells has to check the row's own count.
void CRepTabell::AppendRowObject(std::unique_ptr<CRepTabellRad> row)
{
    TakeOverFlags(*row);
    m_rows.push_back(std::move(row));
    SetModified();
}

// Decides whether rows are handled in groups: the table needs an XBRL tuple and the closing must
// be a K2 annual closing. InsertRow and RemoveRow change behaviour on this answer.
bool CRepTabell::UsesGroups() const
{
    return !m_xbrlTuple.IsEmpty() && IsK2AnnualClosing();
}

// Finds the rows where a new group begins: a group ends as soon as an XBRL name it already holds
// comes back. The names A, B, C, A, B give a start at row 3 only. Row 0 is never marked, so
// callers must treat it as the start of the first group. Rows without a name compare equal, so a
// second nameless row also begins a new group.
std::vector<bool> CRepTabell::GroupStarts() const
{
    std::vector<bool> starts(m_rows.size(), false);
    std::vector<CString> names;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const CString& name = m_rows[i]->m_xbrlName;
        for (const CString& seen : names)
            if (CompareNoCaseSv(seen, name) == 0) {
                starts[i] = true;
                // Clearing invalidates the loop over names, so the break must follow at once.
                names.clear();
                break;
            }
        // Also runs for the row that starts a group, whose name becomes the first one of the new
        // group.
        names.push_back(name);
    }
    return starts;
}

// Removes one row or, in a grouped table, the entire group the row belongs to. Returns 0 when the
// row does not exist.
int CRepTabell::RemoveRow(int row)
{
    if (!GetRow(row))
        return 0;
    if (!UsesGroups()) {
        m_rows.erase(m_rows.begin() + row);
        SetModified();
        return 1;
    }
    std::vector<bool> starts = GroupStarts();
    // Narrows the range from the whole table to one group. With starts at 3 and 5 and row 4, start
    // becomes 3, the loop stops at 5, and rows 3 and 4 are erased. Without a later start the range
    // runs to the end of the table.
    int start = 0;
    int end = GetRowCount();
    for (int i = 0; i < GetRowCount(); ++i) {
        if (!starts[static_cast<size_t>(i)])
            continue;
        if (i > row) {
            end = i;
            break;
        }
        start = i;
    }
    m_rows.erase(m_rows.begin() + start, m_rows.begin() + end);
    SetModified();
    return 1;
}

// Inserts an empty row or, in a grouped table, a new group copied from the template. A position
// outside the table means last. The template must be another table than this one, because the loop
// over its rows runs while m_rows grows.
int CRepTabell::InsertRow(int position, const CRepTabell* templateTable)
{
    int count = GetRowCount();
    if (position < 0 || position > count)
        position = count;
    if (!UsesGroups()) {
        auto row = std::make_unique<CRepTabellRad>(GetColumnCount());
        TakeOverFlags(*row);
        m_rows.insert(m_rows.begin() + position, std::move(row));
        SetModified();
        return 1;
    }
    // The rows of a group get their XBRL names from the template, so without one no group can be
    // made.
    if (!templateTable)
        return 0;
    // A new group may not split an existing one, so the position moves back to the start of the
    // group it falls in. With a start at 3, position 4 inserts at 3 and position 2 at 0; a
    // position equal to the row count stays last.
    int at = count;
    if (position < count) {
        std::vector<bool> starts = GroupStarts();
        at = 0;
        for (int i = position; i >= 0; --i)
            if (starts[static_cast<size_t>(i)]) {
                at = i;
                break;
            }
    }
    // Copies only the template's first group, ending at the first repeated name as in GroupStarts:
    // A, B, C, A, B yields three new rows. The copies keep the template's texts, styles and cell
    // count. An empty template adds nothing, yet the call returns 1.
    std::vector<CString> names;
    for (const auto& source : templateTable->m_rows) {
        bool repeats = false;
        for (const CString& seen : names)
            if (CompareNoCaseSv(seen, source->m_xbrlName) == 0)
                repeats = true;
        if (repeats)
            break;
        names.push_back(source->m_xbrlName);
        auto copy = std::make_unique<CRepTabellRad>(*source);
        TakeOverFlags(*copy);
        m_rows.insert(m_rows.begin() + at, std::move(copy));
        // Moves past the inserted row, so that the group keeps the template's order.
        ++at;
    }
    SetModified();
    return 1;
}

// Compares layout and texts: column types, widths and headings, then each cell in both languages.
// Styles, year keys and XBRL data are not compared.
bool CRepTabell::IsEqualTo(const CRepTabell& other) const
{
    if (GetColumnCount() != other.GetColumnCount() || GetRowCount() != other.GetRowCount())
        return false;
    for (int c = 0; c < GetColumnCount(); ++c) {
        const CRepTabellKol& a = *m_columns[static_cast<size_t>(c)];
        const CRepTabellKol& b = *other.m_columns[static_cast<size_t>(c)];
        if (a.m_type != b.m_type || a.m_width != b.m_width || !StrEqual(a.m_swedishHeading, b.m_swedishHeading) ||
            !StrEqual(a.m_englishHeading, b.m_englishHeading))
            return false;
    }
    for (int r = 0; r < GetRowCount(); ++r)
        for (int c = 0; c < GetColumnCount(); ++c) {
            // GetCellText returns an empty string for a missing cell, so rows of different length
            // can be compared without a separate check.
            if (!StrEqual(GetCellText(c, r), other.GetCellText(c, r)))
                return false;
            if (!StrEqual(GetCellEnglishText(c, r), other.GetCellEnglishText(c, r)))
                return false;
        }
    return true;
}

// Searches the Swedish cell texts only. Every cell tried is expanded in full, so the cost grows
// with the table until the first hit.
bool CRepTabell::UsesAccount(const std::vector<int>& accountNumbers) const
{
    for (const auto& row : m_rows)
        for (int c = 0; c < GetColumnCount() && c < row->GetCellCount(); ++c)
            if (TextUsesAccount(row->GetCell(c)->m_swedishText, accountNumbers))
                return true;
    return false;
}

bool CRepTabell::UsesAccountText(const std::vector<CString>* texts) const
{
    for (const auto& row : m_rows)
        for (int c = 0; c < GetColumnCount() && c < row->GetCellCount(); ++c)
            if (TextUsesAccountText(row->GetCell(c)->m_swedishText, texts))
                return true;
    return false;
}

// ---- account references -----------------------------------------------------------------------

namespace {
// Expands the placeholders in a text for the sake of the trace alone. The row and account buffers
// are local to the call and the expanded text is dropped; what remains is the list of what was
// looked up.
std::vector<CARSparaInfo> TraceText(const char* text, CArFieldMan* fieldMan)
{
    std::vector<CARSparaInfo> traced;
    CString work(text);
    work.TrimRight(' ');
    // A text of nothing but spaces, as in many table cells, returns here without the cost of an
    // expansion.
    if (work.IsEmpty())
        return traced;
    CSaldoFromRadID rows;
    CKontoBuf accounts;
    CString second;
    ExpandPlaceholdersEx(rows, accounts, fieldMan, work, second, false, &traced);
    return traced;
}
} // namespace

// Tells whether a placeholder in the text draws on one of the account numbers. Entries that were
// not found or have no records are passed over.
bool TextUsesAccount(const char* text, const std::vector<int>& accountNumbers)
{
    for (const CARSparaInfo& info : TraceText(text, nullptr)) {
        if (!info.m_found || !info.m_trace.m_Records)
            continue;
        for (const CARSparaKontoInfo& record : *info.m_trace.m_Records) {
            // When m_BSet is set, the base account is compared instead of the account itself. A
            // record with m_BaseAccount 1930 and m_Account 1935 then matches 1930 and not 1935.
            int number = info.m_trace.m_BSet ? record.m_BaseAccount : record.m_Account;
            for (int wanted : accountNumbers)
                if (number == wanted)
                    return true;
        }
    }
    return false;
}

// Tells whether a key found during the expansion equals one of the texts, ignoring case. The field
// manager is reloaded on each call, before the trace uses it.
bool TextUsesAccountText(const char* text, const std::vector<CString>* texts)
{
    CReportContext& context = GetReportContext();
    // Reloading or expanding can lead back into this function. The flag in the report context ends
    // such a nested call with false instead of letting it recurse.
    if (context.textUsesAccountTextRunning || !texts)
        return false;
    context.textUsesAccountTextRunning = true;
    // Clears the flag on every way out, exceptions included. If it stayed set, all later calls
    // would return false.
    struct Guard
    {
        CReportContext& c;
        ~Guard() { c.textUsesAccountTextRunning = false; }
    } guard{context};
    // Without a report controller the trace still runs, with a null field manager as in
    // TextUsesAccount.
    CArFieldMan* fieldMan = nullptr;
    if (CReportCtrl* ctrl = GetReportCtrl()) {
        fieldMan = &ctrl->m_fieldMan;
        fieldMan->Reload(ctrl);
    }
    for (const CARSparaInfo& info : TraceText(text, fieldMan)) {
        if (!info.m_found)
            continue;
        for (const CString& wanted : *texts)
            if (CompareNoCaseSv(info.m_key, wanted) == 0)
                return true;
    }
    return false;
}
