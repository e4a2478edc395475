/*
 * Checks the two oldest forms, types 100 and 111: their calculation, ledger comparison, yearly
 * texts and rates, and what clearing keeps. Each test creates a schedule for the fiscal year in
 * force, types values through the field interface and reads the recalculated fields back. Switch
 * 1940 steers most of it: J loads and locks the table rates, N opens them for typing, so tests
 * that type a rate turn it off first. The fiscal year, ledger balances and closing lock are shared
 * state, which a test changes before the call that is to see it.
 */
#include "SocialFeeTestSupport.h"

namespace {

class FirstFormsTest : public SocialFeeTest
{
protected:
    void SetUp() override
    {
        SocialFeeTest::SetUp();
        SetFiscalYear(CPDate(2012, 1, 1), CPDate(2012, 12, 31));
    }
    CBlkUpplupnaSocAvg* New109() { return CreateNew<CBlkUpplupnaSocAvg>(100); }
    static void TypeExample(CBlkSocialFeeBase& s) { TypeFirstFormExample(s); }
};

TEST_F(FirstFormsTest, WorkedExampleGivesTheTotalDebt)
{
    CBlkUpplupnaSocAvg* s = New109();
    TypeExample(*s);
    // The partial sums lead to the total: 1201 and 1203 give 3000 + 18000 = 21000, with 1310 that
    // is 22500. The accrued part is 11175 + 372 = 11547. The two remaining debts in 1340 and 1620
    // give 2500 + 6547 = 9047 in 1700.
    const std::pair<int, const char*> expected[] = {
        {1201, "3000"},  {1203, "18000"}, {1205, "1500"}, {1202, "0"},    {1980, "0"},     {1830, "0"},
        {1910, "0"},     {1860, "0"},     {1300, "21000"}, {1310, "1500"}, {1320, "22500"}, {1340, "2500"},
        {1407, "11175"}, {1507, "372"},   {1600, "11547"}, {1620, "6547"}, {1700, "9047"}};
    for (const auto& [id, value] : expected)
        EXPECT_EQ(A(*s, id), value) << id;
    EXPECT_EQ(V(s->GetTotal(0)), "9047.00");

    // A rate standing in 1506 is never read.
    Type(*s, 1506, "5,0000");
    EXPECT_EQ(A(*s, 1700), "9047");

    ASSERT_TRUE(s->SetFieldText(1870, "2951", 1));
    ASSERT_TRUE(s->SetFieldText(1880, "7571", 1));
    // A debt stands as a credit, a negative balance, in the ledger, so -9047 agrees with the total
    // of 9047.
    SetBalance(2951, -9047);
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    SetBalance(2951, -8000);
    // The ledger lacks 9047 - 8000 = 1047. The difference is recorded twice, once on the balance
    // account and once on the result account as the other side of the entry.
    EXPECT_EQ(s->CompareWithLedger(records), 2);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"2951 1047.00 2", "7571 1047.00 1"}));

    // Emptied first, so that only the calls made by AddClosingChecks are compared. This form asks
    // for the balance check alone.
    host.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, std::vector<std::string>{"balance"});
    host.tracked.clear();
    s->OnFieldFocused(1870);
    EXPECT_TRUE(host.tracked.empty()) << "no account is tracked";
    EXPECT_TRUE(boxes.Shown().empty());
}

// The accrued wage and vacation-pay liabilities of the workers take the rate below 7.5 income
// base amounts; premiums round half away from zero.
TEST_F(FirstFormsTest, AccruedFeesAndRounding)
{
    CBlkUpplupnaSocAvg* s = New109();
    Type(*s, 1940, "N");
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1401, "1000000"}, {1402, "200000"}, {1403, "50000"}, {1404, "80000"}, {1405, "5,7000"}, {1406, "5,7000"}})
        Type(*s, id, text);
    // The four amounts add up to 1330000, and 5.7 percent of that is 75810. Both rates are the
    // same, so the result doesn't depend on which rate an amount takes.
    EXPECT_EQ(A(*s, 1407), "75810");
    // At 1 percent 150 gives 1.5 and 250 gives 2.5. Rounding to even would turn 2.5 into 2, and
    // rounding up would turn -1.5 into -1, so the pairs rule out both.
    const std::pair<const char*, const char*> premiums[] = {
        {"150", "2"}, {"-150", "-2"}, {"250", "3"}, {"-250", "-3"}, {"100000", "1000"}};
    Type(*s, 1101, "1,0000");
    for (const auto& [wage, premium] : premiums) {
        Type(*s, 1001, wage);
        EXPECT_EQ(A(*s, 1201), premium) << wage;
    }

    // Without a balance account nothing is compared, whatever the result account holds.
    ASSERT_TRUE(s->SetFieldText(1880, "7571", 1));
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
}

TEST_F(FirstFormsTest, PeriodTextsAndRatesFollowTheFiscalYear)
{
    CBlkUpplupnaSocAvg* s = New109();
    EXPECT_TRUE(s->IsYes(1940));
    for (int id : {1920, 1350, 1360})
        EXPECT_EQ(T(*s, id), "2012-01-01 - 2012-12-31") << id;
    // The year ends in the calendar year it starts in, so there is no second period to name.
    EXPECT_EQ(T(*s, 1930), "");
    EXPECT_EQ(T(*s, 1950), "");

    // The first schedule is dropped and the pointer set anew, because texts and rates are taken
    // from the fiscal year when a schedule is created.
    GetScheduleCollection().RemoveAll();
    SetFiscalYear(CPDate(2011, 7, 1), CPDate(2012, 6, 30));
    s = New109();
    EXPECT_EQ(T(*s, 1920), "2011-01-01 - 2011-12-31");
    EXPECT_EQ(T(*s, 1930), "2012-01-01 - 2012-06-30");
    EXPECT_EQ(T(*s, 1950), "2012-01-01 - 2012-06-30");
    // Premium rates of the start year, the accrual rates of the end year.
    EXPECT_EQ(V(s->Rate(1101)), "0.0600");
    EXPECT_EQ(V(s->Rate(1103)), "4.5000");
    EXPECT_EQ(V(s->Rate(1505)), "0.0700");
    EXPECT_EQ(V(s->Rate(1405)), "4.5000");
    // A rate of 0 and an empty rate are different states: 1406 is loaded as 0, while 1506 is left
    // without a value.
    EXPECT_EQ(V(s->Rate(1406)), "0.0000");
    EXPECT_TRUE(s->Rate(1506).IsEmpty());
    for (int id : s->LockedRateIds())
        EXPECT_TRUE(Locked(*s, id)) << id;
    EXPECT_EQ(s->LockedRateIds().size(), 16u);
    // These rates are not filled from the table, so they stay open for typing even while the
    // switch is J.
    for (int id : {1730, 1740, 1800, 1820})
        EXPECT_FALSE(Locked(*s, id)) << id;

    // A year from July to December ends with its start year: no accrual period.
    SetFiscalYear(CPDate(2011, 7, 1), CPDate(2011, 12, 31));
    s->InitFromClosingData();
    EXPECT_EQ(T(*s, 1930), "");
}

TEST_F(FirstFormsTest, SecondFormHasNoUpperPensionRow)
{
    auto* s = CreateNew<CBlkUpplupnaSocAvg_2>(111);
    ASSERT_NE(s, nullptr);
    // Constant 14 is not in the table: the rate is 0 and locked.
    EXPECT_EQ(V(s->Rate(1103)), "0.0000");
    EXPECT_EQ(s->LockedRateIds().size(), 15u);
    Type(*s, 1940, "N");
    for (int id : s->LockedRateIds())
        EXPECT_FALSE(Locked(*s, id)) << id;
    // Turning the switch off only removes the locks; the loaded rates remain as a starting point
    // for typing.
    EXPECT_EQ(V(s->Rate(1101)), "0.0700") << "values kept";
    Type(*s, 1003, "100000");
    Type(*s, 1103, "2,0000");
    // 100000 * 2 / 100 = 2000, and as the other wage rows are empty the sum equals this one
    // premium.
    EXPECT_EQ(A(*s, 1300), "2000");
    EXPECT_EQ(s->FindFieldEntry(1980), nullptr);
}

TEST_F(FirstFormsTest, ClearAllKeepsRatesLabelsAndAccounts)
{
    CBlkUpplupnaSocAvg* s = New109();
    TypeExample(*s);
    Type(*s, 1750, "Egen premie");
    Type(*s, 1730, "1,0000");
    ASSERT_TRUE(s->SetFieldText(1870, "2951", 1));
    s->GetStatus().SetStatus(STATUS_DONE);
    s->ClearAll();
    EXPECT_EQ(s->GetStatus().GetStatus(), STATUS_NONE);
    for (int id : {1001, 1003, 1330, 1401, 1504, 1610})
        EXPECT_EQ(A(*s, id), "empty") << id;
    // Typed amounts become empty, but calculated ones are worked out again from the empty rows and
    // so show 0.
    for (int id : {1201, 1300, 1700})
        EXPECT_EQ(A(*s, id), "0") << id << " is recalculated";
    EXPECT_TRUE(s->Rate(1730).IsEmpty());
    EXPECT_EQ(V(s->Rate(1101)), "0.6000");
    EXPECT_EQ(T(*s, 1750), "Egen premie");
    EXPECT_EQ(Acc(*s, 1870), 2951);
    EXPECT_FALSE(s->IsYes(1940));
}

TEST_F(FirstFormsTest, LockedClosingRenewsTextsOnly)
{
    CBlkUpplupnaSocAvg* s = New109();
    TypeExample(*s);
    // The switch is set on the field itself and not typed, so no rates are loaded by the change.
    // With J, an emptied rate and a new year in place, a reload would be visible if the lock did
    // not stop it.
    s->YesNo(1940).SetValue(1);
    s->Rate(1101).SetEmpty();
    GetBokfData().m_ClosingLocked.SetValue(1);
    SetFiscalYear(CPDate(2013, 1, 1), CPDate(2013, 12, 31));
    s->ClearAll();
    EXPECT_EQ(T(*s, 1920), "2013-01-01 - 2013-12-31");
    EXPECT_TRUE(s->Rate(1101).IsEmpty()) << "no rate set";
    // In an open closing the calculated fields would show 0 after clearing. Empty shows that the
    // recalculation was skipped, while the typed 1001 was still cleared.
    for (int id : {1201, 1300, 1700, 1001})
        EXPECT_EQ(A(*s, id), "empty") << id << " not recalculated";
    // The lock lies in shared closing data, so it is taken off again for whatever runs next.
    GetBokfData().m_ClosingLocked.SetValue(0);
}

} // namespace
