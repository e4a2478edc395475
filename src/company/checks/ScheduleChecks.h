#pragma once

// The closing control's checks of the schedules. Three are the helpers the schedules call
// from their own closing-control hook (a missing account, a difference against the ledger this
// year and the previous year); the variant checks are called by the payroll-tax and
// tax-adjustment schedules for themselves; the rest look across all schedules of the closing.
// Each adds its findings to the list it is given.
//
// The schedule host's closing-control operations forward to these one to one:
//   CScheduleHost::AddMissingAccountNumberCheck(list, schedule, account, field)
//       -> AddMissingAccountNumberCheck(schedule, list, account, field)
//   CScheduleHost::AddScheduleBalanceDifferenceCheck       -> AddScheduleBalanceDifferenceCheck
//   CScheduleHost::AddSchedulePreviousYearDifferenceCheck  -> AddSchedulePreviousYearDifferenceCheck
//   CScheduleHost::CheckPayrollTaxScheduleVariant          -> CheckPayrollTaxScheduleVariant
//   CScheduleHost::CheckTaxAdjustmentScheduleVariant       -> CheckTaxAdjustmentScheduleVariant

class CBlkData2;
class CBrRrMallNodeInfo;
class CCheckList;
class CNum2;

// The group of the income-statement rows without a main schedule: a number no other check
// uses, so that those rows never join the balance-sheet rows' entry.
inline constexpr int kIncomeRowsWithoutMainScheduleGroup = 1000;

// True unless the closing's fiscal year runs from 1 January to 31 December.
bool IsBrokenFiscalYear();
// Whether the account carries a balance on the account node's side (any, debit, credit) this
// year or the previous year. An amount in the error state carries none.
bool AccountNodeHasBalance(const CBrRrMallNodeInfo& node, int account);

// ---- called by the schedules ----
// True when the account is in the chart (nothing is added); otherwise a finding pointing at the
// field, and false. Nothing and true without a schedule.
bool AddMissingAccountNumberCheck(CBlkData2* schedule, CCheckList* list, int account, int fieldId);
// True when the schedule agrees with the ledger; otherwise a finding with the difference.
bool AddScheduleBalanceDifferenceCheck(CCheckList* list, CBlkData2* schedule);
// A finding when the two amounts differ (the difference is the ledger's minus the schedule's);
// true.
bool AddSchedulePreviousYearDifferenceCheck(int fieldId, const CNum2& scheduleAmount, const CNum2& ledgerAmount,
                                            CCheckList* list, CBlkData2* schedule);
// A payroll-tax schedule of the calendar-year form in a broken year, or of the broken-year form
// in a calendar year. False without a list or a schedule.
bool CheckPayrollTaxScheduleVariant(CCheckList* list, CBlkData2* schedule);
// A tax-adjustment schedule of another company form than the closing's.
bool CheckTaxAdjustmentScheduleVariant(CCheckList* list, CBlkData2* schedule);

// ---- across the schedules ----
// Every payroll-tax schedule of the tree after the first.
bool CheckPayrollTaxScheduleCount(CCheckList* list);
// The statement rows holding an account with a balance that no schedule links.
bool CheckBalanceRowsWithoutMainSchedule(CCheckList* list);
// Only when the schedule tree holds its group of income-statement main schedules.
bool CheckIncomeRowsWithoutMainSchedule(CCheckList* list);
// Tax allocation reserves brought in from last year while no lump-sum income schedule exists.
bool CheckTaxAllocationReserveSchedule(CCheckList* list);
// The loss carried forward from earlier years held differently by the schedules that keep it.
bool CheckLossCarryForward(CCheckList* list);
// More than one tax liability schedule.
bool CheckTaxLiabilitySchedules(CCheckList* list);
// The user's own documents and the scanned attachments, which the control does not look into.
bool CheckSchedulesNotControlled(CCheckList* list);

// Each schedule of the schedule tree, in tree order, adds its own findings.
bool RunScheduleChecks(CCheckList* list);
