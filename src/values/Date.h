#pragma once

// The calendar date of the program. A CPDate holds a value (year, month, day) or none; a
// CPDateEx may also be blank (not filled in), counts blank as acceptable and starts blank.
// Besides the value and its text forms, the class carries the day arithmetic (DateArith.cpp)
// and the calendar questions (Calendar.cpp, free functions in Calendar.h).

#include "values/TypeInfo.h"

#include <cstdint>
#include <memory>

// Process-wide date rules, read by every date (user-interface thread only).
// NarrowYearRange: false gives the years 100-9999 for range -1, true 1900-2078.
extern bool NarrowYearRange;
// How a six-digit text completes its year: 0 the current century; 1 the current century, or
// the one before when that date lies after today; 2 the current century, or the one before
// when the date lies on or after 1 January of TwoDigitYearPivot.
extern int TwoDigitYearMode;
extern int TwoDigitYearPivot;
// Back to the initial rules (range wide, mode 0, pivot 2050).
void ResetDateSettings();

// The clock's years that count as a real today: 1970-2099. Outside them "today" has no value.
bool IsAcceptedTodayYear(int year);

// Month lengths: row 0 for leap years, row 1 for common years; entry 0 of each row is 0.
extern const unsigned char MonthLengths[2][13];

// Every fourth year before 1582, the Gregorian rule from 1582 on.
bool IsLeapYear(int year);
// range -1: the process-wide year range; 1: 1900-2078; any other value: 100-9999.
bool IsValidDateParts(int year, int month, int day, int range);
// Whether y1-m1-d1 comes after y2-m2-d2, comparing the parts as given (no validation, so a
// year of 0 compares month and day alone).
bool IsDateAfter(int y1, int m1, int d1, int y2, int m2, int d2);

// The program's day serial: 1 for 1 January of the year 1, Julian calendar up to 1582-10-04
// (577737), Gregorian from 1582-10-15 (577738) on.
int DaySerialFromDate(int year, int month, int day);
// The inverse; true when the triple passes IsValidDateParts with the process-wide range.
bool DateFromDaySerial(int serial, int& year, int& month, int& day);

// 366 when 29 February of a leap year lies within start..end (both included), else 365; also
// 365 when either date holds no value or the start lies after the end.
class CPDate;
int DaysInYearSpan(const CPDate& start, const CPDate& end);

class CPDateEx;

// The rejected text that a date keeps: held apart, since nearly every date has none, so that a
// date takes little room in the large collections (every transaction row holds one).
class CPEnteredText
{
public:
    CPEnteredText() = default;
    CPEnteredText(const CPEnteredText& other) : m_text(other.m_text ? std::make_unique<CString>(*other.m_text) : nullptr) {}
    CPEnteredText& operator=(const CPEnteredText& other)
    {
        if (this != &other)
            *this = other.Get();
        return *this;
    }
    CPEnteredText& operator=(const CString& text)
    {
        if (text.IsEmpty())
            m_text.reset();
        else if (m_text)
            *m_text = text;
        else
            m_text = std::make_unique<CString>(text);
        return *this;
    }
    void Empty() { m_text.reset(); }
    bool IsEmpty() const { return !m_text || m_text->IsEmpty(); }
    const CString& Get() const
    {
        static const CString kNone;
        return m_text ? *m_text : kNone;
    }

private:
    std::unique_ptr<CString> m_text;
};

class CPDate : public CPTypeInfo, public CPFormatBaseClass
{
public:
    CPDate() = default;
    CPDate(int year, int month, int day);
    // Copies the value and the valid flag; never blank, empty entered text; runs the hook.
    CPDate(const CPDate& other);
    // Copies the value and the valid flag, clears blank, keeps the entered text; runs the hook.
    CPDate& operator=(const CPDate& other);
    ~CPDate() override = default;

    // Today's local date (no value when the clock lies outside the accepted years).
    static CPDate CPDateToday();

    int GetTypeCode() const override { return TYPE_DATE; }

    // Style 2 and 3: the whole year; 0: two digits when the year lies in the current century;
    // 1 and others: two digits. separator 0 means none. The empty text without value.
    virtual CString FormatDate(int style, char separator) const;
    // '20130506' with the quotes, or NULL.
    virtual CString ToSqlLiteral() const;
    // Julian Day Number (Gregorian throughout); GetJulianDay is -1 without value or blank.
    virtual bool SetJulianDay(int jdn);
    virtual int GetJulianDay() const;
    // CPDate: the date holds a value. CPDateEx: a value or blank.
    virtual bool IsValid() const;
    virtual bool SetFromText(const char* text, int length = -1, int range = -1);
    virtual bool SetFromString(const CString& text, int range = -1);
    virtual bool SetDate(int year, int month, int day, int range = -1);
    // Today's local date; false (no value, fields 1969-12-31) outside the years 1970-2099.
    virtual bool SetToday();
    virtual bool ParseChars(const char* text, int length = -1, int range = -1);
    virtual bool ParseString(const CString& text, int range = -1);
    // Runs at the end of every setter, also of failed ones.
    virtual void OnValueChanged() {}

    // %D, %0D, %hD, %0hD and %mD (the "m" prefix with any spec of at most four characters).
    CString FormatForSpec(const char* spec, int specLength, char letter, char prefix) const override;

    // Reads YYYYMMDD, YYMMDD, YYYY-MM-DD or YY-MM-DD ("-" or "/", the two may differ); the empty
    // text makes a CPDateEx blank. A rejected text stays as the entered text.
    bool ParseText(const char* text, int length = -1, int range = -1);

    // Other names of the Julian Day Number operations.
    bool SetFromDayNumber(int jdn) { return SetJulianDay(jdn); }
    int GetDayNumber() const { return GetJulianDay(); }

    void AssignEx(const CPDateEx& other);
    void SetBlank();

    bool HoldsValue() const { return m_valid != 0; }
    bool IsBlank() const { return m_blank != 0; }
    bool IsSet() const { return m_valid != 0 && m_blank == 0; }
    int GetYear() const { return m_year; }
    int GetMonth() const { return m_month; }
    int GetDay() const { return m_day; }
    const CString& GetEnteredText() const { return m_entered.Get(); }

    // Today's year and century; 1969 and 19 when the clock lies outside the accepted years.
    static int GetCurrentYear();
    static int GetCurrentCentury();

    // Holds a value, not blank, and lies from 1900-01-01 to 2078-12-31.
    bool IsInNarrowRange() const;
    // YYYY-MM-DD (empty when blank), else the rejected entered text, else "#".
    CString FormatForDisplay() const;

    // ---- Day arithmetic (DateArith.cpp) ----
    int GetDaySerial() const;
    CPDate AddDays(int n);
    CPDate SubtractDays(int n);
    CPDate operator+(int n) const;
    CPDate operator-(int n) const;
    // This serial minus the other's; INT32_MIN when either has no valid value.
    int DaysBetween(const CPDate& other) const;
    // Moved by months (direction 1 forward, anything else backward), the day lowered to fit
    // the month; 0 months give no value.
    CPDate AddPeriod(int direction, int months) const;
    CPDate PeriodEndByMonths(int direction, int months) const;
    CPDate PeriodEndByYears(int direction, int years) const;
    static CPDate FromPartsClamped(int year, int month, int day);

    // ---- Calendar (Calendar.cpp); -1 means no answer ----
    int GetDayOfWeek() const;            // 0 Monday ... 6 Sunday
    int GetDayOfWeekSundayFirst() const; // 0 Sunday ... 6 Saturday
    int GetDayOfYear() const;
    int GetWeekNumber() const;           // ISO 8601
    bool IsHoliday() const;              // Sundays and Swedish public holidays
    bool IsWorkingDay(bool evesOff) const;
    int DayOfWeek() const { return GetDayOfWeek(); }
    int WeekNumber() const { return GetWeekNumber(); }
    int GetDaysInMonth() const;          // of this date's month
    CString GetMonthName() const;        // of this date's month
    bool IsLeapYear() const;             // of this date's year

protected:
    struct TodayTag {};
    explicit CPDate(TodayTag);
    // The shared part of copying: value when the other holds one, the valid flag, and the
    // blank flag when copyBlank (else 0).
    void CopyValueFrom(const CPDate& other, bool copyBlank);
    // Valid 0, blank 0, entered text emptied (no hook).
    void ClearValue();
    void StoreValue(int year, int month, int day);

    friend bool operator==(const CPDate& a, const CPDate& b);
    friend bool operator<(const CPDate& a, const CPDate& b);

    int16_t m_year = 0;
    uint8_t m_month = 0;
    uint8_t m_day = 0;
    // 0 or 1 each.
    uint8_t m_valid = 0;
    uint8_t m_blank = 0;
    CPEnteredText m_entered;
};

class CPDateEx : public CPDate
{
public:
    CPDateEx();                          // blank
    CPDateEx(const CPDateEx& other);     // the blank flag is copied
    CPDateEx(const CPDate& other);       // as the CPDate copy: never blank
    CPDateEx& operator=(const CPDateEx& other); // the blank flag is copied
    CPDateEx& operator=(const CPDate& other);   // as CPDate::operator=
    ~CPDateEx() override = default;

    CString FormatDate(int style, char separator) const override;
    CString ToSqlLiteral() const override;
    // 0 makes the date blank.
    bool SetJulianDay(int jdn) override;
    int GetJulianDay() const override;
    bool IsValid() const override;
};

// Comparisons: a blank date sorts before every date with a value and two blank dates are equal;
// a date without value is neither equal to, smaller nor larger than anything ("acceptable" is
// IsValid of the date's own class).
bool operator==(const CPDate& a, const CPDate& b);
inline bool operator!=(const CPDate& a, const CPDate& b) { return !(a == b); }
bool operator<(const CPDate& a, const CPDate& b);
bool operator<=(const CPDate& a, const CPDate& b);
bool operator>(const CPDate& a, const CPDate& b);
bool operator>=(const CPDate& a, const CPDate& b);
