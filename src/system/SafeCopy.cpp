#include "system/SafeCopy.h"

#include "platform/os/FileSystem.h"
#include "system/FileFind.h"
#include "system/FileStatus.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int kMarkLength = 6;

// The cause code a failed file-status operation reports for a system error.
int CauseOf(uint32_t error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND: return 2;
    case ERROR_PATH_NOT_FOUND: return 3;
    case ERROR_ACCESS_DENIED: return 5;
    case ERROR_SHARING_VIOLATION: return 11;
    case ERROR_DISK_FULL: return 13;
    default: return 1;
    }
}

CString TempNameOf(const CString& name) { return kTempCopyMark + name + kTempCopyMark; }

// The copy takes the source's time of last change and its attributes (read-only included).
// A failure here leaves the copy as it is; the check of sizes decides about it.
void TakeOverStatus(const CString& copy, const FileInfo& source)
{
    const uint32_t attrs = GetFileAttributes(copy);
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY))
        SetFileAttributes(copy, attrs & ~FILE_ATTRIBUTE_READONLY);
    SetFileTimes(copy, &source.creationTime, nullptr, &source.lastWriteTime);
    SetFileAttributes(copy, source.attributes);
}

// A leftover copy of an earlier attempt may be read-only; it is overwritten all the same.
void PrepareOverwrite(const CString& path)
{
    const uint32_t attrs = GetFileAttributes(path);
    if (attrs != INVALID_FILE_ATTRIBUTES && !(attrs & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
        (attrs & FILE_ATTRIBUTE_READONLY))
        SetFileAttributes(path, attrs & ~FILE_ATTRIBUTE_READONLY);
}

uint32_t DeleteOneFile(const CString& path)
{
    const uint32_t attrs = GetFileAttributes(path);
    if (attrs == INVALID_FILE_ATTRIBUTES)
        return GetLastError();
    // A link's read-only state is that of what it points to, which is left alone.
    if ((attrs & FILE_ATTRIBUTE_READONLY) && !(attrs & FILE_ATTRIBUTE_REPARSE_POINT) &&
        !SetFileAttributes(path, attrs & ~FILE_ATTRIBUTE_READONLY))
        return GetLastError();
    return DeleteFile(path) ? 0 : GetLastError();
}

struct Entry
{
    CString name;
    CString path;
    bool folder;
};

// The entries of a folder without "." and "..", as the search lists them.
std::vector<Entry> ListFolder(const CString& folder)
{
    std::vector<Entry> entries;
    CPFileFind find;
    if (find.FindFile(CombinePath(folder, "*.*")))
        while (find.FindNextFile())
            if (!find.IsDots())
                entries.push_back({find.GetFileName(), find.GetFilePath(), find.IsDirectory()});
    return entries;
}

// Step 3 of the tree copy: the old files that no temporary copy will replace. The others stay
// until their copies are renamed over them, so that no moment exists without the file.
uint32_t DeleteUnreplacedOldFiles(const CString& folder)
{
    const std::vector<Entry> entries = ListFolder(folder);
    for (const Entry& e : entries) {
        if (e.folder) {
            if (const uint32_t r = DeleteUnreplacedOldFiles(e.path))
                return r;
            continue;
        }
        if (IsTempCopyName(e.name))
            continue;
        bool replaced = false;
        for (const Entry& t : entries)
            replaced = replaced || (!t.folder && IsTempCopyName(t.name) && FinalNameOfTempCopy(t.name).CompareNoCase(e.name) == 0);
        if (!replaced)
            if (const uint32_t r = DeleteOneFile(e.path))
                return r;
    }
    return 0;
}

} // namespace

bool IsTempCopyName(const char* name)
{
    const CString n(name);
    return n.GetLength() >= kMarkLength && n.Right(kMarkLength).CompareNoCase(kTempCopyMark) == 0;
}

CString FinalNameOfTempCopy(const char* name)
{
    CString n(name);
    if (IsTempCopyName(n))
        n = n.Left(n.GetLength() - kMarkLength);
    if (n.GetLength() >= kMarkLength && n.Left(kMarkLength).CompareNoCase(kTempCopyMark) == 0)
        n = n.Mid(kMarkLength);
    return n;
}

int CopyFolderTree(const CString& source, const CString& target, bool recursive, CCopyProgress* progress,
                   unsigned statusControlId)
{
    CreateFolderPath(target);
    for (const Entry& e : ListFolder(source)) {
        if (e.folder) {
            if (recursive)
                if (const int r = CopyFolderTree(CombinePath(source, e.name), CombinePath(target, e.name), recursive,
                                                 progress, statusControlId))
                    return r;
            continue;
        }
        if (progress) {
            progress->SetStatusText(statusControlId, e.name);
            if (progress->PumpAndCheckCancel())
                return -2;
        }
        FileInfo info;
        if (!GetFileInfo(e.path, info)) {
            const uint32_t error = GetLastError();
            WarningBox(StrFormatRes1(784, e.path));
            return CauseOf(error);
        }
        // A leftover short-form copy of an earlier run would be checked in place of the fresh
        // copy, and could take the final name after it.
        const CString stale = CombinePath(target, e.name + kTempCopyMark);
        const uint32_t staleAttrs = GetFileAttributes(stale);
        if (staleAttrs != INVALID_FILE_ATTRIBUTES && !(staleAttrs & FILE_ATTRIBUTE_DIRECTORY))
            if (const uint32_t error = DeleteOneFile(stale))
                return static_cast<int>(error);
        const CString temp = CombinePath(target, TempNameOf(e.name));
        PrepareOverwrite(temp);
        if (!CopyFile(e.path, temp, false)) {
            const uint32_t error = GetLastError();
            DeleteFile(temp);
            SetLastError(error);
            return static_cast<int>(error);
        }
        TakeOverStatus(temp, info);
    }
    return 0;
}

int VerifyCopiedTree(const CString& source, const CString& target, bool recursive)
{
    for (const Entry& e : ListFolder(source)) {
        if (e.folder) {
            if (recursive)
                if (const int r = VerifyCopiedTree(CombinePath(source, e.name), CombinePath(target, e.name), recursive))
                    return r;
            continue;
        }
        FileInfo src, copy;
        if (!GetFileInfo(e.path, src))
            return -1;
        if (!GetFileInfo(CombinePath(target, e.name + kTempCopyMark), copy) &&
            !GetFileInfo(CombinePath(target, TempNameOf(e.name)), copy))
            return -1;
        if (src.size != copy.size)
            return -1;
    }
    return 0;
}

uint32_t DeleteTempMarkedFiles(const CString& folder, bool tempFiles, bool recursive)
{
    for (const Entry& e : ListFolder(folder)) {
        if (e.folder) {
            if (recursive)
                if (const uint32_t r = DeleteTempMarkedFiles(e.path, tempFiles, recursive))
                    return r;
            continue;
        }
        if (IsTempCopyName(e.name) == tempFiles)
            if (const uint32_t r = DeleteOneFile(e.path))
                return r;
    }
    return 0;
}

uint32_t RemoveTempFiles(const CString& folder) { return DeleteTempMarkedFiles(folder, true, true); }

int RenameTempCopies(const CString& folder, bool recursive)
{
    for (const Entry& e : ListFolder(folder)) {
        if (e.folder) {
            if (recursive)
                if (const int r = RenameTempCopies(e.path, recursive))
                    return r;
            continue;
        }
        if (!IsTempCopyName(e.name))
            continue;
        const CString finalPath = CombinePath(folder, FinalNameOfTempCopy(e.name));
        FileInfo info;
        if (!GetFileInfo(e.path, info)) {
            const uint32_t error = GetLastError();
            WarningBox(StrFormatRes1(756, finalPath));
            return CauseOf(error);
        }
        if (!MoveFileEx(e.path, finalPath, MOVEFILE_REPLACE_EXISTING))
            return static_cast<int>(GetLastError());
        TakeOverStatus(finalPath, info);
    }
    return 0;
}

int SafeCopyFolderTree(const CString& source, const CString& target)
{
    CString src(source), dst(target);
    AddBackslash(src);
    AddBackslash(dst);
    // A missing source would copy nothing and then empty the target.
    if (GetPathStatus(src) != PATH_STATUS_FOLDER) {
        WarningBoxId(780);
        return ERROR_PATH_NOT_FOUND;
    }
    // A target inside the source would be copied into itself without end.
    CString srcForm(src), dstForm(dst);
    srcForm.Replace('\\', '/');
    dstForm.Replace('\\', '/');
    if (StartsWithText(dstForm, srcForm, false)) {
        WarningBoxId(780);
        return ERROR_INVALID_PARAMETER;
    }
    if (const int r = CopyFolderTree(src, dst, true, nullptr, static_cast<unsigned>(-1))) {
        WarningBoxId(780);
        DeleteTempMarkedFiles(dst, true, true);
        return r;
    }
    if (const int r = VerifyCopiedTree(src, dst, true)) {
        WarningBoxId(783);
        DeleteTempMarkedFiles(dst, true, true);
        return r;
    }
    if (const uint32_t r = DeleteUnreplacedOldFiles(dst)) {
        WarningBoxId(782);
        return static_cast<int>(r);
    }
    if (const int r = RenameTempCopies(dst, true)) {
        WarningBoxId(781);
        return r;
    }
    return 0;
}

int MoveFolderTree(const CString& source, const CString& target)
{
    if (const int r = SafeCopyFolderTree(source, target))
        return r;
    CString src(source);
    AddBackslash(src);
    return static_cast<int>(DeleteTempMarkedFiles(src, false, true));
}

int SafeCopyFile(const CString& source, const CString& target, bool verifySize)
{
    FileInfo info;
    if (!GetFileInfo(source, info) || (info.attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return ERROR_FILE_NOT_FOUND;
    }
    const int sep = std::max(target.ReverseFind('\\'), target.ReverseFind('/'));
    const CString temp = target.Left(sep + 1) + TempNameOf(target.Mid(sep + 1));
    PrepareOverwrite(temp);
    if (!CopyFile(source, temp, false)) {
        const uint32_t error = GetLastError();
        DeleteFile(temp);
        SetLastError(error);
        return static_cast<int>(error);
    }
    TakeOverStatus(temp, info);
    if (verifySize) {
        FileInfo copy;
        if (!GetFileInfo(temp, copy) || copy.size != info.size) {
            DeleteOneFile(temp);
            return -1;
        }
    }
    if (!MoveFileEx(temp, target, MOVEFILE_REPLACE_EXISTING))
        return static_cast<int>(GetLastError());
    return 0;
}

int SafeMoveFile(const CString& source, const CString& target, bool verifySize)
{
    // A target that names the source itself (also under another spelling or through a link)
    // holds the moved file afterwards: deleting the source would delete it.
    std::string from, to;
    struct stat a, b;
    const bool sameFile = ToNativePath(source, from) && ToNativePath(target, to) && stat(from.c_str(), &a) == 0 &&
                          stat(to.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    const int r = SafeCopyFile(source, target, verifySize);
    if (r == 0 && !sameFile) {
        ClearReadOnly(source);
        if (!DeleteFile(source))
            return static_cast<int>(GetLastError());
    }
    return r;
}
