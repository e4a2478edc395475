#pragma once

// The schedule list page (view 8, "Bilagor" of the group "Bokslut"): the schedule list dialog
// with the button row every schedule window shows too, the schedule search field, the list of
// recently used schedules and the proposal of a closing transaction from a schedule.

#include "mainwindow/MainPageView.h"

class CBlkData;
class CArdenoBilDlg;

inline constexpr int kScheduleListViewIndex = 8;
inline constexpr int kSchedulesPage = 12002;
inline constexpr UINT ID_SHOW_LIST = 32802;
inline constexpr UINT ID_SHOW_SCHEDULE = 40827;
inline constexpr UINT ID_RECENT_SCHEDULES = 33125;
inline constexpr UINT ID_RECENT_SCHEDULE_FIRST = 33126;
inline constexpr UINT ID_RECENT_SCHEDULE_LAST = 33130;
inline constexpr UINT ID_PROPOSE_TRANSACTION = 45002;
inline constexpr UINT kClosingDataChanged = 0x948;

class CBilageListDialogView : public CMainPageView
{
    DECLARE_DYNCREATE(CBilageListDialogView)
public:
    CBilageListDialogView();

    const MainPageDef* GetPageTable() override;
    const ViewButtonDef* GetButtonTable() override;
    bool ShowPage(const CIntPairRecord& path) override;
    int OnCreateView(void* createStruct) override;
    void UpdateViewButtons() override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    void FillSearchList(int id, CPList* list, const char* text, int showAll) override;
    CString GetSearchListColumns(int id) override;

    // The page dialog when it is the schedule list, else null.
    CArdenoBilDlg* GetListDialog();
    bool IsListShown() const { return m_listShown; }
    void SetListShown(bool shown) { m_listShown = shown; }

    void OnSendToPage(UINT id);
    void OnChangeSchedule();
    void OnDeleteSchedule();
    void OnShowList();
    void OnShowSchedule();
    void OnShowTransactions();
    void OnMarkDone();
    void OnRecentMenu();
    void OnRecentSchedule(UINT id);
    void OnProposeTransaction();
    void OnUpdateChange(CCmdUI* cmd);
    void OnUpdateDelete(CCmdUI* cmd);
    void OnUpdateFirstPrevious(CCmdUI* cmd);
    void OnUpdateNextLast(CCmdUI* cmd);
    void OnUpdateShowSchedule(CCmdUI* cmd);
    LRESULT OnSearchDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnDataChanged(WPARAM wParam, LPARAM lParam);

private:
    void CreateScheduleSearchField();
    bool m_listShown = true;

    DECLARE_MESSAGE_MAP()
};

// The "Senaste bilagan" menu at the pointer over the window: opens the one schedule at once
// when there is only one. Answers the number of entries.
int ShowRecentSchedulesMenu(CWnd* window);
// Opens the recently used schedule at the position (0 to 4).
void OpenRecentSchedule(int index);
// "Föreslå bokslutstransaktion" for the schedule.
void ProposeClosingTransaction(CBlkData* schedule);
// Every whole-word occurrence of the word at the text's start or after a blank removed, the
// first letter upper-cased.
CString RemoveWord(const CString& text, const CString& word);
// The transaction text a schedule's title gives.
CString ProposalTextOfTitle(const CString& title);

// The schedule list page, the schedule frame of the schedule document template and the main
// window's answers to the schedules, handed to the start-up registry and the schedule
// framework. Runs after every other library registered its schedule host.
void RegisterScheduleListParts();

// The page, link and tool commands of the main frame, through the start-up registry.
void RegisterPageAndToolCommands();
// The income-statement page of the closing's layout setting (1 the function-classified
// statement); -1 for none.
int IncomeStatementPageOfLayout(int layout);
// The schedule used last (type and instance; both -1 when none): true while the closing
// still holds it; a schedule removed since is forgotten.
bool GetLastUsedSchedule(int& type, int& instance);
// "Visa senast använda bilaga": a schedule removed since is forgotten and nothing opens.
bool OpenLastUsedSchedule();
// "Tovra Qelm Supportmall": only the program folder's own copy is started.
void StartSupportTemplate();
bool IsAnnualReportPageActive();
// "Tovra Fennick": the start parameters' launcher program, when it is an executable file named
// by its absolute path; true when it was started.
bool ShowLauncher();
// The annual report at a heading (a finding of the closing control points there).
void ShowAnnualReportAt(const CString& heading);
// page, link and tool commands that open other parts' dialogs or act on the active schedule
// window.
// "Min sida": the day it was shown is remembered, then the info-line page.
void ShowMyPage();
// Whether the part that a command's dialog belongs to is there (a command without it is
// disabled).
bool IsCommandServiceAvailable(UINT id);
// The mapping table at the row (-1 none); after OK the schedules take their rows again and the
// closing is changed. True after OK.
bool ShowMappingTableDialog(int row);
// The statement row (node kind 1) that a node of the schedule tree stands under, the node
// itself when it is one; null for none.
class CNodeInfo;
CNodeInfo* StatementRowOfNode(CNodeInfo* node);
// The actions of the statement row of the schedule list's selected row; true after OK.
bool ShowRowActions();
// Ctrl+H: the navigation pane shows until the focus leaves it.
void PeekNavigator();
// "Välj konto" and "Skapa konto": preset from the active schedule window's account field, and
// the account chosen written into it.
void OnSelectAccount();
void OnCreateAccount();
// The account text into the schedule row's account field, the row recalculated and redrawn;
// false for a row without one.
bool ApplyAccountToScheduleRow(CBlkData* schedule, int row, const CString& text);
