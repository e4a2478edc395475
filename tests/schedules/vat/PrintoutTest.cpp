/*
 * Prints VAT schedules to PDF and reads the text back, so that the whole path from typed cells
 * through the print job to the finished page is exercised. One test looks for headings and
 * computed amounts in three schedules, one of them with two pages. The other also draws a page
 * into a recording device context and compares the width of each single-line text with its
 * rectangle.
 */
#include "VatTestSupport.h"

#include "../../print/PdfTestSupport.h"
#include "../../print/TestFolder.h"
#include "platform/gdi/TestDC.h"
#include "print/PdfExport.h"
#include "print/PrintHandler.h"
#include "../framework/SchedulePrintoutSupport.h"
#include "schedules/vat/Blk067.h"
#include "schedules/vat/Blk111_2.h"
#include "schedules/vat/BlkFastighetUB.h"
#include "schedules/vat/BlkMomsArsvis.h"

#include <optional>

namespace {

class VatPrintoutTest : public VatTest
{
protected:
    std::string PrintedText(CBlkData& s, const char* name, int& pages)
    {
        // Declared before the job and not used by name again. As a local it outlives the job,
        // which is destroyed first.
        CMeasuringSpooler printer;
        CPrintHandler job;
        job.AddPrintDataRef(&s, 1);
        job.m_bAskPrinter = 0;
        EXPECT_TRUE(job.PrintWithDialog());
        const std::string file = folder.File(name);
        CString path = file.c_str();
        EXPECT_TRUE(ExportPagesToPdf(job, false, false, &path, nullptr, true));
        pages = static_cast<int>(job.Storage().m_pages.size());
        // The final dash makes pdftotext write to standard output, which becomes the returned
        // text; -layout keeps the columns of the page in place.
        return RunTool("pdftotext", {"-layout", file, "-"});
    }
    static bool Holds(const std::string& text, const char* cp1252)
    {
        // The expected words are in the Windows code page while the extracted text is UTF-8. The
        // letter å is the single byte E5 in the first and C3 A5 in the second, so an unconverted
        // search would miss it.
        return text.find(AnsiToUtf8(cp1252)) != std::string::npos;
    }

    CTestFolder folder;
};

TEST_F(VatPrintoutTest, TheAnnualVatTheReconciliationAndATwoPagePropertySchedule)
{
    int pages = 0;
    auto* annual = New<CBlkMomsArsvis>(TYPE_ANNUAL_VAT, "Årsmoms");
    Type(*annual, 1050, "10000");
    Type(*annual, 1150, "2000");
    Type(*annual, 1280, "7000");
    std::string text = PrintedText(*annual, "128.pdf", pages);
    for (const char* expected : {"Underlag till årsmoms", "Moms att betala", "5 000"})
        EXPECT_TRUE(Holds(text, expected)) << expected;
    EXPECT_FALSE(Holds(text, "Status"));

    auto* reconciliation = New<CBlk111_2>(TYPE_VAT_RECONCILIATION, "Avstämning moms");
    reconciliation->Calculate(0, 0);
    Type(*reconciliation, 1110, "100000");
    text = PrintedText(*reconciliation, "111_2.pdf", pages);
    EXPECT_TRUE(Holds(text, "Redovisningsperioder"));
    EXPECT_TRUE(Holds(text, "100 000"));

    // The property tax needs its rates while the cells are typed. The optional keeps them in force
    // until the end of the test.
    std::optional<CFixtureConstants> rates;
    rates.emplace(std::vector<CFixtureConstants::Line>{{41, 2012, 0.0075}, {51, 2012, 60}, {40, 2008, 480}, {40, 2012, 546}});
    auto* property = CreateInTree<CBlkFastighetUB>(TYPE_PROPERTY_A, "Fastigheter, småhus", -1, -1, "127.A");
    ASSERT_NE(property, nullptr);
    for (const auto& [id, value] : std::initializer_list<std::pair<int, const char*>>{
             {1050, "Byn 1:1"}, {1150, "1990"}, {1250, "100"}, {1350, "2000000"}, {1051, "Byn 1:2"}, {1151, "1990"},
             {1251, "100"}, {1351, "160000"}})
        Type(*property, id, value);
    // Row 0 of the new page is left alone, as it shows the tax carried over from the first page;
    // typing therefore starts at 101051.
    property->AddPage(false);
    for (const auto& [id, value] : std::initializer_list<std::pair<int, const char*>>{
             {101051, "Byn 2:1"}, {101151, "1990"}, {101251, "100"}, {101351, "80000"}})
        Type(*property, id, value);
    // The total on the second page is 8 625: the first house is capped at 6 825 (its full fee
    // would be 15 000), the others give 160 000 x 0,0075 = 1 200 and 80 000 x 0,0075 = 600.
    text = PrintedText(*property, "127.pdf", pages);
    EXPECT_EQ(pages, 2);
    // pdftotext ends each page with a form feed, so the first one separates page one from page
    // two. The column heading has to appear on both sides of it.
    const size_t second = text.find('\f');
    ASSERT_NE(second, std::string::npos);
    EXPECT_TRUE(Holds(text.substr(0, second), "Fastighetsbeteckning"));
    EXPECT_TRUE(Holds(text.substr(second), "Fastighetsbeteckning"));
    EXPECT_TRUE(Holds(text.substr(second), "8 625"));
    EXPECT_FALSE(Holds(text, "Status"));
}

TEST_F(VatPrintoutTest, TheVatNotesPrintTheirPeriodsWhole)
{
    CMeasuringSpooler printer;
    auto* notes = New<CBlk067>(TYPE_VAT_NOTES, "Momsredovisning per redovisningsperiod");
    notes->Calculate(0, 0);
    const std::string file = folder.File("067.pdf");
    ASSERT_GE(PrintScheduleToPdf(*notes, file), 1);
    SavePdfPagePicture(file, "moms", 1);
    const std::string text = PdfPageText(file, 1);
    EXPECT_TRUE(Holds(text, "Momsredovisning per redovisningsperiod"));

    // On paper every single-line text of the page is as wide as its rectangle at most, measured
    // in the printer's fonts: the title and the month headings stand whole.
    ASSERT_TRUE(notes->BeginPrint(0, nullptr));
    // Records the drawing calls, so that texts, fonts and rectangles can be examined one by one.
    CTestDeviceContext paper;
    CDC dc;
    dc.Attach(&paper);
    notes->DrawBlockPage(&dc, 1, 0);
    std::string cut;
    int titles = 0;
    for (const CTestDCCall& c : paper.CallsOf("DrawText")) {
        // A text that may wrap is not cut by being wider than its rectangle, so only single-line
        // texts are measured.
        if (!(c.flags & DT_SINGLELINE) || c.text.IsEmpty())
            continue;
        titles += c.text == "Momsredovisning per redovisningsperiod";
        CFont font;
        font.CreateFontIndirect(&c.font);
        CFont* old = dc.SelectObject(&font);
        const int width = dc.GetTextExtent(c.text).cx;
        // The font is a local of this loop turn and must be out of the device context before it is
        // destroyed.
        dc.SelectObject(old);
        // A text exactly as wide as its rectangle still fits.
        if (width > c.rect.Width())
            cut += "\n  " + AnsiToUtf8(c.text.GetString()) + " (" + std::to_string(width) + " > " +
                   std::to_string(c.rect.Width()) + ")";
    }
    // Both objects are locals, so dc lets go of paper before either is destroyed.
    dc.Detach();
    notes->EndPrint();
    EXPECT_EQ(titles, 1);
    EXPECT_TRUE(cut.empty()) << "cut on paper:" << cut;
}

} // namespace
