/*
 * Checks the helpers that the pension-tax schedules share: counting schedule types in the closing,
 * choosing the source of the yield tax, joining period texts and reading a field of another
 * schedule. The helpers look at the global schedule collection, so the tests fill that collection
 * first and the table-driven ones empty it before each case.
 */
#include "PensionTaxTestSupport.h"

namespace {

using SharedPiecesTest = PensionTaxTest;

TEST_F(SharedPiecesTest, VariantPresenceFollowsTheCounts)
{
    struct Case
    {
        int a, b;
        bool onlyA, singleB;
    };
    // onlyA wants a schedule of the first type and none of the second. singleB wants exactly one
    // of the second type and none of the first, so two schedules of type 117 give false, as does
    // one of each.
    for (const Case& c : {Case{1, 0, true, false}, Case{0, 1, false, true}, Case{1, 1, false, false},
                          Case{0, 0, false, false}, Case{0, 2, false, false}}) {
        GetScheduleCollection().RemoveAll();
        for (int i = 0; i < c.a; ++i)
            GetScheduleCollection().CreateBlock(121, false, true);
        for (int i = 0; i < c.b; ++i)
            GetScheduleCollection().CreateBlock(117, false, true);
        const VariantPresence p = CheckScheduleVariantPresence(121, 117);
        EXPECT_EQ(p.onlyA, c.onlyA) << c.a << " " << c.b;
        EXPECT_EQ(p.singleB, c.singleB) << c.a << " " << c.b;
    }
    // A type index beyond the table counts nothing.
    EXPECT_EQ(CountSchedules(134), 0);
    EXPECT_FALSE(CheckScheduleVariantPresence(134, 135).onlyA);
}

TEST_F(SharedPiecesTest, YieldTaxSourceFollowsTheSchedulesOfTheClosing)
{
    struct Case
    {
        std::vector<int> types;
        bool yield, calendar, broken;
    };
    // A flag is set only when its schedule stands alone. A second schedule clears it even when it
    // has the same type, as {117, 117} shows, and an empty closing sets none.
    const Case cases[] = {
        {{121}, true, false, false},       {{117}, false, true, false},       {{119}, false, false, true},
        {{121, 117}, false, false, false}, {{117, 119}, false, false, false}, {{117, 117}, false, false, false},
        {{}, false, false, false},
    };
    for (const Case& c : cases) {
        GetScheduleCollection().RemoveAll();
        for (int type : c.types)
            GetScheduleCollection().CreateBlock(type, false, true);
        const YieldTaxSource s = SelectYieldTaxSchedule();
        EXPECT_EQ(s.yieldTaxSchedule, c.yield) << c.types.size();
        EXPECT_EQ(s.calendarYear2010, c.calendar) << c.types.size();
        EXPECT_EQ(s.brokenYear2010, c.broken) << c.types.size();
    }
}

TEST_F(SharedPiecesTest, PeriodTextsJoinWithADash)
{
    // An empty end text leaves the start text alone, without a dangling dash.
    EXPECT_EQ(std::string(JoinPeriodText("2010-07-01", "")), "2010-07-01");
    EXPECT_EQ(std::string(JoinPeriodText("2010-07-01", "2011-06-30")), "2010-07-01 - 2011-06-30");
    // The older forms join without blanks.
    EXPECT_EQ(std::string(FormatPeriodText("2009-05-01", "")), "2009-05-01");
    EXPECT_EQ(std::string(FormatPeriodText("2009-05-01", "2010-04-30")), "2009-05-01-2010-04-30");
}

TEST_F(SharedPiecesTest, FieldsOfAnotherScheduleAreReadThroughItsFieldMap)
{
    // No schedule: empty; a schedule without the field: empty; the field: its value.
    EXPECT_TRUE(ReadScheduleAmount(125, 3090).IsEmpty());
    GetScheduleCollection().CreateBlock(125, false, true);
    auto* fora = dynamic_cast<CTestFora125*>(GetScheduleCollection().GetBlockInstance(125, 0));
    ASSERT_NE(fora, nullptr);
    EXPECT_TRUE(ReadScheduleAmount(125, 4711).IsEmpty());
    ASSERT_TRUE(fora->SetFieldText(3090, "1234", 1));
    ASSERT_TRUE(fora->SetFieldText(6082, "J", 1));
    // Amount gives the bare digits, without the blank between thousands that V shows elsewhere.
    EXPECT_EQ(Amount(ReadScheduleAmount(125, 3090)), "1234");
    EXPECT_TRUE(ReadScheduleYesNo(125, 6082));
    // The field exists but holds 1234 rather than J, so it reads as no.
    EXPECT_FALSE(ReadScheduleYesNo(125, 3090));
}

} // namespace
