/*
 * Checks the inventory item lists (CBlk023, CBlk023Gml) and the valuations they feed (CBlk024,
 * CBlk024Gml). An item list values its rows and sums them; once linked, its name, number and
 * totals fill a row of the valuation, which chooses between a main and an alternative rule and
 * compares the result with the ledger. The examples are shared by the tests, so a changed number
 * there moves expected values throughout. Amounts are typed and shown with a decimal comma, and
 * row n of a column has the id of row 0 plus n.
 */
#include "AssetTestSupport.h"

#include "../framework/LayoutPicture.h"

#include "data/ClosingFileValues.h"
#include "schedules/assets/Blk023.h"
#include "schedules/assets/Blk024.h"
#include "schedules/framework/BlockRegistry.h"

#include <vector>

namespace {

class InventoryTest : public AssetTest
{
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // The balance equals the value that Example024 arrives at, so the ledger comparison starts
        // without a difference.
        AddAccount(1460, 1460, 970.00, "Lager av handelsvaror");
    }
    void TearDown() override
    {
        // The read level is global; resetting it here keeps a test that ends early from leaving an
        // old level to the next one.
        SetCurrentReadLevel(-1);
        AssetTest::TearDown();
    }
    // Types the fields in the order of the table, which matters where a later entry recalculates
    // an earlier one.
    static void TypeAll(CBlkData& s, std::initializer_list<std::pair<int, const char*>> table)
    {
        for (const auto& [id, text] : table)
            Type(s, id, text);
    }
    // The item list of the examples: screws and nuts.
    CBlk023* Example023()
    {
        auto* s = CreateNew<CBlk023>(36, "023", "Varulager");
        TypeAll(*s, {{1010, "Skruv"}, {1110, "2,50"}, {1210, "kg"}, {1310, "10,25"}, {1510, "20"},
                     {1011, "Mutter"}, {1111, "10"}, {1311, "5"}, {1511, "60"}});
        return s;
    }
    CBlk023Gml* Example023Gml()
    {
        auto* s = CreateNew<CBlk023Gml>(87, "023Gml", "Varulager");
        TypeAll(*s, {{1010, "Skruv"}, {1110, "2,50"}, {1210, "kg"}, {1310, "10,25"}, {1510, "20"},
                     {1011, "Mutter"}, {1111, "10"}, {1311, "5"}, {1511, "60"}, {1112, "3"}});
        return s;
    }
    // The valuation of the examples: the item list in row 0 and a part typed in row 1.
    CBlk024* Example024(CBlk023** list = nullptr)
    {
        auto* s = CreateNew<CBlk024>(37, "024", "Varulager");
        CBlk023* items = Example023();
        // The number shows up in field 1110 of the valuation's row for this list. The list goes in
        // before anything is typed in row 1, so it gets row 0.
        items->SetScheduleNumber("7");
        items->SetLink(37, s->GetInstance());
        TypeAll(*s, {{1011, "Reservdelar"}, {1211, "1000"}, {1311, "900"}, {1351, "900"}});
        // The caller may pass null when the item list itself is not needed.
        if (list)
            *list = items;
        return s;
    }
    static void Expect(CBlkData& s, std::initializer_list<std::pair<int, const char*>> table)
    {
        for (const auto& [id, text] : table)
            EXPECT_EQ(F(s, id), text) << s.GetTypeIndex() << " " << id;
    }
};

TEST_F(InventoryTest, RegistryCreatesTheFourClasses)
{
    // The created object lives until the end of the statement, so the pointer is only compared
    // with null and not kept.
    EXPECT_NE(dynamic_cast<CBlk023*>(CreateScheduleObject(36).get()), nullptr);
    EXPECT_NE(dynamic_cast<CBlk023Gml*>(CreateScheduleObject(87).get()), nullptr);
    EXPECT_NE(dynamic_cast<CBlk024*>(CreateScheduleObject(37).get()), nullptr);
    EXPECT_NE(dynamic_cast<CBlk024Gml*>(CreateScheduleObject(88).get()), nullptr);
}

// ---- 023 -------------------------------------------------------------------------------------------

TEST_F(InventoryTest, TheItemListValuesEveryRowByTheLowerValue)
{
    CBlk023* s = Example023();
    // Row 0 is 2,50 x 10,25 = 25,625, rounded to 25,63; row 1 is 10 x 5 = 50. The lowest value is
    // chosen row by row, 20 and 50, so its sum of 70 is below both the acquisition total 75,63 and
    // the real total 80.
    Expect(*s, {{1410, "25,63"}, {1411, "50,00"}, {1700, "20,00"}, {1701, "50,00"}, {1610, "75,63"}, {1620, "80,00"},
                {1630, "70,00"}});
    // A typed total holds until the quantity or the unit cost of its row changes.
    Type(*s, 1411, "100");
    // Row 1 now compares 100 with the real value 60, so 60 counts. The new unit cost then replaces
    // the typed total with 10 x 4 = 40.
    Expect(*s, {{1411, "100,00"}, {1701, "60,00"}, {1610, "125,63"}});
    Type(*s, 1311, "4");
    Expect(*s, {{1411, "40,00"}, {1701, "40,00"}, {1610, "65,63"}});
    // Quantity without a unit cost: the total is empty and the lowest value the real value.
    TypeAll(*s, {{1112, "3"}, {1512, "8"}});
    // One row without an acquisition value empties the whole sum 1610, so that a partial sum is
    // not taken for the total.
    Expect(*s, {{1412, ""}, {1702, "8,00"}, {1610, ""}});
}

TEST_F(InventoryTest, AMissingAcquisitionValueEmptiesTheTotalOnEveryPageAndIsAFinding)
{
    CBlk023* s = Example023();
    s->SetScheduleNumber("7");
    s->AddPage(false);
    ASSERT_EQ(s->GetPageCount(), 2);
    Type(*s, 101411, "5");
    Type(*s, 101511, "5");
    // The second page carries the first page's totals into its read-only row 0.
    Expect(*s, {{101010, "TRANSPORTSUMMA"}, {101410, "75,63"}, {101510, "80,00"}, {101700, "70,00"},
                {101610, "80,63"}, {101620, "85,00"}, {101630, "75,00"}});
    for (int id : {101010, 101410, 101510, 101700, 101110, 101310})
        EXPECT_EQ(State(*s, id), 1) << id;
    EXPECT_EQ(State(*s, 101411), 0);

    Type(*s, 1512, "15");
    // The gap on page one also empties the total of page two, which carries it forward. The real
    // values are complete and still add up: 80 + 15 = 95, and 100 with the 5 on page two.
    Expect(*s, {{1610, ""}, {101610, ""}, {1620, "95,00"}, {101620, "100,00"}, {1702, "15,00"}});
    // The result is the id of the empty field itself, column 1410 in row 2, and the finding below
    // points to the same field.
    EXPECT_EQ(s->FindMissingAcquisitionValue(), 1412);
    s->AddClosingChecks(nullptr);
    ASSERT_EQ(host.findings.size(), 1u);
    const ScheduleFinding& finding = host.findings[0];
    EXPECT_EQ(std::string(finding.text), "7\tAnskaffningsvärde saknas för delpost i varulager");
    EXPECT_EQ(finding.severity, 2);
    EXPECT_EQ(finding.group, 8);
    EXPECT_EQ(finding.code, kCheckCodeInventoryValue);
    EXPECT_EQ(finding.helpId, 61160u);
    EXPECT_EQ(finding.field, 1412);
    EXPECT_EQ(finding.scheduleType, 36);
}

TEST_F(InventoryTest, AnOldItemListGetsItsLowestValuesOnReading)
{
    CBlk023* s = Example023();
    // Imitates a list read from a file that has no lowest values.
    for (CBlkNum2E& lowest : s->Page(0)->lowest)
        lowest.SetEmpty();
    s->Page(0)->sumLowest.SetEmpty();
    // AfterRead looks at the current read level, so it must be set before the call. At level 22
    // the lowest values are worked out; at 133 below an empty one stays empty.
    SetCurrentReadLevel(22);
    s->AfterRead(1);
    SetCurrentReadLevel(-1);
    Expect(*s, {{1700, "20,00"}, {1701, "50,00"}, {1630, "70,00"}});
    // A current file is taken as stored.
    s->Page(0)->lowest[0].SetEmpty();
    SetCurrentReadLevel(133);
    s->AfterRead(1);
    SetCurrentReadLevel(-1);
    EXPECT_EQ(F(*s, 1700), "");
}

TEST_F(InventoryTest, ClearingTheItemListKeepsTheDescriptions)
{
    CBlk023* s = Example023();
    Type(*s, 1000, "Lägsta värdets princip");
    s->ClearAll();
    Expect(*s, {{1010, "Skruv"}, {1011, "Mutter"}, {1000, ""}, {1110, ""}, {1210, ""}, {1410, ""}, {1510, ""},
                {1700, ""}, {1610, ""}});
}

// ---- 024 -------------------------------------------------------------------------------------------

TEST_F(InventoryTest, TheValuationTakesItsItemListAndChoosesTheLowerRule)
{
    CBlk023* items = nullptr;
    CBlk024* s = Example024(&items);
    // The totals are 75,63 + 1000 = 1 075,63, then 980 and 970. The alternative rule takes off 3 %
    // in whole units, 32,27 becoming 32, which leaves 1 043,63. The main rule's 970 is lower and
    // is chosen.
    Expect(*s, {{1010, "Varulager"}, {1110, "7"}, {1210, "75,63"}, {1310, "80,00"}, {1350, "70,00"},
                {1410, "1 075,63"}, {1420, "980,00"}, {1425, "970,00"}, {1550, "1 075,63"}, {10001, "1 075,63"},
                {1590, "3,00"}, {1600, "32"}, {1610, "1 043,63"}, {1560, "980,00"}, {1562, "970,00"},
                {10000, "970,00"}, {10002, "Huv."}, {10003, "970,00"}, {1620, "970,00"}});
    EXPECT_EQ(V(s->GetTotal(0)), "970.00");
    // The list's new total reaches its row.
    Type(*items, 1512, "5");
    Type(*items, 1412, "5");
    Expect(*s, {{1210, "80,63"}, {1310, "85,00"}, {1350, "75,00"}, {1620, "975,00"}});
    items->SetScheduleNumber("8");
    EXPECT_EQ(F(*s, 1110), "8");
}

TEST_F(InventoryTest, TheWorkedExamplesOfBothRules)
{
    struct Case
    {
        const char *real0, *lowest0, *rule, *value;
    };
    // In the first case the lowest values sum to 140 000, below 150 000 - 4 500 = 145 500, so the
    // main rule wins. In the second they sum to 150 000 and the alternative rule wins.
    for (const Case& c : {Case{"90000", "90000", "Huv.", "140 000,00"}, Case{"149000", "100000", "Alt.", "145 500,00"}}) {
        auto* s = CreateNew<CBlk024>(37, "024", "Varulager");
        TypeAll(*s, {{1210, "100000"}, {1211, "50000"}, {1310, c.real0}, {1311, "60000"}, {1350, c.lowest0},
                     {1351, "50000"}});
        if (std::string(c.rule) == "Alt.")
            Type(*s, 1311, "50000");
        Expect(*s, {{1550, "150 000,00"}, {1600, "4 500"}, {1610, "145 500,00"}, {10002, c.rule}, {1620, c.value}});
    }
    // 123 456,78 at 3 %: a deduction of 3 704; none at 0 %.
    auto* s = CreateNew<CBlk024>(37, "024", "Varulager");
    Type(*s, 1210, "123456,78");
    // 3 % of 123 456,78 is 3 703,70, rounded to the nearest whole unit.
    Expect(*s, {{1600, "3 704"}, {1610, "119 752,78"}});
    Type(*s, 1590, "0");
    Expect(*s, {{1600, "0"}, {1610, "123 456,78"}});
}

TEST_F(InventoryTest, TheValuationIsComparedWithItsInventoryAccount)
{
    CBlk024* s = Example024();
    s->m_account.SetValue(1460);
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    SetBalance(1460, 1000.00);
    records.clear();
    ASSERT_EQ(s->CompareWithLedger(records), 1);
    EXPECT_EQ(records[0].account.GetValue(), 1460);
    // The difference is the valuation less the balance, 970 - 1000 = -30.
    EXPECT_EQ(V(records[0].amount), "-30.00");
    EXPECT_EQ(records[0].side, 2);
}

TEST_F(InventoryTest, TheRowsFollowTheirListsAndAFifteenthIsRefused)
{
    CBlk023* items = nullptr;
    CBlk024* s = Example024(&items);
    std::vector<CBlk023*> lists;
    // Row 0 has the first list and row 1 typed values, so the loop starts at 2 and fills the
    // valuation. A typed row counts as taken too, and the next list stays unlinked.
    for (int i = 2; i < k024Rows; ++i) {
        lists.push_back(Example023());
        lists.back()->SetLink(37, s->GetInstance());
        ASSERT_EQ(lists.back()->GetLinkedBlock(), s) << i;
    }
    CBlk023* fifteenth = Example023();
    fifteenth->SetLink(37, s->GetInstance());
    EXPECT_EQ(fifteenth->GetLinkedBlock(), nullptr);

    const std::string lowest = F(*s, 1425);
    // The valuation gives up its row first, while the list can still be identified; then the list
    // drops its own end of the link.
    s->ReleaseChildRow(36, items->GetInstance(), items->GetUniqueId());
    items->SetLink(-1, -1);
    Expect(*s, {{1010, ""}, {1110, ""}, {1210, ""}, {1310, ""}, {1350, ""}});
    EXPECT_NE(F(*s, 1425), lowest);
    EXPECT_EQ(F(*s, 1562), F(*s, 1425));
    EXPECT_EQ(F(*s, 10000), F(*s, 1425));

    // Clearing keeps the percent and the links: the next refresh fills the rows again.
    Type(*s, 1590, "5");
    s->ClearAll();
    Expect(*s, {{1590, "5,00"}, {1011, ""}, {1212, ""}, {1620, ""}});
    lists[0]->NotifyLinkedBlock();
    // lists[0] was the first list linked in the loop, so its values return to row 2.
    EXPECT_EQ(F(*s, 1212), "75,63");
}

TEST_F(InventoryTest, ARealValueWithoutAnAcquisitionValueLeavesTheMainRule)
{
    CBlk024* s = Example024();
    Type(*s, 1312, "50");
    Type(*s, 1352, "40");
    // Row 2 has no acquisition value, so the alternative rule has nothing to work from and its
    // fields are empty. The main rule still gives 970 + 40 = 1 010.
    Expect(*s, {{1410, ""}, {1550, ""}, {10001, ""}, {1600, ""}, {1610, ""}, {10002, "Huv."}, {1620, "1 010,00"}});
    s->AddClosingChecks(nullptr);
    ASSERT_EQ(host.findings.size(), 1u);
    // The text opens with the tab because this valuation has no schedule number.
    EXPECT_EQ(std::string(host.findings[0].text), "\tAnskaffningsvärde saknas för delpost i varulager");
    EXPECT_EQ(host.findings[0].severity, 3);
    EXPECT_EQ(host.findings[0].group, 8);
    EXPECT_EQ(host.findings[0].helpId, 61160u);
    EXPECT_EQ(host.findings[0].field, 1212);
}

// ---- the older forms -------------------------------------------------------------------------------

TEST_F(InventoryTest, TheOlderFormsSumAndValueTheSameList)
{
    CBlk023Gml* items = Example023Gml();
    // Here a quantity without a unit cost gives 0,00 and not an empty total, so the sum 1610 stays
    // filled.
    Expect(*items, {{1410, "25,63"}, {1411, "50,00"}, {1412, "0,00"}, {1610, "75,63"}, {1620, "80,00"}});
    auto* s = CreateNew<CBlk024Gml>(88, "024GML", "Varulager");
    items->SetLink(88, s->GetInstance());
    TypeAll(*s, {{1011, "Reservdelar"}, {1211, "1000"}, {1311, "900"}});
    // The older valuation has no lowest-value column, so its main rule uses the real total 980,
    // and its deduction keeps the decimals: 1 075,63 - 32,27 = 1 043,36.
    Expect(*s, {{1010, "Varulager"}, {1210, "75,63"}, {1310, "80,00"}, {1550, "1 075,63"}, {1580, "1 075,63"},
                {10001, "1 075,63"}, {1600, "32,27"}, {1610, "1 043,36"}, {1560, "980,00"}, {1570, "980,00"},
                {10000, "980,00"}, {10002, "Huv."}, {1620, "980,00"}});
    items->ClearAll();
    // Unlike the newer list, this one loses its descriptions too, and the emptied total reaches
    // the linked valuation without a call from the test.
    Expect(*items, {{1010, ""}, {1410, ""}, {1610, ""}});
    EXPECT_EQ(F(*s, 1210), "");
}

// ---- layouts ---------------------------------------------------------------------------------------

TEST_F(InventoryTest, LayoutsHaveOneCellPerShownField)
{
    CBlk023* items = Example023();
    ExpectOneCellPerShownField(*items, {});
    ExpectOneCellPerShownField(*Example023Gml(), {});
    CBlk024* valuation = Example024();
    ExpectOneCellPerShownField(*valuation, {});
    ExpectOneCellPerShownField(*CreateNew<CBlk024Gml>(88, "024GML", "Varulager"), {});
    items->AddPage(false);
    // Pages are counted from 0, so this draws the second page with its carried-forward row.
    DrawLayoutPage(*items, 1, "schedule-023-page2.png");
    DrawLayoutPage(*valuation, 0, "schedule-024-page.png");
}

} // namespace
