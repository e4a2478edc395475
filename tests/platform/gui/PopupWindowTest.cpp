/*
 * Checks how a bordered popup dialog behaves beside the dialog that owns it: where it lies, who
 * keeps the keyboard, and which activation messages it receives. The fixture shows the owner with
 * the focus in its edit, and a test then creates the popup from one of two templates, so the
 * template chosen decides the behaviour tested. Presses go through the input driver, and the
 * popup's window procedure records the resulting activations. A last test uses the owner's edit
 * alone to check the delivery of characters.
 */
#include "platform/gui/Controls.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kOwnerTemplate = 29080;
constexpr UINT kPopupTemplate = 29081;
// Has the same list as the popup template, but a caption instead of a plain border. WS_CAPTION
// includes the WS_BORDER bit, so that bit alone does not tell the two apart.
constexpr UINT kCaptionedTemplate = 29082;
constexpr int kEditId = 1001;
constexpr int kListId = 1002;

// A dialog that records the activation states it hears of.
class CRecordingDialog : public CDialog
{
public:
    std::vector<UINT> activations;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only the low word is the activation state; the high word tells whether the window is
        // minimised. The message still goes on to the base class.
        if (message == WM_ACTIVATE)
            activations.push_back(LOWORD(wParam));
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// An edit whose character handler asks for the default, as the program's edits do.
class CCountingEdit : public CEdit
{
public:
    int chars = 0;
    void OnChar(UINT, UINT, UINT)
    {
        ++chars;
        // Passes the current message on to the edit's own handling, which does the typing; without
        // it the character would be counted but not entered.
        Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class PopupWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        std::vector<DialogTemplate> templates;
        CString error;
        ASSERT_TRUE(ParseDialogTemplates("DIALOG 29080 0 0 200 80\n"
                                         "STYLE WS_POPUP | WS_CAPTION | DS_SETFONT\n"
                                         "CAPTION \"Bokslut\"\n"
                                         "EDITTEXT 1001 \"\" 7 7 100 12\n"
                                         "END\n"
                                         "DIALOG 29081 0 0 120 60\n"
                                         "STYLE WS_POPUP | WS_BORDER | DS_SETFONT\n"
                                         "LISTBOX 1002 \"\" 0 0 120 60 LBS_HASSTRINGS\n"
                                         "END\n"
                                         "DIALOG 29082 0 0 120 60\n"
                                         "STYLE WS_POPUP | WS_CAPTION | DS_SETFONT\n"
                                         "LISTBOX 1002 \"\" 0 0 120 60 LBS_HASSTRINGS\n"
                                         "END\n",
                                         templates, error))
            << error.GetString();
        for (const DialogTemplate& t : templates)
            RegisterDialogTemplate(t);
    }
    void SetUp() override
    {
        ASSERT_TRUE(owner.Create(kOwnerTemplate, nullptr));
        owner.ShowWindow(SW_SHOW);
        // The tests compare the focus with this edit, so it must have it before a popup appears.
        owner.GetDlgItem(kEditId)->SetFocus();
        PumpGuiEvents();
    }
    void TearDown() override
    {
        // The popup is created by the tests, not by SetUp, so it may have no window. It goes
        // before its owner, whose destruction would take owned windows along.
        if (popup.m_hWnd)
            popup.DestroyWindow();
        owner.DestroyWindow();
        PumpGuiEvents();
    }
    void Press(CWnd* window)
    {
        // A whole click near the control's top left corner, in its client coordinates. The events
        // are pumped so that their effects are recorded before the caller checks.
        DeliverInput(window->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3u, 3u));
        DeliverInput(window->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(3u, 3u));
        PumpGuiEvents();
    }

    CDialog owner;
    CRecordingDialog popup;
};

TEST_F(PopupWindowTest, BorderedPopupLiesWhereItIsPutAndLeavesTheFocus)
{
    ASSERT_TRUE(popup.Create(kPopupTemplate, &owner));
    // SWP_NOSIZE makes the two zeros for the size ignored; only the position changes, and it does
    // so before the popup is shown.
    popup.SetWindowPos(nullptr, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    popup.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    CRect r;
    popup.GetWindowRect(&r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 250);
    auto* list = static_cast<CListBox*>(popup.GetDlgItem(kListId));
    for (const char* row : {"1930 Kassa", "1940 Bank", "2440 Leverantörsskulder"})
        list->AddString(row);
    EXPECT_TRUE(CDialogDriver(popup).SaveScreenAreaShot(GetTestProgramFolder() + "/popup-window.png"));
    CWnd* edit = owner.GetDlgItem(kEditId);
    EXPECT_EQ(CWnd::GetFocus(), edit);
    // Neither the program nor a press inside takes the keyboard into the popup.
    popup.GetDlgItem(kListId)->SetFocus();
    Press(popup.GetDlgItem(kListId));
    EXPECT_EQ(CWnd::GetFocus(), edit);
}

TEST_F(PopupWindowTest, PressesInsideAndOutsideAreReportedAsActivation)
{
    ASSERT_TRUE(popup.Create(kPopupTemplate, &owner));
    popup.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    // Forgets anything reported while the popup was created and shown, so that only the presses
    // count.
    popup.activations.clear();
    Press(owner.GetDlgItem(kEditId));
    EXPECT_TRUE(popup.activations.empty());  // not active yet: nothing changes
    Press(popup.GetDlgItem(kListId));
    // A second press inside, now on the dialog itself, adds no record: the popup is already
    // active, so one WA_CLICKACTIVE is expected for both.
    Press(&popup);
    EXPECT_EQ(popup.activations, (std::vector<UINT>{WA_CLICKACTIVE}));
    Press(owner.GetDlgItem(kEditId));
    EXPECT_EQ(popup.activations, (std::vector<UINT>{WA_CLICKACTIVE, WA_INACTIVE}));
}

TEST_F(PopupWindowTest, CaptionedDialogStaysAnOrdinaryWindow)
{
    ASSERT_TRUE(popup.Create(kCaptionedTemplate, &owner));
    popup.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    popup.activations.clear();
    Press(popup.GetDlgItem(kListId));
    Press(owner.GetDlgItem(kEditId));
    // Only activation by click is ruled out; other states, or none at all, are accepted.
    for (UINT state : popup.activations)
        EXPECT_NE(state, WA_CLICKACTIVE);
}

TEST_F(PopupWindowTest, DeliveredCharacterRunsTheHandlerOnceAndTypesOnce)
{
    CCountingEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(kEditId, &owner));
    edit.SetFocus();
    DeliverInput(edit.m_hWnd, WM_CHAR, 'x', 1);
    DeliverInput(edit.m_hWnd, WM_CHAR, 0xE5, 1);  // å
    // Two characters give two handler calls and the text "xå", with å as the single byte E5. A
    // character typed both by the handler and by the delivery would show up twice in the text.
    EXPECT_EQ(edit.chars, 2);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "x\xE5");
    // Parts the local object from the edit's window, which lives on until TearDown destroys the
    // owner.
    edit.UnsubclassWindow();
}

} // namespace
