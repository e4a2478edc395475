/*
 * Tests the listing of non-taxable income, which is built from the accounts' field codes, and the
 * total it delivers to other schedules. A test codes accounts in the chart, creates the schedule
 * and calls Calculate, then compares the rows as strings with the columns joined by a bar. Below
 * the listing is a table typed by hand, whose sum joins the last code. The later tests follow the
 * total into the tax schedules and check which rows react to focus.
 */
#include "AdjustmentTestSupport.h"

#include "schedules/framework/ClosingSchedules.h"

namespace {

using Rows = std::vector<std::string>;

class Blk072Test : public AdjustmentTest
{};

TEST_F(Blk072Test, ListsTheNonTaxableIncomeByCodeAndAccount)
{
    CBlk072* income = Create072();
    income->Calculate(0, 0);
    // The columns are code, account, text, amount and code total. A code row carries its total in
    // the last column and an account row its amount in the one before. A code without accounts
    // still gets a filler row, so the rows keep their pattern.
    EXPECT_EQ(Listing(*income), (Rows{
                                    "4.5.a||Ackordsvinster||0,00",
                                    "||Inga konton finns kopplade till ovanstående Fältkod|0,00|",
                                    "4.5.b||Utdelning||0,00",
                                    "||Inga konton finns kopplade till ovanstående Fältkod|0,00|",
                                    "4.5.c||Andra bokförda intäkter||1 500,00",
                                    "|8314|Skattefria ränteintäkter|1 500,00|",
                                    "||Andra intäkter enligt spec nedan||",
                                }));
    Expect(*income, {{1300, "1500.00"}});
    EXPECT_EQ(V(*income, 1770), "Text på INK2 / Kontonamn");
    EXPECT_EQ(V(*income, 1780), "Specifikation av andra intäkter (Fältkod 4.5.c)");
    std::vector<CString> codes;
    std::vector<CNum2> amounts;
    // The amounts come in the order of the code rows, and codes with a zero amount are included.
    // The caller reads both vectors by the same index.
    ASSERT_EQ(income->GetSruAmounts(codes, amounts), 3);
    EXPECT_STREQ(codes[0], "7752");
    EXPECT_STREQ(codes[1], "7753");
    EXPECT_STREQ(codes[2], "7754");
    EXPECT_EQ(Text(amounts[0]), "0.00");
    EXPECT_EQ(Text(amounts[1]), "0.00");
    EXPECT_EQ(Text(amounts[2]), "1500.00");
}

TEST_F(Blk072Test, PartnershipLeavesTheDividendsOut)
{
    // The form must be set before the schedule is created and calculated, since it decides the
    // rows, the titles and the number of codes.
    dataHost.form = 3;
    CBlk072* income = Create072();
    income->Calculate(0, 0);
    const Rows rows = Listing(*income);
    ASSERT_EQ(rows.size(), 5u);
    // With the dividends gone the label 4.5.b moves to the other income, while its SRU code stays
    // 7754. The printed label and the code therefore can't be derived from each other.
    EXPECT_EQ(rows[2], "4.5.b||Andra bokförda intäkter||1 500,00");
    EXPECT_EQ(V(*income, 1770), "Text på INK4 / Kontonamn");
    EXPECT_EQ(V(*income, 1780), "Specifikation av andra intäkter (Fältkod 4.5.b)");
    std::vector<CString> codes;
    std::vector<CNum2> amounts;
    ASSERT_EQ(income->GetSruAmounts(codes, amounts), 2);
    EXPECT_STREQ(codes[0], "7752");
    EXPECT_STREQ(codes[1], "7754");
}

TEST_F(Blk072Test, OtherIncomeTableAddsItsNonTaxablePart)
{
    CBlk072* income = Create072();
    Type(*income, 1500, "100");
    Type(*income, 1501, "-100");
    // 100 and -100 cancel out, and a sum of zero is shown as empty, not as 0.00.
    Expect(*income, {{1550, ""}});
    Type(*income, 1502, "250");
    // The 250 is added to the 1 500 from the chart, in the total as well as in the amount of code
    // 7754.
    Expect(*income, {{1550, "250.00"}, {1300, "1750.00"}});
    EXPECT_EQ(Listing(*income).back(), "||Andra intäkter enligt spec nedan|250,00|");
    std::vector<CString> codes;
    std::vector<CNum2> amounts;
    income->GetSruAmounts(codes, amounts);
    EXPECT_EQ(Text(amounts[2]), "1750.00");
}

TEST_F(Blk072Test, ASectionThatDoesNotFitListsTheCodeRowsOnly)
{
    // The 20 and 10 accounts added here would need 35 rows with the code rows and the rest. The
    // schedule then drops the account rows of all three codes, even the single one of 4.5.c, but
    // the totals still count them: 200 + 10 + 1 500 = 1 710.
    for (int i = 0; i < 20; ++i)
        Coded(3900 + i, -10.0, 7752, "Ackord");
    for (int i = 0; i < 10; ++i)
        Coded(8000 + i, -1.0, 7753, "Utdelning");
    CBlk072* income = Create072();
    income->Calculate(0, 0);
    EXPECT_EQ(Listing(*income), (Rows{"4.5.a||Ackordsvinster||200,00", "4.5.b||Utdelning||10,00",
                                      "4.5.c||Andra bokförda intäkter||1 500,00",
                                      "||Andra intäkter enligt spec nedan||"}));
    Expect(*income, {{1300, "1710.00"}});
}

TEST_F(Blk072Test, TotalReachesTheHubAndLeavesItWhenRemoved)
{
    CBlk074* tax = Create074();
    CBlk015* cost = Create015();
    CBlk060* reserves = Create060();
    CBlk064* form = Create064();
    CBlk072* income = Create072();
    // The button fills the adjustment form, whose -5 062 is expected in 12002 below.
    form->OnButton(10146);
    income->Calculate(0, 0);
    EXPECT_EQ(Text(tax->N(12000)), "-1500");
    EXPECT_EQ(Text(tax->N(12002)), "-5062");
    // 303 500 - 1 500 - 5 062 = 296 938, cut to tens. The tax computation holds the income as a
    // deduction with a minus sign, while the other two receivers hold the same amount as positive.
    EXPECT_EQ(Text(tax->N(10234)), "296930");
    EXPECT_EQ(Text(cost->N(2000)), "1500");
    EXPECT_EQ(Text(reserves->N(10009)), "1500");
    // Every schedule recalculated in turn changes nothing.
    for (CBlkData* s : std::initializer_list<CBlkData*>{income, form, tax, cost, reserves})
        s->Calculate(0, 0);
    tax->FetchLinkedAmounts(true);
    EXPECT_EQ(Text(tax->N(12000)), "-1500");
    EXPECT_EQ(Text(tax->N(10234)), "296930");
    GetScheduleCollection().RemoveBlock(TYPE_INCOME_TYPES, income->GetInstance());
    EXPECT_TRUE(tax->N(12000).IsEmpty());
    // Without the deduction of 1 500 the sum is 298 438, cut to 298 430. The receivers' fields
    // become empty, not zero, so they no longer show a delivered amount.
    EXPECT_EQ(Text(tax->N(10234)), "298430");
    EXPECT_TRUE(cost->N(2000).IsEmpty());
    EXPECT_TRUE(reserves->N(10009).IsEmpty());
}

TEST_F(Blk072Test, ClearAllEmptiesTheTableAndRebuildsTheListing)
{
    CBlk072* income = Create072();
    income->S(1400).SetText("Skattefri ersättning");
    Type(*income, 1450, "300");
    Type(*income, 1500, "300");
    income->ClearAll();
    EXPECT_EQ(V(*income, 1400), "");
    // The 1 500 comes from the chart and not from the table, so it is back in the total after the
    // clearing.
    Expect(*income, {{1450, ""}, {1500, ""}, {1550, ""}, {1300, "1500.00"}});
}

}  // namespace

namespace {

// A field of a listing row shows that row's account in the account-tracking window; code rows,
// the other-income table and later pages' rows of the cost types follow the same rule.
TEST_F(Blk072Test, FocusOnAListingRowTracksItsAccount)
{
    for (int i = 0; i < 30; ++i)
        Coded(6900 + i, 100.0, 7653, "Ej avdragsgill kostnad");
    CBlk072* income = Create072();
    CBlk073* costs = Create073();
    income->Calculate(0, 0);
    costs->Calculate(0, 0);
    // Earlier calls may have tracked accounts, so the list is emptied to hold only what the focus
    // calls below add.
    host.tracked.clear();
    // Row 5 is the row of 8314, and 1005, 1105 and 1205 are three of its columns. 1004 is the code
    // row above it and 1400 belongs to the table, so neither adds an account.
    for (int id : {1005, 1105, 1205, 1004, 1400})
        income->OnFieldFocused(id);
    // Page 1 row 1 holds the 27th account of 7653 (6072 and 6900 to 6924 fill page 0).
    for (int id : {1051, 1000, 100000 + 1151})
        costs->OnFieldFocused(id);
    EXPECT_EQ(host.tracked, (std::vector<int>{8314, 8314, 8314, 6072, 6925}));
}

}  // namespace
