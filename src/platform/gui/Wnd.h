#pragma once

// CWnd: a window object over a wx window. The window's state (text, visibility, enabled state,
// position, children and their order) lives in the wx widget; the layer adds what wx does not
// know: the control id, the style bits, the window class and the message numbers with their
// results. Messages reach a window through its message map (MessageMap.h); SendMessage calls
// the handler at once and returns its result, PostMessage queues the call on the event loop.
//
// Every window has one handle (HWND) from creation to destruction. A window object is attached
// to at most one handle; a window that the layer created for a dialog item has an object of its
// control class until the program subclasses the item with its own object.

#include "platform/gdi/GdiObject.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/MessageMap.h"
#include "platform/gui/Styles.h"
#include "platform/text/String.h"

#include <vector>

class wxWindow;
class CDC;
struct DRAWITEMSTRUCT;

// Scroll bars of a window (WS_VSCROLL, WS_HSCROLL).
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr int SB_BOTH = 3;
inline constexpr UINT SIF_RANGE = 0x1;
inline constexpr UINT SIF_PAGE = 0x2;
inline constexpr UINT SIF_POS = 0x4;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x8;
inline constexpr UINT SIF_TRACKPOS = 0x10;
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
struct SCROLLINFO
{
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

struct MSG
{
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class CWnd : public CCmdTarget
{
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object attached to a handle (null for a dead or null handle).
    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd) { return FromHandle(hwnd); }
    // Attaches this object to a live handle that has no object of the program's own; the
    // layer's object of the window stands aside until this one detaches.
    BOOL Attach(HWND hwnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hwnd) { return Attach(hwnd); }
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow() { return Detach(); }

    // A window of the layer's own class (no standard control): a child when WS_CHILD is set,
    // painted by its WM_PAINT handler. rect is in the parent's client pixels.
    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id);
    // A child window of a standard class ("Button", "Edit", "Static", "ComboBox", "ListBox",
    // "ScrollBar", "msctls_progress32", "SysTabControl32").
    BOOL CreateControl(const char* className, const char* text, DWORD style, const RECT& rect, CWnd* parent,
                       UINT id, DWORD exStyle = 0);
    // Sends WM_DESTROY to the window and its descendants, then WM_NCDESTROY, and removes the
    // wx window. The object itself is not deleted (see PostNcDestroy).
    virtual BOOL DestroyWindow();

    // ---- Messages ---------------------------------------------------------------------------
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Posts a message that carries a text: the text travels inside the queued event and the
    // handler receives its address in wParam, valid for the duration of the call.
    BOOL PostTextMessage(UINT message, const CString& text, LPARAM lParam = 0);
    LRESULT SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The window class's own behaviour: text, the standard control messages, the dialog
    // keyboard behaviour, and the wx default for input.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // DefWindowProc for the message being handled.
    LRESULT Default();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Keyboard messages pass here, on their way to the focus window, for every window from
    // the focus window up to the top; TRUE stops the message.
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual void PostNcDestroy() {}
    const AFX_MSGMAP* GetMessageMap() const override;

    // ---- Identity and relatives -------------------------------------------------------------
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    // The window class name ("Button", "Edit", "#32770" ...).
    CString GetWindowClassName() const;
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;
    // The first child (GW_CHILD) or a sibling in creation order (GW_HWNDNEXT ...).
    CWnd* GetWindow(UINT cmd) const;
    CWnd* GetTopWindow() const { return GetWindow(GW_CHILD); }
    CWnd* GetNextWindow(UINT cmd = GW_HWNDNEXT) const { return GetWindow(cmd); }
    BOOL IsChild(const CWnd* wnd) const;
    wxWindow* GetWx() const;

    // ---- Text ---------------------------------------------------------------------------------
    void SetWindowText(const char* text);
    void GetWindowText(CString& text) const;
    int GetWindowText(char* buffer, int maxCount) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int id, const char* text);
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // ---- State and position -------------------------------------------------------------------
    BOOL ShowWindow(int cmd);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    // The client area (0, 0, width, height).
    void GetClientRect(RECT* rect) const;
    // The window rectangle in screen coordinates.
    void GetWindowRect(RECT* rect) const;
    void ClientToScreen(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;
    // For a child, x and y are in the parent's client coordinates.
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
    // Without SWP_NOZORDER the window goes after insertAfter among its siblings, or first of
    // them when insertAfter is null or has no window.
    // Overlapping siblings are drawn in creation order whatever the z-order; a z-order move
    // changes the tab order. &CWnd::wndBottom puts the window last.
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    static const CWnd wndBottom;
    void CenterWindow(CWnd* alternateOwner = nullptr);
    BOOL SetForegroundWindow();
    BOOL IsWindow() const;

    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();

    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // The window's font (WM_GETFONT); the object lives as long as the window.
    CFont* GetFont() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);

    // ---- Scroll bars --------------------------------------------------------------------------
    // A window's own bars (SB_HORZ, SB_VERT). A bar shows while its range holds more than a
    // page. A dialog's bars take their room from its client area; other windows keep only the
    // values. The bars send WM_HSCROLL and WM_VSCROLL with the SB_ codes and, for the thumb,
    // its position in the high word.
    BOOL SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const;
    int GetScrollPos(int bar) const;
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
    // The largest position: max - page + 1 (at least min).
    int GetScrollLimit(int bar) const;
    void ShowScrollBar(UINT bar, BOOL show = TRUE);
    // Moves every child window by dx, dy (the rectangles are not used).
    void ScrollWindow(int dx, int dy, const RECT* scrollRect = nullptr, const RECT* clipRect = nullptr);

    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void UpdateWindow();
    BOOL RedrawWindow() { Invalidate(); UpdateWindow(); return TRUE; }

    // ---- Default handlers (they run the window class's behaviour) ----------------------------
    void OnPaint() { Default(); }
    void OnDestroy() { Default(); }
    void OnNcDestroy() { Default(); }
    void OnClose() { Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnSize(UINT, int, int) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnRButtonDown(UINT, CPoint) { Default(); }
    void OnRButtonUp(UINT, CPoint) { Default(); }
    void OnMouseLeave() { Default(); }
    void OnContextMenu(CWnd*, CPoint) { Default(); }
    void OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
    void OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
    void OnDrawItem(int, DRAWITEMSTRUCT*) { Default(); }
    // The default passes the question on to the control's reflected handler (CtlColor.h).
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
    BOOL OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
    LRESULT OnNcHitTest(CPoint) { return Default(); }

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    // Makes this object the window's receiver of messages for a handle the layer just made.
    void AttachNew(HWND hwnd);

};

// ---- Free functions on handles ------------------------------------------------------------
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostTextMessage(HWND hwnd, UINT message, const CString& text, LPARAM lParam = 0);
// Messages whose wParam points at a text; they are posted only with PostTextMessage, since a
// pointer in a queued parameter would outlive the text it points at.
void RegisterTextMessage(UINT message);
bool IsTextMessage(UINT message);

// A child window of a standard class whose messages go to the layer's own object for its class
// (as a dialog item's do until the program subclasses it); null when it cannot be made.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* text, DWORD style, int x, int y, int width,
                    int height, HWND parent, int id);

// While the window handles the user's input message, the window class's default for it runs
// as soon as the handler asks for it (Default) instead of after the handler, so that the handler
// sees what it did (the text a typed character makes). Nothing outside such input.
void RunInputDefaultImmediately(HWND hwnd);

// True when the object of the window has a handler for the message in its message map.
BOOL WindowHandlesMessage(HWND hwnd, UINT message);

BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL ShowWindow(HWND hwnd, int cmd);
HWND GetParent(HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
// Copies the class name (at most maxCount - 1 characters and a zero); returns its length.
int GetClassName(HWND hwnd, char* buffer, int maxCount);
HWND GetFocus();
HWND SetFocus(HWND hwnd);
HWND GetCapture();
BOOL ReleaseCapture();
BOOL GetCursorPos(POINT* point);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL DestroyWindow(HWND hwnd);
// Destroys the window of a heap object and deletes the object. While one of the object's own
// messages is still being handled further up the stack (a dialog that a notification of its
// own list makes its owner replace), the delete waits until that message has returned, so
// that no handler goes on in a deleted object; the window is gone at once either way.
void DestroyAndDeleteWindow(CWnd* wnd);
// Handles the events that wait now, once, inside whichever event loop runs (a modal dialog's
// too); true when there were any. A progress window's or a page's waiting loop pumps with
// this. It never ends a loop: a request to end one (a dialog that has ended, the program's
// exit) stays for the loop it was made for, which ends when control returns to it.
bool PumpWaitingMessages();
// The system beep of a message-box type.
BOOL MessageBeep(UINT type);
// Tests count beeps through this hook: while it is set it is called instead of the sound.
using MessageBeepHook = void (*)(UINT type);
MessageBeepHook SetMessageBeepHook(MessageBeepHook hook);

// Window classes of the program ("OSTREL_PDATECONTROL" ...): a dialog item of a registered
// class gets a window of the layer's own class with an object made by the factory, which
// owns it. Names compare without regard to case. False when the name is taken.
using WindowClassFactory = CWnd* (*)();
BOOL RegisterWindowClass(const char* className, WindowClassFactory factory);
// Windows made before stay; false when no such class is registered.
BOOL UnregisterWindowClass(const char* className);
// A class that makes the same windows as a standard class (a "Button" copy makes buttons)
// under its own name; false when the name is taken or the base is no standard class.
BOOL RegisterWindowClassCopy(const char* className, const char* baseClassName);
BOOL UnregisterWindowClassCopy(const char* className);
// The standard class a class copy stands for (the name itself when it is none).
CString ResolveWindowClassCopy(const char* className);
// Replaces a child window by a window of the layer's own class that paints through WM_PAINT,
// with the same class name, id, rectangle, styles, text, font and tab place. The old window
// is destroyed; the new one has the layer's object. Null when the window has no parent.
HWND ReplaceWithPaintedWindow(HWND window);
// Gives a window of the layer's own class the scroll bars a dialog has: they take their room
// from its client area and send WM_VSCROLL and WM_HSCROLL. False for any other window.
BOOL EnableOwnScrollBars(HWND window);
// Asks the top-level window for WM_GETMINMAXINFO and keeps the user from making it smaller
// than the minimum tracking size it answers (0 leaves that side free).
void UpdateMinTrackSize(HWND window);
struct MINMAXINFO
{
    POINT ptReserved{};
    POINT ptMaxSize{};
    POINT ptMaxPosition{};
    POINT ptMinTrackSize{};
    POINT ptMaxTrackSize{};
};
// Limits what a window of the layer's own class shows of itself to the rectangles (client
// coordinates); the rest lets the siblings below show through. No rectangles: all of it.
void SetWindowPaintedRegion(HWND window, const std::vector<RECT>& rects);
// From now on the window `to` gets WM_CANCELMODE whenever `watched` goes out of the user's sight
// or reach: it or a window it lies in is hidden (another page shown over it), or a modal dialog
// or a menu takes the program's input. For a popup that belongs to a window (a tip over a cell).
void CancelModeWhenOutOfReach(HWND watched, HWND to);

// WM_DRAWITEM's parameter. hDC is a device of the drawing layer (platform/gdi HDC) on the
// item's window, valid during the call.
struct DRAWITEMSTRUCT
{
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    void* hDC = nullptr;
    RECT rcItem;
    UINT_PTR itemData = 0;
};
inline constexpr UINT ODT_BUTTON = 4;
// WM_MEASUREITEM's parameter: the parent writes the row height of an owner-drawn list box.
struct MEASUREITEMSTRUCT
{
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    UINT_PTR itemData = 0;
};
inline constexpr UINT ODA_DRAWENTIRE = 1;
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_GRAYED = 0x0002;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_FOCUS = 0x0010;

// Hooks on windows' messages (the control library's hook chains): while set, every message to
// a window goes to the hook first; true with the result in *result takes it over. The window's
// own handling (its object's WindowProc) stays reachable through CallWindowOwnHandling.
using WindowMessageHook = bool (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
WindowMessageHook SetWindowMessageHook(WindowMessageHook hook);
LRESULT CallWindowOwnHandling(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The number of windows alive; for tests that check clean-up.
int GetLiveWindowCount();

// For tests: while recording is on, SetTimer and KillTimer start and stop no timer; every call
// is kept in order and the test delivers WM_TIMER itself. Switching it clears the record.
struct TimerCall
{
    HWND window = nullptr;
    UINT_PTR id = 0;
    UINT elapseMs = 0;  // 0 for a kill
    bool kill = false;
};
void SetTimerRecordingForTests(bool on);
// The calls since the last take, oldest first.
std::vector<TimerCall> TakeRecordedTimerCalls();
