/*
 * Tests the table of tax allocation reserves, with one column per provision year and one row per
 * reversal year. Seven columns run from the oldest year to the current one, and a reversal typed
 * in 10020 is spread over row 6 starting with the oldest column. ClearAll rolls the table one
 * column left for the next closing, and OnLoaded moves figures stored in an older layout to their
 * present rows. Field 15090 decides whether the provision row is fetched from the reserve accounts
 * or typed.
 */
#include "TaxTestSupport.h"

#include "schedules/tax/Blk060.h"

namespace {

// Adds to the recording host a record of the reserve check and a switch for reading the basis of a
// new closing.
class CReserveHost : public CRecordingScheduleHost
{
public:
    void CheckTaxAllocationReserveAmounts(CCheckList*, CBlkData2*) override { calls.push_back("reserves"); }
    bool IsReadingBasisOfNewClosing() override { return basisOfNewClosing; }
    bool basisOfNewClosing = false;
};

class Blk060Test : public TaxTest
{
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        // Set after the base SetUp so that this host is the one in use. Calls are then found in
        // reserveHost.calls and not in host.calls.
        SetScheduleHost(&reserveHost);
    }
    CBlk060* Create060() { return Create<CBlk060>(TYPE_TAX_ALLOCATION_RESERVES, "Periodiseringsfonder"); }
    // The worked example: provisions typed, the reserve accounts and this year's figures.
    CBlk060* Example()
    {
        CBlk060* s = Create060();
        CBlk015::DistributeUnusedDeficit(CNum0(50000.0));
        // Clears 15090 so that the provision row can be typed. While it is set, the row is locked
        // and follows the accounts in 15100 onwards.
        Type(*s, 15090, "N");
        for (auto [id, text] : std::initializer_list<std::pair<int, const char*>>{{11080, "40000"},
                                                                                {11020, "30000"},
                                                                                {12000, "2128"},
                                                                                {12010, "8819"},
                                                                                {910, "2123"},
                                                                                {920, "8811"},
                                                                                {10017, "50000"},
                                                                                {10020, "45000"}})
            Type(*s, id, text);
        return s;
    }
    static std::string Year(CBlk060& s, int id)
    {
        // An unset year gives an empty text and so cannot be mistaken for year 0.
        return s.Y(id).GetState() == INT_STATE_VALUE ? std::to_string(s.Y(id).GetValue()) : "";
    }

    CReserveHost reserveHost;
};

TEST_F(Blk060Test, YearsAccountsAndRowLabelsOfA2013Closing)
{
    CBlk060* s = Create060();
    // The ids are not in column order: the oldest column is 10027 with its last reversal year in
    // 11006, and the next one starts at 10021 and 11000. The last year is six years after the
    // provision, 2007 giving 2013.
    const int years[] = {10027, 10021, 10022, 10023, 10024, 10025, 10026};
    const int last[] = {11006, 11000, 11001, 11002, 11003, 11004, 11005};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(Year(*s, years[c]), std::to_string(2007 + c));
        EXPECT_EQ(Year(*s, last[c]), std::to_string(2013 + c));
    }
    EXPECT_EQ(std::string(s->S(11010)), "Avsättningar");
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(std::string(s->S(11010 + r)), "Återfört " + std::to_string(2007 + r) + " ");
    EXPECT_EQ(Text(s->N(13000)), "25.00");
    EXPECT_TRUE(s->B(15090).IsSet());
    EXPECT_TRUE(s->IsCurrentLayout());
    // A reversal cannot come before its provision.
    EXPECT_NE(s->FindFieldEntry(11021)->flags, 0);
    EXPECT_NE(s->FindFieldEntry(14006)->flags, 0);
    EXPECT_EQ(s->FindFieldEntry(11026)->flags, 0);
}

TEST_F(Blk060Test, ReserveAccountsByYear)
{
    // From 2013 the account ends in the last digit of the year itself, 2013 giving 2123 and 2020
    // giving 2120. Earlier years use the digit of the year after, 2009 giving 2110 and 2012 giving
    // 2113.
    const std::pair<int, int> cases[] = {{2007, 2128}, {2009, 2110}, {2012, 2113}, {2013, 2123}, {2019, 2129}, {2020, 2120}};
    for (const auto& [year, account] : cases)
        EXPECT_EQ(CBlk060::ReserveAccountForYear(year), account) << year;
}

TEST_F(Blk060Test, TaxYearLabelsBeforeTheRuleDate)
{
    SetFiscalYear(CPDate(2012, 1, 1), CPDate(2012, 12, 31));
    CBlk060* s = Create060();
    // The columns carry tax years here, one ahead of the fiscal year, so a 2012 closing shows the
    // same 2007 to 2013 as a 2013 closing. Only the "tax." in the row label tells them apart.
    EXPECT_EQ(Year(*s, 10027), "2007");
    EXPECT_EQ(Year(*s, 10026), "2013");
    EXPECT_EQ(std::string(s->S(11011)), "Återfört tax.2008 ");
}

TEST_F(Blk060Test, ProvisionMaximumAndTheReversalSpreadOldestFirst)
{
    CBlk060* s = Example();
    // 299999 less the deficit of 50000 is 249999, and 25 % of it without decimals is 62499. The
    // reversal of 45000 takes all 40000 of the 2007 column and 5000 of the 2008 one, leaving 25000
    // there. At most 40000 + 30000 = 70000 can be reversed.
    Expect(*s, {{10007, "299999"},
                {10014, "249999"},
                {10015, "249999"},
                {10016, "62499"},
                {14000, "50000"},
                {11086, "40000"},
                {11026, "5000"},
                {11036, "0"},
                {11046, "0"},
                {11056, "0"},
                {11066, "0"},
                {15080, "0"},
                {15000, "25000"},
                {15060, "50000"},
                {10019, "70000"},
                {10018, "40000"},
                {10020, "45000"},
                {3510, "50000"}});
    EXPECT_EQ(Text(s->N(13000)), "25.00");
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 2);
    // Only the reversal pair 2128 and 8819 deviates, by the whole 45000. The provision pair 2123
    // and 8811 agrees with the 50000.
    EXPECT_EQ(Records(records), (std::vector<std::string>{"2128 45000.00 1", "8819 45000.00 2"}));
    reserveHost.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(reserveHost.calls, (std::vector<std::string>{"balance", "reserves"}));
    // Editing a row-6 cell makes the reversal the sum of the row.
    Type(*s, 11026, "20000");
    // 40000 + 20000 = 60000 reversed, and 30000 - 20000 = 10000 left of the 2008 provision.
    Expect(*s, {{10020, "60000"}, {15000, "10000"}});
}

TEST_F(Blk060Test, AReversalAboveTheReservesIsLoweredToTheHighestPossible)
{
    CBlk060* s = Example();
    Type(*s, 10020, "100000");
    Expect(*s, {{11086, "40000"}, {11026, "30000"}, {10019, "70000"}, {10020, "70000"}, {15000, "0"}});
}

TEST_F(Blk060Test, ProvisionRowFromTheReserveAccounts)
{
    CBlk060* s = Create060();
    // The accounts are set directly, without an edit. Typing 10017 afterwards sets off the
    // calculation that fetches the row.
    s->L(15100).SetValue(2128);
    s->L(15110).SetValue(4711);
    Type(*s, 10017, "50000");
    // Rules out that the comparison on the next line holds merely because both sides are 0.
    EXPECT_NE(Text(s->N(11080)), "0");
    EXPECT_EQ(Text(s->N(11080)), Text(CNum0(s->GetAccountBookBalance(2128))));
    EXPECT_EQ(Text(s->N(11020)), "0");
    EXPECT_EQ(Text(s->N(14000)), "50000");
    EXPECT_NE(s->FindFieldEntry(11080)->flags, 0);
    EXPECT_EQ(s->FindFieldEntry(15100)->flags, 0);
}

TEST_F(Blk060Test, EubasChartFillsTheAccountRowFromTheBaseAccounts)
{
    // The chart type must be in place before the schedule is created, since the accounts are
    // expected without any later calculation.
    GetBokfData().m_ChartType = 2;
    AddAccount(2124, 2123, 0.0, "Periodiseringsfond tax 2014");
    CBlk060* s = Create060();
    EXPECT_EQ(s->Account(15100), 2128);
    // The first account of the base account; without one the base account itself.
    EXPECT_EQ(s->Account(15160), 2123);
    EXPECT_EQ(s->Account(15130), 2111);
}

TEST_F(Blk060Test, ClearAllRollsTheTableOneColumnLeft)
{
    CBlk060* s = Example();
    s->ClearAll();
    // Each column takes over the figures of its right neighbour, and the reversals also move one
    // row up: the 5000 in 11026 lands in 11085. Row 6 and the current column are left empty for
    // the new year.
    Expect(*s, {{11080, "30000"},
                {11085, "5000"},
                {11086, ""},
                {11020, "0"},
                {11060, "50000"},
                {14000, ""},
                {10017, ""},
                {10020, ""},
                {3510, ""}});
    EXPECT_EQ(s->Account(12000), 0);
    EXPECT_EQ(Year(*s, 10027), "2007");
}

TEST_F(Blk060Test, OldLayoutMovesTheReversalsOneRowDown)
{
    CBlk060* s = Create060();
    // The values 1 to 7 all differ, so the expected list shows that each one moves exactly one row
    // down and stays in its column.
    const int column2[] = {11021, 11022, 11023, 11024};
    for (int i = 0; i < 4; ++i)
        s->N(column2[i]) = CNum0(i + 1.0);
    s->N(11032) = CNum0(5.0);
    s->N(11033) = CNum0(6.0);
    s->N(11034) = CNum0(7.0);
    SetCurrentReadLevel(37);
    s->OnLoaded();
    Expect(*s, {{11021, ""}, {11022, "1"}, {11023, "2"}, {11024, "3"}, {11025, "4"}, {11032, ""}, {11033, "5"},
                {11034, "6"}, {11035, "7"}});
    EXPECT_FALSE(s->B(15090).IsSet());
    EXPECT_TRUE(s->IsCurrentLayout());
}

TEST_F(Blk060Test, OldLayoutReadAsTheBasisOfANewClosingIsLeftToTheRoll)
{
    CBlk060* s = Create060();
    s->N(11021) = CNum0(1.0);
    // With this set, OnLoaded leaves the old figures where they are. Shifting them as well would
    // move them twice, since the roll to the new year also moves rows.
    reserveHost.basisOfNewClosing = true;
    SetCurrentReadLevel(37);
    s->OnLoaded();
    EXPECT_EQ(Text(s->N(11021)), "1");
    SetCurrentReadLevel(88);
    s->B(15090).SetValue(1);
    s->OnLoaded();
    EXPECT_FALSE(s->B(15090).IsSet());
}

TEST_F(Blk060Test, StoredYearsAreNotRead)
{
    CBlk060* s = Create060();
    // The ids are the two ends of each year range, and the list below holds their neighbours. The
    // years follow from the fiscal year, so stored ones must not replace them.
    for (int id : {10021, 10027, 11000, 11006})
        EXPECT_TRUE(s->SkipStoredField(id)) << id;
    for (int id : {10020, 10028, 11010, 15090})
        EXPECT_FALSE(s->SkipStoredField(id)) << id;
}

} // namespace
