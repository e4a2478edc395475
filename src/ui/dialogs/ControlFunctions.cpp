#include "ui/dialogs/ControlFunctions.h"

#include "ui/dialogs/CoolControls.h"
#include "ui/dialogs/WindowFunctions.h"

bool IsPushButton(CWnd* window)
{
    if (!window || !window->IsWindow() || !IsWindowOfClass(window, "button"))
        return false;
    DWORD type = window->GetStyle() & 0xF;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

int FindFreeControlId(CWnd* dialog)
{
    if (!dialog)
        return -1;
    for (int id = 20001; id <= 65534; ++id)
        if (!dialog->GetDlgItem(id))
            return id;
    return -1;
}

CWnd* RecreateEditMultiline(CWnd* control)
{
    if (!control || !control->IsWindow())
        return control;
    CWnd* parent = control->GetParent();
    if (!parent)
        return control;
    CString className = control->GetWindowClassName();
    CString text;
    control->GetWindowText(text);
    DWORD style = control->GetStyle() | ES_MULTILINE | ES_AUTOVSCROLL;
    DWORD exStyle = control->GetExStyle();
    CRect r;
    control->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    int id = control->GetDlgCtrlID();
    HWND previous = control->GetWindow(GW_HWNDPREV) ? control->GetWindow(GW_HWNDPREV)->m_hWnd : nullptr;
    HWND next = control->GetWindow(GW_HWNDNEXT) ? control->GetWindow(GW_HWNDNEXT)->m_hWnd : nullptr;
    HWND parentHandle = parent->m_hWnd;
    control->DestroyWindow();
    HWND created = CreateWindowEx(exStyle, className, text, style, r.left, r.top, r.Width(), r.Height(), parentHandle, id);
    CWnd* wnd = CWnd::FromHandle(created);
    if (!wnd)
        return nullptr;
    GetCtrlManager().AddControl(created);
    if (CWnd* after = CWnd::FromHandle(previous))
        wnd->SetWindowPos(after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    else if (next)
        wnd->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);  // first again
    return wnd;
}
