#pragma once

// The partners' capital "052": for up to 20 partners the opening capital, deposits and
// withdrawals, contributions and allocations, the result share and the closing capital, with
// column totals. "Föreslå" proposes the partners of the standard chart's accounts 2010-2049
// from the ledger; at carry-over the closing capital becomes the opening capital.

#include "schedules/framework/BlkData2.h"

#include <array>

class CBlk052 : public CBlkData2
{
public:
    static constexpr int kRows = 20;
    static constexpr int kProposeButton = 990;

    CBlk052();

    int OnButton(int controlId) override;
    const BlkGridDescriptor* GetGridDescriptor() override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    bool UsesAccountField() override { return false; }
    void ClearAll() override;

    std::array<CBlkString, kRows> names;                     // 1000 + i
    // opening 1100 + i, deposits 1200 + i, contributions 1300 + i, result 1400 + i,
    // closing 1500 + i
    std::array<std::array<CBlkNum2E, kRows>, 5> columns;
    std::array<CBlkNum2E, 5> totals;                          // 1600, 1610, ..., 1640
    CBlkNum0E proposeButton;                                  // 990, holds nothing

private:
    void Propose();

    BlkGridDescriptor m_grid[2] = {};
};
