// The modal preview and the preview windows beside the closing's pages, as the print library's
// outputs, inside the main frame of the test program.

#include "mainwindow/MainFrame.h"
#include "RunningProgram.h"
#include "mainwindow/PreviewWindows.h"
#include "mainwindow/PrintDocumentLaunch.h"

#include "../platform/os/TempHome.h"
#include "../ui/controls/NumberedPages.h"
#include "program/ArdenoApp.h"
#include "data/ConvertClosing.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "platform/gui/Messages.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/View.h"
#include "print/PdfExport.h"
#include "print/PrintContext.h"
#include "print/PrintHandler.h"
#include "print/PrinterSystem.h"
#include "system/MessageBox.h"
#include "ui/controls/KonvertDlg.h"
#include "ui/controls/PrintSelectionDlg.h"
#include "ui/dialogs/DialogContext.h"
#include "values/Date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <unistd.h>
#include <memory>

namespace {

// A three-page view for the print preview command. Each page prints its own number, and nothing is
// drawn on the screen.
class CPreviewedView : public CView
{
    DECLARE_DYNCREATE(CPreviewedView)
public:
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        // The page count is set before the preparation is passed on, so the job already knows its
        // last page; the preview's " av 3" comes from here.
        info->SetMaxPage(3);
        return DoPreparePrinting(info);
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        CString text;
        text.Format("Vy sida %u", info->m_nCurPage);
        dc->TextOut(info->m_rectDraw.left + 1000, info->m_rectDraw.top + 1000, text, text.GetLength());
    }
};
IMPLEMENT_DYNCREATE(CPreviewedView, CView)

class CPreviewedDoc : public CDocument
{
    DECLARE_DYNCREATE(CPreviewedDoc)
};
IMPLEMENT_DYNCREATE(CPreviewedDoc, CDocument)

bool SpooledPageSays(const CFakeSpooler::Page& page, const char* start)
{
    // Matches the start of a text, not the whole of it: "Sida 5" is found in "Sida 5 av
    // bokslutet", but would also be found in "Sida 50".
    return std::any_of(page.texts.begin(), page.texts.end(), [&](const CString& t) { return t.Find(start) == 0; });
}

// Runs the whole program against a fake spooler and scripted message boxes. A modal dialog blocks
// the call that opens it, so tests queue their dialog scripts and button answers first and look at
// the results after the call has returned.
class PreviewWindows : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterMainWindow();
        // Fixed metrics keep the outcome independent of the screen the tests run on; they are set
        // before the program starts so that its first windows use them too.
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        m_app = std::make_unique<CArdenoApp>();
        ASSERT_TRUE(m_app->InitInstance(""));
        m_frame = GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        // A start without a folder shows the welcome dialog first; it is not what these tests
        // look at.
        PumpGuiEvents();
        // Reading the count also clears it, so the check for 0 at the end of a test covers only
        // dialogs opened by that test.
        TakeUnscriptedModalCount();
    }
    void TearDown() override
    {
        // Scripts often capture a test's local variables by reference, so any that were not used
        // are dropped before the program is ended and can open no dialog with them.
        ClearModalScripts();
        TakeUnscriptedModalCount();
        EndProgram(m_app);
        SetDisplayMetricsSource(nullptr);
        ResetDateSettings();
        ResetDialogLibrary();
        ResetPrintContext();
        TempHomeTest::TearDown();
    }
    // Asks the frame rather than the preview, so the answer includes the routing to the active
    // child window. Both flags start as false.
    bool Enabled(UINT id)
    {
        bool enabled = false, checked = false;
        m_frame->QueryCommandState(id, enabled, checked);
        return enabled;
    }
    // Null when no child is open or when the active one is not a preview window.
    CPreviewMDI* ActivePreview() { return dynamic_cast<CPreviewMDI*>(m_frame->MDIGetActive()); }
    void CloseWindow(CPreviewMDI* preview)
    {
        // The message is handled before SendMessage returns; the pumping then lets posted work
        // finish, so the living count can be read straight afterwards.
        preview->SendMessage(WM_CLOSE);
        PumpGuiEvents();
    }

    // Declared before m_app, so the spooler and the message boxes exist before the program and are
    // destroyed after it.
    CFakeSpooler m_spooler;
    CScriptedMessageBoxes m_boxes;
    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
};

} // namespace

TEST(ModalPreviewSize, TheRequestedWidthFollowsTheScreen)
{
    // The width rises in steps and not in proportion: screens 800 and 1024 wide both give 800,
    // while 1280 gives 1200.
    for (auto [screen, width] : {std::pair{800, 800}, std::pair{1024, 800}, std::pair{1152, 900}, std::pair{1280, 1200}})
        EXPECT_EQ(CModalPreviewDlg::RequestedWidth(screen), width) << screen;
}

TEST(PrintDocuments, TheJobsOfTheOutputKinds)
{
    struct Case
    {
        int kind;
        int printerDialog;
        int askPrinter;
        int preview;
    };
    // Only a printerDialog of 1 makes the job ask for a printer; 0 and -1 do not. Only kind 2 is a
    // preview. Kind 1 appears twice to show that asking depends on the second argument and not on
    // the kind.
    for (const Case& c : {Case{1, 1, 1, 0}, Case{1, -1, 0, 0}, Case{2, 0, 0, 1}, Case{3, 1, 1, 0}, Case{4, -1, 0, 0}})
    {
        std::unique_ptr<CPrintDocument> job(CreatePrintDocument(c.kind, c.printerDialog));
        EXPECT_EQ(job->m_outputKind, c.kind);
        EXPECT_EQ(job->m_bAskPrinter, c.askPrinter) << c.kind;
        EXPECT_EQ(job->m_bPreview, c.preview) << c.kind;
        // The modal flag is set for every kind, including those that are no preview.
        EXPECT_EQ(job->m_bModalPreview, 1);
    }
    // With the kind as its only argument the factory gives the same job as kind 3 with
    // printerDialog 1 above: it asks for a printer.
    std::unique_ptr<CPrintHandler> handler(CreatePrintHandler(3));
    auto* document = dynamic_cast<CPrintDocument*>(handler.get());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->m_outputKind, 3);
    EXPECT_EQ(document->m_bAskPrinter, 1);
}

TEST_F(PreviewWindows, TheModalPreviewShowsTheJobAndMovesByPages)
{
    CNumberedPages doc(3, " av bokslutet för räkenskapsåret");
    CString count, zoom, pageBefore, pageAfter;
    const CString png = GetTestProgramFolder() + "/preview-modal.png";
    // Runs while PrintOrPreview is blocked in the dialog. The texts are copied out because the
    // controls are gone when the call returns.
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        PumpGuiEvents();
        count = driver.Text(IDC_PREVIEW_PAGE_COUNT);
        zoom = driver.Text(IDC_PREVIEW_ZOOM_BOX);
        pageBefore = driver.Text(IDC_PREVIEW_PAGE_BOX);
        EXPECT_TRUE(driver.SaveScreenshot(png));
        HWND close = d.GetDlgItem(IDCANCEL)->m_hWnd;
        // The key message carries only Page Down, so Ctrl is set as held separately and released
        // at once, before the click below. The message goes to the close button, which shows that
        // the shortcut works when the focus is not in the page itself.
        SetKeyDown(VK_CONTROL, true);
        DeliverInput(close, WM_KEYDOWN, VK_NEXT, 0);
        SetKeyDown(VK_CONTROL, false);
        pageAfter = driver.Text(IDC_PREVIEW_PAGE_BOX);
        driver.Click(IDCANCEL);
    });
    // The fourth argument chooses the form of the preview: 1 is the modal dialog, 0 a preview
    // window in the main frame. The result is true although the user only looked and closed.
    EXPECT_TRUE(PrintOrPreview(&doc, 2, 0, 1, nullptr));
    EXPECT_EQ(std::string(count), " av 3");
    EXPECT_EQ(std::string(zoom), "100%");
    EXPECT_EQ(std::string(pageBefore), "1");
    EXPECT_EQ(std::string(pageAfter), "2");
    EXPECT_TRUE(m_spooler.m_pages.empty());
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(PreviewWindows, PrintingFromTheModalPreviewAsksAbove100PagesAndReports)
{
    // 101 pages: "Avbryt" keeps the preview, "OK" prints and reports.
    CNumberedPages many(101);
    bool openAfterCancel = false;
    // The first click is answered with "Avbryt" and must leave the dialog open, so its state is
    // noted before the second click, which prints and ends the preview.
    QueueModalScript([&](CDialog& d) {
        CDialogDriver(d).Click(IDC_PREVIEW_PRINT);
        openAfterCancel = d.IsWindow() && d.IsWindowVisible();
        CDialogDriver(d).Click(IDC_PREVIEW_PRINT);
    });
    m_boxes.QueueButton(2);  // "Avbryt"
    m_boxes.QueueButton(1);  // "OK"
    m_boxes.QueueButton(2);  // "Stäng" after the report
    EXPECT_TRUE(PrintOrPreview(&many, 2, 0, 1, nullptr));
    EXPECT_TRUE(openAfterCancel);
    ASSERT_EQ(m_boxes.Shown().size(), 3u);  // the question twice, then the report
    EXPECT_EQ(std::string(m_boxes.Shown()[0].text), "Utskriften innehåller 101 sidor. Vill du fortsätta?");
    EXPECT_EQ(m_boxes.Shown()[0].labels.size(), 2u);
    // Escape gives the same answer as "Avbryt", so leaving the question that way does not print.
    EXPECT_EQ(m_boxes.Shown()[0].escapeAnswer, 2);
    EXPECT_EQ(m_spooler.m_pages.size(), 101u);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(PreviewWindows, ATwoPageJobReportsItsPagesAndPrintsASelection)
{
    CNumberedPages two(2);
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDC_PREVIEW_PRINT); });
    m_boxes.QueueButton(2);  // "Stäng"
    EXPECT_TRUE(PrintOrPreview(&two, 2, 0, 1, nullptr));
    ASSERT_FALSE(m_boxes.Shown().empty());
    EXPECT_EQ(std::string(m_boxes.LastText()), "Utskriften är klar.\n2 sidor har skickats till skrivaren");
    ASSERT_EQ(m_boxes.Shown().back().labels.size(), 2u);
    EXPECT_EQ(std::string(m_boxes.Shown().back().labels[0]), "Förhandsgranska");
    EXPECT_EQ(std::string(m_boxes.Shown().back().labels[1]), "Stäng");

    // "Ur&val ..." with "Sido&r:" from 5 to empty prints pages 5 to the end.
    m_spooler.m_pages.clear();
    CNumberedPages seven(7);
    const CString png = GetTestProgramFolder() + "/print-selection.png";
    // Scripts are used in the order the dialogs open: this one takes the preview, the next one the
    // selection dialog that the click opens on top of it.
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDC_PREVIEW_SELECTION); });
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        driver.Type(IDC_SEL_FROM, "5");
        PumpGuiEvents();
        EXPECT_TRUE(driver.SaveScreenshot(png));
        driver.Click(IDC_SEL_PRINT);
    });
    m_boxes.QueueButton(2);
    EXPECT_TRUE(PrintOrPreview(&seven, 2, 0, 1, nullptr));
    // Pages 5, 6 and 7 of 7 were spooled, so index 0 holds page 5 and index 2 page 7.
    ASSERT_EQ(m_spooler.m_pages.size(), 3u);
    EXPECT_TRUE(SpooledPageSays(m_spooler.m_pages[0], "Sida 5"));
    EXPECT_TRUE(SpooledPageSays(m_spooler.m_pages[2], "Sida 7"));
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(PreviewWindows, PreviewWindowsShareOneIconAndKnowTheirPages)
{
    EXPECT_EQ(CPreviewMDI::GetLivingCount(), 0);
    // A preview window stays open after PrintOrPreview returns and the pages are passed by
    // address, so this object has to stay in scope until the window is closed further down.
    CNumberedPages one(1);
    ASSERT_TRUE(PrintOrPreview(&one, 2, 0, 0, nullptr));  // a preview window
    PumpGuiEvents();
    CPreviewMDI* first = ActivePreview();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetStyle() & WS_MAXIMIZE, 0u);  // no child was open
    EXPECT_EQ(CPreviewMDI::GetLivingCount(), 1);
    EXPECT_NE(CPreviewMDI::GetSharedIcon(), nullptr);
    EXPECT_EQ(std::string(m_frame->GetToolBarText()), "Förhandsgranskning");
    EXPECT_EQ(first->SendMessage(WM_APP_IS_PREVIEW), 1);
    // On a one-page job every page command is disabled.
    for (UINT id : {ID_PREVIEW_FIRST_PAGE, ID_PREVIEW_PREVIOUS_PAGE, ID_PREVIEW_NEXT_PAGE, ID_PREVIEW_LAST_PAGE})
        EXPECT_FALSE(Enabled(id)) << id;

    // A second window over a maximised child: maximised too; its page commands follow the page.
    CNumberedPages three(3, " av bokslutet för räkenskapsåret");
    ASSERT_TRUE(PrintOrPreview(&three, 2, 0, 0, nullptr));
    PumpGuiEvents();
    CPreviewMDI* second = ActivePreview();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_NE(second->GetStyle() & WS_MAXIMIZE, 0u);
    EXPECT_EQ(CPreviewMDI::GetLivingCount(), 2);
    EXPECT_FALSE(Enabled(ID_PREVIEW_FIRST_PAGE));
    EXPECT_FALSE(Enabled(ID_PREVIEW_PREVIOUS_PAGE));
    EXPECT_TRUE(Enabled(ID_PREVIEW_NEXT_PAGE));
    EXPECT_TRUE(Enabled(ID_PREVIEW_LAST_PAGE));
    // Sent to the main frame, as a menu or toolbar would do, and expected to reach the active
    // preview window.
    m_frame->SendMessage(WM_COMMAND, ID_PREVIEW_LAST_PAGE, 0);
    // The current page counts from 0, so 2 is the third and last page; going forward is disabled
    // from here.
    EXPECT_EQ(second->GetPreviewDialog()->m_preview.m_nCurrentPage, 2);
    EXPECT_TRUE(Enabled(ID_PREVIEW_FIRST_PAGE));
    EXPECT_FALSE(Enabled(ID_PREVIEW_NEXT_PAGE));
    EXPECT_EQ(std::string(CDialogDriver(*second->GetPreviewDialog()).Text(IDC_PREVIEW_PAGE_COUNT)), " av 3");
    EXPECT_TRUE(CDialogDriver(*m_frame).SaveScreenshot(GetTestProgramFolder() + "/preview-window.png"));

    // "&Stäng" closes the window; the icon goes with the last one and comes back with the next.
    CDialogDriver(*second->GetPreviewDialog()).Click(IDCANCEL);
    PumpGuiEvents();
    EXPECT_EQ(CPreviewMDI::GetLivingCount(), 1);
    EXPECT_NE(CPreviewMDI::GetSharedIcon(), nullptr);
    CloseWindow(first);
    // The icon follows the number of living windows: it was kept when the count went from 2 to 1
    // and is released when it reaches 0.
    EXPECT_EQ(CPreviewMDI::GetLivingCount(), 0);
    EXPECT_EQ(CPreviewMDI::GetSharedIcon(), nullptr);
    EXPECT_EQ(std::string(m_frame->GetToolBarText()), "");
    CPreviewMDI* again = OpenPreviewWindow(CreatePrintHandler(2));
    ASSERT_NE(again, nullptr);
    PumpGuiEvents();
    EXPECT_NE(CPreviewMDI::GetSharedIcon(), nullptr);
    CloseWindow(again);
    EXPECT_EQ(CPreviewMDI::GetLivingCount(), 0);
}

TEST_F(PreviewWindows, AViewsPrintPreviewShowsItsPagesEvenWithoutAPrinter)
{
    CMultiDocTemplate docTemplate(3001, RUNTIME_CLASS(CPreviewedDoc), RUNTIME_CLASS(CMDIChildWnd),
                                  RUNTIME_CLASS(CPreviewedView));
    ASSERT_NE(docTemplate.OpenDocumentFile(nullptr), nullptr);
    PumpGuiEvents();
    // Takes the place of the fixture's spooler for the rest of this test and reports that there is
    // no printer.
    CFakeSpooler none(false);
    CString count;
    QueueModalScript([&](CDialog& d) {
        count = CDialogDriver(d).Text(IDC_PREVIEW_PAGE_COUNT);
        // The attempt ends in a message box and the preview stays open, so the script needs the
        // cancel click after it to let the modal loop end.
        CDialogDriver(d).Click(IDC_PREVIEW_PRINT);  // paper needs a printer
        CDialogDriver(d).Click(IDCANCEL);
    });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    EXPECT_EQ(std::string(count), " av 3");
    EXPECT_EQ(std::string(m_boxes.LastText()), "Hittar ej uppgifter om aktuell skrivare.");
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    // The document came from the local docTemplate, so its window is destroyed and the messages
    // are handled before that template goes out of scope.
    if (CMDIChildWnd* child = m_frame->MDIGetActive())
        child->MDIDestroy();
    PumpGuiEvents();
}

TEST_F(PreviewWindows, TheConversionListPrintsThroughThePreviewWithItsHeading)
{
    const std::vector<CString> messages = {"Mallen för balansräkningen har konverterats.",
                                           "Rad 3 i resultaträkningen saknar koppling."};
    // The first click returns only when the preview it opens has closed, so the second one finds
    // the list already printed. This outer script is queued first because its dialog opens first.
    QueueModalScript([](CDialog& d) {
        CDialogDriver(d).Click(IDC_KONVERT_PRINT);  // the preview of the list
        CDialogDriver(d).Click(IDCANCEL);           // printed: no question
    });
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDC_PREVIEW_PRINT); });
    m_boxes.QueueButton(2);  // "Stäng" after the report
    ShowConversionMessages(messages);
    ASSERT_EQ(m_spooler.m_pages.size(), 1u);
    EXPECT_TRUE(SpooledPageSays(m_spooler.m_pages[0], "Konverteringsinformation"));
    EXPECT_TRUE(SpooledPageSays(m_spooler.m_pages[0], "Rad 3 i resultaträkningen"));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);  // only the print report
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(PreviewWindows, PdfAndMailFromThePreviewNeedNoPrinter)
{
    CFakeSpooler none(false);
    const std::string pdf = Path("Bokslut.pdf");
    CString title;
    // Answers the file dialog with a fixed path; returning true means that the user chose a file.
    // The lambda refers to locals of this test, so the previous chooser is put back below.
    FileChooser previous = SetFileChooser([&](CFileChooserRequest& request) {
        title = request.title;
        request.path = pdf.c_str();
        return true;
    });
    CNumberedPages two(2);
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDC_PREVIEW_PDF); });
    m_boxes.QueueButton(2);  // "Stäng" after the file was made: the preview closes
    EXPECT_TRUE(PrintOrPreview(&two, 2, 0, 1, nullptr));
    EXPECT_EQ(std::string(title), "Utskrift till PDF-fil");
    std::ifstream file(pdf, std::ios::binary);
    std::string head(5, '\0');
    ASSERT_TRUE(file.read(&head[0], 5));
    EXPECT_EQ(head, "%PDF-");
    SetFileChooser(previous);

    // "&E-post ..." hands the PDF, in a folder of its own, to the mail program.
    bool attachmentThere = false;
    // The attachment's path follows the last '\x01' in the mail text: with the separator at index
    // 20 the path starts at 21. Without a separator the position is -1 and the check fails. The
    // file is looked for inside the callback, while the mail is being handed over.
    SetPdfMailSender(
        [&](const CString& mail) {
            const int at = mail.ReverseFind('\x01');
            attachmentThere = at >= 0 && ::access(mail.Mid(at + 1).GetString(), F_OK) == 0;
            return 0;
        },
        true);
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDC_PREVIEW_MAIL); });
    m_boxes.QueueButton(2);
    EXPECT_TRUE(PrintOrPreview(&two, 2, 0, 1, nullptr));
    EXPECT_TRUE(attachmentThere);
    // Removed before attachmentThere goes out of scope, because the sender writes to it by
    // reference.
    SetPdfMailSender(nullptr, false);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(PreviewWindows, APreviewWindowStillOpenGoesWithTheMainWindow)
{
    CNumberedPages two(2);
    ASSERT_TRUE(PrintOrPreview(&two, 2, 0, 0, nullptr));
    PumpGuiEvents();
    ASSERT_EQ(CPreviewMDI::GetLivingCount(), 1);
    // The preview is deliberately not closed first; destroying the frame has to take the child
    // window with it and bring the count and the shared icon back to nothing.
    m_frame->DestroyWindow();
    PumpGuiEvents();
    EXPECT_EQ(CPreviewMDI::GetLivingCount(), 0);
    EXPECT_EQ(CPreviewMDI::GetSharedIcon(), nullptr);
}

TEST_F(PreviewWindows, TheModalPreviewPrintsTheRangeAndCopiesItWasGiven)
{
    struct Case
    {
        int first;
        int last;
        int copies;
        bool allPages;
        size_t spooled;
    };
    // Of five pages, 2 to 3 gives 2 sheets, or 4 with two copies. With allPages set the range is
    // ignored and 5 come out. A last page of 0 means to the end, so 4 to 0 prints pages 4 and 5.
    for (const Case& c : {Case{2, 3, 1, false, 2}, Case{2, 3, 2, false, 4}, Case{2, 3, 1, true, 5}, Case{4, 0, 1, false, 2}})
    {
        m_spooler.m_pages.clear();
        CNumberedPages five(5);
        auto* job = new CPrintDocument(2, 0);
        job->AddPrintDataRef(&five, 0);
        ASSERT_TRUE(job->PrintWithDialog(1, 10000));
        // The dialog is built directly, since range, copies and the all-pages flag are arguments
        // of its constructor. The job has already been run at this point, so the preview has pages
        // to choose from.
        CModalPreviewDlg preview(job, nullptr, c.first, c.last, c.copies, c.allPages);
        QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDC_PREVIEW_PRINT); });
        m_boxes.QueueButton(2);
        EXPECT_EQ(preview.DoModal(), IDOK);
        EXPECT_EQ(m_spooler.m_pages.size(), c.spooled) << c.first << "-" << c.last << " x" << c.copies;
    }
    // The spooler is cleared at the start of a round, so it still holds the last case, whose first
    // page must be 4.
    EXPECT_TRUE(SpooledPageSays(m_spooler.m_pages[0], "Sida 4"));
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}
