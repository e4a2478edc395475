/*
 * Checks which fields each schedule computes, and just as much which it leaves alone. Type stores
 * a text and runs the calculation of that field, while SetFieldText only plants a value; a total
 * that ignores a planted value was not refreshed. Calculate(0, 0) is the whole recalculation, and
 * its effect differs between the schedules. F gives the shown text with a decimal comma, V a
 * number with a point and two decimals. The recording host and the scripted boxes collect what the
 * checks report.
 */
#include "AccountsTestSupport.h"

namespace {

using ComputingTest = FixedRowTest;

TEST_F(ComputingTest, BankAccountsTotalTheBookedColumnOnEveryCallAndCompareTheStatementColumn)
{
    auto* bank = Create<CBlk003>(4);
    ASSERT_NE(bank, nullptr);
    // Planted without calculation, so the total can only come from the Calculate call that
    // follows.
    ASSERT_TRUE(bank->SetFieldText(1300, "100", 1));
    ASSERT_TRUE(bank->SetFieldText(1301, "250,50", 1));
    bank->Calculate(0, 0);
    EXPECT_EQ(F(*bank, 1040), "350,50");
    Type(*bank, 1334, "1");
    EXPECT_EQ(F(*bank, 1040), "351,50");

    // The total is the statement column, summed when asked.
    SetBalance(1930, 300);
    Type(*bank, HDR_ACCOUNT, "1930");
    Type(*bank, 1200, "100");
    Type(*bank, 1201, "200");
    EXPECT_EQ(V(bank->GetTotal(0)), "300.00");
    LedgerDifferences records;
    EXPECT_EQ(bank->CompareWithLedger(records), 0);
    EXPECT_TRUE(records.empty());

    // A second 003 on the same account enters the comparison.
    auto* second = Create<CBlk003>(4);
    Type(*second, HDR_ACCOUNT, "1930");
    Type(*second, 1200, "50");
    // The schedules on one account are added before comparing: 300 + 50 against a balance of 300
    // leaves 50.00, and the return value is the number of differences.
    EXPECT_EQ(bank->CompareWithLedger(records), 1);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"1930 50.00 1"}));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ComputingTest, SharesMultiplyNumberByPriceToWholeKronorAndTotalOnlyTheChangedColumns)
{
    auto* shares = Create<CBlk004>(5);
    ASSERT_NE(shares, nullptr);
    Type(*shares, 1100, "10,5");
    Type(*shares, 1300, "12,34");
    // 10,5 times 12,34 is 129,57, shown as 130. The other total stays empty because its column was
    // not touched.
    EXPECT_EQ(F(*shares, 1400), "130");
    EXPECT_EQ(F(*shares, 1059), "130");
    EXPECT_EQ(F(*shares, 1060), "");

    // The book-value column refreshes only its own total.
    ASSERT_TRUE(shares->SetFieldText(1400, "7", 1));
    Type(*shares, 1500, "90");
    EXPECT_EQ(F(*shares, 1060), "90");
    EXPECT_EQ(F(*shares, 1059), "130");
    EXPECT_EQ(V(shares->GetTotal(0)), "90.00");

    // A whole recalculation leaves both totals.
    ASSERT_TRUE(shares->SetFieldText(1501, "10", 1));
    shares->Calculate(0, 0);
    EXPECT_EQ(F(*shares, 1059), "130");
    EXPECT_EQ(F(*shares, 1060), "90");

    // Half a krona rounds away from zero; a product beyond the range is an error, counted.
    Type(*shares, 1101, "-2");
    Type(*shares, 1301, "0,25");
    // -2 times 0,25 is -0,5, which becomes -1 and not 0.
    EXPECT_EQ(F(*shares, 1401), "-1");
    // The counter may already hold errors from before, so only its growth is checked.
    const int errors = NumErrorCount;
    Type(*shares, 1102, "999999999");
    Type(*shares, 1302, "999999999");
    EXPECT_EQ(F(*shares, 1402), "#");
    EXPECT_GT(NumErrorCount, errors);
}

// Both amounts are planted, so 1 500 proves that the whole recalculation sums this column, unlike
// the share schedule, where it leaves the totals as they were.
TEST_F(ComputingTest, OtherSecuritiesTotalTheBookValuesAlsoOnAWholeRecalculation)
{
    auto* s = Create<CBlk005>(6);
    ASSERT_TRUE(s->SetFieldText(1400, "1000", 1));
    ASSERT_TRUE(s->SetFieldText(1434, "500", 1));
    s->Calculate(0, 0);
    EXPECT_EQ(F(*s, 1050), "1 500");
    EXPECT_EQ(V(s->GetTotal(0)), "1500.00");
}

TEST_F(ComputingTest, BillsReceivableComputeVatAtTwentyFivePercentFromTheColumnTyped)
{
    auto* bills = Create<CBlk011>(12);
    // From the net amount, VAT is a quarter: 100 gives 25 and 125. From the gross amount it is a
    // fifth: 125 gives 25 and 100. A typed VAT amount fills in neither of the others.
    Type(*bills, 1200, "100");
    EXPECT_EQ(F(*bills, 1300), "25,00");
    EXPECT_EQ(F(*bills, 1400), "125,00");
    Type(*bills, 1401, "125");
    EXPECT_EQ(F(*bills, 1301), "25,00");
    EXPECT_EQ(F(*bills, 1201), "100,00");
    Type(*bills, 1302, "10");
    EXPECT_EQ(F(*bills, 1202), "");
    EXPECT_EQ(F(*bills, 1402), "");
    // The column totals are 100 + 100, 25 + 25 + 10 and 125 + 125; the last is also what GetTotal
    // returns.
    EXPECT_EQ(F(*bills, 1500), "200,00");
    EXPECT_EQ(F(*bills, 1510), "60,00");
    EXPECT_EQ(F(*bills, 1520), "250,00");
    EXPECT_EQ(V(bills->GetTotal(0)), "250.00");

    // A whole recalculation refreshes nothing.
    ASSERT_TRUE(bills->SetFieldText(1434, "1000", 1));
    bills->Calculate(0, 0);
    EXPECT_EQ(F(*bills, 1520), "250,00");

    // The follow-up of a row command recomputes row 0 from its gross amount.
    ASSERT_TRUE(bills->SetFieldText(1400, "250", 1));
    const BlkGridDescriptor* grid = bills->GetGridDescriptor();
    ASSERT_NE(grid, nullptr);
    // The field id comes from the grid descriptor, so the test follows the route set up for row
    // commands. The gross 250 splits into 50 VAT and 200 net.
    bills->Calculate(0, grid[0].recalcIds[0]);
    EXPECT_EQ(F(*bills, 1300), "50,00");
    EXPECT_EQ(F(*bills, 1200), "200,00");

    // No closing-control finding of its own.
    bills->AddClosingChecks(nullptr);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ComputingTest, DoubtfulReceivablesSplitVatAndCompareTheAccountPair)
{
    auto* s = Create<CBlk012>(13);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->UsesAccountField());
    // Three rows, each filled from a different column: net, gross and VAT. A VAT amount alone
    // becomes the gross amount of its row, 25, where the bills schedule leaves it empty.
    Type(*s, 1800, "1000");
    EXPECT_EQ(F(*s, 2000), "1 250,00");
    EXPECT_EQ(F(*s, 1450), "250,00");
    Type(*s, 2001, "1250");
    EXPECT_EQ(F(*s, 1801), "1 000,00");
    EXPECT_EQ(F(*s, 1451), "250,00");
    Type(*s, 1452, "25");
    EXPECT_EQ(F(*s, 2002), "25,00");
    // Net 1 000 + 1 000, VAT 250 + 250 + 25, gross 1 250 + 1 250 + 25.
    EXPECT_EQ(F(*s, 1920), "2 000,00");
    EXPECT_EQ(F(*s, 1615), "525,00");
    EXPECT_EQ(F(*s, 1620), "2 525,00");

    // The invoice column alone refreshes nothing, nor does a whole recalculation.
    Type(*s, 1700, "3000");
    EXPECT_EQ(F(*s, 1910), "0,00");
    s->Calculate(0, 0);
    EXPECT_EQ(F(*s, 1910), "0,00");

    // The columns the layout does not show are never computed or cleared.
    ASSERT_TRUE(s->SetFieldText(1300, "5", 1));
    ASSERT_TRUE(s->SetFieldText(1600, "6", 1));

    // Contributes nothing to the comparisons of other schedules.
    EXPECT_EQ(V(s->GetTotal(1510)), "0.00");

    AddAccount(1510, 1510, -1250, "Kundfordringar");
    Type(*s, 500, "1510");
    Type(*s, 550, "6350");
    // Row 1 is emptied and row 0 set without calculation; the call for field 1800 then brings the
    // net total down from 2 000 to 1 000, the amount the comparison starts from.
    ASSERT_TRUE(s->SetFieldText(1801, "", 1));
    ASSERT_TRUE(s->SetFieldText(1800, "1000", 1));
    s->Calculate(0, 1800);
    ASSERT_EQ(F(*s, 1920), "1 000,00");
    LedgerDifferences records;
    // The pair gives one record for each account, both with the same difference: 1 000 on the
    // schedule beside balances of -1 250 on 1510 and 0 on 6350.
    EXPECT_EQ(s->CompareWithLedger(records), 2);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"1510 -250.00 1", "6350 -250.00 2"}));

    // The header account is never verified, both own accounts on a whole recalculation.
    Type(*s, HDR_ACCOUNT, "4711");
    EXPECT_TRUE(boxes.Shown().empty());

    // The findings: both accounts examined, the comparison only when both are in the chart.
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 1510 500", "missing 6350 550", "balance"}));
    // The host goes on adding to its list, so it is emptied before the next round.
    host.calls.clear();
    // A blank account field is still examined, as account 0, but the balance step drops out.
    ASSERT_TRUE(s->SetFieldText(550, "", 1));
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 1510 500", "missing 0 550"}));

    // Amounts and totals go, while the account in 500 and the columns outside the layout stay.
    s->ClearAll();
    EXPECT_EQ(F(*s, 1800), "");
    EXPECT_EQ(F(*s, 1920), "");
    EXPECT_EQ(F(*s, 500), "1510");
    EXPECT_EQ(F(*s, 1300), "5,00");
    EXPECT_EQ(F(*s, 1600), "6,00");
}

TEST_F(ComputingTest, LoansSumTheirPartsAndTotalTheLongTermParts)
{
    auto* loans = Create<CBlk030>(39);
    Type(*loans, 1300, "100");
    Type(*loans, 1380, "200");
    Type(*loans, 1415, "300");
    // The row sum 100 + 200 + 300 is also the column total here, as only one row is filled. The
    // long-term total in 1500 takes just 200 + 300, and GetTotal returns that one.
    EXPECT_EQ(F(*loans, 1450), "600,00");
    EXPECT_EQ(F(*loans, 1499), "600,00");
    EXPECT_EQ(F(*loans, 1505), "100,00");
    EXPECT_EQ(F(*loans, 1500), "500,00");
    EXPECT_EQ(F(*loans, 1530), "300,00");
    EXPECT_EQ(F(*loans, 1521), "200,00");
    EXPECT_EQ(V(loans->GetTotal(0)), "500.00");

    // A whole recalculation refreshes no column total.
    ASSERT_TRUE(loans->SetFieldText(1381, "50", 1));
    loans->Calculate(0, 0);
    EXPECT_EQ(F(*loans, 1497), "200,00");
    EXPECT_EQ(V(loans->GetTotal(0)), "500.00");

    Type(*loans, 1000, "Banken");
    // A planted value in 1510 survives clearing, whereas the computed 1521 does not.
    ASSERT_TRUE(loans->SetFieldText(1510, "9", 1));
    loans->ClearAll();
    EXPECT_EQ(F(*loans, 1000), "Banken");
    EXPECT_EQ(F(*loans, 1510), "9,00");
    EXPECT_EQ(F(*loans, 1300), "");
    EXPECT_EQ(F(*loans, 1521), "");
}

// The parameter is the schedule's type number in the tree, so the same expectations run for each
// of the ledgers.
class LedgerReconciliationTest : public FixedRowTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(LedgerReconciliationTest, TheLedgerBalanceAgainstTheSubLedgerAndTheOpenInvoices)
{
    AddAccount(1510, 1510, 5000, "Kundfordringar");
    auto* s = Create<CFixedRowSchedule>(GetParam());
    ASSERT_NE(s, nullptr);
    // Entering the account fetches its ledger balance into field 1000.
    Type(*s, HDR_ACCOUNT, "1510");
    EXPECT_EQ(F(*s, 1000), "5 000,00");
    Type(*s, 1010, "4000");
    Type(*s, 1120, "600");
    // 4 000 + 600 makes 4 600, and 5 000 - 4 600 leaves a difference of 400.
    EXPECT_EQ(F(*s, 1220), "4 600,00");
    EXPECT_EQ(F(*s, 1230), "400,00");
    EXPECT_EQ(V(s->GetTotal(0)), "4600.00");

    // The fetched balance can be overtyped; the difference then follows the typed value, 4 800 - 4
    // 600.
    Type(*s, 1000, "4800");
    EXPECT_EQ(F(*s, 1230), "200,00");
    // Typing the balance renews the difference but not the sum, which would otherwise be 4 601.
    ASSERT_TRUE(s->SetFieldText(1121, "1", 1));
    Type(*s, 1000, "4800");
    EXPECT_EQ(F(*s, 1220), "4 600,00");

    // The closing-control steps on the header account.
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 1510 60", "balance"}));

    Type(*s, 1240, "Ver 12");
    // Clearing also fetches the balance anew: the typed 4 800 gives way to the ledger's 5 000, and
    // with the sum at zero the whole balance is the difference.
    s->ClearAll();
    EXPECT_EQ(F(*s, 1220), "0,00");
    EXPECT_EQ(F(*s, 1230), "5 000,00");
    EXPECT_EQ(F(*s, 1000), "5 000,00");
    EXPECT_EQ(F(*s, 1010), "");
    EXPECT_EQ(F(*s, 1120), "");
    EXPECT_EQ(F(*s, 1240), "");
}

INSTANTIATE_TEST_SUITE_P(CustomerAndSupplierLedgers, LedgerReconciliationTest, ::testing::Values(18, 19));

// What clearing keeps depends on the schedule: the bank schedule keeps the columns at 1000 and
// 1100, while the second one empties even its names.
TEST_F(ComputingTest, ClearingEmptiesTheListedColumnsAndKeepsTheNames)
{
    auto* bank = Create<CBlk003>(4);
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1000, "Banken"}, {1100, "1234-5"}, {1200, "10"}, {1300, "20"}})
        Type(*bank, id, text);
    bank->ClearAll();
    EXPECT_EQ(F(*bank, 1000), "Banken");
    EXPECT_EQ(F(*bank, 1100), "1234-5");
    EXPECT_EQ(F(*bank, 1200), "");
    EXPECT_EQ(F(*bank, 1300), "");
    EXPECT_EQ(F(*bank, 1040), "");

    auto* other = Create<CBlk005>(6);
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1000, "Obligation"}, {1100, "3"}, {1200, "2,5"}, {1300, "100"}, {1400, "90"}})
        Type(*other, id, text);
    other->ClearAll();
    for (int id : {1000, 1100, 1200, 1300, 1400, 1050})
        EXPECT_EQ(F(*other, id), "") << id;
}

} // namespace
