#pragma once

// Which of the eight standard documents the annual report holds as top-level headings, and
// whether a statement row that a note refers to exists in the statements the report shows.

#include "report/RepVisitor.h"

#include <cstdint>

class CRepVisitorRubrikFinder : public CRepVisitorAllData
{
public:
    CRepVisitorRubrikFinder() = default;

    void VisitRub(CReportRub* heading) override;
    // A row of the balance sheet shown, of the income statement of the closing's kind, or of the
    // function-classified income statement (ids 2000000001 to 2000000100).
    bool IsStatementRow(uint32_t rowId) const;

    int m_coverPage = 0;
    int m_incomeStatement = 0;
    int m_balanceSheet = 0;
    int m_functionIncomeStatement = 0;
    int m_adoptionCertificate = 0;
    int m_generalMeetingMinutes = 0;
    int m_auditorsReport = 0;
    int m_abridgedIncomeStatement = 0;
};
