#pragma once

// Amounts by reference for the annual report: two maps from reference id to the current and
// the previous amount of a statement row (or other reference), filled by their owners, and
// the texts of the closing's key ratios.
//
// An amount entry is the current and the previous amount as texts in the program's number
// format with the locale's decimal separator, joined by a tab. A reference is a prefix, a "."
// and ids separated by tabs; a prefix with the letter K reads map A, any other map B.

#include "platform/text/String.h"
#include "values/Num.h"

#include <functional>
#include <map>

class CSaldoFromRadID
{
public:
    static constexpr int kKeyRatioCount = 8;

    CSaldoFromRadID();
    virtual ~CSaldoFromRadID();

    // The name of key ratio 0 to 7, "" otherwise.
    static CString KeyRatioName(int index);

    // The current amount of an id of map A. An empty id empties the number and answers
    // false; an id that map A does not hold answers false and leaves the number unchanged.
    bool GetCachedAmount(const char* id, CNum& number) const;
    // The sums of the current and previous amounts of the reference's ids; both empty when
    // nothing was found. True when the last id of the list was found.
    bool GetRowAmounts(const char* reference, CNum& current, CNum& previous) const;
    // True when a reference of the comma-separated list has a non-zero current or previous
    // amount; the list ends at its first empty reference.
    bool HasNonZeroAmount(const char* references) const;

    std::map<CString, CString> m_ReferenceAmountsA;
    std::map<CString, CString> m_ReferenceAmountsB;
    std::map<CString, CString> m_KeyRatioTexts;
    bool m_Computed = false;
};

// A flagged row reference: flag letters, ".", then the row ids separated by tabs. The split is at
// the first "."; six officers' titles ("STYRELSEORDF.", "Aukt. rev." ...) are texts, never
// references, when the whole text equals one of them. False, with both outputs empty, for a text
// that is no flagged row reference.
bool SplitRowRefFlags(const char* text, CString& flags, CString& rest);
bool GetRowRefFlags(const char* text, CString& flags);
// The flag part holds the (upper-case) letter, in either case.
bool RowRefHasFlag(const char* text, char letter);

// Writes the income statement by function to the file through the writer the statements layer
// registers (null: none); false, and no file, without one or when the file cannot be made.
bool WriteRRFunkFile(const char* path);
void SetRRFunkFileWriter(std::function<bool(const char* path)> writer);
