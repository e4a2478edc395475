#pragma once

// The program's own version and that of the system it runs on.
//
// Files on this system carry no version resources: the program's own version texts come from
// build constants (ProductName, ProductVersion, FileVersion and the other usual entries), and
// every other file answers "?". CPOsVersionInfo keeps the record the program tests; on Linux
// none of the Windows version flags is set (which the program reads as "a newer system"), the
// numbers are those of the kernel and the name is the distribution's.

#include "platform/text/String.h"

#include <cstdint>
#include <functional>

// The text of a version entry of a file: the program's own executable answers from the build
// constants (empty for an entry it does not have), any other file "?".
CString GetFileVersionString(const char* filePath, const char* valueName);
CString GetOwnVersionString(const char* valueName);
// Test seam: answers for every file but the program's own (null restores "?"), so that a test
// can give an outside program a version.
void SetFileVersionForTesting(std::function<CString(const char* filePath, const char* valueName)> version);

// The fixed version record of a file.
struct VS_FIXEDFILEINFO
{
    uint32_t dwSignature = 0;
    uint32_t dwStrucVersion = 0;
    uint32_t dwFileVersionMS = 0;
    uint32_t dwFileVersionLS = 0;
    uint32_t dwProductVersionMS = 0;
    uint32_t dwProductVersionLS = 0;
    uint32_t dwFileFlagsMask = 0;
    uint32_t dwFileFlags = 0;
    uint32_t dwFileOS = 0;
    uint32_t dwFileType = 0;
    uint32_t dwFileSubtype = 0;
    uint32_t dwFileDateMS = 0;
    uint32_t dwFileDateLS = 0;
};

class CModuleVersion : public VS_FIXEDFILEINFO
{
public:
    virtual ~CModuleVersion() = default;
    // Null: the program's executable. True when a version record was found (signature
    // 0xFEEF04BD), which on this system only the program itself has.
    bool Load(const char* filePath);
    CString GetFileVersionText() const;

    uint16_t language = 0;
    uint16_t codePage = 0;

private:
    bool m_loaded = false;
};

struct DLLVERSIONINFO
{
    uint32_t cbSize = 20;
    uint32_t dwMajorVersion = 0;
    uint32_t dwMinorVersion = 0;
    uint32_t dwBuildNumber = 0;
    uint32_t dwPlatformID = 0;
};

// No library here exports a version function: always false.
bool GetDllVersion(const char* dllName, DLLVERSIONINFO* info);

class CPOsVersionInfo
{
public:
    // Clears every field, then fills them from the running system.
    void Query();
    // The display name, cut to size - 1 characters (size 1 to 256).
    void GetName(char* buffer, int size) const;
    bool IsWin2000OrLater() const { return !isWin32s && !isWin95 && !isWin98 && !isWinMe && !isNT4OrOlder; }

    bool isWin32s = false;
    bool isWin95 = false;
    bool isWin98 = false;
    bool isWinMe = false;
    bool isNT4OrOlder = false;
    bool isWin2000 = false;
    bool isWinXP = false;
    bool isServer2003 = false;
    bool isVista = false;
    bool isServer2008 = false;
    bool isWin7 = false;
    bool isServer2008R2 = false;
    bool isWin8 = false;
    bool isServer2012 = false;
    bool isServer = false;
    bool isTerminal = false;
    bool is64Bit = false;
    uint32_t major = 0, minor = 0, build = 0;
    char servicePack[128] = {};
    char edition[128] = {};
};
