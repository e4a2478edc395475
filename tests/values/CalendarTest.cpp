/*
 * Checks what a date can tell about the calendar: weekday, day of the year, ISO week, Easter,
 * Swedish holidays, working days and names. Most tests loop over a table of dates with the
 * expected answers, and resulting dates are compared as text, where an empty text means that there
 * is no date. The rules for dates are process-wide state, so the fixture resets them before and
 * after each test. The test about today must fix the clock before it asks, and the fixture takes
 * that clock back.
 */
#include "values/Calendar.h"

#include "ValueTestSupport.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

namespace {

class Calendar : public ::testing::Test
{
protected:
    void SetUp() override { ResetDateSettings(); }
    void TearDown() override
    {
        // Needed for TodayQuestions, whose fixed clock would otherwise still answer in tests that
        // run later in the same process.
        SetClockForTesting(nullptr);
        ResetDateSettings();
    }
};

// A date without value gives an empty text here, so failed lookups can be compared with "" in the
// same tables as real dates.
CString Iso(const CPDate& d) { return d.FormatDate(2, '-'); }

} // namespace

TEST_F(Calendar, WeekdaysRunOnOverTheReform)
{
    struct Case
    {
        CPDate date;
        // Monday is 0 and Sunday 6; a date without value gives -1.
        int mondayFirst;
        // Sunday is 0 here, so the number is the Monday-first one plus 1, modulo 7: Sunday
        // 2013-08-25 is 6 above and 0 here. The -1 of a missing date stays -1 and is not shifted
        // to 0.
        int sundayFirst;
    } cases[] = {
        {CPDate(2013, 1, 1), 1, 2},   {CPDate(1582, 10, 4), 3, 4}, {CPDate(1582, 10, 15), 4, 5},
        {CPDate(2013, 8, 25), 6, 0},  {CPDate(2013, 8, 24), 5, 6}, {CPDate(2000, 1, 3), 0, 1},
        {CPDate(), -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.GetDayOfWeek(), c.mondayFirst) << Iso(c.date);
        EXPECT_EQ(c.date.DayOfWeek(), c.mondayFirst) << Iso(c.date);
        EXPECT_EQ(c.date.GetDayOfWeekSundayFirst(), c.sundayFirst) << Iso(c.date);
    }
}

TEST_F(Calendar, DayOfYearAndLengths)
{
    EXPECT_EQ(CPDate(2013, 1, 1).GetDayOfYear(), 1);
    EXPECT_EQ(CPDate(2012, 12, 31).GetDayOfYear(), 366);
    // The ten dropped days are not counted: January to September have 273 days, 1 to 4 October
    // bring 277, and the 15th comes next as 278.
    EXPECT_EQ(CPDate(1582, 10, 15).GetDayOfYear(), 278);
    EXPECT_EQ(CPDate().GetDayOfYear(), -1);

    EXPECT_EQ(GetDaysInMonth(2012, 2), 29);
    EXPECT_EQ(GetDaysInMonth(1900, 2), 28);
    // Year 99 lies just below the first supported year, 100, and is answered with -1 instead of a
    // length.
    EXPECT_EQ(GetDaysInMonth(99, 1), -1);
    EXPECT_EQ(GetDaysInMonth(2013, 13), -1);
    EXPECT_EQ(CPDate(2012, 2, 10).GetDaysInMonth(), 29);
    EXPECT_EQ(CPDate().GetDaysInMonth(), -1);
    EXPECT_EQ(GetDaysInYear(2000), 366);
    // 2100 is divisible by 100 but not by 400, so it has no leap day; 2000 above has one.
    EXPECT_EQ(GetDaysInYear(2100), 365);
    EXPECT_EQ(GetDaysInYear(99), -1);
    EXPECT_TRUE(CPDate(2012, 5, 5).IsLeapYear());
    EXPECT_FALSE(CPDate().IsLeapYear());
}

// An ISO week belongs to the year that holds its Thursday, so days near New Year can carry a week
// of the neighbouring year. Monday 2013-12-30 has its Thursday on 2014-01-02 and is in week 1;
// Friday 2016-01-01 has its Thursday on 2015-12-31 and is in week 53.
TEST_F(Calendar, IsoWeekNumbers)
{
    struct Case
    {
        CPDate date;
        int week;
    } cases[] = {
        {CPDate(2013, 1, 1), 1},   {CPDate(2013, 12, 30), 1}, {CPDate(2012, 12, 31), 1},
        {CPDate(2015, 12, 31), 53}, {CPDate(2016, 1, 1), 53}, {CPDate(2016, 1, 3), 53},
        {CPDate(2016, 1, 4), 1},   {CPDate(2021, 1, 3), 53},  {CPDate(2013, 8, 21), 34},
        {CPDate(2010, 1, 3), 53},  {CPDate(2011, 1, 2), 52},  {CPDate(), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.GetWeekNumber(), c.week) << Iso(c.date);
        EXPECT_EQ(c.date.WeekNumber(), c.week) << Iso(c.date);
    }
}

TEST_F(Calendar, FirstDayOfWeek)
{
    // The answer is the week's Monday, which may lie in the year before the one asked for, as 1
    // January 2013 is a Tuesday.
    EXPECT_EQ(Iso(FirstDayOfWeek(1, 2013)), "2012-12-31");
    EXPECT_EQ(Iso(FirstDayOfWeek(34, 2013)), "2013-08-19");
    // 2015 begins on a Thursday and therefore has a week 53.
    EXPECT_EQ(Iso(FirstDayOfWeek(53, 2015)), "2015-12-28");
    EXPECT_EQ(Iso(FirstDayOfWeek(1, 2016)), "2016-01-04");
    EXPECT_EQ(Iso(FirstDayOfWeek(53, 2014)), ""); // 2014 has 52 weeks
    EXPECT_EQ(Iso(FirstDayOfWeek(0, 2013)), "");
    EXPECT_EQ(Iso(FirstDayOfWeek(54, 2015)), "");
}

// The table includes the earliest and latest possible Easter, 22 March (2285) and 25 April (2038).
// Year 4099 is still answered, while 4100 and 325 give no date.
TEST_F(Calendar, EasterSunday)
{
    struct Case
    {
        int year;
        const char* expected;
    } cases[] = {
        {2013, "2013-03-31"}, {2000, "2000-04-23"}, {2285, "2285-03-22"}, {2038, "2038-04-25"},
        {2011, "2011-04-24"}, {2008, "2008-03-23"}, {2019, "2019-04-21"}, {4099, "4099-04-19"},
        {4100, ""},           {325, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Iso(GetEasterSunday(c.year)), c.expected) << c.year;
}

// The movable days follow Easter, 2013-03-31 in most rows: Good Friday is 2 days before, Ascension
// Day 39 days after and Whit Monday 50 days after. The rows for 2003 to 2005 pin the change of
// law, when National Day replaced Whit Monday. Sunday 2004-06-06 is a holiday as a Sunday, not as
// National Day.
TEST_F(Calendar, SwedishPublicHolidays)
{
    struct Case
    {
        CPDate date;
        bool holiday;
    } cases[] = {
        {CPDate(2004, 5, 31), true},   // Whit Monday, still a holiday in 2004
        {CPDate(2005, 5, 16), false},  // Whit Monday after the change
        {CPDate(2003, 6, 6), false},   // National Day on a Friday before 2005
        {CPDate(2005, 6, 6), true},
        {CPDate(2004, 6, 6), true},    // a Sunday
        {CPDate(2013, 6, 22), true},   // Midsummer Day
        {CPDate(2013, 6, 21), false},  // Midsummer Eve
        {CPDate(2013, 11, 2), true},   // All Saints' Day
        {CPDate(2015, 10, 31), true},  // All Saints' Day on its first possible date
        {CPDate(2013, 12, 24), false},
        {CPDate(2013, 12, 25), true},
        {CPDate(2013, 12, 26), true},
        {CPDate(2013, 1, 1), true},
        {CPDate(2013, 1, 6), true},
        {CPDate(2013, 5, 1), true},
        {CPDate(2013, 3, 29), true},   // Good Friday
        {CPDate(2013, 3, 30), false},  // Holy Saturday
        {CPDate(2013, 4, 1), true},    // Easter Monday
        {CPDate(2013, 5, 9), true},    // Ascension Day
        {CPDate(2013, 5, 20), false},  // Whit Monday
        {CPDate(2013, 8, 21), false},
        {CPDate(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.date.IsHoliday(), c.holiday) << Iso(c.date);
}

// Working days are stricter than IsHoliday: Midsummer Eve is no holiday, yet it is not worked. The
// argument decides about 24 and 31 December, which are free only when it is true.
TEST_F(Calendar, WorkingDays)
{
    EXPECT_TRUE(CPDate(2013, 8, 21).IsWorkingDay(false));
    EXPECT_FALSE(CPDate(2013, 8, 24).IsWorkingDay(false)); // Saturday
    EXPECT_FALSE(CPDate(2013, 6, 21).IsWorkingDay(false)); // Midsummer Eve
    EXPECT_FALSE(CPDate(2013, 4, 1).IsWorkingDay(false));  // Easter Monday
    EXPECT_TRUE(CPDate(2013, 12, 24).IsWorkingDay(false));
    EXPECT_FALSE(CPDate(2013, 12, 24).IsWorkingDay(true));
    EXPECT_FALSE(CPDate(2013, 12, 31).IsWorkingDay(true));
    EXPECT_FALSE(CPDate().IsWorkingDay(false));
}

TEST_F(Calendar, HolidayDatesByCode)
{
    struct Case
    {
        // Codes 19 to 25 and 31 are the days before other holidays, for example 21 for 30 April
        // before code 6 on 1 May. Codes 0, 28, 29 and 32 have no date.
        int code;
        const char* expected;
    } cases[] = {
        {1, "2013-01-06"},  {2, "2013-03-29"},  {3, "2013-03-30"},  {4, "2013-03-31"},  {5, "2013-04-01"},
        {6, "2013-05-01"},  {7, "2013-05-09"},  {8, "2013-05-18"},  {9, "2013-05-19"},  {10, "2013-05-20"},
        {11, "2013-06-21"}, {12, "2013-06-22"}, {13, "2013-11-02"}, {14, "2013-12-24"}, {15, "2013-12-25"},
        {16, "2013-12-26"}, {17, "2013-12-31"}, {18, "2013-01-01"}, {19, "2013-03-28"}, {20, "2013-01-05"},
        {21, "2013-04-30"}, {22, "2013-05-08"}, {23, "2013-06-20"}, {24, "2013-12-23"}, {25, "2013-12-30"},
        {26, "2013-05-10"}, {27, "2013-11-01"}, {30, "2013-06-06"}, {31, "2013-06-05"}, {0, ""},
        {28, ""},           {29, ""},           {32, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Iso(GetHolidayDate(c.code, 2013)), c.expected) << c.code;
    // Midsummer Day is the Saturday from 20 to 26 June, so 2015 tests its first possible date.
    EXPECT_EQ(Iso(GetHolidayDate(12, 2015)), "2015-06-20");
    EXPECT_EQ(Iso(GetHolidayDate(13, 2015)), "2015-10-31");
    EXPECT_EQ(Iso(GetHolidayDate(1, 4100)), ""); // no Easter, no holidays

    int fixed = 0;
    // The loop runs past the highest code, so unknown codes must answer false as well. The 13 are
    // the codes above that keep their date from year to year: 1, 6, 14 to 18, 20, 21, 24, 25, 30
    // and 31.
    for (int code = 0; code <= 40; ++code)
        fixed += IsFixedDateHoliday(code);
    EXPECT_EQ(fixed, 13);
    EXPECT_TRUE(IsFixedDateHoliday(21));
    EXPECT_FALSE(IsFixedDateHoliday(12));
}

TEST_F(Calendar, SwedishNames)
{
    // Days count from 0 for Monday, but months from 1 for January; an index outside the range
    // gives an empty text.
    EXPECT_EQ(GetDayNameAbbrev(0), "må");
    EXPECT_EQ(GetDayNameAbbrev(5), "lö");
    EXPECT_EQ(GetDayNameAbbrev(6), "sö");
    EXPECT_EQ(GetDayNameAbbrev(7), "");
    EXPECT_EQ(GetDayNameAbbrev(-1), "");
    EXPECT_EQ(GetMonthName(1), "januari");
    EXPECT_EQ(GetMonthName(12), "december");
    EXPECT_EQ(GetMonthName(0), "");
    EXPECT_EQ(GetMonthName(13), "");
    EXPECT_EQ(CPDate(2013, 8, 21).GetMonthName(), "augusti");
    EXPECT_EQ(CPDate().GetMonthName(), "");
    // The texts are cp1252 bytes.
    EXPECT_EQ(static_cast<unsigned char>(GetDayNameAbbrev(0)[1]), 0xE5);
}

TEST_F(Calendar, TodayQuestions)
{
    // A Wednesday. January to July have 212 days in 2013, which makes the 21st of August day 233.
    SetFixedClock(2013, 8, 21);
    EXPECT_EQ(GetTodayDayOfWeek(), 2);
    EXPECT_EQ(GetTodayDayOfWeekSundayFirst(), 3);
    EXPECT_EQ(GetTodayDayOfYear(), 233);
    EXPECT_EQ(GetTodayDay(), 21);
    EXPECT_EQ(GetTodayMonth(), 8);
}
