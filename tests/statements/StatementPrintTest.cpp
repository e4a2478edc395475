// The printout of the balance sheet and the income statement on small templates over a chart in
// memory, laid out by a print job on the recording device: which rows print, their texts,
// amounts and positions, the summary lines, the unbooked result and the page titles.

#include "../print/PrintoutTestSupport.h"

#include "report/ReportBuilder.h"
#include "report/ReportCtrl.h"
#include "report/ReportStyle.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"

#include <memory>
#include <string>

namespace {

// Gives each test a fresh statement context and a previous year of 2022. The helpers put rows and
// accounts into the shared templates and chart, Run lays a list out, and LineTexts and
// ExpectRightAt read the result. In the flags used here bit 1 goes with the income statement, 2
// leaves the accounts out, 4 selects the rounded statement and 64 English; 7 is thus a rounded
// income statement without accounts.
class StatementPrintTest : public PrintoutTest
{
protected:
    void SetUp() override
    {
        PrintoutTest::SetUp();
        ResetStatementContext();
        CBokfData& data = GetBokfData();
        data.m_PrevYearStart = CPDate(2022, 1, 1);
        data.m_PrevYearEnd = CPDate(2022, 12, 31);
    }
    void TearDown() override
    {
        ResetStatementContext();
        PrintoutTest::TearDown();
    }

    // Creates the account or overwrites the one with that number, so a repeated call replaces its
    // name and balances. Costs are given as positive and income as negative balances; the income
    // statement prints them with the sign turned, 1000 as -1 000,00.
    static CKonto* Chart(int number, double current, double previous = 0)
    {
        CKonto* k = GetKontoHanterare().GetOrCreateAccount(number);
        k->m_Name = "Konto " + std::to_string(number);
        k->m_BookBalance = CNum2(current);
        k->m_PrevYearBalance = CNum2(previous);
        k->m_BaseAccount = number;
        return k;
    }
    static CBrRrMallNodeInfo* Row(CBrRrTreeNodePtrList& list, int level, const char* name, int kind,
                                  const char* intervals = "")
    {
        // The last constructor argument differs for each row of a list: the count grows with every
        // appended row, and the kind adds whole thousands. The third row of a list gets 2 + 10 +
        // kind * 1000. This holds for lists of fewer than 1000 rows.
        auto row = std::make_unique<CBrRrMallNodeInfo>(level, CString(name), kind,
                                                       static_cast<uint32_t>(list.GetCount() + 10 + kind * 1000));
        row->m_Intervals = intervals;
        // The raw pointer is taken before the move, which leaves row null. The list then owns the
        // row, and the returned pointer serves to set further fields while the list exists.
        CBrRrMallNodeInfo* raw = row.get();
        list.Append(std::move(row));
        return raw;
    }
    static CBrRrMallNodeInfo* AccountRow(CBrRrTreeNodePtrList& list, int level, int account, int condition = 0)
    {
        const std::string text = std::to_string(account) + " Konto " + std::to_string(account);
        CBrRrMallNodeInfo* row = Row(list, level, text.c_str(), BRRR_ACCOUNT);
        row->m_BalanceCondition = condition;
        return row;
    }
    static void End(CBrRrTreeNodePtrList& list) { Row(list, 0, "", BRRR_END); }

    // A balance sheet: cash with one account, an inventory heading of zero balances.
    CBrRrTreeNodePtrList& CashBalanceSheet(double cash, double cashPrevious, int condition = 0, int second = 0)
    {
        // Rows are appended to what the shared template already holds, so it has to be empty on
        // entry; a loop that calls this resets the context first. A nonzero second adds another
        // cash account with a current balance of 300, for the case where 1910 does not count.
        CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
        Chart(1910, cash, cashPrevious);
        Chart(1410, 0, 0);
        CBrRrMallNodeInfo* top = Row(bs, 0, "TILLGÅNGAR", BRRR_TOP_HEADING);
        top->m_AssetSide = true;
        top->m_EnglishName = "ASSETS";
        Row(bs, 1, "Varulager m.m.", BRRR_HEADING, "1400..1499");
        AccountRow(bs, 2, 1410);
        Row(bs, 2, "Summa varulager", BRRR_SUM);
        Row(bs, 1, "Kassa och bank", BRRR_HEADING, "1910..1939")->m_EnglishName = "Cash and bank";
        AccountRow(bs, 2, 1910, condition);
        if (second) {
            Chart(second, 300, 0);
            AccountRow(bs, 2, second);
        }
        Row(bs, 2, "Summa kassa och bank", BRRR_SUM)->m_EnglishName = "Total cash and bank";
        Row(bs, 0, "SUMMA TILLGÅNGAR", BRRR_SUM);
        End(bs);
        return bs;
    }

    std::vector<CPrintedPage> Run(CBrRrTreeNodePtrList& list, int flags)
    {
        CPrintHandler job;
        // Both entries in the job get the same flags, so that the page header and the rows are
        // printed in one form. The positions in m_x are then taken from this job, which means
        // ExpectRightAt compares with the latest Run.
        job.AddWithHeader(&list, flags);
        job.AddPrintDataRef(&list, flags);
        std::vector<CPrintedPage> pages = Layout(job);
        for (int p : {0, 56, 60, 66, 81, 98})
            m_x[p] = X(job, p);
        return pages;
    }
    // The texts on the line of the text, left to right.
    static std::vector<CString> LineTexts(const CPrintedPage& page, const char* text)
    {
        // A text that is not on the page gives an empty list, so the comparison with the expected
        // texts fails with a readable difference instead of a null access.
        std::vector<CString> out;
        if (const CPlacedText* t = page.Find(text))
            for (const CPlacedText* o : page.LineOf(*t))
                out.push_back(o->text);
        return out;
    }
    // The argument x must be one of the positions Run fills in, since operator[] on the map would
    // quietly add a missing one as 0. If the amount occurs more than once on the line, the first
    // from the left is judged. A failing ASSERT leaves this helper but not the calling test.
    void ExpectRightAt(const CPrintedPage& page, const char* lineText, const char* amount, int x)
    {
        const CPlacedText* line = page.Find(lineText);
        ASSERT_NE(line, nullptr) << lineText;
        for (const CPlacedText* o : page.LineOf(*line))
            if (o->text == amount) {
                EXPECT_NEAR(o->rect.right, m_x[x], 30) << lineText << " " << amount;
                return;
            }
        ADD_FAILURE() << "no " << amount << " on the line of " << lineText;
    }
    std::map<int, int> m_x;
};

using Texts = std::vector<CString>;

// A heading with several accounts gets a summary line after them: 5010 and 6110 add up to 1000 +
// 2000, printed as -3 000,00, and 800 + 700 is printed as -1 500,00. Personalkostnader has a
// single account and so no such line.
TEST_F(StatementPrintTest, PlainIncomeStatementSumsHeadingsOfSeveralAccounts)
{
    CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
    Chart(5010, 1000, 800);
    Chart(6110, 2000, 700);
    Chart(7010, 4000, 3000);
    Row(rr, 0, "RESULTATRÄKNING", BRRR_TOP_HEADING);
    Row(rr, 1, "Övriga externa kostnader", BRRR_HEADING, "5000..6999");
    AccountRow(rr, 2, 5010);
    AccountRow(rr, 2, 6110);
    Row(rr, 1, "Personalkostnader", BRRR_HEADING, "7000..7699");
    AccountRow(rr, 2, 7010);
    Row(rr, 1, "Summa kostnader", BRRR_SUM);
    End(rr);

    const std::vector<CPrintedPage> pages = Run(rr, 1);
    ASSERT_FALSE(pages.empty());
    const CPrintedPage& page = pages[0];
    EXPECT_FALSE(page.Has("RESULTATRÄKNING"));
    EXPECT_EQ(LineTexts(page, "5010 Konto 5010"), (Texts{"5010 Konto 5010", "-1 000,00", "-800,00"}));
    EXPECT_EQ(LineTexts(page, "Summa Övriga externa kostnader"),
              (Texts{"Summa Övriga externa kostnader", "-3 000,00", "-1 500,00"}));
    ExpectRightAt(page, "Summa Övriga externa kostnader", "-3 000,00", 81);
    ExpectRightAt(page, "Summa Övriga externa kostnader", "-1 500,00", 98);
    EXPECT_FALSE(page.Has("Summa Personalkostnader"));
    EXPECT_LT(page.Find("6110 Konto 6110")->rect.top, page.Find("Summa Övriga externa kostnader")->rect.top);
    EXPECT_LT(page.Find("Summa Övriga externa kostnader")->rect.top, page.Find("Personalkostnader")->rect.top);
    EXPECT_TRUE(page.Has("Resultatrapport"));
}

TEST_F(StatementPrintTest, AmountTextsByForm)
{
    struct Case
    {
        const char* name;
        int flags;
        bool k2;
        const char* sumLine;
        Texts expected;
    };
    // The row that carries the amounts differs: with the accounts shown it is the sum row, without
    // them (6 = 2 + 4) the heading itself. 1234.5 is rounded up to 1 235. A previous year of zero
    // prints as 0,00 in the plain form, as a dash when rounded and as 0 when rounded under K2.
    const Case cases[] = {
        {"plain", 0, false, "Summa kassa och bank", {"Summa kassa och bank", "1 234,50", "0,00"}},
        {"rounded", 6, false, "Kassa och bank", {"Kassa och bank", "1 235", "-"}},
        {"rounded K2", 6, true, "Kassa och bank", {"Kassa och bank", "1 235", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CashBalanceSheet appends, so without this reset the second case would find the rows of
        // the first one in the template.
        ResetStatementContext();
        GetBokfData().m_Framework = c.k2 ? FRAMEWORK_K2 : 0;
        GetBokfData().SetPeriodType(c.k2 ? PERIODTYPE_ANNUAL : 0);
        CBrRrTreeNodePtrList& bs = CashBalanceSheet(1234.5, 0);
        const std::vector<CPrintedPage> pages = Run(bs, c.flags);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(LineTexts(pages[0], c.sumLine), c.expected);
        // The zero subtree prints neither its heading nor its sum.
        EXPECT_FALSE(pages[0].Has("Varulager m.m."));
        EXPECT_FALSE(pages[0].Has("Summa varulager"));
        EXPECT_EQ(pages[0].Has("Balansräkning"), (c.flags & 4) != 0);
    }
}

TEST_F(StatementPrintTest, BalanceConditionAndSingleYear)
{
    // The heading prints for its counted account; the other shows why it is not counted.
    CBrRrTreeNodePtrList& bs = CashBalanceSheet(-500, 0, BALANCE_DEBIT_ONLY, 1920);

    // Default dates stand for a missing previous year. The only amount column then ends at 98, the
    // place that the previous year has otherwise.
    GetBokfData().m_PrevYearStart = CPDate();
    GetBokfData().m_PrevYearEnd = CPDate();
    const std::vector<CPrintedPage> pages = Run(bs, 0);
    ASSERT_FALSE(pages.empty());
    // Account 1910 holds -500 under a debit-only condition, so the word Kreditsaldo takes the
    // place of its amount. The 300 on account 1920 keeps the heading and its sum in print.
    EXPECT_EQ(LineTexts(pages[0], "1910 Konto 1910"), (Texts{"1910 Konto 1910", "Kreditsaldo"}));
    ExpectRightAt(pages[0], "1910 Konto 1910", "Kreditsaldo", 98);
    const CPlacedText* sum = pages[0].Find("Summa kassa och bank");
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(pages[0].LineOf(*sum).size(), 2u);
    EXPECT_TRUE(pages[0].Has("Balansrapport"));
}

TEST_F(StatementPrintTest, UnbookedResultOnlyInThePlainReport)
{
    // No row of the balance sheet covers account 3010, so its -1234 shows up as a result that is
    // not booked there, printed with the sign turned as 1 234,00 kr.
    Chart(3010, -1234, 0);
    CBrRrTreeNodePtrList& bs = CashBalanceSheet(100, 50);
    std::vector<CPrintedPage> pages = Run(bs, 0);
    ASSERT_FALSE(pages.empty());
    const CPlacedText* unbooked = pages.back().Find("Obokat resultat 1 234,00 kr");
    ASSERT_NE(unbooked, nullptr);
    EXPECT_NEAR(unbooked->rect.left, m_x[0], 30);
    EXPECT_GT(unbooked->rect.top, pages.back().Find("SUMMA TILLGÅNGAR")->rect.top);
    pages = Run(bs, 4);
    ASSERT_FALSE(pages.empty());
    // Each text is searched for the word itself, on every page; a lookup of the whole line would
    // miss one printed with another amount.
    for (const CPrintedPage& page : pages)
        for (const CPlacedText& t : page.texts)
            EXPECT_EQ(t.text.Find("Obokat"), -1);
}

TEST_F(StatementPrintTest, EnglishPrintsEnglishNamesExceptOnAccountRows)
{
    CBrRrTreeNodePtrList& bs = CashBalanceSheet(100, 50);
    const std::vector<CPrintedPage> pages = Run(bs, 64);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(pages[0].Has("Balance Sheet"));
    EXPECT_TRUE(pages[0].Has("Cash and bank"));
    EXPECT_TRUE(pages[0].Has("Total cash and bank"));
    EXPECT_TRUE(pages[0].Has("1910 Konto 1910"));
    EXPECT_FALSE(pages[0].Has("Kassa och bank"));
}

TEST_F(StatementPrintTest, PageTitles)
{
    CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
    Chart(5010, 1000, 800);
    Row(rr, 0, "RESULTATRÄKNING", BRRR_TOP_HEADING);
    Row(rr, 1, "Övriga externa kostnader", BRRR_HEADING, "5000..6999");
    AccountRow(rr, 2, 5010);
    End(rr);
    // 5 is 1 + 4, the rounded income statement, and 65 is 1 + 64, the English one.
    EXPECT_TRUE(Run(rr, 5)[0].Has("Resultaträkning"));
    EXPECT_TRUE(Run(rr, 65)[0].Has("Income Statement"));
    {
        // The scope object keeps the preview title in force for the length of the block. It
        // replaces the title of the rounded statement, while the plain report stays
        // Resultatrapport. Leaving the block ends the preview, which the two checks after it
        // confirm.
        CTemplatePreviewScope preview("Resultaträkning, förhandsgranskning");
        EXPECT_TRUE(Run(rr, 5)[0].Has("Resultaträkning, förhandsgranskning"));
        EXPECT_TRUE(Run(rr, 1)[0].Has("Resultatrapport"));
    }
    EXPECT_FALSE(GetStatementContext().m_TemplatePreview);
    EXPECT_FALSE(Run(rr, 5)[0].Has("Resultaträkning, förhandsgranskning"));
}

TEST_F(StatementPrintTest, StyleLevels)
{
    // With a table size of 10 and a heading size of 14, balance sheet headings at levels 0 and 1
    // come out at 12 and the other rows below at 10. The settings are shared, hence the reset at
    // the end of the test.
    CArStyleSettings& style = GetReportStyle();
    style.tableSize = 10;
    style.heading1Size = 14;
    struct Case
    {
        const char* name;
        bool balanceSheet;
        bool accountsHidden;
        int level;
        int kind;
        const char* text;
        int size;
        bool bold;
        bool italic;
    };
    // Balance sheet sums are bold at level 2 and normal at level 3. In the income statement a
    // level-1 heading is bold while the accounts are shown and loses its bold when they are
    // hidden, whereas the level-2 sum is bold with hidden accounts.
    const Case cases[] = {
        {"BS top heading", true, false, 0, BRRR_TOP_HEADING, "TILLGÅNGAR", 12, true, false},
        {"BS level-1 heading", true, false, 1, BRRR_HEADING, "Omsättningstillgångar", 12, true, false},
        {"BS level-2 heading", true, false, 2, BRRR_HEADING, "Kassa och bank", 10, true, true},
        // The equity headings print as the other headings of their level: "Eget kapital" as
        // "Kortfristiga skulder", "Bundet eget kapital" as "Kassa och bank".
        {"BS equity at level 1", true, false, 1, BRRR_HEADING, "Eget kapital", 12, true, false},
        {"BS equity at level 2", true, false, 2, BRRR_HEADING, "Bundet eget kapital", 10, true, true},
        {"BS sum at level 2", true, false, 2, BRRR_SUM, "Summa kassa och bank", 10, true, false},
        {"BS sum at level 3", true, false, 3, BRRR_SUM, "Summa aktier", 10, false, false},
        {"IS level-1 heading", false, false, 1, BRRR_HEADING, "Rörelsens kostnader", 10, true, false},
        {"IS level-1 hidden", false, true, 1, BRRR_HEADING, "Rörelsens kostnader", 10, false, false},
        {"IS level-2 sum", false, true, 2, BRRR_SUM, "Summa rörelsens kostnader", 10, true, false},
        {"IS level-2 heading", false, false, 2, BRRR_HEADING, "Handelsvaror", 10, false, false},
        {"IS level-3 row", false, false, 3, BRRR_HEADING, "Varor", 10, false, false},
        {"account row", true, false, 2, BRRR_ACCOUNT, "1910 Kassa", 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case leaves the row alone with the end row. Its subtree must be
        // empty, because a deeper heading below it can change the format, as the check after the
        // loop shows.
        CBrRrTreeNodePtrList list;
        CBrRrMallNodeInfo* row = Row(list, c.level, c.text, c.kind);
        End(list);
        const RowPrintFormat f = list.SetRowPrintFormat(row, c.balanceSheet, c.accountsHidden);
        EXPECT_EQ(f.size, c.size);
        EXPECT_EQ(f.bold, c.bold);
        EXPECT_EQ(f.italic, c.italic);
        EXPECT_EQ(f.rowHeight, 100);
        EXPECT_FALSE(f.ownSize || f.ownBold || f.ownItalic || f.ownRowHeight);
    }
    // A level-4 heading with a deeper heading in its subtree is italic; the row's own settings win.
    CBrRrTreeNodePtrList list;
    CBrRrMallNodeInfo* row = Row(list, 2, "Handelsvaror", BRRR_HEADING);
    Row(list, 3, "Varor", BRRR_HEADING);
    End(list);
    EXPECT_TRUE(list.SetRowPrintFormat(row, false, false).italic);
    row->m_FontSize = 8;
    row->m_FontBold = 1;
    // Zero is an explicit choice of upright text and not the unset state: ownItalic becomes true
    // and the italic of the style is overruled, though styleItalic still reports it.
    row->m_FontItalic = 0;
    row->m_RowHeight = 150;
    const RowPrintFormat own = list.SetRowPrintFormat(row, false, false);
    EXPECT_EQ(own.size, 8);
    EXPECT_TRUE(own.bold);
    EXPECT_FALSE(own.italic);
    EXPECT_TRUE(own.styleItalic);
    EXPECT_EQ(own.rowHeight, 150);
    EXPECT_TRUE(own.ownSize && own.ownBold && own.ownItalic && own.ownRowHeight);
    ResetReportStyleSets();
}

TEST_F(StatementPrintTest, SummaryLinesOfThePlainAndTheK2IncomeStatement)
{
    struct Case
    {
        const char* name;
        bool k2;
        int flags;
        bool deepAccounts; // the costs' accounts one level further down, below a sub-heading
        int externalSums;  // "Summa Övriga externa kostnader"
    };
    // Whether a heading gets a summary line depends on the form and on the depth of its accounts.
    // The plain report adds one for accounts at level 2 but not at level 3, and the rounded K2
    // statement adds one at both depths. Leaving the accounts out, or rounding outside K2, gives
    // none.
    const Case cases[] = {
        {"plain report", false, 1, false, 1},
        {"plain report, accounts at level 3", false, 1, true, 0},
        {"K2 plain report takes the plain rule", true, 1, false, 1},
        {"K2 rounded with accounts", true, 5, false, 1},
        {"K2 rounded with accounts at level 3", true, 5, true, 1},
        {"K2 without accounts", true, 7, false, 0},
        {"rounded, not K2", false, 5, false, 0},
        {"plain without accounts", false, 3, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetStatementContext();
        // The chart outlives a case just as the template does; both are emptied so that every case
        // starts from the same three accounts.
        GetKontoHanterare().Clear();
        GetBokfData().m_Framework = c.k2 ? FRAMEWORK_K2 : 0;
        GetBokfData().SetPeriodType(c.k2 ? PERIODTYPE_ANNUAL : 0);
        CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
        Chart(5010, 1000, 800);
        Chart(6110, 2000, 700);
        Chart(7010, 4000, 3000);
        Row(rr, 0, "RESULTATRÄKNING", BRRR_TOP_HEADING);
        Row(rr, 1, "Övriga externa kostnader", BRRR_HEADING, "5000..6999");
        if (c.deepAccounts)
            Row(rr, 2, "Lokalkostnader", BRRR_HEADING, "5000..6999");
        // With deepAccounts the level-2 sub-heading is the one directly above the accounts, so the
        // summary line is named after it: Summa Lokalkostnader.
        AccountRow(rr, c.deepAccounts ? 3 : 2, 5010);
        AccountRow(rr, c.deepAccounts ? 3 : 2, 6110);
        Row(rr, 1, "Personalkostnader", BRRR_HEADING, "7000..7699");
        AccountRow(rr, 2, 7010);
        Row(rr, 1, "Summa kostnader", BRRR_SUM);
        End(rr);

        const std::vector<CPrintedPage> pages = Run(rr, c.flags);
        ASSERT_FALSE(pages.empty());
        int external = 0;
        bool personnel = false;
        for (const CPrintedPage& page : pages)
            for (const CPlacedText& t : page.texts) {
                // Either caption counts, and each match adds one. A summary line printed both for
                // the sub-heading and for the heading above it would give 2 and fail against the
                // expected 1.
                external += t.text == "Summa Övriga externa kostnader" || t.text == "Summa Lokalkostnader";
                personnel |= t.text == "Summa Personalkostnader";
            }
        EXPECT_EQ(external, c.externalSums);
        EXPECT_FALSE(personnel) << "one account makes no summary line";
        // Only the rounded cases are compared here, since the amounts are written without
        // decimals: 1000 + 2000 becomes -3 000 and 800 + 700 becomes -1 500.
        if (c.externalSums && (c.flags & 4)) {
            const char* line = c.deepAccounts ? "Summa Lokalkostnader" : "Summa Övriga externa kostnader";
            EXPECT_EQ(LineTexts(pages[0], line), (Texts{line, "-3 000", "-1 500"})) << "rounded like the rows";
        }
    }
    GetBokfData().m_Framework = 0;
    GetBokfData().SetPeriodType(0);
}

TEST_F(StatementPrintTest, NoteNumbersPrintInTheNoteColumnOfTheRoundedStatement)
{
    CBrRrTreeNodePtrList& bs = CashBalanceSheet(1234.5, 100);
    // The row is looked up for its id, because a note in the report text below refers to its row
    // by that number and not by the caption.
    const CBrRrMallNodeInfo* cash = bs.FindRowByText("Kassa och bank");
    ASSERT_NE(cash, nullptr);
    // Notes 1 and 2 both name the cash heading.
    const std::string report = "\\FORMATVERSION \"133\" \\DATAFIL \"1\" \"B\"\r\n"
                               "\\RUB1 \"Not A\" \\NOTDEF \"" + std::to_string(cash->RowId()) + "\" \\ALT* \"a\"\r\n"
                               "\\RUB1 \"Not B\" \\NOTDEF \"" + std::to_string(cash->RowId()) + "\" \\ALT* \"a\"\r\n";
    CReportBuilder builder;
    builder.Reset(0);
    ASSERT_EQ(ParseReportBytes(report, "ArDok.bin", builder), 1);
    CReportCtrl ctrl;
    ctrl.SetDataDocument(builder.TakeDocument());
    // The control is installed before Run because the printout takes its note numbers from the
    // current report control.
    CReportCtrl* previous = SetReportCtrl(&ctrl);

    std::vector<CPrintedPage> pages = Run(bs, 6);
    ASSERT_FALSE(pages.empty());
    // Two notes on one row are joined by a comma into a single text, which stands between the
    // caption and the amounts.
    EXPECT_EQ(LineTexts(pages[0], "Kassa och bank"), (Texts{"Kassa och bank", "1,2", "1 235", "100"}));
    ExpectRightAt(pages[0], "Kassa och bank", "1,2", 60);
    // The plain report has no note column.
    pages = Run(bs, 0);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(LineTexts(pages[0], "Kassa och bank"), (Texts{"Kassa och bank"}));
    SetReportCtrl(previous);
}

// A sum's caption and its amounts print in one weight, and a note number in the size of the row's
// amounts, on the plain and on the rounded statement.
TEST_F(StatementPrintTest, ASumPrintsInOneWeightAndANoteNumberInTheSizeOfItsRow)
{
    CBrRrTreeNodePtrList& bs = CashBalanceSheet(1234.5, 100);
    const CBrRrMallNodeInfo* cash = bs.FindRowByText("Kassa och bank");
    ASSERT_NE(cash, nullptr);
    const std::string report = "\\FORMATVERSION \"133\" \\DATAFIL \"1\" \"B\"\r\n"
                               "\\RUB1 \"Not A\" \\NOTDEF \"" + std::to_string(cash->RowId()) + "\" \\ALT* \"a\"\r\n";
    CReportBuilder builder;
    builder.Reset(0);
    ASSERT_EQ(ParseReportBytes(report, "ArDok.bin", builder), 1);
    CReportCtrl ctrl;
    ctrl.SetDataDocument(builder.TakeDocument());
    // Declared after ctrl and therefore destroyed before it: the previous control is back in place
    // by the time ctrl goes, also when an ASSERT returns early.
    struct Restore
    {
        CReportCtrl* previous;
        ~Restore() { SetReportCtrl(previous); }
    } restore{SetReportCtrl(&ctrl)};
    for (int flags : {0, 6}) {
        SCOPED_TRACE(flags);
        const std::vector<CPrintedPage> pages = Run(bs, flags);
        ASSERT_FALSE(pages.empty());
        int sums = 0;
        for (const CPlacedText& caption : pages[0].texts) {
            // Case is ignored so that both "Summa kassa och bank" and "SUMMA TILLGÅNGAR" are taken
            // as sums.
            if (caption.text.Left(6).CompareNoCase("Summa ") != 0)
                continue;
            ++sums;
            const std::vector<const CPlacedText*> line = pages[0].LineOf(caption);
            EXPECT_GT(line.size(), 1u) << caption.text;
            for (const CPlacedText* t : line)
                EXPECT_EQ(t->font.lfWeight, caption.font.lfWeight) << caption.text << ": " << t->text;
        }
        // Without this check a page that has no sum rows would pass the loop with nothing
        // compared.
        EXPECT_GT(sums, 0);
        if (flags == 6) {
            const CPlacedText* row = pages[0].Find("Kassa och bank");
            ASSERT_NE(row, nullptr);
            const std::vector<const CPlacedText*> line = pages[0].LineOf(*row);
            ASSERT_EQ(line.size(), 4u);  // the caption, the note, the two amounts
            EXPECT_EQ(line[1]->text, CString("1"));
            EXPECT_EQ(line[1]->font.lfHeight, line[2]->font.lfHeight);
            EXPECT_EQ(line[1]->font.lfHeight, line[3]->font.lfHeight);
        }
    }
}

// ---- column headings and captions -------------------------------------------------------------

TEST_F(StatementPrintTest, TheBalanceSheetIsHeadedByItsBalanceDatesTheIncomeStatementByItsPeriods)
{
    // The fixture's years: 2023 and 2022, each a calendar year.
    CBrRrTreeNodePtrList& bs = CashBalanceSheet(500, 400);
    CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
    Chart(3010, -1000, -800);
    Row(rr, 0, "RESULTATRÄKNING", BRRR_TOP_HEADING);
    Row(rr, 1, "Nettoomsättning", BRRR_HEADING, "3000..3799");
    AccountRow(rr, 2, 3010);
    End(rr);
    struct Case
    {
        CBrRrTreeNodePtrList* list;
        int flags;
        // True where the columns show the start dates too. Their text ends in a hyphen, as the end
        // date continues it on the line below.
        bool periods;
    };
    for (const Case& c : {Case{&bs, 4, false}, Case{&bs, 6, false}, Case{&bs, 0, false}, Case{&rr, 5, true},
                          Case{&rr, 1, true}}) {
        SCOPED_TRACE(c.flags);
        const std::vector<CPrintedPage> pages = Run(*c.list, c.flags);
        ASSERT_FALSE(pages.empty());
        const CPrintedPage& page = pages[0];
        ASSERT_TRUE(page.Has("2023-12-31"));
        ASSERT_TRUE(page.Has("2022-12-31"));
        EXPECT_NEAR(page.Find("2023-12-31")->rect.right, m_x[81], 30);
        EXPECT_NEAR(page.Find("2022-12-31")->rect.right, m_x[98], 30);
        EXPECT_EQ(page.Has("2023-01-01-"), c.periods);
        EXPECT_EQ(page.Has("2022-01-01-"), c.periods);
    }
}

TEST_F(StatementPrintTest, ALongCaptionWrapsWithinItsColumnAndItsAmountsStandOnItsLastLine)
{
    const CString caption = "Av- och nedskrivningar av materiella och immateriella anläggningstillgångar";
    CBrRrTreeNodePtrList& rr = GetIncomeStatementTemplate();
    Chart(7830, 9000, 8000);
    Row(rr, 0, "RESULTATRÄKNING", BRRR_TOP_HEADING);
    Row(rr, 1, caption, BRRR_HEADING, "7800..7899");
    AccountRow(rr, 2, 7830);
    End(rr);
    // As the annual report prints it: rounded, the accounts left out.
    const std::vector<CPrintedPage> pages = Run(rr, 7);
    ASSERT_FALSE(pages.empty());
    const CPrintedPage& page = pages[0];
    // The caption's pieces at the left margin, top to bottom, make the whole caption again.
    std::vector<const CPlacedText*> pieces;
    // Pieces are recognised as parts of the caption that start at the left margin, within a
    // tolerance of 30. Empty texts are left out, since an empty string would be found in any
    // caption.
    for (const CPlacedText& t : page.texts)
        if (t.rect.left <= m_x[0] + 30 && caption.Find(t.text) >= 0 && !t.text.IsEmpty())
            pieces.push_back(&t);
    ASSERT_GE(pieces.size(), 2u);
    CString joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // A line break takes the place of a space, so joining the pieces with one space has to
        // give the caption back. A lost or shortened word, or a break inside a word, would show in
        // the comparison.
        joined += (i ? " " : "") + pieces[i]->text;
        EXPECT_EQ(pieces[i]->text.Find("..."), -1) << pieces[i]->text.GetString();
        // The caption has to stay clear of the amount columns, so no piece may reach past position
        // 66.
        EXPECT_LE(pieces[i]->rect.right, m_x[66]) << pieces[i]->text.GetString();
        if (i) {
            EXPECT_GT(pieces[i]->rect.top, pieces[i - 1]->rect.top);
        }
    }
    EXPECT_EQ(joined, caption);
    EXPECT_EQ(LineTexts(page, pieces.back()->text), (Texts{pieces.back()->text, "-9 000", "-8 000"}));
}

} // namespace
