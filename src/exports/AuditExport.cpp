/*
 * Runs the audit export as a chain in which each stage needs the files of the one before it.
 * ExportAuditTransferFile writes the audit set, then the tax, group and XML files, and
 * TransferAuditBasis has the exchange server pack them over late-bound calls. The work files are
 * deleted only after that call has returned. For an interactive standalone run the packed file is
 * then moved to the name the user chose at the start. The status stamps in the shared closing data
 * are set last, from the final outcome.
 */
#include "exports/AuditExport.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/SieExport.h"
#include "platform/com/Dispatch.h"
#include "platform/os/FileSystem.h"
#include "exports/AuditFileSet.h"
#include "exports/ExportFolders.h"
#include "exports/ExportProgressDlg.h"
#include "exports/OtherProgramsExport.h"
#include "exports/XmlExport.h"
#include "system/AppSupport.h"
#include "system/FileDialog.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/SieFile.h"
#include "values/Date.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

enum : unsigned {
    IDS_PROGRAM_NAME = 28001,
    IDS_AUDIT_STATUS = 34616,
    IDS_AUDIT_FILTER = 34617,
    IDS_AUDIT_TITLE = 34618,
    IDS_AUDIT_PROPOSAL = 34619,
    IDS_AUDIT_READY = 34620,
    IDS_AUDIT_FAILED = 34621,
    IDS_AUDIT_BAD_NAME = 34622,
    IDS_AUDIT_SERVER_FILE = 34623,
};

constexpr const char* kExchangeProgId = "VykExchange2.VykExchangeObj";
// The calls go by number, so these must keep to the places of the methods in the server's
// interface: SetHeaderText is the third and SendRevisionUtanVyk the eighth.
constexpr DISPID kSetHeaderText = 3;
constexpr DISPID kSendRevisionUtanVyk = 8;

const char* const kOldComponentFiles[] = {
    "Filer.dbf",  "Filer.dbt",  "Filer.mdx",  "Konton.dbf", "Konton.mdx", "Krader.dbf",  "Krader.dbt",  "Krader.mdx",
    "Objekt.dbf", "Objekt.dbt", "Objekt.mdx", "Rakar.dbf",  "Rakar.mdx",  "VykData.lck", "VykData.ver", "Saldon.dbf",
    "Saldon.mdx", "Verif.dbf",  "Verif.dbt",  "Verif.mdx",  "Version.dbf", "Version.dbt", "Version.mdx",
};

// A missing session object counts as a standalone start too.
bool IsStandaloneStart()
{
    CProgramSession* app = GetProgramSession();
    return !app || app->m_standalone;
}

CString BaseDataFolder()
{
    CAppSupport* app = GetAppSupport();
    CString folder = app ? app->dataFolder : CString();
    AddBackslash(folder);
    return folder;
}

CString CompactDate(const CPDate& date)
{
    return SieDateText(date);
}

// Silent mode drops the text altogether; the caller still learns of the failure from the return
// value.
void Warn(const CString& text)
{
    if (!IsSilentMode())
        WarningBox(text);
}

// The user's choice of the transfer file's name; empty when he cancelled.
CString ChooseAuditFile()
{
    const CBokfData& data = GetBokfData();
    CString folder = GetSieFolder(true);
    CString name = StrFormatRes(IDS_AUDIT_PROPOSAL, data.GetOrgNumberText(), data.m_FiscalYearEnd);
    const CString filter = StrFormatRes(IDS_AUDIT_FILTER, "*.KTR", "*.KTR");
    // Only an accepted name or a cancel ends the loop. After a refused name the dialog opens again
    // in the folder and with the name just given, so the user can correct it instead of starting
    // over.
    while (true) {
        CPFileDialog dialog(FALSE, "KTR", name, kOverwritePrompt | kHideReadOnly, filter, nullptr, folder);
        dialog.SetTitle(LoadResString(IDS_AUDIT_TITLE));
        if (dialog.DoModal() != IDOK)
            return CString();
        const CString chosen = dialog.GetPathName();
        if (CheckAuditFileName(chosen))
            return chosen;
        folder = GetFolderOfPath(chosen);
        name = GetFileNameOfPath(chosen);
    }
}

// The server's file to the chosen name: one rename replacing what stands there, or across file
// systems a copy beside the target renamed over it. The old file stays when either fails.
bool MoveToChosenName(const CString& from, const CString& to)
{
    if (MoveFileEx(from, to, MOVEFILE_REPLACE_EXISTING))
        return true;
    // The copy lies beside the target so that the last step can again be a rename. A copy that
    // breaks off halfway therefore never stands under the chosen name.
    const CString temporary = to + ".tmp";
    if (!CopyFile(from, temporary, false))
        return false;
    if (!MoveFileEx(temporary, to, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(temporary);
        return false;
    }
    // The source goes only once the new file is in place, and a failed delete here does not turn
    // the result into a failure.
    DeleteFile(from);
    return true;
}

// The export uses this test as the outcome of the tax step, since it does not look at what
// WriteTaxTransferFile returns.
bool TaxTransferFileExists()
{
    return FileExists(GetExportWorkFolder() + GetTaxTransferBaseName() + ".xse");
}

} // namespace

// "/tmp/Demo_1.KTR" passes. "/tmp/a_b/Demo.KTR" is refused, because only the part after the last
// separator counts, and a bare "Demo_1.KTR" is refused because it has no separator at all.
bool CheckAuditFileName(const CString& path)
{
    const int slash = path.ReverseFind('/');
    const int backslash = path.ReverseFind('\\');
    const int last = slash > backslash ? slash : backslash;
    if (last >= 0 && path.Mid(last + 1).Find('_') >= 0)
        return true;
    WarningBox(StrFormatRes(IDS_AUDIT_BAD_NAME, path));
    return false;
}

bool TransferAuditBasis(CString& path)
{
    const CBokfData& data = GetBokfData();
    const bool silent = IsSilentMode();
    const bool standalone = IsStandaloneStart();
    const CString customer = data.GetCustomerNumber();
    const CString name = data.m_CompanyName;
    const CString orgNumber = data.GetOrgNumberText();
    const CString fiscalYear = CompactDate(data.m_FiscalYearStart) + "-" + CompactDate(data.m_FiscalYearEnd);
    CString folder;
    if (standalone) {
        // The server packs the set from the "SIE-Lager" folder of the folder it is given, and the
        // set was written into the export work folder, the "SIE-Lager" of the base data folder:
        // the company's folder once a closing is opened from the company list, the program's
        // own data folder for a closing the automation opened where it lies.
        folder = BaseDataFolder();
    } else if (CProgramSession* app = GetProgramSession()) {
        folder = app->m_activeData.baseFolder;
    }
    // In silent mode the caller decides the place; otherwise the server gets the folder remembered
    // from the last transfer.
    const CString savePathIn = silent ? path : GetLastDiskPath();

    COleDispatchDriver server;
    if (FAILED(server.CreateDispatch(kExchangeProgId)))
        return false;
    const CString header = LoadResString(IDS_PROGRAM_NAME);
    if (FAILED(server.InvokeHelper(kSetHeaderText, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR, header.GetString())))
        return false;
    BSTR savePathOut = nullptr;
    // The type list must match the ten arguments in number and order, as nothing else tells
    // InvokeHelper how to read them. The first flag, for e-mail, is 0; a silent run that is not
    // standalone sends 0 and 1 as the last two.
    const HRESULT hr = server.InvokeHelper(
        kSendRevisionUtanVyk, DISPATCH_METHOD, VT_EMPTY, nullptr,
        VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BOOL VTS_BSTR VTS_PBSTR VTS_BOOL VTS_BOOL, customer.GetString(),
        name.GetString(), orgNumber.GetString(), fiscalYear.GetString(), folder.GetString(), 0, savePathIn.GetString(),
        &savePathOut, standalone ? 1 : 0, (silent || standalone) ? 1 : 0);
    // The text is copied and the BSTR freed before the result is tested, so the failure path does
    // not leak it.
    const CString returned = BstrToAnsi(savePathOut);
    SysFreeString(savePathOut);
    if (FAILED(hr))
        return false;
    // A silent run leaves the user's remembered folder as it was.
    if (!silent)
        SetLastDiskPath(returned);
    path = returned;
    return true;
}

void DeleteAuditWorkFiles()
{
    const CString folder = GetExportWorkFolder();
    // The names are built again from the current suffix, so the suffix must be the same as when
    // the set was written.
    for (const CString& name : CAuditFileNames(GetExportNameSuffix()).All())
        DeleteFile(folder + name);
    // Fails, as it should, while the folder still holds files.
    CString bare = folder;
    // "/tmp/a//" becomes "/tmp/a", while the length test keeps a lone "/" from becoming empty.
    while (bare.GetLength() > 1 && (bare.Right(1) == "/" || bare.Right(1) == "\\"))
        bare = bare.Left(bare.GetLength() - 1);
    RemoveDirectory(bare);

    // The older audit component's data, when no other process holds its lock.
    const CString old = BaseDataFolder() + "VykData/";
    FILE* lock = OpenFileStream(old + "VykData.lck", "rb");
    if (!lock)
        return;
    // The lock is tried without waiting. If another process holds it, the old data is left
    // untouched.
    if (flock(fileno(lock), LOCK_EX | LOCK_NB) != 0) {
        fclose(lock);
        return;
    }
    for (const char* name : kOldComponentFiles)
        DeleteFile(old + name);
    // Closing the stream also gives up the lock, so it stays open until the data files are gone.
    fclose(lock);
    DeleteFile(old + "VykData.lck");
    RemoveDirectory(old.Left(old.GetLength() - 1));
}

bool ExportAuditTransferFile(const CString& givenPath, bool interactive)
{
    CBokfData& data = GetBokfData();
    if (!data.m_IsOpen)
        return false;
    GetImportExportHost().CloseOtherWindows();
    const bool standalone = IsStandaloneStart();
    CString chosen;
    // The name is asked for before any file is written, so a cancel here leaves nothing to clean
    // up.
    if (interactive && standalone && !IsSilentMode()) {
        chosen = ChooseAuditFile();
        if (chosen.IsEmpty())
            return false;
    }

    CExportProgressDlg dialog;
    if (!dialog.PrepareExportPrinter()) {
        // The printer is released on this path as well, and the dialog is finished only if its
        // window was ever made.
        DeleteExportPrinter();
        if (dialog.IsWindow())
            dialog.Finish();
        return false;
    }
    dialog.SetStatusText(kAbortStatusId, LoadResString(IDS_AUDIT_STATUS));
    const bool setWritten = dialog.WriteAuditFileSet();
    PumpAbortMessages();
    dialog.Finish();
    DeleteExportPrinter();
    bool delivered = false;
    if (setWritten) {
        CExportProgressDlg rest;
        if (rest.PrepareExportPrinter()) {
            rest.SetStatusText(kAbortStatusId, LoadResString(IDS_AUDIT_STATUS));
            rest.WriteTaxTransferFile(true, nullptr, false);
            PumpAbortMessages();
            // A tax transfer file that could not be made leaves the set incomplete.
            const bool taxWritten = TaxTransferFileExists();
            // The remaining inputs are made only when the tax file exists. Without it nothing is
            // sent to the server, but both cleanups below still run.
            if (taxWritten) {
                rest.WriteGroupTransferFiles();
                PumpAbortMessages();
                rest.WriteScheduleActionsXmlFile();
                rest.WriteGeneralActionsXmlFile();
                PumpAbortMessages();
                WriteXmlExport(CString(), true);
            }
            DeleteGroupWorkFiles();
            CString path = givenPath;
            const bool transferred = taxWritten && TransferAuditBasis(path);
            DeleteAuditWorkFiles();
            delivered = transferred;
            if (transferred && interactive && standalone && !chosen.IsEmpty()) {
                // The server returns a folder, so the file's name is added from the organisation
                // number before the move.
                CString serverFile = path;
                AddBackslash(serverFile);
                serverFile += StrFormatRes(IDS_AUDIT_SERVER_FILE, data.GetOrgNumberText());
                // A failed move counts as not delivered, which gives the warning below and no
                // stamp.
                delivered = MoveToChosenName(serverFile, chosen);
                if (delivered && !IsSilentMode())
                    InfoBox(StrFormatRes(IDS_AUDIT_READY, chosen, data.m_FiscalYearStart, data.m_FiscalYearEnd));
            }
            if (!delivered) {
                Warn(LoadResString(IDS_AUDIT_FAILED));
            }
        }
        DeleteExportPrinter();
        if (rest.IsWindow())
            rest.Finish();
    } else {
        DeleteAuditWorkFiles();
        Warn(LoadResString(IDS_AUDIT_FAILED));
    }
    // The stamp tells of a transfer file that was delivered.
    if (delivered) {
        data.m_StatusStamps[STAMP_AUDIT_DATE] = StrFormat("%D", CPDate::CPDateToday());
        data.m_StatusStamps[STAMP_AUDIT_USER] = GetDataHost().GetUserSignature();
        data.SetModified(true);
    }
    return delivered;
}
