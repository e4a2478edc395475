#pragma once

// Opening the files of the dBase tables for reading: a cp1252 path, "\" or "/" as separators,
// and a file name matched without regard to case when the exact name is missing (tables
// copied from other systems come as "KONTO.DBF", "Konto.dbf" or "konto.dbf").

#include <cstdint>
#include <cstdio>

// The open stream and the file's size, or null when it does not open.
std::FILE* OpenDbaseFileForReading(const char* path, std::int64_t& size);
