#include "ui/dialogs/AbortDlg.h"

#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"


#include <algorithm>

namespace
{
CPDialog2* g_currentProgressDlg = nullptr;

constexpr unsigned kCancelHelpId = 2;

bool IsQuiet()
{
    CAppSupport* app = GetAppSupport();
    return app && app->IsAutomationMode();
}
}  // namespace

CPDialog2* GetCurrentProgressDlg() { return g_currentProgressDlg; }
void SetCurrentProgressDlg(CPDialog2* dialog) { g_currentProgressDlg = dialog; }
CAbortDlg* GetCurrentAbortDlg() { return dynamic_cast<CAbortDlg*>(g_currentProgressDlg); }
void ResetAbortDlgContext() { g_currentProgressDlg = nullptr; }

BEGIN_MESSAGE_MAP(CAbortDlg, CPDialog2)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CAbortDlg::CAbortDlg() = default;

CAbortDlg::~CAbortDlg()
{
    if (IsWindow())
        Finish();
}

void CAbortDlg::Start(UINT templateId)
{
    if (IsQuiet())
        return;
    cancelled = 0;
    CWnd* active = CWnd::FromHandle(GetActiveWindow());
    if (!Create(templateId, active))
        return;
    disabledWindow = active ? active->m_hWnd : nullptr;
    if (disabledWindow)
    {
        ::EnableWindow(disabledWindow, FALSE);
        EnableWindow(TRUE);
    }
    ShowWindow(SW_SHOW);
}

BOOL CAbortDlg::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    window = m_hWnd;
    previous = g_currentProgressDlg;
    g_currentProgressDlg = this;
    CString title;
    GetWindowText(title);
    if (title.CompareNoCase("#AppName") == 0)
    {
        CAppSupport* app = GetAppSupport();
        SetWindowText(app ? LoadResString(app->GetAppTitleId()) : CString());
    }
    PositionDialogOverMainWindow(this, positionDivisor == 0 ? 3 : positionDivisor);
    return TRUE;
}

LRESULT CAbortDlg::OnDestroyDialog(WPARAM wParam, LPARAM lParam)
{
    CRect rect;
    CWnd* parent = GetParent();
    if (parent)
    {
        GetWindowRect(&rect);
        parent->ScreenToClient(&rect);
    }
    LRESULT result = CPDialog2::OnDestroyDialog(wParam, lParam);
    if (parent && parent->IsWindow())
    {
        parent->InvalidateRect(&rect, TRUE);
        parent->UpdateWindow();
    }
    window = nullptr;
    if (g_currentProgressDlg == this)
        g_currentProgressDlg = previous;
    return result;
}

int CAbortDlg::SetStatusText(int controlId, const CString& text)
{
    if (IsQuiet())
        return 1;
    const int pumped = PumpAbortMessages();
    CWnd* control = GetDlgItem(controlId);
    if (!control)
        return pumped;
    CRect controlRect;
    control->GetWindowRect(&controlRect);
    ScreenToClient(&controlRect);
    {
        CClientDC dc(control);
        CFont* old = dc.SelectObject(control->GetFont());
        // Each line of the text (a status text may hold line breaks) wraps on its own.
        const int width = controlRect.Width();
        int needed = 0;
        int start = 0;
        for (;;)
        {
            const int end = text.Find('\n', start);
            const CString line = text.Mid(start, (end < 0 ? text.GetLength() : end) - start);
            CRect measured(0, 0, 0, 0);
            dc.DrawText(line.IsEmpty() ? CString(" ") : line, line.IsEmpty() ? 1 : line.GetLength(), &measured,
                        DT_CALCRECT | DT_CENTER | DT_SINGLELINE);
            const int lines = measured.Width() > width && width > 0 ? (measured.Width() - 1) / width + 1 : 1;
            needed += measured.Height() * lines;
            if (end < 0)
                break;
            start = end + 1;
        }
        dc.SelectObject(old);
        const int grow = needed - controlRect.Height();
        if (grow > 0)
        {
            LockWindowUpdate(m_hWnd);
            CRect dialogRect;
            GetWindowRect(&dialogRect);
            MoveWindow(dialogRect.left, dialogRect.top, dialogRect.Width(), dialogRect.Height() + grow, TRUE);
            if (CWnd* cancel = GetDlgItem(IDCANCEL))
            {
                CRect r;
                cancel->GetWindowRect(&r);
                ScreenToClient(&r);
                cancel->MoveWindow(r.left, r.top + grow, r.Width(), r.Height(), TRUE);
            }
            control->MoveWindow(controlRect.left, controlRect.top, controlRect.Width(), controlRect.Height() + grow, TRUE);
            LockWindowUpdate(nullptr);
        }
    }
    SetDlgItemText(controlId, text);
    return 1;
}

void CAbortDlg::HideCancel()
{
    if (IsQuiet())
        return;
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
    {
        CRect r;
        cancel->GetWindowRect(&r);
        cancel->EnableWindow(FALSE);
        cancel->ShowWindow(SW_HIDE);
        CRect client = r;
        ScreenToClient(&client);
        InvalidateRect(&client, TRUE);
        UpdateWindow();
        // The toolkit takes the hidden button out of the dialog's least size, and the display
        // tells what it still has of the window's earlier size, before the window shrinks: told
        // after it, either would undo the shrink.
        PumpAbortMessages();
        CRect dialogRect;
        GetWindowRect(&dialogRect);
        if (dialogRect.bottom >= r.bottom)
            SetWindowPos(nullptr, 0, 0, dialogRect.Width(), dialogRect.Height() - r.Height(),
                         SWP_NOMOVE | SWP_NOZORDER);
    }
    PumpAbortMessages();
}

int CAbortDlg::Finish()
{
    if (IsQuiet())
        return 1;
    if (disabledWindow)
    {
        if (::IsWindow(disabledWindow))
            ::EnableWindow(disabledWindow, TRUE);
        disabledWindow = nullptr;
    }
    return CPDialog2::DestroyWindow();
}

BOOL CAbortDlg::DestroyWindow() { return Finish(); }

void CAbortDlg::OnCancel()
{
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!cancel || !cancel->IsWindowVisible())
        return;
    if (confirmTextId == 0)
    {
        cancelled = 1;
        return;
    }
    const CString question = LoadResString(static_cast<unsigned>(confirmTextId));
    NoteBoxDuringClick();
    if (AfxMessageBox(question, MB_ICONQUESTION | MB_YESNO, kCancelHelpId) == IDYES)
        cancelled = 1;
}

int PumpAbortMessages()
{
    CAbortDlg* dlg = GetCurrentAbortDlg();
    if (!dlg)
        return 1;
    while (!dlg->cancelled && PumpWaitingMessages())
    {
        // The dialog may have been finished by an event.
        if (g_currentProgressDlg != dlg)
            return 1;
    }
    return dlg->cancelled ? 0 : 1;
}

void PositionDialogOverMainWindow(CWnd* dialog, int divisor)
{
    CWnd* main = AfxGetMainWnd();
    if (!main || !dialog || divisor == 0)
        return;
    CRect dialogRect;
    dialog->GetWindowRect(&dialogRect);
    const int w = dialogRect.Width();
    const int h = dialogRect.Height();
    CRect client;
    main->GetClientRect(&client);
    main->ClientToScreen(&client);
    client.right = std::min<LONG>(client.right, GetSystemMetrics(SM_CXSCREEN));
    client.bottom = std::min<LONG>(client.bottom, GetSystemMetrics(SM_CYSCREEN));
    if (client.Width() < w || client.Height() < h)
        return;
    const int left = client.left + (client.Width() - w) / 2;
    const int top = divisor == -1 ? GetSystemMetrics(SM_CYSCREEN) : client.top + (client.Height() - h) / divisor;
    dialog->SetWindowPos(nullptr, left, top, w, h, SWP_NOSIZE | SWP_NOZORDER);
}
