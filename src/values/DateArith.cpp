// Day arithmetic of CPDate in the program's own day serial, which runs without a gap over the
// calendar reform of October 1582 (Julian before, Gregorian after).

#include "values/Date.h"

#include <climits>

namespace {

const int kLastJulianSerial = 577737; // 1582-10-04

// The raw count runs on through the ten dates dropped in October 1582, which come off at the end.
// 1582-10-15 gives 365 * 1581 + 395 + 273 + 15 = 577748, less 10 is 577738, one more than
// 1582-10-04.
int64_t SerialOf(int64_t y, int month, int day)
{
    // The 12 joins the two rules without a jump: for 1584 the century terms are -15 + 3 + 12 = 0.
    int64_t base = y <= 1583 ? 365 * (y - 1) + (y - 1) / 4
                             : 365 * (y - 1) + (y - 1) / 4 - (y - 1) / 100 + (y - 1) / 400 + 12;
    const unsigned char* lengths = MonthLengths[IsLeapYear(static_cast<int>(y)) ? 0 : 1];
    for (int m = 1; m < month && m <= 12; ++m)
        base += lengths[m];
    int64_t serial = base + day;
    if (serial > kLastJulianSerial)
        serial -= 10;
    return serial;
}

bool TripleFromSerial(int64_t serial, int& year, int& month, int& day)
{
    int64_t s = serial;
    if (s > kLastJulianSerial)
        s += 10;
    // A first guess that ignores leap days, so the year can come out too high. Serial 577738: s =
    // 577748, y = 1582, rest 318, and less 395 leap days -77.
    int64_t y = s / 365;
    s -= 365 * y;
    // Below 1700 the century terms would cancel (16 - 4 - 12 = 0), so y / 4 is enough.
    if (y < 1700)
        s -= y / 4;
    else
        s += y / 100 - y / 400 - y / 4 - 12;
    // y counts completed years, so the year stepped back into is y itself: -77 + 365 = 288 with y
    // = 1581, the 288th day of 1582, 15 October.
    while (s <= 0) {
        s += IsLeapYear(static_cast<int>(y)) ? 366 : 365;
        --y;
    }
    y += 1;
    if (y < INT_MIN / 2 || y > INT_MAX / 2) {
        year = month = day = 0;
        return false;
    }
    const unsigned char* lengths = MonthLengths[IsLeapYear(static_cast<int>(y)) ? 0 : 1];
    int m = 1;
    while (m < 12 && s > lengths[m]) {
        s -= lengths[m];
        ++m;
    }
    year = static_cast<int>(y);
    month = m;
    day = static_cast<int>(s);
    return IsValidDateParts(year, month, day, -1);
}

} // namespace

int DaySerialFromDate(int year, int month, int day) { return static_cast<int>(SerialOf(year, month, day)); }

bool DateFromDaySerial(int serial, int& year, int& month, int& day)
{
    return TripleFromSerial(serial, year, month, day);
}

int CPDate::GetDaySerial() const
{
    // The parts are checked again because NarrowYearRange may have changed since the date was
    // stored.
    if (!m_valid || !IsValidDateParts(m_year, m_month, m_day, -1))
        return -1;
    return DaySerialFromDate(m_year, m_month, m_day);
}

// Changes this date and returns a copy of it; the hook runs on failure too.
CPDate CPDate::AddDays(int n)
{
    if (!m_valid || !IsValidDateParts(m_year, m_month, m_day, -1)) {
        ClearValue();
    } else {
        int year, month, day;
        // Added in 64 bits, so a large n ends as an invalid year instead of overflowing.
        int64_t s = SerialOf(m_year, m_month, m_day) + n;
        if (TripleFromSerial(s, year, month, day)) {
            StoreValue(year, month, day);
        } else {
            m_valid = 0;
            m_entered.Empty();
        }
        m_blank = 0;
    }
    OnValueChanged();
    return *this;
}

CPDate CPDate::SubtractDays(int n)
{
    if (n == INT_MIN) {
        // -n does not exist; move in two steps that together are the same distance.
        AddDays(INT_MAX);
        // The first step already ends past the year 9999, so the date has no value by now and
        // stays that way.
        return AddDays(1);
    }
    return AddDays(-n);
}

CPDate CPDate::operator+(int n) const
{
    CPDate copy(*this);
    copy.AddDays(n);
    return copy;
}

CPDate CPDate::operator-(int n) const
{
    CPDate copy(*this);
    copy.SubtractDays(n);
    return copy;
}

int CPDate::DaysBetween(const CPDate& other) const
{
    if (!m_valid || !other.m_valid || !IsValidDateParts(m_year, m_month, m_day, -1) ||
        !IsValidDateParts(other.m_year, other.m_month, other.m_day, -1))
        return INT_MIN;
    // Counts real days over the reform: 1582-10-15 minus 1582-10-04 is 1.
    return DaySerialFromDate(m_year, m_month, m_day) - DaySerialFromDate(other.m_year, other.m_month, other.m_day);
}

CPDate CPDate::AddPeriod(int direction, int months) const
{
    CPDate result;
    result.ClearValue();
    result.OnValueChanged();
    if (months == 0 || !m_valid)
        return result;
    int64_t year = m_year;
    int64_t m;
    if (direction == 1) {
        m = static_cast<int64_t>(m_month) + months;
        if (m > 12) {
            // Whole years to carry: November plus 3 months is 14, k = 1, February of the next
            // year. 24 must stay December, hence the 13.
            int64_t k = (m - 13) / 12 + 1;
            year += k;
            m -= 12 * k;
        }
    } else {
        m = static_cast<int64_t>(m_month) - months;
        if (m < 1) {
            // February less 3 months is -1, k = 1, November of the year before; 0 becomes
            // December.
            int64_t k = (-m) / 12 + 1;
            year -= k;
            m += 12 * k;
        }
    }
    // A negative count is not carried over a year end: it leaves m outside 1-12 and gives no
    // value.
    if (year < INT_MIN || year > INT_MAX || m < 1 || m > 12)
        return result;
    // 31 January plus one month tries 31, 30 and 29 February before 28 fits in a common year.
    for (int d = m_day; d >= 1; --d) {
        if (result.SetDate(static_cast<int>(year), static_cast<int>(m), d, -1))
            break;
    }
    return result;
}

CPDate CPDate::PeriodEndByMonths(int direction, int months) const
{
    CPDate result = AddPeriod(direction, months);
    // Makes the period include both ends: 12 months forward from 2024-01-01 reach 2025-01-01, so
    // the period ends on 2024-12-31.
    result.AddDays(direction == 1 ? -1 : 1);
    return result;
}

CPDate CPDate::PeriodEndByYears(int direction, int years) const
{
    int64_t months = static_cast<int64_t>(years) * 12;
    if (months > INT_MAX || months < INT_MIN) {
        CPDate none;
        none.OnValueChanged();
        return none;
    }
    return PeriodEndByMonths(direction, static_cast<int>(months));
}

CPDate CPDate::FromPartsClamped(int year, int month, int day)
{
    CPDate result;
    // Only a day of 1-31 is lowered to fit its month; 32 gives no value.
    if (day < 1 || day > 31 || month < 1 || month > 12)
        return result;
    for (int d = day; d >= 1; --d) {
        if (result.SetDate(year, month, d, -1))
            break;
    }
    return result;
}

int DaysInYearSpan(const CPDate& start, const CPDate& end)
{
    if (!start.HoldsValue() || !end.HoldsValue())
        return 365;
    for (int year = start.GetYear(); year <= end.GetYear(); ++year) {
        if (!IsLeapYear(year))
            continue;
        const CPDate leapDay(year, 2, 29);
        // 2023-03-01 to 2024-02-28 gives 365, one day longer gives 366.
        if (leapDay.HoldsValue() && leapDay >= start && leapDay <= end)
            return 366;
    }
    return 365;
}
