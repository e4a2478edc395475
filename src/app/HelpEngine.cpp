#include "app/HelpEngine.h"

#include "app/Help.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ShellLaunch.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdio>

namespace
{
constexpr unsigned IDS_HELP_NOT_INSTALLED = 1680;
constexpr unsigned IDS_HELP_NO_OPENER = 1681;

CLocalHtmlHelpEngine g_localEngine;
CHelpEngine* g_engine = nullptr;

void OpenPage(const CString& folder, const CString& page, const CString& fragment)
{
    // A desktop says nothing of a page that is not there, and nothing at all when it has no
    // opener: the user would see no answer to the request. Both are said here.
    FileInfo info;
    // The folder must already end in "/", as HelpFolderOf leaves it. The fragment takes no part in
    // the check.
    if (!GetFileInfo(folder + page, info) || (info.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    {
        PMessageBoxWarning(StrFormat(LoadResString(IDS_HELP_NOT_INSTALLED), folder + page), "OK", 1, -1);
        return;
    }
    ShowHelpAddress(CLocalHtmlHelpEngine::PageAddress(folder, page, fragment));
}
}  // namespace

bool ShowHelpAddress(const CString& address)
{
    const int result = ShellOpenTarget(address);
    if (result == SE_ERR_NOASSOC || result == SE_ERR_ACCESSDENIED)
        PMessageBoxWarning(LoadResString(IDS_HELP_NO_OPENER), "OK", 1, -1);
    // As with ShellExecute, values up to 32 are error codes.
    return result > 32;
}

CHelpEngine& GetHelpEngine() { return g_engine ? *g_engine : g_localEngine; }
void SetHelpEngine(CHelpEngine* engine) { g_engine = engine; }

CString CLocalHtmlHelpEngine::HelpFolderOf(const CString& helpFile)
{
    CString folder = helpFile;
    // "/x/ardeno2013.CHM" becomes "/x/ardeno2013/"; an empty path becomes "/".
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
    // Added as it stands: encoding would change the "=" in "cshid=5".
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
        // Without a marker the whole text is taken as the help file.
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
