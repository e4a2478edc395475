#pragma once

// CPBackupEx: the engine as the program's backup and restore use it. Its volumes are named
// after the container ("Backup.PBU", then "Backup#2.PBU", ...), every volume folder is the
// folder chosen for the container, and the questions about disks and old files are those of
// the program. The program's backup class and the exchange server's transfer class derive from
// it; the dialogs that choose the name and folder build on it as well.

#include "system/Backup.h"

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

    // The application's title, a blank and today's date (yyyy-mm-dd).
    virtual CString GetDefaultName();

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

private:
    bool IsRemovableTarget(const CString& path) const;
    bool UsesDefaultNaming() const;
};
