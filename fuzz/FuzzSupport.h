#pragma once

// Shared by the fuzz entry points: the process that runs an input has a private home (HOME, the
// XDG folders and TMPDIR in one temporary folder, removed when that process ends), each input
// gets a sandbox folder with a bait folder beside it that must stay empty, and FUZZ_REQUIRE
// aborts with a message when something that must hold for every input does not, so that the
// fuzzer and the replay see it.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Given by the sanitizers' runtime; absent without them.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace fuzz {

// The syncs of the fuzz program answered without reaching the disk (support/NoDiskSync.cpp).
std::atomic<uint64_t>& SkippedSyncs();

// Removes a folder tree without allocating (an abort may come from inside the allocator) and
// without following links: only system calls and buffers on the stack. True when it is gone.
inline bool RemoveTreeAt(int parent, const char* name, int depth = 0)
{
    if (unlinkat(parent, name, 0) == 0)
        return true;
    const int folder = depth > 64 ? -1 : openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    alignas(8) char buffer[4096];
    for (;;) {
        const long got = syscall(SYS_getdents64, folder, buffer, sizeof buffer);
        if (got <= 0)
            break;
        bool removed = false;
        for (long at = 0; at < got;) {
            struct Entry
            {
                uint64_t inode;
                int64_t offset;
                unsigned short length;
                unsigned char type;
                char name[1];
            };
            const auto* e = reinterpret_cast<const Entry*>(buffer + at);
            at += e->length;
            if (std::strcmp(e->name, ".") != 0 && std::strcmp(e->name, "..") != 0)
                removed = RemoveTreeAt(folder, e->name, depth + 1) || removed;
        }
        // The folder changed under the listing: read it again from its start. When nothing of
        // this part could go, the next part is read.
        if (removed)
            lseek(folder, 0, SEEK_SET);
    }
    close(folder);
    return unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

// The private home of the process that runs the inputs: HOME, the XDG folders and TMPDIR in one
// temporary folder. It is made on first use in the process that runs an input, never before main:
// a fuzzer's fork server forks its children after the static initialisers, and every child makes
// its own home. Only the process that made a home removes it: at exit, in Fail, on an abort and
// when a sanitizer stops the process.
class CProcessHome
{
public:
    static std::string Path()
    {
        State& state = Get();
        if (state.owner != getpid())
            Make(state);
        return state.path;
    }
    // Removes this process's home now, before an abort skips the destructors.
    static void Remove()
    {
        State& state = Get();
        if (state.owner != getpid() || !state.path[0])
            return;
        state.owner = 0;
        RemoveTreeAt(AT_FDCWD, state.path);
    }

private:
    struct State
    {
        pid_t owner = 0;      // the process that made path
        char path[4096] = {}; // the home, fixed in size so that removing it allocates nothing
        char base[4096] = {}; // the temporary folder the process was started with
        ~State()
        {
            if (owner == getpid() && path[0])
                RemoveTreeAt(AT_FDCWD, path);
        }
    };
    static State& Get()
    {
        static State state;
        return state;
    }
    static void OnDeath() { Remove(); }
    static void OnAbort(int signal)
    {
        Remove();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    static void Make(State& state)
    {
        // The folder below which homes are made: the first process's TMPDIR, not the one a
        // parent's home set. Without one, the memory file system when there is one. The
        // program's syncs of what it writes reach no disk in a fuzz program (NoDiskSync.cpp),
        // so an input costs the same on a disk.
        if (!state.base[0]) {
            const char* base = std::getenv("TMPDIR");
            if (!base || !*base)
                base = access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : "/tmp";
            std::snprintf(state.base, sizeof state.base, "%s", base);
        }
        char pattern[sizeof state.path];
        if (std::snprintf(pattern, sizeof pattern, "%s/ardeno-fuzz-XXXXXX", state.base) >= static_cast<int>(sizeof pattern) ||
            !mkdtemp(pattern))
        {
            std::perror("mkdtemp");
            std::abort();
        }
        std::memcpy(state.path, pattern, sizeof pattern);
        state.owner = getpid();
        const std::string home = state.path;
        for (const char* sub : {"data", "config", "tmp"})
            mkdir((home + "/" + sub).c_str(), 0700);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("TMPDIR", (home + "/tmp").c_str(), 1);
        std::signal(SIGABRT, &CProcessHome::OnAbort);
        if (__sanitizer_set_death_callback)
            __sanitizer_set_death_callback(&CProcessHome::OnDeath);
    }
};

// Called before every input (the entry wrappers of fuzz/CMakeLists.txt do), so that nothing an
// entry point does reaches the real home, its trace log included.
inline void EnterInput()
{
    CProcessHome::Path();
}

[[noreturn]] inline void Fail(const char* where, int line, const std::string& what)
{
    std::fprintf(stderr, "%s:%d: %s\n", where, line, what.c_str());
    std::fflush(stderr);
    CProcessHome::Remove();
    std::abort();
}

#define FUZZ_REQUIRE(condition, what)                                                             \
    do {                                                                                          \
        if (!(condition))                                                                         \
            ::fuzz::Fail(__FILE__, __LINE__, std::string("must hold: ") + #condition + " (" + (what) + ")"); \
    } while (0)

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, std::string_view bytes)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every name under a folder, relative to it, links listed but not followed.
inline std::vector<std::string> ListTree(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        names.push_back(it->path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

// A folder for one input: the reader works in Work(), and Outside() is a sibling that nothing
// may write into (tests lay links to it inside the work folder).
class CSandbox
{
public:
    CSandbox()
    {
        std::string pattern = CProcessHome::Path() + "/box-XXXXXX";
        if (!mkdtemp(pattern.data()))
            Fail(__FILE__, __LINE__, "no sandbox folder");
        m_root = pattern;
        std::filesystem::create_directories(Work());
        std::filesystem::create_directories(Outside());
    }
    ~CSandbox()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    CSandbox(const CSandbox&) = delete;
    CSandbox& operator=(const CSandbox&) = delete;

    std::string Work() const { return m_root + "/work"; }
    std::string Work(const char* name) const { return Work() + "/" + name; }
    std::string Outside() const { return m_root + "/outside"; }

    void RequireNothingOutside() const
    {
        std::vector<std::string> written = ListTree(Outside());
        FUZZ_REQUIRE(written.empty(), "wrote outside its folder: " + written.front());
    }

private:
    std::string m_root;
};

}  // namespace fuzz
