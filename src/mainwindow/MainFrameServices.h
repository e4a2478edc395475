#pragma once

// Small services beside the main frame that its commands, the pages and other parts of the
// program call: texts naming the linked accounting program, the closing's title, a free import
// file name, copying and deleting closing folders, a folder-name check, the schedule the user
// works on, and the fiscal-year check of SIE files.

#include "pages/accounts/AccountPagesRegistration.h"
#include "platform/text/String.h"
#include "report/ReportContext.h"

class CBlkData2;
class CPDate;
class CStyrelseKontakt;

CString GetAccountingProgramName();
CString GetImportedFromLabel();
CString BuildClosingTitle();
CString MakeImportFileName(const CString& folder);
bool CopyClosingFileSet(const CString& from, const CString& to, const char* setName, bool isDataFile);
bool CopyClosingFiles(const CString& from, const CString& to);
bool DeleteClosingSubfolder(const CString& folder);
bool DeleteFolderFiles(const CString& folder);
bool IsValidFolderName(const CString& name);
// 1 when the chart was cleared (or was empty), 2 or 3 by the answer.
int AskClearChartOfAccounts(bool importAgain, bool noQuestion, bool willBeReplaced);
void ResetActionLists();
// The schedule the user works on; `isSubLevel` (may be null) tells whether the selected entry of
// the schedule list is not itself a schedule.
CBlkData2* GetCurrentSchedule(bool* isSubLevel = nullptr);
void RefreshScheduleListSelection();
void CommitActiveScheduleEdit();
void UpdateMainFrameTitle();
bool SieFileStartsFiscalYear(const CString& path, const CPDate& start, const CPDate& end);

// True when the folder is a closing folder ("bin/BlkData.bin" in it).
bool IsClosingFolder(const CString& folder);

// ---- the main frame's own services ----
#include <vector>

// A top-level window as the search for another program's window sees it.
struct CTopLevelWindowInfo
{
    CString title;
    CString className;
};
// The top-level windows of the desktop; other programs' windows cannot be listed here, so the
// list holds none.
std::vector<CTopLevelWindowInfo> ListTopLevelWindows();
// The first window whose title (its first 50 characters) contains the text, unless its class
// (its first 50 characters) is a file explorer's; -1 when none.
int FindProgramWindow(const std::vector<CTopLevelWindowInfo>& windows, const CString& searchText);
// True when a top-level window whose title contains the text is open.
bool IsProgramWindowOpen(const CString& titleText);

// ---- the main window's hosts of the closing data ----
// The data host of the running program: the program's and the account pages' answers, and
// the refresh after closing transactions changed, which reaches the main window's parts.
class CMainWindowDataHost : public CAccountPagesDataHost
{
public:
    // The totals pane, every view (the account summary among them), the schedules' links
    // and header balances, the schedule tree's status marks and the account-analysis window.
    void RefreshAfterTransactionChange() override;
    // The account-analysis window's account and its refill, when the window is open.
    int GetAnalysisWindowAccount() const override;
    void RefreshAnalysisWindow(int account) override;
    // The account-analysis window goes with the closing it shows.
    void CloseFloatingWindows() override;
    // The annual report's documents that take one of the accounts show their amounts anew,
    // and the editor's review is laid out again when one of them was.
    void RecheckReportForAccounts(const std::vector<int>& accounts) override;
};

// The new-closing host of the running program: a schedule goes through the closing page's
// removal, as the delete command of the schedule tree removes it.
class CMainWindowNewClosingHost : public CProgramNewClosingHost
{
public:
    void DeleteScheduleOfNode(int index) override;
};

// The annual report's officers ("VD", "Styrelseordf.", "Aukt. rev 1" ...) from the board list
// of the open closing's company data.
class CBoardContactSource : public CReportContactSource
{
public:
    std::vector<CReportContact> GetContacts() override;
};
// One board-list record as the report sees it: its board role as the contact type, 9 as the
// signing role of a managing director.
CReportContact MakeReportContact(const CStyrelseKontakt& member);

// The report's zero text: the user's "Nollsaldorepresentation".
CString GetReportZeroBalanceText();

// Registers the main window's hosts over the ones registered before (the closing hosts of the
// schedule management and of the account pages), the SIE export's question about a closing
// transaction being typed, and the annual report's zero text and officers.
void RegisterMainWindowHosts();
