#include "platform/gui/CmdUI.h"

#include "platform/gui/Menu.h"
#include "platform/gui/WndImpl.h"

#include <wx/app.h>
#include <wx/window.h>

#include <vector>

namespace {

std::vector<HWND> VisibleDialogs();

} // namespace

void CCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    else if (m_pOther && m_pOther->IsWindowEnabled() != (on ? TRUE : FALSE))
        m_pOther->EnableWindow(on);
}

void CCmdUI::SetCheck(int check)
{
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    else if (m_pOther)
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

void CCmdUI::SetText(const char* text)
{
    if (m_pOther)
        m_pOther->SetWindowText(text);
}

BOOL CCmdUI::DoUpdate(CWnd* target, BOOL disableIfNoHandler)
{
    m_bEnableChanged = FALSE;
    // The query travels the target's command route (a frame passes it to its view and
    // document), so the handler may sit on any target of the route.
    if (target && target->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr))
        return TRUE;
    if (disableIfNoHandler && !m_bEnableChanged)
        Enable(FALSE);
    return FALSE;
}

void UpdateDialogControls(CWnd* dialog, CWnd* target, BOOL disableIfNoHandler)
{
    if (!dialog || !target)
        return;
    std::vector<HWND> children;
    for (CWnd* c = dialog->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
        children.push_back(c->m_hWnd);
    for (HWND h : children)
    {
        CWnd* c = CWnd::FromHandle(h);
        int id = c ? c->GetDlgCtrlID() : 0;
        if (!c || id == 0 || id == -1 || (id & 0xFFFF) == 0xFFFF)
            continue;
        CCmdUI ui;
        ui.m_nID = static_cast<UINT>(id);
        ui.m_pOther = c;
        // Only push buttons go grey without a handler; other controls are data, not commands.
        WndData* d = FindWndData(h);
        bool button = d && d->kind == WndKind::PushButton;
        ui.DoUpdate(target, disableIfNoHandler && button);
    }
}

void UpdateMenuCommands(CMenu* menu, CWnd* target)
{
    if (!menu || !target)
        return;
    int count = menu->GetMenuItemCount();
    for (int i = 0; i < count; ++i)
    {
        if (CMenu* sub = menu->GetSubMenu(i))
        {
            UpdateMenuCommands(sub, target);
            continue;
        }
        UINT id = menu->GetMenuItemID(i);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        CCmdUI ui;
        ui.m_nID = id;
        ui.m_pMenu = menu;
        ui.m_nIndex = static_cast<UINT>(i);
        ui.DoUpdate(target, FALSE);
    }
}

namespace {

std::vector<HWND> VisibleDialogs()
{
    std::vector<HWND> out;
    for (wxWindow* top : wxTopLevelWindows)
    {
        std::vector<wxWindow*> pending{top};
        while (!pending.empty())
        {
            wxWindow* w = pending.back();
            pending.pop_back();
            if (!w->IsShown())
                continue;
            if (WndData* d = FindWndDataWx(w); d && d->kind == WndKind::Dialog && !d->destroying)
                out.push_back(d->hwnd);
            for (wxWindow* c : w->GetChildren())
                if (!c->IsTopLevel())
                    pending.push_back(c);
        }
    }
    return out;
}

} // namespace

void RunIdleCommandUpdate()
{
    for (HWND h : VisibleDialogs())
        if (IsWindow(h))
            ::SendMessage(h, WM_IDLEUPDATECMDUI, TRUE, 0);
}

void EnsureIdleCommandUpdate()
{
    static bool bound = false;
    if (bound || !wxTheApp)
        return;
    bound = true;
    wxTheApp->Bind(wxEVT_IDLE, [](wxIdleEvent& e) {
        e.Skip();
        RunIdleCommandUpdate();
    });
}
