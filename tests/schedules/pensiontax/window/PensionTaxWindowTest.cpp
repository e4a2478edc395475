/*
 * Opens payroll tax schedules in the program's schedule window and checks what is drawn, which
 * fields can be edited and what typing or a button click changes. The fixture first registers the
 * schedules and loads a rate table. A test then sets the fiscal year, creates a schedule, fills it
 * from the closing data and opens its view, in that order. OpenSchedule keeps the open window in
 * doc, view and schedule, which the later steps of a test work on. CloseAll closes the window and
 * resets the three pointers before the next schedule is opened.
 */
#include "../../../pages/schedules/window/WindowTestSupport.h"
#include "../PensionTaxTestSupport.h"

#include "pages/schedules/window/BlkDocument.h"
#include "pages/schedules/window/ScheduleWindow.h"

#include <algorithm>

namespace {

// A text drawn by the view that holds the part.
bool Drawn(const std::vector<CTestDCCall>& calls, const char* part)
{
    // A substring match on DrawText calls, so "3 880" would also be found inside "13 880". Texts
    // passed in need to be distinctive enough for the form under test.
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
        // The process id in the name keeps test processes that run at the same time from
        // overwriting each other's rate file.
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("ardeno-ptw-" + std::to_string(::getpid()) + ".mal");
        // The stream is a temporary that is destroyed at the end of this statement. The file is
        // therefore flushed and closed before LoadConstantsFrom opens it.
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
        // The previous year ends the day before this one starts: a start of 2010-07-01 gives
        // 2010-06-30. The subtraction works on a date built from the parts, so start keeps its
        // value.
        GetBokfData().m_PrevYearEnd = CPDate(start.GetYear(), start.GetMonth(), start.GetDay()).SubtractDays(1);
    }
    // The schedule of the type made for the year and opened in its window.
    CPensionTaxSchedule* OpenSchedule(int type, const CPDate& start, const CPDate& end)
    {
        // The year has to be in the closing data before the schedule exists, because
        // InitFromClosingData below fills the schedule from it.
        SetYear(start, end);
        auto* s = dynamic_cast<CPensionTaxSchedule*>(CreateInTree<CBlkData2>(type, "Löneskatt på pensionskostnader"));
        EXPECT_NE(s, nullptr) << type;
        // EXPECT_NE records a failure but lets the function run on, and the ASSERT macros need a
        // function returning void. The null case is therefore left by hand here.
        if (!s)
            return nullptr;
        s->InitFromClosingData();
        // Typed before the window opens: the forms that book on accounts of their own empty it.
        s->SetFieldText(HDR_ACCOUNT, "2514", 1);
        EXPECT_TRUE(s->OpenView(true)) << type;
        PumpGuiEvents();
        doc = dynamic_cast<CBlkDocument*>(s->GetDocument());
        EXPECT_NE(doc, nullptr) << type;
        view = doc ? dynamic_cast<CBilageView*>(doc->GetFirstBlkView()) : nullptr;
        EXPECT_NE(view, nullptr) << type;
        schedule = s;
        // Null tells the caller that the document or the view could not be had, so the tests
        // assert on the result before they use doc or view.
        return view ? s : nullptr;
    }
    void CloseAll()
    {
        GetScheduleDocTemplate()->CloseAllDocuments(TRUE);
        PumpGuiEvents();
        // After the closing these would point at objects of the closed window. OpenSchedule sets
        // them again for the next one.
        view = nullptr;
        doc = nullptr;
        schedule = nullptr;
    }
    // The input fields drawn on their light-yellow background.
    static int InputBackgrounds(const std::vector<CTestDCCall>& calls)
    {
        // Counts fills of exactly this colour. The period test compares the counts of two drawings
        // of the same form, so fills that occur in both cancel out.
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const CTestDCCall& c) {
            return c.kind == "Fill" && c.colour == RGB(255, 255, 192);
        }));
    }
};

TEST_F(PensionTaxWindowTest, EveryOlderFormOpensInTheScheduleWindow)
{
    // The type is the number the schedule is created by. The code goes into failure messages and
    // the screenshot's file name.
    struct Case
    {
        int type;
        const char* code;
        CPDate start, end;
    };
    // The NH codes are opened with calendar years and the NB codes with broken ones, such as May
    // 2009 to April 2010 for 113. A new row needs a year that fits its form.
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
        // The values are typed and calculated before the view opens, so the first drawing must
        // already show them. 12345 is expected with a space between the thousands, as "12 345".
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
        // Closed within the loop, so that the next case starts without this window. The document
        // was held in a local variable here, which leaves the view as the one fixture pointer to
        // reset.
        GetScheduleDocTemplate()->CloseAllDocuments(TRUE);
        PumpGuiEvents();
        view = nullptr;
    }
}

TEST_F(PensionTaxWindowTest, TheHeaderAccountIsOutOfUseExceptInTheYieldTaxSchedule)
{
    struct Case
    {
        int type;
        CPDate start, end;
        const char* title;
    };
    const Case cases[] = {
        {119, CPDate(2010, 7, 1), CPDate(2011, 6, 30), "Underlag för särskild löneskatt på pensionskostnader Fora"},
        {117, CPDate(2010, 1, 1), CPDate(2010, 12, 31), "Underlag för löneskatt på pensionskostnader Fora"},
        {123, CPDate(2010, 7, 1), CPDate(2011, 6, 30), "Underlag för särskild löneskatt på pensionskostnader"},
        {122, CPDate(2011, 1, 1), CPDate(2011, 12, 31), "Underlag för löneskatt på pensionskostnader"},
        {121, CPDate(2011, 1, 1), CPDate(2011, 12, 31), "Underlag för avkastningsskatt på pensionskostnader"},
    };
    for (const Case& c : cases) {
        CPensionTaxSchedule* s = OpenSchedule(c.type, c.start, c.end);
        ASSERT_NE(s, nullptr) << c.type;
        const auto calls = DrawView();
        EXPECT_TRUE(Drawn(calls, c.title)) << c.type;
        ASSERT_TRUE(doc->FocusField(view, HDR_ACCOUNT, false)) << c.type;
        // OpenSchedule typed 2514 into the header account of every case before the window opened.
        // Type 121 keeps it and lets it be edited; the other four show an empty, read-only field.
        if (c.type != 121) {
            EXPECT_EQ(Value(HDR_ACCOUNT), "") << c.type;
            EXPECT_TRUE(Edit().editFlags & kEditReadOnly) << c.type;
        } else {
            EXPECT_EQ(Value(HDR_ACCOUNT), "2514");
            EXPECT_FALSE(Edit().editFlags & kEditReadOnly);
            // Typed in the window, the header account is the schedule's yield-tax account.
            Edit().SetWindowText("");
            // The old text was cleared above, so the field ends up with 2944 alone. The tab that
            // follows leaves the field, after which the header and field 2290 must both hold the
            // new account.
            Type("2944");
            PressChar('\t');
            EXPECT_EQ(Value(HDR_ACCOUNT), "2944");
            EXPECT_EQ(Value(2290), "2944");
        }
        Edit().Park();
        SaveScreenshot(("schedule-" + std::to_string(c.type) + ".png").c_str());
        CloseAll();
    }
}

TEST_F(PensionTaxWindowTest, ProposeInTheWindowTakesTheForaValues)
{
    // The factory must be known before CreateBlock is asked for number 125. The test class
    // registered here supplies the figures that the proposal reads.
    RegisterBlockFactory(125, &MakeTestSchedule<CTestFora125>);
    SetYear(CPDate(2010, 7, 1), CPDate(2011, 6, 30));
    const int n = GetScheduleCollection().CreateBlock(125, false, true);
    auto* fora = dynamic_cast<CTestForaSchedule*>(GetScheduleCollection().GetBlockInstance(125, n));
    ASSERT_NE(fora, nullptr);
    // The source schedule is filled before the tax schedule is opened, and nothing in it changes
    // afterwards. What appears after the click therefore comes from these values.
    ASSERT_TRUE(fora->SetFieldText(6082, "J", 1));
    for (auto [id, text] : {std::pair{3090, "500000"}, {3100, "100000"}, {3110, "500000"}, {6170, "50000"},
                            {6180, "10000"}, {6190, "50000"}})
        ASSERT_TRUE(fora->SetFieldText(id, text, 1));
    CPensionTaxSchedule* s = OpenSchedule(123, CPDate(2010, 7, 1), CPDate(2011, 6, 30));
    ASSERT_NE(s, nullptr);
    DrawView();
    // The button is looked up after a first drawing, and once the view reports that its controls
    // exist.
    ASSERT_TRUE(view->ControlsCreated());
    auto* button = dynamic_cast<CButton*>(view->FindChildById(990));
    ASSERT_NE(button, nullptr);
    CString caption;
    button->GetWindowText(caption);
    EXPECT_NE(std::string(caption).find("Föreslå"), std::string::npos);
    // Empty before the click, which shows that the 500 000 found below was brought in by the
    // button and not by opening the schedule.
    EXPECT_EQ(Value(3440), "");
    button->Click();
    PumpGuiEvents();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Value(3645), "J");
    EXPECT_EQ(Value(3440), "500 000");
    EXPECT_EQ(Value(3650), "5 300");
    EXPECT_EQ(Value(1020), "58 300");
    EXPECT_TRUE(Drawn(DrawView(), "58 300"));
    SaveScreenshot("schedule-123-proposed.png");
}

TEST_F(PensionTaxWindowTest, TheFirstPensionCostFormsOpenWithTheirPeriods)
{
    // A calendar year leaves the twelve period-1 fields without input background.
    CPensionTaxSchedule* calendar = OpenSchedule(34, CPDate(1998, 1, 1), CPDate(1998, 12, 31));
    ASSERT_NE(calendar, nullptr);
    EXPECT_FALSE(calendar->UsesAccountField());
    auto calls = DrawView();
    EXPECT_TRUE(Drawn(calls, "Särskild löneskatt på pensionskostnader"));
    EXPECT_TRUE(Drawn(calls, "Kollektiv riskpremie för sjukpension:"));
    EXPECT_TRUE(Drawn(calls, "1998-01-01-1998-12-31"));
    // The baseline for the broken year further down, where the same form must show exactly twelve
    // more input backgrounds.
    const int calendarInputs = InputBackgrounds(calls);
    ASSERT_TRUE(doc->FocusField(view, 1000, false));
    EXPECT_TRUE(Edit().editFlags & kEditReadOnly);
    Edit().Park();
    CloseAll();

    // The same form with a year that crosses a New Year. Field 1000, read-only for the calendar
    // year, can now be typed in, and the first period runs from 1997-07-01 to 1997-12-31.
    CPensionTaxSchedule* broken = OpenSchedule(34, CPDate(1997, 7, 1), CPDate(1998, 6, 30));
    ASSERT_NE(broken, nullptr);
    ASSERT_TRUE(doc->FocusField(view, 1000, false));
    EXPECT_FALSE(Edit().editFlags & kEditReadOnly);
    Type("100000");
    PressChar('\t');
    // 100 000 gives 3 880, which is 3.88 percent of the typed amount.
    EXPECT_EQ(Value(1010), "3 880");
    Edit().Park();
    calls = DrawView();
    EXPECT_EQ(InputBackgrounds(calls) - calendarInputs, 12);
    EXPECT_TRUE(Drawn(calls, "1997-07-01-1997-12-31"));
    EXPECT_TRUE(Drawn(calls, "3 880"));
    SaveScreenshot("schedule-021.png");
    CloseAll();

    CPensionTaxSchedule* old = OpenSchedule(86, CPDate(1997, 7, 1), CPDate(1998, 6, 30));
    ASSERT_NE(old, nullptr);
    // The old form books on the header account.
    EXPECT_TRUE(old->UsesAccountField());
    // The account typed by OpenSchedule survives the opening of the window here, unlike in the
    // forms that book on accounts of their own.
    EXPECT_EQ(Value(HDR_ACCOUNT), "2514");
    calls = DrawView();
    EXPECT_TRUE(Drawn(calls, "Ny bilaga finns under Skapa ny bilaga. För mer information välj F1."));
    EXPECT_TRUE(Drawn(calls, "TGL  Antal tjänstemän"));
    EXPECT_TRUE(Drawn(calls, "22,42"));
    SaveScreenshot("schedule-021Gml.png");
    CloseAll();
}

} // namespace
