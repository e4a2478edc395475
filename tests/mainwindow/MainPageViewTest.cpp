/*
 * Tests a page view inside a real MDI frame, with dialogs built from templates in this source. The
 * fixture opens a document through a document template, which creates the view. Each test then
 * mostly drives the view through ShowPage, with a path that carries the page id. The view answers
 * some ids itself, makes other pages by the factory in its page table, and turns to the start-up
 * registry where that factory is null. One global verdict decides whether an open page lets itself
 * be left, so it is reset before every test.
 */
#include "AppTestSupport.h"

#include "app/AppRuntime.h"
#include "app/PMDIChildWnd.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "mainwindow/MainPageView.h"
#include "platform/gui/CtlColor.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"
#include "system/AppSupport.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PButtons.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int kFirst = 29401;
constexpr int kSecond = 29402;
constexpr int kForeign = 29403;
// Deliberately missing from kPages and not handled by the view itself, so no dialog can be made
// for it.
constexpr int kNoPage = 29404;
constexpr int kLink = 29405;
constexpr int kStart = 29406;
constexpr int kViewIndex = 42;

// The text of control 1411 becomes the page's title and, after "Bokslut - ", the document's. A u8
// literal keeps the Swedish letters in UTF-8 whatever the compiler's own character set is.
const char8_t* const kTemplates = u8R"(
DIALOG 29401 0 0 300 120
STYLE WS_POPUP | WS_CAPTION | DS_SETFONT
FONT 8 "MS Sans Serif"
LTEXT 1411 "Förstasida" 7 7 60 8
EDITTEXT 100 "" 70 20 80 12
END
DIALOG 29402 0 0 300 120
STYLE WS_POPUP | WS_CAPTION | DS_SETFONT
FONT 8 "MS Sans Serif"
LTEXT 1411 "Kontosammanställning" 7 7 90 8
EDITTEXT 100 "" 70 20 80 12
END
DIALOG 29403 0 0 300 120
STYLE WS_POPUP | WS_CAPTION | DS_SETFONT
FONT 8 "MS Sans Serif"
LTEXT 1411 "Åtgärder" 7 7 60 8
END
)";

// 0 lets the page go; the tests use 2 as a refusal.
int g_leaveVerdict = 0;

class CLeavePage : public CBaseDialog2
{
public:
    explicit CLeavePage(UINT id) : CBaseDialog2(id) {}
    int AskLeave() override { return g_leaveVerdict; }
};

// Each row holds the page id, its factory, and the names shown for the previous and the next page.
// The row with -1 ends the table. kStart has no template of its own and borrows that of kForeign.
const MainPageDef kPages[] = {
    {kFirst, [] { return static_cast<CBaseDialog2*>(new CLeavePage(kFirst)); }, nullptr, "Bilagor"},
    {kSecond, [] { return static_cast<CBaseDialog2*>(new CLeavePage(kSecond)); }, "Bilagor", "Årsredovisning"},
    {kForeign, nullptr, "", ""},
    {kStart, [] { return static_cast<CBaseDialog2*>(new CMainStartPage(kForeign)); }, "", ""},
    {-1, nullptr, nullptr, nullptr},
};

// The first two numbers are width and height, and the third is the gap to the next entry: the 45
// of 40801 sets the distance to the search field. The field's place in the row is kept by an entry
// that gets no button.
const ViewButtonDef kSearchButtons[] = {
    {40800, "b_lC_BTNNEWBOKSLUT:&Ny\nNytt konto", 40, 24, 10, 1},
    {40801, "b_lC_BTNCHANGE:&Ändra\nÄndra konto", 65, 24, 45, 1},
    {kSearchFieldId, "#", 200, 20, 10, 1},
    {33033, "Klar\nKlarmarkera", 50, 24, 10, 1},
    {-1, "", 0, 0, 0, 0},
};

class CTestMainPageView : public CMainPageView
{
    DECLARE_DYNCREATE(CTestMainPageView)
public:
    // The document template creates the view through its runtime class, so a constructor without
    // arguments is required.
    CTestMainPageView() : CMainPageView(kViewIndex, "Bokslut", kSearchFieldId, 40) {}
    const MainPageDef* GetPageTable() override { return kPages; }
    const ViewButtonDef* GetButtonTable() override { return kSearchButtons; }
    // The return value says whether the id was dealt with here; shown becomes the result of
    // ShowPage. No page is opened or left for such an id.
    bool HandleSpecialPage(int pageId, bool& shown) override
    {
        if (pageId != kLink)
            return false;
        ++links;
        shown = true;
        return true;
    }
    int links = 0;
};
IMPLEMENT_DYNCREATE(CTestMainPageView, CMainPageView)

CIntPairRecord PathTo(int page)
{
    CIntPairRecord path;
    path.words[0] = 12000;
    path.words[1] = page;
    path.words[2] = -1;
    return path;
}

class MainPageViewTest : public ::testing::Test
{
protected:
    // The dialog templates and the frame must exist before the document is opened, because opening
    // it creates the view with its controls. The resolution is fixed at 96 so that the pixel
    // distances in the tests hold on every display. The registry is emptied before the one factory
    // is added, so nothing from earlier tests remains.
    void SetUp() override
    {
        m_scope = std::make_unique<CDialogTestScope>(kTemplates);
        ASSERT_TRUE(m_scope->ok) << m_scope->error.GetString();
        ASSERT_TRUE(m_frame.Frame());
        ScreenDpiX = ScreenDpiY = 96;
        g_leaveVerdict = 0;
        GetStartupRegistry().Reset();
        GetStartupRegistry().RegisterPageDialog(kForeign, [] { return static_cast<CDialog*>(new CLeavePage(kForeign)); });
        m_template = std::make_unique<CMultiDocTemplate>(2, RUNTIME_CLASS(CDialogDoc), RUNTIME_CLASS(CPMDIChildWnd),
                                                         RUNTIME_CLASS(CTestMainPageView));
        CDocument* document = m_template->OpenDocumentFile(nullptr, TRUE);
        ASSERT_TRUE(document && !document->GetViews().empty());
        view = static_cast<CTestMainPageView*>(document->GetViews().front());
        PumpGuiEvents();
    }
    // The documents close while the dialog templates are still loaded, and the events are pumped
    // to finish the windows' destruction before the document template goes. m_template is empty
    // when SetUp stopped early.
    void TearDown() override
    {
        if (m_template)
            m_template->CloseAllDocuments(TRUE);
        PumpGuiEvents();
        m_template.reset();
        GetStartupRegistry().Reset();
        ResetAppRuntime();
        m_scope.reset();
    }
    CString Text(CWnd* window)
    {
        CString text;
        if (window)
            window->GetWindowText(text);
        return text;
    }

    std::unique_ptr<CDialogTestScope> m_scope;
    CTestMDIFrame m_frame{900, 640};
    CRecordingHost m_host;
    std::unique_ptr<CMultiDocTemplate> m_template;
    // Belongs to the opened document's window and is gone once the documents are closed.
    CTestMainPageView* view = nullptr;
};

TEST_F(MainPageViewTest, ShowingAPageMakesItsDialogOnceAndNamesItsNeighbours)
{
    EXPECT_EQ(GetPageViewTable().GetView(kViewIndex), view);
    EXPECT_EQ(view->GetCurrentPageId(), -1);
    ASSERT_TRUE(view->ShowPage(PathTo(kSecond)));
    CBaseDialog2* page = view->m_pPage;
    ASSERT_TRUE(page && page->m_hWnd);
    EXPECT_EQ(view->GetCurrentPageId(), kSecond);
    EXPECT_EQ(view->GetDocument()->GetTitle(), CString("Bokslut - Kontosammanställning"));
    EXPECT_NE(Text(&view->GetPageButtons()).Find("Bilagor"), -1);
    EXPECT_NE(Text(&view->GetPageButtons().NextButton()).Find("Årsredovisning"), -1);
    // The pair stands in the footer band under the page.
    CRect work = view->GetPageWorkArea(), next;
    view->GetPageButtons().NextButton().GetWindowRect(&next);
    view->ScreenToClient(&next);
    EXPECT_GE(next.top, work.bottom);
    EXPECT_LE(next.right, work.right);

    ASSERT_TRUE(view->ShowPage(PathTo(kSecond)));
    // Asking for the page already shown keeps the same dialog, and with it whatever has been typed
    // there.
    EXPECT_EQ(view->m_pPage, page);

    // A page of another library comes from the registry's factory.
    ASSERT_TRUE(view->ShowPage(PathTo(kForeign)));
    ASSERT_TRUE(view->m_pPage && view->m_pPage->m_hWnd);
    EXPECT_EQ(view->m_pPage->m_strTitle, CString("Åtgärder"));
    EXPECT_EQ(view->GetDocument()->GetTitle(), CString("Bokslut - Åtgärder"));

    ASSERT_TRUE(view->ShowPage(PathTo(kSecond)));
    if (CFrameWnd* frame = view->GetParentFrame())
        frame->MoveWindow(0, 0, 860, 560);
    view->RedrawWindow();
    PumpGuiEvents();
    CDialogDriver driver(*view);
    const std::string path = std::string(GetTestProgramFolder().GetString()) + "/page-view.png";
    ASSERT_TRUE(driver.SaveScreenshot(path.c_str()));
}

TEST_F(MainPageViewTest, ARefusingPageStaysAndAnIdWithoutPageShowsNone)
{
    ASSERT_TRUE(view->ShowPage(PathTo(kFirst)));
    CBaseDialog2* page = view->m_pPage;
    g_leaveVerdict = 2;
    EXPECT_FALSE(view->ShowPage(PathTo(kSecond)));
    EXPECT_EQ(view->m_pPage, page);
    EXPECT_EQ(view->GetCurrentPageId(), kFirst);

    // The view's own ids are handled before any page is left.
    EXPECT_TRUE(view->ShowPage(PathTo(kLink)));
    EXPECT_EQ(view->links, 1);
    EXPECT_EQ(view->m_pPage, page);

    g_leaveVerdict = 0;
    EXPECT_TRUE(view->ShowPage(PathTo(kNoPage)));
    EXPECT_EQ(view->m_pPage, nullptr);
    // The id still names the last page shown although no dialog is open. Whether there is a page
    // has to be read from m_pPage.
    EXPECT_EQ(view->GetCurrentPageId(), kFirst);
}

TEST_F(MainPageViewTest, TheSearchFieldTakesTheThirdEntrysPlaceTwoPixelsLower)
{
    CWnd* search = view->GetDlgItem(kSearchFieldId);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search, view->GetSearchField());
    CViewButtonBar& bar = view->GetButtonBar();
    ASSERT_EQ(bar.GetCount(), 4);
    // The field counts as an entry of the bar but not as a button, so GetButton gives null for its
    // index and callers must check for that.
    EXPECT_EQ(bar.GetEntry(2), search);
    EXPECT_EQ(bar.GetButton(2), nullptr);
    CRect field, button;
    search->GetWindowRect(&field);
    bar.GetButton(0)->GetWindowRect(&button);
    EXPECT_EQ(field.top, button.top + 2);
    // Every layout leaves it there.
    for (int i = 0; i < 3; ++i)
        view->UpdateViewButtons();
    search->GetWindowRect(&field);
    EXPECT_EQ(field.top, button.top + 2);
    // The layout moves the field with the buttons.
    ASSERT_TRUE(view->ShowPage(PathTo(kFirst)));
    CRect change;
    search->GetWindowRect(&field);
    bar.GetButton(1)->GetWindowRect(&change);
    // 45 is the gap given in the row of 40801, the entry before the field.
    EXPECT_EQ(field.left, change.right + 45);
}

TEST_F(MainPageViewTest, OnlyTheSearchFieldMayBeTypedIntoAndTheNextControlIsThePage)
{
    struct Case
    {
        // The control id is the low word. The second case puts 3 in the high word and must get the
        // same answer as the plain id.
        WPARAM wParam;
        LRESULT answer;
    } cases[] = {
        {kSearchFieldId, 1},
        {MAKEWPARAM(kSearchFieldId, 3), 1},
        {8032, 0},
        {0xFFFF, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view->SendMessage(CPM_QUERYCHANGE, c.wParam, 0), c.answer) << c.wParam;

    ASSERT_TRUE(view->ShowPage(PathTo(kFirst)));
    // Button 0 is the control with id 40800, so the next call hides the very control that has the
    // focus. The focus must then move to the page or to a control in it, not stay on a hidden
    // button.
    view->GetButtonBar().GetButton(0)->SetFocus();
    view->ShowHeaderControl(40800, false);
    CWnd* focus = CWnd::GetFocus();
    EXPECT_TRUE(focus == view->m_pPage || (focus && view->m_pPage->IsChild(focus)));
    EXPECT_FALSE(view->GetDlgItem(40800)->IsWindowVisible());
    EXPECT_FALSE(view->GetDlgItem(40800)->IsWindowEnabled());
    EXPECT_EQ(view->SendMessage(WM_NEXTDLGCTL, 0, 0), 1);
}

TEST_F(MainPageViewTest, PictureButtonsTakeTheBandsOrTheBodysColour)
{
    struct Case
    {
        const char* text;
        DWORD style;
        bool inBand;
        // Part 0 is the band's brush and part 1 the body's.
        int part;  // -1: neither brush
    } cases[] = {
        {"b_lC_BTNNEWBOKSLUT:&Ny", BS_FLAT, true, 0},
        {"s_CC_BOKSLUT:", BS_FLAT, true, 0},
        {"s_CC_BOKSLUT:", 0, true, 1},
        {"s_CC_BOKSLUT:", BS_FLAT, false, 1},
        {"b_lC_BTNCHANGE:&Ändra", 0, true, -1},
        // The plain colouring of the views: flat buttons stand on the body.
        {"Spara", BS_FLAT, true, 1},
        {"Spara", 0, true, -1},
    };
    // Makes a button for one case, asks the view for its brush and destroys the button again, so
    // that id 7001 is free for the next one. In the band it stands 2 pixels from the top,
    // otherwise 10 pixels below the page's top edge.
    auto colour = [&](const Case& c, int pageTop) {
        CPButton button;
        const int top = c.inBand ? 2 : pageTop + 10;
        EXPECT_TRUE(button.CreateControl("Button", c.text, WS_CHILD | BS_OWNERDRAW | c.style,
                                         CRect(300, top, 340, top + 20), view, 7001));
        const LRESULT brush = view->SendMessage(WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(button.m_hWnd));
        button.DestroyWindow();
        return brush;
    };
    auto part = [&](int n) { return reinterpret_cast<LRESULT>(view->GetPartBrush(n)->m_hObject); };
    // Without a page the band's rule does not apply.
    EXPECT_EQ(colour(cases[0], 0), part(1));

    ASSERT_TRUE(view->ShowPage(PathTo(kFirst)));
    const int pageTop = view->GetPageWorkArea().top;
    for (const Case& c : cases)
    {
        const LRESULT brush = colour(c, pageTop);
        if (c.part >= 0)
            EXPECT_EQ(brush, part(c.part)) << c.text << " " << c.style << " " << c.inBand;
        else
            EXPECT_TRUE(brush != part(0) && brush != part(1)) << c.text << " " << c.style;
    }
    // 1 tells the system that the background is taken care of, even though no device context was
    // passed.
    EXPECT_EQ(view->SendMessage(WM_ERASEBKGND, 0, 0), 1);

    // A start page asks its view: a picture in its body stands on the view's body colour.
    ASSERT_TRUE(view->ShowPage(PathTo(kStart)));
    CBaseDialog2* start = view->m_pPage;
    ASSERT_TRUE(start && start->m_hWnd);
    CPButton picture;
    ASSERT_TRUE(picture.CreateControl("Button", "s_CC_BOKSLUT:", WS_CHILD | BS_OWNERDRAW, CRect(10, 10, 50, 50),
                                      start, 7002));
    EXPECT_EQ(start->SendMessage(WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(picture.m_hWnd)), part(1));
    // Without a view the start page has nobody to ask, and the brush is a different one. The
    // pointer is set back at once, as the page is still open in the view.
    start->m_pView = nullptr;
    EXPECT_NE(start->SendMessage(WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(picture.m_hWnd)), part(1));
    start->m_pView = view;
    picture.DestroyWindow();
}

} // namespace
