#pragma once

// Command update: before a command's user interface is shown (a dialog control, a menu
// entry), the command's update handler (ON_UPDATE_COMMAND_UI) may enable, check or rename it
// through a CCmdUI. While the event loop is idle, every visible dialog receives
// WM_IDLEUPDATECMDUI, which dialogs answer with UpdateDialogControls.

#include "platform/gui/Wnd.h"

class CMenu;

class CCmdUI
{
public:
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetText(const char* text);
    void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }
    // Runs the target's update handler for m_nID; true when it has one.
    BOOL DoUpdate(CWnd* target, BOOL disableIfNoHandler);

    UINT m_nID = 0;
    CWnd* m_pOther = nullptr;     // the control, for a dialog control
    CMenu* m_pMenu = nullptr;     // the menu, for a menu entry
    UINT m_nIndex = 0;            // the entry's position in m_pMenu
    BOOL m_bEnableChanged = FALSE;
};

// The code of update entries inside the WM_COMMAND entries of a message map.
inline constexpr UINT CN_UPDATE_COMMAND_UI = 0xFFFF;

// void fn(CCmdUI*)
#define ON_UPDATE_COMMAND_UI(id, fn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(id), \
     AFX_THUNK(AFX_SELF->fn(reinterpret_cast<CCmdUI*>(c_.lParam)); return 0;)},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(idLast), \
     AFX_THUNK(AFX_SELF->fn(reinterpret_cast<CCmdUI*>(c_.lParam)); return 0;)},

// Runs the update handlers of target for every child control of dialog that has an id; with
// disableIfNoHandler, push buttons without a handler are disabled.
void UpdateDialogControls(CWnd* dialog, CWnd* target, BOOL disableIfNoHandler);
// Runs the update handlers of target for every command entry of the menu (recursively).
void UpdateMenuCommands(CMenu* menu, CWnd* target);

// The idle pass: WM_IDLEUPDATECMDUI (wParam TRUE) to every visible dialog. Bound to the
// event loop once by the first dialog; tests may run it directly.
void EnsureIdleCommandUpdate();
void RunIdleCommandUpdate();
