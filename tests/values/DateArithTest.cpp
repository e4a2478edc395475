/*
 * Checks arithmetic on dates: conversion to and from a running day number, moves by days and
 * months, differences and period ends. The calendar is Julian up to 4 October 1582 and Gregorian
 * from 15 October, and day arithmetic treats these two as neighbours. Results that leave the years
 * 100 to 9999 give a date without value, seen as an empty text, and a difference that cannot be
 * told gives INT_MIN. One test narrows the process-wide year range, so the fixture resets the
 * settings around each test.
 */
#include "values/Date.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

CString Iso(const CPDate& d) { return d.FormatDate(2, '-'); }

class DateArith : public ::testing::Test
{
protected:
    void SetUp() override { ResetDateSettings(); }
    void TearDown() override { ResetDateSettings(); }
};

} // namespace

TEST_F(DateArith, DaySerialAcrossTheCalendarReform)
{
    EXPECT_EQ(DaySerialFromDate(1, 1, 1), 1);
    EXPECT_EQ(DaySerialFromDate(2013, 1, 1), 734871);
    EXPECT_EQ(DaySerialFromDate(1582, 10, 4), 577737);
    EXPECT_EQ(DaySerialFromDate(1582, 10, 15), 577738);
    // The ten dropped days take the serials of 25 September to 4 October.
    EXPECT_EQ(DaySerialFromDate(1582, 10, 5), DaySerialFromDate(1582, 9, 25));
    EXPECT_EQ(DaySerialFromDate(1582, 10, 14), DaySerialFromDate(1582, 10, 4));
}

TEST_F(DateArith, SerialRoundTripsForEveryDayFrom100To9999)
{
    // Mismatches are only counted in the loop, since an expectation for each of the millions of
    // days would flood the output on failure; the first four are reported in full.
    int mismatches = 0;
    for (int year = 100; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // Row 0 holds the leap-year lengths and row 1 the ordinary ones; the columns are used
            // from 1 for January.
            const int length = MonthLengths[IsLeapYear(year) ? 0 : 1][month];
            for (int day = 1; day <= length; ++day) {
                // 5 October has the serial of 25 September and would come back as that day, so
                // these ten cannot make the round trip.
                if (year == 1582 && month == 10 && day >= 5 && day <= 14)
                    continue; // these share the serials of the Julian days before
                int y, m, d;
                const bool ok = DateFromDaySerial(DaySerialFromDate(year, month, day), y, m, d);
                if (!ok || y != year || m != month || d != day) {
                    if (++mismatches < 5)
                        ADD_FAILURE() << year << "-" << month << "-" << day << " came back as " << y << "-" << m
                                      << "-" << d;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    int y, m, d;
    // One day outside either end of the supported years is refused.
    EXPECT_FALSE(DateFromDaySerial(DaySerialFromDate(100, 1, 1) - 1, y, m, d));
    EXPECT_FALSE(DateFromDaySerial(DaySerialFromDate(9999, 12, 31) + 1, y, m, d));
}

TEST_F(DateArith, MovingByDays)
{
    struct Case
    {
        CPDate from;
        int days;
        const char* expected; // empty: no value
    } cases[] = {
        {CPDate(1582, 10, 4), 1, "1582-10-15"}, {CPDate(1582, 10, 15), -1, "1582-10-04"},
        {CPDate(2012, 2, 28), 1, "2012-02-29"}, {CPDate(2013, 12, 31), 1, "2014-01-01"},
        {CPDate(2013, 3, 1), -1, "2013-02-28"}, {CPDate(9999, 12, 31), 1, ""},
        {CPDate(100, 1, 1), -1, ""},            {CPDate(2013, 1, 1), INT_MAX, ""},
        {CPDate(2013, 1, 1), INT_MIN, ""},      {CPDate(), 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Iso(c.from + c.days), c.expected) << Iso(c.from) << " + " << c.days;
        // Negating INT_MIN overflows an int, which is undefined, so this row is tested with plus
        // only.
        if (c.days != INT_MIN) {
            EXPECT_EQ(Iso(c.from - (-c.days)), c.expected) << Iso(c.from) << " - " << -c.days;
        }
    }

    CPDate d(2013, 1, 31);
    // AddDays changes the date itself and also returns the result, unlike the plus operator used
    // above on const dates.
    CPDate copy = d.AddDays(1);
    EXPECT_EQ(Iso(d), "2013-02-01");
    EXPECT_EQ(Iso(copy), "2013-02-01");
    // The count has no positive counterpart, so it cannot simply be negated and added; the date
    // must end without value.
    d.SubtractDays(INT_MIN);
    EXPECT_FALSE(d.HoldsValue());

    CPDateEx blank;
    // Moving a blank date does not keep it blank: it becomes a date without value.
    blank.AddDays(1);
    EXPECT_FALSE(blank.IsBlank());
    EXPECT_FALSE(blank.HoldsValue());
}

TEST_F(DateArith, DaysBetween)
{
    // Positive when the argument is the earlier date.
    EXPECT_EQ(CPDate(2013, 3, 1).DaysBetween(CPDate(2013, 2, 1)), 28);
    EXPECT_EQ(CPDate(2013, 2, 1).DaysBetween(CPDate(2013, 3, 1)), -28);
    EXPECT_EQ(CPDate(1582, 10, 15).DaysBetween(CPDate(1582, 10, 4)), 1);
    // Zero and negative numbers are real differences, so a missing or blank date needs an answer
    // outside them.
    EXPECT_EQ(CPDate(2013, 3, 1).DaysBetween(CPDate()), INT_MIN);
    EXPECT_EQ(CPDateEx().DaysBetween(CPDate(2013, 3, 1)), INT_MIN);
    // A date outside the process-wide range does not count.
    CPDate old(1850, 1, 1);
    // The 1850 date was made under the wide range and still holds its parts, but the range is
    // checked again at each question. TearDown takes the setting back.
    NarrowYearRange = true;
    EXPECT_EQ(old.DaysBetween(CPDate(1950, 1, 1)), INT_MIN);
    EXPECT_EQ(old.GetDaySerial(), -1);
}

TEST_F(DateArith, AddPeriodLowersTheDayToFitTheMonth)
{
    struct Case
    {
        CPDate from;
        // 1 moves forward, while 0 and -1 both move back.
        int direction;
        // A count of 0 is refused and gives no date. A day the target month lacks is lowered to
        // its last: 2013-01-31 plus one month would be 31 February and becomes the 28th.
        int months;
        const char* expected;
    } cases[] = {
        {CPDate(2013, 1, 31), 1, 1, "2013-02-28"},  {CPDate(2012, 2, 29), 0, 12, "2011-02-28"},
        {CPDate(2013, 11, 15), 1, 3, "2014-02-15"}, {CPDate(2013, 3, 15), 0, 3, "2012-12-15"},
        {CPDate(2013, 12, 31), 1, 12, "2014-12-31"}, {CPDate(2013, 1, 1), -1, 1, "2012-12-01"},
        {CPDate(2013, 12, 1), 1, 1, "2014-01-01"},  {CPDate(2013, 12, 1), 0, 24, "2011-12-01"},
        {CPDate(2013, 1, 31), 1, 0, ""},            {CPDate(), 1, 1, ""},
        {CPDate(9999, 12, 1), 1, 1, ""},            {CPDate(2013, 1, 1), 1, INT_MAX, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Iso(c.from.AddPeriod(c.direction, c.months)), c.expected)
            << Iso(c.from) << " " << c.direction << " " << c.months;
}

TEST_F(DateArith, PeriodEndsAndClampedParts)
{
    const CPDate start(2013, 1, 1);
    // The end is the last day inside the period: a year on from 2013-01-01 is 2014-01-01, and the
    // day before that is the answer. Going backwards the correction is a day forward, so
    // 2013-12-31 gives 2013-01-01 below.
    EXPECT_EQ(Iso(start.PeriodEndByYears(1, 1)), "2013-12-31");
    EXPECT_EQ(Iso(start.PeriodEndByMonths(1, 18)), "2014-06-30");
    EXPECT_EQ(Iso(CPDate(2013, 12, 31).PeriodEndByYears(0, 1)), "2013-01-01");
    EXPECT_EQ(Iso(start.PeriodEndByMonths(1, 0)), "");

    EXPECT_EQ(Iso(CPDate::FromPartsClamped(2013, 2, 31)), "2013-02-28");
    EXPECT_EQ(Iso(CPDate::FromPartsClamped(2012, 2, 31)), "2012-02-29");
    // Only days up to 31 are lowered to fit the month; 32 is no day in any month and is refused,
    // as are a wrong month or year.
    EXPECT_EQ(Iso(CPDate::FromPartsClamped(2013, 2, 32)), "");
    EXPECT_EQ(Iso(CPDate::FromPartsClamped(2013, 13, 1)), "");
    EXPECT_EQ(Iso(CPDate::FromPartsClamped(99, 1, 1)), "");
}
