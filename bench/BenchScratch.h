#pragma once

// What the file benchmarks share: seconds since a moment, and a private folder under /tmp that
// goes when the program ends (also after a failed run).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

struct Scratch
{
    // prefix names the folder ("<$TMPDIR or /tmp>/<prefix>-XXXXXX"); when the environment
    // variable keepVariable is "1" the folder is kept and named, so that other readers can be
    // timed on its files.
    explicit Scratch(const char* prefix, const char* keepVariable = nullptr) : keep(keepVariable)
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        path = made ? made : "";
    }
    ~Scratch()
    {
        if (const char* value = keep ? std::getenv(keep) : nullptr; value && *value == '1') {
            std::fprintf(stderr, "kept %s\n", path.c_str());
            return;
        }
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string path;
    const char* keep;
};

} // namespace bench
