#pragma once

// Brings the amounts of the annual report up to date after accounts changed: every document
// whose chosen alternative has a table taking one of the accounts (its cells' formulas, by the
// account or by its base account) has the shown values of its tables computed again. A document
// that was refreshed is not looked into further; the others are walked down to their
// sub-documents. An empty list refreshes nothing.

#include "report/RepVisitor.h"

#include <vector>

class CArFieldMan;

class CRepVisitorCheckKonto : public CRepVisitorAllData
{
public:
    explicit CRepVisitorCheckKonto(std::vector<int> accounts);
    void VisitCtrl(CReportCtrl* ctrl) override;
    void VisitDoc(CReportDoc* doc) override;
    void VisitRub(CReportRub* heading) override;

    // The documents refreshed by the walks so far.
    int GetRefreshedCount() const { return m_refreshed; }

private:
    std::vector<int> m_accounts;
    int m_refreshed = 0;
    // The report's fields, read once per visitor.
    const CArFieldMan* m_fields = nullptr;
    bool m_fieldsRead = false;
};

// Runs the check over the data document of the open closing's report controller, when there is
// one; the number of documents refreshed.
int RecheckReportAccounts(const std::vector<int>& accounts);
