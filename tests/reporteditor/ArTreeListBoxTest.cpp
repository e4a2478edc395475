// The document tree of the annual-report editor under the test display: rows and indentation
// from a small report, the status icons after a reload, the root row that stays open, the
// shortcut menu with its enable rule and its full-menu limit, the title tip over cut texts,
// and the click notice to the parent.

#include "data/BokfData.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/TestDC.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/Wnd.h"
#include "platform/text/CodePage.h"
#include "report/ReportBuilder.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "reporteditor/ArTreeListBox.h"
#include "ui/controls/ListContext.h"
#include "ui/dialogs/RButtonMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr unsigned kDialogTemplate = 29871;
constexpr int kListId = 9724;

// UTF-8, as the template reader takes it.
constexpr const char8_t* kDialogText = u8R"(DIALOG 29871 0 0 150 130
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT
CAPTION "Årsredovisning"
FONT 8 "MS Sans Serif"
LTEXT 1100 "Dokument" 7 4 100 9
LISTBOX 9724 "" 7 14 136 92 LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_WANTKEYBOARDINPUT | WS_VSCROLL | WS_TABSTOP
DEFPUSHBUTTON 1 "OK" 93 110 50 14
END
)";

// Three levels; "Noter" and "Redovisningsprinciper" are done, the long chapter is changed.
constexpr const char8_t* kReport = u8R"(\FORMATVERSION "133"
\DATAFIL "1" "Testbolaget"
\RUB1 "Förvaltningsberättelse" "Förvaltningsberättelse" \DOCID "S0100"
\RUB2 "Verksamheten" "Verksamheten" \DOCID "S0110"
\RUB3 "Väsentliga händelser" "Väsentliga händelser" \DOCID "S0111" \STATUS "1"
\RUB1 "Noter" "Noter" \DOCID "S1000" \STATUS "1"
\RUB2 "Redovisningsprinciper" "Redovisningsprinciper" \DOCID "S1010" \STATUS "2"
\RUB1 "Upplysningar om räkenskapsårets väsentliga händelser" "Upplysningar om räkenskapsårets väsentliga händelser" \STATUS "2"
)";

// Feeds the sample text through the real report reader: line ends become CRLF and the UTF-8 bytes
// are converted to the ANSI code page before parsing. A parse error is only recorded here, so the
// caller must still check the returned document for null. Each call builds a separate document
// that the caller owns.
std::unique_ptr<CReportDoc> ParseReport()
{
    std::string crlf;
    for (const char8_t* p = kReport; *p; ++p) {
        if (*p == '\n')
            crlf += '\r';
        crlf += static_cast<char>(*p);
    }
    CReportBuilder builder;
    EXPECT_EQ(ParseReportBytes(Utf8ToAnsi(crlf).str(), "ArDok.bin", builder), 1);
    return builder.TakeDocument();
}

// The editor dialog as the list sees it: it answers the menu's questions and records the
// list's commands.
class CEditorDialog : public CDialog, public CArTreeListParent
{
public:
    CEditorDialog() : CDialog(kDialogTemplate) {}
    bool IsCurrentItemTable() override { return currentIsTable; }
    bool IsShownAlternativeNoExport() override { return shownIsNoExport; }
    // Records the notification code, the high word of wParam, before the base class handles the
    // message. Commands from other controls, such as the OK button, are not recorded, so a test
    // can compare the whole vector.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && LOWORD(wParam) == kListId)
            notifications.push_back(HIWORD(wParam));
        return CDialog::WindowProc(message, wParam, lParam);
    }
    bool currentIsTable = false;
    bool shownIsNoExport = false;
    std::vector<unsigned> notifications;
};

// Any other parent.
class CPlainDialog : public CDialog
{
public:
    CPlainDialog() : CDialog(kDialogTemplate) {}
};

struct MenuEntry
{
    std::string text;
    int command;
    bool enabled;
    // Compares text, command and enabled state together, so one vector comparison checks a menu's
    // content and order at once.
    bool operator==(const MenuEntry&) const = default;
};

// Lets a failed comparison print the entries in readable form. " (av)" marks a greyed entry.
std::ostream& operator<<(std::ostream& out, const MenuEntry& e)
{
    return out << e.text << " " << e.command << (e.enabled ? "" : " (av)");
}

class ArTreeListBoxTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    // Prepares the global state before any window exists: the dialog template must be registered
    // before Create can find it by number, and the bookkeeping data and report context start from
    // their reset state. The controller gets both a template and a data document because a reload
    // is refused when one of them is absent.
    void SetUp() override
    {
        std::vector<DialogTemplate> templates;
        CString error;
        ASSERT_TRUE(ParseDialogTemplates(reinterpret_cast<const char*>(kDialogText), templates, error))
            << error.GetString();
        for (const DialogTemplate& t : templates)
            RegisterDialogTemplate(t);
        GetBokfData().Reset();
        ResetReportContext();
        ctrl.SetTemplateDocument(ParseReport());
        ctrl.SetDataDocument(ParseReport());
        ASSERT_NE(ctrl.GetDataDocument(), nullptr);
    }
    // The order matters. The tip is hidden and the list object released while the dialog still
    // exists, since the list is attached to one of the dialog's controls. Events still queued are
    // then handled before the template and the global data are reset, so nothing left over runs in
    // the next test.
    void TearDown() override
    {
        HideOpenTitleTip();
        list.reset();
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
        PumpGuiEvents();
        UnregisterDialogTemplate(kDialogTemplate);
        GetBokfData().Reset();
        ResetReportContext();
    }

    // The dialog with the list box over the report, every row shown.
    void Open(CDialog& parent)
    {
        ASSERT_TRUE(parent.Create(kDialogTemplate, nullptr));
        // The control made from the template is an ordinary list box until it is subclassed here.
        // The root row is created before the reload adds the headings, which makes it row 0, and
        // ExpandAll is needed because rows under a closed heading would not be shown.
        list = std::make_unique<CArTreeListBox>();
        ASSERT_TRUE(list->SubclassDlgItem(kListId, &parent));
        list->GetRows().CreateRootRow();
        ASSERT_TRUE(list->GetRows().Reload(&ctrl));
        list->ExpandAll();
        parent.ShowWindow(SW_SHOW);
        FocusList();
    }
    // The title tip shows only while a window of the program has the focus.
    void FocusList()
    {
        list->SetFocus();
        // The focus may arrive only after some events have been handled, so the loop pumps until
        // it does. The limit of 200 rounds turns a focus that never comes into a failed assertion
        // instead of a hang.
        for (int i = 0; i < 200 && ::GetFocus() != list->m_hWnd; ++i)
            PumpGuiEvents();
        ASSERT_EQ(::GetFocus(), list->m_hWnd);
    }

    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list->GetCount(); ++i)
            rows.push_back(std::to_string(list->GetNodeAt(i)->m_level) + " " + list->GetNodeAt(i)->m_text.GetString());
        return rows;
    }
    // Finds the first shown row with exactly this text. A missing text is recorded as a failure
    // and gives row 0, an index the callers can still use, so the test goes on to report its other
    // results.
    int RowOf(const char* text)
    {
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetNodeAt(i)->m_text == text)
                return i;
        ADD_FAILURE() << "no row " << text;
        return 0;
    }
    // Gives the heading object behind the row, not a copy, so a change made through it is a change
    // to the loaded report.
    CReportRub* Heading(const char* text) { return dynamic_cast<CArTreeItem*>(list->GetNodeAt(RowOf(text)))->heading; }
    UINT IconOf(const char* text) { return dynamic_cast<CArTreeItem*>(list->GetNodeAt(RowOf(text)))->GetDocumentIconId(); }
    // Packs client coordinates the way mouse messages carry them. Each value is masked to 16 bits,
    // so a negative x cannot spill into the half that holds y.
    static LPARAM At(int x, int y)
    {
        return MAKELPARAM(static_cast<unsigned>(x & 0xFFFF), static_cast<unsigned>(y & 0xFFFF));
    }
    int MiddleOf(int row)
    {
        RECT rect{};
        list->GetItemRect(row, &rect);
        return (rect.top + rect.bottom) / 2;
    }

    // The menu for the selected row, prepared after `filled` entries of other windows.
    std::vector<MenuEntry> Menu(int row, int filled = 0)
    {
        // The row is selected first because the menu is built for the current document, as a right
        // click on the row would leave it.
        list->SetCurSel(row);
        CRButtonMenu* menu = GetRButtonMenu(list.get(), 1, 1);
        EXPECT_NE(menu, nullptr);
        for (int i = 0; i < filled; ++i)
            menu->AddItem("Annan", 1);
        // The number of entries already present marks where the list's own entries begin. With 46
        // filled entries, for example, entries 0 to 45 are skipped and entry 46 is the first one
        // returned.
        const int before = menu->count;
        list->PrepareContextMenu(menu, row, CPoint(1, 1));
        // The entries after the others' entries, separators left out.
        std::vector<MenuEntry> entries;
        // Two counters are needed: position counts everything in the menu including separators,
        // while entry counts commands only. The values and targets arrays are indexed by entry, so
        // a separator moves position on but must leave entry alone.
        for (int position = 0, entry = 0; position < menu->menu.GetMenuItemCount(); ++position) {
            const UINT state = menu->menu.GetMenuState(static_cast<UINT>(position), MF_BYPOSITION);
            if (state & MF_SEPARATOR)
                continue;
            if (entry >= before) {
                CString text;
                menu->menu.GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
                entries.push_back({text.GetString(), menu->values[entry], !(state & MF_GRAYED)});
                // The commands must go to the dialog that owns the list, not to the list box for
                // which the menu was requested.
                EXPECT_EQ(menu->targets[entry], list->GetParent()->m_hWnd) << text.GetString();
            }
            ++entry;
        }
        return entries;
    }

    CReportCtrl ctrl;
    CEditorDialog dialog;
    std::unique_ptr<CArTreeListBox> list;
};

// ---- Rows and icons ----------------------------------------------------------------------------

TEST_F(ArTreeListBoxTest, TheRowsFollowTheReportWithTheirLevelsAndTheWideIcons)
{
    Open(dialog);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"0 Årsredovisning", "1 Förvaltningsberättelse", "2 Verksamheten",
                                                "3 Väsentliga händelser", "1 Noter", "2 Redovisningsprinciper",
                                                "1 Upplysningar om räkenskapsårets väsentliga händelser"}));
    EXPECT_FALSE(list->UsesSmallIcons());
    EXPECT_EQ(&list->GetNodeList(), &list->GetRows());
    // The text starts after the level's indentation, the fold box of a row with children and the
    // 30-pixel icon.
    RECT rect{};
    list->GetItemRect(RowOf("Verksamheten"), &rect);
    // A level-2 row with a child: two indentations, 10 pixels for the fold box and 30 for the
    // icon. The level-3 row below has no children, so the 10 pixels drop out.
    EXPECT_EQ(list->TextStart(RowOf("Verksamheten")), rect.left + 2 * kTreeListIndent + 10 + 30);
    EXPECT_EQ(list->TextStart(RowOf("Väsentliga händelser")), rect.left + 3 * kTreeListIndent + 30);
}

TEST_F(ArTreeListBoxTest, TheIconTellsTheStatusAndFollowsTheLevelAfterAReload)
{
    Open(dialog);
    struct Case
    {
        const char* row;
        UINT icon;
    };
    // The icon depends on status and level together. Status 1 gives 318 at level 1 and 324 at
    // level 3, status 2 gives 319 at level 1 and 325 at level 2, and headings without a status get
    // 266 and 267. The root row has no document icon and answers 0.
    const Case cases[] = {
        {"Årsredovisning", 0},        {"Förvaltningsberättelse", 266}, {"Verksamheten", 267},
        {"Väsentliga händelser", 324}, {"Noter", 318},                 {"Redovisningsprinciper", 325},
        {"Upplysningar om räkenskapsårets väsentliga händelser", 319},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IconOf(c.row), c.icon) << c.row;

    // The done level-3 document becomes a level-1 document.
    CReportRub* chapter = Heading("Verksamheten");
    // Detaching hands the heading over to the test, and InsertHeading takes it back as the last
    // top-level heading. Its status goes with it, so only the level changes and the icon goes from
    // 324 to 318. "Verksamheten" keeps 267 although it has lost its only child.
    std::unique_ptr<CReportRub> moved = chapter->DetachSubHeadingAt(0);
    ASSERT_NE(moved, nullptr);
    CReportDoc* doc = ctrl.GetDataDocument();
    doc->InsertHeading(doc->GetHeadingCount(), std::move(moved));
    // The rows still describe the old structure until the list is reloaded, and ExpandAll makes
    // sure that no row looked up below is hidden under a closed one.
    ASSERT_TRUE(list->GetRows().Reload(&ctrl));
    list->ExpandAll();
    EXPECT_EQ(list->GetNodeAt(list->GetCount() - 1)->m_level, 1);
    EXPECT_EQ(IconOf("Väsentliga händelser"), 318u);
    EXPECT_EQ(IconOf("Verksamheten"), 267u);
}

TEST_F(ArTreeListBoxTest, TheRootRowStaysOpenWhenItIsToggled)
{
    Open(dialog);
    const int rows = list->GetCount();
    list->SetCurSel(0);
    // OpenSelected would close an ordinary open row and hide those below it. An unchanged row
    // count shows that the root ignores the toggle.
    list->OpenSelected();
    EXPECT_EQ(list->GetCount(), rows);
    EXPECT_TRUE(list->GetNodeAt(0)->m_expanded);
}

TEST_F(ArTreeListBoxTest, TheSelectedRowIsFilledGreyWithoutTheFocusAndWithTheHighlightWithIt)
{
    Open(dialog);
    const int row = RowOf("Noter");
    struct Case
    {
        const char* what;
        bool focused;
        UINT itemState;
        bool filled;
        COLORREF fill;
    };
    // The first two cases pass the same item state, ODS_SELECTED, and differ only in where the
    // focus is. The fill colour therefore has to follow the real window focus and not the drawing
    // flags.
    const Case cases[] = {
        {"selected with the focus", true, ODS_SELECTED, true, GetSysColor(COLOR_HIGHLIGHT)},
        {"selected without the focus", false, ODS_SELECTED, true, RGB(192, 192, 192)},
        {"not selected", true, 0, false, 0},
    };
    for (const Case& c : cases) {
        if (c.focused)
            list->SetFocus();
        else
            dialog.GetDlgItem(IDOK)->SetFocus();
        for (int i = 0; i < 200 && (::GetFocus() == list->m_hWnd) != c.focused; ++i)
            PumpGuiEvents();
        ASSERT_EQ(::GetFocus() == list->m_hWnd, c.focused) << c.what;
        auto device = std::make_unique<CTestDeviceContext>(600, 100, 96, 96, DT_RASDISPLAY);
        CTestDeviceContext* raw = device.get();
        CDC dc(std::move(device));
        // Draws straight into a device that records its calls, which makes the result independent
        // of the screen and of the row's position. The raw pointer stays usable because the CDC
        // that took over the device lives until the end of the round.
        list->DrawItemColumns(&dc, RECT{0, 0, 200, 19}, c.itemState, "Noter", list->GetNodeAt(row), 0, false);
        const std::vector<CTestDCCall> fills = raw->CallsOf("Fill");
        if (c.filled) {
            ASSERT_EQ(fills.size(), 1u) << c.what;
            EXPECT_EQ(fills[0].colour, c.fill) << c.what;
        } else {
            EXPECT_TRUE(fills.empty()) << c.what;
        }
    }
}

// ---- The shortcut menu -------------------------------------------------------------------------

TEST_F(ArTreeListBoxTest, TheRootRowAndAnyOtherParentOfferOnlyExportAndImport)
{
    const std::vector<MenuEntry> exportImport{{"Exportera dokument ...", 45021, true},
                                              {"Importera dokument ...", 45022, true}};
    Open(dialog);
    EXPECT_EQ(Menu(0), exportImport);
    // The fixture has a single list pointer, so the list is released and the first dialog
    // destroyed before Open attaches a new list to the other dialog.
    list.reset();
    dialog.DestroyWindow();

    CPlainDialog plain;
    // This dialog does not implement CArTreeListParent, so the list has nobody to ask about the
    // current document. Even a document row then gets only the two general entries.
    Open(plain);
    EXPECT_EQ(Menu(RowOf("Noter")), exportImport);
    // The local dialog goes out of scope before TearDown runs, and TearDown destroys only the
    // fixture's own dialog. List and window therefore have to be taken down here, the list first.
    list.reset();
    plain.DestroyWindow();
}

TEST_F(ArTreeListBoxTest, ADocumentRowOffersChangingItAndLinkingOnlyForATable)
{
    Open(dialog);
    const MenuEntry change{"Ändra dokument ...\tAlt+Enter", 45000, true};
    const MenuEntry link{"Koppla referenser ...\tCtrl+O", 45008, true};
    const MenuEntry exportEntry{"Exportera dokument ...", 45021, true};
    const MenuEntry importEntry{"Importera dokument ...", 45022, true};
    dialog.currentIsTable = false;
    EXPECT_EQ(Menu(RowOf("Noter")), (std::vector<MenuEntry>{change, exportEntry, importEntry}));
    // The link entry follows the parent's answer about the current item, not the kind of row, and
    // takes its place between the change entry and the export entry.
    dialog.currentIsTable = true;
    EXPECT_EQ(Menu(RowOf("Väsentliga händelser")), (std::vector<MenuEntry>{change, link, exportEntry, importEntry}));
}

TEST_F(ArTreeListBoxTest, ALockedK2DocumentIsChangedOnlyInAnAnnualClosingWithANonExportedAlternative)
{
    Open(dialog);
    struct Case
    {
        const char* what;
        int framework;
        int periodType;
        bool locked;
        bool noExport;
        bool enabled;
    };
    // Greying needs a locked document and K2 together. Within K2 the lock is lifted only when both
    // other conditions hold: an annual closing and a shown alternative that is not exported. The
    // interim case fails although its alternative is not exported, and the K3 case stays enabled
    // although it is locked.
    const Case cases[] = {
        {"K2 annual closing, not-exported alternative", FRAMEWORK_K2, PERIODTYPE_ANNUAL, true, true, true},
        {"K2 annual closing, exported alternative", FRAMEWORK_K2, PERIODTYPE_ANNUAL, true, false, false},
        {"K2 interim closing", FRAMEWORK_K2, PERIODTYPE_INTERIM, true, true, false},
        {"K2, not locked", FRAMEWORK_K2, PERIODTYPE_INTERIM, false, false, true},
        {"K3, locked", FRAMEWORK_K3, PERIODTYPE_ANNUAL, true, false, true},
    };
    for (const Case& c : cases) {
        GetBokfData().m_Framework = c.framework;
        GetBokfData().SetPeriodType(c.periodType);
        Heading("Noter")->m_k2Locked = c.locked ? 1 : 0;
        dialog.shownIsNoExport = c.noExport;
        const std::vector<MenuEntry> entries = Menu(RowOf("Noter"));
        // The parent reports no table, so the link entry is left out and the three entries are
        // change, export and import. The size is asserted first because entries[0] is read next.
        ASSERT_EQ(entries.size(), 3u) << c.what;
        EXPECT_EQ(entries[0].command, 45000) << c.what;
        EXPECT_EQ(entries[0].enabled, c.enabled) << c.what;
    }
}

TEST_F(ArTreeListBoxTest, AFullMenuGetsNoExportAndImport)
{
    Open(dialog);
    struct Case
    {
        int filled;
        std::vector<int> commands;
    };
    // The total stops at 48. After 46 foreign entries there is room for two, change and export;
    // after 47 only for change; after 48 for none. Entries are dropped from the end, so the change
    // command is the last to go.
    const Case cases[] = {
        {46, {45000, 45021}},
        {47, {45000}},
        {48, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> commands;
        for (const MenuEntry& e : Menu(RowOf("Noter"), c.filled))
            commands.push_back(e.command);
        EXPECT_EQ(commands, c.commands) << c.filled;
        CRButtonMenu* menu = PeekRButtonMenu();
        EXPECT_LE(menu->count, kRButtonMaxEntries);
        // The others' entries come before a separator.
        EXPECT_TRUE(menu->menu.GetMenuState(static_cast<UINT>(c.filled), MF_BYPOSITION) & MF_SEPARATOR) << c.filled;
    }
}

// ---- The title tip and the click -------------------------------------------------------------------

TEST_F(ArTreeListBoxTest, TheTitleTipShowsOnlyOverTheTextOfARowThatIsCutOff)
{
    Open(dialog);
    const int longRow = RowOf("Upplysningar om räkenskapsårets väsentliga händelser");
    const int shortRow = RowOf("Noter");
    const int start = list->TextStart(longRow);
    struct Case
    {
        const char* what;
        int row;
        int x;
        bool shown;
    };
    // The long row is probed 5 pixels to either side of the text start, so the first two cases
    // differ only in whether the pointer is over the text or the icon. The third is over text as
    // well, but that text fits.
    const Case cases[] = {
        {"over the text of a cut row", longRow, start + 5, true},
        {"over the icon of a cut row", longRow, start - 5, false},
        {"over a row that fits", shortRow, list->TextStart(shortRow) + 5, false},
    };
    for (const Case& c : cases) {
        // A tip left open by the previous case would satisfy or spoil the next one, and without
        // the focus no tip would show at all. Both are therefore put right before each move.
        HideOpenTitleTip();
        FocusList();
        list->SendMessage(WM_MOUSEMOVE, 0, At(c.x, MiddleOf(c.row)));
        EXPECT_EQ(GetOpenTitleTip() == &list->GetTitleTip(), c.shown) << c.what;
        if (c.shown) {
            EXPECT_EQ(list->GetTitleTip().GetShownText(), list->GetNodeAt(c.row)->m_text) << c.what;
        }
    }
    // Below the last row nothing is asked.
    HideOpenTitleTip();
    RECT client{};
    list->GetClientRect(&client);
    // Uses the x that opened the tip over the long row, so only the height of the pointer can
    // explain why no tip appears.
    list->SendMessage(WM_MOUSEMOVE, 0, At(start + 5, client.bottom - 2));
    EXPECT_EQ(GetOpenTitleTip(), nullptr);
}

TEST_F(ArTreeListBoxTest, AClickTellsTheParentAlsoOnTheRowAlreadySelected)
{
    Open(dialog);
    const int row = RowOf("Noter");
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(80, MiddleOf(row)));
    list->SendMessage(WM_LBUTTONUP, 0, At(80, MiddleOf(row)));
    // The selection may change only when later events are handled. The test waits for it so that
    // the second click really hits a row that is already selected.
    for (int i = 0; i < 200 && list->GetCurSel() != row; ++i)
        PumpGuiEvents();
    ASSERT_EQ(list->GetCurSel(), row);
    PumpGuiEvents();
    // The first click has sent notices of its own. They are pumped out and dropped so that the
    // vector holds only what the second click causes.
    dialog.notifications.clear();
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(80, MiddleOf(row)));
    list->SendMessage(WM_LBUTTONUP, 0, At(80, MiddleOf(row)));
    PumpGuiEvents();
    // Exactly one code is expected. An ordinary selection notice would not come here because the
    // selection does not change, which is why the parent needs a click code of its own.
    EXPECT_EQ(dialog.notifications, std::vector<unsigned>{kArTreeListClickCode});
}

TEST_F(ArTreeListBoxTest, DestroyingTheBoxForgetsItsOpenTitleTip)
{
    Open(dialog);
    const int row = RowOf("Upplysningar om räkenskapsårets väsentliga händelser");
    list->SendMessage(WM_MOUSEMOVE, 0, At(list->TextStart(row) + 5, MiddleOf(row)));
    ASSERT_EQ(GetOpenTitleTip(), &list->GetTitleTip());
    // The open tip belongs to the list object. If the global pointer were not cleared on
    // destruction, it would point to freed memory the next time somebody asked for the open tip.
    list.reset();
    EXPECT_EQ(GetOpenTitleTip(), nullptr);
}

TEST_F(ArTreeListBoxTest, SavesAPictureOfTheDocumentTree)
{
    Open(dialog);
    list->SetCurSel(RowOf("Redovisningsprinciper"));
    // The selection must be painted before the picture is taken, so a redraw is requested and the
    // events are handled first.
    list->Invalidate();
    PumpGuiEvents();
    CDialogDriver driver(dialog);
    EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/ar-dokumenttrad.png"));
}

} // namespace
