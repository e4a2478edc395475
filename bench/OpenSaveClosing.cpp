// The open and the save of a bureau's big client's closing as the user's commands run them:
// 5,000 accounts and 100,000 or 1,000,000 rows shaped as an imported bookkeeping's (dates, texts,
// result units, projects and object lists; see LargeClosing.h), written once by the data model's
// own save, then
//
// - Open: the closing folder opened through the data layer's OpenClosingFolder with the request
//   the open dialog makes (lock, probe, read, finish), from a closed model;
// - Close: the opened closing let go again (what the next open does first);
// - Save: the opened closing saved as the main frame's save does it with no schedule edit open
//   (SaveClosingFile: temporary file, flush to the disk, rename);
//
// each against `cp -r` of the same closing folder with the page cache warm (the fastest of three
// copies, in the same run). Counters: "vs_cp" the path's time over the copy's (goal: open and
// save at most 3); for the save also "vs_synced_write", its time over one write of the data
// file's bytes into a new file followed by the flush to the disk that the save must wait for
// before its rename (which the copy does not); "heap_vs_folder" the bytes the opened model holds over the folder's bytes, and
// "rss_vs_folder" the resident memory the open added at its peak over the folder's bytes, both taken
// for every size in a process of its own that opens the folder once and held no closing before
// (an open after another finds the room of the transactions list and the text table held already)
// (see bench::PeakAddedInNewProcess; goal for both: at most 1.3).
//
//   bench_OpenSaveClosing --benchmark_counters_tabular=true
//   bench_OpenSaveClosing --benchmark_filter=Open/100000

#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "data/RowText.h"
#include "platform/text/BlockPool.h"
#include "system/MessageBox.h"

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "LargeClosing.h"
#include "SettingsSignature.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

using bench::Clock;
using bench::FolderBytes;
using bench::ResetPeak;
using bench::Scratch;
using bench::Seconds;
using bench::StatusBytes;

// A limited company: the open needs to know the company form. The signature comes from a
// settings file as the program's does.
class CCompanyHost : public CDataHost
{
public:
    explicit CCompanyHost(const std::string& folder) : settings(folder) {}
    int GetCompanyFormCode() const override { return 1; }
    CString GetUserSignature() const override { return settings.Signature(); }
    bench::CSettingsSignature settings;
};

struct CSetup
{
    CSetup() { SetDataHost(&host); }
    CScriptedMessageBoxes boxes;
    Scratch scratch{"opensaveclosing"};
    CCompanyHost host{scratch.path};
};

CSetup& Setup()
{
    static CSetup setup;
    return setup;
}

// The closing folder of the size, written once through the data model's own save. It is built in
// a child process, so that this one has held no closing when the first open measures its memory.
const std::string& ClosingFolder(int64_t rows)
{
    static std::map<int64_t, std::string> folders;
    if (auto found = folders.find(rows); found != folders.end())
        return found->second;
    const std::string folder = Setup().scratch.path + "/Kund" + std::to_string(rows) + "/2013/";
    const pid_t child = fork();
    if (child == 0) {
        bench::BuildLargeClosing(folder, rows);
        _exit(SaveClosingFile() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::abort();
    return folders[rows] = folder;
}

// The copy of the closing folder (given with its closing slash).
double CopyFolderSeconds(const std::string& folder)
{
    return bench::CopyFolderSeconds(fs::path(folder).parent_path().string());
}

// One write of the data file's bytes into a new file of its folder and the flush to the disk.
double SyncedWriteSeconds(const std::string& folder)
{
    std::ifstream in(folder + "bin/BlkData.bin", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string path = folder + "bin/reference.bin";
    const auto start = Clock::now();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return -1;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    ::close(fd);
    const double seconds = Seconds(start);
    fs::remove(path);
    return written ? seconds : -1;
}

// The bytes the heap and the block pools hold now.
double HeldBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd + CBlockPool::GetLiveBytesOfAllPools());
}

// The request of the open dialog's open of a closing.
COpenClosingRequest OpenRequest(const std::string& folder)
{
    COpenClosingRequest request;
    request.folder = folder.c_str();
    request.closingName = "2013";
    request.companyFolder = fs::path(folder).parent_path().parent_path().string().c_str();
    request.allowConvert = true;
    request.interactive = true;
    request.silent = false;
    return request;
}

// The process that measures the memory of one open: the folder the timing process made.
const char* MemoryRunFolder()
{
    const char* folder = std::getenv("OPEN_CLOSING_FOLDER");
    return bench::MemoryReportPath() && folder && *folder ? folder : nullptr;
}

void Open(benchmark::State& state)
{
    CSetup& setup = Setup();
    const int64_t rows = state.range(0);
    if (const char* memoryFolder = MemoryRunFolder()) {
        bool first = true;
        for (auto _ : state) {
            if (!first)
                continue;
            first = false;
            malloc_trim(0);
            const double heldBefore = HeldBytes();
            ResetPeak();
            const long long residentBefore = StatusBytes("VmRSS:");
            if (OpenClosingFolder(OpenRequest(memoryFolder)) != CLOSINGREAD_OK || !setup.boxes.Shown().empty())
                state.SkipWithError("the closing did not open");
            bench::ReportMemory(static_cast<double>(StatusBytes("VmHWM:") - residentBefore), HeldBytes() - heldBefore);
        }
        return;
    }
    const std::string& folder = ClosingFolder(rows);
    const double folderBytes = static_cast<double>(FolderBytes(folder));
    const double copySeconds = CopyFolderSeconds(folder);
    double openSeconds = 0, closeSeconds = 0, texts = 0;
    ResetClosingModel();
    for (auto _ : state) {
        auto start = Clock::now();
        if (OpenClosingFolder(OpenRequest(folder)) != CLOSINGREAD_OK || !setup.boxes.Shown().empty())
            state.SkipWithError("the closing did not open");
        openSeconds += Seconds(start);
        texts = static_cast<double>(CRowText::GetEntryCount());
        start = Clock::now();
        ResetClosingModel();
        closeSeconds += Seconds(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["open_ms"] = 1000 * openSeconds / runs;
    state.counters["close_ms"] = 1000 * closeSeconds / runs;
    state.counters["cp_ms"] = 1000 * copySeconds;
    state.counters["vs_cp"] = openSeconds / runs / copySeconds;
    state.counters["close_vs_cp"] = closeSeconds / runs / copySeconds;
    state.counters["folder_MB"] = folderBytes / 1e6;
    const bench::CMemoryOfRun memory = bench::MemoryInNewProcess("Open/" + std::to_string(rows), "OPEN_CLOSING_FOLDER='" + folder + "'");
    if (memory.peak < 0 || memory.held < 0)
        state.SkipWithError("the memory run in a process of its own failed");
    state.counters["heap_vs_folder"] = memory.held / folderBytes;
    state.counters["distinct_texts"] = texts;
    state.counters["rss_vs_folder"] = memory.peak / folderBytes;
}

void Save(benchmark::State& state)
{
    CSetup& setup = Setup();
    const int64_t rows = state.range(0);
    const std::string& folder = ClosingFolder(rows);
    if (OpenClosingFolder(OpenRequest(folder)) != CLOSINGREAD_OK) {
        state.SkipWithError("the closing did not open");
        return;
    }
    double saveSeconds = 0;
    for (auto _ : state) {
        GetBokfData().SetModified(true);
        const auto start = Clock::now();
        if (!SaveClosingFile() || !setup.boxes.Shown().empty())
            state.SkipWithError("the closing was not saved");
        saveSeconds += Seconds(start);
        GetBokfData().SetModified(false);
    }
    // The copy after the saves: the folder holds what they wrote, in the page cache.
    const double copySeconds = CopyFolderSeconds(folder);
    const double syncedWriteSeconds = SyncedWriteSeconds(folder);
    ResetClosingModel();
    const double runs = static_cast<double>(state.iterations());
    state.counters["save_ms"] = 1000 * saveSeconds / runs;
    state.counters["synced_write_ms"] = 1000 * syncedWriteSeconds;
    state.counters["vs_synced_write"] = saveSeconds / runs / syncedWriteSeconds;
    state.counters["cp_ms"] = 1000 * copySeconds;
    state.counters["vs_cp"] = saveSeconds / runs / copySeconds;
    state.counters["folder_MB"] = static_cast<double>(FolderBytes(folder)) / 1e6;
}

BENCHMARK(Open)->Arg(1000000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Save)->Arg(1000000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
