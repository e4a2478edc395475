/*
 * Parses, checks, stores and writes Swedish organisation and personal numbers, and derives the
 * birth date and age from a personal number. ParseText reduces the text to digits, adds the
 * century to a ten-digit personal number, tests the date and the check digit, and stores the
 * result through SetDigitsAndState. The queries and FormatText work from that stored pair of
 * digits and state, so the state must be tested before digits are read by position. CPOrgNoEx
 * tries the same parser first and falls back to free text, while CPMod10String supplies the check
 * digit arithmetic.
 */
#include "values/OrgNo.h"

#include <cstring>

namespace {

const char* const kNoFormat = "###";

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A digit's share of a mod-10 sum; a doubled digit whose double has two digits counts as the sum
// of those two digits.
int Mod10Term(char digit, bool doubled)
{
    int v = digit - '0';
    if (doubled) {
        v *= 2;
        if (v > 9)
            v -= 9;
    }
    return v;
}

int TwoDigits(const CString& s, int first) { return (s[first] - '0') * 10 + (s[first + 1] - '0'); }

int Digits(const CString& s, int first, int count)
{
    int v = 0;
    for (int i = first; i < first + count; ++i)
        v = v * 10 + (s[i] - '0');
    return v;
}

bool AllDigits(const CString& s, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        if (!IsDigit(s[i]))
            return false;
    return true;
}

// The date of birth of a twelve-digit personal number: month 0 stands for 1 January, a day
// from 61 to 91 (co-ordination number) for the day minus 60.
void AdjustBirthParts(int& month, int& day)
{
    // The day is replaced along with the month, so month 0 with day 73 gives 1 January, not the
    // 13th.
    if (month == 0) {
        month = 1;
        day = 1;
    }
    if (day >= 61 && day <= 91)
        day -= 60;
}

} // namespace

// ---- CPOrgNo ---------------------------------------------------------------------------------

CPOrgNo& CPOrgNo::operator=(const CPOrgNo& other)
{
    SetDigitsAndState(other.m_digits, other.m_state);
    return *this;
}

// Digits and state are both in place before the hook runs, so an override of OnValueChanged sees a
// matching pair. The copy constructor does not pass through here and runs no hook.
void CPOrgNo::SetDigitsAndState(const CString& digits, int state)
{
    m_digits = digits;
    m_state = state;
    OnValueChanged();
}

bool CPOrgNo::IsValid() const { return m_state == ORGNO_STATE_VALID || m_state == ORGNO_STATE_EMPTY; }

bool CPOrgNo::IsEmpty() const { return m_state == ORGNO_STATE_EMPTY; }

bool CPOrgNo::HasNumber() const { return IsValid() && !IsEmpty(); }

bool CPOrgNo::IsOrganisationNumber() const { return HasNumber() && m_digits.GetLength() == 10; }

bool CPOrgNo::IsPersonalNumber() const
{
    // CPOrgNoEx::IsValid accepts free text, which may also be twelve characters long, so the
    // length alone does not prove a personal number.
    return HasNumber() && m_state != ORGNO_STATE_FREE_TEXT && m_digits.GetLength() == 12;
}

bool CPOrgNo::IsCoordinationNumber() const
{
    if (!IsPersonalNumber())
        return false;
    int day = TwoDigits(m_digits, 6);
    return day >= 60 && day <= 91;
}

bool CPOrgNo::IsFirstDigitOne() const { return IsOrganisationNumber() && m_digits[0] == '1'; }

bool CPOrgNo::IsMale() const { return IsPersonalNumber() && (m_digits[10] - '0') % 2 == 1; }

void CPOrgNo::SetError() { SetDigitsAndState(CString(), ORGNO_STATE_REJECTED); }

bool CPOrgNo::ParseText(const char* text, bool allowEmpty)
{
    if (!text) {
        SetDigitsAndState(CString(), ORGNO_STATE_REJECTED);
        return false;
    }
    if (!*text && allowEmpty) {
        SetDigitsAndState(CString(), ORGNO_STATE_EMPTY);
        return true;
    }
    // A copy first: the text may be this number's own digits.
    const CString whole(text);
    // From here the state is rejected with no digits, so the early returns below need no clean-up.
    // A successful parse therefore runs OnValueChanged twice, the first time in the rejected
    // state.
    SetDigitsAndState(CString(), ORGNO_STATE_REJECTED);
    const CPDate today = CPDate::CPDateToday();
    const int todayYear = today.GetYear(), todayMonth = today.GetMonth(), todayDay = today.GetDay();

    const int length = whole.GetLength();
    char separator = 0;
    CString work;
    switch (length) {
    case 10:
    case 12:
        if (!AllDigits(whole, 0, length))
            return false;
        work = whole;
        break;
    case 11:
    case 13: {
        // The separator stands before the last four digits: 121212-1212 has length 11, so head is
        // 6.
        const int head = length - 5;
        separator = whole[head];
        if (!AllDigits(whole, 0, head) || (separator != '-' && separator != '+') || !AllDigits(whole, head + 1, 4))
            return false;
        work = whole.Left(head) + whole.Right(4);
        break;
    }
    default:
        return false;
    }

    if (work.GetLength() == 10) {
        const int monthField = TwoDigits(work, 2);
        if (monthField < 20) {
            // A person: find the century of the two-digit year.
            const int yy = TwoDigits(work, 0);
            // In 2024, the year digits 30 make 2030, which lies ahead, so the century drops to 19.
            // The digits 12 make 2012 and keep 20, unless a "+" takes them back to 1912.
            int century = todayYear / 100;
            const int c = century * 100 + yy;
            // Year 0 on both sides leaves month and day to decide: on 1 June 2024, 241212 is still
            // ahead and so belongs to 1924.
            if (c == todayYear && monthField != 0 && IsDateAfter(0, monthField, TwoDigits(work, 4), 0, todayMonth, todayDay)) {
                --century;
            } else {
                if (c > todayYear)
                    --century;
                if (separator == '+')
                    --century; // 100 years or older
            }
            if (century < 18 || century > 20)
                return false;
            CString prefix;
            prefix.Format("%02d", century);
            work = prefix + work;
        }
    }

    if (work.GetLength() == 12) {
        const int century = TwoDigits(work, 0);
        const int year = Digits(work, 0, 4);
        int month = TwoDigits(work, 4);
        int day = TwoDigits(work, 6);
        // AdjustBirthParts would turn month 00 and day 00 into 1 January, so this pair must be
        // refused before it is called.
        if (month == 0 && day == 0)
            return false;
        CPDate birth;
        if (!birth.SetDate(year, month, day, 0)) {
            if (month >= 20)
                return false; // organisation numbers are not written with twelve digits
            AdjustBirthParts(month, day);
            if (!birth.SetDate(year, month, day, 0))
                return false;
        }
        if (century < 18 || century > 20)
            return false;
        if (IsDateAfter(birth.GetYear(), birth.GetMonth(), birth.GetDay(), todayYear, todayMonth, todayDay))
            return false;
    }

    // The century is left out of the sum. For 559911-2231 the terms from the right are 1, 6, 2, 4,
    // 1, 2, 9, 9, 5 and 1, which make 40 and pass.
    if (!CPMod10String::IsValidCheckDigit(work.Right(10), 10))
        return false;
    SetDigitsAndState(work, ORGNO_STATE_VALID);
    return true;
}

CString CPOrgNo::FormatText(int mode) const
{
    if (!IsValid())
        return "#";
    if (IsEmpty())
        return CString();
    const int length = m_digits.GetLength();
    if (length != 10 && length != 12)
        return m_digits;
    if (mode < 0 || mode > 4)
        mode = 1;
    if (length == 10) {
        const CString written = m_digits.Left(6) + "-" + m_digits.Right(4);
        switch (mode) {
        case 2: return m_digits;
        case 3: return "16" + written;
        case 4: return "16" + m_digits;
        default: return written;
        }
    }
    if (mode == 2 || mode == 4)
        return m_digits;
    const int age = GetAge();
    const char separator = age >= 100 ? '+' : '-';
    // ParseText takes "+" as one century back: in 2024, 121212+1212 reads as 1912. The same six
    // digits for a birth in 1812 would also read as 1912, so from the age of 200 the century is
    // written out.
    CString head = (mode == 0 && age < 200) ? m_digits.Mid(2, 6) : m_digits.Left(8);
    return head + separator + m_digits.Right(4);
}

// IsValid and FormatText are virtual, so a CPOrgNoEx holding free text writes that text here
// instead of the "###".
CString CPOrgNo::FormatForSpec(const char* spec, int specLength, char letter, char /*prefix*/) const
{
    if (letter != 'O' || specLength != 2 || !spec)
        return kNoFormat;
    if (!IsValid())
        return kNoFormat;
    return FormatText(0);
}

CPDate CPOrgNo::GetBirthDate() const
{
    CPDate birth;
    if (!IsPersonalNumber() || m_digits.GetLength() <= 7)
        return birth;
    int month = TwoDigits(m_digits, 4);
    int day = TwoDigits(m_digits, 6);
    AdjustBirthParts(month, day);
    birth.SetDate(Digits(m_digits, 0, 4), month, day, 0);
    return birth;
}

int CPOrgNo::AgeAt(int year, int month, int day) const
{
    if (!IsPersonalNumber())
        return -1;
    CPDate birth = GetBirthDate();
    int age = year - birth.GetYear();
    // One year less until the birthday is reached: for a birth on 2012-12-12, 2024-12-11 gives 11
    // and the next day gives 12.
    if (IsDateAfter(0, birth.GetMonth(), birth.GetDay(), 0, month, day))
        --age;
    return age;
}

int CPOrgNo::GetAgeAt(const CPDate& date) const
{
    if (!date.HoldsValue())
        return -1;
    return AgeAt(date.GetYear(), date.GetMonth(), date.GetDay());
}

int CPOrgNo::GetAge() const
{
    // Today's fields even when the clock was refused, as the parser reads them.
    const CPDate today = CPDate::CPDateToday();
    return AgeAt(today.GetYear(), today.GetMonth(), today.GetDay());
}

bool OrgNoTextDiffers(const CPOrgNo& a, const CPOrgNo& b)
{
    // A rejected number differs even from itself, while two empty ones are equal. The separator
    // plays no part: 559911-2231 and 5599112231 store the same digits.
    return !(a.IsValid() && b.IsValid() && a.GetDigits() == b.GetDigits());
}

bool operator==(const CPOrgNo& a, const CPOrgNo& b) { return !OrgNoTextDiffers(a, b); }

OrgNoTextKind ClassifyOrgNoText(const char* text)
{
    CString trimmed(text ? text : "");
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return OrgNoTextKind::Missing;
    bool zeros = false;
    bool onlyZerosAndSeparators = true;
    for (int i = 0; i < trimmed.GetLength() && onlyZerosAndSeparators; ++i) {
        const char c = trimmed[i];
        zeros = zeros || c == '0';
        onlyZerosAndSeparators = c == '0' || c == '-' || c == '+';
    }
    // This must come before the parse, which would refuse 000000-0000 for its date and report
    // Invalid. A lone "-" holds no zero and goes on to the parser.
    if (zeros && onlyZerosAndSeparators)
        return OrgNoTextKind::AllZeros;
    CPOrgNo number;
    return number.ParseText(trimmed, false) ? OrgNoTextKind::Valid : OrgNoTextKind::Invalid;
}

// ---- CPOrgNoEx -------------------------------------------------------------------------------

bool CPOrgNoEx::IsValid() const { return CPOrgNo::IsValid() || m_state == ORGNO_STATE_FREE_TEXT; }

CString CPOrgNoEx::FormatText(int mode) const
{
    if (m_state == ORGNO_STATE_REJECTED || m_state == ORGNO_STATE_FREE_TEXT)
        return m_digits;
    return CPOrgNo::FormatText(mode);
}

bool CPOrgNoEx::ParseText(const char* text, bool allowEmpty)
{
    // The base parser clears m_digits, and text may point into it, so the copy must be made first.
    const CString whole(text ? text : "");
    if (CPOrgNo::ParseText(text, allowEmpty))
        return true;
    if (!text)
        return false;
    if (allowEmpty || !whole.IsEmpty()) {
        // A mistyped number lands here too: 559911-2232 fails the check digit but has 11
        // characters and is kept, so a true result does not prove a number. 20121212-1213 has 13
        // and is rejected.
        if (whole.GetLength() <= 12) {
            SetDigitsAndState(whole, ORGNO_STATE_FREE_TEXT);
            return true;
        }
        SetDigitsAndState(CString(), ORGNO_STATE_REJECTED);
    }
    return false;
}

// ---- CPMod10String ---------------------------------------------------------------------------

bool CPMod10String::IsValidCheckDigit(const char* text, int minimumDigits)
{
    if (!text)
        return false;
    int count = 0, sum = 0;
    bool doubled = false;
    for (const char* p = text + std::strlen(text); p-- != text;) {
        if (!IsDigit(*p))
            continue;
        // The limit keeps the sum within an int: 32767 digits of at most 9 each make 294903.
        if (++count > 32767)
            return false;
        sum += Mod10Term(*p, doubled);
        doubled = !doubled;
    }
    return count >= minimumDigits && sum % 10 == 0;
}

char CPMod10String::ComputeCheckDigit(const char* text)
{
    int sum = 0;
    // The missing check digit will take the undoubled last place, so the last digit present is
    // doubled. 559911223 adds up to 39, kept as 9, which gives the check digit 1. Null or a text
    // without digits gives '0'.
    bool doubled = true;
    if (text) {
        for (const char* p = text + std::strlen(text); p-- != text;) {
            if (!IsDigit(*p))
                continue;
            sum = (sum + Mod10Term(*p, doubled)) % 10;
            doubled = !doubled;
        }
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

CString CPMod10String::KeepDigits(const char* text)
{
    CString out;
    for (const char* p = text ? text : ""; *p; ++p)
        if (IsDigit(*p))
            out += *p;
    return out;
}

bool CPMod10String::IsAllDigits(const char* text)
{
    for (const char* p = text ? text : ""; *p; ++p)
        if (!IsDigit(*p))
            return false;
    return true;
}

void CPMod10String::SetText(const char* text)
{
    m_text = text ? text : "";
    if (!IsAllDigits(m_text)) {
        m_valid = false;
        return;
    }
    m_valid = IsValidCheckDigit(m_text, m_text.GetLength());
}
