/*
 * Exercises two account lists, type 79 in whole kronor and type 80 with two decimals, where typing
 * an account number fetches its name and balance into the row and updates the total. The fixture
 * supplies the two ledger accounts the rows draw on. The tests also cover how many lists a closing
 * may hold, what clearing leaves behind and which account gets tracked on focus. A last test
 * checks that four type numbers create their classes.
 */
#include "TaxTestSupport.h"

#include "schedules/tax/Blk036.h"
#include "schedules/tax/Blk037.h"
#include "schedules/tax/Blk068.h"

namespace {

class AccountListTest : public TaxTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, since the account and the balance are added to
        // the ledger it prepares.
        TaxTest::SetUp();
        AddAccount(8423, 8423, 3000.00, "Räntekostnader");
        SetBalance(1930, 1234.56);
    }
};

TEST_F(AccountListTest, OnePerClosing)
{
    CBlkCollection& closing = GetScheduleCollection();
    for (int type : {79, 80}) {
        EXPECT_EQ(GetInstanceLimit(type), 1);
        EXPECT_EQ(closing.CreateBlock(type, false, true), 0) << type;
        // With a limit of 1, the second request is refused with -1 and the first list stays in
        // place.
        EXPECT_EQ(closing.CreateBlock(type, false, true), -1) << type;
    }
    EXPECT_NE(dynamic_cast<CBlk068*>(closing.GetBlockInstance(79, 0)), nullptr);
    EXPECT_NE(dynamic_cast<CBlk069*>(closing.GetBlockInstance(80, 0)), nullptr);
}

// Row n uses 1000+n for the account, 1100+n for the name and 1300+n for the balance, with the
// total in 1400. Account 8423 holds 3000.00 but is shown as -3 000, and 1234.56 on 1930 rounds to
// 1 235, so the total is -1 765.
TEST_F(AccountListTest, WholeKronorListKeepsTheOppositeSignOfTheEightThousandsAtCarryOver)
{
    auto* s = Create<CBlk068>(79, "Kontospecifikation");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(V(*s, 1400), "");
    s->Calculate(0, 0);
    EXPECT_EQ(V(*s, 1400), "0");
    Type(*s, 1000, "8423");
    EXPECT_EQ(V(*s, 1100), "Räntekostnader");
    EXPECT_EQ(V(*s, 1300), "-3 000");
    Type(*s, 1001, "1930");
    EXPECT_EQ(V(*s, 1301), "1 235");
    EXPECT_EQ(V(*s, 1400), "-1 765");
    // A typed balance stands until the account changes.
    Type(*s, 1301, "100");
    EXPECT_EQ(V(*s, 1400), "-2 900");
    // ClearAll keeps the account numbers and fetches the balances again, so the typed 100 gives
    // way to 1 235.
    s->ClearAll();
    EXPECT_EQ(V(*s, 1300), "-3 000");
    EXPECT_EQ(V(*s, 1301), "1 235");
    EXPECT_EQ(V(*s, 1400), "-1 765");
    EXPECT_EQ(s->FindFieldEntry(1300)->limit, 100000000);
    EXPECT_EQ(s->FindFieldEntry(1100)->limit, 100);
}

TEST_F(AccountListTest, OreListFetchesAndEmptiesRows)
{
    auto* s = Create<CBlk069>(80, "Kontospecifikation");
    ASSERT_NE(s, nullptr);
    Type(*s, 1000, "1930");
    EXPECT_EQ(V(*s, 1100), "Bank");
    EXPECT_EQ(V(*s, 1300), "1 234,56");
    EXPECT_EQ(V(*s, 1400), "1 234,56");
    // 1036 is the last of the 37 rows. Here 8423 keeps its ledger sign, unlike in the whole-kronor
    // list.
    Type(*s, 1036, "8423");
    EXPECT_EQ(V(*s, 1336), "3 000,00");
    // Account 0 empties the name but leaves a balance of 0,00; only ClearAll turns that into a
    // blank.
    Type(*s, 1036, "0");
    EXPECT_EQ(V(*s, 1136), "");
    EXPECT_EQ(V(*s, 1336), "0,00");
    EXPECT_EQ(V(*s, 1400), "1 234,56");
    s->ClearAll();
    EXPECT_EQ(V(*s, 1336), "");
    EXPECT_EQ(V(*s, 1300), "1 234,56");
    EXPECT_FALSE(s->UsesAccountField());
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    // The total reported to the outside is 0.00 although 1400 shows 1 234,56, and the ledger
    // comparison finds no differences.
    EXPECT_EQ(Text(s->GetTotal(0)), "0.00");
    const BlkGridDescriptor* grid = s->GetGridDescriptor();
    EXPECT_EQ(grid[0].firstId, 1000);
    EXPECT_EQ(grid[0].lastId, 1336);
    EXPECT_EQ(grid[0].recalcIds[0], 1300);
    EXPECT_EQ(s->FindFieldEntry(1000)->limit, 10000);
}

TEST_F(AccountListTest, FocusOnARowTracksItsAccount)
{
    auto* s = Create<CBlk069>(80, "Kontospecifikation");
    ASSERT_NE(s, nullptr);
    Type(*s, 1002, "1930");
    s->OnFieldFocused(1302);
    // Row 3 has no account, so focusing it adds nothing and the pending account remains 1930.
    s->OnFieldFocused(1303);
    EXPECT_EQ(host.tracked, std::vector<int>{1930});
    EXPECT_EQ(GetScheduleContext().pendingTrackedAccount, 1930);
}

} // namespace

namespace {

using OldFormRegistryTest = TaxTest;

TEST_F(OldFormRegistryTest, TheOldFormsCreateTheirClasses)
{
    EXPECT_NE(dynamic_cast<C036*>(CreateScheduleObject(45).get()), nullptr);
    EXPECT_NE(dynamic_cast<CBlk037*>(CreateScheduleObject(46).get()), nullptr);
    EXPECT_NE(dynamic_cast<CBlk068*>(CreateScheduleObject(79).get()), nullptr);
    EXPECT_NE(dynamic_cast<CBlk069*>(CreateScheduleObject(80).get()), nullptr);
    for (int type : {45, 46})
        EXPECT_EQ(GetInstanceLimit(type), 0) << type;
}

} // namespace
