/*
 * Reads a linking template from one of two XML layouts into flat lists, tells which of its rows a
 * heading offers, and backs the grid in which a table's rows or cells are given references to
 * them. The lists are tied together by index: a heading's position and an alternative's first row
 * mark where a run starts, and the next entry marks where it ends. Use counts come from a walk
 * over the report and are then kept in step by the grid's edits. Edits stay in a copy of the table
 * until ApplyToDocument writes them back, so template, choice and counters must be set before
 * editing starts.
 */
#include "reporteditor/ArKopplaRef.h"

#include "data/KontoBuf.h"
#include "data/SaldoFromRadID.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "report/RepTabell.h"
#include "report/RepVisitor.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "system/XMLReader.h"
#include "ui/controls/PComboDialog.h"
#include "ui/controls/grids/PGrid.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The text behind this id is used as a format string with the file path as its single argument, so
// a translation has to keep its one %s.
constexpr unsigned IDS_KOPPLAREF_NOT_FOUND = 32531;
constexpr unsigned IDS_KOPPLAREF_DAMAGED_DEFAULT = 32532;
constexpr unsigned IDS_KOPPLAREF_DAMAGED_USER = 32533;
constexpr unsigned IDS_KOPPLAREF_IN_USE = 32534;
constexpr unsigned IDS_KOPPLAREF_TEXT_CAPTION = 32540;
constexpr unsigned IDS_KOPPLAREF_NAME_CAPTION = 32541;
constexpr unsigned IDS_KOPPLAREF_REF_CAPTION = 32542;
constexpr unsigned IDS_KOPPLAREF_LIST_HEADER = 32543;
constexpr unsigned IDS_KOPPLAREF_OK_CANCEL = 32544;
constexpr unsigned IDS_KOPPLAREF_OK = 32549;
constexpr unsigned IDS_OUT_OF_MEMORY = 60133;

// The two control kinds GetCellControl hands to the grid: the plain one for text and name cells,
// the drop-down for reference cells.
constexpr int kGridEdit = 608;
constexpr int kGridDialogCombo = 612;

// XML node names that start with '#', such as #text and #comment, belong to whitespace, text and
// comments between the tags. Leaving them out lets the readers walk indented files as if they held
// elements alone. A null node counts as no element, so the end of a sibling list can be passed in.
bool IsElement(const CPXMLNode& node)
{
    if (!node)
        return false;
    const CString name = GetXmlNodeName(node);
    return !name.IsEmpty() && name[0] != '#';
}

CPXMLNode FirstElement(const CPXMLNode& node)
{
    CPXMLNode child = XmlFirstChild(node);
    while (child && !IsElement(child))
        child = XmlNextSibling(child);
    return child;
}

CPXMLNode NextElement(const CPXMLNode& node)
{
    CPXMLNode next = XmlNextSibling(node);
    while (next && !IsElement(next))
        next = XmlNextSibling(next);
    return next;
}

// Looks at direct children, not deeper, and returns the first match. Without a match the result is
// a null node, which the callers test before going on.
CPXMLNode ChildNamed(const CPXMLNode& node, const char* name)
{
    for (CPXMLNode child = FirstElement(node); child; child = NextElement(child))
        if (GetXmlNodeName(child) == name)
            return child;
    return CPXMLNode();
}

CString Attribute(const CPXMLNode& node, const char* name)
{
    CString value;
    GetXmlNodeAttribute(node, name, value);
    return value;
}

// Text that does not start with a number gives 0, and trailing characters are ignored: "12abc"
// gives 12. The clamp keeps a value too large for int from wrapping where long is wider, and the
// lower bound leaves out the smallest int so that the result can be negated.
int IntAttribute(const CPXMLNode& node, const char* name)
{
    const CString text = Attribute(node, name);
    const long value = std::strtol(text.GetString(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, -0x7fffffffL, 0x7fffffffL));
}

// The checks every read makes before parsing: the file exists and can be held.
KopplaRefReadResult CheckFile(const CString& path)
{
    std::error_code ec;
    const std::filesystem::path p(std::string(path.GetString()));
    // The error_code overload reports a bad path or a denied folder through the result instead of
    // throwing.
    if (path.IsEmpty() || !std::filesystem::is_regular_file(p, ec))
        return KopplaRefReadResult::NotFound;
    const auto size = std::filesystem::file_size(p, ec);
    // The file can disappear or become unreadable between the two calls; that ends as NotFound as
    // well.
    if (ec)
        return KopplaRefReadResult::NotFound;
    if (size > kMaxReferenceTemplateBytes)
        return KopplaRefReadResult::TooLarge;
    return KopplaRefReadResult::Ok;
}

// The flag is set first so that both Init and LoadFile run with it; the user is told of a failure
// in ReadReferenceTemplate. LoadFile is reached only after Init has succeeded.
bool LoadQuiet(CPXMLReader& reader, const CString& path)
{
    reader.quiet = true;
    return reader.Init() && reader.LoadFile(path);
}

// One heading element of the default format and the headings that follow it as siblings.
void ReadDefaultHeadings(CPXMLNode heading, CKopplaRefTemplate& out, int depth)
{
    // Nesting deeper than any template goes is not followed (a hostile file could recurse).
    if (depth > 64)
        return;
    for (; heading; heading = NextElement(heading)) {
        // A heading is recorded at its first alternative that has rows. One without such an
        // alternative gets no entry, but the headings nested in it are still read.
        bool registered = false;
        if (CPXMLNode alternatives = ChildNamed(heading, "AlternativRader")) {
            for (CPXMLNode alt = FirstElement(alternatives); alt; alt = NextElement(alt)) {
                CPXMLNode row = FirstElement(alt);
                if (!row)
                    continue;
                if (!registered) {
                    CRubrikRadInfo info;
                    info.radNamn = Attribute(heading, "Namn");
                    info.docId = Attribute(heading, "DocID");
                    // Taken before the alternative is appended, so it is the index that
                    // alternative will get. If heading A has two alternatives with rows and B
                    // follows, A gets 0 and B gets 2.
                    info.pos = static_cast<int>(out.alternatives.size());
                    out.headings.push_back(info);
                    registered = true;
                }
                CAlternativRadInfo alternative;
                alternative.name = Attribute(alt, "Namn");
                alternative.isDefault = Attribute(alt, "Default") == "1";
                // Same scheme one step down: alternatives with 3 and 2 rows at the start of the
                // file get 0 and 3, and the next one gets 5. No end is stored, so the order of the
                // three lists must not be changed afterwards.
                alternative.firstRow = static_cast<int>(out.rows.size());
                out.alternatives.push_back(alternative);
                for (; row; row = NextElement(row)) {
                    CNotRadInfo info;
                    info.radNamn = Attribute(row, "RadNamn");
                    info.kopplingsRef = Attribute(row, "KopplingsRef");
                    out.rows.push_back(info);
                }
            }
        }
        // Nested headings are appended after their parent and before the parent's next sibling.
        // That keeps the positions rising through the list, which HeadingAlternatives relies on to
        // find where a heading ends.
        if (CPXMLNode nested = ChildNamed(heading, "RubrikRad"))
            ReadDefaultHeadings(nested, out, depth + 1);
    }
}

} // namespace

KopplaRefReadResult ReadDefaultReferenceTemplate(const CString& path, CKopplaRefTemplate& out)
{
    if (KopplaRefReadResult checked = CheckFile(path); checked != KopplaRefReadResult::Ok)
        return checked;
    CPXMLReader reader;
    if (!LoadQuiet(reader, path))
        return KopplaRefReadResult::Damaged;
    CPXMLNode root = reader.SelectNodeFrom(CPXMLNode(), "/Export");
    // Each step is taken only if the one before found its element, so a file with another root
    // ends in the same Damaged result as one without headings.
    CPXMLNode headings = root ? ChildNamed(root, "RubrikRader") : CPXMLNode();
    if (!headings)
        return KopplaRefReadResult::Damaged;
    out.Clear();
    ReadDefaultHeadings(FirstElement(headings), out, 0);
    return KopplaRefReadResult::Ok;
}

KopplaRefReadResult ReadUserReferenceTemplate(const CString& path, CKopplaRefTemplate& out)
{
    if (KopplaRefReadResult checked = CheckFile(path); checked != KopplaRefReadResult::Ok)
        return checked;
    CPXMLReader reader;
    if (!LoadQuiet(reader, path))
        return KopplaRefReadResult::Damaged;
    CPXMLNode root = reader.SelectNodeFrom(CPXMLNode(), "/Export");
    CPXMLNode note = root ? ChildNamed(root, "ArsRedovisningKopplingsRefNot") : CPXMLNode();
    CPXMLNode headings = note ? ChildNamed(note, "RubrikRader") : CPXMLNode();
    CPXMLNode rows = note ? ChildNamed(note, "NotRader") : CPXMLNode();
    // Both lists must be present, though either may be empty: an empty one still gives Ok, with
    // nothing to choose from.
    if (!headings || !rows)
        return KopplaRefReadResult::Damaged;
    out.Clear();
    out.unit = Attribute(note, "Enhet");
    for (CPXMLNode h = FirstElement(headings); h; h = NextElement(h)) {
        CRubrikRadInfo info;
        info.unikId = IntAttribute(h, "UnikID");
        info.radNamn = Attribute(h, "RadNamn");
        // The position is stored as the file gives it, even if negative or beyond the rows.
        // ReferenceChoices limits it when it is used, so other code that indexes with it must do
        // the same.
        info.pos = IntAttribute(h, "Pos");
        info.level = IntAttribute(h, "Level");
        info.docId = Attribute(h, "DocID");
        out.headings.push_back(info);
    }
    // File order is kept, because the headings' positions count rows in this order.
    for (CPXMLNode r = FirstElement(rows); r; r = NextElement(r)) {
        CNotRadInfo info;
        info.unikId = IntAttribute(r, "UnikID");
        info.radNamn = Attribute(r, "RadNamn");
        info.kopplingsRef = Attribute(r, "KopplingsRef");
        out.rows.push_back(info);
    }
    return KopplaRefReadResult::Ok;
}

// Reads in the chosen format and turns any failure into one warning, after which it returns false.
// On false the caller still has its earlier template, since the readers clear it only when they
// are going to fill it.
bool ReadReferenceTemplate(const CString& path, bool userFormat, CKopplaRefTemplate& out)
{
    const KopplaRefReadResult result =
        userFormat ? ReadUserReferenceTemplate(path, out) : ReadDefaultReferenceTemplate(path, out);
    CString text;
    switch (result) {
    case KopplaRefReadResult::Ok:
        return true;
    case KopplaRefReadResult::NotFound:
        text.Format(LoadResString(IDS_KOPPLAREF_NOT_FOUND).GetString(), path.GetString());
        break;
    case KopplaRefReadResult::TooLarge:
        text = LoadResString(IDS_OUT_OF_MEMORY);
        break;
    case KopplaRefReadResult::Damaged:
        text = LoadResString(userFormat ? IDS_KOPPLAREF_DAMAGED_USER : IDS_KOPPLAREF_DAMAGED_DEFAULT);
        break;
    }
    PMessageBoxWarning(text, LoadResString(IDS_KOPPLAREF_OK));
    return false;
}

// A heading owns the alternatives from its own position up to that of the next heading, and the
// last heading those up to the end. With positions 0 and 2 and five alternatives, heading 0 gives
// 0 and 1, heading 1 gives 2, 3 and 4. An index outside the headings gives an empty list.
std::vector<int> HeadingAlternatives(const CKopplaRefTemplate& tmpl, int headingIndex)
{
    std::vector<int> result;
    const int count = static_cast<int>(tmpl.headings.size());
    if (headingIndex < 0 || headingIndex >= count)
        return result;
    const int alternatives = static_cast<int>(tmpl.alternatives.size());
    const int first = std::clamp(tmpl.headings[static_cast<size_t>(headingIndex)].pos, 0, alternatives);
    // The lower bound is the start already limited above, so a following position that lies before
    // it gives an empty range instead of a backward one.
    const int end = headingIndex + 1 < count
                        ? std::clamp(tmpl.headings[static_cast<size_t>(headingIndex) + 1].pos, first, alternatives)
                        : alternatives;
    for (int i = first; i < end; ++i)
        result.push_back(i);
    return result;
}

std::vector<int> ReferenceChoices(const CKopplaRefTemplate& tmpl, bool userFormat, int headingIndex,
                                  int alternativeIndex)
{
    std::vector<int> result;
    const int rows = static_cast<int>(tmpl.rows.size());
    const int count = static_cast<int>(tmpl.headings.size());
    if (headingIndex < 0 || headingIndex >= count)
        return result;
    int first = 0;
    int end = rows;
    // In the user format a heading also covers its subheadings, so the search passes over deeper
    // levels. With ten rows and headings at position 0 level 1, position 2 level 2 and position 5
    // level 1, the first offers rows 0 to 4 and the second rows 2 to 4. If no later heading is at
    // the same or a smaller level, the range runs to the last row.
    if (userFormat) {
        const CRubrikRadInfo& heading = tmpl.headings[static_cast<size_t>(headingIndex)];
        first = std::clamp(heading.pos, 0, rows);
        for (int i = headingIndex + 1; i < count; ++i)
            if (tmpl.headings[static_cast<size_t>(i)].level <= heading.level) {
                end = std::clamp(tmpl.headings[static_cast<size_t>(i)].pos, first, rows);
                break;
            }
    } else {
        // The index given counts within the heading and is translated here to one in the whole
        // template. The range then ends at the next alternative in the template, even when that
        // belongs to another heading, since the rows of all headings lie in one list.
        const std::vector<int> alternatives = HeadingAlternatives(tmpl, headingIndex);
        if (alternativeIndex < 0 || alternativeIndex >= static_cast<int>(alternatives.size()))
            return result;
        const int alt = alternatives[static_cast<size_t>(alternativeIndex)];
        first = std::clamp(tmpl.alternatives[static_cast<size_t>(alt)].firstRow, 0, rows);
        if (alt + 1 < static_cast<int>(tmpl.alternatives.size()))
            end = std::clamp(tmpl.alternatives[static_cast<size_t>(alt) + 1].firstRow, first, rows);
    }
    for (int i = first; i < end; ++i)
        result.push_back(i);
    return result;
}

CString GetDefaultReferenceTemplatePath()
{
    return GetTemplateFilePath("LumaroMall.xml");
}

// ---- Counters -----------------------------------------------------------------------------------

int ReferenceCount(const std::map<CString, CString>& counter, const CString& reference)
{
    auto it = counter.find(reference);
    return it == counter.end() ? 0 : std::atoi(it->second.GetString());
}

// A reference not yet in the map starts from 0 and is stored as "1".
void CountReferenceUp(std::map<CString, CString>& counter, const CString& reference)
{
    CString text;
    text.Format("%d", ReferenceCount(counter, reference) + 1);
    counter[reference] = text;
}

// Going from "2" leaves "1"; going from "1" removes the entry, so no zero counts are left in the
// map. A reference that is not there is ignored, which lets a caller count down without checking
// first.
void CountReferenceDown(std::map<CString, CString>& counter, const CString& reference)
{
    auto it = counter.find(reference);
    if (it == counter.end())
        return;
    const int count = std::atoi(it->second.GetString()) - 1;
    if (count < 1) {
        counter.erase(it);
        return;
    }
    it->second.Format("%d", count);
}

namespace {
// The key is trimmed in a local copy and compared without regard to case, so stray blanks around
// the year text in a template do not hide a column.
bool YearIs(const CRepTabell& table, int column, const char* year)
{
    CString key = table.GetColumnYearKey(column);
    key.Trim();
    return CompareNoCaseSv(key, year) == 0;
}

// Counts every table of the data document in its heading's mode.
class CRepVisitorKopplingRef : public CRepVisitorAllData
{
public:
    CRepVisitorKopplingRef(CKopplaRefCounters& counters, const CRepTabell* overrideTable, int overrideRowLevel)
        : m_counters(counters), m_override(overrideTable), m_overrideRowLevel(overrideRowLevel)
    {
    }
    void VisitRub(CReportRub* heading) override
    {
        // The outer heading is put back after the nested walk. Otherwise a table that follows a
        // subheading would be counted in the subheading's mode.
        CReportRub* outer = m_heading;
        m_heading = heading;
        CRepVisitorAllData::VisitRub(heading);
        m_heading = outer;
    }
    void VisitTable(CRepTabell* table) override
    {
        CRepCellContext context{m_rowBalances, m_balances, m_fieldMan};
        table->RecalculateSums(context, true);
        // A table met outside any heading is counted by cell.
        bool rowLevel = m_heading && m_heading->GetLinkRowLevel() == 1;
        if (table == m_override && m_overrideRowLevel >= 0)
            rowLevel = m_overrideRowLevel == 1;
        // In row mode a reference counts once for each year the table shows, however many columns
        // that year has. A row in a table with two current-year columns and no previous one adds 1
        // to the current count; in cell mode the same reference in both cells would add 2.
        if (rowLevel) {
            const bool current = CountYearColumns(*table, true) > 0;
            const bool previous = CountYearColumns(*table, false) > 0;
            for (int r = 0; r < table->GetRowCount(); ++r) {
                const CString& reference = table->GetRow(r)->m_linkReference;
                if (reference.IsEmpty())
                    continue;
                if (current)
                    CountReferenceUp(m_counters.current, reference);
                if (previous)
                    CountReferenceUp(m_counters.previous, reference);
            }
            return;
        }
        for (int c = 0; c < table->GetColumnCount(); ++c) {
            std::map<CString, CString>* counter = IsCurrentYearColumn(*table, c)    ? &m_counters.current
                                                  : IsPreviousYearColumn(*table, c) ? &m_counters.previous
                                                                                    : nullptr;
            // Columns of neither year, such as the text column, do not take part.
            if (!counter)
                continue;
            for (int r = 0; r < table->GetRowCount(); ++r)
                if (const CRepTabellCell* cell = table->GetCell(c, r); cell && !cell->m_linkRowReference.IsEmpty())
                    CountReferenceUp(*counter, cell->m_linkRowReference);
        }
    }

private:
    CKopplaRefCounters& m_counters;
    const CRepTabell* m_override;
    int m_overrideRowLevel;
    CReportRub* m_heading = nullptr;
    CSaldoFromRadID m_rowBalances;
    CKontoBuf m_balances;
    // The counts read no shown value: the sums are renewed without the company's fields.
    const CArFieldMan* m_fieldMan = nullptr;
};
} // namespace

bool IsCurrentYearColumn(const CRepTabell& table, int column)
{
    return YearIs(table, column, "Aktuellt");
}

bool IsPreviousYearColumn(const CRepTabell& table, int column)
{
    return YearIs(table, column, "Föregående");
}

int CountYearColumns(const CRepTabell& table, bool current)
{
    int count = 0;
    for (int c = 0; c < table.GetColumnCount(); ++c)
        if (current ? IsCurrentYearColumn(table, c) : IsPreviousYearColumn(table, c))
            ++count;
    return count;
}

// The counters are emptied first, so the result replaces earlier counts, including those changed
// by edits in the grid. A negative override level leaves the given table in its heading's mode.
// The document is not const because the walk recalculates the sums of its tables.
void CountReferenceUses(CReportDoc& document, CKopplaRefCounters& counters, const CRepTabell* overrideTable,
                        int overrideRowLevel)
{
    counters.Clear();
    CRepVisitorKopplingRef visitor(counters, overrideTable, overrideRowLevel);
    visitor.VisitDoc(&document);
}

// ---- Grid data ----------------------------------------------------------------------------------

CARKopplaRefData::CARKopplaRefData(CReportRub* heading, CRepTabell* table)
    : m_heading(heading), m_table(table), m_work(std::make_unique<CRepTabell>(*table))
{
    m_workAltIndex = heading ? heading->GetLinkAlternativeIndex() : -1;
    m_workRowLevel = heading && heading->GetLinkRowLevel() == 1 ? 1 : 0;
    m_workDocId = heading ? heading->GetDocumentId() : CString();
    m_rowLevel = m_workRowLevel == 1;
    // The map is built in both modes, so SetRowLevel can switch without rebuilding it. Entry 0 is
    // the text column, marked as a name column so that it is not taken for a reference. Each year
    // column then adds a name and a reference entry: year columns 2 and 3 give five grid columns,
    // with names at 1 and 3 and references at 2 and 4.
    m_columns.push_back({true, 0, false});
    for (int c = 0; c < m_work->GetColumnCount(); ++c) {
        const bool current = IsCurrentYearColumn(*m_work, c);
        if (!current && !IsPreviousYearColumn(*m_work, c))
            continue;
        m_columns.push_back({true, c, current});
        m_columns.push_back({false, c, current});
    }
    m_question = LoadResString(IDS_KOPPLAREF_IN_USE);
}

// Defined here because the header only declares CRepTabell, and the unique_ptr needs the full type
// to delete the working copy.
CARKopplaRefData::~CARKopplaRefData() = default;

// By cell, the grid has an extra row at the top with the table's own column headings, so grid row
// 1 is table row 0. By row there is no such row and the numbers agree.
int CARKopplaRefData::GetRowCount()
{
    return m_work->GetRowCount() + (m_rowLevel ? 0 : 1);
}

int CARKopplaRefData::GetColCount()
{
    return m_rowLevel ? 3 : static_cast<int>(m_columns.size());
}

// Relies on the pairs in the column map: odd columns are names, even ones above 0 are references.
// This holds for the three columns of row mode too.
CString& CARKopplaRefData::GetColumnHeading(CString& text, int col)
{
    text = LoadResString(col == 0       ? IDS_KOPPLAREF_TEXT_CAPTION
                         : col % 2 == 1 ? IDS_KOPPLAREF_NAME_CAPTION
                                        : IDS_KOPPLAREF_REF_CAPTION);
    return text;
}

// Searches the whole template, not just the rows offered for the chosen heading, so a link made
// under another heading still shows its name. If several rows share a reference, the first one
// gives the name.
CString CARKopplaRefData::NameOf(const CString& reference) const
{
    if (reference.IsEmpty() || !m_template)
        return CString();
    for (const CNotRadInfo& row : m_template->rows)
        if (row.kopplingsRef == reference)
            return row.radNamn;
    return CString();
}

bool CARKopplaRefData::IsReferenceCell(int row, int col) const
{
    if (m_rowLevel)
        return col == 2 && row >= 0 && row < m_work->GetRowCount();
    return row >= 1 && row <= m_work->GetRowCount() && col > 0 && col < static_cast<int>(m_columns.size()) &&
           !m_columns[static_cast<size_t>(col)].nameColumn;
}

// Answers for name columns too, since both columns of a pair point to the same table column; by
// row, columns 1 and 2 both give the row's reference. Everything outside the grid's range gives an
// empty string.
CString CARKopplaRefData::GetReference(int row, int col) const
{
    if (m_rowLevel) {
        if (row < 0 || row >= m_work->GetRowCount() || col < 1 || col > 2)
            return CString();
        return m_work->GetRow(row)->m_linkReference;
    }
    if (row < 1 || row > m_work->GetRowCount() || col < 1 || col >= static_cast<int>(m_columns.size()))
        return CString();
    // The table takes the column first and the row second, the reverse of the grid's own order.
    const CRepTabellCell* cell = m_work->GetCell(m_columns[static_cast<size_t>(col)].tableColumn, row - 1);
    return cell ? cell->m_linkRowReference : CString();
}

CString& CARKopplaRefData::GetCellText(CString& text, int row, int col)
{
    text.Empty();
    if (!m_rowLevel && row == 0) {
        if (col > 0 && col < static_cast<int>(m_columns.size()))
            text = m_work->GetColumnHeading(m_columns[static_cast<size_t>(col)].tableColumn, true);
        return text;
    }
    const int tableRow = m_rowLevel ? row : row - 1;
    if (tableRow < 0 || tableRow >= m_work->GetRowCount())
        return text;
    if (col == 0) {
        text = m_work->GetCellText(0, tableRow);
        return text;
    }
    // A name column shows the name of the reference in the column to its right.
    if (IsReferenceCell(row, col))
        text = GetReference(row, col);
    else
        text = NameOf(GetReference(row, col + 1));
    return text;
}

bool CARKopplaRefData::RowTakesNoReference(int tableRow) const
{
    return m_work->RowHasSum(tableRow) || m_work->RowHasSubtotal(tableRow);
}

// The cell is tested first, so that the table is asked about sums only for a row that exists. Sum
// and subtotal rows take no reference in either mode.
bool CARKopplaRefData::IsReadOnly(int row, int col)
{
    if (!IsReferenceCell(row, col))
        return true;
    return RowTakesNoReference(m_rowLevel ? row : row - 1);
}

// An even share in whole percent, which may add up to less than 100: three columns get 33 each,
// five get 20.
int CARKopplaRefData::GetColumnPercent(int)
{
    return 100 / std::max(1, GetColCount());
}

int CARKopplaRefData::GetMinColumnWidth(int col)
{
    if (col == 0)
        return 150;
    if (m_rowLevel)
        return 0;
    return col % 2 == 1 ? 120 : 160;
}

int CARKopplaRefData::GetMaxColumnWidth(int col)
{
    return col == 0 ? 300 : 200;
}

COLORREF CARKopplaRefData::GetReadOnlyCellColor(int row, int col)
{
    // The program keeps no colour of its own for inactive cells: they take the plain grey.
    if (IsCellMarked(row, col))
        return CPGridData::GetReadOnlyCellColor(row, col);
    return RGB(192, 192, 192);
}

int CARKopplaRefData::GetCellControl(int row, int col)
{
    return IsReferenceCell(row, col) ? kGridDialogCombo : kGridEdit;
}

// Gives indices into the template's rows, and nothing until both a template and a heading have
// been set.
std::vector<int> CARKopplaRefData::Choices() const
{
    if (!m_template || m_headingIndex < 0)
        return {};
    return ReferenceChoices(*m_template, m_userFormat, m_headingIndex, m_alternativeIndex);
}

bool CARKopplaRefData::FillComboList(int, int row, int col, CPComboDialogList* list, char* typed, const CString&)
{
    // The typed text is handed over to this method: it is copied and then freed before the first
    // return, so no path leaks it and the caller must not use it again.
    const CString pattern = typed ? CString(typed) : CString();
    std::free(typed);
    if (!list || !IsReferenceCell(row, col))
        return false;
    for (int index : Choices()) {
        const CNotRadInfo& choice = m_template->rows[static_cast<size_t>(index)];
        CString text;
        // The tab splits the line into the list's two columns, name and reference. The pattern is
        // tried against the whole line, while the reference alone is the item's key.
        text.Format("%s\t%s", choice.radNamn.GetString(), choice.kopplingsRef.GetString());
        if (pattern.IsEmpty() || RowMatchesPattern(text, pattern))
            list->AddItemWithKey(text, choice.kopplingsRef);
    }
    return true;
}

bool CARKopplaRefData::GetComboValueColumn(int, int row, int col, int& column)
{
    // Counted from 0, this is the part after the tab in the lines FillComboList builds, so
    // choosing a line puts the reference into the cell and not the name.
    column = 1;
    return IsReferenceCell(row, col);
}

bool CARKopplaRefData::GetComboListHeader(int, int row, int col, CString& text)
{
    text = LoadResString(IDS_KOPPLAREF_LIST_HEADER);
    return IsReferenceCell(row, col);
}

bool CARKopplaRefData::StoreCellText(int row, int col, const CString& text)
{
    return SetReference(row, col, text);
}

bool CARKopplaRefData::SetReference(int row, int col, const CString& value)
{
    CString reference = value;
    // Trimmed before the comparison below, so that added blanks do not count as a change and text
    // of blanks alone clears the link.
    reference.Trim();
    if (IsReadOnly(row, col))
        return false;
    const CString old = GetReference(row, col);
    // An unchanged value is accepted without a question and without marking the data as modified.
    // Without this, confirming a cell as it stands would find its own use in the counters and ask
    // about it.
    if (old == reference)
        return true;
    const int tableRow = m_rowLevel ? row : row - 1;
    if (!reference.IsEmpty() && m_counters) {
        // By cell, the year of the edited column decides, so one reference can stand in a current
        // and a previous column without a question. By row, the reference applies to each year the
        // table has; with no year column nothing is checked or counted up.
        std::vector<std::map<CString, CString>*> checked;
        if (m_rowLevel) {
            if (CountYearColumns(*m_work, true) > 0)
                checked.push_back(&m_counters->current);
            if (CountYearColumns(*m_work, false) > 0)
                checked.push_back(&m_counters->previous);
        } else {
            checked.push_back(m_columns[static_cast<size_t>(col)].currentYear ? &m_counters->current
                                                                              : &m_counters->previous);
        }
        const bool used = std::any_of(checked.begin(), checked.end(),
                                      [&](auto* counter) { return ReferenceCount(*counter, reference) > 0; });
        // Asked before any counter or cell is touched, so an answer other than 1 leaves everything
        // as it was.
        if (used && PMessageBoxQuestion(m_question, LoadResString(IDS_KOPPLAREF_OK_CANCEL), 1, 2) != 1)
            return false;
        for (auto* counter : checked)
            CountReferenceUp(*counter, reference);
    }
    if (!old.IsEmpty() && m_counters) {
        CountReferenceDown(m_counters->current, old);
        CountReferenceDown(m_counters->previous, old);
    }
    if (m_rowLevel)
        m_work->GetRow(tableRow)->m_linkReference = reference;
    else if (CRepTabellCell* cell = m_work->GetCell(m_columns[static_cast<size_t>(col)].tableColumn, tableRow))
        cell->m_linkRowReference = reference;
    m_modified = true;
    // The whole grid is redrawn because the name column beside the edited cell follows from its
    // reference. The data can also be used without a grid window, and then this is skipped.
    if (CPGrid* grid = GetGridWindow(); grid && grid->m_hWnd)
        grid->Invalidate();
    return true;
}

// Both fields must change together: the first steers the grid, the second is what ApplyToDocument
// writes to the heading. Row and cell references are stored apart and are not converted, so those
// of the other mode remain in the working copy. Row and column counts change with the mode, while
// the counters are left as they are.
void CARKopplaRefData::SetRowLevel(bool rowLevel)
{
    m_rowLevel = rowLevel;
    m_workRowLevel = rowLevel ? 1 : 0;
}

// Writes into the existing table instead of replacing it, so pointers to it stay valid. Row and
// cell references are both copied, whichever mode is active.
void CARKopplaRefData::ApplyToDocument()
{
    if (m_heading) {
        m_heading->SetLinkAlternativeIndex(m_workAltIndex);
        m_heading->SetLinkRowLevel(m_workRowLevel ? 1 : 0);
        m_heading->SetDocumentId(m_workDocId);
    }
    // The smaller of the two sizes is used, so a table that has changed shape since the copy was
    // taken is not indexed past its end; rows beyond it stay untouched.
    const int rows = std::min(m_table->GetRowCount(), m_work->GetRowCount());
    for (int r = 0; r < rows; ++r) {
        CRepTabellRad* target = m_table->GetRow(r);
        const CRepTabellRad* source = m_work->GetRow(r);
        target->m_linkReference = source->m_linkReference;
        const int cells = std::min(target->GetCellCount(), source->GetCellCount());
        for (int c = 0; c < cells; ++c) {
            CRepTabellCell* to = m_table->GetCell(c, r);
            const CRepTabellCell* from = m_work->GetCell(c, r);
            if (!to || !from)
                continue;
            // The attributes are copied one by one. One that the dialog starts to edit must be
            // added to this list, or its change is lost with the working copy.
            to->m_swedishText = from->m_swedishText;
            to->m_englishText = from->m_englishText;
            to->m_fontName = from->m_fontName;
            to->m_fontSize = from->m_fontSize;
            to->m_bold = from->m_bold;
            to->m_italic = from->m_italic;
            to->m_underline = from->m_underline;
            to->m_textPlacement = from->m_textPlacement;
            to->m_reconcileWithNote = from->m_reconcileWithNote;
            to->m_reconcilePreviousWithNote = from->m_reconcilePreviousWithNote;
            to->m_roundingDifference = from->m_roundingDifference;
            to->m_typeOverride = from->m_typeOverride;
            to->m_linkRowReference = from->m_linkRowReference;
        }
    }
    m_table->SetModified();
}

// ---- Memory of the program run -----------------------------------------------------------------

CKopplaRefMemory& GetKopplaRefMemory()
{
    // Created at the first call and kept until the program ends, so the returned reference stays
    // valid. A reset assigns new values to this same object.
    static CKopplaRefMemory memory;
    return memory;
}

void ResetKopplaRefMemory()
{
    GetKopplaRefMemory() = CKopplaRefMemory();
}
