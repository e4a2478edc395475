/*
 * Runs the block 112 schedule for 2009, above all which steps an edit recalculates and what
 * survives ClearAll. Type sets a field and runs the recalculation of that field's group, while
 * SetFieldText changes an amount without it. The tests use this difference to leave stale amounts
 * behind and see which of them a later edit picks up. The export, the ledger comparison and the
 * closing checks then read the calculated fields.
 */
#include "PensionTaxTestSupport.h"

#include "schedules/pensiontax/Blk021NH_2009.h"

namespace {

class Blk112Test : public PensionTaxTest
{
protected:
    void SetUp() override
    {
        PensionTaxTest::SetUp();
        SetYear(CPDate(2009, 1, 1), CPDate(2009, 12, 31));
    }
    CBlk021NH_2009* Make()
    {
        // Null is handed on to the caller, which asserts on it. The accounts make the pairs
        // 2514/7533 and 2944/7550 for the ledger comparison.
        CBlk021NH_2009* s = Create<CBlk021NH_2009>(112);
        if (s)
            for (const auto& [id, account] : {std::pair{1002, "2514"}, {1003, "7533"}, {1000, "2944"}, {1001, "7550"}})
                Type(*s, id, account);
        return s;
    }
};

TEST_F(Blk112Test, CalendarYearFillsTheRatesAndYears)
{
    CBlk021NH_2009* s = Make();
    ASSERT_NE(s, nullptr);
    const std::pair<int, const char*> expected[] = {
        {1015, "2,06"}, {1031, "2,06"}, {1023, "24,26"}, {1012, "2009-01-01"}, {1028, "2009-01-01"},
        {1050, "2009"}, {1059, "2009"}, {1083, "2009"}, {1084, "2009"}, {1086, "4,50"},
        {1052, "30,00"}, {1062, "12"}, {1063, "12,50"}, {1066, "0,50"}, {1069, "1,00"},
        {12234, "2,06"}, {26050, "27,00"}, {1016, "85,00"}, {1032, "15,00"},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(V(*s, id), text) << id;
    EXPECT_DOUBLE_EQ(s->GetYieldYearFactor(), 1.0);
    // Every schedule of the closing form answers no header account.
    EXPECT_FALSE(s->UsesAccountField());
}

TEST_F(Blk112Test, AnItpEditRecalculatesFromTheItpSectionOn)
{
    CBlk021NH_2009* s = Make();
    ASSERT_NE(s, nullptr);
    // 4,5 % of 100 000 is 4 500.
    Type(*s, 1085, "100000");
    EXPECT_EQ(V(*s, 1087), "4 500");
    EXPECT_EQ(V(*s, 1004), "4 500");
    // Changed without their group's recalculation: only a Fora edit would take them.
    ASSERT_TRUE(s->SetFieldText(1085, "200000", 1));
    ASSERT_TRUE(s->SetFieldText(1035, "100", 1));
    ASSERT_TRUE(s->SetFieldText(1030, "100000", 1));
    Type(*s, 1061, "2");
    // 1087 keeps 4 500 although 1085 now holds 200 000, so the steps before the ITP section did
    // not run. Those after it did: 4 500 - 300 = 4 200, taxed at 24,26 % and cut to 1 018. The
    // yield base is 2,06 % of 100 000 cut to 2 000, its tax at 15 % is 300, and the 100 in 1035
    // makes 400.
    const std::pair<int, const char*> expected[] = {
        {1087, "4 500"}, {1058, "4 500"}, {1004, "4 500"}, {1064, "300"}, {1072, "-300"}, {1005, "-300"},
        {1019, "4 200"}, {1021, "4 200"}, {1024, "1 018"}, {1027, "1 018"}, {1034, "2 000"}, {26000, "2 000"},
        {1033, "300"}, {1037, "400"},
    };
    for (const auto& [id, text] : expected)
        EXPECT_EQ(V(*s, id), text) << id;
    // A Fora edit takes everything again.
    Type(*s, 1057, "0");
    EXPECT_EQ(V(*s, 1087), "9 000");
    EXPECT_EQ(V(*s, 1019), "8 700");
    // An empty number of employees or months gives no TGL deduction.
    Type(*s, 1062, "");
    EXPECT_EQ(V(*s, 1064), "0");
}

TEST_F(Blk112Test, TheYieldGroupRunsOnlyTheLastStep)
{
    CBlk021NH_2009* s = Make();
    ASSERT_NE(s, nullptr);
    // Set without recalculation. 1019 and 1033 staying at 0 shows that the earlier steps were
    // skipped, while 1037 still adds up 0 + 500.
    ASSERT_TRUE(s->SetFieldText(1006, "10000", 1));
    ASSERT_TRUE(s->SetFieldText(1035, "500", 1));
    Type(*s, 26000, "1000");
    EXPECT_EQ(V(*s, 1019), "0");
    EXPECT_EQ(V(*s, 1033), "0");
    EXPECT_EQ(V(*s, 1037), "500");
    // Foreign capital insurance: the base, cut to hundreds, presets the typed base once.
    Type(*s, 26010, "123456");
    EXPECT_EQ(V(*s, 26030), "2 500");
    EXPECT_EQ(V(*s, 26040), "2 500");
    EXPECT_EQ(V(*s, 26060), "675");
    Type(*s, 26040, "1000");
    EXPECT_EQ(V(*s, 26040), "1 000");
    EXPECT_EQ(V(*s, 26060), "270");
}

TEST_F(Blk112Test, DissolutionDateMirrorsAndShortensTheYear)
{
    CBlk021NH_2009* s = Make();
    ASSERT_NE(s, nullptr);
    // 1014 and 1030 mirror each other in both directions, so either one can be edited.
    Type(*s, 1014, "100000");
    EXPECT_EQ(V(*s, 1030), "100 000");
    EXPECT_EQ(V(*s, 1034), "2 000");
    Type(*s, 1013, "2009-06-30");
    EXPECT_EQ(V(*s, 1029), "2009-06-30");
    EXPECT_EQ(V(*s, 1016), "42,15");
    EXPECT_DOUBLE_EQ(s->GetYieldYearFactor(), 181.0 / 365.0);
    // 100 000 x 2,06 % x 181 / 365 is 1 021, cut to whole hundreds.
    EXPECT_EQ(V(*s, 1034), "1 000");
    Type(*s, 1030, "200000");
    EXPECT_EQ(V(*s, 1014), "200 000");
    // 200 000 x 2.06 % x 42.15 % cut to kronor.
    EXPECT_EQ(V(*s, 1017), "1 736");
}

TEST_F(Blk112Test, NegativeBaseIsCarriedAndExported)
{
    CBlk021NH_2009* s = Make();
    ASSERT_NE(s, nullptr);
    Type(*s, 1025, "300");
    Type(*s, 1026, "100");
    // With nothing else in the base, the 2 000 makes it negative. The payroll tax is then 0, not a
    // negative amount, and 1027 is just 300 - 100.
    Type(*s, 1020, "2000");
    EXPECT_EQ(V(*s, 1021), "-2 000");
    EXPECT_EQ(V(*s, 1022), "");
    EXPECT_EQ(V(*s, 1024), "0");
    EXPECT_EQ(V(*s, 1027), "200");
    int count = 0;
    std::vector<CString> codes;
    std::vector<CNum0> amounts;
    s->ExportTaxFields(count, codes, amounts);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::string(codes[0]), "1.5");
    EXPECT_EQ(Amount(amounts[0]), "-2000");
    // The deficit moves to 1020 with its sign turned, ready for next year. The accounts stay, but
    // the rates are emptied until the next InitFromClosingData.
    s->ClearAll();
    EXPECT_EQ(V(*s, 1020), "2 000");
    for (int id : {1021, 1025, 26050, 12234, 1012, 1050, 1073, 1077})
        EXPECT_EQ(V(*s, id), "") << id;
    for (const auto& [id, text] : {std::pair{1002, "2514"}, {1001, "7550"}})
        EXPECT_EQ(V(*s, id), text) << id;
    // The next rate fetch sets the fixed rate again.
    s->InitFromClosingData();
    EXPECT_EQ(V(*s, 26050), "27,00");
    // A positive base carries nothing.
    Type(*s, 1006, "5000");
    s->ClearAll();
    EXPECT_EQ(V(*s, 1020), "");
}

TEST_F(Blk112Test, ExportCodesFollowTheCompanyForm)
{
    CBlk021NH_2009* s = Make();
    ASSERT_NE(s, nullptr);
    Type(*s, 1006, "12345");
    Type(*s, 1030, "100000");
    Type(*s, 26010, "50000");
    struct Case
    {
        int form;
        std::vector<std::string> codes;
    };
    // The form decides the codes alone; the three amounts are the same in each case.
    const Case cases[] = {
        {1, {"1.4", "1.6", "1.7"}}, {3, {"71", "72", "74"}}, {2, {"1.3", "1.6", "1.7"}}, {4, {"1.4", "1.6", "1.7"}},
    };
    for (const Case& c : cases) {
        dataHost.form = c.form;
        int count = 0;
        std::vector<CString> codes;
        std::vector<CNum0> amounts;
        s->ExportTaxFields(count, codes, amounts);
        ASSERT_EQ(count, 3);
        std::vector<std::string> got(codes.begin(), codes.end());
        EXPECT_EQ(got, c.codes) << c.form;
        // Less the opening balance's share: 100 000 x 2,06 % x 85 %.
        EXPECT_EQ(Amount(amounts[0]), "10594");
        EXPECT_EQ(Amount(amounts[1]), "2000");
        EXPECT_EQ(Amount(amounts[2]), "1000");
    }
}

TEST_F(Blk112Test, LedgerPairsAreComparedEvenForZeroAmounts)
{
    CBlk021NH_2009* s = Make();
    ASSERT_NE(s, nullptr);
    Type(*s, 1025, "10000");
    SetBalance(2514, -9500);
    LedgerDifferences rows;
    EXPECT_EQ(s->CompareWithLedger(rows), 2);
    EXPECT_EQ(Records(rows), (std::vector<std::string>{"2514 500.00 2", "7533 500.00 1"}));
    // A zero yield tax still clears what is booked on its balance account.
    SetBalance(2514, -10000);
    SetBalance(2944, -300);
    LedgerDifferences yield;
    EXPECT_EQ(s->CompareWithLedger(yield), 2);
    EXPECT_EQ(Records(yield), (std::vector<std::string>{"2944 -300.00 1", "7550 -300.00 2"}));
}

TEST_F(Blk112Test, BrokenYearKeepsThePeriodsAndOnlyTheVariantIsChecked)
{
    CBlk021NH_2009* s = Make();
    ASSERT_NE(s, nullptr);
    SetYear(CPDate(2007, 7, 1), CPDate(2008, 6, 30));
    s->InitFromClosingData();
    EXPECT_EQ(V(*s, 1050), "2009");
    EXPECT_EQ(V(*s, 1016), "85,00");
    // A missing period empties the rates but not the fixed one.
    GetBokfData().m_PeriodEnd = CPDate();
    s->InitFromClosingData();
    EXPECT_EQ(V(*s, 1015), "");
    EXPECT_EQ(V(*s, 1016), "");
    EXPECT_EQ(V(*s, 26050), "27,00");
    checks.calls.clear();
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(checks.calls, (std::vector<std::string>{"variant 112"}));
}

TEST_F(Blk112Test, PageTwoCopiesTheHeader)
{
    CBlk021NH_2009* s = Make();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->SetFieldText(10, "Åkeriet AB", 1));
    EXPECT_EQ(V(*s, 1073), "Åkeriet AB");
    // The captions are built with the program's own formatter, so the test fixes the two dates and
    // not the wording.
    EXPECT_EQ(V(*s, 1090), std::string(FormatBalanceCaption(CPDate(2009, 12, 31))));
    EXPECT_EQ(V(*s, 1079), std::string(FormatBalanceCaption(CPDate(2008, 12, 31))));
}

} // namespace
