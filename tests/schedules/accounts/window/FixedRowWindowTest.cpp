/*
 * Drives the fixed-row schedules through the real schedule window: typing, tabbing, row commands
 * and drawing. Show creates a schedule and opens it, after which the helpers work on the view,
 * document and schedule held by the base fixture. Results are read from field values, counted
 * beeps and recorded drawing calls.
 */
#include "../../../pages/schedules/window/WindowTestSupport.h"

#include "schedules/accounts/ComputingSchedules.h"
#include "schedules/accounts/EntrySchedules.h"
#include "schedules/accounts/FixedRowSchedules.h"
#include "pages/schedules/window/BlkView.h"
#include "pages/schedules/window/ScheduleWindow.h"

#include <algorithm>

namespace {

// The fixed-row account schedules in the schedule window of the program.
class FixedRowWindowTest : public ScheduleWindowTest
{
protected:
    void SetUp() override
    {
        ScheduleWindowTest::SetUp();
        // The types must be registered before Show can create a schedule of them.
        RegisterFixedRowSchedules();
    }
    void Show(int type)
    {
        CBlkData* s = CreateInTree<CBlkData2>(type);
        ASSERT_NE(s, nullptr) << type;
        ShowSchedule(s);
    }
    void CloseAll()
    {
        GetScheduleDocTemplate()->CloseAllDocuments(TRUE);
        // Lets pending window messages run before the pointers to the closed view and document are
        // dropped.
        PumpGuiEvents();
        view = nullptr;
        doc = nullptr;
    }
    // A value put into the schedule as the window's edit cell leaves it.
    void Put(int id, const char* text)
    {
        // Put does not call Calculate, so a total that depends on the value is not brought up to
        // date here.
        ASSERT_TRUE(schedule->SetFieldText(id, text, 1)) << id;
        doc->UpdateFieldInViews(id);
    }
    // Ctrl+Ins or Ctrl+Del in the field; the number of beeps it gave.
    int RowCommand(int id, UINT command)
    {
        // The command carries no field id and works on the focused field. Beeps are counted from
        // after the focus change, so that those of the command alone are returned.
        doc->FocusField(view, id, false);
        const int beeps = boxes.BeepCount();
        view->SendMessage(WM_COMMAND, command, 0);
        PumpGuiEvents();
        return boxes.BeepCount() - beeps;
    }
    bool Drawn(const char* part)
    {
        const std::vector<CTestDCCall> calls = DrawView();
        return std::any_of(calls.begin(), calls.end(), [&](const CTestDCCall& c) {
            return (c.kind == "DrawText" || c.kind == "TextOut") && std::string(c.text).find(part) != std::string::npos;
        });
    }
};

TEST_F(FixedRowWindowTest, TheSharesScheduleShowsTheMarketValueOfWhatIsTyped)
{
    Show(5);
    doc->FocusField(view, 1100, false);
    Type("10,5");
    PressChar('\t');
    doc->FocusField(view, 1300, false);
    Type("12,34");
    PressChar('\t');
    PumpGuiEvents();
    // The market value is 10,5 * 12,34 = 129,57, shown without decimals as 130. With one row
    // filled, the total in 1059 is the same.
    EXPECT_EQ(Value(1100), "10,50");
    EXPECT_EQ(Value(1400), "130");
    EXPECT_EQ(Value(1059), "130");
    EXPECT_TRUE(Drawn("130"));
    SaveScreenshot("schedule-004.png");
}

TEST_F(FixedRowWindowTest, TheFormWithoutContentOpensWithItsOneText)
{
    Show(24);
    EXPECT_TRUE(Drawn("Blanketten har inget eget innehåll."));
    SaveScreenshot("schedule-014425a.png");
}

TEST_F(FixedRowWindowTest, RowCommandsMoveTheBankRowsAndRecomputeTheTotal)
{
    Show(4);
    Put(1000, "Banken");
    Put(1300, "100");
    Put(1301, "250,50");
    // A full last row: the single-page schedule has nowhere to move it.
    Put(1334, "5");
    // The insert is refused as a whole: one beep, and the rows stay where they were.
    EXPECT_EQ(RowCommand(1300, ID_BLK_INSERTROW), 1);
    EXPECT_EQ(Value(1000), "Banken");
    EXPECT_EQ(Value(1300), "100,00");
    EXPECT_EQ(Value(1334), "5,00");

    // "0,00" in the last row counts as empty.
    Put(1334, "0");
    // Row 0 becomes blank and the rows below it move down one step, 1300 to 1301 and 1301 to 1302.
    // The total is 100 + 250,50 = 350,50.
    EXPECT_EQ(RowCommand(1300, ID_BLK_INSERTROW), 0);
    EXPECT_EQ(Value(1000), "");
    EXPECT_EQ(Value(1300), "");
    EXPECT_EQ(Value(1001), "Banken");
    EXPECT_EQ(Value(1301), "100,00");
    EXPECT_EQ(Value(1302), "250,50");
    EXPECT_EQ(Value(1040), "350,50");

    // Removes the row with 100, and the row with 250,50 moves up from 1302 to 1301.
    EXPECT_EQ(RowCommand(1301, ID_BLK_DELETEROW), 0);
    EXPECT_EQ(Value(1001), "");
    EXPECT_EQ(Value(1301), "250,50");
    EXPECT_EQ(Value(1040), "250,50");

    // Deleting the last row empties it.
    Put(1334, "7");
    // Brings the 7 into the total first, so that 250,50 after the deletion shows that the command
    // recomputed it.
    schedule->Calculate(0, 1334);
    EXPECT_EQ(RowCommand(1334, ID_BLK_DELETEROW), 0);
    EXPECT_EQ(Value(1334), "");
    EXPECT_EQ(Value(1040), "250,50");
}

TEST_F(FixedRowWindowTest, TheEntryOnlyFormsOnlyBeepAtRowCommands)
{
    // Every entry-only form with a field of its own (014425a has none).
    for (int type : {21, 23, 25, 26, 27, 38, 48, 49, 51, 52, 53, 54, 55, 56, 57, 68, 69}) {
        Show(type);
        int field = 0;
        // The kinds differ between the forms, so fields are tried in turn until one accepts "12".
        for (int id : schedule->GetFieldMap().Keys())
            if (id >= 1000 && schedule->SetFieldText(id, "12", 1)) {
                field = id;
                break;
            }
        ASSERT_NE(field, 0) << type;
        doc->UpdateFieldInViews(field);
        // Read back and not assumed to be "12", since the field may format it.
        const std::string before = Value(field);
        EXPECT_EQ(RowCommand(field, ID_BLK_INSERTROW), 1) << type;
        EXPECT_EQ(RowCommand(field, ID_BLK_DELETEROW), 1) << type;
        EXPECT_EQ(Value(field), before) << type;
        CloseAll();
    }
}

} // namespace
