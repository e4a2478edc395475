/*
 * Turns wildcard patterns into a coded form and matches cp1252 text against it. Searching tries
 * one start position after another and leaves each attempt to the matcher, which works from the
 * compiled bytes alone. The layout code test is such a search with a fixed pattern. The index and
 * SQL functions read the raw pattern instead and must not be given a compiled one.
 */
#include "values/Wildcard.h"

#include <cstring>
#include <string>

namespace {

bool Same(char a, char b, bool caseSensitive)
{
    return caseSensitive ? a == b : CharUpper1252(a) == CharUpper1252(b);
}

// The first position at or after from whose character matches the pattern byte (a '?' matches
// any), or -1 when the text ends first.
int FindChar(const char* text, int length, int from, char patternByte, bool caseSensitive)
{
    for (int t = from; t < length; ++t)
        if (patternByte == kWildcardOne || Same(text[t], patternByte, caseSensitive))
            return t;
    return -1;
}

} // namespace

// An escaped character is copied as it is and does not set the flag. "a*?b" becomes 'a',
// kWildcardOne, kWildcardStar, 'b'; a null pattern compiles to an empty one.
CString CompileWildcard(const char* pattern, bool* hasWildcard)
{
    std::string out;
    bool wild = false;
    for (const char* p = pattern ? pattern : ""; *p; ++p) {
        if (*p == '\\') {
            if (!p[1])
                break; // a trailing backslash ends the pattern
            out += *++p;
        } else if (*p == '*') {
            // The run of wildcards from here: its '?'s first, then one single star.
            const char* q = p;
            while (*q == '*' || *q == '?') {
                if (*q == '?')
                    out += kWildcardOne;
                ++q;
            }
            out += kWildcardStar;
            // q stands on the first byte after the run, and the loop's own increment moves p
            // there.
            p = q - 1;
            wild = true;
        } else if (*p == '?') {
            out += kWildcardOne;
            wild = true;
        } else {
            out += *p;
        }
    }
    if (hasWildcard)
        *hasWildcard = wild;
    return CString(std::move(out));
}

// For "abcabd" and a compiled "*abd", the star first settles at index 0 and fails at 'c'; the
// retry finds the next 'a' at 3, and last becomes 5.
bool MatchCompiledWildcard(const char* text, const char* compiled, bool anchored, int& last, bool caseSensitive)
{
    const char* s = text ? text : "";
    const char* pat = compiled ? compiled : "";
    const int tlen = static_cast<int>(std::strlen(s));
    const int plen = static_cast<int>(std::strlen(pat));
    int p = 0, t = 0;
    int starP = -1, starT = -1; // the byte after the most recent star, and where it was found
    for (;;) {
        bool mismatch = false;
        if (p == plen) {
            if (!anchored || t == tlen) {
                last = t - 1;
                return true;
            }
            // Anchored with text left over counts as a mismatch, so the star may move on: "*b" on
            // "abb" first ends at index 1, then at 2.
            mismatch = true;
        } else if (pat[p] == kWildcardStar) {
            if (p == plen - 1) {
                last = tlen - 1;
                return true;
            }
            // The star skips straight to a place where the byte after it fits. If there is none,
            // moving an earlier star to the right would leave even less text, so the match fails
            // for good.
            int found = FindChar(s, tlen, t, pat[p + 1], caseSensitive);
            if (found < 0)
                return false;
            starP = p + 1;
            starT = found;
            p = starP;
            t = found;
            continue;
        } else if (pat[p] == kWildcardOne) {
            // A retry would start further right and run out of text as well, so none is made.
            if (t == tlen)
                return false;
            ++p;
            ++t;
            continue;
        } else if (t < tlen && Same(s[t], pat[p], caseSensitive)) {
            ++p;
            ++t;
            continue;
        } else {
            mismatch = true;
        }
        if (mismatch) {
            if (starP < 0)
                return false;
            // The search resumes one past the star's previous place, which makes starT grow with
            // each retry and the loop end.
            int found = FindChar(s, tlen, starT + 1, pat[starP], caseSensitive);
            if (found < 0)
                return false;
            starT = found;
            p = starP;
            t = found;
        }
    }
}

bool FindCompiledWildcard(const char* text, const char* compiled, int& start, int& end)
{
    if (!text || !*text || !compiled || !*compiled)
        return false;
    const int tlen = static_cast<int>(std::strlen(text));
    const char first = compiled[0];
    const bool literalFirst = first != kWildcardStar && first != kWildcardOne;
    for (int candidate = 0; candidate < tlen; ++candidate) {
        if (literalFirst) {
            // The loop variable itself jumps to the next possible start, so the -1 has to be
            // caught before it is used as an index.
            candidate = FindChar(text, tlen, candidate, first, false);
            if (candidate < 0)
                return false;
        }
        int last = -1;
        if (MatchCompiledWildcard(text + candidate, compiled, false, last, false)) {
            start = candidate;
            // last counts from the candidate, not from the start of the text: "b?d" in "abcd"
            // gives candidate 1, last 2 and end 3.
            end = candidate + last;
            return true;
        }
    }
    return false;
}

// An escaped pair advances p by two but index by one: in "a\*b?" the question mark is at 3. A
// trailing backslash ends the scan with -1.
int FirstWildcardIndex(const char* pattern)
{
    int index = 0;
    for (const char* p = pattern ? pattern : ""; *p; ++p, ++index) {
        if (*p == '\\') {
            if (!*++p)
                break;
        } else if (*p == '*' || *p == '?') {
            return index;
        }
    }
    return -1;
}

bool CharsEqualNoCase(char a, char b) { return CharUpper1252(a) == CharUpper1252(b); }

// The brackets make LIKE take its own special characters literally: "50%*" becomes "50[%]%". Null
// gives an empty pattern.
CString WildcardToSqlLike(const char* pattern)
{
    std::string out;
    bool escaped = false;
    for (const char* p = pattern ? pattern : ""; *p; ++p) {
        switch (*p) {
        case '\\':
            escaped = !escaped;
            out += '\\';
            break;
        case '*':
            out += escaped ? '*' : '%';
            break;
        case '?':
            out += escaped ? '?' : '_';
            break;
        case '%':
            out += "[%]";
            break;
        case '_':
            out += "[_]";
            break;
        case '[':
            out += "[[]";
            break;
        default:
            out += *p;
        }
    }
    return CString(std::move(out));
}

bool HasLayoutCodes(const CString& text)
{
    static const CString compiled = CompileWildcard("{*:");
    const char* s = text.GetString();
    const int length = text.GetLength();
    int from = 0;
    int start = 0, end = 0;
    while (from < length && FindCompiledWildcard(s + from, compiled, start, end)) {
        int brace = from + start;
        // strchr also finds the terminating zero of its list, so a zero byte after the brace must
        // be ruled out first.
        if (brace + 1 < length && s[brace + 1] && std::strchr("BFHLPUbcfiqu", s[brace + 1]))
            return true;
        // The search goes on right after the brace, not after the colon, because a later brace may
        // share that colon: "{x{B:" fails at 0 and succeeds at 2.
        from = brace + 1;
    }
    return false;
}
