#include "platform/gui/WndImpl.h"
#include "platform/gui/ControlBehaviour.h"

#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/CtlColor.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/WindowObserver.h"
#include "platform/gdi/GdiObject.h"
#include "platform/text/CodePage.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/nonownedwnd.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtk/gtk.h>
#include <gdk/gdkx.h>
#include <wx/weakref.h>

#include <algorithm>
#include <map>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace {

struct Registry
{
    std::unordered_map<uintptr_t, std::unique_ptr<WndData>> byHandle;
    std::unordered_map<const wxWindow*, WndData*> byWx;
    uintptr_t nextSerial = 0x10000;
    // The open-document request (2412) carries its file name or address.
    std::vector<UINT> textMessages{0x96C};
    std::vector<std::pair<CString, WindowClassFactory>> classes;
    // Tests that record the timers instead of running them (SetTimerRecordingForTests).
    bool recordTimers = false;
    std::vector<TimerCall> timerCalls;
};

Registry& Reg()
{
    static Registry r;
    return r;
}

// The wx input being dispatched: DefWindowProc of the same message lets wx go on.
struct InputFrame
{
    HWND hwnd;
    UINT message;
    bool runDefault;
    InputFrame* prev;
    bool immediate = false;  // the handler's Default runs at once (RunInputDefaultImmediately)
};
InputFrame* g_input = nullptr;

WindowMessageHook g_messageHook = nullptr;

// A message to a window's object, through the hook chain when the window has one.
LRESULT DeliverToWindow(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (g_messageHook && g_messageHook(hwnd, message, wParam, lParam, &result))
        return result;
    return wnd->WindowProc(message, wParam, lParam);
}

wxDC* g_paintDC = nullptr;

// The messages being handled, innermost last. They are kept here, not in the window object,
// because a handler may destroy and delete its own object (a modeless dialog in PostNcDestroy).
struct CurrentMessage
{
    const CWnd* wnd;
    MSG msg;
};
std::vector<CurrentMessage>& MessageStack()
{
    static std::vector<CurrentMessage> stack;
    return stack;
}

// Objects whose delete waits for their own messages to return (DestroyAndDeleteWindow).
// The lists below outlive every window object: a window object of static storage may be
// deleted after them at the program's end, and its destructor still looks at them.
std::vector<CWnd*>& DeleteAfterMessages()
{
    static auto* objects = new std::vector<CWnd*>;
    return *objects;
}

bool IsHandlingMessage(const CWnd* wnd)
{
    for (const CurrentMessage& m : MessageStack())
        if (m.wnd == wnd)
            return true;
    return false;
}

// A window tree destroyed while one of its windows was handling a message (a page's command
// that closes the view it lies in, a frame's WM_CLOSE, the program's end inside a page's
// waiting loop): the objects that delete themselves in PostNcDestroy are deleted in the event
// loop once no object of the tree handles a message any more, so that neither a handler nor
// the code that sent it the message goes on in a deleted object.
struct DeferredNcDestroy
{
    CWnd* wnd;
    std::vector<const CWnd*> tree;  // the objects of the destroyed tree; a deleted one leaves
};
std::vector<DeferredNcDestroy>& DeferredNcDestroys()
{
    static auto* waiting = new std::vector<DeferredNcDestroy>;
    return *waiting;
}
bool g_ncDestroyFlushQueued = false;

bool IsTreeHandlingMessage(const std::vector<const CWnd*>& tree)
{
    for (const CurrentMessage& m : MessageStack())
        if (std::find(tree.begin(), tree.end(), m.wnd) != tree.end())
            return true;
    return false;
}

void RunReadyNcDestroys()
{
    g_ncDestroyFlushQueued = false;
    auto& waiting = DeferredNcDestroys();
    for (size_t i = 0; i < waiting.size();)
    {
        if (IsTreeHandlingMessage(waiting[i].tree))
        {
            ++i;
            continue;
        }
        CWnd* wnd = waiting[i].wnd;
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
        // The call may delete objects of other entries (a view deletes its page): the list is
        // walked again from the start.
        wnd->PostNcDestroy();
        i = 0;
    }
}

// Called when a message has returned: the entries it held back run from the event loop.
void QueueReadyNcDestroys()
{
    auto& waiting = DeferredNcDestroys();
    if (waiting.empty() || g_ncDestroyFlushQueued)
        return;
    bool ready = false;
    for (const DeferredNcDestroy& e : waiting)
        ready = ready || !IsTreeHandlingMessage(e.tree);
    if (!ready)
        return;
    if (!wxTheApp)
    {
        RunReadyNcDestroys();
        return;
    }
    g_ncDestroyFlushQueued = true;
    wxTheApp->CallAfter([] { RunReadyNcDestroys(); });
}

void ForgetDeferredNcDestroy(const CWnd* wnd)
{
    auto& waiting = DeferredNcDestroys();
    for (size_t i = 0; i < waiting.size();)
    {
        if (waiting[i].wnd == wnd)
        {
            waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        auto& tree = waiting[i].tree;
        tree.erase(std::remove(tree.begin(), tree.end(), wnd), tree.end());
        ++i;
    }
}

} // namespace

HWND HandleOfWxWindow(const wxWindow* w)
{
    while (w)
    {
        if (WndData* d = FindWndDataWx(w))
            return d->hwnd;
        if (w->IsTopLevel())
            break;
        w = w->GetParent();
    }
    return nullptr;
}

namespace {

HWND HandleOf(const wxWindow* w)
{
    return HandleOfWxWindow(w);
}

class CWndTimer : public wxTimer
{
public:
    CWndTimer(HWND hwnd, UINT_PTR id) : m_hwnd(hwnd), m_id(id) {}
    void Notify() override { ::SendMessage(m_hwnd, WM_TIMER, m_id, 0); }

private:
    HWND m_hwnd;
    UINT_PTR m_id;
};

WPARAM MouseFlags(const wxMouseEvent& e)
{
    WPARAM f = 0;
    if (e.LeftIsDown())
        f |= MK_LBUTTON;
    if (e.RightIsDown())
        f |= MK_RBUTTON;
    if (e.ShiftDown())
        f |= MK_SHIFT;
    if (e.ControlDown())
        f |= MK_CONTROL;
    return f;
}

} // namespace

bool DeliverMouseInput(HWND h, UINT message, WPARAM flags, LPARAM lp)
{
    // The mouse buttons count as keys for GetKeyState, as on the system the program knows.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
        SetKeyDown(1, true);
    else if (message == WM_LBUTTONUP)
        SetKeyDown(1, false);
    else if (message == WM_RBUTTONDOWN)
        SetKeyDown(2, true);
    else if (message == WM_RBUTTONUP)
        SetKeyDown(2, false);
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
        message == WM_MBUTTONDOWN)
    {
        NotePressForPopups(h);
        if (!IsWindow(h))
            return false;
    }
    if (message == WM_MOUSEMOVE)
    {
        SetCursorTarget(h);
        ::SendMessage(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(1, WM_MOUSEMOVE));
        if (!IsWindow(h))
        {
            SetCursorTarget(nullptr);
            return false;
        }
    }
    // A cursor that the move's own handling sets is the moved-over window's.
    bool runDefault = DispatchInput(h, message, flags, lp);
    if (message == WM_MOUSEMOVE)
        SetCursorTarget(nullptr);
    if (runDefault && IsWindow(h) && OwnerDrawButtonMouseDefault(h, message, flags, lp))
        runDefault = false;
    if (runDefault && IsWindow(h) && message != WM_MOUSEMOVE && OwnerDrawListInputDefault(h, message, flags, lp))
        runDefault = false;
    if (runDefault && message == WM_RBUTTONUP && IsWindow(h))
    {
        POINT s;
        GetCursorPos(&s);
        LPARAM at = MAKELPARAM(static_cast<unsigned>(s.x), static_cast<unsigned>(s.y));
        if (!PreTranslateInput(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), at) && IsWindow(h))
            ::SendMessage(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), at);
    }
    return runDefault;
}

namespace {

// A top-level window that loses the keyboard to another one (a dialog over it) and gets it back
// gives its field the keyboard with the text selected as it was: the toolkit hands the focus
// back by grabbing it, and a grabbing entry selects its whole text, so that the next key would
// replace it.
struct CEntrySelection
{
    GtkWidget* entry = nullptr;  // a reference is held while it is kept
    int start = 0, end = 0;
};

std::map<wxWindow*, CEntrySelection>& EntrySelections()
{
    static std::map<wxWindow*, CEntrySelection> kept;
    return kept;
}

GtkWidget* FocusEntryOf(wxWindow* top)
{
    GtkWidget* widget = top ? top->GetHandle() : nullptr;
    if (!widget || !GTK_IS_WINDOW(widget))
        return nullptr;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(widget));
    return focus && GTK_IS_ENTRY(focus) ? focus : nullptr;
}

void DropEntrySelection(wxWindow* top)
{
    auto& kept = EntrySelections();
    auto at = kept.find(top);
    if (at == kept.end())
        return;
    if (at->second.entry)
        g_object_unref(at->second.entry);
    kept.erase(at);
}

void KeepEntrySelectionOverActivation(wxWindow* top, bool active)
{
    if (!active)
    {
        DropEntrySelection(top);
        if (GtkWidget* entry = FocusEntryOf(top))
        {
            CEntrySelection selection;
            if (!gtk_editable_get_selection_bounds(GTK_EDITABLE(entry), &selection.start, &selection.end))
                selection.start = selection.end = gtk_editable_get_position(GTK_EDITABLE(entry));
            selection.entry = GTK_WIDGET(g_object_ref(entry));
            EntrySelections()[top] = selection;
        }
        return;
    }
    if (!EntrySelections().count(top) || !wxTheApp)
        return;
    // After the toolkit's own handling of the activation, which grabs the focus for the field.
    wxWeakRef<wxWindow> weak(top);
    wxTheApp->CallAfter([weak] {
        wxWindow* window = weak.get();
        if (!window)
            return;
        auto& kept = EntrySelections();
        auto at = kept.find(window);
        if (at == kept.end())
            return;
        const CEntrySelection selection = at->second;
        int now0 = 0, now1 = 0;
        const int length = selection.entry ? gtk_entry_get_text_length(GTK_ENTRY(selection.entry)) : 0;
        // Only the toolkit's select-all is undone; a click that placed the caret stays.
        const bool wholeSelected = selection.entry &&
                                   gtk_editable_get_selection_bounds(GTK_EDITABLE(selection.entry), &now0, &now1) &&
                                   now0 == 0 && now1 == length;
        if (FocusEntryOf(window) == selection.entry && gtk_widget_get_realized(selection.entry) && wholeSelected)
        {
            const int start = std::min(selection.start, length), end = std::min(selection.end, length);
            // The caret stands where the user left it: at the selection's end.
            gtk_editable_select_region(GTK_EDITABLE(selection.entry), start, end);
        }
        DropEntrySelection(window);
    });
}

} // namespace

namespace {

void BindMouse(wxWindow* wx, HWND h, const wxEventTypeTag<wxMouseEvent>& type, UINT message)
{
    wx->Bind(type, [h, message](wxMouseEvent& e) {
        LPARAM lp = MAKELPARAM(static_cast<unsigned>(e.GetX()), static_cast<unsigned>(e.GetY()));
        if (message == WM_MOUSEWHEEL)
        {
            WPARAM wp = MouseFlags(e) | (static_cast<WPARAM>(static_cast<uint16_t>(e.GetWheelRotation())) << 16);
            wxPoint s = e.GetEventObject() ? static_cast<wxWindow*>(e.GetEventObject())->ClientToScreen(e.GetPosition())
                                           : e.GetPosition();
            if (DispatchInput(h, message, wp, MAKELPARAM(static_cast<unsigned>(s.x), static_cast<unsigned>(s.y))))
                e.Skip();
            return;
        }
        bool runDefault = DeliverMouseInput(h, message, MouseFlags(e), lp);
        if (runDefault)
            e.Skip();
    });
}

void ControlFocusNotify(WndData& d, bool gained)
{
    switch (d.kind)
    {
    case WndKind::Edit:
        NotifyParentCommand(d, gained ? EN_SETFOCUS : EN_KILLFOCUS);
        break;
    case WndKind::Combo:
    case WndKind::ComboList:
        NotifyParentCommand(d, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
        break;
    case WndKind::ListBox:
    case WndKind::OwnerDrawList:
        if (d.style & LBS_NOTIFY)
            NotifyParentCommand(d, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
        break;
    case WndKind::PushButton:
    case WndKind::CheckBox:
    case WndKind::RadioButton:
    case WndKind::OwnerDrawButton:
        if (d.style & BS_NOTIFY)
            NotifyParentCommand(d, gained ? BN_SETFOCUS : BN_KILLFOCUS);
        break;
    default:
        break;
    }
}

void BindCommonEvents(WndData& d)
{
    wxWindow* wx = d.wx;
    HWND h = d.hwnd;

    wx->Bind(wxEVT_DESTROY, [h, wx](wxWindowDestroyEvent& e) {
        e.Skip();
        if (e.GetWindow() != wx)
            return;
        // A window created again in place keeps its handle when its old widget goes.
        if (WndData* data = FindWndData(h); data && data->wx == wx)
            DestroyWindowTree(*data, false);
    });
    wx->Bind(wxEVT_SET_FOCUS, [h](wxFocusEvent& e) {
        e.Skip();
        DispatchInput(h, WM_SETFOCUS, reinterpret_cast<WPARAM>(HandleOf(e.GetWindow())), 0);
        if (WndData* data = FindWndData(h))
            ControlFocusNotify(*data, true);
        PushControlColours(h);
        NotifyWindowMessage(h, WM_SETFOCUS, 0, 0);
    });
    wx->Bind(wxEVT_KILL_FOCUS, [h](wxFocusEvent& e) {
        e.Skip();
        DispatchInput(h, WM_KILLFOCUS, reinterpret_cast<WPARAM>(HandleOf(e.GetWindow())), 0);
        if (WndData* data = FindWndData(h))
            ControlFocusNotify(*data, false);
        NotifyWindowMessage(h, WM_KILLFOCUS, 0, 0);
        // Asked once the focus has moved, so that the control no longer counts as focused.
        if (wxTheApp)
            wxTheApp->CallAfter([h] { PushControlColours(h); });
    });
    // The pointer taken from a window that held it (a menu or another program took it): the
    // window hears of it as the window system tells, and the toolkit knows it was heard.
    wx->Bind(wxEVT_MOUSE_CAPTURE_LOST, [h](wxMouseCaptureLostEvent&) {
        if (FindWndData(h))
            ::SendMessage(h, WM_CAPTURECHANGED, 0, 0);
    });
    wx->Bind(wxEVT_KEY_DOWN, [h](wxKeyEvent& e) {
        SyncModifierKeys(e.RawControlDown(), e.ShiftDown(), e.AltDown());
        UINT vk = VirtualKeyFromWx(e.GetKeyCode());
        UINT message = e.AltDown() && vk != VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN;
        if (vk == 0 || DispatchInput(h, message, vk, 1))
        {
            if (WndData* data = FindWndData(h); data && EditKeyDefault(*data, message, vk))
                return;
            if (message == WM_KEYDOWN && vk && OwnerDrawListInputDefault(h, message, vk, 1))
                return;
            if (message == WM_KEYDOWN && IsWindow(h) && EditTypedCharacterKey(h))
                return;
            e.Skip();
        }
    });
    wx->Bind(wxEVT_KEY_UP, [h](wxKeyEvent& e) {
        SyncModifierKeys(e.RawControlDown(), e.ShiftDown(), e.AltDown());
        UINT vk = VirtualKeyFromWx(e.GetKeyCode());
        if (vk == 0 || DispatchInput(h, WM_KEYUP, vk, 1))
        {
            // The context-menu key and Shift+F10 ask the focused window for its menu when they
            // are released, whatever the window made of the key's press (a list takes every
            // key for its search), with the point -1, -1 that tells a menu of the keyboard from
            // one of the mouse.
            if (vk == VK_APPS || (vk == VK_F10 && e.ShiftDown() && !e.ControlDown() && !e.AltDown()))
            {
                const LPARAM keyboard = MAKELPARAM(0xFFFF, 0xFFFF);
                if (IsWindow(h) && !PreTranslateInput(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), keyboard) && IsWindow(h))
                    ::SendMessage(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), keyboard);
                return;
            }
            e.Skip();
        }
    });
    wx->Bind(wxEVT_CHAR, [h](wxKeyEvent& e) {
        wxChar uc = e.GetUnicodeKey();
        UINT code = 0;
        if (uc != WXK_NONE)
            code = static_cast<unsigned char>(UnicodeToCp1252(static_cast<char32_t>(uc)));
        else if (e.GetKeyCode() > 0 && e.GetKeyCode() < 32)
            code = static_cast<UINT>(e.GetKeyCode());
        // A character with Alt (and without Ctrl, which with Alt types a character of the
        // layout's third level) is no typed text but a letter the menus and buttons answer:
        // a list never starts its search on it, an edit never takes it.
        constexpr UINT kSysChar = 0x0106;  // WM_SYSCHAR
        const UINT message = e.AltDown() && !e.RawControlDown() ? kSysChar : WM_CHAR;
        if (code == 0 || DispatchInput(h, message, code, 1))
        {
            if (code && message == WM_CHAR && OwnerDrawListInputDefault(h, WM_CHAR, code, 1))
                return;
            e.Skip();
        }
    });
    BindMouse(wx, h, wxEVT_LEFT_DOWN, WM_LBUTTONDOWN);
    BindMouse(wx, h, wxEVT_LEFT_UP, WM_LBUTTONUP);
    BindMouse(wx, h, wxEVT_LEFT_DCLICK, WM_LBUTTONDBLCLK);
    BindMouse(wx, h, wxEVT_RIGHT_DOWN, WM_RBUTTONDOWN);
    BindMouse(wx, h, wxEVT_RIGHT_UP, WM_RBUTTONUP);
    BindMouse(wx, h, wxEVT_MOTION, WM_MOUSEMOVE);
    BindMouse(wx, h, wxEVT_MOUSEWHEEL, WM_MOUSEWHEEL);
    wx->Bind(wxEVT_LEAVE_WINDOW, [h](wxMouseEvent& e) {
        if (DispatchInput(h, WM_MOUSELEAVE, 0, 0))
            e.Skip();
    });
    wx->Bind(wxEVT_SIZE, [h, wx](wxSizeEvent& e) {
        e.Skip();
        wxSize s = wx->GetClientSize();
        if (WndData* data = FindWndData(h); data && data->inner)
        {
            LayoutInnerPanel(*data);
            s = data->inner->GetSize();
        }
        ::SendMessage(h, WM_SIZE, 0, MAKELPARAM(static_cast<unsigned>(s.x), static_cast<unsigned>(s.y)));
    });
    if (d.kind == WndKind::Generic || d.kind == WndKind::Dialog || d.kind == WndKind::Frame)
    {
        wx->Bind(wxEVT_PAINT, [h, wx](wxPaintEvent& e) {
            WndData* data = FindWndData(h);
            // A window of the layer's own class with bars paints in its inner panel only.
            bool panelPaints = data && data->kind == WndKind::Generic && data->inner;
            if (!data || !data->wnd || !HasMessageEntry(data->wnd, WM_PAINT) || panelPaints)
            {
                e.Skip();
                if (data && data->kind == WndKind::Generic)
                    wxPaintDC dc(wx);  // a paint event must be answered with a paint DC
                return;
            }
            wxPaintDC dc(wx);
            wxDC* previous = GetCurrentPaintDC();
            SetCurrentPaintDC(&dc);
            ::SendMessage(h, WM_PAINT, 0, 0);
            SetCurrentPaintDC(previous);
        });
    }
    if (wx->IsTopLevel())
    {
        wx->Bind(wxEVT_ACTIVATE, [h, wx](wxActivateEvent& e) {
            e.Skip();
            KeepEntrySelectionOverActivation(wx, e.GetActive());
            if (e.GetActive())
                NoteWindowActivated(h);
            if (IsWindow(h))
                ::SendMessage(h, WM_ACTIVATE, e.GetActive() ? WA_ACTIVE : WA_INACTIVE, 0);
        });
        wx->Bind(wxEVT_CLOSE_WINDOW, [h](wxCloseEvent& e) {
            if (!IsWindow(h))
            {
                e.Skip();
                return;
            }
            if (e.CanVeto())
            {
                // The close box is the system menu's Close: its default closes the window.
                e.Veto();
                ::SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            else
                ::DestroyWindow(h);
        });
    }
}

} // namespace

void BindPanelEventsTo(wxWindow* panel, HWND h)
{
    BindMouse(panel, h, wxEVT_LEFT_DOWN, WM_LBUTTONDOWN);
    BindMouse(panel, h, wxEVT_LEFT_UP, WM_LBUTTONUP);
    BindMouse(panel, h, wxEVT_LEFT_DCLICK, WM_LBUTTONDBLCLK);
    BindMouse(panel, h, wxEVT_RIGHT_DOWN, WM_RBUTTONDOWN);
    BindMouse(panel, h, wxEVT_RIGHT_UP, WM_RBUTTONUP);
    BindMouse(panel, h, wxEVT_MOTION, WM_MOUSEMOVE);
    BindMouse(panel, h, wxEVT_MOUSEWHEEL, WM_MOUSEWHEEL);
    panel->Bind(wxEVT_PAINT, [h, panel](wxPaintEvent& e) {
        WndData* data = FindWndData(h);
        if (!data || !data->wnd || !HasMessageEntry(data->wnd, WM_PAINT))
        {
            e.Skip();
            return;
        }
        wxPaintDC dc(panel);
        wxDC* previous = GetCurrentPaintDC();
        SetCurrentPaintDC(&dc);
        ::SendMessage(h, WM_PAINT, 0, 0);
        SetCurrentPaintDC(previous);
    });
}

namespace {

// Every event the display sends bumps the count: a window manager's move of a window reaches
// the program as one.
unsigned long g_displayEvents = 0;

GdkFilterReturn CountDisplayEvent(GdkXEvent*, GdkEvent*, gpointer)
{
    ++g_displayEvents;
    return GDK_FILTER_CONTINUE;
}

// The screen origin of a top-level window's own window on the display, asked once and kept while
// nothing can have moved it: no event from the display since, and the window at the place and
// size the toolkit last gave it. A page's layout and painting convert a rectangle to the screen
// and back a few times a pass, and each question to the display waits for it to draw all that was
// sent before.
struct CTopOrigin
{
    GdkWindow* window = nullptr;
    unsigned long events = 0;
    wxRect placed;
    GdkRectangle reported{};
    int x = 0, y = 0;
};

bool TopOrigin(GdkWindow* native, wxWindow* top, int& x, int& y)
{
    static CTopOrigin kept;
    static const bool counting = [] {
        GdkDisplay* display = gdk_display_get_default();
        if (!display || !GDK_IS_X11_DISPLAY(display))
            return false;
        gdk_window_add_filter(nullptr, CountDisplayEvent, nullptr);
        return true;
    }();
    if (!counting)
        return false;
    // The place the toolkit last heard of (no question to the display).
    GdkRectangle reported{};
    gdk_window_get_position(native, &reported.x, &reported.y);
    reported.width = gdk_window_get_width(native);
    reported.height = gdk_window_get_height(native);
    const wxRect placed = top->GetRect();
    if (kept.window != native || kept.events != g_displayEvents || kept.placed != placed ||
        !gdk_rectangle_equal(&kept.reported, &reported))
    {
        gdk_window_get_origin(native, &kept.x, &kept.y);
        kept.window = native;
        kept.events = g_displayEvents;
        kept.placed = placed;
        kept.reported = reported;
    }
    x = kept.x;
    y = kept.y;
    return true;
}

// What wx's conversion of the client origin gives, with the origin of the top-level window's own
// window on the display kept (TopOrigin) and the windows inside it, which the toolkit places
// itself, added up here. False when the window lies in no plain top-level window of the display.
bool ClientOriginFromTopOrigin(wxWindow* w, wxWindow* top, wxPoint& out)
{
    // wx takes a window whose place on the display it does not know yet from its parent's.
    GtkWidget* client = w->m_wxwindow ? w->m_wxwindow : w->m_widget;
    GdkWindow* source = client ? gtk_widget_get_window(client) : nullptr;
    if (!source || !w->m_isGtkPositionValid || w->GetLayoutDirection() == wxLayout_RightToLeft)
        return false;
    int x = 0, y = 0;
    GdkWindow* native = source;
    while (!gdk_window_has_native(native))
    {
        int dx = 0, dy = 0;
        gdk_window_get_position(native, &dx, &dy);
        x += dx;
        y += dy;
        native = gdk_window_get_parent(native);
        if (!native)
            return false;
    }
    const GdkWindowType type = gdk_window_get_window_type(native);
    if ((type != GDK_WINDOW_TOPLEVEL && type != GDK_WINDOW_TEMP) || native != gtk_widget_get_window(top->m_widget))
        return false;
    int ox = 0, oy = 0;
    if (!TopOrigin(native, top, ox, oy))
        return false;
    x += ox;
    y += oy;
    if (!w->m_wxwindow && !gtk_widget_get_has_window(w->m_widget))
    {
        GtkAllocation a;
        gtk_widget_get_allocation(w->m_widget, &a);
        x += a.x;
        y += a.y;
    }
    // A top-level window's client origin lies past its tool bar (wx adds it before converting).
    out = wxPoint(x, y) + (w->IsTopLevel() ? w->GetClientAreaOrigin() : wxPoint(0, 0));
    return true;
}

// The screen position of a window's client origin. wx refuses the conversion while the window's
// top-level window has no window on the display yet: a dialog before it is shown, or a main
// window told to show that waits for the window manager to map it. The positions then add up
// here.
wxPoint ClientOriginOnScreen(wxWindow* w)
{
    wxWindow* top = wxGetTopLevelParent(w);
    if (top && top->IsShown() && top->GTKGetDrawingWindow())
    {
        wxPoint p;
        if (ClientOriginFromTopOrigin(w, top, p))
            return p;
        return w->ClientToScreen(wxPoint(0, 0));
    }
    wxPoint p(0, 0);
    for (wxWindow* x = w; x; x = x->GetParent())
    {
        p += x->GetClientAreaOrigin();
        if (x->IsTopLevel())
        {
            p += x->GetPosition();
            break;
        }
        p += x->GetPosition();
    }
    return p;
}

// A rectangle converted corner by corner with one of the point conversions.
// A rectangle moves by one origin, read once: the window manager may move the window between two
// reads of its position, and two corners mapped by two reads would give the rectangle a size it
// never had.
void OffsetRectBy(RECT* rect, wxPoint by)
{
    rect->left += by.x;
    rect->right += by.x;
    rect->top += by.y;
    rect->bottom += by.y;
}

} // namespace

// ---- Registry ---------------------------------------------------------------------------------

WndData* FindWndData(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    auto& r = Reg().byHandle;
    auto it = r.find(reinterpret_cast<uintptr_t>(hwnd));
    return it == r.end() ? nullptr : it->second.get();
}

WndData* FindWndDataWx(const wxWindow* wx)
{
    auto& r = Reg().byWx;
    auto it = r.find(wx);
    return it == r.end() ? nullptr : it->second;
}

void ReplaceWindowWidget(WndData& d, wxWindow* wx, WndKind kind)
{
    Registry& r = Reg();
    r.byWx.erase(d.wx);
    d.wx = wx;
    d.kind = kind;
    r.byWx[wx] = &d;
    BindCommonEvents(d);
    BindControlEvents(d);
}

WndData& RegisterWindow(wxWindow* wx, WndKind kind, const char* className, int id, DWORD style, DWORD exStyle)
{
    Registry& r = Reg();
    auto data = std::make_unique<WndData>();
    uintptr_t serial = r.nextSerial++;
    data->hwnd = reinterpret_cast<HWND>(serial);
    data->wx = wx;
    data->kind = kind;
    data->className = className;
    data->id = id;
    data->style = style;
    data->exStyle = exStyle;
    WndData& d = *data;
    r.byHandle.emplace(serial, std::move(data));
    r.byWx[wx] = &d;
    BindCommonEvents(d);
    BindControlEvents(d);
    NoteOwnerDrawListHandle(d);
    return d;
}

int GetLiveWindowCount()
{
    return static_cast<int>(Reg().byHandle.size());
}

void RegisterTextMessage(UINT message)
{
    if (!IsTextMessage(message))
        Reg().textMessages.push_back(message);
}

bool IsTextMessage(UINT message)
{
    for (UINT m : Reg().textMessages)
        if (m == message)
            return true;
    return false;
}

BOOL RegisterWindowClass(const char* className, WindowClassFactory factory)
{
    if (!className || !*className || !factory)
        return FALSE;
    WindowClassFactory existing = nullptr;
    if (FindRegisteredWindowClass(className, &existing))
        return FALSE;
    Reg().classes.emplace_back(CString(className), factory);
    return TRUE;
}

BOOL UnregisterWindowClass(const char* className)
{
    auto& classes = Reg().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it)
        if (className && it->first.CompareNoCase(className) == 0)
        {
            classes.erase(it);
            return TRUE;
        }
    return FALSE;
}

bool FindRegisteredWindowClass(const char* className, WindowClassFactory* factory)
{
    for (auto& [name, f] : Reg().classes)
        if (name.CompareNoCase(className) == 0)
        {
            *factory = f;
            return true;
        }
    return false;
}

wxString ToWx(const char* text)
{
    return wxString::FromUTF8(AnsiToUtf8(text ? text : ""));
}

wxString ToWx(const CString& text)
{
    return wxString::FromUTF8(AnsiToUtf8(text.view()));
}

CString FromWx(const wxString& text)
{
    wxScopedCharBuffer utf8 = text.utf8_str();
    return Utf8ToAnsi(std::string_view(utf8.data(), utf8.length()));
}

wxDC* GetCurrentPaintDC()
{
    return g_paintDC;
}

void SetCurrentPaintDC(wxDC* dc)
{
    g_paintDC = dc;
}

void NotifyParentCommand(const WndData& data, UINT code)
{
    HWND parent = GetParent(data.hwnd);
    if (parent)
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(data.id), code),
                      reinterpret_cast<LPARAM>(data.hwnd));
}

bool HasMessageEntry(const CWnd* wnd, UINT message)
{
    for (const AFX_MSGMAP* map = wnd->GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->thunk; ++e)
            if (e->nMessage == message)
                return true;
    return false;
}

bool DispatchInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WndData* d = FindWndData(hwnd);
    if (!d || !d->wnd || d->destroying)
        return true;
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP)
        SetKeyDown(static_cast<UINT>(wParam), message != WM_KEYUP);
    if (PreTranslateInput(hwnd, message, wParam, lParam))
        return false;
    d = FindWndData(hwnd);
    if (!d || !d->wnd || d->destroying)
        return false;
    if (!HasMessageEntry(d->wnd, message))
        return true;
    InputFrame frame{hwnd, message, false, g_input};
    g_input = &frame;
    DeliverToWindow(d->wnd, hwnd, message, wParam, lParam);
    g_input = frame.prev;
    return frame.runDefault;
}

void RunInputDefaultImmediately(HWND hwnd)
{
    if (g_input && g_input->hwnd == hwnd)
        g_input->immediate = true;
}

namespace {

unsigned char UpperCp1252(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<unsigned char>(c - 32);
    return c;
}

// The character an Alt key names, upper case in cp1252 (Å, Ä and Ö by their Swedish keys); 0
// for a key that names none.
unsigned char MnemonicCharOfKey(UINT vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return static_cast<unsigned char>(vk);
    switch (vk)
    {
    case 221: return 0xC5;
    case 222: return 0xC4;
    case 192: return 0xD6;
    default: return 0;
    }
}

// The character a text marks with "&" ("&&" is an ampersand), upper case; 0 when none.
unsigned char MnemonicCharOfText(const CString& text)
{
    for (int i = 0; i + 1 < text.GetLength(); ++i)
    {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return UpperCp1252(static_cast<unsigned char>(text[i + 1]));
        ++i;
    }
    return 0;
}

// The first button of the window's descendants on the screen and enabled whose text marks the
// character.
HWND FindMnemonicButton(wxWindow* scope, unsigned char ch)
{
    for (wxWindow* child : scope->GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShownOnScreen() || !child->IsEnabled())
            continue;
        if (WndData* d = FindWndDataWx(child); d && !d->destroying)
        {
            const bool button = d->kind == WndKind::PushButton || d->kind == WndKind::CheckBox ||
                                d->kind == WndKind::RadioButton || d->kind == WndKind::OwnerDrawButton;
            if (button && MnemonicCharOfText(GetWindowTextImpl(*d)) == ch)
                return d->hwnd;
        }
        if (HWND found = FindMnemonicButton(child, ch))
            return found;
    }
    return nullptr;
}

// Alt with a letter that nothing before took: the button of the focused window's own page that
// the letter marks is pressed, so that it wins over the menu bar's letter. The page is searched
// from the focus outwards; a main window's own bars and menus are left to themselves, a
// dialog's buttons are its own.
bool PressMnemonicButton(HWND focus, UINT vk)
{
    const unsigned char ch = MnemonicCharOfKey(vk);
    WndData* fd = FindWndData(focus);
    if (!ch || !fd || (GetKeyState(VK_CONTROL) & 0x8000) != 0)
        return false;
    for (wxWindow* scope = fd->wx->IsTopLevel() ? fd->wx : fd->wx->GetParent(); scope; scope = scope->GetParent())
    {
        if (scope->IsTopLevel() && !dynamic_cast<wxDialog*>(scope))
            break;
        if (HWND button = FindMnemonicButton(scope, ch))
        {
            // A check box or an option takes the keyboard as it changes; a push button is
            // pressed where the keyboard is.
            if (WndData* bd = FindWndData(button); bd && (bd->kind == WndKind::CheckBox || bd->kind == WndKind::RadioButton))
                ::SetFocus(button);
            ::SendMessage(button, BM_CLICK, 0, 0);
            return true;
        }
        if (scope->IsTopLevel())
            break;
    }
    return false;
}

} // namespace

bool PreTranslateInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_CONTEXTMENU: break;
    case WM_KEYDOWN:
        // Keys inside frames reach PreTranslateMessage of the focus window and its parents up
        // to the frame: a page dialog inside a view or a bar offers them to the main window's
        // accelerators there. A top-level dialog offers its keys on its own path (its key
        // hook), so they are not offered twice.
        for (HWND h = hwnd; h; h = ::GetParent(h))
        {
            WndData* hd = FindWndData(h);
            if (!hd)
                return false;
            if (hd->wx->IsTopLevel())
            {
                if (hd->kind == WndKind::Dialog)
                    return false;
                break;
            }
        }
        break;
    default: return false;
    }
    MSG m{hwnd, message, wParam, lParam};
    CWinApp* app = AfxGetApp();
    if (app && app->ProcessMessageFilter(-1, &m))
        return true;
    for (CWnd* p = CWnd::FromHandle(hwnd); p; p = p->GetParent())
    {
        HWND ph = p->m_hWnd;
        if (p->PreTranslateMessage(&m))
            return true;
        WndData* pd = FindWndData(ph);
        if (!pd || pd->wx->IsTopLevel())
            break;
    }
    app = IsWindow(hwnd) ? AfxGetApp() : nullptr;
    if (app && app->PreTranslateMessage(&m))
        return true;
    return message == WM_SYSKEYDOWN && IsWindow(hwnd) && PressMnemonicButton(hwnd, static_cast<UINT>(wParam));
}

bool DialogKeyDown(HWND dialog, UINT vk)
{
    SetKeyDown(vk, true);
    HWND focus = ::GetFocus();
    MSG m{focus ? focus : dialog, WM_KEYDOWN, vk, 1};
    // Inside a dialog the application's filter sees the key first (MSGF_DIALOGBOX).
    if (CWinApp* app = AfxGetApp(); app && app->ProcessMessageFilter(0, &m))
        return true;
    for (CWnd* p = CWnd::FromHandle(m.hwnd); p; p = p->GetParent())
    {
        if (p->PreTranslateMessage(&m))
            return true;
        if (p->m_hWnd == dialog)
            break;
    }
    if (!IsWindow(dialog))
        return true;
    // A focus window that wants every key gets Enter and Escape as its own.
    if ((vk == VK_RETURN || vk == VK_ESCAPE) && focus && focus != dialog &&
        (::SendMessage(focus, WM_GETDLGCODE, vk, 0) & DLGC_WANTALLKEYS))
        return false;
    if (vk == VK_ESCAPE)
    {
        ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return true;
    }
    if (vk == VK_RETURN)
    {
        WndData* fd = FindWndData(focus);
        if (fd && fd->kind == WndKind::Edit && (fd->style & ES_MULTILINE) && (fd->style & ES_WANTRETURN))
            return false;
        if (fd && fd->kind == WndKind::PushButton && GetParent(focus) == dialog)
        {
            ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(fd->id), BN_CLICKED),
                          reinterpret_cast<LPARAM>(focus));
            return true;
        }
        LRESULT def = ::SendMessage(dialog, DM_GETDEFID, 0, 0);
        int id = HIWORD(static_cast<uintptr_t>(def)) == DC_HASDEFID ? LOWORD(static_cast<uintptr_t>(def)) : IDOK;
        HWND button = GetDlgItem(dialog, id);
        if (button && !IsWindowEnabled(button))
        {
            MessageBeep(0);
            return true;
        }
        ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(id), BN_CLICKED),
                      reinterpret_cast<LPARAM>(button));
        return true;
    }
    return false;
}

UINT VirtualKeyFromWx(int k)
{
    if (k >= 'A' && k <= 'Z')
        return static_cast<UINT>(k);
    if (k >= 'a' && k <= 'z')
        return static_cast<UINT>(k - 'a' + 'A');
    if (k >= '0' && k <= '9')
        return static_cast<UINT>(k);
    if (k >= WXK_F1 && k <= WXK_F12)
        return VK_F1 + static_cast<UINT>(k - WXK_F1);
    switch (k)
    {
    case WXK_BACK: return VK_BACK;
    case WXK_TAB: return VK_TAB;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return VK_RETURN;
    case WXK_ESCAPE: return VK_ESCAPE;
    case WXK_SPACE: return VK_SPACE;
    case WXK_PAGEUP: return VK_PRIOR;
    case WXK_PAGEDOWN: return VK_NEXT;
    case WXK_END: return VK_END;
    case WXK_HOME: return VK_HOME;
    case WXK_LEFT: return VK_LEFT;
    case WXK_UP: return VK_UP;
    case WXK_RIGHT: return VK_RIGHT;
    case WXK_DOWN: return VK_DOWN;
    case WXK_INSERT: return VK_INSERT;
    case WXK_DELETE: return VK_DELETE;
    case WXK_MENU:
    case WXK_WINDOWS_MENU: return VK_APPS;
    case WXK_SHIFT: return VK_SHIFT;
    case WXK_CONTROL: return VK_CONTROL;
    case WXK_ALT: return VK_MENU;
    // The keys of Å, Ä and Ö on a Swedish keyboard, whatever the layout names them.
    case 0xE5: case 0xC5: return 221;
    case 0xE4: case 0xC4: return 222;
    case 0xF6: case 0xD6: return 192;
    case WXK_ADD:
    case WXK_NUMPAD_ADD: return VK_ADD;
    case WXK_SUBTRACT:
    case WXK_NUMPAD_SUBTRACT: return VK_SUBTRACT;
    default: return 0;
    }
}

namespace {

std::vector<HWND>& DestroyAfterModalLoops()
{
    static std::vector<HWND> windows;
    return windows;
}

// The main window is gone: the program's event loop ends, as the quit message it posts on
// the system the program was made for ends it there.
void EndMainLoopAfter(HWND destroyed)
{
    if (!destroyed || destroyed != GetMainWindowHandle() || !wxTheApp)
        return;
    wxEventLoopBase* loop = wxTheApp->GetMainLoop();
    if (loop && loop->IsRunning())
        wxTheApp->ExitMainLoop();
}

} // namespace

void DestroyWindowTree(WndData& root, bool sendMessages)
{
    // Pre-order: the window first, then its descendants in creation order.
    std::vector<HWND> tree;
    std::vector<HWND> pending{root.hwnd};
    while (!pending.empty())
    {
        HWND h = pending.back();
        pending.pop_back();
        WndData* d = FindWndData(h);
        if (!d || d->destroying)
            continue;
        d->destroying = true;
        tree.push_back(h);
        std::vector<HWND> kids;
        for (wxWindow* c : ContainerWx(*d)->GetChildren())
            if (WndData* cd = FindWndDataWx(c); cd && !c->IsTopLevel())
                kids.push_back(cd->hwnd);
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            pending.push_back(*it);
    }
    std::vector<const CWnd*> objects;
    for (HWND h : tree)
        if (WndData* d = FindWndData(h))
        {
            if (d->wnd)
                objects.push_back(d->wnd);
            if (d->own && d->own.get() != d->wnd)
                objects.push_back(d->own.get());
        }
    const bool busy = IsTreeHandlingMessage(objects);
    auto& reg = Reg();
    if (sendMessages)
        for (HWND h : tree)
            if (WndData* d = FindWndData(h); d && d->wnd)
                DeliverToWindow(d->wnd, h, WM_DESTROY, 0, 0);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
    {
        WndData* d = FindWndData(*it);
        if (!d)
            continue;
        for (auto& [id, timer] : d->timers)
            if (timer)
                timer->Stop();
        d->timers.clear();
        if (d->wx->HasCapture())
            d->wx->ReleaseMouse();
        if (sendMessages && d->wnd)
            DeliverToWindow(d->wnd, *it, WM_NCDESTROY, 0, 0);
        NotifyWindowDestroyed(*it);
        // Looked up again: the handler may have deleted its object or made new windows.
        auto found = reg.byHandle.find(reinterpret_cast<uintptr_t>(*it));
        if (found == reg.byHandle.end())
            continue;
        d = found->second.get();
        CWnd* wnd = d->wnd;
        reg.byWx.erase(d->wx);
        ForgetInnerPanel(d->inner);
        std::unique_ptr<WndData> owned = std::move(found->second);
        reg.byHandle.erase(found);
        if (owned->own && owned->own.get() != wnd)
            owned->own->m_hWnd = nullptr;
        if (wnd)
        {
            wnd->m_hWnd = nullptr;
            if (wnd != owned->own.get())
            {
                if (busy)
                    DeferredNcDestroys().push_back({wnd, objects});
                else
                    wnd->PostNcDestroy();
            }
        }
        EndMainLoopAfter(*it);
    }
}

// ---- Free functions ---------------------------------------------------------------------------

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WndData* d = FindWndData(hwnd);
    if (!d || !d->wnd)
        return 0;
    return DeliverToWindow(d->wnd, hwnd, message, wParam, lParam);
}

WindowMessageHook SetWindowMessageHook(WindowMessageHook hook)
{
    WindowMessageHook old = g_messageHook;
    g_messageHook = hook;
    return old;
}

LRESULT CallWindowOwnHandling(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WndData* d = FindWndData(hwnd);
    if (!d || !d->wnd)
        return 0;
    return d->wnd->WindowProc(message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!wxTheApp || !FindWndData(hwnd) || IsTextMessage(message))
        return FALSE;
    wxTheApp->CallAfter([hwnd, message, wParam, lParam] { ::SendMessage(hwnd, message, wParam, lParam); });
    return TRUE;
}

BOOL PostTextMessage(HWND hwnd, UINT message, const CString& text, LPARAM lParam)
{
    if (!wxTheApp || !FindWndData(hwnd))
        return FALSE;
    wxTheApp->CallAfter([hwnd, message, text, lParam] {
        ::SendMessage(hwnd, message, reinterpret_cast<WPARAM>(text.GetString()), lParam);
    });
    return TRUE;
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* text, DWORD style, int x, int y, int width,
                    int height, HWND parent, int id)
{
    WndData* pd = FindWndData(parent);
    if (!pd || !className || !(style & WS_CHILD))
        return nullptr;
    WndKind kind = WndKind::Generic;
    RECT r{x, y, x + width, y + height};
    wxWindow* wx = CreateWxForClass(className, text, style, exStyle, r, ContainerWx(*pd), kind);
    if (!wx)
        return nullptr;
    WndData& d = RegisterWindow(wx, kind, className, id, style, exStyle);
    if (kind == WndKind::Generic || kind == WndKind::OwnerDrawButton)
        d.text = text;
    if (kind == WndKind::Combo || kind == WndKind::ComboList)
        d.droppedHeight = height;
    d.own = MakeLayerObject(kind);
    d.own->m_hWnd = d.hwnd;
    d.wnd = d.own.get();
    HWND self = d.hwnd;
    ::SendMessage(self, WM_CREATE, 0, 0);
    if (!IsWindow(self))
        return nullptr;
    NotifyChildCreated(self);
    PushControlColours(self);
    return self;
}

BOOL WindowHandlesMessage(HWND hwnd, UINT message)
{
    WndData* d = FindWndData(hwnd);
    return d && d->wnd && HasMessageEntry(d->wnd, message) ? TRUE : FALSE;
}

BOOL IsWindow(HWND hwnd)
{
    WndData* d = FindWndData(hwnd);
    return d && !d->destroying;
}

BOOL IsWindowVisible(HWND hwnd)
{
    WndData* d = FindWndData(hwnd);
    return d && d->wx->IsShown();
}

BOOL IsWindowEnabled(HWND hwnd)
{
    WndData* d = FindWndData(hwnd);
    return d && d->wx->IsThisEnabled();
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    WndData* d = FindWndData(hwnd);
    if (!d)
        return FALSE;
    BOOL wasDisabled = !d->wx->IsThisEnabled();
    d->wx->Enable(enable != 0);
    if (enable)
        d->style &= ~WS_DISABLED;
    else
        d->style |= WS_DISABLED;
    PushControlColours(hwnd);
    // The window hears of a change of its state, as on the system the program knows.
    if ((wasDisabled != 0) == (enable != 0))
        ::SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    if (IsWindow(hwnd))
        NotifyWindowMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL ShowWindow(HWND hwnd, int cmd)
{
    WndData* d = FindWndData(hwnd);
    if (!d)
        return FALSE;
    BOOL was = d->wx->IsShown();
    d->wx->Show(cmd != SW_HIDE);
    if (cmd != SW_HIDE)
        d->style |= WS_VISIBLE;
    else
        d->style &= ~WS_VISIBLE;
    return was;
}

HWND GetParent(HWND hwnd)
{
    WndData* d = FindWndData(hwnd);
    if (!d)
        return nullptr;
    wxWindow* p = d->wx->GetParent();
    WndData* pd = p ? FindWndDataOfContainer(p) : nullptr;
    // A window inside a composite widget (a grid's cell editor) has the composite's window as
    // its parent.
    while (!pd && p && !p->IsTopLevel())
    {
        p = p->GetParent();
        pd = p ? FindWndDataOfContainer(p) : nullptr;
    }
    return pd ? pd->hwnd : nullptr;
}

HWND GetDlgItem(HWND dialog, int id)
{
    WndData* d = FindWndData(dialog);
    if (!d)
        return nullptr;
    for (wxWindow* c : ContainerWx(*d)->GetChildren())
        if (WndData* cd = FindWndDataWx(c); cd && !cd->destroying && !c->IsTopLevel() && cd->id == id)
            return cd->hwnd;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    WndData* d = FindWndData(hwnd);
    return d ? d->id : 0;
}

int GetClassName(HWND hwnd, char* buffer, int maxCount)
{
    WndData* d = FindWndData(hwnd);
    if (!d || !buffer || maxCount <= 0)
        return 0;
    int n = d->className.GetLength();
    if (n > maxCount - 1)
        n = maxCount - 1;
    std::memcpy(buffer, d->className.GetString(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}

namespace {

// The window of the toolkit widget or of the nearest widget around it that is one of ours.
wxWindow* WindowHoldingWidget(wxWindow* top, GtkWidget* widget)
{
    for (GtkWidget* w = widget; w; w = gtk_widget_get_parent(w))
    {
        std::vector<wxWindow*> pending{top};
        while (!pending.empty())
        {
            wxWindow* candidate = pending.back();
            pending.pop_back();
            if (candidate->GetHandle() == w)
                return candidate;
            for (wxWindow* child : candidate->GetChildren())
                if (!child->IsTopLevel())
                    pending.push_back(child);
        }
    }
    return nullptr;
}

// The window of a modal loop that holds the toolkit's grab: the toolkit hands every key to it,
// whichever window the desktop has made active (the main window under the pointer without a
// window manager, or a click on it with one). Null while no modal window holds the grab.
wxTopLevelWindow* ModalInputWindow()
{
    GtkWidget* grab = gtk_grab_get_current();
    GtkWidget* top = grab ? gtk_widget_get_toplevel(grab) : nullptr;
    if (!top || !GTK_IS_WINDOW(top) || !gtk_window_get_modal(GTK_WINDOW(top)))
        return nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (w->GetHandle() == top)
            return dynamic_cast<wxTopLevelWindow*>(w);
    return nullptr;
}

} // namespace

HWND GetFocus()
{
    wxWindow* focus = wxWindow::FindFocus();
    // The toolkit layer reports the focus that the last focus-in event named, and a modal window
    // that the desktop has not made active hears none, though the keys go to its focus widget:
    // then that widget has the keyboard, not the window behind the dialog.
    if (wxTopLevelWindow* modal = ModalInputWindow(); modal && (!focus || wxGetTopLevelParent(focus) != modal))
    {
        GtkWidget* widget = GTK_IS_WINDOW(modal->GetHandle()) ? gtk_window_get_focus(GTK_WINDOW(modal->GetHandle())) : nullptr;
        wxWindow* holder = widget ? WindowHoldingWidget(modal, widget) : nullptr;
        return holder ? HandleOf(holder) : HandleOf(modal);
    }
    if (focus)
        return HandleOf(focus);
    // A drop-down list keeps the keyboard on a button inside it, which the toolkit layer never
    // reports as focused: ask the active window which widget holds the keyboard.
    for (wxWindow* top : wxTopLevelWindows)
    {
        auto* frame = dynamic_cast<wxTopLevelWindow*>(top);
        GtkWidget* widget = frame ? frame->GetHandle() : nullptr;
        if (!widget || !GTK_IS_WINDOW(widget) || !gtk_window_is_active(GTK_WINDOW(widget)))
            continue;
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(widget));
        if (!focus)
            return nullptr;
        if (wxWindow* holder = WindowHoldingWidget(frame, focus); holder && holder != frame)
        {
            HWND h = HandleOf(holder);
            WndData* d = FindWndData(h);
            return d && (d->kind == WndKind::ComboList || d->kind == WndKind::Combo) ? h : nullptr;
        }
        return nullptr;
    }
    return nullptr;
}

HWND SetFocus(HWND hwnd)
{
    HWND previous = GetFocus();
    WndData* d = FindWndData(hwnd);
    if (!d)
        return previous;
    // A drop-down popup leaves the keyboard where it is.
    if (IsInNoFocusPopup(hwnd))
        return previous;
    // Neither does a window that is hidden or lies inside a hidden one below its top-level
    // window, while that top-level window is on the screen: it has no place there, and the
    // toolkit would hand the user's keys to a widget without one (it takes the focus from a
    // widget itself as it hides it). A dialog still being set up, not yet shown, places its
    // first focus as it pleases.
    GtkWidget* top = gtk_widget_get_toplevel(d->wx->GetHandle());
    if (top && gtk_widget_get_visible(top))
        for (GtkWidget* w = d->wx->GetHandle(); w && !gtk_widget_is_toplevel(w); w = gtk_widget_get_parent(w))
            if (!gtk_widget_get_visible(w))
                return previous;
    if (d->wx->IsTopLevel() && previous && previous != hwnd)
    {
        // The window itself takes the focus: none of its children keeps it (GTK would hand it
        // straight to the first child).
        GtkWidget* widget = d->wx->GetHandle();
        if (widget && GTK_IS_WINDOW(widget))
        {
            gtk_window_set_focus(GTK_WINDOW(widget), nullptr);
            return previous;
        }
    }
    d->wx->SetFocus();
    return previous;
}

HWND GetCapture()
{
    return HandleOf(wxWindow::GetCapture());
}

BOOL ReleaseCapture()
{
    wxWindow* w = wxWindow::GetCapture();
    if (w)
        w->ReleaseMouse();
    return TRUE;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    wxPoint p = wxGetMousePosition();
    point->x = p.x;
    point->y = p.y;
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    CWnd* w = CWnd::FromHandle(hwnd);
    if (!w || !rect)
        return FALSE;
    w->GetWindowRect(rect);
    return TRUE;
}

BOOL DestroyWindow(HWND hwnd)
{
    CWnd* w = CWnd::FromHandle(hwnd);
    return w ? w->DestroyWindow() : FALSE;
}

namespace {
MessageBeepHook g_beepHook = nullptr;
}

MessageBeepHook SetMessageBeepHook(MessageBeepHook hook)
{
    MessageBeepHook previous = g_beepHook;
    g_beepHook = hook;
    return previous;
}

BOOL MessageBeep(UINT type)
{
    if (g_beepHook)
        g_beepHook(type);
    else if (wxTheApp)
        wxBell();
    return TRUE;
}

CWnd* MessageMapWndFromHandle(LPARAM handle)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(handle));
}

// ---- CWnd -------------------------------------------------------------------------------------

CWnd::CWnd() = default;

const CWnd CWnd::wndBottom;

CWnd::~CWnd()
{
    // Deleted by its owner while a wait for its messages was pending: nothing may reach it later.
    if (auto& waiting = DeleteAfterMessages(); !waiting.empty())
        waiting.erase(std::remove(waiting.begin(), waiting.end(), this), waiting.end());
    if (!DeferredNcDestroys().empty())
        ForgetDeferredNcDestroy(this);
    if (WndData* d = FindWndData(m_hWnd))
    {
        if (d->wnd == this)
        {
            if (d->own && d->own.get() != this)
            {
                // A program object over a layer window: the window stays with the layer's own.
                d->wnd = d->own.get();
                m_hWnd = nullptr;
                return;
            }
            if (d->destroying)
            {
                // Deleted by a handler while its window is being destroyed: the rest of the
                // destruction must not reach this object any more.
                d->wnd = nullptr;
                m_hWnd = nullptr;
                return;
            }
            DestroyWindow();
        }
    }
}

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    WndData* d = FindWndData(hwnd);
    if (!d)
        return nullptr;
    if (!d->wnd)
    {
        d->own = MakeLayerObject(d->kind);
        d->own->m_hWnd = hwnd;
        d->wnd = d->own.get();
    }
    return d->wnd;
}

void CWnd::AttachNew(HWND hwnd)
{
    WndData* d = FindWndData(hwnd);
    m_hWnd = hwnd;
    d->wnd = this;
}

BOOL CWnd::Attach(HWND hwnd)
{
    WndData* d = FindWndData(hwnd);
    if (!d || m_hWnd || (d->wnd && d->wnd != d->own.get()))
        return FALSE;
    d->wnd = this;
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (WndData* d = FindWndData(h); d && d->wnd == this)
        d->wnd = d->own && d->own.get() != this ? d->own.get() : nullptr;
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!parent)
        return FALSE;
    HWND h = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return h ? Attach(h) : FALSE;
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id)
{
    return CreateControl(className ? className : "", windowName, style, rect, parent, id, 0);
}

BOOL CWnd::CreateControl(const char* className, const char* text, DWORD style, const RECT& rect, CWnd* parent,
                         UINT id, DWORD exStyle)
{
    if (m_hWnd)
        return FALSE;
    WndData* pd = parent ? FindWndData(parent->m_hWnd) : nullptr;
    if ((style & WS_CHILD) && !pd)
        return FALSE;
    WndKind kind = WndKind::Generic;
    wxWindow* wx = CreateWxForClass(className, text, style, exStyle, rect, pd ? ContainerWx(*pd) : nullptr, kind);
    if (!wx)
        return FALSE;
    WndData& d = RegisterWindow(wx, kind, *className ? className : "ArdenoWindow", static_cast<int>(id), style, exStyle);
    AttachNew(d.hwnd);
    if (kind == WndKind::Generic || kind == WndKind::OwnerDrawButton)
        d.text = text;
    HWND self = m_hWnd;
    SendMessage(WM_CREATE, 0, 0);
    if (::IsWindow(self) && (style & WS_CHILD))
    {
        NotifyChildCreated(self);
        PushControlColours(self);
    }
    return ::IsWindow(self);
}

namespace {

// Ends the modal loops of the layer's dialogs that the window owns (at any depth); true when
// one of them is still inside its loop further down the stack. The toolkit deletes a dialog
// with the window it was made for: under a window that is not top-level (a page), a dialog in
// its loop is taken from that window first, so that it lives until its loop has returned.
bool EndModalLoopsOwnedBy(wxWindow* owner)
{
    bool inLoop = false;
    std::vector<wxWindow*> owned;
    for (wxWindow* top : wxTopLevelWindows)
    {
        if (top == owner)
            continue;
        bool below = false;
        for (wxWindow* p = top->GetParent(); p && !below; p = p->GetParent())
            below = p == owner;
        if (below)
            owned.push_back(top);
    }
    for (wxWindow* top : owned)
    {
        WndData* d = FindWndDataWx(top);
        auto* dialog = d ? dynamic_cast<CDialog*>(d->wnd) : nullptr;
        if (!dialog || !dialog->IsInModalLoop())
            continue;
        inLoop = true;
        if (dialog->IsRunningModal())
            dialog->EndDialog(IDCANCEL);
        if (!owner->IsTopLevel())
            if (wxWindow* parent = top->GetParent())
                parent->RemoveChild(top);
    }
    return inLoop;
}

} // namespace

void DestroyWindowsWaitingForModalLoops()
{
    if (!wxTheApp)
        return;
    // Destroyed after the handler that ran the loop has returned; a window that still owns a
    // dialog in its loop waits again.
    std::vector<HWND> windows = std::move(DestroyAfterModalLoops());
    DestroyAfterModalLoops().clear();
    for (HWND h : windows)
        wxTheApp->CallAfter([h] { ::DestroyWindow(h); });
}

BOOL CWnd::DestroyWindow()
{
    WndData* d = FindWndData(m_hWnd);
    if (!d || d->destroying)
        return FALSE;
    wxWindow* wx = d->wx;
    // A dialog inside its own modal loop is never destroyed under it: the loop is ended, and
    // DoModal destroys the window once the loop has returned.
    if (auto* dialog = dynamic_cast<CDialog*>(this); dialog && dialog->IsInModalLoop())
    {
        if (dialog->IsRunningModal())
            dialog->EndDialog(IDCANCEL);
        return TRUE;
    }
    // A modal dialog of this window runs its loop under the caller: the toolkit would delete the
    // dialog with its owner while the loop still uses it. The loop is ended and a top-level
    // window destroyed once it has returned; a child window lets its dialogs go first.
    if (!wx->IsTopLevel())
        EndModalLoopsOwnedBy(wx);
    else if (EndModalLoopsOwnedBy(wx) && wxTheApp)
    {
        auto& waiting = DestroyAfterModalLoops();
        if (std::find(waiting.begin(), waiting.end(), m_hWnd) == waiting.end())
            waiting.push_back(m_hWnd);
        return TRUE;
    }
    DestroyWindowTree(*d, true);
    wx->Hide();
    if (wx->IsTopLevel())
        wx->Destroy();
    else if (wxTheApp)
        wxTheApp->ScheduleForDestruction(wx);
    else
        delete wx;
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostTextMessage(UINT message, const CString& text, LPARAM lParam)
{
    return ::PostTextMessage(m_hWnd, message, text, lParam);
}

LRESULT CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep)
{
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    {
        HWND h = c->m_hWnd;
        c->SendMessage(message, wParam, lParam);
        if (deep && ::IsWindow(h))
            c->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
    return 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& stack = MessageStack();
    stack.push_back({this, MSG{m_hWnd, message, wParam, lParam}});
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    stack.pop_back();
    // The object was given up during its own message: the last of its messages deletes it.
    auto& waiting = DeleteAfterMessages();
    if (!waiting.empty())
        if (auto it = std::find(waiting.begin(), waiting.end(), this); it != waiting.end() && !IsHandlingMessage(this))
        {
            waiting.erase(it);
            delete this;
        }
    QueueReadyNcDestroys();
    return result;
}

bool PumpWaitingMessages()
{
    if (!wxTheApp)
        return false;
    bool handled = false;
    if (wxTheApp->HasPendingEvents())
    {
        wxTheApp->ProcessPendingEvents();
        handled = true;
    }
    // The toolkit's own iteration, not the running loop's Dispatch: that one answers false
    // both when its loop has been asked to end and when the loop that is active is not
    // running yet, and neither is the pump's business. The application's own test leaves its
    // idle source out: an idle handler that asks for more idle time would otherwise keep the
    // events "pending" for ever, and a loop that pumps while there are any would never end.
    if (wxTheApp->EventsPending())
    {
        gtk_main_iteration_do(FALSE);
        handled = true;
    }
    return handled;
}

void DestroyAndDeleteWindow(CWnd* wnd)
{
    if (!wnd)
        return;
    if (wnd->m_hWnd)
        wnd->DestroyWindow();
    auto& waiting = DeleteAfterMessages();
    if (std::find(waiting.begin(), waiting.end(), wnd) != waiting.end())
        return;
    if (IsHandlingMessage(wnd))
        waiting.push_back(wnd);
    else
        delete wnd;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT local = 0;
    if (!result)
        result = &local;
    if (message == WM_COMMAND)
    {
        if (OnCommand(wParam, lParam))
        {
            *result = 0;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY)
    {
        LRESULT r = 0;
        if (OnNotify(wParam, lParam, &r))
        {
            *result = r;
            return TRUE;
        }
        return FALSE;
    }
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->thunk; ++e)
            if (e->nMessage == message)
            {
                AFX_MSGCALL call{message, wParam, lParam, result};
                *result = e->thunk(this, call);
                return TRUE;
            }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A window that is gone (destroyed by an earlier handler of the same message) or was never
    // made takes no command: its handlers would act on controls that are not there.
    if (!::IsWindow(m_hWnd))
        return FALSE;
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    if (lParam == 0 && code == 1)
        code = 0;  // an accelerator is a command like a menu entry
    return OnCmdMsg(id, static_cast<int>(code), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr)
        return FALSE;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->thunk; ++e)
            if (e->nMessage == WM_NOTIFY && e->nCode == hdr->code && hdr->idFrom >= e->nID && hdr->idFrom <= e->nLastID)
            {
                AFX_MSGCALL call{WM_NOTIFY, static_cast<WPARAM>(hdr->idFrom), lParam, result};
                e->thunk(this, call);
                return TRUE;
            }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::Default()
{
    auto& stack = MessageStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (it->wnd == this)
        {
            MSG m = it->msg;
            return DefWindowProc(m.message, m.wParam, m.lParam);
        }
    return 0;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return 0;
    if (g_input && g_input->hwnd == m_hWnd && g_input->message == message)
    {
        if (!g_input->immediate)
        {
            g_input->runDefault = true;
            return 0;
        }
        g_input->runDefault = false;
    }
    // The dialog messages share their numbers with control messages (WM_USER + n).
    if (d->kind == WndKind::Dialog && message == DM_GETDEFID)
        return MAKELPARAM(static_cast<unsigned>(d->defId), DC_HASDEFID);
    if (d->kind == WndKind::Dialog && message == DM_SETDEFID)
    {
        d->defId = static_cast<int>(wParam);
        return TRUE;
    }
    switch (message)
    {
    case WM_SETTEXT:
        SetWindowTextImpl(*d, CString(reinterpret_cast<const char*>(lParam)));
        return TRUE;
    case WM_GETTEXTLENGTH:
        return GetWindowTextImpl(*d).GetLength();
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        int max = static_cast<int>(wParam);
        if (!buffer || max <= 0)
            return 0;
        CString t = GetWindowTextImpl(*d);
        int n = t.GetLength() < max - 1 ? t.GetLength() : max - 1;
        std::memcpy(buffer, t.GetString(), static_cast<size_t>(n));
        buffer[n] = 0;
        return n;
    }
    case WM_CLOSE:
        if (d->kind == WndKind::Dialog)
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, IDCANCEL)));
        else
            DestroyWindow();
        return 0;
    case WM_SETREDRAW:
        if (!wParam && !d->redrawOff)
        {
            d->redrawOff = true;
            d->wx->Freeze();
        }
        else if (wParam && d->redrawOff)
        {
            d->redrawOff = false;
            if (d->wx->IsFrozen())
                d->wx->Thaw();
        }
        return 0;
    case WM_SETCURSOR:
        // The parent decides first; otherwise the window shows the normal cursor.
        if (HWND parent = ::GetParent(m_hWnd); parent && !d->wx->IsTopLevel())
            if (::SendMessage(parent, WM_SETCURSOR, wParam, lParam))
                return TRUE;
        if (reinterpret_cast<HWND>(wParam) == m_hWnd && !d->noClassCursor)
            ApplyCursorToWindow(m_hWnd, nullptr);
        return FALSE;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        // Left to the default: the control's own reflected handler may answer.
        HWND control = reinterpret_cast<HWND>(lParam);
        WndData* cd = FindWndData(control);
        if (!cd || !cd->wnd || control == m_hWnd || !HasMessageEntry(cd->wnd, WM_REFLECT_BASE + WM_CTLCOLOR))
            return 0;
        return cd->wnd->WindowProc(WM_REFLECT_BASE + WM_CTLCOLOR, wParam,
                                   static_cast<LPARAM>(CtlColorKindOfMessage(message)));
    }
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        WndData* cd = dis ? FindWndData(dis->hwndItem) : nullptr;
        if (!cd || !cd->wnd || dis->hwndItem == m_hWnd || !HasMessageEntry(cd->wnd, WM_REFLECT_BASE + WM_DRAWITEM))
            return FALSE;
        return cd->wnd->WindowProc(WM_REFLECT_BASE + WM_DRAWITEM, wParam, lParam);
    }
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            return ::SendMessage(m_hWnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_NCHITTEST: {
        // Only the client area is told apart: everything else counts as nowhere.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(&p);
        RECT r;
        GetClientRect(&r);
        return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom ? HTCLIENT : 0;
    }
    case WM_MEASUREITEM: {
        // The row height of an owner-drawn list box: its own object answers.
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        HWND item = mis ? ::GetDlgItem(m_hWnd, static_cast<int>(mis->CtlID)) : nullptr;
        WndData* cd = FindWndData(item);
        if (!cd || !cd->wnd || !HasMessageEntry(cd->wnd, WM_REFLECT_BASE + WM_MEASUREITEM))
            return FALSE;
        return cd->wnd->WindowProc(WM_REFLECT_BASE + WM_MEASUREITEM, wParam, lParam);
    }
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: {
        HWND item = reinterpret_cast<HWND>(lParam);
        WndData* cd = FindWndData(item);
        if (!cd || !cd->wnd || item == m_hWnd || !HasMessageEntry(cd->wnd, WM_REFLECT_BASE + message))
            return -1;
        return cd->wnd->WindowProc(WM_REFLECT_BASE + message, wParam, lParam);
    }
    case WM_SETICON: {
        HICON icon = reinterpret_cast<HICON>(lParam);
        HICON& slot = wParam == ICON_BIG ? d->bigIcon : d->smallIcon;
        HICON previous = slot;
        slot = icon;
        ApplyWindowIcon(*d);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_CONTEXTMENU:
        if (HWND parent = ::GetParent(m_hWnd); parent && !d->wx->IsTopLevel())
            return ::SendMessage(parent, WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_NEXTDLGCTL:
        if (LOWORD(static_cast<uintptr_t>(lParam)))
        {
            if (WndData* target = FindWndData(reinterpret_cast<HWND>(wParam)))
                target->wx->SetFocus();
        }
        else if (wxWindow* focus = wxWindow::FindFocus())
        {
            // From the window that has a handle: the inner parts of a composite widget (a
            // grid's cell window) are no stops of the dialog, and neither is a window inside
            // one of the dialog's children (a field's embedded edit): the child is the stop.
            HWND focusHandle = HandleOfWxWindow(focus);
            HWND stop = focusHandle;
            for (HWND h = focusHandle; h && h != m_hWnd; h = ::GetParent(h))
                if (::GetParent(h) == m_hWnd)
                {
                    stop = h;
                    break;
                }
            WndData* fd = FindWndData(stop);
            if (fd && (fd->kind == WndKind::Generic || stop != focusHandle) && fd->wx->GetParent())
            {
                // The next (or previous) sibling in tab order that takes the keyboard focus.
                const wxWindowList& siblings = fd->wx->GetParent()->GetChildren();
                std::vector<wxWindow*> order(siblings.begin(), siblings.end());
                auto at = std::find(order.begin(), order.end(), fd->wx);
                size_t n = order.size(), i = static_cast<size_t>(at - order.begin());
                for (size_t k = 1; at != order.end() && k < n; ++k)
                {
                    wxWindow* w = order[wParam ? (i + n - k) % n : (i + k) % n];
                    if (w->IsShown() && w->IsEnabled() && w->AcceptsFocusFromKeyboard())
                    {
                        w->SetFocus();
                        return 0;
                    }
                }
                return 0;
            }
            focus->Navigate(wParam ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        }
        return 0;
    default: {
        bool handled = false;
        LRESULT r = ControlDefProc(*d, message, wParam, lParam, handled);
        return handled ? r : 0;
    }
    }
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int id)
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return 0;
    int old = d->id;
    d->id = id;
    return old;
}

DWORD CWnd::GetStyle() const
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return 0;
    DWORD s = d->style & ~(WS_VISIBLE | WS_DISABLED);
    if (d->wx->IsShown())
        s |= WS_VISIBLE;
    if (!d->wx->IsThisEnabled())
        s |= WS_DISABLED;
    return s;
}

DWORD CWnd::GetExStyle() const
{
    WndData* d = FindWndData(m_hWnd);
    return d ? d->exStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT)
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return FALSE;
    DWORD old = GetStyle();
    DWORD now = (old & ~remove) | add;
    if (now == old)
        return FALSE;
    d->style = now;
    if ((now ^ old) & WS_VISIBLE)
        d->wx->Show((now & WS_VISIBLE) != 0);
    if ((now ^ old) & WS_DISABLED)
        d->wx->Enable((now & WS_DISABLED) == 0);
    if (d->kind == WndKind::Edit && ((now ^ old) & ES_READONLY))
    {
        bool handled = false;
        ControlDefProc(*d, EM_SETREADONLY, (now & ES_READONLY) != 0, 0, handled);
    }
    if (d->kind == WndKind::Edit && ((now ^ old) & (ES_RIGHT | ES_CENTER)))
        ApplyEditAlignment(*d);
    if (d->kind == WndKind::PushButton && (now & BS_TYPEMASK) == BS_OWNERDRAW)
        RecreateAsOwnerDrawButton(*d);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT)
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return FALSE;
    DWORD old = d->exStyle;
    d->exStyle = (old & ~remove) | add;
    return d->exStyle != old;
}

CString CWnd::GetWindowClassName() const
{
    WndData* d = FindWndData(m_hWnd);
    return d ? d->className : CString();
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

CWnd* CWnd::GetWindow(UINT cmd) const
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return nullptr;
    auto mapped = [](const wxWindowList& list) {
        std::vector<HWND> out;
        for (wxWindow* c : list)
            if (WndData* cd = FindWndDataWx(c); cd && !cd->destroying && !c->IsTopLevel())
                out.push_back(cd->hwnd);
        return out;
    };
    if (cmd == GW_CHILD)
    {
        std::vector<HWND> kids = mapped(ContainerWx(*d)->GetChildren());
        return kids.empty() ? nullptr : FromHandle(kids.front());
    }
    wxWindow* parent = d->wx->IsTopLevel() ? nullptr : d->wx->GetParent();
    if (!parent)
        return nullptr;
    std::vector<HWND> sibs = mapped(parent->GetChildren());
    size_t i = 0;
    while (i < sibs.size() && sibs[i] != m_hWnd)
        ++i;
    if (i == sibs.size())
        return nullptr;
    switch (cmd)
    {
    case GW_HWNDFIRST: return FromHandle(sibs.front());
    case GW_HWNDLAST: return FromHandle(sibs.back());
    case GW_HWNDNEXT: return i + 1 < sibs.size() ? FromHandle(sibs[i + 1]) : nullptr;
    case GW_HWNDPREV: return i > 0 ? FromHandle(sibs[i - 1]) : nullptr;
    default: return nullptr;
    }
}

BOOL CWnd::IsChild(const CWnd* wnd) const
{
    if (!wnd)
        return FALSE;
    for (HWND h = ::GetParent(wnd->m_hWnd); h; h = ::GetParent(h))
    {
        if (h == m_hWnd)
            return TRUE;
        if (FindWndData(h)->wx->IsTopLevel())
            break;
    }
    return FALSE;
}

wxWindow* CWnd::GetWx() const
{
    WndData* d = FindWndData(m_hWnd);
    return d ? d->wx : nullptr;
}

void CWnd::SetWindowText(const char* text)
{
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

void CWnd::GetWindowText(CString& text) const
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
    {
        text.Empty();
        return;
    }
    int n = static_cast<int>(::SendMessage(m_hWnd, WM_GETTEXTLENGTH, 0, 0));
    char* buffer = text.GetBuffer(n + 1);
    buffer[0] = 0;
    buffer[n] = 0;
    ::SendMessage(m_hWnd, WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(buffer));
    // The text runs to its terminator: a window may count the terminator in its answer.
    text.ReleaseBuffer(static_cast<int>(std::strlen(buffer)));
}

int CWnd::GetWindowText(char* buffer, int maxCount) const
{
    return static_cast<int>(::SendMessage(m_hWnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int CWnd::GetWindowTextLength() const
{
    return static_cast<int>(::SendMessage(m_hWnd, WM_GETTEXTLENGTH, 0, 0));
}

void CWnd::SetDlgItemText(int id, const char* text)
{
    if (CWnd* w = GetDlgItem(id))
        w->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    text.Empty();
    if (CWnd* w = GetDlgItem(id))
        w->GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    CString t;
    if (isSigned)
        t.Format("%d", static_cast<int>(value));
    else
        t.Format("%u", value);
    SetDlgItemText(id, t);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    CString t;
    GetDlgItemText(id, t);
    t.Trim();
    const char* p = t.GetString();
    bool negative = false;
    if (isSigned && *p == '-')
    {
        negative = true;
        ++p;
    }
    uint64_t v = 0;
    bool ok = *p != 0;
    for (; *p && ok; ++p)
    {
        if (*p < '0' || *p > '9')
            ok = false;
        else
        {
            v = v * 10 + static_cast<unsigned>(*p - '0');
            if (v > (isSigned ? 0x80000000ull : 0xFFFFFFFFull))
                ok = false;
        }
    }
    if (ok && isSigned && !negative && v > 0x7FFFFFFFull)
        ok = false;
    if (translated)
        *translated = ok;
    if (!ok)
        return 0;
    return negative ? static_cast<UINT>(-static_cast<int64_t>(v)) : static_cast<UINT>(v);
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    SendDlgItemMessage(id, BM_SETCHECK, check, 0);
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    return static_cast<UINT>(::SendMessage(::GetDlgItem(m_hWnd, id), BM_GETCHECK, 0, 0));
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId)
{
    for (int id = firstId; id <= lastId; ++id)
        SendDlgItemMessage(id, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const
{
    for (int id = firstId; id <= lastId; ++id)
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    return 0;
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(::GetDlgItem(m_hWnd, id), message, wParam, lParam);
}

BOOL CWnd::ShowWindow(int cmd)
{
    return ::ShowWindow(m_hWnd, cmd);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

void CWnd::GetClientRect(RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{};
    if (WndData* d = FindWndData(m_hWnd))
    {
        wxSize s = ContainerWx(*d)->GetClientSize();
        rect->right = s.x;
        rect->bottom = s.y;
    }
}

void CWnd::GetWindowRect(RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{};
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return;
    wxRect r = d->wx->GetRect();
    if (!d->wx->IsTopLevel() && d->wx->GetParent())
        r.SetPosition(ClientOriginOnScreen(d->wx->GetParent()) + r.GetPosition());
    int h = r.height;
    if ((d->kind == WndKind::Combo || d->kind == WndKind::ComboList) && d->dropped && d->droppedHeight > h)
        h = d->droppedHeight;
    *rect = RECT{r.x, r.y, r.x + r.width, r.y + h};
}

void CWnd::ClientToScreen(POINT* point) const
{
    WndData* d = FindWndData(m_hWnd);
    if (!d || !point)
        return;
    wxPoint p = ClientOriginOnScreen(ContainerWx(*d)) + wxPoint(point->x, point->y);
    point->x = p.x;
    point->y = p.y;
}

void CWnd::ClientToScreen(RECT* rect) const
{
    WndData* d = FindWndData(m_hWnd);
    if (!d || !rect)
        return;
    OffsetRectBy(rect, ClientOriginOnScreen(ContainerWx(*d)));
}

void CWnd::ScreenToClient(POINT* point) const
{
    WndData* d = FindWndData(m_hWnd);
    if (!d || !point)
        return;
    wxPoint p = wxPoint(point->x, point->y) - ClientOriginOnScreen(ContainerWx(*d));
    point->x = p.x;
    point->y = p.y;
}

void CWnd::ScreenToClient(RECT* rect) const
{
    WndData* d = FindWndData(m_hWnd);
    if (!d || !rect)
        return;
    const wxPoint origin = ClientOriginOnScreen(ContainerWx(*d));
    OffsetRectBy(rect, wxPoint(-origin.x, -origin.y));
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return;
    if (d->kind == WndKind::Combo || d->kind == WndKind::ComboList)
    {
        // The height of a combo box includes its list; the closed box keeps its own height.
        d->droppedHeight = height;
        height = d->wx->GetSize().y;
    }
    wxPoint before = d->wx->GetPosition();
    auto* topLevel = dynamic_cast<wxTopLevelWindow*>(d->wx);
    if (topLevel && !topLevel->HasFlag(wxRESIZE_BORDER))
    {
        // A window the user cannot resize is as large as its client area asks to be, and the
        // client area keeps asking for the client size it was made with: given as a window
        // size alone, a smaller size would never take. The new size goes in as a client size
        // (the frame kept as it is), which moves that request along.
        const wxSize outer = topLevel->GetSize();
        const wxSize client = topLevel->GetClientSize();
        topLevel->Move(x, y, wxSIZE_ALLOW_MINUS_ONE);
        topLevel->SetClientSize(std::max(0, width - (outer.x - client.x)), std::max(0, height - (outer.y - client.y)));
    }
    else
        d->wx->SetSize(x, y, width < 0 ? 0 : width, height < 0 ? 0 : height, wxSIZE_ALLOW_MINUS_ONE);
    // The inner panel follows at once, so that its size never holds the window at the old one.
    if (d->inner)
        LayoutInnerPanel(*d);
    if (repaint)
        d->wx->Refresh();
    // A child that changed its place hears of it at once, as on the system.
    if (!d->wx->IsTopLevel() && d->wx->GetPosition() != before)
        SendMessage(WM_MOVE, 0, MAKELPARAM(static_cast<unsigned>(x), static_cast<unsigned>(y)));
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint)
{
    if (rect)
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return FALSE;
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE))
    {
        wxRect r = d->wx->GetRect();
        if (!(flags & SWP_NOMOVE))
        {
            r.x = x;
            r.y = y;
        }
        if (!(flags & SWP_NOSIZE))
        {
            r.width = cx;
            r.height = cy;
        }
        MoveWindow(r.x, r.y, r.width, r.height, !(flags & SWP_NOREDRAW));
    }
    if (!(flags & SWP_NOZORDER) && !d->wx->IsTopLevel())
    {
        wxWindow* parent = d->wx->GetParent();
        if (insertAfter == &wndBottom)
        {
            if (parent && !parent->GetChildren().empty())
                if (wxWindow* last = parent->GetChildren().GetLast()->GetData(); last != d->wx)
                    d->wx->MoveAfterInTabOrder(last);
        }
        else if (WndData* after = insertAfter ? FindWndData(insertAfter->m_hWnd) : nullptr)
            d->wx->MoveAfterInTabOrder(after->wx);
        else if (parent && !parent->GetChildren().empty())
        {
            wxWindow* first = parent->GetChildren().GetFirst()->GetData();
            if (first != d->wx)
                d->wx->MoveBeforeInTabOrder(first);
        }
    }
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return;
    wxWindow* over = alternateOwner ? alternateOwner->GetWx() : d->wx->GetParent();
    if (over && over->IsShown())
    {
        // A dialog is centred while it is being made, before its top-level window shows: the
        // screen positions add up from the parents, which the toolkit would refuse to convert.
        wxPoint o = over->GetPosition();
        if (!over->IsTopLevel() && over->GetParent())
            o += ClientOriginOnScreen(over->GetParent());
        const wxSize os = over->GetSize();
        const wxSize s = d->wx->GetSize();
        wxPoint p(o.x + (os.x - s.x) / 2, o.y + (os.y - s.y) / 2);
        if (!d->wx->IsTopLevel() && d->wx->GetParent())
            p -= ClientOriginOnScreen(d->wx->GetParent());
        d->wx->Move(p);
    }
    else
        d->wx->Centre(wxBOTH);
}

BOOL CWnd::SetForegroundWindow()
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return FALSE;
    if (auto* tl = dynamic_cast<wxTopLevelWindow*>(d->wx))
        tl->Raise();
    return TRUE;
}

BOOL CWnd::IsWindow() const
{
    return ::IsWindow(m_hWnd);
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture()
{
    CWnd* previous = GetCapture();
    // Only a window on the screen can hold the pointer: wx refuses a window that is not
    // realised yet with an assertion.
    if (WndData* d = FindWndData(m_hWnd); d && !d->wx->HasCapture() && d->wx->IsShownOnScreen())
        if (GtkWidget* widget = d->wx->GetHandle(); widget && gtk_widget_get_realized(widget))
            d->wx->CaptureMouse();
    return previous;
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*)
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return 0;
    Registry& reg = Reg();
    if (reg.recordTimers)
    {
        // A recorded timer holds its place without a wx timer, so KillTimer answers as usual.
        reg.timerCalls.push_back(TimerCall{m_hWnd, id, elapseMs, false});
        d->timers[id] = nullptr;
        return id == 0 ? 1 : id;
    }
    auto timer = std::make_unique<CWndTimer>(m_hWnd, id);
    timer->Start(elapseMs < 1 ? 1 : static_cast<int>(elapseMs));
    d->timers[id] = std::move(timer);
    return id == 0 ? 1 : id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return FALSE;
    Registry& reg = Reg();
    if (reg.recordTimers)
        reg.timerCalls.push_back(TimerCall{m_hWnd, id, 0, true});
    auto it = d->timers.find(id);
    if (it == d->timers.end())
        return FALSE;
    if (it->second)
        it->second->Stop();
    d->timers.erase(it);
    return TRUE;
}

void SetTimerRecordingForTests(bool on)
{
    Registry& reg = Reg();
    reg.recordTimers = on;
    reg.timerCalls.clear();
}

std::vector<TimerCall> TakeRecordedTimerCalls()
{
    return std::exchange(Reg().timerCalls, {});
}

void CWnd::Invalidate(BOOL erase)
{
    if (WndData* d = FindWndData(m_hWnd))
    {
        d->wx->Refresh(erase != 0);
        PushControlColours(m_hWnd);
    }
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase)
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return;
    if (rect)
    {
        wxRect r(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
        d->wx->RefreshRect(r, erase != 0);
    }
    else
        d->wx->Refresh(erase != 0);
    PushControlColours(m_hWnd);
}

void UpdateAfterPendingLayout(wxWindow* wx)
{
    if (!wx)
        return;
    if (GtkWidget* widget = wx->GetHandle())
    {
        GtkWidget* top = gtk_widget_get_toplevel(widget);
        if (top && GTK_IS_CONTAINER(top) && gtk_widget_get_realized(top) && gtk_widget_get_visible(top))
            gtk_container_check_resize(GTK_CONTAINER(top));
    }
    wx->Update();
}

namespace {

// Whether a widget on the screen in this part of the window has never been given a size. A
// window added to the screen (a page in a new tab) is sized only in the toolkit's next frame.
bool HoldsUnsizedWidget(GtkWidget* widget)
{
    // What is not on the screen is not painted, nor is anything inside it.
    if (!gtk_widget_get_mapped(widget))
        return false;
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    // The toolkit's mark of a widget never allocated.
    if (a.x == -1 && a.y == -1 && a.width == 1 && a.height == 1)
        return true;
    bool found = false;
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget),
                             [](GtkWidget* child, gpointer result) {
                                 bool& any = *static_cast<bool*>(result);
                                 if (!any)
                                     any = HoldsUnsizedWidget(child);
                             },
                             &found);
    return found;
}

} // namespace

void CWnd::UpdateWindow()
{
    WndData* d = FindWndData(m_hWnd);
    if (!d)
        return;
    // A paint at once paints the whole top-level window's outstanding area, not only this
    // window's. While something in it is still to be given its size (a page just opened in a new
    // tab), that paint would draw it with none, and the toolkit warns of a gadget of negative
    // dimensions; the toolkit paints all of it, sized, in its next frame.
    if (GtkWidget* widget = d->wx->GetHandle())
        if (GtkWidget* top = gtk_widget_get_toplevel(widget); top && HoldsUnsizedWidget(top))
            return;
    d->wx->Update();
}
