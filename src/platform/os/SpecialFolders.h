#pragma once

// The special folders of the program on an XDG desktop, under the shell-folder numbers the
// program asks for, and the program's own folder and private temporary folder.
//
// | number | folder                       | here                                          |
// | 5      | the user's documents         | xdg-user-dirs DOCUMENTS (else the home folder) |
// | 26     | the user's application data  | $XDG_DATA_HOME                                |
// | 35     | application data of all users| $XDG_DATA_HOME: a desktop account has no      |
// |        |                              | writable folder shared with other users       |
// | 39     | the user's pictures          | xdg-user-dirs PICTURES                        |
// | 59     | the CD burning area          | none                                          |
// Paths are cp1252 without a trailing separator; empty when the folder is not known.

#include "platform/text/String.h"

#ifndef CSIDL_PERSONAL
#define CSIDL_PERSONAL 5
#define CSIDL_APPDATA 26
#define CSIDL_COMMON_APPDATA 35
#define CSIDL_MYPICTURES 39
#define CSIDL_CDBURN_AREA 59
#endif

CString GetSpecialFolderPath(int csidl);
// The name the file manager shows for the folder (its last component); empty when unknown.
CString GetSpecialFolderDisplayName(int csidl);

// The running program file and its folder (from /proc/self/exe).
CString GetProgramFilePath();
CString GetProgramFolder();
// Tests that need the program somewhere else (its data folder found beside it) name the path
// the two above answer; an empty path gives the running program's again.
void SetProgramFilePathForTests(const char* path);

// The system folder of the program's Windows past: there is none here, so always empty.
CString GetWindowsFolder();

// The process's private temporary folder: made with mkdtemp under $TMPDIR (else /tmp) with
// access for the user alone, made again if it disappears, removed with everything in it when
// the process ends (links inside are removed, never followed). Empty when it cannot be made.
CString GetPrivateTempFolder();
// Removes the current private folder; the next GetPrivateTempFolder makes a new one (under the
// $TMPDIR of that moment).
void ResetPrivateTempFolderForTesting();

// The logon name of the user.
CString GetLogonUserName();
