// The tax computation follows the chart: 1 500 closing-balance changes on a chart of 1 500
// accounts, each reported through the chart's change notification, with one tax computation
// registered for the balance notifications, against the same changes with no schedule
// registered. The difference is what the tax computation costs a balance change.

#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/tax/TaxSchedules.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kAccounts = 1500;

void SetUpChart()
{
    ResetScheduleContext();
    GetScheduleCollection().RemoveAll();
    CKontoHanterare& chart = GetKontoHanterare();
    chart.Clear();
    GetBokfData().m_FiscalYearStart = CPDate(2013, 1, 1);
    GetBokfData().m_FiscalYearEnd = CPDate(2013, 12, 31);
    GetBokfData().m_PeriodEnd = CPDate(2013, 12, 31);
    for (int i = 0; i < kAccounts; ++i) {
        // Income, costs and appropriations from 3000 on.
        const int number = 3000 + i * 4;
        CKonto* account = chart.GetOrCreateAccount(number);
        account->m_BaseAccount = number;
        account->m_Name = "Konto";
        account->m_BookBalance = CNum2(number % 7 == 0 ? -1000.0 : 500.0);
    }
}

void ChangeEveryBalance(benchmark::State& state)
{
    CKontoHanterare& chart = GetKontoHanterare();
    double step = 0;
    for (auto _ : state) {
        step += 1;
        for (int i = 0; i < kAccounts; ++i) {
            const int number = 3000 + i * 4;
            chart.FindAccount(number)->m_BookBalance = CNum2(step + i);
            chart.OnAccountChanged(number);
        }
    }
    state.SetItemsProcessed(state.iterations() * kAccounts);
}

void BalanceChangesWithTaxComputation(benchmark::State& state)
{
    SetUpChart();
    RegisterTaxSchedules();
    GetScheduleCollection().CreateBlock(93, false, true);
    ChangeEveryBalance(state);
    GetScheduleCollection().RemoveAll();
}

void BalanceChangesWithoutSchedules(benchmark::State& state)
{
    SetUpChart();
    ChangeEveryBalance(state);
}

} // namespace

BENCHMARK(BalanceChangesWithTaxComputation)->Unit(benchmark::kMillisecond);
BENCHMARK(BalanceChangesWithoutSchedules)->Unit(benchmark::kMillisecond);
