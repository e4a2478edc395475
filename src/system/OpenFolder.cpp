#include "system/OpenFolder.h"

#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/Shell.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <mutex>

CString PendingFolderToOpen;

namespace {
std::mutex g_posterMutex;
std::function<void(const char*, bool)> g_poster;

// The windows of other programs: none can be listed on this desktop.
std::vector<WindowTitleInfo> ForeignWindows() { return {}; }

void* Search(const char* text, bool includeExplorer)
{
    TitleWindowSearch search;
    search.text = text;
    search.includeExplorer = includeExplorer;
    for (const WindowTitleInfo& w : ForeignWindows())
        if (!MatchWindowByTitle(w, &search))
            break;
    return search.found;
}
} // namespace

bool MatchWindowByTitle(const WindowTitleInfo& window, TitleWindowSearch* search)
{
    if (!search)
        return false;
    CString title = window.title.Left(259);
    title.MakeLower();
    if (title.IsEmpty())
        return true;
    CString text(search->text ? search->text : "");
    text.MakeLower();
    if (title.Find(text) < 0)
        return true;
    const CString appTitle = LoadResString(2);
    const CString className = window.className.Left(259);
    if (!appTitle.IsEmpty() && className.Find(appTitle) >= 0)
        return true;
    if (!search->includeExplorer && (className.Find("ExploreWClass") >= 0 || className.Find("CabinetWClass") >= 0))
        return true;
    search->found = window.handle;
    return false;
}

bool IsWindowWithTitleOpen(const char* text) { return Search(text, false) != nullptr; }

void* FindWindowByTitle(const char* text, bool includeExplorer) { return Search(text, includeExplorer); }

void AllowForegroundForTitle(const char*) {}

void SetOpenFolderPoster(std::function<void(const char* folder, bool reportFailure)> poster)
{
    std::lock_guard lock(g_posterMutex);
    g_poster = std::move(poster);
}

bool OpenFolderWindow(const char* folder, bool reportFailure, bool viaMainWindow)
{
    if (viaMainWindow) {
        std::function<void(const char*, bool)> poster;
        {
            std::lock_guard lock(g_posterMutex);
            poster = g_poster;
        }
        if (poster) {
            PendingFolderToOpen = folder ? folder : "";
            poster(PendingFolderToOpen, reportFailure);
            return true;
        }
    }
    if (ShellExecuteOpen(nullptr, folder, nullptr, nullptr, SW_SHOWNORMAL) <= 32) {
        if (reportFailure)
            WarningBox(StrFormatRes1(847, CString(folder ? folder : "")));
        return false;
    }
    CString text(folder ? folder : "");
    RemoveBackslash(text);
    text.MakeLower();
    if (Search(text, true))
        AllowForegroundForTitle(nullptr);
    return true;
}
