// Replays inputs through the fuzz entry points, one process for any number of files:
//   fuzz_replay <entry point> <file or folder>...
// A folder stands for every file under it. An entry point that finds a fault aborts, so the
// run fails at the first input that shows one; without arguments the entry points are listed.

#include <algorithm>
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

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s <entry point> <file or folder>...\nentry points:", argv[0]);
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
            entry->run(bytes.data(), bytes.size());
            ++passed;
        }
    }
    std::printf("%d passed, 0 failed\n", passed);
    return 0;
}
