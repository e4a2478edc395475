#include "ui/controls/PDateControl.h"

#include "platform/gui/Messages.h"
#include "platform/gui/SystemInfo.h"

bool& CPDateControl::DestroyedFlag()
{
    static bool destroyed = false;
    return destroyed;
}

CPDateControl::CPDateControl() { DestroyedFlag() = false; }

CPDateControl::~CPDateControl() { DestroyedFlag() = true; }

void CPDateControl::Attach(CWnd* parent, CPDateControlData* data, IPDateControlHost* host)
{
    m_parent = parent;
    m_data = data;
    m_host = host;
    m_focusIndex = IndexOfDate(data->GetShownMonthStart());
}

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

CPDate CPDateControl::GetFirstShownDate() const
{
    CPDate date = m_data->GetShownMonthStart();
    // Bounded: a week has seven days.
    for (int step = 0; step < 7 && date.IsSet() && WeekdayToColumn(date.DayOfWeek()) != 0; ++step)
        date = date - 1;
    return date;
}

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
        if (date.WeekNumber() == lastWeek && (date + 1).WeekNumber() != lastWeek && !(date < monthEnd))
            return date;
    }
    return date;
}

int CPDateControl::IndexOfDate(const CPDate& date) const
{
    CPDate first = GetFirstShownDate();
    CPDate last = GetLastShownDate();
    if (first.IsSet() && last.IsSet() && date.IsSet() && (date < first || last < date))
        return 0;
    const int days = date.DaysBetween(first);
    return days == INT32_MIN ? 0 : days;
}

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
    cell.right = client.left + k - 3;
    cell.top = client.top + m_data->GetHeaderHeight() + h * (row + 1);
    cell.bottom = cell.top + h;
    return cell;
}

CPDate CPDateControl::GetFocusDate() const
{
    if (m_focusIndex == kUsedUpFocusIndex)
        return GetLastShownDate();
    CPDate first = GetFirstShownDate();
    if (m_focusIndex < 0)
    {
        CPDate before = first + m_focusIndex;
        m_focusIndex = kUsedUpFocusIndex;
        return before;
    }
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

void CPDateControl::FollowFocus(int oldFocusIndex)
{
    CPDate focus = GetFocusDate();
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

void CPDateControl::NotifyParent()
{
    if (!m_parent)
        return;
    const WPARAM wParam = static_cast<WPARAM>((0x0300u << 16) | (static_cast<unsigned>(m_ctrlId) & 0xFFFFu));
    const LPARAM lParam = reinterpret_cast<LPARAM>(m_parent->GetSafeHwnd());
    m_parent->SendMessage(kDateNoticeChanged, wParam, lParam);
    if (!DestroyedFlag())
        m_parent->SendMessage(kDateNoticeAfterChange, wParam, lParam);
}

void CPDateControl::CloseHost()
{
    if (!m_host)
        return;
    m_host->ClearKeepOpen();
    m_host->CloseWithOk();
}

bool CPDateControl::HandleKey(UINT key, UINT, UINT)
{
    const int oldFocus = m_focusIndex;
    switch (key)
    {
    case VK_LEFT: m_focusIndex -= 1; break;
    case VK_RIGHT: m_focusIndex += 1; break;
    case VK_UP: m_focusIndex -= 7; break;
    case VK_DOWN: m_focusIndex += 7; break;
    case VK_PRIOR: m_data->PrevMonth(); break;
    case VK_NEXT: m_data->NextMonth(); break;
    case VK_RETURN:
    case VK_SPACE:
        if (ClickDate(GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0, GetFocusDate()))
            return true;
        break;
    case VK_ESCAPE:
        if (m_parent)
        {
            m_parent->SendMessage(WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetSafeHwnd()));
            return true;
        }
        break;
    case VK_TAB:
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

bool CPDateControl::ClickDate(bool ctrl, bool shift, const CPDate& date)
{
    SnapshotSelection();
    const bool multi = m_data->IsMultiSelect();
    if (!multi || !ctrl)
        m_data->ClearSelection();
    m_focusIndex = IndexOfDate(date);
    if (shift && multi)
    {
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
