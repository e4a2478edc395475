/*
 * Prints two filled schedules to PDF and searches the text of the page for labels, typed values
 * and computed sums.
 */
#include "AccountsTestSupport.h"

#include "../framework/SchedulePrintoutSupport.h"

#include "platform/text/CodePage.h"

namespace {

class FixedRowPrintoutTest : public FixedRowTest
{
protected:
    // The schedule printed on one page; the text of the PDF.
    std::string PrintedText(CBlkData& s, const char* name)
    {
        const std::string file = folder.File(name);
        CMeasuringSpooler printer;
        EXPECT_EQ(PrintScheduleToPdf(s, file), 1) << name;
        return PdfPageText(file);
    }
    static bool Holds(const std::string& text, const char* cp1252)
    {
        // The expected words are given in code page 1252 and converted, because the search is made
        // in UTF-8 text.
        return text.find(AnsiToUtf8(cp1252)) != std::string::npos;
    }

    CTestFolder folder;
};

TEST_F(FixedRowPrintoutTest, TheBankAccountsAndTheEquityFormPrint)
{
    auto* bank = Create<CBlk003>(4);
    Type(*bank, 1000, "Nordbanken");
    Type(*bank, 1300, "100");
    Type(*bank, 1301, "250,50");
    std::string text = PrintedText(*bank, "003.pdf");
    // The sum is 100 + 250,50 = 350,50, computed as the rows were typed.
    for (const char* expected : {"SUMMA LIKVIDA MEDEL", "350,50", "Nordbanken"})
        EXPECT_TRUE(Holds(text, expected)) << expected;

    auto* equity = Create<CBlk035B>(68);
    Type(*equity, 1010, "Aktiekapital");
    Type(*equity, 1020, "100000");
    text = PrintedText(*equity, "035B.pdf");
    // The typed 100000 is printed with thousands grouping and two decimals.
    for (const char* expected : {"Summa eget kapital", "Aktiekapital", "100 000,00"})
        EXPECT_TRUE(Holds(text, expected)) << expected;
}

} // namespace
