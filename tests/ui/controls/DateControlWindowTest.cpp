#include "ui/controls/PDateControl.h"

#include "platform/gui/Dialog.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"
#include "FixedClock.h"

#include <gtest/gtest.h>

namespace {

class DateControlWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        static CRegisterDateControl registrar;
    }
    void TearDown() override { PumpGuiEvents(); }

    ClockAt20140115 clock;
};

TEST_F(DateControlWindowTest, CalendarDropDownTemplateShowsTheMonth)
{
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(904, nullptr));
    CPDateControlData data{CPDateEx()};
    data.CreateControl(&dialog);
    ASSERT_TRUE(data.HasCalendar());
    auto* calendar = static_cast<CPDateControl*>(data.GetCalendar());
    RECT client{};
    calendar->GetClientRect(&client);
    EXPECT_EQ(client.right - client.left, 198);
    EXPECT_EQ(client.bottom - client.top, 140);
    RECT rect{};
    data.GetCalendarRect(&rect);
    EXPECT_EQ(rect.right, 198);

    data.SetShowFocusAlways(true);
    data.SelectDate(CPDate(2014, 1, 20), false);
    data.ShowDate(CPDate(2014, 1, 20));
    dialog.ShowWindow(SW_SHOW);
    calendar->Invalidate(TRUE);
    PumpGuiEvents();
    EXPECT_EQ(calendar->SendMessage(WM_GETDLGCODE), 0x85);
    CDialogDriver driver(dialog);
    EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/calendar-904.png"));
    data.DestroyControl();
    dialog.DestroyWindow();
}

}  // namespace
