#include "mainwindow/InfoLineDlg.h"

#include "app/CheckConnectionThread.h"
#include "app/InetLibrary.h"
#include "app/WebServiceAddresses.h"
#include "app/StartupRegistry.h"
#include "integration/velmor/Velmor.h"
#include "platform/os/Clock.h"
#include "platform/os/TraceLog.h"
#include "system/AppSupport.h"
#include "values/StrUtil.h"


#include <thread>
#include <utility>

namespace {

bool g_shownAsFallback = false;
CString g_testPageFolder;
constexpr UINT_PTR kStallTimer = 1;
// The way on to the site, when the loading page has not answered by then.
constexpr UINT_PTR kLoadingTimer = 2;
// The looks at a running connection check.
constexpr UINT_PTR kConnectionTimer = 3;
constexpr uint32_t kLoadingWaitMs = 5000;
constexpr uint32_t kConnectionPollMs = 200;

const PDialogAnchor kInfoLineAnchors[] = {{static_cast<int>(IDC_INFOLINE_BROWSER), 1, 1}, {-1, 0, 0}};

const char* TrueFalse(bool value)
{
    return value ? "true" : "false";
}

void Pause(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

CString FileUrl(const CString& path)
{
    return path.Left(1) == "/" ? "file://" + path : path;
}

} // namespace

void SetMyPageShownAsFallback(bool fallback)
{
    g_shownAsFallback = fallback;
}

bool IsMyPageShownAsFallback()
{
    return g_shownAsFallback;
}

void SetMyPageFolderForTesting(const CString& folder)
{
    g_testPageFolder = folder;
}

CString MyPageAddressForTrace(const CString& url, const CString& siteBase, const CString& localPages)
{
    // Our own pages and the plain page of the site are written as they are; anything else may
    // log the user in.
    const CString plainPage = siteBase + "min-sida?";
    if ((!localPages.IsEmpty() && url.Left(localPages.GetLength()) == localPages) ||
        (!siteBase.IsEmpty() && url.Left(plainPage.GetLength()) == plainPage))
        return url;
    const int scheme = url.Find("://");
    if (scheme < 0)
        return "…";
    const int hostEnd = url.Find('/', scheme + 3);
    return (hostEnd < 0 ? url : url.Left(hostEnd)) + "/…";
}

BEGIN_MESSAGE_MAP(CInfoLineDlg, CBaseDialog2)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_COMMAND(ID_INFOLINE_REFRESH, OnRefresh)
    ON_MESSAGE(WM_INFOLINE_START, OnStartMyPage)
    ON_MESSAGE(WM_INFOLINE_LOADED, OnLoadingPageDone)
END_MESSAGE_MAP()

CInfoLineDlg::CInfoLineDlg() : CBaseDialog2(IDD_INFOLINE_PAGE)
{
    anchorTable = kInfoLineAnchors;
    CInetLibrary& inet = GetInetLibrary();
    m_bInetLoaded = inet.Load();
    m_bHasGetState = m_bInetLoaded && inet.HasFunction("INetGetState");
    m_nTimeoutMs = ProfileInt("ConnectionTimeOut", 5) * 1000;
    m_bVerbose = ProfileInt("InfolineVerboseLog", 0) != 0;
    CString line;
    line.Format(m_bInetLoaded ? "CInfoLineDlg: INET loaded. Timeout %d ms." : "CInfoLineDlg: INET load failed. Timeout %d ms.",
                m_nTimeoutMs);
    Verbose(line);
}

CInfoLineDlg::~CInfoLineDlg()
{
    IsConnected(0);
    Pause(50);
    if (m_bBrowserReady)
        m_browser.ClearCookies();
    if (m_bInetLoaded)
    {
        GetInetLibrary().Free();
        Verbose("CInfoLineDlg: INET unloaded");
    }
}

CString CInfoLineDlg::Section() const
{
    CAppSupport* app = m_pApplication ? m_pApplication : GetAppSupport();
    return app ? app->profileSection : CString();
}

int CInfoLineDlg::ProfileInt(const char* key, int defaultValue) const
{
    CAppSupport* app = m_pApplication ? m_pApplication : GetAppSupport();
    return app ? app->GetProfileInt(app->profileSection, key, defaultValue) : defaultValue;
}

void CInfoLineDlg::Verbose(const CString& line) const
{
    if (m_bVerbose)
        TraceLog(line);
}

CString CInfoLineDlg::LocalPage(const char* name) const
{
    const CString folder = g_testPageFolder.IsEmpty() ? m_strProgramFolder + "MyPage/" : g_testPageFolder;
    return FileUrl(folder + name);
}

void CInfoLineDlg::SetMyPageParameters(const CString& product, const CString& companyGuid, const CString& email,
                                       const CString& version, bool bureau, bool silentLogin, CAppSupport* application)
{
    m_strProduct = VLQMiscFunc::UrlEncode(product);
    m_strVersion = VLQMiscFunc::UrlEncode(version);
    m_strCompanyGuid = companyGuid;
    m_strEmail = email;
    m_bBureau = bureau;
    m_bSilentLogin = silentLogin;
    m_pApplication = application;
    if (application)
        m_strProgramFolder = ProgramDataFolderOf(application->programFolder);
}

bool CInfoLineDlg::QueryInetState(bool& connected, bool& modem, bool& configured, CString& name)
{
    connected = modem = configured = false;
    name.Empty();
    if (!m_bHasGetState)
        return false;
    uint32_t flags = 0;
    connected = GetInetLibrary().INetGetState(flags, name);
    modem = (flags & kInetModem) != 0;
    configured = (flags & kInetConnectionConfigured) != 0;
    return true;
}

BOOL CInfoLineDlg::OnInitDialog()
{
    // The view takes the item's place before the base lays the anchored controls out.
    m_bBrowserReady = m_browser.CreateInPlaceOf(this, IDC_INFOLINE_BROWSER, this);
    if (!m_bBrowserReady)
        TraceLog("Exception in Can't InitActiveXControl()");
    CBaseDialog2::OnInitDialog();
    m_bModified = false;
    HandleSize(0, 0);
    bool connected = false, modem = false, configured = false;
    CString name;
    QueryInetState(connected, modem, configured, name);
    CString line;
    line.Format("CInfoLineDlg::OnInitDialog: Connected: %s. Modem: %s", TrueFalse(connected), TrueFalse(modem));
    Verbose(line);
    if (modem && !connected && IsMyPageShownAsFallback())
    {
        m_bOpenedAsFallback = true;
        ShowOfflinePage();
        return TRUE;
    }
    // The way to the site starts from the event loop, after the main window's flag is gone:
    // the page keeps what it said when the page was made.
    m_bStartsAsFallback = IsMyPageShownAsFallback();
    PostMessage(WM_INFOLINE_START);
    return TRUE;
}

LRESULT CInfoLineDlg::OnStartMyPage(WPARAM, LPARAM)
{
    ShowMyPage();
    return 0;
}

void CInfoLineDlg::ShowMyPage()
{
    const bool loadingPage = ProfileInt("MyPageWebErr", 0) == 0;
    if (loadingPage)
        CallBrowserNavigate(LocalPage("loading.htm"));
    m_bOpenedAsFallback = IsMyPageShownAsFallback() || std::exchange(m_bStartsAsFallback, false);
    // Nothing waits here: the loading page's answer, or its time, lead on from the event loop,
    // so that a dialog the user keeps open meanwhile (the welcome dialog, the open-closing
    // dialog) holds nothing up, and the way on is never lost.
    m_bWaitingForLoadingPage = loadingPage;
    if (loadingPage && m_hWnd)
        SetTimer(kLoadingTimer, kLoadingWaitMs);
    else
        ShowInfoLine();
}

LRESULT CInfoLineDlg::OnLoadingPageDone(WPARAM, LPARAM)
{
    ContinueAfterLoadingPage();
    return 0;
}

void CInfoLineDlg::ContinueAfterLoadingPage()
{
    if (!m_bWaitingForLoadingPage)
        return;
    m_bWaitingForLoadingPage = false;
    if (m_hWnd)
        KillTimer(kLoadingTimer);
    ShowInfoLine();
}

void CInfoLineDlg::LoadingPageAnswered()
{
    // From the view's own callback: the way on starts once the callback has returned.
    if (m_bWaitingForLoadingPage && m_hWnd)
        PostMessage(WM_INFOLINE_LOADED);
}

void CInfoLineDlg::ShowInfoLine()
{
    if (ProfileInt("MyPageWebErr", 0) != 0)
    {
        TraceLog("CInfoLineDlg::ShowInfoLine: MyPageWebErr != 0");
        return;
    }
    Verbose("CInfoLineDlg::ShowInfoLine");
    bool connected = false, modem = false, configured = false;
    CString name;
    if (QueryInetState(connected, modem, configured, name))
    {
        CString line;
        line.Format("CInfoLineDlg::ShowInfoLine: Connection name: %s. Connected: %s. Modem: %s. Configured: %s",
                    name.GetString(), TrueFalse(connected), TrueFalse(modem), TrueFalse(configured));
        Verbose(line);
    }
    if (modem && !connected)
    {
        GoToMyPage();
        return;
    }
    StartConnectionCheck();
    if (!m_pCheckConnectionThread || !m_hWnd)
    {
        // No worker to look at later (or no window for the looks): the answer is had now.
        FinishConnectionCheck(m_nTimeoutMs);
        return;
    }
    // The check's worker answers on its own time; the page looks at it from the event loop.
    SetTimer(kConnectionTimer, kConnectionPollMs);
}

bool CInfoLineDlg::IsConnectionCheckDue() const
{
    if (!m_pCheckConnectionThread)
        return true;
    const std::shared_ptr<CConnectionCheckState>& state = m_pCheckConnectionThread->GetState();
    return state->done || GetTickCountMs() - state->startTick.load() > static_cast<uint32_t>(m_nTimeoutMs < 0 ? 0 : m_nTimeoutMs);
}

void CInfoLineDlg::FinishConnectionCheck(int timeoutMs)
{
    if (m_hWnd)
        KillTimer(kConnectionTimer);
    if (!IsConnected(timeoutMs))
    {
        ShowOfflinePage();
        return;
    }
    GoToMyPage();
}

void CInfoLineDlg::GoToMyPage()
{
    // The profile mark stands while the way to the site is made (the single-use link, the
    // view's navigation): a program that ends inside it leaves the page alone from then on.
    CAppSupport* app = m_pApplication ? m_pApplication : GetAppSupport();
    const CString section = Section();
    if (app)
        app->WriteProfileInt(section, "MyPageWebErr", 1);
    CallBrowserNavigate(BuildMyPageUrl());
    if (app)
        app->WriteProfileString(section, "MyPageWebErr", nullptr);
}

CString CInfoLineDlg::BuildMyPageUrl()
{
    CString path;
    path.Format("min-sida?prod=%s&ver=%s&ccat=%d&flag=%s&coun=SE&lang=sv&bur=%d", m_strProduct.GetString(),
                m_strVersion.GetString(), 0, "0", m_bBureau ? 1 : 0);
    if (!m_strEmail.IsEmpty() && !m_strCompanyGuid.IsEmpty())
        if (CMyPageLookup* lookup = GetStartupRegistry().GetService<CMyPageLookup>())
        {
            const bool mayAsk = !(m_bSilentLogin && m_bOpenedAsFallback);
            const CString link = lookup->GetSingleUseLink(m_strCompanyGuid, m_strEmail, path, mayAsk);
            if (!link.IsEmpty())
                return link;
        }
    return GetSiteBaseUrl() + path;
}

void CInfoLineDlg::CallBrowserNavigate(const CString& url)
{
    const CString traced = MyPageAddressForTrace(url, GetSiteBaseUrl(), LocalPage(""));
    CString line;
    line.Format("CInfoLineDlg::CallBrowserNavigate: Navigate, strUrl='%s'", traced.GetString());
    Verbose(line);
    m_strLastNavigation = url;
    if (!m_bBrowserReady)
    {
        line.Format("CInfoLineDlg::CallBrowserNavigate: Exception in Navigate, strUrl='%s'", traced.GetString());
        Verbose(line);
        return;
    }
    m_browser.ClearCookies();
    m_browser.Navigate(url);
    line.Format("CInfoLineDlg::CallBrowserNavigate: After Navigate, strUrl='%s'", traced.GetString());
    Verbose(line);
}

void CInfoLineDlg::ShowOfflinePage()
{
    CallBrowserNavigate(LocalPage("offline.htm"));
}

void CInfoLineDlg::StartConnectionCheck()
{
    Verbose("CInfoLineDlg::StartConnectionCheck");
    if (m_pCheckConnectionThread)
    {
        Verbose("CInfoLineDlg::StartConnectionCheck: m_pCheckConnectionThread != NULL");
        return;
    }
    m_bConnected = false;
    auto* check = new CCheckConnectionThread();
    if (!check->StartCheck())
    {
        delete check;
        m_pCheckConnectionThread = nullptr;
        Verbose("CInfoLineDlg::StartConnectionCheck: Thread creation failed");
    }
    else
    {
        m_pCheckConnectionThread = check;
        Verbose("CInfoLineDlg::StartConnectionCheck: Thread created");
    }
    // No pause for the worker here: its answer is looked at from the event loop, and a sleep of
    // the user-interface thread would hold up whatever the user does meanwhile (a closing being
    // opened just as the loading page is done).
}

bool CInfoLineDlg::IsConnected(int timeoutMs)
{
    Verbose("CInfoLineDlg::IsConnected");
    if (CCheckConnectionThread* check = m_pCheckConnectionThread)
    {
        // The check's state outlives the thread object, which may end as soon as it is released.
        std::shared_ptr<CConnectionCheckState> state = check->GetState();
        // A check that has answered is taken as it is: the wait's first pause would only hold
        // up the user-interface thread (the page's timer finds most checks done, often just
        // when a closing has been opened).
        m_bConnected = state->done ? state->connected.load()
                                   : check->Wait(static_cast<uint32_t>(timeoutMs < 0 ? 0 : timeoutMs));
        if (state->timedOut)
            Verbose("CInfoLineDlg::IsConnected: Timed out");
        m_pCheckConnectionThread = nullptr;
        check->Stop();
        Pause(0);
    }
    else
        Verbose("CInfoLineDlg::IsConnected: m_pCheckConnectionThread == NULL");
    CString line;
    line.Format("CInfoLineDlg::IsConnected: returns %s", TrueFalse(m_bConnected));
    Verbose(line);
    return m_bConnected;
}

void CInfoLineDlg::OnBrowserBeforeNavigate(const CString& url, bool* cancel)
{
    if (url.Find("/loginandredirecttomypage") >= 0 && RefreshMyPageLogin() && !m_strEmail.IsEmpty() &&
        !m_strCompanyGuid.IsEmpty())
    {
        if (cancel)
            *cancel = true;
        ShowMyPage();
    }
}

bool CInfoLineDlg::RefreshMyPageLogin()
{
    // The closing program supplies no login of its own: the stored values stand.
    return true;
}

void CInfoLineDlg::OnBrowserNavigateError(const CString& url)
{
    Verbose("CInfoLineDlg::OnNavigateError");
    LoadingPageAnswered();
    // A missing offline page must not send the view to itself again and again.
    if (url == LocalPage("offline.htm") || m_strLastNavigation == LocalPage("offline.htm"))
        return;
    ShowOfflinePage();
}

void CInfoLineDlg::OnBrowserDownloadComplete()
{
    ++m_nCompletedLoads;
    if (m_bBrowserReady)
        m_strLastLoaded = m_browser.GetLocationURL();
    LoadingPageAnswered();
    m_nLastProgress = 0;
    m_bStalled = false;
    m_nTicksWithoutProgress = 0;
}

void CInfoLineDlg::OnBrowserProgressChange(long progress, long maximum)
{
    m_bStalled = static_cast<double>(maximum) * 0.0075 + static_cast<double>(m_nLastProgress) > static_cast<double>(progress);
    m_nLastProgress = progress;
    m_nTicksWithoutProgress = 0;
}

void CInfoLineDlg::OnTimer(UINT_PTR id)
{
    if (id == kLoadingTimer)
    {
        // The loading page did not answer in its time: the page goes on all the same.
        ContinueAfterLoadingPage();
        return;
    }
    if (id == kConnectionTimer)
    {
        if (IsConnectionCheckDue())
            FinishConnectionCheck(0);
        return;
    }
    if (id != kStallTimer)
        return;
    if (m_bStalled || m_nTicksWithoutProgress >= 2)
    {
        m_bStalled = false;
        KillTimer(kStallTimer);
        if (m_bBrowserReady)
            m_browser.Stop();
        ShowOfflinePage();
    }
    ++m_nTicksWithoutProgress;
}

void CInfoLineDlg::OnRefresh()
{
    CString line;
    line.Format("CInfoLineDlg::OnRefresh: Refresh '%s'",
                MyPageAddressForTrace(m_bBrowserReady ? m_browser.GetLocationURL() : CString(), GetSiteBaseUrl(), LocalPage("")).GetString());
    Verbose(line);
    if (!m_bBrowserReady)
    {
        Verbose("CInfoLineDlg::OnRefresh: Exception in Refresh.");
        return;
    }
    m_browser.Refresh();
    Verbose("CInfoLineDlg::OnRefresh: After Refresh.");
}

void CInfoLineDlg::OnDestroy()
{
    Verbose("CInfoLineDlg::OnDestroy");
    // The page's ways on end with its window; a running check is let go in the destructor.
    m_bWaitingForLoadingPage = false;
    KillTimer(kLoadingTimer);
    KillTimer(kConnectionTimer);
    if (m_bBrowserReady && m_browser.Busy())
        m_browser.Stop();
    CBaseDialog2::OnDestroy();
}

BOOL CInfoLineDlg::PreTranslateMessage(MSG* msg)
{
    // Tab moves between the page's controls; the base then offers the key to the main window's
    // accelerators, so that its shortcuts work while the page has the focus.
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && !(GetKeyState(VK_CONTROL) & 0x8000))
    {
        MoveToField((GetKeyState(VK_SHIFT) & 0x8000) != 0);
        return TRUE;
    }
    return CBaseDialog2::PreTranslateMessage(msg);
}

LRESULT CInfoLineDlg::HandleSize(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CBaseDialog2::HandleSize(wParam, lParam);
    // The view fills the whole page, whatever size the page is given.
    if (m_bBrowserReady && m_browser.m_hWnd)
    {
        CRect client;
        GetClientRect(&client);
        m_browser.MoveWindow(client.left, client.top, client.Width(), client.Height());
    }
    return result;
}

void CInfoLineDlg::GetWorkArea(RECT& rect)
{
    CWnd* host = GetParent();
    if (!host || !host->m_hWnd)
    {
        CBaseDialog2::GetWorkArea(rect);
        return;
    }
    // The whole of the host's client area, in screen coordinates as every page's work area.
    CRect client;
    host->GetClientRect(&client);
    if (client.Width() <= 150 || client.Height() <= 65)
        client.SetRectEmpty();
    else
        host->ClientToScreen(&client);
    rect = client;
}
