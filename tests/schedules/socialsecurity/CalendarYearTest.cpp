/*
 * Tests the social fee schedule numbered 124 for a fiscal year that equals the calendar year 2012.
 * Fields in the 1000s settle premiums against payments, and those in the 3000s add accrued
 * premiums, sum the debts and work out the declaration item. The tests type wages, rates and
 * payments, then follow the amounts through these sums, the ledger comparison and the closing
 * checks. The fiscal year must be set before a schedule is created, because a new schedule takes
 * its texts, rates and base amounts from it.
 */
#include "SocialFeeTestSupport.h"

#include <set>

namespace {

using Schedule = CBlkUpplupnaSocAvg_2011;

class CalendarYearTest : public SocialFeeTest
{
protected:
    void SetUp() override
    {
        SocialFeeTest::SetUp();
        // The base set-up leaves the broken year that the tests of schedule 125 rely on, so the
        // calendar year is set after it.
        SetFiscalYear(CPDate(2012, 1, 1), CPDate(2012, 12, 31));
    }
    Schedule* New() { return CreateNew<Schedule>(124); }
    static void TypeExample(Schedule& s) { TypeCalendarYearExample(s); }
    // A failure in here is reported at the line of this helper, so the field id in the message is
    // what identifies the row. "0" and "empty" are different outcomes and not interchangeable in
    // the lists.
    static void Expect(Schedule& s, std::initializer_list<std::pair<int, const char*>> expected)
    {
        for (const auto& [id, value] : expected)
            EXPECT_EQ(A(s, id), value) << id;
    }
};

TEST_F(CalendarYearTest, NewScheduleTakesTheYearOfTheFiscalYearsEnd)
{
    Schedule* s = New();
    EXPECT_EQ(T(*s, 1920), "År 2012");
    EXPECT_EQ(T(*s, 1000), "2012-01-01 - 2012-12-31");
    // 1890 and 1900 are 7.5 times the amounts before them: 44000 gives 330000 and 54600 gives
    // 409500.
    Expect(*s, {{1870, "44000"}, {1890, "330000"}, {1880, "54600"}, {1900, "409500"}});
    EXPECT_EQ(V(s->Rate(1240)), "0.0700");
    EXPECT_EQ(V(s->Rate(3230)), "0.0700");
    EXPECT_EQ(V(s->Rate(1330)), "4.5000");
    EXPECT_EQ(V(s->Rate(3320)), "4.5000");
    const std::vector<int> locked = Schedule::LockedFieldIds();
    EXPECT_EQ(std::set<int>(locked.begin(), locked.end()).size(), 36u);
    for (int id : locked)
        EXPECT_TRUE(Locked(*s, id)) << id;
    // Besides the own rates, the two derived limits 1890 and 1900 stay open for typing although
    // they are filled in from the start.
    for (int id : {1320, 1580, 1650, 1660, 1670, 3310, 3350, 3640, 3650, 3660, 1890, 1900})
        EXPECT_FALSE(Locked(*s, id)) << id;
    const std::pair<int, int> presets[] = {{1790, 7571}, {1830, 2951}, {1800, 7572}, {1840, 2959},
                                           {1810, 1689}, {1850, 7571}, {1820, 1688}, {1860, 7572},
                                           {3730, 7571}, {3780, 2951}, {3740, 7572}, {3790, 2959}};
    for (const auto& [id, account] : presets)
        EXPECT_EQ(Acc(*s, id), account) << id;
}

TEST_F(CalendarYearTest, WorkedExampleFeedsTheAccruedPageAndTheDeclarationItem)
{
    Schedule* s = New();
    TypeExample(*s);
    // Premiums of 36700 less payments of 30500 leave 6200, split into 200 and 6000. With the
    // accrued 140 and 6750 the debts are 340 and 12750, together 13090. Last year's item of 10000
    // turns 12750 into an increase of 2750 in 3770.
    Expect(*s, {{1460, "700"},   {1550, "36000"}, {1730, "36700"}, {1780, "6200"},  {1930, "200"},
                {1950, "empty"}, {1940, "6000"},  {1960, "empty"}, {3450, "140"},   {3540, "6750"},
                {3970, "140"},   {3720, "6750"},  {3700, "6890"},  {3800, "140"},   {3810, "6750"},
                {3820, "340"},   {3830, "12750"}, {3840, "13090"}, {3750, "12750"}, {3770, "2750"},
                {3771, "empty"}});
    // What the calendar-year payroll-tax schedule takes: 1770, 1940 - 1960 and 3720.
    EXPECT_EQ(A(*s, 1770), "30000");
    EXPECT_EQ(V(Difference(s->Amount(1940), s->Amount(1960))), "6000");
    EXPECT_EQ(T(*s, 1913), "1)");
    EXPECT_EQ(T(*s, 4009), "1) Belopp på denna rad överförs till rad 1 i beräkningsbilagan för löneskatt");
    EXPECT_EQ(T(*s, 4008),
              "Vid beräkning av särskild löneskatt på pensionskostnader, tryck Föreslå överst i beräkningsbilagan.");

    SetBalance(2951, -340);
    SetBalance(2959, -12750);
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    // 750 less than the pension debt of 12750, which is reported on both the debt account and the
    // cost account.
    SetBalance(2959, -12000);
    EXPECT_EQ(s->CompareWithLedger(records), 2);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"2959 750.00 2", "7572 750.00 1"}));

    // With the ledger in line, the declaration item is checked against 1860.
    SetBalance(2959, -12750);
    host.balanceFromLedger = true;
    host.calls.clear();
    s->AddClosingChecks(nullptr);
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[1].rfind("accountbalance 7572 2750.00 124 ", 0), 0u) << host.calls[1];
    host.balanceFromLedger = false;
}

TEST_F(CalendarYearTest, SettlementOfZeroAddsNoInsuranceDifferenceToTheTotal)
{
    Schedule* s = New();
    // The table rates are locked until this switch is off, so it has to be typed before the rates
    // of 1 percent.
    Type(*s, 1010, "N");
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1240, "1,0000"}, {1020, "110000"}, {1330, "1,0000"}, {1110, "90000"}, {1750, "1000"},
             {1770, "1000"},   {3230, "1,0000"}, {3000, "50000"},  {3320, "1,0000"}, {3090, "30000"}})
        Type(*s, id, text);
    // Premiums of 1100 + 900 equal payments of 1000 + 1000. The insurance difference of 100 and
    // the pension difference of -100 are both dropped, so 3820 is 500 and not 600, and 3830 is 300
    // and not 200.
    Expect(*s, {{1460, "1100"}, {1550, "900"},   {1780, "0"},    {1930, "empty"}, {1940, "empty"},
                {1950, "empty"}, {1960, "empty"}, {3450, "500"},  {3540, "300"},   {3820, "500"},
                {3830, "300"},  {3840, "800"},   {3700, "800"},  {3750, "300"}});
}

TEST_F(CalendarYearTest, PremiumsPaidByTheReturnOnBothPages)
{
    Schedule* s = New();
    TypeExample(*s);
    Type(*s, 1005, "J");
    Type(*s, 3005, "J");
    EXPECT_TRUE(Locked(*s, 1770));
    // The payment of 30000 drops out: 36700 - 500 = 36200, all counted as insurance. With the
    // accrued 140 + 6750 = 6890 the total is 43090. No pension item remains, so last year's 10000
    // shows as a decrease in 3771.
    Expect(*s, {{1770, "empty"}, {1730, "36700"}, {1780, "36200"}, {1930, "36200"}, {1950, "0"},
                {1940, "empty"}, {1960, "empty"}, {1550, "36000"}, {3540, "6750"},  {3700, "6890"},
                {3800, "6890"},  {3810, "empty"}, {3840, "43090"}, {3750, "0"},     {3771, "10000"},
                {3770, "empty"}, {3970, "empty"}, {3720, "empty"}, {3820, "empty"}, {3830, "empty"}});
    for (int id : {4001, 4002, 4005, 4006, 4007, 4009, 4010, 4011})
        EXPECT_EQ(T(*s, id), "") << id;
    EXPECT_EQ(T(*s, 4003), "Summa skuld Fora");
    EXPECT_EQ(T(*s, 1912), "");
    EXPECT_EQ(T(*s, 1911), "Avgår prel inbetalda premier");
}

TEST_F(CalendarYearTest, AccountCopiesClearAllAndTheCarriedItem)
{
    RegisterBlockFactory(116, &MakeTestSchedule<CPriorRulesSchedule>);
    Schedule* s = New();
    ASSERT_TRUE(s->SetFieldText(1800, "1688", 1));
    EXPECT_EQ(Acc(*s, 3740), 1688);
    // 7572 differs from the 7571 already in 3730, so a copy made by mistake would be noticed.
    ASSERT_TRUE(s->SetFieldText(1810, "7572", 1));
    EXPECT_EQ(Acc(*s, 3730), 7571) << "1810 has no copy";
    ASSERT_TRUE(s->SetFieldText(HDR_PAGE, "4", 1));
    EXPECT_EQ(Acc(*s, 3880), 5);

    auto* prior = CreateInTree<CPriorRulesSchedule>(116);
    ASSERT_NE(prior, nullptr);
    prior->carried = CNum2(7198.40);
    prior->item = CNum2(5000);
    s->InitFromClosingData();
    EXPECT_EQ(A(*s, 3960), "7198");

    TypeExample(*s);
    // With this switch on, the first page adds nothing to the pension item, which is then the 6750
    // of the second page.
    Type(*s, 1005, "J");
    Type(*s, 1660, "3,0000");
    s->GetStatus().SetStatus(STATUS_DONE);
    s->ClearAll();
    EXPECT_EQ(s->GetStatus().GetStatus(), STATUS_NONE);
    EXPECT_FALSE(s->IsYes(1005));
    EXPECT_TRUE(s->Rate(1660).IsEmpty());
    EXPECT_EQ(V(s->Rate(1240)), "0.0700");
    // The schedule's own item wins over the 7198 that the older schedule, still in the tree,
    // supplied before.
    EXPECT_EQ(A(*s, 3960), "6750") << "the pension part of page 2 alone while 1005 was J";
    EXPECT_EQ(A(*s, 1020), "empty");
    EXPECT_EQ(A(*s, 3771), "6750");
    EXPECT_EQ(T(*s, 3850), "");
    EXPECT_EQ(s->Account(3880).GetState(), INT_STATE_EMPTY);
    EXPECT_EQ(Acc(*s, 1860), 7572);
}

} // namespace
