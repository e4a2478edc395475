#pragma once

// Texts from the system: the program file, the user name, locale texts, numbers written with
// thousands separators, and the default column widths of grid columns by value type.

#include "platform/text/String.h"

#include <cstdint>

#ifndef LOCALE_SDECIMAL
#define LOCALE_SCURRENCY 0x14u
#define LOCALE_SDECIMAL 0x0Eu
#define LOCALE_STHOUSAND 0x0Fu
#define LOCALE_SDATE 0x1Du
#define LOCALE_STIME 0x1Eu
#define LOCALE_SSHORTDATE 0x1Fu
#define LOCALE_SLONGDATE 0x20u
#define LOCALE_SDAYNAME1 0x2Au        // Monday; ...NAME7 (0x30) Sunday
#define LOCALE_SABBREVDAYNAME1 0x31u  // Monday; ...NAME7 (0x37) Sunday
#define LOCALE_SMONTHNAME1 0x38u      // January; ...NAME12 (0x43) December
#define LOCALE_SABBREVMONTHNAME1 0x44u
#endif

// The full path of a module (null: the program) and its length.
int GetModuleFileNameString(CString& out, void* module);
CString GetUserNameString();
// An item of the user's locale (LC_TIME of the environment); empty when the locale has no text
// for it. Without a configured locale ("C" or "POSIX") the Swedish names are given, the
// program's own language. The number separators are always the program's own Swedish ones.
CString GetLocaleString(uint32_t item);
// The text without the thousands separators of the number texts, read as a decimal integer
// (at most 51 characters of it are looked at).
long ParseGroupedLong(const char* text);
int CompareStringRefs(const CString* a, const CString* b);
int ColumnWidthForType(int typeCode);
