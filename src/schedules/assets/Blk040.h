#pragma once

// The excess and under depreciation schedule "040": the planned book value of a group of fixed
// assets, taken from the ledger balances of up to ten acquisition-value and ten
// accumulated-depreciation accounts, less the lowest value that taxation allows, is the most
// that may be depreciated in excess; against the balance of the accumulated excess
// depreciation it gives what remains to allocate (+) or to dissolve (-). The user chooses the
// allocation, and the schedule proposes its closing transaction.

#include "schedules/framework/BlkData2.h"

#include <array>

class CBlk040 : public CBlkData2
{
public:
    CBlk040();

    void Calculate(int group, int changedId) override;
    void RefreshFromLinked(int type, int instance, int flag) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int account) override;
    void OnFieldFocused(int id) override;
    void AddClosingChecks(CCheckList* checks) override;
    void ClearAll() override;
    bool UsesAccountField() override { return false; }

    CBlkLongE balanceAccount;                    // 1000
    CBlkLongE resultAccount;                     // 1010
    std::array<CBlkLongE, 10> valueAccounts;     // 2000, 2100, ... 2900
    std::array<CBlkLongE, 10> depreciationAccounts; // 3000, 3100, ... 3900
    std::array<CBlkLongE, 5> spareAccounts;      // 4000 ... 4400
    CBlkNum2E valueSum;                          // 4500
    CBlkNum2E depreciationSum;                   // 4600
    CBlkNum2E bookValue;                         // 4700
    CBlkNum2E bookValueCopy;                     // 5060
    CBlkNum2E lowestTaxValue;                    // 5040
    CBlkString lowestTaxSource;                  // 10004
    CBlkNum2E maximumExcess;                     // 5080
    CBlkNum2E remaining;                         // 4900
    CBlkNum2E chosen;                            // 10005
    std::array<CBlkNum2E, 3> spareAmounts;       // 4800, 5000, 5020

private:
    int Account(const CBlkLongE& field) const;
    CNum2 SumOfBalances(const std::array<CBlkLongE, 10>& accounts);
};
