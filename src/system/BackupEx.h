#pragma once

// CPBackupEx: the engine as the program's backup and restore use it. Its volumes are named
// after the container ("Backup.PBU", then "Backup#2.PBU", ...), every volume folder is the
// folder chosen for the container, and the questions about disks and old files are those of
// the program. The program's backup class and the exchange server's transfer class derive from
// it; the dialogs that choose the name and folder build on it as well.

#include "system/Backup.h"

#include <functional>

// What dialog 909 is given and answers: the name and folder to show (and the ones chosen),
// the window title's string id (-1: "Säkerhetskopiering") and the choice (1 CD or DVD, 2 the
// folder, 3 e-mail).
struct CBackupPathRequest
{
    CString name;
    CString folder;
    int titleId = -1;
    int choice = 2;
};
// Runs dialog 909; IDOK (1) with the request filled in. The controls library registers the
// dialog at start-up; without one the dialog counts as cancelled.
using BackupPathDialog = std::function<int(CBackupPathRequest& request)>;
void SetBackupPathDialog(BackupPathDialog dialog);

// The profile section of the backup's values ("BackupPath", "BackupTo"): the application's.
CString GetBackupProfileSection();

// The state of the keys the flow reads when it ends (Shift and Ctrl held: a recovery read);
// tests replace it.
void SetBackupKeyStateForTesting(std::function<bool()> shiftAndCtrlHeld);

// A burner of CDs and DVDs: this desktop has none, so there is never a recordable drive and
// every burn fails.
class CDBurnHelper
{
public:
    bool HasRecordableDrive() const { return false; }
    CString GetRecorderDriveLetter() const { return CString(); }
    int Burn() { return -1; }
};

class CPBackupEx : public CPBackup
{
public:
    explicit CPBackupEx(int mode);

    CString AskForVolumeFolder(int volume) override;
    void OnFinished() override;
    CString GetVolumeFileName() override;
    // pathPrefix: a folder, or a folder followed by the container's name.
    bool PrepareVolumeFolder(const CString& pathPrefix) override;
    CString GetVolumePrefix() override;
    int GetVolumeNumber(const CString& fileTitle) override;

    // The whole choice of the target (modes 0 and 2) or the source (mode 1); false when the
    // user cancelled.
    virtual bool RunDialogFlow(bool useDialog);
    virtual CString GetFileFilter();
    virtual CString GetOpenTitle();
    virtual CString GetSaveTitle();
    // The application's title, a blank and today's date (yyyy-mm-dd).
    virtual CString GetDefaultName();

    // The file dialog of the container: open in mode 1, save otherwise. Its result (IDOK with
    // the path).
    int ChooseContainerFile(CString& path);
    // Dialog 909 (useDialog, not mode 1) or the file dialog; 1 when a path was chosen.
    int GetContainerPath(bool useDialog, CString& path);
    bool DeleteMailedVolume(int sent) override;
    // The private folder a mailed container is written into (empty before the choice).
    const CString& GetMailFolder() const { return m_mailFolder; }

    // The file name of volume n under this naming.
    CString GetVolumeFileNameFor(int volume);
    // ReadVolumeHeader with its file error shown through OnReadError (and false).
    bool ReadVolumeHeaderChecked(const CString& path, bool report);
    // A container name that a restore would misread or take for the default naming: the
    // default prefix itself, or the prefix followed by digits.
    static bool IsReservedContainerName(const CString& name);

    int m_dialogTitleId = -1;
    CString m_lastFolder;    // the folder the volumes go to (and are read from)
    CString m_containerName; // the fixed name of the container, also the volume prefix
    CString m_name;          // the container name chosen in the dialogs
    CString m_folder;        // the folder chosen in the dialogs, with a trailing separator
    int m_lastAskedVolume = 0;
    bool m_quiet = false;    // no finish message

protected:
    // The mail folder made for a container that goes by e-mail without dialog 909 (false when it
    // cannot be made); kept or removed after the hand-over as DeleteMailedVolume decides.
    bool PrepareMailFolder() { return !m_mailFolder.IsEmpty() || MakeMailFolder(); }

private:
    // A fresh folder only this user can open, for a container sent by e-mail.
    bool MakeMailFolder();
    CString m_mailFolder;
    bool m_burnChosen = false;
    bool IsRemovableTarget(const CString& path) const;
    bool UsesDefaultNaming() const;
};
