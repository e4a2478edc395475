/*
 * Drives a tab strip through window messages, as a mouse and keyboard would, and checks its
 * layout, scrolling, selection and notices to its parent. The fixture makes a fresh dialog for
 * each test, and MakeStrip then puts the strip inside it. Messages are sent rather than posted, so
 * a test can read the strip's state and the dialog's recorded notices on the next line. Notices
 * pile up in the dialog until a test clears them, so the expected counts depend on those clears.
 * The repeat timer is replaced by a recorder, which keeps scrolling independent of real time.
 */
#include "ui/controls/PageTabControl.h"

#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"
#include "platform/gui/SystemInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kTemplate = 29460;

// MakeStrip takes captions from the front without a bounds check, so a test can ask for at most
// these eight tabs.
const char* const kCaptions[] = {"Förutsättningar", "Resultaträkning", "Balansräkning", "Noter",
                                 "Förvaltningsberättelse", "Underskrifter", "Fastställelseintyg", "Övrigt"};

// One notice from the strip, kept whole so that a test can check its order and parameters after
// the click or key has been handled.
struct Notice
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The page dialog as the strip sees it: it records the strip's notices and may refuse a change.
class CTabTestDialog : public CDialog
{
public:
    std::vector<Notice> notices;
    // The answer to a changing notice: 0 lets the change go ahead, non-zero keeps the current tab.
    // The other notices are answered with 0 whatever this holds.
    LRESULT refuse = 0;
    CBrush background{RGB(236, 233, 216)};

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kPageTabChanging || message == kPageTabChanged || message == kPageTabTabKey)
        {
            notices.push_back(Notice{message, wParam, lParam});
            return message == kPageTabChanging ? refuse : 0;
        }
        // Only the handle is passed out. The brush still belongs to this dialog and is freed with
        // it.
        if (message == WM_CTLCOLORMSGBOX)
            return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(background.GetSafeHandle()));
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// Records what the strip asks of its repeat timer instead of running one.
class CTestStrip : public CPageTabControl
{
public:
    // One entry per start, holding the interval in milliseconds, so a test can check both how
    // often the timer was started and with what delay.
    std::vector<UINT> timerStarts;
    int timerStops = 0;

protected:
    // No timer runs, so WM_TIMER arrives only when a test sends it and each scroll step can be
    // counted exactly.
    void StartScrollTimer(UINT elapseMs) override { timerStarts.push_back(elapseMs); }
    void StopScrollTimer() override { ++timerStops; }
};

class PageTabControlTest : public ::testing::Test
{
protected:
    // Runs once, before the first test. The template is registered under an id that SetUp then
    // uses for each test's dialog.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        DialogTemplate t;
        t.id = kTemplate;
        t.caption = "Flikar";
        t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
        t.cx = 260;
        t.cy = 60;
        RegisterDialogTemplate(t);
    }

    void SetUp() override { ASSERT_TRUE(dialog.Create(kTemplate, nullptr)); }

    // The strip goes first, while its parent window still exists. Pumping afterwards lets pending
    // window events run out before the next test makes its windows.
    void TearDown() override
    {
        strip.DestroyWindow();
        dialog.DestroyWindow();
        PumpGuiEvents();
    }

    // Gives a strip of the asked width with the first captions as tabs. A failed ASSERT here
    // leaves only this helper, not the test that called it.
    void MakeStrip(int width, int tabs, DWORD extraStyle = 0)
    {
        ASSERT_TRUE(strip.Create(WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | extraStyle, RECT{4, 4, 4 + width, 30},
                                 &dialog));
        for (int i = 0; i < tabs; ++i)
            strip.AddPage(kCaptions[i]);
        RECT client{};
        strip.GetClientRect(&client);
        // The size is sent by hand once the tabs are in place, so the layout a test reads covers
        // all of them and does not hang on when a size event arrives.
        strip.SendMessage(WM_SIZE, 0, MAKELPARAM(static_cast<unsigned>(client.right), static_cast<unsigned>(client.bottom)));
        // Shown, as a page dialog shows itself after making its strip; the mouse capture
        // needs a window on the screen.
        dialog.ShowWindow(SW_SHOW);
        PumpGuiEvents();
    }

    // Packs the middle of a client rectangle the way mouse messages carry it, x in the low word
    // and y in the high: (10, 20)-(50, 40) gives (30, 30).
    static LPARAM Centre(const RECT& r)
    {
        return MAKELPARAM(static_cast<unsigned>((r.left + r.right) / 2), static_cast<unsigned>((r.top + r.bottom) / 2));
    }

    void Click(const RECT& r)
    {
        strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Centre(r));
        strip.SendMessage(WM_LBUTTONUP, 0, Centre(r));
    }

    // The right half of the scroll buttons, starting one pixel past the middle so that rounding
    // cannot land on the other half. A button from 260 to 290 gives 276 to 290, whose centre is
    // 283.
    RECT ForwardHalf() const
    {
        RECT r = strip.GetScrollButtonRect();
        r.left = (r.left + r.right) / 2 + 1;
        return r;
    }

    // Declared before the strip, so the strip object is destroyed first and never outlives its
    // parent's object.
    CTabTestDialog dialog;
    CTestStrip strip;
};

// Follows one held press from button down to release, then scrolls to both ends. The first-visible
// numbers build on each other, so a step added in between shifts the later ones.
TEST_F(PageTabControlTest, NarrowStripScrollsWithItsButtons)
{
    MakeStrip(300, 8);
    EXPECT_EQ(strip.GetDlgCtrlID(), kPageTabControlId);
    ASSERT_TRUE(strip.IsScrollable());
    const RECT button = strip.GetScrollButtonRect();
    EXPECT_GT(button.right - button.left, 0);
    RECT client{};
    strip.GetClientRect(&client);
    EXPECT_EQ(client.bottom, strip.GetStripHeight());
    // No shown tab reaches into the buttons' room.
    for (int i = 0; i < strip.GetCount(); ++i)
        EXPECT_LE(strip.GetTab(i).m_rect.right, button.left - (button.right - button.left) / 3) << i;

    // The press itself scrolls one tab, from 0 to 1, before any tick; the timer only repeats it.
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Centre(ForwardHalf()));
    EXPECT_EQ(strip.GetFirstVisible(), 1);
    EXPECT_TRUE(strip.GetTab(0).IsHidden());
    EXPECT_EQ(strip.GetPressedButton(), kPageTabForward);
    EXPECT_EQ(strip.timerStarts, std::vector<UINT>{500});
    EXPECT_EQ(CWnd::GetCapture(), &strip);

    // Each tick scrolls once more; moving off pauses without releasing the capture, coming
    // back restarts the timer and steps at once.
    strip.SendMessage(WM_TIMER, kPageTabScrollTimer);
    EXPECT_EQ(strip.GetFirstVisible(), 2);
    strip.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(strip.timerStops, 1);
    EXPECT_EQ(CWnd::GetCapture(), &strip);
    strip.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Centre(ForwardHalf()));
    EXPECT_EQ(strip.timerStarts, (std::vector<UINT>{500, 500}));
    EXPECT_EQ(strip.GetFirstVisible(), 3);
    strip.SendMessage(WM_LBUTTONUP, 0, Centre(ForwardHalf()));
    EXPECT_EQ(strip.GetPressedButton(), kPageTabNoButton);
    EXPECT_NE(CWnd::GetCapture(), &strip);

    // Scrolling stops once the last tab is fully shown; the back half scrolls back.
    for (int i = 0; i < 10; ++i)
        strip.Scroll(kPageTabForward);
    EXPECT_FALSE(strip.GetTab(7).IsHidden());
    EXPECT_FALSE(strip.GetTab(7).IsCutOff());
    const int first = strip.GetFirstVisible();
    strip.Scroll(kPageTabForward);
    EXPECT_EQ(strip.GetFirstVisible(), first);
    // The left half, ending one pixel before the middle: the counterpart of ForwardHalf.
    RECT back = strip.GetScrollButtonRect();
    back.right = (back.left + back.right) / 2 - 1;
    Click(back);
    EXPECT_EQ(strip.GetFirstVisible(), first - 1);
    // Scrolling moves the view but not the current tab, so the parent hears nothing.
    EXPECT_TRUE(dialog.notices.empty());
}

// A refused change sends only the question; an accepted one sends the question and then the news.
// In both, wParam is the tab being changed to. In the changed notice, lParam is 1 for a user's
// click and 0 for a change by the program.
TEST_F(PageTabControlTest, ParentIsAskedAndToldOfAChange)
{
    MakeStrip(500, 3);
    dialog.refuse = 1;
    Click(strip.GetTab(1).m_rect);
    EXPECT_EQ(strip.GetCurrent(), 0);
    ASSERT_EQ(dialog.notices.size(), 1u);
    EXPECT_EQ(dialog.notices[0].message, kPageTabChanging);
    EXPECT_EQ(dialog.notices[0].wParam, 1u);

    dialog.refuse = 0;
    dialog.notices.clear();
    Click(strip.GetTab(1).m_rect);
    EXPECT_EQ(strip.GetCurrent(), 1);
    ASSERT_EQ(dialog.notices.size(), 2u);
    EXPECT_EQ(dialog.notices[0].message, kPageTabChanging);
    EXPECT_EQ(dialog.notices[0].lParam, 0);
    EXPECT_EQ(dialog.notices[1].message, kPageTabChanged);
    EXPECT_EQ(dialog.notices[1].wParam, 1u);
    EXPECT_EQ(dialog.notices[1].lParam, 1);

    // A change by the program is not the user's; the current tab asks nothing.
    dialog.notices.clear();
    EXPECT_TRUE(strip.SelectPage(2, false));
    ASSERT_EQ(dialog.notices.size(), 2u);
    EXPECT_EQ(dialog.notices[1].lParam, 0);
    dialog.notices.clear();
    EXPECT_TRUE(strip.SelectPage(2, false));
    EXPECT_TRUE(dialog.notices.empty());
}

TEST_F(PageTabControlTest, KeysWrapAndTabGoesToTheParent)
{
    MakeStrip(500, 3);
    // Without these two flags the dialog's own keyboard handling would take the arrows and Tab
    // before the strip saw them.
    EXPECT_EQ(strip.SendMessage(WM_GETDLGCODE) & (DLGC_WANTARROWS | DLGC_WANTTAB), DLGC_WANTARROWS | DLGC_WANTTAB);
    strip.SelectPage(2, false);
    dialog.notices.clear();
    // With three tabs, right from tab 2 wraps to 0, and left from 0 wraps back to 2.
    strip.SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(strip.GetCurrent(), 0);
    strip.SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(strip.GetCurrent(), 2);
    dialog.notices.clear();
    strip.SendMessage(WM_KEYDOWN, VK_TAB);
    ASSERT_EQ(dialog.notices.size(), 1u);
    EXPECT_EQ(dialog.notices[0].message, kPageTabTabKey);
}

TEST_F(PageTabControlTest, FittingTabsHaveNoScrollButtons)
{
    MakeStrip(500, 3);
    // Narrow the strip until the last tab lies under the buttons' place but still fits.
    const int right = strip.GetTab(2).m_rect.right;
    strip.SetWindowPos(nullptr, 0, 0, right + 2, strip.GetStripHeight(), SWP_NOMOVE | SWP_NOZORDER);
    strip.SendMessage(WM_SIZE, 0, MAKELPARAM(static_cast<unsigned>(right + 2), static_cast<unsigned>(strip.GetStripHeight())));
    ASSERT_FALSE(strip.IsScrollable());
    // The rectangle is reported even when the buttons are not in use, so its centre can show that
    // the tab beneath gets the click.
    const RECT button = strip.GetScrollButtonRect();
    const POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    EXPECT_EQ(strip.HitTest(centre), 2);
    Click(button);
    EXPECT_EQ(strip.GetCurrent(), 2);
    EXPECT_EQ(strip.GetPressedButton(), kPageTabNoButton);
    EXPECT_TRUE(strip.timerStarts.empty());
}

TEST_F(PageTabControlTest, CurrentCutOffTabScrollsIntoViewWithoutAsking)
{
    MakeStrip(300, 8);
    int cut = -1;
    for (int i = 0; i < strip.GetCount() && cut < 0; ++i)
        if (strip.GetTab(i).IsCutOff())
            cut = i;
    // Fails both when no tab is cut off (-1) and when it is tab 0, which could not be scrolled
    // further into view.
    ASSERT_GT(cut, 0);
    strip.SelectPage(cut, false);
    ASSERT_FALSE(strip.GetTab(cut).IsCutOff());
    // Laying out from tab 0 again leaves the current tab cut off, a state that selecting it would
    // have undone.
    strip.Relayout(0);
    ASSERT_TRUE(strip.GetTab(cut).IsCutOff());
    dialog.notices.clear();
    Click(strip.GetTab(cut).m_rect);
    EXPECT_FALSE(strip.GetTab(cut).IsCutOff());
    EXPECT_FALSE(strip.GetTab(cut).IsHidden());
    EXPECT_TRUE(dialog.notices.empty());
}

TEST_F(PageTabControlTest, RemovingPagesKeepsTheCurrentTab)
{
    MakeStrip(500, 4);
    strip.SelectPage(2, false);
    // The current page stays the same while its index drops from 2 to 1, as the caption check
    // shows.
    strip.RemovePage(0);
    EXPECT_EQ(strip.GetCurrent(), 1);
    EXPECT_EQ(strip.GetTab(1).m_caption, CString(kCaptions[2]));
    strip.SelectPage(2, false);
    // Removing the current tab itself makes tab 0 current, not its neighbour.
    strip.RemovePage(2);
    EXPECT_EQ(strip.GetCurrent(), 0);
    EXPECT_EQ(strip.GetCount(), 2);
}

TEST_F(PageTabControlTest, RowsAreJustifiedWithinTheClient)
{
    MakeStrip(420, 8, kPageTabMultiRow);
    RECT client{};
    strip.GetClientRect(&client);
    int rows = 0;
    LONG lastTop = -1;
    for (int i = 0; i < strip.GetCount(); ++i)
    {
        const RECT& r = strip.GetTab(i).m_rect;
        if (r.top != lastTop)
        {
            ++rows;
            lastTop = r.top;
            EXPECT_EQ(r.left, 2) << "tab " << i << " starts a row";
        }
        else
            EXPECT_EQ(r.left, strip.GetTab(i - 1).m_rect.right + 2) << i;
        EXPECT_LE(r.right, client.right) << i;
        // The shared-out room leaves a row at most a pixel a tab short of the right end.
        const bool lastOfRow = i + 1 == strip.GetCount() || strip.GetTab(i + 1).m_rect.top != r.top;
        if (lastOfRow)
        {
            EXPECT_LE(r.right, client.right - 3) << "row ending at tab " << i;
            // For a client 420 wide and 8 tabs, a row must end between 409 and 417. The allowance
            // uses the count of all tabs, which is looser than the row's own count.
            EXPECT_GE(r.right, client.right - 3 - strip.GetCount()) << "row ending at tab " << i;
        }
    }
    // Guards the checks above: a single row would pass them without showing any wrapping.
    EXPECT_GT(rows, 1);
    EXPECT_FALSE(strip.IsScrollable());
}

TEST_F(PageTabControlTest, ScreenshotShowsACutOffTab)
{
    MakeStrip(380, 8);
    strip.SelectPage(1, false);
    strip.SetFocus();
    strip.Invalidate(TRUE);
    // Lets the repaint happen before the picture is taken. The test checks only that the file is
    // saved; the look is left to whoever opens it.
    PumpGuiEvents();
    CDialogDriver driver(dialog);
    EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/tabstrip.png"));
}

}  // namespace
