// The result analysis of a large closing: 5 000 accounts with both years' balances and a budget,
// regrouped into the analysis rows and laid out into recorded pages. Measured against summing
// the 5 000 closing balances alone, the least any printout of them must do.

#include "LargeChart.h"

#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "print/PrintHandler.h"
#include "print/PrinterSystem.h"
#include "statements/ResultatAnalys.h"
#include "values/Num.h"

#include <benchmark/benchmark.h>

namespace {

// Fills the global closing with a large chart and times two ways of going through it: a plain sum
// of the closing balances, and the full analysis printed to a fake spooler. Each benchmark holds a
// CLargeClosing for its whole run, so the data is made before timing starts and removed
// afterwards.
constexpr int kAccounts = 5000;

// Owns the contents of the global stores while it lives, so two of them must not overlap: the
// first one destroyed would empty the data of the other.
struct CLargeClosing
{
    CLargeClosing()
    {
        CBokfData& data = GetBokfData();
        data.Reset();
        data.m_FiscalYearStart = CPDate(2012, 1, 1);
        data.m_FiscalYearEnd = CPDate(2012, 12, 31);
        data.m_PeriodEnd = CPDate(2012, 12, 31);
        data.m_PrevYearStart = CPDate(2011, 1, 1);
        data.m_PrevYearEnd = CPDate(2011, 12, 31);
        // The callback picks a sign by account number: 3999 gives -1, 4000 gives 1.
        bench::FillLargeChart(kAccounts, [](int number) { return number < 4000 ? -1.0 : 1.0; });
        CKontoHanterare& chart = GetKontoHanterare();
        for (int i = 0; i < chart.GetAccountCount(); ++i) {
            CKonto* account = chart.GetAccountAt(i);
            // The budget is set 10 percent above the book balance, so 1000 becomes 1100 and the
            // two columns differ.
            account->m_Budget = CNum2(account->m_BookBalance.AsDouble() * 1.1);
        }
        chart.SortAccounts();
    }
    ~CLargeClosing()
    {
        GetKontoHanterare().Clear();
        GetBokfData().Reset();
    }
};

void BM_SumBalancesAlone(benchmark::State& state)
{
    CLargeClosing closing;
    CKontoHanterare& chart = GetKontoHanterare();
    for (auto _ : state) {
        CNum2 total;
        for (int i = 0; i < chart.GetAccountCount(); ++i)
            total += chart.GetAccountAt(i)->GetClosingBalance();
        // Hands the sum to the framework so that the compiler cannot drop the loop as unused work.
        benchmark::DoNotOptimize(total.GetScaled());
    }
}
BENCHMARK(BM_SumBalancesAlone)->Unit(benchmark::kMicrosecond);

void BM_BuildAndLayOutTheAnalysis(benchmark::State& state)
{
    CLargeClosing closing;
    CFakeSpooler spooler;
    size_t pages = 0;
    for (auto _ : state) {
        CResultatAnalys analysis(1);
        // Declared after the analysis and therefore destroyed before it, which matters because the
        // job is given the analysis by address.
        CPrintHandler job;
        job.m_bAskPrinter = 0;
        job.AddWithHeader(&analysis, 0);
        job.AddPrintDataRef(&analysis, 0);
        job.PrintWithDialog();
        pages += job.Storage().m_pages.size();
    }
    state.counters["pages"] = benchmark::Counter(static_cast<double>(pages) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BuildAndLayOutTheAnalysis)->Unit(benchmark::kMicrosecond);

} // namespace
