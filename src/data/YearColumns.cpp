/*
 * Walks a report's element tree and rewrites year-column headings to their balance-sheet or
 * income-statement form. The visit order carries the data: a heading leaves its row links in the
 * visitor, and the tables after it look those ids up in two maps filled from the registered
 * source. The closing file's read level decides which steps a table goes through. The registered
 * source is a process-wide pointer, with an empty default behind it.
 */
#include "data/YearColumns.h"

#include "data/ClosingFileValues.h"

#include <initializer_list>

namespace {

CYearColumnSource g_defaultSource;
CYearColumnSource* g_source = nullptr;

// Spaces around the heading and letter case are ignored, so " #SUM# " would equal "#sum#".
bool HeadingIs(const CRepTable& table, int column, const char* name)
{
    CString heading = table.GetColumnHeading(column);
    heading.Trim();
    return heading.CompareNoCase(name) == 0;
}

bool HeadingIsOneOf(const CRepTable& table, int column, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (HeadingIs(table, column, name))
            return true;
    return false;
}

CString IdKey(int id)
{
    CString key;
    key.Format("%d", id);
    return key;
}

} // namespace

void CRepElement::Accept(CRepElementVisitor& visitor)
{
    visitor.VisitElement(*this);
}

void CRepHeading::Accept(CRepElementVisitor& visitor)
{
    visitor.VisitHeading(*this);
}

void CRepTable::Accept(CRepElementVisitor& visitor)
{
    visitor.VisitTable(*this);
}

void CRepElementVisitor::VisitDocument(CRepElement& document)
{
    for (int i = 0; i < document.GetChildCount(); ++i)
        if (CRepElement* child = document.GetChild(i))
            child->Accept(*this);
}

void CRepElementVisitor::VisitElement(CRepElement& element)
{
    for (int i = 0; i < element.GetChildCount(); ++i)
        if (CRepElement* child = element.GetChild(i))
            child->Accept(*this);
}

CYearColumnSource& GetYearColumnSource()
{
    return g_source ? *g_source : g_defaultSource;
}

CYearColumnSource* SetYearColumnSource(CYearColumnSource* source)
{
    // The previous pointer is null when the default was in use, so passing the result back later
    // restores either state.
    CYearColumnSource* previous = g_source;
    g_source = source;
    return previous;
}

void CRepVisitorUpdateVersion::VisitHeading(CRepHeading& heading)
{
    // Stored before the children are visited, because tables beneath this heading need the links.
    // A heading without links leaves the earlier ones in force.
    if (heading.HasRowLinks()) {
        m_hasLinks = true;
        m_linkText = heading.GetRowLinkText();
    }
    CRepElementVisitorAllData::VisitHeading(heading);
}

void CRepVisitorUpdateVersion::VisitTable(CRepTable& table)
{
    // Level 20 gets both sum marks and renaming, level 30 only renaming, level 36 neither. Sum
    // marks need no row links, so they come before the link test.
    const int level = GetCurrentReadLevel();
    if (level <= 22)
        MarkSumCells(table);
    if (level > 35)
        return;
    if (!m_mapsBuilt)
        BuildMaps();
    if (!m_hasLinks)
        return;

    bool balanceSheet = false;
    bool incomeStatement = false;
    const CString& links = m_linkText;
    int start = 0;
    // "12, 15" is tested as "12" and "15". An empty piece ends the scan, so "12,,15" never reaches
    // 15.
    while (start <= links.GetLength()) {
        int comma = links.Find(',', start);
        CString id = comma < 0 ? links.Mid(start) : links.Mid(start, comma - start);
        id.Trim();
        if (id.IsEmpty())
            break;
        balanceSheet = balanceSheet || m_balanceSheet.count(id) != 0;
        incomeStatement = incomeStatement || m_incomeStatement.count(id) != 0;
        if (comma < 0)
            break;
        start = comma + 1;
    }
    // Links that match both statements count as balance sheet.
    if (balanceSheet)
        RenameYearColumns(table, "#AKTÅRBR#", "#FGÅRBR#");
    else if (incomeStatement)
        RenameYearColumns(table, "#AKTÅRRR#", "#FGÅRRR#");
}

void CRepVisitorUpdateVersion::RenameYearColumns(CRepTable& table, const char* current, const char* previous)
{
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        const char* name = HeadingIs(table, column, "#AKTÅR#") ? current
                           : HeadingIs(table, column, "#FGÅR#") ? previous
                                                                 : nullptr;
        if (!name)
            continue;
        table.SetColumnHeading(column, name);
        table.OnColumnChanged(column);
    }
    table.OnChanged();
}

void CRepVisitorUpdateVersion::BuildMaps()
{
    CYearColumnSource& source = GetYearColumnSource();
    m_balanceSheet.clear();
    m_incomeStatement.clear();
    auto firstText = [](const CStatementRowText& row) { return row.texts.empty() ? CString() : row.texts[0]; };
    // Ids of -1 and rows of kind 2 stay out, so links to them convert nothing. The lookup tests
    // only whether the key exists; the text does not affect it.
    for (const CStatementRowText& row : source.GetBalanceSheetRows())
        if (row.id != -1 && row.kind != 2)
            m_balanceSheet[IdKey(row.id)] = firstText(row);
    for (const CStatementRowText& row : source.GetIncomeStatementRows())
        if (row.id != -1 && row.kind != 2)
            m_incomeStatement[IdKey(row.id)] = firstText(row);
    // These rows share the income-statement map and replace an entry with the same id. Kind is not
    // tested here. Absent texts become empty, which keeps both tabs in place.
    for (const CStatementRowText& row : source.GetFunctionStatementRows()) {
        if (row.id == -1)
            continue;
        auto text = [&](size_t i) { return i < row.texts.size() ? row.texts[i] : CString(); };
        m_incomeStatement[IdKey(row.id)] = text(0) + "\t" + text(1) + "\t" + text(3);
    }
    // Set even when the source gave no rows, so this visitor does not notice a source registered
    // later.
    m_mapsBuilt = true;
}

void CRepVisitorUpdateVersion::MarkSumCells(CRepTable& table)
{
    int currentColumn = -1;
    int previousColumn = -1;
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        if (HeadingIsOneOf(table, column, {"#AKTÅR#", "#AKTÅRRR#", "#AKTÅRBR#"})) {
            // A second column for the same year leaves the table without any marks.
            if (currentColumn >= 0)
                return;
            currentColumn = column;
        } else if (HeadingIsOneOf(table, column, {"#FGÅR#", "#FGÅRRR#", "#FGÅRBR#"})) {
            if (previousColumn >= 0)
                return;
            previousColumn = column;
        }
    }
    int sumRow = -1;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        for (int cell = 0; cell < table.GetCellCount(row); ++cell) {
            CString text = table.GetCellText(row, cell);
            text.Trim();
            if (text == "#SUM#") {
                sumRow = row;
                // Leaves only the cell loop, so the last row holding "#SUM#" wins.
                break;
            }
        }
    }
    if (currentColumn < 0 || previousColumn < 0 || sumRow < 0)
        return;
    // The column index doubles as the cell index, and the sum row may have fewer cells than the
    // table has columns.
    if (currentColumn < table.GetCellCount(sumRow))
        table.SetSumMark(sumRow, currentColumn, REPSUM_CURRENT_YEAR);
    if (previousColumn < table.GetCellCount(sumRow))
        table.SetSumMark(sumRow, previousColumn, REPSUM_PREVIOUS_YEAR);
}
