#pragma once

// Opening folders with the desktop's file manager, and finding windows of other programs by
// their titles. The desktop gives a program no list of other programs' windows, so the search
// finds nothing here; the test a window must pass is kept for the window list the window layer
// can hand in (MatchWindowByTitle).

#include "platform/text/String.h"

#include <functional>
#include <vector>

// The request to open a folder, posted to the main window (WPARAM the folder text, LPARAM 1
// when a failure is to be reported).
constexpr unsigned WM_OPEN_FOLDER_REQUEST = 2412;

// A top-level window as the search sees it.
struct WindowTitleInfo
{
    void* handle = nullptr;
    CString title;
    CString className;
};

struct TitleWindowSearch
{
    const char* text = nullptr;   // looked for in the titles without regard to case
    bool includeExplorer = false; // file-manager windows count too
    void* found = nullptr;
};

// The test of one window: false (stop) when it passes, with search->found set; true to go on.
// A window with an empty title, one whose title does not contain the text, a window of the
// program itself (its class name holds the application title, string 2) and, unless asked
// for, a file-manager window are passed over.
bool MatchWindowByTitle(const WindowTitleInfo& window, TitleWindowSearch* search);
bool IsWindowWithTitleOpen(const char* text);
void* FindWindowByTitle(const char* text, bool includeExplorer);
// Lets another program bring its window to the front; the desktop decides that itself here.
void AllowForegroundForTitle(const char* text);

// The folder text of the last request posted to the main window.
extern CString PendingFolderToOpen;
// The window layer registers how a request reaches the main window (it handles it by calling
// OpenFolderWindow with viaMainWindow false). Null: no main window.
void SetOpenFolderPoster(std::function<void(const char* folder, bool reportFailure)> poster);
// Opens the folder (or a file) with its program. With viaMainWindow the request is posted to the
// main window and the result is true at once; without a main window it is opened directly. A
// folder that cannot be opened gives false and, with reportFailure, message 847.
bool OpenFolderWindow(const char* folder, bool reportFailure, bool viaMainWindow);
