/*
 * Drives the month calendar with direct mouse, key and timer messages and checks its shown month,
 * its selection and the notices its dialog receives. Most tests call Open, which joins the dialog,
 * the date data and the calendar window and then starts recording timers; ticks are sent by hand
 * after that, so no test waits for real time. A fixed clock keeps the starting month and the
 * expected dates the same on any day.
 */
#include "ui/controls/PDateControl.h"

#include "platform/gui/Dialog.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Messages.h"
#include "FixedClock.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Registered in SetUpTestSuite together with the captioned one; it differs from that in giving the
// calendar a client edge.
constexpr UINT kEdgedTemplate = 29470;
// A captioned dialog: a drop-down popup never takes the focus, a dialog's calendar does.
constexpr UINT kCaptionedTemplate = 29471;

// A message as it arrived. lParam is kept because the tests compare it with window handles.
struct Notice
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The calendar's dialog as the control sees it: it records what the control sends or posts and
// keeps IDCANCEL from closing it.
class CCalendarTestDialog : public CDialog
{
public:
    // In order of arrival, which the tests rely on when they look at the first and second entry.
    std::vector<Notice> notices;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // These messages stop here with result 0, so the dialog base does not act on them:
        // IDCANCEL does not close the window and WM_NEXTDLGCTL does not move the focus.
        if (message == kDateNoticeChanged || message == kDateNoticeAfterChange || message == WM_NEXTDLGCTL ||
            (message == WM_COMMAND && wParam == IDCANCEL))
        {
            notices.push_back(Notice{message, wParam, lParam});
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// Takes the place of the drop-down that would own the calendar, and counts how often it is told to
// close or that the focus was lost.
class StandInHost : public IPDateControlHost
{
public:
    int closes = 0;
    int focusLost = 0;
    void ClearKeepOpen() override {}
    void CloseWithOk() override { ++closes; }
    void CalendarLostFocus() override { ++focusLost; }
};

// The intervals of the started timers in order, without the kills: start 700, kill, start 350
// gives {700, 350}.
std::vector<UINT> Intervals(const std::vector<TimerCall>& calls)
{
    std::vector<UINT> intervals;
    for (const TimerCall& call : calls)
        if (!call.kill)
            intervals.push_back(call.elapseMs);
    return intervals;
}

int Kills(const std::vector<TimerCall>& calls)
{
    int kills = 0;
    for (const TimerCall& call : calls)
        kills += call.kill ? 1 : 0;
    return kills;
}

// Mouse messages carry x in the low word and y in the high word: the rectangle from (10, 20) to
// (30, 40) gives the point (20, 30).
LPARAM Centre(const RECT& r)
{
    return MAKELPARAM(static_cast<unsigned>((r.left + r.right) / 2), static_cast<unsigned>((r.top + r.bottom) / 2));
}

// The selection as display texts. pos is the cursor of the walk: the data object moves it on, and
// -1 means there is no further date.
std::vector<CString> Selected(CPDateControlData& data)
{
    std::vector<CString> dates;
    int pos = -1;
    CPDateEx first = data.GetFirstSelected(pos);
    // The emptiness test decides whether the first date counts at all; for an empty selection it
    // is thrown away.
    if (data.IsSelectionEmpty())
        return dates;
    dates.push_back(first.FormatForDisplay());
    while (pos != -1)
        dates.push_back(data.GetNextSelected(pos).FormatForDisplay());
    return dates;
}

// Dialog 904, shown, with the calendar on January 2014 (today 2014-01-15); the timers are
// recorded instead of run, so a test delivers every WM_TIMER itself.
class DateControlWindowTest : public ::testing::Test
{
protected:
    // Runs once for the whole suite, since registered templates serve all the tests. Both
    // templates give the calendar the item id 9014, which the notice test expects back.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        std::vector<DialogTemplate> templates;
        CString error;
        ASSERT_TRUE(ParseDialogTemplates("DIALOG 29470 0 0 203 114\n"
                                         "STYLE WS_POPUP | WS_BORDER | DS_SETFONT\n"
                                         "CONTROL 9014 \"\" OSTREL_PDATECONTROL 0 0 202 113 WS_TABSTOP | "
                                         "WS_EX_CLIENTEDGE\n"
                                         "END\n"
                                         "DIALOG 29471 0 0 203 114\n"
                                         "STYLE WS_POPUP | WS_CAPTION | DS_SETFONT\n"
                                         "CONTROL 9014 \"\" OSTREL_PDATECONTROL 0 0 202 113 WS_TABSTOP\n"
                                         "END\n",
                                         templates, error))
            << error.GetString();
        for (const DialogTemplate& t : templates)
            RegisterDialogTemplate(t);
    }

    void TearDown() override
    {
        // The hook of the menu test holds references to locals of that test, so it must not stay
        // installed.
        SetPopupMenuHook(nullptr);
        SetTimerRecordingForTests(false);
        // A test that stopped in the middle of a press may still hold the mouse, which would send
        // later mouse input to the wrong window.
        if (CWnd::GetCapture())
            ::ReleaseCapture();
        // The calendar is taken down through its data object while the parent dialog still exists;
        // the dialog's window follows.
        data.DestroyControl();
        dialog.DestroyWindow();
        PumpGuiEvents();
    }

    // An ASSERT that fails in here leaves only this function, not the test that called it.
    void Open(IPDateControlHost* host = nullptr, UINT templateId = 904)
    {
        ASSERT_TRUE(dialog.Create(templateId, nullptr));
        calendar = new CPDateControl();
        // The data object learns of the calendar before the window is created, and Create is
        // handed the same data, so each side knows the other from the start.
        data.AttachCalendar(calendar);
        ASSERT_TRUE(calendar->Create(&dialog, 0, &data, host));
        data.ShowDate(CPDate(2014, 1, 15));
        dialog.ShowWindow(SW_SHOW);
        PumpGuiEvents();
        // Turned on last, so timers set while the window appeared are not in the recorded list.
        SetTimerRecordingForTests(true);
    }

    // Extra flags stand for held keys, such as MK_CONTROL or MK_SHIFT. The button counts as down
    // until Release is called.
    void Press(const RECT& r, WPARAM flags = 0) { calendar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, Centre(r)); }
    void Release() { calendar->SendMessage(WM_LBUTTONUP, 0, 0); }
    // Stands for one firing of the repeat timer, whether or not the calendar has it running.
    void Tick() { calendar->SendMessage(WM_TIMER, kDateRepeatTimer); }
    // The cell depends on the month shown, so a date has to be visible, if only as a grey day of a
    // neighbouring month.
    RECT CellOf(const CPDate& date) const { return calendar->GetCellRect(calendar->IndexOfDate(date)); }

    // Optional so that one test can drop the window class and register it again. Declared before
    // the dialog, it is built earlier and destroyed later than the dialog that uses the class.
    std::optional<CRegisterDateControl> registrar{std::in_place};
    ClockAt20140115 clock;
    CCalendarTestDialog dialog;
    CPDateControlData data{CPDateEx()};
    // Null until Open, or the template test, has set it.
    CPDateControl* calendar = nullptr;
};

// Goes without Open: here the data object builds the calendar itself from the item in the dialog.
TEST_F(DateControlWindowTest, CalendarDropDownTemplateShowsTheMonth)
{
    ASSERT_TRUE(dialog.Create(904, nullptr));
    data.CreateControl(&dialog);
    ASSERT_TRUE(data.HasCalendar());
    calendar = static_cast<CPDateControl*>(data.GetCalendar());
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
}

// Width 200 against 198 for the client area of the plain template, while the height stays 140.
TEST_F(DateControlWindowTest, ClientEdgeMakesTheControlTwoPixelsWider)
{
    Open(nullptr, kEdgedTemplate);
    RECT window{};
    calendar->GetWindowRect(&window);
    EXPECT_EQ(window.right - window.left, 200);
    EXPECT_EQ(window.bottom - window.top, 140);
}

TEST_F(DateControlWindowTest, RegistrarKeepsTheClassWhileItLives)
{
    // Creates a fresh dialog and looks at which class its date item got. The answer is taken
    // before the probe's window, and the item with it, is destroyed.
    auto isCalendar = [] {
        CDialog probe;
        EXPECT_TRUE(probe.Create(904, nullptr));
        const bool result = dynamic_cast<CPDateControl*>(probe.GetDlgItem(kDateControlId)) != nullptr;
        probe.DestroyWindow();
        return result;
    };
    EXPECT_TRUE(isCalendar());
    {
        // A second registrar finds the class taken and leaves it to the first.
        CRegisterDateControl second;
    }
    // The second registrar is gone by now; it did not own the class, so its end must not have
    // removed it.
    EXPECT_TRUE(isCalendar());
    registrar.reset();
    EXPECT_FALSE(isCalendar());
    registrar.emplace();
    EXPECT_TRUE(isCalendar());
}

// One long press from start to end: January steps back to December 2013 at once, and four ticks
// later August is shown.
TEST_F(DateControlWindowTest, HeldMonthButtonRepeatsFasterUntilReleased)
{
    Open();
    Press(calendar->GetPrevButtonRect());
    // The press steps at once, holds the mouse and starts the repeat.
    EXPECT_EQ(data.GetShownMonth(), 12);
    EXPECT_EQ(data.GetShownYear(), 2013);
    EXPECT_TRUE(calendar->IsPrevPressed());
    EXPECT_EQ(CWnd::GetCapture(), calendar);
    // Taking the recorded calls also empties the list, so each later look shows just what happened
    // since.
    std::vector<TimerCall> calls = TakeRecordedTimerCalls();
    EXPECT_EQ(Intervals(calls), std::vector<UINT>{700});
    EXPECT_EQ(calls.front().id, kDateRepeatTimer);
    EXPECT_EQ(calls.front().window, calendar->GetSafeHwnd());

    // Each tick steps back once more; the interval shortens to 350, then 50, and stays there.
    for (int i = 0; i < 4; ++i)
        Tick();
    // December less four months. The third and fourth ticks find the interval already at 50 and
    // start no new timer, which is why just two intervals were recorded.
    EXPECT_EQ(data.GetShownMonth(), 8);
    EXPECT_EQ(data.GetShownYear(), 2013);
    calls = TakeRecordedTimerCalls();
    EXPECT_EQ(Intervals(calls), (std::vector<UINT>{350, 50}));
    EXPECT_EQ(calendar->GetRepeatMs(), 50);

    Release();
    EXPECT_FALSE(calendar->IsPrevPressed());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(Kills(TakeRecordedTimerCalls()), 1);
    Tick();  // a last tick on its way steps no more
    EXPECT_EQ(data.GetShownMonth(), 8);
}

TEST_F(DateControlWindowTest, MovingOntoAMonthButtonWithTheButtonDownRepeatsUntilItLeaves)
{
    Open();
    const RECT next = calendar->GetNextButtonRect();
    // A move with the button held, but with no press on the arrow itself: the repeat starts while
    // the month waits for the first tick.
    calendar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Centre(next));
    EXPECT_TRUE(calendar->IsNextPressed());
    EXPECT_EQ(data.GetShownMonth(), 1);  // entering does not step yet
    EXPECT_EQ(Intervals(TakeRecordedTimerCalls()), std::vector<UINT>{700});
    Tick();
    EXPECT_EQ(data.GetShownMonth(), 2);
    EXPECT_EQ(Intervals(TakeRecordedTimerCalls()), std::vector<UINT>{350});

    // Forty pixels left of the button, still with the mouse button down; this has to end the
    // repeat without any release.
    calendar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(next.left - 40, next.top + 2));
    EXPECT_FALSE(calendar->IsNextPressed());
    const std::vector<TimerCall> calls = TakeRecordedTimerCalls();
    // The one recorded call must be the kill; a restart beside it would keep the months running.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls.front().kill);

    // Without the button down a move presses nothing.
    calendar->SendMessage(WM_MOUSEMOVE, 0, Centre(next));
    EXPECT_FALSE(calendar->IsNextPressed());
    EXPECT_TRUE(TakeRecordedTimerCalls().empty());
}

TEST_F(DateControlWindowTest, LosingTheFocusReleasesTheButtonAndTellsTheDropDown)
{
    StandInHost host;
    Open(&host);
    Press(calendar->GetNextButtonRect());
    EXPECT_EQ(data.GetShownMonth(), 2);
    // Throws away the start of the timer, so the count below covers only what losing the focus
    // causes.
    TakeRecordedTimerCalls();
    calendar->SendMessage(WM_KILLFOCUS);
    EXPECT_FALSE(calendar->IsNextPressed());
    EXPECT_EQ(Kills(TakeRecordedTimerCalls()), 1);
    EXPECT_EQ(host.focusLost, 1);
    // Losing the focus ends the repeat but does not undo the step already taken.
    EXPECT_EQ(data.GetShownMonth(), 2);
    EXPECT_EQ(host.closes, 0);  // a month step does not close the drop-down
}

// One choice in a header menu. The popup hook returns chosen as the id of the picked entry.
struct MenuCase
{
    bool yearMenu;
    UINT chosen;  // 0: the menu was closed without a choice
    int expectedYear;
    int expectedMonth;
};

TEST_F(DateControlWindowTest, HeaderMenusChooseTheMonthAndTheYear)
{
    Open();
    const RECT month = calendar->GetMonthNameRect();
    const RECT year = calendar->GetYearRect();
    // "januari 2014" centred between the buttons: the name, then the year, both in the header.
    EXPECT_GT(month.left, calendar->GetPrevButtonRect().right);
    EXPECT_LT(month.right, year.left);
    EXPECT_LT(year.right, calendar->GetNextButtonRect().left);
    EXPECT_GT(month.top, 0);
    EXPECT_LT(month.bottom, 30);

    // Both menus number their entries from 35280. Months: 35282 - 35280 = 2 steps after January,
    // which is March. Years: the first entry is ten years before the shown one, so 35280 is 2004
    // and 35300 is 2024.
    const MenuCase cases[] = {
        {false, 35282, 2014, 3},   // the third month
        {false, 0, 2014, 1},
        {true, 35280, 2004, 1},    // ten years before
        {true, 35300, 2024, 1},    // ten years after
    };
    for (const MenuCase& c : cases)
    {
        // The case before may have changed the month or the year, so each one starts again from
        // January 2014.
        data.ShowDate(CPDate(2014, 1, 15));
        std::vector<CString> entries;
        CWnd* owner = nullptr;
        // Runs in place of the popup, which would otherwise wait for a user. The texts are copied
        // out here while the menu is at hand.
        SetPopupMenuHook([&](CMenu& menu, CWnd* wnd) {
            owner = wnd;
            for (int i = 0; i < menu.GetMenuItemCount(); ++i)
            {
                CString text;
                menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
                entries.push_back(text);
            }
            return c.chosen;
        });
        Press(c.yearMenu ? calendar->GetYearRect() : calendar->GetMonthNameRect());
        Release();
        EXPECT_EQ(owner, calendar) << c.chosen;
        EXPECT_EQ(data.GetShownYear(), c.expectedYear) << c.chosen;
        EXPECT_EQ(data.GetShownMonth(), c.expectedMonth) << c.chosen;
        if (c.yearMenu)
        {
            // Ten years before the shown one, the year itself and ten after: 10 + 1 + 10 = 21.
            ASSERT_EQ(entries.size(), 21u);
            EXPECT_EQ(entries.front(), "2004");
            EXPECT_EQ(entries.back(), "2024");
        }
        else
        {
            ASSERT_EQ(entries.size(), 12u);
            EXPECT_EQ(entries.front(), "januari");
            EXPECT_EQ(entries[2], "mars");
        }
    }
    EXPECT_TRUE(data.IsSelectionEmpty());  // the header selects no date
}

TEST_F(DateControlWindowTest, ClicksAndDragsSelectAndTellTheDialog)
{
    // Needs the captioned template, because the test expects a click to bring the focus to the
    // calendar.
    Open(nullptr, kCaptionedTemplate);
    ASSERT_TRUE(data.IsMultiSelect());
    Press(CellOf(CPDate(2014, 1, 10)));
    EXPECT_EQ(Selected(data), std::vector<CString>{"2014-01-10"});
    EXPECT_EQ(CWnd::GetFocus(), calendar);
    // The change notices of the dialog base, with the item id and the notice code.
    ASSERT_GE(dialog.notices.size(), 2u);
    // Built like MAKEWPARAM(9014, 0x0300): item id in the low word, notice code in the high word.
    const WPARAM code = (0x0300u << 16) | 9014u;
    EXPECT_EQ(dialog.notices[0].message, kDateNoticeChanged);
    EXPECT_EQ(dialog.notices[0].wParam, code);
    EXPECT_EQ(dialog.notices[0].lParam, reinterpret_cast<LPARAM>(dialog.GetSafeHwnd()));
    EXPECT_EQ(dialog.notices[1].message, kDateNoticeAfterChange);
    EXPECT_EQ(dialog.notices[1].wParam, code);

    // Dragging from the anchor widens and narrows the range cell by cell.
    struct Step { int day; std::vector<CString> selected; };
    // All three steps belong to one drag that began on the 10th. Going back from the 13th to the
    // 11th drops two days, and passing the 10th to reach the 8th turns the range round without
    // losing the anchor.
    const Step steps[] = {
        {13, {"2014-01-10", "2014-01-11", "2014-01-12", "2014-01-13"}},
        {11, {"2014-01-10", "2014-01-11"}},
        {8, {"2014-01-08", "2014-01-09", "2014-01-10"}},
    };
    for (const Step& step : steps)
    {
        calendar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Centre(CellOf(CPDate(2014, 1, step.day))));
        EXPECT_EQ(Selected(data), step.selected) << step.day;
    }
    Release();
    // Without the button down a move selects nothing.
    calendar->SendMessage(WM_MOUSEMOVE, 0, Centre(CellOf(CPDate(2014, 1, 20))));
    // Still the 8th to the 10th from the last step of the drag.
    EXPECT_EQ(Selected(data).size(), 3u);

    Press(CellOf(CPDate(2014, 1, 9)), MK_CONTROL);
    Release();
    // Ctrl toggles a single day: the 9th lay inside the range, so it goes and its neighbours stay.
    EXPECT_EQ(Selected(data), (std::vector<CString>{"2014-01-08", "2014-01-10"}));
    Press(CellOf(CPDate(2014, 1, 14)), MK_SHIFT);
    Release();
    // The 8th is dropped as well, because a Shift click replaces the selection; the Ctrl click on
    // the 9th did not move the anchor.
    EXPECT_EQ(Selected(data).size(), 5u);  // from the anchor, the 10th, to the 14th
    EXPECT_EQ(Selected(data).front(), "2014-01-10");

    // A grey day of the next month selects it and shows that month.
    Press(CellOf(CPDate(2014, 2, 1)));
    Release();
    EXPECT_EQ(Selected(data), std::vector<CString>{"2014-02-01"});
    EXPECT_EQ(data.GetShownMonth(), 2);
}

TEST_F(DateControlWindowTest, EscapeCancelsTheDialogAndTabMovesOn)
{
    Open();
    dialog.notices.clear();
    // Escape is reported as handled, and its command arrives during the call, so it can be checked
    // without pumping.
    EXPECT_TRUE(calendar->HandleKey(VK_ESCAPE, 0, 0));
    ASSERT_EQ(dialog.notices.size(), 1u);
    EXPECT_EQ(dialog.notices[0].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(dialog.notices[0].wParam, static_cast<WPARAM>(IDCANCEL));
    // The command names the calendar as its sender, as a button would name itself.
    EXPECT_EQ(dialog.notices[0].lParam, reinterpret_cast<LPARAM>(calendar->GetSafeHwnd()));

    dialog.notices.clear();
    // Tab is reported as not handled, although the move to the next control has already been
    // posted.
    EXPECT_FALSE(calendar->HandleKey(VK_TAB, 0, 0));
    EXPECT_TRUE(dialog.notices.empty());  // posted, not sent
    PumpGuiEvents();
    ASSERT_EQ(dialog.notices.size(), 1u);
    EXPECT_EQ(dialog.notices[0].message, static_cast<UINT>(WM_NEXTDLGCTL));
    // Zero in wParam asks for the next control and not the previous one.
    EXPECT_EQ(dialog.notices[0].wParam, 0u);
}

}  // namespace
