#include "TaxTestSupport.h"

#include "schedules/framework/BlkCollection.h"

namespace {

// A tax allocation reserves schedule as far as the deficit goes: it holds it in 3510 and
// counts its calculations.
class CTestReserves : public CTestDeliverer<3510, CTaxSchedule::F_NUM0>
{
public:
    void Calculate(int caller, int changedId) override
    {
        calls.push_back(std::to_string(caller) + " " + std::to_string(changedId));
    }
    static inline std::vector<std::string> calls;
};

class LossCarriedForwardTest : public TaxTest
{
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        CTestReserves::calls.clear();
        RegisterBlockFactory(TYPE_TAX_ALLOCATION_RESERVES, &MakeTestSchedule<CTestReserves>);
    }
};

TEST_F(LossCarriedForwardTest, TheDeficitTypedInTheTaxComputationReachesEveryHolderOnce)
{
    CBlk074* tax = Create074();
    CBlk015* cost = Create015();
    auto* reserves = CreateInTree<CTestReserves>(TYPE_TAX_ALLOCATION_RESERVES, "Periodiseringsfonder");
    CTestReserves::calls.clear();
    Type(*tax, 3510, "-50000");
    EXPECT_EQ(Text(cost->N(2141)), "50000");
    EXPECT_EQ(Text(reserves->N(3510)), "50000");
    EXPECT_EQ(Text(tax->N(3510)), "-50000");
    EXPECT_EQ(CTestReserves::calls, std::vector<std::string>{"-99 3510"});
    EXPECT_EQ(Text(tax->N(10234)), "200000");
    EXPECT_EQ(Text(tax->N(10237)), "-44000");
    EXPECT_EQ(Text(cost->N(2170)), "200000");
    Type(*tax, 5092, "20000");
    EXPECT_EQ(Text(tax->N(5112)), "24000");
    EXPECT_EQ(Text(tax->N(5122)), "0");
    EXPECT_EQ(Text(tax->N(5132)), "24000");
    EXPECT_EQ(Text(tax->N(5142)), "0");
    // A new tax cost schedule starts with the closing's deficit.
    CBlk015* second = Create015();
    EXPECT_EQ(Text(second->N(2141)), "50000");
}

TEST_F(LossCarriedForwardTest, TheDeficitTypedInATaxCostScheduleReachesTheOthers)
{
    CBlk015* first = Create015();
    CBlk015* second = Create015();
    CBlk074* tax = Create074();
    Type(*second, 2141, "5000");
    EXPECT_EQ(Text(first->N(2141)), "5000");
    EXPECT_EQ(Text(tax->N(3510)), "-5000");
}

TEST_F(LossCarriedForwardTest, FindTakesTheFirstNonZeroInHolderOrder)
{
    EXPECT_TRUE(CBlk015::FindUnusedDeficit().IsEmpty());
    CBlk015::DistributeUnusedDeficit(CNum0(10.0));
    CBlk074* tax = Create074();
    auto* reserves = CreateInTree<CTestReserves>(TYPE_TAX_ALLOCATION_RESERVES, "Periodiseringsfonder");
    tax->N(3510) = CNum0(-700.0);
    EXPECT_EQ(Text(CBlk015::FindUnusedDeficit()), "700");
    reserves->N(3510) = CNum0(300.0);
    EXPECT_EQ(Text(CBlk015::FindUnusedDeficit()), "300");
    CBlk015* cost = Create015();
    cost->N(2141) = CNum0(0.0);
    EXPECT_EQ(Text(CBlk015::FindUnusedDeficit()), "300");
    cost->N(2141).SetError();
    EXPECT_EQ(Text(CBlk015::FindUnusedDeficit()), "300");
    cost->N(2141) = CNum0(100.0);
    EXPECT_EQ(Text(CBlk015::FindUnusedDeficit()), "100");
}

TEST_F(LossCarriedForwardTest, AnOldFileIsDistributedOnceAndANewOneNever)
{
    CBlk015* cost = Create015();
    CBlk074* tax = Create074();
    auto* reserves = CreateInTree<CTestReserves>(TYPE_TAX_ALLOCATION_RESERVES, "Periodiseringsfonder");
    cost->N(2141) = CNum0(30000.0);
    tax->N(3510).SetEmpty();
    SetCurrentReadLevel(133);
    CBlk015::DistributeDeficitOfOldFile();
    EXPECT_TRUE(reserves->N(3510).IsEmpty());
    EXPECT_TRUE(tax->N(3510).IsEmpty());
    SetCurrentReadLevel(100);
    CTestReserves::calls.clear();
    cost->OnLoaded();
    tax->OnLoaded();
    EXPECT_EQ(Text(reserves->N(3510)), "30000");
    EXPECT_EQ(Text(tax->N(3510)), "-30000");
    EXPECT_EQ(CTestReserves::calls, std::vector<std::string>{"-99 3510"});
}

} // namespace
