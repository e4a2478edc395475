#pragma once

// CBilageView: the view of every schedule window. The drawing, editing and keys are those of
// CBlkView; this view adds the window's commands: the first, previous, next and last schedule
// of the schedule list, new and changed schedules, pages, the proposed closing transaction, the
// schedule list, the closing transactions, the action lists and the recent schedules.

#include "platform/gui/CmdUI.h"
#include "pages/schedules/window/BlkView.h"

class CBlkData2;

// The commands of the schedule window.
enum : UINT {
    ID_BILAGA_NEW = 40800,
    ID_BILAGA_CHANGE = 40801,
    ID_BILAGA_FIRST = 40806,
    ID_BILAGA_PREVIOUS = 40807,
    ID_BILAGA_NEXT = 40808,
    ID_BILAGA_LAST = 40809,
    ID_BILAGA_ACTIONS = 32883,
    ID_BILAGA_PROPOSE = 45002,
    ID_BILAGA_ADDPAGE = 33047,
    ID_BILAGA_REMOVEPAGE = 33048,
    ID_BILAGA_SHOWLIST = 40827,
    ID_BILAGA_SHOWLIST2 = 32802,
    ID_BILAGA_TRANSACTIONS = 32865,
    ID_BILAGA_RECENTMENU = 33125,
    ID_BILAGA_RECENT1 = 33126,
    ID_BILAGA_RECENT5 = 33130,
    ID_BILAGA_DONE = 33033,
    ID_BILAGA_PLACEHOLDER = 33124,
    ID_BILAGA_PICKER = 8031,
};
// The main window's "Visa åtgärder för balanskonton".
inline constexpr UINT ID_MAIN_BALANCE_ACTIONS = 33053;

class CBilageView : public CBlkView
{
    DECLARE_DYNCREATE(CBilageView)
public:
    // The shown schedule's change question for the control; 1 without a schedule.
    virtual LRESULT CanModifyControl(WPARAM wParam, CWnd* window);

    void OnNewSchedule();
    void OnChangeSchedule();
    void OnFirst();
    void OnPrevious();
    void OnNext();
    void OnLast();
    void OnActions();
    void OnPropose();
    void OnAddPage();
    void OnRemovePage();
    void OnShowList();
    void OnShowTransactions();
    void OnRecentMenu();
    void OnRecent(UINT id);

    void OnUpdateAlways(CCmdUI* ui);
    void OnUpdateFirst(CCmdUI* ui);
    void OnUpdateNext(CCmdUI* ui);
    void OnUpdateLast(CCmdUI* ui);
    void OnUpdatePropose(CCmdUI* ui);
    void OnUpdateAddPage(CCmdUI* ui);
    void OnUpdateRemovePage(CCmdUI* ui);

    LRESULT OnQueryChangeMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnClosingDataChanged(WPARAM wParam, LPARAM lParam);

private:
    CBlkData2* Schedule2() const;
    // The multi-page schedule when the closing may change and it may add pages; the active
    // edit is committed first.
    CBlkData2* PageCommandTarget();
    void CreateOrEdit(bool create);

    DECLARE_MESSAGE_MAP()
};
