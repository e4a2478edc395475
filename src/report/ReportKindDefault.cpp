#include "report/ReportKindDefault.h"

#include "data/BokfData.h"
#include "data/DataHost.h"

namespace {

constexpr int kSoleTraderForm = 4;

} // namespace

void EnsureReportKindDefault()
{
    CBokfData& data = GetBokfData();
    if (data.m_ClosingKind != CLOSINGKIND_NONE)
        return;
    switch (data.GetPeriodType()) {
    case PERIODTYPE_UNSET:
    case PERIODTYPE_ANNUAL:
        data.m_ClosingKind = GetDataHost().GetCompanyFormCode() == kSoleTraderForm ? CLOSINGKIND_ANNUAL_ACCOUNTS
                                                                                 : CLOSINGKIND_ANNUAL_REPORT;
        break;
    case PERIODTYPE_INTERIM:
        data.m_ClosingKind = CLOSINGKIND_INTERIM;
        break;
    default:
        break;
    }
}
