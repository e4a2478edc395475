#pragma once

// The syntax check of a heading's base-account definition ("1010..1079,1085,1090..1099") and the
// removal of a set of accounts from such a definition. The template row dialog validates what
// the user types with it; the closing control checks every heading of the templates with it.

#include "platform/text/String.h"

#include <utility>
#include <vector>

// True when the definition is valid (an empty definition is). On failure the message says what
// is wrong; forCheck picks the shorter hint the check list shows.
bool ValidateAccountRange(bool forCheck, const char* definition, CString& message);

// The intervals with every account of the given ranges (low, high; inclusive) cut out, the same
// text that RemoveAccountFromIntervals gives when called once for each such account the
// intervals hold. Works range by range, so a range of thousands of accounts costs no more than
// one account.
CString RemoveAccountRangesFromIntervals(const char* intervals, const std::vector<std::pair<int, int>>& ranges);
