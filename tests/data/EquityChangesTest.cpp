// The changes in equity by company form, from a small closing's vouchers and balances: the
// owners' withdrawals and deposits of a sole trader and a partnership (none of them a dividend,
// last year's result closed into the owner's equity no movement of the total), a non-profit's
// disposition and loss, an economic association's contributions paid in and paid back, and an
// aktiebolag's dividend; and the rules of the equity that a change could break without another
// test noticing. Every expected figure is worked out by hand from the fixture.

#include "DataTestSupport.h"

#include "data/EquityChanges.h"
#include "data/KontoBuf.h"

#include <string>

namespace {

// Kronor, debit positive.
struct Balance
{
    int account;
    double opening;
    double closing;
};
using Row = std::tuple<int, double, double>; // account, debit, credit

// One expected amount of the table: "EKR:<kind>:<column>".
struct Amount
{
    const char* key;
    double kronor;
};

struct Case
{
    const char* name;
    int form;
    std::vector<Balance> balances;
    std::vector<std::vector<Row>> vouchers;
    std::vector<Amount> expected;
};

class EquityChangesTest : public DataTest
{
protected:
    void Load(const Case& c)
    {
        GetBokfData().Reset();
        GetKontoHanterare().Clear();
        GetVoucherStore().Clear();
        GetClosingTransStore().Clear();
        host.companyForm = c.form;
        for (const Balance& b : c.balances) {
            CKonto* account = AddAccount(b.account, b.closing, b.account);
            if (b.opening != 0)
                account->m_PrevYearBalance = CNum2(b.opening);
        }
        GetKontoHanterare().SortAccounts();
        GetKontoHanterare().InvalidateTotals();
        for (const std::vector<Row>& rows : c.vouchers)
            AddTrans(GetVoucherStore(), "A", rows);
    }

    // The case's amounts, and every column running from the opening to the closing amount by
    // its movements.
    void ExpectAmounts(const Case& c)
    {
        SCOPED_TRACE(c.name);
        Load(c);
        CKontoBuf balances;
        ASSERT_TRUE(balances.Fill());
        for (const Amount& a : c.expected) {
            CNum2 amount;
            ASSERT_TRUE(EquityChangesAmount(balances, a.key, amount)) << a.key;
            EXPECT_EQ(amount.AsDouble(), a.kronor) << a.key;
        }
        const CEquityChanges changes = ComputeEquityChanges(balances);
        for (int column = 0; column < EQCOL_COUNT; ++column) {
            long long sum = changes.opening[column];
            for (int kind = 0; kind < EQMOVE_COUNT; ++kind)
                sum += changes.movement[kind][column];
            EXPECT_EQ(sum, changes.closing[column]) << column;
        }
    }
};

TEST_F(EquityChangesTest, EachFormsOwnMovementsRunFromTheOpeningToTheClosingAmounts)
{
    const Case cases[] = {
        // Opening: 2010 -20 000, last year's withdrawals 2013 30 000, deposits 2018 -5 000 and
        // result 2019 -55 000: 50 000. Voucher 1 closes them into 2010 (+30 000): no movement.
        // Withdrawn: 18 000 from the bank, 6 000 on 2012 against the tax account 1630;
        // deposited 7 000; result 80 000 booked to 2019. Closing: 2010 -50 000, 2012 6 000,
        // 2013 18 000, 2018 -7 000, 2019 -80 000: 113 000 = 50 000 - 24 000 + 7 000 + 80 000.
        {"sole trader",
         4,
         {{1630, 0, -6000}, {1930, 50000, 119000}, {2010, -20000, -50000}, {2012, 0, 6000}, {2013, 30000, 18000},
          {2018, -5000, -7000}, {2019, -55000, -80000}, {3001, -100000, -120000}, {4010, 45000, 40000},
          {8999, 55000, 80000}},
         {{{2019, 55000, 0}, {2013, 0, 30000}, {2018, 5000, 0}, {2010, 0, 30000}},
          {{1930, 120000, 0}, {3001, 0, 120000}},
          {{4010, 40000, 0}, {1930, 0, 40000}},
          {{2013, 18000, 0}, {1930, 0, 18000}},
          {{2012, 6000, 0}, {1630, 0, 6000}},
          {{1930, 7000, 0}, {2018, 0, 7000}},
          {{8999, 80000, 0}, {2019, 0, 80000}}},
         {{"EKR:INGANG:TOT", 50000},
          {"EKR:UTTAG:TOT", -24000},
          {"EKR:INSATTNING:TOT", 7000},
          {"EKR:RESULTAT:TOT", 80000},
          {"EKR:UTGANG:TOT", 113000},
          {"EKR:UTGANG:BR", 33000},
          {"EKR:UTGANG:AR", 80000},
          {"EKR:INGANG:AR", 55000},
          {"EKR:UTDELNING:TOT", 0},
          {"EKR:DISPOSITION:TOT", 0},
          {"EKR:OVRIGT:TOT", 0}}},
        // Two partners, 40 000 each and last year's 10 000 each in 2019/2029, closed into 2010
        // and 2020. Partner 2 withdraws 15 000 (2023) and puts in 4 000 (2028), partner 1
        // withdraws 5 000; the result 60 000 is booked half to each: 100 000 - 20 000 +
        // 4 000 + 60 000 = 144 000.
        {"partnership",
         3,
         {{1930, 100000, 144000}, {2010, -40000, -50000}, {2013, 0, 5000}, {2019, -10000, -30000},
          {2020, -40000, -50000}, {2023, 0, 15000}, {2028, 0, -4000}, {2029, -10000, -30000},
          {3001, 0, -60000}, {8999, 0, 60000}},
         {{{2019, 10000, 0}, {2029, 10000, 0}, {2010, 0, 10000}, {2020, 0, 10000}},
          {{1930, 60000, 0}, {3001, 0, 60000}},
          {{2023, 15000, 0}, {1930, 0, 15000}},
          {{1930, 4000, 0}, {2028, 0, 4000}},
          {{2013, 5000, 0}, {1930, 0, 5000}},
          {{8999, 60000, 0}, {2019, 0, 30000}, {2029, 0, 30000}}},
         {{"EKR:INGANG:TOT", 100000},
          {"EKR:UTTAG:TOT", -20000},
          {"EKR:INSATTNING:TOT", 4000},
          {"EKR:RESULTAT:TOT", 60000},
          {"EKR:UTGANG:TOT", 144000},
          {"EKR:UTGANG:AR", 60000},
          {"EKR:UTDELNING:TOT", 0},
          {"EKR:OVRIGT:TOT", 0}}},
        // A non-profit: 2061 -40 000 and last year's 10 000 in 2069 (booked through 8999),
        // moved to 2061 by the annual meeting; this year a loss of 10 650 (costs 30 000, income 19 350) booked to 2069. The
        // loss stays in the result column; its whole block 2060-2069 is 39 350.
        {"non-profit",
         2,
         {{1930, 50000, 39350}, {2061, -40000, -50000}, {2069, -10000, 10650}, {3001, -10000, -19350},
          {5010, 0, 30000}, {8999, 10000, -10650}},
         {{{2069, 10000, 0}, {2061, 0, 10000}},
          {{5010, 30000, 0}, {1930, 0, 30000}},
          {{1930, 19350, 0}, {3001, 0, 19350}},
          {{2069, 10650, 0}, {8999, 0, 10650}}},
         {{"EKR:INGANG:TOT", 50000},
          {"EKR:DISPOSITION:AR", -10000},
          {"EKR:DISPOSITION:BR", 10000},
          {"EKR:RESULTAT:AR", -10650},
          {"EKR:UTGANG:AR", -10650},
          {"EKR:UTGANG:BR", 50000},
          {"EKR:UTGANG:TOT", 39350},
          {"EKR:FRITT:TOT", 39350},
          {"EKR:OVRIGT:TOT", 0}}},
        // An economic association: a new member pays 5 000 into 2083, another is paid back
        // 2 000 of its contributions.
        {"economic association",
         1,
         {{1930, 100000, 103000}, {2083, -50000, -53000}, {2091, -50000, -50000}},
         {{{1930, 5000, 0}, {2083, 0, 5000}}, {{2083, 2000, 0}, {1930, 0, 2000}}},
         {{"EKR:INGANG:AK", 50000},
          {"EKR:NYEMISSION:AK", 5000},
          {"EKR:NEDSATTNING:AK", -2000},
          {"EKR:UTGANG:AK", 53000},
          {"EKR:UTGANG:TOT", 103000},
          {"EKR:UTDELNING:TOT", 0},
          {"EKR:OVRIGT:TOT", 0}}},
        // An aktiebolag's dividend owed on 2898 is one; the same voucher on a sole trader's 2010
        // is a withdrawal.
        {"aktiebolag's dividend",
         1,
         {{1930, 100000, 100000}, {2081, -50000, -50000}, {2091, -50000, -40000}, {2898, 0, -10000}},
         {{{2091, 10000, 0}, {2898, 0, 10000}}},
         {{"EKR:UTDELNING:BR", -10000}, {"EKR:UTGANG:TOT", 90000}, {"EKR:OVRIGT:TOT", 0}}},
        {"sole trader's withdrawal owed",
         4,
         {{1930, 100000, 100000}, {2010, -100000, -90000}, {2898, 0, -10000}},
         {{{2010, 10000, 0}, {2898, 0, 10000}}},
         {{"EKR:UTDELNING:TOT", 0}, {"EKR:UTTAG:TOT", -10000}, {"EKR:UTGANG:TOT", 90000}, {"EKR:OVRIGT:TOT", 0}}},
    };
    for (const Case& c : cases)
        ExpectAmounts(c);
}

// Each case breaks if its rule does: equity booked against the year's income is no owner
// transaction; 8990 books the year's result as 8999 does; the opening's result column holds last
// year's result alone, what the result account kept of earlier years going with the retained
// earnings; the fair value reserve is free equity the meeting cannot dispose of; and without
// vouchers, share capital grown by what the retained earnings fell is a bonus issue.
TEST_F(EquityChangesTest, TheEquitysRulesHoldWhereABreakWouldShow)
{
    const Case cases[] = {
        // A contribution of 8 000 credited to 2093 against the sales (3010 debited): a loss of
        // 8 000, and 8 000 that nothing explains, not a contribution.
        {"equity against the year's income",
         1,
         {{1930, 100000, 100000}, {2081, -50000, -50000}, {2091, -50000, -50000}, {2093, 0, -8000}, {3010, 0, 8000}},
         {{{3010, 8000, 0}, {2093, 0, 8000}}},
         {{"EKR:TILLSKOTT:TOT", 0},
          {"EKR:OVRIGT:BR", 8000},
          {"EKR:RESULTAT:AR", -8000},
          {"EKR:UTGANG:TOT", 100000}}},
        // Sales of 30 000 and the result booked through 8990 to 2099: the year's result, no
        // disposition and nothing unexplained.
        {"the result booked through 8990",
         1,
         {{1930, 100000, 130000}, {2081, -50000, -50000}, {2091, -50000, -50000}, {2099, 0, -30000},
          {3010, 0, -30000}, {8990, 0, 30000}},
         {{{1930, 30000, 0}, {3010, 0, 30000}}, {{8990, 30000, 0}, {2099, 0, 30000}}},
         {{"EKR:RESULTAT:AR", 30000},
          {"EKR:UTGANG:AR", 30000},
          {"EKR:DISPOSITION:TOT", 0},
          {"EKR:DISPOSITION:AR", 0},
          {"EKR:OVRIGT:TOT", 0},
          {"EKR:UTGANG:TOT", 130000}}},
        // 2099 holds 30 000 of the year before last, never disposed of, and last year's 50 000
        // booked through 8999: the year starts with 50 000 in the result column and 30 000 with
        // the retained earnings. Nothing is disposed of this year either; this year's 20 000 is
        // not booked.
        {"last year's result apart from earlier years'",
         1,
         {{1930, 130000, 150000}, {2081, -50000, -50000}, {2099, -80000, -80000}, {3010, -50000, -20000},
          {8999, 50000, 0}},
         {{{1930, 20000, 0}, {3010, 0, 20000}}},
         {{"EKR:INGANG:AR", 50000},
          {"EKR:INGANG:BR", 30000},
          {"EKR:INGANG:TOT", 130000},
          {"EKR:DISPOSITION:AR", -50000},
          {"EKR:DISPOSITION:BR", 50000},
          {"EKR:UTGANG:AR", 20000},
          {"EKR:UTGANG:BR", 80000},
          {"EKR:OVRIGT:TOT", 0}}},
        // Retained earnings 30 000 and a fair value reserve of 20 000: both in the retained
        // earnings' column, the reserve not in the free equity.
        {"the fair value reserve",
         1,
         {{1930, 100000, 100000}, {2081, -50000, -50000}, {2091, -30000, -30000}, {2096, -20000, -20000}},
         {},
         {{"EKR:UTGANG:BR", 50000}, {"EKR:FRITT:BR", 30000}, {"EKR:FRITT:TOT", 30000}}},
        // No vouchers: last year's 30 000 carried from 2099 to 2091, then 50 000 of 2091 made
        // share capital; this year's 10 000 not booked.
        {"a bonus issue without vouchers",
         1,
         {{1930, 150000, 160000}, {2081, -50000, -100000}, {2091, -70000, -50000}, {2099, -30000, 0},
          {3010, -30000, -10000}, {8999, 30000, 0}},
         {},
         {{"EKR:FONDEMISSION:AK", 50000},
          {"EKR:FONDEMISSION:BR", -50000},
          {"EKR:NYEMISSION:TOT", 0},
          {"EKR:DISPOSITION:BR", 30000},
          {"EKR:DISPOSITION:AR", -30000},
          {"EKR:OVRIGT:TOT", 0},
          {"EKR:INGANG:TOT", 150000},
          {"EKR:UTGANG:TOT", 160000}}},
    };
    for (const Case& c : cases)
        ExpectAmounts(c);
}

TEST_F(EquityChangesTest, TheOwnersMovementsHaveTheirCodes)
{
    EXPECT_STREQ(EquityMovementCode(EQMOVE_WITHDRAWAL), "UTTAG");
    EXPECT_STREQ(EquityMovementCode(EQMOVE_DEPOSIT), "INSATTNING");
}

// A report's placeholders are answered from one working-out of the changes, and every change a
// new calculation brings is answered anew: a voucher added, a voucher's amount changed and the
// balances filled again, another company form, another buffer over another closing.
TEST_F(EquityChangesTest, ThePlaceholdersFollowEveryChangeOfTheClosing)
{
    const Case dividend = {"aktiebolag's dividend",
                           1,
                           {{1930, 100000, 100000}, {2081, -50000, -50000}, {2091, -50000, -40000}, {2898, 0, -10000}},
                           {{{2091, 10000, 0}, {2898, 0, 10000}}},
                           {}};
    Load(dividend);
    CKontoBuf balances;
    const auto amount = [&](const char* key) {
        CNum2 value;
        EXPECT_TRUE(EquityChangesAmount(balances, key, value)) << key;
        return value.AsDouble();
    };
    EXPECT_EQ(amount("EKR:UTDELNING:BR"), -10000);
    EXPECT_EQ(amount("EKR:UTGANG:BR"), 40000);
    EXPECT_EQ(amount("EKR:UTDELNING:BR"), -10000);

    AddTrans(GetVoucherStore(), "A", {{2091, 5000, 0}, {2898, 0, 5000}});
    EXPECT_EQ(amount("EKR:UTDELNING:BR"), -15000);

    CTrans* first = GetVoucherStore().GetTransaction(0);
    first->GetRow(0)->m_Debit = CNum2(4000.0);
    first->GetRow(1)->m_Credit = CNum2(4000.0);
    GetKontoHanterare().FindAccount(2091)->m_BookBalance = CNum2(-41000.0);
    ASSERT_TRUE(balances.Fill());
    EXPECT_EQ(amount("EKR:UTDELNING:BR"), -9000);
    EXPECT_EQ(amount("EKR:UTGANG:BR"), 41000);

    // Only a company pays a dividend: the same vouchers of a sole trader are none.
    host.companyForm = 4;
    EXPECT_EQ(amount("EKR:UTDELNING:TOT"), 0);

    // Another closing in another buffer.
    Load(dividend);
    CKontoBuf other;
    CNum2 value;
    ASSERT_TRUE(EquityChangesAmount(other, "EKR:UTDELNING:BR", value));
    EXPECT_EQ(value.AsDouble(), -10000);
}

} // namespace
