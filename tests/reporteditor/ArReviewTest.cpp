// The review of the annual-report editor: the heading marks of a layout, the mark under a point
// of a page, the table-of-contents pre-pass, what a review lays out, and the page view's mouse
// under the test display (laid out on the A4 page device, as on a machine without a printer).

#include "../platform/os/TempHome.h"

#include "platform/gdi/TestDC.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"
#include "print/MetaHandleStorage.h"
#include "print/PlaceHolderPrintCommand.h"
#include "print/PrintContext.h"
#include "print/PrinterSystem.h"
#include "report/RepTabell.h"
#include "report/RepVisitorPrint.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "reporteditor/ArReview.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- Marks of a recording job --------------------------------------------------------------------

// A mark that draws nothing.
class CMark : public CPlaceHolderPrintCommand
{
public:
    void Draw(CDC*, int) override {}
};

// Places heading marks at given positions in twips, a new page for each group.
class CMarkedPages : public CPrintData
{
public:
    using Pages = std::vector<std::vector<int>>;
    // The outer vector has one entry per page, the inner ones the heights of that page's marks. An
    // empty inner vector is a page without marks.
    explicit CMarkedPages(Pages pages) : m_pages(std::move(pages)) {}
    // Breaks the page between groups but not before the first, so three groups give pages 0, 1 and
    // 2. The text of a mark carries its page and its index, as in "Rubrik 2.0" for the first mark
    // of the third group, which lets a test tell where a mark came from.
    int Print(int) override
    {
        SetTextStyle(0);
        for (size_t p = 0; p < m_pages.size(); ++p)
        {
            if (p > 0)
                PageBreak();
            // Printed for an empty group too, so that its page has some content of its own.
            PrintTextAt(0, "Text", 1);
            for (size_t i = 0; i < m_pages[p].size(); ++i)
            {
                auto* mark = new CMark;
                CString text;
                text.Format("Rubrik %d.%d", static_cast<int>(p), static_cast<int>(i));
                AddPlaceHolder(mark, text);
                // Written after AddPlaceHolder, so the height asked for by the test stands
                // whatever position the call may have stored. The mark must therefore still be
                // alive when the call returns.
                mark->m_y = m_pages[p][i];
            }
        }
        return 1;
    }
    // Public, so that a test can change the pages between two layouts of the same object.
    std::vector<std::vector<int>> m_pages;
};

// Fixture for jobs that need no window. The print and report contexts are shared state, such as
// the screen resolution set by the tests, and are reset on both sides of a test so that no setting
// leaks into the next one.
class ReviewJobTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetPrintContext();
        ResetReportContext();
    }
    void TearDown() override
    {
        ResetReportContext();
        ResetPrintContext();
    }
    // Stands in for the print system with no printer installed, from before SetUp until the
    // fixture is destroyed.
    CFakeSpooler m_noPrinter{false};
    CScriptedMessageBoxes m_boxes;
};

// A twip is 1/1440 inch, so the pixels are twips * resolution / 1440. At 96 that makes 15 twips
// exactly 1 pixel, 7 twips 0.47 and so 0, and 8 twips 0.53 and so 1. At 120, 6 twips are exactly
// 0.5 and become 1, and -6 becomes -1.
TEST_F(ReviewJobTest, PlaceholdersBecomeMarksInPixelsOfTheScreen)
{
    struct Case
    {
        int twips;
        int resolution;
        int pixels;
    };
    // Halves round away from 0 on both sides of the page's top.
    const Case cases[] = {{15, 96, 1}, {-15, 96, -1}, {7, 96, 0}, {8, 96, 1}, {-7, 96, 0}, {-8, 96, -1},
                          {1440, 96, 96}, {-1440, 120, -120}, {6, 120, 1}, {-6, 120, -1}, {0, 96, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.twips << " twips at " << c.resolution);
        // Must be set before the job lays out its pages, because the marks are stored in pixels
        // and not converted when they are read.
        GetReportContext().screenResolution = c.resolution;
        CPrintHandlerClick job;
        CMarkedPages pages(CMarkedPages::Pages{{c.twips}});
        job.AddPrintDataRef(&pages, 0);
        ASSERT_TRUE(job.PrintWithDialog(1, 1000));
        ASSERT_EQ(job.Marks().size(), 1u);
        EXPECT_EQ(job.MarkAt(0)->y, c.pixels);
        EXPECT_EQ(job.MarkAt(0)->page, 0);
        EXPECT_EQ(std::string(job.MarkAt(0)->text), "Rubrik 0.0");
        EXPECT_EQ(job.MarkAt(0)->element, nullptr);  // not a heading of the report
    }
    // Without a printer the screen's job lays out on the page device and warns of nothing.
    EXPECT_TRUE(m_boxes.Shown().empty());
}

// The empty second group still takes a page, so the mark of the third group is on page 2 and not
// on page 1. At 96 pixels per inch, 1440, 2880 and 4320 twips become 96, 192 and 288.
TEST_F(ReviewJobTest, MarksComeInPageOrderAndAreRebuiltByEveryLayout)
{
    GetReportContext().screenResolution = 96;
    CPrintHandlerClick job;
    CMarkedPages pages(CMarkedPages::Pages{{1440, 2880}, {}, {4320}});
    job.AddPrintDataRef(&pages, 0);
    ASSERT_TRUE(job.PrintWithDialog(1, 1000));
    struct Expected
    {
        int page;
        int y;
        const char* text;
    };
    const Expected expected[] = {{0, 96, "Rubrik 0.0"}, {0, 192, "Rubrik 0.1"}, {2, 288, "Rubrik 2.0"}};
    ASSERT_EQ(job.Marks().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_EQ(job.MarkAt(i)->page, expected[i].page) << i;
        EXPECT_EQ(job.MarkAt(i)->y, expected[i].y) << i;
        EXPECT_EQ(std::string(job.MarkAt(i)->text), expected[i].text) << i;
    }
    // A second layout replaces the marks instead of adding to them.
    pages.m_pages = CMarkedPages::Pages{{720}};
    // The same job and the same data object are used again. Were the old marks kept, the list
    // would hold four instead of one; the remaining one is at 720 * 96 / 1440 = 48.
    job.AddPrintDataRef(&pages, 0);
    ASSERT_TRUE(job.PrintWithDialog(1, 1000));
    ASSERT_EQ(job.Marks().size(), 1u);
    EXPECT_EQ(job.MarkAt(0)->y, 48);
    // Empties the list without a new layout, so no mark of the earlier pages can be found
    // afterwards.
    job.ClearRegions();
    EXPECT_TRUE(job.Marks().empty());
}

// ---- The mark under a point ------------------------------------------------------------------------

TEST(ReviewFindMark, TheHeadingPrintedAboveThePoint)
{
    // Page 0: A at 100 and B at 400; page 1: C at 300; page 2 none; page 3: D at 200; page 4 none.
    CElementMark a{0, 100, "A"}, b{0, 400, "B"}, c{1, 300, "C"}, d{3, 200, "D"};
    // The marks stand in page order and from top to bottom within a page, as a layout delivers
    // them. The list holds untyped pointers, so its entries have to be CElementMark objects.
    const std::vector<void*> marks{&a, &b, &c, &d};
    struct Case
    {
        int page;
        int v;
        const CElementMark* found;
        const char* why;
    };
    const Case cases[] = {
        {0, 50, &a, "above the first heading of the report's first page: that heading"},
        {0, 100, &a, "on the mark itself"},
        {0, 399, &a, "between two headings: the upper one"},
        {0, 400, &b, "on the second heading"},
        {0, 5000, &b, "below the page's last heading"},
        {1, 20, &b, "above the first heading of page 2: the document that began on page 1"},
        {1, 300, &c, "on the heading of page 2"},
        {2, 10, &c, "a page without a heading: the document running on"},
        {3, 199, &c, "above the heading of a page after an empty one"},
        {3, 250, &d, "below it"},
        {4, 10, &d, "the last page, without headings: the report's last mark"},
    };
    // Compares pointers, not texts: the answer has to be the very mark in the list.
    for (const Case& k : cases)
        EXPECT_EQ(FindMarkOnPage(marks, k.page, k.v), k.found) << k.why;

    // A page before every mark answers the report's last mark.
    const std::vector<void*> later{&c, &d};
    EXPECT_EQ(FindMarkOnPage(later, 0, 10), &d);
    EXPECT_EQ(FindMarkOnPage({}, 0, 10), nullptr);
    // A damaged list ends the search.
    const std::vector<void*> broken{&a, nullptr, &c};
    // The mark at 300 on page 1 would fit a point at 400, but the null entry stands before it, and
    // the search gives up there instead of skipping it.
    EXPECT_EQ(FindMarkOnPage(broken, 1, 400), nullptr);
    // This point is settled by the first mark, before the null entry matters.
    EXPECT_EQ(FindMarkOnPage(broken, 0, 50), &a);
}

// ---- Reports laid out for review ---------------------------------------------------------------------

// The texts a recorded page draws, played on the test device.
std::vector<CString> PageTexts(const CMetaPage& page)
{
    // The frame of an enhanced metafile is measured in hundredths of a millimetre, 2540 to the
    // inch, and the test device here is sized in twips, 1440 to the inch. An A4 width of 21000
    // becomes 11906. Right and bottom serve as width and height, which takes the frame to begin at
    // 0,0.
    RECT frame{};
    GetEnhMetaFileFrame(page.m_hMeta, &frame);
    const int w = MulDiv(frame.right, 1440, 2540), h = MulDiv(frame.bottom, 1440, 2540);
    CDC dc(std::make_unique<CTestDeviceContext>(w, h));
    RECT target{0, 0, w, h};
    PlayEnhMetaFile(&dc, page.m_hMeta, &target);
    std::vector<CString> texts;
    // The cast holds because the CDC was built on a CTestDeviceContext just above. Empty texts are
    // left out, so the result lists only what can be read on the page.
    for (const CTestDCCall& call : static_cast<CTestDeviceContext*>(dc.m_hDC)->CallsOf("TextOut"))
        if (!call.text.IsEmpty())
            texts.push_back(call.text);
    return texts;
}

// Compares whole texts, not parts of them. "Kassa och bank" is therefore not found in "Kassa och
// bank (en)", nor "4" in "2-4", and the tests rely on that when they expect a text to be absent.
bool AnyPageSays(const CMetaHandleStorage& storage, const char* text)
{
    for (const CMetaPage& page : storage.m_pages)
    {
        const std::vector<CString> texts = PageTexts(page);
        if (std::any_of(texts.begin(), texts.end(), [&](const CString& t) { return t == text; }))
            return true;
    }
    return false;
}

// The preview in a modeless dialog of the modal preview's template, which also records what
// reaches it from the view.
class CReviewTestDlg : public CPDialog2
{
public:
    CReviewTestDlg() : CPDialog2(703) {}
    // The window is destroyed here, while the preview member and this class's WindowProc still
    // exist. In the base class's destructor both would already be gone.
    ~CReviewTestDlg() override
    {
        if (m_hWnd)
            DestroyWindow();
    }
    // The preview takes the place of control 7008 once the base class has set up the dialog. FALSE
    // tells Windows not to set the default focus.
    BOOL OnInitDialog() override
    {
        CPDialog2::OnInitDialog();
        m_preview.ReplacePlaceholder(this, 7008);
        return FALSE;
    }
    // Counts the two messages the tests wait for and ends them here; everything else goes on to
    // the base class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && LOWORD(wParam) == kArReviewToggleCommand)
        {
            ++m_toggles;
            return 0;
        }
        if (message == WM_RBUTTONDOWN)
        {
            // The cast to short keeps the sign of a coordinate: a low word of 0xFFFB means -5, not
            // 65531.
            const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            CRect rect;
            m_preview.GetWindowRect(&rect);
            // Brings the view's rectangle into the dialog's client coordinates, the ones the
            // clicked point is given in. ReviewHeadingAtPoint needs both in the same system.
            ScreenToClient(&rect);
            m_rightClicked = ReviewHeadingAtPoint(m_preview, *m_job, point, rect);
            m_rightClickPoint = point;
            ++m_rightClicks;
            return 0;
        }
        return CPDialog2::WindowProc(message, wParam, lParam);
    }
    CPreviewCtrlMetaClick m_preview;
    // Not owned. Open sets it before the tests send any click, and it must be set by then, since
    // the right-click branch dereferences it unchecked.
    CPrintHandlerClick* m_job = nullptr;
    int m_toggles = 0;
    int m_rightClicks = 0;
    CReportRub* m_rightClicked = nullptr;
    CPoint m_rightClickPoint{0, 0};
};

// Fixture for a whole report, with a real view on the test display. A test calls BuildReport
// first, then Open if it needs the window, and then lays out with m_job, whose pages the view
// shows.
class ReviewTest : public TempHomeTest
{
protected:
    // Runs once for the suite; without a display no test of it can work.
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    // The contexts are reset before the document is created, so each test builds its report on a
    // fresh state.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ResetPrintContext();
        ResetReportContext();
        m_doc = std::make_unique<CReportDoc>("Årsredovisning");
    }
    // The order matters. The dialog goes first, because its view points to the pages of m_job, and
    // the events still waiting are then handled. The registered report control is cleared while
    // m_ctrl still exists, and the temporary home is given up last.
    void TearDown() override
    {
        m_dialog.reset();
        PumpGuiEvents();
        SetReportCtrl(nullptr);
        ResetReportContext();
        ResetPrintContext();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // Builds a heading and hands it to its parent, or to the document if there is no parent. The
    // pointer returned is only borrowed and lives as long as the report. The English title is the
    // name with " (en)" added, which is how the tests recognise the language of a page.
    CReportRub* Heading(CReportRub* parent, const char* name, int level, const char* id, const char* alternative)
    {
        auto h = std::make_unique<CReportRub>(name);
        h->SetSwedishText(name);
        h->SetEnglishText((CString(name) + " (en)").GetString());
        h->m_level = level;
        h->m_documentId = id;
        h->m_showPageNumber = 1;
        h->m_showPageHeader = 1;
        // Text adds to the chosen alternative without checking for one, so a heading has to get
        // its alternative here.
        h->SetChosenAlternative(std::make_unique<CReportAlt>(alternative));
        CReportRub* raw = h.get();
        if (parent)
            parent->AddSubHeading(std::move(h));
        else
            m_doc->AppendHeading(std::move(h));
        return raw;
    }
    // The same text serves both languages, so only the titles differ between a Swedish and an
    // English page.
    static void Text(CReportRub* heading, const CString& text)
    {
        auto t = std::make_unique<CRepText>();
        t->m_swedishText = text;
        t->m_englishText = text;
        heading->GetChosenAlternativeIfAny()->AddItem(std::move(t));
    }
    // Contents, a management report with a sub-heading, and notes with two notes. The
    // management report's text runs over onto the second page, where the notes begin.
    void BuildReport(const char* contentsAlternative)
    {
        m_contents = Heading(nullptr, "Innehållsförteckning", 1, "S0040", contentsAlternative);
        m_contents->m_showPageNumber = -1;
        m_contents->m_pageBreak = 1;
        m_admin = Heading(nullptr, "Förvaltningsberättelse", 1, "S2000", "Standard");
        m_admin->m_pageBreak = 1;
        // Sixty sentences are long enough to fill more than a page. The page numbers the tests
        // expect, such as "2-4" for the management report, depend on this length.
        CString longText;
        for (int i = 0; i < 60; ++i)
            longText += "Bolaget har under räkenskapsåret bedrivit konsultverksamhet inom bygg och anläggning. ";
        Text(m_admin, longText);
        m_activity = Heading(m_admin, "Verksamheten", 2, "S2001", "Standard");
        Text(m_activity, longText);
        m_notes = Heading(nullptr, "Noter", 1, "S3000", "Standard");
        m_firstNote = Heading(m_notes, "Redovisningsprinciper", 2, "S3001", "Standard");
        Text(m_firstNote, "Årsredovisningen har upprättats enligt årsredovisningslagen.");
        m_secondNote = Heading(m_notes, "Kassa och bank", 2, "S3002", "Standard");
        Text(m_secondNote, "Banktillgodohavanden.");
        // Moves the document into the control and leaves m_doc empty. BuildReport can therefore
        // run only once in a test, and no top-level heading can be added after it.
        m_ctrl.SetDataDocument(std::move(m_doc));
        SetReportCtrl(&m_ctrl);
    }
    CReviewTestDlg& Open()
    {
        m_dialog = std::make_unique<CReviewTestDlg>();
        EXPECT_TRUE(m_dialog->Create(703, nullptr));
        m_dialog->ShowWindow(SW_SHOW);
        // Set after Create but before events are pumped and before a test can click.
        m_dialog->m_job = &m_job;
        PumpGuiEvents();
        return *m_dialog;
    }
    // Keeps the order of the marks, so comparing with an expected list also catches a heading that
    // is missing, doubled or out of place.
    std::vector<CReportRub*> MarkedHeadings() const
    {
        std::vector<CReportRub*> headings;
        for (size_t i = 0; i < m_job.Marks().size(); ++i)
            headings.push_back(m_job.MarkAt(i)->element);
        return headings;
    }
    // Gives the first mark of the heading, or null if the last layout did not print it. The
    // pointer belongs to the job's current marks and must not be kept across a new layout.
    const CElementMark* MarkOf(const CReportRub* heading) const
    {
        for (size_t i = 0; i < m_job.Marks().size(); ++i)
            if (m_job.MarkAt(i)->element == heading)
                return m_job.MarkAt(i);
        return nullptr;
    }

    CFakeSpooler m_noPrinter{false};
    CScriptedMessageBoxes m_boxes;
    std::unique_ptr<CReportDoc> m_doc;
    CReportCtrl m_ctrl;
    // Declared before m_dialog and so destroyed after it, which keeps the pages alive as long as a
    // view may show them.
    CPrintHandlerClick m_job;
    std::unique_ptr<CReviewTestDlg> m_dialog;
    // The six headings are borrowed from the report and set by BuildReport; before that they are
    // null.
    CReportRub* m_contents = nullptr;
    CReportRub* m_admin = nullptr;
    CReportRub* m_activity = nullptr;
    CReportRub* m_notes = nullptr;
    CReportRub* m_firstNote = nullptr;
    CReportRub* m_secondNote = nullptr;
};

// Two things must come together: a heading that is a table of contents and an alternative that
// contains "automatisk" in any case. The heading can qualify by its id, as "s0042" does under the
// name "Innehåll", or by its name, as the row with S9999 does. "Manuell" fails the second
// condition, and the management report the first.
TEST_F(ReviewTest, TheContentsPrePassRunsOnlyForAnAutomaticTableOfContents)
{
    BuildReport("Automatisk innehållsförteckning");
    struct Case
    {
        const char* id;
        const char* name;
        const char* alternative;
        bool prepass;
    };
    const Case cases[] = {
        {"S0040", "Innehållsförteckning", "Automatisk innehållsförteckning", true},
        {"S0040", "Innehållsförteckning", "Manuell", false},
        {"s0042", "Innehåll", "Helt AUTOMATISK", true},
        {"S9999", "innehållsförteckning ÅRSBOKSLUT", "automatisk", true},
        {"S2000", "Förvaltningsberättelse", "Automatisk", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.alternative);
        m_contents->m_documentId = c.id;
        // The heading is changed in place, so the rest of the report, and with it the expected
        // page numbers, stays the same in every row.
        m_contents->SetName(c.name);
        m_contents->SetChosenAlternative(std::make_unique<CReportAlt>(c.alternative));
        std::unique_ptr<CRepVisitorPrint> prepass = PrepareTableOfContents(&m_ctrl, m_contents);
        ASSERT_EQ(prepass != nullptr, c.prepass);
        if (!prepass)
            continue;
        // The full layout numbered the documents of the contents.
        const CRepTableOfContents& contents = prepass->GetContents();
        // Only the two other top-level documents are listed, neither the contents itself nor the
        // sub-headings. The notes begin on the page where the management report ends, so page 4
        // occurs in both entries.
        ASSERT_EQ(contents.GetCount(), 2);
        EXPECT_EQ(contents.GetHeading(0), m_admin);
        EXPECT_EQ(std::string(contents.GetPageText(0)), "2-4");
        EXPECT_EQ(contents.GetHeading(1), m_notes);
        EXPECT_EQ(std::string(contents.GetPageText(1)), "4");
    }
    EXPECT_EQ(PrepareTableOfContents(&m_ctrl, nullptr), nullptr);
    EXPECT_TRUE(m_boxes.Shown().empty());
}

// One job and one view serve all the reviews in turn, so each layout also has to clear away the
// pages and marks of the one before.
TEST_F(ReviewTest, AReviewLaysOutTheDocumentWithItsSubDocumentsOrTheWholeReport)
{
    BuildReport("Automatisk");
    CReviewTestDlg& dialog = Open();
    CPreviewCtrlMetaClick& preview = dialog.m_preview;

    ASSERT_TRUE(RenderReviewPage(m_job, preview, &m_ctrl, m_notes, true));
    EXPECT_EQ(MarkedHeadings(), (std::vector<CReportRub*>{m_notes, m_firstNote, m_secondNote}));
    // The view shows the job's own storage, not a copy, so the job has to outlive the view's use
    // of it.
    EXPECT_EQ(preview.m_pPages, &m_job.Storage());
    EXPECT_EQ(preview.GetPageCount(), 1);

    // A sub-document is laid out alone: neither its parent nor the note beside it is printed.
    ASSERT_TRUE(RenderReviewPage(m_job, preview, &m_ctrl, m_firstNote, true));
    EXPECT_EQ(MarkedHeadings(), (std::vector<CReportRub*>{m_firstNote}));
    EXPECT_TRUE(AnyPageSays(m_job.Storage(), "Redovisningsprinciper"));
    EXPECT_FALSE(AnyPageSays(m_job.Storage(), "Kassa och bank"));

    // Without a heading the whole report is laid out: the contents on page 1, the management
    // report from page 2 to page 4, and the notes on page 4 as well.
    ASSERT_TRUE(RenderReviewPage(m_job, preview, &m_ctrl, nullptr, true));
    EXPECT_EQ(MarkedHeadings(),
              (std::vector<CReportRub*>{m_contents, m_admin, m_activity, m_notes, m_firstNote, m_secondNote}));
    EXPECT_EQ(preview.GetPageCount(), 4);
    EXPECT_EQ(preview.m_nCurrentPage, 0);

    // English titles when the review is asked for in English.
    ASSERT_TRUE(RenderReviewPage(m_job, preview, &m_ctrl, m_secondNote, false));
    EXPECT_TRUE(AnyPageSays(m_job.Storage(), "Kassa och bank (en)"));
    // The Swedish title must be gone, not merely joined by the English one.
    EXPECT_FALSE(AnyPageSays(m_job.Storage(), "Kassa och bank"));

    // The contents alone show the page numbers of the full layout made before it.
    ASSERT_TRUE(RenderReviewPage(m_job, preview, &m_ctrl, m_contents, true));
    // These numbers cannot come from the layout of the contents alone, which has no management
    // report in it to number.
    EXPECT_TRUE(AnyPageSays(m_job.Storage(), "2-4"));
    EXPECT_TRUE(AnyPageSays(m_job.Storage(), "4"));
    EXPECT_TRUE(m_boxes.Shown().empty());
}

// The preview window's side of the print layer: keeps the job it is given.
class CKeptPreview : public CPrintOutputs
{
public:
    // The job is handed over for good, so each of the three methods must keep it or delete it.
    // Keeping it lets a test read its pages after the call.
    void ShowModalPreview(CPrintDocument* job) override { modal.reset(job); }
    void OpenPreviewWindow(CPrintDocument* job) override { window.reset(job); }
    // Nothing is sent to a printer; the job is deleted here and false is returned.
    bool Output(CPrintDocument* job) override
    {
        delete job;
        return false;
    }
    std::unique_ptr<CPrintDocument> modal;
    std::unique_ptr<CPrintDocument> window;
};

// Each row names a text that must be on some page and one that must be on none. The absent text
// shows that the other language or another document did not slip in.
TEST_F(ReviewTest, ThePreviewButtonsShowTheTopLevelDocumentInTheirLanguage)
{
    BuildReport("Automatisk");
    CKeptPreview outputs;
    CPrintOutputs* previous = SetPrintOutputs(&outputs);
    struct Case
    {
        CReportRub* heading;
        bool swedish;
        const char* shown;
        const char* notShown;
    };
    const Case cases[] = {
        {m_notes, true, "Kassa och bank", "Förvaltningsberättelse"},
        {m_notes, false, "Kassa och bank (en)", "Kassa och bank"},
        {nullptr, true, "Förvaltningsberättelse", "Förvaltningsberättelse (en)"},
        // The contents with the page numbers of a full layout.
        {m_contents, true, "2-4", "Kassa och bank"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        // Dropped before each call, so a row cannot pass on the job of the row before it.
        outputs.window.reset();
        ASSERT_TRUE(PreviewReportDocument(&m_ctrl, c.heading, c.swedish));
        ASSERT_TRUE(outputs.window);
        // The preview must arrive through OpenPreviewWindow; a job here would mean the modal way
        // was taken.
        EXPECT_FALSE(outputs.modal);
        EXPECT_TRUE(AnyPageSays(outputs.window->Storage(), c.shown));
        EXPECT_FALSE(AnyPageSays(outputs.window->Storage(), c.notShown));
    }
    // Laid out on the page device: no printer is installed, and nothing warns.
    EXPECT_TRUE(m_boxes.Shown().empty());
    SetPrintOutputs(previous);
}

// Takes the heights of two marks from the layout and turns them into points on the screen at three
// zooms. The marks themselves stay in pixels at 100 %, so the zoom has to be reckoned out of the
// clicked point.
TEST_F(ReviewTest, ARightClickFindsTheDocumentPrintedThereAtEveryZoom)
{
    BuildReport("Manuell");
    CReviewTestDlg& dialog = Open();
    CPreviewCtrlMetaClick& preview = dialog.m_preview;
    ASSERT_TRUE(RenderReviewPage(m_job, preview, &m_ctrl, m_admin, true));
    // The management report begins on page 1 and runs over onto page 2, where its sub-heading
    // begins.
    ASSERT_EQ(preview.GetPageCount(), 3);
    const CElementMark* admin = MarkOf(m_admin);
    const CElementMark* activity = MarkOf(m_activity);
    ASSERT_TRUE(admin && activity);
    ASSERT_EQ(admin->page, 0);
    ASSERT_GE(activity->page, 1);
    // The cases below go up to 20 pixels above this mark, and the point must still be on the same
    // page.
    ASSERT_GT(activity->y, 40);

    CRect rect;
    preview.GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    // A point of a page in the dialog's client coordinates, y pixels of the page at 100 %.
    auto pointOn = [&](int page, int y) {
        // The page is brought into view first, because PageRect depends on the scroll position and
        // the point has to be visible.
        preview.SetCurrentPage(page);
        // The height is scaled by the zoom: 300 pixels down the page are 150 below its top edge at
        // 50 %. The result is in the view's coordinates and goes by way of the screen to those of
        // the dialog.
        const CRect pageRect = preview.PageRect(page);
        // Scrolled sideways the page's left edge may lie left of the view.
        POINT p{std::max(static_cast<int>(pageRect.left), 0) + 20, pageRect.top + y * preview.m_nZoom / 100};
        preview.ClientToScreen(&p);
        dialog.ScreenToClient(&p);
        return CPoint(p);
    };
    for (int zoom : {100, 50, 75})
    {
        SCOPED_TRACE(zoom);
        preview.SetZoom(zoom);
        struct Case
        {
            int page;
            int y;
            CReportRub* found;
            const char* why;
        };
        const Case cases[] = {
            {0, admin->y / 2, m_admin, "page 1 above its first heading: that heading's document"},
            {0, admin->y + 200, m_admin, "below it"},
            {activity->page, activity->y - 20, m_admin, "above the first heading of the next page"},
            {activity->page, activity->y + 20, m_activity, "below that heading"},
            // The distance counts from the page's top edge, not from the gap above the page.
            {activity->page, activity->y - 8, m_admin, "just above the heading"},
            {activity->page, activity->y + 8, m_activity, "just below it"},
        };
        for (const Case& c : cases)
        {
            const CPoint point = pointOn(c.page, c.y);
            // A point outside the view finds nothing whatever is printed there, so the point is
            // checked before the heading is asked for.
            ASSERT_TRUE(rect.PtInRect(point)) << c.why;
            EXPECT_EQ(ReviewHeadingAtPoint(preview, m_job, point, rect), c.found) << c.why;
        }
    }
    // Outside the view, and on the grey beside the pages, nothing.
    EXPECT_EQ(ReviewHeadingAtPoint(preview, m_job, CPoint(rect.right + 5, rect.top + 5), rect), nullptr);
    // The point tried next lies three pixels left of the page's edge: inside the view's window but
    // on no page.
    preview.SetZoom(50);
    const CRect pageRect = preview.PageRect(preview.m_nCurrentPage);
    POINT grey{pageRect.left - 3, pageRect.top + 10};
    preview.ClientToScreen(&grey);
    dialog.ScreenToClient(&grey);
    EXPECT_EQ(ReviewHeadingAtPoint(preview, m_job, CPoint(grey), rect), nullptr);

    // The view hands the right button to its dialog, which finds the heading under it.
    preview.SetZoom(100);
    const CPoint point = pointOn(activity->page, activity->y + 20);
    EXPECT_EQ(ReviewHeadingAtPoint(preview, m_job, point, rect), m_activity);
    POINT inView = point;
    // The message has to carry the view's own coordinates, so the point is converted back from
    // those of the dialog.
    dialog.ClientToScreen(&inView);
    preview.ScreenToClient(&inView);
    DeliverInput(preview.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(inView.x, inView.y));
    // The click travels through the event loop, so the test waits for it instead of reading the
    // counter at once.
    ASSERT_TRUE(WaitForGui([&] { return dialog.m_rightClicks > 0; }));
    EXPECT_EQ(dialog.m_rightClicks, 1);
    // The dialog receives the point in its own coordinates again, which shows that the view
    // converts it before passing the click on.
    EXPECT_EQ(dialog.m_rightClickPoint.x, point.x);
    EXPECT_EQ(dialog.m_rightClickPoint.y, point.y);
    EXPECT_EQ(dialog.m_rightClicked, m_activity);
}

// The same double click is sent twice, first without and then with an owner dialog, so the owner
// alone makes the difference.
TEST_F(ReviewTest, ADoubleClickPostsTheToggleToTheOwnerDialog)
{
    BuildReport("Manuell");
    CReviewTestDlg& dialog = Open();
    CPreviewCtrlMetaClick& preview = dialog.m_preview;
    ASSERT_TRUE(RenderReviewPage(m_job, preview, &m_ctrl, m_notes, true));
    const CRect page = preview.PageRect(0);
    const LPARAM onPage = MAKELPARAM(page.left + 30, page.top + 30);

    // Without an owner nothing is posted.
    DeliverInput(preview.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, onPage);
    // Lets a posted command arrive before the counter is read; otherwise 0 would prove nothing.
    PumpGuiEvents();
    EXPECT_EQ(dialog.m_toggles, 0);

    preview.m_pOwnerDialog = &dialog;
    DeliverInput(preview.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, onPage);
    ASSERT_TRUE(WaitForGui([&] { return dialog.m_toggles > 0; }));
    // WaitForGui stops at the first toggle. Pumping once more gives a second one time to arrive,
    // so the count of 1 is meaningful.
    PumpGuiEvents();
    EXPECT_EQ(dialog.m_toggles, 1);
}

// Checks that the view scrolls and keeps a picture of the border between two pages; what the
// picture shows is not compared.
TEST_F(ReviewTest, TwoPagesOfTheReportInTheReviewView)
{
    BuildReport("Manuell");
    CReviewTestDlg& dialog = Open();
    CPreviewCtrlMetaClick& preview = dialog.m_preview;
    ASSERT_TRUE(RenderReviewPage(m_job, preview, &m_ctrl, m_admin, true));
    preview.SetZoom(kZoomFullWidth);
    // Where the first page ends and the second begins.
    preview.SetCurrentPage(0);
    const CRect first = preview.PageRect(0);
    CRect client;
    preview.GetClientRect(&client);
    // Brings the end of the first page to the middle of the view. With the page ending at 1100 and
    // a view 600 high it scrolls by 800, which leaves the edge at 300.
    preview.OnScrollBy(CSize(0, first.bottom - client.Height() / 2), true);
    preview.Invalidate(FALSE);
    // The picture is taken only when the view has really scrolled and is visible, and after the
    // pending painting has been handled.
    ASSERT_TRUE(WaitForGui([&] { return preview.GetScrollPosition().y > 0 && preview.IsWindowVisible(); }));
    PumpGuiEvents();
    CDialogDriver driver(dialog);
    EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/ar-granska-tva-sidor.png"));
}

} // namespace
