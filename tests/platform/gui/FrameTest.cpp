#include "platform/gdi/DC.h"
#include "platform/gdi/TestDC.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Frame.h"
#include "platform/gui/Splitter.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/View.h"

#include "../../support/gui/ToolkitLog.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/window.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT ID_DOC_ONLY = 33001;
constexpr UINT ID_NOBODY = 33002;
constexpr UINT ID_EVERY_VIEW = 33003;
constexpr UINT ID_APP_ONLY = 33004;

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)
public:
    ~CTestDoc() override { Log().push_back("doc gone " + std::string(GetTitle().GetString())); }
    void OnDocOnly() { Log().push_back("doc command"); }
    static bool& AllowClose()
    {
        static bool allow = true;
        return allow;
    }
    BOOL SaveModified() override { return AllowClose(); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_DOC_ONLY, OnDocOnly)
END_MESSAGE_MAP()

class CTestApp : public CWinApp
{
public:
    void OnAppOnly() { Log().push_back("app command"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_APP_ONLY, OnAppOnly)
END_MESSAGE_MAP()

class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)
public:
    int initialUpdates = 0;
    int updates = 0;
    int paints = 0;
    std::string Name() const { return GetDocument() ? GetDocument()->GetTitle().GetString() : "?"; }
    void OnInitialUpdate() override
    {
        ++initialUpdates;
        CView::OnInitialUpdate();
    }
    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override
    {
        ++updates;
        CView::OnUpdate(sender, hint, object);
    }
    void OnActivateView(BOOL activate, CView* a, CView* d) override
    {
        Log().push_back("view " + Name() + (activate ? " on" : " off"));
        CView::OnActivateView(activate, a, d);
    }
    void OnDraw(CDC*) override { ++paints; }
    void OnEveryView() { Log().push_back("view command " + std::to_string(GetDlgCtrlID() - AFX_IDW_PANE_FIRST)); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(ID_EVERY_VIEW, OnEveryView)
END_MESSAGE_MAP()

class CTestChild : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CTestChild)
public:
    LRESULT OnMdiActivate(WPARAM w, LPARAM l)
    {
        Log().push_back(std::string("child ") + (reinterpret_cast<HWND>(l) == m_hWnd ? "gains" : "loses"));
        return CMDIChildWnd::OnMDIActivateMessage(w, l);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
    ON_MESSAGE(WM_MDIACTIVATE, OnMdiActivate)
END_MESSAGE_MAP()

// A child whose client is a splitter of two rows.
class CSplitChild : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CSplitChild)
public:
    CSplitterWnd m_splitter;
    BOOL OnCreateClient(CCreateContext* context) override
    {
        return m_splitter.Create(this, 2, 1, CSize(10, 10), context);
    }
};
IMPLEMENT_DYNCREATE(CSplitChild, CMDIChildWnd)

class CTestScrollView : public CScrollView
{
    DECLARE_DYNCREATE(CTestScrollView)
public:
    void OnDraw(CDC* dc) override { dc->TextOut(10, 600, "Rad", 3); }
};
IMPLEMENT_DYNCREATE(CTestScrollView, CScrollView)

class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartGuiForTests());
        Log().clear();
        m_frame = new CMDIFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Ardeno", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        SetMainWindow(m_frame);
    }
    void TearDown() override
    {
        m_templates.clear();
        if (::IsWindow(m_frameHandle()))
            m_frame->DestroyWindow();
        SetMainWindow(nullptr);
        PumpGuiEvents();
    }
    HWND m_frameHandle() const { return m_frame ? m_frame->m_hWnd : nullptr; }
    CMultiDocTemplate& Template(const CRuntimeClass* frame, const CRuntimeClass* view = RUNTIME_CLASS(CTestView))
    {
        m_templates.push_back(std::make_unique<CMultiDocTemplate>(3000, RUNTIME_CLASS(CTestDoc), frame, view));
        return *m_templates.back();
    }
    static CTestView* ViewOf(CDocument* d) { return static_cast<CTestView*>(d->GetViews().at(0)); }

    CMDIFrameWnd* m_frame = nullptr;
    std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
};

TEST_F(FrameTest, RuntimeClassesAnswerAlongTheChainAndMakeObjects)
{
    CTestChild child;
    EXPECT_TRUE(child.IsKindOf(RUNTIME_CLASS(CMDIChildWnd)));
    EXPECT_TRUE(child.IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    EXPECT_TRUE(child.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(child.IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)));
    EXPECT_FALSE(child.IsKindOf(RUNTIME_CLASS(CView)));
    EXPECT_STREQ(child.GetRuntimeClass()->m_lpszClassName, "CTestChild");
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CTestDoc)->CreateObject());
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDocument)));
    EXPECT_EQ(RUNTIME_CLASS(CView)->CreateObject(), nullptr);  // no factory
}

// A picture taken the moment a page has its new tab shows the tab at the size the frame gives it:
// the toolkit hands out that size only in its next frame, and a notebook painted before then
// draws the new tab with no size at all (a toolkit warning, which fails every window test).
TEST_F(FrameTest, AScreenshotTakenAsANewTabOpensShowsTheTabAtItsSize)
{
    CMultiDocTemplate& t = Template(RUNTIME_CLASS(CTestChild));
    ASSERT_TRUE(t.OpenDocumentFile(nullptr));
    PumpGuiEvents();
    CDocument* second = t.OpenDocumentFile(nullptr);
    ASSERT_TRUE(second);
    EXPECT_TRUE(CDialogDriver(*m_frame).SaveScreenshot(GetTestProgramFolder() + "/mdi-new-tab.png"));
    GtkWidget* widget = ViewOf(second)->GetWx()->GetHandle();
    ASSERT_NE(widget, nullptr);
    EXPECT_GT(gtk_widget_get_allocated_width(widget), 1);
    EXPECT_GT(gtk_widget_get_allocated_height(widget), 1);
}

// A window that asks to be painted at once (a schedule window in a new tab once its cell controls
// are made, or the frame around it) just after a page opened in a new tab, while the window still
// has a paint to do from before (a busy machine had not yet drawn the last change): the toolkit
// gives the new tab its size only in its next frame, and painting the window before then drew
// the tab with no size at all. Once sized, a window asked is painted at once.
TEST_F(FrameTest, AViewPaintedAtOnceInANewTabWaitsForTheTabsSize)
{
    CMultiDocTemplate& t = Template(RUNTIME_CLASS(CTestChild));
    ASSERT_TRUE(t.OpenDocumentFile(nullptr));
    PumpGuiEvents();
    for (int round = 0; round < 4; ++round)
    {
        CToolkitComplaints complaints;
        gtk_widget_queue_draw(m_frame->GetWx()->GetHandle());
        CDocument* next = t.OpenDocumentFile(nullptr);
        ASSERT_TRUE(next);
        CTestView* view = ViewOf(next);
        ASSERT_TRUE(gtk_widget_get_mapped(view->GetWx()->GetHandle()));
        // The new page itself, and the frame around it, as the navigator did once.
        view->Invalidate();
        view->UpdateWindow();
        m_frame->UpdateWindow();
        PumpGuiEvents();
        EXPECT_EQ(complaints.Lines(), "") << round;

        GtkWidget* page = view->GetWx()->GetHandle();
        ASSERT_TRUE(WaitForGui([&] { return gtk_widget_get_allocated_width(page) > 1; }, 10000)) << round;
        const int paints = view->paints;
        view->Invalidate();
        view->UpdateWindow();
        EXPECT_GT(view->paints, paints) << round;
    }
}

TEST_F(FrameTest, TemplateOpenedTwiceGivesTwoActiveMaximisedChildrenAndActivationRunsInOrder)
{
    CMultiDocTemplate& t = Template(RUNTIME_CLASS(CTestChild));
    CDocument* first = t.OpenDocumentFile(nullptr);
    ASSERT_TRUE(first);
    first->SetTitle("ett");
    ViewOf(first)->GetParentFrame()->OnUpdateFrameTitle(TRUE);
    CDocument* second = t.OpenDocumentFile(nullptr);
    ASSERT_TRUE(second);
    second->SetTitle("två");
    ViewOf(second)->GetParentFrame()->OnUpdateFrameTitle(TRUE);
    PumpGuiEvents();
    ASSERT_EQ(t.GetDocuments().size(), 2u);
    EXPECT_EQ(ViewOf(first)->initialUpdates, 1);
    EXPECT_EQ(ViewOf(second)->initialUpdates, 1);
    CFrameWnd* firstFrame = ViewOf(first)->GetParentFrame();
    CFrameWnd* secondFrame = ViewOf(second)->GetParentFrame();
    ASSERT_TRUE(firstFrame && secondFrame);
    EXPECT_NE(firstFrame, secondFrame);
    BOOL maximized = FALSE;
    EXPECT_EQ(m_frame->MDIGetActive(&maximized), secondFrame);
    EXPECT_TRUE(maximized);
    EXPECT_TRUE(secondFrame->GetStyle() & WS_MAXIMIZE);
    EXPECT_EQ(static_cast<CMDIChildWnd*>(secondFrame)->GetMDIFrame(), m_frame);
    EXPECT_EQ(m_frame->GetActiveDocument(), second);

    CString folder = GetTestProgramFolder();
    EXPECT_TRUE(CDialogDriver(*m_frame).SaveScreenshot(folder + "/mdi-tabs.png"));

    Log().clear();
    m_frame->MDIActivate(firstFrame);
    PumpGuiEvents();
    EXPECT_EQ(Log(), (std::vector<std::string>{"child loses", "view två off", "child gains", "view ett on"}));
    EXPECT_EQ(m_frame->MDIGetActive(), firstFrame);

    // Closing the only frame of a document closes the document; the other frame takes over.
    Log().clear();
    firstFrame->SendMessage(WM_CLOSE);
    PumpGuiEvents();
    EXPECT_EQ(Log().back(), "doc gone ett");
    ASSERT_EQ(t.GetDocuments().size(), 1u);
    EXPECT_EQ(m_frame->MDIGetActive(), secondFrame);
    // WM_MDIDESTROY destroys the child, and its document with its last frame.
    m_frame->SendMessage(WM_MDIDESTROY, reinterpret_cast<WPARAM>(secondFrame->m_hWnd), 0);
    PumpGuiEvents();
    EXPECT_TRUE(t.GetDocuments().empty());
    EXPECT_EQ(m_frame->MDIGetActive(), nullptr);
    EXPECT_TRUE(m_frame->GetChildren().empty());
}

// A child that closes hands the activation back to the one the user had before it (a preview
// opened from a page and closed again shows that page), not to the child made last; the order
// follows each activation, and a child that went never takes it.
TEST_F(FrameTest, AClosedChildHandsTheActivationBackToTheChildActiveBeforeIt)
{
    CMultiDocTemplate& t = Template(RUNTIME_CLASS(CTestChild));
    std::vector<CFrameWnd*> frames;
    for (const char* title : {"rapport", "transaktioner", "bilagor"})
    {
        CDocument* doc = t.OpenDocumentFile(nullptr);
        ASSERT_TRUE(doc);
        doc->SetTitle(title);
        frames.push_back(ViewOf(doc)->GetParentFrame());
    }
    PumpGuiEvents();
    ASSERT_EQ(m_frame->MDIGetActive(), frames[2]);
    struct Step
    {
        int activate;  // the child the user goes to before the preview opens
        int expected;  // the child active once the preview has closed
    };
    // Each preview closes; the child active before it comes back.
    for (const Step& step : {Step{0, 0}, Step{1, 1}, Step{0, 0}})
    {
        m_frame->MDIActivate(frames[step.activate]);
        PumpGuiEvents();
        CDocument* preview = t.OpenDocumentFile(nullptr);
        ASSERT_TRUE(preview);
        PumpGuiEvents();
        CFrameWnd* previewFrame = ViewOf(preview)->GetParentFrame();
        ASSERT_EQ(m_frame->MDIGetActive(), previewFrame);
        previewFrame->SendMessage(WM_CLOSE);
        PumpGuiEvents();
        EXPECT_EQ(m_frame->MDIGetActive(), frames[step.expected]) << "after going to " << step.activate;
    }
    CString folder = GetTestProgramFolder();
    EXPECT_TRUE(CDialogDriver(*m_frame).SaveScreenshot(folder + "/mdi-back-to-the-page.png"));
    // The active child goes: the one active before it (transaktioner, then bilagor) follows.
    frames[0]->SendMessage(WM_CLOSE);
    PumpGuiEvents();
    EXPECT_EQ(m_frame->MDIGetActive(), frames[1]);
    frames[1]->SendMessage(WM_CLOSE);
    PumpGuiEvents();
    EXPECT_EQ(m_frame->MDIGetActive(), frames[2]);
}

TEST_F(FrameTest, UpdateAllViewsSkipsTheSenderAndTheDocumentLivesUntilItsLastFrame)
{
    CMultiDocTemplate& t = Template(RUNTIME_CLASS(CTestChild));
    CDocument* doc = t.OpenDocumentFile(nullptr);
    ASSERT_TRUE(doc);
    doc->SetTitle("delad");
    CFrameWnd* other = t.CreateNewFrame(doc, ViewOf(doc)->GetParentFrame());
    ASSERT_TRUE(other);
    t.InitialUpdateFrame(other, doc);
    ASSERT_EQ(doc->GetViews().size(), 2u);
    auto* a = static_cast<CTestView*>(doc->GetViews()[0]);
    auto* b = static_cast<CTestView*>(doc->GetViews()[1]);
    int aBefore = a->updates, bBefore = b->updates;
    doc->UpdateAllViews(a);
    EXPECT_EQ(a->updates, aBefore);
    EXPECT_EQ(b->updates, bBefore + 1);

    Log().clear();
    other->SendMessage(WM_CLOSE);
    PumpGuiEvents();
    EXPECT_EQ(t.GetDocuments().size(), 1u);  // another frame still shows it
    a->GetParentFrame()->SendMessage(WM_CLOSE);
    PumpGuiEvents();
    EXPECT_TRUE(t.GetDocuments().empty());
    EXPECT_EQ(Log().back(), "doc gone delad");
}

TEST_F(FrameTest, CommandsTravelViewDocumentFrameAndUpdatesReportAMissingHandler)
{
    CMultiDocTemplate& t = Template(RUNTIME_CLASS(CTestChild));
    CDocument* doc = t.OpenDocumentFile(nullptr);
    ASSERT_TRUE(doc);
    CFrameWnd* child = ViewOf(doc)->GetParentFrame();
    PumpGuiEvents();
    Log().clear();
    child->SendMessage(WM_COMMAND, ID_DOC_ONLY, 0);
    m_frame->SendMessage(WM_COMMAND, ID_DOC_ONLY, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"doc command", "doc command"}));
    AFX_CMDHANDLERINFO info;
    EXPECT_TRUE(m_frame->OnCmdMsg(ID_DOC_ONLY, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, doc);

    // The application comes last, after the frame.
    {
        CTestApp app;
        Log().clear();
        child->SendMessage(WM_COMMAND, ID_APP_ONLY, 0);  // a child frame leaves it to the main frame
        EXPECT_TRUE(Log().empty());
        m_frame->SendMessage(WM_COMMAND, ID_APP_ONLY, 0);
        EXPECT_EQ(Log(), std::vector<std::string>{"app command"});
    }

    CCmdUI ui;
    ui.m_nID = ID_NOBODY;
    EXPECT_FALSE(ui.DoUpdate(m_frame, FALSE));
    EXPECT_FALSE(m_frame->OnCmdMsg(ID_NOBODY, CN_COMMAND, nullptr, nullptr));
}

TEST_F(FrameTest, SplitSplitterShowsASecondViewAndTheActivePaneTakesCommandsFirst)
{
    CMultiDocTemplate& t = Template(RUNTIME_CLASS(CSplitChild));
    CDocument* doc = t.OpenDocumentFile(nullptr);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->GetViews().size(), 1u);
    auto* child = static_cast<CSplitChild*>(ViewOf(doc)->GetParentFrame());
    ASSERT_TRUE(child);
    CSplitterWnd& s = child->m_splitter;
    PumpGuiEvents();
    CRect area;
    s.GetClientRect(&area);
    ASSERT_GT(area.Height(), 300);
    EXPECT_EQ(s.GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(s.GetPane(0, 0)->GetDlgCtrlID(), 0xE900);
    EXPECT_EQ(s.GetActivePane(), s.GetPane(0, 0));
    EXPECT_FALSE(s.SplitRow(5));  // below the minimum pane size
    ASSERT_TRUE(s.SplitRow(150));
    EXPECT_EQ(s.GetRowCount(), 2);
    auto* second = dynamic_cast<CTestView*>(s.GetPane(1, 0));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetDlgCtrlID(), 0xE910);
    EXPECT_EQ(second->GetDocument(), doc);
    EXPECT_EQ(second->initialUpdates, 1);
    EXPECT_EQ(doc->GetViews().size(), 2u);
    EXPECT_FALSE(s.SplitRow(150));  // at most two rows

    s.SetActivePane(1, 0);
    int row = -1;
    EXPECT_EQ(s.GetActivePane(&row), second);
    EXPECT_EQ(row, 1);
    Log().clear();
    m_frame->SendMessage(WM_COMMAND, ID_EVERY_VIEW, 0);
    s.OnCmdMsg(ID_EVERY_VIEW, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"view command 16", "view command 16"}));

    CWnd* firstPane = s.GetPane(0, 0);
    EXPECT_TRUE(s.DeleteRow(1));
    EXPECT_EQ(s.GetRowCount(), 1);
    EXPECT_EQ(doc->GetViews().size(), 1u);
    EXPECT_EQ(child->GetActiveView(), s.GetPane(0, 0));
    // The last view going by itself closes its document and leaves the frame no active view.
    firstPane->DestroyWindow();
    PumpGuiEvents();
    EXPECT_TRUE(t.GetDocuments().empty());
    EXPECT_EQ(child->GetActiveView(), nullptr);
    EXPECT_EQ(child->GetActiveDocument(), nullptr);
}

TEST_F(FrameTest, ScrollViewMovesTheViewportByTheScrollPosition)
{
    CMultiDocTemplate& t = Template(RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CTestScrollView));
    CDocument* doc = t.OpenDocumentFile(nullptr);
    ASSERT_TRUE(doc);
    PumpGuiEvents();
    auto* view = static_cast<CTestScrollView*>(doc->GetViews().at(0));
    view->SetScrollSizes(MM_TEXT, CSize(2000, 3000));
    EXPECT_EQ(view->GetTotalSize(), CSize(2000, 3000));
    EXPECT_EQ(view->GetPageSizeDevice(), CSize(200, 300));
    EXPECT_EQ(view->GetLineSizeDevice(), CSize(20, 30));
    view->ScrollToPosition(CPoint(0, 500));
    EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, 500));

    CDC dc(std::make_unique<CTestDeviceContext>(1000, 1000, 96, 96, DT_RASDISPLAY));
    view->OnPrepareDC(&dc);
    POINT p = {10, 600};
    dc.LPtoDP(&p);
    EXPECT_EQ(p.y, 100);  // drawn 500 pixels higher

    // Scrolling stays inside the document; the wheel moves three lines a notch.
    view->ScrollToPosition(CPoint(-5, 100000));
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, 3000 - client.Height()));
    view->ScrollToPosition(CPoint(0, 500));
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<uint16_t>(-120)), 0);
    EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, 590));
    view->SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(view->GetDeviceScrollPosition(), CPoint(0, 290));
    // The window's bars follow: the document, the visible page and the position.
    SCROLLINFO bar;
    ASSERT_TRUE(view->GetScrollInfo(SB_VERT, &bar));
    EXPECT_EQ(bar.nMax, 2999);
    EXPECT_EQ(bar.nPage, static_cast<UINT>(client.Height()));
    EXPECT_EQ(bar.nPos, 290);
    EXPECT_EQ(view->GetScrollPos(SB_HORZ), 0);

    // A fixed mapping mode: tenths of a millimetre, scrolled in device pixels.
    view->SetScrollSizes(MM_LOMETRIC, CSize(2540, 2540));
    EXPECT_EQ(view->GetTotalSize(), CSize(2540, 2540));
    view->ScrollToPosition(CPoint(0, 254));
    EXPECT_EQ(view->GetDeviceScrollPosition().y, 96);
}

} // namespace

namespace {

TEST_F(FrameTest, SaveModifiedKeepsADocumentUnlessTheSessionEnds)
{
    CMultiDocTemplate& t = Template(RUNTIME_CLASS(CTestChild));
    CDocument* doc = t.OpenDocumentFile(nullptr);
    ASSERT_TRUE(doc);
    CTestDoc::AllowClose() = false;
    CFrameWnd* frame = ViewOf(doc)->GetParentFrame();
    frame->SendMessage(WM_CLOSE);  // the only frame asks SaveModified
    t.CloseAllDocuments(FALSE);
    EXPECT_EQ(t.GetDocuments().size(), 1u);
    t.CloseAllDocuments(TRUE);
    PumpGuiEvents();
    EXPECT_TRUE(t.GetDocuments().empty());
    CTestDoc::AllowClose() = true;
}

} // namespace

