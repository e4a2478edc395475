/*
 * Checks the text helpers around resources: loading and caching, tab fields, bounded copies,
 * postal codes, shortening to a width and the string table. Registered resources and the cache are
 * shared by the process, so those tests run in a fixture that resets them. The other tests call
 * plain functions and check above all what is left in the outputs when the input is short, missing
 * or malformed.
 */
#include "values/ResourceText.h"

#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands at global scope and not in
// the unnamed namespace below. Failures then show the text in quotes.
static void PrintTo(const CString& text, std::ostream* os) { *os << '"' << text.GetString() << '"'; }

namespace {

class ResourceTextTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetResourceTextsForTesting(); }
    void TearDown() override { ResetResourceTextsForTesting(); }
};

// The marker may be followed by one line end and is still cut together with it. After two line
// ends, or before other text, it counts as content and stays.
TEST_F(ResourceTextTest, EndMarkerIsCutOnlyAtTheEnd)
{
    struct
    {
        const char* data;
        const char* text;
    } const cases[] = {
        {"[Info]\r\n9576=Text##END OF FILE##", "[Info]\r\n9576=Text"},
        {"[Info]\r\n##END OF FILE##\r\n", "[Info]\r\n"},
        {"a##END OF FILE##b", "a##END OF FILE##b"},
        {"a##END OF FILE##\r\n\r\n", "a##END OF FILE##\r\n\r\n"},
        {"no marker", "no marker"},
    };
    // Each row needs a number of its own, since a text once loaded would be served from the cache
    // for the next row.
    unsigned id = 1;
    for (const auto& c : cases) {
        RegisterCustomResource(id, 257u, c.data);
        EXPECT_STREQ(GetResourceText(nullptr, id, 257u), c.text) << c.data;
        ++id;
    }
}

TEST_F(ResourceTextTest, TextsAreCachedByNameOrNumber)
{
    RegisterCustomResource(1000u, 257u, "by number");
    RegisterCustomResource("1000", 257u, "by name");
    const char* first = GetResourceText(nullptr, 1000u, 257u);
    EXPECT_STREQ(first, "by number");
    EXPECT_STREQ(GetResourceText(nullptr, "1000", 257u), "by name");

    // Later calls are served from the cache: the same text, even when the source changes.
    RegisterCustomResource(1000u, 257u, "changed");
    // Compares addresses, not characters: a pointer handed out earlier must stay usable after the
    // resource is registered again.
    EXPECT_EQ(GetResourceText(nullptr, 1000u, 257u), first);
    EXPECT_STREQ(first, "by number");

    EXPECT_STREQ(GetResourceText(nullptr, 1001u, 257u), "");
    EXPECT_STREQ(GetResourceText(nullptr, "1000", 258u), "by name"); // the key is the name alone
}

// The index starts at 0, and the result tells an empty field from a missing one:
// "Kassa<tab>Bank<tab>" has an empty third field and returns 1, while an index past the end
// returns 0.
TEST(ResourceTextTabField, FieldsAreBoundedAndMissingOnesEmpty)
{
    struct
    {
        const char* text;
        int index;
        int maxChars;
        int result;
        const char* field;
    } const cases[] = {
        {"Kassa\tBank\tPlusgiro", 1, 50, 1, "Bank"},
        {"Kassa\tBank\tPlusgiro", 2, 50, 1, "Plusgiro"},
        {"Kassa\tBank\tPlusgiro", 3, 50, 0, ""},
        {"Kassa\tBank\t", 2, 50, 1, ""},
        {"Kassa\tBank", -1, 50, 0, ""},
        {"Kassabok", 0, 5, 1, "Kassa"},
        {nullptr, 0, 50, 0, ""},
    };
    for (const auto& c : cases) {
        // Room for the largest limit of 50 characters and the terminator, which maxChars does not
        // count. The fill of x shows whether the terminator was written, also on failure.
        char buffer[51];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(GetTabField(c.text, c.index, buffer, c.maxChars), c.result) << c.index;
        EXPECT_STREQ(buffer, c.field) << c.index;
    }
}

// The size includes the terminator, so 5 leaves room for "abcd". A null source empties the buffer,
// but a size of 0 must leave it untouched, as there is no room even for the terminator.
TEST(ResourceTextCopyStringBounded, NeverWritesBeyondTheSize)
{
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(CopyStringBounded(buffer, "abcdefghij", 5), buffer);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(buffer[5], 'x');
    CopyStringBounded(buffer, "abc", 1);
    EXPECT_STREQ(buffer, "");
    std::strcpy(buffer, "full");
    CopyStringBounded(buffer, nullptr, 8);
    EXPECT_STREQ(buffer, "");
    std::strcpy(buffer, "kept");
    CopyStringBounded(buffer, "new", 0);
    EXPECT_STREQ(buffer, "kept");
    EXPECT_EQ(CopyStringBounded(nullptr, "a", 4), nullptr);
}

// Exactly five digits make a code. The returned pointer shows where reading stopped: a sixth digit
// is consumed and causes the failure, so "1234567" stops at "7".
TEST(ResourceTextPostalCode, FiveDigitsWithBlanksSkipped)
{
    struct
    {
        const char* text;
        const char* code;
        const char* rest;
    } const cases[] = {
        {"12345 Stockholm", "123 45", "Stockholm"}, // the blank after the digits is skipped
        {"123 45", "123 45", ""},
        {"1 2 3 4 5,", "123 45", ","},
        {"1234 Oslo", "", "Oslo"},
        {"123456", "", ""},
        {"1234567", "", "7"},
        {"Box 1", "", "Box 1"},
    };
    for (const auto& c : cases) {
        CString code = "pre:";
        const char* stop = FormatPostalCode(c.text, code);
        // Success appends to what code held; failure empties it.
        EXPECT_EQ(code, CString(*c.code ? (std::string("pre:") + c.code).c_str() : "")) << c.text;
        EXPECT_STREQ(stop, c.rest) << c.text;
    }
}

// A prefix of S or SE is kept as written, with blanks around it removed. Without a valid code the
// whole trimmed line becomes the town, so no part of the address is lost.
TEST(ResourceTextPostalCode, AddressLinesSplitIntoCodeAndTown)
{
    struct
    {
        const char* line;
        const char* code;
        const char* town;
    } const cases[] = {
        {"SE-12345 Stockholm", "SE-123 45", "Stockholm"},
        {"123 45  Göteborg ", "123 45", "Göteborg"},
        {"s 12345 Malmö", "s123 45", "Malmö"},
        {"se- 411 01 Göteborg", "se-411 01", "Göteborg"},
        {"DK-1234 København", "", "DK-1234 København"},
        {"Box 12345 Umeå", "", "Box 12345 Umeå"},
        {"1234 Umeå", "", "1234 Umeå"},
        {"  Umeå  ", "", "Umeå"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // Both start with old text, so a row that expects "" proves that the output is
        // overwritten.
        CString code = "old", town = "old";
        SplitPostalAddress(c.line, code, town);
        EXPECT_EQ(code, c.code) << c.line;
        EXPECT_EQ(town, c.town) << c.line;
    }
}

// A town field that holds the whole line is split into itself.
TEST(ResourceTextPostalCode, LineMayBeOneOfTheOutputs)
{
    // The line is also an output, so the function must be done with reading it before it stores a
    // result there.
    CString town = "SE-12345 Stockholm", code;
    SplitPostalAddress(town, code, town);
    EXPECT_EQ(code, "SE-123 45");
    EXPECT_EQ(town, "Stockholm");

    CString line = "123 45 Lund", other;
    SplitPostalAddress(line, line, other);
    EXPECT_EQ(line, "123 45");
    EXPECT_EQ(other, "Lund");
}

// The result must be strictly narrower than the box: in 60 pixels "Kas..." takes all 60 and is
// refused, so "Ka..." at 50 is chosen.
TEST(ResourceTextEllipsize, ShortensUntilNarrowerThanTheBox)
{
    auto width = [](const CString& t) { return t.GetLength() * 10; }; // ten pixels a character
    EXPECT_EQ(EllipsizeToWidth(width, "Kassa", 60), "Kassa");
    EXPECT_EQ(EllipsizeToWidth(width, "Kassabok", 60), "Ka...");
    EXPECT_EQ(EllipsizeToWidth(width, "Kassa...", 60), "Ka..."); // old dots replaced, not doubled
    EXPECT_EQ(EllipsizeToWidth(width, "Kassa", 30), "");         // not even "..." fits
    EXPECT_EQ(EllipsizeToWidth(width, "", 0), "");
}

TEST(ResourceTextStringTable, SwedishLettersComeBackAsTheLiteralsInCode)
{
    EXPECT_EQ(LoadResString(828), "Åtkomst nekad");
    EXPECT_EQ(LoadResString(738), "Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD.");
    EXPECT_EQ(LoadResString(846), "&OK;&Öppna mapp");
    EXPECT_EQ(LoadResString(613), "%s (%s):\r\n%s");
    EXPECT_EQ(LoadResString(841), "QELM\\");
    CString ao = LoadResString(887);
    // Find gives -1 when the text is absent. The bytes are spelled out so that the check does not
    // depend on how this source is encoded.
    EXPECT_NE(ao.Find("\xE4r en ogiltig s\xF6kv\xE4g"), -1); // cp1252 bytes of ä and ö
}

} // namespace
