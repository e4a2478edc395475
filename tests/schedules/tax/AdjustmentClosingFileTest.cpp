/*
 * Writes a closing with adjustment schedules to its file, reads it back and compares the fields.
 * The first test fills current and older forms with typed values, checks them and their sums after
 * reopening, and then requires a further read and write to leave the file unchanged. The second
 * overwrites ledger-based listings before saving and expects recalculation after reading to bring
 * the ledger's figures back. In both, the schedules are fetched anew through Stored once Reopen
 * has succeeded.
 */
#include "AdjustmentTestSupport.h"

#include "../framework/ClosingFileTestSupport.h"

#include "schedules/framework/ScheduleTree.h"
#include "schedules/tax/Blk015Gml.h"
#include "schedules/tax/Blk062.h"
#include "schedules/tax/Blk065.h"

#include <memory>

namespace {

class AdjustmentClosingFileTest : public WithScheduleClosingFile<AdjustmentTest>
{
};

TEST_F(AdjustmentClosingFileTest, EveryAdjustmentScheduleReopensWithItsValuesAndSavesToTheSameBytes)
{
    // Thirty more accounts under code 7653, 100.00 each, make the cost listing run over to a
    // second page.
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
    // Set directly in the field instead of through Type, so the file must also carry a value that
    // was not entered as text.
    partnership->N(10148) = CNum2(5.0);
    Type(*foundation, 10505, "300");
    Type(*income, 1400, "Skattefri ersättning");
    Type(*income, 1450, "900");
    Type(*income, 1500, "800");
    Type(*costs, 1400, "Representation");
    Type(*costs, 1500, "2000");
    Type(*costs, 1600, "25");
    Type(*costs, 1650, "1000");
    // Makes sure the overflow really happened; otherwise the page check after reading would prove
    // nothing.
    ASSERT_EQ(costs->GetPageCount(), 2);
    // The older forms.
    auto* older = Create<CBlk065>(TYPE_TAX_COMPUTATION_SIMULATION, "Skatteberäkning");
    auto* oldCosts = Create<CBlk063>(TYPE_OLD_NON_DEDUCTIBLE_COSTS, "Ej avdragsgilla kostnader");
    auto* oldIncome = Create<CBlk062>(TYPE_OLD_NON_TAXABLE_INCOME, "Ej skattepliktiga intäkter");
    auto* oldCost = Create<CBlk015Gml>(TYPE_TAX_COST_OLD, "Skatteskuld, äldre blankett");
    Type(*older, 10199, "100");
    Type(*older, 10197, "Not");
    Type(*oldCosts, 10129, "5000");
    Type(*oldCosts, 11000, "Gåvor");
    Type(*oldCosts, 11400, "25");
    Type(*oldCosts, 11500, "2000");
    Type(*oldIncome, 11200, "300");
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1000, "2012"}, {1050, "250000"}, {1060, "6072"}, {1370, "8314"}, {1510, "26,30"}, {1471, "2,50"}})
        Type(*oldCost, id, text);

    ASSERT_TRUE(file->Write());
    ASSERT_EQ(Reopen(), CLOSINGREAD_OK);
    auto* rf = Stored<CBlk064>(TYPE_INK2S);
    auto* rp = Stored<CBlk064HB>(TYPE_INK4S);
    auto* rs = Stored<CBlk064Stift>(TYPE_INK3);
    auto* ri = Stored<CBlk072>(TYPE_INCOME_TYPES);
    auto* rc = Stored<CBlk073>(TYPE_COST_TYPES);
    // The pointers are dereferenced below, so a schedule that did not come back has to end the
    // test here.
    ASSERT_TRUE(rf && rp && rs && ri && rc);
    // 10193 agrees with the other figures: 12345.67 + 123.45 - 10000.00 = 2469.12.
    Expect(*rf, {{10148, "10000.00"}, {801, "1.00"}, {803, "12345.67"}, {10302, "123.45"}, {10193, "2469.12"}});
    EXPECT_EQ(V(*rf, 10300), "Egen justering");
    EXPECT_EQ(V(*rf, 10147), "Aktier");
    Expect(*rp, {{10150, "700.00"}, {10148, "5.00"}});
    EXPECT_EQ(V(*rp, 10175), "Not");
    Expect(*rs, {{10505, "300.00"}});
    // The 2300.00 is 1500.00 from the ledger, the figure the other test shows alone, plus the
    // typed 800.00.
    Expect(*ri, {{1450, "900.00"}, {1550, "800.00"}, {1300, "2300.00"}});
    EXPECT_EQ(V(*ri, 1400), "Skattefri ersättning");
    EXPECT_EQ(rc->GetPageCount(), 2);
    // 25 percent of the typed 1000 is 250,00.
    EXPECT_EQ(V(*rc, 1700), "250,00");
    // Adding 100000 to an id reaches the same field on the second page. The total spans both
    // pages: 8 000 from the fixture's accounts, 3 000 from the thirty added ones, 2 000 typed and
    // the 250 above.
    EXPECT_EQ(V(*rc, 100000 + 1300), "13 250,00");
    auto* ro = Stored<CBlk065>(TYPE_TAX_COMPUTATION_SIMULATION);
    auto* roc = Stored<CBlk063>(TYPE_OLD_NON_DEDUCTIBLE_COSTS);
    auto* roi = Stored<CBlk062>(TYPE_OLD_NON_TAXABLE_INCOME);
    auto* rot = Stored<CBlk015Gml>(TYPE_TAX_COST_OLD);
    ASSERT_TRUE(ro && roc && roi && rot);
    Expect(*ro, {{10199, "100"}, {12001, "5500"}});
    EXPECT_EQ(V(*ro, 10197), "Not");
    // 25 percent of 2000 gives 500.00, and with the typed 5000 the sum is 5500.00, the same figure
    // that 12001 shows in the form above.
    Expect(*roc, {{11600, "500.00"}, {10136, "5500.00"}});
    Expect(*roi, {{11300, "300.00"}, {10122, "300.00"}});
    // 67459.50 is the typed rate of 26.30 percent applied to 256500.00, so the tax base is not
    // just the 250000 entered.
    Expect(*rot, {{1050, "250000.00"}, {1260, "8000.00"}, {1530, "67459.50"}});
    EXPECT_EQ(rot->Account(1060), 6072);

    // The bytes compared come from two saves that both follow a reading. The first of them is kept
    // in a variable because the next Write replaces what is on disk.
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
    // The ledger's figures are checked only after this recalculation, not as they stand directly
    // after reading.
    ri->RecalculateAll();
    rc->RecalculateAll();
    Expect(*ri, {{1300, "1500.00"}});
    EXPECT_EQ(V(*ri, 1105), "Skattefria ränteintäkter");
    EXPECT_EQ(V(*rc, 1200), "8 000,00");
    EXPECT_EQ(V(*rc, 1300), "8 000,00");
    // Replacing the stored figures counts as a change, so the schedule reports itself modified.
    EXPECT_EQ(ri->IsModified(), true);
}

}  // namespace
