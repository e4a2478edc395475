#include "AssetTestSupport.h"

#include "../../print/PdfTestSupport.h"
#include "../../print/TestFolder.h"

#include "platform/text/CodePage.h"
#include "print/PdfExport.h"
#include "print/PrintHandler.h"
#include "schedules/assets/Blk020.h"
#include "schedules/assets/Blk022.h"

#include <filesystem>

namespace {

class AssetPrintoutTest : public AssetTest
{
protected:
    // The schedule printed as a PDF file; its number of pages.
    static int PrintToPdf(CPrintData& s, const std::string& file)
    {
        CPrintHandler job;
        job.AddPrintDataRef(&s, 1);
        job.m_bAskPrinter = 0;
        if (!job.PrintWithDialog())
            return 0;
        CString path = file.c_str();
        if (!ExportPagesToPdf(job, false, false, &path, nullptr, true))
            return 0;
        return std::atoi(PdfInfoValue(file, "Pages").c_str());
    }
    static std::string PageText(const std::string& file, int page)
    {
        return RunTool("pdftotext", {"-layout", "-f", std::to_string(page), "-l", std::to_string(page), file, "-"});
    }
    static void SavePicture(const std::string& file, const std::string& name, int page)
    {
        const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        RunTool("pdftoppm", {"-png", "-r", "90", "-f", std::to_string(page), "-l", std::to_string(page), "-singlefile",
                             file, (here / (name + "-print" + std::to_string(page))).string()});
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
    s->AddPage(false);
    Type(*s, 101051, "2012-10-01");
    Type(*s, 101151, "50000");
    Type(*s, 101351, "5000");
    Type(*s, 101281, "20");

    CMeasuringSpooler printer;
    CTestFolder folder;
    const std::string file = folder.File("Inventarier.pdf");
    ASSERT_EQ(PrintToPdf(*s, file), 2);
    const std::string page2 = PageText(file, 2);
    const size_t carry = page2.find("TRANSPORTSUMMA");
    ASSERT_NE(carry, std::string::npos);
    EXPECT_NE(page2.find("270 000", carry), std::string::npos);
    const size_t total = page2.find("SUMMA", carry + 14);
    ASSERT_NE(total, std::string::npos);
    EXPECT_NE(page2.find("320 000", total), std::string::npos);
    SavePicture(file, "schedule-022", 2);

    auto* tax = CreateNew<CBlk020>(33, "020");
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1015, "100000"}, {1020, "50000"}, {1025, "10000"}, {1110, "60000"}, {1160, "30000"},
             {1210, "20000"}, {1260, "10000"}})
        Type(*tax, id, text);
    const std::string taxFile = folder.File("Skattemassiga.pdf");
    ASSERT_EQ(PrintToPdf(*tax, taxFile), 1);
    const std::string taxPage = PageText(taxFile, 1);
    EXPECT_NE(taxPage.find(AnsiToUtf8("Alternativ 2: 20 %-regeln (kompletteringsregeln)")), std::string::npos);
    EXPECT_NE(taxPage.find("92 000"), std::string::npos);
}

} // namespace
