#pragma once

// "065", the older tax computation: the booked column, one simulation and a note per row, the
// year's tax at the fixed 28 % of its time. Closings of earlier years still hold it; its
// feeders are the older non-taxable income and non-deductible costs schedules (062, 063) and
// the limited company's adjustment schedule.

#include "data/KontoBuf.h"
#include "schedules/tax/TaxSchedule.h"

class CBlk065 : public CTaxSchedule
{
public:
    CBlk065();
    ~CBlk065() override;

    void AttachToClosing(CBlkCollection* collection, int instance) override;
    void OnRemove() override;
    int OnButton(int controlId) override;
    void OnFieldFocused(int /*id*/) override {}
    bool ReadData(CPCacheFile& file) override;
    void Calculate(int all, int changedId) override;
    void OnAccountBalanceUpdated(int account, const CNum2& balance) override;
    // The whole batch once: the snapshot of the chart takes every changed account, each
    // formula that one of them feeds is computed once, then the rest of the schedule.
    void OnAccountBalancesUpdated(const std::vector<std::pair<int, CNum2>>& changes) override;
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    void InitFromClosingData() override;
    bool UsesAccountField() override { return false; }
    void ClearAll() override;

    // -1: every formula field; 10234 runs the tax step.
    void CalculateFields(int fieldId);
    void FetchLinkedAmounts();
    // -1: every formula field.
    void RecalcForAccount(int account);
    // A delivered amount (12000, 12001, 12002, 13000), rounded to whole kronor.
    void SetDeliveredAmount(int fieldId, const CNum& amount);

    // The tax at 28 % of a taxable result, cut toward zero to whole kronor (empty when the
    // result is not above 0).
    static CNum0 TaxAt28(const CNum& taxable);

private:
    void ComputeFormula(int index);
    void RecalcFormulasFor(int account);

    CKontoBuf m_accounts;
    bool m_recomputeAll = true;
    bool m_attached = false;
    bool m_chartLinked = false;
    CNum0 m_working;
};

// The first tax computation with simulation of the closing, or none.
CBlk065* FirstTaxComputationWithSimulation(const CBlkCollection* collection);
