#pragma once

// CPBackup: the backup engine. A caller fills it with modules (a named set of files from one
// base folder), submodules (named groups inside a module) and file patterns, and Run writes
// them as a backup container (bytes: BackupFormat.h), volume by volume when a target fills up.
// Made in restore mode, the same engine reads a container back: OpenForRestore reads the index
// found through the volume headers, the caller picks modules, and Run unpacks them. Every
// restored file is written under a temporary name and takes its final name only when the last
// module is through, so a restore that stops half-way leaves the old files as they were.
//
// Every decision that involves the user is a virtual hook with a default that asks through the
// message boxes; subclasses answer with the decision codes below.
//
//   CPBackup backup(0);                        CPBackup restore(1);
//   backup.AddModule("Bokslut", folder);       int n = restore.OpenForRestore();
//   backup.AddSubmodule("");                   restore.SelectModule(0, target);
//   backup.AddFiles("*.*");                    restore.Run(target);
//   backup.Run("");
//
// Failures never leave the engine as exceptions: they are shown through the hooks and answered
// by the results of Run, WriteContainer, OpenForRestore and RestoreFromIndex.

#include "platform/text/String.h"
#include "system/BackupFormat.h"
#include "system/BinaryFile.h"
#include "system/CacheFile.h"
#include "values/Date.h"
#include "values/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Answers of the decision hooks.
enum : int
{
    BACKUP_ABORT = 2,     // stop the whole backup or restore
    BACKUP_GIVE_UP = 3,   // error hooks: give up instead of trying again
    BACKUP_GO_ON = 6,     // go on: replace, restore, create, accept
    BACKUP_SKIP = 7,      // leave out: the module, the submodule, the rest of the submodule
    BACKUP_SKIP_FILE = 10 // leave out this one file
};

// The engine's modes.
enum : int
{
    BACKUP_MODE_BACKUP = 0,
    BACKUP_MODE_RESTORE = 1,
    BACKUP_MODE_MAIL = 2 // a backup that is sent by e-mail and then deleted
};

// One file of a submodule.
class CPFileInfo
{
public:
    CString m_name;      // relative to the module's base folder, parts separated by "\"
    uint64_t m_size = 0; // set when the file is read into the container
};

class CPSubmoduleInfo
{
public:
    CString m_name; // may be empty; no part of the file paths
    std::vector<std::unique_ptr<CPFileInfo>> m_files;
};

class CPModuleInfo
{
public:
    CString m_name;       // an info entry has the name form of MakeBackupInfoName
    CString m_baseFolder; // always with a trailing separator once set
    uint16_t m_startVolume = 0;
    uint32_t m_compressed = 0;
    uint32_t m_selected = 0;
    uint64_t m_startOffset = 0; // position of the module's "HM" in its start volume
    std::vector<std::unique_ptr<CPSubmoduleInfo>> m_submodules;
};

// How a backup made for e-mail reaches the mail program: given the mail request (the six
// fields separated by 0x01), answers the mail result (0 sent, 1 cancelled, 2 no mail program).
// The mail layer registers it; without one every request answers 2.
void SetBackupMailSender(std::function<int(const CString& request)> sender);

class CPBackup
{
public:
    explicit CPBackup(int mode);
    virtual ~CPBackup();
    CPBackup(const CPBackup&) = delete;
    CPBackup& operator=(const CPBackup&) = delete;

    // ---- Hooks ------------------------------------------------------------------------------------
    // After the last module of a restore, before the temporary names are replaced.
    virtual int OnRestoreDone(const CString& targetFolder);
    // True makes the restore empty the module's base folder first.
    virtual bool ClearModuleFolderFirst(CPModuleInfo* module);
    // The folder of volume n (-1: the last one); the empty text cancels.
    virtual CString AskForVolumeFolder(int volume);
    virtual CString AskForVolumeFolderAgain(int volume);
    // A module or submodule of the same name exists: 2 or 7 refuse the new one, 6 deletes the
    // old one, anything else keeps both.
    virtual int OnDuplicateModule();
    virtual int OnDuplicateSubmodule();
    virtual int OnWriteError();
    virtual int OnReadError(int unused);
    // 3 gives up; anything else tries the open again.
    virtual int OnOpenError(const CString& path);
    virtual int OnFolderMissing(const CString& path);
    virtual int OnOutOfMemory();
    // 6 accepts a new volume's folder that holds other files.
    virtual int OnFolderNotEmpty(const CString& path);
    virtual void OnWriteProtected(const CString& path);
    // 6 deletes the old volume files in a new volume's folder and accepts it.
    virtual int OnBackupPresent(const CString& path);
    // 6 restores the file, 2 aborts, 7 skips the rest of the submodule, 10 skips this file.
    virtual int ConfirmRestoreFile(const CString& baseFolder, CString& name);
    virtual CString GetMailRequest();
    virtual int ShouldSendMail();
    // After the mail step (sent: the mail result, -1 when nothing was sent): true deletes the
    // volume file at once.
    virtual bool DeleteMailedVolume(int sent);
    virtual void OnWrongKind(uint16_t kind);
    virtual void OnBadVersion(uint32_t version);
    // The file is too short to be a container at all (empty, or cut before its header).
    virtual void OnNotAContainer(const CString& path);
    // A file to back up whose name holds "\", which a stored name reads as a separator: the
    // backup is not written.
    virtual void OnUnstorableName(const CString& path);
    // 7 skips the module, 2 aborts, 6 creates the folder.
    virtual int OnModuleFolderMissing(const CString& folder);
    // 6 restores the submodule, 2 aborts, 7 skips it.
    virtual int ConfirmRestoreSubmodule(const CString& moduleName, CString& submoduleName);
    virtual void OnCancelled();
    virtual void OnFinished();
    virtual void OnBeforeBurn();
    virtual void OnBurnFailed();
    // During every file (byte counts) and once at the end of each restored module (empty names,
    // zero counts); false stops the operation.
    virtual bool OnProgress(const CString& moduleName, const CString& baseFolder, const CString& submoduleName,
                            const CString& fileName, uint64_t done, uint64_t total);
    virtual CString GetVolumeFileName();
    virtual CString GetVolumeExtension();
    virtual bool PrepareVolumeFolder(const CString& folder);
    virtual CString MapRestoredName(const CString& name);
    virtual void OnSubmoduleRestored(const CString& moduleName, CString& submoduleName);
    virtual bool IncludeSubmodule(const CString& moduleName, const CString& submoduleName);
    // A container written with the check carries, as the info pair "KONTROLL", a hash of its
    // info pairs, module names, stored file names and file bytes; a restore of every member
    // compares it before any restored file takes its name, so that a damaged container (one
    // byte of a name or of the data) is refused whole. Off for plain backups.
    virtual bool WantsContentCheck() { return false; }
    virtual bool AcceptOtherKind(uint16_t foundKind, uint16_t expectedKind);
    virtual CString GetVolumePrefix();
    virtual int GetVolumeNumber(const CString& fileTitle);
    virtual bool UsesVolumeSearch();

    // ---- Filling and writing ---------------------------------------------------------------------
    // Deletes every module, takes a new stamp (now), forgets the volumes.
    void Reset();
    bool AddModule(const CString& name, const CString& baseFolder);
    bool AddSubmodule(const CString& name);
    // A pattern relative to the current module's base folder (bin\*.*, *.DBF); subfolders whose
    // names match the mask are collected too.
    bool AddFiles(const CString& pattern);
    void SetInfo(const CString& key, const CString& value);
    CString GetInfo(const CString& key) const;
    static bool IsBackupInfoEntry(const CPModuleInfo& module);
    // Mode 1: RestoreFromIndex; else WriteContainer (the folder is not used) and, in mode 2, the
    // mail step. 1 done, 0 not done.
    int Run(const CString& targetFolder);
    int WriteContainer();

    // ---- Restoring -------------------------------------------------------------------------------
    // Reads the index: the number of modules that are not info entries, or -1 when nothing was
    // read (also after a recovery read).
    int OpenForRestore();
    CString GetModuleName(int index) const;
    void SelectModule(int index, const CString& folder);
    int RestoreFromIndex(CString targetFolder);
    // Probes one volume header. False for a file that cannot be opened, a refused kind and a
    // version out of range; the last one is a file error (HadHeaderFileError).
    bool ReadVolumeHeader(const CString& path, bool report);
    bool HadHeaderFileError() const { return m_headerFileError; }
    uint64_t GetHeaderIndexOffset() const { return m_headerIndexOffset; }
    // Gives the temporary files under a folder their final names (recursively); false at the
    // first file that cannot be moved.
    bool RenameTempFiles(const CString& folder);
    // Deletes the temporary files under a folder; false at the first that cannot be deleted.
    bool DeleteTempFiles(const CString& folder);

    // ---- Settings --------------------------------------------------------------------------------
    int GetMode() const { return m_mode; }
    void SetSourceOpenFlags(unsigned flags) { m_sourceOpenFlags = flags; }
    void SetRecoveryMode(bool on) { m_recoveryMode = on; }
    bool IsRecoveryMode() const { return m_recoveryMode; }
    void SetTolerateVersion(bool on) { m_tolerateVersion = on; }
    void SetVolumePrefix(const CString& prefix) { m_volumePrefix = prefix; }
    void SetBurnToCd(bool on) { m_burnToCd = on; }
    void SetKind(uint16_t kind) { m_kind = kind; }
    uint16_t GetKind() const { return m_kind; }
    int GetCurrentVolume() const { return m_volumeNumber; }
    const CString& GetVolumeFolder() const { return m_volumeFolder; }
    int GetModuleCount() const { return m_moduleCount; }
    const std::vector<std::unique_ptr<CPModuleInfo>>& GetModules() const { return m_modules; }
    const CPDate& GetStampDate() const { return m_stampDate; }
    const CPTime& GetStampTime() const { return m_stampTime; }
    // The free space of a folder's volume (0 when it cannot be read).
    static uint64_t GetFreeDiskSpace(const CString& folder);
    // The folder the recovery read unpacks into ("SeqBackupRead" in the temporary folder).
    const CString& GetRecoveryFolder() const { return m_recoveryFolder; }

protected:
    // What stops a run inside the engine; caught where the run began.
    struct Stop
    {
        enum Kind { FileError, Cancel } kind;
    };

    int m_mode;
    unsigned m_sourceOpenFlags = CFile::shareDenyWrite;
    bool m_recoveryMode = false;
    bool m_tolerateVersion = false;
    CString m_volumePrefix;
    bool m_burnToCd = false;
    uint16_t m_kind;
    CPCacheFile m_container;
    int m_volumeNumber = -1;
    CString m_volumeFolder;
    int m_moduleCount = 0;
    int m_submoduleCount = 0;
    CPModuleInfo* m_currentModule = nullptr; // the module AddSubmodule and AddFiles fill
    CPDate m_stampDate;
    CPTime m_stampTime;
    // The module, submodule and file being written or read.
    CPModuleInfo* m_curModule = nullptr;
    CPSubmoduleInfo* m_curSubmodule = nullptr;
    CPFileInfo* m_curFile = nullptr;
    std::vector<std::unique_ptr<CPModuleInfo>> m_modules;
    CFile m_sourceFile;
    CFile m_targetFile;
    uint64_t m_bytesDone = 0;
    uint64_t m_lengthFieldPos = 0;
    // The entry being restored.
    CString m_restSubmodule;
    CString m_restFile;
    uint64_t m_restSize = 0;
    uint64_t m_remaining = 0; // compressed bytes of the entry still unread in this volume
    bool m_inCompressedData = false;
    bool m_oldLayout = true;

    // Getting the folder for volume volumeNumber + 1: asks, creates it, checks it exists and, when
    // writing, that it takes a file. The empty text when none was given.
    CString GetNextVolumeFolder();
    bool VolumeFileExists(int volume, const CString& folder);
    // The volume files of this naming in a folder.
    std::vector<CString> FindVolumeFiles(const CString& folder);

private:
    // OnProgress; when it refuses, the user is told of the stop and the operation ends as failed
    // (throws Stop).
    void ReportProgress(const CString& moduleName, const CString& baseFolder, const CString& submoduleName,
                        const CString& fileName, uint64_t done, uint64_t total);

    // Writing.
    void TrimLastModule(bool submodulesOnly);
    void CollectFiles(const CString& searchPath, const CString& relative, const CString& mask);
    bool EnsureWriteSpace(uint64_t needed);
    void OpenNextWriteVolume();
    void WriteRecord(const CPBackupRecord& record);
    void WriteFileEntry(CPModuleInfo& module, CPSubmoduleInfo& submodule, CPFileInfo& file);
    void PatchPackedLength();
    bool PatchIndexOffset();
    void StampVolume(const CString& path);
    void DeleteCurrentVolumeFile();
    int BurnToCd();
    CString AbortText() const;

    // Reading.
    bool EnsureReadSpace(uint64_t needed);
    void Need(uint64_t needed);
    void ReadExact(void* buffer, unsigned count);
    uint16_t ReadU16();
    uint32_t ReadU32();
    uint64_t ReadLength();
    CString ReadCounted();
    uint16_t PeekTag();
    struct FileEntry
    {
        CString name;
        char ctime[16] = {};
        char mtime[16] = {};
        uint8_t attribute = 0;
        uint64_t size = 0;
    };
    FileEntry ReadFileEntry();
    void ReadCompressedLength();
    // The submodules of a module whose "HM" has been read. With endTag the module's end is
    // handed back instead of being reported through OnProgress (the recovery read).
    void RestoreModuleSubmodules(CPModuleInfo& module, bool confirm, uint16_t* endTag, bool* anySubmodule);
    void RestoreSubmoduleFiles(CPModuleInfo& module, CString& submoduleName);
    void SkipRestOfSubmodule(CPModuleInfo& module);
    // Passes over the rest of a file's compressed data, in this volume and the ones after it.
    void SkipCompressedData();
    // True when the data went into a temporary file (false: passed over).
    bool ExtractStored(CPModuleInfo& module, const FileEntry& entry, const CString& name, bool write,
                       CString& tempPath);
    // 0 open, 1 abort the restore, 2 skip the file.
    int OpenTempTarget(CPModuleInfo& module, const CString& name, CString& tempPath);
    CString TempPathFor(const CPModuleInfo& module, const CString& name, CString& folder, CString& fileName) const;
    void ExplodeEntry(CPModuleInfo& module, const FileEntry& entry);
    void ApplyEntryStatus(const CString& path, const FileEntry& entry);
    void CloseRestoreFiles();
    void DeleteCreatedTempFiles();
    void RestoreSequential();
    int DecideOnEntry(const CString& baseFolder, CString& name);

    uint64_t m_indexFieldPos = kBackupIndexFieldOffset;
    uint64_t m_headerIndexOffset = 0;
    bool m_headerFileError = false;
    // The first file that cannot be stored under its own name, found while collecting.
    CString m_unstorableFile;
    bool m_continued = false; // the last volume opened while reading began with "CF"
    std::unique_ptr<Stop> m_pendingStop; // a stop raised inside a codec callback
    std::vector<CString> m_createdTemps;  // temporary files this restore made
    std::vector<CString> m_createdFolders; // folders this restore made for its members, in order
    bool m_memberRefused = false;         // a member was refused (its name or a link in its way)
    // The restore's hash of what it read, and whether it read every member whole.
    CBackupContentHash m_readHash;
    bool m_readWhole = true;
    // The hash of the info pairs and members as the container will hold them (writing).
    uint64_t ComputeContentHash();
    void HashInfoAndModuleNames(CBackupContentHash& hash) const;
    CString m_currentTemp;                // the temporary file being written
    CString m_recoveryFolder;
};
