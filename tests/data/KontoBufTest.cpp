#include "data/KontoBuf.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Account
{
    int number;
    double balance;
    double previous;
    int base;
    int creditBase;
};

// The chart in chart order (by the first four digits, relative order kept within a group).
const Account kChart[] = {
    {1910, 100, 50, 1910, 0},   {19101, 7, 0, 1910, 0},      {191010, 3, 0, 1910, 0}, {19102, 2, 0, 1910, 0},
    {1911, 10, 0, 1910, 0},     {1919, 1, 0, 1910, 0},       {1930, 1000, 900, 1930, 1930},
    {2440, -300, -250, 2440, 0}, {3010, -5000, -4000, 3010, 0}, {3011, -200, 0, 3010, 2990},
    {3012, 50, 0, 3010, 2990},  {3050, 400, 0, 3050, 0},
};

class KontoBufTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetBokfData().Reset();
        CKontoHanterare& chart = GetKontoHanterare();
        for (const Account& a : kChart) {
            CKonto* k = chart.GetOrCreateAccount(a.number);
            k->m_BookBalance = CNum2(a.balance);
            k->m_PrevYearBalance = CNum2(a.previous);
            k->m_BaseAccount = a.base;
            k->m_BaseAccountCredit = a.creditBase;
        }
    }
    void TearDown() override { GetBokfData().Reset(); }

    static double Value(const CNum& n) { return n.AsDouble(); }
};

TEST_F(KontoBufTest, FillBuildsTheKAndBSets)
{
    CKontoBuf buf;
    EXPECT_FALSE(buf.IsFilled());
    const CKontoBufEntry2* e = buf.FindEntry(1930);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(buf.IsFilled());
    EXPECT_EQ(e->m_CreditBaseAccount, 0) << "a credit base equal to the base counts as none";
    EXPECT_EQ(Value(e->m_Previous), 900);
    EXPECT_EQ(buf.FindEntry(1920), nullptr);
    EXPECT_EQ(buf.GetKSet().GetCount(), static_cast<int>(std::size(kChart)));

    // B keys in order of first occurrence; 3011's credit balance goes to 2990, 3012's debit
    // balance to 3010.
    std::vector<std::pair<int, double>> b;
    for (int i = 0; i < buf.GetBSet().GetCount(); ++i)
        b.emplace_back(buf.GetBSet()[i]->m_Key, Value(buf.GetBSet()[i]->m_Current));
    EXPECT_EQ(b, (std::vector<std::pair<int, double>>{
                     {1910, 123}, {1930, 1000}, {2440, -300}, {3010, -4950}, {2990, -200}, {3050, 400}}));

    // The snapshot does not follow the chart until the next Fill.
    GetKontoHanterare().FindAccount(1930)->m_BookBalance = CNum2(1.0);
    EXPECT_EQ(Value(buf.FindEntry(1930)->m_Current), 1000);
    buf.Fill();
    EXPECT_EQ(Value(buf.FindEntry(1930)->m_Current), 1);
}

TEST_F(KontoBufTest, SumTerms)
{
    struct Case
    {
        const char* formula;
        bool ok;
        double amount;
    } const cases[] = {
        {"=K1910..1919", true, 111},        // whole keys: 19101 and the others are not 1910..1919
        {"=K1910..1919+1930", true, 1111},  // the second term reuses K
        {"=KF1910+1930", true, 950},        // ... and the previous year
        {"=K1910--K1930", true, 1100},      // the second "-" flips the operator back
        {"=K1910-1930", true, -900},
        {"=K19101..19109", true, 9},        // 19101 and 19102, not 191010
        {"=K1920", true, 0},
        {"=k 1910 +b1930", true, 1100},
        {"=B3000..3799-B3050", true, -4950},
        {"=1910", false, 0},                // the first term needs a set letter
        {"=K191", false, 0},
        {"=K1910*2", false, 0},
        {"=K1910..", false, 0},
        {"=K1910.. 1919", false, 0},
        {"=K1910+", false, 0},
        {"=K1234567", false, 0},            // a seventh digit is left over
        {"=", false, 0},
        {"", false, 0},
        {"K1910", false, 0},
    };
    CKontoBuf buf;
    for (const Case& c : cases) {
        CNum2 amount(5.0);
        const int errorsBefore = NumErrorCount;
        EXPECT_EQ(buf.SumTerms(c.formula, amount), c.ok) << c.formula;
        EXPECT_EQ(Value(amount), c.amount) << c.formula;
        EXPECT_EQ(amount.IsError(), !c.ok) << c.formula;
        EXPECT_EQ(NumErrorCount - errorsBefore, c.ok ? 0 : 1) << c.formula << ": one number error per syntax error";
    }
}

TEST_F(KontoBufTest, EvaluateFormula)
{
    struct Case
    {
        const char* formula;
        int signMode;
        bool ok;
        double amount;
        bool error;
    } const cases[] = {
        {"K1910", 0, true, 112, false},               // with 19101, 191010 and 19102
        {"K1910..1919", 0, true, 123, false},           // four-digit ranges take 19101 and 191010
        {"K19101..19109", 0, true, 9, false},           // whole keys above 9999
        {"K!1910..1919,1930", 0, true, 1123, false},
        {"K-1910", 0, true, -112, false},
        {"K2440", 0, true, 300, false},                 // liabilities with the sign turned
        {"K!2440", 0, true, -300, false},
        {"KF2440", 0, true, 250, false},
        {"K3010", 0, true, 5000, false},                // income as a positive amount
        {"K3000..3999", 0, true, 5650, false},
        {"K3000..3999", 1, true, 450, false},           // debit amounts only
        {"K3000..3999", -1, true, 5200, false},         // credit amounts only
        {"K1910..1919,2440", 0, true, 177, false},      // a 2xxx range turns the whole result
        {"B3000..3799", 0, true, 5350, false},          // 3011's credit part lies under 2990
        {"B!2990", 0, true, -200, false},
        {"=K1910+1930", 0, true, 1100, false},          // handed to SumTerms
        {"K1910,", 0, true, 112, false},
        {"K1910x", 0, false, 112, false},               // stops with the sum so far
        {"K1910,1930x", 0, false, 1112, false},
        {"K1910,abc", 0, false, 112, false},
        {"K191", 0, false, 0, false},
        {"K", 0, false, 0, true},
        {"Kx1910", 0, false, 0, true},
        {"X1910", 0, false, 0, true},
        {"K 1910", 0, false, 0, true},
        {"=K191", 0, false, 0, true},
    };
    CKontoBuf buf;
    for (const Case& c : cases) {
        CNum2 amount(5.0);
        EXPECT_EQ(buf.EvaluateFormula(c.formula, amount, c.signMode, nullptr), c.ok) << c.formula;
        EXPECT_EQ(Value(amount), c.amount) << c.formula << " sign mode " << c.signMode;
        EXPECT_EQ(amount.IsError(), c.error) << c.formula;
    }
}

// An "=" formula keeps the sign mode: each account's amount counts in the debit part (above
// zero) or in the credit part (below zero) before its term's operator applies, so the two
// parts add up to the balance.
TEST_F(KontoBufTest, TermFormulasKeepTheSignMode)
{
    struct Case
    {
        const char* formula;
        double balance, debit, credit;
    } const cases[] = {
        {"=K3010..3050", -4750, 450, -5200},            // 3012 and 3050 debit, 3010 and 3011 credit
        {"=K1930-K2440", 1300, 1000, 300},              // a subtracted credit balance adds to the credit part
        {"=K1910+3011-3012", -150, 50, -200},
        {"=B3010+2990", -5150, 0, -5150},               // a base account's sum counts by its own sign
        {"=KF1910+2440", -200, 50, -250},
    };
    CKontoBuf buf;
    for (const Case& c : cases) {
        CNum2 balance, debit, credit;
        ASSERT_TRUE(buf.EvaluateFormula(c.formula, balance, 0, nullptr)) << c.formula;
        ASSERT_TRUE(buf.EvaluateFormula(c.formula, debit, 1, nullptr)) << c.formula;
        ASSERT_TRUE(buf.EvaluateFormula(c.formula, credit, -1, nullptr)) << c.formula;
        EXPECT_EQ(Value(balance), c.balance) << c.formula;
        EXPECT_EQ(Value(debit), c.debit) << c.formula;
        EXPECT_EQ(Value(credit), c.credit) << c.formula;
        CNum2 sum;
        CNum::Add(debit, credit, sum);
        EXPECT_EQ(Value(sum), Value(balance)) << c.formula;
    }
}

TEST_F(KontoBufTest, TraceListsTheVisitedAccounts)
{
    CKontoBuf buf;
    CKontoBufTrace trace;
    CNum2 amount;
    ASSERT_TRUE(buf.EvaluateFormula("K3000..3999", amount, -1, &trace));
    EXPECT_FALSE(trace.m_PreviousYear || trace.m_Exclamation || trace.m_Minus || trace.m_BSet);
    ASSERT_TRUE(trace.m_Records);
    std::vector<std::pair<int, CString>> records;
    for (const CARSparaKontoInfo& r : *trace.m_Records)
        records.emplace_back(r.m_Account, r.m_Amount.FormatText(NUMFMT_PLAIN, '.'));
    // Debit balances are left out by the sign mode and listed with an empty amount.
    EXPECT_EQ(records, (std::vector<std::pair<int, CString>>{
                           {3010, "5000.00"}, {3011, "200.00"}, {3012, ""}, {3050, ""}}));
    // An own-account trace names the base account each balance counts under (the credit base
    // account for a credit balance), not the account again.
    std::vector<int> bases;
    for (const CARSparaKontoInfo& r : *trace.m_Records)
        bases.push_back(r.m_BaseAccount);
    EXPECT_EQ(bases, (std::vector<int>{3010, 2990, 3010, 3050}));

    ASSERT_TRUE(buf.EvaluateFormula("BF-3000..3799", amount, 0, &trace));
    EXPECT_TRUE(trace.m_PreviousYear && trace.m_Minus && trace.m_BSet && !trace.m_Exclamation);
    ASSERT_EQ(trace.m_Records->size(), 4u); // 3010, 3011, 3012 and 3050
    EXPECT_EQ((*trace.m_Records)[0].m_Account, 3010);
    EXPECT_EQ((*trace.m_Records)[0].m_BaseAccount, 3010);
    EXPECT_EQ(Value((*trace.m_Records)[0].m_Amount), 4000);
    EXPECT_EQ((*trace.m_Records)[1].m_Account, 3011);
    EXPECT_EQ((*trace.m_Records)[1].m_BaseAccount, 3010) << "a zero balance is attributed to the base account";
    EXPECT_EQ(Value(amount), 4000);

    // A credit balance of a B formula is attributed to the credit base account.
    ASSERT_TRUE(buf.EvaluateFormula("B!2990", amount, 0, &trace));
    ASSERT_EQ(trace.m_Records->size(), 1u);
    EXPECT_EQ((*trace.m_Records)[0].m_Account, 3011);
    EXPECT_EQ((*trace.m_Records)[0].m_BaseAccount, 2990);
    EXPECT_EQ(Value((*trace.m_Records)[0].m_Amount), -200);
}

TEST_F(KontoBufTest, RangeLists)
{
    struct InCase
    {
        int account;
        const char* ranges;
        bool in;
    } const inCases[] = {
        {1915, "1910..1919,1930", true}, {1930, "1910..1919,1930", true}, {1920, "1910..1919,1930", false},
        {1930, "1910..1919 x,1930", false}, {1930, "1910..1919,", false}, {191050, "191000..191099", true},
        {1910, "191..1919", false},       {1910, "", false},               {1910, " 1910 ", true},
    };
    for (const InCase& c : inCases)
        EXPECT_EQ(CKontoBuf::IsAccountInRangeList(c.account, c.ranges), c.in) << c.account << " in " << c.ranges;

    EXPECT_TRUE(CKontoBuf::RangeListsIntersect("1000..1999", "2000,1950"));
    EXPECT_TRUE(CKontoBuf::RangeListsIntersect("3000,4000..4999", "4999..5999"));
    EXPECT_FALSE(CKontoBuf::RangeListsIntersect("1000..1899", "1950"));
    EXPECT_FALSE(CKontoBuf::RangeListsIntersect("1999..1000", "1000..1999"));
    EXPECT_FALSE(CKontoBuf::RangeListsIntersect("", "1000"));
}

TEST_F(KontoBufTest, HasAmountInRanges)
{
    CKontoBuf buf;
    EXPECT_TRUE(buf.HasAmountInRanges("3000..3099"));
    EXPECT_TRUE(buf.HasAmountInRanges("  2990  "));
    EXPECT_FALSE(buf.HasAmountInRanges("4000..4999"));
    EXPECT_FALSE(buf.HasAmountInRanges(""));

    // A previous-year amount alone counts; a balance in error does not.
    GetKontoHanterare().GetOrCreateAccount(4010)->m_PrevYearBalance = CNum2(1.0);
    CKonto* broken = GetKontoHanterare().GetOrCreateAccount(5010);
    broken->m_BaseAccount = 5010;
    broken->m_BookBalance.SetError();
    broken->m_PrevYearBalance.SetEmpty();
    GetKontoHanterare().FindAccount(4010)->m_BaseAccount = 4010;
    buf.Fill();
    EXPECT_TRUE(buf.HasAmountInRanges("4000..4999"));
    EXPECT_FALSE(buf.HasAmountInRanges("5000..5999"));
}

TEST(PPtrArrayTest, GrowsInStepsAndOwnsItsEntries)
{
    CPPtrArray<CKontoBufEntry2> a(100, 100);
    EXPECT_EQ(a.GetCapacity(), 100);
    a.SetAt(100, new CKontoBufEntry2);
    EXPECT_EQ(a.GetCapacity(), 200);
    EXPECT_EQ(a.GetCount(), 101);
    EXPECT_EQ(a[5], nullptr);
    a.SetAt(100, new CKontoBufEntry2); // deletes the entry it replaces
    a.SetCapacity(50);
    EXPECT_EQ(a.GetCount(), 50);
    EXPECT_EQ(a[100], nullptr);
    a.Add(new CKontoBufEntry2);
    EXPECT_EQ(a.GetCount(), 51);
    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
}

} // namespace

namespace {

// The B set as (key, current, previous) triples.
std::vector<std::string> BSet(const CKontoBuf& buf)
{
    std::vector<std::string> out;
    for (int i = 0; i < buf.GetBSet().GetCount(); ++i) {
        const CKontoBufEntry2& e = *buf.GetBSet()[i];
        out.push_back(std::to_string(e.m_Key) + " " + std::string(e.m_Current.FormatText(0, '.')) + " " +
                      std::string(e.m_Previous.FormatText(0, '.')));
    }
    return out;
}

TEST_F(KontoBufTest, UpdateAccountGivesWhatAFillWould)
{
    CKontoBuf buf;
    EXPECT_FALSE(buf.UpdateAccount(1930)) << "not filled";
    buf.Fill();
    CKontoHanterare& chart = GetKontoHanterare();
    // 3011 and 3012 move between their base account and the one for credit balances.
    const std::pair<int, double> changes[] = {{1930, 5.5}, {3011, 300}, {3012, -75.25}, {19101, 0}, {3011, -1}};
    for (const auto& [number, balance] : changes) {
        chart.FindAccount(number)->m_BookBalance = CNum2(balance);
        EXPECT_TRUE(buf.UpdateAccount(number)) << number;
    }
    chart.FindAccount(3050)->m_PrevYearBalance = CNum2(12.0);
    EXPECT_TRUE(buf.UpdateAccount(3050));
    CKontoBuf filled;
    filled.Fill();
    EXPECT_EQ(BSet(buf), BSet(filled));
    EXPECT_EQ(buf.FindEntry(3012)->m_Current.FormatText(0, '.'), CString("-75.25"));

    // What it cannot follow is left to a new Fill.
    EXPECT_FALSE(buf.UpdateAccount(4711)) << "not in the chart";
    chart.FindAccount(3050)->m_BaseAccount = 3000;
    EXPECT_FALSE(buf.UpdateAccount(3050)) << "another base account";
    chart.GetOrCreateAccount(3060)->m_BaseAccount = 3060;
    EXPECT_FALSE(buf.UpdateAccount(3060)) << "not in the snapshot";
}

} // namespace
