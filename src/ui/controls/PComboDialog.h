#pragma once

// The drop-down dialogs of the combo fields and what the pages that fill them share.

#include "platform/text/String.h"

// The row filter of the drop-down lists: true when some tab-separated column of the row begins
// with the wildcard pattern ('*', '?', backslash for a literal), compared without case. An
// empty pattern matches every row; an empty row has no column and matches no other pattern.
bool RowMatchesPattern(const CString& row, const CString& pattern);
