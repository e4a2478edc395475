#pragma once

// The program's text toolbox: fields of separated texts (the light records of grid rows, list
// entries and tab-separated string resources), search and replace with and without case and
// with wildcards, the Swedish alphabetical comparison behind every sorted list and name lookup,
// small edits, and the texts of the string table.
//
// Texts are cp1252 bytes. A `const char*` argument may be null where the description says so;
// a null text otherwise counts as an empty one. Positions and field numbers count from 0.

#include "platform/text/String.h"
#include "values/Wildcard.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using CStringArray = std::vector<CString>;

// ---- Fields ----------------------------------------------------------------------------------

// Number of fields. A null text or a zero separator gives 1, an empty text 0. Without
// countTrailingEmpty, empty fields at the end are not counted (a text of empty fields gives 0).
int CountFields(const char* text, char sep, bool countTrailingEmpty);
// The same with a separator of several characters; a null or empty separator gives 1.
int CountFieldsByText(const char* text, const char* sep, bool countTrailingEmpty);

// Splits the text into out, which is resized to the number of fields (at most maxCount unless
// it is -1); with a limit the last element holds its own field only. Returns the count; a null
// or empty text gives 0.
int SplitString(const char* text, CStringArray& out, char sep, bool countTrailingEmpty, int maxCount = -1);
// The same with a text separator; an empty separator empties out and returns 0.
int SplitStringByText(const char* text, CStringArray& out, const char* sep, bool countTrailingEmpty,
                      int maxCount = -1);

// Field number index; empty for a null text, a negative index or a missing field.
CString GetField(const char* text, int index, char sep);
// The same with a text separator; empty also for a null or empty separator.
CString GetFieldByText(const char* text, int index, const char* sep);
// Field number index of a tab-separated string-table text.
CString GetResField(unsigned id, int index);

// Removes field number index in place; false (text unchanged) for a negative index or a missing
// field.
bool RemoveField(CString& text, int index, const char* sep);

// target = target + sep + text, or the text alone when target is empty. Returns true.
bool JoinWithSeparator(CString& target, const char* text, const char* sep);
// As JoinWithSeparator, but nothing happens when the text is empty.
void AppendIfNotEmpty(CString& target, const char* sep, const CString& text);
void AppendIfNotEmptyChar(CString& target, char sep, const CString& text);

// Number of the first field from startIndex on that equals value as a whole, or -1.
int FindFieldIndex(const char* text, const char* value, const char* sep, bool caseSensitive,
                   int startIndex = 0);

// Sorts the fields of the text in Swedish order (CompareNoCaseSv), in place. False, with the
// text unchanged, for fewer than two fields or when memory runs out (then the out-of-memory
// warning is shown).
bool SortFields(CString& text, const char* sep, bool descending);

// ---- Search and replace ----------------------------------------------------------------------

// Position of the first occurrence of find at or after start, or -1 (also for an empty find).
// Without case, characters compare after cp1252 upper-casing.
int FindText(const char* text, const char* find, int start, bool caseSensitive);
// True when the text begins with the prefix; always true for an empty prefix.
bool StartsWithText(const char* text, const char* prefix, bool caseSensitive);
bool EndsWithSlash(const char* text);
// Position of the first "##END OF FILE##" in any case, or -1.
int FindEndOfFileMarker(const char* text);
// The text with occurrences of find replaced: every one for occurrence -1, else only the n-th.
// The search goes on behind each inserted replacement, so a replacement holding find is not
// replaced again. An empty find leaves the text unchanged.
CString ReplaceText(const char* text, const char* find, const char* replacement, bool caseSensitive,
                    int occurrence = -1);
// Position of the first case-insensitive match of the wildcard pattern at or after start, or -1.
int FindWildcard(const char* text, const char* pattern, int start);
// The text with every case-insensitive match of the wildcard pattern replaced.
CString ReplaceWildcard(const char* text, const char* pattern, const char* replacement);
// The first position characters, the replacement, then the text from position + 4 on.
CString ReplaceFourChars(const char* text, int position, const char* replacement);

// ---- Comparison ------------------------------------------------------------------------------

// Swedish alphabetical order, case and accents ignored, V equal to W, Å Ä Ö after Z: negative,
// 0 or positive. A null text sorts before every text; two null texts are equal. Only the sign
// of the result carries meaning.
int CompareNoCaseSv(const char* a, const char* b);
// True when both are null or both hold the same bytes.
bool StrEqual(const char* a, const char* b);
bool EqualNoCaseSv(const char* a, const char* b);

// ---- Small edits and tests -------------------------------------------------------------------

CString DropLeft(const CString& text, int n);
CString DropRight(const CString& text, int n);
// Upper- or lower-cases the first character in place; false for an empty text.
bool CapitalizeFirst(CString& text);
bool LowercaseFirst(CString& text);
// The same under the names the schedules use.
inline void MakeFirstCharUpper(CString& text) { CapitalizeFirst(text); }
inline void MakeFirstCharLower(CString& text) { LowercaseFirst(text); }
// A menu or label text without its mnemonic marks: a single '&' is dropped, "&&" gives '&'.
CString RemoveAmpersands(const char* text);
inline CString StripAmpersands(const char* text) { return RemoveAmpersands(text); }
// True for a null or empty text, or digits only not beginning with '0' ("0" alone is false).
bool IsNumberText(const char* text);
// The run of the digits 0-9 at the start of the text (the account number of an account row).
CString LeadingDigits(const char* text);
// Converts a text read from an OEM (code page 850) source to cp1252, in place.
void OemToAnsiInPlace(CString& text);

// ---- Quotes ------------------------------------------------------------------------------------

// One int per character of the text: 1 for a character inside double quotes (both quotes
// included), 0 outside. A character after a backslash is never taken for a quote and gets the
// state it stands in. Null for a null or empty text; the caller frees the array with delete[].
// The first form ends the text at its first zero byte; the second takes length characters, a
// zero byte among them being a character like any other.
int* QuoteMask(const char* text);
int* QuoteMask(const char* text, size_t length);

// ---- String table and printf-style formatting ------------------------------------------------

// The text of a string-table entry, or an empty text when the id has none.
CString LoadResString(unsigned id);
// The same, written into out, which is returned.
CString& LoadResStringInto(CString& out, unsigned id);
// printf-style formatting that also understands the 64-bit size prefix "I64" ("%I64u KB").
CString StrPrintf(const char* pattern, ...);

// ---- Out-of-memory warning -------------------------------------------------------------------

// Shows the warning "Minnesbrist!" with the single button "OK" (default button 1, Escape
// answering -1) and returns the box's answer, which callers ignore. The message boxes live
// above this library; they register their warning box here at start-up. Without one the text
// goes to the standard error stream and the answer is the default button.
using WarningBoxHook = int (*)(const char* text, const char* buttons, int defaultButton, int escapeAnswer);
void SetWarningBoxHook(WarningBoxHook hook);
int ShowOutOfMemoryWarning();

// The line cut at its blanks into pieces that each fit as the caller measures them; a single
// word that does not fit stays whole.
std::vector<CString> WrapAtBlanks(const CString& line, const std::function<bool(const CString&)>& fits);
