/*
 * Tests the listing of non-deductible costs, its table of cost types with VAT, and the figures
 * that all feeders together deliver to the tax schedules. The listing is rebuilt from the coded
 * accounts by Calculate and runs over to further pages when it is long. A field on a later page
 * has the id of the first page plus 100000 times the page index. The last tests cover full
 * recalculation, the typing of every feeder input and the teardown of all six schedules.
 */
#include "AdjustmentTestSupport.h"

#include "schedules/framework/ClosingSchedules.h"

namespace {

using Rows = std::vector<std::string>;

class Blk073Test : public AdjustmentTest
{
protected:
    // The cost-type row of the examples: 2 000 not deductible, and VAT at 25 % of 1 000.
    static void TypeCostRow(CBlk073& costs)
    {
        // The VAT of the row is 1 000 at 25 %, thus 250. Together with the 2 000 this one row adds
        // 2 250 to the costs.
        Type(costs, 1500, "2000");
        Type(costs, 1600, "25");
        Type(costs, 1650, "1000");
    }
    static std::string Amount(CBlk073& costs, int id) { return V(costs, id); }
};

TEST_F(Blk073Test, ListsTheNonDeductibleCostsByCodeAndAccount)
{
    CBlk073* costs = Create073();
    costs->Calculate(0, 0);
    // The codes come in the order 7653, 7652, so the listing starts with 4.3.c. With an empty
    // table there is no closing row for the other costs, unlike in the income listing.
    EXPECT_EQ(Listing(*costs), (Rows{
                                   "4.3.c||Andra bokförda kostnader||8 000,00",
                                   "|6072|Representation, ej avdragsgill|8 000,00|",
                                   "4.3.b||Nedskrivning av finansiella tillgångar||0,00",
                                   "||Inga konton finns kopplade till ovanstående Fältkod|0,00|",
                               }));
    EXPECT_EQ(Amount(*costs, 1300), "8 000,00");
    EXPECT_EQ(V(*costs, 1760), "SUMMA");
    std::vector<CString> codes;
    std::vector<CNum2> amounts;
    ASSERT_EQ(costs->GetSruAmounts(codes, amounts), 2);
    EXPECT_STREQ(codes[0], "7653");
    EXPECT_STREQ(codes[1], "7652");
    EXPECT_EQ(Text(amounts[0]), "8000.00");
    EXPECT_EQ(Text(amounts[1]), "0.00");
}

TEST_F(Blk073Test, CostTypeTableAddsItsNonDeductiblePartAndVat)
{
    CBlk073* costs = Create073();
    TypeCostRow(*costs);
    EXPECT_EQ(Amount(*costs, 1700), "250,00");
    EXPECT_EQ(Amount(*costs, 1560), "2 000,00");
    EXPECT_EQ(Amount(*costs, 1550), "250,00");
    const Rows rows = Listing(*costs);
    // The code row takes in the typed part: 8 000 from the chart + 2 000 + 250 of VAT = 10 250.
    EXPECT_EQ(rows.front(), "4.3.c||Andra bokförda kostnader||10 250,00");
    EXPECT_EQ(rows.back(), "||Andra kostnader enligt spec|2 250,00|");
    EXPECT_EQ(Amount(*costs, 1300), "10 250,00");
    std::vector<CString> codes;
    std::vector<CNum2> amounts;
    costs->GetSruAmounts(codes, amounts);
    EXPECT_EQ(Text(amounts[0]), "10250.00");
    // An empty rate leaves the row without VAT; the other sums stay values.
    Type(*costs, 1600, "");
    EXPECT_EQ(Amount(*costs, 1700), "");
    EXPECT_EQ(Amount(*costs, 1550), "");
    Type(*costs, 1500, "");
    // This sum falls back to 0,00 while the VAT sum in 1550 becomes empty, so the two can't be
    // compared with the same text.
    EXPECT_EQ(Amount(*costs, 1560), "0,00");
}

TEST_F(Blk073Test, AccountsBeyondAPageContinueOnTheNextWithTheCarriedSum)
{
    for (int i = 0; i < 30; ++i)
        Coded(6900 + i, 100.0, 7653, "Ej avdragsgill kostnad");
    CBlk073* costs = Create073();
    costs->Calculate(0, 0);
    ASSERT_EQ(costs->GetPageCount(), 2);
    // The code row and 26 accounts fill rows 0 to 26 of the first page.
    const Rows first = Listing(*costs, 0);
    ASSERT_EQ(first.size(), 27u);
    EXPECT_EQ(V(*costs, 1760), "TRANSPORTSUMMA");
    // The page sum is already the full 8 000 + 30 * 100 = 11 000, although five accounts are still
    // to come. The code row at the top holds the total of its code, and the account rows only
    // specify it.
    EXPECT_EQ(Amount(*costs, 1300), "11 000,00");
    const Rows second = Listing(*costs, 1);
    EXPECT_EQ(second.front(), "||TRANSPORTSUMMA||11 000,00");
    // One row for the carried sum, the last five of the 31 accounts, and two rows for the code
    // 4.3.b, which has no accounts.
    EXPECT_EQ(second.size(), 1u + 5u + 2u);
    EXPECT_EQ(V(*costs, 100000 + 1760), "SUMMA");
    EXPECT_EQ(Text(costs->GetScheduleTotal()), "11000.00");
    // Fewer accounts again: the listing goes back to one page.
    for (int i = 0; i < 30; ++i)
        GetKontoHanterare().FindAccount(6900 + i)->m_FieldCode2 = 0;
    // A field code of 0 takes an account out of the listing, but the pages are only rebuilt by
    // this call. Only 6072 with its 8 000 is left.
    costs->Calculate(0, 0);
    EXPECT_EQ(costs->GetPageCount(), 1);
    EXPECT_EQ(Amount(*costs, 1300), "8 000,00");
}

TEST_F(Blk073Test, TheCostTableIsReadOnlyOnLaterPages)
{
    for (int i = 0; i < 30; ++i)
        Coded(6900 + i, 100.0, 7653, "Ej avdragsgill kostnad");
    CBlk073* costs = Create073();
    costs->Calculate(0, 0);
    ASSERT_EQ(costs->GetPageCount(), 2);
    EXPECT_FALSE(costs->FindFieldEntry(1500)->flags & FIELD_READONLY);
    // Only the first page takes typing in the table. The total in 1300 is read-only even there.
    EXPECT_TRUE(costs->FindFieldEntry(100000 + 1500)->flags & FIELD_READONLY);
    EXPECT_TRUE(costs->FindFieldEntry(1300)->flags & FIELD_READONLY);
}

TEST_F(Blk073Test, TheHubHoldsTheFiguresOfAllThreeFeeders)
{
    CBlk074* tax = Create074();
    CBlk015* cost = Create015();
    CBlk060* reserves = Create060();
    CBlk064* form = Create064();
    CBlk072* income = Create072();
    CBlk073* costs = Create073();
    form->OnButton(10146);
    income->Calculate(0, 0);
    costs->Calculate(0, 0);
    // The three receivers start from the same 303 500 and reach 303 500 - 1 500 + 8 000 - 5 062 =
    // 304 938. The tax is 22 % of 304 930, cut from 67 084,6 to 67 084, and a quarter of the uncut
    // 304 938 is 76 234,5, cut to 76 234. The lambda captures the receivers by reference and is
    // run again after the recalculation, so an amount added twice would show.
    auto expectFigures = [&] {
        Expect(*tax, {{12000, "-1500"}, {12001, "8000"}, {12002, "-5062"}, {10234, "304930"}, {10237, "-67084"}});
        Expect(*cost, {{2000, "1500"}, {2070, "8000"}, {2140, "-5062"}, {1050, "303500"}, {2170, "304938"},
                       {1520, "304930"}, {1530, "67084"}});
        Expect(*reserves, {{10009, "1500"}, {10011, "8000"}, {10013, "-5062"}, {10007, "303500"},
                           {10014, "304938"}, {10016, "76234"}});
    };
    expectFigures();
    // A delivered amount sets flags on its field in the reserves. They are gone again after the
    // removal below, together with the amount.
    EXPECT_TRUE((reserves->FindFieldEntry(10009)->flags != 0));
    // A full recalculation of every schedule leaves the figures as they are.
    for (CBlkData* s : std::initializer_list<CBlkData*>{form, income, costs, tax, cost, reserves})
        s->Calculate(0, 0);
    tax->FetchLinkedAmounts(true);
    expectFigures();
    TypeCostRow(*costs);
    // 2 250 more gives 307 188, cut to 307 180, and 22 % of it is 67 579,6, cut to 67 579.
    Expect(*tax, {{12001, "10250"}, {10237, "-67579"}});
    // The income types removed: what they delivered goes, and the taxes follow.
    Type(*costs, 1500, "");
    Type(*costs, 1600, "");
    GetScheduleCollection().RemoveBlock(TYPE_INCOME_TYPES, income->GetInstance());
    EXPECT_TRUE(tax->N(12000).IsEmpty());
    EXPECT_TRUE(cost->N(2000).IsEmpty());
    EXPECT_TRUE(reserves->N(10009).IsEmpty());
    EXPECT_FALSE((reserves->FindFieldEntry(10009)->flags != 0));
    // The costs are back at 8 000 and the deduction of 1 500 is gone: 303 500 + 8 000 - 5 062 =
    // 306 438, cut to tens.
    Expect(*tax, {{10234, "306430"}});
}

// Pairs a schedule with the input fields to type in it. The pointer doesn't own the schedule,
// which stays in the collection.
struct Row
{
    CBlkData* schedule;
    std::vector<int> ids;
};

TEST_F(Blk073Test, EveryInputFieldOfTheFeedersReturns)
{
    // The receivers are created first, so that each value typed below has somewhere to go and
    // every path between the schedules is run.
    Create074();
    Create015();
    Create060();
    CBlk064* form = Create064();
    CBlk072* income = Create072();
    CBlk073* costs = Create073();
    for (const Row& row : {Row{form, {10148, 10150, 800, 801, 803, 10302, 10312}},
                           Row{income, {1450, 1500, 1501, 1502}},
                           Row{costs, {1450, 1500, 1501, 1502, 1600, 1601, 1602, 1650, 1651, 1652}}})
        for (int id : row.ids)
            Type(*row.schedule, id, "12");
    // -10148 + 10150 + 803 (typed last) + 10302 - 10312.
    Expect(*form, {{10193, "12.00"}});
}

}  // namespace

namespace {

// Closing a closing tears the schedules down in the table's order; none of them pushes into
// another meanwhile (the sanitizers see any that reaches a schedule already gone).
TEST_F(Blk073Test, ClosingAClosingWithAllSixSchedulesPushesNothing)
{
    Create064()->OnButton(10146);
    Create072()->Calculate(0, 0);
    Create073()->Calculate(0, 0);
    Create060();
    Create015();
    Create074()->FetchLinkedAmounts(true);
    // The tree is emptied before the collection, the order the other tests use as well when they
    // clear a closing.
    GetScheduleTree().DeleteAll();
    GetScheduleCollection().RemoveAll();
    EXPECT_EQ(GetScheduleCollection().GetCount(TYPE_TAX_COMPUTATION), 0);
}

}  // namespace
