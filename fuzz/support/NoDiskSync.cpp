// Linked into the fuzz programs only (the replay and every fuzzer program), never into the
// program: the syncs of the program's durable writes (the temporary file synced before it is
// renamed over its target, a file flushed to the disk) return at once.
//
// Everything an input makes lies in the process's private home, which goes when the process
// ends, so no sync of it protects anything; on a disk each one waits for the device, and an
// input's cost would depend on where TMPDIR lies rather than on the reader. The program's own
// code is unchanged: what it asks for and what it does with the answer stay as they are.

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace fuzz {

// How many syncs were answered without reaching the disk (FuzzSupport.h reads it).
std::atomic<uint64_t>& SkippedSyncs()
{
    static std::atomic<uint64_t> count{0};
    return count;
}

} // namespace fuzz

namespace {

// A sync of a descriptor that is not open fails as the system's would.
int Skip(int fd)
{
    if (fcntl(fd, F_GETFD) < 0)
        return -1;
    fuzz::SkippedSyncs().fetch_add(1, std::memory_order_relaxed);
    return 0;
}

} // namespace

extern "C" int fsync(int fd)
{
    return Skip(fd);
}

extern "C" int fdatasync(int fd)
{
    return Skip(fd);
}

extern "C" int sync_file_range(int fd, off_t, off_t, unsigned int)
{
    return Skip(fd);
}
