#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The mask as a string of '0' and '1', one per character.
std::string MaskOf(const char* text)
{
    std::unique_ptr<int[]> mask(QuoteMask(text));
    std::string out;
    for (size_t i = 0; mask && text[i]; ++i)
        out += mask[i] ? '1' : '0';
    return out;
}

TEST(QuoteMaskTest, MarksQuotedSectionsWithBothQuotes)
{
    struct Case
    {
        const char* text;
        const char* mask;
    } cases[] = {
        {"a\tb", "000"},
        {"#VER \"A 1\"\tx", "00000111110" "0"},
        {"\"\"", "11"},
        {"x\"ab", "0111"},                   // an open quote runs to the end
        {"\\\"a\"b\"", "000111"},           // an escaped quote outside opens nothing
        {"\"a\\\"b\"c", "111111" "0"},       // an escaped quote inside closes nothing
        {"\\\\\"a", "0011"},                 // an escaped backslash escapes nothing after it
        {"\"\\\\\"\t", "11110"},             // ... also inside quotes: the quote closes
        {"\"a\\\\\\\"\"b", "1111111" "0"},   // a backslash and a quote, escaped, then the close
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskOf(c.text), c.mask) << c.text;
}

TEST(QuoteMaskTest, EmptyOrNullTextGivesNoMask)
{
    EXPECT_EQ(QuoteMask(""), nullptr);
    EXPECT_EQ(QuoteMask(nullptr), nullptr);
    EXPECT_EQ(QuoteMask("abc", 0), nullptr);
    EXPECT_EQ(QuoteMask(nullptr, 3), nullptr);
}

// With a length, a zero byte is a character of the text: the mask has one entry per byte
// and the quote state runs on across it.
TEST(QuoteMaskTest, ALengthCoversZeroBytesInsideTheText)
{
    const std::string text("0\0\"a\0b\"\0c", 9);
    std::unique_ptr<int[]> mask(QuoteMask(text.data(), text.size()));
    ASSERT_NE(mask, nullptr);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        out += mask[i] ? '1' : '0';
    EXPECT_EQ(out, "001111100");
}

} // namespace
