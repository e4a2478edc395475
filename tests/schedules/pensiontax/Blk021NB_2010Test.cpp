/*
 * Checks the pension tax form 119, from its periods and rates to its tax, ledger comparison,
 * deliveries and export, with a short look at form 123. Most tests start from WorkedExample, whose
 * three inputs give a full set of results with known amounts, and then change one thing. Rates and
 * the financial year are read when a schedule is created or filled again, so they must be in place
 * before that. The recorders for checks and tax computations keep their calls between steps and
 * are cleared just before the call under test. Ids from 3000 belong to page 2 and ids from 2000 to
 * page 3.
 */
#include "PensionTaxTestSupport.h"

#include "schedules/pensiontax/Blk021NB_2010.h"
#include "schedules/pensiontax/Blk021NB_2011.h"

namespace {

class Blk119Test : public PensionTaxTest
{
protected:
    void SetUp() override
    {
        PensionTaxTest::SetUp();
        SetYear(CPDate(2010, 7, 1), CPDate(2011, 6, 30));
    }
    // The worked example: the opening balance, the accrued wages and the ITP-K premium.
    CBlk021NB_2010* WorkedExample()
    {
        CBlk021NB_2010* s = Create<CBlk021NB_2010>(119);
        if (!s)
            return nullptr;
        Type(*s, 2120, "500000");
        Type(*s, 3370, "100000");
        Type(*s, 1060, "100000");
        return s;
    }
};

TEST_F(Blk119Test, PeriodsAndRatesFollowTheTwoCalendarYears)
{
    CBlk021NB_2010* s = Create<CBlk021NB_2010>(119);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(V(*s, 1000), "2010-07-01 - 2011-06-30");
    EXPECT_EQ(V(*s, 1010), "2010-07-01 - 2011-06-30");
    for (int id : {3120, 3570})
        EXPECT_EQ(V(*s, id), "2010-07-01 - 2010-12-31") << id;
    for (int id : {3220, 3690})
        EXPECT_EQ(V(*s, id), "2011-01-01 - 2011-06-30") << id;
    EXPECT_EQ(V(*s, 3590), "6");
    EXPECT_EQ(V(*s, 3710), "6");
    EXPECT_EQ(V(*s, 1150), "85,00");
    // The first-year rates from 2010, the second-year rates from 2011 (equal test values, so
    // the rows only show that every rate field is filled).
    for (int id : {3135, 3240, 3480})
        EXPECT_EQ(V(*s, id), "4,50") << id;
    for (int id : {3160, 3270, 3500, 2230})
        EXPECT_EQ(V(*s, id), "30,00") << id;
    for (int id : {3600, 3720})
        EXPECT_EQ(V(*s, id), "65,00") << id;
    for (int id : {1140, 2130, 2200})
        EXPECT_EQ(V(*s, id), "3,25") << id;
    EXPECT_EQ(V(*s, 1230), "24,26");
    EXPECT_EQ(V(*s, 2170), "15,00");
    EXPECT_EQ(V(*s, 3630), "0,50");
    EXPECT_EQ(V(*s, 3760), "1,00");

    // A fiscal year within one calendar year has no second part.
    SetYear(CPDate(2010, 5, 1), CPDate(2010, 12, 31));
    s->InitFromClosingData();
    EXPECT_EQ(V(*s, 3220), "");
    EXPECT_EQ(V(*s, 3690), "");
    // May to December counts as 8 months; the months of the missing second part are empty, not 0.
    EXPECT_EQ(V(*s, 3590), "8");
    EXPECT_EQ(V(*s, 3710), "");
    // A start after the closing date empties the periods; 1000 and 1010 keep their texts.
    SetYear(CPDate(2011, 5, 1), CPDate(2010, 12, 31));
    s->InitFromClosingData();
    EXPECT_EQ(V(*s, 3120), "");
    EXPECT_EQ(V(*s, 1230), "");
    EXPECT_EQ(V(*s, 1150), "");
    EXPECT_EQ(V(*s, 1000), "2010-05-01 - 2010-12-31");
}

TEST_F(Blk119Test, WorkedExampleComputesTheBaseTheTaxAndTheYieldTax)
{
    CBlk021NB_2010* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    // The yield deduction is 500 000 x 3,25 % x 85 % = 13 812, so the base is 100 000 - 13 812 + 4
    // 600 = 90 788. The tax on it is 22 025, and on the 86 188 left without the 4 600 it is 20
    // 909; the difference, 1 116, goes to 1300. On page 3, 500 000 x 3,25 % = 16 250 is cut to
    // whole hundreds, 16 200, and 15 % of that is 2 430.
    const std::pair<int, const char*> expected[] = {
        {1130, "500 000"}, {1170, "13 812"}, {2150, "16 200"}, {2160, "16 200"}, {2180, "2 430"},
        {2295, "2 430"},   {3490, "4 500"},  {3530, "100"},    {3540, "4 600"},  {1040, "4 600"},
        {1200, "90 788"},  {1210, "86 188"}, {1220, "4 600"},  {1240, "22 025"}, {1270, "20 909"},
        {1300, "1 116"},   {1310, "1 116"},  {1320, "1 116"},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(V(*s, id), text) << id;
    // Editing page 1's opening balance updates page 3 in the same calculation.
    Type(*s, 1130, "100000");
    EXPECT_EQ(V(*s, 2120), "100 000");
    // 100 000 x 3,25 % = 3 250, again cut to whole hundreds.
    EXPECT_EQ(V(*s, 2150), "3 200");

    // The TGL deduction of another schedule of the same year.
    CBlk021NB_2010* other = Create<CBlk021NB_2010>(119);
    ASSERT_NE(other, nullptr);
    Type(*other, 3580, "3");
    EXPECT_EQ(V(*other, 3590), "6");
    EXPECT_EQ(V(*other, 3600), "65,00");
    // 3 employees x 6 months x 65,00.
    EXPECT_EQ(V(*other, 3610), "1 170");
}

TEST_F(Blk119Test, DissolutionDateScalesTheYieldTaxAndIsMirrored)
{
    CBlk021NB_2010* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    // 2140 on page 3 and 1160 on page 1 hold the same date, and an edit of either one reaches the
    // other.
    Type(*s, 2140, "2010-12-31");
    EXPECT_EQ(V(*s, 1160), "2010-12-31");
    // 184 days of 365.
    EXPECT_EQ(V(*s, 1150), "42,84");
    // 16 250 x 184 / 365 = 8 191, cut to whole hundreds.
    EXPECT_EQ(V(*s, 2150), "8 100");
    // A date outside the period counts the whole year.
    Type(*s, 1160, "2012-01-01");
    EXPECT_EQ(V(*s, 2140), "2012-01-01");
    EXPECT_EQ(V(*s, 1150), "85,00");
    EXPECT_EQ(V(*s, 2150), "16 200");
}

TEST_F(Blk119Test, NewScheduleTakesTheSingleAccountOfEachBaseAccount)
{
    // A second account under 2514 makes the choice ambiguous, so 1260 must stay empty. The other
    // base accounts have a single candidate and are filled in.
    AddAccount(2515, 2514, 0, "Särskild löneskatt 2");
    CBlk021NB_2010* s = Create<CBlk021NB_2010>(119);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(V(*s, 1250), "7533");
    EXPECT_EQ(V(*s, 1260), "");
    EXPECT_EQ(V(*s, 1280), "7532");
    EXPECT_EQ(V(*s, 1290), "2943");
    EXPECT_EQ(V(*s, 2280), "7550");
    EXPECT_EQ(V(*s, 2290), "2944");
    // The header account is not used.
    EXPECT_FALSE(s->UsesAccountField());
    EXPECT_EQ(V(*s, 60), "");
}

TEST_F(Blk119Test, LedgerTransactionsAndDeliveries)
{
    CBlk021NB_2010* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    // Account 2514 already holds 10 000 of the 20 909, so 10 909 remains. The other two amounts
    // are unbooked and appear in full; each of the three amounts gives a pair of rows, debt and
    // cost.
    SetBalance(2514, -10000);
    LedgerDifferences rows;
    EXPECT_EQ(s->CompareWithLedger(rows), 6);
    EXPECT_EQ(Records(rows), (std::vector<std::string>{"2514 10909.00 2", "7533 10909.00 1", "2943 1116.00 2",
                                                        "7532 1116.00 1", "2944 2430.00 2", "7550 2430.00 1"}));

    // With a tax computation: the tax, then the yield tax while the 119 carries it.
    ASSERT_GE(GetScheduleCollection().CreateBlock(93, false, true), 0);
    // The list of calls is static and may already hold entries from creating the schedules, so it
    // is emptied before the recalculation.
    CRecordingTaxComputation::calls.clear();
    s->Calculate(0, 0);
    EXPECT_EQ(CRecordingTaxComputation::calls,
              (std::vector<std::string>{"tax 119 20909 true", "deliver 5042 2430", "calculate -1"}));
    // Once a schedule of type 121 exists, the 119 still hands over its payroll tax but no longer
    // the yield tax.
    ASSERT_GE(GetScheduleCollection().CreateBlock(121, false, true), 0);
    CRecordingTaxComputation::calls.clear();
    s->Calculate(0, 0);
    EXPECT_EQ(CRecordingTaxComputation::calls, (std::vector<std::string>{"tax 119 20909 true"}));

    // Nothing to post.
    CBlk021NB_2010* empty = Create<CBlk021NB_2010>(119);
    ASSERT_NE(empty, nullptr);
    LedgerDifferences none;
    EXPECT_EQ(empty->CompareWithLedger(none), 0);
    EXPECT_TRUE(none.empty());
}

TEST_F(Blk119Test, ExportCodesFollowTheCompanyFormAndTheSign)
{
    CBlk021NB_2010* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    struct Case
    {
        int form;
        std::vector<std::string> codes;
    };
    // The base is positive throughout, so the company form alone decides the codes. The amounts
    // must be the same for all three forms.
    for (const Case& c : {Case{1, {"1.4", "1.6", "1.7"}}, Case{3, {"71", "72", "74"}}, Case{2, {"1.3", "1.6", "1.7"}}}) {
        dataHost.form = c.form;
        int count = 0;
        std::vector<CString> codes;
        std::vector<CNum0> amounts;
        s->ExportTaxFields(count, codes, amounts);
        ASSERT_EQ(count, 3);
        ASSERT_EQ(codes.size(), 3u);
        ASSERT_EQ(amounts.size(), 3u);
        EXPECT_EQ((std::vector<std::string>{std::string(codes[0]), std::string(codes[1]), std::string(codes[2])}),
                  c.codes);
        EXPECT_EQ(Amount(amounts[0]), "86188");
        EXPECT_EQ(Amount(amounts[1]), "16200");
        EXPECT_EQ(Amount(amounts[2]), "0");
    }
    dataHost.form = 1;
    // A deduction one krona above the base of 86 188 gives -1, the smallest deficit, and switches
    // the first code from 1.4 to 1.5.
    Type(*s, 1190, "86189");
    int count = 0;
    std::vector<CString> codes;
    std::vector<CNum0> amounts;
    s->ExportTaxFields(count, codes, amounts);
    EXPECT_EQ(std::string(codes[0]), "1.5");
    EXPECT_EQ(Amount(amounts[0]), "-1");
}

TEST_F(Blk119Test, ClearAllCarriesTheNegativeBaseAndKeepsTheDeclarationItem)
{
    CBlk021NB_2010* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    s->ClearAll();
    EXPECT_EQ(V(*s, 1190), "");
    // The 1 116 from 1300 is saved in 9000 while the fields it was computed from are emptied. The
    // base was positive, so 1190 gets nothing to carry.
    EXPECT_EQ(V(*s, 9000), "1 116");
    for (int id : {1000, 1060, 1130, 1210, 1250, 1300, 1310, 2120, 2295, 3370, 3590, 3000, 3030, 2000, 2030})
        EXPECT_EQ(V(*s, id), "") << id;
    EXPECT_EQ(V(*s, 3090), "Saldo 2011-06-30");

    CBlk021NB_2010* negative = WorkedExample();
    ASSERT_NE(negative, nullptr);
    // 90 788 - 95 788 = -5 000. Clearing turns this into a positive deduction in 1190 for the next
    // year.
    Type(*negative, 1180, "-95788");
    EXPECT_EQ(V(*negative, 1200), "-5 000");
    negative->ClearAll();
    EXPECT_EQ(V(*negative, 1190), "5 000");
}

TEST_F(Blk119Test, PageHeadersFollowTheScheduleHeader)
{
    CBlk021NB_2010* s = Create<CBlk021NB_2010>(119);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(V(*s, 3000), "Exempel ABFilial");
    EXPECT_EQ(V(*s, 2020), "2011-06-30");
    EXPECT_EQ(V(*s, 3030), "2");
    EXPECT_EQ(V(*s, 2030), "3");
    EXPECT_EQ(V(*s, 3090), "Saldo 2011-06-30");
    EXPECT_EQ(V(*s, 2060), "Saldo 2010-06-30");
    // Writing the header field is enough to update the copies on both later pages; no calculation
    // is started here.
    ASSERT_TRUE(s->SetFieldText(30, "12", 1));
    EXPECT_EQ(V(*s, 3040), "12");
    EXPECT_EQ(V(*s, 2040), "12");
    // The page numbers 2 and 3 are derived from the number in field 50, so emptying it empties
    // them too.
    ASSERT_TRUE(s->SetFieldText(50, "", 1));
    EXPECT_EQ(V(*s, 3030), "");
    EXPECT_EQ(V(*s, 2030), "");
}

TEST_F(Blk119Test, ClosingChecksInTheirOrder)
{
    CBlk021NB_2010* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->SetFieldText(30, "7", 1));
    checks.calls.clear();
    s->AddClosingChecks(nullptr);
    // The account comes from 1280, the amount from the computed 1 116 and the text after the bar
    // from header field 30. Emptying 1280 leaves out this check, while the other two remain.
    EXPECT_EQ(checks.calls, (std::vector<std::string>{"balance", "variant 119",
                                                       "accountbalance 7532 1116.00 119 Löneskatt|7"}));
    Type(*s, 1280, "");
    checks.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(checks.calls, (std::vector<std::string>{"balance", "variant 119"}));
}

} // namespace

namespace {

TEST_F(Blk119Test, AccountFieldsAreTrackedAndALockedClosingKeepsItsPeriods)
{
    CBlk021NB_2010* s = Create<CBlk021NB_2010>(119);
    ASSERT_NE(s, nullptr);
    // The tracking window closed: the account waits for it; open: it is shown there.
    s->OnFieldFocused(1250);
    EXPECT_EQ(GetScheduleContext().pendingTrackedAccount, 7533);
    checks.trackingOpen = true;
    s->OnFieldFocused(2290);
    EXPECT_EQ(checks.tracked.back(), 2944);
    const size_t shown = checks.tracked.size();
    // 1060 holds an amount, not an account, so focusing it must not add a tracked account.
    s->OnFieldFocused(1060);
    EXPECT_EQ(checks.tracked.size(), shown);

    // The lock protects the periods, but not the dates the year factor is computed from: 184 days
    // of 366 give 42,73.
    GetBokfData().m_ClosingLocked.SetValue(1);
    SetYear(CPDate(2011, 7, 1), CPDate(2012, 6, 30));
    s->InitFromClosingData();
    EXPECT_EQ(V(*s, 1000), "2010-07-01 - 2011-06-30");
    EXPECT_EQ(V(*s, 3120), "2010-07-01 - 2010-12-31");
    // The year factor follows the dates all the same: 2012 holds 29 February.
    Type(*s, 2140, "2011-12-31");
    EXPECT_EQ(V(*s, 1150), "42,73");
}

TEST_F(Blk119Test, SecondYearRatesComeFromTheSecondCalendarYear)
{
    // The rates of 2011 made to differ from those of 2010.
    std::string rates = PensionTaxRates();
    for (const auto& [from, to] : {std::pair{"AVTALSPENSIONUNDER7_5IBB 2011 0.045", "AVTALSPENSIONUNDER7_5IBB 2011 0.046"},
                                   {"AVTALSPENSIONÖVER7_5IBB 2011 0.30", "AVTALSPENSIONÖVER7_5IBB 2011 0.31"},
                                   {"LÖNESKATTTGL 2011 0.65", "LÖNESKATTTGL 2011 0.75"},
                                   {"LÖNESKATTSPP 2011 0.005", "LÖNESKATTSPP 2011 0.006"},
                                   {"LÖNESKATTSPPBAS 2011 0.01", "LÖNESKATTSPPBAS 2011 0.011"},
                                   {"AVKASTNINGSSKATT 2011 0.30", "AVKASTNINGSSKATT 2011 0.31"}}) {
        const size_t at = rates.find(from);
        // Stops the test if a rate line is not found; the replacement would otherwise have no
        // valid position.
        ASSERT_NE(at, std::string::npos) << from;
        // The length comes from the old text, because some replacements are longer, such as 0.01
        // becoming 0.011.
        rates.replace(at, std::string(from).size(), to);
    }
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("ardeno-pt2011-" + std::to_string(::getpid()) + ".mal");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the table reads it. Binary mode keeps the bytes as they are.
    std::ofstream(path, std::ios::binary) << rates;
    GetConstantTable().LoadConstantsFrom(CString(path.string().c_str()));
    std::filesystem::remove(path);

    CBlk021NB_2010* s = Create<CBlk021NB_2010>(119);
    ASSERT_NE(s, nullptr);
    // The rows with both years show the split: 3600 has 65,00 and 3720 has 75,00. 3480, 3500 and
    // 2230 take the rates of 2011, the calendar year the financial year ends in.
    for (const auto& [id, text] : {std::pair{3135, "4,50"}, {3240, "4,60"}, {3480, "4,60"}, {3160, "30,00"},
                                   {3270, "31,00"}, {3500, "31,00"}, {3600, "65,00"}, {3720, "75,00"},
                                   {3630, "0,50"}, {3740, "0,60"}, {3660, "1,00"}, {3760, "1,10"}, {2230, "31,00"}})
        EXPECT_EQ(V(*s, id), text) << id;
    // Form 123 has to make the same split between the two years under its own field ids.
    CBlk021NB_2011* next = Create<CBlk021NB_2011>(123);
    ASSERT_NE(next, nullptr);
    for (const auto& [id, text] : {std::pair{5160, "65,00"}, {5280, "75,00"}, {5190, "0,50"}, {5310, "0,60"},
                                   {5220, "1,00"}, {5340, "1,10"}})
        EXPECT_EQ(V(*next, id), text) << id;
}

} // namespace
