/*
 * Types amounts into the lists of types 104 and 106, reads the column totals back after each edit,
 * and then clears the lists to see which fields survive. Both types run through the same
 * CPledgeList checks. A second test pins two text limits and where the rows end.
 */
#include "BalanceTestSupport.h"

#include "schedules/balances/Blk112.h"

namespace {

using PledgeListTest = BalanceTest;

TEST_F(PledgeListTest, ColumnTotalsAndCarryOver)
{
    for (int type : {104, 106}) {
        auto* s = Make<CPledgeList>(type, "Ställda säkerheter");
        ASSERT_NE(s, nullptr);
        Type(*s, 1000, "Handelsbanken");
        Type(*s, 1100, "12");
        Type(*s, 1200, "500000");
        Type(*s, 1201, "250000");
        Type(*s, 1300, "1000000");
        // Rows 0 and 1 give 500 000 + 250 000 = 750 000,00, with no explicit call to Calculate.
        EXPECT_EQ(F(*s, 2200), "750 000,00") << type;
        EXPECT_EQ(F(*s, 2300), "1 000 000,00");
        EXPECT_EQ(F(*s, 2400), "0,00");
        EXPECT_EQ(F(*s, 2500), "0,00");
        EXPECT_EQ(Flag(*s, 2200), FIELD_READONLY);
        // Any edit recomputes the same totals.
        Type(*s, 1001, "Swedbank");
        EXPECT_EQ(F(*s, 2200), "750 000,00");
        // Row 35, so a sum that stopped a row early would leave 2500 at 0,00.
        Type(*s, 1535, "1000,50");
        EXPECT_EQ(F(*s, 2500), "1 000,50");
        EXPECT_FALSE(s->UsesAccountField());
        LedgerDifferences records;
        EXPECT_EQ(s->CompareWithLedger(records), 0);
        EXPECT_EQ(V(s->GetTotal(0)), "0.00");

        // Set before the clearing, to show that ClearAll leaves the status alone.
        s->GetStatus().SetDone();
        s->ClearAll();
        EXPECT_EQ(F(*s, 1000), "Handelsbanken");
        EXPECT_EQ(F(*s, 1001), "Swedbank");
        EXPECT_EQ(F(*s, 1100), "");
        for (int id : {1200, 1201, 1300, 1535, 2200, 2300, 2400, 2500})
            EXPECT_EQ(F(*s, id), "") << id;
        EXPECT_EQ(s->GetStatus().GetStatus(), STATUS_DONE);
    }
}

TEST_F(PledgeListTest, TextLimits)
{
    auto* s = Make<CBlk113>(106, "Ansvarsförbindelser");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->FindFieldEntry(1000)->limit, 9999);
    EXPECT_EQ(s->FindFieldEntry(1135)->limit, 20);
    EXPECT_EQ(s->FindFieldEntry(1136), nullptr);
}

} // namespace
