#include "../framework/ClosingFileTestSupport.h"
#include "PayrollTestSupport.h"

#include "schedules/payroll/Blk070Support.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The closing file around the schedule section (the other sections empty), with one filled
// schedule of every payroll type.
class PayrollStorageTest : public PayrollScheduleTest
{
protected:
    using Bytes = std::vector<uint8_t>;

    void SetUp() override
    {
        PayrollScheduleTest::SetUp();
        LoadRates("", CPDate(2009, 7, 1), CPDate(2010, 12, 31));
        AddAccount(2920, 2920, -100000, "Semesterlöneskuld");
        AddAccount(7010, 7010, 1000000, "Löner till kollektivanställda");
        closingFile = std::make_unique<CScheduleClosingFile>();
        GetBokfData().m_IsOpen = 1;
    }
    void TearDown() override
    {
        GetScheduleCollection().RemoveAll();
        GetBokfData().Reset();
        closingFile.reset();
        PayrollScheduleTest::TearDown();
    }
    bool Write() { return closingFile->Write(); }
    int Read() { return closingFile->Read(); }
    Bytes OnDisk() const { return closingFile->OnDisk(); }
    // Every body field's text, by type and id.
    static std::map<std::pair<int, int>, std::string> Values()
    {
        std::map<std::pair<int, int>, std::string> values;
        CClosingBlkCollection& closing = GetScheduleCollection();
        for (int type : kTypes)
            if (CBlkData* s = closing.GetBlockInstance(type, 0))
                for (int id : s->GetFieldMap().Keys())
                    if (id % kPageIdStep >= 1000 && id % kPageIdStep < 30000)
                        values[{type, id}] = Field(*s, id);
        return values;
    }

    static constexpr int kTypes[] = {9, 20, 22, 42, 50, 77, 81, 83, 85, 97, 99, 103, 105, 109, 115};
    std::unique_ptr<CScheduleClosingFile> closingFile;
};

TEST_F(PayrollStorageTest, EveryPayrollScheduleSavesReopensAndSavesTheSameBytes)
{
    CClosingBlkCollection& closing = GetScheduleCollection();
    // The fields of every kind each type has: amounts, dates, texts, yes/no, accounts.
    const std::map<int, std::vector<std::pair<int, const char*>>> typed = {
        {9, {{1000, "7010"}, {1390, "12,5"}, {1395, "12"}, {1300, "Bonus"}}},
        {20, {{1000, "100000"}, {1140, "7010"}}},
        {22, {{1000, "Anna"}, {1100, "30000"}, {1400, "4,6"}, {1200, "5"}, {101001, "Bo"}, {101100, "1000"}}},
        {42, {{1020, "2920"}, {1050, "31,42"}, {1000, "April"}}},
        {50, {{2105, "12000"}, {3011, "1,5"}}},
        {77, {{1102, "50000"}, {1402, "2009-08-12"}, {1502, "Sent"}}},
        {81, {{1400, "100000"}, {201400, "500"}, {3100, "2009-08-12"}, {3101, "4"}}},
        {83, {{1000, "7010"}, {1200, "December"}, {1300, "1000"}}},
        {85, {{1000, "7010"}, {1390, "12"}}},
        {97, {{1400, "100000"}, {101400, "500"}, {3200, "2009-09-12"}}},
        {99, {{1400, "100000"}, {201400, "700"}, {4211, "2000"}}},
        {103, {{1400, "100000"}, {201400, "700"}, {3122, "9"}}},
        {105, {{1400, "100000"}, {201400, "700"}, {205000, "Avstämt"}}},
        {109, {{1400, "100000"}, {5011, "J"}, {205000, "Avstämt"}}},
        {115, {{1400, "100000"}, {3141, "J"}, {201400, "900"}}},
    };
    for (const auto& [type, fields] : typed) {
        ASSERT_EQ(closing.CreateBlock(type, false, true), 0) << type;
        CBlkData* s = closing.GetBlockInstance(type, 0);
        ASSERT_NE(s, nullptr) << type;
        if (type == 22) {
            ASSERT_EQ(s->OnButton(300), 1);
        }
        for (const auto& [id, text] : fields)
            Type(*s, id, text);
    }
    const auto values = Values();
    std::map<int, int> pages;
    for (int type : kTypes)
        pages[type] = closing.GetBlockInstance(type, 0)->GetPageCount();
    EXPECT_EQ(pages[115], 3);
    EXPECT_EQ(pages[97], 2);
    EXPECT_EQ(pages[22], 2);
    ASSERT_TRUE(Write());
    const Bytes first = OnDisk();

    closing.RemoveAll();
    GetBokfData().Reset();
    ASSERT_EQ(Read(), CLOSINGREAD_OK);
    for (int type : kTypes) {
        ASSERT_EQ(closing.GetCount(type), 1) << type;
        EXPECT_EQ(closing.GetBlockInstance(type, 0)->GetPageCount(), pages[type]) << type;
    }
    EXPECT_EQ(Values(), values);
    ASSERT_TRUE(Write());
    EXPECT_EQ(OnDisk(), first);

    // A program without the classes kept the records as they were; with them they open as
    // schedules again.
    for (int type : kTypes)
        RegisterBlockFactory(type, nullptr);
    closing.RemoveAll();
    GetBokfData().Reset();
    ASSERT_EQ(Read(), CLOSINGREAD_OK);
    EXPECT_EQ(dynamic_cast<CBlkData2*>(closing.GetBlockInstance(105, 0)), nullptr);
    ASSERT_TRUE(Write());
    EXPECT_EQ(OnDisk(), first);
    RegisterPayrollSchedules();
    closing.RemoveAll();
    GetBokfData().Reset();
    ASSERT_EQ(Read(), CLOSINGREAD_OK);
    EXPECT_NE(dynamic_cast<CBlk070_2008*>(closing.GetBlockInstance(105, 0)), nullptr);
    EXPECT_EQ(Values(), values);
}

} // namespace

#include "schedules/framework/MemoryFile.h"
#include "schedules/payroll/Blk070.h"
#include "schedules/payroll/PayrollMonthly.h"

namespace {

// A schedule record as the closing file holds it: the fixed header, the page count and the
// field records (id, kind, then the counted text of an amount or the 16-bit yes/no).
class StoredRecordTest : public PayrollScheduleTest
{
protected:
    struct StoredField {
        int id;
        int kind;
        std::string text; // amounts; a yes/no field takes "1" or "0"
    };
    static std::vector<uint8_t> Record(int pages, const std::vector<StoredField>& fields)
    {
        std::vector<uint8_t> out;
        auto u16 = [&](int v) {
            out.push_back(static_cast<uint8_t>(v & 0xFF));
            out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        };
        auto s32 = [&](int v) {
            u16(v & 0xFFFF);
            u16((v >> 16) & 0xFFFF);
        };
        u16(0);                        // instance
        u16(0);                        // modified
        u16(0xFFFF);                   // header number
        u16(0xFFFF);                   // link type
        u16(0xFFFF);                   // link instance
        s32(0);                        // unique id
        s32(0);                        // linked unique id
        s32(0);                        // reserved
        out.insert(out.end(), 48, 0);  // spare
        s32(pages);
        u16(static_cast<int>(fields.size()));
        for (const StoredField& f : fields) {
            s32(f.id);
            u16(f.kind);
            if (f.kind == KIND_YESNO) {
                u16(f.text == "1" ? 1 : 0);
                continue;
            }
            u16(static_cast<int>(f.text.size() + 1));
            out.insert(out.end(), f.text.begin(), f.text.end());
            out.push_back(0);
        }
        s32(-1);
        return out;
    }
    // The record followed by the schedule header's own data (number, account, status...) as a
    // new schedule writes it.
    template <class T>
    T* ReadInto(int type, std::vector<uint8_t> record)
    {
        auto* s = CreateInTree<T>(type, "Läst");
        if (!s)
            return nullptr;
        CMemoryFile header;
        EXPECT_TRUE(s->WriteData(header));
        record.insert(record.end(), header.Bytes().begin(), header.Bytes().end());
        CMemoryFile in(record);
        EXPECT_TRUE(s->ReadBaseData(in, record.size()));
        s->AfterRead(1);
        return s;
    }
};

TEST_F(StoredRecordTest, AHandBuiltEmployerContributionRecordReadsIntoItsFields)
{
    LoadRates("", CPDate(2009, 1, 1), CPDate(2009, 12, 31));
    auto* s = ReadInto<CBlk070_2009_1>(
        115, Record(2, {{1400, 8, "100000"}, {101400, 8, "50000"}, {5011, KIND_YESNO, "1"}}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetPageCount(), 2);
    EXPECT_EQ(Field(*s, 1400), "100 000");
    EXPECT_EQ(Field(*s, 101400), "50 000");
    EXPECT_EQ(s->Page(0)->regionalFull.GetValue(), 1);
    // The computed cells follow the stored values.
    EXPECT_EQ(Field(*s, 1405), "100 000");
    EXPECT_EQ(Field(*s, 101405), "50 000");
    EXPECT_EQ(Field(*s, 104270), "150 000");
}

TEST_F(StoredRecordTest, AHandBuiltWithheldTaxRecordComputesNothingUntilEdited)
{
    LoadRates("", CPDate(2013, 5, 1), CPDate(2014, 4, 30));
    auto* s = ReadInto<CBlk066>(77, Record(1, {{1102, 8, "50000"}, {1202, 8, "48000"}}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Field(*s, 1102), "50 000");
    EXPECT_EQ(Field(*s, 1202), "48 000");
    EXPECT_EQ(Field(*s, 1302), "");
    EXPECT_EQ(Field(*s, 1610), "");
    EXPECT_EQ(Field(*s, 1630), "");
    Type(*s, 1102, "50000");
    EXPECT_EQ(Field(*s, 1302), "2 000");
    EXPECT_EQ(Field(*s, 1630), "2 000");
}

} // namespace
