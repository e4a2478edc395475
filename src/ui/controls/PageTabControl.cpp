/*
 * Lays out, paints and operates a strip of page tabs whose parent window may refuse a change of
 * page. The layout writes a rectangle into each tab, all zeros for one scrolled out of view, and
 * drawing, hit testing and scrolling work from those rectangles, so a change of pages or size
 * needs a Relayout. Tabs stand in one row, scrolled with a two-part button, or in several rows.
 * Clicks and arrow keys lead to SelectPage, which asks the parent, changes the current index and
 * tells the parent.
 */
#include "ui/controls/PageTabControl.h"

#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/Messages.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"

#include <algorithm>

namespace {

// The gaps also say how far the selected tab grows on each side when drawn, so it just covers the
// space to its neighbours.
constexpr int kGapX = 2;
constexpr int kGapY = 2;
constexpr int kMarginX = 10;
constexpr int kMarginY = 3;
constexpr const char* kClassName = "OSTREL_PAGETABCONTROL";
constexpr LONG kLightWeight = 300;

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The button-face pens of the dialogs' three-dimensional edges.
struct EdgePens
{
    CPen highlight{PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)};
    CPen shadow{PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)};
    CPen text{PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT)};
};

// The halves are read as signed 16-bit values, because a captured mouse can be left of or above
// the strip: a low word of 0xFFFB is x = -5, not 65531.
POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
}

// A bitmap resource held by the wrapper alone (the loader's reference is handed over).
bool LoadOwnedBitmap(CBitmap& bitmap, const char* name)
{
    HBITMAP loaded = LoadBitmap(nullptr, name);
    if (!loaded)
        return false;
    bitmap.Attach(loaded);
    GdiRelease(loaded);
    return true;
}

// The right and bottom edges lie outside, so the all-zero rectangle of a hidden tab contains no
// point.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

CPageTabItem::CPageTabItem(const CString& caption, const CString& bitmapName, int bitmapLeft)
    : m_caption(caption), m_bitmapName(bitmapName), m_bitmapLeft(bitmapLeft)
{
}

// Everything is drawn two pixels below m_rect, and the bottom edge is left open towards the page.
// A selected tab at {2, 2, 62, 21} is drawn in {0, 2, 64, 25}, an unselected one in {2, 4, 62,
// 23}. InvalidateTab and the base line in Paint depend on these measures.
void CPageTabItem::Draw(CDC& dc, CFont* font, bool selected) const
{
    CRect r(m_rect);
    if (selected)
        r.InflateRect(kGapX, kGapY);
    r.OffsetRect(0, 2);
    EdgePens pens;
    CPen* oldPen = dc.SelectObject(&pens.highlight);
    dc.MoveTo(r.left, r.bottom - 2);
    dc.LineTo(r.left, r.top + 2);
    dc.LineTo(r.left + 2, r.top);
    dc.LineTo(r.right - 1, r.top);
    dc.SelectObject(&pens.shadow);
    if (IsCutOff())
    {
        // The cut-off edge: short segments stepping out and back, so the tab reads as torn.
        static constexpr int kOffsets[4] = {0, 1, 0, -1};
        int step = 0;
        dc.MoveTo(r.right - 1, r.top + 1);
        for (int y = r.top + 1; y < r.bottom - 1; y += 3, ++step)
        {
            // Seen from r.right - 1 the segments lie at 0, +1, 0 and -1 pixels, a pattern that
            // repeats every 12 pixels of height.
            const int x = r.right - 1 + kOffsets[step % 4];
            dc.MoveTo(x, y);
            dc.LineTo(x, std::min(y + 3, static_cast<int>(r.bottom - 1)));
        }
    }
    else
    {
        // A whole tab gets a double right edge: the shadow line inside and the darker line outside
        // it, which starts one pixel lower to round the corner.
        dc.MoveTo(r.right - 2, r.top + 1);
        dc.LineTo(r.right - 2, r.bottom - 1);
        dc.SelectObject(&pens.text);
        dc.MoveTo(r.right - 1, r.top + 2);
        dc.LineTo(r.right - 1, r.bottom - 1);
    }
    // The old pen goes back before the local pens are destroyed, so the device context does not
    // keep a deleted one.
    dc.SelectObject(oldPen);

    if (!m_bitmapName.IsEmpty())
    {
        // The image is loaded anew for each drawing; when it cannot be loaded, the tab is drawn
        // with its caption alone.
        if (CBitmap bitmap; LoadOwnedBitmap(bitmap, m_bitmapName))
        {
            const CSize size = bitmap.GetBitmapDimension();
            const int x = m_bitmapLeft ? r.left + 5 : r.right - size.cx - 5;
            const int y = (r.top + r.bottom - size.cy) / 2 - (selected ? 1 : 0);
            CDC memory;
            memory.CreateCompatibleDC(&dc);
            CBitmap* old = memory.SelectObject(&bitmap);
            dc.BitBlt(x, y, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
            memory.SelectObject(old);
        }
    }

    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    CRect text = r;
    // The caption starts three pixels below the top of the drawn tab. As the selected tab is drawn
    // two pixels taller at the top, its caption also stands two pixels higher than the others.
    text.OffsetRect(0, 3);
    text.bottom = std::min(text.bottom, r.bottom);
    dc.DrawText(m_caption, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (oldFont)
        dc.SelectObject(oldFont);
}

CPageTabControl::CPageTabControl() = default;

CPageTabControl::~CPageTabControl() = default;

BOOL CPageTabControl::Create(DWORD style, const RECT& rect, CWnd* parent)
{
    return CWnd::Create(kClassName, "", style, rect, parent, kPageTabControlId);
}

// Adding a page neither selects it nor tells the parent. Before the window exists the page is only
// stored, and the first size message lays it out.
void CPageTabControl::AddPage(const CString& caption, const CString& bitmapName, int bitmapLeft)
{
    m_tabs.push_back(std::make_unique<CPageTabItem>(caption, bitmapName, bitmapLeft));
    if (GetSafeHwnd())
    {
        Relayout(m_firstVisible);
        Invalidate(TRUE);
    }
}

// Keeps the same page current where it can, without telling the parent. With page 3 current,
// removing page 1 makes the index 2. Removing the current page leaves the index as it is, so the
// following page takes its place; if there is none, page 0 becomes current.
void CPageTabControl::RemovePage(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    m_tabs.erase(m_tabs.begin() + index);
    if (index < m_current)
        --m_current;
    if (m_current >= GetCount())
        m_current = 0;
    if (GetSafeHwnd())
    {
        Relayout(0);
        Invalidate(TRUE);
    }
}

// The index must be valid, so callers rule out an empty strip first.
bool CPageTabControl::IsFullyShown(int index) const
{
    const CPageTabItem& tab = GetTab(index);
    return !tab.IsHidden() && !tab.IsCutOff();
}

// Returns whether the page is current afterwards, so selecting the current page again succeeds
// without any message to the parent. Without a parent the change goes through unasked.
bool CPageTabControl::SelectPage(int index, bool byUser)
{
    if (index < 0 || index >= GetCount())
        return false;
    if (index == m_current)
    {
        if (!IsFullyShown(index))
            EnsureVisible(index);
        return true;
    }
    CWnd* parent = GetParent();
    // A non-zero answer refuses the change, and nothing has been altered by then.
    if (parent && parent->SendMessage(kPageTabChanging, static_cast<WPARAM>(index), 0) != 0)
        return false;
    const int old = m_current;
    // Set before the parent is told, so that a parent asking for the current page while it handles
    // the message gets the new one.
    m_current = index;
    if (parent)
        parent->SendMessage(kPageTabChanged, static_cast<WPARAM>(index), byUser ? 1 : 0);
    InvalidateTab(old);
    InvalidateTab(index);
    EnsureVisible(index);
    return true;
}

void CPageTabControl::SelectNextPage(bool forward)
{
    const int count = GetCount();
    if (count == 0)
        return;
    // Wraps round at both ends. Adding count keeps the remainder from going negative: with 3 pages
    // and page 0 current, going back gives (0 - 1 + 3) % 3 = 2.
    SelectPage(forward ? (m_current + 1) % count : (m_current - 1 + count) % count, true);
}

// Places the tabs from first onwards side by side, then hides or cuts those that run into the
// scroll button. Nothing is invalidated here; that is left to the callers.
void CPageTabControl::LayoutSingleRow(int first)
{
    CClientDC dc(this);
    CFont* oldFont = m_hasFonts ? dc.SelectObject(&m_lightFont) : nullptr;
    const int textHeight = dc.GetTextExtent("M", 1).cy;
    // With a text height of 13 the strip is 13 + 2 * (3 + 2) = 23 high and the tabs reach from 2
    // to 21.
    m_stripHeight = textHeight + 2 * (kMarginY + kGapY);
    int x = kGapX;
    for (int i = 0; i < GetCount(); ++i)
    {
        CPageTabItem& tab = *m_tabs[static_cast<size_t>(i)];
        tab.m_prevRect = tab.m_rect;
        // A width of -1 means not measured yet; once measured, it is kept for later layouts.
        if (tab.m_width == -1)
            tab.m_width = dc.GetTextExtent(tab.m_caption).cx + 2 * kMarginX;
        if (i < first)
            tab.m_rect = RECT{};
        else
        {
            tab.m_rect = RECT{x, kGapY, x + tab.m_width, m_stripHeight - kGapY};
            x += tab.m_width + kGapX;
        }
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    if (GetCount() == 0)
        return;
    RECT client{};
    GetClientRect(&client);
    // The limit leaves room for the scroll button and a third of its width beside it. While
    // nothing is scrolled out on the left, the tabs may use the whole width, since no button is
    // needed if they all fit. With a client width of 200 and an image width of 30, the limit is
    // 160, and tabs ending at 190 fit only when first is 0.
    const int limit = client.right - m_imageWidth / 3 - m_imageWidth;
    const int edge = first > 0 ? limit : client.right;
    if (m_tabs.back()->m_rect.right <= edge)
        return;
    // Goes from the last tab backwards: tabs that begin beyond the limit are hidden, and the first
    // one that does not is cut at it. With a limit of 160 and tabs at 74-144, 146-216 and 218-288,
    // the last is hidden and the one before it becomes 146-160.
    for (int i = GetCount() - 1; i >= 0; --i)
    {
        CPageTabItem& tab = *m_tabs[static_cast<size_t>(i)];
        // A tab hidden at this point was scrolled out on the left, and so were all before it.
        if (tab.IsHidden())
            break;
        if (tab.m_rect.left > limit && i > 0)
        {
            tab.m_rect = RECT{};
            continue;
        }
        tab.m_rect.right = std::min(static_cast<int>(tab.m_rect.right), limit);
        break;
    }
}

// Places all tabs, wrapping to a new row where the width runs out. Captions are measured in the
// bold font, so they have room when selected too.
void CPageTabControl::LayoutRows()
{
    CClientDC dc(this);
    CFont* oldFont = m_hasFonts ? dc.SelectObject(&m_boldFont) : nullptr;
    const int tabHeight = dc.GetTextExtent("M", 1).cy + 2 * kMarginY;
    const int pitch = tabHeight + kGapY;
    RECT client{};
    GetClientRect(&client);
    const int clientWidth = client.right - client.left;
    const int count = GetCount();
    std::vector<int> captionWidths;
    int widest = 0;
    for (const auto& tab : m_tabs)
    {
        captionWidths.push_back(dc.GetTextExtent(tab->m_caption).cx);
        widest = std::max(widest, captionWidths.back());
        if (tab->m_width == -1)
            tab->m_width = captionWidths.back() + 2 * kMarginX;
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    int x = kGapX, row = 0;
    for (int i = 0; i < count; ++i)
    {
        CPageTabItem& tab = *m_tabs[static_cast<size_t>(i)];
        tab.m_prevRect = tab.m_rect;
        const int caption = captionWidths[static_cast<size_t>(i)];
        // Without stretching, all tabs are as wide as the widest caption needs. With it, each gets
        // an equal part of the width, but at least its caption's width, and the last takes what is
        // left: for 3 short captions in 300 pixels the widths are 96, 96 and 300 - 2 - 198 - 1 =
        // 97.
        int width;
        if (!m_stretch)
            width = widest + 2 * (kGapX + kMarginX);
        else if (i == count - 1)
            width = clientWidth - kGapX - x - 1;
        else
            width = std::max(clientWidth / count - 2 * kGapX, caption);
        // The last tab's remainder is negative when the tabs before it have used up the row; it
        // then gets its own caption's width and wraps below.
        if (width < 0)
            width = caption + 2 * kMarginX;
        // The test on x keeps a tab that is too wide even for a row of its own from leaving an
        // empty row behind.
        if (x + width + kGapX > clientWidth + 1 && x > kGapX)
        {
            ++row;
            x = kGapX;
        }
        const int top = kGapY + row * pitch;
        tab.m_rect = RECT{x, top, x + width, top + tabHeight};
        x += width + kGapX;
    }
    m_stripHeight = (row + 1) * pitch + kGapY;
    if (row > 0)
    {
        // Justify every row: the room left at its right end is shared out over its tabs.
        for (int start = 0; start < count;)
        {
            // A row is a run of tabs with the same top.
            int end = start;
            while (end < count && m_tabs[static_cast<size_t>(end)]->m_rect.top == m_tabs[static_cast<size_t>(start)]->m_rect.top)
                ++end;
            const int tabsInRow = end - start;
            const int space = client.right - static_cast<int>(m_tabs[static_cast<size_t>(end - 1)]->m_rect.right) - kGapX - 1;
            const int share = space / tabsInRow;
            for (int i = start; i < end; ++i)
            {
                RECT& r = m_tabs[static_cast<size_t>(i)]->m_rect;
                // Each tab widens by one share and moves right by the shares of those before it,
                // which keeps the gaps. With 3 tabs and a share of 10, the left edges move by 0,
                // 10 and 20 and the right edges by 10, 20 and 30.
                r.left += (i - start) * share;
                r.right += (i - start + 1) * share;
            }
            if (share != 0)
                m_tabs[static_cast<size_t>(end - 1)]->m_rect.right += space % share;
            start = end;
        }
    }
    for (int i = 0; i < count; ++i)
        if (!SameRect(m_tabs[static_cast<size_t>(i)]->m_rect, m_tabs[static_cast<size_t>(i)]->m_prevRect))
        {
            // Only tabs that moved are repainted, at the new place and at the old one.
            InvalidateTab(i);
            RECT old = m_tabs[static_cast<size_t>(i)]->m_prevRect;
            InvalidateRect(&old);
        }
}

// Does nothing without a window, as measuring needs its device context. The value of first is not
// checked here, and the layout in rows ignores it.
void CPageTabControl::Relayout(int first)
{
    if (!GetSafeHwnd())
        return;
    if (IsMultiRow())
        LayoutRows();
    else
        LayoutSingleRow(first);
    m_firstVisible = first;
}

// Scrolls tab by tab until the wanted tab is wholly in view or has become the first visible one.
// The second condition ends the search for a tab wider than the strip.
void CPageTabControl::EnsureVisible(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    if (IsMultiRow())
    {
        Relayout(0);
        return;
    }
    const int start = m_firstVisible;
    const int step = start < index ? 1 : -1;
    // Bounded by the number of tabs: each step moves the first visible tab towards index.
    for (int guard = 0; guard <= GetCount() && !IsFullyShown(index) && m_firstVisible != index; ++guard)
        Relayout(m_firstVisible + step);
    if (m_firstVisible != start)
        Invalidate(TRUE);
}

// Moves the row by one tab. At either end it returns before invalidating, so a button held down
// there causes no repainting.
void CPageTabControl::Scroll(int direction)
{
    if (GetCount() == 0)
        return;
    if (direction == kPageTabForward)
    {
        if (IsFullyShown(GetCount() - 1))
            return;
        Relayout(m_firstVisible + 1);
    }
    else if (direction == kPageTabBack)
    {
        if (!GetTab(0).IsHidden())
            return;
        Relayout(m_firstVisible - 1);
    }
    RECT area{};
    GetClientRect(&area);
    area.right = m_scrollRect.left;
    InvalidateRect(&area);
    InvalidateScrollButton();
}

bool CPageTabControl::IsScrollable() const
{
    if (GetCount() == 0)
        return false;
    return GetTab(0).IsHidden() || !IsFullyShown(GetCount() - 1);
}

// Gives a tab's index, one of the two scroll codes, or -1. The scroll button comes first. Its left
// half scrolls back: for a button from 170 to 200, x = 184 is back and x = 185 is forward.
int CPageTabControl::HitTest(POINT point) const
{
    if (IsScrollable() && Contains(m_scrollRect, point))
        return point.x < (m_scrollRect.left + m_scrollRect.right) / 2 ? kPageTabBack : kPageTabForward;
    for (int i = 0; i < GetCount(); ++i)
        if (!GetTab(i).IsHidden() && Contains(GetTab(i).m_rect, point))
            return i;
    return -1;
}

// The caller has already scrolled once; the timer repeats it while the button is held. The capture
// brings the mouse moves and the release here even when the pointer has left the strip.
void CPageTabControl::PressScrollButton(int button)
{
    m_pressed = button;
    m_outside = 0;
    SetCapture();
    StartScrollTimer(kPageTabScrollDelay);
    InvalidateScrollButton();
}

void CPageTabControl::InvalidateTab(int index)
{
    if (index < 0 || index >= GetCount() || !GetSafeHwnd())
        return;
    CRect r(GetTab(index).m_rect);
    // Wide enough for a selected tab, which is drawn 2 pixels beyond its rectangle at the sides
    // and 4 below it.
    r.InflateRect(kGapX + 1, kGapY + 3);
    InvalidateRect(&r);
}

void CPageTabControl::InvalidateScrollButton()
{
    if (GetSafeHwnd())
        InvalidateRect(&m_scrollRect);
}

void CPageTabControl::LoadScrollImages()
{
    if (m_scrollImages.GetSafeHandle())
        return;
    if (LoadOwnedBitmap(m_scrollImages, kPageTabScrollBitmap))
    {
        const CSize size = m_scrollImages.GetBitmapDimension();
        // The bitmap holds five images of equal width side by side, so one of 80 pixels gives
        // images 16 wide. Paint picks among them.
        m_imageWidth = static_cast<int>(size.cx / 5);
        m_imageHeight = static_cast<int>(size.cy);
    }
}

void CPageTabControl::OnCreateStrip()
{
    LoadScrollImages();
    if (m_fontsTaken)
        return;
    // Set before the font is looked up, so a parent without a font is not asked again; tabs are
    // then drawn in the device context's own font.
    m_fontsTaken = true;
    CWnd* parent = GetParent();
    CFont* font = parent ? parent->GetFont() : nullptr;
    LOGFONT lf;
    if (!font || !font->GetLogFont(&lf))
        return;
    lf.lfWeight = FW_BOLD;
    m_boldFont.CreateFontIndirect(&lf);
    lf.lfWeight = kLightWeight;
    m_lightFont.CreateFontIndirect(&lf);
    m_hasFonts = true;
}

void CPageTabControl::OnSizeStrip(int cx, int cy)
{
    // Comes before the test of m_inLayout on purpose: the SetWindowPos below can send a nested
    // size message, which must still move the button to the final height but must not start
    // another layout.
    m_scrollRect = RECT{cx - m_imageWidth, cy - m_imageHeight - 1, cx, cy - 1};
    if (m_inLayout)
        return;
    m_inLayout = true;
    Relayout(m_firstVisible);
    EnsureVisible(m_current);
    SetWindowPos(nullptr, 0, 0, cx, m_stripHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_inLayout = false;
}

void CPageTabControl::DrawFocus(CDC& dc)
{
    if (GetCount() == 0 || GetTab(m_current).IsHidden())
        return;
    CRect r(GetTab(m_current).m_rect);
    r.OffsetRect(0, 2);
    r.DeflateRect(2, 2);
    // A dotted frame, every second pixel.
    const COLORREF colour = GetSysColor(COLOR_BTNTEXT);
    for (int x = r.left; x < r.right; x += 2)
    {
        dc.SetPixel(x, r.top, colour);
        dc.SetPixel(x, r.bottom - 1, colour);
    }
    for (int y = r.top; y < r.bottom; y += 2)
    {
        dc.SetPixel(r.left, y, colour);
        dc.SetPixel(r.right - 1, y, colour);
    }
}

// The order matters: the selected tab is drawn after the others because it overlaps them, and the
// base line, scroll button and focus frame come on top. While m_drawing is off, only the
// background is painted.
void CPageTabControl::Paint()
{
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    // The dialog's own background, as the parent hands it to message boxes.
    HBRUSH background = nullptr;
    if (CWnd* parent = GetParent())
        background = reinterpret_cast<HBRUSH>(parent->SendMessage(
            WM_CTLCOLORMSGBOX, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(GetSafeHwnd())));
    if (background)
        dc.FillRect(&client, CBrush::FromHandle(background));
    else
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    if (!m_drawing || GetCount() == 0)
        return;
    for (int i = 0; i < GetCount(); ++i)
        if (i != m_current && !GetTab(i).IsHidden())
            GetTab(i).Draw(dc, m_hasFonts ? &m_lightFont : nullptr, false);
    const CPageTabItem& current = GetTab(m_current);
    if (!current.IsHidden())
        current.Draw(dc, m_hasFonts ? &m_boldFont : nullptr, true);

    EdgePens pens;
    CPen* oldPen = dc.SelectObject(&pens.highlight);
    const int y = client.bottom - 1;
    if (current.IsHidden())
    {
        dc.MoveTo(0, y);
        dc.LineTo(client.right, y);
    }
    else
    {
        // The base line leaves a gap under the current tab, which makes it look joined to its
        // page. For a tab from 50 to 110 the line stops at 48 and goes on from 113.
        dc.MoveTo(0, y);
        dc.LineTo(current.m_rect.left - kGapX, y);
        dc.MoveTo(current.m_rect.right + kGapX + 1, y);
        dc.LineTo(client.right, y);
    }
    dc.SelectObject(oldPen);

    if (IsScrollable() && m_scrollImages.GetSafeHandle())
    {
        // Image 0 shows both directions free, 1 and 3 show back and forward pressed, 2 stands for
        // the start of the row and 4 for its end. A pressed button looks released while the
        // pointer is off it.
        int image = 0;
        const bool onButton = m_pressed != kPageTabNoButton && !m_outside;
        if (onButton)
            image = m_pressed == kPageTabBack ? 1 : 3;
        else if (!GetTab(0).IsHidden())
            image = 2;
        else if (IsFullyShown(GetCount() - 1))
            image = 4;
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(&m_scrollImages);
        dc.BitBlt(m_scrollRect.left, m_scrollRect.top, m_imageWidth, m_imageHeight, &memory, image * m_imageWidth, 0,
                  SRCCOPY);
        memory.SelectObject(old);
    }
    if (CWnd::GetFocus() == this)
        DrawFocus(dc);
}

// Returns true for a key that is used up here, even when it changes nothing.
bool CPageTabControl::OnKey(UINT key)
{
    switch (key)
    {
    case VK_TAB:
        if (CWnd* parent = GetParent())
            parent->SendMessage(kPageTabTabKey, 0, 0);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        if (GetCount() == 0)
            return true;
        {
            const int before = m_current;
            SelectNextPage(key == VK_RIGHT);
            // Handling the change, the parent may have moved the focus or destroyed this window,
            // so the window is checked before the focus is taken back. A refused change leaves the
            // focus alone.
            if (m_current != before && ::IsWindow(GetSafeHwnd()))
                SetFocus();
        }
        return true;
    default:
        return false;
    }
}

// The scroll codes are compared before the tab indices. A scroll half with nowhere to go is not
// pressed at all. Clicking the current tab takes the focus; clicking another one only selects it.
void CPageTabControl::OnButtonDown(POINT point)
{
    if (!m_drawing)
        return;
    const int hit = HitTest(point);
    if (hit == kPageTabForward)
    {
        if (!IsFullyShown(GetCount() - 1))
        {
            Scroll(kPageTabForward);
            PressScrollButton(kPageTabForward);
        }
    }
    else if (hit == kPageTabBack)
    {
        if (GetTab(0).IsHidden())
        {
            Scroll(kPageTabBack);
            PressScrollButton(kPageTabBack);
        }
    }
    else if (hit == m_current)
    {
        if (!IsFullyShown(hit))
            EnsureVisible(hit);
        SetFocus();
    }
    else if (hit >= 0)
        SelectPage(hit, true);
}

void CPageTabControl::OnMouseMoveStrip(POINT point)
{
    if (m_pressed == kPageTabNoButton || CWnd::GetCapture() != this)
        return;
    // Only the scroll button's area counts; a tab under the pointer is treated as outside.
    const int hit = IsScrollable() && Contains(m_scrollRect, point) ? HitTest(point) : -1;
    const int outside = hit == m_pressed ? 0 : 1;
    if (outside == m_outside)
        return;
    m_outside = outside;
    if (outside)
        StopScrollTimer();
    else
    {
        // Coming back onto the pressed half scrolls at once and starts the repeating again.
        StartScrollTimer(kPageTabScrollDelay);
        Scroll(m_pressed);
    }
    InvalidateScrollButton();
}

void CPageTabControl::OnButtonUp()
{
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    StopScrollTimer();
    // Invalidating only marks the area, so the later painting already finds the button released.
    InvalidateScrollButton();
    m_pressed = kPageTabNoButton;
    m_outside = 0;
}

BEGIN_MESSAGE_MAP(CPageTabControl, CWnd)
    ON_MESSAGE(WM_CREATE, OnCreateMessage)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_PAINT, OnPaintMessage)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgnd)
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
    ON_MESSAGE(WM_KEYDOWN, OnKeyDownMessage)
    ON_MESSAGE(WM_SETFOCUS, OnFocusMessage)
    ON_MESSAGE(WM_KILLFOCUS, OnFocusMessage)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownMessage)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMessage)
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUpMessage)
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
END_MESSAGE_MAP()

LRESULT CPageTabControl::OnCreateMessage(WPARAM, LPARAM)
{
    OnCreateStrip();
    return Default();
}

LRESULT CPageTabControl::OnSizeMessage(WPARAM, LPARAM lParam)
{
    OnSizeStrip(static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF));
    return 0;
}

LRESULT CPageTabControl::OnPaintMessage(WPARAM, LPARAM)
{
    Paint();
    return 0;
}

LRESULT CPageTabControl::OnEraseBkgnd(WPARAM, LPARAM)
{
    return 1;  // the paint fills the background
}

LRESULT CPageTabControl::OnGetDlgCode(WPARAM, LPARAM)
{
    // Without these flags a dialog would use the arrow and Tab keys itself, and OnKey would not
    // get them.
    return Default() | DLGC_WANTARROWS | DLGC_WANTTAB;
}

LRESULT CPageTabControl::OnKeyDownMessage(WPARAM wParam, LPARAM)
{
    return OnKey(static_cast<UINT>(wParam)) ? 0 : Default();
}

LRESULT CPageTabControl::OnFocusMessage(WPARAM, LPARAM)
{
    // Serves both gaining and losing the focus, since the dotted frame has to appear or vanish.
    InvalidateTab(m_current);
    return Default();
}

LRESULT CPageTabControl::OnLButtonDownMessage(WPARAM, LPARAM lParam)
{
    OnButtonDown(PointOf(lParam));
    return 0;
}

LRESULT CPageTabControl::OnMouseMoveMessage(WPARAM, LPARAM lParam)
{
    OnMouseMoveStrip(PointOf(lParam));
    return 0;
}

LRESULT CPageTabControl::OnLButtonUpMessage(WPARAM, LPARAM)
{
    OnButtonUp();
    return 0;
}

LRESULT CPageTabControl::OnTimerMessage(WPARAM wParam, LPARAM)
{
    // A timer message that arrives after the release is not taken as a scroll step.
    if (wParam == kPageTabScrollTimer && m_pressed != kPageTabNoButton)
    {
        Scroll(m_pressed);
        return 0;
    }
    return Default();
}
