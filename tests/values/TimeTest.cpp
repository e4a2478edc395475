/*
 * Pins down time-of-day values: parsing, formatting, rounding, wrapping at midnight and working
 * out the missing part of a work span. Most results are compared as HH:MM:SS text, so a CPTime
 * without a value appears in the tables as an empty string. CPTimeEx adds a blank state that
 * counts as valid and is lost when the value passes through a plain CPTime. The fixture puts the
 * real clock back after a test has fixed it.
 */
#include "values/Time.h"

#include "values/Num.h"

#include "ValueTestSupport.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class CCountingTime : public CPTime
{
public:
    int changes = 0;
    void OnValueChanged() override { ++changes; }
};

CPTime At(int h, int m, int s)
{
    CPTime t;
    t.SetTime(h, m, s);
    return t;
}

// Style 4 writes its own colons and ignores the separator argument, so 0 is enough here.
CString Hms(const CPTime& t) { return t.FormatText(4, 0); }

class TimeValue : public ::testing::Test
{
protected:
    // Runs even when an ASSERT ends a test early, so a fixed clock cannot leak into the next test.
    void TearDown() override { SetClockForTesting(nullptr); }
};

} // namespace

TEST_F(TimeValue, ParseText)
{
    // Refused rows mark the limits: "730" has an odd digit count, "7:3" a one-digit minute,
    // "7:30.15" two kinds of separator, and "24:00" an hour past 23. "0730:15" shows that packed
    // hours and minutes may still be followed by separated seconds.
    struct Case
    {
        const char* text;
        const char* expected; // empty: rejected
    } cases[] = {
        {"7", "07:00:00"},       {"13", "13:00:00"},       {"7:30", "07:30:00"},   {"07.30", "07:30:00"},
        {"0730", "07:30:00"},    {"1330", "13:30:00"},     {"7:30:15", "07:30:15"}, {"07.30.15", "07:30:15"},
        {"073015", "07:30:15"},  {"0730:15", "07:30:15"},  {"23:59:59", "23:59:59"}, {"0", "00:00:00"},
        {"730", ""},             {"7:3", ""},              {"7:30.15", ""},        {"7:30:1", ""},
        {"25:00", ""},           {"24:00", ""},            {"12:60", ""},          {"12:30:60", ""},
        {"7:30:150", ""},        {"123:00", ""},           {"07:30:15:", ""},      {"12:30:15x", ""},
    };
    for (const Case& c : cases) {
        CPTime t;
        EXPECT_EQ(t.ParseText(c.text), *c.expected != '\0') << c.text;
        // A refused text must leave no value behind, not a partly filled one: "12:60" may not keep
        // the 12.
        EXPECT_EQ(Hms(t), c.expected) << c.text;
    }
}

TEST_F(TimeValue, EmptyAndNonDigitTexts)
{
    CPTimeEx ex;
    ex.SetTime(1, 2, 3);
    EXPECT_TRUE(ex.ParseText(""));
    EXPECT_TRUE(ex.IsBlank());
    EXPECT_TRUE(ex.IsValid());

    CCountingTime t;
    t.SetTime(1, 2, 3);
    EXPECT_FALSE(t.ParseText(""));
    EXPECT_FALSE(t.IsValid());
    EXPECT_FALSE(t.IsBlank());
    // SetTime and the empty parse together make two hook calls, so the change to no value is
    // announced even though ParseText returned false.
    EXPECT_EQ(t.changes, 2);

    // A text that does not begin with a digit is refused without the hook.
    t.SetTime(1, 2, 3);
    // Taken after SetTime so that the comparison below covers the parse alone; the old value is
    // dropped although the hook stays silent.
    const int before = t.changes;
    EXPECT_FALSE(t.ParseText(" 7:30"));
    EXPECT_FALSE(t.HoldsValue());
    EXPECT_EQ(t.changes, before);
    EXPECT_FALSE(t.ParseText(nullptr));
    EXPECT_FALSE(t.ParseText("123456789"));
}

TEST_F(TimeValue, FormatTextStyles)
{
    // A one-digit hour separates the styles: 0 and 1 leave it unpadded, 2 and 3 pad it, and 1 and
    // 3 omit the seconds.
    const CPTime t = At(9, 5, 7);
    EXPECT_EQ(t.FormatText(0, '.'), "9.05.07");
    EXPECT_EQ(t.FormatText(1, '.'), "9.05");
    EXPECT_EQ(t.FormatText(2, '.'), "09.05.07");
    EXPECT_EQ(t.FormatText(3, '.'), "09.05");
    EXPECT_EQ(t.FormatText(4, '.'), "09:05:07");
    EXPECT_EQ(t.FormatText(3, 0), "0905");
    EXPECT_EQ(At(13, 5, 7).FormatText(0, ':'), "13:05:07");
    EXPECT_EQ(CPTime().FormatText(2, ':'), "");
    EXPECT_EQ(CPTimeEx().FormatText(2, ':'), "");
    CPTimeEx none;
    // Hour 99 is refused, and a CPTimeEx then shows "#", where a CPTime without a value gives
    // empty text.
    none.ParseText("99");
    EXPECT_EQ(none.FormatText(2, ':'), "#");
    EXPECT_EQ(none.FormatRoundedEx(), "#");
}

TEST_F(TimeValue, FormatForSpec)
{
    const CPTime value = At(9, 5, 7);
    const CPTime none;
    const CPTimeEx blank;
    // In a spec, ':' or '.' picks the separator, '0' removes it and 'h' omits the seconds, so
    // "%0hT" turns 9:05:07 into 905. An unsupported spec gives "###" even for a blank value, which
    // otherwise formats as empty.
    struct Case
    {
        const char* spec;
        const char* value;
        const char* none;
        const char* blank;
    } cases[] = {
        {"%T", "9.05.07", "###", ""}, {"%:T", "9:05:07", "###", ""}, {"%.T", "9.05.07", "###", ""},
        {"%0T", "90507", "###", ""},  {"%hT", "9.05", "###", ""},    {"%:hT", "9:05", "###", ""},
        {"%0hT", "905", "###", ""},   {"%5T", "###", "###", "###"},  {"%lT", "###", "###", "###"},
        {"%D", "###", "###", "###"},  {"%::hT", "###", "###", "###"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Spec(value, c.spec), c.value) << c.spec;
        EXPECT_EQ(Spec(none, c.spec), c.none) << c.spec;
        EXPECT_EQ(Spec(blank, c.spec), c.blank) << c.spec;
    }
}

TEST_F(TimeValue, RoundedToTheMinute)
{
    // Thirty seconds round up and 29 round down. The carry runs through the hour and past
    // midnight, so 23:59:45 becomes 0.00.
    EXPECT_EQ(At(9, 59, 30).FormatRounded('.'), "10.00");
    EXPECT_EQ(At(23, 59, 45).FormatRounded('.'), "0.00");
    EXPECT_EQ(At(9, 5, 29).FormatRounded('.'), "9.05");
    EXPECT_EQ(At(9, 5, 29).FormatRounded(' '), "9 05");
    EXPECT_EQ(At(9, 5, 29).FormatRoundedEx(), "9:05");
    EXPECT_EQ(CPTime().FormatRounded('.'), "");

    // With 40 seconds on the clock, rounding gives 14:06 where cutting off the seconds would give
    // 14:05.
    SetFixedClock(2013, 1, 1, 14, 5, 40);
    EXPECT_EQ(Hms(CPTime::CPTimeNow()), "14:05:40");
    EXPECT_EQ(Hms(CPTime::CPTimeNowToMinute()), "14:06:00");
}

TEST_F(TimeValue, SecondsWrapWithinTheDay)
{
    // INT32_MAX is 24855 whole days plus 11647 seconds, or 3:14:07, so noon moves to 15:14:07.
    // Adding noon's 43200 seconds to it first would overflow a 32-bit int. A time without a value
    // stays without one.
    struct Case
    {
        CPTime from;
        int seconds;
        const char* expected;
    } cases[] = {
        {At(23, 59, 59), 1, "00:00:00"},    {At(0, 0, 0), -1, "23:59:59"},
        {At(12, 0, 0), 86400, "12:00:00"},  {At(12, 0, 0), -86400 * 3 - 60, "11:59:00"},
        {At(12, 0, 0), INT32_MIN, "08:45:52"}, {At(12, 0, 0), INT32_MAX, "15:14:07"},
        {CPTime(), 10, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hms(c.from + c.seconds), c.expected) << Hms(c.from) << " + " << c.seconds;
        // Negating INT32_MIN overflows an int, so that row is checked for addition alone.
        if (c.seconds != INT32_MIN) {
            EXPECT_EQ(Hms(c.from - (-c.seconds)), c.expected) << Hms(c.from) << " - " << -c.seconds;
        }
    }
    // The span runs forward from the argument to the object: 23:00 to 1:00 is 2 hours, while 1:00
    // to 23:00 is 22.
    EXPECT_EQ(At(1, 0, 0).SecondsBetween(At(23, 0, 0)), 7200);
    EXPECT_EQ(At(23, 0, 0).SecondsBetween(At(1, 0, 0)), 79200);
    EXPECT_EQ(At(1, 2, 3).GetSecondsOfDay(), 3723);
    // Midnight is also second 0, so this result alone cannot tell a missing time from midnight.
    EXPECT_EQ(CPTime().GetSecondsOfDay(), 0);
}

TEST_F(TimeValue, ComparisonsAndCopies)
{
    const CPTimeEx blank;
    EXPECT_TRUE(blank < At(0, 0, 0));
    EXPECT_TRUE(At(0, 0, 0) < At(0, 0, 1));
    EXPECT_TRUE(At(0, 0, 1) >= At(0, 0, 1));
    EXPECT_TRUE(blank == CPTimeEx());
    // A CPTime without a value equals nothing, not even another such time, whereas two blanks are
    // equal and a blank sorts before midnight.
    EXPECT_FALSE(CPTime() == CPTime());
    EXPECT_TRUE(CPTime() != At(1, 1, 1));
    EXPECT_FALSE(CPTime() < At(1, 1, 1));

    CPTimeEx copy(blank);
    EXPECT_TRUE(copy.IsBlank());
    // The cast selects the constructor taking a plain CPTime, which does not carry the blank state
    // over.
    CPTimeEx fromPlain(static_cast<const CPTime&>(blank));
    EXPECT_FALSE(fromPlain.IsBlank());
    CPTime plain = At(1, 1, 1);
    plain = blank;
    EXPECT_FALSE(plain.IsBlank());
    EXPECT_FALSE(plain.HoldsValue());
    EXPECT_EQ(CPTime().GetTypeCode(), 7);
}

TEST_F(TimeValue, CompletesAWorkTimeSpan)
{
    CPTimeEx start, end;
    CNum2E hours;
    // Two of the three parts must be known before the third can be filled in.
    EXPECT_FALSE(CompleteTimeSpan(start, end, hours));

    start.ParseText("22:00");
    end.ParseText("1:20");
    ASSERT_TRUE(CompleteTimeSpan(start, end, hours));
    EXPECT_EQ(hours.FormatText(0, '.'), "3.33"); // over midnight, rounded to two decimals

    CPTimeEx noStart;
    // Reuses the hours computed above. Going back 3:19:48 from 1:20:00 gives 22:00:12, the 12
    // seconds being what rounding to 3.33 lost.
    ASSERT_TRUE(CompleteTimeSpan(noStart, end, hours));
    EXPECT_EQ(noStart.FormatText(4, 0), "22:00:12"); // 3.33 hours is 3 h 19 min 48 s

    CPTimeEx noEnd;
    CNum2 twoAndAHalf(2.5);
    start.ParseText("23:00");
    ASSERT_TRUE(CompleteTimeSpan(start, noEnd, twoAndAHalf));
    EXPECT_EQ(noEnd.FormatText(4, 0), "01:30:00");
}

TEST_F(TimeValue, ClockTextToHours)
{
    // Minutes become sixtieths, so 7:05 is 7 + 5/60, shown as 7.08. Text without a colon is read
    // as a decimal number, and empty text is accepted but leaves the hours empty.
    struct Case
    {
        const char* text;
        bool accepted;
        const char* hours;
    } cases[] = {
        {"7:30", true, "7.50"}, {"0:20", true, "0.33"}, {"7:05", true, "7.08"}, {"7,25", true, "7.25"}, // a typed decimal comma
        {"", true, ""},         {"7:60", false, "#"},   {"7:", false, "#"},     {":30", false, "#"},
        {"7:3x", false, "#"},   {"-1:30", false, "#"},
    };
    for (const Case& c : cases) {
        CNum2 hours;
        EXPECT_EQ(ClockTextToHours(c.text, hours), c.accepted) << c.text;
        // A refused text must also leave "#" in the result, not just return false.
        EXPECT_EQ(hours.FormatText(0, '.'), c.hours) << c.text;
    }
}
