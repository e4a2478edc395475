// The statements in whole kronor, thousands and millions over the shipped templates: every row
// rounds once from its exact balances, the rounding row of each side takes the difference
// between the rounded exact total and the sum of the rounded rows, and every sum row is the sum
// of the rows it closes as they are shown. The expected figures are computed here from the
// ledger in öre by the accounts each row holds; the templates give only the rows' order.

#include "LoadFixture.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "statements/BrRrMall.h"
#include "statements/RRFunk.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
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

// The closing's unit setting and its divisor.
struct Unit
{
    int setting;
    int64_t divisor;
    const char* name;
};

const Unit kUnits[] = {{0, 1, "kr"}, {1, 1000, "kkr"}, {2, 1000000, "Mkr"}};

// Where an amount lies against the half unit, in öre of the unit: none, exactly half, one öre
// below and one öre above it.
enum Fraction { WHOLE, HALF, BELOW, ABOVE };

int64_t FractionOre(Fraction f, int64_t divisor)
{
    const int64_t half = divisor * 50;
    switch (f) {
    case HALF: return half;
    case BELOW: return half - 1;
    case ABOVE: return half + 1;
    default: return 0;
    }
}

// An account's balance in whole units and a fraction, debit positive, per year.
struct Balance
{
    int account;
    int units;
    Fraction fraction;
    int previousUnits;
    Fraction previousFraction;
};

// Near every half of a unit, on both sides of the sheet and of the statement. 1510 is the
// 82 499 kr of a receivable at thousands; 1930 balances each year.
const Balance kLedger[] = {
    {1220, 60, BELOW, 75, HALF},    {1229, -24, HALF, -15, BELOW}, {1460, 45, HALF, 40, ABOVE},
    {1510, 82, BELOW, 70, HALF},    {1630, 3, HALF, 2, BELOW},     {1710, 12, ABOVE, 12, HALF},
    {1910, 2, HALF, 3, HALF},       {2081, -100, WHOLE, -100, WHOLE}, {2091, -108, BELOW, -113, HALF},
    {2099, -20, HALF, -17, BELOW},  {2440, -38, HALF, -31, HALF},  {2510, -9, BELOW, -7, ABOVE},
    {2610, -25, HALF, -21, HALF},   {2640, 8, HALF, 6, BELOW},     {2710, -11, ABOVE, -10, HALF},
    {2990, -6, HALF, -5, HALF},     {3010, -980, HALF, -900, BELOW}, {3990, -5, BELOW, -4, HALF},
    {4010, 410, HALF, 380, HALF},   {5010, 96, HALF, 96, ABOVE},   {6110, 4, HALF, 4, HALF},
    {7010, 180, BELOW, 170, HALF},  {7510, 56, HALF, 53, BELOW},   {7832, 9, HALF, 9, HALF},
    {8310, -1, HALF, -1, BELOW},    {8410, 2, BELOW, 1, HALF},     {8910, 12, HALF, 8, HALF},
};

// One year's ledger in öre, debit positive.
using Ledger = std::map<int, int64_t>;

int64_t Sum(const Ledger& ledger, int low, int high)
{
    int64_t sum = 0;
    for (const auto& [account, amount] : ledger)
        if (account >= low && account <= high)
            sum += amount;
    return sum;
}

Ledger LedgerOf(int64_t divisor, bool previousYear, bool booked)
{
    Ledger ledger;
    for (const Balance& b : kLedger) {
        const int units = previousYear ? b.previousUnits : b.units;
        const int64_t fraction = FractionOre(previousYear ? b.previousFraction : b.fraction, divisor);
        const int64_t magnitude = (units < 0 ? -int64_t(units) : int64_t(units)) * divisor * 100 + fraction;
        ledger[b.account] = units < 0 ? -magnitude : magnitude;
    }
    // The result booked as the booking of the transactions page does it: 8999 debited with
    // the result (a profit positive), the equity result account credited.
    const int64_t result = -Sum(ledger, 3000, 8989);
    ledger[8999] = booked ? result : 0;
    if (booked)
        ledger[2099] -= result;
    ledger[1930] = 0;
    ledger[1930] = -Sum(ledger, 1000, 8999);
    return ledger;
}

// Öre in whole units, half away from zero: the one rounding the rule allows.
int64_t Round(int64_t ore, int64_t divisor)
{
    const int64_t unit = divisor * 100;
    const int64_t magnitude = ore < 0 ? -ore : ore;
    const int64_t whole = (magnitude + unit / 2) / unit;
    return ore < 0 ? -whole : whole;
}

// A row amount in whole units as the calculation left it; an amount with a fraction fails.
int64_t Units(const CNum2& amount)
{
    const int64_t scaled = amount.IsEmpty() ? 0 : amount.GetScaled();
    EXPECT_EQ(scaled % 1000000, 0) << "not whole: " << amount.AsDouble();
    return scaled / 1000000;
}

class StatementRoundingTest : public LoadTest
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
        for (const auto& [number, ore] : current) {
            CKonto* account = AddAccount(number, "Konto", number);
            auto it = previous.find(number);
            account->m_BookBalance = OreAmount(ore);
            account->m_PrevYearBalance = OreAmount(it == previous.end() ? 0 : it->second);
        }
        GetKontoHanterare().SortAccounts();
        GetKontoHanterare().InvalidateTotals();
    }

    static CNum2 OreAmount(int64_t ore)
    {
        CNum2 amount;
        amount.SetScaled(ore * 10000, false, 2);
        return amount;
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
        const std::string mall = ARDENO_MALL;
        ASSERT_TRUE(bs.ReadTemplateFile((mall + "/" + set.balanceSheet).c_str(), true, false));
        ASSERT_TRUE(is.ReadTemplateFile((mall + "/" + set.incomeStatement).c_str(), false, false));
        LinkAccountsToTemplateRows(bs);
        LinkAccountsToTemplateRows(is);
    }
};

// What the rule gives a template for one year: each heading's exact sum of the accounts placed
// directly below it, in öre with the sign of its side, and the rows that take a difference.
struct YearFigures
{
    std::vector<int64_t> exact;       // per row index; 0 for rows that are not headings
    std::vector<int64_t> difference;  // per row index: the difference the row takes
};

// The sign a row's accounts are shown with: the assets keep the ledger's, the rest is turned.
std::vector<int> SideSigns(const CBrRrTreeNodePtrList& list, bool balanceSheet)
{
    std::vector<int> signs(static_cast<size_t>(list.GetCount()), -1);
    if (!balanceSheet)
        return signs;
    int topHeadings = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.RowAt(i)->m_kind == BRRR_TOP_HEADING)
            ++topHeadings;
        signs[static_cast<size_t>(i)] = topHeadings == 1 ? 1 : -1;
    }
    return signs;
}

// Checks one year of a calculated rounded template against the figures of the ledger.
// Returns the rounded total of each top-level section (balance sheet) or the year's result.
void ExpectRoundedYear(const CBrRrTreeNodePtrList& list, const Ledger& ledger, int64_t divisor, bool balanceSheet,
                       bool previousYear)
{
    const int count = list.GetCount();
    const std::vector<int> signs = SideSigns(list, balanceSheet);
    std::vector<int64_t> exact(static_cast<size_t>(count), 0);
    std::vector<bool> hasAccounts(static_cast<size_t>(count), false);
    int yearResultHeading = -1;
    int64_t exactResult = 0; // the income statement's result, the year's-result accounts left out
    for (int i = 0; i < count; ++i) {
        const CBrRrMallNodeInfo* row = list.RowAt(i);
        if (!row->IsAccountRow())
            continue;
        EXPECT_EQ(row->m_BalanceCondition, BALANCE_ALWAYS) << row->m_text.str();
        const int account = row->AccountNumber();
        const int heading = list.IndexOf(list.ParentRow(row));
        ASSERT_GE(heading, 0) << row->m_text.str();
        auto it = ledger.find(account);
        const int64_t ore = it == ledger.end() ? 0 : it->second;
        if (!balanceSheet && account >= 8990 && account <= 8999) {
            yearResultHeading = heading;
            continue;
        }
        hasAccounts[static_cast<size_t>(heading)] = true;
        if (!balanceSheet)
            exactResult += -ore;
        if (balanceSheet && account == 2099) {
            // The row of the account the result is booked to shows the income statement's
            // result, booked or not; what 2099 holds besides the result booked through 8999 is
            // an earlier year's and goes with the retained earnings, the heading of 2091.
            exact[static_cast<size_t>(heading)] += -Sum(ledger, 3000, 8989);
            int retainedHeading = -1;
            for (int j = 0; j < count; ++j)
                if (list.RowAt(j)->IsAccountRow() && list.RowAt(j)->AccountNumber() == 2091)
                    retainedHeading = list.IndexOf(list.ParentRow(list.RowAt(j)));
            ASSERT_GE(retainedHeading, 0);
            exact[static_cast<size_t>(retainedHeading)] += -ore - Sum(ledger, 8990, 8999);
            continue;
        }
        exact[static_cast<size_t>(heading)] += signs[static_cast<size_t>(i)] * ore;
    }
    if (!balanceSheet) {
        for (int i = 0; i < count && yearResultHeading < 0; ++i)
            if (list.RowAt(i)->IsHeading() && list.RowAt(i)->m_Intervals.Find("8990") >= 0)
                yearResultHeading = i;
        ASSERT_GE(yearResultHeading, 0);
    }

    // The sections that are rounded as one: the two sides of a balance sheet, the rows above
    // the year's result of an income statement. Each section's difference goes to its row.
    struct Section
    {
        int first;
        int end;
        int64_t exactTotal = 0;
        int64_t roundedRows = 0;
        int roundingRow = -1;
    };
    std::vector<Section> sections;
    if (balanceSheet) {
        for (int i = 0; i < count; ++i)
            if (list.RowAt(i)->m_kind == BRRR_TOP_HEADING)
                sections.push_back({i, count});
        ASSERT_EQ(sections.size(), 2u);
        sections[0].end = sections[1].first;
    } else {
        sections.push_back({0, yearResultHeading});
    }
    for (size_t s = 0; s < sections.size(); ++s) {
        Section& section = sections[s];
        for (int i = section.first; i < section.end; ++i) {
            const CBrRrMallNodeInfo* row = list.RowAt(i);
            if (!row->IsHeading())
                continue;
            section.exactTotal += exact[static_cast<size_t>(i)];
            section.roundedRows += Round(exact[static_cast<size_t>(i)], divisor);
            const bool marked = previousYear ? (balanceSheet && s == 1 ? row->m_RoundPreviousOther : row->m_RoundPrevious)
                                             : (balanceSheet && s == 1 ? row->m_RoundCurrentOther : row->m_RoundCurrent);
            if (marked)
                section.roundingRow = i;
        }
        ASSERT_GE(section.roundingRow, 0) << "no rounding row in section " << s;
    }

    // What each heading shows: its exact sum rounded, and on its section's rounding row the
    // difference.
    std::vector<int64_t> shown(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i)
        shown[static_cast<size_t>(i)] = Round(exact[static_cast<size_t>(i)], divisor);
    for (const Section& section : sections)
        shown[static_cast<size_t>(section.roundingRow)] += Round(section.exactTotal, divisor) - section.roundedRows;

    auto amount = [&](const CBrRrMallNodeInfo* row) {
        return Units(previousYear ? row->m_AmountPrevious : row->m_AmountCurrent);
    };
    int checkedSums = 0;
    for (int i = 0; i < count; ++i) {
        const CBrRrMallNodeInfo* row = list.RowAt(i);
        SCOPED_TRACE(row->m_text.str());
        if (row->IsHeading() && i != yearResultHeading &&
            (hasAccounts[static_cast<size_t>(i)] || shown[static_cast<size_t>(i)] != 0)) {
            EXPECT_EQ(amount(row), shown[static_cast<size_t>(i)]);
        }
        if (row->m_kind != BRRR_SUM)
            continue;
        // A sum row is the sum of the headings it closes as they are shown, its own heading's
        // accounts among them.
        const int parent = list.IndexOf(list.ParentRow(row));
        ASSERT_GE(parent, 0);
        int64_t sum = 0;
        for (int j = parent; j < i; ++j)
            if (list.RowAt(j)->IsHeading())
                sum += shown[static_cast<size_t>(j)];
        EXPECT_EQ(amount(row), sum);
        ++checkedSums;
    }
    EXPECT_GT(checkedSums, 3);
    if (balanceSheet) {
        // Each side's total is its exact total rounded, and the two agree.
        const CBrRrMallNodeInfo* assets = list.FindAssetsTotalRow();
        const CBrRrMallNodeInfo* other = list.FindLiabilitiesTotalRow();
        ASSERT_TRUE(assets && other);
        EXPECT_EQ(amount(assets), Round(sections[0].exactTotal, divisor));
        EXPECT_EQ(amount(other), Round(sections[1].exactTotal, divisor));
        EXPECT_EQ(amount(assets), amount(other));
    } else {
        // The year's result is the exact result rounded, and the rows above add up to it.
        const int64_t result = Round(exactResult, divisor);
        EXPECT_EQ(amount(list.RowAt(yearResultHeading)), result);
        int64_t rows = 0;
        for (int i = 0; i < yearResultHeading; ++i)
            if (list.RowAt(i)->IsHeading())
                rows += shown[static_cast<size_t>(i)];
        EXPECT_EQ(rows, result);
    }
}

TEST_F(StatementRoundingTest, EveryRowRoundsOnceAndTheSumsAddUpTheRowsShownInEveryUnit)
{
    for (const ShippedSet& set : kSets) {
        for (const Unit& unit : kUnits) {
            for (const bool booked : {true, false}) {
                SCOPED_TRACE(std::string(set.incomeStatement) + " " + unit.name + (booked ? " booked" : " not booked"));
                const Ledger current = LedgerOf(unit.divisor, false, booked);
                const Ledger previous = LedgerOf(unit.divisor, true, booked);
                Chart(current, previous);
                ReadSet(set);
                GetBokfData().m_BalanceSheetUnit = unit.setting;
                CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
                CBrRrTreeNodePtrList& is = GetIncomeStatementTemplate();
                ASSERT_TRUE(is.Calculate(7));
                ExpectRoundedYear(is, current, unit.divisor, false, false);
                ExpectRoundedYear(is, previous, unit.divisor, false, true);
                ASSERT_TRUE(bs.Calculate(6));
                ExpectRoundedYear(bs, current, unit.divisor, true, false);
                ExpectRoundedYear(bs, previous, unit.divisor, true, true);
            }
        }
    }
}

// The receivable of 82 499 kr at thousands is 82, not 83: the heading rounds its exact sum.
TEST_F(StatementRoundingTest, AnAccountJustBelowHalfAThousandRoundsDown)
{
    Ledger current = {{1510, 8249900}, {1630, 300000}, {1710, 2000000}, {2081, -10000000}};
    current[1930] = -Sum(current, 1000, 8999);
    Chart(current, current);
    ReadSet(kSets[0]);
    GetBokfData().m_BalanceSheetUnit = 1;
    CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
    ASSERT_TRUE(bs.Calculate(6));
    const CBrRrMallNodeInfo* receivables = bs.FindRowByText("Kundfordringar");
    const CBrRrMallNodeInfo* sum = bs.FindRowByText("Summa kortfristiga fordringar");
    ASSERT_TRUE(receivables && sum);
    EXPECT_EQ(Units(receivables->m_AmountCurrent), 82);
    // 82 + 3 + 20: the rows as shown.
    EXPECT_EQ(Units(sum->m_AmountCurrent), 105);
    // The account row itself shows the balance in thousands, which rounds as the heading does.
    for (int i = 0; i < bs.GetCount(); ++i) {
        if (bs.RowAt(i)->IsAccountRow() && bs.RowAt(i)->AccountNumber() == 1510) {
            EXPECT_EQ(RoundToWholeUnits(bs.RowAt(i)->m_AmountCurrent).AsDouble(), 82.0);
        }
    }
}

// The income statement by function in whole units: each row rounds once from its exact amount,
// "Administrationskostnader" takes the difference onto its own rounded amount, and the sum rows
// and the year's result are the sums of the rows as they are shown.
TEST_F(StatementRoundingTest, TheFunctionStatementsRowsAddUpToItsResultInEveryUnit)
{
    // Accounts by row, in units and fractions; costs debit, income credit.
    struct Case
    {
        const char* name;
        std::vector<Balance> balances;
    };
    const Case cases[] = {
        // Three rows of a half each: 0,5 + 0,5 + 0,5 is 1,5 and rounds to 2, the rows to 3.
        {"three halves of income", {{3010, 0, HALF, 0, HALF}, {3910, 0, HALF, 0, HALF}, {8310, 0, HALF, 0, HALF}}},
        // Three halves of cost: the rounding row's own -0,5 takes +1 after it is rounded.
        {"three halves of cost", {{4010, 0, HALF, 0, HALF}, {5710, 0, HALF, 0, HALF}, {6110, 0, HALF, 0, HALF}}},
        {"income, cost and income", {{3010, 0, HALF, 0, BELOW}, {4010, 0, HALF, 0, ABOVE}, {3910, 0, HALF, 0, HALF}}},
        {"just below a half", {{3010, 82, BELOW, 12, BELOW}, {4010, 40, BELOW, 3, ABOVE}, {6110, 7, HALF, 1, HALF},
                              {8410, 1, ABOVE, 2, BELOW}, {8910, 5, HALF, 1, HALF}}},
    };
    CRRFunkFigures& figures = GetBokfData().m_RRFunk;
    for (const Unit& unit : kUnits) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + unit.name);
            ResetRRFunkFiguresToTable(figures);
            Ledger ledgers[2];
            for (const Balance& b : c.balances) {
                for (int year = 0; year < 2; ++year) {
                    const int units = year == 0 ? b.units : b.previousUnits;
                    const int64_t ore = units * unit.divisor * 100 + FractionOre(year == 0 ? b.fraction : b.previousFraction, unit.divisor);
                    // Income is a credit balance.
                    ledgers[year][b.account] = b.account < 4000 || (b.account >= 8300 && b.account < 8400) ? -ore : ore;
                }
            }
            Chart(ledgers[0], ledgers[1]);
            GetBokfData().m_BalanceSheetUnit = unit.setting;
            CReverseResultSignScope reversed;
            CRRFunkData data;
            data.Prepare(4, true);
            for (int year = 0; year < 2; ++year) {
                SCOPED_TRACE(year == 0 ? "current" : "previous");
                const Ledger& ledger = ledgers[year];
                // Each row's exact amount: its accounts with the sign turned, as printed.
                std::vector<int64_t> exact(static_cast<size_t>(data.GetRowCount()), 0);
                int64_t exactTotal = 0;
                for (int r = 0; r < data.GetRowCount(); ++r) {
                    if (data.IsSumRow(r))
                        continue;
                    for (const auto& [account, ore] : ledger)
                        for (int number : data.GetRow(r)->m_AccountNumbers)
                            if (number == account)
                                exact[static_cast<size_t>(r)] += -ore;
                    exactTotal += exact[static_cast<size_t>(r)];
                }
                std::vector<int64_t> shown(exact.size(), 0);
                int64_t roundedRows = 0;
                for (size_t r = 0; r < exact.size(); ++r) {
                    shown[r] = Round(exact[r], unit.divisor);
                    roundedRows += shown[r];
                }
                shown[CRRFunkData::kRoundingRow] += Round(exactTotal, unit.divisor) - roundedRows;
                int64_t running = 0;
                for (int r = 0; r < data.GetRowCount(); ++r) {
                    CNum2 printed;
                    printed.ParseText(data.GetRow(r)->GetReportAmountText(year == 1));
                    const int64_t value = Units(printed);
                    if (data.IsSumRow(r)) {
                        EXPECT_EQ(value, running) << "sum row " << r;
                        continue;
                    }
                    EXPECT_EQ(value, shown[static_cast<size_t>(r)]) << "row " << r;
                    running += shown[static_cast<size_t>(r)];
                }
                // The last row is the year's result: the exact total rounded.
                CNum2 result;
                result.ParseText(data.GetRow(data.GetRowCount() - 1)->GetReportAmountText(year == 1));
                EXPECT_EQ(Units(result), Round(exactTotal, unit.divisor));
            }
        }
    }
}

} // namespace
