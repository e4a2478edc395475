// Replays inputs through the fuzz entry points, one process for any number of files:
//   fuzz_replay [--times] <entry point> <file or folder>...
// A folder stands for every file under it. An entry point that finds a fault aborts, so the
// run fails at the first input that shows one; without arguments the entry points are listed.
// With --times every input is run a second time and the run ends with the cost of an input:
// the first one (which pays whatever the process sets up on first use) and the median of the
// second runs (what a fuzzer's persistent loop pays for each input).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define ARDENO_FUZZ_ENTRY(name) extern "C" int FuzzEntry_##name(const uint8_t* data, size_t size);
#include "FuzzEntries.inc"
#undef ARDENO_FUZZ_ENTRY

namespace {

struct Entry
{
    const char* name;
    int (*run)(const uint8_t*, size_t);
};

const Entry kEntries[] = {
#define ARDENO_FUZZ_ENTRY(name) {#name, FuzzEntry_##name},
#include "FuzzEntries.inc"
#undef ARDENO_FUZZ_ENTRY
};

std::vector<std::string> Inputs(const char* path)
{
    std::vector<std::string> files;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
    {
        for (const auto& e : std::filesystem::recursive_directory_iterator(path, ec))
            if (e.is_regular_file())
                files.push_back(e.path().string());
        std::sort(files.begin(), files.end());
    }
    else
        files.push_back(path);
    return files;
}

}  // namespace

double RunTimed(const Entry& entry, const std::vector<uint8_t>& bytes)
{
    const auto start = std::chrono::steady_clock::now();
    entry.run(bytes.data(), bytes.size());
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int main(int argc, char** argv)
{
    const bool times = argc > 1 && std::strcmp(argv[1], "--times") == 0;
    if (times)
    {
        --argc;
        ++argv;
    }
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s [--times] <entry point> <file or folder>...\nentry points:", argv[0]);
        for (const Entry& e : kEntries)
            std::fprintf(stderr, " %s", e.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    const Entry* entry = nullptr;
    for (const Entry& e : kEntries)
        if (std::strcmp(e.name, argv[1]) == 0)
            entry = &e;
    if (!entry)
    {
        std::fprintf(stderr, "no entry point %s\n", argv[1]);
        return 2;
    }
    int passed = 0;
    double first = -1;
    std::vector<double> again;
    for (int i = 2; i < argc; ++i)
    {
        std::vector<std::string> files = Inputs(argv[i]);
        if (files.empty())
        {
            std::fprintf(stderr, "%s: no inputs\n", argv[i]);
            return 2;
        }
        for (const std::string& file : files)
        {
            std::ifstream in(file, std::ios::binary);
            if (!in)
            {
                std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
                return 2;
            }
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::fprintf(stderr, "%s %s\n", entry->name, file.c_str());
            if (!times)
                entry->run(bytes.data(), bytes.size());
            else
            {
                const double once = RunTimed(*entry, bytes);
                if (first < 0)
                    first = once;
                again.push_back(RunTimed(*entry, bytes));
                std::fprintf(stderr, "  %.3f ms, again %.3f ms (%zu bytes)\n", once, again.back(), bytes.size());
            }
            ++passed;
        }
    }
    if (times && !again.empty())
    {
        std::sort(again.begin(), again.end());
        std::fprintf(stderr, "%s: first input %.3f ms; per input %.3f ms (median of %zu), at most %.3f ms\n",
                     entry->name, first, again[again.size() / 2], again.size(), again.back());
    }
    std::printf("%d passed, 0 failed\n", passed);
    return 0;
}
