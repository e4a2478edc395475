#include "../../framework/window/WindowTestSupport.h"
#include "../PensionTaxTestSupport.h"

#include "schedules/framework/window/BlkDocument.h"
#include "schedules/framework/window/ScheduleWindow.h"

#include <algorithm>

namespace {

// A text drawn by the view that holds the part.
bool Drawn(const std::vector<CTestDCCall>& calls, const char* part)
{
    return std::any_of(calls.begin(), calls.end(),
                       [&](const CTestDCCall& c) { return c.kind == "DrawText" && std::string(c.text).find(part) != std::string::npos; });
}

// The older payroll tax forms opened in the schedule window of the program.
class PensionTaxWindowTest : public ScheduleWindowTest
{
protected:
    void SetUp() override
    {
        ScheduleWindowTest::SetUp();
        SetCurrentReadLevel(-1);
        RegisterPensionTaxSchedules();
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("ardeno-ptw-" + std::to_string(::getpid()) + ".mal");
        std::ofstream(path, std::ios::binary) << PensionTaxRates();
        CConstantHandler& table = GetConstantTable();
        table.m_versionText = "2013.1.0.0";
        table.LoadConstantsFrom(CString(path.string().c_str()));
        std::filesystem::remove(path);
        for (int account : {7533, 2514, 7550, 2944})
            AddAccount(account, account, 0, "Konto");
    }
    static void SetYear(const CPDate& start, const CPDate& end)
    {
        GetBokfData().m_FiscalYearStart = start;
        GetBokfData().m_PeriodEnd = end;
        GetBokfData().m_FiscalYearEnd = end;
        GetBokfData().m_PrevYearEnd = CPDate(start.GetYear(), start.GetMonth(), start.GetDay()).SubtractDays(1);
    }
};

TEST_F(PensionTaxWindowTest, EveryOlderFormOpensInTheScheduleWindow)
{
    struct Case
    {
        int type;
        const char* code;
        CPDate start, end;
    };
    const Case cases[] = {
        {112, "021NH_2009", CPDate(2009, 1, 1), CPDate(2009, 12, 31)},
        {113, "021NB_2009", CPDate(2009, 5, 1), CPDate(2010, 4, 30)},
        {114, "021NB_2009_2", CPDate(2008, 7, 1), CPDate(2009, 6, 30)},
        {95, "021NB", CPDate(2006, 7, 1), CPDate(2007, 6, 30)},
        {108, "021NB_2008", CPDate(2007, 7, 1), CPDate(2008, 6, 30)},
        {94, "021NH", CPDate(2008, 1, 1), CPDate(2008, 12, 31)},
        {107, "021NH_2008", CPDate(2008, 1, 1), CPDate(2008, 12, 31)},
    };
    for (const Case& c : cases) {
        SetYear(c.start, c.end);
        auto* s = dynamic_cast<CPensionTaxSchedule*>(CreateInTree<CBlkData2>(c.type, "Löneskatt på pensionskostnader"));
        ASSERT_NE(s, nullptr) << c.code;
        s->InitFromClosingData();
        ASSERT_TRUE(s->SetFieldText(1002, "2514", 1));
        ASSERT_TRUE(s->SetFieldText(1006, "12345", 1));
        s->Calculate(0, 0);
        ASSERT_TRUE(s->OpenView(true)) << c.code;
        PumpGuiEvents();
        auto* document = dynamic_cast<CBlkDocument*>(s->GetDocument());
        ASSERT_NE(document, nullptr) << c.code;
        view = dynamic_cast<CBilageView*>(document->GetFirstBlkView());
        ASSERT_NE(view, nullptr) << c.code;
        // The schedule books on its own accounts: the header account is out of use.
        EXPECT_FALSE(s->UsesAccountField());
        const auto calls = DrawView();
        EXPECT_TRUE(Drawn(calls, "Underlag för löneskatt på pensionskostnader")) << c.code;
        EXPECT_TRUE(Drawn(calls, "12 345")) << c.code;
        SaveScreenshot((std::string("schedule-") + c.code + ".png").c_str());
        GetScheduleDocTemplate()->CloseAllDocuments(TRUE);
        PumpGuiEvents();
        view = nullptr;
    }
}

} // namespace
