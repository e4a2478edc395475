/*
 * Runs the block 123 schedule over a fiscal year that crosses New Year: periods, Fora transfer,
 * accounts, export code and closing checks. The fixture sets the year first, because a schedule
 * takes its periods from the closing data. Fora schedules are put in the shared collection, where
 * OnButton(990) finds them and fills the schedule under test. Message boxes and tax calls are
 * recorded, so a test can read back what was shown or sent.
 */
#include "PensionTaxTestSupport.h"

#include "schedules/pensiontax/Blk021NB_2011.h"

namespace {

class Blk123Test : public PensionTaxTest
{
protected:
    void SetUp() override
    {
        PensionTaxTest::SetUp();
        SetYear(CPDate(2010, 7, 1), CPDate(2011, 6, 30));
    }
    // Gives null when the created block is not a CTestForaSchedule, so callers check the result.
    // The number from CreateBlock picks the right instance when a test makes two of the same type.
    CTestForaSchedule* Fora(int type)
    {
        const int n = GetScheduleCollection().CreateBlock(type, false, true);
        return dynamic_cast<CTestForaSchedule*>(GetScheduleCollection().GetBlockInstance(type, n));
    }
    // The broken-year Fora schedule of the worked example.
    void WorkedFora()
    {
        // A failing ASSERT ends only this helper. The calling test runs on, with the fields partly
        // set.
        CTestForaSchedule* f = Fora(125);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->SetFieldText(6082, "J", 1));
        for (auto [id, text] : {std::pair{3090, "500000"}, {3100, "100000"}, {3110, "500000"}, {6170, "50000"},
                                {6180, "10000"}, {6190, "50000"}})
            ASSERT_TRUE(f->SetFieldText(id, text, 1));
    }
};

TEST_F(Blk123Test, PeriodsOfTheTwoCalendarYears)
{
    CBlk021NB_2011* s = Create<CBlk021NB_2011>(123);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(V(*s, 1000), "2010-07-01 - 2011-06-30");
    EXPECT_EQ(V(*s, 3120), "2010-07-01 - 2010-12-31");
    EXPECT_EQ(V(*s, 5130), "2010-07-01 - 2010-12-31");
    EXPECT_EQ(V(*s, 3430), "2011-01-01 - 2011-06-30");
    EXPECT_EQ(V(*s, 5250), "2011-01-01 - 2011-06-30");
    EXPECT_EQ(V(*s, 5150), "6");
    EXPECT_EQ(V(*s, 5270), "6");
    EXPECT_EQ(V(*s, 1170), "85,00");
    EXPECT_EQ(V(*s, 5190), "0,50");
    EXPECT_EQ(V(*s, 3350), "2,00");

    // A year within one calendar year has no second part, so its fields are emptied. The first
    // part counts February to November, 10 months.
    SetYear(CPDate(2011, 2, 1), CPDate(2011, 11, 30));
    s->InitFromClosingData();
    EXPECT_EQ(V(*s, 3430), "");
    EXPECT_EQ(V(*s, 5250), "");
    EXPECT_EQ(V(*s, 5270), "");
    EXPECT_EQ(V(*s, 5150), "10");
}

TEST_F(Blk123Test, ForaTransferFillsPageTwoAndTheCheckBoxDecidesLineThree)
{
    WorkedFora();
    CBlk021NB_2011* s = Create<CBlk021NB_2011>(123);
    ASSERT_NE(s, nullptr);
    Type(*s, 1340, "1116");
    ASSERT_GE(GetScheduleCollection().CreateBlock(93, false, true), 0);
    // Cleared after the setup edits, so that the last call read below comes from the button.
    CRecordingTaxComputation::calls.clear();
    EXPECT_EQ(s->OnButton(990), 1);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(V(*s, 3645), "J");
    // At 4,5 %, 30 % and 0,1 % the first three amounts give 22 500 + 30 000 + 500 = 53 000, and
    // the next three 2 250 + 3 000 + 50 = 5 300. With J both count: 24,26 % of 58 300 is 14
    // 143,58, cut to 14 143. The declaration item is nothing, so the typed 1 116 falls away in
    // full in 1361.
    const std::pair<int, const char*> paid[] = {
        {3440, "500 000"}, {3470, "100 000"}, {3500, "500 000"}, {3140, "50 000"}, {3200, "10 000"},
        {3260, "50 000"},  {3460, "22 500"},  {3490, "30 000"},  {3560, "500"},    {3180, "2 250"},
        {3240, "3 000"},   {3380, "50"},      {3610, "53 000"},  {3640, "53 000"}, {3650, "5 300"},
        {1040, "0"},       {1020, "58 300"},  {1230, "58 300"},  {1240, "58 300"}, {1270, "14 143"},
        {1300, "14 143"},  {1380, "14 143"},  {1360, ""},        {1361, "1 116"},
    };
    for (const auto& [id, text] : paid)
        EXPECT_EQ(V(*s, id), text) << id;
    EXPECT_EQ(V(*s, 4000), "Summa skuld Fora");
    EXPECT_EQ(CRecordingTaxComputation::calls.back(), "tax 123 14143 true");

    Type(*s, 3645, "N");
    // With N the 5 300 moves from 1020 to 1040. The tax on 53 000 is cut to 12 857, the item is 14
    // 143 - 12 857 = 1 286, and 1 286 - 1 116 = 170 shows as a rise in 1360.
    const std::pair<int, const char*> declared[] = {
        {1040, "5 300"}, {1020, "53 000"}, {1300, "12 857"}, {1330, "1 286"},
        {1350, "1 286"}, {1360, "170"},    {1361, ""},
    };
    for (const auto& [id, text] : declared)
        EXPECT_EQ(V(*s, id), text) << id;
    EXPECT_EQ(V(*s, 4000), "Summa skuld Fora avtalspension, deklarationspost");
}

TEST_F(Blk123Test, ForaTransferExplainsWhyNothingCanBeTaken)
{
    struct Case
    {
        std::vector<int> types;
        const char* start;
    };
    // Two schedules are refused whether they share a type or not. A single 124 is refused for
    // being of the calendar-year kind.
    const Case cases[] = {
        {{118, 118}, "Du har två bilagor av Upplupna avtalade soc avgifter (Fora)."},
        {{125, 118}, "Du har två bilagor av Upplupna avtalade soc avgifter (Fora)."},
        {{124}, "Du har skapat bilagan Upplupna avtalade soc avgifter (Fora) för kalenderår"},
        {{}, "Du har inte skapat bilagan"},
    };
    for (const Case& c : cases) {
        // Schedules left from the previous case would otherwise count as duplicates in this one.
        GetScheduleCollection().RemoveAll();
        for (int type : c.types)
            ASSERT_NE(Fora(type), nullptr);
        CBlk021NB_2011* s = Create<CBlk021NB_2011>(123);
        ASSERT_NE(s, nullptr);
        Type(*s, 3440, "1000");
        const size_t before = boxes.Shown().size();
        EXPECT_EQ(s->OnButton(990), 1);
        ASSERT_EQ(boxes.Shown().size(), before + 1);
        const std::string text(boxes.LastText());
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
        // The values stay and the schedule is calculated again.
        EXPECT_EQ(V(*s, 3440), "1 000");
        EXPECT_EQ(V(*s, 3460), "45");
    }
}

TEST_F(Blk123Test, TransferFromTheOlderBrokenYearSchedule)
{
    CTestForaSchedule* f = Fora(118);
    ASSERT_NE(f, nullptr);
    // The amounts differ so that a mixed-up field shows. The 100 in 3260 needs all four of 10 + 20
    // + 30 + 40.
    for (auto [id, text] : {std::pair{3005, "1000"}, {3006, "2000"}, {3007, "3000"}, {2010, "10"}, {2020, "20"},
                            {2030, "30"}, {2040, "40"}})
        ASSERT_TRUE(f->SetFieldText(id, text, 1));
    CBlk021NB_2011* s = Create<CBlk021NB_2011>(123);
    ASSERT_NE(s, nullptr);
    s->OnButton(990);
    EXPECT_EQ(V(*s, 3440), "1 000");
    EXPECT_EQ(V(*s, 3470), "2 000");
    EXPECT_EQ(V(*s, 3500), "3 000");
    EXPECT_EQ(V(*s, 3140), "40");
    EXPECT_EQ(V(*s, 3200), "60");
    EXPECT_EQ(V(*s, 3260), "100");
    EXPECT_EQ(V(*s, 3645), "N");
}

TEST_F(Blk123Test, RefusedUnlockMakesTheButtonDoNothing)
{
    WorkedFora();
    CBlk021NB_2011* s = Create<CBlk021NB_2011>(123);
    ASSERT_NE(s, nullptr);
    // Locked only once the schedule exists, so that the lock meets the button and not the
    // creation.
    GetBokfData().m_ClosingLocked.SetValue(1);
    // Queued before the call, since the box is answered while OnButton runs. A refusal returns 0,
    // whereas a transfer that finds nothing to take still returns 1.
    boxes.QueueButton(2);
    EXPECT_EQ(s->OnButton(990), 0);
    EXPECT_EQ(V(*s, 3440), "");
}

TEST_F(Blk123Test, PagesAccountsAndTypedRates)
{
    SetBalance(2514, 0);
    // Credit balances are negative in the ledger, and 1370 shows this one with the sign turned, as
    // 3 000.
    GetKontoHanterare().FindAccount(2514)->m_PrevYearBalance = CNum2(-3000.0);
    CBlk021NB_2011* s = Create<CBlk021NB_2011>(123);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(V(*s, 3030), "2");
    EXPECT_EQ(V(*s, 5030), "3");
    ASSERT_TRUE(s->SetFieldText(50, "", 1));
    EXPECT_EQ(V(*s, 3030), "");
    EXPECT_EQ(V(*s, 5030), "");
    Type(*s, 1290, "2514");
    for (int id : {1400, 1401, 1410, 1411})
        EXPECT_EQ(V(*s, id), "2514") << id;
    EXPECT_EQ(V(*s, 1370), "3 000");
    // The electricians' rates are the user's: missing or inverted dates leave them.
    Type(*s, 3330, "1,50");
    Type(*s, 3540, "1,25");
    // The start lies after the end, so no period can be derived: 3150 is emptied while the typed
    // rates stay.
    SetYear(CPDate(2011, 7, 1), CPDate(2011, 6, 30));
    s->InitFromClosingData();
    EXPECT_EQ(V(*s, 3330), "1,50");
    EXPECT_EQ(V(*s, 3540), "1,25");
    EXPECT_EQ(V(*s, 3150), "");
}

TEST_F(Blk123Test, ExportCodeFollowsTheSignOfBaseA)
{
    CBlk021NB_2011* s = Create<CBlk021NB_2011>(123);
    ASSERT_NE(s, nullptr);
    struct Case
    {
        const char* typed;
        const char* code;
    };
    // Zero and an empty base share the code of a positive one; only a negative base changes it.
    for (const Case& c : {Case{"1000", "1.4"}, Case{"0", "1.4"}, Case{"", "1.4"}, Case{"-1000", "1.5"}}) {
        Type(*s, 1200, c.typed);
        int count = 0;
        std::vector<CString> codes;
        std::vector<CNum0> amounts;
        s->ExportTaxFields(count, codes, amounts);
        ASSERT_EQ(count, 1);
        ASSERT_EQ(codes.size(), 1u);
        EXPECT_EQ(std::string(codes[0]), c.code) << c.typed;
    }
    checks.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(checks.calls, (std::vector<std::string>{"balance", "variant 123", "accrual 123"}));
}

} // namespace
