#include "system/SieFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SieFileTest, LinesAreNormalisedOutsideQuotesAndEmptyLinesSkipped)
{
    CSieFile file(true);
    file.OpenBytes("  #DOK\t1   \"A  b\"  \r\n\r\n \t \n#KONTO  1910\t\t\"Kassa \t och  bank\"  \n\x1A#EFTER 1\n");
    std::vector<CString> lines;
    CString line;
    while (file.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<CString>{"#DOK 1 \"A  b\"", "#KONTO 1910 \"Kassa \t och  bank\""}));
}

// An escaped backslash before a quote leaves the quote to close its section: the blanks after
// it are outside and shrink; an escaped quote keeps the section open, so its blanks stay. The
// open-quote mark follows the same state.
TEST(SieFileTest, EscapedBackslashesAndQuotesDecideWhereQuotesEnd)
{
    struct Case
    {
        const char* bytes;
        const char* line;
        bool open;
    };
    for (const Case& c : std::vector<Case>{
             {"#K  1  \"a\\\\\"   x\n", "#K 1 \"a\\\\\" x", false},
             {"#K  1  \"a\\\"   x\"\n", "#K 1 \"a\\\"   x\"", false},
             {"#K  1  \"a   b\n", "#K 1 \"a   b", true},
             {"#K  1  \"a\\\"   b\n", "#K 1 \"a\\\"   b", true},
         })
    {
        CSieFile file(true);
        file.OpenBytes(c.bytes);
        CString line;
        ASSERT_TRUE(file.ReadLine(line)) << c.bytes;
        EXPECT_EQ(line, c.line) << c.bytes;
        EXPECT_EQ(file.LineHasOpenQuote(), c.open) << c.bytes;
    }
}

// A zero byte inside a line is a character like any other: the quote mask covers the whole
// line, so the tab inside the quotes after it stays and the one outside becomes a blank.
TEST(SieFileTest, AZeroByteInsideALineIsText)
{
    CSieFile file(true);
    file.OpenBytes(std::string("0\0#X \"a\0\tb\"\tc\n", 14));
    CString line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(std::string(line.GetString(), static_cast<size_t>(line.GetLength())),
              std::string("0\0#X \"a\0\tb\" c", 13));
    const CString field = CSieFile::GetField(line, 1);
    EXPECT_EQ(std::string(field.GetString(), static_cast<size_t>(field.GetLength())), std::string("a\0\tb", 4));
}

TEST(SieFileTest, Pc8LinesAreConverted)
{
    CSieFile file(false);
    file.OpenBytes("#FNAMN \"\x8F" "ker\x94\"\n");
    CString line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "#FNAMN \"Åkerö\"");
}

struct FieldCase
{
    const char* line;
    int n;
    const char* field;
};

TEST(SieFileTest, FieldsHonourQuotesAndBraces)
{
    for (const FieldCase& c : std::vector<FieldCase>{
             {"#DOK 1 \"A  b\"", 2, "A  b"},
             {"#DOK 1 \"A  b\"", 0, "#DOK"},
             {"#DOK 1 \"A  b\"", 3, ""},
             {"#TRANS 1910 {1 \"7\" 2 \"a }b\"} 100.00", 2, "1 \"7\" 2 \"a }b\""},
             {"#TRANS 1910 {1 \"7\" 2 \"a }b\"} 100.00", 3, "100.00"},
             {"#TRANS 1910 {} 50", 2, ""},
             {"#TRANS 1910 {} 50", 3, "50"},
             {"#X \"", 1, ""},
             {"#X \"a\\\"b\"", 1, "a\\\"b"},
             // An escaped backslash escapes nothing more: the quote after it closes.
             {"#X \"a b\\\\\" c", 1, "a b\\\\"},
             {"#X \"a b\\\\\" c", 2, "c"},
         })
        EXPECT_EQ(CSieFile::GetField(c.line, c.n), c.field) << c.line << " field " << c.n;
}

TEST(SieFileTest, WholeNumberFields)
{
    EXPECT_EQ(CSieFile::GetLongField("#RAR", 1).GetState(), INT_STATE_ERROR);
    EXPECT_EQ(CSieFile::GetLongField("#RAR", 1).GetValue(), 0);
    EXPECT_EQ(CSieFile::GetLongField("#RAR 12ab", 1).GetValue(), 12);
    EXPECT_EQ(CSieFile::GetLongField("#RAR abc", 1).GetValue(), 0);
    EXPECT_EQ(CSieFile::GetLongField("#RAR abc", 1).GetState(), INT_STATE_VALUE);
    EXPECT_EQ(CSieFile::GetLongField("#RAR -1", 1).GetValue(), -1);
}

TEST(SieFileTest, KeywordIndex)
{
    const char* list = "ROT\tMAP\tDOK\tNIVÅ";
    struct Case
    {
        const char* line;
        int index;
    };
    for (const Case& c : std::vector<Case>{{"#rot 0", 0}, {"#DOK 1 \"x\"", 2}, {"#DOKK 1", -1}, {"DOK 1", -1},
                                           {"#", -1}, {"{", -2}, {"}", -3}, {"#MAP", 1}, {"#nivå 3", 3},
                                           {"#NIVÅ", 3}, {"#NIVA", -1}})
        EXPECT_EQ(CSieFile::KeywordIndex(c.line, list), c.index) << c.line;
}

}  // namespace
