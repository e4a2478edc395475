/*
 * Exercises the chart of accounts with small cases worked out by hand: number shortening, cached
 * lookups, balances, field codes, result accounts, range parsing and the year roll. The fixture
 * tests fetch the chart with GetKontoHanterare, fill it through AddAccount and AddClosingTrans,
 * and compare amounts as text. Settings kept outside the chart are put in GetBokfData or host
 * before the query that depends on them. Loops that fill the chart for each case clear it first.
 */
#include "DataTestSupport.h"

#include <tuple>

namespace {

using Chart = DataTest;

TEST(AccountNumbers, BaseAccountNumberAndClass9)
{
    // Numbers longer than four digits keep their first four, so 1234567 gives 1234; 999 comes back
    // unchanged.
    const std::pair<int, int> bases[] = {{999, 999}, {9999, 9999}, {10000, 1000}, {89990, 8999},
                                         {1234567, 1234}, {19105, 1910}, {123456, 1234}};
    for (auto [number, base] : bases)
        EXPECT_EQ(BaseAccountNumber(number), base) << number;

    // Extra digits do not hide the class: 91001 counts through its leading 9100. Also 0 and 999
    // count, but -5 does not.
    const std::pair<int, bool> class9[] = {{0, true},   {999, true},   {1000, false}, {8999, false},
                                           {9000, true}, {91001, true}, {-5, false},   {19101, false}};
    for (auto [number, expected] : class9)
        EXPECT_EQ(IsClass9Account(number), expected) << number;
}

TEST_F(Chart, StaleCacheAfterRemoveAccountStillFindsTheRightAccount)
{
    CKontoHanterare& chart = GetKontoHanterare();
    for (int n : {1910, 1920, 1930, 1940})
        AddAccount(n)->m_Name.Format("Konto %d", n);
    // Fill the cache for every account, then shift the later ones by removing the first.
    for (int n : {1910, 1920, 1930, 1940})
        ASSERT_NE(chart.FindAccount(n), nullptr);
    // The remaining accounts move to indexes 0 to 2, one below what was cached. Index 2, cached
    // for 1930, now holds 1940, so a cached index is usable only after comparing the number there.
    chart.RemoveAccount(1910);
    EXPECT_EQ(chart.FindAccount(1910), nullptr);
    EXPECT_EQ(chart.GetAccountName(1930), "Konto 1930");
    // 1940 was cached at index 3, which is now outside the chart.
    EXPECT_EQ(chart.GetAccountName(1940), "Konto 1940");
    EXPECT_EQ(chart.GetAccountName(1920), "Konto 1920");
    EXPECT_FALSE(chart.AccountExists(1910));
}

TEST_F(Chart, ZeroNumberAnswersNoneButCanExist)
{
    CKontoHanterare& chart = GetKontoHanterare();
    EXPECT_FALSE(chart.AccountExists(0));
    chart.GetOrCreateAccount(0);
    // Lookups by pointer or name treat 0 as no account, yet an account numbered 0 can be stored
    // and AccountExists sees it.
    EXPECT_EQ(chart.FindAccount(0), nullptr);
    EXPECT_TRUE(chart.AccountExists(0));
    EXPECT_EQ(chart.GetAccountName(0), "");
}

TEST_F(Chart, ClosingBalanceIncludesClosingTransactionsAndZeroIsEmpty)
{
    CKontoHanterare& chart = GetKontoHanterare();
    AddAccount(1930, 1000.0);
    // Rows read as account, debit, credit, so 1930 goes from 1000.00 to zero. The flag below picks
    // how zero is reported: true gives an empty number, false a real 0.00.
    AddClosingTrans("A", {{1930, 0.0, 1000.0}, {2440, 1000.0, 0.0}});
    EXPECT_TRUE(chart.GetClosingBalance(1930, true).IsEmpty());
    CNum2 zero = chart.GetClosingBalance(1930, false);
    EXPECT_FALSE(zero.IsEmpty());
    EXPECT_EQ(Text(zero), "0.00");

    // Both transactions count: 1000.00 - 1000.00 + 250.50 = 250.50.
    AddClosingTrans("A", {{1930, 250.5, 0.0}});
    EXPECT_EQ(Text(chart.GetClosingBalance(1930, true)), "250.50");
    EXPECT_EQ(Text(chart.GetClosingBalance(4711, true)), "0.00"); // not in the chart
}

TEST_F(Chart, PreviousYearBalanceStaysEmptyWithoutPreviousYear)
{
    CKontoHanterare& chart = GetKontoHanterare();
    AddAccount(1510);
    // Empty here means there is no previous year, which is distinct from a previous balance of
    // zero.
    EXPECT_TRUE(chart.GetPrevYearBalance(1510).IsEmpty());
    GetBokfData().m_PrevPeriodEnd = CPDate(2012, 12, 31);
    CNum2 balance = chart.GetPrevYearBalance(1510);
    EXPECT_FALSE(balance.IsEmpty());
    EXPECT_EQ(Text(balance), "0.00");
}

TEST_F(Chart, SortOrdersByBaseNumberAndDropsDuplicates)
{
    CKontoHanterare& chart = GetKontoHanterare();
    // Appended directly: GetOrCreateAccount would find the first 1930 again.
    CKontoArray accounts;
    for (auto [number, name] : std::vector<std::pair<int, const char*>>{
             {3000, "A"}, {19101, "B"}, {1911, "C"}, {1930, "first"}, {1910, "D"}, {1930, "second"}}) {
        accounts.push_back(std::make_unique<CKonto>());
        accounts.back()->m_Number = number;
        accounts.back()->m_Name = name;
    }
    chart.RestoreAccounts(accounts);
    chart.SortAccounts();
    std::vector<int> order;
    for (int i = 0; i < chart.GetAccountCount(); ++i)
        order.push_back(chart.GetAccountAt(i)->m_Number);
    // 19101 is ordered by its shortened number 1910, so it lands ahead of 1911 and not after 3000.
    // Of the two accounts numbered 1930 the earlier one is kept.
    EXPECT_EQ(order, (std::vector<int>{19101, 1910, 1911, 1930, 3000}));
    EXPECT_EQ(chart.GetAccountName(1930), "first");
}

TEST_F(Chart, PairedFieldCodeFollowsTheSignOfTheBalance)
{
    CKontoHanterare& chart = GetKontoHanterare();
    // 72007210 packs two field codes: a zero or positive balance belongs to 7200, a negative one
    // to 7210, and the sum keeps its sign.
    const std::tuple<double, int, const char*, const char*> cases[] = {
        {-500.0, 7210, "-500.00", "7010"}, {500.0, 7200, "500.00", "7010"}, {0.0, 7200, "0.00", "7010"}};
    for (auto [balance, code, sum, accountsText] : cases) {
        chart.Clear();
        CKonto* a = AddAccount(7010, balance);
        a->m_FieldCode2 = 72007210;
        AddAccount(7011, 10.0)->m_FieldCode2 = 7300;
        EXPECT_EQ(Text(chart.SumBalances(code)), sum) << balance;
        // The half not selected by the sign must give zero, or the amount would be reported twice.
        int other = code == 7200 ? 7210 : 7200;
        EXPECT_EQ(Text(chart.SumBalances(other)), "0.00") << balance;
        CString accounts;
        CNum2 amount;
        chart.SumBalancesWithAccounts(code, accounts, amount);
        EXPECT_EQ(accounts, accountsText);
        EXPECT_EQ(Text(amount), sum);
    }
    EXPECT_EQ(Text(chart.SumBalances(0)), "0.00");
    CString codes;
    // The pair is listed as the one stored value, not split into 7200 and 7210.
    EXPECT_EQ(chart.ListFieldCodes(codes), 2);
    EXPECT_EQ(codes, "72007210\t7300");
}

TEST_F(Chart, ResultAccountSearchScalesToLongestAccounts)
{
    CKontoHanterare& chart = GetKontoHanterare();
    struct Case
    {
        std::vector<int> accounts;
        int expected; // 0: empty
    };
    // The search pads 8999 with zeros to the length of the longest account number, then drops one
    // zero at a time. With 123456 and 89990 in the chart, 899900 is missing and 89990 is found.
    const Case cases[] = {
        {{89990, 8999}, 89990},
        {{123456, 8999}, 8999}, // six digits: 899900 and 89990 are tried first
        {{123456, 89990}, 89990},
        {{1910, 3000}, 0},
    };
    for (const Case& c : cases) {
        chart.Clear();
        for (int n : c.accounts)
            AddAccount(n);
        CInt found = chart.FindResultAccount();
        if (c.expected == 0)
            EXPECT_TRUE(found.IsEmpty());
        else
            EXPECT_EQ(found.GetValue(), c.expected);
    }
}

TEST_F(Chart, EquityResultAccountDependsOnChartAndCompanyForm)
{
    CKontoHanterare& chart = GetKontoHanterare();
    // With these four in the chart, the answer varies through chart type and company form alone.
    for (int n : {2099, 2069, 2019, 2999})
        AddAccount(n);
    const std::tuple<int, int, int> cases[] = {{1, 3, 2999}, {2, 1, 2099}, {2, 2, 2069}, {0, 4, 2019}, {0, 0, 0}};
    for (auto [chartType, form, expected] : cases) {
        GetBokfData().m_ChartType = chartType;
        host.companyForm = form;
        CInt found = chart.FindEquityResultAccount();
        if (expected == 0)
            EXPECT_TRUE(found.IsEmpty());
        else
            EXPECT_EQ(found.GetValue(), expected) << chartType << " " << form;
    }
}

TEST_F(Chart, ResultAccountBalanceWithoutResultAccountIsError)
{
    CKontoHanterare& chart = GetKontoHanterare();
    AddAccount(1930, 100.0);
    int errors = NumErrorCount;
    EXPECT_TRUE(chart.GetResultAccountBalance(false).IsError());
    EXPECT_EQ(NumErrorCount, errors + 1);
    AddAccount(8999, -300.0, 8999)->m_PrevYearBalance = CNum2(-50.0);
    // Counted although its base account is 8990, as the number begins with 8999: -300.00 - 20.00 =
    // -320.00. The balance on 1930 stays out.
    AddAccount(89991, -20.0, 8990);
    EXPECT_EQ(Text(chart.GetResultAccountBalance(false)), "-320.00");
    EXPECT_EQ(Text(chart.GetResultAccountBalance(true)), "-50.00");
}

TEST_F(Chart, ResultTotalIsCachedUntilInvalidated)
{
    CKontoHanterare& chart = GetKontoHanterare();
    AddAccount(3010, -1000.0, 3010);
    AddAccount(5010, 400.0, 5010);
    AddAccount(9100, 7.0);
    AddAccount(1930, 600.0);
    // The total turns the sign of the balances: -(-1000 + 400) = 600. Account 9100 is left to the
    // class 9 total, and 1930 stays out of both.
    EXPECT_EQ(Text(chart.GetResultTotal()), "600.000000");
    EXPECT_EQ(Text(chart.GetClass9Total()), "-7.000000");
    // Writing the field directly leaves the cached total as it was, so code doing this must call
    // InvalidateTotals itself. After that the total is -(-1000 + 100) = 900.
    chart.FindAccount(5010)->m_BookBalance = CNum2(100.0);
    EXPECT_EQ(Text(chart.GetResultTotal()), "600.000000");
    chart.InvalidateTotals();
    EXPECT_EQ(Text(chart.GetResultTotal()), "900.000000");
}

TEST(AccountRanges, ParseAccountRangeList)
{
    // Empty parts, reversed ranges and numbers above 9999 add nothing and do not stop the parse.
    // An open range gives its lower number, and an upper bound past 9999 is cut there.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"3000,,3100", {3000}},
        {"3000-2000", {}},
        {"12000", {}},
        {"3000-", {3000}},
        {"3000-3002,3900", {3000, 3001, 3002, 3900}},
        {"9998-12000", {9998, 9999}},
        {"-5,3000", {3000}},
        {"", {}},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<int> numbers;
        CKontoHanterare::ParseAccountRangeList(text, numbers);
        EXPECT_EQ(numbers, expected) << text;
    }
    std::vector<int> wide;
    CKontoHanterare::ParseAccountRangeList("3000-3799,3900", wide);
    EXPECT_EQ(wide.size(), 801u);
}

TEST(AccountRanges, ParseAccountRangeReadsOneRangeAndLeavesTheCursorBehindIt)
{
    // Bounds have four to six digits and are joined by two dots, with spaces allowed around them.
    // A single dot just ends the number. A failed read leaves the cursor where it was.
    struct Case
    {
        const char* text;
        bool read;
        int low;
        int high;
        const char* rest; // what the cursor points at afterwards
    } cases[] = {
        {"1930", true, 1930, 1930, ""},
        {"  1930..1939,1940", true, 1930, 1939, ",1940"},
        {"1930 .. 1939 ,", true, 1930, 1939, ","},
        {"193010..193020#", true, 193010, 193020, "#"},
        {"19301", true, 19301, 19301, ""},
        {"1930.1", true, 1930, 1930, ".1"},
        // Fewer than four or more than six digits, or no upper bound behind "..": nothing read.
        {"193", false, 0, 0, "193"},
        {"1930301", false, 0, 0, "1930301"},
        {"1930..19", false, 0, 0, "1930..19"},
        {"1930..", false, 0, 0, "1930.."},
        {",1930", false, 0, 0, ",1930"},
        {"", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const char* cursor = c.text;
        int low = 0, high = 0;
        EXPECT_EQ(CKontoHanterare::ParseAccountRange(cursor, low, high), c.read) << c.text;
        EXPECT_STREQ(cursor, c.rest) << c.text;
        if (c.read) {
            EXPECT_EQ(low, c.low) << c.text;
            EXPECT_EQ(high, c.high) << c.text;
        }
    }
    const char* none = nullptr;
    int low = 0, high = 0;
    EXPECT_FALSE(CKontoHanterare::ParseAccountRange(none, low, high));
}

TEST_F(Chart, BaseAccountQueriesAndMappingCodes)
{
    CKontoHanterare& chart = GetKontoHanterare();
    AddAccount(1911, 0.0, 1910);
    AddAccount(1912, 0.0, 1910);
    AddAccount(1930, 0.0, 1930)->m_BaseAccountCredit = 2330;
    AddAccount(9100);
    CString list;
    EXPECT_EQ(chart.ListAccountsForBaseAccount(1910, list), 2);
    EXPECT_EQ(list, "1911\t1912");
    EXPECT_EQ(chart.FindAccountByBaseAccount(1910), 1911);
    // With no match the number asked for comes back, so a result does not prove that the account
    // exists.
    EXPECT_EQ(chart.FindAccountByBaseAccount(4000), 4000);

    CInt value;
    value.SetValue(5);
    // Two accounts share 1910, so the value stays 5; 1930 has exactly one, which is written.
    chart.SetSingleAccountForBaseAccount(value, 1910);
    EXPECT_EQ(value.GetValue(), 5);
    chart.SetSingleAccountForBaseAccount(value, 1930);
    EXPECT_EQ(value.GetValue(), 1930);

    // Kind 0 gives the base account and kind 2 the credit one. 9100 was added without a base
    // account and answers with its own number. Kinds -1 and 3, unknown accounts and text without a
    // number give 0.
    const std::tuple<const char*, int, int> codes[] = {
        {"1930 Bank", 0, 1930}, {"1930", 2, 2330}, {"9100 Intern", 1, 9100},
        {"1930", 3, 0},         {"1930", -1, 0},   {"4711 Okänt", 0, 0}, {"Text", 0, 0}};
    for (auto [item, kind, expected] : codes)
        EXPECT_EQ(chart.GetMappingCode(item, kind), expected) << item << " " << kind;
}

TEST_F(Chart, RollBalancesToNewYearTakesClosingBalance)
{
    CKontoHanterare& chart = GetKontoHanterare();
    CKonto* a = AddAccount(1930, 100.0);
    a->m_Budget = CNum2(5.0);
    a->m_ReadyMark = 1;
    AddClosingTrans("A", {{1930, 20.0, 0.0}});
    // The closing balance, 100.00 + 20.00, has to be taken before the book balance is emptied. The
    // pointer is read afterwards, so accounts are changed in place.
    chart.RollBalancesToNewYear();
    EXPECT_EQ(Text(a->m_PrevYearBalance), "120.00");
    EXPECT_TRUE(a->m_BookBalance.IsEmpty());
    EXPECT_TRUE(a->m_Budget.IsEmpty());
    EXPECT_EQ(a->m_ReadyMark, 0);
}

TEST_F(Chart, RowTextsAreKeptByKey)
{
    CKontoHanterare& chart = GetKontoHanterare();
    // A key that was never set, or has been cleared, answers with an empty text; negative keys
    // work too.
    EXPECT_EQ(chart.GetRowText(17), "");
    chart.SetRowText(17, "Spec");
    chart.SetRowText(-3, "Neg");
    EXPECT_EQ(chart.GetRowText(17), "Spec");
    EXPECT_EQ(chart.GetRowText(-3), "Neg");
    chart.ClearRowText(17);
    EXPECT_EQ(chart.GetRowText(17), "");
}

} // namespace
