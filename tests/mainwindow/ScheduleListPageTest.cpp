/*
 * Drives the schedule list page through its windows, with selections, command messages and direct
 * calls on the dialog. The fixture fills the global schedule tree with ten nodes and opens the
 * page on it; the tests then read back row order, numbers, open schedule windows and message
 * boxes. Tree, closing data, hosts, menu hook and key state belong to the process, so what a test
 * swaps in has to be taken out again. Small classes here replace the data host, the schedule host
 * and the account services, so that a test can fix an answer or record a call.
 */
#include "PageViewTestSupport.h"
#include "ScheduleTreeTestSupport.h"

#include "app/PageViewTable.h"
#include "data/DataHost.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "pages/accounts/TransDialogView.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "platform/gui/GridKit.h"
#include "mainwindow/ArdenoBilDlg.h"
#include "mainwindow/ArdenoMDIChildWnd.h"
#include "mainwindow/ScheduleRemoval.h"
#include "platform/gui/Menu.h"
#include "platform/gui/SystemInfo.h"
#include "pages/schedules/window/BlkView.h"
#include "pages/schedules/window/ScheduleWindow.h"
#include "ui/dialogs/RButtonMenu.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixes the first part of the path at 12000, so that the fixture, the tests and the recording
// navigator below reach a page by the same path.
CIntPairRecord PathTo(int page)
{
    return PagePath(12000, page);
}

// Differs from the plain data host in the write access alone, so a command that goes off under it
// went off for that reason.
class CReadOnlyDataHost : public CDataHost
{
public:
    bool HasWriteAccess() const override { return false; }
};

// The transaction dialog's proposal, recorded.
class CRecordingProposals : public CAccountPageServices
{
public:
    // Keeps the text and ignores the rows: the tests care about which title was proposed and
    // whether the call came at all, which the length of texts shows.
    int ProposeClosingTransaction(std::vector<CTransProposalRow>&, const CString& text) override
    {
        texts.push_back(text.GetString());
        return answer;
    }
    std::vector<std::string> texts;
    // What the proposal returns to the page: with 1 the schedule is marked as proposed, with 2 it
    // stays unmarked.
    int answer = 1;
};

// Each test gets a fresh tree and an open page. The node pointers below point into the global
// tree, so one whose schedule a test has removed is not to be used again in that test.
class ScheduleListPageTest : public ::testing::Test, public CScheduleTreeFixture
{
protected:
    // A failed ASSERT here leaves SetUp and skips the test's body, so the bodies can use view and
    // dialog without checking them. TearDown still runs then.
    void SetUp() override
    {
        ASSERT_TRUE(harness.Start(u8""));
        SetUpTree();
        GetStartupRegistry().RegisterService<CAccountPageServices>(&proposals);
        // Fully expanded, the rows are 0 br, 1 cash, 2 cashList, 3 bankList, 4 receivables, 5
        // customers, 6 payables, 7 rr, 8 sales, 9 salesList. The tests select by these row numbers
        // and compare whole counts, so a node added here shifts them. payables is left without
        // schedules on purpose: the filter test needs an empty main schedule.
        br = Group("BR Bokslutsbilagor");
        cash = Main(10, "Kassa och bank");
        cashList = Schedule(cash, "Kassa specifikation");
        bankList = Schedule(cash, "Bank");
        receivables = Main(11, "Kundfordringar");
        customers = Schedule(receivables, "Kundreskontra");
        payables = Main(12, "Leverantörsskulder");
        rr = Group("RR Bokslutsbilagor");
        sales = Main(50, "Nettoomsättning");
        salesList = Schedule(sales, "Försäljning");
        view = harness.Open(RUNTIME_CLASS(CBilageListDialogView));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->ShowPage(PathTo(kSchedulesPage)));
        dialog = view->GetListDialog();
        ASSERT_TRUE(dialog && dialog->m_hWnd);
        PumpGuiEvents();
    }
    // The hook and the Enter key are cleared first, since a test that stopped at an ASSERT may
    // have left them set. The schedule windows are closed while the main frame still exists,
    // because they are found through it, and the tree goes last, after the windows that show its
    // nodes.
    void TearDown() override
    {
        SetPopupMenuHook(nullptr);
        SetKeyDown(VK_RETURN, false);
        CloseScheduleWindows();
        harness.Stop();
        ResetScheduleWindow();
        TearDownTree();
    }
    // Counts by class, so the frame around the list page does not count: with only the list open
    // the result is 0.
    int ScheduleWindowCount()
    {
        int n = 0;
        for (CMDIChildWnd* child : harness.Frame()->GetChildren())
            if (dynamic_cast<CArdenoMDIChildWnd*>(child))
                ++n;
        return n;
    }
    // Null when the active child is of another class, so the tests check it before use.
    CArdenoMDIChildWnd* ActiveScheduleWindow()
    {
        return dynamic_cast<CArdenoMDIChildWnd*>(harness.Frame()->MDIGetActive());
    }
    void CloseScheduleWindows()
    {
        // A copy of the list, as closing a window changes the frame's children and would upset a
        // loop over the list itself.
        const std::vector<CMDIChildWnd*> children = harness.Frame()->GetChildren();
        for (CMDIChildWnd* child : children)
            if (dynamic_cast<CArdenoMDIChildWnd*>(child))
                child->SendMessage(WM_CLOSE, 0, 0);
        // Lets the events that follow the closing be handled, so that a count taken right after is
        // of the windows really left.
        PumpGuiEvents();
    }
    CArdenosBilTreeList& Tree() { return dialog->Tree(); }
    // Reads the tree itself and not the rows of the list box, so nodes under a collapsed main
    // schedule are included and the indexes hold whatever is expanded.
    std::vector<std::string> Order()
    {
        std::vector<std::string> texts;
        CTreeNodePtrList& tree = GetScheduleTree();
        for (int i = 0; i < tree.GetCount(); ++i)
            texts.push_back(tree.GetAt(i)->m_text.GetString());
        return texts;
    }
    bool Update(UINT id) { return harness.Update(view, id); }
    void Screenshot(CWnd& window, const char* name) { harness.Screenshot(window, name); }

    CPageViewHarness<CBilageListDialogView> harness;
    CRecordingProposals proposals;
    CBilageListDialogView* view = nullptr;
    CArdenoBilDlg* dialog = nullptr;
    CBilageNodeInfo *br = nullptr, *cash = nullptr, *cashList = nullptr, *bankList = nullptr;
    CBilageNodeInfo *receivables = nullptr, *customers = nullptr, *payables = nullptr, *rr = nullptr;
    CBilageNodeInfo *sales = nullptr, *salesList = nullptr;
};

TEST_F(ScheduleListPageTest, TheListShowsTheTreeWithItsNumbersAndTheHeaderButtons)
{
    // The numbers run on from one main schedule to the next and over the group border: 1 and 2
    // under cash, 3 under receivables, 4 under sales in the other group.
    EXPECT_EQ(view->GetDocument()->GetTitle(), CString("Bokslut - Bilagor"));
    EXPECT_EQ(Number(cashList), "1");
    EXPECT_EQ(Number(bankList), "2");
    EXPECT_EQ(Number(customers), "3");
    EXPECT_EQ(Number(salesList), "4");
    // The ten nodes less the two groups: four main schedules and four schedules.
    EXPECT_EQ(dialog->GetScheduleNodeCount(), 8);
    // The groups and the expanded main schedules with their schedules.
    EXPECT_EQ(Tree().GetNodeAt(0), br);
    EXPECT_EQ(Tree().GetNodeAt(1), cash);
    EXPECT_EQ(Tree().GetNodeAt(2), cashList);
    // Tabs divide the row into five columns. Here the title comes first, the number fourth, and
    // the other three are empty.
    EXPECT_EQ(CArdenosBilTreeList::BuildRowText(cashList), CString("Kassa specifikation\t\t\t1\t"));
    for (int id : {40800, 40801, 40827, 33125, 32883, 45002, 33033, 8031})
        EXPECT_TRUE(view->GetDlgItem(id) && view->GetDlgItem(id)->IsWindowVisible()) << id;
    // Passes both when the control is missing and when it exists but is hidden.
    EXPECT_FALSE(view->GetDlgItem(33124) && view->GetDlgItem(33124)->IsWindowVisible());
    CString caption;
    view->GetDlgItem(40827)->GetWindowText(caption);
    EXPECT_NE(caption.Find("Visa bilaga"), -1);
    Tree().SetCurSel(2);
    if (CFrameWnd* frame = view->GetParentFrame())
        frame->MoveWindow(0, 0, 980, 620);
    Screenshot(*view, "bilagor.png");
}

TEST_F(ScheduleListPageTest, TheShortcutMenuOffersTheSixScheduleCommandsOnAScheduleRowOnly)
{
    struct Case
    {
        // Row 0 is a group and gets no items; row 2 is a schedule and row 1 a main schedule, and
        // both get six. The third case coming after the second also shows that items do not pile
        // up from one menu to the next.
        int row;
        int items;
    } cases[] = {{0, 0}, {2, 6}, {1, 6}};
    for (const Case& c : cases) {
        CRButtonMenu* menu = GetRButtonMenu(&Tree(), 1, 1);
        ASSERT_NE(menu, nullptr);
        Tree().PrepareContextMenu(menu, c.row, CPoint(1, 1));
        EXPECT_EQ(menu->HasItems() ? menu->menu.GetMenuItemCount() : 0, c.items) << c.row;
        if (c.items) {
            CString text;
            // By position the count starts at 0, so this is the third item of the menu.
            menu->menu.GetMenuString(2, text, MF_BYPOSITION);
            EXPECT_NE(text.Find("Ta bort bilaga"), -1);
        }
    }
}

TEST_F(ScheduleListPageTest, MovingStopsAtTheEdgesOfTheParentAndTheGroup)
{
    const std::vector<std::string> before = Order();
    // Up on the first schedule under a main schedule: its parent comes first.
    Tree().SelectNode(cashList);
    dialog->SendMessage(WM_COMMAND, IDC_SCHEDULE_MOVE_UP, 0);
    // Comparing all ten texts shows that nothing else in the tree moved either.
    EXPECT_EQ(Order(), before);
    // Down on the last schedule of the group.
    Tree().SelectNode(customers);
    // The node after customers is payables, a main schedule, so there is no neighbour under the
    // same parent to change places with.
    dialog->SendMessage(WM_COMMAND, IDC_SCHEDULE_MOVE_DOWN, 0);
    EXPECT_EQ(Order(), before);
    // Down on the first of two swaps them and numbers them again.
    Tree().SelectNode(cashList);
    dialog->SendMessage(WM_COMMAND, IDC_SCHEDULE_MOVE_DOWN, 0);
    EXPECT_EQ(Order()[2], "Bank");
    EXPECT_EQ(Order()[3], "Kassa specifikation");
    // Numbers follow the place and not the schedule: bankList, now at index 2, takes the 1 that
    // cashList had, and cashList at index 3 takes the 2.
    EXPECT_EQ(Number(bankList), "1");
    EXPECT_EQ(Number(cashList), "2");
    EXPECT_TRUE(GetBokfData().IsModified());
    // And up again.
    Tree().SelectNode(cashList);
    dialog->SendMessage(WM_COMMAND, IDC_SCHEDULE_MOVE_UP, 0);
    EXPECT_EQ(Order(), before);
}

TEST_F(ScheduleListPageTest, MainSchedulesOnlyCollapsesThemAndKeepsTheGroupsOpen)
{
    dialog->SendMessage(CPM_LINKCLICKED, IDC_MAIN_ONLY, 0);
    EXPECT_TRUE(br->m_expanded);
    EXPECT_TRUE(rr->m_expanded);
    EXPECT_FALSE(cash->m_expanded);
    EXPECT_FALSE(cashList->m_shown);
    // Two groups and four main schedules are left; the four schedules below them lose their rows.
    // Expanding everything brings the count back to 10.
    EXPECT_EQ(Tree().GetCount(), 6);
    dialog->SendMessage(CPM_LINKCLICKED, IDC_EXPAND_ALL, 0);
    EXPECT_EQ(Tree().GetCount(), 10);
}

TEST_F(ScheduleListPageTest, TheFilterRadioHidesAndRenumbers)
{
    // The test sets the filter in the context, where the dialog reads it, and then applies it.
    // payables has neither schedules nor a creation mark and so counts as unused, while
    // receivables is kept by its one schedule.
    GetScheduleTreeContext().filter = SCHEDULE_FILTER_USED;
    dialog->ApplyFilter();
    // The empty main schedule has no row.
    EXPECT_EQ(Tree().FindNodeRow(payables), -1);
    EXPECT_NE(Tree().FindNodeRow(receivables), -1);
    GetScheduleTreeContext().filter = SCHEDULE_FILTER_ALL;
    dialog->ApplyFilter();
    EXPECT_NE(Tree().FindNodeRow(payables), -1);
}

TEST_F(ScheduleListPageTest, OpeningTheFirstOpensTheSecondRowAndLeavingThePageClosesEveryScheduleWindow)
{
    // A selection away from the top, to show that opening the first does not start from it. Row 0
    // is a group with no schedule to open, so the selection ends on row 1.
    Tree().SetCurSel(4);
    EXPECT_EQ(dialog->OpenScheduleAt(0), 1);
    EXPECT_EQ(dialog->GetCurSel(), 1);
    PumpGuiEvents();
    EXPECT_EQ(ScheduleWindowCount(), 1);
    Tree().SetCurSel(2);
    // With -1 the row is taken from the selection, here row 2. The result is 1 when a schedule was
    // opened and 0 when there was nothing to open.
    EXPECT_EQ(dialog->OpenScheduleOfRow(-1), 1);
    PumpGuiEvents();
    EXPECT_EQ(ScheduleWindowCount(), 2);
    // No selection: nothing.
    Tree().SetCurSel(-1);
    EXPECT_EQ(dialog->OpenScheduleAt(1), 0);
    // Closing the page takes both schedule windows with it and clears the pointer to the open list
    // dialog. The fixture's dialog pointer is not to be used after this.
    ASSERT_TRUE(view->ClosePageDialog());
    PumpGuiEvents();
    EXPECT_EQ(ScheduleWindowCount(), 0);
    EXPECT_EQ(GetOpenScheduleListDialog(), nullptr);
}

TEST_F(ScheduleListPageTest, RemovingASchedule)
{
    // A group is refused without a question.
    EXPECT_FALSE(ConfirmAndDeleteSchedule(br, true));
    EXPECT_TRUE(boxes.Shown().empty());
    // "Nej" keeps it.
    boxes.QueueButton(2);
    EXPECT_FALSE(ConfirmAndDeleteSchedule(cash, true));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), CString("Ska 'Kassa och bank' och dess underbilagor tas bort?"));
    EXPECT_EQ(boxes.Shown().back().defaultButton, 2);

    // Cleared so that the check after the removal shows the removal itself setting it.
    GetBokfData().SetModified(false);
    // Taken before the removal, so that the lookup afterwards does not go through cashList.
    const int type = cashList->m_scheduleType, id = cashList->m_nodeId;
    boxes.QueueButton(1);
    EXPECT_TRUE(ConfirmAndDeleteSchedule(cashList, true));
    EXPECT_EQ(boxes.LastText(), CString("Ska 'Kassa specifikation' tas bort?"));
    EXPECT_EQ(GetScheduleCollection().FindBlockByNodeId(type, id), nullptr);
    EXPECT_EQ(Number(bankList), "1");
    EXPECT_TRUE(GetBokfData().IsModified());

    // The last schedule under the income-statement group takes the group with it.
    EXPECT_TRUE(ConfirmAndDeleteSchedule(sales, false));
    // Compares texts rather than looking for rr, as that node is expected to be gone. The second
    // argument false above skipped the question, so no button had to be queued.
    for (const std::string& text : Order())
        EXPECT_NE(text, "RR Bokslutsbilagor");
}

// The navigator of the test: page 12002 shows the view's page.
class CPageShowingHost : public CScheduleHost
{
public:
    // Records the page asked for, and also shows it when a view is set; a removal that needs the
    // list dialog then finds it open when this returns.
    void ShowNavigatorPage(int pageId) override
    {
        pages.push_back(pageId);
        if (view)
            view->ShowPage(PathTo(pageId));
    }
    CBilageListDialogView* view = nullptr;
    std::vector<int> pages;
};

TEST_F(ScheduleListPageTest, RemovingWithThePageClosedShowsThePageFirst)
{
    ASSERT_TRUE(view->ClosePageDialog());
    CPageShowingHost pages;
    pages.view = view;
    // The host is a local object, so the previous one is put back before the test ends. Between
    // the two calls only EXPECT is used, which does not leave the function on a failure.
    CScheduleHost* before = SetScheduleHost(&pages);
    CBilageNodeInfo* node = customers;
    EXPECT_TRUE(ConfirmAndDeleteSchedule(node, false));
    EXPECT_EQ(pages.pages, std::vector<int>{kSchedulesPage});
    SetScheduleHost(before);
}

TEST_F(ScheduleListPageTest, TheRecentSchedulesOpenAtOnceWhenThereIsOneAndListFiveOfSix)
{
    CBokfData& data = GetBokfData();
    // Empties the list first, so that the single pair added below is the only one and the case of
    // one recent schedule is really met.
    while (data.GetIdPairCount() > 0)
        data.RemoveIdPair(data.GetIdPair(0).first, data.GetIdPair(0).second);
    int menus = 0, items = 0;
    // Counts instead of showing a menu, and answers 0, which chooses nothing. The menu of five
    // therefore opens no window, and the count of 0 at the end can hold.
    SetPopupMenuHook([&](CMenu& menu, CWnd*) -> UINT {
        ++menus;
        items = menu.GetMenuItemCount();
        return 0;
    });
    CBlkData2* cashSchedule = Of(cashList);
    data.AddIdPair(cashSchedule->GetTypeIndex(), cashSchedule->GetInstance());
    view->SendMessage(WM_COMMAND, ID_RECENT_SCHEDULES, 0);
    PumpGuiEvents();
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(ScheduleWindowCount(), 1);
    CloseScheduleWindows();

    // Five more on top of cashList make at least six, one more than the menu offers.
    for (CBilageNodeInfo* node : {bankList, customers, salesList, cash, receivables})
        data.AddIdPair(Of(node)->GetTypeIndex(), Of(node)->GetInstance());
    ASSERT_GE(data.GetIdPairCount(), 6);
    view->SendMessage(WM_COMMAND, ID_RECENT_SCHEDULES, 0);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(items, 5);

    // A removed schedule leaves the list; the others keep pointing at their schedules.
    CBlkData2* bank = Of(bankList);
    // Only the type is kept from before the removal. The instance is read from the schedule
    // afterwards, so the check holds even if removing cashList shifts the instances of its type.
    const int bankType = bank->GetTypeIndex();
    ASSERT_TRUE(ConfirmAndDeleteSchedule(cashList, false));
    for (int i = 0; i < data.GetIdPairCount(); ++i)
        EXPECT_NE(data.GetIdPair(i).second >= 0 ? GetScheduleCollection().GetBlockInstance(data.GetIdPair(i).first, data.GetIdPair(i).second) : nullptr,
                  nullptr) << i;
    bool bankListed = false;
    for (int i = 0; i < data.GetIdPairCount(); ++i)
        bankListed |= data.GetIdPair(i) == std::make_pair(bankType, bank->GetInstance());
    EXPECT_TRUE(bankListed);
    // One that is gone is forgotten and opens nothing.
    data.AddIdPair(kAmountListType, 99);
    // Index 0 is the newest entry, here the pair just added. Its instance 99 does not exist, so no
    // window opens and the pair leaves the front of the list.
    OpenRecentSchedule(0);
    PumpGuiEvents();
    EXPECT_EQ(ScheduleWindowCount(), 0);
    EXPECT_NE(data.GetIdPair(0), std::make_pair(kAmountListType, 99));
}

TEST_F(ScheduleListPageTest, TheRowCommandsFollowTheSelectionAndTheWriteAccess)
{
    Tree().SetCurSel(-1);
    // Without a selection the step to the previous row is still offered; on row 0 it is not, as
    // there is nothing above.
    EXPECT_TRUE(Update(ID_ROW_PREVIOUS));
    Tree().SetCurSel(0);
    EXPECT_FALSE(Update(ID_ROW_PREVIOUS));
    EXPECT_FALSE(Update(40803));
    Tree().SetCurSel(2);
    EXPECT_TRUE(Update(ID_ROW_PREVIOUS));
    EXPECT_TRUE(Update(ID_ROW_NEXT));
    EXPECT_TRUE(Update(40803));
    EXPECT_TRUE(Update(40801));
    Tree().SetCurSel(Tree().GetCount() - 1);
    EXPECT_FALSE(Update(ID_ROW_LAST));
    CReadOnlyDataHost readOnly;
    CDataHost* before = SetDataHost(&readOnly);
    // Row 2 again, where 40803 was on a moment ago, so the write access is the only thing that
    // differs.
    Tree().SetCurSel(2);
    EXPECT_FALSE(Update(40803));
    SetDataHost(before);
}

TEST_F(ScheduleListPageTest, ChoosingBilagorAgainAfterAScheduleWindowReopensTheMostRecent)
{
    Tree().SetCurSel(2);
    dialog->OpenScheduleOfRow(-1);
    PumpGuiEvents();
    CArdenoMDIChildWnd* window = ActiveScheduleWindow();
    ASSERT_NE(window, nullptr);
    // Calls the activation handler directly, so the result does not depend on the order in which
    // the window system delivers its events. With a schedule window active the list no longer
    // counts as shown.
    window->OnMDIActivate(TRUE, window, nullptr);
    EXPECT_FALSE(view->IsListShown());
    // Makes bankList the most recent without opening it. Showing the page again then opens its
    // window beside that of cashList, which gives two.
    GetBokfData().OnScheduleOpened(Of(bankList)->GetTypeIndex(), Of(bankList)->GetInstance());
    ASSERT_TRUE(view->ShowPage(PathTo(kSchedulesPage)));
    PumpGuiEvents();
    EXPECT_EQ(ScheduleWindowCount(), 2);
    // With the list in front again the tree stays.
    CloseScheduleWindows();
    view->SetListShown(true);
    ASSERT_TRUE(view->ShowPage(PathTo(kSchedulesPage)));
    PumpGuiEvents();
    EXPECT_EQ(ScheduleWindowCount(), 0);
}

TEST_F(ScheduleListPageTest, TheScheduleWindowHasTheBandThePickerAndMarksDoneBackAndForth)
{
    Tree().SelectNode(cashList);
    ASSERT_TRUE(OpenScheduleOfNode(cashList));
    PumpGuiEvents();
    CArdenoMDIChildWnd* window = ActiveScheduleWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetPicker(), nullptr);
    // 8031 is the picker, as the messages further down show; the window answers 1 for it and 0 for
    // 8032.
    EXPECT_EQ(window->SendMessage(CPM_QUERYCHANGE, 8031, 0), 1);
    EXPECT_EQ(window->SendMessage(CPM_QUERYCHANGE, 8032, 0), 0);
    window->MoveWindow(0, 0, 900, 500);
    Screenshot(*window, "schedule-window.png");

    // Klarmarkera twice: done, then none again.
    CBlkStatus& status = Of(cashList)->GetStatus();
    window->SendMessage(WM_COMMAND, ID_MARK_SCHEDULE_DONE, 0);
    EXPECT_EQ(status.GetStatus(), STATUS_DONE);
    window->SendMessage(WM_COMMAND, ID_MARK_SCHEDULE_DONE, 0);
    EXPECT_EQ(status.GetStatus(), STATUS_NONE);

    // The picker with Enter opens the schedule of the chosen entry and is emptied.
    CPDialogCombo* picker = window->GetPicker();
    // The picker's value is the node's id in digits, neither the title nor the schedule number.
    picker->SetSelectedText(CString(std::to_string(customers->m_nodeId).c_str()));
    // The picker acts on the end of editing while Enter is held down. The key state is set by hand
    // and released at once, so that later messages do not see it.
    SetKeyDown(VK_RETURN, true);
    EXPECT_EQ(window->SendMessage(CPM_EDITDONE, 8031, 0), 1);
    SetKeyDown(VK_RETURN, false);
    PumpGuiEvents();
    EXPECT_EQ(ScheduleWindowCount(), 2);
    EXPECT_EQ(picker->GetSelectedText(), CString());
    // A number naming no node opens nothing.
    picker->SetSelectedText("999");
    SetKeyDown(VK_RETURN, true);
    window->SendMessage(CPM_EDITDONE, 8031, 0);
    SetKeyDown(VK_RETURN, false);
    PumpGuiEvents();
    EXPECT_EQ(ScheduleWindowCount(), 2);
}

TEST_F(ScheduleListPageTest, ProposingATransactionTakesTheTitleWithoutItsDescribingWords)
{
    Tree().SelectNode(cashList);
    // The answer that leaves the schedule unmarked comes first; after the other one the mark would
    // already be set and the check for no mark could not pass.
    proposals.answer = 2;
    view->SendMessage(WM_COMMAND, ID_PROPOSE_TRANSACTION, 0);
    ASSERT_EQ(proposals.texts, std::vector<std::string>{"Kassa"});
    EXPECT_FALSE(Of(cashList)->IsTransactionProposed());
    proposals.answer = 1;
    view->SendMessage(WM_COMMAND, ID_PROPOSE_TRANSACTION, 0);
    EXPECT_TRUE(Of(cashList)->IsTransactionProposed());
}

} // namespace

namespace {

TEST_F(ScheduleListPageTest, ProposingWhileATransactionIsBeingEnteredOnlySaysSo)
{
    RegisterGridKitClass();
    GetAccountPagesContext().askBeforeStartModify = [] { return false; };
    // The transactions page with a new transaction being typed.
    CMultiDocTemplate transactions(2, RUNTIME_CLASS(CDialogDoc), RUNTIME_CLASS(CPMDIChildWnd),
                                   RUNTIME_CLASS(CTransDialogView));
    CDocument* document = transactions.OpenDocumentFile(nullptr, TRUE);
    ASSERT_TRUE(document && !document->GetViews().empty());
    auto* page = static_cast<CTransDialogView*>(document->GetViews().front());
    PumpGuiEvents();
    CIntPairRecord path;
    path.words[0] = kTransPageId;
    path.words[1] = -1;
    ASSERT_TRUE(page->ShowPage(path));
    page->CreateTransaction();
    ASSERT_NE(page->EditDialog(), nullptr);
    // Typing makes the page count as changing. The ASSERT after it secures this state, without
    // which the proposal would go through as usual.
    CDialogDriver(*page->EditDialog()).Type(IDC_TRANS_TEXT, "Periodisering");
    ASSERT_TRUE(IsTransactionPageChanging());

    Tree().SelectNode(cashList);
    view->SendMessage(WM_COMMAND, ID_PROPOSE_TRANSACTION, 0);
    EXPECT_TRUE(proposals.texts.empty());
    EXPECT_FALSE(Of(cashList)->IsTransactionProposed());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(std::string(boxes.LastText()),
              "Inmatning eller ändring av en bokslutstransaktion pågår för närvarande i ett annat fönster.\n\n"
              "Avsluta denna transaktion och välj sedan föreslå igen.\n");
    EXPECT_EQ(boxes.Shown().back().labels, std::vector<CString>{CString("OK")});

    // The typed transaction was never finished, so closing its page could ask about it; the flag
    // keeps that question away and is reset straight after. The context and the transaction store
    // are shared with later tests and are therefore emptied too.
    GetAppRuntime().suppressLeaveQuestions = true;
    transactions.CloseAllDocuments(TRUE);
    PumpGuiEvents();
    GetAppRuntime().suppressLeaveQuestions = false;
    ResetAccountPagesContext();
    GetClosingTransStore().Clear();
}

} // namespace

namespace {

// The account dialog's choice, with the text it was preset with.
class CPickingAccounts : public CRecordingProposals
{
public:
    // Answers 1930 whatever it is asked and keeps the preset text. Deriving from the recorder
    // means it can take over the whole service, proposals included.
    bool PickAccount(const CString& prefill, CString& chosen) override
    {
        presets.push_back(prefill.GetString());
        chosen = "1930";
        return true;
    }
    std::vector<std::string> presets;
};

TEST_F(ScheduleListPageTest, TheChosenAccountGoesIntoTheAccountFieldOfTheActiveScheduleWindow)
{
    GetKontoHanterare().GetOrCreateAccount(1910);
    GetKontoHanterare().GetOrCreateAccount(1930);
    CBlkData2* schedule = Of(cashList);
    ASSERT_TRUE(schedule->SetFieldText(HDR_ACCOUNT, "1910", 1));
    // A field that holds no account takes none.
    EXPECT_FALSE(ApplyAccountToScheduleRow(schedule, HDR_TITLE, "1930"));
    EXPECT_EQ(std::string(CString(schedule->m_title)), "Kassa specifikation");

    CPickingAccounts accounts;
    GetStartupRegistry().ReplaceService<CAccountPageServices>(&accounts);
    ASSERT_TRUE(OpenScheduleOfNode(cashList));
    PumpGuiEvents();
    CArdenoMDIChildWnd* window = ActiveScheduleWindow();
    ASSERT_NE(window, nullptr);
    auto* scheduleView = dynamic_cast<CBlkView*>(window->GetActiveView());
    ASSERT_NE(scheduleView, nullptr);
    // OnSelectAccount takes no arguments: it works from the active schedule window and the current
    // field of its view, so both must be in place before the call.
    scheduleView->SetCurrentField(HDR_ACCOUNT);
    OnSelectAccount();
    EXPECT_EQ(accounts.presets, std::vector<std::string>{"1910"});
    int kind = 0, width = 0;
    char text[20] = {};
    ASSERT_TRUE(schedule->GetFieldValue(HDR_ACCOUNT, kind, width, text, sizeof text));
    EXPECT_STREQ(text, "1930");
    // On a field without an account no dialog opens.
    scheduleView->SetCurrentField(HDR_TITLE);
    OnSelectAccount();
    EXPECT_EQ(accounts.presets.size(), 1u);
    // accounts is a local object, so the registry gets the fixture's recorder back before it goes.
    GetStartupRegistry().ReplaceService<CAccountPageServices>(&proposals);
}

} // namespace
