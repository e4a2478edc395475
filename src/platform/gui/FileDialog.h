#pragma once

// The desktop's file dialog for choosing a file to open, behind a seam: tests register a
// scripted one. The dialog's own buttons speak Swedish.

#include "platform/text/String.h"

#include <functional>

class CWnd;

struct CFileOpenRequest
{
    CWnd* parent = nullptr;
    CString title;
    // One filter: its name ("Alla filer") and its patterns ("*", "*.png;*.bmp").
    CString filterName;
    CString filterPatterns;
};

// True with the chosen path (the program's text form), false when the user cancelled.
using FileOpenDialog = std::function<bool(const CFileOpenRequest& request, CString& chosen)>;

// Registers a dialog in place of the desktop's (empty: the desktop's again); returns the one
// registered before.
FileOpenDialog SetFileOpenDialog(FileOpenDialog dialog);
bool ShowFileOpenDialog(const CFileOpenRequest& request, CString& chosen);
