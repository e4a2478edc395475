#pragma once

// The ready marks of the closing control in the closing file: the last section of the file (from
// format version 84 on), a u32 count and per mark its check code (u32) and three counted texts
// (u16 length, the characters, a zero byte): the signature, the day as "YYYY-MM-DD" (empty for
// none) and the finding's reference.

#include "company/checks/CheckDeklDlg.h"

class CPCacheFile;

// Writes the marks; an empty array writes a count of 0 and nothing else. False when the file
// could not be written.
bool WriteReadyMarks(CPCacheFile& file, const CKlarCheckDeklArray& marks);
// Appends the marks read. A count of 0, a negative one or one above 100000 reads no marks and
// skips the rest of the section; the array is then left as it was. False when the section is
// damaged: a count the remaining bytes cannot hold, or a text running past the end.
bool ReadReadyMarks(CPCacheFile& file, CKlarCheckDeklArray& marks);

// The closing file's check-list section over the closing control's ready marks (registered at
// start-up; the marks go with the closing).
void RegisterReadyMarkSection();
