/*
 * Evaluates account formulas against a snapshot of the accounts, and finds the base accounts that
 * a set of changed accounts stands on.
 */
#include "schedules/tax/TaxFormulas.h"

bool EvaluateTaxFormula(CKontoBuf& accounts, const TaxFormula& formula, CNum0& sum)
{
    if (!accounts.IsFilled())
        accounts.Fill();
    // The total is gathered with decimals and rounded once: 10.40 + 10.40 gives 20.80 and so 21,
    // where rounding each account would give 20.
    CNum2 raw;
    const bool ok = accounts.EvaluateFormula(formula.formula, raw, formula.sign, nullptr);
    sum.RoundToUnits(raw);
    return ok;
}

void AddTaxBasesOfAccounts(const CKontoBuf& accounts, const std::unordered_set<int>& changed, std::set<int>& bases)
{
    const CPPtrArray<CKontoBufEntry2>& entries = accounts.GetKSet();
    for (int i = 0; i < entries.GetCount(); ++i)
        if (const CKontoBufEntry2* entry = entries[i]; entry && changed.count(entry->m_Key))
            for (int base : {entry->m_BaseAccount, entry->m_CreditBaseAccount})
                if (base >= 1000 && base <= 9999)
                    bases.insert(base);
}
