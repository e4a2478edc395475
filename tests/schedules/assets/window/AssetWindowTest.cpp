/*
 * Opens the asset schedules in real windows and checks focus, visible controls, recorded drawing
 * calls and keyboard input. The fixture sets up fiscal year 2012 and the accounts; Set enters a
 * value and recalculates, and Show brings a schedule into the view that the later checks read.
 * DrawView and the focus checks therefore concern the schedule shown last, so the order of the
 * Show calls matters. Window work is finished by pumping events before a result is read. The
 * keyboard tests send key presses through a main window with accelerators and wait for their
 * effect.
 */
#include "../../../pages/schedules/window/WindowTestSupport.h"

#include "schedules/assets/AssetSchedules.h"
#include "schedules/assets/Blk009.h"
#include "schedules/assets/Blk016.h"
#include "schedules/assets/Blk017.h"
#include "schedules/assets/Blk020.h"
#include "schedules/assets/Blk022.h"
#include "schedules/assets/Blk023.h"
#include "schedules/assets/Blk024.h"
#include "schedules/assets/Blk040.h"
#include "schedules/assets/Blk071.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <wx/uiaction.h>

namespace {

// The fixed-asset schedules of the examples in their windows.
class AssetWindowTest : public ScheduleWindowTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the schedule types are registered so that the tests
        // can create them by number.
        ScheduleWindowTest::SetUp();
        RegisterAssetSchedules();
        CBokfData& data = GetBokfData();
        data.m_FiscalYearStart = CPDate(2012, 1, 1);
        data.m_FiscalYearEnd = CPDate(2012, 12, 31);
        data.m_PeriodEnd = CPDate(2012, 12, 31);
        data.m_PrevYearStart = CPDate(2011, 1, 1);
        data.m_PrevYearEnd = CPDate(2011, 12, 31);
        // These balances match TwoPages: 27 rows of 10000 make last year's 270000, and the 50000
        // bought during the year brings it to 320000.
        AddAccount(1220, 1220, 320000.00, "Inventarier")->m_PrevYearBalance = CNum2(270000.00);
        AddAccount(1229, 1229, -61513.00, "Ack avskrivningar inventarier")->m_PrevYearBalance = CNum2(-49000.00);
        AddAccount(2150, 2150, -150000.00, "Ackumulerade överavskrivningar");
        AddAccount(8850, 8850, 0, "Förändring av överavskrivningar");
    }
    // Does what an edit in a cell leads to: store the text, report the change, recalculate. The
    // order matters, since the last two steps work on the stored value. A refused text ends only
    // this helper, not the calling test, and the id in the message tells which field it was.
    static void Set(CBlkData& s, int id, const char* text)
    {
        ASSERT_TRUE(s.SetFieldText(id, text, 1)) << id;
        s.OnFieldChanged(id);
        s.Calculate(0, id);
    }
    template <class T>
    T* OpenSchedule(int type, const char* name, const char* code)
    {
        auto* s = CreateInTree<T>(type, name, -1, -1, code);
        // A function that returns a value cannot use ASSERT_NE, so a failed creation is reported
        // here and the null pointer still goes back to the caller.
        EXPECT_NE(s, nullptr);
        return s;
    }
    void Show(CBlkData* s) { ShowSchedule(s); }
    // Fills page one completely and types one asset on page two, where ids are 100000 higher. Row
    // 0 of page two is left alone because it holds the carried sum.
    CBlk022* TwoPages(const char* code = "022")
    {
        auto* s = OpenSchedule<CBlk022>(35, "Inventarier", code);
        for (int r = 0; r < k022Rows; ++r) {
            Set(*s, 1050 + r, "2011-01-01");
            Set(*s, 1150 + r, "10000");
            Set(*s, 1280 + r, "20");
        }
        s->AddPage(false);
        Set(*s, 101051, "2012-10-01");
        Set(*s, 101151, "50000");
        Set(*s, 101351, "5000");
        Set(*s, 101281, "20");
        return s;
    }
};

TEST_F(AssetWindowTest, TheDepreciationScheduleOpensAtItsSecondPage)
{
    CBlk022* s = TwoPages();
    Show(s);
    // Focusing a field of page two is what turns the view to that page; the events must be pumped
    // before the current field and the box are read.
    EXPECT_TRUE(doc->FocusField(101151, true));
    PumpGuiEvents();
    EXPECT_EQ(view->GetCurrentField(), 101151);
    // The counterpart of the imported case below: a schedule that is not imported shows this box.
    CWnd* box = view->FindChildById(1036);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsWindowVisible());
    // The carried row's "TRANSPORTSUMMA" fits its cell.
    for (const std::string& cut : CutTexts())
        EXPECT_NE(cut.rfind("TRANSPORTSUMMA", 0), 0u) << cut;
    SaveScreenshot("schedule-022.png");
}

TEST_F(AssetWindowTest, AnImportedScheduleHidesItsUnlockBox)
{
    CBlk022* s = OpenSchedule<CBlk022>(35, "Skattem avskr maskutr hyrfast f 900701", "022.C");
    Show(s);
    s->SetImported(true);
    // The flag is set while the window is already open, so a recalculation and a round of events
    // are needed before the box reflects it.
    s->Calculate(0, 0);
    PumpGuiEvents();
    CWnd* box = view->FindChildById(1036);
    // The control must still exist, so that the next check proves it is hidden and not merely
    // missing.
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsWindowVisible());
    const CIDOTabEntry* note = s->FindFieldEntry(16010);
    ASSERT_NE(note, nullptr);
    // Only the low byte is compared; other flag bits may be set without failing the test.
    EXPECT_EQ(note->flags & 0xFF, 0);
    SaveScreenshot("schedule-022-imported.png");
}

TEST_F(AssetWindowTest, TheAccountsTaxAndExcessSchedulesOpen)
{
    auto* accounts = OpenSchedule<CBlk016>(29, "Inventarier", "016");
    Set(*accounts, 1000, "1220");
    Set(*accounts, 1005, "1229");
    Show(accounts);
    SaveScreenshot("schedule-016.png");

    auto* tax = OpenSchedule<CBlk020>(33, "Inventarier", "020");
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {1015, "100000"}, {1020, "50000"}, {1025, "10000"}, {1110, "60000"}, {1160, "30000"},
             {1210, "20000"}, {1260, "10000"}})
        Set(*tax, id, text);
    Show(tax);
    SaveScreenshot("schedule-020.png");

    auto* excess = OpenSchedule<CBlk040>(58, "Över-/Underavskrivningar specifikation", "040");
    for (const auto& [id, text] : std::initializer_list<std::pair<int, const char*>>{
             {2000, "1220"}, {3000, "1229"}, {1000, "2150"}, {1010, "8850"}})
        Set(*excess, id, text);
    tax->SetLink(58, excess->GetInstance());
    // The excess schedule was filled in before the link existed, so it is told explicitly to fetch
    // the tax schedule's result. Without an update its lowest value would not yet be the 92000
    // expected below.
    tax->NotifyLinkedBlock();
    Show(excess);
    EXPECT_EQ(std::string(excess->lowestTaxValue.FormatText(0, '.')), "92000.00");
    SaveScreenshot("schedule-040.png");
}

TEST_F(AssetWindowTest, TheProjectAcquisitionsValuationAndCertificateOpen)
{
    // Draws the view anew on each call and looks for the part within any drawn text, so it answers
    // for the schedule and page shown at that moment.
    auto drawn = [&](const char* part) {
        const std::vector<CTestDCCall> calls = DrawView();
        return std::any_of(calls.begin(), calls.end(), [&](const CTestDCCall& c) {
            return (c.kind == "DrawText" || c.kind == "TextOut") && std::string(c.text).find(part) != std::string::npos;
        });
    };
    auto typeAll = [](CBlkData& s, std::initializer_list<std::pair<int, const char*>> table) {
        for (const auto& [id, text] : table)
            Set(s, id, text);
    };
    auto* project = OpenSchedule<CBlk009>(10, "Projekt", "009");
    typeAll(*project, {{1040, "Virke"}, {1050, "2,50"}, {1060, "12,35"}, {1041, "Skruv"}, {1051, "10"},
                       {1061, "100"}, {1090, "Montering"}, {1100, "8"}, {1110, "450"}, {1170, "10"}, {1200, "20"},
                       {1230, "50"}, {1290, "2000"}, {1000, "P1"}, {1010, "Tillbyggnad"}});
    Show(project);
    // Material is 2,50 * 12,35 = 30,88 plus 10 * 100 = 1 000, and 10 % on top makes 1 133,97. Work
    // is 8 * 450 = 3 600, plus 20 % = 720, plus 8 * 50 = 400. Together that is 5 853,97; the 2000
    // in field 1290 is not part of it.
    EXPECT_TRUE(drawn("5 853,97"));
    EXPECT_TRUE(drawn("Använt material"));
    SaveScreenshot("schedule-009.png");

    auto* acquisitions = OpenSchedule<CBlk017>(30, "Inventarier", "017");
    typeAll(*acquisitions, {{1000, "2012-03-15"}, {1100, "Dator"}, {1200, "V12"}, {1300, "2"}, {1500, "24000"},
                            {1001, "2012-11-01"}, {1101, "Skrivare"}, {1501, "6000"}});
    acquisitions->AddPage(false);
    Set(*acquisitions, 101501, "5000");
    Show(acquisitions);
    // Turns to page two, where the carried 24000 + 6000 = 30 000 and the typed 5000 add up to 35
    // 000,00.
    EXPECT_TRUE(doc->FocusField(101501, true));
    PumpGuiEvents();
    EXPECT_TRUE(drawn("TRANSPORTSUMMA"));
    EXPECT_TRUE(drawn("35 000,00"));
    // The carried row is read-only and drawn without the input background, the typed row with it.
    EXPECT_EQ(acquisitions->FindFieldEntry(101500)->flags & 0xFF, 1);
    // Recorded once, while page two is showing, so that both background checks look at the same
    // drawing.
    const std::vector<CTestDCCall> calls = DrawView();
    // Takes the centre of the first text equal to the one given and asks whether a fill in the
    // input colour covers that point. The comparison must be exact: "35 000,00" also contains "5
    // 000,00" and would otherwise be mistaken for the typed amount.
    auto backgroundOf = [&](const char* text) {
        for (const CTestDCCall& c : calls)
            if (c.kind == "DrawText" && std::string(c.text) == text) {
                const CPoint centre = c.rect.CenterPoint();
                return std::any_of(calls.begin(), calls.end(), [&](const CTestDCCall& f) {
                    return f.kind == "Fill" && f.colour == RGB(255, 255, 192) && f.rect.PtInRect(centre);
                });
            }
        // Without this failure a text that was never drawn would return false and satisfy the
        // EXPECT_FALSE below.
        ADD_FAILURE() << text << " is not drawn";
        return false;
    };
    EXPECT_FALSE(backgroundOf("30 000,00"));
    EXPECT_TRUE(backgroundOf("5 000,00"));
    SaveScreenshot("schedule-017.png");

    auto* valuation = OpenSchedule<CBlk024>(37, "Varulager", "024");
    auto* items = OpenSchedule<CBlk023>(36, "Varulager", "023");
    typeAll(*items, {{1010, "Skruv"}, {1110, "2,50"}, {1210, "kg"}, {1310, "10,25"}, {1510, "20"}, {1011, "Mutter"},
                     {1111, "10"}, {1311, "5"}, {1511, "60"}});
    // Linked before the valuation's own row is typed, so the calculation that follows each Set
    // already includes the items: 20 + 50 + 900 = 970,00.
    items->SetLink(37, valuation->GetInstance());
    typeAll(*valuation, {{1011, "Reservdelar"}, {1211, "1000"}, {1311, "900"}, {1351, "900"}});
    Show(valuation);
    EXPECT_TRUE(drawn("LAGERVÄRDERING"));
    EXPECT_TRUE(drawn("Huv."));
    EXPECT_TRUE(drawn("970,00"));
    SaveScreenshot("schedule-024.png");
    Show(items);
    EXPECT_TRUE(drawn("Värde enligt"));
    SaveScreenshot("schedule-023.png");

    // The older forms, with the notice of the newer one.
    auto* oldValuation = OpenSchedule<CBlk024Gml>(88, "Varulager", "024GML");
    auto* oldItems = OpenSchedule<CBlk023Gml>(87, "Varulager", "023Gml");
    typeAll(*oldItems, {{1010, "Mutter"}, {1110, "10"}, {1310, "5"}, {1510, "60"}});
    oldItems->SetLink(88, oldValuation->GetInstance());
    typeAll(*oldValuation, {{1011, "Reservdelar"}, {1211, "1000"}, {1311, "900"}});
    Show(oldValuation);
    EXPECT_TRUE(drawn("Ny bilaga finns under Skapa ny bilaga."));
    // The linked Mutter row gives 10 * 5 = 50, and the typed row counts with its 1000, not with
    // the 900 as in the newer form.
    EXPECT_TRUE(drawn("1 050,00"));
    SaveScreenshot("schedule-024GML.png");

    auto* certificate = OpenSchedule<CBlk071>(89, "Intyg varulager", "071");
    typeAll(*certificate, {{1200, "500000"}, {1300, "20000"}, {1201, "100000"}});
    Show(certificate);
    EXPECT_TRUE(drawn("580 000,00"));
    // The clauses and their numbers are drawn as word-wrapped lines, not as one line.
    int wrapped = 0;
    for (const CTestDCCall& c : DrawView()) {
        const std::string text(c.text);
        // The clauses are one text and their numbers another, each with line breaks inside, so the
        // start of each is enough to recognise it.
        if (c.kind == "DrawText" && (text.rfind("att varje varupost", 0) == 0 || text.rfind("1.\r\n", 0) == 0)) {
            EXPECT_NE(c.flags & DT_WORDBREAK, 0u) << text.substr(0, 20);
            EXPECT_EQ(c.flags & DT_SINGLELINE, 0u) << text.substr(0, 20);
            ++wrapped;
        }
    }
    // Exactly one clause text and one number text; a count of 0 would mean that the loop had
    // checked nothing.
    EXPECT_EQ(wrapped, 2);
    SaveScreenshot("schedule-071.png");
}

// The keyboard as the user has it: real key presses through the toolkit, in a main window with
// the program's accelerators (Tab is one of them).
class AssetKeyboardTest : public AssetWindowTest
{
protected:
    // Pumps until the condition holds, at most about five seconds.
    template <class Condition>
    bool WaitFor(Condition done)
    {
        for (int i = 0; i < 250 && !done(); ++i) {
            PumpGuiEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        PumpGuiEvents();
        return done();
    }
    CString EditText()
    {
        CString text;
        Edit().GetWindowText(text);
        return text;
    }
};

TEST_F(AssetKeyboardTest, TabWalksTheDepreciationHeaderInLayoutOrderAndKeepsWhatIsTyped)
{
    // Installed before the schedule opens, as its command list is what the last check counts.
    CAcceleratorTestFrame* main = UseMainAccelerators();
    // The fixture has no account 7832, which is typed into field 1040 below.
    AddAccount(7832, 7832, 61513.00, "Avskrivningar på inventarier");
    auto* s = OpenSchedule<CBlk022>(35, "Inventarier", "022");
    Show(s);
    ASSERT_TRUE(doc->FocusField(view, 1015, true));
    // Simulated keys go to whatever has the focus, so nothing is typed until the cell's edit
    // control has it.
    ASSERT_TRUE(WaitFor([&] { return CWnd::GetFocus() == &Edit(); }));
    // The text, then the three accounts one under the other; then the unit boxes beside them.
    const struct
    {
        int id;
        const char* typed;
    } header[] = {{1015, "Kontorsmaskiner"}, {1025, "1220"}, {1030, "1229"}, {1040, "7832"}};
    wxUIActionSimulator keys;
    for (const auto& field : header) {
        ASSERT_EQ(view->GetCurrentField(), field.id);
        ASSERT_EQ(Edit().m_fieldId, field.id);
        keys.Text(field.typed);
        // Tab is sent only once the whole text has arrived; otherwise the cell could be left with
        // part of it.
        ASSERT_TRUE(WaitFor([&] { return EditText() == field.typed; })) << field.id << " " << EditText().GetString();
        keys.Char(WXK_TAB);
        // Waits for any move; the check at the top of the next round, or after the loop, says
        // whether it went to the right field.
        ASSERT_TRUE(WaitFor([&] { return view->GetCurrentField() != field.id; })) << field.id;
        EXPECT_EQ(Value(field.id), field.typed) << field.id;
    }
    EXPECT_EQ(view->GetCurrentField(), 1035);
    for (int box : {15000, 1045, 1036}) {
        keys.Char(WXK_TAB);
        EXPECT_TRUE(WaitFor([&] { return view->GetCurrentField() == box; })) << box << " " << view->GetCurrentField();
    }
    // Every Tab went through the main window's accelerator as the schedule's next-field command.
    EXPECT_EQ(std::count(main->commands.begin(), main->commands.end(), 40784u), 7);
}

TEST_F(AssetKeyboardTest, CtrlAInAScheduleCellSelectsTheCellsTextAndOpensNothing)
{
    CAcceleratorTestFrame* main = UseMainAccelerators();
    auto* s = OpenSchedule<CBlk022>(35, "Inventarier", "022");
    Set(*s, 1015, "Kontorsmaskiner");
    Show(s);
    ASSERT_TRUE(doc->FocusField(view, 1015, true));
    ASSERT_TRUE(WaitFor([&] { return CWnd::GetFocus() == &Edit(); }));
    // An empty selection inside the word, so that a full selection afterwards can only come from
    // the key press.
    Edit().SetSel(3, 3);
    wxUIActionSimulator keys;
    keys.Char('a', wxMOD_CONTROL);
    int start = -1, end = -1;
    // "Kontorsmaskiner" has 15 characters. The positions are written to the outer variables, so a
    // failure message shows the last selection seen.
    ASSERT_TRUE(WaitFor([&] {
        Edit().GetSel(start, end);
        return start == 0 && end == 15;
    })) << start << "-" << end;
    // Typing then replaces the cell's text, in the cell.
    keys.Text("Maskiner");
    ASSERT_TRUE(WaitFor([&] { return EditText() == "Maskiner"; })) << EditText().GetString();
    EXPECT_EQ(view->GetCurrentField(), 1015);
    // The key must stay in the cell: no command 32852 from the accelerators, no call to the window
    // host, and the schedule's frame still the active child window.
    EXPECT_EQ(std::count(main->commands.begin(), main->commands.end(), 32852u), 0);
    EXPECT_EQ(windowHost.calls, std::vector<std::string>{});
    CMDIChildWnd* active = main->MDIGetActive();
    EXPECT_EQ(active, Frame());
}

} // namespace
