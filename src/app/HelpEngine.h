#pragma once

// The help engine: what the help requests of the program need of it. The program's help is a
// folder of HTML pages; the help "file" of a request is the path the settings give
// (".../ardeno2013.chm"), and the engine finds the folder of the same name without ".chm".
// A request always has a visible answer: the page in the desktop's browser, or a warning that
// says why it cannot be shown (the page is not installed, the desktop has no opener).

#include "platform/text/String.h"

#include <cstdint>

class CHelpEngine
{
public:
    virtual ~CHelpEngine() = default;
    // The table of contents.
    virtual void ShowContents(const CString& helpFile) = 0;
    // A topic: the help file, optionally followed by "::/" and the page ("...chm::/X.htm").
    virtual void ShowTopic(const CString& topic) = 0;
    // The page of a context number.
    virtual void ShowContext(const CString& helpFile, uint32_t context) = 0;
    // A full-text search for the keyword.
    virtual void ShowSearch(const CString& helpFile, const CString& keyword) = 0;
};

// The pages of the local help folder opened with the desktop's browser (xdg-open): contents
// is "index.html", a topic "::/X.htm" its file, a context number "index.html#cshid=n"; a
// search opens "index.html", since local pages have no search engine.
class CLocalHtmlHelpEngine : public CHelpEngine
{
public:
    void ShowContents(const CString& helpFile) override;
    void ShowTopic(const CString& topic) override;
    void ShowContext(const CString& helpFile, uint32_t context) override;
    void ShowSearch(const CString& helpFile, const CString& keyword) override;

    // The folder of a help file: the path without its ".chm" (any case), with a "/".
    static CString HelpFolderOf(const CString& helpFile);
    // A "file://" address of a page of the folder with an optional "#" part; the path is
    // percent-encoded in UTF-8 but keeps its "/".
    static CString PageAddress(const CString& folder, const CString& page, const CString& fragment);
};

// Opens an address of the help (a local page or the support site) with the desktop's opener;
// without one the user is told so. True when it was handed over.
bool ShowHelpAddress(const CString& address);

// The engine in use (the local one unless a test put its own).
CHelpEngine& GetHelpEngine();
// Null restores the local engine; the caller keeps its engine alive while it is in use.
void SetHelpEngine(CHelpEngine* engine);
