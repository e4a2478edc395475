/*
 * Checks the wildcard functions through tables of patterns and expected results. CompileWildcard
 * turns a pattern into a form where byte 1 stands for a run of characters and byte 2 for exactly
 * one, and the find and match functions take that compiled form. FirstWildcardIndex and
 * WildcardToSqlLike work on the pattern as typed.
 */
#include "values/Wildcard.h"

#include <gtest/gtest.h>

TEST(Wildcard, CompileNormalisesRunsAndHonoursBackslash)
{
    // In a run of wildcards the question marks come first and the stars merge into one, so "?*?"
    // becomes 2, 2, 1. A trailing backslash is dropped. The split literal keeps the hex escape
    // from swallowing the "b".
    struct Case { const char* pattern; const char* compiled; bool wild; } cases[] = {
        {"a*?*b", "a\x02\x01" "b", true},
        {"a\\*b", "a*b", false},
        {"**", "\x01", true},
        {"?*?", "\x02\x02\x01", true},
        {"*\\*", "\x01*", true},
        {"ab\\", "ab", false},
        {"", "", false},
        {nullptr, "", false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves it unset fails.
        bool wild = !c.wild;
        EXPECT_EQ(CompileWildcard(c.pattern, &wild), c.compiled) << (c.pattern ? c.pattern : "null");
        EXPECT_EQ(wild, c.wild) << (c.pattern ? c.pattern : "null");
    }
}

TEST(Wildcard, FindGivesFirstAndLastCharacterOfMatch)
{
    // Positions count from 0 and the end is inclusive. The leftmost start wins even if a shorter
    // match follows: "a*c" in "abxabc" gives 0 to 5, not 3 to 5. The "åÄö" row needs one byte per
    // character.
    struct Case { const char* text; const char* pattern; bool found; int start; int end; } cases[] = {
        {"ABCDE", "b*d", true, 1, 3},
        {"ABCDE", "x", false, 0, 0},
        {"ABCDE", "c*", true, 2, 4},
        {"ABCDE", "*", true, 0, 4},
        {"ABCDE", "?c", true, 1, 2},
        {"abcde", "B?D", true, 1, 3},
        {"abxabc", "a*c", true, 0, 5},
        {"xxabab", "ab", true, 2, 3},
        {"åÄö", "ä", true, 1, 1},
        {"", "a", false, 0, 0},
        {"abc", "", false, 0, 0},
    };
    for (const auto& c : cases) {
        // No row expects -7, so a match that leaves a position unwritten is noticed.
        int start = -7, end = -7;
        bool found = FindCompiledWildcard(c.text, CompileWildcard(c.pattern), start, end);
        EXPECT_EQ(found, c.found) << c.text << " / " << c.pattern;
        if (found && c.found) {
            EXPECT_EQ(start, c.start) << c.text << " / " << c.pattern;
            EXPECT_EQ(end, c.end) << c.text << " / " << c.pattern;
        }
    }
}

TEST(Wildcard, MatchRetriesOnlyTheMostRecentStar)
{
    // Anchored means the whole text must be used up; otherwise a matching beginning is enough. For
    // "a*b*c" on "axbxcxc" the c at 4 is not the end, so the second star stretches on to the c at
    // 6. An empty match gives last as -1.
    struct Case { const char* text; const char* pattern; bool anchored; bool cs; bool match; int last; } cases[] = {
        {"aba", "*a", true, false, true, 2},
        {"bab", "*a", true, false, false, 0},
        {"ab", "a", true, false, false, 0},
        {"ab", "a", false, false, true, 0},
        {"axbxcxc", "a*b*c", true, false, true, 6},
        {"abc", "a?c", true, false, true, 2},
        {"ac", "a?c", false, false, false, 0},
        {"Abc", "abc", true, true, false, 0},
        {"Abc", "abc", true, false, true, 2},
        {"", "*", true, false, true, -1},
        {"", "", true, false, true, -1},
    };
    for (const auto& c : cases) {
        int last = -7;
        bool match = MatchCompiledWildcard(c.text, CompileWildcard(c.pattern), c.anchored, last, c.cs);
        EXPECT_EQ(match, c.match) << c.text << " / " << c.pattern;
        if (match && c.match) {
            EXPECT_EQ(last, c.last) << c.text << " / " << c.pattern;
        }
    }
}

TEST(Wildcard, FirstWildcardIndexCountsUnescapedCharacters)
{
    // An escaped pair counts as one character: in the third pattern the question mark is at 3,
    // although it is the fifth byte.
    struct Case { const char* pattern; int index; } cases[] = {
        {"abc", -1}, {"a*", 1}, {"a\\*b?", 3}, {"\\?", -1}, {"?", 0}, {"", -1}, {nullptr, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstWildcardIndex(c.pattern), c.index) << (c.pattern ? c.pattern : "null");
}

TEST(Wildcard, SqlLikeBracketsItsSpecialCharacters)
{
    // Characters special to LIKE are put in brackets to stay literal, while a lone "]" needs none.
    // In the last row the backslashes escape each other, so the star remains a wildcard.
    struct Case { const char* pattern; const char* like; } cases[] = {
        {"a*b?", "a%b_"},
        {"50%_[x]", "50[%][_][[]x]"},
        {"a\\*b?", "a\\*b?"},
        {"\\\\*", "\\\\%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildcardToSqlLike(c.pattern), c.like) << c.pattern;
}

TEST(Wildcard, CharsEqualNoCaseUsesTheCp1252Tables)
{
    EXPECT_TRUE(CharsEqualNoCase('a', 'A'));
    EXPECT_TRUE(CharsEqualNoCase('\xE5', '\xC5')); // å Å
    // Case is folded but accents are not.
    EXPECT_FALSE(CharsEqualNoCase('a', '\xE5'));
}

TEST(Wildcard, LayoutCodesNeedACodeLetterAfterTheBraceAndALaterColon)
{
    // A rejected brace does not end the search: {z:1} is passed over and {F:2} found, and in
    // "{{b:" the second brace counts. No closing brace is required.
    struct Case { const char* text; bool has; } cases[] = {
        {"{b:x}", true},
        {"text {z:1} and {F:2}", true},
        {"{{b:", true},
        {"{z:x}", false},
        {"{b", false},
        {"{:b}", false},
        {"{", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasLayoutCodes(c.text), c.has) << c.text;
}
