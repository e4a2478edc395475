#pragma once

// What the standard controls do besides their plain widget: the dialog codes a control answers
// to WM_GETDLGCODE, the drawing actions of owner-drawn buttons, and the ways the program closes
// an edit to every input but its own key filter and draws its validation marks.

#include "platform/gui/Wnd.h"

// WM_GETDLGCODE answers. A focus window answering DLGC_WANTALLKEYS gets Enter and Escape as its
// own WM_KEYDOWN and WM_CHAR instead of the dialog's default button and IDCANCEL.
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

// WM_DRAWITEM actions besides ODA_DRAWENTIRE, and the default-button state.
inline constexpr UINT ODA_SELECT = 2;
inline constexpr UINT ODA_FOCUS = 4;
inline constexpr UINT ODS_DEFAULT = 0x0020;

// Asked of an edit's object whenever the edit is drawn: bit 0 a warning mark (a green
// triangle in the top-left corner), bit 1 an error mark (a red one in the top-right corner).
// The default answer is 0.
inline constexpr UINT WM_QUERYCORNERMARKS = 0x03F1;

// An edit whose program filters every key: the widget's own context menu, the middle-button
// paste of the primary selection and text dropped with the mouse are closed, so text enters only
// as WM_CHAR and through the program's own commands.
void SetEditInputFiltered(HWND edit, bool filtered);
bool IsEditInputFiltered(HWND edit);

// A check box or radio button whose caption keeps the normal text colour while it is disabled
// (the box or circle is still drawn greyed).
void SetCaptionReadableWhenDisabled(HWND button, bool readable);

// The owner-drawn button's pressed look (BM_SETSTATE keeps it too), and the changes its next
// paint draws (ODA_SELECT and ODA_FOCUS bits; none for a plain repaint); for tests.
bool IsOwnerDrawButtonPressed(HWND button);
UINT GetOwnerDrawPendingChanges(HWND button);
