/*
 * Exercises the StrUtil helpers for separated fields, searching, small edits, string resources and
 * the out-of-memory warning, mostly through tables of input and expected result. Field indexes
 * start at 0, and text positions are byte offsets that rely on one byte per Swedish letter.
 * Several rows fix how null, empty text and out-of-range positions are handled, and these rules
 * differ between related functions, so a change to one helper should be checked against its
 * neighbours. Functions that edit in place get a fresh CString for each row. The last test
 * registers a hook for the whole process and clears it again.
 */
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Streams and std::string cannot take a null char pointer, and many rows pass one, so it is
// replaced by a visible word.
std::string Show(const char* s) { return s ? std::string(s) : std::string("<null>"); }

// The brackets make empty elements visible: "a", "" and "b" become "[a][][b]".
std::string Join(const CStringArray& a)
{
    std::string r;
    for (const auto& s : a)
        r += "[" + s.str() + "]";
    return r;
}

} // namespace

// ---- Fields ----------------------------------------------------------------------------------

TEST(StrUtilFields, CountFieldsWithAndWithoutTrailingEmptyFields)
{
    // Four separators in "a\t\tb\t\t" make five fields. Without the trailing empty ones the count
    // ends at "b", the third, and the empty field between a and b still counts. Empty text has no
    // fields, but null counts as one.
    struct Case { const char* text; char sep; int with; int without; } cases[] = {
        {"a\t\tb\t\t", '\t', 5, 3},
        {"\t", '\t', 2, 0},
        {"\t\tx", '\t', 3, 3},
        {"abc", '\t', 1, 1},
        {"", '\t', 0, 0},
        {nullptr, '\t', 1, 1},
        {"a|b", '\0', 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountFields(c.text, c.sep, true), c.with) << Show(c.text);
        EXPECT_EQ(CountFields(c.text, c.sep, false), c.without) << Show(c.text);
    }
    EXPECT_EQ(CountFieldsByText("a, b, , ", ", ", true), 4);
    EXPECT_EQ(CountFieldsByText("a, b, , ", ", ", false), 2);
    EXPECT_EQ(CountFieldsByText("a,,b", ",,", true), 2); // the separator is skipped as a whole
    // Without a usable separator the text counts as a single field. SplitStringByText and
    // GetFieldByText below treat the same case as having no fields at all.
    EXPECT_EQ(CountFieldsByText("a,b", "", true), 1);
    EXPECT_EQ(CountFieldsByText("a,b", nullptr, true), 1);
}

TEST(StrUtilFields, SplitFillsOneElementPerField)
{
    // A max of -1 means no limit and 0 gives no elements. With a limit the remaining fields are
    // dropped, not gathered in the last element. Null gives no elements here, although CountFields
    // returns 1 for it.
    struct Case { const char* text; bool trailing; int max; const char* want; } cases[] = {
        {"a|b||c||", true, -1, "[a][b][][c][][]"},
        {"a|b||c||", false, -1, "[a][b][][c]"},
        {"a|b|c|d", true, 2, "[a][b]"}, // the last element holds its own field only
        {"a|b", true, 5, "[a][b]"},
        {"a|b", true, 0, ""},
        {"", true, -1, ""},
        {nullptr, true, -1, ""},
    };
    for (const auto& c : cases) {
        // Filled beforehand, so that a row fails if the split adds to the old contents instead of
        // replacing them.
        CStringArray out(3, CString("stale"));
        int n = SplitString(c.text, out, '|', c.trailing, c.max);
        EXPECT_EQ(n, static_cast<int>(out.size())) << Show(c.text);
        EXPECT_EQ(Join(out), c.want) << Show(c.text);
    }
    CStringArray out;
    EXPECT_EQ(SplitStringByText("1 - 2 - 3", out, " - ", true), 3);
    EXPECT_EQ(Join(out), "[1][2][3]");
    EXPECT_EQ(SplitStringByText("1 - 2", out, "", true), 0);
    EXPECT_TRUE(out.empty());
}

TEST(StrUtilFields, GetFieldIsEmptyForAMissingField)
{
    // Index 2 of the first text exists and is empty, index 4 does not exist; both return "", so a
    // caller cannot tell them apart from the result.
    struct Case { const char* text; int index; const char* want; } cases[] = {
        {"a\tbb\t\tc", 0, "a"}, {"a\tbb\t\tc", 1, "bb"}, {"a\tbb\t\tc", 2, ""},
        {"a\tbb\t\tc", 3, "c"}, {"a\tbb\t\tc", 4, ""},   {"a\tbb\t\tc", -1, ""},
        {nullptr, 0, ""},       {"abc", 0, "abc"},       {"abc\t", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetField(c.text, c.index, '\t'), c.want) << Show(c.text) << " #" << c.index;
    EXPECT_EQ(GetFieldByText("x<>yy<>z", 1, "<>"), "yy");
    EXPECT_EQ(GetFieldByText("x<>yy<>z", 2, "<>"), "z");
    EXPECT_EQ(GetFieldByText("x<>yy", 1, ""), "");
    EXPECT_EQ(GetFieldByText("x<>yy", 0, nullptr), "");
    // No resource text has this number, so there is no field to return.
    EXPECT_EQ(GetResField(0xFFFFFFFFu, 0), "");
}

TEST(StrUtilFields, RemoveFieldKeepsTheOtherSeparators)
{
    // One neighbouring separator goes with the field: removing the last field of "a|b|c" also
    // takes the separator before it and leaves "a|b". An index outside the text returns false and
    // changes nothing. Empty text accepts index 0, even though CountFields finds no fields in it.
    struct Case { const char* text; int index; bool ok; const char* want; } cases[] = {
        {"a", 0, true, ""},
        {"a|b|c", 0, true, "b|c"},
        {"a|b|c", 1, true, "a|c"},
        {"a|b|c", 2, true, "a|b"},
        {"a|b|c", 3, false, "a|b|c"},
        {"a|b|c", -1, false, "a|b|c"},
        {"a||", 1, true, "a|"},
        {"", 0, true, ""},
    };
    for (const auto& c : cases) {
        CString s(c.text);
        EXPECT_EQ(RemoveField(s, c.index, "|"), c.ok) << c.text << " #" << c.index;
        EXPECT_EQ(s, c.want) << c.text << " #" << c.index;
    }
    CString s("ett, två, tre");
    EXPECT_TRUE(RemoveField(s, 1, ", "));
    EXPECT_EQ(s, "ett, tre");
}

TEST(StrUtilFields, JoinAndAppend)
{
    CString t;
    // The target is still empty, so no separator is put in front of the first text.
    EXPECT_TRUE(JoinWithSeparator(t, "a", ", "));
    EXPECT_EQ(t, "a");
    JoinWithSeparator(t, "", ", "); // an empty text is still joined
    EXPECT_EQ(t, "a, ");
    CString u("x");
    // Here an empty addition leaves the target as it was, without the dangling separator that
    // JoinWithSeparator adds.
    AppendIfNotEmpty(u, "; ", CString());
    EXPECT_EQ(u, "x");
    AppendIfNotEmpty(u, "; ", "y");
    EXPECT_EQ(u, "x; y");
    AppendIfNotEmptyChar(u, '|', "z");
    EXPECT_EQ(u, "x; y|z");
    CString v;
    // An empty target gets the text alone, with no leading separator.
    AppendIfNotEmptyChar(v, '|', "z");
    EXPECT_EQ(v, "z");
}

TEST(StrUtilFields, FindFieldIndexMatchesWholeFieldsOnly)
{
    // The start is a field index, not a text position, and the result is counted from the first
    // field: "abc" searched from 1 in "abc|ABC|abc" gives 2. A negative start acts as 0, and one
    // past the end finds nothing. An empty value matches an empty field between separators, but
    // not an empty text.
    struct Case { const char* text; const char* value; bool cs; int start; int want; } cases[] = {
        {"123|12", "12", true, 0, 1},
        {"123|12", "123", true, 0, 0},
        {"abc|ABC|abc", "ABC", true, 0, 1},
        {"abc|ABC|abc", "abc", true, 1, 2},
        {"Åre|åre", "ÅRE", false, 1, 1},
        {"a|b", "b", true, 2, -1},
        {"a|b", "b", true, 5, -1},
        {"a|b", "b", true, -3, 1},
        {"a||b", "", true, 0, 1},
        {"a|b", "c", true, 0, -1},
        {"a|b", nullptr, true, 0, -1},
        {"", "", true, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindFieldIndex(c.text, c.value, "|", c.cs, c.start), c.want)
            << c.text << " / " << Show(c.value) << " from " << c.start;
}

TEST(StrUtilFields, SortFieldsInSwedishOrder)
{
    // The result says whether there was anything to sort; a single field or an empty text returns
    // false and stays unchanged. An empty field sorts first, so "b||a" becomes "|a|b".
    struct Case { const char* text; bool descending; bool sorted; const char* want; } cases[] = {
        {"Öberg|ärlig|Zebra|Åsa|adam", false, true, "adam|Zebra|Åsa|ärlig|Öberg"},
        {"Öberg|ärlig|Zebra|Åsa|adam", true, true, "Öberg|ärlig|Åsa|Zebra|adam"},
        {"b||a", false, true, "|a|b"},
        {"ensam", false, false, "ensam"},
        {"", false, false, ""},
    };
    for (const auto& c : cases) {
        CString s(c.text);
        EXPECT_EQ(SortFields(s, "|", c.descending), c.sorted) << c.text;
        EXPECT_EQ(s, c.want) << c.text;
    }
    CString s("c, b, a");
    EXPECT_TRUE(SortFields(s, ", ", false));
    EXPECT_EQ(s, "a, b, c");
}

// ---- Search and replace ----------------------------------------------------------------------

TEST(StrUtilSearch, FindTextWithAndWithoutCase)
{
    // The result is counted from the start of the text even if the search begins later, so "bc"
    // from 2 in "abcabc" gives 4. An empty search text is not found, whereas StartsWithText
    // accepts an empty prefix.
    struct Case { const char* text; const char* find; int start; bool cs; int want; } cases[] = {
        {"Årsredovisning", "red", 0, true, 3},
        {"Årsredovisning", "RED", 0, true, -1},
        {"Årsredovisning", "RED", 0, false, 3},
        {"årsredovisning", "ÅRS", 0, false, 0},
        {"abcabc", "bc", 2, true, 4},
        {"abcabc", "BC", 2, false, 4},
        {"abcabc", "bc", 5, false, -1},
        {"abc", "", 0, true, -1},
        {"abc", "abcd", 0, false, -1},
        {"abc", "c", 3, true, -1},
        {"aXaXAB", "ab", 0, false, 4}, // the first letter alone matches twice before
        {"xyz", "YZ", 1, false, 1},     // a match that ends the text
        {nullptr, "a", 0, true, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindText(c.text, c.find, c.start, c.cs), c.want) << Show(c.text) << " / " << c.find;
    // The marker is found regardless of case, at 6 behind "data\r\n", but it must be complete.
    EXPECT_EQ(FindEndOfFileMarker("data\r\n##end of file##\r\n"), 6);
    EXPECT_EQ(FindEndOfFileMarker("data ##END OF FIL"), -1);
}

TEST(StrUtilSearch, StartsWithTextAndEndsWithSlash)
{
    // An empty or null prefix matches; a prefix longer than the text does not.
    EXPECT_TRUE(StartsWithText("Bokslut", "", true));
    EXPECT_TRUE(StartsWithText("Bokslut", nullptr, true));
    EXPECT_TRUE(StartsWithText("Bokslut", "Bok", true));
    EXPECT_FALSE(StartsWithText("Bokslut", "BOK", true));
    EXPECT_TRUE(StartsWithText("öppna", "ÖPP", false));
    EXPECT_FALSE(StartsWithText("Bo", "Bok", false));
    EXPECT_TRUE(EndsWithSlash("/home/"));
    EXPECT_FALSE(EndsWithSlash("/home"));
    EXPECT_FALSE(EndsWithSlash(""));
    EXPECT_FALSE(EndsWithSlash(nullptr));
}

TEST(StrUtilSearch, ReplaceTextAllOrTheNthOccurrence)
{
    // Occurrences are counted from 1, -1 replaces them all, and a number above the matches present
    // leaves the text unchanged. The search continues behind each match, so "aaa" with "AA" gives
    // "b" and a remaining "a". A null replacement deletes the match, and a null text gives an
    // empty result.
    struct Case { const char* text; const char* find; const char* repl; bool cs; int occ; const char* want; } cases[] = {
        {"a-b-c", "-", "--", true, -1, "a--b--c"}, // a replacement holding find is not replaced again
        {"a-b-c", "-", "+", true, 1, "a+b-c"},
        {"a-b-c", "-", "+", true, 2, "a-b+c"},
        {"a-b-c", "-", "+", true, 3, "a-b-c"},
        {"Ja ja JA", "ja", "nej", false, -1, "nej nej nej"},
        {"Ja ja JA", "ja", "nej", true, -1, "Ja nej JA"},
        {"Ja ja JA", "ja", "nej", false, 1, "nej ja JA"},
        {"aaaa", "aa", "b", true, -1, "bb"},
        {"aaa", "AA", "b", false, -1, "ba"}, // the search goes on after the replaced occurrence
        {"xÅxå", "å", "a", false, -1, "xaxa"},
        {"abc", "", "x", true, -1, "abc"},
        {"abc", "b", nullptr, true, -1, "ac"},
        {nullptr, "b", "x", true, -1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceText(c.text, c.find, c.repl, c.cs, c.occ), c.want) << Show(c.text) << " " << c.find;
}

TEST(StrUtilSearch, WildcardFindAndReplace)
{
    // The ? stands for one character and the * for a run of them, and case is ignored. The next
    // search starts at 2, behind the first b, and so finds "BC" at 4.
    EXPECT_EQ(FindWildcard("Konto 1910 Kassa", "19?0", 0), 6);
    EXPECT_EQ(FindWildcard("abcABC", "b*c", 2), 4);
    EXPECT_EQ(FindWildcard("abc", "x*", 0), -1);
    EXPECT_EQ(FindWildcard("abc", "a", 9), -1);

    // The * takes as little as it can: "{*:" removes "{b:" and "{i:" separately. A longest match
    // would run from the first brace to the last colon and swallow "fet} och " as well.
    struct Case { const char* text; const char* pattern; const char* repl; const char* want; } cases[] = {
        {"{b:fet} och {i:kursiv}", "{*:", "", "fet} och kursiv}"},
        {"aXbaYb", "a?b", "[]", "[][]"},
        {"aaa", "a", "aa", "aaaaaa"}, // the search goes on behind the inserted replacement
        {"ABC", "b", "x", "AxC"},
        {"abc", "", "x", "abc"},
        {nullptr, "a", "x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceWildcard(c.text, c.pattern, c.repl), c.want) << Show(c.text) << " / " << c.pattern;
}

TEST(StrUtilSearch, ReplaceFourChars)
{
    // Up to four characters are taken out at the position and the new text put in, whatever its
    // length. At 4 in "abcdef" just two are left to replace, and null acts as an empty text.
    EXPECT_EQ(ReplaceFourChars("Ar 2012 slut", 3, "2013"), "Ar 2013 slut");
    EXPECT_EQ(ReplaceFourChars("abcdef", 4, "XY"), "abcdXY");
    EXPECT_EQ(ReplaceFourChars(nullptr, 0, "XY"), "XY");
}

// ---- Small edits and tests -------------------------------------------------------------------

TEST(StrUtilEdits, DropAndCase)
{
    // Both functions return a new text and leave s alone, so each line starts from "Bokslut"
    // again. Dropping more than its 7 letters gives an empty text.
    CString s("Bokslut");
    EXPECT_EQ(DropLeft(s, 3), "slut");
    EXPECT_EQ(DropLeft(s, 7), "");
    EXPECT_EQ(DropLeft(s, 0), "Bokslut");
    EXPECT_EQ(DropRight(s, 4), "Bok");
    EXPECT_EQ(DropRight(s, 9), "");

    CString a("åsa"), e;
    EXPECT_TRUE(CapitalizeFirst(a));
    EXPECT_EQ(a, "Åsa");
    EXPECT_TRUE(LowercaseFirst(a));
    EXPECT_EQ(a, "åsa");
    // Empty text has no first letter to change, which the return value tells.
    EXPECT_FALSE(CapitalizeFirst(e));
    EXPECT_FALSE(LowercaseFirst(e));
    CString m("ÖVRIGT");
    MakeFirstCharLower(m);
    EXPECT_EQ(m, "öVRIGT");
}

TEST(StrUtilEdits, RemoveAmpersands)
{
    // A single & disappears and a double one becomes one. In "a&&&b" the first two give "&" and
    // the third is dropped.
    struct Case { const char* text; const char* want; } cases[] = {
        {"&Öppna", "Öppna"}, {"Spara &&avsluta", "Spara &avsluta"}, {"Slut&", "Slut"},
        {"a&&&b", "a&b"},    {"&&", "&"},                            {nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveAmpersands(c.text), c.want) << Show(c.text);
}

TEST(StrUtilEdits, IsNumberTextAndLeadingDigits)
{
    // Empty and null count as numbers, while a leading zero disqualifies the text, even "0"
    // itself. LeadingDigits has no such rule: it takes digits up to the first other character, so
    // "1 234,50" gives "1".
    struct Case { const char* text; bool number; const char* digits; } cases[] = {
        {"", true, ""},       {nullptr, true, ""},    {"0", false, "0"},
        {"012", false, "012"}, {"120", true, "120"},  {"12a", false, "12"},
        {"1910 Kassa", false, "1910"}, {"Kassa 1910", false, ""}, {"-5", false, ""},
        // Digits only: no separators, no sign.
        {"1 234,50", false, "1"}, {"12-50", false, "12"}, {"2013", true, "2013"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNumberText(c.text), c.number) << Show(c.text);
        EXPECT_EQ(LeadingDigits(c.text), c.digits) << Show(c.text);
    }
}

TEST(StrUtilEdits, OemToAnsiInPlace)
{
    // Both code pages use one byte per letter, so the conversion can replace each byte where it
    // stands.
    CString s("\x86\x84\x94 \x8F\x8E\x99"); // the Swedish letters in code page 850
    OemToAnsiInPlace(s);
    EXPECT_EQ(s, "åäö ÅÄÖ");
}

// ---- String table and formatting -------------------------------------------------------------

TEST(StrUtilResources, LoadResStringFindsTheTextOrNothing)
{
    EXPECT_EQ(LoadResString(57344), "Tovra Ardeno");
    EXPECT_EQ(LoadResString(0xFFFFFFFEu), "");
    // Filled beforehand to show that an unknown number clears the output instead of leaving the
    // old text.
    CString out("old");
    EXPECT_EQ(LoadResStringInto(out, 0xFFFFFFFEu), "");
    EXPECT_EQ(out, "");
}

TEST(StrUtilResources, StrPrintfUnderstandsTheI64Prefix)
{
    // StrPrintf accepts the I64 prefix, whereas the StrFormat engine rejects it with "###" and a
    // report. The largest 64-bit value would come out wrong if any upper bits were lost.
    EXPECT_EQ(StrPrintf("%I64u KB", static_cast<std::uint64_t>(18446744073709551615ull)), "18446744073709551615 KB");
    EXPECT_EQ(StrPrintf("%6I64d|%-3d|100%%", static_cast<std::int64_t>(-42), 7), "   -42|7  |100%");
    EXPECT_EQ(StrPrintf("%s", "Nästa"), "Nästa");
}

// ---- Out-of-memory warning -------------------------------------------------------------------

namespace {
// The hook is called without any context argument, so it has to leave what it received in globals.
// The two numbers start at 0, which differs from both expected values, so a box that was not
// called fails the test.
CString g_shownText, g_shownButtons;
int g_shownDefault = 0, g_shownEscape = 0;
int RecordingBox(const char* text, const char* buttons, int defaultButton, int escapeAnswer)
{
    g_shownText = text;
    g_shownButtons = buttons;
    g_shownDefault = defaultButton;
    g_shownEscape = escapeAnswer;
    // This answer must come back unchanged from ShowOutOfMemoryWarning.
    return -1;
}
} // namespace

TEST(StrUtilWarning, OutOfMemoryWarningGoesThroughTheRegisteredBox)
{
    SetWarningBoxHook(RecordingBox);
    EXPECT_EQ(ShowOutOfMemoryWarning(), -1);
    // Cleared before the checks, so that no later test ends up in the recorder.
    SetWarningBoxHook(nullptr);
    EXPECT_EQ(g_shownText, "Minnesbrist!");
    EXPECT_EQ(g_shownButtons, "OK");
    EXPECT_EQ(g_shownDefault, 1);
    EXPECT_EQ(g_shownEscape, -1);
}
