// The mapping server's proposal for a whole chart, as AutoMapUnmappedAccounts asks it: one
// "KopplaKonton" through the program's own server for every five- and six-digit account,
// followed by FindMapping of each, at 2,000 and 20,000 accounts. The reference is a plain
// lookup of the same numbers' base accounts in a hash map built from the base chart. The
// counter "ratio" is proposal time over reference time; the 20,000 run should take at most
// about ten times the 2,000 run.
//
//   bench_MappingProposal --benchmark_counters_tabular=true

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "integration/mapping/KopplingsTabell.h"
#include "integration/mappingserver/LocalMappingServer.h"
#include "system/MessageBox.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct CProposalSetup
{
    CProposalSetup()
    {
        SetMessageBoxDisplay(&boxes);
        SetMappingServerDataFolderForTesting(ARDENO_MALL);
        RegisterMappingServer();
        GetBokfData().m_ChartType = 2;
        base.LoadBaseAccounts();
        CKopplingsKontoInfo entry;
        for (int i = 0; base.GetBaseAccountAt(i, &entry); ++i)
            baseNumbers.push_back(entry.m_Number);
    }
    CScriptedMessageBoxes boxes;
    CKopplingsTabell base{true};
    std::vector<int> baseNumbers;
};

CProposalSetup& Setup()
{
    static CProposalSetup setup;
    return setup;
}

// Sub-accounts of the base chart's accounts: five digits, then six.
std::vector<int> Accounts(int count)
{
    const std::vector<int>& bases = Setup().baseNumbers;
    std::vector<int> accounts;
    accounts.reserve(static_cast<size_t>(count));
    for (int k = 0; static_cast<int>(accounts.size()) < count; ++k)
        for (size_t i = 0; i < bases.size() && static_cast<int>(accounts.size()) < count; ++i)
            accounts.push_back(k < 10 ? bases[i] * 10 + k : bases[i] * 100 + k % 100);
    return accounts;
}

double Elapsed(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void MappingProposal(benchmark::State& state)
{
    const std::vector<int> accounts = Accounts(static_cast<int>(state.range(0)));
    std::unordered_map<int, int> reference;
    for (int number : Setup().baseNumbers)
        reference.emplace(number, number);
    // The shared store of a closing: the base chart loaded, so that FindMapping also takes the
    // field codes.
    CKopplingsTabell store(true);
    store.LoadBaseAccounts();
    double proposal = 0, plain = 0;
    long mapped = 0, looked = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        store.LoadKopplaKonto(&accounts);
        for (int number : accounts) {
            int code1 = 0, code2 = 0;
            CString name;
            mapped += store.FindMapping(number, &code1, &code2, &name) > 0;
        }
        proposal += Elapsed(start);
        const Clock::time_point referenceStart = Clock::now();
        for (int number : accounts) {
            const auto it = reference.find(number >= 100000 ? number / 100 : number / 10);
            looked += it != reference.end();
        }
        plain += Elapsed(referenceStart);
    }
    benchmark::DoNotOptimize(looked);
    state.counters["proposal_ms"] = 1000 * proposal / static_cast<double>(state.iterations());
    state.counters["reference_ms"] = 1000 * plain / static_cast<double>(state.iterations());
    state.counters["ratio"] = plain > 0 ? proposal / plain : 0;
    state.counters["mapped"] = static_cast<double>(mapped) / static_cast<double>(state.iterations());
}

BENCHMARK(MappingProposal)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
