/*
 * Keeps a time of day as hour, minute and second beside two flags, valid and blank, of which the
 * methods here leave at most one set. Typed text, the clock and shifted times pass through
 * SetTime, which checks the ranges; refused input mostly ends in Fail. Both run the virtual
 * OnValueChanged, so a derived class hears of failures too. The virtual IsValid decides whether
 * blank is acceptable, and parsing, formatting and the ordering operators follow it. The span
 * functions at the end turn times and hour counts into each other through whole seconds.
 */
#include "values/Time.h"

#include "platform/os/Clock.h"
#include "values/Num.h"

#include <cstdlib>

namespace {

const char* const kNoFormat = "###";
const int kSecondsPerDay = 86400;

// Plain range test, so cp1252 letters that are negative as char simply fail; isdigit would need a
// cast first.
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

} // namespace

CPTime::CPTime(const CPTime& other)
    : CPTypeInfo(other), CPFormatBaseClass(other)
{
    m_hour = other.m_hour;
    m_minute = other.m_minute;
    m_second = other.m_second;
    m_valid = other.m_valid;
    m_blank = other.m_blank;
}

CPTime& CPTime::operator=(const CPTime& other)
{
    CopyValueFrom(other, false);
    OnValueChanged();
    return *this;
}

// Runs no hook itself; callers that need one call OnValueChanged afterwards. Without a value in
// other, the old hour, minute and second stay behind, so they mean something only while m_valid is
// set.
void CPTime::CopyValueFrom(const CPTime& other, bool copyBlank)
{
    if (other.m_valid) {
        m_hour = other.m_hour;
        m_minute = other.m_minute;
        m_second = other.m_second;
    }
    m_valid = other.m_valid;
    m_blank = copyBlank ? other.m_blank : 0;
}

CPTime CPTime::CPTimeNow()
{
    CPTime t;
    t.SetNow();
    return t;
}

CPTime CPTime::CPTimeNowToMinute()
{
    CPTime t = CPTimeNow();
    // Formatting rounds and parsing the result sets the seconds to 0: 9:05:40 becomes "9.06" and
    // then 9:06:00, while 23:59:30 becomes 0:00:00.
    t.ParseText(t.FormatRounded('.'));
    return t;
}

bool CPTime::Fail()
{
    m_valid = 0;
    m_blank = 0;
    OnValueChanged();
    return false;
}

bool CPTime::SetTime(int hour, int minute, int second)
{
    // A value out of range is not clamped: the time loses its former value as well.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return Fail();
    m_hour = static_cast<uint8_t>(hour);
    m_minute = static_cast<uint8_t>(minute);
    m_second = static_cast<uint8_t>(second);
    m_valid = 1;
    m_blank = 0;
    OnValueChanged();
    return true;
}

bool CPTime::SetNow()
{
    LocalTime now = GetLocalTimeNow();
    return SetTime(now.hour, now.minute, now.second);
}

bool CPTime::IsValid() const { return m_valid != 0; }

bool CPTime::ParseText(const char* text)
{
    if (!text)
        return Fail();
    m_valid = 0;
    if (!*text) {
        m_blank = 1;
        // The blank flag is set before asking, because the answer depends on the class: a CPTimeEx
        // accepts blank and keeps it, a plain CPTime refuses and Fail clears the flag again.
        if (!IsValid())
            return Fail();
        OnValueChanged();
        return true;
    }
    // A copy first: the text may be held by this time's owner and change under the hooks.
    const CString whole(text);
    const char* p = whole.GetString();
    // The longest accepted form, "07:30:15", has 8 characters.
    if (whole.GetLength() > 8)
        return Fail();
    if (!IsDigit(p[0]))
        return false; // not a time at all: left without value, no hook

    int i = 0;
    int hour = p[i++] - '0';
    // A second digit is always taken into the hour, so "730" reads as hour 73 with a lone "0" left
    // and fails; "0730" and "7:30" work.
    if (IsDigit(p[i]))
        hour = hour * 10 + (p[i++] - '0');

    int minute = 0, second = 0;
    char separator = 0;
    if (p[i] != '\0') {
        if (!IsDigit(p[i]))
            separator = p[i++];
        // The second test runs only when the first character is a digit, so it reads at most the
        // terminating zero.
        if (!IsDigit(p[i]) || !IsDigit(p[i + 1]))
            return Fail();
        minute = (p[i] - '0') * 10 + (p[i + 1] - '0');
        i += 2;
        if (p[i] != '\0') {
            if (!IsDigit(p[i])) {
                // Two separators must match: "7:30.15" fails. Without a first one any single
                // non-digit is accepted here, as in "0730:15".
                if (separator && p[i] != separator)
                    return Fail();
                ++i;
            }
            if (!IsDigit(p[i]) || !IsDigit(p[i + 1]) || p[i + 2] != '\0')
                return Fail();
            second = (p[i] - '0') * 10 + (p[i + 1] - '0');
        }
    }
    return SetTime(hour, minute, second);
}

CString CPTime::FormatText(int style, char separator) const
{
    if (!m_valid)
        return CString();
    if (style == 4) {
        separator = ':';
        style = 2;
    }
    CString out;
    if (separator)
        out.Format("%02d%c%02d%c%02d", m_hour, separator, m_minute, separator, m_second);
    else
        out.Format("%02d%02d%02d", m_hour, m_minute, m_second);
    // Cuts the seconds together with their separator: "09.05.07" becomes "09.05", and "090507"
    // becomes "0905".
    if (style == 1 || style == 3)
        out = out.Left(out.GetLength() - (separator ? 3 : 2));
    // Drops one zero only, so midnight still shows an hour: "00.05" gives "0.05".
    if ((style == 0 || style == 1) && out[0] == '0')
        out = out.Mid(1);
    return out;
}

CString CPTime::FormatForSpec(const char* spec, int specLength, char letter, char prefix) const
{
    if (letter != 'T' || specLength > 4 || !spec)
        return kNoFormat;
    int style = 0;
    int length = specLength;
    // The prefix is taken off the length, so "%.hT" with length 4 is handled like "%.T", its
    // separator still at index 1.
    if (prefix == 'h') {
        style = 1;
        --length;
    } else if (prefix != ' ') {
        return kNoFormat;
    }
    char separator;
    if (length == 3) {
        if (spec[1] == '.' || spec[1] == ':')
            separator = spec[1];
        else if (spec[1] == '0')
            separator = 0;
        else
            return kNoFormat;
    } else if (length == 2) {
        separator = '.';
    } else {
        return kNoFormat;
    }
    // A blank CPTimeEx passes this test and gives an empty text from FormatText, not "###".
    if (!IsValid())
        return kNoFormat;
    return FormatText(style, separator);
}

CString CPTime::FormatRounded(char separator) const
{
    if (!m_valid)
        return CString();
    int hour = m_hour, minute = m_minute;
    if (m_second >= 30)
        ++minute;
    if (minute >= 60) {
        minute -= 60;
        ++hour;
    }
    // 23:59:30 rounds to hour 24 and is shown as 0.00; the stored time is unchanged.
    if (hour >= 24)
        hour = 0;
    CString out;
    out.Format("%d%c%02d", hour, separator, minute);
    return out;
}

CString CPTime::FormatRoundedEx() const
{
    if (!m_valid && !m_blank)
        return "#";
    return FormatRounded(':');
}

void CPTime::SetBlank()
{
    m_valid = 0;
    m_blank = 1;
    OnValueChanged();
}

void CPTime::SetNoValue()
{
    m_valid = 0;
    m_blank = 0;
    OnValueChanged();
}

int CPTime::GetSecondsOfDay() const
{
    if (!m_valid)
        return 0;
    return m_hour * 3600 + m_minute * 60 + m_second;
}

void CPTime::AddSeconds(int n)
{
    if (!m_valid)
        return;
    // Reducing n first keeps the sum below from overflowing. Example: 1:00 moved by -7200 gives
    // 3600 - 7200 + 86400 = 82800, which is 23:00.
    const int r = n % kSecondsPerDay; // keeps the sign of n
    const int s = (GetSecondsOfDay() + r + (r < 0 ? kSecondsPerDay : 0)) % kSecondsPerDay;
    SetTime(s / 3600, s / 60 % 60, s % 60);
}

void CPTime::SubtractSeconds(int n)
{
    // -n of the smallest int does not exist; both move by the same place in the day.
    AddSeconds(n == INT32_MIN ? -(n % kSecondsPerDay) : -n);
}

CPTime CPTime::operator+(int n) const
{
    CPTime copy(*this);
    copy.AddSeconds(n);
    return copy;
}

CPTime CPTime::operator-(int n) const
{
    CPTime copy(*this);
    copy.SubtractSeconds(n);
    return copy;
}

int CPTime::SecondsBetween(const CPTime& other) const
{
    int d = GetSecondsOfDay() - other.GetSecondsOfDay();
    return d < 0 ? d + kSecondsPerDay : d;
}

// ---- CPTimeEx --------------------------------------------------------------------------------

CPTimeEx::CPTimeEx() { m_blank = 1; }

// While a constructor runs, the virtual hook resolves to this class's version, so an override in a
// class derived from CPTimeEx is not reached.
CPTimeEx::CPTimeEx(const CPTimeEx& other) : CPTime()
{
    CopyValueFrom(other, true);
    OnValueChanged();
}

CPTimeEx::CPTimeEx(const CPTime& other) : CPTime()
{
    CopyValueFrom(other, false);
}

CPTimeEx& CPTimeEx::operator=(const CPTimeEx& other)
{
    CopyValueFrom(other, true);
    OnValueChanged();
    return *this;
}

CPTimeEx& CPTimeEx::operator=(const CPTime& other)
{
    // The base operator already runs the hook, so it is not called again here.
    CPTime::operator=(other);
    return *this;
}

CString CPTimeEx::FormatText(int style, char separator) const
{
    if (!m_valid && !m_blank)
        return "#";
    return CPTime::FormatText(style, separator);
}

bool CPTimeEx::IsValid() const { return m_valid != 0 || m_blank != 0; }

// ---- Comparisons -----------------------------------------------------------------------------

bool operator==(const CPTime& a, const CPTime& b)
{
    if (a.m_blank && b.m_blank)
        return true;
    return a.m_valid && b.m_valid && a.GetSecondsOfDay() == b.GetSecondsOfDay();
}

bool operator<(const CPTime& a, const CPTime& b)
{
    if (!a.IsValid() || !b.IsValid())
        return false;
    // Both sides are acceptable by now, so blank sorts before a value, and two blanks are not
    // smaller than each other.
    if (a.m_blank)
        return !b.m_blank;
    if (b.m_blank)
        return false;
    return a.GetSecondsOfDay() < b.GetSecondsOfDay();
}

bool operator<=(const CPTime& a, const CPTime& b) { return a.IsValid() && b.IsValid() && (a < b || a == b); }

// The validity tests are needed beside the negation: a <= b is false for a time without value, and
// its negation alone would make that time larger.
bool operator>(const CPTime& a, const CPTime& b) { return a.IsValid() && b.IsValid() && !(a <= b); }

bool operator>=(const CPTime& a, const CPTime& b) { return a.IsValid() && b.IsValid() && !(a < b); }

// ---- Spans of work time ----------------------------------------------------------------------

namespace {

// Millionths of an hour for a number of seconds, rounded to the nearest millionth.
int64_t SecondsToHourMillionths(int64_t seconds)
{
    // Division truncates toward zero, so half the divisor is added with the sign of the value:
    // 1200 seconds give 333333 millionths.
    int64_t scaled = seconds * CNum::kScale;
    return scaled >= 0 ? (scaled + 1800) / 3600 : (scaled - 1800) / 3600;
}

// Seconds for millionths of an hour, rounded half away from zero.
int64_t HourMillionthsToSeconds(int64_t millionths)
{
    // The product with 3600 can exceed 64 bits for large hour counts.
    __int128 scaled = static_cast<__int128>(millionths) * 3600;
    __int128 half = CNum::kScale / 2;
    __int128 seconds = scaled >= 0 ? (scaled + half) / CNum::kScale : (scaled - half) / CNum::kScale;
    // Whole days drop out, as they do not move a time of day: 25 hours give 3600. The sign is
    // kept, and the result fits an int.
    return static_cast<int64_t>(seconds % kSecondsPerDay);
}

} // namespace

bool CompleteTimeSpan(CPTimeEx& start, CPTimeEx& end, CNum2& hours)
{
    // HoldsValue rather than IsValid, so a blank start or end counts as missing and can be filled
    // in.
    const bool haveStart = start.HoldsValue();
    const bool haveEnd = end.HoldsValue();
    const bool haveHours = hours.GetState() == NUM_VALUE;
    if (haveStart && haveEnd) {
        // 22:00 to 6:00 gives -57600, plus a day 28800, thus 8 hours. Equal times give 0 hours,
        // not 24.
        int seconds = end.GetSecondsOfDay() - start.GetSecondsOfDay();
        if (seconds < 0)
            seconds += kSecondsPerDay;
        hours.SetScaled(SecondsToHourMillionths(seconds), false, 2);
        hours.OnValueChanged();
        return true;
    }
    if (!haveHours || (!haveStart && !haveEnd))
        return false;
    const int seconds = static_cast<int>(HourMillionthsToSeconds(hours.GetScaled()));
    if (haveStart) {
        CPTime moved = start + seconds;
        end = moved;
    } else {
        CPTime moved = end - seconds;
        start = moved;
    }
    return true;
}

bool ClockTextToHours(const char* text, CNum2& hours)
{
    if (!text) {
        hours.SetError();
        return false;
    }
    const CString whole(text);
    const int colon = whole.Find(':');
    if (colon < 0)
        return hours.ParseText(whole);
    const CString hourText = whole.Left(colon);
    const CString minuteText = whole.Mid(colon + 1);
    // Up to four hour digits are allowed because this is a duration, not a time of day: "120:30"
    // is 120.5 hours. The limits also keep atoi within int.
    bool ok = hourText.GetLength() >= 1 && hourText.GetLength() <= 4 && minuteText.GetLength() >= 1 &&
              minuteText.GetLength() <= 2;
    // Refuses signs, blanks and a second colon, which atoi would skip or stop at silently.
    for (int i = 0; ok && i < whole.GetLength(); ++i)
        ok = i == colon || IsDigit(whole[i]);
    const int minutes = ok ? atoi(minuteText) : 0;
    if (!ok || minutes > 59) {
        hours.SetError();
        return false;
    }
    const int64_t seconds = static_cast<int64_t>(atoi(hourText)) * 3600 + minutes * 60;
    hours.SetScaled(SecondsToHourMillionths(seconds), false, 2);
    hours.OnValueChanged();
    return true;
}
