/*
 * Carries out the commands that back up, restore, lock and delete closings, companies and annual
 * reports. Backup and restore first note the open closing with CurrentClosing, then close and save
 * through CloseAndSave, drop the model, run the service and finally use Reopen to bring the user
 * back. During a restore, BeginRestoreRun, NoteRestoredClosing and EndRestoreRun share one record
 * that decides whether a restored closing can be opened. The folder deletions use the same close
 * and save step, and stop when it is refused.
 */
#include "mainwindow/MainFrameBackup.h"

#include "system/CompanyFile.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/NewClosing.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/DeleteDlg.h"
#include "mainwindow/SieExport.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameServices.h"
#include "mainwindow/OpenDlg.h"
#include "app/StartupServices.h"
#include "values/StrUtil.h"
#include "system/BackupStrings.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/SieFile.h"
#include "values/StrFormat.h"

namespace {

// One restore run's closings: the first one counted is the one to open when the run ends.
struct CRestoreRun
{
    bool active = false;
    int counted = 0;
    CString company;
    CString closing;
};

CRestoreRun& Restore()
{
    // One record lives for the whole program, so runs can't be nested: BeginRestoreRun overwrites
    // whatever an unfinished run had counted.
    static CRestoreRun run;
    return run;
}

CDocument* InfolineDocument()
{
    CView* view = GetInfolinePageView();
    return view ? view->GetDocument() : nullptr;
}

// Closes the page windows (all but the info line's) and saves a changed closing; false when
// either was refused.
bool CloseAndSave(CMainFrame& frame)
{
    // A refused close returns before SaveIfModified is reached, so the caller can stop with the
    // closing still in the model.
    if (!frame.CloseOtherMDIChildren(InfolineDocument()))
        return false;
    return frame.SaveIfModified();
}

// The closing's model goes with its pages, and the title stops naming it.
void ResetModelAndTitle()
{
    ResetClosingModel();
    UpdateMainFrameTitle();
}

CClosingBackupService* BackupService() { return GetStartupRegistry().GetService<CClosingBackupService>(); }

// The closing open as a backup or restore starts: its folder and its company's, kept so that
// the very same closing opens again when the run ends, wherever the data folder of the start
// lies.
struct COpenClosing
{
    CString closing;
    CString company;
    CString companyName; // the company folder's own name
    bool Known() const { return !closing.IsEmpty() && !company.IsEmpty(); }
};

// Returns empty folders when no closing is open, which Known() reports as false. For
// "/data/Firma/2023/" the result is closing "/data/Firma/2023/", company "/data/Firma/" and
// companyName "Firma".
COpenClosing CurrentClosing()
{
    COpenClosing open;
    const CBokfData& data = GetBokfData();
    if (!data.m_IsOpen || data.GetClosingFolder().IsEmpty())
        return open;
    open.closing = data.GetClosingFolder();
    AddBackslash(open.closing);
    open.company = GetParentFolder(open.closing);
    // Cutting the last character relies on the parent folder ending in a separator; without one
    // the name would lose its last letter.
    open.companyName = GetFileNameOfPath(open.company.Left(open.company.GetLength() - 1));
    AddBackslash(open.company);
    return open;
}

CString Signature()
{
    CProgramSession* app = GetProgramSession();
    return app ? app->m_activeData.signature : CString();
}

// Does nothing while a closing is open, so one that a restore has just opened is not replaced by
// the earlier one.
void Reopen(CMainFrame& frame, const COpenClosing& open)
{
    if (open.Known() && !GetBokfData().m_IsOpen)
        frame.OpenClosingFromDialog(open.closing, open.company, Signature(), CString());
}

void OnBackup()
{
    CMainFrame* frame = GetMainFrame();
    CClosingBackupService* service = BackupService();
    if (!frame || !service)
        return;
    // Both values must be read before ResetModelAndTitle, since GetBackupDataFolder also derives
    // its folder from the open closing.
    const COpenClosing open = CurrentClosing();
    const CString dataFolder = GetBackupDataFolder();
    if (!CloseAndSave(*frame))
        return;
    ResetModelAndTitle();
    service->RunBackup(0, false, dataFolder, open.companyName);
    // Whatever is open after the run goes through the same close and save. A refusal here leaves
    // the command before the reopening and the navigator rebuild.
    if (!CloseAndSave(*frame))
        return;
    ResetModelAndTitle();
    // The closing the backup closed opens again, after the backup or its cancel alike.
    if (IsStandaloneLayout())
        Reopen(*frame, open);
    RebuildNavigator();
}

void OnRestoreBackup()
{
    CMainFrame* frame = GetMainFrame();
    CClosingBackupService* service = BackupService();
    if (!frame || !service)
        return;
    const COpenClosing open = CurrentClosing();
    const CString dataFolder = GetBackupDataFolder();
    if (!CloseAndSave(*frame))
        return;
    ResetModelAndTitle();
    RebuildNavigator();
    const int answer = PMessageBoxQuestion(LoadResString(IDS_CB_ASK_RESTORE_ALL),
                                           LoadResString(IDS_CB_ASK_RESTORE_ALL_BUTTONS), 1, 3);
    // Answers 1 and 2 both start the service and differ only in the flag passed to it. Any other
    // answer skips the run but still reaches the reopening below.
    if (answer == 1 || answer == 2) {
        BeginRestoreRun();
        service->RunBackup(1, answer == 1, dataFolder, CString());
        // This comes before Reopen so that a single restored closing takes precedence over the one
        // open earlier.
        EndRestoreRun(IsStandaloneLayout(), dataFolder);
    }
    // A restore that opened no closing of its own (cancelled, nothing restored, several
    // closings) leaves the user where they were: the closing closed for it opens again.
    if (IsStandaloneLayout()) {
        Reopen(*frame, open);
        RebuildNavigator();
    }
}

// Opens the delete dialog on a folder, with the data folder of the start's record while it runs.
void RunDeleteDialog(bool closingMode)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame || !CloseAndSave(*frame))
        return;
    CDeleteDlg dialog(frame);
    dialog.closingMode = closingMode;
    CProgramSession* app = GetProgramSession();
    if (app)
        dialog.companyName = app->m_activeData.companyName;
    const bool standalone = IsStandaloneLayout();
    CString saved;
    if (standalone && app) {
        // In closing mode the dialog's folder is built from lastCompanyName, so the names are
        // fetched from the settings if either is missing.
        if (frame->lastCompanyName.IsEmpty() || frame->lastClosingName.IsEmpty())
            GetLastOpenedClosing(frame->lastCompanyName, frame->lastClosingName);
        // GetClosingDataFolder reads the active record, so the launcher's folder is put there for
        // the dialog's lifetime. The saved value must go back on every path after this point.
        saved = app->m_activeData.dataFolder;
        if (!app->m_launcherData.dataFolder.IsEmpty())
            app->m_activeData.dataFolder = app->m_launcherData.dataFolder;
    }
    dialog.folder = GetClosingDataFolder();
    // Closings lie one level below their company: data folder "/data/" and company "Firma" give
    // "/data/Firma/". Company mode stays at the data folder.
    if (closingMode && standalone)
        dialog.folder += frame->lastCompanyName + "/";
    dialog.DoModal();
    if (standalone && app)
        app->m_activeData.dataFolder = saved;
}

void OnDeleteClosing() { RunDeleteDialog(true); }

void OnDeleteCompany() { RunDeleteDialog(false); }

CAnnualReportDeletion* ReportDeletion() { return GetStartupRegistry().GetService<CAnnualReportDeletion>(); }

void OnDeleteAnnualReport()
{
    CAnnualReportDeletion* report = ReportDeletion();
    if (!report || !report->HasReportDocument())
        return;
    CString path;
    CString question = LoadResString(IDS_CB_ASK_DELETE_REPORT);
    // With setting 1 the question also names an RTF path under "Dokument", and that folder is
    // created before the user answers. With other settings the path stays empty and is passed on
    // that way.
    if (report->GetElectronicFilingSetting() == 1) {
        CString folder = GetDataRootFolder() + "Dokument";
        CreateFolderPath(folder);
        CBokfData& data = GetBokfData();
        path = folder + "/" +
               StrFormat(LoadResString(IDS_CB_REPORT_RTF_NAME), data.GetOrgNumberText(), data.m_FiscalYearEnd);
        question += StrFormat(LoadResString(IDS_CB_REPORT_SAVED_AS_RTF), path);
    }
    if (PMessageBoxQuestion(question, "OK;Avbryt", 2, 2) == 1)
        report->DeleteAnnualReportDocument(path);
}

void OnLockClosing()
{
    // The finishing page "Lås & Exportera" holds the lock; the frame title follows.
    if (CNavigatorStarter* navigator = GetStartupRegistry().GetService<CNavigatorStarter>())
        navigator->ShowPage(14003);
    UpdateMainFrameTitle();
}

} // namespace

CString ReadCompanyFileName(const CString& companyFolder)
{
    return ReadBolagBinCompanyName(companyFolder, CString());
}

// Prefers the session's data folder and falls back to the general one. The result gets a trailing
// separator because callers append folder names directly.
CString GetClosingDataFolder()
{
    CString folder;
    if (CProgramSession* app = GetProgramSession())
        folder = app->m_activeData.dataFolder;
    if (folder.IsEmpty())
        folder = GetDataFilesFolder();
    AddBackslash(folder);
    return folder;
}

// A missing session counts as standalone, so a true result does not promise a session; callers
// that need one must test the pointer as well.
bool IsStandaloneLayout()
{
    CProgramSession* app = GetProgramSession();
    return !app || app->m_standalone;
}

void BeginRestoreRun() { Restore() = CRestoreRun{true, 0, CString(), CString()}; }

// Keeps names only as far as they are unambiguous. After ("A", "2023") both are known; a further
// ("A", "2024") leaves company A without a closing, and ("B", "2024") clears both. EndRestoreRun
// needs both names, so only a run with one counted closing opens anything.
void NoteRestoredClosing(const CString& company, const CString& closing)
{
    CRestoreRun& run = Restore();
    if (++run.counted == 1) {
        run.company = company;
        run.closing = closing;
    } else if (CompareNoCaseSv(run.company, company) == 0) {
        run.closing.Empty();
    } else {
        run.company.Empty();
        run.closing.Empty();
    }
}

void OpenRestoredClosing(const CString& closingFolder, bool)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    CString message;
    // Runs silently in check-only mode, so the reader's text comes back in message and is shown
    // here if the check fails. The model is then reset whatever the outcome.
    if (!frame->DoFileOpen(closingFolder, false, false, true, message, true, CString(), GetParentFolder(closingFolder),
                           false, 0) &&
        !message.IsEmpty())
        PMessageBoxWarning(message, "OK", 1, -1);
    ResetClosingModel();
}

CString GetBackupDataFolder()
{
    const COpenClosing open = CurrentClosing();
    // The data folder is two levels above the closing: "/data/Firma/2023/" leads to "/data/".
    // Without an open closing, a standalone layout tries the open dialog's root before the closing
    // data folder.
    CString folder = open.Known() ? GetParentFolder(open.company) : CString();
    if (folder.IsEmpty() && IsStandaloneLayout())
        folder = GetOpenDialogRoot();
    if (folder.IsEmpty())
        folder = GetClosingDataFolder();
    AddBackslash(folder);
    return folder;
}

void EndRestoreRun(bool plainLayout, const CString& dataFolder)
{
    // The record is copied and cleared before any early return, so names from this run can't leak
    // into the next.
    CRestoreRun run = Restore();
    Restore() = CRestoreRun{};
    CMainFrame* frame = GetMainFrame();
    if (!frame || !plainLayout || run.company.IsEmpty() || run.closing.IsEmpty())
        return;
    CString root = dataFolder.IsEmpty() ? GetClosingDataFolder() : dataFolder;
    AddBackslash(root);
    const CString company = root + run.company + "/";
    frame->OpenClosingFromDialog(company + run.closing + "/", company, Signature(), CString());
    // OpenClosingFromDialog returns nothing, so the open flag tells whether it worked. Only then
    // are the names recorded as last opened.
    if (GetBokfData().m_IsOpen) {
        frame->SetLastOpenedClosing(run.company, run.closing);
        SetLastOpenedClosing(run.company, run.closing);
    }
}

void RegisterClosingManagementCommands()
{
    RegisterSieExportCommands();
    CStartupRegistry& registry = GetStartupRegistry();
    auto always = [](CCmdUI* ui) { ui->Enable(TRUE); };
    registry.ReplaceCommand(33086, OnBackup, always);
    registry.ReplaceCommand(33087, OnRestoreBackup, always);
    registry.ReplaceCommand(33083, OnDeleteClosing, always);
    registry.ReplaceCommand(33133, OnDeleteCompany, [](CCmdUI* ui) { ui->Enable(IsStandaloneLayout()); });
    // The service is tested first because it may not be registered. The handler repeats the
    // service and document tests, but the open closing is required only here.
    registry.ReplaceCommand(33123, OnDeleteAnnualReport, [](CCmdUI* ui) {
        CAnnualReportDeletion* report = ReportDeletion();
        ui->Enable(report && GetBokfData().m_IsOpen && report->HasReportDocument());
    });
    registry.ReplaceCommand(33043, OnLockClosing, [](CCmdUI* ui) { ui->Enable(GetBokfData().m_IsOpen); });
}
