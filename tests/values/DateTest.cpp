/*
 * Checks how a date is set, read from text, written, copied, compared and taken from the clock.
 * CPDate and CPDateEx differ mainly in the blank state: an empty text makes a CPDateEx blank and
 * valid, while a plain CPDate refuses it. A date can thus hold a value, be blank or have no value,
 * and the tests follow these three through parsing, formatting and comparison. Two-digit years and
 * the allowed range depend on process-wide settings and on today, so the fixture resets the rules
 * and sets the clock to 2013-08-21 before each test.
 */
#include "values/Date.h"

#include "ValueTestSupport.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every date test runs with a fixed clock and the initial date rules.
class DateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetDateSettings();
        SetToday(2013, 8, 21);
    }
    void TearDown() override
    {
        // Tests here move the clock to other years, and it must not stay there for later tests.
        SetClockForTesting(nullptr);
        ResetDateSettings();
    }
    static void SetToday(int year, int month, int day)
    {
        SetFixedClock(year, month, day, 12);
    }
    static CString Iso(const CPDate& d) { return d.FormatDate(2, '-'); }
};

// Counts calls of the change hook. A virtual call from a base constructor does not reach this
// override, so the count covers only what happens after construction.
class CCountingDate : public CPDateEx
{
public:
    int changes = 0;
    void OnValueChanged() override { ++changes; }
};

} // namespace

TEST_F(DateTest, ParsesTheWrittenFormsOfARunningSystem)
{
    // With pivot 2051 the two-digit years cover 1951 to 2050: "500101" becomes 2050 and "510101"
    // becomes 1951.
    TwoDigitYearMode = 2;
    TwoDigitYearPivot = 2051;
    struct Case
    {
        // Dashes and slashes may be mixed, but there must be two separators or none, and month and
        // day need two digits. 1500-02-29 is accepted because 1500 is a leap year in the Julian
        // calendar, while 1900-02-29 is refused.
        const char* text;
        const char* expected; // empty: rejected
    } cases[] = {
        {"20130506", "2013-05-06"}, {"2013-05-06", "2013-05-06"}, {"2013/05/06", "2013-05-06"},
        {"2013-05/06", "2013-05-06"}, {"130506", "2013-05-06"},   {"13-05-06", "2013-05-06"},
        {"13/05/06", "2013-05-06"},   {"500101", "2050-01-01"},   {"501231", "2050-12-31"},
        {"510101", "1951-01-01"},     {"991231", "1999-12-31"},   {"2012-02-29", "2012-02-29"},
        {"1500-02-29", "1500-02-29"}, {"9999-12-31", "9999-12-31"}, {"2013-5-6", ""},
        {"201305-06", ""},            {"13.05.06", ""},           {"1305061", ""},
        {"2013-05-061", ""},          {" 130506", ""},            {"2013-02-29", ""},
        {"1900-02-29", ""},           {"0099-12-31", ""},         {"2013-00-10", ""},
        {"2013-13-01", ""},           {"2013-05-00", ""},         {"2013-05-06-", ""},
        {"13--0506", ""},             {"--", ""},
    };
    for (const Case& c : cases) {
        CPDate d;
        const bool accepted = d.ParseText(c.text);
        // The return value and the resulting date are checked separately, so a parse that reports
        // failure but leaves a value behind is caught.
        EXPECT_EQ(accepted, *c.expected != '\0') << c.text;
        EXPECT_EQ(Iso(d), c.expected) << c.text;
    }
}

TEST_F(DateTest, TwoDigitYearModes)
{
    struct Case
    {
        // Mode 0 puts both its years in the 2000s. Mode 1 takes the latest date that is not after
        // today: 130821 is today and stays in 2013, but 130822 would be tomorrow and becomes 1913.
        // Mode 2 uses the pivot, and the unknown mode 7 rejects the text.
        int mode;
        const char* text;
        const char* expected;
    } cases[] = {
        {0, "510101", "2051-01-01"}, {0, "991231", "2099-12-31"}, {1, "130821", "2013-08-21"},
        {1, "130822", "1913-08-22"}, {1, "991231", "1999-12-31"}, {2, "500101", "2050-01-01"},
        {2, "510101", "1951-01-01"}, {7, "130506", ""},
    };
    TwoDigitYearPivot = 2051;
    for (const Case& c : cases) {
        TwoDigitYearMode = c.mode;
        CPDate d;
        d.ParseText(c.text);
        EXPECT_EQ(Iso(d), c.expected) << c.mode << " " << c.text;
    }
}

TEST_F(DateTest, YearRangesOfTheSetters)
{
    CPDate d;
    // The last argument picks the range for this call: 1 allows 1900 to 2078 and 0 the wide range,
    // whatever the process-wide setting says. Without it, as in SetDate(1899, 12, 31),
    // NarrowYearRange decides.
    EXPECT_FALSE(d.SetFromText("1899-12-31", -1, 1));
    EXPECT_FALSE(d.SetFromText("2079-01-01", -1, 1));
    EXPECT_TRUE(d.SetFromText("2078-12-31", -1, 1));
    EXPECT_TRUE(d.SetDate(150, 1, 1, 0));
    NarrowYearRange = true;
    EXPECT_FALSE(d.SetDate(1899, 12, 31));
    EXPECT_TRUE(d.SetDate(1899, 12, 31, 0));
    NarrowYearRange = false;
    EXPECT_TRUE(d.SetDate(1899, 12, 31));
    // Out-of-width numbers are refused, not cut to a plausible date.
    EXPECT_FALSE(d.SetDate(2013 + 65536, 1, 1));
    EXPECT_FALSE(d.SetDate(2013, 1 + 256, 1));
    // A refused setter does not keep the earlier date: 1899-12-31 was accepted just before and is
    // gone.
    EXPECT_FALSE(d.HoldsValue());
}

TEST_F(DateTest, EmptyTextAndEnteredText)
{
    CPDateEx ex;
    ex.SetDate(2013, 1, 1);
    EXPECT_TRUE(ex.ParseText(""));
    EXPECT_TRUE(ex.IsBlank());
    EXPECT_TRUE(ex.IsValid());

    CPDate plain;
    plain.SetDate(2013, 1, 1);
    EXPECT_FALSE(plain.ParseText(""));
    EXPECT_FALSE(plain.IsBlank());
    EXPECT_FALSE(plain.IsValid());

    CPDate d;
    // A rejected text is kept, so that the user sees what was typed instead of an empty field; the
    // next accepted text clears it.
    EXPECT_FALSE(d.ParseText("2013-5-6"));
    EXPECT_EQ(d.GetEnteredText(), "2013-5-6");
    EXPECT_EQ(d.FormatForDisplay(), "2013-5-6");
    EXPECT_TRUE(d.ParseText("2013-05-06"));
    EXPECT_EQ(d.GetEnteredText(), "");
    EXPECT_EQ(d.FormatForDisplay(), "2013-05-06");
    d.ParseText("x");
    // SetDate drops the "x" typed before, so the display falls back to "#" instead of showing a
    // text that has nothing to do with 30 February.
    d.SetDate(2013, 2, 30);
    EXPECT_EQ(d.FormatForDisplay(), "#");
    // The date's own rejected text can be parsed again.
    d.ParseText("2013-5-6");
    EXPECT_FALSE(d.ParseString(d.GetEnteredText()));
    EXPECT_EQ(d.GetEnteredText(), "2013-5-6");
    // A length shorter than the text parses only its start.
    EXPECT_TRUE(d.ParseText("20130506xyz", 8));
    // A length beyond the end of the text does not help; the four characters are still no date.
    EXPECT_FALSE(d.ParseText("2013", 8));
}

TEST_F(DateTest, HookRunsOnceForEverySetterAlsoWhenItFails)
{
    CCountingDate d;
    // Eight setter calls follow, two of them plainly wrong (30 February and "junk"), and each must
    // run the hook exactly once. A setter built on another setter must therefore not report the
    // change a second time.
    d.SetDate(2013, 1, 1);
    d.SetDate(2013, 2, 30);
    d.ParseText("2013-05-06");
    d.ParseText("junk");
    d.ParseText(nullptr);
    d.SetToday();
    d.SetJulianDay(0);
    d.SetBlank();
    EXPECT_EQ(d.changes, 8);
}

// Every whole-year form is read back as the date it was written from, also below the year 1000,
// where a three-digit year once made the text unreadable.
TEST_F(DateTest, WholeYearFormsReadBack)
{
    struct Case
    {
        int year, month, day;
        const char* dashed;
    } cases[] = {
        {100, 1, 1, "0100-01-01"},
        {113, 12, 31, "0113-12-31"},
        {999, 6, 15, "0999-06-15"},
        {1000, 2, 29, "1000-02-29"},
        {9999, 12, 31, "9999-12-31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dashed);
        const CPDate date(c.year, c.month, c.day);
        ASSERT_TRUE(date.HoldsValue());
        EXPECT_EQ(date.FormatDate(2, '-'), c.dashed);
        EXPECT_EQ(date.FormatDate(3, '-'), c.dashed);
        // Style 1 is left out because it writes 2013 as 13, and two digits do not tell the
        // century.
        for (int style : {0, 2, 3}) {
            // With '\0' the digits stand together, so the leading zero is vital: year 113 must
            // give "01131231", since the seven digits of "1131231" would be refused.
            for (char separator : {'-', '\0'}) {
                CPDate back;
                EXPECT_TRUE(back.ParseText(date.FormatDate(style, separator))) << style << int(separator);
                EXPECT_EQ(back, date) << style << int(separator);
            }
        }
    }
    // Eight digits with a year below 1000, as typed: the text written for it reads again.
    CPDate typed;
    ASSERT_TRUE(typed.ParseText("02121212"));
    EXPECT_EQ(Iso(typed), "0212-12-12");
    CPDate again;
    EXPECT_TRUE(again.ParseText(Iso(typed)));
    EXPECT_EQ(again, typed);
}

TEST_F(DateTest, FormatDateStyles)
{
    const CPDate d(2013, 5, 6);
    EXPECT_EQ(d.FormatDate(2, '-'), "2013-05-06");
    EXPECT_EQ(d.FormatDate(2, 0), "20130506");
    EXPECT_EQ(d.FormatDate(1, '-'), "13-05-06");
    // Style 0 shortens 2013 to two digits but writes 1999 in full, as the next lines show.
    EXPECT_EQ(d.FormatDate(0, '-'), "13-05-06");
    EXPECT_EQ(d.FormatDate(7, '/'), "13/05/06");
    EXPECT_EQ(CPDate(1999, 12, 31).FormatDate(0, '-'), "1999-12-31");
    EXPECT_EQ(CPDate(2005, 1, 2).FormatDate(1, 0), "050102");
    EXPECT_EQ(CPDate(999, 1, 1).FormatDate(2, '-'), "0999-01-01");
    // A plain date without value and a blank CPDateEx both print nothing, but a CPDateEx without
    // value prints "#", which keeps it apart from a blank one.
    EXPECT_EQ(CPDate().FormatDate(2, '-'), "");
    EXPECT_EQ(CPDateEx().FormatDate(2, '-'), "");
    CPDateEx none;
    none.ParseText("x");
    EXPECT_EQ(none.FormatDate(2, '-'), "#");

    // The literal carries its own quotes and has no dashes, while NULL comes without quotes, so
    // callers must not add any.
    EXPECT_EQ(d.ToSqlLiteral(), "'20130506'");
    EXPECT_EQ(CPDate().ToSqlLiteral(), "NULL");
    EXPECT_EQ(CPDateEx().ToSqlLiteral(), "NULL");
}

TEST_F(DateTest, FormatForSpec)
{
    const CPDate value(2013, 5, 6);
    const CPDate none;
    const CPDateEx blank;
    struct Case
    {
        // A 0 drops the dashes, h shortens the year and m prints a missing date as nothing instead
        // of "###". The order counts: "%0hD" works but "%h0D" does not. A spec that is not
        // accepted gives "###" for all three dates, even the one with a value.
        const char* spec;
        const char* value;
        const char* none;
        const char* blank;
    } cases[] = {
        {"%D", "2013-05-06", "###", ""}, {"%0D", "20130506", "###", ""}, {"%hD", "13-05-06", "###", ""},
        {"%0hD", "130506", "###", ""},   {"%mD", "2013-05-06", "", ""},  {"%5D", "###", "###", "###"},
        {"%lD", "###", "###", "###"},    {"%h0D", "###", "###", "###"},  {"%d", "###", "###", "###"},
        {"%12mD", "###", "###", "###"},  {"%1mD", "2013-05-06", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Spec(value, c.spec), c.value) << c.spec;
        EXPECT_EQ(Spec(none, c.spec), c.none) << c.spec;
        EXPECT_EQ(Spec(blank, c.spec), c.blank) << c.spec;
    }
}

TEST_F(DateTest, CopiesAndAssignmentsCarryBlankOnlyBetweenExDates)
{
    const CPDateEx blank;
    CPDateEx copyEx(blank);
    EXPECT_TRUE(copyEx.IsBlank());
    // A plain copy of a blank date is not blank; it simply has no value.
    CPDate copyPlain(blank);
    EXPECT_FALSE(copyPlain.IsBlank());
    EXPECT_FALSE(copyPlain.HoldsValue());
    // The cast selects construction from a plain CPDate, and the blank state is lost although the
    // object behind the reference is a CPDateEx.
    CPDateEx fromPlain(static_cast<const CPDate&>(blank));
    EXPECT_FALSE(fromPlain.IsBlank());

    CPDateEx target;
    target.SetDate(2013, 1, 1);
    target = blank;
    EXPECT_TRUE(target.IsBlank());
    CPDate plain(2013, 1, 1);
    // AssignEx is the way to carry blank into a plain date; the ordinary assignment two lines down
    // removes it again.
    plain.AssignEx(blank);
    EXPECT_TRUE(plain.IsBlank());
    plain = blank;
    EXPECT_FALSE(plain.IsBlank());

    // Assignment keeps the target's entered text; copying starts without one.
    CPDate entered;
    entered.ParseText("bad");
    // The assigned date is valid, yet "bad" remains, so an assignment alone does not clear what
    // was typed.
    entered = CPDate(2013, 1, 1);
    EXPECT_EQ(entered.GetEnteredText(), "bad");
    CPDate copied(entered);
    EXPECT_EQ(copied.GetEnteredText(), "");
}

TEST_F(DateTest, Comparisons)
{
    const CPDate a(2013, 1, 1), b(2013, 1, 2), none;
    const CPDateEx blank1, blank2;
    CPDateEx exValue;
    exValue.SetDate(2013, 1, 1);

    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(b >= a);
    EXPECT_TRUE(a == exValue);
    // A blank CPDateEx sorts before a date with a value, and two blank ones are equal.
    EXPECT_TRUE(blank1 < a);
    EXPECT_FALSE(a < blank1);
    EXPECT_TRUE(blank1 == blank2);
    EXPECT_TRUE(blank1 <= blank2);
    EXPECT_FALSE(blank1 < blank2);

    // A date without value behaves like a floating-point NaN: everything except != is false, even
    // against itself. Such dates must be taken out before std::sort with this operator, as one
    // would count as equal to both 1 and 2 January although these differ. The cast gives the list
    // a single pointer type.
    for (const CPDate* other : {&a, static_cast<const CPDate*>(&blank1), &none}) {
        EXPECT_FALSE(none == *other);
        EXPECT_TRUE(none != *other);
        EXPECT_FALSE(none < *other);
        EXPECT_FALSE(none > *other);
        EXPECT_FALSE(none <= *other);
        EXPECT_FALSE(none >= *other);
        EXPECT_FALSE(*other < none);
    }
    // A blank CPDate is not acceptable, so it is not smaller than a value.
    CPDate plainBlank;
    plainBlank.SetBlank();
    EXPECT_FALSE(plainBlank < a);
}

TEST_F(DateTest, JulianDayNumbers)
{
    EXPECT_EQ(CPDate(2000, 1, 1).GetJulianDay(), 2451545);
    // Julian day numbers count the ten dropped days, so this pair is 11 apart, while DaysBetween
    // gives 1. The two counts must not be mixed across October 1582.
    EXPECT_EQ(CPDate(1582, 10, 15).GetJulianDay() - CPDate(1582, 10, 4).GetJulianDay(), 11);
    EXPECT_EQ(CPDate(2013, 1, 1).GetDayNumber(), CPDate(2013, 1, 1).GetJulianDay());

    CPDate d;
    EXPECT_TRUE(d.SetJulianDay(2451545));
    EXPECT_EQ(Iso(d), "2000-01-01");
    EXPECT_TRUE(d.SetFromDayNumber(2456294));
    EXPECT_EQ(Iso(d), "2013-01-01");
    EXPECT_FALSE(d.SetJulianDay(0)); // a year far below 100
    // The extreme numbers must be refused without overflowing in the conversion.
    EXPECT_FALSE(d.SetJulianDay(INT32_MAX));
    EXPECT_FALSE(d.SetJulianDay(INT32_MIN));

    CPDateEx ex;
    ex.SetDate(2013, 1, 1);
    // For a CPDateEx 0 stands for blank in both directions. A plain date refuses 0, and even when
    // blank it answers -1.
    EXPECT_TRUE(ex.SetJulianDay(0));
    EXPECT_TRUE(ex.IsBlank());
    EXPECT_EQ(ex.GetJulianDay(), 0);
    CPDate blank;
    blank.SetBlank();
    EXPECT_EQ(blank.GetJulianDay(), -1);
    EXPECT_EQ(CPDate().GetJulianDay(), -1);
}

TEST_F(DateTest, TodayFromTheClock)
{
    CPDate today = CPDate::CPDateToday();
    EXPECT_EQ(Iso(today), "2013-08-21");
    EXPECT_EQ(CPDate::GetCurrentYear(), 2013);
    EXPECT_EQ(CPDate::GetCurrentCentury(), 20);

    // The last year in which today has a value.
    SetToday(2099, 12, 31);
    EXPECT_TRUE(today.SetToday());
    EXPECT_EQ(Iso(today), "2099-12-31");

    // Outside 1970-2099 today has no value and its fields read 1969-12-31, which the two-digit
    // years then complete from.
    for (int year : {2100, 1969}) {
        SetToday(year, 3, 3);
        CPDate d;
        EXPECT_FALSE(d.SetToday()) << year;
        EXPECT_FALSE(d.HoldsValue());
        // The year and the century still answer when today has no value, so callers cannot use
        // them to notice a clock outside the range.
        EXPECT_EQ(CPDate::GetCurrentYear(), 1969);
        EXPECT_EQ(CPDate::GetCurrentCentury(), 19);
        EXPECT_TRUE(d.ParseText("130506"));
        EXPECT_EQ(Iso(d), "1913-05-06");
    }
}

TEST_F(DateTest, NarrowRangeCheckRestoresTheSetting)
{
    // The four dates stand on either side of both limits, so an error of one day at 1900 or 2078
    // shows.
    EXPECT_TRUE(CPDate(1900, 1, 1).IsInNarrowRange());
    EXPECT_TRUE(CPDate(2078, 12, 31).IsInNarrowRange());
    EXPECT_FALSE(CPDate(1899, 12, 31).IsInNarrowRange());
    EXPECT_FALSE(CPDate(2079, 1, 1).IsInNarrowRange());
    EXPECT_FALSE(CPDateEx().IsInNarrowRange());
    // The setting is process-wide; if the check left it on, dates such as 1899-12-31 would be
    // refused from then on.
    EXPECT_FALSE(NarrowYearRange);
}

TEST_F(DateTest, LeapYears)
{
    struct Case
    {
        // Up to the reform each fourth year is a leap year, so 1500 is one; afterwards 1700 and
        // 1900 are not, while 2000 is, being divisible by 400.
        int year;
        bool leap;
    } cases[] = {{1500, true}, {1580, true}, {1700, false}, {1900, false}, {2000, true}, {2012, true}, {2013, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_TRUE(IsValidDateParts(1582, 10, 10, -1)); // the dropped days still validate
}
