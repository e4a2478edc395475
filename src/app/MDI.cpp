/*
 * A child window of the MDI frame that chooses whether it opens maximized and passes its shortcut
 * and help messages on to the framework host.
 */
#include "app/MDI.h"

#include "app/FrameworkHost.h"
#include "platform/gui/SystemInfo.h"

IMPLEMENT_DYNCREATE(CMDI, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CMDI, CMDIChildWnd)
    ON_COMMAND(ID_SHORTCUT_LIST, OnShortcutList)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

BOOL CMDI::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    CWnd* main = cs.parent ? cs.parent : AfxGetMainWnd();
    CMDIFrameWnd* frame = main && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(main) : nullptr;
    BOOL maximized = FALSE;
    // The first child, and one opened while the active child is maximized, start maximized; beside
    // a normal child the style stays as it is.
    if (!frame || !frame->MDIGetActive(&maximized) || maximized)
        cs.style |= WS_MAXIMIZE;
    return TRUE;
}

void CMDI::OnShortcutList()
{
    GetFrameworkHost().ShowShortcutMenu(m_nHelpId, this);
}

LRESULT CMDI::OnCommandHelp(WPARAM, LPARAM lParam)
{
    if (!AfxGetApp())
        return 0;
    CFrameworkHost& host = GetFrameworkHost();
    if (lParam)
    {
        host.Help(static_cast<DWORD>(lParam), 1);
        return 1;
    }
    // A context of 0 means no topic: with m_nHelpId 0x81 the first branch gives 0x20081, with -1
    // it gives 0, which leads to Help(0, 3).
    DWORD context = 0;
    if (GetHelpId() < 0xE002)
        context = m_nHelpId == -1 ? 0 : static_cast<DWORD>(m_nHelpId) + 0x20000;
    else
        context = GetHelpId() + 0x10000;
    if (context)
        host.Help(context, 1);
    else
        host.Help(0, 3);
    return 1;
}
