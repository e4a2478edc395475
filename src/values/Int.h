#pragma once

// Whole numbers with the three-state convention of the typed values (value, error, empty):
// counts, years, months, choices of radio groups and check boxes. CInt has a value-changed
// hook that bound controls override; CLong is the same value without hook.

#include "values/TypeInfo.h"

#include <cstdint>

enum : int {
    INT_STATE_VALUE = 0,
    INT_STATE_ERROR = 1,
    INT_STATE_EMPTY = 2,
};

class CInt : public CPTypeInfo, public CPFormatBaseClass
{
public:
    CInt() = default;
    CInt(const CInt&) = default;
    // Copies value and state; runs no hook.
    CInt& operator=(const CInt&) = default;
    ~CInt() override = default;

    int GetTypeCode() const override { return TYPE_INT; }

    // A state other than 0 first sets the value to 0; then the hook runs.
    virtual void SetState(int state);
    virtual void SetError() { SetState(INT_STATE_ERROR); }
    virtual void SetEmpty() { SetState(INT_STATE_EMPTY); }
    // False in the error state, and in the empty state while the value is 0.
    virtual bool HasValue() const;
    virtual void OnValueChanged() {}
    virtual void SetValue(int value);

    CString FormatForSpec(const char* spec, int specLength, char letter, char prefix) const override;

    // "#" in the error state, the empty text when empty, otherwise the plain decimal digits.
    CString GetText() const;
    // A null text gives the error state and false, the empty text the empty state and true;
    // otherwise an optional leading "-" and at most twelve significant digits in the 32-bit
    // range. Anything else gives the error state and false.
    bool SetFromText(const char* text);
    bool IsEmpty() const { return m_value == 0 && m_state == INT_STATE_EMPTY; }
    bool IsNotError() const { return m_state != INT_STATE_ERROR; }

    int GetValue() const { return m_value; }
    int GetState() const { return m_state; }

private:
    int32_t m_value = 0;
    int32_t m_state = INT_STATE_VALUE;
};

// A CInt that starts empty.
class CIntE : public CInt
{
public:
    CIntE() { SetState(INT_STATE_EMPTY); }
    CIntE(const CIntE&) = default;
    CIntE& operator=(const CIntE&) = default;
    ~CIntE() override = default;
};

class CLong : public CPTypeInfo, public CPFormatBaseClass
{
public:
    CLong() = default;
    CLong(const CLong&) = default;
    CLong& operator=(const CLong&) = default;
    ~CLong() override = default;

    int GetTypeCode() const override { return TYPE_LONG; }

    virtual void SetState(int state);
    virtual void SetError() { SetState(INT_STATE_ERROR); }
    virtual void SetEmpty() { SetState(INT_STATE_EMPTY); }
    virtual void SetValue(int32_t value);

    CString FormatForSpec(const char* spec, int specLength, char letter, char prefix) const override;

    CString GetText() const;
    bool SetFromText(const char* text);

    int32_t GetValue() const { return m_value; }
    int GetState() const { return m_state; }

private:
    int32_t m_value = 0;
    int32_t m_state = INT_STATE_VALUE;
};

// Reads a whole number as the integer values accept it: an optional leading "-" and digits
// only, at most twelve significant digits ("-" alone reads as 0). False for anything else.
bool ParseWholeNumberText(const char* text, int64_t& out);

// Applies a printf conversion spec for one of the letters "diouXx" to a 32-bit value, as the
// C library would. The spec may only hold flags, a width and a precision (each of at most four
// digits) and, when allowLongPrefix is set, one "l" or "L" before the letter; false otherwise.
bool FormatIntegerSpec(const char* spec, int specLength, int32_t value, bool allowLongPrefix, CString& out);
