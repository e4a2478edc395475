/*
 * Works the dialog's combo field with its two drop-downs, a list and a month calendar, through
 * typed keys, mouse presses and focus changes. The fixture's dialog holds placeholders that a
 * field replaces when attached or bound; it fills the list from a small chart and records the
 * fills and notices that reach it. Helpers send input to the field's edit and pump pending events,
 * after which the tests ask for the open drop-down. Registered classes, dialog contexts and the
 * work area are shared by the process, so setup and teardown reset them in a fixed order, and a
 * drop-down is closed before its field goes.
 */
#include "../../platform/os/TempHome.h"
#include "FixedClock.h"

#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"
#include "platform/gui/SystemInfo.h"
#include "system/AppSupport.h"
#include "ui/controls/PComboDialog.h"
#include "ui/controls/PDateControl.h"
#include "ui/controls/PKalenderDialog.h"
#include "ui/dialogs/DialogContext.h"
#include "values/DDate.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

// The template comes from the fixture file read in SetUpTestSuite. The three ids below are items
// in it whose place a field takes.
constexpr UINT kFieldsTemplate = 29600;
constexpr int kAccountId = 1001;
constexpr int kDateId = 1002;
constexpr int kLastId = 1003;

// The profile values a test sets ("ForceAutoDropDownSetting").
class CComboTestAppSupport : public CAppSupport
{
public:
    std::map<CString, int> values;
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    int GetProfileInt(const char*, const char* key, int defaultValue) override
    {
        // find is used and not the index operator, which would add a zero for an unknown key and
        // hide the caller's default from then on.
        auto it = values.find(key);
        return it == values.end() ? defaultValue : it->second;
    }
};

struct Notice
{
    UINT message;
    WPARAM wParam;
};

// One request to fill the list. wholeText is false when the text was a part just typed and the
// list should be narrowed by it.
struct Fill
{
    int ctrlId;
    CString text;
    bool wholeText;
};

// The dialog of the fields: it fills the account list from its chart, records the notices of
// its fields, the fills and the new-button presses, and keeps IDCANCEL from closing it.
class CComboTestDialog : public CPDialog2
{
public:
    CComboTestDialog() : CPDialog2(kFieldsTemplate, nullptr) {}

    // A tab separates the columns. The four-digit number in front also makes the row's key, and
    // the order here is the unsorted order of the list.
    std::vector<CString> rows{"1930\tKassa", "1940\tBank", "2440\tLeverantörsskulder", "3010\tFörsäljning",
                              "4010\tInköp av varor"};
    std::vector<Fill> fills;
    std::vector<Notice> notices;
    int fieldColumn = 0;
    int cancels = 0;
    int newPresses = 0;
    // Starts as true, so the check that the drop-down was closed passes only if OnComboNewButton
    // ran and looked.
    bool dropDownOpenAtNew = true;
    // Called after the notice has been recorded; a test may use it to change or destroy windows in
    // the middle of a notice.
    std::function<void(UINT, WPARAM)> onNotice;

    // The column that goes into the field when a row is taken: 0 gives "1940", 1 gives "Bank", and
    // -1 joins them as "1940 - Bank".
    int GetComboFieldColumn(int) override { return fieldColumn; }
    void FillComboList(int ctrlId, CListBox* list, const CString& text, bool wholeText) override
    {
        fills.push_back(Fill{ctrlId, text, wholeText});
        // A list of another kind is left alone, though the request has been recorded by then.
        auto* l = dynamic_cast<CPComboDialogList*>(list);
        if (!l)
            return;
        // Emptied first, since a fill replaces the rows; otherwise every typed character would add
        // the matches once more.
        l->ClearItems();
        // Matching is from the start of the row: "1" keeps 1930 and 1940 but not 3010, and an
        // empty text keeps all five. The row 1930 gets the key "K1930".
        for (const CString& row : rows)
            if (RowMatchesPattern(row, text))
                l->AddItemWithKey(row, "K" + row.Left(4));
    }
    CString GetComboHeaderText(int) override { return "Konto\tBenämning"; }
    void OnComboNewButton(int) override
    {
        ++newPresses;
        // Looks at the moment of the call, as the test needs to know whether the drop-down was
        // closed before the dialog heard of the button.
        dropDownOpenAtNew = GetOpenDropDown() != nullptr;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded and then passed on, since the base class has its own work with these notices,
        // unlike the cancel command below.
        if (message == CPM_CHANGED || message == CPM_EDITDONE)
        {
            notices.push_back(Notice{message, wParam});
            if (onNotice)
                onNotice(message, wParam);
        }
        // Counted and stopped here, so the dialog stays open and a test can press Escape more than
        // once.
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)
        {
            ++cancels;
            return 0;
        }
        return CPDialog2::WindowProc(message, wParam, lParam);
    }
};

LPARAM PointParam(int x, int y)
{
    return MAKELPARAM(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

// The coordinates are relative to the window that gets the message, so the rectangle must be too.
LPARAM Centre(const RECT& r)
{
    return PointParam((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

class DialogComboTest : public TempHomeTest
{
protected:
    // The templates stay registered for the whole suite; only the dialogs made from them come and
    // go per test.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        CString error;
        ASSERT_TRUE(RegisterDialogTemplateFile(ARDENO_FIXTURES "/gui/ComboFields.dlg", error)) << error.GetString();
    }

    void SetUp() override
    {
        TempHomeTest::SetUp();
        // Settings and contexts are cleared before the support object and the dialog are made, so
        // both start without anything from an earlier test.
        ResetDialogLibrary();
        ResetComboDialogContext();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        SetEditSelectAllOnFocus(1, 0);
        app.emplace();
        // Gives the placement code a known screen, whatever display the tests run on. TearDown
        // takes it away again before the member it points to is gone.
        SetWorkAreaForTesting(&screen);
        ASSERT_TRUE(dialog.Create(kFieldsTemplate, nullptr));
        // A fixed place away from the corner leaves room on the left, where the placement tests
        // expect a drop-down to shift.
        dialog.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dialog.ShowWindow(SW_SHOW);
        PumpGuiEvents();
    }

    void TearDown() override
    {
        // The drop-down goes while its field and dialog still exist; the pump after it lets posted
        // messages arrive before their windows disappear.
        CPDialogCombo::CloseOpenDropDown();
        PumpGuiEvents();
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
        PumpGuiEvents();
        SetWorkAreaForTesting(nullptr);
        // Destroyed after the dialog, whose fields may still ask it for settings while they close.
        app.reset();
        ResetComboDialogContext();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // The dialog made again, with its placeholders, for the next field of a table of cases.
    void ReopenDialog()
    {
        // Same order as in TearDown: drop-down, pending messages, then the window. The new dialog
        // has its placeholders back, so the next field can be attached to the same id.
        CPDialogCombo::CloseOpenDropDown();
        PumpGuiEvents();
        dialog.DestroyWindow();
        PumpGuiEvents();
        ASSERT_TRUE(dialog.Create(kFieldsTemplate, nullptr));
        dialog.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dialog.ShowWindow(SW_SHOW);
        PumpGuiEvents();
    }

    // The account field on item 1001, with the focus in its edit.
    CPDialogCombo& Account(bool* autoDrop = nullptr)
    {
        // The setting is given before the field is attached. The pointer may be null, and typing
        // then opens the list.
        account.InitAutoDropDown(autoDrop);
        account.Attach(&dialog, kAccountId, nullptr);
        FocusEdit(account);
        return account;
    }

    // The date field bound to the value on item 1002.
    CPDialogCombo& DateField(const CPDate& defaultDate = CPDate())
    {
        // The dialog makes this field itself, so it is looked up by its id afterwards. The binding
        // needs the combo class to be registered.
        EXPECT_TRUE(dialog.ConnectDateField(date, kDateId, defaultDate));
        auto* field = dynamic_cast<CPDialogCombo*>(dialog.GetDlgItem(kDateId));
        EXPECT_NE(field, nullptr);
        FocusEdit(*field);
        return *field;
    }

    // The focus reaches the edit once the X server has given its window the input focus,
    // which on a loaded machine can be well after the request: wait for it.
    static void FocusEdit(CPDialogCombo& field)
    {
        field.edit->SetFocus();
        EXPECT_TRUE(WaitForGui([&] { return CWnd::GetFocus() == field.edit; })) << "the edit never took the focus";
    }
    // Sends one WM_CHAR per byte, which suits the plain ASCII texts used here. An empty text sends
    // nothing and only pumps.
    static void Type(CPDialogCombo& field, const char* text)
    {
        for (const char* p = text; *p; ++p)
            DeliverInput(field.edit->m_hWnd, WM_CHAR, static_cast<unsigned char>(*p), 1);
        PumpGuiEvents();
    }
    static void Key(CPDialogCombo& field, UINT vk, UINT message = WM_KEYDOWN)
    {
        DeliverInput(field.edit->m_hWnd, message, vk, 1);
        // The key may have closed the field or its window, so the release is sent only if the edit
        // is still there.
        if (field.edit && field.edit->m_hWnd)
            DeliverInput(field.edit->m_hWnd, WM_KEYUP, vk, 1);
        PumpGuiEvents();
    }
    // Null when nothing is open and also when the open drop-down is a calendar, so a test sees at
    // once that the wrong kind came up.
    static CPComboDialog* OpenList() { return dynamic_cast<CPComboDialog*>(GetOpenDropDown()); }
    static CPKalenderDialog* OpenCalendar() { return dynamic_cast<CPKalenderDialog*>(GetOpenDropDown()); }
    static CString EditText(CPDialogCombo& field) { return field.GetText(); }
    // The press alone takes the row and closes the list, so no release is sent to a window that
    // may be gone. The row must exist and be visible.
    static void ClickRow(CPComboDialog& dropDown, int row)
    {
        RECT r;
        dropDown.list.CListBox::GetItemRect(row, &r);
        DeliverInput(dropDown.list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, Centre(r));
        PumpGuiEvents();
    }
    // The month calendar of the date field's drop-down, opened with Down; null when none opened.
    CPDateControl* DropCalendar(CPDialogCombo& field)
    {
        // Down opens the drop-down only while it is closed; in an open one it moves the selection.
        Key(field, VK_DOWN);
        CPKalenderDialog* open = OpenCalendar();
        return open ? static_cast<CPDateControl*>(open->calendarData->GetCalendar()) : nullptr;
    }
    // The size of the field's drop-down, opened once with Down.
    CSize OpenedSize(CPDialogCombo& field)
    {
        // Measures the real size, as the placement cases are worked out from it.
        Key(field, VK_DOWN);
        CRect r;
        if (CPBaseComboDialog* open = GetOpenComboDropDown())
            open->GetWindowRect(&r);
        CPDialogCombo::CloseOpenDropDown();
        return r.Size();
    }
    // A work area and the screen position expected for the upper left corner of the drop-down in
    // it.
    struct Placement
    {
        RECT work;
        int left;
        int top;
    };
    // Opens the drop-down with Down in each work area and checks where it lies.
    void CheckPlacements(CPDialogCombo& field, const std::vector<Placement>& cases)
    {
        for (const Placement& c : cases)
        {
            SetWorkAreaForTesting(&c.work);
            Key(field, VK_DOWN);
            CPBaseComboDialog* open = GetOpenComboDropDown();
            ASSERT_NE(open, nullptr);
            CRect r;
            open->GetWindowRect(&r);
            EXPECT_EQ(r.left, c.left) << c.work.left << "-" << c.work.right << "/" << c.work.bottom;
            EXPECT_EQ(r.top, c.top) << c.work.left << "-" << c.work.right << "/" << c.work.bottom;
            // Closed after each case, because the place is chosen on opening and the next Down
            // would otherwise only move a row.
            CPDialogCombo::CloseOpenDropDown();
        }
    }
    // In screen coordinates, like the work areas and the drop-down's own rectangle.
    CRect FieldRect(CPDialogCombo& field)
    {
        CRect r;
        field.GetWindowRect(&r);
        return r;
    }

    RECT screen{0, 0, 1280, 1024};
    // Made in SetUp and not with the fixture, so it comes after the temporary home and the cleared
    // contexts.
    std::optional<CComboTestAppSupport> app;
    // Optional so that a test can take the class away and bring it back. Standing before the
    // dialog, it outlives it.
    std::optional<CRegisterDialogCombo> comboClass{std::in_place};
    CRegisterDateControl dateClass;
    ClockAt20140115 clock;
    CComboTestDialog dialog;
    // Declared after the dialog and so destroyed before it; the same holds for the date value.
    CPDialogCombo account;
    CDDate date;
};

// ---- The field ----------------------------------------------------------------------------------

TEST_F(DialogComboTest, FieldTakesThePlaceholdersPlaceInTheTabOrder)
{
    CPDialogCombo last;
    last.Attach(&dialog, kLastId, nullptr);
    ASSERT_NE(last.m_hWnd, nullptr);
    EXPECT_EQ(dialog.GetDlgItem(kLastId), &last);
    // The last field must follow Cancel directly and have nothing behind it, which is where its
    // placeholder stood.
    EXPECT_EQ(dialog.GetDlgItem(IDCANCEL)->GetWindow(GW_HWNDNEXT), &last);
    EXPECT_EQ(last.GetWindow(GW_HWNDNEXT), nullptr);
    Account();
    // Checked from both sides: item 1010 comes just before the field and 1011 just after it.
    EXPECT_EQ(dialog.GetDlgItem(1010)->GetWindow(GW_HWNDNEXT), &account);
    EXPECT_EQ(account.GetWindow(GW_HWNDNEXT), dialog.GetDlgItem(1011));
    // The edit takes the first id the dialog leaves free; a second attach changes nothing.
    EXPECT_EQ(account.editId, 20001);
    // The same number as in the other field: the id is free among the dialog's own items, but it
    // does not tell one field's edit from another's.
    EXPECT_EQ(last.editId, 20001);
    CPDialogComboEdit* edit = account.edit;
    account.Attach(&dialog, kAccountId, nullptr);
    // Attaching again must not build a second edit, or pointers held to the first would be left
    // hanging.
    EXPECT_EQ(account.edit, edit);
    EXPECT_EQ(CPDialog2::GetCtrlOfWindow(&account), static_cast<CPCtrl*>(&account));
}

TEST_F(DialogComboTest, TypingOpensTheListOnlyWhereTheSettingAllows)
{
    struct Case
    {
        bool hasSetting;
        bool setting;
        bool openedByTyping;
    };
    // Without a setting typing opens the list; with one, its value decides.
    const Case cases[] = {{false, false, true}, {true, true, true}, {true, false, false}};
    for (const Case& c : cases)
    {
        // Declared before the field that keeps a pointer to it, so it is destroyed later than the
        // field.
        bool setting = c.setting;
        CPDialogCombo field;
        field.InitAutoDropDown(c.hasSetting ? &setting : nullptr);
        field.Attach(&dialog, kAccountId, nullptr);
        FocusEdit(field);
        Type(field, "1");
        EXPECT_EQ(OpenList() != nullptr, c.openedByTyping) << c.hasSetting << c.setting;
        if (!c.openedByTyping)
        {
            // Down, or Alt+Down, opens it all the same.
            Key(field, VK_DOWN);
            EXPECT_NE(OpenList(), nullptr);
            CPDialogCombo::CloseOpenDropDown();
            Key(field, VK_DOWN, WM_SYSKEYDOWN);
            EXPECT_NE(OpenList(), nullptr);
        }
        // The drop-down never takes the focus from the field.
        EXPECT_EQ(CWnd::GetFocus(), field.edit);
        // The field is about to leave its scope, and the next case needs the placeholder it
        // replaced.
        ReopenDialog();
    }
}

TEST_F(DialogComboTest, TypingWhileTheListIsOpenRefillsItWithTheTypedText)
{
    CPDialogCombo& field = Account();
    Type(field, "19");
    CPComboDialog* open = OpenList();
    ASSERT_NE(open, nullptr);
    // At least two: the 1 opens the list and fills it, and the 9 fills it again.
    ASSERT_GE(dialog.fills.size(), 2u);
    EXPECT_EQ(dialog.fills.back().text, "19");
    // Every fill a typed character causes is one for part of the text.
    for (const Fill& f : dialog.fills)
    {
        EXPECT_EQ(f.ctrlId, kAccountId);
        EXPECT_FALSE(f.wholeText) << f.text.GetString();
    }
    // 1930 and 1940 are the rows that begin with 19.
    EXPECT_EQ(open->list.GetCount(), 2);
    // The mark for a part of the text lasts only for the fill; afterwards the edit is back to
    // whole text.
    EXPECT_TRUE(field.edit->wholeText);
    // Backspace counts as typing too.
    DeliverInput(field.edit->m_hWnd, WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(dialog.fills.back().text, "1");
    EXPECT_FALSE(dialog.fills.back().wholeText);
    // The count stays at two because no other account begins with 1.
    EXPECT_EQ(OpenList()->list.GetCount(), 2);
    // Delete too, and the rest of the text refines the list.
    field.edit->SetSel(0, 0);
    // The caret stands before the remaining 1, so Delete empties the field and the whole chart
    // returns.
    Key(field, VK_DELETE);
    EXPECT_EQ(EditText(field), "");
    EXPECT_EQ(dialog.fills.back().text, "");
    EXPECT_FALSE(dialog.fills.back().wholeText);
    EXPECT_EQ(OpenList()->list.GetCount(), 5);
}

TEST_F(DialogComboTest, EscapeClosesTheListOrCancelsTheDialog)
{
    CPDialogCombo& field = Account();
    Type(field, "1");
    ASSERT_NE(OpenList(), nullptr);
    Key(field, VK_ESCAPE);
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(CWnd::GetFocus(), field.edit);
    // The first Escape is used up by the list; only the second, with nothing open, reaches the
    // dialog as a cancel.
    EXPECT_EQ(dialog.cancels, 0);
    EXPECT_EQ(EditText(field), "1");
    Key(field, VK_ESCAPE);
    EXPECT_EQ(dialog.cancels, 1);
}

TEST_F(DialogComboTest, TabTakesTheOpenListsRowAndMovesToTheNextField)
{
    CPDialogCombo& field = Account();
    Type(field, "19");
    ASSERT_NE(OpenList(), nullptr);
    // The list is open already, so this Down picks the first row, 1930, which Tab then takes into
    // the field.
    Key(field, VK_DOWN);
    Key(field, VK_TAB);
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(EditText(field), "1930");
    CWnd* focus = CWnd::GetFocus();
    // Tab both takes the row and moves on; the focus ends on the date item, with the list closed.
    EXPECT_EQ(focus, dialog.GetDlgItem(kDateId)) << (focus ? focus->GetWindowClassName().GetString() : "none") << " "
                                                 << (focus ? focus->GetDlgCtrlID() : 0);
}

TEST_F(DialogComboTest, FocusElsewhereClosesTheOpenListTakingItsRow)
{
    CPDialogCombo& field = Account();
    Type(field, "19");
    ASSERT_NE(OpenList(), nullptr);
    // Picks row 1930, so that there is a choice to take over when the list closes later.
    Key(field, VK_DOWN);
    // While the focus stays on the field (or in the drop-down) the list stays open.
    CloseDropDownLeftByFocus();
    ASSERT_NE(OpenList(), nullptr);
    // The list's own window counts as inside the drop-down, so a focus there would not close it.
    EXPECT_TRUE(OpenList()->HoldsFocus(OpenList()->list.m_hWnd));
    // The focus goes to another field, as a click there or a program's SetFocus moves it.
    dialog.GetDlgItem(1004)->SetFocus();
    PumpGuiEvents();
    ASSERT_NE(OpenList(), nullptr) << "the field alone does not close it";
    CloseDropDownLeftByFocus();
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(EditText(field), "1930") << "the current choice is taken over";
    // Called once more with nothing open, which has to do nothing.
    CloseDropDownLeftByFocus();
}

// The page that holds a field closes while the field's list is open (a command closes the page
// under it): the list goes with the field, and the next input reaches for nothing of either.
TEST_F(DialogComboTest, AListOpenWhenItsFieldIsDestroyedGoesWithIt)
{
    // Held by pointer so that the test decides when the field object goes, separately from its
    // window.
    auto field = std::make_unique<CPDialogCombo>();
    field->Attach(&dialog, kAccountId, nullptr);
    FocusEdit(*field);
    Type(*field, "19");
    ASSERT_NE(OpenList(), nullptr);
    // A second dialog takes the focus, so the field has lost it before its own page is destroyed.
    CComboTestDialog other;
    ASSERT_TRUE(other.Create(kFieldsTemplate, nullptr));
    other.ShowWindow(SW_SHOW);
    other.GetDlgItem(1004)->SetFocus();
    PumpGuiEvents();

    // The page's window goes first, then its object with the field, as a view is destroyed.
    dialog.DestroyWindow();
    // The window is already gone at this point; destroying the object must leave no open drop-down
    // that refers to it.
    field.reset();
    EXPECT_EQ(OpenList(), nullptr);
    // The next input (the application offers every input to this first).
    CloseDropDownLeftByFocus();
    // Handles whatever was still posted to the destroyed windows.
    PumpGuiEvents();
    EXPECT_EQ(OpenList(), nullptr);
    other.DestroyWindow();
}

TEST_F(DialogComboTest, ButtonClickClosesAnOpenListWithoutTakingARow)
{
    CPDialogCombo& field = Account();
    const CRect button = field.GetButtonRect();
    DeliverInput(field.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, Centre(button));
    // Press and release on the button count as one click, and the list must stay open after the
    // release.
    DeliverInput(field.m_hWnd, WM_LBUTTONUP, 0, Centre(button));
    PumpGuiEvents();
    CPComboDialog* open = OpenList();
    ASSERT_NE(open, nullptr);
    // The field is empty, so the fill is not narrowed and shows the whole chart.
    EXPECT_EQ(open->list.GetCount(), 5);
    Key(field, VK_DOWN);
    ASSERT_EQ(open->list.CListBox::GetCurSel(), 0);
    dialog.notices.clear();
    // Moving to the row had written its number into the field. With the text emptied, taking the
    // row on closing would show as 1930.
    field.SetText("");
    DeliverInput(field.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, Centre(button));
    PumpGuiEvents();
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(EditText(field), "");
}

TEST_F(DialogComboTest, ButtonImageFollowsTheDataAndTheEnabledState)
{
    struct Case
    {
        bool dateField;
        bool enabled;
        int image;
    };
    // The date field starts at image 2 and the list at 0, and a disabled field adds one: a
    // disabled date field gives 2 + 1 = 3.
    const Case cases[] = {{false, true, 0}, {false, false, 1}, {true, true, 2}, {true, false, 3}};
    CPDialogCombo& list = Account();
    CPDialogCombo& dates = DateField();
    for (const Case& c : cases)
    {
        CPDialogCombo& field = c.dateField ? dates : list;
        field.EnableWindow(c.enabled);
        EXPECT_EQ(field.GetButtonImageIndex(), c.image) << c.dateField << c.enabled;
        // A disabled field's edit takes no typing.
        EXPECT_EQ(field.edit->IsReadOnly(), !c.enabled);
        // Enabled again, since both fields are used by more than one case.
        field.EnableWindow(TRUE);
    }
}

TEST_F(DialogComboTest, ForcedSettingOverridesTheCallersFlag)
{
    // Set before Account() initialises the field. The zero turns opening by typing off although
    // the caller's flag is true.
    app->values["ForceAutoDropDownSetting"] = 0;
    bool callers = true;
    CPDialogCombo& field = Account(&callers);
    EXPECT_FALSE(field.ShouldAutoDrop());
    Type(field, "1");
    EXPECT_EQ(OpenList(), nullptr);
    field.SetAutoDrop(true);
    EXPECT_TRUE(field.GetAutoDrop());
    EXPECT_TRUE(callers);  // only the field's own copy changed
    // With a forced value the field points at its own copy, so SetAutoDrop has no way to reach the
    // caller's variable.
    EXPECT_EQ(field.autoDropSetting, &field.autoDropCopy);
}

TEST_F(DialogComboTest, DateBindingNeedsTheControlsLibrary)
{
    // Without the registered class no field can be made; the binding reports failure and the
    // placeholder stays in the dialog.
    comboClass.reset();
    CDDate value;
    EXPECT_FALSE(dialog.ConnectDateField(value, kDateId, CPDate()));
    EXPECT_EQ(dynamic_cast<CPDialogCombo*>(dialog.GetDlgItem(kDateId)), nullptr);
    comboClass.emplace();
    // The failed attempt must leave nothing behind, as the same value and item are bound again
    // here.
    EXPECT_TRUE(dialog.ConnectDateField(value, kDateId, CPDate()));
}

// ---- The list drop-down -------------------------------------------------------------------------

TEST_F(DialogComboTest, DropDownStaysInsideTheWorkArea)
{
    CPDialogCombo& field = Account();
    const CRect f = FieldRect(field);
    const CSize size = OpenedSize(field);
    // The cases below need a drop-down wider than its field.
    ASSERT_GT(size.cx, f.Width());
    const int w = size.cx, h = size.cy;
    // The second area ends one pixel too high for the drop-down to fit below. In the third, 20
    // pixels are missing on the right, so it moves 20 to the left; in the fourth the same shift is
    // wanted, but the left edge allows only 5.
    CheckPlacements(field, {
        {{0, 0, 1280, 1024}, f.left, f.bottom},                          // under the field
        {{0, 0, 1280, f.bottom + h - 1}, f.left, f.top - h},             // too low: above it
        {{0, 0, f.left + w - 20, 1024}, f.left - 20, f.bottom},          // too far right: shifted left
        {{f.left - 5, 0, f.left + w - 20, 1024}, f.left - 5, f.bottom},  // but not past the left edge
    });
}

TEST_F(DialogComboTest, ResizedDropDownGrowsUpwardsWhereTheWorkAreaEnds)
{
    CPDialogCombo& field = Account();
    const CRect f = FieldRect(field);
    // Leaves exactly 300 pixels below the field: enough for the height of 250, too little for 400.
    const RECT work{0, 0, 1280, f.bottom + 300};
    SetWorkAreaForTesting(&work);
    Key(field, VK_DOWN);
    CPBaseComboDialog* open = GetOpenComboDropDown();
    ASSERT_NE(open, nullptr);
    CRect before;
    open->GetWindowRect(&before);
    // The later expectations hold only if the drop-down starts out under the field.
    ASSERT_EQ(before.top, f.bottom);
    CPDialogCombo::ResizeOpenDropDown(-1, 250);  // still fits under the field
    CRect r;
    open->GetWindowRect(&r);
    EXPECT_EQ(r.top, f.bottom);
    EXPECT_EQ(r.Height(), 250);
    // The -1 passed for the width means that it stays as it is.
    EXPECT_EQ(r.Width(), before.Width());
    CPDialogCombo::ResizeOpenDropDown(1300, 400);  // too tall and too wide
    open->GetWindowRect(&r);
    // At 400 high the bottom edge comes to lie on the field's lower edge and the drop-down covers
    // the field, whereas one opened above it would end at the field's upper edge.
    EXPECT_EQ(r.bottom, f.bottom);
    // 1300 is wider than the whole area of 1280, so the left edge stops at 0 and does not go
    // negative.
    EXPECT_EQ(r.left, 0);
}

TEST_F(DialogComboTest, WideFieldWidensTheDropDown)
{
    CWnd* placeholder = dialog.GetDlgItem(kAccountId);
    CRect p;
    placeholder->GetWindowRect(&p);
    // MoveWindow takes a child's position in its parent's coordinates, while GetWindowRect gives
    // screen ones.
    dialog.ScreenToClient(&p);
    // Done before the field is attached, since the field takes over the rectangle of the
    // placeholder.
    placeholder->MoveWindow(p.left, p.top, 500, p.Height());
    CPDialogCombo& field = Account();
    Key(field, VK_DOWN);
    ASSERT_NE(OpenList(), nullptr);
    CRect r;
    OpenList()->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 500);
    CRect list;
    OpenList()->list.GetWindowRect(&list);
    EXPECT_GT(list.Width(), 400);  // the list follows the width
}

TEST_F(DialogComboTest, PlainListEndsBelowTheListAndHidesTheUnusedRows)
{
    // Neither a setting nor a new button is asked for, so the rows for the check box and the
    // button have nothing to show.
    CPDialogCombo& field = Account();
    Key(field, VK_DOWN);
    CPComboDialog* open = OpenList();
    ASSERT_NE(open, nullptr);
    CRect list, client;
    open->list.GetWindowRect(&list);
    open->ScreenToClient(&list);
    open->GetClientRect(&client);
    // The drop-down is cut off two pixels below the list, leaving no empty space for the hidden
    // rows.
    EXPECT_EQ(client.bottom, list.bottom + 2);
    EXPECT_FALSE(open->GetDlgItem(kComboAutoDropId)->IsWindowVisible());
    EXPECT_FALSE(open->GetDlgItem(kComboNewButtonId)->IsWindowVisible());
}

TEST_F(DialogComboTest, ClickOnARowWritesItsColumnAndTellsTheDialog)
{
    struct Case
    {
        int column;
        const char* text;
    };
    // All three cases click the same row; only the column setting differs.
    const Case cases[] = {{0, "1940"}, {1, "Bank"}, {-1, "1940 - Bank"}};
    for (const Case& c : cases)
    {
        dialog.fieldColumn = c.column;
        CPDialogCombo field;
        field.Attach(&dialog, kAccountId, nullptr);
        FocusEdit(field);
        Key(field, VK_DOWN);
        CPComboDialog* open = OpenList();
        ASSERT_NE(open, nullptr);
        // Drops what opening caused, so the first entry belongs to the click.
        dialog.notices.clear();
        ClickRow(*open, 1);
        EXPECT_EQ(OpenList(), nullptr);
        EXPECT_EQ(EditText(field), c.text);
        // The key comes from the row and does not depend on which column was written.
        EXPECT_EQ(field.GetSelectedText(), "K1940");
        ASSERT_GE(dialog.notices.size(), 2u);
        // The change is told before the end of editing. More notices may follow, which is why the
        // count above is only a lower limit.
        EXPECT_EQ(dialog.notices[0].message, CPM_CHANGED);
        EXPECT_EQ(dialog.notices[0].wParam, MAKEWPARAM(kAccountId, EN_CHANGE));
        EXPECT_EQ(dialog.notices[1].message, CPM_EDITDONE);
        // Checked again after the notices, since a handler could have formatted the text anew.
        EXPECT_EQ(EditText(field), c.text);
        ReopenDialog();
    }
}

TEST_F(DialogComboTest, RowUnderTheMouseIsTheHoverRowUntilTheMouseLeaves)
{
    CPDialogCombo& field = Account();
    Key(field, VK_DOWN);
    CPComboDialog* open = OpenList();
    ASSERT_NE(open, nullptr);
    RECT r;
    open->list.CListBox::GetItemRect(2, &r);
    DeliverInput(open->list.m_hWnd, WM_MOUSEMOVE, 0, Centre(r));
    EXPECT_EQ(open->list.hoverItem, 2);
    CRect client;
    open->list.GetClientRect(&client);
    // Twenty pixels outside the list, sent to it all the same, as happens while a window holds the
    // mouse.
    DeliverInput(open->list.m_hWnd, WM_MOUSEMOVE, 0, PointParam(client.right + 20, client.bottom + 20));
    EXPECT_EQ(open->list.hoverItem, -1);
    // The list may have taken the mouse to notice it leaving; a capture left over would disturb
    // the next test.
    if (CWnd::GetCapture())
        ::ReleaseCapture();
}

TEST_F(DialogComboTest, ArrowKeysMoveTheSelectionWithinTheRows)
{
    struct Case
    {
        bool startAtEnd;
        std::vector<UINT> keys;
        int row;
        const char* text;
    };
    // Opening selects no row. The first arrow goes to row 0, or to the last row, 4, when
    // startAtEnd is set, even if it is Up. Down, Down, Up goes 0, 1, 0, and the seven Downs reach
    // 4 after five and stay there.
    const Case cases[] = {
        {false, {VK_DOWN}, 0, "1930"},
        {true, {VK_DOWN}, 4, "4010"},
        {true, {VK_UP}, 4, "4010"},
        {false, {VK_DOWN, VK_DOWN, VK_UP}, 0, "1930"},
        {false, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, 4, "4010"},
    };
    for (const Case& c : cases)
    {
        CPDialogCombo field;
        // Set before the field is attached and opened, like its other options.
        field.startAtEnd = c.startAtEnd;
        field.Attach(&dialog, kAccountId, nullptr);
        FocusEdit(field);
        Key(field, VK_DOWN);  // opens the list
        ASSERT_NE(OpenList(), nullptr);
        for (UINT k : c.keys)
            Key(field, k);
        ASSERT_NE(OpenList(), nullptr);
        EXPECT_EQ(OpenList()->list.CListBox::GetCurSel(), c.row);
        // Each move writes its row into the field at once, while the list stays open.
        EXPECT_EQ(EditText(field), c.text);
        ReopenDialog();
    }
}

TEST_F(DialogComboTest, CancelWithoutARowClearsTheKeyAndKeepsTheText)
{
    CPDialogCombo& field = Account();
    // A key left from an earlier choice. It would no longer belong to the typed text, so closing
    // without a row has to clear it.
    field.SetSelectedText("K1930");
    Type(field, "19");
    ASSERT_NE(OpenList(), nullptr);
    Key(field, VK_ESCAPE);
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(EditText(field), "19");
    EXPECT_EQ(field.GetSelectedText(), "");
}

TEST_F(DialogComboTest, NewButtonClosesTheDropDownFirst)
{
    CPDialogCombo& field = Account();
    // The options are read when the drop-down is built, so they are set before Down opens it.
    field.showNewButton = true;
    field.newButtonText = "Nytt konto ...";
    Key(field, VK_DOWN);
    CPComboDialog* open = OpenList();
    ASSERT_NE(open, nullptr);
    CString caption;
    open->GetDlgItemText(kComboNewButtonId, caption);
    EXPECT_EQ(caption, "Nytt konto ...");
    EXPECT_TRUE(open->GetDlgItem(kComboNewButtonId)->IsWindowVisible());
    // Sent straight to the drop-down, as the button itself would report a click.
    open->SendMessage(WM_COMMAND, MAKEWPARAM(kComboNewButtonId, BN_CLICKED), 0);
    PumpGuiEvents();
    EXPECT_EQ(dialog.newPresses, 1);
    // The dialog may open a window of its own from this call, so the drop-down must already be
    // gone when it comes.
    EXPECT_FALSE(dialog.dropDownOpenAtNew);
}

TEST_F(DialogComboTest, RefillKeepsTheUsersSortUnlessTheListKeepsItsOrder)
{
    for (bool keepOrder : {false, true})
    {
        CPDialogCombo field;
        field.Attach(&dialog, kAccountId, nullptr);
        FocusEdit(field);
        Key(field, VK_DOWN);
        CPComboDialog* open = OpenList();
        ASSERT_NE(open, nullptr);
        // Descending by name puts Leverantörsskulder first, which is account 2440.
        open->OnHeaderSort(1, true);  // the name column, descending
        CString first;
        open->list.GetText(0, first);
        EXPECT_EQ(first.Left(4), "2440");
        // Event 1 makes the list keep the order in which it is filled, and 0 leaves sorting to the
        // user's choice.
        open->list.OnListEvent(keepOrder ? 1 : 0);
        open->Refill();
        open->list.GetText(0, first);
        // The refill adds the rows in chart order again: they stay so with 1930 first when the
        // order is kept, and are sorted back to 2440 otherwise.
        EXPECT_EQ(first.Left(4), keepOrder ? "1930" : "2440") << keepOrder;
        ReopenDialog();
    }
}

TEST_F(DialogComboTest, AutoDropCheckBoxWritesTheSetting)
{
    // The field keeps a pointer to this variable, so a change in the drop-down becomes visible
    // here.
    bool setting = true;
    CPDialogCombo& field = Account(&setting);
    field.showNewButton = true;
    Key(field, VK_DOWN);
    CPComboDialog* open = OpenList();
    ASSERT_NE(open, nullptr);
    CWnd* check = open->GetDlgItem(kComboAutoDropId);
    ASSERT_TRUE(check->IsWindowVisible());
    EXPECT_EQ(open->checkBox.GetCheck(), BST_CHECKED);
    open->checkBox.SetCheck(BST_UNCHECKED);
    // SetCheck only changes the mark; this message is what makes the drop-down read the box and
    // store its state.
    open->SendMessage(CPM_CHANGED, kComboAutoDropId, reinterpret_cast<LPARAM>(check->m_hWnd));
    EXPECT_FALSE(setting);
}

TEST_F(DialogComboTest, ParentMayDestroyTheDropDownWhileHearingOfTheChange)
{
    CPDialogCombo& field = Account();
    Key(field, VK_DOWN);
    ASSERT_NE(OpenList(), nullptr);
    int heard = 0;
    // Destroys the list from inside its own change notice. The code that sent the notice must not
    // use the drop-down after it returns.
    dialog.onNotice = [&](UINT message, WPARAM) {
        ++heard;
        if (message == CPM_CHANGED)
            if (CPComboDialog* open = OpenList())
                open->DestroyWindow();
    };
    Key(field, VK_DOWN);
    EXPECT_EQ(OpenList(), nullptr);
    // The end-of-editing notice would normally follow; with the drop-down gone it is left out.
    EXPECT_EQ(heard, 1);  // no notice after the drop-down went
    // The row's text was in the field before the dialog was told, so it survives the drop-down.
    EXPECT_EQ(EditText(field), "1930");
    // The callback refers to the local counter, and closing the dialog in TearDown may still send
    // notices.
    dialog.onNotice = nullptr;
}

TEST_F(DialogComboTest, ListDropDownScreenshot)
{
    // Room in the dialog's picture for the drop-down under the field.
    dialog.SetWindowPos(nullptr, 0, 0, 560, 420, SWP_NOMOVE | SWP_NOZORDER);
    PumpGuiEvents();
    // With a setting and a new button both rows below the list are shown, and the info text is
    // added, so the picture holds all the parts of the drop-down.
    bool autoDrop = true;
    CPDialogCombo& field = Account(&autoDrop);
    field.showNewButton = true;
    field.showInfoText = true;
    field.infoText = "Välj ett konto ur kontoplanen eller lägg upp ett nytt. Årets öppna poster visas först.";
    Type(field, "");
    Key(field, VK_DOWN);
    CPComboDialog* open = OpenList();
    ASSERT_NE(open, nullptr);
    // Ascending by name: the two Downs go to Bank and then to Försäljning, so the picture shows a
    // selected row inside the list.
    open->OnHeaderSort(1, false);
    Key(field, VK_DOWN);
    Key(field, VK_DOWN);
    PumpGuiEvents();
    CDialogDriver driver(dialog);
    EXPECT_TRUE(driver.SaveScreenAreaShot(GetTestProgramFolder() + "/combo-dropdown.png"));
}

// ---- The calendar drop-down ---------------------------------------------------------------------

TEST_F(DialogComboTest, CalendarOpensOnTheFieldsDateOrTheDefault)
{
    struct Case
    {
        CPDate defaultDate;
        const char* text;
        int year;
        int month;
    };
    // A readable date in the field comes first, then the default date, then the clock's today.
    // "ingen dag" is no date, so June 2013 from the default is shown.
    const Case cases[] = {
        {CPDate(), "", 2014, 1},
        {CPDate(2013, 6, 1), "", 2013, 6},
        {CPDate(2013, 6, 1), "ingen dag", 2013, 6},
        {CPDate(2013, 6, 1), "2012-11-05", 2012, 11},
    };
    for (const Case& c : cases)
    {
        // A new value for each case. The reopening at the end of the loop destroys the field bound
        // to it before the value goes out of scope.
        CDDate value;
        ASSERT_TRUE(dialog.ConnectDateField(value, kDateId, c.defaultDate));
        auto* field = dynamic_cast<CPDialogCombo*>(dialog.GetDlgItem(kDateId));
        ASSERT_NE(field, nullptr);
        FocusEdit(*field);
        field->SetText(c.text);
        Key(*field, VK_DOWN);
        CPKalenderDialog* open = OpenCalendar();
        ASSERT_NE(open, nullptr) << c.text;
        ASSERT_NE(open->calendarData, nullptr);
        EXPECT_EQ(open->calendarData->GetShownYear(), c.year) << c.text;
        EXPECT_EQ(open->calendarData->GetShownMonth(), c.month) << c.text;
        // The field goes with its window, and the value stays.
        ReopenDialog();
    }
}

TEST_F(DialogComboTest, CalendarStaysInsideTheWorkArea)
{
    CPDialogCombo& field = DateField();
    const CRect f = FieldRect(field);
    const CSize size = OpenedSize(field);
    // The same rules as for the list, worked out from the calendar's own size: one pixel too
    // little below puts it above, and 30 missing on the right shift it 30 to the left.
    CheckPlacements(field, {
        {{0, 0, 1280, 1024}, f.left, f.bottom},
        {{0, 0, 1280, f.bottom + size.cy - 1}, f.left, f.top - size.cy},
        {{0, 0, f.left + size.cx - 30, 1024}, f.left - 30, f.bottom},
    });
}

TEST_F(DialogComboTest, PressInsideTheCalendarKeepsItOpenUntilAPressOutside)
{
    CPDialogCombo& field = DateField();
    CPDateControl* calendar = DropCalendar(field);
    ASSERT_NE(calendar, nullptr);
    CPKalenderDialog* open = OpenCalendar();
    // The arrow changes the month without choosing a date, so the press gives the drop-down no
    // reason to close.
    DeliverInput(calendar->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, Centre(calendar->GetNextButtonRect()));
    DeliverInput(calendar->m_hWnd, WM_LBUTTONUP, 0, Centre(calendar->GetNextButtonRect()));
    PumpGuiEvents();
    EXPECT_TRUE(open->active);
    // While the calendar counts as active a close request is refused; otherwise the press inside
    // it would end it.
    EXPECT_FALSE(open->Close(false, 0));
    EXPECT_EQ(OpenCalendar(), open);
    // The press landed in the calendar, but the focus must still be in the field's edit.
    EXPECT_EQ(CWnd::GetFocus(), field.edit);
    // A press in the dialog makes it inactive, and the dialog closes it.
    DeliverInput(dialog.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(3, 3));
    // The closing may be posted and not done during the press, so the events are handled before
    // looking.
    PumpGuiEvents();
    EXPECT_EQ(OpenCalendar(), nullptr);
}

TEST_F(DialogComboTest, ClickOnADayWritesItAndTellsTheDialog)
{
    CPDialogCombo& field = DateField();
    CPDateControl* calendar = DropCalendar(field);
    ASSERT_NE(calendar, nullptr);
    dialog.notices.clear();
    const RECT cell = calendar->GetCellRect(calendar->IndexOfDate(CPDate(2014, 1, 20)));
    // The press alone chooses the day; the calendar closes on it, so no release follows.
    DeliverInput(calendar->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, Centre(cell));
    PumpGuiEvents();
    EXPECT_EQ(OpenCalendar(), nullptr);
    EXPECT_EQ(EditText(field), "2014-01-20");
    ASSERT_GE(dialog.notices.size(), 2u);
    // The field's item id in the low word and the notice code in the high word, the same for both
    // notices.
    const WPARAM expected = (0x300u << 16) | kDateId;
    EXPECT_EQ(dialog.notices[0].message, CPM_CHANGED);
    EXPECT_EQ(dialog.notices[0].wParam, expected);
    EXPECT_EQ(dialog.notices[1].message, CPM_EDITDONE);
    EXPECT_EQ(dialog.notices[1].wParam, expected);
    // The bound value is updated along with the text, so the dialog can read the date without
    // parsing the field.
    EXPECT_EQ(date.FormatDate(2, '-'), "2014-01-20");
    EXPECT_EQ(CWnd::GetFocus(), field.edit);
}

TEST_F(DialogComboTest, EscapeClosesTheCalendarWithoutADate)
{
    CPDialogCombo& field = DateField();
    // A date other than today, so an unwanted write from the calendar would be seen.
    field.SetText("2014-01-02");
    Key(field, VK_DOWN);
    ASSERT_NE(OpenCalendar(), nullptr);
    Key(field, VK_RIGHT);  // the calendar's focus moves on a day
    Key(field, VK_ESCAPE);
    EXPECT_EQ(OpenCalendar(), nullptr);
    // Moving about in the calendar writes nothing to the field before a day is chosen.
    EXPECT_EQ(EditText(field), "2014-01-02");
    // Escape was used up by the calendar and did not reach the dialog.
    EXPECT_EQ(dialog.cancels, 0);
}

TEST_F(DialogComboTest, CalendarDropDownScreenshot)
{
    // Enlarged so that the calendar under the field fits into the picture of the dialog's area.
    dialog.SetWindowPos(nullptr, 0, 0, 560, 420, SWP_NOMOVE | SWP_NOZORDER);
    PumpGuiEvents();
    CPDialogCombo& field = DateField();
    field.SetText("2014-01-20");
    Key(field, VK_DOWN);
    CPKalenderDialog* open = OpenCalendar();
    ASSERT_NE(open, nullptr);
    // Draws the whole calendar again just before the picture is taken, so it does not show a
    // half-painted state.
    open->calendarData->GetCalendar()->RepaintAll();
    CDialogDriver driver(dialog);
    EXPECT_TRUE(driver.SaveScreenAreaShot(GetTestProgramFolder() + "/calendar-dropdown.png"));
}

} // namespace
