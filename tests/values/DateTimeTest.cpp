/*
 * Drives CPDateTime and CPDateTimeEx through formatting, SQL text, the clock, arithmetic in
 * seconds and parsing, and compares mostly rendered text. The fixture resets the date settings
 * before a test and clears the fixed clock after it, so tests do not depend on their order. The
 * two classes differ in what counts as valid: CPDateTimeEx accepts a missing time, or both parts
 * missing, where CPDateTime does not.
 */
#include "values/DateTime.h"

#include "ValueTestSupport.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class CCountingDateTimeEx : public CPDateTimeEx
{
public:
    int changes = 0;
    void OnValueChanged() override { ++changes; }
};

class DateTimeValue : public ::testing::Test
{
protected:
    void SetUp() override { ResetDateSettings(); }
    // Runs after a failed test as well, so a clock fixed by SetNow does not leak into the next
    // one.
    void TearDown() override { SetClockForTesting(nullptr); }
    static void SetNow(int year)
    {
        SetFixedClock(year, 5, 6, 14, 5, 9);
    }
    static CString Full(const CPDateTime& dt) { return dt.FormatText(2, '-', 2, ':', " "); }
};

} // namespace

TEST_F(DateTimeValue, FormatForSpec)
{
    CPDateTime dt;
    dt.SetParts(2013, 5, 6, 14, 5, 9);
    EXPECT_EQ(Spec(dt, "%D"), "2013-05-06");
    EXPECT_EQ(Spec(dt, "%T"), "2013-05-06 14.05.09");
    EXPECT_EQ(Spec(dt, "%mT"), "2013-05-06T14:05:09");
    // The m flag is known for %T but not for %D; a refused spec prints ### instead of failing.
    EXPECT_EQ(Spec(dt, "%mD"), "###");
    EXPECT_EQ(Spec(dt, "%hT"), "###");
    EXPECT_EQ(Spec(dt, "%0D"), "###");
    EXPECT_EQ(Spec(dt, "%d"), "###");

    CPDateTime noTime;
    // Hour 25 spoils the time, and then even the date-only %D gives ###, while %mT gives an empty
    // text.
    noTime.SetParts(2013, 5, 6, 25, 0, 0);
    EXPECT_EQ(Spec(noTime, "%D"), "###");
    EXPECT_EQ(Spec(noTime, "%T"), "###");
    EXPECT_EQ(Spec(noTime, "%mT"), "");

    CPDateTimeEx blankTime;
    blankTime.SetFromTexts("2013-05-06", "");
    // The blank between date and time stays although the time is blank.
    EXPECT_EQ(Spec(blankTime, "%T"), "2013-05-06 ");
    EXPECT_EQ(Spec(blankTime, "%D"), "2013-05-06");
    EXPECT_EQ(Spec(CPDateTimeEx(), "%T"), "");
    EXPECT_EQ(Spec(CPDateTimeEx(), "%mT"), "");
    EXPECT_EQ(CPDateTimeEx().GetTypeCode(), 18);
}

TEST_F(DateTimeValue, SqlText)
{
    CPDateTime dt;
    dt.SetParts(2013, 5, 6, 14, 5, 9);
    EXPECT_EQ(dt.ToSqlText(false), " CONVERT(datetime, '2013-05-06 14:05:09', 120) ");
    EXPECT_EQ(dt.ToSqlText(true), "'20130506'");
    EXPECT_EQ(CPDateTime().ToSqlText(false), "NULL");

    CPDateTimeEx ex;
    ex.SetFromTexts("2013-05-06", "");
    // A blank time yields the date-only literal even with false passed; a blank date yields NULL
    // although a time is there.
    EXPECT_EQ(ex.ToSqlText(false), "'20130506'");
    ex.SetFromTexts("", "14:05");
    EXPECT_EQ(ex.ToSqlText(false), "NULL");
}

TEST_F(DateTimeValue, SetNowAcceptsTheYears1970To2099)
{
    SetNow(2099);
    CPDateTime dt;
    EXPECT_TRUE(dt.SetNow());
    EXPECT_EQ(Full(dt), "2099-05-06 14:05:09");
    EXPECT_TRUE(dt.IsSet());

    SetNow(2100);
    // A refused year clears both parts, so the 2099 value from the call above does not survive.
    EXPECT_FALSE(dt.SetNow());
    EXPECT_FALSE(dt.GetDate().HoldsValue());
    EXPECT_FALSE(dt.GetTime().HoldsValue());

    SetNow(2013);
    CCountingDateTimeEx ex;
    const int before = ex.changes;
    EXPECT_TRUE(ex.SetNow());
    // One SetNow runs the hook twice, so a listener must cope with two calls.
    EXPECT_EQ(ex.changes - before, 2);
    EXPECT_TRUE(ex.IsSet());
}

TEST_F(DateTimeValue, SecondsMoveTheDateOverMidnight)
{
    struct Case
    {
        // Eleven seconds after 23:59:49 is midnight and the next year; 86389 seconds back is
        // 00:00:00 of the same day, and one more reaches the previous day.
        int seconds;
        const char* expected;
    } cases[] = {
        {10, "2013-12-31 23:59:59"},    {11, "2014-01-01 00:00:00"},     {-86389, "2013-12-31 00:00:00"},
        {-86390, "2013-12-30 23:59:59"}, {86400 * 2, "2014-01-02 23:59:49"}, {-1, "2013-12-31 23:59:48"},
    };
    for (const Case& c : cases) {
        CPDateTime dt;
        dt.SetParts(2013, 12, 31, 23, 59, 49);
        EXPECT_EQ(Full(dt + c.seconds), c.expected) << c.seconds;
    }

    CPDateTime a, b;
    a.SetParts(2013, 1, 2, 0, 0, 10);
    b.SetParts(2013, 1, 1, 23, 59, 50);
    EXPECT_EQ(a.SecondsBetween(b), 20);
    EXPECT_EQ(b.SecondsBetween(a), -20);
    EXPECT_TRUE(b < a);
    EXPECT_FALSE(a < b);
    // An operand that is not set gives INT64_MIN, which callers must test for before using the
    // result as a difference.
    EXPECT_EQ(a.SecondsBetween(CPDateTime()), INT64_MIN);
}

TEST_F(DateTimeValue, ParsingTextForms)
{
    CPDateTimeEx dt;
    EXPECT_TRUE(dt.ParseText("2013-05-06 14:05:09"));
    EXPECT_EQ(dt.FormatText(2, '-', 2, ':', "|"), "2013-05-06|14:05:09");
    EXPECT_TRUE(dt.ParseText("2013-05-06"));
    EXPECT_EQ(dt.FormatText(2, '-', 2, ':', "|"), "2013-05-06|");
    // A bad hour also discards the date, although the date text itself was good.
    EXPECT_FALSE(dt.ParseText("2013-05-06 25:00"));
    EXPECT_FALSE(dt.IsValid());
    EXPECT_FALSE(dt.GetDate().HoldsValue());
    EXPECT_FALSE(dt.ParseText(nullptr));

    // The offset is accepted but not applied: 14:05:09 stays 14:05:09 with +02:00 as well as with
    // -05.
    EXPECT_TRUE(dt.ParseIsoText("2013-05-06T14:05:09+02:00"));
    EXPECT_EQ(dt.FormatText(2, '-', 2, ':', "|"), "2013-05-06|14:05:09");
    EXPECT_TRUE(dt.ParseIsoText("2013-05-06T14:05:09-05"));
    EXPECT_EQ(dt.FormatText(2, '-', 2, ':', "|"), "2013-05-06|14:05:09");
    EXPECT_FALSE(dt.ParseIsoText("2013-05-06T14:5"));
    EXPECT_FALSE(dt.IsValid());

    CPDateTime plain;
    EXPECT_TRUE(plain.SetFromTexts("20130506", "1405"));
    EXPECT_FALSE(plain.SetFromTexts("20130506", ""));
}

TEST_F(DateTimeValue, BlankPartsAndConversion)
{
    CPDateTimeEx blank;
    EXPECT_TRUE(blank.IsBlank());
    EXPECT_TRUE(blank.IsValid());
    EXPECT_FALSE(blank.IsSet());
    EXPECT_EQ(blank.FormatText(2, '-', 2, ':', " "), "");
    // Blank is valid for CPDateTimeEx only, so converting a blank or half-filled value gives an
    // invalid CPDateTime.
    EXPECT_FALSE(CPDateTime(blank).IsValid());

    CPDateTimeEx half;
    half.SetFromTexts("2013-05-06", "");
    EXPECT_TRUE(half.IsValid());
    EXPECT_FALSE(half.IsBlank());
    EXPECT_FALSE(CPDateTime(half).IsValid());

    CPDateTimeEx full;
    full.SetParts(2013, 5, 6, 14, 5, 9);
    CPDateTime converted(full);
    EXPECT_EQ(Full(converted), "2013-05-06 14:05:09");
    EXPECT_TRUE(blank < full);
}
