/*
 * Tests a check list box in a real dialog, from its row states through user input to what it
 * draws. The fixture registers the template once, then for each test creates the dialog, ties the
 * list object to control 1001 and fills three rows. Tests change the list through its methods or
 * deliver mouse and key messages to its window. They read the outcome from the list, from the
 * commands the dialog has recorded, or from the calls recorded by a test device context.
 */
#include "platform/gdi/TestDC.h"
#include "platform/gui/CheckListBox.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kTemplate = 29530;

// Records the notifications of its list.
class CCheckDialog : public CDialog
{
public:
    CCheckDialog() : CDialog(kTemplate) {}
    std::vector<WPARAM> notices;
    // Keeps the raw WPARAM and returns TRUE without calling the base class, so a command ends here
    // once it is recorded.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        notices.push_back(wParam);
        return TRUE;
    }
    // The low word is the control's id and the high word the notification code. The record is not
    // emptied during a test, so counts add up: 1 after the click on the box, 2 after the space
    // bar.
    int Count(UINT code) const
    {
        int n = 0;
        for (WPARAM w : notices)
            n += LOWORD(w) == 1001 && HIWORD(w) == code ? 1 : 0;
        return n;
    }
};

class CheckListBoxTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        CString error;
        ASSERT_TRUE(RegisterDialogTemplateFile(ARDENO_FIXTURES "/gui/CheckListBox.dlg", error)) << error.GetString();
    }
    // The control must exist before it can be subclassed, and the list needs its window before
    // rows are added, so this order matters.
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(kTemplate));
        ASSERT_TRUE(list.SubclassDlgItem(1001, &dlg));
        dlg.ShowWindow(SW_SHOW);
        for (const char* text : {"Kundfordringar", "Skatteskulder", "Övriga skulder"})
            list.AddString(text);
        PumpGuiEvents();
    }
    // Pumping lets the events of the destruction run while dlg and list still exist; the key
    // states are reset so that none carries over into the next test.
    void TearDown() override
    {
        dlg.DestroyWindow();
        PumpGuiEvents();
        ResetKeyStates();
    }
    // A click at x in a row, as the user makes it.
    void ClickAt(int row, int x)
    {
        // Aims at the middle of the row: with a height of 16, row 1 is hit at y = 16 + 8 = 24.
        // This holds while the rows are equally high and the list is not scrolled.
        const int height = list.GetItemHeight(0);
        const LPARAM at = MAKELPARAM(static_cast<unsigned>(x), static_cast<unsigned>(row * height + height / 2));
        DeliverInput(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        DeliverInput(list.m_hWnd, WM_LBUTTONUP, 0, at);
    }
    CCheckDialog dlg;
    CCheckListBox list;
};

TEST_F(CheckListBoxTest, TheChecksFollowInsertionsAndDeletions)
{
    list.SetCheck(1, 1);
    list.Enable(2, FALSE);
    // The new row 0 pushes the others down, so the check moves from 1 to 2 and the disabled state
    // from 2 to 3; deleting it moves both back.
    list.InsertString(0, "Först");
    EXPECT_EQ(list.GetCheck(2), 1);
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_FALSE(list.IsEnabled(3));
    list.DeleteString(0);
    EXPECT_EQ(list.GetCheck(1), 1);
    EXPECT_FALSE(list.IsEnabled(2));
    EXPECT_TRUE(list.IsEnabled(0));
    list.ResetContent();
    list.AddString("Ny");
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_TRUE(list.IsEnabled(0));
    EXPECT_EQ(list.GetCheck(5), 0) << "outside the rows";
}

TEST_F(CheckListBoxTest, TheBoxAndTheSpaceBarTurnTheCheckADisabledRowRefusesIt)
{
    ClickAt(1, 60);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.GetCheck(1), 0) << "a click on the text only selects";
    EXPECT_EQ(dlg.Count(CLBN_CHKCHANGE), 0);
    ClickAt(1, 4);
    EXPECT_EQ(list.GetCheck(1), 1);
    EXPECT_EQ(dlg.Count(CLBN_CHKCHANGE), 1);
    // The space bar acts on the selected row, which is still row 1 from the clicks above.
    list.SetFocus();
    DeliverInput(list.m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    DeliverInput(list.m_hWnd, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_EQ(dlg.Count(CLBN_CHKCHANGE), 2);

    list.Enable(2, FALSE);
    ClickAt(2, 4);
    EXPECT_EQ(list.GetCheck(2), 0);
    EXPECT_EQ(dlg.Count(CLBN_CHKCHANGE), 2);
    // The program may still set it.
    list.SetCheck(2, 1);
    EXPECT_EQ(list.GetCheck(2), 1);
}

TEST_F(CheckListBoxTest, ADisabledRowDrawsGreyAndACheckedOneItsTick)
{
    list.SetCheck(0, 1);
    list.Enable(1, FALSE);
    // Calls DrawItem directly with a fresh context, so the calls belong to this row alone.
    // itemState stays 0, neither selected nor focused, which leaves the plain text colours. The
    // list is returned by value and outlives the context.
    auto draw = [&](int row) {
        CTestDeviceContext dc(200, 200, 96, 96, DT_RASDISPLAY);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_LISTBOX;
        item.CtlID = 1001;
        item.itemID = static_cast<UINT>(row);
        item.itemAction = ODA_DRAWENTIRE;
        item.hwndItem = list.m_hWnd;
        item.hDC = &dc;
        item.rcItem = RECT{0, 0, 150, 16};
        list.DrawItem(&item);
        return dc.Calls();
    };
    // Gives the first text drawn, or an empty call if there was none, which then fails the
    // comparison of the texts.
    auto textOf = [](const std::vector<CTestDCCall>& calls) {
        for (const CTestDCCall& c : calls)
            if (c.kind == "DrawText")
                return c;
        return CTestDCCall();
    };
    auto lines = [](const std::vector<CTestDCCall>& calls) {
        int n = 0;
        for (const CTestDCCall& c : calls)
            n += c.kind == "LineTo" ? 1 : 0;
        return n;
    };
    const std::vector<CTestDCCall> checked = draw(0);
    const std::vector<CTestDCCall> disabled = draw(1);
    EXPECT_EQ(textOf(checked).text, "Kundfordringar");
    EXPECT_EQ(textOf(checked).colour, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(textOf(disabled).text, "Skatteskulder");
    EXPECT_EQ(textOf(disabled).colour, GetSysColor(COLOR_GRAYTEXT));
    // The frame of four strokes, and the tick's two more.
    EXPECT_EQ(lines(disabled), 4);
    EXPECT_EQ(lines(checked), 6);
}

} // namespace
