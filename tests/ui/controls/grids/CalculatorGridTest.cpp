/*
 * Opens the calculator over a grid cell that is being edited and checks where its result goes. The
 * fixture builds a dialog with a grid, writes "1 500" into cell (2, 2) and leaves that cell's
 * editor open with the focus. The test queues a script that presses the calculator's buttons while
 * DoModal runs, and reads the cell afterwards. Between the two openings only the grid's answer to
 * CPM_ISLOCKED changes.
 */
#include "GridTestSupport.h"

#include "platform/gui/DialogTestDriver.h"
#include "ui/controls/CalculatorDlg.h"
#include "ui/controls/grids/BaseGrid.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kTemplate = 29700;
constexpr int kGridId = 1164;

// A grid whose answer to the lock question the test sets.
class CLockableGrid : public CBaseGrid
{
public:
    using CBaseGrid::CBaseGrid;
    LRESULT locked = 0;
    bool CanEditCell(ROWCOL, ROWCOL) override { return true; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Answered before the base class sees it, so the test's value decides; every other message
        // goes on unchanged.
        if (message == CPM_ISLOCKED)
            return locked;
        return CBaseGrid::WindowProc(message, wParam, lParam);
    }
};

class CalculatorGridTest : public GridDialogTest
{
protected:
    void SetUp() override
    {
        GridDialogTest::SetUp();
        ResetDialogLibrary();
        GetCalculatorContext().Reset();
        ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
        dialog.ShowWindow(SW_SHOW);
        ASSERT_TRUE(grid.SubclassDlgItem(kGridId, &dialog));
        grid.m_nControlId = kGridId;
        grid.UseStoredValues(4, 2);
        grid.RegisterControl(608, new CGridEditControl(&grid));
        grid.SetValueRange(CGridRange{2, 2, 2, 2}, "1 500");
        PumpGuiEvents();
        grid.SetCurrentCell(2, 2);
        ASSERT_TRUE(grid.ActivateCurrentCellControl());
        CWnd* editor = grid.GetCurrentCellControl()->GetEditWindow();
        ASSERT_NE(editor, nullptr);
        editor->SetFocus();
        PumpGuiEvents();
    }
    void TearDown() override
    {
        ClearModalScripts();
        // TearDown also runs when an ASSERT stopped SetUp, possibly before the dialog had a
        // window.
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
        PumpGuiEvents();
        GetCalculatorContext().Reset();
        ResetDialogLibrary();
        GridDialogTest::TearDown();
    }
    CPDialog dialog{kTemplate, nullptr};
    CLockableGrid grid{&dialog};
};

TEST_F(CalculatorGridTest, TheResultGoesIntoTheCurrentCellUnlessTheGridIsLocked)
{
    // The order matters: the unlocked round writes 1505, and the locked round then checks that
    // this value stays.
    for (LRESULT locked : {0, 1})
    {
        grid.locked = locked;
        CString shown, button;
        // Queued before DoModal, which returns only once the dialog has closed; the script's last
        // press is the transfer button.
        QueueModalScript([&](CDialog& d) {
            PumpGuiEvents();
            d.GetDlgItemText(IDC_CALC_DISPLAY, shown);
            d.GetDlgItemText(IDC_CALC_TRANSFER, button);
            // Presses +, 5, = and transfer: 1500 + 5 = 1505.
            for (int id : {IDC_CALC_ADD, IDC_CALC_DIGIT0 + 5, IDC_CALC_EQUALS, IDC_CALC_TRANSFER})
                d.SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
        });
        CCalculatorDlg calculator;
        calculator.DoModal();
        PumpGuiEvents();
        if (locked)
        {
            EXPECT_EQ(button, "Stäng");
            EXPECT_EQ(grid.GetValueRowCol(2, 2), "1505");   // the first opening's result stays
        }
        else
        {
            EXPECT_EQ(shown, "1500");
            EXPECT_EQ(button, "&Överför");
            EXPECT_EQ(grid.GetValueRowCol(2, 2), "1505");
            // The next opening starts over the same cell.
            grid.SetCurrentCell(2, 2);
            ASSERT_TRUE(grid.ActivateCurrentCellControl());
            grid.GetCurrentCellControl()->GetEditWindow()->SetFocus();
            PumpGuiEvents();
        }
    }
}

} // namespace
