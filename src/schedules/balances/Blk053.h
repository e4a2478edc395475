#pragma once

// The equity of an economic association "053": five columns of equity with a total column,
// each column's opening balance from last year's ledger and the movements summed to the
// closing balance, and up to ten members with their paid-in contributions and their share of
// the business in percent.

#include "schedules/balances/BalanceFields.h"

class CBlk053 : public CBlkData2
{
public:
    static constexpr int kMembers = 10;

    CBlk053();

    const BlkGridDescriptor* GetGridDescriptor() override;
    void OnFieldFocused(int id) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return false; }
    void ClearAll() override;

    CBlkNum2E& Amount(int id) const { return m_fields.Amount(id); }
    CBlkLongE& Long(int id) const { return m_fields.Long(id); }
    CBlkString& Text(int id) const { return m_fields.Text(id); }

private:
    void CalculateShares();

    CFieldSet m_fields;
    BlkGridDescriptor m_grid[2] = {};
};
