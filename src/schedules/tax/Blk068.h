#pragma once

// The account lists "068" (whole kronor) and "069" (öre): up to 37 accounts with their names
// or a free text and their closing balances, and the sum of the balances. One of each per
// closing; they compare nothing with the ledger and carry nothing.

#include "schedules/framework/BlkData2.h"

#include <array>

template <class Amount>
class CAccountList : public CBlkData2
{
public:
    static constexpr int kRows = 37;

    void OnRowTableChanged(int /*row*/, bool /*deleted*/) override { Calculate(0, 0); }
    const BlkGridDescriptor* GetGridDescriptor() override;
    void OnFieldFocused(int id) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    bool UsesAccountField() override { return false; }
    void ClearAll() override;

    std::array<CBlkLongE, kRows> accounts;   // 1000 + i
    std::array<CBlkString, kRows> names;     // 1100 + i
    std::array<Amount, kRows> balances;      // 1300 + i
    Amount total;                            // 1400

protected:
    CAccountList(int typeIndex, int accountLimit, int textLimit, int amountLimit);
    // The row's name and balance from the chart, as each form fetches them.
    virtual void FetchRow(size_t row) = 0;
    // What a form does after fetching a row for a changed account.
    virtual void AfterAccountFetched(size_t row) = 0;

private:
    BlkGridDescriptor m_grid[2] = {};
};

class CBlk068 : public CAccountList<CBlkNum0E>
{
public:
    CBlk068();

protected:
    void FetchRow(size_t row) override;
    void AfterAccountFetched(size_t /*row*/) override {}
};

class CBlk069 : public CAccountList<CBlkNum2E>
{
public:
    CBlk069();

protected:
    void FetchRow(size_t row) override;
    void AfterAccountFetched(size_t row) override;
};
