#pragma once

// The account formulas of the tax computations that read their figures from the ledger (065
// and 074): each formula fills one field with the sum of its accounts, rounded to kronor. One
// evaluation for both schedules, so that they cannot come to differ.

#include "data/KontoBuf.h"
#include "values/Num.h"

#include <cstddef>
#include <set>
#include <span>
#include <unordered_set>
#include <vector>

struct TaxFormula
{
    int id;              // the field the formula fills
    const char* formula; // "B!" and the account ranges
    int sign;            // the sign mode of the evaluation: 0 balance, 1 debit part, -1 credit part
};

// The formula's sum over the snapshot of the accounts (filled first when it is not), rounded to
// kronor; false when the formula cannot be evaluated (the sum is then left as rounded).
bool EvaluateTaxFormula(CKontoBuf& accounts, const TaxFormula& formula, CNum0& sum);

// Adds to bases the base accounts (debit and credit, 1000-9999) that the snapshot's accounts
// among changed stand on: the accounts whose formulas a change of those balances touches.
void AddTaxBasesOfAccounts(const CKontoBuf& accounts, const std::unordered_set<int>& changed, std::set<int>& bases);

// Calls compute(field id) for every formula whose account ranges hold the account, in the
// table's order; for account -1 for every formula.
template <class Compute>
void ForTaxFormulasOfAccount(std::span<const TaxFormula> formulas, int account, Compute&& compute)
{
    for (const TaxFormula& f : formulas)
        // The ranges without the prefix "B!".
        if (account == -1 || CKontoBuf::IsAccountInRangeList(account, f.formula + 2))
            compute(f.id);
}

// Calls compute(index in the table) once for every formula whose account ranges hold one of
// the accounts, in the table's order; answers whether it called it at all.
template <class Compute>
bool ForTaxFormulasOfAccounts(std::span<const TaxFormula> formulas, const std::vector<int>& accounts, Compute&& compute)
{
    bool any = false;
    for (size_t i = 0; i < formulas.size(); ++i)
        for (int account : accounts)
            if (CKontoBuf::IsAccountInRangeList(account, formulas[i].formula + 2)) {
                compute(i);
                any = true;
                break;
            }
    return any;
}
