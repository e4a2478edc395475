/*
 * Opens the calculator dialog over a text field and works it by button commands and typed
 * characters, checking the display, the beeps, the default button and the text written back.
 * Scripts are queued before DoModal and run inside the modal loop, so they copy what the
 * assertions need into locals before the dialog closes. Sum, memory and open mark sit in one
 * shared context, which the fixture resets before and after a test; separators and the beep hook
 * are process-wide too and are put back. The number test uses no window and sets its own
 * separator.
 */
#include "../../platform/os/TempHome.h"

#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"
#include "platform/gui/SystemInfo.h"
#include "ui/controls/CalculatorDlg.h"
#include "ui/dialogs/DialogContext.h"
#include "values/Num.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Kept at namespace scope because the hook is a plain function with no object to count in. The
// table test sets it back to zero for each case.
int g_beeps = 0;
void CountBeep(UINT) { ++g_beeps; }

class CalculatorTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // A failed ASSERT here leaves SetUp at once; GoogleTest then skips the test body but still
        // runs TearDown, so TearDown has to cope with a half-built fixture.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        GetCalculatorContext().Reset();
        ResetKeyStates();
        // The expected texts below depend on this pair: "1 234,50" reads as 1234.5 only with a
        // comma for decimals and a space between thousands.
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
        g_beeps = 0;
        m_oldBeep = SetMessageBeepHook(CountBeep);
    }
    void TearDown() override
    {
        // Scripts and counts left by a failed test are dropped first, so they cannot answer a
        // dialog of the next one.
        ClearModalScripts();
        TakeUnscriptedModalCount();
        PumpGuiEvents();
        // The host window exists only in tests that called OpenField.
        if (m_host.m_hWnd)
            m_host.DestroyWindow();
        SetMessageBeepHook(m_oldBeep);
        GetCalculatorContext().Reset();
        ResetNumberSettings();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // A field of the column-search template holding the text, with the focus.
    CWnd* OpenField(const char* text)
    {
        m_host.Create(901, nullptr);
        CWnd* field = m_host.GetDlgItem(9009);
        field->SetWindowText(text);
        // RunCalculator names no field, so the focus set here is what ties this edit to the
        // calculator opened next.
        field->SetFocus();
        return field;
    }

    // Runs a calculator; the script gets the open dialog, and its last press ends it.
    INT_PTR RunCalculator(const std::function<void(CDialog&)>& script)
    {
        // Capturing by reference is enough, as DoModal below runs the script before this function
        // returns.
        QueueModalScript([&](CDialog& d) {
            PumpGuiEvents();
            script(d);
            // Ends the modal loop for scripts that only look or calculate. The handle test leaves
            // out a dialog whose window is already gone.
            if (d.m_hWnd)
                d.EndDialog(IDCANCEL);
        });
        CCalculatorDlg calculator;
        return calculator.DoModal();
    }

    // SendMessage returns after the button has been handled, so the presses take effect in order.
    // The high word of the command is zero, which is BN_CLICKED.
    static void Press(CDialog& d, const std::vector<int>& ids)
    {
        for (int id : ids)
            d.SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
    }
    static CString Display(CDialog& d)
    {
        CString text;
        d.GetDlgItemText(IDC_CALC_DISPLAY, text);
        return text;
    }

    CDialog m_host;
    // Stays null when SetUp stops before the hook is installed.
    MessageBeepHook m_oldBeep = nullptr;
};

// Relies on the ten digit buttons having consecutive ids: D(7) is IDC_CALC_DIGIT0 + 7.
constexpr int D(int digit) { return IDC_CALC_DIGIT0 + digit; }
constexpr int kComma = IDC_CALC_DECIMAL, kEq = IDC_CALC_EQUALS, kAdd = IDC_CALC_ADD, kDiv = IDC_CALC_DIVIDE;

TEST(CalcNumberTest, ReadsAndWritesWithTheDecimalSeparator)
{
    SetDecimalSeparator(',');
    double v = 0;
    EXPECT_TRUE(ParseCalcNumber("1234,50", v));
    EXPECT_DOUBLE_EQ(v, 1234.5);
    // Leading blanks are skipped and reading stops at the first character that does not belong to
    // the number, so " -0,25x" gives -0.25.
    EXPECT_TRUE(ParseCalcNumber(" -0,25x", v));
    EXPECT_DOUBLE_EQ(v, -0.25);
    // The error mark is not a number, so a display showing it cannot be read back as one.
    EXPECT_FALSE(ParseCalcNumber("#", v));
    EXPECT_FALSE(ParseCalcNumber("", v));
    EXPECT_FALSE(ParseCalcNumber("--1", v));
    // The sum is slightly more than 0.3 in binary floating point; the text has to be rounded
    // enough to hide that.
    EXPECT_EQ(FormatCalcNumber(0.1 + 0.2), "0,3");
    EXPECT_EQ(FormatCalcNumber(-1234.5), "-1234,5");
    EXPECT_EQ(FormatCalcNumber(1e20), "1e+20");
    EXPECT_EQ(FormatCalcNumber(kCalcError), "#");
    ResetNumberSettings();
}

TEST_F(CalculatorTest, ButtonSequencesShowTheirResults)
{
    struct Case
    {
        std::vector<int> presses;
        const char* display;
        int beeps;
    };
    // An operator first finishes the one before it: 7 * 6 - shows 42 on the way, and 2 = then
    // gives 40. A second equals does not add the 3 again, so 5 + 3 = = stays 8. Refused input
    // beeps once and leaves the display as it was, while division by zero beeps and shows the
    // error mark.
    const Case cases[] = {
        {{D(5), kAdd, D(3), kEq}, "8", 0},
        {{D(5), kAdd, D(3), kEq, kEq}, "8", 0},
        {{D(1), kDiv, D(0), kEq}, "#", 1},
        {{D(0), kComma, D(1), kAdd, D(0), kComma, D(2), kEq}, "0,3", 0},
        {{D(7), IDC_CALC_MULTIPLY, D(6), IDC_CALC_SUBTRACT, D(2), kEq}, "40", 0},
        {{D(5), D(0), IDC_CALC_PERCENT}, "0,5", 0},
        {{D(4), IDC_CALC_SIGN}, "-4", 0},
        {{D(0), D(0)}, "0", 1},                         // a leading double zero is refused
        {{D(1), kComma, kComma, D(5)}, "1,5", 1},       // so is a second separator
        {{D(1), D(2), IDC_CALC_BACKSPACE}, "1", 0},
    };
    // A new dialog is opened for each case, but the shared context is not reset in between, so a
    // case must not depend on an empty accumulator.
    for (const Case& c : cases)
    {
        g_beeps = 0;
        CString shown;
        // Starts at a value the error case does not expect, so the check for zero fails if the
        // script never ran.
        double accumulator = -1;
        RunCalculator([&](CDialog& d) {
            Press(d, c.presses);
            shown = Display(d);
            accumulator = GetCalculatorContext().accumulator;
        });
        EXPECT_EQ(shown, c.display) << c.display;
        EXPECT_EQ(g_beeps, c.beeps) << c.display;
        // An error also clears the running sum, so the next operation does not start from a broken
        // value.
        if (CString(c.display) == "#")
        {
            EXPECT_EQ(accumulator, 0.0);
        }
    }
}

TEST_F(CalculatorTest, EqualsMakesTransferTheDefaultButtonAndOtherOperatorsMakeEquals)
{
    std::vector<int> defaults;
    RunCalculator([&](CDialog& d) {
        // DM_GETDEFID returns the id in the low word and a flag in the high word, so the high word
        // is cut off before comparing.
        auto defaultId = [&d] { return static_cast<int>(LOWORD(static_cast<uintptr_t>(d.SendMessage(DM_GETDEFID)))); };
        // The four steps run in one dialog, each going on from the last: 7 + makes equals the
        // default, 5 = makes it transfer, the multiply sign brings equals back and 2 = gives
        // transfer again.
        for (const std::vector<int>& step : {std::vector<int>{D(7), kAdd}, std::vector<int>{D(5), kEq},
                                             std::vector<int>{IDC_CALC_MULTIPLY}, std::vector<int>{D(2), kEq}})
        {
            Press(d, step);
            defaults.push_back(defaultId());
        }
    });
    EXPECT_EQ(defaults, (std::vector<int>{kEq, IDC_CALC_TRANSFER, kEq, IDC_CALC_TRANSFER}));
}

TEST_F(CalculatorTest, TypedCharactersActAsTheirButtons)
{
    CString shown, edited;
    RunCalculator([&](CDialog& d) {
        CWnd* display = d.GetDlgItem(IDC_CALC_DISPLAY);
        // The characters go to the display's window, as real typing would, and not to the dialog;
        // 12+3= then has to end at 15.
        for (char ch : std::string("12+3="))
            DeliverInput(display->m_hWnd, WM_CHAR, static_cast<unsigned char>(ch), 1);
        shown = Display(d);
        // Leaving the shown number for editing keeps typing into it.
        DeliverInput(display->m_hWnd, WM_KEYDOWN, VK_END, 1);
        // Were the 0 taken as the start of a new number, the display would show 0 instead of 150.
        DeliverInput(display->m_hWnd, WM_CHAR, '0', 1);
        edited = Display(d);
    });
    EXPECT_EQ(shown, "15");
    EXPECT_EQ(edited, "150");
}

TEST_F(CalculatorTest, ATypedDigitShowsItsButtonPressedUntilTheTimerLiftsIt)
{
    // With recording on, the timer does not run by itself, so the pressed look can be read before
    // and after a tick the test delivers.
    SetTimerRecordingForTests(true);
    UINT during = 0, after = 0;
    std::vector<TimerCall> calls;
    RunCalculator([&](CDialog& d) {
        CWnd* display = d.GetDlgItem(IDC_CALC_DISPLAY);
        DeliverInput(display->m_hWnd, WM_CHAR, '7', 1);
        auto* seven = static_cast<CButton*>(d.GetDlgItem(D(7)));
        during = seven->GetState();
        // Keeps timers started for the dialog itself; cancelled timers and those of other windows
        // are left out.
        for (const TimerCall& c : TakeRecordedTimerCalls())
            if (!c.kill && c.window == d.m_hWnd)
                calls.push_back(c);
        // Plays the recorded timers back with their own ids, which should lift the button.
        for (const TimerCall& c : calls)
            d.SendMessage(WM_TIMER, c.id, 0);
        after = seven->GetState();
    });
    // Switched off before the ASSERT below, which would leave the function and keep recording on
    // for later tests.
    SetTimerRecordingForTests(false);
    ASSERT_FALSE(calls.empty());
    for (const TimerCall& c : calls)
        EXPECT_EQ(c.elapseMs, 100u);
    EXPECT_TRUE(during & BST_PUSHED);
    EXPECT_FALSE(after & BST_PUSHED);
}

TEST_F(CalculatorTest, TransferWritesTheAmountBackIntoTheEdit)
{
    CEdit* field = static_cast<CEdit*>(OpenField("1 234,50"));
    // Clears the mark left by filling the field, so that a set mark afterwards can only come from
    // the transfer.
    field->SetModify(FALSE);
    CString first, button;
    BOOL cancelShown = FALSE;
    RunCalculator([&](CDialog& d) {
        first = Display(d);
        d.GetDlgItemText(IDC_CALC_TRANSFER, button);
        cancelShown = d.GetDlgItem(IDCANCEL)->IsWindowVisible();
        Press(d, {IDC_CALC_TRANSFER});
    });
    // The display drops the thousands space, and the same plain form is what later lands in the
    // field.
    EXPECT_EQ(first, "1234,50");
    EXPECT_EQ(button, "&Överför");
    EXPECT_TRUE(cancelShown);
    CString text;
    field->GetWindowText(text);
    EXPECT_EQ(text, "1234,50");
    EXPECT_TRUE(field->GetModify());
}

// A click gives the button the focus first: the transfer it runs ends the calculator once,
// whichever control holds the focus, and Enter on the focused button does the same.
TEST_F(CalculatorTest, TransferWithTheFocusOnItsButtonEndsTheCalculatorOnce)
{
    CEdit* field = static_cast<CEdit*>(OpenField("12"));
    // Both ways run over the same host window, so text and focus are put back at the start of each
    // round.
    for (bool byEnter : {false, true})
    {
        SCOPED_TRACE(byEnter ? "Enter" : "click");
        field->SetWindowText("12");
        field->SetFocus();
        PumpGuiEvents();
        bool endedWhileOpen = false;
        RunCalculator([&](CDialog& d) {
            // The typed 3 replaces the 12 taken from the field, so a field that reads 3 afterwards
            // shows that the transfer wrote to it.
            Press(d, {D(3)});
            d.GetDlgItem(IDC_CALC_TRANSFER)->SetFocus();
            PumpGuiEvents();
            if (byEnter)
                CDialogDriver(d).PressKey(VK_RETURN);
            else
                Press(d, {IDC_CALC_TRANSFER});
            // Read inside the script, before RunCalculator adds its own EndDialog, which would
            // hide a transfer that had not ended the dialog.
            endedWhileOpen = !d.IsRunningModal();
        });
        EXPECT_TRUE(endedWhileOpen);
        CString text;
        field->GetWindowText(text);
        EXPECT_EQ(text, "3");
    }
}

// Two ways to leave the field alone: the target holds no number, so the transfer button only
// closes, or there is a number and Cancel gives it up. A 9 is typed in both, so an unwanted write
// would show.
TEST_F(CalculatorTest, WithoutANumberToTakeItOnlyCloses)
{
    for (bool cancel : {false, true})
    {
        CWnd* field = OpenField(cancel ? "1 000" : "ingen siffra");
        CString button;
        // Starts as TRUE so that the check for a hidden Cancel button depends on the script having
        // read it.
        BOOL cancelShown = TRUE;
        RunCalculator([&](CDialog& d) {
            d.GetDlgItemText(IDC_CALC_TRANSFER, button);
            cancelShown = d.GetDlgItem(IDCANCEL)->IsWindowVisible();
            Press(d, {D(9), cancel ? IDCANCEL : IDC_CALC_TRANSFER});
        });
        CString text;
        field->GetWindowText(text);
        if (cancel)
            EXPECT_EQ(text, "1 000");    // Avbryt drops the target
        else
        {
            EXPECT_EQ(button, "Stäng");
            EXPECT_FALSE(cancelShown);
            EXPECT_EQ(text, "ingen siffra");
        }
        // OpenField creates the host again in the next round, so this window must be gone by then.
        m_host.DestroyWindow();
    }
}

TEST_F(CalculatorTest, TheMemoryOutlivesTheDialogAndOnlyOneOpensAtATime)
{
    BOOL recallEnabled = TRUE;
    RunCalculator([&](CDialog& d) {
        recallEnabled = d.GetDlgItem(IDC_CALC_MR)->IsWindowEnabled();
        // After M+ the next digit starts a new number, so the memory holds 7 + 2 = 9 and not 7 +
        // 72.
        Press(d, {D(7), IDC_CALC_MPLUS, D(2), IDC_CALC_MPLUS});
    });
    EXPECT_FALSE(recallEnabled);
    EXPECT_FALSE(GetCalculatorContext().open);
    CString recalled, sum;
    BOOL afterClear = TRUE;
    RunCalculator([&](CDialog& d) {
        recallEnabled = d.GetDlgItem(IDC_CALC_MR)->IsWindowEnabled();
        // Clear empties the sum but leaves the memory, so recall still shows the 9 from the first
        // dialog.
        Press(d, {IDC_CALC_CLEAR, IDC_CALC_MR});
        recalled = Display(d);
        // A second calculator while this one is open does not open, nor disturb the sum
        // under way.
        Press(d, {D(5), kAdd});
        CCalculatorDlg second;
        // The refused calculator answers IDCANCEL at once. The sum begun with 5 + must then still
        // reach 8, though both dialogs use the same context.
        EXPECT_EQ(second.DoModal(), IDCANCEL);
        Press(d, {D(3), kEq});
        sum = Display(d);
        Press(d, {IDC_CALC_MC});
        afterClear = d.GetDlgItem(IDC_CALC_MR)->IsWindowEnabled();
    });
    EXPECT_TRUE(recallEnabled);
    EXPECT_EQ(recalled, "9");
    EXPECT_EQ(sum, "8");
    EXPECT_FALSE(afterClear);
    // A second dialog that had really opened would have found no script and been counted here.
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(CalculatorTest, ScreenshotOverAnAmountField)
{
    OpenField("12 500,00");
    const CString png = GetTestProgramFolder() + "/calculator.png";
    RunCalculator([&](CDialog& d) {
        // The first press is an operator, so the multiplication starts from the amount taken out
        // of the field.
        Press(d, {IDC_CALC_MULTIPLY, D(2), kEq});
        PumpGuiEvents();
        EXPECT_TRUE(CDialogDriver(d).SaveScreenshot(png));
    });
}

} // namespace
