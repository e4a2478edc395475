#include "AppTestSupport.h"

#include "app/NavigateDlg.h"
#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A navigator over a small tree:
//   "Företag" 10 (view 2) > "Årets nyheter" 11 (view 2), "Kontoplan" 12 (view 2)
//   "Bokslut" 20 (view 3, a folder that cannot be chosen) > "Förstasida" 21, "Översikt" 22
// Pages listed in refuse cannot be activated; every activation is recorded.
class CTestNavigator : public CNavigateDlg
{
public:
    std::vector<int> activated;
    std::vector<int> refuse;
    int pageChanges = 0;
    int turnIntoFolder = -1;  // the refill makes this node a folder with the child id + 100

    int GetDefaultViewIndex() override { return 0; }
    int GetNavigatorId() override { return 0; }
    bool ActivatePage(CPTreeNodeBase* node, const CIntPairRecord&) override
    {
        activated.push_back(node->GetId());
        for (int id : refuse)
            if (id == node->GetId())
                return false;
        return true;
    }
    void OnPageChanged() override { ++pageChanges; }
    bool FillChildren(CPTreeNodeBase* node, CNavigatorItemSource& source) override
    {
        const bool filled = CNavigateDlg::FillChildren(node, source);
        if (CPTreeNodeBase* folder = m_tree.FindNodeById(nullptr, turnIntoFolder))
        {
            CNodeProp prop = folder->m_prop;
            prop.selectable = 0;
            m_tree.SetNodeProp(folder, prop);
            m_tree.AddNode(folder, "Ny sida", turnIntoFolder + 100, Prop(3), 3);
        }
        return filled;
    }

    CNodeProp Prop(int view)
    {
        CNodeProp prop;
        m_tree.InitNodeProp(prop);
        prop.userValue = view;
        return prop;
    }
    void Build()
    {
        CPTreeNode* company = m_tree.AddNode(nullptr, "Företag", 10, Prop(2), 2);
        m_tree.AddNode(company, "Årets nyheter", 11, Prop(2), 2);
        m_tree.AddNode(company, "Kontoplan", 12, Prop(2), 2);
        CNodeProp folder = Prop(3);
        folder.selectable = 0;
        CPTreeNode* closing = m_tree.AddNode(nullptr, "Bokslut", 20, folder, 3);
        m_tree.AddNode(closing, "Förstasida", 21, Prop(3), 3);
        m_tree.AddNode(closing, "Översikt", 22, Prop(3), 3);
    }
};

class CListSource : public CNavigatorItemSource
{
public:
    std::vector<std::pair<const char*, int>> items;
    bool GetItem(int index, CString& text, int& id) override
    {
        if (index < 0 || index >= static_cast<int>(items.size()))
            return false;
        text = items[static_cast<size_t>(index)].first;
        id = items[static_cast<size_t>(index)].second;
        return true;
    }
};

// A host whose bar refuses to switch the page.
class CRefusingHost : public CRecordingHost
{
public:
    BOOL ShowPanel(int navigatorNumber, BOOL show, int viewIndex) override
    {
        CRecordingHost::ShowPanel(navigatorNumber, show, viewIndex);
        return FALSE;
    }
};

class NavigateDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartGuiForTests());
        GetNavigationState().Reset();
        RegisterTreeWndClass();
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Navigator", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 500)));
        ASSERT_TRUE(nav.Create(kNavigateTemplate, m_frame));
        nav.Build();
    }
    void TearDown() override
    {
        nav.DestroyWindow();
        m_frame->DestroyWindow();
        PumpGuiEvents();
        GetNavigationState().Reset();
    }
    CIntPairRecord Ref(int id) { return nav.BuildPathForId(id); }
    int CurrentId() { return nav.GetTree().GetCurrentNode() ? nav.GetTree().GetCurrentNode()->GetId() : -1; }
    // What the tree window does for a click: make the node current, the dialog hears of it.
    void Click(int id)
    {
        CPTreeRepr& tree = nav.GetTree();
        tree.GetWnd().m_byMouse = 1;
        tree.SelectNode(tree.FindNodeById(nullptr, id));
        tree.GetWnd().m_byMouse = 0;
    }

    CTestNavigator nav;
    CFrameWnd* m_frame = nullptr;  // deleted with its window
};

TEST_F(NavigateDlgTest, ClicksActivateThePageAndARefusalPutsTheOldNodeBack)
{
    Click(11);
    ASSERT_EQ(nav.activated, std::vector<int>({11}));
    EXPECT_EQ(CurrentId(), 11);

    // The node that is current already: the tree reports nothing, nothing is activated.
    Click(11);
    EXPECT_EQ(nav.activated.size(), 1u);

    // The page refuses: the old node comes back without a second activation.
    nav.refuse = {12};
    Click(12);
    EXPECT_EQ(nav.activated, std::vector<int>({11, 12}));
    EXPECT_EQ(CurrentId(), 11);
    EXPECT_FALSE(GetNavigationState().locked);
    EXPECT_FALSE(GetNavigationState().clickGuard);
    EXPECT_EQ(GetNavigationState().previous.words[0], -1);
}

TEST_F(NavigateDlgTest, SelectPageByTheProgramOnlyMarksTheNode)
{
    CRecordingHost host;
    EXPECT_TRUE(nav.SelectPage(Ref(22), false));
    EXPECT_EQ(CurrentId(), 22);
    EXPECT_TRUE(nav.activated.empty());
    EXPECT_TRUE(host.calls.empty());

    // For the user the bar shows the panel with the node's view, then the page is activated.
    EXPECT_TRUE(nav.SelectPage(Ref(12), true));
    EXPECT_EQ(host.calls, std::vector<std::string>({"ShowPanel 0 1 2"}));
    EXPECT_EQ(nav.activated, std::vector<int>({12}));
    EXPECT_EQ(CurrentId(), 12);

    // A folder that cannot be chosen gives way to its first child.
    EXPECT_TRUE(nav.SelectPage(Ref(20), false));
    EXPECT_EQ(CurrentId(), 21);
}

TEST_F(NavigateDlgTest, SelectPageFailsAndChangesNothingWhenThePageCannotBeLeftOrIsMissing)
{
    ASSERT_TRUE(nav.SelectPage(Ref(11), false));
    {
        CRefusingHost host;
        EXPECT_FALSE(nav.SelectPage(Ref(22), true));
        EXPECT_EQ(host.calls.size(), 1u);
    }
    EXPECT_EQ(CurrentId(), 11);
    EXPECT_TRUE(nav.activated.empty());

    // A path of 11 ids without its end names no node; an id that is not there gives an empty one.
    CIntPairRecord full = Ref(11);
    for (int32_t& word : full.words)
        word = 10;
    EXPECT_FALSE(nav.SelectPage(full, false));
    EXPECT_FALSE(nav.HasPage(full));
    EXPECT_EQ(Ref(99).words[0], -1);
    EXPECT_TRUE(nav.SelectPage(Ref(99), true));  // an empty request is no switch at all
    EXPECT_EQ(CurrentId(), 11);

    // While the navigation is locked, every request answers true and does nothing.
    CNavigateDlg::SetNavigationLock();
    EXPECT_TRUE(nav.SelectPage(Ref(22), false));
    EXPECT_EQ(CurrentId(), 11);
    CNavigateDlg::ClearNavigationLock();
}

TEST_F(NavigateDlgTest, ReferencesViewsAndEnds)
{
    const CIntPairRecord ref = Ref(22);
    EXPECT_EQ(ref.words[0], 20);
    EXPECT_EQ(ref.words[1], 22);
    EXPECT_EQ(ref.words[2], -1);
    CIntPairRecord current;
    EXPECT_FALSE(nav.GetCurrentReference(current));
    EXPECT_EQ(nav.GetCurrentViewIndex(), 0);  // the default without a current node
    ASSERT_TRUE(nav.SelectPage(ref, false));
    EXPECT_TRUE(nav.GetCurrentReference(current));
    EXPECT_EQ(current.words[1], 22);
    EXPECT_EQ(nav.GetCurrentViewIndex(), 3);
    EXPECT_EQ(nav.GetViewForPath(ref), nullptr);  // no view 3 is open
    EXPECT_TRUE(nav.IsAtLastPage());
    EXPECT_FALSE(nav.IsAtFirstPage());
    ASSERT_TRUE(nav.SelectPage(Ref(10), false));
    EXPECT_TRUE(nav.IsAtFirstPage());
    EXPECT_FALSE(nav.IsAtLastPage());
    EXPECT_TRUE(nav.SelectNextVisible());
    EXPECT_EQ(CurrentId(), 11);
    EXPECT_TRUE(nav.SelectPreviousSelectable());
    EXPECT_EQ(CurrentId(), 10);
}

TEST_F(NavigateDlgTest, RefreshChildrenKeepsTheCurrentPageOrMovesIntoANewFolder)
{
    CListSource source;
    source.items = {{"Förstasida", 21}, {"Översikt", 22}, {"Årsredovisning", 23}};
    ASSERT_TRUE(nav.SelectPage(Ref(22), false));
    nav.RefreshChildren(Ref(20), source);
    EXPECT_EQ(CurrentId(), 22);
    EXPECT_NE(nav.GetTree().FindNodeById(nullptr, 23), nullptr);
    EXPECT_TRUE(GetNavigationState().refreshStack.empty());
    EXPECT_FALSE(GetNavigationState().programSelecting);

    // The current node is refilled as a folder: its first child becomes current.
    nav.turnIntoFolder = 22;
    nav.RefreshChildren(Ref(20), source);
    EXPECT_EQ(CurrentId(), 122);
    EXPECT_TRUE(nav.activated.empty());
}

} // namespace
