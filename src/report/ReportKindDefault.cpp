#include "report/ReportKindDefault.h"

#include "data/BasEquity.h"
#include "data/BokfData.h"
#include "data/DataHost.h"

// A sole trader and a partnership close their books with an annual-accounts statement under the
// bookkeeping act: they have no board to sign an annual report.
bool ClosesWithAnnualAccounts(int companyForm)
{
    return bas::IsOwnersForm(companyForm);
}

void EnsureReportKindDefault()
{
    CBokfData& data = GetBokfData();
    if (data.m_ClosingKind != CLOSINGKIND_NONE)
        return;
    switch (data.GetPeriodType()) {
    case PERIODTYPE_UNSET:
    case PERIODTYPE_ANNUAL:
        data.m_ClosingKind = ClosesWithAnnualAccounts(GetDataHost().GetCompanyFormCode()) ? CLOSINGKIND_ANNUAL_ACCOUNTS
                                                                                        : CLOSINGKIND_ANNUAL_REPORT;
        break;
    case PERIODTYPE_INTERIM:
        data.m_ClosingKind = CLOSINGKIND_INTERIM;
        break;
    default:
        break;
    }
}
