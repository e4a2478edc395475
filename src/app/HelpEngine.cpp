#include "app/HelpEngine.h"

#include "app/Help.h"
#include "platform/os/ShellLaunch.h"

#include <cstdio>

namespace
{
CLocalHtmlHelpEngine g_localEngine;
CHelpEngine* g_engine = nullptr;

void OpenPage(const CString& folder, const CString& page, const CString& fragment)
{
    // The result is the shell's: a missing page shows the desktop's own message, if any.
    (void)ShellOpenTarget(CLocalHtmlHelpEngine::PageAddress(folder, page, fragment));
}
}  // namespace

CHelpEngine& GetHelpEngine() { return g_engine ? *g_engine : g_localEngine; }
void SetHelpEngine(CHelpEngine* engine) { g_engine = engine; }

CString CLocalHtmlHelpEngine::HelpFolderOf(const CString& helpFile)
{
    CString folder = helpFile;
    if (folder.GetLength() >= 4 && folder.Right(4).CompareNoCase(".chm") == 0)
        folder = folder.Left(folder.GetLength() - 4);
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != '/')
        folder += '/';
    return folder;
}

CString CLocalHtmlHelpEngine::PageAddress(const CString& folder, const CString& page, const CString& fragment)
{
    const CString path = folder + page;
    CString address = "file://";
    int start = 0;
    while (start <= path.GetLength())
    {
        int slash = path.Find('/', start);
        if (slash < 0)
            slash = path.GetLength();
        address += UrlEncode(path.Mid(start, slash - start));
        if (slash < path.GetLength())
            address += '/';
        start = slash + 1;
    }
    if (!fragment.IsEmpty())
        address += "#" + fragment;
    return address;
}

void CLocalHtmlHelpEngine::ShowContents(const CString& helpFile)
{
    OpenPage(HelpFolderOf(helpFile), "index.html", CString());
}

void CLocalHtmlHelpEngine::ShowTopic(const CString& topic)
{
    const int mark = topic.Find("::/");
    if (mark < 0)
    {
        ShowContents(topic);
        return;
    }
    CString page = topic.Mid(mark + 3);
    if (page.IsEmpty())
        page = "index.html";
    OpenPage(HelpFolderOf(topic.Left(mark)), page, CString());
}

void CLocalHtmlHelpEngine::ShowContext(const CString& helpFile, uint32_t context)
{
    char fragment[32];
    std::snprintf(fragment, sizeof fragment, "cshid=%u", static_cast<unsigned>(context));
    OpenPage(HelpFolderOf(helpFile), "index.html", fragment);
}

void CLocalHtmlHelpEngine::ShowSearch(const CString& helpFile, const CString&)
{
    ShowContents(helpFile);
}
