/*
 * Gives the program's own version data from compile-time constants and describes the running
 * system from uname and /etc/os-release. A file counts as the program itself when it is the same
 * file on disk as the running executable; for another file the answer comes from a replaceable
 * function, or is "?". CPOsVersionInfo is filled by Query, and GetName then builds one display
 * text from its fields.
 */
#include "system/Version.h"

#include "platform/os/FileSystem.h"
#include "platform/os/SpecialFolders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/utsname.h>

// The version of this build; the build may set them from outside.
#ifndef ARDENO_PRODUCT_NAME
#define ARDENO_PRODUCT_NAME "Ardeno2013"
#endif
#ifndef ARDENO_VERSION_MAJOR
// The four defaults depend on MAJOR alone, so a build that sets MAJOR must set the other three as
// well. They are both turned into text and shifted into 16-bit halves, so each must be a plain
// number below 65536.
#define ARDENO_VERSION_MAJOR 2013
#define ARDENO_VERSION_MINOR 1
#define ARDENO_VERSION_BUILD 0
#define ARDENO_VERSION_REVISION 0
#endif

namespace {

// Two steps are needed: the outer macro expands its argument before the inner one makes a string
// of it. With # applied directly the text would be the macro's name instead of 2013.
#define ARDENO_STR2(x) #x
#define ARDENO_STR(x) ARDENO_STR2(x)
constexpr const char* kFileVersion = ARDENO_STR(ARDENO_VERSION_MAJOR) "." ARDENO_STR(ARDENO_VERSION_MINOR) "." ARDENO_STR(
    ARDENO_VERSION_BUILD) "." ARDENO_STR(ARDENO_VERSION_REVISION);
constexpr const char* kProductVersion = ARDENO_STR(ARDENO_VERSION_MAJOR) "." ARDENO_STR(ARDENO_VERSION_MINOR);

struct Entry
{
    const char* name;
    const char* value;
};

const Entry kEntries[] = {
    {"ProductName", ARDENO_PRODUCT_NAME},
    {"ProductVersion", kProductVersion},
    {"FileVersion", kFileVersion},
    {"FileDescription", ARDENO_PRODUCT_NAME},
    {"InternalName", ARDENO_PRODUCT_NAME},
    {"OriginalFilename", "ardeno"},
    {"CompanyName", "QELM"},
};

// Names are compared with case; a null or unknown name gives the empty text.
CString OwnEntry(const char* valueName)
{
    if (valueName)
        for (const Entry& e : kEntries)
            if (std::strcmp(e.name, valueName) == 0)
                return CString(e.value);
    return CString();
}

// A null path means the program itself. Device and inode are compared instead of the path texts,
// so a link or another spelling of the path still matches. The && order ensures that a and b are
// filled before they are compared.
bool IsOwnExecutable(const char* filePath)
{
    if (!filePath)
        return true;
    std::string native;
    struct stat a, b;
    return ToNativePath(filePath, native) && stat(native.c_str(), &a) == 0 && stat("/proc/self/exe", &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// size must be at least 1, or size - 1 wraps round. A text that is too long is cut to leave room
// for the terminator: "Linux" in 4 bytes becomes "Lin".
void CopyText(char* out, size_t size, const std::string& text)
{
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

std::string DistributionName()
{
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 12, "PRETTY_NAME=") != 0)
            continue;
        std::string value = line.substr(12);
        // The length test keeps front and back off an empty value and leaves a lone quote as it
        // is.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return std::string();
}

} // namespace

namespace {

// A static inside the function is constructed at the first call, so the order of static
// initialisation does not matter.
std::function<CString(const char*, const char*)>& VersionOverride()
{
    static std::function<CString(const char*, const char*)> f;
    return f;
}

} // namespace

// The program's own file is decided first, so a function set for testing is not asked about it.
CString GetFileVersionString(const char* filePath, const char* valueName)
{
    if (IsOwnExecutable(filePath))
        return OwnEntry(valueName);
    return VersionOverride() ? VersionOverride()(filePath, valueName) : CString("?");
}

void SetFileVersionForTesting(std::function<CString(const char* filePath, const char* valueName)> version)
{
    VersionOverride() = std::move(version);
}

CString GetOwnVersionString(const char* valueName) { return OwnEntry(valueName); }

bool CModuleVersion::Load(const char* filePath)
{
    // Everything is reset before the file is checked, so a failed Load leaves no values of an
    // earlier one.
    static_cast<VS_FIXEDFILEINFO&>(*this) = VS_FIXEDFILEINFO();
    codePage = 1252;
    language = 0;
    m_loaded = false;
    if (!IsOwnExecutable(filePath))
        return false;
    dwSignature = 0xFEEF04BDu;
    dwStrucVersion = 0x00010000u;
    // Major goes in the high 16 bits and minor in the low: 2013 and 1 give 0x07DD0001.
    dwFileVersionMS = (static_cast<uint32_t>(ARDENO_VERSION_MAJOR) << 16) | ARDENO_VERSION_MINOR;
    dwFileVersionLS = (static_cast<uint32_t>(ARDENO_VERSION_BUILD) << 16) | ARDENO_VERSION_REVISION;
    dwProductVersionMS = dwFileVersionMS;
    dwProductVersionLS = dwFileVersionLS;
    dwFileType = 1; // an application
    language = 0x041D;
    m_loaded = true;
    return true;
}

CString CModuleVersion::GetFileVersionText() const { return m_loaded ? CString(kFileVersion) : CString(); }

bool GetDllVersion(const char*, DLLVERSIONINFO*) { return false; }

void CPOsVersionInfo::Query()
{
    *this = CPOsVersionInfo();
    utsname u{};
    if (uname(&u) != 0)
        return;
    // Parts that the release text lacks stay 0: "5.15.0-91-generic" gives 5, 15 and 0, while "6.8"
    // leaves c at 0.
    unsigned a = 0, b = 0, c = 0;
    std::sscanf(u.release, "%u.%u.%u", &a, &b, &c);
    major = a;
    minor = b;
    build = c & 0xFFFFu;
    const std::string machine = u.machine;
    // A 64-bit build proves a 64-bit system even when the machine name has no "64" in it, as with
    // "s390x".
    is64Bit = machine.find("64") != std::string::npos || sizeof(void*) == 8;
    isTerminal = std::getenv("SSH_CONNECTION") != nullptr;
    std::string name = DistributionName();
    if (name.empty())
        name = u.sysname;
    // The trailing blank separates this text from the "(Build: " that GetName appends to it.
    name += is64Bit ? ", 64-bit " : ", 32-bit ";
    CopyText(edition, sizeof edition, name);
    CopyText(servicePack, sizeof servicePack, std::string(u.sysname) + " " + u.release);
}

// The first flag that is set supplies the prefix; with none set the text starts with edition. The
// result has the form "Linux, 64-bit (Build: 0, Linux 5.15.0-91-generic)" and is cut to 255
// characters even when the buffer is larger.
void CPOsVersionInfo::GetName(char* buffer, int size) const
{
    if (!buffer || size < 1)
        return;
    struct
    {
        bool flag;
        const char* name;
    } const names[] = {
        {isWin95, "Windows 95 "},
        {isWin98, "Windows 98 "},
        {isWinMe, "Windows ME "},
        {isNT4OrOlder, "Windows NT "},
        {isWin2000, "Windows 2000 "},
        {isWinXP, "Windows XP "},
        {isServer2003, "Windows Server 2003 "},
        {isVista, "Windows Vista "},
        {isServer2008, "Windows Server 2008 "},
        {isWin7, "Windows 7 "},
        {isServer2008R2, "Windows Server 2008 R2 "},
        {isWin8, "Windows 8 "},
        {isServer2012, "Windows Server 2012"},
    };
    std::string text;
    for (const auto& n : names)
        if (n.flag) {
            text = n.name;
            break;
        }
    text += edition;
    text += "(Build: " + std::to_string(build);
    if (servicePack[0])
        text += std::string(", ") + servicePack;
    text += ")";
    CopyText(buffer, static_cast<size_t>(std::min(size, 256)), text);
}
