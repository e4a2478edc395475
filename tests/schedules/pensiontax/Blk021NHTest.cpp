/*
 * Runs the block 94 schedule for calendar years, and block 107 beside it where the two forms
 * differ. Make types the four accounts first, since the ledger comparison works on the pairs
 * 2514/7533 and 2944/7550. Changing the year has no effect on a schedule until InitFromClosingData
 * is called, so the tests pair SetYear with that call.
 */
#include "PensionTaxTestSupport.h"

#include "data/BokfData.h"
#include "schedules/pensiontax/Blk021NH_2009.h"

namespace {

class Blk094Test : public PensionTaxTest
{
protected:
    void SetUp() override
    {
        PensionTaxTest::SetUp();
        SetYear(CPDate(2008, 1, 1), CPDate(2008, 12, 31));
    }
    // T and type belong together: the default fits block 94, and another form must give both its
    // class and its number.
    template <class T = CBlk021NH>
    T* Make(int type = 94)
    {
        T* s = Create<T>(type);
        if (s)
            for (const auto& [id, account] : {std::pair{1002, "2514"}, {1003, "7533"}, {1000, "2944"}, {1001, "7550"}})
                Type(*s, id, account);
        return s;
    }
    static void Lock(bool locked) { GetBokfData().m_ClosingLocked.SetValue(locked ? 1 : 0); }
};

TEST_F(Blk094Test, CalendarYearGivesTheAgesRatesAndFactors)
{
    CBlk021NH* s = Make();
    ASSERT_NE(s, nullptr);
    int own = 0;
    for (int id : s->GetFieldMap().Keys())
        own += id >= 1000 && id < 30000;
    EXPECT_EQ(own, 87);
    for (const auto& [id, text] : {std::pair{1016, "85,00"}, {1050, "2008"}, {1080, "21"}, {1081, "21"},
                                   {24000, "76"}, {1062, "12"}, {26050, "27,00"}, {1086, "1,00"}, {1052, "3,00"},
                                   {1054, "2,00"}})
        EXPECT_EQ(V(*s, id), text) << id;
    EXPECT_DOUBLE_EQ(s->GetYieldYearFactor(), 1.0);
    // The upper age rises by one a year, from 69 for 2001 to 70 for 2002 and 76 for 2008. The year
    // 2000 still shows 69, not 68.
    for (const auto& [year, young, upper] : {std::tuple{2001, "22", "69"}, {2000, "22", "69"}, {2002, "21", "70"}}) {
        SetYear(CPDate(year, 1, 1), CPDate(year, 12, 31));
        s->InitFromClosingData();
        EXPECT_EQ(V(*s, 1080), young) << year;
        EXPECT_EQ(V(*s, 1081), young) << year;
        EXPECT_EQ(V(*s, 24000), upper) << year;
    }
    SetYear(CPDate(2007, 1, 1), CPDate(2007, 12, 31));
    s->InitFromClosingData();
    // 1 January to 30 June 2007 is 181 of 365 days, and 85 % x 181 / 365 = 42,15 %.
    Type(*s, 1013, "2007-06-30");
    EXPECT_EQ(V(*s, 1016), "42,15");
    EXPECT_EQ(V(*s, 1029), "2007-06-30");
    EXPECT_DOUBLE_EQ(s->GetYieldYearFactor(), 181.0 / 365.0);
}

TEST_F(Blk094Test, WorkersByAgeAndTheTglDeduction)
{
    CBlk021NH* s = Make();
    ASSERT_NE(s, nullptr);
    // 2 % of 100 000 is 2 000, and 3 % of the 10 000 typed next adds 300.
    Type(*s, 1053, "100000");
    EXPECT_EQ(V(*s, 1056), "2 000");
    Type(*s, 1051, "10000");
    EXPECT_EQ(V(*s, 1058), "2 300");
    EXPECT_EQ(V(*s, 1004), "2 300");
    // 2 employees x 12 months x 12,50 = 300. An empty factor makes the deduction 0, so the base is
    // back at the full 2 300 before the tax is read.
    Type(*s, 1061, "2");
    EXPECT_EQ(V(*s, 1064), "300");
    Type(*s, 1062, "");
    EXPECT_EQ(V(*s, 1064), "0");
    Type(*s, 1062, "12");
    Type(*s, 1061, "");
    EXPECT_EQ(V(*s, 1064), "0");
    Type(*s, 1025, "10000");
    // 2 300 x 24,26 % cut to 557.
    EXPECT_EQ(V(*s, 1027), "10 557");
}

TEST_F(Blk094Test, LedgerChecksAndClearAll)
{
    CBlk021NH* s = Make();
    ASSERT_NE(s, nullptr);
    Type(*s, 1025, "10000");
    SetBalance(2514, -9500);
    // The schedule expects 10 000 on 2514 and finds 9 500. The 500 is reported on both accounts of
    // the pair, on opposite sides.
    LedgerDifferences rows;
    EXPECT_EQ(s->CompareWithLedger(rows), 2);
    EXPECT_EQ(Records(rows), (std::vector<std::string>{"2514 500.00 2", "7533 500.00 1"}));
    Type(*s, 1020, "10000");
    // The base is 0 - 10 000, and ClearAll carries that deficit into 1020 as a positive amount.
    s->ClearAll();
    EXPECT_EQ(V(*s, 1020), "10 000");
    EXPECT_EQ(V(*s, 24000), "76");
    for (int id : {1050, 1080, 1081, 1078, 1077, 1054})
        EXPECT_EQ(V(*s, id), "") << id;
    // A broken fiscal year leaves the period fields and is reported.
    SetYear(CPDate(2007, 7, 1), CPDate(2008, 6, 30));
    Type(*s, 1013, "2007-06-30");
    s->InitFromClosingData();
    EXPECT_EQ(V(*s, 1050), "");
    checks.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(checks.calls, (std::vector<std::string>{"variant 94"}));
}

TEST_F(Blk094Test, LockAndStatusDifferBetweenTheTwoForms)
{
    CBlk021NH* plain = Make();
    CBlk021NH_2008* form2008 = Make<CBlk021NH_2008>(107);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(form2008, nullptr);
    Type(*plain, 1013, "2008-06-30");
    Type(*form2008, 1013, "2008-06-30");
    // Both schedules are filled for 2008 before the lock. Under it 94 still takes the new year
    // into 1050, while 107 keeps the old one.
    Lock(true);
    SetYear(CPDate(2007, 1, 1), CPDate(2007, 12, 31));
    plain->InitFromClosingData();
    form2008->InitFromClosingData();
    Lock(false);
    EXPECT_EQ(V(*plain, 1050), "2007");
    EXPECT_EQ(V(*form2008, 1050), "2008");
    // The factors follow the year in both.
    EXPECT_EQ(V(*plain, 1016), "85,00");
    EXPECT_EQ(V(*form2008, 1016), "85,00");

    plain->GetStatus().SetDone();
    plain->ShowStatusText();
    form2008->GetStatus().SetDone();
    form2008->ShowStatusText();
    EXPECT_EQ(V(*form2008, 1091), "Klar");
    EXPECT_EQ(V(*plain, 1091), "");
    // Block 94 writes its status on page two only here, whereas 107 does so in ShowStatusText.
    plain->SyncPage2Header();
    EXPECT_EQ(V(*plain, 1091), "Klar");
}

TEST_F(Blk094Test, OldFilesTakeTheYieldBase)
{
    CBlk021NH* s = Make();
    ASSERT_NE(s, nullptr);
    Type(*s, 1030, "123456");
    EXPECT_EQ(V(*s, 1034), "2 500");
    // Emptied on the field itself, not through an edit, so that AfterRead has to supply the value.
    // The yield tax is then 15 % of 2 500 = 375.
    s->N(26000).SetState(NUM_EMPTY);
    SetCurrentReadLevel(67);
    s->AfterRead(0);
    // Put back at once, so that nothing later runs at read level 67.
    SetCurrentReadLevel(-1);
    EXPECT_EQ(V(*s, 26000), "2 500");
    EXPECT_EQ(V(*s, 1033), "375");
}

} // namespace
