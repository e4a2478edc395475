/*
 * Prints the broken-year schedules of 2011 and 2010 to PDF files and searches the text of their
 * pages. Each test first asserts a calculated amount, then prints, then looks for headings and
 * that same amount in its printed form. The page count is asserted before pages are read by
 * number, starting at 1.
 */
#include "SocialFeeTestSupport.h"

#include "../framework/SchedulePrintoutSupport.h"

#include "platform/text/CodePage.h"

namespace {

class SocialFeePrintoutTest : public SocialFeeTest
{
protected:
    static bool Holds(const std::string& text, const char* cp1252) { return Find(text, cp1252) != std::string::npos; }
    static size_t Find(const std::string& text, const char* cp1252, size_t from = 0)
    {
        // The search words are in code page 1252 and the page text is UTF-8, so they are converted
        // first; otherwise a word with a Swedish letter would not be found. The result is a byte
        // position in the UTF-8 text.
        return text.find(AnsiToUtf8(cp1252), from);
    }

    CMeasuringSpooler printer;
    CTestFolder folder;
};

TEST_F(SocialFeePrintoutTest, TheBrokenYearScheduleOf2011PrintsItsThreeCalculations)
{
    auto* s = CreateNew<CBlkUpplupnaSocAvg_2011b>(125);
    ASSERT_NE(s, nullptr);
    TypeBrokenYearExample(*s);
    // Asserted before printing, so a wrong calculation is not mistaken for a fault in the
    // printout.
    ASSERT_EQ(A(*s, 6010), "12600");

    const std::string file = folder.File("schedule-125.pdf");
    ASSERT_EQ(PrintScheduleToPdf(*s, file), 3);
    std::string all;
    // The pages are joined in order, so a position in the joined text also tells which calculation
    // comes first.
    for (int page = 1; page <= 3; ++page)
        all += PdfPageText(file, page);
    const size_t yearly = Find(all, "Beräkning skuld premier Fora (årsavräkning)");
    const size_t pension = Find(all, "Beräkning skuld premier för avtalspension SAF-LO för arbetare");
    const size_t accrued = Find(all, "Beräkning upplupen skuld premier Fora på upplupen lön och semesterlöneskuld");
    // npos is the largest size_t, so a missing later heading would pass the order checks below.
    // Each heading must be found first.
    ASSERT_NE(yearly, std::string::npos);
    ASSERT_NE(pension, std::string::npos);
    ASSERT_NE(accrued, std::string::npos);
    EXPECT_LT(yearly, pension);
    EXPECT_LT(pension, accrued);
    const std::string third = PdfPageText(file, 3);
    // The printout groups thousands with a space, unlike the field text 12600 above.
    EXPECT_TRUE(Holds(third, "12 600"));
    // The status is the window's: no page of the printout shows it.
    EXPECT_FALSE(Holds(all, "Status"));
    SavePdfPictures(file, "schedule-125", 3);
}

TEST_F(SocialFeePrintoutTest, TheBrokenYearScheduleOf2010PrintsTheEstimateOnItsLastPage)
{
    SetFiscalYear(CPDate(2009, 7, 1), CPDate(2010, 6, 30));
    auto* s = CreateNew<CBlkUpplupnaSocAvg_2010b>(118);
    ASSERT_NE(s, nullptr);
    TypeBroken2010Example(*s);
    ASSERT_EQ(A(*s, 2210), "7198");

    const std::string file = folder.File("schedule-118.pdf");
    ASSERT_EQ(PrintScheduleToPdf(*s, file), 3);
    EXPECT_TRUE(Holds(PdfPageText(file, 1), "Ny bilaga finns under Skapa ny bilaga"));
    const std::string third = PdfPageText(file, 3);
    EXPECT_TRUE(Holds(third, "Sida 3"));
    EXPECT_TRUE(Holds(third, "Schablonberäkning upplupen skuld till FORA"));
    EXPECT_TRUE(Holds(third, "7 198"));
    // The status is the window's: no page of the printout shows it.
    for (int page = 1; page <= 3; ++page)
        EXPECT_FALSE(Holds(PdfPageText(file, page), "Status")) << page;
    SavePdfPictures(file, "schedule-118", 3);
}

} // namespace
