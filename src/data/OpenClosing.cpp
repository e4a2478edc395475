#include "data/OpenClosing.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/ClosingSection.h"
#include "data/ConvertClosing.h"
#include "data/DamagedFile.h"
#include "data/DataHost.h"
#include "data/DataStrings.h"
#include "data/DbfFile.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "data/NewClosing.h"
#include "data/Nyckeltal.h"
#include "data/TransHanterare.h"
#include "data/YearColumns.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TraceLog.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/ReadFile.h"
#include "values/StrUtil.h"

#include <cstdlib>
#include <utility>

namespace {

COpenClosingHost g_defaultHost;
COpenClosingHost* g_host = nullptr;
CBackupBeforeConvertFn g_backup;
bool g_sruConversion = false;

const char kDataFileName[] = "BlkData.bin";
const char kTempFileName[] = "~BlkData.tmp";
// The attachments' store is written through a temporary of its own name beside it.
const char kAttachmentsTempFileName[] = "~BlkFiles.tmp";

int CompanyFormFromText(CString text)
{
    text.Trim();
    return text.IsEmpty() ? 0 : std::atoi(text);
}

bool FileExistsAt(const CString& path)
{
    uint32_t attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Step 2: the company form the read works with.
void TakeCompanyForm(const ClosingReadParams& params)
{
    COpenClosingHost& host = GetOpenClosingHost();
    int form = host.GetCompanyForm();
    if (GetDataHost().IsCompanyEdition() && (form == 0 || form == -1) && !params.companyFolder.IsEmpty()) {
        form = CompanyFormFromText(host.ReadCompanyFileForm(params.companyFolder));
        host.SetCompanyForm(form);
    }
    int chosen = host.GetChosenNewClosingForm();
    if (chosen > 0 && form <= 0)
        host.SetCompanyForm(chosen);
}

CConversionReportSource* g_reportSource = nullptr;

// Step 4: the statement templates. True when an old template tree was split; its conversion
// messages go into the report, which is shown once the closing is read.
bool LoadTemplates(int version, std::vector<CString>& report)
{
    COpenClosingHost& host = GetOpenClosingHost();
    CBokfData& data = GetBokfData();
    CString oldTree = data.BuildBinFolderPath("TrBmall.bin");
    const bool converted = version < 33 && FileExistsAt(oldTree);
    if (converted)
        host.ConvertOldTemplateTree(oldTree);
    else
        host.LoadStatementTemplates(data.BuildBinFolderPath(""));
    if (version <= 132)
        host.UpdateStatementTemplates(version);
    if (converted)
        report = host.TakeConversionMessages();
    return converted;
}

// Step 6: the annual report's documents and the conversions of older ones. False when the
// closing's report exists and no byte of it can be read; a report that reads only in part, or
// not at all, has been set aside by the report's own load and the closing opens without it.
bool ConvertReportDocuments(int version)
{
    COpenClosingHost& host = GetOpenClosingHost();
    CRepElement* document = host.LoadReportDocuments();
    if (!document)
        return !host.ReportDocumentsFailed();
    if (version < 55)
        host.ConvertReportDocument(REPCONV_CURRENT_YEAR_TEXTS);
    if (version < 57)
        host.ConvertReportDocument(REPCONV_CURRENT_YEAR_TEXTS_SPECIAL);
    if (version <= 35) {
        CRepVisitorUpdateVersion visitor;
        visitor.VisitDocument(*document);
    }
    if (version <= 55)
        host.ConvertReportDocument(REPCONV_DOCUMENT_IDS);
    if (version <= 67)
        host.ConvertReportDocument(REPCONV_DOCUMENT_IDS2);
    if (version <= 132)
        host.ConvertReportDocument(REPCONV_VERSION_STEP);
    if (version < 46)
        host.ConvertReportDocument(REPCONV_COLUMN_WIDTHS);
    return true;
}

// Step 8: the share text of files below 91.
void UpdateSharesText()
{
    COpenClosingHost& host = GetOpenClosingHost();
    CBokfData& data = GetBokfData();
    CString shares = host.BuildSharesText();
    if (shares.IsEmpty())
        return;
    if (!data.m_SharesText.IsEmpty() && data.m_SharesText != shares)
        host.ReplaceInNodeAndTemplateTexts(data.m_SharesText, shares);
    if (data.m_SharesText != "xx aktier" && shares != "xx aktier")
        host.ReplaceInNodeAndTemplateTexts("xx aktier", shares);
    data.m_SharesText = shares;
}

// The company form once the closing is read: false when the open must stop.
bool CheckCompanyFormAfterLoad(const ClosingReadParams& params)
{
    COpenClosingHost& host = GetOpenClosingHost();
    CDataHost& data = GetDataHost();
    if (data.IsCompanyEdition()) {
        // An unattended open (the automation server) has nobody to ask.
        if (params.companyFolder.IsEmpty() || data.IsUnattended())
            return true;
        CString form = host.ReadCompanyFileForm(params.companyFolder);
        form.Trim();
        if (form.IsEmpty() || form == "0")
            return host.AskCompanyForm(params.closingName, host.ReadCompanyFileName(params.companyFolder),
                                  params.companyFolder);
        return true;
    }
    if (data.IsUnattended())
        return true;
    int form = host.GetCompanyForm();
    if (form == 0) {
        CString text;
        text.Format(LoadResString(IDS_OPEN_COMPANY_FORM_MISSING).GetString(), LoadResString(IDS_OPEN_LAUNCHER_NAME).GetString());
        PMessageBoxWarning(text, "OK", 1, -1);
        return false;
    }
    if (form == -1 && !params.companyFolder.IsEmpty())
        host.SetCompanyForm(CompanyFormFromText(host.ReadCompanyFileForm(params.companyFolder)));
    return true;
}

// The field codes of closings older than 119: trading partnerships and associations get the
// codes of the current tax year, with the user's consent.
void OfferSruUpdate(const ClosingReadParams& params)
{
    int form = GetOpenClosingHost().GetCompanyForm();
    if (form != 2 && form != 3)
        return;
    g_sruConversion = true;
    if (GetDataHost().IsUnattended()) {
        UpdateSruCodes();
    } else if (params.interactive) {
        unsigned id = form == 3 ? IDS_OPEN_SRU_TRADING_PARTNERSHIP : IDS_OPEN_SRU_ASSOCIATION;
        if (PMessageBoxQuestion(LoadResString(id), LoadResString(IDS_OPEN_YES_NO), 1, -1) == 1)
            UpdateSruCodes();
    }
    g_sruConversion = false;
}

// Step 11; false when the open fails after all (the company form is missing).
bool AfterSuccessfulLoad(const ClosingReadParams& params, int version)
{
    COpenClosingHost& host = GetOpenClosingHost();
    CBokfData& data = GetBokfData();
    GetKontoHanterare().SortAccounts();
    host.RelinkSchedulesToRows();
    host.UpdateScheduleStatus();
    CNyckeltalsHandler().Compute(true);
    host.FillReportFieldValues();
    // The old tables stay until the converted closing has been saved (OpenClosingFolder).
    if (!CheckCompanyFormAfterLoad(params))
        return false;
    if (!data.GetMappingTable())
        host.CreateMappingTable();
    if (host.GetChosenNewClosingForm() > 0 && version < 97)
        UpdateSruCodes();
    if (version < 119)
        OfferSruUpdate(params);
    if (version < 107)
        host.RoundFirstSchedule75();
    host.AfterLoadSchedules();
    if (!GetDataHost().IsCompanyEdition())
        host.DetectBookkeepingProduct(data.m_BookkeepingProduct);
    return true;
}

// Steps 2 to 14 after a header that may be read on.
int LoadAfterHeader(const ClosingReadParams& params, int version)
{
    COpenClosingHost& host = GetOpenClosingHost();
    CBokfData& data = GetBokfData();
    CPCacheFile& file = *params.file;

    TakeCompanyForm(params);
    // A damaged old table fails the open like a damaged closing file: nothing is converted.
    bool ok = LoadOldDbaseTables(data.GetClosingFolder(), version);
    std::vector<CString> report;
    const bool templatesSplit = LoadTemplates(version, report);

    ok = ok && ReadClosingSections(file, version);
    if (ok) {
        host.RelinkSchedulesToRows();
        ok = ConvertReportDocuments(version);
    }
    if (ok) {
        if (version < 91)
            UpdateSharesText();
        host.RelinkTreeNodesToTemplateRows();
        RepairVoucherSeries(version, params.interactive);
    }
    SetCurrentReadLevel(-1);
    data.m_IsOpen = ok ? 1 : 0;
    if (!ok) {
        ReportClosingReadFailure(params, DamagedClosingFileText(IDS_CANNOT_READ_DATA_FILE));
        if (params.messageShownOut)
            *params.messageShownOut = true;
        return CLOSINGREAD_FAILED;
    }
    if (!AfterSuccessfulLoad(params, version))
        return CLOSINGREAD_NOT_OPENED;
    if (version < 104)
        GetKontoHanterare().EnsureStandardBaseAccounts();
    // The chart and the schedules are read: the report gets the template findings of a split
    // template tree and the schedules to look over.
    if (templatesSplit)
        host.AppendTemplateConversionLines(report);
    host.AppendScheduleConversionLines(report, version);
    ShowConversionMessages(report);
    data.SetModified(false);
    return CLOSINGREAD_OK;
}

// The "~BlkData.tmp" that a failed save left behind, unless it was there before.
void RemoveTempFileOfFailedSave(bool existedBefore)
{
    CString temp = GetBokfData().BuildBinFolderPath(kTempFileName);
    if (!existedBefore && FileExistsAt(temp))
        DeleteFile(temp);
}

// A save that was stopped (the program killed, the machine off) leaves its temporary files in the
// bin folder: the closing file's, and those of the files written through a temporary beside
// them. The closing's own files are whole, so the rest only takes room; it goes once the
// closing is locked, unless the closing may not be written.
void RemoveFilesOfAnInterruptedSave()
{
    CBokfData& data = GetBokfData();
    if (data.IsWriteProtected())
        return;
    std::vector<CString> temporaries;
    temporaries.push_back(data.BuildBinFolderPath(kTempFileName));
    temporaries.push_back(data.BuildBinFolderPath(kAttachmentsTempFileName));
    std::vector<FindData> found;
    if (FindFiles(data.BuildBinFolderPath(".*.tmp-??????"), found))
        for (const FindData& entry : found)
            if (!(entry.attributes & FILE_ATTRIBUTE_DIRECTORY))
                temporaries.push_back(data.BuildBinFolderPath(entry.name));
    for (const CString& path : temporaries)
        if (FileExistsAt(path))
            DeleteFile(path);
}

// A converted closing is written in the current format; then its old tables go.
bool SaveConvertedClosing()
{
    CBokfData& data = GetBokfData();
    bool tempExisted = FileExistsAt(data.BuildBinFolderPath(kTempFileName));
    if (!SaveClosingFile()) {
        RemoveTempFileOfFailedSave(tempExisted);
        return false;
    }
    data.SetModified(false);
    DeleteOldDbaseTables(data.GetClosingFolder());
    return true;
}

} // namespace

void COpenClosingHost::AppendTemplateConversionLines(std::vector<CString>& lines)
{
    if (g_reportSource)
        g_reportSource->AppendTemplateLines(lines);
}

void COpenClosingHost::AppendScheduleConversionLines(std::vector<CString>& lines, int version)
{
    if (g_reportSource)
        g_reportSource->AppendScheduleLines(lines, version);
}

CConversionReportSource* SetConversionReportSource(CConversionReportSource* source)
{
    CConversionReportSource* previous = g_reportSource;
    g_reportSource = source;
    return previous;
}

int COpenClosingHost::GetCompanyForm()
{
    return GetDataHost().GetCompanyFormCode();
}

COpenClosingHost& GetOpenClosingHost()
{
    return g_host ? *g_host : g_defaultHost;
}

COpenClosingHost* SetOpenClosingHost(COpenClosingHost* host)
{
    COpenClosingHost* previous = g_host;
    g_host = host;
    return previous;
}

int LoadClosingFile(const ClosingReadParams& callerParams)
{
    ClosingReadParams params = callerParams;
    bool shown = false;
    params.messageShownOut = &shown;
    int result = ReadClosingHeader(params);
    CPCacheFile& file = *params.file;
    const int version = file.m_nVersion;
    bool headerOnly = params.probe || params.headerOnly || version > kClosingFormatVersion;
    if (result == CLOSINGREAD_OK && !headerOnly) {
        result = ConfirmConversion(params, version);
        if (result == CLOSINGREAD_OK)
            result = LoadAfterHeader(params, version);
    }
    SetCurrentReadLevel(-1);
    if (result == CLOSINGREAD_FAILED || result == CLOSINGREAD_NOT_OPENED)
        ResetClosingModel();
    if (callerParams.messageShownOut)
        *callerParams.messageShownOut = shown;
    return result;
}

void FinishClosingLoad()
{
    std::vector<CTemplateRowKind> rows = GetOpenClosingHost().GetBalanceSheetTemplateRows();
    auto& ref = GetBokfData().m_TemplateRowRef;
    // A reference to a heading row moves to the second reference when the heading is followed
    // by more rows up to the next row of kind 0 or the end marker, and that row is not the last.
    auto move = [&](size_t first, size_t second) {
        if (ref[first] == -1)
            return;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].id != ref[first])
                continue;
            size_t j = i + 1;
            while (j < rows.size() && rows[j].kind != 0 && rows[j].kind != 6)
                ++j;
            if (j + 1 < rows.size()) {
                ref[second] = ref[first];
                ref[first] = -1;
            }
            return;
        }
    };
    move(0, 1);
    move(3, 4);
}

void UpdateSruCodes()
{
    CMappingStore* mapping = GetBokfData().GetMappingTable();
    if (!mapping)
        return;
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        CKonto& account = *chart.GetAccountAt(i);
        CBaseChartEntry entry;
        bool found = account.m_BaseAccount != 0 && mapping->FindBaseAccount(account.m_BaseAccount, entry);
        account.m_FieldCode1 = found ? entry.fieldCode1 : 0;
        account.m_FieldCode2 = found ? entry.fieldCode2 : 0;
        CBaseChartEntry credit;
        found = account.m_BaseAccountCredit != 0 && mapping->FindBaseAccount(account.m_BaseAccountCredit, credit);
        account.m_FieldCode1Credit = found ? credit.fieldCode1 : 0;
        account.m_FieldCode2Credit = found ? credit.fieldCode2 : 0;
    }
}

bool IsSruConversionRunning()
{
    return g_sruConversion;
}

// ---- the dBase tables of older closings ---------------------------------------------------

bool LoadOldDbaseTables(const CString& closingFolder, int version)
{
    if (version < 75)
        GetKontoHanterare().LoadKontoTable(closingFolder);
    bool damaged = false;
    if (version < 79)
        GetClosingTransStore().ReadTables(closingFolder, &damaged);
    if (damaged)
        return false;
    if (version < 83)
        GetOpenClosingHost().LoadOldActionTables(closingFolder);
    return true;
}

const std::vector<const char*>& OldDbaseTableFiles()
{
    static const std::vector<const char*> files = {
        "KONTO.DBF",  "KONTO.MDX",   "VERIF.DBF",   "VERIF.DBT",   "VERIF.MDX",   "VERRAD.DBF", "VERRAD.MDX",
        "BILATGE.DBF", "BILATGE.DBT", "BILATGE.MDX", "RRKOMME.DBF", "RRKOMME.DBT", "RRKOMME.MDX",
    };
    return files;
}

bool DeleteOldDbaseTables(const CString& closingFolder)
{
    bool ok = true;
    for (const char* name : OldDbaseTableFiles()) {
        CString path = TableFilePath(closingFolder, name);
        if (FileExistsAt(path) && !DeleteFile(path))
            ok = false;
    }
    return ok;
}

// ---- the open of a closing folder ---------------------------------------------------------

void SetBackupBeforeConvert(CBackupBeforeConvertFn backup)
{
    g_backup = std::move(backup);
}

static CString& SafetyCopyLabel()
{
    static CString label;
    return label;
}

const CString& GetSafetyCopyLabel()
{
    return SafetyCopyLabel();
}

bool BackupBeforeConvert(const CString& closingFolder)
{
    if (g_backup)
        return g_backup(closingFolder);
    return WriteSafetyCopyBeforeConvert(closingFolder);
}

int OpenClosingFolder(const COpenClosingRequest& request)
{
    CBokfData& data = GetBokfData();
    ResetClosingModel();
    data.SetClosingFolder(request.folder);
    auto stage = [&request](COpenClosingStage reached) {
        if (request.stageOut)
            *request.stageOut = reached;
    };
    stage(COpenClosingStage::Lock);
    if (!data.LockDataFolder()) {
        ResetClosingModel();
        return CLOSINGREAD_FAILED;
    }
    RemoveFilesOfAnInterruptedSave();
    stage(COpenClosingStage::OpenFile);
    CPReadFile file;
    const CString path = data.BuildBinFolderPath(kDataFileName);
    if (!file.Open(path, CFile::typeBinary | CFile::shareDenyWrite | CFile::modeRead)) {
        CString text;
        text.Format(LoadResString(IDS_CANNOT_OPEN_PATH).GetString(), path.GetString());
        text = DamagedDataFileText(text, path);
        if (!request.silent)
            PMessageBoxWarning(text, "OK", 1, -1);
        else if (request.messageOut)
            *request.messageOut = text;
        ResetClosingModel();
        return CLOSINGREAD_FAILED;
    }
    stage(COpenClosingStage::Read);
    // A check reads the head only: nothing is converted, copied or saved.
    const bool mayConvert = request.allowConvert && !request.checkOnly;
    int version = -1;
    if (mayConvert) {
        ProbeClosingFile(file, &version);
        if (version >= 4 && version < kClosingFormatVersion) {
            data.UnlockDataFolder();
            SafetyCopyLabel() = request.safetyCopyLabel;
            const bool copied = BackupBeforeConvert(request.folder);
            SafetyCopyLabel().Empty();
            if (!copied)
                TraceLog("CMainframe::DoFileOpen: DoBackupBeforeConvert() failed.");
            data.SetClosingFolder(request.folder);
            stage(COpenClosingStage::Lock);
            if (!data.LockDataFolder()) {
                file.Close();
                ResetClosingModel();
                return CLOSINGREAD_FAILED;
            }
            stage(COpenClosingStage::Read);
        }
    }

    ClosingReadParams params;
    params.file = &file;
    params.interactive = request.interactive;
    params.silent = request.silent;
    params.closingName = request.closingName;
    params.companyFolder = request.companyFolder;
    params.versionOut = &version;
    params.headerOnly = request.checkOnly;
    params.messageOut = request.messageOut;
    int result = LoadClosingFile(params);
    if (result == CLOSINGREAD_OK && !request.checkOnly)
        FinishClosingLoad();
    file.Close();
    if (result != CLOSINGREAD_OK) {
        ResetClosingModel();
        return result;
    }
    if (request.checkOnly)
        return CLOSINGREAD_OK;

    // Only a closing whose old file was offered to the safety copy is saved over.
    bool converted = mayConvert && version >= 4 && version < kClosingFormatVersion &&
                     !GetClosingFileState().saveForbidden;
    if (converted && !GetBokfData().IsWriteProtected() && !SaveConvertedClosing()) {
        ResetClosingModel();
        return CLOSINGREAD_FAILED;
    }
    if (!GetOpenClosingHost().LoadOleAttachments()) {
        CString text = LoadResString(IDS_OLE_ATTACHMENTS_FAILED);
        if (!request.silent)
            PMessageBoxWarning(text, "OK", 1, -1);
        else if (request.messageOut)
            *request.messageOut = text;
        ResetClosingModel();
        return CLOSINGREAD_FAILED;
    }
    return CLOSINGREAD_OK;
}
