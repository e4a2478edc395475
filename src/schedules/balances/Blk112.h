#pragma once

// The pledged assets "112" and the contingent liabilities "113": one design, a free list of 36
// items with a sub-schedule reference and four amount columns, and the total of each column.
// They read no ledger and take part in no closing check.

#include "schedules/framework/BlkData2.h"

#include <array>

class CPledgeList : public CBlkData2
{
public:
    static constexpr int kRows = 36;
    static constexpr int kColumns = 4;

    explicit CPledgeList(int typeIndex);

    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    void AddClosingChecks(CCheckList* /*checks*/) override {}
    bool UsesAccountField() override { return false; }
    // Descriptions, status and footer stay; the totals stay empty until the next edit.
    void ClearAll() override;

    std::array<CBlkString, kRows> descriptions;                        // 1000 + i
    std::array<CBlkString, kRows> references;                          // 1100 + i
    std::array<std::array<CBlkNum2E, kRows>, kColumns> amounts;        // 1200 + 100 c + i
    std::array<CBlkNum2E, kColumns> totals;                            // 2200 + 100 c
};

class CBlk112 : public CPledgeList
{
public:
    CBlk112() : CPledgeList(104) {}
};

class CBlk113 : public CPledgeList
{
public:
    CBlk113() : CPledgeList(106) {}
};
