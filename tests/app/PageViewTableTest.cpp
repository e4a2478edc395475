/*
 * Checks the table that keeps a template and the open view for each page view index. The test view
 * enters itself in the table when it is constructed and leaves it when it is destroyed, so the
 * entries follow the view's life; when the last view is gone the table tells the host. Table and
 * runtime state are shared by the whole process, and the fixture resets them around each test.
 */
#include "AppTestSupport.h"

#include "app/AppMessages.h"
#include "app/AppRuntime.h"
#include "app/AppView.h"
#include "app/PMDIChildWnd.h"
#include "app/PageViewTable.h"
#include "platform/gui/DialogTestDriver.h"
#include "ui/dialogs/ControlMessages.h"

#include <gtest/gtest.h>

namespace {

// A page view of index 4 that enters itself in the table like the concrete views.
class CTablePageView : public CAppView
{
    DECLARE_DYNCREATE(CTablePageView)
public:
    static int& Refreshes()
    {
        static int n = 0;
        return n;
    }
    // The index must be the one the template is registered under in SetUp, or the table would not
    // find the view it has opened.
    CTablePageView() { GetPageViewTable().EnterView(4, this); }
    ~CTablePageView() override { GetPageViewTable().LeaveView(4, this); }
    CString GetViewTitle() override { return "Bokslut"; }
    LRESULT OnClosingData(WPARAM, LPARAM)
    {
        ++Refreshes();
        // NotifyAllViews returns 0 in the first test although the view answers 7, so a view's
        // answer is not what comes back.
        return 7;
    }
    void OnButton() { ++buttonCommands; }
    int buttonCommands = 0;
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTablePageView, CAppView)
BEGIN_MESSAGE_MAP(CTablePageView, CAppView)
    ON_MESSAGE(WM_CLOSINGDATA_CHANGED, OnClosingData)
    ON_BN_CLICKED(1700, OnButton)
END_MESSAGE_MAP()

class PageViewTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Frame());
        GetPageViewTable().Reset();
        ResetAppRuntime();
        CTablePageView::Refreshes() = 0;
        // Registered after the reset, so that the table starts with this template alone.
        GetPageViewTable().CreatePageViewTemplate(RUNTIME_CLASS(CTablePageView), 4);
    }
    void TearDown() override
    {
        // Closing the documents destroys their views, which still call LeaveView on the table. The
        // table is therefore reset only after the events have run.
        if (CMultiDocTemplate* t = GetPageViewTable().GetTemplate(4))
            t->CloseAllDocuments(TRUE);
        PumpGuiEvents();
        GetPageViewTable().Reset();
    }
    CTestMDIFrame m_frame;
    CRecordingHost m_host;
};

TEST_F(PageViewTableTest, OpeningTwiceBringsTheViewForwardAndTheLastViewGoneTellsTheHostOnce)
{
    CPageViewTable& table = GetPageViewTable();
    EXPECT_EQ(table.GetTemplate(4)->m_nIDResource, 2u);
    EXPECT_EQ(table.GetTemplate(4)->m_pDocClass, RUNTIME_CLASS(CDialogDoc));
    EXPECT_EQ(table.GetTemplate(4)->m_pFrameClass, RUNTIME_CLASS(CPMDIChildWnd));
    table.CreatePageViewTemplate(RUNTIME_CLASS(CTablePageView), 100);  // ignored
    EXPECT_EQ(table.GetTemplate(100), nullptr);

    CView* view = table.OpenPageView(4);
    ASSERT_TRUE(view);
    EXPECT_EQ(table.GetView(4), view);
    EXPECT_EQ(table.GetOpenCount(), 1);
    EXPECT_EQ(view->GetDocument()->GetTitle(), "Bokslut");
    EXPECT_EQ(GetActiveChildView(), view);
    EXPECT_EQ(GetActivePageView(), view);
    // The mark for a view being opened is back at -1 once opening is over.
    EXPECT_EQ(GetAppRuntime().pageViewOpening, -1);
    EXPECT_EQ(table.OpenPageView(4), view);  // brought forward, nothing new
    EXPECT_EQ(table.GetTemplate(4)->GetDocuments().size(), 1u);
    EXPECT_EQ(table.OpenPageView(5), nullptr);  // no template

    EXPECT_EQ(table.NotifyAllViews(), 0);  // the test frame does not answer
    EXPECT_EQ(CTablePageView::Refreshes(), 1);

    // Closing the frame takes the view with it. Its destructor calls LeaveView, the count falls
    // from 1 to 0, and the host is told once.
    CloseParentMDIChild(view);
    PumpGuiEvents();
    EXPECT_EQ(table.GetView(4), nullptr);
    EXPECT_EQ(table.GetOpenCount(), 0);
    EXPECT_EQ(m_host.Count("ResetNavigatorSelection"), 1);
    // The count is 0 already, so this call ends no last view and the host's count stays at 1.
    table.LeaveView(4, nullptr);  // a stray leave never tells again
    EXPECT_EQ(m_host.Count("ResetNavigatorSelection"), 1);
}

TEST_F(PageViewTableTest, InfolineViewComesThroughTheNavigatorOfTheHost)
{
    CPageViewTable& table = GetPageViewTable();
    CView* view = table.OpenPageView(4);
    ASSERT_TRUE(view);
    EXPECT_EQ(GetInfolinePageView(), nullptr);  // no navigator yet
    // The host supplies an index and the table supplies the view. 4 is open and gives the view,
    // while 120 has no view and gives null.
    m_host.infolineViewNumber = 4;
    EXPECT_EQ(GetInfolinePageView(), view);
    m_host.infolineViewNumber = 120;
    EXPECT_EQ(GetInfolinePageView(), nullptr);
}

TEST_F(PageViewTableTest, AppViewAnswersItsMessagesAndReflectsControlCommands)
{
    auto* view = static_cast<CTablePageView*>(GetPageViewTable().OpenPageView(4));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->SendMessage(WM_MAYCLOSE_VIEW), 1);
    EXPECT_EQ(view->SendMessage(WM_AFTER_INITIALUPDATE), 0);
    // Each tab becomes " - ", not just the first one.
    EXPECT_EQ(view->FormatTipText("a\tb"), "a - b");
    EXPECT_EQ(view->FormatTipText("Spara\tCtrl+S\tnu"), "Spara - Ctrl+S - nu");

    CWnd button;
    ASSERT_TRUE(button.CreateControl("Button", "Knapp", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), view, 1700));
    // A click as the button would send it: the low word holds the control's id, the high word the
    // notification, and lParam the control's window.
    view->SendMessage(WM_COMMAND, MAKEWPARAM(1700, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(view->buttonCommands, 1);  // the plain button leaves it to the view
    // Destroyed while the local object still exists, because the view would outlive it.
    button.DestroyWindow();
}

} // namespace
