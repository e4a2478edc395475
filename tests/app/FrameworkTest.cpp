/*
 * Exercises the application framework's registries, its replaceable host and its print route. The
 * first tests work on a local registry and on the global host and runtime state, which they put
 * back before they end. The printing tests open a frame, a document and a view, then send print
 * commands whose pages land in a fake spooler. The view logs the start, the pages and the end of a
 * job, so the log gives the order of the steps and the spooler shows what reached the pages.
 */
#include "WxEnvironment.h"

#include "app/AppRuntime.h"
#include "app/FrameworkHost.h"
#include "app/StartupRegistry.h"
#include "app/ViewPrinting.h"
#include "platform/gdi/DC.h"
#include "platform/gui/Frame.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/TraceLog.h"
#include "print/PrinterSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An empty document: it gives the document template something to create, and it serves as a class
// the page view registration must refuse.
class CRegistryDoc : public CDocument
{
    DECLARE_DYNCREATE(CRegistryDoc)
};
IMPLEMENT_DYNCREATE(CRegistryDoc, CDocument)

class CPagesView : public CView
{
    DECLARE_DYNCREATE(CPagesView)
public:
    // The framework creates the view from its runtime class, so a test cannot hand it a log of its
    // own. This one is shared by all instances and outlives them, and must be cleared before each
    // use.
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    void OnDraw(CDC*) override {}
    // Sets the last page to 3 before the job is prepared; the expected three spooled pages come
    // from this number.
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        info->SetMaxPage(3);
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { Log().push_back("begin"); }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        CString text;
        text.Format("Sida %u", info->m_nCurPage);
        dc->TextOut(info->m_rectDraw.left + 1000, info->m_rectDraw.top + 1000, text, text.GetLength());
        // The same text goes to the device context and to the log, so a test can check both the
        // content of a page and its place in the sequence.
        Log().push_back(text.GetString());
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { Log().push_back("end"); }
};
IMPLEMENT_DYNCREATE(CPagesView, CView)

TEST(StartupRegistryTest, RefusesATakenKeyUnlessReplacedAndKeepsTemplateOrder)
{
    CStartupRegistry r;
    int made = 0;
    // Builds a maker that writes its tag to made when it is run. It returns a null template, so
    // the test learns which maker ran without needing a real template.
    auto maker = [&made](int tag) {
        return [&made, tag] {
            made = tag;
            return std::unique_ptr<CDocTemplate>();
        };
    };
    EXPECT_TRUE(r.RegisterDocTemplate("schema", maker(1)));
    EXPECT_TRUE(r.RegisterDocTemplate("sida", maker(2)));
    // The refused maker 3 must leave no trace: the list still holds two entries, and the first one
    // later reports 4, from the replacement.
    EXPECT_FALSE(r.RegisterDocTemplate("schema", maker(3)));
    EXPECT_TRUE(r.ReplaceDocTemplate("schema", maker(4)));
    auto makers = r.GetDocTemplateMakers();
    ASSERT_EQ(makers.size(), 2u);
    (*makers[0])();
    EXPECT_EQ(made, 4);  // replaced in its place, the schedule template still first
    (*makers[1])();
    EXPECT_EQ(made, 2);

    EXPECT_TRUE(r.RegisterPageViewClass(0, RUNTIME_CLASS(CPagesView)));
    EXPECT_FALSE(r.RegisterPageViewClass(0, RUNTIME_CLASS(CView)));
    EXPECT_FALSE(r.RegisterPageViewClass(100, RUNTIME_CLASS(CView)));
    EXPECT_FALSE(r.RegisterPageViewClass(5, RUNTIME_CLASS(CRegistryDoc)));  // no view
    EXPECT_EQ(r.GetPageViewClass(0), RUNTIME_CLASS(CPagesView));
    EXPECT_EQ(r.GetPageViewClass(1), nullptr);

    // The factories return null because they are never run here; only the taken number and the
    // lookup matter.
    EXPECT_TRUE(r.RegisterPageDialog(46000, [] { return nullptr; }));
    EXPECT_FALSE(r.RegisterPageDialog(46000, [] { return nullptr; }));
    EXPECT_NE(r.FindPageDialog(46000), nullptr);

    int ran = 0;
    EXPECT_TRUE(r.RegisterCommand(32810, [&ran] { ran = 1; }, [](CCmdUI* ui) { ui->Enable(FALSE); }));
    // Had this second handler been stored, running the command would set ran to 2 instead of 1.
    EXPECT_FALSE(r.RegisterCommand(32810, [&ran] { ran = 2; }));
    (*r.FindCommand(32810))();
    EXPECT_EQ(ran, 1);
    EXPECT_NE(r.FindUpdate(32810), nullptr);
    EXPECT_EQ(r.FindCommand(1), nullptr);

    // The type itself is the key of a service, so two instances of one local type are enough to
    // test a taken key. The registry hands back the very pointer it was given.
    struct IService
    {
        virtual ~IService() = default;
    } a, b;
    EXPECT_TRUE(r.RegisterService<IService>(&a));
    EXPECT_FALSE(r.RegisterService<IService>(&b));
    EXPECT_EQ(r.GetService<IService>(), &a);
    EXPECT_TRUE(r.ReplaceService<IService>(&b));
    EXPECT_EQ(r.GetService<IService>(), &b);

    r.Reset();
    EXPECT_TRUE(r.GetDocTemplateMakers().empty());
    EXPECT_EQ(r.GetService<IService>(), nullptr);
}

TEST(FrameworkHostTest, DefaultHostDoesNothingAndTheRuntimeResets)
{
    CFrameworkHost& host = GetFrameworkHost();
    EXPECT_FALSE(host.QueryCommand(1, nullptr));
    EXPECT_EQ(host.GetPanel(0), nullptr);
    EXPECT_EQ(host.GetInfolineViewNumber(), -1);
    EXPECT_EQ(host.GetMainWindowWidth(), 0);
    // Both arguments decide the colour: with 0 as the second, parts 0 and 3 give 10011 and 5,
    // while the pairs (3, 1) and (0, 2) both give 1004.
    EXPECT_EQ(host.GetPartColourId(0, 0), 10011);
    EXPECT_EQ(host.GetPartColourId(3, 0), 5);
    EXPECT_EQ(host.GetPartColourId(3, 1), 1004);
    EXPECT_EQ(host.GetPartColourId(0, 2), 1004);

    struct CRecordingHost : CFrameworkHost
    {
        int width = 1200;
        int GetMainWindowWidth() override { return width; }
    } recording;
    // The host is a global pointer to a local object here, so the previous one has to be set back
    // before recording goes out of scope.
    CFrameworkHost* previous = SetFrameworkHost(&recording);
    EXPECT_EQ(GetFrameworkHost().GetMainWindowWidth(), 1200);
    SetFrameworkHost(previous);
    EXPECT_EQ(GetFrameworkHost().GetMainWindowWidth(), 0);

    ResetAppRuntime();
    EXPECT_EQ(GetAppRuntime().pageViewOpening, -1);
    {
        // The guard sets the flag and, when it ends, restores the value it found. The inner guard
        // finds true and puts true back, so questions stay suppressed until the outer guard ends
        // too.
        CSuppressLeaveQuestions suppress;
        EXPECT_TRUE(GetAppRuntime().suppressLeaveQuestions);
        {
            CSuppressLeaveQuestions inner;
            EXPECT_TRUE(inner.Saved());
        }
        EXPECT_TRUE(GetAppRuntime().suppressLeaveQuestions);
    }
    EXPECT_FALSE(GetAppRuntime().suppressLeaveQuestions);
    GetAppRuntime().pageViewOpening = 4;
    GetAppRuntime().commandConsumed = true;
    ResetAppRuntime();
    EXPECT_EQ(GetAppRuntime().pageViewOpening, -1);
    EXPECT_FALSE(GetAppRuntime().commandConsumed);
}

// Opens a main frame with one document and its view for each test. m_view is borrowed from the
// document and is not released here.
class ViewPrintingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WxStarted());
        InstallViewPrinting();
        CPagesView::Log().clear();
        m_frame = new CMDIFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Ardeno", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        SetMainWindow(m_frame);
        m_template = std::make_unique<CMultiDocTemplate>(3001, RUNTIME_CLASS(CRegistryDoc),
                                                         RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CPagesView));
        CDocument* doc = m_template->OpenDocumentFile(nullptr);
        ASSERT_TRUE(doc);
        m_view = doc->GetViews().at(0);
        // Drops whatever the view may have logged while the document was opened, so a test sees
        // only its own print steps.
        CPagesView::Log().clear();
    }
    void TearDown() override
    {
        // The template goes before the main frame, and the main window pointer is cleared once
        // that frame is destroyed. The events still waiting are then handled here rather than in
        // the next test.
        m_template.reset();
        m_frame->DestroyWindow();
        SetMainWindow(nullptr);
        PumpGuiEvents();
    }
    CMDIFrameWnd* m_frame = nullptr;
    std::unique_ptr<CMultiDocTemplate> m_template;
    CView* m_view = nullptr;
};

TEST_F(ViewPrintingTest, PrintCommandsSendEveryPageThroughTheJobInOrder)
{
    for (UINT command : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT})
    {
        SCOPED_TRACE(command);
        // A new spooler for each command starts with no pages and a dialog count of 0.
        CFakeSpooler spooler;
        CPagesView::Log().clear();
        // The command reaches the view through the main frame's route.
        m_frame->SendMessage(WM_COMMAND, command, 0);
        ASSERT_EQ(spooler.m_pages.size(), 3u);
        for (int i = 0; i < 3; ++i)
        {
            const auto& texts = spooler.m_pages[static_cast<size_t>(i)].texts;
            CString expected;
            expected.Format("Sida %d", i + 1);
            // The page number may stand anywhere among the texts of the page, so other texts on it
            // do not disturb the test.
            EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end());
        }
        EXPECT_EQ(CPagesView::Log(), (std::vector<std::string>{"begin", "Sida 1", "Sida 2", "Sida 3", "end"}));
        // Both commands print the same pages; only ID_FILE_PRINT asks through the dialog first.
        EXPECT_EQ(spooler.m_dialogCount, command == ID_FILE_PRINT ? 1 : 0);
    }
}

TEST_F(ViewPrintingTest, WithoutPrinterOrPreviewWindowNothingIsOutput)
{
    CFakeSpooler none(false);
    CViewPrinting printing;
    EXPECT_FALSE(printing.RunPrintCommand(m_view, ID_FILE_PRINT));
    EXPECT_TRUE(CPagesView::Log().empty());  // refused before the loop began

    CFakeSpooler spooler;
    // No preview has registered with the print outputs yet.
    EXPECT_FALSE(printing.RunPrintCommand(m_view, ID_FILE_PRINT_PREVIEW));
    EXPECT_TRUE(spooler.m_pages.empty());
    // Unlike the refusal above, this one comes after the job has begun, so the begin step must
    // still be matched by its end step. What happens between them is left open.
    EXPECT_EQ(CPagesView::Log().front(), "begin");
    EXPECT_EQ(CPagesView::Log().back(), "end");
}

} // namespace
