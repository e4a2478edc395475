/*
 * Gives the closing data, the schedules and the reports their way to the main window, together
 * with file and folder work on closings. The free functions keep no state of their own: they fetch
 * the frame, the session, the chart and the closing data through global accessors when called, and
 * where the frame or session may be absent they do nothing or return a default. The host classes
 * near the end extend the program's hosts with what needs a window, such as the analysis window.
 * RegisterMainWindowHosts hands them over by pointer, and from then on the data code calls back
 * through them.
 */
#include "mainwindow/MainFrameServices.h"

#include "app/StartupRegistry.h"
#include "mainwindow/AccountAnalysisService.h"

#include "mainwindow/ArdenoMDIChildWnd.h"

#include "mainwindow/MainFrame.h"
#include "pages/schedules/management/ProgramClosingHosts.h"

#include "app/ProgramSession.h"
#include "app/PageViewTable.h"
#include "data/ActionListSection.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "data/ReportVariables.h"
#include "pages/accounts/KontostellningDlg.h"
#include "pages/accounts/TransDialogView.h"
#include "mainwindow/ArdenoBilDlg.h"
#include "mainwindow/ScheduleRemoval.h"
#include "mainwindow/SieExport.h"
#include "mainwindow/StatementSources.h"
#include "statements/StatementReportPrinter.h"
#include "report/RepTabell.h"
#include "report/RepVisitorCheckKonto.h"
#include "mainwindow/ARDialogView.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/main/MainSchedule.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/FileSystem.h"
#include "schedules/framework/BlkData2.h"
#include "pages/schedules/window/BlkDocument.h"
#include "pages/schedules/window/BlkView.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/SafeCopy.h"
#include "system/SieFile.h"
#include "values/Date.h"
#include "values/StrUtil.h"

#include <cstring>

namespace {

constexpr UINT kChartReplaced = 47107;
constexpr UINT kChartDeleteQuestion = 47108;
constexpr UINT kChartImportAgainQuestion = 47109;
constexpr UINT kCannotReadFile = 61538;

// The schedule view of the active MDI child, or null.
CBlkView* ActiveScheduleView()
{
    // Every step may come up empty: no frame yet, no child window open, or an active child whose
    // view is not a schedule. The dynamic_cast turns the last case into null as well, so callers
    // need a single test.
    CMainFrame* frame = GetMainFrame();
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    return child ? dynamic_cast<CBlkView*>(child->GetActiveView()) : nullptr;
}

bool IsFolderEntry(const FindData& entry)
{
    return entry.name != "." && entry.name != "..";
}

// The current directory leaves a folder that is about to be removed.
void LeaveFolder(const CString& folder)
{
    std::string current, target;
    CString here = GetCurrentDirectory();
    // Both paths are compared in native form and without trailing slashes, so "/a/b/" and "/a/b"
    // count as the same folder; the size test keeps the root "/" from becoming empty. If either
    // path cannot be converted, the current directory stays as it is.
    if (ToNativePath(here, current) && ToNativePath(folder, target))
    {
        while (current.size() > 1 && current.back() == '/')
            current.pop_back();
        while (target.size() > 1 && target.back() == '/')
            target.pop_back();
        // Only an exact match moves the directory. In a recursive delete that is enough: with /a/b
        // current and /a being deleted, the call for b moves to /a, and the later call for /a
        // moves on to its parent.
        if (current == target)
            SetCurrentDirectory(GetParentFolder(folder));
    }
}

// Deletes the plain files of the folder and, when recursive, its subfolders; stops with false
// at the first file that cannot be deleted. The folder itself is then removed.
bool DeleteFolderEntries(const CString& folder, bool recursive)
{
    // A folder that does not exist counts as a failure, not as already deleted.
    if (!FolderExists(folder))
        return false;
    std::vector<FindData> found;
    FindFiles(CombinePath(folder, "*"), found);
    for (const FindData& entry : found)
    {
        if (!IsFolderEntry(entry))
            continue;
        const CString path = CombinePath(folder, entry.name);
        if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY)
        {
            // Subfolders go depth first, since a folder must be empty before it can be removed. A
            // failure deep down ends the whole delete, and what was deleted before it stays
            // deleted.
            if (recursive && !DeleteFolderEntries(path, true))
                return false;
            // Without recursion the subfolder is left alone, so the removal of the folder at the
            // end meets a folder that is not empty.
            continue;
        }
        if (!DeleteFile(path))
            return false;
    }
    LeaveFolder(folder);
    return RemoveDirectory(folder);
}

// SafeCopyFile reports success as 0; the result is turned round here into true for success.
bool CopyOneFile(const CString& from, const CString& to)
{
    return SafeCopyFile(from, to, true) == 0;
}

} // namespace

// An unknown product number gives an empty name.
CString GetAccountingProgramName()
{
    switch (GetBokfData().m_BookkeepingProduct.GetValue())
    {
    case 1: return "Tovra Pellor";
    case 2: return "Tovra Morvel";
    case 3: return "Tovra Quistra";
    default: return CString();
    }
}

CString GetImportedFromLabel()
{
    CString label;
    switch (GetBokfData().m_BookkeepingProduct.GetValue())
    {
    case 1: label = "Imp. från Tovra Pelr."; break;
    case 2: label = "Imp. från Tovra Morvel."; break;
    case 3: label = "Imp. från Tovra Quistra."; break;
    default: return CString();
    }
    // The same label stands on both sides of a tab, so product 2 gives "Imp. från Tovra Morvel.",
    // a tab and the same text again.
    return label + "\t" + label;
}

CString BuildClosingTitle()
{
    CBokfData& data = GetBokfData();
    CString title = data.m_CompanyName;
    const CPDate& start = data.m_FiscalYearStart;
    // An interim report is its period's, which ends before the fiscal year does.
    const CPDate& end = data.ReportedPeriodEnd();
    // The period is added only after a company name and only when both dates are valid; one
    // missing date leaves out the whole period.
    if (start.IsValid() && end.IsValid() && !title.IsEmpty())
    {
        CString from = start.FormatDate(2, '-');
        CString to = end.FormatDate(2, '-');
        if (!from.IsEmpty() && !to.IsEmpty())
            title += " " + from + "-" + to;
    }
    // The closing's own number goes first. The session's number steps in when the closing has
    // none; in a standalone start CompleteOpenedClosing may have taken that one from the name of
    // the company folder.
    CString number = data.GetOrgNumberText();
    if (number.IsEmpty())
        if (CProgramSession* app = GetProgramSession())
            number = app->m_activeData.orgNumber;
    if (!number.IsEmpty())
        title += " " + number;
    return title;
}

// Returns the path with the lowest free number: with imp1.se and imp3.se in the folder it is
// imp2.se. Nothing is created, so the name is free only until somebody writes a file there, and
// two calls in a row give the same path.
CString MakeImportFileName(const CString& folder)
{
    // A folder cannot hold more files than this; the search ends there.
    constexpr int kMaxImportFiles = 1000000;
    for (int n = 1; n < kMaxImportFiles; ++n)
    {
        CString name;
        name.Format("imp%d.se", n);
        CString path = CombinePath(folder, name);
        if (!FileExists(path))
            return path;
    }
    return CombinePath(folder, "imp1.se");
}

bool CopyClosingFileSet(const CString& from, const CString& to, const char* setName, bool isDataFile)
{
    if (isDataFile)
    {
        const CString name = CString(setName) + ".bin";
        // The target's bin folder must exist before the copy. The result is not looked at here, as
        // a folder that could not be made shows up as a failed copy on the next line.
        CreateFolderPath(CombinePath(to, "bin"));
        return CopyOneFile(CombinePath(CombinePath(from, "bin"), name), CombinePath(CombinePath(to, "bin"), name));
    }
    for (const char* extension : {".dbf", ".mdx", ".dbt"})
    {
        const CString name = CString(setName) + extension;
        const CString source = CombinePath(from, name);
        // A set need not have all three files, so a missing one is skipped without counting as an
        // error.
        if (FileExists(source))
            CopyOneFile(source, CombinePath(to, name));
    }
    return true;
}

bool CopyClosingFiles(const CString& from, const CString& to)
{
    struct Set
    {
        const char* name;
        bool dataFile;
        // Whether a failed copy of this set makes the whole result false. Among the bin files that
        // holds for BlkData and BlkOLE; a closing without ArDok, TrBMall, Br or Rr still copies
        // with true.
        bool counts;
    };
    static const Set kSets[] = {
        {"Konto", false, true},   {"Bilatge", false, true}, {"Verif", false, true}, {"Verrad", false, true},
        {"ArDok", true, false},   {"BlkData", true, true},  {"TrBMall", true, false}, {"BlkOLE", true, true},
        {"Br", true, false},      {"Rr", true, false},
    };
    bool ok = true;
    // The copy stands first in the condition so that it runs for every set, whatever its counts
    // says, and a failure does not stop the sets after it. Swapping the two operands would skip
    // the copy of each set that does not count.
    for (const Set& set : kSets)
        if (!CopyClosingFileSet(from, to, set.name, set.dataFile) && set.counts)
            ok = false;
    return ok;
}

bool DeleteClosingSubfolder(const CString& folder)
{
    return DeleteFolderEntries(folder, true);
}

// The folder itself is removed too once its files are gone, so a caller that wants to go on using
// it has to create it again.
bool DeleteFolderFiles(const CString& folder)
{
    return DeleteFolderEntries(folder, false);
}

bool IsValidFolderName(const CString& name)
{
    // The full stop is refused along with the characters a path reserves, so "2012.1" is not valid
    // while "2012-1" is. An empty name contains none of them and passes.
    return name.FindOneOf("/\\:*?\"<>|.") < 0;
}

// Returns the number of the chosen button: 1 means the chart is empty now, either because it
// already was or because it was cleared here, and any other answer leaves it untouched. Only the
// last of the three questions offers a third button. With noQuestion set, the chart is cleared
// without asking.
int AskClearChartOfAccounts(bool importAgain, bool noQuestion, bool willBeReplaced)
{
    CKontoHanterare& chart = GetKontoHanterare();
    if (chart.GetAccountCount() == 0)
        return 1;
    int answer = 1;
    if (!noQuestion)
    {
        if (willBeReplaced)
            answer = PMessageBoxQuestion(LoadResString(kChartReplaced), "&Ja;&Nej", 2, 2);
        else if (importAgain)
            answer = PMessageBoxQuestion(LoadResString(kChartDeleteQuestion), "&Ja;&Nej", 2, 2);
        else
            answer = PMessageBoxQuestion(LoadResString(kChartImportAgainQuestion), "Ja;Nej;Avbryt", 2, 3);
    }
    if (answer == 1)
    {
        // The accounts and the link registry are emptied together, so that no registered link
        // outlives the chart it was made for.
        chart.Clear();
        chart.GetLinkRegistry().Clear();
    }
    return answer;
}

void ResetActionLists()
{
    CWaitCursor wait;
    for (ClosingSectionKind kind : {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2})
        if (CClosingSection* section = GetClosingSection(kind))
            section->ResetSection();
}

CBlkData2* GetCurrentSchedule(bool* isSubLevel)
{
    // The schedule list's selected row when the list exists, else the active schedule window's.
    return GetScheduleListCurrentSchedule(isSubLevel);
}

void RefreshScheduleListSelection()
{
    RefreshScheduleListRowSelection();
}

// Saving calls this before it asks whether the closing is modified and before it writes, so that
// an edit still under way in the schedule window is taken along. It does nothing when the active
// window is not a schedule.
void CommitActiveScheduleEdit()
{
    if (CBlkView* view = ActiveScheduleView())
        if (CBlkDocument* document = view->GetBlkDocument())
            document->CommitEdit(view, false);
}

void UpdateMainFrameTitle()
{
    if (CMainFrame* frame = GetMainFrame())
        frame->OnUpdateFrameTitle(TRUE);
}

// Looks for the year line of the current year, number 0, and compares its start date alone; the
// end date passed in is not used. For a start of 1 January 2012 the line "#RAR 0 20120101
// 20121231" gives true. False stands both for a file that cannot be read, which has been reported
// to the user by then, and for a file with no matching line, which is not reported.
bool SieFileStartsFiscalYear(const CString& path, const CPDate& start, const CPDate&)
{
    CSieFile file(false);
    if (!file.OpenRead(path))
    {
        CString text;
        text.Format(LoadResString(kCannotReadFile).GetString(), path.GetString());
        PMessageBoxWarning(text, "OK", 1, -1);
        return false;
    }
    CString line;
    while (file.ReadLine(line))
    {
        // KeywordIndex gives 0 when the line carries the first keyword asked for, here RAR. Field
        // 1 is then the year number, where "0" is the current year and "-1" the one before.
        if (CSieFile::KeywordIndex(line, "RAR") != 0 || CSieFile::GetField(line, 1) != "0")
            continue;
        const CString first = CSieFile::GetField(line, 2);
        CPDate date;
        // The date has to be eight characters, split as year, month and day: 20120701 gives 2012,
        // 7 and 1. A line that does not fit is skipped and the search goes on.
        if (first.GetLength() != 8 ||
            !date.SetDate(std::atoi(first.Left(4)), std::atoi(first.Mid(4, 2)), std::atoi(first.Mid(6, 2))))
            continue;
        if (date.IsValid() && !date.IsBlank() && date == start)
            return true;
    }
    return false;
}

std::vector<CTopLevelWindowInfo> ListTopLevelWindows()
{
    return {};
}

int FindProgramWindow(const std::vector<CTopLevelWindowInfo>& windows, const CString& searchText)
{
    for (size_t i = 0; i < windows.size(); ++i)
    {
        // Only the first 50 characters of the title and of the class name are searched, so a
        // search text longer than that never matches.
        const CString title = windows[i].title.Left(50);
        const CString className = windows[i].className.Left(50);
        if (title.Find(searchText) < 0)
            continue;
        // These are the class names of Windows Explorer's windows: a folder window that happens to
        // show the program's name in its title is not the program.
        if (className.Find("ExploreWClass") >= 0 || className.Find("CabinetWClass") >= 0)
            continue;
        return static_cast<int>(i);
    }
    return -1;
}

bool IsProgramWindowOpen(const CString& titleText)
{
    return FindProgramWindow(ListTopLevelWindows(), titleText) >= 0;
}


// ---- the main window's hosts of the closing data ----

int CMainWindowDataHost::GetAnalysisWindowAccount() const
{
    CAccountAnalysisService* analysis = GetStartupRegistry().GetService<CAccountAnalysisService>();
    // 0 stands for no open analysis window; RefreshAfterTransactionChange relies on it to leave
    // the window alone.
    return analysis && analysis->IsWindowOpen() ? analysis->GetShownAccount() : 0;
}

void CMainWindowDataHost::RefreshAnalysisWindow(int account)
{
    if (CAccountAnalysisService* analysis = GetStartupRegistry().GetService<CAccountAnalysisService>())
        analysis->RefreshAccount(account);
}

void CMainWindowDataHost::CloseFloatingWindows()
{
    CProgramDataHost::CloseFloatingWindows();
    if (CAccountAnalysisService* analysis = GetStartupRegistry().GetService<CAccountAnalysisService>())
        analysis->CloseWindow();
}

void CMainWindowDataHost::RecheckReportForAccounts(const std::vector<int>& accounts)
{
    // A recheck that gives 0 leaves the review on the page as it is. The page's refresh is a hook
    // that may be unset, hence the test before the call.
    if (RecheckReportAccounts(accounts) == 0)
        return;
    if (const auto& refresh = GetAnnualReportPageSources().refreshEditorReview)
        refresh();
}

void CMainWindowDataHost::RefreshAfterTransactionChange()
{
    CKontoHanterare& chart = GetKontoHanterare();
    // The totals are dropped before anything is redrawn, so that the panes, views and schedule
    // links below work from the changed transactions and not from earlier sums.
    chart.InvalidateTotals();
    CKontostellningDlg::RefreshChartTotalsPane();
    GetPageViewTable().NotifyAllViews();
    ReloadAllScheduleLinks(-1);
    if (CArdenoBilDlg* dialog = GetOpenScheduleListDialog())
        dialog->Redraw();
    GetScheduleCollection().ForEachBlock([](CBlkData* block) {
        // The collection may hold blocks of other types; the cast picks out those that have header
        // balances.
        if (auto* schedule = dynamic_cast<CBlkData2*>(block))
            schedule->UpdateHeaderBalances();
    });
    // Done a second time because the steps above may have computed totals again while the
    // schedules were still being brought up to date. The analysis window comes last and so is
    // refreshed after the final invalidation.
    chart.InvalidateTotals();
    CKontostellningDlg::RefreshChartTotalsPane();
    if (const int account = GetAnalysisWindowAccount(); account != 0)
        RefreshAnalysisWindow(account);
}

void CMainWindowNewClosingHost::DeleteScheduleOfNode(int index)
{
    CTreeNodePtrList& tree = GetScheduleTree();
    // An index outside the tree gives null, and the call then does nothing.
    CNodeInfo* node = index >= 0 && index < tree.GetCount() ? tree.GetAt(index) : nullptr;
    if (!node)
        return;
    // Without the closing page (no main window) the node goes the program host's way.
    if (GetMainFrame() && ConfirmAndDeleteSchedule(node, false))
        return;
    // The attempt above may have altered the tree before it returned false, so the program host
    // gets the index only if the same node still stands there; otherwise it would delete a
    // neighbour.
    if (tree.IndexOf(node) == index)
        CProgramNewClosingHost::DeleteScheduleOfNode(index);
}

CReportContact MakeReportContact(const CStyrelseKontakt& member)
{
    CReportContact contact;
    contact.type = member.role;
    contact.signingRole = member.managingDirector ? 9 : 0;
    contact.firstName = member.firstName;
    contact.lastName = member.lastName;
    return contact;
}

std::vector<CReportContact> CBoardContactSource::GetContacts()
{
    // The list is built anew from the session's board at each call, in the board's order, so later
    // changes to the board show at the next call. Without a session it is empty.
    std::vector<CReportContact> contacts;
    if (const CProgramSession* app = GetProgramSession())
        for (const CStyrelseKontakt& member : app->m_activeData.board)
            contacts.push_back(MakeReportContact(member));
    return contacts;
}

CString GetReportZeroBalanceText()
{
    const CProgramSession* app = GetProgramSession();
    // Without a session a zero balance is shown as "-".
    return app ? app->GetZeroBalanceText() : CString("-");
}

// The application's part of the report variables: whether the statements may head their year
// columns with the year alone ("KortRRRubrik").
class CMainWindowReportVariableHost : public CProgramReportVariableHost
{
public:
    bool UseShortColumnHeadings() override
    {
        const CProgramSession* app = GetProgramSession();
        return app && app->m_print.shortIncomeHeading != 0;
    }
};

// The hosts are static because only their addresses are handed over, and they must live as long as
// anything may call them. RegisterClosingOpenServices puts back a data host or new-closing host
// that is already set and uses its own only when there is none, so these two end up in place
// whichever function runs first.
void RegisterMainWindowHosts()
{
    static CMainWindowReportVariableHost reportVariables;
    static CMainWindowDataHost dataHost;
    static CMainWindowNewClosingHost newClosingHost;
    static CBoardContactSource contacts;
    SetDataHost(&dataHost);
    SetNewClosingHost(&newClosingHost);
    SetClosingTransactionEditQuery(IsTransactionPageChanging);
    SetReportZeroTextFunction(GetReportZeroBalanceText);
    SetReportVariableHost(&reportVariables);
    GetReportContext().contactSource = &contacts;
    RegisterStatementSources();
    RegisterStatementReportPrinter();
}
