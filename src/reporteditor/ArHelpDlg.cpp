#include "reporteditor/ArHelpDlg.h"

#include "platform/gui/CtlColor.h"
#include "platform/gui/SystemInfo.h"
#include "report/ReportDoc.h"
#include "reporteditor/ArCtrl.h"

namespace {

// Read-only, multi-line free text.
constexpr WORD kHelpEditFlags = 0x0001 | kEditReadOnly;

CARHelpDlg* g_window = nullptr;
CString g_pendingText;

// The top-right corner of the work area of the display the window is on, keeping its size.
void PlaceTopRight(CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    MONITORINFO info;
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (GetMonitorInfo(MonitorFromWindow(window.m_hWnd, MONITOR_DEFAULTTOPRIMARY), &info))
        work = info.rcWork;
    window.SetWindowPos(nullptr, work.right - rect.Width(), work.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

} // namespace

// ---- CPARHelpEdit -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPARHelpEdit, CPEdit)
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_MOUSEWHEEL, OnWheel)
END_MESSAGE_MAP()

void CPARHelpEdit::OnVScroll(UINT, UINT, CScrollBar*)
{
    Default();
    Invalidate();
    UpdateWindow();
}

LRESULT CPARHelpEdit::OnWheel(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = OnMouseWheel(wParam, lParam);
    Invalidate();
    UpdateWindow();
    return result;
}

// ---- CARHelpDlg ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CARHelpDlg, CPDialog2)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CARHelpDlg::CARHelpDlg() : CPDialog2(IDD_AR_HELP, nullptr)
{
    m_background.CreateSolidBrush(kArHelpBackground);
}

CARHelpDlg::~CARHelpDlg()
{
    if (g_window == this)
        g_window = nullptr;
}

BOOL CARHelpDlg::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    m_text.Attach(this, IDC_AR_HELP_TEXT, kHelpEditFlags);
    m_open = true;
    PlaceTopRight(*this);
    return TRUE;
}

void CARHelpDlg::OnCancel()
{
    // The close box and Escape end the window itself, not only its visibility.
    DestroyWindow();
}

void CARHelpDlg::PostNcDestroy()
{
    m_open = false;
    if (g_window == this)
        g_window = nullptr;
    delete this;
}

void CARHelpDlg::SetText(const CString& text)
{
    m_text.SetText(text);
    m_text.Invalidate();
}

CString CARHelpDlg::GetText()
{
    return m_text.m_hWnd ? m_text.GetText() : CString();
}

HBRUSH CARHelpDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    if (control && m_text.m_hWnd && control->m_hWnd == m_text.m_hWnd) {
        dc->SetTextColor(RGB(0, 0, 0));
        dc->SetBkMode(TRANSPARENT);
        return m_background;
    }
    return CPDialog2::OnCtlColor(dc, control, kind);
}

// ---- The one window -----------------------------------------------------------------------------

void ShowHelpWindow(bool focus)
{
    if (!g_window) {
        auto* window = new CARHelpDlg;
        g_window = window;
        // Owned by the main window, so it stays above it and goes with it.
        if (!window->Create(IDD_AR_HELP, AfxGetMainWnd())) {
            // A window that never came up is not left registered (one that came up and went
            // again has already deleted itself and cleared the reference).
            if (g_window) {
                g_window = nullptr;
                delete window;
            }
            return;
        }
        window->SetText(g_pendingText);
        window->ShowWindow(SW_SHOW);
        return;
    }
    if (focus)
        g_window->SetFocus();
}

int SetHelpText(const CString& text)
{
    // The text is kept in any case, so that a window opened after this one was closed shows it.
    g_pendingText = text;
    if (!g_window || !g_window->m_hWnd)
        return 0;
    g_window->SetText(text);
    return 1;
}

void ShowHelpWindowState(bool show)
{
    if (g_window && g_window->m_hWnd)
        g_window->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}

void CloseHelpWindow()
{
    if (g_window && g_window->m_hWnd)
        g_window->DestroyWindow();
}

CARHelpDlg* GetHelpWindow() { return g_window; }

const CString& GetPendingHelpText() { return g_pendingText; }

CString JoinHelpTexts(const CString& documentText, const CString& alternativeText)
{
    if (!documentText.IsEmpty() && !alternativeText.IsEmpty())
        return documentText + "\r\n\r\n" + alternativeText;
    return documentText + alternativeText;
}

CString ComposeDocumentHelpText(const CArCtrl& ctrl)
{
    const CReportAlt* alternative = ctrl.GetCurrentAlternative();
    return JoinHelpTexts(ctrl.GetHelpText(), alternative ? alternative->m_helpText : CString());
}
