/*
 * Shows one month as a grid of days, with a header for changing month and year, and turns keys and
 * mouse actions into a selection. The dates, selection, sizes and colours come from the bound data
 * object; the control itself keeps a focus index counted from the first shown day, an anchor for
 * ranges and the state of the two arrow buttons. Keys and clicks move that index or go through
 * ClickDate, and FollowFocus then brings index and shown month back together. Selecting a date may
 * close the host and destroy the control, so callers must heed the returned bool and DestroyedFlag
 * before they touch a member.
 */
#include "ui/controls/PDateControl.h"

#include "platform/gui/Menu.h"
#include "platform/gui/Messages.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/Calendar.h"

#include <algorithm>
#include <cstring>

// Kept in static storage, not in the object, so it can still be read after a call out of the
// control has destroyed it. The controls share one flag, and constructing one clears it.
bool& CPDateControl::DestroyedFlag()
{
    static bool destroyed = false;
    return destroyed;
}

CPDateControl::CPDateControl() { DestroyedFlag() = false; }

CPDateControl::~CPDateControl() { DestroyedFlag() = true; }

// Needs a data object, because the focus index is computed from it at once; parent and host may be
// null, and later calls test them. The focus starts on the first of the month: if that is a
// Wednesday in a grid starting on Monday, the index is 2.
void CPDateControl::Bind(CWnd* parent, CPDateControlData* data, IPDateControlHost* host)
{
    m_parent = parent;
    m_data = data;
    m_host = host;
    m_focusIndex = IndexOfDate(data->GetShownMonthStart());
}

// Weekdays count from 0 for Monday to 6 for Sunday. With Sunday first, column 0 gives 6 and column
// 1 gives 0; WeekdayToColumn is the exact inverse.
int CPDateControl::ColumnToWeekday(int column) const
{
    if (!m_sundayFirst)
        return column;
    return column == 0 ? 6 : column - 1;
}

int CPDateControl::WeekdayToColumn(int weekday) const
{
    if (!m_sundayFirst)
        return weekday;
    return weekday == 6 ? 0 : weekday + 1;
}

// Steps back from the first of the month to the day in column 0. For a month starting on Thursday
// (weekday 3) that is three days back with Monday first and four with Sunday first. An unset month
// start comes back unset.
CPDate CPDateControl::GetFirstShownDate() const
{
    CPDate date = m_data->GetShownMonthStart();
    // Bounded: a week has seven days.
    for (int step = 0; step < 7 && date.IsSet() && WeekdayToColumn(date.DayOfWeek()) != 0; ++step)
        date = date - 1;
    return date;
}

// Finds the end of the week that holds the last day of the month, so the grid ends with the days
// of the next month that fill that week. Unset when the shown month is unset.
CPDate CPDateControl::GetLastShownDate() const
{
    CPDate start = m_data->GetShownMonthStart();
    CPDate first = GetFirstShownDate();
    if (!start.IsSet() || !first.IsSet())
        return CPDate();
    CPDate monthEnd;
    monthEnd.SetDate(start.GetYear(), start.GetMonth(), start.GetDaysInMonth());
    const int lastWeek = monthEnd.WeekNumber();
    CPDate date = first + 1;
    // At most six rows of a month grid.
    for (int step = 0; step < 42 && date.IsSet(); ++step, date = date + 1)
    {
        // The day sought carries the week number of the month's end while the next day does not.
        // The last test rejects days before the month's end.
        if (date.WeekNumber() == lastWeek && (date + 1).WeekNumber() != lastWeek && !(date < monthEnd))
            return date;
    }
    return date;
}

// Counts days from the first shown date, so the result depends on the shown month and goes stale
// when that changes. A date outside the grid, or one whose distance cannot be computed, gives 0,
// the first cell.
int CPDateControl::IndexOfDate(const CPDate& date) const
{
    CPDate first = GetFirstShownDate();
    CPDate last = GetLastShownDate();
    if (first.IsSet() && last.IsSet() && date.IsSet() && (date < first || last < date))
        return 0;
    const int days = date.DaysBetween(first);
    return days == INT32_MIN ? 0 : days;
}

// Takes an index of 0 or more. The extra row in the top edge leaves room for the day names: index
// 16 is row 2, column 2, so its left edge is k + 2 * w and its top t + 3 * h.
RECT CPDateControl::GetCellRect(int index) const
{
    RECT client{};
    GetClientRect(&client);
    const int w = m_data->GetCellWidth(), h = m_data->GetCellHeight();
    const int k = m_data->GetWeekColumnWidth(), t = m_data->GetHeaderHeight();
    const int row = index / 7, column = index % 7;
    RECT cell;
    cell.left = client.left + k + column * w;
    cell.right = cell.left + w;
    cell.top = t + h * (row + 1);
    cell.bottom = cell.top + h;
    return cell;
}

RECT CPDateControl::GetWeekCellRect(int row) const
{
    RECT client{};
    GetClientRect(&client);
    const int h = m_data->GetCellHeight(), k = m_data->GetWeekColumnWidth();
    RECT cell;
    cell.left = client.left;
    // The three pixels left free hold the vertical line that Paint draws between week numbers and
    // days.
    cell.right = client.left + k - 3;
    cell.top = client.top + m_data->GetHeaderHeight() + h * (row + 1);
    cell.bottom = cell.top + h;
    return cell;
}

// Turns the focus index into a date, also when a key has just moved it off the grid. Although
// const, it changes the index when that is negative, so such an index can be read only once;
// FollowFocus sets a valid one right afterwards.
CPDate CPDateControl::GetFocusDate() const
{
    if (m_focusIndex == kUsedUpFocusIndex)
        return GetLastShownDate();
    CPDate first = GetFirstShownDate();
    if (m_focusIndex < 0)
    {
        // Up from index 3 gives -4, which is four days before the first shown date.
        CPDate before = first + m_focusIndex;
        m_focusIndex = kUsedUpFocusIndex;
        return before;
    }
    // Down from the last cell lands exactly seven days after the last shown date, so the limit
    // never cuts a single key step short; it only bounds the walk for larger indexes.
    CPDate limit = GetLastShownDate() + 7;
    CPDate date = first;
    for (int i = 0; i < m_focusIndex && date.IsSet(); ++i)
    {
        if (limit.IsSet() && limit < date)
            break;
        date = date + 1;
    }
    return date;
}

void CPDateControl::SetFocusDate(const CPDate& date) { m_focusIndex = IndexOfDate(date); }

// Expects the index already moved, or the month already changed, and gets the index from before
// for repainting.
void CPDateControl::FollowFocus(int oldFocusIndex)
{
    CPDate focus = GetFocusDate();
    // The data object must hear of the date before the index is computed again: IndexOfDate counts
    // from the first shown date and would turn a date still outside the grid into 0.
    m_data->FollowDate(focus);
    m_focusIndex = IndexOfDate(focus);
    if (m_focusIndex != oldFocusIndex)
    {
        RECT oldCell = GetCellRect(oldFocusIndex < 0 ? 0 : oldFocusIndex);
        RECT newCell = GetCellRect(m_focusIndex);
        InvalidateRect(&oldCell);
        InvalidateRect(&newCell);
    }
}

// Sends two notices in turn, with the control id in the low word of wParam and the parent's window
// handle in lParam.
void CPDateControl::NotifyParent()
{
    if (!m_parent)
        return;
    const WPARAM wParam = static_cast<WPARAM>((0x0300u << 16) | (static_cast<unsigned>(m_ctrlId) & 0xFFFFu));
    const LPARAM lParam = reinterpret_cast<LPARAM>(m_parent->GetSafeHwnd());
    m_parent->SendMessage(kDateNoticeChanged, wParam, lParam);
    // The receiver of the first notice may have destroyed the control, so the flag is asked before
    // m_parent is read again.
    if (!DestroyedFlag())
        m_parent->SendMessage(kDateNoticeAfterChange, wParam, lParam);
}

// Does nothing without a host. Callers treat the control as possibly gone afterwards, so closing
// comes last here.
void CPDateControl::CloseHost()
{
    if (!m_host)
        return;
    m_host->ClearKeepOpen();
    m_host->CloseWithOk();
}

// Returns true when the key is used up; on false OnKeyDown hands it to the default handling. Arrow
// keys may push the index below 0 or past the last cell, which FollowFocus sorts out after the
// switch.
bool CPDateControl::HandleKey(UINT key, UINT, UINT)
{
    const int oldFocus = m_focusIndex;
    switch (key)
    {
    case VK_LEFT: m_focusIndex -= 1; break;
    case VK_RIGHT: m_focusIndex += 1; break;
    case VK_UP: m_focusIndex -= 7; break;
    case VK_DOWN: m_focusIndex += 7; break;
    // The page keys leave the index alone, so FollowFocus reads the date from the same cell of the
    // newly shown month.
    case VK_PRIOR: m_data->PrevMonth(); break;
    case VK_NEXT: m_data->NextMonth(); break;
    case VK_RETURN:
    case VK_SPACE:
        // True means that the control may no longer exist, so FollowFocus must not run then.
        if (ClickDate(GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0, GetFocusDate()))
            return true;
        break;
    case VK_ESCAPE:
        if (m_parent)
        {
            // Reaches the parent like a press of its Cancel button. It may close the dialog, so no
            // member is used after it.
            m_parent->SendMessage(WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetSafeHwnd()));
            return true;
        }
        break;
    case VK_TAB:
        // Posted, not sent, so that the focus moves only after this key has been dealt with. A
        // wParam of 1 goes to the previous control, 0 to the next.
        if (m_parent)
            m_parent->PostMessage(WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
        FollowFocus(oldFocus);
        return false;
    default:
        CloseHost();
        return false;
    }
    FollowFocus(oldFocus);
    return true;
}

// Returns true when the caller must leave the control alone, either because it was destroyed or
// because its host was told to close. Without multiple selection Ctrl and Shift have no effect and
// the date replaces the old selection.
bool CPDateControl::ClickDate(bool ctrl, bool shift, const CPDate& date)
{
    // Must come before the selection is cleared, since InvalidateChangedCells compares against
    // this state to find the cells to repaint.
    SnapshotSelection();
    const bool multi = m_data->IsMultiSelect();
    if (!multi || !ctrl)
        m_data->ClearSelection();
    m_focusIndex = IndexOfDate(date);
    if (shift && multi)
    {
        // The anchor stays put while Shift is held: with the anchor on the 10th, Shift-click on
        // the 14th selects 10 to 14, and a further one on the 7th selects 7 to 10.
        if (m_anchor.IsSet())
            SelectRange(m_anchor, date);
        else
            m_data->SelectDate(date, false);
        if (DestroyedFlag())
            return true;
    }
    else if (ctrl && multi)
    {
        m_data->SelectDate(date, true);
        // A Ctrl-click can take away the last selected day; a later range then has no start, so
        // the anchor goes too. Otherwise the anchor remains where the last plain click put it.
        if (m_data->IsSelectionEmpty())
            m_anchor = CPDate();
    }
    else
    {
        m_data->SelectDate(date, false);
        if (DestroyedFlag())
            return true;
        m_anchor = date;
    }
    InvalidateChangedCells();
    if (m_host)
    {
        CloseHost();
        return true;
    }
    return false;
}

// Replaces the selection with the days from a to b, both included and in either order. The 14th
// and the 10th are swapped and lie 4 days apart, so the loop runs five times. If the distance
// cannot be computed, the selection stays empty.
void CPDateControl::SelectRange(const CPDate& a, const CPDate& b)
{
    CPDate start = b < a ? b : a;
    CPDate end = b < a ? a : b;
    m_data->ClearSelection();
    const int days = end.DaysBetween(start);
    if (days == INT32_MIN)
        return;
    CPDate date = start;
    for (int i = 0; i <= days && date.IsSet(); ++i, date = date + 1)
        m_data->SelectDate(date, false);
}

// Stores one flag per shown day in grid order, at most 42. InvalidateChangedCells pairs them by
// position, so the shown month must be the same in both calls.
void CPDateControl::SnapshotSelection()
{
    m_snapshot.clear();
    CPDate last = GetLastShownDate();
    for (CPDate date = GetFirstShownDate(); date.IsSet() && !(last < date) && m_snapshot.size() < 42; date = date + 1)
        m_snapshot.push_back(m_data->IsSelected(date));
}

void CPDateControl::InvalidateChangedCells()
{
    CPDate last = GetLastShownDate();
    size_t position = 0;
    for (CPDate date = GetFirstShownDate(); date.IsSet() && !(last < date) && position < m_snapshot.size();
         date = date + 1, ++position)
    {
        if (m_data->IsSelected(date) != m_snapshot[position])
        {
            RECT cell = GetCellRect(IndexOfDate(date));
            InvalidateRect(&cell);
        }
    }
}

namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlackColour = RGB(0, 0, 0);
constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr const char* kDateControlClass = "OSTREL_PDATECONTROL";
// The year menu lists the ten years before and after the shown one.
constexpr int kYearsAround = 10;

// The casts to short keep the sign: while the mouse is captured it may be left of or above the
// window, and a low word of 0xFFFB has to mean -5, not 65531.
POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// Right and bottom edges are excluded, so a point on the border of two neighbouring cells belongs
// to just one of them.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

CWnd* MakeDateControl() { return new CPDateControl(); }

}  // namespace

// The window class is registered for the lifetime of this object, which therefore has to outlive
// the use of the class. The destructor unregisters it only if the registration here succeeded.
CRegisterDateControl::CRegisterDateControl()
    : m_registered(RegisterWindowClass(kDateControlClass, &MakeDateControl) != FALSE)
{
}

CRegisterDateControl::~CRegisterDateControl()
{
    if (m_registered)
        UnregisterWindowClass(kDateControlClass);
}

// Takes over a child window that the parent must already have under kDateControlId; the id passed
// in is ignored. Fails when parent, data or that child is missing.
BOOL CPDateControl::Create(CWnd* parent, int, CPDateControlData* data, IPDateControlHost* host)
{
    if (!parent || !data || !SubclassDlgItem(static_cast<UINT>(kDateControlId), parent))
        return FALSE;
    LOGFONT lf;
    {
        CClientDC screen(nullptr);
        // A negative height asks for the character height without the internal leading: 8 points
        // at 96 dpi give -11.
        lf.lfHeight = -MulDiv(8, screen.GetDeviceCaps(LOGPIXELSY), 72);
    }
    lf.lfWeight = 400;
    lf.lfPitchAndFamily = 0x22;
    strcpy(lf.lfFaceName, "MS Sans Serif");
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    // The window goes on using the font without owning it, which is why the font is a member and
    // not a local.
    SetFont(&m_font, TRUE);
    m_ctrlId = kDateControlId;
    Bind(parent, data, host);
    const int w = data->GetCellWidth(), h = data->GetCellHeight();
    const int k = data->GetWeekColumnWidth(), t = data->GetHeaderHeight();
    const int edge = (GetExStyle() & WS_EX_CLIENTEDGE) ? 5 : 3;
    // Seven rows are needed, one for the day names and six for the weeks. With cells of 20 by 16,
    // a week column of 24 and a header of 22, the window is 167 wide and 139 high, or 169 wide
    // with a client edge.
    SetWindowPos(nullptr, 0, 0, 7 * w + k + edge, 7 * h + t + 5, SWP_NOMOVE | SWP_NOZORDER);
    Invalidate(TRUE);
    return TRUE;
}

// A double click arrives in place of the second button-down message, so it shares the handler;
// otherwise every second press of a quick series on an arrow button would be lost.
BEGIN_MESSAGE_MAP(CPDateControl, CWnd)
    ON_MESSAGE(WM_PAINT, OnPaintMessage)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgnd)
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
    ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
    ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDown)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
    ON_MESSAGE(WM_TIMER, OnTimer)
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
    ON_MESSAGE(WM_SETFOCUS, OnSetFocus)
    ON_MESSAGE(WM_KILLFOCUS, OnKillFocus)
END_MESSAGE_MAP()

LRESULT CPDateControl::OnPaintMessage(WPARAM, LPARAM)
{
    Paint();
    return 0;
}

LRESULT CPDateControl::OnEraseBkgnd(WPARAM, LPARAM)
{
    return 1;  // the paint fills everything
}

LRESULT CPDateControl::OnGetDlgCode(WPARAM, LPARAM)
{
    // Without these flags the dialog would keep arrows, Tab, Enter and Escape for its own
    // navigation, and HandleKey would not see them.
    return 0x85;  // arrows, all keys and characters
}

LRESULT CPDateControl::OnKeyDown(WPARAM wParam, LPARAM)
{
    if (m_data && HandleKey(static_cast<UINT>(wParam), 0, 0))
        return 0;
    return Default();
}

LRESULT CPDateControl::OnLButtonDown(WPARAM wParam, LPARAM lParam)
{
    if (!m_data)
        return 0;
    if (m_takeFocusOnClick)
        SetFocus();
    // Taken before the header buttons and menus can change the month, so that FollowFocus knows
    // which cell had the focus.
    const int oldFocus = m_focusIndex;
    const bool ctrl = (wParam & MK_CONTROL) != 0, shift = (wParam & MK_SHIFT) != 0;
    const POINT point = PointOf(lParam);
    if (Contains(GetPrevButtonRect(), point))
    {
        m_data->PrevMonth();
        PressButton(false);
    }
    if (Contains(GetNextButtonRect(), point))
    {
        m_data->NextMonth();
        PressButton(true);
    }
    if (Contains(GetMonthNameRect(), point))
        ChooseMonthFromMenu(point);
    if (Contains(GetYearRect(), point))
        ChooseYearFromMenu(point);
    CPDate date;
    // A point in the header hits no cell, so after a button or menu the click goes on to
    // FollowFocus without selecting anything.
    if (CellAtPoint(point, &date) >= 0 && ClickDate(ctrl, shift, date))
        return 0;  // the drop-down closed: the control may be gone
    FollowFocus(oldFocus);
    return 0;
}

// The caller has already moved by one month, so the timer brings only the repeats. The pressed
// flag gives OnTimer its direction and keeps OnMouseMove from starting the timer again while the
// pointer stays inside.
void CPDateControl::PressButton(bool next)
{
    (next ? m_nextPressed : m_prevPressed) = true;
    RECT button = next ? GetNextButtonRect() : GetPrevButtonRect();
    InvalidateRect(&button);
    // Held down, the button repeats as it does when the mouse enters it with the button down;
    // the capture keeps the release for this window.
    m_repeatMs = kDateRepeatFirstMs;
    SetTimer(kDateRepeatTimer, static_cast<UINT>(m_repeatMs));
    SetCapture();
}

void CPDateControl::ChooseMonthFromMenu(POINT point)
{
    CRButtonMenu* menu = GetRButtonMenu(this, point.x, point.y);
    for (int month = 1; month <= 12; ++month)
        menu->AddItem(GetMonthName(month), month);
    // With TPM_RETURNCMD the call returns the chosen command, or 0 when the menu is dismissed,
    // which the range test rejects. Commands count up in the order of the items: the first command
    // plus 2 is March.
    const UINT chosen = static_cast<UINT>(menu->menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, menu->x, menu->y, this));
    if (chosen >= kRButtonFirstCommand && chosen < kRButtonFirstCommand + 12)
        m_data->SetShownMonth(static_cast<int>(chosen - kRButtonFirstCommand) + 1);
}

void CPDateControl::ChooseYearFromMenu(POINT point)
{
    // Kept from before the menu opens, because the choice is an offset into the list built around
    // it. With 2024 shown, the list runs from 2014 to 2034 and offset 13 means 2014 + 13 = 2027.
    const int shownYear = m_data->GetShownYear();
    CRButtonMenu* menu = GetRButtonMenu(this, point.x, point.y);
    for (int year = shownYear - kYearsAround; year <= shownYear + kYearsAround; ++year)
    {
        CString text;
        text.Format("%d", year);
        menu->AddItem(text, year);
    }
    const UINT chosen = static_cast<UINT>(
        menu->menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_VCENTERALIGN, menu->x, menu->y, this));
    if (chosen >= kRButtonFirstCommand && chosen <= kRButtonFirstCommand + 2 * kYearsAround)
        m_data->SetShownYear(static_cast<int>(chosen - kRButtonFirstCommand) + shownYear - kYearsAround);
}

// Walks the same days and rectangles as Paint, so a click finds the day drawn there. Returns the
// index and fills in the date, or returns -1 and leaves the date untouched.
int CPDateControl::CellAtPoint(POINT point, CPDate* date) const
{
    const CPDate last = GetLastShownDate();
    int index = 0;
    for (CPDate day = GetFirstShownDate(); day.IsSet() && !(last < day) && index < 42; day = day + 1, ++index)
    {
        if (Contains(GetCellRect(index), point))
        {
            *date = day;
            return index;
        }
    }
    return -1;
}

LRESULT CPDateControl::OnMouseMove(WPARAM wParam, LPARAM lParam)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));  // the class has no cursor of its own
    if (!m_data)
        return 0;
    const POINT point = PointOf(lParam);
    const bool buttonDown = (wParam & MK_LBUTTON) != 0;
    if (buttonDown)
    {
        // With the mouse button held, an arrow button pops up when the pointer leaves it and goes
        // down again, with the slow first interval, when the pointer returns.
        for (bool next : {false, true})
        {
            bool& pressed = next ? m_nextPressed : m_prevPressed;
            RECT button = next ? GetNextButtonRect() : GetPrevButtonRect();
            const bool inside = Contains(button, point);
            if (inside && !pressed)
            {
                pressed = true;
                InvalidateRect(&button);
                m_repeatMs = kDateRepeatFirstMs;
                SetTimer(kDateRepeatTimer, static_cast<UINT>(m_repeatMs));
                return 0;
            }
            if (!inside && pressed)
            {
                pressed = false;
                InvalidateRect(&button);
                KillTimer(kDateRepeatTimer);
                return 0;
            }
        }
    }
    if (!m_data->IsMultiSelect() || !buttonDown || !m_anchor.IsSet())
        return 0;
    CPDate date;
    const int index = CellAtPoint(point, &date);
    // Selecting again is needed only when the drag reaches another cell. ReleaseButtons resets the
    // remembered cell to -1.
    if (index < 0 || index == m_dragIndex)
        return 0;
    SnapshotSelection();
    m_dragIndex = index;
    // The range is built anew from the anchor each time, so dragging from the 10th to the 14th and
    // back to the 12th leaves 10 to 12.
    SelectRange(m_anchor, date);
    if (!DestroyedFlag())
        InvalidateChangedCells();
    return 0;
}

LRESULT CPDateControl::OnTimer(WPARAM, LPARAM)
{
    if (!m_data)
        return 0;
    if (m_prevPressed)
        m_data->PrevMonth();
    if (m_nextPressed)
        m_data->NextMonth();
    // The repeat gets faster with each tick until it reaches the shortest interval; the timer must
    // be set again for the new interval to apply. The maximum stops a last step from overshooting:
    // with 120 left, a step of 50 and a limit of 100, the result is 100, not 70.
    if (m_repeatMs > kDateRepeatFastestMs)
    {
        m_repeatMs = std::max(m_repeatMs - kDateRepeatStepMs, kDateRepeatFastestMs);
        KillTimer(kDateRepeatTimer);
        SetTimer(kDateRepeatTimer, static_cast<UINT>(m_repeatMs));
    }
    return 0;
}

// Ends both the button repeat and a drag. It also runs on loss of focus, so that the months do not
// keep turning if the button release never arrives here.
void CPDateControl::ReleaseButtons()
{
    m_prevPressed = m_nextPressed = false;
    if (m_data)
    {
        RECT prev = GetPrevButtonRect(), next = GetNextButtonRect();
        InvalidateRect(&prev);
        InvalidateRect(&next);
    }
    m_dragIndex = -1;
    KillTimer(kDateRepeatTimer);
}

LRESULT CPDateControl::OnLButtonUp(WPARAM, LPARAM)
{
    ReleaseButtons();
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    return 0;
}

// The focus frame is drawn depending on whether the window has the focus, so gaining and losing it
// both repaint this cell. A negative index has no cell.
void CPDateControl::InvalidateFocusCell()
{
    if (!m_data || m_focusIndex < 0)
        return;
    RECT cell = GetCellRect(m_focusIndex);
    InvalidateRect(&cell);
}

LRESULT CPDateControl::OnSetFocus(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    InvalidateFocusCell();
    return result;
}

LRESULT CPDateControl::OnKillFocus(WPARAM, LPARAM)
{
    ReleaseButtons();
    const LRESULT result = Default();
    InvalidateFocusCell();
    // The host comes last and the result is already in a local, so no member is read after a call
    // that may close the drop-down.
    if (m_host)
        m_host->CalendarLostFocus();
    return result;
}

// Measures the title with the font and text that Paint uses, so the click areas lie on the drawn
// words. In a header of 200 with a title of 80, the title spans 60 to 140; a month of 50 then
// takes 60 to 110 and a year of 26 takes 114 to 140.
RECT CPDateControl::MeasureTitle(int* monthWidth, int* yearWidth)
{
    CClientDC dc(this);
    CFont font;
    CFont* old = SelectCalendarFont(dc, true, m_data->GetFontSize() + 2, font);
    const CString month = GetMonthName(m_data->GetShownMonth());
    CString year, title;
    year.Format("%d", m_data->GetShownYear());
    title.Format("%s %s", month.GetString(), year.GetString());
    auto width = [&dc](const CString& text, int* height) {
        RECT r{0, 0, 0, 0};
        dc.DrawText(text, &r, kCentred | DT_CALCRECT);
        if (height)
            *height = r.bottom - r.top;
        return r.right - r.left;
    };
    int height = 0;
    const int titleWidth = width(title, &height);
    *monthWidth = width(month, nullptr);
    *yearWidth = width(year, nullptr);
    // The local font is destroyed before the device context, so it has to be deselected first.
    dc.SelectObject(old);
    const RECT header = GetHeaderRect();
    RECT r;
    r.left = header.left + (header.right - header.left - titleWidth) / 2;
    r.right = r.left + titleWidth;
    r.top = header.top + (header.bottom - header.top - height) / 2;
    r.bottom = r.top + height;
    return r;
}

RECT CPDateControl::GetMonthNameRect()
{
    int monthWidth = 0, yearWidth = 0;
    RECT r = MeasureTitle(&monthWidth, &yearWidth);
    r.right = r.left + monthWidth;
    return r;
}

RECT CPDateControl::GetYearRect()
{
    int monthWidth = 0, yearWidth = 0;
    RECT r = MeasureTitle(&monthWidth, &yearWidth);
    r.left = r.right - yearWidth;
    return r;
}

RECT CPDateControl::GetHeaderRect() const
{
    RECT client{};
    GetClientRect(&client);
    return RECT{client.left, client.top, client.left + 5 + m_data->GetWeekColumnWidth() + 7 * m_data->GetCellWidth(),
                client.top + m_data->GetHeaderHeight()};
}

// The button is 21 by 16 pixels and centred vertically: a header of 22 puts its top at 3.
// OnLButtonDown and OnMouseMove test the same rectangle that Paint draws.
RECT CPDateControl::GetPrevButtonRect() const
{
    RECT client{};
    GetClientRect(&client);
    const int top = client.top + (m_data->GetHeaderHeight() - 16) / 2;
    return RECT{client.left + 4, top, client.left + 25, top + 16};
}

RECT CPDateControl::GetNextButtonRect() const
{
    RECT client{};
    GetClientRect(&client);
    const int top = client.top + (m_data->GetHeaderHeight() - 16) / 2;
    const int right = client.left + m_data->GetWeekColumnWidth() + 7 * m_data->GetCellWidth() - 3;
    return RECT{right - 21, top, right, top + 16};
}

// Returns the font selected before, which the caller must select back while the passed font object
// still exists.
CFont* CPDateControl::SelectCalendarFont(CDC& dc, bool bold, int points, CFont& font)
{
    LOGFONT lf;
    lf.lfHeight = -MulDiv(points, dc.GetDeviceCaps(LOGPIXELSY), 72);
    lf.lfWeight = bold ? 700 : 400;
    strcpy(lf.lfFaceName, "MS Sans Serif");
    dc.SetBkMode(TRANSPARENT);
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
    return dc.SelectObject(&font);
}

void CPDateControl::DrawArrowButton(CDC& dc, bool forward, bool pressed, RECT rect)
{
    CRect r(rect);
    const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
    // Draws a border one pixel wide and shrinks the rectangle by it, so two calls in a row give
    // two nested borders.
    auto frame = [&dc, &r](COLORREF topLeft, COLORREF bottomRight) {
        dc.FillSolidRect(r.left, r.top, r.Width(), 1, topLeft);
        dc.FillSolidRect(r.left, r.top, 1, r.Height(), topLeft);
        dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, bottomRight);
        dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), bottomRight);
        r.DeflateRect(1, 1);
    };
    if (pressed)
    {
        // Filling with the shadow colour and then covering all but the outer pixel with the face
        // colour leaves a flat frame.
        dc.FillSolidRect(&r, shadow);
        r.DeflateRect(1, 1);
    }
    else
    {
        frame(GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        frame(GetSysColor(COLOR_BTNHIGHLIGHT), shadow);
    }
    dc.FillSolidRect(&r, face);
    // The triangle the symbol font would draw: 4 pixels wide, 7 high, centred.
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom - 1) / 2;
    POINT points[3];
    if (forward)
        points[0] = {cx - 2, cy - 3}, points[1] = {cx - 2, cy + 3}, points[2] = {cx + 1, cy};
    else
        points[0] = {cx + 1, cy - 3}, points[1] = {cx + 1, cy + 3}, points[2] = {cx - 2, cy};
    CBrush black(kBlackColour);
    CPen pen(PS_SOLID, 1, kBlackColour);
    CBrush* oldBrush = dc.SelectObject(&black);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.Polygon(points, 3);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void CPDateControl::Paint()
{
    // Created before the test for data, because it validates the update region; without it Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_data)
        return;
    RECT client{};
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_data->GetBackColor());
    const int points = m_data->GetFontSize();
    const int k = m_data->GetWeekColumnWidth(), h = m_data->GetCellHeight(), t = m_data->GetHeaderHeight();

    CBrush white(RGB(255, 255, 255));
    CPen black(PS_SOLID, 1, kBlackColour);
    CFont font;
    CBrush* oldBrush = dc.SelectObject(&white);
    CPen* oldPen = dc.SelectObject(&black);
    // Only this first return value matters: it is the font the context came with. The later font
    // changes replace fonts of this method, and the original is put back at the end, before the
    // locals are destroyed.
    CFont* oldFont = SelectCalendarFont(dc, false, points + 2, font);

    // Header with the month and the year.
    RECT header = GetHeaderRect();
    dc.FillSolidRect(&header, kNavy);
    CFont bold;
    SelectCalendarFont(dc, true, points + 2, bold);
    dc.SetTextColor(RGB(255, 255, 255));
    CString title;
    title.Format("%s %d", GetMonthName(m_data->GetShownMonth()).GetString(), m_data->GetShownYear());
    dc.DrawText(title, &header, kCentred);
    dc.SetTextColor(kBlackColour);
    DrawArrowButton(dc, false, m_prevPressed, GetPrevButtonRect());
    DrawArrowButton(dc, true, m_nextPressed, GetNextButtonRect());

    // Day names.
    CFont normal;
    SelectCalendarFont(dc, false, points, normal);
    const COLORREF caption = m_data->GetCaptionColor();
    for (int column = 0; column < 7; ++column)
    {
        const int weekday = ColumnToWeekday(column);
        // The test is on the weekday, not the column, so Sunday is red whether it stands first or
        // last.
        dc.SetTextColor(weekday == 6 ? kRed : caption);
        RECT cell{client.left + k + column * m_data->GetCellWidth(), client.top + t,
                  client.left + k + (column + 1) * m_data->GetCellWidth(), client.top + t + h - 3};
        dc.DrawText(GetDayNameAbbrev(weekday), &cell, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    const int lineY = client.top + t + h - 2;
    dc.MoveTo(client.left + k + 4, lineY);
    dc.LineTo(client.left + k + 7 * m_data->GetCellWidth(), lineY);

    // Week numbers, one row per week of the grid.
    dc.SetTextColor(caption);
    CPDate first = GetFirstShownDate();
    // The day count rounds up to whole rows: 35 cells give 5 rows, 36 would give 6.
    const int cells = IndexOfDate(GetLastShownDate()) + 1;
    int rows = 0;
    for (; rows * 7 < cells && rows < 6; ++rows)
    {
        CString number;
        number.Format("%d", (first + rows * 7).WeekNumber());
        RECT cell = GetWeekCellRect(rows);
        dc.DrawText(number, &cell, kCentred);
    }
    if (rows > 0)
    {
        dc.MoveTo(client.left + k - 2, GetWeekCellRect(0).top + 4);
        dc.LineTo(client.left + k - 2, GetWeekCellRect(rows - 1).bottom - 4);
    }

    // Day cells.
    const bool showFocus = CWnd::GetFocus() == this || m_data->GetShowFocusAlways();
    const CPDate today = CPDate::CPDateToday();
    const CPDate last = GetLastShownDate();
    CBrush navy(kNavy);
    CPen red(PS_SOLID, 1, kRed);
    int index = 0;
    for (CPDate date = first; date.IsSet() && !(last < date) && index < 42; date = date + 1, ++index)
    {
        CRect cell(GetCellRect(index));
        dc.FillSolidRect(&cell, m_data->GetDayBackColor(date));
        // The frame is drawn before the selection, which fills only the inside of the cell, so a
        // selected day with the focus still shows its black border.
        if (index == m_focusIndex && showFocus)
        {
            dc.SelectObject(&white);
            dc.Rectangle(&cell);
        }
        cell.DeflateRect(1, 1);
        const bool selected = m_data->IsSelected(date);
        if (selected)
            dc.FillSolidRect(&cell, kNavy);
        if (m_markToday && date == today)
        {
            // The ellipse fills its inside as well, so on a selected day it needs the navy brush
            // to keep the selection visible.
            dc.SelectObject(selected ? &navy : &white);
            dc.SelectObject(&red);
            dc.Ellipse(cell.left, cell.top, cell.right, cell.bottom);
            // The next focus frame relies on the black pen, so the red one must not stay selected.
            dc.SelectObject(&black);
        }
        cell.InflateRect(1, 1);
        dc.SetTextColor(m_data->GetDayTextColor(date));
        CString day;
        day.Format("%d", date.GetDay());
        // The text goes on last, over selection and today mark, and gets the full cell, which is
        // why the rectangle was widened again.
        m_data->DrawDayText(cell, &dc, day);
    }
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
}
