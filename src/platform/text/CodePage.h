#pragma once

// The only code-page conversions of the program. Text inside the program is cp1252; UTF-8
// is used at the edges (widgets, cairo/Pango, file names, console); PC8 (code page 437) and
// OEM (code page 850) text come from SIE files and old dBase tables. A character that has no
// form in the target code page becomes '?'.

#include "platform/text/String.h"

#include <string>
#include <string_view>

std::string AnsiToUtf8(std::string_view ansi);
CString Utf8ToAnsi(std::string_view utf8);

CString Pc8ToAnsi(std::string_view pc8);
std::string AnsiToPc8(std::string_view ansi);

CString OemToAnsi(std::string_view oem);
std::string AnsiToOem(std::string_view ansi);

// The Unicode code point of one cp1252 byte (the five unassigned bytes map to the C1
// controls of the same number, as Windows does), and the cp1252 byte of a code point
// (or '?' when it has none).
char32_t Cp1252ToUnicode(unsigned char ch);
char UnicodeToCp1252(char32_t cp);
