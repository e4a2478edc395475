/*
 * Counts the months of a closing's period and builds the path of its logo file.
 */
#include "company/CompanyPeriod.h"

#include "app/ProgramSession.h"
#include "data/BokfData.h"

namespace {

constexpr int kMostPeriodMonths = 18;

} // namespace

int CountPeriodMonths(const CPDate& from, const CPDate& to)
{
    if (!from.IsSet() || !to.IsSet())
        return 0;
    // July 2023 to June 2024 gives 1 * 12 - 7 + 6 + 1 = 12; the days play no part. A reversed
    // period falls below 1 and becomes 0.
    const int months = (to.GetYear() - from.GetYear()) * 12 - from.GetMonth() + to.GetMonth() + 1;
    return months >= 1 && months <= kMostPeriodMonths ? months : 0;
}

void SetPeriodMonths(CDInt& months, const CPDate& from, const CPDate& to)
{
    months.SetValue(CountPeriodMonths(from, to));
    months.RefreshCtrl();
}

CString GetLogoFilePath()
{
    const CProgramSession* app = GetProgramSession();
    if (!app || app->m_activeData.logoName.IsEmpty())
        return CString();
    CString folder = GetBokfData().GetClosingFolder();
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/')
        folder += "/";
    return folder + "Logo" + app->m_activeData.logoName;
}
