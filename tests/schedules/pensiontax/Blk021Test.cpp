/*
 * Checks the pension-cost schedules of type 34 (CBlk021) and type 86 (CBlk021Gml) by the texts
 * their fields show. A test sets the closing year, creates a schedule, enters values with Type,
 * which also recalculates, and reads the results with V. The year has to be set before the
 * schedule is created, because periods and rates are worked out from the closing data at that
 * moment. Several tests run the same year through both types, since they count days and months
 * differently and do not take their rates from the same source.
 */
#include "PensionTaxTestSupport.h"

#include "data/BokfData.h"
#include "schedules/pensiontax/Blk021.h"
#include "schedules/pensiontax/ConstantHandlerGammal.h"
#include "schedules/framework/ScheduleContext.h"

namespace {

// The default year is the calendar year 1998, which lies wholly in period 2. A test that needs
// both periods calls SetYear again before it makes its schedule.
class Blk021Test : public PensionTaxTest
{
protected:
    void SetUp() override
    {
        PensionTaxTest::SetUp();
        SetYear(CPDate(1998, 1, 1), CPDate(1998, 12, 31));
    }
    // Returns null if the schedule could not be created, so each caller asserts on the pointer
    // before using it.
    CBlk021* Make()
    {
        CBlk021* s = Create<CBlk021>(34);
        // The ledger, focus and ClearAll tests rely on these four accounts. Only the first element
        // names std::pair; it fixes the list's type, and the bare braces after it convert to that
        // type.
        if (s)
            for (const auto& [id, account] : {std::pair{500, "2514"}, {550, "7533"}, {1533, "2944"}, {1537, "7550"}})
                Type(*s, id, account);
        return s;
    }
    // A field that does not exist also gives false. EXPECT_TRUE(Disabled(...)) therefore proves
    // that the field exists, while EXPECT_FALSE does not. The flags are compared for equality, so
    // read-only combined with another flag would not count.
    static bool Disabled(CBlkData& s, int id)
    {
        const CIDOTabEntry* entry = s.FindFieldEntry(id);
        return entry && entry->flags == FIELD_READONLY;
    }
    // Fields that must be both locked and empty when no day of the year falls in period 1.
    static constexpr int kPeriod1Fields[] = {1000, 1010, 4002, 4008, 1080, 1092, 1100, 1120, 1280, 1360, 1410, 1420};
};

TEST_F(Blk021Test, TheCompiledTableHoldsTheRuleYears1996To1999)
{
    CConstantHandlerGAMMAL& table = GetOldRatesTable();
    EXPECT_TRUE(table.IsLoaded());
    EXPECT_EQ(table.GetCount(), 36);
    // Loading a second time must not add the rows again, so the count stays at 36.
    table.Load();
    EXPECT_EQ(table.GetCount(), 36);
    // Rates are stored as fractions, so 0.0388 here is the 3,88 a form shows. A year past the
    // table, such as 2000 for group 8, gives 0.0 instead of a neighbouring year's rate.
    for (const auto& [group, year, fraction] :
         {std::tuple{0, 1997, 0.0388}, {1, 1996, 0.0}, {3, 1999, 0.0026}, {4, 1998, 0.0647}, {5, 1997, 0.85},
          {7, 1999, 0.15}, {8, 1996, 0.2139}, {8, 1998, 0.2426}, {8, 2000, 0.0}, {9, 1998, 0.0}})
        EXPECT_DOUBLE_EQ(table.GetRate(group, year), fraction) << group << " " << year;
}

TEST_F(Blk021Test, CalendarYearLeavesPeriodOneOut)
{
    CBlk021* s = Make();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_Period1Days.GetValue(), 0);
    EXPECT_EQ(s->m_Period2Days.GetValue(), 365);
    for (int id : kPeriod1Fields) {
        EXPECT_TRUE(Disabled(*s, id)) << id;
        EXPECT_EQ(V(*s, id), "") << id;
    }
    EXPECT_FALSE(Disabled(*s, 1020));
    // With the whole year in period 2, 1440 holds all 365 days and 1418 the full 15,00, while
    // their period 1 counterparts are empty or 0,00. The 4,98 in 1416 comes from the loaded rates
    // file, which gives 1998 a yield rate of its own.
    for (const auto& [id, text] : {
             std::pair{4010, "1997"}, {4110, "1997"}, {4030, "1998"}, {4140, "1998"}, {5010, "12"}, {1440, "365"},
             {1006, ""}, {4004, ""}, {1112, ""}, {1132, ""}, {1282, ""}, {1412, ""}, {1362, ""}, {1414, "0,00"},
             {1284, "0,00"}, {1416, "4,98"}, {1418, "15,00"}, {1364, "24,26"}, {1008, "3,90"}, {1007, "2,40"},
             {1004, "1998-01-01-1998-12-31"}, {1002, ""}, {1042, "1998-01-01"},
             // An empty form shows zero sums.
             {1040, "0"}, {1180, "0"}, {1330, "0"}, {1400, "0"}, {1530, "0"},
         })
        EXPECT_EQ(V(*s, id), text) << id;
    // 250 000 at 4,98 % is 12 450, cut to the hundred below, 12 400; 15 % of that is 1 860. Taxing
    // the uncut base would give 1 867.
    Type(*s, 1430, "250000");
    EXPECT_EQ(V(*s, 1460), "12 400");
    EXPECT_EQ(V(*s, 1450), "1 860");
    EXPECT_EQ(V(*s, 1560), "1 860");
    // The tax base goes to the row of period 2, cut to whole kronor.
    Type(*s, 1190, "100001");
    EXPECT_EQ(V(*s, 1380), "100 001");
    EXPECT_EQ(V(*s, 1360), "");
    // 24,26 % of 100 001 is 24 260,24, shown as 24 260.
    EXPECT_EQ(V(*s, 1390), "24 260");
    EXPECT_EQ(V(*s, 1400), "24 260");
}

TEST_F(Blk021Test, BrokenYearSplitsIntoTwoPeriodsWithTheirRates)
{
    // Replaces the fixture's year before Make, so that the schedule is set up with a year crossing
    // the turn of 1997.
    SetYear(CPDate(1997, 7, 1), CPDate(1998, 6, 30));
    CBlk021* s = Make();
    ASSERT_NE(s, nullptr);
    // July to December 1997 has 184 days and January to June 1998 has 181, together the 365 that
    // 1420 shows. A broken year puts the whole count in row one and leaves 1440 empty.
    EXPECT_EQ(s->m_Period1Days.GetValue(), 184);
    EXPECT_EQ(s->m_Period2Days.GetValue(), 181);
    EXPECT_FALSE(Disabled(*s, 1000));
    for (const auto& [id, text] : {
             std::pair{1420, "365"}, {1440, ""}, {1092, "6"}, {5010, "6"}, {1002, "1997-07-01-1997-12-31"},
             {4000, "1997-07-01-1997-12-31"}, {1004, "1998-01-01-1998-06-30"}, {1032, "1997-07-01-1998-06-30"},
             {1042, "1997-07-01"}, {4010, "1997"}, {4030, "1998"}, {1094, "12,50"}, {5020, "12,50"},
             // The AMF rates of each period's year from the compiled table.
             {1006, "3,88"}, {4004, "2,40"}, {1008, "3,90"}, {1007, "2,40"}, {1362, "24,26"}, {1284, "85,00"},
             {1414, "15,00"}, {1418, "0,00"}, {1288, "0,00"},
         })
        EXPECT_EQ(V(*s, id), text) << id;
    Type(*s, 1000, "100000");
    // 3,88 % of 100 000, the rate for 1997 and not the 3,90 of 1998.
    EXPECT_EQ(V(*s, 1010), "3 880");
    // The AMF premium and the ITP-K premium, taxed in the row of period 1.
    Type(*s, 1190, "10000");
    // 3 880 from the wage sum plus the typed 10 000. The total lands in 1360 because the year
    // begins in period 1, and 1380 must then stay empty.
    EXPECT_EQ(V(*s, 1360), "13 880");
    EXPECT_EQ(V(*s, 1380), "");
    // A typed premium stands until its wage sum is edited.
    Type(*s, 1010, "5000");
    // A general recalculation, not caused by an edit of 1000, must leave the typed 5 000 alone and
    // still carry it into the sum in 1040.
    s->Calculate(0, 0);
    EXPECT_EQ(V(*s, 1010), "5 000");
    EXPECT_EQ(V(*s, 1040), "5 000");
    Type(*s, 1000, "200000");
    // Editing the wage sum brings the formula back: 3,88 % of 200 000 is 7 760.
    EXPECT_EQ(V(*s, 1010), "7 760");

    // A year that ends in a leap year after February has 366 days.
    SetYear(CPDate(1999, 7, 1), CPDate(2000, 6, 30));
    // Create is enough here, since only days and rates are read and no account is needed.
    CBlk021* leap = Create<CBlk021>(34);
    ASSERT_NE(leap, nullptr);
    // The 181 days from January to June plus 29 February.
    EXPECT_EQ(leap->m_Period2Days.GetValue(), 182);
    EXPECT_EQ(V(*leap, 1420), "366");
    // 366 of 366 days; a year of 365 would give 15,04 and 85,23.
    EXPECT_EQ(V(*leap, 1414), "15,00");
    EXPECT_EQ(V(*leap, 1284), "85,00");
}

TEST_F(Blk021Test, YieldBaseIsRoundedDownToWholeHundreds)
{
    CBlk021* s = Make();
    ASSERT_NE(s, nullptr);
    // Replaces the loaded 4,98 with an even 5 % so that the rounding can be followed by hand.
    s->N(1416).AssignDouble(5.0);
    // Rounding goes towards minus infinity, not towards zero: 6 172,80 becomes 6 100, but -6
    // 172,80 becomes -6 200, with a tax of -930. For 1 999 the yield is 99,95, which is below one
    // hundred and gives 0.
    for (const auto& [typed, base, tax] :
         {std::tuple{"123456", "6 100", "915"}, {"-123456", "-6 200", "-930"}, {"1999", "0", "0"}}) {
        Type(*s, 1430, typed);
        EXPECT_EQ(V(*s, 1460), base) << typed;
        EXPECT_EQ(V(*s, 1450), tax) << typed;
    }
}

TEST_F(Blk021Test, NegativeBaseIsCarriedIntoTheNextYear)
{
    CBlk021* s = Make();
    ASSERT_NE(s, nullptr);
    Type(*s, 1190, "50000");
    Type(*s, 1340, "60000");
    Type(*s, 1430, "250000");
    // 50 000 less 60 000 is -10 000. It appears without a sign in 1352, the amount to carry
    // forward, and the tax fields show 0 instead of a negative tax.
    for (const auto& [id, text] : {std::pair{1350, ""}, {1352, "10 000"}, {1360, ""}, {1380, ""}, {1370, "0"},
                                   {1390, "0"}, {1400, "0"}})
        EXPECT_EQ(V(*s, id), text) << id;
    ASSERT_TRUE(s->SetFieldText(HDR_COMPANY, "Företaget AB", 1));
    const int days = s->m_Period2Days.GetValue();
    // ClearAll moves 1352 into 1340 as next year's opening deduction and then empties 1352.
    // Accounts and company name survive, while typed amounts and rates go.
    s->ClearAll();
    EXPECT_EQ(V(*s, 1340), "10 000");
    for (int id : {1352, 1190, 1430, 1450, 1560, 4030, 1004, 1418})
        EXPECT_EQ(V(*s, id), "") << id;
    for (const auto& [id, text] : {std::pair{500, "2514"}, {550, "7533"}, {1533, "2944"}, {1537, "7550"},
                                   {2010, "Företaget AB"}})
        EXPECT_EQ(V(*s, id), text) << id;
    // The date texts in 4030 and 1004 are cleared, but the members behind them keep the period.
    EXPECT_EQ(s->m_Period2Days.GetValue(), days);
    EXPECT_EQ(s->m_Period2Start, CPDate(1998, 1, 1));
}

TEST_F(Blk021Test, LedgerProposesEachTaxAgainstItsLiability)
{
    CBlk021* s = Make();
    ASSERT_NE(s, nullptr);
    Type(*s, 1430, "250000");
    ASSERT_EQ(V(*s, 1530), "0");
    LedgerDifferences rows;
    // One proposal is a pair of rows with the same amount, one on each account, so the return
    // value counts rows and not taxes.
    EXPECT_EQ(s->CompareWithLedger(rows), 2);
    EXPECT_EQ(Records(rows), (std::vector<std::string>{"2944 1860.00 2", "7550 1860.00 1"}));
    // Once booked, nothing is proposed again.
    SetBalance(2944, -1860);
    LedgerDifferences booked;
    EXPECT_EQ(s->CompareWithLedger(booked), 0);
    SetBalance(2944, 0);
    // Without its second account the pair cannot be completed, and no half entry may be proposed
    // even though 2944 differs again.
    Type(*s, 1537, "");
    LedgerDifferences one;
    EXPECT_EQ(s->CompareWithLedger(one), 0);
    // The payroll tax against 2514.
    Type(*s, 1190, "10000");
    SetBalance(2514, -1000);
    LedgerDifferences payroll;
    EXPECT_EQ(s->CompareWithLedger(payroll), 2);
    EXPECT_EQ(Records(payroll), (std::vector<std::string>{"2514 1426.00 2", "7533 1426.00 1"}));
}

TEST_F(Blk021Test, SecondPageCopiesTheHeaderAndChecksAskForTheYearKind)
{
    CBlk021* s = Make();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->SetFieldText(HDR_COMPANY, "Företaget AB", 1));
    ASSERT_TRUE(s->SetFieldText(HDR_PAGE, "1", 1));
    s->SetScheduleNumber("7");
    EXPECT_EQ(V(*s, 2010), "Företaget AB");
    // The copy shows the page number plus one, and stays empty when page one has no number.
    EXPECT_EQ(V(*s, 2050), "2");
    EXPECT_EQ(V(*s, 2030), "7");
    EXPECT_FALSE(s->UsesAccountField());
    EXPECT_EQ(V(*s, 2060), "");
    ASSERT_TRUE(s->SetFieldText(HDR_PAGE, "", 1));
    EXPECT_EQ(V(*s, 2050), "");
    // The account fields are followed in the account-tracking window, or wait for it.
    checks.trackingOpen = false;
    s->OnFieldFocused(1533);
    EXPECT_EQ(GetScheduleContext().pendingTrackedAccount, 2944);
    checks.trackingOpen = true;
    checks.tracked.clear();
    for (int id : {500, 1537, 1410})
        s->OnFieldFocused(id);
    EXPECT_EQ(checks.tracked, (std::vector<int>{2514, 7550}));
    checks.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(checks.calls, (std::vector<std::string>{"variant 34"}));
    // Starts at -1 so that the 0 afterwards proves the schedule wrote the count itself.
    int count = -1;
    std::vector<CString> codes;
    std::vector<CNum0> amounts;
    s->ExportTaxFields(count, codes, amounts);
    EXPECT_EQ(count, 0);
}

TEST_F(Blk021Test, OlderFilesKeptThePeriodTwoTglCountInRowOne)
{
    // One read of an older file: the closing year, the level the file was saved at, and whether
    // the value in 1080 must move to 5000.
    struct Case
    {
        CPDate start, end;
        int level;
        bool moved;
    };
    // At level 22 the value moves for both kinds of year. At level 30 it moves only for the
    // calendar year, because a broken year has a period 1 of its own and 1080 may be meant. At
    // level 36 nothing moves.
    const Case cases[] = {
        {CPDate(1998, 1, 1), CPDate(1998, 12, 31), 22, true},
        {CPDate(1997, 7, 1), CPDate(1998, 6, 30), 22, true},
        {CPDate(1998, 1, 1), CPDate(1998, 12, 31), 30, true},
        {CPDate(1997, 7, 1), CPDate(1998, 6, 30), 30, false},
        {CPDate(1998, 1, 1), CPDate(1998, 12, 31), 36, false},
    };
    for (const Case& c : cases) {
        GetScheduleCollection().RemoveAll();
        SetYear(c.start, c.end);
        CBlk021* s = Make();
        ASSERT_NE(s, nullptr);
        s->N(1080).AssignDouble(3.0);
        // AfterRead decides by the current read level, so the level is set just around the call
        // and put back to -1 afterwards.
        SetCurrentReadLevel(c.level);
        s->AfterRead(1);
        SetCurrentReadLevel(-1);
        EXPECT_EQ(V(*s, 5000), c.moved ? "3,00" : "") << c.level;
        EXPECT_EQ(V(*s, 1080), c.moved ? "" : "3,00") << c.level;
    }
}

TEST_F(Blk021Test, OldFormTakesEveryRateFromTheCompiledTable)
{
    CBlk021Gml* s = Create<CBlk021Gml>(86);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->UsesAccountField());
    // Compare 1416 with the same year in CBlk021: here it is 6,47 from the compiled table, there
    // 4,98 from the rates file. Months and days also count the whole year, with 365 in 1440 and 0
    // in 1420.
    for (const auto& [id, text] : {
             std::pair{1092, "12"}, {1094, "56,00"}, {1420, "0"}, {1440, "365"}, {1418, "15,00"}, {1288, "85,00"},
             {1364, "24,26"}, {1008, "3,90"}, {1114, "0,27"}, {1134, "0,41"}, {1286, "6,47"}, {1416, "6,47"},
             {1006, ""}, {1362, ""}, {1004, "1998-01-01-1998-12-31"},
         })
        EXPECT_EQ(V(*s, id), text) << id;
    // These fields exist only in the newer form, so code shared by both types must cope with a
    // null entry.
    EXPECT_EQ(s->FindFieldEntry(500), nullptr);
    EXPECT_EQ(s->FindFieldEntry(5000), nullptr);
    EXPECT_EQ(s->FindFieldEntry(1530), nullptr);
    Type(*s, 1190, "50000");
    for (const auto& [id, text] : {std::pair{1330, "50 000"}, {1350, "50 000"}, {1380, "50 000"}, {1390, "12 130"},
                                   {1400, "12 130"}})
        EXPECT_EQ(V(*s, id), text) << id;
    Type(*s, 1020, "100050");
    // 3,90 % of 100 050 is 3 901,95, which is rounded to the nearest krona and not cut.
    EXPECT_EQ(V(*s, 1030), "3 902");
    // The months are counted again at every load.
    Type(*s, 1092, "3");
    const std::vector<uint8_t> bytes = SaveScheduleSection(GetScheduleCollection());
    GetScheduleCollection().RemoveAll();
    ASSERT_TRUE(LoadScheduleSection(GetScheduleCollection(), bytes));
    auto* read = dynamic_cast<CBlk021Gml*>(GetScheduleCollection().GetBlockInstance(86, 0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(V(*read, 1092), "12");
    EXPECT_EQ(V(*read, 1190), "50 000");
    checks.calls.clear();
    read->AddClosingChecks(nullptr);
    EXPECT_TRUE(checks.calls.empty());

    SetYear(CPDate(1999, 1, 1), CPDate(1999, 12, 31));
    CBlk021Gml* later = Create<CBlk021Gml>(86);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(V(*later, 1094), "52,00");
    Type(*later, 1080, "2,50");
    // 2,50 times 12 months times 52,00 is 1 560.
    EXPECT_EQ(V(*later, 1090), "1 560");
}

TEST_F(Blk021Test, OldFormWritesItsPeriodDatesWithTwoDigitYears)
{
    SetYear(CPDate(1997, 7, 1), CPDate(1998, 6, 30));
    CBlk021Gml* s = Create<CBlk021Gml>(86);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_Period1End, CPDate(1997, 12, 31));
    EXPECT_EQ(s->m_Period2Start, CPDate(1998, 1, 1));
    EXPECT_EQ(s->m_Period1Days.GetValue(), 184);
    // The same broken year as in the CBlk021 test, but 1092 shows 12 months instead of 6, 1440
    // shows 0 instead of empty, and 1362 has 22,42 instead of 24,26.
    for (const auto& [id, text] : {std::pair{1002, "1997-07-01-1997-12-31"}, {1004, "1998-01-01-1998-06-30"},
                                   {1092, "12"}, {1420, "365"}, {1440, "0"}, {1414, "15,00"}, {1006, "3,88"},
                                   {1362, "22,42"}, {1364, "24,26"}})
        EXPECT_EQ(V(*s, id), text) << id;
    Type(*s, 1190, "1000");
    Type(*s, 1340, "4000");
    // 4 000 less 1 000 leaves 3 000 to carry, which ClearAll moves to 1340 as in the newer form.
    ASSERT_EQ(V(*s, 1352), "3 000");
    s->ClearAll();
    EXPECT_EQ(V(*s, 1340), "3 000");
    for (int id : {1352, 1190, 1092, 1420, 1006, 1002})
        EXPECT_EQ(V(*s, id), "") << id;
    EXPECT_EQ(s->m_Period1Days.GetValue(), 184);
    EXPECT_EQ(s->m_Period1End, CPDate(1997, 12, 31));
}

TEST_F(Blk021Test, OwnSkipListsAndTheLock)
{
    // Code 101 on page 1 (133, 188, 196); the framework's table for a print run.
    CBlk021* s = Make();
    ASSERT_NE(s, nullptr);
    auto* old = dynamic_cast<CBlkData2*>(CreateInTree<CBlkData2>(86, "Gammal"));
    auto* form2009 = dynamic_cast<CBlkData2*>(CreateInTree<CBlkData2>(112, "2009"));
    ASSERT_TRUE(old && form2009);
    const std::vector<unsigned char> four = {255, 101, 255, 255, 255}, two = {255, 101, 255};
    // The code lists end with a zero byte. A null pointer reads as an empty list.
    auto list = [](const unsigned char* codes) {
        std::vector<unsigned char> v;
        for (; codes && *codes; ++codes)
            v.push_back(*codes);
        return v;
    };
    EXPECT_EQ(list(s->GetLayoutSkipCodes(false)), four);
    EXPECT_EQ(list(s->GetLayoutSkipCodes(true)), four);
    EXPECT_EQ(list(form2009->GetLayoutSkipCodes(false)), four);
    EXPECT_EQ(list(old->GetLayoutSkipCodes(false)), two);
    CRecordingTaxComputation plain;
    GetScheduleContext().printRun = true;
    for (CBlkData2* schedule : {static_cast<CBlkData2*>(s), old, form2009}) {
        // Compares the pointers themselves: during a print run the schedules must hand out the
        // very table that a schedule without a list of its own gets. With false as argument they
        // still return a list.
        EXPECT_EQ(schedule->GetLayoutSkipCodes(true), plain.GetLayoutSkipCodes(true));
        EXPECT_NE(schedule->GetLayoutSkipCodes(false), nullptr);
    }
    GetScheduleContext().printRun = false;

    // A locked closing keeps the years and rates of "021", not those of "021Gml".
    auto* gml = dynamic_cast<CBlk021Gml*>(old);
    // Both schedules were created for the calendar year 1998. Under the lock only the old form
    // follows the new dates. The telling field is 1006, since 4010 reads 1997 for either year.
    GetBokfData().m_ClosingLocked.SetValue(1);
    SetYear(CPDate(1997, 7, 1), CPDate(1998, 6, 30));
    s->SetupYearsAndRates();
    gml->SetupYearsAndRates();
    EXPECT_EQ(V(*s, 4010), "1997");
    EXPECT_EQ(V(*s, 1006), "");
    EXPECT_EQ(V(*gml, 1006), "3,88");
    GetBokfData().m_ClosingLocked.SetValue(0);
    s->SetupYearsAndRates();
    EXPECT_EQ(V(*s, 1006), "3,88");
}

} // namespace
