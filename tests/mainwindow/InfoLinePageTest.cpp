// "Min sida" in the running program: the local pages around the site, the connection check, the
// single-use link, the blocked state after a crash, and what the trace log may hold.

#include "RunningProgram.h"

#include "../platform/os/TempHome.h"
#include "../support/app/RealInput.h"
#include "VelmorFake.h"
#include "app/CheckConnectionThread.h"
#include "app/InetLibrary.h"
#include "app/StartupRegistry.h"
#include "app/WebServiceAddresses.h"
#include "data/BokfData.h"
#include "exchange/OnlineServices.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/BilageListDialogView.h"
#include "mainwindow/InfoLineDlg.h"
#include "mainwindow/InfolineDialogView.h"
#include "mainwindow/MainPageView.h"
#include "mainwindow/StartDialogView.h"
#include "app/PageViewTable.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/os/TraceLog.h"
#include "schedules/framework/ScheduleHost.h"
#include "system/AppSupport.h"

#include <gtest/gtest.h>
#include <wx/webview.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

class CScriptedInet : public CInetLibrary
{
public:
    bool INetGetWebPage(const char*, const char*, CString&) override { return false; }
    bool INetGetWebFile(const char*, const char*, CString&) override { return false; }
    bool INetGetState(uint32_t& state, CString& name) override
    {
        state = flags;
        name = "Kabel";
        return connected;
    }
    bool INetHangup() override { return true; }
    bool connected = true;
    uint32_t flags = kInetConnectionConfigured;
};

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class InfoLinePage : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetTraceLogForTesting();
        // A virtual display has no graphics acceleration: the engine paints in software.
        setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
        SetInetLibrary(&m_inet);
        // The program's local pages as the build installs them beside the program.
        const fs::path pages = fs::path(GetTestProgramFolder().GetString()).parent_path() / "src" / "program" / "MyPage";
        ASSERT_TRUE(fs::exists(pages / "offline.htm")) << pages;
        SetMyPageFolderForTesting((pages.string() + "/").c_str());
        // A page standing for the site, on a file address: the page path and its query follow the
        // base as a fragment, so the one file answers for every address below the site.
        m_site = fs::path(m_root) / "site";
        fs::create_directories(m_site);
        std::ofstream(m_site / "sida.htm") << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>body { font-family: \"Liberation Sans\", sans-serif; }</style></head>"
                                              "<body><h1>Webbplatsens sida</h1></body></html>";
        std::ofstream(m_site / "once.htm") << "<html><body><h1>Inloggad med engångslänk</h1></body></html>";
        RegisterMainWindow();
        RegisterMainPageViews();
        RegisterOnlineServices();
        ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
        SetWebServiceBaseUrls(("file://" + m_site.string() + "/sida.htm#").c_str(), "file:///online/", true);
        m_view = dynamic_cast<CInfolineDialogView*>(GetPageViewTable().GetView(kInfolineViewIndex));
        ASSERT_NE(m_view, nullptr);
    }

    void TearDown() override
    {
        EndProgram(m_app);
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        ResetConnectionCheckContext();
        SetVelmorBackend(nullptr);
        SetInetLibrary(nullptr);
        SetMyPageFolderForTesting("");
        ResetTraceLogForTesting();
        TempHomeTest::TearDown();
    }

    CAppSupport& App() { return *GetAppSupport(); }

    // Shows the page; the page starts for the site once it is shown, from the event loop.
    CInfoLineDlg* ShowPage()
    {
        EXPECT_TRUE(ShowNavigatorPage(kInfolinePage));
        PumpGuiEvents();
        return dynamic_cast<CInfoLineDlg*>(m_view->m_pPage);
    }

    // Waits, bounded, until the view has finished loading the page that ends with the name.
    bool WaitForLoaded(CInfoLineDlg* page, const char* ending)
    {
        return WaitForGui([&] {
            const CString& shown = page->m_strLastLoaded;
            return shown.Right(static_cast<int>(strlen(ending))) == ending;
        });
    }

    void Screenshot(const char* name)
    {
        m_frame->RedrawWindow();
        PumpGuiEvents();
        CDialogDriver driver(*m_frame);
        const std::string path = std::string(GetTestProgramFolder().GetString()) + "/" + name;
        ASSERT_TRUE(driver.SaveScreenshot(path.c_str())) << path;
    }

    std::string Trace() const { return ReadText(GetTraceLogPath().GetString()); }

    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
    CInfolineDialogView* m_view = nullptr;
    CScriptedInet m_inet;
    fs::path m_site;
};

TEST_F(InfoLinePage, OfflineShowsTheLoadingPageThenTheOfflinePage)
{
    CInfoLineDlg* page = ShowPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_nTimeoutMs, 5000);
    ASSERT_TRUE(WaitForLoaded(page, "offline.htm")) << page->m_browser.GetLocationURL().GetString();
    EXPECT_EQ(App().GetProfileString(App().profileSection, "MyPageWebErr", "-"), CString("-"));
    // No verbose line by default; the probe's failure is always written.
    const std::string trace = Trace();
    EXPECT_EQ(trace.find("CInfoLineDlg::"), std::string::npos);
    EXPECT_NE(trace.find("VelmorHelper::GetTovraOnlineVersionString returned: 12029"), std::string::npos);
    Screenshot("min-sida-offline.png");
}

TEST_F(InfoLinePage, OnlineGoesToTheSiteOrItsSingleUseLink)
{
    CVelmorFakeScope backend;
    backend.fake.Script(CVelmorFake::kVersion, {{0, "1.0", {}}});
    App().WriteProfileInt(App().profileSection, "InfolineVerboseLog", 1);
    CInfoLineDlg* page = ShowPage();
    ASSERT_NE(page, nullptr);
    const CString expected = GetSiteBaseUrl() + "min-sida?prod=ARDO&ver=" + page->m_strVersion +
                             "&ccat=0&flag=0&coun=SE&lang=sv&bur=0";
    // The page goes on from the event loop once the connection check has answered.
    EXPECT_TRUE(WaitForGui([&] { return page->m_strLastNavigation == expected; }))
        << page->m_strLastNavigation.GetString();
    ASSERT_TRUE(WaitForLoaded(page, "min-sida?prod=ARDO&ver=" + page->m_strVersion + "&ccat=0&flag=0&coun=SE&lang=sv&bur=0"));
    EXPECT_NE(page->m_browser.GetView()->GetPageSource().Find("Webbplatsens sida"), wxNOT_FOUND);
    // The engine paints in its own process, after the load: the picture gives it a moment.
    WaitForGui([] { return false; }, 1500);
    Screenshot("min-sida-site.png");

    // With the company and the e-mail the page logs in through the fake's single-use link, and
    // the link never reaches the trace log whole.
    const CString link = "file://" + CString(m_site.string().c_str()) + "/once.htm?token=HEMLIG";
    backend.fake.Script(CVelmorFake::kSingleUseLink, {{0, link, {}}});
    page->m_strEmail = "eva@akeri.se";
    page->m_strCompanyGuid = "GUID-1";
    page->m_bBureau = true;
    page->ShowInfoLine();
    EXPECT_TRUE(WaitForGui([&] { return page->m_strLastNavigation == link; })) << page->m_strLastNavigation.GetString();
    const auto calls = backend.fake.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().input2, CString("min-sida?prod=ARDO&ver=") + page->m_strVersion +
                                       "&ccat=0&flag=0&coun=SE&lang=sv&bur=1");
    EXPECT_TRUE(calls.back().flag);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("CInfoLineDlg::CallBrowserNavigate: Navigate"), std::string::npos);
    EXPECT_EQ(trace.find("HEMLIG"), std::string::npos);
}

// "Min sida" shown in place of a closing the user did not open: the page, made while the main
// window says so, keeps it when it goes on to the site from the event loop, after the main
// window's flag is gone.
TEST_F(InfoLinePage, APageShownAsTheFallbackKeepsItWhenItGoesToTheSite)
{
    ASSERT_TRUE(m_frame->CloseOtherMDIChildren(nullptr));
    PumpGuiEvents();
    SetMyPageShownAsFallback(true);
    EXPECT_TRUE(ShowNavigatorPage(kInfolinePage));
    SetMyPageShownAsFallback(false);
    PumpGuiEvents();
    m_view = dynamic_cast<CInfolineDialogView*>(GetPageViewTable().GetView(kInfolineViewIndex));
    ASSERT_NE(m_view, nullptr);
    auto* page = dynamic_cast<CInfoLineDlg*>(m_view->m_pPage);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitForLoaded(page, "offline.htm")) << page->m_browser.GetLocationURL().GetString();
    EXPECT_TRUE(page->m_bOpenedAsFallback);
    // Shown again by the user, it is not.
    page->ShowMyPage();
    EXPECT_FALSE(page->m_bOpenedAsFallback);
}

// Leaving the open-closing dialog of a launcher start without a closing shows "Min sida" in
// its place; over a dial-up line that is not up, the page then starts no connection.
TEST_F(InfoLinePage, LeftWithoutAClosingThePageIsTheFallbackAndDialsNothing)
{
    // The main window's page commands, "Min sida" (33094) among them, as the start registers them.
    RegisterScheduleListParts();
    m_app->m_standalone = false;
    m_inet.connected = false;
    m_inet.flags = kInetModem | kInetConnectionConfigured;
    int dialogs = 0;
    QueueModalScript([&dialogs](CDialog& dialog) {
        ++dialogs;
        dialog.EndDialog(IDCANCEL);
    });
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(33061, 0), 0);
    ClearModalScripts();
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(IsMyPageShownAsFallback());
    PumpGuiEvents();
    // The open-closing dialog closed the pages that were open: the page is a new one.
    m_view = dynamic_cast<CInfolineDialogView*>(GetPageViewTable().GetView(kInfolineViewIndex));
    ASSERT_NE(m_view, nullptr);
    auto* page = dynamic_cast<CInfoLineDlg*>(m_view->m_pPage);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->m_bOpenedAsFallback);
    ASSERT_TRUE(WaitForLoaded(page, "offline.htm")) << page->m_browser.GetLocationURL().GetString();
    SetScheduleHost(nullptr);
}

// A dialog the user keeps open over the page (the welcome dialog of the start, the open-closing
// dialog of "Arkiv > Öppna") holds nothing of the page up: with no network the offline page
// comes while the dialog is still open, however long the user lets it stand, and the dialog
// then closes with the user's Escape.
TEST_F(InfoLinePage, WithNoNetworkTheOfflinePageComesWhileADialogStaysOpenOverIt)
{
    // The main window's commands, "Arkiv > Öppna" among them, as the start registers them.
    RegisterScheduleListParts();
    CTestWindowManager manager;
    struct Case
    {
        UINT command;
        const char* shot;
    };
    for (const Case& c : {Case{33150, "min-sida-under-valkomst.png"}, Case{33061, "min-sida-under-oppna.png"}})
    {
        // Shown (made anew) as the start shows it, with the dialog's command right behind it.
        ASSERT_TRUE(ShowNavigatorPage(kInfolinePage));
        m_frame->PostMessage(WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
        bool offlineWhileOpen = false;
        bool closedByEscape = false;
        QueueModalScript([&](CDialog& dialog) {
            auto* view = dynamic_cast<CInfolineDialogView*>(GetPageViewTable().GetView(kInfolineViewIndex));
            auto* page = view ? dynamic_cast<CInfoLineDlg*>(view->m_pPage) : nullptr;
            ASSERT_NE(page, nullptr);
            offlineWhileOpen = WaitForGui(
                [&] { return page->m_strLastLoaded.Right(11) == "offline.htm" && dialog.IsRunningModal(); }, 15000);
            if (WaitForRealFocusIn(dialog))
                PressRealKey(WXK_ESCAPE);
            closedByEscape = WaitForGui([&] { return !dialog.IsRunningModal(); });
        });
        ASSERT_TRUE(WaitForGui([&] { return offlineWhileOpen || closedByEscape; }, 30000));
        ClearModalScripts();
        // The engine paints in its own process: the picture gives it a moment.
        WaitForGui([] { return false; }, 1500);
        Screenshot(c.shot);
        EXPECT_TRUE(offlineWhileOpen) << c.command;
        EXPECT_TRUE(closedByEscape) << c.command;
        EXPECT_EQ(TakeUnscriptedModalCount(), 0) << c.command;
        EXPECT_EQ(App().GetProfileString(App().profileSection, "MyPageWebErr", "-"), CString("-")) << c.command;
    }
    SetScheduleHost(nullptr);
}

TEST_F(InfoLinePage, AnEarlierCrashLeavesThePageAlone)
{
    App().WriteProfileInt(App().profileSection, "MyPageWebErr", 1);
    CInfoLineDlg* page = ShowPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->m_strLastNavigation.IsEmpty());
    EXPECT_NE(Trace().find("CInfoLineDlg::ShowInfoLine: MyPageWebErr != 0"), std::string::npos);
}

TEST_F(InfoLinePage, AConnectionCheckThatOutlivesThePageChangesNothing)
{
    CVelmorFakeScope backend;
    backend.fake.Script(CVelmorFake::kVersion, {{0, "1.0", {}}});
    backend.fake.HoldCalls(std::chrono::milliseconds(2000));
    App().WriteProfileInt(App().profileSection, "ConnectionTimeOut", 1);
    CInfoLineDlg* page = ShowPage();
    ASSERT_NE(page, nullptr);
    // The check's time-out (a second) gives the offline page while the worker still waits.
    EXPECT_TRUE(WaitForGui([&] { return page->m_strLastNavigation.Right(11) == "offline.htm"; }))
        << page->m_strLastNavigation.GetString();
    // The page goes while the worker still waits for its answer.
    ASSERT_TRUE(ShowNavigatorPage(kStartPageId));
    // The worker ends on its own; the fake hears the one call.
    EXPECT_TRUE(WaitForGui([&] { return backend.fake.Calls().size() == 1; }, 5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
}

TEST_F(InfoLinePage, ProgressStallAndPageRectangle)
{
    CInfoLineDlg* page = ShowPage();
    ASSERT_NE(page, nullptr);
    struct Step
    {
        long progress;
        bool stalled;
    };
    // The step must beat 0.75 % of the maximum.
    const Step steps[] = {{10, false}, {10, true}, {11, false}, {11, true}, {50, false}};
    page->m_nLastProgress = 0;
    for (const Step& step : steps)
    {
        page->OnBrowserProgressChange(step.progress, 100);
        EXPECT_EQ(page->m_bStalled, step.stalled) << step.progress;
    }
    page->m_bStalled = true;
    page->OnTimer(1);
    EXPECT_TRUE(page->m_strLastNavigation.Right(11) == "offline.htm");

    // Too small a host gives an empty page.
    struct Size
    {
        int width, height;
        bool empty;
    };
    for (const Size& size : {Size{150, 400, true}, Size{151, 66, false}, Size{400, 65, true}})
    {
        m_view->MoveWindow(0, 0, size.width, size.height);
        RECT rect{};
        page->GetWorkArea(rect);
        EXPECT_EQ(rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0, size.empty) << size.width << "x" << size.height;
    }
}

TEST(MyPageTrace, SingleUseLinksAreCut)
{
    const char* site = "https://www.tovra.invalid/";
    const char* pages = "file:///opt/MyPage/";
    const std::pair<const char*, const char*> cases[] = {
        {"https://login.example/token/ABC?x=1", "https://login.example/…"},
        {"https://www.tovra.invalid/min-sida?prod=ARDO", "https://www.tovra.invalid/min-sida?prod=ARDO"},
        {"https://www.tovra.invalid/login?token=ABC", "https://www.tovra.invalid/…"},
        {"file:///opt/MyPage/offline.htm", "file:///opt/MyPage/offline.htm"},
        {"file:///elsewhere/once.htm?token=ABC", "file:///…"},
        {"no scheme", "…"},
    };
    for (const auto& [url, traced] : cases)
        EXPECT_EQ(MyPageAddressForTrace(url, site, pages), CString(traced)) << url;
}

} // namespace
