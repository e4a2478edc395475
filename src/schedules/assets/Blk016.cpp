/*
 * Takes amounts from linked schedules and previous-year account balances and rolls them into
 * closing cost, closing depreciation and book value. Data arrives by two routes: a typed account
 * number goes through Calculate, which fetches an opening balance, and a change in a linked
 * schedule goes through SumFeeders, which totals what the feeders report. Both routes end in Sums,
 * which rebuilds the derived fields from whatever the input fields then hold, so SumFeeders has to
 * run before Calculate. The opening depreciation can be written by either route, and the later
 * write stands.
 */
#include "schedules/assets/Blk016.h"

#include "data/KontoHanterare.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"

namespace {

constexpr int kBig = 99999999;

// The assignment comes first so that OnValueChanged runs with the new value already in place.
template <class Field>
void Put(Field& field, const CNum& value)
{
    field = value;
    field.OnValueChanged();
}

// SumFeeders loops over the same three types, so a type added here must be added there as well.
bool IsDepreciationType(int type)
{
    return type == 35 || type == 62 || type == 90;
}

} // namespace

CBlk016::CBlk016()
{
    // SumFeeders passes this number when it asks for amounts, and the feeders compare it with
    // their requesterType. The field ids below are part of the same agreement: 1030, 1035 and 1070
    // are matched by number on the other side.
    SetTypeIndex(29);
    assetAccount.Init(this, 1000, 0, 0, 9999);
    accumulatedAccount.Init(this, 1005, 0, 0, 9999);
    spareAccount1010.Init(this, 1010, 0, 0, 9999);
    resultAccount.Init(this, 1015, 0, 0, 9999);
    spareAccount1020.Init(this, 1020, 0, 0, 9999);
    openingValue.Init(this, 1025, 0, 0, kBig);
    purchases.Init(this, 1030, 0, 0, kBig);
    soldValue.Init(this, 1035, 0, 0, kBig);
    scrappedValue.Init(this, 1040, 0, 0, kBig);
    leavingValue.Init(this, 1045, 0, 0, kBig);
    closingValue.Init(this, 1050, 0, 0, kBig);
    openingDepreciation.Init(this, 1060, 0, 0, kBig);
    soldDepreciation.Init(this, 1070, 0, 0, kBig);
    scrappedDepreciation.Init(this, 1080, 0, 0, kBig);
    leavingDepreciation.Init(this, 1090, 0, 0, kBig);
    yearDepreciation.Init(this, 1100, 0, 0, kBig);
    closingDepreciation.Init(this, 1110, 0, 0, kBig);
    bookValue.Init(this, 1120, 0, 0, kBig);
}

// An empty field, or one in any state other than a value, gives 0, which OnFieldFocused treats as
// no account.
int CBlk016::Account(const CBlkLongE& field) const
{
    return field.GetState() == INT_STATE_VALUE ? field.GetValue() : 0;
}

// The order matters, as later lines read fields set by earlier ones. Opening 1000, purchases 200,
// sold 100 and scrapped 50 give 150 leaving and 1050 closing; depreciation of 400, less 80
// leaving, plus 120 for the year gives 440, and the book value is 610.
void CBlk016::Sums()
{
    Put(leavingValue, CNum2(soldValue + scrappedValue));
    Put(closingValue, CNum2((openingValue + purchases) - leavingValue));
    Put(leavingDepreciation, CNum2(soldDepreciation + scrappedDepreciation));
    Put(closingDepreciation, CNum2((openingDepreciation - leavingDepreciation) + yearDepreciation));
    Put(bookValue, CNum2(closingValue - closingDepreciation));
}

void CBlk016::Calculate(int group, int changedId)
{
    // The general recalculation leaves out accounts 1000 and 1005 and does not fetch the opening
    // balances, so an opening depreciation that SumFeeders has just written survives it.
    if (group == 0 && changedId == 0) {
        VerifyAccountField(1010);
        VerifyAccountField(1015);
        VerifyAccountField(1020);
    } else if (changedId == 1000) {
        VerifyAccountField(1000);
        Put(openingValue, GetAccountPrevYearBalance(Account(assetAccount)));
    } else if (changedId == 1005) {
        VerifyAccountField(1005);
        // The sign is turned because the schedule shows accumulated depreciation as a positive
        // amount: a balance of -400 becomes 400.
        Put(openingDepreciation, -GetAccountPrevYearBalance(Account(accumulatedAccount)));
    } else if (changedId == 1010 || changedId == 1015 || changedId == 1020) {
        VerifyAccountField(changedId);
    }
    Sums();
}

void CBlk016::SumFeeders(int type)
{
    // Each family is summed over every schedule of it that feeds this one, so that two
    // purchase schedules on one asset group (the register import makes a second when the first
    // is full) both count.
    const auto each = [this](int t, auto&& visit) {
        // Instances are numbered from 0, and the first one that is absent or is not a CBlkData2
        // ends the loop.
        for (int n = 0;; ++n) {
            auto* feeder = dynamic_cast<CBlkData2*>(FindLinkingBlock(t, n));
            if (!feeder)
                break;
            visit(*feeder);
        }
    };
    // An empty amount is skipped, so a feeder with nothing to report leaves the sum alone. With no
    // feeder at all the sum stays zero and the field is set to zero, not left at its old value.
    const auto add = [](CNum2& sum, const CNum2& amount) {
        if (!amount.IsEmpty())
            sum += amount;
    };
    if (type == 30) {
        CNum2 sum;
        each(30, [&](CBlkData2& feeder) {
            CNum2 amount;
            // Emptied before the call because a feeder may return without touching the argument,
            // as 018 does for a requester type it does not serve.
            amount.SetEmpty();
            feeder.ProvideLinkedAmount(29, 1030, amount);
            add(sum, amount);
        });
        Put(purchases, sum);
    } else if (type == 31) {
        CNum2 sold, scrapped, soldDep, scrappedDep;
        // A single pass asks twice: 1035 yields the acquisition values and 1070 the depreciation,
        // both with the sold part first and the scrapped part second.
        each(31, [&](CBlkData2& feeder) {
            CNum2 a, b;
            a.SetEmpty();
            b.SetEmpty();
            feeder.ProvideLinkedAmountPair(29, 1035, a, b);
            add(sold, a);
            add(scrapped, b);
            CNum2 c, d;
            c.SetEmpty();
            d.SetEmpty();
            feeder.ProvideLinkedAmountPair(29, 1070, c, d);
            add(soldDep, c);
            add(scrappedDep, d);
        });
        Put(soldValue, sold);
        Put(scrappedValue, scrapped);
        Put(soldDepreciation, soldDep);
        Put(scrappedDepreciation, scrappedDep);
    } else if (IsDepreciationType(type)) {
        CNum2 before, year;
        // The three types share two fields, so a change in one means summing all of them again. If
        // 35 reports 100 and 62 reports 50, a refresh for 62 must give 150; summing 62 alone would
        // lose the 100.
        for (int t : {35, 62, 90}) {
            each(t, [&](CBlkData2& feeder) {
                CNum2 a, b;
                a.SetEmpty();
                b.SetEmpty();
                feeder.ProvideLinkedAmount(29, 1060, a);
                feeder.ProvideLinkedAmount(29, 1100, b);
                add(before, a);
                add(year, b);
            });
        }
        Put(openingDepreciation, before);
        Put(yearDepreciation, year);
    }
}

void CBlk016::RefreshFromLinked(int type, int /*instance*/, int /*flag*/)
{
    SumFeeders(type);
    Calculate(0, 0);
}

void CBlk016::OnScheduleRemoved(int type, int /*instance*/)
{
    // The feeders still found are summed afresh, so the removed schedule's share need not be known
    // or subtracted.
    if (type == 30 || type == 31 || IsDepreciationType(type)) {
        SumFeeders(type);
        Calculate(0, 0);
    }
}

CNum2 CBlk016::GetTotal(int /*account*/)
{
    CNum2 zero;
    return zero;
}

int CBlk016::CompareWithLedger(LedgerDifferences& out)
{
    return CheckThreeAccountsAgainstLedger(out, Account(assetAccount), closingValue, Account(accumulatedAccount),
                                           closingDepreciation, Account(resultAccount), yearDepreciation);
}

void CBlk016::OnFieldFocused(int id)
{
    const CBlkLongE* field = id == 1000   ? &assetAccount
                             : id == 1005 ? &accumulatedAccount
                             : id == 1010 ? &spareAccount1010
                             : id == 1015 ? &resultAccount
                             : id == 1020 ? &spareAccount1020
                                          : nullptr;
    const int account = field ? Account(*field) : 0;
    if (account == 0)
        return;
    // When the host does not take the account, it is left in the context as pending.
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

void CBlk016::AddClosingChecks(CCheckList* checks)
{
    CScheduleHost& host = GetScheduleHost();
    // The loop continues after a missing account so that all three are checked, but the balance
    // difference is added only when none is missing.
    bool all = true;
    for (const auto& [field, id] : {std::pair<const CBlkLongE*, int>{&assetAccount, 1000}, {&accumulatedAccount, 1005},
                                    {&resultAccount, 1015}}) {
        if (!host.AddMissingAccountNumberCheck(checks, this, Account(*field), id))
            all = false;
    }
    if (all)
        host.AddScheduleBalanceDifferenceCheck(checks, this);
    host.AddSchedulePreviousYearDifferenceCheck(1025, openingValue, GetAccountPrevYearBalance(Account(assetAccount)),
                                                checks, this);
}

void CBlk016::ClearAll()
{
    CBlkData2::ClearAll();
    Put(openingValue, GetAccountPrevYearBalance(Account(assetAccount)));
    Put(closingValue, CNum2((openingValue + purchases) - leavingValue));
    // The movements are emptied without asking the feeders again; they return with the next
    // refresh. The closing Calculate reruns Sums over the emptied fields, so the derived amounts
    // then rest on the opening balances.
    for (CBlkNum2E* field : {&purchases, &soldValue, &scrappedValue, &leavingValue})
        field->SetEmpty();
    Put(openingDepreciation, -GetAccountPrevYearBalance(Account(accumulatedAccount)));
    for (CBlkNum2E* field : {&soldDepreciation, &scrappedDepreciation, &yearDepreciation, &leavingDepreciation})
        field->SetEmpty();
    Put(closingDepreciation, CNum2((openingDepreciation - leavingDepreciation) + yearDepreciation));
    Put(bookValue, CNum2(closingValue - closingDepreciation));
    Calculate(0, 0);
}
