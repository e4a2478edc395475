/*
 * Runs list boxes of a real dialog and checks what they ask, draw, answer and notify. The lists
 * send their questions and notifications to the parent, so the dialog acts as the recorder: its
 * handlers append to vectors, which the tests then read. The template file is registered once for
 * the suite, before any dialog is created from it. Each test gets a new dialog, so its records
 * hold nothing from an earlier test. Input is delivered straight to a control's window, at points
 * worked out from the fixed row height.
 */
#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/Controls.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr UINT kTemplate = 29520;
constexpr int kRowHeight = 18;

struct Draw
{
    UINT list;
    int row;
    UINT state;
    RECT rect;
};

// Gives the row height, records every row drawn and every list notification.
class CListDialog : public CDialog
{
public:
    CListDialog() : CDialog(kTemplate) {}
    std::vector<UINT> measured;  // the list of each question
    std::vector<Draw> draws;
    std::vector<WPARAM> notices;
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // Ends the command here: the base class is not called, so CDialog's own command handling
        // does not run for this dialog.
        notices.push_back(wParam);
        return TRUE;
    }
    LRESULT OnMeasure(WPARAM, LPARAM lParam)
    {
        // The height is answered by writing into the caller's struct, not by the return value,
        // which only says that the message was handled.
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        measured.push_back(item->CtlID);
        item->itemHeight = kRowHeight;
        return TRUE;
    }
    void OnDrawItem(int, DRAWITEMSTRUCT* item)
    {
        // Copies the fields out because the struct belongs to the message and must not be kept
        // after it.
        draws.push_back(Draw{item->CtlID, static_cast<int>(item->itemID), item->itemState, item->rcItem});
    }
    size_t Count(UINT id, UINT code) const
    {
        size_t n = 0;
        // The low word of a WM_COMMAND wParam is the control's id and the high word the
        // notification code; both must match, as all the lists report to this one dialog.
        for (WPARAM w : notices)
            n += LOWORD(w) == id && HIWORD(w) == code ? 1 : 0;
        return n;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CListDialog, CDialog)
    ON_MESSAGE(WM_MEASUREITEM, OnMeasure)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

// Answers the key questions of a list with LBS_WANTKEYBOARDINPUT: Down is its own, 'x' goes to
// row 2, everything else to the default.
class CAskingList : public CListBox
{
public:
    int VKeyToItem(UINT key, UINT) override { return key == VK_DOWN ? -2 : -1; }
    int CharToItem(UINT ch, UINT) override { return ch == 'x' ? 2 : -1; }
};

class OwnerDrawListTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        CString error;
        ASSERT_TRUE(RegisterDialogTemplateFile(ARDENO_FIXTURES "/gui/OwnerDrawList.dlg", error)) << error.GetString();
    }
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(kTemplate));
        dlg.ShowWindow(SW_SHOW);
        single = static_cast<CListBox*>(dlg.GetDlgItem(1001));
        extended = static_cast<CListBox*>(dlg.GetDlgItem(1002));
        ASSERT_TRUE(single && extended);
        // Lets the events of creating and showing run out before the test body starts.
        PumpGuiEvents();
    }
    void TearDown() override
    {
        dlg.DestroyWindow();
        PumpGuiEvents();
        ResetKeyStates();
    }
    void Fill(CListBox* list, int n)
    {
        // Appends rows named "Rad 0", "Rad 1" and so on. They all begin with the same letter,
        // which the character search relies on, and up to ten of them keep the same order in a
        // sorted list.
        for (int i = 0; i < n; ++i)
        {
            CString t;
            t.Format("Rad %d", i);
            list->AddString(t);
        }
    }
    // A client point three pixels into the row: row 2 gives y = 2 * 18 + 3 = 39, within 36 to 53.
    // This holds only while the list is scrolled to the top.
    LPARAM RowPoint(int row) { return MAKELPARAM(5, static_cast<unsigned>(row * kRowHeight + 3)); }
    CListDialog dlg;
    CListBox* single = nullptr;
    CListBox* extended = nullptr;
};

TEST_F(OwnerDrawListTest, AsksTheRowHeightOnceAndHasEveryVisibleRowAndThePlaceAfterTheLastDrawn)
{
    Fill(single, 3);
    single->SetCurSel(1);
    single->SetFocus();
    // Drops what was drawn during set-up and filling, so the records come from the repaint forced
    // below.
    dlg.draws.clear();
    single->Invalidate();
    single->UpdateWindow();
    PumpGuiEvents();
    std::vector<Draw> mine;
    for (const Draw& d : dlg.draws)
        if (d.list == 1001)
            mine.push_back(d);
    // Three rows and the place after them make four draws. There may be more than one paint pass,
    // so only the last four are compared.
    ASSERT_GE(mine.size(), 4u);
    std::vector<Draw> last(mine.end() - 4, mine.end());
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(last[static_cast<size_t>(i)].row, i);
        EXPECT_EQ(last[static_cast<size_t>(i)].rect.top, i * kRowHeight);
        EXPECT_EQ(last[static_cast<size_t>(i)].rect.bottom, (i + 1) * kRowHeight);
    }
    EXPECT_EQ(last[0].state, 0u);
    EXPECT_EQ(last[1].state, ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(last[3].state, 0u);  // after the last row: nothing selected, no focus
    // The measure records are not cleared with the draws, so this covers the whole life of the
    // list, including the rows added after it was created.
    EXPECT_EQ(std::count(dlg.measured.begin(), dlg.measured.end(), 1001u), 1);
    RECT r;
    // Row 2 of three exists and starts at 36; row 7 does not, and gives the error value.
    EXPECT_EQ(single->GetItemRect(2, &r), 1);
    EXPECT_EQ(r.top, 2 * kRowHeight);
    EXPECT_EQ(single->GetItemRect(7, &r), LB_ERR);
}

TEST_F(OwnerDrawListTest, ListMessagesAnswerAsTheSystemListBox)
{
    CListBox* sorted = static_cast<CListBox*>(dlg.GetDlgItem(1003));
    // Sorted, these become Bank, kassa, äpple, Öre: the accented letters have byte values above
    // the plain ones, and ä comes before ö in them.
    for (const char* t : {"Öre", "äpple", "Bank", "kassa"})
        sorted->AddString(t);
    CString first;
    sorted->GetText(0, first);
    EXPECT_STREQ(first, "Bank");  // the list box's own order: cp1252 bytes without case
    sorted->GetText(2, first);
    EXPECT_STREQ(first, "äpple");
    EXPECT_EQ(single->InsertString(1, "x"), LB_ERR);  // beyond the end of an empty list
    // An index of -1 appends, here as row 0. The insert at 0 that follows pushes "a" down to row
    // 1.
    EXPECT_EQ(single->InsertString(-1, "a"), 0);
    EXPECT_EQ(single->InsertString(0, "b"), 0);
    EXPECT_EQ(single->GetCount(), 2);
    EXPECT_EQ(single->SetItemData(1, 77), 0);
    EXPECT_EQ(single->GetItemData(1), 77u);
    // An index past the end is refused, and also leaves no row selected.
    EXPECT_EQ(single->SetCurSel(5), LB_ERR);
    EXPECT_EQ(single->GetCurSel(), -1);
    EXPECT_EQ(single->GetSel(0), 0);
    EXPECT_EQ(single->SetSel(0, TRUE), LB_ERR);  // no multiple selection
    // With the two rows already there this makes 22, so 21 is the last valid index. Asking for it
    // as top row succeeds, yet the list stops scrolling earlier.
    Fill(single, 20);
    EXPECT_EQ(single->SetTopIndex(10), 0);
    EXPECT_EQ(single->GetTopIndex(), 10);
    EXPECT_EQ(single->SetTopIndex(21), 0);  // the last rows fill the view
    EXPECT_LT(single->GetTopIndex(), 21);
    // The caret row lies above the view at this point, so the list scrolls up just far enough to
    // make it the top row.
    EXPECT_EQ(single->SetCaretIndex(3), 0);
    EXPECT_EQ(single->GetCaretIndex(), 3);
    EXPECT_EQ(single->GetTopIndex(), 3);  // scrolled into view
    single->SendMessage(WM_SETREDRAW, FALSE, 0);
    EXPECT_TRUE(IsWindowFrozen(single->m_hWnd));
    single->SendMessage(WM_SETREDRAW, TRUE, 0);
    EXPECT_FALSE(IsWindowFrozen(single->m_hWnd));
}

TEST_F(OwnerDrawListTest, KeysAndClicksSelectAndNotify)
{
    Fill(single, 5);
    single->SetFocus();
    DeliverInput(single->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(2));
    EXPECT_EQ(single->GetCurSel(), 2);
    DeliverInput(single->m_hWnd, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(single->GetCurSel(), 3);
    DeliverInput(single->m_hWnd, WM_KEYDOWN, VK_HOME, 1);
    EXPECT_EQ(single->GetCurSel(), 0);
    // The search starts after the current row 0 and ignores case, so 'r' finds "Rad 1".
    DeliverInput(single->m_hWnd, WM_CHAR, 'r', 1);  // the next row beginning with the character
    EXPECT_EQ(single->GetCurSel(), 1);
    // One for the click and one for each of the three keys.
    EXPECT_EQ(dlg.Count(1001, LBN_SELCHANGE), 4u);
    DeliverInput(single->m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, RowPoint(1));
    EXPECT_EQ(dlg.Count(1001, LBN_DBLCLK), 1u);

    Fill(extended, 5);
    extended->SetFocus();
    DeliverInput(extended->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(1));
    // Shift extends from the row clicked before, giving rows 1 to 3. The Ctrl click then takes row
    // 2 out again, leaving two selected, but still moves the caret there.
    DeliverInput(extended->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, RowPoint(3));
    EXPECT_EQ(extended->GetSelCount(), 3);
    DeliverInput(extended->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, RowPoint(2));
    EXPECT_EQ(extended->GetSelCount(), 2);
    EXPECT_EQ(extended->GetSel(2), 0);
    EXPECT_EQ(extended->GetCaretIndex(), 2);
}

TEST_F(OwnerDrawListTest, AListThatWantsKeysIsAskedFirst)
{
    CAskingList asking;
    ASSERT_TRUE(asking.SubclassDlgItem(1003, &dlg));
    Fill(&asking, 4);
    asking.SetCurSel(0);
    asking.SetFocus();
    DeliverInput(asking.m_hWnd, WM_KEYDOWN, VK_DOWN, 1);  // -2: the list's own
    EXPECT_EQ(asking.GetCurSel(), 0);
    DeliverInput(asking.m_hWnd, WM_KEYDOWN, VK_END, 1);  // -1: the default
    EXPECT_EQ(asking.GetCurSel(), 3);
    // No row begins with 'x', so the move to row 2 can only come from the answer of CharToItem.
    DeliverInput(asking.m_hWnd, WM_CHAR, 'x', 1);  // a row number: go there
    EXPECT_EQ(asking.GetCurSel(), 2);
    // The list object is local while its window lives until TearDown, so the two are parted before
    // the object goes.
    asking.UnsubclassWindow();
}

TEST_F(OwnerDrawListTest, APopupIsPlacedOnTheScreenAndNeverTakesTheFocus)
{
    dlg.GetDlgItem(1001)->SetFocus();
    PumpGuiEvents();
    HWND focus = ::GetFocus();
    CWnd popup;
    RECT none{0, 0, 0, 0};
    ASSERT_TRUE(popup.CreateControl("LayerTestPopup", "", WS_POPUP | WS_BORDER, none, nullptr, 0,
                                    WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    // Created without WS_VISIBLE, it stays hidden until SWP_SHOWWINDOW below.
    EXPECT_FALSE(popup.IsWindowVisible());
    popup.SetWindowPos(nullptr, 300, 200, 80, 20, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
    PumpGuiEvents();
    EXPECT_TRUE(popup.IsWindowVisible());
    RECT r;
    popup.GetWindowRect(&r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
    EXPECT_EQ(::GetFocus(), focus);
    // The hit test takes screen coordinates. The popup covers x 300 to 380 and y 200 to 220, so
    // (310, 205) is inside and (10, 10) is not.
    EXPECT_EQ(popup.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(310u, 205u)), HTCLIENT);
    EXPECT_NE(popup.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(10u, 10u)), HTCLIENT);
    EXPECT_GT(GetDoubleClickTime(), 0u);
    popup.DestroyWindow();
    PumpGuiEvents();
}

} // namespace
