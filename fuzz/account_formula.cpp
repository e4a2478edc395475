// Account formulas: any formula evaluates without fault over a small chart of accounts, to the
// same answer every time, and the debit part and the credit part add up to the whole.

#include "FuzzSupport.h"

#include "data/BokfData.h"
#include "data/KontoBuf.h"
#include "data/KontoHanterare.h"

namespace {

// Holds the outcome of one evaluation, so that runs can be compared as a whole.
struct Result
{
    bool ok;
    CNum2 amount;
    bool operator==(const Result& o) const
    {
        // Two error amounts count as equal without comparing their values; amounts are compared
        // only when neither is an error.
        return ok == o.ok && amount.IsError() == o.amount.IsError() && (amount.IsError() || amount == o.amount);
    }
};

// The trace is new for each call, so no run adds to an earlier one's. Sign mode 0 asks for the
// whole, 1 for the debit part and -1 for the credit part.
Result Evaluate(CKontoBuf& buf, const char* formula, int signMode)
{
    Result r;
    CKontoBufTrace trace;
    r.ok = buf.EvaluateFormula(formula, r.amount, signMode, &trace);
    return r;
}

void FillChart()
{
    // Account 3011 has base account 3010 but credit base 2990, while 1930 names itself as both and
    // the others have 0 as credit base.
    struct Account
    {
        int number;
        double balance, previous;
        int base, creditBase;
    } chart[] = {{1910, 100, 50, 1910, 0},    {19101, 7, 0, 1910, 0},      {1930, 1000, 900, 1930, 1930},
                 {2440, -300, -250, 2440, 0}, {3010, -5000, -4000, 3010, 0}, {3011, -200, 0, 3010, 2990},
                 {3050, 400, 0, 3050, 0},     {8999, 0.01, -0.01, 8999, 0}};
    GetBokfData().Reset();
    for (const Account& a : chart)
    {
        CKonto* k = GetKontoHanterare().GetOrCreateAccount(a.number);
        k->m_BookBalance = CNum2(a.balance);
        k->m_PrevYearBalance = CNum2(a.previous);
        k->m_BaseAccount = a.base;
        k->m_BaseAccountCredit = a.creditBase;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1024)
        return 0;
    // The copy ends in a zero byte, which the raw input need not have; a zero inside the input
    // ends the formula there.
    const std::string formula(reinterpret_cast<const char*>(data), size);
    FillChart();
    CKontoBuf buf;
    buf.Fill();
    const Result whole = Evaluate(buf, formula.c_str(), 0);
    FUZZ_REQUIRE(Evaluate(buf, formula.c_str(), 0) == whole, "a formula evaluates the same twice");
    const Result debit = Evaluate(buf, formula.c_str(), 1), credit = Evaluate(buf, formula.c_str(), -1);
    // The sum is checked only when all three runs succeed with amounts that are not errors.
    if (whole.ok && debit.ok && credit.ok && !whole.amount.IsError() && !debit.amount.IsError() && !credit.amount.IsError())
        FUZZ_REQUIRE(debit.amount + credit.amount == whole.amount, "debit and credit add up to the whole");
    CNum2 terms, again;
    const bool summed = buf.SumTerms(formula.c_str(), terms);
    FUZZ_REQUIRE(buf.SumTerms(formula.c_str(), again) == summed && (terms.IsError() ? again.IsError() : again == terms),
                 "terms sum the same twice");
    // The answers are dropped; these calls only have to survive the formula as a range list.
    CKontoBuf::IsAccountInRangeList(1930, formula.c_str());
    CKontoBuf::RangeListsIntersect(formula.c_str(), "1910..1999");
    GetBokfData().Reset();
    return 0;
}
