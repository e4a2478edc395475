/*
 * Sends keyboard and mouse input to the drop-down fields of grid cells and checks what opens,
 * which cell is current afterwards and what reaches the data. The fixture attaches the data to a
 * grid in a real dialog. A test enters a cell, gets the field that lies over it, presses keys in
 * that field's editor and then looks at the open drop-down. GUI events are pumped between the
 * steps, so that queued messages are handled before anything is checked.
 */
#include "GridTestSupport.h"

#include "platform/gui/Messages.h"
#include "ui/controls/PKalenderDialog.h"
#include "ui/controls/grids/GridDialogCombo.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/dialogs/PDialog2.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr UINT kGridTemplate = 3;
constexpr int kGridId = 1001;

enum Column { kText, kAccount, kDate, kColumns };

// Entries with an account picked from a list and a date from the calendar.
class CAccountEntryData : public CPGridData
{
public:
    // The dates cover three cases for the calendar: a valid day, a text that is no date, and an
    // empty cell.
    std::vector<std::vector<CString>> rows{{"Kassa", "1930", "2014-03-10"},
                                           {"Bank", "1940", "ingen dag"},
                                           {"Årets moms", "2650", ""}};
    int stores = 0;
    // hasAutoDrop says whether the list offers its check box at all; autoDrop is the setting that
    // the box shows and changes.
    bool hasAutoDrop = false;
    bool autoDrop = true;

    int GetRowCount() override { return static_cast<int>(rows.size()); }
    int GetColCount() override { return kColumns; }
    CString& GetCellText(CString& text, int row, int col) override
    {
        text = rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
        return text;
    }
    bool StoreCellText(int row, int col, const CString& text) override
    {
        ++stores;
        rows[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
        return true;
    }
    bool IsReadOnly(int, int) override { return false; }
    int GetCellControl(int, int col) override { return col == kAccount ? 612 : col == kDate ? 634 : 608; }
    bool FillComboList(int, int, int, CPComboDialogList* list, char* typed, const CString&) override
    {
        // The typed text arrives as a heap buffer that this method must release, even though the
        // list here does not depend on it.
        std::free(typed);
        list->ClearItems();
        for (const char* row : {"1930\tKassa", "1940\tBank", "2650\tRedovisningskonto för moms"})
            list->AddItemWithKey(row, CString(row).Left(4));
        return true;
    }
    bool HasComboAutoDropSetting(int, int, int) override { return hasAutoDrop; }
    // Hands out the address of the field, so a change in the drop-down is written straight into
    // this object.
    bool* GetComboAutoDropSetting(int, int, int) override { return &autoDrop; }
};

class GridDialogComboTest : public GridDialogTest
{
protected:
    void SetUp() override
    {
        GridDialogTest::SetUp();
        ResetDialogLibrary();
        ResetComboDialogContext();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ASSERT_TRUE(dialog.Create(kGridTemplate, nullptr));
        dialog.ShowWindow(SW_SHOW);
        grid.AttachData(&dialog, kGridId, &data, nullptr);
        PumpGuiEvents();
    }
    void TearDown() override
    {
        // A test can end with a drop-down still open. It is closed while the dialog and its grid
        // still have their windows.
        CPDialogCombo::CloseOpenDropDown();
        PumpGuiEvents();
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
        PumpGuiEvents();
        ResetComboDialogContext();
        ResetDialogLibrary();
        GridDialogTest::TearDown();
    }
    // Makes the data cell current with the grid focused; its field opens over it.
    CGridDialogCombo* Enter(int row, int col)
    {
        grid.SetFocus();
        PumpGuiEvents();
        // Data rows and columns count from 0, but the grid's own row 0 and column 0 are headings,
        // hence the + 1. CurrentCell takes it off again.
        EXPECT_TRUE(grid.SetCurrentCell(row + 1, col + 1, GX_SCROLLINVIEW | GX_UPDATENOW | GX_ACTIVE));
        PumpGuiEvents();
        // Null when the cell's control is of another type. Enter returns a value, so it cannot use
        // ASSERT itself; callers must check the result before using it.
        auto* field = dynamic_cast<CGridDialogCombo*>(grid.GetCurrentCellControl());
        if (field && field->edit)
            field->edit->SetFocus();
        PumpGuiEvents();
        return field;
    }
    static void Key(CGridDialogCombo* field, UINT vk)
    {
        // Keys go to the field's inner editor even while a drop-down is open, which is how Escape
        // closes the calendar.
        HWND edit = field->edit->m_hWnd;
        DeliverInput(edit, WM_KEYDOWN, vk, 1);
        DeliverInput(edit, WM_KEYUP, vk, 1);
        PumpGuiEvents();
    }
    // Null both when nothing is open and when the open drop-down is of the other kind.
    static CPComboDialog* OpenList() { return dynamic_cast<CPComboDialog*>(GetOpenDropDown()); }
    static CPKalenderDialog* OpenCalendar() { return dynamic_cast<CPKalenderDialog*>(GetOpenDropDown()); }
    // The point holds the row in x and the column in y, as in the expected values CPoint(row,
    // column).
    CPoint CurrentCell()
    {
        ROWCOL r = 0, c = 0;
        grid.GetKitCurrentCell(r, c);
        return CPoint(static_cast<int>(r) - 1, static_cast<int>(c) - 1);
    }

    CPDialog2 dialog{kGridTemplate, nullptr};
    CAccountEntryData data;
    CPGrid grid;
    // Constructed with the fixture, so it exists before SetUp creates the dialog; as the last
    // member it is destroyed first.
    std::optional<CRegisterDialogCombo> comboClass{std::in_place};
};

TEST_F(GridDialogComboTest, GridRegistersTheThreeFields)
{
    for (int id : {612, 634, 877})
    {
        auto* field = dynamic_cast<CGridDialogCombo*>(grid.GetRegisteredControl(id));
        ASSERT_NE(field, nullptr) << id;
        EXPECT_EQ(field->buttonWidth, 15);
        EXPECT_TRUE(field->IsGridCell());
    }
    // The date field must share the very object that the grid data returns, not one of its own.
    EXPECT_EQ(dynamic_cast<CGridDialogCombo*>(grid.GetRegisteredControl(634))->dataObject,
              static_cast<CObject*>(data.GetDateCellData(-1, -1)));
}

TEST_F(GridDialogComboTest, DownOpensTheListWhileUpMovesToThePreviousRow)
{
    CGridDialogCombo* field = Enter(1, kAccount);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetText(), "1940");
    Key(field, VK_DOWN);
    EXPECT_NE(OpenList(), nullptr);
    EXPECT_EQ(CurrentCell(), CPoint(1, kAccount));
    EXPECT_TRUE(CDialogDriver(dialog).SaveScreenAreaShot(GetTestProgramFolder() + "/grid-combo-dropdown.png"));
    // The list is closed first, so that Up meets a field without an open list and moves the grid
    // instead.
    CPDialogCombo::CloseOpenDropDown();
    PumpGuiEvents();
    Key(field, VK_UP);
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(CurrentCell(), CPoint(0, kAccount));
}

TEST_F(GridDialogComboTest, ChosenRowIsStoredInTheCellAtOnce)
{
    CGridDialogCombo* field = Enter(0, kAccount);
    ASSERT_NE(field, nullptr);
    Key(field, VK_DOWN);
    CPComboDialog* open = OpenList();
    ASSERT_NE(open, nullptr);
    RECT r;
    // The qualified call takes CListBox's own version, bypassing any override in the list's class.
    // Index 2 is the third entry, "2650", and the click goes to the middle of its rectangle.
    open->list.CListBox::GetItemRect(2, &r);
    DeliverInput(open->list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(static_cast<unsigned>((r.left + r.right) / 2), static_cast<unsigned>((r.top + r.bottom) / 2)));
    PumpGuiEvents();
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(data.rows[0][kAccount], "2650");
    // At least one store is required; the exact number is left open.
    EXPECT_GE(data.stores, 1);
    EXPECT_EQ(CurrentCell(), CPoint(0, kAccount));  // the cell is not left
}

TEST_F(GridDialogComboTest, CheckBoxChangesTheGridDatasSetting)
{
    // Set before the list opens, since the check box is expected to be visible only with this
    // setting.
    data.hasAutoDrop = true;
    CGridDialogCombo* field = Enter(0, kAccount);
    ASSERT_NE(field, nullptr);
    Key(field, VK_DOWN);
    CPComboDialog* open = OpenList();
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->GetDlgItem(kComboAutoDropId)->IsWindowVisible());
    EXPECT_EQ(open->checkBox.GetCheck(), BST_CHECKED);
    open->checkBox.SetCheck(BST_UNCHECKED);
    // SetCheck changes the mark without notifying anyone, so the message that a click would lead
    // to is sent by hand.
    open->SendMessage(CPM_CHANGED, kComboAutoDropId, 0);
    EXPECT_FALSE(data.autoDrop);
}

TEST_F(GridDialogComboTest, DateCellsOpenOnTheirOwnMonth)
{
    struct Case
    {
        int row;
        int year;
        int month;
    };
    const CPDate today = CPDate::CPDateToday();
    // Row 0 comes back after the invalid date to show that the fallback to today does not stick,
    // and the empty row 2 then shows that March 2014 does not linger either.
    const Case cases[] = {{0, 2014, 3}, {1, today.GetYear(), today.GetMonth()}, {0, 2014, 3}, {2, today.GetYear(), today.GetMonth()}};
    for (const Case& c : cases)
    {
        CGridDialogCombo* field = Enter(c.row, kDate);
        ASSERT_NE(field, nullptr);
        Key(field, VK_DOWN);
        CPKalenderDialog* open = OpenCalendar();
        ASSERT_NE(open, nullptr) << c.row;
        EXPECT_EQ(open->calendarData->GetShownYear(), c.year) << c.row;
        EXPECT_EQ(open->calendarData->GetShownMonth(), c.month) << c.row;
        // Closes the calendar so that the next round starts with nothing open.
        Key(field, VK_ESCAPE);
        EXPECT_EQ(OpenCalendar(), nullptr);
    }
}

TEST_F(GridDialogComboTest, LeftAtTheStartOfTheTextMovesToThePreviousCell)
{
    CGridDialogCombo* field = Enter(0, kAccount);
    ASSERT_NE(field, nullptr);
    // The caret stands between "19" and "30", so Left has room to move within the text.
    field->edit->SetSel(2, 2);
    Key(field, VK_LEFT);
    EXPECT_EQ(CurrentCell(), CPoint(0, kAccount));  // inside the text the caret moves
    field->edit->SetSel(0, 0);
    Key(field, VK_LEFT);
    EXPECT_EQ(CurrentCell(), CPoint(0, kText));
    // Starts at -1 so that the zeros below must come from GetSel: the field that was left keeps
    // its caret at the start.
    int start = -1, end = -1;
    field->edit->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
}

} // namespace
