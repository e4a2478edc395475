/*
 * Tests the deferred tax, which compares book and tax values of the inventories of three fiscal
 * years and taxes each difference at the rate of its own year. The ids starting with 4 belong to
 * the current year, those with 3 and 2 to the two before it. Titles and rates are there from
 * creation; typing in an inventory recalculates it and the summary. The remaining tests cover what
 * survives a clearing and how the second page repeats the header.
 */
#include "TaxTestSupport.h"

#include "schedules/tax/Blk075.h"

namespace {

class Blk075Test : public TaxTest
{
protected:
    CBlk075* Create075() { return Create<CBlk075>(TYPE_DEFERRED_TAX, "Uppskjuten skatt"); }
};

TEST_F(Blk075Test, RatesAndTitlesByTheFiscalYearOfEachInventory)
{
    CBlk075* s = Create075();
    EXPECT_EQ(Text(s->N(2550)), "26.30");
    EXPECT_EQ(Text(s->N(3550)), "26.30");
    EXPECT_EQ(Text(s->N(4550)), "22.00");
    EXPECT_EQ(std::string(s->S(4000)), "Inventering 2013-01-01 - 2013-12-31");
    EXPECT_EQ(std::string(s->S(3000)), "Inventering 2012-01-01 - 2012-12-31");
    EXPECT_EQ(std::string(s->S(2000)), "Inventering 2011-01-01 - 2011-12-31");
    EXPECT_EQ(std::string(s->S(1002)), "2013-01-01 - 2013-12-31");
    EXPECT_EQ(std::string(s->S(1000)), "2011-01-01 - 2011-12-31");
    // The years on both sides of each change are tried: 2008 and 2009, 2012 and 2013.
    const std::pair<int, const char*> rates[] = {{2007, "28.00"}, {2008, "28.00"}, {2009, "26.30"},
                                                 {2012, "26.30"}, {2013, "22.00"}};
    for (const auto& [year, rate] : rates)
        EXPECT_EQ(Text(CBlk075::RateForYear(year)), rate) << year;
}

TEST_F(Blk075Test, BrokenYearTitles)
{
    SetFiscalYear(CPDate(2012, 5, 1), CPDate(2013, 4, 30));
    CBlk075* s = Create075();
    EXPECT_EQ(std::string(s->S(4000)), "Inventering 2012-05-01 - 2013-04-30");
    EXPECT_EQ(std::string(s->S(2000)), "Inventering 2010-05-01 - 2011-04-30");
    EXPECT_EQ(std::string(s->S(1001)), "2011-05-01 - 2012-04-30");
    // The year begins in 2012, so it has 26,30 % although it ends in 2013. The earlier years are
    // moved back whole, with the same broken dates.
    EXPECT_EQ(Text(s->N(4550)), "26.30");
}

TEST_F(Blk075Test, TemporaryDifferencesDeferredTaxAndTheSummary)
{
    CBlk075* s = Create075();
    Type(*s, 4200, "500000");
    Type(*s, 4300, "400000");
    Type(*s, 3200, "300000");
    Type(*s, 3300, "250000");
    // 500 000 - 400 000 = 100 000 at 22 % is 22 000, and the year before has 50 000 at 26,30 %, 13
    // 150. The summary's change is 22 000 - 13 150 = 8 850. The oldest year has no change, as
    // there is nothing before it to compare with.
    Expect(*s, {{4400, "100000.00"},
                {4401, "0.00"},
                {4500, "100000.00"},
                {4600, "22000.00"},
                {3600, "13150.00"},
                {1011, "13150.00"},
                {1012, "22000.00"},
                {1021, "13150.00"},
                {1022, "8850.00"},
                {1020, ""}});
    // A tax value above the book value: a negative deferred tax, rounded away from zero.
    Type(*s, 2550, "25");
    Type(*s, 2301, "49,38");
    EXPECT_EQ(Text(s->N(2401)), "-49.38");
    // 25 % of 49,38 is 12,345. Without a rate the tax is 0.00 and not empty.
    EXPECT_EQ(Text(s->N(2600)), "-12.35");
    Type(*s, 2550, "");
    EXPECT_EQ(Text(s->N(2600)), "0.00");
    EXPECT_EQ(Text(s->GetTotal(0)), "0.00");
}

TEST_F(Blk075Test, StoredRatesStayAfterClearAllAndRecalculation)
{
    CBlk075* s = Create075();
    Type(*s, 4550, "26,30");
    Type(*s, 4200, "1000");
    s->ClearAll();
    EXPECT_EQ(Text(s->N(4550)), "26.30");
    EXPECT_EQ(Text(s->N(4400)), "");
    EXPECT_EQ(Text(s->N(1012)), "");
    s->Calculate(0, 0);
    // The 1 000 typed in 4200 survived the clearing, which only emptied what was calculated from
    // it. The next calculation therefore brings 1 000 at 26,30 % back.
    EXPECT_EQ(Text(s->N(4600)), "263.00");
    EXPECT_EQ(Text(s->N(4550)), "26.30");
}

TEST_F(Blk075Test, PageTwoRepeatsTheHeader)
{
    CBlk075* s = Create075();
    ASSERT_TRUE(s->SetFieldText(HDR_COMPANY, "Nytt Bolag AB", 1));
    EXPECT_EQ(std::string(s->S(5000)), "Nytt Bolag AB");
    ASSERT_TRUE(s->SetFieldText(HDR_PAGE, "1", 1));
    // The second page counts from the first: page number 1 in the header gives 2 here.
    EXPECT_EQ(s->L(5050).GetValue(), 2);
    s->SetScheduleNumber("7");
    EXPECT_EQ(std::string(s->S(5030)), "7");
    EXPECT_EQ(std::string(s->S(5090)), std::string(FormatBalanceCaption(CPDate(2013, 12, 31))));
    EXPECT_TRUE(s->Dt(5020) == CPDate(2013, 12, 31));
}

} // namespace
