#pragma once

// The closing file of the data layer around the schedule section, for the tests of the
// schedule families: the sections before it are empty, and a closing is written to and read
// from a file by its path.

#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/ClosingSection.h"
#include "schedules/framework/ClosingSchedules.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class CScheduleSectionOnly
{
public:
    CScheduleSectionOnly()
    {
        for (ClosingSectionKind kind :
             {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2, SECTION_TREE_NODES})
            SetClosingSection(kind, &m_empty);
        RegisterScheduleSection();
        GetBokfData().m_IsOpen = 1;
    }
    ~CScheduleSectionOnly()
    {
        for (int k = 0; k < SECTION_COUNT; ++k)
            SetClosingSection(static_cast<ClosingSectionKind>(k), nullptr);
    }
    CScheduleSectionOnly(const CScheduleSectionOnly&) = delete;
    CScheduleSectionOnly& operator=(const CScheduleSectionOnly&) = delete;

    static bool Write(const std::string& path)
    {
        CPWriteFile file;
        return file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite) && WriteClosingFile(file) &&
               file.Close();
    }
    static int Read(const std::string& path)
    {
        CPReadFile file;
        if (!file.Open(path.c_str(), CFile::modeRead))
            return CLOSINGREAD_FAILED;
        ClosingReadParams params;
        params.file = &file;
        return ReadClosingFile(params);
    }
    static std::vector<uint8_t> Bytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    struct CEmptySection : CClosingSection
    {
        bool WriteSection(CPCacheFile&) override { return true; }
        bool ReadSection(CPCacheFile&, int) override { return true; }
    };
    CEmptySection m_empty;
};
