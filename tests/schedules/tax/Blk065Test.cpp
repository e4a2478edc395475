/*
 * Tests the tax computation of the older closing together with the schedules that feed it amounts.
 * The fixture sets a small chart of balances, each test creates the receiving schedule before its
 * feeders, and a value typed in a feeder is expected in the receiver at once, in whole kronor.
 * Clearing the costs or removing a feeder works differently: the receiver is only checked to
 * follow after its next tax step.
 */
#include "AdjustmentTestSupport.h"

#include "schedules/framework/ClosingSchedules.h"
#include "schedules/tax/Blk062.h"
#include "schedules/tax/Blk065.h"

namespace {

// The older closing: a result of 120 005, costs of 20 000 and a booked tax of 5 000.
class Blk065Test : public AdjustmentTest
{
protected:
    void SetUp() override
    {
        AdjustmentTest::SetUp();
        for (int account : {6072, 8220, 8314, 1350})
            SetBalance(account, 0.0);
        // Income is a negative balance, so the result is 120 005 - 20 000 = 100 005 before tax and
        // 95 005 after the booked tax.
        SetBalance(3010, -120005.00);
        SetBalance(5010, 20000.00);
        SetBalance(8910, 5000.00);
    }
    CBlk065* Create065() { return Create<CBlk065>(TYPE_TAX_COMPUTATION_SIMULATION, "Skatteberäkning"); }
    CBlk063* Create063() { return Create<CBlk063>(TYPE_OLD_NON_DEDUCTIBLE_COSTS, "Ej avdragsgilla kostnader"); }
    CBlk062* Create062() { return Create<CBlk062>(TYPE_OLD_NON_TAXABLE_INCOME, "Ej skattepliktiga intäkter"); }
};

TEST_F(Blk065Test, OldFormTakesItsFeedersAndTaxesAt28Percent)
{
    CBlk065* tax = Create065();
    CBlk063* costs = Create063();
    Type(*costs, 10129, "5000");
    Type(*costs, 10131, "3000");
    Expect(*costs, {{10136, "8000.00"}, {10135, "0.00"}, {11700, "0.00"}, {11710, "0.00"}});
    // The costs add 8 000 and the 5 000 of field 10129 goes out again through 13000: 100 005 + 8
    // 000 - 5 000 = 103 005, cut to 103 000, and 28 % of that is 28 840. The other column takes no
    // feeder amounts, so it taxes 100 000 and leaves 100 005 - 28 000 = 72 005.
    Expect(*tax, {{12001, "8000"}, {13000, "-5000"}, {10234, "103000"}, {10237, "28840"}, {10196, "100005"},
                  {10235, "100000"}, {10238, "-28000"}, {10244, "72005"}, {10240, "-5000"}, {10243, "95005"},
                  {10241, ""}});
    EXPECT_NE(tax->FindFieldEntry(10241)->flags & FIELD_READONLY, 0);

    Coded(3990, -2500.00, 604, "Övriga ersättningar");
    // The argument -1 refills from the whole chart instead of one account, which brings in the
    // account added just above.
    tax->RecalcForAccount(-1);
    CBlk062* income = Create062();
    EXPECT_EQ(income->OnButton(10108), 1);
    Expect(*income, {{10119, "2500.00"}, {10122, "2500.00"}, {10113, "0.00"}});
    // The 2 500 raises the result to 102 505 and is deducted again through 12000, so 10234 stays
    // at 103 000.
    Expect(*tax, {{12000, "-2500"}, {10195, "102505"}, {10234, "103000"}});

    // 25 % of 2 000 gives 500, which joins the 8 000 already in 10136.
    Type(*costs, 11400, "25");
    Type(*costs, 11500, "2000");
    Expect(*costs, {{11600, "500.00"}, {11710, "500.00"}, {10135, "500.00"}, {10136, "8500.00"}});
}

TEST_F(Blk065Test, TaxOfTheOldRateIsCutTowardZero)
{
    // 28 % of 12 345 670 is 3 456 787,6, so rounding would give 3 456 788. A zero or negative
    // result gives an empty amount, not 0.
    EXPECT_EQ(Text(CBlk065::TaxAt28(CNum0(12345670.0))), "3456787");
    EXPECT_TRUE(CBlk065::TaxAt28(CNum0(0.0)).IsEmpty());
    EXPECT_TRUE(CBlk065::TaxAt28(CNum0(-10.0)).IsEmpty());
}

TEST_F(Blk065Test, AFeederRemovedLeavesItsFieldsEmptyAtTheNextTaxStep)
{
    CBlk065* tax = Create065();
    CBlk063* costs = Create063();
    Type(*costs, 10129, "12345,50");
    Expect(*tax, {{12001, "12346"}, {13000, "-12346"}});
    GetScheduleCollection().RemoveBlock(TYPE_OLD_NON_DEDUCTIBLE_COSTS, costs->GetInstance());
    tax->CalculateFields(10234);
    Expect(*tax, {{12001, ""}, {13000, ""}, {10234, "100000"}});
}

TEST_F(Blk065Test, ClearAllOfTheIncomeSendsZeroAndOfTheCostsNothing)
{
    CBlk065* tax = Create065();
    CBlk063* costs = Create063();
    CBlk062* income = Create062();
    Type(*costs, 10133, "700");
    Type(*income, 11200, "800");
    Expect(*tax, {{12001, "700"}, {12000, "-800"}});
    costs->S(11000) = "Gåvor";
    costs->ClearAll();
    Expect(*tax, {{12001, "700"}, {12000, "-800"}});
    // The next tax step asks the costs again, and they have nothing left.
    income->ClearAll();
    Expect(*tax, {{12001, ""}, {12000, "0"}});
    // ClearAll empties the amounts of the costs but keeps the text typed in 11000.
    EXPECT_EQ(V(*costs, 11000), "Gåvor");
    Expect(*costs, {{10133, ""}, {10136, ""}});
}

TEST_F(Blk065Test, TheAdjustmentScheduleReachesTheOldForm)
{
    CBlk065* tax = Create065();
    CBlk064* form = Create064();
    Type(*form, 10150, "1000,50");
    // 1 000,50 arrives rounded up as 1 001, and 100 005 + 1 001 = 101 006 is then cut to 101 000.
    Expect(*tax, {{12002, "1001"}, {10234, "101000"}});
}

}  // namespace

namespace {

TEST_F(Blk065Test, ABatchOfBalanceChangesEndsAsTheSameChangesToldOneByOne)
{
    CBlk065* tax = Create065();
    ASSERT_NE(tax, nullptr);
    ExpectBatchEndsAsOneByOne(*tax, {{3010, -130000.00}, {5010, 25000.50}, {8910, 6000.00}, {6072, 100.00}, {1350, 7.0}},
                              {3010, 4711});
    // The result: 130 000 of income less 25 000,50 and 100 of costs, in kronor.
    EXPECT_EQ(Text(tax->N(10195)), "104900");
}

} // namespace
