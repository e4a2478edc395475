#pragma once

// Private window messages of the application framework, with the values every window of the
// program shares.

#include "platform/gui/Messages.h"

inline constexpr UINT WM_TABPAGE_CHANGING = 0x907;   // 0 lets the tab change go ahead
inline constexpr UINT WM_TABPAGE_CHANGED = 0x908;
inline constexpr UINT WM_TABPAGE_FOCUS = 0x909;
inline constexpr UINT WM_AFTER_INITIALUPDATE = 0x934;
inline constexpr UINT WM_REACTIVATE_AND_ASK = 0x93B;
inline constexpr UINT WM_NAVBAR_CHECKVISIBLE = 0x93E;
inline constexpr UINT WM_CLOSINGDATA_CHANGED = 0x948;
inline constexpr UINT WM_MAYCLOSE_ALL = 0x964;      // to the main frame
inline constexpr UINT WM_MAYCLOSE_CHILD = 0x965;    // to an MDI child; 0 refuses
inline constexpr UINT WM_MAYCLOSE_VIEW = 0x966;     // to a view; 0 refuses

// "Visa en lista över snabbvalstangenter": the shortcut list of the window's help id.
inline constexpr UINT ID_SHORTCUT_LIST = 32810;
