// The schedule action dialogs 136 and 142 under the test display: the working copy that only
// OK takes into the closing, the standard actions opened at once for a schedule without actions,
// the removal, the print, a locked closing and Ctrl+Å's service on a sub-schedule.

#include "../ScheduleActionsTestSupport.h"

#include "app/StartupRegistry.h"
#include "app/ToolDialogServices.h"
#include "company/actions/AtgardsDlg.h"
#include "platform/gui/DialogTestDriver.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the schedule action dialogs modally on a test display and drives them with scripts queued
// beforehand. A test queues a script, DoModal runs it against the dialog that opens, and the
// checks after DoModal see what reached the closing. Where one dialog opens another, the scripts
// are queued in the order the dialogs open. Message boxes are answered and recorded through boxes,
// so an answer has to be queued before the click that asks for it. Actions() reads the closing's
// own list, while GridData() and WorkingCopy() show the dialog's copy.
class ScheduleActionsWindow : public ScheduleActionsTest
{
protected:
    static void SetUpTestSuite()
    {
        // gtest calls this once for the whole suite. Without a display the ASSERT returns here,
        // before the grid class is registered.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterGridKitClass();
    }
    void SetUp() override
    {
        ScheduleActionsTest::SetUp();
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        // A test that stops before its dialog opens leaves its script in the queue; clearing it
        // here keeps this test's first dialog from taking it.
        ClearModalScripts();
        AddAccount(1510, 1510, 0, "Kundfordringar");
    }
    void TearDown() override
    {
        // A dialog that opened with no script queued fails the test here, so tests that expect no
        // dialog need no check of their own.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        // The print test registers a lambda that refers to its local variables, so the printer
        // must be gone before another test can press the button.
        SetScheduleActionsPrinter(nullptr);
        ResetDialogLibrary();
        ScheduleActionsTest::TearDown();
    }

    // Queues a script for the next modal dialog; unless the script ends it (ends), it is
    // cancelled afterwards.
    static void Script(std::function<void(CDialog&, CDialogDriver&)> script, bool ends = false)
    {
        // The script and the flag are captured by value, because the queued function runs later,
        // inside DoModal, when this call's parameters are gone.
        QueueModalScript([script, ends](CDialog& d) {
            PumpGuiEvents();
            CDialogDriver driver(d);
            script(d, driver);
            // An ASSERT that fails in a script returns from the script alone, so this cancel still
            // runs and DoModal can return. The window and modal checks leave alone a dialog that
            // the script has already closed. With ends set, nothing here closes the dialog; the
            // script's own click has to.
            if (!ends && d.GetSafeHwnd() && d.IsRunningModal())
                d.EndDialog(IDCANCEL);
        });
    }
    static CRect ItemRectOf(CWnd& dialog, int id)
    {
        CRect r;
        if (CWnd* item = dialog.GetDlgItem(id))
        {
            item->GetWindowRect(&r);
            // Client coordinates make rectangles comparable before and after the dialog itself
            // moves or grows.
            dialog.ScreenToClient(&r);
        }
        return r;
    }
    static std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }

    // Number, text, done and comment of the closing's actions of a schedule.
    static std::vector<std::string> Actions(int kod)
    {
        std::vector<std::string> out;
        CBilageAtgardHanterare& list = GetScheduleActions();
        // The index counts within the schedule's own posts, not within the whole list.
        for (int i = 0; i < list.CountPostsOfSchedule(kod); ++i)
        {
            const CAtgardPost& p = *list.FindPostOfSchedule(kod, i);
            // The comment comes last, so a post without one ends in a space, as in "10001 Egen
            // kontroll 0 ".
            out.push_back(std::to_string(p.Nr.GetValue()) + " " + std::string(p.Kontroll) + " " +
                          std::to_string(p.Klar.GetValue()) + " " + std::string(p.Kommentar));
        }
        return out;
    }
};

TEST_F(ScheduleActionsWindow, TheDialogShowsTheSchedulesActionsAndItsNote)
{
    TwoReceivableActions();
    receivables->SetComment("Reskontran avstämd per 31/12.");
    CAtgardsDlg dialog(kMainScheduleType, Code(receivables));
    Script([&](CDialog&, CDialogDriver& driver) {
        // The grid may not be visible yet when the script starts, so the checks wait for it.
        ASSERT_TRUE(WaitForGui([&] { return dialog.Grid().IsWindowVisible(); }));
        EXPECT_EQ(std::string(driver.Text(IDC_ATGARDS_NOTE)), "Reskontran avstämd per 31/12.");
        // Two actions plus the empty row where a new one is typed.
        EXPECT_EQ(dialog.Grid().GetRowCount(), 3);
        EXPECT_FALSE(driver.Item(IDC_ATGARDS_PRINT)->IsWindowEnabled()) << "no printout registered";
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(std::string(caption), "Åtgärder balans- och resultatkonton, Reko");
        // Messages still waiting are handled before the picture is taken, so that it shows the
        // finished dialog.
        PumpGuiEvents();
        EXPECT_TRUE(driver.SaveScreenshot(Shot("actions-schedule-grid.png").c_str()));
    });
    // The script closes nothing itself, so the answer comes from the cancel in Script.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// A larger dialog gives the grid the room; the note widens and keeps to the bottom with the
// buttons, which keep their sides.
TEST_F(ScheduleActionsWindow, TheGridTakesTheRoomOfALargerDialog)
{
    TwoReceivableActions();
    CAtgardsDlg dialog(kMainScheduleType, Code(receivables));
    Script([&](CDialog& d, CDialogDriver&) {
        ASSERT_TRUE(WaitForGui([&] { return dialog.Grid().IsWindowVisible(); }));
        // The rectangles from before the resize are the baseline for the comparisons below.
        const CRect grid = ItemRectOf(d, IDC_ATGARDS_GRID);
        const CRect note = ItemRectOf(d, IDC_ATGARDS_NOTE);
        const CRect more = ItemRectOf(d, IDC_ATGARDS_MORE);
        const CRect ok = ItemRectOf(d, IDC_ATGARDS_OK);
        CRect frame;
        d.GetWindowRect(&frame);
        // The dialog grows by 120 by 80 pixels. The checks ask for at least 100 and 60 of them,
        // which leaves the layout some slack.
        d.MoveWindow(frame.left, frame.top, frame.Width() + 120, frame.Height() + 80);
        ASSERT_TRUE(WaitForGui([&] { return ItemRectOf(d, IDC_ATGARDS_GRID).Width() >= grid.Width() + 100; }));
        EXPECT_GE(ItemRectOf(d, IDC_ATGARDS_GRID).Height(), grid.Height() + 60);
        EXPECT_GE(ItemRectOf(d, IDC_ATGARDS_NOTE).Width(), note.Width() + 100);
        // The height is compared exactly: the added height goes to the grid and the note gains
        // width alone.
        EXPECT_EQ(ItemRectOf(d, IDC_ATGARDS_NOTE).Height(), note.Height());
        EXPECT_GE(ItemRectOf(d, IDC_ATGARDS_NOTE).top, note.top + 60);
        // This button stays at the left edge and moves down, while OK follows the right edge.
        EXPECT_EQ(ItemRectOf(d, IDC_ATGARDS_MORE).left, more.left);
        EXPECT_GE(ItemRectOf(d, IDC_ATGARDS_MORE).top, more.top + 60);
        EXPECT_GE(ItemRectOf(d, IDC_ATGARDS_OK).left, ok.left + 100);
    });
    dialog.DoModal();
}

// Nothing reaches the closing before OK: Cancel after adding, editing and removing leaves the
// schedule's actions as they were; OK takes all of it, the note too.
TEST_F(ScheduleActionsWindow, CancelKeepsTheActionsAndOkTakesTheWorkingCopy)
{
    TwoReceivableActions();
    const std::vector<std::string> before = Actions(Code(receivables));
    // Cancel must run first: it leaves the closing untouched, so the OK round starts from the same
    // two actions.
    for (const bool ok : {false, true})
    {
        SCOPED_TRACE(ok ? "OK" : "Avbryt");
        CAtgardsDlg dialog(kMainScheduleType, Code(receivables));
        Script([&](CDialog&, CDialogDriver& driver) {
            ASSERT_TRUE(WaitForGui([&] { return dialog.Grid().IsWindowVisible(); }));
            CAtgardsGridData& grid = dialog.GridData();
            // Rows 0 and 1 hold the two actions and row 2 is the empty one. Text stored there
            // makes it an action, and another empty row follows, so the count goes from 3 to 4.
            ASSERT_TRUE(grid.StoreCellText(2, ATGCOL_KONTROLL, "Egen kontroll"));
            EXPECT_EQ(dialog.Grid().GetRowCount(), 4) << "a new empty row";
            ASSERT_TRUE(grid.StoreCellText(1, ATGCOL_KOMMENTAR, "Bedömd"));
            // The removal works on the row of the current cell, so the first action is made
            // current before the click.
            ASSERT_TRUE(grid.MoveCurrentCell(0, ATGCOL_KONTROLL));
            // The box is answered while the click is being handled, so its answer, button 1 for
            // OK, is queued first.
            boxes.QueueButton(1);
            driver.Click(IDC_ATGARDS_REMOVE);
            EXPECT_EQ(std::string(boxes.LastText()), "Ska kontrollen tas bort?");
            ASSERT_FALSE(boxes.Shown().empty());
            EXPECT_EQ(boxes.Shown().back().labels, (std::vector<CString>{"OK", "Avbryt"}));
            // Button 2 is "Avbryt", so neither the default button nor Escape removes an action.
            EXPECT_EQ(boxes.Shown().back().defaultButton, 2);
            EXPECT_EQ(boxes.Shown().back().escapeAnswer, 2);
            EXPECT_EQ(dialog.Grid().GetRowCount(), 3);
            driver.SetText(IDC_ATGARDS_NOTE, "Ny notering");
            // Both buttons close the dialog, which is why the script is queued with ends set.
            driver.Click(ok ? IDC_ATGARDS_OK : IDCANCEL);
        }, true);
        EXPECT_EQ(dialog.DoModal(), ok ? IDOK : IDCANCEL);
        if (!ok)
        {
            EXPECT_EQ(Actions(Code(receivables)), before);
            EXPECT_EQ(std::string(receivables->GetComment()), "");
            EXPECT_FALSE(GetBokfData().IsModified());
            EXPECT_EQ(dataHost.refreshed, 0);
        }
    }
    // The first action is gone, the second has its comment, and the action typed in the empty row
    // was given number 10001.
    EXPECT_EQ(Actions(Code(receivables)),
              (std::vector<std::string>{"5 Bedöm nedskrivningsbehovet. 0 Bedömd", "10001 Egen kontroll 0 "}));
    EXPECT_EQ(std::string(receivables->GetComment()), "Ny notering");
    EXPECT_TRUE(GetBokfData().IsModified());
    EXPECT_GT(dataHost.refreshed, 0);
}

// A schedule without actions opens the standard actions at once: an action already in the list
// shows ticked and grey; OK adds the ticked ones, Cancel ends the action dialog too.
TEST_F(ScheduleActionsWindow, StandardActionsOpenAtOnceAndJoinTheWorkingCopy)
{
    for (const bool choose : {false, true})
    {
        SCOPED_TRACE(choose ? "chosen" : "cancelled");
        CAtgardsDlg dialog(kMainScheduleType, Code(receivables));
        // The schedule has no actions yet, so the first dialog to open is the standard one,
        // although DoModal is called on the action dialog.
        Script([&](CDialog& d, CDialogDriver& driver) {
            auto* standard = dynamic_cast<CStandardAtgardsDlg*>(&d);
            ASSERT_NE(standard, nullptr);
            ASSERT_EQ(standard->Grid().GetRowCount(), 2);
            if (choose)
            {
                // Column 0 holds the tick and row 1 is action 5, as the working copy shows
                // afterwards. Without a choice the script falls through to the cancel in Script.
                ASSERT_TRUE(standard->GridData().StoreCellText(1, 0, "1"));
                driver.Click(IDOK);
            }
        });
        // Cancelling the standard actions ends the action dialog before it shows. A second script
        // queued for that round would be left over.
        if (choose)
        {
            Script([&](CDialog& d, CDialogDriver&) {
                ASSERT_NE(dynamic_cast<CAtgardsDlg*>(&d), nullptr);
                EXPECT_EQ(dialog.Grid().GetRowCount(), 2) << "the chosen action and the empty row";
                EXPECT_TRUE(Actions(Code(receivables)).empty()) << "not before OK";
            });
        }
        // Both rounds end in Cancel. The chosen action is still found in the dialog's working copy
        // after DoModal, while the closing stays empty.
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.WorkingCopy().CountPostsOfSchedule(Code(receivables)), choose ? 1 : 0);
        if (choose)
        {
            EXPECT_EQ(dialog.WorkingCopy().FindPostOfSchedule(Code(receivables), 0)->Nr.GetValue(), 5);
        }
    }
    EXPECT_TRUE(Actions(Code(receivables)).empty());

    // "&Fler ..." with one of the two already in the list.
    GetScheduleActions().AddPost(Post(5, "Bedöm nedskrivningsbehovet.", Code(receivables)));
    CAtgardsDlg dialog(kMainScheduleType, Code(receivables));
    // This script belongs to the action dialog, which opens first. Its click on the button opens
    // the standard dialog and returns when that has closed, so the script queued second runs in
    // the middle of this one and the row count is taken after it.
    Script([&](CDialog&, CDialogDriver& driver) {
        ASSERT_TRUE(WaitForGui([&] { return dialog.Grid().IsWindowVisible(); }));
        driver.Click(IDC_ATGARDS_MORE);
        EXPECT_EQ(dialog.Grid().GetRowCount(), 3);
        driver.Click(IDC_ATGARDS_OK);
    }, true);
    Script([&](CDialog& d, CDialogDriver& driver) {
        auto& standard = dynamic_cast<CStandardAtgardsDlg&>(d);
        ASSERT_TRUE(WaitForGui([&] { return standard.Grid().IsWindowVisible(); }));
        CString text;
        EXPECT_EQ(std::string(standard.GridData().GetCellText(text, 1, 0)), "1");
        EXPECT_EQ(standard.GridData().GetReadOnlyCellColor(1, 1), RGB(192, 192, 192));
        // An action already in the list cannot be unticked here; it can be removed in the action
        // dialog.
        EXPECT_FALSE(standard.GridData().StoreCellText(1, 0, "0"));
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(std::string(caption), "Standardåtgärder balans- och resultatkonton, Reko");
        PumpGuiEvents();
        EXPECT_TRUE(driver.SaveScreenshot(Shot("actions-standard.png").c_str()));
        ASSERT_TRUE(standard.GridData().StoreCellText(0, 0, "1"));
        driver.Click(IDOK);
    }, true);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Action 3 comes before 5 though 5 was in the list first, so the order is not the order of
    // adding.
    EXPECT_EQ(Actions(Code(receivables)), (std::vector<std::string>{
                                              "3 Specificera kundfordringarna och pröva \"osäkra\" fordringar. 0 ",
                                              "5 Bedöm nedskrivningsbehovet. 0 "}));
}

// A main schedule whose accounts reach no template action: the message, and no choice dialog.
TEST_F(ScheduleActionsWindow, ASchedulesWithoutTemplateActionsGetsTheMessage)
{
    CBlk000* sales = Main({300}, "Nettoomsättning");
    const char* message =
        "Det är inte möjligt att välja åtgärder för huvudbilagan då det inte finns några konton kopplade till bilagan.";
    {
        // Opened at once for a schedule without actions: the message ends both dialogs.
        CAtgardsDlg dialog(kMainScheduleType, Code(sales));
        // This script exists to fail the test if a dialog shows.
        Script([&](CDialog&, CDialogDriver&) { ADD_FAILURE() << "a dialog showed"; });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(std::string(boxes.LastText()), message);
        // No dialog took the script, so it must be dropped before the next DoModal, which would
        // run it.
        ClearModalScripts();
    }
    // With one action of its own the schedule opens the action dialog as usual, and the button
    // meets the message instead.
    GetScheduleActions().AddPost(Post(10001, "Egen", Code(sales)));
    CAtgardsDlg dialog(kMainScheduleType, Code(sales));
    Script([&](CDialog&, CDialogDriver& driver) {
        ASSERT_TRUE(WaitForGui([&] { return dialog.Grid().IsWindowVisible(); }));
        // The text alone proves nothing, since the first part already left the same message; the
        // count shows that a new box came.
        const size_t shown = boxes.Shown().size();
        driver.Click(IDC_ATGARDS_MORE);
        ASSERT_EQ(boxes.Shown().size(), shown + 1);
        EXPECT_EQ(std::string(boxes.LastText()), message);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ScheduleActionsWindow, ALockedClosingShowsTheActionsButTakesNoEdit)
{
    TwoReceivableActions();
    GetBokfData().m_ClosingLocked.SetValue(1);
    CAtgardsDlg dialog(kMainScheduleType, Code(receivables));
    Script([&](CDialog&, CDialogDriver& driver) {
        ASSERT_TRUE(WaitForGui([&] { return dialog.Grid().IsWindowVisible(); }));
        EXPECT_FALSE(dialog.CanChangeControl());
        EXPECT_FALSE(dialog.GridData().StoreCellText(2, ATGCOL_KONTROLL, "Ny"));
        EXPECT_FALSE(dialog.GridData().StoreCellText(1, ATGCOL_KLAR, "1"));
        // Moving in the grid still works in a locked closing. The removal that follows asks no
        // question and leaves the three rows.
        ASSERT_TRUE(dialog.GridData().MoveCurrentCell(0, ATGCOL_KONTROLL));
        driver.Click(IDC_ATGARDS_REMOVE);
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(dialog.Grid().GetRowCount(), 3);
        // The standard actions show, but take no choice.
        driver.Click(IDC_ATGARDS_MORE);
        // Neither the note nor the list reaches the locked closing.
        driver.SetText(IDC_ATGARDS_NOTE, "Ändrad");
        // In a locked closing OK gives IDCANCEL, so a caller sees no change to take over.
        driver.Click(IDC_ATGARDS_OK);
    }, true);
    Script([&](CDialog& d, CDialogDriver&) {
        auto& standard = dynamic_cast<CStandardAtgardsDlg&>(d);
        // Zero refuses the change of the tick cell.
        EXPECT_EQ(standard.OnQueryChange(0, 0), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(std::string(receivables->GetComment()), "");
    EXPECT_FALSE(GetBokfData().IsModified());
    // The lock is lifted first, so the refusal below rests on the data host alone. The dialog
    // answers without having been opened.
    GetBokfData().m_ClosingLocked.SetValue(0);
    dataHost.writable = false;
    CAtgardsDlg readOnly(kMainScheduleType, Code(receivables));
    EXPECT_FALSE(readOnly.CanChangeControl());
}

// "Skriv ut ..." hands the printout a list of kind 2 with copies of the schedule's posts and the
// note as it stands in the edit.
TEST_F(ScheduleActionsWindow, ThePrintGetsTheSchedulesPostsAndTheNote)
{
    TwoReceivableActions();
    // A post of another schedule, which must not turn up in the printout.
    GetScheduleActions().AddPost(Post(4, "Skattekontot", Code(taxes)));
    std::vector<std::string> printed;
    // The printer records the list's kind and the note as its first entry, then the text of each
    // post in list order.
    SetScheduleActionsPrinter([&](CWnd* parent, CStandardAtgardHanterare& list, const CString& note) {
        EXPECT_NE(parent, nullptr);
        printed.push_back(std::to_string(list.GetKind()) + " " + std::string(note));
        for (int i = 0; i < list.GetCount(); ++i)
            printed.push_back(std::string(list.GetPost(i)->Kontroll));
        EXPECT_EQ(list.GetTemplateCount(), 0);
    });
    CAtgardsDlg dialog(kMainScheduleType, Code(receivables));
    Script([&](CDialog&, CDialogDriver& driver) {
        ASSERT_TRUE(WaitForGui([&] { return dialog.Grid().IsWindowVisible(); }));
        // The note is typed but not saved, so "Utkast" in the printout can come from the edit
        // alone.
        driver.SetText(IDC_ATGARDS_NOTE, "Utkast");
        driver.Click(IDC_ATGARDS_PRINT);
    });
    dialog.DoModal();
    EXPECT_EQ(printed, (std::vector<std::string>{"2 Utkast", "Specificera kundfordringarna.",
                                                  "Bedöm nedskrivningsbehovet."}));
}

// Ctrl+Å's service on a sub-schedule opens the dialog of its main schedule; OK marks the closing
// modified; without an open closing nothing opens.
TEST_F(ScheduleActionsWindow, TheRowActionsServiceOpensTheMainScheduleAboveTheNode)
{
    RegisterScheduleActionDialogs();
    CRowActionsService* service = GetStartupRegistry().GetService<CRowActionsService>();
    ASSERT_NE(service, nullptr);
    TwoReceivableActions();
    Script([&](CDialog& d, CDialogDriver& driver) {
        auto* dialog = dynamic_cast<CAtgardsDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        // The service is given the sub-schedule's node, yet the dialog holds the id of the main
        // schedule.
        EXPECT_EQ(dialog->GetNodeId(), Code(receivables));
        driver.Click(IDC_ATGARDS_OK);
    }, true);
    EXPECT_TRUE(service->ShowRowActions(nullptr, subNode));
    // OK marks the closing modified even though the script changed nothing.
    EXPECT_TRUE(GetBokfData().IsModified());
    // No script is queued from here on, so a dialog that opened after all would be counted in
    // TearDown.
    GetBokfData().m_IsOpen = 0;
    EXPECT_FALSE(service->ShowRowActions(nullptr, subNode));
    // The registry is shared by the tests of this program, so the service is taken out again.
    GetStartupRegistry().RemoveService<CRowActionsService>();
}

} // namespace
