/*
 * Prints pension-tax schedules to PDF files in a test folder and reads the page text back to check
 * page counts, headings, periods and amounts. The closing year is set first, then the schedule is
 * created and filled, and printing comes last, because the schedule works out its periods from the
 * year in force. The page count is asserted before page text is read, so a short printout ends the
 * test there. Literals with Swedish letters pass through AnsiToUtf8 before the search, while plain
 * ASCII amounts and dates are searched as they stand.
 */
#include "PensionTaxTestSupport.h"

#include "../framework/SchedulePrintoutSupport.h"

#include "platform/text/CodePage.h"
#include "schedules/pensiontax/Blk021.h"
#include "schedules/pensiontax/Blk021NB_2009.h"
#include "schedules/pensiontax/Blk021NB_2011.h"

namespace {

using PensionTaxPrintoutTest = PensionTaxTest;

TEST_F(PensionTaxPrintoutTest, TheBrokenYearScheduleOf2011PrintsItsThreePages)
{
    SetYear(CPDate(2010, 7, 1), CPDate(2011, 6, 30));
    const int n = GetScheduleCollection().CreateBlock(125, false, true);
    // CreateBlock returns the number that picks out this instance again. The cast gives null if
    // type 125 is registered with another class, and the assert then stops the test before the
    // pointer is used.
    auto* fora = dynamic_cast<CTestForaSchedule*>(GetScheduleCollection().GetBlockInstance(125, n));
    ASSERT_NE(fora, nullptr);
    // Only the first pair names its type; the plain braces after it take that type over. If the
    // rows are reordered, one of them must still spell out std::pair, or the type of the list
    // cannot be deduced.
    for (auto [id, text] : {std::pair{6082, "J"}, {3090, "500000"}, {3100, "100000"}, {3110, "500000"},
                            {6170, "50000"}, {6180, "10000"}, {6190, "50000"}})
        ASSERT_TRUE(fora->SetFieldText(id, text, 1));
    CBlk021NB_2011* s = Create<CBlk021NB_2011>(123);
    ASSERT_NE(s, nullptr);
    s->SetDocument(nullptr);
    s->OnButton(990);
    // Nothing is typed into schedule 123 itself. The Fora fields are filled before it is created
    // and button 990 is pressed, and the amount is asserted here so that a wrong figure shows up
    // before the printout is examined.
    ASSERT_EQ(V(*s, 1020), "58 300");

    CMeasuringSpooler printer;
    CTestFolder folder;
    const std::string file = folder.File("Loneskatt.pdf");
    ASSERT_EQ(PrintScheduleToPdf(*s, file), 3);
    const std::string page1 = PdfPageText(file, 1);
    EXPECT_NE(page1.find(AnsiToUtf8("Underlag för särskild löneskatt på pensionskostnader")), std::string::npos);
    EXPECT_NE(page1.find("58 300"), std::string::npos);
    // The finished word has to be on the page and the marker text "#taxering" must not be, so a
    // heading printed with its marker still in place fails.
    EXPECT_NE(page1.find(AnsiToUtf8("taxeringsår")), std::string::npos);
    EXPECT_EQ(page1.find("#taxering"), std::string::npos);
    EXPECT_EQ(page1.find("Status"), std::string::npos);
    EXPECT_NE(PdfPageText(file, 2).find("Sidan 2"), std::string::npos);
    EXPECT_NE(PdfPageText(file, 3).find("Sidan 3"), std::string::npos);
    SavePdfPictures(file, "schedule-123", 3);
}

TEST_F(PensionTaxPrintoutTest, TheBrokenYearScheduleOf2009PrintsItsYieldExample)
{
    SetYear(CPDate(2009, 5, 1), CPDate(2010, 4, 30));
    CBlk021NB_2009* s = Create<CBlk021NB_2009>(113);
    ASSERT_NE(s, nullptr);
    s->SetDocument(nullptr);
    // 2009-10-31 is day 184 of the 365 days that start on 2009-05-01, so 1034 shows about half of
    // a whole year's 2 000.
    Type(*s, 1030, "100000");
    Type(*s, 1029, "2009-10-31");
    ASSERT_EQ(V(*s, 1034), "1 000");
    CMeasuringSpooler printer;
    CTestFolder folder;
    const std::string file = folder.File("schedule-113.pdf");
    ASSERT_EQ(PrintScheduleToPdf(*s, file), 2);
    const std::string page1 = PdfPageText(file, 1);
    EXPECT_NE(page1.find(AnsiToUtf8("Underlag för löneskatt på pensionskostnader")), std::string::npos);
    EXPECT_NE(page1.find("2009-10-31"), std::string::npos);
    const std::string page2 = PdfPageText(file, 2);
    EXPECT_NE(page2.find(AnsiToUtf8("Sidan 2 av blankett 021, brutet räkenskapsår")), std::string::npos);
    // The period is joined without blanks around the dash, the form that FormatPeriodText gives.
    EXPECT_NE(page2.find("2009-05-01-2010-04-30"), std::string::npos);
    SavePdfPictures(file, "schedule-113", 2);
}

TEST_F(PensionTaxPrintoutTest, EveryOtherTypePrintsOnePdfPagePerLayoutPage)
{
    CMeasuringSpooler printer;
    CTestFolder folder;
    // One row gives a schedule type, the closing year to create it in, the number of pages
    // expected and the heading sought on page 1.
    struct Case
    {
        int type;
        CPDate start, end;
        int pages;
        const char* heading;
    };
    const Case cases[] = {
        {119, CPDate(2010, 7, 1), CPDate(2011, 6, 30), 3, "Underlag för särskild löneskatt på pensionskostnader Fora"},
        {117, CPDate(2010, 1, 1), CPDate(2010, 12, 31), 2, "Underlag för löneskatt på pensionskostnader Fora"},
        {121, CPDate(2011, 1, 1), CPDate(2011, 12, 31), 1, "Underlag för avkastningsskatt på pensionskostnader"},
        {122, CPDate(2011, 1, 1), CPDate(2011, 12, 31), 2, "Underlag för löneskatt på pensionskostnader"},
        {112, CPDate(2009, 1, 1), CPDate(2009, 12, 31), 2, "Underlag för löneskatt på pensionskostnader"},
        {114, CPDate(2008, 7, 1), CPDate(2009, 6, 30), 2, "Underlag för löneskatt på pensionskostnader"},
        {94, CPDate(2008, 1, 1), CPDate(2008, 12, 31), 2, "Underlag för löneskatt på pensionskostnader"},
        {107, CPDate(2008, 1, 1), CPDate(2008, 12, 31), 2, "Underlag för löneskatt på pensionskostnader"},
        {95, CPDate(2006, 7, 1), CPDate(2007, 6, 30), 2, "Underlag för löneskatt på pensionskostnader"},
        {108, CPDate(2007, 7, 1), CPDate(2008, 6, 30), 2, "Underlag för löneskatt på pensionskostnader"},
    };
    for (const Case& c : cases) {
        // The year has to change before the schedule of the row is created. The loop removes
        // nothing, so schedules of earlier rows are still in the collection when a later one
        // prints.
        SetYear(c.start, c.end);
        auto* s = dynamic_cast<CPensionTaxSchedule*>(CreateInTree<CBlkData2>(c.type, "Löneskatt"));
        ASSERT_NE(s, nullptr);
        s->InitFromClosingData();
        const std::string name = "schedule-" + std::to_string(c.type);
        const std::string file = folder.File((name + ".pdf").c_str());
        // An assert rather than an expectation, since page 2 is read further down; the type is
        // added to the message to tell which row failed.
        ASSERT_EQ(PrintScheduleToPdf(*s, file), c.pages) << c.type;
        // The heading is matched as a part of the page text. The short heading of type 122 would
        // therefore also be found on a page of type 117, whose heading goes on with "Fora", but
        // not the other way round.
        EXPECT_NE(PdfPageText(file, 1).find(AnsiToUtf8(c.heading)), std::string::npos) << c.type;
        if (c.type == 112 || c.type == 94 || c.type == 107) {
            EXPECT_NE(PdfPageText(file, 2).find(AnsiToUtf8("Sidan 2 av blankett 021, kalenderår")), std::string::npos);
        }
        if (c.type == 107) {
            EXPECT_NE(PdfPageText(file, 2).find(AnsiToUtf8("För helåret 2007 måste avdraget reduceras")), std::string::npos);
        }
        SavePdfPictures(file, name, c.pages);
    }
}

TEST_F(PensionTaxPrintoutTest, TheFirstPensionCostFormsPrintTheirPeriods)
{
    // This year is split at New Year into 1997-07-01 to 1997-12-31 and 1998-01-01 to 1998-06-30;
    // the first part is looked for on page 1 below.
    SetYear(CPDate(1997, 7, 1), CPDate(1998, 6, 30));
    CMeasuringSpooler printer;
    CTestFolder folder;
    CBlk021* s = Create<CBlk021>(34);
    ASSERT_NE(s, nullptr);
    s->SetDocument(nullptr);
    Type(*s, 1000, "100000");
    Type(*s, 1410, "250000");
    const std::string file = folder.File("schedule-021.pdf");
    ASSERT_EQ(PrintScheduleToPdf(*s, file), 2);
    const std::string page1 = PdfPageText(file, 1);
    for (const char* text : {"Särskild löneskatt på pensionskostnader", "1997-07-01-1997-12-31", "3 880",
                             "Kollektiv riskpremie för sjukpension:", "SUMMA SÄRSKILD LÖNESKATT"})
        EXPECT_NE(page1.find(AnsiToUtf8(text)), std::string::npos) << text;
    const std::string page2 = PdfPageText(file, 2);
    for (const char* text : {"Avkastningsskatt", "IB skuld på konto Avsatt till pensioner", "SUMMA AVKASTNINGSSKATT",
                             "Totalt underlag att redovisa på SD2/SD3/SD4"})
        EXPECT_NE(page2.find(AnsiToUtf8(text)), std::string::npos) << text;
    SavePdfPictures(file, "schedule-021", 2);

    CBlk021Gml* old = Create<CBlk021Gml>(86);
    ASSERT_NE(old, nullptr);
    old->SetDocument(nullptr);
    // The only amount typed into this form, so the 11 210 sought on its single page depends on it.
    Type(*old, 1190, "50000");
    const std::string oldFile = folder.File("schedule-021Gml.pdf");
    ASSERT_EQ(PrintScheduleToPdf(*old, oldFile), 1);
    const std::string only = PdfPageText(oldFile, 1);
    for (const char* text : {"Ny bilaga finns under Skapa ny bilaga. För mer information välj F1.",
                             "Antal tjänstemän", "SD2/SD3/BL4", "11 210"})
        EXPECT_NE(only.find(AnsiToUtf8(text)), std::string::npos) << text;
    // No footer on the old form.
    EXPECT_EQ(only.find(AnsiToUtf8("Upprättad av")), std::string::npos);
    SavePdfPictures(oldFile, "schedule-021Gml", 1);
}

} // namespace
