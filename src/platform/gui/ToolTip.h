#pragma once

// CToolTipCtrl: tips for the windows of a dialog, in GTK's model: when the pointer comes to
// rest on a tool's window, the tip's text is asked (for a tool added with LPSTR_TEXTCALLBACK,
// from the tooltip's owner through WM_NOTIFY with TTN_NEEDTEXTA naming the tool's window) and
// GTK shows it, wrapping long tips itself.

#include "platform/gui/ToolTipNotify.h"
#include "platform/gui/Wnd.h"

#include <vector>

inline constexpr UINT TTM_ACTIVATE = WM_USER + 1;
inline constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
inline constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
#define LPSTR_TEXTCALLBACK (reinterpret_cast<char*>(-1))

using TOOLTIPTEXTA = NMTTDISPINFOA;

class CToolTipCtrl : public CWnd
{
public:
    CToolTipCtrl() = default;
    ~CToolTipCtrl() override;

    // The owner receives the text questions.
    BOOL Create(CWnd* owner, DWORD style = 0);
    // A tool is a window (the rectangle is not used); its text is fixed or asked on demand.
    BOOL AddTool(CWnd* wnd, const char* text = LPSTR_TEXTCALLBACK, const RECT* toolRect = nullptr, UINT_PTR toolId = 0);
    void DelTool(CWnd* wnd, UINT_PTR toolId = 0);
    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate, 0); }
    int SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }

    // The text the tip shows for a tool now; empty when there is none.
    CString AskText(HWND tool);

    LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMaxTipWidth(WPARAM wParam, LPARAM lParam);
    LRESULT OnRelayEvent(WPARAM wParam, LPARAM lParam);

private:
    struct Tool
    {
        HWND window;
        bool callback;
        CString text;
        unsigned long signal;
    };
    // Forgets the tool; a live window loses its question.
    void RemoveTool(HWND window);

    HWND m_owner = nullptr;
    bool m_active = false;
    int m_maxWidth = -1;
    std::vector<Tool> m_tools;

    DECLARE_MESSAGE_MAP()
};

// What the tip of the window would show when the pointer rests on it now (the same question GTK
// asks); empty when no tooltip has it as a tool.
CString QueryToolTipText(HWND tool);
