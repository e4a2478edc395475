/*
 * Checks that schedules survive being stored, both through a whole closing file and as single
 * records in memory. The first test fills one schedule of every listed type, writes, empties the
 * collection, reads back, and requires equal values and equal bytes on the second write. The
 * second test works on the liquid-funds record alone, cutting and rebuilding its row tables by
 * hand to cover short, long, damaged and older data. Collection, shared data and read level are
 * global, so each has to be put back after use.
 */
#include "../framework/ClosingFileTestSupport.h"
#include "BalanceTestSupport.h"

#include "data/ClosingFileValues.h"
#include "schedules/framework/MemoryFile.h"
#include "schedules/framework/StoredRecord.h"

#include <map>
#include <memory>

namespace {

constexpr int kTypes[] = {40, 7, 8, 41, 11, 82, 17, 16, 15, 72, 64, 65, 44, 66, 67, 43, 104, 106};

class StorageTest : public BalanceTest
{
protected:
    void SetUp() override
    {
        BalanceTest::SetUp();
        closingFile = std::make_unique<CScheduleClosingFile>();
        GetBokfData().m_IsOpen = 1;
    }
    // Schedules go first and the base class last, the reverse of the set-up, so nothing is left in
    // the shared collection for the next test.
    void TearDown() override
    {
        GetScheduleCollection().RemoveAll();
        GetBokfData().Reset();
        closingFile.reset();
        BalanceTest::TearDown();
    }
    // Keyed by type and field id together, since the same ids occur in several types. Only
    // instance 0 is read, and a type without one adds nothing.
    static std::map<std::pair<int, int>, std::string> Values()
    {
        std::map<std::pair<int, int>, std::string> values;
        for (int type : kTypes)
            if (CBlkData* s = GetScheduleCollection().GetBlockInstance(type, 0))
                for (int id : s->GetFieldMap().Keys())
                    values[{type, id}] = F(*s, id);
        return values;
    }
    static std::vector<uint8_t> RecordOf(CBlkData& s)
    {
        CMemoryFile file;
        EXPECT_TRUE(s.WriteData(file));
        return file.Bytes();
    }
    // One "|" per table, then "x" for a taken and "." for a free entry: "|x..|..|..|..." means
    // that only the first row of table 0 is in use.
    static std::string Entries(CBlk061& s)
    {
        std::string out;
        for (int t = 0; t < CBlk061::kTables; ++t) {
            out += "|";
            for (int i = 0; i < s.Table(t).GetCount(); ++i)
                out += s.Table(t).IsTaken(i) ? "x" : ".";
        }
        return out;
    }
    std::unique_ptr<CScheduleClosingFile> closingFile;
};

// A distinct value per field that its kind reads.
std::string SampleFor(int kind, int id)
{
    // Field 1200 gets "T200", "1201", "2013-12-10" or "1200,25", depending on its kind. The day
    // stays within 10 to 29, so every date is valid.
    switch (kind & FIELD_KIND_MASK) {
    case KIND_TEXT: return "T" + std::to_string(id % 1000);
    case KIND_LONG: return std::to_string(id % 9000 + 1);
    case KIND_DATE: return "2013-12-" + std::to_string(10 + id % 20);
    default: return std::to_string(id % 5000) + ",25";
    }
}

TEST_F(StorageTest, OneScheduleOfEveryTypeWithEveryFieldSetSavesReopensAndSavesTheSameBytes)
{
    CClosingBlkCollection& closing = GetScheduleCollection();
    for (int type : kTypes) {
        ASSERT_EQ(closing.CreateBlock(type, false, true), 0) << type;
        CBlkData* s = closing.GetBlockInstance(type, 0);
        ASSERT_NE(s, nullptr);
        // Pages are added before the fields are filled, because each page brings its own ids into
        // the field map.
        if (type == 40 || type == 8) {
            auto* list = dynamic_cast<CInvoiceList*>(s);
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(list->AddPage(false));
            ASSERT_TRUE(list->AddPage(false));
        }
        if (type == 43) {
            ASSERT_TRUE(dynamic_cast<CBlkData2*>(s)->AddPage(false));
        }
        for (int id : s->GetFieldMap().Keys()) {
            const CIDOTabEntry* entry = s->FindFieldEntry(id);
            // Taking the page offset off lets one range test serve the fields of all pages.
            const int local = id % kPageIdStep;
            if (local < 500 || local >= HDR_PREPARED_BY || entry->flags != FIELD_EDITABLE)
                continue;
            ASSERT_TRUE(s->SetFieldText(id, SampleFor(entry->kind, id).c_str(), 1)) << type << " " << id;
        }
        s->Calculate(0, 0);
    }
    // A cash count linked to the liquid-funds schedule, so that a table holds an entry.
    auto* funds = dynamic_cast<CBlk061*>(closing.GetBlockInstance(72, 0));
    ASSERT_NE(funds, nullptr);
    closing.GetBlockInstance(11, 0)->SetLink(72, 0);
    ASSERT_EQ(Entries(*funds), "|x..|..|..|...");
    // Collected after the link is made, so that the texts the cash count puts into its row are
    // compared too.
    const auto values = Values();
    // Guards against a comparison of two nearly empty maps, which would pass without proving
    // anything.
    ASSERT_GT(values.size(), 2400u);
    ASSERT_TRUE(closingFile->Write());
    const auto first = closingFile->OnDisk();

    // With the collection emptied, whatever is found after Read must have come from the file.
    closing.RemoveAll();
    GetBokfData().Reset();
    ASSERT_EQ(closingFile->Read(), CLOSINGREAD_OK);
    for (int type : kTypes)
        ASSERT_EQ(closing.GetCount(type), 1) << type;
    EXPECT_EQ(dynamic_cast<CInvoiceList*>(closing.GetBlockInstance(40, 0))->GetPageCount(), 3);
    EXPECT_EQ(dynamic_cast<CInvoiceList*>(closing.GetBlockInstance(8, 0))->GetPageCount(), 3);
    auto* loans = dynamic_cast<CBlk034*>(closing.GetBlockInstance(43, 0));
    ASSERT_NE(loans, nullptr);
    EXPECT_EQ(loans->GetPageCount(), 2);
    EXPECT_EQ(loans->GetRowInfo().GetCount(), 70);
    EXPECT_EQ(Values(), values);
    funds = dynamic_cast<CBlk061*>(closing.GetBlockInstance(72, 0));
    ASSERT_NE(funds, nullptr);
    EXPECT_EQ(Entries(*funds), "|x..|..|..|...");
    ASSERT_TRUE(closingFile->Write());
    EXPECT_EQ(closingFile->OnDisk(), first);
}

TEST_F(StorageTest, LiquidFundsTablesFollowTheFrameworkDataFromLevel17)
{
    CBlk061* funds = Make<CBlk061>(72, "Likvida medel");
    ASSERT_NE(funds, nullptr);
    ASSERT_NE(CreateInTree<CBlk010>(11, "Kassa", 72, funds->GetUniqueId()), nullptr);
    ASSERT_NE(CreateInTree<CBlk013413>(16, "Checkräkning", 72, funds->GetUniqueId()), nullptr);
    // The type 11 schedule takes a row in table 0 and the type 16 schedule one in table 2.
    ASSERT_EQ(Entries(*funds), "|x..|..|x.|...");
    const std::vector<uint8_t> record = RecordOf(*funds);
    // Four tables of 3, 2, 2 and 3 entries of 12 bytes, each with its count.
    constexpr size_t kTableBytes = 4 * 4 + 10 * 12;
    ASSERT_GT(record.size(), kTableBytes);
    // The tables end the record, so counting 136 bytes back from its end gives the offset of the
    // first count.
    const size_t cash = record.size() - kTableBytes;
    EXPECT_EQ(ReadLE32(&record[cash]), 3);

    CBlk061 copy;
    {
        CMemoryFile file(record);
        EXPECT_TRUE(copy.ReadData(file));
    }
    EXPECT_EQ(Entries(copy), "|x..|..|x.|...");
    EXPECT_EQ(RecordOf(copy), record);

    // A shorter table is filled up with free entries, a longer one keeps its extra entries.
    {
        std::vector<uint8_t> shorter(record.begin(), record.begin() + static_cast<long>(cash));
        // Table 0 shrinks to a count of 1 and its taken first entry, the 12 bytes after the
        // original count. Reading has to add two free entries.
        const uint8_t one[] = {1, 0, 0, 0};
        shorter.insert(shorter.end(), one, one + 4);
        shorter.insert(shorter.end(), record.begin() + static_cast<long>(cash) + 4,
                       record.begin() + static_cast<long>(cash) + 16);
        const uint8_t four[] = {4, 0, 0, 0};
        shorter.insert(shorter.end(), four, four + 4);
        // The last 12 bytes of the record are a free entry of table 3. Four copies give table 1
        // two entries more than its usual 2.
        for (int i = 0; i < 4; ++i)
            shorter.insert(shorter.end(), record.end() - 12, record.end());
        for (int i = 0; i < 2; ++i) {
            const uint8_t zero[] = {0, 0, 0, 0};
            shorter.insert(shorter.end(), zero, zero + 4);
        }
        CBlk061 odd;
        CMemoryFile file(shorter);
        EXPECT_TRUE(odd.ReadData(file));
        EXPECT_EQ(Entries(odd), "|x..|....|..|...");
        EXPECT_EQ(odd.Table(1).GetCount(), 4);
    }

    // A cash table whose count the record cannot hold fails the read.
    {
        std::vector<uint8_t> damaged = record;
        // That many entries of 12 bytes would need over three billion bytes.
        WriteLE32(&damaged[cash], 0x10000000);
        CBlk061 broken;
        CMemoryFile file(damaged);
        EXPECT_FALSE(broken.ReadData(file));
    }

    // A file of level 16 holds no tables: every row starts free.
    {
        // The framework's part as that level wrote it: a 16-bit account, no proposal mark.
        std::vector<uint8_t> old;
        // Low byte first, the order in which the record stores its numbers.
        auto u16 = [&](int v) {
            old.push_back(static_cast<uint8_t>(v & 0xFF));
            old.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        };
        auto text = [&] {
            u16(0);
            old.push_back(0);
        };
        text();          // schedule number
        u16(1);          // page empty
        u16(0);          // page
        u16(1);          // account empty
        u16(0);          // account
        text();          // prepared by
        text();          // date
        for (int i = 0; i < 9; ++i)
            u16(0);      // status, reserved number and flag, six reserved words
        text();          // name
        u16(0xFFFF);     // main row -1
        u16(0xFFFF);
        text();          // comment
        u16(0);          // row table: no entries
        u16(0);
        // The tables, taken entries included, are appended all the same. That every row still
        // comes out free shows that level 16 does not read them.
        old.insert(old.end(), record.begin() + static_cast<long>(cash), record.end());
        CBlk061 early;
        SetCurrentReadLevel(16);
        CMemoryFile file(old);
        EXPECT_TRUE(early.ReadData(file));
        // The level is global and would otherwise apply to later reads as well.
        SetCurrentReadLevel(-1);
        EXPECT_EQ(Entries(early), "|...|..|..|...");
    }
}

} // namespace
