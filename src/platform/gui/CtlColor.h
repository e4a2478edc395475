#pragma once

// Colour negotiation. GTK draws the standard controls itself, so the layer asks for a
// control's colours instead of waiting to be asked while painting: when a control is created,
// gains or loses the focus, is enabled or disabled, or is invalidated, its parent receives the
// WM_CTLCOLOR message of the control's kind with a device context and the control's window,
// and the text colour left on that context and the colour of the solid brush answered go to the
// widget. No answer, a null brush or the stock NULL_BRUSH leave the theme's colours, and push
// buttons always keep the theme's look. A dialog asks itself with WM_CTLCOLORDLG.
//
// Reflection: a WM_CTLCOLOR* or WM_DRAWITEM that the parent leaves to the default goes on to the
// control's own reflected handler (ON_WM_CTLCOLOR_REFLECT, CButton::DrawItem).

#include "platform/gdi/DC.h"
#include "platform/gui/Wnd.h"

inline constexpr UINT CTLCOLOR_MSGBOX = 0;
inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 5;
inline constexpr UINT CTLCOLOR_SCROLLBAR = 4;
inline constexpr UINT CTLCOLOR_STATIC = 6;

// Reflected messages: the control receives WM_REFLECT_BASE + the message its parent left.
inline constexpr UINT WM_REFLECT_BASE = 0xBC00;
inline constexpr UINT WM_CTLCOLOR = 0x0019;  // the reflected colour message: wParam HDC, lParam kind

// The kind of a WM_CTLCOLOR* message (CTLCOLOR_EDIT for WM_CTLCOLOREDIT ...), -1 for others.
int CtlColorKindOfMessage(UINT message);
// The WM_CTLCOLOR* message of a kind, 0 for none.
UINT CtlColorMessageOfKind(int kind);
// Asks the control's colours now, as the layer does at the moments above.
void PushControlColours(HWND control);
// Asks for the window and every descendant (a dialog after its initialisation).
void PushColoursOfTree(HWND root);
// The colours the last push gave the widget; false when it shows the theme's colours.
bool GetPushedColours(HWND control, COLORREF* text, COLORREF* background);

// A control that paints its own text (a link) shows it in this colour, underlined or not, over
// the theme's background.
void SetControlTextLook(HWND control, COLORREF text, bool underline);

// Message-map entries.
// HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) for every WM_CTLCOLOR* message.
#define AFX_CTLCOLOR_ENTRY(msg, kind) \
    {msg, 0, 0, 0, \
     AFX_THUNK(CDC dc_; dc_.Attach(reinterpret_cast<HDC>(c_.wParam)); \
               HBRUSH b_ = AFX_SELF->OnCtlColor(&dc_, MessageMapWndFromHandle(c_.lParam), kind); dc_.Detach(); \
               return reinterpret_cast<LRESULT>(b_);)},
#define ON_WM_CTLCOLOR() \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORMSGBOX, CTLCOLOR_MSGBOX) \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLOREDIT, CTLCOLOR_EDIT) \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX) \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORBTN, CTLCOLOR_BTN) \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORDLG, CTLCOLOR_DLG) \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR) \
    AFX_CTLCOLOR_ENTRY(WM_CTLCOLORSTATIC, CTLCOLOR_STATIC)
// HBRUSH CtlColor(CDC* dc, UINT kind) of the control itself; null leaves the default.
#define ON_WM_CTLCOLOR_REFLECT() \
    {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, \
     AFX_THUNK(CDC dc_; dc_.Attach(reinterpret_cast<HDC>(c_.wParam)); \
               HBRUSH b_ = AFX_SELF->CtlColor(&dc_, static_cast<UINT>(c_.lParam)); dc_.Detach(); \
               return reinterpret_cast<LRESULT>(b_);)},
// void DrawItem(DRAWITEMSTRUCT*) of the control itself.
#define ON_WM_DRAWITEM_REFLECT() \
    {WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, \
     AFX_THUNK(AFX_SELF->DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(c_.lParam)); return TRUE;)},
