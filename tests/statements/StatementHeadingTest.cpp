/*
 * Checks the column heading block that stands above a statement: its title, unit, note column and
 * the periods or balance dates of one or two years. A small print document draws the heading and
 * one text after it, the fixture lays that out as a print job, and the tests look up the placed
 * texts on the first page by content and position. The dates come from the shared bookkeeping data
 * and the choice of short headings from a host object installed in SetUp, so both have to be set
 * before Run is called.
 */
#include "../print/PrintoutTestSupport.h"

#include "data/ReportVariables.h"
#include "print/PrintDataRTF.h"
#include "report/ReportStyle.h"
#include "statements/StatementHeading.h"

namespace {

class CShortHeadingHost : public CReportVariableHost
{
public:
    bool UseShortColumnHeadings() override { return shortHeadings; }
    bool shortHeadings = false;
};

class CHeadingDocument : public CPrintDataRTF
{
public:
    int Print(int) override
    {
        PrintStatementHeading(*this, flags, "Resultaträkning", endDatesOnly);
        // This text marks where the heading left the print position; if the heading did not
        // advance, it would land on top of the dates.
        PrintTextAt(0, "Efter");
        NewLine(100);
        return 1;
    }
    int flags = 0;
    bool endDatesOnly = false;
};

struct HeadingCase
{
    const char* name;
    CPDate start, end, previousStart, previousEnd;
    bool shortHeadings;
    const char* addition;
    bool endDatesOnly;
    // Each expected text with the position it ends at; 0 for a text at the left margin.
    std::vector<std::pair<const char*, int>> present;
    // Has and Find match a whole text, not a part of it: "2013" can be listed as absent although
    // "2013-12-31" is on the page.
    std::vector<const char*> absent;
    // An interim report's periods end before their years do.
    int periodType = PERIODTYPE_ANNUAL;
    CPDate periodEnd = CPDate(), previousPeriodEnd = CPDate();
};

class StatementHeadingTest : public PrintoutTest
{
protected:
    void SetUp() override
    {
        PrintoutTest::SetUp();
        // The host is a member of the fixture, so the previous pointer is kept and put back in
        // TearDown before that member is destroyed.
        m_previousVariables = SetReportVariableHost(&m_variables);
    }
    void TearDown() override
    {
        SetReportVariableHost(m_previousVariables);
        PrintoutTest::TearDown();
    }
    CPrintedPage Run(CHeadingDocument& doc)
    {
        CPrintHandler job;
        job.AddPrintDataRef(&doc, 0);
        std::vector<CPrintedPage> pages = Layout(job);
        // Positions are read from the same job after its layout. The 81 and 98 in the cases are
        // keys into this map, not coordinates.
        for (int p : {0, 60, 81, 98})
            m_x[p] = X(job, p);
        return pages.empty() ? CPrintedPage() : pages[0];
    }
    CShortHeadingHost m_variables;
    CReportVariableHost* m_previousVariables = nullptr;
    std::map<int, int> m_x;
};

TEST_F(StatementHeadingTest, PeriodsOfTheYearColumns)
{
    const CPDate none;
    // Short headings give a bare year only for a full calendar year: 2013-01-01 to 2013-12-31
    // becomes "2013", while 2013-05-01 to 2014-04-30 keeps both dates. Balance dates are written
    // in full even with short headings. With two years the current one ends at 81 and the previous
    // one at 98; without a previous year the current one moves to 98.
    const std::vector<HeadingCase> cases = {
        {"year only", CPDate(2013, 1, 1), CPDate(2013, 12, 31), CPDate(2012, 1, 1), CPDate(2012, 12, 31), true, "",
         false, {{"2013", 81}, {"2012", 98}}, {"2013-12-31", "2013-01-01-"}},
        {"full dates", CPDate(2013, 1, 1), CPDate(2013, 12, 31), CPDate(2012, 1, 1), CPDate(2012, 12, 31), false, "",
         false, {{"2013-01-01-", 81}, {"2013-12-31", 81}, {"2012-01-01-", 98}, {"2012-12-31", 98}}, {"2013"}},
        {"broken year", CPDate(2013, 5, 1), CPDate(2014, 4, 30), CPDate(2012, 5, 1), CPDate(2013, 4, 30), true, "",
         false, {{"2013-05-01-", 81}, {"2014-04-30", 81}, {"2012-05-01-", 98}, {"2013-04-30", 98}}, {"2013"}},
        {"single year", CPDate(2013, 1, 1), CPDate(2013, 12, 31), none, none, false, "", false,
         {{"2013-01-01-", 98}, {"2013-12-31", 98}}, {"2012-12-31"}},
        {"single year short", CPDate(2013, 1, 1), CPDate(2013, 12, 31), none, none, true, "", false, {{"2013", 98}},
         {"2013-12-31"}},
        // A first fiscal year of 16 months: one column with the period's own dates, short headings or not.
        {"first year", CPDate(2012, 9, 1), CPDate(2013, 12, 31), none, none, true, "", false,
         {{"2012-09-01-", 98}, {"2013-12-31", 98}}, {"2011-09-01-", "2012-08-31", "2012"}},
        {"first year's balance date", CPDate(2012, 9, 1), CPDate(2013, 12, 31), none, none, true, "", true,
         {{"2013-12-31", 98}}, {"2012-09-01-", "2012-08-31"}},
        {"broken year's balance dates", CPDate(2012, 7, 1), CPDate(2013, 6, 30), CPDate(2011, 7, 1),
         CPDate(2012, 6, 30), true, "", true, {{"2013-06-30", 81}, {"2012-06-30", 98}}, {"2012-07-01-", "2013"}},
        {"addition", CPDate(2013, 1, 1), CPDate(2013, 12, 31), CPDate(2012, 1, 1), CPDate(2012, 12, 31), false,
         "(12 mån)", false, {{"2013-12-31", 81}, {"(12 mån)", 81}, {"2012-12-31", 98}}, {}},
        {"end dates only", CPDate(2013, 1, 1), CPDate(2013, 12, 31), CPDate(2012, 1, 1), CPDate(2012, 12, 31), true,
         "(12 mån)", true, {{"2013-12-31", 81}, {"2012-12-31", 98}}, {"(12 mån)", "2013-01-01-", "2013"}},
        {"interim report's periods", CPDate(2013, 1, 1), CPDate(2013, 12, 31), CPDate(2012, 1, 1), CPDate(2012, 12, 31),
         true, "", false, {{"2013-01-01-", 81}, {"2013-06-30", 81}, {"2012-01-01-", 98}, {"2012-06-30", 98}},
         {"2013-12-31", "2012-12-31", "2013"}, PERIODTYPE_INTERIM, CPDate(2013, 6, 30), CPDate(2012, 6, 30)},
        {"interim report's balance dates", CPDate(2013, 1, 1), CPDate(2013, 12, 31), CPDate(2012, 1, 1),
         CPDate(2012, 12, 31), true, "", true, {{"2013-06-30", 81}, {"2012-06-30", 98}},
         {"2013-12-31", "2012-12-31", "2013-01-01-"}, PERIODTYPE_INTERIM, CPDate(2013, 6, 30), CPDate(2012, 6, 30)},
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The data object outlives the case, so the fields below are all rewritten, default values
        // included; otherwise the period end of an interim case could linger.
        CBokfData& data = GetBokfData();
        data.m_FiscalYearStart = c.start;
        data.m_FiscalYearEnd = c.end;
        data.m_PrevYearStart = c.previousStart;
        data.m_PrevYearEnd = c.previousEnd;
        data.m_IncomeHeadingCurrent = c.addition;
        // For an interim report the period end takes the place of the year end: a year to
        // 2013-12-31 with a period end of 2013-06-30 is headed by 2013-06-30. The annual cases
        // leave both period ends at the default date.
        data.SetPeriodType(c.periodType);
        data.m_PeriodEnd = c.periodEnd;
        data.m_PrevPeriodEnd = c.previousPeriodEnd;
        m_variables.shortHeadings = c.shortHeadings;
        CHeadingDocument doc;
        doc.endDatesOnly = c.endDatesOnly;
        const CPrintedPage page = Run(doc);
        ASSERT_TRUE(page.Has("Resultaträkning"));
        EXPECT_TRUE(page.Has("Belopp i kr"));
        EXPECT_FALSE(page.Has("Not"));
        for (const auto& [text, x] : c.present) {
            const CPlacedText* t = page.Find(text);
            ASSERT_NE(t, nullptr) << text;
            EXPECT_NEAR(t->rect.right, m_x[x], 30) << text;
        }
        for (const char* text : c.absent)
            EXPECT_FALSE(page.Has(text)) << text;
        // The start dates stand above the end dates, the addition below its end date.
        const CPlacedText* startText = page.Find(c.present[0].first);
        // Skipped when the first expected text is itself the end date, as in the balance date
        // cases, since a text cannot stand above itself.
        if (const CPlacedText* end = page.Find("2013-12-31"); end && startText && startText != end) {
            EXPECT_LT(startText->rect.top, end->rect.top);
        }
        if (const CPlacedText* previous = page.Find("2012-12-31"); previous && page.Has("2013-12-31")) {
            EXPECT_NEAR(previous->rect.top, page.Find("2013-12-31")->rect.top, 5);
        }
        if (const CPlacedText* addition = page.Find("(12 mån)")) {
            EXPECT_GT(addition->rect.top, page.Find("2013-12-31")->rect.top);
        }
        // Two full-width rules: under the title and under the periods, the text after it below.
        EXPECT_GE(page.lines.size(), 2u);
        EXPECT_GT(page.Find("Efter")->rect.top, page.Find(c.present.back().first)->rect.top);
    }
}

TEST_F(StatementHeadingTest, ReportFormTakesTheReportUnitAndTheNoteColumn)
{
    GetBokfData().m_PrevYearStart = CPDate(2022, 1, 1);
    GetBokfData().m_PrevYearEnd = CPDate(2022, 12, 31);
    // The unit takes effect with bit 4: the same setting of 1 gives "Belopp i kkr" for flags 4 but
    // "Amounts in SEK" for flags 64, where bit 64 selects the English texts. The note column
    // follows bit 4 as well.
    GetBokfData().m_BalanceSheetUnit = 1;
    struct Case { int flags; const char* unit; const char* note; };
    for (const Case& c : {Case{4, "Belopp i kkr", "Not"}, Case{4 | 64, "Amounts in KSEK", "Note"},
                          Case{64, "Amounts in SEK", nullptr}}) {
        SCOPED_TRACE(c.flags);
        CHeadingDocument doc;
        doc.flags = c.flags;
        const CPrintedPage page = Run(doc);
        const CPlacedText* unit = page.Find(c.unit);
        ASSERT_NE(unit, nullptr);
        EXPECT_NEAR(unit->rect.left, m_x[0], 30);
        if (c.note) {
            const CPlacedText* note = page.Find(c.note);
            ASSERT_NE(note, nullptr);
            EXPECT_NEAR(note->rect.right, m_x[60], 30);
            EXPECT_NEAR(note->rect.top, unit->rect.top, 5);
            EXPECT_TRUE(note->font.lfItalic);
        } else {
            EXPECT_FALSE(page.Has("Note"));
        }
    }
}

TEST_F(StatementHeadingTest, TitleInTheFirstHeadingFontOfTheReportStyle)
{
    CArStyleSettings& style = GetReportStyle();
    const CArStyleSettings saved = style;
    style.headingFont = "Times New Roman";
    style.heading1Size = 16;
    style.bodyFont = "Arial";
    CHeadingDocument doc;
    const CPrintedPage page = Run(doc);
    // The style is shared, so it is restored right after the layout; a failing ASSERT below
    // returns from the test and would skip a later restore.
    style = saved;
    const CPlacedText* title = page.Find("Resultaträkning");
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->font.lfFaceName, "Times New Roman");
    EXPECT_TRUE(title->font.lfWeight >= 700);
    EXPECT_STREQ(page.Find("Belopp i kr")->font.lfFaceName, "Arial");
}

TEST(StatementTextLines, SplitsAtLineBreaks)
{
    CPrintData unbound;
    // A carriage return with its line feed counts as one break and a lone carriage return as
    // another, which makes a, b and c three lines. An empty string has no lines, while a null
    // pointer counts as one.
    EXPECT_EQ(PrintTextLines(unbound, 50, "a\r\nb\rc", false), 3);
    EXPECT_EQ(PrintTextLines(unbound, 50, "", true), 0);
    EXPECT_EQ(PrintTextLines(unbound, 50, nullptr, true), 1);
}

} // namespace
