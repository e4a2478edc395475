/*
 * Fills each row's name and amount from the ledger account typed in it and adds the amounts up
 * through a table of sums. The field ids follow from the account id of the row, so the row list,
 * AmountOfRow and the sum table must be changed together. Calculate reads the ledger only for rows
 * whose account changed, or for all of them on a full calculation, but it always renews every sum.
 * The ledger comparison then uses the amounts standing in the rows.
 */
#include "schedules/balances/Blk035.h"

#include "schedules/balances/EquitySums.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"

#include <initializer_list>

using namespace balancefields;

namespace {

// The account rows in the order they are walked; the share-capital rows hold the number of
// shares and the quota value between the name and the amount.
constexpr int kAccounts[] = {1000, 1050, 1100, 1180, 1210, 1240, 1280, 1310, 1340, 1380,
                             1410, 1440, 1480, 1510, 1540, 1580, 1610, 1650, 1680};
constexpr int kShareRows = 3;

// The first three rows are longer, with shares and quota value before the amount: 1000 has its
// amount in 1040, while 1180 has it in 1200.
int AmountOfRow(int account)
{
    return account + (account < 1180 ? 40 : 20);
}

struct Sum
{
    int target;
    std::initializer_list<int> parts;
    bool rounded;
};

// The order is part of the calculation: a sum must stand after all its parts, as 1720 does after
// 1170, 1270, 1370 and 1470, or it would add figures from the previous run.
const Sum kSums[] = {
    {1170, {1040, 1090, 1140}, false},
    {1270, {1200, 1230, 1260}, false},
    {1370, {1300, 1330, 1360}, false},
    {1470, {1400, 1430, 1460}, false},
    {1720, {1170, 1270, 1370, 1470}, true},
    {1570, {1500, 1530, 1560}, false},
    {1640, {1600, 1630}, false},
    {1710, {1670, 1700}, false},
    {1730, {1570, 1640, 1710}, true},
    {1740, {1720, 1730}, false},
};

} // namespace

CBlk035::CBlk035()
{
    SetTypeIndex(44);
    for (int row = 0; row < static_cast<int>(std::size(kAccounts)); ++row) {
        const int account = kAccounts[row];
        m_fields.AddLong(this, account, 9999).SetValue(0);
        m_fields.AddText(this, account + 10, 50);
        if (row < kShareRows) {
            shares[static_cast<size_t>(row)].Init(this, account + 20, 0, 0, kBig);
            m_fields.AddAmount(this, account + 30);
        }
        m_fields.AddAmount(this, AmountOfRow(account));
    }
    shares[kShareRows].Init(this, 1150, 0, 0, kBig);
    m_fields.AddAmount(this, 1160);
    for (const Sum& sum : kSums) {
        m_fields.AddAmount(this, sum.target, sum.target >= 1720 ? 999999999 : kBig);
        if (sum.target != 1170)
            SetFieldEnabled(sum.target, false);
    }
}

void CBlk035::OnFieldFocused(int id)
{
    for (int row = 0; row < static_cast<int>(std::size(kAccounts)); ++row) {
        const int account = kAccounts[row];
        // The row ranges do not overlap, so the first match is the only one. Ids between rows,
        // such as the sums, match none and track nothing.
        if (id < account || id > AmountOfRow(account))
            continue;
        equity::TrackAccount(AccountOf(Long(account)));
        return;
    }
}

void CBlk035::FillRowFromAccount(int accountId, CBlkString& name, CBlkNum2E& amount)
{
    GetAccountAmount2(AccountOf(Long(accountId)), name, amount);
    // Must be noted before the account is verified, since that step may change the account in the
    // field.
    const bool noName = CString(name).IsEmpty();
    VerifyAccountField(accountId);
    // A missing account chosen or created in the question fills the row at once.
    if (noName)
        GetAccountAmount2(AccountOf(Long(accountId)), name, amount);
}

void CBlk035::Calculate(int group, int changedId)
{
    // An amount typed over the ledger balance survives until its account changes or a full
    // calculation runs, so it can show up as a difference.
    for (int account : kAccounts)
        if ((group == 0 && changedId == 0) || changedId == account)
            FillRowFromAccount(account, Text(account + 10), Amount(AmountOfRow(account)));
    for (const Sum& sum : kSums) {
        CNum2 total;
        for (int part : sum.parts)
            total += Amount(part);
        CBlkNum2E& target = Amount(sum.target);
        if (sum.rounded)
            target.RoundToHundredths(total);
        else
            target = total;
        target.OnValueChanged();
    }
}

int CBlk035::CompareWithLedger(LedgerDifferences& out)
{
    int count = 0;
    for (int account : kAccounts)
        AddLedgerDifference(count, out, AccountOf(Long(account)), Amount(AmountOfRow(account)));
    return count;
}

void CBlk035::AddClosingChecks(CCheckList* checks)
{
    GetScheduleHost().AddScheduleBalanceDifferenceCheck(checks, this);
}

void CBlk035::ClearAll()
{
    CBlkData2::ClearAll();
    // Rows that still name an account after the clearing get their ledger figures back, and the
    // sums follow.
    Calculate(0, 0);
}
