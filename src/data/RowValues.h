#pragma once

// The integer, number and date fields of a transaction row, kept as their bare value and state.
// A closing holds a million rows and more; the value classes carry two interface pointers each,
// which made the integers and amounts of a row twice the size of their contents. These fields
// read as the value class (a temporary) and take one, so code that reads, assigns, adds or
// compares them is written as for the value class itself.

#include "data/RowText.h"
#include "values/Date.h"
#include "values/Int.h"
#include "values/Num.h"

#include <cstdint>

// Five bytes: the value beside its state (one of the three states of the integer class).
class __attribute__((packed)) CRowInt
{
public:
    CRowInt() = default;
    CRowInt(const CInt& v) : m_value(v.GetValue()), m_state(static_cast<int8_t>(v.GetState())) {}
    CRowInt& operator=(const CInt& v)
    {
        m_value = v.GetValue();
        m_state = static_cast<int8_t>(v.GetState());
        return *this;
    }

    operator CInt() const
    {
        CInt v;
        if (m_state == INT_STATE_VALUE)
            v.SetValue(m_value);
        else
            v.SetState(m_state);
        return v;
    }

    int GetValue() const { return m_value; }
    int GetState() const { return m_state; }
    void SetValue(int value)
    {
        m_value = value;
        m_state = INT_STATE_VALUE;
    }
    void SetState(int state)
    {
        if (state != INT_STATE_VALUE)
            m_value = 0;
        m_state = static_cast<int8_t>(state);
    }
    void SetEmpty() { SetState(INT_STATE_EMPTY); }
    void SetError() { SetState(INT_STATE_ERROR); }
    bool IsEmpty() const { return m_value == 0 && m_state == INT_STATE_EMPTY; }
    bool IsNotError() const { return m_state != INT_STATE_ERROR; }
    bool HasValue() const { return CInt(*this).HasValue(); }
    CString GetText() const { return CInt(*this).GetText(); }
    bool SetFromText(const char* text)
    {
        CInt v;
        const bool ok = v.SetFromText(text);
        *this = v;
        return ok;
    }

private:
    int32_t m_value = 0;
    int8_t m_state = INT_STATE_VALUE;
};
static_assert(sizeof(CRowInt) == 5);

// T is the number class the field stands for (CNum2, CNum6); the value keeps its six decimal
// places exactly as the class does. Nine bytes: the state (one of the number class's three)
// beside the 64-bit value.
template <class T>
class __attribute__((packed)) CRowNum
{
    // Builds the number from value and state without the counting and hooks of the setters.
    struct Raw : T
    {
        Raw(int64_t value, int32_t state)
        {
            this->m_value = value;
            this->m_state = state;
        }
    };

public:
    CRowNum() = default;
    CRowNum(const CNum& v) : m_value(v.GetScaled()), m_state(static_cast<int8_t>(v.GetState())) {}
    // Value and state copied unchanged, as the number class's assignment does.
    CRowNum& operator=(const CNum& v)
    {
        m_value = v.GetScaled();
        m_state = static_cast<int8_t>(v.GetState());
        return *this;
    }

    operator T() const { return Raw(m_value, m_state); }
    T Get() const { return Raw(m_value, m_state); }

    std::int64_t GetScaled() const { return m_value; }
    int GetState() const { return m_state; }
    bool IsEmpty() const { return m_state == NUM_EMPTY; }
    bool HasNoValue() const { return m_state != NUM_VALUE; }
    bool IsError() const { return m_state == NUM_ERROR; }
    void SetEmpty()
    {
        m_value = 0;
        m_state = NUM_EMPTY;
    }
    // Value in millionths and state as a reader found them in the writer's own form.
    void SetStored(std::int64_t value, std::int32_t state)
    {
        m_value = value;
        m_state = static_cast<int8_t>(state);
    }
    void SetError() { Apply([](T& v) { v.SetError(); }); }
    CString FormatText(int mode, char decimalChar = NUMCHAR_SETTING, char groupChar = NUMCHAR_NONE) const
    {
        return Get().FormatText(mode, decimalChar, groupChar);
    }
    CRowNum& operator+=(const CNum& a) { return Apply([&a](T& v) { v += a; }); }
    CRowNum& operator-=(const CNum& a) { return Apply([&a](T& v) { v -= a; }); }

private:
    template <class F>
    CRowNum& Apply(F&& change)
    {
        T v = Get();
        change(v);
        return *this = v;
    }

    std::int64_t m_value = 0;
    std::int8_t m_state = NUM_VALUE;
};

using CRowNum2 = CRowNum<CNum2>;
using CRowNum6 = CRowNum<CNum6>;

// A date of a row or of a transaction's bookkeeping: the value and flags of CPDateEx in four
// bytes, without the date class's two interface pointers. It reads as a CPDateEx (a temporary)
// and takes one; a change goes through a CPDateEx, so it follows that class's rules exactly.
//
// The year, month, day and the two flags lie in the four bytes themselves. A date with a
// rejected text (or, in principle, a month or day wider than its bits) is kept apart instead,
// in a table of such dates the program shares, and the four bytes hold its place there: nearly
// every date of a closing has no rejected text, and its room in each of a million rows was a
// third of the date.
class CRowDate
{
public:
    // The fields of a date as the date class keeps them.
    struct Parts
    {
        int year = 0;
        int month = 0;
        int day = 0;
        bool valid = false;
        bool blank = true;
    };

private:
    // Builds the date from the stored fields without running its setters.
    struct Raw : CPDateEx
    {
        explicit Raw(const CRowDate& d)
        {
            const Parts p = d.GetParts();
            m_year = static_cast<int16_t>(p.year);
            m_month = static_cast<uint8_t>(p.month);
            m_day = static_cast<uint8_t>(p.day);
            m_valid = p.valid ? 1 : 0;
            m_blank = p.blank ? 1 : 0;
            m_entered = d.GetEnteredText();
        }
    };

public:
    // Blank, as a new CPDateEx.
    CRowDate() = default;
    // Copies follow the date class's copy rules (a date without value brings no day along, nor
    // its rejected text).
    CRowDate(const CPDateEx& d) { Store(CPDateEx(d)); }
    CRowDate(const CRowDate& other)
    {
        if (other.IsApart())
            Store(CPDateEx(Raw(other)));
        else
            m_bits = other.HoldsValue() ? other.m_bits : other.m_bits & (kValid | kBlank);
    }
    ~CRowDate()
    {
        if (IsApart())
            FreeApart();
    }
    CRowDate& operator=(const CRowDate& other)
    {
        if (this == &other)
            return *this;
        const Raw source(other);
        return Change([&source](CPDateEx& v) { v = static_cast<const CPDateEx&>(source); });
    }
    // As the date class's assignment: the value and the valid flag, blank cleared, the entered
    // text kept; without a date object, as a million rows take their dates when read.
    CRowDate& operator=(const CPDate& d)
    {
        Parts p = GetParts();
        if (d.HoldsValue()) {
            p.year = d.GetYear();
            p.month = d.GetMonth();
            p.day = d.GetDay();
        }
        p.valid = d.HoldsValue();
        p.blank = false;
        SetPartsKeepingText(p);
        return *this;
    }
    CRowDate& operator=(const CPDateEx& d) { return Change([&d](CPDateEx& v) { v = d; }); }

    // A copy, as copying the date class gives one.
    operator CPDateEx() const { return Raw(*this); }
    // Runs change on the date as a CPDateEx and keeps the result.
    template <class F>
    CRowDate& Change(F&& change)
    {
        Raw v(*this);
        change(static_cast<CPDateEx&>(v));
        Store(v);
        return *this;
    }

    // As CPDate::SetDate.
    bool SetDate(int year, int month, int day, int range = -1)
    {
        bool set = false;
        Change([&](CPDateEx& v) { set = v.SetDate(year, month, day, range); });
        return set;
    }
    // As SetDate with the process-wide year range for a valid date (the entered text goes);
    // false, with nothing changed, for any other.
    bool SetValidDate(int year, int month, int day)
    {
        if (year < 100 || year > INT16_MAX || !IsValidDateParts(year, month, day, -1))
            return false;
        if (IsApart())
            FreeApart();
        m_bits = Packed(year, month, day, true, false);
        return true;
    }
    // As CPDate::SetBlank: the day stays, the entered text goes.
    void SetBlank()
    {
        Parts p = GetParts();
        p.valid = false;
        p.blank = true;
        SetParts(p, CString());
    }
    bool HoldsValue() const { return IsApart() ? ApartParts().valid : (m_bits & kValid) != 0; }
    bool IsBlank() const { return IsApart() ? ApartParts().blank : (m_bits & kBlank) != 0; }
    bool IsSet() const { return HoldsValue() && !IsBlank(); }
    int GetYear() const { return GetParts().year; }
    int GetMonth() const { return GetParts().month; }
    int GetDay() const { return GetParts().day; }
    const CString& GetEnteredText() const;
    bool IsValid() const { return Raw(*this).IsValid(); }
    CString FormatDate(int style, char separator) const { return Raw(*this).FormatDate(style, separator); }

    Parts GetParts() const
    {
        if (IsApart())
            return ApartParts();
        Parts p;
        p.year = static_cast<int16_t>(static_cast<uint16_t>(m_bits & 0xFFFFu));
        p.month = static_cast<int>((m_bits >> kMonthShift) & kMonthMask);
        p.day = static_cast<int>((m_bits >> kDayShift) & kDayMask);
        p.valid = (m_bits & kValid) != 0;
        p.blank = (m_bits & kBlank) != 0;
        return p;
    }

    // The dates kept apart now, in the whole program.
    static size_t GetApartCount();

private:
    // The year in the low 16 bits (as the date class's 16-bit year), then month and day, then
    // the flags; with kApart set the rest is the date's place in the table of dates kept apart.
    static constexpr uint32_t kMonthShift = 16;
    static constexpr uint32_t kMonthMask = 0xF;
    static constexpr uint32_t kDayShift = 20;
    static constexpr uint32_t kDayMask = 0x1F;
    static constexpr uint32_t kValid = 1u << 25;
    static constexpr uint32_t kBlank = 1u << 26;
    static constexpr uint32_t kApart = 1u << 31;

    static bool Fits(const Parts& p)
    {
        return p.year >= INT16_MIN && p.year <= INT16_MAX && p.month >= 0 && p.month <= static_cast<int>(kMonthMask) &&
               p.day >= 0 && p.day <= static_cast<int>(kDayMask);
    }
    static uint32_t Packed(int year, int month, int day, bool valid, bool blank)
    {
        return static_cast<uint16_t>(static_cast<int16_t>(year)) | static_cast<uint32_t>(month) << kMonthShift |
               static_cast<uint32_t>(day) << kDayShift | (valid ? kValid : 0) | (blank ? kBlank : 0);
    }
    bool IsApart() const { return (m_bits & kApart) != 0; }
    Parts ApartParts() const;
    // The date given its fields and entered text, in its four bytes where they fit.
    void SetParts(const Parts& p, const CString& entered);
    void SetPartsKeepingText(const Parts& p);
    void FreeApart() noexcept;

    void Store(const CPDateEx& d)
    {
        Parts p;
        p.year = d.GetYear();
        p.month = d.GetMonth();
        p.day = d.GetDay();
        p.valid = d.HoldsValue();
        p.blank = d.IsBlank();
        SetParts(p, d.GetEnteredText());
    }

    uint32_t m_bits = kBlank;
};
static_assert(sizeof(CRowDate) == 4);
