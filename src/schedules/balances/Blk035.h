#pragma once

// The share capital and equity funds "035": each row names an account and takes its name and
// closing balance from the ledger; the share capital by class, six groups of funds with their
// sums, and the restricted, free and whole equity. A row that differs from its account is a
// ledger difference.

#include "schedules/balances/BalanceFields.h"

#include <array>

class CBlk035 : public CBlkData2
{
public:
    CBlk035();

    int OnButton(int /*controlId*/) override { return 1; }
    void OnFieldFocused(int id) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return false; }
    void ClearAll() override;

    CBlkNum2E& Amount(int id) const { return m_fields.Amount(id); }
    CBlkLongE& Long(int id) const { return m_fields.Long(id); }
    CBlkString& Text(int id) const { return m_fields.Text(id); }

    std::array<CBlkNum0E, 4> shares;  // 1020, 1070, 1120 and their sum 1150, as typed

private:
    void FillRowFromAccount(int accountId, CBlkString& name, CBlkNum2E& amount);

    CFieldSet m_fields;
};
