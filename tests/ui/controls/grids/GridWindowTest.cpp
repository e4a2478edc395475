#include "GridTestSupport.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/TestDC.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/Controls.h"
#include "platform/gui/CtlColor.h"
#include "platform/gui/SystemInfo.h"
#include "print/ClipboardText.h"
#include "ui/controls/grids/ListHeaderDlg.h"
#include "ui/controls/grids/PGrid.h"
#include "ui/controls/grids/PGridBtnStatic.h"
#include "ui/controls/grids/PGridCheckButton.h"
#include "ui/controls/grids/PGridCombo.h"
#include "ui/controls/grids/PGridEdit.h"
#include "ui/controls/grids/PGridHeader.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/ErrorWarningHandler.h"
#include "ui/dialogs/PColor.h"
#include "ui/dialogs/PDialog.h"
#include "ui/dialogs/PDialog2.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>
#include <wx/window.h>

#include <algorithm>
#include <tuple>

namespace {

constexpr UINT kGridTemplate = 3;
constexpr int kGridId = 1001;

enum Column { kName, kAmount, kDate, kOrgNo, kDone, kKind, kAttachment, kComment, kColumns };

// The fixture data: one column of every kind the program's grids use.
class CEntryData : public CPGridData
{
public:
    struct Row
    {
        CString cells[kColumns];
    };
    std::vector<Row> rows;
    int stores = 0;
    bool refuseStore = false;
    int buttonPresses = 0;
    int buttonChar = 0;
    int sorts = 0;
    int fitMode = 0;
    bool headings = true;
    bool searchable = false;
    bool threeD = true;
    bool Draw3dHeaders() override { return threeD; }

    CEntryData()
    {
        rows = {{{"Kassa och bank", "12 500,00", "2023-12-31", "556677-8899", "1", "Tillgång", "", "Låst"}},
                {{"Leverantörsskulder", "-3 200,00", "2023-12-31", "", "0", "Skuld", "", "Ändras ej"}},
                {{"Årets resultat", "9 300,00", "2023-12-31", "", "", "Eget kapital", "", "Öppen"}}};
    }
    int GetRowCount() override { return static_cast<int>(rows.size()); }
    int GetColCount() override { return kColumns; }
    CString& GetCellText(CString& text, int row, int col) override
    {
        text = rows[static_cast<size_t>(row)].cells[col];
        return text;
    }
    bool StoreCellText(int row, int col, const CString& text) override
    {
        ++stores;
        if (refuseStore)
            return false;
        rows[static_cast<size_t>(row)].cells[col] = text;
        return true;
    }
    bool ShowColumnHeaders() override { return headings; }
    CString& GetColumnHeading(CString& text, int col) override
    {
        static const char* const names[] = {"Benämning", "Belopp", "Datum", "Org.nr", "Klar", "Kategori", "Bilaga",
                                            "Kommentar"};
        text = names[col];
        return text;
    }
    bool IsReadOnly(int, int col) override { return col == kComment; }
    int GetCellType(int, int col) override
    {
        switch (col)
        {
        case kAmount: return 10;
        case kDate: return 6;
        case kOrgNo: return 16;
        default: return 1;
        }
    }
    int GetCellControl(int, int col) override
    {
        switch (col)
        {
        case kDone: return 611;
        case kKind: return 609;
        case kAttachment: return 745;
        default: return 608;
        }
    }
    CString& GetChoiceList(CString& text, int, int) override
    {
        text = "Tillgång\nSkuld\nEget kapital\nIntäkt\nKostnad\nAvsättning\nObeskattad reserv\nÖvrigt\nSpärrad\nÅterförd";
        return text;
    }
    bool OnButtonCell(int, int, int character) override
    {
        ++buttonPresses;
        buttonChar = character;
        return true;
    }
    int GetFitMode() override { return fitMode; }
    int firstPercent = 30;
    int orgNoPercent = 10;
    int GetColumnPercent(int col) override { return col == kName ? firstPercent : col == kOrgNo ? orgNoPercent : 10; }
    int GetStretchColumn() override { return fitMode == 0 ? 0 : -1; }
    bool SearchOnTyping(int, int col) override { return searchable && col == kName; }
    // Sorting reverses the rows and follows the record.
    bool SortByColumn(int col, int& currentRow) override
    {
        ++sorts;
        std::reverse(rows.begin(), rows.end());
        currentRow = GetRowCount() - 1 - currentRow;
        SetSortState(col, true);
        return true;
    }
};

struct Notice
{
    UINT message;
    WPARAM wParam;
};

class CGridDialog : public CPDialog2
{
public:
    explicit CGridDialog(UINT id) : CPDialog2(id, nullptr) {}
    std::vector<Notice> notices;
    LRESULT allowChange = 1;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CPM_CHANGED || message == CPM_EDITDONE || message == CPM_COLUMNSCHANGED ||
            message == CPM_GRIDDBLCLK || message == WM_NEXTDLGCTL)
            notices.push_back(Notice{message, wParam});
        if (message == CPM_QUERYCHANGE)
            return allowChange;
        return CPDialog2::WindowProc(message, wParam, lParam);
    }
    int Count(UINT message) const
    {
        return static_cast<int>(std::count_if(notices.begin(), notices.end(), [&](const Notice& n) { return n.message == message; }));
    }
};

class GridWindowTest : public GridDialogTest
{
protected:
    void SetUp() override
    {
        GridDialogTest::SetUp();
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
    }
    void TearDown() override
    {
        if (dialog && dialog->m_hWnd)
            dialog->DestroyWindow();
        PumpGuiEvents();
        dialog.reset();
        ResetDialogLibrary();
        GridDialogTest::TearDown();
    }
    CPGrid& Open(unsigned templateId = kGridTemplate)
    {
        dialog = std::make_unique<CGridDialog>(kGridTemplate);
        EXPECT_TRUE(dialog->Create(kGridTemplate, nullptr));
        dialog->templateId = templateId;
        dialog->ShowWindow(SW_SHOW);
        grid.AttachData(dialog.get(), kGridId, &data, &handler);
        PumpGuiEvents();
        return grid;
    }
    // Opens the fixture dialog (saving no widths) with another grid object over the data.
    void OpenWith(CPGrid& other)
    {
        dialog = std::make_unique<CGridDialog>(kGridTemplate);
        ASSERT_TRUE(dialog->Create(kGridTemplate, nullptr));
        dialog->templateId = 0;
        dialog->ShowWindow(SW_SHOW);
        other.AttachData(dialog.get(), kGridId, &data, nullptr);
        PumpGuiEvents();
    }
    CString Cell(int row, int col) { return data.rows[static_cast<size_t>(row)].cells[col]; }
    void Focus()
    {
        grid.SetFocus();
        PumpGuiEvents();
    }
    // Makes a cell current with the grid focused, so that its control opens.
    void Enter(int row, int col)
    {
        Focus();
        ASSERT_TRUE(grid.SetCurrentCell(row + 1, col + 1, GX_SCROLLINVIEW | GX_UPDATENOW | GX_ACTIVE));
        PumpGuiEvents();
    }
    void Key(CWnd* target, UINT vk)
    {
        DeliverInput(target->m_hWnd, WM_KEYDOWN, vk, 1);
        DeliverInput(target->m_hWnd, WM_KEYUP, vk, 1);
        PumpGuiEvents();
    }
    void Type(CWnd* target, const char* text)
    {
        for (const char* p = text; *p; ++p)
            DeliverInput(target->m_hWnd, WM_CHAR, static_cast<unsigned char>(*p), 1);
        PumpGuiEvents();
    }
    CPoint Center(int row, int col) { return grid.CalcRectFromRowCol(row + 1, col + 1).CenterPoint(); }

    std::unique_ptr<CGridDialog> dialog;
    CEntryData data;
    CPGrid grid;
    CErrorWarningHandler handler;
};

} // namespace

TEST_F(GridWindowTest, StylesFromTheData)
{
    Open();
    GridLibrary().centerCheckBoxes = true;
    struct Case
    {
        int col;
        int align;
    };
    for (Case c : {Case{kName, 0}, Case{kAmount, 2}, Case{kDate, 0}, Case{kOrgNo, 0}, Case{kDone, 1}})
    {
        CGridCellStyle s;
        ASSERT_TRUE(grid.GetStyleRowCol(1, c.col + 1, s, 0, 0));
        EXPECT_EQ(s.hAlign, c.align) << c.col;
    }
    CGridCellStyle comment;
    grid.GetStyleRowCol(1, kComment + 1, comment, 0, 0);
    EXPECT_TRUE(comment.IsReadOnly());
    CGridCellStyle heading;
    ASSERT_TRUE(grid.GetStyleRowCol(0, 1, heading, 0, 0));
    EXPECT_EQ(heading.value, "Benämning");
    EXPECT_EQ(heading.controlId, 730);
    EXPECT_FALSE(grid.IsHeadingRowHidden());
    EXPECT_TRUE(grid.IsHeadingColHidden());

    // A cell marked by the validation owner is pale red even as the current cell of a focused
    // grid; an unmarked editable current cell gets the focus colour.
    Enter(0, kName);
    ASSERT_TRUE(data.HasFocus());
    EXPECT_EQ(data.GetEditableCellColor(0, kName), GetColorTable().GetColor(kColorFocusBackground));
    handler.AddError(kGridId, 0, kName, CString("Fel konto"));
    EXPECT_EQ(data.GetEditableCellColor(0, kName), 0xC0C0FFu);
    EXPECT_TRUE(data.IsCellMarked(0, kName));
    EXPECT_FALSE(data.IsCellMarked(1, kName));

    // Without headings the heading row is hidden and its cells get no style.
    data.headings = false;
    grid.ApplySettings();
    EXPECT_TRUE(grid.IsHeadingRowHidden());
    CGridCellStyle none;
    EXPECT_FALSE(grid.GetStyleRowCol(0, 1, none, 0, 0));
}

TEST_F(GridWindowTest, TypingIntoAnAmountCell)
{
    Open();
    Enter(0, kAmount);
    ASSERT_TRUE(grid.IsEditorOpen());
    CWnd* edit = grid.m_pEdit;
    ASSERT_NE(edit, nullptr);
    char cls[32] = {};
    GetClassName(edit->m_hWnd, cls, sizeof cls);
    EXPECT_STREQ(cls, "GXEDIT");
    EXPECT_EQ(edit->GetParent(), &grid);

    edit->SetWindowText("");
    dialog->notices.clear();
    Type(edit, "a");
    EXPECT_EQ(dialog->Count(CPM_CHANGED), 0);
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "");

    Type(edit, "12,5");
    edit->GetWindowText(text);
    EXPECT_EQ(text, "12,5");
    dialog->notices.clear();
    Key(edit, VK_TAB);
    EXPECT_EQ(data.stores, 1);
    EXPECT_EQ(Cell(0, kAmount), "12,5");
    WPARAM expected = (static_cast<WPARAM>(0x300) << 16) | kGridId;
    ASSERT_EQ(dialog->Count(CPM_EDITDONE), 1);
    auto done = std::find_if(dialog->notices.begin(), dialog->notices.end(), [](const Notice& n) { return n.message == CPM_EDITDONE; });
    ASSERT_NE(done, dialog->notices.begin());
    EXPECT_EQ((done - 1)->message, static_cast<UINT>(CPM_CHANGED));
    EXPECT_EQ(done->wParam, expected);
    int r = -1, c = -1;
    EXPECT_TRUE(grid.GetCurrentCell(r, c));
    EXPECT_EQ(c, kDate);

    // A store the data refuses sends nothing.
    data.refuseStore = true;
    Enter(1, kName);
    grid.m_pEdit->SetWindowText("");
    Type(grid.m_pEdit, "Kassa");
    dialog->notices.clear();
    Key(grid.m_pEdit, VK_TAB);
    EXPECT_EQ(dialog->Count(CPM_CHANGED), 0);
    EXPECT_EQ(dialog->Count(CPM_EDITDONE), 0);
    EXPECT_EQ(Cell(1, kName), "Leverantörsskulder");
}

TEST_F(GridWindowTest, RealKeyboardInput)
{
    Open();
    Enter(2, kName);
    ASSERT_TRUE(grid.IsEditorOpen());
    grid.m_pEdit->SetWindowText("");
    grid.m_pEdit->SetFocus();
    PumpGuiEvents();
    wxUIActionSimulator sim;
    sim.Text("Vinst");
    PumpGuiEvents();
    sim.Char(WXK_TAB);
    // The display hands the keys back asynchronously: wait for the store they cause.
    WaitForGui([&] { return data.stores > 0 && Cell(2, kName) == "Vinst"; });
    EXPECT_EQ(data.stores, 1);
    EXPECT_EQ(Cell(2, kName), "Vinst");
}

TEST_F(GridWindowTest, KeyboardMovesWrapSkipAndLeave)
{
    Open();
    CWnd* after = dialog->GetDlgItem(1002);
    CWnd* before = dialog->GetDlgItem(1000);
    // Tab from the last enterable cell of the last row: the top-left cell, then the next field.
    Enter(2, kAttachment);
    dialog->notices.clear();
    Key(&grid, VK_TAB);
    int r = -1, c = -1;
    ASSERT_TRUE(grid.GetCurrentCell(r, c));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(CWnd::GetFocus(), after);

    // Shift+Tab from the first cell: the previous field.
    Enter(0, 0);
    DeliverInput(grid.m_hWnd, WM_KEYDOWN, VK_SHIFT, 1);
    Key(&grid, VK_TAB);
    DeliverInput(grid.m_hWnd, WM_KEYUP, VK_SHIFT, 1);
    EXPECT_EQ(CWnd::GetFocus(), before);

    // Right at the end of a row (the read-only comment skipped): the next row's first cell.
    Enter(0, kAttachment);
    grid.MoveCurrentCell(GX_RIGHT);
    ASSERT_TRUE(grid.GetCurrentCell(r, c));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(c, 0);
    // Left at a row's start: the previous row's last enterable cell.
    grid.MoveCurrentCell(GX_LEFT);
    ASSERT_TRUE(grid.GetCurrentCell(r, c));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, kAttachment);
}

TEST_F(GridWindowTest, CheckButtonAndComboCells)
{
    Open();
    auto* check = grid.m_pCheck;
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->Toggle(1, kDone + 1));
    EXPECT_EQ(Cell(0, kDone), "0");
    EXPECT_TRUE(check->Toggle(1, kDone + 1));
    EXPECT_EQ(Cell(0, kDone), "1");
    EXPECT_EQ(data.stores, 2);

    // The third state: "0" to "", "" to "1".
    struct ThreeState : CEntryData
    {
        void CompleteCellStyle(CGridCellStyle& style, int row, int col) override
        {
            CPGridData::CompleteCellStyle(style, row, col);
            style.threeState = 1;
        }
    };
    ThreeState three;
    CPGrid other;
    dialog = std::make_unique<CGridDialog>(kGridTemplate);
    ASSERT_TRUE(dialog->Create(kGridTemplate, nullptr));
    dialog->templateId = 0;
    other.AttachData(dialog.get(), kGridId, &three, nullptr);
    ASSERT_TRUE(other.m_pCheck->Toggle(2, kDone + 1));
    EXPECT_EQ(three.rows[1].cells[kDone], "");
    ASSERT_TRUE(other.m_pCheck->Toggle(2, kDone + 1));
    EXPECT_EQ(three.rows[1].cells[kDone], "1");
    // A refusing dialog keeps the value.
    dialog->allowChange = 0;
    EXPECT_FALSE(other.m_pCheck->Toggle(2, kDone + 1));
    EXPECT_EQ(three.rows[1].cells[kDone], "1");
    dialog->DestroyWindow();
    PumpGuiEvents();
}

TEST_F(GridWindowTest, ACheckBoxFollowsItsPressUntilTheButtonIsReleased)
{
    Open();
    Focus();
    auto* cells = static_cast<wxWindow*>(grid.GetCellWindowForTests());
    ASSERT_NE(cells, nullptr);
    CPGridCheckButton* check = grid.m_pCheck;
    const CRect box = check->BoxRect(1, kDone + 1);
    auto local = [&](CPoint p) {
        grid.ClientToScreen(&p);
        return cells->ScreenToClient(wxPoint(p.x, p.y));
    };
    auto send = [&](wxEventType type, CPoint at, bool down) {
        wxMouseEvent e(type);
        e.SetPosition(local(at));
        e.m_leftDown = down;
        e.SetEventObject(cells);
        cells->GetEventHandler()->ProcessEvent(e);
        PumpGuiEvents();
    };
    const CPoint inside = box.CenterPoint();
    const CPoint away(box.CenterPoint().x + 30, box.CenterPoint().y);

    send(wxEVT_LEFT_DOWN, inside, true);
    EXPECT_TRUE(check->pressed);
    send(wxEVT_MOTION, away, true);
    EXPECT_FALSE(check->pressed);
    send(wxEVT_MOTION, inside, true);
    EXPECT_TRUE(check->pressed);
    EXPECT_EQ(Cell(0, kDone), "1");  // nothing changes while the button is held
    send(wxEVT_LEFT_UP, inside, false);
    EXPECT_FALSE(check->pressed);
    EXPECT_EQ(Cell(0, kDone), "0");

    // Released away from the box: no change.
    send(wxEVT_LEFT_DOWN, inside, true);
    send(wxEVT_MOTION, away, true);
    send(wxEVT_LEFT_UP, away, false);
    EXPECT_EQ(Cell(0, kDone), "0");
    EXPECT_FALSE(check->pressed);
}

// Records the heading row's part right of the last column each time it is drawn.
class CRestRecordingGrid : public CPGrid
{
public:
    std::vector<CRect> rests;
    void OnDrawHeadingRest(CDC& dc, const CRect& rect) override
    {
        rests.push_back(rect);
        CPGrid::OnDrawHeadingRest(dc, rect);
    }
};

TEST_F(GridWindowTest, TheHeadingRowGoesOnRightOfTheLastColumn)
{
    data.fitMode = 3;
    data.firstPercent = 10;  // the columns fill 80 percent
    CRestRecordingGrid rest;
    OpenWith(rest);
    rest.Invalidate();
    PumpGuiEvents();
    ASSERT_FALSE(rest.rests.empty());
    const CRect last = rest.CalcRectFromRowCol(1, kColumns);  // the heading column is hidden
    const CRect area = rest.rests.back();
    EXPECT_EQ(area.left, last.right + 1);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.bottom, last.top);
    CRect client;
    rest.GetClientRect(&client);
    EXPECT_GE(area.right, client.right - 20);  // up to the client's edge (the bar may take its part)
    CDialogDriver driver(*dialog);
    EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/grid-heading.png"));

    // Drawn: the heading colour, a white edge on the left and the bottom line; flat headings
    // get two grid-line rules at the bottom instead.
    auto draw = [&] {
        auto device = std::make_unique<CTestDeviceContext>(800, 600, 96, 96, DT_RASDISPLAY);
        CTestDeviceContext* raw = device.get();
        CDC dc(std::move(device));
        rest.OnDrawHeadingRest(dc, CRect(300, 0, 400, 20));
        return raw->Calls();
    };
    const std::vector<CTestDCCall> calls = draw();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, "Fill");
    EXPECT_EQ(calls[0].colour, 0xC0C0C0u);
    EXPECT_EQ(calls[1].kind, "LineTo");
    EXPECT_EQ(calls[1].colour, RGB(255, 255, 255));
    EXPECT_EQ(calls[1].from, CPoint(300, 0));
    EXPECT_EQ(calls[1].to, CPoint(300, 20));
    EXPECT_EQ(calls[2].from, CPoint(300, 19));
    EXPECT_EQ(calls[2].to, CPoint(400, 19));

    data.threeD = false;
    const std::vector<CTestDCCall> flat = draw();
    ASSERT_EQ(flat.size(), 3u);
    for (size_t i : {1u, 2u})
    {
        EXPECT_EQ(flat[i].colour, 0xB8B8B8u);
        EXPECT_EQ(flat[i].from.y, flat[i].to.y);
    }
    EXPECT_EQ(flat[1].from.y, 19);
    EXPECT_EQ(flat[2].from.y, 20);

    // In fit mode 0 the columns fill the row: nothing is drawn there.
    data.fitMode = 0;
    EXPECT_TRUE(draw().empty());
    dialog->DestroyWindow();
    PumpGuiEvents();
}

// Records the points the grid follows while the mouse moves.
class CMoveRecordingGrid : public CPGrid
{
public:
    std::vector<CPoint> moves;
    void OnKitMouseMove(UINT flags, CPoint point) override
    {
        moves.push_back(point);
        CPGrid::OnKitMouseMove(flags, point);
    }
};

TEST_F(GridWindowTest, AHeldButtonsPointStaysInsideTheWindow)
{
    data.fitMode = 2;
    CMoveRecordingGrid moving;
    OpenWith(moving);
    auto* cells = static_cast<wxWindow*>(moving.GetCellWindowForTests());
    ASSERT_NE(cells, nullptr);
    RECT client;
    moving.GetClientRect(&client);
    const int right = client.right - GetSystemMetrics(SM_CYFRAME);
    const int bottom = client.bottom - GetSystemMetrics(SM_CYFRAME);
    ASSERT_GT(GetSystemMetrics(SM_CYFRAME), 0);
    auto move = [&](CPoint at, bool held) {
        CPoint screen = at;
        moving.ClientToScreen(&screen);
        wxMouseEvent e(wxEVT_MOTION);
        e.SetPosition(cells->ScreenToClient(wxPoint(screen.x, screen.y)));
        e.m_leftDown = held;
        e.SetEventObject(cells);
        cells->GetEventHandler()->ProcessEvent(e);
        return moving.moves.empty() ? CPoint(-99, -99) : moving.moves.back();
    };
    struct Case
    {
        CPoint at;
        bool held;
        CPoint followed;
    };
    const Case cases[] = {
        {CPoint(40, 40), true, CPoint(40, 40)},
        {CPoint(5000, 3000), true, CPoint(right, bottom)},
        {CPoint(-50, -20), true, CPoint(0, 0)},
        {CPoint(5000, 3000), false, CPoint(5000, 3000)},  // no button held: not tracked
    };
    for (const Case& c : cases)
        EXPECT_EQ(move(c.at, c.held), c.followed) << c.at.x << "," << c.at.y << " " << c.held;

    // A grid that allows tracking beyond the window keeps the pointer's x.
    data.fitMode = 0;
    EXPECT_EQ(move(CPoint(5000, 3000), true), CPoint(5000, bottom));
    EXPECT_TRUE(moving.TrackMouseMove(MK_LBUTTON, 40, 3000));
    EXPECT_FALSE(moving.TrackMouseMove(0, 40, 3000));
    dialog->DestroyWindow();
    PumpGuiEvents();
}

TEST_F(GridWindowTest, AScrollStepOfAGridWithoutTheFocusFirstMakesItsTopLeftCellCurrent)
{
    for (int i = 0; i < 40; ++i)
        data.rows.push_back(data.rows[0]);
    Open();
    Enter(5, kAmount);
    CWnd* other = dialog->GetDlgItem(1000);
    other->SetFocus();
    PumpGuiEvents();
    ASSERT_FALSE(grid.IsFocusInGridKit());
    const ROWCOL top = grid.GetTopRow();

    grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    PumpGuiEvents();
    int row = -1, col = -1;
    EXPECT_TRUE(grid.GetCurrentCell(row, col));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
    EXPECT_TRUE(grid.IsFocusInGridKit());

    // With the focus and a current cell, a step only scrolls.
    Enter(5, kAmount);
    grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    PumpGuiEvents();
    EXPECT_TRUE(grid.GetCurrentCell(row, col));
    EXPECT_EQ(row, 5);
    EXPECT_EQ(col, kAmount);
    EXPECT_GT(grid.GetTopRow(), top);
}

TEST_F(GridWindowTest, TheEditWindowIsMadeAnewWhenACellNeedsAnotherStyle)
{
    // Names wrap, amounts do not.
    struct Wrapping : CEntryData
    {
        bool IsCellWrapped(int, int col) override { return col == kName; }
    };
    Wrapping wrapping;
    CPGrid wrapped;
    dialog = std::make_unique<CGridDialog>(kGridTemplate);
    ASSERT_TRUE(dialog->Create(kGridTemplate, nullptr));
    dialog->templateId = 0;
    dialog->ShowWindow(SW_SHOW);
    wrapped.AttachData(dialog.get(), kGridId, &wrapping, nullptr);
    wrapped.SetFocus();
    PumpGuiEvents();
    auto enter = [&](int row, int col) {
        EXPECT_TRUE(wrapped.SetCurrentCell(row + 1, col + 1, GX_SCROLLINVIEW | GX_UPDATENOW | GX_ACTIVE));
        PumpGuiEvents();
        EXPECT_TRUE(wrapped.IsEditorOpen());
    };
    CPGridEdit* edit = wrapped.m_pEdit;

    enter(1, kAmount);
    EXPECT_TRUE(edit->GetStyle() & ES_AUTOHSCROLL);
    const HWND oneLine = edit->m_hWnd;
    enter(1, kName);
    EXPECT_FALSE(edit->GetStyle() & ES_AUTOHSCROLL);
    EXPECT_NE(edit->m_hWnd, oneLine);
    EXPECT_EQ(edit->GetParent(), &wrapped);
    char name[16] = {};
    ::GetClassName(edit->m_hWnd, name, sizeof name);
    EXPECT_STREQ(name, "GXEDIT");
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "Leverantörsskulder");
    EXPECT_EQ(CWnd::GetFocus(), edit);
    const CRect cell = wrapped.CalcRectFromRowCol(2, kName + 1);
    CRect place;
    edit->GetWindowRect(&place);
    wrapped.ScreenToClient(&place);
    EXPECT_TRUE(cell.PtInRect(place.CenterPoint()));

    // Typed into and stored like any cell; the next cell of the same style keeps the window.
    const HWND wrapping1 = edit->m_hWnd;
    edit->SetWindowText("Skulder");
    edit->SetModify(TRUE);
    enter(2, kName);
    EXPECT_EQ(wrapping.rows[1].cells[kName], "Skulder");
    EXPECT_EQ(edit->m_hWnd, wrapping1);

    // A control that takes Enter gets a multi-line window that keeps returns.
    edit->allowEnter = true;
    enter(0, kName);
    EXPECT_TRUE(edit->GetStyle() & ES_MULTILINE);
    EXPECT_TRUE(edit->GetStyle() & ES_WANTRETURN);
    edit->allowEnter = false;
    enter(0, kAmount);
    EXPECT_FALSE(edit->GetStyle() & ES_MULTILINE);
    dialog->DestroyWindow();
    PumpGuiEvents();
}

TEST_F(GridWindowTest, CellWindowsTakeTheDialogsColoursButStaticsKeepTheTheme)
{
    Open();
    Enter(0, kName);
    ASSERT_TRUE(grid.IsEditorOpen());
    CWnd* edit = grid.GetCurrentCellControl()->GetEditWindow();
    ASSERT_NE(edit, nullptr);
    PushControlColours(edit->m_hWnd);
    COLORREF text = 0, back = 0;
    ASSERT_TRUE(GetPushedColours(edit->m_hWnd, &text, &back));
    EXPECT_EQ(text, GetColorTable().GetColor(8));
    EXPECT_EQ(back, edit->m_hWnd == ::GetFocus() ? NearestDisplayColor(GetColorTable().GetColor(kColorFocusBackground))
                                                 : GetColorTable().GetColor(5));
    // Disabled, the edit asks as a static: the grid leaves it to the theme.
    edit->EnableWindow(FALSE);
    EXPECT_FALSE(GetPushedColours(edit->m_hWnd, nullptr, nullptr));
    edit->EnableWindow(TRUE);
}

TEST_F(GridWindowTest, ComingBackToTheGridReopensItsCellWithinTheRows)
{
    Open();
    CWnd* other = dialog->GetDlgItem(1002);
    Enter(1, kName);
    ASSERT_TRUE(grid.IsEditorOpen());
    other->SetFocus();
    PumpGuiEvents();
    grid.CloseEditor();
    ASSERT_FALSE(grid.IsEditorOpen());

    Focus();
    EXPECT_TRUE(grid.IsEditorOpen());
    int row = -1, col = -1;
    EXPECT_TRUE(grid.GetCurrentCell(row, col));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, kName);

    // The rows went while the grid was away: its cell comes back on the last row there is.
    Enter(2, kAmount);
    other->SetFocus();
    PumpGuiEvents();
    grid.CloseEditor();
    data.rows.resize(1);
    grid.Invalidate();  // drawn before the grid's counts follow the data
    Focus();
    EXPECT_TRUE(grid.GetCurrentCell(row, col));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, kAmount);
    EXPECT_TRUE(grid.IsEditorOpen());
}

TEST_F(GridWindowTest, ButtonStaticAndComboDrop)
{
    Open();
    CPGridBtnStatic* button = grid.m_pButtonStatics[0];
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->imageWidth, 16);
    EXPECT_EQ(button->imageWidth + 3, 19);  // the room kept at the cell's right
    EXPECT_EQ(grid.m_pButtonStatics[2]->imageWidth, 4);
    EXPECT_TRUE(grid.m_pButtonStatics[1]->imageName.IsEmpty());
    EXPECT_EQ(grid.m_pButtonStatics[3]->imageName, "IDB_GRIDBTNSTATIC2HIDE");
    Focus();
    CPoint p = Center(1, kAttachment);
    EXPECT_TRUE(button->LButtonDown(2, kAttachment + 1, p));
    EXPECT_EQ(data.buttonPresses, 1);
    EXPECT_EQ(data.buttonChar, -1);

    CPGridCombo* combo = grid.m_pCombo;
    ASSERT_NE(combo, nullptr);
    combo->SetVisibleRows(3);
    Enter(0, kKind);
    ASSERT_TRUE(grid.IsEditorOpen());
    EXPECT_EQ(combo->GetCount(), 10);
    EXPECT_EQ(combo->GetDroppedRows(), 3);
    combo->SetVisibleRows(8);
    EXPECT_EQ(combo->GetDroppedRows(), 8);
    combo->SetVisibleRows(0);
    EXPECT_EQ(combo->visibleRows, 8);
}

TEST_F(GridWindowTest, PasteUndoSetTextAndLocks)
{
    Open();
    CClipboardText clipboard;
    ASSERT_TRUE(clipboard.SetText("a\tb\r\nc"));
    clipboard.Close();
    Enter(0, kName);
    ASSERT_TRUE(grid.IsEditorOpen());
    // The desktop's clipboard answers our own requests asynchronously: wait until it does.
    auto readClipboard = [&] {
        CString t;
        WaitForGui([&] {
            t = clipboard.GetText();
            return !t.IsEmpty();
        });
        return t;
    };
    ASSERT_EQ(readClipboard(), "a\tb\r\nc");
    grid.m_pEdit->SetWindowText("");
    grid.m_pEdit->SendMessage(WM_COMMAND, kEditCmdPaste, 0);
    CString text;
    grid.m_pEdit->GetWindowText(text);
    EXPECT_EQ(text, "a    b  c");
    EXPECT_EQ(readClipboard(), "a\tb\r\nc");

    // Ctrl+Z while typing restores the stored text.
    Type(grid.m_pEdit, "xyz");
    DeliverInput(grid.m_pEdit->m_hWnd, WM_KEYDOWN, VK_CONTROL, 1);
    DeliverInput(grid.m_pEdit->m_hWnd, WM_KEYDOWN, 'Z', 1);
    DeliverInput(grid.m_pEdit->m_hWnd, WM_KEYUP, 'Z', 1);
    DeliverInput(grid.m_pEdit->m_hWnd, WM_KEYUP, VK_CONTROL, 1);
    PumpGuiEvents();
    grid.m_pEdit->GetWindowText(text);
    EXPECT_EQ(text, "Kassa och bank");

    // WM_SETTEXT asks the dialog; a refusal answers 0 and changes nothing.
    dialog->allowChange = 0;
    EXPECT_EQ(grid.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Ny text")), 0);
    EXPECT_EQ(Cell(0, kName), "Kassa och bank");
    dialog->allowChange = 1;
    EXPECT_EQ(grid.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Ny text")), 1);
    EXPECT_EQ(Cell(0, kName), "Ny text");
    char buffer[5] = {};
    EXPECT_EQ(grid.SendMessage(WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_STREQ(buffer, "Ny t");

    EXPECT_EQ(grid.SendMessage(CPM_ISLOCKED), 0);
    grid.SetCurrentCell(1, kComment + 1, GX_SCROLLINVIEW);
    EXPECT_EQ(grid.SendMessage(CPM_ISLOCKED), 1);
}

TEST_F(GridWindowTest, SortingAndSearch)
{
    Open();
    Enter(0, kAmount);
    grid.OnLButtonDownHit(0, kName + 1, 0, CPoint(5, 5));
    EXPECT_EQ(data.sorts, 1);
    int r = -1, c = -1;
    ASSERT_TRUE(grid.GetCurrentCell(r, c));
    EXPECT_EQ(r, 2);  // the record moved to the end
    EXPECT_EQ(c, kAmount);
    EXPECT_EQ(Cell(2, kName), "Kassa och bank");
    EXPECT_EQ(grid.GetColumnHeading(kName), "Benämning (s)");
    EXPECT_EQ(grid.GetColumnHeading(kAmount), "Belopp");
    auto* header = static_cast<CPGridHeader*>(grid.m_pHeader);
    EXPECT_EQ(header->sortColumn, kName + 1);
    EXPECT_EQ(header->sortDirection, 1);

    // FindRowByPrefix goes on at row 0 after the last row and stops after one pass.
    grid.SetCurrentCell(3, 1, GX_SCROLLINVIEW);
    CString found;
    data.FindRowByPrefix(found, "år", kName);
    EXPECT_EQ(found, "Årets resultat");
    ASSERT_TRUE(grid.GetCurrentCell(r, c));
    EXPECT_EQ(r, 0);
    data.FindRowByPrefix(found, "Finns inte", kName);
    EXPECT_EQ(found, "");

    // A letter typed into a searchable column opens the search popup with that letter.
    data.searchable = true;
    RegisterColumnSearchPopup();
    Enter(1, kName);
    EXPECT_FALSE(grid.OnCellChar(2, kAmount + 1, CRect(0, 0, 10, 10), 'A'));
    EXPECT_FALSE(grid.OnCellChar(2, kName + 1, CRect(0, 0, 10, 10), '-'));
    bool opened = grid.OnCellChar(2, kName + 1, grid.CalcRectFromRowCol(2, 1), 197);
    CListHeaderDlg* popup = GetOpenColumnSearchPopup();
    ASSERT_TRUE(opened);
    ASSERT_NE(popup, nullptr);
    CString typed;
    popup->GetSearchField().GetWindowText(typed);
    EXPECT_EQ(typed, "Å");
    EXPECT_EQ(popup->GetSearcher(), static_cast<CListSearchBase*>(&grid));
    popup->DestroyWindow();
    PumpGuiEvents();
}

TEST_F(GridWindowTest, FitModeTwoEndsOnePixelBeforeTheEdge)
{
    data.fitMode = 2;
    Open();
    RECT rc;
    grid.GetClientRect(&rc);
    int total = 0;
    for (int c = 1; c <= kColumns; ++c)
        total += grid.GetColWidth(c);
    // Ten percent per column and thirty for the first overflow: the last column is cut.
    EXPECT_EQ(total, rc.right - 1);

    // A width the user gives a column is told to the dialog with the column.
    PumpGuiEvents();
    dialog->notices.clear();
    data.SetColumnWidth(kDate, 60);
    PumpGuiEvents();
    ASSERT_EQ(dialog->Count(CPM_COLUMNSCHANGED), 1);
    EXPECT_EQ(dialog->notices.back().wParam, static_cast<WPARAM>(kDate));
}

TEST_F(GridWindowTest, WidthsSavedPerDialogAndGrid)
{
    data.fitMode = 4;
    Open(3);
    EXPECT_EQ(data.GetColumnWidthKey(), "CWidth197609");
    data.OnColumnResized(kName, 150);
    ASSERT_TRUE(data.HasRecordedWidths());
    dialog->DestroyWindow();
    PumpGuiEvents();
    std::string settings = SettingsText();
    ASSERT_NE(settings.find("[QELM Ardeno]"), std::string::npos) << settings;
    ASSERT_NE(settings.find("CWidth197609=8;0;0;150;"), std::string::npos) << settings;

    CEntryData again;
    again.fitMode = 4;
    CPGrid second;
    dialog = std::make_unique<CGridDialog>(kGridTemplate);
    ASSERT_TRUE(dialog->Create(kGridTemplate, nullptr));
    second.AttachData(dialog.get(), kGridId, &again, nullptr);
    ASSERT_TRUE(again.HasRecordedWidths());
    EXPECT_EQ(again.GetRecordedWidths()[kName].width, 150);
    dialog->DestroyWindow();
    PumpGuiEvents();

    // Template id 0: nothing read or written.
    std::string before = SettingsText();
    CEntryData third;
    third.fitMode = 4;
    CPGrid grid3;
    dialog = std::make_unique<CGridDialog>(kGridTemplate);
    ASSERT_TRUE(dialog->Create(kGridTemplate, nullptr));
    dialog->templateId = 0;
    grid3.AttachData(dialog.get(), kGridId, &third, nullptr);
    EXPECT_FALSE(third.HasRecordedWidths());
    third.OnColumnResized(kName, 90);
    dialog->DestroyWindow();
    PumpGuiEvents();
    EXPECT_EQ(SettingsText(), before);
}

TEST_F(GridWindowTest, Screenshot)
{
    data.fitMode = 2;
    data.firstPercent = 22;
    data.orgNoPercent = 13;
    Open();
    handler.AddError(kGridId, 1, kAmount, CString("Beloppet stämmer inte"));
    grid.SortByColumn(kName);
    Enter(2, kName);
    grid.m_pEdit->SetWindowText("Kassa och bank – ändrad");
    PumpGuiEvents();
    CDialogDriver driver(*dialog);
    CString path = GetTestProgramFolder() + "/grid.png";
    EXPECT_TRUE(driver.SaveScreenshot(path));
}

TEST_F(GridWindowTest, TitleTipsShowCutTexts)
{
    Open();
    grid.SetColWidth(kName + 1, 40);
    dialog->GetDlgItem(1000)->SetFocus();
    PumpGuiEvents();
    CPoint inside = grid.CalcRectFromRowCol(2, kName + 1).CenterPoint();
    grid.OnKitMouseMove(0, inside);
    PumpGuiEvents();
    EXPECT_EQ(grid.m_titleTip.GetShownText(), "Leverantörsskulder");
    EXPECT_EQ(GetOpenTitleTip(), &grid.m_titleTip);
    HideOpenTitleTip();
    // No tip while a button is held, and none for a check-box cell.
    CPoint check = grid.CalcRectFromRowCol(3, kDone + 1).CenterPoint();
    grid.OnKitMouseMove(0, check);
    EXPECT_EQ(GetOpenTitleTip(), nullptr);
    grid.OnKitMouseMove(MK_LBUTTON, inside);
    EXPECT_EQ(GetOpenTitleTip(), nullptr);
}

// A page that owns its grid deletes it after its window went, with a cell still open: closing
// that cell asks the grid for the cell's style, which only the whole grid can answer.
TEST_F(GridWindowTest, AGridDeletedWithItsCellOpenClosesTheCellFirst)
{
    auto own = std::make_unique<CPGrid>();
    OpenWith(*own);
    own->SetFocus();
    PumpGuiEvents();
    ASSERT_TRUE(own->SetCurrentCell(1, kName + 1, GX_SCROLLINVIEW | GX_UPDATENOW | GX_ACTIVE));
    PumpGuiEvents();
    ASSERT_TRUE(own->IsEditorOpen());
    dialog->DestroyWindow();
    PumpGuiEvents();
    // Without the cell closed first, this delete stops the program.
    own.reset();
}

// A page refills its grid with fewer rows while a cell of a row that went is open (the chart's
// refresh after a change), and then makes a cell current: the engine moves its cursor off the
// row that went and closes the open cell there. It crashed on a cell it no longer had (the
// project's monkey met it); what was typed in it has no row to go to and is dropped.
class RowsUnderAnOpenCell : public GridWindowTest, public ::testing::WithParamInterface<std::tuple<int, size_t, int>>
{
};

TEST_P(RowsUnderAnOpenCell, CloseItAndDropWhatWasTyped)
{
    const auto [openRow, rowsLeft, currentRow] = GetParam();
    Open();
    Enter(openRow, kAmount);
    ASSERT_TRUE(grid.IsEditorOpen());
    grid.m_pEdit->SetWindowText("");
    Type(grid.m_pEdit, "77");
    const std::vector<CEntryData::Row> kept(data.rows.begin(), data.rows.begin() + static_cast<long>(rowsLeft));
    data.rows.resize(rowsLeft);
    EXPECT_TRUE(grid.SetCurrentCell(currentRow + 1, kName + 1, GX_SCROLLINVIEW | GX_UPDATENOW));
    PumpGuiEvents();
    int row = -1, col = -1;
    EXPECT_TRUE(grid.GetCurrentCell(row, col));
    EXPECT_EQ(row, currentRow);
    EXPECT_EQ(col, kName);
    EXPECT_EQ(data.stores, 0);
    for (size_t r = 0; r < kept.size(); ++r)
        for (int k = 0; k < kColumns; ++k)
            EXPECT_EQ(data.rows[r].cells[k], kept[r].cells[k]) << r << " " << k;
    CDialogDriver driver(*dialog);
    EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/grid-rows-gone-" +
                                      std::to_string(openRow) + "-" + std::to_string(rowsLeft) + ".png"));
}

// (the open cell's row, the rows the refill leaves, the row the page then makes current)
INSTANTIATE_TEST_SUITE_P(Refills, RowsUnderAnOpenCell,
                         ::testing::Values(std::make_tuple(2, size_t{1}, 0), std::make_tuple(1, size_t{1}, 0),
                                           std::make_tuple(2, size_t{2}, 1)));
