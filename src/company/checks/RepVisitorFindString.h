#pragma once

// The headings of the annual report whose texts hold a given text (letters compared without
// regard to case): a heading's Swedish texts, its tables' Swedish column headings and the
// Swedish and English texts of their cells. Each heading gives at most one hit, named by its
// reference name ("Not %d %s" for a numbered note, else its name); a sub-heading gives its own.

#include "report/RepVisitor.h"

#include <vector>

class CRepVisitorFindString : public CRepVisitorAllData
{
public:
    explicit CRepVisitorFindString(const CString& searchText) : m_searchText(searchText) {}

    void VisitRub(CReportRub* heading) override;
    void VisitTable(CRepTabell* table) override;
    void VisitText(CRepText* text) override;

    int GetHitCount() const { return static_cast<int>(m_hits.size()); }
    CString GetHit(int index) const { return m_hits[static_cast<size_t>(index)]; }

private:
    bool Holds(const CString& text) const;
    void RecordHit();

    CString m_searchText;
    std::vector<CString> m_hits;
    CReportRub* m_current = nullptr;
};

// The heading's reference name: "Not %d %s" for a numbered note, else its name.
CString HeadingReferenceName(CReportRub& heading);
