#pragma once

// "064", "064HB" and "064Stift": the adjustments that take the booked result to the taxable
// result, row by row as the tax return's adjustment appendix of the company form lists them
// (limited companies, partnerships, foundations). "> Föreslå" fills the rows from the ledger by
// the accounts' field codes; the signed sum goes to the tax computation, the tax cost and the
// tax allocation reserves.

#include "schedules/tax/TaxSchedule.h"

class CTaxAdjustmentForm : public CTaxSchedule, public CTaxAdjustmentSupplier
{
public:
    // One amount row: its note, its amount, the field code its proposal sums (0 none), whether
    // the sum is negated, and the sign with which the amount enters the total.
    struct Row
    {
        int note;
        int amount;
        int code;
        bool negate;
        int sign;
    };
    struct Form
    {
        const Row* rows;
        int rowCount;
        // Texts and amounts of the form beyond its rows (free rows, older amounts).
        const int* extraTexts;
        int extraTextCount;
        const int* extraAmounts;
        int extraAmountCount;
    };

    explicit CTaxAdjustmentForm(int type, const Form& form);

    int OnButton(int controlId) override;
    void OnFieldFocused(int /*id*/) override {}
    void Calculate(int option, int changedId) override;
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override { return false; }
    void ClearAll() override;

    // ---- the total in the schedules that use it ----
    void SendTotalToTaxComputation(bool recalc);
    void RecalculateTaxCostSchedules();
    void SendTotalToReserveSchedules();
    void DeliverToTaxComputation(bool recalc) override { SendTotalToTaxComputation(recalc); }
    CNum2 GetScheduleTotal() override;

    // The signed sum of the rows (10193 before it is stored).
    CNum2 SumOfRows();

private:
    const Form& m_form;
};

class CBlk064 : public CTaxAdjustmentForm
{
public:
    CBlk064();
};

class CBlk064HB : public CTaxAdjustmentForm
{
public:
    CBlk064HB();
    // A file of format version 118 or lower: the older rows' amounts go into the current rows.
    void OnLoaded() override;
};

class CBlk064Stift : public CTaxAdjustmentForm
{
public:
    CBlk064Stift();
};
