/*
 * Opens VAT and real-estate schedules in the program's schedule window, types into their fields
 * and checks what is drawn, asked and focused. OpenSchedule creates and calculates a schedule,
 * opens its view and leaves document and view in the fixture, so a test calls it before it
 * focuses, types or draws. Drawing is checked through recorded DrawText calls, and questions
 * through answers queued ahead of the action that asks.
 */
#include "../../../pages/schedules/window/WindowTestSupport.h"

#include "data/BokfData.h"
#include "schedules/framework/ClosingSchedules.h"
#include "pages/schedules/window/BlkDocument.h"
#include "pages/schedules/window/ScheduleWindow.h"
#include "schedules/vat/Blk067.h"
#include "schedules/vat/Blk111_2.h"
#include "schedules/vat/BlkFastighetSamling.h"
#include "schedules/vat/BlkFastighetUB.h"
#include "schedules/vat/VatSchedule.h"
#include "schedules/vat/VatSchedules.h"

#include <algorithm>

namespace {

// Looks for the part within the text of a single DrawText call; a phrase split over two calls, or
// drawn by another kind of call, is not found.
bool Drawn(const std::vector<CTestDCCall>& calls, const char* part)
{
    return std::any_of(calls.begin(), calls.end(), [&](const CTestDCCall& c) {
        return c.kind == "DrawText" && std::string(c.text).find(part) != std::string::npos;
    });
}

// The VAT and real-estate schedules opened in the schedule window of the program.
class VatWindowTest : public ScheduleWindowTest
{
protected:
    void SetUp() override
    {
        ScheduleWindowTest::SetUp();
        SetCurrentReadLevel(-1);
        RegisterVatSchedules();
        CBokfData& data = GetBokfData();
        data.m_FiscalYearStart = CPDate(2012, 1, 1);
        data.m_FiscalYearEnd = CPDate(2012, 12, 31);
        data.m_PeriodEnd = CPDate(2012, 12, 31);
        AddAccount(5191, 5191, 0, "Fastighetsskatt");
        AddAccount(2513, 2513, 0, "Beräknad fastighetsskatt");
    }
    // Returns null unless the schedule, its document and its view all exist, so one ASSERT_NE in
    // the caller covers them. The checks in here are EXPECT, as gtest's ASSERT macros need a
    // function that returns void.
    template <class T>
    T* OpenSchedule(int type, const char* text, const char* code = "")
    {
        T* s = CreateInTree<T>(type, text, -1, -1, code);
        EXPECT_NE(s, nullptr) << type;
        if (!s)
            return nullptr;
        // Calculated before the view opens, so the first drawing has computed fields to show.
        s->Calculate(0, 0);
        EXPECT_TRUE(s->OpenView(true)) << type;
        PumpGuiEvents();
        doc = dynamic_cast<CBlkDocument*>(s->GetDocument());
        view = doc ? dynamic_cast<CBilageView*>(doc->GetFirstBlkView()) : nullptr;
        EXPECT_NE(view, nullptr) << type;
        schedule = s;
        return view ? s : nullptr;
    }
};

TEST_F(VatWindowTest, TheReconciliationAsksBeforeItLeavesMonthly)
{
    auto* s = OpenSchedule<CBlk111_2>(TYPE_VAT_RECONCILIATION, "Avstämning moms");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetPageCount(), 2);
    const auto calls = DrawView();
    EXPECT_TRUE(Drawn(calls, "Redovisningsperiod:"));
    EXPECT_TRUE(Drawn(calls, "2012 Jan"));
    SaveScreenshot("schedule-111_2.png");
    auto* quarterly = dynamic_cast<CButton*>(view->FindChildById(410));
    ASSERT_NE(quarterly, nullptr);
    // Answer 2 declines. It has to be in the queue before the click that brings up the question;
    // afterwards the schedule is still monthly and keeps its second page.
    boxes.QueueButton(2);
    quarterly->Click();
    PumpGuiEvents();
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(std::string(boxes.LastText()),
              "När du byter redovisningsperiod från månadsvis moms kommer sidan 2 att tas bort. Vill du fortsätta?");
    EXPECT_TRUE(s->IsMonthly());
    EXPECT_EQ(s->GetPageCount(), 2);
}

TEST_F(VatWindowTest, TheRealEstateTaxBasis)
{
    auto* s = OpenSchedule<CBlkFastighetSamling>(TYPE_REAL_ESTATE, "Fastighetsskatt");
    ASSERT_NE(s, nullptr);
    doc->FocusField(view, 32646, false);
    Type("1000000");
    // The typed text is taken over when the edit control loses the focus, and the value then reads
    // back with its thousands grouped.
    Edit().SendMessage(WM_KILLFOCUS, 0, 0);
    PumpGuiEvents();
    EXPECT_EQ(Value(32646), "1 000 000");
    const auto calls = DrawView();
    EXPECT_TRUE(Drawn(calls, "Underlag för fastighetsavgift"));
    EXPECT_TRUE(Drawn(calls, "Underlag för fastighetsskatt"));
    SaveScreenshot("schedule-126.png");
}

TEST_F(VatWindowTest, APropertySchedule)
{
    auto* s = OpenSchedule<CBlkFastighetUB>(TYPE_PROPERTY_A, "Fastigheter, småhus", "127.A");
    ASSERT_NE(s, nullptr);
    doc->FocusField(view, 1050, false);
    Type("Byn 1:1");
    Edit().SendMessage(WM_KILLFOCUS, 0, 0);
    doc->FocusField(view, 1250, false);
    Type("100");
    Edit().SendMessage(WM_KILLFOCUS, 0, 0);
    PumpGuiEvents();
    const auto calls = DrawView();
    EXPECT_TRUE(Drawn(calls, "Fastighetsbeteckning"));
    EXPECT_TRUE(Drawn(calls, "Byn 1:1"));
    SaveScreenshot("schedule-127.png");
    // A locked closing: the button asks to unlock, and "Nej" adds no page.
    GetBokfData().m_ClosingLocked.SetValue(1);
    boxes.QueueButton(2);
    s->OnButton(300);
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(std::string(boxes.LastText()), "Bokslutet är låst. Vill du låsa upp och börja ändra?");
    EXPECT_EQ(s->GetPageCount(), 1);
    // The lock sits in the shared closing data, so it is taken off again here.
    GetBokfData().m_ClosingLocked.SetValue(0);
}

TEST_F(VatWindowTest, TheVatNotesTakeInputDownEachColumn)
{
    auto* s = OpenSchedule<CBlk067>(TYPE_VAT_NOTES, "Momsredovisning");
    ASSERT_NE(s, nullptr);
    // Positions are compared relative to 1160, so the test does not depend on how many fields come
    // before it. The last id, 1760, must be at first + 11, right after 1172.
    const int first = FocusPosition(1160);
    ASSERT_GT(first, 0);
    // Down column 0, over the locked rows 6 and 7, then to the payment date.
    const int order[] = {1160, 1161, 1162, 1163, 1164, 1165, 1168, 1169, 1170, 1171, 1172, 1760};
    for (int i = 0; i < static_cast<int>(std::size(order)); ++i)
        EXPECT_EQ(FocusPosition(order[i]), first + i) << order[i];
    SaveScreenshot("schedule-067.png");
}

// The title of the page header holds the schedule list's name of the VAT notes, the longest name
// a VAT schedule gets, whole on screen.
TEST_F(VatWindowTest, TheHeaderHoldsTheWholeTitle)
{
    auto* s = OpenSchedule<CBlk067>(TYPE_VAT_NOTES, "Momsredovisning per redovisningsperiod");
    ASSERT_NE(s, nullptr);
    const auto calls = DrawView();
    EXPECT_TRUE(Drawn(calls, "Momsredovisning per redovisningsperiod"));
    // Drawn sees the string handed to DrawText, which is whole even where the space for it is too
    // narrow; this check covers the cutting.
    ExpectNoCutTexts("067");
    SaveScreenshot("moms-title.png");
}

} // namespace
