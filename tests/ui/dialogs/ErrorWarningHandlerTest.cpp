/*
 * Checks how CErrorWarningHandler collects errors, warnings and notices, joins them into one
 * message box and marks the fields they concern. The fixture creates a live dialog, attaches the
 * handler and puts the focus on item 1, so that a move to a faulty field can be seen. Answers are
 * queued in CScriptedMessageBoxes before ShowMessages runs, and the recorded request is read
 * afterwards; the last test shows the real box and closes it with a script.
 */
#include "ValidationFixture.h"

#include "platform/gdi/CairoDC.h"
#include "system/MessageBox.h"
#include "ui/dialogs/ErrorWarningHandler.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/PEdit.h"
#include "ui/dialogs/PMessageBox.h"

#include <gtest/gtest.h>

namespace
{

constexpr UINT kValidationTemplate = 29200;

// A dialog with two edits and a combo box for the handler to mark. They are attached before the
// base class's OnInitDialog, so they are in place when it runs.
class CValidationDialog : public CPDialog2
{
public:
    CValidationDialog() : CPDialog2(kValidationTemplate) {}
    BOOL OnInitDialog() override
    {
        amount.Attach(this, 1001, 10 | kEditEditable);
        date.Attach(this, 1002, 6 | kEditEditable);
        kind.Attach(this, 1003);
        return CPDialog2::OnInitDialog();
    }
    CPEdit amount, date;
    CPCombo kind;
};

// Counts the calls of OnContinue, which tells going on despite errors from cancelling: the count
// rises in the first case and stays in the second.
class CCountingHandler : public CErrorWarningHandler
{
public:
    void OnContinue() override { ++continued; }
    int continued = 0;
};

// A window of the grid kit's class that records the current-cell requests.
class CFakeGrid : public CWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Takes the row from wParam and the column from lParam and answers 1; other messages go on
        // to the base class, so the window otherwise behaves normally.
        if (message == CPM_SETCURRENTCELL)
        {
            row = static_cast<int>(wParam);
            col = static_cast<int>(lParam);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int row = 0;
    int col = 0;
};

// Holds the dialog and the handler, new for each test. The order in both directions matters: the
// dialog must exist before the handler is attached to it, and the marks are cleared while its
// controls still exist.
class ErrorWarningHandlerTest : public ValidationDialogsTest
{
protected:
    void SetUp() override
    {
        ValidationDialogsTest::SetUp();
        // Clears the context that handlers share, so that a test does not start with what an
        // earlier one left.
        ResetErrorWarningContext();
        ASSERT_TRUE(dlg.Create(kValidationTemplate));
        dlg.ShowWindow(SW_SHOW);
        PumpGuiEvents();
        handler.Attach(&dlg);
        dlg.GetDlgItem(1)->SetFocus();
        PumpGuiEvents();
    }
    void TearDown() override
    {
        handler.ClearMarks(false);
        dlg.DestroyWindow();
        PumpGuiEvents();
        ValidationDialogsTest::TearDown();
    }
    CValidationDialog dlg;
    CCountingHandler handler;
};

TEST_F(ErrorWarningHandlerTest, TwoErrorsAreNumberedAndTheUserMayGoOnOrCancel)
{
    handler.AddError(1001, CString("Belopp saknas"));
    handler.AddError(1002, CString("Datum saknas"));
    {
        CScriptedMessageBoxes boxes;
        // The answer has to be waiting before ShowMessages asks; buttons are numbered from 1 in
        // the order of the labels.
        boxes.QueueButton(1);
        EXPECT_TRUE(handler.ShowMessages(false, false));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const MessageBoxRequest& r = boxes.Shown()[0];
        EXPECT_EQ(r.iconType, 0x30u);
        EXPECT_EQ(r.text, CString("1. Belopp saknas\n\n2. Datum saknas"));
        ASSERT_EQ(r.labels.size(), 2u);
        EXPECT_EQ(r.labels[0], CString("&Fortsätt ändå"));
        EXPECT_EQ(r.labels[1], CString("Avbryt"));
        // Default and Escape are both button 2, "Avbryt", so a hasty Enter or Escape does not go
        // on past the errors.
        EXPECT_EQ(r.defaultButton, 2);
        EXPECT_EQ(r.escapeAnswer, 2);
        EXPECT_EQ(handler.continued, 1);
        // Going on leaves the focus where it was; moving it to the first faulty field belongs to
        // cancelling.
        EXPECT_NE(CWnd::GetFocus(), &dlg.amount);

        // The checks survive being shown, so the same list can be asked about again. This time the
        // user cancels, and the focus goes to the field of the first error.
        boxes.QueueButton(2);
        EXPECT_FALSE(handler.ShowMessages(false, false));
        PumpGuiEvents();
        EXPECT_EQ(CWnd::GetFocus(), &dlg.amount);
        EXPECT_EQ(handler.continued, 1);
    }
    // Moves the focus off the amount again; otherwise the last check of this test would pass
    // without any move.
    dlg.GetDlgItem(1)->SetFocus();
    {
        // Errors that must stop the action: only "OK", and OK does not go on.
        CScriptedMessageBoxes boxes;
        boxes.QueueButton(1);
        EXPECT_FALSE(handler.ShowMessages(true, false));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        ASSERT_EQ(boxes.Shown()[0].labels.size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].labels[0], CString("OK"));
        EXPECT_EQ(boxes.Shown()[0].defaultButton, 1);
        EXPECT_EQ(boxes.Shown()[0].escapeAnswer, 1);
        PumpGuiEvents();
        EXPECT_EQ(CWnd::GetFocus(), &dlg.amount);
    }
}

// Runs lists of checks through ShowMessages and compares the box text, the buttons and the answer.
// Empty texts and repeats are dropped before the numbering, so "Åtgärd", "Åtgärd", "Övrigt" become
// numbers 1 and 2, and a single remaining text gets no number.
TEST_F(ErrorWarningHandlerTest, TheMessageListDecidesBoxButtonsAndAnswer)
{
    enum Kind { Error, Warning, Notice };
    struct Entry
    {
        Kind kind;
        const char* text;
    };
    struct Case
    {
        const char* name;
        std::vector<Entry> entries;
        bool errorsBlock;
        const char* shown;    // null: no box
        const char* buttons;  // the labels joined by ';'
        // The first button is "&Fortsätt ändå" where the user has a choice, which gives true. A
        // lone "OK" gives false for errors that block and true for notices.
        bool result;          // with the first button pressed
    };
    // A text that asks the user to choose "avbryt", in upper or lower case, cancels the action
    // without a box even when other checks are present.
    const Case cases[] = {
        {"no checks", {}, false, nullptr, nullptr, true},
        {"only empty texts", {{Error, ""}, {Warning, ""}}, true, nullptr, nullptr, true},
        {"one distinct text, unnumbered", {{Error, "Fel"}, {Error, ""}}, false, "Fel", "&Fortsätt ändå;Avbryt", true},
        {"duplicates shown once", {{Warning, "Åtgärd"}, {Notice, "Åtgärd"}, {Warning, "Övrigt"}}, false,
         "1. Åtgärd\n\n2. Övrigt", "&Fortsätt ändå;Avbryt", true},
        {"cancel request anywhere", {{Error, "Fel"}, {Warning, "välj AVBRYT!"}}, false, nullptr, nullptr, false},
        {"only notices", {{Notice, "Observera"}}, true, "Observera", "OK", true},
        // A warning registered before an error with the same text does not let the error pass.
        {"warning before error", {{Warning, "X"}, {Error, "X"}}, true, "X", "OK", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScriptedMessageBoxes boxes;
        // Queued also for the cases that show no box; the scripted boxes are new for each case, so
        // an unused answer does not reach the next one.
        boxes.QueueButton(1);
        // The handler is shared by the cases and has to forget the previous list.
        handler.ClearMarks(true);
        for (const Entry& e : c.entries)
        {
            if (e.kind == Notice)
                handler.AddNotice(e.text);
            else if (e.kind == Warning)
                handler.AddWarning(-1, 1002, CString(e.text));
            else
                handler.AddError(-1, 1001, CString(e.text));
        }
        EXPECT_EQ(handler.ShowMessages(c.errorsBlock, false), c.result);
        if (!c.shown)
        {
            EXPECT_TRUE(boxes.Shown().empty());
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, CString(c.shown));
        CString joined;
        // The separator goes before a label only when something is already joined, so the text
        // neither starts nor ends with ';'.
        for (const CString& l : boxes.Shown()[0].labels)
            joined += (joined.IsEmpty() ? "" : ";") + l;
        EXPECT_EQ(joined, CString(c.buttons));
    }
}

TEST_F(ErrorWarningHandlerTest, ACancelRequestLeavesTheFocusAndDuplicatesAreRefused)
{
    CWnd* before = CWnd::GetFocus();
    handler.AddError(1001, CString("Belopp saknas"));
    // Refused although it is written in capitals and given through the longer form: texts are
    // compared without case, and location -1 is the same place as none.
    EXPECT_FALSE(handler.AddError(-1, 1001, CString("BELOPP SAKNAS")));
    EXPECT_EQ(handler.GetCheckCount(), 1);
    EXPECT_TRUE(handler.AddWarning(CIntPairRecord(), 1002, CString("Datum saknas")));
    EXPECT_FALSE(handler.AddWarning(CIntPairRecord(), 1002, CString("datum saknas")));
    // With this text in the list no box comes up, and the focus stays even though an error names
    // field 1001, unlike when the user presses "Avbryt".
    handler.AddWarning(CIntPairRecord(), 1002, CString("Välj avbryt!"));
    CScriptedMessageBoxes boxes;
    EXPECT_FALSE(handler.ShowMessages(false, false));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(CWnd::GetFocus(), before);

    handler.ClearMarks(true);
    // The header stands above the messages with an empty line between; the single message below it
    // is not numbered.
    handler.header = "Kontrollera";
    handler.AddEmptyTransactionError();
    ASSERT_EQ(handler.GetCheckCount(), 1);
    EXPECT_EQ(handler.GetCheck(0).controlId, kTransactionFieldId);
    EXPECT_FALSE(handler.ShowMessages(true, false));
    EXPECT_EQ(boxes.LastText(), CString("Kontrollera\r\n\r\nTransaktionen är tom och kan därför inte sparas."));
}

TEST_F(ErrorWarningHandlerTest, AnErrorMarksTheFieldUntilTheMarksAreCleared)
{
    // The markup in the text is taken out before it becomes the field's tip.
    handler.AddError(1001, CString("{b:Fel}"));
    // A zero lParam asks for the colour class. Class 4 is the marked state and 0 the normal one,
    // as the check after clearing shows.
    EXPECT_EQ(dlg.amount.SendMessage(CPM_GETCOLOR, 0, 0), 4);
    EXPECT_EQ(QueryToolTipText(dlg.amount.m_hWnd), CString("Fel"));
    // The field is drawn in the colours of class 4.
    CDC dc(CreateMemoryDevice(96));
    // Puts the question to the dialog as an edit does before it paints; the answer is the
    // background brush, and the text colour is left in the device context.
    auto brush = reinterpret_cast<HBRUSH>(dlg.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                          reinterpret_cast<LPARAM>(dlg.amount.m_hWnd)));
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->brush.lbColor, RGB(255, 192, 192));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    // A combo box is marked too; a warning does not mark by default.
    handler.AddError(1003, CString("Välj en typ"));
    EXPECT_EQ(dlg.kind.colourClass, 4);
    // Each mark keeps the width the tip had before it, so clearing restores 800.
    EXPECT_EQ(handler.savedTipWidth, 800);
    EXPECT_TRUE(handler.AddWarning(1002, CString("Datum?")));
    EXPECT_EQ(dlg.date.colourClass, 0);

    handler.ClearMarks(true);
    EXPECT_EQ(handler.GetCheckCount(), 0);
    EXPECT_EQ(dlg.amount.SendMessage(CPM_GETCOLOR, 0, 0), 0);
    EXPECT_EQ(dlg.kind.colourClass, 0);
    EXPECT_EQ(QueryToolTipText(dlg.amount.m_hWnd), CString());
}

// A handler whose unmarking starts another clearing, as a dialog that validates on a repaint.
class CNestingHandler : public CErrorWarningHandler
{
public:
    // Runs in the middle of the outer handler's clearing. The inner handler adds a check and tries
    // to clear it, and then the base class does the real unmarking.
    void UnmarkPageControl(const CIntPairRecord& location, int page, int controlId) override
    {
        inner.AddError(-1, 1002, CString("inre"));
        inner.ClearMarks(true);
        CErrorWarningHandler::UnmarkPageControl(location, page, controlId);
    }
    CErrorWarningHandler inner;
};

// The guard is shared by all handlers, not kept per object: inner is another handler, yet its
// clearing has no effect while outer is clearing. It therefore ends with one check and outer with
// none.
TEST_F(ErrorWarningHandlerTest, AClearingStartedInsideAnotherDoesNothing)
{
    CNestingHandler outer;
    outer.AddCheckById(3, 0, "på sidan", 1001);
    outer.ClearMarks(true);
    EXPECT_EQ(outer.GetCheckCount(), 0);
    EXPECT_EQ(outer.inner.GetCheckCount(), 1);
    EXPECT_FALSE(IsClearingMarks());
    // The same call works once the outer clearing is over and the guard is released.
    outer.inner.ClearMarks(true);
    EXPECT_EQ(outer.inner.GetCheckCount(), 0);
}

TEST_F(ErrorWarningHandlerTest, CellChecksAreFoundAndFocusTheirFirstCellInTheGrid)
{
    CFakeGrid grid;
    // The fake takes the class name of the grid kit and is a child of the dialog, so the handler
    // can find it by control id 1010.
    ASSERT_TRUE(grid.Create("GXWND", "", WS_CHILD | WS_VISIBLE, CRect(10, 80, 200, 150), &dlg, 1010));
    CDlgCheckCellList cells;
    cells.Add(4, 1, 1);  // passed over
    cells.Add(2, 3, 0);
    // One check covers several cells: both (2, 3) and (5, 0) belong to the error added next, and a
    // lookup of either finds it.
    cells.Add(5, 0, 0);
    EXPECT_TRUE(handler.AddError(1010, cells, CString("Konto saknas")));
    // Same text apart from case, and the cell is already in the first error's list, so nothing is
    // added.
    EXPECT_FALSE(handler.AddError(1010, 5, 0, CString("konto saknas")));  // already covered
    EXPECT_TRUE(handler.AddWarning(1010, 7, 7, CString("Kontrollera")));
    CString text;
    EXPECT_TRUE(handler.FindCellError(1010, 5, 0, text));
    EXPECT_EQ(text, CString("Konto saknas"));
    // Cell (7, 7) has a warning but no error. The failed lookup must also empty the text left from
    // the one before.
    EXPECT_FALSE(handler.FindCellError(1010, 7, 7, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(handler.FindCellWarning(1010, 7, 7));
    EXPECT_FALSE(handler.FindCellError(1001, 2, 3));

    // The first cell not passed over is (2, 3). The grid is asked for row 3 and column 4, one more
    // in each direction than the check's own numbers.
    handler.FocusCheck(&dlg, handler.GetCheck(0));
    EXPECT_EQ(grid.row, 3);
    EXPECT_EQ(grid.col, 4);
    // grid is local to the test, so its window goes here, before TearDown destroys the parent
    // dialog.
    grid.DestroyWindow();
}

TEST_F(ErrorWarningHandlerTest, TheWarningBoxShowsTheNumberedMessages)
{
    // Takes the current display out and keeps it, so that the real box can be installed and the
    // old display put back afterwards.
    CMessageBoxDisplay* previous = SetMessageBoxDisplay(nullptr);
    InstallPMessageBoxDisplay();
    handler.AddError(1001, CString("Beloppet för årets förändring saknas"));
    handler.AddError(1002, CString("Datum för överföring är ogiltigt"));
    bool shot = false;
    // Queued beforehand because ShowMessages does not return until the box is closed. The script
    // saves a picture and presses Escape, which answers "Avbryt" and makes the result false.
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        shot = driver.SaveScreenshot(GetTestProgramFolder() + "/validation-box.png");
        driver.PressKey(VK_ESCAPE);
    });
    EXPECT_FALSE(handler.ShowMessages(false, false));
    SetMessageBoxDisplay(previous);
    // Shows that the script really ran and that the picture was saved.
    EXPECT_TRUE(shot);
}

}  // namespace
