#pragma once

// The ledger checks from which schedules build their answer to CompareWithLedger: each compares
// what a schedule states about an account with the account's closing balance and appends the
// postings that would bring the ledger into line with the schedule to the caller's records.
// The difference is the schedule's figure in ledger sign minus the ledger. Each answers the
// number of records it appended.

#include "schedules/framework/BlkData2.h"

// Appends one record (side 1 debit, 2 credit).
void AppendLedgerDifference(LedgerDifferences& out, int account, const CNum2& amount, int side);

int CheckAccountAgainstScheduleTotal(LedgerDifferences& out, int account, const CNum2& total);
// The total rounded to hundredths first.
int CheckAccountAgainstScheduleTotal(LedgerDifferences& out, int account, const CNum& total);
// A balance account whose closing balance plus the total is not zero: that amount on the
// balance account (side 2 when above 0, else 1) and on the cost account on the other side; 2.
int CheckAccountPairAgainstScheduleTotal(LedgerDifferences& out, int balanceAccount, int costAccount,
                                         const CNum2& total);
// A difference below half a unit is none.
int CheckAmountAgainstAccount(LedgerDifferences& out, int account, const CNum2& amount);
// A debit-natured account a with amount x and a credit-natured account b with amount y.
int CheckAccountPairAgainstLedger(LedgerDifferences& out, int a, const CNum2& x, int b, const CNum2& y);
int CheckThreeAccountsAgainstLedger(LedgerDifferences& out, int a, const CNum2& x, int b, const CNum2& y, int c,
                                    const CNum2& z);
// A credit-natured account whose difference is posted against a contra account: 0 or 2.
int CheckAccountWithContra(LedgerDifferences& out, int account, int contra, const CNum2& amount);
// CheckAccountWithContra appended to the records, the count raised by what it added.
void CopyRowRecords(int& count, LedgerDifferences& destination, int account, int contra, const CNum2& amount);
// The rounded difference on the account, then one posting per non-zero row on its contra
// account (debit when contraDebit); with skipFirst no main record and row 0 not looked at.
template <class AmountField>
int CheckAccountWithRowContras(LedgerDifferences& out, int account, const CNum& total, const AmountField* rowAmounts,
                               const CBlkLongE* rowAccounts, int rows, bool contraDebit, bool skipFirst);
int ProposeDisposalPostings(LedgerDifferences& out, int a1, int a2, int a3, int a4, const CNum2& x1, const CNum2& x2,
                            const CNum2& x3, const CNum2& x4);
void NextMonth(int& month, int& year);

// One record with the side by the difference's sign (1 when above 0).
LedgerDifference MakeDifference(int account, const CNum& amount);
// The rounded difference of CheckAccountWithRowContras: R = round(ledger-signed T - L).
CNum0 RoundedLedgerDifference(int account, const CNum& total);

template <class AmountField>
int CheckAccountWithRowContras(LedgerDifferences& out, int account, const CNum& total, const AmountField* rowAmounts,
                               const CBlkLongE* rowAccounts, int rows, bool contraDebit, bool skipFirst)
{
    const CNum0 r = RoundedLedgerDifference(account, total);
    if (r == CNum0())
        return 0;
    int n = 0;
    if (!skipFirst && !r.IsError()) {
        out.push_back(MakeDifference(account, r));
        ++n;
    }
    for (int row = skipFirst ? 1 : 0; row < rows; ++row) {
        const AmountField& amount = rowAmounts[row];
        if (amount.IsError() || amount == CNum0())
            continue;
        LedgerDifference record;
        record.account.SetValue(rowAccounts[row].GetState() == INT_STATE_VALUE ? rowAccounts[row].GetValue() : 0);
        record.amount = amount;
        record.side = contraDebit ? 1 : 2;
        out.push_back(record);
        ++n;
    }
    return n;
}
