#pragma once

// The program's file and folder dialogs over the desktop's choosers (platform/gui/FileChooser):
// CPFileDialog remembers an initial folder (made when missing), a caption and the filter entry of
// the default extension; CSelectFolderDialog chooses a folder, falling back to the documents
// folder for a start folder it cannot use; SaveFileWithFolderChoice creates a file and, while
// that fails, lets the user choose another folder.

#include "platform/gui/Wnd.h"

class CFile;

// The dialog options: ask before overwriting, hide the read-only box, the path and the file
// must exist.
inline constexpr DWORD kOverwritePrompt = 0x0002;
inline constexpr DWORD kHideReadOnly = 0x0004;
inline constexpr DWORD kPathMustExist = 0x0800;
inline constexpr DWORD kFileMustExist = 0x1000;

class CPFileDialog
{
public:
    CPFileDialog(BOOL openDialog, const char* defaultExt, const char* fileName, DWORD flags, const char* filter,
                 CWnd* parent, const char* initialFolder);
    virtual ~CPFileDialog() = default;

    // Null or empty clears it; otherwise kept (at most 259 characters) and made when missing.
    void SetInitialFolder(const char* folder);
    void SetTitle(const CString& title) { m_title = title; }
    // IDOK with the chosen path, IDCANCEL.
    virtual INT_PTR DoModal();
    // The caption and the filter entry for the desktop's dialog.
    virtual void OnInitDone();
    // The user chose another filter entry.
    virtual void OnTypeChange(int filter);

    CString GetPathName() const { return m_path; }
    CString GetFileName() const;
    CString GetFileExt() const;
    int GetFilterIndex() const { return m_filterIndex; }
    const CString& GetInitialFolder() const { return m_initialFolder; }
    const CString& GetTitle() const { return m_title; }

protected:
    BOOL m_open;
    CString m_defaultExt;
    CString m_fileName;
    DWORD m_flags;
    CString m_filter;
    CWnd* m_parent;
    CString m_title;
    CString m_initialFolder;
    int m_filterIndex = -1;
    CString m_path;
    // What OnInitDone settled for the chooser.
    CString m_shownTitle;
    int m_shownFilter = -1;
};

class CSelectFolderDialog
{
public:
    CSelectFolderDialog(DWORD flags, const char* filter, CWnd* parent, const char* startFolder);
    virtual ~CSelectFolderDialog() = default;

    // A bare name warns (string 887) and takes the documents folder; a missing folder is
    // offered for creation (strings 885, 886), and declining takes the documents folder and
    // answers false. Empty: the documents folder.
    bool SetStartFolder(const char* folder);
    void SetTitle(const CString& title) { m_title = title; }
    // IDOK with the chosen folder, IDCANCEL.
    virtual INT_PTR DoModal();
    // Accepts a path the user chose: an existing folder, or the current folder for an empty
    // path. False keeps the dialog open.
    virtual bool OnFileNameOK(const CString& path);

    CString GetFolderPath() const { return m_currentFolder; }
    const CString& GetStartFolder() const { return m_startFolder; }
    // The caption shown: the title, or string 758.
    CString GetCaption() const;

protected:
    DWORD m_flags;
    CString m_filter;
    CWnd* m_parent;
    CString m_currentFolder;
    CString m_title;
    CString m_startFolder;
};

// Opens the file with the flags and the create mode; while that fails, shows string 881 (or the
// caller's pattern with "%s" for the path) and asks (strings 882, 883) to choose another folder,
// where the file then goes. path comes back as the path used; false when the user gives up.
bool SaveFileWithFolderChoice(CFile& file, CString& path, unsigned flags, const char* messagePattern = nullptr);
