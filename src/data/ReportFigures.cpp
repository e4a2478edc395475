/*
 * Answers a placeholder key with a finished text, worked out from sums over ranges of base
 * accounts in the balance buffer. ReportFigureText picks one of two builders, and both fetch their
 * amounts through SumOf, which turns each sum into whole öre. From there the arithmetic is in
 * integers, and DivideRounded rounds both the ratio and the depreciation periods. Nothing is kept
 * between calls.
 */
#include "data/ReportFigures.h"

#include "data/BasChart.h"
#include "data/BokfData.h"
#include "data/KontoBuf.h"
#include "values/StrUtil.h"

#include <cstdlib>

namespace {

// The scaled value counts ten-thousandths of an öre and is rounded half away from zero: 15000
// gives 2, -15000 gives -2. An amount in error or without a value counts as 0.
long long Ore(const CNum& amount)
{
    if (amount.IsError() || amount.HasNoValue())
        return 0;
    const long long scaled = amount.GetScaled();
    return scaled >= 0 ? (scaled + 5000) / 10000 : -((-scaled + 5000) / 10000);
}

// Half away from zero.
long long DivideRounded(long long dividend, long long divisor)
{
    // The sign moves to the dividend, so that half is never negative: 7 over -2 becomes -7 over 2
    // and gives -4. Callers must keep out a divisor of 0.
    if (divisor < 0) {
        dividend = -dividend;
        divisor = -divisor;
    }
    const long long half = divisor / 2;
    return dividend >= 0 ? (dividend + half) / divisor : -((-dividend + half) / divisor);
}

// The base accounts of first..last the test picks, debit positive, in öre, of this year or last.
template <class Pick>
long long SumOf(CKontoBuf& balances, bool currentYear, int first, int last, Pick pick)
{
    CString terms = "=";
    bool any = false;
    for (int base = first; base <= last; ++base) {
        if (!pick(base))
            continue;
        // Neighbouring accounts join into one term, so that a test picking everything gives
        // "=B1000..1999" instead of a thousand terms.
        int end = base;
        while (end + 1 <= last && pick(end + 1))
            ++end;
        CString term;
        term.Format("%s%s%d..%d", any ? "+" : "", currentYear ? "B" : "BF", base, end);
        terms += term;
        any = true;
        base = end;
    }
    CNum2 amount;
    // A sum that fails gives 0 as well, so callers cannot tell it from accounts without balances.
    if (!any || !balances.SumTerms(terms.GetString(), amount))
        return 0;
    return Ore(amount);
}

int TaxRateTenths(int fiscalYearStart)
{
    if (fiscalYearStart >= 2013)
        return 220;
    if (fiscalYearStart >= 2009)
        return 263;
    return 280;
}

CString EquityRatioText(CKontoBuf& balances, bool currentYear)
{
    auto all = [](int) { return true; };
    const long long assets = SumOf(balances, currentYear, 1000, 1999, all);
    // Credit balances are negative here, hence the minus. With assets 1000, reserves -100 and
    // other liabilities -500, untaxed is 100 and equity 1000 - 600 = 400.
    const long long untaxed = -SumOf(balances, currentYear, 2100, 2199, all);
    // What the assets leave beside the untaxed reserves, provisions and liabilities is the
    // equity, the year's result in it whether it was booked or not.
    const long long equity = assets + SumOf(balances, currentYear, 2100, 2999, all);
    const CBokfData& data = GetBokfData();
    const CPDate& start = currentYear ? data.m_FiscalYearStart : data.m_PrevYearStart;
    const int year = start.HoldsValue() ? start.GetYear() : data.m_FiscalYearStart.GetYear() - (currentYear ? 0 : 1);
    long long tenths = 0;
    if (!EquityRatioTenths(equity, untaxed, assets, TaxRateTenths(year), tenths))
        return CString();
    CString text;
    // The sign is written apart, as -5 tenths divided by 10 is 0 and would lose its minus: "-0,5".
    text.Format("%s%lld,%lld", tenths < 0 ? "-" : "", std::llabs(tenths) / 10, std::llabs(tenths) % 10);
    return text;
}

CString DepreciationText(CKontoBuf& balances, bool english)
{
    long long cost[2][bas::DEPCLASS_COUNT] = {};
    long long value[2][bas::DEPCLASS_COUNT] = {};
    bool any = false;
    for (int y = 0; y < 2; ++y) {
        const bool current = y == 0;
        any = any || SumOf(balances, current, 7800, 7899, bas::IsDepreciationAccount) != 0;
        for (int c = 0; c < bas::DEPCLASS_COUNT; ++c) {
            const auto klass = static_cast<bas::DepreciationClass>(c);
            cost[y][c] = SumOf(balances, current, 7800, 7899,
                               [klass](int n) { return bas::DepreciationClassOfCost(n) == klass; });
            value[y][c] = SumOf(balances, current, 1000, 1299,
                                [klass](int n) { return bas::DepreciationClassOfAsset(n) == klass; });
        }
    }
    if (!any)
        return CString();
    CString text = english ? "Tangible fixed assets are depreciated on a straight-line basis over their expected useful lives."
                           : "Materiella anläggningstillgångar skrivs av linjärt över den förväntade nyttjandeperioden.";
    for (int c = 0; c < bas::DEPCLASS_COUNT; ++c) {
        // Index 0 is this year and 1 last year; value and depreciation come from the same year.
        const int y = cost[0][c] != 0 ? 0 : 1;
        // This also keeps a divisor of 0 from DivideRounded.
        if (cost[y][c] <= 0 || value[y][c] <= 0)
            continue;
        const long long years = DivideRounded(value[y][c], cost[y][c]);
        // A period under half a year rounds to 0 and gets no line.
        if (years < 1)
            continue;
        CString line;
        line.Format("\r\n%s %lld %s", bas::DepreciationClassName(static_cast<bas::DepreciationClass>(c), english),
                    years, english ? (years == 1 ? "year" : "years") : "år");
        text += line;
    }
    return text;
}

} // namespace

bool EquityRatioTenths(long long equity, long long untaxedReserves, long long totalAssets, int taxRateTenths,
                       long long& tenths)
{
    tenths = 0;
    if (totalAssets == 0)
        return false;
    // (E + U × (100 − t) / 100) × 100 / T in tenths: (E × 1000 + U × (1000 − t×10)) / T.
    const long long adjusted = equity * 1000 + untaxedReserves * (1000 - taxRateTenths);
    // Equity 400, reserves 100, assets 1000 and rate 220 give (400000 + 78000) / 1000 = 478, shown
    // as "47,8".
    tenths = DivideRounded(adjusted, totalAssets);
    return true;
}

bool ReportFigureText(CKontoBuf& balances, const char* key, CString& text)
{
    text.Empty();
    if (!key)
        return false;
    if (CompareNoCaseSv(key, "SOLIDITET:A") == 0 || CompareNoCaseSv(key, "SOLIDITET:F") == 0) {
        text = EquityRatioText(balances, CompareNoCaseSv(key, "SOLIDITET:A") == 0);
        // A known key answers true even when its text is empty.
        return true;
    }
    if (CompareNoCaseSv(key, "AVSKRIVNINGAR") == 0 || CompareNoCaseSv(key, "AVSKRIVNINGAR:ENG") == 0) {
        text = DepreciationText(balances, CompareNoCaseSv(key, "AVSKRIVNINGAR:ENG") == 0);
        return true;
    }
    return false;
}
