/*
 * Checks how a schedule shows its typed values as text and takes text back, each field being
 * reached by its id. Values are set in the members and read by id, or typed by id and read in the
 * members, so both directions are covered. The later tests take up what follows a change: redraw
 * requests, the two fields of a yes/no pair and the calculation call to the owner.
 */
#include "ScheduleTestSupport.h"

#include <cstring>

class FieldValueTest : public ScheduleTest
{
protected:
    void SetUp() override
    {
        ScheduleTest::SetUp();
        schedule.RegisterFields();
    }

    // The -9 in kind and width is a mark: it is still there only when GetFieldValue has written
    // neither of them.
    struct Read
    {
        bool ok = false;
        int kind = -9;
        int width = -9;
        std::string text;
    };
    // The buffer has four bytes more than the size passed on and is filled with 'x', and strnlen
    // stops at its end. An untouched buffer therefore reads as size + 4 letters instead of running
    // on in search of a zero.
    Read ReadField(int id, int size = 100)
    {
        Read r;
        std::vector<char> buffer(static_cast<size_t>(size) + 4, 'x');
        r.ok = schedule.GetFieldValue(id, r.kind, r.width, buffer.data(), size);
        r.text = std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
        return r;
    }

    CTestSchedule schedule;
};

TEST_F(FieldValueTest, ReadsEveryKindAsText)
{
    // A fraction shows at least two decimals, and more only when the value has them: 12.5 gives
    // "12,50" and 12.345 gives "12,345". The num0 field shows none.
    schedule.num3.AssignDouble(12.5);
    EXPECT_EQ(ReadField(CTestSchedule::ID_NUM3).text, "12,50");
    schedule.num3.AssignDouble(12.345);
    EXPECT_EQ(ReadField(CTestSchedule::ID_NUM3).text, "12,345");
    schedule.num6.AssignDouble(-0.1);
    EXPECT_EQ(ReadField(CTestSchedule::ID_NUM6).text, "-0,10");
    schedule.num0.AssignDouble(1234567);
    EXPECT_EQ(ReadField(CTestSchedule::ID_NUM0).text, "1 234 567");
    schedule.num2.AssignDouble(-1234.5);
    EXPECT_EQ(ReadField(CTestSchedule::ID_NUM2).text, "-1 234,50");
    schedule.num4.SetError();
    EXPECT_EQ(ReadField(CTestSchedule::ID_NUM4).text, "#");
    schedule.date.SetDate(2013, 12, 31);
    EXPECT_EQ(ReadField(CTestSchedule::ID_DATE).text, "2013-12-31");
    schedule.integer.SetValue(-42);
    EXPECT_EQ(ReadField(CTestSchedule::ID_INT).text, "-42");
    // Nothing has been stored in this field, and its empty state reads as an empty text, not as 0.
    EXPECT_EQ(ReadField(CTestSchedule::ID_LONG).text, "");
    schedule.text.SetText("Företag AB");
    EXPECT_EQ(ReadField(CTestSchedule::ID_TEXT).text, "Företag AB");

    schedule.yes.SetValue(1);
    const Read yes = ReadField(CTestSchedule::ID_YES, 2);
    EXPECT_TRUE(yes.ok);
    EXPECT_EQ(yes.text, "J");
    EXPECT_EQ(ReadField(CTestSchedule::ID_NO).text, "N");
}

TEST_F(FieldValueTest, ReportsKindAndWidthAndRefusesWhatItCannotShow)
{
    CBlkInt unsignedInt;
    unsignedInt.Init(&schedule, 70, 0, 0, 0);
    schedule.FindFieldEntry(70)->kind = KIND_INT | FIELD_KIND_UNSIGNED;
    CBlkString unlimited;
    unlimited.Init(&schedule, 80, 0, 0, 0);
    CBlkString shortText;
    shortText.Init(&schedule, 81, 0, 0, 20);
    CBlkInt small;
    small.Init(&schedule, 82, 0, 0, 3);

    struct Case
    {
        int id;
        int kind;
        int width;
    };
    // A length given to Init becomes the width (3 and 20 here). With 0 the kind decides, and a
    // text then has no limit, reported as -1.
    const Case cases[] = {
        {CTestSchedule::ID_INT, KIND_INT, 6},   {70, KIND_INT | FIELD_KIND_UNSIGNED, 5}, {82, KIND_INT, 3},
        {CTestSchedule::ID_LONG, KIND_LONG, 11}, {CTestSchedule::ID_DATE, KIND_DATE, 10},
        {CTestSchedule::ID_NUM0, KIND_NUM0, 13}, {CTestSchedule::ID_NUM2, KIND_NUM2, 13},
        {CTestSchedule::ID_NUM6, KIND_NUM6, 13}, {CTestSchedule::ID_YES, KIND_YESNO, 1},
        {CTestSchedule::ID_TEXT, KIND_TEXT, 80}, {80, KIND_TEXT, -1}, {81, KIND_TEXT, 20},
    };
    for (const Case& c : cases) {
        const Read r = ReadField(c.id);
        EXPECT_TRUE(r.ok) << c.id;
        EXPECT_EQ(r.kind, c.kind) << c.id;
        EXPECT_EQ(r.width, c.width) << c.id;
    }

    CBlkNum2 odd;
    schedule.AddFieldEntry(90, 0, 7, 0, &odd);
    const Read unknown = ReadField(90);
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.text, "???");

    const Read missing = ReadField(4711);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.kind, -9);
    EXPECT_EQ(missing.text, std::string(104, 'x'));
}

TEST_F(FieldValueTest, SetFieldTextStoresByKindAndRefusesUnreadableText)
{
    struct YesNo
    {
        const char* text;
        int value;
    };
    // The first letter decides, in upper or lower case, and anything but a J stores 0 without
    // being refused. The expected values alternate so that each call has to overwrite the one
    // before.
    for (const YesNo& c : {YesNo{"j", 1}, YesNo{"N", 0}, YesNo{"Ja", 1}, YesNo{"x", 0}, YesNo{"J", 1}, YesNo{"", 0}}) {
        EXPECT_TRUE(schedule.SetFieldText(CTestSchedule::ID_YES, c.text, 1)) << c.text;
        EXPECT_EQ(schedule.yes.GetValue(), c.value) << c.text;
    }

    // A refused text leaves the old value standing, while an empty text is accepted and clears the
    // field. The same holds for the numbers below.
    schedule.date.SetDate(2013, 12, 31);
    EXPECT_FALSE(schedule.SetFieldText(CTestSchedule::ID_DATE, "2013-13-45", 1));
    EXPECT_TRUE(schedule.date.IsSet());
    EXPECT_TRUE(schedule.SetFieldText(CTestSchedule::ID_DATE, "", 1));
    EXPECT_FALSE(schedule.date.IsSet());
    EXPECT_TRUE(schedule.SetFieldText(CTestSchedule::ID_DATE, "2014-01-02", 1));
    EXPECT_EQ(schedule.date.GetDay(), 2);

    schedule.num2.AssignDouble(12.25);
    EXPECT_FALSE(schedule.SetFieldText(CTestSchedule::ID_NUM2, "abc", 1));
    EXPECT_EQ(schedule.num2.AsDouble(), 12.25);
    EXPECT_EQ(schedule.num2.GetState(), NUM_VALUE);
    // The thousands space is skipped and the value rounded to the field's two decimals: 1000.555
    // is stored as 1000.56.
    EXPECT_TRUE(schedule.SetFieldText(CTestSchedule::ID_NUM2, "1 000,555", 1));
    EXPECT_EQ(schedule.num2.AsDouble(), 1000.56);
    EXPECT_TRUE(schedule.SetFieldText(CTestSchedule::ID_NUM2, "", 1));
    EXPECT_TRUE(schedule.num2.IsEmpty());

    schedule.integer.SetValue(7);
    EXPECT_FALSE(schedule.SetFieldText(CTestSchedule::ID_INT, "7x", 1));
    EXPECT_EQ(schedule.integer.GetValue(), 7);
    EXPECT_TRUE(schedule.SetFieldText(CTestSchedule::ID_INT, "-12", 1));
    EXPECT_EQ(schedule.integer.GetValue(), -12);
    EXPECT_TRUE(schedule.SetFieldText(CTestSchedule::ID_LONG, "1930", 1));
    EXPECT_EQ(schedule.account.GetValue(), 1930);
    EXPECT_TRUE(schedule.SetFieldText(CTestSchedule::ID_LONG, "", 1));
    EXPECT_EQ(schedule.account.GetState(), INT_STATE_EMPTY);

    EXPECT_TRUE(schedule.SetFieldText(CTestSchedule::ID_TEXT, "Årets resultat", 1));
    EXPECT_EQ(schedule.text, "Årets resultat");

    EXPECT_FALSE(schedule.SetFieldText(4711, "1", 1));
    CBlkNum2 odd;
    schedule.AddFieldEntry(90, 0, 13, 0, &odd);
    EXPECT_FALSE(schedule.SetFieldText(90, "1", 1));
}

TEST_F(FieldValueTest, SetFieldTextRedrawsTheFieldItChanged)
{
    // The document is local while the schedule lives in the fixture, so it is taken away again
    // before the end. The text "fem" is refused and must leave no redraw in the list.
    CRecordingDocument document;
    schedule.SetDocument(&document);
    EXPECT_TRUE(schedule.SetFieldText(CTestSchedule::ID_NUM2, "5", 1));
    EXPECT_FALSE(schedule.SetFieldText(CTestSchedule::ID_NUM0, "fem", 1));
    EXPECT_TRUE(schedule.SetYesNoField(CTestSchedule::ID_YES, true));
    EXPECT_EQ(document.redrawn, (std::vector<int>{CTestSchedule::ID_NUM2, CTestSchedule::ID_YES}));
    schedule.SetDocument(nullptr);
}

TEST_F(FieldValueTest, RadioPairsAndRowRanges)
{
    // With 0 as last argument a clicked field that reads "N" changes nothing; with 1 it is set
    // although it reads "N".
    schedule.SelectRadioPair(CTestSchedule::ID_NO, CTestSchedule::ID_YES, CTestSchedule::ID_NO, 0);
    EXPECT_FALSE(schedule.yes.IsSet());
    EXPECT_FALSE(schedule.no.IsSet());

    schedule.SelectRadioPair(CTestSchedule::ID_NO, CTestSchedule::ID_YES, CTestSchedule::ID_NO, 1);
    EXPECT_FALSE(schedule.yes.IsSet());
    EXPECT_TRUE(schedule.no.IsSet());
    schedule.SelectRadioPair(CTestSchedule::ID_YES, CTestSchedule::ID_YES, CTestSchedule::ID_NO, 0);
    EXPECT_FALSE(schedule.yes.IsSet()); // the clicked field still read "N"

    schedule.text.SetText("kvar");
    schedule.num2.AssignDouble(3);
    // Choosing ID_YES, the first of the pair, also empties the text and the number; choosing ID_NO
    // leaves the text standing.
    schedule.SelectRadioPairAndClear(CTestSchedule::ID_NO, CTestSchedule::ID_YES, CTestSchedule::ID_NO,
                                     CTestSchedule::ID_TEXT, CTestSchedule::ID_NUM2);
    EXPECT_EQ(schedule.text, "kvar");
    schedule.SelectRadioPairAndClear(CTestSchedule::ID_YES, CTestSchedule::ID_YES, CTestSchedule::ID_NO,
                                     CTestSchedule::ID_TEXT, CTestSchedule::ID_NUM2);
    EXPECT_TRUE(schedule.yes.IsSet());
    EXPECT_FALSE(schedule.no.IsSet());
    EXPECT_TRUE(schedule.text.IsEmpty());
    EXPECT_TRUE(schedule.num2.IsEmpty());

    // Each range runs 100 ids from its base, so 1205 is row 5 of 1200 and 1300 is one past the
    // end. A miss sets both results to 0 instead of leaving the old ones.
    const int bases[] = {1000, 1200};
    int offset = -1, base = -1;
    EXPECT_TRUE(schedule.FindRowInRanges(1205, offset, base, bases, 2, 100));
    EXPECT_EQ(offset, 5);
    EXPECT_EQ(base, 1200);
    EXPECT_FALSE(schedule.FindRowInRanges(1300, offset, base, bases, 2, 100));
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(base, 0);
}

TEST_F(FieldValueTest, HeaderNumberIsAppendedOnlyWhenSet)
{
    CString text = "Inventarier";
    schedule.AppendHeaderNumber(text);
    EXPECT_EQ(text, "Inventarier");
    schedule.HeaderNumber().SetValue(3);
    schedule.AppendHeaderNumber(text);
    EXPECT_EQ(text, "Inventarier, 3");
    CString empty;
    schedule.AppendHeaderNumber(empty);
    EXPECT_EQ(empty, "3");
}

TEST_F(FieldValueTest, RecalculateAsksTheOwnerWithTheFieldsGroupAndLowersTheFlag)
{
    // The flag is raised first, or its being lowered could not be seen. The recorded call starts
    // with 7, the field's group.
    GetScheduleContext().changePropagation = true;
    schedule.num2.Recalculate();
    EXPECT_FALSE(GetScheduleContext().changePropagation);
    EXPECT_EQ(schedule.calculated, (std::vector<CTestSchedule::Call>{{7, CTestSchedule::ID_NUM2, 0}}));
}
