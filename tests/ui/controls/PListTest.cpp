/*
 * Checks the list control CPList with its header, footer and title tip inside the dialog that the
 * base fixture provides. Input goes in through DeliverInput, commands and layouts as messages. The
 * results are read from the list, from pixels of a drawn row and from what the dialog has
 * recorded: notices, refused input and sort requests. Notices pile up during a test, so a test
 * clears them before the step it measures. Sorting and column layout need a header, which is why
 * most tests attach one first, and PumpGuiEvents lets posted work finish before the outcome is
 * checked.
 */
#include "ListTestSupport.h"

#include "platform/gui/Menu.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/RButtonMenu.h"

#include <cstring>
#include <memory>
#include <ostream>

namespace {

using ListTest = ListTestBase;

TEST_F(ListTest, FillsRowsAndKeysAndSelectsByKey)
{
    CPList& l = dlg->list;
    // Two tabs in a row make no empty row: the text gives two rows, not three.
    l.AddItems("a\t\tb", false);
    EXPECT_EQ(Rows(l), (std::vector<CString>{"a", "b"}));
    EXPECT_EQ(l.GetItemKey(0), "");  // no key stored yet
    l.ResetContent();
    l.AddItemsWithKeys("Ett|1\tTvå|2");
    ASSERT_EQ(Rows(l), (std::vector<CString>{"Ett", "Två"}));
    EXPECT_EQ(l.GetItemKey(0), "1");
    EXPECT_EQ(l.GetItemKey(1), "2");
    EXPECT_EQ(l.GetItemKey(-1), "");
    EXPECT_EQ(l.SelectByKey("2"), 1);
    EXPECT_EQ(l.GetCurSel(), 1);
    CString key;
    EXPECT_EQ(l.GetSelectedKey(key), 1);
    EXPECT_EQ(key, "2");
    // A key that is not found clears the selection instead of leaving row 1 selected.
    EXPECT_EQ(l.SelectByKey("9"), -1);
    EXPECT_EQ(l.GetCurSel(), -1);
    // A list-box error is handed back and stores no key.
    EXPECT_EQ(l.InsertItemWithKey(7, "Sju", "7"), LB_ERR);
    EXPECT_EQ(l.GetCount(), 2);
    // The return value is the new row's index, 2 for the third row. The id 3 is a separate number
    // that comes back through the argument of GetSelectedId.
    EXPECT_EQ(l.AddItemWithId("Tre", 3), 2);
    UINT id = 0;
    l.SetCurSel(2);
    EXPECT_EQ(l.GetSelectedId(id), 2);
    EXPECT_EQ(id, 3u);
}

TEST_F(ListTest, TheDialogFindsTheControlPartOfAList)
{
    // Compared with the CPCtrl base of the list, since the address of a base can differ from that
    // of the whole object when a class has several.
    EXPECT_EQ(CPDialog2::GetCtrlOfWindow(&dlg->list), static_cast<CPCtrl*>(&dlg->list));
    EXPECT_EQ(dlg->list.GetOwner(), dlg);
    EXPECT_EQ(dlg->list.GetId(), kListId);
    EXPECT_EQ(dlg->list.SendMessage(CPM_GETCOLOR, 0, 0), 1);
}

TEST_F(ListTest, SelectionAndTextOutliveTheWindowAndValidityFollowsRequireSelection)
{
    CPList& l = dlg->list;
    // Makes a selected row a condition for being valid: rows alone are not enough, as the first
    // answer below shows.
    l.requireSelection = 1;
    l.AddItems("Kassa\tBank\tMoms", false);
    EXPECT_EQ(l.SendMessage(CPM_ISVALID), CPM_INVALID);
    l.SetCurSel(0);
    EXPECT_EQ(l.SendMessage(CPM_ISVALID), CPM_VALID);
    l.SetCurSel(1);
    EXPECT_STREQ(l.GetSelectedText(), "Bank");
    dlg->DestroyWindow();
    PumpGuiEvents();
    EXPECT_FALSE(l.m_hWnd);
    // The list box is gone with its rows, so both answers must come from what the object itself
    // has kept.
    EXPECT_STREQ(l.GetSelectedText(), "Bank");
    EXPECT_EQ(l.GetSelection(), 1);
    l.SetSelection(-1);
    EXPECT_EQ(l.SendMessage(CPM_ISVALID), 0);  // no window: no answer
}

TEST_F(ListTest, ARefusedKeyOrClickIsReportedAndMovesNothing)
{
    CPList& l = dlg->list;
    ASSERT_TRUE(l.AttachHeader(kListColumns));
    l.AddItems("1910 Kassa\t1930 Bank", false);
    l.SetCurSel(0);
    l.SetFocus();
    // While this is set the dialog turns input down and counts it in refused. Neither the
    // character nor the arrow may then move the selection.
    dlg->refuse = true;
    DeliverInput(l.m_hWnd, WM_CHAR, '1', 1);
    DeliverInput(l.m_hWnd, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(dlg->refused, 2);
    EXPECT_EQ(l.GetCurSel(), 0);
    dlg->refuse = false;
    DeliverInput(l.m_hWnd, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(l.GetCurSel(), 1);
    // Three inputs were sent, but only the accepted one gives a notice.
    EXPECT_EQ(dlg->SelChanges(kListId), 1u);
}

// ---- Sorting --------------------------------------------------------------------------------

struct SortCase
{
    const char* name;
    int column;
    bool descending;
    std::vector<CString> expected;
};

// Case does not count, so b, b and B are equal in column 0 and keep their order 1, 3, 5 when
// ascending. Descending is the exact reverse, equal rows included: 5, 3, 1.
TEST_F(ListTest, SortsStablyKeepingTheCurrentRowAndItsPlaceInTheView)
{
    CPList& l = dlg->list;
    ASSERT_TRUE(l.AttachHeader(kListColumns));
    const SortCase cases[] = {
        {"ascending keeps equal texts in order", 0, false, {"a\t2", "b\t1\tförsta b", "b\t3\tandra b", "B\t5\ttredje b", "c\t4"}},
        {"descending reverses them", 0, true, {"c\t4", "B\t5\ttredje b", "b\t3\tandra b", "b\t1\tförsta b", "a\t2"}},
    };
    for (const SortCase& c : cases)
    {
        l.ResetContent();
        for (const char* r : {"b\t1\tförsta b", "a\t2", "b\t3\tandra b", "c\t4", "B\t5\ttredje b"})
            l.AddString(r);
        // The row marked here is followed through the sort. It is the middle one in both expected
        // orders and ends in row 2 again, which is why its text and item data are compared and not
        // its index.
        l.SetItemData(2, 42);
        l.SetCurSel(2);
        // Leaves only the notice of the sort itself to be counted.
        dlg->commands.clear();
        l.SortRows(c.column, c.descending, false);
        EXPECT_EQ(Rows(l), c.expected) << c.name;
        int now = l.GetCurSel();
        EXPECT_EQ(l.GetRowText(now), "b\t3\tandra b") << c.name;
        EXPECT_EQ(l.GetItemData(now), 42u) << c.name;  // the item data moves with its row
        EXPECT_EQ(dlg->SelChanges(kListId), 1u) << c.name;
        EXPECT_EQ(l.GetSortColumn(), 0);
    }
}

TEST_F(ListTest, SortingKeepsTheCurrentRowsDistanceFromTheTop)
{
    CPList& l = dlg->list;
    ASSERT_TRUE(l.AttachHeader(kListColumns));
    for (int i = 0; i < 60; ++i)
    {
        CString r;
        r.Format("%02d", i);
        l.AddString(r);
    }
    l.SetTopIndex(10);
    l.SetCurSel(12);
    // The rest of the test builds on this distance: the current row stands two rows below the top.
    ASSERT_EQ(l.GetTopIndex(), 10);
    // Of 60 rows, row 12 becomes 59 - 12 = 47 when the order is reversed. Two rows above it is 45,
    // the new top.
    l.SortRows(0, true, true);  // 12 becomes row 47
    EXPECT_EQ(l.GetCurSel(), 47);
    EXPECT_EQ(l.GetTopIndex(), 45);
}

TEST_F(ListTest, SortingWithoutHeaderOrByAnUnsortableColumnChangesNothing)
{
    CPList& l = dlg->list;
    l.AddItems("b\ta", false);
    l.SortRows(0, false, false);
    EXPECT_EQ(Rows(l), (std::vector<CString>{"b", "a"}));
    ASSERT_TRUE(l.AttachHeader(kListColumns));
    dlg->commands.clear();
    // Column 2 is the one that cannot be sorted. The rows stay as they are and no notice is sent.
    l.SortRows(2, false, false);
    EXPECT_EQ(Rows(l), (std::vector<CString>{"b", "a"}));
    EXPECT_TRUE(dlg->commands.empty());
}

// Draws one row of the list on a memory picture and answers a pixel of it.
class RowPicture
{
public:
    // Calls DrawItem directly with a structure filled by hand, so the test chooses row and state
    // and nothing has to be visible on a screen. The picture is 300 by 20 and the row fills it
    // from 0, 0, so pixel positions count from the row's corner.
    RowPicture(CPList& list, int row, UINT state) : m_list(list)
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateBitmap(300, 20);
        m_old = m_dc.SelectObject(&m_bitmap);
        DRAWITEMSTRUCT d;
        d.CtlType = ODT_LISTBOX;
        d.CtlID = kListId;
        d.itemID = static_cast<UINT>(row);
        d.itemAction = ODA_DRAWENTIRE;
        d.itemState = state;
        d.hwndItem = list.m_hWnd;
        d.hDC = m_dc.GetSafeHdc();
        d.rcItem = RECT{0, 0, 300, 20};
        list.DrawItem(&d);
    }
    // Puts the old bitmap back before the members are destroyed. The bitmap goes before the device
    // context, and a bitmap must not be deleted while it is selected into one.
    ~RowPicture() { m_dc.SelectObject(m_old); }
    COLORREF Pixel(int x, int y) { return m_dc.GetPixel(x, y); }

private:
    CPList& m_list;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

// ---- Searching --------------------------------------------------------------------------------

TEST_F(ListTest, SearchingAColumnFindsPrefixesWrapsAndBeepsWhenNothingMatches)
{
    CPList& l = dlg->list;
    ASSERT_TRUE(l.AttachHeader(kListColumns));
    for (const char* r : {"1510 Kundfordringar", "1910 Kassa", "1920 Plusgiro", "1930 Bank", "2440 Leverantörer", "2610 Moms"})
        l.AddString(r);
    l.SetCurSel(3);
    // The search begins with the current row, not after it, so 1930 stays current although 1910
    // stands earlier in the list.
    l.SearchColumn(0, "19");  // still matches the current row
    EXPECT_EQ(l.GetCurSel(), 3);
    l.SearchColumn(0, "15");  // only above: found past the end
    EXPECT_EQ(l.GetCurSel(), 0);
    dlg->commands.clear();
    l.SearchColumn(0, "99");
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(l.GetCurSel(), 0);
    EXPECT_TRUE(dlg->commands.empty());
    l.SearchColumn(0, "");
    EXPECT_EQ(l.GetCurSel(), -1);
    // Clearing the selection is told once. The failed search before it sent nothing but the beep.
    EXPECT_EQ(dlg->SelChanges(kListId), 1u);

    // A multi-selection list moves its caret and draws it as the focus row.
    CPList& m = dlg->multi;
    m.AddItems("Kassa\tBank\tMoms\tLön", false);
    m.SetCaretIndex(0, true);
    m.SearchColumn(0, "mo");
    EXPECT_EQ(m.GetCaretIndex(), 2);
    EXPECT_EQ(m.GetSel(2), 0);  // the caret moves, the selection stays
    // Row 2 has no stripe, so a colour other than the window's in its corner must be the focus
    // rectangle. Row 1 shows its plain stripe there.
    EXPECT_NE(RowPicture(m, 2, 0).Pixel(0, 0), GetSysColor(COLOR_WINDOW));  // its focus rectangle
    EXPECT_EQ(RowPicture(m, 1, 0).Pixel(0, 0), RGB(244, 244, 244));
}

TEST_F(ListTest, SearchPositionIsSavedAndRestored)
{
    CPList& l = dlg->list;
    l.AddItems("a\tb\tc", false);
    l.SetCurSel(1);
    l.SaveSearchPosition();
    l.SetCurSel(2);
    // Undoes the move to row 2 by going back to the row that was current when the position was
    // saved.
    l.RestoreSearchPosition();
    EXPECT_EQ(l.GetCurSel(), 1);
}

// ---- Colours ----------------------------------------------------------------------------------

TEST_F(ListTest, RowColoursFollowSelectionFocusStripesAndTheWindowColour)
{
    CPList& l = dlg->list;
    ASSERT_TRUE(l.AttachHeader(kListColumns));
    l.AddItems("a\tb\tc", false);
    // Takes the focus away from the list: a selected row is grey without it and gets the highlight
    // colour only with it.
    dlg->GetDlgItem(IDOK)->SetFocus();
    PumpGuiEvents();
    // The rows have text in the first column only, so x = 250 in the third column shows the bare
    // background.
    EXPECT_EQ(RowPicture(l, 0, ODS_SELECTED).Pixel(250, 10), RGB(192, 192, 192));
    EXPECT_EQ(l.GetSelectionTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(RowPicture(l, 1, 0).Pixel(250, 10), RGB(244, 244, 244));
    EXPECT_EQ(RowPicture(l, 2, 0).Pixel(250, 10), GetSysColor(COLOR_WINDOW));
    l.SetFocus();
    PumpGuiEvents();
    EXPECT_EQ(RowPicture(l, 0, ODS_SELECTED).Pixel(250, 10), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(l.GetSelectionTextColor(), GetSysColor(COLOR_HIGHLIGHTTEXT));
    SetSysColorForTesting(COLOR_WINDOW, RGB(250, 250, 240));
    EXPECT_EQ(RowPicture(l, 1, 0).Pixel(250, 10), RGB(250, 250, 240));  // no stripes then
}

TEST_F(ListTest, GridLinesStandAtEachColumnsRightEdgeMinusTwo)
{
    CPList& l = dlg->list;
    l.SetListFlags(kListGridLines);
    ASSERT_TRUE(l.AttachHeader(kListColumns));
    l.AddItems("a\tb\tc", false);
    int x0 = l.GetHeader()->GetColumnRect(0).right - 2;
    int x1 = l.GetHeader()->GetColumnRect(1).right - 2;
    // An even row is drawn because odd ones have a stripe, and the pixel beside the line is
    // compared with the window colour.
    RowPicture row(l, 2, 0);
    EXPECT_EQ(row.Pixel(x0, 10), RGB(192, 192, 192));
    EXPECT_EQ(row.Pixel(x1, 10), RGB(192, 192, 192));
    EXPECT_EQ(row.Pixel(x0 + 3, 10), GetSysColor(COLOR_WINDOW));
}

// ---- Header ---------------------------------------------------------------------------------

TEST_F(ListTest, HeaderLaysColumnsOutByPercentAndKeepsDraggedWidths)
{
    CPList& l = dlg->list;
    ASSERT_TRUE(l.AttachHeader(kListColumns));
    CPListHeader* h = l.GetHeader();
    RECT client;
    h->GetClientRect(&client);
    ASSERT_EQ(client.right, 300);
    // These pixels are kept free at the right, so the last column ends at 300 - 22 = 278. Each
    // column begins one pixel after the end of the one before.
    EXPECT_EQ(h->reservedRight, 22);
    auto span = [h](int c) { return std::make_pair(static_cast<int>(h->GetColumnRect(c).left), static_cast<int>(h->GetColumnRect(c).right)); };
    EXPECT_EQ(span(0), std::make_pair(2, 84));
    EXPECT_EQ(span(1), std::make_pair(85, 194));
    EXPECT_EQ(span(2), std::make_pair(195, 278));
    // The text begins with the number of columns, the sort column and the sort direction. Widths
    // are added only once they have been dragged.
    EXPECT_EQ(h->GetLayoutText(), "3;0;0");

    // Drag the border between the first two columns; it stops 5 pixels inside column 0.
    DeliverInput(h->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(83u, 10u));
    DeliverInput(h->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(1u, 10u));
    DeliverInput(h->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(1u, 10u));
    // The pointer went to 1, but column 0 keeps the least width of 5, from 2 to 7. Column 1 takes
    // the freed space by moving its left edge to 8, and column 2 is not touched.
    EXPECT_EQ(span(0), std::make_pair(2, 7));
    EXPECT_EQ(span(1), std::make_pair(8, 194));
    EXPECT_EQ(span(2), std::make_pair(195, 278));
    // A drag ends the layout by percent, and from then on the widths are part of the layout text:
    // 7 - 2 = 5, 194 - 8 = 186 and 278 - 195 = 83.
    EXPECT_EQ(h->autoWidths, 0);
    CString layout = h->GetLayoutText();
    EXPECT_EQ(layout, "3;0;0;5;186;83");

    // The same layout on a header of the same width reproduces the columns, on a wider one the
    // stretch columns take the difference.
    CPListHeader same(kListColumns);
    ASSERT_TRUE(same.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 22}, dlg, 20500));
    same.SetLayoutText(layout);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(same.GetColumnRect(c).right, h->GetColumnRect(c).right) << c;
    CPListHeader wide(kListColumns);
    // This header is 100 pixels wider than the one the text was taken from. Columns 0 and 2
    // stretch and share the difference, so the last one must again end 22 pixels from the right.
    ASSERT_TRUE(wide.Create(WS_CHILD | WS_VISIBLE, RECT{0, 30, 400, 52}, dlg, 20501));
    wide.SetLayoutText(layout);
    EXPECT_EQ(wide.GetColumnRect(1).right - wide.GetColumnRect(1).left, 186);  // fixed width
    EXPECT_GT(wide.GetColumnRect(2).right - wide.GetColumnRect(2).left, 83);
    EXPECT_EQ(wide.GetColumnRect(2).right, 400 - 22);

    // A text for four columns changes nothing; absurd numbers neither overflow nor crash.
    CString before = same.GetLayoutText();
    same.SetLayoutText("4;0;0;10;10;10;10");
    EXPECT_EQ(same.GetLayoutText(), before);
    same.SetLayoutText("");
    EXPECT_EQ(same.GetLayoutText(), before);
    // The column count is right, so this text is not turned away for that. The last width is the
    // largest int, to which nothing can be added without overflow, and still every column must
    // come out at least 5 wide.
    same.SetLayoutText("3;9;9;-99999999;7;2147483647");
    for (int c = 0; c < 3; ++c)
        EXPECT_GE(same.GetColumnRect(c).right - same.GetColumnRect(c).left, 5) << c;
}

TEST_F(ListTest, TheHeaderHeightFollowsTheListsFont)
{
    CPList& l = dlg->list;
    CFont font;
    LOGFONT lf;
    lf.lfHeight = -11;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    // Set before the header is attached, so that the header's height and title font can be made
    // from it.
    l.SetFont(&font);
    ASSERT_TRUE(l.AttachHeader(kListColumns));
    CPListHeader* h = l.GetHeader();
    EXPECT_EQ(h->GetHeaderHeight(), 22);
    RECT hr;
    h->GetWindowRect(&hr);
    EXPECT_EQ(hr.bottom - hr.top, 22);
    LOGFONT title;
    ASSERT_TRUE(h->font.GetLogFont(&title));
    EXPECT_EQ(title.lfHeight, 15);
    CPListHeader alone(kListColumns);
    EXPECT_EQ(alone.GetHeaderHeight(), 22);  // no list: the standard height
}

TEST_F(ListTest, ANarrowColumnIsWidenedAtTheExpenseOfStretchColumnsFirst)
{
    CPListHeader h(kListColumns);
    ASSERT_TRUE(h.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 22}, dlg, 20502));
    // Lets the events from the creation run first, so that they cannot undo the values set next.
    PumpGuiEvents();
    // Plays the state after a drag: the widths are fixed and were last laid out for 300 pixels.
    h.autoWidths = 0;
    h.lastWidth = 300;
    // Place takes a left edge and a width. The columns run from 2 to 12, 13 to 113 and 114 to 278,
    // with one pixel between them and the last ending at 300 - 22.
    h.GetColumn(0)->Place(2, 10);
    h.GetColumn(1)->Place(13, 100);
    h.GetColumn(2)->Place(114, 164);
    h.MoveWindow(0, 0, 284, 22);  // 16 pixels less, 8 from each stretch column: column 0 falls to 2
    PumpGuiEvents();
    // Raised from 2 to the least width of 5. The 3 pixels come from the other stretch column,
    // which goes from 164 to 164 - 8 - 3 = 153 and so runs from 109 to 262, the end checked below.
    EXPECT_EQ(h.GetColumn(0)->Width(), 5);
    EXPECT_EQ(h.GetColumn(1)->Width(), 100);  // not a stretch column: untouched
    EXPECT_EQ(h.GetColumnRect(2).right, 284 - 22);
}

TEST_F(ListTest, OuterEdgesAndFlatHeadersCannotBeDragged)
{
    CPList& l = dlg->list;
    ASSERT_TRUE(l.AttachHeader(kListColumns));
    CPListHeader* h = l.GetHeader();
    // The first two are the outer edges of the columns, where no border lies between two of them.
    // The third is a border that can be dragged in a normal header but not in a flat one.
    struct Case
    {
        int x;
        bool flat;
    } cases[] = {{2, false}, {278, false}, {83, true}};
    for (const Case& c : cases)
    {
        h->flags = c.flat ? kListFlatHeader : 0;
        RECT before = h->GetColumnRect(0);
        DeliverInput(h->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<unsigned>(c.x), 10u));
        EXPECT_EQ(h->tracking, 0) << c.x;
        // Releasing at 40 would have moved the border if the press had begun a drag.
        DeliverInput(h->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(40u, 10u));
        EXPECT_EQ(h->GetColumnRect(0).right, before.right) << c.x;
        EXPECT_EQ(h->autoWidths, 1) << c.x;
    }
}

TEST_F(ListTest, ClicksOnAColumnAskTheDialogToSortUpDownAndUpAgain)
{
    CPList& l = dlg->list;
    ASSERT_TRUE(l.AttachHeader(kListColumns));
    l.AddItems("2\tb\t1\ta", false);
    CPListHeader* h = l.GetHeader();
    LPARAM onBelopp = MAKELPARAM(120u, 10u);
    // Sorting is asked for on the press, so no release is sent. The point 120 lies in column 1,
    // which runs from 85 to 194.
    for (int click = 0; click < 3; ++click)
        DeliverInput(h->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, onBelopp);
    // Each click is told twice, first with the header's id and then with the list's. Three clicks
    // give six requests, and click k has numbers 2k and 2k + 1.
    ASSERT_EQ(dlg->sortRequests.size(), 6u);
    const int expectedDescending[] = {0, 1, 0};
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(dlg->sortRequests[static_cast<size_t>(2 * k)].from, static_cast<UINT_PTR>(h->GetDlgCtrlID()));
        EXPECT_EQ(dlg->sortRequests[static_cast<size_t>(2 * k + 1)].from, static_cast<UINT_PTR>(kListId));
        EXPECT_EQ(dlg->sortRequests[static_cast<size_t>(2 * k)].column, 1);
        EXPECT_EQ(dlg->sortRequests[static_cast<size_t>(2 * k)].descending, expectedDescending[k]) << k;
    }
    EXPECT_EQ(l.GetSortColumn(), 1);
    DeliverInput(h->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(250u, 10u));  // "Text" is not sortable
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(dlg->sortRequests.size(), 6u);
}

// The entries of the header's context menu: text (empty for a separator), checked, enabled.
struct MenuEntry
{
    CString text;
    bool checked;
    bool enabled;
    // Lets a whole menu be compared with the expected one in a single check.
    bool operator==(const MenuEntry&) const = default;
};

// GoogleTest finds this function through the namespace of MenuEntry and uses it to print readable
// entries when two menus differ.
void PrintTo(const MenuEntry& e, std::ostream* out)
{
    *out << '"' << e.text.GetString() << "\" " << e.checked << e.enabled;
}

// Opens the context menu at x with a right click and reads it without a user: the hook receives
// the menu, copies its entries and answers 0, so no command is chosen.
std::vector<MenuEntry> MenuOf(CPListHeader* h, int x)
{
    std::vector<MenuEntry> entries;
    SetPopupMenuHook([&entries](CMenu& menu, CWnd*) -> UINT {
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        {
            UINT state = menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
            CString text;
            if (!(state & MF_SEPARATOR))
                menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            entries.push_back(MenuEntry{text, (state & MF_CHECKED) != 0, !(state & (MF_GRAYED | MF_DISABLED))});
        }
        return 0;
    });
    DeliverInput(h->m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(static_cast<unsigned>(x), 10u));
    // The hook writes into the local vector, so it must be removed before that vector goes out of
    // scope.
    SetPopupMenuHook(nullptr);
    return entries;
}

TEST_F(ListTest, TheContextMenuOffersSortingSearchAndResettingWidths)
{
    CPList& l = dlg->list;
    ASSERT_TRUE(l.AttachHeader(kListColumns));
    l.AddItems("2\t1", false);
    CPListHeader* h = l.GetHeader();
    // Sorted upwards by column 0, so the first entry has the check mark. The widths are still
    // automatic, so the last entry is disabled.
    l.SortRows(0, false, true);
    std::vector<MenuEntry> expected = {
        {"Stigande sortering", true, true}, {"Fallande sortering", false, true}, {"", false, true},
        {"Sök på Konto\t<Tkn>", false, true}, {"", false, true}, {"Återställ kolumnbredder", false, false}};
    EXPECT_EQ(MenuOf(h, 40), expected);
    // After a drag the widths can be reset; without search the search entry and its separator go.
    DeliverInput(h->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(83u, 10u));
    DeliverInput(h->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(60u, 10u));
    h->flags |= kListNoSearch;
    // Takes out numbers 2 and 3, the separator and the search entry, and leaves the two sort
    // entries, one separator and the reset.
    expected.erase(expected.begin() + 2, expected.begin() + 4);
    expected.back().enabled = true;
    EXPECT_EQ(MenuOf(h, 40), expected);
    // A column that cannot be sorted offers only the reset.
    EXPECT_EQ(MenuOf(h, 250), (std::vector<MenuEntry>{{"Återställ kolumnbredder", false, true}}));
    h->SendMessage(WM_COMMAND, kHeaderResetWidths, 0);
    // The dragged widths are gone from the text, but the sort by column 0 remains.
    EXPECT_EQ(h->GetLayoutText(), "3;0;1");
}

TEST_F(ListTest, RestoringALayoutSortsSelectsTheFirstRowAndTellsTheDialog)
{
    CPList& l = dlg->list;
    ASSERT_TRUE(l.AttachHeader(kListColumns));
    l.AddString("b\t2");
    l.AddString("a\t1");
    // The text is passed as a pointer in the LPARAM. The rows already stand in descending order by
    // column 0, so this layout leaves them as they are.
    l.SendMessage(CPM_RESTORELISTLAYOUT, 1, reinterpret_cast<LPARAM>("3;0;-1"));
    EXPECT_EQ(Rows(l), (std::vector<CString>{"b\t2", "a\t1"}));
    EXPECT_EQ(l.GetSortColumn(), 0);
    EXPECT_EQ(l.GetCurSel(), 0);
    // Asks for column 1 instead, upwards: 1 comes before 2, so the rows change places.
    l.SendMessage(CPM_RESTORELISTLAYOUT, 0, reinterpret_cast<LPARAM>("3;1;1"));
    EXPECT_EQ(Rows(l), (std::vector<CString>{"a\t1", "b\t2"}));
}

TEST_F(ListTest, FooterAndHeaderFollowTheListAndFooterTextsGoByColumn)
{
    CPList& l = dlg->list;
    ASSERT_TRUE(l.AttachHeader(kListColumns));
    CPListFooter* footer = AddFooter(l, 20510);
    RECT lr;
    l.GetWindowRect(&lr);
    dlg->ScreenToClient(&lr);
    l.SetFooterColumnText(1, "1 234,00");
    // The footer text holds the columns parted by tabs, so a text for column 1 has one tab before
    // it for the empty column 0.
    EXPECT_EQ(l.footerText, "\t1 234,00");
    EXPECT_EQ(l.GetFooterText(1), "1 234,00");
    // Only the list is moved. Header and footer must come along by themselves: the same left edge,
    // the header with the new width and the footer right below the list.
    l.MoveWindow(lr.left + 10, lr.top, 200, lr.bottom - lr.top);
    PumpGuiEvents();
    RECT hr;
    l.GetHeader()->GetWindowRect(&hr);
    dlg->ScreenToClient(&hr);
    RECT fr;
    footer->GetWindowRect(&fr);
    dlg->ScreenToClient(&fr);
    EXPECT_EQ(hr.left, lr.left + 10);
    EXPECT_EQ(hr.right - hr.left, 200);
    EXPECT_EQ(fr.left, lr.left + 10);
    EXPECT_EQ(fr.top, lr.bottom);
}

TEST_F(ListTest, AHeaderTakesThePlaceOfAPlaceholderWithItsIdAndTitles)
{
    // The titles are null, so Konto and Namn below must come from the placeholder. The entry with
    // -1 ends the table.
    static const CPColumnDef two[] = {
        {0, 50, 1, 1, 0, nullptr, nullptr, 0},
        {0, 50, 1, 1, 0, nullptr, nullptr, 0},
        {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
    };
    CPList& m = dlg->multi;
    RECT before;
    m.GetWindowRect(&before);
    dlg->ScreenToClient(&before);
    // No control has this id, so nothing is attached and the next call can still attach the
    // header.
    EXPECT_FALSE(m.AttachHeaderAt(4711, two));
    ASSERT_TRUE(m.AttachHeaderAt(1003, two));
    CPListHeader* h = m.GetHeader();
    // The header has taken over the placeholder's id, and a lookup in the dialog now finds the
    // header.
    EXPECT_EQ(dlg->GetDlgItem(1003), h);
    EXPECT_EQ(h->GetColumn(0)->title, "Konto");
    EXPECT_EQ(h->GetColumn(1)->title, "Namn");
    RECT hr;
    h->GetWindowRect(&hr);
    dlg->ScreenToClient(&hr);
    RECT lr;
    m.GetWindowRect(&lr);
    dlg->ScreenToClient(&lr);
    EXPECT_EQ(hr.left, before.left);
    EXPECT_EQ(hr.right, before.right);
    // The header covers the list's top border and nothing of its rows.
    POINT rows{0, 0};
    m.ClientToScreen(&rows);
    dlg->ScreenToClient(&rows);
    EXPECT_GE(rows.y, hr.bottom);
    EXPECT_LE(lr.top, hr.bottom);
    // Up to two pixels of the list may lie under the header, enough for its border. More would
    // hide part of the first row.
    EXPECT_GE(lr.top, hr.bottom - 2);
    // The room for the header is taken from the top of the list, so the bottom edge stays.
    EXPECT_EQ(lr.bottom, before.bottom);
}

// A list that tells when it is gone.
class CCountedList : public CPList
{
public:
    CCountedList(CWnd* item, bool* gone) : CPList(item), m_gone(gone) {}
    ~CCountedList() override { *m_gone = true; }

private:
    bool* m_gone;
};

TEST_F(ListTest, AListWrappingAnItemDeletesItselfWithTheWindow)
{
    HWND item = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 10, 150,
                               100, 40, dlg->m_hWnd, 1010);
    ASSERT_TRUE(item);
    bool gone = false;
    // Made with new and not deleted here: the list deletes itself once its window is destroyed.
    auto* wrapped = new CCountedList(CWnd::FromHandle(item), &gone);
    EXPECT_EQ(wrapped->m_hWnd, item);
    EXPECT_EQ(wrapped->autoDelete, 1);
    EXPECT_EQ(wrapped->GetListFlags(), 1);  // mode 1 when none is given
    wrapped->AddItemWithKey("Kassa", "1910");
    ::DestroyWindow(item);
    PumpGuiEvents();
    EXPECT_TRUE(gone);
}

// ---- Title tips --------------------------------------------------------------------------------

TEST_F(ListTest, TitleTipShowsOnlyTextsThatDoNotFitUnlessForced)
{
    CPList& l = dlg->list;
    l.SetFocus();
    PumpGuiEvents();
    CPTitleTip& tip = l.GetTitleTip();
    // The text fits into 200 pixels, so there is no tip unless it is forced, as the third argument
    // does in the next call.
    tip.ShowTip("Kassa", 3, false, RECT{0, 0, 200, 16});
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(GetOpenTitleTip(), nullptr);
    tip.ShowTip("Kassa", 3, true, RECT{0, 0, 200, 16});
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(GetOpenTitleTip(), &tip);
    HideOpenTitleTip();
    EXPECT_FALSE(tip.IsWindowVisible());
    // The cell is wide enough, but its left edge at -5 cuts off the beginning of the text, so the
    // tip is needed.
    tip.ShowTip("Kassa", 3, false, RECT{-5, 0, 200, 16});  // scrolled partly out of view
    EXPECT_TRUE(tip.IsWindowVisible());
    tip.HideTip();
    // The tip shows one line, so the CR LF becomes a single space. The cell is only 4 pixels wide,
    // which makes the text too long for it.
    tip.ShowTip("a\r\nb", 3, false, RECT{0, 0, 4, 16});
    EXPECT_EQ(tip.GetShownText(), "a b");
    RECT r;
    tip.GetWindowRect(&r);
    RECT cell{0, 0, 4, 16};
    l.ClientToScreen(&cell);
    EXPECT_EQ(r.left, cell.left);
    // The pointer may move inside the tip; leaving the cell's place hides it.
    DeliverInput(tip.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(2u, 2u));
    EXPECT_TRUE(tip.IsWindowVisible());
    // The position counts from the tip's corner, and 40 is below the cell's height of 16.
    DeliverInput(tip.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(2u, 40u));
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(GetOpenTitleTip(), nullptr);
    // Right-aligned: the tip's right edge is the cell's.
    tip.ShowTip("En lång text i en smal cell", -1, false, RECT{50, 0, 80, 16});
    tip.GetWindowRect(&r);
    cell = RECT{50, 0, 80, 16};
    l.ClientToScreen(&cell);
    EXPECT_EQ(r.right, cell.right);
    // A key goes to the list once and the tip goes away.
    ASSERT_TRUE(tip.IsWindowVisible());
    l.AddItems("a\tb", false);
    l.SetCurSel(0);
    DeliverInput(l.m_hWnd, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(l.GetCurSel(), 1);
}

TEST_F(ListTest, TwoClicksOnATipReachTheListAsADoubleClick)
{
    CPList& l = dlg->list;
    l.AddItems("Kassa\tBank", false);
    l.SetFocus();
    PumpGuiEvents();
    CPTitleTip& tip = l.GetTitleTip();
    tip.ShowTip("Kassa", 3, true, RECT{0, 0, 40, 16});
    ASSERT_TRUE(tip.IsWindowVisible());
    // Handed to PreTranslateMessage directly. A true answer means that the tip has used the
    // message up and it must not be sent on.
    MSG down{tip.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5u, 5u)};
    EXPECT_TRUE(tip.PreTranslateMessage(&down));
    EXPECT_FALSE(tip.IsWindowVisible());
    // The first press hid the tip, so it has to be shown again for the second. The presses follow
    // at once, close enough to count as a double click.
    tip.ShowTip("Kassa", 3, true, RECT{0, 0, 40, 16});
    EXPECT_TRUE(tip.PreTranslateMessage(&down));
    // The tip posts the clicks to the list, so they take effect only when the events are run.
    PumpGuiEvents();
    EXPECT_EQ(l.GetCurSel(), 0);  // the posted click selected the row under it
    size_t doubles = 0;
    // Each recorded value is the WPARAM of a WM_COMMAND: the control's id in the low word and the
    // notice code in the high word.
    for (WPARAM w : dlg->commands)
        doubles += LOWORD(w) == kListId && HIWORD(w) == LBN_DBLCLK ? 1 : 0;
    EXPECT_EQ(doubles, 1u);
}

} // namespace

namespace {

// A list that follows the dialog's right and bottom edges, as a page's list does: laid out
// again after its header came, it stays below the header, and its first row is not hidden.
TEST_F(ListTest, AnAnchoredListLaidOutAgainStaysBelowItsHeader)
{
    // Ties the list's right and bottom edges to those of the dialog. The entry with -1 ends the
    // table.
    static const PDialogAnchor anchors[] = {{kListId, 1, 1}, {-1, 0, 0}};
    dlg->anchorTable = anchors;
    // Runs before the header is attached, so the layout starts from the list's place without one.
    // Applying it later must not pull the list up over the header.
    dlg->ComputeAnchorLayout(true, -1, -1);
    CPList& l = dlg->list;
    ASSERT_TRUE(l.AttachHeader(kListColumns));
    RECT hr;
    l.GetHeader()->GetWindowRect(&hr);
    dlg->ScreenToClient(&hr);
    CRect client;
    dlg->GetClientRect(&client);
    dlg->SetWindowPos(nullptr, 0, 0, client.Width() + 40, client.Height() + 30, SWP_NOMOVE | SWP_NOZORDER);
    dlg->SendMessage(CPM_APPLYANCHORS, 0, 0);
    PumpGuiEvents();
    RECT lr;
    l.GetWindowRect(&lr);
    dlg->ScreenToClient(&lr);
    // Allows the same two pixels of overlap for the list's border as when a header takes a
    // placeholder's place.
    EXPECT_GE(lr.top, hr.bottom - 2) << "the list lies under its header";
    dlg->anchorTable = nullptr;
}

} // namespace
