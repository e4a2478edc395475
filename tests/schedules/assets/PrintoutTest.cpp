/*
 * Prints asset schedules to PDF files in a test folder, then checks the page count and searches
 * the text read back from the pages. Fields are typed first, since the printed sums are calculated
 * from them, and linked schedules are joined before the receiving one is printed. Page text is
 * UTF-8 while the expected Swedish strings are ANSI, so they pass through AnsiToUtf8 before the
 * search. The saved page pictures are not compared with anything here.
 */
#include "AssetTestSupport.h"

#include "../framework/SchedulePrintoutSupport.h"

#include "platform/text/CodePage.h"
#include "schedules/assets/Blk020.h"
#include "schedules/assets/Blk022.h"
#include "schedules/assets/Blk023.h"
#include "schedules/assets/Blk024.h"
#include "schedules/assets/Blk071.h"

namespace {

class AssetPrintoutTest : public AssetTest
{
protected:
    static int PrintToPdf(CPrintData& s, const std::string& file)
    {
        // A named local, so that it exists until the print has returned; a temporary would be gone
        // before it began.
        CMeasuringSpooler printer;
        return PrintScheduleToPdf(s, file);
    }
};

TEST_F(AssetPrintoutTest, TheTwoPageDepreciationScheduleAndTheTaxDepreciationPrint)
{
    auto* s = CreateNew<CBlk022>(35, "022");
    for (int r = 0; r < k022Rows; ++r) {
        Type(*s, 1050 + r, "2011-01-01");
        Type(*s, 1150 + r, "10000");
        Type(*s, 1280 + r, "20");
    }
    // The second page must exist before its fields are typed. Its ids are the first page's plus
    // 100000, and typing starts at row 1 because row 0 takes the sum carried over.
    s->AddPage(false);
    Type(*s, 101051, "2012-10-01");
    Type(*s, 101151, "50000");
    Type(*s, 101351, "5000");
    Type(*s, 101281, "20");

    CTestFolder folder;
    const std::string file = folder.File("Inventarier.pdf");
    ASSERT_EQ(PrintToPdf(*s, file), 2);
    const std::string page2 = PdfPageText(file, 2);
    const size_t carry = page2.find("TRANSPORTSUMMA");
    ASSERT_NE(carry, std::string::npos);
    // The full first page carries 27 rows of 10000 = 270 000; the 50000 typed on page two makes
    // the total 320 000.
    EXPECT_NE(page2.find("270 000", carry), std::string::npos);
    // "TRANSPORTSUMMA" is 14 characters and itself ends in "SUMMA", so the search starts behind it
    // to find the total's own label.
    const size_t total = page2.find("SUMMA", carry + 14);
    ASSERT_NE(total, std::string::npos);
    EXPECT_NE(page2.find("320 000", total), std::string::npos);
    SavePdfPagePicture(file, "schedule-022", 2);

    auto* tax = CreateNew<CBlk020>(33, "020");
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1015, "100000"}, {1020, "50000"}, {1025, "10000"}, {1110, "60000"}, {1160, "30000"},
             {1210, "20000"}, {1260, "10000"}})
        Type(*tax, id, text);
    const std::string taxFile = folder.File("Skattemassiga.pdf");
    ASSERT_EQ(PrintToPdf(*tax, taxFile), 1);
    const std::string taxPage = PdfPageText(taxFile, 1);
    EXPECT_NE(taxPage.find(AnsiToUtf8("Alternativ 2: 20 %-regeln (kompletteringsregeln)")), std::string::npos);
    // 80 % of 50000, 60 % of 60000, 40 % of 30000 and 20 % of 20000: 40000 + 36000 + 12000 + 4000
    // = 92 000.
    EXPECT_NE(taxPage.find("92 000"), std::string::npos);
}

TEST_F(AssetPrintoutTest, TheValuationCertificateAndTheInventoryValuationPrint)
{
    CTestFolder folder;
    auto* certificate = CreateNew<CBlk071>(89, "071", "Intyg varulager");
    // 500000 - 20000 + 100000 gives the 580 000,00 expected below.
    Type(*certificate, 1200, "500000");
    Type(*certificate, 1300, "20000");
    Type(*certificate, 1201, "100000");
    const std::string file = folder.File("Intyg.pdf");
    ASSERT_EQ(PrintToPdf(*certificate, file), 1);
    const std::string text = PdfPageText(file, 1);
    for (const char* expected : {"Intyg angående värdering av varulager",
                                 "att varje varupost upptagits till det lägsta av följande värden:",
                                 "(\"först-in-först-ut\")", "580 000,00",
                                 // The last of the fourteen clause lines and of the numbers: nothing cut.
                                 "anskaffningsvärdet.", "5."})
        EXPECT_NE(text.find(AnsiToUtf8(expected)), std::string::npos) << AnsiToUtf8(expected);
    // A check for absence needs the conversion most: the ANSI bytes could never match UTF-8 text,
    // and the test would pass whatever was printed.
    EXPECT_EQ(text.find(AnsiToUtf8("Upprättad av")), std::string::npos);
    SavePdfPagePicture(file, "schedule-071", 1);

    auto* stockTaking = CreateNew<CBlk076>(98, "076", "Intyg inventering");
    const std::string stockFile = folder.File("Inventering.pdf");
    ASSERT_EQ(PrintToPdf(*stockTaking, stockFile), 1);
    const std::string stockText = PdfPageText(stockFile, 1);
    for (const char* expected : {"att de inventerade varorna är avsedda för omsättning",
                                 "att hänsyn tagits till ankommande och utgående varor.", "7."})
        EXPECT_NE(stockText.find(AnsiToUtf8(expected)), std::string::npos) << AnsiToUtf8(expected);
    SavePdfPagePicture(stockFile, "schedule-076", 1);

    auto* valuation = CreateNew<CBlk024>(37, "024", "Varulager");
    auto* items = CreateNew<CBlk023>(36, "023", "Varulager");
    for (const auto& [id, value] : std::initializer_list<std::pair<int, const char*>>{
             {1010, "Skruv"}, {1110, "2,50"}, {1210, "kg"}, {1310, "10,25"}, {1510, "20"},
             {1011, "Mutter"}, {1111, "10"}, {1311, "5"}, {1511, "60"}})
        Type(*items, id, value);
    // The item list hands over the lower value of each item: 20 for Skruv (2,50 * 10,25 is more)
    // and 10 * 5 = 50 for Mutter (below 60). With the 900 typed in the valuation's own row this
    // gives 970,00.
    items->SetLink(37, valuation->GetInstance());
    for (const auto& [id, value] : std::initializer_list<std::pair<int, const char*>>{
             {1011, "Reservdelar"}, {1211, "1000"}, {1311, "900"}, {1351, "900"}})
        Type(*valuation, id, value);
    const std::string valuationFile = folder.File("Lagervardering.pdf");
    ASSERT_EQ(PrintToPdf(*valuation, valuationFile), 1);
    const std::string valuationText = PdfPageText(valuationFile, 1);
    for (const char* expected : {"LAGERVÄRDERING", "Huv.", "970,00", "SUMMA LAGERVÄRDE"})
        EXPECT_NE(valuationText.find(AnsiToUtf8(expected)), std::string::npos) << AnsiToUtf8(expected);
    SavePdfPagePicture(valuationFile, "schedule-024", 1);
}

} // namespace
