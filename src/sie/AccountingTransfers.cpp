/*
 * Fetches balances and vouchers from the linked accounting product, updates an open closing from
 * it, and sends closing transactions back to it. The three operations share one piece of state,
 * m_BookkeepingProduct in the closing data: it is settled first, by detection or by the program
 * choice, and then read again through LinkedKind to branch per product. Paths of SIE files are
 * handed between the product calls and the import or export code, except in the Quistra balance
 * update, which is a single call. The std::exception or CComError caught around a product call
 * ends as a plain failure result.
 */
#include "sie/AccountingTransfers.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/TransHanterare.h"
#include "integration/morvel/MorvelAPI.h"
#include "integration/pellor/PellorDdeLink.h"
#include "integration/pellor/PellorLocate.h"
#include "integration/quistra/IntegrationQuistra.h"
#include "mainwindow/MainFrameServices.h"
#include "mainwindow/SieExport.h"
#include "platform/com/Com.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TraceLog.h"
#include "sie/AccountingProgramDlg.h"
#include "sie/BureauStatusLink.h"
#include "sie/SieExportWriter.h"
#include "sie/SieImportCommands.h"
#include "system/BackupStrings.h"
#include "system/FileStatus.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/Date.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

enum : unsigned {
    IDS_AT_BUREAU_TOO_OLD = 35400,
    IDS_AT_NO_ACCESS = 35401,
    IDS_AT_NO_PROGRAM_FOR_CLIENT = 35402,
    IDS_AT_ASK_EXPORTED_BEFORE = 35403,
    IDS_AT_CANNOT_EXPORT_TO_PROGRAM = 35404,
    IDS_AT_EXPORT_DONE = 35405,
    IDS_AT_EXPORT_FAILED = 35406,
    IDS_AT_YES_NO = 35407,
    IDS_AT_PRODUCT_NEEDED = 35408,
};

// The bureau product's access question: the code of the closing program and the question's type.
constexpr const char* kAccessCode = "BF";
constexpr int kAccessQuestion = 5;
// Enough names for any folder; a folder with this many temporary files is left alone.
constexpr int kMaxTemporaryNames = 100000;

// The function-local static is built on first use. An empty std::function tests as false, which is
// how ChooseAccountingProgram knows to show the real dialog.
std::function<bool(CSelectAccountingPrgDlg&)>& ChoiceForTesting()
{
    static std::function<bool(CSelectAccountingPrgDlg&)> choose;
    return choose;
}

void Warn(const CString& text) { PMessageBoxWarning(text, "OK", 1, -1); }

// Only answer 1 counts as yes; any other result of the box is taken as a no.
bool AskYesNo(const CString& text) { return PMessageBoxQuestion(text, LoadResString(IDS_AT_YES_NO), 1, 2) == 1; }

// A missing session counts as stand-alone. A false result therefore also promises that
// GetProgramSession() is not null, which the Pellor branch of FetchFromAccountingProgram relies
// on.
bool IsStandalone()
{
    const CProgramSession* app = GetProgramSession();
    return !app || app->m_standalone;
}

// The closing's accounting-program kind; 0 while it has no value.
int LinkedKind()
{
    // A kind without a value and an explicit SIE-file choice give the same result, so both
    // commands open the program choice in either case.
    const CInt& kind = GetBokfData().m_BookkeepingProduct;
    return kind.GetState() == INT_STATE_VALUE ? kind.GetValue() : kProgramSieFile;
}

void SetLinkedKind(int kind)
{
    CInt& value = GetBokfData().m_BookkeepingProduct;
    value.SetValue(kind);
    value.OnValueChanged();
}

CString HyphenDate(const CPDate& date) { return date.FormatDate(2, '-'); }
CString CompactDate(const CPDate& date) { return date.FormatDate(2, 0); }

// The balance-sheet date: the closing's last day, the fiscal year's end when it has none.
CPDate BalanceSheetDate()
{
    const CBokfData& data = GetBokfData();
    // A valid but blank period end also falls back to the fiscal year's end; both tests must pass
    // for m_PeriodEnd to be used.
    return data.m_PeriodEnd.IsValid() && !data.m_PeriodEnd.IsBlank() ? data.m_PeriodEnd : data.m_FiscalYearEnd;
}

CString StartSignature()
{
    const CProgramSession* app = GetProgramSession();
    return app ? app->m_activeData.signature : CString();
}

// The number at the start of a text (0 when it starts with none).
int LeadingNumber(const CString& text)
{
    // Reads digits until the first other character: "20 beta" gives 20, "beta" gives 0.
    int value = 0;
    for (int i = 0; i < text.GetLength() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping above 100000 keeps a long digit run from overflowing: the value is at most
        // 100000 before a step, so it never passes 1000009.
        if (value > 100000)
            break;
    }
    return value;
}

void DeleteTemporary(const CString& path)
{
    // An empty path means that no file was made, so callers may pass one without checking.
    if (!path.IsEmpty())
        DeleteFileEx(path, true);
}

// Both temporary SIE files of a fetch go once the import has run.
struct CTemporaryFiles
{
    // The paths are filled in by the fetch and the files deleted when the object leaves scope,
    // also on an early exit or an exception. It must therefore live until ImportSieFiles has
    // returned. Copying is barred because a copy's destructor would delete files the other object
    // still names.
    CString first;
    CString second;
    CTemporaryFiles() = default;
    CTemporaryFiles(const CTemporaryFiles&) = delete;
    CTemporaryFiles& operator=(const CTemporaryFiles&) = delete;
    ~CTemporaryFiles()
    {
        DeleteTemporary(first);
        DeleteTemporary(second);
    }
};

// The imported files' note of the closing, naming the product.
void NoteImportFromProgram()
{
    // Called only after the import or balance fetch has reported success, so a failed update
    // leaves the source note and the modified flag alone.
    CBokfData& data = GetBokfData();
    data.m_SieImportSources = GetImportedFromLabel();
    data.SetModified(true);
}

// The Pellor program and company the link drives; false after the locating's own message.
bool LocatePellor(const CString& companyHint, CString& program, CString& company)
{
    // A find that reports success but leaves either text empty counts as not located, so callers
    // can use both without testing them again.
    return FindPellinProgramAndCompany(companyHint, program, company) && !program.IsEmpty() && !company.IsEmpty();
}

} // namespace

// ---- the temporary files -------------------------------------------------------------------

CString GetPostingOrderFile()
{
    CString folder = GetBokfData().GetClosingFolder();
    if (folder.IsEmpty()) {
        folder = GetSieFolder(true);
    } else {
        AddBackslash(folder);
        folder += "SIE-Lager";
        AddBackslash(folder);
        if (!FolderExists(folder))
            CreateFolderPath(folder);
    }
    // Numbers are tried from 1 upwards: with imp1.se and imp2.se present, the result is imp3.se.
    for (int n = 1; n <= kMaxTemporaryNames; ++n) {
        const CString path = folder + StrFormat("imp%d.se", n);
        if (FileExists(path))
            continue;
        // Claimed with an exclusive create: a name another run took in between is passed by.
        if (FILE* file = OpenFileStream(path, "wbx")) {
            // The stream is closed at once because only the name is wanted. The empty file stays
            // behind as the claim, so the caller has to delete it even when nothing is ever
            // written to it.
            std::fclose(file);
            return path;
        }
        // A failed create with no file of that name present is not a lost race but a folder that
        // cannot take the file, so trying further numbers would be pointless. If the file does
        // exist now, another run took the name and the loop goes on.
        if (!FileExists(path))
            return CString();
    }
    return CString();
}

// ---- the bureau product's access -------------------------------------------------------------

bool IsBureauVersionSupported(const CString& version)
{
    // Major and minor are compared as whole numbers, not as a decimal fraction: "5.20" gives 5 and
    // 20 and passes, "5.3" gives 5 and 3 and fails, and "5" without a dot has minor 0 and fails. A
    // text that is empty or does not start with a digit is refused.
    const int dot = version.Find('.');
    if (version.IsEmpty() || version[0] < '0' || version[0] > '9')
        return false;
    const int major = LeadingNumber(version);
    const int minor = dot < 0 ? 0 : LeadingNumber(version.Mid(dot + 1));
    return major > 5 || (major == 5 && minor >= 20);
}

bool CheckFennickAccess(std::initializer_list<const char*> accepted)
{
    CProgramSession* app = GetProgramSession();
    // These starts put no question and show nothing; the client kind is compared without regard to
    // case.
    if (!app || app->m_standalone || app->m_launcherData.clientKind.CompareNoCase("Fyrlink") == 0)
        return true;
    const CKHAppData& start = app->m_launcherData;
    // The kind is read from the closing, so it must be settled before this function is called. It
    // decides both the exception for old versions and the product the question is about.
    const int kind = LinkedKind();
    if (!IsBureauVersionSupported(start.bureauVersion)) {
        if (kind == kProgramPellor)
            return true;
        Warn(LoadResString(IDS_AT_BUREAU_TOO_OLD));
        return false;
    }
    const CBokfData& data = GetBokfData();
    // For question type 5 the two dates are not examined and not sent on; the kind is turned into
    // the product's key there. The answer is "1", "2", "911", or empty when the question could not
    // be put.
    const CString answer = ReportClientStatusToFennick(start.customerNumber, HyphenDate(data.m_FiscalYearStart),
                                                       HyphenDate(BalanceSheetDate()), start.signature, kAccessCode,
                                                       kAccessQuestion, kind);
    // The match is exact, so "911" and an empty answer end in the refusal below for the lists used
    // here, {"1", "2"} and {"1"}.
    for (const char* text : accepted)
        if (answer == text)
            return true;
    Warn(LoadResString(IDS_AT_NO_ACCESS));
    return false;
}

// ---- the program choice ----------------------------------------------------------------------

bool ChooseAccountingProgram(bool hideSieChoice)
{
    CSelectAccountingPrgDlg dialog;
    if (hideSieChoice)
        dialog.HideSieChoice();
    if (const auto& choose = ChoiceForTesting()) {
        if (!choose(dialog))
            return false;
        // The dialog's own OK handling does not run on this path, so the kind is written to the
        // closing and its change notification raised here.
        CInt& kind = GetBokfData().m_BookkeepingProduct;
        kind = static_cast<const CInt&>(dialog.m_Value);
        kind.OnValueChanged();
        return true;
    }
    return dialog.DoModal() == IDOK;
}

void SetAccountingProgramChoiceForTesting(std::function<bool(CSelectAccountingPrgDlg&)> choose)
{
    ChoiceForTesting() = std::move(choose);
}

// ---- the fetch of a new closing --------------------------------------------------------------

int FetchFromAccountingProgram(CString& balanceFile, CString& voucherFile, const CString& dateText,
                               const CString& pellorCompany)
{
    // The two output paths are assigned only just before returning 1; on 0 they keep what the
    // caller passed in. Nothing here deletes the fetched files, since the caller still has to read
    // them.
    const bool standalone = IsStandalone();
    if (standalone) {
        // The Quistra server is tried only when Morvel is not installed. With either one present
        // the user chooses, with the SIE choice hidden because a file choice names no product to
        // fetch from.
        if (CMorvelAPI::IsMorvelInstalled() || CIntegrationQuistra::EnsureQuistraServer()) {
            if (!ChooseAccountingProgram(true))
                return 0;
        } else {
            SetLinkedKind(kProgramPellor);
        }
    } else {
        // The kind has to be stored before the access check, which reads it through LinkedKind.
        SetLinkedKind(DetectBookkeepingProduct());
        if (!CheckFennickAccess({"1", "2"}))
            return 0;
    }
    // Read afresh from the closing, since the dialog or the detection above may just have changed
    // it.
    switch (LinkedKind()) {
    case kProgramMorvel: {
        if (CMorvelAPI::GetMorvelProgramFolder().IsEmpty())
            return 0;
        try {
            CMorvelAPI api;
            CString first, second;
            if (!api.FetchMorvelSieFiles(first, second, dateText))
                return 0;
            balanceFile = first;
            voucherFile = second;
            return 1;
        } catch (const std::exception&) {
            return 0;
        }
    }
    case kProgramPellor: {
        CString program, company;
        if (standalone) {
            if (!LocatePellor(pellorCompany, program, company))
                return 0;
        } else {
            // No null test is needed: standalone is false only when a session exists. Program and
            // company come from the start parameters, and only the program is required to be
            // non-empty.
            const CProgramSession* app = GetProgramSession();
            program = app->m_launcherData.bookkeepingProgram;
            company = app->m_launcherData.bookkeepingFolder;
            if (program.IsEmpty())
                return 0;
        }
        CString first, second;
        if (!GetSieFilesFromPellin(program, company, first, second, dateText, pellorCompany))
            return 0;
        balanceFile = first;
        voucherFile = second;
        return 1;
    }
    case kProgramQuistra: {
        if (!CIntegrationQuistra::EnsureQuistraServer())
            return 0;
        try {
            CString first, second;
            if (!CIntegrationQuistra::FetchSieFiles(first, second, dateText))
                return 0;
            balanceFile = first;
            voucherFile = second;
            return 1;
        } catch (const CComError&) {
            TraceLog("Hämta SIE-fil från Tovra Quistra misslyckades");
            return 0;
        }
    }
    // Reached for a plain SIE file or a kind without a case above. Only a start from the bureau
    // product gives a message; stand-alone mode returns 0 silently.
    default:
        if (!standalone)
            Warn(LoadResString(IDS_AT_NO_PROGRAM_FOR_CLIENT));
        return 0;
    }
}

// ---- 33039 -------------------------------------------------------------------------------------

void OnUpdateBalancesFromProgram()
{
    CBokfData& data = GetBokfData();
    if (!data.m_IsOpen)
        return;
    // Cancelling the choice leaves at once. After OK the kind may still be the SIE file, which
    // falls through to the default case below and fetches nothing.
    if (LinkedKind() == kProgramSieFile && !ChooseAccountingProgram(false))
        return;
    const CPDate yearStart = data.m_FiscalYearStart;
    // Balances that already hold the exported posting orders would count them twice.
    auto exportedQuestionRefused = [] {
        // The question comes only when exported transactions exist; with none, the result is false
        // and the update goes on unasked.
        return GetClosingTransStore().HasExported() && !AskYesNo(LoadResString(IDS_AT_ASK_EXPORTED_BEFORE));
    };
    // Cases that break reach the view refresh at the end even when nothing was imported, while a
    // refused question returns and leaves the views untouched.
    switch (LinkedKind()) {
    case kProgramMorvel:
        // The closing names a product this computer does not have: say so rather than nothing.
        if (CMorvelAPI::GetMorvelProgramFolder().IsEmpty()) {
            Warn(StrFormatRes(IDS_AT_PRODUCT_NEEDED, "Tovra Morvel"));
            break;
        }
        try {
            CMorvelAPI api;
            CTemporaryFiles files;
            // The chain keeps the order: import only after a successful fetch, note only after a
            // successful import. The files object lies inside the try block, so both files are
            // gone before the catch runs.
            if (api.FetchMorvelSieFiles(files.first, files.second, HyphenDate(BalanceSheetDate())) &&
                ImportSieFiles(files.first, files.second, yearStart, true))
                NoteImportFromProgram();
        } catch (const std::exception&) {
            // The product's failure was its own to tell.
        }
        break;
    case kProgramPellor: {
        // Asked before the program is located, so a refusal ends the command without looking for
        // Pellor at all.
        if (exportedQuestionRefused())
            return;
        CString program, company;
        if (!LocatePellor(CString(), program, company))
            break;
        CTemporaryFiles files;
        // The locating above chose the company: nothing is left for the fetch to find.
        if (GetSieFilesFromPellin(program, company, files.first, files.second, HyphenDate(yearStart), CString()) &&
            ImportSieFiles(files.first, files.second, yearStart, true))
            NoteImportFromProgram();
        break;
    }
    case kProgramQuistra:
        if (!CIntegrationQuistra::EnsureQuistraServer()) {
            Warn(StrFormatRes(IDS_AT_PRODUCT_NEEDED, "Tovra Quistra"));
            break;
        }
        // Asked only once the server is known to be there, so the user does not answer for an
        // update that cannot take place.
        if (exportedQuestionRefused())
            return;
        try {
            if (CIntegrationQuistra::FetchBalances(yearStart))
                NoteImportFromProgram();
        } catch (const CComError&) {
            TraceLog("Uppdatera saldon i Tovra Quistra misslyckades");
        }
        break;
    default: break;
    }
    GetDataHost().RefreshAllViews();
}

// ---- 33041 -------------------------------------------------------------------------------------

void OnExportPostingOrders()
{
    CBokfData& data = GetBokfData();
    if (!data.m_IsOpen)
        return;
    if (LinkedKind() == kProgramSieFile && !ChooseAccountingProgram(false))
        return;
    // The checks run left to right and stop at the first that fails, so a user without access is
    // not asked about unbalanced transactions. Only "1" is accepted here, while the fetch of a new
    // closing also takes "2".
    if (!CheckFennickAccess({"1"}) || !ConfirmUnbalancedTransactions() || IsClosingTransactionBeingEdited())
        return;
    // A write-protected closing can still be exported if the user agrees, but the later question
    // about marking the transactions as exported is then left out.
    const bool writable = !data.IsWriteProtected();
    if (!writable && !AskYesNo(LoadResString(IDS_CB_SIE_WRITE_PROTECTED)))
        return;
    CTransHanterare& store = GetClosingTransStore();
    if (!store.HasUnexported()) {
        Warn(LoadResString(IDS_CB_SIE_NO_TRANSACTIONS));
        return;
    }

    // The name is already claimed on disk at this point, so each way out below has to delete the
    // file. An empty path skips the writer and ends in the aborted message.
    const CString file = GetPostingOrderFile();
    int count = 0;
    bool written = false;
    if (!file.IsEmpty()) {
        CExpSIE writer;
        written = writer.Export(file, 2, count, true);
    }
    if (!written) {
        DeleteTemporary(file);
        Warn(LoadResString(IDS_CB_SIE_ABORTED));
        return;
    }

    const CPDate yearStart = data.m_FiscalYearStart;
    bool exported = false;
    // Each product gets its date in its own form: Pellor the hyphenated first day of the year,
    // Morvel the compact balance-sheet date and the transaction count, Quistra the compact date
    // and the year start.
    switch (LinkedKind()) {
    case kProgramPellor: {
        CString program, company;
        exported = LocatePellor(CString(), program, company) &&
                   ImportSieIntoPellin(company, HyphenDate(yearStart), program, file);
        break;
    }
    case kProgramMorvel:
        // Without Morvel there is no company to choose and nothing to send to.
        if (CMorvelAPI::GetMorvelProgramFolder().IsEmpty())
            break;
        try {
            CMorvelAPI api;
            exported = api.ExportClosingPostings(file, CompactDate(BalanceSheetDate()), count);
        } catch (const std::exception&) {
            exported = false;
        }
        break;
    case kProgramQuistra:
        try {
            exported = CIntegrationQuistra::ExportClosingPostings(CompactDate(BalanceSheetDate()), file, yearStart);
        } catch (const CComError&) {
            TraceLog("Uppdatera saldon i Tovra Quistra misslyckades");
            exported = false;
        }
        break;
    // Reached when the user picked the SIE file in the choice above, which does not hide it in
    // this command. Returning here skips the result messages and the status stamps.
    default:
        DeleteTemporary(file);
        Warn(LoadResString(IDS_AT_CANNOT_EXPORT_TO_PROGRAM));
        return;
    }

    // The transactions are marked only after the product took them and the user agreed; otherwise
    // they stay unexported and can be sent again.
    if (exported && writable && AskYesNo(LoadResString(IDS_CB_SIE_ASK_MARK_EXPORTED)))
        store.StampUnsavedTransactions();
    DeleteTemporary(file);
    if (exported)
        PMessageBoxInfo(StrFormat(LoadResString(IDS_AT_EXPORT_DONE), GetAccountingProgramName()), "OK");
    else
        Warn(StrFormat(LoadResString(IDS_AT_EXPORT_FAILED), GetAccountingProgramName()));
    // The stamp tells of posting orders the product took: a failed export leaves the closing
    // as it was.
    if (exported) {
        data.m_StatusStamps[STAMP_PROGRAM_POSTING_DATE] = HyphenDate(CPDate::CPDateToday());
        data.m_StatusStamps[STAMP_PROGRAM_POSTING_USER] = StartSignature();
        data.SetModified(true);
    }
    GetDataHost().RefreshAllViews();
}

void RegisterAccountingTransfers()
{
    CStartupRegistry& registry = GetStartupRegistry();
    registry.ReplaceCommand(33039, OnUpdateBalancesFromProgram);
    registry.ReplaceCommand(33041, OnExportPostingOrders);
}
