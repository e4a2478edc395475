// The harness itself, as a fuzzer's fork server uses it: children forked after the process has
// run inputs each make their own home and remove it when they end, normally or by a failed
// check, and the parent's home stays usable. With ARDENO_FUZZ_HARNESS_FAIL set the input fails
// in the process itself, by a failed check or (set to "sanitizer") by a sanitizer's report: the
// replay's test that an aborting run leaves no folder behind. The program's durable writes sync
// nothing to the disk in a fuzz program (support/NoDiskSync.cpp).

#include "FuzzSupport.h"

#include "platform/os/FileSystem.h"

#include <sys/wait.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs body in a child that reports its home through a pipe; the home's path once it has ended.
template <class Body>
std::string InChild(Body body)
{
    int ends[2];
    FUZZ_REQUIRE(pipe(ends) == 0, "no pipe");
    const pid_t child = fork();
    FUZZ_REQUIRE(child >= 0, "no child");
    if (child == 0) {
        close(ends[0]);
        fuzz::EnterInput();
        const std::string home = fuzz::CProcessHome::Path();
        if (write(ends[1], home.data(), home.size()) != static_cast<ssize_t>(home.size()))
            _exit(3);
        close(ends[1]);
        body();
        std::exit(0);
    }
    close(ends[1]);
    std::string home;
    char buffer[512];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
        home.append(buffer, static_cast<size_t>(got));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return home;
}

bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string own = fuzz::CProcessHome::Path();
    {
        fuzz::CSandbox box;
        fuzz::WriteFile(box.Work("input"), std::string(reinterpret_cast<const char*>(data), size));
    }
    const std::string ended = InChild([] { fuzz::CSandbox box; });
    const std::string failed = InChild([] {
        fuzz::CSandbox box;
        fuzz::WriteFile(box.Work("a"), "a");
        FUZZ_REQUIRE(false, "a check that fails on purpose in a child");
    });
    FUZZ_REQUIRE(!ended.empty() && ended != own && !Exists(ended), "a child that ended kept its home: " + ended);
    FUZZ_REQUIRE(!failed.empty() && failed != own && !Exists(failed), "a child that failed kept its home: " + failed);
    FUZZ_REQUIRE(Exists(own) && fuzz::CProcessHome::Path() == own, "a child took the parent's home");
    {
        fuzz::CSandbox box;
        box.RequireNothingOutside();
        // The program's durable write does its work, and its sync does not reach the disk: an
        // input costs the same whether the home lies in memory or on a disk.
        const uint64_t skipped = fuzz::SkippedSyncs().load();
        const std::string path = box.Work("durable");
        FUZZ_REQUIRE(WriteFileAtomically(path.c_str(), "bytes") && fuzz::ReadFile(path) == "bytes",
                     "the durable write wrote its file");
        FUZZ_REQUIRE(fuzz::SkippedSyncs().load() > skipped, "a sync of the durable write reached the disk");
    }
    if (const char* fail = std::getenv("ARDENO_FUZZ_HARNESS_FAIL")) {
        // "sanitizer": a read past a heap block, which a sanitizer stops the process for.
        if (std::strcmp(fail, "sanitizer") == 0 && __sanitizer_set_death_callback) {
            std::vector<char> block(4);
            // The reach is read at run time, so that no compiler sees the read past the block.
            volatile std::size_t reach = block.size();
            volatile const char* past = block.data() + reach;
            if (*past == 'x')
                return 1;
        }
        FUZZ_REQUIRE(false, "a check that fails on purpose");
    }
    return 0;
}
