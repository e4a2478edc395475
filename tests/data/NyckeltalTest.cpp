/*
 * Checks how amounts are looked up by reference text and how the eight key ratios are computed,
 * formatted and announced. The first fixture fills the two text maps of a CSaldoFromRadID by hand
 * and reads them back. The second installs FakeStatements as the source of statement rows, lets a
 * CNyckeltalsHandler compute from it and compares the texts. The last values of the ratios outlive
 * a handler and decide which changes are announced, so the fixture resets them before and after
 * each test. The source, the number separators and the closing data are global as well and are set
 * up and put back the same way.
 */
#include "data/Nyckeltal.h"

#include "data/BokfData.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// ---- amounts by reference ---------------------------------------------------------------------

class SaldoFromRadIDTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The cached texts are read with the current separators, so the decimal comma must be set
        // for \"1500,50\" to become 1500.5.
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
        // Each text holds the current amount, a tab and the previous amount. Entry \"e\" has a
        // text that is no number, for the case of an amount in error.
        m_cache.m_ReferenceAmountsA = {{"a", "1500,50\t-200"}, {"b", "10\t20"}, {"z", "0\t0"}, {"e", "x\t"}};
        m_cache.m_ReferenceAmountsB = {{"a", "7\t8"}};
    }
    void TearDown() override { ResetNumberSettings(); }

    CSaldoFromRadID m_cache;
};

TEST_F(SaldoFromRadIDTest, NewInstanceKnowsTheEightKeyRatios)
{
    CSaldoFromRadID fresh;
    EXPECT_FALSE(fresh.m_Computed);
    ASSERT_EQ(fresh.m_KeyRatioTexts.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(fresh.m_KeyRatioTexts.count(CSaldoFromRadID::KeyRatioName(i)), 1u) << i;
    EXPECT_EQ(CSaldoFromRadID::KeyRatioName(2), "Räntabilitet på sysselsatt kapital i  %");
    // Valid indexes are 0 to 7; one outside them gives an empty name instead of failing.
    EXPECT_EQ(CSaldoFromRadID::KeyRatioName(8), "");
    EXPECT_EQ(CSaldoFromRadID::KeyRatioName(-1), "");
}

TEST_F(SaldoFromRadIDTest, CachedAmountComesFromMapA)
{
    CNum2 n(3.0);
    EXPECT_FALSE(m_cache.GetCachedAmount("", n));
    // An empty reference empties the amount, while an unknown one leaves it alone: below, 3.0 is
    // still 3.0 after the lookup of \"missing\".
    EXPECT_TRUE(n.IsEmpty());
    n = CNum2(3.0);
    EXPECT_FALSE(m_cache.GetCachedAmount("missing", n));
    EXPECT_EQ(n.AsDouble(), 3.0);
    EXPECT_TRUE(m_cache.GetCachedAmount("a", n));
    // Of \"1500,50\\t-200\" only the part before the tab is used here.
    EXPECT_EQ(n.AsDouble(), 1500.5);
}

// The part before the point selects the map and the ids after it, separated by tabs, are added up.
// \"K.a\\tb\" gives 1500.5 + 10 = 1510.5 and -200 + 20 = -180. The result follows the last id
// alone, so a missing first id still ends in true while a missing last id gives false with the sum
// so far.
TEST_F(SaldoFromRadIDTest, RowAmounts)
{
    struct Case
    {
        const char* reference;
        bool found;
        double current;
        double previous;
        bool empty;
    } const cases[] = {
        {"K.a", true, 1500.5, -200, false},
        {"K.a\tb", true, 1510.5, -180, false},
        {"K.a\tmissing", false, 1500.5, -200, false}, // a's amounts, but the last id is missing
        {"K.missing\ta", true, 1500.5, -200, false},
        {"bk.b", true, 10, 20, false},                 // a K anywhere in the prefix, any case
        {"RR.a", true, 7, 8, false},                   // other prefixes read map B
        {"RR.b", false, 0, 0, true},
        {"K.", false, 0, 0, true},
        {"Ka", false, 0, 0, true},
        {"STYRELSEORDF.", false, 0, 0, true},
        {"Aukt. rev.", false, 0, 0, true},
        {"", false, 0, 0, true},
    };
    for (const Case& c : cases) {
        // Both start at 1.0, so an expected 0 shows that the call has overwritten the argument
        // even when nothing was found.
        CNum2 current(1.0);
        CNum2 previous(1.0);
        EXPECT_EQ(m_cache.GetRowAmounts(c.reference, current, previous), c.found) << c.reference;
        EXPECT_EQ(current.AsDouble(), c.current) << c.reference;
        EXPECT_EQ(previous.AsDouble(), c.previous) << c.reference;
        EXPECT_EQ(current.IsEmpty(), c.empty) << c.reference;
    }
}

TEST_F(SaldoFromRadIDTest, NonZeroAmountInAList)
{
    // z is 0 in both years, so the answer comes from b with 10 and 20, which also shows that a
    // blank after the comma is accepted.
    EXPECT_TRUE(m_cache.HasNonZeroAmount("K.z, K.b"));
    EXPECT_FALSE(m_cache.HasNonZeroAmount("K.z"));
    EXPECT_FALSE(m_cache.HasNonZeroAmount("K.z,,K.a")) << "the list ends at its first empty reference";
    EXPECT_FALSE(m_cache.HasNonZeroAmount("K.e")) << "an amount in error counts as none";
    EXPECT_TRUE(m_cache.HasNonZeroAmount(" RR.a "));
    EXPECT_FALSE(m_cache.HasNonZeroAmount(""));
}

// ---- key ratios -------------------------------------------------------------------------------

class FakeStatements : public CNyckeltalSource
{
public:
    // The options are kept in call order, so a test can check which kind of calculation was asked
    // for and how many times.
    void RecalculateIncomeStatement(int options) override { incomeRecalcs.push_back(options); }
    void RecalculateBalanceSheet(int options) override { balanceRecalcs.push_back(options); }
    bool GetIncomeStatementRow(const char* name, CNum& amount) override { return Find(income, name, amount); }
    bool GetBalanceSheetRow(const char* name, CNum& amount) override
    {
        // A balance sheet last calculated in another way looks as if the row did not exist, so a
        // ratio that skips its own calculation gets a wrong text and the test fails.
        return BalanceSheetAsTheRatiosCalculateIt() && Find(balance, name, amount);
    }
    bool GetFunctionStatementRow(const char* name, CNum& amount) override { return Find(function, name, amount); }
    CNum2 GetBalanceSheetTotal() override { return BalanceSheetAsTheRatiosCalculateIt() ? CNum2(total) : CNum2(); }
    CString GetNumberOfAShares() override { return aShares; }
    CString GetNumberOfBShares() override { return bShares; }
    void OnKeyRatioChanged(const char* name) override
    {
        // The notice is recorded before the callback runs, so the list is already up to date when
        // the callback starts calculations or requests of its own.
        notices.emplace_back(name);
        if (onNotice)
            onNotice();
    }

    // With calculatedOnly, the balance sheet holds the amounts only after a calculation of the
    // ratios' kind (6) and no other since, as the templates do.
    bool BalanceSheetAsTheRatiosCalculateIt() const
    {
        // Only the latest calculation counts: after 6 the amounts are there, after 6, 2 they are
        // gone, and after 6, 2, 6 they are back.
        return !calculatedOnly || (!balanceRecalcs.empty() && balanceRecalcs.back() == 6);
    }

    static bool Find(const std::map<std::string, double>& rows, const char* name, CNum& amount)
    {
        auto it = rows.find(name);
        // A missing row returns false and leaves the amount as it was, which is different from a
        // row that holds 0.
        if (it == rows.end())
            return false;
        amount = CNum6(it->second);
        return true;
    }

    std::map<std::string, double> income, balance, function;
    double total = 0;
    CString aShares, bShares;
    std::vector<int> incomeRecalcs, balanceRecalcs;
    bool calculatedOnly = false;
    std::vector<std::string> notices;
    std::function<void()> onNotice;
};

class NyckeltalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetBokfData().Reset();
        // The year decides how much of the untaxed reserves counts as equity: 78 % for 2013, and
        // 72 % for the 2008 start that one test sets.
        GetBokfData().m_FiscalYearStart = CPDate(2013, 1, 1);
        GetBokfData().m_IncomeStatementForm.SetValue(0);
        SetDecimalSeparator('.');
        // The last values are shared by all handlers. Left over from an earlier test, they would
        // suppress notices or cause extra ones here.
        CNyckeltalsHandler::ResetLastValuesForTesting();
        SetNyckeltalSource(&m_source);
    }
    void TearDown() override
    {
        // The source must be taken away before m_source is destroyed with the fixture.
        SetNyckeltalSource(nullptr);
        CNyckeltalsHandler::ResetLastValuesForTesting();
        ResetNumberSettings();
        GetBokfData().Reset();
    }
    static CString Text(CNyckeltalsHandler& h, int index)
    {
        // The text starts as \"unset\", so a ratio that was never written is told apart from one
        // whose text is empty.
        CString text = "unset";
        EXPECT_TRUE(h.GetKeyRatioText(CSaldoFromRadID::KeyRatioName(index), text));
        return text;
    }

    FakeStatements m_source;
};

TEST_F(NyckeltalTest, ProfitMargin)
{
    struct Case
    {
        double result;
        double netSales;
        const char* text;
    } const cases[] = {
        {150000, 1000000, "15.0"}, {150000, 3000000, "5.0"}, {1, 300, "0.3"}, {-1, 300, "-0.3"}, {150000, 0, ""},
    };
    for (const Case& c : cases) {
        m_source.income = {{"Resultat efter finansiella poster", c.result}, {"Nettoomsättning", c.netSales}};
        // A handler goes on answering with the values it has computed, so each case needs a new
        // one. The text is result x 100 / net sales with one decimal: 1 x 100 / 300 = 0.33 becomes
        // \"0.3\". Net sales of 0 give an empty text instead of a division.
        CNyckeltalsHandler h;
        h.Compute(true);
        EXPECT_EQ(Text(h, 0), c.text) << c.result << " / " << c.netSales;
    }
    // Without the net-sales row the ratio is not computed at all.
    m_source.income = {{"Resultat efter finansiella poster", 1}};
    CNyckeltalsHandler h;
    h.Compute(true);
    EXPECT_EQ(Text(h, 0), "");
}

TEST_F(NyckeltalTest, EarningsPerShareNeedsShares)
{
    m_source.income = {{"Årets resultat", 150000}};
    CNyckeltalsHandler none;
    none.Compute(true);
    EXPECT_EQ(Text(none, 1), "");

    // The two kinds of shares are added to form the divisor, 1000 + 499 = 1499, and the result is
    // shown without decimals.
    m_source.aShares = "1000";
    m_source.bShares = "499";
    CNyckeltalsHandler h;
    h.Compute(true);
    EXPECT_EQ(Text(h, 1), "100"); // 150000 / 1499 = 100.07
}

TEST_F(NyckeltalTest, EquityRatioAndBalanceTotal)
{
    m_source.balance = {{"Eget Kapital", 400000}, {"Obeskattade reserver", 100000}};
    m_source.total = 1000000;
    CNyckeltalsHandler h;
    h.Compute(true);
    EXPECT_EQ(Text(h, 3), "47.8"); // (400 000 + 100 000 x 78 %) x 100 / 1 000 000
    EXPECT_EQ(Text(h, 6), "1000000");

    GetBokfData().m_FiscalYearStart = CPDate(2008, 1, 1); // 28 %
    CNyckeltalsHandler older;
    older.Compute(true);
    // At 28 % tax, 72 % of the reserves count: (400 000 + 72 000) x 100 / 1 000 000 = 47.2.
    EXPECT_EQ(Text(older, 3), "47.2");

    // With a total of 0 the ratio has no divisor and becomes empty, whereas the total itself is
    // still shown as \"0\".
    m_source.total = 0;
    CNyckeltalsHandler noTotal;
    noTotal.Compute(true);
    EXPECT_EQ(Text(noTotal, 3), "");
    EXPECT_EQ(Text(noTotal, 6), "0");
}

TEST_F(NyckeltalTest, ReturnOnCapitalEmployedByForm)
{
    // The 22 000 deducted below is the tax part, 22 %, of the reserves of 100 000, and the 50 000
    // owed to credit institutions is added back because it is part of the capital employed.
    m_source.total = 1000000;
    m_source.balance = {{"Avsättningar", 100000},
                        {"Kortfristiga skulder", 200000},
                        {"Obeskattade reserver", 100000},
                        {"Skulder till kreditinstitut", 50000}};
    // Capital employed: 1 000 000 - 100 000 - 200 000 - 22 000 + 50 000 = 728 000.
    const std::map<std::string, double> rows = {{"Rörelseresultat", 70000},
                                                {"Resultat från andelar i koncernföretag", 1000},
                                                {"Ränteintäkter och liknande resultatposter", 2000},
                                                {"Övriga ränteintäkter och liknande resultatposter", 30000}};
    m_source.income = rows;
    CNyckeltalsHandler byNature;
    byNature.Compute(true);
    // By nature the first interest row is used: 70 000 + 1 000 + 2 000 = 73 000. The row with 30
    // 000 is present but must not be counted.
    EXPECT_EQ(Text(byNature, 2), "10.0"); // 73 000 x 100 / 728 000
    EXPECT_EQ(Text(byNature, 4), "70000");
    EXPECT_EQ(m_source.incomeRecalcs, std::vector<int>{7});

    // By function the rows come from the function-classified statement, with the other
    // interest row.
    GetBokfData().m_IncomeStatementForm.SetValue(1);
    // The ordinary statement is emptied, so a value can come only from the function-classified
    // rows.
    m_source.income.clear();
    m_source.function = rows;
    m_source.incomeRecalcs.clear();
    CNyckeltalsHandler byFunction;
    byFunction.Compute(true);
    // Here the 30 000 row replaces the 2 000 row: 70 000 + 1 000 + 30 000 = 101 000, which gives
    // 13.87, shown as \"13.9\".
    EXPECT_EQ(Text(byFunction, 2), "13.9"); // 101 000 x 100 / 728 000
    EXPECT_EQ(Text(byFunction, 4), "70000");
    EXPECT_TRUE(m_source.incomeRecalcs.empty());

    GetBokfData().m_IncomeStatementForm.SetValue(2);
    m_source.income = rows;
    CNyckeltalsHandler abbreviated;
    abbreviated.Compute(true);
    // Form 0 asks for calculation 7 and form 2 for calculation 15, while form 1 asks for none of
    // the ordinary statement.
    EXPECT_EQ(m_source.incomeRecalcs, std::vector<int>{15});
    EXPECT_EQ(Text(abbreviated, 2), "10.0");

    // K2 closings never show it.
    GetBokfData().m_Framework = FRAMEWORK_K2;
    // The rows and the form are those that just gave \"10.0\", so the empty text is due to the
    // framework alone.
    CNyckeltalsHandler k2;
    k2.Compute(true);
    EXPECT_EQ(Text(k2, 2), "");
}

TEST_F(NyckeltalTest, ChangesAreAnnouncedOnlyWhenNotSilent)
{
    m_source.income = {{"Rörelseresultat", 5000}, {"Nettoomsättning", 100000}};
    CNyckeltalsHandler opened;
    opened.Compute(true);
    EXPECT_TRUE(m_source.notices.empty());
    // A silent computation still stores the last values; otherwise the next handler would announce
    // 5000 as a change.
    EXPECT_EQ(CNyckeltalsHandler::GetLastValue(4), 5000);

    // A new instance computes on its first request, announcing what changed since.
    m_source.income["Rörelseresultat"] = 6000;
    CNyckeltalsHandler later;
    CString text;
    EXPECT_TRUE(later.GetKeyRatioText("Rörelseresultat", text));
    EXPECT_EQ(text, "6000");
    // Net sales are also read again, but are still 100000 as at the last computation and give no
    // notice.
    EXPECT_EQ(m_source.notices, std::vector<std::string>{"Rörelseresultat"});
    EXPECT_EQ(CNyckeltalsHandler::GetLastValue(4), 6000);

    // The instance keeps the values of its first computation.
    m_source.income["Rörelseresultat"] = 7000;
    EXPECT_TRUE(later.GetKeyRatioText("Rörelseresultat", text));
    EXPECT_EQ(text, "6000");

    EXPECT_FALSE(later.GetKeyRatioText("Okänt nyckeltal", text));
    // For an unknown name the text is emptied, so the earlier \"6000\" does not remain beside the
    // false result.
    EXPECT_EQ(text, "");
}

TEST_F(NyckeltalTest, TheBalanceSheetIsCalculatedOnceUnlessANoticeCalculatedItSince)
{
    m_source.calculatedOnly = true;
    m_source.total = 1000000;
    m_source.balance = {{"Avsättningar", 100000},
                        {"Kortfristiga skulder", 200000},
                        {"Obeskattade reserver", 100000},
                        {"Skulder till kreditinstitut", 50000},
                        {"Eget Kapital", 400000}};
    m_source.income = {{"Rörelseresultat", 73000}};
    // Return on capital 73 000 x 100 / 728 000, equity ratio (400 000 + 78 000) x 100 /
    // 1 000 000, and the total, each from the balance sheet as the ratios calculate it.
    const char* const texts[] = {"10.0", "47.8", "1000000"};
    const int ratios[] = {2, 3, 6};

    CNyckeltalsHandler opened;
    opened.Compute(true);
    // Three ratios read the balance sheet, but one calculation serves them all, as nothing else
    // has calculated it in between.
    EXPECT_EQ(m_source.balanceRecalcs, std::vector<int>{6});
    for (size_t i = 0; i < std::size(ratios); ++i)
        EXPECT_EQ(Text(opened, ratios[i]), texts[i]) << ratios[i];

    // The report that a notice updates calculates the template its own way (2); the next ratio
    // that reads the balance sheet calculates it again first.
    CNyckeltalsHandler::ResetLastValuesForTesting();
    // With the last values reset above, each ratio that is not 0 counts as changed and gives a
    // notice, and each notice leaves the balance sheet calculated as kind 2.
    m_source.balanceRecalcs.clear();
    m_source.onNotice = [&] { m_source.RecalculateBalanceSheet(2); };
    CNyckeltalsHandler changed;
    // The order expected below is 6, 2 for the return on capital, 6, 2 for the equity ratio, 2
    // alone for the operating result, which reads no balance sheet, and 6, 2 for the total.
    changed.Compute(false);
    for (size_t i = 0; i < std::size(ratios); ++i)
        EXPECT_EQ(Text(changed, ratios[i]), texts[i]) << ratios[i];
    // A notice after the return on capital, the equity ratio, the operating result and the
    // total (the other result rows stay 0).
    EXPECT_EQ(m_source.balanceRecalcs, (std::vector<int>{6, 2, 6, 2, 2, 6, 2}));
}

TEST_F(NyckeltalTest, RequestDuringAComputationReturnsAtOnce)
{
    m_source.income = {{"Nettoomsättning", 100000}};
    int nestedCalls = 0;
    m_source.onNotice = [&] {
        ++nestedCalls;
        // A handler made inside a notice meets the computation that is still running. Its request
        // must return without computing, or each notice could start another round of notices.
        CNyckeltalsHandler nested;
        CString text = "x";
        EXPECT_TRUE(nested.GetKeyRatioText("Nettoomsättning", text));
        EXPECT_EQ(text, "") << "not computed while another computation runs";
    };
    CNyckeltalsHandler h;
    h.Compute(false);
    EXPECT_EQ(nestedCalls, 1);
    // The outer computation is not disturbed by the nested request and ends with its own value.
    EXPECT_EQ(Text(h, 7), "100000");
}

} // namespace
