/*
 * Drives the payroll schedules through the schedule window with simulated typing, clicks and
 * commands, then compares what the fields hold and what the view draws. SetUp loads rates and
 * liability accounts, and CreateNew fills a schedule from the closing data, so a test that needs
 * another financial year calls SetYear first. Values reach a schedule either directly through
 * TypeAll or through the open window with TypeIntoField, and Value, Edit and DrawsInputBackground
 * read the outcome. Tests that loop over several forms close the windows at the end of a round, so
 * one form's window does not linger into the next. Field ids on page 2 are the page 1 ids plus
 * 100000.
 */
#include "../../../pages/schedules/window/WindowTestSupport.h"
#include "../PayrollTestSupport.h"

#include "platform/gui/Menu.h"
#include "platform/text/CodePage.h"
#include "pages/schedules/window/ScheduleWindow.h"
#include "schedules/payroll/Blk070.h"
#include "schedules/payroll/Blk070Support.h"
#include "schedules/payroll/PayrollLiabilities.h"
#include "schedules/payroll/PayrollMonthly.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// The payroll schedules of the worked examples in the schedule window.
class PayrollWindowTest : public PayrollFixture<ScheduleWindowTest>
{
protected:
    void SetUp() override
    {
        // The base fixture has to be ready before rates and accounts are added to it. The first
        // test sets no year of its own, so it runs in the state this method leaves.
        PayrollFixture::SetUp();
        // The read level is shared state; -1 is the value the tests hold when no file read is
        // being simulated.
        SetCurrentReadLevel(-1);
        LoadRates(kOlderYears, CPDate(2009, 1, 1), CPDate(2009, 12, 31));
        AddLiabilityChart();
    }
    // A new schedule of the tree with its texts for the closing, as the creation dialog makes it.
    CBlkData2* CreateNew(int type, const char* name)
    {
        auto* s = CreateInTree<CBlkData2>(type, name);
        // A failed creation is recorded with EXPECT because gtest's ASSERT macros return no value
        // and cannot be used in a function that returns a pointer. The caller then gets null.
        EXPECT_NE(s, nullptr) << type;
        if (s) {
            // The closing data supplies the texts and rates that the calculation works on, so it
            // is read first. Calculate(0, 0) runs the whole calculation, not just the part behind
            // one edited field.
            s->InitFromClosingData();
            s->Calculate(0, 0);
        }
        return s;
    }
    // Enters the pairs in the order given, straight into the schedule and without a window. Page 2
    // ids can be used once that page exists.
    static void TypeAll(CBlkData& s, const std::vector<std::pair<int, const char*>>& typed)
    {
        for (const auto& [id, text] : typed)
            Type(s, id, text);
    }
    // The texts of the menu a right click on the field opens.
    std::vector<std::string> ContextMenu(int id)
    {
        std::vector<std::string> items;
        // The hook receives the menu and copies its texts while the menu is alive. Reading by
        // position also reaches entries that have no command id of their own.
        SetPopupMenuHook([&](CMenu& menu, CWnd*) -> UINT {
            for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
                CString text;
                menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
                items.emplace_back(text);
            }
            // Zero means that no command was chosen, so reading the menu changes nothing in the
            // schedule.
            return 0;
        });
        // The click goes to the centre of the field in view coordinates, packed into one LPARAM
        // with x in the low word and y in the high word.
        const CPoint at = CentreOf(id);
        view->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y)));
        // The lambda holds a reference to the local items, so the hook must be gone before this
        // method returns; a later popup would otherwise write to a dead vector.
        SetPopupMenuHook(nullptr);
        return items;
    }
};

TEST_F(PayrollWindowTest, TheCurrentEmployerContributionsFormTakesTypingDownTheJanuaryColumn)
{
    CBlkData* s = CreateNew(115, "Arbetsgivaravgifter");
    ShowSchedule(s);
    ExpectNoCutTexts("070_2009_1");
    ExpectNoHeaderAccount();
    for (const std::string& item : ContextMenu(1400))
        EXPECT_EQ(item.find("Lägg till sida"), std::string::npos) << item;

    // The commit also moves the editor to 1401. That is why the next text can be typed without
    // focusing a field, and why the Tab after it has to land on 1402.
    TypeIntoField(1400, "100000");
    EXPECT_EQ(Value(1405), "100 000");
    EXPECT_EQ(Edit().m_fieldId, 1401);
    // The qualified name picks the window fixture's Type, which takes only a text and sends it to
    // the open editor. The Type used by TypeAll takes a schedule and a field id instead.
    ScheduleWindowTest::Type("5000");
    PressChar('\t');
    EXPECT_EQ(Edit().m_fieldId, 1402);
    TypeAll(*s, {{1402, "2000"}, {1861, "20000"}, {5011, "J"}, {2507, "22000"}});
    EXPECT_EQ(Value(2500), "26 078");
    EXPECT_EQ(Value(4670), "26 078");
    // The rates are displays, the wages take input.
    EXPECT_FALSE(DrawsInputBackground(1110));
    EXPECT_TRUE(DrawsInputBackground(1400));
    ShowFieldAndSave(1400, "schedule-070_2009_1.png");
    ShowFieldAndSave(101400, "schedule-070_2009_1-window2.png");

    // The page header of page 2 shows its account number as the first page's: read-only and empty.
    EXPECT_EQ(schedule->GetFieldState(100000 + HDR_ACCOUNT), FIELD_READONLY);
    EXPECT_EQ(Value(100000 + HDR_ACCOUNT), "");
    EXPECT_FALSE(DrawsInputBackground(100000 + HDR_ACCOUNT));
    for (const CTestDCCall& c : DrawView())
        EXPECT_NE(std::string(c.text), "---") << "a value the window cannot show";
    // Focus is accepted even though the field is read-only; the protection has to show in the
    // flags of the editor that opens.
    ASSERT_TRUE(doc->FocusField(view, 100000 + HDR_ACCOUNT, false));
    EXPECT_TRUE(Edit().editFlags & kEditReadOnly);
}

TEST_F(PayrollWindowTest, EveryOlderEmployerContributionsFormOpensWithItsRatesAsDisplays)
{
    struct Case
    {
        int type;
        const char* code;
        CPDate start, end;
        int total;  // the gross wages of January with the benefits
    };
    // Pairs a form with a financial year it is opened in. The monthly total sits in 1405 on the
    // four newer forms and in 1403 on the two oldest, so the field id is part of the case.
    const Case cases[] = {
        {109, "070_2009", CPDate(2009, 1, 1), CPDate(2009, 12, 31), 1405},
        {105, "070_2008", CPDate(2008, 1, 1), CPDate(2008, 12, 31), 1405},
        {103, "070_2007", CPDate(2007, 1, 1), CPDate(2007, 12, 31), 1405},
        {99, "070Ny", CPDate(2006, 7, 1), CPDate(2007, 6, 30), 1405},
        {81, "070", CPDate(2004, 7, 1), CPDate(2005, 6, 30), 1403},
        {97, "070Gml", CPDate(2004, 1, 1), CPDate(2004, 12, 31), 1403},
    };
    for (const Case& c : cases) {
        // The year must be in place before CreateNew, which reads it when it fills the form.
        SetYear(c.start, c.end);
        CBlkData* s = CreateNew(c.type, "Arbetsgivaravgifter");
        ASSERT_NE(s, nullptr) << c.code;
        ShowSchedule(s);
        ExpectNoCutTexts(c.code);
        ExpectNoHeaderAccount();
        TypeIntoField(1400, "100000");
        EXPECT_EQ(Value(c.total), "100 000") << c.code;
        EXPECT_EQ(Edit().m_fieldId, 1401) << c.code;
        EXPECT_FALSE(DrawsInputBackground(1110)) << c.code;
        EXPECT_TRUE(DrawsInputBackground(1400)) << c.code;
        ShowFieldAndSave(1400, std::string("schedule-") + c.code + ".png");
        ShowFieldAndSave(101400, std::string("schedule-") + c.code + "-window2.png");
        CloseScheduleWindows();
    }
}

TEST_F(PayrollWindowTest, TheMonthlyAndLiabilitySchedulesOpen)
{
    SetYear(CPDate(2013, 5, 1), CPDate(2014, 4, 30));
    struct Case
    {
        int type;
        const char* code;
        const char* name;
        std::vector<std::pair<int, const char*>> typed;
        int shown;           // a field whose value the window shows
        const char* value;
    };
    // The expected values follow from the typed ones and from account 7010, whose balance is 1 000
    // 000. For 066, 50 000 - 48 000 = 2 000. For 008Gml, 12 % of 1 000 000 is 120 000, and 008
    // adds the 500 from 1430. For 013Gml, 10 000 + 5 000 + 2 000 = 17 000. For 049, 1 000 000 + 1
    // 200 000 + (135 000 - 120 000) = 2 215 000.
    const Case cases[] = {
        {50, "102", "Arbetsgivaravgifter per månad", {{2105, "12000"}}, 2105, "12 000"},
        {77, "066", "Avdragen skatt", {{1102, "50000"}, {1202, "48000"}}, 1630, "2 000"},
        {42, "033", "Upplupna sociala avgifter",
         {{HDR_ACCOUNT, "2940"}, {1020, "2920"}, {1050, "31,42"}, {1010, "50000"}, {1012, "1000"}, {1120, "7010"},
          {1180, "0,50"}, {1560, "1000"}, {1530, "12,34"}, {1540, "10"}},
         1580, "86 543"},
        {9, "008", "Semesterlöneskuld",
         {{HDR_ACCOUNT, "2920"}, {1000, "7010"}, {1310, "10000"}, {1350, "10000"}, {1390, "12,00"}, {1395, "12"},
          {1430, "500"}},
         1500, "120 500"},
        {85, "008Gml", "Semesterlöneskuld", {{1000, "7010"}, {1390, "12,00"}}, 1410, "120 000"},
        {83, "013Gml", "Upplupna löner",
         {{HDR_ACCOUNT, "2910"}, {1000, "7010"}, {1300, "10000"}, {1001, "7010"}, {1301, "5000"}, {1002, "7082"},
          {1302, "2000"}},
         1400, "17 000"},
        {20, "049", "Löneskuld",
         {{1000, "100000"}, {1010, "20000"}, {1030, "1200000"}, {1100, "110000"}, {1110, "25000"}, {1140, "7010"}},
         1470, "2 215 000,00"},
    };
    for (const Case& c : cases) {
        CBlkData* s = CreateNew(c.type, c.name);
        ASSERT_NE(s, nullptr) << c.code;
        // The values are entered before the window opens, so this checks that a window shows an
        // already calculated schedule, not that it follows an edit.
        TypeAll(*s, c.typed);
        ShowSchedule(s);
        ExpectNoCutTexts(c.code);
        EXPECT_EQ(Value(c.shown), c.value) << c.code;
        if (c.type == 77)
            ExpectNoHeaderAccount();
        ShowFieldAndSave(c.shown, std::string("schedule-") + c.code + ".png");
        CloseScheduleWindows();
    }
}

TEST_F(PayrollWindowTest, RowsInsertedAndDeletedInTheWindowCarryTheSumsWithThem)
{
    SetYear(CPDate(2013, 5, 1), CPDate(2014, 4, 30));
    // Gives the second row's account a balance of its own, so that a moved row can be told from
    // the 1 000 000 of account 7010.
    SetBalance(7082, 2000);
    struct Case
    {
        int type;
        const char* code;
        std::vector<std::pair<int, const char*>> typed;
        int row;    // a field of the row the command is given on
        bool remove;
        int moved;  // a field that holds the moved row's value afterwards
        const char* movedValue;
        int sum;
        const char* before;
        const char* after;
    };
    // With 7010 above 7082 the sum is 1 000 000 + 2 000. Deleting the first row moves 2 000 up
    // into 1200 and leaves 2 000 as the sum; inserting above it pushes 1 000 000 down to 1201 and
    // leaves the sum alone. In 014, Anna gives 30 000 x 4,6 % x 17,5 = 24 150 and Bo 20 000 x 5 %
    // x 10 = 10 000. Bo is the last filled row, so deleting him leaves 1601 empty.
    const Case cases[] = {
        {9, "008", {{1000, "7010"}, {1001, "7082"}}, 1000, true, 1200, "2 000", 1380, "1 002 000", "2 000"},
        {9, "008", {{1000, "7010"}, {1001, "7082"}}, 1000, false, 1201, "1 000 000", 1380, "1 002 000", "1 002 000"},
        {83, "013Gml", {{1000, "7010"}, {1300, "10000"}, {1001, "7010"}, {1301, "5000"}}, 1000, true, 1300, "5 000",
         1400, "15 000", "5 000"},
        {20, "049", {{1140, "7010"}, {1141, "7082"}}, 1140, true, 1340, "2 000,00", 1440, "1 002 000,00", "2 000,00"},
        {22, "014",
         {{1000, "Anna"}, {1100, "30000"}, {1400, "4,6"}, {1200, "5"}, {1300, "12,5"}, {1001, "Bo"}, {1101, "20000"},
          {1401, "5,0"}, {1201, "10"}, {1301, "0"}},
         1001, true, 1601, "", 1700, "34 150", "24 150"},
    };
    for (const Case& c : cases) {
        CBlkData* s = CreateNew(c.type, "Rader");
        ASSERT_NE(s, nullptr) << c.code;
        TypeAll(*s, c.typed);
        ShowSchedule(s);
        // The sum is checked before the command too; otherwise a sum that was wrong from the start
        // could pass as the result of the row change.
        ASSERT_EQ(Value(c.sum), c.before) << c.code;
        // The row commands carry no row number. They act on the row of the focused field, so the
        // focus has to be set first.
        ASSERT_TRUE(doc->FocusField(view, c.row, true)) << c.code;
        view->SendMessage(WM_COMMAND, c.remove ? ID_BLK_DELETEROW : ID_BLK_INSERTROW, 0);
        PumpGuiEvents();
        EXPECT_EQ(Value(c.moved), c.movedValue) << c.code << (c.remove ? " delete" : " insert");
        EXPECT_EQ(Value(c.sum), c.after) << c.code << (c.remove ? " delete" : " insert");
        CloseScheduleWindows();
    }
    // None of the row commands may have asked or warned the user through a message box.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PayrollWindowTest, TheVacationPayPerEmployeeShowsItsCarriedRowAsADisplay)
{
    SetYear(CPDate(2013, 5, 1), CPDate(2014, 4, 30));
    CBlkData* s = CreateNew(22, "Semesterlöneskuld per anställd");
    TypeAll(*s, {{1000, "Anna"}, {1100, "30000"}, {1400, "4,6"}, {1200, "5"}, {1300, "12,5"},
                 {1001, "Bo"}, {1101, "20000"}, {1401, "5,0"}, {1201, "10"}, {1301, "0"}});
    ShowSchedule(s);
    // The button of the layout adds the page.
    CWnd* add = view->FindChildById(300);
    ASSERT_NE(add, nullptr);
    // Sends the same WM_COMMAND a real button click sends: id and BN_CLICKED in WPARAM, the
    // button's handle in LPARAM.
    view->SendMessage(WM_COMMAND, MAKEWPARAM(300, BN_CLICKED), reinterpret_cast<LPARAM>(add->m_hWnd));
    PumpGuiEvents();
    ASSERT_EQ(s->GetPageCount(), 2);
    // The first row of page 2 holds the sum carried over from page 1, so the new employee starts
    // on the second row, 101001.
    TypeIntoField(101001, "Cecilia");
    TypeAll(*s, {{101101, "10000"}, {101401, "4,6"}, {101201, "1"}, {101301, "1"}});
    EXPECT_EQ(Value(101000), "TRANSPORTSUMMA");
    // Page 1 carries 34 150, and Cecilia adds 10 000 x 4,6 % x (1 + 1) = 920, which makes 35 070.
    EXPECT_EQ(Value(101700), "35 070");
    for (int id : {101000, 101100, 101600})
        EXPECT_FALSE(DrawsInputBackground(id)) << id;
    EXPECT_TRUE(DrawsInputBackground(101001));
    ExpectNoCutTexts("014");
    ShowFieldAndSave(1000, "schedule-014.png");
    ShowFieldAndSave(101001, "schedule-014-window2.png");
}

} // namespace

namespace {

// Adds nothing to the fixture; the separate class gives the monthly form a test suite name of its
// own.
class MonthlyContributionsWindowTest : public PayrollWindowTest
{
};

TEST_F(MonthlyContributionsWindowTest, TypedWagesFillTheMonthsSumsAndTheSumColumn)
{
    SetYear(CPDate(2013, 1, 1), CPDate(2013, 12, 31));
    CBlkData* s = CreateNew(50, "Arbetsgivaravgifter per månad");
    ASSERT_NE(s, nullptr);
    ShowSchedule(s);
    // January's gross wages committed with Tab, its benefits with Enter, July's wages and a
    // deduction for costs in March.
    TypeIntoField(2100, "100000");
    EXPECT_EQ(Value(2102), "100 000");
    EXPECT_EQ(Value(2104), "100 000");
    EXPECT_EQ(Value(4700), "100 000");
    EXPECT_EQ(Value(4702), "100 000");
    // The focus is set explicitly because Tab has already moved the editor on from 2100.
    ASSERT_TRUE(doc->FocusField(view, 2101, true));
    PumpGuiEvents();
    ScheduleWindowTest::Type("5000");
    PressChar('\r');
    PumpGuiEvents();
    TypeIntoField(4100, "20000");
    TypeIntoField(2303, "1000");
    // The last digit picks the row: 0 wages, 1 benefits, 2 their sum, 3 the deduction, 4 the
    // difference. January gives 100 000 + 5 000 = 105 000, and the sum column 125 000 - 1 000 =
    // 124 000. March has a deduction but no wages, so its sum stays empty, not zero, while its
    // difference is -1 000.
    const std::pair<int, const char*> expected[] = {
        {2102, "105 000"}, {2104, "105 000"}, {4102, "20 000"}, {4104, "20 000"}, {2302, ""},
        {2304, "-1 000"},  {4700, "120 000"}, {4701, "5 000"},  {4702, "125 000"}, {4703, "1 000"},
        {4704, "124 000"}, {4705, ""},        {4714, ""},
    };
    for (const auto& [id, value] : expected)
        EXPECT_EQ(Value(id), value) << id;
    // The computed cells take no typing; the typed ones do.
    for (int id : {2102, 2104, 4602, 4700, 4714})
        EXPECT_FALSE(DrawsInputBackground(id)) << id;
    for (int id : {2100, 2101, 2103, 4600})
        EXPECT_TRUE(DrawsInputBackground(id)) << id;

    // Every row label is drawn whole in the font of the captions, the benefits' label on two
    // lines; no backslash escape reaches the screen.
    const std::vector<CTestDCCall> calls = DrawView();
    int captionHeight = 0;
    // The caption's height as drawn is the yardstick for the row labels. A font's lfHeight may be
    // negative, hence the absolute value.
    for (const CTestDCCall& c : calls)
        if (c.kind == "DrawText" && CString(c.text) == "Januari")
            captionHeight = std::abs(c.font.lfHeight);
    // Without this check a missing caption would leave the height at 0, and any label would then
    // pass the comparison below.
    ASSERT_GT(captionHeight, 0);
    // The two-line label has to stay last, since the loop recognises it through labels.back().
    const std::vector<std::string> labels = {"Summa bruttoersättning", "Avgår: Kostnadsavdrag", "Diff", "Bet dag",
                                             "Naturaförmån\nBilförmån"};
    bool benefitsOnTwoLines = false;
    int labelsSeen = 0;
    for (const CTestDCCall& c : calls) {
        if (c.kind != "DrawText")
            continue;
        const std::string text(c.text);
        EXPECT_EQ(text.find('\\'), std::string::npos) << AnsiToUtf8(text);
        if (std::find(labels.begin(), labels.end(), text) == labels.end())
            continue;
        ++labelsSeen;
        EXPECT_GE(std::abs(c.font.lfHeight), captionHeight) << AnsiToUtf8(text);
        if (text == labels.back())
            benefitsOnTwoLines = (c.flags & DT_WORDBREAK) != 0;
    }
    // The total must be two draws per label, ten in all, so a label that is cut, escaped or split
    // into several draws no longer matches and lowers the count.
    EXPECT_EQ(labelsSeen, 2 * static_cast<int>(labels.size()));
    EXPECT_TRUE(benefitsOnTwoLines);
    ExpectNoCutTexts("102");
    ShowFieldAndSave(2100, "agavg-month.png");
}

} // namespace
