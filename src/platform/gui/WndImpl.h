#pragma once

// Inside the window layer: the record a handle stands for, and the helpers shared by the
// window, control and dialog sources. Only the layer's own .cpp files include this header.

#include "platform/gui/Wnd.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/WxText.h"

#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

class wxTimer;
class wxDC;

enum class WndKind
{
    Generic,     // a window of the layer's own class or a registered class
    Dialog,      // a dialog made from a template (wxDialog, or wxPanel for a child dialog)
    Frame,       // a top-level window that is no dialog
    PushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    OwnerDrawButton,
    Edit,
    Static,
    StaticLine,
    Combo,       // CBS_DROPDOWN / CBS_SIMPLE: wxComboBox
    ComboList,   // CBS_DROPDOWNLIST: wxChoice
    ListBox,
    OwnerDrawList, // LBS_OWNERDRAWFIXED: drawn by the layer through the parent's WM_DRAWITEM
    ScrollBar,
    Progress,
    Tab,
};

struct WndData
{
    HWND hwnd = nullptr;
    wxWindow* wx = nullptr;
    WndKind kind = WndKind::Generic;
    CWnd* wnd = nullptr;              // the object that receives the messages
    std::unique_ptr<CWnd> own;        // the layer's object for the window, if it made one
    CString className;
    int id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    CString text;                     // text of windows that wx keeps none for
    bool destroying = false;

    // What wx does not keep of the controls.
    int editLimit = 0;                // 0: none
    bool settingText = false;         // an edit's or combo's text is being set in code
    long textLength = 0;              // a limited multi-line edit's length after its last change
    int droppedHeight = 0;            // a combo box's height with its list
    bool dropped = false;
    int rangeMin = 0;                 // scroll bar and progress bar ranges
    int rangeMax = 100;
    int step = 10;
    int defId = IDOK;                 // a dialog's default push button
    bool coloursPushed = false;       // the last colour push set the widget's colours
    COLORREF pushedText = 0;
    COLORREF pushedBackground = 0;
    bool redrawOff = false;           // WM_SETREDRAW FALSE froze the window
    HICON smallIcon = nullptr;        // WM_SETICON
    HICON bigIcon = nullptr;
    std::map<UINT_PTR, std::unique_ptr<wxTimer>> timers;

    // A dialog keeps its children on an inner panel beside its two scroll bars, so that the
    // bars take room from the client area and scrolling moves the children (null otherwise).
    wxWindow* inner = nullptr;
    struct ScrollBarState
    {
        int min = 0;
        int max = 0;
        UINT page = 0;
        int pos = 0;
        int trackPos = 0;
        bool shown = false;
        wxWindow* bar = nullptr;
    };
    ScrollBarState scroll[2];         // SB_HORZ, SB_VERT
    std::unique_ptr<CFont> font;      // what WM_GETFONT answers, made from the widget's font
    std::vector<RECT> paintedRegion;  // what the window shows of itself; empty: everything
    bool noFocusPopup = false;        // a drop-down popup: never takes the keyboard focus
    bool popupActive = false;         // the user pressed inside it since it last turned inactive
    bool regionOnRealize = false;
    bool noClassCursor = false;       // RemoveClassCursor: WM_SETCURSOR leaves the cursor alone
    int shownCursor = 0;              // the standard cursor number shown, 0: the normal one
};

// Marks a control's text as set by the program while the guard lives; nested guards keep the
// outer mark.
struct TextSetInCode
{
    explicit TextSetInCode(WndData& d) : data(d), was(d.settingText) { d.settingText = true; }
    ~TextSetInCode() { data.settingText = was; }
    TextSetInCode(const TextSetInCode&) = delete;
    TextSetInCode& operator=(const TextSetInCode&) = delete;
    WndData& data;
    bool was;
};

// The wx window that holds a window's children: its inner panel, or the window itself.
inline wxWindow* ContainerWx(const WndData& data)
{
    return data.inner ? data.inner : data.wx;
}
// The window data whose children live in this wx window (a window or an inner panel).
WndData* FindWndDataOfContainer(const wxWindow* wx);
// Gives a dialog its inner panel (once, at creation) and lays panel and bars out again.
void CreateInnerPanel(WndData& data);
void LayoutInnerPanel(WndData& data);
void ForgetInnerPanel(wxWindow* panel);
// The mouse and paint events of an inner panel go to its dialog.
void BindPanelEventsTo(wxWindow* panel, HWND dialog);


// The handle SetMainWindow gave, also while that window is being destroyed.
HWND GetMainWindowHandle();
// A modal loop has returned: the windows whose destruction waited for it are destroyed once
// the running handler has returned.
void DestroyWindowsWaitingForModalLoops();

WndData* FindWndData(HWND hwnd);
WndData* FindWndDataWx(const wxWindow* wx);
// Makes a handle for a wx window; the window's events are bound to the layer.
WndData& RegisterWindow(wxWindow* wx, WndKind kind, const char* className, int id, DWORD style, DWORD exStyle);

// The standard controls' default behaviour for one message; handled tells whether the
// message belongs to the control class.
LRESULT ControlDefProc(WndData& data, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
// Creates the wx widget of a standard or registered class.
wxWindow* CreateWxForClass(const char* className, const char* text, DWORD style, DWORD exStyle, const RECT& rect,
                           wxWindow* parent, WndKind& kind);
// The layer's object for a window of the kind (CButton for buttons, CEdit for edits ...).
std::unique_ptr<CWnd> MakeLayerObject(WndKind kind);
// Binds the wx events of a control kind to its messages.
void BindControlEvents(WndData& data);
// Sets and reads a window's text by kind.
void SetWindowTextImpl(WndData& data, const CString& text);
CString GetWindowTextImpl(const WndData& data);
// Sends WM_COMMAND (code, id) with the control handle to the control's parent.
void NotifyParentCommand(const WndData& data, UINT code);

// Offers an input message to PreTranslateMessage of the target window and its parents up to
// its top-level window; true when one of them took it.
bool PreTranslateInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A mouse message from wx (or a test): WM_SETCURSOR before a move, the message itself, and
// WM_CONTEXTMENU after a right button's release that the window left to the default.
bool DeliverMouseInput(HWND hwnd, UINT message, WPARAM flags, LPARAM lParam);
// Input from wx: sends the message when the window's map has a handler for it and tells
// whether wx should go on with its own default processing.
bool DispatchInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Handles Escape, Enter and PreTranslateMessage for a dialog's keyboard input; true when the
// key was used.
bool DialogKeyDown(HWND dialog, UINT vk);
// True when the message map chain of the object has an entry for the message.
bool HasMessageEntry(const CWnd* wnd, UINT message);

// The key code of a wx key event (VK_...), 0 when there is none; and the cp1252 character.
UINT VirtualKeyFromWx(int wxKey);

// The device context of the paint in progress (for WM_PAINT and WM_DRAWITEM handlers until
// the drawing layer's device context takes over).
wxDC* GetCurrentPaintDC();
void SetCurrentPaintDC(wxDC* dc);

// Destroys the layer's records of a window and its descendants (WM_DESTROY and WM_NCDESTROY
// are sent while the wx windows are intact when sendMessages is true).
void DestroyWindowTree(WndData& data, bool sendMessages);

bool FindRegisteredWindowClass(const char* className, WindowClassFactory* factory);

// The handle of a wx window or of its nearest ancestor that has one (not past a top-level).
HWND HandleOfWxWindow(const wxWindow* wx);
// Paints the window now, after the sizes its top-level window still has to hand out: the toolkit
// gives new children (a notebook's new tab) their sizes only in its next frame, and a window
// painted before that draws them with none. For a picture of the window as the user will see it.
void UpdateAfterPendingLayout(wxWindow* wx);
// A top-level window of the program was activated (for GetActiveWindow).
void NoteWindowActivated(HWND hwnd);

// Cursors and icons behind HCURSOR / HICON: a system cursor by its number, or a picture.
struct HICON__
{
    int cursorNumber = 0;   // 32512 ... for system cursors, 0 for an icon
    int resourceId = 0;     // the icon resource it was loaded from
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB rows top-down, for icons
};
// While WM_SETCURSOR is handled: the window whose cursor SetCursor changes.
void SetCursorTarget(HWND hwnd);
HWND GetCursorTarget();
// Applies the current cursor to the target window; wParam of WM_SETCURSOR names it.
void ApplyCursorToWindow(HWND hwnd, HCURSOR cursor);
// Shows the window's WM_SETICON icons on its wx top-level window.
void ApplyWindowIcon(WndData& data);

// ---- Owner-drawn list boxes (OwnerDrawList.cpp) -------------------------------------------------
class wxPoint;
class wxSize;
wxWindow* CreateOwnerDrawListWx(wxWindow* parent, const wxPoint& pos, const wxSize& size, DWORD style, bool bordered);
// Tells the widget its handle once the window is registered.
void NoteOwnerDrawListHandle(WndData& data);
LRESULT OwnerDrawListProc(WndData& data, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
// The list box's own answer to a key, character or click the program left to the default;
// true when it was used.
bool OwnerDrawListInputDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Owner-drawn buttons, radio groups and edits (OwnerDrawButton.cpp, EditBehaviour.cpp) ----
wxWindow* CreateOwnerDrawButtonWx(wxWindow* parent, const wxPoint& pos, const wxSize& size);
// The owner-drawn button's own answer to a message; handled tells whether it had one.
LRESULT OwnerDrawButtonProc(WndData& data, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
// The default of a mouse message that the program leaves to the window; true when it was used.
bool OwnerDrawButtonMouseDefault(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A push button becomes an owner-drawn window in place (same handle, id, rectangle, text, font
// and tab place); false for another kind.
bool RecreateAsOwnerDrawButton(WndData& data);
// Gives the handle a new widget; the old one is the caller's to destroy.
void ReplaceWindowWidget(WndData& data, wxWindow* wx, WndKind kind);
// A radio button; the first of a group gets a member that is never shown, checked while no
// button of the group is.
wxWindow* CreateRadioButtonWx(wxWindow* parent, const wxString& label, const wxPoint& pos, const wxSize& size,
                              DWORD style);
void SetRadioCheck(WndData& data, bool on);
// After GTK changed the group for a click: a button of the non-automatic kind takes it back.
void RadioClicked(WndData& data);
// The key default the layer adds to an edit's widget: true when the key was used.
bool EditKeyDefault(WndData& data, UINT message, UINT vk);
// A character key pressed in an edit, from its key-down: the edit's WM_CHAR decides before the
// toolkit's entry touches the text, and its default types the character. True when the key
// was such a character (and so is used); false for other keys and windows.
bool EditTypedCharacterKey(HWND edit);
// Binds the edit's corner marks and input closing to its widget.
void BindEditBehaviour(WndData& data);
// Right alignment follows ES_RIGHT (ModifyStyle).
void ApplyEditAlignment(WndData& data);

// ---- Drop-down popups (PopupWindows.cpp) --------------------------------------------------------
// The dialog style of a drop-down: a popup with a border and no caption.
bool IsPopupTemplateStyle(DWORD style);
// Marks a window as a popup that never takes the keyboard focus and reports the presses inside
// and outside it as WM_ACTIVATE.
void NotePopupWindowCreated(WndData& data);
// A mouse button went down in the window: the popups it lies outside of turn inactive, the one
// it lies in turns active, each told with WM_ACTIVATE.
void NotePressForPopups(HWND window);
// True when the window lies in a popup that never takes the keyboard focus.
bool IsInNoFocusPopup(HWND window);
