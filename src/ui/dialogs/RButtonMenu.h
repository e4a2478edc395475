#pragma once

// The one right-button menu of the program. The window that is clicked prepares it at the
// click point (GetRButtonMenu), adds its entries, lets its ancestors add theirs
// (SendToAncestors sends CPM_BUILDMENU up the parents until one answers non-zero) and shows it
// (TrackMenu). Each entry has an internal command id 35280 + i; a hidden command window gets
// the chosen one and sends WM_COMMAND with the entry's value to the entry's target window, so
// targets handle menu entries in their message maps like any command.

#include "platform/gui/Menu.h"
#include "platform/gui/Wnd.h"

#include <memory>
#include <vector>

inline constexpr UINT kRButtonFirstCommand = 35280;  // 0x89D0
inline constexpr int kRButtonMaxEntries = 48;
inline constexpr int kRButtonNotPrepared = 35328;    // the count before the first preparation

// The standard edit commands.
inline constexpr UINT ID_EDIT_CLEAR = 57632;
inline constexpr UINT ID_EDIT_COPY = 57634;
inline constexpr UINT ID_EDIT_CUT = 57635;
inline constexpr UINT ID_EDIT_PASTE = 57637;
inline constexpr UINT ID_EDIT_UNDO = 57643;

// Receives the chosen command of the shared menu.
class CRBMCommandWnd : public CWnd
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CRButtonMenu : public CWnd
{
public:
    CRButtonMenu();
    ~CRButtonMenu() override;

    void AddItem(const char* text, int value, bool enabled = true, CWnd* target = nullptr, UINT flags = 0);
    void AddSeparator();
    // A separator when there are entries, then cut, copy, paste, delete and (unless undoState
    // is -1) undo, enabled as the edit's state allows.
    void AddEditCommands(CWnd* target, bool editable, bool hasSelection, int undoState);
    // Shows the menu at the prepared point when it has entries.
    void TrackMenu();
    bool HasItems() const { return menu.GetSafeHmenu() && menu.GetMenuItemCount() > 0; }
    // Routes an internal command id to its entry's target; false when it is none of the menu's.
    bool RouteCommand(UINT id);

    CMenu menu;
    bool shown = false;
    int x = 0;
    int y = 0;
    CWnd* defaultTarget = nullptr;
    int count = kRButtonNotPrepared;
    HWND targets[kRButtonMaxEntries] = {};
    int values[kRButtonMaxEntries] = {};
    std::unique_ptr<CRBMCommandWnd> commandWnd;

private:
    friend CRButtonMenu* GetRButtonMenu(CWnd* window, int x, int y);
    void Prepare(CWnd* window, int clientX, int clientY);
    bool m_tracking = false;
    std::vector<HMENU> m_retired;  // popups detached while they were being shown
};

// Prepares the shared menu for the window at a point in its client coordinates.
CRButtonMenu* GetRButtonMenu(CWnd* window, int x, int y);
// The shared menu as it is (null before the first preparation); for tests.
CRButtonMenu* PeekRButtonMenu();
// CPM_BUILDMENU to the parents of the window until one answers non-zero.
void SendToAncestors(CWnd* window, WPARAM wParam, LPARAM lParam);
// Appends the text with its single '&' removed ("&&" and a final '&' stay); id -1 appends a
// separator.
BOOL AppendMenuText(CMenu* menu, UINT id, const char* text, UINT flags = 0);
CString StripMenuMnemonics(const char* text);
