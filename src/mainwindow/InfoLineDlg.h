#pragma once

// "Min sida": the page that shows the user's page of the online service in a web view filling
// the page, with the program's own loading and offline pages around it. It checks the
// connection on a worker thread before it goes to the site, logs the user in through a
// single-use link when the company and the e-mail are known, and never shows the engine's own
// error pages: a failure shows the offline page.

#include "app/BaseDialog2.h"
#include "ui/controls/web/PWebBrowser.h"

#include <memory>

class CAppSupport;
class CCheckConnectionThread;

inline constexpr UINT IDD_INFOLINE_PAGE = 1405;
inline constexpr UINT IDC_INFOLINE_BROWSER = 1416;
inline constexpr UINT ID_INFOLINE_REFRESH = 516;
// Posted by the page to itself when it has been made: shows the loading page, then the site.
inline constexpr UINT WM_INFOLINE_START = WM_APP + 0x1405;
// Posted by the page to itself when the loading page has answered: the way on to the site.
inline constexpr UINT WM_INFOLINE_LOADED = WM_APP + 0x1406;

// The company's identifier on the user's page of the online service, looked up by
// organisation number and e-mail; registered by the online services (empty answer: unknown).
class CMyPageLookup
{
public:
    virtual ~CMyPageLookup() = default;
    virtual CString GetRelatedCustomerId(const CString& orgNumber, const CString& email) = 0;
    // A link that logs the user in once and leads to the final address (page path and query);
    // empty when none could be had. With throwOnLoginFailure the user may be asked for the
    // password.
    virtual CString GetSingleUseLink(const CString& companyGuid, const CString& email, const CString& finalUrl,
                                     bool throwOnLoginFailure) = 0;
};

// Whether the main window shows "Min sida" because the user left the open-closing dialog
// without opening a closing; the page takes a copy when it is shown.
void SetMyPageShownAsFallback(bool fallback);
bool IsMyPageShownAsFallback();

// How an address goes into the trace log: a single-use link logs the user in once, so only its
// scheme and host are written, followed by "/…"; the plain page of the site (the site base
// followed by "min-sida?") and the local pages (below localPages) as they are.
CString MyPageAddressForTrace(const CString& url, const CString& siteBase, const CString& localPages);

// The folder of the local pages ("MyPage" in the program's data folder); a test names its own.
void SetMyPageFolderForTesting(const CString& folder);

class CInfoLineDlg : public CBaseDialog2, public CPWebBrowserOwner
{
public:
    CInfoLineDlg();
    ~CInfoLineDlg() override;

    void SetMyPageParameters(const CString& product, const CString& companyGuid, const CString& email,
                             const CString& version, bool bureau, bool silentLogin, CAppSupport* application);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void GetWorkArea(RECT& rect) override;
    LRESULT HandleSize(WPARAM wParam, LPARAM lParam) override;
    bool AllowBrowserContextMenu() override { return true; }
    void OnBrowserBeforeNavigate(const CString& url, bool* cancel) override;

    void ShowMyPage();
    void ShowInfoLine();
    CString BuildMyPageUrl();
    void CallBrowserNavigate(const CString& url);
    void ShowOfflinePage();
    void StartConnectionCheck();
    bool IsConnected(int timeoutMs);
    bool RefreshMyPageLogin();

    void OnBrowserDownloadComplete() override;
    void OnBrowserProgressChange(long progress, long maximum) override;
    void OnBrowserNavigateError(const CString& url) override;
    void OnTimer(UINT_PTR id);
    void OnRefresh();
    void OnDestroy();
    // The loading page and the way on to the site start once the page is shown, from the event
    // loop. Every step after it runs from the event loop too (the loading page's answer, its
    // time-out, the looks at the connection check): nothing of the page waits in a loop of its
    // own, so a modal dialog open meanwhile neither holds the page up nor is held up by it.
    LRESULT OnStartMyPage(WPARAM wParam, LPARAM lParam);
    LRESULT OnLoadingPageDone(WPARAM wParam, LPARAM lParam);

    // The members, as the page keeps them.
    CString m_strProduct; // URL-encoded
    CString m_strVersion; // URL-encoded
    CString m_strEmail;
    CString m_strCompanyGuid;
    bool m_bBureau = false;
    bool m_bSilentLogin = false;
    CString m_strProgramFolder;
    CAppSupport* m_pApplication = nullptr;
    bool m_bVerbose = false;
    int m_nTimeoutMs = 5000;
    bool m_bInetLoaded = false;
    bool m_bHasGetState = false;
    CCheckConnectionThread* m_pCheckConnectionThread = nullptr;
    bool m_bConnected = false;
    bool m_bOpenedAsFallback = false;
    // The page was made as the fallback; its first showing of the site is.
    bool m_bStartsAsFallback = false;
    bool m_bWaitingForLoadingPage = false;
    long m_nLastProgress = 0;
    bool m_bStalled = false;
    int m_nTicksWithoutProgress = 0;
    CPWebBrowser m_browser;
    bool m_bBrowserReady = false;
    // The last address the page sent the view to, and the loads the view finished.
    CString m_strLastNavigation;
    int m_nCompletedLoads = 0;
    CString m_strLastLoaded;

private:
    void Verbose(const CString& line) const;
    CString Section() const;
    int ProfileInt(const char* key, int defaultValue) const;
    bool QueryInetState(bool& connected, bool& modem, bool& configured, CString& name);
    CString LocalPage(const char* name) const;

    // The loading page answered or its time ran out: on to ShowInfoLine, once.
    void ContinueAfterLoadingPage();
    void LoadingPageAnswered();
    // Whether the running check has answered or its time is up.
    bool IsConnectionCheckDue() const;
    // The check's answer (waiting at most the time-out for it): the offline page or the site.
    void FinishConnectionCheck(int timeoutMs);
    // The site's page (the single-use link or the plain address), under the profile's mark.
    void GoToMyPage();

    DECLARE_MESSAGE_MAP()
};
