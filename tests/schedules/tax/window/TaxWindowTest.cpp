/*
 * Runs tax schedules through their windows and compares stored fields, displayed values and drawn
 * texts with fixed figures. A schedule is created from the closing data, given typed values
 * through Set, which also recalculates, and then shown; the drawing checks read the view opened
 * last. Message boxes take their answers from a queue, which has to be filled before the click
 * that raises them. Stored and drawn texts differ in form, as 22000.00 and 22 000,00 do, so a
 * check must know which of the two it reads.
 */
#include "../../../pages/schedules/window/WindowTestSupport.h"
#include "../TaxTestSupport.h"

#include "platform/text/CodePage.h"
#include "pages/schedules/window/ScheduleWindow.h"
#include "schedules/tax/Blk060.h"
#include "schedules/tax/Blk075.h"

#include <algorithm>

namespace {

// The tax schedules of the worked examples opened in the schedule window of the program.
class TaxWindowTest : public WithTaxClosing<ScheduleWindowTest>
{
protected:
    template <class T>
    T* Create(int type, const char* name)
    {
        T* s = CreateInTree<T>(type, name);
        EXPECT_NE(s, nullptr) << type;
        if (s)
            s->InitFromClosingData();
        return s;
    }
    static void Set(CBlkData& s, int id, const char* text)
    {
        ASSERT_TRUE(s.SetFieldText(id, text, 1)) << id << " " << text;
        s.OnFieldChanged(id);
        // An id without a table entry is recalculated with option -1.
        const CIDOTabEntry* entry = s.FindFieldEntry(id);
        s.Calculate(entry ? entry->option : -1, id);
    }
    static void SetAll(CBlkData& s, std::initializer_list<std::pair<int, const char*>> table)
    {
        // The order of the table matters: the schedule is recalculated after each input, so a
        // later value meets the results of the earlier ones.
        for (const auto& [id, text] : table)
            Set(s, id, text);
    }
    void Show(CBlkData* s) { ShowSchedule(s); }
    // Every field's text as the view shows it.
    static std::vector<std::string> Values(CBlkData& s)
    {
        std::vector<std::string> values;
        for (int id : s.GetFieldMap().Keys()) {
            int kind = 0, width = 0;
            // The buffer is cleared for each field, so a field that writes nothing gives an empty
            // text and not leftover bytes.
            char buffer[256] = {};
            s.GetFieldValue(id, kind, width, buffer, sizeof buffer);
            // With the id in front, a blank field still gives a recognisable entry, such as
            // "3101=".
            values.push_back(std::to_string(id) + "=" + buffer);
        }
        return values;
    }
    // Every text is drawn by the open view (texts in the program's code page).
    void ExpectDrawn(std::initializer_list<const char*> parts)
    {
        // The search is for a part of a drawn text, so 250 000 would also be found in 1 250 000.
        // Choose expected texts that cannot occur inside another figure.
        const std::vector<CTestDCCall> calls = DrawView();
        for (const char* part : parts)
            EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                                    [&](const CTestDCCall& c) {
                                        return (c.kind == "DrawText" || c.kind == "TextOut") && std::string(c.text).find(part) != std::string::npos;
                                    }))
                << AnsiToUtf8(part);
    }
};

TEST_F(TaxWindowTest, TheTaxComputationShowsTheBookedColumnAndTheTaxOfTheYear)
{
    auto* s = Create<CBlk074>(TYPE_TAX_COMPUTATION, "Skatteberäkning");
    Show(s);
    // The button is tested first because the next lines call straight through the pointer.
    ASSERT_NE(view->FindChildById(1000), nullptr);
    CString caption;
    view->FindChildById(1000)->GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "Föreslå");
    // The figures hang together: 22,00 % of 250 000 is the 55 000 drawn with a minus sign.
    ExpectDrawn({"Simulering 1", "Bokfört resultat", "300 000", "250 000", "-55 000", "22,00",
                 "Sammanställning slutlig skatt"});
    SaveScreenshot("schedule-074.png");
}

TEST_F(TaxWindowTest, ProposingOnALockedClosingAsksAndNoChangesNothing)
{
    auto* s = Create<CBlk074>(TYPE_TAX_COMPUTATION, "Skatteberäkning");
    GetBokfData().m_ClosingLocked.SetValue(1);
    Show(s);
    auto* propose = dynamic_cast<CButton*>(view->FindChildById(1000));
    ASSERT_NE(propose, nullptr);
    // The whole field map is recorded before the click, so that a change to any field after the
    // answer No is noticed.
    const std::vector<std::string> before = Values(*s);
    // Button 2 is the second label, "&Nej". The answer is queued before the click because the
    // question comes up while the click is being handled.
    boxes.QueueButton(2);
    propose->Click();
    PumpGuiEvents();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const MessageBoxRequest& box = boxes.Shown().back();
    EXPECT_EQ(std::string(box.text), "Bokslutet är låst. Vill du låsa upp och börja ändra?");
    ASSERT_EQ(box.labels.size(), 2u);
    EXPECT_EQ(std::string(box.labels[1]), "&Nej");
    EXPECT_EQ(Values(*s), before);
    EXPECT_EQ(GetBokfData().m_ClosingLocked.GetValue(), 1);

    // Button 1 unlocks the closing and lets the proposal through: 55 000 is 22 % of 250 000, and
    // 250 000 - 55 000 leaves the 195 000 in 10244. The list of boxes keeps growing, so a size of
    // 2 means one new question.
    boxes.QueueButton(1);
    propose->Click();
    PumpGuiEvents();
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(GetBokfData().m_ClosingLocked.GetValue(), 0);
    EXPECT_EQ(Text(s->N(10196)), "300000");
    EXPECT_EQ(Text(s->N(10244)), "195000");
    EXPECT_EQ(Text(s->N(5010)), "55000");
}

TEST_F(TaxWindowTest, TheTaxCostScheduleShowsTheTaxDebt)
{
    auto* s = Create<CBlk015>(TYPE_TAX_COST, "Skatteskuld/Skattefordran");
    // The account is set directly on the member, past Set, so the recalculation has to be called
    // separately.
    s->m_account.SetValue(1630);
    s->Calculate(0, 0);
    // The expected debt can be followed by hand: 250 000 - 50 000 = 200 000, of which 22 % is 44
    // 000; 12 times 1 500 is 18 000; the difference is 26 000.
    SetAll(*s, {{2141, "50000"}, {1471, "12"}, {1473, "1500"}});
    ASSERT_EQ(Text(s->N(1560)), "26000");
    Show(s);
    ExpectDrawn({"SUMMA", "250 000", "44 000", "18 000", "26 000"});
    // The account cells nobody filled in show blank, a typed one its number.
    Set(*s, 3104, "8910");
    const std::vector<std::string> values = Values(*s);
    // These are compared as whole entries, so "3101=" matches a blank cell and would fail on
    // "3101=0".
    for (const char* shown : {"3101=", "3102=", "3103=", "3105=", "3106=", "1461=", "3104=8910"})
        EXPECT_NE(std::find(values.begin(), values.end(), shown), values.end()) << shown;
    SaveScreenshot("schedule-015.png");
}

TEST_F(TaxWindowTest, TheTaxAllocationReservesShowTheYearsAndTheReversals)
{
    auto* s = Create<CBlk060>(TYPE_TAX_ALLOCATION_RESERVES, "Periodiseringsfonder");
    SetAll(*s, {{15090, "N"},
                {11080, "40000"},
                {11020, "30000"},
                {12000, "2128"},
                {12010, "8819"},
                {910, "2123"},
                {920, "8811"},
                {10017, "50000"},
                {10020, "45000"}});
    // 10018 is not among the typed ids, so its value shows that the recalculation has run before
    // the window is opened.
    ASSERT_EQ(Text(s->N(10018)), "40000");
    Show(s);
    ExpectDrawn({"2007", "2013", "2019", "Återfört 2008", "Återfört 2013", "Återstående avsättning", "45 000"});
    SaveScreenshot("schedule-060.png");
}

TEST_F(TaxWindowTest, TheDeferredTaxScheduleShowsItsInventories)
{
    auto* s = Create<CBlk075>(TYPE_DEFERRED_TAX, "Uppskjuten skatt");
    // The two pairs are taxed at different rates: 500 000 - 400 000 at 22 % gives 22 000,00, and
    // 300 000 - 250 000 at 26,30 % gives 13 150,00.
    SetAll(*s, {{4100, "Inventarier"}, {4200, "500000"}, {4300, "400000"}, {3200, "300000"}, {3300, "250000"}});
    ASSERT_EQ(Text(s->N(4600)), "22000.00");
    Show(s);
    ExpectDrawn({"Uppskjuten skatt", "Inventering 2013-01-01 - 2013-12-31", "Summa temporära skillnader", "22 000,00",
                 "13 150,00", "26,30"});
    SaveScreenshot("schedule-075.png");
}

TEST_F(TaxWindowTest, TheReserveReversalAndAccountListsOpenWithTheirValues)
{
    AddAccount(6072, 6072, 8000.00, "Representation, ej avdragsgill");
    AddAccount(8314, 8314, -1500.00, "Skattefria ränteintäkter");
    AddAccount(8423, 8423, 3000.00, "Räntekostnader");
    SetBalance(1930, 1234.56);
    // The four cases share the class CBlkData2 and are told apart by type number and code. The
    // code also labels failures and names the picture.
    const struct
    {
        int type;
        const char *code, *title;
        std::vector<std::pair<int, const char*>> typed, shown;
    } cases[] = {
        {46, "037", "Periodiseringsfond", {{1000, "2001"}, {1010, "400000"}, {1020, "6072"}, {1330, "8314"}},
         {{1611, "20"}, {1120, "Representation, ej avdragsgill"}, {1460, "406 500"}, {1480, "81 300"}}},
        {45, "036", "Återföring SURV", {{1010, "200000"}, {1020, "150000"}, {1030, "20000"}},
         {{1060, "135 000"}, {1310, "150 000"}, {1320, "120 000"}}},
        {79, "068", "Kontospecifikation", {{1000, "8423"}, {1001, "1930"}}, {{1100, "Räntekostnader"}, {1300, "-3 000"}, {1400, "-1 765"}}},
        {80, "069", "Kontospecifikation", {{1000, "1930"}, {1001, "8423"}}, {{1300, "1 234,56"}, {1301, "3 000,00"}, {1400, "4 234,56"}}},
    };
    // With the balances above, 037 gives 400 000 + 8 000 - 1 500 = 406 500, and 20 % of it is 81
    // 300. 069 adds 1 234,56 and 3 000,00 as booked, while 068 turns the sign of 8423: -3 000 + 1
    // 234,56 = -1 765,44, shown as -1 765.
    for (const auto& c : cases) {
        auto* s = CreateInTree<CBlkData2>(c.type, c.title, -1, -1, c.code);
        ASSERT_NE(s, nullptr) << c.code;
        s->InitFromClosingData();
        for (const auto& [id, text] : c.typed)
            Set(*s, id, text);
        Show(s);
        ExpectNoCutTexts(c.code);
        for (const auto& [id, text] : c.shown)
            EXPECT_EQ(Value(id), text) << c.code << " " << id;
        SaveScreenshot(("schedule-" + std::string(c.code) + ".png").c_str());
        // The windows are closed before the next pass, so its checks do not meet a view left from
        // this case.
        CloseScheduleWindows();
    }
}

} // namespace
