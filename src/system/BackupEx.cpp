/*
 * Lets the user pick a container file by name and then answers the engine's hooks so that its
 * volumes are written, found and numbered under that name. RunDialogFlow loops over
 * GetContainerPath until a name and folder pass its checks or the user cancels, and leaves the
 * result in m_lastFolder and m_containerName. The naming and folder hooks read those two fields
 * while the engine runs; with an empty container name they fall back on the default numbered
 * naming. The path dialog, the key state override and the list of mailed folders are shared by the
 * whole process.
 */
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

#include "platform/gui/SystemInfo.h"
#include "platform/os/SpecialFolders.h"
#include "platform/os/FileSystem.h"
#include "system/FileDialog.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Empty when no application support is registered, so callers can format it without a check.
CString AppTitle()
{
    CAppSupport* app = GetAppSupport();
    return app ? LoadResString(app->GetAppTitleId()) : CString();
}


// The folder a backup starts in when none was stored: the user's documents folder.
CString DefaultBackupFolder()
{
    CString folder;
    if (GetShellFolderPath(folder, CSIDL_PERSONAL) && !folder.IsEmpty())
        return folder;
    folder = GetCurrentFolder();
    AddBackslash(folder);
    return folder;
}

// An empty pathDialog counts as a cancelled dialog, and an empty keyState means that the real
// keyboard is read.
struct CBackupExContext
{
    BackupPathDialog pathDialog;
    std::function<bool()> keyState;
};

CBackupExContext& Context()
{
    static CBackupExContext context;
    return context;
}

bool ShiftAndCtrlHeld()
{
    if (Context().keyState)
        return Context().keyState();
    // GetKeyState sets the high bit of its short result while a key is down, so a held key reads
    // as negative.
    return GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) < 0;
}

// The folders of mailed containers: the mail program reads the file after xdg-email has
// returned, so they stay until the program ends.
class CKeptMailFolders
{
public:
    ~CKeptMailFolders()
    {
        for (const std::string& folder : m_folders) {
            // The error_code overload keeps remove_all from throwing, which inside a destructor
            // would end the program. A folder that cannot be removed is left behind.
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    void Keep(const std::string& folder) { m_folders.push_back(folder); }

private:
    std::vector<std::string> m_folders;
};

CKeptMailFolders& KeptMailFolders()
{
    // Made on the first call and destroyed at normal program exit, which is when the kept folders
    // are deleted.
    static CKeptMailFolders folders;
    return folders;
}

// Whether a file can be made in the folder (a missing folder is made first).
bool IsFolderWritable(const CString& folder)
{
    CreateFolderPath(folder);
    // The probe name is appended directly, so the folder must end with a separator; without one
    // the probe would land in the parent folder.
    const CString probe = folder + "~Q~E~L~M.~~~";
    CFile file;
    if (!file.Open(probe, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
        return false;
    file.Close();
    DeleteFile(probe);
    return true;
}

void RemoveFolderTree(const CString& folder)
{
    std::string native;
    // The empty check keeps an unset folder name from ever reaching a recursive delete.
    if (!folder.IsEmpty() && ToNativePath(folder, native)) {
        std::error_code ignored;
        std::filesystem::remove_all(native, ignored);
    }
}

} // namespace

CString GetBackupProfileSection()
{
    CAppSupport* app = GetAppSupport();
    if (!app)
        return CString();
    // A section set on the application object wins over the one in the resources.
    return app->profileSection.IsEmpty() ? LoadResString(app->GetProfileSectionId()) : app->profileSection;
}

void SetBackupPathDialog(BackupPathDialog dialog) { Context().pathDialog = std::move(dialog); }

void SetBackupKeyStateForTesting(std::function<bool()> shiftAndCtrlHeld)
{
    Context().keyState = std::move(shiftAndCtrlHeld);
}

CPBackupEx::CPBackupEx(int mode) : CPBackup(mode) {}

bool CPBackupEx::IsReservedContainerName(const CString& name)
{
    return CompareNoCaseSv(name, kDefaultVolumePrefix) == 0 || IsReservedVolumePrefix(name);
}

// True for an empty name as well as for the default prefix in any letter case. It decides both how
// volume names are built and how they are read back, so the two directions must keep using the
// same test.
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

CString CPBackupEx::GetFileFilter()
{
    const CString extension = GetVolumeExtension();
    return StrFormat(LoadResString(IDS_CB_BACKUP_FILTER), extension, extension);
}

CString CPBackupEx::GetOpenTitle() { return LoadResString(IDS_CB_OPEN_TITLE); }

CString CPBackupEx::GetSaveTitle() { return LoadResString(IDS_CB_SAVE_TITLE); }

// The mode alone decides between an open and a save dialog. The path is written only on IDOK and
// keeps its old value on any other result.
int CPBackupEx::ChooseContainerFile(CString& path)
{
    const bool open = m_mode == BACKUP_MODE_RESTORE;
    CPFileDialog dialog(open, "*." + GetVolumeExtension(), m_name, kHideReadOnly | kOverwritePrompt,
                        GetFileFilter(), AfxGetMainWnd(), m_folder);
    dialog.SetTitle(open ? GetOpenTitle() : GetSaveTitle());
    const int result = static_cast<int>(dialog.DoModal());
    if (result == IDOK)
        path = dialog.GetPathName();
    return result;
}

bool CPBackupEx::MakeMailFolder()
{
    std::string base;
    if (!ToNativePath(GetTempFolder("BACKUPTEMP"), base))
        return false;
    if (base.empty() || base.back() != '/')
        base += '/';
    std::string pattern = base + "backupXXXXXX";
    // mkdtemp replaces the six X characters in place and creates the folder, so the pattern must
    // be a writable buffer and holds the real path afterwards. m_mailFolder is set only after
    // success, so an empty value means that no folder was made.
    if (!mkdtemp(pattern.data()))
        return false;
    m_mailFolder = FromNativePath(pattern);
    AddBackslash(m_mailFolder);
    return true;
}

// Returns 1 when a path was chosen and otherwise the dialog's own result. On success m_folder ends
// with a separator and m_name holds the name without the volume extension. A restore uses the file
// dialog even when useDialog is true.
int CPBackupEx::GetContainerPath(bool useDialog, CString& path)
{
    m_burnChosen = false;
    if (useDialog && m_mode != BACKUP_MODE_RESTORE) {
        CBackupPathRequest request;
        request.name = m_name;
        request.folder = m_folder;
        request.titleId = m_dialogTitleId;
        const int result = Context().pathDialog ? Context().pathDialog(request) : IDCANCEL;
        if (result != IDOK)
            return result;
        m_name = request.name;
        m_burnChosen = request.choice == 1;
        CString folder = request.folder;
        if (request.choice == 3) {
            m_mode = BACKUP_MODE_MAIL;
            // The folder is made once and used again when a failed check brings the user back to
            // the dialog.
            if (m_mailFolder.IsEmpty() && !MakeMailFolder()) {
                WarningBox(StrFormat(LoadResString(IDS_CB_NO_MAIL_FOLDER), GetTempFolder("BACKUPTEMP")));
                return IDCANCEL;
            }
            folder = m_mailFolder;
        }
        AddBackslash(folder);
        m_folder = GetFolderOfPath(folder);
        AddBackslash(m_folder);
        path = m_folder + m_name;
    } else {
        const int result = ChooseContainerFile(path);
        if (result != IDOK)
            return result;
    }
    CString folder, name, extension;
    SplitPath(path, &folder, &name, &extension);
    m_folder = folder;
    AddBackslash(m_folder);
    m_name = name;
    // A foreign extension is really part of the name: "Bokslut.v2" splits into "Bokslut" and ".v2"
    // and is joined again. The volume extension stays off, because the file name functions append
    // it and it would otherwise appear twice.
    if (!extension.IsEmpty() && CompareNoCaseSv(extension, "." + GetVolumeExtension()) != 0)
        m_name += extension;
    return 1;
}

// False only when the user leaves the dialog. Each failed check continues the loop, which asks
// again with the name and folder entered last. Without useDialog a backup skips the burn target
// and PrepareVolumeFolder.
bool CPBackupEx::RunDialogFlow(bool useDialog)
{
    m_folder = m_lastFolder;
    if (m_folder.IsEmpty()) {
        CAppSupport* app = GetAppSupport();
        // The stored path counts only while this object has no folder from an earlier round.
        m_folder = app ? app->GetProfileString(GetBackupProfileSection(), "BackupPath", DefaultBackupFolder()) : DefaultBackupFolder();
    }
    if (m_mode == BACKUP_MODE_RESTORE)
        m_name.Empty();
    else
        m_name = m_containerName.IsEmpty() ? GetDefaultName() : m_containerName;

    for (;;) {
        CString path;
        if (GetContainerPath(useDialog, path) != 1)
            return false;
        if (m_mode == BACKUP_MODE_RESTORE) {
            if (!FileExists(path)) {
                WarningBox(StrFormat(LoadResString(IDS_CB_FILE_NOT_FOUND), path));
                continue;
            }
            if (!ReadVolumeHeaderChecked(path, true))
                continue;
            const int hash = m_name.Find('#');
            if (hash >= 0) {
                // The user may pick any volume of a set. "Bokslut#3" is cut to "Bokslut", from
                // which the names of all volumes can be built.
                m_name = m_name.Left(hash);
            } else if (m_name.GetLength() > static_cast<int>(std::char_traits<char>::length(kDefaultVolumePrefix)) &&
                       CompareNoCaseSv(m_name.Left(static_cast<int>(std::char_traits<char>::length(kDefaultVolumePrefix))),
                                       kDefaultVolumePrefix) == 0) {
                CInt number;
                // The default prefix followed by a positive number is a numbered volume, so the
                // name becomes the bare prefix and UsesDefaultNaming holds. With any other ending
                // the name is kept as an ordinary container name.
                if (number.SetFromText(m_name.Mid(static_cast<int>(std::char_traits<char>::length(kDefaultVolumePrefix)))) &&
                    number.GetValue() > 0)
                    m_name = kDefaultVolumePrefix;
            }
            break;
        }
        // The name is checked before anything on disk is touched.
        if (m_name.Find('#') >= 0) {
            WarningBox(LoadResString(IDS_CB_NO_HASH));
            continue;
        }
        // The bare default prefix is refused because it would switch the backup to the default
        // numbered naming.
        if (!IsValidFileName(m_name) || CompareNoCaseSv(m_name, kDefaultVolumePrefix) == 0) {
            WarningBox(StrFormatRes(IDS_BACKUP_NAME_NOT_ALLOWED, m_name));
            continue;
        }
        // An existing file of the name is replaced only when the user agrees.
        const CString target = m_folder + m_name + "." + GetVolumeExtension();
        if (FileExists(target)) {
            if (QuestionBox(MB_YESNO | MB_ICONQUESTION, StrFormatRes(IDS_BACKUP_REPLACE_FILE, target)) != IDYES)
                continue;
            if (!DeleteFileEx(target, true)) {
                WarningBox(StrFormatRes(IDS_BACKUP_CANNOT_DELETE, target));
                continue;
            }
        }
        if (!IsFolderWritable(m_folder)) {
            OnWriteProtected(m_folder);
            continue;
        }
        if (!useDialog)
            break;
        CDBurnHelper burner;
        const CString drive = m_burnChosen ? burner.GetRecorderDriveLetter() : CString();
        const CString volumeTarget = drive.IsEmpty() ? m_folder : drive;
        // Must be set before PrepareVolumeFolder, which builds the name of the next volume from
        // it.
        m_containerName = m_name;
        if (!PrepareVolumeFolder(volumeTarget + m_name))
            continue;
        break;
    }
    m_lastFolder = m_folder;
    m_containerName = m_name;
    SetBurnToCd(m_burnChosen);
    // A mail folder, a burn and the source of a restore do not become the stored starting folder
    // for later backups.
    if (m_mode == BACKUP_MODE_BACKUP && !m_burnChosen)
        if (CAppSupport* app = GetAppSupport())
            app->WriteProfileString(GetBackupProfileSection(), "BackupPath", m_lastFolder);
    // The keys are read as the dialog closes, and the result replaces any recovery setting made
    // earlier.
    SetRecoveryMode(ShiftAndCtrlHeld());
    return true;
}

// True leaves the deletion to the engine, which applies when no mail folder was made. Otherwise
// the answer is false, because this method sees to the whole folder itself.
bool CPBackupEx::DeleteMailedVolume(int sent)
{
    if (m_mailFolder.IsEmpty())
        return true;
    // Sent (0) and cancelled (1) both mean that a mail program was reached and may still read the
    // file, so the folder stays until exit. With 2 or -1 nobody needs it and it is removed at
    // once.
    if (sent == 0 || sent == 1) {
        std::string native;
        if (ToNativePath(m_mailFolder, native))
            KeptMailFolders().Keep(native);
        return false;
    }
    RemoveFolderTree(m_mailFolder);
    return false;
}

CString CPBackupEx::GetVolumePrefix()
{
    return m_containerName.IsEmpty() ? CPBackup::GetVolumePrefix() : m_containerName;
}

// For the name "Bokslut", volume 1 is "Bokslut" and volume 2 is "Bokslut#2", each with the
// extension; default naming puts the number straight after the prefix, from volume 1 on.
// GetVolumeNumber reads these names back, so a change here needs its counterpart there.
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

// Takes the title without extension; 0 means that it is no volume of this container. For
// "Bokslut", the title "Bokslut" gives 1, "Bokslut#2" gives 2 and "Bokslut 2013#2" gives 0.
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

// The first request for a volume is often answered silently with the chosen folder, and
// m_lastAskedVolume makes a repeated request reach the user. In a restore, volume 2 is first
// looked for in m_lastFolder; if the engine asks for 2 again, the insert disk question appears. An
// empty result cancels.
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
        // On a fixed disk a further volume means that the folder had no room. OK answers with the
        // same folder, so the user is expected to have freed space there first.
        return QuestionBox(MB_OKCANCEL | MB_ICONQUESTION, LoadResString(IDS_BACKUP_NO_ROOM)) == IDOK ? m_lastFolder
                                                                                                   : CString();
    }
    const CString text = volume == -1 ? LoadResString(IDS_BACKUP_INSERT_LAST_DISK)
                                      : StrFormatRes(IDS_BACKUP_INSERT_DISK, volume);
    return QuestionBox(MB_OKCANCEL | MB_ICONQUESTION, text) == IDOK ? m_lastFolder : CString();
}

// A refused header gives false in any case; only a file error is also passed to OnReadError, whose
// answer is not used because nothing is tried again here.
bool CPBackupEx::ReadVolumeHeaderChecked(const CString& path, bool report)
{
    if (ReadVolumeHeader(path, report))
        return true;
    if (HadHeaderFileError())
        OnReadError(0);
    return false;
}

// Takes either a folder with a trailing separator or a folder plus the start of a file name, as
// RunDialogFlow passes it. True accepts the target; false means that the user declined or that a
// file could not be deleted.
bool CPBackupEx::PrepareVolumeFolder(const CString& pathPrefix)
{
    const char last = pathPrefix[pathPrefix.GetLength() - 1];
    const CString folder = last == '\\' || last == '/' ? pathPrefix : GetFolderOfPath(pathPrefix);

    // Old backups on a removable disk are offered for deletion once.
    if (IsRemovableTarget(pathPrefix)) {
        std::vector<CString> old;
        CPFileFind find;
        // The prefix is part of the search pattern, so with a container name in it only files
        // starting with that name are found. Those whose header cannot be read as a backup are
        // left out, and nothing is deleted until the search is over.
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

    // m_volumeNumber is -1 before the first volume, which max turns into 0, so volume 1 is
    // checked. While volume 1 is current, the check is for volume 2.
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
    // A quiet run drops just the closing message; the other hooks still speak to the user.
    if (!m_quiet)
        CPBackup::OnFinished();
}
