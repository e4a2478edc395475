#pragma once

// What the VAT schedules share: amount fields of whole kronor declared from a table, sums in
// which an empty amount counts as 0, the schedule's own account in the header field 60 with
// its ledger check and closing-control findings, and the type indexes of the family.

#include "schedules/tax/TaxSchedule.h"

#include <initializer_list>

enum : int {
    TYPE_FREE_SCHEDULE = 59,
    TYPE_VAT_NOTES = 78,
    TYPE_VAT_TURNOVER = 102,
    TYPE_VAT_RECONCILIATION = 120,
    TYPE_PROPERTY_A = 127,
    TYPE_PROPERTY_B = 129,
    TYPE_PROPERTY_C = 130,
    TYPE_VAT_CORRECTION = 131,
    TYPE_VAT_SPECIFICATION = 132,
};

// The bound of every amount of the VAT schedules.
constexpr int kVatAmountBound = 999999999;

class CVatSchedule : public CTaxSchedule
{
public:
    // The schedules add nothing to the total of a statement row.
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    // The result field against the closing balance of the schedule's account; nothing for a
    // schedule without a result field.
    int CompareWithLedger(LedgerDifferences& out) override;
    // The missing-account finding for field 60, else the balance-difference finding; nothing
    // for a schedule without a result field.
    void AddClosingChecks(CCheckList* checks) override;

protected:
    // Declares whole-kronor amounts; computed ones cannot be typed into.
    void DeclareAmounts(std::initializer_list<int> inputs, std::initializer_list<int> computed);
    // target := the sum of the fields (a negative id subtracts); never empty.
    void SetSum(int target, std::initializer_list<int> ids);
    // Empties amounts, texts and dates alike.
    void Empty(std::initializer_list<int> ids);
    // The schedule's account ties are dropped and field 60 checked again (the create-or-choose
    // dialogue for an account the chart lacks), which ties the account anew.
    void ReverifyAccount();

    // The field checked against the schedule's account; 0 for none.
    int m_resultField = 0;
};

// The fiscal year as "first day - closing date".
CString FiscalYearText();
// The year of the closing date (today's year when it has none).
int ClosingYear();
// The collection, the closing's when null.
const CBlkCollection& CollectionOr(const CBlkCollection* collection);
