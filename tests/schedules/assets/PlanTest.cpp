/*
 * Checks the depreciation plans of types 62 and 90: typed fields, amounts handed to other
 * schedules, SRU values, old files, imports, saving and cell layout. A test creates a schedule,
 * enters text under field ids and compares the page's arrays and totals as text. Both classes keep
 * their rows in a CDepreciationPage, where one index across the arrays is one row, so Row and
 * Totals serve either of them. The day-based amounts rest on a fiscal year of 366 days.
 */
#include "AssetTestSupport.h"

#include "../framework/LayoutPicture.h"

#include "data/ClosingFileValues.h"
#include "schedules/assets/Blk022.h"

#include <set>
#include <vector>

namespace {

class PlanTest : public AssetTest
{
protected:
    // Collects one row in the order value, depreciable amount, period, before, year, through,
    // book, so that a test can compare it in a single check. A cell without an amount comes out as
    // "empty", which differs from "0".
    static std::vector<std::string> Row(CDepreciationPage& p, int r)
    {
        const size_t i = static_cast<size_t>(r);
        return {V(p.value[i]), V(p.depreciable[i]), V(p.period[i]), V(p.before[i]),
                V(p.year[i]),  V(p.through[i]),     V(p.book[i])};
    }
    static std::vector<std::string> Totals(CDepreciationPage& p)
    {
        return {V(p.totalValue), V(p.totalDepreciable), V(p.totalBefore),
                V(p.totalYear),  V(p.totalThrough),     V(p.totalBook)};
    }
    // The buildings of the worked example: one bought before the year, one during it.
    CBlk022DPlan* BuildingsExample()
    {
        // The end of an id chooses the row: 1050 and 1150 belong to row 0, 1051 and 1151 to row 1.
        // Row 1 gets no earlier depreciation, so that cell stays empty. The schedule lives in the
        // schedule collection, which is why the save test can call this and drop the pointer.
        auto* s = CreateNew<CBlk022DPlan>(90, "022DPlan", "Avskrivningar enligt plan");
        Type(*s, 1050, "2010-03-01");
        Type(*s, 1150, "1000000");
        Type(*s, 1950, "2");
        Type(*s, 1350, "40000");
        Type(*s, 1051, "2012-10-01");
        Type(*s, 1151, "500000");
        Type(*s, 1951, "2");
        return s;
    }
};

TEST_F(PlanTest, RegistryCreatesBothPlans)
{
    EXPECT_NE(dynamic_cast<CBlk022Plan*>(CreateScheduleObject(62).get()), nullptr);
    EXPECT_NE(dynamic_cast<CBlk022DPlan*>(CreateScheduleObject(90).get()), nullptr);
    auto* s = CreateNew<CBlk022Plan>(62, "022Plan");
    CString code;
    s->GetTypeCode(code);
    EXPECT_EQ(std::string(code), "022Plan");
    EXPECT_EQ(s->Page(0)->Rows(), 28);
    EXPECT_EQ(s->GetGridDescriptor()[0].lastId, 1677);
    EXPECT_EQ(s->GetGridDescriptor()[1].firstId, 1035);
}

TEST_F(PlanTest, BuildingsArePostedByTheDaysOfTheYear)
{
    CBlk022DPlan* s = BuildingsExample();
    CDepreciationPage& p = *s->Page(0);
    EXPECT_EQ(Row(p, 0), (std::vector<std::string>{"1000000", "1000000", "2.00", "40000", "20000", "60000", "940000"}));
    // 2 % of 500000 is 10000 for a whole year. 1 October to 31 December is 92 days, and 10000 * 92
    // / 366 = 2513.66, posted as 2513 with the fraction dropped.
    EXPECT_EQ(Row(p, 1), (std::vector<std::string>{"500000", "500000", "2.00", "empty", "2513", "2513", "497487"}));
    EXPECT_EQ(Totals(p), (std::vector<std::string>{"1500000", "1500000", "40000", "22513", "62513", "1437487"}));
    EXPECT_EQ(F(*s, 1810), "1 500 000");

    // Types 58 and 29 ask for amounts by field id. The variable is reused, so the second check
    // also shows that an id with nothing to give leaves it empty rather than at 1437487.
    CNum2 amount;
    s->ProvideLinkedAmount(58, 5040, amount);
    EXPECT_EQ(V(amount), "1437487.00");
    s->ProvideLinkedAmount(58, 5041, amount);
    EXPECT_EQ(V(amount), "empty");
    s->ProvideLinkedAmount(29, 1100, amount);
    EXPECT_EQ(V(amount), "22513.00");

    // The account decides whether there are SRU values to report: 1110 qualifies, 1220 below does
    // not.
    Type(*s, 1025, "1110");
    EXPECT_TRUE(s->HasSruAccount());
    int count = 0;
    std::vector<CString> codes;
    CNum6 amounts[20];
    s->GetSruValues(count, codes, amounts);
    EXPECT_EQ(count, 5);
    // Cost is split at the start of the year: 720 takes the 1000000 bought before it, 721 the
    // 500000 bought during it. Codes and amounts are parallel, so the order counts, with 725
    // (earlier depreciation) ahead of 724 (the year's).
    EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.end()),
              (std::vector<std::string>{"720", "721", "725", "724", "726"}));
    EXPECT_EQ((std::vector<std::string>{V(amounts[0]), V(amounts[1]), V(amounts[2]), V(amounts[3]), V(amounts[4])}),
              (std::vector<std::string>{"1000000.000000", "500000.000000", "40000.000000", "22513.000000",
                                        "1437487.000000"}));
    Type(*s, 1025, "1220");
    EXPECT_FALSE(s->HasSruAccount());
}

TEST_F(PlanTest, MachineryTakesTheWholeYearAndTheDateAsText)
{
    auto* s = CreateNew<CBlk022Plan>(62, "022Plan", "Avskrivningar enligt plan");
    CDepreciationPage& p = *s->Page(0);
    Type(*s, 1050, "2012-7-1");
    EXPECT_EQ(F(*s, 1050), "2012-07-01");
    Type(*s, 1150, "100000");
    Type(*s, 1950, "20");
    EXPECT_EQ(V(p.depreciable[0]), "100000");
    // 20 % of 100000, not reduced for the July date, whereas the buildings count days.
    EXPECT_EQ(V(p.year[0]), "20000");
    // A lower depreciable amount or earlier depreciation only limits the year's depreciation.
    Type(*s, 1350, "15000");
    EXPECT_EQ(V(p.year[0]), "20000");
    // 10000 less the 15000 already depreciated is below zero, so the year gets 0 and not a
    // negative amount.
    Type(*s, 2050, "10000");
    EXPECT_EQ(V(p.year[0]), "0");
    // A text that is no date stays as typed.
    Type(*s, 1051, "snart");
    EXPECT_EQ(F(*s, 1051), "snart");
}

TEST_F(PlanTest, OldMachineryFilesAreConverted)
{
    auto* s = CreateNew<CBlk022Plan>(62, "022Plan");
    CDepreciationPage& p = *s->Page(0);
    // Only rows 0 and 1 hold an asset: the file's single period of 8 must reach both and leave row
    // 2 empty.
    for (int r : {0, 1}) {
        p.acquiredText[static_cast<size_t>(r)] = "2011-01-01";
        p.value[static_cast<size_t>(r)] = CNum0(100000.0);
    }
    p.oldPeriod = CNum2(8.0);
    // The read level is held outside the schedule. It must be set before AfterRead, which converts
    // by it, and put back to -1 so that it does not stay in force for later reads.
    SetCurrentReadLevel(36);
    s->AfterRead(0);
    SetCurrentReadLevel(-1);
    EXPECT_EQ((std::vector<std::string>{V(p.period[0]), V(p.period[1]), V(p.period[2])}),
              (std::vector<std::string>{"8.00", "8.00", "empty"}));
    // Files before the depreciable-amount column: it takes the acquisition value.
    EXPECT_EQ(V(p.depreciable[0]), "100000");
    EXPECT_EQ(V(p.year[0]), "8000");
}

TEST_F(PlanTest, AnImportKeepsTheRowsTheUserTyped)
{
    auto* s = CreateNew<CBlk022DPlan>(90, "022DPlan");
    Type(*s, 1050, "2012-01-01");
    Type(*s, 1150, "1000");
    CTestCreator creator(90, 1110);
    CImportValues house;
    house.m_creator = &creator;
    house.m_texts[IMP_ASSET_NUMBER] = "7";
    house.m_texts[IMP_NAME] = "Lager";
    house.m_texts[IMP_ACQUISITION_DATE] = "2005-05-01";
    house.m_texts[IMP_ACQUISITION_PRICE] = "900000";
    house.m_texts[IMP_LIFE_MONTHS] = "600";
    house.m_texts[IMP_STATUS] = "AKTIV";
    house.m_texts[IMP_OPENING_BASE] = "900000";
    house.m_texts[IMP_WRITTEN_DOWN] = "100000";
    house.m_texts[IMP_YEAR_BASE] = "0";
    house.m_accounts[IMP_ACC_ASSET].SetValue(1110);
    CImportGroupLists groups;
    // The list holds a plain pointer, so house must outlive ImportRows.
    groups.m_groups[IMPGROUP_022DPLAN] = {&house};
    s->SetImported(true);
    int position = 0;
    s->ImportRows(creator, groups, position);
    EXPECT_EQ(position, -1);
    CDepreciationPage& p = *s->Page(0);
    EXPECT_EQ(V(p.value[0]), "1000");
    EXPECT_EQ(F(*s, 1901), "7 Lager");
    EXPECT_EQ(F(*s, 1051), "2005-05-01");
    // 900000 less the 100000 already written down.
    EXPECT_EQ(V(p.depreciable[1]), "800000");
    EXPECT_EQ(V(p.period[1]), "600.00");
}

TEST_F(PlanTest, PlansSaveAndReopenToTheSameBytes)
{
    BuildingsExample();
    auto* machinery = CreateNew<CBlk022Plan>(62, "022Plan");
    Type(*machinery, 1050, "2012-7-1");
    Type(*machinery, 1150, "100000");
    Type(*machinery, 1950, "20");
    const std::vector<uint8_t> first = SaveScheduleSection(GetScheduleCollection());
    // With the collection emptied, whatever is found afterwards can only come from the saved
    // bytes. The blocks are therefore looked up again instead of using the earlier pointers.
    GetScheduleCollection().RemoveAll();
    ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), first));
    auto* plan = dynamic_cast<CBlk022Plan*>(GetScheduleCollection().GetBlockInstance(62, 0));
    auto* buildings = dynamic_cast<CBlk022DPlan*>(GetScheduleCollection().GetBlockInstance(90, 0));
    ASSERT_NE(plan, nullptr);
    ASSERT_NE(buildings, nullptr);
    EXPECT_EQ(V(plan->Page(0)->year[0]), "20000");
    EXPECT_EQ(V(buildings->Page(0)->totalBook), "1437487");
    EXPECT_EQ(plan->GetFiscalYearDays().GetValue(), 366);
    EXPECT_EQ(SaveScheduleSection(GetScheduleCollection()), first);
}

TEST_F(PlanTest, LayoutsHaveOneCellPerShownField)
{
    for (int type : {90, 62}) {
        CBlkData* s = type == 90 ? static_cast<CBlkData*>(CreateNew<CBlk022DPlan>(90, "022DPlan"))
                                 : static_cast<CBlkData*>(CreateNew<CBlk022Plan>(62, "022Plan"));
        const std::map<int, int> cells = ValueCellCounts(*s);
        ASSERT_FALSE(cells.empty()) << type;
        const std::vector<int> keys = s->GetFieldMap().Keys();
        const std::set<int> registered(keys.begin(), keys.end());
        // Registered ids that have no cell on purpose; type 62 adds two single ids and one per row
        // from 1250.
        std::set<int> hidden = {16000};
        if (type == 62) {
            hidden.insert({1020, 1760});
            for (int r = 0; r < kPlanRows; ++r)
                hidden.insert(1250 + r);
        }
        // Checked in both directions: a cell must belong to a registered, shown field and occur
        // once, and below a shown field must have a cell.
        for (const auto& [id, count] : cells) {
            EXPECT_EQ(count, 1) << type << " " << id;
            EXPECT_TRUE(registered.count(id)) << type << " cell " << id << " has no field";
            EXPECT_FALSE(hidden.count(id)) << type << " " << id;
        }
        for (int id : registered) {
            if (!hidden.count(id)) {
                EXPECT_EQ(cells.count(id), 1u) << type << " field " << id << " has no cell";
            }
        }
    }
    DrawLayoutPage(*BuildingsExample(), 0, "schedule-022DPlan.png");
}

} // namespace
