// The tax computation follows the chart: 1 500 closing-balance changes on a chart of 1 500
// accounts, each reported through the chart's change notification, with one tax computation
// registered for the balance notifications, against the same changes with no schedule
// registered. The difference is what the tax computation costs a balance change.
//
// And the batch as an import or a balance update hands it over: every balance changed, then
// the changed accounts told at once (NotifyAccountsChanged), which the tax computation answers
// with one recalculation; its time against the same batch with no schedule registered.

#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "data/Trans.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/tax/TaxSchedules.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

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

// Every balance changed, then the batch told; the seconds of the whole.
double ChangeBatch(double step)
{
    CKontoHanterare& chart = GetKontoHanterare();
    std::vector<int> numbers;
    numbers.reserve(kAccounts);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kAccounts; ++i) {
        const int number = 3000 + i * 4;
        chart.FindAccount(number)->m_BookBalance = CNum2(step + i);
        numbers.push_back(number);
    }
    NotifyAccountsChanged(numbers);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BalanceBatchWithTaxComputation(benchmark::State& state)
{
    double step = 0;
    double with = 0;
    double without = 0;
    for (auto _ : state) {
        step += 1;
        state.PauseTiming();
        SetUpChart();
        without += ChangeBatch(step);
        RegisterTaxSchedules();
        GetScheduleCollection().CreateBlock(93, false, true);
        state.ResumeTiming();
        with += ChangeBatch(step + 0.5);
        state.PauseTiming();
        GetScheduleCollection().RemoveAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kAccounts);
    state.counters["per_change_us"] = with / static_cast<double>(state.iterations()) / kAccounts * 1e6;
    state.counters["ratio_to_no_schedule"] = without > 0 ? with / without : 0;
}

} // namespace

BENCHMARK(BalanceBatchWithTaxComputation)->Unit(benchmark::kMillisecond);
BENCHMARK(BalanceChangesWithTaxComputation)->Unit(benchmark::kMillisecond);
BENCHMARK(BalanceChangesWithoutSchedules)->Unit(benchmark::kMillisecond);
