/*
 * Exercises the older rule sets of the same schedule, types 105, 103, 99, 81 and 97, which share
 * one page type and base class but differ in rates, caps, titles, visible fields and behaviour on
 * a locked closing. Each rule set has a test with amounts traced through the calculation, and two
 * loops run all five types through layout, Tab order and storage. Years are chosen so that the
 * rates or caps in force change between pages. The read level and the closing lock are shared
 * state that the fixture restores after each test.
 */
#include "../framework/BaseTestSupport.h"
#include "../framework/ScheduleTestSupport.h"
#include "PayrollTestSupport.h"

#include "data/ClosingFileValues.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/framework/MemoryFile.h"
#include "schedules/framework/layout/BlkDescr.h"
#include "schedules/payroll/Blk070Support.h"
#include "schedules/payroll/PayrollSchedules.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Loads the table of older years and starts from calendar year 2008. Tests of other rule sets call
// SetYear before creating their schedule, so that it is built for the right year.
class Blk070VariantsTest : public PayrollScheduleTest
{
protected:
    void SetUp() override
    {
        PayrollScheduleTest::SetUp();
        LoadRates(kOlderYears, CPDate(2008, 1, 1), CPDate(2008, 12, 31));
    }
    // Resets the read level and the lock here as well as in the tests, because TearDown also runs
    // when a failed assert has ended the test halfway. The next test would otherwise inherit a
    // locked closing.
    void TearDown() override
    {
        SetCurrentReadLevel(-1);
        GetBokfData().m_ClosingLocked.SetValue(0);
        PayrollScheduleTest::TearDown();
    }
    template <class T>
    T* Create(int type)
    {
        return CreateForClosing<T>(type, "Arbetsgivaravgifter");
    }
    static std::vector<std::string> Titles(CBlk070SupportVariabler& page)
    {
        std::vector<std::string> titles;
        for (CBlkString& t : page.titles)
            titles.emplace_back(t);
        return titles;
    }
    // Returns a visible marker for an id the page doesn't have. The rule sets differ in their
    // texts, and a failed comparison is easier to follow than a null dereference.
    static std::string Caption(CBlk070SupportVariabler& page, int id)
    {
        CBlkString* text = page.Text(id);
        return text ? std::string(*text) : std::string("<none>");
    }
};

using Titles6 = std::vector<std::string>;

// Follows January through the eleven result rows, then checks editing, visibility, the percentage
// limit and clearing on the same schedule, so later steps build on the amounts typed first.
TEST_F(Blk070VariantsTest, Rules2008WorkedExample)
{
    auto* s = Create<CBlk070_2008>(105);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetPageCount(), 2);
    CBlk070SupportVariabler& p = *s->Page(0);
    EXPECT_EQ(Titles(p), (Titles6{"Jan 2008", "Feb ", "Mar ", "Apr ", "Maj ", "Jun "}));
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(Text(p.rates[3][r]), (std::vector<std::string>{"30.00", "20.00", "10.00", "24.26", "25.00"}[r]));
    for (const auto& [id, text] :
         std::vector<std::pair<int, const char*>>{{1400, "100000"}, {1861, "10000"}, {1863, "5000"}, {2509, "27000"}})
        Type(*s, id, text);
    // Both groups leave the full-rate basis, 100000 - 10000 - 5000 = 85000, but only the 5000 in
    // 1863 leaves the support basis, which is therefore 95000.
    EXPECT_EQ(Text(p.total[0]), "100000");
    EXPECT_EQ(Text(p.groups[0][0]), "85000");
    EXPECT_EQ(Text(p.support[0][0]), "95000");
    // 85000 at 30 % is 25500, 10000 at 20 % is 2000 and 5000 at 24.26 % is 1213. Less the support
    // of 1545 that makes 27168, and less the typed 27000 the last row shows 168. The sixth entry
    // is expected to be empty, not 0.
    const std::vector<std::string> expected{"25500", "2000", "0", "1213", "0", "", "-1545", "0", "27168", "27000", "168"};
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(Text(p.calc[0][k]), expected[k]) << k;
    // Below the cap the percentage decides: 40000 at 2.5 % is 1000, which is less than 1545. The
    // result is negative, ready to be added to the total.
    EXPECT_EQ(Text(CalcSupportDeduction(CNum0(40000.0), CNum0(1545.0), CNum2(2.5))), "-1000");
    // Nothing is typed on page 1, so its running sum equals January's total on page 0.
    EXPECT_EQ(Text(s->Page(1)->sumCalc[8]), "27168");
    for (int id : {1405, 1860, 4210, 2500, 2506, 2507, 2508, 2510})
        EXPECT_EQ(State(*s, id), FIELD_READONLY) << id;
    for (int id : {2505, 2509, 4211})
        EXPECT_EQ(State(*s, id), FIELD_EDITABLE) << id;
    EXPECT_EQ(Caption(p, 2464), "Företag/ambassader utan fast driftställe i Sv.");
    EXPECT_EQ(Caption(p, 1764), "Företag/ambassader utan fast driftsställe i Sv.");
    EXPECT_EQ(Caption(p, 3112), "%, max");

    // The settings live on page 0; the reconciliation line on the last page.
    EXPECT_EQ(Text(s->Page(1)->percent1), "0.00");
    EXPECT_EQ(Text(s->Page(1)->cap2), "0");
    for (int id : {3101, 3102, 3122, 3124, 3110, 3128}) {
        EXPECT_EQ(State(*s, id), FIELD_EDITABLE) << id;
        EXPECT_EQ(State(*s, 100000 + id), FIELD_HIDDEN) << id;
    }
    EXPECT_EQ(State(*s, 5000), FIELD_HIDDEN);
    EXPECT_EQ(State(*s, 105000), FIELD_EDITABLE);
    EXPECT_EQ(Caption(*s->Page(1), 5010), "Avstämt mot kontrolluppgifter:");
    Type(*s, 3101, "150");
    EXPECT_EQ(Text(p.percent1), "100.00");

    // Clearing keeps the typed extended-support base.
    Type(*s, 4211, "50000");
    EXPECT_EQ(Text(p.calc[0][7]), "-5000");
    // Unlike the amounts, the base typed in 4211 survives. ClearAll also recomputes here without a
    // call to Calculate: the total is -5000, since the extended support is the one line left with
    // a value.
    s->ClearAll();
    EXPECT_EQ(Text(p.support[0][1]), "50000");
    EXPECT_TRUE(p.base[0][0].IsEmpty());
    EXPECT_EQ(Text(p.calc[0][8]), "-5000");
    EXPECT_EQ(std::string(p.titles[0]), "Jan 2008");
}

// The codes are the same as for resource 219 in the 2009 form, but the caption handled on load is
// 2468. Cell 2467 is included to prove that it keeps its font in this rule set.
TEST_F(Blk070VariantsTest, Rules2008DropTheReconciliationFrameAndMaskTheSumCaption)
{
    auto* s = Create<CBlk070_2008>(105);
    ASSERT_NE(s, nullptr);
    std::vector<int> bytes;
    for (const unsigned char* b = s->GetResourceSkipCodes(false, 209); *b; ++b)
        bytes.push_back(*b);
    EXPECT_EQ(bytes, (std::vector<int>{255, 200, 255, 255, 255, 255, 255}));
    RawLayoutCell cells[2] = {};
    cells[0].controlId = 2468;
    cells[0].fontIndex = 6;
    cells[0].type = 2;
    cells[1].controlId = 2467;
    cells[1].fontIndex = 6;
    s->OnLayoutLoaded(false, 209, cells, 2, nullptr);
    EXPECT_EQ(cells[0].fontIndex, 0);
    EXPECT_EQ(cells[0].type, 2);
    EXPECT_EQ(cells[1].fontIndex, 6);
}

// In these rules both separate groups stay out of the support basis as well, so the full-rate
// group and the support basis are both 80000.
TEST_F(Blk070VariantsTest, Rules2007)
{
    SetYear(CPDate(2007, 1, 1), CPDate(2007, 12, 31));
    auto* s = Create<CBlk070_2007>(103);
    ASSERT_NE(s, nullptr);
    CBlk070SupportVariabler& p = *s->Page(0);
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{{1400, "100000"}, {1861, "10000"}, {1862, "10000"}})
        Type(*s, id, text);
    EXPECT_EQ(Text(p.total[0]), "100000");
    EXPECT_EQ(Text(p.groups[0][0]), "80000");
    EXPECT_EQ(Text(p.support[0][0]), "80000");
    EXPECT_EQ(Text(p.calc[0][5]), "-1545");
    EXPECT_EQ(Text(p.calc[0][1]), "1000");
    EXPECT_EQ(Text(p.calc[0][2]), "2426");
    // 80000 at 30 % is 24000. Adding 1000 and 2426 and deducting 1545 gives 25881.
    EXPECT_EQ(Text(p.calc[0][7]), "25881");
    EXPECT_EQ(State(*s, 2504), FIELD_EDITABLE);
    EXPECT_EQ(State(*s, 2508), FIELD_EDITABLE);
    // This rule set has no reconciliation line, so the field is not registered at all, which is
    // different from being hidden on a page as in type 105.
    EXPECT_EQ(s->FindFieldEntry(5000), nullptr);
    EXPECT_EQ(s->FindFieldEntry(1104), nullptr);
    EXPECT_EQ(Caption(p, 2465), "Företagsstöd (-)*");
    // The framework's bands on every page.
    EXPECT_EQ(s->GetLayoutSkipCodes(false), nullptr);

    // A locked closing keeps titles and rates.
    GetBokfData().m_ClosingLocked.SetValue(1);
    SetYear(CPDate(2008, 7, 1), CPDate(2009, 12, 31));
    // The new year has eighteen months and starts in July 2008, but under the lock neither page
    // count, titles nor rates may change. Typing still recalculates February's total below.
    s->InitFromClosingData();
    EXPECT_EQ(s->GetPageCount(), 2);
    EXPECT_EQ(std::string(p.titles[0]), "Jan 2007");
    EXPECT_EQ(Text(p.rates[0][0]), "30.00");
    Type(*s, 1450, "1000");
    EXPECT_EQ(Text(p.total[1]), "1000");
}

// Covers a fiscal year that crosses New Year, with the fifth rate at 10.00 on page 0 and 11.00 on
// page 1. It also covers which groups count towards support and how older stored data is
// completed.
TEST_F(Blk070VariantsTest, BirthYears1938To1940)
{
    SetYear(CPDate(2006, 7, 1), CPDate(2007, 6, 30));
    auto* s = Create<CBlk070Ny>(99);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetPageCount(), 2);
    CBlk070SupportVariabler& p = *s->Page(0);
    EXPECT_EQ(Titles(p), (Titles6{"Jul 2006", "Aug ", "Sep ", "Okt ", "Nov ", "Dec "}));
    EXPECT_EQ(Titles(*s->Page(1)), (Titles6{"Jan 2007", "Feb ", "Mar ", "Apr ", "Maj ", "Jun "}));
    EXPECT_EQ(Text(p.rates[0][0]), "32.00");
    EXPECT_EQ(Text(p.rates[0][4]), "10.00");
    EXPECT_EQ(Text(s->Page(1)->rates[0][4]), "11.00");
    EXPECT_EQ(Caption(p, 1764), "Företag/ambassader utan fast driftsställe i Sv.");
    EXPECT_EQ(Caption(p, 2464), "Företag/ambassader utan fast driftställe i Sv.");

    Type(*s, 1400, "100000");
    EXPECT_EQ(Text(p.support[0][0]), "100000");
    EXPECT_EQ(Text(p.calc[0][6]), "-3090");
    // The special-payroll-tax group stays out of the support basis, the posted staff are in it.
    Type(*s, 1863, "20000");
    // 1863 takes its 20000 out of the support basis, while the same amount in 1865 leaves the
    // basis at 100000.
    EXPECT_EQ(Text(p.support[0][0]), "80000");
    Type(*s, 1863, "");
    Type(*s, 1865, "20000");
    EXPECT_EQ(Text(p.support[0][0]), "100000");
    // The pension-only group at the fifth rate.
    Type(*s, 1861, "10000");
    // 10000 at the fifth rate, 10.00 in 2006, is 1000.
    EXPECT_EQ(Text(p.calc[0][1]), "1000");

    // A locked closing still rebuilds its titles.
    GetBokfData().m_ClosingLocked.SetValue(1);
    SetYear(CPDate(2007, 1, 1), CPDate(2007, 12, 31));
    // Same lock as in the 2007 test but the opposite outcome: this type takes its titles from the
    // new year even when the closing is locked.
    s->InitFromClosingData();
    EXPECT_EQ(std::string(p.titles[0]), "Jan 2007");
    GetBokfData().m_ClosingLocked.SetValue(0);

    // Older data gets the second support line's settings.
    Type(*s, 3122, "7");
    Type(*s, 3124, "1000");
    CMemoryFile file;
    ASSERT_TRUE(s->WriteBaseData(file));
    // At level 68 the typed 7 and 1000 are replaced by 5.00 and 3090. At level 69 they are kept,
    // so the limit for completing the data lies between the two levels.
    for (const auto& [level, percent, cap] : std::vector<std::tuple<int, const char*, const char*>>{
             {68, "5.00", "3090"}, {69, "7.00", "1000"}}) {
        auto* read = CreateInTree<CBlk070Ny>(99, "Läst");
        ASSERT_NE(read, nullptr);
        CMemoryFile in(file.Bytes());
        ASSERT_TRUE(read->ReadBaseData(in, file.Bytes().size()));
        // AfterRead looks at this shared level, so it must be set before the call. It is put back
        // at once so that the next schedule is created at the normal level.
        SetCurrentReadLevel(level);
        read->AfterRead(1);
        SetCurrentReadLevel(-1);
        EXPECT_EQ(Text(read->Page(0)->percent2), percent) << level;
        EXPECT_EQ(Text(read->Page(0)->cap2), cap) << level;
    }
}

// Page 0 lies in 2004 and page 1 in 2005, which makes one schedule show both years' rates and both
// caps.
TEST_F(Blk070VariantsTest, Rules2004And2005)
{
    SetYear(CPDate(2004, 7, 1), CPDate(2005, 6, 30));
    auto* s = Create<CBlk070>(81);
    ASSERT_NE(s, nullptr);
    CBlk070SupportVariabler& p0 = *s->Page(0);
    CBlk070SupportVariabler& p1 = *s->Page(1);
    EXPECT_EQ(Titles(p0), (Titles6{"Jul ", "Aug ", "Sep ", "Okt ", "Nov ", "Dec "}));
    EXPECT_EQ(Titles(p1), (Titles6{"Jan 2005", "Feb ", "Mar ", "Apr ", "Maj ", "Jun "}));
    EXPECT_EQ(Text(p0.rates[0][0]), "31.00");
    EXPECT_EQ(Text(p1.rates[0][0]), "32.70");
    EXPECT_EQ(s->FindFieldEntry(4370), nullptr);

    Type(*s, 1400, "100000");
    Type(*s, 101400, "100000");
    EXPECT_EQ(Text(p0.base[0][3]), "100000");
    EXPECT_EQ(Text(p0.groups[0][3]), "100000");
    // Five percent of 100000 is 5000, above both caps, so each page shows the cap of its own year:
    // 3550 for 2004 and 3090 for 2005.
    EXPECT_EQ(Text(p0.calc[0][3]), "-3550");
    EXPECT_EQ(Text(p1.calc[0][3]), "-3090");
    EXPECT_EQ(Text(CalcSupportDeduction(CNum0(10000.0), CNum0(3550.0), CNum2(5.0))), "-500");
    // The full row cuts, the seconded staff at the full rate round.
    Type(*s, 101400, "12345");
    Type(*s, 101862, "12345");
    EXPECT_EQ(Text(p1.calc[0][2]), "4037");
    Type(*s, 101862, "");
    EXPECT_EQ(Text(p1.calc[0][0]), "4036");
    EXPECT_EQ(Caption(p0, 2463), "Avdrag (företagsstöd), enligt % eller max kr(-)*");
    EXPECT_EQ(Caption(p0, 3127), "T o m 2004-12-31");
    EXPECT_EQ(State(*s, 103127), FIELD_HIDDEN);
    EXPECT_EQ(State(*s, 2506), FIELD_EDITABLE);
    EXPECT_EQ(State(*s, 2505), FIELD_READONLY);

    // A calendar year shows no year; without dates every page runs from January.
    SetYear(CPDate(2005, 1, 1), CPDate(2005, 12, 31));
    s->InitFromClosingData();
    EXPECT_EQ(std::string(p0.titles[0]), "Jan ");
    SetYear(CPDate(), CPDate());
    s->InitFromClosingData();
    EXPECT_EQ(std::string(p1.titles[0]), "Jan ");
    // With the start but no closing date the rates still follow the start.
    SetYear(CPDate(2004, 7, 1), CPDate());
    s->InitFromClosingData();
    EXPECT_EQ(std::string(p0.titles[0]), "Jan ");
    EXPECT_EQ(Text(p0.rates[0][0]), "31.00");
    EXPECT_EQ(Text(p1.rates[0][0]), "32.70");

    CMemoryFile file;
    ASSERT_TRUE(s->WriteBaseData(file));
    auto* read = CreateInTree<CBlk070>(81, "Läst");
    ASSERT_NE(read, nullptr);
    CMemoryFile in(file.Bytes());
    ASSERT_TRUE(read->ReadBaseData(in, file.Bytes().size()));
    // Same completion as in type 99: data read at level 68 gets 5.00 and 3090 for the second
    // support line.
    SetCurrentReadLevel(68);
    read->AfterRead(1);
    SetCurrentReadLevel(-1);
    EXPECT_EQ(Text(read->Page(0)->percent2), "5.00");
    EXPECT_EQ(Text(read->Page(0)->cap2), "3090");
}

// The oldest form always covers January to December on two pages. The fifteen-month year shows
// that neither page count nor titles follow the fiscal year, and its titles have no trailing
// space.
TEST_F(Blk070VariantsTest, OldRules)
{
    SetYear(CPDate(2009, 1, 1), CPDate(2010, 3, 31));
    auto* s = Create<CBlk070Gml>(97);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetPageCount(), 2);
    CBlk070SupportVariabler& p = *s->Page(0);
    EXPECT_EQ(Titles(p), (Titles6{"Jan", "Feb", "Mar", "Apr", "Maj", "Jun"}));
    EXPECT_EQ(Titles(*s->Page(1)), (Titles6{"Jul", "Aug", "Sep", "Okt", "Nov", "Dec"}));
    EXPECT_EQ(Caption(p, 2463), "Avdrag (företagsstöd), 5,00 %, max 3550 kr(-)*");
    Type(*s, 1400, "100000");
    EXPECT_EQ(Text(p.groups[0][3]), "100000");
    // 5 % of 100000 is 5000, limited to 3550. With 40000 the percentage gives 2000, which is under
    // the cap and used as it is.
    EXPECT_EQ(Text(p.calc[0][3]), "-3550");
    EXPECT_EQ(Text(p.calc[0][0]), "31420");
    Type(*s, 1400, "40000");
    EXPECT_EQ(Text(p.calc[0][3]), "-2000");
    // The lower contribution: the full rate less 8.00 percentage points.
    Type(*s, 1861, "10000");
    // 31.42 - 8.00 = 23.42 %, so 10000 gives 2342. The amount leaves the full-rate group, 30000,
    // but stays in the support basis, 40000.
    EXPECT_EQ(Text(p.calc[0][1]), "2342");
    EXPECT_EQ(Text(p.groups[0][0]), "30000");
    EXPECT_EQ(Text(p.groups[0][3]), "40000");
    EXPECT_EQ(State(*s, 103101), FIELD_HIDDEN);
    EXPECT_EQ(s->FindFieldEntry(3122), nullptr);
    // The caption contains the percentage, so it must be rebuilt after typing, and from the
    // limited value 100.00, not from the typed 150.
    Type(*s, 3101, "150");
    EXPECT_EQ(Caption(p, 2463), "Avdrag (företagsstöd), 100,00 %, max 3550 kr(-)*");
}

} // namespace

namespace {

// One form to check: its schedule type and the registered fields that are expected to have no cell
// in its layout.
struct VariantCase {
    int type;
    std::set<int> withoutCell;
};

TEST_F(Blk070VariantsTest, LayoutsHoldOneValueCellPerFieldAndTabRunsDownTheMonth)
{
    const VariantCase cases[] = {{105, {3120}}, {103, {3120}}, {99, {3120}}, {81, {}}, {97, {}}};
    for (const VariantCase& v : cases) {
        // Created by type number and then cast, so the test also proves that the number leads to a
        // schedule of the shared base class.
        auto* s = dynamic_cast<CBlk070SupportSchedule*>(CreateInTree<CBlkData2>(v.type, "Arbetsgivaravgifter"));
        ASSERT_NE(s, nullptr) << v.type;
        s->InitFromClosingData();
        s->Calculate(0, 0);
        ExpectOneValueCellPerField(*s, v.withoutCell);

        CBlkDescr layout(0);
        ASSERT_GE(layout.Load(s->GetLayoutResourceIds(false), nullptr, 100, nullptr, nullptr, s, false), 0) << v.type;
        // Tab from the gross wages runs down January's typed cells to its payment date.
        std::vector<int> visited;
        int id = 1400;
        // The limit of 40 steps and the test for a positive id end the walk if the Tab order never
        // reaches 3100. The check of the last visited cell then reports it.
        for (int i = 0; i < 40 && id != 3100 && id > 0; ++i) {
            id = layout.MoveFocus(s, id, 2);
            visited.push_back(id);
        }
        ASSERT_FALSE(visited.empty()) << v.type;
        EXPECT_EQ(visited.back(), 3100) << v.type;
        // The ranges are January's own column in each block. February starts at 1450, 1960 and
        // 4220, so a Tab that slips sideways falls outside them.
        for (int seen : visited)
            EXPECT_TRUE(seen == 3100 || (seen >= 1400 && seen < 1450) || (seen >= 1860 && seen < 1960) ||
                        (seen >= 4210 && seen < 4220) || (seen >= 2500 && seen < 2560))
                << v.type << " " << seen;
        EXPECT_EQ(layout.MoveFocus(s, 3100, 2), 1450) << v.type;
        layout.Release();
    }
}

// Writes a filled schedule, reads it into one built for a shorter year and compares the fields,
// for all five types.
TEST_F(Blk070VariantsTest, StoredSchedulesReadBackWithTheirValuesAndPages)
{
    SetYear(CPDate(2007, 7, 1), CPDate(2008, 12, 31));
    for (int type : {105, 103, 99, 81, 97}) {
        auto* s = dynamic_cast<CBlk070SupportSchedule*>(CreateInTree<CBlkData2>(type, "Arbetsgivaravgifter"));
        ASSERT_NE(s, nullptr) << type;
        s->InitFromClosingData();
        const int pages = s->GetPageCount();
        // Eighteen months give three pages except in type 97, which stays at two. The ids for the
        // last page are therefore worked out from the actual count.
        EXPECT_EQ(pages, type == 97 ? 2 : 3) << type;
        for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
                 {1400, "100000"}, {(pages - 1) * kPageIdStep + 1450, "7000"}, {3101, "3,5"}, {3200, "2007-09-12"},
                 {1000, "Egen titel"}, {2506, "1200"}})
            Type(*s, id, text);
        CMemoryFile file;
        ASSERT_TRUE(s->WriteBaseData(file));
        // Read into a schedule constructed for a 12-month year.
        SetYear(CPDate(2008, 1, 1), CPDate(2008, 12, 31));
        auto* read = dynamic_cast<CBlk070SupportSchedule*>(CreateInTree<CBlkData2>(type, "Läst"));
        // The twelve-month year serves just to construct the reader with two pages. The long year
        // is restored before reading, so AfterRead runs under the same closing as the writer had.
        SetYear(CPDate(2007, 7, 1), CPDate(2008, 12, 31));
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->GetPageCount(), 2);
        CMemoryFile in(file.Bytes());
        ASSERT_TRUE(read->ReadBaseData(in, file.Bytes().size()));
        read->AfterRead(1);
        EXPECT_EQ(read->GetPageCount(), pages) << type;
        // The list mixes typed cells with 2500 and 1110, which were not typed, so computed results
        // and captions must agree after reading too.
        for (int id : {1400, (pages - 1) * kPageIdStep + 1450, 3101, 3200, 1000, 2506, 2500, 1110})
            EXPECT_EQ(Field(*read, id), Field(*s, id)) << type << " " << id;
        // The record read back holds as many bytes (the field records may come in another order).
        CMemoryFile again;
        ASSERT_TRUE(read->WriteBaseData(again));
        EXPECT_EQ(again.Bytes().size(), file.Bytes().size()) << type;
    }
}

} // namespace
