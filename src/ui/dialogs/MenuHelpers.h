#pragma once

// Helpers that edit menus by command id (the main window's menus use them), the main frame's
// part in them, the hover record of the controls (CFrameHook) and the names of the printer the
// program prints on.

#include "platform/gui/Menu.h"
#include "platform/gui/Wnd.h"

// What the main frame offers the menu helpers; the main frame implements it. Without a main
// frame that does, the helpers answer false, show menus at the cursor and update nothing.
class CPMainFrameMenus
{
public:
    virtual ~CPMainFrameMenus() = default;
    virtual bool IsActiveChildMaximized() = 0;
    // The frame's command-state update over a menu (enable and check as its handlers say).
    virtual void UpdateMenuCommandStates(CMenu* menu) = 0;
    // The screen rectangle of the toolbar's button with the command; false when it has none.
    virtual bool GetToolbarButtonRect(CWnd* toolbar, UINT command, RECT* screenRect) = 0;
};

// Positions are 0-based within one menu; -1 when not found.
int FindMenuItem(CMenu* menu, UINT id, CMenu** holder);
int FindPopupByFirstItem(CMenu* menu, UINT id, CMenu** parent);
int FindMenuPosition(CMenu* menu, UINT id);
HMENU GetMenuContaining(CMenu* menu, UINT id);
bool IsPopupOf(CMenu* menu, CMenu* popup);
// id -1: a separator; fromResource: the menu resource id as a popup titled text; else an item.
BOOL InsertMenuEntry(CMenu* menu, int position, UINT id, const char* text, bool fromResource);
// The entry at the position becomes an item (or a popup from the menu resource) that keeps the
// old text unless a text is given.
BOOL ReplaceMenuEntry(CMenu* menu, int position, UINT id, const char* text, bool fromResource);
BOOL InsertBeforePopup(CMenu* menu, UINT firstItemId, UINT id, const char* text, bool fromResource);
BOOL ReplacePopup(CMenu* menu, UINT firstItemId, UINT id, const char* text, bool fromResource);
BOOL SetEntryText(CMenu* menu, UINT firstItemId, const char* text);
BOOL DeleteMenuItem(CMenu* menu, UINT id);
BOOL DeletePopupByFirstItem(CMenu* menu, UINT firstItemId);
void DeleteAllEntries(CMenu* menu);
BOOL EnableMenuItemById(CMenu* menu, UINT id, bool enable);
BOOL EnablePopupByFirstItem(CMenu* menu, UINT firstItemId, bool enable);
// Every entry of the menu resource by text and id; its popups become separators.
BOOL AppendMenuResource(CMenu* menu, UINT resourceId);
// Copies of all entries (popups recursively), then the main frame's command-state update.
BOOL CopyMenu(CMenu* source, CMenu* target);
bool IsOwnerDrawEntry(CMenu* menu, int position);
// Separators at the start, at the end and after another separator, in every popup too.
void RemoveRedundantSeparators(CMenu* menu);
bool IsActiveChildMaximized();
// Shows the menu (TPM_LEFTBUTTON) at the cursor when the cursor lies on the toolbar's button
// 32810, else at that button's centre; the commands go to window.
void TrackFromToolbarButton(CMenu* menu, CWnd* toolbar, CWnd* window);

// The main window's two menu edits: the English annual report entry before item 33035, and
// a new text for item 33155.
BOOL InsertEnglishReportItem(CMenu* menu);
BOOL SetReportItemText(CMenu* menu, const char* text);

// A menu that may hand its work to another one.
class CPMenu : public CMenu
{
public:
    // An empty popup.
    CPMenu();
    // A popup filled from a menu resource (the program's is 54).
    explicit CPMenu(UINT resourceId);
    // Only the delegate; the operations act on it.
    explicit CPMenu(CMenu* delegate);

    int GetItemCount() const;
    BOOL Append(UINT flags, UINT_PTR id, const char* text);
    BOOL AppendResource(UINT resourceId);
    BOOL Track(UINT flags, int x, int y, CWnd* window);

    CMenu* delegate = nullptr;
};
inline constexpr UINT kProgramPopupMenu = 54;

// The one record of the control under the mouse. Setting a new hot window only records it:
// messages waiting for the previous one (a posted click, keys, timers) are kept. (The window
// hooks of the controls library are a class of their own, CSubclassWnd; this record needs none.)
class CFrameHook
{
public:
    virtual ~CFrameHook() = default;
    void SetHotWindow(CWnd* window);
    CWnd* GetHotWindow() const;
};
CFrameHook& GetFrameHook();

// The driver, device and port names of the printer the program prints on (the one chosen for
// the program, else the default printer); nothing is written when there is none.
void GetPrinterNames(CString* driver, CString* device, CString* port);
