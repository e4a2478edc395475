/*
 * Splits, joins, searches, compares and edits short strings in the Windows-1252 code page, and
 * loads and formats strings from the string table. The field functions come in two forms, for a
 * one-character and for a text separator; both turn their arguments into string views and share
 * the same helpers, which walk the text with NextSep. Ordering and case-blind equality by
 * CompareNoCaseSv use Swedish collation weights, while searches and prefix tests fold case through
 * the code page instead, so the two notions of "equal" differ. The state kept between calls is two
 * lookup tables, built on first use, and the hook that shows the out-of-memory warning.
 */
#include "values/StrUtil.h"

#include "platform/text/CodePage.h"
#include "platform/text/StringTable.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

// A std::string_view must not be built from a null pointer, so null becomes the empty string
// before any view or loop sees it.
const char* Safe(const char* text) { return text ? text : ""; }

// Plain char may be signed; without this cast a byte from 0x80 up could become a negative table
// index.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

// Position of the next sep at or after from, or -1. A text separator of length 0 never occurs.
int NextSep(std::string_view text, std::string_view sep, int from)
{
    // An empty separator finds nothing. string_view::find would report it at every position, and
    // the loops that step forward by sep.size() would then never end. A start equal to the text's
    // length is allowed and also gives -1.
    if (sep.empty() || from > static_cast<int>(text.size()))
        return -1;
    size_t pos = text.find(sep, static_cast<size_t>(from));
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

// Start of field number index, or -1 when the text has fewer separators.
int FieldStart(std::string_view text, std::string_view sep, int index)
{
    // For "a;b;c" and index 2 the position goes 0, 2, 4. After a closing separator it may equal
    // the text's length, which is a valid, empty last field.
    int pos = 0;
    for (int i = 0; i < index; ++i) {
        int found = NextSep(text, sep, pos);
        if (found < 0)
            return -1;
        pos = found + static_cast<int>(sep.size());
    }
    return pos;
}

// Without countTrailingEmpty the result is the number of the last non-empty field, so empty fields
// in the middle still count. "a;;b;;" has 5 fields, or 3 when the trailing empty ones are left
// out; ";;" gives 3 or 0.
int CountFieldsIn(std::string_view text, std::string_view sep, bool countTrailingEmpty)
{
    if (text.empty())
        return 0;
    int count = 0;     // fields seen so far
    int lastFilled = 0; // number of the last non-empty field, counted from 1
    int pos = 0;
    for (;;) {
        int found = NextSep(text, sep, pos);
        int end = found < 0 ? static_cast<int>(text.size()) : found;
        ++count;
        if (end > pos)
            lastFilled = count;
        if (found < 0)
            break;
        // When the text ends in a separator this is the text's length, and the next round counts
        // the empty field behind it before the loop ends.
        pos = found + static_cast<int>(sep.size());
    }
    return countTrailingEmpty ? count : lastFilled;
}

// Sizes the array first and then fills it, replacing what out held. With maxCount the surplus
// fields are dropped, not joined to the last one: "a;b;c" with maxCount 2 gives "a" and "b".
int SplitIn(std::string_view text, CStringArray& out, std::string_view sep, bool countTrailingEmpty,
            int maxCount)
{
    // An empty separator makes the whole text one field, but an empty text has no fields at all.
    int count = text.empty() ? 0 : sep.empty() ? 1 : CountFieldsIn(text, sep, countTrailingEmpty);
    // -1 means no limit; any other negative limit gives an empty array.
    if (maxCount != -1 && maxCount < count)
        count = std::max(maxCount, 0);
    out.assign(static_cast<size_t>(count), CString());
    int pos = 0;
    for (int i = 0; i < count; ++i) {
        int found = NextSep(text, sep, pos);
        if (found < 0) {
            out[static_cast<size_t>(i)] = CString(text.substr(static_cast<size_t>(pos)));
            pos = static_cast<int>(text.size());
        } else {
            out[static_cast<size_t>(i)] = CString(text.substr(static_cast<size_t>(pos), static_cast<size_t>(found - pos)));
            pos = found + static_cast<int>(sep.size());
        }
    }
    return count;
}

// An existing empty field and a field that is not there both give an empty string; a caller that
// must tell them apart has to count the fields.
CString GetFieldIn(std::string_view text, int index, std::string_view sep)
{
    if (index < 0)
        return CString();
    int start = FieldStart(text, sep, index);
    if (start < 0)
        return CString();
    int end = NextSep(text, sep, start);
    if (end < 0)
        end = static_cast<int>(text.size());
    return CString(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

// The view points at the caller's own char, hence the reference parameter: that char must outlive
// the view. NUL gives an empty view, which NextSep never finds.
std::string_view CharSep(const char& sep) { return sep ? std::string_view(&sep, 1) : std::string_view(); }

// An empty prefix matches every text. Without case sensitivity the bytes are compared in upper
// case, not by collation weight, so "v" and "w" stay different here.
bool StartsWithIn(std::string_view text, std::string_view prefix, bool caseSensitive)
{
    if (prefix.size() > text.size())
        return false;
    if (caseSensitive)
        return text.compare(0, prefix.size(), prefix) == 0;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (CharUpper1252(text[i]) != CharUpper1252(prefix[i]))
            return false;
    return true;
}

// The Swedish collation weights. Each string below is one class, from the lowest upwards; the
// bytes of one string weigh the same. Every byte but NUL is in exactly one class.
struct SwedishWeights
{
    // NUL keeps weight 0, the same as the first class, so a comparison must test for the end of a
    // string before it looks at weights.
    unsigned char weight[256] = {};

    SwedishWeights()
    {
        // The order of the strings is the sort order: moving a string moves its characters in
        // every sorted list. "VvWw" is one class, so "Wa" sorts before "Vb".
        static const char* const classes[] = {
            // the blank before everything
            "\x20",
            // control characters, then the five unassigned code points
            "\x01", "\x02", "\x03", "\x04", "\x05", "\x06", "\x07", "\x08",
            "\x0E", "\x0F", "\x10", "\x11", "\x12", "\x13", "\x14", "\x15", "\x16", "\x17",
            "\x18", "\x19", "\x1A", "\x1B", "\x1C", "\x1D", "\x1E", "\x1F", "\x7F",
            "\x81", "\x8D", "\x8F", "\x90", "\x9D",
            // apostrophe, hyphen, soft hyphen, en dash, em dash, no-break space
            "\x27", "\x2D", "\xAD", "\x96", "\x97", "\xA0",
            // tab, line feed, vertical tab, form feed, carriage return
            "\x09", "\x0A", "\x0B", "\x0C", "\x0D",
            // punctuation
            "!", "\x22", "#", "$", "%", "&", "(", ")", "*", ",", ".", "/", ":", ";", "?", "@",
            "[", "\\", "]", "^\x88", "_", "`", "{", "|", "}", "~",
            "\xA1", "\xA6", "\xA8", "\xAF", "\xB4", "\xB8", "\xBF", "\x98",
            "\x91", "\x92", "\x82", "\x93", "\x94", "\x84", "\x8B", "\x9B",
            // symbols
            "+", "<", "=", ">", "\xB1", "\xAB", "\xBB", "\xD7", "\xF7", "\xA2", "\xA3", "\xA4",
            "\xA5", "\xA7", "\xA9", "\xAC", "\xAE", "\xB0", "\xB5", "\xB6", "\xB7", "\x86",
            "\x87", "\x95", "\x85", "\x89", "\x80",
            // digits, the fractions after 0, the superscripts with their digits
            "0", "\xBC", "\xBD", "\xBE", "1\xB9", "2\xB2", "3\xB3", "4", "5", "6", "7", "8", "9",
            // letters
            "Aa\xAA\xC0\xC1\xC2\xC3\xE0\xE1\xE2\xE3", "\xC6\xE6", "Bb", "Cc\xC7\xE7",
            "Dd\xD0\xF0", "Ee\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB", "Ff\x83", "Gg", "Hh",
            "Ii\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF", "Jj", "Kk", "Ll", "Mm", "Nn\xD1\xF1",
            "Oo\xBA\xD2\xD3\xD4\xD5\xF2\xF3\xF4\xF5", "\x8C\x9C", "Pp", "Qq", "Rr",
            "Ss\x8A\x9A", "\xDF", "Tt", "\xDE\xFE", "\x99", "Uu\xD9\xDA\xDB\xF9\xFA\xFB",
            "VvWw", "Xx", "Yy\x9F\xDC\xDD\xFF\xFC\xFD", "Zz\x8E\x9E", "\xC5\xE5", "\xC4\xE4",
            "\xD6\xD8\xF6\xF8",
        };
        // Each class holds at least one byte and no byte is listed twice, so there are at most 255
        // classes and the counter cannot wrap.
        unsigned char w = 0;
        for (const char* cls : classes) {
            for (const char* p = cls; *p; ++p)
                weight[U(*p)] = w;
            ++w;
        }
    }
};

const SwedishWeights& Weights()
{
    // Built at the first comparison, so it is ready even when that comparison runs during static
    // initialisation.
    static const SwedishWeights w;
    return w;
}

// While this is null, ShowOutOfMemoryWarning writes to stderr.
WarningBoxHook g_warningBox = nullptr;

} // namespace

// ---- Fields ----------------------------------------------------------------------------------

int CountFields(const char* text, char sep, bool countTrailingEmpty)
{
    // A null text or a NUL separator counts as one field, whereas an empty text with a real
    // separator has none.
    if (!text || !sep)
        return 1;
    return CountFieldsIn(text, CharSep(sep), countTrailingEmpty);
}

int CountFieldsByText(const char* text, const char* sep, bool countTrailingEmpty)
{
    if (!text || !sep || !*sep)
        return 1;
    return CountFieldsIn(text, sep, countTrailingEmpty);
}

// A null text gives no fields. A NUL separator gives the whole text as one field, unlike
// SplitStringByText, where an empty separator gives none.
int SplitString(const char* text, CStringArray& out, char sep, bool countTrailingEmpty, int maxCount)
{
    return SplitIn(Safe(text), out, CharSep(sep), countTrailingEmpty, maxCount);
}

int SplitStringByText(const char* text, CStringArray& out, const char* sep, bool countTrailingEmpty,
                      int maxCount)
{
    if (!sep || !*sep) {
        out.clear();
        return 0;
    }
    return SplitIn(Safe(text), out, sep, countTrailingEmpty, maxCount);
}

// With a NUL separator field 0 is the whole text and every other index is empty; GetFieldByText
// gives an empty string for an empty separator.
CString GetField(const char* text, int index, char sep)
{
    if (!text)
        return CString();
    return GetFieldIn(text, index, CharSep(sep));
}

CString GetFieldByText(const char* text, int index, const char* sep)
{
    if (!text || !sep || !*sep)
        return CString();
    return GetFieldIn(text, index, sep);
}

// The string table entry is read as tab-separated fields numbered from 0. An unknown id loads as
// an empty string and so gives an empty field.
CString GetResField(unsigned id, int index)
{
    return GetField(LoadResString(id), index, '\t');
}

// Removes the field together with one separator, so the remaining fields stay correctly divided.
// False means that there is no such field, and the text is then unchanged.
bool RemoveField(CString& text, int index, const char* sep)
{
    if (index < 0)
        return false;
    // These views look into the buffer of text itself, so the new content has to be complete
    // before text is assigned.
    std::string_view s = text.view(), sp = Safe(sep);
    // The first field has no separator before it, so the one after it goes instead: "a;b" becomes
    // "b". An empty text also counts as having a field 0, and the result is true.
    if (index == 0) {
        int found = NextSep(s, sp, 0);
        text = found < 0 ? CString() : CString(s.substr(static_cast<size_t>(found) + sp.size()));
        return true;
    }
    int start = FieldStart(s, sp, index);
    if (start < 0)
        return false;
    // Keep what stands before the separator that opens the field, then the separator that
    // closes it and everything behind (nothing when the field was the last).
    int before = start - static_cast<int>(sp.size());
    // For "a;b;c" and index 1, start is 2, before is 1 and after is 3: "a" and ";c" make "a;c".
    // For index 2 there is no closing separator and "a;b" remains.
    int after = NextSep(s, sp, start);
    CString result(s.substr(0, static_cast<size_t>(before)));
    if (after >= 0)
        result += CString(s.substr(static_cast<size_t>(after)));
    text = result;
    return true;
}

// The separator goes in only when target already has content, so a list can be built from an empty
// string without a leading separator. An empty text added to a filled target does leave a bare
// separator; AppendIfNotEmpty avoids that. The result is always true.
bool JoinWithSeparator(CString& target, const char* text, const char* sep)
{
    if (target.IsEmpty())
        target = Safe(text);
    else {
        target += sep;
        target += text;
    }
    return true;
}

void AppendIfNotEmpty(CString& target, const char* sep, const CString& text)
{
    if (!text.IsEmpty())
        JoinWithSeparator(target, text, sep);
}

void AppendIfNotEmptyChar(CString& target, char sep, const CString& text)
{
    const char s[2] = {sep, '\0'};
    AppendIfNotEmpty(target, s, text);
}

// Returns the index counted from the start of the text, also when startIndex skips fields. An
// empty text gives -1 even for an empty value.
int FindFieldIndex(const char* text, const char* value, const char* sep, bool caseSensitive, int startIndex)
{
    if (!value || !text || !*text)
        return -1;
    std::string_view sp = Safe(sep);
    if (sp.empty()) // the whole text is one field
        return startIndex <= 0 && (caseSensitive ? std::strcmp(text, value) == 0
                                                 : CompareNoCase1252(text, value) == 0)
                   ? 0
                   : -1;
    // Each field is compared together with the separator that ends it, so that a field that
    // only begins with the value does not match.
    std::string work = std::string(text) + std::string(sp);
    // With text "ab;a" and value "a", "a;" is sought in "ab;a;": "ab;" does not match, and index 1
    // is found. A value that itself contains separators can match several fields in a row.
    std::string wanted = std::string(value) + std::string(sp);
    int skip = std::max(startIndex, 0);
    int pos = FieldStart(work, sp, skip);
    // The separator added to work creates one more field start, at its very end; this test rejects
    // it. For "a;b" and startIndex 2 the position is 4, the length of "a;b;".
    if (pos < 0 || pos >= static_cast<int>(work.size()))
        return -1;
    for (int index = skip; pos < static_cast<int>(work.size()); ++index) {
        std::string_view rest = std::string_view(work).substr(static_cast<size_t>(pos));
        if (StartsWithIn(rest, wanted, caseSensitive))
            return index;
        int found = NextSep(work, sp, pos);
        if (found < 0)
            break;
        pos = found + static_cast<int>(sp.size());
    }
    return -1;
}

// Sorts by Swedish weights and writes the fields back with the same separator. Trailing empty
// fields are counted, so none is lost. With fewer than two fields, or an empty separator, the
// result is false and the text is unchanged.
bool SortFields(CString& text, const char* sep, bool descending)
{
    try {
        CStringArray fields;
        int n = SplitStringByText(text, fields, sep, true, -1);
        if (n < 2)
            return false;
        // Indices are sorted instead of the strings: "b;C;a" gives the order 2, 0, 1 and so
        // "a;b;C".
        std::vector<int> order(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            order[static_cast<size_t>(i)] = i;
        // Fields of equal weight keep their original order in both directions, because descending
        // turns the comparison round and not the finished list.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            int c = CompareNoCaseSv(fields[static_cast<size_t>(a)], fields[static_cast<size_t>(b)]);
            return descending ? c > 0 : c < 0;
        });
        CString joined;
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                joined += sep;
            joined += fields[static_cast<size_t>(order[static_cast<size_t>(i)])];
        }
        // The text is replaced only after everything that can run out of memory, so a failed sort
        // leaves it as it was.
        text = std::move(joined);
        return true;
    } catch (const std::bad_alloc&) {
        ShowOutOfMemoryWarning();
        return false;
    }
}

// ---- Search and replace ----------------------------------------------------------------------

namespace {

// The upper-case table of the code page, taken once: a search compares through it byte by byte
// instead of calling the case function for every byte of every candidate position.
struct UpperTable
{
    unsigned char upper[256];
    UpperTable()
    {
        for (int i = 0; i < 256; ++i)
            upper[i] = U(CharUpper1252(static_cast<char>(i)));
    }
};

const unsigned char* Upper()
{
    static const UpperTable table;
    return table.upper;
}

// The position of f in s at or after start, letters compared without case; npos when absent.
size_t FindNoCase(std::string_view s, std::string_view f, size_t start)
{
    const unsigned char* up = Upper();
    if (f.empty() || f.size() > s.size())
        return std::string_view::npos;
    // Most positions fail on the first byte, so the inner comparison starts at the second.
    const unsigned char first = up[U(f[0])];
    // Must come after the length test above; with f longer than s the unsigned subtraction would
    // wrap. A start beyond this position skips the loop and gives npos.
    const size_t last = s.size() - f.size();
    for (size_t pos = start; pos <= last; ++pos) {
        if (up[U(s[pos])] != first)
            continue;
        size_t i = 1;
        while (i < f.size() && up[U(s[pos + i])] == up[U(f[i])])
            ++i;
        if (i == f.size())
            return pos;
    }
    return std::string_view::npos;
}

// The two searches treat an empty f differently: string_view::find reports a hit at start,
// FindNoCase none. FindText and ReplaceText therefore turn away an empty search text first.
size_t FindIn(std::string_view s, std::string_view f, size_t start, bool caseSensitive)
{
    if (start > s.size() || f.size() > s.size())
        return std::string_view::npos;
    return caseSensitive ? s.find(f, start) : FindNoCase(s, f, start);
}

} // namespace

// The position counts from the beginning of text, not from start. A negative start means 0, and
// one beyond the end gives -1.
int FindText(const char* text, const char* find, int start, bool caseSensitive)
{
    if (!text || !find || !*find)
        return -1;
    if (start < 0)
        start = 0;
    const size_t pos = FindIn(text, find, static_cast<size_t>(start), caseSensitive);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

bool StartsWithText(const char* text, const char* prefix, bool caseSensitive)
{
    return StartsWithIn(Safe(text), Safe(prefix), caseSensitive);
}

bool EndsWithSlash(const char* text)
{
    std::string_view s = Safe(text);
    return !s.empty() && s.back() == '/';
}

int FindEndOfFileMarker(const char* text)
{
    return FindText(text, "##END OF FILE##", 0, false);
}

// An occurrence of 1 or more replaces that one alone, counted from 1; -1 replaces them all, and so
// does 0. Without a hit the text comes back unchanged.
CString ReplaceText(const char* text, const char* find, const char* replacement, bool caseSensitive,
                    int occurrence)
{
    const std::string_view source = Safe(text);
    if (!find || !*find)
        return CString(source);
    const std::string_view wanted = find;
    const std::string_view repl = Safe(replacement);
    // The search goes on after each replaced occurrence, in the text that follows it, so the
    // result is built in one pass: the text up to each replaced occurrence, then the replacement.
    std::string result;
    size_t copied = 0;
    size_t pos = FindIn(source, wanted, 0, caseSensitive);
    while (pos != std::string_view::npos) {
        // With "a-a-a", find "a", replacement "b" and occurrence 2, the first hit lowers the
        // counter to 1 and is passed over. The second lowers it to 0, is replaced, and ends the
        // loop: "a-b-a".
        if (occurrence != -1) {
            --occurrence;
            if (occurrence > 0) {
                pos = FindIn(source, wanted, pos + wanted.size(), caseSensitive);
                continue;
            }
        }
        if (result.empty())
            result.reserve(source.size());
        result.append(source.substr(copied, pos - copied));
        result.append(repl);
        copied = pos + wanted.size();
        if (occurrence == 0)
            break;
        pos = FindIn(source, wanted, copied, caseSensitive);
    }
    // The search text is not empty, so any replacement has moved copied past 0.
    if (copied == 0)
        return CString(source);
    result.append(source.substr(copied));
    return CString(result);
}

int FindWildcard(const char* text, const char* pattern, int start)
{
    std::string_view s = Safe(text);
    if (start < 0 || start > static_cast<int>(s.size()))
        return -1;
    CString compiled = CompileWildcard(pattern);
    int first = 0, last = 0;
    // The search runs on the tail from start, so first is relative to it and start is added back.
    // The view comes from a C string, so the tail still ends in NUL.
    if (!FindCompiledWildcard(s.data() + start, compiled, first, last))
        return -1;
    return start + first;
}

CString ReplaceWildcard(const char* text, const char* pattern, const char* replacement)
{
    CString result(Safe(text));
    CString compiled = CompileWildcard(pattern);
    const CString repl(Safe(replacement));
    int pos = 0;
    int first = 0, last = 0;
    while (pos < result.GetLength() && FindCompiledWildcard(result.GetString() + pos, compiled, first, last)) {
        // last is the index of the final matched character, hence the + 1. Both indices are
        // relative to pos.
        result = result.Left(pos + first) + repl + result.Mid(pos + last + 1);
        // Continues behind the inserted text, so a replacement that matches the pattern is not
        // replaced again. With first 2 and a replacement of 5 characters, pos moves from 0 to 7.
        pos += first + repl.GetLength();
    }
    return result;
}

// The replacement may have any length, and the tail moves with it: "abXXXXcd" at position 2 with
// "12" gives "ab12cd".
CString ReplaceFourChars(const char* text, int position, const char* replacement)
{
    CString s(Safe(text));
    return s.Left(position) + replacement + s.Mid(position + 4);
}

// ---- Comparison ------------------------------------------------------------------------------

int CompareNoCaseSv(const char* a, const char* b)
{
    // Null sorts before every string, even the empty one, and two nulls are equal.
    if (!a)
        return b ? -1 : 0;
    if (!b)
        return 1;
    const unsigned char* w = Weights().weight;
    for (;; ++a, ++b) {
        unsigned char ca = U(*a), cb = U(*b);
        // The end of a string is tested before the weights, since NUL and the blank both weigh 0;
        // so "a" sorts before "a ".
        if (!ca)
            return cb ? -1 : 0;
        if (!cb)
            return 1;
        // The first difference in weight decides, and its size is returned, so callers may rely
        // only on the sign. Different bytes of one class are passed over with no later tie-break:
        // "v" and "W" give 0.
        if (ca != cb && w[ca] != w[cb])
            return static_cast<int>(w[ca]) - static_cast<int>(w[cb]);
    }
}

// Compares bytes exactly. Null equals only null, not the empty string.
bool StrEqual(const char* a, const char* b)
{
    if (!a || !b)
        return !a && !b;
    return std::strcmp(a, b) == 0;
}

// Equality here means equal weights, so "Vera" equals "WERA".
bool EqualNoCaseSv(const char* a, const char* b) { return CompareNoCaseSv(a, b) == 0; }

// ---- Small edits and tests -------------------------------------------------------------------

CString DropLeft(const CString& text, int n) { return n >= text.GetLength() ? CString() : text.Mid(n); }

CString DropRight(const CString& text, int n)
{
    // A negative n removes nothing, and an n of the full length or more leaves an empty string.
    return n >= text.GetLength() ? CString() : text.Left(text.GetLength() - std::max(n, 0));
}

// The result tells whether there was a first character, not whether it changed.
bool CapitalizeFirst(CString& text)
{
    if (text.IsEmpty())
        return false;
    text.SetAt(0, CharUpper1252(text[0]));
    return true;
}

bool LowercaseFirst(CString& text)
{
    if (text.IsEmpty())
        return false;
    text.SetAt(0, CharLower1252(text[0]));
    return true;
}

// Single ampersands disappear and doubled ones become one: "A&&B &C" gives "A&B C". A lone one at
// the end is dropped too, since the character after it is the terminator.
CString RemoveAmpersands(const char* text)
{
    std::string out;
    for (const char* p = Safe(text); *p; ++p) {
        if (*p == '&') {
            if (p[1] != '&')
                continue;
            ++p; // "&&" stands for one '&'
        }
        out += *p;
    }
    return CString(std::move(out));
}

// Null and empty count as numbers. A leading zero does not, which also excludes "0" itself, and
// neither does a sign. The length is not limited, so an accepted text may still be too large for
// an int.
bool IsNumberText(const char* text)
{
    if (!text || !*text)
        return true;
    if (*text == '0')
        return false;
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9')
            return false;
    return true;
}

// The digits are returned as text with leading zeros kept: "012ab" gives "012". A text that does
// not begin with a digit gives an empty string.
CString LeadingDigits(const char* text)
{
    const char* s = Safe(text);
    const char* p = s;
    while (*p >= '0' && *p <= '9')
        ++p;
    return CString(s, static_cast<int>(p - s));
}

void OemToAnsiInPlace(CString& text) { text = OemToAnsi(text.view()); }

// ---- String table and printf-style formatting ------------------------------------------------

CString LoadResString(unsigned id)
{
    // An id missing from the table gives an empty string, which the caller cannot tell from an
    // entry that is empty.
    const char* s = LookupStringTable(id);
    return CString(s ? s : "");
}

CString& LoadResStringInto(CString& out, unsigned id)
{
    out = LoadResString(id);
    return out;
}

// The arguments carry no type information, unlike those of StrFormat, so each must match its
// conversion in the pattern.
CString StrPrintf(const char* pattern, ...)
{
    // The C library knows the 64-bit prefix as "ll"; rewrite "%I64u" and its kin before
    // handing the pattern on.
    std::string p;
    for (const char* s = Safe(pattern); *s; ++s) {
        p += *s;
        if (*s != '%')
            continue;
        // Both characters of "%%" are copied at once; otherwise the second would open a spec and
        // an "I64" in the plain text after it would be rewritten.
        if (s[1] == '%') {
            p += *++s;
            continue;
        }
        // The test of s[1] is needed because strchr also finds the terminating NUL and the loop
        // would run past the end of the pattern.
        while (s[1] && std::strchr("-+ #0123456789.*", s[1]))
            p += *++s;
        // In "%-8I64d" the "-8" is already copied; "ll" goes out, s stops on the "4", and the
        // outer loop copies the "d": "%-8lld".
        if (s[1] == 'I' && s[2] == '6' && s[3] == '4') {
            p += "ll";
            s += 3;
        }
    }
    va_list args;
    // va_start needs the last named parameter, pattern, even though the rewritten copy is what
    // gets formatted.
    va_start(args, pattern);
    CString result;
    result.FormatV(p.c_str(), args);
    va_end(args);
    return result;
}

// ---- Out-of-memory warning -------------------------------------------------------------------

void SetWarningBoxHook(WarningBoxHook hook) { g_warningBox = hook; }

// Returns the hook's answer, or 1 when the text goes to stderr. SortFields calls this after a
// failed allocation, and the fixed text needs no memory of its own.
int ShowOutOfMemoryWarning()
{
    static const char text[] = "Minnesbrist!";
    if (g_warningBox)
        return g_warningBox(text, "OK", 1, -1);
    std::fprintf(stderr, "%s\n", AnsiToUtf8(text).c_str());
    return 1;
}

int* QuoteMask(const char* text)
{
    return QuoteMask(text, text ? std::strlen(text) : 0);
}

// Gives one int per character: 1 inside double quotes, the quotes included, and 0 outside, so
// a"b"c gives 0 1 1 1 0. A quote that is never closed marks everything to the end. The caller owns
// the array and must release it with delete[]; null or empty text gives null.
int* QuoteMask(const char* text, size_t n)
{
    if (!text || n == 0)
        return nullptr;
    int* mask = new int[n];
    bool inside = false;
    bool escaped = false;
    for (size_t i = 0; i < n; ++i)
    {
        char c = text[i];
        if (escaped)
        {
            // The escaped character is taken as it stands: an escaped backslash (two backslashes) is one
            // backslash of the text and escapes nothing after it, so a text ending in a
            // backslash can be written before its closing quote.
            mask[i] = inside ? 1 : 0;
            escaped = false;
            continue;
        }
        if (inside)
        {
            // Marked before the state changes, so the closing quote still counts as inside.
            mask[i] = 1;
            if (c == '"')
                inside = false;
        }
        else if (c == '"')
        {
            mask[i] = 1;
            inside = true;
        }
        else
            mask[i] = 0;
        // Applies outside quotes as well, so a quote after a backslash does not open a quoted part
        // there.
        if (c == '\\')
            escaped = true;
    }
    return mask;
}

// Breaks the line into pieces that the caller's test accepts, each as long as possible. With a
// limit of 6 characters "aaa bb cc" is cut at index 6 into "aaa bb" and "cc". There is always at
// least one piece, even for an empty line.
std::vector<CString> WrapAtBlanks(const CString& line, const std::function<bool(const CString&)>& fits)
{
    std::vector<CString> pieces;
    CString rest = line;
    while (!fits(rest))
    {
        int cut = -1;
        // Goes from the right, so the first head that fits is the longest. Index 0 is left out, so
        // every cut shortens the rest and the outer loop must end.
        for (int i = rest.GetLength() - 1; i > 0 && cut < 0; --i)
            if (rest[i] == ' ')
            {
                CString head = rest.Left(i);
                head.TrimRight();
                if (!head.IsEmpty() && fits(head))
                    cut = i;
            }
        // No blank gives a head that fits, for example when the first word is too wide; the whole
        // rest then becomes the last piece, although it does not fit.
        if (cut < 0)
            break;
        CString head = rest.Left(cut);
        head.TrimRight();
        pieces.push_back(head);
        rest = rest.Mid(cut);
        // The blanks around a break belong to neither piece.
        rest.TrimLeft();
    }
    pieces.push_back(rest);
    return pieces;
}
