/*
 * Works out how much may be depreciated in excess for a group of fixed assets and turns the chosen
 * amount into two ledger differences. Account fields feed SumOfBalances, the two sums give the
 * book value, and the book value less the lowest tax value gives the maximum. RefreshFromLinked
 * brings the tax value in from linked schedules and ends in a full Calculate. CompareWithLedger
 * works from the chosen amount and the ledger, not from the remaining amount that Calculate leaves
 * behind.
 */
#include "schedules/assets/Blk040.h"

#include "data/KontoHanterare.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"

namespace {

constexpr int kBig = 99999999;

// Assigns before it calls the hook, so that whatever reacts to the change already finds the new
// value in the field.
template <class Field>
void Put(Field& field, const CNum& value)
{
    field = value;
    field.OnValueChanged();
}

} // namespace

CBlk040::CBlk040()
{
    SetTypeIndex(58);
    balanceAccount.Init(this, 1000, 0, 0, 9999);
    resultAccount.Init(this, 1010, 0, 0, 9999);
    for (int i = 0; i < 10; ++i) {
        valueAccounts[static_cast<size_t>(i)].Init(this, 2000 + 100 * i, 0, 0, 9999);
        depreciationAccounts[static_cast<size_t>(i)].Init(this, 3000 + 100 * i, 0, 0, 9999);
    }
    for (int i = 0; i < 5; ++i)
        spareAccounts[static_cast<size_t>(i)].Init(this, 4000 + 100 * i, 0, 0, 9999);
    valueSum.Init(this, 4500, 0, 0, kBig);
    depreciationSum.Init(this, 4600, 0, 0, kBig);
    bookValue.Init(this, 4700, 0, 0, kBig);
    bookValueCopy.Init(this, 5060, 0, 0, kBig);
    lowestTaxValue.Init(this, 5040, 0, 0, kBig);
    lowestTaxSource.Init(this, 10004, 0, 0, 50);
    maximumExcess.Init(this, 5080, 0, 0, kBig);
    remaining.Init(this, 4900, 0, 0, kBig);
    chosen.Init(this, 10005, 0, 0, 0);
    // These three ids follow no common step, unlike the field groups above, so they are listed
    // instead of computed.
    const int spare[3] = {4800, 5000, 5020};
    for (int i = 0; i < 3; ++i)
        spareAmounts[static_cast<size_t>(i)].Init(this, spare[i], 0, 0, kBig);
}

// A field in any state other than INT_STATE_VALUE gives 0, which the callers treat as no account.
int CBlk040::Account(const CBlkLongE& field) const
{
    return field.GetState() == INT_STATE_VALUE ? field.GetValue() : 0;
}

// Adds up closing balances with their ledger signs. Fields without an account and accounts missing
// from the chart add nothing, so a partly filled list still gives a sum.
CNum2 CBlk040::SumOfBalances(const std::array<CBlkLongE, 10>& accounts)
{
    CNum2 sum;
    CKontoHanterare& chart = GetKontoHanterare();
    for (const CBlkLongE& field : accounts) {
        const int account = Account(field);
        if (account != 0 && chart.AccountExists(account))
            sum += chart.GetClosingBalance(account, false);
    }
    return sum;
}

// The pair 0, 0 asks for a full pass: account fields are verified and both sums read again from
// the ledger. A single changed account refreshes just the sum it belongs to; for example 2300
// renews valueSum and leaves depreciationSum as stored. The steps from bookValue on run for every
// change.
void CBlk040::Calculate(int group, int changedId)
{
    const bool valueField = changedId >= 2000 && changedId <= 2900 && changedId % 100 == 0;
    const bool depreciationField = changedId >= 3000 && changedId <= 3900 && changedId % 100 == 0;
    if (group == 0 && changedId == 0) {
        VerifyAccountField(1000);
        VerifyAccountField(1010);
        for (int i = 0; i < 10; ++i)
            VerifyAccountField(2000 + 100 * i);
        for (int i = 0; i < 10; ++i)
            VerifyAccountField(3000 + 100 * i);
        Put(valueSum, SumOfBalances(valueAccounts));
        Put(depreciationSum, SumOfBalances(depreciationAccounts));
    } else if (changedId == 1000 || changedId == 1010) {
        VerifyAccountField(changedId);
    } else if (valueField) {
        VerifyAccountField(changedId);
        Put(valueSum, SumOfBalances(valueAccounts));
    } else if (depreciationField) {
        VerifyAccountField(changedId);
        Put(depreciationSum, SumOfBalances(depreciationAccounts));
    }
    // The order matters, since each line reads the field set before it. Values of 1000 and
    // depreciation of -400 give a book value of 600; with a lowest tax value of 450 the maximum
    // excess is 150.
    Put(bookValue, CNum2(valueSum + depreciationSum));
    Put(bookValueCopy, bookValue);
    Put(maximumExcess, CNum2(bookValueCopy - lowestTaxValue));
    // A change of field 4900 itself must not be overwritten by the computed value. Otherwise a
    // balance of -100 and a maximum of 150 leave 50 remaining.
    if (changedId != 4900) {
        const int account = Account(balanceAccount);
        CKontoHanterare& chart = GetKontoHanterare();
        const CNum2 balance = account != 0 && chart.AccountExists(account) ? chart.GetClosingBalance(account, false)
                                                                            : CNum2();
        Put(remaining, CNum2(balance + maximumExcess));
    }
}

void CBlk040::RefreshFromLinked(int type, int /*instance*/, int /*flag*/)
{
    // A notice from either type asks for both sums again, because the field holds their total. The
    // signs are dropped before adding, so -300 and 200 give 500.
    if (type == 33 || type == 90) {
        CNum2 q, p;
        SumLinkedAmounts(90, q);
        SumLinkedAmounts(33, p);
        if (p < CNum2())
            p = -p;
        if (q < CNum2())
            q = -q;
        Put(lowestTaxValue, CNum2(p + q));
    }
    // Runs for every type, so a notice from another schedule also rereads the ledger balances.
    Calculate(0, 0);
}

int CBlk040::CompareWithLedger(LedgerDifferences& out)
{
    // Only the part of the chosen amount that the closing transactions do not hold yet is
    // proposed, so that booking the proposal never books a part twice.
    if (chosen.IsError() || chosen == CNum2())
        return 0;
    const int account = Account(balanceAccount);
    CKontoHanterare& chart = GetKontoHanterare();
    const CNum2 booked = account != 0 && chart.AccountExists(account)
                             ? CNum2(chart.GetBookBalance(account) - chart.GetClosingBalance(account, false))
                             : CNum2();
    // With 500 chosen and 200 already held by the closing transactions, 300 is left to propose.
    const CNum2 rest = CNum2(chosen - booked);
    if (rest.IsError() || rest == CNum2())
        return 0;
    // The sign of the rest decides the sides: a positive rest puts the balance account on side 2
    // and the result account on side 1, a negative one swaps them.
    const bool allocation = rest > CNum2();
    LedgerDifference balance;
    balance.account.SetValue(account);
    balance.amount = rest;
    balance.side = allocation ? 2 : 1;
    LedgerDifference result;
    result.account.SetValue(Account(resultAccount));
    result.amount = rest;
    result.side = allocation ? 1 : 2;
    out.push_back(balance);
    out.push_back(result);
    // The number of differences appended to out, matching the 0 of the early returns.
    return 2;
}

CNum2 CBlk040::GetTotal(int /*account*/)
{
    CNum2 zero;
    return zero;
}

// Maps the focused field to its account by the same id steps as the constructor, so 2300 gives
// valueAccounts[3]. Other fields leave the pointer null and the tracked account unchanged.
void CBlk040::OnFieldFocused(int id)
{
    const CBlkLongE* field = nullptr;
    if (id == 1000)
        field = &balanceAccount;
    else if (id == 1010)
        field = &resultAccount;
    else if (id >= 2000 && id <= 2900 && id % 100 == 0)
        field = &valueAccounts[static_cast<size_t>((id - 2000) / 100)];
    else if (id >= 3000 && id <= 3900 && id % 100 == 0)
        field = &depreciationAccounts[static_cast<size_t>((id - 3000) / 100)];
    const int account = field ? Account(*field) : 0;
    if (account == 0)
        return;
    // When the host does not take the account, it is kept in the context as pending.
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

void CBlk040::AddClosingChecks(CCheckList* checks)
{
    GetScheduleHost().AddScheduleBalanceDifferenceCheck(checks, this);
}

void CBlk040::ClearAll()
{
    CBlkData2::ClearAll();
    remaining.SetEmpty();
    lowestTaxValue.SetEmpty();
    chosen.SetEmpty();
    lowestTaxSource.Empty();
    // The derived amounts are computed again after the inputs have been emptied, so they agree
    // with the cleared state.
    Calculate(0, 0);
}
