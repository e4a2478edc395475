/*
 * Tests the tax computation: its creation, the booked column filled from the chart, the proposal
 * that copies this column into the simulated ones, and the split of the tax to pay. The static
 * calculations are tried with tables of cases, without a schedule. Changes in the chart reach the
 * schedule through the account handler, one account at a time or as a batch. Both ways must end
 * with the same values as a full refill.
 */
#include "TaxTestSupport.h"

#include "schedules/framework/BlockRegistry.h"

namespace {

class Blk074Test : public TaxTest
{
};

TEST_F(Blk074Test, RegistryCreatesTheTaxSchedulesAndAllowsOneTaxComputation)
{
    // The object made here is temporary and lives only to the end of the statement, so just its
    // type is checked.
    EXPECT_NE(dynamic_cast<CBlk074*>(CreateScheduleObject(93).get()), nullptr);
    EXPECT_NE(dynamic_cast<CBlk015*>(CreateScheduleObject(28).get()), nullptr);
    // A limit of 0 means no limit, as the two tax cost schedules created below show.
    EXPECT_EQ(GetInstanceLimit(93), 1);
    EXPECT_EQ(GetInstanceLimit(28), 0);

    CBlkCollection& closing = GetScheduleCollection();
    ASSERT_NE(Create074(), nullptr);
    // With the last argument true the limit is enforced and the result is -1. Otherwise the result
    // is the index of the new schedule.
    EXPECT_EQ(closing.CreateBlock(TYPE_TAX_COMPUTATION, false, true), -1);
    EXPECT_EQ(closing.GetCount(TYPE_TAX_COMPUTATION), 1);
    EXPECT_EQ(closing.CreateBlock(TYPE_TAX_COST, false, true), 0);
    EXPECT_EQ(closing.CreateBlock(TYPE_TAX_COST, false, true), 1);
    // A closing file that holds two keeps both.
    SetCurrentReadLevel(133);
    EXPECT_EQ(closing.CreateBlock(TYPE_TAX_COMPUTATION, false, false), 1);
    // The read level is global state and must go back to -1, the value for no reading in progress.
    SetCurrentReadLevel(-1);
}

TEST_F(Blk074Test, BookedColumnFromTheChartAndTheTaxOfTheYear)
{
    CBlk074* s = Create074();
    ASSERT_NE(s, nullptr);
    // 300 000 - 50 000 = 250 000 is taxed at 22 %, which gives 55 000. The result of the year, 220
    // 000, uses the booked tax of 30 000 instead of the calculated one.
    Expect(*s, {{10195, "300000"},
                {10231, "-50000"},
                {10228, "0"},
                {10240, "-30000"},
                {10243, "220000"},
                {10234, "250000"},
                {10237, "-55000"},
                {5012, "55000"}});
    EXPECT_EQ(Text(s->N(12014)), "22.00");
    EXPECT_EQ(std::string(s->S(5560)), "12 febr");
    EXPECT_EQ(std::string(s->S(5570)), "3 maj");
    EXPECT_EQ(std::string(s->S(5580)), "12 mars");
}

TEST_F(Blk074Test, ProposalCopiesTheBookedColumnIntoTheSimulationsAndPaymentsSplit)
{
    CBlk074* s = Create074();
    ASSERT_EQ(s->OnButton(1000), 1);
    // The simulation replaces the booked tax with the calculated one: 300 000 - 50 000 - 55 000 =
    // 195 000.
    Expect(*s, {{10196, "300000"},
                {10232, "-50000"},
                {10235, "250000"},
                {10238, "-55000"},
                {10244, "195000"},
                {5010, "55000"},
                {4000, "300000"},
                {4200, "250000"},
                {10199, ""}});
    Type(*s, 5092, "20000");
    // Of 55 000 the 20 000 is already paid, so 35 000 is left. The part above the threshold of 30
    // 000 goes to the first payment, here 5 000, and the rest to the second.
    Expect(*s, {{5112, "35000"}, {5122, "5000"}, {5132, "30000"}, {5142, "0"}});
}

TEST_F(Blk074Test, ProposalOnALockedClosingAsksAndOnNoChangesNothing)
{
    CBlk074* s = Create074();
    GetBokfData().m_ClosingLocked.SetValue(1);
    // The answer No must be queued before the button is pressed, because the question is asked
    // inside OnButton.
    boxes.QueueButton(2);
    EXPECT_EQ(s->OnButton(1000), 0);
    EXPECT_EQ(Text(s->N(10232)), "");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(std::string(boxes.LastText()), "Bokslutet är låst. Vill du låsa upp och börja ändra?");
    EXPECT_NE(GetBokfData().m_ClosingLocked.GetValue(), 0);
}

TEST_F(Blk074Test, ABalanceChangeInTheChartRecomputesOnlyTheFieldsOfItsRanges)
{
    CBlk074* s = Create074();
    // This marks a field that account 5010 doesn't belong to. A full refill would overwrite the
    // -1, so it shows that only the affected fields were calculated.
    Type(*s, 10231, "-1");
    SetBalance(5010, 210000.40);
    GetKontoHanterare().OnAccountChanged(5010);
    // 300 000 less 10 000,40 more of costs is 289 999,60, rounded to 290 000. The 240 000 is taken
    // from the accounts and not from the typed -1, which would have given 289 990.
    Expect(*s, {{10195, "290000"}, {10234, "240000"}, {10237, "-52800"}, {10231, "-1"}});
}

TEST_F(Blk074Test, TaxableResultIsCutToTensAndTheTaxCutToKronor)
{
    struct Case
    {
        double taxable;
        double rate;
        const char* result;
        const char* tax;
    } cases[] = {
        {123459, 22.00, "123450", "-27159"}, {-1234, 22.00, "-1230", ""},     {1000010, 26.30, "1000010", "-263002"},
        {50000, 0.0, "50000", ""},           {0, 22.00, "0", ""},
    };
    for (const Case& c : cases) {
        const CNum0 taxable = TaxableResult(CNum2(c.taxable));
        EXPECT_EQ(Text(taxable), c.result) << c.taxable;
        EXPECT_EQ(Text(TaxOfResult(taxable, CNum2(c.rate))), c.tax) << c.taxable << " " << c.rate;
    }
}

TEST_F(Blk074Test, TaxPaymentSplitsAtTheThreshold)
{
    struct Case
    {
        double toPay;
        bool empty;
        const char *first, *second, *rest;
    } cases[] = {
        {45000, false, "15000", "30000", "0"},
        {20000, false, "0", "20000", "0"},
        {-5000, false, "0", "0", "0"},
        {0, true, "0", "0", "0"},
    };
    for (const Case& c : cases) {
        CNum0 toPay(c.toPay);
        if (c.empty)
            toPay.SetEmpty();
        CNum0 first, second, rest;
        CBlk074::SplitTaxPayment(toPay, CNum0(30000.0), first, second, rest);
        EXPECT_EQ(Text(first), c.first) << c.toPay;
        EXPECT_EQ(Text(second), c.second) << c.toPay;
        EXPECT_EQ(Text(rest), c.rest) << c.toPay;
    }
}

TEST_F(Blk074Test, BrokenYearGetsItsRateThresholdAndDueDates)
{
    // The year must be set before the schedule is created, since the rate and the due dates are
    // read right after that. It ends in 2013 but begins in 2012 and so has the older rate.
    SetFiscalYear(CPDate(2012, 7, 1), CPDate(2013, 6, 30));
    CBlk074* s = Create074();
    EXPECT_EQ(Text(s->N(12014)), "26.30");
    EXPECT_EQ(std::string(s->S(5560)), "12 aug");
    EXPECT_EQ(std::string(s->S(5570)), "4 nov");
    EXPECT_EQ(std::string(s->S(5580)), "12 sept");
    // 250 000 at 26.30 % and the threshold of a year ending in 2013.
    Type(*s, 5092, "0");
    Expect(*s, {{10237, "-65750"}, {5112, "65750"}, {5122, "35750"}, {5132, "30000"}});
}

TEST_F(Blk074Test, ClearAllEmptiesTheInputsAndRefillsTheBookedColumn)
{
    CBlk074* s = Create074();
    s->OnButton(1000);
    Type(*s, 5092, "20000");
    Type(*s, 5540, "Övrigt");
    s->ClearAll();
    // 10196 keeps the 300 000 after the clearing, although the proposal had also written it. 10199
    // shows what an untouched field of that column looks like.
    Expect(*s, {{5092, ""}, {10196, "300000"}, {10199, ""}, {10195, "300000"}, {10237, "-55000"}});
    EXPECT_EQ(std::string(s->S(5540)), "");
    EXPECT_EQ(Text(s->N(12014)), "22.00");
}

} // namespace

namespace {

TEST_F(Blk074Test, ChartChangesEndWithTheValuesOfAFullRefill)
{
    // An account that counts in the provision's base account when positive and in the
    // reversal's when negative.
    AddAccount(8885, 8881, 1000.00, "Bokslutsdispositioner", 8882);
    AddAccount(3990, 3990, -2000.00, "Övriga intäkter");
    CBlk074* s = Create074();
    const struct
    {
        // 8885 turns negative and then positive again, so its amount must leave one field, enter
        // the other and come back. 2123 and 8910 are outside the result before tax.
        int account;
        double balance;
    } changes[] = {{5010, 210000.40}, {8885, -3000.00}, {3990, -2500.55}, {8885, 4000.00}, {8811, 0.0},
                   {2123, -1.0},      {8910, 29999.49}};
    for (const auto& c : changes) {
        SetBalance(c.account, c.balance);
        GetKontoHanterare().OnAccountChanged(c.account);
    }
    // The values reached step by step are saved before the refill, which would overwrite them. All
    // fields are compared, so an amount left behind in an unexpected field is found as well.
    std::map<int, std::string> followed;
    for (int id : s->GetFieldMap().Keys())
        followed[id] = Text(s->N(id));
    s->RecalcForAccount(-1);
    for (const auto& [id, text] : followed)
        EXPECT_EQ(Text(s->N(id)), text) << id;
    EXPECT_EQ(Text(s->N(10217)), "-4000");
    // 300 000 - 10 000,40 + 2 500,55 = 292 500,15, in whole kronor.
    EXPECT_EQ(Text(s->N(10195)), "292500");
}

} // namespace

namespace {

TEST_F(Blk074Test, ABatchOfBalanceChangesEndsAsTheSameChangesToldOneByOne)
{
    AddAccount(8885, 8881, 1000.00, "Bokslutsdispositioner", 8882);
    AddAccount(3990, 3990, -2000.00, "Övriga intäkter");
    CBlk074* s = Create074();
    ASSERT_NE(s, nullptr);
    // Result accounts of several ranges, an account that changes base account with its sign,
    // appropriations, the tax, a balance-sheet account; 8885 twice and 4711 not in the chart.
    ExpectBatchEndsAsOneByOne(*s,
                              {{5010, 210000.40}, {8885, -3000.00}, {3990, -2500.55}, {8811, 0.0}, {2123, -1.0},
                               {8910, 29999.49}, {3010, -612345.67}},
                              {8885, 4711});
    EXPECT_EQ(Text(s->N(10217)), "0");
    // 8885 ends at -3 000, so it counts as a reversal with the opposite sign and leaves nothing in
    // the provision's field 10217.
    EXPECT_EQ(Text(s->N(10220)), "3000");
}

} // namespace
