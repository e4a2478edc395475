#include "VatTestSupport.h"

#include <optional>

#include "print/SRUPr.h"
#include "schedules/tax/Blk060.h"
#include "schedules/vat/BlkSchablonPFond.h"

namespace {

using Strings = std::vector<std::string>;

class StandardIncomeTest : public VatTest
{
protected:
    void SetUp() override
    {
        VatTest::SetUp();
        // Rates exist for 2014 and 2015 only, so a fiscal year that ends in any other year gets no
        // income.
        constants.emplace(std::vector<CFixtureConstants::Line>{{4, 2014, 0.0209}, {4, 2015, 0.0209}});
        SetFiscalYear(CPDate(2014, 1, 1), CPDate(2014, 12, 31));
        // The income is based on last year's closing balances, where a credit is negative; the two
        // reserves add up to 1 000 000.
        AddAccount(2111, 2110, 0, "Periodiseringsfond 2010")->m_PrevYearBalance = CNum2(-400000.0);
        AddAccount(2116, 2115, 0, "Periodiseringsfond 2015")->m_PrevYearBalance = CNum2(-600000.0);
        // Counted by its base account only.
        AddAccount(2125, 2990, 0, "Annan skuld")->m_PrevYearBalance = CNum2(-50000.0);
    }
    CBlkSchablonPFond* NewSchedule() { return New<CBlkSchablonPFond>(TYPE_STANDARD_INCOME, "Schablonintäkt"); }
    void TearDown() override
    {
        constants.reset();
        VatTest::TearDown();
    }
    std::optional<CFixtureConstants> constants;
};

struct CollectingTaxReturn : CTaxReturnCollector
{
    void Collect(std::vector<CSRUHuvudInfo>& entries) override { (void)entries; }
};

TEST_F(StandardIncomeTest, ReservesTimesTheRateGoToTheTaxSchedules)
{
    // The schedules that receive the income are created before the one that sends it.
    CBlk074* tax = Create074();
    CBlk015* costA = Create015();
    CBlk015* costB = Create015();
    auto* reserves = Create<CBlk060>(TYPE_TAX_ALLOCATION_RESERVES, "Periodiseringsfonder");
    CBlkSchablonPFond* s = NewSchedule();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Text(s->N(1220)), "1000000");
    EXPECT_EQ(V(*s, 1240), " x 2,09 % (statslåneräntan)");
    EXPECT_EQ(Text(s->N(1340)), "0.720");
    // The rate is rounded before it is used: 2,09 x 0,720 = 1,5048 becomes 1,50, and the income is
    // 15 000 rather than 15 048.
    EXPECT_EQ(Text(s->N(1250)), "1.50");
    EXPECT_EQ(V(*s, 1270), "1 000 000 x 1,50 %");
    EXPECT_EQ(Texts(*s, {1275, 1330, 1120, 1320}), (Strings{"15000", "15000", "15000", "15000"}));
    EXPECT_EQ(s->Y(1300).GetValue(), 365);
    EXPECT_EQ(s->Y(1310).GetValue(), 365);
    EXPECT_EQ(V(*s, 1110), "Följande schablonintäkt ska tas upp som inkomst vid beskattningsår 2014");
    EXPECT_EQ(V(*s, 1100), "Beräkning av skattepliktig schablonintäkt på periodiseringsfonder");
    EXPECT_EQ(Text(costA->N(2139)), "15000");
    EXPECT_EQ(Text(costB->N(2139)), "15000");
    EXPECT_EQ(Text(reserves->N(3502)), "15000");
    EXPECT_EQ(Text(tax->N(3503)), "15000");
    // Every reserve account is tied to the schedule.
    const auto ties = Ties(*s);
    EXPECT_EQ(ties.count(2111), 1u);
    EXPECT_EQ(ties.count(2116), 1u);
    // Its number lies close to the reserves, but its base account 2990 keeps it out of both the
    // sum and the ties.
    EXPECT_EQ(ties.count(2125), 0u);

    // Setting a new collector returns the current one, which is how the test gets hold of it. It
    // is put back after collecting so that the registration stays as it was.
    CTaxReturnCollector* collector = SetTaxReturnCollector(nullptr);
    ASSERT_NE(collector, nullptr);
    std::vector<CSRUHuvudInfo> entries;
    collector->Collect(entries);
    SetTaxReturnCollector(collector);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(std::string(entries[0].fieldCodeText), "7654");
    EXPECT_EQ(Text(entries[0].amount), "15000.00");

    // Deleting the schedule: the tax computation no longer takes an income, and the reserve
    // schedule drops it once it learns of the removal.
    ASSERT_TRUE(GetScheduleCollection().RemoveBlock(TYPE_STANDARD_INCOME, 0));
    EXPECT_TRUE(tax->N(3503).IsEmpty());
    EXPECT_TRUE(reserves->N(3502).IsEmpty());
}

TEST_F(StandardIncomeTest, DayCountsOfShortAndLeapYears)
{
    struct Case
    {
        CPDate start, end;
        int days, yearDays;
        const char* income;
    } cases[] = {
        {CPDate(2015, 1, 1), CPDate(2015, 6, 30), 181, 365, "7438"},
        {CPDate(2015, 7, 1), CPDate(2016, 6, 30), 366, 366, "0"},
        {CPDate(2012, 1, 1), CPDate(2012, 12, 31), 366, 366, "0"},
    };
    // A half year gives 15 000 x 181 / 365 = 7 438. The year ending in June 2016 contains 29
    // February, hence 366 days, and its income is 0 because the rate follows the closing year.
    for (const Case& c : cases) {
        SetFiscalYear(c.start, c.end);
        CBlkSchablonPFond* s = NewSchedule();
        EXPECT_EQ(s->Y(1300).GetValue(), c.days);
        EXPECT_EQ(s->Y(1310).GetValue(), c.yearDays);
        EXPECT_EQ(Text(s->N(1120)), c.income);
        // Removed so that the next case starts with a new schedule computed for its own fiscal
        // year.
        GetScheduleCollection().RemoveBlock(TYPE_STANDARD_INCOME, 0);
    }
    // Before 2013 the older wording with the following year; no rate for 2012 gives nothing.
    SetFiscalYear(CPDate(2012, 1, 1), CPDate(2012, 12, 31));
    CBlkSchablonPFond* s = NewSchedule();
    EXPECT_EQ(V(*s, 1110), "Följande schablonintäkt ska tas upp som inkomst vid tax 2013");
    EXPECT_EQ(Texts(*s, {1250, 1275, 1120}), (Strings{"0.00", "0", "0"}));
}

TEST_F(StandardIncomeTest, NoYearDaysGiveNoIncomeAndANetDebitStaysPositive)
{
    CBlkSchablonPFond* s = NewSchedule();
    Type(*s, 1310, "0");
    // With 0 days in the year the full-year income stays, and the apportioned amounts become 0
    // instead of being divided by zero.
    EXPECT_EQ(Texts(*s, {1275, 1120, 1320}), (Strings{"15000", "0", "0"}));
    // A debit of 1 400 000 against the other reserve's credit of 600 000 leaves a net debit of 800
    // 000, which is shown without a sign.
    GetKontoHanterare().FindAccount(2111)->m_PrevYearBalance = CNum2(1400000.0);
    s->Calculate(0, 0);
    EXPECT_EQ(Text(s->N(1220)), "800000");
}

// A schedule that counts how often it is told it was taken out of the closing.
class CCountingRemoval : public CBlkData2, public CRemovalListener
{
public:
    void OnTakenOut(CBlkCollection& collection) override
    {
        ++calls;
        // Taken out already: the closing no longer holds it.
        stillThere += collection.GetCount(TYPE_STANDARD_INCOME);
    }
    // Static, because the removed schedule cannot be asked afterwards. The values outlive each
    // test, so the test resets them before it counts.
    static inline int calls = 0;
    static inline int stillThere = 0;
};

TEST_F(StandardIncomeTest, OnlyASingleRemovalRunsTheRemovalSteps)
{
    // Replaces the real schedule behind this type for the whole program, which is why the test
    // ends by registering the VAT schedules again.
    RegisterBlockFactory(TYPE_STANDARD_INCOME, &MakeTestSchedule<CCountingRemoval>);
    CCountingRemoval::calls = 0;
    CCountingRemoval::stillThere = 0;
    // The closing holds one schedule of the type at a time.
    CreateInTree(TYPE_STANDARD_INCOME);
    ASSERT_TRUE(GetScheduleCollection().RemoveBlock(TYPE_STANDARD_INCOME, 0));
    EXPECT_EQ(CCountingRemoval::calls, 1);
    EXPECT_EQ(CCountingRemoval::stillThere, 0);
    CreateInTree(TYPE_STANDARD_INCOME);
    GetScheduleCollection().RemoveAll();
    // Still 1: RemoveAll has dropped the second schedule without calling it.
    EXPECT_EQ(CCountingRemoval::calls, 1);
    RegisterVatSchedules();
}

} // namespace
