#pragma once

// The value helpers with which schedules write and read typed values in the closing file.
// Values are written as short texts; files of format level 8 and below held some of them as
// raw memory images, which the readers still take while such a file is read (the current read
// level, GetCurrentReadLevel, says which file is being read).

#include "data/RowValues.h"
#include "values/Date.h"
#include "values/Int.h"
#include "values/Num.h"

class CPCacheFile;

// The format version of the closing file being read, -1 outside a read.
int GetCurrentReadLevel();
void SetCurrentReadLevel(int level);

// Text: the integer's text ("#" error, "" empty). Raw (level 8 and below): 4 bytes skipped,
// the value, the state.
void ReadBinNumber(CPCacheFile& file, CInt& value);
void WriteBinLong(CPCacheFile& file, const CLong& value);
void WriteBinBool(CPCacheFile& file, bool value);
// True exactly for the text "1".
bool ReadBinBool(CPCacheFile& file);
// Text: the date text, an empty text leaves the date unset. Raw (level 8 and below): year
// (16 bits), month, day, a 32-bit set flag.
void ReadBinDate(CPCacheFile& file, CPDate& date);
// The date as eight digits (year, month, day) or the empty text.
void WriteBinValue(CPCacheFile& file, const CPDate& date);
// Text with '.' as decimal separator. Raw (level 8 and below): 30 bytes: 4 skipped, the 64-bit
// scaled value, the state, 14 skipped.
void ReadBinAmount(CPCacheFile& file, CNum& amount);
void WriteBinAmount(CPCacheFile& file, const CNum& amount);
// Always the text form.
void ReadBinAmountText(CPCacheFile& file, CNum& amount);

// The date forms of the closing file's own records: "2013-12-31" or the empty text; a text
// that does not read as a date leaves the date without value.
void WriteDateText(CPCacheFile& file, const CPDate& date);
void ReadDateText(CPCacheFile& file, CPDate& date);
// The same for a date that may be blank: the empty text makes it blank.
void ReadDateText(CPCacheFile& file, CPDateEx& date);
// The same for the compact dates of rows and transactions.
void WriteDateText(CPCacheFile& file, const CRowDate& date);
// The text WriteDateText writes for the date: nothing, or its ten characters "2013-12-31" in out
// (which holds 11 bytes); the length.
unsigned FormatWrittenDate(const CRowDate& date, char* out);
void ReadDateText(CPCacheFile& file, CRowDate& date);
