/*
 * Removes folder trees, empties folders and finds free names in them. DeleteFolderTree and
 * RemoveEmptyFolderTree share RemoveTree, whose flag says whether files may be deleted, while
 * DeleteFolderContents runs its own loop and hands subfolders to DeleteFolderTree. RemoveTree
 * works from the deepest level up, because a folder must be empty before RemoveDirectory can take
 * it.
 */
#include "system/Folder.h"

#include "platform/os/FileSystem.h"
#include "platform/os/XdgFolders.h"
#include "system/FileFind.h"
#include "system/FileStatus.h"
#include "system/Path.h"
#include "values/StrUtil.h"

namespace {

bool RemoveTree(const CString& path, bool deleteFiles)
{
    CString folder(path);
    AddBackslash(folder);
    if (GetPathStatus(folder) != PATH_STATUS_FOLDER)
        return true;
    // With a closing separator the system would resolve a link to its target; the bare name lets
    // the attributes show the link itself.
    CString link(folder);
    RemoveBackslash(link);
    const uint32_t attrs = GetFileAttributes(link);
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_REPARSE_POINT)) {
        // The tree is a link to a folder elsewhere: that folder is not ours to empty.
        return deleteFiles && DeleteFile(link);
    }

    CPFileFind find;
    if (find.FindFile(CombinePath(folder, "*.*"))) {
        // FindFile has already copied the whole listing, so deleting entries during the loop does
        // not disturb the stepping.
        while (find.FindNextFile()) {
            if (find.IsDots())
                continue;
            const CString entry = find.GetFilePath();
            if (!find.IsDirectory()) {
                if (!deleteFiles || !DeleteFileEx(entry, true))
                    return false;
                continue;
            }
            // A subtree that reports failure gets one more try as a plain folder removal; only
            // when that fails too does the walk end.
            if (!RemoveTree(entry, deleteFiles) && !RemoveDirectory(entry))
                return false;
        }
    }
    CString cwd = GetCurrentFolder();
    AddBackslash(cwd);
    // Both names have been through AddBackslash, so a closing separator makes no difference to the
    // comparison.
    if (CompareNoCaseSv(cwd, folder) == 0)
        SetCurrentDirectory(GetParentFolder(folder));
    return RemoveDirectory(link);
}

} // namespace

bool DeleteFolderTree(const CString& path)
{
    if (path.IsEmpty())
        return false;
    return RemoveTree(path, true);
}

bool DeleteFolderContents(const CString& folder)
{
    if (folder.IsEmpty())
        return false;
    CString base(folder);
    AddBackslash(base);
    if (GetPathStatus(base) != PATH_STATUS_FOLDER)
        return true;
    bool ok = true;
    CPFileFind find;
    if (find.FindFile(CombinePath(base, "*.*"))) {
        while (find.FindNextFile()) {
            if (find.IsDots())
                continue;
            const CString entry = find.GetFilePath();
            // A subfolder's own walk stops at its first failure, but this loop still goes on to
            // the entries beside it.
            if (!(find.IsDirectory() ? DeleteFolderTree(entry) : DeleteFileEx(entry, true)))
                ok = false;
        }
    }
    return ok;
}

bool RemoveEmptyFolderTree(const CString& path)
{
    if (path.IsEmpty())
        return true;
    return RemoveTree(path, false);
}

bool IsFolderEmpty(CString folder)
{
    AddBackslash(folder);
    CPFileFind find;
    if (!find.FindFile(CombinePath(folder, "*.*")))
        return true;
    while (find.FindNextFile())
        if (!find.IsDots())
            return false;
    return true;
}

CString& GetFreeNumberedName(CString& out, const CString& prefix, CString folder)
{
    out.Empty();
    AddBackslash(folder);
    if (GetPathStatus(folder) != PATH_STATUS_FOLDER)
        return out;
    for (int n = 1; n > 0; ++n) {
        CString name;
        name.Format("%s%d", prefix.GetString(), n);
        // Files and folders both occupy a name, and gaps are used: with "Map1" and "Map3" present,
        // the prefix "Map" gives "Map2". Nothing is created, so the name is not reserved for the
        // caller.
        switch (GetPathStatus(folder + name)) {
        case PATH_STATUS_FREE: out = name; return out;
        case PATH_STATUS_FOLDER:
        case PATH_STATUS_FILE: continue;
        default: return out;
        }
    }
    return out;
}

CString GetCommonDataFolderPath()
{
    CString folder = CombinePath(GetQelmDataFolder(), "QELMData/Ardeno");
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != '/')
        folder += '/';
    return folder;
}

CString GetCommonDataFolder()
{
    const CString folder = GetCommonDataFolderPath();
    // The outcome is not passed on: a returned name does not prove that the folder exists.
    CreateFolderPath(folder);
    return folder;
}
