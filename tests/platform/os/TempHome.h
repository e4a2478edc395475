#pragma once

// A fixture base that gives each test its own temporary HOME (with XDG_DATA_HOME,
// XDG_CONFIG_HOME and TMPDIR inside it), so that nothing a test does reaches outside it. The
// folder and everything in it is removed afterwards; links inside are removed, not followed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

class TempHomeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ardeno-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "TMPDIR"}) {
            const char* old = std::getenv(var);
            m_saved.emplace_back(var, old ? std::string(old) : std::string("\x01"));
        }
        setenv("HOME", m_root.c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        MakeDir("tmp");
        setenv("TMPDIR", (m_root + "/tmp").c_str(), 1);
    }

    void TearDown() override
    {
        for (const auto& [var, value] : m_saved) {
            if (value == "\x01")
                unsetenv(var.c_str());
            else
                setenv(var.c_str(), value.c_str(), 1);
        }
        chdir("/");
        RemoveTree(m_root);
    }

    // Removes a file or a folder with everything in it, read-only entries too; links are removed,
    // not followed.
    static void RemoveTree(const std::string& path)
    {
        nftw(path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) {
            chmod(p, 0700);
            ::remove(p);
            return 0;
        }, 16, FTW_DEPTH | FTW_PHYS);
    }

    // Every file below a folder, relative to it; links count as files when withLinks is set.
    std::set<std::string> FilesBelow(const std::string& rel, bool withLinks) const
    {
        static std::set<std::string>* out;
        static size_t prefix;
        static bool links;
        std::set<std::string> files;
        out = &files;
        prefix = Path(rel).size() + 1;
        links = withLinks;
        nftw(Path(rel).c_str(), [](const char* p, const struct stat*, int type, struct FTW*) {
            if (type == FTW_F || (links && type == FTW_SL))
                out->insert(std::string(p).substr(prefix));
            return 0;
        }, 16, FTW_PHYS);
        return files;
    }

    // Paths below the temporary HOME.
    std::string Path(const std::string& rel) const { return rel.empty() ? m_root : m_root + "/" + rel; }
    void MakeDir(const std::string& rel) const { mkdir(Path(rel).c_str(), 0755); }
    void WriteFile(const std::string& rel, const std::string& data) const
    {
        std::ofstream(Path(rel), std::ios::binary) << data;
    }
    std::string ReadFile(const std::string& rel) const
    {
        std::ifstream in(Path(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& rel) const
    {
        struct stat st;
        return lstat(Path(rel).c_str(), &st) == 0;
    }

    std::string m_root;

private:
    std::vector<std::pair<std::string, std::string>> m_saved;
};
