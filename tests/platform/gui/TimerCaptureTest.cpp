#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/window.h>

#include <vector>

namespace {

constexpr UINT kTimerTemplate = 29010;

// A window of the layer's own class that counts the WM_TIMER it receives.
class CTickWnd : public CWnd
{
public:
    std::vector<WPARAM> ticks;
    int captureChanges = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER)
            ticks.push_back(wParam);
        if (message == WM_CAPTURECHANGED)
            ++captureChanges;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TimerCaptureTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        DialogTemplate t;
        t.id = kTimerTemplate;
        t.caption = "Tidur";
        t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
        t.cx = 100;
        t.cy = 40;
        RegisterDialogTemplate(t);
    }

    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create(kTimerTemplate, nullptr));
        ASSERT_TRUE(child.Create("", "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 40, 20}, &dialog, 100));
    }

    void TearDown() override
    {
        SetTimerRecordingForTests(false);
        if (::GetCapture())
            ::ReleaseCapture();
        child.DestroyWindow();
        dialog.DestroyWindow();
        PumpGuiEvents();
    }

    CDialog dialog;
    CTickWnd child;
};

TEST_F(TimerCaptureTest, RecordedTimersRunNothingAndAnswerAsRealOnes)
{
    SetTimerRecordingForTests(true);
    EXPECT_EQ(child.SetTimer(1, 700), 1u);
    EXPECT_EQ(child.SetTimer(2, 50), 2u);
    EXPECT_TRUE(child.KillTimer(1));
    EXPECT_FALSE(child.KillTimer(3));  // never set
    const std::vector<TimerCall> calls = TakeRecordedTimerCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].window, child.GetSafeHwnd());
    EXPECT_EQ(calls[0].elapseMs, 700u);
    EXPECT_FALSE(calls[0].kill);
    EXPECT_EQ(calls[1].id, 2u);
    EXPECT_TRUE(calls[2].kill);
    EXPECT_EQ(calls[2].id, 1u);
    EXPECT_TRUE(TakeRecordedTimerCalls().empty());
    PumpGuiEvents();
    EXPECT_TRUE(child.ticks.empty());
    // A recorded timer still set when the window goes is dropped with it.
    child.DestroyWindow();
    SetTimerRecordingForTests(false);
}

TEST_F(TimerCaptureTest, OnlyAWindowOnTheScreenTakesTheMouse)
{
    // Not shown yet: the capture is refused instead of failing inside the toolkit.
    child.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    dialog.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    child.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &child);
    ::ReleaseCapture();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

// The pointer taken from the window by something else (a menu, another program): the window
// hears of it, and the toolkit is told it was heard instead of stopping at an assertion.
TEST_F(TimerCaptureTest, AWindowLosingTheMouseHearsOfIt)
{
    dialog.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    child.SetCapture();
    ASSERT_EQ(CWnd::GetCapture(), &child);
    wxWindow* holder = child.GetWx();
    ASSERT_NE(holder, nullptr);
    wxMouseCaptureLostEvent lost(holder->GetId());
    lost.SetEventObject(holder);
    EXPECT_TRUE(holder->GetEventHandler()->ProcessEvent(lost));
    EXPECT_EQ(child.captureChanges, 1);
}

}  // namespace
