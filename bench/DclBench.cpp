// Implode and explode throughput on 16 MB of closing-like text, and explode of a plain-literal
// stream of the same data by libdynamite (loaded at run time) for comparison. The coded-literal
// mode of the containers is ours alone: libdynamite does not read it.

#include "platform/dcl/Dcl.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The sample is built once, on the first call, and shared by the benchmarks. The fixed seed gives
// a build the same text on each run, so its timings and ratios can be compared.
const std::vector<uint8_t>& Data()
{
    static const std::vector<uint8_t> data = [] {
        static const char* const names[] = {"Kassa", "Bank", "Kundfordringar",
                                            "Leverantörsskulder", "Ingående moms",
                                            "Utgående moms 25%", "Löner till tjänstemän",
                                            "Arbetsgivaravgifter", "Försäljning varor",
                                            "Hyra lokaler", "Avskrivningar inventarier"};
        std::mt19937 rng(2013);
        std::string s;
        const std::size_t size = 16u << 20;
        // The loop's last line may run past the size, so the extra 200 bytes keep that append from
        // reallocating the whole string.
        s.reserve(size + 200);
        while (s.size() < size) {
            // The amount is in hundredths, from -50000000 to 49999999.
            const long ore = static_cast<long>(rng() % 100000000) - 50000000;
            // Adding 100 and dropping the first digit keeps the decimals at two digits: -1205
            // gives "-12", then 105 becomes "05", so "-12.05". Months 10 to 12 and days 10 to 27
            // need no padding.
            s += "#TRANS " + std::to_string(1000 + rng() % 8000) + " {} "
                 + std::to_string(ore / 100) + "." + std::to_string(100 + std::labs(ore % 100)).substr(1)
                 + " 2013" + std::to_string(10 + rng() % 3) + std::to_string(10 + rng() % 18)
                 + " \"" + names[rng() % (sizeof names / sizeof names[0])] + "\"\r\n";
        }
        // Cuts the last line short where needed, so that the data is exactly 16 MiB.
        s.resize(size);
        return std::vector<uint8_t>(s.begin(), s.end());
    }();
    return data;
}

// Packs the data on the first call for a mode and keeps the result; an empty vector means not
// packed yet. The mode's value is the array index, so it must be 0 or 1. Callers fetch the stream
// before their timed loop, which keeps the packing out of their figures.
const std::vector<uint8_t>& Packed(dcl::LiteralMode mode)
{
    static std::vector<uint8_t> packed[2];
    std::vector<uint8_t>& p = packed[static_cast<int>(mode)];
    if (p.empty())
        dcl::ImplodeBuffer(Data().data(), Data().size(), p, mode, 2048);
    return p;
}

void Implode(benchmark::State& state, dcl::LiteralMode mode)
{
    std::vector<uint8_t> out;
    out.reserve(Data().size());
    for (auto _ : state) {
        if (dcl::ImplodeBuffer(Data().data(), Data().size(), out, mode, 2048) != dcl::Result::Ok)
            state.SkipWithError("implode failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data().size()));
    // Packed size over original size, so lower is better: 4 MiB left of the 16 would give 0.25.
    state.counters["ratio"] = static_cast<double>(out.size()) / static_cast<double>(Data().size());
}

void Explode(benchmark::State& state, dcl::LiteralMode mode)
{
    const std::vector<uint8_t>& packed = Packed(mode);
    std::vector<uint8_t> out;
    out.reserve(Data().size());
    for (auto _ : state) {
        if (dcl::ExplodeBuffer(packed.data(), packed.size(), out) != dcl::Result::Ok)
            state.SkipWithError("explode failed");
        benchmark::DoNotOptimize(out.data());
    }
    // Counts the exploded bytes, not the packed ones, so the rate compares directly with
    // Implode's.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data().size()));
}

// The state of one run, passed to both callbacks as the cookie. It owns neither vector, so both
// must outlive the run.
struct DynamiteJob
{
    const std::vector<uint8_t>* in;
    std::size_t pos;
    std::vector<uint8_t>* out;
};

// Hands over at most what is left: with 10 bytes remaining, a request for 4096 returns 10, and the
// next one returns 0 as the end of input.
std::size_t DynamiteRead(void* buffer, std::size_t size, void* cookie)
{
    auto& job = *static_cast<DynamiteJob*>(cookie);
    const std::size_t n = std::min(size, job.in->size() - job.pos);
    std::memcpy(buffer, job.in->data() + job.pos, n);
    job.pos += n;
    return n;
}

std::size_t DynamiteWrite(void* buffer, std::size_t size, void* cookie)
{
    auto& job = *static_cast<DynamiteJob*>(cookie);
    auto* p = static_cast<const uint8_t*>(buffer);
    job.out->insert(job.out->end(), p, p + size);
    return size;
}

// Explodes once untimed and compares the result with the original, so that a wrong result is never
// timed.
void DynamiteExplode(benchmark::State& state)
{
    using Fn = int (*)(std::size_t (*)(void*, std::size_t, void*),
                       std::size_t (*)(void*, std::size_t, void*), void*);
    void* lib = dlopen("libdynamite.so.0", RTLD_NOW | RTLD_LOCAL);
    // The cast is unchecked, so Fn must match the library's own signature.
    Fn explode = lib ? reinterpret_cast<Fn>(dlsym(lib, "dynamite_explode")) : nullptr;
    if (!explode) {
        state.SkipWithError("libdynamite is not installed");
        return;
    }
    const std::vector<uint8_t>& packed = Packed(dcl::LiteralMode::Binary);
    std::vector<uint8_t> out;
    out.reserve(Data().size());
    DynamiteJob check{&packed, 0, &out};
    if (explode(&DynamiteRead, &DynamiteWrite, &check) != 0 || out != Data()) {
        state.SkipWithError("libdynamite did not give the original data");
        return;
    }
    for (auto _ : state) {
        // DynamiteWrite appends, so the previous output must go first; clearing keeps the
        // capacity.
        out.clear();
        // A new job starts reading at 0 again; the last one's position is at the end of its input.
        DynamiteJob job{&packed, 0, &out};
        if (explode(&DynamiteRead, &DynamiteWrite, &job) != 0)
            state.SkipWithError("libdynamite failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Data().size()));
}

} // namespace

BENCHMARK_CAPTURE(Implode, coded_literals, dcl::LiteralMode::Ascii)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Implode, plain_literals, dcl::LiteralMode::Binary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Explode, coded_literals, dcl::LiteralMode::Ascii)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Explode, plain_literals, dcl::LiteralMode::Binary)->Unit(benchmark::kMillisecond);
BENCHMARK(DynamiteExplode)->Unit(benchmark::kMillisecond);
