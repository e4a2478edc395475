#include "ui/controls/SubclassWnd.h"

namespace {

// The message being handled by a chain, for Default.
struct CurrentMessage
{
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
CurrentMessage g_current;

} // namespace

CSubclassWndMap& GetSubclassWndMap()
{
    static CSubclassWndMap map;
    return map;
}

CSubclassWnd::~CSubclassWnd()
{
    if (m_hasPrevious)
        HookWindow(static_cast<HWND>(nullptr));
}

BOOL CSubclassWnd::HookWindow(HWND window)
{
    if (window)
    {
        if (m_hasPrevious)
            GetSubclassWndMap().Remove(this);
        GetSubclassWndMap().Add(window, this);
    }
    else if (m_hasPrevious)
        GetSubclassWndMap().Remove(this);
    m_hWnd = window;
    return TRUE;
}

LRESULT CSubclassWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hasPrevious)
        return 0;
    if (m_next)
        return m_next->WindowProc(message, wParam, lParam);
    return CallWindowOwnHandling(m_hWnd, message, wParam, lParam);
}

LRESULT CSubclassWnd::Default()
{
    return CSubclassWnd::WindowProc(g_current.message, g_current.wParam, g_current.lParam);
}

void CSubclassWndMap::Add(HWND window, CSubclassWnd* hook)
{
    SetWindowMessageHook(&HookWndProc);
    auto found = m_map.find(window);
    hook->m_next = found == m_map.end() ? nullptr : found->second;
    hook->m_hasPrevious = true;
    hook->m_hWnd = window;
    m_map[window] = hook;
}

void CSubclassWndMap::Remove(CSubclassWnd* hook)
{
    auto found = m_map.find(hook->m_hWnd);
    if (found == m_map.end())
        return;
    if (found->second == hook)
    {
        if (hook->m_next)
            found->second = hook->m_next;
        else
            m_map.erase(found);
    }
    else
    {
        for (CSubclassWnd* h = found->second; h; h = h->m_next)
            if (h->m_next == hook)
            {
                h->m_next = hook->m_next;
                break;
            }
    }
    hook->m_next = nullptr;
    hook->m_hasPrevious = false;
}

void CSubclassWndMap::RemoveAll(HWND window)
{
    while (CSubclassWnd* first = Lookup(window))
        first->HookWindow(static_cast<HWND>(nullptr));
}

CSubclassWnd* CSubclassWndMap::Lookup(HWND window) const
{
    auto found = m_map.find(window);
    return found == m_map.end() ? nullptr : found->second;
}

bool HookWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    CSubclassWnd* first = GetSubclassWndMap().Lookup(window);
    if (!first)
        return false;
    const CurrentMessage saved = g_current;
    g_current = CurrentMessage{message, wParam, lParam};
    if (message == WM_NCDESTROY)
    {
        GetSubclassWndMap().RemoveAll(window);
        *result = CallWindowOwnHandling(window, message, wParam, lParam);
    }
    else
        *result = first->WindowProc(message, wParam, lParam);
    g_current = saved;
    return true;
}
