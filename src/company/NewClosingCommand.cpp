#include "company/NewClosingCommand.h"

#include "company/AnnualReportDeletion.h"
#include "company/CompanyPeriod.h"
#include "company/CompanyTypeDlg.h"
#include "company/NewClosingPages.h"
#include "company/StartGuidePages.h"
#include "report/ReportCtrl.h"
#include "report/ReportKindDefault.h"
#include "sie/AccountingProgramDlg.h"
#include "sie/AccountingTransfers.h"
#include "system/FileStatus.h"
#include "statements/StatementLoad.h"

#include "data/BasEquity.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "data/TransHanterare.h"
#include "mapping/ChartMapping.h"
#include "pages/mapping/KopplingsGridData.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/BureauStatusService.h"
#include "mainwindow/DeleteDlg.h"
#include "mainwindow/ImportExportCommands.h"
#include "mainwindow/MainFrameBackup.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameServices.h"
#include "mainwindow/OpenDlg.h"
#include "mainwindow/ScheduleTree.h"
#include "mainwindow/SieExport.h"
#include "app/AppSettings.h"
#include "app/NavigateBar.h"
#include "app/ProgramSession.h"
#include "app/StartupRegistry.h"
#include "system/BackupEx.h"
#include "system/CompanyFile.h"
#include "data/ClosingFile.h"
#include "values/OrgNo.h"
#include "values/StrFormat.h"
#include "platform/os/Clock.h"
#include "sie/ImportSieKonto.h"
#include "sie/SieImportCommands.h"
#include "system/AppSupport.h"
#include "system/Folder.h"
#include "system/Path.h"
#include "system/MessageBox.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/FileSystem.h"
#include "system/SieFile.h"
#include "values/StrUtil.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

enum : unsigned {
    IDS_NC_ASK_ABORT = 29900,
    IDS_NC_YES_NO = 29901,
    IDS_NC_BASE_CHART_UNREADABLE = 29902,
    IDS_NC_CANNOT_CREATE = 29903,
    IDS_NC_OTHER_ORGNO = 29904,
    IDS_NC_GO_ON_CANCEL = 29905,
    IDS_NC_NO_TEMP_FOLDER = 29906,
    IDS_NC_NO_TEMP_BIN = 29907,
    IDS_NC_BAD_NAME = 29911,
    IDS_NC_NAME_TAKEN = 29912,
    IDS_NC_CHART_WILL_GO = 29913,
    IDS_NC_UNLINKED = 29914,
    IDS_NC_IMPORT_AGAIN = 29915,
    IDS_NC_YES_NO_CANCEL = 29916,
    IDS_NC_DOT_ORGNO = 29917,
    IDS_NC_FILE_ORGNO_UNUSABLE = 29923,
    IDS_NC_FILE_ORGNO_MISSING = 29924,
    IDS_NC_FILE_COMPANY_FORM = 29925,
    IDS_NC_CLASS9_OUTSIDE = 29926,
    IDS_NC_OK = 29920,
    IDS_NC_STATUS_STARTED = 29922,
    IDS_NC_BUREAU_PRODUCT = 34247,
};

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

bool PathExists(const CString& path)
{
    struct stat info {};
    return !path.IsEmpty() && ::stat(path, &info) == 0;
}

bool MakeFolder(const CString& path) { return ::mkdir(path, 0777) == 0; }

CString WithSeparator(CString folder)
{
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/')
        folder += '/';
    return folder;
}


void Warn(unsigned id) { PMessageBoxWarning(LoadResString(id), LoadResString(IDS_NC_OK)); }

bool IsValidName(const CString& name) { return name.FindOneOf("/\\:*?\"<>|.") < 0; }

// The check of page 121's name and of the finishing: an invalid or a taken name is told.
bool TargetNameUsable(const CString& companyFolder, const CString& name, CString& target)
{
    target = companyFolder + name;
    if (name.IsEmpty() || !IsValidName(name)) {
        Warn(IDS_NC_BAD_NAME);
        return false;
    }
    if (PathExists(target)) {
        Warn(IDS_NC_NAME_TAKEN);
        return false;
    }
    return true;
}

// "YYYY-MM-DD" of a date, empty for none.
CString DateText(const CPDate& date)
{
    if (!date.IsValid() || date.IsBlank())
        return CString();
    return StrFormat("%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
}

// A sub-folder holding "bin/BlkData.bin" (the names in any case) is a closing.
bool HasClosings(const CString& companyFolder) { return !ListClosingFolders(companyFolder).empty(); }

NewClosingPageRunner& ProgramPageRunner()
{
    static NewClosingPageRunner runner;
    return runner;
}

} // namespace

CString WithoutSeparator(CString folder)
{
    while (folder.GetLength() > 1 && folder[folder.GetLength() - 1] == '/')
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

// ---- the program's services ---------------------------------------------------------------------

bool CNewClosingServices::IsStandalone()
{
    CProgramSession* app = GetProgramSession();
    return app && app->m_standalone;
}

bool CNewClosingServices::IsReadOnly() { return false; }

CString CNewClosingServices::GetBaseDataFolder()
{
    return WithSeparator(IsStandalone() ? GetOpenDialogRoot() : CString(GetAppSupport() ? GetAppSupport()->dataFolder : ""));
}

bool CNewClosingServices::CloseOpenClosing()
{
    CMainFrame* frame = GetMainFrame();
    if (frame && (!frame->CloseOtherMDIChildren(nullptr) || !frame->SaveIfModified()))
        return false;
    if (GetBokfData().m_IsOpen)
        ResetClosingModel();
    if (frame)
        RebuildNavigator();
    return true;
}

bool CNewClosingServices::CreateCompanyFolder(const CString&, const CString& orgNumber, const CString& name,
                                              int companyForm, CString& companyFolder)
{
    // The folder lies below the program's base data folder, which the run's base folder is.
    // GetCompanyFolderPath refuses a number that cannot name a folder (after its warning).
    const CString folder = ::GetCompanyFolderPath(orgNumber, CString());
    if (folder.IsEmpty())
        return false;
    const bool existed = PathExists(folder);
    if (!::CreateCompanyFolder(orgNumber, name, companyForm)) {
        // A step that failed after the folder was made leaves nothing half made; a folder that
        // was there before is never touched.
        if (!existed && PathExists(folder))
            DeleteFolderTree(folder);
        return false;
    }
    companyFolder = WithoutSeparator(folder);
    return !companyFolder.IsEmpty();
}

bool CNewClosingServices::WriteCompanyFile(const CString& companyFolder, const CString& name, int companyForm)
{
    return WriteBolagBin(WithSeparator(companyFolder), name, companyForm);
}

int CNewClosingServices::GetNextOpenCompanyForm() { return GetNewClosingCompanyForm(); }
void CNewClosingServices::SetNextOpenCompanyForm(int form) { SetNewClosingCompanyForm(form); }

bool CNewClosingServices::OpenCopiedClosing(const CString& folder)
{
    CMainFrame* frame = GetMainFrame();
    CString message;
    return frame && frame->DoFileOpen(folder, false, false, true, message, false, CString(), CString(), false, 0) == 1;
}

void CNewClosingServices::LoadTemplatesAndDocuments()
{
    LoadStatementTemplates();
    LoadAnnualReportDocuments();
}

void CNewClosingServices::LoadStatementTemplates()
{
    // A new closing, a changed framework and a request to recreate the statements all take the
    // standard templates of the closing's settings, even where the copied closing has its own.
    LoadBrRrTemplates(true, true, true);
}

void CNewClosingServices::DeleteAnnualReport()
{
    // The registered removal also clears the keep-a-copy flags of the report that goes; without
    // one, the document goes all the same.
    if (CAnnualReportDeletion* deletion = GetStartupRegistry().GetService<CAnnualReportDeletion>())
        deletion->DeleteAnnualReportDocument(CString());
    else
        DeleteAnnualReportDocument(CString());
}

void CNewClosingServices::LoadAnnualReportDocuments()
{
    // At a first start nothing has been opened yet, so no report controller is registered; the
    // closing the guide makes must get one, or its annual report can never be created.
    EnsureOpenReportCtrl().LoadDocuments();
}

std::vector<int> CNewClosingServices::RecordStatementLinks()
{
    std::vector<int> rows;
    if (GetMainFrame()) {
        bool oldRows = false;
        CollectRowsWithAmounts(rows, oldRows);
    }
    return rows;
}

void CNewClosingServices::ReportChangedStatementLinks(const std::vector<int>& recorded)
{
    if (GetMainFrame())
        CheckMainScheduleLinks(recorded, false);
}

CString CNewClosingServices::GetLogoFileName()
{
    const CString path = GetLogoFilePath();
    return path.Mid(path.ReverseFind('/') + 1);
}

void CNewClosingServices::AddIncomeStatementSchedules()
{
    // The group is built from the income statement's template rows; without templates there
    // is nothing to add.
    CScheduleTreeContext& context = GetScheduleTreeContext();
    if (!GetMainFrame() || !context.createIncomeStatementSchedules || context.incomeStatementGroupBuilt)
        return;
    BuildIncomeStatementGroup();
    RenumberSchedules(true);
}

bool CNewClosingServices::SaveClosing()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->SaveClosing() == 1 : SaveClosingFile();
}

void CNewClosingServices::ShowFinishedClosing()
{
    if (!GetMainFrame())
        return;
    // The steps every open of a closing runs.
    CMainFrame::CompleteOpenedClosing(GetBokfData().GetClosingFolder(), CString());
    RebuildNavigator();
    UpdateMainFrameTitle();
    // The closing's pages, as after an open: the navigator and the first page.
    GetMainFrame()->ShowNavigatorBar(true);
    ShowNavigatorPage(kInfolinePageId);
}

void CNewClosingServices::ShowOpenDialog()
{
    if (CMainFrame* frame = GetMainFrame())
        frame->OnFileOpenClosing();
}

bool CNewClosingServices::RenameFolder(const CString& from, const CString& to) { return RenameClosingFolder(from, to); }

CString CNewClosingServices::PrepareMappingFile(const CNewClosingPageValues& values)
{
    CKopplingsGridData grid;
    grid.Initialize(nullptr, -1);
    grid.m_OwnCompanyData = true;
    grid.m_OrgNumber = values.mappingOrgNumber;
    grid.m_CompanyName = values.companyName;
    grid.m_YearStart = values.yearStart;
    grid.m_YearEnd = values.yearEnd;
    const CString path = WithSeparator(GetCommonDataFolder()) + grid.GetSharedCopyFileName();
    const bool existed = PathExists(path);
    grid.SaveSharedCopy();
    return !existed && PathExists(path) ? path : CString();
}

void CNewClosingServices::WriteSiePath(const CString& folder)
{
    if (CAppSupport* app = GetAppSupport())
        app->WriteProfileString(GetBackupProfileSection(), "SiePath", folder);
}

CString CNewClosingServices::GetSieFolder() { return ::GetSieFolder(true); }

bool CNewClosingServices::FetchFromAccountingProgram(const CPDate& start, CString& balanceFile, CString& voucherFile)
{
    return ::FetchFromAccountingProgram(balanceFile, voucherFile, start.FormatDate(2, '-'), CString()) != 0;
}

CString CNewClosingServices::GetAccountingProgramName() { return ::GetAccountingProgramName(); }
CString CNewClosingServices::GetImportedFromLabel() { return ::GetImportedFromLabel(); }

CString CNewClosingServices::GetStartFiscalPeriod()
{
    CProgramSession* app = GetProgramSession();
    return app ? app->m_activeData.fiscalYear : CString();
}

CString CNewClosingServices::GetStartFiscalYear()
{
    CProgramSession* app = GetProgramSession();
    return app ? app->m_activeData.fiscalYearLong : CString();
}

CString CNewClosingServices::GetStartOrgNumber()
{
    CProgramSession* app = GetProgramSession();
    return app ? app->m_activeData.orgNumber : CString();
}

int CNewClosingServices::GetStartCompanyForm()
{
    CProgramSession* app = GetProgramSession();
    return app ? app->m_activeData.companyKind : 0;
}

void CNewClosingServices::SetLastOpenedClosing(const CString& company, const CString& closing)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->SetLastOpenedClosing(company, closing);
}

void CNewClosingServices::CopyStartClientData()
{
    CProgramSession* app = GetProgramSession();
    if (!app)
        return;
    CKHAppData& active = app->m_activeData;
    const CString dataFolder = active.dataFolder;
    const int companyKind = active.companyKind;
    const CString customerNumber = active.customerNumber;
    // The signature is the user's, not the client's: the one given at the start signs this
    // closing's stamps too.
    const CString signature = active.signature;
    active.Assign(app->m_launcherData);
    active.dataFolder = dataFolder;
    active.companyKind = companyKind;
    active.customerNumber = customerNumber;
    if (!signature.IsEmpty())
        active.signature = signature;
}

void CNewClosingServices::SetClosingOrgNumber(const CString& text)
{
    if (CProgramSession* app = GetProgramSession())
        app->m_activeData.orgNumber = text;
}

void CNewClosingServices::SetClosingCompanyName(const CString& name)
{
    if (CProgramSession* app = GetProgramSession())
        app->m_activeData.companyName = name;
}

bool CNewClosingServices::IsBureauStart()
{
    const CProgramSession* app = GetProgramSession();
    return app && !app->m_standalone && app->m_launcherData.clientKind.CompareNoCase("Fyrlink") != 0;
}

void CNewClosingServices::ReportClosingStarted(const CPDate& yearStart, const CPDate& yearEnd)
{
    const CProgramSession* app = GetProgramSession();
    // The status port lies above this library; without its link nothing is reported.
    if (CBureauStatusLink* link = GetStartupRegistry().GetService<CBureauStatusLink>())
        link->ReportClosingStarted(yearStart.FormatDate(2, '-'), yearEnd.FormatDate(2, '-'),
                                   app ? app->m_launcherData.signature : CString());
}

// ---- helpers of the command ----------------------------------------------------------------------

CString ClosingOrgNumberText(const CString& text)
{
    CPOrgNoEx number;
    if (!text.IsEmpty() && number.ParseText(text, false) && number.HasNumber())
        return number.FormatText(0);
    return text.GetLength() < 13 ? text : CString();
}

bool SieOrgNoAccepted(const CString& fileNumberText, const CString& orgNumber)
{
    CString fileNumber = fileNumberText;
    fileNumber.Trim();
    // A number that is no number (a demo company's, a typing error, zeros for none) says
    // nothing of which company the file is: the user is told and may go on with the number
    // the closing was given. A file that names none is told as such.
    const OrgNoTextKind kind = ClassifyOrgNoText(fileNumber);
    if (kind == OrgNoTextKind::Missing)
        return PMessageBoxWarning(LoadResString(IDS_NC_FILE_ORGNO_MISSING), LoadResString(IDS_NC_GO_ON_CANCEL), 1, 2) == 1;
    if (kind == OrgNoTextKind::AllZeros || kind == OrgNoTextKind::Invalid)
        return PMessageBoxWarning(StrFormatRes(IDS_NC_FILE_ORGNO_UNUSABLE, fileNumber),
                                  LoadResString(IDS_NC_GO_ON_CANCEL), 1, 2) == 1;
    if (CompareNoCaseSv(fileNumber, orgNumber) == 0)
        return true;
    // Programs write the same number with or without its hyphen: two numbers that parse are
    // the same company when their digits are.
    if (kind == OrgNoTextKind::Valid) {
        CPOrgNo fromFile;
        CPOrgNo typed;
        if (fromFile.ParseText(fileNumber, false) && typed.ParseText(orgNumber, false) &&
            !OrgNoTextDiffers(fromFile, typed))
            return true;
    }
    return PMessageBoxWarning(LoadResString(IDS_NC_OTHER_ORGNO), LoadResString(IDS_NC_GO_ON_CANCEL), 1, 2) == 1;
}

bool SieFileHasPreviousYear(const CString& path)
{
    SieHeaderInfo info;
    // An unreadable head tells nothing: the year stays as it was.
    if (!CSieFile::ReadHeader(path, info))
        return true;
    return info.previousStart.IsValid() || info.previousEnd.IsValid();
}

// ---- the run -----------------------------------------------------------------------------------

CNewClosingRun::CNewClosingRun(CNewClosingServices& services, NewClosingPageRunner pages)
    : m_services(services), m_pages(std::move(pages))
{
}

int CNewClosingRun::ShowPage(int page)
{
    m_shown.push_back(page);
    return m_pages ? m_pages(page, m_values) : kIdCancel;
}

CString CNewClosingRun::OrgNumberForChecks()
{
    return m_standalone ? m_values.orgNumber : m_services.GetStartOrgNumber();
}

int CNewClosingRun::ChartTypeFromChoice() const
{
    switch (m_values.chartChoice) {
    case NEWCLOSING_CHART_BAS95: return 1;
    case NEWCLOSING_CHART_NE2013: return 3;
    default: return 2;
    }
}

void CNewClosingRun::NewMappingStore()
{
    GetBokfData().SetMappingTable(nullptr);
    GetOpenClosingHost().CreateMappingTable();
}

void CNewClosingRun::EnsureMappingStore()
{
    if (!GetBokfData().GetMappingTable())
        GetOpenClosingHost().CreateMappingTable();
}

void CNewClosingRun::ApplyCompanyMappingTable(bool readOnly)
{
    CStartGuideYears guide;
    guide.companyName = m_values.companyName;
    guide.orgNumber = OrgNumberForChecks();
    guide.currentStart = DateText(m_values.yearStart);
    guide.currentEnd = DateText(m_values.yearEnd);
    guide.previousStart = DateText(m_values.prevStart);
    guide.previousEnd = DateText(m_values.prevEnd);
    static const char* const kTypes[] = {"", "BAS95", "EUBAS", "NE2007"};
    const int type = GetBokfData().m_ChartType;
    if (type >= 1 && type <= 3)
        ApplyEarlierMappingTable(kTypes[type], guide, readOnly, 0);
}

bool CNewClosingRun::CompanyStep()
{
    for (;;) {
        m_values.baseDataFolder = m_services.GetBaseDataFolder();
        if (ShowPage(203) != kIdOk) {
            m_services.ShowOpenDialog();
            return false;
        }
        CString folder = m_values.companyFolderPath;
        if (m_values.createCompany) {
            if (m_values.orgNumber == "." || m_values.orgNumber == "..") {
                PMessageBoxWarning(LoadResString(IDS_NC_DOT_ORGNO), LoadResString(IDS_NC_OK));
                continue;
            }
            if (!m_services.CreateCompanyFolder(m_values.baseDataFolder, m_values.orgNumber, m_values.companyName,
                                                m_values.companyForm, folder))
                continue;
            m_createdCompanyFolder = WithoutSeparator(folder);
            m_values.companyFolderPath = m_createdCompanyFolder;
        }
        m_companyForm = m_values.companyForm;
        if (m_companyForm == 0) {
            m_values.chosenCompanyForm = 0;
            if (ShowPage(NEWCLOSING_SHOW_COMPANY_FORM) != kIdOk) {
                // The company made in this pass goes again, so that the page can make it anew.
                if (!m_createdCompanyFolder.IsEmpty()) {
                    DeleteFolderTree(m_createdCompanyFolder);
                    m_createdCompanyFolder.Empty();
                }
                continue;
            }
            m_companyForm = m_values.chosenCompanyForm;
            m_formChosen = true;
            m_services.WriteCompanyFile(m_values.companyFolderPath, m_values.companyName, m_companyForm);
        }
        m_newCompany = m_values.createCompany;
        m_companyFolder = WithSeparator(m_values.companyFolderPath);
        if (CAppSupport* app = GetAppSupport())
            app->dataFolder = m_companyFolder;
        if (CProgramSession* ardeno = GetProgramSession())
            ardeno->m_activeData.companyKind = m_companyForm;
        m_services.SetNextOpenCompanyForm(m_companyForm);
        return true;
    }
}

bool CNewClosingRun::CreateTempFolder()
{
    m_values.companyFolder = m_companyFolder;
    CString folder;
    for (int count = 1;; ++count) {
        folder = StrFormat("%s~tmp #%d", m_companyFolder, count);
        if (!PathExists(folder))
            break;
    }
    if (!MakeFolder(folder)) {
        Warn(IDS_NC_NO_TEMP_FOLDER);
        return false;
    }
    if (!MakeFolder(folder + "/BIN")) {
        Warn(IDS_NC_NO_TEMP_BIN);
        DeleteFolderTree(folder);
        return false;
    }
    m_tempFolder = WithSeparator(folder);
    CBokfData& data = GetBokfData();
    data.SetClosingFolder(m_tempFolder);
    data.m_IsOpen = 1;
    data.LockDataFolder();
    return true;
}

void CNewClosingRun::PrepareDefaultYear()
{
    CPDate today;
    today.SetToday();
    const CStartGuideYearDefaults defaults =
        ComputeStartGuideYearDefaults(m_services.GetStartFiscalPeriod(), m_services.GetStartFiscalYear(), today);
    m_values.startMonthDay = defaults.startMonthDay;
    m_values.endMonthDay = defaults.endMonthDay;
    m_values.defaultYear = defaults.defaultYear;
    m_values.presetStart = defaults.presetStart;
    m_values.presetEnd = defaults.presetEnd;
    m_values.closingName = defaults.closingName;
}

bool CNewClosingRun::AskAbort()
{
    return PMessageBoxQuestion(LoadResString(IDS_NC_ASK_ABORT), LoadResString(IDS_NC_YES_NO), 1, 2) == 1;
}

int CNewClosingRun::StepBasedOnEarlier()
{
    CWaitCursor wait;
    CAppSupport* app = GetAppSupport();
    const CString dataFolder = app ? app->dataFolder : CString();
    struct RestoreDataFolder
    {
        CAppSupport* app;
        CString folder;
        ~RestoreDataFolder()
        {
            if (app)
                app->dataFolder = folder;
        }
    } restore{app, dataFolder};

    // The earlier closing's files are copied into the temporary folder and opened there, so
    // that the earlier closing itself is never written.
    const CString earlier = m_companyFolder + m_values.earlierClosingName + "/";
    CopyClosingFiles(earlier, m_tempFolder);
    if (!m_services.OpenCopiedClosing(m_tempFolder))
        return 120;
    CBokfData& data = GetBokfData();
    data.SetClosingFolder(m_tempFolder);

    // The logo is not one of the closing's file sets.
    if (const CString logo = m_services.GetLogoFileName(); !logo.IsEmpty() && PathExists(earlier + logo))
        CopyFile(earlier + logo, m_tempFolder + logo, false);

    // What the opened closing says of itself is taken before the roll changes it.
    const bool earlierAnnual = data.GetPeriodType() == PERIODTYPE_ANNUAL;
    const int earlierMonths = CountPeriodMonths(data.m_FiscalYearStart, data.m_PeriodEnd);
    const bool earlierArl = data.GetReportForm() == REPORTFORM_ARL;
    m_earlierK2Annual = data.IsK2AnnualClosing();
    m_earlierRuleSet2 = data.m_Framework == FRAMEWORK_K2;

    // The data rolled to the new year: the report first, as its conversion reads the year
    // the closing had; then the balances, the schedules and the year's own texts.
    RollReportToNextYear();
    GetKontoHanterare().RollBalancesToNewYear();
    ClearSchedulesForNewYear();
    RollForwardActionLists();
    data.m_IncomeHeadingCurrent.Empty();
    data.m_IncomeHeadingPrevious.Empty();
    GetClosingTransStore().Clear();

    m_values.basedOnEarlier = true;
    m_values.earlierAnnual = earlierAnnual;
    m_values.earlierPeriodMonths = earlierMonths;
    m_values.earlierStatutory2 = earlierArl;
    m_values.earlierName = m_values.earlierClosingName;

    // The open took the company form of the earlier closing; the run's own form comes back.
    if (CProgramSession* ardeno = GetProgramSession())
        ardeno->m_activeData.companyKind = m_standalone ? m_companyForm : m_services.GetStartCompanyForm();
    return 121;
}

void CNewClosingRun::BasedOnFinishingChecks()
{
    CBokfData& data = GetBokfData();
    const std::vector<int> links = m_services.RecordStatementLinks();
    // The new closing's kind and rule set are page 121's; the model still holds the earlier ones.
    const bool newK2Annual = m_values.annualClosing && m_values.ruleSet == FRAMEWORK_K2;
    const bool toK2Annual = newK2Annual && !m_earlierK2Annual;
    const bool toRuleSet2 = m_values.ruleSet == FRAMEWORK_K2 && !m_earlierRuleSet2;
    if (!toK2Annual && !toRuleSet2)
        return;
    const int incomeForm = data.m_IncomeStatementForm.GetValue();
    if (toK2Annual) {
        if (incomeForm == 1 || incomeForm == 2)
            data.m_IncomeStatementForm.SetValue(0);
        if (data.GetBalanceSheetKind() == BALANCESHEET_ABRIDGED)
            data.SetBalanceSheetKind(BALANCESHEET_FULL);
    }
    if (toRuleSet2 && data.m_IncomeStatementForm.GetValue() == 1)
        data.m_IncomeStatementForm.SetValue(0);
    m_services.LoadStatementTemplates();
    m_services.DeleteAnnualReport();
    if (toRuleSet2)
        m_services.LoadAnnualReportDocuments();
    m_services.ReportChangedStatementLinks(links);
}

int CNewClosingRun::StepManualEntry(int& result)
{
    CKontoHanterare& chart = GetKontoHanterare();
    const bool suggest = m_values.suggestAccounts;
    if (!m_basedOn) {
        const bool silent = GetBokfData().m_ChartType != m_chartTypeBefore123;
        const int answer = AskClearChartOfAccounts(false, silent, false);
        if (answer == 3)
            return 123;
        if (answer != 2) {
            NewMappingStore();
            ApplyCompanyMappingTable(true);
            CImportSIEKonto importer;
            if (!importer.LoadBaseChart())
                Warn(IDS_NC_BASE_CHART_UNREADABLE);
            EnsureMappingStore();
            importer.ProposeBaseAccounts(true);
            if (!importer.TransferToChart(false, GetBokfData().m_ChartType)) {
                result = kIdCancel;
                return NEWCLOSING_STEP_MANUAL;
            }
            ApplyCompanyMappingTable(false);
            if (!suggest)
                chart.Clear();
        }
    }
    const int end = ShowPage(NEWCLOSING_SHOW_CHART);
    result = end;
    if (end == kIdOk) {
        m_returnStep = -1;
        return 124;
    }
    if (end == kIdCancel) {
        result = kIdOk;  // the chart dialog's Cancel is its "<< &Föregående"
        return 123;
    }
    return NEWCLOSING_STEP_MANUAL;
}

int CNewClosingRun::StepImport(int& result)
{
    CBokfData& data = GetBokfData();
    CKontoHanterare& chart = GetKontoHanterare();
    result = kIdOk;
    if (!m_basedOn && chart.GetAccountCount() > 0) {
        const int answer =
            PMessageBoxQuestion(LoadResString(IDS_NC_IMPORT_AGAIN), LoadResString(IDS_NC_YES_NO_CANCEL), 2, 3);
        if (answer == 2)
            return m_previousStep == 122 ? 126 : 122;
        if (answer != 1)
            return 122;
        chart.Clear();
        GetClosingTransStore().Clear();
        GetVoucherStore().Clear();
    }
    CString balanceFile, voucherFile;
    if (m_fetch) {
        if (!m_services.FetchFromAccountingProgram(m_values.yearStart, balanceFile, voucherFile)) {
            result = kIdCancel;
            return 122;
        }
    } else {
        // The remembered folder the first time; then the one the list showed last, so that
        // going back a step and on again keeps the folder the user browsed to.
        if (m_values.sieFolder.IsEmpty())
            m_values.sieFolder = m_services.GetSieFolder();
        m_values.sieClosingKind = m_values.annualClosing ? 1 : 2;
        m_values.balanceFile.Empty();
        m_values.voucherFile.Empty();
        const int end = ShowPage(NEWCLOSING_SHOW_SIE_FILES);
        balanceFile = m_values.balanceFile;
        voucherFile = m_values.voucherFile;
        // A cancelled choice keeps the folder remembered before.
        if (!balanceFile.IsEmpty())
            m_services.WriteSiePath(GetFolderOfPath(balanceFile));
        if (end == kNewClosingGoBack)
            return 122;
        if (end != kIdOk) {
            result = kIdCancel;
            return 125;
        }
    }
    // The files the accounting program wrote are the closing's temporary copies: they go once
    // read, and also when they could not be read. The paths are the program's text, so they
    // are removed through the file layer, which gives the system its own form of them.
    auto dropFetched = [&] {
        if (m_fetch) {
            DeleteFileEx(balanceFile, true);
            if (!voucherFile.IsEmpty())
                DeleteFileEx(voucherFile, true);
        }
    };
    if (!m_basedOn)
        data.m_ChartType = 0;
    int chartType = data.m_ChartType;
    const CString start = DateText(m_values.yearStart), end = DateText(m_values.periodEnd);
    const CString prevStart = DateText(m_values.prevStart), prevEnd = DateText(m_values.prevPeriodEnd);
    CImportSIEKonto importer;
    importer.SetClosingSource(true);
    // Once the file is known to make a closing, and before anything else is asked of it: is it
    // the company's, and of the company's form? The files the accounting program wrote for the
    // company are.
    if (!m_fetch)
        importer.SetFileCheck([this](const CImportSIEKonto& file) {
            if (!SieOrgNoAccepted(file.GetOrgNoText(), OrgNumberForChecks()))
                return false;
            OfferFileCompanyForm(file.GetCompanyForm());
            return true;
        });
    CString fiscalYear;
    if (!importer.ReadSieFile(balanceFile, &chartType, start, end, prevStart, prevEnd, nullptr, &fiscalYear)) {
        // A refusal is told once; the user chooses another file (a fetch goes back to the
        // source page). A file the user turned down at the number question was told nothing.
        ShowSieRefusal(importer);
        dropFetched();
        const bool fetched = m_fetch;
        m_fetch = false;
        return fetched ? 122 : 125;
    }
    if (!CheckSieFiscalYear(fiscalYear, m_fetch, m_values.yearStart)) {
        dropFetched();
        result = kIdCancel;
        return 122;
    }
    // A first fiscal year: the file names no year before its own, so the previous year that
    // page 121 proposed from the start date does not exist. The closing gets none and the page
    // shows none when the user goes back to it; a previous year typed there is kept.
    if (m_values.prevYearProposed && !SieFileHasPreviousYear(balanceFile)) {
        m_values.prevStart = CPDate();
        m_values.prevEnd = CPDate();
        m_values.prevPeriodEnd = CPDate();
        m_values.prevYearProposed = false;
        m_values.dropPrevYear = true;
    }
    if (chartType != 0) {
        data.m_ChartType = chartType;
        EnsureMappingStore();
        if (!m_basedOn)
            ApplyCompanyMappingTable(true);
        importer.ProposeBaseAccounts(!m_basedOn);
    } else {
        data.m_ChartType = 2;
        EnsureMappingStore();
    }
    if (!importer.TransferToChart(m_basedOn, chartType)) {
        dropFetched();
        result = kIdCancel;
        return 125;
    }
    if (!m_basedOn)
        ApplyCompanyMappingTable(false);
    if (!voucherFile.IsEmpty()) {
        CImportSIEKonto vouchers;
        vouchers.SetClosingSource(true);
        int voucherChart = chartType;
        CString voucherYear;
        bool readVouchers = true;
        // One file in both roles was read once and is never compared with itself: only two
        // files can come from two exports.
        const bool sameFile = CompareNoCaseSv(voucherFile, balanceFile) == 0;
        const bool read = sameFile || vouchers.ReadSieFile(voucherFile, &voucherChart, start, end, prevStart,
                                                           prevEnd, nullptr, &voucherYear);
        CImportSIEKonto& source = sameFile ? importer : vouchers;
        if (!read) {
            // As a refusal of the balance file: told once, and the files are chosen again.
            ShowSieRefusal(vouchers);
            chart.Clear();
            dropFetched();
            const bool fetched = m_fetch;
            m_fetch = false;
            return fetched ? 122 : 125;
        }
        if (!sameFile && !CompareSieFilePair(importer, source, readVouchers)) {
            chart.Clear();
            dropFetched();
            return 122;
        }
        if (readVouchers)
            source.StoreVouchers();
    }
    if (m_fetch)
        data.m_SieImportSources = m_services.GetImportedFromLabel();
    else if (voucherFile.IsEmpty() || CompareNoCaseSv(balanceFile, voucherFile) == 0)
        data.m_SieImportSources = StrFormat("\t%s", balanceFile);
    else
        data.m_SieImportSources = StrFormat("%s\t%s", balanceFile, voucherFile);
    m_balanceFile = balanceFile;
    m_voucherFile = voucherFile;
    dropFetched();
    return 126;
}

void CNewClosingRun::OfferFileCompanyForm(int fileForm)
{
    // The company page chose the form before the file was known; the file's own form is
    // offered once, and the new closing's report follows from the form taken at Slutför. A
    // closing made from an earlier one, and a start by the bureau product, keep theirs.
    if (!m_standalone || m_basedOn || !bas::IsKnownForm(fileForm) || fileForm == m_companyForm ||
        fileForm == m_formOffered)
        return;
    m_formOffered = fileForm;
    const CString question = StrFormat(LoadResString(IDS_NC_FILE_COMPANY_FORM).GetString(),
                                       GetCompanyFormName(fileForm).GetString(),
                                       GetCompanyFormName(m_companyForm).GetString(),
                                       GetCompanyFormName(fileForm).GetString());
    if (PMessageBoxQuestion(question, LoadResString(IDS_NC_YES_NO), 1, 2) != 1)
        return;
    if (!m_formChanged) {
        m_formChanged = true;
        m_formBefore = m_companyForm;
    }
    m_companyForm = fileForm;
    m_values.companyForm = fileForm;
    m_services.WriteCompanyFile(m_values.companyFolderPath, m_values.companyName, m_companyForm);
    if (CProgramSession* ardeno = GetProgramSession())
        ardeno->m_activeData.companyKind = m_companyForm;
    m_services.SetNextOpenCompanyForm(m_companyForm);
}

void CNewClosingRun::PrepareMappingPage()
{
    m_values.mappingNeedsAttention = !AutoMapUnmappedAccounts();
    m_values.mappingCompanyFolder = m_standalone ? m_values.companyFolderPath : m_companyFolder;
    m_values.mappingOrgNumber = OrgNumberForChecks();
    if (!m_mappingPrepared) {
        m_mappingPrepared = true;
        m_createdMappingFile = m_services.PrepareMappingFile(m_values);
    }
}

int CNewClosingRun::RunStep(int step, int& result)
{
    CBokfData& data = GetBokfData();
    CKontoHanterare& chart = GetKontoHanterare();
    switch (step) {
    case 120:
        result = ShowPage(120);
        if (result != kIdOk)
            return step;
        m_basedOn = m_values.sourceChoice120 == NEWCLOSING_BASED_ON_EARLIER;
        m_values.basedOnEarlier = false;
        return m_basedOn ? StepBasedOnEarlier() : 121;
    case 121: {
        result = ShowPage(121);
        if (result != kIdOk)
            return step;
        CString target;
        if (!TargetNameUsable(m_companyFolder, m_values.closingName, target))
            return 121;
        m_closingName = m_values.closingName;
        return 122;
    }
    case 122:
        m_fetch = m_manual = false;
        result = ShowPage(122);
        if (result == kNewClosingGoBack)
            return 121;
        if (result != kIdOk)
            return step;
        if (m_values.sourceChoice == NEWCLOSING_SOURCE_MANUAL) {
            m_manual = true;
            return 123;
        }
        m_fetch = m_values.sourceChoice == NEWCLOSING_SOURCE_PROGRAM;
        return 125;
    case 123:
        m_values.chartChoice = data.m_ChartType == 1   ? NEWCLOSING_CHART_BAS95
                               : data.m_ChartType == 3 ? NEWCLOSING_CHART_NE2013
                                                       : NEWCLOSING_CHART_BAS2013;
        m_chartTypeBefore123 = data.m_ChartType;
        result = ShowPage(123);
        if (result == kNewClosingGoBack)
            return 121;
        if (result != kIdOk)
            return step;
        data.m_ChartType = ChartTypeFromChoice();
        return NEWCLOSING_STEP_MANUAL;
    case NEWCLOSING_STEP_MANUAL:
        return StepManualEntry(result);
    case 125:
        return StepImport(result);
    case 126:
        result = ShowPage(126);
        if (result == kIdOk) {
            m_returnStep = 126;
            return 124;
        }
        if (result == kNewClosingGoBack) {
            if (chart.GetAccountCount() > 0) {
                if (PMessageBoxQuestion(LoadResString(IDS_NC_CHART_WILL_GO), LoadResString(IDS_NC_YES_NO), 2, 2) != 1)
                    return 126;
                chart.Clear();
                GetClosingTransStore().Clear();
                GetVoucherStore().Clear();
            }
            return m_fetch ? 122 : 125;
        }
        return step;
    case 124:
        if (CheckChartTypeByCashAccounts())
            return 127;
        m_values.chartChoice = data.m_ChartType == 1   ? NEWCLOSING_CHART_BAS95
                               : data.m_ChartType == 3 ? NEWCLOSING_CHART_NE2013
                                                       : NEWCLOSING_CHART_BAS2013;
        result = ShowPage(124);
        if (result == kNewClosingGoBack)
            return m_returnStep;
        if (result != kIdOk)
            return step;
        data.m_ChartType = ChartTypeFromChoice();
        NewMappingStore();
        return 127;
    case 127:
        PrepareMappingPage();
        result = ShowPage(127);
        if (result == kNewClosingGoBack)
            return m_returnStep;
        if (result != kIdOk)
            return step;
        if (HasUnlinkedStatementAccounts() &&
            PMessageBoxQuestion(LoadResString(IDS_NC_UNLINKED), LoadResString(IDS_NC_YES_NO), 2, 2) != 1)
            return 127;
        // Class 9 with balances is no fault: the user is told that the statements leave it out.
        if (const CString class9 = Class9AccountsWithBalance(); !class9.IsEmpty())
            PMessageBoxInfo(StrFormatRes(IDS_NC_CLASS9_OUTSIDE, AccountListText(class9)), LoadResString(IDS_NC_OK));
        return NEWCLOSING_STEP_DONE;
    default:
        result = kIdCancel;
        return step;
    }
}

void CNewClosingRun::RemoveRunFolders()
{
    CBokfData& data = GetBokfData();
    data.UnlockDataFolder();
    ResetClosingModel();
    if (CAppSupport* app = GetAppSupport(); app && m_standalone)
        app->dataFolder = m_values.baseDataFolder;
    if (!m_tempFolder.IsEmpty()) {
        DeleteFolderTree(m_tempFolder + "BIN");
        DeleteFolderTree(m_tempFolder + "SIE-Lager");
        DeleteFolderTree(m_tempFolder);
    }
    if (!m_createdMappingFile.IsEmpty())
        DeleteFileEx(m_createdMappingFile, false);
    // Only the company folder this run made goes, never a path built from the number.
    if (m_standalone && m_newCompany && !m_createdCompanyFolder.IsEmpty())
        DeleteFolderTree(m_createdCompanyFolder);
}

void CNewClosingRun::CancelPath()
{
    if (m_formChosen && !m_newCompany)
        m_services.WriteCompanyFile(m_values.companyFolderPath, m_values.companyName, 0);
    else if (m_formChanged && !m_newCompany)
        m_services.WriteCompanyFile(m_values.companyFolderPath, m_values.companyName, m_formBefore);
    RemoveRunFolders();
    m_services.ShowOpenDialog();
}

int CNewClosingRun::Finish(int& result)
{
    CBokfData& data = GetBokfData();
    CString name = m_values.closingName;
    name.Trim();
    CString target;
    if (!TargetNameUsable(m_companyFolder, name, target))
        return 121;
    data.UnlockDataFolder();
    int step = NEWCLOSING_STEP_DONE;
    if (m_services.RenameFolder(WithoutSeparator(m_tempFolder), target)) {
        m_tempFolder.Empty();
        m_targetFolder = WithSeparator(target);
        data.SetClosingFolder(m_targetFolder);
    } else {
        step = 121;
    }
    data.LockDataFolder();
    if (step != NEWCLOSING_STEP_DONE)
        return step;
    if (m_basedOn)
        BasedOnFinishingChecks();

    data.SetClosingName(name);
    if (!m_basedOn)
        m_services.CopyStartClientData();
    if (m_standalone) {
        data.m_CompanyName = ReadBolagBinCompanyName(m_companyFolder, "BOLAG.BIN");
        if (data.m_CompanyName.IsEmpty())
            data.m_CompanyName = m_values.companyName;
        m_services.SetClosingOrgNumber(ClosingOrgNumberText(m_values.orgNumber));
        m_services.SetClosingCompanyName(data.m_CompanyName);
    }
    data.m_FiscalYearStart = m_values.yearStart;
    data.m_PeriodEnd = m_values.periodEnd;
    data.m_FiscalYearEnd = m_values.annualClosing ? m_values.periodEnd : m_values.yearEnd;
    data.m_PrevYearEnd = m_values.prevEnd;
    data.m_PrevYearStart = m_values.prevStart;
    data.m_PrevPeriodEnd = m_values.prevPeriodEnd;
    data.SetPeriodType(m_values.annualClosing ? PERIODTYPE_ANNUAL : PERIODTYPE_INTERIM);
    data.SetReportForm(ClosesWithAnnualAccounts(m_companyForm) ? REPORTFORM_BFL : REPORTFORM_ARL);
    data.m_Framework = m_values.ruleSet;
    if (m_values.ruleSet == FRAMEWORK_K3)
        data.SetK3Setting(1);
    if (m_basedOn) {
        if (m_values.removeAnnualReport) {
            m_services.DeleteAnnualReport();
            m_services.LoadAnnualReportDocuments();
        }
        if (m_values.recreateStatements)
            m_services.LoadStatementTemplates();
        PrepareNewClosing();
        // The schedules were emptied before the new year's dates and balances were known.
        RefreshSchedulesForNewYear();
    } else {
        m_services.LoadTemplatesAndDocuments();
    }
    // The defaults that follow from the settings above go into the file with them, so that the
    // closing on disk is complete and the user is not asked to save a closing just made.
    if (data.IsK2AnnualClosing() && data.m_BalanceSheetUnit == 0)
        data.m_BalanceSheetUnit = 3;
    EnsureReportKindDefault();
    if (!m_services.SaveClosing()) {
        // No half-made closing stays behind: the renamed folder goes with the rest of the run.
        Warn(IDS_NC_CANNOT_CREATE);
        data.UnlockDataFolder();
        DeleteFolderTree(m_targetFolder);
        m_targetFolder.Empty();
        result = kIdCancel;
        return NEWCLOSING_STEP_DONE;
    }
    if (m_standalone) {
        CString company = WithoutSeparator(m_companyFolder);
        company = company.Mid(company.ReverseFind('/') + 1);
        m_services.SetLastOpenedClosing(company, name);
    }
    m_services.ShowFinishedClosing();
    // The bureau product that started the program hears that the year's closing has begun.
    if (!m_standalone && m_values.annualClosing && m_services.IsBureauStart() &&
        PMessageBoxQuestion(StrFormat(LoadResString(IDS_NC_STATUS_STARTED).GetString(),
                                      LoadResString(IDS_NC_BUREAU_PRODUCT).GetString()),
                            LoadResString(IDS_NC_YES_NO), 1, 2) == 1)
        m_services.ReportClosingStarted(data.m_FiscalYearStart, data.m_FiscalYearEnd);
    if (m_basedOn)
        m_services.AddIncomeStatementSchedules();
    GetKontoHanterare().SortAccounts();
    data.SnapshotFiscalYear();
    return NEWCLOSING_STEP_DONE;
}

NewClosingOutcome CNewClosingRun::Run()
{
    m_standalone = m_services.IsStandalone();
    m_savedNextOpenForm = m_services.GetNextOpenCompanyForm();
    struct RestoreForm
    {
        CNewClosingServices& services;
        int form;
        ~RestoreForm() { services.SetNextOpenCompanyForm(form); }
    } restore{m_services, m_savedNextOpenForm};

    m_values.baseDataFolder = m_services.GetBaseDataFolder();
    if (CAppSupport* app = GetAppSupport())
        app->dataFolder = m_values.baseDataFolder;
    if (m_services.IsReadOnly() || !m_services.CloseOpenClosing())
        return NewClosingOutcome::NotStarted;

    if (m_standalone) {
        m_values.preselectedCompany = OpenDialogContext().pendingNewClosing;
        if (!CompanyStep())
            return NewClosingOutcome::NotStarted;
    } else {
        m_companyFolder = m_values.baseDataFolder;
        m_companyForm = m_services.GetStartCompanyForm();
        m_values.companyFolderPath = WithoutSeparator(m_companyFolder);
    }
    if (!CreateTempFolder()) {
        if (m_standalone && m_newCompany && !m_createdCompanyFolder.IsEmpty())
            DeleteFolderTree(m_createdCompanyFolder);
        return NewClosingOutcome::Failed;
    }
    PrepareDefaultYear();
    int step = HasClosings(m_companyFolder) ? 120 : 121;
    m_basedOn = m_earlierK2Annual = m_earlierRuleSet2 = false;

    int result = kIdOk;
    while (step != NEWCLOSING_STEP_DONE) {
        const int current = step;
        result = kIdOk;
        step = RunStep(current, result);
        if (result == kIdCancel) {
            if (AskAbort()) {
                CancelPath();
                return NewClosingOutcome::Cancelled;
            }
            step = current;
        }
        m_previousStep = current;
        if (step == NEWCLOSING_STEP_DONE) {
            step = Finish(result);
            if (result == kIdCancel) {
                RemoveRunFolders();
                m_services.ShowOpenDialog();
                return NewClosingOutcome::Cancelled;
            }
        }
    }
    return NewClosingOutcome::Created;
}

// ---- the command -------------------------------------------------------------------------------

void SetNewClosingPageRunner(NewClosingPageRunner runner) { ProgramPageRunner() = std::move(runner); }

void OnFileNewClosing()
{
    // The pages of this run; they go at its end whatever way it ended.
    CNewClosingProgramPages pages;
    struct CurrentPages
    {
        explicit CurrentPages(CNewClosingProgramPages* p) { SetCurrentNewClosingPages(p); }
        ~CurrentPages() { SetCurrentNewClosingPages(nullptr); }
    } current(&pages);
    CNewClosingServices services;
    CNewClosingRun run(services, ProgramPageRunner());
    run.Run();
}

void RegisterNewClosingCommand()
{
    SetNewClosingPageRunner(ProgramNewClosingPageRunner());
    // Offered only while a page runner is there to run it.
    GetStartupRegistry().ReplaceCommand(33062, OnFileNewClosing,
                                        [](CCmdUI* ui) { ui->Enable(ProgramPageRunner() ? TRUE : FALSE); });
}
