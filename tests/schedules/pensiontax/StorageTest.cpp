/*
 * Checks that pension-tax schedules come back from storage with the same values, and in many cases
 * the same bytes. The fixture surrounds the real schedule section with empty ones, writes a
 * closing file to a temporary folder, empties the global collection and reads the file again.
 * Other tests skip the file and pass section bytes straight to LoadScheduleSection, which lets
 * them choose the format level, damage single bytes or cut a record short. The year must be set
 * before a schedule is created, since its periods and factors follow from it.
 */
#include "PensionTaxTestSupport.h"

#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/ClosingSection.h"
#include "schedules/framework/BlockRegistry.h"
#include "schedules/pensiontax/Blk021.h"
#include "schedules/pensiontax/Blk021NB_2010.h"
#include "schedules/pensiontax/Blk021NB_2009.h"
#include "schedules/pensiontax/Blk021NB_2011.h"
#include "schedules/pensiontax/Blk021NH_2009.h"
#include "schedules/pensiontax/Blk021NH_2010.h"
#include "schedules/pensiontax/Blk021NH_2011.h"
#include "schedules/pensiontax/Blk121.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>

namespace {

// The closing file around the schedule section; the other sections are empty here.
class PensionTaxStorageTest : public PensionTaxTest
{
protected:
    // Reports success without touching the file, so the sections around the schedules contribute
    // no content of their own and cannot make a write or a read fail.
    struct CEmptySection : CClosingSection
    {
        bool WriteSection(CPCacheFile&) override { return true; }
        bool ReadSection(CPCacheFile&, int) override { return true; }
    };

    void SetUp() override
    {
        PensionTaxTest::SetUp();
        for (ClosingSectionKind kind :
             {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2, SECTION_TREE_NODES})
            SetClosingSection(kind, &empty);
        RegisterScheduleSection();
        GetBokfData().m_IsOpen = 1;
        // mkdtemp overwrites the six X characters in place with a unique name, so this has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/ardeno-pensiontax-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder + "/BlkData.bin";
    }
    void TearDown() override
    {
        // The section table is global and holds the address of the fixture's member "empty". Every
        // slot is cleared, the one of the schedule section included, so that no pointer outlives
        // the fixture.
        for (int k = 0; k < SECTION_COUNT; ++k)
            SetClosingSection(static_cast<ClosingSectionKind>(k), nullptr);
        std::filesystem::remove_all(folder);
        PensionTaxTest::TearDown();
    }
    void WriteClosing()
    {
        // modeCreate truncates an existing file, so one test can save several closings to the same
        // path. Close is asserted as well, because the file is opened again straight afterwards.
        CPWriteFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
        ASSERT_TRUE(WriteClosingFile(file));
        ASSERT_TRUE(file.Close());
    }
    // Removes the schedules and opens the closing file.
    int Reopen()
    {
        // Emptying the collection first means that whatever is found afterwards came from the
        // file. The result is returned and not asserted, which lets a test expect a failed read.
        GetScheduleCollection().RemoveAll();
        CPReadFile file;
        if (!file.Open(path.c_str(), CFile::modeRead))
            return CLOSINGREAD_NOT_OPENED;
        ClosingReadParams params;
        params.file = &file;
        return ReadClosingFile(params);
    }
    // Saves the closing, removes its schedules and opens the file again.
    void SaveAndReopen()
    {
        // The asserts of WriteClosing leave only that helper and not the caller. ASSERT_EQ also
        // needs a function returning void, which is why the check of the read result sits here and
        // not in Reopen.
        WriteClosing();
        ASSERT_EQ(Reopen(), CLOSINGREAD_OK);
    }
    // Saved and reopened without a message, the closing holds every value as it was and saves
    // to the same bytes.
    void ExpectReopenedUnchanged()
    {
        // Values, bytes and the number of message boxes are taken before anything is written.
        // Comparing both values and bytes catches a field that reads the same but is stored in
        // another form.
        const std::map<std::string, std::string> before = AllValues();
        const std::vector<uint8_t> bytes = SaveScheduleSection(GetScheduleCollection());
        const size_t shown = boxes.Shown().size();
        SaveAndReopen();
        EXPECT_EQ(boxes.Shown().size(), shown);
        EXPECT_EQ(AllValues(), before);
        EXPECT_EQ(SaveScheduleSection(GetScheduleCollection()), bytes);
    }
    template <class T>
    static T* First(int type)
    {
        return dynamic_cast<T*>(GetScheduleCollection().GetBlockInstance(type, 0));
    }
    // Every field of every schedule as text.
    static std::map<std::string, std::string> AllValues()
    {
        std::map<std::string, std::string> values;
        GetScheduleCollection().ForEachBlock([&](CBlkData* block) {
            for (int id : block->GetFieldMap().Keys()) {
                int kind = 0, width = 0;
                char buffer[256] = {};
                block->GetFieldValue(id, kind, width, buffer, sizeof buffer);
                // The key is type and field id, such as "119/9000". Two schedules of one type
                // would overwrite each other's entries, so the tests that compare these maps hold
                // one schedule of each type.
                values[std::to_string(block->GetTypeIndex()) + "/" + std::to_string(id)] = buffer;
            }
        });
        return values;
    }

    CEmptySection empty;
    std::string folder;
    std::string path;
};

TEST_F(PensionTaxStorageTest, DeclarationItemOfThe2010RulesSurvivesTheClosingFile)
{
    SetYear(CPDate(2010, 7, 1), CPDate(2011, 6, 30));
    CBlk021NB_2010* s = Create<CBlk021NB_2010>(119);
    ASSERT_NE(s, nullptr);
    Type(*s, 2120, "500000");
    Type(*s, 3370, "100000");
    Type(*s, 1060, "100000");
    // The item has been worked out from the three amounts by now. After the clearing and the round
    // trip, 9000 must still read 1 116, and a new schedule 123 must pick up the same figure in
    // 1340.
    s->ClearAll();
    SaveAndReopen();
    CBlk021NB_2010* reopened = First<CBlk021NB_2010>(119);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(V(*reopened, 9000), "1 116");
    CBlk021NB_2011* next = Create<CBlk021NB_2011>(123);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(V(*next, 1340), "1 116");
}

TEST_F(PensionTaxStorageTest, A2010ScheduleWithoutTheStoredItemGivesItsYearsItem)
{
    SetYear(CPDate(2010, 7, 1), CPDate(2011, 6, 30));
    CBlk021NB_2010* s = Create<CBlk021NB_2010>(119);
    ASSERT_NE(s, nullptr);
    Type(*s, 2120, "500000");
    Type(*s, 3370, "100000");
    Type(*s, 1060, "100000");
    // As a file written before the item was stored.
    s->RemoveFieldEntries(9000);
    SaveAndReopen();
    CBlk021NB_2010* reopened = First<CBlk021NB_2010>(119);
    ASSERT_NE(reopened, nullptr);
    // Loading does not fill the missing item in. Schedule 123 still arrives at 1 116 below, so the
    // figure then has to follow from the amounts typed into schedule 119.
    EXPECT_EQ(V(*reopened, 9000), "");
    CBlk021NB_2011* next = Create<CBlk021NB_2011>(123);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(V(*next, 1340), "1 116");
}

TEST_F(PensionTaxStorageTest, ReopenedScheduleKeepsItsDissolutionYear)
{
    SetYear(CPDate(2010, 1, 1), CPDate(2010, 12, 31));
    CBlk021NH_2010* s = Create<CBlk021NH_2010>(117);
    ASSERT_NE(s, nullptr);
    // The date ends the yield year after 181 of 365 days. The amount in 2150 has to be the same
    // after the reopening, which it would not be if the date were stored but the shortened year
    // forgotten.
    Type(*s, 2140, "2010-06-30");
    Type(*s, 2120, "200000");
    EXPECT_EQ(V(*s, 2150), "3 200");
    SaveAndReopen();
    CBlk021NH_2010* reopened = First<CBlk021NH_2010>(117);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(V(*reopened, 2150), "3 200");
    EXPECT_EQ(V(*reopened, 1150), "42,15");

    // The second half starts a new closing for 2011 in the same test. The old schedule has to go
    // first, or it would be saved together with the new one; the file itself is overwritten.
    GetScheduleCollection().RemoveAll();
    SetYear(CPDate(2011, 1, 1), CPDate(2011, 12, 31));
    CBlk121* yield = Create<CBlk121>(121);
    ASSERT_NE(yield, nullptr);
    Type(*yield, 2120, "200000");
    Type(*yield, 2140, "2011-03-31");
    EXPECT_EQ(V(*yield, 2150), "1 600");
    SaveAndReopen();
    CBlk121* reopenedYield = First<CBlk121>(121);
    ASSERT_NE(reopenedYield, nullptr);
    EXPECT_EQ(V(*reopenedYield, 2150), "1 600");
}

TEST_F(PensionTaxStorageTest, ReopenedScheduleOf2009KeepsItsDissolutionYear)
{
    SetYear(CPDate(2009, 1, 1), CPDate(2009, 12, 31));
    CBlk021NH_2009* s = Create<CBlk021NH_2009>(112);
    ASSERT_NE(s, nullptr);
    Type(*s, 1030, "100000");
    Type(*s, 1029, "2009-06-30");
    Type(*s, 26010, "50000");
    Type(*s, 1061, "3");
    EXPECT_EQ(V(*s, 1034), "1 000");
    const std::map<std::string, std::string> before = AllValues();
    const std::vector<uint8_t> bytes = SaveScheduleSection(GetScheduleCollection());
    SaveAndReopen();
    CBlk021NH_2009* reopened = First<CBlk021NH_2009>(112);
    ASSERT_NE(reopened, nullptr);
    // The whole year would give 2 000.
    EXPECT_EQ(V(*reopened, 1034), "1 000");
    // 1 January to 30 June is 181 days. 2 000 × 181 / 365 is about 992 while the field shows 1
    // 000, so the amount is too coarse to prove the day count and the factor is compared on its
    // own.
    EXPECT_DOUBLE_EQ(reopened->GetYieldYearFactor(), 181.0 / 365.0);
    EXPECT_EQ(AllValues(), before);
    EXPECT_EQ(SaveScheduleSection(GetScheduleCollection()), bytes);
}

TEST_F(PensionTaxStorageTest, BrokenYearFormsOf2009ReopenWithTheirValuesAndYieldBase)
{
    SetYear(CPDate(2009, 5, 1), CPDate(2010, 4, 30));
    CBlk021NB_2009* s = Create<CBlk021NB_2009>(113);
    ASSERT_NE(s, nullptr);
    Type(*s, 1030, "100000");
    // Day 184 of the year that starts on 2009-05-01, so the yield amount is about half of the
    // whole year's.
    Type(*s, 1029, "2009-10-31");
    Type(*s, 2011, "100000");
    Type(*s, 2027, "2");
    ASSERT_EQ(V(*s, 1034), "1 000");
    // Types 113 and 114 are saved in one closing, so the first record has to be read to its exact
    // end for the second one to be found.
    CBlk021NB_2009_2* wage = Create<CBlk021NB_2009_2>(114);
    ASSERT_NE(wage, nullptr);
    Type(*wage, 2069, "100000");
    Type(*wage, 1020, "300");
    const std::map<std::string, std::string> before = AllValues();
    const std::vector<uint8_t> bytes = SaveScheduleSection(GetScheduleCollection());
    SaveAndReopen();
    CBlk021NB_2009* reopened = First<CBlk021NB_2009>(113);
    ASSERT_NE(reopened, nullptr);
    // The whole year would give 2 000.
    EXPECT_EQ(V(*reopened, 1034), "1 000");
    ASSERT_NE(First<CBlk021NB_2009_2>(114), nullptr);
    EXPECT_EQ(AllValues(), before);
    EXPECT_EQ(SaveScheduleSection(GetScheduleCollection()), bytes);
}

TEST_F(PensionTaxStorageTest, TheOlderFormsSaveAndReopenToTheSameBytes)
{
    SetYear(CPDate(2008, 7, 1), CPDate(2009, 6, 30));
    const std::vector<std::pair<int, const char*>> typed = {
        {1002, "2514"}, {1003, "7533"}, {1006, "12345"}, {1020, "300"}, {1030, "100000"}, {1029, "2009-03-31"},
        {26010, "50000"}, {1035, "70"},
    };
    // The seven types are created under the same closing year, whatever year the form was made
    // for. The test is about storage, and the date typed in 1029 lies inside that year.
    for (int type : {94, 95, 107, 108, 112, 113, 114}) {
        auto* s = dynamic_cast<CPensionTaxSchedule*>(CreateInTree<CBlkData2>(type, "Löneskatt"));
        ASSERT_NE(s, nullptr) << type;
        s->InitFromClosingData();
        for (const auto& [id, text] : typed)
            Type(*s, id, text);
        // These fields exist only in some of the forms, hence the question before typing; the list
        // above is typed into all seven.
        for (int id : {1085, 2069, 2008, 2016, 2027})
            if (s->HasField(id))
                Type(*s, id, "1000");
    }
    ExpectReopenedUnchanged();
}

TEST_F(PensionTaxStorageTest, EveryTypeSavesAndReopensWithItsValues)
{
    SetYear(CPDate(2010, 7, 1), CPDate(2011, 6, 30));
    struct Typed
    {
        int type;
        std::vector<std::pair<int, const char*>> values;
    };
    const Typed typed[] = {
        {119, {{2120, "500000"}, {3370, "100000"}, {1060, "100000"}, {2140, "2011-01-31"}, {3580, "3"}}},
        {117, {{1330, "50000"}, {1340, "3"}, {1380, "100000"}, {2190, "12345"}}},
        {121, {{2190, "100000"}, {2302, "10000"}, {2303, "20000"}, {2140, "2011-03-31"}, {2120, "7000"}}},
        {122, {{1020, "13500"}, {1040, "4000"}, {1305, "500"}, {1160, "2011-05-31"}}},
        {123, {{3440, "500000"}, {3645, "J"}, {3330, "1,50"}, {5140, "2"}, {1375, "-200"}}},
    };
    for (const Typed& t : typed) {
        auto* s = dynamic_cast<CPensionTaxSchedule*>(CreateInTree<CBlkData2>(t.type, "Löneskatt"));
        ASSERT_NE(s, nullptr) << t.type;
        s->InitFromClosingData();
        for (const auto& [id, text] : t.values)
            Type(*s, id, text);
    }
    // Item 9000 must stay at 1 116, the figure reached with the values typed in the loop, although
    // 2120 now holds 1 000. The check after the reopening would fail if loading worked the item
    // out again from the new amount.
    First<CBlk021NB_2010>(119)->ClearAll();
    Type(*First<CBlk021NB_2010>(119), 2120, "1000");
    const std::map<std::string, std::string> before = AllValues();
    const std::vector<uint8_t> bytes = SaveScheduleSection(GetScheduleCollection());
    // The count is compared after the reopening, so a message shown while saving or loading fails
    // the test even if the values are right.
    const size_t shown = boxes.Shown().size();
    SaveAndReopen();
    EXPECT_EQ(boxes.Shown().size(), shown);
    EXPECT_EQ(AllValues(), before);
    EXPECT_EQ(V(*First<CBlk021NB_2010>(119), 9000), "1 116");
    EXPECT_EQ(SaveScheduleSection(GetScheduleCollection()), bytes);
    // At most one of each 2011-rules type and of the yield-tax schedule in a closing.
    for (int type : {121, 122, 123})
        EXPECT_EQ(GetInstanceLimit(type), 1) << type;
    // A limit of 0 does not mean that none may exist, since both types are created in this very
    // test.
    for (int type : {117, 119})
        EXPECT_EQ(GetInstanceLimit(type), 0) << type;
}

TEST_F(PensionTaxStorageTest, AStoredYieldTaxRecordWithOnlyItsInputs)
{
    SetYear(CPDate(2011, 1, 1), CPDate(2011, 12, 31));
    CBlk121* s = Create<CBlk121>(121);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->SetFieldText(2190, "100000", 1));
    ASSERT_TRUE(s->SetFieldText(2302, "10000", 1));
    ASSERT_TRUE(s->SetFieldText(2303, "20000", 1));
    // The record holds the four amounts and nothing else.
    for (int id : s->GetFieldMap().Keys())
        if (id != 2190 && id != 2302 && id != 2303 && id != 2304)
            s->RemoveFieldEntries(id);
    // The entries are removed just before saving, so the fields checked below other than the four
    // amounts have to be filled in by loading. The figures fit together: 100 000 + 20 000 is 120
    // 000, half of 3,25 shows as 1,62, and 1,62 % of 120 000 is 1 944, shown as 1 900.
    const std::vector<uint8_t> bytes = SaveScheduleSection(GetScheduleCollection());
    GetScheduleCollection().RemoveAll();
    ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), bytes, 133));
    CBlk121* read = First<CBlk121>(121);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(V(*read, 2190), "100 000");
    EXPECT_EQ(V(*read, 2304), "50");
    EXPECT_EQ(V(*read, 2297), "3,25");
    EXPECT_EQ(V(*read, 2306), "1,62");
    EXPECT_EQ(V(*read, 2305), "120 000");
    EXPECT_EQ(V(*read, 2210), "1 900");
    EXPECT_EQ(V(*read, 2220), "");
}

TEST_F(PensionTaxStorageTest, OlderFilesAreConvertedAfterLoading)
{
    SetYear(CPDate(2010, 7, 1), CPDate(2011, 6, 30));
    CBlk021NB_2010* s = Create<CBlk021NB_2010>(119);
    ASSERT_NE(s, nullptr);
    Type(*s, 3340, "1000");
    s->N(3210).AssignDouble(500.0);
    // OnLoaded is called by hand here, so the level it looks at has to be set first. At level 104
    // the amount in 3210 is moved into 3340: 1 000 + 500 gives 1 500 and leaves 3210 empty. The
    // level is global and is put back to -1 before the next schedule is created.
    SetCurrentReadLevel(104);
    s->OnLoaded();
    SetCurrentReadLevel(-1);
    EXPECT_EQ(V(*s, 3340), "1 500");
    EXPECT_EQ(V(*s, 3210), "");

    CBlk021NB_2011* next = Create<CBlk021NB_2011>(123);
    ASSERT_NE(next, nullptr);
    next->S(3120).SetText("gammal");
    // The border lies between 132 and 133. At 133 the stored text is kept, while at 132 it is
    // replaced by the part of the closing year that falls in 2010.
    SetCurrentReadLevel(133);
    next->OnLoaded();
    EXPECT_EQ(V(*next, 3120), "gammal");
    SetCurrentReadLevel(132);
    next->OnLoaded();
    SetCurrentReadLevel(-1);
    EXPECT_EQ(V(*next, 3120), "2010-07-01 - 2010-12-31");
}

TEST_F(PensionTaxStorageTest, OlderFilesRefreshTheirPeriodsWhenLoaded)
{
    SetYear(CPDate(2010, 7, 1), CPDate(2011, 6, 30));
    CBlk021NB_2011* s = Create<CBlk021NB_2011>(123);
    ASSERT_NE(s, nullptr);
    s->S(3120).SetText("gammal");
    const std::vector<uint8_t> bytes = SaveScheduleSection(GetScheduleCollection());
    // The same bytes are loaded twice and only the level passed in differs, so the level alone
    // decides whether the stored text survives.
    for (const auto& [level, text] : {std::pair{133, "gammal"}, {132, "2010-07-01 - 2010-12-31"}}) {
        GetScheduleCollection().RemoveAll();
        ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), bytes, level)) << level;
        CBlk021NB_2011* read = First<CBlk021NB_2011>(123);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(V(*read, 3120), text) << level;
    }
}

// ---- the first pension-cost forms and their stored periods -----------------------------------------

// The stored members as the closing file holds them: a count or a date as its text.
std::vector<uint8_t> MemberText(const std::string& text)
{
    // The layout is a length byte, a zero byte, the characters and a closing zero. "184" takes 6
    // bytes, a date such as "19970701" takes 11, and an empty text is three zero bytes. The length
    // must fit in one byte.
    std::vector<uint8_t> bytes(text.size() + 3, 0);
    bytes[0] = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), bytes.begin() + 2);
    return bytes;
}

// Joins the texts in storage order: the two day counts, the two start dates, then the two end
// dates. Two counts of three digits and four set dates make 2 × 6 + 4 × 11 = 56 bytes.
std::vector<uint8_t> Members(std::initializer_list<const char*> texts)
{
    std::vector<uint8_t> bytes;
    for (const char* text : texts) {
        const std::vector<uint8_t> one = MemberText(text);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

// The bytes that end the schedule section.
constexpr size_t kSectionEnd = 8;

// Gives the n bytes just before the section end. A section that is too short gives an empty
// result, so the comparison in the test fails without reading outside the vector.
std::vector<uint8_t> Tail(const std::vector<uint8_t>& section, size_t n)
{
    if (section.size() < n + kSectionEnd)
        return {};
    return std::vector<uint8_t>(section.end() - static_cast<std::ptrdiff_t>(n + kSectionEnd),
                                section.end() - static_cast<std::ptrdiff_t>(kSectionEnd));
}

// A closing of format level 8 holding one "021" record with nothing but its members, in the
// raw forms of that level.
std::vector<uint8_t> Level8Record()
{
    std::vector<uint8_t> b;
    // Writes the low byte first, so -1 becomes two bytes of 0xFF; u32 builds on this and writes
    // its low half first.
    auto u16 = [&](int v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto u32 = [&](int v) {
        u16(v & 0xFFFF);
        u16((v >> 16) & 0xFFFF);
    };
    // An empty text is three zero bytes here too, the same as MemberText gives for "".
    auto text = [&] { u16(0), b.push_back(0); };
    u16(34);
    // The base record: instance, modified, header, link, ids, reserved, spare, no fields.
    u16(0), u16(0), u16(-1), u16(0), u16(0), u32(0), u32(0), u16(0);
    b.insert(b.end(), 48, 0);
    u16(0), u16(-1);
    // The header record of the account-detail schedule and its empty row table.
    text(), u16(1), u16(0), u16(1), u16(0), text(), text(), u16(0), u16(0), u16(0);
    for (int i = 0; i < 6; ++i)
        u16(0);
    text(), u32(-1), text(), u32(0);
    // The two day counts (4 bytes, value, state) and the four dates (year, month, day, set).
    for (int days : {184, 181})
        u32(0), u32(days), u32(INT_STATE_VALUE);
    // The order is both starts and then both ends, as in the text form. A date takes 2 + 1 + 1 + 4
    // = 8 bytes.
    for (const CPDate& d : {CPDate(1997, 7, 1), CPDate(1998, 1, 1), CPDate(1997, 12, 31), CPDate(1998, 6, 30)}) {
        u16(d.GetYear());
        b.push_back(static_cast<uint8_t>(d.GetMonth()));
        b.push_back(static_cast<uint8_t>(d.GetDay()));
        u32(1);
    }
    u16(-1);
    return b;
}

TEST_F(PensionTaxStorageTest, TheFirstFormStoresItsPeriodsAfterTheHeaderRecord)
{
    SetYear(CPDate(1997, 7, 1), CPDate(1998, 6, 30));
    CBlk021* s = Create<CBlk021>(34);
    ASSERT_NE(s, nullptr);
    Type(*s, 1000, "100000");
    const std::vector<uint8_t> expected =
        Members({"184", "181", "19970701", "19980101", "19971231", "19980630"});
    const std::vector<uint8_t> bytes = SaveScheduleSection(GetScheduleCollection());
    EXPECT_EQ(Tail(bytes, expected.size()), expected);

    // Read back under other closing dates: the stored periods hold.
    SetYear(CPDate(1999, 1, 1), CPDate(1999, 12, 31));
    GetScheduleCollection().RemoveAll();
    ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), bytes));
    CBlk021* read = First<CBlk021>(34);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_Period1Days.GetValue(), 184);
    EXPECT_EQ(read->m_Period2End, CPDate(1998, 6, 30));
    EXPECT_EQ(V(*read, 1010), "3 880");

    // A count or a date that does not read as one is empty or unset.
    std::vector<uint8_t> damaged = bytes;
    // The members start here. Offset 2 is the first digit of "184", which turns into "x84". Offset
    // 12 skips both counts and 6 more reaches the month of the first date, giving "1997x701". The
    // lengths are untouched, so the neighbouring members still read correctly.
    const size_t at = damaged.size() - kSectionEnd - expected.size();
    damaged[at + 2] = 'x';
    damaged[at + 12 + 6] = 'x';
    GetScheduleCollection().RemoveAll();
    ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), damaged));
    read = First<CBlk021>(34);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_Period1Days.GetState(), INT_STATE_EMPTY);
    EXPECT_EQ(read->m_Period2Days.GetValue(), 181);
    EXPECT_FALSE(read->m_Period1Start.IsSet());
    EXPECT_EQ(read->m_Period2Start, CPDate(1998, 1, 1));

    // Unset dates are empty texts.
    GetScheduleCollection().RemoveAll();
    SetYear(CPDate(1998, 1, 1), CPDate(1998, 12, 31));
    ASSERT_NE(Create<CBlk021>(34), nullptr);
    // A calendar year that starts on 1998-01-01 belongs wholly to the second period: the first has
    // 0 days and no dates, the second 365 days.
    const std::vector<uint8_t> calendar = Members({"0", "365", "", "19980101", "", "19981231"});
    EXPECT_EQ(Tail(SaveScheduleSection(GetScheduleCollection()), calendar.size()), calendar);
}

TEST_F(PensionTaxStorageTest, ARecordOfLevel8HoldsTheRawMembers)
{
    // None of the periods in the record fall in this year, so the values below can only come from
    // the record.
    SetYear(CPDate(1999, 1, 1), CPDate(1999, 12, 31));
    ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), Level8Record(), 8));
    CBlk021* read = First<CBlk021>(34);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_Period1Days.GetValue(), 184);
    EXPECT_EQ(read->m_Period2Days.GetValue(), 181);
    EXPECT_EQ(read->m_Period1Start, CPDate(1997, 7, 1));
    EXPECT_EQ(read->m_Period2Start, CPDate(1998, 1, 1));
    EXPECT_EQ(read->m_Period1End, CPDate(1997, 12, 31));
    EXPECT_EQ(read->m_Period2End, CPDate(1998, 6, 30));
    // The record ends inside the last date.
    std::vector<uint8_t> cut = Level8Record();
    // The six bytes are the closing 16-bit value and the 32-bit "set" mark of the last date, whose
    // year, month and day remain.
    cut.erase(cut.end() - 6, cut.end());
    GetScheduleCollection().RemoveAll();
    EXPECT_FALSE(LoadScheduleSection(GetScheduleCollection(), cut, 8));
    EXPECT_EQ(CountSchedules(34), 0);
}

TEST_F(PensionTaxStorageTest, ARecordCutInsideTheMembersFailsTheOpenAndKeepsTheFile)
{
    SetYear(CPDate(1997, 7, 1), CPDate(1998, 6, 30));
    ASSERT_NE(Create<CBlk021>(34), nullptr);
    const std::vector<uint8_t> section = SaveScheduleSection(GetScheduleCollection());
    // The record's frame still holds, but it ends before the last date.
    std::vector<uint8_t> cut = section;
    const size_t lastDate = MemberText("19980630").size();
    cut.erase(cut.end() - static_cast<std::ptrdiff_t>(kSectionEnd + lastDate),
              cut.end() - static_cast<std::ptrdiff_t>(kSectionEnd));
    // The record length is stored low byte first at offset 10. It is lowered by the 11 bytes
    // removed and written back, so the frame agrees with the shortened data and the failure has to
    // come from reading the members.
    uint32_t length = cut[10] | cut[11] << 8 | cut[12] << 16 | static_cast<uint32_t>(cut[13]) << 24;
    length -= static_cast<uint32_t>(lastDate);
    for (int i = 0; i < 4; ++i)
        cut[10 + i] = static_cast<uint8_t>(length >> (8 * i));
    GetScheduleCollection().RemoveAll();
    EXPECT_FALSE(LoadScheduleSection(GetScheduleCollection(), cut));
    EXPECT_EQ(CountSchedules(34), 0);

    // In the closing file: the last date's length runs past the record.
    GetScheduleCollection().RemoveAll();
    ASSERT_NE(Create<CBlk021>(34), nullptr);
    WriteClosing();
    std::vector<uint8_t> bytes;
    {
        // The inner block closes the stream before the same path is opened for writing further
        // down.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The members and the end of the section, as the section alone holds them.
    const std::vector<uint8_t> tail(section.end() - static_cast<std::ptrdiff_t>(kSectionEnd + 40), section.end());
    const auto at = std::search(bytes.begin(), bytes.end(), tail.begin(), tail.end());
    ASSERT_NE(at, bytes.end());
    // From the start of the pattern this is 48 - 8 - 11 = 29 bytes on, the length byte of the last
    // date.
    const size_t lengthAt = static_cast<size_t>(at - bytes.begin()) + tail.size() - kSectionEnd - lastDate;
    // 64 characters are claimed where 8 are stored, while the file keeps its size and the record
    // its stated length.
    bytes[lengthAt] = 0x40;
    // The stream is a temporary and closes at the end of the statement, so the changed bytes are
    // on disk before Reopen reads them.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                 static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(Reopen(), CLOSINGREAD_FAILED);
    std::ifstream again(path, std::ios::binary);
    const std::vector<uint8_t> after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    // A failed open must leave the file byte for byte as it was and not save the emptied closing
    // over it.
    EXPECT_EQ(after, bytes);
}

TEST_F(PensionTaxStorageTest, AllNineOlderFormsSaveAndReopenToTheSameBytes)
{
    SetYear(CPDate(1997, 7, 1), CPDate(1998, 6, 30));
    const std::vector<std::pair<int, const char*>> older = {
        {1002, "2514"}, {1003, "7533"}, {1006, "12345"}, {1020, "300"}, {1030, "100000"}, {1029, "1998-03-31"},
    };
    const std::vector<std::pair<int, const char*>> first = {
        {500, "2514"}, {1533, "2944"}, {1000, "100000"}, {1080, "2,50"}, {5000, "1,50"}, {1190, "10000"},
        {1270, "40000"}, {1410, "50000"}, {1420, "90"}, {1540, "25"},
    };
    for (int type : {34, 86, 94, 95, 107, 108, 112, 113, 114}) {
        auto* s = dynamic_cast<CPensionTaxSchedule*>(CreateInTree<CBlkData2>(type, "Löneskatt"));
        ASSERT_NE(s, nullptr) << type;
        s->InitFromClosingData();
        // The condition covers both types before the choice, so 34 and 86 get the first list and
        // the other seven the older one. HasField skips ids that a form does not have.
        for (const auto& [id, text] : type == 34 || type == 86 ? first : older)
            if (s->HasField(id))
                Type(*s, id, text);
    }
    ExpectReopenedUnchanged();
    // 1 July to 31 December 1997 is 184 days. The stored periods are checked on both of the first
    // forms, since AllValues looks only at the fields in the field map.
    EXPECT_EQ(First<CBlk021>(34)->m_Period1Days.GetValue(), 184);
    EXPECT_EQ(First<CBlk021Gml>(86)->m_Period1End, CPDate(1997, 12, 31));
}

} // namespace
