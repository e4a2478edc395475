// The schedules' view of the closing's statement templates: the accounts placed by their base
// accounts when the schedules relink, the account rows of a row, the row look-up over both
// templates and the renaming of a row.

#include "../BaseTestSupport.h"

#include "schedules/framework/main/MainSchedule.h"

#include <functional>
#include <initializer_list>
#include <ostream>

namespace {

using StatementRowsTest = BaseScheduleTest;

// Rows as "level text", the end marker left out.
std::vector<std::string> RowTexts(const CBrRrTreeNodePtrList& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.RowAt(i)->m_kind != BRRR_END)
            texts.push_back(std::to_string(list.RowAt(i)->m_level) + " " + std::string(list.RowAt(i)->m_text));
    return texts;
}

TEST_F(StatementRowsTest, RelinkingPlacesTheAccountsByTheirBaseAccounts)
{
    // A five-digit account lies where its base account lies; one whose base account is in no
    // row's intervals stays unplaced.
    AddAccount(15105, 1510, 0, "Kundfordringar filial");
    AddAccount(2441, 2999, 0, "Leverantörsskulder utland");
    ReloadAllScheduleLinks(-1);
    const std::vector<std::string> expected{"0 Tillgångar",
                                            "1 Kundfordringar",
                                            "2 1510 Kundfordringar",
                                            "2 1520 Växelfordringar",
                                            "2 15105 Kundfordringar filial",
                                            "0 Skulder",
                                            "1 Skatteskulder",
                                            "2 2440 Leverantörsskulder"};
    EXPECT_EQ(RowTexts(templates.balance), expected);
    EXPECT_EQ(RowTexts(templates.income), (std::vector<std::string>{"0 Intäkter", "1 3010 Försäljning"}));
    // Linking again replaces the account rows.
    ReloadAllScheduleLinks(-1);
    EXPECT_EQ(RowTexts(templates.balance), expected);
    EXPECT_EQ(templates.balance.FindRow(210)->m_text, "Skatteskulder");
    bool income = false;
    const std::vector<CBrRrMallNodeInfo*> accounts = AccountNodesOfRow(LookupStatementRow(110, income), income);
    ASSERT_EQ(accounts.size(), 3u);
    EXPECT_EQ(accounts[2]->AccountNumber(), 15105);
}

// Rows as "level id condition text", an account row a hand made bold marked so.
std::vector<std::string> PlacedRows(const CBrRrTreeNodePtrList& list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = list.RowAt(i);
        if (row->m_kind != BRRR_END)
            rows.push_back(std::to_string(row->m_level) + " " + std::to_string(row->RowId()) + " " +
                           std::to_string(row->m_BalanceCondition) + " " + std::string(row->m_text) +
                           (row->m_BoldSum ? " bold" : ""));
    }
    return rows;
}

// Linking again after a change of the chart or the templates places the accounts as a first
// placement from the changed closing would, and after no change as it placed them, each
// placement numbering its rows past the highest ids of both templates: the headings hold ids up
// to 300, the first placement numbered the balance sheet's three account rows 301 to 303 and the
// income statement's 304, so the second numbers them from 305 on.
// An account 1515 with the base account 1510, put last in the chart and the chart sorted.
void AddDoubtfulReceivables()
{
    CKonto* account = GetKontoHanterare().GetOrCreateAccount(1515);
    account->m_BaseAccount = 1510;
    account->m_Name = "Osäkra kundfordringar";
    GetKontoHanterare().SortAccounts();
}

struct LinkingCase
{
    const char* change;
    bool sorted; // the chart sorted before the first linking
    std::function<void(CTestTemplates&)> make;
    std::vector<std::string> balance;
    std::vector<std::string> income;
    friend void PrintTo(const LinkingCase& c, std::ostream* out) { *out << c.change; }
};

class LinkingAgainTest : public BaseScheduleTest, public ::testing::WithParamInterface<LinkingCase>
{
};

TEST_P(LinkingAgainTest, SeesEveryChangeSinceTheLastLinking)
{
    const LinkingCase& c = GetParam();
    if (c.sorted)
        GetKontoHanterare().SortAccounts();
    ReloadAllScheduleLinks(-1);
    ASSERT_EQ(templates.balance.FindRow(301)->m_text, "1510 Kundfordringar");
    c.make(templates);
    ReloadAllScheduleLinks(-1);
    EXPECT_EQ(PlacedRows(templates.balance), c.balance);
    EXPECT_EQ(PlacedRows(templates.income), c.income);
}

const std::vector<std::string> kAssets{"0 100 0 Tillgångar", "1 110 0 Kundfordringar"};
const std::vector<std::string> kDebts{"0 200 0 Skulder", "1 210 0 Skatteskulder"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// With no account on the income statement, the balance sheet's own account rows hold the
// highest ids: a placement takes them away before it numbers, so linking again numbers them
// from 301 again, as it did the first time.
TEST_F(LinkingAgainTest, TheRowsTakenAwayGiveNoIdToThoseThatReplaceThem)
{
    GetKontoHanterare().SortAccounts();
    GetKontoHanterare().FindAccount(3010)->m_BaseAccount = 0;
    const std::vector<std::string> balance = Join({kAssets, {"2 301 0 1510 Kundfordringar", "2 302 0 1520 Växelfordringar"},
                                                   kDebts, {"2 303 0 2440 Leverantörsskulder"}});
    for (int linking = 0; linking < 2; ++linking) {
        SCOPED_TRACE(linking);
        ReloadAllScheduleLinks(-1);
        EXPECT_EQ(PlacedRows(templates.balance), balance);
        EXPECT_EQ(PlacedRows(templates.income), std::vector<std::string>{"0 300 0 Intäkter"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LinkingAgainTest,
    ::testing::Values(
        LinkingCase{"nothing", true, [](CTestTemplates&) {},
         Join({kAssets, {"2 305 0 1510 Kundfordringar", "2 306 0 1520 Växelfordringar"}, kDebts,
               {"2 307 0 2440 Leverantörsskulder"}}),
         {"0 300 0 Intäkter", "1 308 0 3010 Försäljning"}},
        LinkingCase{"nothing, with the chart as the accounts were made", false, [](CTestTemplates&) {},
         Join({kAssets, {"2 305 0 1510 Kundfordringar", "2 306 0 1520 Växelfordringar"}, kDebts,
               {"2 307 0 2440 Leverantörsskulder"}}),
         {"0 300 0 Intäkter", "1 308 0 3010 Försäljning"}},
        LinkingCase{"a linking between", true, [](CTestTemplates&) { ReloadAllScheduleLinks(-1); },
         Join({kAssets, {"2 309 0 1510 Kundfordringar", "2 310 0 1520 Växelfordringar"}, kDebts,
               {"2 311 0 2440 Leverantörsskulder"}}),
         {"0 300 0 Intäkter", "1 312 0 3010 Försäljning"}},
        LinkingCase{"an account renamed", true, [](CTestTemplates&) { GetKontoHanterare().FindAccount(1520)->m_Name = "Växlar"; },
         Join({kAssets, {"2 305 0 1510 Kundfordringar", "2 306 0 1520 Växlar"}, kDebts,
               {"2 307 0 2440 Leverantörsskulder"}}),
         {"0 300 0 Intäkter", "1 308 0 3010 Försäljning"}},
        LinkingCase{"an account given another base account", true,
         [](CTestTemplates&) { GetKontoHanterare().FindAccount(1520)->m_BaseAccount = 2440; },
         Join({kAssets, {"2 305 0 1510 Kundfordringar"}, kDebts,
               {"2 306 0 1520 Växelfordringar", "2 307 0 2440 Leverantörsskulder"}}),
         {"0 300 0 Intäkter", "1 308 0 3010 Försäljning"}},
        LinkingCase{"an account given a credit base account", true,
         [](CTestTemplates&) { GetKontoHanterare().FindAccount(1520)->m_BaseAccountCredit = 2440; },
         Join({kAssets, {"2 305 0 1510 Kundfordringar", "2 306 1 1520 Växelfordringar"}, kDebts,
               {"2 307 2 1520 Växelfordringar", "2 308 0 2440 Leverantörsskulder"}}),
         {"0 300 0 Intäkter", "1 309 0 3010 Försäljning"}},
        LinkingCase{"an account added", true,
         [](CTestTemplates&) {
             AddDoubtfulReceivables();
         },
         Join({kAssets,
               {"2 305 0 1510 Kundfordringar", "2 306 0 1515 Osäkra kundfordringar", "2 307 0 1520 Växelfordringar"},
               kDebts, {"2 308 0 2440 Leverantörsskulder"}}),
         {"0 300 0 Intäkter", "1 309 0 3010 Försäljning"}},
        LinkingCase{"the chart sorted", false,
         [](CTestTemplates&) {
             AddDoubtfulReceivables();
         },
         Join({kAssets,
               {"2 305 0 1510 Kundfordringar", "2 306 0 1515 Osäkra kundfordringar", "2 307 0 1520 Växelfordringar"},
               kDebts, {"2 308 0 2440 Leverantörsskulder"}}),
         {"0 300 0 Intäkter", "1 309 0 3010 Försäljning"}},
        LinkingCase{"a heading's intervals changed", true,
         [](CTestTemplates& t) { t.balance.FindRow(110)->m_Intervals = "1519"; },
         Join({kAssets, kDebts, {"2 305 0 2440 Leverantörsskulder"}}), {"0 300 0 Intäkter", "1 306 0 3010 Försäljning"}},
        LinkingCase{"a heading added before", true,
         [](CTestTemplates& t) {
             auto added = std::make_unique<CBrRrMallNodeInfo>(1, "Koncernen", BRRR_HEADING, 105u);
             added->m_Intervals = "1510";
             t.balance.InsertAfter(std::move(added), t.balance.FindRow(100));
         },
         Join({{"0 100 0 Tillgångar", "1 105 0 Koncernen", "2 305 0 1510 Kundfordringar",
                "2 306 0 1520 Växelfordringar", "1 110 0 Kundfordringar"},
               kDebts, {"2 307 0 2440 Leverantörsskulder"}}),
         {"0 300 0 Intäkter", "1 308 0 3010 Försäljning"}},
        LinkingCase{"a heading moved a level down", true, [](CTestTemplates& t) { t.balance.FindRow(210)->m_level = 2; },
         Join({kAssets, {"2 305 0 1510 Kundfordringar", "2 306 0 1520 Växelfordringar"},
               {"0 200 0 Skulder", "2 210 0 Skatteskulder", "3 307 0 2440 Leverantörsskulder"}}),
         {"0 300 0 Intäkter", "1 308 0 3010 Försäljning"}},
        LinkingCase{"an account row made bold", true,
         [](CTestTemplates& t) { t.balance.RowAt(2)->m_BoldSum = true; },
         Join({kAssets, {"2 305 0 1510 Kundfordringar", "2 306 0 1520 Växelfordringar"}, kDebts,
               {"2 307 0 2440 Leverantörsskulder"}}),
         {"0 300 0 Intäkter", "1 308 0 3010 Försäljning"}},
        LinkingCase{"an account row renamed", true,
         [](CTestTemplates& t) { t.balance.RowAt(3)->m_text = "1520 Annat"; },
         Join({kAssets, {"2 305 0 1510 Kundfordringar", "2 306 0 1520 Växelfordringar"}, kDebts,
               {"2 307 0 2440 Leverantörsskulder"}}),
         {"0 300 0 Intäkter", "1 308 0 3010 Försäljning"}},
        LinkingCase{"an account row taken away", true, [](CTestTemplates& t) { t.balance.RemoveNode(t.balance.RowAt(3)); },
         Join({kAssets, {"2 305 0 1510 Kundfordringar", "2 306 0 1520 Växelfordringar"}, kDebts,
               {"2 307 0 2440 Leverantörsskulder"}}),
         {"0 300 0 Intäkter", "1 308 0 3010 Försäljning"}},
        LinkingCase{"an income statement row's id raised", true, [](CTestTemplates& t) { t.income.FindRow(300)->SetRowId(400); },
         Join({kAssets, {"2 401 0 1510 Kundfordringar", "2 402 0 1520 Växelfordringar"}, kDebts,
               {"2 403 0 2440 Leverantörsskulder"}}),
         {"0 400 0 Intäkter", "1 404 0 3010 Försäljning"}}));

TEST_F(StatementRowsTest, AccountRowsOfARowSkipItsSubHeadings)
{
    // The heading's own account row comes after a sub-heading with an account of its own.
    CTemplateBuilder b(templates.balance);
    CBrRrMallNodeInfo* heading = templates.balance.FindRow(110);
    auto owned = std::make_unique<CBrRrMallNodeInfo>(2, "Osäkra", BRRR_HEADING, 120u);
    CBrRrMallNodeInfo* sub = owned.get();
    templates.balance.InsertAfter(std::move(owned), heading);
    b.Account(sub, "1519 Osäkra kundfordringar");
    b.Account(heading, "1510 Kundfordringar", BALANCE_DEBIT_ONLY);
    bool income = false;
    const std::vector<CBrRrMallNodeInfo*> accounts = AccountNodesOfRow(LookupStatementRow(110, income), income);
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0]->AccountNumber(), 1510);
    EXPECT_EQ(accounts[0]->m_BalanceCondition, BALANCE_DEBIT_ONLY);
    EXPECT_FALSE(income);
    EXPECT_EQ(AccountNodesOfRow(LookupStatementRow(120, income), income).size(), 1u);
    EXPECT_EQ(LookupStatementRow(-1, income), nullptr);
    EXPECT_EQ(LookupStatementRow(300, income), templates.income.FindRow(300));
    EXPECT_TRUE(income);
}

TEST_F(StatementRowsTest, RenamingARowMarksTheClosingChanged)
{
    GetBokfData().SetModified(false);
    RenameStatementRow(templates.balance.FindRow(110), "Kundfordringar");
    EXPECT_FALSE(GetBokfData().IsModified()) << "the same name changes nothing";
    RenameStatementRow(templates.balance.FindRow(110), "Fordringar hos kunder");
    EXPECT_EQ(templates.balance.FindRow(110)->m_text, "Fordringar hos kunder");
    EXPECT_TRUE(GetBokfData().IsModified());
    GetBokfData().SetModified(false);
}

} // namespace
