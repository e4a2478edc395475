/*
 * Checks that the layouts of nine adjustment and tax schedules agree with their registered fields,
 * then draws the first page of the same nine to PNG files. The agreement test counts value cells
 * per field id and compares them with the field map in both directions. The picture test first
 * fills the schedules through buttons, typed fields or a recalculation, so that the pages hold
 * figures. It compares nothing itself, and its result is the drawn files.
 */
#include "AdjustmentTestSupport.h"

#include "../framework/LayoutPicture.h"
#include "schedules/tax/Blk015Gml.h"
#include "schedules/tax/Blk062.h"
#include "schedules/tax/Blk065.h"

#include <set>

namespace {

class AdjustmentLayoutTest : public AdjustmentTest
{
protected:
    // Every field the schedule shows has exactly one value cell in its layouts, and every value
    // cell belongs to a registered field.
    static void ExpectOneCellPerField(CBlkData& s, const std::set<int>& withoutCell)
    {
        // The map runs from field id to number of value cells, so a field without a cell is absent
        // from it rather than present with count 0.
        const std::map<int, int> cells = ValueCellCounts(s);
        // An empty map would let the first loop pass without checking a single cell. ASSERT
        // returns only from this helper, so the caller goes on to its next schedule.
        ASSERT_FALSE(cells.empty()) << s.GetTypeIndex();
        const std::vector<int> keys = s.GetFieldMap().Keys();
        const std::set<int> registered(keys.begin(), keys.end());
        for (const auto& [id, count] : cells) {
            EXPECT_EQ(count, 1) << s.GetTypeIndex() << " " << id;
            EXPECT_TRUE(registered.count(id)) << s.GetTypeIndex() << " cell " << id << " has no field";
        }
        for (int id : registered) {
            // Listed ids are exempt only from having to have a cell. If one of them gets a cell
            // after all, the loop above still demands that it is a single one.
            if (!withoutCell.count(id)) {
                EXPECT_EQ(cells.count(id), 1u) << s.GetTypeIndex() << " field " << id << " has no cell";
            }
        }
    }
};

TEST_F(AdjustmentLayoutTest, EveryShownFieldHasExactlyOneValueCell)
{
    ExpectOneCellPerField(*Create064(), {});
    // The older rows' amounts of the partnership form are only stored.
    ExpectOneCellPerField(*CreateInTree<CBlk064HB>(TYPE_INK4S, "Justeringar handelsbolag"), {10148, 10178, 10180});
    ExpectOneCellPerField(*CreateInTree<CBlk064Stift>(TYPE_INK3, "Justeringar stiftelse"), {});
    // The buttons are fields without a value cell.
    ExpectOneCellPerField(*Create072(), {1750});
    ExpectOneCellPerField(*Create073(), {1750});
    // The older forms: their buttons, and the three amounts of 065 that are only stored.
    ExpectOneCellPerField(*Create<CBlk065>(TYPE_TAX_COMPUTATION_SIMULATION, "Skatteberäkning"),
                          {10198, 10201, 10204, 10207, 10223, 10227});
    ExpectOneCellPerField(*Create<CBlk063>(TYPE_OLD_NON_DEDUCTIBLE_COSTS, "Ej avdragsgilla kostnader"),
                          {12000, 10137, 12001});
    ExpectOneCellPerField(*Create<CBlk062>(TYPE_OLD_NON_TAXABLE_INCOME, "Ej skattepliktiga intäkter"),
                          {10108, 10111, 10114, 10117, 10123});
    // The two account lines that are only stored.
    ExpectOneCellPerField(*Create<CBlk015Gml>(TYPE_TAX_COST_OLD, "Skatteskuld, äldre blankett"),
                          {1464, 1465, 1466, 1467, 1468, 1469});
}

TEST_F(AdjustmentLayoutTest, PicturesOfThePages)
{
    // The 064 form passes its sum on to 074, so 074 exists before the form is filled.
    Create074();
    CBlk064* form = Create064();
    // Button 10146 fills the rows from the ledger accounts by their field codes. Without it the
    // page would show empty rows.
    form->OnButton(10146);
    form->S(10300).SetText("Egen justering");
    DrawLayoutPage(*form, 0, "schedule-064-page.png");
    auto* partnership = CreateInTree<CBlk064HB>(TYPE_INK4S, "Justeringar handelsbolag");
    partnership->OnButton(10146);
    DrawLayoutPage(*partnership, 0, "schedule-064HB-page.png");
    auto* foundation = CreateInTree<CBlk064Stift>(TYPE_INK3, "Justeringar stiftelse");
    foundation->OnButton(10146);
    DrawLayoutPage(*foundation, 0, "schedule-064Stift-page.png");
    CBlk072* income = Create072();
    income->Calculate(0, 0);
    DrawLayoutPage(*income, 0, "schedule-072-page.png");
    CBlk073* costs = Create073();
    Type(*costs, 1400, "Representation");
    Type(*costs, 1500, "2000");
    Type(*costs, 1600, "25");
    Type(*costs, 1650, "1000");
    DrawLayoutPage(*costs, 0, "schedule-073-page.png");
    // 065 is created before 063 and 062 but drawn after both have been typed, so whatever they
    // hand over to it is in its picture.
    auto* older = Create<CBlk065>(TYPE_TAX_COMPUTATION_SIMULATION, "Skatteberäkning");
    auto* oldCosts = Create<CBlk063>(TYPE_OLD_NON_DEDUCTIBLE_COSTS, "Ej avdragsgilla kostnader");
    Type(*oldCosts, 10129, "5000");
    Type(*oldCosts, 11000, "Gåvor");
    Type(*oldCosts, 11200, "1500");
    Type(*oldCosts, 11400, "25");
    Type(*oldCosts, 11500, "2000");
    auto* oldIncome = Create<CBlk062>(TYPE_OLD_NON_TAXABLE_INCOME, "Ej skattepliktiga intäkter");
    Type(*oldIncome, 10113, "800");
    Type(*oldIncome, 11000, "Skattefri ersättning");
    Type(*oldIncome, 11200, "300");
    DrawLayoutPage(*older, 0, "schedule-065-page.png");
    DrawLayoutPage(*oldCosts, 0, "schedule-063-page.png");
    DrawLayoutPage(*oldIncome, 0, "schedule-062-page.png");
    auto* oldCost = Create<CBlk015Gml>(TYPE_TAX_COST_OLD, "Skatteskuld, äldre blankett");
    // The order counts: 1060 and 1370 name the accounts whose balances, 8000 and 1500, turn the
    // typed 250000 into 256500 before the rate 26,30 is applied. 2,50 times 1000,33 gives 2500.83
    // on the page.
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1050, "250000"}, {1060, "6072"}, {1370, "8314"}, {1510, "26,30"}, {1471, "2,50"}, {1473, "1000,33"}})
        Type(*oldCost, id, text);
    DrawLayoutPage(*oldCost, 0, "schedule-015Gml-page.png");
}

}  // namespace
