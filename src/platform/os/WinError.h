#pragma once

// The system error codes that the program's file and settings code reports and tests, with a
// per-thread "last error" as the code written against them expects. The platform layer maps
// the Linux errno values onto these codes (ErrorFromErrno), so callers keep comparing with the
// familiar numbers (2 file not found, 3 path not found, 5 access denied, 183 already exists).

#include <cstdint>

#ifndef ERROR_SUCCESS
#define ERROR_SUCCESS 0u
#endif
#ifndef ERROR_FILE_NOT_FOUND
#define ERROR_FILE_NOT_FOUND 2u
#define ERROR_PATH_NOT_FOUND 3u
#define ERROR_ACCESS_DENIED 5u
#define ERROR_INVALID_HANDLE 6u
#define ERROR_NOT_ENOUGH_MEMORY 8u
#define ERROR_INVALID_DRIVE 15u
#define ERROR_NOT_SAME_DEVICE 17u
#define ERROR_WRITE_PROTECT 19u
#define ERROR_GEN_FAILURE 31u
#define ERROR_SHARING_VIOLATION 32u
#define ERROR_NOT_SUPPORTED 50u
#define ERROR_BAD_NETPATH 53u
#define ERROR_BAD_NET_NAME 67u
#define ERROR_FILE_EXISTS 80u
#define ERROR_INVALID_PARAMETER 87u
#define ERROR_DISK_FULL 112u
#define ERROR_INVALID_NAME 123u
#define ERROR_DIR_NOT_EMPTY 145u
#define ERROR_BAD_ARGUMENTS 160u
#define ERROR_ALREADY_EXISTS 183u
#define ERROR_FILENAME_EXCED_RANGE 206u
#define ERROR_FILE_TOO_LARGE 223u
#define ERROR_MORE_DATA 234u
#define ERROR_NO_MORE_ITEMS 259u
#define ERROR_DIRECTORY 267u
#define ERROR_CANT_RESOLVE_FILENAME 1921u
#endif

// The last error of the calling thread.
uint32_t GetLastError();
void SetLastError(uint32_t error);

// The system error code for a Linux errno value (ERROR_GEN_FAILURE for one with no closer code).
uint32_t ErrorFromErrno(int err);
