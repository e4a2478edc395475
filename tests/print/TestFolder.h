#pragma once

// A temporary folder for the print tests that write files, removed with everything in it when
// the test ends, and the reading back of a written file as bytes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

class CTestFolder
{
public:
    CTestFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "printtestXXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
        else
            ADD_FAILURE() << "no temporary folder could be made";
    }
    ~CTestFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    CTestFolder(const CTestFolder&) = delete;
    CTestFolder& operator=(const CTestFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const char* name) const { return (std::filesystem::path(m_path) / name).string(); }

private:
    std::string m_path;
};

// The whole content of a file; empty when it cannot be read.
inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
