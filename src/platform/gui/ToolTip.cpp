/*
 * Answers GTK's query-tooltip signal with the text a CToolTipCtrl holds for a tool or asks its
 * owner for. AddTool connects the signal and hands it the two window handles; at each question the
 * callback looks the tooltip up by handle and calls AskText. ToolOwners is shared by all tooltips,
 * so QueryToolTipText can ask the same question without GTK. Create must succeed before AddTool,
 * and AskText stays empty until TTM_ACTIVATE sets m_active.
 */
#include "platform/gui/ToolTip.h"

#include "platform/gui/SystemInfo.h"
#include "platform/gui/WndImpl.h"
#include "platform/text/CodePage.h"

#include <wx/window.h>

#include <gtk/gtk.h>

#include <map>

namespace {

// Which tooltip window has a window as its tool.
std::map<HWND, HWND>& ToolOwners()
{
    static std::map<HWND, HWND> owners;
    return owners;
}

struct QueryTarget
{
    HWND tip;
    HWND tool;
};

gboolean OnQueryTooltip(GtkWidget*, gint, gint, gboolean, GtkTooltip* tooltip, gpointer data)
{
    auto* target = static_cast<QueryTarget*>(data);
    auto* tip = dynamic_cast<CToolTipCtrl*>(CWnd::FromHandle(target->tip));
    if (!tip)
        return FALSE;
    CString text = tip->AskText(target->tool);
    // FALSE tells GTK to show nothing, so an empty answer gives no tip at all.
    if (text.IsEmpty())
        return FALSE;
    gtk_tooltip_set_text(tooltip, AnsiToUtf8(text.view()).c_str());
    return TRUE;
}

// GLib calls this when the handler is disconnected or the widget goes, so the target allocated in
// AddTool is freed either way.
void FreeQueryTarget(gpointer data, GClosure*)
{
    delete static_cast<QueryTarget*>(data);
}

GtkWidget* WidgetOf(HWND window)
{
    WndData* d = FindWndData(window);
    return d ? d->wx->GetHandle() : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CToolTipCtrl, CWnd)
    ON_MESSAGE(TTM_ACTIVATE, OnActivate)
    ON_MESSAGE(TTM_SETMAXTIPWIDTH, OnSetMaxTipWidth)
    ON_MESSAGE(TTM_RELAYEVENT, OnRelayEvent)
END_MESSAGE_MAP()

CToolTipCtrl::~CToolTipCtrl()
{
    // RemoveTool compares the shared map with m_hWnd, so the tools go before the window is
    // destroyed.
    while (!m_tools.empty())
        RemoveTool(m_tools.back().window);
    if (IsWindow())
        DestroyWindow();
}

BOOL CToolTipCtrl::Create(CWnd* owner, DWORD)
{
    if (m_hWnd)
        return FALSE;
    HWND h = CreateHiddenMessageWindow();
    if (!h || !Attach(h))
        return FALSE;
    m_owner = owner ? owner->m_hWnd : nullptr;
    return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, const char* text, const RECT*, UINT_PTR)
{
    if (!m_hWnd || !wnd || !wnd->IsWindow())
        return FALSE;
    GtkWidget* widget = WidgetOf(wnd->m_hWnd);
    if (!widget)
        return FALSE;
    // A window added twice keeps one entry and one signal handler; the later text replaces the
    // earlier.
    DelTool(wnd);
    // LPSTR_TEXTCALLBACK is the address -1, a marker that must not be read as a string.
    Tool tool{wnd->m_hWnd, text == LPSTR_TEXTCALLBACK, text == LPSTR_TEXTCALLBACK || !text ? CString() : CString(text), 0};
    gtk_widget_set_has_tooltip(widget, TRUE);
    tool.signal = g_signal_connect_data(widget, "query-tooltip", G_CALLBACK(OnQueryTooltip),
                                        new QueryTarget{m_hWnd, wnd->m_hWnd}, FreeQueryTarget, GConnectFlags(0));
    m_tools.push_back(tool);
    ToolOwners()[wnd->m_hWnd] = m_hWnd;
    return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR)
{
    if (wnd)
        RemoveTool(wnd->m_hWnd);
}

void CToolTipCtrl::RemoveTool(HWND window)
{
    for (auto it = m_tools.begin(); it != m_tools.end(); ++it)
        if (it->window == window)
        {
            // A tool whose window is already gone has no widget to disconnect, but its entries are
            // still erased.
            if (GtkWidget* widget = WidgetOf(it->window))
            {
                g_signal_handler_disconnect(widget, it->signal);
                gtk_widget_set_has_tooltip(widget, FALSE);
            }
            auto owner = ToolOwners().find(it->window);
            // Another tooltip may have taken the window over since; its entry stays.
            if (owner != ToolOwners().end() && owner->second == m_hWnd)
                ToolOwners().erase(owner);
            m_tools.erase(it);
            return;
        }
}

CString CToolTipCtrl::AskText(HWND window)
{
    if (!m_active || !::IsWindow(window))
        return CString();
    for (const Tool& tool : m_tools)
    {
        if (tool.window != window)
            continue;
        if (!tool.callback)
            return tool.text;
        NMTTDISPINFOA info;
        info.hdr.hwndFrom = m_hWnd;
        info.hdr.idFrom = reinterpret_cast<UINT_PTR>(window);
        info.hdr.code = TTN_NEEDTEXTA;
        info.uFlags = TTF_IDISHWND;
        // The owner may fill this buffer or point lpszText at a longer text of its own.
        info.lpszText = info.szText;
        ::SendMessage(m_owner, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
        if (!info.lpszText || info.lpszText == LPSTR_TEXTCALLBACK)
            return CString();
        return CString(info.lpszText);
    }
    return CString();
}

LRESULT CToolTipCtrl::OnActivate(WPARAM wParam, LPARAM)
{
    m_active = wParam != 0;
    return 0;
}

// The width is only stored; the first call returns -1.
LRESULT CToolTipCtrl::OnSetMaxTipWidth(WPARAM, LPARAM lParam)
{
    int previous = m_maxWidth;
    m_maxWidth = static_cast<int>(lParam);
    return previous;
}

LRESULT CToolTipCtrl::OnRelayEvent(WPARAM, LPARAM)
{
    // GTK follows the pointer itself.
    return 0;
}

CString QueryToolTipText(HWND tool)
{
    auto it = ToolOwners().find(tool);
    if (it == ToolOwners().end())
        return CString();
    auto* tip = dynamic_cast<CToolTipCtrl*>(CWnd::FromHandle(it->second));
    return tip ? tip->AskText(tool) : CString();
}
