/*
 * Tests how buttons and edits of a dialog answer style changes, mouse input, keys and state
 * messages. Each test gets a newly created and shown dialog, whose commands and drawing requests
 * are recorded instead of acted on. Input goes in through DeliverInput, the dialog driver or a
 * message sent directly. The checks then compare the records with the state that the controls
 * report, so a click that is announced but changes nothing can be told from one that does.
 */
#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/Controls.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kTemplate = 29070;

// Records its commands and the drawing requests of its owner-drawn button.
class CBehaviourDialog : public CDialog
{
public:
    CBehaviourDialog() : CDialog(kTemplate) {}
    std::vector<WPARAM> commands;
    // Holds copies of two fields, since the DRAWITEMSTRUCT belongs to the sender and may be gone
    // after the call.
    std::vector<std::pair<UINT, UINT>> draws;  // action, state
    // The base class is not called, so IDOK and IDCANCEL only leave a record and a test can go on
    // with the dialog after Enter or Escape.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(wParam);
        return TRUE;
    }
    void OnDrawItem(int, DRAWITEMSTRUCT* item) { draws.push_back({item->itemAction, item->itemState}); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBehaviourDialog, CDialog)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

// An edit that wants every key, as the program's multi-line fields do.
class CKeyEdit : public CEdit
{
public:
    std::vector<UINT> keys;
    // Default() hands the key on to the edit's normal handling after it is recorded; without it
    // Escape would not come out as IDCANCEL.
    void OnKeyDown(UINT vk, UINT, UINT)
    {
        keys.push_back(vk);
        Default();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CKeyEdit, CEdit)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class ControlBehaviourTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        CString error;
        ASSERT_TRUE(RegisterDialogTemplateFile(ARDENO_FIXTURES "/gui/ControlBehaviour.dlg", error)) << error.GetString();
    }
    void SetUp() override
    {
        ASSERT_TRUE(StartGuiForTests());
        ASSERT_TRUE(dlg.Create(kTemplate));
        dlg.ShowWindow(SW_SHOW);
        PumpGuiEvents();
    }
    // Key and button states are reset so that a press delivered in one test is not seen as held in
    // the next.
    void TearDown() override
    {
        dlg.DestroyWindow();
        PumpGuiEvents();
        ResetKeyStates();
    }
    // BN_CLICKED is 0, so a click on 1010 is recorded as plain 1010. The count runs from the start
    // of the test, which is why the expected values grow.
    size_t Clicks(int id) const
    {
        size_t n = 0;
        for (WPARAM w : dlg.commands)
            n += (LOWORD(w) == id && HIWORD(w) == BN_CLICKED) ? 1 : 0;
        return n;
    }
    CBehaviourDialog dlg;
};

TEST_F(ControlBehaviourTest, APushButtonMadeOwnerDrawnKeepsItsPlaceAndActsAsAButton)
{
    CWnd* button = dlg.GetDlgItem(1010);
    // Kept to show that the change of style leaves the same window in place: the handle,
    // rectangle, class name and text must all survive it.
    HWND handle = button->m_hWnd;
    CRect before;
    button->GetWindowRect(&before);
    // The button type is a number in the low bits and not a set of flags, so the whole mask is
    // cleared before the new type is put in.
    button->ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    PumpGuiEvents();
    EXPECT_EQ(dlg.GetDlgItem(1010)->m_hWnd, handle);
    CRect after;
    button->GetWindowRect(&after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(CString(button->GetWindowClassName()), "Button");
    CString text;
    button->GetWindowText(text);
    EXPECT_EQ(text, "Ändra");
    // A drawing request goes to the parent with the item's state.
    // The toolkit's own paints of the new button may come at any time: only the request sent
    // here counts.
    DRAWITEMSTRUCT probe{};
    probe.itemAction = ODA_DRAWENTIRE;
    probe.itemState = ODS_FOCUS | ODS_SELECTED;
    const size_t drawn = dlg.draws.size();
    // SendMessage returns only after the handler has run, so the probe can live on the stack and
    // the new record can be checked at once.
    dlg.SendMessage(WM_DRAWITEM, 1010, reinterpret_cast<LPARAM>(&probe));
    ASSERT_EQ(dlg.draws.size(), drawn + 1);
    EXPECT_EQ(dlg.draws.back(), std::make_pair(UINT(ODA_DRAWENTIRE), UINT(ODS_FOCUS | ODS_SELECTED)));

    // Pressed on the left button, a click only when it is released inside; the next paint
    // draws the pressed state.
    DeliverInput(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    EXPECT_TRUE(IsOwnerDrawButtonPressed(handle));
    EXPECT_EQ(::GetFocus(), handle);
    EXPECT_EQ(button->SendMessage(BM_GETSTATE) & (BST_PUSHED | BST_FOCUS), BST_PUSHED | BST_FOCUS);
    // No events are pumped after the press, so the change of the selected state is expected to be
    // waiting for its paint still.
    EXPECT_NE(GetOwnerDrawPendingChanges(handle) & ODA_SELECT, 0u);
    DeliverInput(handle, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    EXPECT_FALSE(IsOwnerDrawButtonPressed(handle));
    EXPECT_EQ(Clicks(1010), 1u);
    DeliverInput(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    // x = 400 lies outside the button, so this release ends the press without a click and the
    // count stays at 1.
    DeliverInput(handle, WM_LBUTTONUP, 0, MAKELPARAM(400, 4));
    EXPECT_EQ(Clicks(1010), 1u);
    button->SendMessage(BM_CLICK);
    EXPECT_EQ(Clicks(1010), 2u);

    dlg.GetDlgItem(1001)->SetFocus();
    PumpGuiEvents();
    EXPECT_EQ(button->SendMessage(BM_GETSTATE) & BST_FOCUS, 0);
    // BM_SETSTATE turns only the pushed look on and off, with no mouse involved.
    button->SendMessage(BM_SETSTATE, TRUE);
    EXPECT_EQ(button->SendMessage(BM_GETSTATE) & BST_PUSHED, BST_PUSHED);
    button->SendMessage(BM_SETSTATE, FALSE);
    EXPECT_FALSE(IsOwnerDrawButtonPressed(handle));
}

TEST_F(ControlBehaviourTest, ManualCheckBoxesAndRadioButtonsWaitForTheProgram)
{
    CDialogDriver driver(dlg);
    // The click is reported to the dialog, but the box stays unchecked until the program checks
    // it.
    driver.Click(1003);
    EXPECT_EQ(Clicks(1003), 1u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1003), 0u);
    // A group starts with no button checked; a click on a manual button changes nothing.
    EXPECT_EQ(dlg.IsDlgButtonChecked(1004), 0u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1005), 0u);
    driver.Click(1005);
    EXPECT_EQ(Clicks(1005), 1u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1005), 0u);
    dlg.CheckDlgButton(1005, BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1005), 1u);
    // Taking the check away does not hand it to the other button, so the group is back to none
    // checked.
    dlg.CheckDlgButton(1005, BST_UNCHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1004), 0u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1005), 0u);
    // The automatic kind checks itself and unchecks the others of its group only.
    dlg.CheckDlgButton(1004, BST_CHECKED);
    // 1004 was checked just before as a witness from the other group: it must still be checked
    // after both clicks here.
    driver.Click(1007);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1007), 1u);
    driver.Click(1006);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1006), 1u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1007), 0u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1004), 1u);
}

TEST_F(ControlBehaviourTest, AFocusWindowThatWantsAllKeysGetsEnterAndEscape)
{
    CKeyEdit multi;
    multi.SubclassDlgItem(1002, &dlg);
    // This is the question a dialog asks the focus window before it uses a key itself; the
    // multi-line edit claims all keys, the single-line one does not.
    EXPECT_NE(multi.SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS, 0);
    EXPECT_EQ(dlg.GetDlgItem(1001)->SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS, 0);
    multi.SetFocus();
    PumpGuiEvents();
    CDialogDriver driver(dlg);
    driver.PressKey(VK_RETURN);
    EXPECT_EQ(multi.keys, std::vector<UINT>{VK_RETURN});
    EXPECT_EQ(Clicks(IDOK), 0u);
    // Escape reaches the edit, which passes it on as IDCANCEL.
    driver.PressKey(VK_ESCAPE);
    EXPECT_EQ(multi.keys, (std::vector<UINT>{VK_RETURN, VK_ESCAPE}));
    EXPECT_EQ(Clicks(IDCANCEL), 1u);
    // A single-line edit leaves Enter to the dialog.
    dlg.GetDlgItem(1001)->SetFocus();
    PumpGuiEvents();
    driver.PressKey(VK_RETURN);
    EXPECT_EQ(Clicks(IDOK), 1u);
    // The window of 1002 lives until TearDown but multi ends with this scope, so the two must be
    // parted first.
    multi.UnsubclassWindow();
}

TEST_F(ControlBehaviourTest, EditsAlignByStyleAndCloseOtherWaysIn)
{
    CWnd* edit = dlg.GetDlgItem(1001);
    edit->ModifyStyle(0, ES_RIGHT);
    EXPECT_NE(edit->GetStyle() & ES_RIGHT, 0u);
    edit->ModifyStyle(ES_RIGHT, 0);
    EXPECT_FALSE(IsEditInputFiltered(edit->m_hWnd));
    // The filter is off for a new edit, and each call sets it outright, so one call with false is
    // enough to lift it.
    SetEditInputFiltered(edit->m_hWnd, true);
    EXPECT_TRUE(IsEditInputFiltered(edit->m_hWnd));
    SetEditInputFiltered(edit->m_hWnd, false);
    EXPECT_FALSE(IsEditInputFiltered(edit->m_hWnd));
    EXPECT_EQ(edit->SendMessage(WM_QUERYCORNERMARKS), 0);
}

} // namespace
