// Account intervals of template headings: which accounts a text holds, and the text left when
// one account is taken out of it.

#include "RowsFixture.h"

using namespace rows_test;

namespace {

TEST(Intervals, WhichAccountsATextHolds)
{
    struct Case
    {
        const char* intervals;
        int account;
        bool held;
    } cases[] = {
        {"1000..1999,2000", 1999, true},
        {"1000..1999,2000", 2000, true},
        {"1000..1999,2000", 1000, true},
        {"1000..1999,2000", 2001, false},
        {"1000..1999,2000", 999, false},
        {"100..199,2000", 150, false},  // a malformed first item ends the test
        {"100..199,2000", 2000, false},
        {"2000,100..199", 2000, true},  // found before the malformed item
        {" 1510 , 1920..1929 ", 1925, true},
        {"1510,,1920", 1920, false},    // an empty item ends the test
        {"", 1000, false},
        {"1510-1519", 1515, false},     // held as written only after the reader's conversion
        {"1510..1519", 1520, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.intervals) + " " + std::to_string(c.account));
        EXPECT_EQ(IsAccountInIntervals(c.intervals, c.account), c.held);
    }
}

TEST(Intervals, TakingOneAccountOut)
{
    struct Case
    {
        const char* intervals;
        int account;
        const char* left;
    } cases[] = {
        {"3000..3999", 3000, "3001..3999"},
        {"3000..3999", 3500, "3000..3499,3501..3999"},
        {"3000..3999", 3001, "3000,3002..3999"},
        {"3000..3999", 3999, "3000..3998"},
        {"3000..3999", 3998, "3000..3997,3999"},
        {"3000..3001", 3000, "3001"},
        {"3000..3001", 3001, "3000"},
        {"3000..3002", 3001, "3000,3002"},
        {"3000,3001", 3000, "3001"},
        {"3000..3000,3100", 3000, "3100"},     // a range of one account
        {"3000..3999", 4000, "3000..3999"},    // not held: unchanged
        {"3000-3999", 3500, "3000-3999"},
        {"1000..1099,3000..3999,2000", 3999, "1000..1099,3000..3998,2000"},
        {"3000..3999,,4000", 3500, "3000..3499,3501..3999"}, // an empty item ends the rebuild
        {"3000..3999,123", 3500, ""},          // a short item empties the result
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.intervals) + " " + std::to_string(c.account));
        EXPECT_EQ(RemoveAccountFromIntervals(c.intervals, c.account), c.left);
    }
}

TEST(Intervals, TextConversions)
{
    EXPECT_EQ(NormalizeIntervalText("3000-3999,4000-4099"), "3000..3999,4000..4099");
    struct Case
    {
        const char* text;
        const char* escaped;
        const char* restored;
    } cases[] = {
        {"Kassa\r\noch bank", "Kassa\\noch bank", "Kassa\r\noch bank"},
        {"a\r\nb\r\nc", "a\\nb\\nc", "a\r\nb\r\nc"},
        {"a\nb", "ab", "ab"},
        {"a\rb", "a\\nb", "a\r\nb"},
        {"ingen", "ingen", "ingen"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(EscapeLineBreaks(c.text), c.escaped);
        EXPECT_EQ(UnescapeLineBreak(c.escaped), c.restored);
    }
}

} // namespace
