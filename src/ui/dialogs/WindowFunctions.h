#pragma once

// Small functions that look at windows and controls: class tests, ancestry, texts from the
// string table, the focused control's id, and choosing a list item by its text.

#include "platform/gui/Wnd.h"

// The window's class name (at most 31 characters) compared with className through the
// Swedish comparison without regard to case; false for a null or dead window.
bool IsWindowOfClass(HWND window, const char* className);
bool IsWindowOfClass(CWnd* window, const char* className);
// True when ancestor is one of window's parents (window itself does not count).
bool IsDescendantOf(CWnd* ancestor, CWnd* window);
// The string of the id (empty when missing) as the window text.
void SetWindowTextId(CWnd* window, unsigned stringId);
// The id of the focus window, or of its parent when that is the program's combo box
// ("HComb"); 0 when no window has the focus.
int GetFocusControlId();
// Selects the first item whose text equals text (Swedish comparison without regard to case)
// and returns its index; -1, with the selection unchanged, when none does.
int SelectListItemByText(CWnd* dialog, int controlId, const char* text, bool listBox);
int SelectComboItemByText(CWnd* dialog, int controlId, const char* text);
int SelectListBoxItemByText(CWnd* dialog, int controlId, const char* text);

// Deferred opening of documents and folders. OpenFolderWindow with viaMainWindow set posts
// CPM_OPENDOCUMENT to the window named here, the path travelling inside the event (wParam its
// address during the handler, lParam 1 when a failure is to be reported); the window's handler
// passes the message to OnOpenDocumentMessage. A request that can no longer be posted, because
// the window is gone, is opened at once instead of being lost. Null: no receiver, requests are
// opened at once.
void SetOpenDocumentWindow(HWND mainWindow);
// The handler of CPM_OPENDOCUMENT: opens the path now; 1 when it was opened, else 0.
LRESULT OnOpenDocumentMessage(WPARAM wParam, LPARAM lParam);

// ---- Status panes, scrolling, pictures and help -----------------------------------------------
// The main window's status bar, as its frame registers it; without one the pane operations do
// nothing.
class CStatusPaneHost
{
public:
    virtual ~CStatusPaneHost() = default;
    // The text's width in the bar's font.
    virtual int MeasureText(const char* text) = 0;
    virtual int GetPaneWidth(int pane) = 0;
    virtual void SetPane(int pane, int width, bool noBorders, const char* text) = 0;
    virtual bool HasPane(int pane) = 0;
};
void SetStatusPaneHost(CStatusPaneHost* host);
// Sets the pane's text; a text makes the pane as wide as the text plus 2 pixels (0 for a text
// of no width), no text keeps the width.
void SetStatusPaneText(const char* text, int pane);
// The pane keeps its place but takes no room.
void HideStatusPane(int pane);

// Scrolls the window's contents for one wheel message: lines of lineHeight pixels (three a
// notch), at most a page of the client area without the insets, never beyond the range.
// Answers the pixels scrolled.
int ScrollByWheel(CWnd* window, int wheelDelta, int lineHeight, int insetX, int insetY);

// The width of a bitmap resource; 0 when it cannot be loaded.
int GetBitmapWidth(const char* resourceName);
int GetBitmapWidthId(UINT resourceId);

// A context text that is a number opens the application's help at that number + 0x20000;
// false, and no help, for any other text.
bool ShowHelpForContextText(const char* helpFile, const char* contextText);

