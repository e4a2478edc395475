#pragma once

// Files and values of the dBase tables: opening a table file for reading (a cp1252 path, "\"
// or "/" as separators, and a file name matched without regard to case when the exact name is
// missing, since tables copied from other systems come as "KONTO.DBF", "Konto.dbf" or
// "konto.dbf"), table paths in a closing folder and the whole numbers stored as text.

#include "platform/text/String.h"

#include <cstdint>
#include <cstdio>

// The open stream and the file's size, or null when it does not open.
std::FILE* OpenDbaseFileForReading(const char* path, std::int64_t& size);

// The path of a table file in a folder: the folder, a "/" unless it already ends in one (or in
// "\"), and the file name.
CString TableFilePath(const char* folder, const char* fileName);

// The C library's whole-number reading of a table value: leading blanks, an optional sign and
// the digits that follow, 0 when there are none; clamped to the 32-bit range.
int TableInteger(const char* text);
