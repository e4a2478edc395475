#include "ui/controls/PTitleTip.h"

#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/Clock.h"
#include "ui/controls/ListContext.h"

BEGIN_MESSAGE_MAP(CPTitleTip, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_CANCELMODE, OnCancelModeMessage)
END_MESSAGE_MAP()

CPTitleTip::CPTitleTip()
    // A first click inside a new tip never counts as the second click of a double click.
    : m_lastClickTime(GetTickCountMs() - GetDoubleClickTime() - 1)
{
    ListControlsContext().titleTipClassRegistered = true;
}

CPTitleTip::~CPTitleTip()
{
    Forget();
    if (m_hWnd)
        DestroyWindow();
}

BOOL CPTitleTip::CreateTip(CWnd* owner)
{
    m_owner = owner;
    if (m_hWnd)
        return TRUE;
    RECT empty{0, 0, 0, 0};
    if (!CreateControl(kTitleTipClassName, "", WS_POPUP | WS_BORDER, empty, nullptr, 0,
                       WS_EX_TOOLWINDOW | WS_EX_TOPMOST))
        return FALSE;
    return TRUE;
}

void CPTitleTip::OnMouseLeave()
{
    HideTip();
}

LRESULT CPTitleTip::OnCancelModeMessage(WPARAM, LPARAM)
{
    HideTip();
    return 0;
}

void CPTitleTip::SelectOwnerFont(CDC* dc)
{
    if (!dc)
        return;
    CFont* font = m_owner && m_owner->m_hWnd ? m_owner->GetFont() : nullptr;
    m_previousFont = font ? dc->SelectObject(font) : nullptr;
}

void CPTitleTip::RestoreFont(CDC* dc)
{
    if (dc && m_previousFont)
        dc->SelectObject(m_previousFont);
    m_previousFont = nullptr;
}

void CPTitleTip::HideTip()
{
    Forget();
    if (m_hWnd && GetCapture() == this)
        ReleaseCapture();
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

void CPTitleTip::Forget()
{
    CListControlsContext& c = ListControlsContext();
    if (c.openTitleTip == this)
        c.openTitleTip = nullptr;
}

void CPTitleTip::ShowTip(const CString& text, int indent, bool force, const RECT& cellRect)
{
    if (!m_hWnd || !m_owner || !m_owner->m_hWnd || IsWindowVisible() || !::GetFocus())
        return;
    int cellWidth = cellRect.right - cellRect.left;
    int cellHeight = cellRect.bottom - cellRect.top;
    m_hoverRect = RECT{-1, 0, cellWidth + 1, cellHeight - 1};

    RECT screen = cellRect;
    m_owner->ClientToScreen(&screen);
    CString shown(text);
    shown.Replace("\r\n", " ");

    // Measured on the owner's device: the hidden tip has no surface yet.
    CClientDC dc(m_owner);
    SelectOwnerFont(&dc);
    CSize extent = dc.GetTextExtent(shown);
    RestoreFont(&dc);

    int absIndent = indent < 0 ? -indent : indent;
    RECT tip = screen;
    if (tip.left < 0)
    {
        tip.right -= tip.left;
        tip.left = 0;
    }
    tip.right = tip.left + extent.cx + absIndent + 3 + (indent == 0 ? 1 : 0);
    if (indent < 0)
    {
        // A right-aligned text: the tip's right edge stays on the cell's right edge.
        int shift = screen.right - tip.right;
        tip.left += shift;
        tip.right += shift;
        m_hoverRect.left -= shift;
        m_hoverRect.right -= shift;
    }
    bool fits = cellWidth >= absIndent + extent.cx;
    if (!force && fits && cellRect.left >= -1)
        return;

    // A tip lives over its owner only: another page shown over the owner, a modal dialog or a
    // menu takes it away, as the pointer leaving it does. (The owner may get its window after
    // the tip was made.)
    if (m_watchedOwner != m_owner->m_hWnd)
    {
        m_watchedOwner = m_owner->m_hWnd;
        CancelModeWhenOutOfReach(m_watchedOwner, m_hWnd);
    }
    m_shownText = shown;
    m_textX = indent > 0 ? indent : 1;
    SetWindowPos(nullptr, tip.left, tip.top, tip.right - tip.left, tip.bottom - tip.top,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
    Invalidate();
    CListControlsContext& c = ListControlsContext();
    c.openTitleTip = this;
    c.titleTipFocus = ::GetFocus();
}

void CPTitleTip::OnPaint()
{
    CPaintDC dc(this);
    RECT r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
    // The tip's thin frame sets it apart from the cells it covers: without it the whole text
    // of a cell reads as running on into the next column. Where the window gives its client
    // area the whole tip, the frame is drawn here, and the text moves in by its width.
    RECT window;
    GetWindowRect(&window);
    int frame = 0;
    if ((GetStyle() & WS_BORDER) && r.right - r.left == window.right - window.left &&
        r.bottom - r.top == window.bottom - window.top)
    {
        frame = 1;
        const COLORREF colour = GetSysColor(COLOR_WINDOWFRAME);
        dc.FillSolidRect(r.left, r.top, r.right - r.left, 1, colour);
        dc.FillSolidRect(r.left, r.bottom - 1, r.right - r.left, 1, colour);
        dc.FillSolidRect(r.left, r.top, 1, r.bottom - r.top, colour);
        dc.FillSolidRect(r.right - 1, r.top, 1, r.bottom - r.top, colour);
    }
    SelectOwnerFont(&dc);
    CSize extent = dc.GetTextExtent(m_shownText);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    int height = r.bottom - r.top;
    // Centred vertically, rounded to the nearest pixel.
    int diff = height - extent.cy;
    int y = diff >= 0 ? (diff + 1) / 2 : -((1 - diff) / 2);
    dc.TextOut(m_textX + frame, y, m_shownText);
    RestoreFont(&dc);
}

namespace {

// The window under a screen point that an event of the tip goes to: the owner when that is
// the tip itself.
CWnd* TargetUnder(CPTitleTip& tip, POINT screen)
{
    CWnd* target = WindowFromPointWnd(screen);
    if (!target || target == &tip)
        target = tip.GetTipOwner();
    return target;
}

} // namespace

void CPTitleTip::OnMouseMove(UINT flags, CPoint point)
{
    if (point.x >= m_hoverRect.left && point.x < m_hoverRect.right && point.y >= m_hoverRect.top &&
        point.y < m_hoverRect.bottom)
        return;
    POINT screen{point.x, point.y};
    ClientToScreen(&screen);
    HideTip();
    CWnd* target = TargetUnder(*this, screen);
    if (!target || !target->m_hWnd)
        return;
    LPARAM at = MAKELPARAM(static_cast<unsigned>(screen.x), static_cast<unsigned>(screen.y));
    LRESULT hit = target->SendMessage(WM_NCHITTEST, 0, at);
    if (hit == HTCLIENT)
    {
        POINT client = screen;
        target->ScreenToClient(&client);
        target->PostMessage(WM_MOUSEMOVE, flags,
                            MAKELPARAM(static_cast<unsigned>(client.x), static_cast<unsigned>(client.y)));
    }
    else
        target->PostMessage(WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), at);
}

BOOL CPTitleTip::PreTranslateMessage(MSG* msg)
{
    if (!msg || !m_hWnd)
        return FALSE;
    switch (msg->message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        HideTip();
        if (m_owner && m_owner->m_hWnd)
            m_owner->PostMessage(msg->message, msg->wParam, msg->lParam);
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        UINT message = msg->message;
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
        {
            uint32_t now = GetTickCountMs();
            if (now - m_lastClickTime <= GetDoubleClickTime())
                message = WM_LBUTTONDBLCLK;
            else
                message = WM_LBUTTONDOWN;
            m_lastClickTime = now;
        }
        POINT screen{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
        ClientToScreen(&screen);
        HideTip();
        CWnd* target = TargetUnder(*this, screen);
        if (!target || !target->m_hWnd)
            return TRUE;
        LPARAM at = MAKELPARAM(static_cast<unsigned>(screen.x), static_cast<unsigned>(screen.y));
        LRESULT hit = target->SendMessage(WM_NCHITTEST, 0, at);
        WPARAM wParam = msg->wParam;
        LPARAM lParam = at;
        if (hit == HTCLIENT)
        {
            POINT client = screen;
            target->ScreenToClient(&client);
            lParam = MAKELPARAM(static_cast<unsigned>(client.x), static_cast<unsigned>(client.y));
        }
        else
        {
            message = message == WM_RBUTTONDOWN ? WM_NCRBUTTONDOWN
                      : message == WM_MBUTTONDOWN ? WM_NCMBUTTONDOWN
                                                  : WM_NCLBUTTONDOWN;
            wParam = static_cast<WPARAM>(hit);
        }
        target->PostMessage(message, wParam, lParam);
        return TRUE;
    }
    default:
        if (::GetFocus() == ListControlsContext().titleTipFocus)
            return FALSE;
        HideTip();
        return TRUE;
    }
}

void HideOpenTitleTip()
{
    CListControlsContext& c = ListControlsContext();
    if (CPTitleTip* tip = c.openTitleTip)
        tip->HideTip();
    c.openTitleTip = nullptr;
}

CPTitleTip* GetOpenTitleTip()
{
    return ListControlsContext().openTitleTip;
}

HWND GetTitleTipFocusWindow()
{
    return ListControlsContext().titleTipFocus;
}
