// The main window's pages inside the started program: "Startsida", "Min sida" and the start
// pages of the basic-data, closing and finishing groups with the account pages they show, on
// closings written by the data model's writer and opened from their folder.

#include "mainwindow/MainFrame.h"
#include "RunningProgram.h"

#include "../platform/os/TempHome.h"
#include "../support/app/RealInput.h"
#include "app/AppSettings.h"
#include "app/Help.h"
#include "app/HelpEngine.h"
#include "program/ArdenoApp.h"
#include "app/NavigateBar.h"
#include "app/PageViewTable.h"
#include "app/PopupMenuUpdate.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "mainwindow/MainFrameServices.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "pages/accounts/KontoDlg.h"
#include "pages/accounts/KontoSammandlg.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "mainwindow/ArdenoDialogView.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/ArdenoStartSidaDlg.h"
#include "mainwindow/AvslutaDialogView.h"
#include "mainwindow/AvslutaStartSidaDlg.h"
#include "mainwindow/ClosingControlCount.h"
#include "mainwindow/GrundDialogView.h"
#include "mainwindow/GrundStartSidaDlg.h"
#include "mainwindow/InfoLineDlg.h"
#include "mainwindow/InfolineDialogView.h"
#include "mainwindow/LastCompanyAndClosing.h"
#include "mainwindow/StartDialogView.h"
#include "mainwindow/StartSidaDlg.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Menu.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/Clock.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PApp.h"
#include "ui/dialogs/PButtons.h"
#include "values/Date.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kNoClosing = "Det finns inget bokslut inläst. Öppna eller skapa ett nytt bokslut under Arkivmenyn";

// The closing control as its library will register it: fixed counts and findings.
class CFakeClosingControl : public CClosingControlService
{
public:
    bool CountFindings(int& e, int& w) override
    {
        e = errors;
        w = warnings;
        return true;
    }
    bool ChartFindings(std::vector<CClosingFinding>& f) override
    {
        f = chart;
        return true;
    }
    bool TemplateFindings(std::vector<CClosingFinding>& f) override
    {
        f = templates;
        return true;
    }
    int errors = 3;
    int warnings = 2;
    std::vector<CClosingFinding> chart, templates;
};

class CCountingLookup : public CMyPageLookup
{
public:
    CString GetRelatedCustomerId(const CString& orgNumber, const CString& email) override
    {
        ++asked;
        lastEmail = email;
        (void)orgNumber;
        return "GUID-1";
    }
    CString GetSingleUseLink(const CString&, const CString&, const CString&, bool) override { return CString(); }
    int asked = 0;
    CString lastEmail;
};

// The program's data host with the company form a launcher or the company page would give.
class CCompanyFormHost : public CProgramDataHost
{
public:
    int GetCompanyFormCode() const override { return 1; }
    void RefreshAccountPositionWindow() override { GetAccountPageServices().RefreshAccountPositionWindow(); }
};

class CRecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override { enabled = on != FALSE; }
    void SetCheck(int) override {}
    bool enabled = true;
};

// What the closing of a test holds beside its chart.
struct ClosingSetup
{
    bool closingLocked = false;
    bool reportLocked = false;
    const char* sieUser = "";
    const char* programUser = "";
};

// The help topics asked for; nothing is opened.
class CRecordingHelpEngine : public CHelpEngine
{
public:
    void ShowContents(const CString&) override {}
    void ShowTopic(const CString& topic) override { topics.push_back(topic); }
    void ShowContext(const CString&, uint32_t) override {}
    void ShowSearch(const CString&, const CString&) override {}
    std::vector<CString> topics;
};

class MainWindowPages : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterMainWindow();
        RegisterMainPageViews();
        RegisterAccountPages();
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        SetClockForTesting([] {
            LocalTime t;
            t.year = 2014;
            t.month = 3;
            t.day = 7;
            return t;
        });
        ResetClosingModel();
        ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
        ASSERT_NE(Navigator(), nullptr);
        m_previousDataHost = SetDataHost(&m_dataHost);
        // The help the commands open is recorded, not shown.
        SetHelpHook([](DWORD, UINT) {});
        SetHelpEngine(&m_help);
        // A help request of an earlier test would count as a repeat of the same one.
        ResetHelpContext();
    }

    void TearDown() override
    {
        SetHelpEngine(nullptr);
        SetDataHost(m_previousDataHost);
        EndProgram(m_app);
        // The page views and services registered here go with the test.
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        ResetClosingModel();
        ResetKeyStates();
        SetClockForTesting(nullptr);
        SetDisplayMetricsSource(nullptr);
        ResetDateSettings();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    CArdenoNavigateDlg* Navigator()
    {
        CNavigateBar* bar = GetNavigatorBar();
        return bar ? dynamic_cast<CArdenoNavigateDlg*>(bar->GetContainer().GetPanel(0)) : nullptr;
    }
    int CurrentNode()
    {
        CPTreeNodeBase* node = Navigator()->GetTree().GetCurrentNode();
        return node ? node->GetId() : -1;
    }
    template <class View>
    View* ViewAt(int index)
    {
        return dynamic_cast<View*>(GetPageViewTable().GetView(index));
    }
    static CString Text(CWnd* window)
    {
        CString text;
        if (window)
            window->GetWindowText(text);
        return text;
    }
    static CString Item(CWnd* page, int id) { return page ? Text(page->GetDlgItem(id)) : CString(); }

    // A closing of "Åkeri AB" with five accounts, saved by the model's writer into its folder,
    // the model reset and the folder opened as the program opens it.
    void OpenClosing(const ClosingSetup& setup = {})
    {
        const std::string folder = Path("Akeri/Bokslut 2013");
        std::filesystem::create_directories(folder + "/bin");
        CBokfData& data = GetBokfData();
        data.Reset();
        data.SetClosingFolder((folder + "/").c_str());
        data.m_IsOpen = 1;
        data.m_CompanyName = "Åkeri AB";
        data.m_FiscalYearStart = CPDate(2013, 1, 1);
        data.m_FiscalYearEnd = CPDate(2013, 12, 31);
        data.m_ClosingNote1 = "Inventering klar";
        data.m_ClosingLocked.SetValue(setup.closingLocked ? 1 : 0);
        data.m_ReportLocked.SetValue(setup.reportLocked ? 1 : 0);
        data.m_StatusStamps[STAMP_CLOSING_LOCKED_USER] = "Eva";
        data.m_StatusStamps[STAMP_CLOSING_LOCKED_DATE] = "2014-02-01";
        data.m_StatusStamps[STAMP_REPORT_LOCKED_USER] = "Åsa";
        data.m_StatusStamps[STAMP_REPORT_LOCKED_DATE] = "2014-02-03";
        data.m_StatusStamps[STAMP_SIE_POSTING_USER] = setup.sieUser;
        data.m_StatusStamps[STAMP_SIE_POSTING_DATE] = "2014-02-05";
        data.m_StatusStamps[STAMP_PROGRAM_POSTING_USER] = setup.programUser;
        data.m_StatusStamps[STAMP_PROGRAM_POSTING_DATE] = "2014-02-06";
        for (int number : {1510, 1930, 2440, 3010, 6110})
        {
            CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
            account->m_Name = number == 1930 ? "Företagskonto" : "Konto";
            account->m_BookBalance = CNum2(100.0 * number);
            account->m_BaseAccount = number;
        }
        ASSERT_TRUE(SaveClosingFile());
        data.Reset();
        COpenClosingRequest request;
        request.folder = (folder + "/").c_str();
        request.closingName = "Bokslut 2013";
        request.interactive = false;
        ASSERT_EQ(OpenClosingFolder(request), 0);
        ASSERT_TRUE(data.m_IsOpen);
        RebuildNavigator();
    }

    // Shows the page of the id through the navigator; the view's page dialog.
    template <class View>
    CBaseDialog2* Show(int pageId, int viewIndex)
    {
        EXPECT_TRUE(ShowNavigatorPage(pageId)) << pageId;
        PumpGuiEvents();
        View* view = ViewAt<View>(viewIndex);
        return view ? view->m_pPage : nullptr;
    }

    bool Enabled(CWnd* target, UINT id)
    {
        CRecordingCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(target, FALSE);
        return ui.enabled;
    }

    void Screenshot(const char* name)
    {
        // The unpinned bar hides on its timer: the picture shows it as the pointer would.
        if (CNavigateBar* bar = GetNavigatorBar())
            bar->ShowBar(true);
        m_frame->RedrawWindow();
        PumpGuiEvents();
        CDialogDriver driver(*m_frame);
        const std::string path = std::string(GetTestProgramFolder().GetString()) + "/" + name;
        ASSERT_TRUE(driver.SaveScreenshot(path.c_str())) << path;
    }

    // Every link of a start page with no closing open only tells so.
    void ExpectLinksTellNoClosing(CWnd* page, std::initializer_list<int> links)
    {
        for (int id : links)
        {
            const size_t before = m_boxes.Shown().size();
            page->SendMessage(CPM_LINKCLICKED, static_cast<WPARAM>(id), 0);
            ASSERT_EQ(m_boxes.Shown().size(), before + 1) << id;
            EXPECT_EQ(m_boxes.LastText(), CString(kNoClosing)) << id;
            EXPECT_EQ(m_boxes.Shown().back().labels, std::vector<CString>({"OK"})) << id;
        }
    }

    CScriptedMessageBoxes m_boxes;
    CRecordingHelpEngine m_help;
    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
    CFakeClosingControl m_control;
    CCompanyFormHost m_dataHost;
    CDataHost* m_previousDataHost = nullptr;
};

TEST_F(MainWindowPages, TheStartUpMakesThePageTemplatesAndShowsMyPage)
{
    for (int index : {0, 1, 2, 3, 5, 7})
        EXPECT_NE(GetPageViewTable().GetTemplate(index), nullptr) << index;
    EXPECT_EQ(CurrentNode(), kInfolinePage);
    auto* mine = ViewAt<CInfolineDialogView>(kInfolineViewIndex);
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(dynamic_cast<CInfoLineDlg*>(mine->m_pPage), nullptr);
    EXPECT_EQ(mine->GetFooterHeight(), 0);
    EXPECT_EQ(mine->GetButtonBar().GetCount(), 0);
}

TEST_F(MainWindowPages, TheStartPageWithoutAClosingIsEmptyAndItsLinksOnlyTellSo)
{
    CBaseDialog2* page = Show<CStartDialogView>(kStartPageId, kStartViewIndex);
    ASSERT_NE(dynamic_cast<CStartSidaDlg*>(page), nullptr);
    for (int id : {IDC_START_COMPANY, IDC_START_YEAR, IDC_START_STATUS, IDC_START_CHECK})
        EXPECT_EQ(Item(page, id), CString()) << id;
    ExpectLinksTellNoClosing(page, {IDC_START_BASIC_LINK, IDC_START_CLOSING_LINK, IDC_START_REPORT_LINK,
                                    IDC_START_FINISH_LINK, IDC_START_CHECK_LINK, IDC_START_PRINTS_LINK,
                                    IDC_START_STATUS_LINK});
    auto* view = ViewAt<CStartDialogView>(kStartViewIndex);
    EXPECT_EQ(view->GetDocument()->GetTitle(), CString("Startsida"));

    // The year's news, chosen in the tree, is the main window's command; the start page stays.
    CPTreeRepr& tree = Navigator()->GetTree();
    tree.GetWnd().m_byMouse = 1;
    tree.SelectNode(tree.FindNodeById(nullptr, 40775));
    tree.GetWnd().m_byMouse = 0;
    EXPECT_EQ(view->m_pPage, page);
    EXPECT_EQ(CurrentNode(), kStartPageId);
    PumpGuiEvents();
    // The main window's command shows the help page of the year's news (offline: the local one).
    ASSERT_EQ(m_help.topics.size(), 1u);
    EXPECT_GE(m_help.topics[0].Find("::/Versionsnyheter.htm"), 0) << m_help.topics[0].GetString();
    Screenshot("startsida.png");
}

TEST_F(MainWindowPages, TheStartPageShowsTheClosingsStatusYearAndNote)
{
    struct Case
    {
        ClosingSetup setup;
        const char* status;
    } cases[] = {
        {{false, false}, "Ej klar"},
        {{true, false}, "Bokslutet låst, Eva 2014-02-01"},
        {{true, true}, "Årsredovisningen låst, Åsa 2014-02-03"},
    };
    for (const Case& c : cases)
    {
        OpenClosing(c.setup);
        ShowNavigatorPage(46000);
        CBaseDialog2* page = Show<CStartDialogView>(kStartPageId, kStartViewIndex);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Item(page, IDC_START_STATUS), CString(c.status));
        EXPECT_EQ(Item(page, IDC_START_COMPANY), CString("Åkeri AB"));
        EXPECT_EQ(Item(page, IDC_START_YEAR), CString("2013-01-01 - 2013-12-31"));
        // The closing control never ran: no result.
        EXPECT_EQ(Item(page, IDC_START_CHECK), CString());
    }
    CBaseDialog2* page = ViewAt<CStartDialogView>(kStartViewIndex)->m_pPage;
    EXPECT_EQ(Item(page, IDC_START_NOTE), CString("Inventering klar"));
    CBokfData& data = GetBokfData();
    data.SetModified(false);
    CDialogDriver driver(*page);
    driver.Type(IDC_START_NOTE, ", lager räknat");
    EXPECT_EQ(data.m_ClosingNote1, CString("Inventering klar, lager räknat"));
    EXPECT_TRUE(data.m_Modified);

    // With the closing control registered the page tells its count.
    GetStartupRegistry().ReplaceService<CClosingControlService>(&m_control);
    page->SendMessage(WM_COMMAND, ID_REFRESH_PAGE, 0);
    EXPECT_EQ(Item(page, IDC_START_CHECK), CString("innehåller 3 fel och 2 varningar"));

    // A link with a closing open goes to its page; the status link of a standalone start to
    // locking and exporting.
    struct Link
    {
        int id;
        int node;
    } links[] = {{IDC_START_CLOSING_LINK, kClosingStartPageId}, {IDC_START_STATUS_LINK, 14003},
                 {IDC_START_BASIC_LINK, 11001}};
    for (const Link& link : links)
    {
        ASSERT_TRUE(ShowNavigatorPage(kStartPageId));
        PumpGuiEvents();
        page = ViewAt<CStartDialogView>(kStartViewIndex)->m_pPage;
        page->SendMessage(CPM_LINKCLICKED, static_cast<WPARAM>(link.id), 0);
        PumpGuiEvents();
        EXPECT_EQ(CurrentNode(), link.node) << link.id;
    }
    EXPECT_TRUE(m_boxes.Shown().empty());

    // A launcher start would ask the practice-management product, which is not there: no status.
    m_app->m_standalone = false;
    ASSERT_TRUE(ShowNavigatorPage(kStartPageId));
    PumpGuiEvents();
    page = ViewAt<CStartDialogView>(kStartViewIndex)->m_pPage;
    page->SendMessage(WM_COMMAND, ID_REFRESH_PAGE, 0);
    EXPECT_EQ(Item(page, IDC_START_STATUS), CString());
    // Started for the linked product the closing holds its status.
    m_app->m_launcherData.clientKind = "FYRLINK";
    page->SendMessage(WM_COMMAND, ID_REFRESH_PAGE, 0);
    EXPECT_EQ(Item(page, IDC_START_STATUS), CString("Årsredovisningen låst, Åsa 2014-02-03"));
    m_app->m_standalone = true;
}

TEST_F(MainWindowPages, MyPageIsBuiltAnewEachTimeAndRecordsTheDay)
{
    auto* view = ViewAt<CInfolineDialogView>(kInfolineViewIndex);
    ASSERT_NE(view, nullptr);
    CBaseDialog2* first = view->m_pPage;
    ASSERT_NE(first, nullptr);
    first->m_strTitle = "den första";
    CAppSupport* app = GetAppSupport();
    app->WriteProfileString(app->profileSection, "LastInfoLineDate", "2000-01-01");
    ASSERT_TRUE(ShowNavigatorPage(kInfolinePage));
    ASSERT_NE(view->m_pPage, nullptr);
    EXPECT_EQ(view->m_pPage->m_strTitle, CString("Min sida"));
    EXPECT_EQ(app->GetProfileString(app->profileSection, "LastInfoLineDate", ""), CString("2014-03-07"));
    EXPECT_EQ(view->GetDocument()->GetTitle(), CString("Min sida"));
    Screenshot("min-sida.png");

    // Standalone, with an e-mail and no identifier yet, the identifier is fetched once.
    CCountingLookup lookup;
    GetStartupRegistry().ReplaceService<CMyPageLookup>(&lookup);
    SetInfolineEmail("eva@akeri.se");
    OpenClosing();
    ASSERT_TRUE(ShowNavigatorPage(kInfolinePage));
    ASSERT_TRUE(ShowNavigatorPage(kInfolinePage));
    EXPECT_EQ(lookup.asked, 1);
    EXPECT_EQ(GetMyPageCompanyGuid(), CString("GUID-1"));
    auto* page = dynamic_cast<CInfoLineDlg*>(view->m_pPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_strProduct, CString("ARDO"));
    EXPECT_EQ(page->m_strCompanyGuid, CString("GUID-1"));
    EXPECT_EQ(page->m_strEmail, CString("eva@akeri.se"));
    EXPECT_FALSE(page->m_bBureau);

    // Started by the launcher the identifier is never asked for.
    SetMyPageCompanyGuid("");
    m_app->m_standalone = false;
    ASSERT_TRUE(ShowNavigatorPage(kInfolinePage));
    EXPECT_EQ(lookup.asked, 1);
    page = dynamic_cast<CInfoLineDlg*>(view->m_pPage);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->m_bBureau);
    m_app->m_standalone = true;
}

TEST_F(MainWindowPages, ActivatingMyPageMarksItOnlyWithoutAClosing)
{
    auto* mine = ViewAt<CInfolineDialogView>(kInfolineViewIndex);
    ASSERT_TRUE(ShowNavigatorPage(kStartPageId));
    EXPECT_EQ(CurrentNode(), kStartPageId);
    mine->OnActivateView(TRUE, mine, ViewAt<CStartDialogView>(kStartViewIndex));
    EXPECT_EQ(CurrentNode(), kInfolinePage);

    OpenClosing();
    ASSERT_TRUE(ShowNavigatorPage(kStartPageId));
    ASSERT_TRUE(ShowNavigatorPage(kClosingStartPageId));
    // (A view that shows no page yet has no path of its own for the navigator to mark.)
    ASSERT_TRUE(mine->ClosePageDialog());
    mine->m_pagePath = CIntPairRecord();
    mine->OnActivateView(TRUE, mine, ViewAt<CArdenoDialogView>(kClosingViewIndex));
    EXPECT_EQ(CurrentNode(), kClosingStartPageId);
}

TEST_F(MainWindowPages, TheClosingsStartPageTellsTheExportAndHidesTheAccountButtons)
{
    struct Case
    {
        ClosingSetup setup;
        const char* status;
    } cases[] = {
        {{}, "Ingen export av bokslutstransaktioner har gjorts."},
        {{false, false, "Eva"}, "Export av bokslutstransaktioner gjordes 2014-02-05 av Eva till SIE-fil."},
        {{false, false, "Eva", "Åsa"},
         "Export av bokslutstransaktioner gjordes 2014-02-06 av Åsa direkt till bokföring."},
    };
    for (const Case& c : cases)
    {
        OpenClosing(c.setup);
        ShowNavigatorPage(kStartPageId);
        CBaseDialog2* page = Show<CArdenoDialogView>(kClosingStartPageId, kClosingViewIndex);
        ASSERT_NE(dynamic_cast<CArdenoStartSidaDlg*>(page), nullptr);
        EXPECT_EQ(Item(page, IDC_CLOSING_EXPORT_STATUS), CString(c.status));
    }
    auto* view = ViewAt<CArdenoDialogView>(kClosingViewIndex);
    for (int id : {40800, 40801, 33033, kSearchFieldId})
    {
        CWnd* control = view->GetDlgItem(id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_FALSE(control->IsWindowVisible()) << id;
        EXPECT_FALSE(control->IsWindowEnabled()) << id;
    }
    EXPECT_EQ(view->GetDocument()->GetTitle(), CString("Bokslut - Förstasida"));
    Screenshot("bokslut-start.png");
}

TEST_F(MainWindowPages, APageViewsTabNamesItsPageAndTheTitleForgetsAClosedClosing)
{
    OpenClosing();
    m_frame->OnUpdateFrameTitle(TRUE);
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_NE(title, CString("Tovra Ardeno"));
    // Two views share the title "Bokslut": each tab tells its page, and follows a page change.
    Show<CArdenoDialogView>(kSummaryPageId, kClosingViewIndex);
    auto* view = ViewAt<CArdenoDialogView>(kClosingViewIndex);
    ASSERT_NE(view, nullptr);
    CFrameWnd* frame = view->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    CString tab;
    frame->GetWindowText(tab);
    EXPECT_EQ(tab, CString("Bokslut - Kontosammanställning"));
    // (The group's first page last, as the next tests expect to find it.)
    Show<CArdenoDialogView>(kClosingStartPageId, kClosingViewIndex);
    frame->GetWindowText(tab);
    EXPECT_EQ(tab, CString("Bokslut - Förstasida"));

    // With the closing's model reset (as a backup does) the title names the program.
    ResetClosingModel();
    UpdateMainFrameTitle();
    m_frame->GetWindowText(title);
    EXPECT_EQ(title, CString("Tovra Ardeno"));
}

// A page the user opens in the shown navigator, in a new tab beside one already open: each tab
// is drawn at its size. The navigator painted the whole window at once as its frozen stretch
// ended, before the toolkit had given the new tab a size, and the toolkit warned of a tab of
// negative dimensions on every second tab, which fails every window test.
TEST_F(MainWindowPages, APageClickedInTheNavigatorOpensInANewTabDrawnAtItsSize)
{
    OpenClosing();
    ASSERT_TRUE(ShowNavigatorPage(14001));
    PumpGuiEvents();
    CNavigateBar* bar = GetNavigatorBar();
    ASSERT_NE(bar, nullptr);
    bar->ShowBar(true);
    m_frame->ShowWindow(SW_SHOW);
    PumpGuiEvents();
    const size_t tabs = m_frame->GetChildren().size();
    ASSERT_GE(tabs, 2u);

    // "Bokslut", clicked where the navigator shows it.
    CPTreeRepr& tree = Navigator()->GetTree();
    CPTreeNodeBase* closing = tree.FindNodeById(nullptr, 12000);
    ASSERT_NE(closing, nullptr);
    CPTreeWnd& treeWindow = tree.GetWnd();
    ASSERT_TRUE(treeWindow.IsWindowVisible());
    CRect text;
    treeWindow.GetClientRect(&text);
    {
        CClientDC dc(&treeWindow);
        if (treeWindow.m_font)
            dc.SelectObject(treeWindow.m_font);
        ASSERT_TRUE(tree.GetNodeRect(&dc, &text, closing));
    }
    CPoint target = text.CenterPoint();
    treeWindow.ClientToScreen(&target);
    ClickRealMouse(target.x, target.y);

    // Waits, bounded, for the page's tab.
    WaitRealInput([&] { return m_frame->GetChildren().size() != tabs; }, 20000);
    ASSERT_EQ(m_frame->GetChildren().size(), tabs + 1) << "the click opened no page in a new tab";
    CMDIChildWnd* active = m_frame->MDIGetActive();
    ASSERT_NE(active, nullptr);
    CString title;
    active->GetWindowText(title);
    EXPECT_EQ(title, CString("Bokslut - Förstasida"));
    PumpGuiEvents();
    Screenshot("navigator-new-tab.png");
}

TEST_F(MainWindowPages, TheAccountSummaryIsMadeOnceWithItsButtonsRulesAndSearch)
{
    OpenClosing();
    // The first choice of "Bokslut" shows its first page.
    ASSERT_TRUE(ShowNavigatorPage(12000));
    EXPECT_EQ(CurrentNode(), kClosingStartPageId);
    auto* summary = dynamic_cast<CKontoSammandlg*>(Show<CArdenoDialogView>(kSummaryPageId, kClosingViewIndex));
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(ShowNavigatorPage(kSummaryPageId));
    auto* view = ViewAt<CArdenoDialogView>(kClosingViewIndex);
    EXPECT_EQ(view->m_pPage, summary);
    for (int id : {40800, 40801, 33033, kSearchFieldId})
        EXPECT_TRUE(view->GetDlgItem(id)->IsWindowVisible()) << id;
    EXPECT_EQ(ParseButtonCaptionText(Text(view->GetDlgItem(40800))).tooltip, CString("Nytt konto"));
    EXPECT_EQ(view->GetSearchListColumns(0), CString("Kontonr\tKontonamn"));

    // Five rows, the last current: forward is closed, backward open.
    ASSERT_EQ(summary->m_list.GetCount(), 5);
    summary->m_list.SetCurSel(4);
    struct Rule
    {
        UINT id;
        bool enabled;
    } rules[] = {{40806, true}, {40807, true}, {40808, false}, {40809, false}, {40800, true}, {40801, true},
                 {33033, true}, {40803, false}};
    for (const Rule& r : rules)
        EXPECT_EQ(Enabled(view, r.id), r.enabled) << r.id;
    summary->m_list.SetCurSel(-1);
    EXPECT_FALSE(Enabled(view, 40801));
    EXPECT_FALSE(Enabled(view, 33033));
    EXPECT_TRUE(Enabled(view, 40800));

    // An account typed into the search field and left with Tab is selected, the list focused.
    struct Search
    {
        const char* typed;
        int selected;  // the row selected afterwards (-1 none)
        bool listFocused;
    } searches[] = {{"2440", 2, true}, {"9999", 0, true}, {"konto", -1, false}};
    CPDialogCombo* field = view->GetSearchField();
    ASSERT_NE(field, nullptr);
    SetKeyDown(VK_TAB, true);
    for (const Search& s : searches)
    {
        summary->m_list.SetCurSel(-1);
        view->SetFocus();
        field->SetText(s.typed);
        EXPECT_EQ(view->SendMessage(CPM_EDITDONE, MAKEWPARAM(kSearchFieldId, EN_KILLFOCUS), 0), 1);
        EXPECT_EQ(summary->m_list.GetCurSel(), s.selected) << s.typed;
        EXPECT_EQ(CWnd::GetFocus() == &summary->m_list, s.listFocused) << s.typed;
        EXPECT_EQ(field->GetText(), CString()) << s.typed;
    }
    SetKeyDown(VK_TAB, false);
    summary->m_list.SetCurSel(1);
    Screenshot("kontosammanstallning.png");

    // The general action list offers only a new action.
    GetStartupRegistry().ReplacePageDialog(kGeneralActionsPageId, [] { return new CBaseDialog2(IDD_INFOLINE_PAGE); });
    ASSERT_NE(Show<CArdenoDialogView>(kGeneralActionsPageId, kClosingViewIndex), nullptr);
    EXPECT_TRUE(view->GetDlgItem(40800)->IsWindowVisible());
    EXPECT_EQ(ParseButtonCaptionText(Text(view->GetDlgItem(40800))).tooltip, CString("Ny åtgärd"));
    for (int id : {40801, 33033, kSearchFieldId})
        EXPECT_FALSE(view->GetDlgItem(id)->IsWindowVisible()) << id;
    EXPECT_TRUE(Enabled(view, 40803));
    EXPECT_FALSE(Enabled(view, 40808));
    EXPECT_EQ(view->GetSearchListColumns(0), CString());
}

TEST_F(MainWindowPages, TheBasicDataStartPageSummarisesTheChecksAndTheChartHasTheSearch)
{
    OpenClosing();
    CBaseDialog2* page = Show<CGrundDialogView>(11001, kBasicViewIndex);
    ASSERT_NE(dynamic_cast<CGrundStartSidaDlg*>(page), nullptr);
    // No checks registered: nothing claims a result.
    for (int id : {IDC_BASIC_CHART_FIRST, IDC_BASIC_CHART_SECOND, IDC_BASIC_TEMPLATE_FIRST, IDC_BASIC_TEMPLATE_SECOND})
        EXPECT_EQ(Item(page, id), CString()) << id;
    EXPECT_FALSE(page->GetDlgItem(IDC_BASIC_CHART_MORE)->IsWindowVisible());
    auto* view = ViewAt<CGrundDialogView>(kBasicViewIndex);
    for (int id : {40800, 40801, kSearchFieldId})
        EXPECT_FALSE(view->GetDlgItem(id)->IsWindowVisible()) << id;
    const MainPageDef* def = view->GetPageTable();
    while (def->pageId != 11003)
        ++def;
    EXPECT_STREQ(def->nextName, "Kontoplan och saldo");

    // Three findings show the first two without tabs and "m fl"; none say so.
    m_control.chart = {{"Konton som är felkopplade", "1510\tKundfordringar"},
                       {"Konton som är felkopplade", "1930"},
                       {"Konton med saldon som inte är kopplade till något baskonto", "6110"}};
    GetStartupRegistry().ReplaceService<CClosingControlService>(&m_control);
    page->SendMessage(WM_COMMAND, ID_REFRESH_PAGE, 0);
    EXPECT_EQ(Item(page, IDC_BASIC_CHART_FIRST), CString("Konton som är felkopplade 1510Kundfordringar"));
    EXPECT_EQ(Item(page, IDC_BASIC_CHART_SECOND), CString("Konton som är felkopplade 1930"));
    EXPECT_TRUE(page->GetDlgItem(IDC_BASIC_CHART_MORE)->IsWindowVisible());
    EXPECT_EQ(Item(page, IDC_BASIC_TEMPLATE_FIRST), CString("Inga varningar eller fel."));
    EXPECT_EQ(Item(page, IDC_BASIC_TEMPLATE_SECOND), CString());
    EXPECT_FALSE(page->GetDlgItem(IDC_BASIC_TEMPLATE_MORE)->IsWindowVisible());
    Screenshot("grund-start.png");

    auto* chart = dynamic_cast<CKontoDlg*>(Show<CGrundDialogView>(11004, kBasicViewIndex));
    ASSERT_NE(chart, nullptr);
    for (int id : {40800, 40801, kSearchFieldId})
        EXPECT_TRUE(view->GetDlgItem(id)->IsWindowVisible()) << id;
    EXPECT_TRUE(Enabled(view, 40803));
}

// The start page and the finishing page tell the closing control's counts with one warning in
// the singular; "fel" is the same word in both numbers.
TEST_F(MainWindowPages, TheStartPagesNameOneWarningInTheSingular)
{
    OpenClosing();
    GetStartupRegistry().ReplaceService<CClosingControlService>(&m_control);
    struct Case
    {
        int errors, warnings;
        const char* shown;
    } const cases[] = {
        {0, 0, "innehåller 0 fel och 0 varningar"}, {0, 1, "innehåller 0 fel och 1 varning"},
        {1, 1, "innehåller 1 fel och 1 varning"},   {1, 0, "innehåller 1 fel och 0 varningar"},
        {2, 2, "innehåller 2 fel och 2 varningar"}, {2, 1, "innehåller 2 fel och 1 varning"},
        {0, 21, "innehåller 0 fel och 21 varningar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        m_control.errors = c.errors;
        m_control.warnings = c.warnings;
        CBaseDialog2* start = Show<CStartDialogView>(kStartPageId, kStartViewIndex);
        ASSERT_NE(start, nullptr);
        start->SendMessage(WM_COMMAND, ID_REFRESH_PAGE, 0);
        EXPECT_EQ(Item(start, IDC_START_CHECK), CString(c.shown));
        CBaseDialog2* finish = Show<CAvslutaDialogView>(14001, kFinishViewIndex);
        ASSERT_NE(finish, nullptr);
        finish->SendMessage(WM_CLOSINGDATA_CHANGED, 0, 0);
        EXPECT_EQ(Item(finish, IDC_FINISH_CHECK_STATUS), CString(c.shown));
        if (&c == cases + 1)
            Screenshot("avsluta-en-varning.png");
    }
}

TEST_F(MainWindowPages, TheFinishingStartPageCountsTheFindingsAndItsCheckPictureNeedsNoClosing)
{
    OpenClosing();
    // Without the closing control nothing is counted.
    CBaseDialog2* page = Show<CAvslutaDialogView>(14001, kFinishViewIndex);
    ASSERT_NE(dynamic_cast<CAvslutaStartSidaDlg*>(page), nullptr);
    EXPECT_EQ(Item(page, IDC_FINISH_CHECK_STATUS), CString());
    auto* view = ViewAt<CAvslutaDialogView>(kFinishViewIndex);
    EXPECT_FALSE(Enabled(view, 33033));

    // With it, coming back to the page counts again.
    GetStartupRegistry().ReplaceService<CClosingControlService>(&m_control);
    ASSERT_TRUE(ShowNavigatorPage(kStartPageId));
    PumpGuiEvents();
    page = Show<CAvslutaDialogView>(14001, kFinishViewIndex);
    EXPECT_EQ(Item(page, IDC_FINISH_CHECK_STATUS), CString("innehåller 3 fel och 2 varningar"));
    EXPECT_EQ(CurrentNode(), 14001);
    Screenshot("avsluta-start.png");
    // A corrected error shows at the next change notice.
    m_control.errors = 2;
    page->SendMessage(WM_CLOSINGDATA_CHANGED, 0, 0);
    EXPECT_EQ(Item(page, IDC_FINISH_CHECK_STATUS), CString("innehåller 2 fel och 2 varningar"));
    // The check list has no page of its own yet: "Klarmarkera" stays off there too.
    page->SendMessage(WM_COMMAND, IDC_FINISH_CHECK_PICTURE, 0);
    PumpGuiEvents();
    EXPECT_EQ(CurrentNode(), kClosingControlPageId);
    EXPECT_FALSE(Enabled(view, 33033));

    // With the closing gone the links only tell so; the check picture never does.
    ASSERT_TRUE(ShowNavigatorPage(14001));
    page = view->m_pPage;
    ASSERT_NE(page, nullptr);
    ResetClosingModel();
    GetBokfData().m_IsOpen = 0;
    ExpectLinksTellNoClosing(page, {IDC_FINISH_CHECK_LINK, IDC_FINISH_LOCK_LINK});
    const size_t boxes = m_boxes.Shown().size();
    page->SendMessage(WM_COMMAND, IDC_FINISH_CHECK_PICTURE, 0);
    EXPECT_EQ(m_boxes.Shown().size(), boxes);
}

TEST_F(MainWindowPages, TheLastCompanyAndClosingComeFromTheSettingsOnlyTheFirstTime)
{
    SetLastOpenedClosing("Akeri", "Bokslut 2013");
    CString company, closing;
    GetLastCompanyAndClosing(company, closing);
    EXPECT_EQ(company, CString("Akeri"));
    EXPECT_EQ(closing, CString("Bokslut 2013"));
    // Afterwards the frame's own values count, not the settings.
    SetLastOpenedClosing("Annat", "Bokslut 2014");
    m_frame->SetLastOpenedClosing("Åkeri AB", "Bokslut 2012");
    GetLastCompanyAndClosing(company, closing);
    EXPECT_EQ(company, CString("Åkeri AB"));
    EXPECT_EQ(closing, CString("Bokslut 2012"));
}

TEST_F(MainWindowPages, APopUpMenuTakesItsCommandsStatesFromTheirRules)
{
    wxMenu menu;
    wxMenuItem* close = menu.Append(CommandToWxMenuId(33001), "a");
    menu.AppendSeparator();
    wxMenuItem* rightButton = menu.Append(CommandToWxMenuId(35290), "b");
    wxMenuItem* nobodys = menu.Append(CommandToWxMenuId(39990), "c");
    auto* sub = new wxMenu;
    sub->Append(CommandToWxMenuId(39991), "d");
    wxMenuItem* subItem = menu.AppendSubMenu(sub, "e");
    close->Enable(false);
    // "Min sida" is the active child: closing it is allowed; the right-button menu's own
    // command is left as it is; nobody handles the others.
    UpdatePopupMenu(m_frame, &menu);
    EXPECT_TRUE(close->IsEnabled());
    EXPECT_TRUE(rightButton->IsEnabled());
    EXPECT_FALSE(nobodys->IsEnabled());
    EXPECT_FALSE(subItem->IsEnabled());

    // The closing page's rules decide on the account summary's commands.
    OpenClosing();
    auto* summary = dynamic_cast<CKontoSammandlg*>(Show<CArdenoDialogView>(kSummaryPageId, kClosingViewIndex));
    ASSERT_NE(summary, nullptr);
    summary->m_list.SetCurSel(4);
    wxMenu records;
    wxMenuItem* next = records.Append(CommandToWxMenuId(40808), "f");
    wxMenuItem* first = records.Append(CommandToWxMenuId(40806), "g");
    UpdatePopupMenu(m_frame, &records);
    EXPECT_FALSE(next->IsEnabled());
    EXPECT_TRUE(first->IsEnabled());
}

TEST(ClosingControlCount, AnswersNoCountUntilTheClosingControlIsRegistered)
{
    int errors = 7, warnings = 7;
    GetStartupRegistry().RemoveService<CClosingControlService>();
    EXPECT_EQ(CountClosingControlFindings(errors, warnings), -1);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(warnings, 0);
    CFakeClosingControl control;
    GetStartupRegistry().ReplaceService<CClosingControlService>(&control);
    EXPECT_EQ(CountClosingControlFindings(errors, warnings), 1);
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(warnings, 2);
    GetStartupRegistry().RemoveService<CClosingControlService>();
}

TEST(ClosingPageSearch, ReadsTheLeadingNumber)
{
    struct Case
    {
        const char* text;
        int number;
    } cases[] = {{"1930", 1930}, {"1930 Företagskonto", 1930}, {"konto", 0}, {"", 0}, {"99999999999", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LeadingNumber(c.text), c.number) << c.text;
}

} // namespace
