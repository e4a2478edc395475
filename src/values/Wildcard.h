#pragma once

// Wildcard patterns with '*' (any run of characters, also none) and '?' (exactly one
// character). A pattern is first compiled into a short coded form, in which the byte
// kWildcardStar stands for '*', kWildcardOne for '?' and every other byte for itself; a
// backslash in the pattern makes the next character literal.

#include "platform/text/String.h"

inline constexpr char kWildcardStar = '\x01';
inline constexpr char kWildcardOne = '\x02';

// Compiles the pattern. A run of wildcards that begins with '*' becomes its '?'s followed by a
// single star, so the coded form never holds two stars in a row nor a '?' right after a star.
// hasWildcard, when given, tells whether any '*' or '?' was compiled as a wildcard.
CString CompileWildcard(const char* pattern, bool* hasWildcard = nullptr);

// Whether the compiled pattern matches at the start of the text; anchored also asks that it
// ends with the text. last receives the index of the last character matched (-1 when none).
// Only the most recent star is ever retried.
bool MatchCompiledWildcard(const char* text, const char* compiled, bool anchored, int& last,
                           bool caseSensitive);

// The first case-insensitive match of the compiled pattern in the text: start and end are the
// indexes of its first and its last character. An empty text or pattern never matches.
bool FindCompiledWildcard(const char* text, const char* compiled, int& start, int& end);

// Position, counted in characters of the text without its escaping backslashes, of the first
// '*' or '?' that is not escaped; -1 when there is none.
int FirstWildcardIndex(const char* pattern);

// Equal after cp1252 upper-casing.
bool CharsEqualNoCase(char a, char b);

// The pattern as an SQL LIKE pattern: '*' becomes '%', '?' '_', and '%', '_' and '[' are put
// in brackets. Backslashes are copied and toggle a state in which '*' and '?' stay unchanged.
CString WildcardToSqlLike(const char* pattern);

// Whether the text holds a layout code: an opening brace, directly followed by one of
// B F H L P U b c f i q u, and a colon somewhere after it.
bool HasLayoutCodes(const CString& text);
// The same test under the names the dialog and report code use.
inline bool HasFormatCodes(const CString& text) { return HasLayoutCodes(text); }
inline bool ContainsMarkup(const CString& text) { return HasLayoutCodes(text); }
