/*
 * Answers the gui layer's questions about its surroundings: colours, metrics, monitors, main and
 * active window, key states, frozen drawing, cursors and the current application object. The
 * answers come from fixed tables, from wxWidgets and from globals in this file. Key states and the
 * noted windows are only as fresh as the last call that reported them, such as SetKeyDown or
 * NoteWindowActivated. A work area set for testing stands in for all real displays in the monitor
 * functions and the screen metrics. Windows are remembered as handles and looked up again before
 * their wx window is used.
 */
#include "platform/gui/SystemInfo.h"

#include "platform/gui/Resources.h"
#include "platform/gui/RecentFileList.h"
#include "platform/gui/WndImpl.h"

#include <wx/app.h>
#include <wx/cursor.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <array>
#include <optional>

namespace {

// A colour's position is the index GetSysColor takes, so a row in the middle cannot be added or
// dropped without shifting those after it; the unused row 25 keeps its place for that reason.
constexpr COLORREF kSysColours[] = {
    RGB(200, 200, 200),  // 0 scroll bar
    RGB(0, 0, 0),        // 1 desktop
    RGB(153, 180, 209),  // 2 active caption
    RGB(191, 205, 219),  // 3 inactive caption
    RGB(240, 240, 240),  // 4 menu
    RGB(255, 255, 255),  // 5 window
    RGB(100, 100, 100),  // 6 window frame
    RGB(0, 0, 0),        // 7 menu text
    RGB(0, 0, 0),        // 8 window text
    RGB(0, 0, 0),        // 9 caption text
    RGB(180, 180, 180),  // 10 active border
    RGB(244, 247, 252),  // 11 inactive border
    RGB(171, 171, 171),  // 12 application workspace
    RGB(51, 153, 255),   // 13 highlight
    RGB(255, 255, 255),  // 14 highlight text
    RGB(240, 240, 240),  // 15 button face
    RGB(160, 160, 160),  // 16 button shadow
    RGB(109, 109, 109),  // 17 grey text
    RGB(0, 0, 0),        // 18 button text
    RGB(67, 78, 84),     // 19 inactive caption text
    RGB(255, 255, 255),  // 20 button highlight
    RGB(105, 105, 105),  // 21 dark shadow
    RGB(227, 227, 227),  // 22 light
    RGB(0, 0, 0),        // 23 tooltip text
    RGB(255, 255, 225),  // 24 tooltip background
    RGB(0, 0, 0),        // 25 unused
    RGB(0, 102, 204),    // 26 hot-tracked item
    RGB(185, 209, 234),  // 27 active caption gradient
    RGB(215, 228, 242),  // 28 inactive caption gradient
    RGB(51, 153, 255),   // 29 menu highlight
    RGB(240, 240, 240),  // 30 menu bar
};
constexpr int kSysColourCount = static_cast<int>(sizeof kSysColours / sizeof kSysColours[0]);

// When set, it is the one monitor there is, and serves as both its full and its work area.
std::optional<RECT> g_testWorkArea;
HWND g_mainWindow = nullptr;
HWND g_lastActive = nullptr;
std::array<bool, 256> g_keys{};
HWND g_lockedWindow = nullptr;
HCURSOR g_cursor = nullptr;
HWND g_cursorTarget = nullptr;
CWinApp* g_app = nullptr;
// Whether a wxBeginBusyCursor is still waiting for its wxEndBusyCursor; it keeps the two calls in
// pairs.
bool g_busyShown = false;

// right and bottom lie just outside the rectangle: x = 10 with width 5 gives right = 15.
RECT ToRect(const wxRect& r)
{
    return RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

// Monitors are numbered from 1; the handle is the number.
int DisplayOf(HMONITOR monitor)
{
    // A null handle becomes -1, which the range checks of the callers reject.
    return static_cast<int>(reinterpret_cast<uintptr_t>(monitor)) - 1;
}

RECT DisplayRect(int index, bool workArea)
{
    if (g_testWorkArea)
        return *g_testWorkArea;
    // Without a usable display the answer is a plain 1024 by 768 screen, so size calculations
    // never start from an empty rectangle.
    if (index < 0 || static_cast<unsigned>(index) >= wxDisplay::GetCount())
        return RECT{0, 0, 1024, 768};
    wxDisplay display(static_cast<unsigned>(index));
    return ToRect(workArea ? display.GetClientArea() : display.GetGeometry());
}

// A window being destroyed or hidden does not count, even while its handle can still be found.
bool IsProgramTopLevel(HWND h)
{
    WndData* d = FindWndData(h);
    return d && !d->destroying && d->wx->IsTopLevel() && d->wx->IsShown();
}

wxCursor WxCursorFor(int number)
{
    switch (number)
    {
    case 32513: return wxCursor(wxCURSOR_IBEAM);
    case 32514: return wxCursor(wxCURSOR_WAIT);
    case 32645: return wxCursor(wxCURSOR_SIZENS);
    case 32644: return wxCursor(wxCURSOR_SIZEWE);
    case 32649: return wxCursor(wxCURSOR_HAND);
    case 30978: return wxCursor(wxCURSOR_MAGNIFIER);
    // Covers the standard arrow, 32512, as well as numbers with no case of their own.
    default: return wxCursor(wxCURSOR_ARROW);
    }
}

} // namespace

namespace {
// Colours a test has set in place of the fixed table's (kColourFromTable: none).
constexpr COLORREF kColourFromTable = 0xFFFFFFFF;
// RGB leaves the top byte at 0, so the marker 0xFFFFFFFF cannot be mistaken for a colour, and
// black can be set like any other.
std::array<COLORREF, kSysColourCount>& ColourOverrides()
{
    // The array has to be filled with the marker before use; left at zero, each entry would read
    // as an override to black.
    static std::array<COLORREF, kSysColourCount> overrides = [] {
        std::array<COLORREF, kSysColourCount> a{};
        a.fill(kColourFromTable);
        return a;
    }();
    return overrides;
}
} // namespace

COLORREF GetSysColor(int index)
{
    // An index outside the table gives 0, which looks the same as an entry that is black.
    if (index < 0 || index >= kSysColourCount)
        return 0;
    COLORREF o = ColourOverrides()[static_cast<size_t>(index)];
    return o != kColourFromTable ? o : kSysColours[index];
}

void SetSysColorForTesting(int index, COLORREF colour)
{
    if (index >= 0 && index < kSysColourCount)
        ColourOverrides()[static_cast<size_t>(index)] = colour;
}

UINT GetDoubleClickTime()
{
    return 500;
}

void ResetSysColorsForTesting()
{
    ColourOverrides().fill(kColourFromTable);
}

// Each brush is made on its first request and then kept in the static array, which owns it.
// Callers get the same brush each time and must not delete it.
HBRUSH GetSysColorBrush(int index)
{
    static std::array<CBrush, kSysColourCount> brushes;
    if (index < 0 || index >= kSysColourCount)
        return nullptr;
    CBrush& b = brushes[static_cast<size_t>(index)];
    if (!b.GetSafeHandle())
        b.CreateSolidBrush(kSysColours[index]);
    return b;
}

int GetSystemMetrics(int index)
{
    switch (index)
    {
    case SM_CXVSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYHSCROLL:
    case SM_CXHTHUMB: return 17;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    // The maximized sizes use the work area, while the screen sizes below use the whole display;
    // both measure the first display.
    case SM_CXMAXIMIZED: {
        RECT r = DisplayRect(0, true);
        return r.right - r.left;
    }
    case SM_CYMAXIMIZED: {
        RECT r = DisplayRect(0, true);
        return r.bottom - r.top;
    }
    case SM_CXSCREEN: {
        RECT r = DisplayRect(0, false);
        return r.right - r.left;
    }
    case SM_CYSCREEN: {
        RECT r = DisplayRect(0, false);
        return r.bottom - r.top;
    }
    // A metric not listed gives 0, with no other sign that it is not supported.
    default: return 0;
    }
}

BOOL SystemParametersInfo(UINT action, UINT, void* param, UINT)
{
    if (action != SPI_GETWORKAREA || !param)
        return FALSE;
    *static_cast<RECT*>(param) = DisplayRect(0, true);
    return TRUE;
}

// The handle of display index; a negative index is no display.
static HMONITOR MonitorOfIndex(int index, DWORD flags)
{
    if (index < 0)
    {
        // Any flag other than MONITOR_DEFAULTTONULL falls back to the first display, not to the
        // nearest one.
        if (flags == MONITOR_DEFAULTTONULL)
            return nullptr;
        index = 0;
    }
    // Adding 1 keeps display 0 apart from the null handle; DisplayOf subtracts it again.
    return reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(index + 1));
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags)
{
    // Stays -1 for a window that is not registered or lies on no display; the flags then decide
    // the result.
    int index = -1;
    if (WndData* d = FindWndData(window))
    {
        if (g_testWorkArea)
            index = 0;
        else
        {
            int found = wxDisplay::GetFromWindow(d->wx);
            index = found == wxNOT_FOUND ? -1 : found;
        }
    }
    return MonitorOfIndex(index, flags);
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags)
{
    int index = -1;
    if (g_testWorkArea)
    {
        const RECT& r = *g_testWorkArea;
        // The right and bottom edges are outside: with an area from 0 to 800, x = 799 is on the
        // monitor and x = 800 is not.
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            index = 0;
    }
    else
    {
        const int found = wxDisplay::GetFromPoint(wxPoint(point.x, point.y));
        index = found == wxNOT_FOUND ? -1 : found;
    }
    return MonitorOfIndex(index, flags);
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info)
{
    int index = DisplayOf(monitor);
    unsigned count = g_testWorkArea ? 1 : wxDisplay::GetCount();
    // A display count of 0 is treated as 1, so the first monitor still gets an answer, the
    // fallback rectangle of DisplayRect.
    if (!info || index < 0 || static_cast<unsigned>(index) >= (count ? count : 1))
        return FALSE;
    info->rcMonitor = DisplayRect(index, false);
    info->rcWork = DisplayRect(index, true);
    info->dwFlags = index == 0 ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

// Copies the rectangle, so the caller's may go away; null returns to the real displays.
void SetWorkAreaForTesting(const RECT* workArea)
{
    if (workArea)
        g_testWorkArea = *workArea;
    else
        g_testWorkArea.reset();
}

CWnd* AfxGetMainWnd()
{
    // The window may have been destroyed since it was set, so the handle is tested before it is
    // turned into an object.
    return IsWindow(g_mainWindow) ? CWnd::FromHandle(g_mainWindow) : nullptr;
}

void SetMainWindow(CWnd* window)
{
    // Only the handle at this moment is kept. The window must therefore be created before the
    // call; one created afterwards would not be noticed.
    g_mainWindow = window ? window->m_hWnd : nullptr;
}

HWND GetMainWindowHandle()
{
    return g_mainWindow;
}

HWND RegisterTopLevelWindow(wxWindow* window)
{
    if (!window || !window->IsTopLevel())
        return nullptr;
    // A window that is already registered keeps its handle, so calling this again for the same
    // window is harmless.
    if (WndData* d = FindWndDataWx(window))
        return d->hwnd;
    return RegisterWindow(window, WndKind::Frame, "ArdenoFrame", 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0).hwnd;
}

// The frame is never shown here; it serves to have a handle that messages can be sent to. A frame
// can be made only while a wx application object exists, hence the test.
HWND CreateHiddenMessageWindow()
{
    if (!wxTheApp)
        return nullptr;
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxString(), wxPoint(10, 10), wxSize(10, 10), wxFRAME_NO_TASKBAR);
    return RegisterWindow(frame, WndKind::Frame, "", 0, 0, 0).hwnd;
}

void NoteWindowActivated(HWND hwnd)
{
    g_lastActive = hwnd;
}

// Tries three sources in turn: the parents of the focus window by handle, then wx's own idea of
// its top-level window, and last the window most recently noted as activated, provided it is still
// shown. Null means that none of them gave a window.
HWND GetActiveWindow()
{
    HWND focus = ::GetFocus();
    for (HWND h = focus; h; h = ::GetParent(h))
    {
        WndData* d = FindWndData(h);
        if (d && d->wx->IsTopLevel())
            return h;
    }
    if (focus)
        if (wxWindow* top = wxGetTopLevelParent(FindWndData(focus)->wx))
            if (WndData* d = FindWndDataWx(top))
                return d->hwnd;
    return IsProgramTopLevel(g_lastActive) ? g_lastActive : nullptr;
}

HWND WindowFromPoint(POINT p)
{
    wxWindow* w = wxFindWindowAtPoint(wxPoint(p.x, p.y));
    return HandleOfWxWindow(w);
}

CWnd* WindowFromPointWnd(POINT p)
{
    return CWnd::FromHandle(WindowFromPoint(p));
}

short GetKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    // The high bit makes the short negative, so both a test for below zero and a mask with 0x8000
    // see a pressed key. The low toggle bit is never set, so this cannot tell whether Caps Lock is
    // on.
    return g_keys[static_cast<size_t>(virtualKey)] ? static_cast<short>(0x8000) : 0;
}

void SetKeyDown(UINT virtualKey, bool down)
{
    if (virtualKey < 256)
        g_keys[virtualKey] = down;
}

// Writes all three states, released ones included, so a modifier whose key-up never arrived is
// corrected here.
void SyncModifierKeys(bool control, bool shift, bool alt)
{
    g_keys[VK_CONTROL] = control;
    g_keys[VK_SHIFT] = shift;
    g_keys[VK_MENU] = alt;
}

void ResetKeyStates()
{
    g_keys.fill(false);
}

// One window at a time can be locked; null unlocks it. A second window is refused while the first
// still exists, but a lock left by a destroyed window does not stand in the way.
BOOL LockWindowUpdate(HWND window)
{
    if (!window)
    {
        WndData* d = FindWndData(g_lockedWindow);
        // Cleared even when the window is gone or no longer frozen, so the next lock starts
        // afresh.
        g_lockedWindow = nullptr;
        if (d && d->wx->IsFrozen())
        {
            d->wx->Thaw();
            d->wx->Refresh();
        }
        return TRUE;
    }
    WndData* d = FindWndData(window);
    if (!d || (g_lockedWindow && g_lockedWindow != window && IsWindow(g_lockedWindow)))
        return FALSE;
    // wx counts Freeze calls, and unlocking thaws only once. Freezing again here would leave the
    // window frozen after the unlock.
    if (g_lockedWindow == window)
        return TRUE;
    g_lockedWindow = window;
    d->wx->Freeze();
    return TRUE;
}

// Calls nest: each one needs its own ThawWindowDrawing before the window draws again.
void FreezeWindowDrawing(HWND window)
{
    if (WndData* d = FindWndData(window))
        d->wx->Freeze();
}

void ThawWindowDrawing(HWND window)
{
    WndData* d = FindWndData(window);
    // wx does not allow Thaw on a window that is not frozen, so a surplus call ends here.
    if (!d || !d->wx->IsFrozen())
        return;
    d->wx->Thaw();
    // Repaints only when the last freeze is undone: after two freezes the first thaw leaves the
    // window still, and the second refreshes it.
    if (!d->wx->IsFrozen())
        d->wx->Refresh();
}

bool IsWindowFrozen(HWND window)
{
    WndData* d = FindWndData(window);
    return d && d->wx->IsFrozen();
}

HCURSOR LoadCursor(void* instance, const char* cursorId)
{
    static constexpr int kNumbers[] = {32512, 32513, 32514, 32645, 32644, 32649, 30978};
    // One static slot for each stock cursor, so loading the same number twice gives the same
    // handle and there is nothing to release.
    static HICON__ cursors[std::size(kNumbers)];
    auto number = static_cast<int>(reinterpret_cast<uintptr_t>(cursorId));
    for (size_t i = 0; i < std::size(kNumbers); ++i)
        if (kNumbers[i] == number)
        {
            // A cursor number other than 0 is what marks a stock cursor for ApplyCursorToWindow
            // and GetIconPixels.
            cursors[i].cursorNumber = number;
            return &cursors[i];
        }
    // A cursor of the program's own is a picture among its icons.
    return LoadIcon(instance, cursorId);
}

// While a target is set, SetCursor applies to it instead of the window under the pointer; null
// goes back to the pointer.
void SetCursorTarget(HWND hwnd)
{
    g_cursorTarget = hwnd;
}

HWND GetCursorTarget()
{
    return g_cursorTarget;
}

void ApplyCursorToWindow(HWND hwnd, HCURSOR cursor)
{
    WndData* d = FindWndData(hwnd);
    if (!d)
        return;
    // Stock cursors go by number, picture cursors are built from their pixels, and a null or empty
    // one gives the window back wx's default.
    if (cursor && cursor->cursorNumber)
        d->wx->SetCursor(WxCursorFor(cursor->cursorNumber));
    else if (cursor && !cursor->pixels.empty())
    {
        wxImage image(cursor->width, cursor->height);
        image.InitAlpha();
        for (int y = 0; y < cursor->height; ++y)
            for (int x = 0; x < cursor->width; ++x)
            {
                const uint32_t p = cursor->pixels[static_cast<size_t>(y) * static_cast<size_t>(cursor->width) + static_cast<size_t>(x)];
                image.SetRGB(x, y, static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                             static_cast<unsigned char>(p));
                image.SetAlpha(x, y, static_cast<unsigned char>(p >> 24));
            }
        // The hot spot is the picture's first opaque pixel of its top row.
        int hotX = 0;
        // If the top row is wholly transparent, the hot spot stays at the top left corner.
        for (int x = 0; x < cursor->width; ++x)
            if ((cursor->pixels[static_cast<size_t>(x)] >> 24) != 0)
            {
                hotX = x;
                break;
            }
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX);
        image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 0);
        d->wx->SetCursor(wxCursor(image));
    }
    else
        d->wx->SetCursor(wxNullCursor);
    // Picture cursors record 0, the same as no cursor, so GetShownCursorNumber tells only stock
    // cursors apart.
    d->shownCursor = cursor ? cursor->cursorNumber : 0;
}

void RemoveClassCursor(HWND window)
{
    if (WndData* d = FindWndData(window))
        d->noClassCursor = true;
}

int GetShownCursorNumber(HWND window)
{
    WndData* d = FindWndData(window);
    return d ? d->shownCursor : 0;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    // Returned so that the caller can put the former cursor back; it is remembered even when no
    // window takes the new one.
    HCURSOR previous = g_cursor;
    g_cursor = cursor;
    HWND target = g_cursorTarget;
    if (!target)
    {
        POINT p;
        GetCursorPos(&p);
        target = WindowFromPoint(p);
    }
    ApplyCursorToWindow(target, cursor);
    return previous;
}

HCURSOR GetCursor()
{
    return g_cursor;
}

int GetCursorNumber(HCURSOR cursor)
{
    return cursor ? cursor->cursorNumber : 0;
}

// ---- The application object ---------------------------------------------------------------------

CWinApp::CWinApp() : m_previous(g_app)
{
    // Application objects form a chain: the newest is current and remembers the one before it.
    g_app = this;
}

CWinApp::~CWinApp()
{
    // Only the current object steps back to its predecessor, so nested objects have to be
    // destroyed in the reverse order of their making.
    if (g_app == this)
        g_app = m_previous;
    if (g_busyShown && wxTheApp)
    {
        wxEndBusyCursor();
        g_busyShown = false;
    }
}

// Takes 1 to enter, -1 to leave and 0 to bring the display in line with the count. wx is called
// only when the count leaves or reaches zero: two nested waits give counts 1, 2, 1, 0, with one
// begin at the first and one end at the last. A surplus -1 cannot take the count below zero.
void CWinApp::DoWaitCursor(int code)
{
    if (code > 0)
        ++m_nWaitCursorCount;
    else if (code < 0 && m_nWaitCursorCount > 0)
        --m_nWaitCursorCount;
    bool want = m_nWaitCursorCount > 0;
    // Without a wx application the count still changes but g_busyShown does not, so a later call
    // can catch up.
    if (want == g_busyShown || !wxTheApp)
        return;
    if (want)
        wxBeginBusyCursor();
    else
        wxEndBusyCursor();
    g_busyShown = want;
}

void CWinApp::WinHelp(DWORD, UINT) {}

CWinApp* AfxGetApp()
{
    return g_app;
}

bool IsBusyCursorShown()
{
    return g_busyShown;
}

// Raises the count for as long as the object lives; the destructor lowers it again, so waits may
// nest in scopes.
CWaitCursor::CWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(1);
}

CWaitCursor::~CWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(-1);
}

void CWaitCursor::Restore()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(0);
}
