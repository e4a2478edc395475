/*
 * Checks the Swedish case-insensitive comparison against a hand-written list of character classes,
 * byte by byte and then with whole words. The list is first turned into a rank for each byte,
 * which also proves that no byte is missing or listed twice; after that all pairs of bytes are
 * compared through those ranks. The word table adds what single characters cannot show, such as
 * prefixes and null pointers. The accented literals must be compiled to one Windows-1252 byte per
 * character, because the lists are walked byte by byte.
 */
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The Swedish order, one string per class from the lowest up; the characters of a string weigh
// the same. Written with the visible characters where there are any, so that this list and the
// program's table are two independent spellings of the same order.
const std::vector<std::string>& SwedishClasses()
{
    // The position in this vector is the rank, so moving a line changes the expected order. "VvWw"
    // is one string because V and W weigh the same, and ü stands with y, not with u.
    static const std::vector<std::string> classes = {
        " ",
        "\x01", "\x02", "\x03", "\x04", "\x05", "\x06", "\x07", "\x08", "\x0E", "\x0F", "\x10",
        "\x11", "\x12", "\x13", "\x14", "\x15", "\x16", "\x17", "\x18", "\x19", "\x1A", "\x1B",
        "\x1C", "\x1D", "\x1E", "\x1F", "\x7F", "\x81", "\x8D", "\x8F", "\x90", "\x9D",
        "'", "-", "\xAD", "–", "—", "\xA0",
        "\t", "\n", "\v", "\f", "\r",
        "!", "\"", "#", "$", "%", "&", "(", ")", "*", ",", ".", "/", ":", ";", "?", "@", "[",
        "\\", "]", "^ˆ", "_", "`", "{", "|", "}", "~", "¡", "¦", "¨", "¯", "´", "¸", "¿", "˜",
        "‘", "’", "‚", "“", "”", "„", "‹", "›",
        "+", "<", "=", ">", "±", "«", "»", "×", "÷", "¢", "£", "¤", "¥", "§", "©", "¬", "®", "°",
        "µ", "¶", "·", "†", "‡", "•", "…", "‰", "€",
        "0", "¼", "½", "¾", "1¹", "2²", "3³", "4", "5", "6", "7", "8", "9",
        "AaªÀÁÂÃàáâã", "Ææ", "Bb", "CcÇç", "DdÐð", "EeÈÉÊËèéêë", "Ffƒ", "Gg", "Hh",
        "IiÌÍÎÏìíîï", "Jj", "Kk", "Ll", "Mm", "NnÑñ", "OoºÒÓÔÕòóôõ", "Œœ", "Pp", "Qq", "Rr",
        "SsŠš", "ß", "Tt", "Þþ", "™", "UuÙÚÛùúû", "VvWw", "Xx", "YyŸÜÝÿüý", "ZzŽž", "Åå",
        "Ää", "ÖØöø",
    };
    return classes;
}

// Reduces a result to -1, 0 or 1, since the tests depend on the sign of a comparison and not on
// its size.
int Sign(int v) { return (v > 0) - (v < 0); }

} // namespace

TEST(CompareNoCaseSv, EveryByteButNulHasItsClass)
{
    // Maps each byte to its rank, with -1 for a byte not yet seen. Byte 0 ends a C string and is
    // left out throughout.
    int classOf[256];
    for (int& c : classOf)
        c = -1;
    const auto& classes = SwedishClasses();
    for (size_t i = 0; i < classes.size(); ++i)
        for (unsigned char ch : classes[i]) {
            EXPECT_EQ(classOf[ch], -1) << "byte " << int(ch) << " listed twice";
            classOf[ch] = static_cast<int>(i);
        }
    // An assertion that stops the test, as a leftover -1 would rank below the space and make the
    // pair loop report misleading errors.
    for (int b = 1; b < 256; ++b)
        ASSERT_NE(classOf[b], -1) << "byte " << b << " not listed";

    // Every pair of single characters compares as their classes do.
    for (int x = 1; x < 256; ++x)
        for (int y = 1; y < 256; ++y) {
            const char a[2] = {static_cast<char>(x), 0}, b[2] = {static_cast<char>(y), 0};
            // Stops at the first wrong pair; a single misplaced class could otherwise print
            // hundreds of failures out of 65025 pairs.
            ASSERT_EQ(Sign(CompareNoCaseSv(a, b)), Sign(classOf[x] - classOf[y])) << x << " vs " << y;
        }
}

TEST(CompareNoCaseSv, SortsWordsTheSwedishWay)
{
    // The first differing class decides: "Übel" and "Ybf" agree on Ü/Y and b, then e comes before
    // f. If one text runs out first it is the lower one, so "Ybe" precedes "Übel". Null sorts
    // before the empty text.
    struct Case { const char* a; const char* b; int sign; } cases[] = {
        {"Vik", "wik", 0},
        {"Ärlig", "Zebra", 1},
        {"Åsa", "Ärlig", -1},
        {"Öst", "Ärlig", 1},
        {"Ybe", "Übel", -1},
        {"Übel", "Ybf", -1},
        {"Übel", "Uxe", 1},
        {"Ost", "Öst", -1},
        {"Ole", "Olé", 0},
        {"Ørn", "Örn", 0},
        {"abc", "abcd", -1},
        {"wi", "Vik", -1},
        {"ab c", "abc", -1},
        {"a-b", "a!b", -1},
        {"x9", "xA", -1},
        {"", "a", -1},
        {nullptr, "", -1},
        {"", nullptr, 1},
        {nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareNoCaseSv(c.a, c.b)), c.sign) << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
        // The swapped call must give the opposite sign, which a sort needs to be consistent.
        EXPECT_EQ(Sign(CompareNoCaseSv(c.b, c.a)), -c.sign) << (c.b ? c.b : "null") << " / " << (c.a ? c.a : "null");
        // The equality test must agree with the comparison in each row, also for null against "".
        EXPECT_EQ(EqualNoCaseSv(c.a, c.b), c.sign == 0);
    }
}

// Null and the empty text are different here, as in CompareNoCaseSv, but unlike there case counts.
TEST(StrEqual, NullEqualsOnlyNull)
{
    EXPECT_TRUE(StrEqual(nullptr, nullptr));
    EXPECT_FALSE(StrEqual(nullptr, ""));
    EXPECT_FALSE(StrEqual("", nullptr));
    EXPECT_TRUE(StrEqual("Åby", "Åby"));
    EXPECT_FALSE(StrEqual("Åby", "åby"));
}
