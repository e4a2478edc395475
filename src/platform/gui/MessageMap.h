/*
 * Builds, for a window class, a static array of entries that pair a message number, a notification
 * code and an id range with a function pointer. The entry macros supply the rows, and a lambda in
 * each row unpacks AFX_MSGCALL into the arguments its handler takes. Arrays are chained through
 * AFX_MSGMAP, and since GetMessageMap is virtual, a lookup through a base pointer starts at the
 * most derived class.
 */
#pragma once

// Message maps: static tables that a window class declares with DECLARE_MESSAGE_MAP and fills
// between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP. Each entry holds a small thunk that calls the
// class's handler with the message's parameters unpacked; a handler that is virtual is called
// virtually, so a derived class changes it by overriding. A class's table is searched first,
// then its base class's.

#include "platform/gui/Messages.h"

// Declarations are enough here because the thunks are macro text. A source file that writes a map
// needs the full class, since AFX_SELF casts down to it.
class CWnd;
class CCmdTarget;
class CScrollBar;

struct AFX_MSGCALL
{
    // The thunks built below do not read it: the entry that matched already fixes the message.
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT* pResult;  // WM_NOTIFY handlers write their answer here
};

using AFX_MSGTHUNK = LRESULT (*)(CCmdTarget*, const AFX_MSGCALL&);

// nMessage: the message. For WM_COMMAND and WM_NOTIFY entries nCode is the notification code
// and nID..nLastID the range of control ids; other entries leave them 0.
struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;
    UINT nID;
    // Macros for a single control store the same id here as in nID, so the range includes its last
    // id.
    UINT nLastID;
    // Null only in the closing entry that END_MESSAGE_MAP adds.
    AFX_MSGTHUNK thunk;
};

struct AFX_MSGMAP
{
    // A function rather than a pointer, so the base class's static map is initialised by the time
    // it is read, whatever the order of source files.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    // The array carries no length; a walk has to stop at the entry whose thunk is null.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Helpers the thunks use to turn parameters into window objects.
CWnd* MessageMapWndFromHandle(LPARAM handle);
CScrollBar* MessageMapScrollBarFromHandle(LPARAM handle);

// Leaves the class in protected access, so members declared after it are protected until another
// specifier follows.
#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override; \
\
protected:

// The aliases give fixed names to the arguments: AFX_SELF casts to ThisClass and END_MESSAGE_MAP
// links to TheBaseClass. Naming a more distant ancestor as baseClass would leave the tables in
// between out of the chain.
#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        using ThisClass = theClass; \
        using TheBaseClass = baseClass; \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, nullptr}}; \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &messageEntries[0]}; \
        return &messageMap; \
    }

// The lambda captures nothing, which is what lets it convert to AFX_MSGTHUNK. The body is one
// macro argument, so a comma in it has to stand inside parentheses.
#define AFX_THUNK(body) [](CCmdTarget* w_, const AFX_MSGCALL& c_) -> LRESULT { (void)c_; body }
// An unchecked downcast, valid only when the object really is a ThisClass. The thunk is written
// inside a member function, so it may call protected and private handlers.
#define AFX_SELF static_cast<ThisClass*>(w_)

// ---- Commands and control notifications (WM_COMMAND) ------------------------------------------
#define ON_COMMAND(id, fn) \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), AFX_THUNK(AFX_SELF->fn(); return 0;)},
// Passes the id that fired: for a range of 100 to 109, a wParam of 0x00000067 calls fn(103).
#define ON_COMMAND_RANGE(id, idLast, fn) \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(idLast), \
     AFX_THUNK(AFX_SELF->fn(LOWORD(c_.wParam)); return 0;)},
#define ON_CONTROL(code, id, fn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     AFX_THUNK(AFX_SELF->fn(); return 0;)},
// The notification code sits in the high word and is cut off: 0x03000065 is EN_CHANGE from control
// 101, and fn gets 101.
#define ON_CONTROL_RANGE(code, id, idLast, fn) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), \
     AFX_THUNK(AFX_SELF->fn(LOWORD(c_.wParam)); return 0;)},

// BN_CLICKED is 0, so this entry is the same as the one ON_COMMAND makes for the id.
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_EDITUPDATE(id, fn) ON_CONTROL(CBN_EDITUPDATE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SETFOCUS(id, fn) ON_CONTROL(LBN_SETFOCUS, id, fn)
#define ON_LBN_KILLFOCUS(id, fn) ON_CONTROL(LBN_KILLFOCUS, id, fn)

// ---- Notifications (WM_NOTIFY): fn(NMHDR*, LRESULT*) -----------------------------------------
#define ON_NOTIFY(code, id, fn) \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
     AFX_THUNK(AFX_SELF->fn(reinterpret_cast<NMHDR*>(c_.lParam), c_.pResult); return 0;)},
// The id comes from the NMHDR, not from wParam, so lParam has to point to a header. The thunk
// returns 0; the handler's answer travels through pResult.
#define ON_NOTIFY_RANGE(code, id, idLast, fn) \
    {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), \
     AFX_THUNK(AFX_SELF->fn(static_cast<UINT>(reinterpret_cast<NMHDR*>(c_.lParam)->idFrom), \
                            reinterpret_cast<NMHDR*>(c_.lParam), c_.pResult); return 0;)},

// ---- Any message by number: LRESULT fn(WPARAM, LPARAM) ----------------------------------------
#define ON_MESSAGE(message, fn) \
    {static_cast<UINT>(message), 0, 0, 0, AFX_THUNK(return AFX_SELF->fn(c_.wParam, c_.lParam);)},

// ---- Standard window messages -----------------------------------------------------------------
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, AFX_THUNK(AFX_SELF->OnPaint(); return 0;)},
// The handler's name is fixed by the macro, so the class needs a member called exactly this.
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, AFX_THUNK(AFX_SELF->OnDestroy(); return 0;)},
#define ON_WM_NCDESTROY() {WM_NCDESTROY, 0, 0, 0, AFX_THUNK(AFX_SELF->OnNcDestroy(); return 0;)},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, AFX_THUNK(AFX_SELF->OnClose(); return 0;)},
#define ON_WM_TIMER() {WM_TIMER, 0, 0, 0, AFX_THUNK(AFX_SELF->OnTimer(c_.wParam); return 0;)},
// Width is the low word and height the high word: lParam 0x00C80140 arrives as 320 by 200.
#define ON_WM_SIZE() \
    {WM_SIZE, 0, 0, 0, \
     AFX_THUNK(AFX_SELF->OnSize(static_cast<UINT>(c_.wParam), LOWORD(c_.lParam), HIWORD(c_.lParam)); return 0;)},
#define ON_WM_SETFOCUS() \
    {WM_SETFOCUS, 0, 0, 0, AFX_THUNK(AFX_SELF->OnSetFocus(MessageMapWndFromHandle(static_cast<LPARAM>(c_.wParam))); return 0;)},
#define ON_WM_KILLFOCUS() \
    {WM_KILLFOCUS, 0, 0, 0, AFX_THUNK(AFX_SELF->OnKillFocus(MessageMapWndFromHandle(static_cast<LPARAM>(c_.wParam))); return 0;)},
// Low word is the repeat count and high word the key flags: 0x40000001 gives a count of 1 and
// flags 0x4000.
#define AFX_KEY_THUNK(msg, fn) \
    {msg, 0, 0, 0, \
     AFX_THUNK(AFX_SELF->fn(static_cast<UINT>(c_.wParam), LOWORD(c_.lParam), HIWORD(c_.lParam)); return 0;)},
#define ON_WM_CHAR() AFX_KEY_THUNK(WM_CHAR, OnChar)
#define ON_WM_KEYDOWN() AFX_KEY_THUNK(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_THUNK(WM_KEYUP, OnKeyUp)
// The coordinates are signed, since a captured mouse can be left of or above the window: a low
// word of 0xFFFB is x = -5, where LOWORD would give 65531.
#define AFX_MOUSE_THUNK(msg, fn) \
    {msg, 0, 0, 0, \
     AFX_THUNK(AFX_SELF->fn(static_cast<UINT>(c_.wParam), CPoint(GET_X_LPARAM(c_.lParam), GET_Y_LPARAM(c_.lParam))); return 0;)},
#define ON_WM_MOUSEMOVE() AFX_MOUSE_THUNK(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_THUNK(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_THUNK(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_THUNK(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_THUNK(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_THUNK(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSELEAVE() {WM_MOUSELEAVE, 0, 0, 0, AFX_THUNK(AFX_SELF->OnMouseLeave(); return 0;)},
#define ON_WM_CONTEXTMENU() \
    {WM_CONTEXTMENU, 0, 0, 0, \
     AFX_THUNK(AFX_SELF->OnContextMenu(MessageMapWndFromHandle(static_cast<LPARAM>(c_.wParam)), \
                                       CPoint(GET_X_LPARAM(c_.lParam), GET_Y_LPARAM(c_.lParam))); return 0;)},
// The thumb position has only 16 bits here, so a larger one does not fit.
#define ON_WM_HSCROLL() \
    {WM_HSCROLL, 0, 0, 0, \
     AFX_THUNK(AFX_SELF->OnHScroll(LOWORD(c_.wParam), HIWORD(c_.wParam), MessageMapScrollBarFromHandle(c_.lParam)); return 0;)},
#define ON_WM_VSCROLL() \
    {WM_VSCROLL, 0, 0, 0, \
     AFX_THUNK(AFX_SELF->OnVScroll(LOWORD(c_.wParam), HIWORD(c_.wParam), MessageMapScrollBarFromHandle(c_.lParam)); return 0;)},
// Returns TRUE to report the item as drawn. The structure belongs to the sender and may be gone
// after the call.
#define ON_WM_DRAWITEM() \
    {WM_DRAWITEM, 0, 0, 0, \
     AFX_THUNK(AFX_SELF->OnDrawItem(static_cast<int>(c_.wParam), reinterpret_cast<DRAWITEMSTRUCT*>(c_.lParam)); return TRUE;)},
// The handler's own result is returned, because the sender acts on it.
#define ON_WM_SETCURSOR() \
    {WM_SETCURSOR, 0, 0, 0, \
     AFX_THUNK(return AFX_SELF->OnSetCursor(MessageMapWndFromHandle(static_cast<LPARAM>(c_.wParam)), LOWORD(c_.lParam), \
                                            HIWORD(c_.lParam));)},
#define ON_WM_NCHITTEST() \
    {WM_NCHITTEST, 0, 0, 0, \
     AFX_THUNK(return static_cast<LRESULT>(AFX_SELF->OnNcHitTest(CPoint(GET_X_LPARAM(c_.lParam), GET_Y_LPARAM(c_.lParam))));)},
