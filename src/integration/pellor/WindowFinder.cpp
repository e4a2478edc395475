#include "integration/pellor/WindowFinder.h"

#include <cstring>

namespace {

IWindowList* g_list = nullptr;

// Titles and class names are read into buffers of this size, so at most 49 characters count.
constexpr int kNameBuffer = 50;

struct TitleSearch
{
    const char* text = "";
    bool close = false;
    bool found = false;
};

TitleSearch g_search;

} // namespace

void CEmptyWindowList::EnumWindows(TopWindowProc, intptr_t) {}

int CEmptyWindowList::GetWindowText(TopWindowId, char* buffer, int size)
{
    if (buffer && size > 0)
        buffer[0] = 0;
    return 0;
}

int CEmptyWindowList::GetClassName(TopWindowId window, char* buffer, int size)
{
    return GetWindowText(window, buffer, size);
}

void CEmptyWindowList::SendClose(TopWindowId) {}

void SetWindowList(IWindowList* list) { g_list = list; }

IWindowList& GetWindowList()
{
    static CEmptyWindowList defaultList;
    return g_list ? *g_list : defaultList;
}

namespace pellor {

bool FindTitleWindowProc(TopWindowId window, intptr_t)
{
    IWindowList& list = GetWindowList();
    char title[kNameBuffer] = {};
    char className[kNameBuffer] = {};
    list.GetWindowText(window, title, kNameBuffer);
    list.GetClassName(window, className, kNameBuffer);
    // A port that fills the whole buffer still leaves a terminated text here.
    title[kNameBuffer - 1] = 0;
    className[kNameBuffer - 1] = 0;
    // Folder windows may show a folder named after the program in their title.
    if (!std::strstr(title, g_search.text) || std::strstr(className, "ExploreWClass") ||
        std::strstr(className, "CabinetWClass"))
        return true;
    if (!g_search.close) {
        g_search.found = true;
        return false;
    }
    list.SendClose(window);
    return true;
}

bool FindWindowByTitle(const char* text, bool close)
{
    g_search.text = text ? text : "";
    g_search.close = close;
    g_search.found = false;
    GetWindowList().EnumWindows(&FindTitleWindowProc, 0);
    return g_search.found;
}

} // namespace pellor
