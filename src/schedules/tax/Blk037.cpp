/*
 * Builds a basis from a typed profit, cost accounts and income accounts, and takes a percentage of
 * it as the largest provision. Calculate routes a changed field to the shortest chain that covers
 * it: a row goes through FetchRow and its sum to BasisChain, which ends in Maximum, while a new
 * percentage needs Maximum alone. A call with both arguments zero only renews the account links
 * and leaves the amounts as they are. The provision itself in 1490 is typed, or filled from the
 * balance when the header account changes.
 */
#include "schedules/tax/Blk037.h"

#include "data/KontoHanterare.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"

namespace {

constexpr int kBig9 = 999999999;
constexpr int kBig8 = 99999999;
// Each income line takes thirty ids: the account, its name at +10 and its amount at +20. The
// lookups below rely on this spacing.
constexpr int kIncomeAccounts[] = {1330, 1360, 1390, 1420};

bool IsIncomeAccount(int id)
{
    for (int account : kIncomeAccounts)
        if (account == id)
            return true;
    return false;
}

} // namespace

CBlk037::CBlk037()
{
    SetTypeIndex(46);
    DeclareFields({{1000, F_YEAR, 2099}, {1010, F_NUM0, kBig9}});
    for (int i = 0; i < kCostRows; ++i)
        DeclareFields({{1020 + i, F_ACCOUNT, 9999}, {1120 + i, F_TEXT, 50}, {1220 + i, F_NUM0, kBig9}});
    DeclareField({1320, F_NUM0, kBig9, FIELD_READONLY});
    for (int account : kIncomeAccounts)
        DeclareFields({{account, F_ACCOUNT, 9999}, {account + 10, F_TEXT, 50}, {account + 20, F_NUM0, kBig9}});
    DeclareFields({{1450, F_NUM0, kBig9, FIELD_READONLY},
                   {1460, F_NUM0, kBig9, FIELD_READONLY},
                   {1611, F_YEAR, 100},
                   {1470, F_NUM0, kBig9, FIELD_READONLY},
                   {1480, F_NUM0, kBig8, FIELD_READONLY},
                   {1490, F_NUM0, kBig8}});
    for (int i = 0; i < kCostRows; ++i)
        L(1020 + i).SetValue(0);
    for (int account : kIncomeAccounts)
        L(account).SetValue(0);
}

// Takes the year with two or four digits: 97 and 1997 give 25, 98 and 1998 give 20.
int CBlk037::DefaultPercentage(int year)
{
    if (year < 98 || (year >= 1000 && year <= 1997))
        return 25;
    return 20;
}

const BlkGridDescriptor* CBlk037::GetGridDescriptor()
{
    // The caller gets a pointer to a member, valid as long as the schedule lives. 1230 is the
    // amount of the eleventh row, 1220 + 10.
    m_grid[0] = {1020, 1230, 3, {1220, 0, 0}};
    m_grid[1] = {0, 0, 0, {0, 0, 0}};
    return m_grid;
}

void CBlk037::OnFieldFocused(int id)
{
    static constexpr int kCostColumns[] = {1020, 1120, 1220};
    int row = 0, base = 0;
    int account = 0;
    if (FindRowInRanges(id, row, base, kCostColumns, 3, kCostRows))
        account = Account(1020 + row);
    else if (id >= 1330 && id <= 1440)
        account = Account(1330 + (id - 1330) / 30 * 30);
    if (account == 0)
        return;
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

void CBlk037::FetchRow(int account, int text, int amount, bool income)
{
    GetAccountAmount0(Account(account), S(text), N(amount));
    if (income && N(amount) < CNum0()) {
        // The sign is turned by plain assignment, so the field is told of the change explicitly.
        N(amount) = -N(amount);
        N(amount).OnValueChanged();
    }
}

void CBlk037::SumCosts()
{
    CNum0 sum;
    for (int i = 0; i < kCostRows; ++i)
        sum += N(1220 + i);
    Set(1320, sum);
}

void CBlk037::SumIncome()
{
    Set(1450, SumFields(*this, {1350, 1380, 1410, 1440}));
}

void CBlk037::BasisChain()
{
    // A negative id subtracts: 1010 + 1320 - 1450. 1470 repeats the result, and Maximum reads it
    // from there, so it must be set first.
    Set(1460, SumFields(*this, {1010, 1320, -1450}));
    Set(1470, N(1460));
    Maximum();
}

void CBlk037::Maximum()
{
    const CBlkIntE& percentage = Y(1611);
    // Without a percentage the rate counts as zero and so does the maximum. A basis of 200000 at
    // 25 gives 50000.
    const double rate = percentage.GetState() == INT_STATE_VALUE ? percentage.GetValue() : 0;
    CNum0 maximum;
    maximum.SetFromDouble(N(1470).AsDouble() * rate / 100.0);
    Set(1480, maximum);
}

void CBlk037::Calculate(int group, int changedId)
{
    const int b = changedId;
    if (group == 0 && b == 0) {
        // The links are removed before the accounts are verified again. Returning here keeps
        // stored amounts, including those typed over a fetched balance.
        GetKontoHanterare().RemoveLinks(m_nTypeIndex, m_nUniqueId, -1);
        for (int i = 0; i < kCostRows; ++i)
            VerifyAccountField(1020 + i);
        VerifyAccountField(HDR_ACCOUNT);
        for (int account : kIncomeAccounts)
            VerifyAccountField(account);
        return;
    }
    if (b == HDR_ACCOUNT) {
        VerifyAccountField(HDR_ACCOUNT);
        SetRounded(1490, GetAccountBalance(GetAccount()));
    }
    static constexpr int kCostColumns[] = {1020, 1220};
    int row = 0, base = 0;
    // The name column is not among the ranges, so editing a name recalculates nothing. A change in
    // 1023 fills 1123 and 1223; a change in 1223 keeps the typed amount and only sums.
    if (FindRowInRanges(b, row, base, kCostColumns, 2, kCostRows)) {
        if (base == 1020) {
            VerifyAccountField(b);
            FetchRow(b, 1120 + row, 1220 + row, false);
        }
        SumCosts();
        BasisChain();
    } else if (IsIncomeAccount(b) || IsIncomeAccount(b - 20)) {
        if (IsIncomeAccount(b)) {
            VerifyAccountField(b);
            FetchRow(b, b + 10, b + 20, true);
        }
        SumIncome();
        BasisChain();
    } else if (b == 1000) {
        // The default is filled in only while the percentage is empty, so one already typed
        // survives a change of year.
        if (Y(1611).GetState() == INT_STATE_EMPTY && Y(1000).GetState() == INT_STATE_VALUE)
            Y(1611).SetValue(DefaultPercentage(Y(1000).GetValue()));
        BasisChain();
    } else if (b == 1010 || b == 1470) {
        BasisChain();
    } else if (b == 1611) {
        Maximum();
    }
}

int CBlk037::CompareWithLedger(LedgerDifferences& out)
{
    const int account = GetAccount();
    return CheckAccountAgainstScheduleTotal(out, account, SumLinkedScheduleTotals(account));
}

void CBlk037::AddClosingChecks(CCheckList* checks)
{
    GetScheduleHost().AddScheduleBalanceDifferenceCheck(checks, this);
}

void CBlk037::ClearAll()
{
    CBlkData2::ClearAll();
    m_account.SetEmpty();
    Y(1000).SetEmpty();
    Clear({1010});
    for (int i = 0; i < kCostRows; ++i)
        FetchRow(1020 + i, 1120 + i, 1220 + i, false);
    SumCosts();
    for (int account : kIncomeAccounts)
        FetchRow(account, account + 10, account + 20, true);
    SumIncome();
    // Set here without BasisChain, since 1470 and 1480 are to end up empty. Emptying 1611 lets the
    // next year typed bring its own default.
    Set(1460, SumFields(*this, {1010, 1320, -1450}));
    Clear({1470, 1490, 1480});
    Y(1611).SetEmpty();
}
