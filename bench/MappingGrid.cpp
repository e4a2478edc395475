// The mapping table's grid over a chart of 20,000 accounts (a tenth split by the balance's sign
// into a pair of rows, a hundred unmapped, every second with a balance): the grid data's
// Initialize with the mapping dialog as owner, one base-account edit through StoreCellText with
// the dialog's status refresh that follows it, and ApplyToChart after 200 edited rows. The
// reference is BuildMappingRows of the same chart alone: one pass over the chart. The counter
// "ratio" is each operation's time over the reference's.
//
//   bench_MappingGrid --benchmark_counters_tabular=true

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "pages/mapping/KopplingsGridData.h"
#include "mapping/KopplingsTabell.h"
#include "pages/mapping/KopplingDlg.h"
#include "mapping/server/LocalMappingServer.h"
#include "system/MessageBox.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kAccounts = 20000;

double Elapsed(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

struct CGridSetup
{
    CGridSetup()
    {
        SetMessageBoxDisplay(&boxes);
        SetMappingServerDataFolderForTesting(ARDENO_MALL);
        RegisterMappingServer();
        CBokfData& data = GetBokfData();
        data.m_IsOpen = 1;
        data.m_ChartType = 2;
        data.m_FiscalYearStart = CPDate(2012, 1, 1);
        data.m_FiscalYearEnd = CPDate(2012, 12, 31);
        auto store = std::make_unique<CKopplingsTabell>(true);
        store->LoadBaseAccounts();
        CKopplingsKontoInfo entry;
        for (int i = 0; store->GetBaseAccountAt(i, &entry); ++i)
            if (entry.m_Number >= 1000 && !entry.m_Name.IsEmpty() &&
                (bases.empty() || bases.back() != entry.m_Number))
                bases.push_back(entry.m_Number);
        data.SetMappingTable(std::move(store));
        BuildChart();
    }

    // Sub-accounts of the base accounts, in number order within each base account.
    void BuildChart()
    {
        CKontoHanterare& chart = GetKontoHanterare();
        chart.Clear();
        int made = 0;
        for (int k = 0; made < kAccounts; ++k)
            for (size_t i = 0; i < bases.size() && made < kAccounts; ++i, ++made) {
                const int number = k < 10 ? bases[i] * 10 + k : bases[i] * 100 + k % 100;
                CKonto& account = *chart.GetOrCreateAccount(number);
                account.m_Name = "Konto";
                account.m_BaseAccount = made % 200 == 7 ? 0 : bases[i];
                if (made % 10 == 3)
                    account.m_BaseAccountCredit = bases[(i + 1) % bases.size()];
                if (made % 2 == 0)
                    account.m_BookBalance = CNum2(100.0);
            }
        chart.SortAccounts();
    }

    CScriptedMessageBoxes boxes;
    std::vector<int> bases;
};

CGridSetup& Setup()
{
    static CGridSetup setup;
    return setup;
}

double ReferenceSeconds()
{
    std::vector<CKontoplanKontoInfo> rows;
    int selected = -1;
    const Clock::time_point start = Clock::now();
    BuildMappingRows(rows, -1, selected);
    benchmark::DoNotOptimize(rows.data());
    return Elapsed(start);
}

void Report(benchmark::State& state, double measured, double reference)
{
    state.counters["ratio"] = reference > 0 ? measured / reference : 0;
    state.counters["rows"] = static_cast<double>(GetKontoHanterare().GetAccountCount());
}

void MappingGridInitialize(benchmark::State& state)
{
    Setup();
    double measured = 0, reference = 0;
    for (auto _ : state) {
        CKopplingDlg dialog(nullptr, false, -1);
        const Clock::time_point start = Clock::now();
        dialog.GridData().Initialize(&dialog, -1);
        measured += Elapsed(start);
        reference += ReferenceSeconds();
    }
    Report(state, measured, reference);
}

void MappingGridEdit(benchmark::State& state)
{
    Setup();
    CKopplingDlg dialog(nullptr, false, -1);
    dialog.GridData().Initialize(&dialog, -1);
    const std::vector<int>& bases = Setup().bases;
    const CString first = std::to_string(bases[0]).c_str(), second = std::to_string(bases[1]).c_str();
    const int row = dialog.GridData().GetRowCount() / 2;
    bool flip = false;
    double measured = 0, reference = 0;
    for (auto _ : state) {
        flip = !flip;
        const Clock::time_point start = Clock::now();
        // The dialog's status is refreshed by the edit itself.
        dialog.GridData().StoreCellText(row, 2, flip ? first : second);
        measured += Elapsed(start);
        reference += ReferenceSeconds();
    }
    Report(state, measured, reference);
}

void MappingGridApply(benchmark::State& state)
{
    Setup();
    const std::vector<int>& bases = Setup().bases;
    bool flip = false;
    double measured = 0, reference = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CKopplingDlg dialog(nullptr, false, -1);
        CKopplingsGridData& data = dialog.GridData();
        data.Initialize(nullptr, -1);
        flip = !flip;
        const int count = data.GetRowCount();
        for (int i = 0; i < 200; ++i)
            data.StoreCellText(i * (count / 200), 2, std::to_string(bases[flip ? i % 7 : i % 5 + 9]).c_str());
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(data.ApplyToChart(false));
        measured += Elapsed(start);
        reference += ReferenceSeconds();
    }
    Report(state, measured, reference);
}

} // namespace

BENCHMARK(MappingGridInitialize)->Unit(benchmark::kMillisecond);
BENCHMARK(MappingGridEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(MappingGridApply)->Unit(benchmark::kMillisecond)->Iterations(5);
