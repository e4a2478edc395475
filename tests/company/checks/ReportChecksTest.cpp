// The checks of the people required for electronic filing, the closing transactions and the
// Reko selections, and the exports' question about transactions that do not balance.

#include "ChecksTestSupport.h"

#include "program/ArdenoApp.h"
#include "app/BoardList.h"
#include "company/checks/CheckDeklDlg.h"
#include "company/checks/ReportChecks.h"
#include "data/ActionListSection.h"
#include "data/ActionListStorage.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Builds closing transactions and board members, and flattens the resulting findings into strings
// that can be compared in one step. The transaction store and the action lists are reached through
// global functions, so whatever a test puts there outlives it unless TearDown empties them.
class ReportChecksTest : public ChecksTest
{
protected:
    void TearDown() override
    {
        // A transaction left behind would take a voucher number in the next test, where the
        // expected texts count from A1, and could add a finding of its own.
        GetClosingTransStore().Clear();
        for (ClosingSectionKind kind : {SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2})
            GetActionListSection(kind).ResetSection();
        ChecksTest::TearDown();
    }
    // Each tuple is account, debit, credit. An amount of 0.0 is not written, so the row keeps that
    // field as AddRow made it; {1930, 0.0, 5.5} is a row with a credit only.
    static CTrans* Transaction(const char* series, std::vector<std::tuple<int, double, double>> rows)
    {
        CTrans* trans = GetClosingTransStore().AddTransaction(series);
        for (auto& [account, debit, credit] : rows) {
            CTransRad* row = trans->AddRow();
            row->m_Account.SetValue(account);
            if (debit != 0.0)
                row->m_Debit = CNum2(debit);
            if (credit != 0.0)
                row->m_Credit = CNum2(credit);
        }
        return trans;
    }
    // Last name and personal number are fixed, so a person made here is complete as long as the
    // first name and the email are not empty.
    static CStyrelseKontakt Person(const char* first, const char* email)
    {
        CStyrelseKontakt person;
        person.firstName = first;
        person.lastName = "Berg";
        person.email = email;
        person.personalNumber = "191212121212";
        return person;
    }
    // Gives each finding as "text|reference|code group helpId". Findings joined through next are
    // written out one by one after the entry that leads them, so the result can be longer than
    // GetCount().
    static std::vector<std::string> Texts(const CCheckList& list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetCount(); ++i)
            for (const CCheck* c = list.GetAt(i); c; c = c->next)
                texts.push_back(std::string(c->text) + "|" + std::string(c->reference) + "|" +
                                std::to_string(c->code) + " " + std::to_string(c->group) + " " +
                                std::to_string(c->helpId));
        return texts;
    }
};

} // namespace

// Three unbalanced transactions: three entries, each leading to its transaction.
TEST_F(ReportChecksTest, EveryUnbalancedClosingTransactionIsAFindingOfItsOwn)
{
    // Debit and credit are both 100, so this one gives no finding, but it still takes number A1;
    // that is why the findings start at A2.
    Transaction("A", {{1930, 100.0, 0.0}, {2440, 0.0, 100.0}});
    // The difference is debit minus credit: 100 - 90 gives 10,00. The next transaction has only a
    // credit of 5,50 and gives -5,50, and the last gives 1234,50 - 0,25 = 1 234,25.
    Transaction("A", {{1930, 100.0, 0.0}, {2440, 0.0, 90.0}});
    Transaction("A", {{1930, 0.0, 5.5}});
    // Thousands are grouped by the amount format's hard space.
    Transaction("A", {{1930, 1234.5, 0.0}, {2440, 0.0, 0.25}});
    CCheckList list;
    // The return value tells whether all is in order, so false goes together with at least one
    // entry in the list.
    EXPECT_FALSE(CheckUnbalancedTransactions(&list));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{
                               "\tTransaktionen balanserar inte|Vernr: A2, Differens: 10,00 kr|34 -1 61557",
                               "\tTransaktionen balanserar inte|Vernr: A3, Differens: -5,50 kr|34 -1 61557",
                               "\tTransaktionen balanserar inte|Vernr: A4, Differens: 1\xA0" "234,25 kr|34 -1 61557"}));
    // Each GoTo makes two calls, first the page and then the transaction on it. The transaction is
    // named by its number without the series, so A2 becomes 2.
    for (int i = 0; i < list.GetCount(); ++i)
        list.GetAt(i)->GoTo();
    EXPECT_EQ(navigator.calls, (std::vector<std::string>{"page 12003", "transaction 2", "page 12003", "transaction 3",
                                                         "page 12003", "transaction 4"}));
    GetClosingTransStore().Clear();
    CCheckList none;
    EXPECT_TRUE(CheckUnbalancedTransactions(&none));
    EXPECT_EQ(none.GetCount(), 0);
}

// Answer 1 lets the export go on; 2 and 3 both stop it, and 3 also opens page 14002. With balanced
// transactions only, the function returns true without asking.
TEST_F(ReportChecksTest, TheExportsAskAboutUnbalancedTransactionsAndTheThirdAnswerShowsTheControl)
{
    Transaction("A", {{1930, 100.0, 0.0}, {2440, 0.0, 100.0}});
    EXPECT_TRUE(ConfirmUnbalancedClosingTransactions());
    EXPECT_TRUE(boxes.Shown().empty());
    // A single debit row has no credit against it, which is enough to make the question appear for
    // the rest of the test.
    Transaction("A", {{1930, 100.0, 0.0}});
    struct Case
    {
        int answer;
        bool goesOn;
        std::vector<std::string> calls;
    };
    for (const Case& c : {Case{1, true, {}}, Case{2, false, {}}, Case{3, false, {"page 14002"}}}) {
        // The navigator collects calls across rounds, so it is emptied to let each answer be
        // compared with its own calls alone.
        navigator.calls.clear();
        // The answer has to be queued before the call, since the question is put and answered
        // inside it.
        boxes.QueueButton(c.answer);
        EXPECT_EQ(ConfirmUnbalancedClosingTransactions(), c.goesOn) << c.answer;
        EXPECT_EQ(std::string(boxes.LastText()), "Det finns någon transaktion som inte balanserar. Fortsätt med exporten ändå?");
        EXPECT_EQ(navigator.calls, c.calls) << c.answer;
    }
}

// The participants are asked for only under electronic filing with K2.
TEST_F(ReportChecksTest, TheFilingParticipantsMustBeCompleteUnderElectronicK2)
{
    // The check is handed only the list, so it reaches the people through the application object;
    // the board must be filled on this one.
    CArdenoApp app;
    CBoardList& board = app.m_activeData.board;
    board.push_back(Person("Anna", "anna@example.se"));
    // Each person signs in one role only: board, auditor or third. A gap in one person's data
    // therefore concerns a single role.
    board.back().boardSigns = true;
    board.push_back(Person("Gun", "gun@example.se"));
    board.back().auditorSigns = true;
    board.push_back(Person("Eva", "eva@example.se"));
    board.back().thirdSigns = true;
    CBokfData& data = GetBokfData();
    data.m_ElectronicReport.SetValue(1);
    data.m_Framework = FRAMEWORK_K2;
    CCheckList complete;
    EXPECT_TRUE(CheckParticipantInformation(&complete));
    EXPECT_EQ(complete.GetCount(), 0);

    // The last person added is Eva, the third signer. The finding lists all the required fields
    // and names neither her nor the email.
    board.back().email = "";
    CCheckList missing;
    EXPECT_FALSE(CheckParticipantInformation(&missing));
    EXPECT_EQ(Texts(missing), (std::vector<std::string>{
                                  "\tObligatoriska uppgifter för inlämning saknas|Obligatoriska uppgifter är förnamn, "
                                  "efternamn, personnr, e-post|46 -4 61800"}));
    missing.GetAt(0)->GoTo();
    EXPECT_EQ(navigator.calls, (std::vector<std::string>{"page 11003"}));

    // Eva's email is still empty here, so the true result comes from the changed framework and not
    // from complete data.
    data.m_Framework = FRAMEWORK_NONE;
    CCheckList other;
    EXPECT_TRUE(CheckParticipantInformation(&other));
}

// Stand-alone (the program's only mode) adds no Reko finding; without it empty lists give one
// each, in their own groups.
TEST_F(ReportChecksTest, TheRekoSelectionsAreAskedForOnlyOutsideStandAloneMode)
{
    {
        // The lists are as empty here as in the second half of the test, so only the mode explains
        // the different outcome.
        CCheckList list;
        EXPECT_TRUE(CheckGeneralRekoSelection(&list));
        EXPECT_TRUE(CheckReportRekoSelection(&list));
        EXPECT_TRUE(CheckScheduleRekoSelection(&list));
        EXPECT_EQ(list.GetCount(), 0);
    }
    CArdenoApp app;
    app.m_standalone = false;
    CCheckList list;
    // RunCheckSection puts a heading entry with code -1 and group -1 before the section's
    // findings, so three sections with one finding each give six texts.
    RunCheckSection(list, CHECKSECTION_GENERAL_REKO);
    RunCheckSection(list, CHECKSECTION_REPORT_REKO);
    RunCheckSection(list, CHECKSECTION_SCHEDULE_REKO);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{
                               "Generella åtgärder, Reko||-1 -1 0",
                               "\tKontroll ej vald|Kontroller under generella åtgärder enligt Reko har ej valts.|40 -2 61564",
                               "Åtgärder årsredovisning, Reko||-1 -1 0",
                               "\tKontroll ej vald|Kontroller under åtgärder årsredovisning enligt Reko har ej valts.|41 -5 61565",
                               "Åtgärder bokslutsbilagor||-1 -1 0",
                               "\tKontroll ej vald|Kontroller enligt Reko är inte vald för någon bilaga.|42 25 61566"}));
    // An action in the general list is a choice made.
    GetActionListSection(SECTION_STANDARD_ACTIONS).posts.emplace_back();
    CCheckList chosen;
    EXPECT_TRUE(CheckGeneralRekoSelection(&chosen));
    EXPECT_EQ(chosen.GetCount(), 0);

    // Once the action lists keep their own posts, their counts decide, not the unread posts of
    // the closing file: the general list is empty, the annual-report list holds an action.
    struct CCountingStorage : CActionListStorage
    {
        void ReadLegacyTables(const CString&) override {}
        void RollForward() override {}
        // The counts are the reverse of the posts: the general list still holds the post added
        // above but counts 0 here. A false for it below can thus only come from this count.
        int CountActions(ClosingSectionKind kind) const override { return kind == SECTION_STANDARD_ACTIONS2 ? 1 : 0; }
    } storage;
    CActionListStorage* before = SetActionListStorage(&storage);
    CCheckList lists;
    EXPECT_FALSE(CheckGeneralRekoSelection(&lists));
    EXPECT_TRUE(CheckReportRekoSelection(&lists));
    EXPECT_EQ(lists.GetCount(), 1);
    // The storage object is local to the test, so the former pointer must be put back before it
    // goes out of scope. The checks above are EXPECTs, which do not return early and skip this.
    SetActionListStorage(before);
    GetActionListSection(SECTION_STANDARD_ACTIONS).posts.clear();
}
