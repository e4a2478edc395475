/*
 * Prints filled schedules to PDF files in a test folder, reads the page text back and looks for
 * labels and amounts in it. Figures are searched for as printed, with a space between thousands
 * and a decimal comma.
 */
#include "AdjustmentTestSupport.h"

#include "../framework/SchedulePrintoutSupport.h"

#include "schedules/tax/Blk065.h"

namespace {

class AdjustmentPrintoutTest : public AdjustmentTest
{
protected:
    std::string PrintedText(CBlkData& s, const char* name)
    {
        const std::string file = folder.File(name);
        CMeasuringSpooler printer;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_GT(PrintScheduleToPdf(s, file), 0) << name;
        return PdfPageText(file);
    }
    static bool Holds(const std::string& text, const char* cp1252)
    {
        // The expected literals are in code page 1252 and the PDF text is UTF-8, so å, ä and ö
        // would not match without the conversion.
        return text.find(AnsiToUtf8(cp1252)) != std::string::npos;
    }

    CTestFolder folder;
};

TEST_F(AdjustmentPrintoutTest, TheFormsPrintTheirFigures)
{
    CBlk073* costs = Create073();
    costs->Calculate(0, 0);
    std::string text = PrintedText(*costs, "073.pdf");
    for (const char* expected : {"4.3.c", "Andra bokförda kostnader", "8 000,00"})
        EXPECT_TRUE(Holds(text, expected)) << expected;

    CBlk064* form = Create064();
    form->OnButton(10146);
    text = PrintedText(*form, "064.pdf");
    for (const char* expected : {"Redovisning på INK2S", "-5 061,74"})
        EXPECT_TRUE(Holds(text, expected)) << expected;

    auto* older = Create<CBlk065>(TYPE_TAX_COMPUTATION_SIMULATION, "Skatteberäkning");
    text = PrintedText(*older, "065.pdf");
    EXPECT_TRUE(Holds(text, "Årets skattekostnad (28 %)"));
}

}  // namespace
