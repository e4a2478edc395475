// The account-analysis window's refresh on a bureau's big client: 5,000 accounts and 1,000,000
// voucher rows (250,000 transactions of four rows), every transaction with one row on the
// tracked account. The refresh builds the account's voucher lines and orders them by "Nr" once;
// its reference is the voucher lines alone (CKontoHanterare::BuildAccountTransactionLines), so
// the ratio of the two is what the window adds to the data layer's own work (aim: at most 3x).
//
//   bench_AccountAnalysis --benchmark_counters_tabular=true

#include "company/actions/TrackKontoDlg.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "ui/controls/TransList.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kAccounts = 5000;
constexpr int kTransactions = 250000;
constexpr int kRowsPerTransaction = 4;
constexpr int kTracked = 1510;

void BuildClosing()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    GetBokfData().Reset();
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < kAccounts; ++i)
        chart.GetOrCreateAccount(1000 + i)->m_Name = "Konto";
    CTransHanterare& store = GetClosingTransStore();
    const char* series[] = {"", "A", "B", "V", "Ä"};
    uint32_t seed = 12345;
    for (int t = 0; t < kTransactions; ++t) {
        CTrans* trans = store.AppendTransaction();
        trans->m_Series = series[t % 5];
        trans->m_Number.SetValue(kTransactions - t);
        trans->m_Text = "Bokslutspost";
        for (int r = 0; r < kRowsPerTransaction; ++r) {
            CTransRad* row = trans->AddRow();
            seed = seed * 1664525u + 1013904223u;
            const int account = r == 0 ? kTracked : 1000 + static_cast<int>(seed % kAccounts);
            row->m_Account.SetValue(account == kTracked && r != 0 ? kTracked + 1 : account);
            if (r % 2 == 0)
                row->m_Debit = CNum2(100.0 + r);
            else
                row->m_Credit = CNum2(100.0 + r);
        }
    }
}

void BM_VoucherLinesAlone(benchmark::State& state)
{
    BuildClosing();
    size_t lines = 0;
    for (auto _ : state) {
        auto built = GetKontoHanterare().BuildAccountTransactionLines(kTracked);
        lines = built.size();
        benchmark::DoNotOptimize(built.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_VoucherLinesAlone)->Unit(benchmark::kMillisecond);

void BM_WindowRefreshSortedByNr(benchmark::State& state)
{
    BuildClosing();
    size_t lines = 0;
    for (auto _ : state) {
        auto sorted = BuildSortedVoucherLines(kTracked, TRANSLIST_NR, false);
        lines = sorted.size();
        benchmark::DoNotOptimize(sorted.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_WindowRefreshSortedByNr)->Unit(benchmark::kMillisecond);

} // namespace
