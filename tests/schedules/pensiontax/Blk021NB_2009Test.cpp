/*
 * Checks the calculation of the pension tax forms 113 and 114 and of the older forms 95 and 108,
 * working on the schedule objects without a window. Make creates a schedule and enters its four
 * accounts, Type commits a field and triggers the calculation, and V reads the displayed text. The
 * financial year, the read level and the closing lock are shared state outside the schedule, so
 * tests set them before the call that reads them and put the lock and the level back afterwards. A
 * changed year reaches an existing schedule when InitFromClosingData is called again.
 */
#include "PensionTaxTestSupport.h"

#include "data/BokfData.h"
#include "schedules/pensiontax/Blk021NB_2009.h"

namespace {

class Blk113Test : public PensionTaxTest
{
protected:
    void SetUp() override
    {
        PensionTaxTest::SetUp();
        SetYear(CPDate(2008, 7, 1), CPDate(2009, 6, 30));
    }
    // Creates any form of the family and enters its accounts, which the ledger comparison needs. A
    // failed creation gives null, which the tests check.
    template <class T = CBlk021NB_2009>
    T* Make(int type = 113)
    {
        T* s = Create<T>(type);
        // The first pair spells out its type so that the bare pairs after it can take the same
        // one.
        if (s)
            for (const auto& [id, account] : {std::pair{1002, "2514"}, {1003, "7533"}, {1000, "2944"}, {1001, "7550"}})
                Type(*s, id, account);
        return s;
    }
};

TEST_F(Blk113Test, PeriodsFollowTheCalendarYearParts)
{
    struct Case
    {
        CPDate start, end;
        // factor: 85 % times the days of the year over the year length.
        const char *whole, *first, *second, *months1, *months2, *factor;
    };
    // The split falls at the turn of the first calendar year, so a year that lies within one
    // calendar year has an empty second part. The factor counts days: 2009-02-01 to 2009-11-30 is
    // 303 days, and 85 x 303 / 365 = 70,56. The long year of 546 days gives 127,15, so the factor
    // may pass 85.
    const Case cases[] = {
        {CPDate(2008, 7, 1), CPDate(2009, 6, 30), "2008-07-01-2009-06-30", "2008-07-01-2008-12-31",
         "2009-01-01-2009-06-30", "6", "6", "85,00"},
        {CPDate(2009, 2, 1), CPDate(2009, 11, 30), "2009-02-01-2009-11-30", "2009-02-01-2009-11-30", "", "10", "",
         "70,56"},
        {CPDate(2008, 11, 1), CPDate(2010, 4, 30), "2008-11-01-2010-04-30", "2008-11-01-2008-12-31",
         "2009-01-01-2010-04-30", "2", "4", "127,15"},
        {CPDate(2009, 1, 1), CPDate(2009, 6, 30), "2009-01-01-2009-06-30", "2009-01-01-2009-06-30", "", "6", "",
         "42,15"},
    };
    for (const Case& c : cases) {
        SetYear(c.start, c.end);
        CBlk021NB_2009* s = Create<CBlk021NB_2009>(113);
        ASSERT_NE(s, nullptr);
        const std::string name = c.whole;
        for (int id : {2006, 2024, 2022, 2050})
            EXPECT_EQ(V(*s, id), c.whole) << name << " " << id;
        EXPECT_EQ(V(*s, 2007), c.first) << name;
        EXPECT_EQ(V(*s, 2025), c.first) << name;
        EXPECT_EQ(V(*s, 2015), c.second) << name;
        EXPECT_EQ(V(*s, 2037), c.second) << name;
        EXPECT_EQ(V(*s, 2060), c.months1) << name;
        EXPECT_EQ(V(*s, 2040), c.months2) << name;
        EXPECT_EQ(V(*s, 1016), c.factor) << name;
    }
    SetYear(CPDate(2008, 7, 1), CPDate(2009, 6, 30));
    CBlk021NB_2009* s = Create<CBlk021NB_2009>(113);
    ASSERT_NE(s, nullptr);
    for (const auto& [id, text] : {std::pair{2065, "21"}, {2067, "21"}, {24001, "76"}, {26050, "27,00"},
                                   {2009, "3,00"}, {2012, "2,00"}, {2070, "1,00"}, {2017, "3,00"}, {2073, "1,00"},
                                   {2028, "12,50"}, {2041, "12,50"}, {1031, "2,06"}})
        EXPECT_EQ(V(*s, id), text) << id;
    // Before 2002 the young workers' age was 22.
    SetYear(CPDate(2000, 7, 1), CPDate(2001, 6, 30));
    // The same schedule is filled again, so the older values have to replace those already in the
    // fields.
    s->InitFromClosingData();
    EXPECT_EQ(V(*s, 2065), "22");
    EXPECT_EQ(V(*s, 24001), "69");
}

TEST_F(Blk113Test, DissolutionGivesTheYieldTaxOfThePartYear)
{
    SetYear(CPDate(2009, 5, 1), CPDate(2010, 4, 30));
    CBlk021NB_2009* s = Make();
    ASSERT_NE(s, nullptr);
    // 1030 and 1014 hold the same amount, as 1029 and 1013 hold the same date. An edit of either
    // one shows in the other, which this test checks in both directions.
    Type(*s, 1030, "100000");
    EXPECT_EQ(V(*s, 1014), "100 000");
    EXPECT_EQ(V(*s, 1034), "2 000");
    Type(*s, 1029, "2009-10-31");
    EXPECT_EQ(V(*s, 1013), "2009-10-31");
    // May to October is 184 days, and 85 x 184 / 365 = 42,849. The display cuts the decimals
    // instead of rounding, hence 42,84.
    EXPECT_EQ(V(*s, 1016), "42,84");
    EXPECT_DOUBLE_EQ(s->GetYieldYearFactor(), 184.0 / 365.0);
    EXPECT_EQ(V(*s, 1034), "1 000");
    EXPECT_EQ(V(*s, 26000), "1 000");
    // 15 % of the 1 000 in yield tax.
    EXPECT_EQ(V(*s, 1033), "150");
    Type(*s, 1014, "50000");
    EXPECT_EQ(V(*s, 1030), "50 000");
    // A date outside the year counts the whole year.
    Type(*s, 1013, "2011-01-31");
    EXPECT_EQ(V(*s, 1016), "85,00");
}

TEST_F(Blk113Test, PayrollTaxIsCutAndANegativeBaseCarried)
{
    CBlk021NB_2009* s = Make();
    ASSERT_NE(s, nullptr);
    // The tax is 24,26 % of the base: 12 345 x 0,2426 = 2 994,9, cut to 2 994.
    Type(*s, 1006, "12345");
    for (const auto& [id, text] : {std::pair{1019, "12 345"}, {1021, "12 345"}, {1022, "12 345"}, {1024, "2 994"},
                                   {1027, "2 994"}})
        EXPECT_EQ(V(*s, id), text) << id;
    Type(*s, 1006, "");
    // With 1006 emptied the deduction alone makes the base -5 000. The taxable base then stays
    // empty and the tax is 0, not negative.
    Type(*s, 1020, "5000");
    EXPECT_EQ(V(*s, 1021), "-5 000");
    EXPECT_EQ(V(*s, 1022), "");
    EXPECT_EQ(V(*s, 1024), "0");
    // Clearing for a new year turns the negative base of -5 000 into a deduction of 5 000 in 1020.
    // Accounts and the birth year field 24001 survive, while periods, rates and sums are emptied.
    s->ClearAll();
    EXPECT_EQ(V(*s, 1020), "5 000");
    for (int id : {1021, 2006, 2065, 2067, 2071, 2074, 2060, 26050, 2000, 2004})
        EXPECT_EQ(V(*s, id), "") << id;
    for (const auto& [id, text] : {std::pair{1002, "2514"}, {1001, "7550"}, {24001, "76"}})
        EXPECT_EQ(V(*s, id), text) << id;
}

TEST_F(Blk113Test, StagesStartWhereTheFieldsOptionSays)
{
    CBlk021NB_2009* s = Make();
    ASSERT_NE(s, nullptr);
    // The youngest workers' row counts in the sum.
    Type(*s, 2011, "100000");
    EXPECT_EQ(V(*s, 2013), "2 000");
    EXPECT_EQ(V(*s, 2023), "2 000");
    EXPECT_EQ(V(*s, 1004), "2 000");
    // Changed without a recalculation: only a worker edit would take it.
    ASSERT_TRUE(s->SetFieldText(2011, "200000", 1));
    ASSERT_TRUE(s->SetFieldText(1035, "100", 1));
    Type(*s, 2027, "3");
    // 3 employees x 6 months x 12,50.
    EXPECT_EQ(V(*s, 2029), "225");
    EXPECT_EQ(V(*s, 2051), "-225");
    EXPECT_EQ(V(*s, 1005), "-225");
    EXPECT_EQ(V(*s, 2023), "2 000");
    EXPECT_EQ(V(*s, 1004), "2 000");
    // The old 2 000 less the new deduction of 225. The unread 200 000 in 2011 has not come
    // through, but the 100 in 1035 has, because its stage lies after the edited one.
    EXPECT_EQ(V(*s, 1019), "1 775");
    EXPECT_EQ(V(*s, 1037), "100");
    // The yield base's own entry reaches only the insurance and the debt.
    ASSERT_TRUE(s->SetFieldText(1006, "10000", 1));
    ASSERT_TRUE(s->SetFieldText(26010, "100000", 1));
    ASSERT_TRUE(s->SetFieldText(26040, "1000", 1));
    // Starts at the yield stage. The insurance gives 1 000 x 27 % = 270, and the debt becomes 100
    // + 270 = 370, while the 10 000 waiting in 1006 leaves 1019 unchanged.
    s->Calculate(1033, 26000);
    EXPECT_EQ(V(*s, 1019), "1 775");
    EXPECT_EQ(V(*s, 26030), "2 000");
    EXPECT_EQ(V(*s, 26060), "270");
    EXPECT_EQ(V(*s, 1037), "370");
    // A full recalculation takes every stage.
    s->Calculate(0, 0);
    EXPECT_EQ(V(*s, 2023), "4 000");
    EXPECT_EQ(V(*s, 1019), "13 775");
}

TEST_F(Blk113Test, WageLevelVariantHasNoYoungRowAndOtherRates)
{
    CBlk021NB_2009_2* s = Make<CBlk021NB_2009_2>(114);
    ASSERT_NE(s, nullptr);
    int own = 0;
    // Counts the form's own fields; ids below 1000, such as those of the header, are left out.
    // Form 114 has 106 and form 113 has 110, and the difference matches the four ids checked
    // below.
    for (int id : s->GetFieldMap().Keys())
        own += id >= 1000 && id < 30000;
    EXPECT_EQ(own, 106);
    for (int id : {2011, 2012, 2013, 2067})
        EXPECT_FALSE(s->HasField(id)) << id;
    for (const auto& [id, text] : {std::pair{2070, "4,50"}, {2009, "30,00"}, {2073, "4,50"}, {2017, "30,00"},
                                   {2065, "21"}, {24001, "76"}})
        EXPECT_EQ(V(*s, id), text) << id;
    Type(*s, 2069, "100000");
    Type(*s, 2016, "10000");
    // 100 000 x 4,50 % + 10 000 x 30 % = 4 500 + 3 000.
    EXPECT_EQ(V(*s, 2023), "7 500");
    CBlk021NB_2009* age = Create<CBlk021NB_2009>(113);
    ASSERT_NE(age, nullptr);
    own = 0;
    for (int id : age->GetFieldMap().Keys())
        own += id >= 1000 && id < 30000;
    EXPECT_EQ(own, 110);
}

TEST_F(Blk113Test, LedgerExportAndChecks)
{
    CBlk021NB_2009* s = Make();
    ASSERT_NE(s, nullptr);
    Type(*s, 1025, "10000");
    // A debt is a negative balance. The tax of 10 000 against 9 000 in the ledger leaves 1 000,
    // which is reported once on the debt account and once on the cost account.
    SetBalance(2514, -9000);
    LedgerDifferences rows;
    EXPECT_EQ(s->CompareWithLedger(rows), 2);
    EXPECT_EQ(Records(rows), (std::vector<std::string>{"2514 1000.00 2", "7533 1000.00 1"}));
    SetBalance(2514, -10000);
    LedgerDifferences none;
    EXPECT_EQ(s->CompareWithLedger(none), 0);
    SetBalance(2514, -9000);
    // The difference of 1 000 is back, but without the debt account in 1002 there is nothing to
    // compare, so no rows come out.
    Type(*s, 1002, "");
    LedgerDifferences empty;
    EXPECT_EQ(s->CompareWithLedger(empty), 0);

    Type(*s, 1006, "5000");
    struct Case
    {
        int form;
        const char* negative;
        std::vector<std::string> codes;
    };
    // The company form picks the set of codes, and the sign of the base changes the first code
    // within it. With 5 000 in 1006, a deduction of 9 000 gives -4 000 and the code for a deficit;
    // an empty deduction gives 5 000.
    const Case cases[] = {
        {1, "", {"1.4", "1.6", "1.7"}}, {1, "9000", {"1.5", "1.6", "1.7"}},  {3, "", {"71", "72", "74"}},
        {3, "9000", {"78", "72", "74"}}, {2, "", {"1.3", "1.6", "1.7"}}, {2, "9000", {"1.4", "1.6", "1.7"}},
    };
    for (const Case& c : cases) {
        dataHost.form = c.form;
        Type(*s, 1020, c.negative);
        int count = 0;
        std::vector<CString> codes;
        std::vector<CNum0> amounts;
        s->ExportTaxFields(count, codes, amounts);
        ASSERT_EQ(count, 3);
        EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.end()), c.codes) << c.form << c.negative;
        EXPECT_EQ(Amount(amounts[0]), *c.negative ? "-4000" : "5000");
    }
    // Earlier steps may have recorded calls, and the comparison below expects this one alone.
    checks.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(checks.calls, (std::vector<std::string>{"variant 113"}));
}

TEST_F(Blk113Test, OldFilesTakeTheYieldBaseAndLockedClosingsKeepThePeriods)
{
    CBlk021NB_2009* s = Make();
    ASSERT_NE(s, nullptr);
    s->N(1034).AssignDouble(1200.0);
    // AfterRead looks at the level of the file being read. It is global, so it goes back to -1
    // before anything else runs.
    SetCurrentReadLevel(67);
    s->AfterRead(0);
    SetCurrentReadLevel(-1);
    EXPECT_EQ(V(*s, 26000), "0");
    // While the closing is locked, filling the schedule again must not move its periods to the new
    // year. The lock is released right after the call because it is shared.
    GetBokfData().m_ClosingLocked.SetValue(1);
    SetYear(CPDate(2009, 7, 1), CPDate(2010, 6, 30));
    s->InitFromClosingData();
    GetBokfData().m_ClosingLocked.SetValue(0);
    EXPECT_EQ(V(*s, 2006), "2008-07-01-2009-06-30");
}

// The forms up to 2008: both parts by age.
using Blk095Test = Blk113Test;

// Reuses the other fixture under a new suite name; Make is given the older class and its type
// number explicitly.
TEST_F(Blk095Test, BothPartsArePricedByAge)
{
    SetYear(CPDate(2006, 7, 1), CPDate(2007, 6, 30));
    CBlk021NB* s = Make<CBlk021NB>(95);
    ASSERT_NE(s, nullptr);
    int own = 0;
    for (int id : s->GetFieldMap().Keys())
        own += id >= 1000 && id < 30000;
    EXPECT_EQ(own, 116);
    for (const auto& [id, text] :
         {std::pair{2006, "2006-07-01-2007-06-30"}, {2007, "2006-07-01-2006-12-31"}, {2015, "2007-01-01-2007-06-30"},
          {2060, "6"}, {2040, "6"}, {2065, "21"}, {2066, "21"}, {2067, "21"}, {2068, "21"}, {24001, "74"},
          {24002, "75"}, {2020, "2,00"}, {2073, "1,00"}})
        EXPECT_EQ(V(*s, id), text) << id;
    Type(*s, 2019, "100000");
    EXPECT_EQ(V(*s, 2061), "2 000");
    EXPECT_EQ(V(*s, 2023), "2 000");
    Type(*s, 2027, "3");
    EXPECT_EQ(V(*s, 2029), "225");
    // With the 2 000 of the workers and the TGL deduction of 225.
    Type(*s, 1006, "121681");
    EXPECT_EQ(V(*s, 1022), "123 456");
    EXPECT_EQ(V(*s, 1024), "29 950");
    s->ClearAll();
    EXPECT_EQ(V(*s, 24002), "75");
    for (int id : {2061, 2066, 2068, 2020})
        EXPECT_EQ(V(*s, id), "") << id;
}

TEST_F(Blk095Test, YearLengthCountsTheLeapDay)
{
    SetYear(CPDate(2007, 7, 1), CPDate(2008, 6, 30));
    CBlk021NB* s = Make<CBlk021NB>(95);
    ASSERT_NE(s, nullptr);
    // The year from July 2007 holds 29 February 2008, so the 184 days are divided by 366 and 85
    // becomes 42,73.
    Type(*s, 1029, "2007-12-31");
    EXPECT_EQ(V(*s, 1016), "42,73");
    EXPECT_DOUBLE_EQ(s->GetYieldYearFactor(), 184.0 / 366.0);
    // This year starts the day after the leap day and has 365 days. The date in 1029 now lies
    // before it, so the whole year counts and the factor is 1.
    SetYear(CPDate(2008, 3, 1), CPDate(2009, 2, 28));
    s->InitFromClosingData();
    EXPECT_DOUBLE_EQ(s->GetYieldYearFactor(), 365.0 / 365.0);
    EXPECT_EQ(V(*s, 1016), "85,00");
}

TEST_F(Blk095Test, LockAndStatusDifferBetweenTheTwoForms)
{
    SetYear(CPDate(2006, 7, 1), CPDate(2007, 6, 30));
    CBlk021NB* plain = Make<CBlk021NB>(95);
    CBlk021NB_2008* form2008 = Make<CBlk021NB_2008>(108);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(form2008, nullptr);
    // Entered while the old year still applies; July to December is 184 days of 365.
    Type(*form2008, 1013, "2006-12-31");
    EXPECT_EQ(V(*form2008, 1016), "42,84");
    GetBokfData().m_ClosingLocked.SetValue(1);
    // The new year is set under the lock. Form 95 follows it regardless, whereas form 108 keeps
    // its periods and birth years.
    SetYear(CPDate(2007, 7, 1), CPDate(2008, 6, 30));
    plain->InitFromClosingData();
    form2008->InitFromClosingData();
    GetBokfData().m_ClosingLocked.SetValue(0);
    EXPECT_EQ(V(*plain, 2006), "2007-07-01-2008-06-30");
    EXPECT_EQ(V(*form2008, 2006), "2006-07-01-2007-06-30");
    EXPECT_EQ(V(*form2008, 2007), "2006-07-01-2006-12-31");
    EXPECT_EQ(V(*form2008, 2015), "2007-01-01-2007-06-30");
    EXPECT_EQ(V(*form2008, 24002), "75");
    // The factors follow the new year: 1013 lies outside it, so the whole year counts.
    EXPECT_EQ(V(*form2008, 1016), "85,00");
    EXPECT_EQ(V(*form2008, 1032), "15,00");

    // Form 108 shows the status on page 2 as soon as ShowStatusText runs. Form 95 shows it there
    // after SyncPage2Header has copied the page header.
    plain->GetStatus().SetDone();
    plain->ShowStatusText();
    form2008->GetStatus().SetDone();
    form2008->ShowStatusText();
    EXPECT_EQ(V(*form2008, 2075), "Klar");
    EXPECT_EQ(V(*plain, 2075), "");
    plain->SyncPage2Header();
    EXPECT_EQ(V(*plain, 2075), "Klar");
}

} // namespace
