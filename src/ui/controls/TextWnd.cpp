#include "ui/controls/TextWnd.h"

#include "platform/gui/Messages.h"
#include "print/MLDC.h"

#include <cstring>

namespace {

constexpr const char* kTextWndClass = "PTextWnd";
constexpr UINT kTextFormat = DT_WORDBREAK | DT_NOPREFIX;

} // namespace

BOOL CTextWnd::CreateInPlace(CWnd* dialog)
{
    if (!dialog || m_hWnd)
        return FALSE;
    CRect rect(0, 0, 0, 0);
    if (CWnd* placeholder = dialog->GetDlgItem(IDC_TEXT_WINDOW))
    {
        placeholder->GetWindowRect(&rect);
        dialog->ScreenToClient(&rect);
        placeholder->DestroyWindow();
    }
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP;
    return Create(kTextWndClass, "", style, rect, dialog, IDC_TEXT_WINDOW);
}

void CTextWnd::SetText(const char* text)
{
    m_pText = text;
    if (!m_hWnd)
        return;
    Invalidate();
    RecalcTextLayout();
}

void CTextWnd::SetTextFont(const char* face, int size, int style)
{
    std::memset(m_szFaceName, 0, sizeof m_szFaceName);
    if (face)
        std::strncpy(m_szFaceName, face, sizeof m_szFaceName - 1);
    m_nFontSize = size;
    m_nFontStyle = style;
}

void CTextWnd::ApplyFont(CMLDC& dc) const
{
    const int size = m_nFontSize ? m_nFontSize : 8;
    dc.SetFontHeight(-(size * dc.GetDeviceCaps(LOGPIXELSY) / 72));
    dc.SetFaceName(*m_szFaceName ? m_szFaceName : "Arial");
    dc.SetStyle((m_nFontStyle & kTextWndBold) != 0, (m_nFontStyle & kTextWndItalic) != 0,
                (m_nFontStyle & kTextWndUnderline) != 0);
}

void CTextWnd::RecalcTextLayout()
{
    if (!m_hWnd)
        return;
    CMLDC dc(this, FALSE);
    if (!HasText())
        return;
    CRect client;
    GetClientRect(&client);
    CRect inner = client;
    inner.DeflateRect(m_nLeftMargin, m_nTopMargin);
    m_nVisibleHeight = inner.Height();
    ApplyFont(dc);
    // The line height is the context's own font's, not the text's: the scroll steps stay the
    // same whatever face and size the text is shown in.
    m_nLineHeight = dc.GetTextHeight();
    const int textHeight = dc.DrawMultiLine(1, m_pText, -1, &inner, 0, 0, kTextFormat | DT_NOCLIP, FALSE);
    int range = 0;
    if (textHeight > m_nVisibleHeight && m_nLineHeight > 0)
        range = m_nLineHeight * ((textHeight - m_nVisibleHeight) / m_nLineHeight + 1);
    if (m_bAlwaysScroll && range < 1)
        range = 1;
    m_nScrollOffset = 0;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_POS;
    info.nMin = 0;
    info.nMax = range;
    info.nPos = 0;
    SetScrollInfo(SB_VERT, &info, TRUE);
    m_nScrollOffset = 0;
}

LRESULT CTextWnd::OnCreateMessage(WPARAM, LPARAM)
{
    if (Default() == -1)
        return -1;
    EnableOwnScrollBars(m_hWnd);
    if (HasText())
        RecalcTextLayout();
    return 0;
}

LRESULT CTextWnd::OnSizeMessage(WPARAM, LPARAM)
{
    Default();
    if (HasText())
        RecalcTextLayout();
    return 0;
}

LRESULT CTextWnd::OnPaintMessage(WPARAM, LPARAM)
{
    CMLDC dc(this, TRUE);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_crBackground);
    if (!HasText())
        return 0;
    // The margin bands at the top and the bottom stay empty while the text scrolls under them.
    dc.IntersectClipRect(client.left, client.top + m_nTopMargin, client.right, client.bottom - m_nTopMargin);
    CRect r = client;
    r.DeflateRect(m_nLeftMargin, m_nTopMargin);
    r.top -= m_nScrollOffset;
    ApplyFont(dc);
    r.bottom += m_nLineHeight > 0 ? m_nLineHeight : 0;
    dc.SetBkMode(TRANSPARENT);
    dc.DrawMultiLine(1, m_pText, -1, &r, 0, 0, kTextFormat, TRUE);
    return 0;
}

LRESULT CTextWnd::OnVScrollMessage(WPARAM wParam, LPARAM)
{
    const UINT code = LOWORD(wParam);
    const int position = static_cast<short>(HIWORD(wParam));
    SCROLLINFO info;
    GetScrollInfo(SB_VERT, &info, SIF_RANGE | SIF_POS);
    const int p = info.nPos;
    const int m = info.nMax;
    const int line = m_nLineHeight > 0 ? m_nLineHeight : 0;
    int page = m_nVisibleHeight - line;
    if (page < line)
        page = line;
    int move = 0;
    switch (code)
    {
    case SB_LINEUP: move = -line; break;
    case SB_LINEDOWN: move = line; break;
    case SB_PAGEUP: move = -page; break;
    case SB_PAGEDOWN: move = page; break;
    case SB_THUMBPOSITION: move = position - p; break;
    case SB_TOP: move = -p; break;
    case SB_BOTTOM: move = m - p; break;
    default: move = 0; break;
    }
    // A move past either end is not cut short: it is left out.
    if (move < -p || move > m - p)
        return 0;
    if (line > 0)
        move = move / line * line;
    if (move == 0)
        return 0;
    SetScrollPos(SB_VERT, p + move, TRUE);
    m_nScrollOffset += move;
    Invalidate(FALSE);
    UpdateWindow();
    return 0;
}

UINT TextScrollCodeOfKey(WPARAM key)
{
    switch (key)
    {
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_END: return SB_BOTTOM;
    case VK_HOME: return SB_TOP;
    case VK_UP: return SB_LINEUP;
    case VK_DOWN: return SB_LINEDOWN;
    default: return kNoTextScrollKey;
    }
}

LRESULT CTextWnd::OnKeyDownMessage(WPARAM wParam, LPARAM)
{
    const UINT code = TextScrollCodeOfKey(wParam);
    if (code == kNoTextScrollKey)
        return Default();
    SendMessage(WM_VSCROLL, code, 0);
    return 0;
}

LRESULT CTextWnd::OnKeyUpMessage(WPARAM, LPARAM)
{
    return Default();
}

LRESULT CTextWnd::OnLButtonDownMessage(WPARAM, LPARAM)
{
    SetFocus();
    return Default();
}

BEGIN_MESSAGE_MAP(CTextWnd, CWnd)
    ON_MESSAGE(WM_CREATE, OnCreateMessage)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_PAINT, OnPaintMessage)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgnd)
    ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
    ON_MESSAGE(WM_KEYDOWN, OnKeyDownMessage)
    ON_MESSAGE(WM_KEYUP, OnKeyUpMessage)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownMessage)
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
END_MESSAGE_MAP()
