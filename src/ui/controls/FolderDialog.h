#pragma once

// CFolderDialog: the folder chooser. The desktop's folder chooser shows it; the chooser seam of
// the window layer lets tests script the answer. ShowOutOfMemoryMessage is the program's one
// out-of-memory box.

#include "platform/gui/FileChooser.h"
#include "platform/gui/Wnd.h"

class CFolderDialog
{
public:
    CFolderDialog(const char* initialFolder, const char* title, CWnd* owner);
    virtual ~CFolderDialog() = default;

    // 1 with the chosen folder as the result path; 2 with the result path at the initial one.
    virtual int DoModal();
    // The desktop's chooser has no status line and no OK switch: these change nothing there.
    virtual void OnInitialized();
    virtual void OnSelChanged(const CString& path);
    virtual void OnMessage(HWND window, UINT message, LPARAM parameter);
    void EnableOk(bool enable) { (void)enable; }
    void SetSelection(const CString& path) { m_initialFolder = path; }
    void SetStatusText(const CString& text) { m_statusText = text; }

    CString GetFolderPath() const { return m_resultPath; }
    const CString& GetStatusText() const { return m_statusText; }

protected:
    CString m_initialFolder;
    CString m_resultPath;
    CString m_title;
    CWnd* m_owner = nullptr;
    HWND m_browser = nullptr;
    CString m_statusText;
};

// More than 35 characters: the first 35 and "..."; else the text itself.
CString ShortenFolderText(const CString& text);

// "Minnesbrist!" with the single button "OK" (default button 1, no Escape button).
int ShowOutOfMemoryMessage();
