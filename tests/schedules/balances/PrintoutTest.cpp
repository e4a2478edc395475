/*
 * Prints filled schedules to PDF files in a test folder and searches the text of the pages for the
 * expected amounts and titles. Each test sets up its balances or parent schedule first, types the
 * values, prints, and compares the returned page count before it reads any page. On carried-over
 * pages the order of the finds matters, because each search starts at the position of the one
 * before. Pictures of chosen pages are saved at the end for viewing.
 */
#include "EquityTestSupport.h"

#include "../framework/SchedulePrintoutSupport.h"

#include "platform/text/CodePage.h"
#include "schedules/balances/Blk051.h"

namespace {

using BalancePrintoutTest = BalanceTest;
using EquityPrintoutTest = EquityTest;

TEST_F(BalancePrintoutTest, TheTwoPageSupplierListAndTheLiquidFundsSchedulePrint)
{
    SetBalance(2440, -10500);
    auto* list = Make<CBlk031>(40, "Leverantörsskulder");
    ASSERT_NE(list, nullptr);
    Type(*list, HDR_ACCOUNT, "2440");
    Type(*list, 1000, "Leverantören AB");
    // 8000 prints as 10 000,00, and the 400 on page 2 raises the total by 500 to 10 500,00, so a
    // quarter is added to each typed amount.
    Type(*list, 1200, "8000");
    ASSERT_TRUE(list->AddPage(false));
    // Row 1, because row 0 of an added page holds the sum carried from the page before.
    Type(*list, kPageIdStep + 1201, "400");

    CMeasuringSpooler printer;
    CTestFolder folder;
    const std::string file = folder.File("Leverantorer.pdf");
    ASSERT_EQ(PrintScheduleToPdf(*list, file), 2);
    const std::string page1 = PdfPageText(file, 1);
    EXPECT_NE(page1.find("TRANSPORTSUMMA"), std::string::npos) << page1;
    EXPECT_NE(page1.find("10 000,00"), std::string::npos);
    const std::string page2 = PdfPageText(file, 2);
    const size_t carried = page2.find("TRANSPORTSUMMA");
    ASSERT_NE(carried, std::string::npos) << page2;
    // TRANSPORTSUMMA is 14 letters long and itself ends in SUMMA, so the search for the total
    // starts behind it. Without the offset it would find the carried row again.
    const size_t total = page2.find("SUMMA", carried + 14);
    ASSERT_NE(total, std::string::npos) << page2;
    EXPECT_NE(page2.find("10 500,00", total), std::string::npos) << page2;
    SavePdfPagePicture(file, "schedule-031", 2);

    SetBalance(1910, 2200);
    auto* funds = Make<CBlk061>(72, "Likvida medel");
    ASSERT_NE(funds, nullptr);
    Type(*funds, 10068, "1910");
    // Created under the liquid-funds schedule, the cash count fills a row there with its number
    // and title, printed as "3 Kassa". 35,00 is what remains of the balance: 2 200 less the
    // counted 2 165.
    auto* cash = CreateInTree<CBlk010>(11, "Kassa", 72, funds->GetUniqueId());
    ASSERT_NE(cash, nullptr);
    Type(*cash, HDR_NUMBER, "3");
    Type(*cash, HDR_TITLE, "Kassa");
    Type(*cash, HDR_ACCOUNT, "1910");
    Type(*cash, 1020, "4");
    Type(*cash, 1080, "15");
    Type(*cash, 1120, "3");
    Type(*cash, 1200, "-150");
    const std::string fundsFile = folder.File("Likvida.pdf");
    ASSERT_EQ(PrintScheduleToPdf(*funds, fundsFile), 1);
    const std::string text = PdfPageText(fundsFile, 1);
    EXPECT_NE(text.find("KASSA"), std::string::npos) << text;
    EXPECT_NE(text.find("3 Kassa"), std::string::npos) << text;
    EXPECT_NE(text.find("35,00"), std::string::npos) << text;
    SavePdfPagePicture(fundsFile, "schedule-061", 1);
}

TEST_F(EquityPrintoutTest, TheEquityChangesPrintTheClosingBalances)
{
    auto* s = MakeUnderEquity<CBlk051>(65);
    ASSERT_NE(s, nullptr);
    Type(*s, 1000, "2081");
    Type(*s, 1040, "2091");
    Type(*s, 1150, "50000");
    Type(*s, 1320, "20000");
    CMeasuringSpooler printer;
    CTestFolder folder;
    const std::string file = folder.File("EgetKapital.pdf");
    ASSERT_EQ(PrintScheduleToPdf(*s, file), 1);
    const std::string text = PdfPageText(file, 1);
    // The expected texts are converted to UTF-8 before the search, which matters for the å in the
    // first one.
    for (const char* expected : {"Vid årets slut", "150 000,00", "210 000,00", "140 000,00"})
        EXPECT_NE(text.find(AnsiToUtf8(expected)), std::string::npos) << AnsiToUtf8(expected) << "\n" << text;
    SavePdfPagePicture(file, "schedule-051", 1);
}

TEST_F(BalancePrintoutTest, TheTwoPageLoanListCarriesItsAccruedInterest)
{
    AddAccount(2840, 2840, -4550.00, "Upplupna räntekostnader");
    // The second page is added inside the callback, while MakeLoans is still building the example.
    CBlk034* s = MakeLoans([](CBlk034& loans) { return loans.AddPage(false); });
    ASSERT_NE(s, nullptr);

    CMeasuringSpooler printer;
    CTestFolder folder;
    const std::string file = folder.File("Lan.pdf");
    ASSERT_EQ(PrintScheduleToPdf(*s, file), 2);
    EXPECT_NE(PdfPageText(file, 1).find("4 537"), std::string::npos);
    const std::string page2 = PdfPageText(file, 2);
    const size_t carried = page2.find("TRANSPORTSUMMA");
    ASSERT_NE(carried, std::string::npos) << page2;
    // 4 537 has to stand in the carried row of page 2 as well as on page 1. With the 13 of
    // Sparbanken it makes the 4 550 looked for behind SUMMA.
    EXPECT_NE(page2.find("4 537", carried), std::string::npos) << page2;
    EXPECT_NE(page2.find("Sparbanken", carried), std::string::npos) << page2;
    const size_t total = page2.find("SUMMA", carried + 14);
    ASSERT_NE(total, std::string::npos) << page2;
    EXPECT_NE(page2.find("4 550", total), std::string::npos) << page2;
    SavePdfPictures(file, "schedule-034", 2);
}

} // namespace
