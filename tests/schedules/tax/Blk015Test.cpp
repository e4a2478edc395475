/*
 * Tests how the tax cost schedule gets from the booked result to the tax payable. The result in
 * 1050 is adjusted to 2170, rounded to the taxable 1520 and multiplied by the rate in 1510, and
 * the instalments in 1540 are then taken off. The remaining cases cover the account lines, the
 * ledger comparison, account tracking and the loss carried to the next year.
 */
#include "TaxTestSupport.h"

namespace {

class Blk015Test : public TaxTest
{
};

TEST_F(Blk015Test, TaxCostFromTheBookedResultAndTheDeficit)
{
    CBlk015* s = Create015();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Text(s->N(1050)), "250000");
    EXPECT_EQ(Text(s->N(1510)), "22.00");
    EXPECT_EQ(Text(s->N(1530)), "55000");
    Type(*s, 2141, "50000");
    EXPECT_EQ(Text(s->N(2170)), "200000");
    EXPECT_EQ(Text(s->N(1520)), "200000");
    // 22 % of 250000 - 50000 is 44000. The instalments below, 12 times 1500, take off 18000 and
    // leave 26000.
    EXPECT_EQ(Text(s->N(1530)), "44000");
    Type(*s, 1471, "12");
    Type(*s, 1473, "1500");
    EXPECT_EQ(Text(s->N(1475)), "18000");
    EXPECT_EQ(Text(s->N(1540)), "18000");
    EXPECT_EQ(Text(s->N(1560)), "26000");
    EXPECT_EQ(Text(s->GetTotal(1630)), "26000.00");
    // A full recalculation leaves the instalment product alone.
    s->N(1471) = CNum0(1.0);
    s->Calculate(0, 0);
    EXPECT_EQ(Text(s->N(1475)), "18000");
}

TEST_F(Blk015Test, TaxableResultAndTaxEdgeCases)
{
    CBlk015* s = Create015();
    struct Case
    {
        const char* extra;
        const char* rate;
        const char* taxable;
        const char* tax;
    } cases[] = {
        // 250 000 + 2160 gives 2170.
        {"-237655", "22,00", "12340", "2714"},
        {"-262345", "22,00", "-12340", "0"},
        {"-249900", "26,30", "100", "26"},
    };
    // The sum is cut to whole tens towards zero: 12345 gives 12340 and -12345 gives -12340. The
    // tax drops its decimals, so 2714.80 becomes 2714, and a negative base gives 0.
    for (const Case& c : cases) {
        Type(*s, 1510, c.rate);
        Type(*s, 2160, c.extra);
        EXPECT_EQ(Text(s->N(1520)), c.taxable) << c.extra;
        EXPECT_EQ(Text(s->N(1530)), c.tax) << c.extra;
    }
}

TEST_F(Blk015Test, AccountLinesTakeNameAndBalanceIncomeTurned)
{
    AddAccount(3990, 3990, -1500.00, "Övriga ersättningar");
    AddAccount(6990, 6990, 1500.00, "Övriga kostnader");
    CBlk015* s = Create015();
    Type(*s, 3101, "3990");
    Type(*s, 3104, "6990");
    EXPECT_EQ(Text(s->N(2020)), "1500");
    EXPECT_EQ(std::string(s->S(2010)), "Övriga ersättningar");
    EXPECT_EQ(Text(s->N(2090)), "1500");
    // The booked result already holds both; the adjustments cancel each other.
    EXPECT_EQ(Text(s->N(2170)), "250000");
}

TEST_F(Blk015Test, LedgerCheckAgainstTheHeaderAccount)
{
    CBlk015* s = Create015();
    Type(*s, 2141, "50000");
    Type(*s, 1471, "12");
    Type(*s, 1473, "1500");
    ASSERT_EQ(Text(s->N(1560)), "26000");
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    EXPECT_TRUE(records.empty());
    SetBalance(1630, -25000.00);
    records.clear();
    s->CompareWithLedger(records);
    // The difference is the expected balance minus the booked one: -26000 - (-25000) = -1000.
    EXPECT_EQ(Records(records), std::vector<std::string>{"1630 -1000.00 2"});
    host.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 1630 60", "balance"}));
}

TEST_F(Blk015Test, FocusOnAnAccountLineTracksItsAccount)
{
    CBlk015* s = Create015();
    s->L(3102).SetValue(3010);
    host.tracked.clear();
    // Four fields are focused but only three calls are recorded, so one of them tracks no account.
    // The header account adds 1630 last.
    for (int id : {2030, 2040, 3102, 2141})
        s->OnFieldFocused(id);
    s->OnFieldFocused(HDR_ACCOUNT);
    EXPECT_EQ(host.tracked, (std::vector<int>{3010, 3010, 3010, 1630}));
}

TEST_F(Blk015Test, ClearAllCarriesTheTaxLossForward)
{
    CBlk015* s = Create015();
    Type(*s, 2160, "-330000");
    ASSERT_EQ(Text(s->N(2170)), "-80000");
    Type(*s, 1010, "1000");
    s->ClearAll();
    // The loss of 80000 becomes next year's deficit, and 250000 - 80000 gives 170000. That result
    // is positive, so the second ClearAll has no loss to carry and 2141 ends up empty.
    EXPECT_EQ(Text(s->N(2141)), "80000");
    EXPECT_EQ(Text(s->N(1010)), "");
    EXPECT_EQ(Text(s->N(2170)), "170000");
    s->ClearAll();
    EXPECT_EQ(Text(s->N(2141)), "");
}

} // namespace
