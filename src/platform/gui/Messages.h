/*
 * Supplies the Win32 message vocabulary as compile-time constants, so that code can send and match
 * messages by the numbers Windows uses. Message map entries store these values, and control
 * procedures such as OwnerDrawButtonProc switch on them. Numbers are not unique across groups:
 * notification codes of different controls coincide, and so do messages counted from WM_USER, so a
 * value has meaning only together with the window or message it came with. The standard button ids
 * are macros, so that another header's definitions can be detected.
 */
#pragma once

// Window messages, notification codes, command ids and key codes with their numbers, so that
// code written against them keeps comparing with the familiar values.

#include "platform/gui/WinTypes.h"

// ---- Window messages --------------------------------------------------------------------------
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETREDRAW = 0x000B;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
// In Win32 the length leaves out the terminating null, so a buffer for WM_GETTEXT needs one more
// character.
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
// A nonzero answer means the background has been erased.
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_SETCURSOR = 0x0020;
// Goes to the parent, not to the control: wParam is the control id and lParam the address of a
// DRAWITEMSTRUCT, as COwnerDrawButton::SendDraw fills it.
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
// lParam points to an NMHDR or to a larger structure that begins with one, so the receiver checks
// the code before casting to the larger type.
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_CONTEXTMENU = 0x007B;
inline constexpr UINT WM_SETICON = 0x0080;
// In Win32 the last message a window gets, after WM_DESTROY and after its children are gone.
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_NCPAINT = 0x0085;
// The order is not numeric from here on. Search the whole list before adding a number, since two
// equal values in one switch do not compile.
inline constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
// The answer is a set of DLGC_ bits by which a dialog decides which keys to leave to the control
// and whether it can be the default button.
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
// In Win32, keys pressed together with Alt, and F10, come here instead of WM_KEYDOWN.
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_INITDIALOG = 0x0110;
// wParam packs the id in the low word and the notification code in the high word: 0x00010064 is
// code 1 from control 100.
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_INITMENUPOPUP = 0x0117;
inline constexpr UINT WM_VKEYTOITEM = 0x002E;
inline constexpr UINT WM_CHARTOITEM = 0x002F;
inline constexpr UINT WM_ENTERIDLE = 0x0121;
// The control colour messages run without a gap up to WM_CTLCOLORSTATIC, so a range test covers
// them, and subtracting this value gives an index: 0x0138 - 0x0132 = 6.
inline constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr UINT WM_CTLCOLORBTN = 0x0135;
inline constexpr UINT WM_CTLCOLORDLG = 0x0136;
inline constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
inline constexpr UINT WM_CANCELMODE = 0x001F;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
// In Win32 this replaces the second WM_LBUTTONDOWN of a double click, so a control that wants
// every press handles both, as OwnerDrawButtonProc does.
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
// Unlike the button messages, Win32 gives screen coordinates here, and the signed high word of
// wParam holds the turn, 120 for one notch.
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_PARENTNOTIFY = 0x0210;
inline constexpr UINT WM_EXITMENULOOP = 0x0212;
inline constexpr UINT WM_CAPTURECHANGED = 0x0215;
inline constexpr UINT WM_MOUSELEAVE = 0x02A3;
inline constexpr UINT WM_CUT = 0x0300;
inline constexpr UINT WM_COPY = 0x0301;
inline constexpr UINT WM_PASTE = 0x0302;
inline constexpr UINT WM_CLEAR = 0x0303;
inline constexpr UINT WM_UNDO = 0x0304;
inline constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;  // sent to visible dialogs when the event loop is idle
inline constexpr UINT WM_COMMANDHELP = 0x0365;
// Numbers from here are private to a window class: DM_SETDEFID and PBM_SETRANGE are both 0x0401
// and differ only by the window that receives them.
inline constexpr UINT WM_USER = 0x0400;

// WM_SETICON's kinds, WM_NCHITTEST's client answer, WM_DRAWITEM's menu kind.
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;
inline constexpr LRESULT HTCLIENT = 1;
inline constexpr UINT ODT_MENU = 1;
inline constexpr UINT ODT_LISTBOX = 2;
// WM_ACTIVATE's states and WM_SYSCOMMAND's close command.
inline constexpr UINT WA_INACTIVE = 0;
inline constexpr UINT WA_ACTIVE = 1;
inline constexpr UINT WA_CLICKACTIVE = 2;
// Win32 keeps the low four bits of WM_SYSCOMMAND's wParam for itself, so mask before comparing:
// 0xF063 & 0xFFF0 is 0xF060.
inline constexpr UINT SC_CLOSE = 0xF060;
// Start of the application's own messages, clear of the WM_USER range that controls use for
// theirs.
inline constexpr UINT WM_APP = 0x8000;

// Dialog messages.
inline constexpr UINT DM_GETDEFID = WM_USER + 0;
inline constexpr UINT DM_SETDEFID = WM_USER + 1;
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
// Stands in the high word of DM_GETDEFID's answer when there is a default button: for id 1 the
// answer is 0x534B0001, and 0 means none.
inline constexpr UINT DC_HASDEFID = 0x534B;

// ---- Control messages -------------------------------------------------------------------------
inline constexpr UINT EM_GETSEL = 0x00B0;
// In Win32 a start of 0 with an end of -1 selects the whole text.
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
inline constexpr UINT EM_GETLINECOUNT = 0x00BA;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
// A second name for the same number, so the two cannot both be case labels in one switch.
inline constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
inline constexpr UINT EM_CANUNDO = 0x00C6;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;
inline constexpr UINT EM_POSFROMCHAR = 0x00D6;

inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_SETSTATE = 0x00F3;
inline constexpr UINT BM_SETSTYLE = 0x00F4;
inline constexpr UINT BM_CLICK = 0x00F5;

inline constexpr UINT STM_SETICON = 0x0170;

inline constexpr UINT CB_GETEDITSEL = 0x0140;
inline constexpr UINT CB_LIMITTEXT = 0x0141;
inline constexpr UINT CB_SETEDITSEL = 0x0142;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
// The answer is CB_ERR when nothing is selected, so test it before using it as an index.
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_FINDSTRING = 0x014C;
inline constexpr UINT CB_SELECTSTRING = 0x014D;
// In Win32 a selection made by message sends no CBN_SELCHANGE; code that relies on the handler has
// to call it itself.
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;
// CB_ERR cannot be told apart from a stored value of -1.
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;
inline constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
// Matches the whole string, where CB_FINDSTRING accepts an item that merely begins with it.
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;

inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_INSERTSTRING = 0x0181;
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
// For lists with multiple selection; LB_SETCURSEL is the one for single selection.
inline constexpr UINT LB_SETSEL = 0x0185;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETSEL = 0x0187;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_SELECTSTRING = 0x018C;
inline constexpr UINT LB_GETTOPINDEX = 0x018E;
inline constexpr UINT LB_FINDSTRING = 0x018F;
inline constexpr UINT LB_GETSELCOUNT = 0x0190;
inline constexpr UINT LB_SETTOPINDEX = 0x0197;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
inline constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
inline constexpr UINT LB_SETCARETINDEX = 0x019E;
inline constexpr UINT LB_GETCARETINDEX = 0x019F;
inline constexpr UINT LB_GETITEMRECT = 0x0198;
inline constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
inline constexpr UINT LB_GETITEMHEIGHT = 0x01A1;

inline constexpr UINT SBM_SETPOS = 0x00E0;
inline constexpr UINT SBM_GETPOS = 0x00E1;
inline constexpr UINT SBM_SETRANGE = 0x00E2;
inline constexpr UINT SBM_GETRANGE = 0x00E3;

// Packs both limits into 16-bit halves of lParam; PBM_SETRANGE32 takes them in full as wParam and
// lParam.
inline constexpr UINT PBM_SETRANGE = WM_USER + 1;
inline constexpr UINT PBM_SETPOS = WM_USER + 2;
inline constexpr UINT PBM_DELTAPOS = WM_USER + 3;
inline constexpr UINT PBM_SETSTEP = WM_USER + 4;
inline constexpr UINT PBM_STEPIT = WM_USER + 5;
inline constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
inline constexpr UINT PBM_GETPOS = WM_USER + 8;

// Base of the tab control's numbers: TCM_GETCURSEL is 0x1300 + 11 = 0x130B.
inline constexpr UINT TCM_FIRST = 0x1300;
inline constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
inline constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
inline constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
inline constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
inline constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
// Items are inserted and read through CTabCtrl, which passes the text in the call.

// ---- Notification codes -----------------------------------------------------------------------
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT BN_DOUBLECLICKED = 5;
inline constexpr UINT BN_SETFOCUS = 6;
inline constexpr UINT BN_KILLFOCUS = 7;

// Edit codes begin at 0x0100, clear of the small numbers that buttons, combo boxes and list boxes
// share.
inline constexpr UINT EN_SETFOCUS = 0x0100;
inline constexpr UINT EN_KILLFOCUS = 0x0200;
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_UPDATE = 0x0400;
inline constexpr UINT EN_MAXTEXT = 0x0501;

inline constexpr UINT STN_CLICKED = 0;

inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr UINT CBN_DBLCLK = 2;
inline constexpr UINT CBN_SETFOCUS = 3;
inline constexpr UINT CBN_KILLFOCUS = 4;
inline constexpr UINT CBN_EDITCHANGE = 5;
inline constexpr UINT CBN_EDITUPDATE = 6;
inline constexpr UINT CBN_DROPDOWN = 7;
inline constexpr UINT CBN_CLOSEUP = 8;
inline constexpr UINT CBN_SELENDOK = 9;

// Equal to CBN_SELCHANGE, but the focus codes differ: 4 is LBN_SETFOCUS and also CBN_KILLFOCUS, so
// a list box macro used on a combo box would fire when the focus leaves.
inline constexpr UINT LBN_SELCHANGE = 1;
inline constexpr UINT LBN_DBLCLK = 2;
inline constexpr UINT LBN_SETFOCUS = 4;
inline constexpr UINT LBN_KILLFOCUS = 5;

// Negative codes wrap when stored as UINT: -551 becomes 0xFFFFFDD9. NMHDR::code is unsigned too,
// so the two compare equal without a cast.
inline constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
// Asks before the tab changes; in Win32 a nonzero answer through pResult keeps the current tab.
inline constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);

// Scroll codes of WM_HSCROLL / WM_VSCROLL.
inline constexpr UINT SB_LINEUP = 0;
inline constexpr UINT SB_LINEDOWN = 1;
inline constexpr UINT SB_PAGEUP = 2;
inline constexpr UINT SB_PAGEDOWN = 3;
// Only this code and SB_THUMBTRACK carry a position in the high word of wParam.
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_THUMBTRACK = 5;
inline constexpr UINT SB_TOP = 6;
inline constexpr UINT SB_BOTTOM = 7;
inline constexpr UINT SB_ENDSCROLL = 8;

// The header of every WM_NOTIFY.
struct NMHDR
{
    HWND hwndFrom = nullptr;
    // Pointer-sized; ON_NOTIFY_RANGE narrows it to UINT for the handler.
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

// ---- Command ids ------------------------------------------------------------------------------
#ifndef IDOK
#define IDOK 1
// If IDOK is already defined, the whole group up to IDNO is skipped and has to come from that
// other header.
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#endif
#ifndef IDCLOSE
// Guarded separately, so these two are still defined when another header brings only IDOK to IDNO.
#define IDCLOSE 8
#define IDHELP 9
#endif
inline constexpr UINT ID_HELP = 0xE146;   // 57670
// Shared by any number of controls, so it cannot be used to find one of them.
inline constexpr int IDC_STATIC = -1;

// ---- ShowWindow, SetWindowPos, GetWindow ------------------------------------------------------
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;

// The NO bits name arguments to ignore: SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER = 0x0007 leaves
// size, position and order as they are.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;

inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_CHILD = 5;

// Button check states.
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
inline constexpr int BST_INDETERMINATE = 2;
// This and BST_FOCUS are bits, while the three values above exclude one another. A pressed button
// with the focus reports 4 | 8 = 12.
inline constexpr int BST_PUSHED = 4;
inline constexpr int BST_FOCUS = 8;

// Results of the list messages.
inline constexpr int LB_ERR = -1;
// Negative like LB_ERR, so test an insertion's result for being below 0 rather than equal to -1.
inline constexpr int LB_ERRSPACE = -2;
inline constexpr int CB_ERR = -1;

// ---- Key codes (WM_KEYDOWN); WM_CHAR carries the cp1252 code of the character -----------------
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_MENU = 0x12;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
// Key codes from here overlap with characters: 0x2E is VK_DELETE in WM_KEYDOWN but a full stop in
// WM_CHAR.
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_INSERT = 0x2D;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_APPS = 0x5D;  // the context-menu key
inline constexpr UINT VK_F1 = 0x70;
inline constexpr UINT VK_F10 = 0x79;
inline constexpr UINT VK_F12 = 0x7B;
// The keypad's plus key; the one in the main block has another code in Win32.
inline constexpr UINT VK_ADD = 0x6B;
inline constexpr UINT VK_SUBTRACT = 0x6D;

// Modifier bits of mouse messages' wParam.
inline constexpr UINT MK_LBUTTON = 0x0001;
// Several bits can be set at once, so test with &: a left drag with Shift held gives 0x0005.
inline constexpr UINT MK_RBUTTON = 0x0002;
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;
