/*
 * Holds a calendar date with two flags: valid means that the fields hold a day, blank means
 * deliberately empty, and neither means an error. Numbers, texts, day numbers and the clock are
 * checked before StoreValue sets the fields, and the change hook runs after the flags are final.
 * CPDate treats blank as invalid, while CPDateEx accepts it and keeps it when copied from another
 * CPDateEx. The three settings below are shared by all dates and influence range checks and
 * two-digit years.
 */
#include "values/Date.h"

#include "platform/os/Clock.h"

#include <cstring>

// Consulted only by checks that pass range -1.
bool NarrowYearRange = false;
// For six-digit dates: 0 keeps the current century, 1 moves dates after today back 100 years, 2
// does so from 1 January of the pivot year. Any other mode makes such texts fail.
int TwoDigitYearMode = 0;
int TwoDigitYearPivot = 2050;

void ResetDateSettings()
{
    NarrowYearRange = false;
    TwoDigitYearMode = 0;
    TwoDigitYearPivot = 2050;
}

// Row 0 is for leap years and row 1 for common years; column 0 is a filler so that months index
// from 1.
const unsigned char MonthLengths[2][13] = {
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

namespace {

const char* const kNoFormat = "###";

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

struct Today
{
    int year, month, day;
};

// Today's fields as SetToday leaves them, whether or not the clock was accepted.
Today ReadToday()
{
    CPDate today = CPDate::CPDateToday();
    return {today.GetYear(), today.GetMonth(), today.GetDay()};
}

} // namespace

bool IsDateAfter(int y1, int m1, int d1, int y2, int m2, int d2)
{
    if (y1 != y2)
        return y1 > y2;
    if (m1 != m2)
        return m1 > m2;
    return d1 > d2;
}

bool IsAcceptedTodayYear(int year) { return year >= 1970 && year <= 2099; }

bool IsLeapYear(int year)
{
    // Before 1582 every fourth year is a leap year, as in the Julian calendar; from then on the
    // Gregorian rule holds. So 1500 and 2000 are leap years and 1900 is not.
    return year % 4 == 0 && (year < 1582 || year % 100 != 0 || year % 400 == 0);
}

// Range 1 asks for the years 1900 to 2078, -1 follows NarrowYearRange, and other values give 100
// to 9999. The month is tested first because it indexes the length table.
bool IsValidDateParts(int year, int month, int day, int range)
{
    if (month < 1 || month > 12)
        return false;
    bool narrow = range == 1 || (range == -1 && NarrowYearRange);
    int first = narrow ? 1900 : 100;
    int last = narrow ? 2078 : 9999;
    if (year < first || year > last)
        return false;
    return day >= 1 && day <= MonthLengths[IsLeapYear(year) ? 0 : 1][month];
}

// ---- Construction and copying --------------------------------------------------------------

CPDate::CPDate(int year, int month, int day) { SetDate(year, month, day, -1); }

CPDate::CPDate(TodayTag) { SetToday(); }

CPDate CPDate::CPDateToday() { return CPDate(TodayTag{}); }

CPDate::CPDate(const CPDate& other)
    : CPTypeInfo(other), CPFormatBaseClass(other)
{
    // The blank flag is dropped, so a blank CPDateEx copied into a CPDate becomes an invalid date,
    // not a blank one.
    CopyValueFrom(other, false);
    OnValueChanged();
}

CPDate& CPDate::operator=(const CPDate& other)
{
    CopyValueFrom(other, false);
    OnValueChanged();
    return *this;
}

void CPDate::AssignEx(const CPDateEx& other)
{
    CopyValueFrom(other, true);
    OnValueChanged();
}

void CPDate::CopyValueFrom(const CPDate& other, bool copyBlank)
{
    // Without a day in the source, the target's old fields stay and only its flags change, so the
    // fields mean nothing until m_valid has been checked.
    if (other.m_valid) {
        m_year = other.m_year;
        m_month = other.m_month;
        m_day = other.m_day;
    }
    m_valid = other.m_valid;
    m_blank = copyBlank ? other.m_blank : 0;
}

void CPDate::ClearValue()
{
    m_valid = 0;
    m_blank = 0;
    m_entered.Empty();
}

void CPDate::StoreValue(int year, int month, int day)
{
    m_year = static_cast<int16_t>(year);
    m_month = static_cast<uint8_t>(month);
    m_day = static_cast<uint8_t>(day);
    m_valid = 1;
    m_blank = 0;
}

void CPDate::SetBlank()
{
    m_valid = 0;
    m_blank = 1;
    m_entered.Empty();
    OnValueChanged();
}

CPDateEx::CPDateEx() { m_blank = 1; }

// The base is default-constructed on purpose: its copy constructor would lose the blank flag.
CPDateEx::CPDateEx(const CPDateEx& other) : CPDate()
{
    CopyValueFrom(other, true);
    OnValueChanged();
}

CPDateEx::CPDateEx(const CPDate& other) : CPDate(other) {}

CPDateEx& CPDateEx::operator=(const CPDateEx& other)
{
    CopyValueFrom(other, true);
    OnValueChanged();
    return *this;
}

CPDateEx& CPDateEx::operator=(const CPDate& other)
{
    CPDate::operator=(other);
    return *this;
}

// ---- Setters ---------------------------------------------------------------------------------

bool CPDate::SetDate(int year, int month, int day, int range)
{
    m_entered.Empty();
    // The fields are 16 and 8 bits wide; a larger number is refused rather than cut, so that
    // a stray 70000 cannot come back as a plausible year.
    bool fits = year >= INT16_MIN && year <= INT16_MAX && month >= 0 && month <= 255 && day >= 0 && day <= 255;
    // A refusal clears the flags but leaves the old year, month and day in place. The hook runs
    // here too, so a bound control also learns of the failure.
    if (!fits || year < 100 || month == 0 || !IsValidDateParts(year, month, day, range)) {
        m_valid = 0;
        m_blank = 0;
        OnValueChanged();
        return false;
    }
    StoreValue(year, month, day);
    OnValueChanged();
    return true;
}

bool CPDate::SetToday()
{
    m_entered.Empty();
    LocalTime now = GetLocalTimeNow();
    // Range 0 keeps NarrowYearRange out of this check; otherwise the clock would be refused from
    // 2079 under that setting.
    if (IsAcceptedTodayYear(now.year) && IsValidDateParts(now.year, now.month, now.day, 0)) {
        StoreValue(now.year, now.month, now.day);
        OnValueChanged();
        return true;
    }
    // Out-of-range clock: the fields still say 1969-12-31, which two-digit years and ages
    // then work from.
    m_year = 1969;
    m_month = 12;
    m_day = 31;
    m_valid = 0;
    m_blank = 0;
    OnValueChanged();
    return false;
}

int CPDate::GetCurrentYear() { return ReadToday().year; }

// The year divided by 100, so 2024 gives 20, not 21.
int CPDate::GetCurrentCentury() { return GetCurrentYear() / 100; }

bool CPDate::SetFromText(const char* text, int length, int range) { return ParseText(text, length, range); }

bool CPDate::SetFromString(const CString& text, int range) { return SetFromText(text.GetString(), text.GetLength(), range); }

bool CPDate::ParseChars(const char* text, int length, int range) { return ParseText(text, length, range); }

bool CPDate::ParseString(const CString& text, int range) { return ParseText(text.GetString(), text.GetLength(), range); }

// Accepts six or eight digits, either bare or with two separators before the last two pairs, such
// as 240305, 24-03-05 or 2024/03/05. Text without digits or separators means blank. A negative
// length takes the whole text.
bool CPDate::ParseText(const char* text, int length, int range)
{
    const Today today = ReadToday();
    const int centuryBase = (today.year / 100) * 100;

    // Leaves m_entered alone, so that after a rejected text FormatForDisplay can show what was
    // typed.
    auto fail = [this]() {
        m_valid = 0;
        m_blank = 0;
        OnValueChanged();
        return false;
    };

    if (!text)
        return fail();
    // A copy first: the text may be this date's own entered text.
    const CString whole(text);
    text = whole.GetString();
    m_entered = whole;
    const int textLength = whole.GetLength();
    if (length < 0)
        length = textLength;
    // The limit of 10 also keeps the digits within their buffer.
    if (length > 10 || length > textLength)
        return fail();

    char digits[11];
    int digitCount = 0;
    int separators[2] = {-1, -1};
    int separatorCount = 0;
    for (int i = 0; i < length; ++i) {
        char ch = text[i];
        if (IsDigit(ch)) {
            digits[digitCount++] = ch;
        } else if (ch == '-' || ch == '/') {
            if (separatorCount == 2)
                return fail();
            separators[separatorCount++] = i;
        } else {
            return fail();
        }
    }
    if (separatorCount == 1)
        return fail();
    // The separators must be three positions apart with two characters after the second, which
    // fixes month and day at two digits each.
    if (separatorCount == 2 && (separators[1] != separators[0] + 3 || length - separators[1] - 1 != 2))
        return fail();

    auto number = [&digits](int first, int count) {
        int v = 0;
        for (int i = first; i < first + count; ++i)
            v = v * 10 + (digits[i] - '0');
        return v;
    };

    int year = 0, month = 0, day = 0;
    if (digitCount == 0) {
        // The flag is set before IsValid is asked, because the answer depends on the type:
        // CPDateEx accepts blank, CPDate does not and the parse fails.
        m_blank = 1;
        m_valid = 0;
        if (!IsValid())
            return fail();
        OnValueChanged();
        return true;
    } else if (digitCount == 6) {
        month = number(2, 2);
        day = number(4, 2);
        // With today in 2024 the base is 2000, so "300101" starts as 2030-01-01. When the clock is
        // refused, today's year is 1969 and the base is 1900.
        year = centuryBase + number(0, 2);
        switch (TwoDigitYearMode) {
        case 0:
            break;
        case 1:
            // Today itself stays. On 2024-05-10, "240510" remains 2024 and "240511" becomes 1924.
            if (IsDateAfter(year, month, day, today.year, today.month, today.day))
                year -= 100;
            break;
        case 2:
            // The pivot day itself moves back: with 2050, "491231" stays 2049 and "500101" becomes
            // 1950.
            if (!IsDateAfter(TwoDigitYearPivot, 1, 1, year, month, day))
                year -= 100;
            break;
        default:
            return fail();
        }
    } else if (digitCount == 8) {
        year = number(0, 4);
        month = number(4, 2);
        day = number(6, 2);
    } else {
        return fail();
    }

    if (month == 0 || !IsValidDateParts(year, month, day, range))
        return fail();
    // The typed text is kept only for failures; an accepted date is shown from its fields.
    m_entered.Empty();
    StoreValue(year, month, day);
    OnValueChanged();
    return true;
}

bool CPDate::SetJulianDay(int jdn)
{
    // Integer conversion from a Julian day number to a Gregorian date, in 64 bits because 4000 *
    // (l + 1) would overflow an int. For 2451545: n is 68, i is 99 and j is 11, which gives
    // 2000-01-01.
    int64_t l = static_cast<int64_t>(jdn) + 68569;
    int64_t n = (4 * l) / 146097;
    l = l - (146097 * n + 3) / 4;
    int64_t i = (4000 * (l + 1)) / 1461001;
    l = l - (1461 * i) / 4 + 31;
    int64_t j = (80 * l) / 2447;
    int64_t day = l - (2447 * j) / 80;
    l = j / 11;
    int64_t month = j + 2 - 12 * l;
    int64_t year = 100 * (n - 49) + i + l;
    // Zeros send the result through SetDate's refusal, so flags and hook are handled as for any
    // bad date.
    if (year < INT32_MIN || year > INT32_MAX || month < INT32_MIN || month > INT32_MAX || day < INT32_MIN ||
        day > INT32_MAX)
        return SetDate(0, 0, 0, -1);
    return SetDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), -1);
}

int CPDate::GetJulianDay() const
{
    if (!m_valid || m_blank)
        return -1;
    int year = m_year, month = m_month, day = m_day;
    // The value is -1 for January and February and 0 otherwise, as division truncates toward zero.
    // Those two months thus count with the year before, which puts the leap day last. 2000-01-01
    // gives 1 + 336 + 2483334 - 51 - 32075 = 2451545.
    int a = (month - 14) / 12;
    return day + (367 * (month - 2 - 12 * a)) / 12 + (1461 * (year + 4800 + a)) / 4 -
           (3 * ((year + 4900 + a) / 100)) / 4 - 32075;
}

bool CPDate::IsValid() const { return m_valid != 0; }

// ---- Text forms ------------------------------------------------------------------------------

CString CPDate::FormatDate(int style, char separator) const
{
    if (!m_valid)
        return CString();
    // The whole year always takes four digits, so that a year below 1000 ("0113-12-31") reads
    // back as the same date. Digits are put down directly: savers format a date per record.
    char out[12];
    int n = 0;
    auto two = [&](int v) {
        out[n++] = static_cast<char>('0' + v / 10 % 10);
        out[n++] = static_cast<char>('0' + v % 10);
    };
    const int year = m_year;
    // Styles 2 and 3 write the whole year. Style 0 does so only outside the current century: in
    // 2024, 1987 is written in full and 2023 as 23. Other styles write two digits, and the clock
    // is read only for style 0.
    if (style == 2 || style == 3 || (style == 0 && year / 100 != GetCurrentCentury())) {
        two(year / 100);
        two(year % 100);
    } else {
        two(year % 100);
    }
    if (separator)
        out[n++] = separator;
    two(m_month);
    if (separator)
        out[n++] = separator;
    two(m_day);
    return CString(out, n);
}

CString CPDate::ToSqlLiteral() const
{
    if (!IsValid())
        return "NULL";
    // Style 3 without a separator gives eight digits in quotes, such as '20240305'.
    return "'" + FormatDate(3, 0) + "'";
}

CString CPDate::FormatForSpec(const char* spec, int specLength, char letter, char prefix) const
{
    if (letter != 'D' || specLength > 4 || !spec)
        return kNoFormat;
    // This prefix ignores the rest of the spec and gives empty text, not the ### mark, for a date
    // without a day.
    if (prefix == 'm')
        return m_valid ? FormatDate(2, '-') : CString();
    int style = 2;
    int length = specLength;
    if (prefix == 'h') {
        style = 1;
        // The prefix is counted in specLength, so it is taken off before the length is compared.
        // Length 3 with 'h' gives 24-03-05, and length 4 with '0' at index 1 gives 240305.
        --length;
    } else if (prefix != ' ') {
        return kNoFormat;
    }
    char separator;
    if (length == 3) {
        if (spec[1] != '0')
            return kNoFormat;
        separator = 0;
    } else if (length == 2) {
        separator = '-';
    } else {
        return kNoFormat;
    }
    if (!IsValid())
        return kNoFormat;
    return FormatDate(style, separator);
}

bool CPDate::IsInNarrowRange() const
{
    if (!m_valid || m_blank)
        return false;
    // The shared setting is switched on just for this check and put back before returning.
    const bool saved = NarrowYearRange;
    NarrowYearRange = true;
    bool inRange = IsValidDateParts(m_year, m_month, m_day, -1);
    NarrowYearRange = saved;
    return inRange;
}

CString CPDate::FormatForDisplay() const
{
    // A blank date gives empty text here; only a failed one goes on to the rejected text, or to
    // "#" when there is none.
    if (m_valid || m_blank)
        return FormatDate(2, '-');
    if (!m_entered.IsEmpty())
        return m_entered.Get();
    return "#";
}

// ---- CPDateEx --------------------------------------------------------------------------------

CString CPDateEx::FormatDate(int style, char separator) const
{
    if (!m_valid && !m_blank)
        return "#";
    return CPDate::FormatDate(style, separator);
}

CString CPDateEx::ToSqlLiteral() const
{
    // Blank counts as valid in this class, so without this test the base would put quotes around
    // an empty text.
    if (m_blank)
        return "NULL";
    return CPDate::ToSqlLiteral();
}

bool CPDateEx::SetJulianDay(int jdn)
{
    // Day number 0 stands for blank in both directions, so a blank date survives being stored as a
    // number; GetJulianDay gives -1 for an invalid one.
    if (jdn == 0) {
        SetBlank();
        return true;
    }
    return CPDate::SetJulianDay(jdn);
}

int CPDateEx::GetJulianDay() const
{
    if (m_blank)
        return 0;
    return CPDate::GetJulianDay();
}

bool CPDateEx::IsValid() const { return m_valid != 0 || m_blank != 0; }

// ---- Comparisons -----------------------------------------------------------------------------

namespace {

// Compares the raw fields without looking at the flags, so callers must first make sure that both
// dates hold a day.
int CompareTriples(const CPDate& a, const CPDate& b)
{
    if (a.GetYear() != b.GetYear())
        return a.GetYear() < b.GetYear() ? -1 : 1;
    if (a.GetMonth() != b.GetMonth())
        return a.GetMonth() < b.GetMonth() ? -1 : 1;
    if (a.GetDay() != b.GetDay())
        return a.GetDay() < b.GetDay() ? -1 : 1;
    return 0;
}

} // namespace

bool operator==(const CPDate& a, const CPDate& b)
{
    // Two blank dates are equal, but an invalid date equals nothing, not even itself.
    if (a.m_blank && b.m_blank)
        return true;
    return a.m_valid && b.m_valid && CompareTriples(a, b) == 0;
}

bool operator<(const CPDate& a, const CPDate& b)
{
    if (!a.IsValid() || !b.IsValid())
        return false;
    // Blank sorts before every day, and two blanks are not less than each other.
    if (a.m_blank)
        return !b.m_blank;
    if (b.m_blank)
        return false;
    return CompareTriples(a, b) < 0;
}

bool operator<=(const CPDate& a, const CPDate& b)
{
    return a.IsValid() && b.IsValid() && (a < b || a == b);
}

// Both validity tests are needed: with an invalid date a <= b is false, and its negation alone
// would report true.
bool operator>(const CPDate& a, const CPDate& b) { return a.IsValid() && b.IsValid() && !(a <= b); }

bool operator>=(const CPDate& a, const CPDate& b) { return a.IsValid() && b.IsValid() && !(a < b); }
