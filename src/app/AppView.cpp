/*
 * Gives the page views a hook at creation and lets a child control see its own command before the
 * view handles it. OnCommand passes the command to ReflectCommand, which sends it to the control
 * as CPM_COMMAND; only if the control leaves it open does CScrollView get it. The shared
 * commandConsumed flag carries the control's answer back.
 */
#include "app/AppView.h"

#include "app/AppMessages.h"
#include "app/AppRuntime.h"
#include "ui/dialogs/ControlMessages.h"

IMPLEMENT_DYNAMIC(CAppView, CScrollView)

BEGIN_MESSAGE_MAP(CAppView, CScrollView)
    ON_MESSAGE(WM_CREATE, OnCreateMessage)
    ON_MESSAGE(WM_AFTER_INITIALUPDATE, OnAfterInitialUpdate)
    ON_MESSAGE(WM_MAYCLOSE_VIEW, OnMayCloseView)
END_MESSAGE_MAP()

CString CAppView::FormatTipText(const char* text)
{
    CString result(text ? text : "");
    result.Replace("\t", " - ");
    return result;
}

int CAppView::OnCreateView(void*)
{
    return 1;
}

LRESULT CAppView::OnCreateMessage(WPARAM, LPARAM lParam)
{
    // A zero from OnCreateView becomes -1, which makes the window creation fail.
    return OnCreateView(reinterpret_cast<void*>(lParam)) ? 0 : -1;
}

BOOL CAppView::ReflectCommand(WPARAM wParam, LPARAM lParam, BOOL* handled)
{
    *handled = FALSE;
    // Menu and accelerator commands carry no control handle and go straight to the base class.
    CWnd* control = lParam ? CWnd::FromHandle(reinterpret_cast<HWND>(lParam)) : nullptr;
    if (!control)
        return FALSE;
    if (control->GetWindowClassName().CompareNoCase("Button") == 0)
    {
        DWORD type = control->GetStyle() & BS_TYPEMASK;
        CWnd* focus = CWnd::GetFocus();
        // GTK may already have moved the focus to the clicked button; the edit has then
        // validated when it lost the focus, and there is nothing to bounce.
        if ((type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW) && focus && focus != control &&
            focus->GetWindowClassName().CompareNoCase("Edit") == 0)
        {
            // Moving the focus away and back makes the edit lose it, so its input is validated
            // before the command runs. Validation may destroy the edit, hence the IsWindow test.
            HWND edit = focus->m_hWnd;
            control->SetFocus();
            if (::IsWindow(edit))
                ::SetFocus(edit);
        }
    }
    // The command may destroy this view, so the handle is kept in a local and no member is touched
    // afterwards.
    HWND self = m_hWnd;
    CAppRuntime& runtime = GetAppRuntime();
    runtime.commandConsumed = false;
    LRESULT answer = control->SendMessage(CPM_COMMAND, wParam, lParam);
    if (answer == -1)
        return TRUE;  // the control finished the command
    if (runtime.commandConsumed || !::IsWindow(self))
    {
        *handled = TRUE;
        return TRUE;
    }
    return FALSE;
}

BOOL CAppView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    BOOL handled = FALSE;
    if (ReflectCommand(wParam, lParam, &handled))
        return handled;
    return CScrollView::OnCommand(wParam, lParam);
}
