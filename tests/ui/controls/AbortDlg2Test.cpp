/*
 * Drives the progress dialog CAbortDlg2 in a real GUI: the window it disables, its ways of
 * cancelling, its percentage and its precedence over the wait dialog CAbortDlg. The suite
 * registers one host template, and the fixture opens a focused host window from it for each test.
 * The tests set members, call Start, act through CDialogDriver or direct calls, and then read the
 * dialog's state back.
 */
#include "ui/controls/AbortDlg2.h"

#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"
#include "system/MessageBox.h"
#include "ui/dialogs/AbortDlg.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kHostTemplate = 29930;

class AbortDlg2Test : public ::testing::Test
{
protected:
    // Runs once for the suite, so the template stays registered while the windows are made anew
    // for each test.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        DialogTemplate t;
        t.id = kHostTemplate;
        t.caption = "Läser SIE-filer";
        t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
        t.cx = 300;
        t.cy = 160;
        DialogItemTemplate button;
        button.className = "Button";
        button.id = 1;
        button.text = "Läs";
        button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        button.x = 10;
        button.y = 10;
        button.cx = 50;
        button.cy = 14;
        t.items.push_back(button);
        RegisterDialogTemplate(t);
    }

    void SetUp() override
    {
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ResetAbortDlgContext();
        InstallMessageBoxHooks();
        ASSERT_TRUE(host.Create(kHostTemplate, nullptr));
        host.ShowWindow(SW_SHOW);
        // Start is given no parent, yet the first test expects it to disable this window, so the
        // host is shown, focused and its events handled beforehand.
        host.GetDlgItem(1)->SetFocus();
        PumpGuiEvents();
    }

    void TearDown() override
    {
        host.DestroyWindow();
        PumpGuiEvents();
        ResetAbortDlgContext();
        ResetDialogLibrary();
    }

    CDialog host;
};

TEST_F(AbortDlg2Test, TheWindowBehindIsDisabledWhileTheDialogIsOpen)
{
    {
        CAbortDlg2 dlg;
        ASSERT_TRUE(dlg.Start());
        EXPECT_EQ(dlg.disabledWindow, host.m_hWnd);
        EXPECT_FALSE(host.IsWindowEnabled());
        EXPECT_EQ(GetCurrentProgressDlg(), &dlg);
        // Without the percentage the bar takes the text's place.
        EXPECT_FALSE(dlg.GetDlgItem(kAbortDlg2PercentId)->IsWindowVisible());
        CRect barRect, textRect;
        dlg.GetDlgItem(kAbortDlg2BarId)->GetWindowRect(&barRect);
        dlg.GetDlgItem(kAbortDlg2PercentId)->GetWindowRect(&textRect);
        EXPECT_EQ(barRect.right, textRect.right);
        dlg.DestroyWindow();
        // The host is released by DestroyWindow, not by the end of the scope; the check after the
        // scope shows that the destructor leaves it enabled.
        EXPECT_TRUE(host.IsWindowEnabled());
        EXPECT_EQ(GetCurrentProgressDlg(), nullptr);
    }
    EXPECT_TRUE(host.IsWindowEnabled());
}

TEST_F(AbortDlg2Test, CancelAsksTheQuestionWhenThereIsOne)
{
    CScriptedMessageBoxes boxes;
    CAbortDlg2 quick;
    ASSERT_TRUE(quick.Start());
    CDialogDriver(quick).Click(IDCANCEL);
    EXPECT_TRUE(quick.cancelled);
    EXPECT_TRUE(boxes.Shown().empty());
    quick.DestroyWindow();

    CAbortDlg2 asking;
    asking.cancelQuestion = "Vill du avbryta inläsningen?";
    ASSERT_TRUE(asking.Start());
    // The answer has to be queued before the click, because the question is put while the click is
    // handled.
    boxes.QueueButton(2);  // Nej
    CDialogDriver(asking).Click(IDCANCEL);
    EXPECT_FALSE(asking.cancelled);
    boxes.QueueButton(1);  // Ja
    CDialogDriver(asking).Click(IDCANCEL);
    EXPECT_TRUE(asking.cancelled);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, "Vill du avbryta inläsningen?");
    // PumpMessages reports the cancel to the working loop; in the next test it answers false, as
    // Escape had no effect there.
    EXPECT_TRUE(asking.PumpMessages(true));
}

TEST_F(AbortDlg2Test, AfterHideCancelEscapeNoLongerCancels)
{
    CAbortDlg2 dlg;
    ASSERT_TRUE(dlg.Start());
    CRect before, after;
    dlg.GetWindowRect(&before);
    dlg.HideCancel();
    dlg.GetWindowRect(&after);
    CRect button;
    dlg.GetDlgItem(IDCANCEL)->GetWindowRect(&button);
    // The dialog closes the gap by shrinking exactly the height of the button.
    EXPECT_EQ(after.Height(), before.Height() - button.Height());
    CDialogDriver(dlg).PressKey(VK_ESCAPE);
    EXPECT_FALSE(dlg.PumpMessages(true));
    EXPECT_TRUE(dlg.IsWindow());

    // The counterpart: with its button still shown, a dialog is cancelled by the same key.
    CAbortDlg2 other;
    ASSERT_TRUE(other.Start());
    CDialogDriver(other).PressKey(VK_ESCAPE);
    EXPECT_TRUE(other.cancelled);
}

TEST_F(AbortDlg2Test, ThePercentageFollowsTheRange)
{
    CAbortDlg2 dlg;
    dlg.showPercent = true;
    dlg.position = 250;
    // The position was set first and lies outside 0 to 200, so it is pulled back to 200, which
    // Start then shows as 100%.
    dlg.SetRange(0, 200, 1);
    EXPECT_EQ(dlg.position, 200);
    ASSERT_TRUE(dlg.Start());
    EXPECT_TRUE(dlg.GetDlgItem(kAbortDlg2PercentId)->IsWindowVisible());
    CDialogDriver driver(dlg);
    EXPECT_EQ(driver.Text(kAbortDlg2PercentId), "100%");
    dlg.UpdatePercentText(50);
    EXPECT_EQ(driver.Text(kAbortDlg2PercentId), "25%");
    // A range without width has nothing to divide by and counts as complete.
    dlg.SetRange(0, 0, 1);
    dlg.UpdatePercentText(0);
    EXPECT_EQ(driver.Text(kAbortDlg2PercentId), "100%");
    // A large position does not overflow.
    dlg.SetRange(0, 2000000000, 1);
    // 1,500,000,000 times 100 does not fit in 32 bits, though the result, 75, is small.
    dlg.UpdatePercentText(1500000000);
    EXPECT_EQ(driver.Text(kAbortDlg2PercentId), "75%");
    dlg.SetDlgItemText(kAbortDlg2TextId, "Läser filer från mappen ...");
    dlg.bar.SetPos(1500000000);
    EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/progress-dialog.png"));
}

TEST_F(AbortDlg2Test, TheWaitDialogsPumpRestsWhileTheBarDialogIsOpen)
{
    CAbortDlg wait;
    wait.Start();
    ASSERT_TRUE(wait.IsWindow());
    wait.cancelled = 1;
    // 0 tells the caller to stop, since the wait dialog has been cancelled.
    EXPECT_EQ(PumpAbortMessages(), 0);
    {
        CAbortDlg2 dlg;
        ASSERT_TRUE(dlg.Start());
        EXPECT_EQ(GetCurrentAbortDlg(), nullptr);
        // With the bar dialog open no wait dialog is current, so the pump answers 1 despite the
        // cancel; that cancel is kept and gives 0 again once the bar dialog is gone.
        EXPECT_EQ(PumpAbortMessages(), 1);
        dlg.DestroyWindow();
    }
    EXPECT_EQ(GetCurrentAbortDlg(), &wait);
    EXPECT_EQ(PumpAbortMessages(), 0);
    wait.Finish();
}

}  // namespace
