#pragma once

// The bank and postal giro reconciliations: "046" for a bank account, "047" for a checking
// account with cheques and granted credit, "048" for a postal giro account. Each sets the
// statement balance and the items that make it differ from the books against the ledger
// balance of its header account; 047 and 048 feed the liquid-funds schedule with their
// adjusted balance and label. One class does the three, driven by each form's table.

#include "schedules/balances/BalanceFields.h"

#include <vector>

struct ReconciliationTerm
{
    int textId;   // the item's text (or the cheque number of 047), -1 for none
    int amountId;
    int sign;     // +1 or -1 in the adjusted balance
};

struct ReconciliationForm
{
    int typeIndex;
    int layoutId;
    std::vector<ReconciliationTerm> terms; // in the order they are summed
    int adjusted, difference, correction;
    int chequeCount;      // the first terms whose text is a cheque number
    int liquidFundsCode;  // 0: does not feed the liquid-funds schedule
    bool plainLedger;     // the ledger balance without the sign rule
};

const ReconciliationForm& Form046();
const ReconciliationForm& Form047();
const ReconciliationForm& Form048();

class CReconciliation : public CBlkData2
{
public:
    explicit CReconciliation(const ReconciliationForm& form);

    int OnButton(int /*controlId*/) override { return 1; }
    void RefreshFromLinked(int /*type*/, int /*instance*/, int /*flag*/) override {}
    void Calculate(int all, int changedId) override;
    void ProvideLinkedAmount(int requesterType, int id, CNum2& out) override;
    void ProvideLinkedText(int requesterType, int id, CBlkString& out) override;
    int CompareWithLedger(LedgerDifferences& out) override { return balancefields::CompareAccountTotals(*this, out); }
    CNum2 GetTotal(int account) override;
    void SetScheduleNumber(const char* text) override;
    void AddClosingChecks(CCheckList* checks) override { balancefields::AddAccountAndBalanceChecks(*this, checks); }
    void ClearAll() override;

    CBlkNum2E& Amount(int id) const { return m_fields.Amount(id); }
    CBlkString& Text(int id) const { return m_fields.Text(id); }
    const ReconciliationForm& Form() const { return m_form; }

private:
    CNum2 LedgerBalance();
    void ComputeAdjusted();

    const ReconciliationForm& m_form;
    CFieldSet m_fields;
};

class CBlk013416 : public CReconciliation
{
public:
    CBlk013416() : CReconciliation(Form046()) {}
};
class CBlk013413 : public CReconciliation
{
public:
    CBlk013413() : CReconciliation(Form047()) {}
};
class CBlk013410 : public CReconciliation
{
public:
    CBlk013410() : CReconciliation(Form048()) {}
};
