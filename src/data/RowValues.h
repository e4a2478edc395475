#pragma once

// The integer and number fields of a transaction row, kept as their bare value and state.
// A closing holds a million rows and more; the value classes carry two interface pointers each,
// which made the integers and amounts of a row twice the size of their contents. These fields
// read as the value class (a temporary) and take one, so code that reads, assigns, adds or
// compares them is written as for the value class itself.

#include "values/Int.h"
#include "values/Num.h"

#include <cstdint>

class CRowInt
{
public:
    CRowInt() = default;
    CRowInt(const CInt& v) : m_value(v.GetValue()), m_state(v.GetState()) {}
    CRowInt& operator=(const CInt& v)
    {
        m_value = v.GetValue();
        m_state = v.GetState();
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
        m_state = state;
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
    int32_t m_state = INT_STATE_VALUE;
};

// T is the number class the field stands for (CNum2, CNum6); the value keeps its six decimal
// places exactly as the class does. Twelve bytes: the state beside the 64-bit value.
template <class T>
class __attribute__((packed, aligned(4))) CRowNum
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
    CRowNum(const CNum& v) : m_value(v.GetScaled()), m_state(v.GetState()) {}
    // Value and state copied unchanged, as the number class's assignment does.
    CRowNum& operator=(const CNum& v)
    {
        m_value = v.GetScaled();
        m_state = v.GetState();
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
    std::int32_t m_state = NUM_VALUE;
};

using CRowNum2 = CRowNum<CNum2>;
using CRowNum6 = CRowNum<CNum6>;
