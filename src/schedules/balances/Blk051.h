#pragma once

// The changes in equity of a limited company "051": for each of the five equity components the
// opening balance from last year's ledger, the year's movements and the closing balance, and a
// summary of restricted and free equity by account with this year's and last year's balances.
// It feeds no statement row and reports no ledger difference.

#include "schedules/balances/BalanceFields.h"

class CBlk051 : public CBlkData2
{
public:
    CBlk051();

    void OnFieldFocused(int id) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    void ClearAll() override;

    CBlkNum2E& Amount(int id) const { return m_fields.Amount(id); }
    CBlkLongE& Long(int id) const { return m_fields.Long(id); }

private:
    void CalculateSummary();
    void CalculateOpening(int component);

    CFieldSet m_fields;
};
