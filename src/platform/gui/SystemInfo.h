#pragma once

// What the program asks of the desktop: the fixed system colours and metrics, the displays'
// work areas, the main and the active window, the window under a point, the state of the
// keys, update locks, cursors and the application's wait-cursor count.
//
// The system colours and metrics are fixed tables (the standard scheme of the platform the
// program was written for), never the GTK theme's values, so that layouts and painted colours
// are the same on every desktop.

#include "platform/gdi/GdiObject.h"
#include "platform/gui/Wnd.h"

#include <functional>
#include <memory>

class wxWindow;
class CCmdUI;

// ---- System colours -----------------------------------------------------------------------------
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
inline constexpr int COLOR_HOTLIGHT = 26;

// The colour of an index; black for an index outside the table.
COLORREF GetSysColor(int index);
// Test seam: a colour in place of the table's until the reset (the brushes keep the table's).
void SetSysColorForTesting(int index, COLORREF colour);
void ResetSysColorsForTesting();
// The longest time between the two clicks of a double click, in milliseconds.
UINT GetDoubleClickTime();
// A solid brush of the colour, owned by the system (never deleted); null outside the table.
HBRUSH GetSysColorBrush(int index);

// ---- System metrics -----------------------------------------------------------------------------
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXFRAME = 32;  // the thickness of a sizing frame
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;
inline constexpr int SM_CXMAXIMIZED = 61;
inline constexpr int SM_CYMAXIMIZED = 62;

// 0 for a metric the program does not use.
int GetSystemMetrics(int index);

// ---- Work areas and monitors --------------------------------------------------------------------
inline constexpr UINT SPI_GETWORKAREA = 0x0030;
// SPI_GETWORKAREA writes the primary display's work area (the part not covered by the
// desktop's panels) into the RECT at param. False for any other action.
BOOL SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT winIni);

struct HMONITOR__;
using HMONITOR = HMONITOR__*;
inline constexpr DWORD MONITOR_DEFAULTTONULL = 0;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
inline constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
struct MONITORINFO
{
    DWORD cbSize = sizeof(MONITORINFO);
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags = 0;
};
inline constexpr DWORD MONITORINFOF_PRIMARY = 1;
// The display that holds most of the window (the primary one for a window off every display
// unless MONITOR_DEFAULTTONULL).
HMONITOR MonitorFromWindow(HWND window, DWORD flags);
// The display that holds the screen point (the primary one for a point off every display
// unless MONITOR_DEFAULTTONULL).
HMONITOR MonitorFromPoint(POINT point, DWORD flags);
BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);
// Test seam: a fixed work area (and display of the same size) for every display; null goes back
// to the real displays.
void SetWorkAreaForTesting(const RECT* workArea);

// ---- Main, active and pointed-at windows --------------------------------------------------------
// The window the program registers as its main window (null when none, or when it is gone).
CWnd* AfxGetMainWnd();
void SetMainWindow(CWnd* window);
// Gives a top-level wx window that the layer did not make a handle of its own (a frame made
// directly with wx), so that messages can reach it; the window's CWnd comes from FromHandle.
HWND RegisterTopLevelWindow(wxWindow* window);
// A hidden top-level window that only receives messages (no parent, never shown); the caller
// attaches its object to it and destroys it.
HWND CreateHiddenMessageWindow();
// The program's top-level window that has the focus, else the one activated last.
HWND GetActiveWindow();
// The innermost visible window of the program under the screen point.
HWND WindowFromPoint(POINT screenPoint);
CWnd* WindowFromPointWnd(POINT screenPoint);

// ---- Keys ---------------------------------------------------------------------------------------
// The high bit (0x8000 as a negative SHORT) is set while the key is down. Shift, Ctrl, Alt, the
// space bar and the arrow keys are followed through the key messages the layer delivers.
short GetKeyState(int virtualKey);
// The layer reports every key going down or up here; tests may call it to hold a key.
void SetKeyDown(UINT virtualKey, bool down);
void ResetKeyStates();
// Shift, Ctrl and Alt as a key event of the display found them. A release the layer never saw
// (Alt let go while a menu held the keyboard) would otherwise leave the key down for good, and
// every accelerator after it would be taken for its Alt form.
void SyncModifierKeys(bool control, bool shift, bool alt);

// ---- Update locks -------------------------------------------------------------------------------
// Freezes the drawing of one window (only one at a time); null unlocks the locked one and
// repaints it. False when another window holds the lock.
BOOL LockWindowUpdate(HWND window);
// Freezes and thaws a window's drawing, nested (a thaw of the last freeze repaints it).
void FreezeWindowDrawing(HWND window);
void ThawWindowDrawing(HWND window);
// Whether the window's drawing is frozen now (an update lock or WM_SETREDRAW FALSE); for tests.
bool IsWindowFrozen(HWND window);

// ---- Cursors ------------------------------------------------------------------------------------
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
#define IDC_ARROW reinterpret_cast<const char*>(32512)
#define IDC_IBEAM reinterpret_cast<const char*>(32513)
#define IDC_WAIT reinterpret_cast<const char*>(32514)
#define IDC_SIZENS reinterpret_cast<const char*>(32645)
#define IDC_SIZEWE reinterpret_cast<const char*>(32644)
#define IDC_HAND reinterpret_cast<const char*>(32649)
// The desktop's zoom-in cursor (the previews' magnifier).
#define IDC_ZOOMIN reinterpret_cast<const char*>(30978)
// A system cursor by its IDC_ number, else a cursor picture of the program among its icons;
// null when there is neither.
HCURSOR LoadCursor(void* instance, const char* cursorId);
// Sets the cursor shown over the window that is handling WM_SETCURSOR (or under the mouse);
// answers the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The standard cursor number of a cursor of LoadCursor (32512 ...), 0 for null.
int GetCursorNumber(HCURSOR cursor);
// The window's class cursor goes: the default handling of WM_SETCURSOR no longer puts the
// normal cursor back, so the cursor its mouse handling sets stays.
void RemoveClassCursor(HWND window);
// The standard cursor number the window shows (0: the normal one).
int GetShownCursorNumber(HWND window);

// ---- The application object ---------------------------------------------------------------------
// The least of the application object that the window layer knows: the wait-cursor count and
// the help entry. The program's application object derives from it; its constructor registers
// it as the object AfxGetApp returns.
class CWinApp : public CCmdTarget
{
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // 1 adds a wait cursor, -1 removes one, 0 shows what the count says (the busy cursor while
    // it is above 0, else the normal one).
    virtual void DoWaitCursor(int code);
    virtual void WinHelp(DWORD data, UINT command);

    // Every key and mouse message passes the filter first (code MSGF_DIALOGBOX inside a dialog,
    // else -1), then the windows' PreTranslateMessage, then the application's; true stops it.
    virtual BOOL ProcessMessageFilter(int code, MSG* msg);
    virtual BOOL PreTranslateMessage(MSG* msg);

    // The profile functions: the INI file m_pszProfileName (there is no registry key).
    virtual int GetProfileInt(const char* section, const char* entry, int defaultValue);
    virtual CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
    virtual BOOL WriteProfileInt(const char* section, const char* entry, int value);
    // A null value removes the entry, a null entry the section.
    virtual BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    // The recent-file list of maxMRU entries ("Recent File List", "File1"...), read now.
    void LoadStdProfileSettings(UINT maxMRU = 4);
    // Writes the recent-file list back.
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(const char* path);
    // Puts the list's names in place of the recent-file item of the menu being updated.
    void OnUpdateRecentFileMenu(CCmdUI* ui);

    int m_nWaitCursorCount = 0;
    CString m_pszProfileName;
    CString m_lpCmdLine;
    int m_nCmdShow = 1;  // SW_SHOWNORMAL
    std::unique_ptr<class CRecentFileList> m_pRecentFileList;

private:
    CWinApp* m_previous = nullptr;
};
CWinApp* AfxGetApp();
// Whether the busy cursor is on now; for tests.
bool IsBusyCursorShown();

// A wait cursor for the life of the object.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};
