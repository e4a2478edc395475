// The schedule framework's hot paths.
//
// Layout: the screen layout of a 62-page list (page header, a 35-row body and the footer on
// every page, page blocks between them) against 62 loads of the one-page list: loading many
// pages at once should cost no more per page than loading one.
//
// Storage: saving and loading a collection of 50 schedules with 3000 fields through a memory
// file against writing and reading the same number of bytes through CPWriteFile/CPReadFile.

#include "platform/gdi/TestDC.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/MemoryFile.h"
#include "schedules/framework/layout/BlkDescr.h"
#include "schedules/framework/layout/LayoutResource.h"
#include "schedules/framework/layout/LayoutSource.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Sets up two pairs of benchmarks, one for loading screen layouts and one for saving and loading
// schedules. The layout pair compiles and registers a body once per process, then loads it between
// two other blocks, either as one long page list or as many short ones. The storage pair shares
// one filled collection: one benchmark sends it through a memory file and back, the other moves
// the same saved bytes through a cached disk file. A failed compile, layout load or schedule load
// aborts the process, so no time is reported for work that was not done.
constexpr int kBodyId = 200;

void RegisterBody()
{
    // The static initializer runs the lambda on the first call only, so both layout benchmarks can
    // call this function without registering the body twice.
    static const bool registered = [] {
        // The number in the text repeats kBodyId, which the registration below uses; keep the two
        // equal.
        std::string source = "layout 200\n";
        source += "cell rect=567,0,11339,300 kind=0 type=1 font=3 screen print text1=\"Specifikation\"\n";
        source += "cell rect=567,300,11339,330 kind=7 screen text1=\"35\"\n";
        source += "cell rect=567,330,2000,630 kind=1 type=2 id=1000 font=18 lines=1,4,1,4 left screen print\n";
        source += "cell rect=2000,330,8000,630 kind=1 type=2 id=2000 font=18 lines=1,4,1,4 left screen print\n";
        source += "cell rect=8000,330,11339,630 kind=1 type=2 id=3000 font=18 lines=1,4,1,4 screen print\n";
        source += "cell rect=567,330,11339,630 kind=8 screen\n";
        source += "cell rect=567,700,8000,1000 kind=0 type=1 font=19 screen print text1=\"Summa\"\n";
        source += "cell rect=8000,700,11339,1000 kind=1 type=4 id=4000 font=19 lines=0,1,0,5 screen print\n";
        CompiledLayout layout;
        std::string error;
        if (!CompileLayoutSource(source, "bench.lay", layout, error))
            std::abort();
        RegisterLayoutResource(kBodyId, layout.bytes);
        return true;
    }();
    (void)registered;
}

// Two pages give 158, 200, 156, -2, 158, 200, 156, -1. The -2 stands only between pages, never
// before the first or after the last.
std::vector<int> PageList(int pages)
{
    std::vector<int> ids;
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            ids.push_back(-2);
        ids.insert(ids.end(), {158, kBodyId, 156});
    }
    // Load receives a bare pointer without a length, so the list has to carry its own end mark.
    ids.push_back(-1);
    return ids;
}

void BM_LoadLayout62Pages(benchmark::State& state)
{
    RegisterBody();
    // Built before the loop, so only loading and releasing the layout is timed.
    const std::vector<int> ids = PageList(62);
    CTestDeviceContext screen(1280, 1024, 96, 96, DT_RASDISPLAY);
    for (auto _ : state) {
        CBlkDescr layout(0);
        if (layout.Load(ids.data(), nullptr, 100, nullptr, &screen, nullptr, false) < 0)
            std::abort();
        benchmark::DoNotOptimize(layout.GetPage(0));
        layout.Release();
    }
}
BENCHMARK(BM_LoadLayout62Pages)->Unit(benchmark::kMillisecond);

void BM_LoadLayoutOnePage62Times(benchmark::State& state)
{
    RegisterBody();
    const std::vector<int> ids = PageList(1);
    CTestDeviceContext screen(1280, 1024, 96, 96, DT_RASDISPLAY);
    for (auto _ : state) {
        // One iteration loads 62 pages here as well, so its time compares directly with the single
        // load of the long list.
        for (int i = 0; i < 62; ++i) {
            CBlkDescr layout(0);
            if (layout.Load(ids.data(), nullptr, 100, nullptr, &screen, nullptr, false) < 0)
                std::abort();
            benchmark::DoNotOptimize(layout.GetPage(0));
            layout.Release();
        }
    }
}
BENCHMARK(BM_LoadLayoutOnePage62Times)->Unit(benchmark::kMillisecond);

// 60 fields per schedule: amounts, texts and integers.
class CBenchSchedule : public CBlkData
{
public:
    // Attaches the base first, then numbers and fills the fields. The ids run from 1000, 2000 and
    // 3000 with 20 of each kind, so the ranges do not meet.
    void AttachToClosing(CBlkCollection* collection, int instance) override
    {
        CBlkData::AttachToClosing(collection, instance);
        for (int i = 0; i < 20; ++i) {
            amounts[static_cast<size_t>(i)].Init(this, 1000 + i, 0, 0, 99999999);
            // The values run from 1234.5 to 24690, well below the 99999999 given to Init.
            amounts[static_cast<size_t>(i)].AssignDouble(1234.5 * (i + 1));
            texts[static_cast<size_t>(i)].Init(this, 2000 + i, 0, 0, 80);
            texts[static_cast<size_t>(i)].SetText("Kundfordringar och övriga fordringar");
            counts[static_cast<size_t>(i)].Init(this, 3000 + i, 0, 0, 1000);
            // Gives 0, 11, 22 and so on up to 209, within the 1000 given to Init.
            counts[static_cast<size_t>(i)].SetValue(i * 11);
        }
    }
    std::array<CBlkNum2, 20> amounts;
    std::array<CBlkString, 20> texts;
    std::array<CBlkInt, 20> counts;
};

std::unique_ptr<CBlkData> MakeBenchSchedule()
{
    return std::make_unique<CBenchSchedule>();
}

// Returns one collection shared by both storage benchmarks, filled on the first call. Callers
// should only save from it, since a change would carry over to the other benchmark.
CBlkCollection& Filled()
{
    static CBlkCollection collection;
    static const bool filled = [] {
        // The factory has to be known under number 5 before CreateBlock asks for blocks of that
        // number.
        RegisterBlockFactory(5, &MakeBenchSchedule);
        for (int i = 0; i < 50; ++i)
            collection.CreateBlock(5, false, true);
        return true;
    }();
    (void)filled;
    return collection;
}

void BM_SaveLoadSchedules(benchmark::State& state)
{
    CBlkCollection& collection = Filled();
    size_t bytes = 0;
    for (auto _ : state) {
        CMemoryFile file;
        collection.SaveSchedules(file);
        // Saving leaves the position at the end of the file; loading has to start from the first
        // byte.
        file.Seek(0, CFile::begin);
        // A new collection for each round keeps the shared one unchanged and starts every load
        // from empty. Making and destroying it is part of the measured time.
        CBlkCollection loaded;
        if (!loaded.LoadSchedules(file))
            std::abort();
        bytes = file.Bytes().size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveLoadSchedules)->Unit(benchmark::kMillisecond);

void BM_CacheFileSameBytes(benchmark::State& state)
{
    // Saved once outside the loop, only to get the bytes. The reference below points into this
    // object, which therefore has to outlive the loop.
    CMemoryFile sample;
    Filled().SaveSchedules(sample);
    const std::vector<uint8_t>& bytes = sample.Bytes();
    const std::string path = (std::filesystem::temp_directory_path() / "ardeno-bench-schedules.bin").string();
    std::vector<uint8_t> back(bytes.size());
    for (auto _ : state) {
        {
            CPWriteFile out;
            out.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
            out.EnableWriteCache();
            // Written and read in the pieces the records use: a few bytes at a time.
            for (size_t i = 0; i < bytes.size(); i += 8)
                out.Write(bytes.data() + i, static_cast<unsigned>(std::min<size_t>(8, bytes.size() - i)));
            // Closed before the file is opened for reading, so that nothing is still waiting in
            // the write cache.
            out.Close();
        }
        CPReadFile in;
        in.Open(path.c_str(), CFile::modeRead);
        in.EnableReadCache();
        // Reads in the same steps as the writing: 20 bytes would go as 8, 8 and 4, the minimum
        // keeping the last piece inside the buffer.
        for (size_t i = 0; i < bytes.size(); i += 8)
            in.Read(back.data() + i, static_cast<unsigned>(std::min<size_t>(8, bytes.size() - i)));
        benchmark::DoNotOptimize(back.data());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_CacheFileSameBytes)->Unit(benchmark::kMillisecond);

} // namespace
