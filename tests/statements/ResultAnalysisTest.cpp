// The result analysis over a chart in memory: which row an account lands in, the rounding to the
// report unit, the percent and change texts, and the layout on the recording device with and
// without the budget column.

#include "../print/PrintoutTestSupport.h"

#include "statements/ResultatAnalys.h"

#include <map>
#include <string>

namespace {

using Texts = std::vector<CString>;

// Rows of the analysis.
constexpr int kIncomeWork = 0;
constexpr int kOtherIncome = 1;
constexpr int kGrants = 2;
constexpr int kIncomeTotal = 3;
constexpr int kMaterials = 4;
constexpr int kValueAdded = 8;
constexpr int kValueAddedPercent = 9;
constexpr int kResultBeforeDepreciation = 40;
constexpr int kLastRow = 47;

class ResultAnalysisTest : public PrintoutTest
{
protected:
    // A closing with a previous year to compare with, unless a test takes it away.
    void SetUp() override
    {
        PrintoutTest::SetUp();
        GetBokfData().m_PrevYearStart = CPDate(2022, 1, 1);
        GetBokfData().m_PrevYearEnd = CPDate(2022, 12, 31);
    }
    void TearDown() override
    {
        GetBokfData().m_BalanceSheetUnit = 0;
        PrintoutTest::TearDown();
    }
    // An account on a base account, balances in ledger sign (income negative).
    static CKonto* Ledger(int number, int base, double current, double previous = 0, double budget = 0)
    {
        CKonto* k = GetKontoHanterare().GetOrCreateAccount(number);
        k->m_Name = "Konto " + std::to_string(number);
        k->m_BaseAccount = base;
        k->m_BookBalance = CNum2(current);
        k->m_PrevYearBalance = CNum2(previous);
        k->m_Budget = CNum2(budget);
        return k;
    }
    static void Unit(int unit) { GetBokfData().m_BalanceSheetUnit = unit; }
    static CNum Amount(double value) { return CNum(value); }

    std::vector<CPrintedPage> Run(CResultatAnalys& analysis)
    {
        CPrintHandler job;
        job.AddWithHeader(&analysis, 0);
        job.AddPrintDataRef(&analysis, 0);
        std::vector<CPrintedPage> pages = Layout(job);
        for (int p : {0, 49, 66, 83, 100})
            m_x[p] = X(job, p);
        return pages;
    }
    static Texts LineTexts(const CPrintedPage& page, const char* text)
    {
        Texts out;
        if (const CPlacedText* t = page.Find(text))
            for (const CPlacedText* o : page.LineOf(*t))
                out.push_back(o->text);
        return out;
    }
    std::map<int, int> m_x;
};

TEST_F(ResultAnalysisTest, AccountsLandInTheRowOfTheirBaseAccount)
{
    const struct
    {
        const char* base;
        int row;  // -1: no row
    } cases[] = {
        {"3985", kGrants}, {"3975", kOtherIncome}, {"3990", kOtherIncome}, {"3000", kIncomeWork},
        {"4650", 5},       {"7450", 14},           {"8499", 46},           {"0", -1},
        {"12000", -1},     {"8500", -1},           {"999", -1},            {"2999", -1},
    };
    CResultatAnalys analysis(0);
    for (const auto& c : cases) {
        const ResultAnalysisRow* row = analysis.FindRowForAccount(c.base);
        EXPECT_EQ(row, c.row < 0 ? nullptr : &analysis.Row(c.row)) << c.base;
    }

    // The balances enter negated, the account's own number does not count.
    Ledger(3985, 3985, -1000, -800, -900);
    Ledger(3975, 3975, -200);
    Ledger(12000, 12000, -5000);
    Ledger(1500, 0, -7000);
    Ledger(4010, 4010, 0, 0, 0);
    CResultatAnalys built(1);
    EXPECT_EQ(built.Row(kGrants).current, Amount(1000));
    EXPECT_EQ(built.Row(kGrants).previous, Amount(800));
    EXPECT_EQ(built.Row(kGrants).budget, Amount(900));
    EXPECT_EQ(built.Row(kOtherIncome).current, Amount(200));
    EXPECT_EQ(built.Row(kIncomeTotal).current, Amount(1200));
    EXPECT_EQ(built.Row(kResultBeforeDepreciation).current, Amount(1200));
    EXPECT_EQ(built.Row(kLastRow).current, Amount(1200));
    EXPECT_EQ(built.Row(kMaterials).current, Amount(0));
}

TEST_F(ResultAnalysisTest, RoundingToTheUnitAndTheMembersSum)
{
    // The closing's unit setting: 0 kronor, 1 thousands, 2 millions. In kronor the amount
    // stays as it is for the sums and prints rounded to whole kronor.
    const struct
    {
        int unit;
        double amount;
        const char* printed;
        double inKronor;
    } cases[] = {
        {0, 1499.5, "1 500", 1499.5}, {0, -250.25, "-250", -250.25},  {0, 0, "0", 0},
        {1, 1499, "1", 1000},         {1, 1500, "2", 2000},           {1, 1500.99, "2", 2000},
        {1, -1500, "-2", -2000},      {1, -1499, "-1", -1000},        {1, 0, "0", 0},
        {2, 2500000, "3", 3000000},   {2, 2499999, "2", 2000000},
    };
    for (const auto& c : cases) {
        Unit(c.unit);
        EXPECT_EQ(FormatUnitAmount(Amount(c.amount)), c.printed) << c.unit << " " << c.amount;
        EXPECT_EQ(RoundToAmountUnit(Amount(c.amount), false).AsDouble(), c.inKronor) << c.unit << " " << c.amount;
    }
    CNum error;
    error.SetErrorQuiet();
    EXPECT_EQ(FormatUnitAmount(error), "#");

    // In thousands two members of 1 499 and 1 500 print 1 and 2 and their sum 3.
    Unit(1);
    Ledger(4010, 4010, 1499);
    Ledger(4610, 4610, 1500);
    CResultatAnalys analysis(0);
    std::vector<CPrintedPage> pages = Run(analysis);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(LineTexts(pages[0], "Materialkostnader"), (Texts{"Materialkostnader", "-1", "0"}));
    EXPECT_EQ(LineTexts(pages[0], "Legoarbeten"), (Texts{"Legoarbeten", "-2", "0"}));
    EXPECT_EQ(LineTexts(pages[0], "Summa varukostnader"), (Texts{"Summa varukostnader", "-3", "*", "0"}));
    EXPECT_TRUE(pages[0].Has("Förädlingsvärde (kkr)"));
    EXPECT_TRUE(pages[0].Has("Belopp i kkr"));
}

TEST_F(ResultAnalysisTest, PercentAndChangeTexts)
{
    const struct
    {
        double part;
        double whole;
        const char* percent;
    } shares[] = {
        {350000, 1000000, "35,00 %"}, {0, 0, ""},   {350000, 0, "*"},   {-1, 100, "*"},
        {0, 100, "0,00 %"},           {200, 1, ">>"}, {-200, -1, ">>"},
    };
    for (const auto& s : shares)
        EXPECT_EQ(AppendPercentSign(PercentOf(Amount(s.part), Amount(s.whole))), s.percent)
            << s.part << " of " << s.whole;
    const struct
    {
        double previous;
        double current;
        const char* change;
    } changes[] = {
        {-100000, -50000, "50,0 %"}, {0, 10000, "*"},     {100, 2000000, ">>"}, {-100, 0, "*"},
        {0, 0, ""},                 {1000, 1500, "50,0 %"}, {1000, 500, "-50,0 %"}, {-100, -2000000, "<<"},
    };
    for (const auto& c : changes)
        EXPECT_EQ(AppendPercentSign(PercentChange(Amount(c.current), Amount(c.previous))), c.change)
            << c.previous << " to " << c.current;
    for (const char* marker : {"<<", ">>", "#", "+", "-", "*", ""})
        EXPECT_EQ(AppendPercentSign(marker), marker);

    // The percent row: value added's share of income, "#" without its two members.
    Ledger(3010, 3010, -1000000);
    Ledger(4010, 4010, 650000);
    CResultatAnalys analysis(0);
    EXPECT_EQ(analysis.Row(kValueAdded).current, Amount(350000));
    EXPECT_EQ(analysis.Row(kValueAddedPercent).GetPercentText(0), "35,00");
    EXPECT_EQ(analysis.Row(kValueAddedPercent).GetPercentText(1), "");
    EXPECT_EQ(analysis.Row(kIncomeWork).GetPercentText(0), "#");
    // A percent row without exactly two members becomes a sum row.
    ResultAnalysisRow odd;
    odd.percentRow = 1;
    odd.members = {&analysis.Row(kIncomeWork)};
    odd.Recompute();
    EXPECT_EQ(odd.percentRow, 0);
    EXPECT_EQ(odd.current, Amount(1000000));
}

TEST_F(ResultAnalysisTest, TheLayoutWithoutAndWithBudget)
{
    Ledger(3010, 3010, -1000000, -800000, -900000);
    Ledger(4010, 4010, 650000, 600000, 500000);
    Ledger(3985, 3985, 0, 0, -5000);  // a budget alone
    const struct
    {
        int withBudget;
        int current, change, previous, budget;  // -1: not printed
    } cases[] = {{0, 66, 83, 100, -1}, {1, 49, 66, 83, 100}};
    for (const auto& c : cases) {
        CResultatAnalys analysis(c.withBudget);
        std::vector<CPrintedPage> pages = Run(analysis);
        ASSERT_EQ(pages.size(), 1u) << c.withBudget;
        const CPrintedPage& page = pages[0];
        EXPECT_TRUE(page.Has("Resultatanalys"));
        const CPlacedText* heading = page.Find("Belopp i kr");
        ASSERT_NE(heading, nullptr);
        EXPECT_TRUE(heading->font.lfItalic);
        EXPECT_TRUE(page.Has("Utfall 2023"));
        EXPECT_TRUE(page.Has("Utfall 2022"));
        EXPECT_TRUE(page.Has("Förändring %"));
        EXPECT_EQ(page.Has("Budget 2023"), c.withBudget == 1);
        auto right = [&](const char* line, const char* text) {
            for (const CPlacedText* o : page.LineOf(*page.Find(line)))
                if (o->text == text)
                    return o->rect.right;
            return -1;
        };
        EXPECT_NEAR(right("Summa intäkter", "1 000 000"), m_x[c.current], 30);
        EXPECT_NEAR(right("Summa intäkter", "25,0 %"), m_x[c.change], 30);
        EXPECT_NEAR(right("Summa intäkter", "800 000"), m_x[c.previous], 30);
        EXPECT_NEAR(right("Förädlingsvärde (%)", "35,00 %"), m_x[c.current], 30);
        EXPECT_NEAR(right("Förädlingsvärde (%)", "25,00 %"), m_x[c.previous], 30);
        if (c.withBudget) {
            EXPECT_NEAR(right("Summa intäkter", "905 000"), m_x[100], 30);
            EXPECT_NEAR(right("Erhållna bidrag", "5 000"), m_x[100], 30);
        }
        // The budget keeps its row printed even without the budget column.
        EXPECT_EQ(LineTexts(page, "Erhållna bidrag").size(), c.withBudget ? 4u : 3u);
        // Computed rows print bold, with zeros, always; empty account rows do not print.
        const CPlacedText* zeroSum = page.Find("Summa personalkostnader");
        ASSERT_NE(zeroSum, nullptr);
        EXPECT_GT(zeroSum->font.lfWeight, FW_NORMAL);
        EXPECT_EQ(LineTexts(page, "Summa personalkostnader").size(), c.withBudget ? 4u : 3u);
        EXPECT_LE(page.Find("Materialkostnader")->font.lfWeight, FW_NORMAL);
        EXPECT_FALSE(page.Has("Löner arbetare"));
        EXPECT_TRUE(page.Has("Resultat före bokslutsdisp och skatt"));
    }
}

// A first fiscal year has nothing to compare with: neither the previous year's column nor the
// change prints, and the year's amounts (and the budget's) stand at the right edge.
TEST_F(ResultAnalysisTest, AFirstFiscalYearPrintsTheYearAlone)
{
    GetBokfData().m_PrevYearStart = CPDate();
    GetBokfData().m_PrevYearEnd = CPDate();
    Ledger(3010, 3010, -1000000, 0, -900000);
    Ledger(4010, 4010, 650000, 0, 500000);
    const struct
    {
        int withBudget;
        int current;  // the year's column, its right edge
    } cases[] = {{0, 100}, {1, 83}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withBudget);
        CResultatAnalys analysis(c.withBudget);
        std::vector<CPrintedPage> pages = Run(analysis);
        ASSERT_EQ(pages.size(), 1u);
        const CPrintedPage& page = pages[0];
        EXPECT_TRUE(page.Has("Utfall 2023"));
        EXPECT_FALSE(page.Has("Utfall 2022"));
        EXPECT_FALSE(page.Has("Förändring %"));
        EXPECT_FALSE(page.Has("*"));
        EXPECT_EQ(page.Has("Budget 2023"), c.withBudget == 1);
        const Texts income = c.withBudget ? Texts{"Summa intäkter", "1 000 000", "900 000"}
                                          : Texts{"Summa intäkter", "1 000 000"};
        EXPECT_EQ(LineTexts(page, "Summa intäkter"), income);
        // Value added 350 000 of 1 000 000, and of the budget 400 000 of 900 000.
        const Texts percent = c.withBudget ? Texts{"Förädlingsvärde (%)", "35,00 %", "44,44 %"}
                                           : Texts{"Förädlingsvärde (%)", "35,00 %"};
        EXPECT_EQ(LineTexts(page, "Förädlingsvärde (%)"), percent);
        const CPlacedText* amount = nullptr;
        for (const CPlacedText* o : page.LineOf(*page.Find("Summa intäkter")))
            if (o->text == "1 000 000")
                amount = o;
        ASSERT_NE(amount, nullptr);
        EXPECT_NEAR(amount->rect.right, m_x[c.current], 30);
    }
}

} // namespace
