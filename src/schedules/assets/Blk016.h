#pragma once

// The fixed-asset accounts schedule "016": one group of fixed assets rolled over the fiscal
// year. Acquisition values at the start, the year's purchases less what was sold and scrapped,
// give the values at the end; accumulated depreciation at the start, less that of the assets
// sold and scrapped, plus the year's depreciation by plan, gives the accumulated depreciation at
// the end; the difference is the planned book value. The opening values come from the
// previous-year balances of the schedule's own accounts, the year's movements from the
// schedules that feed it: purchases (017), disposals (018) and the depreciation schedules.

#include "schedules/framework/BlkData2.h"

class CBlk016 : public CBlkData2
{
public:
    CBlk016();

    void Calculate(int group, int changedId) override;
    void RefreshFromLinked(int type, int instance, int flag) override;
    void OnScheduleRemoved(int type, int instance) override;
    CNum2 GetTotal(int account) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    void OnFieldFocused(int id) override;
    void AddClosingChecks(CCheckList* checks) override;
    void ClearAll() override;
    bool UsesAccountField() override { return false; }
    int OnButton(int /*controlId*/) override { return 1; }

    // Every schedule of a family that feeds this one summed into its fields: purchases (30),
    // disposals (31) or the depreciation schedules (35, 62 and 90).
    void SumFeeders(int type);

    CBlkLongE assetAccount;          // 1000
    CBlkLongE accumulatedAccount;    // 1005
    CBlkLongE spareAccount1010;      // 1010
    CBlkLongE resultAccount;         // 1015
    CBlkLongE spareAccount1020;      // 1020
    CBlkNum2E openingValue;          // 1025
    CBlkNum2E purchases;             // 1030
    CBlkNum2E soldValue;             // 1035
    CBlkNum2E scrappedValue;         // 1040
    CBlkNum2E leavingValue;          // 1045
    CBlkNum2E closingValue;          // 1050
    CBlkNum2E openingDepreciation;   // 1060
    CBlkNum2E soldDepreciation;      // 1070
    CBlkNum2E scrappedDepreciation;  // 1080
    CBlkNum2E leavingDepreciation;   // 1090
    CBlkNum2E yearDepreciation;      // 1100
    CBlkNum2E closingDepreciation;   // 1110
    CBlkNum2E bookValue;             // 1120

private:
    void Sums();
    int Account(const CBlkLongE& field) const;
};
