// The state of Shift, Ctrl and Alt as a key through the display finds it. A release the layer
// never sees (Alt let go while a menu held the keyboard) must not leave the key down: every
// shortcut after it would be read as its Alt form and reach no command.

#include "platform/gui/Dialog.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Frame.h"
#include "platform/gui/Messages.h"
#include "platform/gui/SystemInfo.h"

#include "../../support/app/RealInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const char kTemplate[] = R"(DIALOG 29125 0 0 160 60
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
CAPTION "Tangenter"
FONT 8 "MS Sans Serif"
EDITTEXT 11 "" 10 10 100 12 ES_AUTOHSCROLL
PUSHBUTTON 2 "Avbryt" 100 40 50 14
END
)";

// What GetKeyState said when the shortcut's letter came down.
struct KeySeen
{
    bool seen = false;
    bool control = false, shift = false, alt = false;
    void Record(const MSG* msg)
    {
        if (msg->message != WM_KEYDOWN || msg->wParam != 'P' || seen)
            return;
        seen = true;
        control = GetKeyState(VK_CONTROL) < 0;
        shift = GetKeyState(VK_SHIFT) < 0;
        alt = GetKeyState(VK_MENU) < 0;
    }
};

class CWatchingDialog : public CDialog
{
public:
    CWatchingDialog() : CDialog(29125, nullptr) {}
    BOOL PreTranslateMessage(MSG* msg) override
    {
        keys.Record(msg);
        return CDialog::PreTranslateMessage(msg);
    }
    KeySeen keys;
};

class CWatchingFrame : public CFrameWnd
{
public:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        keys.Record(msg);
        return CFrameWnd::PreTranslateMessage(msg);
    }
    KeySeen keys;
};

TEST(ModifierKeyState, AReleaseNeverSeenDoesNotHoldAltForTheNextShortcut)
{
    ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
    CTestWindowManager manager;

    // A control of a frame (the main window's pages are such).
    {
        CWatchingFrame* frame = new CWatchingFrame;  // deleted with its window
        ASSERT_TRUE(frame->Create(nullptr, "Ram", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 440, 240)));
        CWnd edit;
        ASSERT_TRUE(edit.CreateControl("Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 200, 34), frame, 11));
        frame->ShowWindow(SW_SHOW);
        ASSERT_TRUE(WaitForRealFocusIn(*frame, 10000));
        edit.SetFocus();
        WaitRealInput([&] { return CWnd::GetFocus() == &edit; });
        SetKeyDown(VK_MENU, true);
        PressRealKey('P', wxMOD_CONTROL | wxMOD_SHIFT);
        WaitRealInput([&] { return frame->keys.seen; });
        EXPECT_TRUE(frame->keys.seen);
        EXPECT_TRUE(frame->keys.control);
        EXPECT_TRUE(frame->keys.shift);
        EXPECT_FALSE(frame->keys.alt);
        edit.DestroyWindow();
        frame->DestroyWindow();
    }

    // A control of a modal dialog, whose keys take the dialog's own road.
    std::vector<DialogTemplate> templates;
    CString error;
    ASSERT_TRUE(ParseDialogTemplates(kTemplate, templates, error)) << error.GetString();
    RegisterDialogTemplate(templates.at(0));
    CWatchingDialog dialog;
    QueueModalScript([&](CDialog& d) {
        if (!WaitForRealFocusIn(d)) {
            d.EndDialog(IDCANCEL);
            return;
        }
        d.GetDlgItem(11)->SetFocus();
        WaitRealInput([&] { return FocusedControlId(d) == 11; });
        SetKeyDown(VK_MENU, true);
        PressRealKey('P', wxMOD_CONTROL | wxMOD_SHIFT);
        WaitRealInput([&] { return dialog.keys.seen; });
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    UnregisterDialogTemplate(29125);
    EXPECT_TRUE(dialog.keys.seen);
    EXPECT_TRUE(dialog.keys.control);
    EXPECT_TRUE(dialog.keys.shift);
    EXPECT_FALSE(dialog.keys.alt);
    ResetKeyStates();
}

} // namespace
