// The template tree list under the test display: the drawn columns, the shortcut menu, which rows
// may be dragged and where they may go, the drop with its notice to the page, the scrolling of a
// drag, the focus notice, and the printout of the rows with their intervals.

#include "../../print/PrintoutTestSupport.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/TestDC.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/Wnd.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "pages/statements/BrRrTreeList.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/RButtonMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The number must match the DIALOG line of the text below. The page is created from it, and
// TearDown removes the registered template by it.
constexpr unsigned kPageTemplate = 29841;
// The id of the LISTBOX line in the template. Open attaches the list to that control, and both the
// drop and the focus notice are expected to carry the id.
constexpr int kListId = 9714;

// UTF-8, as the template reader takes it.
constexpr const char8_t* kPageText = u8R"(DIALOG 29841 0 0 360 200
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT
CAPTION "Balansräkningsmall"
FONT 8 "MS Sans Serif"
LTEXT 1101 "Benämning" 7 7 160 10 WS_BORDER
RTEXT 1102 "Innevarande år" 167 7 66 10 WS_BORDER
RTEXT 1103 "Föregående år" 233 7 66 10 WS_BORDER
LTEXT 1104 "Villkor" 303 7 50 10 WS_BORDER
LISTBOX 9714 "" 7 17 346 110 LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_WANTKEYBOARDINPUT | WS_VSCROLL | WS_TABSTOP
DEFPUSHBUTTON 1 "OK" 303 180 50 14
END
)";

// These are the header controls of the template, in column order. The two right-aligned amount
// headers are given with a minus sign. The closing -1 matches no control.
const int kColumnIds[] = {1101, -1102, -1103, 1104, -1};

// One message as it reached the page, together with the list's state at that moment.
struct Notice
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Taken when the message arrives, because the list has set DropIndex back to -1 by the time
    // the drag is over. The value -2 means that no list was attached yet, which keeps it apart
    // from the list's own -1.
    int dropIndex;
};

// The editor page as the list sees it: it records the drop and focus notices.
class CNoticePage : public CDialog
{
public:
    CNoticePage() : CDialog(kPageTemplate) {}
    // Set by Open once the list is attached. The page only reads through it and does not own the
    // list.
    CBrRrTreeList* list = nullptr;
    std::vector<Notice> notices;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Both notices end here with 0 and do not reach CDialog. Other messages take the normal
        // way, so the page still behaves as a dialog.
        if (message == kBrRrTreeListDropped || message == CPM_GOTFOCUS) {
            notices.push_back({message, wParam, lParam, list ? list->DropIndex : -2});
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
    int Count(UINT message) const
    {
        int n = 0;
        for (const Notice& notice : notices)
            n += notice.message == message ? 1 : 0;
        return n;
    }
};

// Records the schedule-link updates and answers the company's share count.
class CRecordingStatementHost : public CStatementHost
{
public:
    // Keeps the ids in the order of the calls, since the drag test compares both the rows and
    // their order.
    void UpdateScheduleLinksOfRow(uint32_t rowId) override { updated.push_back(rowId); }
    // The "25" is what replaces the "xx" in a heading such as "Aktiekapital xx aktier". The row
    // text test relies on it.
    CShareCounts GetShareCounts() override { return {"25", ""}; }
    std::vector<uint32_t> updated;
};

// Gives each test a fresh statement context, the registered page template and a recording host. A
// test first fills the template, then calls Open, which builds the window and the rows, and then
// sends mouse messages or draws rows directly. Row indices come from the list box as it stands, so
// they are looked up again after a drop. The templates, the company data and the hosts are global,
// which is why TearDown puts them back.
class BrRrTreeListTest : public PrintoutTest
{
protected:
    void SetUp() override
    {
        PrintoutTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        std::vector<DialogTemplate> templates;
        CString error;
        // The u8 literal has the type char8_t, while the parser takes plain char. The cast changes
        // the type only, and the bytes stay UTF-8.
        ASSERT_TRUE(ParseDialogTemplates(reinterpret_cast<const char*>(kPageText), templates, error)) << error.GetString();
        for (const DialogTemplate& t : templates)
            RegisterDialogTemplate(t);
        ResetStatementContext();
        // The host is a member of the fixture and dies with it, so the previous one is kept and
        // put back in TearDown.
        m_previousStatementHost = SetStatementHost(&statementHost);
        CBokfData& data = GetBokfData();
        data.m_IsOpen = 1;
        data.m_CompanyName = "Testab";
        // An annual K3 closing is the starting point because it lets headings, sums and lines be
        // dragged as well as accounts. Tests of the stricter rules change the framework or the
        // period type themselves.
        data.SetPeriodType(PERIODTYPE_ANNUAL);
        data.m_Framework = FRAMEWORK_K3;
        data.m_PrevYearStart = CPDate(2022, 1, 1);
        data.m_PrevYearEnd = CPDate(2022, 12, 31);
    }
    void TearDown() override
    {
        // The print tests and some others never call Open, so there may be no window. When there
        // is one, it goes while the list object still exists, because the list is attached to a
        // control in it.
        if (page.m_hWnd)
            page.DestroyWindow();
        PumpGuiEvents();
        // The scrolling test turns the recording on and leaves it on, so it is turned off here for
        // the tests that follow.
        SetTimerRecordingForTests(false);
        UnregisterDialogTemplate(kPageTemplate);
        SetStatementHost(m_previousStatementHost);
        ResetStatementContext();
        PrintoutTest::TearDown();
    }

    // Sets up an account in the chart with its two balances. The base account is the number
    // itself; the tracking test sets it to 0 to get an unmapped account. Calling it twice with one
    // number changes the same account.
    static CKonto* Chart(int number, double current, double previous = 0)
    {
        CKonto* k = GetKontoHanterare().GetOrCreateAccount(number);
        k->m_Name = "Konto " + std::to_string(number);
        k->m_BookBalance = CNum2(current);
        k->m_PrevYearBalance = CNum2(previous);
        k->m_BaseAccount = number;
        return k;
    }
    // Appends a row at the end of the template, so rows must be added in tree order, each heading
    // before what lies under it. The id is 100 plus the count before the append: the first row
    // gets 100, the third 102. That holds ids apart within a list as long as no rows are removed
    // between calls.
    static CBrRrMallNodeInfo* Row(CBrRrTreeNodePtrList& list, int level, const char* name, int kind,
                                  const char* intervals = "")
    {
        auto row = std::make_unique<CBrRrMallNodeInfo>(level, CString(name), kind,
                                                       static_cast<uint32_t>(100 + list.GetCount()));
        row->m_Intervals = intervals;
        row->m_expanded = 1;
        // The pointer is taken before the move, which leaves row empty. The list owns the node
        // from then on, and callers may use the pointer while the node stays in the list.
        CBrRrMallNodeInfo* raw = row.get();
        list.Append(std::move(row));
        return raw;
    }
    // The account number is given to the row only as the start of its text, as in "1930 Konto
    // 1930". Tests also find the row by that full text.
    static CBrRrMallNodeInfo* AccountRow(CBrRrTreeNodePtrList& list, int level, int account, int condition = 0)
    {
        const std::string text = std::to_string(account) + " Konto " + std::to_string(account);
        CBrRrMallNodeInfo* row = Row(list, level, text.c_str(), BRRR_ACCOUNT);
        row->m_BalanceCondition = condition;
        return row;
    }

    // A balance sheet: cash 1910..1939 with 1930, an empty bank heading, the equity side with its
    // own heading of 2081.
    CBrRrTreeNodePtrList& BalanceSheet()
    {
        // Fills the global template with fourteen rows, ids 100 to 113. The level alone tells what
        // lies under what: the account at level 3 belongs to the nearest heading above it at level
        // 2. Call it before Open, which builds the list rows from it.
        CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
        Chart(1930, 12345.5, 8000);
        Chart(2081, -25000, -25000);
        CBrRrMallNodeInfo* assets = Row(bs, 0, "TILLGÅNGAR", BRRR_TOP_HEADING);
        // Only the top heading is marked. The rows below carry no mark of their own, and the
        // equity heading stays unmarked, which is what keeps the two sides apart when an account
        // is dragged.
        assets->m_AssetSide = true;
        Row(bs, 1, "Omsättningstillgångar", BRRR_HEADING);
        Row(bs, 2, "Kassa och bank", BRRR_HEADING, "1910..1939");
        AccountRow(bs, 3, 1930);
        Row(bs, 3, "Summa kassa och bank", BRRR_SUM);
        // Has neither intervals nor rows under it. That makes it an empty target for a dragged
        // account, and a row that disappears when only used rows are shown.
        Row(bs, 2, "Bankmedel i utlandet", BRRR_HEADING);
        Row(bs, 1, "Anläggningstillgångar", BRRR_HEADING);
        Row(bs, 2, "Inventarier", BRRR_HEADING, "1220..1229");
        // The line has an empty text, as has the end row. RowOf("") finds the line because it
        // comes first.
        Row(bs, 1, "", BRRR_LINE);
        Row(bs, 0, "SUMMA TILLGÅNGAR", BRRR_SUM);
        Row(bs, 0, "EGET KAPITAL OCH SKULDER", BRRR_TOP_HEADING);
        Row(bs, 1, "Aktiekapital xx aktier", BRRR_HEADING, "2081");
        AccountRow(bs, 2, 2081);
        Row(bs, 0, "", BRRR_END);
        return bs;
    }

    // Opens the page with the list over the balance sheet, every row shown.
    void Open(bool showAllRows = true)
    {
        // Must be set before RebuildRows, which picks the rows to show by it.
        GetStatementContext().m_ShowAllRows = showAllRows;
        ASSERT_TRUE(page.Create(kPageTemplate, nullptr));
        // The control exists only after Create, so attaching the list comes second. A failed
        // ASSERT here leaves Open but not the calling test, which then goes on without a working
        // list.
        ASSERT_TRUE(list.SubclassDlgItem(kListId, &page));
        ASSERT_TRUE(list.SetColumnIds(kColumnIds));
        page.list = &list;
        // The drop and focus notices, and the commands of the shortcut menu, go to this page.
        list.OwnerPage = &page;
        // The amounts are worked out before the rows are built. Cash takes in account 1930 through
        // 1910..1939, so the heading and its sum row both show 12 345,50 and 8 000,00.
        list.Recalculate();
        list.RebuildRows();
        page.ShowWindow(SW_SHOW);
        PumpGuiEvents();
    }

    // Returns the index in the list box, not the position in the template; hidden rows are not
    // found. The whole text must match and the first match wins. A missing row fails the test but
    // does not stop it, and the caller then goes on with -1.
    int RowOf(const char* text)
    {
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetRow(i) && list.GetRow(i)->m_text == text)
                return i;
        ADD_FAILURE() << "no row " << text;
        return -1;
    }
    // The middle of the row in client coordinates, at a fixed distance from the left edge.
    // GetItemRect follows the scroll position, so a point is good only until the list scrolls.
    CPoint PointOf(int row)
    {
        RECT rect{};
        list.GetItemRect(row, &rect);
        return CPoint(60, (rect.top + rect.bottom) / 2);
    }
    static LPARAM At(CPoint p)
    {
        // Each coordinate is cut to 16 bits, as mouse messages carry them. A negative one survives
        // this: -1 becomes 0xFFFF, which reads back as -1 when taken as a signed word.
        return MAKELPARAM(static_cast<unsigned>(p.x & 0xFFFF), static_cast<unsigned>(p.y & 0xFFFF));
    }
    // Presses on one row, moves to the other and lets go there.
    void Drag(int from, int to)
    {
        // SendMessage returns after the list has handled the message, so the drop and its notices
        // are complete when Drag returns. Points are worked out anew for each message, in case the
        // move has scrolled the list.
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(PointOf(from)));
        list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(PointOf(to)));
        list.SendMessage(WM_LBUTTONUP, 0, At(PointOf(to)));
    }
    // Reads the template itself, not the list box, and writes each row as text and level.
    // "Inventarier/2" is a heading at level 2, and "/1" is the line with its empty text.
    std::vector<std::string> Order()
    {
        std::vector<std::string> out;
        CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
        for (int i = 0; i < bs.GetCount(); ++i)
            out.push_back(std::string(bs.RowAt(i)->m_text.GetString()) + "/" + std::to_string(bs.RowAt(i)->m_level));
        return out;
    }

    CRecordingStatementHost statementHost;
    CStatementHost* m_previousStatementHost = nullptr;
    CNoticePage page;
    // Declared after page, so it is destroyed before it.
    CBrRrTreeList list;
};

// ---- The columns -----------------------------------------------------------------------------------

TEST_F(BrRrTreeListTest, TheRowTextCarriesTheNameBothAmountsAndTheBalanceSide)
{
    struct Case
    {
        int kind;
        const char* name;
        int condition;
        double current;
        double previous;
        bool computed;
        const char* expected;
    };
    // The expected texts hold four rules. A missing amount is blank. A zero shows as 0,00 on
    // accounts and sums but is blank on headings. With a balance condition, 1 for Debet or 2 for
    // Kredit, a negative amount is blank: 500 and -20 leave only 500,00. Without a condition the
    // negative amount is shown, as -800,00. The spaces after each amount are part of the text.
    const Case cases[] = {
        {BRRR_ACCOUNT, "1930 Bank", 0, 1234567.5, -800, true, "1930 Bank\t1 234 567,50    \t-800,00    \t"},
        {BRRR_ACCOUNT, "1930 Bank", 0, 0, 0, true, "1930 Bank\t0,00    \t0,00    \t"},
        {BRRR_ACCOUNT, "1510 Kunder", 1, 500, -20, true, "1510 Kunder\t500,00    \t\tDebet"},
        {BRRR_ACCOUNT, "2440 Leverantörer", 2, -300, 40, true, "2440 Leverantörer\t\t40,00    \tKredit"},
        {BRRR_SUM, "Summa tillgångar", 0, 0, 0, true, "Summa tillgångar\t0,00    \t0,00    \t"},
        {BRRR_HEADING, "Kassa och bank", 0, 0, 2500, true, "Kassa och bank\t\t2 500,00    \t"},
        {BRRR_TOP_HEADING, "TILLGÅNGAR", 0, 0, 0, false, "TILLGÅNGAR\t\t\t"},
        {BRRR_HEADING, "Aktiekapital xx aktier", 0, 0, 0, true, "Aktiekapital 25 aktier\t\t\t"},
    };
    for (const Case& c : cases) {
        CBrRrMallNodeInfo row(1, CString(c.name), c.kind, 5);
        row.m_BalanceCondition = c.condition;
        // For the uncomputed case the amounts are left as the constructor made them, which is not
        // the same as setting them to 0.
        if (c.computed) {
            row.m_AmountCurrent = CNum2(c.current);
            row.m_AmountPrevious = CNum2(c.previous);
        }
        EXPECT_EQ(std::string(CBrRrTreeList::BuildRowText(row).GetString()), c.expected) << c.name;
    }
}

TEST_F(BrRrTreeListTest, TheDrawnRowPlacesItsAmountsUnderTheHeadersAndBoldsHeadingsOfTheUpperLevels)
{
    BalanceSheet();
    Open();
    struct Case
    {
        const char* row;
        std::vector<std::string> texts;
        bool bold;
    };
    // Bold needs both a high level and no intervals. "Omsättningstillgångar" at level 1 is bold,
    // while "Bankmedel i utlandet", also without intervals, is at level 2 and is not. Headings
    // with blank amounts give a single text, so the amounts are missing from their lists rather
    // than empty.
    const Case cases[] = {
        {"1930 Konto 1930", {"1930 Konto 1930", "12 345,50", "8 000,00"}, false},
        {"Kassa och bank", {"Kassa och bank", "12 345,50", "8 000,00"}, false},
        {"Omsättningstillgångar", {"Omsättningstillgångar"}, true},  // no intervals of its own
        {"Bankmedel i utlandet", {"Bankmedel i utlandet"}, false},
        {"Summa kassa och bank", {"Summa kassa och bank", "12 345,50", "8 000,00"}, false},
    };
    // The header belongs to the page and the row is drawn in the list's coordinates. Going through
    // screen coordinates makes the two right edges comparable.
    CRect current;
    page.GetDlgItem(1102)->GetWindowRect(&current);
    list.ScreenToClient(&current);
    for (const Case& c : cases) {
        const int row = RowOf(c.row);
        auto device = std::make_unique<CTestDeviceContext>(2000, 600, 96, 96, DT_RASDISPLAY);
        // The CDC takes over the device, so a plain pointer is kept for reading the recorded
        // calls. It is good only while dc lives, that is, within one turn of the loop.
        CTestDeviceContext* raw = device.get();
        CDC dc(std::move(device));
        list.DrawNodeRow(row, RECT{0, 0, 600, 20}, &dc, 0, false);
        std::vector<std::string> texts;
        bool bold = false;
        for (const CTestDCCall& call : raw->CallsOf("DrawText")) {
            texts.push_back(call.text.GetString());
            // Only the name is looked at, as the font of the amounts does not decide the case.
            if (call.text == c.row)
                bold = call.font.lfWeight >= FW_BOLD;
            if (call.text == "12 345,50") {
                EXPECT_EQ(call.rect.right, current.right) << c.row;
                EXPECT_TRUE(call.flags & DT_RIGHT) << c.row;
            }
        }
        EXPECT_EQ(texts, c.texts) << c.row;
        EXPECT_EQ(bold, c.bold) << c.row;
    }
}

TEST_F(BrRrTreeListTest, TheSelectionAndTheDropTargetFillTheirRowsBackground)
{
    BalanceSheet();
    Open();
    // The list must not have the focus, since the grey expected below is that of a selected row
    // without it. The events are pumped so that the change of focus has taken place before the
    // drawing.
    page.GetDlgItem(IDOK)->SetFocus();
    PumpGuiEvents();
    const int cash = RowOf("Kassa och bank");
    struct Case
    {
        const char* what;
        UINT itemState;
        bool dropTarget;
        COLORREF fill;
    };
    // When a row is both selected and the drop target, the selection decides the colour.
    const Case cases[] = {
        {"selected without the focus", ODS_SELECTED, false, RGB(192, 192, 192)},
        {"the drop target", 0, true, RGB(128, 160, 192)},
        {"selected, also the drop target", ODS_SELECTED, true, RGB(192, 192, 192)},
        {"plain", 0, false, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        list.DropTarget = c.dropTarget ? list.GetRow(cash) : nullptr;
        auto device = std::make_unique<CTestDeviceContext>(2000, 600, 96, 96, DT_RASDISPLAY);
        CTestDeviceContext* raw = device.get();
        CDC dc(std::move(device));
        list.DrawNodeRow(cash, RECT{0, 0, 600, 20}, &dc, c.itemState, false);
        const std::vector<CTestDCCall> fills = raw->CallsOf("Fill");
        ASSERT_FALSE(fills.empty()) << c.what;
        // The last fill is the one compared, so earlier fills in the same drawing do not matter.
        EXPECT_EQ(fills.back().colour, c.fill) << c.what;
    }
    list.DropTarget = nullptr;
}

// Answers whether the account tracking window is open and records what it was shown.
class CTrackingScheduleHost : public CScheduleHost
{
public:
    // The account is recorded before the answer is given, so a call made while the window is
    // closed also appears in shown.
    bool SetTrackedAccount(int account) override
    {
        shown.push_back(account);
        return open;
    }
    bool open = true;
    std::vector<int> shown;
};

TEST_F(BrRrTreeListTest, TheSelectedAccountRowGoesToTheAccountTrackingWindowOrWaitsForIt)
{
    BalanceSheet();
    // An account without a base account is not followed.
    Chart(1940, 50, 0)->m_BaseAccount = 0;
    CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
    // The id 990 lies outside those that Row gives out from 100, so it meets no other. The row
    // goes in before Open, so that it is among the rows built there.
    bs.InsertAfter(std::make_unique<CBrRrMallNodeInfo>(3, CString("1940 Konto 1940"), BRRR_ACCOUNT, 990u),
                   bs.FindRowByText("1930 Konto 1930"));
    Open();
    // Installed after Open, so whatever is drawn while the page appears is not recorded.
    CTrackingScheduleHost host;
    CScheduleHost* previous = SetScheduleHost(&host);
    GetScheduleContext().pendingTrackedAccount = 0;
    // Drawing a row in the selected state is what hands the account over. The state passed in is
    // enough, and the list box need not have that row selected.
    auto draw = [&](const char* text, UINT itemState) {
        auto device = std::make_unique<CTestDeviceContext>(2000, 600, 96, 96, DT_RASDISPLAY);
        CDC dc(std::move(device));
        list.DrawNodeRow(RowOf(text), RECT{0, 0, 600, 20}, &dc, itemState, false);
    };
    draw("1930 Konto 1930", 0);
    draw("Kassa och bank", ODS_SELECTED);
    draw("1940 Konto 1940", ODS_SELECTED);
    EXPECT_TRUE(host.shown.empty()) << "neither an unselected account, a heading nor an unmapped account";
    draw("1930 Konto 1930", ODS_SELECTED);
    EXPECT_EQ(host.shown, std::vector<int>{1930});
    host.open = false;
    draw("2081 Konto 2081", ODS_SELECTED);
    EXPECT_EQ(host.shown, (std::vector<int>{1930, 2081}));
    EXPECT_EQ(GetScheduleContext().pendingTrackedAccount, 2081) << "remembered for when the window opens";
    // The host is a local object, so it must be taken out before the test ends. The pending
    // account is global and is cleared for the same reason.
    SetScheduleHost(previous);
    GetScheduleContext().pendingTrackedAccount = 0;
}

// ---- The shortcut menu --------------------------------------------------------------------------------

TEST_F(BrRrTreeListTest, TheMenuOffersLinkingOnAccountRowsAndTranslationOnlyWithTheEnglishSwitch)
{
    BalanceSheet();
    Open();
    struct Case
    {
        const char* row;
        int english;
        std::vector<std::string> items;
        std::vector<int> commands;
    };
    // The command 64127 stands on each row but under different names: linking on an account,
    // properties on the others. Account rows get no translation item even with the switch on.
    const Case cases[] = {
        {"1930 Konto 1930", 0, {"Koppla konto ...", "Koppla rad ..."}, {64127, 64135}},
        {"1930 Konto 1930", 1, {"Koppla konto ...", "Koppla rad ..."}, {64127, 64135}},
        {"Kassa och bank", 0, {"Egenskaper rad ..."}, {64127}},
        {"Kassa och bank", 1, {"Egenskaper rad ...", "Översätt ...\tCtrl+Ö"}, {64127, 45023}},
        {"Summa kassa och bank", 1, {"Egenskaper rad ...", "Översätt ...\tCtrl+Ö"}, {64127, 45023}},
    };
    for (const Case& c : cases) {
        GetBokfData().SetEnglishSwitch(c.english);
        list.SetCurSel(RowOf(c.row));
        CRButtonMenu* menu = GetRButtonMenu(&list, 1, 1);
        ASSERT_NE(menu, nullptr);
        list.PrepareContextMenu(menu, list.GetCurSel(), CPoint(1, 1));
        std::vector<std::string> items;
        std::vector<int> commands;
        // The position in the menu is also the index into values and targets, so text, command and
        // receiver are compared item by item. HasItems is asked first, before the menu itself is
        // read.
        for (int i = 0; menu->HasItems() && i < menu->menu.GetMenuItemCount(); ++i) {
            CString text;
            menu->menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            items.push_back(text.GetString());
            commands.push_back(menu->values[i]);
            EXPECT_EQ(menu->targets[i], page.m_hWnd) << c.row;
        }
        EXPECT_EQ(items, c.items) << c.row << " english " << c.english;
        EXPECT_EQ(commands, c.commands) << c.row << " english " << c.english;
    }
    // Without a selected row nothing is added.
    list.SetCurSel(-1);
    CRButtonMenu* menu = GetRButtonMenu(&list, 1, 1);
    list.PrepareContextMenu(menu, -1, CPoint(1, 1));
    EXPECT_FALSE(menu->HasItems());
}

// ---- Dragging -------------------------------------------------------------------------------------

TEST_F(BrRrTreeListTest, WhichRowsMayBeDraggedFollowsTheClosingsRules)
{
    struct Case
    {
        int framework;
        int periodType;
        std::vector<int> draggable;
    };
    // The draggable kinds are collected in this order, so the expected lists must follow it too.
    const std::vector<int> kinds = {BRRR_TOP_HEADING, BRRR_HEADING, BRRR_ACCOUNT, BRRR_SUM,
                                    BRRR_LINE,        BRRR_EMPTY,   BRRR_PAGEBREAK, BRRR_END};
    // The K2 annual closing leaves only accounts free, the K2 interim one adds line, empty row and
    // page break, and K3 frees all but the end row. No window is needed, as the answer rests on
    // the row's kind and the company data.
    const Case cases[] = {
        {FRAMEWORK_K2, PERIODTYPE_ANNUAL, {BRRR_ACCOUNT}},
        {FRAMEWORK_K2, PERIODTYPE_INTERIM, {BRRR_ACCOUNT, BRRR_LINE, BRRR_EMPTY, BRRR_PAGEBREAK}},
        {FRAMEWORK_K3, PERIODTYPE_ANNUAL, {BRRR_TOP_HEADING, BRRR_HEADING, BRRR_ACCOUNT, BRRR_SUM, BRRR_LINE, BRRR_EMPTY,
                                BRRR_PAGEBREAK}},
    };
    for (const Case& c : cases) {
        GetBokfData().m_Framework = c.framework;
        GetBokfData().SetPeriodType(c.periodType);
        std::vector<int> draggable;
        for (int kind : kinds) {
            CBrRrMallNodeInfo row(1, "Rad", kind, 7);
            if (list.CanDrag(&row))
                draggable.push_back(kind);
        }
        EXPECT_EQ(draggable, c.draggable) << c.framework << " " << c.periodType;
    }
    EXPECT_FALSE(list.CanDrag(nullptr));
}

TEST_F(BrRrTreeListTest, DraggingAnAccountMovesItsNumberBetweenTheHeadingsIntervalsAndTellsThePage)
{
    CBrRrTreeNodePtrList& bs = BalanceSheet();
    Open();
    const int from = RowOf("1930 Konto 1930");
    const int to = RowOf("Bankmedel i utlandet");
    // Pointers to the rows are kept alongside the indices, since the checks after the drop are
    // about these two headings wherever they then stand in the list.
    CBrRrMallNodeInfo* cash = bs.FindRowByText("Kassa och bank");
    CBrRrMallNodeInfo* abroad = bs.FindRowByText("Bankmedel i utlandet");

    Drag(from, to);

    EXPECT_EQ(abroad->m_Intervals, "1930");
    // Taking 1930 out of the middle of 1910..1939 splits the interval in two, with both ends kept.
    EXPECT_EQ(cash->m_Intervals, "1910..1929,1931..1939");
    // The heading that receives the account is updated first, then the one that loses it: ids 105
    // and 102.
    EXPECT_EQ(statementHost.updated, (std::vector<uint32_t>{abroad->RowId(), cash->RowId()}));
    ASSERT_EQ(page.Count(kBrRrTreeListDropped), 1);
    for (const Notice& notice : page.notices)
        if (notice.message == kBrRrTreeListDropped) {
            EXPECT_EQ(notice.wParam, static_cast<WPARAM>(kListId));
            EXPECT_EQ(notice.lParam, reinterpret_cast<LPARAM>(&list));
            EXPECT_EQ(notice.dropIndex, from) << "the page reads the dragged row's index meanwhile";
        }
    EXPECT_EQ(list.DropIndex, -1);
    EXPECT_EQ(list.DragIndex, -1);
    EXPECT_EQ(list.DropTarget, nullptr);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // An account already in the target's intervals is not added again.
    abroad->m_Intervals = "1900..1999";
    Drag(RowOf("1930 Konto 1930"), RowOf("Bankmedel i utlandet"));
    EXPECT_EQ(abroad->m_Intervals, "1900..1999");
}

TEST_F(BrRrTreeListTest, ARefusedDropLeavesTheTemplateAndTellsThePageNothing)
{
    CBrRrTreeNodePtrList& bs = BalanceSheet();
    Open();
    CBrRrMallNodeInfo* cash = bs.FindRowByText("Kassa och bank");
    CBrRrMallNodeInfo* abroad = bs.FindRowByText("Bankmedel i utlandet");
    const CString cashBefore = cash->m_Intervals;
    const CString abroadBefore = abroad->m_Intervals;
    int asked = 0;
    // The list asks this once per drop, after letting go of the pointer and before touching the
    // intervals. Answering false drops the whole change, including the notice to the page.
    list.MayDrop = [&] {
        ++asked;
        EXPECT_EQ(cash->m_Intervals, cashBefore) << "asked before the change";
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << "a question box must not meet a captured pointer";
        return false;
    };
    Drag(RowOf("1930 Konto 1930"), RowOf("Bankmedel i utlandet"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(cash->m_Intervals, cashBefore);
    EXPECT_EQ(abroad->m_Intervals, abroadBefore);
    EXPECT_EQ(page.Count(kBrRrTreeListDropped), 0);
    EXPECT_EQ(list.DragIndex, -1);
    // A press and release on the same row is no drop: nothing is asked.
    Drag(RowOf("Bankmedel i utlandet"), RowOf("Bankmedel i utlandet"));
    EXPECT_EQ(asked, 1);
    // The function refers to local variables of the test, so it is removed before they go out of
    // scope.
    list.MayDrop = nullptr;
}

TEST_F(BrRrTreeListTest, AnAssetsAccountFindsNoTargetOnTheEquitySideNorItsOwnHeading)
{
    BalanceSheet();
    Open();
    // Setting the index by hand stands in for a press, so FindDropTarget can be asked about single
    // points without a drag under way.
    list.DragIndex = RowOf("1930 Konto 1930");
    struct Case
    {
        const char* over;
        bool allowSame;
        const char* target;
    };
    // The rows of the equity side are refused because the account comes from the assets side. The
    // sum row leads to its heading "Kassa och bank", where the account already belongs, so it
    // counts only when allowSame is true. "Inventarier" accepts 1930 although its own intervals
    // are 1220..1229.
    const Case cases[] = {
        {"Aktiekapital xx aktier", false, nullptr},
        {"2081 Konto 2081", false, nullptr},
        {"EGET KAPITAL OCH SKULDER", false, nullptr},
        {"Summa kassa och bank", false, nullptr},
        {"Summa kassa och bank", true, "Kassa och bank"},
        {"Omsättningstillgångar", false, nullptr},  // has headings below it
        {"Inventarier", false, "Inventarier"},
    };
    for (const Case& c : cases) {
        const CPoint p = PointOf(RowOf(c.over));
        CBrRrMallNodeInfo* target = list.FindDropTarget(c.allowSame, p.x, p.y);
        EXPECT_EQ(target ? std::string(target->m_text.GetString()) : std::string("-"),
                  c.target ? std::string(c.target) : std::string("-"))
            << c.over;
    }
    // Below the last item there is no target.
    RECT client{};
    list.GetClientRect(&client);
    EXPECT_EQ(list.FindDropTarget(true, 60, client.bottom - 1), nullptr);

    // Moving over the equity side shows the refusing cursor and dropping changes nothing.
    const std::string before = GetBalanceSheetTemplate().TemplateBytes();
    // Undoes the index set by hand, so that the press below starts a drag of its own.
    list.DragIndex = -1;
    const int from = RowOf("1930 Konto 1930");
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(PointOf(from)));
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(PointOf(RowOf("Aktiekapital xx aktier"))));
    // LoadCursor returns the same shared handle for a system cursor each time, so comparing
    // handles is enough.
    EXPECT_EQ(list.DragCursor, LoadCursor(nullptr, MAKEINTRESOURCE(kDropRefusedCursor)));
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(PointOf(RowOf("Inventarier"))));
    EXPECT_EQ(list.DragCursor, LoadCursor(nullptr, MAKEINTRESOURCE(kDropAllowedCursor)));
    // The last move was over an allowed row, but the release is over a refused one. The place of
    // the release decides, not the target found by the latest move.
    list.SendMessage(WM_LBUTTONUP, 0, At(PointOf(RowOf("Aktiekapital xx aktier"))));
    EXPECT_EQ(GetBalanceSheetTemplate().TemplateBytes(), before);
    EXPECT_EQ(page.Count(kBrRrTreeListDropped), 0);
}

TEST_F(BrRrTreeListTest, InAK2AnnualClosingAHeadingCannotBeDragged)
{
    BalanceSheet();
    GetBokfData().m_Framework = FRAMEWORK_K2;
    Open();
    const std::vector<std::string> before = Order();
    const int from = RowOf("Inventarier");
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(PointOf(from)));
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(PointOf(RowOf("Omsättningstillgångar"))));
    // Finding a place and being allowed to drag are separate questions. The target is set because
    // a level 2 heading fits under a level 1 one, and the cursor still refuses because of the K2
    // annual rule.
    EXPECT_NE(list.DropTarget, nullptr) << "the place itself would take the heading";
    EXPECT_EQ(list.DragCursor, LoadCursor(nullptr, MAKEINTRESOURCE(kDropRefusedCursor)));
    list.SendMessage(WM_LBUTTONUP, 0, At(PointOf(RowOf("Omsättningstillgångar"))));
    EXPECT_EQ(Order(), before);
    EXPECT_EQ(page.Count(kBrRrTreeListDropped), 0);
}

TEST_F(BrRrTreeListTest, AHeadingDroppedOnARowOneLevelAboveBecomesItsLastChild)
{
    BalanceSheet();
    Open();
    // The heading is at level 2 and the row at level 1, so it keeps its level and lands after
    // "Bankmedel i utlandet", the last row under the target.
    Drag(RowOf("Inventarier"), RowOf("Omsättningstillgångar"));
    EXPECT_EQ(Order(), (std::vector<std::string>{"TILLGÅNGAR/0", "Omsättningstillgångar/1", "Kassa och bank/2",
                                                 "1930 Konto 1930/3", "Summa kassa och bank/3",
                                                 "Bankmedel i utlandet/2", "Inventarier/2",
                                                 "Anläggningstillgångar/1", "/1", "SUMMA TILLGÅNGAR/0",
                                                 "EGET KAPITAL OCH SKULDER/0", "Aktiekapital xx aktier/1",
                                                 "2081 Konto 2081/2", "/0"}));
    EXPECT_EQ(page.Count(kBrRrTreeListDropped), 1);

    // A heading over a row that is not one level above it finds no place.
    list.DragIndex = RowOf("Kassa och bank");
    const CPoint p = PointOf(RowOf("TILLGÅNGAR"));
    EXPECT_EQ(list.FindDropTarget(false, p.x, p.y), nullptr);
    const CPoint q = PointOf(RowOf("1930 Konto 1930"));
    CBrRrMallNodeInfo* own = list.FindDropTarget(false, q.x, q.y);
    EXPECT_EQ(own, nullptr) << "its own row, seen through its account";
}

TEST_F(BrRrTreeListTest, ALineGoesAfterTheAccountsOfTheHeadingItIsDroppedOn)
{
    BalanceSheet();
    Open();
    // The line comes from level 1 and takes the level of the rows under its new heading: level 3
    // under a heading of level 2. It ends up after the sum row too.
    Drag(RowOf(""), RowOf("Kassa och bank"));
    const std::vector<std::string> order = Order();
    EXPECT_EQ(std::vector<std::string>(order.begin() + 2, order.begin() + 6),
              (std::vector<std::string>{"Kassa och bank/2", "1930 Konto 1930/3", "Summa kassa och bank/3", "/3"}));
}

TEST_F(BrRrTreeListTest, ADragBelowTheListScrollsByTheTimerUntilTheButtonIsReleased)
{
    CBrRrTreeNodePtrList& bs = GetBalanceSheetTemplate();
    Row(bs, 0, "TILLGÅNGAR", BRRR_TOP_HEADING)->m_AssetSide = true;
    // Enough headings to overfill the list box, so there is something to scroll to.
    for (int i = 0; i < 40; ++i)
        Row(bs, 1, ("Rubrik " + std::to_string(i)).c_str(), BRRR_HEADING);
    Row(bs, 0, "", BRRR_END);
    Open();
    // Turned on only after Open, so just the timer calls of the drag are counted.
    SetTimerRecordingForTests(true);
    RECT client{};
    list.GetClientRect(&client);
    ASSERT_EQ(list.GetTopIndex(), 0);

    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(PointOf(1)));
    // Five pixels below the client area. The first move out there scrolls one row at once and
    // starts the timer for the rest.
    list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(CPoint(60, client.bottom + 5)));
    EXPECT_EQ(list.GetTopIndex(), 1);
    // Taking the calls also empties the record, so the later check sees only the call that stops
    // the timer.
    std::vector<TimerCall> calls = TakeRecordedTimerCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, kDragScrollTimer);
    EXPECT_EQ(calls[0].elapseMs, 100u);
    EXPECT_FALSE(calls[0].kill);

    // The timer keeps scrolling while the pointer stays below.
    list.SendMessage(WM_TIMER, kDragScrollTimer, 0);
    list.SendMessage(WM_TIMER, kDragScrollTimer, 0);
    EXPECT_EQ(list.GetTopIndex(), 3);

    list.SendMessage(WM_LBUTTONUP, 0, At(CPoint(60, client.bottom + 5)));
    calls = TakeRecordedTimerCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].kill);
    // A tick may still be waiting when the timer is stopped, so a late one must do nothing.
    list.SendMessage(WM_TIMER, kDragScrollTimer, 0);
    EXPECT_EQ(list.GetTopIndex(), 3) << "no scrolling after the release";
}

// ---- Focus ------------------------------------------------------------------------------------------

TEST_F(BrRrTreeListTest, GettingTheFocusTellsThePageWithCodeSixAndTheListsId)
{
    BalanceSheet();
    Open();
    // The focus is first put elsewhere, so that giving it to the list is a real change. The
    // notices made on the way are then cleared.
    page.GetDlgItem(IDOK)->SetFocus();
    PumpGuiEvents();
    page.notices.clear();
    list.SetFocus();
    // The change of focus may need several rounds of events to come through. The limit keeps a
    // missing notice from hanging the test.
    for (int i = 0; i < 200 && page.Count(CPM_GOTFOCUS) == 0; ++i)
        PumpGuiEvents();
    ASSERT_GE(page.Count(CPM_GOTFOCUS), 1);
    // The code is in the high word and the control's id in the low word. Other focus notices may
    // be among those recorded, so the right code is searched for rather than expected first.
    for (const Notice& notice : page.notices)
        if (notice.message == CPM_GOTFOCUS && HIWORD(notice.wParam) == kTreeListFocusCode) {
            EXPECT_EQ(LOWORD(notice.wParam), kListId);
            return;
        }
    ADD_FAILURE() << "no focus notice with code 6";
}

// ---- The picture ------------------------------------------------------------------------------------

TEST_F(BrRrTreeListTest, SavesAPictureOfTheListWithRowsAndAmounts)
{
    BalanceSheet();
    Open();
    list.SetFocus();
    list.SetCurSel(RowOf("Kassa och bank"));
    list.Invalidate();
    PumpGuiEvents();
    CDialogDriver driver(page);
    // Only the saving is checked; the picture is there to be looked at.
    EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/tree-list.png"));
}

TEST_F(BrRrTreeListTest, TheScreenPrintLaysOutWholeRowsPerPageInArialTen)
{
    BalanceSheet();
    Open();
    // Turns pixels at 96 per inch into twips at 1440 per inch, with 48 added for rounding. A row
    // of 16 pixels becomes 240 twips.
    const int rowTwips = (list.GetItemHeight(0) * 1440 + 48) / 96;
    const int rows = list.GetCount();
    ASSERT_GE(rows, 6);
    // Room for five rows and a bit: parts start at 0, 5, 10 ...
    const CRect area(0, 0, 9000, rowTwips * 5 + rowTwips / 2);
    // Starts at -1, a value no part has, so that the first check shows that MeasureObject wrote to
    // it.
    int next = -1;
    EXPECT_TRUE(list.MeasureObject(0, area, 0, 0, &next));
    EXPECT_EQ(next, 5);
    EXPECT_TRUE(list.MeasureObject(0, area, 1, 5, &next));
    // A next start of 0 means that no rows are left after this part.
    EXPECT_EQ(next, rows > 10 ? 10 : 0);
    // Starting at the row count is past the last row, so there is nothing to lay out.
    EXPECT_FALSE(list.MeasureObject(0, area, 9, rows, &next));
    EXPECT_EQ(next, 0);

    auto device = std::make_unique<CTestDeviceContext>();
    CTestDeviceContext* raw = device.get();
    CDC dc(std::move(device));
    EXPECT_TRUE(list.DrawObject(&dc, 0, 0, area, 0, 0));
    CRect current;
    page.GetDlgItem(1102)->GetWindowRect(&current);
    list.ScreenToClient(&current);
    std::vector<std::string> texts;
    for (const CTestDCCall& call : raw->CallsOf("DrawText")) {
        texts.push_back(call.text.GetString());
        if (call.text == "12 345,50") {
            // The header is measured in screen pixels, so its edge goes through the same
            // conversion as the row height.
            EXPECT_EQ(call.rect.right, (current.right * 1440 + 48) / 96) << "under its header, scaled to twips";
        }
        EXPECT_STREQ(call.font.lfFaceName, "Arial");
        EXPECT_LE(call.rect.bottom, area.bottom);
    }
    // The first five rows and nothing of the sixth. The two upper headings have blank amounts and
    // give one text each.
    EXPECT_EQ(texts, (std::vector<std::string>{"TILLGÅNGAR", "Omsättningstillgångar", "Kassa och bank",
                                               "12 345,50", "8 000,00", "1930 Konto 1930", "12 345,50",
                                               "8 000,00", "Summa kassa och bank", "12 345,50", "8 000,00"}));
}

// ---- The printout -----------------------------------------------------------------------------------

class BrRrTreeListPrintTest : public BrRrTreeListTest
{
protected:
    // Lays out the list as a print job and returns its pages. The horizontal places at 0, 60 and
    // 100 percent are kept in m_x for the checks, and each run replaces those of the run before.
    std::vector<CPrintedPage> Run(int flags)
    {
        CPrintHandler job;
        job.AddWithHeader(&list, flags);
        job.AddPrintDataRef(&list, flags);
        std::vector<CPrintedPage> pages = Layout(job);
        for (int p : {0, 60, 100})
            m_x[p] = X(job, p);
        return pages;
    }
    std::map<int, int> m_x;
};

TEST_F(BrRrTreeListPrintTest, TheRowsPrintWithTheirIntervalsUnderTheTemplatesTitle)
{
    BalanceSheet();
    // The printout lists what the list shows: its rows rebuilt with every row shown.
    GetStatementContext().m_ShowAllRows = true;
    // Open is not called here: the rows are built from the template without a window.
    list.RebuildRows();
    const std::vector<CPrintedPage> pages = Run(0);
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& p = pages[0];
    EXPECT_TRUE(p.Has("Balansräkningsmall"));
    const CPlacedText* heading = p.Find("Rad");
    ASSERT_NE(heading, nullptr);
    EXPECT_NEAR(heading->rect.left, m_x[0], 30);
    const CPlacedText* intervals = p.Find("Baskontointervall");
    ASSERT_NE(intervals, nullptr);
    EXPECT_NEAR(intervals->rect.right, m_x[100], 30);
    const CPlacedText* cash = p.Find("Kassa och bank");
    ASSERT_NE(cash, nullptr);
    bool cashIntervals = false;
    // The interval text must stand on the same printed line as its heading, not just somewhere on
    // the page.
    for (const CPlacedText* t : p.LineOf(*cash))
        if (t->text == "1910..1939") {
            cashIntervals = true;
            EXPECT_NEAR(t->rect.right, m_x[100], 30);
        }
    EXPECT_TRUE(cashIntervals);
    EXPECT_TRUE(p.Has("Bankmedel i utlandet"));
    EXPECT_FALSE(p.Has("1930 Konto 1930")) << "account rows are not printed";

    // The income statement's title.
    list.IsBalanceSheet = 0;
    Row(GetIncomeStatementTemplate(), 0, "RESULTATRÄKNING", BRRR_TOP_HEADING);
    Row(GetIncomeStatementTemplate(), 0, "", BRRR_END);
    const std::vector<CPrintedPage> income = Run(1);
    ASSERT_FALSE(income.empty());
    EXPECT_TRUE(income[0].Has("Resultaträkningsmall"));
    EXPECT_TRUE(income[0].Has("RESULTATRÄKNING"));
}

TEST_F(BrRrTreeListPrintTest, WithShowAllRowsOffOnlyUsedRowsPrintAndLongIntervalsWrap)
{
    CBrRrTreeNodePtrList& bs = BalanceSheet();
    std::string many;
    // Gives "1910,1911" and so on up to 1921, twelve numbers in 59 characters. Account 1930 is no
    // longer among them, but its row still stands under the heading, which is expected to print.
    for (int i = 0; i < 12; ++i)
        many += (i ? "," : "") + std::to_string(1910 + i);
    bs.FindRowByText("Kassa och bank")->m_Intervals = many.c_str();
    GetStatementContext().m_ShowAllRows = false;
    const std::vector<CPrintedPage> pages = Run(0);
    ASSERT_EQ(pages.size(), 1u);
    const CPrintedPage& p = pages[0];
    EXPECT_TRUE(p.Has("Kassa och bank"));
    EXPECT_TRUE(p.Has("Summa kassa och bank"));
    EXPECT_FALSE(p.Has("Bankmedel i utlandet")) << "a heading with nothing under it";
    // Has intervals but no account under it, and intervals alone do not make a row count as used.
    EXPECT_FALSE(p.Has("Inventarier"));
    // The long intervals wrap in their block from 60 to 100 percent.
    bool wrapped = false;
    for (const CPlacedText& t : p.texts)
        if (t.text.Find("1910,1911") == 0) {
            wrapped = true;
            EXPECT_GE(t.rect.left, m_x[60] - 30);
        }
    EXPECT_TRUE(wrapped);
}

} // namespace
