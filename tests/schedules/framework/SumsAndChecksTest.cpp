/*
 * Checks the arithmetic shared by schedules: column and account totals, row computations for
 * invoices, accruals and interest, sign rules, and comparisons with ledger balances. Row functions
 * get the id of the changed field and the first id of each column, from which row and column
 * follow; fields must therefore be initialised with ids of base plus row. Ledger checks append
 * differences to a list and return how many they added. Balances and accounts are set up per test,
 * and several expectations depend on the balance set just before.
 */
#include "BaseTestSupport.h"

#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleSums.h"

namespace {

// A schedule with a header account and a total of its own.
class CTotalSchedule : public CBlkData2
{
public:
    // Returns what the test has put in "total", whatever the argument, so sums can be checked
    // without filling in any fields.
    CNum2 GetTotal(int) override { return total; }
    CNum2 total;
};

// A table of four columns of 35 rows.
class CRowTable : public CBlkData2
{
public:
    // The columns form groups: from, to, paid and result for accruals; net, vat and gross for
    // invoices; since, principal, rate and interest for interest rows.
    CBlkDate from[35];
    CBlkDate to[35];
    CBlkNum2E paid[35];
    CBlkNum0E result[35];
    CBlkNum2E net[35];
    CBlkNum2E vat[35];
    CBlkNum2E gross[35];
    CBlkDate since[35];
    CBlkNum2E principal[35];
    CBlkNum2E rate[35];
    CBlkNum0E interest[35];
};

class SumsAndChecksTest : public BaseScheduleTest
{
protected:
    void SetUp() override
    {
        BaseScheduleTest::SetUp();
        RegisterBlockFactory(5, [] { return std::unique_ptr<CBlkData>(new CTotalSchedule); });
        RegisterBlockFactory(8, [] { return std::unique_ptr<CBlkData>(new CRowTable); });
        AddAccount(1229, 1229, 0, "Ack avskrivningar");
        AddAccount(1869, 1869, 0, "Övriga fordringar");
        AddAccount(4010, 4010, 0, "Inköp");
        // Carries 1510 as its base account and 2440 as its credit account; the sign rules use the
        // latter when the balance is negative.
        AddAccount(1511, 1510, 0, "Kund med kredit", 2440);
    }
    // The header account is what ties the schedule to an account, so the same number may be used
    // for several schedules.
    CTotalSchedule* WithTotal(int account, double total)
    {
        auto* s = CreateInTree<CTotalSchedule>(5);
        s->m_account.SetValue(account);
        s->total = Amount(total);
        return s;
    }
};

TEST_F(SumsAndChecksTest, ColumnSumsStartFromZero)
{
    CBlkNum2E column[35];
    CNum2 total;
    total.SetEmpty();
    SumNum2Column(total, column, 35);
    EXPECT_FALSE(total.IsEmpty());
    // The total starts out empty, yet summing a column without values gives 0.00 and not an empty
    // number.
    EXPECT_EQ(Text(total), "0.00");
    column[3] = Amount(2.5);
    column[7].SetError();
    SumNum2Column(total, column, 35);
    // One cell in error spoils the whole sum; the 2.5 in row 3 is not reported as a partial total.
    EXPECT_TRUE(total.IsError());
}

TEST_F(SumsAndChecksTest, LedgerSignRules)
{
    struct Case
    {
        int account;
        double amount;
        const char* ledger;
        const char* plain;
    } cases[] = {
        {2440, 1000, "-1000.00", "1000.00"}, {1229, 1000, "-1000.00", "1000.00"}, {1869, 1000, "-1000.00", "1000.00"},
        {4010, 1000, "-1000.00", "1000.00"}, {1630, 1000, "1000.00", "-1000.00"}, {1510, 1000, "1000.00", "-1000.00"},
        {4711, 1000, "1000.00", "-1000.00"},
    };
    for (const Case& c : cases) {
        // ToLedgerSign negates for 2440, 1229, 1869 and 4010 and keeps the sign for the others;
        // ToPlainLedgerSign gives the opposite sign in each of these cases.
        EXPECT_EQ(Text(ToLedgerSign(c.account, Amount(c.amount))), c.ledger) << c.account;
        EXPECT_EQ(Text(ToPlainLedgerSign(c.account, Amount(c.amount))), c.plain) << c.account;
    }
    // The credit base account counts at a negative closing balance only.
    EXPECT_EQ(Text(ToLedgerSign(1511, Amount(100))), "100.00");
    SetBalance(1511, -5);
    EXPECT_EQ(Text(ToLedgerSign(1511, Amount(100))), "-100.00");

    CNum2 empty;
    empty.SetEmpty();
    // Where the sign is kept, an empty amount stays empty; where it is negated, the result reads
    // 0.00.
    EXPECT_TRUE(ToLedgerSign(1630, empty).IsEmpty());
    EXPECT_EQ(Text(ToLedgerSign(2440, empty)), "0.00");
    EXPECT_EQ(Text(ToPlainLedgerSign(2440, empty)), "0.00");
    EXPECT_EQ(Text(ToPlainLedgerSign(1630, empty)), "0.00");
}

TEST_F(SumsAndChecksTest, TotalsOfTheSchedulesOnAnAccount)
{
    WithTotal(1510, 100);
    WithTotal(1510, 250);
    WithTotal(1520, 999);
    CTotalSchedule* broken = WithTotal(1510, 0);
    broken->total.SetError();
    // 100 and 250 are added; the schedule in error is left out instead of spoiling the sum, unlike
    // a cell in a column. The 999 belongs to another account.
    EXPECT_EQ(Text(SumLinkedScheduleTotals(1510)), "350.00");
    EXPECT_EQ(Text(SumLinkedScheduleTotals(0)), "0.00");
}

TEST_F(SumsAndChecksTest, RowComputations)
{
    auto* t = CreateInTree<CRowTable>(8);
    const int invoice[] = {1000, 1100, 1200};
    for (int r = 0; r < 35; ++r) {
        t->net[r].Init(t, 1000 + r, 0, 0, 99999999);
        t->vat[r].Init(t, 1100 + r, 0, 0, 99999999);
        t->gross[r].Init(t, 1200 + r, 0, 0, 99999999);
    }
    CNum2 netTotal, vatTotal, grossTotal;
    t->net[0] = Amount(1000);
    // Id 1000 is the net amount of row 0, so the other two follow from it: 25 percent of 1000 is
    // 250, and the gross is 1250.
    EXPECT_TRUE(ComputeInvoiceRowAmounts(*t, 1000, invoice, 3, netTotal, t->net, vatTotal, t->vat, grossTotal, t->gross));
    EXPECT_EQ(Text(t->vat[0]), "250.00");
    EXPECT_EQ(Text(t->gross[0]), "1250.00");
    t->gross[1] = Amount(1250);
    // Id 1201 is the gross amount of row 1, so the computation runs backwards: 1250 / 1.25 is
    // 1000, leaving 250. The gross total covers both rows.
    EXPECT_TRUE(ComputeInvoiceRowAmounts(*t, 1201, invoice, 3, netTotal, t->net, vatTotal, t->vat, grossTotal, t->gross));
    EXPECT_EQ(Text(t->vat[1]), "250.00");
    EXPECT_EQ(Text(t->net[1]), "1000.00");
    EXPECT_EQ(Text(grossTotal), "2500.00");
    // The last column covers 1200 to 1234, so 1300 belongs to none of the three and nothing is
    // computed.
    EXPECT_FALSE(ComputeInvoiceRowAmounts(*t, 1300, invoice, 3, netTotal, t->net, vatTotal, t->vat, grossTotal, t->gross));

    const int accrual[] = {2000, 2100, 2200, 2300};
    for (int r = 0; r < 35; ++r) {
        t->from[r].Init(t, 2000 + r, 0, 0, 99999999);
        t->to[r].Init(t, 2100 + r, 0, 0, 99999999);
        t->paid[r].Init(t, 2200 + r, 0, 0, 99999999);
        t->result[r].Init(t, 2300 + r, 0, 0, 99999999);
    }
    const CPDate ref(2013, 12, 31);
    // In the first case 92 of 182 days, both end dates counted, lie up to the reference date: 6000
    // * 92 / 182 is 3033 after rounding, and the other 90 days give 2967. Without a start date all
    // the results are 0.
    struct Case
    {
        CPDate from, to;
        const char* accrued0;
        const char* accrued1;
        const char* deferred;
    } cases[] = {
        {CPDate(2013, 10, 1), CPDate(2014, 3, 31), "3033", "3033", "2967"},
        {CPDate(2014, 1, 1), CPDate(2014, 6, 30), "6000", "0", "6000"},
        {CPDate(2013, 1, 1), CPDate(2013, 6, 30), "6000", "6000", "0"},
        {CPDate(), CPDate(2013, 6, 30), "0", "0", "0"},
    };
    CNum0 total;
    for (const Case& c : cases) {
        t->from[0] = c.from;
        t->to[0] = c.to;
        t->paid[0] = Amount(6000);
        ASSERT_TRUE(ComputeAccruedPart(*t, 2200, accrual, ref, t->from, t->to, t->paid, t->result, total, 35, 0, false));
        EXPECT_EQ(Text(t->result[0]), c.accrued0);
        EXPECT_FALSE(t->result[0].IsEmpty());
        // The argument 1 instead of 0 matters for a period that starts after the reference date:
        // the accrued part is then 0 instead of the whole 6000.
        ComputeAccruedPart(*t, 2200, accrual, ref, t->from, t->to, t->paid, t->result, total, 35, 1, false);
        EXPECT_EQ(Text(t->result[0]), c.accrued1);
        ComputeDeferredPart(*t, 2000, accrual, ref, t->from, t->to, t->paid, t->result, total, 35);
        EXPECT_EQ(Text(t->result[0]), c.deferred);
        EXPECT_EQ(Text(total), c.deferred);
    }
    // A typed result stays; only the total follows.
    t->result[1] = CNum0(5.0);
    ComputeDeferredPart(*t, 2301, accrual, ref, t->from, t->to, t->paid, t->result, total, 35);
    EXPECT_EQ(Text(t->result[1]), "5");
    // Row 0 holds 0 from the last case, so the total equals the 5 typed in row 1.
    EXPECT_EQ(Text(total), "5");
}

TEST_F(SumsAndChecksTest, InterestAndTypedVat)
{
    auto* t = CreateInTree<CRowTable>(8);
    const int bases[] = {3000, 3100, 3200, 3300};
    for (int r = 0; r < 35; ++r) {
        t->since[r].Init(t, 3000 + r, 0, 0, 99999999);
        t->principal[r].Init(t, 3100 + r, 0, 0, 99999999);
        t->rate[r].Init(t, 3200 + r, 0, 0, 99999999);
        t->interest[r].Init(t, 3300 + r, 0, 0, 99999999);
    }
    const CPDate ref(2013, 12, 31);
    t->since[0] = CPDate(2013, 12, 1);
    t->principal[0] = Amount(10000);
    t->rate[0] = Amount(5);
    CNum0 total;
    ASSERT_TRUE(ComputeInterestRow(*t, 3200, bases, ref, t->since, t->principal, t->rate, total, t->interest, 35));
    // 10000 * 5 % * 31 / 365 is 42.465753; both the first and the last day count.
    EXPECT_EQ(t->interest[0].GetScaled(), 42465753) << "31 days, kept with six decimals";
    t->since[0] = CPDate(2014, 1, 1);
    ComputeInterestRow(*t, 3000, bases, ref, t->since, t->principal, t->rate, total, t->interest, 35);
    // A start after the reference date gives 0 interest, not a negative amount.
    EXPECT_EQ(t->interest[0].GetScaled(), 0);
    EXPECT_FALSE(ComputeInterestRow(*t, 3400, bases, ref, t->since, t->principal, t->rate, total, t->interest, 35));

    const int invoice[] = {1000, 1100, 1200};
    for (int r = 0; r < 35; ++r) {
        t->net[r].Init(t, 1000 + r, 0, 0, 99999999);
        t->vat[r].Init(t, 1100 + r, 0, 0, 99999999);
        t->gross[r].Init(t, 1200 + r, 0, 0, 99999999);
    }
    t->net[0].SetEmpty();
    t->vat[0] = Amount(250);
    t->gross[0] = Amount(1250);
    CNum2 netTotal, vatTotal, grossTotal;
    ComputeInvoiceRowAmounts(*t, 1100, invoice, 3, netTotal, t->net, vatTotal, t->vat, grossTotal, t->gross);
    // With VAT and gross given and the net empty, changing the VAT completes the net: 1250 - 250.
    EXPECT_EQ(Text(t->net[0]), "1000.00");
    t->vat[1] = Amount(10);
    ComputeInvoiceRowAmounts(*t, 1101, invoice, 3, netTotal, t->net, vatTotal, t->vat, grossTotal, t->gross);
    // VAT alone says nothing about the other two, so they stay empty, but the typed 10 still
    // enters the total: 250 + 10.
    EXPECT_TRUE(t->net[1].IsEmpty());
    EXPECT_TRUE(t->gross[1].IsEmpty());
    EXPECT_EQ(Text(vatTotal), "260.00");
}

TEST_F(SumsAndChecksTest, SmallHelpers)
{
    CNum0 out;
    CopyTruncatedToTens(Amount(1239.99), out);
    EXPECT_EQ(Text(out), "1230");
    CopyTruncatedToTens(Amount(-1239.99), out);
    // Truncation goes towards zero, so a negative amount becomes -1230 and not -1240.
    EXPECT_EQ(Text(out), "-1230");
    CNum2 empty;
    empty.SetEmpty();
    // An empty amount is passed over; counted as 0 it would have been the smaller one.
    EXPECT_EQ(Text(MinKeepEmpty(empty, Amount(5))), "5.00");
    EXPECT_EQ(Text(MinKeepEmpty(Amount(3), Amount(5))), "3.00");
    // An empty date passes the period check, so a date not yet filled in is not reported.
    EXPECT_TRUE(IsWithinClosingPeriod(CPDate()));
    EXPECT_FALSE(IsWithinClosingPeriod(CPDate(2012, 12, 31)));
    EXPECT_FALSE(IsWithinFiscalYear(CPDate(2014, 1, 1)));
    EXPECT_TRUE(IsWithinFiscalYear(CPDate(2013, 6, 1)));
    CNum0 units;
    units.RoundToUnits(Amount(2.5));
    EXPECT_EQ(Text(units), "3");
    units.RoundToUnits(Amount(-2.5));
    // Halves are rounded away from zero on both sides.
    EXPECT_EQ(Text(units), "-3");
    units.RoundToUnits(Amount(2.49));
    EXPECT_EQ(Text(units), "2");
    int month = 12, year = 2013;
    NextMonth(month, year);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(year, 2014);
}

TEST_F(SumsAndChecksTest, LedgerChecks)
{
    LedgerDifferences out;
    SetBalance(1630, -1000);
    // Plain sign of 1630 negates: the schedule's 999.51 is -999.51 against -1000.
    EXPECT_EQ(CheckAmountAgainstAccount(out, 1630, Amount(1000 - 0.49)), 0);
    EXPECT_EQ(CheckAmountAgainstAccount(out, 1630, Amount(1000 - 0.50)), 1);
    EXPECT_EQ(CheckAmountAgainstAccount(out, 1630, Amount(1000 + 0.50)), 1);
    EXPECT_EQ(Records(out), (std::vector<std::string>{"1630 0.50 1", "1630 -0.50 2"}));

    out.clear();
    SetBalance(1510, 100);
    // No rounding margin applies here: 0.01 is already a difference.
    EXPECT_EQ(CheckAccountAgainstScheduleTotal(out, 1510, Amount(100.01)), 1);
    CNum2 broken;
    broken.SetError();
    // A total in error cannot be compared, so it is reported as a difference instead of being
    // passed over.
    EXPECT_EQ(CheckAccountAgainstScheduleTotal(out, 1510, broken), 1);
    EXPECT_EQ(out.back().side, 2);
    CNum2 empty;
    empty.SetEmpty();
    EXPECT_EQ(CheckAccountAgainstScheduleTotal(out, 1930, empty), 0);
    EXPECT_EQ(CheckAccountAgainstScheduleTotal(out, 4711, Amount(5)), 0);
    EXPECT_EQ(CheckAccountAgainstScheduleTotal(out, 0, Amount(5)), 0);

    out.clear();
    SetBalance(2440, -1000);
    SetBalance(1510, 0);
    EXPECT_EQ(CheckAccountPairAgainstLedger(out, 1510, Amount(0), 2440, Amount(1200)), 1);
    EXPECT_EQ(CheckAccountPairAgainstLedger(out, 1510, Amount(0), 2440, Amount(800)), 1);
    // 1200 and 800 are compared with the 1000 on 2440. Both differ by a positive 200, and the side
    // tells the direction; 1510 agrees at 0 and adds nothing.
    EXPECT_EQ(Records(out), (std::vector<std::string>{"2440 200.00 2", "2440 200.00 1"}));

    out.clear();
    EXPECT_EQ(CheckAccountWithContra(out, 2440, 5010, Amount(1300)), 2);
    // The contra account receives the same 300 on the other side, so the two records balance.
    EXPECT_EQ(Records(out), (std::vector<std::string>{"2440 300.00 2", "5010 300.00 1"}));

    out.clear();
    EXPECT_EQ(CheckThreeAccountsAgainstLedger(out, 1930, Amount(0), 2440, Amount(1000), 1630, Amount(-1000 + 7)), 1);
    // The first two accounts agree with their balances. For 1630 the sign is kept, so -993 stands
    // against -1000 and leaves 7.
    EXPECT_EQ(Records(out), (std::vector<std::string>{"1630 7.00 1"}));
}

TEST_F(SumsAndChecksTest, RowContrasAndDisposals)
{
    CBlkNum0E amounts[3];
    CBlkLongE accounts[3];
    amounts[0] = CNum0(2000.0);
    accounts[0].SetValue(5010);
    amounts[1] = CNum0(3000.0);
    accounts[1].SetValue(6110);
    LedgerDifferences out;
    // Row 2 is left unfilled and gives no record: one for 1790 and two for the filled rows make
    // three.
    EXPECT_EQ(CheckAccountWithRowContras(out, 1790, CNum0(5000.0), amounts, accounts, 3, true, false), 3);
    EXPECT_EQ(Records(out), (std::vector<std::string>{"1790 5000.00 1", "5010 2000.00 1", "6110 3000.00 1"}));
    out.clear();
    EXPECT_EQ(CheckAccountWithRowContras(out, 1790, CNum0(5000.0), amounts, accounts, 3, false, true), 1);
    // With both flags turned round, the line for 1790 and the row on 5010 are gone, and 6110
    // appears on side 2.
    EXPECT_EQ(Records(out), (std::vector<std::string>{"6110 3000.00 2"}));
    out.clear();
    SetBalance(1790, 5000);
    // The balance now equals the amount, so the rows are not proposed either; they depend on 1790
    // showing a difference.
    EXPECT_EQ(CheckAccountWithRowContras(out, 1790, CNum0(5000.0), amounts, accounts, 3, true, false), 0);

    out.clear();
    EXPECT_EQ(ProposeDisposalPostings(out, 1930, 1510, 1520, 1630, Amount(-1), Amount(2), Amount(-3), Amount(4)), 3);
    // The -3 for 1520 gives no posting, whereas the -1 for 1930 is recorded with its sign on side
    // 2, so a negative amount is treated differently by position.
    EXPECT_EQ(Records(out), (std::vector<std::string>{"1930 -1.00 2", "1510 2.00 1", "1630 4.00 1"}));
}

} // namespace
