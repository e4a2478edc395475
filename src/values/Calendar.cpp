/*
 * Answers calendar questions by arithmetic on day serials. Weekday, week number and holiday tests
 * go through CheckedSerial first, which turns a missing or invalid date into -1. Movable holidays
 * are counted from GetEasterSunday or found by SaturdayFrom. IsHoliday keeps its own rules and
 * does not consult GetHolidayDate, so a change to a holiday's date concerns both. Weekdays run
 * from 0 for Monday to 6 for Sunday, except in the Sunday-first functions.
 */
#include "values/Calendar.h"

namespace {

// The serial of a date that holds a value and passes the process-wide validation, else -1.
int CheckedSerial(const CPDate& date)
{
    if (!date.HoldsValue() || !IsValidDateParts(date.GetYear(), date.GetMonth(), date.GetDay(), -1))
        return -1;
    return DaySerialFromDate(date.GetYear(), date.GetMonth(), date.GetDay());
}

// A serial divisible by 7 is a Friday, 4. The serial must not be negative, since % could then give
// a negative weekday.
int WeekdayOfSerial(int serial) { return (serial % 7 + 4) % 7; }

int WeekdayOf(int year, int month, int day) { return WeekdayOfSerial(DaySerialFromDate(year, month, day)); }

// The ISO week of a valid triple, without the checks of the member.
int WeekOf(int year, int month, int day)
{
    const int w1 = WeekdayOf(year, 1, 1);
    const int dayOfYear = DaySerialFromDate(year, month, day) - DaySerialFromDate(year, 1, 1) + 1;
    // The week holding 1 January is week 1 only when that day is Monday to Thursday, w1 below 4.
    // Otherwise the days before the first Monday get k = 0.
    int k = (dayOfYear - 1 + w1) / 7;
    if (w1 < 4)
        ++k;
    // 1 January 2021 is a Friday: k = (0 + 4) / 7 = 0, so it takes the week of 31 December 2020,
    // which is 53.
    if (k == 0)
        return WeekOf(year - 1, 12, 31);
    // For 31 December 2024 k = (365 + 0) / 7 + 1 = 53, but 1 January 2025 is a Wednesday, so the
    // day already belongs to week 1.
    if (k == 53)
        return WeekdayOf(year + 1, 1, 1) < 4 ? 1 : 53;
    return k;
}

bool IsEasterWeekday(int weekday) { return weekday == 0 || weekday == 3 || weekday == 4; }

} // namespace

int CPDate::GetDayOfWeek() const
{
    int s = CheckedSerial(*this);
    return s < 0 ? -1 : WeekdayOfSerial(s);
}

int CPDate::GetDayOfWeekSundayFirst() const
{
    int s = CheckedSerial(*this);
    return s < 0 ? -1 : (s % 7 + 5) % 7;
}

int CPDate::GetDayOfYear() const
{
    int s = CheckedSerial(*this);
    return s < 0 ? -1 : s - DaySerialFromDate(m_year, 1, 1) + 1;
}

int CPDate::GetWeekNumber() const
{
    if (CheckedSerial(*this) < 0)
        return -1;
    return WeekOf(m_year, m_month, m_day);
}

bool CPDate::IsHoliday() const
{
    const int s = CheckedSerial(*this);
    if (s < 0)
        return false;
    const int weekday = WeekdayOfSerial(s);
    const int month = m_month, day = m_day, year = m_year;
    // Easter Sunday and Whit Sunday need no test of their own, since Sundays end here.
    if (weekday == 6)
        return true;
    if ((month == 1 && (day == 1 || day == 6)) || (month == 5 && day == 1) || (month == 12 && (day == 25 || day == 26)))
        return true;
    if (month == 6 && day == 6 && year >= 2005)
        return true;
    // Midsummer Day is the Saturday in 20 to 26 June, All Saints' Day the one in 31 October to 6
    // November. Seven days hold exactly one Saturday.
    if (weekday == 5 && ((month == 6 && day >= 20 && day <= 26) || (month == 10 && day == 31) || (month == 11 && day <= 6)))
        return true;
    if (month >= 3 && month <= 6 && IsEasterWeekday(weekday)) {
        CPDate easter = GetEasterSunday(year);
        int e = CheckedSerial(easter);
        if (e >= 0) {
            int offset = s - e;
            // Good Friday, Easter Monday, Ascension Day and, up to 2004, Whit Monday; from 2005
            // the test for 6 June above applies instead.
            if (offset == -2 || offset == 1 || offset == 39 || (offset == 50 && year <= 2004))
                return true;
        }
    }
    return false;
}

bool CPDate::IsWorkingDay(bool evesOff) const
{
    const int s = CheckedSerial(*this);
    if (s < 0 || IsHoliday())
        return false;
    const int weekday = WeekdayOfSerial(s);
    if (weekday == 5)
        return false;
    // Midsummer Eve, the Friday before Midsummer Day, is off whatever evesOff says.
    if (weekday == 4 && m_month == 6 && m_day >= 19 && m_day <= 25)
        return false;
    if (evesOff && m_month == 12 && (m_day == 24 || m_day == 31))
        return false;
    return true;
}

int CPDate::GetDaysInMonth() const
{
    if (CheckedSerial(*this) < 0)
        return -1;
    return ::GetDaysInMonth(m_year, m_month);
}

CString CPDate::GetMonthName() const
{
    if (CheckedSerial(*this) < 0)
        return CString();
    return ::GetMonthName(m_month);
}

bool CPDate::IsLeapYear() const { return m_valid && ::IsLeapYear(m_year); }

int GetDaysInMonth(int year, int month)
{
    if (year < 100 || month < 1 || month > 12)
        return -1;
    // Row 0 holds the leap-year lengths, and the month indexes its column directly, from 1.
    return MonthLengths[IsLeapYear(year) ? 0 : 1][month];
}

int GetDaysInYear(int year)
{
    if (year < 100)
        return -1;
    return IsLeapYear(year) ? 366 : 365;
}

CPDate GetEasterSunday(int year)
{
    CPDate result;
    if (year < 326 || year > 4099)
        return result;
    // For 2024, C = 20, Y = 24 and G = 10 give e = 94, P = 4 and D = 25; H is 0, k = 12 % 7 = 5
    // and t = 31, so Easter is 31 March.
    const int C = year / 100, Y = year % 100, G = year % 19;
    int e = (C - 15) / 2 + 202 - 11 * G;
    if (C > 26)
        --e;
    if (C > 38)
        --e;
    if (C == 21 || C == 24 || C == 25 || C == 33 || C == 36 || C == 37)
        --e;
    const int P = e % 30;
    int D = P == 29 ? P + 20 : P + 21;
    if (P == 28 && G > 10)
        --D;
    const int F = (40 - C) % 4;
    int H = F;
    if (F == 3)
        ++H;
    if (F > 1)
        ++H;
    // The three subtracted terms are at most 6, 6 and 5, so starting from 20 keeps the value
    // before the last % positive.
    const int k = (20 - (Y + Y / 4) % 7 - (D - 19) % 7 - H) % 7;
    // The days are counted on from March, so 32 means 1 April.
    const int t = D + 1 + k;
    if (t <= 31)
        result.SetDate(year, 3, t, -1);
    else if (t <= 61)
        result.SetDate(year, 4, t - 31, -1);
    else
        result.SetDate(year, 5, t - 61, -1);
    return result;
}

namespace {

// The Saturday from the given day on within the following week.
CPDate SaturdayFrom(int year, int month, int day)
{
    CPDate d(year, month, day);
    int weekday = d.GetDayOfWeek();
    if (weekday < 0)
        return CPDate();
    // A Saturday, 5, adds (12 - 5) % 7 = 0 days, while a Sunday adds 6.
    d.AddDays((12 - weekday) % 7);
    return d;
}

} // namespace

CPDate GetHolidayDate(int code, int year)
{
    // Easter is worked out even for fixed dates, which limits all codes to the years 326 to 4099.
    CPDate easter = GetEasterSunday(year);
    if (!easter.HoldsValue())
        return CPDate();
    switch (code) {
    case 1: return CPDate(year, 1, 6);
    case 2: return easter - 2;
    case 3: return easter - 1;
    case 4: return easter;
    case 5: return easter + 1;
    case 6: return CPDate(year, 5, 1);
    case 7: return easter + 39;
    case 8: return GetHolidayDate(9, year) - 1;
    case 9: return easter + 49;
    case 10: return GetHolidayDate(9, year) + 1;
    case 11: return GetHolidayDate(12, year) - 1;
    case 12: return SaturdayFrom(year, 6, 20);
    case 13: return SaturdayFrom(year, 10, 31);
    case 14: return CPDate(year, 12, 24);
    case 15: return CPDate(year, 12, 25);
    case 16: return GetHolidayDate(15, year) + 1;
    case 17: return CPDate(year, 12, 31);
    case 18: return CPDate(year, 1, 1);
    case 19: return easter - 3;
    case 20: return GetHolidayDate(1, year) - 1;
    case 21: return GetHolidayDate(6, year) - 1;
    case 22: return GetHolidayDate(7, year) - 1;
    // Code 23 goes through 11 to 12: for 2024 that is 22 June less two days, 20 June.
    case 23: return GetHolidayDate(11, year) - 1;
    case 24: return GetHolidayDate(14, year) - 1;
    case 25: return GetHolidayDate(17, year) - 1;
    case 26: return GetHolidayDate(7, year) + 1;
    case 27: return GetHolidayDate(13, year) - 1;
    case 30: return CPDate(year, 6, 6);
    case 31: return GetHolidayDate(30, year) - 1;
    default: return CPDate();
    }
}

// Codes that hang on Easter or on a Saturday give false, and so do unknown codes.
bool IsFixedDateHoliday(int code)
{
    switch (code) {
    case 1: case 6: case 14: case 15: case 16: case 17: case 18: case 20: case 21: case 24: case 25: case 30: case 31:
        return true;
    default:
        return false;
    }
}

CPDate FirstDayOfWeek(int week, int year)
{
    // The Monday of week 1 is the Monday on or before 4 January; the wanted Monday lies whole
    // weeks after it and must still carry the wanted number (2014 has no week 53).
    if (week < 1 || week > 53 || !IsValidDateParts(year, 1, 4, -1))
        return CPDate();
    CPDate monday(year, 1, 4);
    monday.AddDays(-monday.GetDayOfWeek());
    monday.AddDays((week - 1) * 7);
    // Week 53 of 2014 leads from 30 December 2013 by 364 days to 29 December 2014, which belongs
    // to week 1, so there is no value.
    if (monday.GetWeekNumber() != week)
        return CPDate();
    return monday;
}

CString GetDayNameAbbrev(int index)
{
    static const char* const names[7] = {"må", "ti", "on", "to", "fr", "lö", "sö"};
    if (index < 0 || index > 6)
        return CString();
    return names[index];
}

CString GetMonthName(int month)
{
    static const char* const names[12] = {"januari", "februari", "mars",     "april",   "maj",      "juni",
                                          "juli",    "augusti",  "september", "oktober", "november", "december"};
    if (month < 1 || month > 12)
        return CString();
    return names[month - 1];
}

int GetTodayDayOfWeek() { return CPDate::CPDateToday().GetDayOfWeek(); }

int GetTodayDayOfWeekSundayFirst() { return CPDate::CPDateToday().GetDayOfWeekSundayFirst(); }

int GetTodayDayOfYear() { return CPDate::CPDateToday().GetDayOfYear(); }

// Like the current year, these read today's fields whether or not the clock was accepted.
int GetTodayDay() { return CPDate::CPDateToday().GetDay(); }

int GetTodayMonth() { return CPDate::CPDateToday().GetMonth(); }
