/*
 * Runs the block 117 schedule for 2010 on one worked example, whose figures the calculation,
 * clearing and export tests build on. A full calendar year fills texts, rates and factors; other
 * years update only some of them or none. Calculate also sends the tax onward, and what it sends
 * depends on how many 117 schedules the closing holds.
 */
#include "PensionTaxTestSupport.h"

#include "schedules/pensiontax/Blk021NH_2010.h"

namespace {

class Blk117Test : public PensionTaxTest
{
protected:
    void SetUp() override
    {
        PensionTaxTest::SetUp();
        SetYear(CPDate(2010, 1, 1), CPDate(2010, 12, 31));
    }
    // Each call adds another 117 to the closing, so a test that calls it twice has two schedules.
    // Null is returned for the caller to assert on.
    CBlk021NH_2010* WorkedExample()
    {
        CBlk021NH_2010* s = Create<CBlk021NH_2010>(117);
        if (!s)
            return nullptr;
        Type(*s, 1330, "50000");
        Type(*s, 1340, "3");
        Type(*s, 1380, "100000");
        return s;
    }
};

TEST_F(Blk117Test, CalendarYearGivesTheTextsRatesAndFactors)
{
    CBlk021NH_2010* s = Create<CBlk021NH_2010>(117);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(V(*s, 1000), "2010-01-01 - 2010-12-31");
    EXPECT_EQ(V(*s, 1010), "2010-01-01 - 2010-12-31");
    EXPECT_EQ(V(*s, 1325), "2010");
    EXPECT_EQ(V(*s, 1450), "2010");
    EXPECT_EQ(V(*s, 1350), "12");
    EXPECT_EQ(V(*s, 1150), "85,00");
    EXPECT_DOUBLE_EQ(s->GetYieldYearFactor(), 1.0);
    EXPECT_EQ(V(*s, 2030), "2");
}

TEST_F(Blk117Test, WorkedExampleComputesTheItpBaseAndTheTax)
{
    CBlk021NH_2010* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    ASSERT_GE(GetScheduleCollection().CreateBlock(93, false, true), 0);
    CRecordingTaxComputation::calls.clear();
    s->Calculate(0, 0);
    // 3 x 12 months x 65 = 2 340 and 0,5 % of 100 000 = 500, so the base is 50 000 - 2 340 - 500 =
    // 47 160. At 24,26 % the tax is 11 441.
    const std::pair<int, const char*> expected[] = {
        {1370, "2 340"}, {1400, "500"},    {1460, "47 160"}, {1050, "47 160"}, {1200, "47 160"},
        {1210, "47 160"}, {1240, "11 441"}, {1270, "11 441"}, {1300, "0"},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(V(*s, id), text) << id;
    // Alone in the closing, the 117 also carries the yield tax.
    EXPECT_EQ(CRecordingTaxComputation::calls,
              (std::vector<std::string>{"tax 117 11441 true", "deliver 5042 0", "calculate -1"}));
    // With two schedules neither can speak for the whole yield tax, and only the payroll tax is
    // sent.
    CBlk021NH_2010* second = Create<CBlk021NH_2010>(117);
    ASSERT_NE(second, nullptr);
    CRecordingTaxComputation::calls.clear();
    s->Calculate(0, 0);
    EXPECT_EQ(CRecordingTaxComputation::calls, (std::vector<std::string>{"tax 117 11441 true"}));
}

TEST_F(Blk117Test, DissolutionDateGivesThePartOfTheYear)
{
    CBlk021NH_2010* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    Type(*s, 2140, "2010-06-30");
    EXPECT_EQ(V(*s, 1160), "2010-06-30");
    EXPECT_EQ(V(*s, 1150), "42,15");
    EXPECT_DOUBLE_EQ(s->GetYieldYearFactor(), 181.0 / 365.0);
    Type(*s, 2120, "200000");
    EXPECT_EQ(V(*s, 1130), "200 000");
    EXPECT_EQ(V(*s, 2150), "3 200");
}

TEST_F(Blk117Test, BrokenOrPartYearsLeaveTheFactors)
{
    CBlk021NH_2010* s = Create<CBlk021NH_2010>(117);
    ASSERT_NE(s, nullptr);
    // Gives 1150 a value other than the full 85,00, so that an unwanted refresh below would show.
    Type(*s, 2140, "2010-06-30");
    // A broken fiscal year changes neither the periods nor 1150.
    SetYear(CPDate(2010, 7, 1), CPDate(2011, 6, 30));
    s->InitFromClosingData();
    EXPECT_EQ(V(*s, 1000), "2010-01-01 - 2010-12-31");
    EXPECT_EQ(V(*s, 1150), "42,15");
    // A part of one calendar year refreshes the rates and texts, not 1150.
    SetYear(CPDate(2011, 3, 1), CPDate(2011, 12, 31));
    s->InitFromClosingData();
    EXPECT_EQ(V(*s, 1000), "2011-01-01 - 2011-12-31");
    EXPECT_EQ(V(*s, 1325), "2011");
    EXPECT_EQ(V(*s, 1150), "42,15");
}

TEST_F(Blk117Test, ClearAllKeepsTheAccountsAndTheDeclarationItem)
{
    CBlk021NH_2010* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    // 24,26 % of 2 000 is 485,20, cut to 485. ClearAll empties 1310 but saves this amount in 9000,
    // where next year's schedule can fetch it.
    Type(*s, 1030, "2000");
    EXPECT_EQ(V(*s, 1310), "485");
    s->ClearAll();
    EXPECT_EQ(V(*s, 1190), "");
    EXPECT_EQ(V(*s, 9000), "485");
    EXPECT_EQ(V(*s, 1250), "7533");
    EXPECT_EQ(V(*s, 2290), "2944");
    for (int id : {1000, 1030, 1330, 1310, 1350, 2000, 2100})
        EXPECT_EQ(V(*s, id), "") << id;

    CBlk021NH_2010* negative = WorkedExample();
    ASSERT_NE(negative, nullptr);
    // 47 160 - 60 000 = -12 840, which ClearAll turns into a deduction of 12 840 for next year.
    Type(*negative, 1190, "60000");
    EXPECT_EQ(V(*negative, 1200), "-12 840");
    negative->ClearAll();
    EXPECT_EQ(V(*negative, 1190), "12 840");
}

TEST_F(Blk117Test, ExportAndClosingChecks)
{
    CBlk021NH_2010* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    // 5 000 more than the base, so the exported amount is negative and takes the code 1.5.
    Type(*s, 1190, "52160");
    int count = 0;
    std::vector<CString> codes;
    std::vector<CNum0> amounts;
    s->ExportTaxFields(count, codes, amounts);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::string(codes[0]), "1.5");
    EXPECT_EQ(Amount(amounts[0]), "-5000");
    checks.calls.clear();
    s->AddClosingChecks(nullptr);
    ASSERT_EQ(checks.calls.size(), 3u);
    EXPECT_EQ(checks.calls[1], "variant 117");
    // Only the first 28 characters are compared, up to and including the block number; the rest of
    // the record is left open.
    EXPECT_EQ(checks.calls[2].substr(0, 28), "accountbalance 7532 0.00 117");
}

} // namespace
