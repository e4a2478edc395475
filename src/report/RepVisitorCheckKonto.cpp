/*
 * Walks a report's data document and has the sums of a chosen alternative's tables computed again
 * where one of them uses a listed account. RecheckReportAccounts starts the walk and returns the
 * count; VisitRub decides for each heading whether to recompute or to go on with the base walk.
 * The report's fields are fetched at the first hit and reused for later ones.
 */
#include "report/RepVisitorCheckKonto.h"

#include "data/KontoBuf.h"
#include "data/SaldoFromRadID.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "report/RepTabell.h"

CRepVisitorCheckKonto::CRepVisitorCheckKonto(std::vector<int> accounts) : m_accounts(std::move(accounts)) {}

void CRepVisitorCheckKonto::VisitCtrl(CReportCtrl* ctrl)
{
    if (!m_accounts.empty())
        CRepVisitorAllData::VisitCtrl(ctrl);
}

void CRepVisitorCheckKonto::VisitDoc(CReportDoc* doc)
{
    if (doc && !m_accounts.empty())
        CRepVisitorAllData::VisitDoc(doc);
}

void CRepVisitorCheckKonto::VisitRub(CReportRub* heading)
{
    // A heading without a name gets no alternative here, so it is not refreshed itself and the
    // walk goes on below it.
    CReportAlt* alternative = heading->GetName().IsEmpty() ? nullptr : heading->GetChosenAlternative();
    std::vector<CRepTabell*> tables;
    bool uses = false;
    for (int i = 0; alternative && i < alternative->GetItemCount(); ++i) {
        CRepAltItem* item = alternative->GetItem(i);
        if (item->GetKind() != REPITEM_TABLE)
            continue;
        auto* table = static_cast<CRepTabell*>(item);
        tables.push_back(table);
        // After the first match no further table is asked, but the loop still collects them, since
        // all are recomputed together.
        uses = uses || table->UsesAccount(m_accounts);
    }
    if (!uses) {
        CRepVisitorAllData::VisitRub(heading);
        return;
    }
    // The amounts as the report computes them now; the chart answers with its current balances.
    if (!m_fieldsRead) {
        CReportCtrl* ctrl = GetReportCtrl();
        m_fields = ctrl ? &ctrl->RefreshFieldValues() : nullptr;
        m_fieldsRead = true;
    }
    CSaldoFromRadID rows;
    CKontoBuf accounts;
    CRepCellContext context{rows, accounts, m_fields};
    for (CRepTabell* table : tables)
        table->RecalculateSums(context, true);
    ++m_refreshed;
}

int RecheckReportAccounts(const std::vector<int>& accounts)
{
    CReportCtrl* ctrl = GetReportCtrl();
    if (accounts.empty() || !ctrl || !ctrl->GetDataDocument())
        return 0;
    CRepVisitorCheckKonto visitor(accounts);
    visitor.VisitCtrl(ctrl);
    return visitor.GetRefreshedCount();
}
