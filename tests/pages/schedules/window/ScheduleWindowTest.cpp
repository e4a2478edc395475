// The schedule window: opening, typing and storing, moving between fields, the checks of typed
// numbers, rows, zoom, help, printing, the frame and its button row.

#include "WindowTestSupport.h"
#include "../../../schedules/framework/SchedulePrintoutSupport.h"

#include "platform/gui/Menu.h"
#include "platform/gui/SystemInfo.h"
#include "print/PrinterSystem.h"
#include "pages/schedules/window/ScheduleWindow.h"
#include "pages/schedules/window/ScheduleWindowContext.h"

#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

namespace {

// Where a multi-line edit stands inside itself: its text view's vertical scroll and the places
// of its first and last character, for the messages of a failed wait.
std::string DescribeEditScroll(CEdit& edit)
{
    std::ostringstream out;
    CRect rect;
    edit.GetClientRect(&rect);
    const CPoint first = edit.PosFromChar(0);
    const CPoint last = edit.PosFromChar(static_cast<UINT>(edit.GetWindowTextLength()));
    out << "client " << rect.Width() << "x" << rect.Height() << ", first char at " << first.y << ", end at " << last.y;
    if (auto* text = dynamic_cast<wxTextCtrl*>(edit.GetWx()))
        if (GTK_IS_SCROLLED_WINDOW(text->GetHandle())) {
            GtkAdjustment* v = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(text->GetHandle()));
            out << ", scroll " << gtk_adjustment_get_value(v) << " of " << gtk_adjustment_get_upper(v) << " page "
                << gtk_adjustment_get_page_size(v);
        }
    return out.str();
}

LONG FontHeight(const CFont* font)
{
    LOGFONT lf{};
    if (font)
        font->GetLogFont(&lf);
    return lf.lfHeight;
}

bool Contains(const std::vector<CTestDCCall>& calls, const char* text)
{
    return std::any_of(calls.begin(), calls.end(), [&](const CTestDCCall& c) {
        return c.kind == "DrawText" && std::string(c.text).find(text) != std::string::npos;
    });
}

// ---- opening ---------------------------------------------------------------------------------------

TEST_F(ScheduleWindowTest, AnAmountListOpensInItsFrameUnderTheBand)
{
    CRecording001* s = Open001();
    ASSERT_TRUE(view);
    EXPECT_EQ(GetScheduleDocTemplate()->GetDocuments().size(), 1u);
    EXPECT_EQ(doc->GetSchedule(), s);

    // The view's splitter starts under the 30-pixel band. The frame lays itself out and gives
    // the focus field its edit cell when the toolkit's size and focus events come through;
    // under a loaded X server that can be after the open returned, so this waits for them.
    CTestScheduleFrame* frame = Frame();
    ASSERT_TRUE(frame);
    CRect pane;
    int looks = 0;
    WaitForGui([&] {
        frame->GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST))->GetWindowRect(&pane);
        frame->ScreenToClient(&pane);
        if (pane.top == kBandHeight && Edit().m_fieldId == 60)
            return true;
        // Without a window manager the desktop may never hand the new frame the focus that
        // activates the view; the user's click does, and so does this.
        if (++looks == 100)
            view->SetFocus();
        return false;
    });
    EXPECT_EQ(pane.top, kBandHeight);
    // No schedule type has a title of its own: the band shows none.
    EXPECT_TRUE(s->GetTypeTitle().IsEmpty());

    // The type's focus field has the edit cell.
    EXPECT_EQ(Edit().m_fieldId, 60);

    doc->FocusField(view, 1000, true);
    Type("Återbetalning från Skatteverket");
    PressChar('\t');
    Type("1234,50");
    PressChar('\t');
    const auto calls = DrawView();
    EXPECT_TRUE(Contains(calls, "Exempel AB"));
    EXPECT_TRUE(Contains(calls, "2013-12-31"));
    EXPECT_TRUE(Contains(calls, "Återbetalning från Skatteverket"));
    EXPECT_TRUE(Contains(calls, "Företag"));
    const bool yellow = std::any_of(calls.begin(), calls.end(), [](const CTestDCCall& c) {
        return c.kind == "Fill" && c.colour == RGB(255, 255, 192);
    });
    EXPECT_TRUE(yellow);
    SaveScreenshot("schedule-001.png");
}

// A schedule read from the closing holds no header balances of its own; its window's very first
// paint shows them all the same. The test frame draws the view the moment it is made, before
// anything else can run, so the earliest paint the toolkit could ever give is the one looked at.
TEST_F(ScheduleWindowTest, TheFirstPaintOfAScheduleWindowHoldsItsHeaderBalances)
{
    AddAccount(1930, 1930, 348000.00, "Företagskonto")->m_PrevYearBalance = CNum2(250000.00);
    auto* s = CreateInTree<CRecording001>(2, "Kassa och bank");
    ASSERT_TRUE(s);
    // As read from the closing: the header account is there, its balances are not.
    s->m_account.SetValue(1930);
    s->m_balance.SetEmpty();
    s->m_prevBalance.SetEmpty();
    int paints = 0;
    std::vector<CTestDCCall> firstPaint;
    CTestScheduleFrame::ViewMade() = [&](CWnd* made) {
        if (auto* madeView = dynamic_cast<CBlkView*>(made); madeView && paints++ == 0)
            firstPaint = DrawView(madeView);
    };
    const bool opened = s->OpenView(true);
    CTestScheduleFrame::ViewMade() = nullptr;
    ASSERT_TRUE(opened);
    EXPECT_EQ(paints, 1);
    for (const char* expected : {"1930", "Saldo 2013-12-31", "348 000,00", "Saldo 2012-12-31", "250 000,00"})
        EXPECT_TRUE(Contains(firstPaint, expected)) << expected;
    PumpGuiEvents();
    schedule = s;
    doc = dynamic_cast<CBlkDocument*>(s->GetDocument());
    view = doc ? dynamic_cast<CBilageView*>(doc->GetFirstBlkView()) : nullptr;
    ASSERT_TRUE(view);
    SaveScreenshot("schedule-first-paint.png");
}

// ---- typing --------------------------------------------------------------------------------------------

TEST_F(ScheduleWindowTest, TabStoresTheTypedAmountCalculatesAndMovesOn)
{
    CRecording001* s = Open001();
    ASSERT_TRUE(view);
    doc->FocusField(view, 1100, false);
    s->log.clear();
    Type("100");
    PressChar('\t');
    ASSERT_GE(s->log.size(), 3u);
    EXPECT_EQ(s->log[0], "SetModified");
    EXPECT_EQ(s->log[1], "OnFieldChanged 1100");
    EXPECT_EQ(s->log[2], "Calculate 1100 raised");
    EXPECT_FALSE(GetScheduleContext().changePropagation);
    EXPECT_EQ(Value(1200), "100,00");
    EXPECT_EQ(Edit().m_fieldId, 1001);

    // A click on another field stores the one being edited first.
    doc->FocusField(view, 1101, false);
    Type("50");
    const CPoint at = CentreOf(1000);
    view->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y)));
    EXPECT_EQ(Value(1200), "150,00");
    EXPECT_EQ(Edit().m_fieldId, 1000);

    // Losing the focus stores without asking.
    Type("Hyra");
    Edit().SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(Value(1000), "Hyra");
    EXPECT_EQ(Edit().m_fieldId, -1);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ScheduleWindowTest, KeysAndCommandsMoveBetweenFieldsWithoutWrappingAround)
{
    Open001();
    ASSERT_TRUE(view);
    CBlkDescr* layout = schedule->GetLayout();
    const int first = layout->MoveFocus(schedule, -1, 0);
    const int last = layout->MoveFocus(schedule, -1, 1);

    doc->FocusField(view, last, false);
    PressChar('\t');
    EXPECT_EQ(view->GetCurrentField(), last);

    doc->FocusField(view, first, false);
    SetKeyDown(VK_SHIFT, true);
    PressChar('\t');
    SetKeyDown(VK_SHIFT, false);
    EXPECT_EQ(view->GetCurrentField(), first);

    doc->FocusField(view, 1100, false);
    view->SendMessage(WM_COMMAND, ID_BLK_NEXTFIELD, 0);
    EXPECT_EQ(view->GetCurrentField(), 1001);
    view->SendMessage(WM_COMMAND, ID_BLK_PREVFIELD, 0);
    EXPECT_EQ(view->GetCurrentField(), 1100);

    PressKey(VK_DOWN);
    EXPECT_EQ(view->GetCurrentField(), 1001);
    PressKey(VK_UP);
    EXPECT_EQ(view->GetCurrentField(), 1100);

    SetKeyDown(VK_CONTROL, true);
    PressKey(VK_END);
    SetKeyDown(VK_CONTROL, false);
    EXPECT_EQ(view->GetCurrentField(), last);
}

TEST_F(ScheduleWindowTest, EnterBreaksWrappedTextsAndPressesTheEnterArrow)
{
    OpenTestSchedule();
    // Enter on an unchanged field followed by an Enter-arrow button presses the button.
    doc->FocusField(view, CTestSchedule::ID_INT, false);
    CString caption;
    ASSERT_TRUE(view->FindChildById(CWindowTestSchedule::ID_ENTERARROW));
    view->FindChildById(CWindowTestSchedule::ID_ENTERARROW)->GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "b_CC_ENTERARROW:");
    PressChar('\r');
    EXPECT_EQ(own->pressed, std::vector<int>{CWindowTestSchedule::ID_ENTERARROW});
    EXPECT_EQ(Edit().m_fieldId, CTestSchedule::ID_INT);

    // In a word-wrapped cell Enter stays in the cell; with the whole text selected it moves on.
    doc->FocusField(view, CTestSchedule::ID_TEXT, false);
    Type("Rad ett");
    const int length = Edit().GetWindowTextLength();
    Edit().SetSel(length, length);
    PressChar('\r');
    EXPECT_EQ(Edit().m_fieldId, CTestSchedule::ID_TEXT);
    Edit().SetSel(0, -1);
    PressChar('\r');
    EXPECT_EQ(Edit().m_fieldId, CTestSchedule::ID_INT);
    EXPECT_EQ(Value(CTestSchedule::ID_TEXT).rfind("Rad ett", 0), 0u);

    // Enter on a check box moves on like Tab; on a push button it presses it.
    doc->FocusField(view, CTestSchedule::ID_YES, false);
    EXPECT_EQ(view->GetCurrentField(), CTestSchedule::ID_YES);
    PressChar('\r');
    EXPECT_EQ(view->GetCurrentField(), CWindowTestSchedule::ID_GOTO);
    PressChar('\r');
    EXPECT_EQ(own->pressed.back(), CWindowTestSchedule::ID_GOTO);
    // The document button's marker is not part of its caption.
    view->FindChildById(CWindowTestSchedule::ID_GOTO)->GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "Gå till");
}

TEST_F(ScheduleWindowTest, NumbersTheFieldCannotHoldAreQuestionedAndNeverStored)
{
    OpenTestSchedule();
    own->SetFieldText(CTestSchedule::ID_NUM2, "12,50", 1);
    struct Case
    {
        int field;
        const char* typed;
        int button; // 1 "Fortsätt ändå", 2 "Avbryt"
        bool stays;
        const char* value;
    } cases[] = {
        {CTestSchedule::ID_INT, "40000", 2, true, ""},
        {CTestSchedule::ID_INT, "40000", 1, false, ""},
        {CTestSchedule::ID_NUM2, "abc", 2, true, "12,50"},
        {CTestSchedule::ID_NUM2, "abc", 1, false, "12,50"},
    };
    for (const Case& c : cases) {
        doc->FocusField(view, c.field, false);
        // Put in as a paste would, past the typing filter.
        Edit().SetWindowText(c.typed);
        Edit().changeState |= 1;
        const size_t shown = boxes.Shown().size();
        boxes.QueueButton(c.button);
        PressChar('\t');
        ASSERT_EQ(boxes.Shown().size(), shown + 1) << c.typed;
        const MessageBoxRequest& box = boxes.Shown().back();
        EXPECT_EQ(std::string(box.text), "Felaktigt tal.");
        ASSERT_EQ(box.labels.size(), 2u);
        EXPECT_EQ(std::string(box.labels[0]), "Fortsätt ändå");
        EXPECT_EQ(std::string(box.labels[1]), "Avbryt");
        EXPECT_EQ(Edit().m_fieldId == c.field, c.stays) << c.typed << " " << c.button;
        if (c.stays) {
            CString text;
            Edit().GetWindowText(text);
            EXPECT_EQ(std::string(text), c.typed);
        }
        EXPECT_EQ(Value(c.field), c.value) << c.typed;
        Edit().Park();
    }
}

TEST_F(ScheduleWindowTest, ARefusedCheckBoxStaysAsItWas)
{
    OpenTestSchedule();
    auto* box = dynamic_cast<CButton*>(view->FindChildById(CTestSchedule::ID_YES));
    ASSERT_TRUE(box);
    own->refused.insert(CTestSchedule::ID_YES);
    box->Click();
    EXPECT_EQ(box->GetCheck(), 0);
    EXPECT_EQ(Value(CTestSchedule::ID_YES), "N");

    own->refused.clear();
    own->calculated.clear();
    box->Click();
    EXPECT_EQ(box->GetCheck(), 1);
    EXPECT_EQ(Value(CTestSchedule::ID_YES), "J");
    ASSERT_EQ(own->calculated.size(), 1u);
    EXPECT_EQ(own->calculated[0].b, CTestSchedule::ID_YES);

    doc->FocusField(view, CTestSchedule::ID_TEXT, false);
    Type("Överföring till nästa år");
    SaveScreenshot("schedule-controls.png");
}

TEST_F(ScheduleWindowTest, FieldsThatCannotBeShownOrChangedGiveNoEditing)
{
    OpenTestSchedule();
    // A field the schedule has no value for shows "---", read-only.
    ASSERT_TRUE(doc->FocusField(view, 70, false));
    CString text;
    Edit().GetWindowText(text);
    EXPECT_EQ(std::string(text), "---");
    EXPECT_TRUE(Edit().editFlags & kEditReadOnly);

    // A right click on a field that is not stored opens no menu; on a read-only field it opens
    // with the edit commands of a read-only cell.
    std::vector<int> menus;
    SetPopupMenuHook([&](CMenu& menu, CWnd*) -> UINT {
        menus.push_back(menu.GetMenuItemCount());
        return 0;
    });
    CIDOTabEntry* entry = own->FindFieldEntry(CTestSchedule::ID_NUM2);
    ASSERT_TRUE(entry);
    const CPoint at = CentreOf(CTestSchedule::ID_NUM2);
    const LPARAM point = MAKELPARAM(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y));
    entry->flags = FIELD_TRANSIENT;
    view->SendMessage(WM_RBUTTONDOWN, 0, point);
    EXPECT_TRUE(menus.empty());
    entry->flags = FIELD_READONLY;
    view->SendMessage(WM_RBUTTONDOWN, 0, point);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_GT(menus[0], 0);
    EXPECT_EQ(Edit().m_fieldId, CTestSchedule::ID_NUM2);
    EXPECT_TRUE(Edit().editFlags & kEditReadOnly);
}

TEST_F(ScheduleWindowTest, TheCursorIsAnIBeamOverFieldsThatShowTheirTextAndTheArrowElsewhere)
{
    OpenTestSchedule();
    constexpr int kArrow = 32512, kBeam = 32513;
    CIDOTabEntry* entry = own->FindFieldEntry(CTestSchedule::ID_NUM2);
    ASSERT_TRUE(entry);
    const CPoint amount = CentreOf(CTestSchedule::ID_NUM2);
    // The label "Belopp" left of the amount.
    const CPoint label(view->LayoutToDevice(CRect(567, 0, 600, 0)).left + 5, amount.y);
    struct Case
    {
        CPoint at;
        int state;
        int cursor;
    };
    const Case cases[] = {
        {amount, FIELD_EDITABLE, kBeam},  {amount, FIELD_READONLY, kBeam}, {amount, FIELD_TRANSIENT, kArrow},
        {amount, FIELD_HIDDEN, kArrow},   {label, FIELD_EDITABLE, kArrow},
        // A cell whose field has no entry in the map.
        {CentreOf(70), FIELD_EDITABLE, kBeam},
    };
    for (const Case& c : cases) {
        entry->flags = c.state;
        DeliverInput(view->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<unsigned>(c.at.x), static_cast<unsigned>(c.at.y)));
        EXPECT_EQ(GetCursorNumber(GetCursor()), c.cursor) << c.at.x << " " << c.state;
        EXPECT_EQ(GetShownCursorNumber(view->m_hWnd), c.cursor) << c.at.x << " " << c.state;
        // The view has no class cursor that the window's next cursor query would put back.
        view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view->m_hWnd), MAKELPARAM(1, WM_MOUSEMOVE));
        EXPECT_EQ(GetShownCursorNumber(view->m_hWnd), c.cursor) << c.at.x << " " << c.state;
    }
    entry->flags = FIELD_EDITABLE;
}

TEST_F(ScheduleWindowTest, AWrappedCellScrollsOnlyWhenItsCaretIsOutOfSight)
{
    OpenTestSchedule();
    // Large enough to scroll, so that the top of the text cell can leave the view, with room
    // below the caret: an edit that lays its lines out late may put the caret a line or two
    // lower, and the view must still be able to scroll past it.
    view->SetZoom(800);
    ASSERT_TRUE(doc->FocusField(view, CTestSchedule::ID_TEXT, false));
    Type("Första raden\r\nAndra raden\r\nTredje raden");
    // The caret at the start of the third line.
    CString text;
    Edit().GetWindowText(text);
    const int third = text.Find("Tredje");
    ASSERT_GT(third, 0);
    Edit().SetSel(third, third);
    const LayoutCell* cell = schedule->GetLayout()->FindCell(CTestSchedule::ID_TEXT);
    ASSERT_TRUE(cell);
    // The edit lays its lines out when it gets round to it: until then it tells a caret on the
    // first lines.
    CPoint caret;
    bool hasCaret = true;
    WaitForGui([&] {
        hasCaret = view->GetEditCaret(caret);
        return hasCaret && caret.y - 15 > cell->top;
    });
    ASSERT_TRUE(hasCaret) << DescribeEditScroll(Edit());
    // The edit may lay its lines out once more (its wrap width settles): the caret is read until
    // two reads agree, so that the place the scrolls below compare with is the final one.
    WaitForGui([&] {
        CPoint now;
        if (!view->GetEditCaret(now))
            return false;
        const bool settled = now == caret;
        caret = now;
        return settled;
    });
    ASSERT_GT(caret.y - 15, cell->top) << "the caret stands below the top of its cell: " << caret.x << "," << caret.y
                                        << " in " << cell->left << "," << cell->top << " text " << third << ", " << DescribeEditScroll(Edit());
    const int index = schedule->GetLayout()->FindCellIndex(CTestSchedule::ID_TEXT);
    const auto scrollTo = [&](int x, int y) {
        const CPoint at(MulDiv(x, view->GetZoom(), 100), MulDiv(y, view->GetZoom(), 100));
        view->ScrollToDevice(at.x, at.y);
        EXPECT_EQ(view->GetDeviceScrollPosition(), at) << "the view must be able to scroll there";
        return at;
    };
    // The view scrolled so that the caret stands `below` layout units under its top (negative:
    // above it). The edit moves with the contents when the toolkit gets round to it: until then
    // its caret seems to have moved in the layout (or, on a busy machine, to be nowhere). The
    // toolkit's text view may also run a scroll of its own that it had put off, which moves the
    // caret inside the edit once: the caret is then read again and the view placed anew.
    const auto placeCaret = [&](int below) {
        CPoint at;
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            at = scrollTo(caret.x - 40, caret.y - below);
            CPoint now;
            if (WaitForGui([&] { return view->GetEditCaret(now) && now == caret; }, 5000))
                return at;
            CRect edit;
            Edit().GetWindowRect(&edit);
            view->ScreenToClient(&edit);
            if (attempt == 2)
                ADD_FAILURE() << "the edit follows the contents: " << now.x << "," << now.y << " for " << caret.x
                              << "," << caret.y << ", edit at " << edit.left << "," << edit.top << " size "
                              << edit.Width() << "x" << edit.Height() << ", " << DescribeEditScroll(Edit());
            // Read again until two reads agree; without a caret to read there is nothing to
            // place the view by.
            bool first = true;
            const bool settled = WaitForGui([&] {
                CPoint read;
                if (!view->GetEditCaret(read))
                    return false;
                const bool same = !first && read == now;
                first = false;
                now = read;
                return same;
            });
            if (!settled) {
                ADD_FAILURE() << "the edit shows no caret: " << DescribeEditScroll(Edit());
                return at;
            }
            caret = now;
        }
        return at;
    };

    // The cell's top out of sight and the caret in sight: the view stays.
    const CPoint inSight = placeCaret(15);
    doc->ScrollCellIntoView(view, index);
    EXPECT_EQ(view->GetDeviceScrollPosition(), inSight);

    // With the caret out of sight as well, the cell comes into view.
    const CPoint outOfSight = placeCaret(-11);
    doc->ScrollCellIntoView(view, index);
    EXPECT_LT(view->GetDeviceScrollPosition().y, outOfSight.y);

    // Without a caret (the edit cell parked) the whole cell counts.
    Edit().Park();
    const CPoint parked = scrollTo(caret.x - 40, caret.y - 15);
    doc->ScrollCellIntoView(view, index);
    EXPECT_LT(view->GetDeviceScrollPosition().y, parked.y);
}

TEST_F(ScheduleWindowTest, CheckBoxesAndButtonsMoveWithTheContentsWhenTheViewScrolls)
{
    OpenTestSchedule();
    view->SetZoom(500);
    PumpGuiEvents();
    // Where each child stands against its cell.
    auto offsets = [&]() {
        return std::vector<CPoint>{ChildOffsetFromCell(CTestSchedule::ID_YES),
                                   ChildOffsetFromCell(CWindowTestSchedule::ID_GOTO)};
    };
    const std::vector<CPoint> atTop = offsets();
    ASSERT_EQ(atTop.size(), 2u);
    // Within the check box's inset of one layout unit.
    for (const CPoint& o : atTop) {
        EXPECT_LE(std::abs(o.x), 5);
        EXPECT_LE(std::abs(o.y), 5);
    }
    auto expectOverTheirCells = [&](const char* how) { EXPECT_EQ(offsets(), atTop) << how; };
    expectOverTheirCells("at the top");
    view->ScrollToDevice(40, 120);
    ASSERT_EQ(view->GetDeviceScrollPosition(), CPoint(40, 120));
    expectOverTheirCells("scrolled by the program");
    // Through the scroll bar, as the user scrolls.
    view->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    ASSERT_GT(view->GetDeviceScrollPosition().y, 120);
    expectOverTheirCells("scrolled by the bar");
    view->SendMessage(WM_VSCROLL, SB_TOP, 0);
    expectOverTheirCells("back at the top");
}

TEST_F(ScheduleWindowTest, ClosingTheWindowLetsGoOfTheSchedule)
{
    CRecording001* s = Open001();
    ASSERT_TRUE(view);
    CBlkDescr* layout = s->GetLayout();
    const int loads = layout->GetRefCount();
    EXPECT_GE(loads, 1);
    s->CloseView();
    PumpGuiEvents();
    EXPECT_EQ(s->GetDocument(), nullptr);
    EXPECT_TRUE(GetScheduleDocTemplate()->GetDocuments().empty());
    EXPECT_EQ(layout->GetRefCount(), loads - 1);
    view = nullptr;
}

TEST_F(ScheduleWindowTest, ADocumentButtonIsATagThatTakesTheSizeOfItsText)
{
    OpenTestSchedule();
    CButton button;
    ASSERT_TRUE(button.Create(">Gå till", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(100, 100, 300, 130), view, 990));
    CTestDeviceContext device(200, 30, 96, 96, DT_RASDISPLAY);
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = 990;
    item.hwndItem = button.m_hWnd;
    item.hDC = &device;
    item.rcItem = CRect(0, 0, 200, 30);
    view->DrawDocumentButton(&item);
    const auto outline = device.CallsOf("Polyline");
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].points, 6);
    const auto texts = device.CallsOf("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(std::string(texts[0].text), "Gå till");
    // The tag keeps its right and bottom edges and becomes as wide as the text and its point.
    CRect r;
    button.GetWindowRect(&r);
    view->ScreenToClient(&r);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 130);
    EXPECT_LT(r.Width(), 200);
    EXPECT_GT(r.Width(), texts[0].rect.Width());
    button.DestroyWindow();
}

// ---- rows ------------------------------------------------------------------------------------------------

TEST_F(ScheduleWindowTest, InsertingARowWhenTheLastRowHoldsAValueAsksForANewPage)
{
    CRecording001* s = Open001();
    ASSERT_TRUE(view);
    s->SetFieldText(1100, "10", 1);
    s->SetFieldText(1134, "5", 1);
    doc->FocusField(view, 1100, false);

    boxes.QueueButton(2);
    const int beeps = boxes.BeepCount();
    view->SendMessage(WM_COMMAND, ID_BLK_INSERTROW, 0);
    EXPECT_EQ(std::string(boxes.LastText()), "Sista raden innehåller information. Ska en ny sida skapas?");
    EXPECT_EQ(boxes.BeepCount(), beeps + 1);
    EXPECT_EQ(s->GetPageCount(), 1);
    EXPECT_EQ(Value(1100), "10,00");

    boxes.QueueButton(1);
    view->SendMessage(WM_COMMAND, ID_BLK_INSERTROW, 0);
    EXPECT_EQ(s->GetPageCount(), 2);
    EXPECT_EQ(Value(1100), "");
    EXPECT_EQ(Value(1101), "10,00");

    // Deleting the row moves the rows up again.
    view->SendMessage(WM_COMMAND, ID_BLK_DELETEROW, 0);
    EXPECT_EQ(Value(1100), "10,00");
    EXPECT_EQ(Value(1101), "");
}

TEST_F(ScheduleWindowTest, ARightClickInTheEditCellOpensTheMenuOfItsField)
{
    Open001();
    ASSERT_TRUE(view);
    std::vector<int> menus;
    SetPopupMenuHook([&](CMenu& menu, CWnd*) -> UINT {
        menus.push_back(menu.GetMenuItemCount());
        return 0;
    });
    const CPoint at = CentreOf(1000);
    view->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y)));
    ASSERT_EQ(Edit().m_fieldId, 1000);
    Edit().SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(3u, 3u));
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_GT(menus[0], 5); // the edit commands and the two row commands
    EXPECT_EQ(menus[0], menus[1]);
}

// ---- zoom, help, printing -------------------------------------------------------------------------------

TEST_F(ScheduleWindowTest, ZoomScalesTheScrollExtentAndRemakesTheChildControls)
{
    Open001();
    ASSERT_TRUE(view);
    DrawView();
    ASSERT_TRUE(view->ControlsCreated());
    CWnd* button = view->FindChildById(300);
    ASSERT_TRUE(button);
    const HWND before = button->m_hWnd;
    CRect full;
    button->GetWindowRect(&full);
    const CSize total = view->GetTotalSize();
    const LONG fontHeight = FontHeight(Edit().m_zoomFont.get());

    // The zoom repaints at once: the controls are made again before that painting.
    view->SetZoom(50);
    EXPECT_FALSE(::IsWindow(before));
    EXPECT_NEAR(view->GetTotalSize().cx, total.cx / 2, 1);
    EXPECT_NEAR(view->GetTotalSize().cy, total.cy / 2, 1);
    ASSERT_TRUE(Edit().m_zoomFont);
    EXPECT_NEAR(FontHeight(Edit().m_zoomFont.get()), fontHeight / 2, 1);
    DrawView();
    ASSERT_TRUE(view->ControlsCreated());
    CRect half;
    view->FindChildById(300)->GetWindowRect(&half);
    EXPECT_NEAR(half.Width(), full.Width() / 2, 1);
    EXPECT_NEAR(half.Height(), full.Height() / 2, 1);

    // The toolkit sizes the window when its events come through; under a loaded X server that
    // can be well after the zoom above, so the fitting below waits for a laid-out client area.
    CRect client;
    WaitForGui([&] {
        view->GetClientRect(&client);
        return client.Width() > 100 && client.Height() > 100;
    });
    ASSERT_GT(client.Width(), 100);
    ASSERT_GT(client.Height(), 100);
    view->m_fitMode = 1;
    view->FitToWindow();
    // The scroll bars the new zoom shows or hides settle the client area first.
    PumpGuiEvents();
    view->FitToWindow();
    view->GetClientRect(&client);
    EXPECT_EQ(view->GetZoom(), client.Width() * 100 / schedule->GetLayout()->GetPage(0)->width);
    // A whole A4 page: the smaller of the two ratios.
    view->m_fitMode = 2;
    view->FitToWindow();
    view->GetClientRect(&client);
    const int byWidth = client.Width() * 100 / MulDiv(2100, 96, 254);
    const int byHeight = client.Height() * 100 / MulDiv(2970, 96, 254);
    EXPECT_EQ(view->GetZoom(), std::min(byWidth, byHeight));
}

TEST_F(ScheduleWindowTest, HelpShowsItsIdWithScrollLockAndOtherwiseAsksTheApplication)
{
    Open001();
    ASSERT_TRUE(view);
    doc->FocusField(view, 1100, false);
    const int expected = 2 * 65536 + FocusPosition(1100);
    SetKeyDown(0x91, true);
    view->SendMessage(WM_COMMANDHELP, 0, 0);
    SetKeyDown(0x91, false);
    EXPECT_EQ(std::string(boxes.LastText()), "HID: " + std::to_string(expected));
    view->SendMessage(WM_COMMANDHELP, 0, 0);
    EXPECT_EQ(appHost.Count("Help " + std::to_string(expected) + " 1"), 1);
}

TEST_F(ScheduleWindowTest, PrintingSendsEveryPageAtTheZoomOfTheView)
{
    CRecording001* s = Open001();
    ASSERT_TRUE(view);
    ASSERT_TRUE(s->AddPage(false));
    EXPECT_EQ(doc->GetPageCount(), 2);
    EXPECT_EQ(doc->GetCurrentPage(), 1);
    ASSERT_TRUE(doc->FocusField(view, 101001, false));
    EXPECT_EQ(doc->GetCurrentPage(), 2);
    CFakeSpooler spooler;
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    ASSERT_EQ(spooler.m_pages.size(), 2u);
    for (const CFakeSpooler::Page& page : spooler.m_pages) {
        const auto& texts = page.texts;
        EXPECT_NE(std::find(texts.begin(), texts.end(), CString("Företag")), texts.end());
        EXPECT_EQ(std::find(texts.begin(), texts.end(), CString("Status")), texts.end());
    }
    EXPECT_EQ(doc->GetPrintLayout(), nullptr);

    // The text positions on paper follow the layout's twips at the view's zoom.
    auto positionAt = [&](int zoom) {
        view->SetZoom(zoom);
        CTestDeviceContext paper(4961, 7016, 600, 600, DT_RASPRINTER);
        CDC dc;
        dc.Attach(&paper);
        dc.m_bPrinting = TRUE;
        CPrintInfo info;
        info.SetMaxPage(2);
        info.m_nCurPage = 1;
        view->OnBeginPrinting(&dc, &info);
        view->OnPrepareDC(&dc, &info);
        view->OnPrint(&dc, &info);
        view->OnEndPrinting(&dc, &info);
        CRect at;
        for (const CTestDCCall& c : paper.Calls())
            if (c.kind == "DrawText" && c.text == "Företag") {
                at = c.rect;
                break;
            }
        dc.LPtoDP(&at);
        dc.Detach();
        return at;
    };
    const CRect full = positionAt(100);
    const CRect scaled = positionAt(75);
    // "Företag" stands at left 567 + 2 + 25 twips on the first page.
    EXPECT_NEAR(full.left, MulDiv(567 + 2 + 25, 600, 1440), 2);
    EXPECT_NEAR(scaled.left, full.left * 3 / 4, 2);
    EXPECT_NEAR(scaled.top, full.top * 3 / 4, 2);
}

TEST_F(ScheduleWindowTest, APrintJobFromFirstPageZeroPrintsEveryPageFromTheFirst)
{
    CRecording001* s = Open001();
    ASSERT_TRUE(s->AddPage(false));
    ASSERT_TRUE(s->SetFieldText(101001, "Andra sidan", 1));
    CMeasuringSpooler printer;
    CTestFolder folder;
    struct Case
    {
        int first;
        int pages;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 2}, Case{2, 1}}) {
        const std::string file = folder.File(("from" + std::to_string(c.first) + ".pdf").c_str());
        ASSERT_EQ(PrintScheduleToPdf(*s, file, c.first), c.pages) << c.first;
        EXPECT_NE(PdfPageText(file, 1).find(AnsiToUtf8("Företag")), std::string::npos) << c.first;
        EXPECT_NE(PdfPageText(file, c.pages).find("Andra sidan"), std::string::npos) << c.first;
    }
}

// ---- the frame and its button row ----------------------------------------------------------------------

TEST_F(ScheduleWindowTest, TheButtonRowSkipsTheHiddenPlaceHolderAndTheBandIsAtLeast300Wide)
{
    Open001();
    CTestScheduleFrame* frame = Frame();
    ASSERT_TRUE(frame);
    frame->LayoutButtons(frame);
    ASSERT_EQ(frame->GetCount(), 9);
    auto leftOf = [&](int index) {
        CRect r;
        frame->GetEntryWindow(index)->GetWindowRect(&r);
        frame->ScreenToClient(&r);
        return r.left;
    };
    EXPECT_EQ(leftOf(0), 22);
    EXPECT_EQ(leftOf(1), 72);
    EXPECT_FALSE(frame->GetEntryWindow(3)->GetStyle() & WS_VISIBLE);
    ASSERT_TRUE(frame->GetPicker());
    EXPECT_EQ(frame->GetEntryWindow(4), frame->GetPicker());
    EXPECT_EQ(frame->GetPicker()->GetDlgCtrlID(), 8031);
    EXPECT_EQ(leftOf(4), 277);
    // Laying the row out again, as every resize does, leaves the bordered picker where it was.
    auto topOfPicker = [&] {
        CRect r;
        frame->GetPicker()->GetWindowRect(&r);
        frame->ScreenToClient(&r);
        return r.top;
    };
    const int pickerTop = topOfPicker();
    frame->LayoutButtons(frame);
    frame->LayoutButtons(frame);
    EXPECT_EQ(topOfPicker(), pickerTop);
    SaveScreenshot("button-bar.png");

    // The frame's tool tip shows the tip part of a button's caption.
    NMTTDISPINFOA info;
    info.hdr.hwndFrom = frame->ToolTip().m_hWnd;
    info.hdr.idFrom = reinterpret_cast<UINT_PTR>(frame->GetEntryWindow(0)->m_hWnd);
    info.hdr.code = TTN_NEEDTEXTA;
    LRESULT answer = 0;
    ASSERT_TRUE(frame->OnNotify(0, reinterpret_cast<LPARAM>(&info), &answer));
    ASSERT_TRUE(info.lpszText);
    EXPECT_EQ(std::string(info.lpszText), "Ny bilaga");

    frame->SendMessage(WM_SIZE, 0, MAKELPARAM(200u, 400u));
    EXPECT_EQ(CTestScheduleFrame::LastBand().Width(), 300);
    frame->SendMessage(WM_SIZE, 0, MAKELPARAM(900u, 400u));
    EXPECT_EQ(CTestScheduleFrame::LastBand().Width(), 700);
}

TEST_F(ScheduleWindowTest, ThePickerDataListsTheNumberedSchedulesOfTheOpenList)
{
    CBilageComboDialogData data;
    EXPECT_EQ(std::string(data.GetHeader()), "Bilaga\tBilage Nr");
    EXPECT_TRUE(data.UsesDialogList());
    EXPECT_FALSE(data.FillList(8031, nullptr, "", true));
    CPComboDialogList list; // the fake dialog does not read it
    EXPECT_TRUE(data.FillList(8031, &list, "Spec", false));
    EXPECT_EQ(data.GetEntryCount(), 0); // the schedule list is not open
    windowHost.dialog = &listDialog;
    listDialog.count = 4;
    EXPECT_TRUE(data.FillList(8031, &list, "Spec", false));
    EXPECT_EQ(data.GetEntryCount(), 4);
    EXPECT_EQ(listDialog.calls.back(), "Fill 8031 Spec 0");
    data.SetCurrentEntry(2);
    EXPECT_EQ(data.GetCurrentEntry(), 2);
}

TEST_F(ScheduleWindowTest, ThePickerDropsDownTheSchedulesAndTakesTheChosenName)
{
    Open001();
    CTestScheduleFrame* frame = Frame();
    ASSERT_TRUE(frame);
    CPDialogCombo* picker = frame->GetPicker();
    ASSERT_TRUE(picker && picker->edit);
    EXPECT_EQ(picker->dataObject, static_cast<CObject*>(frame->GetPickerData()));
    windowHost.dialog = &listDialog;
    picker->edit->SetFocus();
    DeliverInput(picker->edit->m_hWnd, WM_KEYDOWN, VK_DOWN, 1);
    DeliverInput(picker->edit->m_hWnd, WM_KEYUP, VK_DOWN, 1);
    PumpGuiEvents();
    auto* open = dynamic_cast<CPComboDialog*>(GetOpenDropDown());
    ASSERT_TRUE(open);
    EXPECT_EQ(listDialog.calls.back(), "Fill 8031  1");  // dropped down: every schedule
    ASSERT_EQ(open->list.GetCount(), 3);
    CString titles;
    if (CPListHeader* header = open->list.GetHeader())
        titles = CString(header->GetColumn(0)->title) + "|" + header->GetColumn(1)->title;
    EXPECT_EQ(titles, "Bilaga|Bilage Nr");
    RECT r;
    open->list.CListBox::GetItemRect(1, &r);
    DeliverInput(open->list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(static_cast<unsigned>((r.left + r.right) / 2), static_cast<unsigned>((r.top + r.bottom) / 2)));
    PumpGuiEvents();
    EXPECT_EQ(GetOpenDropDown(), nullptr);
    EXPECT_EQ(std::string(picker->GetText()), "Övriga fordringar");
    EXPECT_EQ(std::string(picker->GetSelectedText()), "4");
}

} // namespace
