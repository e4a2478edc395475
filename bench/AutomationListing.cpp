// The automation server's listing with fiscal years (GetArdenoInfo, RakenskapsAr "JA") over a
// data root of 20 companies with 3 closings each, against opening and resetting the same 60
// closings with the main frame's open in a plain loop. The counter "ratio" is the listing's time
// over the loop's: the listing's own overhead (the scan, the request and the reply).
//
//   bench_AutomationListing --benchmark_counters_tabular=true

#include "exchange/AutomationApplication.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "mainwindow/SimulationCompany.h"
#include "platform/os/SpecialFolders.h"
#include "system/MessageBox.h"

#include <benchmark/benchmark.h>

#include "BenchScratch.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using bench::Clock;
using bench::Scratch;
using bench::Seconds;

constexpr int kCompanies = 20;
constexpr int kClosingsPerCompany = 3;

class CLimitedCompanyHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return 1; }
};

struct Root
{
    std::string path;
    std::vector<std::string> closings;
};

// The simulation company written once, its closing copied to every company's three closings.
const Root& DataRoot()
{
    static Scratch scratch("automationlisting");
    static Root root = [] {
        Root made;
        made.path = scratch.path + "/data/";
        const std::string source = scratch.path + "/source/";
        fs::create_directories(source);
        if (!WriteSimulationCompanyIfMissing(source.c_str()))
            std::abort();
        for (int c = 0; c < kCompanies; ++c) {
            const std::string company = made.path + "55667788" + (c < 10 ? "0" : "") + std::to_string(c) + "/";
            fs::create_directories(company);
            fs::copy_file(source + "556677-8899/BOLAG.BIN", company + "BOLAG.BIN");
            for (int y = 0; y < kClosingsPerCompany; ++y) {
                const std::string closing = company + std::to_string(2010 + y);
                fs::copy(source + "556677-8899/2012", closing, fs::copy_options::recursive);
                made.closings.push_back(closing + "/");
            }
        }
        return made;
    }();
    return root;
}

void BM_ListingAgainstOpenLoop(benchmark::State& state)
{
    static CScriptedMessageBoxes boxes;
    static CLimitedCompanyHost host;
    SetDataHost(&host);
    GetMessageBoxContext().silentMode = true;
    unsetenv("XDG_RUNTIME_DIR");
    SetProgramFilePathForTests(ARDENO_MALL "/../ardeno");
    const Root& root = DataRoot();
    const CString request = ("<QELMArdenoCOM><Info Path='" + root.path + "' RakenskapsAr='JA'/></QELMArdenoCOM>").c_str();
    // Once before the timing: the first open and the first request pay for what is loaded on
    // first use, which would otherwise fall on the listing alone.
    {
        CAutomationApplication warm;
        warm.GetArdenoInfo(request);
    }
    double listing = 0, loop = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        {
            CAutomationApplication app;
            const CString reply = app.GetArdenoInfo(request);
            if (reply.Find("VARNING") >= 0 || reply.Find("FEL") >= 0)
                state.SkipWithError("a closing did not open");
        }
        listing += Seconds(start);

        start = Clock::now();
        for (const std::string& closing : root.closings) {
            CString message;
            if (GetAutomationHost().OpenClosing(closing.c_str(), false, message, CString(), false) != 1)
                state.SkipWithError("a closing did not open");
            ResetClosingModel();
        }
        loop += Seconds(start);
    }
    // The scan alone: the same listing without opening the closings.
    const CString scanRequest = ("<QELMArdenoCOM><Info Path='" + root.path + "'/></QELMArdenoCOM>").c_str();
    Clock::time_point scanStart = Clock::now();
    for (int i = 0; i < 20; ++i) {
        CAutomationApplication app;
        app.GetArdenoInfo(scanRequest);
    }
    state.counters["scan_only_ms"] = benchmark::Counter(Seconds(scanStart) * 1000 / 20);
    state.counters["listing_ms"] = benchmark::Counter(listing * 1000 / state.iterations());
    state.counters["open_loop_ms"] = benchmark::Counter(loop * 1000 / state.iterations());
    state.counters["ratio"] = benchmark::Counter(loop > 0 ? listing / loop : 0);
}
BENCHMARK(BM_ListingAgainstOpenLoop)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
