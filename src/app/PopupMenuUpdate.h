#pragma once

// The command-update pass of a pop-up menu that opens: every command item is enabled and
// checked by its update rule on the frame's command route, or else by the page shown in the
// active dialog view; a command nobody handles is disabled. A sub-menu item is enabled while
// any command inside it is.

class CAppMainFrame;
class wxMenu;

// The commands of the right-button menus, which their own windows update.
inline constexpr unsigned kRightButtonMenuFirst = 35280;
inline constexpr unsigned kRightButtonMenuLast = 35327;

void UpdatePopupMenu(CAppMainFrame* frame, wxMenu* menu);
