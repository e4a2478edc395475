/*
 * Tests the grid that edits a document's column definitions (heading, year, type and width), and
 * the base grid under it. The first group drives CArDefAltGrid as a plain object built from a
 * CArDocumentLayout, with no window, so only the stored definitions and the width sums are in
 * play. The second group opens a real dialog from a text template, attaches the grid to it and
 * sends keys, clicks and menu commands. The dialog records the messages it receives, so a test can
 * compare what the owner heard with what was stored. Report pointer, lock flag and popup-menu hook
 * are global, and tests that set them put them back.
 */
#include "ArCellPicture.h"
#include "ArDialogTestSupport.h"

#include "../support/app/AppTestSupport.h"
#include "platform/gdi/DC.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Messages.h"
#include "report/ReportCtrl.h"
#include "reporteditor/AltGridEdit.h"
#include "reporteditor/ArCtrl.h"
#include "reporteditor/ArDefAltGrid.h"
#include "reporteditor/ArGridDialogCombo.h"
#include "reporteditor/ArGridEdit.h"
#include "ui/controls/PComboDialog.h"
#include "ui/controls/grids/PGridCombo2.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PDialog2.h"
#include "ui/dialogs/RButtonMenu.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Copies into std::string so that comparisons go by content and a failed expectation prints
// readable text.
std::string S(const CString& s)
{
    return std::string(s.GetString());
}

// The heading count decides the number of columns. types must be at least as long as headings,
// because it is indexed without a check, while widths and years may be shorter: a missing width
// becomes 0 and a missing year becomes empty text. Width 0 matters, since the grid computes a
// width for such a column, whereas layouts with all widths given keep them.
CArDocumentLayout Layout(std::vector<const char*> headings, std::vector<unsigned> types,
                         std::vector<unsigned> widths = {}, std::vector<const char*> years = {})
{
    CArDocumentLayout layout;
    for (size_t i = 0; i < headings.size(); ++i) {
        layout.columnHeadings.push_back(headings[i]);
        layout.columnYears.push_back(i < years.size() ? years[i] : "");
        layout.columnTypes.push_back(types[i]);
        layout.columnWidths.push_back(i < widths.size() ? widths[i] : 0);
    }
    return layout;
}

// Walks up to GetColumnCount, so definitions hidden by a smaller count are left out of the result.
std::vector<int> Widths(const CArDefAltGrid& grid)
{
    std::vector<int> w;
    for (int i = 0; i < grid.GetColumnCount(); ++i)
        w.push_back(grid.GetDefinition(i).width);
    return w;
}

std::vector<std::string> Headings(const CArDefAltGrid& grid)
{
    std::vector<std::string> h;
    for (int i = 0; i < grid.GetColumnCount(); ++i)
        h.push_back(S(grid.GetDefinition(i).heading));
    return h;
}

// ---- The definitions without a window -------------------------------------------------------------

TEST(ArDefAltGridRecordTest, TypeNamesAndCodesMapBothWays)
{
    // Each case goes from code to name and back. The way back is not always the same code: 63042
    // shows as Tal, and Tal gives 63041; 63044 likewise returns as 63043. The unknown code 12345
    // has an empty name, which maps back to text, 63040.
    struct Case { int code; const char* name; int back; } cases[] = {
        {63040, "Text", 63040}, {63041, "Tal", 63041}, {63042, "Tal", 63041},
        {63079, "Tal ingen decimal", 63079}, {63080, "Tal 1 decimal", 63080}, {63081, "Tal 2 decimaler", 63081},
        {63043, "Belopp ingen decimal", 63043}, {63044, "Belopp ingen decimal", 63043},
        {63099, "TalText", 63099}, {63101, "NotRef", 63101}, {12345, "", 63040},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(S(ArDefTypeNameOfCode(c.code)), c.name) << c.code;
        EXPECT_EQ(ArDefTypeCodeOfName(c.name), c.back) << c.code;
    }
    // Names not in the list fall back to the text type, and the lookup ignores case.
    EXPECT_EQ(ArDefTypeCodeOfName("Procent"), 63040);
    EXPECT_EQ(ArDefTypeCodeOfName("notref"), 63101);
}

TEST(ArDefAltGridRecordTest, WidthsAreNormalisedOnConstructionAndAfterEveryChange)
{
    // No widths are given, so all three are computed: each number column gets 17 and the text
    // column the rest, 100 - 17 - 17 = 66.
    CArDefAltGrid grid(Layout({"Rubrik", "2024", "2023"}, {63040, 63041, 63041}));
    EXPECT_EQ(Widths(grid), (std::vector<int>{66, 17, 17}));
    EXPECT_EQ(S(grid.GetCellValue(0, 3)), "66");
    EXPECT_EQ(S(grid.GetCellValue(1, 2)), "Tal");

    // Tal to Text: its width is recomputed and the text columns share what the number leaves.
    grid.SetCellValue(1, 2, "Text");
    EXPECT_EQ(grid.GetDefinition(1).type, 63040);
    // The remaining number column keeps 17, which leaves 83 for two text columns. 83 / 2 is cut to
    // 41, so the widths add up to 99 and not 100.
    EXPECT_EQ(Widths(grid), (std::vector<int>{41, 41, 17}));
    // Between two number types the width stays.
    grid.SetCellValue(2, 3, "30");
    // The width was set to 30 just before, so a recomputation caused by the type change would show
    // here as 17.
    grid.SetCellValue(2, 2, "Tal 2 decimaler");
    EXPECT_EQ(grid.GetDefinition(2).type, 63081);
    EXPECT_EQ(grid.GetDefinition(2).width, 30);
    // A type name outside the list is text.
    grid.SetCellValue(2, 2, "Procent");
    EXPECT_EQ(grid.GetDefinition(2).type, 63040);
}

TEST(ArDefAltGridRecordTest, CellTextsAreCheckedByColumn)
{
    // Both widths are given and add up to 100, so the loop starts from a layout with nothing left
    // to compute.
    CArDefAltGrid grid(Layout({"Rubrik", "Belopp"}, {63040, 63043}, {70, 30}, {"", "Aktuellt"}));
    struct Case { int col; const char* typed; const char* shown; } cases[] = {
        {1, "föregående", "Föregående"},  // the year texts in any case
        {1, "Nästa år", "Föregående"},    // outside the six: the cell keeps its value
        {1, "", ""},
        {1, "FFFFöregående", "FFFFöregående"},
        {0, "#Räkår#", "#Räkår#"},
        {3, "25", "25"},
        {3, "40 %", "40"},
        {3, "123456789012345678901", "9999"},  // held at four digits
        {3, "007", "7"},
    };
    for (const Case& c : cases) {
        // The cases share one grid and build on each other. The refused year text shows Föregående
        // only because the case before it stored that, so their order matters. The width cases
        // also show the parsing: leading digits count, the rest is dropped, and a value too large
        // ends at 9999.
        grid.SetCellValue(1, c.col, c.typed);
        EXPECT_EQ(S(grid.GetCellValue(1, c.col)), c.shown) << c.typed;
    }
    // Not a number: 0, then computed again (the number column gets its default).
    grid.SetCellValue(1, 3, "bred");
    // The unreadable text counts as 0, which means a missing width, so the number column's default
    // of 17 comes back instead of the 7 stored by the last case.
    EXPECT_EQ(S(grid.GetCellValue(1, 3)), "17");
    EXPECT_EQ(S(grid.GetCellValue(1, 2)), "Belopp ingen decimal");
    EXPECT_EQ(S(grid.GetCellValue(5, 0)), "");  // outside the rows
}

TEST(ArDefAltGridRecordTest, CountKeepsHiddenDefinitionsAndAddsNewOnes)
{
    CArDefAltGrid grid(Layout({"Rubrik", "2024", "2023"}, {63040, 63043, 63043}, {50, 25, 25}));
    // Lowering the count hides the third definition without dropping it. The text column then
    // takes what the visible number column leaves, 100 - 25 = 75.
    grid.SetColumnCount(2);
    EXPECT_EQ(grid.GetColumnCount(), 2);
    EXPECT_EQ(Widths(grid), (std::vector<int>{75, 25}));  // the text column shares again
    // Raising the count first brings back the hidden 2023 and only then adds a new, empty
    // definition, as the headings below show.
    grid.SetColumnCount(4);
    EXPECT_EQ(Headings(grid), (std::vector<std::string>{"Rubrik", "2024", "2023", ""}));
    EXPECT_EQ(grid.GetDefinition(3).type, 63043);  // a new one takes the last one's type
    // The second column keeps its 25, but the returning one does not get its old 25 back: it and
    // the new one get the default 17. The text column takes 100 - 25 - 17 - 17 = 41.
    EXPECT_EQ(Widths(grid), (std::vector<int>{41, 25, 17, 17}));  // the hidden one recomputed
    // Without a window there is no current row: insert appends, delete does nothing.
    grid.InsertDefinitionRow();
    EXPECT_EQ(grid.GetColumnCount(), 5);
    grid.DeleteDefinitionRow();
    EXPECT_EQ(grid.GetColumnCount(), 5);
    EXPECT_EQ(grid.GetWindow(), nullptr);
    EXPECT_FALSE(grid.IsEditingCell());
}

TEST(ArDefAltGridRecordTest, EmptyRecordStartsWithoutColumns)
{
    CArDocumentLayout layout;
    CArDefAltGrid grid(layout);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    // There is no earlier definition whose type could be taken over, so the first one is text, and
    // as the only text column it gets the full 100.
    grid.SetColumnCount(1);
    EXPECT_EQ(grid.GetDefinition(0).type, 63040);
    EXPECT_EQ(grid.GetDefinition(0).width, 100);
}

TEST(ArGridMarksTest, MarksAreBlueCornerTriangles)
{
    // The two marks are independent, so all four combinations are drawn, each on a fresh white
    // bitmap.
    struct Case { bool cell, row; } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const Case& c : cases) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateBitmap(40, 20);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 40, 20, RGB(255, 255, 255));
        DrawCellFormatMarks(dc, CRect(0, 0, 40, 20), c.cell, c.row);
        const COLORREF blue = RGB(0, 0, 255), white = RGB(255, 255, 255);
        // The cell mark sits in the top right corner and the row mark in the top left. Each is
        // probed at the corner and again two rows down, where the triangle is already narrower: x
        // = 38 is still inside at y = 2, while x = 36 is outside at y = 3.
        EXPECT_EQ(dc.GetPixel(39, 0), c.cell ? blue : white);
        EXPECT_EQ(dc.GetPixel(38, 2), c.cell ? blue : white);
        EXPECT_EQ(dc.GetPixel(0, 0), c.row ? blue : white);
        EXPECT_EQ(dc.GetPixel(1, 2), c.row ? blue : white);
        EXPECT_EQ(dc.GetPixel(20, 1), white);
        EXPECT_EQ(dc.GetPixel(36, 3), white);  // below the triangle's slope
        // The bitmap is declared after the DC and so is destroyed first. GDI does not delete a
        // bitmap that is still selected into a DC, so the old one has to go back in here.
        dc.SelectObject(old);
    }
}

// ---- The grid window ------------------------------------------------------------------------------

constexpr UINT kDialogId = 29821;
// Must equal the id of the CONTROL line in the template below. The dialog also sees this id in the
// drop-down queries and in the change messages.
constexpr int kGridId = 1164;

// The ids are written out by hand: 29821 repeats kDialogId and 1164 repeats kGridId, so a change
// to either constant has to be made here too.
const char8_t kDialogText[] = u8R"(DIALOG 29821 0 0 330 150
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT
CAPTION "Kolumner"
FONT 8 "MS Sans Serif"
LTEXT 9602 "Antal &kolumner:" 7 9 60 9
EDITTEXT 9601 "" 70 7 30 12 ES_AUTOHSCROLL
CONTROL 1164 "KONTOPLAN" GXWND 7 26 316 100 WS_TABSTOP | WS_BORDER
DEFPUSHBUTTON 1 "OK" 219 130 50 14
PUSHBUTTON 2 "Avbryt" 273 130 50 14
END
)";

// Keeps the message and its wParam only; the order in the vector is the order of arrival.
struct Notice
{
    UINT message;
    WPARAM wParam;
};

// A dialog of the document dialog's kind: it answers the heading drop-down's three queries and
// may refuse changes.
class CColumnHostDialog : public CPDialog2
{
public:
    CColumnHostDialog() : CPDialog2(kDialogId, nullptr) {}
    // The answer to CPM_QUERYCHANGE: 1 lets an edit change its text, 0 refuses it. Tests switch it
    // while the dialog is open.
    LRESULT allowChange = 1;
    std::vector<Notice> notices;
    std::vector<int> listQueries;

    void FillComboList(int ctrlId, CListBox* list, const CString&, bool) override
    {
        // Recorded before the list type is checked, so the query counts even when the list is of
        // another kind and stays unfilled.
        listQueries.push_back(ctrlId);
        if (auto* rows = dynamic_cast<CPComboDialogList*>(list)) {
            rows->ClearItems();
            // The shown row has two columns parted by a tab, while the key is the heading alone.
            // Choosing the row stores the key, so 2024 does not end up in the definition.
            rows->AddItemWithKey("#Räkår#\t2024", "#Räkår#");
            rows->AddItemWithKey("#FgRäkår#\t2023", "#FgRäkår#");
        }
    }
    CString GetComboHeaderText(int ctrlId) override
    {
        // The query carries the id of the grid and not that of the combo's inner edit; any other
        // id gets an empty header.
        return ctrlId == kGridId ? CString("Förinställda kolumnrubriker\tGranskningstext") : CString();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CPM_QUERYCHANGE || message == CPM_REFUSED || message == CPM_EDITDONE || message == CPM_CHANGED)
            notices.push_back(Notice{message, wParam});
        // Returns without calling the base, so allowChange alone decides. The other recorded
        // messages go on to the normal handling.
        if (message == CPM_QUERYCHANGE)
            return allowChange;
        return CPDialog2::WindowProc(message, wParam, lParam);
    }
    int Count(UINT message) const
    {
        int n = 0;
        for (const Notice& x : notices)
            n += x.message == message;
        return n;
    }
};

// Opens the dialog and the grid on demand, since each test brings its own layout. The helpers take
// data rows and columns counted from 0.
class ArDefAltGridWindowTest : public ArDialogTest
{
protected:
    void SetUp() override
    {
        ArDialogTest::SetUp();
        scope = std::make_unique<CDialogTestScope>(kDialogText);
        // A template that cannot be read stops the test here, with the parser's message, before
        // any window is made.
        ASSERT_TRUE(scope->ok) << scope->error.GetString();
        RegisterGridKitClass();
    }
    void TearDown() override
    {
        // The order matters. An open drop-down goes first, then the dialog window with its
        // children, and pending events are pumped after each step. The grid object is released
        // only after its window is gone, and the template scope last. A test that has already
        // reset the grid or destroyed the dialog passes through here without harm.
        CPDialogCombo::CloseOpenDropDown();
        PumpGuiEvents();
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
        PumpGuiEvents();
        grid.reset();
        scope.reset();
        ArDialogTest::TearDown();
    }
    // The dialog must exist before Initialise, which attaches the grid to it. An ASSERT in a
    // helper like this one leaves only the helper, so the calling test runs on after a failure
    // here.
    void Open(const CArDocumentLayout& layout)
    {
        ASSERT_TRUE(dialog.Create(kDialogId, nullptr));
        dialog.ShowWindow(SW_SHOW);
        grid.emplace(layout);
        ASSERT_TRUE(grid->Initialise(&dialog));
        CString count;
        count.Format("%d", grid->GetColumnCount());
        // Starts the count field in step with the grid; later inserts and deletes are expected to
        // update it.
        dialog.SetDlgItemText(kArDefHostCountId, count);
        PumpGuiEvents();
    }
    void Current(int row, int col)
    {
        grid->SetFocus();
        // Grid row 0 and column 0 are the headings, so data cell (1, 3) is grid cell (2, 4).
        ASSERT_TRUE(grid->SetCurrentCell(row + 1, col + 1, GX_SCROLLINVIEW | GX_UPDATENOW));
        PumpGuiEvents();
    }
    // The cell's edit, opened for typing.
    CPArGridGXEditControl* OpenEdit(int row, int col)
    {
        Current(row, col);
        grid->ActivateCurrentCellControl();
        PumpGuiEvents();
        // Gives null for the heading, year and type columns, which use combos. In the definition
        // grid only the width column, 3, has this edit.
        auto* edit = dynamic_cast<CPArGridGXEditControl*>(grid->GetCurrentCellControl());
        if (edit && edit->m_hWnd)
            edit->SetFocus();
        PumpGuiEvents();
        return edit;
    }
    static void Key(HWND window, UINT vk)
    {
        DeliverInput(window, WM_KEYDOWN, vk, 1);
        DeliverInput(window, WM_KEYUP, vk, 1);
        PumpGuiEvents();
    }
    // Lists each entry of the current popup menu as its command value and whether it is enabled.
    // Menu ids run from kRButtonFirstCommand in the order of values, so entry i is looked up by
    // that sum. Separators have no entry here, and with no menu the list is empty.
    std::vector<std::pair<int, bool>> MenuEntries()
    {
        std::vector<std::pair<int, bool>> entries;
        CRButtonMenu* menu = PeekRButtonMenu();
        if (!menu)
            return entries;
        for (int i = 0; i < menu->count && i < kRButtonMaxEntries; ++i) {
            const UINT state = menu->menu.GetMenuState(kRButtonFirstCommand + static_cast<UINT>(i), MF_BYCOMMAND);
            entries.emplace_back(menu->values[i], (state & MF_GRAYED) == 0);
        }
        return entries;
    }

    // Members are destroyed in reverse order, so the grid goes before the dialog, and the dialog
    // before the combo class and the template.
    std::unique_ptr<CDialogTestScope> scope;
    std::optional<CRegisterDialogCombo> comboClass{std::in_place};
    CColumnHostDialog dialog;
    std::optional<CArDefAltGrid> grid;
};

TEST_F(ArDefAltGridWindowTest, InitialisingRegistersTheCellControlsAndLaysOutTheColumns)
{
    CReportCtrl report;
    report.m_fieldMan.m_baseNames = {"Räkår", "FgRäkår"};
    report.m_fieldMan.m_companyNames = {"Ort"};
    // Set before Open, so that the field combo finds the report's names when the grid is
    // initialised.
    SetReportCtrl(&report);
    Open(Layout({"Rubrik", "2024", "2023"}, {63040, 63043, 63043}, {}, {"", "Aktuellt", "Föregående"}));
    ASSERT_EQ(grid->GetWindow(), &*grid);
    auto* edit = dynamic_cast<CPArGridGXEditControl*>(grid->GetRegisteredControl(kArGridEditId));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->m_pArGrid, &*grid);
    EXPECT_EQ(grid->m_defaultControl, kArGridEditId);
    ASSERT_NE(grid->GetHeadingCombo(), nullptr);
    EXPECT_EQ(grid->GetRegisteredControl(kArDefHeadingComboId), grid->GetHeadingCombo());
    EXPECT_GE(grid->GetHeadingCombo()->editId, 20001);
    // The inner edit's id must not clash with a control that the dialog already has.
    EXPECT_EQ(dialog.GetDlgItem(grid->GetHeadingCombo()->editId), nullptr);
    ASSERT_NE(grid->GetYearCombo(), nullptr);
    ASSERT_NE(grid->GetTypeCombo(), nullptr);
    EXPECT_EQ(grid->GetYearCombo()->GetCount(), 6);
    EXPECT_EQ(grid->GetTypeCombo()->GetCount(), 8);
    ASSERT_NE(grid->GetFieldCombo(), nullptr);
    EXPECT_EQ(grid->GetRegisteredControl(kArDefFieldComboId), grid->GetFieldCombo());
    std::vector<std::string> fields;
    for (int i = 0; i < grid->GetFieldCombo()->GetCount(); ++i) {
        CString item;
        grid->GetFieldCombo()->GetLBText(i, item);
        fields.push_back(S(item));
    }
    // The base names come first, then the company names, each wrapped in # signs.
    EXPECT_EQ(fields, (std::vector<std::string>{"#Räkår#", "#FgRäkår#", "#Ort#"}));
    // The report is a local of this test, so the global pointer is cleared once the names have
    // been read.
    SetReportCtrl(nullptr);

    // Four columns under their headings, each with its control.
    EXPECT_EQ(grid->GetGridRowCount(), 3);  // no empty row after the last
    EXPECT_EQ(grid->GetGridColCount(), 4);
    const char* headings[] = {"Kolumnrubrik", "År", "Typ", "Bredd(%)"};
    const int controls[] = {kArDefHeadingComboId, kArDefYearComboId, kArDefTypeComboId, kArGridEditId};
    for (int c = 0; c < 4; ++c) {
        CGridCellStyle heading, cell;
        ASSERT_TRUE(grid->GetStyleRowCol(0, c + 1, heading, 0, 0));
        EXPECT_EQ(S(heading.value), headings[c]);
        ASSERT_TRUE(grid->GetStyleRowCol(2, c + 1, cell, 0, 0));
        EXPECT_EQ(cell.controlId, controls[c]);
    }
    CGridCellStyle year;
    ASSERT_TRUE(grid->GetStyleRowCol(2, 2, year, 0, 0));
    EXPECT_EQ(S(year.value), "Aktuellt");
    EXPECT_FALSE(grid->IsHeadingRowHidden());
    EXPECT_TRUE(grid->IsHeadingColHidden());

    CRect client;
    grid->GetClientRect(&client);
    EXPECT_EQ(grid->GetColWidth(2), 100);
    EXPECT_GE(grid->GetColWidth(3), 120);  // wider only where the desktop font needs it
    EXPECT_EQ(grid->GetColWidth(4), 70);
    // The heading column takes what is left: 171 is the 100 of the year column, the 70 of the
    // width column and 1 pixel more. With a type column of 120 it is the client width less 291.
    EXPECT_EQ(grid->GetColWidth(1), client.Width() - 171 - grid->GetColWidth(3));

    // A wider window gives the heading column the difference.
    CRect place;
    grid->GetWindowRect(&place);
    // MoveWindow on a child expects coordinates in the parent's client area, while GetWindowRect
    // gives screen coordinates.
    dialog.ScreenToClient(&place);
    const int before = grid->GetColWidth(1);
    grid->MoveWindow(place.left, place.top, place.Width() + 60, place.Height());
    EXPECT_TRUE(WaitForGui([&] { return grid->GetColWidth(1) == before + 60; })) << grid->GetColWidth(1);
}

TEST_F(ArDefAltGridWindowTest, DeletedDefinitionComesBackWhenTheCountGrows)
{
    Open(Layout({"Rubrik", "2024", "2023"}, {63040, 63043, 63041}, {50, 25, 25}));
    Current(1, 0);
    grid->DeleteDefinitionRow();
    EXPECT_EQ(Headings(*grid), (std::vector<std::string>{"Rubrik", "2023"}));
    EXPECT_EQ(S(CDialogDriver(dialog).Text(kArDefHostCountId)), "2");
    int row = -1, col = -1;
    ASSERT_TRUE(grid->GetCurrentDataCell(row, col));
    EXPECT_EQ(row, 0);  // one row up
    grid->SetColumnCount(3);
    // The deleted definition was moved behind the visible ones, so it returns last and not in its
    // old place.
    EXPECT_EQ(Headings(*grid), (std::vector<std::string>{"Rubrik", "2023", "2024"}));
    EXPECT_EQ(grid->GetDefinition(2).type, 63043);
    // 2024 returns with its type but with the default width 17, and the text column gets 100 - 25
    // - 17 = 58.
    EXPECT_EQ(Widths(*grid), (std::vector<int>{58, 25, 17}));
    EXPECT_EQ(grid->GetGridRowCount(), 3);

    // The last visible definition is never deleted.
    grid->SetColumnCount(1);
    Current(0, 0);
    grid->DeleteDefinitionRow();
    EXPECT_EQ(grid->GetColumnCount(), 1);
}

TEST_F(ArDefAltGridWindowTest, InsertGoesBeforeTheCurrentRowAndUpdatesTheHostCount)
{
    Open(Layout({"Rubrik", "2024"}, {63040, 63043}));
    Current(1, 3);
    // 506 is the insert command and 505 the delete command, the same values that the popup menu
    // offers.
    grid->SendMessage(WM_COMMAND, 506, 0);
    EXPECT_EQ(Headings(*grid), (std::vector<std::string>{"Rubrik", "", "2024"}));
    EXPECT_EQ(grid->GetDefinition(1).type, 63043);
    EXPECT_EQ(Widths(*grid), (std::vector<int>{66, 17, 17}));
    EXPECT_EQ(S(CDialogDriver(dialog).Text(kArDefHostCountId)), "3");
    int row = -1, col = -1;
    ASSERT_TRUE(grid->GetCurrentDataCell(row, col));
    // The current cell stays at row 1, which now holds the new, empty definition. The delete that
    // follows therefore removes that one and restores the two original headings.
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 3);
    grid->SendMessage(WM_COMMAND, 505, 0);
    EXPECT_EQ(Headings(*grid), (std::vector<std::string>{"Rubrik", "2024"}));
    EXPECT_EQ(S(CDialogDriver(dialog).Text(kArDefHostCountId)), "2");
    // The host may let the grid go before its own window.
    grid.reset();
    PumpGuiEvents();
    EXPECT_NE(dialog.GetDlgItem(kArDefHostCountId), nullptr);
}

TEST_F(ArDefAltGridWindowTest, MenuOverTheGridOffersInsertAndDelete)
{
    Open(Layout({"Rubrik"}, {63040}));
    using Entries = std::vector<std::pair<int, bool>>;
    ASSERT_NE(GetRButtonMenu(&*grid, 5, 5), nullptr);
    grid->SendMessage(CPM_BUILDMENU, static_cast<WPARAM>(-1), -1);
    EXPECT_EQ(MenuEntries(), (Entries{{506, true}, {505, true}}));
    // After the cell edit's entries, behind a separator.
    CPArGridGXEditControl* edit = OpenEdit(0, 3);
    ASSERT_NE(edit, nullptr);
    CRButtonMenu* menu = GetRButtonMenu(edit, 1, 1);
    ASSERT_NE(menu, nullptr);
    edit->SendMessage(CPM_BUILDMENU, static_cast<WPARAM>(-1), -1);
    const int editItems = menu->menu.GetMenuItemCount();
    EXPECT_GE(editItems, 5);
    grid->SendMessage(CPM_BUILDMENU, static_cast<WPARAM>(-1), -1);
    // Three items more: the separator and the two grid commands. The entries keep the order
    // insert, delete at the end of the edit's own list.
    EXPECT_EQ(menu->menu.GetMenuItemCount(), editItems + 3);
    const Entries entries = MenuEntries();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[entries.size() - 2], (std::pair<int, bool>{506, true}));
    EXPECT_EQ(entries.back(), (std::pair<int, bool>{505, true}));
    grid->CloseEditor();
    PumpGuiEvents();

    // A right click on a cell makes it current and offers the commands; the choice acts there.
    std::vector<std::pair<int, bool>> offered;
    // Stands in for the user's choice: it notes what the menu offers and returns the id of the
    // insert entry, or 0 for no choice. It refers to a local, so it is removed before the test
    // ends.
    SetPopupMenuHook([&](CMenu&, CWnd*) -> UINT {
        offered = MenuEntries();
        for (size_t i = 0; i < offered.size(); ++i)
            if (offered[i].first == 506)
                return kRButtonFirstCommand + static_cast<UINT>(i);
        return 0u;
    });
    // Grid row 1 is data row 0, so the insert lands before the only definition and moves Rubrik to
    // index 1.
    EXPECT_TRUE(grid->OnRButtonHitRowCol(1, 2, 0, CPoint(5, 5), true));
    PumpGuiEvents();
    SetPopupMenuHook(nullptr);
    EXPECT_EQ(offered, (Entries{{506, true}, {505, true}}));
    EXPECT_EQ(grid->GetColumnCount(), 2);
    EXPECT_EQ(S(grid->GetDefinition(1).heading), "Rubrik");  // the new one went before it
}

TEST_F(ArDefAltGridWindowTest, RefusingOwnerKeepsTheTextAndHearsOnlyOfDelete)
{
    Open(Layout({"Rubrik", "2024"}, {63040, 63043}, {60, 40}));
    CPArGridGXEditControl* edit = OpenEdit(1, 3);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->m_hWnd);
    EXPECT_EQ(S(edit->GetEditText()), "40");
    dialog.allowChange = 0;
    dialog.notices.clear();
    edit->SetSel(0, -1);
    DeliverInput(edit->m_hWnd, WM_CHAR, 'x', 1);
    PumpGuiEvents();
    // A refused character is dropped quietly: the owner was asked but gets no CPM_REFUSED. Delete
    // and Cut below each add one.
    EXPECT_EQ(S(edit->GetEditText()), "40");
    EXPECT_EQ(dialog.Count(CPM_REFUSED), 0);
    EXPECT_GE(dialog.Count(CPM_QUERYCHANGE), 1);
    Key(edit->m_hWnd, VK_DELETE);
    EXPECT_EQ(S(edit->GetEditText()), "40");
    EXPECT_EQ(dialog.Count(CPM_REFUSED), 1);
    edit->SendMessage(WM_COMMAND, ID_EDIT_CUT, 0);
    EXPECT_EQ(S(edit->GetEditText()), "40");
    EXPECT_EQ(dialog.Count(CPM_REFUSED), 2);
    edit->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    EXPECT_EQ(dialog.Count(CPM_REFUSED), 2);  // copying asks nobody

    // With consent the typed width is stored, the owner told first.
    dialog.allowChange = 1;
    dialog.notices.clear();
    // Selects the whole text, so that the first typed digit replaces 40 instead of being added to
    // it.
    edit->SetSel(0, -1);
    DeliverInput(edit->m_hWnd, WM_CHAR, '3', 1);
    DeliverInput(edit->m_hWnd, WM_CHAR, '0', 1);
    PumpGuiEvents();
    EXPECT_EQ(S(edit->GetEditText()), "30");
    Key(edit->m_hWnd, VK_UP);  // leaving the cell stores it
    EXPECT_EQ(grid->GetDefinition(1).width, 30);
    // 60 and 30 add up to only 90, yet nothing is spread out again, because neither width is 0.
    EXPECT_EQ(grid->GetDefinition(0).width, 60);  // no width missing: the widths stand as given
    int row = -1, col = -1;
    ASSERT_TRUE(grid->GetCurrentDataCell(row, col));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(dialog.Count(CPM_EDITDONE), 1);
    EXPECT_EQ(dialog.Count(CPM_REFUSED), 0);
}

TEST_F(ArDefAltGridWindowTest, EditMenusOfferTheEditCommandsUnderTheOwnersConsent)
{
    Open(Layout({"Rubrik", "2024"}, {63040, 63043}, {60, 40}));
    CPArGridGXEditControl* edit = OpenEdit(1, 3);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->m_hWnd);
    std::vector<int> offered;
    int menus = 0;
    UINT chosen = ID_EDIT_CLEAR;
    // Picks the entry whose value equals chosen, here Clear, and keeps the offered values of the
    // latest menu only. The counter shows that each gesture opens exactly one menu.
    SetPopupMenuHook([&](CMenu&, CWnd*) -> UINT {
        ++menus;
        offered.clear();
        CRButtonMenu* menu = PeekRButtonMenu();
        UINT id = 0;
        for (int i = 0; menu && i < menu->count && i < kRButtonMaxEntries; ++i) {
            offered.push_back(menu->values[i]);
            if (static_cast<UINT>(menu->values[i]) == chosen)
                id = kRButtonFirstCommand + static_cast<UINT>(i);
        }
        return id;
    });
    const std::vector<int> editCommands{ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, ID_EDIT_UNDO};

    // The context-menu key, with an owner that refuses: the choice is refused and told.
    dialog.allowChange = 0;
    dialog.notices.clear();
    edit->SetSel(0, -1);
    // Coordinates of -1, -1 are how Windows marks a context menu asked for from the keyboard.
    DeliverInput(edit->m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit->m_hWnd), MAKELPARAM(0xFFFF, 0xFFFF));
    PumpGuiEvents();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(offered, editCommands);
    EXPECT_EQ(S(edit->GetEditText()), "40");
    EXPECT_EQ(dialog.Count(CPM_REFUSED), 1);

    // The right button, with consent: the selection is cleared.
    dialog.allowChange = 1;
    edit->SetSel(0, -1);
    DeliverInput(edit->m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 2));
    PumpGuiEvents();
    EXPECT_EQ(menus, 2);
    EXPECT_EQ(offered, editCommands);
    EXPECT_EQ(S(edit->GetEditText()), "");
    // The notices were not cleared in between, so the count of 1 is the earlier refusal and this
    // choice added none. The empty text also shows that the right click left the selection in
    // place.
    EXPECT_EQ(dialog.Count(CPM_REFUSED), 1);
    SetPopupMenuHook(nullptr);
}

TEST_F(ArDefAltGridWindowTest, MovingTellsTheOwnerAndLockedClosingMakesEveryCellReadOnly)
{
    Open(Layout({"Rubrik", "2024"}, {63040, 63043}));
    Current(0, 0);
    // Cleared after the first move, so what is counted below comes from the move to the second
    // row.
    dialog.notices.clear();
    Current(1, 2);
    EXPECT_GE(dialog.Count(CPM_CHANGED), 1);
    for (const Notice& n : dialog.notices) {
        if (n.message == CPM_CHANGED) {
            EXPECT_EQ(n.wParam, static_cast<WPARAM>(kGridId));
        }
    }

    CGridCellStyle open, locked;
    ASSERT_TRUE(grid->GetStyleRowCol(1, 1, open, 0, 0));
    EXPECT_FALSE(open.IsReadOnly());
    // The flag takes effect without reopening the grid: the same cell is asked for its style
    // before and after. It is shared program data, so it is set back to 0 at the end.
    GetBokfData().m_ReportLocked.SetValue(1);
    ASSERT_TRUE(grid->GetStyleRowCol(1, 1, locked, 0, 0));
    EXPECT_TRUE(locked.IsReadOnly());
    EXPECT_FALSE(grid->CanEditCell(1, 1));
    GetBokfData().m_ReportLocked.SetValue(0);
}

TEST_F(ArDefAltGridWindowTest, HeadingDropDownAsksTheDialogAndStoresTheChosenText)
{
    Open(Layout({"Rubrik", "2024"}, {63040, 63043}));
    Current(1, 0);
    auto* field = dynamic_cast<CGridDialogComboAr*>(grid->GetCurrentCellControl());
    ASSERT_EQ(field, grid->GetHeadingCombo());
    grid->ActivateCurrentCellControl();
    PumpGuiEvents();
    ASSERT_TRUE(field->edit && field->edit->m_hWnd);
    field->edit->SetFocus();
    PumpGuiEvents();
    EXPECT_EQ(S(field->GetEditText()), "2024");
    EXPECT_EQ(S(field->GetListHeaderText()), "Förinställda kolumnrubriker\tGranskningstext");

    // The Down key opens the list. It appears only after further events, hence the wait for a
    // visible window, and below a second wait until both rows are in.
    Key(field->edit->m_hWnd, VK_DOWN);
    ASSERT_TRUE(WaitForGui([] {
        auto* open = dynamic_cast<CWnd*>(GetOpenComboDropDown());
        return open && open->IsWindowVisible();
    }));
    ASSERT_FALSE(dialog.listQueries.empty());
    EXPECT_EQ(dialog.listQueries.back(), kGridId);
    auto* open = dynamic_cast<CPComboDialog*>(GetOpenComboDropDown());
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(WaitForGui([&] { return open->list.GetCount() == 2; }));
    // Only the saving is checked; the picture itself is not compared with anything.
    EXPECT_TRUE(CDialogDriver(dialog).SaveScreenAreaShot(GetTestProgramFolder() + "/ar-kolumngrid.png"));
    RECT r;
    open->list.CListBox::GetItemRect(0, &r);
    DeliverInput(open->list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                 MAKELPARAM(static_cast<unsigned>((r.left + r.right) / 2), static_cast<unsigned>((r.top + r.bottom) / 2)));
    PumpGuiEvents();
    ASSERT_TRUE(WaitForGui([] { return GetOpenComboDropDown() == nullptr; }));
    // Closing the list does not by itself count as storing here: the definition is read after the
    // edit has been ended.
    grid->EndCellEdit();
    EXPECT_EQ(S(grid->GetDefinition(1).heading), "#Räkår#");
    EXPECT_FALSE(grid->IsEditingCell());

    // Typing also puts the cell into editing; ending the edit stores the text.
    grid->ActivateCurrentCellControl();
    field->edit->SetFocus();
    PumpGuiEvents();
    field->edit->SetSel(0, -1);
    for (char ch : std::string("Not"))
        DeliverInput(field->edit->m_hWnd, WM_CHAR, static_cast<unsigned char>(ch), 1);
    PumpGuiEvents();
    EXPECT_TRUE(grid->IsEditingCell());
    grid->EndCellEdit();
    EXPECT_EQ(S(grid->GetDefinition(1).heading), "Not");
    EXPECT_FALSE(grid->IsEditingCell());
}

// A small grid with the base's answers, counting the mark queries its edit makes while drawing.
class CMarkedGrid : public CArGrid
{
public:
    int GetRowCount() override { return 3; }
    int GetColCount() override { return 2; }
    CString GetCellValue(int row, int col) override
    {
        CString s;
        // The text names the indexes that were asked for, which makes the shift visible: grid cell
        // (1, 1) has to show 0:0.
        s.Format("%d:%d", row, col);
        return s;
    }
    void SetCellValue(int, int, const CString&) override {}
    bool IsCellReadOnly(int row, int) override { return row == 2; }
    bool GetFormatMarks(int row, int col, bool& cellMark, bool& rowMark) override
    {
        // Notes the data row on every query. As a set it tells whether a row was asked for, not
        // how often.
        asked.insert(row);
        if (!marksEverywhere)
            return CArGrid::GetFormatMarks(row, col, cellMark, rowMark);
        cellMark = rowMark = true;
        return true;
    }
    std::set<int> asked;
    bool marksEverywhere = false;
};

TEST_F(ArDefAltGridWindowTest, BaseGridAnswersDefaultsAndNoMarks)
{
    ASSERT_TRUE(dialog.Create(kDialogId, nullptr));
    dialog.ShowWindow(SW_SHOW);
    CMarkedGrid marked;
    ASSERT_TRUE(marked.Initialise(&dialog));
    PumpGuiEvents();
    EXPECT_EQ(marked.GetGridRowCount(), 4);  // one empty row after the last
    EXPECT_TRUE(marked.IsHeadingRowHidden());
    CGridCellStyle plain, readOnly, extra;
    ASSERT_TRUE(marked.GetStyleRowCol(1, 1, plain, 0, 0));
    ASSERT_TRUE(marked.GetStyleRowCol(3, 1, readOnly, 0, 0));
    // Grid row 4 is the empty row after the three data rows. GetCellValue would give 3:0 for it,
    // so the empty text expected below shows that this answer is not used there.
    ASSERT_TRUE(marked.GetStyleRowCol(4, 1, extra, 0, 0));
    EXPECT_EQ(S(plain.value), "0:0");
    EXPECT_EQ(plain.controlId, kArGridEditId);
    EXPECT_EQ(plain.hAlign, 0);
    EXPECT_FALSE(plain.IsBold());
    EXPECT_EQ(plain.interior, GetSysColor(COLOR_WINDOW));
    EXPECT_TRUE(readOnly.IsReadOnly());
    EXPECT_TRUE(readOnly.IsEnabled());
    EXPECT_EQ(readOnly.interior, RGB(192, 192, 192));
    EXPECT_EQ(S(extra.value), "");
    // Both start as true, so the false values below prove that the base writes them and does not
    // merely leave them alone.
    bool cellMark = true, rowMark = true;
    EXPECT_FALSE(marked.GetFormatMarks(1, 0, cellMark, rowMark));
    EXPECT_FALSE(cellMark);
    EXPECT_FALSE(rowMark);

    // Drawn, the edit asks for marks from the second data row on.
    marked.asked.clear();
    const CString picture = GetTestProgramFolder() + "/ar-smagrid-marks.png";
    ASSERT_TRUE(marked.RenderToPng(picture));
    EXPECT_FALSE(marked.asked.empty());
    EXPECT_EQ(marked.asked.count(0), 0u);
    EXPECT_EQ(marked.asked.count(1), 1u);
    ASSERT_NE(marked.GetEdit(), nullptr);
    EXPECT_FALSE(CArCellPicture(marked, *marked.GetEdit(), 2, 1).HasCellMark());

    // A grid that answers marks: the cell mark in every column, the row mark in the first, and
    // nothing on the first data row.
    marked.marksEverywhere = true;
    // Rows and columns are grid positions here. Row 1 is the first data row and row 0 the heading,
    // and both stay without marks even though this grid answers true for everything.
    struct Case { ROWCOL row, col; bool cell, rowMark; } cases[] = {
        {2, 1, true, true}, {2, 2, true, false}, {3, 1, true, true}, {1, 1, false, false}, {0, 1, false, false},
    };
    for (const Case& c : cases) {
        CArCellPicture cell(marked, *marked.GetEdit(), c.row, c.col);
        EXPECT_EQ(cell.HasCellMark(), c.cell) << c.row << "," << c.col;
        EXPECT_EQ(cell.HasRowMark(), c.rowMark) << c.row << "," << c.col;
    }
    // The dialog belongs to the fixture and would outlive this local grid, so its window is
    // destroyed here, while the grid object still exists. TearDown then finds no window left.
    if (dialog.m_hWnd)
        dialog.DestroyWindow();
    PumpGuiEvents();
}

} // namespace
