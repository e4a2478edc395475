/*
 * Writes the open closing to a SIE file in one of three forms: balances, all transactions or
 * booking orders. The commands registered at the end lead to ExportSieFile, which checks the
 * closing transactions, asks the user what the chosen form needs, takes the path from a file
 * dialog and hands the writing to the registered CSieWriterService. Status stamps are set only
 * after a successful export of booking orders. The functions share the global closing data, the
 * closing transaction store and a registered query that tells whether a transaction is being
 * edited.
 */
#include "mainwindow/SieExport.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/ClosingControlCount.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameBackup.h"
#include "platform/gui/SystemInfo.h"
#include "system/AppSupport.h"
#include "system/BackupEx.h"
#include "system/FileDialog.h"
#include "system/BackupStrings.h"
#include "system/CompanyFile.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/Date.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdint>

namespace {

// Null until SetClosingTransactionEditQuery is called; until then no transaction counts as being
// edited.
bool (*g_editQuery)() = nullptr;

// Looked up anew at each call, so a writer registered later is found; null while there is none.
CSieWriterService* Writer() { return GetStartupRegistry().GetService<CSieWriterService>(); }


// The user's signature as the lock page and the closing's transactions sign with it.
CString Signature() { return GetDataHost().GetUserSignature(); }

// Whether a transaction's debits and credits differ (sums in millionths; a sum that would
// overflow counts as unbalanced).
bool IsUnbalanced(const CTrans& transaction)
{
    // Whole millionths compare exactly: a debit of 100.50 adds 100500000 and a matching credit
    // takes it off again, leaving 0.
    int64_t difference = 0;
    for (int i = 0; i < transaction.GetRowCount(); ++i) {
        const CTransRad* row = transaction.GetRow(i);
        if (!row)
            continue;
        // The debit is added before the credit is subtracted, so the sum can overflow on the way
        // even when the final difference would fit.
        if (__builtin_add_overflow(difference, row->m_Debit.GetScaled(), &difference) ||
            __builtin_sub_overflow(difference, row->m_Credit.GetScaled(), &difference))
            return true;
    }
    return difference != 0;
}

struct CSieCommand
{
    int kind;
    const char* defaultName;
    const char* pattern;
    unsigned title; // the string of the dialog title
};

// ExportSieFile picks the entry by index and the index equals kind, so the order of the entries
// has to stay as it is.
const CSieCommand kCommands[] = {
    {0, "Bokslut.se", "*.se", IDS_CB_SIE_TITLE_BALANCES},
    {1, "%s_%s.se", "*.se", IDS_CB_SIE_TITLE_ALL},
    {2, "BokOrder.si", "*.si", IDS_CB_SIE_TITLE_ORDERS},
};

bool HasClosingTransactions()
{
    // Empty transactions do not count, so a store holding nothing else is treated as having
    // nothing to export.
    const CTransHanterare& store = GetClosingTransStore();
    for (int i = 0; i < store.GetCount(); ++i)
        if (const CTrans* t = store.GetTransactionAt(i); t && !t->IsEmpty())
            return true;
    return false;
}

} // namespace

void SetClosingTransactionEditQuery(bool (*query)()) { g_editQuery = query; }

CString GetSieFolder(bool readSetting)
{
    CString folder;
    if (IsStandaloneLayout()) {
        if (readSetting)
            if (CAppSupport* app = GetAppSupport())
                folder = app->GetProfileString(GetBackupProfileSection(), "SiePath", "").Left(260);
        if (folder.IsEmpty())
            folder = GetClosingDataFolder() + "SIE";
    } else {
        CString base;
        if (CProgramSession* app = GetProgramSession())
            base = app->m_activeData.baseFolder;
        // Trailing separators go first so that the parent is taken of the folder itself:
        // /data/base/ becomes /data/base, and SIE-Lager ends up beside it in /data. The length
        // test keeps a lone root separator.
        while (base.GetLength() > 1 && (base.Right(1) == "/" || base.Right(1) == "\\"))
            base = base.Left(base.GetLength() - 1);
        folder = GetParentFolder(base);
        AddBackslash(folder);
        folder += "SIE-Lager";
    }
    AddBackslash(folder);
    // Runs on each call, so the folder can appear even when the user then cancels the file dialog.
    if (!FolderExists(folder))
        CreateFolderPath(folder);
    return folder;
}

bool IsClosingTransactionBeingEdited()
{
    if (!g_editQuery || !g_editQuery())
        return false;
    PMessageBoxWarning(LoadResString(IDS_CB_SIE_FINISH_EDIT), "OK", 1, -1);
    return true;
}

bool ConfirmUnbalancedTransactions()
{
    // The closing control's rule decides when it is there; without it the sums are compared here.
    bool unbalanced = false;
    int findings = 0;
    CClosingControlService* checks = GetStartupRegistry().GetService<CClosingControlService>();
    // When the service returns false it gave no count; findings is then ignored and the sums are
    // compared instead.
    if (checks && checks->CountUnbalancedTransactions(findings)) {
        unbalanced = findings > 0;
    } else {
        const CTransHanterare& store = GetClosingTransStore();
        for (int i = 0; i < store.GetCount() && !unbalanced; ++i)
            if (const CTrans* t = store.GetTransactionAt(i))
                unbalanced = IsUnbalanced(*t);
    }
    if (!unbalanced)
        return true;
    const int answer = PMessageBoxWarning(LoadResString(IDS_CB_SIE_UNBALANCED),
                                          LoadResString(IDS_CB_SIE_UNBALANCED_BUTTONS), 2, 2);
    // Only answer 1 goes on with the export. Answer 3 opens a navigator page and still returns
    // false, so the caller stops.
    if (answer == 3)
        ShowNavigatorPage(14002);
    return answer == 1;
}

void ExportSieFile(bool withTransactions, bool all)
{
    CWaitCursor wait;
    CSieWriterService* writer = Writer();
    if (!writer)
        return;
    // The edit check comes first and ends the export by itself, so the user does not also get the
    // question about unbalanced transactions.
    if (IsClosingTransactionBeingEdited() || !ConfirmUnbalancedTransactions())
        return;
    CBokfData& data = GetBokfData();
    if (!data.m_IsOpen)
        return;
    // The flag all matters only together with withTransactions: (true, true) gives 1, (true,
    // false) gives 2, and without transactions the result is 0 either way.
    const CSieCommand& command = kCommands[!withTransactions ? 0 : all ? 1 : 2];
    const bool writable = !data.IsWriteProtected();
    // Stays true unless the user answers Ja to the question asked for kind 1.
    bool leaveOut = true;
    CString name = command.defaultName;
    if (command.kind == 2) {
        if (!HasClosingTransactions()) {
            PMessageBoxWarning(LoadResString(IDS_CB_SIE_NO_TRANSACTIONS), "OK", 1, -1);
            return;
        }
        if (!writable && PMessageBoxQuestion(LoadResString(IDS_CB_SIE_WRITE_PROTECTED),
                                             "&Ja;&Nej", 1, 2) != 1)
            return;
    } else if (command.kind == 1) {
        if (GetClosingTransStore().HasBokforesEj())
            leaveOut = PMessageBoxQuestion(LoadResString(IDS_CB_SIE_ASK_NOT_BOOKED),
                                           "&Ja;&Nej", 1, 2) != 1;
        CString company = GetCompanyNameForFileName(data.m_CompanyName);
        if (!IsStandaloneLayout())
            if (CProgramSession* app = GetProgramSession())
                company = app->m_activeData.customerNumber;
        name = StrFormat(command.defaultName, company, StrFormat("%D", data.m_FiscalYearEnd));
    }

    const CString filter = StrFormat(LoadResString(IDS_CB_SIE_FILTER), command.pattern, command.pattern);
    // Mid(2) drops the star and the dot, so the pattern for .se files gives the default extension
    // "se".
    CPFileDialog dialog(FALSE, CString(command.pattern).Mid(2), name, 0x0002 | 0x0004, filter, AfxGetMainWnd(),
                        GetSieFolder(true));
    dialog.SetTitle(LoadResString(command.title));
    if (dialog.DoModal() != IDOK)
        return;

    const bool ok = writer->Export(dialog.GetPathName(), command.kind, leaveOut) != 0;
    if (ok) {
        // Asked only once the file is written, so a failed or cancelled export leaves the
        // transactions unmarked.
        if (command.kind == 2 && writable &&
            PMessageBoxQuestion(LoadResString(IDS_CB_SIE_ASK_MARK_EXPORTED), "&Ja;&Nej", 1, 2) == 1)
            GetClosingTransStore().StampUnsavedTransactions();
        PMessageBoxInfo(LoadResString(command.title) + LoadResString(IDS_CB_SIE_DONE_SUFFIX), "OK");
    } else {
        PMessageBoxWarning(LoadResString(IDS_CB_SIE_ABORTED), "OK", 1, -1);
    }
    // The stamp tells of an export that happened: a failed one leaves the closing as it was.
    if (command.kind == 2 && ok) {
        // Set whichever way the question about marking was answered.
        data.m_StatusStamps[STAMP_SIE_POSTING_DATE] = StrFormat("%D", CPDate::CPDateToday());
        data.m_StatusStamps[STAMP_SIE_POSTING_USER] = Signature();
        data.SetModified(true);
    }
    GetDataHost().RefreshAllViews();
}

void RegisterSieExportCommands()
{
    CStartupRegistry& registry = GetStartupRegistry();
    // Evaluated when the command's state is updated, so the commands follow the opening of a
    // closing and the registration of a writer.
    auto enabled = [](CCmdUI* ui) { ui->Enable(Writer() && GetBokfData().m_IsOpen); };
    registry.ReplaceCommand(32886, [] { ExportSieFile(false, false); }, enabled);
    registry.ReplaceCommand(32888, [] { ExportSieFile(true, true); }, enabled);
    registry.ReplaceCommand(33042, [] { ExportSieFile(true, false); }, enabled);
}
