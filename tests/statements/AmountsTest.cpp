/*
 * Checks how a statement template turns account balances into row amounts, exact or rounded to the
 * report unit, and where the rounding difference ends up. Each test books accounts in the shared
 * chart, appends rows in display order, runs Calculate and then reads the amounts from the row
 * pointers it kept. A sum row belongs to the nearest heading one level above it, so the levels
 * passed to the row helpers decide what is added. The templates, the chart and the calculation
 * state are global, so a test that builds several sheets must reset them between rounds.
 */
#include "AmountsFixture.h"

#include "statements/StatementGroups.h"

namespace {

// A balance sheet: the assets heading with the given asset headings (one account each), its
// total, then equity and liabilities with one heading of one account and their total.
struct BalanceSheetRows
{
    CBrRrMallNodeInfo* assets = nullptr;
    CBrRrMallNodeInfo* assetsTotal = nullptr;
    CBrRrMallNodeInfo* equityHeading = nullptr;
    CBrRrMallNodeInfo* liabilitiesTotal = nullptr;
};

} // namespace

class BalanceSheetAmountsTest : public AmountsTest
{
protected:
    // Bound when the fixture is constructed, before SetUp resets the context. The tests therefore
    // rely on the reset emptying this same template object instead of replacing it.
    CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
};

// The accounts of a heading are added exactly and rounded once: 1400 + 1400 is 2.8 thousand and
// gives 3. Rounding each account first would give 1 + 1 = 2 and leave a difference of 1 against
// the equity side.
TEST_F(BalanceSheetAmountsTest, TwoAccountsOfOneHeadingRoundTogetherWithoutDifference)
{
    SetUnit(1);
    Account(1910, 1400);
    Account(1920, 1400);
    Account(2081, -2800);
    Top(bs, "TILLGÅNGAR", true);
    CBrRrMallNodeInfo* cash = Heading(bs, 1, "Kassa och bank");
    cash->m_RoundCurrent = true;
    AccountRow(bs, 2, 1910);
    AccountRow(bs, 2, 1920);
    CBrRrMallNodeInfo* assetsTotal = Sum(bs, 1, "SUMMA TILLGÅNGAR");
    Top(bs, "EGET KAPITAL OCH SKULDER");
    CBrRrMallNodeInfo* equity = Heading(bs, 1, "Eget kapital");
    equity->m_RoundCurrentOther = true;
    AccountRow(bs, 2, 2081);
    CBrRrMallNodeInfo* total = Sum(bs, 1, "SUMMA EGET KAPITAL OCH SKULDER");
    End(bs);

    ASSERT_TRUE(bs.Calculate(6));
    EXPECT_EQ(Value(cash->m_AmountCurrent), 3);
    EXPECT_EQ(Value(assetsTotal->m_AmountCurrent), 3);
    EXPECT_EQ(Value(equity->m_AmountCurrent), 3);
    EXPECT_EQ(Value(total->m_AmountCurrent), 3);
    EXPECT_EQ(Value(Difference(DIFF_CURRENT_ASSETS)), 0);
    EXPECT_EQ(Value(Difference(DIFF_CURRENT_OTHER)), 0);
    EXPECT_EQ(bs.m_AnchorAssetsHeading, nullptr) << "the anchors live only while the calculation runs";

    // Exact: kronor with the ledger sign on the assets side and turned on the other.
    ASSERT_TRUE(bs.Calculate(0));
    // The unit is still thousands here, yet the amounts come out in whole kronor: without rounding
    // flags the report unit is not applied.
    EXPECT_EQ(Value(cash->m_AmountCurrent), 2800);
    EXPECT_EQ(Value(equity->m_AmountCurrent), 2800);
    EXPECT_EQ(Value(total->m_AmountCurrent), 2800);
}

// Current year: each asset heading holds 1.4 and rounds to 1, three in all, while the exact total
// 4.2 rounds to 4, so cash receives 1 and shows 2. Previous year: 0.7 rounds to 1 three times, but
// 2.1 rounds to 2, so the difference is -1. The equity side has a single heading and so no
// difference of its own.
TEST_F(BalanceSheetAmountsTest, ThreeRoundedHeadingsLeaveOneDifferenceAddedOnceToTheRowAndToEverySumPassingIt)
{
    SetUnit(1);
    Account(1460, 1400, 700);
    Account(1510, 1400, 700);
    Account(1910, 1400, 700);
    Account(2081, -4200, -2100);
    Top(bs, "TILLGÅNGAR", true);
    Heading(bs, 1, "Omsättningstillgångar");
    CBrRrMallNodeInfo* stock = Heading(bs, 2, "Varulager");
    AccountRow(bs, 3, 1460);
    CBrRrMallNodeInfo* receivables = Heading(bs, 2, "Kundfordringar");
    AccountRow(bs, 3, 1510);
    CBrRrMallNodeInfo* cash = Heading(bs, 2, "Kassa och bank");
    cash->m_RoundCurrent = true;
    cash->m_RoundPrevious = true;
    AccountRow(bs, 3, 1910);
    CBrRrMallNodeInfo* current = Sum(bs, 2, "Summa omsättningstillgångar");
    CBrRrMallNodeInfo* assetsTotal = Sum(bs, 1, "SUMMA TILLGÅNGAR");
    Top(bs, "EGET KAPITAL OCH SKULDER");
    CBrRrMallNodeInfo* equity = Heading(bs, 1, "Eget kapital");
    // Each side has its own rounding row here, so the differences are measured per side. With only
    // one current-year rounding row in the sheet, the difference would be taken across both sides
    // instead.
    equity->m_RoundCurrentOther = true;
    equity->m_RoundPreviousOther = true;
    AccountRow(bs, 2, 2081);
    CBrRrMallNodeInfo* total = Sum(bs, 1, "SUMMA EGET KAPITAL OCH SKULDER");
    End(bs);

    ASSERT_TRUE(bs.Calculate(6));
    EXPECT_EQ(Value(Difference(DIFF_CURRENT_ASSETS)), 1) << "round(4.2) - (1 + 1 + 1)";
    EXPECT_EQ(Value(Difference(DIFF_PREVIOUS_ASSETS)), -1) << "round(2.1) - (1 + 1 + 1): 0.7 rounds to 1";
    EXPECT_EQ(Value(stock->m_AmountCurrent), 1);
    EXPECT_EQ(Value(receivables->m_AmountCurrent), 1);
    EXPECT_EQ(Value(cash->m_AmountCurrent), 2) << "the difference is added to the rounding row once";
    EXPECT_EQ(Value(current->m_AmountCurrent), 4);
    EXPECT_EQ(Value(assetsTotal->m_AmountCurrent), 4);
    EXPECT_EQ(Value(equity->m_AmountCurrent), 4);
    EXPECT_EQ(Value(total->m_AmountCurrent), 4);
    EXPECT_EQ(Value(assetsTotal->m_AmountCurrent), Value(total->m_AmountCurrent)) << "the rounded sheet balances";

    std::array<CNum2, 12> figures;
    // The slots read here pair up six apart, assets first and the other side second: 0 and 6 are
    // the rounded totals before any difference, 2 and 8 the exact totals in kronor, 4 and 10 the
    // current-year differences. 3 is the exact previous-year total of the assets.
    bs.GetRoundingFigures(figures);
    EXPECT_EQ(Value(figures[0]), 3) << "assets total rounded before the difference";
    EXPECT_EQ(Value(figures[2]), 4200);
    EXPECT_EQ(Value(figures[3]), 2100);
    EXPECT_EQ(Value(figures[4]), 1);
    EXPECT_EQ(Value(figures[6]), 4);
    EXPECT_EQ(Value(figures[8]), 4200);
    EXPECT_EQ(Value(figures[10]), 0);
    // Both are 2: the assets give 1 + 1 + 1 less the difference of 1, and equity rounds 2.1
    // directly.
    EXPECT_EQ(Value(assetsTotal->m_AmountPrevious), Value(total->m_AmountPrevious));
}

// The assets round to 1 + 1 = 2 and equity rounds 2.8 to 3, so 1 is missing on the assets side and
// cash is raised from 1 to 2.
TEST_F(BalanceSheetAmountsTest, OneRoundingRowTakesTheWholeSheetsDifference)
{
    // With a single current-year rounding row the balance difference of the whole sheet goes
    // to it, so that the rounded sheet balances.
    SetUnit(1);
    Account(1510, 1400);
    Account(1910, 1400);
    Account(2081, -2800);
    Top(bs, "TILLGÅNGAR", true);
    Heading(bs, 1, "Kundfordringar");
    AccountRow(bs, 2, 1510);
    CBrRrMallNodeInfo* cash = Heading(bs, 1, "Kassa och bank");
    cash->m_RoundCurrent = true;
    AccountRow(bs, 2, 1910);
    CBrRrMallNodeInfo* assetsTotal = Sum(bs, 1, "SUMMA TILLGÅNGAR");
    Top(bs, "EGET KAPITAL OCH SKULDER");
    Heading(bs, 1, "Eget kapital");
    AccountRow(bs, 2, 2081);
    CBrRrMallNodeInfo* total = Sum(bs, 1, "SUMMA EGET KAPITAL OCH SKULDER");
    End(bs);

    ASSERT_TRUE(bs.Calculate(6));
    EXPECT_EQ(Value(Difference(DIFF_CURRENT)), 1);
    EXPECT_EQ(Value(cash->m_AmountCurrent), 2);
    EXPECT_EQ(Value(assetsTotal->m_AmountCurrent), 3);
    EXPECT_EQ(Value(total->m_AmountCurrent), 3);
    CNum2 c;
    CNum2 p;
    // The difference is measured again from the rounded headings, without the correction already
    // added to cash, so it is still 1 although both totals now show 3. Exact headings would give
    // 2800 against 2800 and thus 0.
    ASSERT_TRUE(BalanceDifference(c, p));
    EXPECT_EQ(Value(c), 1) << "rounding mode is still on: the headings are rounded";
}

// A balance on the wrong side of its condition adds zero instead of its amount. The credit of -500
// keeps its minus because the row stands on the assets side. The value 7, which is none of the
// named conditions used here, lets nothing through.
TEST_F(BalanceSheetAmountsTest, BalanceConditionsCountOnlyTheirSide)
{
    struct Case
    {
        int condition;
        double balance;
        double expected;
    };
    const Case cases[] = {
        {BALANCE_ALWAYS, -500, -500},     {BALANCE_DEBIT_ONLY, -500, 0}, {BALANCE_DEBIT_ONLY, 500, 500},
        {BALANCE_CREDIT_ONLY, 500, 0},    {BALANCE_CREDIT_ONLY, -500, -500}, {7, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "condition " << c.condition << " balance " << c.balance);
        // Rows are appended to the shared template, so without this reset each case would add its
        // sheet after the previous one.
        ResetStatementContext();
        GetKontoHanterare().Clear();
        Account(1930, c.balance);
        Top(bs, "TILLGÅNGAR", true);
        CBrRrMallNodeInfo* heading = Heading(bs, 1, "Kassa och bank");
        AccountRow(bs, 2, 1930, c.condition);
        CBrRrMallNodeInfo* sum = Sum(bs, 1, "SUMMA TILLGÅNGAR");
        Top(bs, "EGET KAPITAL OCH SKULDER");
        End(bs);
        ASSERT_TRUE(bs.Calculate(0));
        EXPECT_EQ(Value(heading->m_AmountCurrent), c.expected);
        EXPECT_EQ(Value(sum->m_AmountCurrent), c.expected);
    }
}

// The same account stands on both sides, which shows that the top heading above the row decides
// the sign, not the account number: the credit of -500 stays -500 under the assets and becomes 500
// under equity.
TEST_F(BalanceSheetAmountsTest, TheSignFollowsTheSideOfTheSheet)
{
    Account(2099, -500);
    Top(bs, "TILLGÅNGAR", true);
    CBrRrMallNodeInfo* underAssets = Heading(bs, 1, "Övriga fordringar");
    AccountRow(bs, 2, 2099);
    Sum(bs, 1, "SUMMA TILLGÅNGAR");
    Top(bs, "EGET KAPITAL OCH SKULDER");
    CBrRrMallNodeInfo* underEquity = Heading(bs, 1, "Årets resultat");
    AccountRow(bs, 2, 2099);
    Sum(bs, 1, "SUMMA EGET KAPITAL OCH SKULDER");
    End(bs);

    ASSERT_TRUE(bs.Calculate(0));
    EXPECT_EQ(Value(underEquity->m_AmountCurrent), 500);
    EXPECT_EQ(Value(underAssets->m_AmountCurrent), -500);
    EXPECT_EQ(underEquity->m_HasAmounts, 1);
    EXPECT_EQ(underEquity->m_IsEmpty, 0);

    // Outside a balance-sheet calculation every account is turned.
    CNum2 c;
    CNum2 p;
    // Row 2 is the account row under the assets heading. During the calculation it gave -500; now
    // that no calculation runs, the side is not considered and it gives 500.
    EXPECT_TRUE(bs.GetAccountAmountsExact(bs.RowAt(2), c, p));
    EXPECT_EQ(Value(c), 500);
    EXPECT_FALSE(bs.GetAccountAmountsExact(underAssets, c, p)) << "a heading is no account row";
    // The refused call still writes its outputs: c held 500 from the call before.
    EXPECT_EQ(Value(c), 0);
}

// The first heading has no account rows of its own, so its amount comes from the sum row one level
// below it: 1000 + 500 now and 400 + 100 the year before. Being empty is a matter of having no
// accounts anywhere below, not of a zero amount.
TEST_F(BalanceSheetAmountsTest, AHeadingWithOnlySubHeadingsTakesItsSumsAmount)
{
    Account(1220, 1000, 400);
    Account(1230, 500, 100);
    Top(bs, "TILLGÅNGAR", true);
    CBrRrMallNodeInfo* fixed = Heading(bs, 1, "Materiella anläggningstillgångar");
    Heading(bs, 2, "Inventarier");
    AccountRow(bs, 3, 1220);
    Heading(bs, 2, "Installationer");
    AccountRow(bs, 3, 1230);
    CBrRrMallNodeInfo* sum = Sum(bs, 2, "Summa materiella anläggningstillgångar");
    CBrRrMallNodeInfo* empty = Heading(bs, 1, "Finansiella anläggningstillgångar");
    Sum(bs, 1, "SUMMA TILLGÅNGAR");
    Top(bs, "EGET KAPITAL OCH SKULDER");
    End(bs);

    ASSERT_TRUE(bs.Calculate(0));
    EXPECT_EQ(Value(sum->m_AmountCurrent), 1500);
    EXPECT_EQ(Value(fixed->m_AmountCurrent), 1500);
    EXPECT_EQ(Value(fixed->m_AmountPrevious), 500);
    EXPECT_EQ(fixed->m_IsEmpty, 0) << "its sub-headings hold accounts";
    EXPECT_EQ(empty->m_IsEmpty, 1) << "no account below it";

    CNum2 c;
    CNum2 p;
    // Row 2 is the sub-heading for account 1220. Only account rows directly under the heading
    // asked about are added, so the heading above it, whose accounts lie one level deeper, answers
    // false.
    EXPECT_TRUE(bs.SumDirectAccounts(bs.RowAt(2), c, p));
    EXPECT_EQ(Value(c), 1000);
    EXPECT_FALSE(bs.SumDirectAccounts(fixed, c, p)) << "no account row directly below";
}

// The difference compares two sides, so a third top-level heading leaves nothing to measure. The
// call still succeeds but empties both outputs, which start at 5 to show that they are
// overwritten. Only a template without rows makes it answer false.
TEST_F(BalanceSheetAmountsTest, ThreeTopLevelHeadingsGiveEmptyDifferences)
{
    Account(1910, 1400);
    Account(2081, -1400);
    Top(bs, "TILLGÅNGAR", true);
    Heading(bs, 1, "Kassa och bank");
    AccountRow(bs, 2, 1910);
    Top(bs, "EGET KAPITAL");
    Heading(bs, 1, "Eget kapital");
    AccountRow(bs, 2, 2081);
    Top(bs, "SKULDER");
    End(bs);

    CNum2 c(5.0);
    CNum2 p(5.0);
    EXPECT_TRUE(BalanceDifference(c, p));
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_TRUE(p.IsEmpty());

    ResetStatementContext();
    EXPECT_FALSE(BalanceDifference(c, p)) << "a template without rows";
    EXPECT_FALSE(GetBalanceSheetTemplate().Calculate(0));
}

namespace {

// Asks for the rounding differences again from inside the calculation they run.
class CReenteringTemplate : public CBrRrTreeNodePtrList
{
public:
    bool Calculate(int flags) override
    {
        // The flag is set only while ComputeRoundingDifferences runs, so an ordinary calculation
        // records nothing. The nested call must be refused before it reaches Calculate again, or
        // the two would call each other without end.
        if (GetStatementCalculation().computingDifferences)
            inner.push_back(ComputeRoundingDifferences());
        return CBrRrTreeNodePtrList::Calculate(flags);
    }
    std::vector<bool> inner;
};

} // namespace

// One outer run calls Calculate twice, hence two recorded refusals. The refused calls must not
// disturb the outer one: it still succeeds, clears the flag at its end and leaves its figures in
// this list, which is the test's own and not the template of the context.
TEST_F(BalanceSheetAmountsTest, ComputeRoundingDifferencesAnswersFalseFromInsideItself)
{
    CReenteringTemplate list;
    Account(1910, 1400);
    Account(2081, -1400);
    Top(list, "TILLGÅNGAR", true);
    Heading(list, 1, "Kassa och bank");
    AccountRow(list, 2, 1910);
    Sum(list, 1, "SUMMA TILLGÅNGAR");
    Top(list, "EGET KAPITAL OCH SKULDER");
    Heading(list, 1, "Eget kapital");
    AccountRow(list, 2, 2081);
    Sum(list, 1, "SUMMA EGET KAPITAL OCH SKULDER");
    End(list);

    EXPECT_TRUE(list.ComputeRoundingDifferences());
    EXPECT_EQ(list.inner, (std::vector<bool>{false, false})) << "both inner calculations were refused";
    EXPECT_FALSE(GetStatementCalculation().computingDifferences);
    EXPECT_EQ(Value(list.m_RoundingFigures[2]), 1400);
}

// One unreadable row spoils the amounts above it: the heading and the total become errors even
// though account 1910 is good, and Calculate still answers true. A caller must therefore look at
// the amounts and not only at the result. The last sum stands at level 0 with no heading it could
// belong to, and is an error for that reason alone.
TEST_F(BalanceSheetAmountsTest, ARowTextWithoutFourDigitsGivesErrorAmountsThatReachItsSums)
{
    Account(1910, 1400);
    Top(bs, "TILLGÅNGAR", true);
    CBrRrMallNodeInfo* heading = Heading(bs, 1, "Kassa och bank");
    AccountRow(bs, 2, 1910);
    CBrRrMallNodeInfo* broken = Row(bs, 2, "191 Kassa", BRRR_ACCOUNT);
    CBrRrMallNodeInfo* sum = Sum(bs, 1, "SUMMA TILLGÅNGAR");
    Top(bs, "EGET KAPITAL OCH SKULDER");
    CBrRrMallNodeInfo* orphan = Sum(bs, 0, "Summa utan rubrik");
    End(bs);

    ASSERT_TRUE(bs.Calculate(0));
    EXPECT_TRUE(broken->m_AmountCurrent.IsError());
    EXPECT_TRUE(broken->m_AmountPrevious.IsError());
    EXPECT_TRUE(heading->m_AmountCurrent.IsError());
    EXPECT_TRUE(sum->m_AmountCurrent.IsError());
    EXPECT_TRUE(orphan->m_AmountCurrent.IsError()) << "a sum without a parent heading";
}

class IncomeStatementAmountsTest : public AmountsTest
{
protected:
    // Like the balance sheet's reference, this one must stay valid through a reset of the context.
    CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
};

// Account 8999 carries the profit as a debit of 7500. Ordinary turning would show it as -7500, so
// its heading turns it once more to 7500, while the sum below it adds 10000 - 2500 - 7500 = 0.
// That last sum also shows that a sum row takes in what stands before an earlier sum at its level.
TEST_F(IncomeStatementAmountsTest, TheYearsResultIsTurnedInItsHeadingButNotInTheSums)
{
    Account(3010, -10000, -8000);
    Account(5010, 2500, 2000);
    Account(8999, 7500, 6000);
    Top(rr, "RESULTAT");
    CBrRrMallNodeInfo* sales = Heading(rr, 1, "Nettoomsättning");
    AccountRow(rr, 2, 3010);
    CBrRrMallNodeInfo* costs = Heading(rr, 1, "Övriga externa kostnader");
    AccountRow(rr, 2, 5010);
    CBrRrMallNodeInfo* operating = Sum(rr, 1, "Rörelseresultat");
    CBrRrMallNodeInfo* result = Heading(rr, 1, "Årets resultat");
    AccountRow(rr, 2, 8999);
    CBrRrMallNodeInfo* after = Sum(rr, 1, "Summa efter årets resultat");
    End(rr);

    ASSERT_TRUE(rr.Calculate(1));
    EXPECT_EQ(Value(sales->m_AmountCurrent), 10000);
    EXPECT_EQ(Value(costs->m_AmountCurrent), -2500);
    EXPECT_EQ(Value(operating->m_AmountCurrent), 7500);
    EXPECT_EQ(Value(result->m_AmountCurrent), 7500) << "turned in its heading";
    EXPECT_EQ(Value(result->m_AmountPrevious), 6000);
    EXPECT_EQ(Value(after->m_AmountCurrent), 0) << "the sums add the account as it stands";
}

TEST_F(IncomeStatementAmountsTest, TheRoundingDifferenceMeasuresTheResultAboveTheYearsResultOnce)
{
    struct Case
    {
        double first;
        double second;
        double difference; // round(exact result) minus the rounded headings
    };
    // 1.4 + 1.4 rounds to 3 against 1 + 1; 1.4 + 0 rounds to 1 against 1. The booked result
    // under "Årets resultat" repeats the result and must not be measured a second time.
    const Case cases[] = {{-1400, -1400, 1}, {-1400, 0, 0}, {-1600, 700, 0}, {-1300, -1300, 1}};
    SetUnit(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " and " << c.second);
        ResetStatementContext();
        GetKontoHanterare().Clear();
        Account(3010, c.first);
        Account(3040, c.second);
        // Books the result with the opposite sign, so that the three accounts add up to zero as in
        // a closed year.
        Account(8999, -(c.first + c.second));
        Top(rr, "RESULTAT");
        CBrRrMallNodeInfo* sales = Heading(rr, 1, "Nettoomsättning");
        sales->m_RoundCurrent = true;
        AccountRow(rr, 2, 3010);
        Heading(rr, 1, "Övriga rörelseintäkter");
        AccountRow(rr, 2, 3040);
        CBrRrMallNodeInfo* operating = Sum(rr, 1, "Rörelseresultat");
        CBrRrMallNodeInfo* result = Heading(rr, 1, "Årets resultat");
        AccountRow(rr, 2, 8999);
        End(rr);

        CNum2 cur;
        CNum2 prev;
        int flags = 0;
        ASSERT_TRUE(rr.Calculate(7));
        EXPECT_TRUE(IncomeStatementRoundingDifference(cur, prev, flags));
        EXPECT_EQ(flags, 1);
        EXPECT_EQ(Value(cur), c.difference);
        EXPECT_EQ(Value(Difference(DIFF_CURRENT)), c.difference);
        // In the first case the sum is 1 + 1 plus the difference of 1, and the year's result
        // rounds 2.8 to 3 directly.
        EXPECT_EQ(Value(operating->m_AmountCurrent), Value(result->m_AmountCurrent))
            << "the rounded result sum equals the rounded year's result";
    }
}

// The booked year's result marks where measuring stops; without it the outputs are set to a true
// zero, not to empty as for a balance sheet with three top headings. The starting values 9 and 5
// show that the amounts and flags are overwritten.
TEST_F(IncomeStatementAmountsTest, WithoutAYearsResultAccountTheDifferenceIsZero)
{
    SetUnit(1);
    Account(3010, -1400);
    Top(rr, "RESULTAT");
    Heading(rr, 1, "Nettoomsättning");
    AccountRow(rr, 2, 3010);
    End(rr);
    CNum2 cur(9.0);
    CNum2 prev(9.0);
    int flags = 5;
    EXPECT_TRUE(IncomeStatementRoundingDifference(cur, prev, flags));
    EXPECT_EQ(Value(cur), 0);
    EXPECT_FALSE(cur.IsEmpty());
    EXPECT_EQ(flags, 0);
}

// Halves round the same way on both sides of zero, so an amount gives the same figure whether it
// is turned before or after rounding. An empty amount stays empty and does not become 0.
TEST_F(IncomeStatementAmountsTest, RoundingIsHalfAwayFromZero)
{
    struct Case
    {
        double in;
        double out;
    };
    const Case cases[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}, {-2.49, -2}, {0.5, 1}, {-0.5, -1}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Value(RoundToWholeUnits(CNum2(c.in))), c.out) << c.in;
    CNum2 empty;
    empty.SetEmpty();
    EXPECT_TRUE(RoundToWholeUnits(empty).IsEmpty());
}

// The gross row's interval covers 3010 but not 7010, so the abridged run drops the sales heading
// from the level 3 sum and leaves -200 of 1000 - 200. Account 4010 is in the chart but has no row,
// so it enters neither sum. The second run starts its sums afresh instead of adding to the first.
TEST_F(IncomeStatementAmountsTest, TheAbridgedStatementLeavesTheReplacedHeadingsOutOfDeepSums)
{
    Account(3010, -1000, 0, 3010);
    Account(4010, 300, 0, 4010);
    Account(7010, 200, 0, 7010);
    Top(rr, "RESULTAT");
    Heading(rr, 1, "Rörelsens intäkter");
    Heading(rr, 2, "Intäkter");
    Heading(rr, 3, "Nettoomsättning");
    AccountRow(rr, 4, 3010);
    Heading(rr, 3, "Personalkostnader");
    AccountRow(rr, 4, 7010);
    CBrRrMallNodeInfo* deep = Sum(rr, 3, "Summa intäkter");
    CBrRrMallNodeInfo* shallow = Sum(rr, 1, "Rörelseresultat");
    End(rr);
    GetGrossRow().m_Intervals = "3000-3999";

    ASSERT_TRUE(rr.Calculate(1));
    EXPECT_EQ(Value(deep->m_AmountCurrent), 800);
    ASSERT_TRUE(rr.Calculate(9));
    EXPECT_EQ(Value(deep->m_AmountCurrent), -200) << "the replaced heading is left out";
    EXPECT_EQ(Value(shallow->m_AmountCurrent), 800) << "sums above level 3 keep it";
}

TEST_F(IncomeStatementAmountsTest, TheSmallOperationsCountAndTest)
{
    SetUnit(1);
    Account(3010, -1400);
    Top(rr, "RESULTAT");
    CBrRrMallNodeInfo* a = Heading(rr, 1, "A");
    a->m_RoundCurrent = true;
    a->m_RoundPrevious = true;
    CBrRrMallNodeInfo* account = AccountRow(rr, 2, 3010, BALANCE_CREDIT_ONLY);
    Heading(rr, 1, "B")->m_RoundPreviousOther = true;
    End(rr);

    int current = 0;
    int previous = 0;
    // A row counts for a year when either of that year's two marks is set: A gives one for each
    // year, and B adds one to the previous year through its other-side mark.
    rr.CountRoundingRows(current, previous);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(previous, 2);

    EXPECT_TRUE(rr.IsAccountIncluded(account, 0, true)) << "account 0 counts";
    EXPECT_TRUE(rr.IsAccountRowIncluded(account, true));
    EXPECT_FALSE(rr.IsAccountRowIncluded(account, false)) << "no previous balance: not below zero";
    // The first switch turns the balance condition on; while it is off, even a debit of 5 passes a
    // credit-only row. The second picks the amount that is tested, the current year's when true
    // and the previous year's when false.
    EXPECT_TRUE(rr.IsAmountIncluded(account, false, true, CNum2(5.0), CNum2()));
    EXPECT_FALSE(rr.IsAmountIncluded(account, true, true, CNum2(5.0), CNum2()));
    EXPECT_TRUE(rr.IsAmountIncluded(account, true, false, CNum2(), CNum2(-5.0)));
    EXPECT_TRUE(rr.IsAmountIncluded(account, true, false, CNum2(), CNum2(-4.0)));
    GetStatementCalculation().roundingMode = true;
    // A credit balance stays one in thousands, however small: rounding it away would leave it
    // out of the exact sums that are rounded once.
    EXPECT_TRUE(rr.IsAmountIncluded(account, true, false, CNum2(), CNum2(-4.0))) << "-4 kr is -0.004 kkr";
    EXPECT_FALSE(rr.IsAmountIncluded(account, true, false, CNum2(), CNum2(4.0)));
    // -400 is -0.4 thousand and would round to 0, yet it still counts as a credit.
    EXPECT_TRUE(rr.IsAmountIncluded(account, true, true, CNum2(-400.0), CNum2()));
}
