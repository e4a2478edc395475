#pragma once

// What the schedule framework needs of the layers above it (the application's schedule
// document template, the main window, the schedule tree). Those layers register one
// CScheduleHost; every operation has a harmless default, so that the framework works on its
// own (tests, and a program that has not registered its host yet).

#include "platform/text/String.h"
#include "schedules/framework/TreeNodeList.h"
#include "values/Date.h"

class CBlkData;
class CBlkData2;
class CCheckList;
class CNodeInfo;
class CNum2;
class CPList;
class CScheduleDocument;
class CWnd;

// The schedule-list dialog of the closing page, as the schedule window's commands use it: the
// current selection of its tree list (-1 for none) and its count.
class CScheduleListDialog
{
public:
    virtual ~CScheduleListDialog() = default;
    virtual int GetCurSel() = 0;
    virtual int GetCount() = 0;
    // Selects the entry; false when the list does not select it.
    virtual bool SetCurSel(int index) = 0;
    virtual CNodeInfo* GetNodeAt(int index) = 0;
    // The end marker of the list (kind 6), which stands for no schedule.
    virtual bool IsEndMarker(const CNodeInfo* node) { return node && node->m_kind == 6; }
    virtual void CreateOrEditSchedule(bool create, int flag) = 0;
    virtual void OpenAt(int index) = 0;
    virtual void SelectAndOpen(int index, int flag) = 0;
    // One line per numbered schedule ("name\tnumber", keyed by its node id), filtered by the
    // pattern unless showAll; answers the number of entries the list holds then.
    virtual int FillSearchList(int /*id*/, CPList* /*list*/, const char* /*pattern*/, bool /*showAll*/) { return 0; }
    // Redraws the tree list; rebuilds it from the schedule tree.
    virtual void Redraw() {}
    virtual void RefreshTree() {}
};

// One action of a schedule in the closing's action store.
struct CScheduleAction
{
    CString check;
    bool done = false;
    CPDate date;
    CString signature;
    CString comment;
    CString reference;
    CString prevComment;
    CString prevReference;
};

// A closing-control finding about a schedule, as the closing control's list takes it: its
// severity (1 error, 2 warning), check code (what its ready mark is matched by), text (what
// stands before a tab, then the description), reference, help string, group (-1 none) and the
// schedule and field it points at (field 0 none, negative the kind-2 field of that index).
struct ScheduleFinding
{
    int severity = 2;
    int code = -1;
    CString text;
    CString reference;
    unsigned helpId = 0;
    int group = -1;
    int scheduleType = 0;
    int instance = 0;
    int field = 0;
};

// The check codes of the schedules' own findings, which their descriptions give none: one each,
// above the codes of the closing control's own checks.
inline constexpr int kCheckCodeAcquisitionDate = 101;
inline constexpr int kCheckCodeSoldDate = 102;
inline constexpr int kCheckCodeInventoryValue = 103;
inline constexpr int kCheckCodeInventoryValuation = 104;

// The closing's store of schedule actions as the schedules read it; the closing-control layer
// registers it.
class CScheduleActionStore
{
public:
    virtual ~CScheduleActionStore() = default;
    virtual int CountActions(int uniqueId) = 0;
    virtual bool GetAction(int uniqueId, int index, CScheduleAction& out) = 0;
    virtual void AddActionsForBaseAccount(int baseAccount, void* target) = 0;
    // The actions of a main schedule that is removed go with it.
    virtual void RemoveActions(int /*uniqueId*/) {}
};

// Registers the store (null: none); returns the one registered before. Not owned.
CScheduleActionStore* SetScheduleActionStore(CScheduleActionStore* store);

class CScheduleHost
{
public:
    virtual ~CScheduleHost() = default;

    // Opens a new document (with its frame and view) through the application's schedule
    // document template, shown or hidden. Null when it cannot be created; the default host
    // has no windows.
    // By default the opener the schedule window registered answers.
    virtual CScheduleDocument* CreateScheduleDocument(CBlkData* schedule, bool visible);
    // Selects the schedule's node in the schedule tree of the closing page.
    virtual void SelectScheduleInTree(int /*type*/, int /*instance*/) {}

    // ---- the schedule tree of the main window ----
    // Gives every schedule its number again (schedules with a number of their own keep it).
    virtual void RenumberSchedules(bool /*refresh*/) {}
    // Rebuilds the tree list when the schedule list page is active and selects the node that
    // was selected again.
    virtual void RefreshScheduleTree() {}
    // Selects the tree's selected row again so that it is redrawn.
    virtual void ReselectTreeNode() {}
    // The filter of the schedule list: whether the node has a row under the current filter.
    virtual bool IsScheduleNodeShown(const CNodeInfo& /*node*/, const CTreeNodePtrList& /*list*/) { return true; }

    // ---- the account-tracking window ----
    // Shows the account when the window is open; false when it is not open (the caller then
    // keeps the account as the pending one).
    virtual bool SetTrackedAccount(int /*account*/) { return false; }

    // ---- account dialogs for the account check ----
    // The account picker opened with the text: true and the chosen text, false when cancelled.
    virtual bool PickAccount(const CString& /*prefill*/, CString& /*chosen*/) { return false; }
    // The chart's create-account dialog opened with the text: the number created, 0 cancelled.
    virtual int CreateAccount(const CString& /*prefill*/) { return 0; }

    // ---- the main window ----
    // The window that context-menu items of schedules are sent to; null when there is none.
    virtual CWnd* GetMainWindow() { return nullptr; }
    // Commits the field being edited in the active schedule view.
    virtual void CommitActiveScheduleEdit() {}
    // The schedule tree and the lists changed after a schedule was removed.
    virtual void OnScheduleTreeChanged() {}
    // The new-page dialog "Ny bilaga/sida" for the schedule, shown modally; its answer is the
    // main window's.
    virtual void ShowNewPageDialog(CBlkData2* /*schedule*/) {}

    // ---- the schedule window's commands ----
    // The schedule-list dialog of the closing page while it is open, else null.
    virtual CScheduleListDialog* GetOpenScheduleTreeDialog() { return nullptr; }
    // Opens the schedule of a schedule-tree node in its window.
    virtual void OpenScheduleOfNode(CNodeInfo* /*node*/) {}
    // Removes a schedule-tree node with its subtree and their schedules, without a question.
    // By default from the schedule tree alone (a node removes its schedule as it goes).
    virtual void DeleteScheduleSubtree(CNodeInfo* node);
    // Saves the open closing as the main window's save command does; true when it was saved.
    virtual bool SaveClosing() { return false; }
    // The annual report of the closing is a K2 report (its statement rows keep their names).
    virtual bool IsK2AnnualClosing() { return false; }
    // The closing's caption as the main window shows it (company, fiscal year ...).
    virtual CString GetClosingCaption() { return CString(); }
    // "Föreslå bokslutstransaktion" for the schedule.
    virtual void ProposeClosingTransaction(CBlkData* /*schedule*/) {}
    // 12002 the schedule-list page, 12003 the closing-transactions page.
    virtual void ShowNavigatorPage(int /*pageId*/) {}
    // Sets the show-list flag of the schedule-list page; false when that page does not exist.
    virtual bool SetScheduleListShowsList() { return false; }
    virtual void ShowRecentSchedulesMenu(CWnd* /*view*/) {}
    virtual void OpenRecentSchedule(int /*n*/) {}
    // Sends a command to the main window.
    virtual void SendMainWindowCommand(unsigned /*commandId*/) {}
    // The screen's width in pixels (the schedule view picks its button fonts by it).
    virtual int GetScreenWidth();

    // ---- the schedule action store ----
    // By default the registered action store answers; without one a closing has no actions.
    // The number of actions of the schedule with that unique id.
    virtual int CountScheduleActions(int uniqueId);
    // Action i of the schedule; false when there is none.
    virtual bool GetScheduleAction(int uniqueId, int index, CScheduleAction& out);
    // Adds the standard actions of a base account to the target list of the action dialogs.
    virtual void AddActionsForBaseAccount(int baseAccount, void* target);
    // Removes the actions of the main schedule with that unique id.
    virtual void RemoveScheduleActions(int uniqueId);

    // ---- the closing control's helpers ----
    // True when the account is in the chart; otherwise a finding pointing at the field.
    virtual bool AddMissingAccountNumberCheck(CCheckList* /*list*/, CBlkData2* /*schedule*/, int /*account*/,
                                              int /*fieldId*/)
    {
        return true;
    }
    // True when the schedule agrees with the ledger; otherwise a finding with the difference.
    virtual bool AddScheduleBalanceDifferenceCheck(CCheckList* /*list*/, CBlkData2* /*schedule*/) { return true; }
    // A warning when the account's closing balance differs from the amount (the declaration
    // item of a schedule); true when they agree.
    virtual bool AddAccountBalanceDifferenceCheck(CCheckList* /*list*/, int /*account*/, const CString& /*title*/,
                                                  int /*typeIndex*/, const CNum2& /*amount*/,
                                                  const CString& /*accountFieldText*/)
    {
        return true;
    }
    // The findings of a tax allocation reserves schedule: a provision above the maximum, a
    // reserve booked on the provision's result account.
    virtual void CheckTaxAllocationReserveAmounts(CCheckList* /*list*/, CBlkData2* /*schedule*/) {}
    // A finding when the tax-return adjustment schedule does not fit the closing's company form.
    virtual void CheckTaxAdjustmentScheduleVariant(CCheckList* /*list*/, CBlkData2* /*schedule*/) {}
    // True while the new-closing command reads the earlier closing that the new one is based
    // on.
    virtual bool IsReadingBasisOfNewClosing() { return false; }
    // A finding when the schedule's previous-year amount differs from the ledger's.
    virtual bool AddSchedulePreviousYearDifferenceCheck(int /*fieldId*/, const CNum2& /*scheduleAmount*/,
                                                        const CNum2& /*ledgerAmount*/, CCheckList* /*list*/,
                                                        CBlkData2* /*schedule*/)
    {
        return true;
    }

    // Hands a schedule's own finding to the closing control's list.
    virtual void AddScheduleFinding(CCheckList* /*list*/, const ScheduleFinding& /*finding*/) {}
    // A warning when the account's closing balance differs from the amount negated (a schedule
    // that keeps the balance with the other sign); true when they agree.
    virtual bool AddNegatedAccountBalanceDifferenceCheck(CCheckList* /*list*/, int /*account*/,
                                                         const CString& /*title*/, int /*typeIndex*/,
                                                         const CNum2& /*amount*/,
                                                         const CString& /*accountFieldText*/)
    {
        return true;
    }

    // ---- the closing control's checks of the pension-cost schedules ----
    // A finding when a pension-cost schedule is used in the wrong kind of fiscal year.
    virtual void CheckPayrollTaxScheduleVariant(CCheckList* /*list*/, CBlkData2* /*schedule*/) {}
    // The liability account of a 2011-rules schedule against its change of the declaration
    // item, and its Fora lines against the accrued social-fee schedule they come from.
    virtual void CheckPayrollTaxAgainstAccrual(CCheckList* /*list*/, CBlkData2* /*schedule*/) {}
};

// The registered host; never null (a default host answers when none is registered).
CScheduleHost& GetScheduleHost();
// Registers a host (null: back to the default). Returns the previous one. Not owned.
CScheduleHost* SetScheduleHost(CScheduleHost* host);
