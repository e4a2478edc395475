/*
 * Recalculates a copy of the balance-sheet template and compares the totals which that calculation
 * leaves in its rounding figures.
 */
#include "statements/BalanceSheetSides.h"

#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"

namespace {
// An amount in the error state equals nothing, not even another error, so such a total counts as
// not balancing.
bool SameAmount(const CNum& a, const CNum& b)
{
    return !a.IsError() && !b.IsError() && a.GetScaled() == b.GetScaled();
}
} // namespace

BalanceSheetSides CheckBalanceSheetSides()
{
    CBrRrTreeNodePtrList copy;
    copy.CopyFrom(GetBalanceSheetTemplate());
    copy.ComputeRoundingDifferences();
    const std::array<CNum2, 12>& f = copy.m_RoundingFigures;
    // [2]/[3] the exact assets totals, [8]/[9] the exact equity-and-liabilities totals.
    BalanceSheetSides sides;
    sides.currentBalances = SameAmount(f[2], f[8]);
    sides.previousBalances = SameAmount(f[3], f[9]);
    return sides;
}
