#include "schedules/tax/TaxFormulas.h"

bool EvaluateTaxFormula(CKontoBuf& accounts, const TaxFormula& formula, CNum0& sum)
{
    if (!accounts.IsFilled())
        accounts.Fill();
    CNum2 raw;
    const bool ok = accounts.EvaluateFormula(formula.formula, raw, formula.sign, nullptr);
    sum.RoundToUnits(raw);
    return ok;
}
