#pragma once

// CBackup: the backup and restore of closings. A backup holds one module per company (its
// folder under the data folder) with the company file "BOLAG.BIN" and one submodule per
// closing folder; a restore asks per closing, checks the organisation number, never replaces
// an existing company file and warns before a closing's data is overwritten. Before every
// restore, and before a closing's data file is converted to the current format, a silent
// safety copy is written into the application-data folder.
//
// Two layouts: the plain one (one folder per company, named by its organisation number, in
// the data folder: standalone and simulation starts) and the customer-number one (a launcher
// start for one customer, whose closings lie in the sub-folder "Ardeno" of its folder).

#include "system/BackupEx.h"

class CAbortDlg;
class CWnd;

class CBackup : public CPBackupEx
{
public:
    explicit CBackup(int mode);
    ~CBackup() override;

    // One backup (mode 0) or restore (mode 1) run. False when the user cancelled a dialog or
    // there was nothing to do; true otherwise, also when the engine reported an error.
    bool Run(bool restoreAll);
    using CPBackup::Run;
    bool CollectModules(const CString& selection);
    bool DoBackupBeforeConvert(const CString& selection);
    bool MakeSafetyCopy(const CString& kind, const CString& selection);
    // The folder of a kind of safety copy, with a trailing separator, created when missing;
    // empty when it cannot be made.
    static CString GetSafetyCopyFolder(const CString& kind);
    static CString GetSafetyCopyRoot();

    // Removes the sub-folders of a folder that hold nothing but a half-written company file.
    bool CleanupAbortedRestore(const CString& folder);
    // 6 restore, 7 leave out, 2 cancel the restore.
    int AskRestoreSubmodule(const CString& moduleName, const CString& submoduleName);

    // ---- Hooks of the engine ----
    int OnWriteError() override;
    int OnReadError(int unused) override;
    // A file that cannot be opened: try again, or give up the run.
    int OnOpenError(const CString& path) override;
    int OnFolderNotEmpty(const CString& path) override;
    void OnWriteProtected(const CString& path) override;
    int OnBackupPresent(const CString& path) override;
    void OnWrongKind(uint16_t kind) override;
    int OnModuleFolderMissing(const CString& folder) override;
    int ConfirmRestoreSubmodule(const CString& moduleName, CString& submoduleName) override;
    void OnFinished() override;
    bool OnProgress(const CString& moduleName, const CString& baseFolder, const CString& submoduleName,
                    const CString& fileName, uint64_t done, uint64_t total) override;
    CString MapRestoredName(const CString& name) override;
    void OnSubmoduleRestored(const CString& moduleName, CString& submoduleName) override;
    bool IncludeSubmodule(const CString& moduleName, const CString& submoduleName) override;
    bool AcceptOtherKind(uint16_t foundKind, uint16_t expectedKind) override;

    // The layout in force: true for the plain layout.
    bool IsPlainLayout() const { return m_plainLayout; }
    void SetPlainLayout(bool plain) { m_plainLayout = plain; }
    // The data folder the run works on, with a trailing separator.
    const CString& GetDataFolder() const { return m_dataFolder; }
    void SetDataFolder(const CString& folder);
    int GetRestoredCount() const { return m_restoredCount; }

    // The folder the user last chose for a transfer or export file ("SenastDiskPath"), read
    // from the profile on the first call of a run.
    static CString GetLastDiskPath();
    static void SetLastDiskPath(const CString& path);

    bool m_safetyCopy = false;
    CString m_selection;
    CString m_safetyFolder;
    bool m_restoreAll = false;
    int m_restoredCount = 0;
    bool m_matched = false;
    bool m_cancelled = false;
    // The folder name of the company whose closing was open as the backup started (its list
    // preselects it); empty: the last opened one.
    CString m_currentCompany;

private:
    bool m_plainLayout = true;
    bool m_userAborted = false;
    CString m_dataFolder;
    CString m_clientDataFolder; // customer-number layout: the folder of the customers' folders
    CString m_companyOrgNo;     // customer-number layout: the current company
    CString m_companyName;
    CString m_companyForm;
    CString m_customerFolder;
    void CountClosing(const CString& orgNo, const CString& submodule);
    CString m_firstCompany;
    CAbortDlg* m_progress = nullptr;
    CWnd* m_disabledWindow = nullptr;
};

// Registers the backup service of the main frame, the safety copy before conversions, dialog
// 909 and the mail hand-over of the backup engine and the PDF export.
void RegisterExchange();
