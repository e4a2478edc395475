/*
 * Tests the tax allocation reserve schedule: a typed result plus and minus account lines gives the
 * basis in 1460, and a percentage of it gives the largest provision in 1480. The percentage
 * follows the year until one is typed. The tests also separate what an edit recalculates from what
 * a full recalculation leaves alone, and what ClearAll keeps.
 */
#include "TaxTestSupport.h"

#include "schedules/tax/Blk037.h"

namespace {

class Blk037Test : public TaxTest
{
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        AddAccount(6072, 6072, 8000.00, "Representation, ej avdragsgill");
        AddAccount(8314, 8314, -1500.00, "Skattefria ränteintäkter");
    }
    CBlk037* Create037() { return Create<CBlk037>(46, "Periodiseringsfond"); }
};

TEST_F(Blk037Test, BasisAndLargestProvision)
{
    CBlk037* s = Create037();
    ASSERT_NE(s, nullptr);
    Type(*s, 1000, "2001");
    EXPECT_EQ(V(*s, 1611), "20");
    Type(*s, 1010, "400000");
    Type(*s, 1020, "6072");
    Type(*s, 1330, "8314");
    EXPECT_EQ(V(*s, 1120), "Representation, ej avdragsgill");
    EXPECT_EQ(V(*s, 1340), "Skattefria ränteintäkter");
    // 400000 + 8000 - 1500 = 406500, and 20 % of it is 81300. At 25 % it is 101625.
    Expect(*s, {{1220, "8000"},   {1320, "8000"},   {1350, "1500"},  {1450, "1500"},
                {1460, "406500"}, {1470, "406500"}, {1480, "81300"}});
    Type(*s, 1611, "25");
    Expect(*s, {{1480, "101625"}});
    // A typed percentage stays when the year changes.
    Type(*s, 1000, "1997");
    EXPECT_EQ(V(*s, 1611), "25");
    Type(*s, 1490, "50000");
    Expect(*s, {{1480, "101625"}, {1460, "406500"}});
    EXPECT_EQ(Text(s->GetTotal(0)), "50000.00");
    // A full recalculation only checks the accounts again.
    Type(*s, 1220, "9000");
    // SetFieldText stores the 1 without summing, so the sum 9000 and the maximum, 25 % of 407500,
    // show that Calculate(0, 0) did not add up the lines again.
    ASSERT_TRUE(s->SetFieldText(1220, "1", 1));
    s->Calculate(0, 0);
    Expect(*s, {{1220, "1"}, {1320, "9000"}, {1480, "101875"}});
    s->OnFieldFocused(1440);
    s->OnFieldFocused(1350);
    s->OnFieldFocused(1120);
    EXPECT_EQ(host.tracked, (std::vector<int>{8314, 6072}));
}

TEST_F(Blk037Test, DefaultPercentageAndRounding)
{
    // The percentage changes between 1997 and 1998, and a two-digit year counts as 19xx: 97 gives
    // 25 and 99 gives 20.
    const std::pair<int, int> years[] = {{1997, 25}, {1998, 20}, {97, 25}, {99, 20}, {2013, 20}, {1000, 25}};
    for (const auto& [year, percentage] : years)
        EXPECT_EQ(CBlk037::DefaultPercentage(year), percentage) << year;
    CBlk037* s = Create037();
    ASSERT_NE(s, nullptr);
    Type(*s, 1611, "25");
    Type(*s, 1010, "1000001");
    // 25 % of 1000001 is 250000.25 and goes down, while 1000002 gives 250000.50 and goes up.
    Expect(*s, {{1480, "250000"}});
    Type(*s, 1010, "1000002");
    Expect(*s, {{1480, "250001"}});
}

TEST_F(Blk037Test, CarryOverRefetchesTheAccountsAndEmptiesTheYear)
{
    CBlk037* s = Create037();
    ASSERT_NE(s, nullptr);
    Type(*s, 1000, "2013");
    Type(*s, 1010, "400000");
    Type(*s, 1020, "6072");
    Type(*s, 1330, "8314");
    Type(*s, 1490, "1000");
    SetBalance(6072, 9000.00);
    s->ClearAll();
    EXPECT_EQ(V(*s, 1000), "");
    // The result is emptied but the account lines are fetched again, so 1460 holds 9000 - 1500 =
    // 7500.
    Expect(*s, {{1010, ""}, {1220, "9000"}, {1320, "9000"}, {1350, "1500"}, {1460, "7500"},
                {1470, ""}, {1480, ""}, {1490, ""}});
    EXPECT_EQ(V(*s, 1611), "");
    EXPECT_EQ(V(*s, 1020), "6072");
}

} // namespace
