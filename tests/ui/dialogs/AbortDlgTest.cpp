/*
 * Exercises the dialog shown while a long task runs. A task calls Start, then pumps messages
 * through PumpAbortMessages or SetStatusText, and ends with Finish; a pump result of 1 means carry
 * on and 0 means the user confirmed the cancel. Open dialogs are chained through previous, and
 * GetCurrentAbortDlg gives the innermost. That chain and the main window are global state, so the
 * fixture resets both around each test.
 */
#include "DialogTestSupport.h"

#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"
#include "system/MessageBox.h"
#include "ui/dialogs/AbortDlg.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

namespace
{

constexpr int kCancelQuestionId = 61556;  // any text of the table serves as the question

class AbortDlgTest : public DialogFrameworkTest
{
protected:
    void SetUp() override
    {
        DialogFrameworkTest::SetUp();
        ResetAbortDlgContext();
        SetMainWindow(nullptr);
    }
    void TearDown() override
    {
        // Tests set the main window to a dialog on their own stack, so the pointer must not
        // survive the test, even one that stopped at a failed assertion.
        SetMainWindow(nullptr);
        ResetAbortDlgContext();
        DialogFrameworkTest::TearDown();
    }
    // Measured from the dialog's client area, so moving the dialog does not change the result. The
    // id must exist, as the control is used unchecked.
    static CRect ClientRectOf(CWnd& dlg, int id)
    {
        CRect r;
        dlg.GetDlgItem(id)->GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        return r;
    }
    static CRect WindowRectOf(CWnd& w)
    {
        CRect r;
        w.GetWindowRect(&r);
        return r;
    }
};

// Takes effect by being alive; the test creates one and hands it to nobody.
class CQuietApp : public CTestAppSupport
{
public:
    bool IsAutomationMode() override { return true; }
};

TEST_F(AbortDlgTest, WithoutWaitDialogOrInAutomationNothingIsShown)
{
    EXPECT_EQ(PumpAbortMessages(), 1);
    CQuietApp quiet;
    CAbortDlg dlg;
    dlg.Start();
    EXPECT_FALSE(dlg.IsWindow());
    EXPECT_EQ(GetCurrentAbortDlg(), nullptr);
    // With no window the calls still answer 1, so a task runs the same way under automation.
    EXPECT_EQ(dlg.SetStatusText(kAbortStatusId, "Sparar ..."), 1);
    EXPECT_EQ(dlg.Finish(), 1);
}

TEST_F(AbortDlgTest, CancelAsksFirstAndOnlyYesStopsTheTask)
{
    CAbortDlg dlg;
    dlg.confirmTextId = kCancelQuestionId;
    dlg.Start();
    ASSERT_TRUE(dlg.IsWindow());
    EXPECT_EQ(GetCurrentAbortDlg(), &dlg);
    CScriptedMessageBoxes boxes;
    // Queued before the click, because the question is asked and answered while Click runs.
    boxes.QueueButton(2);  // Nej
    CDialogDriver(dlg).Click(IDCANCEL);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].iconType, 0x20u);
    EXPECT_EQ(PumpAbortMessages(), 1);
    // After No the button must stay usable, since the second half of the test presses it again.
    EXPECT_TRUE(dlg.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    boxes.QueueButton(1);  // Ja
    CDialogDriver(dlg).Click(IDCANCEL);
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(PumpAbortMessages(), 0);
    EXPECT_TRUE(dlg.IsWindow());  // the task finishes it itself
    EXPECT_EQ(dlg.Finish(), TRUE);
    EXPECT_EQ(GetCurrentAbortDlg(), nullptr);
}

TEST_F(AbortDlgTest, ALongStatusTextGrowsTheDialogDownwardsAndNeverShrinksIt)
{
    CAbortDlg dlg;
    dlg.Start();
    ASSERT_TRUE(dlg.IsWindow());
    const CRect status = ClientRectOf(dlg, kAbortStatusId);
    const CRect cancel = ClientRectOf(dlg, IDCANCEL);
    const CRect window = WindowRectOf(dlg);

    // A text about three times as wide as the control.
    CString text;
    int lineHeight = 0;
    {
        CClientDC dc(dlg.GetDlgItem(kAbortStatusId));
        CFont* old = dc.SelectObject(dlg.GetDlgItem(kAbortStatusId)->GetFont());
        CString word = "Överför verifikationer för räkenskapsåret ";
        CRect m(0, 0, 0, 0);
        // More than twice and at most three times the control's width: three lines.
        while (m.Width() <= 2 * status.Width())
        {
            text += word;
            // Reset on each pass, because DT_CALCRECT reads the rectangle and writes the result
            // back into it.
            m = CRect(0, 0, 0, 0);
            dc.DrawText(text, text.GetLength(), &m, DT_CALCRECT | DT_SINGLELINE);
        }
        // With a control 100 pixels wide the loop stops at the first width above 200, and this
        // holds it to 300 at most, so the text should wrap to three lines.
        ASSERT_LE(m.Width(), 3 * status.Width());
        dc.SelectObject(old);
        // Height of one line in the control's own font, the unit for the check of the grown
        // control.
        lineHeight = m.Height();
    }
    EXPECT_EQ(dlg.SetStatusText(kAbortStatusId, text), 1);
    PumpGuiEvents();
    const CRect grown = ClientRectOf(dlg, kAbortStatusId);
    const int growth = grown.Height() - status.Height();
    EXPECT_EQ(grown.Height(), 3 * lineHeight);
    EXPECT_GT(growth, 0);
    EXPECT_EQ(WindowRectOf(dlg).Height(), window.Height() + growth);
    // The button moves down by exactly what the text gained, as does the dialog's bottom edge.
    EXPECT_EQ(ClientRectOf(dlg, IDCANCEL).top, cancel.top + growth);
    CString shown;
    dlg.GetDlgItemText(kAbortStatusId, shown);
    EXPECT_EQ(shown, text);
    EXPECT_TRUE(CDialogDriver(dlg).SaveScreenshot(GetTestProgramFolder() + "/progress.png"));

    // A short text fits one line, yet control and dialog keep the height they reached.
    dlg.SetStatusText(kAbortStatusId, "Klart");
    EXPECT_EQ(ClientRectOf(dlg, kAbortStatusId).Height(), grown.Height());
    EXPECT_EQ(WindowRectOf(dlg).Height(), window.Height() + growth);
    EXPECT_EQ(dlg.SetStatusText(4711, "saknas"), 1);  // a missing control only pumps

    const CRect beforeHide = WindowRectOf(dlg);
    dlg.HideCancel();
    EXPECT_FALSE(dlg.GetDlgItem(IDCANCEL)->IsWindowVisible());
    // The display confirms the new size in its own time; a loaded one late.
    for (int i = 0; i < 200 && WindowRectOf(dlg).Height() != beforeHide.Height() - cancel.Height(); ++i)
    {
        // Up to 200 rounds of 10 ms, about two seconds, then the check below decides.
        PumpGuiEvents();
        wxMilliSleep(10);
    }
    // The dialog loses the button's height at the bottom; its top edge stays.
    EXPECT_EQ(WindowRectOf(dlg).Height(), beforeHide.Height() - cancel.Height());
    EXPECT_EQ(WindowRectOf(dlg).top, beforeHide.top);
    dlg.Finish();
}

TEST_F(AbortDlgTest, NestedDialogsGiveTheCurrentOneBackAndTheParentStaysDisabled)
{
    CDialog owner;
    ASSERT_TRUE(owner.Create(kAnchorTemplate));
    owner.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    CAbortDlg outer;
    outer.Start();
    EXPECT_FALSE(owner.IsWindowEnabled());
    {
        // Leaves its scope without Finish, so the destructor alone has to make outer current
        // again.
        CAbortDlg inner;
        inner.Start();
        EXPECT_EQ(GetCurrentAbortDlg(), &inner);
        EXPECT_EQ(inner.previous, &outer);
    }
    EXPECT_EQ(GetCurrentAbortDlg(), &outer);
    outer.Finish();
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(GetCurrentAbortDlg(), nullptr);
    owner.DestroyWindow();
}

TEST_F(AbortDlgTest, TheDialogStandsAThirdDownOverTheMainWindow)
{
    CDialog main;
    ASSERT_TRUE(main.Create(kAnchorTemplate));
    main.MoveWindow(50, 40, 800, 600, TRUE);
    main.ShowWindow(SW_SHOW);
    SetMainWindow(&main);
    PumpGuiEvents();
    CAbortDlg dlg;
    dlg.Start();
    ASSERT_TRUE(dlg.IsWindow());
    CRect client;
    main.GetClientRect(&client);
    // Converted to screen coordinates, the ones WindowRectOf uses.
    main.ClientToScreen(&client);
    const CRect r = WindowRectOf(dlg);
    EXPECT_EQ(r.left, client.left + (client.Width() - r.Width()) / 2);
    // A third of the spare height goes above the dialog: 300 spare pixels put 100 above and 200
    // below.
    EXPECT_EQ(r.top, client.top + (client.Height() - r.Height()) / 3);

    // A main window smaller than the dialog leaves it where it is.
    main.MoveWindow(50, 40, 120, 60, TRUE);
    PumpGuiEvents();
    // Moved to a known place first, so that any repositioning by the next call would show.
    dlg.SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const CRect before = WindowRectOf(dlg);
    PositionDialogOverMainWindow(&dlg, 3);
    EXPECT_EQ(WindowRectOf(dlg), before);
    dlg.Finish();
    SetMainWindow(nullptr);
    main.DestroyWindow();
}

}  // namespace
