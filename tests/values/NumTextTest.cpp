/*
 * Checks that numbers held as a count of millionths turn into text and back as expected. Table
 * rows feed a text or a raw count to a class with the wanted decimals, and the loops compare
 * result, value and text. Typed, stored and fixed-layout texts go through separate readers with
 * different limits, and formatting cuts surplus decimals where typed reading rounds them.
 * Separators and the default format mode are program-wide settings, so tests that change them
 * affect what later calls read and show.
 */
#include "values/Num.h"

#include "ValueTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Lets one table drive several classes through the CNum base. A count other than 0, 2 or 4 falls
// to CNum6, so a row with 3 would be tested with six decimals.
std::unique_ptr<CNum> MakeNum(int decimals)
{
    switch (decimals) {
    case 0: return std::make_unique<CNum0>();
    case 2: return std::make_unique<CNum2>();
    case 4: return std::make_unique<CNum4>();
    default: return std::make_unique<CNum6>();
    }
}

// Sets the raw count directly, with no text or floating point in between, so the last digit is
// exact. The scale of 6 marks millionths: 1234500000 is 1234.5.
template <class T>
T Raw(std::int64_t millionths)
{
    T n;
    n.SetScaled(millionths, false, 6);
    return n;
}

} // namespace

// Typed text is rounded half away from zero: "12,345" gives 12.35, and "-2,5" without decimals
// gives -3. Groups need not be three digits long, so "1.5" reads as 15, but group characters may
// not be mixed, except blank with no-break space.
TEST_F(SwedishNumbers, ParseTextTable)
{
    struct Case {
        const char* text;
        // For decimal and group, 1 takes the program's current setting, 0 allows no such
        // character, and another value is the character itself. So "12,5" fails when both are 0.
        char decimal;
        char group;
        int decimals;
        bool ok;
        int state;
        // Count of millionths after rounding. Empty and failed readings also give 0, so only the
        // state tells them from a true zero.
        std::int64_t raw;
    } cases[] = {
        {"1 234,56", 1, 1, 2, true, NUM_VALUE, 1234560000},
        {"1\xA0" "234,56", 1, 1, 2, true, NUM_VALUE, 1234560000},
        {"1 234\xA0" "567", 1, 1, 2, true, NUM_VALUE, 1234567000000}, // blank and no-break space mix
        {"1.234,56", 1, 1, 2, true, NUM_VALUE, 1234560000},
        {"1'234'567,89", 1, 1, 2, true, NUM_VALUE, 1234567890000},
        {"1.5", 1, 1, 2, true, NUM_VALUE, 15000000},  // the point groups
        {"1,5", '.', 1, 2, true, NUM_VALUE, 15000000}, // the comma groups
        {"12,345", 1, 1, 2, true, NUM_VALUE, 12350000},
        {"12,344999", 1, 1, 2, true, NUM_VALUE, 12340000},
        {"0,995", 1, 1, 2, true, NUM_VALUE, 1000000},
        {"-2,5", 1, 1, 0, true, NUM_VALUE, -3000000},
        {"-0,004", 1, 1, 2, true, NUM_VALUE, 0},
        {"12,3x", 1, 1, 2, false, NUM_ERROR, 0},
        {"1,234.56", 1, 1, 2, false, NUM_ERROR, 0},
        {"1 234.567,8", 1, 1, 2, false, NUM_ERROR, 0},
        {"1.234 567", 1, 1, 2, false, NUM_ERROR, 0},
        {" 12", 1, 1, 2, true, NUM_VALUE, 12000000},
        {"+12", 1, 1, 2, false, NUM_ERROR, 0},
        {"12-", 1, 1, 2, false, NUM_ERROR, 0},
        {"1-2", 1, 1, 2, false, NUM_ERROR, 0},
        {"999999999999,99", 1, 1, 2, true, NUM_VALUE, 999999999999990000},
        // Rounding may not carry a typed value past twelve integer digits (a found text).
        {"999999999999,995", 1, 1, 2, false, NUM_ERROR, 0},
        {"-999 999 999 999,9951", 1, 1, 2, false, NUM_ERROR, 0},
        {"999999999999,5", 1, 1, 0, false, NUM_ERROR, 0},
        {"999999999999,994999", 1, 1, 2, true, NUM_VALUE, 999999999999990000},
        {"999999999999,4", 1, 1, 0, true, NUM_VALUE, 999999999999000000},
        {"1000000000000", 1, 1, 2, false, NUM_ERROR, 0},
        {"000000000000012", 1, 1, 2, true, NUM_VALUE, 12000000},
        {"12,5", 0, 0, 2, false, NUM_ERROR, 0},
        {"125", 0, 0, 2, true, NUM_VALUE, 125000000},
        {"1 234", 1, 0, 2, false, NUM_ERROR, 0},
        {"", 1, 1, 2, true, NUM_EMPTY, 0},
        {"-", 1, 1, 2, true, NUM_VALUE, 0},
        {",", 1, 1, 2, false, NUM_ERROR, 0},
        {",5", 1, 1, 2, true, NUM_VALUE, 500000},
        {"5,", 1, 1, 2, true, NUM_VALUE, 5000000},
        {"12.50", '.', 0, 2, true, NUM_VALUE, 12500000},
        {"1,000.50", '.', 1, 2, true, NUM_VALUE, 1000500000},
        {"0.1234567", '.', 0, 6, true, NUM_VALUE, 123457},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\" into " << c.decimals << " decimals");
        std::unique_ptr<CNum> n = MakeNum(c.decimals);
        // The error counter is global and keeps running, so each row checks its growth: one for a
        // failed reading, none otherwise, empty text included.
        std::int32_t before = NumErrorCount;
        EXPECT_EQ(n->ParseText(c.text, c.decimal, c.group), c.ok);
        EXPECT_EQ(n->GetState(), c.state);
        EXPECT_EQ(n->GetScaled(), c.raw);
        EXPECT_EQ(NumErrorCount - before, c.ok ? 0 : 1);
        // Every value the user can enter can be entered again as it is shown.
        if (n->GetState() == NUM_VALUE) {
            // The value is already rounded to the decimals of its class, so the cutting in
            // FormatText loses nothing: "12,345" is held as 12.35, shown as "12,35" and read back
            // the same.
            const CString shown = n->FormatText(NUMFMT_GROUPED, ',', ' ');
            std::unique_ptr<CNum> again = MakeNum(c.decimals);
            EXPECT_TRUE(again->ParseText(shown, ',', ' ')) << shown.str();
            EXPECT_EQ(again->GetScaled(), n->GetScaled()) << shown.str();
        }
    }
    CNum2 n;
    EXPECT_FALSE(n.ParseText(nullptr));
    EXPECT_TRUE(n.IsError());
}

// Stored text takes a point and is limited by the 64-bit count of millionths, not by twelve
// integer digits. The negative side reaches one step further, so -9223372036854.775808 is read
// while its positive twin is refused.
TEST_F(SwedishNumbers, StoredTextKeepsTheWholeRange)
{
    struct Case {
        const char* text;
        bool ok;
        std::int64_t raw;
    } cases[] = {
        {"1000000000000.00", true, 1000000000000000000},
        {"9223372036854.775807", true, kMax},
        {"-9223372036854.775807", true, -kMax},
        {"-9223372036854.775808", true, -kMax - 1},
        {"9223372036854.775808", false, 0},
        {"-9223372036854.775809", false, 0},
        {"9223372036854.7758075", false, 0}, // the rounding carries past the range
        {"9223372036855", false, 0},
        {"12,5", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CNum6 n;
        EXPECT_EQ(n.ParseStoredText(c.text), c.ok);
        EXPECT_EQ(n.GetScaled(), c.raw);
        EXPECT_EQ(n.IsError(), !c.ok);
    }
    // Typed text keeps the twelve-digit rule, also where rounding reaches the thirteenth digit;
    // stored text may round there.
    CNum6 typed;
    EXPECT_FALSE(typed.ParseText("1000000000000.00", '.', 0));
    CNum2 rounded;
    EXPECT_FALSE(rounded.ParseText("999999999999.995", '.', 0));
    // Rounding gives 1000000000000.00, or 10^18 millionths, which still fits below the limit of
    // about 9.22 * 10^18. The good reading also replaces the error left by the failed one.
    EXPECT_TRUE(rounded.ParseStoredText("999999999999.995"));
    EXPECT_EQ(rounded.GetScaled(), 1000000000000000000);

    // What the program writes to a file reads back unchanged, also the smallest value, which a
    // subtraction reaches without overflow.
    CNum6 smallest = Raw<CNum6>(-kMax);
    // This value has no positive counterpart in 64 bits, so code that negates it as a signed
    // number before writing the digits would overflow.
    smallest -= Raw<CNum6>(1);
    ASSERT_FALSE(smallest.IsError());
    for (const CNum6& written : {Raw<CNum6>(kMax), Raw<CNum6>(-kMax), smallest, Raw<CNum6>(1234567890123456789),
                                 Raw<CNum6>(-5)}) {
        CNum6 read;
        ASSERT_TRUE(read.ParseStoredText(written.FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE)));
        EXPECT_EQ(read.GetScaled(), written.GetScaled());
    }
}

// Mode 0 is plain, 1 groups, 2 trims trailing zeros, 3 does both, 5 groups but keeps two decimals
// here, and 9 gives the digits without separators. Modes 4 and 7 come out as plain.
TEST_F(SwedishNumbers, FormatModes)
{
    const CNum2 n = Raw<CNum2>(1234567500000);
    struct Case {
        int mode;
        char decimal;
        // Here 0 leaves grouping to the mode, so mode 1 still groups, while 1 groups even in mode
        // 0. In ParseText a 0 means that no group character is accepted.
        char group;
        const char* text;
    } cases[] = {
        {0, 1, 0, "1234567,50"},
        {0, 1, 1, "1\xA0" "234\xA0" "567,50"},
        {1, 1, 0, "1\xA0" "234\xA0" "567,50"},
        {1, '.', ',', "1,234,567.50"},
        {2, 1, 0, "1234567,5"},
        {3, 1, 0, "1\xA0" "234\xA0" "567,5"},
        {5, 1, 0, "1\xA0" "234\xA0" "567,50"},
        {9, 1, 1, "123456750"},
        {4, 1, 0, "1234567,50"},
        {7, 1, 0, "1234567,50"},
        {0, '.', 0, "1234567.50"},
        {2, '.', 0, "1234567.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        EXPECT_STREQ(n.FormatText(c.mode, c.decimal, c.group), c.text);
    }

    // The exact bytes of mode 1: the group character is the no-break space.
    const std::string bytes = n.FormatText(NUMFMT_GROUPED).str();
    // Unsigned, as 0xA0 does not fit a signed char. The size is asserted first so that memcmp
    // stays within both buffers.
    const unsigned char expected[] = {0x31, 0xA0, 0x32, 0x33, 0x34, 0xA0, 0x35, 0x36, 0x37, 0x2C, 0x35, 0x30};
    ASSERT_EQ(bytes.size(), sizeof expected);
    EXPECT_EQ(std::memcmp(bytes.data(), expected, sizeof expected), 0);
}

// Mode 5 pads a class without decimals to "-1 234,00" but trims 0.500000 to "0,50". Mode 9 keeps
// the zeros around the decimal place, so 0.05 with two decimals becomes "005".
TEST_F(SwedishNumbers, FormatCutsAndTrims)
{
    struct Case {
        int decimals;
        std::int64_t raw;
        int mode;
        const char* text;
    } cases[] = {
        {2, 12000000, 2, "12"},
        {2, 12000000, 5, "12,00"},
        {6, 500000, 0, "0,500000"},
        {6, 500000, 5, "0,50"},
        {0, -1234000000, 1, "-1\xA0" "234"},
        {0, -1234000000, 5, "-1\xA0" "234,00"},
        {0, 12300000000, 2, "12300"}, // no decimals: integer zeros stay
        {2, 1562500, 0, "1,56"},      // cut, not rounded
        {2, 1569999, 0, "1,56"},
        {2, -4000, 0, "-0,00"},
        {2, 50000, 9, "005"},
        {0, -12000000, 9, "-12"},
        {4, 100, 3, "0,0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw << " mode " << c.mode);
        std::unique_ptr<CNum> n = MakeNum(c.decimals);
        // Set as millionths, the value can have more digits than the class shows: -4000 prints as
        // "-0,00", with its sign kept.
        n->SetScaled(c.raw, false, 6);
        EXPECT_STREQ(n->FormatText(c.mode), c.text);
    }
    CNum6 smallest = Raw<CNum6>(-kMax) - Raw<CNum6>(1);
    EXPECT_STREQ(smallest.FormatText(NUMFMT_PLAIN), "-9223372036854,775808");
    CNum2 error;
    // An error shows as "#", while an empty number gives no text, even in a mode that asks for two
    // decimals.
    error.SetErrorQuiet();
    EXPECT_EQ(error.FormatText(NUMFMT_GROUPED), "#");
    EXPECT_EQ(CNum2E().FormatText(NUMFMT_GROUPED_MIN2), "");
}

// The amounts of a printout as an accountant reads them, grouped with the no-break space:
// zero and the signs, cut decimals, every group boundary and the widest values of either sign.
TEST_F(SwedishNumbers, GroupedAmountsTable)
{
    struct Case {
        int decimals;
        std::int64_t raw;  // millionths
        const char* text;
    } cases[] = {
        {2, 0, "0,00"},
        {2, 10000, "0,01"},
        {2, -10000, "-0,01"},
        {2, -1, "-0,00"},
        {2, 999999999, "999,99"},
        {2, 1000000000, "1\xA0" "000,00"},
        {2, -999999990000, "-999\xA0" "999,99"},
        {2, 1000000000000, "1\xA0" "000\xA0" "000,00"},
        {2, 123456789012340000, "123\xA0" "456\xA0" "789\xA0" "012,34"},
        {2, kMax, "9\xA0" "223\xA0" "372\xA0" "036\xA0" "854,77"},
        {2, -kMax, "-9\xA0" "223\xA0" "372\xA0" "036\xA0" "854,77"},
        {0, 999999999, "999"},
        {0, -1000000000, "-1\xA0" "000"},
        {0, 0, "0"},
        {4, 1234567891234, "1\xA0" "234\xA0" "567,8912"},
        {6, 1, "0,000001"},
        {6, -kMax, "-9\xA0" "223\xA0" "372\xA0" "036\xA0" "854,775807"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw << " with " << c.decimals << " decimals");
        std::unique_ptr<CNum> n = MakeNum(c.decimals);
        n->SetScaled(c.raw, false, 6);
        EXPECT_STREQ(n->FormatText(NUMFMT_GROUPED), c.text);
    }
    // No decimal character: the digits alone, with no group character whatever is asked for.
    EXPECT_STREQ(FormatNumberDigits(-1234567890000, 2, 0, ' '), "-123456789");
    EXPECT_STREQ(FormatNumberDigits(50000, 3, 0, ' '), "0050");
    EXPECT_STREQ(FormatNumberDigits(1234567000000, 2, '.', 0), "1234567.00");
}

// Passing NUMFMT_DEFAULT to the setter returns the current mode without changing it; passing it to
// FormatText uses that mode. The mode lives outside the number, so even a const object follows it.
TEST_F(SwedishNumbers, DefaultFormatMode)
{
    const CNum2 n = Raw<CNum2>(1234500000);
    EXPECT_EQ(SetDefaultNumberFormat(3), 3);
    EXPECT_EQ(SetDefaultNumberFormat(NUMFMT_DEFAULT), 3);
    EXPECT_EQ(n.FormatText(NUMFMT_DEFAULT), "1\xA0" "234,5");
}

// N gives the plain form and E the grouped one; h trims trailing zeros, and 2 before it keeps two
// decimals. The comma becomes the group character only together with the point: "%,E" still shows
// a no-break space. With m, errors and empty numbers become "0", but m with E is refused.
TEST_F(SwedishNumbers, FormatForSpecTable)
{
    CNum2 value = Raw<CNum2>(1234500000);
    CNum2 error;
    error.SetErrorQuiet();
    CNum2E empty;
    struct Case {
        const char* spec;
        const char* valueText;
        const char* errorText;
        const char* emptyText;
    } cases[] = {
        {"%N", "1234,50", "###", ""},
        {"%.N", "1234.50", "###", ""},
        {"%,N", "1234,50", "###", ""},
        {"%hN", "1234,5", "###", ""},
        {"%.hN", "1234.5", "###", ""},
        {"%lN", "1234,50", "###", ""},
        {"%5N", "1234,50", "###", ""},
        {"%E", "1\xA0" "234,50", "###", ""},
        {"%hE", "1\xA0" "234,5", "###", ""},
        {"%2hE", "1\xA0" "234,50", "###", ""},
        {"%.,hE", "1,234.5", "###", ""},
        {"%.,2hE", "1,234.50", "###", ""},
        {"%,E", "1\xA0" "234,50", "###", ""},
        {"%mN", "1234.5", "0", "0"},
        {"%mE", "###", "###", "###"},
        {"%D", "###", "###", "###"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        EXPECT_STREQ(Spec(value, c.spec), c.valueText);
        EXPECT_STREQ(Spec(error, c.spec), c.errorText);
        EXPECT_STREQ(Spec(empty, c.spec), c.emptyText);
    }
}

// Nothing is rounded here: the number of decimals must equal that of the class. Style 0 requires
// the separator even with no decimals after it, so "123." passes and "123" fails. Style 1 takes
// groups of three or no groups at all. Style 9 has no separator and reads the last digits as
// decimals, so "-5" with two decimals is -0.05.
TEST_F(SwedishNumbers, ParseFixedTextTable)
{
    struct Case {
        int decimals;
        const char* text;
        int style;
        bool ok;
        std::int64_t raw;
    } cases[] = {
        {2, "123.45", 0, true, 123450000},
        {2, "-123,45", 0, true, -123450000},
        {2, "+5.00", 0, true, 5000000},
        {2, ".50", 0, true, 500000},
        {2, "12345", 9, true, 123450000},
        {2, "-5", 9, true, -50000},
        {4, "1.2345", 0, true, 1234500},
        {2, "1 234.56", 1, true, 1234560000},
        {2, "1,234,567.00", 1, true, 1234567000000},
        {2, "1234.56", 1, true, 1234560000},
        {2, "1 234.56", 0, false, 0},    // no group character in this style
        {2, "1234 567.00", 1, false, 0}, // groups of three only
        {2, " 234.00", 1, false, 0},
        {2, "1.234.56", 1, false, 0},    // group equal to the decimal separator
        {2, "5.0", 0, false, 0},         // a decimal missing
        {2, "5.000", 0, false, 0},       // one too many
        {2, "12.3x", 0, false, 0},
        {2, "12-.50", 0, false, 0},
        {2, "--5.00", 0, false, 0},
        {2, "", 0, false, 0},
        {0, "123.", 0, true, 123000000},
        {0, "123", 0, false, 0},
        {0, "123", 9, true, 123000000},
        {6, "9223372036854.775807", 0, true, kMax},
        {6, "-9223372036854.775807", 0, true, -kMax},
        {6, "9223372036854.775808", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\" style " << c.style);
        std::unique_ptr<CNum> n = MakeNum(c.decimals);
        EXPECT_EQ(n->ParseFixedText(c.text, c.style), c.ok);
        EXPECT_EQ(n->GetScaled(), c.raw);
        EXPECT_EQ(n->IsError(), !c.ok);
    }
}

TEST(NumberSeparators, RulesForTheLocaleTexts)
{
    struct DecimalCase {
        const char* text;
        char separator;
    } decimals[] = {{".", '.'}, {",", ','}, {"", ','}, {";", ','}, {"..", ','}};
    for (const DecimalCase& c : decimals) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecimalSeparatorFromLocaleText(c.text), c.separator);
    }

    // An empty text means no grouping, while an unknown one gives the no-break space. A point is
    // refused when it is also the decimal separator, since one character cannot serve both roles.
    struct ThousandsCase {
        const char* text;
        char decimal;
        char separator;
    } thousands[] = {
        {"", ',', 0},
        {" ", ',', NUM_NBSP},
        {".", ',', '.'},
        {".", '.', NUM_NBSP},
        {"'", '.', '\''},
        {"\xB4", ',', '\xB4'},
        {"\xA0", ',', NUM_NBSP},
        {"x", ',', NUM_NBSP},
        {"\xA0\xA0", ',', NUM_NBSP},
    };
    for (const ThousandsCase& c : thousands) {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\" beside " << c.decimal);
        EXPECT_EQ(ThousandsSeparatorFromLocaleText(c.text, c.decimal), c.separator);
    }
}

// The separators are the program's own, Swedish unless set: never the process locale's, so an
// amount shows "60 000,00" under any LANG and LC_* (the locale is set in the process too, as the
// toolkit would).
TEST(NumberSeparators, SwedishWhateverTheLocaleUnlessSetBefore)
{
    // Later setenv and setlocale calls may overwrite the storage behind these pointers, so the
    // texts are copied now. The pointer then only tells an unset LC_ALL from an empty one.
    const char* old = std::getenv("LC_ALL");
    const std::string saved = old ? old : "";
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* locale : {"C.UTF-8", "C", "POSIX", "en_US.UTF-8", "sv_SE.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        // LC_ALL overrides LANG and the other LC_ variables, and setlocale with "" reads it, so
        // the environment comes first, then the process locale, then the reset that must ignore
        // both. A locale that is not installed leaves the process locale unchanged.
        setenv("LC_ALL", locale, 1);
        std::setlocale(LC_ALL, "");
        ResetNumberSettings();
        EXPECT_EQ(GetDecimalSeparator(), ',');
        EXPECT_EQ(GetThousandsSeparator(), NUM_NBSP);
        EXPECT_EQ(CNum2(60000.0).FormatText(NUMFMT_GROUPED), CString("60\xA0" "000,00"));
        CNum2 typed;
        EXPECT_TRUE(typed.ParseText("60 000,50"));
        EXPECT_EQ(typed.GetScaled(), 60000500000);
    }

    ResetNumberSettings();
    SetThousandsSeparator('\'');
    SetDecimalSeparator('.');
    EXPECT_EQ(GetDecimalSeparator(), '.');
    EXPECT_EQ(GetThousandsSeparator(), '\'');
    // The setting is used by the reader: the point is the decimal separator now.
    CNum2 n;
    EXPECT_TRUE(n.ParseText("1'234.5"));
    EXPECT_EQ(n.GetScaled(), 1234500000);
    // A character that is not accepted brings back the comma; the point set before does not stay.
    SetDecimalSeparator('?');
    EXPECT_EQ(GetDecimalSeparator(), ',');

    // The settings outlive the test, so the defaults are put back for tests that follow in the
    // same process.
    ResetNumberSettings();
    std::setlocale(LC_NUMERIC, numeric.c_str());
    if (old)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}
