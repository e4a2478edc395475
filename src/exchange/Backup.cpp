/*
 * Backs up companies with their closings into containers and restores them, both for the user and
 * as safety copies made before a restore or a conversion. CBackup::Run settles the selection, has
 * CollectModules register a module per company with a submodule per closing, then hands over to
 * the CPBackup engine, which calls back into the On... methods for questions, errors and progress.
 * In the plain layout the company folders lie under the data folder; in the customer layout the
 * session supplies one company. The flags m_cancelled and m_userAborted carry a user's stop from
 * one callback to the next. RegisterExchange connects all this to the program.
 */
#include "exchange/Backup.h"

#include "exchange/ExchangeUi.h"
#include "exchange/TransferCommands.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "app/StartupRegistry.h"
#include "data/OpenClosing.h"
#include "mainwindow/BackupDlg.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameBackup.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TraceLog.h"
#include "platform/os/XdgFolders.h"
#include "print/PdfExport.h"
#include "system/AppSupport.h"
#include "system/BackupStrings.h"
#include "system/FileFind.h"
#include "system/FileStatus.h"
#include "system/Mail.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "ui/controls/PBackupPathDlg.h"
#include "ui/dialogs/AbortDlg.h"
#include "ui/dialogs/DialogHelpers.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <memory>
#include <vector>

namespace {

// The constructor sets this kind for the containers of CBackup. AcceptOtherKind also lets a
// container of kOlderKind pass where this one is expected.
constexpr uint16_t kOwnKind = 16997;
constexpr uint16_t kOlderKind = 16996;
constexpr const char* kCompanyFile = "BOLAG.BIN";
constexpr const char* kCustomerSubfolder = "Ardeno";
constexpr unsigned kOpenFlagsDenyNone = 64;
// "Ska säkerhetskopieringen avbrytas?": the question of the progress dialog's Cancel.
constexpr int kAskCancelBackup = IDS_CB_ASK_CANCEL_BACKUP;

// The process-wide state of the remembered disk folder.
struct CExchangeContext
{
    // Kept apart from the path because an empty path is a valid remembered answer; testing the
    // text alone would read the settings again each time.
    bool diskPathRead = false;
    CString diskPath;
};

CExchangeContext& Context()
{
    static CExchangeContext context;
    return context;
}

// Strips all trailing separators of either kind but keeps the last character, so "/data//" becomes
// "/data" while "/" stays "/".
CString NoTrailingSeparator(CString folder)
{
    while (folder.GetLength() > 1 && (folder.Right(1) == "\\" || folder.Right(1) == "/"))
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

CString Field(const CString& text, int index) { return GetField(text, index, '\t'); }

// An empty folder stays empty instead of turning into a lone separator, so callers can still test
// it with IsEmpty.
CString WithSeparator(CString folder)
{
    if (!folder.IsEmpty())
        AddBackslash(folder);
    return folder;
}

// The sub-folders of a folder (no "." and "..").
std::vector<CString> SubFolders(const CString& folder)
{
    // The folder must already end with its separator, because the search mask is appended to it
    // directly.
    std::vector<CString> names;
    CPFileFind find;
    if (find.FindFile(folder + "*.*"))
        while (find.FindNextFile())
            if (find.IsDirectory() && !find.IsDots())
                names.push_back(find.GetFileName());
    return names;
}

// A company or closing folder name read from a container: one path component, so that no
// container can place a company or a closing outside the data folder.
bool IsPlainFolderName(const CString& name)
{
    if (name.IsEmpty() || name == "." || name == "..")
        return false;
    // Both separators are refused on any platform. Dots inside a name do no harm: "a..b" passes,
    // while "../x" fails at its slash.
    for (int i = 0; i < name.GetLength(); ++i)
        if (name[i] == '/' || name[i] == '\\' || name[i] == ':')
            return false;
    return true;
}

bool HoldsClosing(const CString& folder) { return FileExists(WithSeparator(folder) + "BIN/BLKDATA.BIN"); }

// Writes "BOLAG.BIN" with the company's name and form; false when it cannot be written.
bool WriteCompanyFile(const CString& path, const CString& name, const CString& form)
{
    // Only a value with a blank is put in quotes: the name Test AB gives the line #BOLAG "Test
    // AB", the name Test gives #BOLAG Test.
    auto quoted = [](const CString& value) { return value.Find(' ') >= 0 ? "\"" + value + "\"" : value; };
    const CString text = "#BOLAG " + quoted(name) + "\r\n#COMPANYTYPE " + quoted(form) + "\r\n";
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return false;
    const bool ok = file.Write(text.GetString(), static_cast<unsigned>(text.GetLength()));
    file.Close();
    return ok;
}

// The service through which the rest of the program starts a backup or restore. It keeps no state
// of its own: each call builds a new CBackup, so that no flag of an earlier run carries over.
class CExchangeBackupService : public CClosingBackupService
{
public:
    bool RunBackup(int mode, bool restoreAll, const CString& dataFolder, const CString& currentCompany) override
    {
        CBackup backup(mode);
        backup.m_currentCompany = currentCompany;
        // The caller's folder counts only in the plain layout. In the customer layout the folders
        // taken from the session by the constructor stay in force.
        if (!dataFolder.IsEmpty() && backup.IsPlainLayout())
            backup.SetDataFolder(dataFolder);
        return backup.Run(restoreAll);
    }
};

CExchangeBackupService g_service;

} // namespace

// Takes the layout and the data folder from the program. In the customer layout the session also
// gives the client data folder, the customer's folder and the company's number and name; without a
// session these stay empty.
CBackup::CBackup(int mode) : CPBackupEx(mode)
{
    SetSourceOpenFlags(kOpenFlagsDenyNone);
    SetKind(kOwnKind);
    m_plainLayout = IsStandaloneLayout();
    SetDataFolder(GetClosingDataFolder());
    if (!m_plainLayout) {
        if (CProgramSession* app = GetProgramSession()) {
            m_clientDataFolder = WithSeparator(app->m_activeData.clientData);
            m_customerFolder = app->m_activeData.baseFolder;
            m_companyOrgNo = app->m_activeData.orgNumber;
            m_companyName = app->m_activeData.companyName;
        }
    }
}

// Run removes its progress dialog itself and clears the pointer; this covers a dialog that is
// still there when the object goes.
CBackup::~CBackup()
{
    if (m_progress) {
        m_progress->Finish();
        delete m_progress;
    }
}

void CBackup::SetDataFolder(const CString& folder) { m_dataFolder = WithSeparator(folder); }

// Reads the stored setting once per program run and answers from the shared context afterwards.
// The global function of the same name does the actual reading.
CString CBackup::GetLastDiskPath()
{
    CExchangeContext& context = Context();
    if (!context.diskPathRead) {
        context.diskPath = ::GetLastDiskPath();
        context.diskPathRead = true;
    }
    return context.diskPath;
}

void CBackup::SetLastDiskPath(const CString& path)
{
    // The context is updated along with the setting, and the flag is set even if nothing was read
    // yet; otherwise the next GetLastDiskPath would read the settings again.
    Context().diskPath = path;
    Context().diskPathRead = true;
    ::SetLastDiskPath(path);
}

// Creates the folder when it is missing. An empty answer means that it could not be created; this
// is only logged, and GetSafetyCopyFolder and MakeSafetyCopy test for it.
CString CBackup::GetSafetyCopyRoot()
{
    const CString root = WithSeparator(CombineFolderPath(GetQelmDataFolder(), "QELM Ardeno"));
    if (GetPathStatus(root) == PATH_STATUS_FOLDER || CreateFolderPath(root))
        return root;
    TraceLog(StrFormat("Can't create '%s'.", root));
    return CString();
}

CString CBackup::GetSafetyCopyFolder(const CString& kind)
{
    const CString root = GetSafetyCopyRoot();
    if (root.IsEmpty())
        return root;
    const CString folder = WithSeparator(root + kind);
    if (GetPathStatus(folder) == PATH_STATUS_FOLDER || CreateFolderPath(folder))
        return folder;
    TraceLog(StrFormat("Can't create '%s'.", folder));
    return CString();
}

// The kind is a sub-folder of the safety copy root, so a copy made before a conversion and one
// made before a restore do not replace each other.
bool CBackup::DoBackupBeforeConvert(const CString& selection) { return MakeSafetyCopy("SavedBeforeConvert", selection); }

// Runs this object as a backup into the safety folder of the given kind. m_safetyCopy makes Run
// skip the selection and path dialogs and keeps OnFinished quiet. The selection is a tab-separated
// list of company folders; an empty one stands for all companies in the plain layout. False means
// that there was no folder, that the old copy could not be deleted or that Run stopped early.
bool CBackup::MakeSafetyCopy(const CString& kind, const CString& selection)
{
    std::unique_ptr<CNoRedraw> cover;
    if (CWnd* main = AfxGetMainWnd())
        cover = std::make_unique<CNoRedraw>(main);
    // The object may have been made for another mode, which is put back at the end.
    const int mode = m_mode;
    m_mode = BACKUP_MODE_BACKUP;
    m_safetyCopy = true;
    bool written = false;
    m_safetyFolder = GetSafetyCopyFolder(kind);
    if (!m_safetyFolder.IsEmpty()) {
        m_lastFolder = m_safetyFolder;
        m_folder = m_safetyFolder;
        m_containerName = MakeSafetyCopyName(selection);
        m_selection = selection;
        m_quiet = true;
        // An earlier copy of the same name is deleted first. If that fails, the user is warned and
        // Run is not started.
        const CString old = m_safetyFolder + GetVolumeFileNameFor(1);
        if (FileExists(old) && !DeleteFileEx(old, true)) {
            PMessageBoxWarning(StrFormat(LoadResString(IDS_CB_CANNOT_DELETE_FILE), old), "OK", 1, -1);
        } else if (Run(false)) {
            written = true;
            m_safetyCopy = false;
            m_selection.Empty();
        }
    }
    m_mode = mode;
    return written;
}

bool CBackup::Run(bool restoreAll)
{
    // The selection has three sources: the session's customer folder in the customer layout, the
    // caller's list for a safety copy, and the dialog for a user's backup. A restore in the plain
    // layout leaves it empty, as CollectModules does not use it in that mode.
    m_restoreAll = restoreAll;
    CString selection;
    if (!m_plainLayout) {
        // The separator is stripped first so that the last path component is the folder itself:
        // "/data/Kund1/" gives "Kund1".
        selection = GetFileNameOfPath(NoTrailingSeparator(m_customerFolder));
    } else if (m_safetyCopy) {
        selection = m_selection;
    } else if (m_mode != BACKUP_MODE_RESTORE) {
        CBackupDlg dialog(AfxGetMainWnd());
        dialog.backupMode = true;
        dialog.dataFolder = m_dataFolder;
        dialog.currentCompany = m_currentCompany;
        if (dialog.DoModal() != IDOK)
            return false;
        selection = dialog.selection;
    }

    if (!m_safetyCopy) {
        if (!RunDialogFlow(true))
            return false;
        // A restore of the safety copy it is about to replace would restore nothing.
        while (CompareNoCaseSv(m_name, MakeSafetyCopyName("")) == 0) {
            PMessageBoxWarning(LoadResString(IDS_CB_COPY_AND_RENAME_FIRST), "OK", 1, -1);
            if (!RunDialogFlow(true))
                return false;
        }
    }

    if (!CollectModules(selection))
        return false;

    // No progress dialog appears in a silent or automated run, nor without a main window.
    // m_progress then stays null, which OnProgress allows for.
    const bool silent = IsSilentMode() || (GetAppSupport() && GetAppSupport()->IsAutomationMode());
    if (m_safetyCopy) {
        int submodules = 0;
        for (const auto& module : GetModules())
            submodules += static_cast<int>(module->m_submodules.size());
        // Small safety copies run without a dialog. In the plain layout each company's BOLAG.BIN
        // is a submodule too, so ten companies with two closings each make 30 and show nothing,
        // while ten with three closings make 40 and show it.
        if (submodules > 30 && !silent && AfxGetMainWnd()) {
            m_progress = new CAbortDlg;
            m_progress->Start();
            m_progress->SetStatusText(kAbortStatusId, LoadResString(IDS_CB_SAFETY_COPY_RUNNING));
            m_progress->HideCancel();
        }
    } else {
        if (m_mode == BACKUP_MODE_RESTORE) {
            // A second object makes the safety copy, because this one already holds the opened
            // container and its modules. It gets the same layout and data folder, and the empty
            // selection takes in every company of the plain layout.
            CBackup before(BACKUP_MODE_BACKUP);
            before.SetPlainLayout(m_plainLayout);
            before.SetDataFolder(m_dataFolder);
            before.MakeSafetyCopy("SavedBeforeRestore", "");
        }
        if (!silent && AfxGetMainWnd()) {
            m_progress = new CAbortDlg;
            if (m_mode != BACKUP_MODE_RESTORE)
                m_progress->confirmTextId = kAskCancelBackup;
            m_progress->Start();
            if (m_mode == BACKUP_MODE_RESTORE)
                m_progress->HideCancel();
        }
    }

    // The engine's run; from here on control comes back through the callbacks. Only a completed
    // user backup changes the remembered disk folder, so a safety copy's folder is never offered
    // as the user's last one.
    const int result = CPBackup::Run(m_dataFolder);
    if (result == 1 && m_mode == BACKUP_MODE_BACKUP && !m_safetyCopy)
        SetLastDiskPath(m_lastFolder);
    if (m_progress) {
        m_progress->Finish();
        delete m_progress;
        m_progress = nullptr;
    }
    return true;
}

// Fills the engine's module list. A restore opens the container and gives each module its target
// folder; a backup adds the selected companies and their closings. False ends the run before the
// engine starts.
bool CBackup::CollectModules(const CString& selection)
{
    if (m_mode == BACKUP_MODE_RESTORE) {
        const int count = OpenForRestore();
        if (count < 0)
            return false;
        if (count == 0) {
            if (!m_safetyCopy)
                PMessageBoxWarning(LoadResString(IDS_CB_NO_DATA), "OK", 1, -1);
            return false;
        }
        // Counts the modules without the info entry. A refused module must still advance it, or
        // the ones behind it would be given the wrong targets: with the info entry, A, "../x" and
        // B, A is selected as 0, "../x" uses up 1 and B is selected as 2.
        int index = 0;
        for (const auto& module : GetModules()) {
            if (IsBackupInfoEntry(*module))
                continue;
            const CString orgNo = Field(module->m_name, 0);
            if (m_plainLayout && !orgNo.IsEmpty() && !IsPlainFolderName(orgNo)) {
                TraceLog(StrFormat("CBackup: the module '%s' names no company folder; it is not restored.", orgNo));
                ++index;
                continue;
            }
            // In the plain layout a module without a number keeps the data folder itself as
            // target; AskRestoreSubmodule later warns and skips its submodules.
            CString target = m_dataFolder;
            if (m_plainLayout && !orgNo.IsEmpty())
                target = WithSeparator(m_dataFolder + Field(module->m_name, 0));
            else if (!m_plainLayout)
                target = WithSeparator(GetDataRootFolder());
            SelectModule(index++, target);
        }
        return true;
    }

    const CString root = m_plainLayout ? m_dataFolder : m_clientDataFolder;
    std::vector<CString> names;
    if (!selection.IsEmpty()) {
        // A list has one field more than it has tabs. Empty fields are dropped, so "A", two tabs
        // and "B" give three fields but two names.
        int count = 1;
        for (int i = 0; i < selection.GetLength(); ++i)
            count += selection[i] == '\t';
        for (int i = 0; i < count; ++i)
            if (!Field(selection, i).IsEmpty())
                names.push_back(Field(selection, i));
    } else {
        for (const CString& name : SubFolders(root))
            if (FileExists(WithSeparator(root + name) + kCompanyFile))
                names.push_back(name);
    }
    if (names.empty()) {
        if (!m_safetyCopy)
            PMessageBoxWarning(LoadResString(IDS_CB_NO_DATA), "OK", 1, -1);
        return false;
    }
    // The tab-separated module name is what a restore later reads back: field 0 is the number,
    // field 1 the company's name and field 3, written in the customer layout only, the form.
    for (const CString& name : names) {
        const CString folder = WithSeparator(root + name);
        CString moduleName;
        if (m_plainLayout)
            moduleName = name + "\t" + ReadCompanyFileName(folder);
        else
            moduleName = m_companyOrgNo + "\t" + m_companyName + "\t" + name + "\t" + m_companyForm;
        if (!AddModule(moduleName, folder))
            continue;
        if (m_plainLayout) {
            AddSubmodule(kCompanyFile);
            AddFiles(CString("\\") + kCompanyFile);
        }
        // The customer layout keeps its closings one level deeper, in "Ardeno". The submodule is
        // named after the closing alone in both layouts; only the file mask carries the extra
        // folder, and MapRestoredName evens out the difference on restore.
        const CString closings = m_plainLayout ? folder : WithSeparator(folder + kCustomerSubfolder);
        for (const CString& closing : SubFolders(closings)) {
            if (!HoldsClosing(closings + closing))
                continue;
            AddSubmodule(closing);
            AddFiles(m_plainLayout ? closing + "\\*.*" : CString(kCustomerSubfolder) + "\\" + closing + "\\*.*");
        }
    }
    return true;
}

// Removes the company folders that an aborted restore has only just begun. False means that such a
// folder could not be removed; the remaining ones are then not looked at.
bool CBackup::CleanupAbortedRestore(const CString& folder)
{
    const CString base = WithSeparator(folder);
    const CString temp = CString(kBackupTempMark) + kCompanyFile + kBackupTempMark;
    for (const CString& name : SubFolders(base)) {
        const CString sub = WithSeparator(base + name);
        std::vector<CString> entries;
        CPFileFind find;
        if (find.FindFile(sub + "*.*"))
            while (find.FindNextFile())
                if (!find.IsDots())
                    entries.push_back(find.GetFileName());
        // Only a folder whose single entry is the temporary company file goes. Sub-folders count
        // as entries too, so a company with any closing or other file stays.
        if (entries.size() != 1 || CompareNoCaseSv(entries[0], temp) != 0)
            continue;
        DeleteFileEx(sub + entries[0], true);
        if (!RemoveDirectory(NoTrailingSeparator(sub)))
            return false;
    }
    return true;
}

void CBackup::CountClosing(const CString& orgNo, const CString& submodule)
{
    if (m_plainLayout)
        NoteRestoredClosing(orgNo, submodule);
    ++m_restoredCount;
}

// Decides on each submodule of a restore. In the customer layout other companies' modules are
// skipped without a question; in the plain layout a module without a number is skipped with a
// warning. Names that are not plain folder names are skipped as well, since target paths are built
// from them.
int CBackup::AskRestoreSubmodule(const CString& moduleName, const CString& submoduleName)
{
    const CString orgNo = Field(moduleName, 0);
    const CString name = Field(moduleName, 1);
    if (!m_plainLayout && CompareNoCaseSv(orgNo, m_companyOrgNo) != 0)
        return BACKUP_SKIP;
    if (m_plainLayout && orgNo.IsEmpty()) {
        PMessageBoxWarning(LoadResString(IDS_CB_NO_ORGNO), "OK", 1, -1);
        return BACKUP_SKIP;
    }
    if (!IsPlainFolderName(submoduleName) || (m_plainLayout && !IsPlainFolderName(orgNo)))
        return BACKUP_SKIP;
    // Set before any question, so that OnFinished can tell a container without this company from
    // one whose closings the user declined.
    m_matched = true;
    const CString companyFolder = m_plainLayout ? WithSeparator(m_dataFolder + orgNo) : m_dataFolder;
    // An existing company file is never replaced. It is restored only where the folder has none,
    // and it is not counted as a closing.
    if (CompareNoCaseSv(submoduleName, kCompanyFile) == 0)
        return FileExists(companyFolder + kCompanyFile) ? BACKUP_SKIP : BACKUP_GO_ON;
    // Restoring everything asks nothing, not even when the closing's folder already exists.
    if (m_restoreAll) {
        CountClosing(orgNo, submoduleName);
        return BACKUP_GO_ON;
    }
    const CString company = name.IsEmpty() ? orgNo : name + " " + orgNo;
    int answer = PMessageBoxQuestion(StrFormat(LoadResString(IDS_CB_ASK_RESTORE_CLOSING), submoduleName, company),
                                     "Ja;Nej;Avbryt", 1, 3);
    // The second question comes only after a yes and only for an existing folder. Its answer
    // replaces the first: 1 overwrites, 2 skips this closing, anything else cancels the whole
    // restore.
    const CString target = WithSeparator(companyFolder + submoduleName);
    if (answer == 1 && FolderExists(target))
        answer = PMessageBoxQuestion(StrFormat(LoadResString(IDS_CB_ASK_OVERWRITE_CLOSING),
                                               submoduleName, company),
                                     "Ja;Nej;Avbryt", 2, 3);
    if (answer == 1) {
        CountClosing(orgNo, submoduleName);
        return BACKUP_GO_ON;
    }
    if (answer == 2)
        return BACKUP_SKIP;
    // Cancelled: what is restored so far keeps its final names; a company folder that holds
    // only a half-written company file goes.
    CleanupAbortedRestore(m_dataFolder);
    // The cleanup has to come before this. Once renamed, a lone BOLAG.BIN would no longer match
    // the temporary name by which CleanupAbortedRestore recognises an unfinished company folder.
    RenameTempFiles(m_dataFolder);
    m_userAborted = true;
    return BACKUP_ABORT;
}

int CBackup::ConfirmRestoreSubmodule(const CString& moduleName, CString& submoduleName)
{
    return AskRestoreSubmodule(moduleName, submoduleName);
}

// The base class's handling runs only for a genuine error; after a stop by the user the run ends
// without a further message.
int CBackup::OnWriteError()
{
    if (!m_cancelled && !m_userAborted)
        CPBackupEx::OnWriteError();
    return BACKUP_ABORT;
}

int CBackup::OnReadError(int)
{
    // The engine ends a run the user stopped through its read-error path; that is no read error.
    if (m_cancelled || m_userAborted)
        return BACKUP_ABORT;
    PMessageBoxWarning(LoadResString(IDS_CB_READ_ERROR_FILES), "OK", 1, -1);
    return BACKUP_ABORT;
}

// Answer 1 tries the file again. Any other answer reports the run as aborted and gives up.
int CBackup::OnOpenError(const CString& path)
{
    if (m_cancelled || m_userAborted)
        return BACKUP_GIVE_UP;
    if (PMessageBoxQuestion(StrFormat(LoadResString(IDS_CB_CANNOT_READ_FILE), path), LoadResString(IDS_CB_RETRY_BUTTONS), 1,
                            2) == 1)
        return BACKUP_GO_ON;
    PMessageBoxWarning(LoadResString(m_mode == BACKUP_MODE_RESTORE ? IDS_BACKUP_RESTORE_ABORTED : IDS_BACKUP_BACKUP_ABORTED),
                       "OK", 1, -1);
    // Marks the end as already reported, so that OnReadError and OnWriteError add no second
    // message.
    m_userAborted = true;
    return BACKUP_GIVE_UP;
}

// Only an explicit yes goes on; every other answer skips. OnBackupPresent treats its answer the
// same way.
int CBackup::OnFolderNotEmpty(const CString& path)
{
    return PMessageBoxQuestion(StrFormat(LoadResString(IDS_CB_TARGET_NOT_EMPTY), path),
                               "&Ja;&Nej", 2, 2) == 1
               ? BACKUP_GO_ON
               : BACKUP_SKIP;
}

void CBackup::OnWriteProtected(const CString& path)
{
    PMessageBoxWarning(StrFormat(LoadResString(IDS_CB_TARGET_WRITE_PROTECTED), path), "OK", 1, -1);
}

int CBackup::OnBackupPresent(const CString& path)
{
    return PMessageBoxQuestion(
               StrFormat(LoadResString(IDS_CB_TARGET_HOLDS_BACKUP), path),
               "&Ja;&Nej", 2, 2) == 1
               ? BACKUP_GO_ON
               : BACKUP_SKIP;
}

void CBackup::OnWrongKind(uint16_t)
{
    PMessageBoxWarning(LoadResString(IDS_CB_WRONG_KIND_CLOSINGS), "OK", 1, -1);
}

int CBackup::OnModuleFolderMissing(const CString&) { return BACKUP_GO_ON; }

// A safety copy ends without a message. After a restore in the customer layout, m_matched
// separates "nothing for this company" from a count that may be 0 because the user declined every
// closing.
void CBackup::OnFinished()
{
    if (m_safetyCopy)
        return;
    if (m_mode == BACKUP_MODE_RESTORE) {
        if (m_plainLayout || m_matched)
            PMessageBoxInfo(
                StrFormat(LoadResString(IDS_CB_RESTORED_COUNT), m_restoredCount), "OK");
        else
            PMessageBoxWarning(LoadResString(IDS_CB_NO_CLOSING_FOR_COMPANY), "OK", 1, -1);
        m_matched = false;
        return;
    }
    PMessageBoxInfo(LoadResString(IDS_CB_BACKUP_FINISHED), "OK");
}

// Called by the engine during the run; false stops it. m_cancelled is set first so that the error
// callbacks stay silent about the stop. A safety copy keeps its fixed status text instead of
// showing file names.
bool CBackup::OnProgress(const CString&, const CString&, const CString&, const CString& fileName, uint64_t, uint64_t)
{
    if (m_progress && !PumpAbortMessages()) {
        m_cancelled = true;
        return false;
    }
    if (m_safetyCopy)
        return true;
    if (m_progress && !fileName.IsEmpty()) {
        // The container keeps its members' names in the stored form; the user sees a path.
        CString shown = fileName;
        shown.Replace('\\', '/');
        m_progress->SetStatusText(kAbortStatusId, shown);
    }
    return true;
}

// Converts a stored file name to the current layout, whichever layout wrote the container. The
// prefix "ardeno\" is 7 characters long: the plain layout turns "Ardeno\2023\X" into "2023\X", and
// the customer layout turns "2023\X" into "ardeno\2023\X". A name that already fits is left as it
// is.
CString CBackup::MapRestoredName(const CString& name)
{
    const bool prefixed = CompareNoCaseSv(name.Left(7), "ardeno\\") == 0;
    if (m_plainLayout)
        return prefixed ? name.Mid(7) : name;
    return prefixed ? name : "ardeno\\" + name;
}

// Finishes a submodule in the plain layout: the temporary files get their final names, the company
// file is ensured and the closing is opened. If the renaming or the company file fails, the
// closing is not opened.
void CBackup::OnSubmoduleRestored(const CString& moduleName, CString& submoduleName)
{
    if (!m_plainLayout)
        return;
    const CString orgNo = Field(moduleName, 0);
    const CString companyFolder = WithSeparator(m_dataFolder + orgNo);
    if (!RenameTempFiles(companyFolder))
        return;
    // Checked after the renaming, so that a company file restored from the container is found
    // under its final name. Only when there is none is one written from the module name's fields.
    const CString companyFile = companyFolder + kCompanyFile;
    if (!FileExists(companyFile) && !WriteCompanyFile(companyFile, Field(moduleName, 1), Field(moduleName, 3))) {
        PMessageBoxWarning(StrFormat(LoadResString(IDS_CB_CANNOT_CREATE_DATA_FILE), companyFile), "OK", 1, -1);
        return;
    }
    if (submoduleName != kCompanyFile)
        OpenRestoredClosing(WithSeparator(companyFolder + submoduleName), m_plainLayout);
}

bool CBackup::IncludeSubmodule(const CString&, const CString&) { return true; }

// Works in one direction only: the older kind is accepted where the own kind is expected, and any
// other pair is refused.
bool CBackup::AcceptOtherKind(uint16_t foundKind, uint16_t expectedKind)
{
    return foundKind == kOlderKind && expectedKind == kOwnKind;
}

void RegisterExchange()
{
    // A run of the program reads the remembered folder from the settings at its first use.
    Context() = CExchangeContext();
    // The registry is given the address of a static object, which lives as long as the program.
    GetStartupRegistry().ReplaceService<CClosingBackupService>(&g_service);
    SetBackupBeforeConvert([](const CString& closingFolder) {
        // The company folder of the closing is the selection.
        const CString company = NoTrailingSeparator(GetParentFolder(NoTrailingSeparator(closingFolder)));
        // For the closing "/data/1234/2023/" the company folder is "/data/1234", the data folder
        // "/data/" and the selection "1234". In the customer layout, Run takes the session's
        // customer folder instead of this selection.
        CBackup backup(BACKUP_MODE_BACKUP);
        backup.SetDataFolder(GetParentFolder(company));
        return backup.DoBackupBeforeConvert(GetFileNameOfPath(company));
    });
    RegisterBackupPathDialog();
    RegisterBackupMailSender();
    SetPdfMailSender([](const CString& mailText) { return SendMapiMail(mailText); }, false);
    RegisterExchangeSite();
    RegisterTransferCommands();
}
