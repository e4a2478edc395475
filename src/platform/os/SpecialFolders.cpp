/*
 * Answers where the user's folders, the running program and a private temporary folder are, as
 * ANSI paths that are empty when unknown. The temporary folder is made on first request,
 * remembered in globals under a mutex and removed by an exit handler. The program's path comes
 * from /proc/self/exe unless a test has set another.
 */
#include "platform/os/SpecialFolders.h"

#include "platform/os/XdgFolders.h"
#include "platform/text/CodePage.h"

#include <climits>
#include <cstdlib>
#include <ftw.h>
#include <mutex>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

CString GetSpecialFolderPath(int csidl)
{
    switch (csidl) {
    case CSIDL_PERSONAL: return GetXdgUserDir("DOCUMENTS");
    case CSIDL_APPDATA:
    case CSIDL_COMMON_APPDATA: return GetXdgDataHome();
    case CSIDL_MYPICTURES: return GetXdgUserDir("PICTURES");
    default: return CString();
    }
}

CString GetSpecialFolderDisplayName(int csidl)
{
    CString path = GetSpecialFolderPath(csidl);
    const int slash = path.ReverseFind('/');
    // "/home/u/Docs" gives "Docs"; a path without a slash, the empty one included, is returned
    // whole.
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

namespace {
CString& ProgramPathOverride()
{
    static CString path;
    return path;
}
} // namespace

void SetProgramFilePathForTests(const char* path)
{
    ProgramPathOverride() = path ? path : "";
}

CString GetProgramFilePath()
{
    if (!ProgramPathOverride().IsEmpty())
        return ProgramPathOverride();
    std::vector<char> buf(PATH_MAX + 1);
    // readlink writes no terminating zero, so the text is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return CString();
    return Utf8ToAnsi(std::string_view(buf.data(), static_cast<size_t>(n)));
}

CString GetProgramFolder()
{
    CString path = GetProgramFilePath();
    const int slash = path.ReverseFind('/');
    // "/opt/x/prog" gives "/opt/x". For "/prog" the slash is at 0 and Left(0) would be empty, so
    // the root is named explicitly.
    return slash > 0 ? path.Left(slash) : slash == 0 ? CString("/") : CString();
}

CString GetWindowsFolder() { return CString(); }

// ---- The private temporary folder --------------------------------------------------------------

namespace {

std::mutex g_tempMutex;
std::string g_tempFolder; // UTF-8
bool g_cleanupRegistered = false;

// Goes on after an entry that cannot be removed: whatever can go, goes.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    ::remove(path);
    return 0;
}

void RemoveTree(const std::string& folder)
{
    // FTW_DEPTH visits the contents before their folder, which remove can delete only when empty.
    // At most 16 folders are held open at once.
    if (!folder.empty())
        nftw(folder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void RemoveAtExit()
{
    std::lock_guard lock(g_tempMutex);
    RemoveTree(g_tempFolder);
    g_tempFolder.clear();
}

} // namespace

CString GetPrivateTempFolder()
{
    std::lock_guard lock(g_tempMutex);
    struct stat st;
    // lstat does not follow links, so a link that has taken the folder's name does not pass for
    // the folder and a new one is made.
    if (!g_tempFolder.empty() && lstat(g_tempFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return Utf8ToAnsi(g_tempFolder);
    const char* base = std::getenv("TMPDIR");
    // A relative TMPDIR is ignored, as its meaning would change with the working folder.
    std::string pattern = base && *base == '/' ? base : "/tmp";
    while (pattern.size() > 1 && pattern.back() == '/')
        pattern.pop_back();
    pattern += "/ardeno-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, so it needs a writable,
    // zero-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        g_tempFolder.clear();
        return CString();
    }
    g_tempFolder = buf.data();
    // One registration is enough even if the folder is made again, because the handler removes
    // whichever folder is current at exit.
    if (!g_cleanupRegistered) {
        g_cleanupRegistered = true;
        std::atexit(RemoveAtExit);
    }
    return Utf8ToAnsi(g_tempFolder);
}

void ResetPrivateTempFolderForTesting()
{
    std::lock_guard lock(g_tempMutex);
    RemoveTree(g_tempFolder);
    g_tempFolder.clear();
}

CString GetLogonUserName()
{
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return Utf8ToAnsi(pw->pw_name);
    if (const char* user = std::getenv("USER"); user && *user)
        return Utf8ToAnsi(user);
    return CString();
}
