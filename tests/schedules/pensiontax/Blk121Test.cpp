/*
 * Checks the yield tax schedule of type 121 with one set of inputs that most tests share.
 * WorkedExample types five amounts for 2011, and the tests then follow the result into the fields,
 * the ledger proposal, the tax export and the delivery to the tax computation at slot 93. The
 * total of 2 025 is what ledger and delivery both start from, so a changed rate in the test rates
 * file alters expectations in several tests at once.
 */
#include "PensionTaxTestSupport.h"

#include "schedules/pensiontax/Blk121.h"

namespace {

class Blk121Test : public PensionTaxTest
{
protected:
    void SetUp() override
    {
        PensionTaxTest::SetUp();
        SetYear(CPDate(2011, 1, 1), CPDate(2011, 12, 31));
    }
    // Each Type recalculates, so the results are complete on return. Gives null if the schedule
    // could not be created.
    CBlk121* WorkedExample()
    {
        CBlk121* s = Create<CBlk121>(121);
        if (!s)
            return nullptr;
        Type(*s, 2190, "100000");
        Type(*s, 2302, "10000");
        Type(*s, 2303, "20000");
        Type(*s, 2296, "100000");
        Type(*s, 2120, "200000");
        return s;
    }
};

TEST_F(Blk121Test, WorkedExampleComputesTheThreeYieldTaxes)
{
    CBlk121* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    // 120 000 at 1,62 % is 1 944, cut to 1 900, and 30 % of that is 570. 100 000 at 3,25 % is cut
    // to 3 200, and 15 % is 480. 200 000 gives 6 500 and 975. Then 570 + 480 = 1 050, and with 975
    // the total is 2 025.
    const std::pair<int, const char*> expected[] = {
        {2304, "50"},    {2305, "120 000"}, {2306, "1,62"},  {2210, "1 900"},  {2220, "1 900"},
        {2240, "570"},   {2298, "3 200"},   {2299, "3 200"}, {2301, "480"},    {2150, "6 500"},
        {2160, "6 500"}, {2180, "975"},     {2245, "1 050"}, {2270, "2 025"},  {2295, "2 025"},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(V(*s, id), text) << id;
    // A change of the rate alone leaves the typed base.
    Type(*s, 2306, "5,00");
    // 5 % of 120 000. Only the proposal in 2210 moves; 2220 keeps 1 900.
    EXPECT_EQ(V(*s, 2210), "6 000");
    EXPECT_EQ(V(*s, 2220), "1 900");
}

TEST_F(Blk121Test, HeaderAccountAndCreditAccountAreOne)
{
    CBlk121* s = Create<CBlk121>(121);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->UsesAccountField());
    EXPECT_EQ(V(*s, 2280), "7550");
    EXPECT_EQ(V(*s, 2290), "2944");
    EXPECT_EQ(V(*s, 60), "2944");
    Type(*s, 60, "2514");
    EXPECT_EQ(V(*s, 2290), "2514");
    Type(*s, 2290, "2943");
    EXPECT_EQ(V(*s, 60), "2943");
    Type(*s, 2290, "");
    EXPECT_EQ(V(*s, 60), "");
    // Fills both fields again first, since they are already empty and clearing the header would
    // otherwise prove nothing.
    Type(*s, 60, "2944");
    Type(*s, 60, "");
    EXPECT_EQ(V(*s, 2290), "");
}

TEST_F(Blk121Test, LedgerExportAndDelivery)
{
    CBlk121* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    SetBalance(2944, -1000);
    LedgerDifferences rows;
    EXPECT_EQ(s->CompareWithLedger(rows), 2);
    // 2 025 less the 1 000 already booked on 2944.
    EXPECT_EQ(Records(rows), (std::vector<std::string>{"2944 1025.00 2", "7550 1025.00 1"}));

    struct Case
    {
        int form;
        const char* first;
        const char* second;
    };
    // The company form chooses only the codes. The amounts are the same for all three: 6 500 + 3
    // 200 = 9 700, and the base 1 900.
    for (const Case& c : {Case{1, "1.6", "1.7"}, Case{2, "1.7", "1.8"}, Case{3, "1.3", "1.4"}}) {
        dataHost.form = c.form;
        int count = 0;
        std::vector<CString> codes;
        std::vector<CNum0> amounts;
        s->ExportTaxFields(count, codes, amounts);
        ASSERT_EQ(count, 2);
        ASSERT_EQ(codes.size(), 2u);
        EXPECT_EQ(std::string(codes[0]), c.first);
        EXPECT_EQ(std::string(codes[1]), c.second);
        EXPECT_EQ(Amount(amounts[0]), "9700");
        EXPECT_EQ(Amount(amounts[1]), "1900");
    }

    ASSERT_GE(GetScheduleCollection().CreateBlock(93, false, true), 0);
    // The recorder's list is static and creating the block may have filled it, so it is emptied to
    // hold only what this Calculate sends.
    CRecordingTaxComputation::calls.clear();
    s->Calculate(0, 0);
    // The amount has to be delivered before the recalculation, or the tax computation would work
    // with the old one.
    EXPECT_EQ(CRecordingTaxComputation::calls, (std::vector<std::string>{"deliver 5042 2025", "calculate -1"}));
    // Beside a 2010-rules schedule the tax computation takes that one's yield tax.
    ASSERT_GE(GetScheduleCollection().CreateBlock(117, false, true), 0);
    CRecordingTaxComputation::calls.clear();
    s->Calculate(0, 0);
    EXPECT_TRUE(CRecordingTaxComputation::calls.empty());
}

TEST_F(Blk121Test, DissolutionDateAndClearAll)
{
    CBlk121* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    Type(*s, 2140, "2011-03-31");
    // The full year's 6 500 shrinks to the part up to 31 March: 90 of 365 days gives 1 602, cut to
    // 1 600.
    EXPECT_EQ(V(*s, 2150), "1 600");
    s->ClearAll();
    for (int id : {2110, 2120, 2140, 2150, 2190, 2220, 2280, 2290, 2295})
        EXPECT_EQ(V(*s, id), "") << id;
    // The inputs 2296, 2302 and 2303 outlive ClearAll together with their results, unlike the
    // inputs 2190 and 2120.
    EXPECT_EQ(V(*s, 2296), "100 000");
    EXPECT_EQ(V(*s, 2299), "3 200");
    EXPECT_EQ(V(*s, 2302), "10 000");
    EXPECT_EQ(V(*s, 2303), "20 000");
    EXPECT_EQ(V(*s, 2304), "50");
    // The header keeps its account although 2290 is emptied; the two follow each other when typed,
    // not when cleared.
    EXPECT_EQ(V(*s, 60), "2944");
    checks.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(checks.calls, (std::vector<std::string>{"balance"}));
}

} // namespace
