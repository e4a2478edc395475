/*
 * Checks how the balance sheet and income statement templates are read from file, and how the
 * accounts of the chart then become rows under the headings that hold their base accounts. A test
 * builds template files out of Block and File, adds accounts, calls LoadBrRrTemplates and compares
 * the two templates as lists of plain strings. Files, accounts, framework and read level must be
 * set before the load, since the load uses them at once; after a later change to the chart,
 * OnChartChanged places the accounts anew. The remaining tests cover the choice of standard file,
 * the filling in of English texts, the moving of the in-statement mark and the placing of a single
 * account row.
 */
#include "LoadFixture.h"

#include <algorithm>

namespace {

// A balance sheet of two sections and an income statement, as the closing keeps them.
std::string BalanceSheetBlocks(const char* extraAssets = "")
{
    // The arguments of a block are row type, text, row id, level, account interval and extra raw
    // lines. Several tests lean on details here: 1930 lies in the intervals of both "Kassa och
    // bank" and "Bank", 2400..2499 stands on a sum row alone, and extraAssets lands directly
    // before the assets total.
    return LoadTest::Block("RUBRIK", "TILLGÅNGAR", 10, 0, "", "#TILLGÅNGSIDA\n") +
           LoadTest::Block("RUBRIK", "Omsättningstillgångar", 11, 1) +
           LoadTest::Block("RUBRIK", "Kassa och bank", 12, 2, "1900..1999") +
           LoadTest::Block("RUBRIK", "Bank", 13, 2, "1930") + extraAssets +
           LoadTest::Block("SUMMA", "SUMMA TILLGÅNGAR", 14, 1) +
           LoadTest::Block("RUBRIK", "EGET KAPITAL OCH SKULDER", 20, 0) +
           LoadTest::Block("RUBRIK", "Eget kapital", 21, 1, "2000..2099") +
           LoadTest::Block("SUMMA", "Summa eget kapital", 22, 2) +
           LoadTest::Block("RUBRIK", "Skulder till kreditinstitut", 23, 1, "2300..2399") +
           LoadTest::Block("SUMMA", "Leverantörsskulder", 24, 1, "2400..2499") +
           LoadTest::Block("SUMMA", "SUMMA EGET KAPITAL OCH SKULDER", 25, 1);
}

// Uses ids 30 to 33, apart from the balance sheet's 10 to 25, so the two files have no id in
// common. The four blocks load as five rows, because a closing row of type 6 is added at the end.
std::string IncomeStatementBlocks()
{
    return LoadTest::Block("RUBRIK", "RESULTAT", 30, 0) + LoadTest::Block("RUBRIK", "Nettoomsättning", 31, 1, "3000..3799") +
           LoadTest::Block("RUBRIK", "Övriga externa kostnader", 32, 1, "5000..6999") +
           LoadTest::Block("SUMMA", "Rörelseresultat", 33, 1);
}

} // namespace

// Loads the closing's own two files instead of the standard templates. A test that writes just one
// of them sees the other as missing.
class LoadClosingTest : public LoadTest
{
protected:
    void WriteClosingTemplates(const std::string& balanceSheet, const std::string& incomeStatement)
    {
        WriteTemplate("closing/bin/Br.bin", File(balanceSheet));
        WriteTemplate("closing/bin/Rr.bin", File(incomeStatement));
    }
    void LoadClosing()
    {
        // The first argument picks the standard templates when true and the closing's own files
        // when false; the other two ask for the balance sheet and the income statement. ASSERT_EQ
        // returns from this helper only, so after a failed load the calling test still runs on.
        ASSERT_EQ(LoadBrRrTemplates(false, true, true), 1);
    }
};

TEST_F(LoadClosingTest, AccountsArePlacedUnderTheFirstHeadingThatHoldsTheirBaseAccount)
{
    WriteClosingTemplates(BalanceSheetBlocks(), IncomeStatementBlocks());
    // Accounts are placed in the order they are added here, not by number, which is why 1930 is
    // expected ahead of 1910 below.
    AddAccount(1930, "Bank", 1930);          // Kassa och bank comes before Bank
    AddAccount(1910, "", 1910);
    AddAccount(2081, "Aktiekapital", 2081);  // before the heading's own sum
    AddAccount(2440, "Leverantörer", 2440);  // only a sum holds it
    AddAccount(2999, "Utanför", 0);          // no base account
    AddAccount(3010, "Försäljning", 3010);
    // The third argument is the base account, and a fourth one gives a separate base for a credit
    // balance. 1930 leads to "Kassa och bank" and 2330 to "Skulder till kreditinstitut", so this
    // account gets two rows.
    AddAccount(19301, "Bank USD", 1930, 2330); // twice: debit and credit
    AddAccount(1940, "Bank 2", 1940, 3740);  // the credit base lies in the other statement
    LoadClosing();

    // The suffix tells when a row applies: /0 always, /1 for a debit balance, /2 for a credit
    // balance. 2440 and 2999 must be absent, and the list follows the rows of the template, so the
    // credit row of 19301 comes last.
    EXPECT_EQ(Placements(GetBalanceSheetTemplate()),
              (std::vector<std::string>{"1930 Bank /0 under Kassa och bank", "1910 /0 under Kassa och bank",
                                        "19301 Bank USD /1 under Kassa och bank", "1940 Bank 2 /1 under Kassa och bank",
                                        "2081 Aktiekapital /0 under Eget kapital",
                                        "19301 Bank USD /2 under Skulder till kreditinstitut"}));
    EXPECT_EQ(Placements(GetIncomeStatementTemplate()),
              (std::vector<std::string>{"3010 Försäljning /0 under Nettoomsättning",
                                        "1940 Bank 2 /2 under Nettoomsättning"}));

    // The account rows lie one level below their heading, before its trailing sum, with ids of
    // their own.
    const std::vector<std::string> rows = Rows(GetBalanceSheetTemplate());
    // Rows gives type, level and text: 1 is a heading, 2 an account, 3 a sum. The heading is at
    // level 1, so its account is at level 2, the same level as the sum that follows it.
    const auto capital = std::find(rows.begin(), rows.end(), "1 1 Eget kapital");
    ASSERT_NE(capital, rows.end());
    EXPECT_EQ(*(capital + 1), "2 2 2081 Aktiekapital /0");
    EXPECT_EQ(*(capital + 2), "3 2 Summa eget kapital");
    std::vector<uint32_t> ids;
    for (int i = 0; i < GetBalanceSheetTemplate().GetCount(); ++i)
        if (GetBalanceSheetTemplate().RowAt(i)->IsAccountRow())
            ids.push_back(GetBalanceSheetTemplate().RowAt(i)->RowId());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    // 33 is the highest id in either file. The balance sheet alone ends at 25, so new ids must
    // clear both templates and not just their own.
    EXPECT_GT(ids.front(), 33u);
    EXPECT_EQ(statementHost.relinked, (std::vector<int>{STATEMENT_BALANCE_SHEET, STATEMENT_INCOME_STATEMENT}));
}

// The accounts of a heading come in runs broken by those of its sub-heading and of another
// heading: each run continues after the heading's rows placed so far, below a sub-heading's
// accounts and before the trailing sum and blank row.
TEST_F(LoadClosingTest, AccountsOfAHeadingKeepTheChartOrderWhenOtherHeadingsTakeAccountsInBetween)
{
    // "Kassa" is a sub-heading at level 2, the level at which the accounts of "Anläggningar"
    // itself are placed. Those accounts must therefore come after the level 3 accounts of "Kassa",
    // or they would cut it off from its own rows.
    WriteClosingTemplates(LoadTest::Block("RUBRIK", "Anläggningar", 10, 1, "1000..1899", "#TILLGÅNGSIDA\n") +
                              LoadTest::Block("RUBRIK", "Kassa", 11, 2, "1900..1999") +
                              LoadTest::Block("SUMMA", "Summa anläggningar", 12, 2) + LoadTest::Block("TOMRAD", "", 13, 2) +
                              LoadTest::Block("RUBRIK", "Skulder", 14, 1, "2000..2999") +
                              LoadTest::Block("SUMMA", "Summa skulder", 15, 2),
                          IncomeStatementBlocks());
    // The runs for "Anläggningar" are 1010, then 1020 and 1030, then 1040, with accounts of
    // "Kassa" and "Skulder" in between. Each new run has to find the end of the earlier one: 1040
    // goes after 1030 although 2010 was placed just before it.
    for (int number : {1010, 1910, 1020, 1030, 1920, 1930, 2010, 1040, 2020})
        AddAccount(number, "", number);
    LoadClosing();

    EXPECT_EQ(Rows(GetBalanceSheetTemplate()),
              (std::vector<std::string>{"1 1 Anläggningar", "1 2 Kassa", "2 3 1910 /0", "2 3 1920 /0", "2 3 1930 /0",
                                        "2 2 1010 /0", "2 2 1020 /0", "2 2 1030 /0", "2 2 1040 /0",
                                        "3 2 Summa anläggningar", "5 2 ", "1 1 Skulder", "2 2 2010 /0", "2 2 2020 /0",
                                        "3 2 Summa skulder", "6 -1 "}));
}

TEST_F(LoadClosingTest, IncomeAccountsReachTheBalanceSheetOnlyWhileAnAccountIsWronglyLinked)
{
    // "Blandat" gives the balance sheet a heading whose interval covers 3010. Without it the empty
    // result below would prove nothing, as no heading could have taken the account.
    WriteClosingTemplates(BalanceSheetBlocks(LoadTest::Block("RUBRIK", "Blandat", 15, 2, "3000..3099").c_str()),
                          IncomeStatementBlocks());
    AddAccount(3010, "Försäljning", 3010);
    LoadClosing();
    EXPECT_EQ(Placements(GetBalanceSheetTemplate()), std::vector<std::string>{});

    // 2890 is a balance-sheet account mapped to an income-statement base account.
    AddAccount(2890, "Felkopplat", 3010);
    // The wrong link opens the balance sheet to every account with an income base, so 3010, kept
    // out until now, appears there together with 2890. Neither leaves the income statement.
    OnChartChanged();
    EXPECT_EQ(Placements(GetBalanceSheetTemplate()),
              (std::vector<std::string>{"3010 Försäljning /0 under Blandat", "2890 Felkopplat /0 under Blandat"}));
    EXPECT_EQ(Placements(GetIncomeStatementTemplate()),
              (std::vector<std::string>{"3010 Försäljning /0 under Nettoomsättning", "2890 Felkopplat /0 under Nettoomsättning"}));
    // The chart-changed notice relinked both templates and told the host of each.
    EXPECT_EQ(statementHost.relinked, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(LoadClosingTest, OldClosingsGetThePageBreakBehindTheAssetsTotal)
{
    struct Case
    {
        int level;
        bool breakInFile; // a page break before the assets total already
        bool moved;       // it stands behind the total after the load
    };
    // The limit for moving the break lies between read levels 44 and 45. At level 45 and at -1 the
    // break stays where the file has it, directly before the total.
    const Case cases[] = {
        {38, false, true}, // inserted and moved in one load
        {44, true, true},
        {45, true, false},
        {-1, true, false}, // outside the closing reader (an import): never
    };
    for (const Case& c : cases) {
        const std::string pageBreak = c.breakInFile ? Block("SIDBRYT", "", 16, 1) : std::string();
        WriteClosingTemplates(BalanceSheetBlocks(pageBreak.c_str()), IncomeStatementBlocks());
        SetCurrentReadLevel(c.level);
        LoadClosing();
        // The read level outlives the load, so it is set back to -1 to keep it from affecting
        // whatever is read next.
        SetCurrentReadLevel(-1);
        const std::vector<std::string> rows = Rows(GetBalanceSheetTemplate());
        // Exactly one break is wanted in each case: a file that already has one must not get a
        // second, and moving it must not leave the old one behind.
        EXPECT_EQ(std::count(rows.begin(), rows.end(), "8 1 "), 1) << c.level;
        const auto sum = std::find(rows.begin(), rows.end(), "3 1 SUMMA TILLGÅNGAR");
        ASSERT_NE(sum, rows.end());
        EXPECT_EQ(*(sum + (c.moved ? 1 : -1)), "8 1 ") << c.level;
        // Four blocks and the closing row make five, so no page break was put into the income
        // statement.
        EXPECT_EQ(Rows(GetIncomeStatementTemplate()).size(), 5u) << c.level;
    }
}

TEST_F(LoadClosingTest, DuplicateRowIdsAreReportedWhenTheSettingAsksAndLoadingGoesOn)
{
    // Id 7 is used three times and id 9 twice. The message names an id once for each use after the
    // first, hence "7, 7, 9".
    const std::string blocks = Block("RUBRIK", "TILLGÅNGAR", 7, 0, "", "#TILLGÅNGSIDA\n") +
                               Block("RUBRIK", "Kassa och bank", 7, 1, "1900..1999") + Block("RUBRIK", "Bank", 7, 1) +
                               Block("SUMMA", "SUMMA TILLGÅNGAR", 9, 1) + Block("RUBRIK", "EGET KAPITAL", 9, 0);
    WriteClosingTemplates(blocks, IncomeStatementBlocks());
    AddAccount(1930, "Bank", 1930);

    // The first load runs without the setting and must stay silent, so the single box counted
    // later comes from the second load.
    LoadClosing();
    EXPECT_TRUE(boxes.Shown().empty());

    app.ints["Ardeno/CheckDuplicateIDs"] = 1;
    LoadClosing();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const CString expected = CString("Kontrollera ") + GetBokfData().BuildBinFolderPath("Br.bin") +
                             ".\r\n\r\nFöljande id är inte unika: 7, 7, 9";
    EXPECT_EQ(boxes.LastText(), expected);
    EXPECT_EQ(boxes.Shown()[0].iconType, 0x40u);
    // The account is still placed, and under the right one of the three headings that share id 7.
    EXPECT_EQ(Placements(GetBalanceSheetTemplate()), std::vector<std::string>{"1930 Bank /0 under Kassa och bank"});
}

TEST_F(LoadClosingTest, AMissingFileLeavesItsTemplateEmpty)
{
    // Rr.bin is left out on purpose. The load still returns 1, and the income statement has no
    // rows at all, not even the closing row, so 3010 finds no place there.
    WriteTemplate("closing/bin/Br.bin", File(BalanceSheetBlocks()));
    AddAccount(3010, "Försäljning", 3010);
    LoadClosing();
    EXPECT_TRUE(GetBalanceSheetTemplate().HasRows());
    EXPECT_EQ(GetIncomeStatementTemplate().GetCount(), 0);
}

TEST_F(LoadClosingTest, TheClosingIsMarkedChangedOnlyWhenItMayBeWritten)
{
    struct Case
    {
        bool writable;
        int locked;
        bool changed;
    };
    for (const Case& c : {Case{true, 0, true}, Case{true, 1, false}, Case{false, 0, false}}) {
        WriteClosingTemplates(BalanceSheetBlocks(), IncomeStatementBlocks());
        host.writeAccess = c.writable;
        GetBokfData().m_ClosingLocked.SetValue(c.locked);
        // Cleared right before the load, so that the flag read afterwards tells what the load did.
        GetBokfData().SetModified(false);
        LoadClosing();
        EXPECT_EQ(GetBokfData().IsModified(), c.changed) << c.writable << c.locked;
    }
}

TEST_F(LoadTest, StandardTemplatesAreChosenByReportFormAndFramework)
{
    // Each file holds one heading whose text is the file's own name, so the first row of a loaded
    // template shows which file was read.
    for (const char* name : {"Br.Mal", "Rr.Mal", "brk2.mal", "rrk2.mal", "Brg.mal", "Brhb.mal", "Rrg.mal"})
        WriteTemplate(std::string("mall/") + name, File(Block("RUBRIK", name, 40, 0)));
    struct Case
    {
        int reportForm;
        int framework;
        const char* balanceSheet;
        const char* incomeStatement;
        int companyForm = 1;
    };
    // K2 changes the files only under REPORTFORM_ARL. Company form 3 changes only the balance
    // sheet, and only under REPORTFORM_BFL, as the last case confirms.
    const Case cases[] = {
        {REPORTFORM_ARL, FRAMEWORK_K3, "Br.Mal", "Rr.Mal"},
        {REPORTFORM_ARL, FRAMEWORK_NONE, "Br.Mal", "Rr.Mal"},
        {REPORTFORM_ARL, FRAMEWORK_K2, "brk2.mal", "rrk2.mal"},
        {REPORTFORM_BFL, FRAMEWORK_K2, "Brg.mal", "Rrg.mal"},
        {REPORTFORM_BFL, FRAMEWORK_K3, "Brg.mal", "Rrg.mal"},
        {REPORTFORM_BFL, FRAMEWORK_NONE, "Brg.mal", "Rrg.mal", 4},
        // A partnership's balance sheet keeps each partner's equity apart.
        {REPORTFORM_BFL, FRAMEWORK_NONE, "Brhb.mal", "Rrg.mal", 3},
        {REPORTFORM_ARL, FRAMEWORK_NONE, "Br.Mal", "Rr.Mal", 3},
    };
    for (const Case& c : cases) {
        host.companyForm = c.companyForm;
        GetBokfData().SetReportForm(c.reportForm);
        GetBokfData().m_Framework = c.framework;
        ASSERT_EQ(LoadBrRrTemplates(true, true, true), 1);
        ASSERT_GT(GetBalanceSheetTemplate().GetCount(), 0);
        ASSERT_GT(GetIncomeStatementTemplate().GetCount(), 0);
        EXPECT_EQ(GetBalanceSheetTemplate().RowAt(0)->m_text, CString(c.balanceSheet));
        EXPECT_EQ(GetIncomeStatementTemplate().RowAt(0)->m_text, CString(c.incomeStatement));
    }
}

TEST_F(LoadTest, ANamedFileIsReadInSectionsAndOnlyTheTemplatesAskedFor)
{
    WriteTemplate("closing/bin/Br.bin", File(Block("RUBRIK", "Gammal", 50, 0)));
    WriteTemplate("closing/bin/Rr.bin", File(Block("RUBRIK", "Gammal RR", 51, 0)));
    ASSERT_EQ(LoadBrRrTemplates(false, true, true), 1);
    // Both sections are present although only the income statement is asked for. The balance sheet
    // must keep "Gammal" from the first load, and "Ny RR" as first row shows that reading began at
    // #RR and not at the first block of the file.
    WriteTemplate("import.mal", "#ARL\n#K3\n#BR\n" + File(Block("RUBRIK", "Ny BR", 60, 0)) + "#BRSLUT\n#RR\n" +
                                    File(Block("RUBRIK", "Ny RR", 61, 0)) + "#RRSLUT\n");
    ASSERT_EQ(LoadBrRrTemplates(false, false, true, Path("import.mal").c_str()), 1);
    EXPECT_EQ(GetBalanceSheetTemplate().RowAt(0)->m_text, CString("Gammal"));
    EXPECT_EQ(GetIncomeStatementTemplate().RowAt(0)->m_text, CString("Ny RR"));
}

TEST_F(LoadTest, EnglishTextsComeFromTheStandardTemplatesUnderTheCurrentWordings)
{
    // The quotation marks inside the text end the first string and open a second one, so a single
    // block carries both the Swedish and the English name.
    WriteTemplate("mall/Br.Mal", File(Block("RUBRIK", "Kassa och bank\" \"Cash and bank", 1, 1) +
                                      Block("SUMMA", "SUMMA TILLGÅNGAR\" \"TOTAL ASSETS", 2, 1) +
                                      Block("RUBRIK", "Lån till delägare eller till delägare \\nnärstående\" \"Loans to partners", 3, 1)));
    WriteTemplate("mall/Rr.Mal",
                  File(Block("RUBRIK", "Övriga ränteintäkter och liknande resultatposter\" \"Other interest income", 4, 1) +
                       Block("RUBRIK",
                             "Förändring av lagervaror under tillverkning, färdiga \\nvaror och pågående arbete för annans "
                             "räkning\" \"Change in inventories",
                             5, 1) +
                       Block("RUBRIK", "Nettoomsättning", 6, 1)));
    // The K2 files exist from the start, so the first call has to pass them by: it expects "Cash
    // and bank", without the K2 ending.
    WriteTemplate("mall/brk2.mal", File(Block("RUBRIK", "Kassa och bank\" \"Cash and bank K2", 1, 1)));
    WriteTemplate("mall/rrk2.mal", File(Block("RUBRIK", "Nettoomsättning\" \"Net sales K2", 1, 1)));

    // These names differ from the standard ones in letter case or by an older wording, such as
    // "aktieägare" for "delägare", and must still find their English text. "Egen rad" has no
    // counterpart in the standard file and keeps the text it has.
    WriteTemplate("closing/bin/Br.bin",
                  File(Block("RUBRIK", "KASSA OCH BANK", 10, 1) + Block("SUMMA", "Summa\\ntillgångar", 11, 1) +
                       Block("RUBRIK", "Lån till aktieägare eller till aktieägare närstående", 12, 1) +
                       Block("RUBRIK", "Egen rad\" \"Own row", 13, 1)));
    WriteTemplate("closing/bin/Rr.bin",
                  File(Block("RUBRIK", "Ränteintäkter och liknande resultatposter", 20, 1) +
                       Block("RUBRIK",
                             "Förändringar av lager av produkter i arbete, färdiga varor och pågående arbete för "
                             "annans räkning",
                             21, 1) +
                       Block("RUBRIK", "Nettoomsättning\" \"Old text", 22, 1)));
    ASSERT_EQ(LoadBrRrTemplates(false, true, true), 1);
    EXPECT_TRUE(FillEnglishTextsFromStandard());

    auto english = [](const CBrRrTreeNodePtrList& list) {
        std::vector<std::string> texts;
        // Stops one short of the count to leave out the closing row at the end of each template.
        for (int i = 0; i + 1 < list.GetCount(); ++i)
            texts.push_back(list.RowAt(i)->m_EnglishName.str());
        return texts;
    };
    EXPECT_EQ(english(GetBalanceSheetTemplate()),
              (std::vector<std::string>{"Cash and bank", "", "Loans to partners", "Own row"}));
    EXPECT_EQ(english(GetIncomeStatementTemplate()),
              (std::vector<std::string>{"Other interest income", "Change in inventories", ""}));
    // The standard file's text replaces the closing's also when it is empty; the row names
    // themselves stay.
    EXPECT_EQ(GetIncomeStatementTemplate().RowAt(0)->m_text, CString("Ränteintäkter och liknande resultatposter"));

    // Under K2 the K2 files give the texts.
    GetBokfData().m_Framework = FRAMEWORK_K2;
    EXPECT_TRUE(FillEnglishTextsFromStandard());
    EXPECT_EQ(english(GetBalanceSheetTemplate())[0], "Cash and bank K2");
    EXPECT_EQ(english(GetIncomeStatementTemplate())[2], "Net sales K2");
}

TEST_F(LoadTest, TheInStatementMarkMovesWithTheRowText)
{
    // Both pointers are used until the end of the test, which relies on the chart keeping an
    // account in place when another is added.
    CKonto* bank = AddAccount(1930, "Bank", 1930);
    CKonto* cash = AddAccount(1910, "Kassa", 1910);
    bank->m_InStatement = true;
    MoveInStatementMark("1930 Bank", "1910 Kassa");
    EXPECT_FALSE(bank->m_InStatement);
    EXPECT_TRUE(cash->m_InStatement);
    // Equal texts change nothing, empty texts and unknown accounts are passed over.
    MoveInStatementMark("1910 Kassa", "1910 Kassa");
    // A move that set the new mark and then cleared the old one would lose it here, as both texts
    // name the same account.
    EXPECT_TRUE(cash->m_InStatement);
    MoveInStatementMark("", "1930 Bank");
    EXPECT_TRUE(bank->m_InStatement);
    MoveInStatementMark("1930 Bank", "");
    EXPECT_FALSE(bank->m_InStatement);
    // 4711 is not in the chart and "Ingen siffra" does not start with a number, so neither side
    // finds an account and the mark on 1910 stays.
    MoveInStatementMark("4711 Okänt", "Ingen siffra");
    EXPECT_TRUE(cash->m_InStatement);
}

TEST_F(LoadTest, ANewAccountRowGoesAfterTheChildrenAndBeforeTheClosingRows)
{
    CBrRrTreeNodePtrList& list = GetBalanceSheetTemplate();
    // "Under" and "Djupare" are the children of the first heading, and the four level 2 rows after
    // them close it. "Nästa" is back at level 1 and so no longer belongs to it.
    ASSERT_TRUE(list.ReadTemplateBytes(FileBytes(File(Block("RUBRIK", "Rubrik", 10, 1, "1000..1999") +
                                                      Block("RUBRIK", "Under", 11, 2) + Block("RUBRIK", "Djupare", 12, 3) +
                                                      Block("SUMMA", "Summa", 13, 2) + Block("LINJE", "", 14, 2) +
                                                      Block("TOMRAD", "", 15, 2) + Block("SIDBRYT", "", 16, 2) +
                                                      Block("SUMMA", "Nästa", 17, 1) + Block("RUBRIK", "Sist", 18, 1))),
                                       true, false));
    AddAccount(1930, "Bank", 1930);
    // Goes in behind "Djupare", the deepest child, and before "Summa". The next call, for the same
    // heading, must put 1910 after this row and not before it.
    CBrRrMallNodeInfo* first = PlaceAccountOnRow(list, list.RowAt(0), 1930, BALANCE_CREDIT_ONLY);
    CBrRrMallNodeInfo* second = PlaceAccountOnRow(list, list.RowAt(0), 1910, BALANCE_ALWAYS);
    // "Sist" has no rows of its own and is the last heading, so its account goes directly below it
    // and before the closing row. 1510 and 1910 are not in the chart, and their rows show the
    // number alone.
    CBrRrMallNodeInfo* last = PlaceAccountOnRow(list, list.FindRow(18), 1510, BALANCE_DEBIT_ONLY);
    ASSERT_TRUE(first && second && last);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"1 1 Rubrik", "1 2 Under", "1 3 Djupare", "2 2 1930 Bank /2",
                                                    "2 2 1910 /0", "3 2 Summa", "4 2 ", "5 2 ", "8 2 ", "3 1 Nästa",
                                                    "1 1 Sist", "2 2 1510 /1", "6 -1 "}));
    // The highest id read is 18, so new rows count on from 19.
    EXPECT_EQ(first->RowId(), 19u);
    EXPECT_EQ(second->RowId(), 20u);
    EXPECT_TRUE(first->m_Intervals.IsEmpty());
    EXPECT_EQ(first->m_expanded, 1);
}
