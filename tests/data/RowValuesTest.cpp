// The compact fields of transaction rows and transactions must behave as the value classes
// they stand for: the same value, state, text, copy rules and error counting.

#include "data/RowValues.h"
#include "data/Trans.h"

#include <gtest/gtest.h>

namespace {

CNum2 NumInState(int state, double value)
{
    CNum2 n(value);
    if (state == NUM_EMPTY)
        n.SetEmpty();
    else if (state == NUM_ERROR)
        n.SetErrorQuiet();
    return n;
}

TEST(RowValues, AmountsKeepValueStateAndArithmeticOfTheNumberClass)
{
    const int states[] = {NUM_VALUE, NUM_EMPTY, NUM_ERROR};
    for (int a : states)
        for (int b : states) {
            const CNum2 x = NumInState(a, 12.5), y = NumInState(b, -3.25);
            CRowNum2 field = x;
            CNum2 plain = x;
            EXPECT_EQ(field.GetScaled(), plain.GetScaled());
            EXPECT_EQ(field.GetState(), plain.GetState());
            EXPECT_EQ(field.FormatText(NUMFMT_PLAIN, '.'), plain.FormatText(NUMFMT_PLAIN, '.'));
            const int32_t errorsBefore = NumErrorCount;
            field += y;
            const int32_t fieldErrors = NumErrorCount - errorsBefore;
            plain += y;
            EXPECT_EQ(fieldErrors, NumErrorCount - errorsBefore - fieldErrors) << "the same errors are counted";
            EXPECT_EQ(field.GetScaled(), plain.GetScaled()) << a << " " << b;
            EXPECT_EQ(field.GetState(), plain.GetState()) << a << " " << b;
            CNum2 back = field;
            EXPECT_EQ(back.GetState(), plain.GetState());
            EXPECT_EQ(back.GetScaled(), plain.GetScaled());
        }
    CRowNum6 quantity = CNum6(1.234567);
    EXPECT_EQ(quantity.Get().FormatText(NUMFMT_PLAIN, '.'), "1.234567") << "six decimals survive";
}

TEST(RowValues, IntegersKeepValueAndState)
{
    CRowInt n;
    EXPECT_EQ(n.GetState(), INT_STATE_VALUE);
    n.SetValue(-17);
    EXPECT_EQ(CInt(n).GetText(), "-17");
    n.SetEmpty();
    EXPECT_TRUE(n.IsEmpty());
    EXPECT_FALSE(n.HasValue());
    EXPECT_EQ(n.GetText(), "");
    EXPECT_FALSE(n.SetFromText("12x"));
    EXPECT_EQ(n.GetText(), "#");
    CIntE empty;
    n = empty;
    EXPECT_EQ(n.GetState(), INT_STATE_EMPTY);
}

TEST(RowValues, DatesFollowTheCopyRulesOfTheDateClass)
{
    CRowDate fresh;
    EXPECT_TRUE(fresh.IsBlank()) << "a new date is blank";
    EXPECT_FALSE(fresh.HoldsValue());

    CRowDate set;
    set = CPDate(2013, 12, 30);
    EXPECT_TRUE(set.IsSet());
    EXPECT_EQ(set.FormatDate(2, '-'), "2013-12-30");
    EXPECT_EQ(CPDateEx(set).GetDay(), 30);

    // A rejected date copies as the date class copies it.
    CPDateEx typed;
    EXPECT_FALSE(typed.ParseText("31.02.2013x"));
    CRowDate rejected = typed;
    const CPDateEx classCopy(typed);
    EXPECT_FALSE(rejected.HoldsValue());
    EXPECT_EQ(rejected.IsBlank(), classCopy.IsBlank());
    EXPECT_EQ(rejected.GetEnteredText(), classCopy.GetEnteredText());
    CRowDate copy(rejected);
    EXPECT_EQ(copy.IsBlank(), classCopy.IsBlank());

    // Assigning a date without value keeps this date's blank flag rule of CPDateEx.
    CPDateEx viaClass = CPDate(2013, 12, 30);
    viaClass = typed;
    set = rejected;
    EXPECT_EQ(set.HoldsValue(), viaClass.HoldsValue());
    EXPECT_EQ(set.IsBlank(), viaClass.IsBlank());
    EXPECT_EQ(set.GetEnteredText(), viaClass.GetEnteredText());
    set.SetBlank();
    EXPECT_TRUE(set.IsBlank());
    EXPECT_TRUE(set.GetEnteredText().IsEmpty());
}

// A date of the date class assigned onto a row's date, whatever the row's date held before, gives
// what the same assignment gives a CPDateEx: value, valid and blank flags, and the entered text.
TEST(RowValues, AssigningADateGivesWhatTheDateClassGives)
{
    CPDateEx rejectedText;
    EXPECT_FALSE(rejectedText.ParseText("31.02.2013x"));
    CPDateEx blank;
    const CPDateEx targets[] = {CPDateEx(), CPDateEx(CPDate(2012, 6, 15)), rejectedText, blank};
    CPDate noValue;
    EXPECT_FALSE(noValue.ParseText("2013-13-01"));
    const CPDate sources[] = {CPDate(2013, 12, 31), CPDate(), noValue, CPDate(2013, 2, 28)};
    for (size_t t = 0; t < std::size(targets); ++t)
        for (size_t s = 0; s < std::size(sources); ++s) {
            CPDateEx expected = targets[t];
            expected = sources[s];
            CRowDate row = targets[t];
            row = sources[s];
            const CPDateEx got = row;
            EXPECT_EQ(got.HoldsValue(), expected.HoldsValue()) << t << " " << s;
            EXPECT_EQ(got.IsBlank(), expected.IsBlank()) << t << " " << s;
            EXPECT_EQ(got.GetEnteredText(), expected.GetEnteredText()) << t << " " << s;
            if (expected.HoldsValue()) {
                EXPECT_EQ(got.FormatDate(2, '-'), expected.FormatDate(2, '-')) << t << " " << s;
            }
        }
}

TEST(RowValues, ACopiedTransactionEqualsItsOriginal)
{
    CTrans original(nullptr);
    original.m_Series = "A";
    original.m_Number.SetValue(7);
    original.m_SavedDate = CPDate(2014, 2, 1);
    CTransRad* row = original.AddRow();
    row->m_Account.SetValue(1930);
    row->m_Debit = CNum2(100.0);
    row->m_RowDate = CPDate(2013, 12, 30);
    row->m_RowText = "Periodisering av hyra";
    CTrans copy(nullptr);
    copy.CopyFrom(original);
    EXPECT_TRUE(copy == original);
    copy.GetRow(0)->m_Credit = CNum2(1.0);
    EXPECT_FALSE(copy == original);
}

} // namespace
