/*
 * Gives schedule tests a real file on disk to round-trip through WriteClosingFile and
 * ReadClosingFile. Constructing the file object fills the program-wide section table and makes a
 * folder; destroying it clears the table and deletes the folder. The fixture template ties that
 * lifetime to SetUp and TearDown. Because the table is shared, two such objects must not be alive
 * at once.
 */
#pragma once

// A closing file in a temporary folder around the schedule section, the sections before it
// empty: written from and read into the program-wide closing.

#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/ClosingSection.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class CScheduleClosingFile
{
public:
    using Bytes = std::vector<uint8_t>;

    CScheduleClosingFile()
    {
        // The table is handed a pointer to the member m_empty, so these slots must be cleared
        // before this object is gone.
        for (ClosingSectionKind kind :
             {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2, SECTION_TREE_NODES})
            SetClosingSection(kind, &m_empty);
        RegisterScheduleSection();
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/ardeno-closing-XXXXXX";
        EXPECT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        m_path = m_folder + "/BlkData.bin";
    }
    ~CScheduleClosingFile()
    {
        // Every slot is cleared, not just the four set directly, so that what
        // RegisterScheduleSection put in goes too.
        for (int k = 0; k < SECTION_COUNT; ++k)
            SetClosingSection(static_cast<ClosingSectionKind>(k), nullptr);
        std::filesystem::remove_all(m_folder);
    }
    bool Write()
    {
        // A failed step skips those after it, and a failing Close counts as a failed write.
        CPWriteFile file;
        return file.Open(m_path.c_str(), CFile::modeCreate | CFile::modeReadWrite) && WriteClosingFile(file) &&
               file.Close();
    }
    int Read()
    {
        CPReadFile file;
        if (!file.Open(m_path.c_str(), CFile::modeRead))
            return CLOSINGREAD_FAILED;
        ClosingReadParams params;
        params.file = &file;
        return ReadClosingFile(params);
    }
    Bytes OnDisk() const
    {
        std::ifstream in(m_path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    struct CEmptySection : CClosingSection
    {
        bool WriteSection(CPCacheFile&) override { return true; }
        bool ReadSection(CPCacheFile&, int) override { return true; }
    };
    CEmptySection m_empty;
    std::string m_folder;
    std::string m_path;
};

// A family's test fixture with a closing file around it and the open closing marked open:
// `Reopen` reads the file back into an empty schedule tree and collection.
template <class Base>
class WithScheduleClosingFile : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        file = std::make_unique<CScheduleClosingFile>();
        GetBokfData().m_IsOpen = 1;
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the file goes while the base fixture still stands.
        file.reset();
        Base::TearDown();
    }
    int Reopen()
    {
        // Emptied first, so that blocks found afterwards can only come from the file.
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        return file->Read();
    }
    template <class T>
    static T* Stored(int type)
    {
        return dynamic_cast<T*>(GetScheduleCollection().GetBlockInstance(type, 0));
    }

    std::unique_ptr<CScheduleClosingFile> file;
};
