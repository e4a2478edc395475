/*
 * Opens the equity, pledge, partner and loan schedules in the schedule window and compares the
 * shown texts with sums that follow from the chart in SetUp. UnderEquity places a schedule below a
 * main schedule whose row decides the sign, SetAll types the values, and ShowAndSave shows,
 * compares and stores a picture. The other schedules are created without a parent. The last two
 * tests go through the window itself, one with a button and one with the Tab key.
 */
#include "../../../pages/schedules/window/WindowTestSupport.h"

#include "schedules/balances/BalanceSchedules.h"
#include "schedules/balances/Blk034.h"
#include "schedules/balances/Blk035.h"
#include "schedules/balances/Blk051.h"
#include "schedules/balances/Blk052.h"
#include "schedules/balances/Blk053.h"
#include "schedules/balances/Blk112.h"
#include "pages/schedules/window/BlkDocument.h"
#include "pages/schedules/window/ScheduleWindow.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

// Adds nothing to its base; it exists so that the block registry has a class to create for the
// main schedule type.
class CEquityMain : public CBlkData2
{
};

// The equity, loan and pledge schedules opened in the schedule window, the equity schedules
// under a main schedule of a liabilities-side row so that credit balances read as positive.
class EquityWindowTest : public ScheduleWindowTest
{
protected:
    void SetUp() override
    {
        ScheduleWindowTest::SetUp();
        RegisterBalanceSchedules();
        // Without this factory the tree node of the main schedule in UnderEquity could not create
        // its object.
        RegisterBlockFactory(kMainScheduleType, [] { return std::unique_ptr<CBlkData>(new CEquityMain); });
        // Ledger signs: credit is negative. The withdrawals on 2013 are a debit and so the one
        // positive balance.
        const struct
        {
            int number;
            double balance, previous;
            const char* name;
        } accounts[] = {
            {2081, -150000.00, -100000.00, "Aktiekapital"},
            {2086, -20000.00, 0, "Reservfond"},
            {2091, -60000.00, -40000.00, "Balanserad vinst eller förlust"},
            {2099, -20000.00, 0, "Årets resultat"},
            {2083, 0, -50000.00, "Medlemsinsatser"},
            {2010, -100000.00, 0, "Eget kapital delägare 1"},
            {2013, 30000.00, 0, "Egna uttag"},
            {2019, -50000.00, 0, "Årets resultat delägare 1"},
            {2030, -80000.00, 0, "Eget kapital delägare 2"},
            {2840, -4550.00, 0, "Upplupna räntekostnader"},
        };
        // The previous year is assigned for 0 as well, whereas AddAccount leaves the book balance
        // untouched when it is given 0.
        for (const auto& a : accounts)
            AddAccount(a.number, a.number, a.balance, a.name)->m_PrevYearBalance = CNum2(a.previous);
    }
    // Returns null when either object cannot be created. ASSERT macros work only in functions
    // returning void, so this one uses EXPECT and the caller asserts on the pointer.
    template <class T = CBlkData2>
    T* UnderEquity(int type, const char* code)
    {
        auto* main = CreateInTree<CBlkData2>(kMainScheduleType, "Eget kapital");
        EXPECT_NE(main, nullptr);
        if (!main)
            return nullptr;
        // Row 210 lies under the liabilities heading of the test templates. It is set before the
        // child is created and typed into, so the child's balances are turned from the first
        // calculation: -150000 on 2081 reads as 150 000,00.
        main->SetMainRowId(210);
        T* s = CreateInTree<T>(type, "Eget kapital", kMainScheduleType, main->GetUniqueId(), code);
        EXPECT_NE(s, nullptr) << code;
        return s;
    }
    static void Set(CBlkData& s, int id, const char* text)
    {
        ASSERT_TRUE(s.SetFieldText(id, text, 1)) << id;
        s.OnFieldChanged(id);
        s.Calculate(0, id);
    }
    // The order of the table is the order of typing, and every entry is recalculated before the
    // next one is set.
    static void SetAll(CBlkData& s, const std::vector<std::pair<int, const char*>>& table)
    {
        for (const auto& [id, text] : table)
            Set(s, id, text);
    }
    // The schedule shown with nothing cut, its values as the window shows them, and its picture.
    void ShowAndSave(CBlkData* s, const std::string& code, const std::vector<std::pair<int, const char*>>& shown)
    {
        ShowSchedule(s);
        ExpectNoCutTexts(code);
        for (const auto& [id, text] : shown)
            EXPECT_EQ(Value(id), text) << code << " " << id;
        SaveScreenshot(("schedule-" + code + ".png").c_str());
    }
};

TEST_F(EquityWindowTest, TheEquityAndPledgeSchedulesOpenWithTheirValues)
{
    auto* changes = UnderEquity<CBlk051>(65, "051");
    ASSERT_NE(changes, nullptr);
    // The typed changes equal the movement of the year: 2081 goes from 100000 to 150000, and 2091
    // from 40000 to 60000. The totals are 150000 + 60000 = 210 000,00 for this year and 100000 +
    // 40000 = 140 000,00 for the previous one.
    SetAll(*changes, {{1000, "2081"}, {1040, "2091"}, {1150, "50000"}, {1320, "20000"}});
    ShowAndSave(changes, "051", {{1330, "150 000,00"}, {1720, "210 000,00"}, {1730, "140 000,00"}});
    CloseScheduleWindows();

    auto* capital = UnderEquity<CBlk035>(44, "035");
    ASSERT_NE(capital, nullptr);
    SetAll(*capital, {{1000, "2081"}, {1180, "2086"}, {1580, "2091"}, {1650, "2099"}});
    // All four accounts add up in 1740: 150000 + 20000 + 60000 + 20000 = 250 000,00.
    ShowAndSave(capital, "035", {{1040, "150 000,00"}, {1740, "250 000,00"}});
    CloseScheduleWindows();

    auto* association = UnderEquity<CBlk053>(67, "053");
    ASSERT_NE(association, nullptr);
    // Account 2083 has no book balance, only 50000 from the previous year; with the typed 10000
    // that gives 60 000,00 in 1340. The two member rows add up to 100 + 200 = 300,00.
    SetAll(*association, {{1000, "2083"}, {1120, "10000"}, {1350, "Medlem Åsa"}, {1380, "100"}, {1381, "200"}});
    ShowAndSave(association, "053", {{1340, "60 000,00"}, {1650, "300,00"}});
    CloseScheduleWindows();

    const std::tuple<int, const char*, const char*> lists[] = {{104, "112", "Ställda säkerheter"},
                                                            {106, "113", "Ansvarsförbindelser"}};
    // Both lists share one layout of fields, so the same input serves them: 500000 + 250000 = 750
    // 000,00 in 2200, while the single 1000000 passes through to 2300.
    for (const auto& [type, code, title] : lists) {
        auto* pledges = CreateInTree<CBlkData2>(type, title, -1, -1, code);
        ASSERT_NE(pledges, nullptr) << code;
        SetAll(*pledges, {{1000, "Företagsinteckning i Göteborg"}, {1100, "12"}, {1200, "500000"},
                          {1201, "250000"}, {1300, "1000000"}});
        ShowAndSave(pledges, code, {{2200, "750 000,00"}, {2300, "1 000 000,00"}});
        CloseScheduleWindows();
    }
}

TEST_F(EquityWindowTest, ProposingThePartnersFillsTheRowsInTheWindow)
{
    auto* s = CreateInTree<CBlk052>(66, "Delägarnas kapital", -1, -1, "052");
    ASSERT_NE(s, nullptr);
    ShowSchedule(s);
    // Empty before the click, which shows that the values below come from the button and not from
    // opening the schedule.
    EXPECT_EQ(Value(1100), "");
    DrawView();
    ClickControl(CBlk052::kProposeButton);
    // The first partner gets 100000 - 30000 + 50000 = 120 000,00 in 1500 and the second 80 000,00
    // in 1501, together 200 000,00. The signs are turned although this schedule has no main
    // schedule above it.
    const std::pair<int, const char*> proposed[] = {
        {1100, "100 000,00"}, {1200, "-30 000,00"}, {1400, "50 000,00"}, {1500, "120 000,00"},
        {1101, "80 000,00"},  {1501, "80 000,00"},  {1640, "200 000,00"},
    };
    for (const auto& [id, text] : proposed)
        EXPECT_EQ(Value(id), text) << id;
    ExpectNoCutTexts("052");
    SaveScreenshot("schedule-052.png");
}

TEST_F(EquityWindowTest, TabPassesOverTheCarriedRowOfTheSecondLoanPage)
{
    auto* s = CreateInTree<CBlk034>(43, "Lån", -1, -1, "034");
    ASSERT_NE(s, nullptr);
    // The interest agrees with counting both end days on a year of 365: 200000 at 4,50 % is 9000 a
    // year, and 184 days from 1 July give 4 537.
    SetAll(*s, {{HDR_ACCOUNT, "2840"}, {1000, "Nordbanken"}, {1100, "123-45"}, {1200, "2013-07-01"},
                {1300, "4,50"}, {1400, "200000"}});
    ASSERT_TRUE(s->AddPage(false));
    // Here 10000 at 4,75 % over ten days gives 13, and 4 537 + 13 = 4 550, the size of the balance
    // on 2840.
    SetAll(*s, {{kPageIdStep + 1001, "Sparbanken Öresund"}, {kPageIdStep + 1201, "2013-12-22"},
                {kPageIdStep + 1301, "4,75"}, {kPageIdStep + 1401, "10000"}});
    ShowSchedule(s);
    EXPECT_EQ(Value(kPageIdStep + 1000), "TRANSPORTSUMMA");
    EXPECT_EQ(Value(kPageIdStep + 1500), "4 537");
    EXPECT_EQ(Value(kPageIdStep + 1600), "4 550");
    for (int local : {1000, 1100, 1200, 1300, 1400, 1500})
        EXPECT_EQ(FocusPosition(kPageIdStep + local), 0) << local;

    // Tab from the field before page 2's first loan lands on that loan, not on the carried row.
    const int first = FocusPosition(kPageIdStep + 1001);
    // Position 1 would have no field before it to tab from.
    ASSERT_GT(first, 1);
    int before = 0;
    // The field one step earlier in the tab order is searched by position, so the test does not
    // depend on which field the layout puts there.
    for (int id : s->GetFieldMap().Keys())
        if (FocusPosition(id) == first - 1)
            before = id;
    ASSERT_NE(before, 0);
    ASSERT_TRUE(doc->FocusField(view, before, true));
    PumpGuiEvents();
    PressChar('\t');
    PumpGuiEvents();
    EXPECT_EQ(view->GetCurrentField(), kPageIdStep + 1001);
    ExpectNoCutTexts("034");
    ASSERT_TRUE(doc->FocusField(view, 1000, false));
    PumpGuiEvents();
    SaveScreenshot("schedule-034.png");
}

} // namespace
