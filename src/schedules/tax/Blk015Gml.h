#pragma once

// "015Gml", the older tax cost form: the result before tax typed in, a table of nine
// non-deductible cost accounts, four non-taxable income accounts, the tax at a rate, the
// preliminary tax paid and the tax debt or claim, all in two decimals. Closings of earlier
// years still hold it; it takes nothing from other schedules.

#include "schedules/tax/TaxSchedule.h"

class CBlk015Gml : public CTaxSchedule
{
public:
    static constexpr int kRows = 9;

    CBlk015Gml();

    void OnRowTableChanged(int row, bool deleted) override;
    const BlkGridDescriptor* GetGridDescriptor() override;
    void OnFieldFocused(int id) override;
    void Calculate(int caller, int changedId) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int account) override;
    void ClearAll() override;

private:
    // The account's name and closing balance into the line (a negative income made positive).
    void FetchLine(int accountId, int textId, int amountId, bool nonNegative);
    void SumRows();
    void SumIncome();
    void SumPreliminaryTax();
};
