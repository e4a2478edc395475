/*
 * Types values into balance schedules as a user would, opens them in the real schedule window and
 * checks focus, clicks, buttons and shown texts. Set runs the field change and the calculation
 * before a schedule is shown, so the window tests read finished values. One test works on the
 * carried row and the page buttons of a supplier list; the other feeds two sub-schedules into a
 * liquid-funds schedule and opens a table of further types one by one. The schedules of a test
 * share one chart, whose balances come from SetUp.
 */
#include "../../../pages/schedules/window/WindowTestSupport.h"

#include "schedules/balances/BalanceSchedules.h"
#include "schedules/balances/Blk010.h"
#include "schedules/balances/Blk061.h"
#include "schedules/balances/InvoiceLists.h"
#include "schedules/balances/Reconciliations.h"
#include "pages/schedules/window/BlkDocument.h"
#include "pages/schedules/window/ScheduleWindow.h"
#include "ui/dialogs/PEdit.h"

namespace {

// The balance schedules opened in the schedule window of the program.
class BalanceWindowTest : public ScheduleWindowTest
{
protected:
    void SetUp() override
    {
        // The base setup goes first: SetBalance looks up an account that is already in the chart,
        // while AddAccount creates the one it is given.
        ScheduleWindowTest::SetUp();
        RegisterBalanceSchedules();
        AddAccount(1910, 1910, 2200, "Kassa");
        AddAccount(1920, 1920, 10000, "PlusGiro");
        AddAccount(1519, 1519, 3750, "Nedskrivning kundfordringar");
        SetBalance(1930, 50000);
        SetBalance(2440, -10500);
    }
    // Follows the path of a typed value: store the text, react to the change, then recalculate
    // from that field. A failed ASSERT_TRUE leaves only this helper, so the test itself goes on.
    static void Set(CBlkData& s, int id, const char* text)
    {
        ASSERT_TRUE(s.SetFieldText(id, text, 1)) << id;
        s.OnFieldChanged(id);
        s.Calculate(0, id);
    }
    void Show(CBlkData* s) { ShowSchedule(s); }
};

TEST_F(BalanceWindowTest, TheSupplierListPassesOverItsCarriedRowAndAddsPagesByItsButton)
{
    auto* s = CreateInTree<CBlk031>(40, "Leverantörsskulder", -1, -1, "031");
    ASSERT_NE(s, nullptr);
    // The account is set before the rows, which ties the schedule to the -10500 that SetUp put on
    // 2440.
    Set(*s, HDR_ACCOUNT, "2440");
    Set(*s, 1000, "Åkeriet i Östersund AB");
    Set(*s, 1100, "F-1001");
    Set(*s, 1800, "2013-11-15");
    Set(*s, 1600, "2013-12-15");
    Set(*s, 1200, "8000");
    ASSERT_TRUE(s->AddPage(false));
    // The first free row of page 2 is 1001, since row 1000 holds what is carried over from page 1.
    Set(*s, kPageIdStep + 1001, "Lädervaror i Göteborg");
    Set(*s, kPageIdStep + 1201, "400");
    Show(s);

    // Tab from the row above passes over the carried row's cells.
    EXPECT_EQ(FocusPosition(kPageIdStep + 1000), 0);
    EXPECT_EQ(FocusPosition(kPageIdStep + 1400), 0);
    EXPECT_GT(FocusPosition(kPageIdStep + 1001), 0);
    ASSERT_TRUE(doc->FocusField(view, kPageIdStep + 1001, false));
    // Up from the first free row would land on the carried row right above it if the arrow keys
    // did not skip it too.
    PressKey(VK_UP);
    EXPECT_NE(view->GetCurrentField(), kPageIdStep + 1000);
    // A click opens it read-only.
    ASSERT_TRUE(doc->FocusField(view, kPageIdStep + 1001, false));
    PumpGuiEvents();
    // The click is sent as raw mouse messages at the middle of the cell. The events are pumped
    // before and after, so that the focus change and the opening of the editor are finished when
    // the test reads them.
    const CPoint at = CentreOf(kPageIdStep + 1000);
    view->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y)));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y)));
    PumpGuiEvents();
    EXPECT_EQ(Edit().m_fieldId, kPageIdStep + 1000);
    EXPECT_TRUE(Edit().editFlags & kEditReadOnly);
    // The read-only editor is put away before the focus moves back to page 1 and the picture is
    // taken.
    Edit().Park();
    ASSERT_TRUE(doc->FocusField(view, 1000, false));
    SaveScreenshot("schedule-031-pages.png");

    // The button adds a page.
    DrawView();
    ASSERT_TRUE(view->ControlsCreated());
    auto* button = dynamic_cast<CButton*>(view->FindChildById(300));
    ASSERT_NE(button, nullptr);
    button->Click();
    PumpGuiEvents();
    EXPECT_EQ(s->GetPageCount(), 3);
    EXPECT_EQ(Value(2 * kPageIdStep + 1000), "TRANSPORTSUMMA");
    // The carried figure has the size of the 2440 balance with its sign turned, -10500 to 10
    // 500,00; it is not the sum of the typed 8000 and 400.
    EXPECT_EQ(Value(2 * kPageIdStep + 1520), "10 500,00");

    // The button of a later page carries an id past 16 bits; it adds a page as well.
    DrawView();
    auto* later = dynamic_cast<CButton*>(view->FindChildById(kPageIdStep + 300));
    ASSERT_NE(later, nullptr);
    later->Click();
    PumpGuiEvents();
    EXPECT_EQ(s->GetPageCount(), 4);
}

TEST_F(BalanceWindowTest, EveryScheduleOpensWithItsValues)
{
    // The parent comes first because both sub-schedules need its unique id to link to it. Its rows
    // get accounts 1910 and 1920, the same accounts that the cash and giro schedules name in their
    // headers.
    auto* funds = CreateInTree<CBlk061>(72, "Likvida medel", -1, -1, "061");
    ASSERT_NE(funds, nullptr);
    Set(*funds, 10068, "1910");
    Set(*funds, 10071, "1920");
    auto* cash = CreateInTree<CBlk010>(11, "Kassa", 72, funds->GetUniqueId(), "010");
    ASSERT_NE(cash, nullptr);
    Set(*cash, HDR_NUMBER, "3");
    Set(*cash, HDR_TITLE, "Kassa");
    Set(*cash, HDR_ACCOUNT, "1910");
    // The explicit std::pair on the first element gives the whole list its type; the other braces
    // are converted to it.
    for (auto [id, text] : {std::pair{1020, "4"}, {1080, "15"}, {1120, "3"}, {1190, "Kvitto växelkassa"},
                            {1200, "-150"}, {1240, "2013-12-31"}, {1260, "Åsa Öberg"}})
        Set(*cash, id, text);
    auto* giro = CreateInTree<CBlk013410>(15, "PlusGiro", 72, funds->GetUniqueId(), "048");
    ASSERT_NE(giro, nullptr);
    Set(*giro, HDR_NUMBER, "4");
    Set(*giro, HDR_TITLE, "PlusGiro");
    Set(*giro, HDR_ACCOUNT, "1920");
    Set(*giro, 1010, "10000");
    // The parent's text is built from the child's header: number "3" and title "Kassa" give "3
    // Kassa". The assertion stops the test here if the link does not work, before any window is
    // opened.
    ASSERT_EQ(std::string(funds->Text(12000)), "3 Kassa");

    // One row per schedule: its type, the code its tree node carries, and the fields to type, in
    // order. The header account leads where there is one, so that the later fields are calculated
    // against a known balance.
    const struct
    {
        int type;
        const char* code;
        std::vector<std::pair<int, const char*>> values;
    } cases[] = {
        {40, "031", {{HDR_ACCOUNT, "2440"}, {1000, "Åkeriet AB"}, {1200, "1234,56"}, {1701, "0,40"}}},
        {7, "006", {{HDR_ACCOUNT, "1510"}, {1000, "Kund Ö"}, {1100, "K-77"}, {1300, "2000"}}},
        {8, "007", {{HDR_ACCOUNT, "1510"}, {1000, "Kund Ä"}, {1300, "1000"}}},
        {41, "032", {{HDR_ACCOUNT, "2440"}, {1000, "Leverantör Å"}, {1100, "2013-12-01/17"}, {1200, "500"}}},
        {82, "012Gml", {{HDR_ACCOUNT, "1519"}, {1000, "Kund Ö"}, {1300, "3000"}, {1400, "2000"}}},
        {17, "046", {{HDR_ACCOUNT, "1930"}, {1010, "48000"}, {1080, "Insättning"}, {1090, "2000"}}},
        {16, "047", {{HDR_ACCOUNT, "1930"}, {1010, "48000"}, {1020, "4711"}, {1030, "1500"}, {1150, "2000"},
                     {1210, "1500"}}},
        {64, "050", {{1000, "2165"}, {1010, "1910"}, {1020, "Kassa"}, {1030, "2200"}, {1160, "Banken"}}},
    };
    // Only creation and typing are asserted here; the look of each window is kept as a picture.
    // Each window is closed before the next schedule is shown, so Value and Edit refer to a single
    // one.
    for (const auto& c : cases) {
        auto* s = CreateInTree<CBlkData2>(c.type, "Specifikation", -1, -1, c.code);
        ASSERT_NE(s, nullptr) << c.code;
        for (const auto& [id, text] : c.values)
            Set(*s, id, text);
        Show(s);
        SaveScreenshot(("schedule-" + std::string(c.code) + ".png").c_str());
        CloseScheduleWindows();
    }
    for (auto [s, code] : {std::pair<CBlkData*, const char*>{cash, "010"}, {giro, "048"}, {funds, "061"}}) {
        Show(s);
        // Only the parent has values to verify: 10086 shows the 10000 typed in the giro schedule,
        // and 12000 is fetched from the cash schedule and therefore cannot take the focus.
        if (s == funds) {
            EXPECT_EQ(Value(10079), "2 165,00");
            EXPECT_EQ(Value(12000), "3 Kassa");
            EXPECT_EQ(Value(10086), "10 000,00");
            EXPECT_EQ(FocusPosition(12000), 0);
        }
        SaveScreenshot(("schedule-" + std::string(code) + ".png").c_str());
        CloseScheduleWindows();
    }
}

} // namespace
