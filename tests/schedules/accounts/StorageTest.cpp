/*
 * Fills one schedule of each fixed-row type, writes the closing file, empties the memory and reads
 * the file back. Values must then give the same texts, and a second write the same bytes. The
 * schedules and the bookkeeping data are global, so the fixture clears them around the test.
 */
#include "../framework/ClosingFileTestSupport.h"
#include "AccountsTestSupport.h"

#include <map>
#include <memory>

namespace {

// The closing file around the schedule section, with one schedule of every fixed-row type and
// every field of it set.
class StorageTest : public FixedRowTest
{
protected:
    void SetUp() override
    {
        FixedRowTest::SetUp();
        closingFile = std::make_unique<CScheduleClosingFile>();
        GetBokfData().m_IsOpen = 1;
    }
    void TearDown() override
    {
        // The global data outlives the fixture and is emptied before the closing file object and
        // the base fixture go.
        GetScheduleCollection().RemoveAll();
        GetBokfData().Reset();
        closingFile.reset();
        FixedRowTest::TearDown();
    }
    // Every field's text, by type and id.
    static std::map<std::pair<int, int>, std::string> Values()
    {
        // The type is part of the key because ids such as 1000 recur in several types.
        std::map<std::pair<int, int>, std::string> values;
        for (const FixedRowMember* m : FixedRowMembers())
            if (CBlkData* s = GetScheduleCollection().GetBlockInstance(m->typeIndex, 0))
                for (int id : s->GetFieldMap().Keys())
                    if (id >= 500 && id < HDR_PREPARED_BY)
                        values[{m->typeIndex, id}] = F(*s, id);
        return values;
    }
    std::unique_ptr<CScheduleClosingFile> closingFile;
};

// A distinct value per field that its kind reads.
std::string SampleFor(int kind, int id)
{
    // The samples keep within the field limits: a text has at most four characters, a number lies
    // between 1 and 9000, and the day between 10 and 29. Id 1334 gives "T334", 1335 or 2013-12-24,
    // depending on kind.
    switch (kind & FIELD_KIND_MASK) {
    case KIND_TEXT: return "T" + std::to_string(id % 1000);
    case KIND_LONG: return std::to_string(id % 9000 + 1);
    case KIND_DATE: return "2013-12-" + std::to_string(10 + id % 20);
    case KIND_YESNO: return id % 2 ? "J" : "N";
    default: return std::to_string(id) + ",25";
    }
}

TEST_F(StorageTest, EveryTypeWithEveryFieldSetSavesReopensAndSavesTheSameBytes)
{
    CClosingBlkCollection& closing = GetScheduleCollection();
    for (const FixedRowMember* m : FixedRowMembers()) {
        ASSERT_EQ(closing.CreateBlock(m->typeIndex, false, true), 0) << m->code;
        CBlkData* s = closing.GetBlockInstance(m->typeIndex, 0);
        ASSERT_NE(s, nullptr);
        for (int id : s->GetFieldMap().Keys()) {
            if (id >= 500 && id < HDR_PREPARED_BY) {
                ASSERT_TRUE(s->SetFieldText(id, SampleFor(s->FindFieldEntry(id)->kind, id).c_str(), 1)) << id;
            }
        }
        // As reading does, so that the computed fields agree with their rows.
        s->Calculate(0, 0);
    }
    const auto values = Values();
    // Guards against comparing two nearly empty maps, which would also be equal.
    ASSERT_GT(values.size(), 3700u);
    ASSERT_TRUE(closingFile->Write());
    const auto first = closingFile->OnDisk();

    // Memory is wiped first, so what Values finds afterwards must come from the file.
    closing.RemoveAll();
    GetBokfData().Reset();
    ASSERT_EQ(closingFile->Read(), CLOSINGREAD_OK);
    for (const FixedRowMember* m : FixedRowMembers()) {
        ASSERT_EQ(closing.GetCount(m->typeIndex), 1) << m->code;
        EXPECT_NE(dynamic_cast<CFixedRowSchedule*>(closing.GetBlockInstance(m->typeIndex, 0)), nullptr);
    }
    EXPECT_EQ(Values(), values);
    ASSERT_TRUE(closingFile->Write());
    // Also covers what Values leaves out, such as the page header and footer.
    EXPECT_EQ(closingFile->OnDisk(), first);
}

} // namespace
