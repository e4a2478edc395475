/*
 * Searches the annual report for a text by walking it with the visitor: entering a heading makes
 * it the current one, and the first match in a table or text item under it stores its reference
 * name. The current heading is then cleared, so later matches add nothing until another heading is
 * entered.
 */
#include "company/checks/RepVisitorFindString.h"

#include "report/RepTabell.h"
#include "report/ReportDoc.h"
#include "values/StrUtil.h"

CString HeadingReferenceName(CReportRub& heading)
{
    // The numbered form when the heading is a numbered note; its name otherwise.
    return heading.GetHeadingText(1);
}

bool CRepVisitorFindString::Holds(const CString& text) const
{
    // An empty search text matches nothing, so it cannot turn every heading into a hit. Position 0
    // is a match too.
    return !m_searchText.IsEmpty() && !text.IsEmpty() && FindText(text.GetString(), m_searchText.GetString(), 0, false) >= 0;
}

void CRepVisitorFindString::RecordHit()
{
    if (!m_current)
        return;
    m_hits.push_back(HeadingReferenceName(*m_current));
    m_current = nullptr;
}

void CRepVisitorFindString::VisitRub(CReportRub* heading)
{
    if (!heading)
        return;
    m_current = heading;
    CRepVisitorAllData::VisitRub(heading);
}

void CRepVisitorFindString::VisitTable(CRepTabell* table)
{
    if (!table)
        return;
    const int columns = table->GetColumnCount();
    for (int c = 0; c < columns; ++c) {
        if (Holds(table->GetColumnHeading(c, true))) {
            RecordHit();
            return;
        }
    }
    for (int r = 0; r < table->GetRowCount(); ++r) {
        const CRepTabellRad* row = table->GetRow(r);
        if (!row)
            continue;
        // A row may hold fewer cells than the table has columns, so both limits apply.
        for (int c = 0; c < columns && c < row->GetCellCount(); ++c) {
            const CRepTabellCell* cell = row->GetCell(c);
            if (cell && (Holds(cell->m_swedishText) || Holds(cell->m_englishText))) {
                RecordHit();
                return;
            }
        }
    }
}

void CRepVisitorFindString::VisitText(CRepText* text)
{
    if (text && Holds(text->m_swedishText))
        RecordHit();
}
