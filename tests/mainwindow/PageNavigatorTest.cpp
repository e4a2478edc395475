/*
 * Checks which pages the navigator tree holds, which node becomes current and which groups are
 * open, using a real bar inside a test frame. The fixture clears the global navigation and closing
 * state, then installs the bar and a host that forwards panel calls to it. OpenClosing writes the
 * global closing data and rebuilds the tree, so a test has to call it before it asks for a page of
 * the closing. Results are read back from the tree as node ids.
 */
#include "AppTestSupport.h"

#include "app/NavigateBar.h"
#include "data/NewClosing.h"
#include "data/BokfData.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The navigator part of the main frame's host.
class CNavigatorHost : public CFrameworkHost
{
public:
    // Panel requests made through the framework host end up in the navigator's own functions,
    // which work on the bar that SetUp registers.
    BOOL ShowPanel(int panel, BOOL show, int view) override { return NavigatorShowPanel(panel, show, view); }
    CNavigatorPanel* GetPanel(int panel) override { return NavigatorGetPanel(panel); }
};

class PageNavigatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(m_frame.Frame(), nullptr);
        m_frame.Frame()->ShowWindow(SW_SHOW);
        // These objects are global and outlive a test; a page remembered by an earlier test could
        // otherwise decide where a group heading leads in the next one.
        GetNavigationState().Reset();
        GetPageNavigatorState().Reset();
        RegisterTreeWndClass();
        ResetClosingModel();
        GetBokfData().m_IsOpen = false;
        ASSERT_TRUE(bar.Create(m_frame.Frame(), m_frame.Frame(), 123));
        SetNavigatorBar(&bar);
        m_previousHost = SetFrameworkHost(&m_host);
        navigator = new CArdenoNavigateDlg;
        ASSERT_TRUE(bar.GetContainer().AddPanel(navigator));
    }
    void TearDown() override
    {
        // The global bar pointer and the host are taken back before the window is destroyed, so
        // nothing that runs during the destruction or the pumping finds the bar through them.
        SetNavigatorBar(nullptr);
        SetFrameworkHost(m_previousHost);
        bar.DestroyWindow();
        PumpGuiEvents();
        ResetClosingModel();
        GetBokfData().m_IsOpen = false;
    }
    void OpenClosing(int classification)
    {
        // The tree is built from these values, so both are set before the rebuild; changing them
        // alone leaves the old nodes in place.
        GetBokfData().m_IsOpen = true;
        GetBokfData().m_IncomeStatementForm.SetValue(classification);
        RebuildNavigator();
    }
    // Every node id in display order, collapsed ones too.
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        CPTreeRepr& tree = navigator->GetTree();
        for (CPTreeNodeBase* n = tree.NextNode(nullptr, true); n; n = tree.NextNode(n, true))
            ids.push_back(n->GetId());
        return ids;
    }
    // Gives -1 when no node is current, which no page id used here can be mistaken for.
    int CurrentId()
    {
        CPTreeNodeBase* node = navigator->GetTree().GetCurrentNode();
        return node ? node->GetId() : -1;
    }

    CTestMDIFrame m_frame;
    CNavigatorHost m_host;
    CFrameworkHost* m_previousHost = nullptr;
    CNavigateBar bar;
    CArdenoNavigateDlg* navigator = nullptr;  // owned by the bar's container
};

TEST_F(PageNavigatorTest, WithoutAClosingOnlyMyPageAndTheStartPageWithItsLinksAreThere)
{
    EXPECT_EQ(Ids(), std::vector<int>({46000, 10000, 40775, 40779}));
    EXPECT_TRUE(ShowNavigatorPage(46000));
    EXPECT_EQ(CurrentId(), 46000);
    EXPECT_EQ(navigator->GetCurrentViewIndex(), 1);
    // Page 12001 belongs to a closing, so without one the request is refused and the current node
    // is left alone.
    EXPECT_FALSE(ShowNavigatorPage(12001));
    EXPECT_EQ(CurrentId(), 46000);
    const CPTreeNodeBase* mine = navigator->GetTree().GetFirstNode();
    EXPECT_EQ(mine->GetText(), CString("Min sida"));
    EXPECT_TRUE(mine->m_prop.bold);
    EXPECT_EQ(mine->m_prop.rowHeightPoints, 30);
}

TEST_F(PageNavigatorTest, TheClosingsPagesFollowTheIncomeStatementClassification)
{
    const std::vector<int> head = {46000, 10000, 40775, 40779, 11000, 11001, 11002, 11003, 11004, 11005};
    // Display order is not numeric order: 12004 stands before 12003.
    const std::vector<int> tail = {12000, 12001, 12002, 12004, 12003, 12006, 13000, 13001,
                                   13002, 13003, 14000, 14001, 14002, 14003, 15000};
    struct Case
    {
        int classification;
        int templatePage;  // -1: none
    } cases[] = {{0, 11006}, {1, 11007}, {2, 11006}, {5, -1}};
    // The same navigator is rebuilt in each round, so a template page left over from the round
    // before would show up here. Classification 1 gives 10 + 1 + 15 = 26 ids, classification 5
    // only 25.
    for (const Case& c : cases)
    {
        OpenClosing(c.classification);
        std::vector<int> expected = head;
        if (c.templatePage != -1)
            expected.push_back(c.templatePage);
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(Ids(), expected) << c.classification;
    }
    OpenClosing(1);
    EXPECT_FALSE(ShowNavigatorPage(11006));
}

TEST_F(PageNavigatorTest, AGroupHeadingReturnsToThePageLastShownInIt)
{
    OpenClosing(0);
    // Nothing in the group has been shown yet, so its heading leads to the first page, 12001.
    // After 12006 has been shown, the same request leads there instead.
    ShowNavigatorPage(12000);
    EXPECT_EQ(CurrentId(), 12001);
    ShowNavigatorPage(12006);
    EXPECT_EQ(CurrentId(), 12006);
    ShowNavigatorPage(46000);
    ShowNavigatorPage(12000);
    EXPECT_EQ(CurrentId(), 12006);
    // Only the group of the current node is open.
    EXPECT_TRUE(navigator->GetTree().FindNodeById(nullptr, 12000)->IsExpanded());
    EXPECT_FALSE(navigator->GetTree().FindNodeById(nullptr, 11000)->IsExpanded());
    EXPECT_FALSE(GetNavigationState().locked);
}

TEST_F(PageNavigatorTest, ARebuildAfterClosingKeepsTheStartPageButNoGroupPage)
{
    OpenClosing(0);
    ASSERT_TRUE(navigator->SelectPage(navigator->BuildPathForId(10000), false));
    GetBokfData().m_IsOpen = false;
    RebuildNavigator();
    EXPECT_EQ(CurrentId(), 10000);

    OpenClosing(0);
    ASSERT_TRUE(navigator->SelectPage(navigator->BuildPathForId(12006), false));
    GetBokfData().m_IsOpen = false;
    RebuildNavigator();
    // Node 12006 went with the closing and no other page is chosen in its place; 10000 above
    // survived because it is in the tree with or without a closing.
    EXPECT_EQ(CurrentId(), -1);
    EXPECT_EQ(Ids().size(), 4u);
}

TEST_F(PageNavigatorTest, PrintsAreNoPageAndTheOldNodeStays)
{
    OpenClosing(0);
    ASSERT_TRUE(navigator->SelectPage(navigator->BuildPathForId(12006), false));
    CPTreeRepr& tree = navigator->GetTree();
    // Marks the selection as made by mouse, and only around this one call, so that it is handled
    // as a user's click on the node.
    tree.GetWnd().m_byMouse = 1;
    tree.SelectNode(tree.FindNodeById(nullptr, 15000));
    tree.GetWnd().m_byMouse = 0;
    EXPECT_EQ(CurrentId(), 12006);
}

} // namespace

namespace {

TEST_F(PageNavigatorTest, TheBarShowsThePageTreeUnderItsCaption)
{
    OpenClosing(0);
    // The bar gets a size of its own before the page is shown, and the pumping lets pending layout
    // and painting finish before the picture is taken.
    bar.MoveWindow(0, 0, 240, 640);
    ShowNavigatorPage(12006);
    PumpGuiEvents();
    CDialogDriver driver(bar);
    const std::string path = std::string(GetTestProgramFolder().GetString()) + "/navigator-bar.png";
    ASSERT_TRUE(driver.SaveScreenshot(path.c_str()));
}

} // namespace
