#include "values/StrFormat.h"

#include "platform/os/TraceLog.h"
#include "values/StrUtil.h"
#include "values/XmlEscape.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kConversionLetters = "CcdiouXxEefgGSsNDTO%";
constexpr const char* kPrefixes = "hlLqm";
constexpr const char* kIntegerLetters = "diouXx";
constexpr const char* kFloatLetters = "EefgG";
constexpr unsigned kReportPatternId = 613;
constexpr int kSpecBuffer = 30;

bool IsOneOf(char ch, const char* set) { return ch != '\0' && std::strchr(set, ch) != nullptr; }

// The prefix of a spec: the character before the letter when the spec has at least three
// characters and that character is one of "hlLqm"; otherwise a blank.
char PrefixOf(const char* spec, int length)
{
    if (length >= 3 && IsOneOf(spec[length - 2], kPrefixes))
        return spec[length - 2];
    return ' ';
}

// The spec as the C library may safely take it: "%", flags, width and precision, the letter.
// The value is always handed over as an int or a double, so a size prefix (l, L) and our own
// marker (m) are dropped; "h" stays for a short, whose "%hu" must show 16 bits. Anything else
// between the "%" and the letter (a "*" width, a second size, "I64") makes the spec unusable:
// empty result. Width and precision have at most four digits each, as for the integer values:
// the library writes that many characters, and a width of millions would give a text whose
// length no longer fits an int.
std::string LibrarySpec(const char* spec, int length, char prefix, bool keepShortPrefix = false)
{
    constexpr int kMaxDigits = 4;
    int end = length - 1;
    if (prefix != ' ')
        --end;
    int i = 1;
    while (i < end && IsOneOf(spec[i], "-+ #0"))
        ++i;
    int digits = 0;
    while (i < end && spec[i] >= '0' && spec[i] <= '9') {
        ++i;
        ++digits;
    }
    bool tooLong = digits > kMaxDigits;
    if (i < end && spec[i] == '.') {
        ++i;
        digits = 0;
        while (i < end && spec[i] >= '0' && spec[i] <= '9') {
            ++i;
            ++digits;
        }
        tooLong = tooLong || digits > kMaxDigits;
    }
    if (i != end || tooLong)
        return std::string();
    std::string out(spec, static_cast<size_t>(end));
    if (prefix == 'h' && keepShortPrefix)
        out += 'h';
    out += spec[length - 1];
    return out;
}

template <class T>
bool PrintValue(CString& out, const std::string& spec, T value)
{
    if (spec.empty())
        return false;
    int n = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (n < 0)
        return false;
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), spec.c_str(), value);
    text.resize(static_cast<size_t>(n));
    out = CString(std::move(text));
    return true;
}

CString EscapeXml(const CString& text)
{
    CString out;
    XmlEscape(out, text, -1, true, false);
    return out;
}

} // namespace

// ---- The argument holder -------------------------------------------------------------------------

CPFContainer CPFContainer::FromLong(int32_t value)
{
    CPFContainer c;
    c.m_tag = TagLong;
    c.m_value.i = value;
    return c;
}

CPFContainer CPFContainer::FromDouble(double value)
{
    CPFContainer c;
    c.m_tag = TagDouble;
    c.m_value.d = value;
    return c;
}

int CPFContainer::Fail() { return Store("###"); }

int CPFContainer::Store(CString text)
{
    m_text = std::move(text);
    m_tag = TagText;
    return m_text.GetLength();
}

int CPFContainer::FormatInteger(const char* spec, int length, char letter, char prefix, int32_t value)
{
    if (letter == 'd' && prefix == 'm')
        return Store(CString(std::to_string(value)));
    if (!IsOneOf(letter, kIntegerLetters))
        return Fail();
    if (prefix != 'l' && prefix != 'L' && prefix != ' ') {
        ReportFormatError(217, "Felktigt typprefix vid datatyperna int/long.");
        return Fail();
    }
    CString text;
    if (!PrintValue(text, LibrarySpec(spec, length, prefix), static_cast<int>(value)))
        return Fail();
    return Store(std::move(text));
}

int CPFContainer::GetFormattedLength(const char* spec)
{
    int length = spec ? static_cast<int>(std::strlen(spec)) : 0;
    if (length <= 1)
        return Fail();
    char letter = spec[length - 1];
    if (letter == '%') {
        ReportFormatError(130, "Felaktig formatangivelse.");
        return Fail();
    }
    char prefix = PrefixOf(spec, length);
    if (prefix == ' ' && length > 4 && std::strncmp(spec + 1, "I64", 3) == 0) {
        ReportFormatError(137, "Typprefixet I64 stöds ej.");
        return Fail();
    }
    if (std::strchr(spec, 'q'))
        return Fail();

    switch (m_tag) {
    case TagInt:
    case TagLong:
        return FormatInteger(spec, length, letter, prefix, m_value.i);

    case TagShort:
    case TagUShort: {
        if (!IsOneOf(letter, kIntegerLetters))
            return Fail();
        if (prefix != 'h')
            ReportFormatError(235, "Typprefixet 'h' saknas vid datatypen short.");
        // Both kinds widen with their sign, as the 16 bits are stored.
        CString text;
        if (!PrintValue(text, LibrarySpec(spec, length, prefix, true), static_cast<int>(m_value.s)))
            return Fail();
        return Store(std::move(text));
    }

    case TagDouble: {
        if (!IsOneOf(letter, kFloatLetters))
            return Fail();
        CString text;
        if (!PrintValue(text, LibrarySpec(spec, length, prefix), m_value.d))
            return Fail();
        return Store(std::move(text));
    }

    case TagChar:
    case TagUChar: {
        char ch = m_value.c;
        if (letter == 's' || letter == 'S')
            return Fail();
        if (letter == 'c' || letter == 'C') {
            CString single = ch ? CString(ch) : CString();
            if (prefix == ' ')
                return length == 2 ? Store(single) : Fail();
            if (prefix == 'm')
                return length == 3 ? Store(EscapeXml(single)) : Fail();
            return Store(single); // h, l, L
        }
        ReportFormatError(198, "Tecken kommer att skrivas ut som tal! För att slippa varning gör en explicit "
                               "cast till int.");
        int32_t code = m_tag == TagChar ? static_cast<int32_t>(static_cast<signed char>(ch))
                                        : static_cast<int32_t>(static_cast<unsigned char>(ch));
        return FormatInteger(spec, length, letter, prefix, code);
    }

    case TagText:
        if (letter != 's' && letter != 'S')
            return Fail();
        if (prefix == ' ')
            return length == 2 ? Store(m_text) : Fail();
        if (prefix == 'm') {
            if (length != 3)
                return Fail();
            CString trimmed = m_text;
            trimmed.Trim();
            return Store(EscapeXml(trimmed));
        }
        return Store(m_text); // h, l, L

    case TagValue:
        return Store(m_value.p->FormatForSpec(spec, length, letter, prefix));

    default:
        return Fail();
    }
}

// ---- The engine ----------------------------------------------------------------------------------

void ExtractFormatSpec(const char*& cursor, char* spec)
{
    const char* p = cursor + 1;
    while (*p && !IsOneOf(*p, kConversionLetters))
        ++p;
    size_t k = static_cast<size_t>(p - (cursor + 1));
    if (k + 3 >= static_cast<size_t>(kSpecBuffer)) {
        spec[0] = '\0';
        return;
    }
    // Without a letter the spec is the rest of the pattern, and the pattern ends there.
    size_t n = *p ? k + 2 : k + 1;
    std::memcpy(spec, cursor, n);
    spec[n] = '\0';
    cursor += n;
}

CString FormatTypedArgs(CString& result, const char* pattern, CPFContainer** args, int count)
{
    result.Empty();
    if (!pattern)
        return result;
    std::string out;
    size_t total = 0;
    for (int pass = 1; pass <= 2; ++pass) {
        int index = 0;
        const char* p = pattern;
        while (*p) {
            if (*p != '%') {
                const char* run = p;
                while (*p && *p != '%')
                    ++p;
                if (pass == 1)
                    total += static_cast<size_t>(p - run);
                else
                    out.append(run, static_cast<size_t>(p - run));
                continue;
            }
            char c = p[1];
            if (c == '\0')
                break; // a lone "%" at the end gives nothing
            if (c == '%') {
                if (pass == 1)
                    ++total;
                else
                    out += '%';
                p += 2;
                continue;
            }
            if (index >= count || !args[index]) {
                ++p; // the spec's own characters follow as ordinary text
                continue;
            }
            char spec[kSpecBuffer];
            ExtractFormatSpec(p, spec);
            if (pass == 1)
                total += static_cast<size_t>(args[index]->GetFormattedLength(spec));
            else
                out += args[index]->GetFormattedText().view();
            ++index;
        }
        if (pass == 1)
            out.reserve(total + 1);
    }
    result = CString(std::move(out));
    return result;
}

void ReportFormatError(int line, const char* message)
{
    CString detail = StrFormat2("%d, %s", line, "CPFContainer::GetFormattedLength");
    CString report = StrFormatRes3(kReportPatternId, "StrUtil", detail, message);
    TraceLog(report);
}

CString strformat_detail::LoadPattern(unsigned id) { return LoadResString(id); }
