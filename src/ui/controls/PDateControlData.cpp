/*
 * Holds the state behind a month calendar: the shown month, the selected dates, the default date
 * and the lower limit. Both the owner field and the calendar may be absent, so calls to either are
 * guarded. Stepping or choosing a month goes through ChangeShownMonth, which moves the calendar's
 * focus date along with the month. Adding or toggling a date ends in SelectionChanged, which
 * writes the owner's text, notifies the calendar's parent and then refreshes the owner.
 * LoadFromOwner goes the other way, from the owner's text into the selection.
 */
#include "ui/controls/PDateControlData.h"

#include "ui/controls/PDateControl.h"
#include "values/Calendar.h"

CPDateControlData::CPDateControlData(const CPDate& lowerLimit)
{
    // Read once, so that year and month come from the same day even around midnight.
    CPDate today = CPDate::CPDateToday();
    m_shownYear = today.GetYear();
    m_shownMonth = today.GetMonth();
    m_defaultDate.OnValueChanged();
    // Kept with its blank flag: a blank limit means no limit.
    if (const auto* ex = dynamic_cast<const CPDateEx*>(&lowerLimit))
        m_lowerLimit = *ex;
    else
        m_lowerLimit = lowerLimit;
    m_lowerLimit.OnValueChanged();
}

CPDateControlData::~CPDateControlData() { DestroyControl(); }

void CPDateControlData::FocusOwner(int flag)
{
    if (m_owner)
        m_owner->FocusOwnerControl(flag);
}

// The order of the tests sets the priority: a day of a neighbouring month is grey even when it is
// a holiday or selected, and a holiday stays red when selected.
COLORREF CPDateControlData::GetDayTextColor(const CPDate& date) const
{
    if (date.GetMonth() != m_shownMonth)
        return kGrey;
    if (date.IsHoliday())
        return kRed;
    if (IsSelected(date))
        return kWhite;
    return kBlack;
}

CPDate CPDateControlData::GetShownMonthStart() const
{
    CPDate start;
    start.SetDate(m_shownYear, m_shownMonth, 1);
    return start;
}

// Moves by at most one month towards the date, however far away it is, and returns the date
// unchanged.
CPDate CPDateControlData::FollowDate(const CPDate& date)
{
    if (date.GetYear() < m_shownYear || (date.GetYear() == m_shownYear && date.GetMonth() < m_shownMonth))
        PrevMonth();
    else if (date.GetYear() > m_shownYear || (date.GetYear() == m_shownYear && date.GetMonth() > m_shownMonth))
        NextMonth();
    return date;
}

bool CPDateControlData::SyncFocusToShownMonth()
{
    if (!m_calendar)
        return false;
    return ClampFocusIntoShownMonth(m_calendar->GetFocusDate());
}

// Needs the new month already in m_shownYear and m_shownMonth. A focus outside that month goes to
// its nearer end, so the day number is not kept: from 15 March back to a 28-day February gives 28
// February, from 31 January forward gives 1 February. A focus already inside stays. False means
// that nothing was moved.
bool CPDateControlData::ClampFocusIntoShownMonth(CPDate focus)
{
    if (!m_calendar || !focus.IsSet())
        return false;
    CPDate start = GetShownMonthStart();
    if (!start.IsSet())
        return false;
    CPDate last;
    last.SetDate(m_shownYear, m_shownMonth, start.GetDaysInMonth());
    if (focus < start)
        focus = start;
    else if (last < focus)
        focus = last;
    m_calendar->SetFocusDate(focus);
    return true;
}

void CPDateControlData::ChangeShownMonth(int year, int month)
{
    const int oldYear = m_shownYear;
    const int oldMonth = m_shownMonth;
    // The calendar's focus is an index into the grid of the month shown: read the date it
    // stands for before the grid changes, then move it into the new month.
    CPDate focus = m_calendar ? m_calendar->GetFocusDate() : CPDate();
    m_shownYear = year;
    m_shownMonth = month;
    // Without a calendar, or when the focus or the new month's first day is not a set date, the
    // old month comes back, so the shown month and the focus never part.
    if (!ClampFocusIntoShownMonth(focus))
    {
        m_shownYear = oldYear;
        m_shownMonth = oldMonth;
    }
    if (m_calendar)
        m_calendar->RepaintAll();
}

void CPDateControlData::NextMonth()
{
    if (m_shownMonth >= 12)
        ChangeShownMonth(m_shownYear + 1, 1);
    else
        ChangeShownMonth(m_shownYear, m_shownMonth + 1);
}

void CPDateControlData::PrevMonth()
{
    if (m_shownMonth <= 1)
        ChangeShownMonth(m_shownYear - 1, 12);
    else
        ChangeShownMonth(m_shownYear, m_shownMonth - 1);
}

void CPDateControlData::SetShownMonth(int month)
{
    if (month < 1 || month > 12)
        return;
    ChangeShownMonth(m_shownYear, month);
}

// The focus is clamped here too: with 15 May 2023 in focus, choosing 2024 moves it to 1 May 2024.
void CPDateControlData::SetShownYear(int year) { ChangeShownMonth(year, m_shownMonth); }

void CPDateControlData::SelectionChanged()
{
    StoreToOwner();
    if (m_calendar)
        m_calendar->NotifyParent();
    if (m_owner)
        m_owner->RefreshDate();
}

// Keeps m_selection in ascending order without duplicates, which IsSelected and GetFirstSelected
// rely on. With 3, 10 and 20 selected, adding 12 stops at 20 and inserts before it. An unset date
// changes no selection and only stores the present one to the owner.
void CPDateControlData::SelectDate(const CPDate& date, bool toggle)
{
    if (!date.IsSet())
    {
        StoreToOwner();
        return;
    }
    if (!m_multiSelect)
        ClearSelection();
    auto it = m_selection.begin();
    for (; it != m_selection.end(); ++it)
    {
        if (*it == date)
        {
            // Already selected: toggling removes it; selecting again keeps a single entry.
            if (toggle)
                m_selection.erase(it);
            SelectionChanged();
            return;
        }
        if (date < *it)
            break;
    }
    m_selection.insert(it, date);
    SelectionChanged();
}

bool CPDateControlData::IsSelected(const CPDate& date) const
{
    for (const CPDate& selected : m_selection)
    {
        if (selected == date)
            return true;
        // The list ascends, so no later entry can match.
        if (date < selected)
            return false;
    }
    return false;
}

// Starts a walk through the selection; pos receives the index for GetNextSelected, or -1 when
// nothing follows. With three dates, pos becomes 1 here, then 2, then -1. With nothing selected,
// the result tells an empty field (blank) from one whose text is no date.
CPDateEx CPDateControlData::GetFirstSelected(int& pos)
{
    if (m_selection.empty())
    {
        pos = -1;
        CPDateEx result;  // blank
        CString text;
        if (m_owner && m_owner->GetOwnerEditText(text) && !text.IsEmpty())
        {
            // The field holds text that is no date.
            result = CPDateEx(CPDate());
        }
        return result;
    }
    pos = m_selection.size() > 1 ? 1 : -1;
    return CPDateEx(m_selection.front());
}

CPDateEx CPDateControlData::GetNextSelected(int& pos) const
{
    if (m_selection.empty())
    {
        pos = -1;
        return CPDateEx();
    }
    const int count = static_cast<int>(m_selection.size());
    if (pos < 0 || pos >= count)
    {
        pos = -1;
        return CPDateEx(CPDate());
    }
    CPDateEx result(m_selection[static_cast<size_t>(pos)]);
    pos = pos + 1 == count ? -1 : pos + 1;
    return result;
}

void CPDateControlData::DrawDayText(RECT cell, CDC* dc, const CString& text)
{
    if (dc)
        dc->DrawText(text, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

CPDate CPDateControlData::GetDefaultDate() const
{
    if (m_defaultDate.IsSet())
        return m_defaultDate;
    return CPDate::CPDateToday();
}

void CPDateControlData::SetDefaultDate(const CPDate& date)
{
    m_defaultDate = date;
    m_defaultDate.OnValueChanged();
}

void CPDateControlData::GetCalendarRect(RECT* rect)
{
    if (!rect)
        return;
    *rect = RECT{};
    if (m_calendar)
        m_calendar->GetCalendarClientRect(rect);
}

void CPDateControlData::SetTakeFocusOnClick(bool take)
{
    if (m_calendar)
        m_calendar->SetTakeFocusOnClick(take);
}

void CPDateControlData::ShowDate(const CPDate& date)
{
    if (!date.IsSet())
        return;
    // The month is set before the focus, because the calendar keeps its focus as an index into the
    // shown month's grid.
    m_shownYear = date.GetYear();
    m_shownMonth = date.GetMonth();
    if (m_calendar)
        m_calendar->SetFocusDate(date);
}

bool CPDateControlData::HandleKey(UINT key)
{
    return m_calendar ? m_calendar->HandleKey(key, 0, 0) : false;
}

int CPDateControlData::GetOwnerId() const { return m_owner ? m_owner->GetOwnerCtrlId() : -1; }

CWnd* CPDateControlData::GetOwnerWindow() { return m_owner ? m_owner->FindOwnerWindow() : nullptr; }

// The limit itself is excluded: with a limit of 10 May, 10 May is refused and 11 May passes. A
// refused date becomes the same value that GetFirstSelected gives for text that is no date.
CPDateEx CPDateControlData::ApplyLowerLimit(const CPDateEx& date) const
{
    if (!m_lowerLimit.IsBlank() && date.IsSet() && !(m_lowerLimit < date))
        return CPDateEx(CPDate());
    return date;
}

void CPDateControlData::LoadFromOwner()
{
    if (!m_owner)
        return;
    CPDateEx date;
    date.SetFromString(m_owner->GetOwnerConnectorText());
    date = ApplyLowerLimit(date);
    if (!m_multiSelect)
        ClearSelection();
    // SelectDate also writes the date back to the owner in the stored format. An unset date must
    // not reach it, since it would then overwrite the owner's text from the selection.
    if (date.IsSet())
        SelectDate(date, false);
    m_owner->RefreshDate();
}

// Only the earliest selected date is stored, even with several selected; an empty selection or a
// date refused by the limit stores an empty text.
void CPDateControlData::StoreToOwner()
{
    if (!m_owner)
        return;
    int pos = -1;
    CPDateEx date = ApplyLowerLimit(GetFirstSelected(pos));
    m_owner->SetOwnerConnectorText(date.IsSet() ? date.FormatDate(2, '-') : CString());
}

// Takes ownership: the calendar is deleted by DestroyControl, at the latest in the destructor.
// Attaching the current one again must return early, or it would be deleted and then kept.
void CPDateControlData::AttachCalendar(IPDateCalendar* calendar)
{
    if (calendar == m_calendar)
        return;
    DestroyControl();
    m_calendar = calendar;
}

void CPDateControlData::CreateControl(CWnd* dialog)
{
    DestroyControl();
    auto* calendar = new CPDateControl();
    // Stored before Create, so that a call back into this model during creation already finds the
    // calendar.
    m_calendar = calendar;
    calendar->Create(dialog, 0, this);
}

void CPDateControlData::DestroyControl()
{
    delete m_calendar;
    m_calendar = nullptr;
}
