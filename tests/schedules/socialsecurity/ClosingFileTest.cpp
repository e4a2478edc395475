#include "SocialFeeTestSupport.h"

#include "data/ClosingFile.h"
#include "data/ClosingSection.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <iterator>

namespace {

// The closing file of the data layer around the schedule section; the other sections are empty.
class SocialFeeClosingFileTest : public SocialFeeTest
{
protected:
    struct CEmptySection : CClosingSection
    {
        bool WriteSection(CPCacheFile&) override { return true; }
        bool ReadSection(CPCacheFile&, int) override { return true; }
    };
    void SetUp() override
    {
        SocialFeeTest::SetUp();
        for (ClosingSectionKind kind :
             {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2, SECTION_TREE_NODES})
            SetClosingSection(kind, &empty);
        RegisterScheduleSection();
        GetBokfData().m_IsOpen = 1;
    }
    void TearDown() override
    {
        for (int k = 0; k < SECTION_COUNT; ++k)
            SetClosingSection(static_cast<ClosingSectionKind>(k), nullptr);
        SocialFeeTest::TearDown();
    }
    bool Write(const std::string& path)
    {
        CPWriteFile file;
        return file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite) && WriteClosingFile(file) &&
               file.Close();
    }
    int Read(const std::string& path)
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
    CEmptySection empty;
};

TEST_F(SocialFeeClosingFileTest, FilledSchedulesReopenWithTheirStoredValuesAndSaveToTheSameBytes)
{
    auto* s = CreateNew<CBlkUpplupnaSocAvg_2011b>(125);
    TypeBrokenYearExample(*s);
    Type(*s, 1005, "J");
    s->Rate(1240).AssignDouble(0.25); // as if the table of that day had held another rate
    s->RecalculateAll();
    auto* c = CreateNew<CBlkUpplupnaSocAvg_2011>(124);
    Type(*c, 1020, "10000");
    Type(*c, 1660, "1,5000");
    Type(*c, 1440, "20000");
    const std::string first = (m_folder / "BlkData.bin").string();
    const std::string second = (m_folder / "BlkData2.bin").string();
    ASSERT_TRUE(Write(first));

    GetScheduleTree().DeleteAll();
    GetScheduleCollection().RemoveAll();
    ASSERT_EQ(Read(first), CLOSINGREAD_OK);
    auto* r = dynamic_cast<CBlkUpplupnaSocAvg_2011b*>(GetScheduleCollection().GetBlockInstance(125, 0));
    auto* rc = dynamic_cast<CBlkUpplupnaSocAvg_2011*>(GetScheduleCollection().GetBlockInstance(124, 0));
    ASSERT_NE(r, nullptr);
    ASSERT_NE(rc, nullptr);
    EXPECT_TRUE(r->IsYes(1010)) << "the stored answer";
    EXPECT_TRUE(r->IsYes(1005));
    EXPECT_EQ(V(r->Rate(1240)), "0.2500") << "the stored rate, not the table's";
    EXPECT_EQ(A(*r, 1460), "2500");
    EXPECT_EQ(A(*r, 6060), "3600");
    EXPECT_EQ(T(*r, 1000), "2011-01-01 - 2011-12-31");
    EXPECT_EQ(T(*r, 1991), "Avgår prel inbetalda premier");
    EXPECT_EQ(Acc(*r, 1860), 7572);
    EXPECT_EQ(A(*rc, 1700), "300");
    EXPECT_TRUE(boxes.Shown().empty());

    ASSERT_TRUE(Write(second));
    EXPECT_EQ(Bytes(second), Bytes(first));

    // Renewed period texts reload the rates, the stored switch being J.
    r->InitFromClosingData();
    EXPECT_EQ(V(r->Rate(1240)), "0.0600");
}

// A schedule constructed while a closing is read starts with 'N' and no presets.
TEST_F(SocialFeeClosingFileTest, ScheduleMadeForReadingHasNoDefaults)
{
    SetCurrentReadLevel(133);
    CBlkUpplupnaSocAvg_2011b broken;
    CBlkUpplupnaSocAvg_2011 calendar;
    SetCurrentReadLevel(-1);
    EXPECT_FALSE(broken.IsYes(1010));
    EXPECT_FALSE(calendar.IsYes(1010));
    EXPECT_EQ(broken.Account(1790).GetState(), INT_STATE_EMPTY);
    EXPECT_EQ(calendar.Account(3790).GetState(), INT_STATE_EMPTY);
}

} // namespace
