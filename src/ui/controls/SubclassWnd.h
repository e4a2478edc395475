#pragma once

// Window hooks: several objects hook one window's messages in a chain without owning the
// window. The last hook added sees a message first; WindowProc and Default hand it on to the
// next hook and at the end of the chain to the window's own handling. The window's
// WM_NCDESTROY takes every hook off before the window itself sees it; with the last hook gone
// the window handles its messages as if it had never been hooked.

#include "platform/gui/Wnd.h"

#include <map>

class CSubclassWnd
{
public:
    CSubclassWnd() = default;
    CSubclassWnd(const CSubclassWnd&) = delete;
    CSubclassWnd& operator=(const CSubclassWnd&) = delete;
    virtual ~CSubclassWnd();

    // With a window: this hook goes to the head of the window's chain. With null: the hook
    // leaves its chain. The window is remembered in either case.
    BOOL HookWindow(HWND window);
    BOOL HookWindow(CWnd* window) { return HookWindow(window ? window->m_hWnd : nullptr); }
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WindowProc's base for the message being handled.
    LRESULT Default();
    bool IsHooked() const { return m_hasPrevious; }

    HWND m_hWnd = nullptr;
    // Set while the hook has somewhere to pass messages on to (it is in a chain).
    bool m_hasPrevious = false;
    CSubclassWnd* m_next = nullptr;
};

class CSubclassWndMap
{
public:
    void Add(HWND window, CSubclassWnd* hook);
    void Remove(CSubclassWnd* hook);
    void RemoveAll(HWND window);
    CSubclassWnd* Lookup(HWND window) const;
    size_t GetCount() const { return m_map.size(); }

private:
    std::map<HWND, CSubclassWnd*> m_map;
};

CSubclassWndMap& GetSubclassWndMap();
// The layer's hook of every window message: the window's chain takes the message when it has one.
bool HookWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
