#pragma once

// What several benchmarks measure alike: the resident memory of the process, the bytes of a
// folder, the `cp -r` of a folder as the reference of a file path, and the line loop over an SIE
// file as the reference of a reader of it.

#include "BenchScratch.h"
#include "system/SieFile.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace bench {

// The resident set's peak (VmHWM) or size now (VmRSS), in bytes.
inline long long StatusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        if (name == field) {
            long long kib = 0;
            status >> kib;
            return kib * 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// Sets the resident peak back to the resident size now.
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A path's memory measured in a process of its own: the heap and the block pools keep what a
// run before freed, resident, and the next run reuses it, so that the resident memory a path adds
// shows only in a process that ran nothing before it. The benchmark asks PeakAddedInNewProcess
// for the figure: this program runs again with only that benchmark (its full name, "Name/arg")
// and the file to report to in the environment; there the benchmark runs the path once,
// measures the peak it adds and hands it to ReportMemory instead of timing it.
inline const char* MemoryReportPath()
{
    const char* path = std::getenv("ARDENO_BENCH_MEMORY_REPORT");
    return path && *path ? path : nullptr;
}

// The peak the run added and, where the benchmark measures it, the bytes the path's result holds.
inline void ReportMemory(double bytes, double held = -1)
{
    std::ofstream(MemoryReportPath()) << static_cast<long long>(bytes) << ' ' << static_cast<long long>(held);
}

// What the benchmark's run reported in its own process, started with the environment
// assignments ("NAME='value' ..."): the peak it added and the bytes its result holds; -1 for
// what it reported not.
struct CMemoryOfRun
{
    double peak = -1;
    double held = -1;
};

inline CMemoryOfRun MemoryInNewProcess(const std::string& benchmarkName, const std::string& environment = "")
{
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec)
        return {};
    const std::string report = std::filesystem::temp_directory_path().string() + "/ardeno-bench-memory-" +
                               std::to_string(getpid());
    std::filesystem::remove(report, ec);
    const std::string command = environment + " ARDENO_BENCH_MEMORY_REPORT='" + report + "' '" + self +
                                "' '--benchmark_filter=^" + benchmarkName + "(/|$)' >/dev/null 2>&1";
    const int rc = std::system(command.c_str());
    long long peak = -1, held = -1;
    std::ifstream(report) >> peak >> held;
    std::filesystem::remove(report, ec);
    if (rc != 0)
        return {};
    return {static_cast<double>(peak), static_cast<double>(held)};
}

inline double PeakAddedInNewProcess(const std::string& benchmarkName, const std::string& environment = "")
{
    return MemoryInNewProcess(benchmarkName, environment).peak;
}

// The bytes of the files in the folder and all its subfolders.
inline uint64_t FolderBytes(const std::string& folder)
{
    uint64_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    return bytes;
}

// The fastest of three copies of the folder (to "<folder>-copy", removed again) with the page
// cache warm: one copy's time varies by a factor of three on a busy machine, and the fastest is
// the strictest reference. -1 when a copy fails.
inline double CopyFolderSeconds(const std::string& folder)
{
    const std::string copy = folder + "-copy";
    double best = -1.0;
    for (int run = 0; run < 3; ++run) {
        std::filesystem::remove_all(copy);
        const auto start = Clock::now();
        const int rc = std::system(("cp -r '" + folder + "' '" + copy + "'").c_str());
        const double seconds = Seconds(start);
        std::filesystem::remove_all(copy);
        if (rc != 0)
            return -1.0;
        if (best < 0 || seconds < best)
            best = seconds;
    }
    return best;
}

// The seconds of a loop of CSieFile::ReadLine alone over the file.
inline double SieLineLoopSeconds(const std::string& path)
{
    const Clock::time_point start = Clock::now();
    CSieFile file(false);
    file.OpenRead(path.c_str());
    CString line;
    long long lines = 0;
    while (file.ReadLine(line))
        ++lines;
    benchmark::DoNotOptimize(lines);
    return Seconds(start);
}

} // namespace bench
