#pragma once

// Handing documents, folders and web addresses to the desktop's programs, and finding
// registered programs. Outside names are always passed as one argument of a started program,
// never through a shell command line.

#include "platform/gui/Messages.h"
#include "platform/text/String.h"

#include <cstdint>


// Opens a file, folder or address with the desktop's program for it; true on success. When
// the open is refused (access denied) the user is told that the page could not be opened.
bool ShellOpen(const char* fileOrUrl);
// The same with the result as a number (above 32 on success). With parameters, an executable
// file is started itself, with the parameters split at blanks (double quotes keep blanks
// together); any other file is opened and the parameters are not used. owner, folder and
// showCommand have no effect here.
intptr_t ShellExecuteOpen(void* owner, const char* file, const char* parameters, const char* folder, int showCommand);
// The path of a program registered under "App Paths" (its folder joined with exeName); empty
// when it is not registered.
CString GetRegisteredAppPath(const char* exeName);
// Whether documents of the type ".htm" can be opened: the class key exists, or the desktop's
// opener is installed. Asked once per run.
bool IsHtmRegistered();
// The program registered to open files of an extension (with or without its dot), with the
// parameters and switches (words that begin with '%', '-' or '/') cut off. cutAtExe: the text
// must hold exeSuffix (".EXE" when null) and ends after it when a quote follows; stripQuotes:
// only the text inside a leading pair of quotes is kept. False when none is registered.
bool GetAssociatedCommand(const char* extension, char* out, uint32_t outSize, bool cutAtExe, const char* exeSuffix,
                          bool stripQuotes);
