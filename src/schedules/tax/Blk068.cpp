/*
 * Fetches a row's name and balance from the chart when its account number changes, and sums the
 * balance column at the end of every calculation. The shared template handles columns, links and
 * clearing. The two concrete lists supply FetchRow, which settles amount type and sign, and
 * AfterAccountFetched, which runs between the fetch and the verification of the account field.
 * Calculate(0, 0) is the full pass: it drops and rebuilds the links without fetching balances
 * again.
 */
#include "schedules/tax/Blk068.h"

#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"

namespace {

int AccountOf(const CBlkLongE& field)
{
    return field.GetState() == INT_STATE_VALUE ? field.GetValue() : 0;
}

} // namespace

template <class Amount>
CAccountList<Amount>::CAccountList(int typeIndex, int accountLimit, int textLimit, int amountLimit)
{
    SetTypeIndex(typeIndex);
    for (size_t i = 0; i < kRows; ++i) {
        const int r = static_cast<int>(i);
        accounts[i].Init(this, 1000 + r, 0, 0, accountLimit);
        names[i].Init(this, 1100 + r, 0, 0, textLimit);
        balances[i].Init(this, 1300 + r, 0, 0, amountLimit);
    }
    total.Init(this, 1400, 0, 0, amountLimit);
    SetFieldEnabled(1400, false);
}

template <class Amount>
const BlkGridDescriptor* CAccountList<Amount>::GetGridDescriptor()
{
    m_grid[0] = {1000, 1336, 3, {1300, 0, 0}};
    m_grid[1] = {0, 0, 0, {0, 0, 0}};
    return m_grid;
}

template <class Amount>
void CAccountList<Amount>::OnFieldFocused(int id)
{
    static constexpr int kColumns[] = {1000, 1100, 1300};
    int row = 0, base = 0;
    if (!FindRowInRanges(id, row, base, kColumns, 3, kRows))
        return;
    const int account = AccountOf(accounts[static_cast<size_t>(row)]);
    if (account == 0)
        return;
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

template <class Amount>
void CAccountList<Amount>::Calculate(int group, int changedId)
{
    static constexpr int kAccountColumn[] = {1000};
    int row = 0, base = 0;
    if (group == 0 && changedId == 0) {
        // The links of all rows go first, so a row whose account was removed or moved leaves none
        // behind when the remaining rows are verified again.
        GetKontoHanterare().RemoveLinks(m_nTypeIndex, m_nUniqueId, -1);
        for (size_t i = 0; i < kRows; ++i)
            if (AccountOf(accounts[i]) != 0)
                VerifyAccountField(1000 + static_cast<int>(i));
    } else if (FindRowInRanges(changedId, row, base, kAccountColumn, 1, kRows)) {
        const size_t i = static_cast<size_t>(row);
        FetchRow(i);
        AfterAccountFetched(i);
        VerifyAccountField(changedId);
    }
    SumColumn(total, balances.data(), kRows);
}

template <class Amount>
void CAccountList<Amount>::ClearAll()
{
    CBlkData2::ClearAll();
    for (size_t i = 0; i < kRows; ++i) {
        // Rows that still hold an account after the base clear get name and balance anew from the
        // chart; the rest lose their free text too.
        if (AccountOf(accounts[i]) != 0) {
            FetchRow(i);
            VerifyAccountField(1000 + static_cast<int>(i));
        } else {
            names[i].Empty();
            balances[i].SetEmpty();
            balances[i].OnValueChanged();
        }
    }
    Calculate(0, 0);
}

// The template bodies are visible only in this source, so an amount type without a line here would
// fail to link.
template class CAccountList<CBlkNum0E>;
template class CAccountList<CBlkNum2E>;

CBlk068::CBlk068() : CAccountList(79, 9999, 100, 100000000) {}

// Income and cost accounts of the 8000 group show with the opposite sign, at carry-over too,
// so a row keeps its sign from year to year.
void CBlk068::FetchRow(size_t row)
{
    const int account = AccountOf(accounts[row]);
    GetAccountAmount0(account, names[row], balances[row]);
    const int base = BaseAccountNumber(account);
    // A row with base account 8310 and -500 in the chart shows 500; one with 7999 or 9000 keeps
    // its sign.
    if (base >= 8000 && base <= 8999) {
        balances[row] = -balances[row];
        balances[row].OnValueChanged();
    }
}

CBlk069::CBlk069() : CAccountList(80, 10000, 30, 99999999) {}

void CBlk069::FetchRow(size_t row)
{
    GetAccountAmount2(AccountOf(accounts[row]), names[row], balances[row]);
}

void CBlk069::AfterAccountFetched(size_t row)
{
    // Drops just this row's links before Calculate verifies the field again.
    GetKontoHanterare().RemoveLinks(m_nTypeIndex, m_nUniqueId, 1000 + static_cast<int>(row));
}
