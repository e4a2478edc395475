// The transfer of imported accounts into the chart over a closing in memory: a recording mapping
// store, scripted message boxes, the account dialog replaced through the pages' context.

#include "sie/ImportSieKonto.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "data/OpenClosing.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/KontoSkapaDlg.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The defaults mean that there is no proposal: a base account of -1, which a test's own entry
// replaces with a real number. The codes then stay 0.
struct CProposal
{
    int base = -1;
    int code1 = 0;
    int code2 = 0;
};

// A base chart and a mapping of exactly what a test puts in, recording what it is asked.
class CRecordingMapping : public CMappingStore
{
public:
    // On a miss the caller's entry is left untouched, so the return value has to be checked before
    // the entry is read.
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        auto it = baseChart.find(number);
        if (it == baseChart.end())
            return false;
        entry = it->second;
        return true;
    }
    // The lines come as "number name", the extra ones first and then the base chart in ascending
    // order. A name is passed on as it was added, trailing spaces included, so trimming is left to
    // the reader of the lines.
    std::vector<CString> GetBaseChartLines() const override
    {
        std::vector<CString> lines = extraLines;
        for (const auto& [number, entry] : baseChart) {
            CString line;
            line.Format("%d %s", number, entry.name.GetString());
            lines.push_back(line);
        }
        return lines;
    }
    // Each call is kept as a list of its own, so a test can check both how often the importer
    // loads and which numbers it asks for.
    void LoadKopplaKonto(const std::vector<int>& numbers) override { loaded.push_back(numbers); }
    // A number without an entry gives -1, 0, 0 and no other sign of failure, so a caller must test
    // the base account for -1.
    void FindMapping(int number, int& baseAccount, int& code1, int& code2) const override
    {
        auto it = mapping.find(number);
        const CProposal p = it == mapping.end() ? CProposal() : it->second;
        baseAccount = p.base;
        code1 = p.code1;
        code2 = p.code2;
    }
    // The first of the pair is the debit side, the second the credit side. Without a pair both
    // outputs are set to -1 and the result is false, so stale values do not survive the call.
    bool GetMappedBaseAccounts(int number, int& debitBase, int& creditBase) const override
    {
        auto it = pairs.find(number);
        debitBase = it == pairs.end() ? -1 : it->second.first;
        creditBase = it == pairs.end() ? -1 : it->second.second;
        return it != pairs.end();
    }

    // Adding a number that is already there replaces its entry, as the map holds one entry per
    // number.
    void AddBase(int number, const char* name, int code1 = 0, int code2 = 0)
    {
        baseChart[number] = CBaseChartEntry{number, name, code1, code2};
    }

    std::map<int, CBaseChartEntry> baseChart;
    std::vector<CString> extraLines;  // lines before those of the base chart
    // Keyed by the number the importer asks with, which for a longer account number is its first
    // four digits: 19301 is looked up as 1930.
    std::map<int, CProposal> mapping;
    // Keyed by the proposed base account, not by the listed account: 2641 is proposed 2640, and
    // the pair is then found under 2640.
    std::map<int, std::pair<int, int>> pairs;
    std::vector<std::vector<int>> loaded;
};

// The host of the open: asked to make the mapping store, it makes one only when told to.
class CMappingHost : public COpenClosingHost
{
public:
    // The store is handed over to the closing, which leaves make empty, so a later call just
    // counts. With make empty from the start the closing stays without a store.
    void CreateMappingTable() override
    {
        ++asked;
        if (make)
            GetBokfData().SetMappingTable(std::move(make));
    }
    int asked = 0;
    std::unique_ptr<CMappingStore> make;
};

// No progress window is shown: the transfer runs as under automation.
class CQuietApp : public CAppSupport
{
public:
    bool IsAutomationMode() override { return true; }
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
};

// Fields not named here keep their defaults. The object is made on the heap for InsertAccount,
// which puts this very object in the list: tests go on using the pointer afterwards and see the
// importer's changes through it.
CImpKonto* Listed(int number, const char* name, double closing)
{
    auto* account = new CImpKonto;
    account->m_Number = number;
    account->m_Name = name;
    account->m_ClosingBalance = CNum2(closing);
    return account;
}

// Errors and empty values get words of their own before any formatting, so that an emptied balance
// cannot pass for a balance of zero in a comparison.
CString NumText(const CNum& n)
{
    if (n.IsError())
        return "#";
    if (n.IsEmpty())
        return "empty";
    return n.FormatText(0, '.');
}

// Every field of an account as one text: two charts compare account by account, field by field.
std::string Describe(const CKonto& a)
{
    CString text;
    text.Format("%d|%s|%d|%d|%d|%s|%s|%s|%s|%d|%d|%d|%d|%d", a.m_Number, a.m_Name.GetString(), a.m_BaseAccount,
                a.m_FieldCode1, a.m_FieldCode2, NumText(a.m_BookBalance).GetString(),
                NumText(a.m_Budget).GetString(), NumText(a.m_PrevYearBalance).GetString(),
                a.m_BilagaText.GetString(), a.m_InStatement ? 1 : 0, a.m_ReadyMark, a.m_BaseAccountCredit,
                a.m_FieldCode1Credit, a.m_FieldCode2Credit);
    return text.GetString();
}

// The result is plain text in the chart's order, so it stays as a snapshot when the accounts
// change or go away. Comparing two of them also catches an added, missing or moved account.
std::vector<std::string> DescribeChart()
{
    std::vector<std::string> out;
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < chart.GetAccountCount(); ++i)
        out.push_back(Describe(*chart.GetAccountAt(i)));
    return out;
}

// Each test gets a closing of chart type 2 with an empty recording mapping store, and an account
// dialog that answers from a queue. The closing, the host and the pages' context are shared by the
// whole program, so SetUp starts from a reset state and TearDown takes out what points into the
// fixture.
class SieChartTransfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetBokfData().Reset();
        ResetAccountPagesContext();
        m_previousHost = SetOpenClosingHost(&host);
        auto store = std::make_unique<CRecordingMapping>();
        // The plain pointer is taken before the move, as store is empty afterwards. The closing
        // owns the object from the next line on.
        mapping = store.get();
        GetBokfData().SetMappingTable(std::move(store));
        // The copy tests pass 2 as the source's type to match this value, and 1 to provoke the
        // stop.
        GetBokfData().m_ChartType = 2;
        // The function captures the fixture, so it must be gone from the context before the
        // fixture is destroyed. It keeps each preset it is given, which lets a test check both the
        // proposals and the number of times the dialog opened.
        GetAccountPagesContext().createPresetAccountDialog = [this](const CAccountDialogPreset& preset, CWnd*) {
            presets.push_back(preset);
            // A dialog that a test did not script counts as cancelled, so the run goes on and the
            // unexpected preset is still recorded.
            if (dialogAnswers.empty())
                return static_cast<int>(IDCANCEL);
            const int answer = dialogAnswers.front();
            dialogAnswers.pop_front();
            // Only IDOK writes an account here. After "approve all" the transfer itself has to
            // make it, and with dialogCreates off IDOK comes back with nothing written.
            if (answer == IDOK && dialogCreates) {
                // The preset holds numbers as text, so they are read back as integers. No balance
                // is set here: the one a test finds afterwards must come from the transfer.
                CKonto* made = GetKontoHanterare().GetOrCreateAccount(LeadingInteger(preset.number));
                made->m_Name = preset.name;
                made->m_BaseAccount = LeadingInteger(preset.baseAccount);
            }
            return answer;
        };
    }
    void TearDown() override
    {
        // The context goes first because its dialog function refers to this fixture, and the
        // former host is put back because host is a member that dies with it.
        ResetAccountPagesContext();
        SetOpenClosingHost(m_previousHost);
        GetBokfData().Reset();
    }

    // An account already in the chart is reused and overwritten. The chart owns the result, so the
    // pointer must not be used after the chart is cleared.
    static CKonto* Chart(int number, const char* name, double book, double budget, double previous)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_Name = name;
        account->m_BookBalance = CNum2(book);
        account->m_Budget = CNum2(budget);
        account->m_PrevYearBalance = CNum2(previous);
        return account;
    }
    static CKonto* Find(int number) { return GetKontoHanterare().FindAccount(number); }

    CQuietApp app;
    CScriptedMessageBoxes boxes;
    CMappingHost host;
    // Not owned: it is valid as long as the closing holds the store made in SetUp, and replacing
    // that store ends its use.
    CRecordingMapping* mapping = nullptr;
    CImportSIEKonto importer;
    std::vector<CAccountDialogPreset> presets;
    // Taken from the front, one for each opened dialog.
    std::deque<int> dialogAnswers;
    bool dialogCreates = true;

private:
    COpenClosingHost* m_previousHost = nullptr;
};

// ---- the full transfer -------------------------------------------------------------------

TEST_F(SieChartTransfer, FullTransferWritesTheListAndEmptiesWhatTheFileDoesNotName)
{
    // The chart and the list overlap in one account: 1510 is in the chart alone, 1930 in both, and
    // 3010 and 2640 in the list alone.
    Chart(1510, "Kundfordringar", 100, 50, 70);
    CKonto* bank = Chart(1930, "Gammalt namn", 1, 2, 3);
    bank->m_BilagaText = "B12";
    // The listed 1930 leaves its credit side at 0, so these two values must survive the transfer.
    bank->m_BaseAccountCredit = 2999;
    bank->m_FieldCode1Credit = 7399;

    CImpKonto* bankListed = Listed(1930, "Företagskonto", 500);
    bankListed->m_PrevYearBalance = CNum2(300);
    bankListed->m_Budget = CNum2(10);
    bankListed->m_BaseAccount = 1930;
    bankListed->m_FieldCode1 = 7281;
    ASSERT_TRUE(importer.InsertAccount(bankListed));
    CImpKonto* sales = Listed(3010, "Försäljning", -800);
    sales->m_PrevYearBalance = CNum2(0.0);  // exactly zero
    ASSERT_TRUE(importer.InsertAccount(sales));
    CImpKonto* vat = Listed(2640, "Ingående moms", 25);
    vat->m_BaseAccount = 2640;
    vat->m_BaseAccountCredit = 2440;
    vat->m_FieldCode1Credit = 7368;
    vat->m_FieldCode2Credit = 7369;
    ASSERT_TRUE(importer.InsertAccount(vat));

    // The source type 0 differs from the closing's 2, yet a full transfer is expected to go
    // through: the types matter in copy mode.
    ASSERT_TRUE(importer.TransferToChart(false, 0));

    const CKonto* lost = Find(1510);
    ASSERT_NE(lost, nullptr);
    // An account missing from the list stays in the chart with its name, but its three amounts
    // become empty, not zero.
    EXPECT_TRUE(lost->m_BookBalance.IsEmpty());
    EXPECT_TRUE(lost->m_Budget.IsEmpty());
    EXPECT_TRUE(lost->m_PrevYearBalance.IsEmpty());
    EXPECT_EQ(lost->m_Name, "Kundfordringar");

    const CKonto* b = Find(1930);
    ASSERT_NE(b, nullptr);
    // The expected account is built from scratch, so a field not set here must have its default
    // value. That includes the attachment text: the chart's "B12" has to be gone after the
    // transfer.
    EXPECT_EQ(Describe(*b), Describe([] {
                  CKonto k;
                  k.m_Number = 1930;
                  k.m_Name = "Företagskonto";
                  k.m_BaseAccount = 1930;
                  k.m_FieldCode1 = 7281;
                  k.m_BookBalance = CNum2(500);
                  k.m_Budget = CNum2(10);
                  k.m_PrevYearBalance = CNum2(300);
                  k.m_InStatement = true;
                  // A listed credit base account of 0 leaves the chart's credit side.
                  k.m_BaseAccountCredit = 2999;
                  k.m_FieldCode1Credit = 7399;
                  return k;
              }()));

    const CKonto* s = Find(3010);
    ASSERT_NE(s, nullptr);
    // A listed previous-year balance of zero arrives as empty, which NumText shows as "empty" if
    // the check fails.
    EXPECT_TRUE(s->m_PrevYearBalance.IsEmpty()) << NumText(s->m_PrevYearBalance).GetString();
    EXPECT_EQ(s->m_BookBalance, CNum2(-800));
    const CKonto* v = Find(2640);
    ASSERT_NE(v, nullptr);
    // With a credit base account other than 0 the whole credit side is taken from the list, both
    // codes included.
    EXPECT_EQ(v->m_BaseAccountCredit, 2440);
    EXPECT_EQ(v->m_FieldCode1Credit, 7368);
    EXPECT_EQ(v->m_FieldCode2Credit, 7369);

    // The accounts made are in the chart's order; the proposals were asked for the full numbers.
    std::vector<int> order;
    // The accounts were inserted as 1930, 3010, 2640, so the ascending order is the work of the
    // code under test and not of the input.
    for (int i = 0; i < GetKontoHanterare().GetAccountCount(); ++i)
        order.push_back(GetKontoHanterare().GetAccountAt(i)->m_Number);
    EXPECT_EQ(order, (std::vector<int>{1510, 1930, 2640, 3010}));
    ASSERT_EQ(mapping->loaded.size(), 1u);
    EXPECT_EQ(mapping->loaded[0], (std::vector<int>{1930, 2640, 3010}));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SieChartTransfer, PeriodModeDecidesWhichBalancesCount)
{
    struct Case
    {
        bool periodMode;
        bool previousSeen;
        double balance;
        double previous;
    };
    const Case cases[] = {
        {false, false, 1000, 400},  // closing balance, previous-year balance
        {true, false, 600, 400},    // SIE 2 without previous periods: period balance, UB of year -1
        {true, true, 600, 250},     // with them: the previous period balance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.periodMode << c.previousSeen);
        // The case before has left 1510 in the chart, and its balances must not be mistaken for
        // those of this case.
        GetKontoHanterare().Clear();
        CImportSIEKonto one;
        one.SetPeriodMode(c.periodMode, c.previousSeen);
        // The four balances all differ (1000, 600, 400, 250), so an amount taken from the wrong
        // field shows at once. With period mode on and no previous periods seen, 600 and 400 are
        // expected.
        CImpKonto* a = Listed(1510, "Kundfordringar", 1000);
        a->m_PeriodBalance = CNum2(600);
        a->m_PrevYearBalance = CNum2(400);
        a->m_PrevPeriodBalance = CNum2(250);
        ASSERT_TRUE(one.InsertAccount(a));
        ASSERT_TRUE(one.TransferToChart(false, 0));
        ASSERT_NE(Find(1510), nullptr);
        EXPECT_EQ(Find(1510)->m_BookBalance, CNum2(c.balance));
        EXPECT_EQ(Find(1510)->m_PrevYearBalance, CNum2(c.previous));
    }
}

TEST_F(SieChartTransfer, FixedAccountsWithLongNamesGetTheBaseChartName)
{
    mapping->AddBase(2514, "Beräknad särskild löneskatt på pensionskostnader");
    // The name of 70 characters is the reason for the replacement, and the base chart holds the
    // number 2514 to take a name from.
    ASSERT_TRUE(importer.InsertAccount(Listed(2514, std::string(70, 'x').c_str(), 5)));
    ASSERT_TRUE(importer.TransferToChart(false, 0));
    EXPECT_EQ(Find(2514)->m_Name, "Beräknad särskild löneskatt på pensionskostnader");
}

// ---- copy mode -----------------------------------------------------------------------------

TEST_F(SieChartTransfer, CopyModeGivesAccountsInBothOnlyTheirBalanceAndApproveAllOpensNoDialog)
{
    CKonto* bank = Chart(1930, "Bank", 1, 99, 40);
    bank->m_BaseAccount = 1930;
    bank->m_FieldCode1 = 7281;
    Chart(1510, "Kundfordringar", 100, 50, 70);
    // Name, budget and base account differ from the chart's on purpose: if one of them were
    // carried over, the checks on 1930 below would fail.
    CImpKonto* listedBank = Listed(1930, "Annat namn", 700);
    listedBank->m_Budget = CNum2(1);
    listedBank->m_BaseAccount = 1910;
    ASSERT_TRUE(importer.InsertAccount(listedBank));
    CImpKonto* cash = Listed(1910, "Kassa", 20);
    cash->m_PrevYearBalance = CNum2(15);
    ASSERT_TRUE(importer.InsertAccount(cash));
    // Buttons are counted from 1 while labels are indexed from 0, so button 2 is labels[1]. This
    // answers the first question; the reminder that follows is shown without a queued answer.
    boxes.QueueButton(2);  // "&Godkänn alla"

    ASSERT_TRUE(importer.TransferToChart(true, 2));

    EXPECT_TRUE(presets.empty());
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "Det finns ett eller flera nya konton. Vill du kontrollera föreslagen baskontokoppling?");
    ASSERT_EQ(boxes.Shown()[0].labels.size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].labels[1], "&Godkänn alla");
    EXPECT_EQ(boxes.Shown()[0].escapeAnswer, -1);
    EXPECT_EQ(boxes.LastText(), "Tänk på att det kan finnas konton som saknar koppling till baskonto.\n\nNär "
                                "bokslutet är skapat, gå in under Arbeta med - Kopplingstabell och välj Gå till "
                                "nästa okopplade.");

    const CKonto* b = Find(1930);
    EXPECT_EQ(b->m_Name, "Bank");
    EXPECT_EQ(b->m_BaseAccount, 1930);
    EXPECT_EQ(b->m_FieldCode1, 7281);
    EXPECT_EQ(b->m_Budget, CNum2(99));
    EXPECT_EQ(b->m_PrevYearBalance, CNum2(40));
    EXPECT_EQ(b->m_BookBalance, CNum2(700));
    // A new account gets everything but the previous-year balance.
    const CKonto* c = Find(1910);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_Name, "Kassa");
    EXPECT_EQ(c->m_BookBalance, CNum2(20));
    // The list gave 15 for the previous year, and copy mode drops it.
    EXPECT_TRUE(c->m_PrevYearBalance.IsEmpty());
    // An account the list lacks keeps its previous-year balance in copy mode.
    const CKonto* k = Find(1510);
    EXPECT_TRUE(k->m_BookBalance.IsEmpty());
    EXPECT_TRUE(k->m_Budget.IsEmpty());
    EXPECT_EQ(k->m_PrevYearBalance, CNum2(70));
}

TEST_F(SieChartTransfer, CopyModeDialogPathsForANewAccount)
{
    struct Case
    {
        const char* name;
        std::vector<int> dialog;   // the dialog's answers in turn
        std::vector<int> cancel;   // the buttons of the cancel question in turn
        bool creates;              // the dialog writes the account on OK
        bool present;              // 1940 in the chart afterwards
        const char* balance;       // its book balance
        const char* lastBox;       // the last box shown ("" for none after the first question)
    };
    const char* reminder = "Tänk på att det kan finnas konton som saknar koppling till baskonto.\n\nNär bokslutet "
                           "är skapat, gå in under Arbeta med - Kopplingstabell och välj Gå till nästa okopplade.";
    // With "next" the cancel question is answered by button 3: 1940 is skipped and the transfer
    // still succeeds. With "again then ok" button 2 opens the dialog a second time, so two answers
    // are used and two presets recorded. In the last case the dialog says OK without writing the
    // account, which ends in a message that names it.
    const Case cases[] = {
        {"ok", {IDOK}, {}, true, true, "350.00", ""},
        {"next", {IDCANCEL}, {3}, true, false, "", "Är du säker på att du vill avbryta inläsningen av kontoplanen?"},
        {"again then ok", {IDCANCEL, IDOK}, {2}, true, true, "350.00",
         "Är du säker på att du vill avbryta inläsningen av kontoplanen?"},
        {"approve all", {IDC_SKAPA_APPROVE_ALL}, {}, true, true, "350.00", reminder},
        {"ok but not written", {IDOK}, {}, false, false, "", "Kan ej spara nytt konto Kassa 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetKontoHanterare().Clear();
        Chart(1930, "Bank", 1, 99, 40);
        presets.clear();
        dialogAnswers.assign(c.dialog.begin(), c.dialog.end());
        dialogCreates = c.creates;
        // The proposal is 1930 while the listed account below says 1910. The preset is expected to
        // show 1930, so in copy mode the proposal wins over the list's own base account.
        mapping->mapping[1940] = CProposal{1930, 7281, 0};
        // A script made inside the loop starts without earlier boxes, so the counts and the last
        // text belong to this case alone.
        CScriptedMessageBoxes script;
        script.QueueButton(1);  // "&Kontrollera"
        for (int button : c.cancel)
            script.QueueButton(button);
        CImportSIEKonto one;
        ASSERT_TRUE(one.InsertAccount(Listed(1930, "Bank", 10)));
        CImpKonto* cash = Listed(1940, "Kassa 2", 350);
        cash->m_BaseAccount = 1910;
        ASSERT_TRUE(one.InsertAccount(cash));

        EXPECT_TRUE(one.TransferToChart(true, 2));

        // One preset for each scripted answer: fewer would mean an answer left unused, more that
        // the dialog opened again unasked.
        ASSERT_EQ(presets.size(), c.dialog.size());
        EXPECT_EQ(presets[0].number, "1940");
        EXPECT_EQ(presets[0].name, "Kassa 2");
        EXPECT_EQ(presets[0].baseAccount, "1930");
        EXPECT_EQ(presets[0].fieldCode1, "7281");
        // A code of 0 is handed to the dialog as an empty text, not as "0".
        EXPECT_EQ(presets[0].fieldCode2, "");
        EXPECT_TRUE(presets[0].offerApproveAll);
        EXPECT_EQ(Find(1940) != nullptr, c.present);
        if (c.present) {
            EXPECT_EQ(Find(1940)->m_BookBalance.FormatText(0, '.'), c.balance);
        }
        // The balance of 1930 must arrive in all five cases, also when 1940 is skipped or could
        // not be saved.
        EXPECT_EQ(Find(1930)->m_BookBalance, CNum2(10));
        ASSERT_FALSE(script.Shown().empty());
        // An empty lastBox means that nothing follows the first question, so exactly one box is
        // expected.
        if (*c.lastBox)
            EXPECT_EQ(script.LastText(), c.lastBox);
        else
            EXPECT_EQ(script.Shown().size(), 1u);
    }
}

TEST_F(SieChartTransfer, CancelWithJaAvbrytRestoresEveryAccountFieldByField)
{
    CKonto* bank = Chart(1930, "Bank", 1, 99, 40);
    bank->m_BaseAccount = 1930;
    bank->m_FieldCode1 = 7281;
    bank->m_BilagaText = "B7";
    bank->m_ReadyMark = 1;
    bank->m_BaseAccountCredit = 2440;
    CKonto* loan = Chart(2350, "Lån", -500, 0, -600);
    loan->m_InStatement = true;
    loan->m_FieldCode2 = 7350;
    // Taken after the chart is complete and before anything is listed. The fields are given
    // unusual values above so that a restore which forgets one of them is noticed.
    const std::vector<std::string> before = DescribeChart();

    // The first account changes the chart's balance before the new one is cancelled.
    ASSERT_TRUE(importer.InsertAccount(Listed(1930, "Bank", 12345)));
    ASSERT_TRUE(importer.InsertAccount(Listed(1940, "Kassa 2", 350)));
    ASSERT_TRUE(importer.InsertAccount(Listed(2350, "Lån", -1)));
    boxes.QueueButton(1);  // "&Kontrollera"
    // The first button confirms the cancel, which makes the transfer return false. 2350 comes
    // after 1940 in the list, so the break falls in the middle of the work.
    boxes.QueueButton(1);  // "&Ja - avbryt"
    dialogAnswers = {IDCANCEL};

    EXPECT_FALSE(importer.TransferToChart(true, 2));

    // The comparison covers three things at once: 1930 has lost the 12345 again, 1940 is not in
    // the chart, and 2350 is as before.
    EXPECT_EQ(DescribeChart(), before);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    const MessageBoxRequest& cancel = boxes.Shown()[1];
    EXPECT_EQ(cancel.text, "Är du säker på att du vill avbryta inläsningen av kontoplanen?");
    ASSERT_EQ(cancel.labels.size(), 3u);
    EXPECT_EQ(cancel.labels[0], "&Ja - avbryt");
    EXPECT_EQ(cancel.defaultButton, 2);
    // Escape gives the same answer as the first button, so it confirms the cancel, while the
    // default is the second button.
    EXPECT_EQ(cancel.escapeAnswer, 1);
}

TEST_F(SieChartTransfer, ASourceOfAnotherChartTypeStopsAndChangesNothing)
{
    Chart(1930, "Bank", 1, 99, 40);
    const std::vector<std::string> before = DescribeChart();
    ASSERT_TRUE(importer.InsertAccount(Listed(1930, "Bank", 12345)));
    ASSERT_TRUE(importer.InsertAccount(Listed(1940, "Kassa 2", 350)));

    // The source type is 1 and the closing's is 2.
    EXPECT_FALSE(importer.TransferToChart(true, 1));

    EXPECT_EQ(DescribeChart(), before);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "Kontoplanstypen i det bokslut du kopierar från stämmer inte med den nya "
                                "kontoplanen.\n\nImporten avbryts.");
    // Nothing loaded and no dialog opened: the types are compared before the mapping is asked for
    // anything.
    EXPECT_TRUE(mapping->loaded.empty());
    EXPECT_TRUE(presets.empty());
}

// ---- proposals and the base chart --------------------------------------------------------

TEST_F(SieChartTransfer, ProposalsFillBaseAccountsAndCodes)
{
    mapping->AddBase(2440, "Leverantörsskulder", 7365, 0);
    mapping->AddBase(2640, "Ingående moms", 7261, 7262);
    mapping->mapping[1930] = CProposal{1930, 7281, 0};
    mapping->mapping[2641] = CProposal{2640, 1, 1};
    // For 2641 the proposal is 2640, and this pair splits it into debit 2440 and credit 2640. The
    // codes then come from the base chart, 7365 and 0 for debit, 7261 and 7262 for credit, and the
    // proposal's own 1 and 1 are not used.
    mapping->pairs[2640] = {2440, 2640};

    struct Case
    {
        bool all;
        int number;
        int baseBefore, code1Before;
        int base, code1, code2, creditBase, creditCode1, creditCode2;
    };
    const Case cases[] = {
        // A five-digit number is proposed for by its first four digits.
        {true, 19301, 0, 0, 1930, 7281, 0, 0, 0, 0},
        // all: codes overwritten; not all: a code that is set stays.
        {true, 1930, 0, 1111, 1930, 7281, 0, 0, 0, 0},
        {false, 1930, 0, 1111, 1930, 1111, 0, 0, 0, 0},
        // not all: an account with a base account is left alone.
        {false, 1930, 1910, 1111, 1910, 1111, 0, 0, 0, 0},
        // A proposal whose own entry splits by the sign: both sides from the base chart.
        {true, 2641, 0, 0, 2440, 7365, 0, 2640, 7261, 7262},
        // No proposal: all empties the base account, not all keeps it unset.
        {true, 4010, 4000, 5, 0, 5, 0, 0, 0, 0},
        {false, 4010, 0, 5, 0, 5, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.all << " " << c.number << " " << c.baseBefore);
        CImportSIEKonto one;
        CImpKonto* a = Listed(c.number, "Konto", 0);
        a->m_BaseAccount = c.baseBefore;
        a->m_FieldCode1 = c.code1Before;
        ASSERT_TRUE(one.InsertAccount(a));
        // The store is shared by all cases, so the record is emptied to make the count below that
        // of this call.
        mapping->loaded.clear();
        EXPECT_TRUE(one.ProposeBaseAccounts(c.all));
        EXPECT_EQ(a->m_BaseAccount, c.base);
        EXPECT_EQ(a->m_FieldCode1, c.code1);
        EXPECT_EQ(a->m_FieldCode2, c.code2);
        EXPECT_EQ(a->m_BaseAccountCredit, c.creditBase);
        EXPECT_EQ(a->m_FieldCode1Credit, c.creditCode1);
        EXPECT_EQ(a->m_FieldCode2Credit, c.creditCode2);
        // When an account keeps the base account it has, the test leaves open whether the mapping
        // is loaded. Otherwise one load with the four-digit number is expected, so 19301 asks for
        // 1930.
        if (c.all || c.baseBefore == 0) {
            ASSERT_EQ(mapping->loaded.size(), 1u);
            EXPECT_EQ(mapping->loaded[0], std::vector<int>{BaseAccountNumber(c.number)});
        }
    }
}

TEST_F(SieChartTransfer, BaseChartFillsTheListAndWarnsOfTwiceAndNameless)
{
    mapping->AddBase(1930, "Företagskonto   ");
    mapping->AddBase(3010, "Försäljning");
    // These lines come before 1930 and 3010. "2440" has no name after the number: it is still
    // listed, which makes four accounts in all, and it is named in the warning.
    mapping->extraLines = {"1510 Kundfordringar", "2440"};
    CImpKonto* named = Listed(3010, "Egen försäljning", 0);
    ASSERT_TRUE(importer.InsertAccount(named));
    // Listed without a name, so the base chart's line supplies it, with the trailing spaces cut.
    // It is not reported as a duplicate, unlike 3010, which has a name of its own and keeps it.
    ASSERT_TRUE(importer.InsertAccount(Listed(1930, "", 0)));

    EXPECT_TRUE(importer.LoadBaseChart());

    ASSERT_EQ(importer.GetAccountCount(), 4);
    EXPECT_EQ(importer.FindAccount(1510)->m_Name, "Kundfordringar");
    EXPECT_EQ(importer.FindAccount(1930)->m_Name, "Företagskonto");
    EXPECT_EQ(importer.FindAccount(3010)->m_Name, "Egen försäljning");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "Varning:\n\nFöljande konton förekom flera gånger: 3010\n\nFöljande konton saknar "
                                "benämning: 2440\n\n");
    ASSERT_EQ(boxes.Shown()[0].labels.size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].labels[0], "OK");
}

TEST_F(SieChartTransfer, WithoutAMappingStoreNoAccountGetsABaseAccountAndNothingFails)
{
    // This destroys the store that mapping points to, hence the reset of the pointer on the next
    // line. As host.make is empty too, asking the host brings no new store.
    GetBokfData().SetMappingTable(nullptr);
    mapping = nullptr;
    CImpKonto* a = Listed(1930, "Bank", 10);
    a->m_BaseAccount = 1930;
    ASSERT_TRUE(importer.InsertAccount(a));
    ASSERT_TRUE(importer.InsertAccount(Listed(1940, "Kassa", 5)));

    EXPECT_TRUE(importer.ProposeBaseAccounts(true));
    // Proposing for all accounts without a store counts as finding no proposal, so even the base
    // account set above is emptied.
    EXPECT_EQ(importer.FindAccount(1930)->m_BaseAccount, 0);
    EXPECT_EQ(importer.FindAccount(1940)->m_BaseAccount, 0);
    EXPECT_TRUE(importer.LoadBaseChart());
    EXPECT_EQ(importer.GetAccountCount(), 2);
    EXPECT_TRUE(importer.TransferToChart(false, 0));
    EXPECT_EQ(Find(1930)->m_BookBalance, CNum2(10));
    bool known = false;
    importer.ReadChartText("1930\tBank\t1930\t7281\t0\t1\t2\t3\t4\t\r", known);
    EXPECT_FALSE(known);
    EXPECT_TRUE(boxes.Shown().empty());
    // The host is asked again by later calls: an earlier attempt that gave no store is not
    // remembered as final.
    EXPECT_GE(host.asked, 3);
    EXPECT_EQ(GetBokfData().GetMappingTable(), nullptr);
}

TEST_F(SieChartTransfer, AMissingMappingStoreIsMadeByTheHost)
{
    GetBokfData().SetMappingTable(nullptr);
    auto made = std::make_unique<CRecordingMapping>();
    // The entry has to be added before the store is moved to the host, as made is empty
    // afterwards.
    made->mapping[1930] = CProposal{1930, 7281, 0};
    host.make = std::move(made);
    ASSERT_TRUE(importer.InsertAccount(Listed(1930, "Bank", 10)));
    EXPECT_TRUE(importer.ProposeBaseAccounts(true));
    // One request is enough for the whole call, as the store made by the host is then found in the
    // closing.
    EXPECT_EQ(host.asked, 1);
    EXPECT_EQ(importer.FindAccount(1930)->m_BaseAccount, 1930);
    EXPECT_EQ(importer.FindAccount(1930)->m_FieldCode1, 7281);
}

// ---- the data component's texts ----------------------------------------------------------

TEST_F(SieChartTransfer, ChartTextReadsRecordsWithTheirContinuation)
{
    mapping->AddBase(2440, "Leverantörsskulder");
    // Reading a chart text replaces the list, so this account must be gone afterwards.
    importer.InsertAccount(Listed(4000, "Bort", 1));
    // Fields are split by tabs and records end with a carriage return. After number, name, base
    // account and two codes come the closing, previous-year, period and previous-period balances.
    // The "d" in the last field makes the next record, numbered 0, the credit side of 2640. Of the
    // two 1930 records the first one counts, 1000000 and -5 are left out, the short 1510 record is
    // accepted, and the empty record ends the reading before 3010.
    const char* text =
        "2640\tIngående moms\t2641\t7261\t7262\t-12.50\t3\t4.25\t5\td\r"
        "0\t\t2440\t7365\t7366\r"
        "1930\tBank\t1930\t7281\t0\t100\t90\t80\t70\t\r"
        "1930\tBank igen\t1931\t0\t0\t1\t1\t1\t1\t\r"
        "1000000\tFör långt\t1000\t0\t0\t1\t1\t1\t1\t\r"
        "-5\tNegativt\t0\t0\t0\t1\t1\t1\t1\t\r"
        "1510\tKund\r"
        "\r"
        "3010\tEfter slutet\t3010\t0\t0\t1\t1\t1\t1\t\r";
    bool known = false;
    importer.ReadChartText(text, known);

    ASSERT_EQ(importer.GetAccountCount(), 3);
    EXPECT_EQ(importer.GetAccount(0)->m_Number, 1510);
    EXPECT_EQ(importer.GetAccount(1)->m_Number, 1930);
    EXPECT_EQ(importer.GetAccount(2)->m_Number, 2640);
    const CImpKonto* vat = importer.FindAccount(2640);
    EXPECT_EQ(vat->m_Name, "Ingående moms");
    EXPECT_EQ(vat->m_BaseAccount, 2641);
    EXPECT_EQ(vat->m_FieldCode1, 7261);
    EXPECT_EQ(vat->m_FieldCode2, 7262);
    EXPECT_EQ(vat->m_ClosingBalance, CNum2(-12.5));
    EXPECT_EQ(vat->m_PrevYearBalance, CNum2(3));
    EXPECT_EQ(vat->m_PeriodBalance, CNum2(4.25));
    EXPECT_EQ(vat->m_PrevPeriodBalance, CNum2(5));
    EXPECT_EQ(vat->m_BaseAccountCredit, 2440);
    EXPECT_EQ(vat->m_FieldCode1Credit, 7365);
    EXPECT_EQ(vat->m_FieldCode2Credit, 7366);
    EXPECT_EQ(importer.FindAccount(1930)->m_Name, "Bank");
    EXPECT_EQ(importer.FindAccount(1930)->m_BaseAccount, 1930);
    // Only the credit side's base account is in the base chart: that is enough.
    EXPECT_TRUE(known);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SieChartTransfer, ChartTextFlagFollowsTheBaseChart)
{
    mapping->AddBase(1930, "Företagskonto");
    struct Case
    {
        const char* text;
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"1930\tBank\t1930\r", false, true},
        {"1930\tBank\t1931\r", false, false},
        // The credit side of a continuation record counts.
        {"1930\tBank\t0\t0\t0\t0\t0\t0\t0\tD\r0\t\t1930\r", false, true},
        // A set flag stays set.
        {"1930\tBank\t1931\r", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The flag goes in with a value and comes out through the same variable: reading can set
        // it but does not clear it.
        bool known = c.before;
        CImportSIEKonto one;
        one.ReadChartText(c.text, known);
        EXPECT_EQ(known, c.after);
    }
}

TEST_F(SieChartTransfer, PeriodBalancesTextAddsToTheListedAccounts)
{
    CImpKonto* a = Listed(3010, "Försäljning", 0);
    a->m_PeriodBalance = CNum2(100);
    a->m_Budget = CNum2(10);
    a->m_PrevPeriodBalance = CNum2(50);
    ASSERT_TRUE(importer.InsertAccount(a));

    // With false the fields go to the period balance and the budget: 100 - 20.5 = 80.5 and 10 + 7
    // = 17. The unlisted 9999 adds no account, and the last record, which has two fields, adds
    // nothing.
    importer.AddPeriodBalancesText("3010\t-20.5\t7\r9999\t1000\t1000\r3010\t1\r", false);
    EXPECT_EQ(a->m_PeriodBalance, CNum2(80.5));
    EXPECT_EQ(a->m_Budget, CNum2(17));
    EXPECT_EQ(a->m_PrevPeriodBalance, CNum2(50));

    // With true the amount goes to the previous period, 50 - 5 = 45, and the 100 in the third
    // field is ignored, so the budget stays at 17.
    importer.AddPeriodBalancesText("3010\t-5\t100\r", true);
    EXPECT_EQ(a->m_PrevPeriodBalance, CNum2(45));
    EXPECT_EQ(a->m_Budget, CNum2(17));
    EXPECT_EQ(a->m_PeriodBalance, CNum2(80.5));
    EXPECT_EQ(importer.GetAccountCount(), 1);
}

}  // namespace
