#include "values/Int.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

const char* const kNoFormat = "###";

bool InInt32Range(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// The text of an integer value: "#" in error, empty when empty, else the digits. CInt and CLong
// share it, as they share the reading below.
CString IntegerText(int state, int64_t value)
{
    if (state == INT_STATE_ERROR)
        return "#";
    if (state == INT_STATE_EMPTY && value == 0)
        return CString();
    // As "%d" writes the value taken as an int, with no format to read.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int>(value)).ptr;
    return CString(digits, static_cast<int>(end - digits));
}

template <class T>
bool SetIntegerFromText(T& target, const char* text)
{
    if (!text) {
        target.SetError();
        return false;
    }
    if (!*text) {
        target.SetEmpty();
        return true;
    }
    int64_t v = 0;
    if (ParseWholeNumberText(text, v) && InInt32Range(v)) {
        target.SetValue(static_cast<int32_t>(v));
        return true;
    }
    target.SetError();
    return false;
}

} // namespace

bool ParseWholeNumberText(const char* text, int64_t& out)
{
    out = 0;
    if (!text)
        return false;
    const char* p = text;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    int significant = 0;
    int64_t magnitude = 0;
    for (; *p; ++p) {
        if (!IsDigit(*p))
            return false;
        if (magnitude == 0 && *p == '0')
            continue; // leading zeros do not count toward the twelve digits
        if (++significant > 12)
            return false;
        magnitude = magnitude * 10 + (*p - '0');
    }
    out = negative ? -magnitude : magnitude;
    return true;
}

bool FormatIntegerSpec(const char* spec, int specLength, int32_t value, bool allowLongPrefix, CString& out)
{
    if (!spec || specLength < 2 || spec[0] != '%')
        return false;
    const char letter = spec[specLength - 1];
    if (!std::strchr("diouXx", letter) || letter == '\0')
        return false;

    // Rebuild the spec from the parts we allow, so that nothing in it can make the C library
    // read an argument that is not there.
    std::string fmt = "%";
    int i = 1;
    const int end = specLength - 1;
    while (i < end && std::strchr("-+ #0", spec[i]) && spec[i] != '\0')
        fmt += spec[i++];
    int digits = 0;
    while (i < end && IsDigit(spec[i])) {
        if (++digits > 4)
            return false;
        fmt += spec[i++];
    }
    if (i < end && spec[i] == '.') {
        fmt += spec[i++];
        digits = 0;
        while (i < end && IsDigit(spec[i])) {
            if (++digits > 4)
                return false;
            fmt += spec[i++];
        }
    }
    if (allowLongPrefix && i < end && (spec[i] == 'l' || spec[i] == 'L'))
        ++i; // the value is 32 bits wide either way
    if (i != end)
        return false;
    fmt += letter;

    char buffer[64];
    const bool isSigned = letter == 'd' || letter == 'i';
    int n = isSigned ? std::snprintf(buffer, sizeof buffer, fmt.c_str(), static_cast<int>(value))
                     : std::snprintf(buffer, sizeof buffer, fmt.c_str(), static_cast<unsigned>(value));
    if (n < 0)
        return false;
    if (static_cast<size_t>(n) < sizeof buffer) {
        out = CString(buffer, n);
        return true;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    n = isSigned ? std::snprintf(big.data(), big.size(), fmt.c_str(), static_cast<int>(value))
                 : std::snprintf(big.data(), big.size(), fmt.c_str(), static_cast<unsigned>(value));
    if (n < 0)
        return false;
    big.resize(static_cast<size_t>(n));
    out = CString(std::move(big));
    return true;
}

// ---- CInt --------------------------------------------------------------------------------------

void CInt::SetState(int state)
{
    if (state != INT_STATE_VALUE)
        m_value = 0;
    m_state = state;
    OnValueChanged();
}

bool CInt::HasValue() const
{
    if (m_state == INT_STATE_ERROR)
        return false;
    if (m_state == INT_STATE_EMPTY && m_value == 0)
        return false;
    return true;
}

void CInt::SetValue(int value)
{
    m_value = value;
    m_state = INT_STATE_VALUE;
    OnValueChanged();
}

CString CInt::GetText() const
{
    return IntegerText(m_state, m_value);
}

bool CInt::SetFromText(const char* text)
{
    return SetIntegerFromText(*this, text);
}

CString CInt::FormatForSpec(const char* spec, int specLength, char letter, char prefix) const
{
    if (prefix == 'm') {
        if (letter != 'd')
            return kNoFormat;
        if (m_state == INT_STATE_ERROR || (m_state == INT_STATE_EMPTY && m_value == 0))
            return "0";
        return GetText();
    }
    if (prefix != ' ' || !std::strchr("diouXx", letter) || letter == '\0')
        return kNoFormat;
    if (m_state == INT_STATE_ERROR)
        return "#";
    CString out;
    if (!FormatIntegerSpec(spec, specLength, m_value, false, out))
        return kNoFormat;
    return out;
}

// ---- CLong -------------------------------------------------------------------------------------

void CLong::SetState(int state)
{
    m_state = state;
    if (state != INT_STATE_VALUE)
        m_value = 0;
}

void CLong::SetValue(int32_t value)
{
    m_value = value;
    m_state = INT_STATE_VALUE;
}

CString CLong::GetText() const
{
    return IntegerText(m_state, m_value);
}

bool CLong::SetFromText(const char* text)
{
    return SetIntegerFromText(*this, text);
}

CString CLong::FormatForSpec(const char* spec, int specLength, char letter, char prefix) const
{
    if (prefix != ' ' && prefix != 'l' && prefix != 'L')
        return kNoFormat;
    if (!std::strchr("diouXx", letter) || letter == '\0')
        return kNoFormat;
    if (m_state == INT_STATE_ERROR)
        return kNoFormat;
    CString out;
    if (!FormatIntegerSpec(spec, specLength, m_value, prefix != ' ', out))
        return kNoFormat;
    return out;
}
