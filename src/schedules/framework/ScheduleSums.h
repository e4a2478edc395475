#pragma once

// Sums of amount columns, the two rules that turn a schedule figure into the ledger's sign,
// the totals that the schedules of a closing state for one account, the per-row computations of
// the interest, invoice and accrual tables, and small amount and date helpers. Stateless.

#include "schedules/framework/BlkData2.h"

// The credit set of base accounts: 1000-1599 ending in 9, 1869, 2000-2999, 3000-8999.
bool IsCreditBaseAccount(int base);
// The base account (the class-9 account itself when it has none); 0 outside the chart.
int SignBaseAccount(int account);
int SignCreditBaseAccount(int account);

// total := 0 (value state), then each row added in order (empty counts 0, an error row makes
// an error total); the total's hook runs after each step.
template <class Total, class Field>
void SumColumn(Total& total, const Field* column, int rows)
{
    total = Total();
    total.OnValueChanged();
    for (int r = 0; r < rows; ++r) {
        total += column[r];
        total.OnValueChanged();
    }
}
template <class Field>
void SumNum2Column(CNum2& total, const Field* column, int rows)
{
    SumColumn(total, column, rows);
}
template <class Field>
void SumNum0Column(CNum0& total, const Field* column, int rows)
{
    SumColumn(total, column, rows);
}
// As SumNum2Column, the partial sum rounded to hundredths after each addition.
template <class Field>
void SumRoundedColumn(CNum2& total, const Field* column, int rows)
{
    total = CNum2();
    total.OnValueChanged();
    for (int r = 0; r < rows; ++r) {
        CNum2 partial = total;
        partial += column[r];
        total.RoundToHundredths(partial);
    }
}

CNum2 ToLedgerSign(int account, const CNum2& amount);
CNum2 ToPlainLedgerSign(int account, const CNum2& amount);
CNum0 ToLedgerSignRounded(int account, const CNum& amount);

// The sum of the totals of every schedule in the tree whose header account is the account.
CNum2 SumLinkedScheduleTotals(int account);
// Appends the record of CheckAccountAgainstScheduleTotal, when there is one, and counts it.
void AddLedgerDifference(int& count, LedgerDifferences& destination, int account, const CNum2& total);

bool ComputeInterestRow(CBlkData& schedule, int id, const int* bases, const CPDate& reference, const CBlkDate* dates,
                        const CBlkNum2* amounts, const CBlkNum2* rates, CNum0& total, CBlkNum0* results, int rows);
bool ComputeInvoiceRowAmounts(CBlkData& schedule, int id, const int* bases, int columnCount, CNum2& netTotal,
                              CBlkNum2* net, CNum2& vatTotal, CBlkNum2* vat, CNum2& grossTotal, CBlkNum2* gross);
// mode 0: the whole amount for a period entirely after the reference date; mode 1: nothing for
// a period that starts after it.
bool ComputeAccruedPart(CBlkData& schedule, int id, const int* bases, const CPDate& reference, const CBlkDate* from,
                        const CBlkDate* to, const CBlkNum2* paid, CBlkNum0* result, CNum0& total, int rows, int mode,
                        bool skip);
bool ComputeDeferredPart(CBlkData& schedule, int id, const int* bases, const CPDate& reference, const CBlkDate* from,
                         const CBlkDate* to, const CBlkNum2* paid, CBlkNum0* result, CNum0& total, int rows);

void CopyTruncatedToTens(const CNum& source, CNum& destination);
CNum2 MinKeepEmpty(const CNum2& a, const CNum2& b);
bool IsWithinClosingPeriod(const CPDate& date);
bool IsWithinFiscalYear(const CPDate& date);
