#pragma once

// The liquid-funds reconciliation "061": up to ten ledger accounts in four groups (cash, postal
// giro, checking accounts, other bank accounts), each group's ledger balance against the
// amounts reconciled elsewhere. The cash counts (010), postal giro reconciliations (048) and
// bank reconciliations with cheques (047) linked to it fill the rows of their group; each of
// those schedules holds a row through an entry of its group's row table, stored with the
// schedule after the framework's data.

#include "schedules/balances/BalanceFields.h"

#include <array>

class CBlk061 : public CBlkData2
{
public:
    static constexpr int kTables = 4;

    CBlk061();

    int OnButton(int /*controlId*/) override { return 1; }
    void OnFieldFocused(int id) override;
    bool AcceptLink(int type, int instance, int nodeId) override;
    void Refresh(int type, int instance, int flag) override { RefreshFromLinked(type, instance, flag); }
    void RefreshFromLinked(int type, int instance, int flag) override;
    bool WriteData(CPCacheFile& file) override;
    bool ReadData(CPCacheFile& file) override;
    void Calculate(int all, int changedId) override;
    void ReleaseChildRow(int childType, int childInstance, int childNodeId) override;
    void OnChildRowReleased(int childType, int childInstance, int row) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int /*account*/) override { return CNum2(); }
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return false; }
    void ClearAll() override;

    CBlkRowInfo& Table(int i) { return m_tables[static_cast<size_t>(i)]; }
    CBlkNum2E& Amount(int id) const { return m_fields.Amount(id); }
    CBlkString& Text(int id) const { return m_fields.Text(id); }
    CBlkLongE& Long(int id) const { return m_fields.Long(id); }

private:
    // The table of a feeding type (11, 15, 16), -1 for another.
    static int TableOfType(int type);
    void EmptyRow(int table, int row);
    // Frees the rows of schedules whose link has moved elsewhere.
    void ReleaseMovedAway();

    CFieldSet m_fields;
    std::array<CBlkRowInfo, kTables> m_tables;
};
