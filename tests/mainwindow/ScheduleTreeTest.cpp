/*
 * Checks the schedule tree from its building to its display, at first without windows. Tests of
 * the first fixture set a filter or an option in the shared tree context, number the tree and read
 * back numbers, visibility, icons and texts. A second fixture writes demo schedules to a closing
 * file and reads them again, and a third opens a simulated closing and compares the rows' balance
 * column with the ledger. Changing the context does not by itself change a number: hidden numbers
 * have to be cleared and the tree numbered again first.
 */
#include "PageViewTestSupport.h"
#include "ScheduleTreeTestSupport.h"
#include "SimulationClosing.h"

#include "../platform/os/TempHome.h"
#include "../schedules/framework/ClosingFileTestSupport.h"
#include "data/ActionListSection.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "mainwindow/ArdenoBilDlg.h"
#include "values/StrFormat.h"

#include <gtest/gtest.h>


namespace {

// Needs no window: it works on the global tree, with the statement rows and the scripted message
// boxes of the base fixture.
class ScheduleTreeTest : public ::testing::Test, public CScheduleTreeFixture
{
protected:
    void SetUp() override { SetUpTree(); }
    void TearDown() override { TearDownTree(); }

    // Two main schedules with two and one schedules, a sub-schedule under the second schedule.
    void BuildBalanceSheet()
    {
        // The order of the calls is the order in the tree, and each main schedule belongs to the
        // group made before it. The expected number lists rely on this order.
        br = Group("BR Bokslutsbilagor");
        cash = Main(10, "Kassa och bank");
        s1 = Schedule(cash, "Kassa");
        s2 = Schedule(cash, "Bank");
        s2a = Schedule(s2, "Bank, konto 2");
        receivables = Main(11, "Kundfordringar");
        s3 = Schedule(receivables, "Kundreskontra");
    }
    // The six nodes in tree order, the group left out. Positions 0 and 4 are the main schedules
    // and stay empty strings as long as these are not numbered.
    std::vector<std::string> Numbers()
    {
        std::vector<std::string> out;
        for (const CBilageNodeInfo* node : {cash, s1, s2, s2a, receivables, s3})
            out.push_back(Number(node));
        return out;
    }

    CBilageNodeInfo *br = nullptr, *cash = nullptr, *s1 = nullptr, *s2 = nullptr, *s2a = nullptr;
    CBilageNodeInfo *receivables = nullptr, *s3 = nullptr;
};

TEST_F(ScheduleTreeTest, SchedulesAreNumberedThroughTheGroupAndUnderTheirParents)
{
    BuildBalanceSheet();
    RenumberSchedules(false);
    // s1 and s2 take 1 and 2, s2a continues its parent's number as 2.1, and s3 goes on with 3
    // although it lies under another main schedule.
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"", "1", "2", "2.1", "", "3"}));

    // Main schedules taking part: they take 1, 2 and their schedules 1.1, 1.2 ...
    GetScheduleTreeContext().mainSchedulesNumbered = true;
    RenumberSchedules(false);
    // Now the count starts afresh under each main schedule, so s3 turns from 3 into 2.1.
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "1.1", "1.2", "1.2.1", "2", "2.1"}));
}

TEST_F(ScheduleTreeTest, FixedNumbersAreKeptAndNeverGivenToAnother)
{
    BuildBalanceSheet();
    // Not part of Numbers(), so it is checked by itself below.
    CBilageNodeInfo* s2b = Schedule(s2, "Bank, konto 3");
    Of(s2)->SetScheduleNumber("3");
    Of(s2)->SetReservedNumber(true);
    Of(s2a)->SetScheduleNumber("3.1");
    Of(s2a)->SetReservedNumber(true);
    RenumberSchedules(false);
    // With 3 and 3.1 fixed, s1 takes 1 and s3, the next free one at that level, takes 2 though it
    // stands after the 3. Under s2 the 3.1 is taken, so s2b gets 3.2.
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"", "1", "3", "3.1", "", "2"}));
    EXPECT_EQ(Number(s2b), "3.2");

    // A fixed "2" makes the free ones take 1, 3, 4.
    Of(s2)->SetReservedNumber(false);
    Of(s2a)->SetReservedNumber(false);
    Of(s1)->SetScheduleNumber("2");
    Of(s1)->SetReservedNumber(true);
    RenumberSchedules(false);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"", "2", "1", "1.1", "", "3"}));
}

TEST_F(ScheduleTreeTest, TheFilterEmptiesTheNumbersOfWhatItHidesAndAllGivesThemBack)
{
    BuildBalanceSheet();
    CBilageNodeInfo* rr = Group("RR Bokslutsbilagor");
    CBilageNodeInfo* sales = Main(50, "Nettoomsättning");
    CBilageNodeInfo* s4 = Schedule(sales, "Försäljning");
    RenumberSchedules(false);
    // The numbering continues over the group border: the balance sheet ends with 3 and the first
    // schedule of the income statement gets 4.
    EXPECT_EQ(Number(s4), "4");

    CTreeNodePtrList& tree = GetScheduleTree();
    // The filter takes effect in IsShownIn at once, while the numbers stay until the two calls
    // below.
    GetScheduleTreeContext().filter = SCHEDULE_FILTER_BALANCE_SHEET;
    EXPECT_FALSE(rr->IsShownIn(tree));
    EXPECT_FALSE(s4->IsShownIn(tree));
    EXPECT_TRUE(br->IsShownIn(tree));
    // First the numbers of hidden nodes are emptied, then the shown ones are numbered. Numbering
    // passes over hidden nodes, so s4 stays empty instead of getting its 4 back.
    ClearHiddenNumbers();
    RenumberSchedules(false);
    EXPECT_EQ(Number(s4), "");
    EXPECT_EQ(Number(s3), "3");

    GetScheduleTreeContext().filter = SCHEDULE_FILTER_INCOME_STATEMENT;
    EXPECT_FALSE(br->IsShownIn(tree));
    EXPECT_FALSE(s1->IsShownIn(tree));
    EXPECT_TRUE(s4->IsShownIn(tree));

    // With nothing hidden there is nothing to clear, and numbering alone gives s4 its 4 again.
    GetScheduleTreeContext().filter = SCHEDULE_FILTER_ALL;
    RenumberSchedules(false);
    EXPECT_EQ(Number(s4), "4");
}

TEST_F(ScheduleTreeTest, OnlyUsedHidesAnEmptyMainScheduleAndItsNeighboursCloseUp)
{
    // Main schedules are numbered here so that the gap left by the hidden one can be seen: the
    // numbers 1, 2, 3 become 1, empty, 2.
    GetScheduleTreeContext().mainSchedulesNumbered = true;
    Group("BR Bokslutsbilagor");
    CBilageNodeInfo* first = Main(10, "Kassa och bank");
    Schedule(first, "Kassa");
    CBilageNodeInfo* empty = Main(11, "Kundfordringar");
    CBilageNodeInfo* last = Main(12, "Leverantörsskulder");
    Schedule(last, "Leverantörsreskontra");
    RenumberSchedules(false);
    EXPECT_EQ(Number(empty), "2");
    EXPECT_EQ(Number(last), "3");

    GetScheduleTreeContext().filter = SCHEDULE_FILTER_USED;
    EXPECT_FALSE(empty->IsShownIn(GetScheduleTree()));
    ClearHiddenNumbers();
    RenumberSchedules(false);
    EXPECT_EQ(Number(first), "1");
    EXPECT_EQ(Number(empty), "");
    EXPECT_EQ(Number(last), "2");
    // Created by the user, it counts as used.
    auto* main = dynamic_cast<CBlk000*>(Of(empty));
    ASSERT_NE(main, nullptr);
    main->SetCreationMarker(1);
    // The mark alone makes the node visible, with no renumbering in between, since visibility is
    // worked out when it is asked for.
    EXPECT_TRUE(empty->IsShownIn(GetScheduleTree()));
}

TEST_F(ScheduleTreeTest, StateIconsFollowTheTypeAndTheStatus)
{
    BuildBalanceSheet();
    CBilageNodeInfo* paper = Schedule(cash, "Egen bilaga", kPaperScheduleType);
    struct Case
    {
        CBilageNodeInfo* node;
        int status;
        UINT icon;
    } cases[] = {
        {cash, STATUS_NONE, ICON_MAIN_SCHEDULE},   {cash, STATUS_DONE, ICON_MAIN_SCHEDULE_DONE},
        {cash, STATUS_CHANGED, ICON_MAIN_SCHEDULE_CHANGED}, {s1, STATUS_NONE, ICON_SCHEDULE},
        {s1, STATUS_DONE, ICON_SCHEDULE_DONE},    {s1, STATUS_CHANGED, ICON_SCHEDULE_CHANGED},
    };
    // Each case sets the status just before it reads the icon, so the cases can stand in any order
    // and do not depend on what the previous one left on the same node.
    for (const Case& c : cases) {
        Of(c.node)->GetStatus().SetStatus(c.status);
        EXPECT_EQ(GetStateIcon(*c.node), c.icon) << c.node->m_text.GetString() << " " << c.status;
    }
    // A group has no state icon, which is given as 0.
    EXPECT_EQ(GetStateIcon(*br), 0u);
    // Without its schedule object a paper schedule shows its plain icon.
    if (CBlkData2* schedule = Of(paper))
        schedule->GetStatus().SetStatus(STATUS_DONE);
    EXPECT_EQ(GetStateIcon(*paper), Of(paper) ? ICON_PAPER_SCHEDULE_DONE : ICON_PAPER_SCHEDULE);
    // Without an action store no schedule has actions.
    EXPECT_EQ(GetActionIcon(*s1), 0u);
}

TEST_F(ScheduleTreeTest, TheGroupsAreBuiltFromTheRowsThatCarryMainSchedules)
{
    // Two rows that must not give a main schedule: one made with an extra last argument of 2, the
    // other with "0" where the first has "1". Neither text turns up in the expected lists.
    rows.balance.push_back(Row(13, "Rubrik", "1", 2));
    rows.balance.push_back(Row(14, "Utan huvudbilaga", "0"));
    rows.income.push_back(Row(51, "Råvaror"));
    struct Case
    {
        // When the income statement does not come after, its main schedules stand first under the
        // BR group, before those of the balance sheet, and the RR group is still added at the end
        // with nothing below it.
        bool incomeToo;
        bool incomeAfter;
        std::vector<std::string> texts;
    } cases[] = {
        {false, false, {"BR Bokslutsbilagor", "Kassa och bank", "Kundfordringar", "Leverantörsskulder"}},
        {true, true,
         {"BR Bokslutsbilagor", "Kassa och bank", "Kundfordringar", "Leverantörsskulder", "RR Bokslutsbilagor",
          "Nettoomsättning", "Råvaror"}},
        {true, false,
         {"BR Bokslutsbilagor", "Nettoomsättning", "Råvaror", "Kassa och bank", "Kundfordringar",
          "Leverantörsskulder", "RR Bokslutsbilagor"}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty tree. The flag for a built income-statement group lives
        // in the context and not in the tree, so emptying the tree does not reset it.
        GetScheduleTree().DeleteAll();
        GetScheduleTreeContext().createIncomeStatementSchedules = c.incomeToo;
        GetScheduleTreeContext().incomeStatementAfterBalanceSheet = c.incomeAfter;
        GetScheduleTreeContext().incomeStatementGroupBuilt = false;
        EnsureScheduleTree();
        std::vector<std::string> texts;
        CTreeNodePtrList& tree = GetScheduleTree();
        for (int i = 0; i < tree.GetCount(); ++i)
            texts.push_back(tree.GetAt(i)->m_text.GetString());
        EXPECT_EQ(texts, c.texts) << c.incomeToo << c.incomeAfter;
        // Index 0 is the group, so index 1 is the first main schedule in all three cases. Its
        // first link slot and the main row of its schedule object must name the same statement
        // row.
        auto* main = dynamic_cast<CBilageNodeInfo*>(tree.GetAt(1));
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->m_scheduleType, kMainScheduleType);
        ASSERT_NE(Of(main), nullptr);
        EXPECT_EQ(Of(main)->GetMainRowId(), main->m_linkSlots[0]);
    }
    // A tree of an older version keeps its nodes and gets the group's new name.
    GetScheduleTree().GetAt(0)->m_text = "Bokslutsbilagor";
    const int count = GetScheduleTree().GetCount();
    EnsureScheduleTree();
    EXPECT_EQ(GetScheduleTree().GetAt(0)->m_text, CString("BR Bokslutsbilagor"));
    EXPECT_EQ(GetScheduleTree().GetCount(), count);

    // Without statement rows only the group.
    GetScheduleTree().DeleteAll();
    GetScheduleTreeContext().rows = nullptr;
    // The last case above left this on. With it off and no rows, the BR group is the single node
    // expected.
    GetScheduleTreeContext().createIncomeStatementSchedules = false;
    EnsureScheduleTree();
    EXPECT_EQ(GetScheduleTree().GetCount(), 1);
}

TEST_F(ScheduleTreeTest, RowsWithAmountsAndTheRowsOfOlderTemplates)
{
    rows.balance = {Row(3, "Anläggningstillgångar"), Row(5, "Balanserade utgifter"), Row(41, "Kundfordringar"),
                    Row(60, "Kassa", "0")};
    rows.balance[1].current = CNum2(125);
    rows.balance[2].previous = CNum2(-3);
    rows.balance[3].current = CNum2(9);
    rows.income = {Row(50, "Nettoomsättning")};
    // Starts with a value that no row has, so the comparison below fails if the function adds to
    // the list instead of replacing it.
    std::vector<int> found{99};
    bool old = false;
    CollectRowsWithAmounts(found, old);
    // An amount in either year is enough, also a negative one: 5 has a current 125 and 41 a
    // previous -3. Row 3 has no amount, and 60 has one but was made with "0", so both are left
    // out.
    EXPECT_EQ(found, (std::vector<int>{5, 41}));
    EXPECT_TRUE(old);
    // Takes away the rows 60 and 41. Only 5 is found then, and the rows no longer count as those
    // of an older template.
    rows.balance.pop_back();
    rows.balance.pop_back();
    CollectRowsWithAmounts(found, old);
    EXPECT_EQ(found, (std::vector<int>{5}));
    EXPECT_FALSE(old);
}

TEST_F(ScheduleTreeTest, CheckingTheLinksKeepsRowsItCannotLookUpAndFreesRemovedOnes)
{
    BuildBalanceSheet();
    // The node now has 10 in its first slot and 77 in the second.
    cash->AddLinkSlot(77);
    // Without the statement rows the function cannot tell a removed row from one it is unable to
    // look up, so it must leave both slots alone, return an empty text and show no box.
    GetScheduleTreeContext().rows = nullptr;
    EXPECT_EQ(CheckMainScheduleLinks({10}, false), CString());
    EXPECT_EQ(cash->m_linkSlots[0], 10);
    EXPECT_EQ(cash->m_linkSlots[1], 77);
    EXPECT_TRUE(boxes.Shown().empty());

    // With the templates, a row no longer there is freed; a changed main row names the schedule.
    GetScheduleTreeContext().rows = &rows;
    // Removes row 10 and adds row 77, so that one of the two linked rows is gone and the other
    // exists.
    rows.balance.erase(rows.balance.begin());
    rows.balance.push_back(Row(77, "Kassa"));
    // Makes the removed row the schedule's main row, which is what brings the schedule into the
    // returned text.
    Of(cash)->SetMainRowId(10);
    const CString text = CheckMainScheduleLinks({10}, false);
    // The remaining 77 moves up into the first slot and the slot it left becomes -1, the value of
    // a free one.
    EXPECT_EQ(cash->m_linkSlots[0], 77);
    EXPECT_EQ(cash->m_linkSlots[1], -1);
    EXPECT_NE(text.Find("Kassa och bank"), -1);
    EXPECT_NE(text.Find("Se över placeringen av underbilagor"), -1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(ScheduleTreeTest, TheProposalTextLeavesTheDescribingWordsOut)
{
    // The describing words go wherever they stand, with the comma and the outer spaces, and the
    // first letter is then made a capital, also "ä". A title from which nothing is removed keeps
    // its small letter, and "Specifikationer" stays because it only begins like one of the words.
    // A title of nothing but such a word gives an empty text.
    struct Case
    {
        const char* title;
        const char* text;
    } cases[] = {
        {"Kassa specifikation", "Kassa"},
        {"spec, kalenderår moms", "Moms"},
        {"Inventarier efter anskaffningsdatum", "Inventarier"},
        {"Bank avstämning", "Bank"},
        {"Specifikationer kundfordringar", "Specifikationer kundfordringar"},
        {"kundfordringar specifikationer", "kundfordringar specifikationer"},
        {"  ärenden spec  ", "Ärenden"},
        {"specifikation", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposalTextOfTitle(c.title), CString(c.text)) << c.title;
    // A word running into a longer one ends the removal.
    EXPECT_EQ(RemoveWord("spec specen spec", "spec"), CString("Specen spec"));
}

} // namespace

namespace {

// Its schedules go through a real closing file, with the section for the tree registered as well
// as the schedules.
class DemoSchedulesTest : public ::testing::Test, public CScheduleTreeFixture
{
protected:
    void SetUp() override
    {
        SetUpTree();
        file = std::make_unique<CScheduleClosingFile>();
        // The tree is written with the schedules here.
        RegisterScheduleTreeSection();
    }
    // The file object goes first; then both sections are registered again, because the
    // registrations last longer than this test.
    void TearDown() override
    {
        file.reset();
        RegisterScheduleSection();
        RegisterScheduleTreeSection();
        TearDownTree();
    }
    // The two report success differently: Write returns true, Read returns 0.
    bool Write() { return file->Write(); }
    int Read() { return file->Read(); }
    std::unique_ptr<CScheduleClosingFile> file;
};

TEST_F(DemoSchedulesTest, TheDemoClosingsSchedulesSumToTheBalancesAndSurviveTheClosingFile)
{
    // Each entry gives the statement row, its name, the account and the list's rows. Three entries
    // make seven nodes: the group, and for each entry a main schedule with one list below it.
    BuildDemoSchedules({
        {10, "Kassa och bank", 1930, {{"Bankkonto", CNum2(12500.50)}, {"Kassa", CNum2(499.50)}}},
        {11, "Kundfordringar", 1510, {{"Faktura 1001", CNum2(8000)}}},
        {12, "Leverantörsskulder", 2440, {{"Faktura 77", CNum2(-3200)}}},
    });
    CTreeNodePtrList& tree = GetScheduleTree();
    std::vector<std::string> texts;
    for (int i = 0; i < tree.GetCount(); ++i)
        texts.push_back(tree.GetAt(i)->m_text.GetString());
    EXPECT_EQ(texts, (std::vector<std::string>{"BR Bokslutsbilagor", "Kassa och bank", "Specifikation Kassa och bank",
                                               "Kundfordringar", "Specifikation Kundfordringar", "Leverantörsskulder",
                                               "Specifikation Leverantörsskulder"}));
    auto* cashList = dynamic_cast<CBlk001*>(static_cast<CBilageNodeInfo*>(tree.GetAt(2))->GetScheduleObject());
    ASSERT_NE(cashList, nullptr);
    // 12500.50 and 499.50 make 13000. Comparing the scaled values avoids comparing floating-point
    // numbers.
    EXPECT_EQ(cashList->Page(0)->total.GetScaled(), CNum2(13000).GetScaled());
    EXPECT_EQ(Number(static_cast<CBilageNodeInfo*>(tree.GetAt(2))), "1");
    EXPECT_EQ(Number(static_cast<CBilageNodeInfo*>(tree.GetAt(6))), "3");

    // An amount typed into a row is there after the closing was written and read again.
    const int id = cashList->GetUniqueId();
    // The rows 0 and 1 hold the two demo amounts, so 2 is the first free one. The total changes
    // only with Calculate, from 13000 to 14000.
    cashList->Page(0)->amount[2] = CNum2(1000);
    cashList->Calculate(0, 0);
    ASSERT_TRUE(Write());
    // Both the tree and the schedules are emptied, so that what is found after the reading can
    // only come from the file.
    GetScheduleTree().DeleteAll();
    GetScheduleCollection().RemoveAll();
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(GetScheduleTree().GetCount(), 7);
    EXPECT_EQ(GetScheduleCollection().GetCount(kAmountListType), 3);
    CBilageNodeInfo* node = FindScheduleTreeNode(kAmountListType, id);
    ASSERT_NE(node, nullptr);
    auto* reread = dynamic_cast<CBlk001*>(node->GetScheduleObject());
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->Page(0)->amount[2].GetScaled(), CNum2(1000).GetScaled());
    EXPECT_EQ(reread->Page(0)->total.GetScaled(), CNum2(14000).GetScaled());
}

} // namespace

namespace {

// The company form the open finds for the company.
class CSaldoCompanyHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return 1; }
};

// The simulation company's closing, opened as the program opens it, in the schedule list page.
class TreeSaldoTest : public TempHomeTest
{
protected:
    // The base class comes first, as the closing is made in its temporary folder. The hosts that
    // were set before are kept for TearDown, and the schedule types and the action sections are
    // registered before the closing is opened, since reading its schedules depends on them.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(harness.Start(u8"")) << "no display: run under xvfb-run";
        previousData = SetDataHost(&dataHost);
        previousOpen = SetOpenClosingHost(nullptr);
        previousBoxes = SetMessageBoxDisplay(&boxes);
        RegisterMainScheduleType();
        RegisterGenericScheduleTypes();
        RegisterActionListSections();
        ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", boxes));
    }
    // The windows go before the closing they show. The display and the data host set in SetUp are
    // members of the fixture, so the previous ones must be back before the fixture is destroyed.
    void TearDown() override
    {
        harness.Stop();
        ResetClosingModel();
        SetMessageBoxDisplay(previousBoxes);
        SetDataHost(previousData);
        SetOpenClosingHost(previousOpen);
        TempHomeTest::TearDown();
    }
    // Gives the first node with exactly this text. When there is none, it records a failure naming
    // the text and returns null, so the test does not stop here by itself.
    CBilageNodeInfo* Node(const char* text)
    {
        CTreeNodePtrList& tree = GetScheduleTree();
        for (int i = 0; i < tree.GetCount(); ++i)
            if (tree.GetAt(i)->m_text == text)
                return static_cast<CBilageNodeInfo*>(tree.GetAt(i));
        ADD_FAILURE() << text;
        return nullptr;
    }
    // The text of the row's "Saldo" column.
    static std::string Saldo(CBilageNodeInfo* node)
    {
        // Takes what lies between the first and the second tab: for "A\tB\tC" the tabs are at 1
        // and 3, and one character from position 2 gives "B". A row without a tab gives "?", which
        // cannot be mistaken for an empty balance.
        const std::string row(CArdenosBilTreeList::BuildRowText(node).GetString());
        const size_t first = row.find('\t');
        if (first == std::string::npos)
            return "?";
        return row.substr(first + 1, row.find('\t', first + 1) - first - 1);
    }
    // Expected amounts go through the program's own formatting, so the tests do not spell out
    // separators and decimals by hand.
    static std::string Amount(double value) { return std::string(StrFormat("%E", CNum2(value)).GetString()); }

    CPageViewHarness<CBilageListDialogView> harness;
    CSaldoCompanyHost dataHost;
    CScriptedMessageBoxes boxes;
    CDataHost* previousData = nullptr;
    COpenClosingHost* previousOpen = nullptr;
    CMessageBoxDisplay* previousBoxes = nullptr;
};

TEST_F(TreeSaldoTest, MainSchedulesShowTheirAccountsBalancesAndADetailScheduleOffTheLedgerItsDifference)
{
    // Without statement templates the main schedules stand for the balances of the accounts
    // of the schedules below them; those agree with the ledger.
    const std::pair<const char*, double> mains[] = {
        {"Kassa och bank", 348000}, {"Kundfordringar", 82000}, {"Leverantörsskulder", -38000}};
    for (const auto& [text, balance] : mains) {
        // The main schedule shows the balance itself, with its sign, so payables are negative. The
        // list below shows nothing as long as it agrees with the ledger.
        EXPECT_EQ(Saldo(Node(text)), Amount(balance)) << text;
        EXPECT_EQ(Saldo(Node((std::string("Specifikation ") + text).c_str())), "") << text;
    }
    // A customer invoice typed 2 500 too high: its customer list is marked with the difference.
    CBilageNodeInfo* node = Node("Specifikation Kundfordringar");
    auto* list = node ? dynamic_cast<CBlk001*>(node->GetScheduleObject()) : nullptr;
    ASSERT_NE(list, nullptr);
    // The list now sums to 84500 against 82000 in the ledger. Calculate has to follow the change,
    // as the comparison uses the total and not the single rows.
    list->Page(0)->amount[0] = list->Page(0)->amount[0] + CNum2(2500);
    list->Calculate(0, 0);
    EXPECT_EQ(Saldo(node), "Diff " + Amount(2500));
    // The main schedule takes its figure from the account and not from the list, so the typed
    // error does not reach it.
    EXPECT_EQ(Saldo(Node("Kundfordringar")), Amount(82000));

    // The page is opened after the checks of the texts, to take a picture of the tree with the
    // difference in it.
    CBilageListDialogView* view = harness.Open(RUNTIME_CLASS(CBilageListDialogView));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->ShowPage(PagePath(12000, kSchedulesPage)));
    CArdenoBilDlg* dialog = view->GetListDialog();
    ASSERT_TRUE(dialog && dialog->m_hWnd);
    dialog->Tree().ExpandAll();
    if (CFrameWnd* frame = view->GetParentFrame())
        frame->MoveWindow(0, 0, 980, 620);
    harness.Screenshot(*view, "tree-saldo.png");
}

} // namespace
