#pragma once

// The application's list of recently opened files, newest first, kept in the profile section
// "Recent File List" as "File1", "File2"... A path already in the list moves to the front.
//
// CCommandLineInfo and ParseCommandLine read the switches the program's start looks at: a
// start by the automation client ("Embedding" or "Automation") and the registration commands;
// every other word is the file to open.

#include "platform/gui/WinTypes.h"
#include "platform/text/String.h"

#include <vector>

class CWinApp;
class CMenu;

class CRecentFileList
{
public:
    CRecentFileList(UINT start, const char* section, const char* entryFormat, int size);
    int GetSize() const { return m_size; }
    int GetCount() const { return static_cast<int>(m_names.size()); }
    const CString& operator[](int index) const { return m_names[static_cast<size_t>(index)]; }
    void Add(const char* path);
    void Remove(int index);
    void ReadList(CWinApp& app);
    void WriteList(CWinApp& app) const;
    // The entries as menu items from the first command id, in place of the item at index; a
    // list without entries leaves the one item, disabled. Answers how many items the list
    // takes in the menu.
    int UpdateMenu(CMenu& menu, UINT index);

private:
    UINT m_start;
    CString m_section;
    CString m_entryFormat;
    int m_size;
    std::vector<CString> m_names;
};

class CCommandLineInfo
{
public:
    enum { FileNew, FileOpen, FileNothing, AppRegister, AppUnregister };
    virtual ~CCommandLineInfo() = default;
    // One word of the command line; flag when it began with "-" or "/" (which is cut off).
    virtual void ParseParam(const char* param, BOOL flag, BOOL last);

    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    int m_nShellCommand = FileNew;
    CString m_strFileName;
};

// The blank-separated words of a command line; a double-quoted part keeps its blanks.
std::vector<CString> SplitCommandLineWords(const char* commandLine);
// Hands each word of the command line to the record. A word beginning with "-" is a switch; one
// beginning with "/" only when it names a switch of the start, since paths begin so here.
void ParseCommandLine(const char* commandLine, CCommandLineInfo& info);
