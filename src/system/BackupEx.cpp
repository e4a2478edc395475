#include "system/BackupEx.h"

#include "platform/os/FileSystem.h"
#include "system/AppSupport.h"
#include "system/BackupStrings.h"
#include "system/FileFind.h"
#include "system/FileStatus.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/Int.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {

CString AppTitle()
{
    CAppSupport* app = GetAppSupport();
    return app ? LoadResString(app->GetAppTitleId()) : CString();
}

} // namespace

CPBackupEx::CPBackupEx(int mode) : CPBackup(mode) {}

bool CPBackupEx::IsReservedContainerName(const CString& name)
{
    return CompareNoCaseSv(name, kDefaultVolumePrefix) == 0 || IsReservedVolumePrefix(name);
}

bool CPBackupEx::UsesDefaultNaming() const
{
    return m_containerName.IsEmpty() || CompareNoCaseSv(m_containerName, kDefaultVolumePrefix) == 0;
}

bool CPBackupEx::IsRemovableTarget(const CString& path) const
{
    return GetDriveType(GetPathRoot(path)) == DRIVE_REMOVABLE;
}

CString CPBackupEx::GetDefaultName()
{
    return StrFormat("%s %D", AppTitle(), CPDate::CPDateToday());
}

CString CPBackupEx::GetVolumePrefix()
{
    return m_containerName.IsEmpty() ? CPBackup::GetVolumePrefix() : m_containerName;
}

CString CPBackupEx::GetVolumeFileNameFor(int volume)
{
    const CString extension = GetVolumeExtension();
    CString name;
    if (m_mode == BACKUP_MODE_MAIL && m_containerName.IsEmpty())
        name = GetDefaultName() + "." + extension;
    else if (UsesDefaultNaming())
        name.Format("%s%d.%s", GetVolumePrefix().GetString(), volume, extension.GetString());
    else if (volume == 1)
        name = m_containerName + "." + extension;
    else
        name.Format("%s#%d.%s", m_containerName.GetString(), volume, extension.GetString());
    return name;
}

CString CPBackupEx::GetVolumeFileName() { return GetVolumeFileNameFor(m_volumeNumber); }

int CPBackupEx::GetVolumeNumber(const CString& fileTitle)
{
    if (!m_containerName.IsEmpty() && CompareNoCaseSv(fileTitle, m_containerName) == 0)
        return 1;
    const int hash = fileTitle.Find('#');
    // The volume search also finds the volumes of a container whose name only begins with this
    // one's ("Backup 2013#2" for "Backup"); they belong to another container.
    if (hash >= 0 && CompareNoCaseSv(fileTitle.Left(hash), GetVolumePrefix()) != 0)
        return 0;
    if (hash >= 0) {
        CInt number;
        return number.SetFromText(fileTitle.Mid(hash + 1)) ? number.GetValue() : 0;
    }
    return UsesDefaultNaming() ? CPBackup::GetVolumeNumber(fileTitle) : 0;
}

CString CPBackupEx::AskForVolumeFolder(int volume)
{
    const bool removable = IsRemovableTarget(m_lastFolder);
    if (volume != m_lastAskedVolume && (m_mode == BACKUP_MODE_RESTORE || (volume == 1 && removable))) {
        m_lastAskedVolume = volume;
        return m_lastFolder;
    }
    if (!removable && m_mode != BACKUP_MODE_RESTORE) {
        // The first volume goes to the chosen folder without a question; asked for again (the
        // folder was full or refused), the user is asked, so that a full disk cannot keep the
        // backup asking itself forever.
        if (volume == 1 && m_lastAskedVolume != 1) {
            m_lastAskedVolume = 1;
            return m_lastFolder;
        }
        return QuestionBox(MB_OKCANCEL | MB_ICONQUESTION, LoadResString(IDS_BACKUP_NO_ROOM)) == IDOK ? m_lastFolder
                                                                                                   : CString();
    }
    const CString text = volume == -1 ? LoadResString(IDS_BACKUP_INSERT_LAST_DISK)
                                      : StrFormatRes(IDS_BACKUP_INSERT_DISK, volume);
    return QuestionBox(MB_OKCANCEL | MB_ICONQUESTION, text) == IDOK ? m_lastFolder : CString();
}

bool CPBackupEx::ReadVolumeHeaderChecked(const CString& path, bool report)
{
    if (ReadVolumeHeader(path, report))
        return true;
    if (HadHeaderFileError())
        OnReadError(0);
    return false;
}

bool CPBackupEx::PrepareVolumeFolder(const CString& pathPrefix)
{
    const char last = pathPrefix[pathPrefix.GetLength() - 1];
    const CString folder = last == '\\' || last == '/' ? pathPrefix : GetFolderOfPath(pathPrefix);

    // Old backups on a removable disk are offered for deletion once.
    if (IsRemovableTarget(pathPrefix)) {
        std::vector<CString> old;
        CPFileFind find;
        if (find.FindFile(pathPrefix + "*." + GetVolumeExtension()))
            while (find.FindNextFile())
                if (!find.IsDirectory() && ReadVolumeHeaderChecked(find.GetFilePath(), false))
                    old.push_back(find.GetFilePath());
        if (!old.empty() &&
            QuestionBox(MB_YESNO | MB_ICONQUESTION, StrFormatRes(IDS_BACKUP_OLD_BACKUPS, folder, AppTitle())) == IDYES) {
            for (const CString& path : old) {
                if (!DeleteFileEx(path, true)) {
                    WarningBox(StrFormatRes(IDS_BACKUP_CANNOT_DELETE, path));
                    return false;
                }
            }
        }
    }

    const CString next = CombinePath(folder, GetVolumeFileNameFor(std::max(m_volumeNumber, 0) + 1));
    if (!FileExists(next))
        return true;
    if (QuestionBox(MB_YESNO | MB_ICONQUESTION, StrFormatRes(IDS_BACKUP_REPLACE_FILE, next)) != IDYES)
        return false;
    if (!DeleteFileEx(next, true)) {
        WarningBox(StrFormatRes(IDS_BACKUP_CANNOT_DELETE, next));
        return false;
    }
    return true;
}

void CPBackupEx::OnFinished()
{
    if (!m_quiet)
        CPBackup::OnFinished();
}
