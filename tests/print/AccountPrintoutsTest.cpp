/*
 * Checks the printed account summary, the mapping tables and the field code listings by laying
 * them out and reading the texts back from the pages. Each test sets up accounts, and where needed
 * vouchers, names and schedules, runs a printout through a print job and compares whole lines,
 * with empty columns simply missing. Positions are compared only where spacing, alignment or
 * margins matter. The last two tests cover how several printouts share one job and how the page
 * header ends up in a real PDF.
 */
#include "PdfTestSupport.h"
#include "PrintoutTestSupport.h"
#include "TestFolder.h"

#include "data/MappingStore.h"
#include "print/KontoPr.h"
#include "print/PdfExport.h"
#include "print/KopplingPr.h"
#include "print/SRUPr.h"

#include <filesystem>
#include <map>
#include <memory>

namespace {

// Looks base accounts up in a map that the test fills. An unknown number returns false and leaves
// the entry untouched, and the printout then has only the number to show.
class CTestBaseChart : public CMappingStore
{
public:
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        auto it = names.find(number);
        if (it == names.end())
            return false;
        entry.number = number;
        entry.name = it->second;
        return true;
    }
    std::map<int, CString> names;
};

class CTestFieldCodes : public CFieldCodeTexts
{
public:
    CString GetSruCodeText(int code) override
    {
        if (code == 7201)
            return "Kassa och bank";
        // Codes other than 7201 get the base class's answer, so the tests see both a code with a
        // text and codes printed as bare numbers.
        return CFieldCodeTexts::GetSruCodeText(code);
    }
};

class CTestCollector : public CTaxReturnCollector
{
public:
    // Replaces what the caller's list held instead of adding to it.
    void Collect(std::vector<CSRUHuvudInfo>& out) override { out = entries; }
    std::vector<CSRUHuvudInfo> entries;
};

class AccountPrintoutsTest : public PrintoutTest
{
protected:
    void TearDown() override
    {
        // Both hooks were given the address of an object local to the test body, which is gone by
        // now, so they are cleared before anything else is taken down.
        SetFieldCodeTexts(nullptr);
        SetTaxReturnCollector(nullptr);
        PrintoutTest::TearDown();
    }

    std::vector<CPrintedPage> Run(CPrintData* printout, int value)
    {
        // The job ends with this method, while the printout belongs to the calling test and
        // outlives it. The header and the printout get the same value, which for the field code
        // listing picks the code: 1 for the first, 0 for the second.
        CPrintHandler job;
        job.AddWithHeader(printout, value);
        job.AddPrintDataRef(printout, value);
        std::vector<CPrintedPage> pages = Layout(job);
        // Kept for the alignment checks, because the job that can work out the right margin is
        // gone after the return.
        m_x100 = X(job, 100);
        return pages;
    }
    // Takes the result of a Find directly. A null pointer gives an empty list, so a missing text
    // fails the comparison instead of crashing the test.
    static std::vector<CString> Texts(const CPrintedPage& page, const CPlacedText* t)
    {
        std::vector<CString> out;
        if (t)
            for (const CPlacedText* o : page.LineOf(*t))
                out.push_back(o->text);
        return out;
    }
    // The texts from the first line that holds `from`, line by line, one text per line joined.
    static std::vector<CString> LinesFrom(const CPrintedPage& page, const char* from)
    {
        std::vector<CString> lines;
        const CPlacedText* start = page.Find(from);
        if (!start)
            return lines;
        // Texts are gathered by vertical position, and the map's order puts the lines from top to
        // bottom whatever order they were printed in. Within a line the page's own order is kept.
        std::map<int, CString> byTop;
        for (const CPlacedText& t : page.texts)
            if (t.rect.top >= start->rect.top)
            {
                // Tops within the same ten units count as one line: 1231 and 1238 both give 123.
                int top = t.rect.top / 10;
                CString& line = byTop[top];
                line += line.IsEmpty() ? t.text : "|" + t.text;
            }
        for (const auto& [top, text] : byTop)
            lines.push_back(text);
        return lines;
    }

    int m_x100 = 0;
};

TEST_F(AccountPrintoutsTest, SummaryWithOpeningBalancesClassesAndTheUnbookedResult)
{
    CKonto* cash = Account(1910, "Kassa", 1000, 700);
    cash->m_ReadyMark = 1;
    // Ready mark 2 prints as "Ändrad", mark 1 above as "Klar". The account has nothing this year
    // but 250 last year, which is enough to keep it in the summary.
    Account(1930, "Bank", 0, 250)->m_ReadyMark = 2;
    Account(1940, "Tomt konto", 0);
    Account(2440, "Leverantörsskulder", -400);
    Account(3010, "Försäljning", -2000)->m_BaseAccount = 3010;
    Account(6110, "Kontorsmateriel", 500)->m_BaseAccount = 6110;
    GetKontoHanterare().InvalidateTotals();
    Transaction(GetVoucherStore(), "A", 1, 3, 1, "Insättning", {{1910, 300, 0}, {3010, 0, 300}});
    Transaction(GetVoucherStore(), "A", 2, 3, 2, "Uttag", {{1910, 0, 100}, {6110, 100, 0}});
    // Closing entries go into a store of their own and show up in the second pair of debit and
    // credit columns, after the balance before closing.
    Transaction(GetClosingTransStore(), "B", 1, 12, 31, "Periodisering", {{6110, 200, 0}, {2440, 0, 200}});

    CKontoPr summary;
    std::vector<CPrintedPage> pages = Run(&summary, 0);
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& page = pages[0];
    EXPECT_TRUE(page.Has("Kontosammanställning"));
    EXPECT_EQ(Texts(page, page.Find("Konto")),
              (std::vector<CString>{"Konto", "Ing saldo", "Debet", "Kredit", "Saldo f. boksl.tr.", "Debet", "Kredit",
                                    "Utg saldo", "Utg saldo fg", "Klar"}));

    // book 1 000 - voucher debit 300 + voucher credit 100.
    EXPECT_EQ(Texts(page, page.Find("1910 Kassa")),
              (std::vector<CString>{"1910 Kassa", "800,00", "300,00", "100,00", "1 000,00", "1 000,00", "700,00", "Klar"}));
    EXPECT_EQ(Texts(page, page.Find("1930 Bank")), (std::vector<CString>{"1930 Bank", "250,00", "Ändrad"}));
    // The account's 500 is the balance before closing. Going back over the voucher gives 500 - 100
    // = 400 as opening balance, and going on with the closing entry gives 500 + 200 = 700.
    EXPECT_EQ(Texts(page, page.Find("6110 Kontorsmateriel")),
              (std::vector<CString>{"6110 Kontorsmateriel", "400,00", "100,00", "500,00", "200,00", "700,00"}));
    // Without a balance in either year an account is left out.
    EXPECT_FALSE(page.Has("1940 Tomt konto"));
    // Amounts stand right-aligned in their columns; the ready mark at the right margin.
    EXPECT_NEAR(page.Find("Klar", page.Find("1910 Kassa")->rect.top - 1)->rect.right, m_x100, 3);

    // An empty line before class 2 and 3, none before class 6.
    int y1930 = page.Find("1930 Bank")->rect.top;
    int y2440 = page.Find("2440 Leverantörsskulder")->rect.top;
    int y3010 = page.Find("3010 Försäljning")->rect.top;
    int y6110 = page.Find("6110 Kontorsmateriel")->rect.top;
    // Accounts 3010 and 6110 follow each other without a gap, so their distance is one line
    // height. An empty line before a class makes the distance twice that.
    int line = y6110 - y3010;
    EXPECT_GT(line, 0);
    EXPECT_EQ(y2440 - y1930, 2 * line);
    EXPECT_EQ(y3010 - y2440, 2 * line);

    // The result accounts total -2 000 + 700: a profit of 1 300 not yet booked.
    EXPECT_TRUE(page.Has("Obokat resultat 1 300,00 kr"));
    // The summary is printed across the sheet.
    EXPECT_GT(page.Find("Klar")->rect.right, 11906);
}

TEST_F(AccountPrintoutsTest, SummaryWithoutVouchersOrResultAndWithFewerColumns)
{
    Account(1910, "Kassa", 1000);
    Account(2440, "Leverantörsskulder", -1000);
    Account(1940, "Tomt konto", 0);
    // With both arguments false the debit and credit columns disappear, and an account without any
    // balance is printed after all.
    CKontoPr summary(false, false);
    std::vector<CPrintedPage> pages = Run(&summary, 0);
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& page = pages[0];
    EXPECT_EQ(Texts(page, page.Find("Konto")),
              (std::vector<CString>{"Konto", "Ing saldo", "Saldo f. boksl.tr.", "Utg saldo", "Utg saldo fg", "Klar"}));
    // No vouchers: no opening balance.
    EXPECT_EQ(Texts(page, page.Find("1910 Kassa")), (std::vector<CString>{"1910 Kassa", "1 000,00", "1 000,00"}));
    EXPECT_TRUE(page.Has("1940 Tomt konto"));
    // There are only balance accounts here, so no result remains to be booked and the line about
    // it must be missing.
    for (const CPlacedText& t : page.texts)
        EXPECT_EQ(t.text.Find("Obokat resultat"), -1);
}

TEST_F(AccountPrintoutsTest, MappingTableWithBaseChartNamesFieldCodesAndCreditMapping)
{
    auto chart = std::make_unique<CTestBaseChart>();
    // The names are filled in before the chart is handed over, since the pointer is empty after
    // the move. Account 1630 is left out on purpose of the lookup below: it prints as a bare
    // number.
    chart->names = {{1910, "Kassa"}, {2890, "Övriga kortfristiga skulder"}};
    GetBokfData().SetMappingTable(std::move(chart));
    CTestFieldCodes codes;
    SetFieldCodeTexts(&codes);
    CKonto* cash = Account(1910, "Kassa", 1200);
    cash->m_BaseAccount = 1910;
    cash->m_FieldCode1 = 7201;
    cash->m_FieldCode2 = 210;
    CKonto* tax = Account(1630, "Skattekonto", -300);
    tax->m_BaseAccount = 1630;
    tax->m_FieldCode1 = 7261;
    // A mapping for credit balances gives the account two lines, marked "Debet" and "Kredit",
    // where other accounts have one line without a mark. The balance stands on the first of them
    // only.
    tax->m_BaseAccountCredit = 2890;
    tax->m_FieldCode1Credit = 7369;
    // The tax account was added last but has the lowest number, and the table is expected in
    // number order.
    GetKontoHanterare().SortAccounts();

    CKopplingPr table;
    std::vector<CPrintedPage> pages = Run(&table, 0);
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& page = pages[0];
    EXPECT_TRUE(page.Has("Kopplingstabell"));
    EXPECT_EQ(LinesFrom(page, "1630 Skattekonto"),
              (std::vector<CString>{"Debet|1630 Skattekonto|1630|7261|-300,00",
                                    "Kredit|2890 Övriga kortfristiga skulder|7369",
                                    "1910 Kassa|1910 Kassa|Kassa och bank|210|1 200,00"}));
}

TEST_F(AccountPrintoutsTest, MappingByBaseAccountGroupsAndSums)
{
    CKonto* a = Account(1910, "Kassa", 100, 50);
    a->m_BaseAccount = 1910;
    CKonto* b = Account(19101, "Kassa 2", 200, 0);
    b->m_BaseAccount = 1910;
    CKonto* c = Account(1930, "Bank", 300, 0);
    c->m_BaseAccount = 1930;
    CKonto* d = Account(1940, "Noll", 0, 0);
    d->m_BaseAccount = 1940;
    // A negative balance goes to the base account for credit balances.
    CKonto* e = Account(1950, "Checkkredit", -80, 0);
    e->m_BaseAccount = 1950;
    e->m_BaseAccountCredit = 2350;

    // Five accounts give four rows: 1940 is zero in both years and is left out. Rows are ordered
    // by base account, so 19101 comes before 1930, next to the other account mapped to 1910.
    std::vector<CKopplingPrBasNummer::Row> rows = CKopplingPrBasNummer::BuildRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].key, 1910);
    EXPECT_EQ(rows[0].text, CString("1910 Kassa"));
    EXPECT_EQ(rows[1].text, CString("19101 Kassa 2"));
    EXPECT_EQ(rows[2].key, 1930);
    EXPECT_EQ(rows[3].key, 2350);

    CKopplingPrBasNummer byBase;
    std::vector<CPrintedPage> pages = Run(&byBase, 0);
    ASSERT_EQ(pages.size(), 1u);
    // The base account is printed only on the first row of its group. The two rows under 1910 are
    // followed by their sums, 100 + 200 = 300 and 50 + 0 = 50.
    EXPECT_EQ(LinesFrom(pages[0], "1910"),
              (std::vector<CString>{"1910|1910 Kassa|100,00|50,00", "19101 Kassa 2|200,00", "300,00|50,00",
                                    "1930|1930 Bank|300,00", "2350|1950 Checkkredit|-80,00"}));
    // A group of one row gets no sum, but the gap after it all the same.
    const CPrintedPage& page = pages[0];
    int bank = page.Find("1930")->rect.top, credit = page.Find("2350")->rect.top;
    int kassa = page.Find("1910")->rect.top, kassa2 = page.Find("19101 Kassa 2")->rect.top;
    // Measured inside a group, where the rows follow without a gap. Between groups 60 percent of a
    // line is added: a line of 240 units would put the next group 240 + 144 = 384 further down.
    int lineHeight = kassa2 - kassa;
    EXPECT_NEAR(credit - bank, lineHeight + lineHeight * 60 / 100, 2);
}

TEST_F(AccountPrintoutsTest, FieldCode1ListingGroupsAccountsAndListsThoseWithoutACode)
{
    CTestFieldCodes codes;
    SetFieldCodeTexts(&codes);
    Account(1910, "Kassa", 100)->m_FieldCode1 = 7201;
    Account(1930, "Bank", 250)->m_FieldCode1 = 7201;
    Account(1940, "Sparkonto", 0)->m_FieldCode1 = 7202;
    Account(2440, "Leverantörsskulder", -300)->m_FieldCode1 = 7365;
    Account(2990, "Utan kod", -50);
    // The balance is negative, so the account is listed under its credit code 7369 and not under
    // 7261.
    CKonto* tax = Account(1630, "Skattekonto", -20);
    tax->m_FieldCode1 = 7261;
    tax->m_BaseAccountCredit = 2890;
    tax->m_FieldCode1Credit = 7369;

    CSRUPr listing;
    std::vector<CPrintedPage> pages = Run(&listing, 1);
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& page = pages[0];
    EXPECT_TRUE(page.Has("Fältkod 1"));
    // Codes come in rising order, each with a heading, its accounts and a sum, such as 100 + 250 =
    // 350 for 7201. The heading is the code's text if there is one, otherwise the code itself.
    // Accounts without a code follow last, without a sum.
    EXPECT_EQ(LinesFrom(page, "ENLIGT KOPPLINGSTABELL:"),
              (std::vector<CString>{"ENLIGT KOPPLINGSTABELL:", "Kassa och bank", "1910 Kassa|100,00", "1930 Bank|250,00",
                                    "7201 Summa|350,00", "7365", "2440 Leverantörsskulder|-300,00", "7365 Summa|-300,00",
                                    "7369", "1630 Skattekonto|-20,00", "7369 Summa|-20,00", "SRU-kod saknas",
                                    "2990 Utan kod|-50,00"}));
    // A code whose accounts all have a zero balance prints nothing.
    EXPECT_FALSE(page.Has("7202"));
    // 700 is the font weight of bold type: the sums are bold, the account lines are not.
    EXPECT_TRUE(page.Find("7201 Summa")->font.lfWeight >= 700);
    EXPECT_FALSE(page.Find("1910 Kassa")->font.lfWeight >= 700);
    // No collector is set in this test, so there are no schedule values and their heading must be
    // missing too.
    EXPECT_FALSE(page.Has("ENLIGT BILAGA:"));
}

TEST_F(AccountPrintoutsTest, FieldCode2ListingWithTheSchedulesValuesAndDoubleCodes)
{
    CTestCollector collector;
    // Only the addresses are passed on, as two distinct owners of the entries below. Both
    // variables must therefore live until the listing has been laid out.
    int scheduleA = 0, scheduleB = 0;
    collector.entries = {{&scheduleA, "Bilaga 3", "Kundfordringar", "7251", CNum2(1000.0)},
                         {&scheduleA, "Bilaga 3", "Kundfordringar", "07251", CNum2(10.0)},
                         {&scheduleB, "Bilaga 5", "Skatter", "7251", CNum2(20.0)}};
    SetTaxReturnCollector(&collector);
    // 72517369: 7251 for a debit balance, 7369 for a credit balance.
    Account(1510, "Kundfordringar", 500)->m_FieldCode2 = 72517369;
    Account(1519, "Osäkra kundfordringar", -40)->m_FieldCode2 = 72517369;

    CSRUPr listing;
    std::vector<CPrintedPage> pages = Run(&listing, 0);
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& page = pages[0];
    EXPECT_TRUE(page.Has("Fältkod 2"));
    // Bilaga 3 has two entries but one heading, and "07251" keeps its zero in print. Code 7251 is
    // used by accounts and schedules alike, so its sum is followed by a line naming the schedules,
    // each once. Code 7369 occurs in no schedule and gets no such line.
    EXPECT_EQ(LinesFrom(page, "ENLIGT BILAGA:"),
              (std::vector<CString>{"ENLIGT BILAGA:", "Bilaga 3 Kundfordringar", "7251|1 000,00", "07251|10,00",
                                    "Bilaga 5 Skatter", "7251|20,00", "ENLIGT KOPPLINGSTABELL:", "7251",
                                    "1510 Kundfordringar|500,00", "7251 Summa|500,00",
                                    "Se även bilagorna:Kundfordringar, Skatter", "7369",
                                    "1519 Osäkra kundfordringar|-40,00", "7369 Summa|-40,00"}));
    EXPECT_FALSE(page.Has("SRU-kod saknas"));
}

TEST(SRUCodeOrderTest, PartsArePaddedBeforeTheyAreCompared)
{
    // As plain text "999" would come after "1000", and "2.5" after "2.10". Padding each part
    // between the dots to equal width makes 5 come before 10. Equal codes must answer false, as a
    // sort requires of its comparison.
    EXPECT_TRUE(CSRUPr::CodeTextBefore("999", "1000"));
    EXPECT_TRUE(CSRUPr::CodeTextBefore("2.5", "2.10"));
    EXPECT_FALSE(CSRUPr::CodeTextBefore("7201", "7201"));
    EXPECT_TRUE(CSRUPr::CodeTextBefore("A.1", "b.1"));
}

TEST_F(AccountPrintoutsTest, MappingPrintoutsGoIntoTheJobWithTheirHeaders)
{
    // With no job and nothing chosen the call returns false and shows exactly one message.
    EXPECT_FALSE(PrintMappingReports(nullptr, false, false, false, false, false, false));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, CString("Det fanns inget att skriva ut"));

    Account(1910, "Kassa", 100)->m_FieldCode1 = 7201;
    CPrintHandler job;
    // By account, field code 1 and by base account: the base-account table comes second.
    EXPECT_TRUE(PrintMappingReports(&job, true, false, true, true, false, true));
    // Each of the three printouts is preceded by its own header, so headers stand at 0, 2 and 4
    // and the printouts at 1, 3 and 5.
    ASSERT_EQ(job.GetItemCount(), 6);
    EXPECT_NE(dynamic_cast<CHeader*>(job.GetItem(0)), nullptr);
    EXPECT_NE(dynamic_cast<CKopplingPr*>(job.GetItem(1)), nullptr);
    EXPECT_NE(dynamic_cast<CKopplingPrBasNummer*>(job.GetItem(3)), nullptr);
    EXPECT_NE(dynamic_cast<CSRUPr*>(job.GetItem(5)), nullptr);
    EXPECT_EQ(job.GetItemParameter(5), 1) << "field code 1";
    std::vector<CPrintedPage> pages = Layout(job);
    // Each printout is a section of its own and starts on a page of its own.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[0].Has("Kopplingstabell"));
    EXPECT_TRUE(pages[1].Has("Kopplingstabell"));
    EXPECT_TRUE(pages[2].Has("Fältkod 1"));
    for (const CPrintedPage& page : pages)
        EXPECT_TRUE(page.Has("Sida: 1"));

    // Only the second field code: one field-code document with item flag 0.
    CPrintHandler second;
    EXPECT_TRUE(PrintMappingReports(&second, true, false, false, false, true, false));
    ASSERT_EQ(second.GetItemCount(), 2);
    EXPECT_NE(dynamic_cast<CSRUPr*>(second.GetItem(1)), nullptr);
    EXPECT_EQ(second.GetItemParameter(1), 0);
    // The header carries the same value as the printout it belongs to.
    EXPECT_EQ(second.GetItemParameter(0), 0);
}

// The page header on paper: its right-aligned lines end at the right margin, inside the sheet's
// printable width, with room to the paper's edge.
TEST_F(AccountPrintoutsTest, ThePageHeaderEndsAtTheRightMargin)
{
    Account(1910, "Kassa", 1000, 700);
    GetKontoHanterare().InvalidateTotals();
    CMeasuringSpooler printer;
    CTestFolder folder;
    CKontoPr summary;
    CPrintHandler job;
    job.AddWithHeader(&summary, 0);
    job.AddPrintDataRef(&summary, 0);
    job.m_bAskPrinter = 0;
    ASSERT_TRUE(job.PrintWithDialog());
    const std::string file = folder.File("Kontosammanstallning.pdf");
    CString path = file.c_str();
    ASSERT_TRUE(ExportPagesToPdf(job, false, false, &path, nullptr, true));
    // On Linux this link leads to the running test program. The picture of the first page is put
    // beside that program, outside the test folder, and no check below reads it.
    const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    RunTool("pdftoppm", {"-png", "-r", "90", "-f", "1", "-l", "1", "-singlefile", file, (here / "page-header-print").string()});
    // Twenty layout units make one PDF point, the unit of the word positions: a margin at 11000
    // would be 550 points.
    const double rightMargin = job.Storage().m_linePrint.XFromPercent(100) / 20.0;
    int seen = 0;
    // Picks out the page number and the print date in the header by their text; the date is
    // matched as a prefix, so a time after it does no harm.
    for (const CPdfWord& w : PdfWords(file))
        if (w.page == 1 && (w.text == "1" || w.text.rfind("2024-02-15", 0) == 0)) {
            ++seen;
            EXPECT_LE(w.xMax, rightMargin + 0.6) << w.text;
        }
    // Without this count the test would pass even if neither word were found on the page.
    EXPECT_GE(seen, 2);
}

}  // namespace
