/*
 * Checks the container that holds the navigation panels and switches between them. Panels are
 * added to a container inside a plain frame, and the tests then try switches that must pass or be
 * refused: during another switch, while the page on screen will not be left, or with no closing
 * open. These conditions sit in state shared by the process, so a test that changes it has to
 * leave it as it was or rely on the reset in TearDown.
 */
#include "AppTestSupport.h"

#include "app/AppRuntime.h"
#include "app/DialogView.h"
#include "app/NavigateContainerDlg.h"
#include "app/NavigateDlg.h"
#include "data/BokfData.h"
#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A panel with one page node; OnPageChanged runs what the test gives it.
class CPanel : public CNavigateDlg
{
public:
    std::function<void()> onPageChanged;
    int pageChanges = 0;
    int GetDefaultViewIndex() override { return 0; }
    int GetNavigatorId() override { return 0; }
    void OnPageChanged() override
    {
        // Counted before the callback runs, so a switch nested inside it would show up as a second
        // change.
        ++pageChanges;
        if (onPageChanged)
            onPageChanged();
    }
};

// A page view that refuses to be left.
class CStubbornView : public CDialogView
{
public:
    int asked = 0;
    bool CanLeavePage(bool) override
    {
        // The count tells a page that was asked and refused from one that was never asked.
        ++asked;
        return false;
    }
};

class NavigateContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartGuiForTests());
        ResetAppRuntime();
        GetNavigationState().Reset();
        RegisterTreeWndClass();
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Navigator", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 500)));
        m_frame->ShowWindow(SW_SHOW);
        ASSERT_TRUE(container.Create(kNavigateContainerTemplate, m_frame));
    }
    void TearDown() override
    {
        // The container's window goes before its parent. The container is a member and only loses
        // its window, whereas the frame object is deleted along with its own.
        container.DestroyWindow();
        m_frame->DestroyWindow();
        PumpGuiEvents();
        // Also clears what a test left behind, such as the suppressLeaveQuestions that the
        // ShowPanel test leaves set.
        ResetAppRuntime();
    }
    CNavigateContainerDlg container;
    CFrameWnd* m_frame = nullptr;  // deleted with its window
};

TEST_F(NavigateContainerTest, HoldsFivePanelsAtMostAndKeepsTheirButtonsHidden)
{
    std::vector<CPanel*> panels;
    for (int i = 0; i < CNavigateContainerDlg::kMaxPanels; ++i)
    {
        auto* panel = new CPanel;
        ASSERT_TRUE(container.AddPanel(panel)) << i;
        panels.push_back(panel);
        // AddPanel creates the panel's window itself; the caller only constructs the object.
        EXPECT_NE(panel->GetSafeHwnd(), nullptr);
    }
    auto* sixth = new CPanel;
    EXPECT_FALSE(container.AddPanel(sixth));
    // A refused panel still belongs to the caller. The accepted ones are not deleted here.
    delete sixth;
    EXPECT_EQ(container.GetPanel(0), panels[0]);
    EXPECT_EQ(container.GetPanel(-1), nullptr);  // no panel is current yet
    EXPECT_FALSE(container.GetDlgItem(static_cast<int>(ID_NAVPANEL_FIRST))->IsWindowVisible());
    EXPECT_EQ(container.GetButtonRowHeight(), 0);

    // The panel fills the container.
    CRect client, panelRect;
    container.GetClientRect(&client);
    panels[0]->GetWindowRect(&panelRect);
    EXPECT_EQ(panelRect.Width(), client.Width());
    EXPECT_EQ(panelRect.Height(), client.Height());
}

TEST_F(NavigateContainerTest, ShowPanelIsRefusedWhileItRunsOrThePageStays)
{
    auto* panel = new CPanel;
    ASSERT_TRUE(container.AddPanel(panel));
    bool nested = true;
    // Runs in the middle of the outer ShowPanel, so the inner call must be refused. Starting
    // nested at true makes the test fail if the callback never runs.
    panel->onPageChanged = [&] { nested = container.ShowPanel(-1, false, -1); };
    EXPECT_TRUE(container.ShowPanel(0, false, -1));
    EXPECT_FALSE(nested);
    EXPECT_EQ(panel->pageChanges, 1);
    EXPECT_EQ(container.GetCurrentPanelId(), 0);
    EXPECT_EQ(container.GetPanel(-1), panel);
    // The switch must not leave the questions suppressed, or the next page would be left without
    // being asked.
    EXPECT_FALSE(GetAppRuntime().suppressLeaveQuestions);

    // The page on screen refuses to be left: nothing changes.
    panel->onPageChanged = nullptr;
    CStubbornView view;
    GetAppRuntime().currentDialogView = &view;
    EXPECT_FALSE(container.ShowPanel(0, true, 3));
    EXPECT_EQ(view.asked, 1);
    EXPECT_EQ(panel->pageChanges, 1);
    // Inside a switch that already holds the questions back, the page is not asked.
    GetAppRuntime().suppressLeaveQuestions = true;
    // The view that refused above is still registered, so this switch passes only because the
    // question is skipped.
    EXPECT_TRUE(container.ShowPanel(0, false, -1));
    EXPECT_EQ(view.asked, 1);
    // The view is a local object, and the shared pointer must not outlive it.
    GetAppRuntime().currentDialogView = nullptr;
}

TEST_F(NavigateContainerTest, PagesAreSelectedInAPanelOnlyWhileAClosingIsOpen)
{
    auto* panel = new CPanel;
    ASSERT_TRUE(container.AddPanel(panel));
    CNodeProp prop;
    panel->GetTree().InitNodeProp(prop);
    panel->GetTree().AddNode(nullptr, "Min sida", 46000, prop, 1);
    const CIntPairRecord ref = panel->BuildPathForId(46000);
    // The open flag belongs to shared data, so its value is kept and put back at the end.
    const bool wasOpen = GetBokfData().m_IsOpen;
    GetBokfData().m_IsOpen = false;
    EXPECT_FALSE(container.SelectPageInPanel(0, ref, false));
    // No current node shows that the refused call stopped before it touched the tree.
    EXPECT_EQ(panel->GetTree().GetCurrentNode(), nullptr);
    GetBokfData().m_IsOpen = true;
    EXPECT_TRUE(container.SelectPageInPanel(0, ref, false));
    EXPECT_NE(panel->GetTree().GetCurrentNode(), nullptr);
    // Place 4 is within the limit of five but holds no panel, so the call fails even with a
    // closing open.
    EXPECT_FALSE(container.SelectPageInPanel(4, ref, false));
    GetBokfData().m_IsOpen = wasOpen;
}

} // namespace
