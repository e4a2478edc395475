#pragma once

// What the schedule framework needs of the layers above it (the application's schedule
// document template, the main window, the schedule tree). Those layers register one
// CScheduleHost; every operation has a harmless default, so that the framework works on its
// own (tests, and a program that has not registered its host yet).

#include "platform/text/String.h"

class CBlkData;
class CBlkData2;
class CCheckList;
class CNum2;
class CScheduleDocument;
class CWnd;

class CScheduleHost
{
public:
    virtual ~CScheduleHost() = default;

    // Opens a new document (with its frame and view) through the application's schedule
    // document template, shown or hidden. Null when it cannot be created; the default host
    // has no windows.
    virtual CScheduleDocument* CreateScheduleDocument(CBlkData* /*schedule*/, bool /*visible*/) { return nullptr; }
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
