/*
 * Pins how CInt, CIntE and CLong parse text, keep their state, report changes and print themselves
 * for a format spec. State and number are checked together, because an error and an empty value
 * both read as 0. CInt and CLong follow the same parsing rules but differ in the specs they accept
 * and in how they print an error.
 */
#include "values/Int.h"

#include "ValueTestSupport.h"
#include <gtest/gtest.h>

#include <utility>

#include <cstring>

namespace {

// Counts the hook calls, as a bound control would see them.
class CCountingInt : public CInt
{
public:
    int changes = 0;
    void OnValueChanged() override { ++changes; }
};

// One text with the return value, state and number that both CInt and CLong must show after
// parsing it.
struct TextCase
{
    const char* text;
    bool accepted;
    int state;
    int value;
};

} // namespace

TEST(IntValue, SetFromTextFollowsTheWholeNumberRules)
{
    // A lone minus sign is accepted as the value 0, while an empty text is accepted as the empty
    // state.
    const TextCase cases[] = {
        {"-2147483648", true, INT_STATE_VALUE, INT32_MIN},
        {"2147483647", true, INT_STATE_VALUE, INT32_MAX},
        {"2147483648", false, INT_STATE_ERROR, 0},
        {"-2147483649", false, INT_STATE_ERROR, 0},
        {"12.5", false, INT_STATE_ERROR, 0},
        {"12,5", false, INT_STATE_ERROR, 0},
        {" 12", false, INT_STATE_ERROR, 0},
        {"+12", false, INT_STATE_ERROR, 0},
        {"1 000", false, INT_STATE_ERROR, 0},
        {"12-", false, INT_STATE_ERROR, 0},
        {"0000000000000042", true, INT_STATE_VALUE, 42}, // leading zeros are not digits that count
        {"1000000000000", false, INT_STATE_ERROR, 0},     // thirteen digits
        {"-", true, INT_STATE_VALUE, 0},
        {"", true, INT_STATE_EMPTY, 0},
        {"007", true, INT_STATE_VALUE, 7},
    };
    for (const TextCase& c : cases) {
        CInt i;
        // Starting from 99 proves that a refused text resets the number to 0 instead of leaving
        // the old one.
        i.SetValue(99);
        EXPECT_EQ(i.SetFromText(c.text), c.accepted) << c.text;
        EXPECT_EQ(i.GetState(), c.state) << c.text;
        EXPECT_EQ(i.GetValue(), c.value) << c.text;

        CLong l;
        EXPECT_EQ(l.SetFromText(c.text), c.accepted) << c.text;
        EXPECT_EQ(l.GetState(), c.state) << c.text;
        EXPECT_EQ(l.GetValue(), c.value) << c.text;
    }
    CInt i;
    // A null pointer is an error, unlike the empty text, which is accepted.
    EXPECT_FALSE(i.SetFromText(nullptr));
    EXPECT_EQ(i.GetState(), INT_STATE_ERROR);
}

TEST(IntValue, StatesAndTexts)
{
    CInt zero;
    zero.SetValue(0);
    EXPECT_EQ(zero.GetText(), "0");
    EXPECT_TRUE(zero.HasValue());

    CInt negative;
    negative.SetValue(-17);
    EXPECT_EQ(negative.GetText(), "-17");
    // The widest numbers of either sign.
    for (const auto& [value, text] : {std::pair<int, const char*>{2147483647, "2147483647"},
                                      std::pair<int, const char*>{-2147483647 - 1, "-2147483648"},
                                      std::pair<int, const char*>{1000, "1000"}}) {
        CInt n;
        n.SetValue(value);
        EXPECT_EQ(n.GetText(), text);
    }

    CInt error;
    error.SetValue(5);
    error.SetError();
    // SetError drops the 5, so GetValue alone cannot tell an error from a real 0; ask for the
    // state.
    EXPECT_EQ(error.GetValue(), 0);
    EXPECT_EQ(error.GetText(), "#");
    EXPECT_FALSE(error.HasValue());
    EXPECT_FALSE(error.IsNotError());

    CIntE empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.HasValue());
    EXPECT_EQ(empty.GetText(), "");
    EXPECT_EQ(empty.GetTypeCode(), 2);
    EXPECT_EQ(CLong().GetTypeCode(), 4);
    EXPECT_FALSE(empty.QueryFlag());
}

TEST(IntValue, HookRunsOncePerChangeButNotOnAssignment)
{
    CCountingInt i;
    i.SetValue(3);
    i.SetFromText("12");
    // The refused text counts as a change too, which makes four calls for four setters.
    i.SetFromText("x");
    i.SetEmpty();
    EXPECT_EQ(i.changes, 4);

    CInt source;
    source.SetValue(8);
    // The cast selects CInt's assignment, which the derived class's own would hide. It copies the
    // number without running the hook.
    static_cast<CInt&>(i) = source;
    EXPECT_EQ(i.changes, 4);
    EXPECT_EQ(i.GetValue(), 8);
}

TEST(IntValue, FormatForSpec)
{
    CInt value;
    value.SetValue(42);
    CInt negative;
    negative.SetValue(-5);
    CIntE empty;
    CInt error;
    error.SetError();

    struct Case
    {
        // Pointers let a CIntE stand in the same table as the CInt values.
        const CInt* value;
        const char* spec;
        const char* expected;
    } cases[] = {
        {&value, "%d", "42"},      {&value, "%5d", "   42"},   {&value, "%-5d", "42   "},
        {&value, "%05d", "00042"}, {&value, "%x", "2a"},       {&value, "%X", "2A"},
        {&value, "%o", "52"},      {&value, "%.3d", "042"},    {&negative, "%u", "4294967291"},
        {&negative, "%+d", "-5"},  {&value, "%md", "42"},      {&value, "%mx", "###"},
        {&value, "%ld", "###"},    {&value, "%hd", "###"},     {&value, "%N", "###"},
        {&value, "%*d", "###"},    {&value, "%99999d", "###"}, {&empty, "%d", "0"},
        {&empty, "%5d", "    0"},  {&empty, "%md", "0"},       {&error, "%d", "#"},
        {&error, "%md", "0"},
    };
    // For %u, -5 wraps to 2^32 - 5 = 4294967291. An empty value prints as 0 and is padded like
    // one, and an error prints # for %d but 0 for %md. Length flags, a star width and a huge width
    // are refused with ###.
    for (const Case& c : cases)
        EXPECT_EQ(Spec(*c.value, c.spec), c.expected) << c.spec;
}

TEST(IntValue, LongFormatsOnlyPrintingSpecs)
{
    CLong value;
    value.SetValue(-1234);
    EXPECT_EQ(Spec(value, "%ld"), "-1234");
    EXPECT_EQ(Spec(value, "%8ld"), "   -1234");
    EXPECT_EQ(Spec(value, "%d"), "-1234");
    // The hex text shows 32 bits, 2^32 - 1234, even on platforms where long is wider.
    EXPECT_EQ(Spec(value, "%lx"), "fffffb2e");
    EXPECT_EQ(Spec(value, "%md"), "###");
    EXPECT_EQ(Spec(value, "%hd"), "###");
    EXPECT_EQ(Spec(value, "%lD"), "###");

    CLong error;
    error.SetError();
    // CLong prints ### for an error where CInt prints #, though GetText gives # for both.
    EXPECT_EQ(Spec(error, "%d"), "###");
    EXPECT_EQ(error.GetText(), "#");
}
