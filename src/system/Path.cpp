#include "system/Path.h"

#include "platform/os/FileSystem.h"
#include "platform/os/SpecialFolders.h"
#include "platform/text/CodePage.h"
#include "values/StrUtil.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kWindowsPartMax = 255;  // a folder part, a name or an extension
constexpr int kWindowsPathMax = 260;  // a whole path, terminator included
constexpr int kLinuxPathMax = PATH_MAX - 1;

bool HasDrive(const char* p) { return p && p[0] && p[1] == ':'; }

char SeparatorOf(const char* path) { return IsWindowsFormPath(path) ? '\\' : '/'; }

bool IsSep(char c) { return c == '\\' || c == '/'; }

} // namespace

bool IsWindowsFormPath(const char* path)
{
    return path && (HasDrive(path) || std::strchr(path, '\\') != nullptr);
}

// ---- Joining and trimming ----------------------------------------------------------------------

void AddBackslash(CString& path)
{
    if (path.IsEmpty())
        return;
    const char sep = SeparatorOf(path);
    if (path[path.GetLength() - 1] != sep)
        path += sep;
}

void RemoveBackslash(CString& path)
{
    if (path.IsEmpty())
        return;
    const char last = path[path.GetLength() - 1];
    if (last == '\\' || (last == '/' && !IsWindowsFormPath(path)))
        path.Delete(path.GetLength() - 1);
}

CString CombinePath(CString base, const char* name)
{
    // A name that begins with the separator of the base's form replaces the base's own one.
    const bool leadingSep = name && (name[0] == '\\' || (name[0] == '/' && !IsWindowsFormPath(base)));
    if (name && !leadingSep)
        AddBackslash(base);
    else
        RemoveBackslash(base);
    if (name)
        base += name;
    return base;
}

CString CombineFolderPath(CString base, const char* name)
{
    CString path = CombinePath(std::move(base), name);
    AddBackslash(path);
    return path;
}

void AppendPath(CString& path, const char* name) { path = CombinePath(path, name); }

void AppendPathAfterBackslash(CString& path, const char* name)
{
    AddBackslash(path);
    if (name)
        path += name;
}

void AppendExtension(CString& path, const char* ext)
{
    if (!ext)
        return;
    if (ext[0] != '.')
        path += '.';
    path += ext;
}

// ---- Taking paths apart ------------------------------------------------------------------------

void SplitPathParts(const char* path, CString* drive, CString* folder, CString* name, CString* ext)
{
    CString d, f, n, e;
    if (path) {
        const int len = static_cast<int>(std::strlen(path));
        int start = 0;
        if (len >= 2 && path[1] == ':') {
            d = CString(path, 2);
            start = 2;
        }
        int afterSep = start, lastDot = -1;
        for (int i = start; i < len; ++i) {
            if (IsSep(path[i]))
                afterSep = i + 1;
            else if (path[i] == '.')
                lastDot = i;
        }
        f = CString(path + start, afterSep - start);
        if (lastDot >= afterSep) {
            n = CString(path + afterSep, lastDot - afterSep);
            e = CString(path + lastDot, len - lastDot);
        } else {
            n = CString(path + afterSep, len - afterSep);
        }
        const bool windows = IsWindowsFormPath(path);
        const int folderMax = windows ? kWindowsPartMax : kLinuxPathMax;
        if (f.GetLength() > folderMax || n.GetLength() > kWindowsPartMax || e.GetLength() > kWindowsPartMax) {
            d.Empty();
            f.Empty();
            n.Empty();
            e.Empty();
        }
    }
    if (drive)
        *drive = d;
    if (folder)
        *folder = f;
    if (name)
        *name = n;
    if (ext)
        *ext = e;
}

void SplitPath(const char* path, CString* folder, CString* name, CString* ext)
{
    CString d, f, n, e;
    SplitPathParts(path, &d, &f, &n, &e);
    if (folder) {
        *folder = d + f;
        // The separator follows the form of the whole path ("C:/x/" stays of the Windows form).
        if (!folder->IsEmpty()) {
            const char sep = SeparatorOf(path);
            if ((*folder)[folder->GetLength() - 1] != sep)
                *folder += sep;
        }
    }
    if (name)
        *name = ext ? n : n + e;
    if (ext)
        *ext = e;
}

void SplitUncPath(const char* path, CString* server, CString* share, CString* drive, CString* folder,
                  CString* name, CString* ext)
{
    CString srv, shr, d, f, n, e;
    SplitPathParts(path, &d, &f, &n, &e);
    if (path && path[0] == '\\' && path[1] == '\\' && f.GetLength() > 2) {
        const int first = f.Find('\\', 2);
        if (first >= 0) {
            srv = f.Left(first);
            f = f.Mid(first);
            if (f.GetLength() > 1) {
                const int second = f.Find('\\', 1);
                if (second >= 0) {
                    shr = f.Mid(1, second - 1);
                    f = f.Mid(second);
                }
            }
        }
    }
    if (server)
        *server = srv;
    if (share)
        *share = shr;
    if (drive)
        *drive = d;
    if (folder)
        *folder = f;
    if (name)
        *name = n;
    if (ext)
        *ext = e;
}

CString GetFolderOfPath(const char* path)
{
    CString folder;
    SplitPath(path, &folder, nullptr, nullptr);
    return folder;
}

CString GetFileNameOfPath(const char* path)
{
    CString name;
    SplitPath(path, nullptr, &name, nullptr);
    return name;
}

CString GetFileTitleOfPath(const char* path)
{
    CString name, ext;
    SplitPath(path, nullptr, &name, &ext);
    return name;
}

CString GetExtensionOfPath(const char* path)
{
    CString ext;
    SplitPath(path, nullptr, nullptr, &ext);
    return ext;
}

CString GetParentFolder(const char* path)
{
    CString copy(path);
    if (!copy.IsEmpty() && copy.SpanIncluding("/") == copy)
        return CString("/");
    RemoveBackslash(copy);
    return GetFolderOfPath(copy);
}

CString GetPathRoot(const char* path)
{
    CString server, share, drive;
    SplitUncPath(path, &server, &share, &drive, nullptr, nullptr, nullptr);
    if (server.IsEmpty())
        return drive + (drive.IsEmpty() ? SeparatorOf(path) : '\\');
    return server + "\\" + share + "\\";
}

// ---- Special folders ---------------------------------------------------------------------------

bool GetShellFolderPath(CString& out, int csidl)
{
    out = GetSpecialFolderPath(csidl);
    AddBackslash(out);
    return !out.IsEmpty();
}

bool GetShellFolderDisplayName(CString& out, int csidl)
{
    out = GetSpecialFolderDisplayName(csidl);
    return !out.IsEmpty();
}

CString GetCurrentFolder() { return GetCurrentDirectory(); }

CString GetTempFolder(const char* envName)
{
    CString folder;
    const char* value = envName ? std::getenv(envName) : nullptr;
    if (value) {
        folder = Utf8ToAnsi(value);
    } else {
        folder = GetPrivateTempFolder();
        // Without a temporary folder nothing usable is left; this names nothing here, so every
        // use of it fails instead of writing somewhere shared.
        if (folder.IsEmpty())
            folder = "c:\\";
    }
    AddBackslash(folder);
    return folder;
}

namespace {

// Replaces the prefix "from" of path by "to" when path begins with it (without regard to case).
CString ReplacePrefix(const CString& path, const CString& from, const CString& to)
{
    if (from.IsEmpty() || !StartsWithText(path, from, false))
        return path;
    return ReplaceText(path, from, to, false, 1);
}

CString WithSeparator(CString s)
{
    AddBackslash(s);
    return s;
}

// The display form of a path below a shell folder, or the path unchanged.
CString DisplayPath(const char* path, int csidl, bool toDisplay)
{
    CString result(path);
    CString display, real;
    if (!GetShellFolderDisplayName(display, csidl))
        return result;
    display = WithSeparator(display);
    if (!GetShellFolderPath(real, csidl))
        return result;
    const CString& from = toDisplay ? real : display;
    const CString& to = toDisplay ? display : real;
    if (CompareNoCaseSv(WithSeparator(result), from) == 0)
        AddBackslash(result);
    return ReplacePrefix(result, from, to);
}

} // namespace

CString GetDocumentsDisplayPath(const char* path) { return DisplayPath(path, CSIDL_PERSONAL, true); }

CString ShellFolderDisplayToPath(const char* path, int csidl) { return DisplayPath(path, csidl, false); }

CString ReplaceShellFolderPrefix(const char* path, int csidl, const char* placeholder)
{
    CString real;
    const CString p(path);
    if (!GetShellFolderPath(real, csidl) || !placeholder || !StartsWithText(p, real, false))
        return p;
    return CString(placeholder) + SeparatorOf(real) + p.Mid(real.GetLength());
}

CString RestoreShellFolderPrefix(const char* path, int csidl, const char* placeholder)
{
    CString real;
    const CString p(path);
    if (!GetShellFolderPath(real, csidl) || !placeholder)
        return p;
    // Stored paths may carry the placeholder with either separator.
    const int n = static_cast<int>(std::strlen(placeholder));
    if (p.GetLength() > n && IsSep(p[n]) && StartsWithText(p, placeholder, false))
        return real + p.Mid(n + 1);
    return p;
}

CString GetFirstCdDrive()
{
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        const char root[] = {letter, ':', '\\', '\0'};
        if (GetDriveType(root) == DRIVE_CDROM)
            return CString(root);
    }
    return CString();
}

// ---- Creating folders --------------------------------------------------------------------------

bool CreateFolder(const CString& path)
{
    CString copy(path);
    RemoveBackslash(copy);
    if (GetPathStatus(copy) == PATH_STATUS_FOLDER)
        return true;
    // File managers watch their folders themselves; nothing needs to be told.
    return CreateDirectory(copy);
}

bool CreateFolderPath(const char* path)
{
    CString copy(path);
    copy.Replace('/', '\\');
    AddBackslash(copy);
    if (copy.IsEmpty() || CompareNoCaseSv(copy, "\\") == 0)
        return false;
    const int length = copy.GetLength();
    // The current level is the text before the backslash at position end.
    int end = length - 1;
    bool triedWhole = false;
    // Every step moves one level; a file system that keeps refusing cannot make this go round
    // for ever.
    for (int steps = 0; steps < 4 * length; ++steps) {
        const CString level = copy.Left(end);
        if (!level.IsEmpty() && GetPathStatus(level) == PATH_STATUS_FOLDER) {
            if (end == length - 1)
                return true;
            end = copy.Find('\\', end + 1);
            continue;
        }
        // A folder made by someone else meanwhile counts as made.
        if (!level.IsEmpty() && (CreateFolder(level) || (GetLastError() == ERROR_ALREADY_EXISTS &&
                                                          GetPathStatus(level) == PATH_STATUS_FOLDER))) {
            if (end == length - 1)
                return true;
            end = copy.Find('\\', end + 1);
            continue;
        }
        const uint32_t error = level.IsEmpty() ? ERROR_PATH_NOT_FOUND : GetLastError();
        // A file of that name, or any other refusal, ends the walk.
        if (error != ERROR_PATH_NOT_FOUND && error != ERROR_FILE_NOT_FOUND)
            return false;
        // A folder above is missing: one level up. Only the colon of a drive ("C:") stops the
        // walk; elsewhere a colon is part of a name of this system.
        const auto isDriveColon = [&](int at) { return at == 1 && copy[at] == ':'; };
        int previous = end - 1;
        while (previous >= 0 && copy[previous] != '\\' && !isDriveColon(previous))
            --previous;
        if (previous < 0 || isDriveColon(previous))
            return false;
        if (previous == 1 && copy[0] == '\\') {
            // The server part of a network path: the whole path once more, as one level.
            if (triedWhole)
                return false;
            triedWhole = true;
            const CString whole = copy.Left(length - 1);
            return GetPathStatus(whole) == PATH_STATUS_FOLDER || CreateFolder(whole);
        }
        if (previous == 0)
            return false;
        end = previous;
    }
    return false;
}

// ---- File names and path tests -----------------------------------------------------------------

CString IllegalFileNameChars() { return CString("<>:\"/\\|*?\t\r\n"); }

bool IsValidFileName(CString name)
{
    if (name.IsEmpty() || name[name.GetLength() - 1] == ' ')
        return false;
    name.Trim();
    if (name == "." || name == "..")
        return false;
    return name.FindOneOf(IllegalFileNameChars()) < 0;
}

CString MakeValidFileName(CString text)
{
    const CString illegal = IllegalFileNameChars();
    for (int i = 0; i < illegal.GetLength(); ++i)
        text.Replace(illegal[i], '_');
    text.Trim();
    if (text.IsEmpty())
        text = "_";
    else if (text == ".")
        text = "_._";
    else if (text == "..")
        text = "_.._";
    if (text.GetLength() > kWindowsPartMax)
        text = text.Left(kWindowsPartMax);
    return text;
}

int GetPathStatus(const char* path)
{
    const uint32_t attrs = GetFileAttributes(path);
    if (attrs != INVALID_FILE_ATTRIBUTES)
        return (attrs & FILE_ATTRIBUTE_DIRECTORY) ? PATH_STATUS_FOLDER : PATH_STATUS_FILE;
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
        if (path && std::strlen(path) > 2 && path[1] == ':') {
            const char root[] = {path[0], ':', '\\', '\0'};
            const uint32_t type = GetDriveType(root);
            if (type == DRIVE_UNKNOWN || type == DRIVE_NO_ROOT_DIR)
                return PATH_STATUS_ERROR;
        }
        return PATH_STATUS_FREE;
    case ERROR_BAD_NETPATH: return PATH_STATUS_NO_SERVER;
    case ERROR_BAD_NET_NAME: return PATH_STATUS_NO_SHARE;
    default: return PATH_STATUS_ERROR;
    }
}

bool FileExists(const CString& path)
{
    const int max = IsWindowsFormPath(path) ? kWindowsPathMax - 1 : kLinuxPathMax;
    if (path.IsEmpty() || path.GetLength() > max)
        return false;
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool FolderExists(const CString& path) { return GetPathStatus(path) == PATH_STATUS_FOLDER; }
