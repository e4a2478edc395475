#pragma once

// Menus and popup menus with command ids. A chosen entry reaches its window as WM_COMMAND with
// the entry's id (posted after the menu has closed), or is returned with TPM_RETURNCMD.

#include "platform/gui/Wnd.h"

#include <functional>

class wxMenu;
struct HMENU__;
using HMENU = HMENU__*;

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
// Accepted for the year lists that centre on the current year; the menu opens at the point.
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;
inline constexpr UINT kMenuItemNotFound = 0xFFFFFFFFu;

class CMenu
{
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL CreatePopupMenu();
    BOOL CreateMenu() { return CreatePopupMenu(); }
    // A new menu with the entries of the menu resource (Resources.h); false when there is none.
    BOOL LoadMenu(UINT resourceId);
    BOOL DestroyMenu();
    HMENU GetSafeHmenu() const { return reinterpret_cast<HMENU>(m_menu); }
    BOOL Attach(HMENU menu);
    HMENU Detach();
    static CMenu* FromHandle(HMENU menu);

    // MF_OWNERDRAW: text is the entry's item data string, which the menu shows as its text.
    // idOrSubmenu is the command id, or for MF_POPUP the handle of the submenu, which the menu
    // then owns (detach the submenu's CMenu object).
    BOOL AppendMenu(UINT flags, UINT_PTR idOrSubmenu = 0, const char* text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu = 0, const char* text = nullptr);
    BOOL DeleteMenu(UINT position, UINT flags);
    BOOL RemoveMenu(UINT position, UINT flags) { return DeleteMenu(position, flags); }
    // The previous state (MF_GRAYED / MF_CHECKED), kMenuItemNotFound when there is no such item.
    UINT EnableMenuItem(UINT item, UINT enable);
    UINT CheckMenuItem(UINT item, UINT check);
    UINT GetMenuState(UINT item, UINT flags) const;
    int GetMenuItemCount() const;
    // The command id at a position; 0 for a separator, -1 (as UINT) for a submenu or none.
    UINT GetMenuItemID(int position) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    CMenu* GetSubMenu(int position) const;
    // Changes the text of the entry (an item or a popup) in place.
    BOOL SetMenuText(UINT item, UINT flags, const char* text);

    // Shows the menu at the screen point for the window; with TPM_RETURNCMD returns the chosen
    // id (0 when nothing was chosen), otherwise posts WM_COMMAND to the window and returns TRUE.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* wnd, const RECT* ignored = nullptr);

    wxMenu* GetWx() const { return m_menu; }

private:
    wxMenu* m_menu = nullptr;
    bool m_temporary = false;
};

// The wx item id of a command id and back (wx keeps ids below 0x7FFF; the upper commands are
// folded into its negative range); for windows that make wx menus and tool bars themselves.
int CommandToWxMenuId(UINT command);
UINT CommandFromWxMenuId(int id);

// For tests: answers TrackPopupMenu instead of the user, with the id to choose (0: none).
void SetPopupMenuHook(std::function<UINT(CMenu& menu, CWnd* wnd)> hook);
