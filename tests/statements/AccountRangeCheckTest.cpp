// The base-account definition check with its exact messages, and the range-wise removal of
// accounts that must give the same text as removing them one account at a time.

#include "statements/AccountRangeCheck.h"
#include "statements/BrRrMall.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// message is compared only when valid is false. Rows that pass hold an empty string there, since
// for them the test checks that the caller's text was left alone.
struct RangeCase
{
    const char* definition;
    bool forCheck;
    bool valid;
    const char* message;
};

// The account limits are fixed from both sides: 1000 and 9998 pass, while 0999 and 9999 fail,
// alone or as the end of an interval. Blanks alone are valid, but a blank part beside a comma is
// not. The two rows for 999 differ in forCheck alone, which picks the shorter hint without the
// blank line.
const RangeCase kRangeCases[] = {
    {"", false, true, ""},
    {"1010..1079, 1085", false, true, ""},
    {"1010..1079,1085,1090..1099", true, true, ""},
    {"1000,9998", false, true, ""},
    {"   ", false, true, ""},
    {"1010..1079,,1085", false, false, "Felaktigt (tomt) konto eller kontointervall (1010..1079,,1085)."},
    {" ,1010", false, false, "Felaktigt (tomt) konto eller kontointervall ( ,1010)."},
    {"1010, ", false, false, "Felaktigt (tomt) konto eller kontointervall (1010, )."},
    {"1010, ,1020", false, false, "Felaktigt (tomt) konto eller kontointervall (1010, ,1020)."},
    {"1079..1010", false, false, "Felaktigt kontointervall (1079 är större än 1010)"},
    {"0999", false, false, "Felaktigt konto (0999)"},
    {"1010,9999", false, false, "Felaktigt konto (9999)"},
    {"1010.-1079", false, false, "Felaktigt kontointervall (1010.-1079)"},
    {"0999..1079", false, false, "Felaktiga konton i kontointervall (0999..1079)"},
    {"1010..9999", false, false, "Felaktiga konton i kontointervall (1010..9999)"},
    {"999", false, false,
     "Felaktigt kontointervall (999).\n\nAnge ett eller flera konton eller kontointervall med kommatecken mellan, "
     "t ex 1010..1079,1085,1090..1099"},
    {"999", true, false,
     "Felaktigt kontointervall (999).Ange konton med kommatecken mellan, t ex 1010..1079,1085,1090..1099"},
    // The first bad part decides; the parts before it were good.
    {"1010,  12345 ,0999", true, false,
     "Felaktigt kontointervall (12345).Ange konton med kommatecken mellan, t ex 1010..1079,1085,1090..1099"},
};

TEST(AccountRangeCheckTest, EachDefinitionPassesOrFailsWithItsExactMessage)
{
    for (const RangeCase& c : kRangeCases) {
        // Catches a check that passes the definition but still writes or clears the message.
        CString message = "unchanged";
        EXPECT_EQ(ValidateAccountRange(c.forCheck, c.definition, message), c.valid) << c.definition;
        if (c.valid)
            EXPECT_EQ(message, "unchanged") << c.definition;
        else
            EXPECT_EQ(std::string(message.GetString()), c.message) << c.definition;
    }
    // A null definition passes like an empty one.
    CString message;
    EXPECT_TRUE(ValidateAccountRange(false, nullptr, message));
}

// The reference: one removal per account of the ranges that the intervals hold.
CString RemoveOneByOne(const char* intervals, const std::vector<std::pair<int, int>>& ranges)
{
    // Membership is asked of the shortened text, not the original intervals, so an account that
    // lies in two overlapping ranges is removed at its first turn and skipped at the second.
    CString text(intervals);
    for (const auto& [low, high] : ranges)
        for (int account = low; account <= high; ++account)
            if (IsAccountInIntervals(text.GetString(), account))
                text = RemoveAccountFromIntervals(text.GetString(), account);
    return text;
}

struct RemovalCase
{
    const char* intervals;
    std::vector<std::pair<int, int>> ranges;
    const char* expected;
};

TEST(AccountRangeCheckTest, RemovingRangesGivesTheTextOfRemovingEachAccount)
{
    // Each interval is cut by itself: taking 1918 from 1910..1920,1915..1925 splits both and
    // merges nothing. A remainder of one account becomes a plain number, so 1910..1979 without
    // 1911 to 1978 gives 1910,1979. Blanks around parts vanish, and the reversed 1520..1510 is
    // carried over as it stands.
    const RemovalCase cases[] = {
        {"1910..1979", {{1930, 1930}}, "1910..1929,1931..1979"},
        {"1910..1979", {{1900, 1915}, {1970, 1990}}, "1916..1969"},
        {"1910..1979", {{1911, 1978}}, "1910,1979"},
        {"1910..1979", {{1000, 9998}}, ""},
        {"1910..1979,2440", {{2440, 2440}}, "1910..1979"},
        {"1910,1911,1920..1930", {{1911, 1925}}, "1910,1926..1930"},
        {"1910..1920,1915..1925", {{1918, 1918}}, "1910..1917,1919..1920,1915..1917,1919..1925"},
        {"1510..1519", {{1000, 1509}, {1520, 9998}}, "1510..1519"},
        {" 1510 , 1520..1529 ", {{1525, 1525}}, "1510,1520..1524,1526..1529"},
        {"1510..1510,1600", {{1600, 1600}}, "1510"},
        {"1520..1510,1600", {{1600, 1600}}, "1520..1510"},
        {"", {{1000, 9998}}, ""},
        // Overlapping ranges of the new text remove each account once.
        {"3000..3999", {{3000, 3500}, {3400, 3600}, {3999, 3999}}, "3601..3998"},
    };
    for (const RemovalCase& c : cases) {
        const CString ranged = RemoveAccountRangesFromIntervals(c.intervals, c.ranges);
        // The literal fixes the exact text; the reference below fixes the equivalence. A mistake
        // shared by both routines would still fail here.
        EXPECT_EQ(std::string(ranged.GetString()), c.expected) << c.intervals;
        EXPECT_EQ(ranged, RemoveOneByOne(c.intervals, c.ranges)) << c.intervals;
    }
}

} // namespace
