#pragma once

// Operations on whole files: deleting a file even when it is read-only, the read-only and
// hidden attributes, the status of a file in the program's date and time types.
// None of them shows a message; failures come back in the result.

#include "platform/text/String.h"
#include "values/DateTime.h"

#include <cstdint>

// The status of one file.
struct CPFileStatus
{
    CPDateTime m_ctime;     // creation time, local time (= the last change on this system)
    CPDateTime m_mtime;     // time of the last change, local time
    CPDateTime m_atime;     // time of the last access, local time
    uint64_t m_size = 0;    // bytes
    uint8_t m_attribute = 0; // the low eight attribute bits, FILE_ATTRIBUTE_NORMAL cleared
    char m_szFullName[260] = {}; // the full path, always terminated within the 260 bytes
};

// Deletes a file, first clearing its read-only attribute when asked. True at once when there is
// nothing to delete; false for a folder. A link is deleted, never what it points to (and the
// target's attributes stay as they are).
bool DeleteFileEx(const char* path, bool clearReadOnly);
// 0, or the system error.
uint32_t ClearReadOnly(const CString& path);
// Sets or clears the hidden attribute. On this system a name is hidden when it begins with a
// dot, so a change of the state cannot be made here: ERROR_NOT_SUPPORTED (0 when the file
// already has the wanted state).
uint32_t SetHiddenAttribute(const CString& path, bool hidden);
bool GetFileStatus(const char* path, CPFileStatus& status);
// The time of the last change of a file, local time; false (out unchanged) when the file cannot be
// read or its time is no valid date.
bool GetFileLastWriteTime(const char* path, CPDateTime& out);
// Deletes the files of a folder tree that match the pattern (read-only ones too); folders stay.
// Every failed deletion is written to the trace log and makes the result false.
bool DeleteMatchingFiles(const CString& folder, const char* pattern);
// Waits up to about 15 seconds for a file to appear (for shared folders that show new files late).
bool WaitForFile(const char* path);
