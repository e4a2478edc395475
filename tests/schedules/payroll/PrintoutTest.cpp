#include "PayrollTestSupport.h"

#include "../framework/SchedulePrintoutSupport.h"

#include "platform/text/CodePage.h"
#include "schedules/payroll/Blk070.h"
#include "schedules/payroll/PayrollLiabilities.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class PayrollPrintoutTest : public PayrollScheduleTest
{
protected:
    void SetUp() override
    {
        PayrollScheduleTest::SetUp();
        LoadRates("", CPDate(2009, 1, 1), CPDate(2009, 12, 31));
        AddLiabilityChart();
    }
    static bool Holds(const std::string& text, const char* cp1252)
    {
        return text.find(AnsiToUtf8(cp1252)) != std::string::npos;
    }
    static void TypeAll(CBlkData& s, const std::vector<std::pair<int, const char*>>& typed)
    {
        for (const auto& [id, text] : typed)
            Type(s, id, text);
    }

    CMeasuringSpooler printer;
    CTestFolder folder;
};

TEST_F(PayrollPrintoutTest, TheEmployerContributionsPrintTheirPayPeriodsAndTheReconciliationOnTheLastPage)
{
    auto* s = CreateForClosing<CBlk070_2009_1>(115, "Arbetsgivaravgifter");
    ASSERT_NE(s, nullptr);
    s->SetDocument(nullptr);
    TypeAll(*s, {{1400, "100000"}, {1401, "5000"}, {1402, "2000"}, {1861, "20000"}, {5011, "J"}, {2507, "22000"}});

    const std::string file = folder.File("schedule-070_2009_1.pdf");
    ASSERT_EQ(PrintScheduleToPdf(*s, file), 2);
    const std::string first = PdfPageText(file, 1);
    const std::string second = PdfPageText(file, 2);
    EXPECT_TRUE(Holds(first, "Löneperioder"));
    EXPECT_TRUE(Holds(first, "Jan 2009"));
    EXPECT_TRUE(Holds(first, "26 078"));
    EXPECT_FALSE(Holds(first, "Avstämt mot kontrolluppgifter:"));
    EXPECT_TRUE(Holds(second, "Avstämt mot kontrolluppgifter:"));
    // Page 2's page header has no account number to show.
    EXPECT_FALSE(Holds(second, "---"));
    EXPECT_FALSE(Holds(first + second, "Status"));
    SavePdfPictures(file, "schedule-070_2009_1", 2);
}

TEST_F(PayrollPrintoutTest, TheAccruedSocialFeesAndTheVacationPayPerEmployeePrint)
{
    SetYear(CPDate(2013, 5, 1), CPDate(2014, 4, 30));
    auto* fees = CreateInTree<CBlk033>(42, "Upplupna sociala avgifter");
    ASSERT_NE(fees, nullptr);
    Type(*fees, HDR_ACCOUNT, "2940");
    TypeAll(*fees, {{1020, "2920"}, {1050, "31,42"}, {1010, "50000"}, {1012, "1000"}, {1120, "7010"},
                    {1180, "0,50"}, {1560, "1000"}, {1530, "12,34"}, {1540, "10"}});
    ASSERT_EQ(Field(*fees, 1580), "86 543");
    const std::string feesFile = folder.File("schedule-033.pdf");
    const int feePages = PrintScheduleToPdf(*fees, feesFile);
    ASSERT_GE(feePages, 1);
    std::string text;
    for (int page = 1; page <= feePages; ++page)
        text += PdfPageText(feesFile, page);
    EXPECT_TRUE(Holds(text, "SUMMA UPPLUPNA SOCIALA AVGIFTER"));
    EXPECT_TRUE(Holds(text, "86 543"));
    SavePdfPictures(feesFile, "schedule-033", feePages);

    auto* vacation = CreateInTree<CBlk014>(22, "Semesterlöneskuld");
    ASSERT_NE(vacation, nullptr);
    TypeAll(*vacation, {{1000, "Anna"}, {1100, "30000"}, {1400, "4,6"}, {1200, "5"}, {1300, "12,5"},
                        {1001, "Bo"}, {1101, "20000"}, {1401, "5,0"}, {1201, "10"}, {1301, "0"}});
    ASSERT_EQ(vacation->OnButton(300), 1);
    vacation->Calculate(0, 1600);
    TypeAll(*vacation, {{101001, "Cecilia"}, {101101, "10000"}, {101401, "4,6"}, {101201, "1"}, {101301, "1"}});
    ASSERT_EQ(Field(*vacation, 101700), "35 070");
    const std::string vacationFile = folder.File("schedule-014.pdf");
    ASSERT_EQ(PrintScheduleToPdf(*vacation, vacationFile), 2);
    const std::string first = PdfPageText(vacationFile, 1);
    const std::string second = PdfPageText(vacationFile, 2);
    EXPECT_TRUE(Holds(first, "TRANSPORTSUMMA"));
    EXPECT_TRUE(Holds(second, "TRANSPORTSUMMA"));
    const size_t carried = second.find("TRANSPORTSUMMA");
    EXPECT_NE(second.find("SUMMA", carried + 14), std::string::npos);
    EXPECT_TRUE(Holds(second, "35 070"));
    SavePdfPictures(vacationFile, "schedule-014", 2);
}

} // namespace
