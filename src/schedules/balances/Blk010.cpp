/*
 * Computes a cash count from the number of notes and coins plus free items and compares it with
 * the ledger balance. Calculate passes a changed result on to the schedule this one feeds, which
 * fetches amount and label through the two ProvideLinked functions.
 */
#include "schedules/balances/Blk010.h"

#include "schedules/framework/ScheduleSums.h"

using namespace balancefields;

namespace {

// Index i pairs a denomination with counts[i] and amounts[i], so the order fixes the field ids:
// 500 belongs to 1020 and 1030.
constexpr int kDenomination[CBlk010::kDenominations] = {1000, 500, 100, 50, 20, 10, 5, 1};
constexpr int kCashCode = 10079;

} // namespace

CBlk010::CBlk010()
{
    SetTypeIndex(11);
    for (int i = 0; i < kDenominations; ++i) {
        counts[static_cast<size_t>(i)].Init(this, 1000 + 20 * i, 0, 0, kBig);
        amounts[static_cast<size_t>(i)].Init(this, 1010 + 20 * i, 0, 0, kBig);
    }
    sum.Init(this, 1180, 0, 0, kBig);
    for (int i = 0; i < kItems; ++i) {
        itemTexts[static_cast<size_t>(i)].Init(this, 1190 + i, 0, 0, 50);
        itemAmounts[static_cast<size_t>(i)].Init(this, 1200 + i, 0, 0, kBig);
    }
    countedBalance.Init(this, 1210, 0, 0, kBig);
    ledgerBalance.Init(this, 1220, 0, 0, kBig);
    difference.Init(this, 1230, 0, 0, kBig);
    countDate.Init(this, 1240, 0, 0, kBig);
    fixedBalance.Init(this, 1250, 0, 0, kBig);
    countedBy.Init(this, 1260, 0, 0, 50);
    certifiedBy.Init(this, 1270, 0, 0, 50);
    // These fields hold computed or ledger values and are closed to input.
    for (int id : {1010, 1030, 1050, 1070, 1090, 1110, 1130, 1150, 1180, 1210, 1220, 1230})
        SetFieldEnabled(id, false);
}

void CBlk010::Calculate(int all, int changedId)
{
    // Kept for the comparison at the end, so the fed schedule is notified just when the balance
    // has really changed.
    const CNum2 before = countedBalance;
    // A full pass keeps the stored ledger balance and denomination amounts; they are renewed when
    // the account or a count changes.
    if (all == 0 && changedId == 0) {
        VerifyAccountField(HDR_ACCOUNT);
    } else {
        if (changedId == HDR_ACCOUNT) {
            VerifyAccountField(HDR_ACCOUNT);
            Put(ledgerBalance, GetAccountBalance(GetAccount()));
        }
        // The count fields run from 1000 to 1140 in steps of 20; the amounts between them, such as
        // 1010, fail the remainder test. Three notes of 500 in field 1020 give 1500 in field 1030.
        if (changedId >= 1000 && changedId <= 1140 && changedId % 20 == 0) {
            for (size_t i = 0; i < kDenominations; ++i) {
                CNum0 product;
                if (!counts[i].IsEmpty()) {
                    product = counts[i];
                    product *= CNum0(static_cast<double>(kDenomination[i]));
                }
                Put(amounts[i], CNum2(product));
            }
            SumNum2Column(sum, amounts.data(), kDenominations);
        }
    }
    CNum2 balance;
    for (const CBlkNum2E& item : itemAmounts)
        balance += item;
    balance += sum;
    Put(countedBalance, balance);
    Put(difference, CNum2(countedBalance - ledgerBalance));
    Put(fixedBalance, countedBalance);
    if (before != countedBalance)
        NotifyFedSchedule(*this);
}

void CBlk010::ProvideLinkedAmount(int requesterType, int id, CNum2& out)
{
    AnswerLiquidFundsAmount(requesterType, id, kCashCode, countedBalance, out);
}

void CBlk010::ProvideLinkedText(int requesterType, int id, CBlkString& out)
{
    AnswerLiquidFundsText(*this, requesterType, id, kCashCode, out);
}

void CBlk010::SetScheduleNumber(const char* text)
{
    CBlkData2::SetScheduleNumber(text);
    // The fed schedule's label contains the number, so it must be fetched again. Its status is not
    // touched.
    NotifyLinkedBlock();
}

void CBlk010::ClearAll()
{
    CBlkData2::ClearAll();
    for (size_t i = 0; i < kDenominations; ++i) {
        EmptyAmount(counts[i]);
        EmptyAmount(amounts[i]);
    }
    EmptyAmount(sum);
    EmptyAmount(countedBalance);
    // The ledger balance does not depend on the count, so it is read again instead of emptied, and
    // before the difference that uses it.
    Put(ledgerBalance, GetAccountBalance(GetAccount()));
    Put(difference, CNum2(countedBalance - ledgerBalance));
    EmptyDate(countDate);
    EmptyAmount(fixedBalance);
    countedBy.Empty();
    certifiedBy.Empty();
    for (size_t i = 0; i < kItems; ++i) {
        itemTexts[i].Empty();
        EmptyAmount(itemAmounts[i]);
    }
}
