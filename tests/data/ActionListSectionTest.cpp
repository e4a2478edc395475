/*
 * Writes action lists to a real temporary file and reads them back, once through the sections' own
 * writer and otherwise from integers and texts put down by hand. Roundtrip takes the writing as a
 * callback, closes the file and opens the same path again for the caller to read. Writing uses the
 * shared sections from GetActionListSection, while reading fills fresh local ones, so nothing left
 * in memory can pass for file content. TearDown empties the shared sections and unregisters them
 * for the tests that follow.
 */
#include "DataTestSupport.h"

#include "data/ActionListSection.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <functional>

namespace {

class ActionListSection : public DataTest
{
protected:
    // Writes the bytes into a file and opens it for reading.
    void Roundtrip(const std::function<void(CPCacheFile&)>& write, CPReadFile& in)
    {
        const std::string path = folder.File("actions.bin");
        {
            CPWriteFile out;
            ASSERT_TRUE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
            out.EnableWriteCache();
            write(out);
            // With the write cache on, bytes may wait in memory until the file is closed, so the
            // reader opens only after this.
            out.Close();
        }
        ASSERT_TRUE(in.Open(path.c_str(), CFile::typeBinary | CFile::modeRead));
        in.EnableReadCache();
    }
    TempFolder folder;
    void TearDown() override
    {
        for (ClosingSectionKind kind : {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2})
        {
            GetActionListSection(kind).ResetSection();
            SetClosingSection(kind, nullptr);
        }
        DataTest::TearDown();
    }
};

} // namespace

// The posts come back as they were written, and the sections after them are read again.
TEST_F(ActionListSection, PostsSurviveASaveAndTheRestOfTheFileIsRead)
{
    RegisterActionListSections();
    CActionPostRecord post;
    post.nr = 12;
    post.sortOrder = 1200;
    post.kontroll = "Stäm av kassan";
    post.klar = 1;
    post.datum = "2013-01-15";
    post.kommentarFgAr = "Förra året";
    post.fromPrevYear = 1;
    GetActionListSection(SECTION_STANDARD_ACTIONS).posts.push_back(post);
    CPReadFile file;
    Roundtrip([](CPCacheFile& out) {
        ASSERT_TRUE(GetActionListSection(SECTION_SCHEDULE_ACTIONS).WriteSection(out));
        ASSERT_TRUE(GetActionListSection(SECTION_STANDARD_ACTIONS).WriteSection(out));
    }, file);
    file.SetVersion(133);
    CActionListSection schedule(278), general(57);
    // Sections are read in the order they were written. The empty one must use up exactly its own
    // bytes, or the next would start in the wrong place.
    ASSERT_TRUE(schedule.ReadSection(file, 133));
    ASSERT_TRUE(general.ReadSection(file, 133));
    EXPECT_TRUE(schedule.posts.empty());
    ASSERT_EQ(general.posts.size(), 1u);
    EXPECT_EQ(general.posts[0].kontroll, "Stäm av kassan");
    EXPECT_EQ(general.posts[0].sortOrder, 1200u);
    EXPECT_EQ(general.posts[0].kommentarFgAr, "Förra året");
    EXPECT_EQ(general.posts[0].fromPrevYear, 1u);
    EXPECT_EQ(file.GetRemaining(), 0u);
}

TEST_F(ActionListSection, OlderPostsAreRenumberedAndBadCountsRefused)
{
    struct Case
    {
        unsigned nr;
        unsigned expectedNr, expectedSort;
    };
    // 56 keeps its number and sorts at 56 * 100 = 5600. 57 moves up by 10000 to 10057 and sorts at
    // 10570. 0xFFFFFFF0 plus 10000 would pass the 32-bit range, so both values stop at 0xFFFFFFFF.
    for (Case c : {Case{56, 56, 5600}, Case{57, 10057, 10570}, Case{0xFFFFFFF0u, 0xFFFFFFFFu, 0xFFFFFFFFu}})
    {
        SCOPED_TRACE(c.nr);
        CPReadFile file;
        Roundtrip([&c](CPCacheFile& out) {
            out.WriteInt(1);
            out.WriteInt(c.nr);
            out.WriteString("");
            out.WriteInt(0);
            out.WriteInt(0);
            out.WriteString("");
            out.WriteInt(0);
            for (int i = 0; i < 4; ++i)
                out.WriteString("");
            out.WriteInt(0);
        }, file);
        file.SetVersion(107);
        CActionListSection general(57);
        // Version 107: no sort order, no texts of the previous year.
        ASSERT_TRUE(general.ReadSection(file, 107));
        ASSERT_EQ(general.posts.size(), 1u);
        EXPECT_EQ(general.posts[0].nr, c.expectedNr);
        EXPECT_EQ(general.posts[0].sortOrder, c.expectedSort);
    }
    // A count the file cannot hold.
    CPReadFile file;
    Roundtrip([](CPCacheFile& out) {
        // A million posts are announced but one integer follows: the read must fail and leave the
        // list empty.
        out.WriteInt(1000000);
        out.WriteInt(1);
    }, file);
    file.SetVersion(133);
    CActionListSection schedule(278);
    EXPECT_FALSE(schedule.ReadSection(file, 133));
    EXPECT_TRUE(schedule.posts.empty());
}
