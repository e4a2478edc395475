/*
 * Takes ledger balances and typed values through the adjustment, income and cost schedules and
 * checks what their windows draw. The fixture prepares the accounts and field codes; a test then
 * creates schedules in the tree, fills them by typed values or a button press, and opens them.
 * Opening goes through Show, which stores the current schedule, document and view in the fixture,
 * and the drawing check and the screenshot work on that view. A new Show therefore moves the
 * checks on to another schedule.
 */
#include "../../../pages/schedules/window/WindowTestSupport.h"
#include "../TaxTestSupport.h"

#include "mapping/fieldcodes/FieldCodeTables.h"
#include "platform/text/CodePage.h"
#include "pages/schedules/window/ScheduleWindow.h"
#include "schedules/tax/Blk015Gml.h"
#include "schedules/tax/Blk062.h"
#include "schedules/tax/Blk064.h"
#include "schedules/tax/Blk065.h"
#include "schedules/tax/Blk072.h"
#include "schedules/tax/Blk073.h"

#include <algorithm>

namespace {

// The adjustment, income and cost types schedules and the older forms in the program's window,
// on the chart of the adjustment tests.
class AdjustmentWindowTest : public WithTaxClosing<ScheduleWindowTest>
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the balances and accounts below are changes to the
        // chart it sets up.
        WithTaxClosing<ScheduleWindowTest>::SetUp();
        for (int account : {8811, 8910, 2123, 2128, 8819, 1630})
            SetBalance(account, 0.0);
        SetBalance(5010, 200000.00);
        // The third number of a row goes into m_FieldCode2 of the account just added. Income
        // carries a minus sign here: 8314 holds -1500,00, and the income schedule is expected to
        // draw it as 1 500,00.
        for (const auto& [number, balance, code, name] :
             std::initializer_list<std::tuple<int, double, int, const char*>>{
                 {6072, 8000.00, 7653, "Representation, ej avdragsgill"},
                 {8220, -10000.00, 7755, "Resultat vid försäljning av värdepapper"},
                 {8314, -1500.00, 7754, "Skattefria ränteintäkter"},
                 {1350, 1234567.00, 7668, "Andelar i investeringsfonder"}})
            AddAccount(number, number, balance, name)->m_FieldCode2 = code;
        RegisterFieldCodeTexts();
    }
    void TearDown() override
    {
        // The field code texts are unhooked before the base fixture is torn down, so that the ones
        // registered in SetUp do not stay in force for the next test.
        SetFieldCodeTexts(nullptr);
        WithTaxClosing<ScheduleWindowTest>::TearDown();
    }
    template <class T>
    T* Create(int type, const char* name)
    {
        // A failed creation is recorded and returned as null, since the fatal assertions of gtest
        // cannot be used in a function that returns a value.
        T* s = CreateInTree<T>(type, name);
        EXPECT_NE(s, nullptr) << type;
        if (s)
            s->InitFromClosingData();
        return s;
    }
    static void Set(CBlkData& s, int id, const char* text)
    {
        // A failure here leaves this helper but not the calling test, which goes on with its next
        // input.
        ASSERT_TRUE(s.SetFieldText(id, text, 1)) << id << " " << text;
        s.OnFieldChanged(id);
        // The recalculation is told the option of the field's table entry, or -1 when the id has
        // no entry.
        const CIDOTabEntry* entry = s.FindFieldEntry(id);
        s.Calculate(entry ? entry->option : -1, id);
    }
    CBilageView* Show(CBlkData* s)
    {
        EXPECT_TRUE(s->OpenView(true));
        PumpGuiEvents();
        // view ends up null when the document or its first view is of another class than expected,
        // so a caller has to test the result before drawing.
        schedule = s;
        doc = dynamic_cast<CBlkDocument*>(s->GetDocument());
        view = doc ? dynamic_cast<CBilageView*>(doc->GetFirstBlkView()) : nullptr;
        return view;
    }
    void ExpectDrawn(std::initializer_list<const char*> parts)
    {
        // A text passes when it occurs inside one recorded text call. A text that the view splits
        // over two calls is not found.
        const std::vector<CTestDCCall> calls = DrawView();
        for (const char* part : parts)
            EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                                    [&](const CTestDCCall& c) {
                                        return (c.kind == "DrawText" || c.kind == "TextOut") &&
                                               std::string(c.text).find(part) != std::string::npos;
                                    }))
                << AnsiToUtf8(part);
    }
    // Opens the schedule, checks what it draws and saves the picture.
    void ShowAndSave(CBlkData* s, std::initializer_list<const char*> drawn, const char* picture)
    {
        ASSERT_NE(Show(s), nullptr);
        ExpectDrawn(drawn);
        SaveScreenshot(picture);
    }
};

TEST_F(AdjustmentWindowTest, TheCurrentFormsShowTheFiguresOfTheLedger)
{
    Create<CBlk074>(TYPE_TAX_COMPUTATION, "Skatteberäkning");
    auto* form = Create<CBlk064>(TYPE_INK2S, "Övriga skattemässiga justeringar aktiebolag");
    form->OnButton(10146);
    ShowAndSave(form, {"Redovisning på INK2S", "4.7.a", "10 000,00", "-5 061,74"}, "schedule-064.png");
    auto* partnership = Create<CBlk064HB>(TYPE_INK4S, "Övriga skattemässiga justeringar handelsbolag");
    partnership->OnButton(10146);
    // 4 938,26 is the 10 000,00 of the previous form less its 5 061,74.
    ShowAndSave(partnership, {"Redovisning på INK4S", "4 938,26"}, "schedule-064HB.png");
    auto* foundation = Create<CBlk064Stift>(TYPE_INK3, "Övriga skattemässiga justeringar stiftelse");
    foundation->OnButton(10146);
    ShowAndSave(foundation, {"Redovisning på INK3", "7.5 b"}, "schedule-064Stift.png");
    auto* income = Create<CBlk072>(TYPE_INCOME_TYPES, "Ej skattepliktiga intäkter");
    income->Calculate(0, 0);
    ShowAndSave(income, {"4.5.c", "Skattefria ränteintäkter", "1 500,00", "Andra intäkter enligt spec nedan"},
                "schedule-072.png");
    auto* costs = Create<CBlk073>(TYPE_COST_TYPES, "Ej avdragsgilla kostnader");
    // Together with the 8 000,00 booked on 6072 these inputs give the expected 10 250,00: 8 000 +
    // 2 000 + 25 % of 1 000.
    Set(*costs, 1500, "2000");
    Set(*costs, 1600, "25");
    Set(*costs, 1650, "1000");
    ShowAndSave(costs, {"4.3.c", "Andra bokförda kostnader", "10 250,00", "Moms på ej avdragsgill del"},
                "schedule-073.png");
}

TEST_F(AdjustmentWindowTest, TheOlderFormsShowTheirFigures)
{
    auto* older = Create<CBlk065>(TYPE_TAX_COMPUTATION_SIMULATION, "Skatteberäkning, äldre");
    auto* oldCosts = Create<CBlk063>(TYPE_OLD_NON_DEDUCTIBLE_COSTS, "Ej avdragsgilla kostnader, äldre");
    // The two amounts make up the 8 000,00 expected in the picture of this form.
    Set(*oldCosts, 10129, "5000");
    Set(*oldCosts, 10131, "3000");
    auto* oldIncome = Create<CBlk062>(TYPE_OLD_NON_TAXABLE_INCOME, "Ej skattepliktiga intäkter, äldre");
    Set(*oldIncome, 10113, "800");
    auto* oldCost = Create<CBlk015Gml>(TYPE_TAX_COST_OLD, "Skatteskuld, äldre blankett");
    // The ids take an amount, two account numbers and a percentage with a decimal comma. The
    // accounts bring in their balances: 250 000 + 8 000 - 1 500 = 256 500, and 26,30 % of that is
    // the expected 67 459,50.
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1050, "250000"}, {1060, "6072"}, {1370, "8314"}, {1510, "26,30"}})
        Set(*oldCost, id, text);
    ShowAndSave(older, {"Ny bilaga finns under Skapa ny bilaga", "Årets skattekostnad (28 %)", "8 000"},
                "schedule-065.png");
    ShowAndSave(oldCosts, {"Svenska allmänna skatter", "8 000,00"}, "schedule-063.png");
    ShowAndSave(oldIncome, {"Ackordvinster", "800,00"}, "schedule-062.png");
    ShowAndSave(oldCost, {"Representation, ej avdragsgill", "67 459,50"}, "schedule-015Gml.png");
}

TEST_F(AdjustmentWindowTest, TheTaxComputationButtonOfTheIncomeTypesOpensTheTaxComputation)
{
    // The tax computation is created but not opened, so the document it has after the click must
    // come from the button.
    auto* tax = Create<CBlk074>(TYPE_TAX_COMPUTATION, "Skatteberäkning");
    auto* income = Create<CBlk072>(TYPE_INCOME_TYPES, "Ej skattepliktiga intäkter");
    CBilageView* view = Show(income);
    ASSERT_NE(view, nullptr);
    auto* button = dynamic_cast<CButton*>(view->FindChildById(1750));
    ASSERT_NE(button, nullptr);
    CString caption;
    button->GetWindowText(caption);
    // The leading ">" marks a document button: it is drawn as an arrow, not as text.
    EXPECT_EQ(std::string(caption), " Skatteberäkning ");
    EXPECT_EQ(tax->GetDocument(), nullptr);
    button->Click();
    PumpGuiEvents();
    EXPECT_NE(tax->GetDocument(), nullptr);
}

}  // namespace
