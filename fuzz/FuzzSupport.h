#pragma once

// Shared by the fuzz entry points: the process runs with a private home (HOME, the XDG folders
// and TMPDIR in one temporary folder, removed at exit), each input gets a sandbox folder with a
// bait folder beside it that must stay empty, and FUZZ_REQUIRE aborts with a message when
// something that must hold for every input does not, so that the fuzzer and the replay see it.

#include <unistd.h>

#include <algorithm>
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

namespace fuzz {

// The private home of the process.
class CProcessHome
{
public:
    static const std::string& Path()
    {
        return Instance().m_path;
    }
    // Removes the folder now, before an abort skips the destructors.
    static void Remove()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Instance().m_path, ignored);
    }

private:
    static CProcessHome& Instance()
    {
        static CProcessHome home;
        return home;
    }
    CProcessHome()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/ardeno-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
        {
            std::perror("mkdtemp");
            std::abort();
        }
        m_path = pattern;
        for (const char* sub : {"data", "config", "tmp"})
            std::filesystem::create_directories(m_path + "/" + sub);
        setenv("HOME", m_path.c_str(), 1);
        setenv("XDG_DATA_HOME", (m_path + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_path + "/config").c_str(), 1);
        setenv("TMPDIR", (m_path + "/tmp").c_str(), 1);
    }
    ~CProcessHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string m_path;
};

// Made before main, so that nothing an entry point does reaches the real home, its trace log
// included.
inline const bool kProcessHomeReady = !CProcessHome::Path().empty();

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
