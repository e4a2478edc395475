#pragma once

// The cross-checks: base accounts named in the account ranges of more than one template row,
// costs of the function-classified income statement left undistributed, schedules whose
// amounts disagree with the ledger or with the accrual schedule they come from, and the limits
// of the tax allocation reserve schedule. Each adds its findings to the list it is given.

#include "platform/text/String.h"
#include "values/Num.h"

#include <vector>

class CBlkData2;
class CBrRrTreeNodePtrList;
class CCheckList;

// One account or range of accounts of a template row's definition.
struct BaseAccountRange
{
    int rowId = 0;
    int first = 0;
    int last = 0;
};

// The ranges of the rows, kept by first account (equal firsts in the order added), and the
// overlaps of neighbours in that order.
class BaseAccountRangeIndex
{
public:
    // Every row of the template up to its end node, except the row to skip.
    void AddTemplateRows(const CBrRrTreeNodePtrList& statement, int skipRowId);
    // The comma-separated parts of a definition: four characters one account, ten or more a
    // range of the first and last four; a blank part or a shorter one ends the definition.
    void AddDefinition(const CString& definition, int rowId);
    // rowId -1: every overlap of two rows; otherwise only those of that row with another.
    void ReportOverlaps(CCheckList* list, int rowId) const;

    const std::vector<BaseAccountRange>& GetRanges() const { return m_ranges; }

private:
    std::vector<BaseAccountRange> m_ranges;
};

// The name of the row with the id: the balance sheet's first, then the income statement's.
CString TemplateRowName(int rowId);

// The templates asked for, the edited row (-1 none) left out and its new definition added.
void CheckBaseAccountInSeveralRows(const CString& definition, bool balanceSheet, bool incomeStatement,
                                   CCheckList* list, int rowId);
// One finding when the ledger's costs of base accounts 7000 to 7899 are not all distributed
// over the functions, when the annual report shows the function-classified income statement.
void CheckFunctionRrDistribution(CCheckList* list);

// A finding when the account's closing balance differs from the amount; true when they agree.
bool AddAccountBalanceDifferenceCheck(CCheckList* list, int account, const CString& title, int typeIndex,
                                      const CNum2& amount, const CString& accountFieldText);
// The same with the amount negated (a schedule that keeps the balance with the other sign).
bool AddNegatedAccountBalanceDifferenceCheck(CCheckList* list, int account, const CString& title,
                                             int typeIndex, const CNum2& amount, const CString& accountFieldText);
// The ledger check of the schedule's class: its account field against its amount; nothing for
// other classes or when the account field holds no account.
void CheckScheduleLedgerAccount(CCheckList* list, CBlkData2* schedule);
// The ledger check of a 2011-rules payroll-tax schedule (types 122 and 123), then its amounts
// against the accrual schedule they come from; at most one finding for the comparison.
void CheckPayrollTaxAgainstAccrual(CCheckList* list, CBlkData2* schedule);
// The allocation above the maximum, and base account 8810's account used for the reserve.
void CheckTaxAllocationReserveAmounts(CCheckList* list, CBlkData2* schedule);
