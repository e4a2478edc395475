/*
 * Lays out the ledger from a small set of accounts and transactions built in memory, then checks
 * the printed pages text by text, with column edges, strike-out and underline. A test fills the
 * accounts and the transaction stores first and adds the ledger to a print job after that; Layout
 * then gives back the pages as placed texts. The checks find an account number and read downwards
 * from its height, because labels such as "Utgående saldo" recur from account to account. The last
 * test writes the job to a PDF file instead and reads that back with command-line tools.
 */
#include "PdfTestSupport.h"
#include "PrintoutTestSupport.h"

#include "print/HuvudBok.h"
#include "print/PdfExport.h"

#include <cmath>
#include <filesystem>

namespace {

class HuvudBokTest : public PrintoutTest
{
protected:
    // A small closing: cash with a voucher and a closing transaction, a bank account with a
    // removed and an added voucher row, sales, an expense and a sub-account without rows.
    void BuildClosing()
    {
        // The last argument is the balance, with credit as a negative number. It already includes
        // the vouchers but not the closing transactions: cash at 5000 less the 2000 of A1 gives
        // the opening balance 3000, and the 500 credited by B1 brings the closing balance to 4500.
        Account(1910, "Kassa", 5000);
        Account(1930, "Bank", 400);
        Account(3010, "Försäljning", -2300);
        Account(6110, "Kontorsmateriel", 0);
        Account(1510, "Kundfordringar", 0);
        Account(191010, "Kassa, delkonto", 100);
        // The accounts above are added out of number order, with 191010 last, so they are sorted
        // before a test prints them.
        GetKontoHanterare().SortAccounts();
        CTransHanterare& vouchers = GetVoucherStore();
        // Month and day follow the voucher number, so 3, 1 prints as 2023-03-01. Each row holds
        // account, debit and credit.
        Transaction(vouchers, "A", 1, 3, 1, "Kontantförsäljning", {{1910, 2000, 0}, {3010, 0, 2000}});
        // The bank's balance of 400 counts the added 300 but not the removed 100, which makes its
        // opening balance 100. The row's own text is joined to the voucher text, as in
        // "Rättelse/ny rad".
        Transaction(vouchers, "A", 2, 4, 2, "Rättelse",
                    {{1930, 100, 0, ROWKIND_REMOVED}, {1930, 300, 0, ROWKIND_ADDED, "ny rad"}, {3010, 0, 300}});
        Transaction(GetClosingTransStore(), "B", 1, 12, 31, "Periodisering", {{1910, 0, 500}, {6110, 500, 0}});
    }

    static std::vector<CString> Texts(const std::vector<const CPlacedText*>& line)
    {
        std::vector<CString> out;
        for (const CPlacedText* t : line)
            out.push_back(t->text);
        return out;
    }

    // The line that begins with the label, below the given height.
    std::vector<const CPlacedText*> Line(const CPrintedPage& page, const char* label, int after)
    {
        // Passing the top of an account's line as the height skips the same label in the accounts
        // above it. A label that is not found gives an empty line, which the loops check before
        // they use its first text.
        const CPlacedText* t = page.Find(label, after);
        return t ? page.LineOf(*t) : std::vector<const CPlacedText*>();
    }
};

TEST_F(HuvudBokTest, ColumnsSumsAndBalancesOfEachAccount)
{
    BuildClosing();
    CHuvudBok ledger;
    CPrintHandler job;
    job.AddWithHeader(&ledger, 0);
    job.AddPrintDataRef(&ledger, 0);
    std::vector<CPrintedPage> pages = Layout(job);
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& page = pages[0];

    // The page header and the column titles.
    EXPECT_TRUE(page.Has("Huvudbok"));
    EXPECT_TRUE(page.Has("Sida: 1"));
    EXPECT_TRUE(page.Has("Utskrivet: 2024-02-15"));
    EXPECT_TRUE(page.Has("Exempelbolaget AB"));
    EXPECT_TRUE(page.Has("556677-8899"));
    EXPECT_TRUE(page.Has("Period:2023-01-01 - 2023-12-31"));
    EXPECT_TRUE(page.Has("Verifikationsdatum: 2023-12-31"));
    const CPlacedText* vernr = page.Find("Vernr");
    ASSERT_NE(vernr, nullptr);
    EXPECT_EQ(Texts(page.LineOf(*vernr)),
              (std::vector<CString>{"Vernr", "Datum", "Text/Transaktionsinfo", "Debet", "Kredit"}));
    // Left-aligned titles are checked by their left edge and the amount titles by their right
    // edge, since that is where the figures below them line up. All but the first may differ by 3
    // units.
    EXPECT_EQ(vernr->rect.left, X(job, 0));
    EXPECT_NEAR(page.Find("Datum")->rect.left, X(job, 10), 3);
    EXPECT_NEAR(page.Find("Text/Transaktionsinfo")->rect.left, X(job, 24), 3);
    EXPECT_NEAR(page.Find("Debet")->rect.right, X(job, 83), 3);
    EXPECT_NEAR(page.Find("Kredit")->rect.right, X(job, 100), 3);

    // Cash: opening balance = book balance less the year's vouchers; the voucher row and the
    // closing transaction in date order; the opening balance counted into the sums.
    const CPlacedText* cash = page.Find("1910");
    ASSERT_NE(cash, nullptr);
    int y = cash->rect.top;
    EXPECT_EQ(Texts(page.LineOf(*cash)), (std::vector<CString>{"1910", "Kassa"}));
    struct Expected
    {
        const char* first;
        std::vector<CString> texts;
        std::vector<int> rightEdges;  // the amounts' columns in percent
    };
    // The debit sum is the opening balance plus A1, 3000 + 2000 = 5000, and the credit sum is the
    // 500 of B1. The label "Summa" stands on a line of its own above the two sums.
    const Expected cashLines[] = {
        {"Ingående saldo", {"Ingående saldo", "3 000,00"}, {83}},
        {"A1", {"A1", "2023-03-01", "Kontantförsäljning", "2 000,00"}, {83}},
        {"B1", {"B1", "2023-12-31", "Periodisering", "500,00"}, {100}},
        {"Summa", {"Summa"}, {}},
        {"5 000,00", {"5 000,00", "500,00"}, {83, 100}},
        {"Utgående saldo", {"Utgående saldo", "4 500,00"}, {83}},
    };
    // Each search starts at the height of the line found before it, so the loop proves the order
    // of the lines as well as their texts.
    for (const Expected& e : cashLines)
    {
        std::vector<const CPlacedText*> line = Line(page, e.first, y);
        ASSERT_FALSE(line.empty()) << e.first;
        EXPECT_EQ(Texts(line), e.texts) << e.first;
        // The amounts are the last texts of a line, so the index counts from the end: A1 has four
        // texts and one edge, which gives 4 - 1 + 0 = 3, while the sum line has two of each and
        // starts at 0.
        for (size_t i = 0; i < e.rightEdges.size(); ++i)
            EXPECT_NEAR(line[line.size() - e.rightEdges.size() + i]->rect.right, X(job, e.rightEdges[i]), 3)
                << e.first;
        y = line.front()->rect.top;
    }

    // The bank: the removed row struck out and left out of the sums, the added row underlined.
    const CPlacedText* bank = page.Find("1930");
    ASSERT_NE(bank, nullptr);
    // Voucher A2 prints two lines for the bank, the removed row first. The search for the added
    // row therefore starts from the height of the removed one.
    std::vector<const CPlacedText*> removed = Line(page, "A2", bank->rect.top);
    ASSERT_EQ(Texts(removed), (std::vector<CString>{"A2", "2023-04-02", "Rättelse", "100,00"}));
    EXPECT_TRUE(removed[0]->font.lfStrikeOut);
    std::vector<const CPlacedText*> added = Line(page, "A2", removed[0]->rect.top);
    ASSERT_EQ(Texts(added), (std::vector<CString>{"A2", "2023-04-02", "Rättelse/ny rad", "300,00"}));
    EXPECT_TRUE(added[0]->font.lfUnderline);
    EXPECT_FALSE(added[0]->font.lfStrikeOut);
    EXPECT_EQ(Texts(Line(page, "Ingående saldo", bank->rect.top)), (std::vector<CString>{"Ingående saldo", "100,00"}));
    EXPECT_EQ(Texts(Line(page, "Utgående saldo", bank->rect.top)), (std::vector<CString>{"Utgående saldo", "400,00"}));
    // The sum line follows the underlined row, so this shows that the underline does not carry
    // over to it.
    EXPECT_FALSE(Line(page, "Summa", bank->rect.top).front()->font.lfUnderline);

    // Sales end in the credit column; an account without rows prints its balance alone; one
    // without rows or balance is left out.
    const CPlacedText* sales = page.Find("3010");
    ASSERT_NE(sales, nullptr);
    // The vouchers credit 2000 + 300 = 2300, the whole balance of the account. A credit balance
    // prints without a minus sign, and only the column tells it from a debit.
    std::vector<const CPlacedText*> salesEnd = Line(page, "Utgående saldo", sales->rect.top);
    EXPECT_EQ(Texts(salesEnd), (std::vector<CString>{"Utgående saldo", "2 300,00"}));
    EXPECT_NEAR(salesEnd.back()->rect.right, X(job, 100), 3);
    const CPlacedText* sub = page.Find("191010");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(Texts(Line(page, "Ingående saldo", sub->rect.top)), (std::vector<CString>{"Ingående saldo", "100,00"}));
    EXPECT_FALSE(page.Has("1510"));
    // This line belongs to the printout limited to closing transactions, which the next test asks
    // for.
    EXPECT_FALSE(page.Has("Saldo före bokslutstrans."));
}

TEST_F(HuvudBokTest, OnlyClosingTransactionsForOneAccountAndItsSubAccounts)
{
    BuildClosing();
    CHuvudBok ledger;
    auto* options = new CHuvudBokPrintInfoStruct;
    options->m_onlyClosingTransactions = true;
    // Only the first account is set. That selects 1910 and its sub-accounts, not everything from
    // 1910 upwards, as the missing 1930 and 3010 show.
    options->m_firstAccount = 1910;
    CPrintDocument job(1, 0);
    job.AddWithHeader(&ledger, 0);
    job.AddPrintDataRefInfo(&ledger, options);
    std::vector<CPrintedPage> pages = Layout(job);
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& page = pages[0];
    EXPECT_FALSE(page.Has("1930"));
    EXPECT_FALSE(page.Has("3010"));
    EXPECT_FALSE(page.Has("A1"));

    const CPlacedText* cash = page.Find("1910");
    ASSERT_NE(cash, nullptr);
    int y = cash->rect.top;
    // Voucher A1 is not listed, but its 2000 still counts: the balance before the closing
    // transactions is 3000 + 2000 = 5000. B1 then takes it down to 4500.
    const std::vector<CString> expected[] = {
        {"Ingående saldo", "3 000,00"},
        {"Saldo före bokslutstrans.", "5 000,00"},
        {"B1", "2023-12-31", "Periodisering", "500,00"},
        {"5 000,00", "500,00"},
        {"Utgående saldo", "4 500,00"},
    };
    for (const std::vector<CString>& e : expected)
    {
        std::vector<const CPlacedText*> line = Line(page, e.front(), y);
        ASSERT_FALSE(line.empty()) << e.front().GetString();
        EXPECT_EQ(Texts(line), e);
        y = line.front()->rect.top;
    }
    // The six-digit sub-account counts by its first four digits.
    EXPECT_TRUE(page.Has("191010"));
}

TEST_F(HuvudBokTest, NotBookedTransactionsCanBeLeftOut)
{
    Account(2440, "Leverantörsskulder", -800);
    CTrans* t = Transaction(GetClosingTransStore(), "BE", 1, 12, 31, "Intern", {{2440, 0, 200}});
    // The mark is set on the stored transaction after it is created. Without the option below, its
    // 200 would also count and the closing balance would be 1300.
    t->SetBokforesEj();
    Transaction(GetClosingTransStore(), "B", 2, 12, 31, "Bokförs", {{2440, 0, 300}});
    CHuvudBok ledger;
    auto* options = new CHuvudBokPrintInfoStruct;
    options->m_leaveOutNotBooked = true;
    CPrintDocument job(1, 0);
    job.AddWithHeader(&ledger, 0);
    job.AddPrintDataRefInfo(&ledger, options);
    std::vector<CPrintedPage> pages = Layout(job);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FALSE(pages[0].Has("Intern"));
    EXPECT_TRUE(pages[0].Has("Bokförs"));
    // Only the booked row counts: 800 credit opening plus 300.
    const CPlacedText* sum = pages[0].Find("Utgående saldo");
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(Texts(pages[0].LineOf(*sum)), (std::vector<CString>{"Utgående saldo", "1 100,00"}));
}

TEST_F(HuvudBokTest, AccountsAreKeptTogetherAcrossPageBreaks)
{
    // Enough accounts for several pages, each with two voucher rows.
    for (int i = 0; i < 30; ++i)
    {
        CString name;
        name.Format("Intäktskonto %d", i + 1);
        Account(3000 + i, name, -1000.0 * (i + 1));
        // The two vouchers of an account credit 400 and 600 times (i + 1), together its whole
        // balance, so each opening balance is zero. The days stay within 1 to 28 and are valid in
        // every month.
        Transaction(GetVoucherStore(), "A", i + 1, 1 + i % 12, 1 + i % 28, "Faktura",
                    {{3000 + i, 0, 400.0 * (i + 1)}, {1510, 400.0 * (i + 1), 0}});
        Transaction(GetVoucherStore(), "A", 100 + i, 1 + i % 12, 2 + i % 27, "Faktura",
                    {{3000 + i, 0, 600.0 * (i + 1)}, {1510, 600.0 * (i + 1), 0}});
    }
    CHuvudBok ledger;
    auto* options = new CHuvudBokPrintInfoStruct;
    // The range keeps out 1510, which has a row in every voucher here.
    options->m_firstAccount = 3000;
    options->m_lastAccount = 3999;
    CPrintDocument job(1, 0);
    job.AddWithHeader(&ledger, 0);
    job.AddPrintDataRefInfo(&ledger, options);
    std::vector<CPrintedPage> pages = Layout(job);
    ASSERT_GE(pages.size(), 3u);
    int accounts = 0;
    for (size_t p = 0; p < pages.size(); ++p)
    {
        const CPrintedPage& page = pages[p];
        CString pageText;
        pageText.Format("Sida: %d", static_cast<int>(p) + 1);
        EXPECT_TRUE(page.Has(pageText)) << p;
        EXPECT_TRUE(page.Has("Vernr")) << p;
        // Every account that starts on a page ends on it.
        int starts = 0, ends = 0;
        for (const CPlacedText& t : page.texts)
        {
            // An account heading is recognised by its form: four characters beginning with 3, at
            // the left edge of the page. Voucher numbers share that edge but begin with A.
            if (t.text.GetLength() == 4 && t.text[0] == '3' && t.rect.left == X(job, 0))
                ++starts;
            if (t.text == "Utgående saldo")
                ++ends;
        }
        // The first page that split an account would have one start more than it has ends, so
        // comparing page by page finds the break.
        EXPECT_EQ(starts, ends) << "page " << p + 1;
        EXPECT_GT(starts, 0) << "page " << p + 1;
        accounts += starts;
    }
    // The total shows that no account was lost or had its heading repeated on a later page.
    EXPECT_EQ(accounts, 30);
    EXPECT_FALSE(pages[0].Has("1510"));
}

TEST_F(HuvudBokTest, TheLedgerAsPdfWithAPictureOfItsFirstPage)
{
    BuildClosing();
    // The twelve receipts below credit this account with 150 * (1 + 2 + ... + 12) = 11700, so its
    // opening balance is zero.
    Account(2440, "Leverantörsskulder", -11700);
    for (int i = 0; i < 12; ++i)
    {
        CString name;
        name.Format("Övriga externa kostnader %d", i + 1);
        Account(6200 + i, name, 150.0 * (i + 1));
        Transaction(GetVoucherStore(), "A", 10 + i, 5, 1 + i, "Kvitto från leverantör",
                    {{6200 + i, 150.0 * (i + 1), 0}, {2440, 0, 150.0 * (i + 1)}});
    }
    CMeasuringSpooler printer;
    CTestFolder folder;
    CHuvudBok ledger;
    CPrintHandler job;
    job.AddWithHeader(&ledger, 0);
    job.AddPrintDataRef(&ledger, 0);
    job.m_bAskPrinter = 0;
    // The job must be laid out before the export, which takes its pages from the same job. The
    // page count of the file is compared with the stored pages.
    ASSERT_TRUE(job.PrintWithDialog());
    std::string file = folder.File("Huvudbok.pdf");
    CString path = file.c_str();
    ASSERT_TRUE(ExportPagesToPdf(job, false, false, &path, nullptr, true));
    EXPECT_EQ(PdfInfoValue(file, "Pages"), std::to_string(job.Storage().m_pages.size()));
    std::string text = RunTool("pdftotext", {"-layout", file, "-"});
    // pdftotext writes UTF-8, so the expected words are converted first; otherwise the Swedish
    // letters would not match byte for byte.
    for (const char* expected : {"Huvudbok", "Försäljning", "Ingående saldo", "Utgående saldo", "Övriga externa"})
        EXPECT_NE(text.find(AnsiToUtf8(expected)), std::string::npos) << expected;

    // Every amount of the cash account ends at its column.
    const CLinePrint& lp = job.Storage().m_linePrint;
    // Dividing by 20 turns twips into the points a PDF file measures in; 10772 twips, for example,
    // would be 538.6 points.
    double debitEdge = lp.XFromPercent(83) / 20.0, creditEdge = lp.XFromPercent(100) / 20.0;
    std::vector<CPdfWord> words = PdfWords(file);
    // The space between thousands splits an amount into two words, so "3 000,00" is found by its
    // last part, "000,00". The right edge of that part is also the edge of the whole amount.
    for (const char* amount : {"000,00", "500,00"})
        for (const CPdfWord& w : words)
        {
            if (w.page == 1 && w.text == amount)
            {
                EXPECT_TRUE(std::fabs(w.xMax - debitEdge) < 0.6 || std::fabs(w.xMax - creditEdge) < 0.6)
                    << amount << " ends at " << w.xMax;
            }
        }

    // A picture of the first page beside the test program, for a look with an image viewer.
    std::filesystem::path picture = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "huvudbok-sida1";
    // With -singlefile the tool adds only ".png" to the given name and no page number, which is
    // the name checked below.
    RunTool("pdftoppm", {"-png", "-r", "110", "-f", "1", "-l", "1", "-singlefile", file, picture.string()});
    EXPECT_TRUE(std::filesystem::exists(picture.string() + ".png"));
}

}  // namespace
