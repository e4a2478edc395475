#pragma once

// A moment made of a date and a time of day. CPDateTime has no type code; CPDateTimeEx holds
// parts that may be blank and answers the date-time type code.

#include "values/Date.h"
#include "values/Time.h"

#include <cstdint>

class CPDateTimeEx;

class CPDateTime : public CPFormatBaseClass
{
public:
    CPDateTime();
    CPDateTime(const CPDateTime& other) = default;
    // Without value when both parts are blank or either part holds no value.
    explicit CPDateTime(const CPDateTimeEx& other);
    CPDateTime& operator=(const CPDateTime& other) = default;
    ~CPDateTime() override = default;

    static CPDateTime CPDateTimeNow();

    // %D (2013-05-06), %T (2013-05-06 14.05.09) and %mT (2013-05-06T14:05:09).
    CString FormatForSpec(const char* spec, int specLength, char letter, char prefix) const override;
    // Date text, between, time text; the empty text unless valid.
    virtual CString FormatText(int dateStyle, char dateSeparator, int timeStyle, char timeSeparator,
                               const char* between) const;

    // Empties both parts and reads the clock; false (both parts empty) outside the years
    // 1970-2099.
    bool SetNow();
    bool IsValid() const;
    bool IsSet() const;
    CPDate GetDate() const { return m_date; }
    CPTime GetTime() const { return m_time; }
    // "NULL", the date literal ('20130506') or " CONVERT(datetime, '2013-05-06 14:05:09', 120) ".
    CString ToSqlText(bool dateOnly) const;

    void SetNoValue();
    // True only when both texts are accepted.
    bool SetFromTexts(const char* dateText, const char* timeText);
    bool SetParts(int year, int month, int day, int hour, int minute, int second);
    void Assign(const CPDate& date, const CPTime& time);
    // Moves the moment; the date follows when the time passes midnight.
    void AddSeconds(int n);
    CPDateTime operator+(int n) const;
    CPDateTime operator-(int n) const;
    // This moment minus the other in seconds; INT64_MIN when either date holds no valid value.
    int64_t SecondsBetween(const CPDateTime& other) const;

    friend bool operator==(const CPDateTime& a, const CPDateTime& b);
    friend bool operator<(const CPDateTime& a, const CPDateTime& b);

private:
    CPDate m_date;
    CPTime m_time;
};

class CPDateTimeEx : public CPFormatBaseClass, public CPTypeInfo
{
public:
    CPDateTimeEx(); // both parts blank
    CPDateTimeEx(const CPDateTimeEx& other);
    CPDateTimeEx& operator=(const CPDateTimeEx& other);
    ~CPDateTimeEx() override = default;

    CString FormatForSpec(const char* spec, int specLength, char letter, char prefix) const override;
    // As for CPDateTime; a blank part writes as the empty text, both blank give the empty text.
    virtual CString FormatText(int dateStyle, char dateSeparator, int timeStyle, char timeSeparator,
                               const char* between) const;
    virtual void OnValueChanged() {}

    int GetTypeCode() const override { return TYPE_DATETIME; }

    bool SetNow();
    bool IsValid() const;
    bool IsSet() const;
    bool IsBlank() const;
    CPDateEx GetDate() const { return m_date; }
    CPTimeEx GetTime() const { return m_time; }
    // As for CPDateTime; also "NULL" when the date is blank, the date only when the time is.
    CString ToSqlText(bool dateOnly) const;

    void SetNoValue();
    void SetBlank();
    bool SetFromTexts(const char* dateText, const char* timeText);
    bool SetParts(int year, int month, int day, int hour, int minute, int second);
    void Assign(const CPDate& date, const CPTime& time);
    void Assign(const CPDateEx& date, const CPTimeEx& time);
    // "2013-05-06 14:05:09": the first blank-separated field is the date, the second the time;
    // either rejected leaves both parts without value.
    bool ParseText(const char* text);
    // "2013-05-06T14:05:09", with a time zone after "+" or "-" dropped.
    bool ParseIsoText(const char* text);

    friend bool operator==(const CPDateTimeEx& a, const CPDateTimeEx& b);
    friend bool operator<(const CPDateTimeEx& a, const CPDateTimeEx& b);

private:
    bool SetFromSplitTexts(const CString& dateText, const CString& timeText);

    CPDateEx m_date;
    CPTimeEx m_time;
};

bool operator==(const CPDateTime& a, const CPDateTime& b);
inline bool operator!=(const CPDateTime& a, const CPDateTime& b) { return !(a == b); }
bool operator<(const CPDateTime& a, const CPDateTime& b);
inline bool operator>(const CPDateTime& a, const CPDateTime& b) { return b < a; }
inline bool operator<=(const CPDateTime& a, const CPDateTime& b) { return a < b || a == b; }
inline bool operator>=(const CPDateTime& a, const CPDateTime& b) { return b < a || a == b; }

bool operator==(const CPDateTimeEx& a, const CPDateTimeEx& b);
inline bool operator!=(const CPDateTimeEx& a, const CPDateTimeEx& b) { return !(a == b); }
bool operator<(const CPDateTimeEx& a, const CPDateTimeEx& b);
inline bool operator>(const CPDateTimeEx& a, const CPDateTimeEx& b) { return b < a; }
inline bool operator<=(const CPDateTimeEx& a, const CPDateTimeEx& b) { return a < b || a == b; }
inline bool operator>=(const CPDateTimeEx& a, const CPDateTimeEx& b) { return b < a || a == b; }
