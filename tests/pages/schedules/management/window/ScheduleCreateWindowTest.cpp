/*
 * Drives the dialog that creates or changes schedules as a user would and checks the schedule tree
 * it leaves behind. A test sets up the tree, the statement rows and sometimes a template file,
 * then Run queues a script and calls CreateOrChangeSchedule, which opens the dialog and lets the
 * script click in it. The tree, the hosts and the closing data are global, so SetUp puts them in a
 * known state and TearDown undoes what would reach the next test. Answers to message boxes must be
 * queued before the click that raises them.
 */
#include "../../../../schedules/framework/main/MainScheduleTestSupport.h"

#include "../../../../print/TestFolder.h"
#include "AppTestSupport.h"
#include "platform/gui/CheckListBox.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileDialog.h"
#include "platform/os/ShellLaunch.h"
#include "schedules/framework/BlockRegistry.h"
#include "pages/schedules/management/BilagaSkapa.h"
#include "pages/schedules/management/OleAttachments.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include <cairo.h>

#include <filesystem>
#include <fstream>

namespace {

// Records the main window's part: the deletions (done as the main window does them), the
// schedules opened and the saves.
class CCreateHost : public CMainHost
{
public:
    void DeleteScheduleSubtree(CNodeInfo* node) override
    {
        // The text is copied before the base class deletes the subtree, while the node can still
        // be read.
        deleted.push_back(std::string(node->m_text));
        CScheduleHost::DeleteScheduleSubtree(node);
    }
    void OpenScheduleOfNode(CNodeInfo* node) override { opened.push_back(std::string(node->m_text)); }
    // Counts the saves and reports success, so the command under test goes on as after a real
    // save.
    bool SaveClosing() override
    {
        ++saved;
        return true;
    }
    std::vector<std::string> deleted;
    std::vector<std::string> opened;
    int saved = 0;
};

// The program's template folder is <folder>/mall.
class CTemplateFolderSupport : public CTestAppSupport
{
public:
    CString GetCommonBaseFolder() override { return folder; }
    CString folder;
};

// Makes the block for types 2 and 73 alike, so the tests can create sub-schedules of both types
// with one plain class.
std::unique_ptr<CBlkData> MakeSubSchedule()
{
    return std::make_unique<CBlkData2>();
}

// Starts each test with a tree of one balance group and an end marker. The balance rows with
// accounts are 110, 210 and 220 in list order, the income rows 300 and 310; the tests address them
// by their place in the check lists.
class ScheduleCreateDialogTest : public MainScheduleTest
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        MainScheduleTest::SetUp();
        // The hosts are members of the fixture, so they live as long as the test that uses them.
        SetScheduleHost(&createHost);
        SetDataHost(&dataHost);
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ClearModalScripts();
        ResetOleHandler();
        RegisterAttachmentScheduleType();
        // Creating a schedule object goes through the registered factory of its type, so the types
        // must be registered before a test makes one.
        RegisterBlockFactory(2, &MakeSubSchedule);
        RegisterBlockFactory(73, &MakeSubSchedule);
        // Rows without accounts are not offered in the dialog, so both added rows get an interval.
        AddRow(templates.balance, 220, "Övriga skulder", "2990");
        AddRow(templates.income, 310, "Rörelsekostnader", "5000..6999");
        CTreeNodePtrList& tree = GetScheduleTree();
        // The group is added while the tree has no end marker yet, so it simply goes last, and the
        // marker follows it. Later nodes are put in between the two.
        balanceGroup = Append(std::make_unique<CBilageNodeInfo>(0, "BR Bokslutsbilagor", TREEKIND_ROOT, 1, 2));
        tree.Append(std::make_unique<CNodeInfo>(0, "", TREEKIND_END, 0, -1));
        support.folder = folder.Path().c_str();
        std::filesystem::create_directories(folder.File("mall"));
        GetBokfData().m_IsOpen = 1;
    }
    void TearDown() override
    {
        // A dialog that opened without a queued script is counted, so an unexpected dialog makes
        // the test fail here.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        SetFileOpenDialog(nullptr);
        // The file dialog and process hooks can hold references to locals of a finished test, so
        // they are taken away here.
        SetProcessStarterForTesting(nullptr);
        ResetOleHandler();
        ResetDialogLibrary();
        GetBokfData().m_IsOpen = 0;
        MainScheduleTest::TearDown();
    }

    static void AddRow(CBrRrTreeNodePtrList& list, int rowId, const char* text, const char* intervals)
    {
        CTemplateBuilder(list).Heading(1, static_cast<uint32_t>(rowId), text, intervals);
    }

    // Before the end marker.
    static CBilageNodeInfo* Append(std::unique_ptr<CBilageNodeInfo> node)
    {
        CTreeNodePtrList& tree = GetScheduleTree();
        // The plain pointer is taken before the move empties the unique_ptr. The tree owns the
        // node from then on, and the pointer is good until the node is deleted.
        CBilageNodeInfo* added = node.get();
        // With the tree "group, end marker" the node before the marker is the group, so the new
        // node lands between them and the marker stays last.
        CNodeInfo* last = tree.GetLastNode();
        if (last && last->m_kind == TREEKIND_END)
            tree.InsertAfter(std::move(node), tree.GetPrevNode(last));
        else
            tree.Append(std::move(node));
        return added;
    }

    // A main schedule under the balance group linking the rows.
    CBilageNodeInfo* MainSchedule(const char* text, std::initializer_list<int> rows)
    {
        // A level 1 node belongs to the group above it in the tree. It is appended before the
        // marker, so it falls under the last group present.
        auto node = std::make_unique<CBilageNodeInfo>(1, text, TREEKIND_DOCUMENT, 0, GetScheduleTree().GetNextId());
        node->m_scheduleType = 1;
        node->m_category = NODECAT_SCHEDULE;
        node->m_typeCode = "000";
        for (int row : rows)
            node->AddLinkSlot(row);
        // The node must stand in the tree before its schedule object is made, and the links are
        // reloaded last, when the row slots are filled and the object exists to receive the
        // accounts.
        CBilageNodeInfo* added = Append(std::move(node));
        EXPECT_GE(added->CreateScheduleObject(), 0);
        ReloadAllScheduleLinks(-1);
        return added;
    }

    void WriteTemplates(const char* text)
    {
        // Call this before Run, since the dialog reads the template list from this file. A second
        // call replaces the earlier text.
        std::ofstream(folder.File("mall") + "/bilagor.mal", std::ios::binary) << text;
    }

    // The texts of the schedule tree, a level as two blanks each.
    static std::vector<std::string> Tree()
    {
        std::vector<std::string> out;
        CTreeNodePtrList& tree = GetScheduleTree();
        // The end marker is left out, so the expected lists name just the group and schedule
        // nodes, in tree order.
        for (int i = 0; i < tree.GetCount(); ++i) {
            CNodeInfo* node = tree.GetAt(i);
            if (node->m_kind != TREEKIND_END)
                out.push_back(std::string(static_cast<size_t>(2 * node->m_level), ' ') + std::string(node->m_text));
        }
        return out;
    }

    // A click into the check box of a row, as the user makes it.
    static void ClickCheck(CCheckListBox& list, int row)
    {
        // Row 0 gives the height for every row, and the click hits the middle of the wanted one.
        // With height 16, top index 1 and row 3 the point is (3 - 1) * 16 + 8 = 40 pixels down;
        // the 5 pixels from the left lie in the check box.
        const int height = list.GetItemHeight(0);
        const LPARAM at = MAKELPARAM(5, static_cast<unsigned>((row - list.GetTopIndex()) * height + height / 2));
        DeliverInput(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        DeliverInput(list.m_hWnd, WM_LBUTTONUP, 0, at);
    }

    // Pictures go to the test program's folder and not the test's own one, so they can be looked
    // at afterwards. A later picture of the same name replaces the earlier one.
    static CString Shot(const char* name) { return GetTestProgramFolder() + "/" + name; }

    // Runs the caller's command with the script acting on the dialog.
    bool Run(bool create, const std::function<void(CBilagaSkapa&, CDialogDriver&)>& script)
    {
        // The script must be queued before the command, because the command does not return until
        // the dialog has closed. That also makes the captures by reference valid. If the command
        // opens no dialog the script stays queued, and the caller has to clear it.
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            // The cast is to a reference, so it throws if some other dialog than the schedule
            // dialog opens.
            script(dynamic_cast<CBilagaSkapa&>(d), driver);
        });
        // Gives true when the user's change was carried out and false after a cancel or when no
        // dialog was shown. With create false the selected schedule is changed instead.
        return CreateOrChangeSchedule(treeList, create, openAfterCreate, frame.Frame());
    }

    CCreateHost createHost;
    CCollectionDataHost dataHost;
    CTestFolder folder;
    CTemplateFolderSupport support;
    CTestMDIFrame frame;
    // Works on the global schedule tree and carries the selection, from which the dialog takes its
    // parent or the schedule to change.
    CScheduleTreeList treeList{GetScheduleTree()};
    // Owned by the schedule tree; set in SetUp.
    CBilageNodeInfo* balanceGroup = nullptr;
    // Passed on by Run. A test that sets it expects the new schedule to be opened as well.
    bool openAfterCreate = false;
};

// Checking rows 110, 210 and 220 gives one schedule per row, standing in the tree as 220, 210,
// 110.
TEST_F(ScheduleCreateDialogTest, ThreeBalanceRowsGiveThreeMainSchedulesInReverseListOrder)
{
    ASSERT_TRUE(Run(true, [&](CBilagaSkapa& dialog, CDialogDriver& driver) {
        // The dialog starts at the sub-schedule type, so a test of main schedules has to choose
        // the type first.
        EXPECT_EQ(dialog.GetCheckedType(), IDC_CREATE_SUB);
        driver.Click(IDC_CREATE_BALANCE_MAIN);
        EXPECT_EQ(dialog.GetCheckedType(), IDC_CREATE_BALANCE_MAIN);
        EXPECT_TRUE(driver.Item(IDC_CREATE_BALANCE_ROWS)->IsWindowVisible());
        EXPECT_FALSE(driver.Item(IDC_CREATE_TEMPLATES)->IsWindowVisible());
        // A balance schedule belongs to the balance group and nowhere else, so the parent is
        // filled in and cannot be changed.
        EXPECT_FALSE(driver.Item(IDC_CREATE_PARENT)->IsWindowEnabled());
        EXPECT_EQ(driver.Text(IDC_CREATE_PARENT), "BR Bokslutsbilagor");
        CCheckListBox& rows = dialog.BalanceRows();
        // The rows with accounts; the headings without are left out.
        ASSERT_EQ(rows.GetCount(), 3);
        // Nothing is checked yet, so there is nothing to create. The first check fills in the
        // heading and enables the button.
        EXPECT_FALSE(driver.Item(IDC_CREATE_OK)->IsWindowEnabled());
        ClickCheck(rows, 0);
        EXPECT_EQ(rows.GetCheck(0), 1);
        EXPECT_EQ(driver.Text(IDC_CREATE_HEADING), "Kundfordringar");
        EXPECT_TRUE(driver.Item(IDC_CREATE_OK)->IsWindowEnabled());
        ClickCheck(rows, 1);
        ClickCheck(rows, 2);
        // With several rows the heading comes from each row.
        EXPECT_FALSE(driver.Item(IDC_CREATE_HEADING)->IsWindowEnabled());
        EXPECT_TRUE(driver.SaveScreenshot(Shot("schedule-create.png")));
        driver.Click(IDC_CREATE_OK);
    }));
    EXPECT_EQ(Tree(), (std::vector<std::string>{"BR Bokslutsbilagor", "  Övriga skulder", "  Skatteskulder",
                                                 "  Kundfordringar"}));
    const int rows[] = {220, 210, 110};
    for (int i = 0; i < 3; ++i) {
        // Node 0 is the group, so schedule i stands at place i + 1.
        auto* node = static_cast<CBilageNodeInfo*>(GetScheduleTree().GetAt(i + 1));
        EXPECT_EQ(node->m_scheduleType, 1);
        EXPECT_EQ(node->m_typeCode, "000");
        EXPECT_EQ(node->m_linkSlots[0], rows[i]);
        // A free slot holds -1, so each schedule links exactly one row here.
        EXPECT_EQ(node->m_linkSlots[1], -1);
        auto* main = dynamic_cast<CBlk000*>(node->GetScheduleObject());
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->GetCreationMarker(), 1);
    }
    // Three schedules were made but the numbering ran once, after the whole batch.
    EXPECT_EQ(createHost.renumbered, 1);
    EXPECT_TRUE(GetBokfData().IsModified());
}

// The tree starts without an income group. Choosing the income type offers one, and OK puts it in
// the tree with the schedules under it, in list order unlike the balance rows.
TEST_F(ScheduleCreateDialogTest, IncomeRowsWithoutTheirGroupGetItAppendedAndStandInListOrder)
{
    MainSchedule("Kundfordringar", {110});
    ASSERT_TRUE(Run(true, [&](CBilagaSkapa& dialog, CDialogDriver& driver) {
        driver.Click(IDC_CREATE_INCOME_MAIN);
        // The group stands in the combo for as long as the type is chosen.
        EXPECT_EQ(driver.Text(IDC_CREATE_PARENT), "RR Bokslutsbilagor");
        // Leaving the type takes the offered group away again. No tree node is selected, so the
        // sub-schedule type has no parent to show.
        driver.Click(IDC_CREATE_SUB);
        EXPECT_EQ(driver.Text(IDC_CREATE_PARENT), "");
        driver.Click(IDC_CREATE_INCOME_MAIN);
        ClickCheck(dialog.IncomeRows(), 0);
        ClickCheck(dialog.IncomeRows(), 1);
        driver.Click(IDC_CREATE_OK);
    }));
    EXPECT_EQ(Tree(), (std::vector<std::string>{"BR Bokslutsbilagor", "  Kundfordringar", "RR Bokslutsbilagor",
                                                 "  Intäkter", "  Rörelsekostnader"}));
    // Places 0 to 2 are the balance group, its schedule and the new income group, so the first
    // income schedule is at 3.
    auto* income = static_cast<CBilageNodeInfo*>(GetScheduleTree().GetAt(3));
    EXPECT_EQ(income->m_linkSlots[0], 300);
    EXPECT_NE(income->GetScheduleObject(), nullptr);
    // The new group has to go in before the end marker, which must remain the last node.
    EXPECT_EQ(GetScheduleTree().GetLastNode()->m_kind, TREEKIND_END);
}

TEST_F(ScheduleCreateDialogTest, MergingMoreThanTenRowsWarnsAndLinksTheFirstTen)
{
    // Adds rows 400 to 410, the first with account 1930 and the others with 9001 to 9010. The
    // temporary strings live until the AddRow call is over, so the pointers passed are valid
    // throughout it.
    for (int i = 0; i < 11; ++i)
        AddRow(templates.balance, 400 + i, ("Rad " + std::to_string(i + 1)).c_str(),
               i == 0 ? "1930" : std::to_string(9000 + i).c_str());
    // Accounts with a balance are listed.
    SetBalance(1510, 200);
    SetBalance(1930, 50);
    CBilageNodeInfo* node = MainSchedule("Kundfordringar", {110});
    treeList.SelectNode(node);
    // The schedule being changed already links row 110, so its box is checked when the dialog
    // opens, and its type cannot be changed to a sub-schedule.
    ASSERT_TRUE(Run(false, [&](CBilagaSkapa& dialog, CDialogDriver& driver) {
        EXPECT_EQ(dialog.GetCheckedType(), IDC_CREATE_BALANCE_MAIN);
        EXPECT_FALSE(driver.Item(IDC_CREATE_SUB)->IsWindowEnabled());
        EXPECT_EQ(driver.Text(IDC_CREATE_HEADING), "Kundfordringar");
        CCheckListBox& rows = dialog.BalanceRows();
        // The three rows of the fixture and the eleven added here.
        ASSERT_EQ(rows.GetCount(), 14);
        EXPECT_EQ(rows.GetCheck(0), 1);
        // Row 0 is checked already, so the ten clicks on rows 3 to 12 make eleven. The last of
        // them passes the limit and gives the one warning; checking row 13 warns again.
        for (int i = 3; i < 13; ++i)
            ClickCheck(rows, i);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.LastText(), "Max 10 bilagor kan slås samman");
        ClickCheck(rows, 13);
        EXPECT_EQ(boxes.Shown().size(), 2u);
        driver.Click(IDC_CREATE_OK);
    }));
    // The warning does not uncheck anything. OK fills the ten slots in list order, so 110 and 400
    // to 408 get in while 409 and 410 are left out.
    const int expected[] = {110, 400, 401, 402, 403, 404, 405, 406, 407, 408};
    for (int i = 0; i < kLinkSlotCount; ++i)
        EXPECT_EQ(node->m_linkSlots[i], expected[i]) << i;
    auto* main = dynamic_cast<CBlk000*>(node->GetScheduleObject());
    ASSERT_NE(main, nullptr);
    // Of the accounts behind the ten rows only 1510 and 1930 have a balance, so no other is
    // listed.
    EXPECT_EQ(main->GetAccountNumberList(), "1510,1930");
}

// Row 110 is the only row of "Kunder". Moving it to "Skulder" leaves the first schedule without
// rows, and it is then deleted from both the tree and the collection.
TEST_F(ScheduleCreateDialogTest, ARowTakenFromAnotherMainScheduleDeletesItWhenItIsLeftEmpty)
{
    MainSchedule("Kunder", {110});
    CBilageNodeInfo* node = MainSchedule("Skulder", {210});
    treeList.SelectNode(node);
    ASSERT_TRUE(Run(false, [&](CBilagaSkapa& dialog, CDialogDriver& driver) {
        ClickCheck(dialog.BalanceRows(), 0);
        // Nej keeps the row where it is and the dialog open.
        boxes.QueueButton(2);
        driver.Click(IDC_CREATE_OK);
        EXPECT_TRUE(dialog.IsWindowVisible());
        EXPECT_EQ(boxes.LastText(), "Balansräkningsrad 'Kundfordringar' fanns redan på en annan huvudbilaga.\n\nSka "
                                    "raden flyttas till denna huvudbilaga?");
        boxes.QueueButton(1);
        driver.Click(IDC_CREATE_OK);
    }));
    // The two boxes are the same question, answered first with no and then with yes.
    EXPECT_EQ(boxes.Shown().size(), 2u) << "the deletion asks nothing";
    EXPECT_EQ(createHost.deleted, (std::vector<std::string>{"Kunder"}));
    EXPECT_EQ(Tree(), (std::vector<std::string>{"BR Bokslutsbilagor", "  Skulder"}));
    // The slots follow the list order and not the order of checking: 110 was added last but comes
    // first.
    EXPECT_EQ(node->m_linkSlots[0], 110);
    EXPECT_EQ(node->m_linkSlots[1], 210);
    EXPECT_EQ(GetScheduleCollection().GetCount(1), 1);
}

TEST_F(ScheduleCreateDialogTest, TemplatesBuildANestedTreeAndOneAtItsLimitIsSkipped)
{
    // The level in a template line decides the nesting: a level 4 line goes under the nearest
    // level 3 line above it. "Annan bank" covers account 1930 alone, which row 110 does not have,
    // so it is not offered.
    WriteTemplates("#TREE_DOC 3 \"Skattefordran\" \"062\" 1510-1519\n"
                   "#TREE_DOC 3 \"Kundspecifikation\" \"001\" 1510-1519\n"
                   "#TREE_DOC 4 \"Delspecifikation\" \"001\" 1510\n"
                   "#TREE_DOC 4 \"Andra delen\" \"001\" 1510\n"
                   "#TREE_DOC 3 \"Annan bank\" \"001\" 1930\n"
                   "#TREE_DOC 3 \"Sista\" \"001\" 1510\n");
    CBilageNodeInfo* main = MainSchedule("Kundfordringar", {110});
    // A block of type 73 exists before the dialog opens. The template with code 062 is then
    // refused with a message, while the other checked templates are still created.
    ASSERT_GE(GetScheduleCollection().CreateBlock(73, false, true), 0);
    treeList.SelectNode(main);
    ASSERT_TRUE(Run(true, [&](CBilagaSkapa& dialog, CDialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_CREATE_PARENT), "Kundfordringar");
        CCheckListBox& list = dialog.Templates();
        // Only the templates of the row's base accounts; the deeper ones indented.
        ASSERT_EQ(list.GetCount(), 5);
        CString text;
        list.GetText(2, text);
        // Level 3 is the outermost here and has no indent; level 4 gets one step of a hard space
        // and two blanks.
        EXPECT_EQ(text, "\xA0  Delspecifikation");
        ClickCheck(list, 1);
        EXPECT_EQ(driver.Text(IDC_CREATE_HEADING), "Kundspecifikation");
        EXPECT_EQ(driver.Text(IDC_CREATE_INTERNAL_CODE), "Intern bilagekod 001");
        EXPECT_TRUE(driver.Item(IDC_CREATE_INTERNAL_CODE)->IsWindowVisible());
        // Another type hides the code; back at sub-schedules it shows again.
        driver.Click(IDC_CREATE_PAPER);
        EXPECT_FALSE(driver.Item(IDC_CREATE_INTERNAL_CODE)->IsWindowVisible());
        EXPECT_FALSE(driver.Item(IDC_CREATE_TEMPLATES)->IsWindowVisible());
        driver.Click(IDC_CREATE_SUB);
        EXPECT_TRUE(driver.Item(IDC_CREATE_INTERNAL_CODE)->IsWindowVisible());
        // Hiding the list while another type is chosen must not lose the checks made in it.
        EXPECT_EQ(list.GetCheck(1), 1);
        ClickCheck(list, 0);
        ClickCheck(list, 2);
        ClickCheck(list, 3);
        ClickCheck(list, 4);
        EXPECT_TRUE(driver.SaveScreenshot(Shot("schedule-create-templates.png")));
        driver.Click(IDC_CREATE_OK);
    }));
    EXPECT_EQ(boxes.LastText(), "Endast en version av 'Skattefordran' hanteras");
    EXPECT_EQ(Tree(), (std::vector<std::string>{"BR Bokslutsbilagor", "  Kundfordringar", "    Kundspecifikation",
                                                 "      Delspecifikation", "      Andra delen", "    Sista"}));
    // Node 2 is "Kundspecifikation" and node 3 its first child. The child has to name the new
    // sub-schedule as its parent, not the main schedule selected in the tree.
    auto* sub = static_cast<CBilageNodeInfo*>(GetScheduleTree().GetAt(3));
    EXPECT_EQ(sub->m_scheduleType, 2);
    EXPECT_EQ(sub->m_parentType, 2);
    EXPECT_EQ(sub->m_parentNodeId, static_cast<CBilageNodeInfo*>(GetScheduleTree().GetAt(2))->m_nodeId);
    // Still the one block made before the dialog, so the refused template left nothing behind.
    EXPECT_EQ(GetScheduleCollection().GetCount(73), 1);
}

TEST_F(ScheduleCreateDialogTest, TheTemplateListFollowsTheParentItsLinkedAncestorAndShowAll)
{
    WriteTemplates("#TREE_DOC 3 \"Kundspecifikation\" \"001\" 1510-1519\n"
                   "#TREE_DOC 3 \"Bankkonton\" \"001\" 1930\n"
                   "#TREE_DOC 3 \"Försäljning\" \"001\" 3000-3999\n"
                   "#TREE_DOC 3 \"Utan intervall\" \"001\" \n"
                   "#KONTO 1510 \"Kundfordringar\"\n");
    CBilageNodeInfo* main = MainSchedule("Kundfordringar", {110});
    // At level 2 directly after the main schedule the node is its child. It links no rows of its
    // own, which makes the dialog look upwards for them.
    auto node = std::make_unique<CBilageNodeInfo>(2, "Lista", TREEKIND_DOCUMENT, 0, GetScheduleTree().GetNextId());
    node->m_scheduleType = 2;
    node->m_category = NODECAT_SCHEDULE;
    CBilageNodeInfo* sub = node.get();
    GetScheduleTree().InsertAfter(std::move(node), main);
    auto* income = static_cast<CBilageNodeInfo*>(AddIncomeGroupNode(treeList));
    auto texts = [](CCheckListBox& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            out.emplace_back(text);
        }
        return out;
    };
    // Finds a parent in the combo by the node pointer kept as item data, because texts need not be
    // unique. Gives -1 when the node is not offered.
    auto index = [](CBilagaSkapa& dialog, const CNodeInfo* wanted) {
        auto* combo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_CREATE_PARENT));
        for (int i = 0; i < combo->GetCount(); ++i)
            if (reinterpret_cast<const CNodeInfo*>(combo->GetItemData(i)) == wanted)
                return i;
        return -1;
    };
    treeList.SelectNode(sub);
    EXPECT_FALSE(Run(true, [&](CBilagaSkapa& dialog, CDialogDriver& driver) {
        // The list without rows takes the rows of the main schedule above it.
        EXPECT_EQ(dialog.TemplateList().size(), 3u);
        EXPECT_EQ(texts(dialog.Templates()), (std::vector<std::string>{"Kundspecifikation"}));
        driver.Click(IDC_CREATE_SHOW_ALL);
        EXPECT_EQ(texts(dialog.Templates()), (std::vector<std::string>{"Kundspecifikation", "Bankkonton", "Försäljning"}));
        // The filter is switched on again first, so the next list shows the effect of the new
        // parent and not of "show all".
        driver.Click(IDC_CREATE_SHOW_ALL);
        driver.Choose(IDC_CREATE_PARENT, index(dialog, income));
        EXPECT_EQ(texts(dialog.Templates()), (std::vector<std::string>{"Försäljning"}));
        driver.Click(IDCANCEL);
    }));
    EXPECT_EQ(Tree(), (std::vector<std::string>{"BR Bokslutsbilagor", "  Kundfordringar", "    Lista",
                                                 "RR Bokslutsbilagor"}))
        << "Avbryt changes nothing";
}

// A real-estate schedule keeps the property kind it was made for.
class CPropertySchedule : public CBlkData2
{
public:
    int GetPropertyKind() override { return kind; }
    // Differs from the 0 that the test gives the existing schedule, so a schedule that was never
    // given a kind does not pass for that one.
    int kind = 255;
};

std::unique_ptr<CBlkData> MakePropertySchedule()
{
    return std::make_unique<CPropertySchedule>();
}

// Both templates lead to type 127, so the type alone cannot decide. The existing schedule has kind
// 0, which refuses 127.A, while 127.B is created beside it.
TEST_F(ScheduleCreateDialogTest, ARealEstateTemplateIsRefusedOnlyForAKindAlreadyPresent)
{
    RegisterBlockFactory(127, &MakePropertySchedule);
    WriteTemplates("#TREE_DOC 3 \"Småhus\" \"127.A\" 1510\n"
                   "#TREE_DOC 3 \"Hyreshus\" \"127.B\" 1510\n");
    // The collection makes the block through the factory registered above, so it can be fetched
    // back by type and instance and cast to the test's class.
    const int instance = GetScheduleCollection().CreateBlock(127, false, true);
    auto* existing = dynamic_cast<CPropertySchedule*>(GetScheduleCollection().GetBlockInstance(127, instance));
    ASSERT_NE(existing, nullptr);
    existing->kind = 0;
    CBilageNodeInfo* main = MainSchedule("Kundfordringar", {110});
    treeList.SelectNode(main);
    ASSERT_TRUE(Run(true, [&](CBilagaSkapa& dialog, CDialogDriver& driver) {
        ClickCheck(dialog.Templates(), 0);
        ClickCheck(dialog.Templates(), 1);
        driver.Click(IDC_CREATE_OK);
    }));
    EXPECT_EQ(boxes.LastText(), "Endast en version av 'Småhus' hanteras");
    EXPECT_EQ(Tree(), (std::vector<std::string>{"BR Bokslutsbilagor", "  Kundfordringar", "    Hyreshus"}));
    // The schedule made before the dialog and the new "Hyreshus".
    EXPECT_EQ(GetScheduleCollection().GetCount(127), 2);
}

TEST_F(ScheduleCreateDialogTest, AnAttachmentIsAFileChosenInTheFileDialog)
{
    // The bytes include line ends and a control character, so the comparison with the stored
    // attachment shows that the file is taken over unchanged.
    const std::string picture = std::string("\x89PNG\r\n\x1a\n", 8) + "bild";
    std::ofstream(folder.File("avtal.png"), std::ios::binary) << picture;
    std::vector<CString> titles;
    bool cancel = false;
    // The path is filled in even when the dialog is cancelled. Only the return value says whether
    // it counts, so the second run also shows that a path from a cancelled dialog is not used.
    SetFileOpenDialog([&](const CFileOpenRequest& request, CString& chosen) {
        titles.push_back(request.title);
        chosen = folder.File("avtal.png").c_str();
        return !cancel;
    });
    std::vector<std::vector<std::string>> started;
    // Records the command line and starts nothing. A result of 0 lets the caller go on.
    SetProcessStarterForTesting([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return 0;
    });
    treeList.SelectNode(balanceGroup);
    openAfterCreate = true;
    // Runs the dialog once for an attachment with the given heading. The file dialog comes up
    // during the click on OK, so the value of cancel at that moment decides the outcome.
    auto create = [&](const char* heading) {
        return Run(true, [&](CBilagaSkapa&, CDialogDriver& driver) {
            driver.Click(IDC_CREATE_OLE);
            EXPECT_TRUE(driver.Item(IDC_CREATE_OK)->IsWindowEnabled());
            driver.SetText(IDC_CREATE_HEADING, heading);
            driver.Click(IDC_CREATE_OK);
        });
    };
    // The leading blanks are there on purpose: the node's text comes out without them.
    ASSERT_TRUE(create("  Hyresavtal"));
    auto* node = static_cast<CBilageNodeInfo*>(GetScheduleTree().GetAt(1));
    EXPECT_EQ(node->m_text, "Hyresavtal");
    EXPECT_EQ(node->m_scheduleType, 70);
    EXPECT_EQ(node->m_category, NODECAT_OLE);
    EXPECT_EQ(titles, (std::vector<CString>{"Skapa OLE-bilaga"}));
    // The attachment is found by the node's id and not by its heading, so a later renaming does
    // not lose it.
    ASSERT_NE(GetOleHandler().FindItemForBlock(node->m_nodeId), nullptr);
    EXPECT_EQ(GetOleHandler().FindItemForBlock(node->m_nodeId)->m_bytes, picture);
    EXPECT_EQ(createHost.saved, 1);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(createHost.opened, (std::vector<std::string>{"Hyresavtal"}));
    EXPECT_EQ(GetBokfData().GetIdPair(0).first, 70);

    // Cancelled: the schedule stands without an attachment.
    cancel = true;
    // Selected again, because the first run may have moved the selection and the second schedule
    // is meant for the group as well.
    treeList.SelectNode(balanceGroup);
    ASSERT_TRUE(create("Utan fil"));
    // It stands last under the group.
    auto* second = static_cast<CBilageNodeInfo*>(GetScheduleTree().GetAt(2));
    EXPECT_EQ(second->m_text, "Utan fil");
    EXPECT_EQ(GetOleHandler().FindItemForBlock(second->m_nodeId), nullptr);
    // Still the one start from the first run: without an attachment there is nothing to open.
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(ScheduleCreateDialogTest, TheSearchFieldFindsARowAndTheStatementRowCanBeRenamed)
{
    ASSERT_TRUE(Run(true, [&](CBilagaSkapa& dialog, CDialogDriver& driver) {
        driver.Click(IDC_CREATE_BALANCE_MAIN);
        CWnd* search = driver.Item(IDC_CREATE_SEARCH);
        // Typing narrows the drop-down and marks the first matching row; the typed text stays.
        for (const auto& [typed, count, row] : {std::tuple{"s", 1, 1}, std::tuple{"sk", 1, 1}, std::tuple{"xyz", 0, 1}}) {
            driver.SetText(IDC_CREATE_SEARCH, typed);
            // Sends the notification a combo box sends its parent when the user types, so the
            // dialog's handler runs as it would then.
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CREATE_SEARCH, CBN_EDITCHANGE),
                               reinterpret_cast<LPARAM>(search->m_hWnd));
            auto* typing = dynamic_cast<CComboBox*>(search);
            ASSERT_NE(typing, nullptr);
            EXPECT_EQ(typing->GetCount(), count) << typed;
            EXPECT_EQ(dialog.BalanceRows().GetCurSel(), row) << typed;
            EXPECT_EQ(driver.Text(IDC_CREATE_SEARCH), typed);
        }
        // Takes the mark away, so that the mark on row 1 further down can come only from the
        // choice in the drop-down.
        dialog.BalanceRows().SetCurSel(-1);
        driver.SetText(IDC_CREATE_SEARCH, "sk");
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CREATE_SEARCH, CBN_DROPDOWN),
                           reinterpret_cast<LPARAM>(search->m_hWnd));
        auto* combo = dynamic_cast<CComboBox*>(search);
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->GetCount(), 1);
        driver.Choose(IDC_CREATE_SEARCH, 0);
        EXPECT_EQ(dialog.BalanceRows().GetCurSel(), 1);
        EXPECT_EQ(dialog.BalanceRows().GetCheck(1), 0) << "found, not checked";
        EXPECT_EQ(driver.Text(IDC_CREATE_SEARCH), "");
        // Checking a row puts its name in the heading, so the new name has to be typed after the
        // check or it would be overwritten.
        ClickCheck(dialog.BalanceRows(), 1);
        driver.Click(IDC_CREATE_RENAME_ROW);
        driver.SetText(IDC_CREATE_HEADING, "Skatteskulder och avgifter");
        driver.Click(IDC_CREATE_OK);
    }));
    // The new heading reaches both the statement row and the schedule made from it.
    EXPECT_EQ(templates.balance.FindRow(210)->m_text, "Skatteskulder och avgifter");
    EXPECT_EQ(Tree(), (std::vector<std::string>{"BR Bokslutsbilagor", "  Skatteskulder och avgifter"}));

    // With several rows checked no row is renamed; the schedules are made all the same.
    ASSERT_TRUE(Run(true, [&](CBilagaSkapa& dialog, CDialogDriver& driver) {
        driver.Click(IDC_CREATE_BALANCE_MAIN);
        ClickCheck(dialog.BalanceRows(), 0);
        ClickCheck(dialog.BalanceRows(), 2);
        driver.Click(IDC_CREATE_RENAME_ROW);
        boxes.QueueButton(1);
        driver.Click(IDC_CREATE_OK);
    }));
    EXPECT_EQ(boxes.LastText(), "Kan ej ändra namn på BR/RR raden då flera rader är valda.");
    EXPECT_EQ(templates.balance.FindRow(110)->m_text, "Kundfordringar");
    // The group, the renamed schedule and the two made now.
    EXPECT_EQ(Tree().size(), 4u);
}

TEST_F(ScheduleCreateDialogTest, ALockedClosingOffersItsRowsDisabledAndAK2ClosingKeepsTheRowNames)
{
    // Differs from the usual host in one answer only: it says that the closing is a K2 annual one.
    struct CK2Host : CCreateHost
    {
        bool IsK2AnnualClosing() override { return true; }
    } k2Host;
    SetScheduleHost(&k2Host);
    GetBokfData().m_ClosingLocked.SetValue(1);
    // The answer no leaves the closing locked, so the command gives up before any dialog opens and
    // the script must not run.
    boxes.QueueButton(2);
    EXPECT_FALSE(Run(true, [&](CBilagaSkapa&, CDialogDriver&) { ADD_FAILURE() << "the closing stayed locked"; }));
    // The unused script is still queued and would otherwise be run by the next dialog in place of
    // its own.
    ClearModalScripts();
    // Unlocked for the dialog, locked again while it runs.
    boxes.QueueButton(1);
    EXPECT_FALSE(Run(true, [&](CBilagaSkapa& dialog, CDialogDriver& driver) {
        GetBokfData().m_ClosingLocked.SetValue(1);
        // The rows get their enabled state when the list is filled, so it has to be filled again
        // after the lock was set behind the dialog's back.
        dialog.FillBalanceRowList();
        driver.Click(IDC_CREATE_BALANCE_MAIN);
        EXPECT_FALSE(driver.Item(IDC_CREATE_RENAME_ROW)->IsWindowEnabled());
        ClickCheck(dialog.BalanceRows(), 0);
        EXPECT_EQ(dialog.BalanceRows().GetCheck(0), 0);
        EXPECT_FALSE(dialog.BalanceRows().IsEnabled(0));
        // The user unlocks through the dialog's question: the rows can be checked again.
        boxes.QueueButton(1);
        // Asks the unlocking question, which the queued button answers with yes, and then enables
        // the rows already in the list without a new fill.
        EXPECT_TRUE(dialog.CanEdit());
        EXPECT_TRUE(dialog.BalanceRows().IsEnabled(0));
        driver.Click(IDCANCEL);
    }));
    GetBokfData().m_ClosingLocked.SetValue(0);
    // k2Host is a local variable, so the global host must point elsewhere before the test function
    // ends.
    SetScheduleHost(&createHost);
}

TEST_F(ScheduleCreateDialogTest, AScheduleMovesUnderAnotherParentButNeverIntoItsOwnSubtree)
{
    CBilageNodeInfo* first = MainSchedule("Kundfordringar", {110});
    CBilageNodeInfo* second = MainSchedule("Skatteskulder", {210});
    // Adds a sub-schedule as the last child of the parent. It is put after the parent's last
    // descendant, because a place right after the parent would come before the children already
    // there.
    auto sub = [&](CBilageNodeInfo* parent, const char* text) {
        auto node = std::make_unique<CBilageNodeInfo>(parent->m_level + 1, text, TREEKIND_DOCUMENT, 0,
                                                      GetScheduleTree().GetNextId());
        node->m_scheduleType = 2;
        node->m_category = NODECAT_SCHEDULE;
        node->m_typeCode = "001";
        // The parent is recorded by type and node id as well as by the place in the tree, and a
        // move has to keep both in step.
        node->m_parentType = parent->m_scheduleType;
        node->m_parentNodeId = parent->m_nodeId;
        CBilageNodeInfo* added = node.get();
        GetScheduleTree().InsertAfter(std::move(node), GetScheduleTree().GetLastDescendant(parent));
        EXPECT_GE(added->CreateScheduleObject(), 0);
        return added;
    };
    CBilageNodeInfo* spec = sub(first, "Kundlista");
    CBilageNodeInfo* child = sub(spec, "Delar");
    auto comboIndex = [](CBilagaSkapa& dialog, const CNodeInfo* node) {
        auto* combo = dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_CREATE_PARENT));
        for (int i = 0; i < combo->GetCount(); ++i)
            if (reinterpret_cast<const CNodeInfo*>(combo->GetItemData(i)) == node)
                return i;
        return -1;
    };
    treeList.SelectNode(spec);
    ASSERT_TRUE(Run(false, [&](CBilagaSkapa& dialog, CDialogDriver& driver) {
        EXPECT_EQ(dialog.GetCheckedType(), IDC_CREATE_SUB);
        EXPECT_EQ(driver.Text(IDC_CREATE_PARENT), "Kundfordringar");
        EXPECT_FALSE(driver.Item(IDC_CREATE_TEMPLATES)->IsWindowEnabled());
        // "Delar" lies under the schedule being moved, so accepting it as parent would cut the
        // pair off from the rest of the tree. The dialog refuses, stays open and changes nothing.
        driver.Choose(IDC_CREATE_PARENT, comboIndex(dialog, child));
        boxes.QueueButton(1);
        driver.Click(IDC_CREATE_OK);
        EXPECT_EQ(boxes.LastText(), "Kan inte flytta rad så att den kopplas till sig själv.");
        EXPECT_TRUE(dialog.IsWindowVisible());
        driver.Choose(IDC_CREATE_PARENT, comboIndex(dialog, second));
        driver.SetText(IDC_CREATE_HEADING, "Kundlista flyttad");
        driver.Click(IDC_CREATE_OK);
    }));
    // "Delar" follows its parent and keeps its depth below it: level 3 before the move and level 3
    // after it.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"BR Bokslutsbilagor", "  Kundfordringar", "  Skatteskulder",
                                                 "    Kundlista flyttad", "      Delar"}));
    EXPECT_EQ(spec->m_parentNodeId, second->m_nodeId);
    CBlkData* schedule = spec->GetScheduleObject();
    ASSERT_NE(schedule, nullptr);
    // The block has a link of its own beside the node's. It must now name the type and instance of
    // the new parent's schedule, and the new heading must have reached its name.
    EXPECT_EQ(schedule->GetLinkType(), 1);
    EXPECT_EQ(schedule->GetLinkInstance(), second->GetScheduleObject()->GetInstance());
    EXPECT_EQ(std::string(schedule->GetName()), "Kundlista flyttad");
}

TEST_F(ScheduleCreateDialogTest, TheCommandAsksNothingWithoutASelectedScheduleOrForAGroup)
{
    // Nothing is selected, so there is no schedule to change. A group is selected next, and it is
    // no schedule either.
    EXPECT_FALSE(CreateOrChangeSchedule(treeList, false, false, nullptr));
    treeList.SelectNode(balanceGroup);
    EXPECT_FALSE(CreateOrChangeSchedule(treeList, false, false, nullptr));
    // No script was queued, so a dialog opened by either call would have been counted here.
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace

namespace {

// More templates than the list shows, scrolled: no row is drawn below the list, where the gap
// above the label "Rubrik" keeps the dialog's own colour.
TEST_F(ScheduleCreateDialogTest, TheTemplateListDrawsNoRowBelowItself)
{
    // Hides the fixture's member of the same name inside this test; it is the text for the
    // template file.
    std::string templates;
    for (int i = 0; i < 30; ++i)
        templates += "#TREE_DOC 3 \"Kundspecifikation " + std::to_string(i) + "\" \"001\" 1510-1519\n";
    WriteTemplates(templates.c_str());
    CBilageNodeInfo* main = MainSchedule("Kundfordringar", {110});
    treeList.SelectNode(main);
    Run(true, [&](CBilagaSkapa& dialog, CDialogDriver& driver) {
        CCheckListBox& list = dialog.Templates();
        ASSERT_EQ(list.GetCount(), 30);
        CRect below;
        list.GetWindowRect(&below);
        CRect heading;
        driver.Item(IDC_CREATE_HEADING)->GetWindowRect(&heading);
        CRect window;
        dialog.GetWindowRect(&window);
        // The strip between the list and the heading field, one pixel in from both. With the list
        // ending at 300, the heading starting at 320 and the window top at 100 it runs from 301 to
        // 319, which the shift below turns into 201 to 219 within the picture.
        below = CRect(below.left, below.bottom + 1, below.right, heading.top - 1);
        below.OffsetRect(-window.left, -window.top);
        // Once unscrolled and once scrolled, since a partly visible row at the lower edge depends
        // on the first row shown.
        for (int top : {0, 12})
        {
            SCOPED_TRACE(top);
            list.SetTopIndex(top);
            // Paints at once, so the picture shows the new scroll position and not the old one.
            list.UpdateWindow();
            CString path = Shot("skapa-ny-bilaga.png");
            ASSERT_TRUE(driver.SaveScreenAreaShot(path.GetString()));
            cairo_surface_t* png = cairo_image_surface_create_from_png(path.GetString());
            ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
            const unsigned char* data = cairo_image_surface_get_data(png);
            const int stride = cairo_image_surface_get_stride(png);
            // A pixel takes four bytes, but a line of the picture takes stride bytes, which can be
            // more than four times the width.
            auto at = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4); };
            // With an empty strip the loops below would count nothing and the test would pass
            // without having looked at a pixel.
            ASSERT_GT(below.Height(), 2);
            // The first pixel of the strip sets the expected colour, so the test does not depend
            // on the colours in use; any pixel that differs from it is counted.
            const uint32_t background = at(below.left, below.top);
            int other = 0;
            for (int y = below.top; y < below.bottom; ++y)
                for (int x = below.left; x < below.right; ++x)
                    other += at(x, y) != background;
            // The pixel data belongs to the surface, so the surface can be released only after the
            // counting.
            cairo_surface_destroy(png);
            EXPECT_EQ(other, 0) << "pixels of a row below the list";
        }
        driver.Click(IDCANCEL);
    });
}

}  // namespace
