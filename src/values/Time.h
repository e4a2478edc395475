#pragma once

// The time of day. A CPTime holds a value (hour, minute, second) or none; a CPTimeEx may also
// be blank, counts blank as acceptable and starts blank.

#include "values/TypeInfo.h"

#include <cstdint>

class CPTimeEx;
class CNum2;

class CPTime : public CPTypeInfo, public CPFormatBaseClass
{
public:
    CPTime() = default;
    // Copies the fields and both flags; no hook.
    CPTime(const CPTime& other);
    // Copies the value and the valid flag, clears blank; runs the hook.
    CPTime& operator=(const CPTime& other);
    ~CPTime() override = default;

    // The local time now.
    static CPTime CPTimeNow();
    // The local time now, rounded to the minute (seconds 0).
    static CPTime CPTimeNowToMinute();

    int GetTypeCode() const override { return TYPE_TIME; }

    // Styles: 0 9.05.07, 1 9.05, 2 09.05.07, 3 09.05, 4 09:05:07 (for the separator "."); the
    // separator 0 means none. The empty text without value.
    virtual CString FormatText(int style, char separator) const;
    // CPTime: the time holds a value. CPTimeEx: a value or blank.
    virtual bool IsValid() const;
    virtual bool SetTime(int hour, int minute, int second);
    // Reads 7, 13, 7:30, 07.30, 0730, 7:30:15, 073015, 0730:15; the empty text makes a
    // CPTimeEx blank.
    virtual bool ParseText(const char* text);
    virtual bool SetNow();
    virtual void OnValueChanged() {}

    // %T, %.T, %:T, %0T and the same with the prefix h (no seconds).
    CString FormatForSpec(const char* spec, int specLength, char letter, char prefix) const override;

    // Rounded to the nearest minute, as "%d%c%02d" (9.05); empty without value.
    CString FormatRounded(char separator) const;
    // "#" when neither a value nor blank, otherwise FormatRounded(':').
    CString FormatRoundedEx() const;

    int GetHour() const { return m_hour; }
    int GetMinute() const { return m_minute; }
    int GetSecond() const { return m_second; }
    bool HoldsValue() const { return m_valid != 0; }
    bool IsBlank() const { return m_blank != 0; }
    void SetBlank();
    void SetNoValue();

    // Seconds since midnight; 0 without value.
    int GetSecondsOfDay() const;
    // Moves the time within its day (wrapping over midnight); a time without value stays so.
    void AddSeconds(int n);
    void SubtractSeconds(int n);
    CPTime operator+(int n) const;
    CPTime operator-(int n) const;
    // This minus the other, plus a day when this is earlier.
    int SecondsBetween(const CPTime& other) const;

protected:
    void CopyValueFrom(const CPTime& other, bool copyBlank);
    bool Fail();

    friend bool operator==(const CPTime& a, const CPTime& b);
    friend bool operator<(const CPTime& a, const CPTime& b);

    uint8_t m_hour = 0;
    uint8_t m_minute = 0;
    uint8_t m_second = 0;
    int32_t m_valid = 0;
    int32_t m_blank = 0;
};

class CPTimeEx : public CPTime
{
public:
    CPTimeEx();                                 // blank
    CPTimeEx(const CPTimeEx& other);            // value, both flags; runs the hook
    CPTimeEx(const CPTime& other);              // never blank
    CPTimeEx& operator=(const CPTimeEx& other); // the blank flag is copied
    CPTimeEx& operator=(const CPTime& other);   // as CPTime::operator=
    ~CPTimeEx() override = default;

    CString FormatText(int style, char separator) const override;
    bool IsValid() const override;
};

// The same rules as for dates: blank before every value, two blanks equal, a time without
// value neither equal to, smaller nor larger than anything.
bool operator==(const CPTime& a, const CPTime& b);
inline bool operator!=(const CPTime& a, const CPTime& b) { return !(a == b); }
bool operator<(const CPTime& a, const CPTime& b);
bool operator<=(const CPTime& a, const CPTime& b);
bool operator>(const CPTime& a, const CPTime& b);
bool operator>=(const CPTime& a, const CPTime& b);

// A span of work time: from two of start, end and hours (two decimals) the third is computed.
// Start and end win when all three are given; an end before the start runs over midnight.
// False, with nothing changed, when fewer than two are given.
bool CompleteTimeSpan(CPTimeEx& start, CPTimeEx& end, CNum2& hours);
// Hours written as hours and minutes with ":" ("7:30" gives 7.50); a text without ":" is read
// as a number. The empty text gives empty hours. False (hours in error) for anything else.
bool ClockTextToHours(const char* text, CNum2& hours);
