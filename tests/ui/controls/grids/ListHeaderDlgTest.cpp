/*
 * Opens the column search popup over a list and checks what the list is then asked to do: save its
 * position, search, or restore. The fixture fills a list of six rows, and the tests open the popup
 * by typing, by a header command or directly, then read the popup's caption and text, the selected
 * row and the calls the list recorded. Input takes effect over the event loop, so events are
 * pumped before results are read. The popup's opener is registered outside the fixture object,
 * which is why SetUp registers it anew for each test.
 */
#include "../ListTestSupport.h"

#include "ui/controls/grids/ListHeaderDlg.h"

#include <wx/event.h>
#include <wx/window.h>

namespace {

class ColumnSearchTest : public ListTestBase
{
protected:
    void SetUp() override
    {
        // The base class runs first because dlg, used below, comes from it.
        ListTestBase::SetUp();
        RegisterColumnSearchPopup();
        CPList& l = dlg->list;
        ASSERT_TRUE(l.AttachHeader(kListColumns));
        // Tabs part account, amount and text. The order fixes the row numbers the tests count on:
        // 1510 is row 0, 1910 row 1, 2440 row 3, 2610 row 4 and 3010 row 5.
        for (const char* r : {"1510\t500,00\tKundfordringar", "1910\t1 250,00\tKassa", "1930\t10 000,00\tFöretagskonto",
                              "2440\t-3 500,00\tLeverantörsskulder", "2610\t4 595,00\tUtgående moms", "3010\t9 000,00\tFörsäljning"})
            l.AddString(r);
        // From row 4 a search for "3" moves on to row 5, while one for "1" has to wrap to row 0.
        l.SetCurSel(4);
        l.SetFocus();
        PumpGuiEvents();
    }
    void TearDown() override
    {
        // A test may end with its popup still open, so it goes before the base class tears down
        // the dialog beneath it.
        if (CListHeaderDlg* popup = GetOpenColumnSearchPopup())
            popup->DestroyWindow();
        PumpGuiEvents();
        ListTestBase::TearDown();
    }
    // Returns null when typing opened no popup. The cast to unsigned char keeps a character above
    // 127 from being sign-extended in the WPARAM.
    CListHeaderDlg* TypeIntoList(char c)
    {
        DeliverInput(dlg->list.m_hWnd, WM_CHAR, static_cast<unsigned char>(c), 1);
        PumpGuiEvents();
        return GetOpenColumnSearchPopup();
    }
};

TEST_F(ColumnSearchTest, TypingOpensThePopupOnTheSortColumnWithTheCharacterAlreadySearched)
{
    CRecordingList& l = dlg->list;
    // The probe is evaluated at each recorded call, so its results tell whether the popup was
    // visible at that moment.
    l.probe = [] { return GetOpenColumnSearchPopup() && GetOpenColumnSearchPopup()->IsWindowVisible(); };
    CListHeaderDlg* popup = TypeIntoList('1');
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsWindowVisible());
    CString caption;
    popup->GetWindowText(caption);
    EXPECT_EQ(caption, "Sök på kolumn: Konto");
    EXPECT_EQ(popup->GetSearchField().GetText(), "1");
    int start = -1;
    int end = -1;
    // An empty selection behind the "1" means the next key is appended; a selected "1" would be
    // overwritten.
    popup->GetSearchField().GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 1);
    ASSERT_EQ(l.calls, (std::vector<CString>{"save", "search 0 1"}));
    EXPECT_EQ(l.probed, (std::vector<bool>{false, false}));  // both before the popup shows
    EXPECT_EQ(l.GetCurSel(), 0);  // "1" no longer matches 2610: the search wrapped to 1510

    // The popup sits at the centre of the column's header, 32 pixels higher.
    RECT column = l.GetHeader()->GetColumnRect(0);
    // The column's rectangle is in the header's client coordinates, the popup's in screen
    // coordinates.
    l.GetHeader()->ClientToScreen(&column);
    RECT r;
    popup->GetWindowRect(&r);
    EXPECT_EQ(r.left, (column.left + column.right) / 2);
    EXPECT_EQ(r.top, std::max(0, static_cast<int>((column.top + column.bottom) / 2 - 32)));

    // Typing on searches again; an empty text searches nothing.
    popup->GetSearchField().SetWindowText("19");
    PumpGuiEvents();
    EXPECT_EQ(l.calls.back(), "search 0 19");
    EXPECT_EQ(l.GetCurSel(), 1);
    // The number of calls is compared because a repeated "search 0 19" would leave the last entry
    // unchanged.
    size_t before = l.calls.size();
    popup->GetSearchField().SetWindowText("");
    PumpGuiEvents();
    EXPECT_EQ(l.calls.size(), before);
    EXPECT_EQ(l.GetCurSel(), 1);
}

TEST_F(ColumnSearchTest, EscapeRestoresThePositionOkAndCloseKeepTheRowFound)
{
    CRecordingList& l = dlg->list;
    struct Case
    {
        const char* name;
        std::function<void(CListHeaderDlg*)> close;
        bool restores;
    } cases[] = {
        {"Escape", [](CListHeaderDlg* p) { CDialogDriver(*p).PressKey(VK_ESCAPE); }, true},
        {"OK", [](CListHeaderDlg* p) { CDialogDriver(*p).Click(IDOK); }, false},
        {"Close", [](CListHeaderDlg* p) { p->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
        // A click into the list behind the popup activates the list's dialog: the popup loses
        // its activation, as the toolkit reports it.
        {"the loss of activation", [](CListHeaderDlg* p) {
             // The false marks a deactivation. ProcessEvent runs the handlers at once, so the case
             // needs no window manager to move the activation.
             wxActivateEvent inactive(wxEVT_ACTIVATE, false);
             p->GetWx()->GetEventHandler()->ProcessEvent(inactive);
         }, false},
    };
    for (const Case& c : cases)
    {
        // The cases share one list, so each starts again from row 4 with the focus and an empty
        // call record.
        l.SetCurSel(4);
        l.SetFocus();
        PumpGuiEvents();
        l.calls.clear();
        CListHeaderDlg* popup = TypeIntoList('3');
        ASSERT_NE(popup, nullptr) << c.name;
        EXPECT_EQ(l.GetCurSel(), 5) << c.name;
        c.close(popup);
        PumpGuiEvents();
        EXPECT_EQ(GetOpenColumnSearchPopup(), nullptr) << c.name;
        EXPECT_EQ(std::count(l.calls.begin(), l.calls.end(), CString("restore")), c.restores ? 1 : 0) << c.name;
        EXPECT_EQ(l.GetCurSel(), c.restores ? 4 : 5) << c.name;
        EXPECT_EQ(CWnd::GetFocus(), &l) << c.name;  // the focus is back in the list
    }
}

TEST_F(ColumnSearchTest, ThePopupStaysOnTheScreenAndAHeaderCommandOpensItEmpty)
{
    CRecordingList& l = dlg->list;
    auto* popup = new CListHeaderDlg();
    // The point lies left of the screen, and 10 - 32 = -22 lies above it, so both coordinates are
    // held at 0.
    ASSERT_TRUE(popup->Open(l.GetHeader(), &l, 1, POINT{-40, 10}, "Belopp", 0));
    PumpGuiEvents();
    RECT r;
    popup->GetWindowRect(&r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(popup->GetSearchField().GetText(), "");
    EXPECT_EQ(l.calls, (std::vector<CString>{"save"}));  // nothing typed: no search
    popup->DestroyWindow();
    PumpGuiEvents();

    l.calls.clear();
    // The command takes its column from menuColumn, so the caption names Belopp and not the sort
    // column Konto.
    l.GetHeader()->menuColumn = 1;
    l.GetHeader()->SendMessage(WM_COMMAND, kHeaderSearch, 0);
    PumpGuiEvents();
    ASSERT_NE(GetOpenColumnSearchPopup(), nullptr);
    CString caption;
    GetOpenColumnSearchPopup()->GetWindowText(caption);
    EXPECT_EQ(caption, "Sök på kolumn: Belopp");
    EXPECT_EQ(l.calls, (std::vector<CString>{"save"}));
}

TEST_F(ColumnSearchTest, WithoutThePopupAHeaderBeepsAndTypingWithoutSearchGoesToTheList)
{
    SetColumnSearchOpener(nullptr);
    CPList& l = dlg->list;
    EXPECT_FALSE(l.GetHeader()->StartSearch(-1, 'K'));
    EXPECT_EQ(BeepCount(), 1);
    l.SetListFlags(kListNoSearch);
    l.GetHeader()->flags |= kListNoSearch;
    // The opener is back in place, so the null popup below is due to the flags alone.
    RegisterColumnSearchPopup();
    l.SetCurSel(0);
    EXPECT_EQ(TypeIntoList('2'), nullptr);
    EXPECT_EQ(l.GetCurSel(), 3);  // the list box's own search: the next row beginning with "2"
}

// A list with its header, a sort mark, a cut title, a footer with totals and the search popup
// open over it.
TEST_F(ColumnSearchTest, Screenshot)
{
    static const CPColumnDef columns[] = {
        {0, 22, 0, 1, 0, "Konto", nullptr, 0},
        {2, 28, 0, 1, 0, "Belopp", nullptr, 10},
        {0, 50, 1, 1, 0, "Verifikationstext för årets bokslut och övriga ändringar", nullptr, 0},
        {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
    };
    CPList& l = dlg->list;
    l.SetListFlags(kListGridLines);
    ASSERT_TRUE(l.SetColumns(columns));
    l.GetHeader()->flags |= kListGridLines;
    // The fixture's rows go first, so row numbers below count the new ones: 2610 is row 3 and 2650
    // row 4.
    l.ResetContent();
    for (const char* r : {"1910\t1 250,00\tKontant försäljning", "1930\t10 000,00\tInsättning från ägaren",
                          "2440\t-3 500,00\tÅrets leverantörsfakturor", "2610\t4 595,00\tUtgående moms för året",
                          "2650\t-1 200,00\tRedovisningskonto för moms", "3010\t9 000,00\tFörsäljning inom Sverige, 25 % moms"})
        l.AddString(r);
    l.SortRows(0, false, true);
    AddFooter(l, 20520);
    l.SetFooterText("Summa\t20 145,00\tÅrets förändring");
    l.SetCurSel(1);
    l.SetFocus();
    PumpGuiEvents();
    CListHeaderDlg* popup = TypeIntoList('2');
    ASSERT_NE(popup, nullptr);
    // The "2" stopped at 2440 in row 2; "26" no longer fits it and moves on to 2610.
    CDialogDriver(*popup).Type(kListHeaderDlgEditId, "6");
    PumpGuiEvents();
    EXPECT_TRUE(popup->IsWindowVisible());
    EXPECT_EQ(popup->GetSearchField().GetText(), "26");
    EXPECT_EQ(l.GetCurSel(), 3);
    // The pointer rests on a cut text: its title tip shows the whole text over the cell.
    RECT row;
    l.GetItemRect(4, &row);
    RECT text = l.GetHeader()->GetColumnRect(2);
    // The point joins the x of the header's third column with the y of row 4.
    DeliverInput(l.m_hWnd, WM_MOUSEMOVE, 0,
                 MAKELPARAM(static_cast<unsigned>((text.left + text.right) / 2), static_cast<unsigned>((row.top + row.bottom) / 2)));
    EXPECT_TRUE(l.GetTitleTip().IsWindowVisible());
    EXPECT_EQ(l.GetTitleTip().GetShownText(), "Redovisningskonto för moms");
    CString path = GetTestProgramFolder() + "/list-header.png";
    ASSERT_TRUE(CDialogDriver(*dlg).SaveScreenAreaShot(path));
    CString popupPath = GetTestProgramFolder() + "/list-search-popup.png";
    EXPECT_TRUE(CDialogDriver(*popup).SaveScreenshot(popupPath));
}

} // namespace
