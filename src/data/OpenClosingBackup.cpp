// The safety copy of a closing folder before its file is converted to the current format: the
// only copy of the closing as the older version wrote it.

#include "data/ConvertClosing.h"
#include "data/OpenClosing.h"
#include "platform/os/Clock.h"
#include "platform/os/FileSystem.h"
#include "platform/os/XdgFolders.h"
#include "system/BackupEx.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/StrUtil.h"

namespace {

// A silent backup into one folder: no progress, no questions about the folder, which holds the
// other safety copies, and no second volume.
class CConvertSafetyCopy : public CPBackupEx
{
public:
    CConvertSafetyCopy() : CPBackupEx(BACKUP_MODE_BACKUP)
    {
        m_quiet = true;
        // Files that another program holds open are copied as well.
        SetSourceOpenFlags(CFile::shareDenyNone);
    }
    CString AskForVolumeFolder(int volume) override { return volume == 1 ? m_lastFolder : CString(); }
    int OnFolderNotEmpty(const CString&) override { return BACKUP_GO_ON; }
    bool OnProgress(const CString&, const CString&, const CString&, const CString&, uint64_t, uint64_t) override
    {
        return true;
    }
};

CString WithoutTrailingSeparator(CString path)
{
    while (path.GetLength() > 1 && (path[path.GetLength() - 1] == '/' || path[path.GetLength() - 1] == '\\'))
        path = path.Left(path.GetLength() - 1);
    return path;
}

} // namespace

CString GetConvertSafetyCopyFolder()
{
    CString folder = CombineFolderPath(CombineFolderPath(GetQelmDataFolder(), "QELM Ardeno"), "SavedBeforeConvert");
    if (GetPathStatus(folder) == PATH_STATUS_FOLDER || CreateFolderPath(folder))
        return folder;
    return CString();
}

CString MakeSafetyCopyName(const CString& selection)
{
    LocalTime now = GetLocalTimeNow();
    int hour = now.hour;
    int minute = now.minute;
    if (now.second >= 30 && ++minute == 60) {
        minute = 0;
        hour = (hour + 1) % 24;
    }
    CString name;
    name.Format("Tovra Ardeno %s %04d-%02d-%02d %d %02d", selection.GetString(), now.year, now.month, now.day, hour,
                minute);
    return name;
}

bool WriteSafetyCopyBeforeConvert(const CString& closingFolder)
{
    const CString safetyFolder = GetConvertSafetyCopyFolder();
    if (safetyFolder.IsEmpty())
        return false;
    const CString closing = WithoutTrailingSeparator(closingFolder);
    const CString companyFolder = GetParentFolder(closing);
    const CString closingName = GetFileNameOfPath(closing);
    const CString selection = GetFileNameOfPath(WithoutTrailingSeparator(companyFolder));
    if (closingName.IsEmpty())
        return false;

    CConvertSafetyCopy backup;
    backup.m_lastFolder = safetyFolder;
    backup.m_containerName = MakeSafetyCopyName(GetSafetyCopyLabel().IsEmpty() ? selection : GetSafetyCopyLabel());
    const CString old = CombinePath(safetyFolder, backup.GetVolumeFileNameFor(1));
    if (GetPathStatus(old) == PATH_STATUS_FILE) {
        SetFileAttributes(old, FILE_ATTRIBUTE_NORMAL);
        if (!DeleteFile(old)) {
            CString text;
            text.Format(LoadResString(IDS_OPEN_CANNOT_DELETE_FILE).GetString(), old.GetString());
            PMessageBoxWarning(text, "OK", 1, -1);
            return false;
        }
    }
    if (!backup.AddModule(selection, companyFolder) || !backup.AddSubmodule(closingName) ||
        !backup.AddFiles(closingName + "\\*.*"))
        return false;
    return backup.Run(CString()) == 1;
}
