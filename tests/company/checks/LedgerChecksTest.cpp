// The cross-checks: base accounts named in two template rows, undistributed costs of the
// function-classified income statement, schedules against the ledger and against the accrual
// schedule they take their amounts from, the reserve limits, and the conversion report's lines.

#include "ChecksTestSupport.h"

#include "company/checks/ConversionReport.h"
#include "company/checks/LedgerChecks.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "schedules/framework/BlkFields.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/pensiontax/Blk021NH_2011.h"
#include "schedules/socialsecurity/UpplupnaSocAvg.h"
#include "schedules/socialsecurity/UpplupnaSocAvgOlder.h"
#include "values/Int.h"

#include <deque>

namespace {

// The fixture builds small schedules, template rows and report documents by hand and hands them to
// the check functions. Everything it creates goes into global collections that the checks read on
// their own, so a test seldom passes data directly. Tests with several cases call Clean before
// each one, or leftovers of the case before would be compared too.
class LedgerChecksTest : public ChecksTest
{
protected:
    void TearDown() override
    {
        SetReportCtrl(m_previousCtrl);
        ChecksTest::TearDown();
    }

    // A schedule of the type whose fields are the given amounts, accounts and yes/no values.
    struct Fields
    {
        // Each pair starts with the field id under which the checks look the value up. The second
        // part is the amount, the account number or the yes/no value.
        std::vector<std::pair<int, double>> amounts;
        std::vector<std::pair<int, int>> accounts;
        std::vector<std::pair<int, bool>> flags;
        std::vector<int> empty; // amount fields that hold no value
    };
    // The schedule is found through its field entries: every value is stored in one of the
    // fixture's deques and its address is registered under the id. An id that isn't given has no
    // entry, which is a third case beside an empty field and a field holding 0.
    CBlkData2* Schedule(int type, const char* number, const char* title, const Fields& fields)
    {
        CBlkData2* schedule = AddSchedule(type, title, {});
        schedule->m_scheduleNumber = number;
        for (const auto& [id, value] : fields.amounts) {
            // The entry keeps a pointer to this element, so the value must live in the fixture and
            // not in a local variable of the loop.
            CNum2& amount = m_amounts.emplace_back();
            amount = CNum2(value);
            schedule->AddFieldEntry(id, 0, 0, 0, &amount);
        }
        for (int id : fields.empty) {
            CNum2& amount = m_amounts.emplace_back();
            // An empty amount isn't the same as 0: the payroll tax cases below agree with 1030
            // empty and differ with 1030 set to 0.
            amount.SetState(NUM_EMPTY);
            schedule->AddFieldEntry(id, 0, 0, 0, &amount);
        }
        for (const auto& [id, value] : fields.accounts) {
            CLong& account = m_accounts.emplace_back();
            account.SetValue(value);
            schedule->AddFieldEntry(id, 0, 0, 0, &account);
        }
        for (const auto& [id, value] : fields.flags) {
            CBlkBool& flag = m_flags.emplace_back();
            flag.SetValue(value ? 1 : 0);
            schedule->AddFieldEntry(id, 0, 0, 0, &flag);
        }
        return schedule;
    }

    // Rows of the balance sheet (ids from 100 in order) with their names and definitions.
    static std::vector<int> BalanceRows(const std::vector<std::pair<const char*, const char*>>& rows)
    {
        // The returned ids let a test name a row as the edited one or as the target of a finding.
        // The rows go in at level 1 in the order given, and End closes the template after the
        // last.
        std::vector<int> ids;
        CBrRrTreeNodePtrList& sheet = GetBalanceSheetTemplate();
        for (const auto& [name, definition] : rows)
            ids.push_back(static_cast<int>(Heading(sheet, 1, name, definition)->m_id));
        End(sheet);
        return ids;
    }

    // A plain copy of the parts of a CCheck that the tests compare, with the reference as
    // std::string so that a failed comparison prints readable text.
    struct Finding
    {
        int code;
        int group;
        int target;
        std::string reference;
    };
    // A list entry can be the head of a chain of findings linked by next. Walking both levels
    // gives every finding, while GetCount gives just the number of chains, so the two can differ
    // for the same list.
    static std::vector<Finding> Findings(const CCheckList& list)
    {
        std::vector<Finding> out;
        for (int i = 0; i < list.GetCount(); ++i)
            for (const CCheck* c = list.GetAt(i); c; c = c->next)
                out.push_back({c->code, c->group, c->target, c->GetReference().GetString()});
        return out;
    }

    // Puts a new document with the given level 1 headings into the fixture's report control and
    // makes that control the current one. The distribution check takes no document argument and
    // finds the headings this way.
    void UseDocument(std::vector<const char*> headings)
    {
        auto doc = std::make_unique<CReportDoc>();
        for (const char* name : headings) {
            auto heading = std::make_unique<CReportRub>(name);
            heading->SetLevel(1);
            doc->AppendHeading(std::move(heading));
        }
        m_ctrl.SetDataDocument(std::move(doc));
        m_previousCtrl = SetReportCtrl(&m_ctrl);
    }

    // The three containers are deques because field entries hold addresses of their elements:
    // emplace_back on a deque leaves references to existing elements valid, while a vector could
    // move them when it grows.
    std::deque<CNum2> m_amounts;
    std::deque<CLong> m_accounts;
    std::deque<CBlkBool> m_flags;
    CReportCtrl m_ctrl;
    CReportCtrl* m_previousCtrl = nullptr;
};

// ---- base accounts in several rows ---------------------------------------------------------------

TEST_F(LedgerChecksTest, OverlapsOfWholeTemplatesAreOneGroupWithTheOverlapAndBothRowNames)
{
    // The rows go into the balance sheet template and the references are the expected findings in
    // order. An overlap is named by its own accounts and not by the ranges: 1900..1949 and
    // 1940..1999 share 1940-1949, and 1910..1979 and 1930 share just 1930.
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> rows;
        std::vector<std::string> references;
    };
    const Case cases[] = {
        {{{"Kassa", "1910..1979"}, {"Bank", "1930"}},
         {"1930 Baskontot ingår i definitionen för raderna 'Kassa' och 'Bank'"}},
        {{{"Kassa", "1900..1949"}, {"Bank", "1940..1999"}},
         {"1940-1949 Baskontot ingår i definitionen för raderna 'Kassa' och 'Bank'"}},
        // Ranges of one row never overlap each other; blanks around the dots still read.
        {{{"Kassa", "1010..1019,1015"}, {"Bank", "1020 .. 1029"}}, {}},
        // Only neighbours are compared: 1010 lies next to 1000..1099, 1050 next to 1010.
        {{{"Lager", "1000..1099"}, {"Kassa", "1010"}, {"Bank", "1050"}},
         {"1010 Baskontot ingår i definitionen för raderna 'Lager' och 'Kassa'"}},
        // A nine-character part ends the definition: 1030 is never read.
        {{{"Kassa", "1010,1020-1029,1030"}, {"Bank", "1030"}}, {}},
        {{{"Kassa", ""}, {"Bank", ""}}, {}},
        // Neighbours only: Bank's 1950..1990 follows Bank's own 1930, so its overlap with
        // Kassa's range is not seen.
        {{{"Kassa", "1910..1979"}, {"Bank", "1930,1950..1990"}},
         {"1930 Baskontot ingår i definitionen för raderna 'Kassa' och 'Bank'"}},
        {{{"Kassa", "1910..1949"}, {"Bank", "1950..1990"}, {"Lån", "1960"}},
         {"1960 Baskontot ingår i definitionen för raderna 'Bank' och 'Lån'"}},
    };
    for (const Case& c : cases) {
        // Without this the rows of the previous case would stay in the template and give overlaps
        // of their own.
        Clean();
        BalanceRows(c.rows);
        CCheckList list;
        // An empty definition and row -1 ask for a comparison of all rows, with no row being
        // edited. The findings then have target -1, since they concern two rows and point at
        // neither.
        CheckBaseAccountInSeveralRows(CString(), true, true, &list, -1);
        std::vector<std::string> references;
        for (const Finding& f : Findings(list)) {
            EXPECT_EQ(f.code, 32);
            EXPECT_EQ(f.group, 11);
            EXPECT_EQ(f.target, -1);
            references.push_back(f.reference);
        }
        EXPECT_EQ(references, c.references) << c.rows[0].second << " / " << c.rows[1].second;
        // Cases without an overlap must leave the list wholly empty, so zero entries is as valid
        // here as one.
        EXPECT_LE(list.GetCount(), 1);
        if (list.GetCount() == 1) {
            EXPECT_EQ(std::string(list.GetAt(0)->GetText().GetString()),
                      "\tBaskonto förekommer i definitionen av mer än en rad i mallen");
        }
    }
}

TEST_F(LedgerChecksTest, AnEditedRowIsComparedByItsNewDefinitionAndPointsAtTheOtherRow)
{
    // The three rows don't overlap as they stand, so each finding below comes from the new
    // definition passed to the check.
    const std::vector<int> ids = BalanceRows({{"Kassa", "1910..1979"}, {"Bank", "1800"}, {"Lån", "2350"}});
    struct Case
    {
        const char* definition;
        int row;
        std::vector<Finding> findings;
    };
    // The code tells which of the two entries begins first. With 1930 for Bank, Kassa's 1910..1979
    // begins earlier and the code is 30; with 1900..1920 the edited row begins earlier and the
    // code is 31. In both cases the target and the reference are those of the other row.
    const Case cases[] = {
        // The edited row's old definition is left out; its new one lies after Kassa's range.
        {"1930", ids[1], {{30, 11, ids[0], "1910..1979 Kassa"}}},
        // The edited row's range begins first: the later entry is the other row's.
        {"1900..1920", ids[1], {{31, 11, ids[0], "1910..1979 Kassa"}}},
        // Equal first accounts: the edited row's definition is added last, so it is the later.
        {"2350", ids[1], {{30, 11, ids[2], "2350 Lån"}}},
        {"2400", ids[1], {}},
        // Overlaps of two other rows are not the edited row's business.
        {"1000", ids[2], {}},
    };
    for (const Case& c : cases) {
        CCheckList list;
        // The template itself isn't changed: the definition stands in for the one stored on row
        // c.row. That is why all cases can share one set of rows without a Clean between them.
        CheckBaseAccountInSeveralRows(c.definition, true, false, &list, c.row);
        const std::vector<Finding> found = Findings(list);
        // An assertion that ends the test, because the loop below indexes both vectors by the same
        // position.
        ASSERT_EQ(found.size(), c.findings.size()) << c.definition;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].code, c.findings[i].code) << c.definition;
            EXPECT_EQ(found[i].group, 11);
            EXPECT_EQ(found[i].target, c.findings[i].target) << c.definition;
            EXPECT_EQ(found[i].reference, c.findings[i].reference);
        }
    }
}

TEST_F(LedgerChecksTest, RowsOfTheIncomeStatementAreNamedFromItAndTheTemplatesAskedFor)
{
    BalanceRows({{"Kassa", "3000..3999"}});
    CBrRrTreeNodePtrList& income = GetIncomeStatementTemplate();
    // The id 500 keeps this row apart from the balance sheet rows, whose ids count from 100.
    Heading(income, 1, "Nettoomsättning", "3010")->m_id = 500;
    End(income);
    CCheckList onlySheet;
    // The third argument decides whether the income statement takes part. With false, Kassa's
    // 3000..3999 has nothing to overlap; with true below, it meets 3010 of the other template.
    CheckBaseAccountInSeveralRows(CString(), true, false, &onlySheet, -1);
    EXPECT_TRUE(onlySheet.IsEmpty());
    CCheckList both;
    CheckBaseAccountInSeveralRows(CString(), true, true, &both, -1);
    EXPECT_EQ(References(both),
              std::vector<std::string>{"3010 Baskontot ingår i definitionen för raderna 'Kassa' och 'Nettoomsättning'"});
}

// ---- schedules against the ledger ----------------------------------------------------------------

TEST_F(LedgerChecksTest, ALedgerDifferenceShowsThePositiveDifferenceAndErrorsNeverDiffer)
{
    // The ledger balance that all cases compare with is 1000.
    Account(2514, "Särskild löneskatt", 1000);
    struct Case
    {
        double amount;
        bool negated;
        const char* reference; // empty: no finding
    };
    // The difference is shown without its sign, so 1250 and 750 both give 250,00. The negated
    // variant compares with the sign reversed: -1000 agrees, while 1000 is 2000 away. The
    // thousands separator in that text is the single byte A0, and the literal is split after it
    // because the zeros that follow would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {1250, false, "021 Löneskatt: Differens på konto 2514: 250,00"},
        {750, false, "021 Löneskatt: Differens på konto 2514: 250,00"},
        {1000, false, ""},
        {-1000, true, ""},
        {1000, true, "021 Löneskatt: Differens på konto 2514: 2\xA0" "000,00"},
    };
    for (const Case& c : cases) {
        CCheckList list;
        // Both functions return true when amount and balance agree, and add a finding just when
        // they return false.
        const bool agrees =
            c.negated ? AddNegatedAccountBalanceDifferenceCheck(&list, 2514, "Löneskatt", 117, CNum2(c.amount), "021")
                      : AddAccountBalanceDifferenceCheck(&list, 2514, "Löneskatt", 117, CNum2(c.amount), "021");
        EXPECT_EQ(agrees, !*c.reference) << c.amount;
        if (!*c.reference) {
            EXPECT_TRUE(list.IsEmpty());
            continue;
        }
        ASSERT_EQ(list.GetCount(), 1);
        // The type, index and field of the schedule are members of CBilageCheck and not of the
        // base class, hence the cast.
        const auto* finding = dynamic_cast<const CBilageCheck*>(list.GetAt(0));
        ASSERT_NE(finding, nullptr);
        EXPECT_EQ(std::string(finding->GetReference().GetString()), c.reference);
        EXPECT_EQ(std::string(finding->GetText().GetString()), "\tDifferens mellan bilaga och saldo enligt huvudbok.");
        EXPECT_EQ(finding->code, 38);
        EXPECT_EQ(finding->severity, CHECK_WARNING);
        // The two variants file their findings under different groups and help pages, though code,
        // text and severity are the same.
        EXPECT_EQ(finding->group, c.negated ? 28 : 23);
        EXPECT_EQ(finding->helpId, c.negated ? 61579 : 61562);
        EXPECT_EQ(finding->scheduleType, 117);
        EXPECT_EQ(finding->scheduleIndex, 0);
        EXPECT_EQ(finding->field, 0);
    }
    // An amount in error can't be compared, so it counts as agreeing and no finding is added.
    CNum2 error;
    error.SetError();
    CCheckList list;
    EXPECT_TRUE(AddAccountBalanceDifferenceCheck(&list, 2514, "Löneskatt", 117, error, "021"));
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(LedgerChecksTest, EachScheduleClassComparesItsOwnAccountFieldWithItsOwnAmount)
{
    Account(2940, "Upplupna", -500);
    struct Case
    {
        int type;
        int accountField;
        std::vector<std::pair<int, double>> amounts;
        bool differs;
    };
    // With the balance at -500, an amount of -500 agrees and -400 differs. Fields such as 1321,
    // 1361, 3771 and 22300 hold the amount with the opposite sign, so there 500 is the agreeing
    // value. A 0 in 1321 or 6071 counts as no value and the check goes on to the neighbouring
    // field 1320 or 6070.
    const Case cases[] = {
        {117, 1280, {{1300, -500}}, false},
        {119, 1280, {{1300, -400}}, true},
        // 1321 negated when it holds a value, else 1320.
        {122, 1280, {{1321, 500}, {1320, 0}}, false},
        {122, 1280, {{1321, 0}, {1320, -500}}, false},
        {122, 1280, {{1321, 0}, {1320, 500}}, true},
        {123, 1310, {{1361, 500}}, false},
        {116, 1604, {{2210, -500}}, false},
        {118, 1604, {{2210, 0}}, true},
        {124, 1860, {{3771, 500}}, false},
        {125, 1860, {{6071, 0}, {6070, -500}}, false},
        // The property schedule keeps the balance with the other sign.
        {126, 22290, {{22300, 500}}, false},
        {126, 22290, {{22300, -500}}, true},
        // Another class has no ledger check of this kind.
        {71, 1280, {{1300, 1}}, false},
    };
    for (const Case& c : cases) {
        // The balance has to be entered again for each case, after the clean-up and before the
        // check looks up account 2940.
        Clean();
        Account(2940, "Upplupna", -500);
        CBlkData2* schedule = Schedule(c.type, "021", "Bilaga", {c.amounts, {{c.accountField, 2940}}, {}, {}});
        CCheckList list;
        CheckScheduleLedgerAccount(&list, schedule);
        EXPECT_EQ(list.GetCount(), c.differs ? 1 : 0) << c.type << " " << c.amounts[0].second;
        if (c.differs && list.GetCount() == 1) {
            // Type 126 goes through the negated comparison, which shows in its group 28; the other
            // types that differ here report under 23.
            EXPECT_EQ(list.GetAt(0)->group, c.type == 126 ? 28 : 23);
        }
    }
    // No account in the field: nothing, whatever the amount.
    Clean();
    // The account field is what starts the comparison. The amount 99 matches no balance, yet
    // without an account there is nothing to compare it with.
    CBlkData2* schedule = Schedule(117, "021", "Bilaga", {{{1300, 99}}, {}, {}, {}});
    CCheckList list;
    CheckScheduleLedgerAccount(&list, schedule);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(LedgerChecksTest, APayrollTaxScheduleIsComparedWithTheAccrualScheduleItTakesItsAmountsFrom)
{
    struct Case
    {
        const char* name;
        int accrualType;
        Fields payroll;
        Fields accrual;
        bool differs;
    };
    // 124 with Fora lines only: 1020 is the six Fora amounts, 1040 is 3720, 1030 stays empty.
    const Fields foraOnly{{{1550, 10}, {1560, 20}, {1610, 30}, {1620, 0}, {1630, 0}, {1640, 40}, {3720, 7}},
                          {}, {{1005, true}, {3005, false}}, {}};
    // With both flags on, 1020 is the sum over both parts: 10 + 20 + 1 + 2 = 33. Fields 1030 and
    // 1040 must then be empty, and a 0 in 1040 already counts as a difference. Amount fields that
    // the accrual schedule lacks add nothing to the sum.
    const Fields foraBoth{{{1550, 10}, {1560, 20}, {3540, 1}, {3630, 2}}, {}, {{1005, true}, {3005, true}}, {}};
    // With flag 1005 off, 1020 is compared with 1770, 1030 with 1940 less 1960 (50 - 20 = 30) and
    // 1040 with 3720. The case with 70 in 1030 makes sure that 1960 is subtracted and not added.
    const Fields noFora{{{1770, 100}, {1940, 50}, {1960, 20}, {3720, 7}}, {}, {{1005, false}}, {}};
    // Against type 116 the sources are other fields: 1020 is 1450, 1030 is 1702 less 1704 (4 - 1 =
    // 3) and 1040 is 4190. No payroll schedule here names an account, so the ledger comparison
    // made by the same function adds nothing to the count.
    const Case cases[] = {
        {"Fora only, agrees", 124, {{{1020, 100}, {1040, 7}}, {}, {}, {1030}}, foraOnly, false},
        {"Fora only, 1040 differs", 124, {{{1020, 100}, {1040, 8}}, {}, {}, {1030}}, foraOnly, true},
        {"Fora only, 1030 filled", 124, {{{1020, 100}, {1040, 7}, {1030, 0}}, {}, {}, {}}, foraOnly, true},
        {"both Fora parts, agrees", 124, {{{1020, 33}}, {}, {}, {1030, 1040}}, foraBoth, false},
        {"both Fora parts, 1020 differs", 124, {{{1020, 30}}, {}, {}, {1030, 1040}}, foraBoth, true},
        {"both Fora parts, 1040 filled", 124, {{{1020, 33}, {1040, 0}}, {}, {}, {1030}}, foraBoth, true},
        {"no Fora, agrees", 124, {{{1020, 100}, {1030, 30}, {1040, 7}}, {}, {}, {}}, noFora, false},
        {"no Fora, 1030 differs", 124, {{{1020, 100}, {1030, 70}, {1040, 7}}, {}, {}, {}}, noFora, true},
        {"against 116, agrees", 116,
         {{{1020, 5}, {1030, 3}, {1040, 9}}, {}, {}, {}},
         {{{1450, 5}, {1702, 4}, {1704, 1}, {4190, 9}}, {}, {}, {}}, false},
        {"against 116, 1040 differs", 116,
         {{{1020, 5}, {1030, 3}, {1040, 8}}, {}, {}, {}},
         {{{1450, 5}, {1702, 4}, {1704, 1}, {4190, 9}}, {}, {}, {}}, true},
    };
    for (const Case& c : cases) {
        Clean();
        CBlkData2* payroll = Schedule(122, "021", "Särskild löneskatt", c.payroll);
        Schedule(c.accrualType, "040", "Upplupna", c.accrual);
        CCheckList list;
        CheckPayrollTaxAgainstAccrual(&list, payroll);
        ASSERT_EQ(list.GetCount(), c.differs ? 1 : 0) << c.name;
        if (!c.differs)
            continue;
        const auto* finding = dynamic_cast<const CBilageCheck*>(list.GetAt(0));
        ASSERT_NE(finding, nullptr);
        // The two blanks after "och" belong to the text as the check builds it, and the comparison
        // is exact.
        EXPECT_EQ(std::string(finding->GetReference().GetString()), "021 Särskild löneskatt och  040 Upplupna.");
        EXPECT_EQ(std::string(finding->GetText().GetString()), "\tDifferens mellan bilagorna");
        EXPECT_EQ(finding->code, 43);
        EXPECT_EQ(finding->group, 26);
        EXPECT_EQ(finding->helpId, 61577);
        EXPECT_EQ(finding->scheduleType, 122);
    }
}

TEST_F(LedgerChecksTest, TheAccrualScheduleIsChosenOnlyWhenOneKindOfItIsInTheClosing)
{
    // A payroll schedule that differs from every accrual schedule.
    const Fields payroll{{{1020, 1}, {3440, 1}}, {}, {}, {}};
    // Whichever of these fields the check reads for a given accrual type, its 2 differs from the 1
    // in the payroll schedule. A finding therefore shows that a comparison took place, and an
    // empty list that none did.
    const Fields accrual{{{1450, 2}, {1770, 2}, {3090, 2}, {3005, 2}}, {}, {}, {}};
    struct Case
    {
        int payrollType;
        std::vector<int> accruals;
        bool compared;
    };
    // Type 122 is compared with 124 or 116, and type 123 with 125 or 118. Having both kinds in the
    // closing leaves the source unclear and nothing is compared. Two schedules of type 124 are
    // still compared, but two of type 116 are not. An accrual type that belongs to the other
    // payroll type is ignored.
    const Case cases[] = {
        {122, {124}, true},      {122, {124, 124}, true}, {122, {116}, true},  {122, {116, 116}, false},
        {122, {124, 116}, false}, {122, {}, false},        {122, {125}, false}, {123, {125}, true},
        {123, {118}, true},       {123, {125, 118}, false}, {123, {124}, false},
    };
    for (const Case& c : cases) {
        Clean();
        CBlkData2* schedule = Schedule(c.payrollType, "021", "Löneskatt", payroll);
        for (int type : c.accruals)
            Schedule(type, "040", "Upplupna", accrual);
        CCheckList list;
        CheckPayrollTaxAgainstAccrual(&list, schedule);
        EXPECT_EQ(list.GetCount(), c.compared ? 1 : 0) << c.payrollType << " with " << c.accruals.size();
    }
}

// The same comparisons over the schedules themselves: their fields are found under the ids the
// checks read, of the kinds the checks expect.
TEST_F(LedgerChecksTest, RealPayrollAndAccrualSchedulesAreComparedByTheirFields)
{
    // The raw pointer is taken before the move because InsertBlock receives the ownership. It is
    // used for the rest of the case, until Clean empties the collection for the next.
    auto insert = [](int type, std::unique_ptr<CBlkData2> schedule, const char* number, const char* title) {
        CBlkData2* raw = schedule.get();
        GetScheduleCollection().InsertBlock(type, std::move(schedule), false, true);
        raw->m_scheduleNumber = number;
        raw->m_title = title;
        return raw;
    };
    // Looks the field up as the checks do, by id and then by kind, so a renumbered field or one of
    // another class fails here with its id. ASSERT_NE leaves just this lambda and needs it to
    // return void; the test itself goes on with the next call.
    auto setAmount = [](CBlkData2* schedule, int id, double value) {
        CIDOTabEntry* entry = schedule->FindFieldEntry(id);
        CNum* number = entry ? dynamic_cast<CNum*>(entry->value) : nullptr;
        ASSERT_NE(number, nullptr) << id;
        CNum2 amount(value);
        number->SetState(NUM_VALUE);
        *number = amount;
    };
    // The same lookup for a yes/no field, which must be a CBlkBool to be found.
    auto setFlag = [](CBlkData2* schedule, int id, bool on) {
        CIDOTabEntry* entry = schedule->FindFieldEntry(id);
        CBlkBool* flag = entry ? dynamic_cast<CBlkBool*>(entry->value) : nullptr;
        ASSERT_NE(flag, nullptr) << id;
        flag->SetValue(on ? 1 : 0);
    };
    struct Case
    {
        const char* name;
        int accrualType;
        double payroll1020;
        bool differs;
    };
    const Case cases[] = {
        {"against 124, agrees", 124, 100, false},
        {"against 124, differs", 124, 90, true},
        {"against 116, agrees", 116, 100, false},
        {"against 116, differs", 116, 90, true},
    };
    for (const Case& c : cases) {
        Clean();
        // Here the schedule class registers its own fields, unlike the hand-made entries of the
        // tests above, so the test also covers the ids and kinds of the real classes.
        CBlkData2* payroll = insert(122, std::make_unique<CBlk021NH_2011>(), "021", "Särskild löneskatt");
        setAmount(payroll, 1020, c.payroll1020);
        // 1030 and 1040 are set to 0 to match the zeros set in the accrual schedules below, which
        // leaves 1020 as the one field that can differ: 100 agrees and 90 does not.
        setAmount(payroll, 1030, 0);
        setAmount(payroll, 1040, 0);
        if (c.accrualType == 124) {
            CBlkData2* accrual = insert(124, std::make_unique<CBlkUpplupnaSocAvg_2011>(), "040", "Upplupna");
            // With this flag off, 1020 is compared with 1770 and not with a sum of the Fora
            // amounts.
            setFlag(accrual, 1005, false);
            setAmount(accrual, 1770, 100);
            setAmount(accrual, 1940, 0);
            setAmount(accrual, 1960, 0);
            setAmount(accrual, 3720, 0);
        } else {
            CBlkData2* accrual = insert(116, std::make_unique<CBlkUpplupnaSocAvg_2010>(), "040", "Upplupna");
            setAmount(accrual, 1450, 100);
            setAmount(accrual, 1702, 0);
            setAmount(accrual, 1704, 0);
            setAmount(accrual, 4190, 0);
        }
        CCheckList list;
        CheckPayrollTaxAgainstAccrual(&list, payroll);
        // Comparing the codes and not just the count makes sure that a finding is the schedule
        // difference, 43, and not one from the ledger comparison.
        std::vector<int> codes;
        for (const Finding& f : Findings(list))
            codes.push_back(f.code);
        EXPECT_EQ(codes, c.differs ? std::vector<int>{43} : std::vector<int>{}) << c.name;
    }
}

TEST_F(LedgerChecksTest, TwoDifferingPairsOfTheBusinessSchedulesGiveOneFinding)
{
    // The first pair agrees, 1 against 1. The other two differ, 2 against 9 and 3 against 9, but
    // the finding names only the two schedules, so one is enough for both.
    CBlkData2* payroll = Schedule(123, "021", "Löneskatt", {{{3440, 1}, {3470, 2}, {3500, 3}}, {}, {}, {}});
    Schedule(125, "040", "Upplupna", {{{3090, 1}, {3100, 9}, {3110, 9}}, {}, {}, {}});
    CCheckList list;
    CheckPayrollTaxAgainstAccrual(&list, payroll);
    EXPECT_EQ(References(list), std::vector<std::string>{"021 Löneskatt och  040 Upplupna."});
}

TEST_F(LedgerChecksTest, AComparisonRunsAlsoWhenThePayrollScheduleHasNoAccount)
{
    Account(2514, "Särskild löneskatt", 1000);
    // Two independent differences: 1320 holds 1 while account 2514 has the balance 1000, and 1020
    // holds 1 while 1450 of the accrual schedule holds 2. One call reports both.
    CBlkData2* payroll = Schedule(122, "021", "Löneskatt", {{{1320, 1}, {1020, 1}}, {{1280, 2514}}, {}, {}});
    Schedule(116, "040", "Upplupna", {{{1450, 2}}, {}, {}, {}});
    CCheckList withAccount;
    CheckPayrollTaxAgainstAccrual(&withAccount, payroll);
    EXPECT_EQ(withAccount.GetCount(), 2);

    Clean();
    // The same amounts without the account field: the ledger comparison falls away, but it must
    // not take the comparison of the schedules with it.
    payroll = Schedule(122, "021", "Löneskatt", {{{1320, 1}, {1020, 1}}, {}, {}, {}});
    Schedule(116, "040", "Upplupna", {{{1450, 2}}, {}, {}, {}});
    CCheckList withoutAccount;
    CheckPayrollTaxAgainstAccrual(&withoutAccount, payroll);
    ASSERT_EQ(withoutAccount.GetCount(), 1);
    EXPECT_EQ(withoutAccount.GetAt(0)->code, 43);
}

TEST_F(LedgerChecksTest, TheReserveScheduleReportsAnAllocationAboveTheMaximumAndTheReserveOn8810)
{
    struct Case
    {
        const char* name;
        Fields fields;
        std::vector<int> codes;
    };
    // Code 45 needs 10017 to be above 10016, so 100 against 100 passes and 101 does not. Code 39
    // needs an account with base account 8810 in field 12010 or 920, and also a value in 10020:
    // the last case has the account but an empty 10020 and gives nothing. When both apply, 45
    // comes first.
    const Case cases[] = {
        {"within the maximum", {{{10016, 100}, {10017, 100}, {10020, 5}}, {{12010, 8811}, {920, 8819}}, {}, {}}, {}},
        {"above the maximum", {{{10016, 100}, {10017, 101}}, {{12010, 8811}}, {}, {}}, {45}},
        {"8810's account booked", {{{10016, 100}, {10017, 50}, {10020, 5}}, {{12010, 8812}}, {}, {}}, {39}},
        {"8810's account on 920", {{{10016, 10}, {10017, 50}, {10020, 5}}, {{920, 8812}}, {}, {}}, {45, 39}},
        {"no reversal value", {{{10016, 100}, {10017, 50}}, {{12010, 8812}}, {}, {10020}}, {}},
    };
    for (const Case& c : cases) {
        Clean();
        Account(8811, "Avsättning", 0, 0, 8811);
        // The account number 8812 differs from its base account 8810, so the check has to look at
        // the base account: the number in the field alone wouldn't reveal it.
        Account(8812, "Periodiseringsfond", 0, 0, 8810);
        CBlkData2* schedule = Schedule(71, "060", "Periodiseringsfonder", c.fields);
        CCheckList list;
        CheckTaxAllocationReserveAmounts(&list, schedule);
        std::vector<int> codes;
        for (const Finding& f : Findings(list))
            codes.push_back(f.code);
        EXPECT_EQ(codes, c.codes) << c.name;
    }
    Clean();
    Account(8812, "Periodiseringsfond", 0, 0, 8810);
    CBlkData2* schedule = Schedule(71, "060", "Periodiseringsfonder",
                                   {{{10016, 10}, {10017, 50}, {10020, 5}}, {{920, 8812}}, {}, {}});
    CCheckList list;
    CheckTaxAllocationReserveAmounts(&list, schedule);
    EXPECT_EQ(References(list),
              (std::vector<std::string>{
                  "060 Periodiseringsfonder: Årets avsättning till periodiseringsfond är större än maximal avsättning.",
                  "060 Periodiseringsfonder: För att få en korrekt beräkning använd konto 8819 (återföring) och konto "
                  "8811(avsättning)."}));
    EXPECT_EQ(list.GetAt(0)->severity, CHECK_ERROR);
    // The two findings belong to different groups and so stand as separate entries in the list,
    // not as one chain.
    EXPECT_EQ(list.GetAt(0)->group, 29);
    EXPECT_EQ(list.GetAt(1)->group, 24);
    EXPECT_EQ(list.GetAt(1)->helpId, 61563);
}

// ---- the distribution check ----------------------------------------------------------------------

TEST_F(LedgerChecksTest, UndistributedCostsAreFoundOnlyWhenTheReportShowsTheFunctionStatement)
{
    // Costs of 5000 are on the accounts from the start, so the two empty results that follow are
    // due to the report and not to a lack of costs.
    Account(7010, "Löner", 5000, 0, 7010);
    CCheckList noDocument;
    CheckFunctionRrDistribution(&noDocument);
    EXPECT_TRUE(noDocument.IsEmpty());

    // An income statement heading alone isn't enough: without "funktionsindelad" in it there is
    // nothing to distribute.
    UseDocument({"Förvaltningsberättelse", "Resultaträkning"});
    CCheckList byNature;
    CheckFunctionRrDistribution(&byNature);
    EXPECT_TRUE(byNature.IsEmpty());

    UseDocument({"Resultaträkning, funktionsindelad"});
    CCheckList byFunction;
    CheckFunctionRrDistribution(&byFunction);
    ASSERT_EQ(byFunction.GetCount(), 1);
    EXPECT_NE(dynamic_cast<const CRrFunkCheck*>(byFunction.GetAt(0)), nullptr);
    EXPECT_EQ(byFunction.GetAt(0)->code, 33);
    EXPECT_EQ(byFunction.GetAt(0)->group, CHECKGROUP_NONE);
    EXPECT_EQ(byFunction.GetAt(0)->helpId, 61177);
    // The finding concerns the statement as a whole and so names no account or row.
    EXPECT_TRUE(byFunction.GetAt(0)->GetReference().IsEmpty());

    // Nothing on the accounts to distribute (a balance in error counts as none): nothing left.
    GetKontoHanterare().Clear();
    // Income is not a cost to distribute, so 3010 leaves the result empty in spite of its balance.
    Account(3010, "Försäljning", -5000, 0, 3010);
    Account(7020, "Löner", 0, 0, 7020)->m_BookBalance.SetError();
    // The document with the function statement is still in use, so the empty list is due to the
    // accounts alone.
    CCheckList nothingLeft;
    CheckFunctionRrDistribution(&nothingLeft);
    EXPECT_TRUE(nothingLeft.IsEmpty());

    // Last year's costs alone are undistributed too.
    Account(7510, "Sociala avgifter", 0, 800, 7510);
    // Account 7510 has 0 this year and 800 last year, and last year's amount is enough for a
    // finding.
    CCheckList previousYear;
    CheckFunctionRrDistribution(&previousYear);
    EXPECT_EQ(previousYear.GetCount(), 1);
}

// ---- the conversion report -----------------------------------------------------------------------

TEST_F(LedgerChecksTest, FindingsBecomeLinesWithTabsAsBlanksAndTheTextOnlyOnce)
{
    // The two checks of code 8 share text and group, so their text should come once above both
    // references. The header and the check without a group are there to show what is left out.
    CCheckList list;
    list.AddCheck(new CHeaderCheck("Avsnitt"));
    list.AddCheck(new CBrRrCheck(CHECK_ERROR, 8, "\tKonton saknas ", "1930\tBank", 0, 4, -1));
    list.AddCheck(new CBrRrCheck(CHECK_ERROR, 8, "\tKonton saknas ", "1940 Bank 2", 0, 4, -1));
    list.AddCheck(new CBrRrCheck(CHECK_ERROR, 9, "\tAnnat", "2010", 0, CHECKGROUP_NONE, -1));
    ConversionReport withText;
    AppendCheckListLines(withText, list, true);
    // The tab inside a reference becomes three blanks, while the tab before the text and the blank
    // after it are dropped. The header gives no line, and neither does the text "Annat" of the
    // check that belongs to no group: just its reference 2010 is listed.
    EXPECT_EQ(withText, (ConversionReport{"Konton saknas", "1930   Bank", "1940 Bank 2", "2010"}));
    ConversionReport withoutText;
    AppendCheckListLines(withoutText, list, false);
    EXPECT_EQ(withoutText, (ConversionReport{"1930   Bank", "1940 Bank 2", "2010"}));
}

TEST_F(LedgerChecksTest, AnOldCombinedTemplateReportsItsOverlapsAndTheAccountsNoRowHolds)
{
    CBrRrTreeNodePtrList& sheet = GetBalanceSheetTemplate();
    Heading(sheet, 1, "Kassa", "1910..1979");
    // Only account 1910 has a row of its own. Account 1930 lies within the definitions of both
    // headings but still counts as missing, because a definition alone doesn't hold an account.
    AccountRow(sheet, 2, 1910);
    Heading(sheet, 1, "Bank", "1930");
    End(sheet);
    Account(1910, "Kassa", 100, 0, 1910);
    Account(1930, "Bank", 200, 0, 1930);
    Account(2440, "Leverantörsskulder", -300, 0, 2440);
    ConversionReport report;
    // Both functions append to the same report, so the order of the calls is the order of the
    // lines: overlaps first, then the heading and the accounts that no row holds.
    ReportBaseAccountOverlapsForConversion(report);
    ReportMissingAccountsForConversion(report);
    EXPECT_EQ(report, (ConversionReport{"1930 Baskontot ingår i definitionen för raderna 'Kassa' och 'Bank'",
                                        "Konton med saldon som saknas i Balans-/Resultaträkningsmallen",
                                        "1930 Bank", "2440 Leverantörsskulder"}));
}

TEST_F(LedgerChecksTest, SchedulesOfAnOlderFileAreListedUnderTheirHeadingsInTreeOrder)
{
    Schedule(121, "111", "Avstämning", {});
    Schedule(34, "021", "Inventarier", {});
    ConversionReport report;
    // At version 120 neither schedule has a new layout, and this call adds nothing, not even its
    // heading. The first line of the report therefore comes from the call after it.
    ListSchedulesWithNewLayout(report, 120);
    ListSchedulesToReview(report, 120);
    EXPECT_EQ(report, (ConversionReport{"Följande bilagor bör kontrolleras eftersom vissa mindre förändringar har "
                                        "genomförts. Läs mer under F1:",
                                        "'111 Avstämning'"}));
    ConversionReport current;
    // Version 133 is past the limits of both schedules, so no heading is written without a
    // schedule below it.
    ListSchedulesWithNewLayout(current, 133);
    ListSchedulesToReview(current, 133);
    EXPECT_TRUE(current.empty());
    ConversionReport old;
    // Version 43 lies below the limit of 51 for type 34, so that schedule is listed; type 121 has
    // no new layout and is left out.
    ListSchedulesWithNewLayout(old, 43);
    EXPECT_EQ(old, (ConversionReport{"Följande bilagor finns att skapa med ny layout. Läs mer under Hjälpen till "
                                     "bilagan, F1:",
                                     "'021 Inventarier'"}));
}

TEST_F(LedgerChecksTest, TheLayoutAndReviewTablesHoldAtTheirBoundaries)
{
    struct Case
    {
        int type;
        const char* number;
        int version;
        bool newLayout;
        bool review;
    };
    // The limits are exclusive: type 34 has a new layout for version 50 but not for 51. The two
    // answers are independent, so type 34 at version 43 gives both and type 119 at 106 only the
    // first. For type 35 the schedule number decides as well: 022 and 022D count, 022A does not.
    const Case cases[] = {
        {34, "021", 50, true, false},    {34, "021", 51, false, false},  {34, "021", 43, true, true},
        {35, "022D", 40, true, false},   {35, "022", 40, true, false},   {35, "022A", 40, false, false},
        {35, "022D", 41, false, false},  {82, "012", 32, true, false},   {88, "024", 33, false, false},
        {97, "070", 63, true, false},    {97, "070", 64, false, false},  {119, "021", 104, true, true},
        {119, "021", 106, true, false},  {119, "021", 107, false, false}, {99, "070", 73, false, true},
        {99, "070", 74, false, false},   {110, "064", 118, false, true}, {110, "064", 119, false, false},
        {121, "111", 128, false, true},  {121, "111", 129, false, false}, {122, "021", 116, false, true},
        {122, "021", 117, false, false}, {75, "064", 106, false, true},  {75, "064", 107, false, false},
    };
    for (const Case& c : cases) {
        Clean();
        CBlkData2* schedule = Schedule(c.type, c.number, "Bilaga", {});
        EXPECT_EQ(ScheduleHasNewLayout(*schedule, c.version), c.newLayout) << c.type << " " << c.number << " v" << c.version;
        EXPECT_EQ(ScheduleNeedsReview(*schedule, c.version), c.review) << c.type << " v" << c.version;
    }
    // The reserve schedule is looked over again below version 130 only from the 2013 rules on.
    Clean();
    CBlkData2* reserve = Schedule(71, "060", "Periodiseringsfonder", {});
    // The same schedule and version are asked about before and after the year end changes, so the
    // date alone turns the answer. The last call then moves just the version, from 129 to 130, and
    // turns it back.
    GetBokfData().m_FiscalYearEnd = CPDate(2012, 12, 31);
    EXPECT_FALSE(ScheduleNeedsReview(*reserve, 129));
    GetBokfData().m_FiscalYearEnd = CPDate(2013, 1, 31);
    EXPECT_TRUE(ScheduleNeedsReview(*reserve, 129));
    EXPECT_FALSE(ScheduleNeedsReview(*reserve, 130));
}

} // namespace
