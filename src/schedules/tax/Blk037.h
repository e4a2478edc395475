#pragma once

// The older one-year tax allocation reserve "037": the profit before tax and provision, plus
// the non-deductible costs of up to eleven accounts, less the non-taxable income of up to four
// accounts, gives the basis; a whole percentage of it is the largest provision, and the
// provision typed is the schedule's total. The form points the user to the current schedule.

#include "schedules/tax/TaxSchedule.h"

class CBlk037 : public CTaxSchedule
{
public:
    static constexpr int kCostRows = 11;

    CBlk037();

    void OnRowTableChanged(int /*row*/, bool /*deleted*/) override { Calculate(0, 0); }
    const BlkGridDescriptor* GetGridDescriptor() override;
    void OnFieldFocused(int id) override;
    void Calculate(int group, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int /*account*/) override { return CNum2(N(1490)); }
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return false; }
    void ClearAll() override;

    // The percentage a taxation year gives when none is typed.
    static int DefaultPercentage(int year);

private:
    void SumCosts();
    void SumIncome();
    void BasisChain();
    void Maximum();
    // Name and balance of the row's account with the sign rule; income kept at or above 0.
    void FetchRow(int account, int text, int amount, bool income);

    BlkGridDescriptor m_grid[2] = {};
};
