/*
 * Runs a table of rows and patterns through RowMatchesPattern, which tells whether one of a row's
 * tab-separated columns begins with the pattern.
 */
#include "ui/controls/PComboDialog.h"

#include <gtest/gtest.h>

namespace {

TEST(RowMatchesPatternTest, AColumnMustBeginWithThePattern)
{
    struct Case
    {
        const char* row;
        const char* pattern;
        bool matches;
    };
    // Case is ignored, also for Å. A * stands for a run of characters, ? for one, and \* for a
    // real star.
    const Case cases[] = {
        {"1930\tKassa", "", true},     {"1930\tKassa", "19", true},   {"1930\tKassa", "kas", true},
        {"1930\tKassa", "*ss", true},  {"1930\tKassa", "1?3", true},  {"1930\tKassa", "930", false},
        {"1930\tKassa", "ssa", false}, {"1930\tKassa", "kassan", false}, {"", "", true},
        {"", "a", false},              {"\tÅr", "år", true},           {"a*b", "a\\*", true},
        {"axb", "a\\*", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowMatchesPattern(c.row, c.pattern), c.matches) << c.row << " / " << c.pattern;
}

} // namespace
