/*
 * Exercises the CPCtrl mixin, which ties a control to an owner window and to a value, and the free
 * functions that notify parents and find windows and items. With a plain dialog as owner the mixin
 * acts on the item window itself; an owner that is a CPDialogControlHost gets the focus, enable
 * and show requests instead, and CHostDialog records them. A value shows itself through
 * LoadFromConnector and is read back by StoreToConnector. The tests share one template, registered
 * once, and create their dialogs from it.
 */
#include "platform/gui/Controls.h"
#include "platform/gui/DialogTestDriver.h"
#include "ui/dialogs/PCtrl.h"
#include "ui/dialogs/WindowFunctions.h"
#include "values/DInt.h"
#include "values/DString.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr UINT kTemplate = 29102;

// Registers the template with the items 10 to 14 that the tests address by number: two edits, a
// combo box, a list box and a button.
void RegisterTestTemplate()
{
    DialogTemplate t;
    t.id = kTemplate;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.cx = 160;
    t.cy = 90;
    DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    t.items.push_back(DialogItemTemplate{WC_EDIT, 10, "", child | WS_BORDER, 0, 5, 5, 60, 12});
    // WS_VISIBLE is masked out again, so item 11 exists but starts hidden, for the focus test that
    // must leave it alone.
    t.items.push_back(DialogItemTemplate{WC_EDIT, 11, "", (child | WS_BORDER) & ~WS_VISIBLE, 0, 5, 20, 60, 12});
    // For a combo box the height includes the list that drops down, hence 60 and not the 12 of an
    // edit.
    t.items.push_back(DialogItemTemplate{WC_COMBOBOX, 12, "", child | CBS_DROPDOWNLIST, 0, 80, 5, 60, 60});
    t.items.push_back(DialogItemTemplate{WC_LISTBOX, 13, "", child | WS_BORDER, 0, 80, 30, 60, 40});
    t.items.push_back(DialogItemTemplate{WC_BUTTON, 14, "Knapp", child, 0, 5, 60, 50, 14});
    RegisterDialogTemplate(t);
}

// A control of the framework: an edit with the mixin, showing and storing its connector.
class CTestEdit : public CEdit, public CPCtrl
{
public:
    // Counts the loads, so that a test can see whether storing a value makes it write back to the
    // control.
    int loads = 0;
    void LoadFromConnector() override
    {
        ++loads;
        SetWindowText(GetConnectorText(0));
    }
    void StoreToConnector() override
    {
        CString t;
        GetWindowText(t);
        SetConnectorText(t);
    }
};

// A dialog of the framework, recording what its controls ask of it.
class CHostDialog : public CDialog, public CPDialogControlHost
{
public:
    CHostDialog() : CDialog(kTemplate) {}
    std::vector<std::pair<int, bool>> gotos, enables, shows;
    // Reports success without moving the focus: the tests look at what was asked, not at its
    // effect.
    bool GotoControlById(int id, bool onlyIfVisible) override
    {
        gotos.emplace_back(id, onlyIfVisible);
        return true;
    }
    void EnableControl(int id, bool enable) override { enables.emplace_back(id, enable); }
    void ShowControl(int id, bool show) override { shows.emplace_back(id, show); }

    std::vector<std::pair<WPARAM, LPARAM>> notes;
    LRESULT OnChanged(WPARAM wParam, LPARAM lParam)
    {
        notes.emplace_back(wParam, lParam);
        // An answer unlike the default 0, so that the test can tell that it travels back to the
        // sender.
        return 5;
    }
    // Adds 1000 to the id it receives, so control 10 gets 1010 and a wrong id would show.
    LRESULT OnTip(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) + 1000; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHostDialog, CDialog)
    ON_MESSAGE(CPM_CHANGED, OnChanged)
    ON_MESSAGE(CPM_GETCTRLTOOLTIP, OnTip)
END_MESSAGE_MAP()

class PCtrlTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterTestTemplate();
    }
    void SetUp() override { ASSERT_TRUE(StartGuiForTests()); }
    void TearDown() override { PumpGuiEvents(); }
};

// An unbound mixin must take every call: questions give -1, 0, empty or false, and actions simply
// return.
TEST_F(PCtrlTest, WithoutOwnerOrConnectorEverythingAnswersTheDefaults)
{
    CPCtrl c;
    EXPECT_EQ(c.GetControlWnd(), nullptr);
    EXPECT_EQ(c.GetId(), -1);
    c.SetFocusToControl(true);
    c.EnableControl(false);
    EXPECT_EQ(c.RequestToolTip(7), 0);
    EXPECT_EQ(c.GetConnectorInt(5), -1);
    EXPECT_TRUE(c.GetConnectorText(0).IsEmpty());
    EXPECT_FALSE(c.IsConnectorValid());
    EXPECT_TRUE(c.GetControlRect().IsRectNull());
    EXPECT_FALSE(c.HitTest(1, 1));
    c.SetConnectorText("x");
    c.RefreshHover();
}

TEST_F(PCtrlTest, PlainDialogOwnerUsesTheItemWindowDirectly)
{
    CDialog dlg(kTemplate);
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.ShowWindow(SW_SHOW);
    CPCtrl hidden;
    hidden.SetOwner(&dlg, 11);
    EXPECT_FALSE(hidden.IsOwnerDialogHost());
    EXPECT_EQ(hidden.GetControlWnd(), dlg.GetDlgItem(11));
    EXPECT_FALSE(hidden.IsControlVisible());
    HWND before = GetFocus();
    // True asks for the focus only if the control is visible.
    hidden.SetFocusToControl(true);  // hidden: stays
    PumpGuiEvents();
    EXPECT_EQ(GetFocus(), before);

    CPCtrl edit;
    edit.SetOwner(&dlg, 10);
    edit.EnableControl(false);
    EXPECT_FALSE(edit.IsControlEnabled());
    // Enabled again before the focus call, since a disabled window does not take the focus.
    edit.EnableControl(true);
    edit.SetFocusToControl(true);
    PumpGuiEvents();
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(10)->m_hWnd);
    // The rectangle is in pixels of the dialog, so the template's dialog units are converted for
    // the comparison.
    EXPECT_EQ(edit.GetControlRect(), DialogUnitsToPixels(5, 5, 60, 12));
    edit.ShowControl(false);
    EXPECT_FALSE(dlg.GetDlgItem(10)->IsWindowVisible());
    dlg.DestroyWindow();
}

TEST_F(PCtrlTest, FrameworkDialogOwnerGetsTheFocusEnableAndShowCalls)
{
    CHostDialog dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    CPCtrl c;
    c.SetOwner(&dlg, 10);
    EXPECT_TRUE(c.IsOwnerDialogHost());
    c.SetFocusToControl(false);
    c.EnableControl(false);
    c.ShowControl(true);
    EXPECT_EQ(dlg.gotos, (std::vector<std::pair<int, bool>>{{10, false}}));
    EXPECT_EQ(dlg.enables, (std::vector<std::pair<int, bool>>{{10, false}}));
    EXPECT_EQ(dlg.shows, (std::vector<std::pair<int, bool>>{{10, true}}));
    EXPECT_TRUE(dlg.GetDlgItem(10)->IsWindowEnabled());  // the dialog decides, not the mixin
    EXPECT_EQ(c.RequestToolTip(0), 1010);

    // Notifications carry (code, id) and the control's window.
    CWnd* item = dlg.GetDlgItem(10);
    // The id goes into the low word of wParam and the code into the high word. The form without a
    // code leaves the high word zero, so the second note is plain 10. Both return the dialog's
    // answer.
    EXPECT_EQ(NotifyParentOfControlEx(CPM_CHANGED, item, EN_CHANGE), 5);
    EXPECT_EQ(NotifyParentOfControl(item, CPM_CHANGED), 5);
    ASSERT_EQ(dlg.notes.size(), 2u);
    EXPECT_EQ(dlg.notes[0].first, MAKEWPARAM(10, EN_CHANGE));
    EXPECT_EQ(dlg.notes[0].second, reinterpret_cast<LPARAM>(item->m_hWnd));
    EXPECT_EQ(dlg.notes[1].first, 10u);
    EXPECT_EQ(NotifyParentOfControl(nullptr, CPM_CHANGED), 0);
    dlg.DestroyWindow();
}

// Binds a value to an edit and lets each of them die first in turn: the control goes before the
// number, then the text goes before the control. The survivor must drop its link and stay usable.
TEST_F(PCtrlTest, BoundEditShowsAndStoresItsValueAndOutlivesOrIsOutlived)
{
    CDialog dlg(kTemplate);
    ASSERT_TRUE(dlg.Create(kTemplate));
    CDInt count;
    count.SetValue(12);
    {
        CTestEdit edit;
        ASSERT_TRUE(edit.SubclassDlgItem(10, &dlg));
        edit.SetOwner(&dlg, 10);
        // Attaching shows the value at once; the text is checked with no separate load.
        count.Attach(&edit);
        CDialogDriver drv(dlg);
        EXPECT_EQ(drv.Text(10), CString("12"));
        EXPECT_EQ(edit.GetConnectorInt(0), 12);
        EXPECT_TRUE(edit.IsConnectorValid());

        count.SetValue(13);
        EXPECT_EQ(drv.Text(10), CString("13"));
        drv.SetText(10, "44");
        // Taken before storing, to show that the edit is not loaded again by its own change, which
        // would overwrite what the user typed.
        int loads = edit.loads;
        edit.StoreToConnector();
        EXPECT_EQ(count.GetValue(), 44);
        EXPECT_EQ(edit.loads, loads);  // the value did not write back
        // Not a whole number: after storing, the value reports itself invalid.
        drv.SetText(10, "4x");
        edit.StoreToConnector();
        EXPECT_FALSE(edit.IsConnectorValid());
        // Detaches the object from the window before the block ends; the dialog and its item live
        // on and are bound to another edit below.
        edit.UnsubclassWindow();
    }
    EXPECT_EQ(count.GetCtrl(), nullptr);
    count.SetValue(1);  // no control to reach

    CTestEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(10, &dlg));
    {
        CDString name;
        name = "Ödeshög";
        name.Attach(&edit);
        EXPECT_EQ(CDialogDriver(dlg).Text(10), CString("Ödeshög"));
    }
    EXPECT_EQ(edit.GetConnector(), nullptr);
    EXPECT_TRUE(edit.GetConnectorText(0).IsEmpty());
    edit.UnsubclassWindow();
    dlg.DestroyWindow();
}

// The inside state is -1 before the first move, 1 inside and 0 outside.
TEST_F(PCtrlTest, HoverFlipsOnlyWhenTheInsideStateChanges)
{
    CDialog dlg(kTemplate);
    ASSERT_TRUE(dlg.Create(kTemplate));
    dlg.ShowWindow(SW_SHOW);
    PumpGuiEvents();
    CPCtrl button;
    button.SetOwner(&dlg, 14);
    EXPECT_EQ(button.GetHoverInside(), -1);
    button.OnMouseMoveHover(0, 3, 3);
    EXPECT_EQ(button.GetHoverInside(), 1);
    EXPECT_TRUE(button.IsHoverTracking());
    EXPECT_EQ(GetHotWindow(), dlg.GetDlgItem(14));
    // Five pixels left of the button. The state turns to outside, but the button remains the hot
    // window; OnNcDestroyCtrl lets go of it below.
    button.OnMouseMoveHover(0, -5, 3);
    EXPECT_EQ(button.GetHoverInside(), 0);
    EXPECT_EQ(GetHotWindow(), dlg.GetDlgItem(14));
    button.OnNcDestroyCtrl();
    EXPECT_EQ(GetHotWindow(), nullptr);
    dlg.DestroyWindow();
}

TEST_F(PCtrlTest, WindowFunctionsFindClassesParentsAndItems)
{
    CDialog dlg(kTemplate);
    ASSERT_TRUE(dlg.Create(kTemplate));
    CWnd* edit = dlg.GetDlgItem(10);
    EXPECT_TRUE(IsWindowOfClass(edit, "EDIT"));
    EXPECT_TRUE(IsWindowOfClass(edit->m_hWnd, "edit"));
    EXPECT_FALSE(IsWindowOfClass(edit, "Button"));
    // The cast chooses the overload for handles, as a bare nullptr would fit the window pointer
    // too.
    EXPECT_FALSE(IsWindowOfClass(static_cast<HWND>(nullptr), "Edit"));
    EXPECT_TRUE(IsDescendantOf(&dlg, edit));
    // A window does not count as its own descendant.
    EXPECT_FALSE(IsDescendantOf(&dlg, &dlg));
    EXPECT_FALSE(IsDescendantOf(&dlg, nullptr));

    SetWindowTextId(edit, 737);
    EXPECT_EQ(CDialogDriver(dlg).Text(10), CString("Ogiltigt värde."));

    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(12));
    combo->AddString("Bank");
    combo->AddString("Ränta");
    combo->SetCurSel(0);
    // The match ignores case for Swedish letters too: "RÄNTA" finds "Ränta" at index 1 and selects
    // it.
    EXPECT_EQ(SelectComboItemByText(&dlg, 12, "RÄNTA"), 1);
    EXPECT_EQ(combo->GetCurSel(), 1);
    // A text that is not found gives -1 and leaves the earlier selection.
    EXPECT_EQ(SelectComboItemByText(&dlg, 12, "Saknas"), -1);
    EXPECT_EQ(combo->GetCurSel(), 1);
    auto* list = static_cast<CListBox*>(dlg.GetDlgItem(13));
    list->AddString(CString('x', 400));  // longer than any fixed buffer
    list->AddString("Moms");
    // The long first item has to be passed on the way to the match at index 1.
    EXPECT_EQ(SelectListBoxItemByText(&dlg, 13, "moms"), 1);

    // The dialog must be on the screen before its edit can take the focus that is read below.
    dlg.ShowWindow(SW_SHOW);
    edit->SetFocus();
    PumpGuiEvents();
    EXPECT_EQ(GetFocusControlId(), 10);
    dlg.DestroyWindow();
}

} // namespace
