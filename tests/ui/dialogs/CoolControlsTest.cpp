/*
 * Checks the flat look given to dialog controls. A table picks a handler from a window's class,
 * styles and parent; a hook registers dialogs and their controls as they are created; hover ticks
 * then move the hot state from one control to the next. The manager behind GetCtrlManager is
 * shared by all these tests, and handlers disappear with their windows, so each test destroys the
 * dialogs it made. The last test covers separate helpers for finding and recreating controls.
 */
#include "DialogTestSupport.h"

#include "platform/gui/GuiStyle.h"
#include "ui/dialogs/ControlFunctions.h"
#include "ui/dialogs/CoolControls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CoolControlsTest : public DialogFrameworkTest
{
protected:
    void SetUp() override
    {
        DialogFrameworkTest::SetUp();
        // Has to be in place before a test creates a dialog, since controls are picked up at
        // creation.
        GetCtrlManager().InstallHook();
    }
};

// Binds two fields to CTestField objects, whose hoverLeft counter shows how often a field was told
// that the mouse left it.
class CFieldDialog : public CPDialog
{
public:
    CFieldDialog() : CPDialog(kAnchorTemplate) {}
    BOOL OnInitDialog() override
    {
        name.SubclassDlgItem(1002, this);
        change.SubclassDlgItem(1004, this);
        return CPDialog::OnInitDialog();
    }
    CTestField name, change;
};

// In screen coordinates, which is what HoverTick takes.
POINT CentreOf(CWnd* w)
{
    RECT r;
    w->GetWindowRect(&r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

} // namespace

TEST_F(CoolControlsTest, ClassTableChoosesTheHandler)
{
    // One row is one window description and the expected answer. Styles matter as much as the
    // class: an Edit with a client edge gets CCMEdit, one with only WS_BORDER gets no handler. The
    // lower-case "button" row shows that case does not matter there.
    struct Case
    {
        const char* className;
        DWORD style;
        DWORD exStyle;
        // The parent can change the answer: an Edit inside a simple ComboBox gets CCMEditCombo
        // even without an edge of its own.
        const char* parentClass;
        DWORD parentStyle;
        // Null means the window gets no handler.
        const char* handler;
        // Which child windows are to be looked at as well. This is independent of the handler: a
        // simple ComboBox has none itself but still answers All.
        CoolChildren children;
    } cases[] = {
        {"Button", BS_GROUPBOX, 0, "#32770", 0, nullptr, CoolChildren::None},
        {"Button", BS_PUSHBUTTON | BS_FLAT, 0, "#32770", 0, nullptr, CoolChildren::None},
        {"Button", BS_OWNERDRAW, 0, "#32770", 0, "CCMPushButton", CoolChildren::None},
        {"button", BS_AUTOCHECKBOX, 0, "#32770", 0, "CCMCheckBox", CoolChildren::None},
        {"Button", BS_3STATE, 0, "#32770", 0, "CCMCheckBox", CoolChildren::None},
        {"Button", BS_AUTORADIOBUTTON, 0, "#32770", 0, "CCMRadioButton", CoolChildren::None},
        {"Button", BS_DEFPUSHBUTTON, 0, "#32770", 0, "CCMPushButton", CoolChildren::None},
        {"ComboBox", CBS_SIMPLE, 0, "#32770", 0, nullptr, CoolChildren::All},
        {"OSTREL_DIALOGCOMBO", CBS_DROPDOWNLIST, 0, "#32770", 0, "CCMComboBox", CoolChildren::None},
        {"Edit", 0, WS_EX_CLIENTEDGE, "#32770", 0, "CCMEdit", CoolChildren::None},
        {"Edit", WS_BORDER, 0, "#32770", 0, nullptr, CoolChildren::None},
        {"Edit", 0, 0, "ComboBox", CBS_SIMPLE, "CCMEditCombo", CoolChildren::None},
        {"OSTREL_CALENDARDEVIATION", 0, WS_EX_CLIENTEDGE, "#32770", 0, "CCMEdit", CoolChildren::None},
        {"ListBox", 0, WS_EX_CLIENTEDGE, "#32770", 0, "CCMControl", CoolChildren::None},
        {"OSTREL_PDATECONTROL", 0, 0, "#32770", 0, nullptr, CoolChildren::None},
        {"SysListView32", 0, WS_EX_CLIENTEDGE, "#32770", 0, "CCMControl", CoolChildren::First},
        {"SHELLDLL_DefView", 0, 0, "#32770", 0, nullptr, CoolChildren::First},
        {"SysDateTimePick32", 1, WS_EX_CLIENTEDGE, "#32770", 0, "CCMDateTime", CoolChildren::First},
        {"SysMonthCal32", 0, 0, "#32770", 0, "CCMControl", CoolChildren::None},
        {"msctls_updown32", 0, 0, "#32770", 0, "CCMUpDown", CoolChildren::None},
        {"ScrollBar", 0x10, 0, "#32770", 0, nullptr, CoolChildren::None},
        {"ScrollBar", SBS_VERT, 0, "#32770", 0, "CCMScrollBar", CoolChildren::None},
        {"ComboBoxEx32", 0, 0, "#32770", 0, nullptr, CoolChildren::First},
        {"SysIPAddress32", 0, WS_EX_CLIENTEDGE, "#32770", 0, "CCMIPAddress", CoolChildren::None},
        {"msctls_trackbar32", 0, 0, "#32770", 0, "CCMTrackbar", CoolChildren::None},
        {"RichEdit20W", 0, WS_EX_CLIENTEDGE, "#32770", 0, "CCMControl", CoolChildren::None},
        {"SysHeader32", 0, 0, "SysListView32", 0, nullptr, CoolChildren::None},
        {"SysHeader32", 2, 0, "SysListView32", 0, "CCMHeaderCtrl", CoolChildren::None},
        {"ToolbarWindow32", 0x800, 0, "#32770", 0, nullptr, CoolChildren::None},
        {"ToolbarWindow32", 0, 0, "#32770", 0, "CCMToolbar", CoolChildren::All},
        {"SysTabControl32", 0, 0, "#32770", 0, "CCMTabControl", CoolChildren::First},
        {"GXEDIT", 0, WS_EX_CLIENTEDGE, "GXWND", 0, "CCMControl", CoolChildren::None},
        {"GXWND", 0, WS_EX_CLIENTEDGE, "#32770", 0, "CCMGXGrid", CoolChildren::None},
        {"OSTREL_PTREEWND", 0, WS_EX_CLIENTEDGE, "#32770", 0, "CCMControl", CoolChildren::None},
        {"Static", 0, WS_EX_CLIENTEDGE, "#32770", 0, nullptr, CoolChildren::None},
    };
    for (const Case& c : cases)
    {
        // Starts at None for each row, so an answer from the row before cannot carry over.
        CoolChildren children = CoolChildren::None;
        const char* handler = CoolHandlerForClass(c.className, c.style, c.exStyle, c.parentClass, c.parentStyle, &children);
        // Compared as text, not as pointers. Null becomes "none" because a std::string cannot be
        // built from a null pointer.
        EXPECT_EQ(std::string(handler ? handler : "none"), std::string(c.handler ? c.handler : "none"))
            << c.className << " " << c.style;
        EXPECT_EQ(children, c.children) << c.className;
    }
}

TEST_F(CoolControlsTest, DialogsAreRegisteredUnlessTheFlatLookIsSuspended)
{
    CCoolControlsManager& manager = GetCtrlManager();
    HWND suspended = nullptr;
    {
        // Suspends the flat look until the end of the block. It is declared before the dialog, so
        // it is still in force while the dialog is created and destroyed.
        CoolControlsSuspend off;
        EXPECT_EQ(IsFlatLookEnabled(), 0);
        CPDialog dlg(kAnchorTemplate);
        ASSERT_TRUE(dlg.Create(kAnchorTemplate));
        suspended = dlg.m_hWnd;
        EXPECT_FALSE(manager.HasDialog(suspended));
        EXPECT_EQ(manager.FindControl(dlg.GetDlgItem(1002)->m_hWnd), nullptr);
        dlg.DestroyWindow();
    }
    // Leaving the block has switched the look back on.
    EXPECT_EQ(IsFlatLookEnabled(), 1);
    {
        // Created before the suspension starts, so this dialog is registered, unlike the one made
        // below.
        CPDialog later(kAnchorTemplate);
        ASSERT_TRUE(later.Create(kAnchorTemplate));
        CoolControlsSuspend off;
        // A child made later in a dialog that was never registered is not added either.
        CPDialog never(kAnchorTemplate);
        ASSERT_TRUE(never.Create(kAnchorTemplate));
        HWND child = CreateWindowEx(WS_EX_CLIENTEDGE, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 12, never.m_hWnd, 4000);
        EXPECT_EQ(manager.FindControl(child), nullptr);
        // In the registered one it is.
        HWND registered = CreateWindowEx(WS_EX_CLIENTEDGE, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 12, later.m_hWnd, 4001);
        // The look is still suspended here. What counts for a new child is whether its dialog is
        // registered, not the switch at that moment.
        EXPECT_NE(manager.FindControl(registered), nullptr);
        EXPECT_TRUE(manager.HasDialog(later.m_hWnd));
        never.DestroyWindow();
        later.DestroyWindow();
    }
    EXPECT_EQ(manager.GetControlCount(), 0);  // every handler went with its window
    // The timer runs only while there are controls to watch; the hover test sees it running with a
    // dialog open.
    EXPECT_FALSE(manager.IsTimerRunning());
}

TEST_F(CoolControlsTest, HoverMovesTheHotStateAndTellsTheControlItLeft)
{
    CCoolControlsManager& manager = GetCtrlManager();
    CFieldDialog dlg;
    ASSERT_TRUE(dlg.Create(kAnchorTemplate));
    dlg.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    // These handlers belong to their windows and must not be used after the dialog is destroyed.
    auto* name = manager.FindControl(dlg.name.m_hWnd);
    auto* change = manager.FindControl(dlg.change.m_hWnd);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(manager.IsTimerRunning());
    EXPECT_TRUE(HasWidgetStyleClass(dlg.name.m_hWnd, "flat"));
    EXPECT_EQ(name->GetState() & 0x2, 0x2);  // lower than 30 pixels
    EXPECT_EQ(manager.FindControl(dlg.GetDlgItem(1001)->m_hWnd), nullptr);  // statics keep their look

    // A focused field also gets the "flat-hot" class, as the end of this test shows, so focus
    // would blur the hover checks.
    dlg.GetDlgItem(1005)->SetFocus();  // neither field is focused
    PumpGuiEvents();
    EXPECT_EQ(name->GetState() & 0x4, 0);
    manager.HoverTick(CentreOf(&dlg.name));
    // Bit 0x1 is the hot state; 0x4 further down is focus and 0x8 read-only.
    EXPECT_EQ(name->GetState() & 0x1, 0x1);
    EXPECT_TRUE(HasWidgetStyleClass(dlg.name.m_hWnd, "flat-hot"));
    EXPECT_EQ(manager.GetHotWindow(), dlg.name.m_hWnd);
    manager.HoverTick(CentreOf(&dlg.name));  // still over it: nothing new
    EXPECT_EQ(dlg.name.hoverLeft, 0);

    // A single tick does both halves of the move: the old field loses the hot state and is told
    // once, and the new one gains it.
    manager.HoverTick(CentreOf(&dlg.change));
    EXPECT_EQ(dlg.name.hoverLeft, 1);
    EXPECT_EQ(name->GetState() & 0x1, 0);
    EXPECT_FALSE(HasWidgetStyleClass(dlg.name.m_hWnd, "flat-hot"));
    EXPECT_EQ(change->GetState() & 0x1, 0x1);

    // While a window holds the mouse nothing changes.
    dlg.SetCapture();
    PumpGuiEvents();
    ASSERT_NE(GetCapture(), nullptr);
    {
        // The mouse is over the other field, but with the capture held the tick must leave the hot
        // state where it was.
        manager.HoverTick(CentreOf(&dlg.name));
        EXPECT_EQ(change->GetState() & 0x1, 0x1);
        EXPECT_EQ(name->GetState() & 0x1, 0);
        ReleaseCapture();
    }
    // Off every control: the hot one leaves.
    CRect window;
    dlg.GetWindowRect(&window);
    // Fifty pixels beyond the corner is outside the dialog and so outside its controls. The hot
    // window must then be null, not the last one.
    manager.HoverTick(POINT{window.right + 50, window.bottom + 50});
    EXPECT_EQ(dlg.change.hoverLeft, 1);
    EXPECT_EQ(manager.GetHotWindow(), nullptr);

    // The focused state and the read-only state follow the control.
    dlg.name.SetFocus();
    PumpGuiEvents();
    EXPECT_EQ(name->GetState() & 0x4, 0x4);
    EXPECT_TRUE(HasWidgetStyleClass(dlg.name.m_hWnd, "flat-hot"));
    dlg.change.ModifyStyle(0, ES_READONLY);
    // Called after the style change with nothing to set or clear; the read-only bit has to follow
    // the control's style.
    change->SetState(0, 0);
    EXPECT_EQ(change->GetState() & 0x8, 0x8);
    dlg.DestroyWindow();
}

TEST_F(CoolControlsTest, DisabledComboBoxesKeepTheWindowColours)
{
    CPDialog dlg(kAnchorTemplate);
    ASSERT_TRUE(dlg.Create(kAnchorTemplate));
    CWnd* combo = dlg.GetDlgItem(1007);
    combo->EnableWindow(FALSE);
    // Start values that match neither expected colour, so a call that left them alone would fail
    // the checks.
    COLORREF text = 1, back = 1;
    ASSERT_TRUE(GetPushedColours(combo->m_hWnd, &text, &back));
    EXPECT_EQ(text, RGB(0, 0, 0));
    EXPECT_EQ(back, RGB(255, 255, 255));
    dlg.DestroyWindow();
}

TEST_F(CoolControlsTest, ControlFunctions)
{
    CPDialog dlg(kAnchorTemplate);
    ASSERT_TRUE(dlg.Create(kAnchorTemplate));
    EXPECT_TRUE(IsPushButton(dlg.GetDlgItem(1005)));
    EXPECT_FALSE(IsPushButton(dlg.GetDlgItem(1002)));
    EXPECT_FALSE(IsPushButton(nullptr));

    EXPECT_EQ(FindFreeControlId(&dlg), 20001);
    CreateWindowEx(0, WC_STATIC, "", WS_CHILD, 0, 0, 1, 1, dlg.m_hWnd, 20001);
    CreateWindowEx(0, WC_STATIC, "", WS_CHILD, 0, 0, 1, 1, dlg.m_hWnd, 20002);
    // The search starts at 20001 and skips ids in use: with 20001 and 20002 taken the next is
    // 20003.
    EXPECT_EQ(FindFreeControlId(&dlg), 20003);

    CPDialog* found = nullptr;
    // The type of the pointer passed in selects the class that is searched for.
    EXPECT_TRUE(FindAncestorOfClass(dlg.GetDlgItem(1002), &found));
    EXPECT_EQ(found, &dlg);
    // A non-null value that is never followed. It is there to show that a failed search writes
    // null instead of leaving the pointer as it was.
    CPCtrl* notThere = reinterpret_cast<CPCtrl*>(1);
    EXPECT_FALSE(FindAncestorOfClass(dlg.GetDlgItem(1002), &notThere));
    EXPECT_EQ(notThere, nullptr);

    // The first control recreated keeps the first place among the siblings.
    CWnd* first = dlg.GetWindow(GW_CHILD);
    int firstId = first->GetDlgCtrlID();
    // Fetched now because the first control is about to be replaced; its neighbour stays and
    // proves the position afterwards.
    CWnd* second = first->GetWindow(GW_HWNDNEXT);
    // The first child is the special case, having no sibling before it to be placed after. From
    // here on the returned window is used, not the old pointer.
    CWnd* again = RecreateEditMultiline(first);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(dlg.GetWindow(GW_CHILD), again);
    EXPECT_EQ(again->GetDlgCtrlID(), firstId);
    EXPECT_EQ(again->GetWindow(GW_HWNDNEXT), second);
    CWnd* edit = RecreateEditMultiline(dlg.GetDlgItem(1004));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetStyle() & 0x44u, 0x44u);
    // The same for a control in the middle: it must still follow 1003, which keeps the tab order.
    // The text has to come along too.
    EXPECT_EQ(edit->GetWindow(GW_HWNDPREV)->GetDlgCtrlID(), 1003);
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "ökat med 12 %");
    // Still one line: Enter does not start a new line in it.
    edit->SetFocus();
    edit->SendMessage(WM_CHAR, '\r', 1);
    edit->GetWindowText(text);
    EXPECT_EQ(text.Find('\n'), -1);
    // A window without a parent cannot be recreated in place, so the same pointer comes back.
    EXPECT_EQ(RecreateEditMultiline(&dlg), &dlg);  // no parent
    dlg.DestroyWindow();
}
