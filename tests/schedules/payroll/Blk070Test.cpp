/*
 * Exercises the payroll schedule types 115 and 109 from creation to storage: month titles and page
 * count, computed contributions, captions, layout order, Tab order and reading back. A test
 * creates a schedule, types values into cells by id and compares the page's numbers as text. A
 * cell on page n has its page 0 id plus n times 100000, so 101400 is cell 1400 on the second page.
 * The fiscal year, the rate table, the closing lock and the print flag live outside the schedule,
 * so a test changes them first and then calls InitFromClosingData or Calculate to make the
 * schedule take them up.
 */
#include "../framework/BaseTestSupport.h"
#include "../framework/ScheduleTestSupport.h"
#include "PayrollTestSupport.h"

#include "platform/os/SpecialFolders.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/payroll/Blk070.h"
#include "schedules/payroll/PayrollSchedules.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>
#include <vector>

namespace {


// Gives the tests a calendar year 2009 with rates loaded. The tests rely on the table differing
// between years: row 1 is 15.00 in 2009 and 16.00 in 2010, and 2012 has no rates at all.
class Blk070Test : public PayrollScheduleTest
{
protected:
    // The base fixture is set up before the rates are loaded. The twelve months given here are why
    // a test that never calls SetYear sees two pages of six months.
    void SetUp() override
    {
        PayrollScheduleTest::SetUp();
        LoadRates("", CPDate(2009, 1, 1), CPDate(2009, 12, 31));
    }
    // The number 115 selects the schedule type and has to agree with the class in the template
    // argument. Callers assert that the result is not null before they use it.
    CBlk070_2009_1* Create() { return CreateForClosing<CBlk070_2009_1>(115, "Arbetsgivaravgifter"); }
    // Copies the six titles into plain strings, so a comparison shows readable text and the result
    // doesn't change when the schedule is initialised again.
    static std::vector<std::string> Titles(CBlk070_2009_1Variabler& page)
    {
        std::vector<std::string> titles;
        for (CBlkString& t : page.titles)
            titles.emplace_back(t);
        return titles;
    }
    // The id must be a text of this page, because the pointer is dereferenced directly. Text
    // returns null for an id the page doesn't hold, as the 2009 rules show for 3150.
    static std::string Caption(CBlk070_2009_1Variabler& page, int id) { return std::string(*page.Text(id)); }
};

// Moves one schedule through a series of fiscal years. The order matters: each step starts from
// the page count and visibility the previous one left, so growing to three pages and shrinking
// back to two are both covered.
TEST_F(Blk070Test, PagesAndTitlesFollowTheFiscalYear)
{
    using Titles6 = std::vector<std::string>;
    CBlk070_2009_1* s = Create();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetPageCount(), 2);
    // The year is written on the schedule's first title and on a later January. A calendar year
    // therefore shows it once, while a July start shows it on both "Jul 2009" and "Jan 2010".
    EXPECT_EQ(Titles(*s->Page(0)), (Titles6{"Jan 2009", "Feb ", "Mar ", "Apr ", "Maj ", "Jun "}));
    EXPECT_EQ(Titles(*s->Page(1)), (Titles6{"Jul ", "Aug ", "Sep ", "Okt ", "Nov ", "Dec "}));
    EXPECT_EQ(s->CanAddPage(), 0);
    EXPECT_FALSE(s->UsesAccountField());
    EXPECT_EQ(Text(s->GetTotal(0)), "0.00");
    LedgerDifferences out;
    EXPECT_EQ(s->CompareWithLedger(out), 0);

    SetYear(CPDate(2009, 7, 1), CPDate(2010, 6, 30));
    // SetYear changes just the closing data. The existing schedule takes over the new dates, and
    // with them new titles, rates and page count, in this call.
    s->InitFromClosingData();
    EXPECT_EQ(Titles(*s->Page(0)), (Titles6{"Jul 2009", "Aug ", "Sep ", "Okt ", "Nov ", "Dec "}));
    EXPECT_EQ(Titles(*s->Page(1)), (Titles6{"Jan 2010", "Feb ", "Mar ", "Apr ", "Maj ", "Jun "}));
    // The first index is the month column and the second the rate row. Rates follow the calendar
    // year of the column, so a July start gives 15.00 on page 0 (2009) and 16.00 on page 1 (2010)
    // for the same row.
    EXPECT_EQ(Text(s->Page(0)->rates[0][1]), "15.00");
    EXPECT_EQ(Text(s->Page(1)->rates[0][1]), "16.00");
    EXPECT_EQ(Text(s->Page(0)->rates[5][0]), "31.42");
    EXPECT_EQ(Text(s->Page(1)->rates[0][0]), "31.42");

    // Eighteen months need three pages of six. The third starts at the thirteenth month, which is
    // July again and carries no year.
    SetYear(CPDate(2009, 7, 1), CPDate(2010, 12, 31));
    s->InitFromClosingData();
    ASSERT_EQ(s->GetPageCount(), 3);
    EXPECT_EQ(Titles(*s->Page(2))[0], "Jul ");
    // A new schedule of an 18-month year starts with three pages.
    auto* three = CreateInTree<CBlk070_2009_1>(115, "Tre sidor");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->GetPageCount(), 3);

    // Shortened to 12 months: page 2 goes, and page 1, now the last, shows the note again.
    EXPECT_EQ(State(*s, 105000), FIELD_HIDDEN);
    SetYear(CPDate(2009, 7, 1), CPDate(2010, 6, 30));
    s->InitFromClosingData();
    EXPECT_EQ(s->GetPageCount(), 2);
    EXPECT_EQ(State(*s, 105000), FIELD_EDITABLE);
    EXPECT_EQ(State(*s, 105010), FIELD_EDITABLE);
    EXPECT_EQ(State(*s, 5000), FIELD_HIDDEN);

    // Six months keep two pages.
    SetYear(CPDate(2009, 1, 1), CPDate(2009, 6, 30));
    s->InitFromClosingData();
    EXPECT_EQ(s->GetPageCount(), 2);
    EXPECT_EQ(Titles(*s->Page(1))[0], "Jul ");

    // Without fiscal-year dates the titles start at January of the current year.
    SetYear(CPDate(), CPDate());
    s->InitFromClosingData();
    EXPECT_EQ(Titles(*s->Page(0))[0], "Jan " + std::to_string(CPDate::GetCurrentYear()));
}

// Traces one month through the whole calculation. Type triggers the recalculation itself, so the
// results can be read straight after the loop.
TEST_F(Blk070Test, WorkedExampleOfJanuary)
{
    CBlk070_2009_1* s = Create();
    ASSERT_NE(s, nullptr);
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
             {1400, "100000"}, {1401, "5000"}, {1402, "2000"}, {1861, "20000"}, {5011, "J"}, {2507, "22000"}})
        Type(*s, id, text);
    CBlk070_2009_1Variabler& p = *s->Page(0);
    // The basis is 100000 + 5000 - 2000 = 103000: rows 0 and 1 add and row 2 subtracts. The 20000
    // in 1861 moves to its own category, which leaves 83000 at the full rate.
    EXPECT_EQ(Text(p.totalBasis[0]), "103000");
    EXPECT_EQ(Text(p.category[0][0]), "83000");
    EXPECT_EQ(Text(p.regionalBasis[0]), "103000");
    // 83000 at 31.42 % is 26078.60, which is cut to 26078, and 20000 at 15.00 % is 3000.
    EXPECT_EQ(Text(p.contribution[0][0]), "26078");
    EXPECT_EQ(Text(p.contribution[0][1]), "3000");
    EXPECT_EQ(Text(p.contribution[0][2]), "0");
    EXPECT_EQ(Text(p.contribution[0][3]), "0");
    // Typing J in 5011 turns on the regional deduction. Ten percent of 103000 would be 10300, so
    // the cap of 7100 applies. The total is then 26078 + 3000 - 7100 = 21978, and against the
    // typed 22000 the difference is -22.
    EXPECT_EQ(Text(p.contribution[0][5]), "-7100");
    EXPECT_EQ(Text(p.contribution[0][6]), "21978");
    EXPECT_EQ(Text(p.contribution[0][8]), "-22");
    EXPECT_EQ(Text(p.sumTotalBasis), "103000");
    EXPECT_EQ(Text(p.sumContribution[0]), "26078");
    EXPECT_EQ(State(*s, 1405), FIELD_READONLY);
    EXPECT_EQ(State(*s, 2504), FIELD_EDITABLE);
    EXPECT_EQ(State(*s, 2507), FIELD_EDITABLE);

    // Page 1's Summa runs on from page 0.
    Type(*s, 101400, "50000");
    EXPECT_EQ(Text(s->Page(1)->sumEntered[0]), "150000");

    // A percentage above 100 comes down to 100.00.
    Type(*s, 3122, "150");
    EXPECT_EQ(Text(p.percent), "100.00");

    // Clearing keeps titles, rates and settings and recomputes to 0.
    s->ClearAll();
    s->Calculate(0, 0);
    EXPECT_TRUE(p.entered[0][0].IsEmpty());
    EXPECT_EQ(Text(p.totalBasis[0]), "0");
    EXPECT_EQ(Text(p.contribution[0][6]), "0");
    EXPECT_EQ(std::string(p.titles[0]), "Jan 2009");
    EXPECT_EQ(Text(p.rates[0][0]), "31.42");
    EXPECT_EQ(p.regionalFull.GetValue(), 1);
}

// Covers the two rounding modes through the schedule, then calls the deduction function directly
// with hand-made arguments, which reaches combinations without typing them into cells.
TEST_F(Blk070Test, ContributionRoundingAndRegionalDeduction)
{
    CBlk070_2009_1* s = Create();
    ASSERT_NE(s, nullptr);
    // The full row cuts, the other rows round.
    for (int id : {1400, 1861, 1450})
        Type(*s, id, "1800");
    CBlk070_2009_1Variabler& p = *s->Page(0);
    // Giving row 1 the full rate makes the two results comparable: 1800 at 31.42 % is 565.56,
    // which becomes 565 in the full row and 566 in the other.
    p.rates[0][1].AssignDouble(31.42);
    s->Calculate(0, 0);
    EXPECT_EQ(Text(p.contribution[1][0]), "565");
    EXPECT_EQ(Text(p.contribution[0][1]), "566");

    struct Case {
        double full, youth;
        bool fullBox, youthBox;
        const char* expected;
    };
    // The rows cover the cap (10000 down to 7100), the youth percentage (50000 at 5.28 % is 2640),
    // both boxes off, and an amount below the cap (10000 at 10 % is 1000).
    const Case cases[] = {
        {100000, 0, true, false, "-7100"},
        {0, 50000, false, true, "-2640"},
        {100000, 50000, false, false, "0"},
        {10000, 0, true, false, "-1000"},
    };
    for (const Case& c : cases) {
        CNum2 percent, youth;
        // An unticked box is passed as an empty number, not as 0. With both off the cap is empty
        // too, and the function must still return 0.
        percent.SetEmpty();
        youth.SetEmpty();
        if (c.fullBox)
            percent = CNum2(10.0);
        if (c.youthBox)
            youth = CNum2(5.28);
        CNum0 cap;
        cap.SetEmpty();
        if (c.fullBox || c.youthBox)
            cap = CNum0(7100.0);
        EXPECT_EQ(Text(CalcRegionalDeduction(CNum0(c.full), CNum0(c.youth), cap, percent, youth)), c.expected)
            << c.full << " " << c.youth;
    }
}

// Checks the birth years in the captions and which page shows which settings. In this type the
// years move with the fiscal year, unlike in type 109.
TEST_F(Blk070Test, CaptionsAndVisibilityOfRuleYear2009)
{
    CBlk070_2009_1* s = Create();
    ASSERT_NE(s, nullptr);
    CBlk070_2009_1Variabler& p = *s->Page(0);
    // The limits are counted back from the fiscal year. For 2009 the first group ends at 2009 - 66
    // = 1943, and the full group runs from 2009 - 65 = 1944 to 2009 - 27 = 1982.
    EXPECT_EQ(Caption(p, 1102), "Ålderspensionsavg för födda 1938-1943");
    EXPECT_EQ(Caption(p, 1760), "Full arbetsgivaravgift för födda 1944-1982");
    EXPECT_EQ(Caption(p, 3112), "För födda 1944 - 1982 är avdraget 10%");
    EXPECT_EQ(Caption(p, 3140), "För födda fr.o.m. 1983 är avdraget 5,28%");
    EXPECT_EQ(Caption(p, 3150), "* Procentsatsen är olika beroende på ålder:\nfödda 1944-1982  = 25,00 %\n"
                                "födda 1983 -           = 20,00 %\nvissa försäkringar  = 24,26 %");
    // The regional settings are edited on page 0 alone. Their copies on page 1 are hidden and hold
    // zero, as the checks of percent and cap below confirm.
    for (int id : {3111, 3112, 3121, 3122, 3130, 3140, 3142, 3143, 3144, 3123, 3124, 3125}) {
        EXPECT_EQ(State(*s, id), FIELD_EDITABLE) << id;
        EXPECT_EQ(State(*s, 100000 + id), FIELD_HIDDEN) << id;
    }
    EXPECT_EQ(State(*s, 5000), FIELD_HIDDEN);
    EXPECT_EQ(State(*s, 5010), FIELD_HIDDEN);
    EXPECT_EQ(State(*s, 105000), FIELD_EDITABLE);
    EXPECT_EQ(Text(s->Page(1)->percent), "0.00");
    EXPECT_EQ(Text(s->Page(1)->cap), "0");
    EXPECT_EQ(Text(p.percent), "10.00");
    EXPECT_EQ(Text(p.youthPercent), "5.28");
    EXPECT_EQ(Text(p.cap), "7100");

    SetYear(CPDate(2010, 1, 1), CPDate(2010, 12, 31));
    // No InitFromClosingData here: Calculate alone must move the birth years one year forward when
    // the closing year changes.
    s->Calculate(0, 0);
    EXPECT_EQ(Caption(p, 1102), "Ålderspensionsavg för födda 1938-1944");
    EXPECT_EQ(Caption(p, 1760), "Full arbetsgivaravgift för födda 1945-1983");
}

TEST_F(Blk070Test, LockedClosingKeepsTitlesButStillComputes)
{
    CBlk070_2009_1* s = Create();
    ASSERT_NE(s, nullptr);
    // Both asserts stand before this line, so an early return can't leave the shared closing data
    // locked for the tests that follow.
    GetBokfData().m_ClosingLocked.SetValue(1);
    SetYear(CPDate(2009, 7, 1), CPDate(2010, 12, 31));
    // On a locked closing this call must leave the schedule as it was: two pages and January 2009,
    // although the year now has eighteen months starting in July.
    s->InitFromClosingData();
    EXPECT_EQ(s->GetPageCount(), 2);
    EXPECT_EQ(std::string(s->Page(0)->titles[0]), "Jan 2009");
    // The amount is put straight into the field, bypassing Type, so nothing is recomputed until
    // Calculate is called on the next line.
    s->Page(0)->entered[0][0].AssignDouble(1000);
    s->Calculate(0, 0);
    EXPECT_EQ(Text(s->Page(0)->totalBasis[0]), "1000");
    GetBokfData().m_ClosingLocked.SetValue(0);
}

} // namespace

namespace {

// Turns a zero-terminated code string into integers so that a mismatch prints as numbers. The
// terminator is not included, and the unsigned type keeps codes above 127 positive.
std::vector<int> Bytes(const unsigned char* s)
{
    std::vector<int> out;
    for (; *s; ++s)
        out.push_back(*s);
    return out;
}

// Compares the code strings byte by byte. They depend on the flag, the resource number, the page
// count and the print flag in the shared schedule context, which is why printRun is set back to
// false before the last check.
TEST_F(Blk070Test, BandStringsDropTheReconciliationFrameBeforeTheLastPage)
{
    CBlk070_2009_1* s = Create();
    ASSERT_NE(s, nullptr);
    using B = std::vector<int>;
    EXPECT_EQ(Bytes(s->GetResourceSkipCodes(false, 219)), (B{255, 200, 255, 255, 255, 255, 255}));
    // The flag alone changes nothing: resource 1500 gives the same string as the call with false.
    // It takes both true and 219 to get the longer one.
    EXPECT_EQ(Bytes(s->GetResourceSkipCodes(true, 1500)), (B{255, 200, 255, 255, 255, 255, 255}));
    EXPECT_EQ(Bytes(s->GetResourceSkipCodes(true, 219)),
              (B{119, 255, 119, 200, 255, 119, 255, 119, 255, 119, 255, 119, 255}));
    GetScheduleContext().printRun = true;
    EXPECT_EQ(Bytes(s->GetResourceSkipCodes(true, 219)),
              (B{119, 127, 255, 119, 127, 200, 255, 119, 127, 255, 119, 127, 255, 119, 127, 255, 119, 127, 255}));
    GetScheduleContext().printRun = false;
    s->RemoveLastPage(false);
    // One page is left after the removal, and the 200 seen in the strings above does not occur
    // here.
    EXPECT_EQ(Bytes(s->GetLayoutSkipCodes(false)), (B{255, 255, 255}));
}

// Feeds AdjustLayout a made-up grid listed row by row and expects it regrouped by month. Cells may
// move but none may be lost or added, hence the comparison of the count.
TEST_F(Blk070Test, LayoutOrderRunsDownEachMonthBeforeTheNext)
{
    CBlk070_2009_1* s = Create();
    ASSERT_NE(s, nullptr);
    // The grid's cells row by row, as the layout lists them, with captions between.
    RawLayout raw;
    auto add = [&](int id) {
        RawLayoutCell cell;
        cell.controlId = id;
        cell.fontIndex = 5;
        cell.type = 2;
        raw.cells.push_back(cell);
    };
    add(1350);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            add(1400 + 50 * c + r);
    for (int c = 0; c < 6; ++c)
        add(1405 + 50 * c);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c)
            add(1860 + 100 * c + r);
    for (int c = 0; c < 6; ++c)
        add(4210 + 10 * c);
    for (int k = 0; k < 9; ++k)
        for (int c = 0; c < 6; ++c)
            add(CBlk070_2009_1Variabler::ContributionId(c, k));
    for (int c = 0; c < 6; ++c)
        add(3100 + 100 * c);
    add(2467);
    add(5000);
    const size_t count = raw.cells.size();
    s->AdjustLayout(&raw);
    ASSERT_EQ(raw.cells.size(), count);
    std::vector<int> first;
    // A month has 3 + 5 + 1 + 9 + 1 = 19 cells, so 21 entries show January in full and the first
    // two of February.
    for (size_t i = 0; i < 21; ++i)
        first.push_back(raw.cells[i].controlId);
    EXPECT_EQ(first, (std::vector<int>{1400, 1401, 1402, 1860, 1861, 1862, 1863, 1864, 4210, 2500, 2501, 2502, 2503,
                                       2504, 2505, 2506, 2507, 2508, 3100, 1450, 1451}));
    // The total-basis cells and the captions follow the columns.
    EXPECT_EQ(raw.cells[count - 9].controlId, 1350);
    EXPECT_EQ(raw.cells[count - 1].controlId, 5000);

    RawLayout small;
    // With 29 cells the layout is left in its given order, so 3100 stays ahead of 1400.
    small.cells.resize(29);
    small.cells[0].controlId = 3100;
    small.cells[1].controlId = 1400;
    s->AdjustLayout(&small);
    EXPECT_EQ(small.cells[0].controlId, 3100);

    // Loading must change the font of 2467 alone. The loop over every cell guards against the
    // change spreading to its neighbours or to the cell type.
    s->OnLayoutLoaded(false, 219, raw.cells.data(), static_cast<int>(count), &raw);
    for (const RawLayoutCell& cell : raw.cells) {
        EXPECT_EQ(cell.fontIndex, cell.controlId == 2467 ? 0 : 5) << cell.controlId;
        EXPECT_EQ(cell.type, 2);
    }
}

} // namespace

namespace {

// Round trip through a memory file. The reading schedule is made for another year on purpose, so a
// value that merely came from its own initialisation would not match.
TEST_F(Blk070Test, StoredScheduleReadsBackWithItsValuesAndPages)
{
    SetYear(CPDate(2009, 7, 1), CPDate(2010, 12, 31));
    CBlk070_2009_1* stored = Create();
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->GetPageCount(), 3);
    // The entries cover each kind of stored value: amounts on the first and third page, a tick
    // box, a percentage with decimal comma, a date, a free text and a title the user has
    // overwritten.
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{{1400, "100000"},
                                                                          {201400, "7000"},
                                                                          {5011, "J"},
                                                                          {3122, "12,5"},
                                                                          {3100, "2009-08-12"},
                                                                          {205000, "Avstämt mot KU"},
                                                                          {1000, "Egen titel"}})
        Type(*stored, id, text);
    CMemoryFile file;
    ASSERT_TRUE(stored->WriteBaseData(file));

    // Read into a schedule that starts with two pages and other titles.
    SetYear(CPDate(2009, 1, 1), CPDate(2009, 12, 31));
    CBlk070_2009_1* read = Create();
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetPageCount(), 2);
    CMemoryFile in(file.Bytes());
    ASSERT_TRUE(read->ReadBaseData(in, file.Bytes().size()));
    // ReadBaseData brings in the stored data. AfterRead follows before the pages are examined, and
    // the reader must then have grown from two pages to the stored three.
    read->AfterRead(0);
    ASSERT_EQ(read->GetPageCount(), 3);
    CBlk070_2009_1Variabler& p0 = *read->Page(0);
    EXPECT_EQ(Text(p0.entered[0][0]), "100000");
    EXPECT_EQ(Text(read->Page(2)->entered[0][0]), "7000");
    EXPECT_EQ(p0.regionalFull.GetValue(), 1);
    EXPECT_EQ(Text(p0.percent), "12.50");
    EXPECT_EQ(p0.paymentDates[0].GetMonth(), 8);
    EXPECT_EQ(std::string(*read->Page(2)->Text(5000)), "Avstämt mot KU");
    EXPECT_EQ(std::string(p0.titles[0]), "Egen titel");
    // The reader's own year starts in January, so "Aug " in the second column shows that the
    // stored titles win over those of the current closing.
    EXPECT_EQ(std::string(p0.titles[1]), "Aug ");
    EXPECT_EQ(Text(p0.rates[0][1]), "15.00");
    // The computed cells follow the stored values.
    EXPECT_EQ(Text(p0.contribution[0][0]), "31420");
    // Page 2's sum runs over all three pages: 100000 + 0 + 7000.
    EXPECT_EQ(Text(read->Page(2)->sumEntered[0]), "107000");
}

} // namespace

#include "schedules/framework/layout/BlkDescr.h"

#include <map>
#include <set>

namespace {

// Matches the layout resource against the registered fields in both directions: no input or output
// cell without a field, no field without a cell, and no id placed twice.
TEST_F(Blk070Test, LayoutsHoldOneValueCellPerField)
{
    for (int type : {115, 109}) {
        auto* s = dynamic_cast<CBlk070_2009_1*>(CreateInTree<CBlkData2>(type, "Arbetsgivaravgifter"));
        ASSERT_NE(s, nullptr) << type;
        CBlkDescr layout(0);
        ASSERT_GE(layout.Load(s->GetLayoutResourceIds(false), nullptr, 100, nullptr, nullptr, s, false), 0) << type;
        std::map<int, int> cells;
        std::vector<int> belowGrid;
        for (int p = 0; p < layout.GetLoadedPageCount(); ++p)
            for (const LayoutCell& c : layout.GetPage(p)->cells) {
                // The page header and footer (ids below 1000) belong to the framework.
                if (c.kind == CELLKIND_CONTENT && c.controlId % kPageIdStep >= 1000 &&
                    (c.cellType == CELLTYPE_INPUT || c.cellType == CELLTYPE_INPUT2 || c.cellType == CELLTYPE_OUTPUT))
                    ++cells[c.controlId];
                if (c.controlId == 5011 || c.controlId == 5000 || c.controlId == 3141)
                    belowGrid.push_back(c.controlId);
            }
        std::set<int> registered;
        // Fields 3113 and 3120 are exempt because they are stored without being shown in a cell.
        for (int id : s->GetFieldMap().Keys())
            if (id % kPageIdStep >= 1000 && id % kPageIdStep != 3113 && id % kPageIdStep != 3120)
                registered.insert(id);
        for (const auto& [id, count] : cells) {
            EXPECT_EQ(count, 1) << type << " " << id;
            EXPECT_TRUE(registered.count(id)) << type << " cell " << id << " has no field";
        }
        for (int id : registered)
            EXPECT_EQ(cells.count(id), 1u) << type << " field " << id << " has no cell";
        // The two types place the lower part of the form in different order. Since whole lists are
        // compared, each of the three ids must also occur exactly once over the loaded pages.
        EXPECT_EQ(belowGrid, type == 115 ? (std::vector<int>{5011, 3141, 5000}) : (std::vector<int>{5011, 5000, 3141}));
        layout.Release();
    }
}

TEST_F(Blk070Test, TabRunsDownTheMonthBeforeTheNext)
{
    CBlk070_2009_1* s = Create();
    ASSERT_NE(s, nullptr);
    Type(*s, 5011, "J");
    CBlkDescr layout(0);
    ASSERT_GE(layout.Load(s->GetLayoutResourceIds(false), nullptr, 100, nullptr, nullptr, s, false), 0);
    std::vector<int> visited;
    int id = 1400;
    for (int i = 0; i < 10; ++i) {
        id = layout.MoveFocus(s, id, 2);
        visited.push_back(id);
    }
    // Tab passes over computed cells such as 1405 and 2500, stops at the payment date 3100, and
    // then goes to the top of February, 1450.
    EXPECT_EQ(visited, (std::vector<int>{1401, 1402, 1861, 1862, 1863, 1864, 2504, 2507, 3100, 1450}));
    layout.Release();
}

// Type 109 shares the page type and calculation of type 115 but keeps its captions. The test uses
// 2012 and 2013 so that birth years counted from the fiscal year would give other texts.
TEST_F(Blk070Test, Rules2009KeepTheirFixedTexts)
{
    SetYear(CPDate(2012, 7, 1), CPDate(2013, 12, 31));
    auto* s = CreateInTree<CBlk070_2009>(109, "Arbetsgivaravgifter 2009");
    ASSERT_NE(s, nullptr);
    s->InitFromClosingData();
    s->Calculate(0, 0);
    ASSERT_EQ(s->GetPageCount(), 3);
    CBlk070_2009_1Variabler& p = *s->Page(0);
    EXPECT_EQ(Caption(p, 1102), "Ålderspensionsavg för födda 1938-1942%");
    EXPECT_EQ(Caption(p, 1760), "Full arbetsgivaravgift för födda fr o m 1943");
    EXPECT_EQ(Caption(p, 2463), "Företag/ambassader utan fast driftställe i Sv.*");
    EXPECT_EQ(Caption(p, 3112), "För födda 1944 - 1982 är avdraget 10%");
    EXPECT_EQ(Caption(p, 3140), "För födda fr.o.m. 1983 är avdraget 5,28%");
    EXPECT_EQ(p.Text(3150), nullptr);
    EXPECT_EQ(s->FindFieldEntry(3150), nullptr);
    ASSERT_NE(s->FindFieldEntry(3113), nullptr);
    ASSERT_NE(s->FindFieldEntry(203120), nullptr);
    for (int page : {1, 2}) {
        EXPECT_EQ(Text(s->Page(page)->percent), "0.00") << page;
        EXPECT_EQ(Text(s->Page(page)->youthPercent), "0.00") << page;
        EXPECT_EQ(Text(s->Page(page)->cap), "0") << page;
    }
    EXPECT_EQ(Text(p.youthPercent), "5.28");
    // The third page of an 18-month year from July runs from July again, without a year.
    EXPECT_EQ(std::string(s->Page(2)->titles[0]), "Jul ");
    EXPECT_EQ(std::string(s->Page(2)->titles[1]), "Aug ");

    // The computation is that of the current form.
    Type(*s, 1400, "100000");
    EXPECT_EQ(Text(p.contribution[0][0]), "0"); // no rates for 2012 in the fixture
    EXPECT_EQ(Text(p.totalBasis[0]), "100000");

    // 3113 and 3120 are stored and read back as empty texts.
    CMemoryFile file;
    ASSERT_TRUE(s->WriteBaseData(file));
    auto* read = CreateInTree<CBlk070_2009>(109, "Läst");
    ASSERT_NE(read, nullptr);
    CMemoryFile in(file.Bytes());
    ASSERT_TRUE(read->ReadBaseData(in, file.Bytes().size()));
    read->AfterRead(0);
    EXPECT_EQ(read->GetPageCount(), 3);
    // The cast is needed because this member belongs to the page class of type 109, not to the one
    // that Page returns.
    EXPECT_EQ(std::string(static_cast<CBlk070_2009Variabler*>(read->Page(1))->unused3113), "");
    EXPECT_EQ(Text(read->Page(0)->entered[0][0]), "100000");
}

// A fresh installation: the table is read from the program's own template folder (the build's,
// found from the program's location, with no rate folder set), and the simulation company's
// 180 000 kr of wages in its year 2012 give 56 556 kr of employer contributions.
TEST_F(Blk070Test, TheShippedRatesComputeTheSimulationCompanysContributions)
{
    const std::string program = (std::filesystem::path(ARDENO_MALL).parent_path() / "ardeno").string();
    SetProgramFilePathForTests(program.c_str());
    CConstantHandler& table = GetConstantTable();
    table.Clear();
    table.m_rateFolder = true;
    table.m_versionText = "";
    SetYear(CPDate(2012, 1, 1), CPDate(2012, 12, 31));
    // The lookup has to happen while the program path is overridden. The path is reset before the
    // schedule is created, so the schedule depends on the table keeping what it has read.
    const double rate = table.GetConstant(8, 2012);
    SetProgramFilePathForTests(nullptr);
    EXPECT_DOUBLE_EQ(rate, 0.3142);

    CBlk070_2009_1* s = Create();
    ASSERT_NE(s, nullptr);
    CBlk070_2009_1Variabler& p = *s->Page(0);
    // The table holds a fraction, 0.3142, while the schedule shows a percentage, 31.42.
    EXPECT_EQ(Text(p.rates[0][0]), "31.42");
    EXPECT_EQ(Text(p.rates[0][1]), "15.49");
    EXPECT_EQ(Text(p.rates[0][2]), "10.21");
    Type(*s, 1400, "180000");
    EXPECT_EQ(Text(p.contribution[0][0]), "56556");
    EXPECT_EQ(Text(p.sumContribution[0]), "56556");
}

} // namespace
