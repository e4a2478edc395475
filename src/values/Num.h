#pragma once

// Fixed-point numbers: every amount, percentage, rate and quantity of the program is a signed
// 64-bit count of millionths with a state beside it (NUM_VALUE, NUM_ERROR, NUM_EMPTY). The
// classes CNum0 ... CNum6 differ only in how many decimals they show and round to, and in their
// type code; the value itself always keeps six decimal places. The E variants start empty.
//
// Failures never throw: an overflow, a zero divisor, an operand in error or an unreadable text
// gives value 0 in the error state and one more count in NumErrorCount. The error state travels
// through every further computation; the empty state reads as zero and does not travel.
//
// Rounding is half away from zero wherever a value is rounded; showing a number cuts the digits
// beyond its class's decimals and never rounds.

#include "values/TypeInfo.h"

#include <concepts>
#include <cstdint>

// The states shared by numbers, integers and organisation numbers.
enum : int {
    NUM_VALUE = 0,
    NUM_ERROR = 1,
    NUM_EMPTY = 2,
};

// Modes of CNum::FormatText.
enum NumberFormatMode : int {
    NUMFMT_PLAIN = 0,          // digits and decimal character, grouped only if a group character is passed
    NUMFMT_GROUPED = 1,        // grouped with the group character passed, else the thousands separator
    NUMFMT_TRIMMED = 2,        // like 0 without trailing zero decimals (and without a lone decimal character)
    NUMFMT_GROUPED_TRIMMED = 3, // like 1, trimmed as 2
    NUMFMT_DEFAULT = 4,        // the default mode set by SetDefaultNumberFormat (initially 0)
    NUMFMT_GROUPED_MIN2 = 5,   // like 3 with at least two decimals
    NUMFMT_DIGITS = 9,         // digits only: no decimal character, no grouping, nothing trimmed
};

// Character arguments of ParseText and FormatText: NUMCHAR_SETTING stands for the process-wide
// separator, NUMCHAR_NONE for none; any other value is the character itself.
constexpr char NUMCHAR_NONE = 0;
constexpr char NUMCHAR_SETTING = 1;

// The no-break space, the usual thousands separator of a Swedish installation.
constexpr char NUM_NBSP = '\xA0';

// Counts every operation that put a number into the error state. Only counted up, never reset;
// nothing in the program depends on its value (tests look at its growth).
extern std::int32_t NumErrorCount;

class CNum : public CPTypeInfo, public CPFormatBaseClass
{
public:
    static constexpr int kDecimals = 6;
    static constexpr std::int64_t kScale = 1000000;

    CNum() = default;
    // value = x * 10^6 rounded half away from zero; a double that does not fit (or NaN) gives
    // the error state and counts. No hook.
    explicit CNum(double x);
    // Value and state copied unchanged, no rounding, no hook.
    CNum(const CNum& other) : CPTypeInfo(), CPFormatBaseClass(), m_value(other.m_value), m_state(other.m_state) {}
    ~CNum() override = default;

    // Copies value and state unchanged (no rounding to this class's decimals), then the hook.
    CNum& operator=(const CNum& other);
    // The same under its own name.
    CNum& Assign(const CNum& source) { return *this = source; }

    static CNum CNumFromInt(int n);

    // --- the virtual operations -----------------------------------------------------------
    int GetTypeCode() const override { return TYPE_NUM6; }
    // Runs after every change that a bound control or field must see; empty here.
    virtual void OnValueChanged() {}
    // The number of decimals the class shows and rounds to.
    virtual int GetDecimals() const { return 6; }
    // The text for a conversion spec with the letter N or E (prefixes h, m); "###" otherwise.
    CString FormatForSpec(const char* spec, int specLength, char letter, char prefix) const override;

    // --- reading --------------------------------------------------------------------------
    // The raw value in millionths (0 in the error and empty states).
    std::int64_t GetScaled() const { return m_value; }
    int GetState() const { return m_state; }
    bool IsEmpty() const { return m_state == NUM_EMPTY; }
    bool HasNoValue() const { return m_state != NUM_VALUE; }
    bool IsError() const { return m_state == NUM_ERROR; }
    // value / 10^6 cut toward zero, clamped to the int range; the state is not looked at.
    int ToInt() const;
    // value / 10^6; the state is not looked at.
    double AsDouble() const;
    // -1, 0 or 1 by the values alone.
    int Compare(const CNum& other) const;
    // Digits of the integer part (0 below 1); -1 in the error state.
    int IntegerDigits() const;

    // --- setting --------------------------------------------------------------------------
    // value = x * 10^6 rounded half away from zero (no rounding to the class's decimals);
    // out of range: error. The hook runs in both cases.
    void AssignDouble(double x);
    void SetEmpty();
    void SetError();
    // The error state without the hook.
    void SetErrorQuiet();
    // s != 0 clears the value; s == 1 counts; no hook.
    void SetState(int s);
    // Nothing for s == 0, else SetState(s) and the hook.
    void ChangeState(int s);
    // raw millionths cut (truncate) or rounded to the given decimals; INT64_MIN is the error
    // state and answers false. No hook.
    bool SetScaled(std::int64_t raw, bool truncate, int decimals);
    // A double converted to millionths as AssignDouble does, then stored through SetScaled.
    bool SetDouble(double x, bool truncate, int decimals);
    // Value and state from a (error and empty give value 0, error counts), then cut or rounded
    // to the given decimals. No hook.
    void AssignRounded(const CNum& a, bool truncate, int decimals);
    // Adds n millionths (with the overflow rule of Add) unless in the error state; hook.
    void AddRaw(int n);

    // Copies the source as AssignRounded does, rounds or cuts, then runs the hook.
    CNum& RoundToUnits(const CNum& source);
    CNum& RoundToTenths(const CNum& source);
    CNum& RoundToHundredths(const CNum& source);
    CNum& AssignRounded2(const CNum& source);
    CNum& TruncateToUnits(const CNum& source);
    // Cut this number's own value toward zero to a multiple of 10 or 100 units; the state
    // stays; hook.
    CNum& TruncateToTens();
    CNum& TruncateToHundreds();

    // From a double: x * 10^6 rounded half away from zero to millionths (out of range: error,
    // counted), then rounded or cut as the name says; state 0; the hook runs in both cases.
    void SetFromDouble(double x);                 // rounded to whole units
    void SetFromDoubleRoundUnits(double x);       // the same
    void SetFromDoubleCut(double x);              // cut toward zero to whole units
    void SetFromDoubleTruncUnits(double x);       // the same
    void SetFromDoubleTruncHundredths(double x);  // cut toward zero to 0.01

    // A whole number from a text (no decimals, no grouping): empty text -> empty state,
    // unreadable -> error state. Hook.
    bool SetIntFromText(const char* text);

    // this = dividend / divisor (Divide, rounded), then rounded half away from zero to units,
    // tenths, hundredths or four decimals; hook.
    CNum& DivideRoundToUnits(const CNum& dividend, const CNum& divisor);
    CNum& DivideRoundToTenths(const CNum& dividend, const CNum& divisor);
    CNum& DivideRoundToHundredths(const CNum& dividend, const CNum& divisor);
    CNum& DivideRoundToFourDecimals(const CNum& dividend, const CNum& divisor);

    // Compound assignments: Add, Subtract or Multiply into this, then the hook.
    CNum& operator+=(const CNum& a);
    CNum& operator-=(const CNum& a);
    CNum& operator*=(const CNum& a);
    CNum& AddAssign(const CNum& other) { return *this += other; }

    // --- arithmetic on three numbers (result may be an operand; no hook unless said) ------
    static void Add(const CNum& a, const CNum& b, CNum& result);
    static void Subtract(const CNum& a, const CNum& b, CNum& result);
    // Pre-scaled product: a keeps the decimals of its class, b the rest of six places.
    static void Multiply(const CNum& a, const CNum& b, CNum& result);
    // Product to six places, then rounded (or cut) to the result's decimals.
    static void MultiplyExact(const CNum& a, const CNum& b, CNum& result, bool truncate);
    // Quotient to six places (half up at the seventh unless truncate), then rounded (or cut)
    // to the result's decimals. An error runs the result's hook.
    static void Divide(const CNum& a, const CNum& b, CNum& result, bool truncate);
    // -a; an empty a gives 0. An error runs the result's hook.
    static void Negate(const CNum& a, CNum& result);
    // An empty a is copied unchanged; otherwise Negate.
    static void NegateKeepEmpty(const CNum& a, CNum& result);

    // Round half away from zero, or cut toward zero, the own value to n decimals (n = -1, -2,
    // -3 or less: tens, hundreds, thousands). State unchanged; no hook. A rounded value that no
    // longer fits the 64-bit range gives the error state.
    void RoundDecimals(int n);
    void TruncateDecimals(int n);

    // --- text ----------------------------------------------------------------------------
    // Reads what a user typed (or a file's fixed-form text with decimalChar '.'). The grammar:
    // an optional leading '-', integer digits with one kind of group character (chosen from
    // the text), the decimal character, decimals rounded half away from zero to the class's
    // decimals. At most twelve integer digits. Empty text -> empty state and true; unreadable
    // -> error state and false. The hook runs in every case.
    bool ParseText(const char* text, char decimalChar = NUMCHAR_SETTING, char groupChar = NUMCHAR_SETTING);
    // Reads a number that the program itself stored in a file. The grammar of ParseText, but
    // the integer part may use the whole range that arithmetic allows (up to
    // 9,223,372,036,854.775807), since sums of 10^12 and more can be computed and written;
    // ParseText's twelve-digit rule would turn them into errors when read back. Typed text
    // keeps going through ParseText.
    bool ParseStoredText(const char* text, char decimalChar = '.', char groupChar = NUMCHAR_NONE);
    // Strict reader for texts whose decimals are all written (style 9: no separator, the last
    // decimals of the class are the text's last characters; style 1: a group character is
    // allowed; other styles: none). Range: the whole 64-bit range. Hook in both cases.
    bool ParseFixedText(const char* text, int style);
    // The number as text: "#" in the error state, "" when empty; see NumberFormatMode.
    CString FormatText(int mode, char decimalChar = NUMCHAR_SETTING, char groupChar = NUMCHAR_NONE) const;

    // --- comparisons: false whenever either operand is in the error state (also for !=);
    // otherwise the values alone are compared, so an empty number equals a zero number.
    friend bool operator==(const CNum& a, const CNum& b) { return !a.IsError() && !b.IsError() && a.m_value == b.m_value; }
    friend bool operator!=(const CNum& a, const CNum& b) { return !a.IsError() && !b.IsError() && a.m_value != b.m_value; }
    friend bool operator<(const CNum& a, const CNum& b) { return !a.IsError() && !b.IsError() && a.m_value < b.m_value; }
    friend bool operator<=(const CNum& a, const CNum& b) { return !a.IsError() && !b.IsError() && a.m_value <= b.m_value; }
    friend bool operator>(const CNum& a, const CNum& b) { return !a.IsError() && !b.IsError() && a.m_value > b.m_value; }
    friend bool operator>=(const CNum& a, const CNum& b) { return !a.IsError() && !b.IsError() && a.m_value >= b.m_value; }

protected:
    // Value 0, state 1, counted; no hook.
    void MakeError();
    bool ParseGrouped(const char* text, char decimalChar, char groupChar, bool storedRange);

    std::int64_t m_value = 0;
    std::int32_t m_state = NUM_VALUE;
};

// The shared part of CNum0 ... CNum6: type code, decimals and the static operations that
// answer a new number of the class.
template <class Self, int D>
class CNumFixed : public CNum
{
public:
    static constexpr int kDecimals = D;

    CNumFixed() = default;
    // x * 10^6 rounded half away from zero, then rounded to D decimals; error when out of range.
    explicit CNumFixed(double x) : CNum(x) { RoundDecimals(D); }
    CNumFixed(const CNum& other) : CNum(other) {}

    Self& operator=(const CNum& other) { CNum::operator=(other); return static_cast<Self&>(*this); }

    int GetTypeCode() const override { return TYPE_NUM0 + D; }
    int GetDecimals() const override { return D; }

    // As CNum::AssignDouble, then rounded half away from zero to D decimals; hook.
    void AssignDouble(double x)
    {
        SetDouble(x, false, D);
        OnValueChanged();
    }

    // a's value and state (error and empty give value 0, error counts), rounded or cut to D.
    static Self Rounded(const CNum& a) requires(D < 6) { Self r; r.AssignRounded(a, false, D); return r; }
    static Self Truncated(const CNum& a) requires(D < 6) { Self r; r.AssignRounded(a, true, D); return r; }
    // a / 100, rounded to D decimals.
    static Self FromPercent(const CNum& a) requires(D >= 2)
    {
        CNum hundredth;
        hundredth.SetScaled(kScale / 100, false, 6);
        Self r;
        MultiplyExact(a, hundredth, r, false);
        return r;
    }
    static Self Negated(const CNum& a) { Self r; NegateKeepEmpty(a, r); return r; }
    static Self Quotient(const CNum& a, const CNum& b, bool truncate = false) { Self r; Divide(a, b, r, truncate); return r; }
    static Self ExactProduct(const CNum& a, const CNum& b, bool truncate = false) { Self r; MultiplyExact(a, b, r, truncate); return r; }
};

class CNum0 : public CNumFixed<CNum0, 0>
{
public:
    CNum0() = default;
    explicit CNum0(double x) : CNumFixed(x) {}
    CNum0(const CNum& other) : CNumFixed(other) {}
    using CNumFixed::operator=;

    static CNum0 CNum0FromInt(int n);
    // Rounded or cut to tens, hundreds or thousands of units, as Rounded/Truncated do.
    static CNum0 RoundedToTens(const CNum& a);
    static CNum0 RoundedToHundreds(const CNum& a);
    static CNum0 RoundedToThousands(const CNum& a);
    static CNum0 TruncatedToTens(const CNum& a);
    static CNum0 TruncatedToHundreds(const CNum& a);
    static CNum0 TruncatedToThousands(const CNum& a);
    // Sum, difference and product as a CNum0.
    static CNum0 Minus(const CNum& a, const CNum& b);
    static CNum0 Times(const CNum& a, const CNum& b);
    // x * 10^6 rounded to millionths (out of range: error), cut toward zero to units; hook.
    void SetFromDoubleTruncated(double x) { SetFromDoubleTruncUnits(x); }
};

class CNum1 : public CNumFixed<CNum1, 1>
{
public:
    CNum1() = default;
    explicit CNum1(double x) : CNumFixed(x) {}
    CNum1(const CNum& other) : CNumFixed(other) {}
    using CNumFixed::operator=;
};

class CNum2 : public CNumFixed<CNum2, 2>
{
public:
    CNum2() = default;
    explicit CNum2(double x) : CNumFixed(x) {}
    CNum2(const CNum& other) : CNumFixed(other) {}
    using CNumFixed::operator=;

    // a - b as a CNum2 (the three names come from the operand classes they were made for).
    static CNum2 Minus(const CNum& a, const CNum& b);
    static CNum2 MinusB(const CNum& a, const CNum& b);
    static CNum2 MinusC(const CNum& a, const CNum& b);
    // a * b (Multiply) as a CNum2.
    static CNum2 Times(const CNum& a, const CNum& b);
    // x * 10^6 rounded to millionths (out of range: error), cut toward zero to 0.01; hook.
    void SetFromDoubleTruncated(double x) { SetFromDoubleTruncHundredths(x); }
};

class CNum3 : public CNumFixed<CNum3, 3>
{
public:
    CNum3() = default;
    explicit CNum3(double x) : CNumFixed(x) {}
    CNum3(const CNum& other) : CNumFixed(other) {}
    using CNumFixed::operator=;
};

class CNum4 : public CNumFixed<CNum4, 4>
{
public:
    CNum4() = default;
    explicit CNum4(double x) : CNumFixed(x) {}
    CNum4(const CNum& other) : CNumFixed(other) {}
    using CNumFixed::operator=;

    // a * b (Multiply) as a CNum4.
    static CNum4 Times(const CNum& a, const CNum& b);
};

class CNum5 : public CNumFixed<CNum5, 5>
{
public:
    CNum5() = default;
    explicit CNum5(double x) : CNumFixed(x) {}
    CNum5(const CNum& other) : CNumFixed(other) {}
    using CNumFixed::operator=;
};

class CNum6 : public CNumFixed<CNum6, 6>
{
public:
    CNum6() = default;
    explicit CNum6(double x) : CNumFixed(x) {}
    CNum6(const CNum& other) : CNumFixed(other) {}
    using CNumFixed::operator=;

    static CNum6 CNum6Copy(const CNum& other) { return CNum6(other); }
    static CNum6 Minus(const CNum& a, const CNum& b);
};

// The E variants start empty.
class CNum0E : public CNum0
{
public:
    CNum0E() { m_state = NUM_EMPTY; }
    explicit CNum0E(double x) : CNum0(x) {}
    CNum0E(const CNum& other) : CNum0(other) {}
    using CNum0::operator=;
};

class CNum1E : public CNum1
{
public:
    CNum1E() { m_state = NUM_EMPTY; }
    explicit CNum1E(double x) : CNum1(x) {}
    CNum1E(const CNum& other) : CNum1(other) {}
    using CNum1::operator=;
};

class CNum2E : public CNum2
{
public:
    CNum2E() { m_state = NUM_EMPTY; }
    explicit CNum2E(double x) : CNum2(x) {}
    CNum2E(const CNum& other) : CNum2(other) {}
    using CNum2::operator=;
};

class CNum4E : public CNum4
{
public:
    CNum4E() { m_state = NUM_EMPTY; }
    explicit CNum4E(double x) : CNum4(x) {}
    CNum4E(const CNum& other) : CNum4(other) {}
    using CNum4::operator=;
};

// The number class with D decimals.
template <int D> struct NumClassOf;
template <> struct NumClassOf<0> { using type = CNum0; };
template <> struct NumClassOf<1> { using type = CNum1; };
template <> struct NumClassOf<2> { using type = CNum2; };
template <> struct NumClassOf<3> { using type = CNum3; };
template <> struct NumClassOf<4> { using type = CNum4; };
template <> struct NumClassOf<5> { using type = CNum5; };
template <> struct NumClassOf<6> { using type = CNum6; };

template <class T>
concept NumberClass = std::derived_from<T, CNum>;

// Sum and difference of any two numbers: a number of the operand class with more decimals,
// keeping all six places.
template <NumberClass A, NumberClass B>
typename NumClassOf<(A::kDecimals > B::kDecimals ? A::kDecimals : B::kDecimals)>::type operator+(const A& a, const B& b)
{
    typename NumClassOf<(A::kDecimals > B::kDecimals ? A::kDecimals : B::kDecimals)>::type r;
    CNum::Add(a, b, r);
    return r;
}

template <NumberClass A, NumberClass B>
typename NumClassOf<(A::kDecimals > B::kDecimals ? A::kDecimals : B::kDecimals)>::type operator-(const A& a, const B& b)
{
    typename NumClassOf<(A::kDecimals > B::kDecimals ? A::kDecimals : B::kDecimals)>::type r;
    CNum::Subtract(a, b, r);
    return r;
}

// Product (Multiply) of a first operand with no more decimals than the second: a number of
// the second operand's class, not rounded to its decimals.
template <NumberClass A, NumberClass B>
    requires(A::kDecimals <= B::kDecimals)
typename NumClassOf<B::kDecimals>::type operator*(const A& a, const B& b)
{
    typename NumClassOf<B::kDecimals>::type r;
    CNum::Multiply(a, b, r);
    return r;
}

// -a in a's class; an empty a gives 0 in the value state.
template <NumberClass A>
typename NumClassOf<A::kDecimals>::type operator-(const A& a)
{
    typename NumClassOf<A::kDecimals>::type r;
    CNum::Negate(a, r);
    return r;
}

// --- number text settings (process-wide) -----------------------------------------------------

// Reads every separator that still holds '?' from the program's own regional settings (Swedish:
// decimal comma, no-break space between thousands), never from the process locale; always true.
bool InitNumberSeparators();
char GetDecimalSeparator();
char GetThousandsSeparator();
// Store the character unchanged; '?' makes the next use read the locale again.
void SetDecimalSeparator(char ch);
void SetThousandsSeparator(char ch);
// Sets the mode that FormatText uses for NUMFMT_DEFAULT and returns it; 4 only returns it.
int SetDefaultNumberFormat(int mode);
// Back to the start: both separators unread ('?'), default mode 0.
void ResetNumberSettings();

// The separator rules applied to the locale's texts (cp1252): a decimal text of exactly "."
// or "," is taken, anything else gives ','. An empty thousands text gives 0 (no grouping); one
// group character other than the decimal separator and the blank is taken; everything else
// gives the no-break space.
char DecimalSeparatorFromLocaleText(const CString& text);
char ThousandsSeparatorFromLocaleText(const CString& text, char decimalSeparator);

// True for the seven characters that can group digits: blank . , ' ´ ` and the no-break space.
bool IsNumberGroupChar(char ch);

// The inner steps of FormatText: the decimal digits of a value (a '-' in front when negative),
// and a value in millionths written with the given decimals (cut, never rounded), decimal
// character (0: digits only) and group character (0: none).
CString Int64ToDecimal(std::int64_t value);
CString FormatNumberDigits(std::int64_t value, int decimals, char decimalChar, char groupChar);
