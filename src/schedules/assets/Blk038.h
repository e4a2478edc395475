#pragma once

// The work in progress "038": up to 33 projects with their used material, work, indirect costs,
// the sum of the three and the advances invoiced, with column totals, compared with the
// work-in-progress account and the advances account. A row linked to a project-costing schedule
// 009 takes its text and amounts from that schedule and cannot be typed in.

#include "schedules/framework/BlkData2.h"

#include <array>

constexpr int k038Rows = 33;

class CBlk038 : public CBlkData2
{
public:
    CBlk038();

    void OnRowTableChanged(int row, bool deleted) override;
    int OnButton(int /*controlId*/) override { return 1; }
    const BlkGridDescriptor* GetGridDescriptor() override;
    void OnFieldFocused(int id) override;
    bool AcceptLink(int type, int instance, int nodeId) override;
    void RefreshFromLinked(int type, int instance, int flag) override;
    void Calculate(int group, int changedId) override;
    void OnChildRowReleased(int childType, int childInstance, int row) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int account) override;
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return false; }
    void ClearAll() override;

    // Linked rows are read-only, every other row editable.
    void ApplyRowLocks();

    CBlkLongE progressAccount;                  // 1000
    CBlkLongE advanceAccount;                   // 1010
    std::array<CBlkString, k038Rows> project;   // 1020 + r
    std::array<CBlkNum2E, k038Rows> material;   // 1120 + r
    std::array<CBlkNum2E, k038Rows> work;       // 1220 + r
    std::array<CBlkNum2E, k038Rows> indirect;   // 1320 + r
    std::array<CBlkNum2E, k038Rows> sum;        // 1420 + r
    std::array<CBlkNum2E, k038Rows> advances;   // 1520 + r
    CBlkNum2E totalMaterial;                    // 1620
    CBlkNum2E totalWork;                        // 1630
    CBlkNum2E totalIndirect;                    // 1640
    CBlkNum2E totalSum;                         // 1650
    CBlkNum2E totalAdvances;                    // 1660

private:
    BlkGridDescriptor m_grid[2] = {};
    int m_releasedRow = -1;
};
