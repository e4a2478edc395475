/*
 * Checks the number, date and field helpers that schedule calculations build on, mostly at
 * rounding halves, empty values and error states. The ValueHelpers tests work on local values
 * alone, while the FieldHelpersTest ones run on the schedule fixture and watch a recording
 * document for redraws. Several of them touch state that outlives a single statement: the running
 * error counter, the shared ledger data and the document pointer held by a schedule. They
 * therefore measure differences, empty the redraw list before the step under test, or put values
 * back at the end.
 */
#include "../framework/BaseTestSupport.h"
#include "../framework/ScheduleTestSupport.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/BlkFields.h"
#include "values/Date.h"
#include "values/Num.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The printed decimals follow the number's class, so a rounded 4 held in a CNum2 reads "4.00",
// while a CNum0 gives no decimals.
std::string Plain(const CNum& n)
{
    return std::string(n.FormatText(NUMFMT_PLAIN, '.'));
}

// Halves go away from zero on both sides: 2.345 becomes 2.35 and -2.345 becomes -2.35.
// Four-decimal targets round at their own last place, so 0.12345 becomes 0.1235.
TEST(ValueHelpers, AssignDoubleRoundsByTheDoubleRule)
{
    struct Case
    {
        double x;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {2.345, 2, "2.35"},   {-2.345, 2, "-2.35"}, {0.004999, 2, "0.00"},
        {0.12345, 4, "0.1235"}, {-0.12345, 4, "-0.1235"}, {4.5, 4, "4.5000"},
    };
    for (const Case& c : cases) {
        if (c.decimals == 2) {
            CNum2 n;
            n.AssignDouble(c.x);
            EXPECT_EQ(Plain(n), c.expected) << c.x;
            EXPECT_EQ(n.GetState(), NUM_VALUE);
        } else {
            CNum4 n;
            n.AssignDouble(c.x);
            EXPECT_EQ(Plain(n), c.expected) << c.x;
        }
    }
    // The counter runs on between tests, so only its increase counts. A double too large for the
    // number leaves the error state with a scaled value of 0 and is counted once.
    const int before = NumErrorCount;
    CNum2 huge;
    huge.AssignDouble(1e300);
    EXPECT_TRUE(huge.IsError());
    EXPECT_EQ(huge.GetScaled(), 0);
    EXPECT_EQ(NumErrorCount, before + 1);
}

TEST(ValueHelpers, RoundToHundredthsKeepsTheSourceState)
{
    // Starts from 5 to show that an empty source also wipes the old amount: the scaled value must
    // be 0, not just the state empty.
    CNum2 target(5.0);
    CNum0 empty;
    empty.SetEmpty();
    target.RoundToHundredths(empty);
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_EQ(target.GetScaled(), 0);

    CNum6 source;
    // The scaled value counts millionths, so -5000 is -0.005, exactly half a hundredth, and rounds
    // away from zero to -0.01.
    source.SetScaled(-5000, false, 6); // -0.005
    target.RoundToHundredths(source);
    EXPECT_EQ(Plain(target), "-0.01");

    const int before = NumErrorCount;
    CNum6 error;
    error.SetError();
    // SetError may move the counter itself, so the count is taken again here; passing the error on
    // to the target must then add exactly one more.
    const int afterSet = NumErrorCount;
    target.RoundToHundredths(error);
    EXPECT_TRUE(target.IsError());
    EXPECT_EQ(NumErrorCount, afterSet + 1);
    EXPECT_GE(afterSet, before);
}

// The quotient is first rounded to the target's decimals and then to whole units, both away from
// zero on a half: 7 / 2 = 3.50 gives 4.00 and -3.50 gives -4.00. A zero divisor yields the error
// state.
TEST(ValueHelpers, DivideRoundsTheQuotientTwice)
{
    CNum0 seven(7.0), minusSeven(-7.0), two(2.0), zero(0.0);
    CNum2 q;
    q.DivideRoundToUnits(seven, two);
    EXPECT_EQ(Plain(q), "4.00");
    q.DivideRoundToUnits(minusSeven, two);
    EXPECT_EQ(Plain(q), "-4.00");
    q.DivideRoundToUnits(seven, zero);
    EXPECT_TRUE(q.IsError());
    // 3.4951 into two decimals is 3.50 first, then 4.
    CNum4 dividend(3.4951);
    // Rounded once, 3.4951 would give 3. The step over 3.50 is what makes it 4, so merging the two
    // roundings would change results.
    CNum0 one(1.0);
    q.DivideRoundToUnits(dividend, one);
    EXPECT_EQ(Plain(q), "4.00");
}

TEST(ValueHelpers, DivideToHundredthsTruncatedDoublesAndCopies)
{
    CNum0 ten(10.0), three(3.0);
    CNum2 q;
    q.DivideRoundToHundredths(ten, three);
    EXPECT_EQ(Plain(q), "3.33");
    q.DivideRoundToHundredths(CNum0(-20.0), three);
    EXPECT_EQ(Plain(q), "-6.67");

    // Rounded to millionths first, then the fraction dropped toward zero.
    struct Case
    {
        double x;
        const char* expected;
    };
    // 2.9999996 becomes 3.000000 at six decimals and stays 3, where cutting at once would give 2.
    // -0.4 ends as a real value 0, not as empty.
    for (const Case& c : {Case{2.9999996, "3"}, Case{2.7, "2"}, Case{-2.7, "-2"}, Case{-0.4, "0"}}) {
        CNum0 n;
        n.SetFromDoubleTruncated(c.x);
        EXPECT_EQ(Plain(n), c.expected) << c.x;
        EXPECT_EQ(n.GetState(), NUM_VALUE);
    }

    // Assign copies value and state unchanged, also the extra decimals of another class.
    CNum4 source(1.2345);
    CNum2 copy;
    copy.Assign(source);
    // All four decimals survive in the two-decimal class, as 1234500 millionths; Assign does not
    // round to 1.23.
    EXPECT_EQ(copy.GetScaled(), 1234500);
    CNum2 empty;
    empty.SetEmpty();
    copy.Assign(empty);
    EXPECT_TRUE(copy.IsEmpty());

    // A copied date: the value only when valid, never blank.
    CPDateEx blank;
    blank.SetBlank();
    const CPDate fromBlank(blank);
    EXPECT_FALSE(fromBlank.IsBlank());
    EXPECT_FALSE(fromBlank.HoldsValue());
    const CPDate fromValid(CPDate(2011, 7, 1));
    EXPECT_EQ(fromValid.GetYear(), 2011);
    EXPECT_TRUE(fromValid.HoldsValue());
}

// The result is a year length, 365 or 366, and not the distance between the dates: 2012-01-01 to
// 2012-02-28 gives 365 because the span ends before 29 February. Reversed, missing or impossible
// dates such as 2012-02-30 also give 365.
TEST(ValueHelpers, DaysInYearSpanCountsTheLeapDayInsideTheSpan)
{
    struct Case
    {
        CPDate start;
        CPDate end;
        int days;
    };
    const Case cases[] = {
        {CPDate(2011, 7, 1), CPDate(2012, 6, 30), 366}, {CPDate(2012, 3, 1), CPDate(2013, 2, 28), 365},
        {CPDate(1900, 1, 1), CPDate(1900, 12, 31), 365}, {CPDate(2000, 1, 1), CPDate(2000, 12, 31), 366},
        {CPDate(2012, 1, 1), CPDate(2012, 2, 28), 365},  {CPDate(2012, 1, 1), CPDate(2012, 2, 30), 365},
        {CPDate(2013, 1, 1), CPDate(2012, 1, 1), 365},   {CPDate(), CPDate(2012, 12, 31), 365},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DaysInYearSpan(c.start, c.end), c.days)
            << c.start.FormatDate(2, '-').GetString() << " " << c.end.FormatDate(2, '-').GetString();
}

class FieldHelpersTest : public BaseScheduleTest
{
};

// Empty and zero must stay apart in an account field: an empty source empties the field and
// redraws it, while 0 is stored as a value. An error source does not pass its state on; the field
// ends in the value state.
TEST_F(FieldHelpersTest, AssignLongValueCopiesTheEmptyState)
{
    CTestSchedule schedule;
    CRecordingDocument document;
    schedule.RegisterFields();
    schedule.SetDocument(&document);

    CLong empty;
    empty.SetEmpty();
    schedule.account.SetValue(1930);
    document.redrawn.clear();
    AssignLongValue(schedule.account, empty);
    EXPECT_EQ(schedule.account.GetState(), INT_STATE_EMPTY);
    EXPECT_FALSE(document.redrawn.empty());

    CLong zero;
    zero.SetValue(0);
    AssignLongValue(schedule.account, zero);
    EXPECT_EQ(schedule.account.GetState(), INT_STATE_VALUE);
    EXPECT_EQ(schedule.account.GetValue(), 0);

    CLong error;
    error.SetError();
    AssignLongValue(schedule.account, error);
    EXPECT_EQ(schedule.account.GetState(), INT_STATE_VALUE);
    // The document is declared after the schedule and so is destroyed first; the pointer is taken
    // back before that.
    schedule.SetDocument(nullptr);
}

TEST_F(FieldHelpersTest, YesNoTextAndRedraws)
{
    CTestSchedule schedule;
    CRecordingDocument document;
    schedule.RegisterFields();
    schedule.SetDocument(&document);
    struct Case
    {
        const char* typed;
        int value;
    };
    // Only texts beginning with j or J among these count as yes; an unknown letter and an empty
    // text both give no.
    for (const Case& c : {Case{"ja", 1}, Case{"Nej", 0}, Case{"x", 0}, Case{"J", 1}, Case{"", 0}}) {
        ASSERT_TRUE(schedule.SetFieldText(CTestSchedule::ID_YES, c.typed, 1));
        EXPECT_EQ(schedule.yes.GetValue(), c.value) << c.typed;
    }
    // Typing above may have left redraws in the list; emptied here, it shows that SetValue causes
    // exactly one.
    document.redrawn.clear();
    schedule.yes.SetValue(1);
    EXPECT_EQ(document.redrawn, std::vector<int>{CTestSchedule::ID_YES});
    document.redrawn.clear();
    schedule.text = "Något";
    schedule.text.Clear();
    EXPECT_TRUE(schedule.text.IsEmpty());
    // Two entries for the same field: one from the assignment and one from Clear.
    EXPECT_EQ(document.redrawn, (std::vector<int>{CTestSchedule::ID_TEXT, CTestSchedule::ID_TEXT}));
    schedule.SetDocument(nullptr);

    // Never registered: the value changes, nothing is redrawn.
    CBlkBoolF loose;
    loose.SetValue(1);
    EXPECT_EQ(loose.GetValue(), 1);
    EXPECT_EQ(loose.GetFieldId(), -1);
    EXPECT_EQ(loose.GetTypeCode(), 15);
}

// A number shared by several accounts is as good as no match: 2950 stands for both 2951 and 2952,
// so the target stays empty rather than taking either of them.
TEST_F(FieldHelpersTest, ReadIntValueTakesOnlyASingleMatch)
{
    AddAccount(7571, 7571, 0, "Avtalsförsäkringar");
    AddAccount(2951, 2950, 0, "Upplupna avgifter A");
    AddAccount(2952, 2950, 0, "Upplupna avgifter B");
    CLong field;
    field.SetEmpty();
    GetKontoHanterare().ReadIntValue(field, 7571);
    EXPECT_EQ(field.GetValue(), 7571);
    CLong other;
    other.SetEmpty();
    GetKontoHanterare().ReadIntValue(other, 2950); // two accounts
    EXPECT_EQ(other.GetState(), INT_STATE_EMPTY);
    GetKontoHanterare().ReadIntValue(other, 1234); // none
    EXPECT_EQ(other.GetState(), INT_STATE_EMPTY);
}

TEST_F(FieldHelpersTest, FiscalYearDiffersFromStoredNeedsBothStoredDates)
{
    CBokfData& data = GetBokfData();
    data.m_InitialYearStart = CPDate();
    data.m_InitialYearEnd = CPDate();
    EXPECT_FALSE(data.FiscalYearDiffersFromStored());
    data.SnapshotFiscalYear();
    EXPECT_FALSE(data.FiscalYearDiffersFromStored());
    // Each end of the year is moved alone, so a change in the end or in the start is enough to
    // report a difference.
    data.m_FiscalYearEnd = CPDate(2014, 6, 30);
    EXPECT_TRUE(data.FiscalYearDiffersFromStored());
    data.m_FiscalYearEnd = CPDate(2013, 12, 31);
    data.m_FiscalYearStart = CPDate(2012, 7, 1);
    EXPECT_TRUE(data.FiscalYearDiffersFromStored());
    // The start still differs from the stored one, yet without a stored end the answer is no.
    data.m_InitialYearEnd = CPDate();
    EXPECT_FALSE(data.FiscalYearDiffersFromStored());
    // The ledger data is shared, so the year goes back to calendar 2013 and both stored dates are
    // left empty.
    data.m_FiscalYearStart = CPDate(2013, 1, 1);
    data.m_InitialYearStart = CPDate();
}

} // namespace
