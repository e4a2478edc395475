/*
 * Checks the value classes that sit between an edit control and a database field: how typed text
 * is parsed, how values are formatted, and when a change reaches the attached control. CFakeCtrl
 * stands in for the control; its load counter and shown text reveal whether a value was pushed to
 * it. Text coming from the control must not be written back, while changes made in code differ by
 * method in whether they refresh it. Expected texts rely on a decimal comma and a no-break space
 * between thousands.
 */
#include "values/DDate.h"
#include "values/DInt.h"
#include "values/DNum.h"
#include "values/DOrgNo.h"
#include "values/DString.h"

#include "ValueTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using BoundValues = SwedishNumbers;

TEST_F(BoundValues, InputFromTheControlIsNotWrittenBackButChangesInCodeAre)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<CPCtrlConnector> value;
        const char* typed;
        // The setters differ by class, so each lambda casts the connector back to its concrete
        // type; the cast must match the object created in the same row.
        std::function<void(CPCtrlConnector&)> changeInCode;
        const char* shownAfterChange;
    };
    Case cases[] = {
        {"int", std::make_unique<CDInt>(), "42", [](CPCtrlConnector& c) { static_cast<CDInt&>(c).SetValue(7); }, "7"},
        {"num2", std::make_unique<CDNum2>(), "12,5",
         [](CPCtrlConnector& c) { static_cast<CDNum2&>(c).AssignDouble(1234.5); }, "1\xA0" "234,50"},
        {"date", std::make_unique<CDDate>(), "2013-12-31",
         [](CPCtrlConnector& c) { static_cast<CDDate&>(c).SetDate(2014, 1, 2); }, "2014-01-02"},
        {"orgno", std::make_unique<CDOrgNo>(), "556036-0793",
         [](CPCtrlConnector& c) { static_cast<CDOrgNo&>(c).ParseText("5560360793", true); }, "556036-0793"},
        {"string", std::make_unique<CDString>(), "Kassa",
         [](CPCtrlConnector& c) { static_cast<CDString&>(c) = "Bank"; }, "Bank"},
    };
    // Taken by reference because the unique_ptr makes a Case impossible to copy.
    for (Case& c : cases)
    {
        CFakeCtrl ctrl;
        c.value->Attach(&ctrl);
        // Read after Attach, since attaching can itself load the control and would otherwise count
        // as a write-back.
        int loads = ctrl.loads;
        ctrl.Store(c.typed);
        EXPECT_EQ(ctrl.loads, loads) << c.name << ": input was written back";
        EXPECT_TRUE(c.value->IsValid()) << c.name;
        c.changeInCode(*c.value);
        EXPECT_GT(ctrl.loads, loads) << c.name;
        EXPECT_EQ(ctrl.shown, CString(c.shownAfterChange)) << c.name;
    }
}

TEST_F(BoundValues, NumbersReadAndShowTheLocaleSeparators)
{
    CDNum2 n;
    n.SetFromText("12,5");
    EXPECT_EQ(n.GetState(), NUM_VALUE);
    // The scaled value counts millionths: 12.5 * 1000000 = 12500000, although this type shows two
    // decimals.
    EXPECT_EQ(n.GetScaled(), 12500000);
    EXPECT_EQ(n.GetText(0), CString("12,50"));
    n.SetDisplayMode(NUMFMT_PLAIN);
    // The literal is split after \xA0 because a hex escape takes every hex digit that follows, and
    // 234 would become part of it.
    n.SetFromText("1\xA0" "234,5");
    EXPECT_EQ(n.GetText(0), CString("1234,50"));

    // The integer is a whole number, not a scaled one: 1 shows as 1,00 and not as one millionth.
    n.SetFromInt(1);
    EXPECT_EQ(n.GetText(0), CString("1,00"));
    EXPECT_EQ(n.GetState(), NUM_VALUE);
    EXPECT_EQ(n.GetInt(0), 1);

    n.SetFromText("12,3,4");
    EXPECT_FALSE(n.IsValid());
    EXPECT_EQ(n.GetInvalidValueMessage(),
              CString("Felaktigt tal. Använd ',' som decimalavskiljare och eventuellt '\xA0' som tusenseparator."));

    // Without a thousands separator the message still ends as written.
    SetThousandsSeparator(0);
    SetDecimalSeparator('.');
    // n still holds the rejected text, yet the message names the new decimal point, so it is built
    // from the separators in force when it is asked for.
    EXPECT_EQ(n.GetInvalidValueMessage(),
              CString("Felaktigt tal. Använd '.' som decimalavskiljare och eventuellt ' ' som tusenseparator."));
    CDNum6 six;
    // Seven decimals, one more than the type's six, are still accepted.
    six.SetFromText("0.1234565");
    EXPECT_TRUE(six.IsValid());
    EXPECT_NE(six.AsNum6(), nullptr);
    EXPECT_EQ(six.AsNum2(), nullptr);
}

TEST_F(BoundValues, TypeCodesAccessorsAndErrorTexts)
{
    CDInt i;
    CDNum2 n;
    CDDate d;
    CDString s;
    CDOrgNo o;
    struct Case
    {
        CPCtrlConnector* c;
        int type;
        // Null skips the message check; the number's message depends on the separators and is
        // tested above.
        const char* message;
    };
    const Case cases[] = {
        {&i, TYPE_INT, "Felaktigt angivet heltal."},
        {&n, TYPE_NUM2, nullptr},
        {&d, TYPE_DATE, "Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD."},
        {&s, TYPE_TEXT, "Ogiltigt värde."},
        {&o, TYPE_ORGNO, "Felaktigt organisations- eller personnummer."},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.c->GetTypeCode(), c.type);
        if (c.message)
        {
            EXPECT_EQ(c.c->GetInvalidValueMessage(), CString(c.message));
        }
        // -1 is the length reported when no limit has been set.
        EXPECT_EQ(c.c->GetMaxLength(), -1);
    }
    EXPECT_EQ(i.AsInt(), &i);
    EXPECT_EQ(s.AsString(), &s);
    EXPECT_EQ(o.AsOrgNo(), &o);
    EXPECT_EQ(n.AsNum2(), &n);
    // An accessor for another type gives null, so callers can use it to test what a connector is.
    EXPECT_EQ(d.AsInt(), nullptr);
    // CDInt has both a field side and a control side; GetCtrlConnector crosses from the first to
    // the second of the same object.
    EXPECT_EQ(static_cast<CPDBFieldConnector&>(i).GetCtrlConnector(), static_cast<CPCtrlConnector*>(&i));
}

TEST_F(BoundValues, StringIntegerViewAndComparisons)
{
    CDString s;
    // An empty string reads as -1; otherwise the result is the first byte, such as 65 for 'A'.
    EXPECT_EQ(s.GetInt(0), -1);
    s.SetFromText("Avgift");
    EXPECT_EQ(s.GetInt(0), 65);
    s.SetFromText("Årsavgift");
    // 0xC5 is 197, and 197 - 256 = -59. This needs the source file kept in a single-byte encoding,
    // as UTF-8 would store another first byte for the letter.
    EXPECT_EQ(s.GetInt(0), -59);  // 0xC5 as a signed byte
    s.SetFromInt(1);
    EXPECT_EQ(s.Str(), CString("\x01"));
    // Only the low byte is kept as the character; for 0x100 it is 0, which ends the string at
    // once.
    s.SetFromInt(0x100);
    EXPECT_TRUE(s.IsEmpty());

    s = "Moms";
    EXPECT_TRUE(s == "Moms");
    EXPECT_TRUE("moms" != s);
    EXPECT_TRUE(s == CString("Moms"));
    // Null compares as different from the text, whereas assigning null, further down, empties the
    // string.
    EXPECT_FALSE(s == static_cast<const char*>(nullptr));
    EXPECT_TRUE(s != static_cast<const char*>(nullptr));
    EXPECT_EQ(s + " 25 %", CString("Moms 25 %"));
    EXPECT_EQ('(' + s, CString("(Moms"));
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.IsEmpty());
}

TEST_F(BoundValues, DateEntryUsesTheDefaultDateWhenEmpty)
{
    // Through the connector, as the control calls it (a plain const char* would reach the date's
    // own parser, which knows no default).
    CDDate date;
    CPCtrlConnector& d = date;
    d.SetFromText("");
    // Without a default date, empty input is a valid blank date rather than an error.
    EXPECT_TRUE(date.IsBlank());
    EXPECT_TRUE(d.IsValid());
    EXPECT_EQ(d.GetText(0), CString(""));

    date.DefaultDate() = CPDate(2013, 12, 31);
    // The same empty input now yields the default, which is looked up when the text is set.
    d.SetFromText("");
    EXPECT_EQ(d.GetText(0), CString("2013-12-31"));

    d.SetFromText("2013-02-30");
    EXPECT_FALSE(d.IsValid());
    // February has no day 30, and an invalid date reads as -1.
    EXPECT_EQ(d.GetInt(0), -1);

    CFakeCtrl ctrl;
    d.Attach(&ctrl);
    CPDate source(2012, 2, 29);
    date.AssignDate(source);
    EXPECT_EQ(ctrl.shown, CString("2012-02-29"));
    date.SetTextStyle(1);
    EXPECT_EQ(ctrl.shown, CString("2012-02-29"));  // the style alone does not refresh
    // GetText formats with the style at the time of the call, so it gives the short year while the
    // control keeps the old text.
    EXPECT_EQ(d.GetText(0), CString("12-02-29"));
}

TEST_F(BoundValues, OrgNoAssignmentLeavesTheControlUntilRefreshed)
{
    CDOrgNo o;
    CFakeCtrl ctrl;
    o.ParseText("5560360793", true);
    // Attached after parsing, so attaching alone must bring the value to the control.
    o.Attach(&ctrl);
    EXPECT_EQ(ctrl.shown, CString("556036-0793"));
    CPOrgNo other;
    other.ParseText("2120000142", true);
    // Assignment changes the value only; the control shows the old number until RefreshCtrl is
    // called.
    o = other;
    EXPECT_EQ(o.GetText(0), CString("212000-0142"));
    EXPECT_EQ(ctrl.shown, CString("556036-0793"));
    o.RefreshCtrl();
    EXPECT_EQ(ctrl.shown, CString("212000-0142"));
    o.SetFromText("ej ett nummer");
    EXPECT_EQ(o.GetInt(0), -1);
}

TEST_F(BoundValues, IntAssignmentRefreshesWithoutTheHook)
{
    CDInt i;
    CFakeCtrl ctrl;
    i.Attach(&ctrl);
    CInt v;
    v.SetValue(17);
    // Unlike the organisation number above, assigning an integer updates the control at once.
    i = v;
    EXPECT_EQ(ctrl.shown, CString("17"));
    i.SetFromText(CString("x1"));
    EXPECT_FALSE(i.IsValid());
    // Text set this way counts as input, so the control keeps 17 even though the value is now
    // invalid.
    EXPECT_EQ(ctrl.shown, CString("17"));
    i.SetFromInt(3);
    EXPECT_EQ(i.GetInt(0), 3);
    // SetFromInt makes the value 3 but does not refresh the control either.
    EXPECT_EQ(ctrl.shown, CString("17"));
}

} // namespace

TEST_F(BoundValues, AppendWithCommaBuildsAListAndShowsIt)
{
    CDString s;
    CFakeCtrl ctrl;
    s.Attach(&ctrl);
    // Each step works on the value left by the one before, so the order of the rows matters.
    const struct { const char* add; const char* want; } steps[] = {
        {"", ""},                        // nothing to add
        {"Styrelse", "Styrelse"},         // an empty value takes the text as it is
        {"", "Styrelse"},
        {"Revisor", "Styrelse, Revisor"},
        {"Vd", "Styrelse, Revisor, Vd"},
    };
    for (const auto& step : steps) {
        s.AppendWithComma(step.add);
        EXPECT_EQ(s.Str(), CString(step.want)) << step.add;
        EXPECT_EQ(ctrl.shown, CString(step.want)) << step.add;
    }
}
