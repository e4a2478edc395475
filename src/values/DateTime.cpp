/*
 * Pairs a date with a time of day in two classes, one of which also accepts blank parts. Both hand
 * formatting, SQL text, clock reading and second arithmetic to the shared helpers below, which
 * work on the two parts. Input comes from the clock, from numbers or from texts that are split and
 * parsed part by part, and a moment is valid only when both parts are. CPDateTimeEx also runs its
 * own OnValueChanged after its setters have changed the parts, so a new setter there must end with
 * that call.
 */
#include "values/DateTime.h"

#include "platform/os/Clock.h"

#include <climits>

// Both date-time classes share their rules; the helpers take the parts through their base
// classes so that each part answers IsValid and FormatText as its own class does.
namespace {

const char* const kNoFormat = "###";
const int kSecondsPerDay = 86400;

bool PartsValid(const CPDate& date, const CPTime& time) { return date.IsValid() && time.IsValid(); }

CString JoinText(const CPDate& date, const CPTime& time, int dateStyle, char dateSeparator, int timeStyle,
                 char timeSeparator, const char* between)
{
    if (!PartsValid(date, time))
        return CString();
    return date.FormatDate(dateStyle, dateSeparator) + (between ? between : "") +
           time.FormatText(timeStyle, timeSeparator);
}

// Reads the clock into both parts after emptying them.
bool ReadNow(CPDate& date, CPTime& time)
{
    LocalTime now = GetLocalTimeNow();
    // Returns without touching either part, so the callers must empty both first, as the two
    // SetNow methods do.
    if (!IsAcceptedTodayYear(now.year))
        return false;
    bool dateOk = date.SetDate(now.year, now.month, now.day, -1);
    bool timeOk = time.SetTime(now.hour, now.minute, now.second);
    if (dateOk && timeOk)
        return true;
    // Never leaves half a moment. The date can fail alone: with NarrowYearRange set, 2085 passes
    // the check above but not SetDate. Year 0 lies outside both year ranges, so this call takes
    // the value away.
    date.SetDate(0, 0, 0, -1);
    time.SetNoValue();
    return false;
}

void MoveBySeconds(CPDate& date, CPTime& time, int n)
{
    // Whole days that the moment passes, rounded down so that going back over midnight moves
    // the date back too.
    int64_t total = static_cast<int64_t>(n) + time.GetSecondsOfDay();
    // Division truncates toward zero, so a negative remainder needs one day more. 00:00:10 less 20
    // seconds is -10: days 0, then -1. 23:59:50 plus 20 seconds is 86410: days 1.
    int64_t days = total / kSecondsPerDay;
    if (total % kSecondsPerDay < 0)
        --days;
    date.AddDays(static_cast<int>(days));
    // Must come after the total is taken, which needs the time of day before the move.
    time.AddSeconds(n);
}

int64_t SecondsFromTo(const CPDate& date, const CPTime& time, const CPDate& otherDate, const CPTime& otherTime)
{
    int days = date.DaysBetween(otherDate);
    if (days == INT_MIN)
        return INT64_MIN;
    // 2024-03-02 00:00:05 against 2024-03-01 23:59:55 is 86400 + 5 - 86395 = 10. The product needs
    // 64 bits, since an int of seconds covers only some 68 years.
    return static_cast<int64_t>(days) * kSecondsPerDay + time.GetSecondsOfDay() - otherTime.GetSecondsOfDay();
}

// The text forms go through the date-time's own FormatText, so that a CPDateTimeEx with both
// parts blank writes nothing.
template <class DateTime>
CString SpecText(const DateTime& dt, const CPDate& date, const char* spec, int specLength, char letter, char prefix)
{
    if ((letter != 'D' && letter != 'T') || specLength > 3 || !spec)
        return kNoFormat;
    // This form does not ask IsValid: a moment that is not valid gives the empty text from
    // FormatText, whereas the plain form below gives "###".
    if (prefix == 'm') {
        if (letter != 'T')
            return kNoFormat;
        return dt.FormatText(3, '-', 2, ':', "T");
    }
    if (prefix == ' ' && specLength == 2 && dt.IsValid()) {
        if (letter == 'D')
            return date.FormatDate(2, '-');
        return dt.FormatText(2, '-', 2, '.', " ");
    }
    return kNoFormat;
}

template <class DateTime>
CString SqlText(const DateTime& dt, const CPDate& date, const CPTime& time, bool dateOnly)
{
    // A blank date makes the whole moment NULL, even when the time holds a value; a blank time
    // only reduces it to the date.
    if (!dt.IsValid() || date.IsBlank())
        return "NULL";
    if (dateOnly || time.IsBlank())
        return date.ToSqlLiteral();
    // Style 120 of SQL Server's CONVERT expects yyyy-mm-dd hh:mi:ss, so the separators passed here
    // must stay as they are.
    return " CONVERT(datetime, '" + dt.FormatText(3, '-', 2, ':', " ") + "', 120) ";
}

} // namespace

// ---- CPDateTime ------------------------------------------------------------------------------

CPDateTime::CPDateTime()
{
    m_date.OnValueChanged();
    m_time.OnValueChanged();
}

CPDateTime::CPDateTime(const CPDateTimeEx& other)
{
    CPDateEx date = other.GetDate();
    CPTimeEx time = other.GetTime();
    // Takes over both parts or neither, because this class has no blank state: a blank date with a
    // real time ends without value. The other branch runs the hooks that the assignments would
    // have run.
    if (date.HoldsValue() && time.HoldsValue()) {
        m_date = date;
        m_time = time;
    } else {
        m_date.OnValueChanged();
        m_time.OnValueChanged();
    }
}

CPDateTime CPDateTime::CPDateTimeNow()
{
    CPDateTime now;
    now.SetNow();
    return now;
}

CString CPDateTime::FormatForSpec(const char* spec, int specLength, char letter, char prefix) const
{
    return SpecText(*this, m_date, spec, specLength, letter, prefix);
}

CString CPDateTime::FormatText(int dateStyle, char dateSeparator, int timeStyle, char timeSeparator,
                               const char* between) const
{
    return JoinText(m_date, m_time, dateStyle, dateSeparator, timeStyle, timeSeparator, between);
}

bool CPDateTime::SetNow()
{
    // Needed because ReadNow leaves the parts alone when it rejects the clock's year; the old
    // moment would otherwise survive a failed call.
    SetNoValue();
    return ReadNow(m_date, m_time);
}

bool CPDateTime::IsValid() const { return PartsValid(m_date, m_time); }

bool CPDateTime::IsSet() const { return m_date.IsSet() && m_time.HoldsValue() && !m_time.IsBlank(); }

CString CPDateTime::ToSqlText(bool dateOnly) const { return SqlText(*this, m_date, m_time, dateOnly); }

void CPDateTime::SetNoValue()
{
    m_date.SetDate(0, 0, 0, -1);
    m_time.SetNoValue();
}

bool CPDateTime::SetFromTexts(const char* dateText, const char* timeText)
{
    // Both parts are parsed before the results are combined, so a bad date does not keep the time
    // from being read, and the good part stays.
    bool dateOk = m_date.ParseText(dateText);
    bool timeOk = m_time.ParseText(timeText);
    return dateOk && timeOk;
}

bool CPDateTime::SetParts(int year, int month, int day, int hour, int minute, int second)
{
    bool dateOk = m_date.SetDate(year, month, day, -1);
    bool timeOk = m_time.SetTime(hour, minute, second);
    return dateOk && timeOk;
}

// Takes the parts unchecked; the moment is valid only if both are.
void CPDateTime::Assign(const CPDate& date, const CPTime& time)
{
    m_date = date;
    m_time = time;
}

void CPDateTime::AddSeconds(int n) { MoveBySeconds(m_date, m_time, n); }

CPDateTime CPDateTime::operator+(int n) const
{
    CPDateTime copy(*this);
    copy.AddSeconds(n);
    return copy;
}

CPDateTime CPDateTime::operator-(int n) const
{
    CPDateTime copy(*this);
    // -n does not exist for INT_MIN, so the distance is split. The first step moves about 68 years
    // and can well end on a valid date, so the second one counts.
    if (n == INT_MIN) {
        copy.AddSeconds(INT_MAX);
        copy.AddSeconds(1);
    } else {
        copy.AddSeconds(-n);
    }
    return copy;
}

int64_t CPDateTime::SecondsBetween(const CPDateTime& other) const
{
    return SecondsFromTo(m_date, m_time, other.m_date, other.m_time);
}

bool operator==(const CPDateTime& a, const CPDateTime& b) { return a.m_date == b.m_date && a.m_time == b.m_time; }

bool operator<(const CPDateTime& a, const CPDateTime& b)
{
    // The times matter only on equal dates. A date without value is neither smaller nor equal, so
    // the result is then false in both directions.
    return a.m_date < b.m_date || (a.m_date == b.m_date && a.m_time < b.m_time);
}

// ---- CPDateTimeEx ----------------------------------------------------------------------------

CPDateTimeEx::CPDateTimeEx() { OnValueChanged(); }

// The blank flags come along through the parts' own copy constructors. Unlike the assignment, this
// does not call OnValueChanged of the whole.
CPDateTimeEx::CPDateTimeEx(const CPDateTimeEx& other)
    : CPFormatBaseClass(other), CPTypeInfo(other), m_date(other.m_date), m_time(other.m_time)
{
}

CPDateTimeEx& CPDateTimeEx::operator=(const CPDateTimeEx& other)
{
    m_date = other.m_date;
    m_time = other.m_time;
    OnValueChanged();
    return *this;
}

CString CPDateTimeEx::FormatForSpec(const char* spec, int specLength, char letter, char prefix) const
{
    return SpecText(*this, m_date, spec, specLength, letter, prefix);
}

CString CPDateTimeEx::FormatText(int dateStyle, char dateSeparator, int timeStyle, char timeSeparator,
                                 const char* between) const
{
    // Two blank parts pass PartsValid, so JoinText would still write the text between them.
    if (IsBlank())
        return CString();
    return JoinText(m_date, m_time, dateStyle, dateSeparator, timeStyle, timeSeparator, between);
}

bool CPDateTimeEx::SetNow()
{
    m_date.SetDate(0, 0, 0, -1);
    m_time.SetNoValue();
    // The hook runs twice: here for the emptied state and again after the clock has been read.
    OnValueChanged();
    bool ok = ReadNow(m_date, m_time);
    OnValueChanged();
    return ok;
}

bool CPDateTimeEx::IsValid() const { return PartsValid(m_date, m_time); }

// Stricter than IsValid, which lets a blank date pass.
bool CPDateTimeEx::IsSet() const { return m_date.IsSet() && m_time.HoldsValue() && !m_time.IsBlank(); }

// One blank part is not enough.
bool CPDateTimeEx::IsBlank() const { return m_date.IsBlank() && m_time.IsBlank(); }

CString CPDateTimeEx::ToSqlText(bool dateOnly) const { return SqlText(*this, m_date, m_time, dateOnly); }

void CPDateTimeEx::SetNoValue()
{
    m_date.SetDate(0, 0, 0, -1);
    m_time.SetNoValue();
    OnValueChanged();
}

void CPDateTimeEx::SetBlank()
{
    m_date.SetBlank();
    m_time.SetBlank();
    OnValueChanged();
}

bool CPDateTimeEx::SetFromTexts(const char* dateText, const char* timeText)
{
    bool dateOk = m_date.ParseText(dateText);
    bool timeOk = m_time.ParseText(timeText);
    OnValueChanged();
    return dateOk && timeOk;
}

bool CPDateTimeEx::SetParts(int year, int month, int day, int hour, int minute, int second)
{
    bool dateOk = m_date.SetDate(year, month, day, -1);
    bool timeOk = m_time.SetTime(hour, minute, second);
    OnValueChanged();
    return dateOk && timeOk;
}

// Chosen by the static type of the arguments: a CPDateEx passed as a CPDate reference loses its
// blank flag here, while the overload below keeps it.
void CPDateTimeEx::Assign(const CPDate& date, const CPTime& time)
{
    m_date = date;
    m_time = time;
    OnValueChanged();
}

void CPDateTimeEx::Assign(const CPDateEx& date, const CPTimeEx& time)
{
    m_date = date;
    m_time = time;
    OnValueChanged();
}

bool CPDateTimeEx::SetFromSplitTexts(const CString& dateText, const CString& timeText)
{
    // Stops at a rejected date without reading the time. Unlike SetFromTexts, a failure in one
    // part empties both.
    bool ok = m_date.ParseText(dateText) && m_time.ParseText(timeText);
    if (!ok) {
        m_date.SetDate(0, 0, 0, -1);
        m_time.SetNoValue();
    }
    OnValueChanged();
    return ok;
}

bool CPDateTimeEx::ParseText(const char* text)
{
    CString fields[2];
    int count = 0;
    // Splits at spaces into at most two fields and ignores what follows the second. Null is read
    // as empty here and turned into no value after the loop.
    for (const char* p = text ? text : ""; *p && count < 2;) {
        while (*p == ' ')
            ++p;
        const char* start = p;
        while (*p && *p != ' ')
            ++p;
        // Trailing spaces end in an empty run, which must not count as a field.
        if (p > start)
            fields[count++] = CString(start, static_cast<int>(p - start));
    }
    if (!text) {
        SetNoValue();
        return false;
    }
    // An empty text or one of spaces only arrives as two empty fields, and the date part reads its
    // field as blank.
    return SetFromSplitTexts(fields[0], fields[1]);
}

bool CPDateTimeEx::ParseIsoText(const char* text)
{
    if (!text) {
        SetNoValue();
        return false;
    }
    CString whole(text);
    int t = whole.Find('T');
    // Without a T the whole text is the date and the time text stays empty.
    CString dateText = t < 0 ? whole : whole.Left(t);
    CString timeText = t < 0 ? CString() : whole.Mid(t + 1);
    // Searched in the time text only, since the date has hyphens of its own. The offset is cut
    // off, not applied: 2024-05-06T10:00:00+02:00 is stored as 10:00:00.
    int zone = timeText.FindOneOf("+-");
    if (zone >= 0)
        timeText = timeText.Left(zone);
    return SetFromSplitTexts(dateText, timeText);
}

bool operator==(const CPDateTimeEx& a, const CPDateTimeEx& b) { return a.m_date == b.m_date && a.m_time == b.m_time; }

bool operator<(const CPDateTimeEx& a, const CPDateTimeEx& b)
{
    return a.m_date < b.m_date || (a.m_date == b.m_date && a.m_time < b.m_time);
}
