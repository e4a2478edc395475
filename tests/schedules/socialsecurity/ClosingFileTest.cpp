/*
 * Saves filled schedules to a closing file on disk, empties the closing, reads the file back and
 * checks that the stored values win over defaults and table rates. The fixture registers the real
 * schedule section and puts one shared stub in four other sections, so Write and Read go through
 * the ordinary file routines. Schedules live in a shared collection and tree, which must both be
 * emptied before a read; the results are then fetched from the collection by type. Two tests save
 * a second time and compare bytes, and two follow a declaration item from one year's forms into
 * the next.
 */
#include "SocialFeeTestSupport.h"

#include "data/ClosingFile.h"
#include "data/ClosingSection.h"
#include "data/NewClosing.h"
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
    // Reports success without touching the file, so the written and the read side stay in step:
    // nothing is written for these sections and nothing is consumed for them.
    struct CEmptySection : CClosingSection
    {
        bool WriteSection(CPCacheFile&) override { return true; }
        bool ReadSection(CPCacheFile&, int) override { return true; }
    };
    void SetUp() override
    {
        SocialFeeTest::SetUp();
        // The four kinds share the address of one fixture member. That works because the stub
        // keeps no state, but it ties the registration to the lifetime of the fixture.
        for (ClosingSectionKind kind :
             {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2, SECTION_TREE_NODES})
            SetClosingSection(kind, &empty);
        RegisterScheduleSection();
        GetBokfData().m_IsOpen = 1;
    }
    void TearDown() override
    {
        // Clears every kind, not only the four stubs. GoogleTest destroys the fixture after each
        // test, so a pointer to its stub left registered would dangle in the next one.
        for (int k = 0; k < SECTION_COUNT; ++k)
            SetClosingSection(static_cast<ClosingSectionKind>(k), nullptr);
        SocialFeeTest::TearDown();
    }
    bool Write(const std::string& path)
    {
        CPWriteFile file;
        // The closing of the file is part of the result: an error that first shows in Close makes
        // Write return false. A failed open or write stops the chain, and Close is then not called
        // here.
        return file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite) && WriteClosingFile(file) &&
               file.Close();
    }
    int Read(const std::string& path)
    {
        CPReadFile file;
        // A file that cannot be opened gives the same result code as a failed read, so callers
        // compare with CLOSINGREAD_OK only.
        if (!file.Open(path.c_str(), CFile::modeRead))
            return CLOSINGREAD_FAILED;
        ClosingReadParams params;
        params.file = &file;
        return ReadClosingFile(params);
    }
    // The closing emptied and read again from the file.
    void Reopen(const std::string& path)
    {
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        // A fatal assertion in a helper ends only the helper, not the test that called it. The
        // tests therefore check the fetched pointers for null before they use them.
        ASSERT_EQ(Read(path), CLOSINGREAD_OK);
    }
    // The first schedule of the type in the closing.
    template <class T>
    static T* Stored(int type)
    {
        // Gives null both when no schedule of the type exists and when the object has another
        // class, so a null check on the result also proves the class that the reader made.
        return dynamic_cast<T*>(GetScheduleCollection().GetBlockInstance(type, 0));
    }
    static std::vector<uint8_t> Bytes(const std::filesystem::path& path)
    {
        // Binary mode keeps line-end translation from hiding a difference. A file that cannot be
        // opened gives an empty vector, and two of those compare equal, so both writes are
        // asserted before the comparison.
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
    // Set directly on the field after all typing, since a renewal of the rates would replace it.
    // The table rate is 0.06, as the end of the test shows, so 0.25 after reading can only come
    // from the file. The amounts are recalculated by hand to go with it.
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
    // Reading must not raise a message box, whatever the stored values are.
    EXPECT_TRUE(boxes.Shown().empty());

    ASSERT_TRUE(Write(second));
    // Equal bytes also cover the fields that are not checked one by one: a value lost, defaulted
    // or recalculated differently while reading would change the second file.
    EXPECT_EQ(Bytes(second), Bytes(first));

    // Renewed period texts reload the rates, the stored switch being J.
    r->InitFromClosingData();
    EXPECT_EQ(V(r->Rate(1240)), "0.0600");
}

// A schedule constructed while a closing is read starts with 'N' (no) and no presets.
TEST_F(SocialFeeClosingFileTest, ScheduleMadeForReadingHasNoDefaults)
{
    // The read level is global state that the constructors look at, so it is set before the five
    // objects are made. It goes back to -1 straight after them, or later schedules would also come
    // up without presets.
    SetCurrentReadLevel(133);
    CBlkUpplupnaSocAvg_2011b broken;
    CBlkUpplupnaSocAvg_2011 calendar;
    CBlkUpplupnaSocAvg_2010b broken2010;
    CBlkUpplupnaSocAvg_2010 calendar2010;
    CBlkUpplupnaSocAvg first;
    SetCurrentReadLevel(-1);
    EXPECT_FALSE(broken.IsYes(1010));
    EXPECT_FALSE(calendar.IsYes(1010));
    EXPECT_FALSE(broken2010.IsYes(1640));
    EXPECT_FALSE(calendar2010.IsYes(1640));
    EXPECT_FALSE(first.IsYes(1940));
    EXPECT_EQ(broken.Account(1790).GetState(), INT_STATE_EMPTY);
    EXPECT_EQ(calendar.Account(3790).GetState(), INT_STATE_EMPTY);
    EXPECT_EQ(broken2010.Account(1501).GetState(), INT_STATE_EMPTY);
    EXPECT_EQ(calendar2010.Account(3190).GetState(), INT_STATE_EMPTY);
}

// The older forms: one filled schedule of each type survives the closing file unchanged.
TEST_F(SocialFeeClosingFileTest, OlderFormsReopenWithTheirStoredValuesAndSaveToTheSameBytes)
{
    SetFiscalYear(CPDate(2009, 7, 1), CPDate(2010, 6, 30));
    auto* broken = CreateNew<CBlkUpplupnaSocAvg_2010b>(118);
    TypeBroken2010Example(*broken);
    // Set directly to a value that differs from the 7198 in 2210, so the check after reading shows
    // that 9000 has its own place in the file and is not derived from 2210.
    broken->Amount(9000).SetFromDouble(1234.0);
    auto* calendar = CreateNew<CBlkUpplupnaSocAvg_2010>(116);
    Type(*calendar, 1001, "100000");
    auto* first = CreateNew<CBlkUpplupnaSocAvg>(100);
    Type(*first, 1001, "500000");
    Type(*first, 1870, "2951");
    auto* second = CreateNew<CBlkUpplupnaSocAvg_2>(111);
    // The switch must be off before the rate is typed, because J keeps the table rates locked.
    Type(*second, 1940, "N");
    Type(*second, 1101, "1,0000");
    const std::string path1 = (m_folder / "BlkData.bin").string();
    const std::string path2 = (m_folder / "BlkData2.bin").string();
    ASSERT_TRUE(Write(path1));

    Reopen(path1);
    auto* rb = Stored<CBlkUpplupnaSocAvg_2010b>(118);
    auto* rc = Stored<CBlkUpplupnaSocAvg_2010>(116);
    auto* r1 = Stored<CBlkUpplupnaSocAvg>(100);
    auto* r2 = Stored<CBlkUpplupnaSocAvg_2>(111);
    ASSERT_NE(rb, nullptr);
    ASSERT_NE(rc, nullptr);
    ASSERT_NE(r1, nullptr);
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(A(*rb, 9000), "1234");
    EXPECT_EQ(A(*rb, 2210), "7198");
    // The broken-year example leaves the switch at N and the calendar form keeps its default J.
    // The pair shows that the locks, which follow the switch, are set up again after reading in
    // both positions.
    EXPECT_FALSE(rb->IsYes(1640));
    EXPECT_FALSE(Locked(*rb, 1101));
    EXPECT_TRUE(rc->IsYes(1640));
    EXPECT_TRUE(Locked(*rc, 1101)) << "the lock of the stored switch";
    // The rate for 2009 is 0.5 percent: 100000 * 0.5 / 100 = 500. The first form below gives 2500
    // from 500000 in the same way.
    EXPECT_EQ(A(*rc, 1201), "500");
    EXPECT_EQ(A(*r1, 1201), "2500");
    EXPECT_EQ(Acc(*r1, 1870), 2951);
    EXPECT_EQ(V(r2->Rate(1101)), "1.0000");
    EXPECT_FALSE(Locked(*r2, 1101));
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_TRUE(Write(path2));
    EXPECT_EQ(Bytes(path2), Bytes(path1));
}

// A closing made from one holding the 2010 forms keeps their declaration items through the
// save, and the 2011 forms created in it take them.
TEST_F(SocialFeeClosingFileTest, DeclarationItemCarriesIntoTheNewClosingsForms)
{
    SetFiscalYear(CPDate(2009, 7, 1), CPDate(2010, 6, 30));
    auto* broken = CreateNew<CBlkUpplupnaSocAvg_2010b>(118);
    TypeBroken2010Example(*broken);
    auto* calendar = CreateNew<CBlkUpplupnaSocAvg_2010>(116);
    TypeCalendar2010Example(*calendar);
    ASSERT_EQ(A(*calendar, 2210), "17902");

    // The host is a local object, so the previous one is put back as soon as the walk is done;
    // otherwise the global pointer would outlive it.
    CScheduleTreeClosingHost walk;
    CNewClosingHost* previous = SetNewClosingHost(&walk);
    ClearSchedulesForNewYear();
    SetNewClosingHost(previous);
    // Clearing recalculates 2210 to 0 from the emptied rows. From here on the old figure exists
    // only in 9000, which is what has to survive the save.
    EXPECT_EQ(A(*broken, 2210), "0");
    const std::string path = (m_folder / "BlkData.bin").string();
    ASSERT_TRUE(Write(path));
    Reopen(path);
    auto* rb = Stored<CBlkUpplupnaSocAvg_2010b>(118);
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(A(*rb, 9000), "7198");

    // The year that follows the stored forms. The new forms look up the item when they are
    // created, so the year is moved and the old forms are in the collection before CreateNew runs.
    SetFiscalYear(CPDate(2010, 7, 1), CPDate(2011, 6, 30));
    auto* next = CreateNew<CBlkUpplupnaSocAvg_2011b>(125);
    auto* nextCalendar = CreateNew<CBlkUpplupnaSocAvg_2011>(124);
    ASSERT_NE(next, nullptr);
    ASSERT_NE(nextCalendar, nullptr);
    // Each new form takes the item of its own kind: the broken-year 7198 goes from 118 to 125, the
    // calendar-year 17902 from 116 to 124.
    EXPECT_EQ(A(*next, 6030), "7198");
    EXPECT_EQ(A(*nextCalendar, 3960), "17902");
}

// A schedule never carried (as one from a file without field 9000) hands over its 2210.
TEST_F(SocialFeeClosingFileTest, WithoutACarriedItemTheNewFormTakesTheDeclarationItem)
{
    SetFiscalYear(CPDate(2009, 7, 1), CPDate(2010, 6, 30));
    auto* broken = CreateNew<CBlkUpplupnaSocAvg_2010b>(118);
    TypeBroken2010Example(*broken);
    const std::string path = (m_folder / "BlkData.bin").string();
    ASSERT_TRUE(Write(path));
    Reopen(path);
    auto* rb = Stored<CBlkUpplupnaSocAvg_2010b>(118);
    ASSERT_NE(rb, nullptr);
    // Empty is not the same as 0 here: an empty 9000 means that nothing was carried, and the new
    // form falls back on 2210.
    EXPECT_EQ(A(*rb, 9000), "empty");
    auto* next = CreateNew<CBlkUpplupnaSocAvg_2011b>(125);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(A(*next, 6030), "7198");
}

} // namespace
