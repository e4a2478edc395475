/*
 * Deletes single files, reads their status, waits for them to appear and clears matching files out
 * of a folder tree. ToDateTime turns raw file times into local date and time values for both
 * GetFileStatus and GetFileLastWriteTime. DeleteMatchingFiles walks CPFileFind listings and gives
 * each matching file to DeleteFileEx, which lifts the read-only state through ClearReadOnly before
 * the delete.
 */
#include "system/FileStatus.h"

#include "platform/os/FileSystem.h"
#include "platform/os/TraceLog.h"
#include "system/FileFind.h"
#include "system/Path.h"
#include "system/Version.h"

#include <cstring>
#include <unistd.h>

bool DeleteFileEx(const char* path, bool clearReadOnly)
{
    if (!FileExists(CString(path)))
        return true;
    const uint32_t attrs = GetFileAttributes(path);
    // A folder is no file; a link to one is deleted as an entry.
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) && !(attrs & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    // The read-only state of a link belongs to what it points to, which stays untouched.
    if (clearReadOnly && !(attrs & FILE_ATTRIBUTE_REPARSE_POINT))
        ClearReadOnly(CString(path));
    // A failed ClearReadOnly does not stop the attempt; this call alone decides the result.
    return DeleteFile(path);
}

uint32_t ClearReadOnly(const CString& path)
{
    const uint32_t attrs = GetFileAttributes(path);
    if (attrs == INVALID_FILE_ATTRIBUTES)
        return GetLastError();
    if (!SetFileAttributes(path, attrs & ~FILE_ATTRIBUTE_READONLY))
        return GetLastError();
    return 0;
}

uint32_t SetHiddenAttribute(const CString& path, bool hidden)
{
    const uint32_t attrs = GetFileAttributes(path);
    if (attrs == INVALID_FILE_ATTRIBUTES)
        return GetLastError();
    if (((attrs & FILE_ATTRIBUTE_HIDDEN) != 0) == hidden)
        return 0;
    return ERROR_NOT_SUPPORTED;
}

namespace {

bool ToDateTime(const FILETIME& ft, CPDateTime& out)
{
    int y = 0, mo = 0, d = 0, h = -1, mi = -1, s = -1;
    // A failed conversion may have filled some of the fields, so they all go back to their start
    // values before SetDate and SetTime judge them.
    if (!FileTimeToLocalFields(ft, y, mo, d, h, mi, s)) {
        y = mo = d = 0;
        h = mi = s = -1;
    }
    CPDate date;
    CPTime time;
    if (!date.SetDate(y, mo, d, -1) || !time.SetTime(h, mi, s))
        return false;
    // Reached only when both parts were accepted, so a failure leaves out untouched.
    out.Assign(date, time);
    return true;
}

} // namespace

bool GetFileStatus(const char* path, CPFileStatus& status)
{
    FileInfo info;
    if (path && GetFileInfo(path, info) && ToDateTime(info.creationTime, status.m_ctime) &&
        ToDateTime(info.lastWriteTime, status.m_mtime) && ToDateTime(info.lastAccessTime, status.m_atime)) {
        // The full name as the run-time library forms it: absolute, the spelling as given.
        CString full(path);
        if (!IsWindowsFormPath(full) && (full.IsEmpty() || full[0] != '/'))
            full = CombinePath(GetCurrentFolder(), full);
        status.m_size = info.size;
        status.m_attribute = static_cast<uint8_t>(info.attributes & 0x7Fu);
        // At most 259 characters are copied, which leaves room for the terminator: a path of 300
        // characters is cut to its first 259.
        const size_t n = std::min<size_t>(static_cast<size_t>(full.GetLength()), sizeof status.m_szFullName - 1);
        std::memcpy(status.m_szFullName, full.GetString(), n);
        status.m_szFullName[n] = '\0';
        return true;
    }
    // The three times are not reset here, and some may already be filled when a later one fails,
    // so a caller must go by the result.
    status.m_size = 0;
    status.m_attribute = 0;
    status.m_szFullName[0] = '\0';
    return false;
}

bool GetFileLastWriteTime(const char* path, CPDateTime& out)
{
    FileInfo info;
    CPDateTime time;
    if (!path || !GetFileInfo(path, info) || !ToDateTime(info.lastWriteTime, time))
        return false;
    out = time;
    return true;
}

bool DeleteMatchingFiles(const CString& folder, const char* pattern)
{
    if (folder.IsEmpty() || GetPathStatus(folder) != PATH_STATUS_FOLDER)
        return false;
    bool ok = true;
    CPFileFind find;
    // No match at all is no failure: the result turns false only through a file that could not be
    // deleted, here or further down.
    if (find.FindFile(CombinePath(folder, pattern ? pattern : "*.*"))) {
        while (find.FindNextFile()) {
            if (find.IsDirectory())
                continue;
            const CString path = find.GetFilePath();
            if (!DeleteFileEx(path, true)) {
                CString line;
                line.Format("Can't delete file '%s', errorcode %d.", path.GetString(), static_cast<int>(GetLastError()));
                TraceLog(line);
                ok = false;
            }
        }
    }
    // Subfolders need a second search with "*.*", since their names need not fit the pattern:
    // "*.tmp" would not list a folder named "sub". Skipping the dot entries keeps the recursion
    // from entering this folder or its parent again.
    CPFileFind sub;
    if (sub.FindFile(CombinePath(folder, "*.*")))
        while (sub.FindNextFile())
            if (sub.IsDirectory() && !sub.IsDots() && !DeleteMatchingFiles(sub.GetFilePath(), pattern))
                ok = false;
    return ok;
}

bool WaitForFile(const char* path)
{
    CPOsVersionInfo version;
    version.Query();
    const bool old = version.isWin32s || version.isWin95 || version.isWin98 || version.isWinMe ||
                     version.isNT4OrOlder || version.isWin2000 || version.isWinXP || version.isServer2003;
    // The systems flagged as old, and Vista without a service pack, get a single test with no
    // waiting.
    if (!old && (!version.isVista || version.servicePack[0] != '\0')) {
        // 29 pauses of half a second make 14.5 seconds, during which the calling thread is
        // blocked; the return below tests once more after the last pause.
        for (int i = 0; i < 29; ++i) {
            if (FileExists(CString(path)))
                return true;
            usleep(500 * 1000);
        }
    }
    return FileExists(CString(path));
}
