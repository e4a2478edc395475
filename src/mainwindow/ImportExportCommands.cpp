/*
 * Carries out the import and export commands: the annual report as RTF, the own report template,
 * statement templates, fixed assets and ledgers, plus the file searches for a new closing. Work
 * that belongs to other libraries is reached through services looked up in the startup registry,
 * and a missing service ends the command or lets its check pass. What touches the main frame goes
 * through CImportExportHost, which can be replaced. RegisterImportExportCommands ties the
 * functions to command numbers and leaves out several whose service or page is not registered when
 * it runs.
 */
#include "mainwindow/ImportExportCommands.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "app/InetLibrary.h"
#include "app/PageViewTable.h"
#include "app/ProgramUpdate.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "mainwindow/ActionListFile.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/ImportExportStrings.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameServices.h"
#include "mainwindow/ScheduleTree.h"
#include "mainwindow/SieExport.h"
#include "mainwindow/TemplateDownload.h"
#include "platform/gui/Frame.h"
#include "platform/os/FileSystem.h"
#include "platform/os/SpecialFolders.h"
#include "print/FontNameCollection.h"
#include "report/RepVisitorPrint.h"
#include "report/ReportClosing.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/framework/ScheduleTree.h"
#include "system/FileDialog.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "ui/controls/LogMessage.h"
#include "ui/controls/MLTextDlg.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr UINT kStatementTemplatePage = 11005;
constexpr unsigned kAppTitleId = 0xE000;        // "Tovra Ardeno"
constexpr int kRemovalListHelpId = 33089;
constexpr UINT kImportStatementTemplate = 32814;

// Returned by reference so that SetImportExportHost can assign through it. Null means that the
// built-in host of GetImportExportHost is used; the pointer is borrowed and never deleted here.
CImportExportHost*& CurrentHost()
{
    static CImportExportHost* host = nullptr;
    return host;
}

// Looks the service up anew at each call and gives null when none is registered, so each caller
// tests the result.
template <class Service>
Service* Find()
{
    return GetStartupRegistry().GetService<Service>();
}

// In an automation start ExportAnnualReportRtf shows no message box: a failure goes into its error
// text and the closing notice is dropped. Without a session the answer is false.
bool IsAutomationStart()
{
    CProgramSession* app = GetProgramSession();
    return app && app->m_automation;
}

CString StartCompanyName()
{
    CProgramSession* app = GetProgramSession();
    return app ? app->m_activeData.companyName : CString();
}

void Warn(const CString& text) { PMessageBoxWarning(text, "OK", 1, -1); }

// The update check's view of the main frame.
class CFrameUpdateHost : public CUpdateHost
{
public:
    CString GetDownloadFolder() override
    {
        CMainFrame* frame = GetMainFrame();
        return frame ? frame->GetDownloadFolder() : CString("downloads/ardeno/");
    }
    // Goes through the current host and not straight to the frame, so a replaced host also decides
    // here.
    bool SaveIfModified() override { return GetImportExportHost().SaveIfModified(); }
    void CloseFrame(bool noLauncherQuestion) override
    {
        if (CMainFrame* frame = GetMainFrame())
            frame->CloseFrame(noLauncherQuestion);
    }
    CString GetWorkFolder() override { return GetPrivateTempFolder() + "/"; }
};

// The schedules of the tree that an import replaces, as "number name" lines; true to go on.
template <class Replaced>
bool ConfirmRemoval(unsigned headingId, Replaced&& replaced)
{
    // The heading and the list are shown only when at least one schedule would be replaced; with
    // no entries the import goes on without a question.
    CLogMessage list;
    int entries = 0;
    CTreeNodePtrList& tree = GetScheduleTree();
    for (int i = 0; i < tree.GetCount(); ++i) {
        // Tree nodes of another class, and nodes without a schedule, give null here and are passed
        // over before the predicate sees them.
        auto* node = dynamic_cast<CBilageNodeInfo*>(tree.GetAt(i));
        CBlkData2* schedule = node ? GetNodeSchedule(node) : nullptr;
        if (!schedule || !replaced(node->m_scheduleType, *schedule))
            continue;
        list.AddMessage(StrFormat("%s %s", CString(schedule->m_scheduleNumber), schedule->GetName()));
        ++entries;
    }
    if (entries == 0)
        return true;
    return GetImportExportHost().ShowRemovalList(LoadResString(headingId), list) == 1;
}

int LinkedProgram()
{
    // A code without a value reads as 0, which OnImportLedgers takes as "no program linked yet"
    // and answers by letting the user choose one.
    const CInt& code = GetBokfData().m_BookkeepingProduct;
    return code.GetState() == INT_STATE_VALUE ? code.GetValue() : 0;
}

// Eight digits "yyyymmdd" as a date; false for anything else.
bool ParseCompactDate(const CString& text, CPDate& date)
{
    if (text.GetLength() != 8)
        return false;
    // The digits are checked first because atoi accepts a sign or leading blanks and stops quietly
    // at the first other character. "20230131" becomes 2023, 1 and 31; whether the parts form a
    // date is left to SetDate.
    for (int i = 0; i < 8; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    const int year = std::atoi(text.Left(4));
    const int month = std::atoi(text.Mid(4, 2));
    const int day = std::atoi(text.Mid(6, 2));
    return date.SetDate(year, month, day);
}

// Compares year, month and day only, so anything else the objects carry plays no part.
bool SameDate(const CPDate& a, const CPDate& b)
{
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

} // namespace

// ---- the frame's side -------------------------------------------------------------------------

int CImportExportHost::CheckTemplateUpdate()
{
    CFrameUpdateHost host;
    CString latest, package;
    // The version and package texts are needed only as output arguments and are dropped; the
    // caller gets the result code alone.
    return CProgramUpdate(host, GetInetLibrary()).CheckForUpdate(true, latest, package);
}

bool CImportExportHost::CloseOtherWindows()
{
    CMainFrame* frame = GetMainFrame();
    CView* infoLine = GetInfolinePageView();
    // No main frame means no windows to close, which counts as success. The info line's document,
    // or null without that view, is handed to the frame.
    return !frame || frame->CloseOtherMDIChildren(infoLine ? infoLine->GetDocument() : nullptr);
}

bool CImportExportHost::SaveIfModified()
{
    CMainFrame* frame = GetMainFrame();
    return !frame || frame->SaveIfModified();
}

void CImportExportHost::CloseClosing()
{
    // The model is reset before the navigator is rebuilt, so the new navigator reflects the state
    // without the closing.
    ResetClosingModel();
    RebuildNavigator();
}

void CImportExportHost::DiscardPercentRates() { GetConstantTable().Clear(); }

void CImportExportHost::RefreshSchedules()
{
    // Recalculation needs an open closing, but the views are refreshed in either case.
    if (GetBokfData().m_IsOpen)
        RecalculateAllSchedules();
    GetDataHost().RefreshAllViews();
}

void CImportExportHost::NotifyAllViews() { GetDataHost().RefreshAllViews(); }

CString CImportExportHost::GetRateFilePath(const char* fileName) { return GetPercentRatePath(fileName, true); }

int CImportExportHost::ShowRemovalList(const CString& heading, const CLogMessage& list)
{
    // The list under its heading in the message-list dialog, printed under the program's name.
    CLogMessage shown;
    // The caller's list is copied into a new one because it is const and the dialog needs a title
    // and heading of its own. OK becomes 1 and any other way out 2, and ConfirmRemoval goes on
    // only for 1.
    shown.title = LoadResString(kAppTitleId);
    shown.heading = heading;
    shown.separator = list.separator;
    shown.messages = list.messages;
    shown.count = list.count;
    return shown.ShowDialogWithTemplate(IDD_MESSAGE_LIST, -1, nullptr, kRemovalListHelpId) == IDOK ? 1 : 2;
}

CImportExportHost& GetImportExportHost()
{
    static CImportExportHost frameHost;
    return CurrentHost() ? *CurrentHost() : frameHost;
}

void SetImportExportHost(CImportExportHost* host) { CurrentHost() = host; }

// ---- the annual report as RTF -------------------------------------------------------------------

bool ExportAnnualReportRtf(const CString& path, CString& errorText, bool showDone, bool swedish)
{
    // False with an empty errorText means that the user has already seen a warning; false with a
    // text leaves the telling to the caller. OnExportAnnualReport relies on this to avoid a second
    // box.
    errorText.Empty();
    // A closing's controller exists from its reset on; the report exists once it has a data
    // document.
    CReportCtrl* ctrl = GetReportCtrl();
    if (!ctrl || !ctrl->GetDataDocument()) {
        errorText = LoadResString(IDS_IE_NO_REPORT);
        return false;
    }
    CRepVisitorPrint visitor;
    visitor.m_reportCtrl = ctrl;
    visitor.m_swedish = swedish;
    // Both tests are needed because the file object is dereferenced further down.
    if (!visitor.OpenRtf(path) || !visitor.GetRtfFile()) {
        const CString message = StrFormat(LoadResString(IDS_IE_CANNOT_CREATE), path);
        if (IsAutomationStart())
            errorText = message;
        else
            Warn(message);
        return false;
    }
    CFontNameCollection fonts;
    fonts.Refresh();
    // The font table must not be empty, so the default face stands in when no font names are
    // found.
    if (fonts.GetCount() == 0)
        fonts.SetNames({CString(CPrintData::kDefaultFace)});
    // The font table is filled first, and only then are the names and the default number handed to
    // the visitor, all before the header is written. The visitor receives the address of the list
    // inside fonts, so fonts has to stay alive while the pages are written.
    AddFontTableWithDefault(fonts, *visitor.GetRtfFile());
    visitor.SetFontCollection(&fonts.GetNames());
    visitor.SetDefaultFontNumber(fonts.GetDefaultFont());
    CString company = GetBokfData().GetCompanyNameText();
    // A closing without a company name writes a single space into the header instead of an empty
    // text.
    if (company.IsEmpty())
        company = " ";
    visitor.WriteRtfHeader(company, GetBokfData().GetOrgNumberText());
    visitor.StartRtfPages();
    visitor.CloseRtf();
    visitor.EndPrint();
    if (!IsAutomationStart() && showDone)
        PMessageBoxInfo(LoadResString(IDS_IE_RTF_DONE), "OK");
    return true;
}

void OnExportAnnualReport(bool swedish)
{
    CString folder = GetDataRootFolder();
    AddBackslash(folder);
    folder += LoadResString(IDS_IE_DOCUMENT_FOLDER);
    // The folder is created before the dialog opens, so the dialog can start in it even the first
    // time.
    if (!FolderExists(folder))
        CreateFolderPath(folder);
    AddBackslash(folder);
    CPFileDialog dialog(FALSE, "*.rtf", LoadResString(swedish ? IDS_IE_RTF_NAME : IDS_IE_RTF_NAME_ENGLISH),
                        kOverwritePrompt | kHideReadOnly, LoadResString(IDS_IE_RTF_FILTER), AfxGetMainWnd(), folder);
    dialog.SetTitle(LoadResString(swedish ? IDS_IE_RTF_TITLE : IDS_IE_RTF_TITLE_ENGLISH));
    if (dialog.DoModal() != IDOK)
        return;
    CString error;
    if (!ExportAnnualReportRtf(dialog.GetPathName(), error, true, swedish) && !error.IsEmpty())
        Warn(error);
}

// ---- the own annual-report template -----------------------------------------------------------------

CString GetOwnTemplateFileName()
{
    // The proposed file name follows the rule framework: 2 gives "K2ArDok.usr", 3 gives
    // "K3ArDok.usr", and any other value gives the plain name.
    switch (ReportRuleFramework()) {
    case 2: return "K2ArDok.usr";
    case 3: return "K3ArDok.usr";
    default: return "ArDok.usr";
    }
}

void OnImportReportTemplate()
{
    if (IsK2AnnualClosing())
        return;
    GetImportExportHost().CloseOtherWindows();
    // The question comes only when a report file already exists, since otherwise there is nothing
    // to replace. Answer 1 goes on; any other answer ends the command.
    if (FileExists(GetReportDataPath()) &&
        PMessageBoxQuestion(LoadResString(IDS_IE_ASK_REPLACE_REPORT), LoadResString(IDS_IE_OK_CANCEL), 2, 2) != 1)
        return;
    CPFileDialog dialog(TRUE, "*.usr", GetOwnTemplateFileName(), kFileMustExist | kPathMustExist | kHideReadOnly,
                        GetOwnTemplateFileFilter(), AfxGetMainWnd(), nullptr);
    dialog.SetTitle(LoadResString(IDS_IE_IMPORT_TEMPLATE_TITLE));
    if (dialog.DoModal() != IDOK)
        return;
    ReportImportOwnTemplate(dialog.GetPathName());
}

void OnExportReportTemplate()
{
    if (IsK2AnnualClosing()) {
        Warn(LoadResString(IDS_IE_NO_TEMPLATE_EXPORT_K2));
        return;
    }
    CReportCtrl* ctrl = GetReportCtrl();
    if (!ctrl || !ctrl->GetDataDocument()) {
        Warn(LoadResString(IDS_IE_NO_REPORT));
        return;
    }
    // Runs before the question, so changes to the report are dealt with even if the user then
    // cancels the export.
    ctrl->SaveIfModified();
    if (PMessageBoxQuestion(LoadResString(IDS_IE_ASK_TEMPLATE_EXPORT), LoadResString(IDS_IE_CONTINUE_CANCEL), 1, 2) != 1)
        return;
    CPFileDialog dialog(FALSE, "*.usr", GetOwnTemplateFileName(), kOverwritePrompt | kHideReadOnly,
                        GetOwnTemplateFileFilter(), AfxGetMainWnd(), nullptr);
    dialog.SetTitle(LoadResString(IDS_IE_EXPORT_TEMPLATE_TITLE));
    if (dialog.DoModal() != IDOK)
        return;
    if (ReportExportOwnTemplate(dialog.GetPathName()))
        PMessageBoxInfo(LoadResString(IDS_IE_EXPORT_DONE), "OK");
    else
        Warn(LoadResString(IDS_IE_EXPORT_FAILED));
}

// ---- statement templates ------------------------------------------------------------------------------

void OnExportStatementTemplate()
{
    if (CStatementTemplateExport* service = Find<CStatementTemplateExport>())
        service->ExportStatementTemplates();
}

void OnImportStatementTemplate()
{
    // The import is a command of the page's own view. The page must therefore be on screen first,
    // so that the active child window's view is the one that receives the command; without such a
    // view nothing happens.
    if (!ShowNavigatorPage(kStatementTemplatePage))
        return;
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    if (CView* view = child ? child->GetActiveView() : nullptr)
        view->SendMessage(WM_COMMAND, kImportStatementTemplate, 0);
}

// ---- fixed assets and ledgers ---------------------------------------------------------------------------

bool ConfirmScheduleRemoval()
{
    CFixedAssetImport* service = Find<CFixedAssetImport>();
    // Without the service no schedule can be named as replaced, so there is nothing to confirm.
    if (!service)
        return true;
    return ConfirmRemoval(IDS_IE_REMOVED_BY_ASSET_IMPORT, [service](int type, CBlkData& schedule) {
        // The type range is tested first, so the service is asked only about schedules of types 1
        // to 133.
        return type >= 1 && type <= 133 && service->IsReplacedOnImport(schedule);
    });
}

bool ConfirmScheduleRemoval(bool customers, bool suppliers)
{
    CLedgerImport* service = Find<CLedgerImport>();
    if (!service)
        return true;
    return ConfirmRemoval(IDS_IE_REMOVED_BY_LEDGER_IMPORT, [=](int type, CBlkData& schedule) {
        // A schedule is listed only when its own ledger was chosen: with customers alone, type 7
        // can appear but type 40 cannot.
        return ((type == 7 && customers) || (type == 40 && suppliers)) && service->IsReplacedOnLedgerImport(schedule);
    });
}

void OnImportFixedAssets()
{
    CFixedAssetImport* service = Find<CFixedAssetImport>();
    if (!service)
        return;
    const int kind = service->AskImportKind();
    // Kind 3 ends the command, kind 2 goes through automation, and any other kind imports from a
    // folder. The removal is confirmed before either import starts.
    if (kind == 3 || !ConfirmScheduleRemoval())
        return;
    if (kind == 2) {
        service->ImportViaAutomation();
        return;
    }
    // The SIE folder is the starting point handed to ChooseImportFolder; the import then uses the
    // variable as it stands after that call.
    CString folder = GetSieFolder(true);
    if (service->ChooseImportFolder(folder, StartCompanyName()))
        service->ImportFromFolder(folder);
}

bool CheckPellorVersion()
{
    CString version;
    int variant = 0;
    // A missing service or a failed lookup leaves the version empty. That reads as 0.0 below and
    // is refused like a version that is too old.
    if (CLedgerImport* service = Find<CLedgerImport>())
        if (!service->GetPellorVersion(version, variant))
            version.Empty();
    if (variant == 5) {
        Warn(LoadResString(IDS_IE_PELLOR_VARIANT));
        return false;
    }
    // The two parts are compared as whole numbers, not as a decimal: "4.10" gives 4 and 10 and
    // passes, while "4.3" is refused. "4" counts as 4.0 and is refused, "5" passes, and in "4.4.2"
    // the last part is ignored.
    const int dot = version.Find('.');
    const int major = std::atoi(dot < 0 ? version : version.Left(dot));
    const int minor = dot < 0 ? 0 : std::atoi(version.Mid(dot + 1));
    if (major < 4 || (major == 4 && minor < 4)) {
        Warn(LoadResString(IDS_IE_PELLOR_VERSION));
        return false;
    }
    return true;
}

// Whether the ledgers can be fetched from the linked program at all; when not, the user is told
// why (before the choice of ledgers, which would lead nowhere).
bool CanFetchLedgersFrom(int program, CLedgerImport& service)
{
    if (program == 3) {
        Warn(LoadResString(IDS_IE_LEDGERS_NOT_FROM_QUISTRA));
        return false;
    }
    if (program == 2 && !service.IsMorvelInstalled()) {
        Warn(StrFormat(LoadResString(IDS_IE_PRODUCT_NEEDED).GetString(), "Tovra Morvel"));
        return false;
    }
    return true;
}

void OnImportLedgers()
{
    CLedgerImport* service = Find<CLedgerImport>();
    if (!service)
        return;
    // The linked program is checked before the user chooses ledgers. With code 0 this passes, and
    // the same check runs again below once a program has been selected.
    if (!CanFetchLedgersFrom(LinkedProgram(), *service))
        return;
    if (LinkedProgram() == 1 && !CheckPellorVersion())
        return;
    bool customers = false, suppliers = false;
    // Leaving both ledgers unchosen ends the command, just as cancelling does.
    if (!service->AskLedgers(customers, suppliers) || !(customers || suppliers) ||
        !ConfirmScheduleRemoval(customers, suppliers))
        return;
    if (LinkedProgram() == 0 && (!service->SelectAccountingProgram() || !CanFetchLedgersFrom(LinkedProgram(), *service)))
        return;
    CString error;
    // The code is read again because SelectAccountingProgram may have changed it since the first
    // check.
    switch (LinkedProgram()) {
    case 2:
        if (!service->FetchFromMorvel(error))
            Warn(error);
        break;
    case 1:
        // A program selected only a moment ago has not been through the version check above, so it
        // is made here before the program is started.
        if (!CheckPellorVersion())
            return;
        if (service->StartPellor() && !service->FetchFromPellor(error))
            Warn(error);
        break;
    default: break;
    }
}

// ---- the searches of a new closing --------------------------------------------------------------------

void FindImportFilesForYear(CString& sieFile, CString& mappingFile, bool& severalSieFiles, const CPDate& start,
                            const CPDate& end)
{
    // The results are cleared before any return, so invalid dates or an unreadable folder give
    // empty names and false, not values from an earlier call.
    sieFile.Empty();
    mappingFile.Empty();
    severalSieFiles = false;
    if (!start.IsValid() || !end.IsValid())
        return;
    const CString folder = GetSieFolder(true);
    std::vector<FindData> entries;
    if (!FindFiles(folder + "*.*", entries))
        return;
    for (const FindData& entry : entries) {
        const CString& name = entry.name;
        // The extension is tested first, so only files ending in ".se", in any letter case, are
        // examined for their fiscal year.
        if (name.GetLength() >= 3 && name.Right(3).CompareNoCase(".se") == 0 &&
            SieFileStartsFiscalYear(folder + name, start, end)) {
            // A second match sets the flag, and the search goes on only to look for a mapping
            // table. With A.se and then B.se and no table yet, sieFile ends as B.se; with the
            // table already found it stays A.se. When the flag is set, the name is just one of
            // several.
            if (!sieFile.IsEmpty()) {
                severalSieFiles = true;
                if (!mappingFile.IsEmpty())
                    break;
            }
            sieFile = name;
        } else if (name.GetLength() >= 19 && name.Left(15).CompareNoCase("Kopplingstabell") == 0 &&
                   name.Right(4).CompareNoCase(".IKT") == 0) {
            CPDate first, last;
            // The dates sit at fixed places, as in "Kopplingstabell_20230101_20231231.IKT": the
            // start at index 16 and the end at 25, eight digits each. The length is tested first,
            // and a name whose digits do not parse is skipped.
            const bool dated = name.GetLength() >= 35 && ParseCompactDate(name.Mid(16, 8), first) &&
                               ParseCompactDate(name.Mid(25, 8), last);
            if (dated && SameDate(first, start) && SameDate(last, end))
                mappingFile = name;
        }
    }
}

void ApplyEarlierMappingTable(const CString& chartType, const CStartGuideYears& guide, bool readOnly,
                              int applyArgument)
{
    CMappingTables* service = Find<CMappingTables>();
    if (!service)
        return;
    std::unique_ptr<CMappingGrid> grid = service->CreateGrid();
    if (!grid)
        return;
    // In read-only mode the chart is neither read here nor changed further down; the table is only
    // looked up, checked and recorded.
    if (!readOnly)
        grid->InitFromChart();
    // The company and the dates are set before the grid is asked for a file name; the loop below
    // sets new dates before each further name.
    grid->SetCompany(guide.companyName, guide.orgNumber);
    CPDate start, end;
    start.SetFromString(guide.currentStart);
    end.SetFromString(guide.currentEnd);
    grid->SetDates(start, end);
    CString folder = GetCommonDataFolder();
    AddBackslash(folder);
    CString found;
    // A table for the current year wins; earlier years are searched only when it does not exist.
    if (const CString candidate = folder + grid->GetMappingTableFileName(); FileExists(candidate)) {
        found = candidate;
    } else {
        CPDate from, to;
        const bool dated = from.SetFromString(guide.previousStart);
        to.SetFromString(guide.previousEnd);
        // Steps back one year at a time and stops at the first file found, so the latest earlier
        // table is used. A previous year starting in 2022 tries 2022, 2021 and so on down to 1996.
        // A start that cannot be read skips the loop.
        while (dated && from.IsValid() && from.GetYear() >= 1996) {
            grid->SetDates(from, to);
            const CString earlier = folder + grid->GetMappingTableFileName();
            if (FileExists(earlier)) {
                found = earlier;
                break;
            }
            // Taking one year off 29 February gives a day that does not exist, so the parts go
            // through FromPartsClamped.
            from = CPDate::FromPartsClamped(from.GetYear() - 1, from.GetMonth(), from.GetDay());
            to = CPDate::FromPartsClamped(to.GetYear() - 1, to.GetMonth(), to.GetDay());
        }
    }
    if (found.IsEmpty() || !grid->LoadTable(found))
        return;
    // A table made for another chart type is not used. The type names map to the codes 2, 1 and 3,
    // and any other type to -1.
    const int expected = chartType == "EUBAS" ? 2 : chartType == "BAS95" ? 1 : chartType == "NE2007" ? 3 : -1;
    if (grid->GetTableChartCode() != expected)
        return;
    if (!readOnly) {
        grid->FillFromTable();
        grid->ApplyToChart(applyArgument);
    }
    grid->RecordMappingTable(found);
}

// ---- registration ---------------------------------------------------------------------------------------

void RegisterImportExportCommands()
{
    // Services and pages are looked up during this call, so they must be registered before it for
    // their commands to be connected.
    CStartupRegistry& registry = GetStartupRegistry();
    // The Swedish and the English report share one function; the lambdas bind the language.
    registry.ReplaceCommand(33034, [] { OnExportAnnualReport(true); });
    registry.ReplaceCommand(33049, [] { OnExportAnnualReport(false); });
    registry.ReplaceCommand(33036, OnImportReportTemplate);
    registry.ReplaceCommand(33035, OnExportReportTemplate);
    registry.ReplaceCommand(33096, OnDownloadTemplates, [](CCmdUI* ui) { ui->Enable(TRUE); });
    registry.ReplaceCommand(33066, OnDownloadPercentRates, [](CCmdUI* ui) { ui->Enable(TRUE); });
    // A command whose work belongs to a library that has not registered its service stays
    // unhandled, and so disabled.
    if (Find<CActionStores>()) {
        registry.ReplaceCommand(33124, OnExportActions);
        registry.ReplaceCommand(33131, OnImportActions);
    }
    if (Find<CStatementTemplateExport>())
        registry.ReplaceCommand(33092, OnExportStatementTemplate);
    // The import runs on the balance-sheet template page.
    if (registry.FindPageDialog(kStatementTemplatePage))
        registry.ReplaceCommand(33093, OnImportStatementTemplate);
    if (Find<CFixedAssetImport>())
        registry.ReplaceCommand(33076, OnImportFixedAssets);
    if (Find<CLedgerImport>())
        registry.ReplaceCommand(33153, OnImportLedgers);
    if (Find<CWatchActivity>())
        registry.ReplaceCommand(33088, [] {
            // The service is looked up again when the command runs, and a null result then does
            // nothing.
            if (CWatchActivity* service = Find<CWatchActivity>())
                service->ShowWatchActivity();
        });
}
