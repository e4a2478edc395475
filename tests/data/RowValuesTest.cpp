// The compact fields of transaction rows and transactions must behave as the value classes
// they stand for: the same value, state, text, copy rules and error counting.

#include "DataTestSupport.h"
#include "data/RowValues.h"
#include "data/Trans.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

namespace {

// Sets the value first and the state afterwards, so that empty and error operands start from the
// same number as the valued ones. Any state but those two leaves the number valued.
CNum2 NumInState(int state, double value)
{
    CNum2 n(value);
    if (state == NUM_EMPTY)
        n.SetEmpty();
    else if (state == NUM_ERROR)
        n.SetErrorQuiet();
    return n;
}

// Runs the nine pairs of states through the compact field and the number class side by side; the
// class's result is the expected one, so no sum is written out here.
TEST(RowValues, AmountsKeepValueStateAndArithmeticOfTheNumberClass)
{
    const int states[] = {NUM_VALUE, NUM_EMPTY, NUM_ERROR};
    for (int a : states)
        for (int b : states) {
            // With both operands valued the sum is 12.5 - 3.25 = 9.25; in the other pairs the
            // state decides.
            const CNum2 x = NumInState(a, 12.5), y = NumInState(b, -3.25);
            CRowNum2 field = x;
            CNum2 plain = x;
            EXPECT_EQ(field.GetScaled(), plain.GetScaled());
            EXPECT_EQ(field.GetState(), plain.GetState());
            EXPECT_EQ(field.FormatText(NUMFMT_PLAIN, '.'), plain.FormatText(NUMFMT_PLAIN, '.'));
            // NumErrorCount is a running count shared by both additions, so only its growth can be
            // compared. If it goes from 10 to 11 for the field and to 12 for the class,
            // fieldErrors is 1 and the class's share is 12 - 10 - 1 = 1.
            const int32_t errorsBefore = NumErrorCount;
            field += y;
            const int32_t fieldErrors = NumErrorCount - errorsBefore;
            plain += y;
            EXPECT_EQ(fieldErrors, NumErrorCount - errorsBefore - fieldErrors) << "the same errors are counted";
            EXPECT_EQ(field.GetScaled(), plain.GetScaled()) << a << " " << b;
            EXPECT_EQ(field.GetState(), plain.GetState()) << a << " " << b;
            // The way back to the number class must carry the state as well as the scaled value.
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
    // Text with anything after the digits is refused as a whole: the 12 is not kept, and the field
    // shows "#" instead.
    EXPECT_FALSE(n.SetFromText("12x"));
    EXPECT_EQ(n.GetText(), "#");
    CIntE empty;
    // Assigning an empty integer replaces the error state left by the refused text.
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
    // The expected values come from a copy made by the class, not from typed itself, because the
    // copy rules are what the field must follow.
    const CPDateEx classCopy(typed);
    EXPECT_FALSE(rejected.HoldsValue());
    EXPECT_EQ(rejected.IsBlank(), classCopy.IsBlank());
    EXPECT_EQ(rejected.GetEnteredText(), classCopy.GetEnteredText());
    // A copy of the copy must change nothing further.
    CRowDate copy(rejected);
    EXPECT_EQ(copy.IsBlank(), classCopy.IsBlank());

    // Assigning a date without value keeps this date's blank flag rule of CPDateEx.
    CPDateEx viaClass = CPDate(2013, 12, 30);
    // Both targets hold 2013-12-30 before the assignment, so whatever the old date contributes to
    // the result is the same on both sides.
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
    // The targets cover a new date, a set one and one with a rejected text, since the result may
    // depend on what was there before.
    const CPDateEx targets[] = {CPDateEx(), CPDateEx(CPDate(2012, 6, 15)), rejectedText, blank};
    CPDate noValue;
    // Month 13 is refused, which gives a source that has been through a failed parse, beside the
    // untouched CPDate().
    EXPECT_FALSE(noValue.ParseText("2013-13-01"));
    const CPDate sources[] = {CPDate(2013, 12, 31), CPDate(), noValue, CPDate(2013, 2, 28)};
    for (size_t t = 0; t < std::size(targets); ++t)
        for (size_t s = 0; s < std::size(sources); ++s) {
            CPDateEx expected = targets[t];
            expected = sources[s];
            CRowDate row = targets[t];
            // The source is a CPDate, not a CPDateEx, so this tests the assignment that brings no
            // blank flag of its own.
            row = sources[s];
            const CPDateEx got = row;
            EXPECT_EQ(got.HoldsValue(), expected.HoldsValue()) << t << " " << s;
            EXPECT_EQ(got.IsBlank(), expected.IsBlank()) << t << " " << s;
            EXPECT_EQ(got.GetEnteredText(), expected.GetEnteredText()) << t << " " << s;
            // A date without a value has no day to compare as text, so the format is checked only
            // for the others.
            if (expected.HoldsValue()) {
                EXPECT_EQ(got.FormatDate(2, '-'), expected.FormatDate(2, '-')) << t << " " << s;
            }
        }
}

// Every field the date class keeps: year, month, day, valid, blank and the entered text.
using DateFields = std::tuple<int, int, int, bool, bool, std::string>;

// Works for CRowDate and CPDateEx alike, as both answer the same getters. With all fields in one
// tuple, a single comparison catches a difference in any of them, even in a day kept under a blank
// flag.
template <class D>
DateFields FieldsOf(const D& d)
{
    return {d.GetYear(), d.GetMonth(), d.GetDay(), d.HoldsValue(), d.IsBlank(), d.GetEnteredText().str()};
}

// Dates of every combination of the flags, with and without a rejected text, at the ends of the
// years and days a date holds, each made by the same steps on a new date.
struct DateCase
{
    const char* name;
    // Takes a CPDateEx; a CRowDate goes through the same steps by way of Change.
    std::function<void(CPDateEx&)> make;
};

std::vector<DateCase> DateCases()
{
    // The inner function captures year, month and day by value, since it is called long after on()
    // has returned.
    auto on = [](int y, int m, int d) { return [=](CPDateEx& v) { v.SetDate(y, m, d, 0); }; };
    return {
        {"new", [](CPDateEx&) {}},
        {"first day", on(100, 1, 1)},
        {"last day", on(9999, 12, 31)},
        {"leap day", on(2012, 2, 29)},
        {"blank keeps its day",
         [](CPDateEx& v) {
             v.SetDate(9999, 12, 31, 0);
             v.SetBlank();
         }},
        {"refused keeps its day",
         [](CPDateEx& v) {
             v.SetDate(2013, 12, 31, 0);
             // 30 February does not exist, so this call is refused after a valid day has been set.
             v.SetDate(2013, 2, 30, 0);
         }},
        {"rejected text", [](CPDateEx& v) { v.ParseText("31.02.2013x"); }},
        {"rejected text after a day",
         [](CPDateEx& v) {
             v.SetDate(9999, 12, 31, 0);
             v.ParseText("x");
         }},
        {"rejected text and blank",
         [](CPDateEx& v) {
             v.ParseText("31.02.2013x");
             v = CPDateEx();
         }},
        {"a day with a rejected text",
         [](CPDateEx& v) {
             v.ParseText("31.02.2013x");
             // Assigns a plain CPDate onto a date that has just rejected a text, so that a day and
             // an entered text can meet in one date.
             v = CPDate(2013, 12, 31);
         }},
    };
}

// Each case is built once as a CPDateEx and once as a CRowDate, then copied, blanked and assigned
// onto every case, itself included: ten cases give 100 pairs. The class's result is the expected
// one throughout.
TEST(RowValues, DatesKeepEveryFieldThroughCopiesAndAssignmentsAsTheDateClass)
{
    // Taken before any row date is made, as the baseline for the check at the end. The dates live
    // in the inner block so that they are all gone by then.
    const size_t apartBefore = CRowDate::GetApartCount();
    const std::vector<DateCase> cases = DateCases();
    {
        std::vector<CPDateEx> classDates(cases.size());
        std::vector<CRowDate> rowDates(cases.size());
        for (size_t i = 0; i < cases.size(); ++i) {
            cases[i].make(classDates[i]);
            rowDates[i].Change(cases[i].make);
        }
        for (size_t i = 0; i < cases.size(); ++i) {
            const char* name = cases[i].name;
            const CPDateEx& e = classDates[i];
            const CRowDate& r = rowDates[i];
            EXPECT_EQ(FieldsOf(r), FieldsOf(e)) << name;
            // Compared with a copy of e and not with e, since copying may by the class's own rules
            // change some fields.
            EXPECT_EQ(FieldsOf(CPDateEx(r)), FieldsOf(CPDateEx(e))) << name;
            EXPECT_EQ(r.IsSet(), e.IsSet()) << name;
            EXPECT_EQ(FieldsOf(CRowDate(r)), FieldsOf(CPDateEx(e))) << name;
            EXPECT_EQ(FieldsOf(CRowDate(e)), FieldsOf(CPDateEx(e))) << name;
            CRowDate blanked;
            // Built by its steps rather than copied from r, so that SetBlank meets the case's
            // fields as they were made, untouched by the copy rules.
            blanked.Change(cases[i].make);
            blanked.SetBlank();
            CPDateEx classBlanked;
            cases[i].make(classBlanked);
            classBlanked.SetBlank();
            EXPECT_EQ(FieldsOf(blanked), FieldsOf(classBlanked)) << name;
            CRowDate self;
            self.Change(cases[i].make);
            self = self;
            // Unlike a copy, an assignment to itself must leave every field as it was, so e itself
            // is the measure.
            EXPECT_EQ(FieldsOf(self), FieldsOf(e)) << name;

            for (size_t t = 0; t < cases.size(); ++t) {
                const std::string pair = std::string(name) + " onto " + cases[t].name;
                // Makes a new target for every assignment, as the one before has already changed
                // its own.
                auto target = [&] {
                    CRowDate d;
                    d.Change(cases[t].make);
                    return d;
                };
                auto classTarget = [&] {
                    CPDateEx d;
                    cases[t].make(d);
                    return d;
                };
                CRowDate a = target();
                a = r;
                CPDateEx ea = classTarget();
                ea = e;
                EXPECT_EQ(FieldsOf(a), FieldsOf(ea)) << pair << " (a row's date)";
                // A row's date and the date it stands for must give the same result as sources, so
                // ea serves for both.
                CRowDate b = target();
                b = e;
                EXPECT_EQ(FieldsOf(b), FieldsOf(ea)) << pair << " (a date)";
                CRowDate c = target();
                // The cast selects the assignment from the base class, where the source's blank
                // flag is not passed on; it therefore needs an expected value of its own, ec.
                c = static_cast<const CPDate&>(e);
                CPDateEx ec = classTarget();
                ec = static_cast<const CPDate&>(e);
                EXPECT_EQ(FieldsOf(c), FieldsOf(ec)) << pair << " (a date without blank)";
            }
        }
    }
    EXPECT_EQ(CRowDate::GetApartCount(), apartBefore) << "every date kept apart was let go";
}

// A transaction's three dates and its row's date are written as their dates and read back: a set
// date as itself, any other as blank.
TEST(RowValues, DatesOfATransactionAndItsRowComeBackFromTheFile)
{
    TempFolder folder;
    const std::string path = folder.File("trans.bin");
    for (const DateCase& c : DateCases()) {
        CPDateEx e;
        c.make(e);
        // Only a set date survives the file. "blank keeps its day" goes in with 9999-12-31 under
        // its blank flag and comes back as 0, 0, 0 and blank. An entered text never comes back, so
        // it is expected empty in both branches.
        const DateFields expected =
            e.IsSet() ? DateFields{e.GetYear(), e.GetMonth(), e.GetDay(), true, false, ""} : DateFields{0, 0, 0, false, true, ""};
        CTrans trans(nullptr, CTrans::ToBeRead{});
        trans.m_Series = "A";
        trans.m_Date.Change(c.make);
        trans.m_SavedDate.Change(c.make);
        trans.m_ExportDate.Change(c.make);
        trans.AddRow()->m_RowDate.Change(c.make);
        {
            CPWriteFile f;
            // The same path is used for every case; modeCreate empties the file so that nothing of
            // the previous transaction remains. The block ends the writer's life before the file
            // is opened for reading.
            ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
            trans.Write(f);
            ASSERT_TRUE(f.Close());
        }
        CTrans back(nullptr, CTrans::ToBeRead{});
        CPReadFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
        // Must come before Read, so that the transaction is read by the version it was written in.
        f.SetVersion(127);
        back.Read(f);
        EXPECT_TRUE(f.IsOk()) << c.name;
        // Nothing left over shows that Read took in exactly as much as Write put out.
        EXPECT_EQ(f.GetRemaining(), 0u) << c.name;
        // Stops the test here if the row is missing, because GetRow(0) is used below.
        ASSERT_EQ(back.GetRowCount(), 1) << c.name;
        EXPECT_EQ(FieldsOf(back.m_Date), expected) << c.name;
        EXPECT_EQ(FieldsOf(back.m_SavedDate), expected) << c.name;
        EXPECT_EQ(FieldsOf(back.m_ExportDate), expected) << c.name;
        EXPECT_EQ(FieldsOf(back.GetRow(0)->m_RowDate), expected) << c.name;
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
    // The change is made in the copy's row only. Were the row shared with the original, both would
    // change together and still compare equal, so this also shows that CopyFrom makes rows of its
    // own.
    copy.GetRow(0)->m_Credit = CNum2(1.0);
    EXPECT_FALSE(copy == original);
}

} // namespace
