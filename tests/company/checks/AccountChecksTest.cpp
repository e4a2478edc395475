// The checks of the chart of accounts and of the statement templates, on a closing in memory.

#include "ChecksTestSupport.h"

#include "company/checks/AccountChecks.h"
#include "company/checks/CheckDeklDlg.h"
#include "data/DataHost.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "statements/AccountRangeCheck.h"
#include "statements/RRFunk.h"

#include <sstream>

namespace {

// Builds small charts of accounts and statement templates in memory, runs the checks on them and
// compares the findings. Accounts come from Account and template rows from Top, Heading,
// AccountRow and Sum, with End closing a template before the check runs. Findings stay in list
// until DeleteAll, so a test that runs a check again empties it first. Cases in a loop start with
// Clean where they build new accounts or rows.
class AccountChecksTest : public ChecksTest
{
protected:
    CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
    CBrRrTreeNodePtrList& is = GetIncomeStatementTemplate();
    CCheckList list;

    // The only entry's finding, checked for its text, code and group.
    const CCheck& Only(const char* text, int code, int group)
    {
        // The fallback is static so that the returned reference stays valid when the count is
        // wrong. gtest's ASSERT cannot be used in a function that returns a value, hence EXPECT
        // and an explicit return.
        static const CHeaderCheck none("");
        EXPECT_EQ(list.GetCount(), 1);
        if (list.GetCount() != 1)
            return none;
        const CCheck& finding = *list.GetAt(0);
        EXPECT_EQ(std::string(finding.text.GetString()), text);
        EXPECT_EQ(finding.code, code);
        EXPECT_EQ(finding.group, group);
        return finding;
    }
};

TEST_F(AccountChecksTest, AccountsLinkedToABaseAccountOfTheOtherStatement)
{
    // Accounts 950 and 9100 also point across the statements but are not reported: the first lies
    // below 1000, the second in class 9. Account 3010 points to a balance account and 19105, a
    // balance account with five digits, to an income account, so those two are named. Account 2440
    // has no base account to be wrong.
    Account(950, "Spärrat", 100, 0, 3010);
    Account(1930, "Bank", 100, 0, 1930);
    Account(3010, "Försäljning", -100, 0, 1510);
    Account(9100, "Internt", 100, 0, 1510);
    Account(19105, "Bank, valuta", 100, 0, 3010);
    Account(2440, "Leverantörsskulder", 0, 0, 0);
    ASSERT_TRUE(CheckWronglyLinkedAccounts(&list));
    const CCheck& head = Only("\tKonton som är felkopplade", 9, 12);
    // A finding's accounts come in one string with "|" between them, in order of account number:
    // 3010 before 19105.
    EXPECT_EQ(References(list), std::vector<std::string>({"3010 Försäljning kopplat mot baskonto 1510|"
                                                          "19105 Bank, valuta kopplat mot baskonto 3010"}));
    EXPECT_EQ(head.severity, CHECK_ERROR);
    EXPECT_EQ(head.helpId, 61180);
    EXPECT_NE(dynamic_cast<const CKopplingsCheck*>(&head), nullptr);
}

TEST_F(AccountChecksTest, AccountsWithBalancesAndNoKnownBaseAccount)
{
    // The store maps a base account to its name. The empty name of 2440 makes that account count
    // as not linked, just like 2899, which is missing from the map.
    GetBokfData().SetMappingTable(std::make_unique<CTestMappingStore>(
        std::map<int, std::string>{{1510, "Kundfordringar"}, {1930, "Företagskonto"}, {2440, ""}}));
    Account(950, "Under tusen", 500);
    Account(1510, "Kunder", 100, 0, 1510);      // known with a name: fine
    Account(1630, "Skattekonto", 100);          // no base account
    Account(1910, "Kassa", 0, 40);              // only last year's balance, no base account
    Account(1920, "Plusgiro", 0, 0);            // no balance at all: not counted
    Account(2440, "Leverantörer", -80, 0, 2440); // known with an empty name
    Account(2890, "Övriga skulder", -10, 0, 2899); // unknown to the store
    CKonto* broken = Account(2990, "Fel saldo", 0, 0);
    broken->m_BookBalance.SetError(); // counts as zero
    ASSERT_TRUE(CheckAccountsWithoutBaseAccount(&list));
    const CCheck& head = Only("\tKonton med saldon som inte är kopplade till något baskonto", 7, 3);
    EXPECT_EQ(head.helpId, 61152);
    EXPECT_EQ(References(list), std::vector<std::string>({"1630 Skattekonto|1910 Kassa|2440 Leverantörer|"
                                                          "2890 Övriga skulder"}));

    // Without a store no base account is known.
    list.DeleteAll();
    // Account 1510 now joins the list although its own data is unchanged, because its base account
    // can no longer be looked up. Account 2990, whose balance is an error, stays out here too.
    GetBokfData().SetMappingTable(nullptr);
    CheckAccountsWithoutBaseAccount(&list);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(References(list)[0], "1510 Kunder|1630 Skattekonto|1910 Kassa|2440 Leverantörer|2890 Övriga skulder");
}

// Class 9 holds the internal accounts, outside the statements: memo accounts that net to zero in
// each year need no base account; where class 9 does not net to zero, the statements lack what
// its accounts hold, and they are named with the rest.
TEST_F(AccountChecksTest, Class9AccountsNeedNoBaseAccountWhereTheyNetToZero)
{
    const struct
    {
        const char* what;
        // With 9301 at 500 and 300, the values -500 and -300 net to zero in both years. In the
        // second case 500 - 400 leaves 100 this year, and in the third 300 - 200 leaves 100 last
        // year. One year that does not net is enough to name both accounts.
        double memoCurrent, memoPrevious;  // 9302's; 9301 holds 500 this year and 300 last
        const char* named;                 // empty: no finding
    } cases[] = {
        {"netting to zero both years", -500, -300, ""},
        {"not netting this year", -400, -300, "1630 Skattekonto|9301 Kalkyl debet|9302 Kalkyl kredit"},
        {"not netting last year", -500, -200, "1630 Skattekonto|9301 Kalkyl debet|9302 Kalkyl kredit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        list.DeleteAll();
        GetBokfData().SetMappingTable(std::make_unique<CTestMappingStore>(std::map<int, std::string>{{1510, "Kunder"}}));
        Account(1510, "Kunder", 100, 0, 1510);
        // The ordinary account without a base account is added where a finding is expected, to
        // show that class 9 is named together with the rest. In the first case it would give a
        // finding by itself.
        if (*c.named)
            Account(1630, "Skattekonto", 100);
        Account(9301, "Kalkyl debet", 500, 300);
        Account(9302, "Kalkyl kredit", c.memoCurrent, c.memoPrevious);
        ASSERT_TRUE(CheckAccountsWithoutBaseAccount(&list));
        if (*c.named) {
            ASSERT_EQ(list.GetCount(), 1);
            EXPECT_EQ(References(list)[0], c.named);
        } else {
            EXPECT_EQ(list.GetCount(), 0);
        }
    }
}

TEST_F(AccountChecksTest, AnAccountPlacedTwiceWithTheSameBalanceSide)
{
    struct Case
    {
        const char* name;
        int firstSide;
        int secondSide;
        bool secondInIncomeStatement;
        int findings;
    };
    // Account 1930 stands in two rows in every case. A finding needs the same balance side in
    // both, here BALANCE_ALWAYS twice, whether the rows share a template or not. One debit row and
    // one credit row give none, since a balance is on one side at a time.
    const Case cases[] = {
        {"twice in the balance sheet, always", BALANCE_ALWAYS, BALANCE_ALWAYS, false, 1},
        {"always and debit only", BALANCE_ALWAYS, BALANCE_DEBIT_ONLY, false, 0},
        {"once in each template, always", BALANCE_ALWAYS, BALANCE_ALWAYS, true, 1},
        {"debit and credit only", BALANCE_DEBIT_ONLY, BALANCE_CREDIT_ONLY, false, 0},
    };
    for (const Case& c : cases) {
        Clean();
        list.DeleteAll();
        Top(bs, "TILLGÅNGAR", true);
        Heading(bs, 1, "Kassa och bank", "1930");
        AccountRow(bs, 2, 1930, c.firstSide);
        // Account 1510 stands in one row and must never be the one reported.
        AccountRow(bs, 2, 1510);
        CBrRrTreeNodePtrList& second = c.secondInIncomeStatement ? is : bs;
        Heading(second, 1, "Övrigt", "1930");
        AccountRow(second, 2, 1930, c.secondSide);
        // Both templates are closed in each case, also when the income statement got no rows.
        End(bs);
        End(is);
        ASSERT_TRUE(CheckAccountInSeveralRowsBoth(&list, true, true));
        ASSERT_EQ(list.GetCount(), c.findings) << c.name;
        if (c.findings) {
            const CCheck& finding = Only("\tKonto finns mer än en gång i Balans-/Resultaträkningsmallen", 6, 10);
            EXPECT_EQ(finding.reference, "\tKonto 1930 finns mer än en gång i Balans-/Resultaträkningsmallen!");
            EXPECT_EQ(finding.helpId, 61165);
        }
    }
}

TEST_F(AccountChecksTest, AccountsWithBalancesMissingFromTheTemplates)
{
    Account(1510, "Kunder", 0, 20, 1510);   // last year's balance only: counted
    Account(1630, "Skattekonto", 50, 0, 0); // no base account: left to the mapping check
    Account(1930, "Bank", 100, 0, 1930);
    Account(2440, "Leverantörer", 0, 0, 2440);
    Account(3010, "Försäljning", -100, 0, 3010);
    Top(bs, "TILLGÅNGAR", true);
    Heading(bs, 1, "Kassa och bank", "1930");
    AccountRow(bs, 2, 1930);
    End(bs);
    // The income statement has a heading but no account row, so 3010 is missing from it. Account
    // 1930 is placed and 2440 has no balance, which leaves 1510 and 3010.
    Top(is, "RESULTATRÄKNING");
    End(is);
    ASSERT_TRUE(CheckAccountsMissingFromTemplates(&list));
    const CCheck& head = Only("\tKonton med saldon som saknas i Balans-/Resultaträkningsmallen", 8, 4);
    EXPECT_EQ(head.helpId, 61166);
    EXPECT_EQ(References(list), std::vector<std::string>({"1510 Kunder|3010 Försäljning"}));
}

TEST_F(AccountChecksTest, HeadingsWithAccountsAndSubHeadingsOnOneLevel)
{
    Top(bs, "TILLGÅNGAR", true);
    // This heading has an account row and a sub-heading with accounts, both on level 2, and is
    // reported. "Anläggningar" further down has account rows alone and is not. The line break in
    // the name is there to show that the finding writes a space instead.
    Heading(bs, 1, "Omsättnings-\r\ntillgångar", "1510");
    AccountRow(bs, 2, 1510);
    Heading(bs, 2, "Kassa", "1930");
    AccountRow(bs, 3, 1930);
    Heading(bs, 1, "Anläggningar", "1110");
    AccountRow(bs, 2, 1110);
    End(bs);
    Top(is, "RESULTATRÄKNING");
    Heading(is, 1, "Intäkter", "3010");
    Heading(is, 2, "Försäljning", "3011");
    AccountRow(is, 3, 3011);
    AccountRow(is, 2, 3010);
    End(is);
    ASSERT_TRUE(CheckRowsWithAccountsOnLevels(true, &list));
    const CCheck& head = Only("\tBalansräkningsrader som har konton placerade på olika nivåer", 11, 13);
    EXPECT_EQ(head.reference, "Omsättnings- tillgångar");
    EXPECT_EQ(head.helpId, 60238);
    // The same check reports the income statement with a code and a group of its own, so the list
    // is emptied to look at that finding alone.
    list.DeleteAll();
    ASSERT_TRUE(CheckRowsWithAccountsOnLevels(false, &list));
    EXPECT_EQ(Only("\tResultaträkningsrader som har konton placerade på olika nivåer", 37, 22).reference, "Intäkter");
}

TEST_F(AccountChecksTest, HeadingsWithBadAccountRangesGiveTheRangeChecksMessages)
{
    struct Case
    {
        const char* intervals;
        const char* message; // null: valid
    };
    const Case cases[] = {
        {"1010..1079, 1085", nullptr},
        {"1010..1079,,1085", "Felaktigt (tomt) konto eller kontointervall (1010..1079,,1085)."},
        {"1079..1010", "Felaktigt kontointervall (1079 är större än 1010)"},
        {"999", "Felaktigt kontointervall (999).Ange konton med kommatecken mellan, t ex 1010..1079,1085,1090..1099"},
        {"0999", "Felaktigt konto (0999)"},
    };
    Top(bs, "TILLGÅNGAR", true);
    // The headings go into one template, so a single run gives the messages in row order.
    for (const Case& c : cases)
        Heading(bs, 1, "Rad", c.intervals);
    End(bs);
    ASSERT_TRUE(CheckHeadingAccountRanges(true, &list));
    const CCheck& head = Only("\tRubriker med felaktigt kontointervall", 12, 14);
    EXPECT_EQ(head.helpId, 61182);
    std::vector<std::string> expected;
    std::string joined;
    // The expected text is built from the cases themselves: the valid range adds nothing, and the
    // four others are joined with "|" in the order of their rows.
    for (const Case& c : cases)
        if (c.message)
            joined += (joined.empty() ? "" : "|") + std::string("\tRad ") + c.message;
    EXPECT_EQ(References(list)[0], joined);

    // The template row dialog's form of the length message.
    CString message;
    // This call gives the message with line breaks and a longer instruction, while the check above
    // writes the same error on one line.
    EXPECT_FALSE(ValidateAccountRange(false, "999", message));
    EXPECT_EQ(message, "Felaktigt kontointervall (999).\n\nAnge ett eller flera konton eller kontointervall med "
                       "kommatecken mellan, t ex 1010..1079,1085,1090..1099");
}

// A balance sheet in thousands whose assets side rounds to one more than its rows: 1.4 + 1.4
// is 3 as a total and 1 + 1 row by row.
class BalanceSheetChecksTest : public AccountChecksTest
{
protected:
    // Equity is given as a positive amount and booked as a credit. The assets are 1400 + 1400 =
    // 2800 in both years and last year's equity is fixed at 2800, so the argument decides this
    // year alone: 2800 balances, 2000 leaves 800.
    void Build(double equity)
    {
        GetBokfData().m_BalanceSheetUnit = 1;
        Account(1510, "Kunder", 1400, 1400, 1510);
        Account(1910, "Kassa", 1400, 1400, 1910);
        Account(2081, "Aktiekapital", -equity, -2800, 2081);
        Top(bs, "TILLGÅNGAR", true);
        Heading(bs, 1, "Kundfordringar", "1510");
        AccountRow(bs, 2, 1510);
        // The two headings are kept because the tests choose them as rounding rows by their row
        // ids.
        cash = Heading(bs, 1, "Kassa och bank", "1910");
        AccountRow(bs, 2, 1910);
        Sum(bs, 1, "SUMMA TILLGÅNGAR");
        Top(bs, "EGET KAPITAL OCH SKULDER");
        capital = Heading(bs, 1, "Eget kapital", "2081");
        AccountRow(bs, 2, 2081);
        Sum(bs, 1, "SUMMA EGET KAPITAL OCH SKULDER");
        End(bs);
    }
    // Both pointers are null until Build has run, and they point to rows of the template.
    CBrRrMallNodeInfo* cash = nullptr;
    CBrRrMallNodeInfo* capital = nullptr;
};

TEST_F(BalanceSheetChecksTest, AnUnplacedRoundingDifferenceOnlyWithoutAChosenRow)
{
    Build(2800);
    ASSERT_TRUE(CheckStatementsBalance(true, &list, false));
    // The assets total 2800 and round to 3, while the rows show 1 and 1, so 1 is unplaced. The
    // other side has a single row, where 2800 gives 3 both as a row and as a total.
    const CCheck& finding =
        Only("\tBalansräkningen innehåller en avrundningsdifferens som inte är placerad", 27, -1);
    EXPECT_EQ(finding.severity, CHECK_WARNING);
    EXPECT_EQ(finding.helpId, 61154);

    // Rows chosen for every difference: nothing unplaced.
    list.DeleteAll();
    // Assets and the other side have a slot for each year. With the four set, the difference has a
    // row to go to and the finding disappears.
    for (RoundingRowSlot slot : {ROUNDROW_BR_CURRENT_ASSETS, ROUNDROW_BR_PREVIOUS_ASSETS})
        SetRoundingRowId(slot, static_cast<int>(cash->RowId()));
    for (RoundingRowSlot slot : {ROUNDROW_BR_CURRENT_OTHER, ROUNDROW_BR_PREVIOUS_OTHER})
        SetRoundingRowId(slot, static_cast<int>(capital->RowId()));
    CheckStatementsBalance(true, &list, false);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(BalanceSheetChecksTest, NoDifferenceNoFinding)
{
    // Unit 0 instead of 1: the amounts are not shown in thousands, so no difference can arise from
    // rounding them.
    GetBokfData().m_BalanceSheetUnit = 0;
    Account(1910, "Kassa", 1000, 500, 1910);
    Account(2081, "Aktiekapital", -1000, -500, 2081);
    Top(bs, "TILLGÅNGAR", true);
    Heading(bs, 1, "Kassa och bank", "1910");
    AccountRow(bs, 2, 1910);
    Sum(bs, 1, "SUMMA TILLGÅNGAR");
    Top(bs, "EGET KAPITAL OCH SKULDER");
    Heading(bs, 1, "Eget kapital", "2081");
    AccountRow(bs, 2, 2081);
    Sum(bs, 1, "SUMMA EGET KAPITAL OCH SKULDER");
    End(bs);
    CheckStatementsBalance(true, &list, false);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(BalanceSheetChecksTest, ASheetWhoseSidesDifferThisYear)
{
    // Assets of 2800 stand against equity of 2000 this year, while last year balances.
    Build(2000);
    // The rounding rows are chosen so that no unplaced difference is reported too; Only accepts a
    // single finding.
    SetRoundingRowId(ROUNDROW_BR_CURRENT_ASSETS, static_cast<int>(cash->RowId()));
    SetRoundingRowId(ROUNDROW_BR_PREVIOUS_ASSETS, static_cast<int>(cash->RowId()));
    SetRoundingRowId(ROUNDROW_BR_CURRENT_OTHER, static_cast<int>(capital->RowId()));
    SetRoundingRowId(ROUNDROW_BR_PREVIOUS_OTHER, static_cast<int>(capital->RowId()));
    CheckStatementsBalance(true, &list, false);
    const CCheck& finding = Only("\tBalansräkningen innevarande år balanserar inte", 25, -1);
    EXPECT_EQ(finding.severity, CHECK_ERROR);
    EXPECT_EQ(finding.helpId, 61159);
    EXPECT_NE(dynamic_cast<const CBrBalansCheck*>(&finding), nullptr);
}

// The closing of a company of the statements' fixtures: each #KONTO with its #UB or #RES of both
// years, every account its own base account.
void OpenFixtureCompany(const char* name)
{
    std::string bytes;
    const std::string path = std::string(ARDENO_FIXTURES) + "/statements/" + name + ".se";
    // A failing ASSERT returns from this helper but not from the test that called it. The failure
    // is recorded and the test goes on.
    ASSERT_TRUE(ReadWholeFile(path.c_str(), bytes, 1 << 22)) << path;
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string keyword;
        fields >> keyword;
        int account = 0;
        if (keyword == "#KONTO" && fields >> account) {
            std::string rest;
            std::getline(fields, rest);
            // The name is what stands between the first and the last quote. For the rest of a line
            // such as ' "Bank"' the quotes are at 1 and 6, so 6 - 1 - 1 = 4 characters are taken
            // from position 2. They are converted from the file's PC8 to ANSI.
            const size_t open = rest.find('"');
            const size_t close = rest.rfind('"');
            CKonto* entry = GetKontoHanterare().GetOrCreateAccount(account);
            entry->m_Name = Pc8ToAnsi(rest.substr(open + 1, close - open - 1).c_str());
            entry->m_BaseAccount = account;
            continue;
        }
        int year = 1;
        double amount = 0;
        // Lines with other keywords, or without three readable values after the keyword, are
        // skipped.
        if ((keyword != "#UB" && keyword != "#RES") || !(fields >> year >> account >> amount))
            continue;
        // A balance line may name an account that has had no #KONTO line yet, so the account is
        // created here as well.
        CKonto* entry = GetKontoHanterare().GetOrCreateAccount(account);
        entry->m_BaseAccount = account;
        // Year 0 is this year and -1 last year. A line for an earlier year changes neither
        // balance.
        if (year == 0)
            entry->m_BookBalance = CNum2(amount);
        else if (year == -1)
            entry->m_PrevYearBalance = CNum2(amount);
    }
    GetKontoHanterare().SortAccounts();
    // The balances were written straight into the accounts, so totals worked out earlier no longer
    // hold.
    GetKontoHanterare().InvalidateTotals();
}

// Last year's result left in 2099 (its disposition not booked) is named as a warning of the
// statements' section, which the control's count takes in; a file that moved it, or whose 2099
// holds only that year's own result, gives none.
TEST_F(AccountChecksTest, AnEarlierResultLeftInTheEquityResultAccountIsAWarning)
{
    struct Case
    {
        const char* company;
        const char* reference; // empty: no finding
    };
    // The amount is written with a non-breaking space between the thousands. The literal is split
    // after \xA0 because a hex escape takes in the hex digits that follow, and 448 would become
    // part of it.
    const Case cases[] = {
        {"bergsjo", "2099 Årets resultat: 62\xA0" "448,00 kr av ett tidigare år"},
        {"ekbacken", ""},
        {"hallonberg", ""},
        {"norrvik", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company);
        Clean();
        OpenFixtureCompany(c.company);
        CCheckList alone;
        // This check returns true when it has nothing to report, unlike for example
        // CheckWronglyLinkedAccounts, which returns true with a finding in the list.
        EXPECT_EQ(CheckEarlierResultInEquityAccount(&alone), *c.reference == 0);
        ASSERT_EQ(alone.GetCount(), *c.reference ? 1 : 0);
        CCheckList section;
        // The same company goes through the whole section, to show that the check is part of it.
        // Other findings may stand beside it, so the finding is looked up by its code 35.
        RunStatementChecks(section, true, true);
        int errors = 0;
        int warnings = 0;
        section.CountFindings(errors, warnings);
        const CCheck* found = nullptr;
        for (int i = 0; i < section.GetCount(); ++i)
            if (section.GetAt(i)->code == 35)
                found = section.GetAt(i);
        if (!*c.reference) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text.str(), "\tFöregående års resultat ligger kvar på kontot för årets resultat");
        EXPECT_EQ(found->reference.str(), c.reference);
        EXPECT_EQ(found->severity, CHECK_WARNING);
        EXPECT_EQ(found->group, 35);
        EXPECT_EQ(found->helpId, 61183);
        // The section may hold further warnings, so the count has a lower bound and no exact
        // value.
        EXPECT_GE(warnings, 1);
        // Its way leads to the closing transactions, where the disposition is booked.
        const auto* transactions = dynamic_cast<const CTransDlgCheck*>(found);
        ASSERT_NE(transactions, nullptr);
        // The way leads to the transactions in general; no single transaction is named.
        EXPECT_EQ(transactions->transactionId, kNoTransaction);
    }
}

// A data host that answers with the company form a case asks for. The cases use 1 for an
// aktiebolag, 3 for a partnership and 4 for a sole trader.
class CFormHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return form; }
    int form = 1;
};

// Last year's result that the opening balances lack is a finding of its own with its amount,
// and neither it nor a partner's share of this year's result is an earlier result left in the
// result account. Each ledger: this year's result 40 000 (3001 -100 000, 4010 60 000), last
// year's 25 000; where the opening balances lack it, the balance accounts leave 25 000 all year.
TEST_F(AccountChecksTest, LastYearsResultMissingFromTheOpeningBalancesIsNamedWithItsAmount)
{
    struct Balance
    {
        // Debits are positive and credits negative, so a year's ledger sums to zero when it
        // balances.
        int account;
        double current;
        double previous;
    };
    struct Case
    {
        const char* name;
        int form;
        std::vector<Balance> balances;
        const char* prior;   // the finding's text, empty: none
        const char* earlier; // the earlier-result finding's reference, empty: none
    };
    // In the aktiebolag case this year's balance accounts leave 90 000 - 5 000 - 20 000 = 65 000,
    // of which 40 000 is this year's result. Last year they leave 40 000 - 5 000 - 10 000 = 25
    // 000. The same 25 000 in both years is the missing result.
    const char* const missing = "\tFöregående års resultat är inte bokat i eget kapital: de ingående balanserna "
                                "saknar 25\xA0" "000,00 kr. Boka dispositionen av föregående års resultat.";
    // For the ledger that does not balance, this year's balance accounts leave 91 000 - 30 000 -
    // 40 000 - 20 000 = 1 000 while last year's sum to zero, so the amount is not last year's
    // result. In the last case 2099 holds 65 000, and less this year's 40 000 an earlier 25 000
    // remains.
    const Case cases[] = {
        // The partners' result accounts hold this year's result, half each.
        {"partnership, booked to 2019 and 2029", 3,
         {{1930, 90000, 40000}, {2010, -15000, -2500}, {2020, -15000, -2500}, {2019, -20000, -12500},
          {2029, -20000, -12500}, {2440, -20000, -10000}, {3001, -100000, -90000}, {4010, 60000, 65000},
          {8999, 40000, 25000}},
         "", ""},
        // #IB 0 without last year's result, and no #RES -1: last year's balance accounts leave it.
        {"aktiebolag, last year's result missing", 1,
         {{1930, 90000, 40000}, {2091, -5000, -5000}, {2440, -20000, -10000}, {3001, -100000, 0}, {4010, 60000, 0}},
         missing, ""},
        {"sole trader, last year's result missing, this year's booked", 4,
         {{1930, 90000, 40000}, {2010, -5000, -5000}, {2019, -40000, 0}, {2440, -20000, -10000},
          {3001, -100000, -90000}, {4010, 60000, 65000}, {8999, 40000, 0}},
         missing, ""},
        // 1 000 kr more in the bank than the records explain is no result of last year's.
        {"aktiebolag, a ledger that does not balance", 1,
         {{1930, 91000, 40000}, {2091, -30000, -5000}, {2099, -40000, -25000}, {2440, -20000, -10000},
          {3001, -100000, -90000}, {4010, 60000, 65000}, {8999, 40000, 25000}},
         "", ""},
        {"aktiebolag, last year's result left in 2099", 1,
         {{1930, 90000, 40000}, {2091, -5000, -5000}, {2099, -65000, -25000}, {2440, -20000, -10000},
          {3001, -100000, -90000}, {4010, 60000, 65000}, {8999, 40000, 25000}},
         "", "2099 Årets resultat: 25\xA0" "000,00 kr av ett tidigare år"},
    };
    CFormHost host;
    // The former host is kept so that it can be put back after the loop, before the local one
    // ends.
    CDataHost* previous = SetDataHost(&host);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        host.form = c.form;
        // The finding quotes the account's name, so 2099 gets the one its expected text contains.
        // Each account is its own base account.
        for (const Balance& b : c.balances)
            Account(b.account, b.account == 2099 || b.account == 2019 ? "Årets resultat" : "Konto", b.current,
                    b.previous, b.account);
        GetKontoHanterare().SortAccounts();
        GetKontoHanterare().InvalidateTotals();
        CCheckList prior;
        // As with the earlier-result check, true means that nothing was found. Both checks run on
        // the same ledger, and no case expects a finding from both.
        EXPECT_EQ(CheckPriorResultNotBooked(&prior), *c.prior == 0);
        ASSERT_EQ(prior.GetCount(), *c.prior ? 1 : 0);
        if (*c.prior) {
            const CCheck& finding = *prior.GetAt(0);
            EXPECT_EQ(finding.text.str(), c.prior);
            EXPECT_EQ(finding.severity, CHECK_WARNING);
            EXPECT_EQ(finding.code, 57);
            EXPECT_EQ(finding.helpId, 61184);
        }
        CCheckList earlier;
        EXPECT_EQ(CheckEarlierResultInEquityAccount(&earlier), *c.earlier == 0);
        ASSERT_EQ(earlier.GetCount(), *c.earlier ? 1 : 0);
        if (*c.earlier)
            EXPECT_EQ(earlier.GetAt(0)->reference.str(), c.earlier);
    }
    SetDataHost(previous);
}

TEST_F(AccountChecksTest, AnUnbookedResultLeadsToTheClosingTransactions)
{
    // The result accounts hold the year's result until it is booked against them.
    Account(1910, "Kassa", 1000, 0, 1910);
    // The balance accounts sum to zero, 1000 against 1000. The income accounts do so as well as
    // long as 8999 carries the 1000 that offsets the sales.
    Account(2099, "Årets resultat", -1000, 0, 2099);
    Account(3010, "Försäljning", -1000, 0, 3010);
    CKonto* booked = Account(8999, "Årets resultat", 1000, 0, 8999);
    ASSERT_TRUE(CheckBalanceSheetSides(&list));
    EXPECT_EQ(list.GetCount(), 0) << "booked: the result accounts sum to zero";
    // Without 8999 the income accounts are left at -1000, and the same check now asks for the
    // result to be booked.
    GetKontoHanterare().RemoveAccount(booked->m_Number);
    CheckBalanceSheetSides(&list);
    // Only returns a constant reference, but GoTo changes the finding or the program's state and
    // needs a plain one.
    CCheck& finding = const_cast<CCheck&>(
        Only("\tBalansräkningens tillgångs- och skuldsida balanserar inte. Boka upp resultatet.", 29, -1));
    EXPECT_EQ(finding.helpId, 61156);
    finding.GoTo();
    EXPECT_EQ(navigator.calls, std::vector<std::string>({"page 12003"})) << "no transaction is asked for";
}

TEST_F(AccountChecksTest, TwoMainSchedulesOnOneRowOutsideK2)
{
    // Number 510 is shared by the first and the third schedule, and both have it in second place.
    // "Kassa" shares none and is not named.
    AddSchedule(1, "Kundfordringar", {500, 510});
    AddSchedule(1, "Kassa", {520});
    AddSchedule(2, "Övriga fordringar", {-1, 510});
    ASSERT_TRUE(CheckMainSchedulesOnSameRowAll(&list));
    const CCheck& finding =
        Only("\tHuvudbilagorna 'Kundfordringar' och 'Övriga fordringar' hänvisar till samma balansräkningsrad", 19, -1);
    EXPECT_EQ(finding.severity, CHECK_WARNING);
    EXPECT_EQ(finding.helpId, 0);

    list.DeleteAll();
    // The schedules are unchanged; the framework alone silences the finding.
    GetBokfData().m_Framework = FRAMEWORK_K2;
    CheckMainSchedulesOnSameRowAll(&list);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(AccountChecksTest, UntranslatedTemplateTextsAreListed)
{
    GetBokfData().SetEnglishSwitch(1);
    // The top row has both texts and must stay out of the lists.
    Top(bs, "TILLGÅNGAR", true)->m_EnglishName = "ASSETS";
    for (int i = 1; i <= 11; ++i)
        Heading(bs, 1, ("Rad " + std::to_string(i)).c_str());
    // A name of blanks counts as no Swedish text, so this row gives the finding in the other
    // direction.
    Heading(bs, 1, "  ")->m_EnglishName = "Other";
    CBrRrMallNodeInfo* hidden = Heading(bs, 1, "Dold");
    // The row has no English name either but is marked empty and therefore skipped. Counted, it
    // would make the total 12.
    hidden->m_IsEmpty = 1;
    AccountRow(bs, 2, 1910); // account rows have no translation of their own
    End(bs);
    ASSERT_TRUE(RunTranslationChecks(&list, true, false));
    ASSERT_EQ(list.GetCount(), 1) << "one group for both lists";
    const CCheck& swedish = *list.GetAt(0);
    EXPECT_EQ(swedish.text,
              "\tDet finns svenska texter som saknar engelsk översättning i Balans-/Resultaträkningsmallen:");
    EXPECT_EQ(swedish.code, 51);
    EXPECT_EQ(swedish.group, 33);
    EXPECT_EQ(swedish.helpId, 61172);
    // Eleven rows lack a translation. The first nine are named, and the rest are covered by
    // "m.fl." and the total.
    EXPECT_EQ(swedish.reference,
              "Rad 1, Rad 2, Rad 3, Rad 4, Rad 5, Rad 6, Rad 7, Rad 8, Rad 9 m.fl. (totalt 11 st)");
    // Findings of the same group hang on the first one through next, so the list counts one entry
    // although there are two findings.
    ASSERT_NE(swedish.next, nullptr);
    EXPECT_EQ(swedish.next->text,
              "\tDet finns en engelsk text som saknar svensk översättning i Balans-/Resultaträkningsmallen:");
    EXPECT_EQ(swedish.next->code, 52);
    EXPECT_EQ(swedish.next->reference, "Other");

    // Without the English annual report nothing is checked.
    list.DeleteAll();
    GetBokfData().SetEnglishSwitch(0);
    RunTranslationChecks(&list, true, true);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(AccountChecksTest, OneUntranslatedIncomeStatementText)
{
    GetBokfData().SetEnglishSwitch(1);
    GetBokfData().m_IncomeStatementForm.SetValue(0);
    Top(is, "RESULTATRÄKNING")->m_EnglishName = "INCOME STATEMENT";
    // A sum row's text needs a translation as well. With a single row missing, the text is in the
    // singular, where the balance sheet's eleven gave the plural.
    Sum(is, 1, "Rörelseresultat");
    End(is);
    RunTranslationChecks(&list, false, true);
    const CCheck& finding =
        Only("\tDet finns en svensk text som saknar engelsk översättning i Balans-/Resultaträkningsmallen:", 55, 33);
    EXPECT_EQ(finding.reference, "Rörelseresultat");
}

TEST_F(AccountChecksTest, TheAbridgedIncomeStatementsTexts)
{
    struct Case
    {
        const char* swedish;
        const char* english;
        std::vector<int> codes;
    };
    // A caption holds the profit and the loss wording with a tab between them, and each half is
    // compared by itself. "Bruttovinst" without a loss half gives 56, the missing Swedish text.
    // "\tGross loss" has an empty profit half and gives 55, the missing English one. With both
    // captions empty, both codes come, 56 first.
    const Case cases[] = {
        {"Bruttovinst\tBruttoförlust", "Gross profit\tGross loss", {}},
        {"Bruttovinst", "Gross profit\tGross loss", {56}},
        {"Bruttovinst\tBruttoförlust", "\tGross loss", {55}},
        {"", "", {56, 55}},
    };
    GetBokfData().SetEnglishSwitch(1);
    GetBokfData().m_IncomeStatementForm.SetValue(2);
    for (const Case& c : cases) {
        list.DeleteAll();
        GetBokfData().m_StandardHeadings[0].caption = c.swedish;
        GetBokfData().m_StandardHeadings[0].englishCaption = c.english;
        RunTranslationChecks(&list, false, true);
        std::vector<int> codes;
        // The codes are gathered along next too, since two findings of one group make one entry in
        // the list.
        for (int i = 0; i < list.GetCount(); ++i)
            for (const CCheck* f = list.GetAt(i); f; f = f->next)
                codes.push_back(f->code);
        EXPECT_EQ(codes, c.codes) << c.swedish << " / " << c.english;
    }
    // Under K2 the wording is fixed and not checked.
    list.DeleteAll();
    GetBokfData().m_Framework = FRAMEWORK_K2;
    RunTranslationChecks(&list, false, true);
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace

namespace {

// An income statement in thousands: 1.4 + 1.4 rounds to 3 as a result and to 1 + 1 heading by
// heading, unless the second sale is nil.
TEST_F(AccountChecksTest, TheIncomeStatementsUnplacedRoundingDifference)
{
    struct Case
    {
        double secondSale;
        bool rowChosen;
        int findings;
    };
    // Sales of 1400 and 1400 make 2800, which rounds to 3 while the headings show 1 and 1. The
    // second case has the same amounts and a chosen row. In the third, 1400 alone gives 1 both
    // ways.
    const Case cases[] = {{-1400, false, 1}, {-1400, true, 0}, {0, false, 0}};
    for (const Case& c : cases) {
        Clean();
        list.DeleteAll();
        GetBokfData().m_BalanceSheetUnit = 1;
        Account(3010, "Försäljning", -1400, 0, 3010);
        Account(3040, "Övriga intäkter", c.secondSale, 0, 3040);
        // The booked result offsets the sales: 1400 - (-1400) = 2800 with two sales, 1400 with
        // one. The income accounts then sum to zero, so an unbooked result does not disturb the
        // case.
        Account(8999, "Årets resultat", 1400 - c.secondSale, 0, 8999);
        Top(is, "RESULTAT");
        CBrRrMallNodeInfo* sales = Heading(is, 1, "Nettoomsättning", "3010");
        AccountRow(is, 2, 3010);
        Heading(is, 1, "Övriga rörelseintäkter", "3040");
        AccountRow(is, 2, 3040);
        Sum(is, 1, "Rörelseresultat");
        Heading(is, 1, "Årets resultat", "8999");
        AccountRow(is, 2, 8999);
        End(is);
        if (c.rowChosen)
            SetRoundingRowId(ROUNDROW_RR_CURRENT, static_cast<int>(sales->RowId()));
        // The flags are the reverse of those in the balance sheet tests, so the income statement
        // is the one checked.
        ASSERT_TRUE(CheckStatementsBalance(false, &list, true));
        ASSERT_EQ(list.GetCount(), c.findings) << c.secondSale << (c.rowChosen ? " with a row" : "");
        if (c.findings) {
            const CCheck& finding =
                Only("\tResultaträkningen innehåller en avrundningsdifferens som inte är placerad", 28, -1);
            EXPECT_EQ(finding.helpId, 61155);
            EXPECT_EQ(finding.severity, CHECK_WARNING);
        }
    }
}

} // namespace

namespace {

TEST_F(AccountChecksTest, UntranslatedRowsOfTheFunctionClassifiedStatement)
{
    GetBokfData().SetEnglishSwitch(1);
    GetBokfData().m_IncomeStatementForm.SetValue(1);
    RunTranslationChecks(&list, false, true);
    // The statement may already have rows without a translation. Their number is counted first, so
    // that the test depends on the difference and not on the built-in rows.
    const int before = list.GetCount() ? 1 : 0;
    int members = 0;
    for (const CCheck* f = before ? list.GetAt(0) : nullptr; f; f = f->next)
        ++members;
    list.DeleteAll();

    // A row whose name the user gave in Swedish only.
    {
        // The object is gone before the check runs and is not handed to it, so the check must find
        // the new name outside this object.
        CRRFunkData statement;
        ASSERT_TRUE(statement.SetRowName(1, "Kostnad för sålda varor", ""));
    }
    RunTranslationChecks(&list, false, true);
    ASSERT_EQ(list.GetCount(), 1);
    int after = 0;
    const CCheck* found = nullptr;
    // One pass both counts the findings and picks out the one for the renamed row, wherever it
    // stands in the chain.
    for (const CCheck* f = list.GetAt(0); f; f = f->next, ++after)
        if (f->text == "\t'Kostnad för sålda varor' är inte översatt i den funktionsindelade resultaträkningen")
            found = f;
    // Exactly one finding more: the renamed row adds its own and leaves the others as they were.
    EXPECT_EQ(after, members + 1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->code, 55);
    EXPECT_EQ(found->group, 33);
    EXPECT_EQ(found->helpId, 61174);
    // The row's name stands in the text itself, so the reference stays empty.
    EXPECT_TRUE(found->reference.IsEmpty());
    EXPECT_NE(dynamic_cast<const CFuncRRCheck*>(found), nullptr);
}

} // namespace
