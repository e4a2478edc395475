/*
 * Checks the rules of the 2010 forms, types 118 for a broken year and 116 for a calendar year:
 * creation, yearly rates and texts, settlement, ledger comparison, copied fields and clearing. The
 * fixture sets the year July 2009 to June 2010, which gives the broken form two periods with
 * different rates; a test that needs another year sets it before creating its schedule. Typing
 * goes through the field interface and triggers recalculation and copying, while SetValue on a
 * field is used to place a state without those effects. The worked examples supply the amounts
 * that the ledger and clearing tests then build on.
 */
#include "SocialFeeTestSupport.h"

#include "schedules/framework/BlockRegistry.h"

#include <set>

namespace {

using Broken = CBlkUpplupnaSocAvg_2010b;
using Calendar = CBlkUpplupnaSocAvg_2010;

class Rules2010Test : public SocialFeeTest
{
protected:
    void SetUp() override
    {
        SocialFeeTest::SetUp();
        SetFiscalYear(CPDate(2009, 7, 1), CPDate(2010, 6, 30));
    }
    Broken* NewBroken() { return CreateNew<Broken>(118); }
    Calendar* NewCalendar() { return CreateNew<Calendar>(116); }

    static void Expect(CBlkSocialFeeBase& s, std::initializer_list<std::pair<int, const char*>> values)
    {
        // The id goes into the message because a failure is reported at this line for all callers.
        // The loop runs on after a mismatch, so one run shows all wrong fields.
        for (const auto& [id, value] : values)
            EXPECT_EQ(A(s, id), value) << id;
    }
};

TEST_F(Rules2010Test, RegistryMakesTheFourOlderClasses)
{
    auto broken = CreateScheduleObject(118);
    auto calendar = CreateScheduleObject(116);
    auto first = CreateScheduleObject(100);
    auto second = CreateScheduleObject(111);
    EXPECT_NE(dynamic_cast<Broken*>(broken.get()), nullptr);
    EXPECT_NE(dynamic_cast<Calendar*>(calendar.get()), nullptr);
    auto* f = dynamic_cast<CBlkUpplupnaSocAvg*>(first.get());
    auto* g = dynamic_cast<CBlkUpplupnaSocAvg_2*>(second.get());
    ASSERT_NE(f, nullptr);
    ASSERT_NE(g, nullptr);
    // The three fields between 83 and 80 are the ones looked up below, which the second form
    // doesn't have.
    EXPECT_EQ(f->GetOwnFieldCount(), 83);
    EXPECT_EQ(g->GetOwnFieldCount(), 80);
    for (int id : {1960, 1970, 1980}) {
        EXPECT_NE(f->FindFieldEntry(id), nullptr) << id;
        EXPECT_EQ(g->FindFieldEntry(id), nullptr) << id;
    }
    for (int type : {118, 116, 100, 111})
        EXPECT_EQ(GetInstanceLimit(type), 0) << type;

    // Two schedules of one type may stand side by side: the second call gives a new object and not
    // the first one again.
    Broken* a = NewBroken();
    Broken* b = NewBroken();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(GetScheduleCollection().GetCount(118), 2);
    EXPECT_FALSE(a->UsesAccountField());
    EXPECT_EQ(V(a->GetTotal(0)), "0.00");
}

TEST_F(Rules2010Test, NewBrokenYearTakesRatesTextsAndAccountsOfItsYears)
{
    Broken* s = NewBroken();
    EXPECT_TRUE(s->IsYes(1640));
    // Fields from 1101 take the rates of the start year and their 3101 counterparts those of the
    // end year, as 0.5 and 0.6 show. The estimate rates, such as 2070 and 1406, follow the end
    // year: 1406 has the same 0.05 as 3107, not the 0.04 of 1107.
    const std::pair<int, const char*> rates[] = {{1101, "0.5000"}, {1105, "3.5000"}, {3101, "0.6000"},
                                                 {3105, "4.5000"}, {2070, "5.5000"}, {3070, "0.9000"},
                                                 {2080, "4.5000"}, {1406, "0.0500"}, {1107, "0.0400"},
                                                 {3107, "0.0500"}, {1103, "5.0000"}, {1116, "0.0000"}};
    for (const auto& [id, value] : rates)
        EXPECT_EQ(V(s->Rate(id)), value) << id;
    EXPECT_EQ(T(*s, 1630), "2009-01-01 - 2009-12-31");
    EXPECT_EQ(T(*s, 3630), "2010-01-01 - 2010-06-30");
    for (int id : {1400, 1420, 1440})
        EXPECT_EQ(T(*s, id), T(*s, 1630)) << id;
    for (int id : {3400, 3420, 3440})
        EXPECT_EQ(T(*s, id), T(*s, 3630)) << id;

    const std::vector<int> table = s->TableRateIds();
    EXPECT_EQ(table.size(), 31u);
    for (int id : table)
        EXPECT_TRUE(Locked(*s, id)) << id;
    // These rates have no table value. They start empty and stay open although the switch is J.
    for (int id : {1217, 1218, 1219, 3217, 3218, 3219, 2130, 3130, 2140, 3140}) {
        EXPECT_FALSE(Locked(*s, id)) << id;
        EXPECT_TRUE(s->Rate(id).IsEmpty()) << id;
    }

    const std::pair<int, int> presets[] = {{1501, 7571}, {1601, 2951}, {1502, 7572}, {1602, 2959}, {1503, 1689},
                                           {1603, 7571}, {1504, 1688}, {1604, 7572}, {3501, 7571}, {3604, 7572},
                                           {2180, 7571}, {3180, 2951}, {2190, 7572}, {3190, 2959}};
    for (const auto& [id, account] : presets)
        EXPECT_EQ(Acc(*s, id), account) << id;
    EXPECT_TRUE(boxes.Shown().empty());

    // An edited period text goes to its rows.
    Type(*s, 1630, "2009-01-01 - 2009-06-30");
    EXPECT_EQ(T(*s, 1440), "2009-01-01 - 2009-06-30");
    Type(*s, 3630, "2010-01-01 - 2010-05-31");
    EXPECT_EQ(T(*s, 3420), "2010-01-01 - 2010-05-31");
    EXPECT_EQ(T(*s, 1420), "2009-01-01 - 2009-06-30");

    // Switched off, the rates open with their values; on again, they reload.
    Type(*s, 1640, "N");
    EXPECT_FALSE(Locked(*s, 2070));
    // Typed only to be lost: when the switch goes back to J the table value 5.5 replaces it, and
    // the field is locked again.
    Type(*s, 2070, "1,0000");
    EXPECT_EQ(V(s->Rate(2070)), "1.0000");
    Type(*s, 1640, "J");
    EXPECT_EQ(V(s->Rate(2070)), "5.5000");
    EXPECT_TRUE(Locked(*s, 2070));
}

TEST_F(Rules2010Test, BrokenYearWorkedExample)
{
    Broken* s = NewBroken();
    TypeBroken2010Example(*s);
    // The first settlement is 600 + 2500 = 3100, so both parts are debts. The second is 300 - 750
    // = -450, a debt in 3701 and a receivable in 3704. The estimate is 11448 + 280 = 11728, split
    // into 6280 and 5448. The declaration item takes the pension parts: 5448 + 2500 - 750 = 7198.
    // The side of each pair that doesn't apply stays empty, not 0.
    Expect(*s, {{1201, "3600"},  {1205, "22500"}, {1410, "26100"}, {1460, "3100"},  {1701, "600"},
                {1702, "2500"},  {1703, "empty"}, {1704, "empty"}, {3201, "1800"},  {3205, "11250"},
                {3410, "13050"}, {3460, "-450"},  {3701, "300"},   {3704, "750"},   {3702, "empty"},
                {3703, "empty"}, {2050, "120000"}, {3050, "40000"}, {4070, "6280"},  {3080, "5400"},
                {3090, "0"},     {3100, "48"},    {2150, "11448"}, {3150, "280"},   {4150, "11728"},
                {2160, "6280"},  {4180, "6280"},  {2170, "5448"},  {4190, "5448"},  {2210, "7198"},
                {2220, "7198"},  {1202, "0"},     {1317, "0"}});
    // What the broken-year special-payroll-tax schedule reads.
    EXPECT_EQ(A(*s, 3005), "250000");
    EXPECT_EQ(V(SumOf({&s->Amount(2010), &s->Amount(2030)})), "120000");
    EXPECT_EQ(V(SumOf({&s->Amount(2020), &s->Amount(2040)})), "0");
}

TEST_F(Rules2010Test, SettlementOfZeroAddsNothingToTheDeclarationItem)
{
    Broken* s = NewBroken();
    Type(*s, 1640, "N");
    // Insurance overpaid by as much as the pension is underpaid.
    Type(*s, 1001, "100000");
    Type(*s, 1101, "1,0000"); // 1 000
    Type(*s, 1005, "100000");
    Type(*s, 1105, "2,0000"); // 2 000
    Type(*s, 1430, "1500");
    Type(*s, 1450, "1500");
    // The insurance part is 1000 - 1500 = -500 and the pension part 2000 - 1500 = 500. When the
    // sum is 0 none of the four fields is filled, though both parts differ from 0.
    EXPECT_EQ(A(*s, 1460), "0");
    Expect(*s, {{1701, "empty"}, {1702, "empty"}, {1703, "empty"}, {1704, "empty"}, {2210, "0"}});
    // An insurance difference of exactly 0 shows as a receivable of 0.
    Type(*s, 1430, "1000");
    // Now the sum is 500, so the split is made. The insurance part is 1000 - 1000 = 0, and as only
    // an amount above 0 counts as a debt it lands in 1703.
    Expect(*s, {{1460, "500"}, {1701, "empty"}, {1703, "0"}, {1702, "500"}, {2210, "500"}});
}

TEST_F(Rules2010Test, BrokenYearLedgerAndClosingChecks)
{
    Broken* s = NewBroken();
    TypeBroken2010Example(*s);
    // The balances add up what the form books on each account: 6280 + 600 + 300 = 7180 on 2951 and
    // 5448 + 2500 = 7948 on 2959. The receivable of 750 is a positive balance on 1688.
    SetBalance(2951, -7180);
    SetBalance(2959, -7948);
    SetBalance(1688, 750);
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    SetBalance(1688, 0);
    EXPECT_EQ(s->CompareWithLedger(records), 2);
    // The receivable is missing in the ledger, so 750 is recorded on 1688 and again on the result
    // account 7572.
    EXPECT_EQ(Records(records), (std::vector<std::string>{"1688 -750.00 1", "7572 -750.00 2"}));

    // Both checks run, also when the balance check finds a difference.
    host.balanceFromLedger = true;
    host.calls.clear();
    s->AddClosingChecks(nullptr);
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0], "balance");
    // rfind with position 0 tests only the start of the call text; what follows the type number is
    // left open.
    EXPECT_EQ(host.calls[1].rfind("accountbalance 7572 7198.00 118 ", 0), 0u) << host.calls[1];
    host.balanceFromLedger = false;
    // With no account in 1604 there is nothing to compare the declaration item with, so only the
    // balance check remains.
    ASSERT_TRUE(s->SetFieldText(1604, "", 1));
    host.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, std::vector<std::string>{"balance"});
}

TEST_F(Rules2010Test, AccountAndHeaderCopiesFollowAtOnce)
{
    Broken* s = NewBroken();
    ASSERT_TRUE(s->SetFieldText(1601, "2959", 1));
    EXPECT_EQ(Acc(*s, 3180), 2959);
    EXPECT_EQ(Acc(*s, 3601), 2959);
    // An emptied account is copied too; otherwise the later pages would keep booking on the old
    // one.
    ASSERT_TRUE(s->SetFieldText(1501, "", 1));
    EXPECT_EQ(s->Account(2180).GetState(), INT_STATE_EMPTY);
    EXPECT_EQ(s->Account(3501).GetState(), INT_STATE_EMPTY);
    ASSERT_TRUE(s->SetFieldText(HDR_NUMBER, "12", 1));
    EXPECT_EQ(T(*s, 5040), "12");
    EXPECT_EQ(T(*s, 5540), "12");
    ASSERT_TRUE(s->SetFieldText(HDR_PAGE, "1", 1));
    // The header page number is that of the first page, and the two later pages count on from it:
    // 1 gives 2 and 3.
    EXPECT_EQ(Acc(*s, 5030), 2);
    EXPECT_EQ(Acc(*s, 5530), 3);
    // One balance date is the last day of the fiscal year, the other the day before it starts on
    // 2009-07-01.
    EXPECT_EQ(T(*s, 5090), "Saldo 2010-06-30");
    EXPECT_EQ(T(*s, 5570), "Saldo 2009-06-30");
    EXPECT_TRUE(s->Amount(5060).IsEmpty());

    // The calendar-year form copies only the four accounts of its second page.
    Calendar* c = NewCalendar();
    // Written past the copying, so the odd value stays in place and shows whether the edit of 1503
    // touches it.
    c->Account(2180).SetValue(1930); // as a stored copy that differs
    ASSERT_TRUE(c->SetFieldText(1503, "1510", 1));
    EXPECT_EQ(Acc(*c, 2180), 1930) << "1503 copies nothing";
    ASSERT_TRUE(c->SetFieldText(1602, "2951", 1));
    EXPECT_EQ(Acc(*c, 3190), 2951);

    host.tracked.clear();
    s->OnFieldFocused(3601);
    s->OnFieldFocused(1001);
    // 3601 holds the 2959 copied from 1601 above. 1001 is an amount and adds no account to the
    // list.
    EXPECT_EQ(host.tracked, std::vector<int>{2959});
}

TEST_F(Rules2010Test, ClearAllKeepsTheItemForTheNextYearsForm)
{
    Broken* s = NewBroken();
    TypeBroken2010Example(*s);
    Type(*s, 1017, "Egen avgift");
    Type(*s, 1217, "2,0000");
    Type(*s, 2130, "1,0000");
    s->GetStatus().SetStatus(STATUS_DONE);
    // An old date, so that today's date afterwards can only come from ClearAll.
    s->m_preparedDate = CPDate(2000, 1, 1);

    s->ClearAll();
    // The item has to be taken over before the rows are emptied and recalculated, since 2210
    // itself is 0 at the end.
    EXPECT_EQ(A(*s, 9000), "7198");
    EXPECT_EQ(s->GetStatus().GetStatus(), STATUS_NONE);
    EXPECT_EQ(std::string(s->m_preparedDate.FormatDate(2, '-')), std::string(CPDate::CPDateToday().FormatDate(2, '-')));
    EXPECT_FALSE(s->IsYes(1640));
    // The switch stands at N, so the rates of the example stay. The table would have given 0.5
    // here and 5.5 for 2070.
    EXPECT_EQ(V(s->Rate(1101)), "0.6000");
    EXPECT_EQ(V(s->Rate(2070)), "5.0000");
    EXPECT_EQ(V(s->Rate(1217)), "2.0000");
    EXPECT_EQ(Acc(*s, 1604), 7572);
    for (int id : {1001, 1005, 1430, 1450, 3001, 3005, 3430, 3450, 2010, 2030, 3010})
        EXPECT_EQ(A(*s, id), "empty") << id;
    for (int id : {2130, 3130, 2140, 3140})
        EXPECT_TRUE(s->Rate(id).IsEmpty()) << id;
    EXPECT_EQ(T(*s, 1017), "");
    EXPECT_EQ(T(*s, 1630), "2009-01-01 - 2009-12-31") << "renewed";
    Expect(*s, {{1201, "0"}, {3205, "0"}, {2210, "0"}, {2220, "0"}});
}

TEST_F(Rules2010Test, CalendarYearWorkedExampleAndLedger)
{
    SetFiscalYear(CPDate(2012, 1, 1), CPDate(2012, 12, 31));
    Calendar* s = NewCalendar();
    TypeCalendar2010Example(*s);
    // The estimate is 7500 + 5850 + 6000 + 52 = 19402, where 7500 is 5 percent of 150000; with 350
    // it becomes 19752. The declaration item is 11902 + 6000 = 17902.
    Expect(*s, {{1201, "6000"},  {1205, "36000"}, {1410, "42000"}, {1460, "7000"},  {1701, "1000"},
                {1702, "6000"},  {2050, "150000"}, {3050, "50000"}, {4070, "7850"},  {3080, "5850"},
                {3090, "6000"},  {3100, "52"},    {2150, "19402"}, {3150, "350"},   {4150, "19752"},
                {2160, "7850"},  {4180, "7850"},  {2170, "11902"}, {4190, "11902"}, {2210, "17902"},
                {2220, "17902"}, {1450, "30000"}});
    // The empty 1704 counts as 0 in the difference.
    EXPECT_EQ(V(Difference(s->Amount(1702), s->Amount(1704))), "6000");
    EXPECT_EQ(s->FindFieldEntry(3001), nullptr) << "no second settlement";

    // 7850 from the estimate and 1000 from the settlement make 8850 on 2951.
    SetBalance(2951, -8850);
    SetBalance(2959, -17902);
    LedgerDifferences records;
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    SetBalance(2959, -17000);
    EXPECT_EQ(s->CompareWithLedger(records), 2);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"2959 902.00 2", "7572 902.00 1"}));
}

TEST_F(Rules2010Test, CalendarYearTakesEveryRateForTheStartYear)
{
    Calendar* s = NewCalendar();
    // The same fiscal year as in the broken-year test, but the estimate rates are those of 2009:
    // 2070 is 5.0 here and 5.5 there, 1406 is 0.04 and not 0.05.
    const std::pair<int, const char*> rates[] = {
        {1101, "0.5000"}, {1105, "3.5000"}, {2070, "5.0000"}, {3070, "0.7000"}, {2080, "3.5000"}, {1406, "0.0400"}};
    for (const auto& [id, value] : rates)
        EXPECT_EQ(V(s->Rate(id)), value) << id;
    EXPECT_EQ(T(*s, 1630), "2009-01-01 - 2009-12-31");
    EXPECT_EQ(s->TableRateIds().size(), 18u);
}

TEST_F(Rules2010Test, LockedClosingChangesNoRate)
{
    Broken* s = NewBroken();
    Type(*s, 1640, "N");
    Type(*s, 2070, "1,0000");
    // The switch is turned on without typing, which would have reloaded 2070 at once. The typed
    // 1.0 is thus still there when LoadYearRates runs under the lock.
    s->YesNo(1640).SetValue(1);
    GetBokfData().m_ClosingLocked.SetValue(1);
    s->LoadYearRates();
    EXPECT_EQ(V(s->Rate(2070)), "1.0000");
    // This form is created while the lock is already on. Its rate is emptied by hand, so any
    // loading would show.
    Calendar* c = NewCalendar();
    c->Rate(1101).SetEmpty();
    c->LoadYearRates();
    EXPECT_TRUE(c->Rate(1101).IsEmpty());
    GetBokfData().m_ClosingLocked.SetValue(0);
}

} // namespace
