// Number text: the separators taken from the user's locale, the reader of typed and stored
// texts, the strict fixed-form reader and the format modes.

#include "values/Num.h"


#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr char kUnread = '?';

char g_decimalSeparator = kUnread;
char g_thousandsSeparator = kUnread;
int g_defaultNumberFormat = NUMFMT_PLAIN;

constexpr std::uint64_t kInt64MaxU = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The decimal and thousands texts the separators are read from: the program's own Swedish
// regional settings (a decimal comma, thousands grouped by a blank). They never come from the
// process's locale, so an amount shows as "60 000,00" whatever LANG and LC_* say.
void ReadRegionalNumericTexts(CString& decimalText, CString& thousandsText)
{
    decimalText = ",";
    thousandsText = " ";
}

// The magnitude digits of a value, at least minDigits long (leading zeros).
std::string MagnitudeDigits(std::int64_t value, std::size_t minDigits)
{
    std::uint64_t m = value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char buffer[24];
    int n = 0;
    do {
        buffer[n++] = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0);
    std::string digits;
    if (static_cast<std::size_t>(n) < minDigits)
        digits.assign(minDigits - n, '0');
    while (n > 0)
        digits += buffer[--n];
    return digits;
}

std::uint64_t Pow10U(int n)
{
    std::uint64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

int ClampDecimals(int d)
{
    return d < 0 ? 0 : (d > 6 ? 6 : d);
}

} // namespace

// --- settings --------------------------------------------------------------------------------

bool IsNumberGroupChar(char ch)
{
    switch (ch) {
    case ' ':
    case '.':
    case ',':
    case '\'':
    case '\xB4':
    case '`':
    case NUM_NBSP:
        return true;
    default:
        return false;
    }
}

char DecimalSeparatorFromLocaleText(const CString& text)
{
    if (text.GetLength() == 1 && (text[0] == '.' || text[0] == ','))
        return text[0];
    return ',';
}

char ThousandsSeparatorFromLocaleText(const CString& text, char decimalSeparator)
{
    if (text.IsEmpty())
        return 0;
    char ch = text[0];
    if (text.GetLength() == 1 && IsNumberGroupChar(ch) && ch != decimalSeparator && ch != ' ')
        return ch;
    // A blank, a character that would read as the decimal separator, anything unknown or a
    // text of several characters: group with the no-break space, which a typed blank matches.
    return NUM_NBSP;
}

bool InitNumberSeparators()
{
    if (g_decimalSeparator != kUnread && g_thousandsSeparator != kUnread)
        return true;
    CString decimalText;
    CString thousandsText;
    ReadRegionalNumericTexts(decimalText, thousandsText);
    if (g_decimalSeparator == kUnread)
        g_decimalSeparator = DecimalSeparatorFromLocaleText(decimalText);
    if (g_thousandsSeparator == kUnread)
        g_thousandsSeparator = ThousandsSeparatorFromLocaleText(thousandsText, g_decimalSeparator);
    return true;
}

char GetDecimalSeparator()
{
    InitNumberSeparators();
    return g_decimalSeparator;
}

char GetThousandsSeparator()
{
    InitNumberSeparators();
    return g_thousandsSeparator;
}

void SetDecimalSeparator(char ch)
{
    g_decimalSeparator = ch;
}

void SetThousandsSeparator(char ch)
{
    g_thousandsSeparator = ch;
}

int SetDefaultNumberFormat(int mode)
{
    if (mode != NUMFMT_DEFAULT)
        g_defaultNumberFormat = mode;
    return g_defaultNumberFormat;
}

void ResetNumberSettings()
{
    g_decimalSeparator = kUnread;
    g_thousandsSeparator = kUnread;
    g_defaultNumberFormat = NUMFMT_PLAIN;
}

// --- digits ----------------------------------------------------------------------------------

CString Int64ToDecimal(std::int64_t value)
{
    std::string s = MagnitudeDigits(value, 1);
    if (value < 0)
        s.insert(s.begin(), '-');
    return CString(std::move(s));
}

CString FormatNumberDigits(std::int64_t value, int decimals, char decimalChar, char groupChar)
{
    int d = ClampDecimals(decimals);
    // At least one integer digit before the six decimal places; the places beyond the shown
    // decimals are cut, never rounded. The text is made from its last character back in a
    // buffer of the widest one: every report formats its amounts here, a long list a few
    // hundred thousand of them.
    std::uint64_t m = value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    m /= Pow10U(6 - d);
    // 20 digits, 6 group characters, the decimal character and the sign.
    char buffer[32];
    char* at = buffer + sizeof buffer;
    int written = 0;
    const bool separated = decimalChar != 0;
    for (; written < d; ++written) {
        *--at = static_cast<char>('0' + m % 10);
        m /= 10;
    }
    if (separated && d > 0)
        *--at = decimalChar;
    const char group = separated ? groupChar : 0;
    for (int integer = 0; integer == 0 || m != 0; ++integer) {
        if (group != 0 && integer > 0 && integer % 3 == 0)
            *--at = group;
        *--at = static_cast<char>('0' + m % 10);
        m /= 10;
    }
    if (value < 0)
        *--at = '-';
    return CString(at, static_cast<int>(buffer + sizeof buffer - at));
}

// --- writing ---------------------------------------------------------------------------------

CString CNum::FormatText(int mode, char decimalChar, char groupChar) const
{
    InitNumberSeparators();
    if (m_state == NUM_ERROR)
        return CString("#");
    if (m_state == NUM_EMPTY)
        return CString();
    if (mode == NUMFMT_DEFAULT)
        mode = g_defaultNumberFormat;
    char decimal = decimalChar == NUMCHAR_SETTING ? g_decimalSeparator : decimalChar;
    char group = groupChar == NUMCHAR_SETTING ? g_thousandsSeparator : groupChar;
    bool grouped = mode == NUMFMT_GROUPED || mode == NUMFMT_GROUPED_TRIMMED || mode == NUMFMT_GROUPED_MIN2;
    if (grouped && group == 0)
        group = g_thousandsSeparator;
    if (mode == NUMFMT_DIGITS) {
        group = 0;
        decimal = 0;
    }
    int d = ClampDecimals(GetDecimals());
    CString shown = FormatNumberDigits(m_value, d, decimal, group);
    bool trimmed = mode == NUMFMT_TRIMMED || mode == NUMFMT_GROUPED_TRIMMED || mode == NUMFMT_GROUPED_MIN2;
    if (!trimmed || decimal == 0)
        return shown;
    std::string text = shown.str();
    // The decimal character stands in the text exactly when the class shows decimals (a group
    // character equal to it must not be taken for it).
    bool hasDecimal = d > 0;
    if (hasDecimal) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == decimal) {
            text.pop_back();
            hasDecimal = false;
        }
    }
    if (mode == NUMFMT_GROUPED_MIN2) {
        std::size_t decimalsShown = 0;
        if (!hasDecimal)
            text += decimal;
        else
            decimalsShown = text.size() - text.rfind(decimal) - 1;
        for (; decimalsShown < 2; ++decimalsShown)
            text += '0';
    }
    return CString(std::move(text));
}

CString CNum::FormatForSpec(const char* spec, int specLength, char letter, char prefix) const
{
    InitNumberSeparators();
    if (spec == nullptr || specLength < 0)
        specLength = 0;
    auto at = [&](int i) { return i >= 0 && i < specLength ? spec[i] : '\0'; };
    char decimal = g_decimalSeparator;
    char group = g_thousandsSeparator;

    if (prefix == 'm') {
        // Machine form: a point, no grouping, no trailing zeros, whatever the settings.
        if (letter != 'N')
            return CString("###");
        if (m_state != NUM_VALUE)
            return CString("0");
        return FormatText(NUMFMT_TRIMMED, '.', NUMCHAR_NONE);
    }
    if (m_state == NUM_ERROR)
        return CString("###");
    if (letter == 'N') {
        int mode = prefix == 'h' ? NUMFMT_TRIMMED : NUMFMT_PLAIN;
        if (((specLength == 4 && prefix == 'h') || (specLength == 3 && prefix == ' ')) && (at(1) == '.' || at(1) == ','))
            decimal = at(1);
        return FormatText(mode, decimal, NUMCHAR_NONE);
    }
    if (letter == 'E') {
        int mode = NUMFMT_GROUPED;
        if (prefix == 'h') {
            int length = specLength;
            if (length > 3 && at(length - 3) == '2') {
                mode = NUMFMT_GROUPED_MIN2;
                length -= 3;
            } else {
                mode = NUMFMT_GROUPED_TRIMMED;
                length -= 2;
            }
            if (length == 3) {
                if (at(1) == '.' || at(1) == ',')
                    decimal = at(1);
                if (IsNumberGroupChar(at(2)))
                    group = at(2);
            }
        }
        return FormatText(mode, decimal, group);
    }
    return CString("###");
}

// --- reading ---------------------------------------------------------------------------------

bool CNum::ParseText(const char* text, char decimalChar, char groupChar)
{
    return ParseGrouped(text, decimalChar, groupChar, false);
}

bool CNum::ParseStoredText(const char* text, char decimalChar, char groupChar)
{
    return ParseGrouped(text, decimalChar, groupChar, true);
}

bool CNum::ParseGrouped(const char* text, char decimalChar, char groupChar, bool storedRange)
{
    InitNumberSeparators();
    if (text == nullptr) {
        MakeError();
        OnValueChanged();
        return false;
    }
    if (*text == '\0') {
        m_value = 0;
        m_state = NUM_EMPTY;
        OnValueChanged();
        return true;
    }

    const char decimal = decimalChar == NUMCHAR_SETTING ? g_decimalSeparator : decimalChar;
    const std::size_t length = std::strlen(text);

    // One text uses one kind of grouping: the group character is the separator nearest before
    // the decimal character (or the end); the blank and the no-break space stand for each other.
    char group = 0;
    char group2 = 0;
    if (groupChar != NUMCHAR_NONE) {
        std::size_t end = length;
        if (decimal != 0) {
            const char* first = std::strchr(text, decimal);
            if (first != nullptr)
                end = static_cast<std::size_t>(first - text);
        }
        for (std::size_t i = end; i-- > 0;) {
            char c = text[i];
            bool candidate = (groupChar != NUMCHAR_SETTING && c == groupChar) ||
                             (g_thousandsSeparator != 0 && c == g_thousandsSeparator) || IsNumberGroupChar(c);
            if (candidate && c != decimal) {
                group = c;
                break;
            }
        }
        if (group == ' ')
            group2 = NUM_NBSP;
        else if (group == NUM_NBSP)
            group2 = ' ';
    }

    bool valid = true;
    std::size_t pos = 0;
    bool negative = text[0] == '-';
    if (negative)
        pos = 1;
    const bool beganWithDigit = IsDigit(text[pos]);

    // Typed text keeps to twelve integer digits; stored text may use the whole range.
    const std::uint64_t integerLimit = storedRange ? 9223372036854u : 999999999999u;
    std::uint64_t integerPart = 0;
    for (; text[pos] != '\0'; ++pos) {
        char c = text[pos];
        if (IsDigit(c)) {
            if (integerPart <= integerLimit)
                integerPart = integerPart * 10 + static_cast<unsigned>(c - '0');
        } else if (group == 0 || (c != group && (group2 == 0 || c != group2))) {
            break;
        }
    }
    if (integerPart > integerLimit)
        valid = false;

    int decimalsRead = 0;
    std::uint64_t decimalDigits = 0;
    bool roundUp = false;
    if (valid && text[pos] != '\0' && decimal != 0 && text[pos] == decimal) {
        ++pos;
        if (!beganWithDigit && text[pos] == '\0') {
            valid = false; // a decimal character alone
        } else {
            const int classDecimals = ClampDecimals(GetDecimals());
            while (decimalsRead < classDecimals && IsDigit(text[pos])) {
                decimalDigits = decimalDigits * 10 + static_cast<unsigned>(text[pos] - '0');
                ++decimalsRead;
                ++pos;
            }
            if (text[pos] != '\0') {
                roundUp = text[pos] >= '5' && text[pos] <= '9';
                for (; text[pos] != '\0'; ++pos)
                    if (!IsDigit(text[pos]))
                        valid = false;
            }
        }
    } else if (text[pos] != '\0') {
        valid = false;
    }

    if (valid) {
        unsigned __int128 magnitude = static_cast<unsigned __int128>(integerPart) * Pow10U(decimalsRead) + decimalDigits;
        if (roundUp)
            magnitude += 1;
        // Rounding may carry a typed value to thirteen integer digits, which could then not be
        // typed again: such a text is as much too large as one that has them.
        const bool carriedTooFar = !storedRange && magnitude / Pow10U(decimalsRead) > integerLimit;
        magnitude *= Pow10U(6 - decimalsRead);
        // A subtraction can reach the smallest 64-bit value without overflow, so a stored text
        // may hold it; SetScaled would take it for the error mark.
        const unsigned __int128 smallestMagnitude = static_cast<unsigned __int128>(kInt64MaxU) + 1u;
        if (carriedTooFar) {
            valid = false;
        } else if (storedRange && negative && magnitude == smallestMagnitude) {
            m_value = std::numeric_limits<std::int64_t>::min();
            m_state = NUM_VALUE;
        } else if (magnitude > kInt64MaxU) {
            valid = false;
        } else {
            std::int64_t v = static_cast<std::int64_t>(magnitude);
            SetScaled(negative ? -v : v, false, 6);
        }
    }
    if (!valid)
        MakeError();
    OnValueChanged();
    return m_state != NUM_ERROR;
}

bool CNum::ParseFixedText(const char* text, int style)
{
    bool valid = text != nullptr;
    bool negative = false;
    std::string body;
    if (valid) {
        const char* s = text;
        if (*s == '-' || *s == '+') {
            negative = *s == '-';
            ++s;
        }
        body = s;
        if (body.find_first_of("+-") != std::string::npos || body.empty())
            valid = false;
    }

    std::string integerText;
    std::string decimalText;
    char separator = 0;
    if (valid) {
        const int d = ClampDecimals(GetDecimals());
        // With the missing places filled, the last six characters are the six decimal digits.
        std::string padded = body + std::string(6 - d, '0');
        if (style == 9) {
            if (padded.size() < 6)
                padded.insert(0, 6 - padded.size(), '0');
            integerText = padded.substr(0, padded.size() - 6);
            decimalText = padded.substr(padded.size() - 6);
        } else if (padded.size() < 7 || IsDigit(padded[padded.size() - 7])) {
            valid = false;
        } else {
            separator = padded[padded.size() - 7];
            integerText = padded.substr(0, padded.size() - 7);
            decimalText = padded.substr(padded.size() - 6);
        }
    }

    char group = 0;
    if (valid && style == 1 && integerText.size() >= 4 && !IsDigit(integerText[integerText.size() - 4])) {
        group = integerText[integerText.size() - 4];
        if (group == separator)
            valid = false;
    }

    std::uint64_t magnitude = 0;
    if (valid) {
        const std::size_t n = integerText.size();
        for (std::size_t i = 0; i < n && valid; ++i) {
            char c = integerText[i];
            // A group character stands after every third integer digit from the right, and
            // nowhere else.
            bool groupPlace = group != 0 && (n - i) % 4 == 0;
            if (groupPlace) {
                if (c != group || i == 0)
                    valid = false;
                continue;
            }
            if (!IsDigit(c) || __builtin_mul_overflow(magnitude, 10u, &magnitude) ||
                __builtin_add_overflow(magnitude, static_cast<unsigned>(c - '0'), &magnitude))
                valid = false;
        }
        for (char c : decimalText) {
            if (!valid)
                break;
            if (!IsDigit(c) || __builtin_mul_overflow(magnitude, 10u, &magnitude) ||
                __builtin_add_overflow(magnitude, static_cast<unsigned>(c - '0'), &magnitude))
                valid = false;
        }
        if (magnitude > kInt64MaxU)
            valid = false;
    }

    if (valid) {
        std::int64_t v = static_cast<std::int64_t>(magnitude);
        m_value = negative ? -v : v;
        m_state = NUM_VALUE;
    } else {
        MakeError();
    }
    OnValueChanged();
    return valid;
}
