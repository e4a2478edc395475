/*
 * Compares the figures of schedules with closing balances from GetKontoHanterare and appends what
 * differs as LedgerDifference records. A check first brings the schedule's figure and the balance
 * to a common sign, then returns 0 without a record when nothing differs or a compared account is
 * missing from the chart. The list is never cleared here, so the results of several calls can
 * gather in one list.
 */
#include "schedules/framework/LedgerChecks.h"

#include "data/KontoHanterare.h"
#include "schedules/framework/ScheduleSums.h"

namespace {

// Account 0 stands for no account and is turned down before the chart is asked.
bool InChart(int account)
{
    return account != 0 && GetKontoHanterare().AccountExists(account);
}

CNum2 Ledger(int account)
{
    return GetKontoHanterare().GetClosingBalance(account, false);
}

bool IsZero(const CNum& n)
{
    return n == CNum2();
}

CNum2 Minus(const CNum& a, const CNum& b)
{
    CNum2 d;
    CNum::Subtract(a, b, d);
    return d;
}

} // namespace

// The amount keeps its sign beside the side: a difference of -250 becomes amount -250 with side 2.
LedgerDifference MakeDifference(int account, const CNum& amount)
{
    LedgerDifference record;
    record.account.SetValue(account);
    record.amount = amount;
    record.side = amount > CNum2() ? 1 : 2;
    return record;
}

// The total is rounded before the subtraction but the balance keeps its hundredths, so the
// remainder is rounded again: 100 against 99.80 leaves 0.20, which becomes 0.
CNum0 RoundedLedgerDifference(int account, const CNum& total)
{
    const CNum0 t0 = ToLedgerSignRounded(account, total);
    CNum0 r;
    r.RoundToUnits(Minus(t0, Ledger(account)));
    return r;
}

int CheckAccountAgainstScheduleTotal(LedgerDifferences& out, int account, const CNum2& total)
{
    if (!InChart(account))
        return 0;
    const CNum2 d = Minus(ToLedgerSign(account, total), Ledger(account));
    if (IsZero(d))
        return 0;
    out.push_back(MakeDifference(account, d));
    return 1;
}

// Only the balance account is looked up in the chart. A balance of -100 and a total of 130 give 30
// on side 2 of the balance account and 30 on side 1 of the cost account; a total of 70 gives -30
// on both with the sides swapped.
int CheckAccountPairAgainstScheduleTotal(LedgerDifferences& out, int balanceAccount, int costAccount,
                                         const CNum2& total)
{
    if (!InChart(balanceAccount))
        return 0;
    CNum2 d;
    CNum::Add(Ledger(balanceAccount), total, d);
    if (IsZero(d))
        return 0;
    LedgerDifference balance;
    balance.account.SetValue(balanceAccount);
    balance.amount = d;
    balance.side = d > CNum2() ? 2 : 1;
    LedgerDifference cost = balance;
    cost.account.SetValue(costAccount);
    cost.side = balance.side == 1 ? 2 : 1;
    out.push_back(balance);
    out.push_back(cost);
    return 2;
}

int CheckAccountAgainstScheduleTotal(LedgerDifferences& out, int account, const CNum& total)
{
    CNum2 rounded;
    rounded.RoundToHundredths(total);
    return CheckAccountAgainstScheduleTotal(out, account, rounded);
}

int CheckAmountAgainstAccount(LedgerDifferences& out, int account, const CNum2& amount)
{
    if (!InChart(account))
        return 0;
    const CNum2 d = Minus(ToPlainLedgerSign(account, amount), Ledger(account));
    if (IsZero(d))
        return 0;
    // The rounding only decides whether there is a record. The record itself carries the unrounded
    // difference, so 12.30 stays 12.30 while 0.30 is dropped.
    CNum0 r;
    r.RoundToUnits(d);
    if (IsZero(r))
        return 0;
    out.push_back(MakeDifference(account, d));
    return 1;
}

int CheckAccountPairAgainstLedger(LedgerDifferences& out, int a, const CNum2& x, int b, const CNum2& y)
{
    const CNum2 d1 = Minus(x, Ledger(a));
    // The ledger holds b with the opposite sign to y, so y 50 agrees with a balance of -50.
    CNum2 d2;
    CNum::Add(y, Ledger(b), d2);
    if (IsZero(d1) && IsZero(d2))
        return 0;
    // One missing account suppresses both records, even when the other account differs.
    if (!InChart(a) || !InChart(b))
        return 0;
    int n = 0;
    if (!IsZero(d1)) {
        out.push_back(MakeDifference(a, d1));
        ++n;
    }
    if (!IsZero(d2)) {
        LedgerDifference record;
        record.account.SetValue(b);
        if (d2 > CNum2()) {
            record.amount = d2;
            record.side = 2;
        } else {
            // Unlike in MakeDifference the amount ends up positive: y 50 with a balance of -70
            // gives d2 -20, stored as 20 on side 1.
            CNum::Negate(d2, record.amount);
            record.side = 1;
        }
        out.push_back(record);
        ++n;
    }
    return n;
}

int CheckThreeAccountsAgainstLedger(LedgerDifferences& out, int a, const CNum2& x, int b, const CNum2& y, int c,
                                    const CNum2& z)
{
    if (!InChart(a) || !InChart(b) || !InChart(c))
        return 0;
    // Only the middle account is compared with its amount negated: y 40 agrees with a balance of
    // -40.
    CNum2 minusY;
    CNum::Negate(y, minusY);
    const struct
    {
        int account;
        CNum2 d;
    } differences[] = {{a, Minus(x, Ledger(a))}, {b, Minus(minusY, Ledger(b))}, {c, Minus(z, Ledger(c))}};
    int n = 0;
    for (const auto& diff : differences)
        if (!IsZero(diff.d)) {
            out.push_back(MakeDifference(diff.account, diff.d));
            ++n;
        }
    return n;
}

// The contra account is not looked up in the chart. Amount 500 with a balance of -450 gives 50 on
// side 2 of the account and 50 on side 1 of the contra.
int CheckAccountWithContra(LedgerDifferences& out, int account, int contra, const CNum2& amount)
{
    if (!InChart(account))
        return 0;
    CNum2 d;
    CNum::Add(amount, Ledger(account), d);
    if (IsZero(d))
        return 0;
    const bool positive = d > CNum2();
    LedgerDifference first;
    first.account.SetValue(account);
    first.amount = d;
    first.side = positive ? 2 : 1;
    LedgerDifference second = first;
    second.account.SetValue(contra);
    second.side = positive ? 1 : 2;
    out.push_back(first);
    out.push_back(second);
    return 2;
}

void CopyRowRecords(int& count, LedgerDifferences& destination, int account, int contra, const CNum2& amount)
{
    count += CheckAccountWithContra(destination, account, contra, amount);
}

void AppendLedgerDifference(LedgerDifferences& out, int account, const CNum2& amount, int side)
{
    LedgerDifference record;
    record.account.SetValue(account);
    record.amount = amount;
    record.side = side;
    out.push_back(record);
}

// All four accounts must be in the chart, even one whose amount is zero. x1 and x2 are posted
// whenever they are not zero, with their sign kept; x3 and x4 only when above zero.
int ProposeDisposalPostings(LedgerDifferences& out, int a1, int a2, int a3, int a4, const CNum2& x1, const CNum2& x2,
                            const CNum2& x3, const CNum2& x4)
{
    if (!InChart(a1) || !InChart(a2) || !InChart(a3) || !InChart(a4))
        return 0;
    int n = 0;
    auto add = [&](int account, const CNum2& amount, int side) {
        AppendLedgerDifference(out, account, amount, side);
        ++n;
    };
    if (!IsZero(x1))
        add(a1, x1, 2);
    if (!IsZero(x2))
        add(a2, x2, 1);
    if (x3 > CNum2())
        add(a3, x3, 2);
    if (x4 > CNum2())
        add(a4, x4, 1);
    return n;
}

// Carries at most one year, so month must come in as 1 to 12: month 12 of 2023 becomes month 1 of
// 2024.
void NextMonth(int& month, int& year)
{
    ++month;
    if (month > 12) {
        month -= 12;
        ++year;
    }
}
