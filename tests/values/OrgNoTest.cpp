/*
 * Checks how organisation and personal numbers are read, shown, classified and compared. The
 * fixture pins today's date, because it decides both the century of a ten-digit personal number
 * and the ages. A reading leaves an object empty, valid, rejected or, in the Ex class, with free
 * text, and formatting, birth date and comparison follow from that state. The check-digit
 * arithmetic beneath is also tested by itself, without the fixture.
 */
#include "values/OrgNo.h"

#include "ValueTestSupport.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class OrgNo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetDateSettings();
        SetFixedClock(2013, 8, 21);
    }
    // Clears the pinned clock, so the 2013 date does not carry into later tests in the same
    // process.
    void TearDown() override { SetClockForTesting(nullptr); }
};

class CCountingOrgNo : public CPOrgNo
{
public:
    int changes = 0;
    void OnValueChanged() override { ++changes; }
};

CString Iso(const CPDate& d) { return d.FormatDate(2, '-'); }

} // namespace

// A ten-digit personal number gets the latest century that is not in the future: 130821 is today
// and becomes 2013, 130822 is tomorrow and becomes 1913. A plus moves 121212 from 2012 to 1912 but
// leaves 130822 at 1913. Organisation numbers keep ten digits, whichever sign is written.
TEST_F(OrgNo, ParseWithTodayInAugust2013)
{
    struct Case
    {
        const char* text;
        const char* digits; // empty: rejected
    } cases[] = {
        {"5599112231", "5599112231"},     {"559911-2231", "5599112231"},    {"559911+2231", "5599112231"},
        {"121212-1212", "201212121212"},  {"1212121212", "201212121212"},   {"121212+1212", "191212121212"},
        {"19121212-1212", "191212121212"}, {"191212121212", "191212121212"}, {"701063-2391", "197010632391"},
        {"130822-3450", "191308223450"},  {"130822+3450", "191308223450"},  {"130821-7890", "201308217890"},
        {"5599112230", ""},               {"1212121213", ""},               {"165599112231", ""},
        {"20130822-3450", ""},            {"559911 2231", ""},              {"55991A2231", ""},
        {"559911*2231", ""},              {"55991122311", ""},              {"17121212-1212", ""},
        {"000000-0000", ""},              {"5599-112231", ""},              {"121232-1212", ""},
    };
    for (const Case& c : cases) {
        CPOrgNo n;
        const bool accepted = n.ParseText(c.text, true);
        EXPECT_EQ(accepted, *c.digits != '\0') << c.text;
        EXPECT_EQ(n.GetDigits(), c.digits) << c.text;
        EXPECT_EQ(n.GetState(), accepted ? ORGNO_STATE_VALID : ORGNO_STATE_REJECTED) << c.text;
    }
}

// The second argument tells whether an empty text is accepted. Null is refused even when it is
// true, and the rejected object then shows "#".
TEST_F(OrgNo, EmptyTextsAndHook)
{
    CCountingOrgNo n;
    EXPECT_TRUE(n.ParseText("", true));
    EXPECT_TRUE(n.IsEmpty());
    EXPECT_TRUE(n.IsValid());
    EXPECT_FALSE(n.HasNumber());
    EXPECT_EQ(n.changes, 1);
    EXPECT_FALSE(n.ParseText("", false));
    EXPECT_EQ(n.GetState(), ORGNO_STATE_REJECTED);
    EXPECT_EQ(n.changes, 2);
    // A text that goes on to be checked runs the hook once on the way and once at the end.
    EXPECT_TRUE(n.ParseText("5599112231", false));
    EXPECT_EQ(n.changes, 4);
    EXPECT_FALSE(n.ParseText(nullptr, true));
    EXPECT_EQ(n.FormatText(0), "#");
    // The number's own digits can be parsed again.
    n.ParseText("5599112231", false);
    EXPECT_TRUE(n.ParseText(n.GetDigits(), false));
}

// Mode 0 drops the century only when the short form leads back to it: 1812 stays in full, because
// "121212+1212" is read as 1912. Modes 3 and 4 put 16 before an organisation number, although
// ParseText refuses 165599112231.
TEST_F(OrgNo, FormatModes)
{
    struct Case
    {
        const char* text;
        const char* modes[6]; // 0 to 5
    } cases[] = {
        {"5599112231", {"559911-2231", "559911-2231", "5599112231", "16559911-2231", "165599112231", "559911-2231"}},
        {"201212121212", {"121212-1212", "20121212-1212", "201212121212", "20121212-1212", "201212121212", "20121212-1212"}},
        {"191212121212", {"121212+1212", "19121212+1212", "191212121212", "19121212+1212", "191212121212", "19121212+1212"}},
        {"181212121212", {"18121212+1212", "18121212+1212", "181212121212", "18121212+1212", "181212121212", "18121212+1212"}},
    };
    for (const Case& c : cases) {
        CPOrgNo n;
        ASSERT_TRUE(n.ParseText(c.text, false)) << c.text;
        for (int mode = 0; mode < 6; ++mode)
            EXPECT_EQ(n.FormatText(mode), c.modes[mode]) << c.text << " mode " << mode;
    }
    EXPECT_EQ(CPOrgNo().FormatText(0), "");
}

TEST_F(OrgNo, KindsBirthDateAndAge)
{
    CPOrgNo org, person, coordination, monthZero, old;
    org.ParseText("5599112231", false);
    person.ParseText("130822-3450", false);
    coordination.ParseText("701063-2391", false);
    // Month 00 is no calendar month, yet the number is accepted, and its birth date becomes the
    // first of January of that year.
    ASSERT_TRUE(monthZero.ParseText("19800005-0008", false));
    old.ParseText("121212+1212", false);

    EXPECT_TRUE(org.IsOrganisationNumber());
    EXPECT_FALSE(org.IsPersonalNumber());
    EXPECT_FALSE(org.IsFirstDigitOne());
    EXPECT_EQ(org.GetAge(), -1);
    EXPECT_FALSE(org.GetBirthDate().HoldsValue());

    EXPECT_TRUE(person.IsPersonalNumber());
    EXPECT_FALSE(person.IsCoordinationNumber());
    EXPECT_EQ(Iso(person.GetBirthDate()), "1913-08-22");
    // Born on 22 August 1913, the person turns 100 the day after the pinned date, so the two calls
    // differ by one year. An empty date gives -1.
    EXPECT_EQ(person.GetAge(), 99);
    EXPECT_EQ(person.GetAgeAt(CPDate(2013, 8, 22)), 100);
    EXPECT_EQ(person.GetAgeAt(CPDate()), -1);
    EXPECT_TRUE(person.IsMale());

    EXPECT_TRUE(coordination.IsCoordinationNumber());
    // A coordination number adds 60 to the day, so 63 stands for the third.
    EXPECT_EQ(Iso(coordination.GetBirthDate()), "1970-10-03");
    EXPECT_EQ(Iso(monthZero.GetBirthDate()), "1980-01-01");
    EXPECT_EQ(old.GetAge(), 100);
    EXPECT_EQ(old.GetTypeCode(), 16);

    CPOrgNo first;
    ASSERT_TRUE(first.ParseText("1234567897", false));
    EXPECT_TRUE(first.IsFirstDigitOne());
}

// The Ex class keeps a text that is no valid number as free text, but length still matters: ten
// characters pass and thirteen are rejected. A rejected object gives an empty text here, where
// CPOrgNo gives "#".
TEST_F(OrgNo, FreeTextOfTheExClass)
{
    CPOrgNoEx ex;
    EXPECT_TRUE(ex.ParseText("ABC", false));
    EXPECT_EQ(ex.GetState(), ORGNO_STATE_FREE_TEXT);
    EXPECT_EQ(ex.FormatText(0), "ABC");
    EXPECT_TRUE(ex.IsValid());
    EXPECT_FALSE(ex.IsPersonalNumber());
    EXPECT_EQ(ex.GetTypeCode(), 16);

    EXPECT_FALSE(ex.ParseText("ABCDEFGHIJKLM", false));
    EXPECT_EQ(ex.GetState(), ORGNO_STATE_REJECTED);
    EXPECT_EQ(ex.FormatText(0), "");
    EXPECT_FALSE(ex.ParseText("", false));
    EXPECT_TRUE(ex.ParseText("559911-2231", false));
    EXPECT_EQ(ex.FormatText(0), "559911-2231");
    EXPECT_TRUE(ex.ParseText("5599112230", false)); // wrong check digit: kept as written
    EXPECT_EQ(ex.GetDigits(), "5599112230");
    // Re-reading its own free text keeps it.
    EXPECT_TRUE(ex.ParseText(ex.GetDigits(), false));
    EXPECT_EQ(ex.GetDigits(), "5599112230");
}

TEST_F(OrgNo, FormatForSpecAndComparison)
{
    CPOrgNo org;
    org.ParseText("5599112231", false);
    // The arguments after the spec are its length, its conversion letter and its flag. Only the
    // bare %O is supported; a flag, a width or another letter gives "###".
    EXPECT_EQ(org.FormatForSpec("%O", 2, 'O', ' '), "559911-2231");
    EXPECT_EQ(org.FormatForSpec("%hO", 3, 'O', 'h'), "###");
    EXPECT_EQ(org.FormatForSpec("%5O", 3, 'O', ' '), "###");
    EXPECT_EQ(org.FormatForSpec("%D", 2, 'D', ' '), "###");
    CPOrgNo rejected;
    rejected.ParseText("x", false);
    EXPECT_EQ(rejected.FormatForSpec("%O", 2, 'O', ' '), "###");
    EXPECT_EQ(CPOrgNo().FormatForSpec("%O", 2, 'O', ' '), "");

    EXPECT_FALSE(OrgNoTextDiffers(CPOrgNo(), CPOrgNo()));
    // A rejected number differs even from itself, so two unusable values do not pass as the same
    // number; two empty ones do.
    EXPECT_TRUE(OrgNoTextDiffers(rejected, rejected));
    EXPECT_TRUE(OrgNoTextDiffers(rejected, org));
    CPOrgNo same;
    same.ParseText("559911+2231", false);
    EXPECT_FALSE(OrgNoTextDiffers(org, same));
    EXPECT_TRUE(org == same);
    EXPECT_TRUE(org != CPOrgNo());
}

// The minimum counts digits, so a hyphen neither helps nor harms. An empty text passes with a
// minimum of 0, but null fails even then.
TEST(Mod10, CheckDigits)
{
    struct Case
    {
        const char* text;
        int minimumDigits;
        bool valid;
    } cases[] = {
        {"5599112231", 10, true}, {"559911-2231", 10, true}, {"559911223", 10, false},
        {"5599112230", 10, false}, {"79927398713", 1, true}, {"", 0, true},
        {"", 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPMod10String::IsValidCheckDigit(c.text, c.minimumDigits), c.valid) << c.text;
    EXPECT_FALSE(CPMod10String::IsValidCheckDigit(nullptr, 0));

    // Doubling starts at the rightmost digit: 559911223 gives 1+5+9+9+2+1+4+2+6 = 39, and 1 fills
    // it up to 40.
    EXPECT_EQ(CPMod10String::ComputeCheckDigit("559911223"), '1');
    EXPECT_EQ(CPMod10String::ComputeCheckDigit("7992739871"), '3');
    EXPECT_EQ(CPMod10String::ComputeCheckDigit("121212121"), '2');
    EXPECT_EQ(CPMod10String::KeepDigits("55-99 11a"), "559911");

    // The object is stricter than the static check, which accepts the hyphen. An invalid object is
    // not equal even to itself.
    CPMod10String a("5599112231"), b("559911-2231"), c("5599112230");
    EXPECT_TRUE(a.IsValid());
    EXPECT_FALSE(b.IsValid()); // not only digits
    EXPECT_EQ(b.GetText(), "");
    EXPECT_FALSE(c.IsValid());
    EXPECT_TRUE(a == CPMod10String("5599112231"));
    EXPECT_FALSE(c == c);
}

// A number as another program writes it: check digits worked out by hand (the Luhn sum of
// 556000000 is 1+5+3+0+0+0+0+0+0 = 9, so its check digit is 1).
TEST_F(OrgNo, ANumberWrittenByAnotherProgramIsMissingValidZerosOrInvalid)
{
    // Ten zeros have a Luhn sum of 0 and would pass the check digit, so zeros form a kind of their
    // own, even a single one. Blanks around the text are ignored.
    const struct
    {
        const char* text;
        OrgNoTextKind kind;
    } cases[] = {
        {"", OrgNoTextKind::Missing},
        {"   ", OrgNoTextKind::Missing},
        {"556000-0001", OrgNoTextKind::Valid},
        {"5560000001", OrgNoTextKind::Valid},
        {" 556000-0001 ", OrgNoTextKind::Valid},
        {"121212-1212", OrgNoTextKind::Valid},  // a personal number
        {"556000-0000", OrgNoTextKind::Invalid}, // the check digit fails
        {"55600-00001", OrgNoTextKind::Invalid}, // the hyphen out of place
        {"Demo AB", OrgNoTextKind::Invalid},
        {"000000-0000", OrgNoTextKind::AllZeros},
        {"0000000000", OrgNoTextKind::AllZeros},
        {"0", OrgNoTextKind::AllZeros},
        {"-", OrgNoTextKind::Invalid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyOrgNoText(c.text), c.kind) << '"' << c.text << '"';
    EXPECT_EQ(ClassifyOrgNoText(nullptr), OrgNoTextKind::Missing);
}
