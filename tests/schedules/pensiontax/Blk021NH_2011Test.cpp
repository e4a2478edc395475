/*
 * Runs the block 122 schedule for 2011, which takes its bases from a calendar-year Fora schedule
 * and its opening declaration item from the 2010 schedule. Both are looked up in the shared
 * collection, so they must exist before the transfer or InitFromClosingData runs.
 * TransferForaValues replaces the bases and recalculates, and the ledger comparison, export and
 * ClearAll work on the result.
 */
#include "PensionTaxTestSupport.h"

#include "schedules/pensiontax/Blk021NH_2010.h"
#include "schedules/pensiontax/Blk021NH_2011.h"

namespace {

class Blk122Test : public PensionTaxTest
{
protected:
    void SetUp() override
    {
        PensionTaxTest::SetUp();
        SetYear(CPDate(2011, 1, 1), CPDate(2011, 12, 31));
    }
    CTestForaSchedule* Fora(int type)
    {
        const int n = GetScheduleCollection().CreateBlock(type, false, true);
        return dynamic_cast<CTestForaSchedule*>(GetScheduleCollection().GetBlockInstance(type, n));
    }
    CBlk021NH_2011* WorkedExample()
    {
        // Created before the 122 schedule, because the transfer at the end needs a source to read.
        // Null is returned if either one could not be made.
        CTestForaSchedule* f = Fora(124);
        if (!f)
            return nullptr;
        for (auto [id, text] : {std::pair{1005, "J"}, {3005, "N"}, {1550, "10000"}, {1560, "2000"}, {1570, "500"},
                                {1610, "1000"}, {3720, "4000"}})
            f->SetFieldText(id, text, 1);
        CBlk021NH_2011* s = Create<CBlk021NH_2011>(122);
        if (s)
            s->TransferForaValues();
        return s;
    }
};

TEST_F(Blk122Test, ForaTransferAndTheTaxes)
{
    CBlk021NH_2011* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    // 10 000 + 2 000 + 500 + 1 000 = 13 500, and 4 000 goes to the declaration item. 24,26 % of 17
    // 500 is cut to 4 245 and of 13 500 to 3 275; the item is the difference, 970.
    const std::pair<int, const char*> expected[] = {
        {1000, "2011-01-01 - 2011-12-31"}, {1020, "13 500"}, {1030, ""},      {1040, "4 000"}, {1200, "17 500"},
        {1210, "13 500"},                  {1220, "4 000"},  {1240, "4 245"}, {1270, "3 275"}, {1300, "970"},
        {1310, "970"},                     {1150, "85,00"},  {1350, "12"},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(V(*s, id), text) << id;
}

TEST_F(Blk122Test, TransferFromTheOtherQuestionsAndTheOlderSchedule)
{
    CTestForaSchedule* f = Fora(124);
    ASSERT_NE(f, nullptr);
    // The reversed answers select other fields: 7 000 + 100 + 50 = 7 150 and 900 - 200 = 700. The
    // 4 000 in 3720 is not taken this time.
    for (auto [id, text] : {std::pair{1005, "N"}, {3005, "J"}, {1770, "7000"}, {1940, "900"}, {1960, "200"},
                            {3540, "100"}, {3630, "50"}, {3720, "4000"}})
        ASSERT_TRUE(f->SetFieldText(id, text, 1));
    CBlk021NH_2011* s = Create<CBlk021NH_2011>(122);
    ASSERT_NE(s, nullptr);
    // A leftover value, to show that the transfer empties a field it has no amount for.
    Type(*s, 1040, "99");
    s->TransferForaValues();
    EXPECT_EQ(V(*s, 1020), "7 150");
    EXPECT_EQ(V(*s, 1030), "700");
    EXPECT_EQ(V(*s, 1040), "");

    GetScheduleCollection().RemoveAll();
    CTestForaSchedule* old = Fora(116);
    ASSERT_NE(old, nullptr);
    // The older schedule keeps its amounts in other fields, but the deduction works the same way:
    // 800 - 300 = 500.
    for (auto [id, text] : {std::pair{1450, "5000"}, {1702, "800"}, {1704, "300"}, {4190, "1200"}})
        ASSERT_TRUE(old->SetFieldText(id, text, 1));
    s = Create<CBlk021NH_2011>(122);
    ASSERT_NE(s, nullptr);
    s->TransferForaValues();
    EXPECT_EQ(V(*s, 1020), "5 000");
    EXPECT_EQ(V(*s, 1030), "500");
    EXPECT_EQ(V(*s, 1040), "1 200");

    // Both calendar-year schedules: the message about two schedules.
    ASSERT_NE(Fora(124), nullptr);
    // Counted before the call, since the box log keeps growing. The refused transfer leaves the 5
    // 000 in place.
    const size_t before = boxes.Shown().size();
    s->TransferForaValues();
    ASSERT_EQ(boxes.Shown().size(), before + 1);
    EXPECT_EQ(std::string(boxes.LastText()).rfind("Du har två bilagor", 0), 0u);
    EXPECT_EQ(V(*s, 1020), "5 000");
}

TEST_F(Blk122Test, LiabilityAccountAndLedger)
{
    // Set before the schedule is created, so that the opening balance is there when 1500 is
    // filled.
    GetKontoHanterare().FindAccount(2514)->m_PrevYearBalance = CNum2(-3000.0);
    SetBalance(2514, -3000);
    CBlk021NH_2011* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(V(*s, 1260), "2514");
    for (int id : {1530, 1531, 1540, 1541})
        EXPECT_EQ(V(*s, id), "2514") << id;
    EXPECT_EQ(V(*s, 1500), "3 000");
    EXPECT_EQ(V(*s, 1510), "3 275");
    EXPECT_EQ(V(*s, 1520), "6 275");
    LedgerDifferences rows;
    // The schedule wants 3 000 + 3 275 = 6 275 on 2514 and finds 3 000. The declaration item has
    // its own pair, 2943 and 7532, with 970.
    EXPECT_EQ(s->CompareWithLedger(rows), 4);
    EXPECT_EQ(Records(rows), (std::vector<std::string>{"2514 3275.00 2", "7533 3275.00 1", "2943 970.00 2",
                                                        "7532 970.00 1"}));
    ASSERT_GE(GetScheduleCollection().CreateBlock(93, false, true), 0);
    CRecordingTaxComputation::calls.clear();
    s->Calculate(0, 0);
    EXPECT_EQ(CRecordingTaxComputation::calls, (std::vector<std::string>{"tax 122 3275 true"}));
}

TEST_F(Blk122Test, LastYearsDeclarationItemComesFromTheSingle2010Schedule)
{
    struct Case
    {
        int schedules;
        const char* item;
        const char* taken;
        const char* rise;
        const char* fall;
    };
    // The item for 2011 is 970. Against 500 it rises by 470, against 1 000 it falls by 30. With
    // two 2010 schedules there is no telling which one to use, so nothing is taken and all 970
    // counts as a rise.
    for (const Case& c : {Case{1, "500", "500", "470", ""}, Case{1, "1000", "1 000", "", "30"},
                          Case{2, "500", "", "970", ""}}) {
        // Clears the previous case's schedules, or the count of 2010 schedules would be wrong.
        GetScheduleCollection().RemoveAll();
        for (int i = 0; i < c.schedules; ++i) {
            auto* old = CreateInTree<CBlk021NH_2010>(117, "Löneskatt 2010");
            ASSERT_NE(old, nullptr);
            ASSERT_TRUE(old->SetFieldText(9000, c.item, 1));
        }
        CBlk021NH_2011* s = WorkedExample();
        ASSERT_NE(s, nullptr);
        s->InitFromClosingData();
        EXPECT_EQ(V(*s, 1305), c.taken) << c.item;
        EXPECT_EQ(V(*s, 1320), c.rise) << c.item;
        EXPECT_EQ(V(*s, 1321), c.fall) << c.item;
    }
}

TEST_F(Blk122Test, BrokenFiscalYearLeavesThePeriods)
{
    CBlk021NH_2011* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    SetYear(CPDate(2011, 7, 1), CPDate(2012, 6, 30));
    s->InitFromClosingData();
    EXPECT_EQ(V(*s, 1000), "2011-01-01 - 2011-12-31");
    EXPECT_EQ(V(*s, 1150), "85,00");
    EXPECT_EQ(V(*s, 1230), "24,26");
}

TEST_F(Blk122Test, ExportChecksAndClearAll)
{
    CBlk021NH_2011* s = WorkedExample();
    ASSERT_NE(s, nullptr);
    int count = 0;
    std::vector<CString> codes;
    std::vector<CNum0> amounts;
    s->ExportTaxFields(count, codes, amounts);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(std::string(codes[0]), "1.4");
    // The base exported is the 13 500 without the 4 000 that belongs to the declaration item.
    EXPECT_EQ(Amount(amounts[0]), "13500");
    checks.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(checks.calls, (std::vector<std::string>{"balance", "variant 122", "accrual 122"}));
    // This year's item of 970 becomes last year's in 1305. The base was positive, so 1190 stays
    // empty, and the accounts are kept.
    s->ClearAll();
    EXPECT_EQ(V(*s, 1305), "970");
    EXPECT_EQ(V(*s, 1190), "");
    for (int id : {1000, 1020, 1040, 1310, 1350, 2000, 2030})
        EXPECT_EQ(V(*s, id), "") << id;
    EXPECT_EQ(V(*s, 1260), "2514");
    EXPECT_EQ(V(*s, 1530), "2514");
}

} // namespace
