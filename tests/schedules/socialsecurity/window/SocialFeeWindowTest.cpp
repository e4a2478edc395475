#include "../../../pages/schedules/window/WindowTestSupport.h"
#include "../SocialFeeTestSupport.h"

#include "pages/schedules/window/ScheduleWindow.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The accrued social-fee schedules of the worked examples in the schedule window.
class SocialFeeWindowTest : public SocialFeeFixture<ScheduleWindowTest>
{
protected:
    // Every check box stands over its cell, wherever the view is scrolled.
    void ExpectCheckBoxesOverTheirCells(std::initializer_list<int> ids)
    {
        for (int id : ids) {
            const CPoint offset = ChildOffsetFromCell(id);
            EXPECT_LE(std::abs(offset.x), 2) << id;
            EXPECT_LE(std::abs(offset.y), 2) << id;
        }
    }
};

TEST_F(SocialFeeWindowTest, TheBrokenYearScheduleOf2011TakesTypingAndShowsItsLockedRatesAsDisplays)
{
    auto* s = CreateNew<CBlkUpplupnaSocAvg_2011b>(125);
    ASSERT_NE(s, nullptr);
    TypeBrokenYearExample(*s);
    ShowSchedule(s);
    ExpectNoCutTexts(CodeOf(s->GetTypeIndex()));
    ExpectNoHeaderAccount();

    // Typed in the window: the wage sum is stored, the premium follows, the edit cell moves on.
    TypeIntoField(1020, "2000000");
    EXPECT_EQ(Value(1460), "1 200");
    EXPECT_NE(Edit().m_fieldId, 1020);
    TypeIntoField(1020, "1000000");
    EXPECT_EQ(Value(1460), "600");
    EXPECT_EQ(Value(6010), "12 600");

    // The table rates are locked while 1010 is yes and drawn as displays; the own rates take input.
    for (int id : CBlkUpplupnaSocAvg_2011b::TableRateIds())
        EXPECT_FALSE(DrawsInputBackground(id)) << id;
    for (int id : CBlkUpplupnaSocAvg_2011b::OwnRateIds())
        EXPECT_TRUE(DrawsInputBackground(id)) << id;
    EXPECT_TRUE(DrawsInputBackground(1020));

    ShowFieldAndSave(1020, "schedule-125.png");
    ShowFieldAndSave(3000, "schedule-125-window2.png");
    ShowFieldAndSave(6080, "schedule-125-window3.png");
    ExpectCheckBoxesOverTheirCells({1005, 1010, 6082});
}

TEST_F(SocialFeeWindowTest, TheCalendarYearScheduleOf2011ShowsItsTwoPages)
{
    SetFiscalYear(CPDate(2012, 1, 1), CPDate(2012, 12, 31));
    auto* s = CreateNew<CBlkUpplupnaSocAvg_2011>(124);
    ASSERT_NE(s, nullptr);
    TypeCalendarYearExample(*s);
    ShowSchedule(s);
    ExpectNoCutTexts(CodeOf(s->GetTypeIndex()));
    ExpectNoHeaderAccount();
    EXPECT_EQ(Value(3840), "13 090");
    for (int id : CBlkUpplupnaSocAvg_2011::LockedFieldIds())
        EXPECT_FALSE(DrawsInputBackground(id)) << id;

    // The check box of page 2 takes a click where it stands.
    ShowFieldAndSave(3960, "schedule-124-window2.png");
    ExpectCheckBoxesOverTheirCells({1005, 1010, 3005});
    ClickControl(3005);
    EXPECT_EQ(Value(3005), "J");
    ClickControl(3005);
    EXPECT_EQ(Value(3005), "N");
    EXPECT_EQ(Value(3840), "13 090");
    ShowFieldAndSave(1020, "schedule-124.png");
}

TEST_F(SocialFeeWindowTest, TheFormsOf2010ShowTheirPagesAndLockTheirRatesWithTheSwitch)
{
    SetFiscalYear(CPDate(2009, 7, 1), CPDate(2010, 6, 30));
    auto* broken = CreateNew<CBlkUpplupnaSocAvg_2010b>(118);
    ASSERT_NE(broken, nullptr);
    TypeBroken2010Example(*broken);
    ShowSchedule(broken);
    ExpectNoCutTexts("118");
    ExpectNoHeaderAccount();
    EXPECT_EQ(Value(2210), "7 198");
    for (int id : broken->TableRateIds())
        EXPECT_TRUE(DrawsInputBackground(id)) << id;
    ShowFieldAndSave(1001, "schedule-118.png");
    ShowFieldAndSave(3001, "schedule-118-window2.png");
    ShowFieldAndSave(2010, "schedule-118-window3.png");

    // With the switch on, the rates come from the table and are drawn as displays.
    ASSERT_TRUE(doc->FocusField(view, 1001, false));
    ClickControl(1640);
    EXPECT_EQ(Value(1640), "J");
    for (int id : broken->TableRateIds())
        EXPECT_FALSE(DrawsInputBackground(id)) << id;
    SaveScreenshot("schedule-118-locked.png");
    CloseScheduleWindows();

    SetFiscalYear(CPDate(2012, 1, 1), CPDate(2012, 12, 31));
    auto* calendar = CreateNew<CBlkUpplupnaSocAvg_2010>(116);
    ASSERT_NE(calendar, nullptr);
    TypeCalendar2010Example(*calendar);
    ShowSchedule(calendar);
    ExpectNoCutTexts("116");
    EXPECT_EQ(Value(2210), "17 902");
    ShowFieldAndSave(1001, "schedule-116.png");
    ShowFieldAndSave(2010, "schedule-116-window2.png");
}

TEST_F(SocialFeeWindowTest, TheFirstFormsShowTheirOnePage)
{
    SetFiscalYear(CPDate(2012, 1, 1), CPDate(2012, 12, 31));
    auto* first = CreateNew<CBlkUpplupnaSocAvg>(100);
    ASSERT_NE(first, nullptr);
    TypeFirstFormExample(*first);
    ShowSchedule(first);
    ExpectNoCutTexts("109");
    ExpectNoHeaderAccount();
    EXPECT_EQ(Value(1700), "9 047");
    EXPECT_TRUE(DrawsInputBackground(1101));
    SaveScreenshot("schedule-109.png");

    // The switch clicked on locks the rates of the table.
    ClickControl(1940);
    EXPECT_EQ(Value(1940), "J");
    EXPECT_FALSE(DrawsInputBackground(1101));
    SaveScreenshot("schedule-109-locked.png");
    CloseScheduleWindows();

    auto* second = CreateNew<CBlkUpplupnaSocAvg_2>(111);
    ASSERT_NE(second, nullptr);
    TypeFirstFormExample(*second);
    ShowSchedule(second);
    ExpectNoCutTexts("109_2");
    ExpectNoHeaderAccount();
    SaveScreenshot("schedule-109_2.png");
}

} // namespace
