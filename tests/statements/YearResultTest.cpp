// The year's result in the shipped statements, booked to 8999/2099 or not, in both years: the
// income statement's "Årets resultat" is the result of its rows, the balance sheet's equity
// holds that result once, and the balance sheet balances. Every expected figure is computed
// here from the fixture's balances by the accounts the row names.

#include "LoadFixture.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "statements/BalanceSheetSides.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ShippedSet
{
    const char* balanceSheet;
    const char* incomeStatement;
    int reportForm;
    int framework;
};

const ShippedSet kSets[] = {
    {"Br.Mal", "Rr.Mal", REPORTFORM_ARL, FRAMEWORK_K3},
    {"brk2.mal", "rrk2.mal", REPORTFORM_ARL, FRAMEWORK_K2},
    {"Brg.mal", "Rrg.mal", REPORTFORM_BFL, FRAMEWORK_K3},
};

std::string MallPath(const char* name) { return std::string(ARDENO_MALL) + "/" + name; }

// One year's ledger in öre, debit positive; the bank account balances it.
using Ledger = std::map<int, int64_t>;

// A loss year with öre on revenue and cost, no tax; 2099 still holds an earlier result.
Ledger LossYear()
{
    return {{2081, -5000000}, {2091, -10000000}, {2099, -2000000}, {2440, -8000000},
            {3001, -90000050}, {4010, 105000025}, {8910, 0}};
}

// A profit year with tax.
Ledger ProfitYear()
{
    return {{2081, -5000000}, {2091, -10000000}, {2099, 0}, {2440, -6500000},
            {3001, -120000000}, {4010, 90000000}, {8910, 6600075}};
}

int64_t Sum(const Ledger& ledger, int low, int high)
{
    int64_t sum = 0;
    for (const auto& [account, amount] : ledger)
        if (account >= low && account <= high)
            sum += amount;
    return sum;
}

// How a year's result stands in a file: booked as the booking of the transactions page does it
// (8999 debited with the result, a profit positive, the equity result account credited); not
// booked; or already in the equity result account with the result accounts left as they are and
// no 8999, as a previous year taken from this year's opening balances has it.
enum class Shape { NotBooked, Booked, InEquity };

const char* ShapeName(Shape shape)
{
    switch (shape) {
    case Shape::NotBooked: return "not booked";
    case Shape::Booked: return "booked through 8999";
    case Shape::InEquity: return "in 2099 without 8999";
    }
    return "";
}

Ledger Closed(Ledger ledger, Shape shape)
{
    const int64_t result = -Sum(ledger, 3000, 8989);
    ledger[8999] = shape == Shape::Booked ? result : 0;
    if (shape != Shape::NotBooked)
        ledger[2099] -= result;
    // The bank account balances what the shape leaves: every account, or, with the result in
    // 2099 and nothing booked in the result accounts, the balance accounts alone.
    ledger[1930] = 0;
    ledger[1930] = shape == Shape::InEquity ? -Sum(ledger, 1000, 2999) : -Sum(ledger, 1000, 8999);
    return ledger;
}

// What the rows show, in öre, by the bookkeeping rule: the income statement's result
// (3000-8989, sign turned); the equity (2000-2099, sign turned, and the result once: added
// only where the shape has not put it into 2099 already); equity and liabilities the same with
// 2000-2999; the assets (1000-1999); the balance sheet's row of the year's result, which is the
// income statement's result; the retained earnings, 2091 and what 2099 holds besides this
// year's result (an earlier year's result whose disposition was not booked).
struct Expected
{
    int64_t result;
    int64_t equity;
    int64_t equityAndLiabilities;
    int64_t assets;
    int64_t resultRow;
    int64_t retained;
};

Expected ExpectedOf(const Ledger& ledger, Shape shape)
{
    const int64_t result = -Sum(ledger, 3000, 8989);
    const int64_t unbooked = shape == Shape::NotBooked ? result : 0;
    const int64_t earlier = -Sum(ledger, 2099, 2099) - (result - unbooked);
    return {result, -Sum(ledger, 2000, 2099) + unbooked, -Sum(ledger, 2000, 2999) + unbooked, Sum(ledger, 1000, 1999),
            result, -Sum(ledger, 2091, 2091) + earlier};
}

// The #UB and #RES records of a SIE 4 file, in öre: account -> (year 0, year -1).
std::map<int, std::pair<int64_t, int64_t>> SieBalances(const std::string& bytes)
{
    std::map<int, std::pair<int64_t, int64_t>> balances;
    std::istringstream lines(bytes);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string keyword;
        int year = 1;
        int account = 0;
        std::string amount;
        fields >> keyword >> year >> account >> amount;
        if ((keyword != "#UB" && keyword != "#RES") || (year != 0 && year != -1) || amount.empty())
            continue;
        const bool negative = amount[0] == '-';
        int64_t ore = 0;
        int decimals = -1;
        for (char ch : amount) {
            if (ch == '.') {
                decimals = 0;
            } else if (ch >= '0' && ch <= '9' && decimals < 2) {
                ore = ore * 10 + (ch - '0');
                if (decimals >= 0)
                    ++decimals;
            }
        }
        for (int d = decimals < 0 ? 0 : decimals; d < 2; ++d)
            ore *= 10;
        (year == 0 ? balances[account].first : balances[account].second) = negative ? -ore : ore;
    }
    return balances;
}

// "-171 061" -> -171061.
double PrintedKronor(const std::string& text)
{
    std::string digits;
    for (char ch : text)
        if ((ch >= '0' && ch <= '9') || ch == '-')
            digits += ch;
    return digits.empty() ? 0.0 : std::stod(digits);
}

// Kronor, exact or rounded half away from zero to whole kronor.
double Kronor(int64_t ore, bool rounded)
{
    if (!rounded)
        return static_cast<double>(ore) / 100.0;
    const int64_t magnitude = (ore < 0 ? -ore : ore) + 50;
    const int64_t whole = magnitude / 100;
    return static_cast<double>(ore < 0 ? -whole : whole);
}

class YearResultTest : public LoadTest
{
protected:
    void SetUp() override
    {
        LoadTest::SetUp();
        const std::string mall = ARDENO_MALL;
        app.base = mall.substr(0, mall.find_last_of('/')).c_str();
        GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
    }

    static void Chart(const Ledger& current, const Ledger& previous)
    {
        GetKontoHanterare().Clear();
        std::map<int, bool> numbers;
        for (const auto& entry : current)
            numbers[entry.first] = true;
        for (const auto& entry : previous)
            numbers[entry.first] = true;
        for (const auto& entry : numbers) {
            const int number = entry.first;
            // A chart of longer numbers (20810, 301101) keeps the BAS number in the first four
            // digits, which its accounts' base accounts are.
            CKonto* account = AddAccount(number, "Konto", BaseAccountNumber(number));
            auto amount = [](const Ledger& ledger, int n) {
                auto it = ledger.find(n);
                return CNum2(it == ledger.end() ? 0.0 : static_cast<double>(it->second) / 100.0);
            };
            account->m_BookBalance = amount(current, number);
            account->m_PrevYearBalance = amount(previous, number);
        }
        GetKontoHanterare().SortAccounts();
        GetKontoHanterare().InvalidateTotals();
    }

    static void ReadSet(const ShippedSet& set)
    {
        ResetStatementContext();
        GetBokfData().SetReportForm(set.reportForm);
        GetBokfData().m_Framework = set.framework;
        CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
        CBrRrTreeNodePtrList& is = GetIncomeStatementTemplate();
        bs.DeleteAll();
        is.DeleteAll();
        ASSERT_TRUE(bs.ReadTemplateFile(MallPath(set.balanceSheet).c_str(), true, false));
        ASSERT_TRUE(is.ReadTemplateFile(MallPath(set.incomeStatement).c_str(), false, false));
        LinkAccountsToTemplateRows(bs);
        LinkAccountsToTemplateRows(is);
    }

    static const CBrRrMallNodeInfo* RowNamed(CBrRrTreeNodePtrList& list, const char* name)
    {
        const CBrRrMallNodeInfo* row = list.FindRowByText(name);
        EXPECT_TRUE(row) << name;
        return row;
    }
};

TEST_F(YearResultTest, TheResultIsTheStatementsOwnAndTheBalanceSheetHoldsItOnceInEveryShape)
{
    struct Case
    {
        Shape current;
        Shape previous;
    };
    const Case cases[] = {{Shape::NotBooked, Shape::Booked},   {Shape::Booked, Shape::NotBooked},
                          {Shape::NotBooked, Shape::NotBooked}, {Shape::Booked, Shape::Booked},
                          {Shape::NotBooked, Shape::InEquity},  {Shape::Booked, Shape::InEquity},
                          {Shape::InEquity, Shape::NotBooked}};
    for (const ShippedSet& set : kSets) {
        for (const Case& c : cases) {
            const Ledger current = Closed(LossYear(), c.current);
            const Ledger previous = Closed(ProfitYear(), c.previous);
            Chart(current, previous);
            ReadSet(set);
            const Expected now = ExpectedOf(current, c.current);
            const Expected before = ExpectedOf(previous, c.previous);
            CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
            CBrRrTreeNodePtrList& is = GetIncomeStatementTemplate();
            for (const bool rounded : {false, true}) {
                SCOPED_TRACE(std::string(set.balanceSheet) + ": this year " + ShapeName(c.current) + ", previous " +
                             ShapeName(c.previous) + (rounded ? ", rounded" : ", exact"));
                ASSERT_TRUE(is.Calculate(rounded ? 7 : 1));
                const CBrRrMallNodeInfo* result = RowNamed(is, "Årets resultat");
                ASSERT_TRUE(result);
                EXPECT_EQ(result->m_AmountCurrent.AsDouble(), Kronor(now.result, rounded));
                EXPECT_EQ(result->m_AmountPrevious.AsDouble(), Kronor(before.result, rounded));
                EXPECT_EQ(result->m_HasAmounts, 1);
                EXPECT_EQ(result->m_IsEmpty, 0);

                ASSERT_TRUE(bs.Calculate(rounded ? 6 : 0));
                const CBrRrMallNodeInfo* equity = RowNamed(bs, "Summa eget kapital");
                const CBrRrMallNodeInfo* total = RowNamed(bs, "SUMMA EGET KAPITAL OCH SKULDER");
                const CBrRrMallNodeInfo* assets = RowNamed(bs, "SUMMA TILLGÅNGAR");
                ASSERT_TRUE(equity && total && assets);
                EXPECT_EQ(equity->m_AmountCurrent.AsDouble(), Kronor(now.equity, rounded));
                EXPECT_EQ(equity->m_AmountPrevious.AsDouble(), Kronor(before.equity, rounded));
                EXPECT_EQ(total->m_AmountCurrent.AsDouble(), Kronor(now.equityAndLiabilities, rounded));
                EXPECT_EQ(total->m_AmountPrevious.AsDouble(), Kronor(before.equityAndLiabilities, rounded));
                EXPECT_EQ(assets->m_AmountCurrent.AsDouble(), Kronor(now.assets, rounded));
                EXPECT_EQ(assets->m_AmountPrevious.AsDouble(), Kronor(before.assets, rounded));
                EXPECT_EQ(total->m_AmountCurrent.AsDouble(), assets->m_AmountCurrent.AsDouble());
                EXPECT_EQ(total->m_AmountPrevious.AsDouble(), assets->m_AmountPrevious.AsDouble());

                // The balance sheet's own row of the year's result is the income statement's;
                // the earlier result left in 2099 goes with the retained earnings.
                // (an aktiebolag's: the row of 2099, where the template has one of that name)
                const CBrRrMallNodeInfo* row = FindRowByAccount(bs, 2099);
                if (row && row->m_text == CString("Årets resultat")) {
                    EXPECT_EQ(row->m_AmountCurrent.AsDouble(), Kronor(now.resultRow, rounded));
                    EXPECT_EQ(row->m_AmountPrevious.AsDouble(), Kronor(before.resultRow, rounded));
                    const CBrRrMallNodeInfo* retained = RowNamed(bs, "Balanserad vinst eller förlust");
                    ASSERT_TRUE(retained);
                    EXPECT_EQ(retained->m_AmountCurrent.AsDouble(), Kronor(now.retained, rounded));
                    EXPECT_EQ(retained->m_AmountPrevious.AsDouble(), Kronor(before.retained, rounded));
                }
            }
        }
    }
}

// The acceptance companies, one of each shape a bookkeeping export takes (last year's result
// booked through 8999, standing in 2099 with no 8999, not booked at all; a first fiscal year;
// this year's result booked or not): their statement figures were computed outside the program
// from each file's records. Every company of the folders is read, so a new pair of files is a
// new case.
TEST_F(YearResultTest, EveryAcceptanceCompanysStatementsShowTheFiguresOfItsFile)
{
    const std::string fixtures = std::string(ARDENO_FIXTURES) + "/acceptance";
    std::vector<std::string> companies;
    for (const std::string& folder : {fixtures, fixtures + "/companies"})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".se")
                companies.push_back(entry.path().string());
    std::sort(companies.begin(), companies.end());
    ASSERT_GE(companies.size(), 5u);
    for (const std::string& path : companies) {
        SCOPED_TRACE(path);
        std::string sie;
        std::string expected;
        ASSERT_TRUE(ReadWholeFile(path.c_str(), sie, 1 << 22));
        const std::string expectedPath = path.substr(0, path.size() - 3) + "-expected.txt";
        ASSERT_TRUE(ReadWholeFile(expectedPath.c_str(), expected, 1 << 20));
        Ledger current;
        Ledger previous;
        for (const auto& [account, years] : SieBalances(sie)) {
            current[account] = years.first;
            previous[account] = years.second;
        }
        Chart(current, previous);
        ReadSet(kSets[0]);
        CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
        CBrRrTreeNodePtrList& is = GetIncomeStatementTemplate();
        ASSERT_TRUE(is.Calculate(7));
        ASSERT_TRUE(bs.Calculate(6));

        std::istringstream lines(expected);
        std::string line;
        int checked = 0;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line[0] == '#')
                continue;
            // The changes in equity follow; they are the report's, not the statements'.
            if (line[0] == '[')
                break;
            std::vector<std::string> fields;
            std::istringstream parts(line);
            for (std::string field; std::getline(parts, field, '\t');)
                fields.push_back(field);
            ASSERT_EQ(fields.size(), 4u) << line;
            const CString name = Utf8ToAnsi(fields[0]);
            const CBrRrMallNodeInfo* row = is.FindRowByText(name);
            if (!row)
                row = bs.FindRowByText(name);
            ASSERT_TRUE(row) << fields[0];
            EXPECT_EQ(row->m_AmountCurrent.AsDouble(), PrintedKronor(fields[2])) << fields[0];
            // "–": the company has no previous year, and nothing stands in its column.
            EXPECT_EQ(row->m_AmountPrevious.AsDouble(), PrintedKronor(fields[3])) << fields[0];
            ++checked;
        }
        EXPECT_EQ(checked, 9);
    }
}

// The companies of the statements' fixtures, one for each way the year's result stands in 2099:
// last year's result left there all year with this year's not booked (bergsjo), last year's in
// 2099 of #UB -1 with no 8999 (hallonberg, norrvik), booked through 8999 both years
// (lindholm), booked in neither (ekbacken). The balance sheet's "Årets resultat" is the income
// statement's result in both years, what 2099 holds of an earlier year goes with the retained
// earnings, and both years balance. The totals and the result are the -expected.txt figures,
// computed from each file outside the program; the retained earnings were worked out by hand
// from the file's #UB of 2091 and 2099.
TEST_F(YearResultTest, TheBalanceSheetsResultIsTheIncomeStatementsAndAnEarlierResultIn2099IsRetained)
{
    struct Company
    {
        const char* name;
        double retained[2]; // "Balanserad vinst eller förlust", this year and the previous
        double earlier;     // this year: what 2099 holds of an earlier year
    };
    const Company companies[] = {
        // 2091 216 000 and last year's 62 448 still in 2099; last year 2091 alone, its 2099 that
        // year's result booked through 8999.
        {"bergsjo", {278448, 240000}, 62448},
        // Last year's 86 800 stands in 2099 of #UB -1 with the result accounts open: that
        // year's own result, nothing earlier. This year's opening 2099 was moved to 2091.
        {"hallonberg", {184400, 122600}, 0},
        {"norrvik", {138680, 95000}, 0},
        {"lindholm", {370838, 260000}, 0},
        {"ekbacken", {335400, 310000}, 0},
    };
    const char* const totals[] = {"Summa eget kapital", "Summa tillgångar", "Summa eget kapital och skulder"};
    for (const ShippedSet& set : kSets) {
        for (const Company& company : companies) {
            SCOPED_TRACE(std::string(set.balanceSheet) + " " + company.name);
            const std::string base = std::string(ARDENO_FIXTURES) + "/statements/" + company.name;
            std::string sie;
            std::string expectedText;
            ASSERT_TRUE(ReadWholeFile((base + ".se").c_str(), sie, 1 << 22));
            ASSERT_TRUE(ReadWholeFile((base + "-expected.txt").c_str(), expectedText, 1 << 20));
            Ledger current;
            Ledger previous;
            for (const auto& [account, years] : SieBalances(sie)) {
                current[account] = years.first;
                previous[account] = years.second;
            }
            Chart(current, previous);
            ReadSet(set);
            // The rows of the figures file before the changes in equity: name -> both years.
            std::map<std::string, std::pair<double, double>> expected;
            std::istringstream lines(expectedText);
            for (std::string line; std::getline(lines, line) && (line.empty() || line[0] != '[');) {
                std::vector<std::string> fields;
                std::istringstream parts(line);
                for (std::string field; std::getline(parts, field, '\t');)
                    fields.push_back(field);
                if (fields.size() == 4 && line[0] != '#')
                    expected[Utf8ToAnsi(fields[0]).GetString()] = {PrintedKronor(fields[2]), PrintedKronor(fields[3])};
            }
            ASSERT_EQ(expected.count("Årets resultat"), 1u);
            CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
            ASSERT_TRUE(GetIncomeStatementTemplate().Calculate(7));
            ASSERT_TRUE(bs.Calculate(6));
            for (const char* name : totals) {
                const CBrRrMallNodeInfo* row = RowNamed(bs, name);
                ASSERT_TRUE(row && expected.count(name)) << name;
                EXPECT_EQ(row->m_AmountCurrent.AsDouble(), expected[name].first) << name;
                EXPECT_EQ(row->m_AmountPrevious.AsDouble(), expected[name].second) << name;
            }
            const BalanceSheetSides sides = CheckBalanceSheetSides();
            EXPECT_TRUE(sides.currentBalances);
            EXPECT_TRUE(sides.previousBalances);
            EXPECT_EQ(SplitEquityResultAccount().earlier[0].AsDouble(), company.earlier);
            // The bookkeeping act's sheet has one row for the free equity.
            if (set.reportForm == REPORTFORM_BFL)
                continue;
            const CBrRrMallNodeInfo* result = RowNamed(bs, "Årets resultat");
            const CBrRrMallNodeInfo* retained = RowNamed(bs, "Balanserad vinst eller förlust");
            ASSERT_TRUE(result && retained);
            EXPECT_EQ(result->m_AmountCurrent.AsDouble(), expected["Årets resultat"].first);
            EXPECT_EQ(result->m_AmountPrevious.AsDouble(), expected["Årets resultat"].second);
            EXPECT_EQ(retained->m_AmountCurrent.AsDouble(), company.retained[0]);
            EXPECT_EQ(retained->m_AmountPrevious.AsDouble(), company.retained[1]);
        }
    }
}

// The year's result counted once by company form, wherever it stands: booked through 8999 to
// the form's result account (2099, 2019, 2019 and 2029 for two partners, 2069), not booked, or
// booked straight to the owner's equity with the result accounts left open; and last year's
// result missing from the opening balances (a program that writes #IB 0 without it). Every
// ledger is this year's P = 40 000 (3001 -100 000, 4010 60 000, 2440 -20 000) on an opening
// equity of 30 000, and last year's L = 25 000 (3001 -90 000, 4010 65 000, 2440 -10 000) on
// 5 000: the equity is 70 000 and 30 000, equity and liabilities 90 000 and 40 000, and the
// balance sheet balances in both years. Where last year's result never reached the opening
// balances, the balance accounts leave 25 000 all year, which is last year's result not booked;
// a ledger that leaves another amount is not balanced by it.
TEST_F(YearResultTest, TheResultIsCountedOnceByCompanyFormAndLastYearsResultMissingFromTheOpeningIsShown)
{
    struct Case
    {
        const char* name;
        int form;
        Ledger current;
        Ledger previous;
        int64_t equity[2];       // öre, "Summa eget kapital", both years
        int64_t assets[2];       // "SUMMA TILLGÅNGAR"; equity and liabilities the same where it balances
        bool balances;           // this year
        int64_t priorUnbooked[2];
        int64_t held;            // what the result accounts hold of an earlier year, this year
    };
    const Ledger income = {{2440, -2000000}, {3001, -10000000}, {4010, 6000000}};
    const Ledger lastIncome = {{2440, -1000000}, {3001, -9000000}, {4010, 6500000}};
    auto with = [](Ledger ledger, const Ledger& more) {
        for (const auto& [account, amount] : more)
            ledger[account] = amount;
        return ledger;
    };
    const Case cases[] = {
        {"aktiebolag, booked to 2099", 1,
         with(income, {{1930, 9000000}, {2091, -3000000}, {2099, -4000000}, {8999, 4000000}}),
         with(lastIncome, {{1930, 4000000}, {2091, -500000}, {2099, -2500000}, {8999, 2500000}}),
         {7000000, 3000000}, {9000000, 4000000}, true, {0, 0}, 0},
        {"sole trader, booked to 2019", 4,
         with(income, {{1930, 9000000}, {2010, -3000000}, {2019, -4000000}, {8999, 4000000}}),
         with(lastIncome, {{1930, 4000000}, {2010, -500000}, {2019, -2500000}, {8999, 2500000}}),
         {7000000, 3000000}, {9000000, 4000000}, true, {0, 0}, 0},
        {"partnership, booked to 2019 and 2029", 3,
         with(income, {{1930, 9000000}, {2010, -1500000}, {2020, -1500000}, {2019, -2000000}, {2029, -2000000},
                       {8999, 4000000}}),
         with(lastIncome, {{1930, 4000000}, {2010, -250000}, {2020, -250000}, {2019, -1250000}, {2029, -1250000},
                           {8999, 2500000}}),
         {7000000, 3000000}, {9000000, 4000000}, true, {0, 0}, 0},
        {"non-profit, booked to 2069", 2,
         with(income, {{1930, 9000000}, {2061, -3000000}, {2069, -4000000}, {8999, 4000000}}),
         with(lastIncome, {{1930, 4000000}, {2061, -500000}, {2069, -2500000}, {8999, 2500000}}),
         {7000000, 3000000}, {9000000, 4000000}, true, {0, 0}, 0},
        {"sole trader, not booked", 4, with(income, {{1930, 9000000}, {2010, -3000000}}),
         with(lastIncome, {{1930, 4000000}, {2010, -500000}, {2019, -2500000}, {8999, 2500000}}),
         {7000000, 3000000}, {9000000, 4000000}, true, {0, 0}, 0},
        // The balance accounts sum to 0 with the result accounts open: 2010 holds the result.
        {"sole trader, booked straight to 2010", 4, with(income, {{1930, 9000000}, {2010, -7000000}}),
         with(lastIncome, {{1930, 4000000}, {2010, -3000000}}), {7000000, 3000000}, {9000000, 4000000}, true,
         {0, 0}, 0},
        // Last year from #IB 0 alone (no #RES -1): its balance accounts leave 25 000.
        {"aktiebolag, last year's result missing, none booked", 1,
         with(income, {{1930, 9000000}, {2091, -500000}}), {{1930, 4000000}, {2091, -500000}, {2440, -1000000}},
         {7000000, 3000000}, {9000000, 4000000}, true, {2500000, 2500000}, 0},
        // With last year's result accounts (#RES -1) last year's own column shows its result.
        {"aktiebolag, last year's result missing, with last year's result accounts", 1,
         with(income, {{1930, 9000000}, {2091, -500000}}), with(lastIncome, {{1930, 4000000}, {2091, -500000}}),
         {7000000, 3000000}, {9000000, 4000000}, true, {2500000, 0}, 0},
        {"sole trader, last year's result missing, this year's booked", 4,
         with(income, {{1930, 9000000}, {2010, -500000}, {2019, -4000000}, {8999, 4000000}}),
         with(lastIncome, {{1930, 4000000}, {2010, -500000}}), {7000000, 3000000}, {9000000, 4000000}, true,
         {2500000, 0}, 0},
        // 1 000 kr more in the bank than the records explain: no last year's result, it shows.
        {"aktiebolag, a ledger that does not balance", 1,
         with(income, {{1930, 9100000}, {2091, -3000000}, {2099, -4000000}, {8999, 4000000}}),
         with(lastIncome, {{1930, 4000000}, {2091, -500000}, {2099, -2500000}, {8999, 2500000}}),
         {7000000, 3000000}, {9100000, 4000000}, false, {0, 0}, 0},
        // Last year's result left in 2099 all year beside this year's booked one.
        {"aktiebolag, last year's result left in 2099", 1,
         with(income, {{1930, 9000000}, {2091, -500000}, {2099, -6500000}, {8999, 4000000}}),
         with(lastIncome, {{1930, 4000000}, {2091, -500000}, {2099, -2500000}, {8999, 2500000}}),
         {7000000, 3000000}, {9000000, 4000000}, true, {0, 0}, 2500000},
    };
    for (const ShippedSet& set : kSets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(set.balanceSheet) + ": " + c.name);
            host.companyForm = c.form;
            Chart(c.current, c.previous);
            ReadSet(set);
            CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
            ASSERT_TRUE(GetIncomeStatementTemplate().Calculate(1));
            ASSERT_TRUE(bs.Calculate(0));
            const CBrRrMallNodeInfo* equity = RowNamed(bs, "Summa eget kapital");
            const CBrRrMallNodeInfo* total = RowNamed(bs, "SUMMA EGET KAPITAL OCH SKULDER");
            const CBrRrMallNodeInfo* assets = RowNamed(bs, "SUMMA TILLGÅNGAR");
            ASSERT_TRUE(equity && total && assets);
            EXPECT_EQ(equity->m_AmountCurrent.AsDouble(), Kronor(c.equity[0], false));
            EXPECT_EQ(equity->m_AmountPrevious.AsDouble(), Kronor(c.equity[1], false));
            EXPECT_EQ(assets->m_AmountCurrent.AsDouble(), Kronor(c.assets[0], false));
            EXPECT_EQ(assets->m_AmountPrevious.AsDouble(), Kronor(c.assets[1], false));
            EXPECT_EQ(total->m_AmountCurrent.AsDouble() == assets->m_AmountCurrent.AsDouble(), c.balances);
            EXPECT_EQ(total->m_AmountPrevious.AsDouble(), assets->m_AmountPrevious.AsDouble());
            const BalanceSheetSides sides = CheckBalanceSheetSides();
            EXPECT_EQ(sides.currentBalances, c.balances);
            EXPECT_TRUE(sides.previousBalances);
            const EquityResultAccountParts parts = SplitEquityResultAccount();
            EXPECT_EQ(parts.priorUnbooked[0].AsDouble(), Kronor(c.priorUnbooked[0], false));
            EXPECT_EQ(parts.priorUnbooked[1].AsDouble(), Kronor(c.priorUnbooked[1], false));
            EXPECT_EQ(parts.held[0].AsDouble(), Kronor(c.held, false));
            // The annual-accounts sheet's own row of the year's result shows the year's result.
            if (set.reportForm == REPORTFORM_BFL)
                continue;
            if (const CBrRrMallNodeInfo* row = bs.FindRowByText("Årets resultat"); row && c.form == 1) {
                EXPECT_EQ(row->m_AmountCurrent.AsDouble(), 40000.0);
                EXPECT_EQ(row->m_AmountPrevious.AsDouble(), c.priorUnbooked[1] != 0 ? 0.0 : 25000.0);
            }
        }
    }
    host.companyForm = 0;
}

} // namespace
