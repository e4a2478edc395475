/*
 * Runs the closing control's schedule checks on schedules, accounts and statement rows built in
 * memory, and compares the findings, mostly as text. RunScheduleChecks reaches a schedule's
 * AddClosingChecks, which calls the installed schedule host; the forwarding host here passes the
 * call on to the global check routine, and that adds the finding to the list. Related findings
 * share one list entry and are chained through next. Schedules, accounts, fiscal year and hosts
 * are global state, so the fixture installs and removes the hosts, and table tests that add
 * schedules in every case call Clean first.
 */
#include "ChecksTestSupport.h"

#include "company/checks/ScheduleChecks.h"
#include "data/DataHost.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/generic/GenericSchedules.h"
#include "schedules/pensiontax/Blk021NB_2011.h"
#include "schedules/pensiontax/Blk021NH_2011.h"
#include "schedules/tax/Blk015.h"
#include "schedules/tax/Blk060.h"
#include "schedules/tax/Blk074.h"
#include "schedules/vat/BlkEgenBilaga.h"
#include "values/Num.h"
#include "values/StrUtil.h"

namespace {

// The closing control's side of the schedule host, as the program registers it: each helper the
// schedules call goes to the check routine of the same name.
class CForwardingScheduleHost : public CScheduleHost
{
public:
    bool AddMissingAccountNumberCheck(CCheckList* list, CBlkData2* schedule, int account, int fieldId) override
    {
        // The host takes the list first, but this routine takes the schedule first, so the two
        // arguments change places.
        return ::AddMissingAccountNumberCheck(schedule, list, account, fieldId);
    }
    bool AddScheduleBalanceDifferenceCheck(CCheckList* list, CBlkData2* schedule) override
    {
        // The leading :: is essential: the member has the same name and parameters, so an
        // unqualified call would find the member and recurse without end.
        return ::AddScheduleBalanceDifferenceCheck(list, schedule);
    }
    bool AddSchedulePreviousYearDifferenceCheck(int fieldId, const CNum2& scheduleAmount, const CNum2& ledgerAmount,
                                                CCheckList* list, CBlkData2* schedule) override
    {
        return ::AddSchedulePreviousYearDifferenceCheck(fieldId, scheduleAmount, ledgerAmount, list, schedule);
    }
    void CheckPayrollTaxScheduleVariant(CCheckList* list, CBlkData2* schedule) override
    {
        ::CheckPayrollTaxScheduleVariant(list, schedule);
    }
    void CheckTaxAdjustmentScheduleVariant(CCheckList* list, CBlkData2* schedule) override
    {
        ::CheckTaxAdjustmentScheduleVariant(list, schedule);
    }
};

class CFormHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return form; }
    // The tax adjustment test sets this per case. Its expected texts show 1 as a limited company,
    // 2 as a foundation or non-profit association and 3 as a trading partnership.
    int form = 1;
};

// A schedule whose only difference against the ledger carries no amount.
class CZeroDifferenceSchedule : public CBlkData2
{
public:
    // Takes the same way as a real schedule, through the host, so the test also covers the
    // forwarding.
    void AddClosingChecks(CCheckList* checks) override
    {
        GetScheduleHost().AddScheduleBalanceDifferenceCheck(checks, this);
    }
    // Reports one record and returns 1, although the amount is zero. The check must therefore go
    // by the record and not by the amount, and it gives code 22 instead of 21.
    int CompareWithLedger(LedgerDifferences& out) override
    {
        LedgerDifference record;
        record.account.SetValue(1510);
        record.amount = CNum2(0.0);
        out.push_back(record);
        return 1;
    }
};

// One finding as "code group severity|text|reference|help|type instance field" (the kind's own
// fields only where it has them).
std::string Describe(const CCheck& c)
{
    std::string s = std::to_string(c.code) + " " + std::to_string(c.group) + " " + std::to_string(c.severity) + "|" +
                    c.GetText().GetString() + "|" + c.GetReference().GetString() + "|" + std::to_string(c.helpId);
    // The kind is found by dynamic_cast, so a finding created as the wrong class also changes the
    // text and fails the comparison.
    if (const auto* b = dynamic_cast<const CBilageCheck*>(&c))
        s += "|" + std::to_string(b->scheduleType) + " " + std::to_string(b->scheduleIndex) + " " +
             std::to_string(b->field);
    if (const auto* m = dynamic_cast<const CDlgCheckArdeno*>(&c))
        s += "|cmd " + std::to_string(m->commandId);
    return s;
}

// Every finding in list order, members behind their head, as Describe gives them.
std::vector<std::string> Findings(const CCheckList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i)
        for (const CCheck* c = list.GetAt(i); c; c = c->next)
            out.push_back(Describe(*c));
    return out;
}

// Only the codes, in the same order as Findings, for a test that cares which findings are absent
// and not how they are worded.
std::vector<int> Codes(const CCheckList& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.GetCount(); ++i)
        for (const CCheck* c = list.GetAt(i); c; c = c->next)
            out.push_back(c->code);
    return out;
}

class ScheduleChecksTest : public ChecksTest
{
protected:
    // The base class prepares its state first. Comma and space are set because the expected
    // references contain amounts such as "1 234,50", and the typed entries use a decimal comma.
    // The former schedule host is kept so that TearDown can put it back.
    void SetUp() override
    {
        ChecksTest::SetUp();
        ResetNumberSettings();
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
        m_previousHost = SetScheduleHost(&host);
        SetDataHost(&dataHost);
        CalendarYear(2013);
    }
    // The findings are deleted before the base class tears down its state. Both hosts are members
    // of this fixture, so the global pointers to them must be replaced before the fixture is
    // destroyed.
    void TearDown() override
    {
        list.DeleteAll();
        ChecksTest::TearDown();
        SetDataHost(nullptr);
        SetScheduleHost(m_previousHost);
        ResetNumberSettings();
    }

    // The period end follows the year end, so the closing covers the whole fiscal year.
    static void FiscalYear(CPDate start, CPDate end)
    {
        GetBokfData().m_FiscalYearStart = start;
        GetBokfData().m_FiscalYearEnd = end;
        GetBokfData().m_PeriodEnd = end;
    }
    static void CalendarYear(int year) { FiscalYear(CPDate(year, 1, 1), CPDate(year, 12, 31)); }

    // A schedule object of the class placed at the type with a tree node of the category, its
    // number and title set, linking the statement rows.
    template <class T = CBlkData2>
    static T* Add(int type, const char* number, const char* title, int category = NODECAT_SCHEDULE,
                  std::vector<int> rowLinks = {})
    {
        auto schedule = std::make_unique<T>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
        // schedule belongs to the collection from then on, and callers must not delete it.
        T* raw = schedule.get();
        EXPECT_GE(GetScheduleCollection().InsertBlock(type, std::move(schedule), false, true), 0) << type;
        raw->m_title = title;
        raw->m_scheduleNumber = number;
        // The node carries the schedule's unique id, both here and as m_nodeId, which ties the
        // tree entry to the object in the collection.
        auto node = std::make_unique<CBilageNodeInfo>(2, title, TREEKIND_DOCUMENT, 0, raw->GetUniqueId());
        node->m_scheduleType = type;
        node->m_nodeId = raw->GetUniqueId();
        node->m_category = category;
        // Links beyond kLinkSlotCount are dropped without a message, so a test must not pass more
        // rows than there are slots.
        for (size_t i = 0; i < rowLinks.size() && i < kLinkSlotCount; ++i)
            node->m_linkSlots[i] = rowLinks[i];
        GetScheduleTree().Append(std::move(node));
        return raw;
    }
    // A user's entry in a field: stored, its change hook, then the calculation.
    static void Type(CBlkData& s, int id, const char* text)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
        // the field unset.
        ASSERT_TRUE(s.SetFieldText(id, text, 1)) << id << " " << text;
        s.OnFieldChanged(id);
        const CIDOTabEntry* entry = s.FindFieldEntry(id);
        // The calculation is given the option of the field's table entry, or 0 when the field has
        // no entry.
        s.Calculate(entry ? entry->option : 0, id);
    }
    // An amount list on the account stating the amount.
    static CBlk001* AmountList(const char* number, const char* title, const char* account, const char* amount)
    {
        auto* s = Add<CBlk001>(2, number, title);
        Type(*s, HDR_ACCOUNT, account);
        Type(*s, 1100, amount);
        return s;
    }
    // Writes straight to the number behind the field entry, without the change hook or the
    // calculation that Type runs. The schedule then holds exactly the given value. The field must
    // be a CNum, otherwise the assertion stops the helper.
    static void SetLoss(CBlkData& schedule, int fieldId, double value)
    {
        CIDOTabEntry* entry = schedule.FindFieldEntry(fieldId);
        ASSERT_NE(entry, nullptr) << fieldId;
        auto* field = dynamic_cast<CNum*>(entry->value);
        ASSERT_NE(field, nullptr) << fieldId;
        field->SetFromDouble(value);
    }

    CCheckList list;
    // Both hosts are installed by address in SetUp, so they have to live as long as the fixture
    // and cannot be locals there.
    CForwardingScheduleHost host;
    CFormHost dataHost;

private:
    CScheduleHost* m_previousHost = nullptr;
};

// ---- the schedules' own helpers ----------------------------------------------------------------

TEST_F(ScheduleChecksTest, DifferencesAgainstTheLedgerFormOneEntryWithARowPerSchedule)
{
    Account(1510, "Kundfordringar", 2234.50);
    Account(1930, "Bank", 0);
    Account(2440, "Leverantörsskulder", 0);
    AmountList("B1", "Kundfordringar", "1510", "1000");  // -1 234,50 against the ledger
    AmountList("B2", "Bank", "1930", "1234567,25");       // above a million
    AmountList("B3", "Skulder", "2440", "0");              // agrees with the ledger
    Add<CZeroDifferenceSchedule>(4, "B4", "Noll");

    ASSERT_TRUE(RunScheduleChecks(&list));
    // Three findings but a count of 1: the list counts heads, and the other two findings hang
    // behind the first.
    ASSERT_EQ(list.GetCount(), 1);
    const std::string text = "\tDifferens mellan bilaga och saldo enligt huvudbok.";
    // The amount is shown without its sign: B1 lies 2 234,50 - 1 000 = 1 234,50 below its account
    // and B2 lies 1 234 567,25 above, yet both read as positive. B3 agrees with the ledger and is
    // left out. B4 has a zero amount, so its reference ends after the title. In "2 1 0" the middle
    // number is the index within the type, making B2 the second schedule of type 2.
    EXPECT_EQ(Findings(list), (std::vector<std::string>{
                                  "21 1 2|" + text + "|B1 Kundfordringar. Differens 1 234,50|61150|2 0 0",
                                  "21 1 2|" + text + "|B2 Bank. Differens 1 234 567,25|61150|2 1 0",
                                  "22 1 2|" + text + "|B4 Noll|61150|4 0 0",
                              }));
}

TEST_F(ScheduleChecksTest, AScheduleWithoutItsAccountGetsOnlyTheMissingAccountFinding)
{
    // Only 1510 is in the chart. The first schedule below gets no account at all and the second
    // gets 4999, so both count as missing.
    Account(1510, "Kundfordringar", 500);
    // In tree order: the balance-change schedule (type 3) before the amount list (type 2).
    Add<CBlk002>(3, "B7", "Förändring");
    auto* amounts = Add<CBlk001>(2, "B8", "Lista");
    // Set directly on the member and not through Type, so neither the change hook nor a
    // calculation runs for the account.
    amounts->m_account.SetValue(4999);
    Type(*amounts, 1100, "100");

    ASSERT_TRUE(RunScheduleChecks(&list));
    const std::string text = "\tKontonummer ej angivet i kontonummerfältet";
    // The list of amounts states 100 with no ledger balance behind it, yet no difference is
    // reported: a missing account ends the control of that schedule. The last number, 60, is the
    // account field the finding leads to.
    EXPECT_EQ(Findings(list), (std::vector<std::string>{
                                  "23 2 2|B7" + text + "|B7 Förändring|61151|3 0 60",
                                  "23 2 2|B8" + text + "|B8 Lista|61151|2 0 60",
                              }));
    // The finding leads to the field of the schedule.
    list.GetAt(0)->next->GoTo();
    EXPECT_EQ(navigator.calls, (std::vector<std::string>{"schedule 2 0 60"}));

    // Found in the chart: nothing, and the caller goes on.
    CCheckList other;
    // True means that the caller may go on. It is returned when the account exists and also when
    // there is no schedule to report on.
    EXPECT_TRUE(AddMissingAccountNumberCheck(amounts, &other, 1510, HDR_ACCOUNT));
    EXPECT_TRUE(AddMissingAccountNumberCheck(nullptr, &other, 4999, HDR_ACCOUNT));
    EXPECT_TRUE(other.IsEmpty());
}

TEST_F(ScheduleChecksTest, PreviousYearDifferenceIsTheLedgerLessTheSchedule)
{
    auto* s = Add(2, "B2", "Inventarier");
    const struct
    {
        double schedule, ledger;
        const char* expected; // the reference; empty: no finding
    } cases[] = {
        {100.0, 1334.50, "B2 Inventarier. Differens 1 234,50"},
        {1334.50, 100.0, "B2 Inventarier. Differens -1 234,50"},
        {250.0, 250.0, ""},
    };
    for (const auto& c : cases) {
        CCheckList found;
        // The schedule amount comes before the ledger amount. With 100 and 1334,50 the difference
        // is 1334,50 - 100 = 1 234,50, and with the amounts exchanged it is -1 234,50. The sign is
        // kept here, unlike in the current-year difference. The result is true whether or not a
        // finding was added.
        EXPECT_TRUE(AddSchedulePreviousYearDifferenceCheck(1025, CNum2(c.schedule), CNum2(c.ledger), &found, s));
        if (*c.expected == 0) {
            EXPECT_TRUE(found.IsEmpty()) << c.schedule;
            continue;
        }
        EXPECT_EQ(Findings(found), (std::vector<std::string>{
                                       std::string("24 18 2|\tDifferens mellan bilaga och saldo föregående år enligt "
                                                   "huvudbok.|") +
                                       c.expected + "|61537|2 0 1025"}));
    }
    // An amount in the error state is not compared.
    CNum2 broken;
    // Against 5,0 any ordinary other amount would give a finding, so the empty list shows that the
    // error state alone stops the comparison.
    broken.SetError();
    AddSchedulePreviousYearDifferenceCheck(1025, broken, CNum2(5.0), &list, s);
    EXPECT_TRUE(list.IsEmpty());
}

// ---- the variants ------------------------------------------------------------------------------

TEST_F(ScheduleChecksTest, PayrollTaxSchedulesOfTheWrongYearKind)
{
    const std::string calendarForm =
        "|59744|70 0 0"; // the calendar-year form is used in a broken year
    const std::string brokenForm = "|59743|70 0 0";
    // Types 122 and 107 are calendar-year forms and give code 17 in a broken year; 123 and 114 are
    // broken-year forms and give code 18 in a calendar year. Types 94 and 95 are tried only in the
    // year that suits them. The finding points to 70 0 0 whatever the type of the schedule.
    const struct
    {
        int type;
        bool broken;
        std::string expected; // empty: no finding
    } cases[] = {
        {122, true,
         "17 17 2|\tBilagan Löneskatt, brutet räkenskapsår ska användas.|L1: Bilagan Löneskatt, kalenderår används "
         "trots att bokslutet är brutet." + calendarForm},
        {122, false, ""},
        {123, false,
         "18 16 2|\tBilagan Löneskatt, kalenderår ska användas.|L1: Bilagan Löneskatt, brutet används trots att "
         "bokslutet är ett kalenderår." + brokenForm},
        {123, true, ""},
        {107, true,
         "17 17 2|\tBilagan Löneskatt-/avkastningsskatt, brutet räkenskapsår ska användas.|L1: Bilagan "
         "Löneskatt-/avkastningsskatt, kalenderår används trots att bokslutet är brutet." + calendarForm},
        {114, false,
         "18 16 2|\tBilagan Löneskatt-/avkastningsskatt, kalenderår ska användas.|L1: Bilagan "
         "Löneskatt-/avkastningsskatt, brutet används trots att bokslutet är ett kalenderår." + brokenForm},
        {94, false, ""},
        {95, true, ""},
        // The first form knows no year kind.
        {34, true, ""},
        {34, false, ""},
    };
    for (const auto& c : cases) {
        // Removes the schedule of the previous case, which would otherwise stay in the global
        // collection and tree. The year is set afterwards, for each case anew.
        Clean();
        if (c.broken)
            FiscalYear(CPDate(2013, 7, 1), CPDate(2014, 6, 30));
        else
            CalendarYear(2013);
        CCheckList found;
        // The reference takes only the number L1 from the schedule. The form's name follows from
        // the type, so 107 reads "Löneskatt-/avkastningsskatt" although the title is "Löneskatt".
        EXPECT_TRUE(CheckPayrollTaxScheduleVariant(&found, Add(c.type, "L1", "Löneskatt")));
        const std::vector<std::string> expected =
            c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected};
        EXPECT_EQ(Findings(found), expected) << c.type << (c.broken ? " broken" : " calendar");
    }
    // Without a list or a schedule this check answers false, while
    // CheckTaxAdjustmentScheduleVariant answers true when the schedule is null.
    EXPECT_FALSE(CheckPayrollTaxScheduleVariant(nullptr, Add(122, "L1", "Löneskatt")));
    EXPECT_FALSE(CheckPayrollTaxScheduleVariant(&list, nullptr));
}

TEST_F(ScheduleChecksTest, BrokenYearIsAnyYearThatIsNotJanuaryToDecember)
{
    // Both ends matter: January to June begins rightly but ends too early, and February to
    // December the reverse. Unset dates also count as broken.
    const struct
    {
        CPDate start, end;
        bool broken;
    } cases[] = {
        {CPDate(2013, 1, 1), CPDate(2013, 12, 31), false},
        {CPDate(2013, 7, 1), CPDate(2014, 6, 30), true},
        {CPDate(2013, 1, 1), CPDate(2013, 6, 30), true},
        {CPDate(2013, 2, 1), CPDate(2013, 12, 31), true},
        {CPDate(), CPDate(), true},
    };
    for (const auto& c : cases) {
        FiscalYear(c.start, c.end);
        EXPECT_EQ(IsBrokenFiscalYear(), c.broken) << c.start.GetMonth() << " " << c.end.GetMonth();
    }
}

TEST_F(ScheduleChecksTest, PayrollTaxSchedulesOfTheFamiliesInABrokenYear)
{
    FiscalYear(CPDate(2013, 7, 1), CPDate(2014, 6, 30));
    Add<CBlk021NH_2011>(122, "L1", "Löneskatt 1");
    Add<CBlk021NH_2011>(122, "L2", "Löneskatt 2");
    Add<CBlk021NH_2011>(122, "L3", "Löneskatt 3");
    // This gives each of the three schedules its variant finding; the count check after it adds to
    // the same list and reports the second and third schedule, but not the first.
    RunScheduleChecks(&list);
    CheckPayrollTaxScheduleCount(&list);

    std::vector<std::string> variants;
    std::vector<std::string> several;
    for (const std::string& finding : Findings(list)) {
        // The schedules may add other findings of their own, so the wanted ones are picked by
        // prefix. "17 17 2|" is 8 characters long, so the search from position 8 finds the bar
        // that ends the message, and the two characters after it are the schedule number, such as
        // L1.
        if (finding.rfind("17 17 2|", 0) == 0)
            variants.push_back(finding.substr(finding.find('|', 8) + 1, 2));
        if (finding.rfind("16 15 2|", 0) == 0)
            several.push_back(finding);
    }
    EXPECT_EQ(variants, (std::vector<std::string>{"L1", "L2", "L3"}));
    const std::string text = "16 15 2|\tFlera bilagor för Löneskatt-/avkastningsskatt har skapats.|";
    EXPECT_EQ(several, (std::vector<std::string>{
                           text + "L2: Normalt bör endast en bilaga av denna typ finnas.|59742|70 0 0",
                           text + "L3: Normalt bör endast en bilaga av denna typ finnas.|59742|70 0 0",
                       }));

    // The broken-year form in the same year is right.
    Clean();
    list.DeleteAll();
    FiscalYear(CPDate(2013, 7, 1), CPDate(2014, 6, 30));
    Add<CBlk021NB_2011>(123, "L1", "Löneskatt brutet");
    RunScheduleChecks(&list);
    CheckPayrollTaxScheduleCount(&list);
    // Other codes are allowed here; only several schedules (16) and the two wrong year kinds (17
    // and 18) must be absent.
    for (int code : Codes(list))
        EXPECT_TRUE(code != 16 && code != 17 && code != 18) << code;
}

TEST_F(ScheduleChecksTest, TaxAdjustmentScheduleOfAnotherCompanyForm)
{
    const std::string foundationIn = "används trots att företaget är en stiftelse eller ideell förening.";
    // The fitting types are 75 for form 1, 110 for form 3 and 133 for form 2. The code and group
    // follow the form that should be used, while the help id differs for each pair of form and
    // type: form 1 gives 61558 with type 110 but 32713 with type 133.
    const struct
    {
        int form;
        int type;
        std::string expected; // empty: no finding
    } cases[] = {
        {1, 110,
         "35 21 2|\tBilagan Övriga skattemässiga justeringar aktiebolag (dekl) ska användas.|J1: Bilagan Övriga "
         "skattemässiga justeringar handelsbolag (dekl) används trots att företaget är ett aktiebolag.|61558|70 0 0"},
        {1, 133,
         "35 21 2|\tBilagan Övriga skattemässiga justeringar aktiebolag (dekl) ska användas.|J1: Bilagan Övriga "
         "skattemässiga justeringar stiftelse (dekl) används trots att företaget är ett aktiebolag.|32713|70 0 0"},
        {1, 75, ""},
        {3, 75,
         "36 20 2|\tBilagan Övriga skattemässiga justeringar handelsbolag (dekl) ska användas.|J1: Bilagan Övriga "
         "skattemässiga justeringar aktiebolag (dekl) används trots att företaget är ett handelsbolag.|61559|70 0 0"},
        {3, 133,
         "36 20 2|\tBilagan Övriga skattemässiga justeringar handelsbolag (dekl) ska användas.|J1: Bilagan Övriga "
         "skattemässiga justeringar stiftelse (dekl) används trots att företaget är ett handelsbolag.|32714|70 0 0"},
        {3, 110, ""},
        {2, 75,
         "49 31 2|\tBilagan Övriga skattemässiga justeringar stiftelse (dekl) ska användas.|J1: Bilagan Övriga "
         "skattemässiga justeringar aktiebolag (dekl) " + foundationIn + "|32711|70 0 0"},
        {2, 110,
         "49 31 2|\tBilagan Övriga skattemässiga justeringar stiftelse (dekl) ska användas.|J1: Bilagan Övriga "
         "skattemässiga justeringar handelsbolag (dekl) " + foundationIn + "|32712|70 0 0"},
        {2, 133, ""},
        // A sole trader, or a form not known: nothing.
        {4, 75, ""},
        {0, 110, ""},
    };
    for (const auto& c : cases) {
        Clean();
        // The check reads the company form through the data host, so it has to be set before the
        // call.
        dataHost.form = c.form;
        CCheckList found;
        EXPECT_TRUE(CheckTaxAdjustmentScheduleVariant(&found, Add(c.type, "J1", "Justeringar")));
        const std::vector<std::string> expected =
            c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected};
        EXPECT_EQ(Findings(found), expected) << c.form << " " << c.type;
        // Our own help texts exist.
        for (int i = 0; i < found.GetCount(); ++i)
            EXPECT_FALSE(LoadResString(static_cast<unsigned>(found.GetAt(i)->helpId)).IsEmpty());
    }
}

// ---- across the schedules -----------------------------------------------------------------------

class RowsWithoutMainScheduleTest : public ScheduleChecksTest
{
protected:
    // Gives each heading its own reason to be reported or not. Receivables have balances on two
    // accounts, cash has none, prepaid costs have a balance on the wrong side, and goods in stock
    // have 300 but are linked to a schedule.
    void SetUp() override
    {
        ScheduleChecksTest::SetUp();
        CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
        Top(bs, "TILLGÅNGAR", true);
        receivables = Heading(bs, 1, "Kundfordringar");
        AccountRow(bs, 2, 1510);
        AccountRow(bs, 2, 1511);
        // The line break in the name is deliberate: the finding must show it as one space.
        cash = Heading(bs, 1, "Kassa och\r\nbank");
        AccountRow(bs, 2, 1930);
        prepaid = Heading(bs, 1, "Förutbetalda kostnader");
        AccountRow(bs, 2, 1790, BALANCE_DEBIT_ONLY);
        linked = Heading(bs, 1, "Varulager");
        AccountRow(bs, 2, 1460);
        End(bs);
        CBrRrTreeNodePtrList& is = GetIncomeStatementTemplate();
        Top(is, "RÖRELSENS INTÄKTER");
        sales = Heading(is, 1, "Nettoomsättning");
        AccountRow(is, 2, 3010);
        End(is);

        Account(1510, "Kundfordringar", 100);
        // Nothing this year but 50 the year before, on the second account under the same heading.
        // The heading must still be named once.
        Account(1511, "Kundfordringar 2", 0, 50);
        Account(1930, "Bank", 0);       // no balance either year
        Account(1790, "Förutbetalt", -80); // credit on a debit-only node
        Account(1460, "Lager", 300);
        Account(3010, "Försäljning", -1000);
        // The link to the row makes H1 the main schedule of this heading, so its balance is not
        // reported.
        Add(1, "H1", "Varulager", NODECAT_SCHEDULE, {static_cast<int>(linked->RowId())});
    }
    // The income check reports nothing until the tree contains this folder, so a test that expects
    // income rows must call this first.
    static void AddIncomeGroup()
    {
        GetScheduleTree().Append(std::make_unique<CBilageNodeInfo>(0, "RR Bokslutsbilagor", TREEKIND_FOLDER, 1,
                                                                   GetScheduleTree().GetNextId()));
    }

    CBrRrMallNodeInfo* receivables = nullptr;
    CBrRrMallNodeInfo* cash = nullptr;
    CBrRrMallNodeInfo* prepaid = nullptr;
    CBrRrMallNodeInfo* linked = nullptr;
    CBrRrMallNodeInfo* sales = nullptr;
};

TEST_F(RowsWithoutMainScheduleTest, EachRowWithABalanceAndNoScheduleOnce)
{
    AddIncomeGroup();
    CheckBalanceRowsWithoutMainSchedule(&list);
    CheckIncomeRowsWithoutMainSchedule(&list);
    ASSERT_EQ(list.GetCount(), 2);
    // Of the balance sheet headings only receivables remain, once for both accounts. Sales has
    // -1000 and no schedule, so it forms the second entry.
    EXPECT_EQ(Findings(list), (std::vector<std::string>{
                                  "13 6 2|\tBalansräkningsrader med saldon som ej finns på någon "
                                  "huvudbilaga|'Kundfordringar'|61153|cmd 33110",
                                  "14 " + std::to_string(kIncomeRowsWithoutMainScheduleGroup) +
                                      " 2|\tResultaträkningsrader med saldon som ej finns på någon "
                                      "huvudbilaga|'Nettoomsättning'|61137|cmd 33110",
                              }));
    list.GetAt(0)->GoTo();
    EXPECT_EQ(navigator.calls, (std::vector<std::string>{"post 33110"}));
}

TEST_F(RowsWithoutMainScheduleTest, RowsAreNamedOnOneLineAndIncomeRowsNeedTheirGroup)
{
    // These calls replace the balances from SetUp. Cash now has -20 from the previous year, and
    // prepaid costs change from -80 to 80, which is the debit side its node asks for.
    Account(1930, "Bank", 0, -20); // a previous-year balance counts on an any-side node
    Account(1790, "Förutbetalt", 80);
    CheckBalanceRowsWithoutMainSchedule(&list);
    CheckIncomeRowsWithoutMainSchedule(&list); // the tree has no income-statement group
    // All three names belong to the balance sheet. Sales still has its balance but is left out,
    // because AddIncomeGroup was not called.
    EXPECT_EQ(References(list), (std::vector<std::string>{
                                    "'Kundfordringar'|'Kassa och bank'|'Förutbetalda kostnader'"}));
}

TEST_F(ScheduleChecksTest, AccountNodeBalanceOnItsSide)
{
    CBrRrTreeNodePtrList statement;
    // Debit is positive and credit negative, and one year on the right side is enough. A
    // debit-only node with -5 and -5 has no balance, while -5 and 5 has one through the previous
    // year.
    const struct
    {
        int condition;
        double current, previous;
        bool has;
    } cases[] = {
        {BALANCE_ALWAYS, 0, 0, false},   {BALANCE_ALWAYS, -5, 0, true},     {BALANCE_ALWAYS, 0, 5, true},
        {BALANCE_DEBIT_ONLY, -5, -5, false}, {BALANCE_DEBIT_ONLY, -5, 5, true}, {BALANCE_CREDIT_ONLY, 5, 5, false},
        {BALANCE_CREDIT_ONLY, 5, -1, true},
    };
    for (const auto& c : cases) {
        // Empties the chart so that 1510 has only the balances of the current case. The rows in
        // the statement are not removed and pile up from case to case.
        GetKontoHanterare().Clear();
        Account(1510, "Kundfordringar", c.current, c.previous);
        const CBrRrMallNodeInfo* node = AccountRow(statement, 2, 1510, c.condition);
        EXPECT_EQ(AccountNodeHasBalance(*node, 1510), c.has) << c.condition << " " << c.current << " " << c.previous;
    }
    // An account missing from the chart has none.
    EXPECT_FALSE(AccountNodeHasBalance(*statement.RowAt(0), 4711));
}

TEST_F(ScheduleChecksTest, TaxAllocationReservesBroughtInNeedTheLumpSumSchedule)
{
    // No opening value, so this account alone would not call for the schedule. The two below have
    // one each, and together they give a single finding.
    Account(2110, "Periodiseringsfond 2010", 0, 0, 2110);
    Account(2123, "Periodiseringsfond 2013", 0, -40000, 2123);
    Account(2124, "Periodiseringsfond 2014", 0, -10000, 2124);
    CheckTaxAllocationReserveSchedule(&list);
    EXPECT_EQ(Findings(list), (std::vector<std::string>{
                                  "15 -1 1|\tDet finns ingående värde på periodiseringsfonder men ingen bilaga är "
                                  "skapad för beräkning av schablonintäkt||61554|cmd 33110"}));

    list.DeleteAll();
    // A schedule of type 101 is enough; no amounts have to be filled in.
    Add(101, "P1", "Schablonintäkt");
    CheckTaxAllocationReserveSchedule(&list);
    EXPECT_TRUE(list.IsEmpty());

    // Without opening values, or with an account mapped outside 2110-2129, nothing.
    Clean();
    // The -40000 is a balance of the current year only. The next account does have an opening
    // value, but it is mapped to 2150.
    Account(2123, "Periodiseringsfond 2013", -40000, 0, 2123);
    Account(2150, "Ackumulerade överavskrivningar", 0, -500, 2150);
    CheckTaxAllocationReserveSchedule(&list);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(ScheduleChecksTest, LossCarriedForwardHeldDifferently)
{
    // The values are compared across all three kinds of schedule, and also between two of the same
    // kind. A computation of -100 equals a cost of 100, while -90 stands for 90 and differs. A
    // single schedule has nothing to differ from.
    const struct
    {
        const char* name;
        std::vector<double> cost, reserves, computation; // the value each schedule holds
        bool finding;
    } cases[] = {
        {"same in tax cost and reserves", {100}, {100}, {}, false},
        {"tax cost against reserves", {100}, {90}, {}, true},
        {"two tax cost schedules", {100, 90}, {}, {}, true},
        // The tax computation holds the loss negated.
        {"tax computation negated", {100}, {}, {-100}, false},
        {"tax computation differs", {100}, {}, {-90}, true},
        {"reserves against computation", {}, {100}, {-90}, true},
        {"one schedule", {100}, {}, {}, false},
    };
    for (const auto& c : cases) {
        Clean();
        CCheckList found;
        int n = 0;
        // The tag is a null pointer that is never read; only its type is used, to choose the
        // schedule class. The counter n is shared by the three calls, so the numbers run on from
        // S1 across the kinds.
        auto add = [&](int type, int field, const std::vector<double>& values, auto* tag) {
            using T = std::remove_pointer_t<decltype(tag)>;
            for (double value : values) {
                const std::string number = "S" + std::to_string(++n);
                SetLoss(*Add<T>(type, number.c_str(), "Underskott"), field, value);
            }
        };
        // The loss is field 2141 in the tax cost schedule and 3510 in the other two.
        add(28, 2141, c.cost, static_cast<CBlk015*>(nullptr));
        add(71, 3510, c.reserves, static_cast<CBlk060*>(nullptr));
        add(93, 3510, c.computation, static_cast<CBlk074*>(nullptr));
        CheckLossCarryForward(&found);
        if (!c.finding) {
            EXPECT_TRUE(found.IsEmpty()) << c.name;
            continue;
        }
        // The finding names each schedule involved, in the order they were added, so two schedules
        // give "S1, S2".
        std::string numbers;
        for (int i = 1; i <= n; ++i)
            numbers += (i > 1 ? ", S" : "S") + std::to_string(i);
        EXPECT_EQ(Findings(found), (std::vector<std::string>{
                                       "44 27 2|\tVärdet på tidigare års outnyttjade underskott är inte samma.|"
                                       "Kontrollera följande bilagor: " +
                                       numbers + ".|61578|70 0 0"}))
            << c.name;
    }
}

TEST_F(ScheduleChecksTest, OnlyOneTaxLiabilitySchedule)
{
    Add<CBlk015>(28, "T1", "Skatteskuld");
    CheckTaxLiabilitySchedules(&list);
    EXPECT_TRUE(list.IsEmpty());
    Add<CBlk015>(28, "T2", "Skatteskuld");
    CheckTaxLiabilitySchedules(&list);
    // One finding for the pair, naming neither T1 nor T2. The first check added nothing, so the
    // list holds only the result of the second.
    EXPECT_EQ(Findings(list), (std::vector<std::string>{
                                  "47 30 2|\tDu kan endast ha en bilaga av Skatteskuld/Skattefordran.|Kontrollera "
                                  "bilagorna för Skatteskuld/Skattefordran.|61567|70 0 0"}));
}

TEST_F(ScheduleChecksTest, OwnDocumentsAndScannedAttachmentsAreNotControlled)
{
    Add<CBlkEgenBilaga>(59, "E1", "Egen bilaga", NODECAT_PAPER);
    // An ordinary schedule, which must not appear among those left outside the control.
    Add(2, "B1", "Lista");
    Add(70, "O1", "Inskannad", NODECAT_OLE);
    CheckSchedulesNotControlled(&list);
    ASSERT_EQ(list.GetCount(), 1);
    const std::string text = "20 7 2|\tBilagor som ej omfattas av bokslutskontrollen.|";
    // Both findings share one entry, and each keeps the type of its own schedule, 59 and 70.
    EXPECT_EQ(Findings(list), (std::vector<std::string>{
                                  text + "E1 Egen bilaga|61164|59 0 0",
                                  text + "O1 Inskannad|61164|70 0 0",
                              }));
    // Both lead to the list of schedules.
    list.GetAt(0)->GoTo();
    list.GetAt(0)->next->GoTo();
    EXPECT_EQ(navigator.calls, (std::vector<std::string>{"post 33110", "post 33110"}));
}

} // namespace

namespace {

TEST_F(ScheduleChecksTest, WithoutAListOrASchedule)
{
    // A closing without schedules or templates: every routine answers and adds nothing.
    for (auto check : {RunScheduleChecks, CheckPayrollTaxScheduleCount, CheckBalanceRowsWithoutMainSchedule,
                       CheckIncomeRowsWithoutMainSchedule, CheckTaxAllocationReserveSchedule, CheckLossCarryForward,
                       CheckTaxLiabilitySchedules, CheckSchedulesNotControlled}) {
        // The list is the same for all the routines and is looked at once after the loop, so an
        // addition by any one of them fails the test.
        EXPECT_TRUE(check(&list));
        EXPECT_TRUE(check(nullptr));
    }
    EXPECT_TRUE(list.IsEmpty());
    // Without a schedule there is nothing to compare, so these answer true and the caller goes on,
    // even though 1,0 and 2,0 differ.
    EXPECT_TRUE(AddScheduleBalanceDifferenceCheck(&list, nullptr));
    EXPECT_TRUE(AddSchedulePreviousYearDifferenceCheck(1025, CNum2(1.0), CNum2(2.0), &list, nullptr));
    EXPECT_TRUE(CheckTaxAdjustmentScheduleVariant(&list, nullptr));
    EXPECT_TRUE(list.IsEmpty());
    // A schedule whose difference has no list to go to still says it differs.
    Account(1510, "Kundfordringar", 0);
    EXPECT_FALSE(AddScheduleBalanceDifferenceCheck(nullptr, Add<CZeroDifferenceSchedule>(4, "B4", "Noll")));
    // The account is missing and there is no list to take the finding, but the answer is still
    // false. The result tells about the account and not about whether a finding was stored.
    EXPECT_FALSE(AddMissingAccountNumberCheck(Add(2, "B1", "Lista"), nullptr, 4999, HDR_ACCOUNT));
}

} // namespace
