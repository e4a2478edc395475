#pragma once

// The registry of the program: an INI-style store of our own with the key paths the program
// was written against.
//
// - Keys of HKEY_CURRENT_USER live in the user's file, "Registry.ini" in the settings folder
//   ($XDG_CONFIG_HOME/QELM); they can be read and written.
// - Keys of HKEY_LOCAL_MACHINE come from the machine file "Registry.ini" beside the program and
//   are read-only: opening one for writing gives ERROR_ACCESS_DENIED.
// - HKEY_CLASSES_ROOT is read from HKEY_CURRENT_USER\Software\Classes and then from
//   HKEY_LOCAL_MACHINE\Software\Classes, as the system merges the two; it is read-only.
//
// A key is a section named by its full path ("[HKEY_CURRENT_USER\Software\QELM\Ardeno]"); a
// key exists when its section or a section below it does. A value is "name=s:text" for a text
// (backslash, CR, LF and TAB escaped as \\, \r, \n, \t) or "name=d:decimal" for a 32-bit number;
// the default value of a key has the name "@". Names compare without regard to case.

#include "platform/os/WinError.h"
#include "platform/text/String.h"

#include <cstdint>
#include <vector>

using HKEY = uintptr_t;

constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;

#ifndef KEY_QUERY_VALUE
#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_ALL_ACCESS 0xF003Fu
#endif
#ifndef REG_NONE
#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_DWORD 4u
#endif

// Results are system error codes: ERROR_SUCCESS, ERROR_FILE_NOT_FOUND for a missing key or
// value, ERROR_ACCESS_DENIED for a refused key, ERROR_MORE_DATA when the buffer is too small,
// ERROR_NO_MORE_ITEMS at the end of an enumeration, ERROR_INVALID_HANDLE for a bad key.
long RegOpenKeyEx(HKEY root, const char* subKey, uint32_t options, uint32_t access, HKEY* result);
long RegCreateKeyEx(HKEY root, const char* subKey, HKEY* result);
long RegCloseKey(HKEY key);
// Reads a value: type gets REG_SZ or REG_DWORD; data may be null to ask for the size. A text is
// copied with its terminating zero, and size counts it.
long RegQueryValueEx(HKEY key, const char* valueName, uint32_t* type, void* data, uint32_t* size);
// Convenience readers without buffers.
long RegQueryString(HKEY key, const char* valueName, CString& value);
long RegQueryDword(HKEY key, const char* valueName, uint32_t& value);
long RegSetString(HKEY key, const char* valueName, const char* value);
long RegSetDword(HKEY key, const char* valueName, uint32_t value);
long RegDeleteValue(HKEY key, const char* valueName);
// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED otherwise, as the system does).
long RegDeleteKey(HKEY key, const char* subKey);
long RegEnumKey(HKEY key, uint32_t index, CString& name);
long RegEnumValue(HKEY key, uint32_t index, CString& name);

// The files of the store; tests point them into their own folder (empty restores the real ones).
void SetRegistryFilesForTesting(const char* userFile, const char* machineFile);
CString GetUserRegistryFile();
CString GetMachineRegistryFile();
