/*
 * Tests the schedule that spreads the reversal of a reserve over a series of years. The two
 * reserve amounts and the deficit give a base, a tax-free tenth and a first minimum, and what is
 * left is divided over six further years with a running remainder. Other cases cover an early
 * fiscal year, which leaves the late summary cells empty, and the lists of layout sections to
 * skip.
 */
#include "TaxTestSupport.h"

#include "schedules/tax/Blk036.h"

#include <vector>

namespace {

class Blk036Test : public TaxTest
{
protected:
    C036* Create036() { return Create<C036>(45, "Återföring SURV"); }
};

TEST_F(Blk036Test, ReversalOverTheTaxationYears)
{
    C036* s = Create036();
    ASSERT_NE(s, nullptr);
    Type(*s, 1010, "200000");
    Type(*s, 1020, "150000");
    Type(*s, 1030, "20000");
    // The base is the smaller of 200000 - 20000 and 150000. A tenth, 15000, is tax-free and 135000
    // taxable. The first year takes 15000, and the other 120000 makes six parts of 20000, so the
    // remainder falls from 120000 to 0.
    Expect(*s, {{1040, "150000"}, {1050, "15000"}, {1060, "135000"}, {1070, "15000"}, {1140, "15000"},
                {1150, "15000"},  {1080, "20000"}, {1090, "20000"},  {1100, "20000"}, {1110, "20000"},
                {1120, "20000"},  {1160, "20000"}, {1170, "20000"},  {1180, "20000"}, {1190, "20000"},
                {1200, "20000"},  {1130, "20000"}, {1210, "20000"},  {1230, "15000"}, {1320, "120000"},
                {1330, "100000"}, {1340, "80000"}, {1350, "60000"},  {1360, "40000"}, {1370, "20000"},
                {1380, "0"},      {1310, "150000"}, {1220, "0"}});
    // A year's reversal resets the later years and leaves the earlier ones.
    Type(*s, 1170, "30000");
    Expect(*s, {{1180, "10000"}, {1190, "20000"}, {1200, "20000"}, {1210, "20000"}, {1150, "15000"},
                {1160, "20000"}});
    EXPECT_EQ(Text(s->GetTotal(0)), "0.00");
    s->ClearAll();
    Expect(*s, {{1180, "10000"}, {1010, "200000"}});
}

TEST_F(Blk036Test, BaseAndFirstMinimum)
{
    const struct
    {
        const char *reserve1993, *reserve1994, *deficit, *taxFree, *taxable, *minimum;
    } cases[] = {
        {"100000", "80000", "0", "8000", "72000", "8000"},
        {"50000", "80000", "10000", "4000", "76000", "44000"},
        {"5000", "4000", "0", "400", "3600", "3600"},
        {"1000", "5000", "3000", "0", "5000", "5000"},
    };
    for (const auto& c : cases) {
        C036* s = Create036();
        ASSERT_NE(s, nullptr);
        Type(*s, 1010, c.reserve1993);
        Type(*s, 1020, c.reserve1994);
        Type(*s, 1030, c.deficit);
        Expect(*s, {{1050, c.taxFree}, {1060, c.taxable}, {1070, c.minimum}});
    }
    C036* s = Create036();
    Type(*s, 1010, "100000");
    Type(*s, 1020, "80000");
    // 72000 less the first 8000 leaves 64000, which six does not divide. Four parts of 10667 and
    // two of 10666 add up to it exactly.
    Expect(*s, {{1080, "10667"}, {1090, "10667"}, {1100, "10666"}, {1110, "10667"}, {1120, "10667"},
                {1130, "10666"}});
}

TEST_F(Blk036Test, EarlyAssessmentYearsLeaveTheLaterSummaryEmpty)
{
    SetFiscalYear(CPDate(1997, 1, 1), CPDate(1997, 12, 31));
    C036* s = Create036();
    ASSERT_NE(s, nullptr);
    Type(*s, 1010, "100000");
    Type(*s, 1020, "80000");
    Expect(*s, {{1270, "10666"}, {1280, ""}, {1290, ""}, {1300, ""}, {1360, ""}});
}

TEST_F(Blk036Test, SkipCodesLeaveOutTheReturnButton)
{
    C036* s = Create036();
    ASSERT_NE(s, nullptr);
    // The codes end at a 0 byte, and 255 closes the list of one resource.
    auto lists = [](const unsigned char* codes) {
        std::vector<int> bytes;
        for (; *codes != 0; ++codes)
            bytes.push_back(*codes);
        return bytes;
    };
    EXPECT_EQ(lists(s->GetLayoutSkipCodes(false)), (std::vector<int>{255, 101, 255, 255}));
    // Per resource of the page (header 158, body 144, footer 156) the sections left out.
    auto segments = [&](const unsigned char* codes) {
        std::vector<std::vector<int>> out(1);
        for (int code : lists(codes))
        {
            if (code == 255)
                out.emplace_back();
            else
                out.back().push_back(code);
        }
        // The last 255 opens a list that nothing follows, so the empty tail is dropped.
        out.pop_back();
        return out;
    };
    // On paper the header's status goes too; in a print run the footer as well.
    std::vector<std::vector<int>> print = segments(s->GetLayoutSkipCodes(true));
    ASSERT_GE(print.size(), 3u);
    EXPECT_EQ(std::vector<std::vector<int>>(print.begin(), print.begin() + 3),
              (std::vector<std::vector<int>>{{119}, {101}, {}}));
    GetScheduleContext().printRun = true;
    print = segments(s->GetLayoutSkipCodes(true));
    ASSERT_GE(print.size(), 3u);
    EXPECT_EQ(std::vector<std::vector<int>>(print.begin(), print.begin() + 3),
              (std::vector<std::vector<int>>{{119, 127}, {127, 101}, {127}}));
    EXPECT_EQ(lists(s->GetResourceSkipCodes(false, 144)), (std::vector<int>{255, 101, 255, 255}));
}

} // namespace
