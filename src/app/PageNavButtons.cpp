/*
 * Makes the buttons for the previous and the next page: the object is itself the first button and
 * holds the second in m_next. Create comes first; the other methods skip a button without a
 * window.
 */
#include "app/PageNavButtons.h"

#include "app/DrawingResources.h"

#include <cstdio>

namespace {

// Plain replacement, not printf formatting, so a percent sign inside the name is harmless to the
// result.
CString Named(const CString& format, const char* name)
{
    CString text = format;
    text.Replace("%s", name);
    return text;
}

} // namespace

CPageNavButtons::CPageNavButtons()
    : m_strPrevious("< Föregående\nVisa föregående sida"),
      m_strPreviousNamed("< Föregående\nVisa föregående sida (%s)"),
      m_strNext("Nästa >\nVisa nästa sida (F4)"),
      m_strNextNamed("Nästa >\nVisa nästa sida (F4) (%s)")
{
}

BOOL CPageNavButtons::Create(CWnd* view)
{
    if (!view)
        return FALSE;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
    const CRect rect(100, 0, 180, 20);
    if (!CreateControl("Button", m_strPrevious, style, rect, view, IDC_PAGE_PREVIOUS) ||
        !m_next.CreateControl("Button", m_strNext, style, rect, view, IDC_PAGE_NEXT))
        return FALSE;
    Attach(m_hWnd);
    m_next.Attach(m_next.m_hWnd);
    CFont& font = GetSharedDrawing().sansSerif8;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 0);
    m_next.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), 0);
    return TRUE;
}

void CPageNavButtons::SetPageNames(const char* previousName, const char* nextName)
{
    // Null and empty names count alike and give the text without brackets.
    bool previousEmpty = !previousName || !*previousName;
    bool nextEmpty = !nextName || !*nextName;
    if (m_hWnd)
        SetWindowText(previousEmpty ? m_strPrevious : Named(m_strPreviousNamed, previousName));
    if (m_next.m_hWnd)
        m_next.SetWindowText(nextEmpty ? m_strNext : Named(m_strNextNamed, nextName));
}

void CPageNavButtons::Layout(CRect rect)
{
    // Only the left and top of rect place the buttons; each keeps its size. With a right edge
    // above 0, left 400 puts the first at 313 and the second at 403; otherwise they stand at left
    // and left + 90.
    if (rect.right > 0)
        rect.OffsetRect(-87, 0);
    CRect own;
    if (m_hWnd)
    {
        GetClientRect(&own);
        MoveWindow(rect.left, rect.top, own.Width(), own.Height());
    }
    rect.OffsetRect(90, 0);
    if (m_next.m_hWnd)
    {
        m_next.GetClientRect(&own);
        m_next.MoveWindow(rect.left, rect.top, own.Width(), own.Height());
    }
}

void CPageNavButtons::PlaceInTabOrder(CWnd* after)
{
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW;
    if (m_hWnd)
        SetWindowPos(after, 0, 0, 0, 0, flags);
    // Placed directly behind this button, so Tab goes from previous to next; this button must
    // therefore have moved first.
    if (m_next.m_hWnd)
        m_next.SetWindowPos(this, 0, 0, 0, 0, flags);
}
