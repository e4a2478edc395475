/*
 * Exercises the invoice lists: the split of a row into net, VAT and gross, the totals carried from
 * page to page, and the import that fills rows by a running index. A field id is a column base
 * plus the row plus kPageIdStep times the page. From page 1 on, the first row holds the carried
 * sum, so it is closed to invoices and the last page's total covers the whole list. In the
 * supplier import the rows go in first, then SetImported marks the list, and FinishInvoiceImport
 * shows the notes and reports dropped invoices.
 */
#include "BalanceTestSupport.h"

#include <cstring>

namespace {

class InvoiceListTest : public BalanceTest
{
protected:
    CBlk031* Make031()
    {
        CBlk031* s = Make<CBlk031>(40, "Leverantörsskulder");
        if (s)
            s->Recalc(false);
        return s;
    }
    static std::vector<std::string> Totals031(CBlk031& s, int page)
    {
        const int b = page * kPageIdStep;
        // The order is net, VAT, rounding and gross, which is not the order of the ids.
        return {F(s, b + 1500), F(s, b + 1510), F(s, b + 1530), F(s, b + 1520)};
    }
    // The import's caller: one invoice per index, the index advanced by 2 after a moved row.
    template <class List, class Number>
    static int ImportMany(List& s, int invoices, const Number& number)
    {
        // The index counts rows, carried ones included, while the loop counts invoices, so the two
        // drift apart by one at each carried row.
        int index = 0, placed = 0;
        for (int i = 0; i < invoices; ++i) {
            // Kept because the page is worked out from the row that was asked for; the index
            // itself has moved on by then.
            const int before = index;
            const bool moved = s.ImportInvoiceRow(index, "Leverantör", number, CPDate(2013, 11, 1),
                                                  CPDate(2013, 12, 1), CNum2(100.0), CNum2(25.0), CNum2(),
                                                  CNum2(125.0));
            index += moved ? 2 : 1;
            const int page = before / kInvoiceRows;
            // The page count is read after the import, which may have added the page. An invoice
            // whose page still does not exist was dropped and is not counted.
            if (page < s.GetPageCount())
                ++placed;
        }
        return placed;
    }
};

TEST_F(InvoiceListTest, RowRuleSplitsNetOrGrossAndAddsTheRoundingToTheGross)
{
    CBlk031* s = Make031();
    ASSERT_NE(s, nullptr);
    // An empty page's totals are values.
    EXPECT_EQ(Totals031(*s, 0), (std::vector<std::string>{"0,00", "0,00", "0,00", "0,00"}));

    Type(*s, 1200, "1234,56");
    // VAT is a quarter of the net: 1 234,56 x 0,25 = 308,64, gross 1 543,20. The rounding of 0,40
    // then raises the gross alone.
    EXPECT_EQ(F(*s, 1300), "308,64");
    EXPECT_EQ(F(*s, 1400), "1 543,20");
    Type(*s, 1700, "0,40");
    EXPECT_EQ(F(*s, 1400), "1 543,60");
    EXPECT_EQ(Totals031(*s, 0), (std::vector<std::string>{"1 234,56", "308,64", "0,40", "1 543,60"}));

    Type(*s, 1401, "1000");
    // Out of a gross amount the VAT is one fifth, 1 000 x 0,2 = 200, which leaves 800 net.
    EXPECT_EQ(F(*s, 1301), "200,00");
    EXPECT_EQ(F(*s, 1201), "800,00");
    EXPECT_EQ(F(*s, 1401), "1 000,00");

    // The VAT typed with a net amount gives the gross; with only a gross it gives the net.
    Type(*s, 1302, "10");
    EXPECT_EQ(F(*s, 1402), "10,00");
    // A gross amount alone, as an import leaves it.
    ASSERT_TRUE(s->SetFieldText(1403, "125", 1));
    Type(*s, 1303, "20");
    EXPECT_EQ(F(*s, 1203), "105,00");
    // Only a rounding: the gross is the rounding, the net and VAT totals do not move.
    const std::string net = F(*s, 1500), vat = F(*s, 1510);
    Type(*s, 1704, "0,25");
    EXPECT_EQ(F(*s, 1404), "0,25");
    EXPECT_EQ(F(*s, 1500), net);
    EXPECT_EQ(F(*s, 1510), vat);
}

TEST_F(InvoiceListTest, LaterPagesCarryTheTotalsInALockedRowAndTheLastPageHoldsTheWholeList)
{
    CBlk031* s = Make031();
    ASSERT_NE(s, nullptr);
    Type(*s, HDR_ACCOUNT, "2440");
    Type(*s, 1200, "8000");
    ASSERT_TRUE(s->AddPage(false));
    ASSERT_EQ(s->GetPageCount(), 2);
    Type(*s, kPageIdStep + 1201, "400");

    const int p1 = kPageIdStep;
    EXPECT_EQ(F(*s, p1 + 1000), "TRANSPORTSUMMA");
    EXPECT_EQ((std::vector<std::string>{F(*s, p1 + 1200), F(*s, p1 + 1300), F(*s, p1 + 1700), F(*s, p1 + 1400)}),
              (std::vector<std::string>{"8 000,00", "2 000,00", "0,00", "10 000,00"}));
    // The lock covers the first row of page 1 in all eight columns; the row below it and the first
    // row of page 0 stay open.
    for (int column : {1000, 1100, 1800, 1600, 1200, 1300, 1700, 1400}) {
        EXPECT_EQ(Flag(*s, p1 + column), FIELD_READONLY) << column;
        EXPECT_EQ(Flag(*s, p1 + column + 1), FIELD_EDITABLE) << column;
        EXPECT_EQ(Flag(*s, column), FIELD_EDITABLE) << column;
    }
    // Carried sum plus the page's own row: 8 000 + 400 = 8 400 net and 10 000 + 500 = 10 500
    // gross.
    EXPECT_EQ(Totals031(*s, 1), (std::vector<std::string>{"8 400,00", "2 100,00", "0,00", "10 500,00"}));
    EXPECT_EQ(F(*s, 1490), "TRANSPORTSUMMA");
    EXPECT_EQ(F(*s, p1 + 1490), "SUMMA");
    // Taken from the last page. Adding up the pages would count the carried 10 000 twice.
    EXPECT_EQ(V(s->GetTotal(2440)), "10500.00");

    // A change on page 0 reaches the carried row and the totals of page 1.
    Type(*s, 1200, "4000");
    EXPECT_EQ(F(*s, p1 + 1520), "5 500,00");
    Type(*s, 1200, "8000");

    LedgerDifferences records;
    SetBalance(2440, -10500);
    EXPECT_EQ(s->CompareWithLedger(records), 0);
    EXPECT_TRUE(records.empty());
    // The list stands as a credit of 10 500, so the record is -10 500 less -10 000, which is -500.
    SetBalance(2440, -10000);
    EXPECT_EQ(s->CompareWithLedger(records), 1);
    EXPECT_EQ(Records(records), (std::vector<std::string>{"2440 -500.00 2"}));

    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 2440 60", "balance"}));
    // The host keeps adding to the same list, so it is emptied before the second run. With 9999 as
    // the account the balance call falls away and the missing call remains.
    host.calls.clear();
    s->m_account.SetValue(9999);
    s->AddClosingChecks(nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"missing 9999 60"}));
}

TEST_F(InvoiceListTest, AnImportShowsItsNoteOnEveryPageAndAsksBeforeTheFirstChange)
{
    CBlk031* s = Make031();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->AddPage(false));
    EXPECT_FALSE(s->HasImportedInvoices());
    // Before any import the flag and the note are hidden on every page.
    const int hidden[] = {INVOICE_IMPORT_FLAG, INVOICE_IMPORT_NOTE, kPageIdStep + INVOICE_IMPORT_FLAG,
                          kPageIdStep + INVOICE_IMPORT_NOTE};
    for (int id : hidden)
        EXPECT_EQ(Flag(*s, id), FIELD_HIDDEN) << id;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(s->ImportInvoiceRow(i, "Leverantör", "F" + CString(std::to_string(i).c_str()),
                                         CPDate(2013, 11, 1), CPDate(2013, 12, 1), CNum2(100.0), CNum2(25.0), CNum2(),
                                         CNum2(125.0)));
    s->SetImported(true);
    s->FinishInvoiceImport();
    EXPECT_TRUE(s->HasImportedInvoices());
    EXPECT_TRUE(s->HasImportedData());
    EXPECT_TRUE(boxes.Shown().empty());
    for (int page : {0, 1}) {
        EXPECT_EQ(F(*s, page * kPageIdStep + INVOICE_IMPORT_NOTE), "Bilagan är uppdaterad från Tovra Pellor/Morvel");
        EXPECT_EQ(Flag(*s, page * kPageIdStep + INVOICE_IMPORT_NOTE), FIELD_EDITABLE);
        EXPECT_EQ(Flag(*s, page * kPageIdStep + INVOICE_IMPORT_FLAG), FIELD_HIDDEN);
    }
    EXPECT_EQ(F(*s, 1102), "F2");
    // Three invoices of 125 make 375, and page 1 shows the same sum although it holds nothing but
    // the carried row.
    EXPECT_EQ(F(*s, 1520), "375,00");
    EXPECT_EQ(F(*s, kPageIdStep + 1520), "375,00");

    // A header field never asks.
    EXPECT_TRUE(s->CanModify(HDR_NUMBER, 0));
    EXPECT_TRUE(s->CanModify(kPageIdStep + HDR_NUMBER, 0));
    EXPECT_TRUE(boxes.Shown().empty());

    // Button 2 refuses the edit and leaves the import mark and the notes as they are. Button 1
    // allows it and removes both on each page, so the edit of 1204 afterwards passes without a
    // question.
    boxes.QueueButton(2);
    EXPECT_FALSE(s->CanModify(1203, 0));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(std::string(boxes.LastText()).find("Vill du fortsätta?"), std::string::npos);
    EXPECT_TRUE(s->HasImportedInvoices());
    EXPECT_EQ(F(*s, INVOICE_IMPORT_NOTE), "Bilagan är uppdaterad från Tovra Pellor/Morvel");

    boxes.QueueButton(1);
    EXPECT_TRUE(s->CanModify(1203, 0));
    EXPECT_FALSE(s->HasImportedInvoices());
    for (int page : {0, 1}) {
        EXPECT_EQ(F(*s, page * kPageIdStep + INVOICE_IMPORT_NOTE), "");
        EXPECT_EQ(Flag(*s, page * kPageIdStep + INVOICE_IMPORT_NOTE), FIELD_HIDDEN);
    }
    EXPECT_TRUE(s->CanModify(1204, 0));
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

TEST_F(InvoiceListTest, AnImportBeyondTheLastPageDropsTheRestAndWarnsOnceWithTheCount)
{
    CBlk031* s = Make031();
    ASSERT_NE(s, nullptr);
    // Index 35 falls on the carried row of page 1: row 1 takes it.
    int index = 0;
    // Invoices 0 to 34 fill page 0. The next one asks for index 35 and is placed at 36, so the
    // caller must step by 2; a step of 1 would aim the following invoice at the row just filled.
    for (int i = 0; i < 36; ++i) {
        const bool moved = s->ImportInvoiceRow(index, "L", "N", CPDate(), CPDate(), CNum2(), CNum2(), CNum2(),
                                               CNum2(static_cast<double>(i + 1)));
        EXPECT_EQ(moved, i == 35) << i;
        index += moved ? 2 : 1;
    }
    EXPECT_EQ(index, 37);
    EXPECT_EQ(F(*s, kPageIdStep + 1401), "36,00");
    s->SetImported(true);
    s->FinishInvoiceImport();
    EXPECT_TRUE(boxes.Shown().empty());

    CBlk031* big = Make031();
    ASSERT_NE(big, nullptr);
    // 62 pages of 35 rows are 2 170 rows, less 61 carried rows leaves 2 109 for invoices, so 3 of
    // the 2 112 are dropped. The total below is 2 109 x 125 = 263 625.
    EXPECT_EQ(ImportMany(*big, 2112, CString("N")), 2109);
    EXPECT_EQ(big->GetPageCount(), kMaxSchedulePages);
    EXPECT_EQ(big->DroppedInvoices(), 3);
    big->SetImported(true);
    big->FinishInvoiceImport();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(std::string(boxes.LastText()),
              "3 fakturor fick inte plats på bilagan (högst 62 sidor) och har inte importerats.");
    EXPECT_EQ(V(big->GetTotal(0)), "263625.00");
    big->FinishInvoiceImport();
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(InvoiceListTest, CustomerInvoicesStoreTheImportedNumberPlainAndKeepLongNumbers)
{
    CBlk006* s = Make<CBlk006>(7, "Kundfordringar");
    ASSERT_NE(s, nullptr);
    s->Recalc(false);
    // With a space as separator an amount of this size would show as 12 345, so the test can tell
    // that the invoice number is stored without grouping.
    SetThousandsSeparator(' ');
    EXPECT_FALSE(s->ImportInvoiceRow(0, "Kund", CNum2(12345.0), CPDate(2013, 11, 1), CPDate(2013, 12, 1),
                                     CNum2(100.0), CNum2(25.0), CNum2(), CNum2(125.0)));
    EXPECT_FALSE(s->ImportInvoiceRow(1, "Kund", CNum2(12345.5), CPDate(), CPDate(), CNum2(), CNum2(), CNum2(),
                                     CNum2()));
    EXPECT_EQ(F(*s, 1100), "12345");
    EXPECT_EQ(F(*s, 1101), "12345,5");
    s->FinishInvoiceImport();
    EXPECT_EQ(F(*s, 1620), "125,00");

    // Fifty digits are more than a floating-point number holds exactly, so getting them back
    // unchanged shows that the number is kept as text.
    const std::string fifty(50, '7');
    Type(*s, 1102, fifty.c_str());
    EXPECT_EQ(F(*s, 1102), fifty);

    Type(*s, 1303, "100");
    EXPECT_EQ(F(*s, 1403), "25,00");
    EXPECT_EQ(F(*s, 1503), "125,00");
    Type(*s, 1504, "250");
    EXPECT_EQ(F(*s, 1404), "50,00");
    EXPECT_EQ(F(*s, 1304), "200,00");
    Type(*s, 1454, "0,20");
    EXPECT_EQ(F(*s, 1504), "250,20");
    EXPECT_EQ(F(*s, 1615), "0,20");
    // 125 + 125 + 250,20 = 500,20; the second imported row has empty amounts and adds nothing.
    EXPECT_EQ(F(*s, 1620), "500,20");
    EXPECT_EQ(F(*s, 1590), "SUMMA");
}

TEST_F(InvoiceListTest, ShortListsCarryTheirGrossTotalsOverPages)
{
    CBlk007* s = Make<CBlk007>(8, "Kundfordringar");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->AddPage(false));
    ASSERT_TRUE(s->AddPage(false));
    Type(*s, 1300, "1000");
    Type(*s, kPageIdStep + 1301, "2000");
    Type(*s, 2 * kPageIdStep + 1301, "500");
    // Each page adds its own row to what it receives: 1 000, then 3 000, then 3 500.
    EXPECT_EQ(F(*s, 1400), "1 000,00");
    EXPECT_EQ(F(*s, kPageIdStep + 1400), "3 000,00");
    EXPECT_EQ(F(*s, 2 * kPageIdStep + 1400), "3 500,00");
    EXPECT_EQ(V(s->GetTotal(0)), "3500.00");
    EXPECT_EQ((std::vector<std::string>{F(*s, 1390), F(*s, kPageIdStep + 1390), F(*s, 2 * kPageIdStep + 1390)}),
              (std::vector<std::string>{"TRANSPORTSUMMA", "TRANSPORTSUMMA", "SUMMA"}));
    EXPECT_EQ(Flag(*s, kPageIdStep + 1300), FIELD_READONLY);

    // Clearing takes away the amounts but not the pages, and the carried rows keep their label
    // with a sum of zero.
    s->ClearAll();
    for (int page : {1, 2}) {
        EXPECT_EQ(F(*s, page * kPageIdStep + 1000), "TRANSPORTSUMMA");
        EXPECT_EQ(F(*s, page * kPageIdStep + 1300), "0,00");
    }
    EXPECT_EQ(F(*s, 2 * kPageIdStep + 1400), "0,00");
    EXPECT_EQ(s->GetPageCount(), 3);

    // The supplier form has its amounts in 1200 and their total in 1300, but carries them in the
    // same way: 700 + 300 = 1 000.
    CBlk032* supplier = Make<CBlk032>(41, "Leverantörsskulder");
    ASSERT_NE(supplier, nullptr);
    ASSERT_TRUE(supplier->AddPage(false));
    Type(*supplier, 1200, "700");
    Type(*supplier, kPageIdStep + 1201, "300");
    EXPECT_EQ(F(*supplier, kPageIdStep + 1200), "700,00");
    EXPECT_EQ(F(*supplier, kPageIdStep + 1300), "1 000,00");
    EXPECT_EQ(F(*supplier, kPageIdStep + 1280), "SUMMA");
    // One text of at most 20 characters for the invoice date and number.
    EXPECT_EQ(supplier->FindFieldEntry(1100)->limit, 20);
    // No guard of their own.
    EXPECT_TRUE(supplier->CanModify(1201, 0));
    EXPECT_FALSE(supplier->HasImportedInvoices());
}

} // namespace
