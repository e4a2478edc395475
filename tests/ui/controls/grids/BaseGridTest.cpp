#include "GridTestSupport.h"

#include "platform/gui/SystemInfo.h"
#include "ui/controls/grids/BaseGrid.h"
#include "ui/controls/grids/PGridCombo2.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kTemplate = 29700;
constexpr int kGridId = 1164;

struct Notice
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class COwnerDialog : public CPDialog
{
public:
    COwnerDialog() : CPDialog(kTemplate, nullptr) {}
    std::vector<Notice> notices;
    LRESULT allowChange = 1;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NEXTDLGCTL || message == CPM_GRIDDBLCLK || message == CPM_COLUMNSCHANGED ||
            message == CPM_QUERYCHANGE || (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL))
        {
            notices.push_back(Notice{message, wParam, lParam});
            if (message == CPM_QUERYCHANGE)
                return allowChange;
            if (message == WM_COMMAND)
                return 0;
        }
        return CPDialog::WindowProc(message, wParam, lParam);
    }
    int Count(UINT message) const
    {
        int n = 0;
        for (const Notice& x : notices)
            n += x.message == message;
        return n;
    }
};

class CTestBaseGrid : public CBaseGrid
{
public:
    using CBaseGrid::CBaseGrid;
    int refusals = 0;
    bool editable = false;
    bool CanEditCell(ROWCOL, ROWCOL) override { return editable; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CPM_REFUSED)
            ++refusals;
        return CBaseGrid::WindowProc(message, wParam, lParam);
    }
};

class CCountedCombo : public CPGridCombo2
{
public:
    CCountedCombo(CGridKitWnd* grid, int* deaths) : CPGridCombo2(grid), m_deaths(deaths) {}
    ~CCountedCombo() override { ++*m_deaths; }

private:
    int* m_deaths;
};

class BaseGridTest : public GridDialogTest
{
protected:
    void SetUp() override
    {
        GridDialogTest::SetUp();
        ResetDialogLibrary();
        ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
        dialog.ShowWindow(SW_SHOW);
        ASSERT_TRUE(grid.SubclassDlgItem(kGridId, &dialog));
        grid.m_nControlId = kGridId;
        grid.UseStoredValues(12, 4);
        grid.RegisterControl(608, new CGridEditControl(&grid));
        for (int r = 1; r <= 12; ++r)
            for (int c = 1; c <= 4; ++c)
            {
                CString v;
                v.Format("Rad %d kolumn %d", r, c);
                grid.SetValueRange(CGridRange{r, c, r, c}, v);
            }
        PumpGuiEvents();
    }
    void TearDown() override
    {
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
        PumpGuiEvents();
        ResetDialogLibrary();
        GridDialogTest::TearDown();
    }
    void Key(UINT vk, bool shift = false)
    {
        if (shift)
            DeliverInput(grid.m_hWnd, WM_KEYDOWN, VK_SHIFT, 1);
        DeliverInput(grid.m_hWnd, WM_KEYDOWN, vk, 1);
        DeliverInput(grid.m_hWnd, WM_KEYUP, vk, 1);
        if (shift)
            DeliverInput(grid.m_hWnd, WM_KEYUP, VK_SHIFT, 1);
        PumpGuiEvents();
    }
    std::pair<ROWCOL, ROWCOL> Current()
    {
        ROWCOL r = 0, c = 0;
        grid.GetKitCurrentCell(r, c);
        return {r, c};
    }
    COwnerDialog dialog;
    CTestBaseGrid grid{&dialog};
};

} // namespace

TEST_F(BaseGridTest, MovesWrapAndLeaveTheGrid)
{
    for (UINT key : {VK_RIGHT, VK_TAB, VK_RETURN})
    {
        grid.SetCurrentCell(3, 4);
        Key(key);
        EXPECT_EQ(Current(), (std::pair<ROWCOL, ROWCOL>{4, 1})) << key;
    }
    dialog.notices.clear();
    grid.SetCurrentCell(12, 4);
    Key(VK_TAB);
    EXPECT_EQ(Current(), (std::pair<ROWCOL, ROWCOL>{1, 1}));
    ASSERT_EQ(dialog.Count(WM_NEXTDLGCTL), 1);
    EXPECT_EQ(dialog.notices.back().wParam, 0u);

    dialog.notices.clear();
    grid.SetCurrentCell(1, 1);
    Key(VK_LEFT);
    ASSERT_EQ(dialog.Count(WM_NEXTDLGCTL), 1);
    EXPECT_EQ(dialog.notices.back().wParam, 1u);

    // The first row shown, with rows scrolled out above.
    dialog.notices.clear();
    grid.SetCurrentCell(12, 1);
    grid.ScrollToTopRow(5);
    PumpGuiEvents();
    ROWCOL top = grid.GetTopRow();
    ASSERT_GT(top, 1);
    grid.SetCurrentCell(top, 1, 0);
    Key(VK_TAB, true);
    EXPECT_EQ(dialog.Count(WM_NEXTDLGCTL), 1);

    // A lower row wraps to the end of the row above.
    dialog.notices.clear();
    grid.SetCurrentCell(top + 1, 1, 0);
    Key(VK_LEFT);
    EXPECT_EQ(Current(), (std::pair<ROWCOL, ROWCOL>{top, 4}));
    EXPECT_EQ(dialog.Count(WM_NEXTDLGCTL), 0);

    // Up in the first row and down in the last stay with the kit.
    grid.SetCurrentCell(1, 2);
    Key(VK_UP);
    EXPECT_EQ(Current(), (std::pair<ROWCOL, ROWCOL>{1, 2}));
    grid.SetCurrentCell(12, 2);
    Key(VK_DOWN);
    EXPECT_EQ(Current(), (std::pair<ROWCOL, ROWCOL>{12, 2}));
    EXPECT_EQ(dialog.Count(WM_NEXTDLGCTL), 0);
}

TEST_F(BaseGridTest, EscapeDoubleClicksAndTexts)
{
    // Escape is Cancel to the owner, a cell open or not: a dialog closes on it, a page keeps
    // itself open (its own rule for a Cancel from one of its grids).
    grid.SetCurrentCell(2, 2);
    dialog.notices.clear();
    Key(VK_ESCAPE);
    ASSERT_EQ(dialog.Count(WM_COMMAND), 1);
    EXPECT_EQ(static_cast<HWND>(reinterpret_cast<void*>(dialog.notices.back().lParam)), grid.m_hWnd);

    dialog.notices.clear();
    grid.OnLButtonDblClkRowCol(0, 2, 0, CPoint(0, 0));
    PumpGuiEvents();
    EXPECT_EQ(dialog.Count(CPM_GRIDDBLCLK), 0);
    grid.OnLButtonDblClkRowCol(3, 2, 0, CPoint(0, 0));
    PumpGuiEvents();
    ASSERT_EQ(dialog.Count(CPM_GRIDDBLCLK), 1);
    EXPECT_EQ(dialog.notices.back().wParam, static_cast<WPARAM>(kGridId));
    EXPECT_EQ(dialog.notices.back().lParam, 0);

    // WM_SETTEXT replaces the current cell's value even when the cell may not be edited.
    grid.ClearKitCurrentCell();
    EXPECT_EQ(grid.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Ny")), 0);
    grid.SetCurrentCell(2, 3);
    EXPECT_EQ(grid.SendMessage(CPM_ISLOCKED), 1);
    EXPECT_EQ(grid.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Årets värde")), 1);
    EXPECT_EQ(grid.GetValueRowCol(2, 3), "Årets värde");
    EXPECT_TRUE(grid.GetModifiedFlag());
    char buffer[6] = {};
    EXPECT_EQ(grid.SendMessage(WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 5);
    EXPECT_STREQ(buffer, "Årets");
    grid.editable = true;
    EXPECT_EQ(grid.SendMessage(CPM_ISLOCKED), 0);

    // Rows moved before a destination counted before the move.
    grid.MoveRows(2, 3, 6);
    EXPECT_EQ(grid.GetValueRowCol(4, 1), "Rad 2 kolumn 1");
    EXPECT_EQ(grid.GetValueRowCol(2, 1), "Rad 4 kolumn 1");

    // Column widths: a change is told to the owner.
    dialog.notices.clear();
    EXPECT_TRUE(grid.SetColWidthRange(1, 2, 77));
    ASSERT_EQ(dialog.Count(CPM_COLUMNSCHANGED), 1);
    EXPECT_FALSE(grid.SetColWidthRange(1, 2, 77));
    EXPECT_EQ(dialog.Count(CPM_COLUMNSCHANGED), 1);
}

TEST_F(BaseGridTest, StandardFont)
{
    grid.SetStandardFont(false);
    int text = grid.GetTextHeight();
    ASSERT_GT(text, 0);
    EXPECT_EQ(grid.GetDefaultRowHeight(), text * 13 / 10);
    grid.SetStandardFont(true);
    EXPECT_EQ(grid.GetDefaultRowHeight(), grid.GetTextHeight() * 13 / 10);
}

TEST_F(BaseGridTest, ComboCells)
{
    int deaths = 0;
    auto* first = new CCountedCombo(&grid, &deaths);
    ASSERT_TRUE(first->CreateAndRegister(63039, false, false));
    auto* second = new CCountedCombo(&grid, &deaths);
    ASSERT_TRUE(second->CreateAndRegister(63039, false, false));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(grid.GetRegisteredControl(63039), second);
    second->AddString("Tillgång");
    second->AddString("Skuld");
    second->SetWindowText("Kvar");

    // Delete and Shift+Insert ask; a refusal keeps the text and sends the refusal notice.
    dialog.allowChange = 0;
    dialog.notices.clear();
    second->SendMessage(WM_KEYDOWN, VK_DELETE, 1);
    DeliverInput(second->m_hWnd, WM_KEYDOWN, VK_SHIFT, 1);
    second->SendMessage(WM_KEYDOWN, VK_INSERT, 1);
    DeliverInput(second->m_hWnd, WM_KEYUP, VK_SHIFT, 1);
    EXPECT_EQ(dialog.Count(CPM_QUERYCHANGE), 2);
    EXPECT_EQ(grid.refusals, 2);
    CString text;
    second->GetWindowText(text);
    EXPECT_EQ(text, "Kvar");
    // Insert, Ctrl+V and printable characters do not ask.
    dialog.notices.clear();
    second->SendMessage(WM_KEYDOWN, VK_INSERT, 1);
    DeliverInput(second->m_hWnd, WM_KEYDOWN, VK_CONTROL, 1);
    second->SendMessage(WM_KEYDOWN, 'V', 1);
    DeliverInput(second->m_hWnd, WM_KEYUP, VK_CONTROL, 1);
    second->SendMessage(WM_KEYDOWN, 'A', 1);
    EXPECT_EQ(dialog.Count(CPM_QUERYCHANGE), 0);

    // Typing completes from the first matching item and keeps the typed characters; a
    // Backspace over the completed tail leaves the text as typed.
    dialog.allowChange = 1;
    second->SetWindowText("ti");
    second->typedLength = 0;
    second->OnCommand(MAKEWPARAM(63039, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(second->m_hWnd));
    second->GetWindowText(text);
    EXPECT_EQ(text, "tillgång");
    second->SetWindowText("ti");
    second->OnCommand(MAKEWPARAM(63039, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(second->m_hWnd));
    second->GetWindowText(text);
    EXPECT_EQ(text, "ti");
}
