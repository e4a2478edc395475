/*
 * Puts fiscal year ends on both sides of 31 January 2013 into the shared data and checks what
 * IsDateFrom20130131, which takes no argument, makes of them.
 */
#include "../framework/BaseTestSupport.h"

#include "schedules/balances/BalanceSchedules.h"
#include "schedules/balances/RuleDate2013.h"

namespace {

class RuleDate2013Test : public BaseScheduleTest
{
};

TEST_F(RuleDate2013Test, FiscalYearsEndingFrom31January2013)
{
    RegisterBalanceSchedules();
    struct Case
    {
        CPDate end;
        bool expected;
    } cases[] = {
        {CPDate(2013, 12, 31), true}, {CPDate(2013, 1, 31), true}, {CPDate(2013, 1, 30), false},
        {CPDate(2012, 12, 31), false}, {CPDate(), false},
    };
    // The limit is inclusive: 2013-01-31 gives true, 2013-01-30 false, and a default-built date
    // false.
    for (const Case& c : cases) {
        GetBokfData().m_FiscalYearEnd = c.end;
        EXPECT_EQ(IsDateFrom20130131(), c.expected) << c.end.FormatDate(2, '-');
    }
}

} // namespace
