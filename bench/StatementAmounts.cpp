// The statements of a large closing: 5 000 accounts with both years' balances placed on a
// balance sheet of about 400 rows and an income statement of about 300, then both statements
// computed rounded to thousands. Each is measured against summing the 5 000 closing and
// previous-year balances alone, which is the least any calculation must do.

#include "LargeChart.h"

#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "values/Num.h"
#include "values/StrFormat.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times four operations on one synthetic closing held in the program's global data, chart and
// statement templates. Each benchmark first constructs a CLargeClosing, which resets those
// globals, fills the chart, builds both templates row by row and links the accounts to them. The
// timed loop then works on the globals, and the destructor empties them for the next benchmark.
// Setup and row counting stay outside the loops, so they are not part of the measured time.
constexpr int kAccounts = 5000;

CBrRrMallNodeInfo* AddRow(CBrRrTreeNodePtrList& list, int level, const CString& name, int kind)
{
    // The raw pointer is taken before the move because the list owns the row afterwards; callers
    // use it to set flags or intervals on a row already in place.
    auto row = std::make_unique<CBrRrMallNodeInfo>(level, name, kind, list.NextRowId());
    CBrRrMallNodeInfo* raw = row.get();
    list.Append(std::move(row));
    return raw;
}

// One section of groups, each group a level-1 heading with level-2 headings of `span` base
// accounts each and a level-2 sum, then the section's total at level 1.
int AddSection(CBrRrTreeNodePtrList& list, int firstBase, int lastBase, int groups, int headingsPerGroup,
               const char* total)
{
    const int headings = groups * headingsPerGroup;
    // Rounds up so that the headings always cover the whole range: 1000 to 1999 over 16 * 11 = 176
    // headings gives 1175 / 176 = 6 accounts each.
    const int span = (lastBase - firstBase + 1 + headings - 1) / headings;
    int base = firstBase;
    int rows = 0;
    for (int g = 0; g < groups; ++g) {
        AddRow(list, 1, StrFormat("Grupp %d-%d", firstBase, g), BRRR_HEADING);
        // Rounding up can use the range up early. With a span of 6, 167 headings are enough for
        // 1000 accounts, so the 16th group gets only two.
        for (int h = 0; h < headingsPerGroup && base <= lastBase; ++h) {
            // Cuts the last heading at the section's end: with a span of 25 the one starting at
            // 8975 stops at 8989, not 8999.
            const int high = std::min(base + span - 1, lastBase);
            CBrRrMallNodeInfo* heading = AddRow(list, 2, StrFormat("Rubrik %d", base), BRRR_HEADING);
            heading->m_Intervals = StrFormat("%d..%d", base, high);
            base = high + 1;
        }
        AddRow(list, 2, StrFormat("Summa grupp %d-%d", firstBase, g), BRRR_SUM);
        rows += headingsPerGroup + 2;
    }
    AddRow(list, 1, total, BRRR_SUM);
    return rows + 1;
}

// Setup and teardown work on globals, so only one instance may be alive at a time.
struct CLargeClosing
{
    CLargeClosing()
    {
        GetBokfData().Reset();
        GetBokfData().m_BalanceSheetUnit = 1;
        ResetStatementContext();
        // The sign changes at 2000, the same border that divides the two balance sheet sections
        // below.
        bench::FillLargeChart(kAccounts, [](int number) { return number < 2000 ? 1.0 : -1.0; });

        CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
        AddRow(bs, 0, "TILLGÅNGAR", BRRR_TOP_HEADING)->m_AssetSide = true;
        AddSection(bs, 1000, 1999, 16, 11, "SUMMA TILLGÅNGAR");
        AddRow(bs, 1, "", BRRR_PAGEBREAK);
        AddRow(bs, 0, "EGET KAPITAL OCH SKULDER", BRRR_TOP_HEADING);
        AddSection(bs, 2000, 2999, 16, 11, "SUMMA EGET KAPITAL OCH SKULDER");
        AddRow(bs, 0, "", BRRR_END);
        // With six accounts per heading, 1910 falls in 1906..1911 and 2080 in 2078..2083.
        MarkRoundingRows(bs, 1910, 2080);

        CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
        AddRow(rr, 0, "RESULTAT", BRRR_TOP_HEADING);
        AddSection(rr, 3000, 8989, 20, 12, "Resultat före skatt");
        // The section above ends at 8989, so this interval overlaps none of its headings.
        AddRow(rr, 1, "Årets resultat", BRRR_HEADING)->m_Intervals = "8990..8999";
        AddRow(rr, 0, "", BRRR_END);
        // Index 2 is the first level-2 heading, 3000..3024, after the top heading and the first
        // group. The index counts the rows added above, so adding a row before it moves the flags.
        rr.RowAt(2)->m_RoundCurrent = true;
        rr.RowAt(2)->m_RoundPrevious = true;

        // Linking comes last, when the chart is filled and the headings have their intervals.
        LinkAccountsToTemplateRows(bs);
        LinkAccountsToTemplateRows(rr);
    }
    ~CLargeClosing()
    {
        ResetStatementContext();
        GetKontoHanterare().Clear();
        GetBokfData().Reset();
    }

    // The heading that holds the account receives the side's rounding differences.
    static void MarkRoundingRows(CBrRrTreeNodePtrList& list, int assetsAccount, int otherAccount)
    {
        // When no row is found for the account, the flags are left unset without any message.
        if (CBrRrMallNodeInfo* row = FindRowByAccount(list, assetsAccount))
            row->m_RoundCurrent = row->m_RoundPrevious = true;
        if (CBrRrMallNodeInfo* row = FindRowByAccount(list, otherAccount))
            row->m_RoundCurrentOther = row->m_RoundPreviousOther = true;
    }
};

int CountRows(const CBrRrTreeNodePtrList& list, bool accounts)
{
    int n = 0;
    // Compares the row's kind with the argument, so the counts for true and false together make up
    // the whole list.
    for (int i = 0; i < list.GetCount(); ++i)
        n += list.RowAt(i)->IsAccountRow() == accounts ? 1 : 0;
    return n;
}

void BM_SumBalancesAlone(benchmark::State& state)
{
    CLargeClosing closing;
    CKontoHanterare& chart = GetKontoHanterare();
    for (auto _ : state) {
        CNum2 current;
        CNum2 previous;
        for (int i = 0; i < chart.GetAccountCount(); ++i) {
            // The balances are fetched by account number, so the baseline includes that access as
            // well as the additions.
            const int number = chart.GetAccountAt(i)->m_Number;
            current += chart.GetClosingBalance(number, false);
            previous += chart.GetPrevYearBalance(number);
        }
        benchmark::DoNotOptimize(current.GetScaled());
        benchmark::DoNotOptimize(previous.GetScaled());
    }
}
BENCHMARK(BM_SumBalancesAlone)->Unit(benchmark::kMicrosecond);

void BM_CalculateBalanceSheetRounded(benchmark::State& state)
{
    CLargeClosing closing;
    CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
    state.counters["rows"] = CountRows(bs, false);
    state.counters["accountRows"] = CountRows(bs, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(bs.Calculate(6));
    // Runs once after the timed loop, on the amounts the last calculation left behind.
    CNum2 current;
    CNum2 previous;
    BalanceDifference(current, previous);
    state.counters["balanceDifference"] = current.AsDouble();
}
BENCHMARK(BM_CalculateBalanceSheetRounded)->Unit(benchmark::kMicrosecond);

void BM_CalculateIncomeStatementRounded(benchmark::State& state)
{
    CLargeClosing closing;
    CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
    state.counters["rows"] = CountRows(rr, false);
    state.counters["accountRows"] = CountRows(rr, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(rr.Calculate(7));
}
BENCHMARK(BM_CalculateIncomeStatementRounded)->Unit(benchmark::kMicrosecond);

void BM_LinkAccountsToBothTemplates(benchmark::State& state)
{
    CLargeClosing closing;
    for (auto _ : state) {
        // The constructor has already linked both templates, so this times linking them again, not
        // the first linking.
        LinkAccountsToTemplateRows(GetBalanceSheetTemplate());
        LinkAccountsToTemplateRows(GetIncomeStatementTemplate());
    }
}
BENCHMARK(BM_LinkAccountsToBothTemplates)->Unit(benchmark::kMillisecond);

} // namespace
