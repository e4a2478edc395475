#pragma once

// "063" and "062", the older non-deductible costs and non-taxable income schedules: a few fixed
// rows by the codes of the older tax form, proposed from the ledger, and an itemised list of
// other costs (with their non-deductible VAT) or other income. Their sums go to the older tax
// computation with simulation.

#include "schedules/tax/TaxSchedule.h"

class COlderTaxFeeder : public CTaxSchedule
{
public:
    static constexpr int kRows = 28;

    void OnFieldFocused(int /*id*/) override {}
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    bool UsesAccountField() override { return false; }

    virtual void PushToTaxComputation(bool recalc) = 0;
};

class CBlk063 : public COlderTaxFeeder
{
public:
    CBlk063();

    int OnButton(int controlId) override;
    void Calculate(int all, int changedId) override;
    void ClearAll() override;
    void PushToTaxComputation(bool recalc) override;
};

class CBlk062 : public COlderTaxFeeder
{
public:
    CBlk062();

    int OnButton(int controlId) override;
    void Calculate(int all, int changedId) override;
    void ClearAll() override;
    void PushToTaxComputation(bool recalc) override;
};
