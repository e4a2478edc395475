/*
 * Tests with !(end < ruleDate), so the rule date itself already counts.
 */
#include "schedules/balances/RuleDate2013.h"

#include "data/BokfData.h"

bool IsDateFrom20130131()
{
    const CPDate& end = GetBokfData().m_FiscalYearEnd;
    const CPDate ruleDate(2013, 1, 31);
    return end.IsValid() && ruleDate.IsValid() && !(end < ruleDate);
}
