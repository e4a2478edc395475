#pragma once

// What the application framework asks of the main frame, the navigator and the application
// object. Those parts of the program install one host that answers for them; until they do,
// the default host answers with nothing done, false or null.

#include "platform/gui/CmdUI.h"
#include "platform/gui/Wnd.h"

class CView;

// One panel of the navigator: the page list a page view belongs to.
class CNavigatorPanel
{
public:
    virtual ~CNavigatorPanel() = default;
    virtual BOOL SelectPage(const char* pagePath) = 0;
    virtual BOOL SelectNextVisible() = 0;
    virtual BOOL SelectPreviousSelectable() = 0;
    virtual BOOL IsAtFirstPage() = 0;
    virtual BOOL IsAtLastPage() = 0;
};

class CFrameworkHost
{
public:
    virtual ~CFrameworkHost() = default;

    // ---- Main frame ------------------------------------------------------------------------
    // Whether the main frame has the command and, through ui, its state; false when unknown.
    virtual BOOL QueryCommand(UINT commandId, CCmdUI* ui) { (void)commandId; (void)ui; return FALSE; }
    // The shortcut list of the help id for the window.
    virtual BOOL ShowShortcutMenu(int helpId, CWnd* wnd) { (void)helpId; (void)wnd; return FALSE; }
    // The main accelerators translate the key message into a command; true when one did.
    virtual BOOL TranslateMainAccelerator(MSG* msg) { (void)msg; return FALSE; }
    virtual void ResetNavigatorSelection() {}
    // Set while the main frame handles an application-level activation change.
    virtual BOOL IsAppActivationChanging() { return FALSE; }
    // The main window's width, for the header gradient; 0 when there is none.
    virtual int GetMainWindowWidth() { return 0; }

    // ---- Navigator -------------------------------------------------------------------------
    virtual BOOL ShowPanel(int navigatorNumber, BOOL show, int viewIndex)
    {
        (void)navigatorNumber; (void)show; (void)viewIndex;
        return FALSE;
    }
    virtual BOOL SelectPageInPanel(int navigatorNumber, const char* pagePath, BOOL open)
    {
        (void)navigatorNumber; (void)pagePath; (void)open;
        return FALSE;
    }
    virtual CNavigatorPanel* GetPanel(int navigatorNumber) { (void)navigatorNumber; return nullptr; }
    virtual BOOL IsNavigatorBarVisible() { return FALSE; }
    virtual BOOL NavigatorBarHasFocus() { return FALSE; }
    virtual void FocusNavigatorBar() {}
    virtual void CancelNavigatorShowDelay() {}
    virtual void ClearNavigationLock() {}
    // Posts 0x93E to the bar, so that it looks again at its visibility.
    virtual void PostNavigatorVisibilityCheck() {}
    // The view number (0 to 99) of the page "Min sida" in the navigator tree; -1 without one.
    virtual int GetInfolineViewNumber() { return -1; }

    // ---- Application -----------------------------------------------------------------------
    virtual void Help(DWORD data, UINT command) { (void)data; (void)command; }
    // The part colour for (navigator number, part), as a colour id of the application support
    // object (10011, 5, 1004 or 1005).
    virtual int GetPartColourId(int navigatorNumber, int part);
};

// The installed host (not owned); null goes back to the default host. Answers the previous one.
CFrameworkHost* SetFrameworkHost(CFrameworkHost* host);
CFrameworkHost& GetFrameworkHost();
