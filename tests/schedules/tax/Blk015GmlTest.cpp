/*
 * Tests the older tax cost form, where a typed result is adjusted by account lines and multiplied
 * by a typed rate. Account numbers typed in 1060 and 1370 bring in name and balance, the sums give
 * the taxable amount in 1520, and the tax in 1560 is compared with the header account.
 */
#include "AdjustmentTestSupport.h"

#include "schedules/tax/Blk015Gml.h"

namespace {

class Blk015GmlTest : public AdjustmentTest
{
protected:
    CBlk015Gml* CreateOld() { return Create<CBlk015Gml>(TYPE_TAX_COST_OLD, "Skatteskuld, äldre blankett"); }
};

TEST_F(Blk015GmlTest, TypedResultWithTheCostTableAndIncomeLinesGivesTheTax)
{
    CBlk015Gml* cost = CreateOld();
    Type(*cost, 1050, "250000");
    Type(*cost, 1060, "6072");
    Type(*cost, 1370, "8314");
    Type(*cost, 1510, "26,30");
    // 250000 + 8000 - 1500 = 256500, and 26.30 % of that is 67459.50. The tax keeps its decimals
    // here.
    Expect(*cost, {{1260, "8000.00"}, {1360, "8000.00"}, {1390, "1500.00"}, {1490, "1500.00"}, {1520, "256500"},
                   {1530, "67459.50"}, {1560, "67459.50"}});
    EXPECT_EQ(V(*cost, 1160), "Representation, ej avdragsgill");
    // The ledger check is exact: half a krona is a difference.
    AddAccount(2512, 2512, -67459.50, "Skatteskuld");
    ASSERT_TRUE(cost->SetFieldText(HDR_ACCOUNT, "2512", 1));
    cost->Calculate(0, HDR_ACCOUNT);
    LedgerDifferences records;
    EXPECT_EQ(cost->CompareWithLedger(records), 0);
    EXPECT_TRUE(records.empty());
    SetBalance(2512, -67459.00);
    records.clear();
    cost->CompareWithLedger(records);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"2512 -0.50 2"}));
}

TEST_F(Blk015GmlTest, EdgeCasesOfTheOldForm)
{
    CBlk015Gml* cost = CreateOld();
    Type(*cost, 1050, "100000,75");
    Type(*cost, 1260, "2000,10");
    Type(*cost, 1390, "500");
    Type(*cost, 1510, "26,30");
    // 100000.75 + 2000.10 - 500 is 101500.85, which becomes 101500 before the rate is applied.
    Expect(*cost, {{1360, "2000.10"}, {1520, "101500"}, {1530, "26694.50"}});
    Type(*cost, 1471, "2,50");
    Type(*cost, 1473, "1000,33");
    Expect(*cost, {{1475, "2500.83"}, {1540, "2500.83"}});
}

TEST_F(Blk015GmlTest, ClearAllFetchesTheLinesAgainAndLeavesTheRateEmpty)
{
    CBlk015Gml* cost = CreateOld();
    Type(*cost, 1050, "250000");
    Type(*cost, 1060, "6072");
    Type(*cost, 1370, "8314");
    Type(*cost, 1510, "26,30");
    // The balance changes after the line was fetched, so 9000.00 after ClearAll proves a new fetch
    // and not a kept amount.
    SetBalance(6072, 9000.00);
    cost->ClearAll();
    Expect(*cost, {{1260, "9000.00"}, {1261, "0.00"}, {1360, "9000.00"}, {1390, "1500.00"}, {1510, ""},
                   {1050, ""}, {1530, ""}, {1560, ""}});
    EXPECT_EQ(cost->Account(1060), 6072);
}

}  // namespace
