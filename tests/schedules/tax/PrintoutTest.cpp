#include "TaxTestSupport.h"

#include "../framework/SchedulePrintoutSupport.h"

#include "schedules/tax/Blk036.h"
#include "schedules/tax/Blk060.h"
#include "schedules/tax/Blk075.h"

namespace {

class TaxPrintoutTest : public TaxTest
{
protected:
    // The schedule printed through its print overrides into a print job, written as PDF; the
    // text of the PDF, with the number of pages.
    std::string PrintedText(CBlkData& s, const char* name, int& pages)
    {
        const std::string file = folder.File(name);
        CMeasuringSpooler printer;
        pages = PrintScheduleToPdf(s, file);
        EXPECT_GT(pages, 0) << name;
        return PdfPageText(file);
    }
    static bool Holds(const std::string& text, const char* cp1252)
    {
        return text.find(AnsiToUtf8(cp1252)) != std::string::npos;
    }

    CTestFolder folder;
};

TEST_F(TaxPrintoutTest, TheFourSchedulesPrintTheirWorkedExamples)
{
    int pages = 0;
    CBlk074* tax = Create074();
    std::string text = PrintedText(*tax, "074.pdf", pages);
    for (const char* expected : {"Skattemässigt resultat", "250 000", "-55 000"})
        EXPECT_TRUE(Holds(text, expected)) << expected;

    auto* reserves = Create<CBlk060>(TYPE_TAX_ALLOCATION_RESERVES, "Periodiseringsfonder");
    text = PrintedText(*reserves, "060.pdf", pages);
    for (const char* expected : {"2007", "2008", "2009", "2010", "2011", "2012", "2013", "Återfört 2013"})
        EXPECT_TRUE(Holds(text, expected)) << expected;

    CBlk015* cost = Create015();
    text = PrintedText(*cost, "015.pdf", pages);
    EXPECT_TRUE(Holds(text, "Skattemässigt resultat"));

    auto* deferred = Create<CBlk075>(TYPE_DEFERRED_TAX, "Uppskjuten skatt");
    ASSERT_TRUE(deferred->SetFieldText(HDR_PAGE, "1", 1));
    text = PrintedText(*deferred, "075.pdf", pages);
    EXPECT_EQ(pages, 2);
    const size_t second = text.find('\f');
    ASSERT_NE(second, std::string::npos);
    const std::string page2 = text.substr(second + 1);
    const size_t start = page2.find_first_not_of(" \n");
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(page2.compare(start, 6, "Sida 2"), 0) << page2.substr(0, 200);
    EXPECT_TRUE(Holds(page2, "Företag"));
    // The status shows on screen only, on either page.
    EXPECT_FALSE(Holds(text, "Status"));
}

TEST_F(TaxPrintoutTest, TheReversalPrintsWhatIsLeftToReverse)
{
    dataHost.signature = "EVA";
    auto* s = Create<C036>(45, "Återföring SURV");
    ASSERT_NE(s, nullptr);
    Type(*s, 1010, "200000");
    Type(*s, 1020, "150000");
    Type(*s, 1030, "20000");
    int pages = 0;
    const std::string text = PrintedText(*s, "036.pdf", pages);
    EXPECT_EQ(pages, 1);
    for (const char* expected : {"Återstående belopp att återföra", "150 000", "120 000"})
        EXPECT_TRUE(Holds(text, expected)) << expected << "\n" << text;
    // The page header's status is for the screen; the footer names who typed the amounts.
    EXPECT_FALSE(Holds(text, "Status")) << text;
    EXPECT_TRUE(Holds(text, "Upprättad av")) << text;
    EXPECT_TRUE(Holds(text, "EVA")) << text;
    SavePdfPictures(folder.File("036.pdf"), "schedule-036", pages);

    // A print run without signature leaves the footer out, and the status stays out.
    GetScheduleContext().printRun = true;
    const std::string unsigned_ = PrintedText(*s, "036-utan-signatur.pdf", pages);
    GetScheduleContext().printRun = false;
    EXPECT_TRUE(Holds(unsigned_, "150 000"));
    EXPECT_FALSE(Holds(unsigned_, "Status"));
    EXPECT_FALSE(Holds(unsigned_, "Upprättad av"));
    EXPECT_FALSE(Holds(unsigned_, "EVA"));
}

} // namespace
