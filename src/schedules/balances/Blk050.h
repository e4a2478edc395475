#pragma once

// The cash, postal giro and bank form "050": the counted or statement balance of each group
// written next to the ledger balances of its accounts. It computes and compares nothing; the
// liquid-funds schedule covers the same groups with computation.

#include "schedules/balances/BalanceFields.h"

class CBlk050 : public CBlkData2
{
public:
    CBlk050();

    int OnButton(int /*controlId*/) override { return 1; }
    void OnFieldFocused(int /*id*/) override {}
    void Calculate(int /*all*/, int /*changedId*/) override {}
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    CNum2 GetTotal(int /*account*/) override { return CNum2(); }

    CBlkNum2E& Amount(int id) const { return m_fields.Amount(id); }
    CBlkString& Text(int id) const { return m_fields.Text(id); }
    CBlkLongE& Long(int id) const { return m_fields.Long(id); }

private:
    CFieldSet m_fields;
};
