#include "values/Num.h"

#include <atomic>
#include <limits>

std::int32_t NumErrorCount = 0;

namespace {

constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::uint64_t kInt64MaxU = static_cast<std::uint64_t>(kInt64Max);

void CountNumError()
{
    // Numbers are read on several threads at once when a large closing is opened, so the count
    // is taken up atomically; it may wrap after 2^32 errors, which an atomic addition defines.
    std::atomic_ref<std::int32_t>(NumErrorCount).fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t Magnitude(std::int64_t v)
{
    return v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// The rounding step in millionths for n decimals; 0 means "nothing to do". The place is never
// coarser than thousands of units.
std::uint64_t RoundingStep(int n)
{
    static constexpr std::uint64_t kSteps[] = {1000000, 100000, 10000, 1000, 100, 10};
    if (n >= 6)
        return 0;
    if (n >= 0)
        return kSteps[n];
    if (n == -1)
        return 10000000;
    if (n == -2)
        return 100000000;
    return 1000000000;
}

std::int64_t Pow10(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

int ClampDecimals(int d)
{
    return d < 0 ? 0 : (d > 6 ? 6 : d);
}

// x * 10^6 rounded half away from zero to whole millionths; the smallest 64-bit value when
// it does not fit (or x is not a number).
std::int64_t DoubleToMillionths(double x)
{
    double t = x * 1000000.0;
    t = x >= 0 ? t + 0.5 : t - 0.5;
    // 2^63 as a double; every double in [-2^63, 2^63) converts without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(t >= -kLimit && t < kLimit))
        return kInt64Min;
    return static_cast<std::int64_t>(t);
}

} // namespace

// --- construction and assignment -------------------------------------------------------------

CNum::CNum(double x)
{
    std::int64_t raw = DoubleToMillionths(x);
    if (raw == kInt64Min)
        MakeError();
    else
        m_value = raw;
}

CNum& CNum::operator=(const CNum& other)
{
    m_value = other.m_value;
    m_state = other.m_state;
    OnValueChanged();
    return *this;
}

CNum CNum::CNumFromInt(int n)
{
    CNum r;
    r.m_value = static_cast<std::int64_t>(n) * kScale;
    return r;
}

CNum0 CNum0::CNum0FromInt(int n)
{
    CNum0 r;
    r.m_value = static_cast<std::int64_t>(n) * kScale;
    return r;
}

void CNum::MakeError()
{
    m_value = 0;
    m_state = NUM_ERROR;
    CountNumError();
}

// --- reading ---------------------------------------------------------------------------------

int CNum::ToInt() const
{
    std::int64_t units = m_value / kScale;
    if (units < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (units > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(units);
}

double CNum::AsDouble() const
{
    return static_cast<double>(m_value) / 1000000.0;
}

int CNum::Compare(const CNum& other) const
{
    return m_value < other.m_value ? -1 : (m_value > other.m_value ? 1 : 0);
}

int CNum::IntegerDigits() const
{
    if (m_state == NUM_ERROR)
        return -1;
    std::uint64_t units = Magnitude(m_value) / static_cast<std::uint64_t>(kScale);
    int digits = 0;
    while (units != 0) {
        ++digits;
        units /= 10;
    }
    return digits;
}

// --- setting ---------------------------------------------------------------------------------

void CNum::AssignDouble(double x)
{
    SetDouble(x, false, 6);
    OnValueChanged();
}

void CNum::SetEmpty()
{
    m_value = 0;
    m_state = NUM_EMPTY;
    OnValueChanged();
}

void CNum::SetError()
{
    MakeError();
    OnValueChanged();
}

void CNum::SetErrorQuiet()
{
    MakeError();
}

void CNum::SetState(int s)
{
    if (s != NUM_VALUE)
        m_value = 0;
    m_state = s;
    if (s == NUM_ERROR)
        CountNumError();
}

void CNum::ChangeState(int s)
{
    if (s == NUM_VALUE)
        return;
    SetState(s);
    OnValueChanged();
}

bool CNum::SetScaled(std::int64_t raw, bool truncate, int decimals)
{
    if (raw == kInt64Min) {
        MakeError();
        return false;
    }
    m_value = raw;
    m_state = NUM_VALUE;
    if (truncate)
        TruncateDecimals(decimals);
    else
        RoundDecimals(decimals);
    return m_state == NUM_VALUE;
}

bool CNum::SetDouble(double x, bool truncate, int decimals)
{
    return SetScaled(DoubleToMillionths(x), truncate, decimals);
}

void CNum::AssignRounded(const CNum& a, bool truncate, int decimals)
{
    std::int64_t value = a.m_value;
    std::int32_t state = a.m_state;
    m_state = state;
    m_value = state == NUM_VALUE ? value : 0;
    if (state == NUM_ERROR)
        CountNumError();
    if (truncate)
        TruncateDecimals(decimals);
    else
        RoundDecimals(decimals);
}

void CNum::AddRaw(int n)
{
    if (m_state != NUM_ERROR) {
        CNum step;
        step.m_value = n;
        Add(*this, step, *this);
    }
    OnValueChanged();
}

CNum& CNum::RoundToUnits(const CNum& source)
{
    AssignRounded(source, false, 0);
    OnValueChanged();
    return *this;
}

CNum& CNum::RoundToTenths(const CNum& source)
{
    AssignRounded(source, false, 1);
    OnValueChanged();
    return *this;
}

CNum& CNum::RoundToHundredths(const CNum& source)
{
    AssignRounded(source, false, 2);
    OnValueChanged();
    return *this;
}

CNum& CNum::AssignRounded2(const CNum& source)
{
    return RoundToHundredths(source);
}

CNum& CNum::TruncateToUnits(const CNum& source)
{
    AssignRounded(source, true, 0);
    OnValueChanged();
    return *this;
}

CNum& CNum::TruncateToTens()
{
    TruncateDecimals(-1);
    OnValueChanged();
    return *this;
}

CNum& CNum::TruncateToHundreds()
{
    TruncateDecimals(-2);
    OnValueChanged();
    return *this;
}

void CNum::SetFromDouble(double x)
{
    SetDouble(x, false, 0);
    OnValueChanged();
}

void CNum::SetFromDoubleRoundUnits(double x)
{
    SetFromDouble(x);
}

void CNum::SetFromDoubleCut(double x)
{
    SetDouble(x, true, 0);
    OnValueChanged();
}

void CNum::SetFromDoubleTruncUnits(double x)
{
    SetFromDoubleCut(x);
}

void CNum::SetFromDoubleTruncHundredths(double x)
{
    SetDouble(x, true, 2);
    OnValueChanged();
}

bool CNum::SetIntFromText(const char* text)
{
    return ParseText(text, NUMCHAR_NONE, NUMCHAR_NONE);
}

namespace {

// The rounded quotient stored in `result`, which is told of the change once.
CNum& DivideRounded(CNum& result, const CNum& dividend, const CNum& divisor, int decimals)
{
    CNum::Divide(dividend, divisor, result, false);
    result.RoundDecimals(decimals);
    result.OnValueChanged();
    return result;
}

} // namespace

CNum& CNum::DivideRoundToUnits(const CNum& dividend, const CNum& divisor)
{
    return DivideRounded(*this, dividend, divisor, 0);
}

CNum& CNum::DivideRoundToTenths(const CNum& dividend, const CNum& divisor)
{
    return DivideRounded(*this, dividend, divisor, 1);
}

CNum& CNum::DivideRoundToHundredths(const CNum& dividend, const CNum& divisor)
{
    return DivideRounded(*this, dividend, divisor, 2);
}

CNum& CNum::DivideRoundToFourDecimals(const CNum& dividend, const CNum& divisor)
{
    return DivideRounded(*this, dividend, divisor, 4);
}

CNum& CNum::operator+=(const CNum& a)
{
    Add(*this, a, *this);
    OnValueChanged();
    return *this;
}

CNum& CNum::operator-=(const CNum& a)
{
    Subtract(*this, a, *this);
    OnValueChanged();
    return *this;
}

CNum& CNum::operator*=(const CNum& a)
{
    Multiply(*this, a, *this);
    OnValueChanged();
    return *this;
}

// --- arithmetic ------------------------------------------------------------------------------

void CNum::Add(const CNum& a, const CNum& b, CNum& result)
{
    std::int64_t sum = 0;
    if (a.m_state == NUM_ERROR || b.m_state == NUM_ERROR || __builtin_add_overflow(a.m_value, b.m_value, &sum)) {
        result.MakeError();
        return;
    }
    result.m_value = sum;
    result.m_state = NUM_VALUE;
}

void CNum::Subtract(const CNum& a, const CNum& b, CNum& result)
{
    std::int64_t difference = 0;
    if (a.m_state == NUM_ERROR || b.m_state == NUM_ERROR || __builtin_sub_overflow(a.m_value, b.m_value, &difference)) {
        result.MakeError();
        return;
    }
    result.m_value = difference;
    result.m_state = NUM_VALUE;
}

void CNum::Multiply(const CNum& a, const CNum& b, CNum& result)
{
    if (a.m_state == NUM_ERROR || b.m_state == NUM_ERROR) {
        result.MakeError();
        return;
    }
    // a keeps the decimals of its class and b the rest of the six places, so that the
    // product of the two pre-scaled operands is again in millionths.
    int k = ClampDecimals(a.GetDecimals());
    std::int64_t x = a.m_value / Pow10(6 - k);
    std::int64_t y = b.m_value / Pow10(k);
    std::int64_t product = 0;
    if (__builtin_mul_overflow(x, y, &product)) {
        result.MakeError();
        return;
    }
    result.m_value = product;
    result.m_state = NUM_VALUE;
}

void CNum::MultiplyExact(const CNum& a, const CNum& b, CNum& result, bool truncate)
{
    if (a.m_state == NUM_ERROR || b.m_state == NUM_ERROR) {
        result.MakeError();
        return;
    }
    bool negative = (a.m_value < 0) != (b.m_value < 0);
    unsigned __int128 x = Magnitude(a.m_value);
    unsigned __int128 y = Magnitude(b.m_value);
    // X * Y / 10^6 cut to whole millionths.
    unsigned __int128 p = x * y / 1000000u;
    if (p > kInt64MaxU) {
        result.MakeError();
        return;
    }
    std::int64_t v = static_cast<std::int64_t>(p);
    result.m_value = negative ? -v : v;
    result.m_state = NUM_VALUE;
    if (truncate)
        result.TruncateDecimals(result.GetDecimals());
    else
        result.RoundDecimals(result.GetDecimals());
}

void CNum::Divide(const CNum& a, const CNum& b, CNum& result, bool truncate)
{
    if (a.m_state == NUM_ERROR || b.m_state == NUM_ERROR || b.m_value == 0) {
        result.MakeError();
        result.OnValueChanged();
        return;
    }
    bool negative = (a.m_value < 0) != (b.m_value < 0);
    std::uint64_t x = Magnitude(a.m_value);
    std::uint64_t y = Magnitude(b.m_value);
    // The largest integer part that still fits six decimal places.
    if (x / y > 9223372036854u) {
        result.MakeError();
        result.OnValueChanged();
        return;
    }
    if (x == 0 || y / x > 1000000u) {
        // A quotient below one millionth is zero whatever the rounding.
        result.m_value = 0;
        result.m_state = NUM_VALUE;
        return;
    }
    // A very large divisor loses its last digit so that the long division works on it; the
    // quotient loses it again at the end.
    bool scaledDown = false;
    if (x < y && y > 922337203685477580u) {
        y /= 10;
        scaledDown = true;
    }
    // Long division to six places; the remainder is kept in 128 bits so that it never
    // overflows when multiplied by ten.
    unsigned __int128 rest = x;
    unsigned __int128 q = 0;
    for (std::uint64_t g = 1000000; g != 0; g /= 10) {
        unsigned __int128 d = rest / y;
        q += d * g;
        rest -= d * y;
        rest *= 10;
    }
    if (!truncate && rest / y >= 5)
        q += 1;
    if (scaledDown)
        q /= 10;
    if (q > kInt64MaxU) {
        result.MakeError();
        result.OnValueChanged();
        return;
    }
    std::int64_t v = static_cast<std::int64_t>(q);
    result.m_value = negative ? -v : v;
    result.m_state = NUM_VALUE;
    if (truncate)
        result.TruncateDecimals(result.GetDecimals());
    else
        result.RoundDecimals(result.GetDecimals());
}

void CNum::Negate(const CNum& a, CNum& result)
{
    if (a.m_state == NUM_ERROR || a.m_value == kInt64Min) {
        result.MakeError();
        result.OnValueChanged();
        return;
    }
    result.m_value = -a.m_value;
    result.m_state = NUM_VALUE;
}

void CNum::NegateKeepEmpty(const CNum& a, CNum& result)
{
    if (a.m_state == NUM_EMPTY) {
        result.m_value = 0;
        result.m_state = NUM_EMPTY;
        return;
    }
    Negate(a, result);
}

void CNum::RoundDecimals(int n)
{
    std::uint64_t step = RoundingStep(n);
    if (step == 0)
        return;
    bool negative = m_value < 0;
    std::uint64_t m = Magnitude(m_value);
    m += step / 2; // cannot wrap: m <= 2^63
    m -= m % step;
    std::uint64_t limit = negative ? kInt64MaxU + 1u : kInt64MaxU;
    if (m > limit) {
        MakeError();
        return;
    }
    m_value = negative ? static_cast<std::int64_t>(0u - m) : static_cast<std::int64_t>(m);
}

void CNum::TruncateDecimals(int n)
{
    std::uint64_t step = RoundingStep(n);
    if (step == 0)
        return;
    bool negative = m_value < 0;
    std::uint64_t m = Magnitude(m_value);
    m = m / step * step;
    m_value = negative ? static_cast<std::int64_t>(0u - m) : static_cast<std::int64_t>(m);
}

// --- named instances of the operator families --------------------------------------------------

CNum0 CNum0::RoundedToTens(const CNum& a) { CNum0 r; r.AssignRounded(a, false, -1); return r; }
CNum0 CNum0::RoundedToHundreds(const CNum& a) { CNum0 r; r.AssignRounded(a, false, -2); return r; }
CNum0 CNum0::RoundedToThousands(const CNum& a) { CNum0 r; r.AssignRounded(a, false, -3); return r; }
CNum0 CNum0::TruncatedToTens(const CNum& a) { CNum0 r; r.AssignRounded(a, true, -1); return r; }
CNum0 CNum0::TruncatedToHundreds(const CNum& a) { CNum0 r; r.AssignRounded(a, true, -2); return r; }
CNum0 CNum0::TruncatedToThousands(const CNum& a) { CNum0 r; r.AssignRounded(a, true, -3); return r; }

CNum0 CNum0::Minus(const CNum& a, const CNum& b) { CNum0 r; Subtract(a, b, r); return r; }
CNum0 CNum0::Times(const CNum& a, const CNum& b) { CNum0 r; Multiply(a, b, r); return r; }

CNum2 CNum2::Minus(const CNum& a, const CNum& b) { CNum2 r; Subtract(a, b, r); return r; }
CNum2 CNum2::MinusB(const CNum& a, const CNum& b) { CNum2 r; Subtract(a, b, r); return r; }
CNum2 CNum2::MinusC(const CNum& a, const CNum& b) { CNum2 r; Subtract(a, b, r); return r; }
CNum2 CNum2::Times(const CNum& a, const CNum& b) { CNum2 r; Multiply(a, b, r); return r; }

CNum4 CNum4::Times(const CNum& a, const CNum& b) { CNum4 r; Multiply(a, b, r); return r; }

CNum6 CNum6::Minus(const CNum& a, const CNum& b) { CNum6 r; Subtract(a, b, r); return r; }
