#include "TaxTestSupport.h"

#include "../framework/ClosingFileTestSupport.h"

#include "schedules/framework/MemoryFile.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/tax/Blk060.h"
#include "schedules/tax/Blk075.h"

#include <memory>

namespace {

class TaxClosingFileTest : public TaxTest
{
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        file = std::make_unique<CScheduleClosingFile>();
        GetBokfData().m_IsOpen = 1;
    }
    void TearDown() override
    {
        file.reset();
        TaxTest::TearDown();
    }
    // The closing read into an empty collection.
    int Reopen()
    {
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

TEST_F(TaxClosingFileTest, EveryTaxScheduleReopensWithItsValuesAndSavesToTheSameBytes)
{
    CBlk074* tax = Create074();
    CBlk015* cost = Create015();
    auto* reserves = Create<CBlk060>(TYPE_TAX_ALLOCATION_RESERVES, "Periodiseringsfonder");
    auto* deferred = Create<CBlk075>(TYPE_DEFERRED_TAX, "Uppskjuten skatt");
    Type(*tax, 3510, "-50000");
    tax->OnButton(1000);
    Type(*tax, 5092, "20000");
    Type(*tax, 5540, "Särskild skatt");
    Type(*tax, 10250, "12");
    Type(*cost, 1471, "12");
    Type(*cost, 1473, "1500");
    Type(*cost, 2150, "Övrig justering");
    Type(*cost, 2160, "700");
    Type(*reserves, 15090, "N");
    Type(*reserves, 11080, "40000");
    Type(*reserves, 12000, "2128");
    Type(*reserves, 10017, "50000");
    Type(*reserves, 10020, "45000");
    Type(*deferred, 4100, "Inventarier");
    Type(*deferred, 4200, "500000");
    Type(*deferred, 4300, "400000");
    // A year that the schedule computes itself is not taken from the file.
    reserves->Y(10027).SetValue(1999);

    // The booked column follows the balances of the chart, not what the file holds of it.
    tax->N(10195) = CNum0(1.0);
    tax->N(10234) = CNum0(2.0);
    ASSERT_TRUE(file->Write());
    ASSERT_EQ(Reopen(), CLOSINGREAD_OK);
    auto* rt = Stored<CBlk074>(TYPE_TAX_COMPUTATION);
    auto* rc = Stored<CBlk015>(TYPE_TAX_COST);
    auto* rr = Stored<CBlk060>(TYPE_TAX_ALLOCATION_RESERVES);
    auto* rd = Stored<CBlk075>(TYPE_DEFERRED_TAX);
    ASSERT_TRUE(rt && rc && rr && rd);
    Expect(*rt, {{3510, "-50000"}, {10232, "-50000"}, {5092, "20000"}, {10195, "300000"}, {10234, "200000"}});
    EXPECT_EQ(std::string(rt->S(5540)), "Särskild skatt");
    Expect(*rc, {{1475, "18000"}, {2141, "50000"}, {2160, "700"}});
    Expect(*rr, {{11080, "40000"}, {10017, "50000"}, {11086, "40000"}, {3510, "50000"}});
    EXPECT_EQ(rr->Y(10027).GetValue(), 2007);
    EXPECT_FALSE(rr->B(15090).IsSet());
    EXPECT_EQ(rr->FindFieldEntry(11080)->flags, 0);
    EXPECT_NE(rr->FindFieldEntry(15100)->flags, 0);
    Expect(*rd, {{4600, "22000.00"}, {4550, "22.00"}});
    EXPECT_EQ(std::string(rd->S(4100)), "Inventarier");

    ASSERT_TRUE(file->Write());
    const CScheduleClosingFile::Bytes saved = file->OnDisk();
    ASSERT_EQ(Reopen(), CLOSINGREAD_OK);
    ASSERT_TRUE(file->Write());
    EXPECT_EQ(file->OnDisk(), saved);
}

TEST_F(TaxClosingFileTest, AStoredDeferredTaxRateStaysAsItWas)
{
    auto* deferred = Create<CBlk075>(TYPE_DEFERRED_TAX, "Uppskjuten skatt");
    Type(*deferred, 4550, "26,30");
    ASSERT_TRUE(file->Write());
    ASSERT_EQ(Reopen(), CLOSINGREAD_OK);
    auto* read = Stored<CBlk075>(TYPE_DEFERRED_TAX);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Text(read->N(4550)), "26.30");
}

} // namespace

namespace {

// The schedule section of a closing holding a tax cost schedule with a deficit and a tax
// allocation reserves and a tax computation schedule without one, read at a format level.
class OldDeficitTest : public TaxTest
{
protected:
    std::vector<uint8_t> Section()
    {
        CBlk015* cost = Create015();
        auto* reserves = Create<CBlk060>(TYPE_TAX_ALLOCATION_RESERVES, "Periodiseringsfonder");
        CBlk074* tax = Create074();
        cost->N(2141) = CNum0(30000.0);
        reserves->N(3510).SetEmpty();
        tax->N(3510).SetEmpty();
        CMemoryFile out;
        EXPECT_TRUE(GetScheduleCollection().SaveSchedules(out));
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        return out.Bytes();
    }
    void Load(const std::vector<uint8_t>& bytes, int level)
    {
        CMemoryFile in(bytes);
        SetCurrentReadLevel(level);
        EXPECT_TRUE(GetScheduleCollection().LoadSchedules(in));
        SetCurrentReadLevel(-1);
    }
    static CNum& Deficit(int type)
    {
        return *dynamic_cast<CNum*>(GetScheduleCollection().GetBlockInstance(type, 0)->FindFieldEntry(
            type == TYPE_TAX_COST ? 2141 : 3510)->value);
    }
};

// (The conversion of a file before level 107 is tested on the schedules' OnLoaded, since a
// section of the current format does not read at an older level.)
TEST_F(OldDeficitTest, ACurrentFileKeepsTheDeficitsAsStored)
{
    const std::vector<uint8_t> bytes = Section();
    Load(bytes, 133);
    EXPECT_EQ(Text(Deficit(TYPE_TAX_COST)), "30000");
    EXPECT_TRUE(Deficit(TYPE_TAX_ALLOCATION_RESERVES).IsEmpty());
    EXPECT_TRUE(Deficit(TYPE_TAX_COMPUTATION).IsEmpty());
}

} // namespace
