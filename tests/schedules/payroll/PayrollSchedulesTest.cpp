/*
 * Types values into the payroll schedules as a user would and checks the fields, totals, ledger
 * differences and closing findings that follow. The fixture supplies a chart of accounts with
 * balances and a fiscal year from May, and the schedules are created in a tree through the factory
 * for their type number. Typing a field runs its recalculation, while assigning a member directly
 * does not; several tests use that difference to show which action recomputes what. The worked
 * examples come first, and the closing tests run the same checks over several schedules: account
 * tracking, changed rows, storing and layout.
 */
#include "PayrollTestSupport.h"

#include "data/KontoHanterare.h"
#include "schedules/framework/MemoryFile.h"
#include "schedules/payroll/PayrollLiabilities.h"
#include "schedules/payroll/PayrollMonthly.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A main schedule: only its main row matters here.
class CMainTestSchedule : public CBlkData2
{
};

// The chart of the payroll tests and a fiscal year from May.
class PayrollSchedulesTest : public PayrollScheduleTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the rates, the chart and the factory below are
        // added to the environment it prepares.
        PayrollScheduleTest::SetUp();
        LoadRates("", CPDate(2013, 5, 1), CPDate(2014, 4, 30));
        AddLiabilityChart();
        // Type 1 gets a plain schedule, so the salary liability test can create a main schedule
        // and link another one to it.
        RegisterBlockFactory(1, [] { return std::unique_ptr<CBlkData>(new CMainTestSchedule); });
    }
    // Creates a schedule of the given type under the given name and ties it to the test document.
    // The result can be null, so callers assert it before they use it.
    template <class T>
    T* Create(int type, const char* text = "Specifikation")
    {
        auto* s = CreateInTree<T>(type, text);
        if (s)
            s->SetDocument(&document);
        return s;
    }
    // Goes through the header field, so the account arrives as typed input and not as a bare
    // member value.
    static void Header(CBlkData2& s, int account)
    {
        Type(s, HDR_ACCOUNT, std::to_string(account).c_str());
    }
};

// ---- 102 and 066 ---------------------------------------------------------------------------

TEST_F(PayrollSchedulesTest, EmployerContributionsPerMonthSumsWhatIsTyped)
{
    auto* s = Create<CBlk102>(50);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Field(*s, 1000), "Avgift %");
    EXPECT_EQ(Field(*s, 3001), "Löneskatt %");
    EXPECT_EQ(Field(*s, 2000), "Bruttolöner enl bokf > 1000 kr");
    EXPECT_EQ(Field(*s, 4001), "Naturaförmån \\nBilförmån");
    EXPECT_EQ(Field(*s, 2014), "Bet dag");
    EXPECT_EQ(Field(*s, 4014), "Bet dag");
    EXPECT_EQ(Field(*s, 4700), "");
    // The last two digits of an id pick the column and the hundreds pick the row. 2105 and 4605
    // therefore share column 5 and add up in 4705: 12000 + 8000 = 20 000.
    Type(*s, 2105, "12000");
    Type(*s, 4605, "8000");
    // The typed month's sum rows and the sum column follow; nothing is computed from the rate.
    Type(*s, 2600, "30000");
    Type(*s, 2601, "2000");
    Type(*s, 2603, "500");
    Type(*s, 4114, "12");
    Type(*s, 4214, "12");
    // Down column 0 to 4 of the typed row, 2602 is 30000 + 2000 = 32 000 and 2604 is 32000 - 500 =
    // 31 500. The payment days in column 14 are not added, so 4714 stays empty, and the untyped
    // rows 2102 and 4602 get no zeros.
    const std::pair<int, const char*> expected[] = {
        {2602, "32 000"}, {2604, "31 500"}, {2105, "12 000"}, {4705, "20 000"}, {4700, "30 000"},
        {4702, "32 000"}, {4704, "31 500"}, {4714, ""},       {2102, ""},       {4602, ""},
    };
    for (const auto& [id, value] : expected)
        EXPECT_EQ(Field(*s, id), value) << id;
    // A sum row is not typed into.
    EXPECT_EQ(s->GetFieldState(2602), FIELD_READONLY);
    EXPECT_EQ(s->GetFieldState(4700), FIELD_READONLY);
    EXPECT_EQ(s->GetFieldState(2603), FIELD_EDITABLE);
    EXPECT_EQ(Field(*s, 2013), "Diff");
    // Clearing leaves the typed amounts of this schedule in place. It also reports a total of 0
    // and no ledger difference, whatever has been typed.
    s->ClearAll();
    EXPECT_EQ(Field(*s, 2105), "12 000");
    EXPECT_EQ(Field(*s, 2010), "Upplupna arb.givaravgift");
    EXPECT_EQ(Text(s->GetTotal(0)), "0.00");
    LedgerDifferences out;
    EXPECT_EQ(s->CompareWithLedger(out), 0);
}

TEST_F(PayrollSchedulesTest, WithheldTaxPerMonth)
{
    auto* s = Create<CBlk066>(77);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Field(*s, 1000), "Maj");
    EXPECT_EQ(Field(*s, 1011), "Apr");
    EXPECT_FALSE(s->UsesAccountField());
    // Rows 11xx, 12xx and 13xx hold booked, paid and difference for a month: 50000 - 48000 = 2
    // 000. The sums 1610, 1620 and 1630 follow, while a month without input, such as 1300, stays
    // empty.
    Type(*s, 1102, "50000");
    Type(*s, 1202, "48000");
    EXPECT_EQ(Field(*s, 1302), "2 000");
    EXPECT_EQ(Field(*s, 1610), "50 000");
    EXPECT_EQ(Field(*s, 1620), "48 000");
    EXPECT_EQ(Field(*s, 1630), "2 000");
    EXPECT_EQ(Field(*s, 1300), "");
    // Payment dates and comments recompute nothing.
    s->booked[5].AssignDouble(1000);
    Type(*s, 1402, "2013-08-12");
    Type(*s, 1502, "Betald sent");
    EXPECT_EQ(Field(*s, 1305), "");
    EXPECT_EQ(Field(*s, 1610), "50 000");
    Type(*s, 1205, "3000");
    EXPECT_EQ(Field(*s, 1305), "-2 000");
    EXPECT_EQ(Field(*s, 1610), "51 000");
    s->ClearAll();
    EXPECT_EQ(Field(*s, 1000), "Maj");
    EXPECT_EQ(Field(*s, 1610), "");
    EXPECT_EQ(Field(*s, 1302), "");
    EXPECT_EQ(Field(*s, 1502), "");

    // Without a fiscal-year start the rows run from January.
    GetBokfData().m_FiscalYearStart = CPDate();
    auto* calendar = Create<CBlk066>(77);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(Field(*calendar, 1000), "Jan");
    EXPECT_EQ(Field(*calendar, 1011), "Dec");
}

TEST_F(PayrollSchedulesTest, WithheldTaxReadBackComputesNothingUntilEdited)
{
    auto* s = Create<CBlk066>(77);
    ASSERT_NE(s, nullptr);
    s->months[0] = "Egen";
    // Direct assignment leaves the difference empty, and it is stored that way. If reading back
    // recalculated, 1302 would show 2 000 below and not an empty text.
    s->booked[2].AssignDouble(50000);
    s->paid[2].AssignDouble(48000);
    CMemoryFile file;
    ASSERT_TRUE(s->WriteBaseData(file));
    auto* read = Create<CBlk066>(77, "Läst");
    ASSERT_NE(read, nullptr);
    CMemoryFile in(file.Bytes());
    ASSERT_TRUE(read->ReadBaseData(in, file.Bytes().size()));
    read->AfterRead(1);
    EXPECT_EQ(Field(*read, 1000), "Egen");
    EXPECT_EQ(Field(*read, 1102), "50 000");
    EXPECT_EQ(Field(*read, 1302), "");
    EXPECT_EQ(Field(*read, 1610), "");
    // Typing the value that is already there still counts as an edit and starts the calculation.
    Type(*read, 1202, "48000");
    EXPECT_EQ(Field(*read, 1302), "2 000");
}

// ---- 033 -----------------------------------------------------------------------------------

TEST_F(PayrollSchedulesTest, AccruedSocialFeesWorkedExample)
{
    auto* s = Create<CBlk033>(42);
    ASSERT_NE(s, nullptr);
    Header(*s, 2940);
    // First part: 31,42 % of 100 000 is 31 420, and with 50 000 and 1 000 it gives 82 420. Second
    // part: 0,50 % of 1 000 000 is 5 000, less 1 000 leaves 4 000, for 86 420 so far. Last, 12,34
    // times 10 is 123,40. The total 86 543,40 is rounded to 86 543.
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
             {1020, "2920"}, {1050, "31,42"}, {1010, "50000"}, {1012, "1000"}, {1120, "7010"}, {1180, "0,50"},
             {1560, "1000"}, {1530, "12,34"}, {1540, "10"}})
        Type(*s, id, text);
    EXPECT_EQ(Field(*s, 1030), "Semesterlöneskuld");
    EXPECT_EQ(Field(*s, 1040), "100 000,00");
    EXPECT_EQ(Field(*s, 1060), "31 420,00");
    EXPECT_EQ(Field(*s, 1070), "31 420,00");
    EXPECT_EQ(Field(*s, 1080), "82 420,00");
    EXPECT_EQ(Field(*s, 1160), "1 000 000,00");
    EXPECT_EQ(Field(*s, 1200), "5 000,00");
    EXPECT_EQ(Field(*s, 1559), "5 000,00");
    EXPECT_EQ(Field(*s, 1490), "4 000,00");
    EXPECT_EQ(Field(*s, 1491), "4 000,00");
    EXPECT_EQ(Field(*s, 1240), "86 420,00");
    EXPECT_EQ(Field(*s, 1230), "123,40");
    EXPECT_EQ(Field(*s, 1580), "86 543");
    EXPECT_EQ(Text(s->GetTotal(0)), "86543.00");

    LedgerDifferences out;
    // The difference is what must be posted to bring the account to the schedule's total. The
    // amount is negative for more liability, and negative amounts carry side 2.
    ASSERT_EQ(s->CompareWithLedger(out), 1);
    EXPECT_EQ(out[0].account.GetValue(), 2940);
    EXPECT_EQ(Text(out[0].amount), "-543.00");
    EXPECT_EQ(out[0].side, 2);
    s->AddClosingChecks(nullptr);
    // The missing-account call comes first, with the account and the number of the header field,
    // and the balance call follows it.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 2940 60", "balance"}));

    // A typed total stays through a full pass; a change of a name recomputes no row.
    Type(*s, 1070, "40000");
    s->Calculate(0, 0);
    EXPECT_EQ(Field(*s, 1070), "40 000,00");
    // The ledger now says 200 000, but typing a name must not fetch it: 1040 keeps the old balance
    // and 1070 the typed total.
    SetBalance(2920, -200000);
    Type(*s, 1030, "Eget namn");
    EXPECT_EQ(Field(*s, 1040), "100 000,00");
    EXPECT_EQ(Field(*s, 1070), "40 000,00");
    // A row account set to 0: no name, 0,00.
    Type(*s, 1020, "0");
    EXPECT_EQ(Field(*s, 1030), "");
    EXPECT_EQ(Field(*s, 1040), "0,00");
    EXPECT_EQ(Field(*s, 1070), "0,00");

    // A header account that the chart lacks gives only the missing-account finding.
    host.calls.clear();
    // Setting the member directly puts an unknown account in place without the input handling of
    // the header field.
    s->m_account.SetValue(2999);
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 2999 60"}));
}

TEST_F(PayrollSchedulesTest, AccruedSocialFeesClearRefetchesTheRows)
{
    auto* s = Create<CBlk033>(42);
    ASSERT_NE(s, nullptr);
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
             {1020, "2920"}, {1050, "31,42"}, {1010, "50000"}, {1000, "December"}, {1120, "7010"}, {1180, "1"}})
        Type(*s, id, text);
    // The balance changes before the clearing, so 50 000,00 afterwards proves that it was fetched
    // again and not merely kept. The accounts survive, but the percentages are emptied, which
    // brings the amounts calculated from them to 0,00.
    SetBalance(2920, -50000);
    s->ClearAll();
    EXPECT_EQ(Field(*s, 1000), "");
    EXPECT_EQ(Field(*s, 1010), "");
    EXPECT_EQ(Field(*s, 1020), "2920");
    EXPECT_EQ(Field(*s, 1040), "50 000,00");
    EXPECT_EQ(Field(*s, 1050), "");
    EXPECT_EQ(Field(*s, 1060), "0,00");
    EXPECT_EQ(Field(*s, 1160), "1 000 000,00");
    EXPECT_EQ(Field(*s, 1200), "0,00");
    EXPECT_EQ(Field(*s, 1580), "0");
}

// ---- 008 and 008Gml ------------------------------------------------------------------------

TEST_F(PayrollSchedulesTest, VacationPayLiabilityWorkedExample)
{
    auto* s = Create<CBlk008>(9);
    ASSERT_NE(s, nullptr);
    Header(*s, 2920);
    // The two entries of 10000 cancel out, so the basis stays 1 000 000. The liability is the
    // basis times the rate times months / 12: 12 % over 12 months is 120 000, and over 6 months 60
    // 000.
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
             {1000, "7010"}, {1310, "10000"}, {1350, "10000"}, {1390, "12,00"}, {1395, "12"}})
        Type(*s, id, text);
    EXPECT_EQ(Field(*s, 1100), "Löner till kollektivanställda");
    EXPECT_EQ(Field(*s, 1200), "1 000 000");
    EXPECT_EQ(Field(*s, 1380), "1 000 000");
    EXPECT_EQ(Field(*s, 1400), "1 000 000");
    EXPECT_EQ(Field(*s, 1410), "120 000");
    Type(*s, 1395, "6");
    EXPECT_EQ(Field(*s, 1410), "60 000");
    // Months are capped at 18, and the field itself shows the capped number.
    Type(*s, 1395, "24");
    EXPECT_EQ(Field(*s, 1395), "18");
    Type(*s, 1395, "12");
    Type(*s, 1430, "500");
    EXPECT_EQ(Field(*s, 1500), "120 500");
    EXPECT_EQ(Text(s->GetTotal(0)), "120500.00");
    LedgerDifferences out;
    // The total is 120 500 and the account holds a credit of 100 000, so 20 500 more credit is
    // missing.
    ASSERT_EQ(s->CompareWithLedger(out), 1);
    EXPECT_EQ(out[0].account.GetValue(), 2920);
    EXPECT_EQ(Text(out[0].amount), "-20500.00");
    EXPECT_EQ(out[0].side, 2);
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 2920 60", "balance"}));

    // An empty months field gives the liability 0.
    Type(*s, 1395, "");
    EXPECT_EQ(Field(*s, 1410), "0");
    // The field must hold a real zero. An empty value is a different state, which other schedules
    // show as an empty text.
    EXPECT_FALSE(s->liability.IsEmpty());

    // Clearing keeps the accounts and refetches them.
    Type(*s, 1395, "12");
    // The changed balance shows that clearing reads the ledger again. With the rate emptied, the
    // liability then becomes 0 even though the wages are 900 000.
    SetBalance(7010, 900000);
    s->ClearAll();
    EXPECT_EQ(Field(*s, 1000), "7010");
    EXPECT_EQ(Field(*s, 1200), "900 000");
    EXPECT_EQ(Field(*s, 1310), "");
    EXPECT_EQ(Field(*s, 1390), "");
    EXPECT_EQ(Field(*s, 1410), "0");
    EXPECT_EQ(Field(*s, 1500), "0");

    // A balance-sheet account shows its credit balance turned, in a schedule of its own; a
    // balance arrives through its text, rounded to kronor.
    auto* other = Create<CBlk008>(9, "Semester 2");
    ASSERT_NE(other, nullptr);
    Type(*other, 1000, "2920");
    EXPECT_EQ(Field(*other, 1200), "100 000");
    SetBalance(7082, 12345.67);
    Type(*other, 1001, "7082");
    EXPECT_EQ(Field(*other, 1201), "12 346");
}

TEST_F(PayrollSchedulesTest, VacationPayLiabilityOldForm)
{
    auto* s = Create<CBlk008Gml>(85);
    ASSERT_NE(s, nullptr);
    // The old form has no field for months, so its liability is the basis times the rate alone: 12
    // % of 500 000 is 60 000.
    EXPECT_EQ(s->FindFieldEntry(1395), nullptr);
    Type(*s, 1400, "500000");
    // Without a rate the liability stays empty here and is not set to 0.
    EXPECT_EQ(Field(*s, 1410), "");
    Type(*s, 1390, "12,00");
    EXPECT_EQ(Field(*s, 1410), "60 000");
    // Fetching the balance of an account recomputes the basis and overwrites the 500000 typed into
    // it.
    Type(*s, 1000, "7010");
    EXPECT_EQ(Field(*s, 1400), "1 000 000");
    EXPECT_EQ(Field(*s, 1410), "120 000");
    // A typed basis lasts only until one of its parts is edited: entering 0 in 1310 brings back 1
    // 000 000 in place of 10.
    Type(*s, 1400, "10");
    Type(*s, 1310, "0");
    EXPECT_EQ(Field(*s, 1400), "1 000 000");
    // Field 60 triggers nothing; no closing-control findings.
    Type(*s, HDR_ACCOUNT, "2920");
    s->AddClosingChecks(nullptr);
    EXPECT_TRUE(host.calls.empty());
    s->ClearAll();
    EXPECT_EQ(Field(*s, 1000), "7010");
    EXPECT_EQ(Field(*s, 1410), "0");
}

TEST_F(PayrollSchedulesTest, AnAccountTheChartLacksIsPickedBeforeItsBalanceIsFetched)
{
    auto* s = Create<CBlk008>(9);
    ASSERT_NE(s, nullptr);
    SetBalance(7082, 2000);
    // The message box opens while the account is being typed, so the button and the picked account
    // must be prepared before that call. The picker starts with the unknown number 6999, and the
    // balance is then fetched for the picked 7082.
    boxes.QueueButton(1);
    host.pickAnswer = "7082";
    Type(*s, 1000, "6999");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(host.pickPrefills, (std::vector<std::string>{"6999"}));
    EXPECT_EQ(Field(*s, 1000), "7082");
    EXPECT_EQ(Field(*s, 1100), "Semesterlöner");
    EXPECT_EQ(Field(*s, 1200), "2 000");
}

// ---- 014 -----------------------------------------------------------------------------------

TEST_F(PayrollSchedulesTest, VacationPayPerEmployeeCarriesTheTotalOverPages)
{
    auto* s = Create<CBlk014>(22);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetPageCount(), 1);
    const BlkGridDescriptor* grid = s->GetGridDescriptor();
    EXPECT_EQ(grid[0].firstId, 1000);
    EXPECT_EQ(grid[0].lastId, 1633);
    EXPECT_EQ(grid[0].columnsPerRow, 7);
    // The pay per day is salary times percentage, and the liability is that amount times the sum
    // of the two day counts. For row 0, 4,6 % of 30000 is 1 380, times 5 + 12,5 gives 24 150. Row
    // 1 gives 1 000 times 10, and the page sum is 34 150.
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
             {1000, "Anna"}, {1100, "30000"}, {1400, "4,6"}, {1200, "5"}, {1300, "12,5"},
             {1001, "Bo"}, {1101, "20000"}, {1401, "5,0"}, {1201, "10"}, {1301, "0"}})
        Type(*s, id, text);
    EXPECT_EQ(Field(*s, 1500), "1 380,00");
    EXPECT_EQ(Field(*s, 1600), "24 150");
    EXPECT_EQ(Field(*s, 1501), "1 000,00");
    EXPECT_EQ(Field(*s, 1601), "10 000");
    EXPECT_EQ(Field(*s, 1700), "34 150");

    // Button 300 adds a page, whose ids are those of the first page plus 100000. Its first row is
    // read-only and carries the sum of the page before, so entries on the new page begin at row 1.
    ASSERT_EQ(s->OnButton(300), 1);
    ASSERT_EQ(s->GetPageCount(), 2);
    s->Calculate(0, 1600);
    EXPECT_EQ(Field(*s, 101000), "TRANSPORTSUMMA");
    EXPECT_EQ(Field(*s, 101600), "34 150");
    EXPECT_EQ(State(*s, 101600), FIELD_READONLY);
    EXPECT_EQ(State(*s, 101000), FIELD_READONLY);
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
             {101001, "Cecilia"}, {101101, "10000"}, {101401, "4,6"}, {101201, "1"}, {101301, "1"}})
        Type(*s, id, text);
    // 4,6 % of 10000 is 460, times 2 days is 920. With the carried 34 150 the last page sums to 35
    // 070, which is also the total of the schedule. The first page now labels its sum as carried
    // forward, and only the last one says SUMMA.
    EXPECT_EQ(Field(*s, 101601), "920");
    EXPECT_EQ(Field(*s, 101700), "35 070");
    EXPECT_EQ(Text(s->GetTotal(0)), "35070.00");
    EXPECT_EQ(Field(*s, 1800), "TRANSPORTSUMMA");
    EXPECT_EQ(Field(*s, 101800), "SUMMA");
    EXPECT_EQ(s->GetGridDescriptor()[0].lastId, 101633);

    // A change on the first page must run through to the last: 1 380 times 22,5 is 31 050, the
    // page sum becomes 41 050, and the next page adds its 920.
    Type(*s, 1200, "10");
    EXPECT_EQ(Field(*s, 1600), "31 050");
    EXPECT_EQ(Field(*s, 1700), "41 050");
    EXPECT_EQ(Field(*s, 101700), "41 970");

    // A typed liability stays until the row's inputs change.
    Type(*s, 1601, "5000");
    EXPECT_EQ(Field(*s, 1601), "5 000");
    Type(*s, 1001, "Bo B");
    EXPECT_EQ(Field(*s, 1601), "5 000");
    // The day count is the same as before, yet typing it counts as a change of input and replaces
    // the typed 5 000.
    Type(*s, 1201, "10");
    EXPECT_EQ(Field(*s, 1601), "10 000");

    // Names survive the clearing while salaries go. The first row of each page ends at 0, but the
    // liability in the second row is left empty.
    s->ClearAll();
    EXPECT_EQ(Field(*s, 1000), "Anna");
    EXPECT_EQ(Field(*s, 1100), "");
    EXPECT_EQ(Field(*s, 1500), "0,00");
    EXPECT_EQ(Field(*s, 1600), "0");
    EXPECT_EQ(Field(*s, 1601), "");
    EXPECT_EQ(Field(*s, 101600), "0");
    EXPECT_EQ(Field(*s, 101601), "");
    EXPECT_EQ(Field(*s, 1700), "0");
    EXPECT_EQ(Field(*s, 101700), "0");
}

// ---- 013Gml --------------------------------------------------------------------------------

TEST_F(PayrollSchedulesTest, AccruedSalariesOldFormProposesTheCounterRows)
{
    auto* s = Create<CBlk013Gml>(83);
    ASSERT_NE(s, nullptr);
    Header(*s, 2910);
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
             {1000, "7010"}, {1300, "10000"}, {1001, "7010"}, {1301, "5000"}, {1002, "7082"}, {1302, "2000"}})
        Type(*s, id, text);
    EXPECT_EQ(Field(*s, 1100), "Löner till kollektivanställda");
    EXPECT_EQ(Field(*s, 1400), "17 000");
    LedgerDifferences out;
    ASSERT_EQ(s->CompareWithLedger(out), 3);
    ASSERT_EQ(out.size(), 3u);
    // The header account comes first with the whole 17 000 as credit. The counter rows are merged
    // by account, so the two rows for 7010 give 10000 + 5000 = 15 000. The three amounts add up to
    // 0, with side 2 for credit and side 1 for debit.
    const std::vector<std::tuple<int, std::string, int>> expected{
        {2910, "-17000.00", 2}, {7010, "15000.00", 1}, {7082, "2000.00", 1}};
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].account.GetValue(), std::get<0>(expected[i])) << i;
        EXPECT_EQ(Text(out[i].amount), std::get<1>(expected[i])) << i;
        EXPECT_EQ(out[i].side, std::get<2>(expected[i])) << i;
    }
    // Once the ledger holds the total, the counter rows must disappear too; otherwise they would
    // be posted without an opposite side.
    SetBalance(2910, -17000);
    LedgerDifferences none;
    EXPECT_EQ(s->CompareWithLedger(none), 0);
    EXPECT_TRUE(none.empty());

    // An account change fetches only the name.
    Type(*s, 1002, "7010");
    EXPECT_EQ(Field(*s, 1302), "2 000");
    EXPECT_EQ(Field(*s, 1102), "Löner till kollektivanställda");
    EXPECT_EQ(s->OnButton(300), 1);
    s->ClearAll();
    EXPECT_EQ(Field(*s, 1400), "");
    EXPECT_EQ(Field(*s, 1000), "7010");
    // A sum of 100 shows that clearing emptied the other amounts as well, since 5 000 and 2 000
    // would otherwise be added.
    Type(*s, 1300, "100");
    EXPECT_EQ(Field(*s, 1400), "100");
}

// ---- 049 -----------------------------------------------------------------------------------

TEST_F(PayrollSchedulesTest, SalaryLiabilityWorkedExample)
{
    auto* main = CreateInTree<CBlkData2>(1, "Huvudbilaga");
    ASSERT_NE(main, nullptr);
    main->SetMainRowId(210);
    // The link needs the id of the main schedule, so that one is created first. The link decides
    // the sign of fetched balances: under this main row, whose sign flag is 0, they are turned.
    auto* s = CreateInTree<CBlk013440>(20, "Löneskuld", 1, main->GetUniqueId());
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetMainRowSignFlag(), 0);
    // Opening liability 100000 + 20000 = 120 000, closing liability 110000 + 25000 = 135 000. The
    // cost is what was paid, less the opening and plus the closing liability: 1 200 000 - 120 000
    // + 135 000 = 1 215 000.
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
             {1000, "100000"}, {1010, "20000"}, {1030, "1200000"}, {1100, "110000"}, {1110, "25000"}})
        Type(*s, id, text);
    EXPECT_EQ(Field(*s, 1020), "120 000,00");
    EXPECT_EQ(Field(*s, 1050), "1 200 000,00");
    EXPECT_EQ(Field(*s, 1090), "1 200 000,00");
    EXPECT_EQ(Field(*s, 1120), "135 000,00");
    EXPECT_EQ(Field(*s, 1130), "1 215 000,00");
    // The turned balance is added to the calculated cost, so 1470 shows what is left between them:
    // 1 215 000 - 1 215 500 = -500.
    SetBalance(7010, 1215500);
    Type(*s, 1140, "7010");
    EXPECT_EQ(Field(*s, 1340), "-1 215 500,00");
    EXPECT_EQ(Field(*s, 1440), "-1 215 500,00");
    EXPECT_EQ(Field(*s, 1460), "-1 215 500,00");
    EXPECT_EQ(Field(*s, 1470), "-500,00");
    // The full recalculation recomputes no sum; clearing leaves every value.
    s->amounts[1].AssignDouble(1000);
    s->Calculate(0, 0);
    EXPECT_EQ(Field(*s, 1440), "-1 215 500,00");
    s->ClearAll();
    EXPECT_EQ(Field(*s, 1470), "-500,00");
    EXPECT_EQ(Text(s->GetTotal(0)), "0.00");
    LedgerDifferences out;
    EXPECT_EQ(s->CompareWithLedger(out), 0);

    // Without a main schedule the balance keeps its sign, so 1470 adds the two amounts: 1 215 000
    // + 1 215 500 = 2 430 500.
    auto* unlinked = Create<CBlk013440>(20, "Fristående");
    ASSERT_NE(unlinked, nullptr);
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
             {1000, "100000"}, {1010, "20000"}, {1030, "1200000"}, {1100, "110000"}, {1110, "25000"}, {1140, "7010"}})
        Type(*unlinked, id, text);
    EXPECT_EQ(Field(*unlinked, 1340), "1 215 500,00");
    EXPECT_EQ(Field(*unlinked, 1470), "2 430 500,00");
}

// ---- what the schedules share --------------------------------------------------------------

TEST_F(PayrollSchedulesTest, FocusTracksTheAccountOfTheRow)
{
    auto* s033 = Create<CBlk033>(42);
    auto* s008 = Create<CBlk008>(9);
    auto* s013 = Create<CBlk013Gml>(83);
    auto* s049 = Create<CBlk013440>(20);
    auto* s014 = Create<CBlk014>(22);
    ASSERT_TRUE(s033 && s008 && s013 && s049 && s014);
    Header(*s033, 2940);
    // The liability per employee names no account per row: its header account is tracked.
    Header(*s014, 2920);
    ASSERT_EQ(s014->OnButton(300), 1);
    // The accounts are set directly, so nothing is fetched. The index is the row, which the field
    // ids below repeat: contributionAccounts[5] belongs to 1045 and 1065, and accounts[14] of the
    // salary liability to 1254 and 1354.
    s033->contributionAccounts[5].SetValue(2920);
    s033->afaAccounts[9].SetValue(7010);
    s008->accounts[3].SetValue(7082);
    s013->accounts[34].SetValue(7010);
    s049->accounts[14].SetValue(7082);
    struct Case {
        CBlkData* schedule;
        int id;
        int tracked; // 0: nothing
    };
    const Case cases[] = {{s033, 1045, 2920}, {s033, 1065, 2920}, {s033, 1149, 7010}, {s033, 1010, 0},
                          {s008, 1103, 7082}, {s008, 1203, 7082}, {s008, 1390, 0},    {s013, 1234, 7010},
                          {s013, 1334, 7010}, {s049, 1354, 7082}, {s049, 1254, 7082}, {s049, 1000, 0},
                          {s014, 1100, 2920}, {s014, 101633, 2920}};
    for (const Case& c : cases) {
        // Each case needs a clean state, because the recorded calls and the pending account would
        // otherwise carry over from the case before.
        host.tracked.clear();
        GetScheduleContext().pendingTrackedAccount = 0;
        host.trackingOpen = false;
        c.schedule->OnFieldFocused(c.id);
        EXPECT_TRUE(host.tracked.size() == (c.tracked ? 1u : 0u)) << c.id;
        // While the tracking window is closed, the account is also kept as pending. A field
        // without an account must leave the pending value at 0.
        EXPECT_EQ(GetScheduleContext().pendingTrackedAccount, c.tracked) << c.id;
    }
    // With the window open the account goes straight to it, and nothing is left pending.
    host.trackingOpen = true;
    host.tracked.clear();
    GetScheduleContext().pendingTrackedAccount = 0;
    s008->OnFieldFocused(1003);
    EXPECT_EQ(host.tracked, (std::vector<int>{7082}));
    EXPECT_EQ(GetScheduleContext().pendingTrackedAccount, 0);
}

TEST_F(PayrollSchedulesTest, RowTableChangesRecalculate)
{
    auto* s008 = Create<CBlk008>(9);
    auto* s013 = Create<CBlk013Gml>(83);
    auto* s049 = Create<CBlk013440>(20);
    auto* s014 = Create<CBlk014>(22);
    ASSERT_TRUE(s008 && s013 && s049 && s014);
    // Rows moved by an insert: the sums follow.
    s008->wages[4].AssignDouble(1000);
    s008->OnRowTableChanged(4, false);
    EXPECT_EQ(Field(*s008, 1380), "1 000");
    s013->amounts[4].AssignDouble(700);
    s013->OnRowTableChanged(4, false);
    // The full pass of the old form only verifies accounts.
    EXPECT_EQ(Field(*s013, 1400), "");
    s049->amounts[2].AssignDouble(300);
    // The sums of the salary liability do not follow either, since its full pass leaves them
    // alone.
    s049->OnRowTableChanged(2, true);
    EXPECT_EQ(Field(*s049, 1440), "");
    s014->Page(0)->liability[3].AssignDouble(250);
    s014->OnRowTableChanged(3, false);
    EXPECT_EQ(Field(*s014, 1700), "250");
    for (CBlkData* s : std::initializer_list<CBlkData*>{s008, s013, s049}) {
        const BlkGridDescriptor* grid = s->GetGridDescriptor();
        ASSERT_NE(grid, nullptr);
        // These grids must name at least one field to recalculate after a change of rows.
        EXPECT_GT(grid[0].recalcIds[0], 0);
    }
}

TEST_F(PayrollSchedulesTest, StoredSchedulesReadBackWithTheirValues)
{
    struct Case {
        int type;
        std::vector<std::pair<int, const char*>> typed;
    };
    const std::vector<Case> cases = {
        {50, {{2105, "12000"}, {4700, ""}, {1000, "Egen etikett"}}},
        {77, {{1102, "50000"}, {1202, "48000"}, {1402, "2013-08-12"}, {1640, "Avstämt"}}},
        {42, {{1020, "2920"}, {1050, "31,42"}, {1000, "April"}, {1530, "12,34"}}},
        {9, {{1000, "7010"}, {1390, "12"}, {1395, "12"}, {1300, "Bonus"}}},
        {85, {{1000, "7010"}, {1390, "12"}}},
        {22, {{1000, "Anna"}, {1100, "30000"}, {1400, "4,6"}, {1200, "5"}}},
        {83, {{1000, "7010"}, {1200, "December"}, {1300, "1000"}}},
        {20, {{1000, "100000"}, {1140, "7010"}}},
    };
    for (const Case& c : cases) {
        // The type number chooses the class through the factory, so the common base type is enough
        // for all the cases.
        auto* s = Create<CBlkData2>(c.type);
        ASSERT_NE(s, nullptr) << c.type;
        for (const auto& [id, text] : c.typed)
            Type(*s, id, text);
        if (c.type == 22) {
            // The second page makes sure that the page count and the fields beyond the first page
            // are stored as well.
            ASSERT_EQ(s->OnButton(300), 1);
        }
        CMemoryFile file;
        ASSERT_TRUE(s->WriteBaseData(file));
        auto* read = Create<CBlkData2>(c.type, "Läst");
        ASSERT_NE(read, nullptr);
        CMemoryFile in(file.Bytes());
        ASSERT_TRUE(read->ReadBaseData(in, file.Bytes().size()));
        read->AfterRead(1);
        EXPECT_EQ(read->GetPageCount(), s->GetPageCount()) << c.type;
        // The remainder strips the page from the id, so the same range applies to every page. Ids
        // below 1000, such as the header account, are left out of the comparison.
        for (int id : s->GetFieldMap().Keys())
            if (id % kPageIdStep >= 1000 && id % kPageIdStep < 30000) {
                EXPECT_EQ(Field(*read, id), Field(*s, id)) << c.type << " " << id;
            }
        CMemoryFile again;
        ASSERT_TRUE(read->WriteBaseData(again));
        // Writing the copy again must give the same number of bytes. The contents are compared
        // through the fields above, not byte by byte.
        EXPECT_EQ(again.Bytes().size(), file.Bytes().size()) << c.type;
    }
}

TEST_F(PayrollSchedulesTest, LayoutsHoldOneValueCellPerField)
{
    for (int type : {50, 77, 42, 9, 85, 22, 83, 20}) {
        auto* s = Create<CBlkData2>(type);
        ASSERT_NE(s, nullptr) << type;
        // The extra page lets the layout check cover the ids of a second page too.
        if (type == 22)
            s->OnButton(300);
        ExpectOneValueCellPerField(*s);
    }
}

} // namespace
