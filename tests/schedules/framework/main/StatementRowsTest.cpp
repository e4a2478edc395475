// The schedules' view of the closing's statement templates: the accounts placed by their base
// accounts when the schedules relink, the account rows of a row, the row look-up over both
// templates and the renaming of a row.

#include "../BaseTestSupport.h"

#include "schedules/framework/main/MainSchedule.h"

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
