#pragma once

// The desktop's file and folder choosers behind one seam each, so that tests script the
// answers. The choosers carry the program's Swedish button texts; UseSwedishDesktopTexts makes
// the desktop's own texts inside them (column heads, places) Swedish too.

#include "platform/gui/Wnd.h"

#include <functional>
#include <vector>

// Asks for a folder starting at the initial one; true with the chosen folder, false for cancel.
using FolderChooser = bool (*)(CWnd* owner, const CString& title, const CString& initialFolder, CString& chosen);
// The chooser in use (null: the desktop's); returns the one before.
FolderChooser SetFolderChooser(FolderChooser chooser);
bool ChooseFolder(CWnd* owner, const CString& title, const CString& initialFolder, CString& chosen);

// What a file dialog asks for and what it answers.
struct CFileChooserRequest
{
    bool open = true;
    // The chooser picks a folder (open is then ignored); path answers the folder, or a path
    // the user typed into it.
    bool chooseFolder = false;
    CWnd* owner = nullptr;
    CString title;          // empty: "Öppna" or "Spara som"
    CString initialFolder;
    CString fileName;
    // The filter "text|patterns|text|patterns||" taken apart; patterns separated by ";".
    std::vector<std::pair<CString, CString>> filters;
    int filterIndex = -1;   // -1: the first
    // Answers.
    CString path;
    int chosenFilter = -1;
};
// Takes a filter text apart into its pairs.
std::vector<std::pair<CString, CString>> SplitFileFilter(const char* filter);
using FileChooser = std::function<bool(CFileChooserRequest& request)>;
FileChooser SetFileChooser(FileChooser chooser);
bool ChooseFile(CFileChooserRequest& request);

// Called once the desktop's chooser is on the screen (the handle is the chooser's dialog); a
// test saves a picture of it and closes it. Null: nothing.
void SetChooserShownHook(std::function<void(void* chooser)> hook);
// Saves a picture of a shown chooser as PNG; false when it cannot.
bool SaveChooserPicture(void* chooser, const char* pngPath);
// Ends a shown chooser as if its cancel button were pressed.
void CancelChooser(void* chooser);

// Runs a desktop file chooser (a GtkFileChooserDialog) to its answer, with the guards every
// chooser of the program needs against the toolkit's own races: see FileChooser.cpp.
int RunDesktopChooser(void* chooser);

// Ends a desktop file chooser whose run has returned: it is hidden at once and destroyed a moment
// later. A key in the chooser's name field starts a timer that checks the text, which the chooser
// stops only when it is freed, not when it is destroyed; work of its own still in flight on the
// file system keeps it from being freed, so a chooser destroyed at once met that timer with its
// lists gone and the toolkit complained. Kept whole for a second, the timer finds it as it was.
void EndDesktopChooser(void* chooser);

// The desktop's own texts in Swedish: call before the window system starts.
void UseSwedishDesktopTexts();
