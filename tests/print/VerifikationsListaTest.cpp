/*
 * Tests the printed list of transactions by laying it out into pages and looking up texts by
 * content and position. The fixture fills the closing's store with two accounts and ten
 * transactions, each with a text that identifies it. Run builds the print job, with or without
 * options, and returns the pages; Printed reduces them to the transaction texts in print order.
 * Tests that change a transaction or a company option do so before Run, since the layout reads the
 * data then.
 */
#include "PrintoutTestSupport.h"

#include "print/VerifikationsLista.h"

namespace {

class VerifikationsListaTest : public PrintoutTest
{
protected:
    void SetUp() override
    {
        PrintoutTest::SetUp();
        Account(1910, "Kassa", 1000);
        Account(6110, "Kontorsmateriel", 0);
        CTransHanterare& store = GetClosingTransStore();
        for (int n = 1; n <= 8; ++n)
        {
            CString text;
            text.Format("Transaktion %d", n);
            // Debit and credit are both 100 * n, so each transaction balances and its amount tells
            // its number.
            Transaction(store, "B", n, 12, 31, text, {{6110, 100.0 * n, 0}, {1910, 0, 100.0 * n}});
        }
        CTrans* internal = Transaction(store, "BE", 1, 12, 31, "Intern omföring", {{1910, 50, 0}, {6110, 0, 50}});
        // Marked by SetBokforesEj, this one is printed for selections 1 and 0 but not for 2.
        internal->SetBokforesEj();
        CTrans* unsaved = Transaction(store, "B", 9, 12, 31, "Aldrig sparad", {{1910, 1, 0}});
        // Appears in none of the expected lists, whatever the selection.
        unsaved->m_Stored = false;
        // Sorted once everything is added; the tests below rely on index 0 being B1.
        store.SortIndex(false);
    }

    // A null pointer prints the list without an options record, which takes the other call for
    // adding data.
    std::vector<CPrintedPage> Run(CVerListPrintInfoStruct* options)
    {
        CVerifikationsLista list;
        CPrintDocument job(1, 0);
        job.AddWithHeader(&list, 0);
        if (options)
            job.AddPrintDataRefInfo(&list, options);
        else
            job.AddPrintDataRef(&list, 0);
        return Layout(job);
    }

    // The text of the unsaved transaction is collected too, so that printing it by mistake fails
    // the comparison instead of passing unseen.
    static std::vector<CString> Printed(const std::vector<CPrintedPage>& pages)
    {
        std::vector<CString> texts;
        for (const CPrintedPage& p : pages)
            for (const CPlacedText& t : p.texts)
                if (t.text.Find("Transaktion") == 0 || t.text == "Intern omföring" || t.text == "Aldrig sparad")
                    texts.push_back(t.text);
        return texts;
    }
};

TEST_F(VerifikationsListaTest, SelectionsAndNumberRanges)
{
    struct Case
    {
        int selection;
        int first;  // 0: empty
        int last;
        std::vector<CString> printed;
    };
    // The range counts only when both ends are given: 5 to 7 prints three transactions, but 5 with
    // an empty end prints all eight. Selection 0 prints both kinds, the marked one last.
    const Case cases[] = {
        {2, 5, 7, {"Transaktion 5", "Transaktion 6", "Transaktion 7"}},
        {2, 5, 0, {"Transaktion 1", "Transaktion 2", "Transaktion 3", "Transaktion 4", "Transaktion 5",
                   "Transaktion 6", "Transaktion 7", "Transaktion 8"}},
        {1, 0, 0, {"Intern omföring"}},
        {0, 0, 0, {"Transaktion 1", "Transaktion 2", "Transaktion 3", "Transaktion 4", "Transaktion 5",
                   "Transaktion 6", "Transaktion 7", "Transaktion 8", "Intern omföring"}},
    };
    for (const Case& c : cases)
    {
        auto* options = new CVerListPrintInfoStruct;
        options->m_selection = c.selection;
        // Selection 1 has range fields of its own; the other selections go to the second pair.
        // References let the code below fill either pair.
        CInt& first = c.selection == 1 ? options->m_first1 : options->m_first2;
        CInt& last = c.selection == 1 ? options->m_last1 : options->m_last2;
        // An end of 0 leaves the field untouched, which is not the same as setting it to 0.
        if (c.first)
            first.SetValue(c.first);
        if (c.last)
            last.SetValue(c.last);
        EXPECT_EQ(Printed(Run(options)), c.printed) << "selection " << c.selection << " " << c.first << "-" << c.last;
    }
}

TEST_F(VerifikationsListaTest, ABlockWithRowsAmountsRowTextAndComment)
{
    CTrans* t = GetClosingTransStore().GetTransaction(0);
    t->GetRow(0)->m_RowText = "Pennor";
    t->m_Comment = "Enligt kvitto";
    std::vector<CPrintedPage> pages = Run(nullptr);
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& page = pages[0];

    const CPlacedText* vernr = page.Find("Vernr");
    ASSERT_NE(vernr, nullptr);
    std::vector<CString> headings;
    // Comparing the whole line fixes the order of the columns as well as their names.
    for (const CPlacedText* h : page.LineOf(*vernr))
        headings.push_back(h->text);
    EXPECT_EQ(headings, (std::vector<CString>{"Vernr", "Datum/Konto", "Text", "Debet", "Kredit"}));
    EXPECT_TRUE(page.Has("Bokföringsorder"));
    EXPECT_TRUE(page.Has("Attest"));

    const CPlacedText* head = page.Find("B1");
    ASSERT_NE(head, nullptr);
    std::vector<const CPlacedText*> line = page.LineOf(*head);
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line[1]->text, CString("2023-12-31"));
    EXPECT_EQ(line[2]->text, CString("Transaktion 1"));

    // Account 6110 occurs in every B transaction, so the search is tied to the height of B1's
    // heading line.
    const CPlacedText* row = page.Find("6110", head->rect.top);
    ASSERT_NE(row, nullptr);
    line = page.LineOf(*row);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[1]->text, CString("Kontorsmateriel"));
    EXPECT_EQ(line[2]->text, CString("100,00"));
    // Amounts are right-aligned under their heading; 3 units are allowed for rounding.
    EXPECT_NEAR(line[2]->rect.right, page.Find("Debet")->rect.right, 3);
    // A zero credit is printed all the same.
    EXPECT_EQ(line[3]->text, CString("0,00"));

    const CPlacedText* rowText = page.Find("Pennor");
    ASSERT_NE(rowText, nullptr);
    EXPECT_TRUE(rowText->font.lfItalic);
    // The row text comes below its own row and above the next account, and its italics must not
    // carry over to that account's name.
    EXPECT_GT(rowText->rect.top, row->rect.top);
    const CPlacedText* kassa = page.Find("1910", head->rect.top);
    ASSERT_NE(kassa, nullptr);
    EXPECT_GT(kassa->rect.top, rowText->rect.top);
    EXPECT_FALSE(page.LineOf(*kassa)[1]->font.lfItalic);
    EXPECT_TRUE(page.Has("Enligt kvitto"));
}

TEST_F(VerifikationsListaTest, DimensionColumnsOnlyForTheFeaturesInUse)
{
    CBokfData& data = GetBokfData();
    // Each of the four options adds one column between Text and Debet.
    for (int i = 0; i < 4; ++i)
        data.m_CompanyOption[static_cast<size_t>(i)].SetValue(1);
    CTransRad* r = GetClosingTransStore().GetTransaction(0)->GetRow(0);
    r->SetResultUnit("10");
    r->SetEmployee("Eva");
    r->SetProject("P7");
    r->SetSubAccount("S1");
    std::vector<CPrintedPage> pages = Run(nullptr);
    ASSERT_FALSE(pages.empty());
    const CPlacedText* vernr = pages[0].Find("Vernr");
    ASSERT_NE(vernr, nullptr);
    std::vector<CString> headings;
    for (const CPlacedText* h : pages[0].LineOf(*vernr))
        headings.push_back(h->text);
    EXPECT_EQ(headings,
              (std::vector<CString>{"Vernr", "Datum/Konto", "Text", "Re", "Medarb.", "Projekt", "Sub", "Debet", "Kredit"}));
    const CPlacedText* unit = pages[0].Find("10");
    ASSERT_NE(unit, nullptr);
    std::vector<CString> row;
    for (const CPlacedText* t : pages[0].LineOf(*unit))
        row.push_back(t->text);
    // The values follow the order of the headings, which is not the order of the setter calls
    // above.
    EXPECT_EQ(row, (std::vector<CString>{"6110", "Kontorsmateriel", "10", "Eva", "P7", "S1", "100,00", "0,00"}));
}

TEST_F(VerifikationsListaTest, TheNewPageFlagStartsEveryTransactionOnAPage)
{
    auto* options = new CVerListPrintInfoStruct;
    options->m_newPage = true;
    std::vector<CPrintedPage> pages = Run(options);
    // Eight numbered transactions and the internal one; the unsaved one gets no page.
    ASSERT_EQ(pages.size(), 9u);
    for (const CPrintedPage& page : pages)
    {
        EXPECT_EQ(Printed({page}).size(), 1u);
        // The signature line and the date are repeated on every page, not just on the first or
        // last.
        EXPECT_TRUE(page.Has("Attest"));
        EXPECT_TRUE(page.Has("Datum"));
    }
}

}  // namespace
