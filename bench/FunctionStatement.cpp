// The income statement by function of a large closing: 5 000 accounts with both years'
// balances distributed onto its rows and prepared as the annual report shows it (whole report
// units, the rounding difference, the sums). Measured against summing the 5 000 closing and
// previous-year balances alone, read as the distribution reads them: the least it must do.

#include "LargeChart.h"

#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "data/RRFunkFigures.h"
#include "statements/RRFunk.h"
#include "values/Num.h"
#include "values/StrFormat.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kAccounts = 5000;

struct CLargeChart
{
    CLargeChart()
    {
        GetBokfData().Reset();
        GetBokfData().SetReportForm(REPORTFORM_ARL);
        bench::FillLargeChart(kAccounts, [](int number) { return number < 3000 ? 1.0 : (number < 4000 ? -1.0 : 1.0); });
        CKontoHanterare& chart = GetKontoHanterare();
        chart.SortAccounts();
    }
    ~CLargeChart()
    {
        GetKontoHanterare().Clear();
        GetBokfData().Reset();
    }
};

void BM_SumBalancesAlone(benchmark::State& state)
{
    CLargeChart closing;
    CKontoHanterare& chart = GetKontoHanterare();
    for (auto _ : state) {
        CNum2 current;
        CNum2 previous;
        for (int i = 0; i < chart.GetAccountCount(); ++i) {
            const CKonto* account = chart.GetAccountAt(i);
            current += account->GetClosingBalance();
            previous += account->m_PrevYearBalance;
        }
        benchmark::DoNotOptimize(current.GetScaled());
        benchmark::DoNotOptimize(previous.GetScaled());
    }
}
BENCHMARK(BM_SumBalancesAlone)->Unit(benchmark::kMicrosecond);

void BM_PrepareForTheAnnualReport(benchmark::State& state)
{
    CLargeChart closing;
    CRRFunkFigures figures;
    CRRFunkData statement(figures);
    // Every preparation starts by clearing the rows, so one statement serves every iteration.
    for (auto _ : state) {
        statement.Prepare(4, true);
        benchmark::DoNotOptimize(&statement);
    }
}
BENCHMARK(BM_PrepareForTheAnnualReport)->Unit(benchmark::kMicrosecond);

} // namespace
