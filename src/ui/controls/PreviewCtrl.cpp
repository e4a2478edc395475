#include "ui/controls/PreviewCtrl.h"

#include "platform/gui/Messages.h"
#include "platform/gui/PaintDC.h"
#include "print/MetaHandleStorage.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PEdit.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kPreviewClass = "PPreviewCtrl";
constexpr unsigned kWholePageTextId = 767;
constexpr unsigned kFullWidthTextId = 768;
constexpr int kWheelLines = 3;
constexpr int kWheelDelta = 120;

// The thumb's position: the bar's 32-bit tracking position when it has one, else the message's.
UINT TrackPosition(CWnd* wnd, int bar, WPARAM wParam)
{
    SCROLLINFO info;
    if (wnd->GetScrollInfo(bar, &info, SIF_TRACKPOS) && info.nTrackPos > 0)
        return static_cast<UINT>(info.nTrackPos);
    return static_cast<UINT>(HIWORD(wParam));
}

int Scaled(int value, int percent) { return static_cast<int>(static_cast<long long>(value) * percent / 100); }

} // namespace

// ---- Free helpers -----------------------------------------------------------------------------

CString FormatZoomValue(int mode, int zoom)
{
    CString text;
    if (mode == kZoomWholePage || mode == kZoomFullWidth)
        text.Format("%c%d%%", mode == kZoomWholePage ? 'H' : 'F', zoom);
    else
        text.Format("%d%%", zoom);
    return text;
}

int ParseZoomText(const CString& text)
{
    int value = std::atoi(text.GetString());
    if (value != 0)
        return value;
    if (!text.IsEmpty() && text[0] == 'F')
        return kZoomFullWidth;
    if (!text.IsEmpty() && text[0] == 'H')
        return kZoomWholePage;
    return 100;
}

int ComputeFitZoom(int mode, CSize client, CSize largest)
{
    if (largest.cx <= 0 || largest.cy <= 0)
        return 100;
    const double fx = static_cast<double>(client.cx) / largest.cx;
    const double fy = mode == kZoomWholePage ? static_cast<double>(client.cy) / largest.cy : 10000.0;
    const int zoom = static_cast<int>(100.0 * std::min(fx, fy)) - 1;
    return zoom <= 0 ? 100 : zoom;
}

// ---- CPreviewCtrl ------------------------------------------------------------------------------

CPreviewCtrl::~CPreviewCtrl() = default;

BOOL CPreviewCtrl::ReplacePlaceholder(CWnd* dialog, int id)
{
    if (!dialog || m_hWnd)
        return FALSE;
    CWnd* placeholder = dialog->GetDlgItem(id);
    if (!placeholder)
        return FALSE;
    CRect rect(0, 0, 0, 0);
    placeholder->GetWindowRect(&rect);
    dialog->ScreenToClient(&rect);
    const DWORD style = placeholder->GetStyle();
    placeholder->DestroyWindow();
    if (!Create(kPreviewClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | (style & WS_BORDER), rect, dialog,
                static_cast<UINT>(id)))
        return FALSE;
    EnableOwnScrollBars(m_hWnd);
    RemoveClassCursor(m_hWnd);
    return TRUE;
}

CPoint CPreviewCtrl::ScrollLimit() const
{
    CRect client(0, 0, 0, 0);
    GetClientRect(&client);
    return CPoint(std::max(0, m_totalDev.cx - client.Width()), std::max(0, m_totalDev.cy - client.Height()));
}

void CPreviewCtrl::SetScrollSizes(CSize total, CSize page, CSize line)
{
    m_nMapMode = 1;  // MM_TEXT
    m_totalLog = total;
    m_totalDev = total;
    m_pageDev = page;
    m_lineDev = line;
    UpdateBars();
}

void CPreviewCtrl::UpdateBars()
{
    if (m_bUpdatingBars || !m_hWnd)
        return;
    m_bUpdatingBars = true;
    // Showing one bar takes room from the other direction; two passes settle it.
    for (int pass = 0; pass < 2; ++pass)
    {
        CRect client(0, 0, 0, 0);
        GetClientRect(&client);
        const bool horz = client.Width() < m_totalDev.cx;
        const bool vert = client.Height() < m_totalDev.cy;
        if (horz != m_bHorzBar)
        {
            m_bHorzBar = horz;
            ShowScrollBar(SB_HORZ, horz);
        }
        if (vert != m_bVertBar)
        {
            m_bVertBar = vert;
            ShowScrollBar(SB_VERT, vert);
        }
    }
    CRect client(0, 0, 0, 0);
    GetClientRect(&client);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = m_bHorzBar ? m_totalDev.cx - 1 : 0;
    info.nPage = m_bHorzBar ? static_cast<UINT>(client.Width()) : 0;
    const CPoint limit = ScrollLimit();
    m_position.x = m_bHorzBar ? std::clamp(static_cast<int>(m_position.x), 0, static_cast<int>(limit.x)) : 0;
    m_position.y = m_bVertBar ? std::clamp(static_cast<int>(m_position.y), 0, static_cast<int>(limit.y)) : 0;
    info.nPos = m_position.x;
    SetScrollInfo(SB_HORZ, &info, TRUE);
    info.nMax = m_bVertBar ? m_totalDev.cy - 1 : 0;
    info.nPage = m_bVertBar ? static_cast<UINT>(client.Height()) : 0;
    info.nPos = m_position.y;
    SetScrollInfo(SB_VERT, &info, TRUE);
    m_bUpdatingBars = false;
}

bool CPreviewCtrl::ScrollToPosition(CPoint position)
{
    const CPoint limit = ScrollLimit();
    CPoint to(m_bHorzBar ? std::clamp(static_cast<int>(position.x), 0, static_cast<int>(limit.x)) : 0,
              m_bVertBar ? std::clamp(static_cast<int>(position.y), 0, static_cast<int>(limit.y)) : 0);
    if (to == m_position)
        return false;
    m_position = to;
    if (m_hWnd)
    {
        SetScrollPos(SB_HORZ, m_position.x, TRUE);
        SetScrollPos(SB_VERT, m_position.y, TRUE);
        Invalidate(FALSE);
    }
    return true;
}

bool CPreviewCtrl::OnScroll(UINT code, UINT position, bool doScroll)
{
    // The low byte is the horizontal code, the high byte the vertical one (0xFF: none).
    const UINT horz = code & 0xFF;
    const UINT vert = (code >> 8) & 0xFF;
    CPoint to = m_position;
    const CPoint limit = ScrollLimit();
    auto step = [&](UINT c, LONG& at, int line, int page, int end) {
        switch (c)
        {
        case SB_LINEUP: at -= line; break;
        case SB_LINEDOWN: at += line; break;
        case SB_PAGEUP: at -= page; break;
        case SB_PAGEDOWN: at += page; break;
        case SB_TOP: at = 0; break;
        case SB_BOTTOM: at = end; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: at = static_cast<int>(position); break;
        default: break;
        }
    };
    if (horz != 0xFF)
        step(horz, to.x, m_lineDev.cx, m_pageDev.cx, limit.x);
    if (vert != 0xFF)
        step(vert, to.y, m_lineDev.cy, m_pageDev.cy, limit.y);
    if (!doScroll)
        return !(to == m_position);
    return OnScrollBy(CSize(to.x - m_position.x, to.y - m_position.y), doScroll);
}

bool CPreviewCtrl::OnScrollBy(CSize by, bool doScroll)
{
    if (!doScroll)
        return by.cx != 0 || by.cy != 0;
    const bool moved = ScrollToPosition(CPoint(m_position.x + by.cx, m_position.y + by.cy));
    if (moved)
        AfterScroll();
    return moved;
}

// ---- CPreviewCtrlMeta --------------------------------------------------------------------------

int CPreviewCtrlMeta::GetPageCount() const
{
    return m_pPages ? static_cast<int>(m_pPages->m_pages.size()) : 0;
}

CSize CPreviewCtrlMeta::FrameToPixels(const RECT& frame)
{
    int dpiX = 96, dpiY = 96;
    if (m_hWnd)
    {
        CClientDC dc(this);
        if (dc.GetDeviceCaps(LOGPIXELSX) > 0)
            dpiX = dc.GetDeviceCaps(LOGPIXELSX);
        if (dc.GetDeviceCaps(LOGPIXELSY) > 0)
            dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    }
    // 0.01 mm to pixels: pixels per millimetre of the screen times the frame in millimetres.
    return CSize(static_cast<int>(static_cast<long long>(frame.right - frame.left) * dpiX / 2540),
                 static_cast<int>(static_cast<long long>(frame.bottom - frame.top) * dpiY / 2540));
}

CSize CPreviewCtrlMeta::MaxPageExtent(bool zoomed)
{
    if (m_maxExtent.cx == 0 && m_maxExtent.cy == 0 && GetPageCount() > 0)
    {
        CSize largest(0, 0);
        for (const CMetaPage& page : m_pPages->m_pages)
        {
            RECT frame{0, 0, 0, 0};
            if (!GetEnhMetaFileFrame(page.m_hMeta, &frame))
                return CSize(0, 0);
            const CSize px = FrameToPixels(frame);
            largest.cx = std::max(largest.cx, px.cx);
            largest.cy = std::max(largest.cy, px.cy);
        }
        m_maxExtent = largest;
    }
    if (!zoomed)
        return m_maxExtent;
    return CSize(Scaled(m_maxExtent.cx, m_nZoom), Scaled(m_maxExtent.cy, m_nZoom));
}

CSize CPreviewCtrlMeta::PageExtent(int page, bool twice)
{
    if (page < 0 || page >= GetPageCount())
    {
        CSize largest = MaxPageExtent(true);
        return twice ? CSize(Scaled(largest.cx, m_nZoom), Scaled(largest.cy, m_nZoom)) : largest;
    }
    RECT frame{0, 0, 0, 0};
    if (!GetEnhMetaFileFrame(m_pPages->m_pages[static_cast<size_t>(page)].m_hMeta, &frame))
        return CSize(0, 0);
    CSize px = FrameToPixels(frame);
    px = CSize(Scaled(px.cx, m_nZoom), Scaled(px.cy, m_nZoom));
    if (twice)
        px = CSize(Scaled(px.cx, m_nZoom), Scaled(px.cy, m_nZoom));
    return px;
}

CRect CPreviewCtrlMeta::PageRect(int page)
{
    const CSize size = PageExtent(page, false);
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    CRect r(CPoint(-m_position.x, -m_position.y), size);
    if (size.cx < client.Width())
        r.OffsetRect((client.Width() - size.cx) / 2 + m_position.x, 0);
    else
        r.OffsetRect(m_nLeftOffset, 0);
    const int pitch = MaxPageExtent(true).cy + m_nPageGap;
    r.OffsetRect(0, m_nPageGap + page * pitch);
    return r;
}

CRect CPreviewCtrlMeta::GetPageArea()
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    return client;
}

bool CPreviewCtrlMeta::HitTestPage(CPoint point, int& page)
{
    const int count = GetPageCount();
    for (int i = 0; i < count; ++i)
    {
        const CRect r = PageRect(i);
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
        {
            page = i;
            return true;
        }
    }
    return false;
}

int CPreviewCtrlMeta::FitZoom(int mode)
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    return ComputeFitZoom(mode, CSize(client.Width(), client.Height()), MaxPageExtent(false));
}

void CPreviewCtrlMeta::FillZoomBox()
{
    if (!m_pZoomBox)
        return;
    m_pZoomBox->ResetContent(false);
    m_pZoomBox->AddString(LoadResString(kWholePageTextId));
    m_pZoomBox->AddString(LoadResString(kFullWidthTextId));
    for (const char* text : {"100%", "10%", "50%", "75%", "150%", "200%"})
        m_pZoomBox->AddString(text);
    m_pZoomBox->SelectText("100%");
    ApplyZoomText();
}

CString CPreviewCtrlMeta::FormatZoomText() const { return FormatZoomValue(m_nZoomMode, m_nZoom); }

void CPreviewCtrlMeta::ApplyZoomText()
{
    if (!m_pZoomBox)
        return;
    SetZoom(ParseZoomText(m_pZoomBox->GetText()));
    m_pZoomBox->SetWindowText(FormatZoomText());
}

int CPreviewCtrlMeta::SetZoom(int value)
{
    if ((value < 1 || value > 9999) && value != kZoomWholePage && value != kZoomFullWidth)
        value = 100;
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    const int previous = m_nZoom;
    ZoomAt(value, CPoint(client.Width() / 2, client.Height() / 2));
    return previous;
}

int CPreviewCtrlMeta::ZoomAt(int value, CPoint point)
{
    if (m_bZooming)
        return m_nZoom;
    m_bZooming = true;
    const int oldZoom = m_nZoom > 0 ? m_nZoom : 100;
    // The document point in hundredths of a pixel at 100 %.
    const long long docX = static_cast<long long>(point.x + m_position.x) * 10000 / oldZoom;
    const long long docY = static_cast<long long>(point.y + m_position.y) * 10000 / oldZoom;
    ApplyZoom(value);
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    const int x = static_cast<int>(docX * m_nZoom / 10000) - client.Width() / 2;
    const int y = static_cast<int>(docY * m_nZoom / 10000) - client.Height() / 2;
    ScrollToPosition(CPoint(x, y));
    UpdatePageText();
    m_bZooming = false;
    return m_nZoom;
}

void CPreviewCtrlMeta::ApplyZoom(int value)
{
    if (value != kZoomRelayout)
    {
        if (value == 0)
        {
            m_nZoomMode = kZoomExplicit;
            m_nZoom = 100;
        }
        else if (value == kZoomWholePage || value == kZoomFullWidth)
            m_nZoomMode = value;
        else
        {
            m_nZoomMode = kZoomExplicit;
            m_nZoom = value;
        }
    }
    if (m_nZoomMode != kZoomExplicit)
        m_nZoom = FitZoom(m_nZoomMode);
    if (m_pZoomBox && m_pZoomBox->m_hWnd)
        m_pZoomBox->SetWindowText(FormatZoomText());
    m_nPageGap = 16 * m_nZoom / 100;
    m_nLeftOffset = 1;
    const CSize largest = MaxPageExtent(true);
    const int count = GetPageCount();
    const CSize content(largest.cx + 2 * m_nLeftOffset, count * largest.cy + (count + 1) * m_nPageGap);
    m_position = CPoint(0, 0);
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    SetScrollSizes(content, CSize(client.Width() * 29 / 30, client.Height() * 29 / 30), CSize(15, 15));
    // The bars may have taken room: the steps follow the client area they left.
    if (m_hWnd)
    {
        GetClientRect(&client);
        m_pageDev = CSize(client.Width() * 29 / 30, client.Height() * 29 / 30);
        Invalidate(FALSE);
        if (CWnd* parent = GetParent())
            parent->Invalidate(FALSE);
    }
}

void CPreviewCtrlMeta::UpdatePageText()
{
    const int count = GetPageCount();
    int first = 0;
    int last = 0;
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    const int pitch = MaxPageExtent(true).cy + m_nPageGap;
    if (count > 0 && pitch > 0)
    {
        first = m_position.y / pitch;
        last = std::min((m_position.y + client.Height()) / pitch, count - 1);
        if (last > 0 && PageRect(last).top >= client.Height())
            --last;
        if (first > last)
            first = last;
        m_nCurrentPage = first;
    }
    if (!m_pPageBox || !m_pPageBox->m_hWnd)
        return;
    CString text;
    if (count == 0)
        text = "0";
    else if (first == last)
        text.Format("%d", first + 1);
    else
        text.Format("%d-%d", first + 1, last + 1);
    // Written as the program's text: the page box does not report it as the user's change.
    m_pPageBox->SetTextAndSelect(text);
    m_pPageBox->changeState = 0;
}

void CPreviewCtrlMeta::SetCurrentPage(int page)
{
    const int count = GetPageCount();
    page = std::clamp(page, 0, std::max(0, count - 1));
    const int top = page * MaxPageExtent(true).cy + (page + 1) * m_nPageGap;
    ScrollToPosition(CPoint(m_position.x, top));
    UpdatePageText();
    m_nCurrentPage = page;
    if (m_hWnd)
        Invalidate(FALSE);
}

bool CPreviewCtrlMeta::MoveByPageKey(WPARAM key)
{
    if (!(GetKeyState(VK_CONTROL) & 0x8000))
        return false;
    switch (key)
    {
    case VK_NEXT: SetCurrentPage(m_nCurrentPage + 1); return true;
    case VK_PRIOR: SetCurrentPage(m_nCurrentPage - 1); return true;
    case VK_HOME: SetCurrentPage(0); return true;
    case VK_END: SetCurrentPage(GetPageCount() - 1); return true;
    default: return false;
    }
}

// ---- Messages ------------------------------------------------------------------------------------

LRESULT CPreviewCtrlMeta::OnKeyDownMessage(WPARAM wParam, LPARAM)
{
    if (MoveByPageKey(wParam))
        return 0;
    UINT vertical = 0xFF, horizontal = 0xFF;
    switch (wParam)
    {
    case VK_PRIOR: vertical = SB_PAGEUP; break;
    case VK_NEXT: vertical = SB_PAGEDOWN; break;
    case VK_HOME: vertical = SB_TOP; break;
    case VK_END: vertical = SB_BOTTOM; break;
    case VK_UP: vertical = SB_LINEUP; break;
    case VK_DOWN: vertical = SB_LINEDOWN; break;
    case VK_LEFT: horizontal = SB_LINEUP; break;
    case VK_RIGHT: horizontal = SB_LINEDOWN; break;
    default: return Default();
    }
    OnScroll(horizontal | (vertical << 8), 0, true);
    return 0;
}

LRESULT CPreviewCtrlMeta::OnPaintMessage(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    const int count = GetPageCount();
    // Nothing at all is drawn until there are pages.
    if (count == 0)
        return 0;
    CRect client(0, 0, 0, 0);
    GetClientRect(&client);
    // The sheets end at the edge of the view, whatever lies around it.
    dc.IntersectClipRect(client.left, client.top, client.right, client.bottom);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    const int shadow = std::max(1, m_nPageGap / 5);
    for (int i = 0; i < count; ++i)
    {
        const CRect r = PageRect(i);
        if (r.bottom + shadow < 0)
            continue;
        if (r.top > client.bottom)
            break;
        dc.FillSolidRect(r.left + shadow, r.top + shadow, r.Width(), r.Height(), RGB(64, 64, 64));
        dc.FillSolidRect(&r, RGB(255, 255, 255));
        const CMetaPage& page = m_pPages->m_pages[static_cast<size_t>(i)];
        CRect target = r;
        target.right = target.left + Scaled(Scaled(r.Width(), page.m_scaleX), m_nPrintScale);
        target.bottom = target.top + Scaled(Scaled(r.Height(), page.m_scaleY), m_nPrintScale);
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(r.left, r.top, r.right, r.bottom);
        PlayEnhMetaFile(&dc, page.m_hMeta, &target);
        dc.RestoreDC(saved);
        // The frame last, so that nothing the page draws covers it.
        dc.FillSolidRect(r.left, r.top, r.Width(), 1, RGB(0, 0, 0));
        dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, RGB(0, 0, 0));
        dc.FillSolidRect(r.left, r.top, 1, r.Height(), RGB(0, 0, 0));
        dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), RGB(0, 0, 0));
    }
    return 0;
}

LRESULT CPreviewCtrlMeta::OnSizeMessage(WPARAM wParam, LPARAM lParam)
{
    Default();
    // The dialogs post an empty size after a zoom change: only the zoom text is written again.
    if (wParam == 0 && lParam == 0)
    {
        if (m_pZoomBox && m_pZoomBox->m_hWnd)
            m_pZoomBox->SetWindowText(FormatZoomText());
        return 0;
    }
    if (m_bUpdatingBars)
        return 0;
    if (m_nZoomMode != kZoomExplicit)
        m_nZoom = FitZoom(m_nZoomMode);
    else
        UpdateBars();
    ApplyZoom(kZoomRelayout);
    UpdatePageText();
    return 0;
}

LRESULT CPreviewCtrlMeta::OnHScrollMessage(WPARAM wParam, LPARAM)
{
    OnScroll(0xFF00u | (LOWORD(wParam) & 0xFFu), TrackPosition(this, SB_HORZ, wParam), true);
    return 0;
}

LRESULT CPreviewCtrlMeta::OnVScrollMessage(WPARAM wParam, LPARAM)
{
    OnScroll(0x00FFu | ((LOWORD(wParam) & 0xFFu) << 8), TrackPosition(this, SB_VERT, wParam), true);
    return 0;
}

LRESULT CPreviewCtrlMeta::OnMouseWheelMessage(WPARAM wParam, LPARAM)
{
    const UINT keys = LOWORD(wParam);
    if (keys & (MK_SHIFT | MK_CONTROL))
        return 0;
    const int delta = static_cast<short>(HIWORD(wParam));
    const int notches = delta / kWheelDelta;
    if (notches == 0)
        return 0;
    if (m_bVertBar)
    {
        int by = notches * kWheelLines * m_lineDev.cy;
        by = std::clamp(by, -m_pageDev.cy, static_cast<int>(m_pageDev.cy));
        OnScrollBy(CSize(0, -by), true);
    }
    else if (m_bHorzBar)
    {
        int by = notches * kWheelLines * m_lineDev.cx;
        by = std::clamp(by, -m_pageDev.cx, static_cast<int>(m_pageDev.cx));
        OnScrollBy(CSize(-by, 0), true);
    }
    return 1;
}

LRESULT CPreviewCtrlMeta::OnSetCursorMessage(WPARAM, LPARAM)
{
    POINT p{0, 0};
    GetCursorPos(&p);
    ScreenToClient(&p);
    int page = -1;
    if (HitTestPage(CPoint(p), page))
    {
        if (!m_hCursor)
            m_hCursor = LoadCursor(nullptr, IDC_ZOOMIN);
        SetCursor(m_hCursor);
    }
    else
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

LRESULT CPreviewCtrlMeta::OnLButtonDownMessage(WPARAM, LPARAM lParam)
{
    SetFocus();
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    int page = -1;
    if (!HitTestPage(point, page))
        return 0;
    static constexpr int kCycle[3] = {kZoomFullWidth, 100, kZoomWholePage};
    ZoomAt(kCycle[m_nClickStep % 3], point);
    m_nClickStep = (m_nClickStep + 1) % 3;
    if (m_pZoomBox && m_pZoomBox->m_hWnd)
        m_pZoomBox->SetWindowText(FormatZoomText());
    return 0;
}

LRESULT CPreviewCtrlMeta::OnRButtonDownMessage(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::GetCapture())
        return 0;
    CWnd* parent = GetParent();
    if (!parent)
        return 0;
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(&p);
    parent->ScreenToClient(&p);
    parent->SendMessage(WM_RBUTTONDOWN, wParam, MAKELPARAM(p.x, p.y));
    return 0;
}

LRESULT CPreviewCtrlMeta::OnDestroyMessage(WPARAM, LPARAM)
{
    if (m_hCursor)
    {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        m_hCursor = nullptr;
    }
    return Default();
}

BEGIN_MESSAGE_MAP(CPreviewCtrlMeta, CPreviewCtrl)
    ON_MESSAGE(WM_PAINT, OnPaintMessage)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgnd)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
    ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
    ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheelMessage)
    ON_MESSAGE(WM_SETCURSOR, OnSetCursorMessage)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownMessage)
    ON_MESSAGE(WM_RBUTTONDOWN, OnRButtonDownMessage)
    ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
    ON_MESSAGE(WM_KEYDOWN, OnKeyDownMessage)
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
END_MESSAGE_MAP()
