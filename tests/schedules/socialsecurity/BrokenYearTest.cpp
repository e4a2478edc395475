/*
 * Tests the social fee schedule numbered 125 for a fiscal year from July 2011 to June 2012, which
 * spans two calendar years. A test creates a schedule from the closing data, types amounts or
 * switches into numbered fields and reads the recalculated fields back. Fields in the 1000s deal
 * with 2011 and those in the 3000s with the first half of 2012, while fields from 6000 on hold the
 * sums and the declaration item. Further tests compare the result with ledger balances, clear the
 * schedule for a new year and fetch last year's item from an older schedule. Fiscal year, balances
 * and the closing lock are shared state that a test may change halfway.
 */
#include "SocialFeeTestSupport.h"

#include "schedules/framework/BlockRegistry.h"

#include <set>

namespace {

using Schedule = CBlkUpplupnaSocAvg_2011b;

class BrokenYearTest : public SocialFeeTest
{
protected:
    Schedule* New() { return CreateNew<Schedule>(125); }
};

TEST_F(BrokenYearTest, RegistryMakesBothClassesWithTheirOwnFields)
{
    // Objects made directly by the registry belong to no closing, so their field counts cover the
    // class's own fields alone.
    std::unique_ptr<CBlkData> broken = CreateScheduleObject(125);
    std::unique_ptr<CBlkData> calendar = CreateScheduleObject(124);
    auto* b = dynamic_cast<CBlkUpplupnaSocAvg_2011b*>(broken.get());
    auto* c = dynamic_cast<CBlkUpplupnaSocAvg_2011*>(calendar.get());
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(b->GetOwnFieldCount(), 319);
    EXPECT_EQ(c->GetOwnFieldCount(), 215);
    EXPECT_EQ(GetInstanceLimit(125), 1);
    EXPECT_EQ(GetInstanceLimit(124), 1);

    // Attached to the closing, the framework's header and footer come on top.
    Schedule* s = New();
    // The header and footer add 13 fields, which gives 319 + 13 = 332 in the field map.
    EXPECT_EQ(s->GetFieldMap().GetCount(), 319 + 13);
    EXPECT_FALSE(s->UsesAccountField());
    EXPECT_EQ(V(s->GetTotal(0)), "0.00");
}

TEST_F(BrokenYearTest, NewScheduleTakesTextsRatesAndAccountsOfTheFiscalYear)
{
    Schedule* s = New();
    // The first period is the whole calendar year 2011, although the fiscal year starts in July.
    // The second begins on 1 January 2012 and stops at the fiscal year's end.
    EXPECT_EQ(T(*s, 1000), "2011-01-01 - 2011-12-31");
    EXPECT_EQ(T(*s, 3770), "2012-01-01 - 2012-06-30");
    for (int id : {1720, 1740, 1760})
        EXPECT_EQ(T(*s, id), T(*s, 1000)) << id;
    for (int id : {3410, 3450, 3490})
        EXPECT_EQ(T(*s, id), T(*s, 3770)) << id;
    EXPECT_EQ(T(*s, 1868), "År 2011");
    EXPECT_EQ(T(*s, 1869), "År 2012");
    // In each pair the second amount is 7.5 times the first: 42800 gives 321000, 52100 gives
    // 390750, 44000 gives 330000 and 54600 gives 409500.
    const std::pair<int, const char*> bases[] = {{1870, "42800"},  {1910, "321000"}, {1890, "52100"},
                                                 {1930, "390750"}, {1880, "44000"},  {1920, "330000"},
                                                 {1900, "54600"},  {1940, "409500"}};
    for (const auto& [id, value] : bases)
        EXPECT_EQ(A(*s, id), value) << id;

    const std::vector<int> rateIds = Schedule::TableRateIds();
    // The set drops repeated ids, so the size checked below is the number of different table
    // rates.
    const std::set<int> tableRates(rateIds.begin(), rateIds.end());
    ASSERT_EQ(tableRates.size(), 51u);
    ASSERT_EQ(Schedule::OwnRateIds().size(), 15u);
    // A table rate without a value of its own in this list must hold 0.0000. That differs from the
    // own rates below, which start out empty and open for typing.
    for (int id : tableRates) {
        const char* expected = id == 1240 ? "0.0600" : (id == 3230 || id == 6330) ? "0.0700"
                               : (id == 1330 || id == 3320 || id == 6420)        ? "4.5000"
                                                                                  : "0.0000";
        EXPECT_EQ(V(s->Rate(id)), expected) << id;
        EXPECT_TRUE(Locked(*s, id)) << id;
    }
    for (int id : Schedule::OwnRateIds()) {
        EXPECT_TRUE(s->Rate(id).IsEmpty()) << id;
        EXPECT_FALSE(Locked(*s, id)) << id;
    }

    // The same account returns on the later pages: 1790, 3570 and 6040 all start as 7571, and
    // 1840, 3720 and 6280 as 2959.
    const std::pair<int, int> presets[] = {
        {1790, 7571}, {1800, 7572}, {1810, 1689}, {1820, 1688}, {1830, 2951}, {1840, 2959}, {1850, 7571},
        {1860, 7572}, {3570, 7571}, {3580, 7572}, {3590, 1689}, {3600, 1688}, {3710, 2951}, {3720, 2959},
        {3730, 7571}, {3740, 7572}, {6040, 7571}, {6050, 7572}, {6260, 2951}, {6280, 2959}};
    for (const auto& [id, account] : presets)
        EXPECT_EQ(Acc(*s, id), account) << id;
    EXPECT_TRUE(s->IsYes(1010));
    EXPECT_TRUE(boxes.Shown().empty()) << "the presets ask nothing";
}

TEST_F(BrokenYearTest, WorkedExampleGivesDebtsTotalsAndTheDeclarationItem)
{
    Schedule* s = New();
    // Empty, the schedule calculates to zeros.
    for (int id : {1730, 1780, 3430, 4000, 6000, 6010, 6020, 6060, 6070})
        EXPECT_EQ(A(*s, id), "0") << id;
    // With no change since last year, 6070 shows 0 and its counterpart 6071 stays empty. One of
    // the two is filled, depending on the direction of the change.
    EXPECT_EQ(A(*s, 6071), "empty");

    TypeBrokenYearExample(*s);
    // Debts are premiums less what is already paid, split into insurance and pension. For
    // insurance 100 + 50 + 70 gives 220 in 6000, for pension 6000 + 3000 + 3600 gives 12600 in
    // 6010, and together they make 12820 in 6020. The item in 6060 is the pension part, and 12600
    // less last year's 10000 leaves the increase of 2600 in 6070.
    const std::pair<int, const char*> expected[] = {
        {1460, "600"},   {1550, "36000"}, {1730, "36600"}, {1780, "6100"}, {1950, "100"},   {1970, "empty"},
        {1960, "6000"},  {1980, "empty"}, {3500, "350"},   {3640, "18000"}, {3430, "18350"}, {4000, "3050"},
        {3850, "50"},    {3860, "3000"},  {3870, "empty"}, {3880, "empty"}, {6550, "70"},    {6640, "3600"},
        {6800, "3670"},  {6810, "70"},    {6820, "3600"},  {6830, "70"},    {6840, "3600"},  {6000, "220"},
        {6010, "12600"}, {6020, "12820"}, {6060, "12600"}, {6070, "2600"},  {6071, "empty"}};
    for (const auto& [id, value] : expected)
        EXPECT_EQ(A(*s, id), value) << id;
    // A row without a wage still has a premium of 0.
    for (int id : {1470, 1710, 3520, 3840, 6560, 6790})
        EXPECT_EQ(A(*s, id), "0") << id;
    EXPECT_EQ(T(*s, 1991), "Avgår prel inbetalda försäkr AGS,TGL,TFA etc");
    EXPECT_EQ(T(*s, 1992), "Avgår prel inbetalt avtalspension/premiebefrielse");
    EXPECT_EQ(T(*s, 7003), "Summa skuld Fora försäkringsavg");
    EXPECT_EQ(T(*s, 7004), "Summa skuld Fora avtalpens. dekl.post");
}

TEST_F(BrokenYearTest, PremiumsPaidByTheReturnCountAsInsurance)
{
    Schedule* s = New();
    TypeBrokenYearExample(*s);
    // This switch empties and locks the pension payment rows, so the pension amounts paid are no
    // longer deducted. The whole difference then counts as insurance.
    Type(*s, 1005, "J");
    EXPECT_EQ(T(*s, 1991), "Avgår prel inbetalda premier");
    EXPECT_EQ(T(*s, 1992), "");
    EXPECT_EQ(T(*s, 4001), "Avgår prel inbetalda premier");
    EXPECT_EQ(T(*s, 1760), "");
    EXPECT_EQ(T(*s, 3490), "");
    for (int id : {1770, 3510}) {
        EXPECT_EQ(A(*s, id), "empty") << id;
        EXPECT_TRUE(Locked(*s, id)) << id;
    }
    for (int id : {1800, 1840, 1820, 1860})
        EXPECT_TRUE(Locked(*s, id)) << id;
    // 36600 less the 500 still deducted is 36100, and 18350 less 300 is 18050. With the 70 from
    // the accrued part, 6000 becomes 36100 + 18050 + 70 = 54220. The pension item falls to 3600,
    // so the change from last year's 10000 is a decrease of 6400 in 6071.
    const std::pair<int, const char*> expected[] = {
        {1730, "36600"}, {1780, "36100"}, {1950, "36100"}, {1970, "0"},     {1960, "empty"},
        {1980, "empty"}, {4000, "18050"}, {3850, "18050"}, {3870, "0"},     {3860, "empty"},
        {6000, "54220"}, {6010, "3600"},  {6060, "3600"},  {6070, "empty"}, {6071, "6400"}};
    for (const auto& [id, value] : expected)
        EXPECT_EQ(A(*s, id), value) << id;

    // The second switch merges the accrued part as well: 70 + 3600 = 3670 in 6830. The total is
    // 36100 + 18050 + 3670 = 57820, and no pension part is left for the item in 6060.
    Type(*s, 6082, "J");
    const std::pair<int, const char*> accrued[] = {{6830, "3670"},  {6840, "empty"}, {6810, "empty"},
                                                   {6820, "empty"}, {6000, "empty"}, {6010, "empty"},
                                                   {6020, "57820"}, {6060, "0"}};
    for (const auto& [id, value] : accrued)
        EXPECT_EQ(A(*s, id), value) << id;
    EXPECT_EQ(T(*s, 7001), "");
    EXPECT_EQ(T(*s, 7003), "Summa skuld Fora");

    // Back to 'N': the pension row and its accounts are open again.
    Type(*s, 1005, "N");
    EXPECT_FALSE(Locked(*s, 1770));
    EXPECT_EQ(T(*s, 1760), T(*s, 1000));
}

TEST_F(BrokenYearTest, SettlementOfZeroEmptiesEveryResultRow)
{
    Schedule* s = New();
    // Insurance difference 100, pension difference -100: the settlement is 0.
    Type(*s, 1020, "1000000"); // 600
    Type(*s, 1110, "800000");  // 36 000
    Type(*s, 1750, "500");
    Type(*s, 1770, "36100");
    // Premiums of 600 + 36000 less payments of 500 + 36100. The two differences cancel out, and in
    // that case none of the four result rows shows its part.
    EXPECT_EQ(A(*s, 1780), "0");
    for (int id : {1950, 1960, 1970, 1980})
        EXPECT_EQ(A(*s, id), "empty") << id;
    EXPECT_EQ(A(*s, 6060), "0") << "nothing of page 1 is carried";
    // An insurance difference of exactly 0 shows as a receivable of 0.
    Type(*s, 1750, "600");
    // 36000 - 35500 leaves 500, so the settlement is no longer 0 and the result rows are filled
    // again.
    Type(*s, 1770, "35500");
    EXPECT_EQ(A(*s, 1970), "0");
    EXPECT_EQ(A(*s, 1950), "empty");
    EXPECT_EQ(A(*s, 1960), "500");
}

TEST_F(BrokenYearTest, RateSwitchLocksAndReloadsTheTableRates)
{
    Schedule* s = New();
    // 1320 is one of the rates the user supplies, so it can be typed while the table rates are
    // locked. 1.2345 percent of 1000000 is 12345.
    Type(*s, 1320, "1,2345");
    Type(*s, 1100, "1000000");
    EXPECT_EQ(A(*s, 1540), "12345");
    Type(*s, 1010, "N");
    for (int id : Schedule::TableRateIds())
        EXPECT_FALSE(Locked(*s, id)) << id;
    EXPECT_EQ(V(s->Rate(1240)), "0.0600") << "the values stay";
    // A value unlike the table's 0.0600, so that a reload at the wrong moment would show in the
    // checks below.
    Type(*s, 1240, "0,5000");
    s->RecalculateAll();
    EXPECT_EQ(V(s->Rate(1240)), "0.5000");
    s->InitFromClosingData();
    EXPECT_EQ(V(s->Rate(1240)), "0.5000") << "no reload while the switch is off";
    // Switching back on replaces the typed 0.5000 with the table's rate and locks the field again.
    Type(*s, 1010, "J");
    EXPECT_EQ(V(s->Rate(1240)), "0.0600");
    EXPECT_TRUE(Locked(*s, 1240));
    EXPECT_EQ(V(s->Rate(1320)), "1.2345") << "own rates survive every reload";

    // A locked closing: no caption, rate or result changes.
    GetBokfData().m_ClosingLocked.SetValue(1);
    Type(*s, 1010, "N");
    Type(*s, 1240, "0,9000");
    const std::string premium = A(*s, 1460);
    s->Text(1868) = "x";
    GetBokfData().m_FiscalYearStart = CPDate(2012, 7, 1);
    // Set directly on the field instead of typed. With the switch on and the fiscal year moved,
    // the closing lock is what keeps LoadYearRates from replacing the caption and the rate.
    s->YesNo(1010).SetValue(1);
    s->LoadYearRates();
    EXPECT_EQ(T(*s, 1868), "x");
    EXPECT_EQ(V(s->Rate(1240)), "0.9000");
    EXPECT_EQ(A(*s, 1460), premium);
    // The lock sits in the closing data and not in the schedule, so it would otherwise stay on
    // after this test's checks.
    GetBokfData().m_ClosingLocked.SetValue(0);
}

TEST_F(BrokenYearTest, AccountAndHeaderCopiesFollowAtOnce)
{
    Schedule* s = New();
    // An account typed on the first page is carried to its counterparts at once, without a
    // recalculation being asked for.
    ASSERT_TRUE(s->SetFieldText(1830, "2959", 1));
    EXPECT_EQ(Acc(*s, 3710), 2959);
    EXPECT_EQ(Acc(*s, 6260), 2959);
    // Emptying the source empties the copies too; they do not keep the earlier 7571.
    ASSERT_TRUE(s->SetFieldText(1790, "", 1));
    EXPECT_EQ(s->Account(3570).GetState(), INT_STATE_EMPTY);
    EXPECT_EQ(s->Account(6040).GetState(), INT_STATE_EMPTY);
    ASSERT_TRUE(s->SetFieldText(1810, "1688", 1));
    EXPECT_EQ(Acc(*s, 3590), 1688);

    ASSERT_TRUE(s->SetFieldText(HDR_TITLE, "Fora-premier", 1));
    EXPECT_EQ(T(*s, 3940), "Fora-premier");
    EXPECT_EQ(T(*s, 6900), "Fora-premier");
    // The following pages are numbered from the header's page: 1 gives 2 and 3. Without a page
    // number the copies must be empty, not 1 and 2.
    ASSERT_TRUE(s->SetFieldText(HDR_PAGE, "1", 1));
    EXPECT_EQ(Acc(*s, 3920), 2);
    EXPECT_EQ(Acc(*s, 6880), 3);
    ASSERT_TRUE(s->SetFieldText(HDR_PAGE, "", 1));
    EXPECT_EQ(s->Account(3920).GetState(), INT_STATE_EMPTY);
    EXPECT_EQ(s->Account(6880).GetState(), INT_STATE_EMPTY);
    // The current balance date is the end of the fiscal year, while 6920 names the day before the
    // year began.
    EXPECT_EQ(std::string(s->Date(3910).FormatDate(2, '-')), "2012-06-30");
    EXPECT_EQ(T(*s, 3980), "Saldo 2012-06-30");
    EXPECT_EQ(T(*s, 6920), "Saldo 2011-06-30");
    EXPECT_TRUE(s->Amount(3950).IsEmpty());
    s->SetScheduleNumber("7");
    EXPECT_EQ(T(*s, 3930), "7");
    EXPECT_EQ(T(*s, 6890), "7");

    // The account window shows the account of an account field, and nothing for other fields.
    host.tracked.clear();
    // 1840 and 6280 are account fields holding 2959, and 1020 is an amount. Three focus changes
    // therefore leave two entries.
    s->OnFieldFocused(1840);
    s->OnFieldFocused(1020);
    s->OnFieldFocused(6280);
    EXPECT_EQ(host.tracked, (std::vector<int>{2959, 2959}));
    EXPECT_EQ(GetScheduleContext().pendingTrackedAccount, 2959);
}

TEST_F(BrokenYearTest, LedgerComparisonAndClosingChecks)
{
    Schedule* s = New();
    TypeBrokenYearExample(*s);
    // Debts are credit balances and thus negative in the ledger. -220 matches the insurance debt,
    // while -10000 falls 2600 short of the pension debt of 12600.
    SetBalance(2951, -220);
    SetBalance(2959, -10000);
    LedgerDifferences records;
    // One deviation yields two records, one on the debt account 2959 and one on the cost account
    // 7572, with the same amount.
    EXPECT_EQ(s->CompareWithLedger(records), 2);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"2959 2600.00 2", "7572 2600.00 1"}));

    SetBalance(2959, -12600);
    records.clear();
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    host.balanceFromLedger = true;
    host.calls.clear();
    // With the ledger in agreement, the declaration item is added as a check of its own: the 2600
    // from 6070 against the account in 1860. The text is compared by its beginning, since rfind
    // with position 0 finds a match at the start or nowhere.
    s->AddClosingChecks(nullptr);
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[1].rfind("accountbalance 7572 2600.00 125 ", 0), 0u) << host.calls[1];

    // Once the ledger differs again, the check of the declaration item is left out and the balance
    // call stands alone.
    SetBalance(2959, -10000);
    host.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, std::vector<std::string>{"balance"});
    host.balanceFromLedger = false;
}

TEST_F(BrokenYearTest, ClearAllStartsTheNewYearFromThisYearsItem)
{
    Schedule* s = New();
    TypeBrokenYearExample(*s);
    Type(*s, 1140, "Egen försäkring");
    Type(*s, 1580, "2,0000");
    // Status, signature and date get values that a new schedule would not have, so the checks
    // after ClearAll can tell a reset from a value left untouched.
    s->GetStatus().SetStatus(STATUS_DONE);
    s->m_preparedBy = "Någon annan";
    s->m_preparedDate = CPDate(2000, 1, 1);
    ASSERT_TRUE(s->SetFieldText(HDR_PAGE, "1", 1));

    s->ClearAll();
    EXPECT_EQ(s->GetStatus().GetStatus(), STATUS_NONE);
    EXPECT_EQ(std::string(s->m_preparedBy), std::string(GetDataHost().GetUserSignature()));
    EXPECT_EQ(std::string(s->m_preparedDate.FormatDate(2, '-')), std::string(CPDate::CPDateToday().FormatDate(2, '-')));
    for (int id : {1020, 1110, 1750, 1770, 3000, 3090, 3470, 3510, 6080, 6170})
        EXPECT_EQ(A(*s, id), "empty") << id;
    // Premiums are calculated fields and return to 0, whereas the typed amounts above become
    // empty.
    for (int id : {1460, 1550, 6550})
        EXPECT_EQ(A(*s, id), "0") << id << " is recalculated";
    EXPECT_EQ(T(*s, 1140), "");
    // Own rates are cleared like other typed input. The table rates and the preset accounts stay,
    // as checked further down.
    EXPECT_TRUE(s->Rate(1580).IsEmpty());
    for (int id : {3890, 3940, 6850, 6900})
        EXPECT_EQ(T(*s, id), "") << id;
    EXPECT_EQ(s->Account(3920).GetState(), INT_STATE_EMPTY);
    EXPECT_FALSE(s->Date(6870).HoldsValue());
    // Refilled from the fiscal year by the end of the clearing.
    EXPECT_EQ(T(*s, 1000), "2011-01-01 - 2011-12-31");
    // Kept.
    EXPECT_TRUE(s->IsYes(1010));
    EXPECT_EQ(V(s->Rate(1240)), "0.0600");
    EXPECT_EQ(A(*s, 1870), "42800");
    EXPECT_EQ(Acc(*s, 1860), 7572);
    // The item of 12600 that stood in 6060 has become last year's item. The new year has none yet,
    // so the whole amount shows as a decrease in 6071.
    EXPECT_EQ(A(*s, 6030), "12600");
    EXPECT_EQ(A(*s, 6060), "0");
    EXPECT_EQ(A(*s, 6070), "empty");
    EXPECT_EQ(A(*s, 6071), "12600");
}

TEST_F(BrokenYearTest, LastYearsItemComesFromTheOneScheduleOfTheOlderRules)
{
    RegisterBlockFactory(118, &MakeTestSchedule<CPriorRulesSchedule>);
    Schedule* s = New();
    EXPECT_EQ(A(*s, 6030), "empty") << "none";
    auto* prior = CreateInTree<CPriorRulesSchedule>(118);
    ASSERT_NE(prior, nullptr);
    // The carried amount takes precedence over the item while it holds a value. It arrives in
    // whole kronor, 7198.40 as 7198.
    prior->carried = CNum2(7198.40);
    prior->item = CNum2(5000);
    s->InitFromClosingData();
    EXPECT_EQ(A(*s, 6030), "7198");
    prior->carried.SetEmpty();
    s->InitFromClosingData();
    EXPECT_EQ(A(*s, 6030), "5000");
    // With a second schedule of this number there is no single source left, so the field is
    // emptied instead of one of them being picked.
    CreateInTree<CPriorRulesSchedule>(118);
    s->InitFromClosingData();
    EXPECT_EQ(A(*s, 6030), "empty") << "two";
}

} // namespace
