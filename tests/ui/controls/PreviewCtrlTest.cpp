// The page view of the previews, the preview base's printing and selection, the print
// selection dialog and the conversion message list.

#include "../../platform/os/TempHome.h"
#include "NumberedPages.h"

#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"
#include "print/PrintContext.h"
#include "print/PrintHandler.h"
#include "print/PrinterSystem.h"
#include "system/MessageBox.h"
#include "ui/controls/KonvertDlg.h"
#include "ui/controls/PreviewDlgBase.h"
#include "ui/controls/PrintSelectionDlg.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/RButtonMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// A laid-out job of the pages (the fake spooler must be registered).
CPrintDocument* MakeJob(int pages, bool attachments = false)
{
    // The pointer is raw: the tests hand the job to a preview and never delete it themselves.
    auto* job = new CPrintDocument(2, 0);
    job->AddPrintData(new CNumberedPages(pages), 0);
    job->m_bAttachments = attachments;
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand in a
    // function that returns a pointer.
    EXPECT_TRUE(job->PrintWithDialog(1, 10000));
    return job;
}

// One of the page's texts must equal the wanted text as a whole, so "Sida 5" is not found in a
// text such as "Sida 50".
bool SpooledPageSays(const CFakeSpooler::Page& page, const char* text)
{
    return std::any_of(page.texts.begin(), page.texts.end(), [&](const CString& t) { return t == text; });
}

// The preview base in a modeless dialog of the modal preview's template.
class CTestPreviewDlg : public CPDialog2, public CPreviewDlgBase
{
public:
    // The template number is the same 703 that Open passes to Create; the two must be changed
    // together.
    explicit CTestPreviewDlg(CPrintHandler* job) : CPDialog2(703), CPreviewDlgBase(job, 0, 10000, 1) {}
    ~CTestPreviewDlg() override
    {
        // The window goes while the object is still a CTestPreviewDlg and both bases are whole,
        // because base destructors run after this body. The handle is tested first because Create
        // may have failed.
        if (m_hWnd)
            DestroyWindow();
    }
    BOOL OnInitDialog() override
    {
        // The buttons are attached before the base class sets up the dialog, and the preview's own
        // controls come last. ButtonsScrollThePagesWithTheKeys relies on the attachment: it finds
        // IDCANCEL as a CPreviewDlgButton.
        AttachButtons(this);
        CPDialog2::OnInitDialog();
        InitPreviewControls(this);
        return FALSE;
    }
};

// Gives each test a temporary home, a running GUI, reset dialog and print state, a fake printer
// and scripted message boxes. A test normally builds a job with MakeJob, shows it with Open and
// then reads the view, the spooled pages or the boxes that were shown.
class PreviewTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // Without a display this fatal failure ends the set-up and gtest skips the test body, but
        // TearDown still runs.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        // The dialog colours that start-up gives.
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        // The print context outlives a single test, so it is reset here and again in TearDown; a
        // scale or printer setting cannot leak into the next test.
        ResetPrintContext();
    }
    void TearDown() override
    {
        // Scripts left over from a test that failed half-way would otherwise answer the next
        // test's dialogs.
        ClearModalScripts();
        // The count is only emptied here, not checked. A test that must have no unscripted dialog
        // checks it itself at its end.
        TakeUnscriptedModalCount();
        PumpGuiEvents();
        ResetPrintContext();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }
    // Creates the dialog modeless, so that the test goes on while it is open. The returned pointer
    // owns it, and its destructor closes the window.
    std::unique_ptr<CTestPreviewDlg> Open(CPrintHandler* job)
    {
        auto dialog = std::make_unique<CTestPreviewDlg>(job);
        EXPECT_TRUE(dialog->Create(703, nullptr));
        // A fixed size makes scroll bars and fit zooms independent of the template's own size; the
        // pump lets the resulting events arrive before the test reads anything.
        dialog->MoveWindow(0, 0, 700, 600);
        PumpGuiEvents();
        return dialog;
    }
    // Being a member, the spooler exists before SetUp and before MakeJob lays out a job, and it
    // lives until after TearDown.
    CFakeSpooler m_spooler;
    CScriptedMessageBoxes m_boxes;
};

} // namespace

TEST(PreviewZoom, ZoomTextsAndTheFitZoom)
{
    struct Case
    {
        const char* text;
        // Holds either a fit mode or a percentage, since ParseZoomText gives both in one int. The
        // parser does not limit the number: 12000 passes here and is turned down later by SetZoom.
        int value;
    };
    // Only a capital H or F picks a fit mode; a leading number wins; nothing else is 100 %.
    for (const Case& c : {Case{"F", kZoomFullWidth}, Case{"Full bredd", kZoomFullWidth}, Case{"H57%", kZoomWholePage},
                          Case{"hel sida", 100}, Case{"0", 100}, Case{"75%", 75}, Case{"12000", 12000}, Case{"", 100}})
        EXPECT_EQ(ParseZoomText(c.text), c.value) << c.text;
    // The letter keeps the mode and the number only informs. Parsed again, "H57%" gives the
    // whole-page mode and the 57 is dropped.
    EXPECT_EQ(std::string(FormatZoomValue(kZoomWholePage, 57)), "H57%");
    EXPECT_EQ(std::string(FormatZoomValue(kZoomFullWidth, 99)), "F99%");
    EXPECT_EQ(std::string(FormatZoomValue(kZoomExplicit, 75)), "75%");
    // A client area exactly as wide as the largest page: 99 % in full width.
    EXPECT_EQ(ComputeFitZoom(kZoomFullWidth, CSize(794, 300), CSize(794, 1123)), 99);
    // Here the height decides: 562 of 1123 is 50 %, and the result is one lower, 49, just as the
    // full width above gives 99 and not 100.
    EXPECT_EQ(ComputeFitZoom(kZoomWholePage, CSize(794, 562), CSize(794, 1123)), 49);
    // A client area of no size gives 100, not a zoom of zero.
    EXPECT_EQ(ComputeFitZoom(kZoomWholePage, CSize(0, 0), CSize(794, 1123)), 100);
}

TEST_F(PreviewTest, ThePageViewShowsThePagesWithPageAndZoomBoxes)
{
    auto dialog = Open(MakeJob(3));
    CDialogDriver driver(*dialog);
    CPreviewCtrlMeta& view = dialog->m_preview;
    ASSERT_NE(view.m_hWnd, nullptr);
    EXPECT_EQ(view.GetDlgCtrlID(), IDC_PREVIEW_VIEW);
    EXPECT_EQ(std::string(driver.Text(IDC_PREVIEW_PAGE_COUNT)), " av 3");
    EXPECT_EQ(std::string(driver.Text(IDC_PREVIEW_ZOOM_BOX)), "100%");
    EXPECT_EQ(std::string(driver.Text(IDC_PREVIEW_PAGE_BOX)), "1");
    EXPECT_EQ(dialog->m_zoomBox.GetCount(), 8);
    EXPECT_TRUE(view.HasVertBar());

    // Pages are counted from 0 in the view and from 1 in the box, so index 1 is shown as "2".
    view.SetCurrentPage(1);
    EXPECT_EQ(std::string(driver.Text(IDC_PREVIEW_PAGE_BOX)), "2");
    view.SetCurrentPage(99);  // clamped to the last page
    EXPECT_EQ(view.m_nCurrentPage, 2);
    EXPECT_EQ(std::string(driver.Text(IDC_PREVIEW_PAGE_BOX)), "3");
    // Typing a page number in the page box goes there.
    driver.SetText(IDC_PREVIEW_PAGE_BOX, "");
    // The box was emptied first so that its whole text is "1" and not a mixture with the 3 it
    // showed.
    driver.Type(IDC_PREVIEW_PAGE_BOX, "1");
    // The notification is passed on by hand. The qualified name picks the preview base's handler
    // among the dialog's two bases and bypasses virtual dispatch.
    dialog->CPreviewDlgBase::OnControlChanged(IDC_PREVIEW_PAGE_BOX, EN_CHANGE, nullptr);
    EXPECT_EQ(view.m_nCurrentPage, 0);

    // A zoom outside 1 to 9999 is 100 %; "F" is full width.
    view.SetZoom(12000);
    // The text parser lets 12000 through, so this limit has to hold in the view itself.
    EXPECT_EQ(view.m_nZoom, 100);
    driver.SetText(IDC_PREVIEW_ZOOM_BOX, "F");
    dialog->CPreviewDlgBase::OnControlChanged(IDC_PREVIEW_ZOOM_BOX, CBN_EDITCHANGE, nullptr);
    EXPECT_EQ(view.m_nZoomMode, kZoomFullWidth);
    // The percentage depends on the width of the view, so the expected text is built from the zoom
    // that the view worked out.
    EXPECT_EQ(std::string(driver.Text(IDC_PREVIEW_ZOOM_BOX)), std::string(FormatZoomValue(kZoomFullWidth, view.m_nZoom)));

    // Clicks on a page cycle full width, 100 %, whole page.
    view.SetZoom(100);
    // Page 0 is brought into view before each click so that the point lies on a visible page.
    view.SetCurrentPage(0);
    const CRect page = view.PageRect(0);
    const LPARAM at = MAKELPARAM(page.left + 10, page.top + 10);
    view.SendMessage(WM_LBUTTONDOWN, 0, at);
    EXPECT_EQ(view.m_nZoomMode, kZoomFullWidth);
    // The zoom has changed, and with it the size and place of the page. The click point is
    // therefore worked out anew from PageRect instead of reusing the first one.
    view.SetCurrentPage(0);
    view.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(view.PageRect(0).left + 10, view.PageRect(0).top + 10));
    EXPECT_EQ(view.m_nZoomMode, kZoomExplicit);
    // The mode alone is not enough here: the explicit zoom must be 100 and not the percentage that
    // full width had left behind.
    EXPECT_EQ(view.m_nZoom, 100);
    view.SetCurrentPage(0);
    view.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(view.PageRect(0).left + 10, view.PageRect(0).top + 10));
    EXPECT_EQ(view.m_nZoomMode, kZoomWholePage);
    // A whole page fits the view.
    CRect client;
    view.GetClientRect(&client);
    EXPECT_LE(view.PageRect(0).Height(), client.Height());
    EXPECT_FALSE(view.HasHorzBar());
}

TEST_F(PreviewTest, AJobWithoutPagesShowsPageZero)
{
    // Nothing is added to this job and it is never laid out, which is why MakeJob is not used.
    auto* job = new CPrintDocument(2, 0);
    auto dialog = Open(job);
    // The box usually shows the index plus one; with no pages it must say 0 and not 1.
    EXPECT_EQ(std::string(CDialogDriver(*dialog).Text(IDC_PREVIEW_PAGE_BOX)), "0");
    EXPECT_EQ(std::string(CDialogDriver(*dialog).Text(IDC_PREVIEW_PAGE_COUNT)), " av 0");
    EXPECT_EQ(dialog->m_preview.MaxPageExtent(true).cx, 0);
}

TEST_F(PreviewTest, ButtonsScrollThePagesWithTheKeys)
{
    auto dialog = Open(MakeJob(4));
    CWnd* close = dialog->GetDlgItem(IDCANCEL);
    ASSERT_NE(close, nullptr);
    EXPECT_NE(dynamic_cast<CPreviewDlgButton*>(close), nullptr);
    // With this code the button claims all keys, so the dialog's own key handling leaves them to
    // the button, which passes them on to the page view.
    EXPECT_EQ(close->SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
    // Only the direction is checked for Page Down, because the distance depends on the height of
    // the view.
    const int before = dialog->m_preview.GetScrollPosition().y;
    close->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_GT(dialog->m_preview.GetScrollPosition().y, before);
    close->SendMessage(WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(dialog->m_preview.GetScrollPosition().y, 0);

    // A wheel notch down scrolls three lines; with Ctrl or Shift held the wheel does nothing.
    const WPARAM down = MAKEWPARAM(0, static_cast<WORD>(-120));
    // The high word holds the wheel's movement, where -120 is one notch towards the user; the low
    // word holds the keys that are down.
    EXPECT_TRUE(dialog->OnDialogWheel(down, 0));
    // A line is 15 units high, so one notch moves the view from 0 to 45.
    EXPECT_EQ(dialog->m_preview.GetScrollPosition().y, 3 * 15);
    // FALSE says that the wheel message was not used.
    EXPECT_FALSE(dialog->OnDialogWheel(MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-120)), 0));
    // The same rule is tried on the view's own message: the position stays at 45, and the plain
    // notch up that follows takes it back to 0.
    dialog->m_preview.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(dialog->m_preview.GetScrollPosition().y, 3 * 15);
    dialog->m_preview.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(dialog->m_preview.GetScrollPosition().y, 0);
}

TEST_F(PreviewTest, PrintingThePagesReportsWhatWasSent)
{
    struct Case
    {
        int pages;
        const char* report;
    };
    for (const Case& c : {Case{1, "Utskriften är klar.\nEn sida har skickats till skrivaren"},
                          Case{2, "Utskriften är klar.\n2 sidor har skickats till skrivaren"}})
    {
        // The spooler is shared by both rounds, so the pages of the first must go before the
        // second is counted.
        m_spooler.m_pages.clear();
        auto dialog = Open(MakeJob(c.pages));
        m_boxes.QueueButton(1);  // "Förhandsgranska": the preview stays
        // Without a selection the whole job is printed. The result tells whether the preview is to
        // close: button 1 gives false and button 2 gives true.
        EXPECT_FALSE(dialog->PrintRecordedPages(nullptr));
        ASSERT_FALSE(m_boxes.Shown().empty());
        EXPECT_EQ(std::string(m_boxes.LastText()), c.report);
        EXPECT_EQ(m_boxes.Shown().back().labels.size(), 2u);
        // Counted before the second printing, which sends the pages once more.
        EXPECT_EQ(m_spooler.m_pages.size(), static_cast<size_t>(c.pages));
        m_boxes.QueueButton(2);  // "Stäng"
        EXPECT_TRUE(dialog->PrintRecordedPages(nullptr));
        EXPECT_EQ(GetPrintContext().printScale, 100);
    }
}

TEST_F(PreviewTest, APrintFailureIsSaidAndKeepsThePreviewOpen)
{
    for (bool attachments : {false, true})
    {
        auto dialog = Open(MakeJob(2, attachments));
        // Set after the job is laid out and the preview is open, so that it is the printing that
        // meets the failure.
        m_spooler.m_failStartDoc = true;
        // The question about attachments comes before the print attempt and uses up this answer.
        // The failure message comes after it and is therefore the last text.
        if (attachments)
            m_boxes.QueueButton(1);  // "Ja" to printing the attachments whole
        EXPECT_FALSE(dialog->PrintRecordedPages(nullptr)) << attachments;
        EXPECT_EQ(std::string(m_boxes.LastText()), "Utskriften misslyckades") << attachments;
        // The next round and the case below need a spooler that works again.
        m_spooler.m_failStartDoc = false;
    }
    // Without a printer, paper is refused with the printer message.
    auto dialog = Open(MakeJob(1));
    // Made after Open, so the job was laid out with the fixture's printer and the printing alone
    // meets a system without one.
    CFakeSpooler none(false);
    EXPECT_FALSE(dialog->PrintRecordedPages(nullptr));
    EXPECT_EQ(std::string(m_boxes.LastText()), "Hittar ej uppgifter om aktuell skrivare.");
}

TEST_F(PreviewTest, TheSelectionDialogReadsRangeCopiesAndSides)
{
    struct Case
    {
        const char* name;
        int radio;           // 0: leave "&Alla"
        const char* from;
        const char* to;
        const char* copies;
        int sides;           // item of the combo
        int current;
        PageSelection expected;
    };
    // Expected ranges count from 0 and include both ends: a typed 5 gives first 4, and an empty
    // end gives INT_MAX. Current page 3 gives 2 to 2. Sides 0, 1 and 2 mean both, odd and even.
    // Copies are held within 1 to 20, so 25 becomes 20 and 0 becomes 1.
    const Case cases[] = {
        {"pages 5 to the end", 0, "5", "", "1", 0, 0, {4, INT_MAX, 1, 1, 1}},
        {"pages 2 to 3, odd", 0, "2", "3", "2", 1, 0, {1, 2, 2, 1, 0}},
        {"current page of 3-4", IDC_SEL_CURRENT, "", "", "1", 2, 3, {2, 2, 1, 0, 1}},
        {"all, copies too many", IDC_SEL_ALL, "", "", "25", 0, 0, {0, INT_MAX, 20, 1, 1}},
        {"copies none", IDC_SEL_ALL, "", "", "0", 0, 0, {0, INT_MAX, 1, 1, 1}},
    };
    for (const Case& c : cases)
    {
        // A new dialog for each case, so no choice is carried over from the one before.
        CPrintSelectionDlg dialog;
        dialog.m_nCurrentPage = c.current;
        CString copiesShown;
        int radioAfterTyping = 0;
        // The script is queued first because DoModal does not return until the dialog has closed.
        // It may capture local variables by reference, since it runs inside that call.
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            auto& sel = static_cast<CPrintSelectionDlg&>(d);
            // An empty text is not typed at all, because typing in a page box is what moves the
            // choice to the range.
            if (*c.from)
                driver.Type(IDC_SEL_FROM, c.from);
            if (*c.to)
                driver.Type(IDC_SEL_TO, c.to);
            // Read before the case sets its own radio button, so that it shows what the typing
            // alone has chosen.
            radioAfterTyping = sel.m_range.GetSelection();
            if (c.radio)
                sel.m_range.SetSelection(c.radio);
            driver.SetText(IDC_SEL_COPIES, c.copies);
            // Read while the dialog is still open: the limit must show in the box at once and not
            // first when printing.
            copiesShown = driver.Text(IDC_SEL_COPIES);
            driver.Choose(IDC_SEL_SIDES, c.sides);
            driver.Click(IDC_SEL_PRINT);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.name;
        EXPECT_EQ(radioAfterTyping, *c.from || *c.to ? IDC_SEL_RANGE : IDC_SEL_ALL) << c.name;
        // The dialog has closed by now, so the selection must come from what it stored and not
        // from its windows.
        PageSelection got;
        dialog.ReadSelection(got);
        EXPECT_EQ(got.first, c.expected.first) << c.name;
        EXPECT_EQ(got.last, c.expected.last) << c.name;
        EXPECT_EQ(got.copies, c.expected.copies) << c.name;
        EXPECT_EQ(got.odd, c.expected.odd) << c.name;
        EXPECT_EQ(got.even, c.expected.even) << c.name;
        CString expectedCopies;
        expectedCopies.Format("%d", c.expected.copies);
        EXPECT_EQ(copiesShown, expectedCopies) << c.name;
    }
    // Shows that no dialog came up other than those that had a script.
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(PreviewTest, TheSelectionPrintsItsPagesAndAsksAbove100)
{
    // "Sido&r:" from 5 to empty: pages 5 to the end.
    auto dialog = Open(MakeJob(7));
    QueueModalScript([](CDialog& d) {
        CDialogDriver(d).Type(IDC_SEL_FROM, "5");
        CDialogDriver(d).Click(IDC_SEL_PRINT);
    });
    m_boxes.QueueButton(2);  // "Stäng" after the report
    CPrintSelectionDlg selection;
    // True because the report is answered with button 2, as when PrintRecordedPages is called
    // directly.
    EXPECT_TRUE(dialog->RunSelection(selection));
    // Pages 5, 6 and 7 of 7 are sent, so index 0 holds "Sida 5" and index 2 "Sida 7".
    ASSERT_EQ(m_spooler.m_pages.size(), 3u);
    EXPECT_TRUE(SpooledPageSays(m_spooler.m_pages[0], "Sida 5"));
    EXPECT_TRUE(SpooledPageSays(m_spooler.m_pages[2], "Sida 7"));

    // A range of 150 pages asks; "Avbryt" prints nothing. 100 pages do not ask.
    m_spooler.m_pages.clear();
    // The boxes shown so far are remembered, so that the checks below count only the new ones.
    const size_t shown = m_boxes.Shown().size();
    QueueModalScript([](CDialog& d) {
        CDialogDriver(d).Type(IDC_SEL_FROM, "1");
        // The job has seven pages, yet the question says 150: the number comes from the typed
        // range and not from the pages that exist.
        CDialogDriver(d).Type(IDC_SEL_TO, "150");
        CDialogDriver(d).Click(IDC_SEL_PRINT);
    });
    m_boxes.QueueButton(2);
    CPrintSelectionDlg again;
    EXPECT_FALSE(dialog->RunSelection(again));
    // One new box and no more: after "Avbryt" comes no report.
    ASSERT_EQ(m_boxes.Shown().size(), shown + 1);
    EXPECT_EQ(std::string(m_boxes.LastText()), "Utskriften innehåller 150 sidor. Vill du fortsätta?");
    // Escape counts as "Avbryt", so it cannot start a long printing.
    EXPECT_EQ(m_boxes.Shown().back().escapeAnswer, 2);
    EXPECT_TRUE(m_spooler.m_pages.empty());
    // The limit itself: 100 pages go through, and the unchanged count below shows that nothing was
    // asked.
    EXPECT_TRUE(CPreviewDlgBase::ConfirmPageCount(100));
    EXPECT_EQ(m_boxes.Shown().size(), shown + 1);

    // PDF of a job with attachments is refused.
    auto ole = Open(MakeJob(1, true));
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDC_PREVIEW_PDF); });
    CPrintSelectionDlg pdf;
    // The refusal also keeps the preview open, so the result is false.
    EXPECT_FALSE(ole->RunSelection(pdf));
    EXPECT_EQ(std::string(m_boxes.LastText()),
              "Programmet kan ej skapa PDF-filer från ole-bilagor.\r\nSkapandet avbröts.");
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(PreviewTest, TheConversionListAsksBeforeClosingUnprinted)
{
    const std::vector<CString> messages = {"Mallen för balansräkningen har konverterats.",
                                           "Rad 3 i resultaträkningen saknar koppling."};
    bool openAfterCancel = false;
    const CString png = GetTestProgramFolder() + "/conversion-messages.png";
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        // Lets the list be painted before the picture is taken.
        PumpGuiEvents();
        EXPECT_TRUE(driver.SaveScreenshot(png));
        driver.Click(IDCANCEL);  // asks; "Avbryt" keeps the list
        openAfterCancel = d.IsWindow() && d.IsWindowVisible();
        driver.Click(IDCANCEL);  // "Fortsätt..." closes it
    });
    // Answers are used in the order they are queued: 2 keeps the list open after the first close,
    // 1 lets the second close it.
    m_boxes.QueueButton(2);
    m_boxes.QueueButton(1);
    CKonvertDlg list(IDD_KONVERT, messages);
    // The result is IDCANCEL although the first attempt was turned down, since the second one
    // ended the dialog.
    EXPECT_EQ(list.DoModal(), IDCANCEL);
    EXPECT_TRUE(openAfterCancel);
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(std::string(m_boxes.Shown()[0].text),
              "Utskrift har inte gjorts. Tryck 'Avbryt' för att återgå till konverteringslistan.");
    EXPECT_EQ(m_boxes.Shown()[0].labels.size(), 2u);

    // After "S&kriv ut ..." it closes without asking; so does the export's list 711.
    QueueModalScript([](CDialog& d) {
        // Each message has its own row.
        EXPECT_EQ(static_cast<CListBox*>(d.GetDlgItem(IDC_KONVERT_LIST))->GetCount(), 2);
        CDialogDriver(d).Click(IDC_KONVERT_PRINT);
        CDialogDriver(d).Click(IDCANCEL);
    });
    CKonvertDlg printed(IDD_KONVERT, messages);
    EXPECT_EQ(printed.DoModal(), IDCANCEL);
    EXPECT_TRUE(printed.m_bPrinted);
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(IDCANCEL); });
    CKonvertDlg export711(IDD_KONVERT_EXPORT, messages);
    EXPECT_EQ(export711.DoModal(), IDCANCEL);
    // Still the two boxes from the first list: neither the printed list nor the export list, which
    // was not printed, has asked.
    EXPECT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(PreviewTest, TheRightButtonMenuOffersPrintingAfterWhatIsThere)
{
    auto dialog = Open(MakeJob(1));
    // The menu is fetched once, and the items that the dialog adds afterwards show up in it.
    CRButtonMenu* menu = GetRButtonMenu(dialog.get(), 0, 0);
    ASSERT_NE(menu, nullptr);
    dialog->AddContextMenuItems(dialog.get(), dialog.get());
    ASSERT_EQ(menu->menu.GetMenuItemCount(), 1);
    CString text;
    menu->menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(std::string(text), "Skriv ut");
    // With entries already there, a separator comes first.
    dialog->AddContextMenuItems(dialog.get(), dialog.get());
    // One entry from before, the separator and the new entry make three.
    EXPECT_EQ(menu->menu.GetMenuItemCount(), 3);
}
