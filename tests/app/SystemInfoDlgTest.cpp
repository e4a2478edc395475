/*
 * Drives the system information dialog through real windows and calls its value functions
 * directly. The window tests create the dialog from its template and then question the grid data
 * behind it, since the cell texts, read-only answers and menu items come from there. The
 * open-folder command reaches the main window indirectly, as a message to whatever handle
 * SetOpenDocumentWindow was last given. That handle outlives a single test, so the test that sets
 * it also clears it. The memory figures are checked on fixed text, so the expected values do not
 * depend on the machine.
 */
#include "app/SystemInfoDlg.h"

#include "DialogFixture.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/GridKit.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/RButtonMenu.h"
#include "ui/dialogs/WindowFunctions.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The main window as the dialog sees it: it records the folders it is asked to open.
class COpenRecorder : public CWnd
{
public:
    std::vector<CString> opened;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CPM_OPENDOCUMENT)
        {
            // Copied into a CString at once, so the recorded path does not depend on the sender's
            // buffer after the message has returned.
            opened.push_back(reinterpret_cast<const char*>(wParam));
            EXPECT_EQ(lParam, 1);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class SystemInfoDlgTest : public DialogFixture
{
protected:
    SystemInfoDlgTest() : DialogFixture(u8"") {}
    void SetUp() override
    {
        DialogFixture::SetUp();
        // The grid's window class must be known before a dialog template that contains a grid can
        // be created.
        RegisterGridKitClass();
    }
};

TEST_F(SystemInfoDlgTest, TheDefaultListShowsItsSevenRowsInOrder)
{
    CSystemInfoDlg dlg;
    ASSERT_TRUE(dlg.Create(kSystemInfoTemplate, nullptr));
    dlg.ShowWindow(SW_SHOW);
    CSystemInfoGridData& data = dlg.GridData();
    ASSERT_EQ(data.GetRowCount(), 7);
    const unsigned labels[] = {1807, 1810, 1811, 1817, 1819, 1820, 1830};
    for (int row = 0; row < 7; ++row)
    {
        CString text;
        EXPECT_EQ(data.GetCellText(text, row, 0), LoadResString(labels[row])) << row;
    }
    // Starting from a non-empty buffer tells a real empty answer for row 7, one past the last,
    // from a buffer handed back untouched.
    CString beyond = "x";
    EXPECT_EQ(data.GetCellText(beyond, 7, 0), "");
    EXPECT_FALSE(dlg.GetDlgItem(kSystemInfoLinkId)->IsWindowVisible());
    CString memory;
    // Only the percent sign is looked for, because the figure varies with the machine.
    EXPECT_NE(data.GetCellText(memory, 1, 1).Find('%'), -1);
    // The facts are shown, never edited: every cell answers read-only.
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 2; ++col)
            EXPECT_TRUE(data.IsReadOnly(row, col)) << row << "," << col;
    EXPECT_TRUE(CDialogDriver(dlg).SaveScreenshot(GetTestProgramFolder() + "/systeminfo.png"));
    dlg.DestroyWindow();
}

TEST_F(SystemInfoDlgTest, OpenFolderIsOfferedForExistingFoldersAndPostedToTheMainWindow)
{
    static const CSystemInfoRow rows[] = {{1807, 1}, {1811, 8}, {1817, 11}};
    COpenRecorder main;
    ASSERT_TRUE(main.Create(nullptr, "Huvudfönster", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    SetOpenDocumentWindow(main.m_hWnd);
    CSystemInfoDlg dlg;
    // The rows and their count are set before Create, so the grid is built from these three
    // instead of the default seven.
    dlg.rows = rows;
    dlg.rowCount = 3;
    ASSERT_TRUE(dlg.Create(kSystemInfoTemplate, nullptr));
    CSystemInfoGridData& data = dlg.GridData();
    CWnd* grid = dlg.GetDlgItem(kSystemInfoGridId);
    ASSERT_NE(grid, nullptr);
    struct Case
    {
        int row;
        int items;
        bool enabled;
    };
    // The system row adds nothing; the temporary folder exists; no data folder is set here.
    for (const Case& c : {Case{0, 0, false}, Case{1, 1, true}, Case{2, 1, false}})
    {
        // Fetched anew in each round: the exact count below holds only if the menu starts empty,
        // without the items of the row before.
        CRButtonMenu* menu = GetRButtonMenu(grid, 1, 1);
        ASSERT_NE(menu, nullptr);
        data.AddCellMenuItems(c.row, 1);
        ASSERT_EQ(menu->menu.GetMenuItemCount(), c.items) << c.row;
        // Row 0 has no items, so there is no state to read at position 0.
        if (c.items)
        {
            EXPECT_EQ((menu->menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED) == 0, c.enabled) << c.row;
        }
    }
    // The menu of the temporary folder's row, and its command.
    GetRButtonMenu(grid, 1, 1);
    // The command carries no row number, and the loop ended on row 2 with its grayed item, so the
    // menu is built for row 1 again before the command is sent.
    data.AddCellMenuItems(1, 1);
    dlg.SendMessage(WM_COMMAND, kOpenFolderCommand, 0);
    // The request to the main window is posted, not sent, so it arrives only once the message
    // queue has been run.
    PumpGuiEvents();
    ASSERT_EQ(main.opened.size(), 1u);
    CString folder;
    EXPECT_EQ(main.opened[0], data.GetCellText(folder, 1, 1));
    // Cleared while the main window still exists, so no later request can go to a destroyed
    // handle.
    SetOpenDocumentWindow(nullptr);
    dlg.DestroyWindow();
    main.DestroyWindow();
}

TEST(SystemInfoValueTest, MemoryRowsComeFromTheKernelsFigures)
{
    // The share is counted from MemAvailable: 370 of 1000 gives 37%, where MemFree would have
    // given 10%. Without the MemAvailable line the value is empty rather than zero.
    const CString meminfo = "MemTotal:        1000 kB\nMemFree:          100 kB\nMemAvailable:     370 kB\n";
    EXPECT_EQ(MemoryInfoValue(4, meminfo), "37%");
    EXPECT_EQ(MemoryInfoValue(3, meminfo), "370 KB");
    EXPECT_EQ(MemoryInfoValue(4, "MemTotal: 1000 kB\n"), "");
    EXPECT_EQ(GetSystemInfoValue(6), "");
    EXPECT_EQ(GetSystemInfoValue(7), "");
    EXPECT_EQ(GetSystemInfoValue(99), "");
    EXPECT_FALSE(GetSystemInfoValue(1).IsEmpty());
}

}  // namespace
