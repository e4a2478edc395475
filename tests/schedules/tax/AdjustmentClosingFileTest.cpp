#include "AdjustmentTestSupport.h"

#include "../framework/ClosingFileTestSupport.h"

#include "schedules/framework/ScheduleTree.h"

#include <memory>

namespace {

class AdjustmentClosingFileTest : public AdjustmentTest
{
protected:
    void SetUp() override
    {
        AdjustmentTest::SetUp();
        file = std::make_unique<CScheduleClosingFile>();
        GetBokfData().m_IsOpen = 1;
    }
    void TearDown() override
    {
        file.reset();
        AdjustmentTest::TearDown();
    }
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

TEST_F(AdjustmentClosingFileTest, EveryAdjustmentScheduleReopensWithItsValuesAndSavesToTheSameBytes)
{
    for (int i = 0; i < 30; ++i)
        Coded(6900 + i, 100.0, 7653, "Ej avdragsgill kostnad");
    Create074();
    Create015();
    Create060();
    CBlk064* form = Create064();
    auto* partnership = CreateInTree<CBlk064HB>(TYPE_INK4S, "Justeringar handelsbolag");
    auto* foundation = CreateInTree<CBlk064Stift>(TYPE_INK3, "Justeringar stiftelse");
    CBlk072* income = Create072();
    CBlk073* costs = Create073();
    form->OnButton(10146);
    Type(*form, 10147, "Aktier");
    Type(*form, 10300, "Egen justering");
    Type(*form, 10303, "4.13");
    Type(*form, 10302, "123,45");
    Type(*form, 801, "1");
    Type(*partnership, 10150, "700");
    Type(*partnership, 10175, "Not");
    partnership->N(10148) = CNum2(5.0);
    Type(*foundation, 10505, "300");
    Type(*income, 1400, "Skattefri ersättning");
    Type(*income, 1450, "900");
    Type(*income, 1500, "800");
    Type(*costs, 1400, "Representation");
    Type(*costs, 1500, "2000");
    Type(*costs, 1600, "25");
    Type(*costs, 1650, "1000");
    ASSERT_EQ(costs->GetPageCount(), 2);

    ASSERT_TRUE(file->Write());
    ASSERT_EQ(Reopen(), CLOSINGREAD_OK);
    auto* rf = Stored<CBlk064>(TYPE_INK2S);
    auto* rp = Stored<CBlk064HB>(TYPE_INK4S);
    auto* rs = Stored<CBlk064Stift>(TYPE_INK3);
    auto* ri = Stored<CBlk072>(TYPE_INCOME_TYPES);
    auto* rc = Stored<CBlk073>(TYPE_COST_TYPES);
    ASSERT_TRUE(rf && rp && rs && ri && rc);
    Expect(*rf, {{10148, "10000.00"}, {801, "1.00"}, {803, "12345.67"}, {10302, "123.45"}, {10193, "2469.12"}});
    EXPECT_EQ(V(*rf, 10300), "Egen justering");
    EXPECT_EQ(V(*rf, 10147), "Aktier");
    Expect(*rp, {{10150, "700.00"}, {10148, "5.00"}});
    EXPECT_EQ(V(*rp, 10175), "Not");
    Expect(*rs, {{10505, "300.00"}});
    Expect(*ri, {{1450, "900.00"}, {1550, "800.00"}, {1300, "2300.00"}});
    EXPECT_EQ(V(*ri, 1400), "Skattefri ersättning");
    EXPECT_EQ(rc->GetPageCount(), 2);
    EXPECT_EQ(V(*rc, 1700), "250,00");
    EXPECT_EQ(V(*rc, 100000 + 1300), "13 250,00");

    ASSERT_TRUE(file->Write());
    const CScheduleClosingFile::Bytes saved = file->OnDisk();
    ASSERT_EQ(Reopen(), CLOSINGREAD_OK);
    ASSERT_TRUE(file->Write());
    EXPECT_EQ(file->OnDisk(), saved);
}

TEST_F(AdjustmentClosingFileTest, TheListingsFollowTheLedgerAfterReading)
{
    CBlk072* income = Create072();
    CBlk073* costs = Create073();
    income->Calculate(0, 0);
    costs->Calculate(0, 0);
    // What the file holds of the listings is not taken as typed: the ledger's figures return.
    income->N(1300) = CNum2(1.0);
    income->S(1105) = "Ändrad text";
    costs->Page(0)->codeBalance[0] = CNum2(2.0);
    ASSERT_TRUE(file->Write());
    ASSERT_EQ(Reopen(), CLOSINGREAD_OK);
    auto* ri = Stored<CBlk072>(TYPE_INCOME_TYPES);
    auto* rc = Stored<CBlk073>(TYPE_COST_TYPES);
    ASSERT_TRUE(ri && rc);
    ri->RecalculateAll();
    rc->RecalculateAll();
    Expect(*ri, {{1300, "1500.00"}});
    EXPECT_EQ(V(*ri, 1105), "Skattefria ränteintäkter");
    EXPECT_EQ(V(*rc, 1200), "8 000,00");
    EXPECT_EQ(V(*rc, 1300), "8 000,00");
    EXPECT_EQ(ri->IsModified(), true);
}

}  // namespace
