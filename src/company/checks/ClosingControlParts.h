#pragma once

// The closing control in the running program: page 14002 of the finishing view, the counts and
// summaries of the start pages, the print central's pre-check, count and printout, the template
// check of the statement pages, the ready marks in the closing file, the schedules' checks
// through the schedule host, the conversion report of an older closing and the way a finding
// leads to the main window's pages and dialogs. Each part works through a seam of the layers
// below; RegisterClosingControl puts them all in place at start-up.

#include "company/checks/Check.h"
#include "mainwindow/ClosingControlCount.h"
#include "schedules/framework/ScheduleHost.h"
#include "pages/statements/StatementCheckService.h"

#include <vector>

class CCheckDeklDlg;

// The sections of the print central's pre-check: 1 to 4, 6 and 7.
void RunPreCheckSections(CCheckList& checks);
// The pre-check: string 61163 and 1 when it finds nothing, else the modal dialog's answer.
int RunClosingControlPreCheck();
// The print central's list of every finding (dialog 188, "Kontroll av mallen"); owned by the
// caller.
CCheckDeklDlg* MakeClosingControlPrintout();

// The findings of a list, each member after its group's head, headings left out.
std::vector<CClosingFinding> CollectFindings(const CCheckList& list);

class CClosingControlServices : public CClosingControlService
{
public:
    bool CountFindings(int& errors, int& warnings) override;
    bool ChartFindings(std::vector<CClosingFinding>& findings) override;
    bool TemplateFindings(std::vector<CClosingFinding>& findings) override;
    bool CountUnbalancedTransactions(int& findings) override;
};

class CStatementCheckServices : public CStatementCheckService
{
public:
    std::vector<CStatementCheckFinding> RunTemplateChecks(bool balanceSheet) override;
    bool ShowTemplateCheckList(const std::vector<CStatementCheckFinding>& findings, CWnd* parent) override;
    std::vector<CStatementCheckFinding> CheckBaseAccountInSeveralRows(const CString& baseAccounts, bool balanceSheet,
                                                                  uint32_t rowId) override;

private:
    // The statement of the last template check, which its list shows again.
    bool m_balanceSheet = true;
};

// The closing control's part of the schedule host: the schedules' checks go to the routines of
// the closing control; everything else to the host registered before it.
class CClosingControlScheduleHost : public CScheduleHost
{
public:
    CScheduleHost* previous = nullptr;

    CScheduleDocument* CreateScheduleDocument(CBlkData* schedule, bool visible) override;
    bool SetTrackedAccount(int account) override;
    bool PickAccount(const CString& prefill, CString& chosen) override;
    int CreateAccount(const CString& prefill) override;
    bool SaveClosing() override;
    CString GetClosingCaption() override;
    bool IsReadingBasisOfNewClosing() override;
    int CountScheduleActions(int uniqueId) override;
    bool GetScheduleAction(int uniqueId, int index, CScheduleAction& out) override;
    void AddActionsForBaseAccount(int baseAccount, void* target) override;
    void RemoveScheduleActions(int uniqueId) override;

    bool AddMissingAccountNumberCheck(CCheckList* list, CBlkData2* schedule, int account, int fieldId) override;
    bool AddScheduleBalanceDifferenceCheck(CCheckList* list, CBlkData2* schedule) override;
    bool AddAccountBalanceDifferenceCheck(CCheckList* list, int account, const CString& title, int typeIndex,
                                          const CNum2& amount, const CString& accountFieldText) override;
    bool AddNegatedAccountBalanceDifferenceCheck(CCheckList* list, int account, const CString& title, int typeIndex,
                                                 const CNum2& amount, const CString& accountFieldText) override;
    void CheckTaxAllocationReserveAmounts(CCheckList* list, CBlkData2* schedule) override;
    void CheckTaxAdjustmentScheduleVariant(CCheckList* list, CBlkData2* schedule) override;
    bool AddSchedulePreviousYearDifferenceCheck(int fieldId, const CNum2& scheduleAmount, const CNum2& ledgerAmount,
                                                CCheckList* list, CBlkData2* schedule) override;
    void AddScheduleFinding(CCheckList* list, const ScheduleFinding& finding) override;
    void CheckPayrollTaxScheduleVariant(CCheckList* list, CBlkData2* schedule) override;
    void CheckPayrollTaxAgainstAccrual(CCheckList* list, CBlkData2* schedule) override;
};
CClosingControlScheduleHost& GetClosingControlScheduleHost();

// The parts above; call before the main window's schedule host is registered, which forwards
// the schedules' checks to the host registered before it.
void RegisterClosingControl();
