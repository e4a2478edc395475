#pragma once

// "Bilagor": the page dialog of the schedule list page. The schedule tree as a list with its
// columns, the filter, the move buttons, the expand links and the schedule commands; the
// schedule windows ask it for the row of their schedule and open their neighbours through it.

#include "app/ArdenoBaseDialog.h"
#include "mainwindow/ArdenosBilTreeList.h"
#include "schedules/framework/ScheduleHost.h"
#include "ui/dialogs/PButtons.h"

#include <vector>

inline constexpr UINT IDD_SCHEDULE_LIST = 139;
inline constexpr int IDC_SCHEDULE_TREE = 1669;
inline constexpr int IDC_SCHEDULE_NAME_HEADER = 1911;
inline constexpr int IDC_SCHEDULE_TOTAL_HEADER = 1831;
inline constexpr int IDC_SCHEDULE_ACTIONS_HEADER = 8073;
inline constexpr int IDC_SCHEDULE_NUMBER_HEADER = 2677;
inline constexpr int IDC_SCHEDULE_MOVE_DOWN = 9831;
inline constexpr int IDC_SCHEDULE_MOVE_UP = 9832;
inline constexpr int IDC_FILTER_ALL = 2002;
inline constexpr int IDC_FILTER_USED = 2003;
inline constexpr int IDC_FILTER_BALANCE = 2938;
inline constexpr int IDC_FILTER_INCOME = 2937;
inline constexpr int IDC_EXPAND_ALL = 1946;
inline constexpr int IDC_MAIN_ONLY = 1953;
inline constexpr UINT ID_ROW_FIRST = 40806;
inline constexpr UINT ID_ROW_PREVIOUS = 40807;
inline constexpr UINT ID_ROW_NEXT = 40808;
inline constexpr UINT ID_ROW_LAST = 40809;
inline constexpr UINT ID_MAIN_ACTIONS = 33053;

class CArdenoBilDlg : public CArdenoBaseDialog, public CScheduleListDialog
{
public:
    CArdenoBilDlg();
    ~CArdenoBilDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    // The tree anew: the schedules of its nodes made where missing, numbered; the row count.
    int ReloadTree();
    void EditSchedule(bool create);
    void MoveSelectedDown();
    void MoveSelectedUp();
    void ApplyFilter();
    void ExpandAllRows();
    void ShowMainSchedulesOnly();
    // row -1: the selected row. The answer of OpenScheduleOfNode, 0 when nothing was opened.
    int OpenScheduleOfRow(int row);
    // 0 first, 1 next, 2 previous, 3 last.
    int OpenScheduleAt(int move);
    int FindRowOfNodeId(int id);
    void SelectRowOfNodeId(int id);
    bool IsScheduleRowSelected();
    bool DeleteSelectedSchedule();
    // "Visa bilaga" on the page: a row whose node is not the end marker or a paper schedule.
    bool CanShowSelectedSchedule();
    bool CanMoveToNextRow();

    // ---- the schedule windows' view of the list ----
    int GetCurSel() override;
    int GetCount() override;
    bool SetCurSel(int index) override;
    CNodeInfo* GetNodeAt(int index) override;
    void CreateOrEditSchedule(bool create, int flag) override;
    void OpenAt(int index) override;
    void SelectAndOpen(int index, int flag) override;
    int FillSearchList(int id, CPList* list, const char* pattern, bool showAll) override;
    void Redraw() override;
    void RefreshTree() override;

    CArdenosBilTreeList& Tree() { return m_tree; }
    int GetScheduleNodeCount() const { return m_scheduleCount; }

private:
    bool MayChange();
    void CloseScheduleWindows();

    CArdenosBilTreeList m_tree;
    CPRadio m_filter;
    std::vector<PDialogAnchor> m_anchors;
    int m_scheduleCount = 0;
    bool m_treeAttached = false;
};

// The schedule list dialog while the page shows it, else null.
CArdenoBilDlg* GetOpenScheduleListDialog();
