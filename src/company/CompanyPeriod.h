#pragma once

// The closing's period in months and the closing's logo file, for the company pages and the
// new-closing command.

#include "platform/text/String.h"
#include "values/DInt.h"
#include "values/Date.h"

// The months from the first day's month to the last day's month, both counted: 1 to 18, and 0
// for a longer or reversed period or when a date is missing or blank.
int CountPeriodMonths(const CPDate& from, const CPDate& to);
// CountPeriodMonths of the two dates into the value; a bound control shows it.
void SetPeriodMonths(CDInt& months, const CPDate& from, const CPDate& to);
// "Logo" with the company data's logo extension in the open closing's folder; empty when the
// company has no logo.
CString GetLogoFilePath();
