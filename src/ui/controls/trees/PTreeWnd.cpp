/*
 * Lays out, paints and drives a scrolling tree control that sits in a dialog as one of its items.
 * Row positions are not stored: they come from walking the nodes in order and adding up row
 * heights, so painting, hit testing and invalidation agree because they share one walk. Scrolling
 * is done by shifting the client rectangle that is handed to this walk. Input handlers turn the
 * mouse or key into a change of the tree's current, hot, checked or expanded node, and the window
 * reports selections and checks to the dialog by message. Attach connects window, tree, font and
 * title tip and has to succeed before there is anything to show.
 */
#include "ui/controls/trees/PTreeRepr.h"

#include "platform/gui/PaintDC.h"
#include "platform/gui/SystemInfo.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/dialogs/PDialog.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned kBackgroundPictureFailedId = 64250;
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kBlueFrame = RGB(0, 0, 255);
constexpr COLORREF kDarkBlue = RGB(0, 0, 128);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kLightYellow = RGB(255, 255, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Returns a reference, so the setter can assign through it. The local static is initialised on
// first use and does not depend on the start-up order of other statics.
TreeAcceleratorHook& AcceleratorHook()
{
    static TreeAcceleratorHook hook = nullptr;
    return hook;
}

// Blocks WM_SIZE from running into itself while the window moves to its own rectangle.
bool& SizeReentryFlag()
{
    // A single flag shared by the tree windows, not one per window.
    static bool inSize = false;
    return inSize;
}

CWnd* MakeTreeClassWindow() { return new CWnd(); }

// An unset colour counts as white, since Draw uses this test to choose the highlight and hover
// colours for rows without a colour of their own.
bool IsWhiteOrNone(COLORREF c) { return c == kNoColour || c == kWhite; }

// The casts to short keep the sign. While the mouse is captured, positions left of or above the
// window are negative: a low word of 0xFFFF must become -1, not 65535.
POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// The end points may come in either order, and dots are counted from the smaller coordinate: from
// 8 to 3 sets 3, 5 and 7. Only horizontal and vertical lines are supported; with different y
// values x2 is ignored.
void DrawDottedLine(CDC* dc, int x1, int y1, int x2, int y2)
{
    // Every second pixel, grey, from the start to the end point (excluded).
    if (y1 == y2)
    {
        for (int x = std::min(x1, x2); x < std::max(x1, x2); x += 2)
            dc->SetPixel(x, y1, kGrey);
    }
    else
    {
        for (int y = std::min(y1, y2); y < std::max(y1, y2); y += 2)
            dc->SetPixel(x1, y, kGrey);
    }
}

// LineTo leaves out the end point, so a caller that needs the corner pixel passes one further. The
// old pen goes back before the local pen is destroyed, because a GDI object must not be deleted
// while it is selected.
void DrawLine(CDC* dc, int x1, int y1, int x2, int y2, COLORREF colour)
{
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    dc->SelectObject(old);
}

// A drawn check box: a white square with a grey frame and, when checked, a black tick.
void DrawCheckBox(CDC* dc, const RECT& box, bool checked)
{
    dc->FillSolidRect(&box, kWhite);
    // The right and bottom of a RECT lie just outside it, so r and b are the last pixels inside.
    // The right edge runs to b + 1 to include the lower corner.
    const int r = box.right - 1, b = box.bottom - 1;
    DrawLine(dc, box.left, box.top, r, box.top, kGrey);
    DrawLine(dc, box.left, box.top, box.left, b, kGrey);
    DrawLine(dc, r, box.top, r, b + 1, kBlack);
    DrawLine(dc, box.left, b, r, b, kBlack);
    if (!checked)
        return;
    // The tick is two strokes scaled to the box, drawn twice one pixel apart for thickness. For a
    // 13 pixel box at the origin it goes from (3, 6) down to (5, 8) and then up to (10, 3).
    const int w = box.right - box.left;
    const int x0 = box.left + w / 4, ym = box.top + w / 2;
    for (int t = 0; t < 2; ++t)
    {
        DrawLine(dc, x0, ym + t, x0 + w / 5, ym + w / 5 + t, kBlack);
        DrawLine(dc, x0 + w / 5, ym + w / 5 + t, box.right - w / 4, box.top + w / 4 + t, kBlack);
    }
}

// Copies the icon pixel by pixel without scaling; a larger icon is cut at size. If its pixels
// can't be read, nothing is drawn.
void DrawIconAt(CDC* dc, HICON icon, int x, int y, int size)
{
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    if (!GetIconPixels(icon, &w, &h, &pixels) || w <= 0 || h <= 0)
        return;
    for (int yy = 0; yy < std::min(h, size); ++yy)
        for (int xx = 0; xx < std::min(w, size); ++xx)
        {
            const uint32_t p = pixels[static_cast<size_t>(yy) * static_cast<size_t>(w) + static_cast<size_t>(xx)];
            // The top byte is the alpha value. There is no blending: pixels below half opacity are
            // skipped and the others are drawn solid.
            if ((p >> 24) < 128)
                continue;
            // The pixel has red in bits 16 to 23, while a COLORREF has it in the lowest byte, so
            // the channels are taken apart and reordered.
            dc->SetPixel(x + xx, y + yy, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
}

}  // namespace

// Hands back the previous hook, so a caller can restore it or pass messages on to it.
// PreTranslateMessage reads the hook anew for each message, so a change takes effect at once.
TreeAcceleratorHook SetTreeAcceleratorHook(TreeAcceleratorHook hook)
{
    TreeAcceleratorHook old = AcceleratorHook();
    AcceleratorHook() = hook;
    return old;
}

void RegisterTreeWndClass()
{
    // A second registration finds the name taken; that is no failure.
    RegisterWindowClass(kTreeWndClassName, &MakeTreeClassWindow);
}

// ---- Node drawing and measuring --------------------------------------------------------------

CFont* CPTreeNodeBase::SelectNodeFont(CDC* dc, bool selected, bool hot, CFont* font)
{
    (void)selected;
    // Starting from the font already in the device context lets the node inherit the attributes it
    // doesn't set itself. Callers therefore select the window's font before measuring or drawing
    // nodes.
    LOGFONT lf;
    if (CFont* current = dc->GetCurrentFont())
        current->GetLogFont(&lf);
    // Clearing the buffer and copying at most one character less than its size keeps the face name
    // terminated, even when it has to be cut.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::strncpy(lf.lfFaceName, m_prop.fontFace.GetString(), sizeof lf.lfFaceName - 1);
    // A negative height asks for character height without internal leading. The size is in points,
    // 72 to the inch: 8 points at 96 dpi give -11.
    lf.lfHeight = -MulDiv(m_prop.fontSize, dc->GetDeviceCaps(LOGPIXELSY), 72);
    lf.lfWidth = 0;
    lf.lfWeight = m_prop.bold ? 700 : 400;
    lf.lfItalic = m_prop.italic;
    lf.lfUnderline = static_cast<BYTE>(m_prop.underline || (hot && !m_prop.isStatic));
    // Frees the handle of an earlier call, so the same CFont can be filled again, as the title tip
    // does with its node font.
    font->DeleteObject();
    font->CreateFontIndirect(&lf);
    // The caller receives the font that was selected before and has to select it back before the
    // CFont passed in goes away.
    return dc->SelectObject(font);
}

// Width of what stands before the text. The precedence of icon, check box and image has to match
// the one in Draw, or clicks and highlights would drift away from what is painted.
int CPTreeNodeBase::GetLeadWidth(CDC*, const RECT& row, bool countImage, bool countTrailing, bool currentOrBelow)
{
    if (m_prop.icon)
        return GetSystemMetrics(SM_CXSMICON);
    // The box side is the row height less 3, as in Draw: a 16 pixel row gives a 13 pixel box plus
    // the gap.
    if (m_prop.checkable)
        return (row.bottom - row.top - 3) + m_prop.checkBoxGap;
    // The inactive list applies only if the node has one and is neither current nor above the
    // selection. Without a list the images count as zero wide.
    CImageList* list = m_prop.inactiveImageList && !currentOrBelow ? m_prop.inactiveImageList : m_prop.imageList;
    const int w = list ? list->GetImageWidth() : 0;
    int lead = 0;
    if (m_prop.image != -1 && countImage)
        lead += w;
    if (m_prop.trailingImage != -1 && countTrailing)
        lead += w;
    return lead;
}

// Text that may be shortened with an ellipsis counts as zero wide unless the caller asks for it,
// which keeps long texts from widening the scroll range. Hit testing and highlighting ask for the
// full width.
int CPTreeNodeBase::GetTextWidth(CDC* dc, bool focused, bool hot, bool measureEllipsis)
{
    if (m_text.IsEmpty() || (m_prop.ellipsis && !measureEllipsis))
        return 0;
    CFont font;
    CFont* old = SelectNodeFont(dc, focused, hot, &font);
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    // The 4 extra pixels are the margin around the text, which Draw starts 2 pixels in. An extent
    // of 40 without overhang gives 44.
    const int w = dc->GetTextExtent(m_text).cx + tm.tmOverhang + 4;
    dc->SelectObject(old);
    return w;
}

// Empty text is measured as "Ag", so the height reflects the font instead of shrinking to the
// margin alone.
int CPTreeNodeBase::GetTextHeight(CDC* dc, bool focused, bool hot, bool measureEllipsis)
{
    (void)measureEllipsis;
    CFont font;
    CFont* old = SelectNodeFont(dc, focused, hot, &font);
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    const int h = dc->GetTextExtent(m_text.IsEmpty() ? CString("Ag") : m_text).cy + tm.tmOverhang + 4;
    dc->SelectObject(old);
    return h;
}

// Walks once around the rectangle with a single counter, so the two colours keep alternating
// through the corners. Each side starts one pixel past the corner already drawn: a 4 by 3
// rectangle takes 4, 2, 3 and 1 dots, 10 in all.
void CPTreeNodeBase::DrawFocusFrame(CDC* dc, const RECT& r)
{
    int i = 0;
    auto dot = [&](int x, int y) { dc->SetPixel(x, y, (i++ & 1) ? kBlack : kLightYellow); };
    for (int x = r.left; x < r.right; ++x)
        dot(x, r.top);
    for (int y = r.top + 1; y < r.bottom; ++y)
        dot(r.right - 1, y);
    for (int x = r.right - 2; x >= r.left; --x)
        dot(x, r.bottom - 1);
    for (int y = r.bottom - 2; y > r.top; --y)
        dot(r.left, y);
}

void CPTreeNodeBase::Draw(CDC* dc, int left, int top, int right, int bottom, CPTreeWnd* wnd, bool isCurrent,
                          bool isHot, bool currentBelow)
{
    // Draws from left to right, with x as the running position: lead element, highlight, text,
    // trailing image. Font and text colour of the device context are put back at the end.
    CFont font;
    CFont* oldFont = SelectNodeFont(dc, isCurrent, isHot, &font);
    const COLORREF oldText = dc->GetTextColor();
    // The selected colour replaces the row colour only when it is set; otherwise the current node
    // keeps its normal row colour.
    const COLORREF rowColour =
        isCurrent && m_prop.selectedRowColour != kNoColour ? m_prop.selectedRowColour : m_prop.rowColour;
    const int rowH = bottom - top;
    int x = left;
    const bool hasBackgroundPicture = m_prop.overBackgroundPicture != 0;

    // Lead element.
    if (m_prop.icon)
    {
        const int s = GetSystemMetrics(SM_CXSMICON);
        if (rowColour != kNoColour)
            dc->FillSolidRect(x, top, s, rowH, rowColour);
        DrawIconAt(dc, m_prop.icon, x, top + (rowH - s) / 2, s);
        x += s;
    }
    else if (m_prop.checkable)
    {
        const int side = rowH - 3;
        RECT box{x, top + 1, x + side, top + 1 + side};
        DrawCheckBox(dc, box, m_checkState == 1);
        x += side + m_prop.checkBoxGap;
    }
    else if (m_prop.image != -1)
    {
        // Same choice of list as in GetLeadWidth, where currentOrBelow combines these two
        // conditions.
        CImageList* list = m_prop.inactiveImageList && !isCurrent && !currentBelow ? m_prop.inactiveImageList
                                                                                  : m_prop.imageList;
        if (list)
        {
            const int w = list->GetImageWidth(), h = list->GetImageHeight();
            int ix = x;
            // A wide image without text is treated as a picture and centred in the space left in
            // the row. The running position still advances from the left edge.
            if (w >= 101 && m_text.IsEmpty())
                ix = x + (right - x - w) / 2;
            if (rowColour != kNoColour)
                dc->FillSolidRect(ix, top, w, rowH, rowColour);
            list->Draw(dc, m_prop.image, ix, top + (rowH - h) / 2);
            x += w;
        }
    }

    // Text colour.
    COLORREF textColour = m_prop.textColour;
    // Black text on white or on no colour gets the tree's own highlight colours; other rows use
    // the system's highlight colours.
    const bool plainRow = IsWhiteOrNone(rowColour) && textColour == kBlack;
    dc->SetTextColor(textColour);
    CWnd* focus = CWnd::GetFocus();
    // Only the tree window itself counts as focused. With no window, or one without a handle, the
    // node is drawn as unfocused.
    const bool focused = wnd && wnd->m_hWnd && focus == wnd;
    if (isCurrent && !m_text.IsEmpty())
    {
        const int tw = GetTextWidth(dc, isCurrent, isHot, true);
        // Limited to the row height, so the highlight of a large font doesn't run into
        // neighbouring rows.
        int th = std::min(GetTextHeight(dc, isCurrent, isHot, true), rowH);
        RECT hl{x, top + (rowH - th) / 2, x + tw, top + (rowH - th) / 2 + th};
        // The width was measured for the full text, so the highlight of a shortened text has to be
        // cut at the right edge.
        if (m_prop.ellipsis)
            hl.right = std::min<LONG>(hl.right, right);
        if (focused)
        {
            // With focus the text turns white and gets a dotted frame. Without focus a plain row
            // goes light grey and keeps its black text, while a coloured row takes the system's
            // highlight pair.
            dc->FillSolidRect(&hl, plainRow ? kDarkBlue : GetSysColor(COLOR_HIGHLIGHT));
            textColour = kWhite;
            DrawFocusFrame(dc, hl);
        }
        else if (plainRow)
            dc->FillSolidRect(&hl, kLightGrey);
        else
        {
            dc->FillSolidRect(&hl, GetSysColor(COLOR_HIGHLIGHT));
            textColour = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
    }
    else if (isHot && !m_prop.isStatic && (IsWhiteOrNone(rowColour) || hasBackgroundPicture))
        textColour = kDarkBlue;
    // Set a second time because the highlight or hover may have replaced the node's own colour.
    // Static nodes don't react to hovering, nor do coloured rows unless overBackgroundPicture is
    // set.
    dc->SetTextColor(textColour);

    if (!m_text.IsEmpty())
    {
        TEXTMETRIC tm;
        dc->GetTextMetrics(&tm);
        const int th = tm.tmHeight;
        // Centred by the plain font height, without the extra margin that GetTextHeight adds for
        // the highlight.
        RECT tr{x + 2, top + (rowH - th) / 2, right, top + (rowH - th) / 2 + th};
        UINT format = DT_SINGLELINE | DT_NOPREFIX;
        if (m_prop.ellipsis)
            format |= DT_END_ELLIPSIS;
        dc->DrawText(m_text, &tr, format);
        x += GetTextWidth(dc, isCurrent, isHot, true);
    }
    // The trailing image comes from the normal list even when the lead image was taken from the
    // inactive one.
    if (m_prop.trailingImage != -1 && m_prop.imageList)
    {
        CImageList* list = m_prop.imageList;
        if (rowColour != kNoColour)
            dc->FillSolidRect(x, top, list->GetImageWidth(), rowH, rowColour);
        list->Draw(dc, m_prop.trailingImage, x, top + (rowH - list->GetImageHeight()) / 2);
    }
    dc->SetTextColor(oldText);
    // Must happen before the local font is destroyed at the end of the method.
    dc->SelectObject(oldFont);
}

// ---- Layout ------------------------------------------------------------------------------------

template <typename Fn> void CPTreeRepr::ForEachRow(const RECT& client, Fn fn) const
{
    // Calls fn with each node and its row rectangle from top to bottom, until fn returns false.
    // The rectangles are in the coordinates of client, so a client shifted by the scroll position
    // yields window coordinates.
    int y = client.top;
    for (CPTreeNodeBase* node = NextNode(nullptr, false); node; node = NextNode(node, false))
    {
        const int h = node->GetRowHeight();
        int top = y;
        // A docked row drops to the bottom edge if it still fits. In a client from 0 to 200, a 20
        // pixel row due at 120 lands at 180. When the rows above leave no room, it stays in the
        // normal flow.
        if (node->m_prop.dockedAtBottom && y + h <= client.bottom)
            top = client.bottom - h;
        RECT row{client.left, top, client.right, top + h};
        if (!fn(node, row))
            return;
        // Rows after a docked one continue below it, not in the gap it left.
        y = top + h;
    }
}

// Walks from the first row, so the cost grows with the node's position. When the node isn't among
// the walked rows, row is left untouched and the result is false.
bool CPTreeRepr::GetRowRect(CPTreeNodeBase* node, const RECT& client, RECT* row) const
{
    bool found = false;
    ForEachRow(client, [&](CPTreeNodeBase* n, const RECT& r) {
        if (n != node)
            return true;
        *row = r;
        found = true;
        return false;
    });
    return found;
}

// Gives the x offset of the lead element. A level of -1 means that it follows from the depth, with
// one extra level in a collapsible tree with lines to make room for line and expand box. With
// indent 16, margin 4 and no extra indent, depth 2 gives 36 with lines and 20 without.
int CPTreeRepr::IndentX(const CPTreeNodeBase* node) const
{
    int level = node->m_prop.indentLevel;
    if (level == -1)
        level = m_collapsible && node->m_prop.treeLines ? node->m_depth : node->m_depth - 1;
    return level * m_indent + node->m_prop.extraIndent + m_linePos[0];
}

// The rectangle works both ways: the caller puts in the client rectangle, usually the scrolled
// one, and gets back the text area of the node without its lead element. On failure it is set to
// zero, so the client rectangle is lost either way.
bool CPTreeRepr::GetNodeRect(CDC* dc, RECT* rect, CPTreeNodeBase* node)
{
    RECT row;
    if (!node || !GetRowRect(node, *rect, &row))
    {
        *rect = RECT{0, 0, 0, 0};
        return false;
    }
    const bool currentOrBelow = node == m_current || IsSelectionBelow(node);
    const int left = rect->left + IndentX(node) + node->GetLeadWidth(dc, row, true, false, currentOrBelow);
    const int width = node->GetTextWidth(dc, node == m_current, node == m_hot, false);
    *rect = RECT{left, row.top, left + width, row.bottom};
    return true;
}

// Widest row and total height, counted from zero and so independent of scroll position and
// docking. UpdateScrollBars derives the ranges from it.
CSize CPTreeRepr::GetContentExtent(CDC* dc)
{
    CSize extent(0, 0);
    CFont* old = m_wnd.m_font ? dc->SelectObject(m_wnd.m_font) : nullptr;
    RECT unbounded{0, 0, 0, 0};
    int total = 0;
    for (CPTreeNodeBase* node = NextNode(nullptr, false); node; node = NextNode(node, false))
    {
        const int h = node->GetRowHeight();
        RECT row{0, total, 0, total + h};
        const bool currentOrBelow = node == m_current || IsSelectionBelow(node);
        // Trailing images count here, but ellipsis texts don't, because they are shortened to fit
        // the window.
        const int w = IndentX(node) + node->GetLeadWidth(dc, row, true, true, currentOrBelow) +
                      node->GetTextWidth(dc, node == m_current, node == m_hot, false);
        extent.cx = std::max<LONG>(extent.cx, w);
        total += h;
    }
    (void)unbounded;
    extent.cy = total;
    if (old)
        dc->SelectObject(old);
    return extent;
}

// A 9 by 9 box centred in the indent column left of x; the odd side gives plus and minus a true
// middle pixel. For x 40, indent 16 and a row from 0 to 16, it spans 27 to 36 across and 4 to 13
// down.
CRect CPTreeRepr::ExpandBoxRect(int x, int rowTop, int rowBottom, bool enlarged) const
{
    const int mid = (rowTop + rowBottom) / 2;
    CRect box(x - m_indent / 2 - 5, mid - 4, x - m_indent / 2 + 4, mid + 5);
    // The larger version is the click target. It is clamped to the indent column and the row, so
    // it can't take clicks meant for a neighbour: the example box becomes 24 to 40 by 0 to 16.
    if (enlarged)
    {
        box.InflateRect(5, 4);
        box.left = std::max<LONG>(box.left, x - m_indent);
        box.right = std::min<LONG>(box.right, x);
        box.top = std::max<LONG>(box.top, rowTop);
        box.bottom = std::min<LONG>(box.bottom, rowBottom);
    }
    return box;
}

// Finds the node whose lead, text or expand box contains the point. Point and client must use the
// same coordinates, both scrolled or both not. The box flag is only ever set to 1, so the caller
// has to start it at 0.
CPTreeNodeBase* CPTreeRepr::HitTest(CDC* dc, int* box, int x, int y, const RECT& client)
{
    // This pair stands for "no position".
    if (x == -1 && y == -1)
        return nullptr;
    CPTreeNodeBase* hit = nullptr;
    const POINT p{x, y};
    ForEachRow(client, [&](CPTreeNodeBase* node, const RECT& row) {
        const int left = client.left + IndentX(node);
        const bool currentOrBelow = node == m_current || IsSelectionBelow(node);
        const int right = left + node->GetLeadWidth(dc, row, true, true, currentOrBelow) +
                          node->GetTextWidth(dc, node == m_current, node == m_hot, true);
        if (p.x >= left && p.x < right && p.y >= row.top && p.y < row.bottom)
        {
            hit = node;
            return false;
        }
        // The expand box lies left of the node's own area and needs a test of its own. Nodes
        // without children or with expansion disabled have no box to hit.
        if (m_collapsible && m_showExpandBoxes && node->HasChildren() && node->m_prop.expandable &&
            ExpandBoxRect(left, row.top, row.bottom, true).PtInRect(p))
        {
            if (box)
                *box = 1;
            hit = node;
            return false;
        }
        return true;
    });
    return hit;
}

// Expansion is tried first, then checking, then plain selection. The result tells whether
// expansion or check state changed, not whether a node was hit: a click that only selects returns
// false.
bool CPTreeRepr::OnClick(CPTreeWnd* wnd, bool doubleClick, int x, int y, const RECT& client)
{
    // Without a window the device context is that of the screen, which is enough for measuring
    // text.
    CClientDC dc(wnd && wnd->m_hWnd ? wnd : nullptr);
    if (wnd && wnd->m_font)
        dc.SelectObject(wnd->m_font);
    int box = 0;
    CPTreeNodeBase* node = HitTest(&dc, &box, x, y, client);
    if (!node || node->m_prop.isStatic)
        return false;
    bool changed = false;
    bool handled = false;
    if (m_collapsible)
    {
        // A click on the box, or a double click on a node with children, flips the expansion and
        // leaves the selection alone.
        if (box || (doubleClick && node->m_prop.expandable && node->HasChildren()))
        {
            changed = ExpandNode(node, !node->m_expanded);
            handled = true;
        }
        else if (node->m_prop.clickExpands && node->m_prop.expandable && node->HasChildren())
        {
            // A single click on such a node only opens it. Closing it takes the box or a double
            // click.
            if (!node->m_expanded)
                changed = ExpandNode(node, true);
            SelectNode(node);
            handled = true;
        }
    }
    if (!handled)
    {
        // Only check boxes of nodes without children react to a click. The node is selected before
        // it is toggled, because NotifyCheck scrolls to the current node.
        if (node->m_prop.checkable && !node->HasChildren())
        {
            SelectNode(node);
            node->ToggleCheckState();
            if (wnd)
                wnd->NotifyCheck(node);
            changed = true;
        }
        else if (!SelectNode(node))
            SelectNextSelectable(node);
    }
    // Runs even if the double click has already expanded a node, but not for empty space or static
    // nodes, which returned earlier.
    if (doubleClick)
        OnDoubleClick();
    if (changed && wnd && wnd->m_hWnd)
        wnd->Invalidate();
    return changed;
}

// ---- Painting ----------------------------------------------------------------------------------

void CPTreeRepr::EraseBackground(CDC* dc, const RECT& rect)
{
    // A frozen tree isn't painted at all; DrawTree makes the same test.
    if (m_frozen)
        return;
    if (!m_backgroundPicture.IsEmpty())
    {
        HBITMAP handle = LoadBitmap(nullptr, m_backgroundPicture.GetString());
        if (!handle)
        {
            CString text;
            text.Format(LoadResString(kBackgroundPictureFailedId).GetString(), m_backgroundPicture.GetString());
            WarningBox(text.Left(200));
        }
        else
        {
            CBitmap bitmap;
            // The CBitmap now owns the handle and deletes it when it goes out of scope, so the
            // memory context has to give the bitmap back before that.
            bitmap.Attach(handle);
            const CSize size = bitmap.GetBitmapDimension();
            CDC memory;
            memory.CreateCompatibleDC(dc);
            CBitmap* old = memory.SelectObject(&bitmap);
            // Magenta is the colour treated as transparent. The picture is drawn at its own size
            // from the top left corner and cut at the rectangle, not stretched.
            DrawTransparentBitmap(dc, rect.left, rect.top, std::min<LONG>(size.cx, rect.right - rect.left),
                                  std::min<LONG>(size.cy, rect.bottom - rect.top), &memory, RGB(255, 0, 255));
            memory.SelectObject(old);
        }
    }
    int bottom = rect.top;
    ForEachRow(rect, [&](CPTreeNodeBase* node, const RECT& row) {
        const COLORREF c = node == m_current && node->m_prop.selectedRowColour != kNoColour
                               ? node->m_prop.selectedRowColour
                               : node->m_prop.rowColour;
        if (c != kNoColour)
        {
            // When scrolled sideways the rectangle no longer covers the window: scrolled by 300, a
            // 200 pixel client runs from -300 to -100. The 1000 pixels on each side let the colour
            // band still reach both edges.
            RECT wide{rect.left - 1000, row.top, rect.right + 1000, row.bottom};
            dc->FillSolidRect(&wide, c);
        }
        bottom = std::max<LONG>(bottom, row.bottom);
        return true;
    });
    // Only the part below the lowest row is filled, so a picture stays visible behind rows that
    // have no colour.
    if (m_backgroundColour != kNoColour && bottom < rect.bottom)
    {
        RECT rest{rect.left - 1000, bottom, rect.right + 1000, rect.bottom};
        dc->FillSolidRect(&rest, m_backgroundColour);
    }
}

// Draws each row with its lines, expand box and node. m_linePos[d] carries from row to row the y
// position where the next vertical line at depth d has to begin, so rows must be drawn in order
// from the top.
void CPTreeRepr::DrawTree(CDC* dc, CPTreeWnd* wnd, const RECT& rect)
{
    if (m_frozen || !m_root->m_firstChild)
        return;
    bool first = true;
    ForEachRow(rect, [&](CPTreeNodeBase* node, const RECT& row) {
        // Ends the whole walk, not just this branch, and keeps the depth within the line position
        // array.
        if (node->m_depth > 99)
            return false;
        const int x = rect.left + IndentX(node);
        const int mid = (row.top + row.bottom) / 2;
        const int d = node->m_depth;
        // The first row starts its line at its own middle, so no stub sticks out above the tree.
        if (first)
        {
            m_linePos[1] = mid;
            first = false;
        }
        if (node->m_prop.treeLines)
        {
            // A short stub leads to the node, and a vertical line joins it to the previous row of
            // the same depth or to the parent. Both are drawn before the expand box, which then
            // covers the part behind it.
            const int lx = x - m_indent / 2 - 1;
            DrawDottedLine(dc, lx, mid, x, mid);
            DrawDottedLine(dc, lx, m_linePos[d], lx, mid);
        }
        // The first child's line starts at the bottom of its parent's row, while the next
        // sibling's line starts at the middle of this one. With rows of 16 pixels, siblings at 0
        // and 16 are joined from 8 to 24.
        if (d + 1 <= 100)
            m_linePos[d + 1] = row.bottom;
        m_linePos[d] = mid;
        if (m_showExpandBoxes && node->HasChildren() && node->m_prop.expandable && node->m_prop.showExpandBox)
        {
            const CRect box = ExpandBoxRect(x, row.top, row.bottom, false);
            dc->FillSolidRect(&box, kWhite);
            // A blue frame shows that there are checked nodes below, even while the branch is
            // closed.
            const COLORREF frame = HasCheckedBelow(node) ? kBlueFrame : kGrey;
            DrawLine(dc, box.left, box.top, box.right - 1, box.top, frame);
            DrawLine(dc, box.right - 1, box.top, box.right - 1, box.bottom - 1, frame);
            DrawLine(dc, box.right - 1, box.bottom - 1, box.left, box.bottom - 1, frame);
            DrawLine(dc, box.left, box.bottom - 1, box.left, box.top, frame);
            const int bm = (box.top + box.bottom - 1) / 2;
            DrawLine(dc, box.left + 2, bm, box.right - 2, bm, kBlack);
            // The horizontal stroke alone is a minus; a closed node gets the vertical one too,
            // making it a plus.
            if (!node->m_expanded)
            {
                const int bc = (box.left + box.right - 1) / 2;
                DrawLine(dc, bc, box.top + 2, bc, box.bottom - 2, kBlack);
            }
            // The sibling's line continues under the box instead of running through it.
            m_linePos[d] = box.bottom;
        }
        node->Draw(dc, x, row.top, rect.right, row.bottom, wnd, node == m_current, node == m_hot,
                   IsSelectionBelow(node));
        // Drawn after the node, so these lines lie on top of its colours. Without a colour of
        // their own they use that of the text.
        const COLORREF lineColour = node->m_prop.lineColour != kNoColour ? node->m_prop.lineColour : node->m_prop.textColour;
        if (node->m_prop.topLine)
            DrawLine(dc, rect.left - 1000, row.top, rect.right + 1000, row.top, lineColour);
        if (node->m_prop.bottomLine)
            DrawLine(dc, rect.left - 1000, row.bottom - 1, rect.right + 1000, row.bottom - 1, lineColour);
        if (node->m_prop.middleLine)
            DrawLine(dc, rect.left - 1000, mid, rect.right + 1000, mid, lineColour);
        return true;
    });
}

// ---- The window --------------------------------------------------------------------------------

CPTreeWnd::CPTreeWnd()
{
    m_titleTip.m_treeWnd = this;
}

CPTreeWnd::~CPTreeWnd()
{
    // Done here, while the tip and the other members still exist for messages sent during
    // destruction.
    DestroyWindows();
}

// Takes over the dialog item with the id kTreeCtrlId. A repeated call keeps the existing window
// and tip but replaces font, tree and dialog. The tree is only referenced, not owned: this class
// doesn't delete it.
BOOL CPTreeWnd::Attach(CWnd* dialog, CPTreeRepr* tree)
{
    if (!dialog || !tree)
        return FALSE;
    if (!m_hWnd && !SubclassDlgItem(static_cast<UINT>(kTreeCtrlId), dialog))
        return FALSE;
    EnableOwnScrollBars(m_hWnd);
    LOGFONT lf;
    {
        CClientDC screen(nullptr);
        lf.lfHeight = -MulDiv(8, screen.GetDeviceCaps(LOGPIXELSY), 72);
    }
    lf.lfWeight = 400;
    lf.lfPitchAndFamily = 0x22;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    delete m_font;
    m_font = new CFont();
    m_font->CreateFontIndirect(&lf);
    CWnd::SetFont(m_font, FALSE);
    // Must be set before UpdateScrollBars, which does nothing without a tree.
    m_tree = tree;
    m_dialog = dialog;
    m_ctrlId = kTreeCtrlId;
    if (!m_titleTip.m_hWnd)
        m_titleTip.CreateTip(this);
    UpdateScrollBars();
    Invalidate();
    return TRUE;
}

void CPTreeWnd::ShowTree(BOOL show)
{
    if (m_dialog)
        if (CWnd* item = m_dialog->GetDlgItem(m_ctrlId))
            item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The font goes last, after the windows that use it. Handles are tested and the pointer is
// cleared, so a second call does no harm.
void CPTreeWnd::DestroyWindows()
{
    if (m_titleTip.m_hWnd)
        m_titleTip.DestroyWindow();
    if (m_hWnd)
        DestroyWindow();
    delete m_font;
    m_font = nullptr;
}

// The client rectangle moved to where the content starts. Scrolled down by 30, a 200 pixel high
// client runs from -30 to 170, which puts the first row 30 pixels above the window.
CRect CPTreeWnd::GetScrolledClient() const
{
    CRect client;
    GetClientRect(&client);
    client.OffsetRect(-GetScrollPos(SB_HORZ), -GetScrollPos(SB_VERT));
    return client;
}

// Decides which bars are needed, sets their ranges and pulls the positions back into them. Call it
// after anything that changes the size of the window or of the content.
void CPTreeWnd::UpdateScrollBars()
{
    if (!m_hWnd || !m_tree)
        return;
    CClientDC dc(this);
    const CSize extent = m_tree->GetContentExtent(&dc);
    CRect client;
    GetClientRect(&client);
    int width = client.Width(), height = client.Height();
    SCROLLINFO v, h;
    GetScrollInfo(SB_VERT, &v);
    GetScrollInfo(SB_HORZ, &h);
    const int vBar = GetSystemMetrics(SM_CYVSCROLL), hBar = GetSystemMetrics(SM_CXHSCROLL);
    // A visible bar has already reduced the client area. Adding it back gives the size without
    // bars, so the decision doesn't depend on which bars happen to be shown.
    if (v.nMax - v.nMin + 1 > static_cast<int>(v.nPage) && v.nMax > 0)
        width += vBar;
    if (h.nMax - h.nMin + 1 > static_cast<int>(h.nPage) && h.nMax > 0)
        height += hBar;
    int needW = extent.cx, needH = extent.cy;
    // Each bar takes space from the other direction. An extent of 290 by 250 in 300 by 200 needs
    // the vertical bar; with a 17 pixel bar the width needed grows to 307, so the horizontal one
    // is needed too.
    const bool needV = needH > height || (needW > width && needH > height - hBar);
    if (needV)
        needW += vBar;
    const bool needH2 = needW > width;
    if (needH2)
        needH += hBar;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    // The maximum is inclusive, hence the minus one. A range from 0 to 0 means that there is
    // nothing to scroll.
    info.nMax = needV ? needH - 1 : 0;
    info.nPage = static_cast<UINT>(std::max(0, height - (needH2 ? hBar : 0)));
    SetScrollInfo(SB_VERT, &info, TRUE);
    info.nMax = needH2 ? needW - 1 : 0;
    info.nPage = static_cast<UINT>(std::max(0, width - (needV ? vBar : 0)));
    SetScrollInfo(SB_HORZ, &info, TRUE);
    // After rows are closed or the window grows, the old position can lie past the new end.
    for (int bar : {SB_VERT, SB_HORZ})
    {
        const int limit = (bar == SB_VERT ? needV : needH2) ? GetScrollLimit(bar) : 0;
        const int pos = GetScrollPos(bar);
        if (pos > limit)
            SetScrollPos(bar, std::max(0, limit), TRUE);
    }
}

// Expects a position already clamped to the range. Going from 40 to 60 moves the pixels up by 20.
void CPTreeWnd::ScrollTo(int bar, int pos)
{
    const int old = GetScrollPos(bar);
    if (pos == old)
        return;
    // Pending paints are finished at the old position before the pixels are moved.
    UpdateWindow();
    if (bar == SB_VERT)
        ScrollWindow(0, old - pos);
    else
        ScrollWindow(old - pos, 0);
    SetScrollPos(bar, pos, TRUE);
    Invalidate(FALSE);
}

// Scrolls vertically just far enough to show the current node; the horizontal position stays as it
// is.
void CPTreeWnd::EnsureVisible()
{
    if (!m_hWnd || !m_tree || m_tree->m_frozen || !m_tree->m_current)
        return;
    CClientDC dc(this);
    if (m_font)
        dc.SelectObject(m_font);
    CRect rect = GetScrolledClient();
    if (!m_tree->GetNodeRect(&dc, &rect, m_tree->m_current))
        return;
    CRect client;
    GetClientRect(&client);
    const int pos = GetScrollPos(SB_VERT);
    int target = pos;
    // A node taller than the window is aligned at its top. Otherwise the nearer edge counts: a
    // bottom at 230 in a 200 pixel client turns position 50 into 80.
    if (rect.Height() > client.Height())
        target = pos + rect.top;
    else if (rect.bottom > client.bottom)
        target = pos + rect.bottom - client.bottom;
    else if (rect.top < client.top)
        target = pos + rect.top;
    target = std::max(0, std::min(target, GetScrollLimit(SB_VERT)));
    if (target == pos)
        return;
    ScrollTo(SB_VERT, target);
    // The mouse hasn't moved, but another node may now be under it, so hot node, cursor and tip
    // are worked out again.
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(&p);
    EvaluateHover(p);
}

// Covers only the text area reported by GetNodeRect; use InvalidateNodeRow when lead image, expand
// box or row colour change.
void CPTreeWnd::InvalidateNode(CPTreeNodeBase* node)
{
    if (!m_hWnd || !m_tree || !node)
        return;
    CClientDC dc(this);
    if (m_font)
        dc.SelectObject(m_font);
    CRect rect = GetScrolledClient();
    if (m_tree->GetNodeRect(&dc, &rect, node))
        InvalidateRect(&rect, TRUE);
}

void CPTreeWnd::InvalidateNodeRow(CPTreeNodeBase* node)
{
    if (!m_hWnd || !m_tree || !node)
        return;
    CRect row;
    if (!m_tree->GetRowRect(node, GetScrolledClient(), &row))
        return;
    // Widened for the same reason as the row colours in EraseBackground: the scrolled rectangle
    // may not reach the window's edges.
    row.InflateRect(1000, 0);
    InvalidateRect(&row, TRUE);
}

// Uses the form of a standard control notification: id in the low word, code in the high word,
// window handle as the other parameter.
void CPTreeWnd::SendCode(UINT code)
{
    if (m_dialog)
        m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(m_ctrlId), code),
                              reinterpret_cast<LPARAM>(m_hWnd));
}

// Called before and after a selection changes. SendMessage returns only once the dialog has dealt
// with it, so the notice may live on the caller's stack. Only the second call also sends the
// command code and scrolls to the node.
void CPTreeWnd::NotifySelection(CTreeNotice* notice, bool after)
{
    if (!m_dialog)
        return;
    m_dialog->SendMessage(after ? kTreeNoticeSelected : kTreeNoticeSelecting, static_cast<WPARAM>(m_ctrlId),
                          reinterpret_cast<LPARAM>(notice));
    if (!after)
        return;
    SendCode(kTreeCodeSelected);
    EnsureVisible();
}

// Passes the node itself instead of a notice. Unlike NotifySelection, it scrolls to the current
// node even without a dialog.
void CPTreeWnd::NotifyCheck(CPTreeNodeBase* node)
{
    if (m_dialog)
        m_dialog->SendMessage(kTreeNoticeChecked, static_cast<WPARAM>(m_ctrlId), reinterpret_cast<LPARAM>(node));
    SendCode(kTreeCodeChecked);
    EnsureVisible();
}

void CPTreeWnd::EndHover()
{
    if (m_tree && m_tree->m_hot)
    {
        CPTreeNodeBase* old = m_tree->m_hot;
        m_tree->m_hot = nullptr;
        InvalidateNode(old);
    }
    // Capture is released only if this window or its tip holds it, so that of another window isn't
    // disturbed.
    if (CWnd::GetCapture() == this || (m_titleTip.m_hWnd && CWnd::GetCapture() == &m_titleTip))
        ::ReleaseCapture();
    // The qualified call bypasses the override in CPTitleTipTree, which calls EndHover and would
    // lead to endless recursion.
    m_titleTip.CPTitleTip::Forget();
    if (m_titleTip.m_hWnd)
        m_titleTip.ShowWindow(SW_HIDE);
}

BOOL CPTreeWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message >= 0x100 && msg->message <= 0x109)
    {
        // The hook is asked only if the tree's dialog has one of the kPlacementInViewOrBar bits
        // set. When it returns true the message counts as used and isn't dispatched further.
        auto* dialog = dynamic_cast<CPDialog*>(m_dialog);
        if (dialog && (dialog->placement & kPlacementInViewOrBar) && AcceleratorHook() && AcceleratorHook()(msg))
            return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

LRESULT CPTreeWnd::OnPaintMessage(WPARAM, LPARAM)
{
    // Created even when there is no tree: it validates the update region, without which Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_tree)
        return 0;
    CRect client;
    GetClientRect(&client);
    const CRect scrolled = GetScrolledClient();
    if (!m_tree->m_frozen)
    {
        // With a picture this fill is left out, and EraseBackground colours only the area below
        // the rows.
        if (m_tree->m_backgroundPicture.IsEmpty() && m_tree->m_backgroundColour != kNoColour)
            dc.FillSolidRect(&client, m_tree->m_backgroundColour);
        m_tree->EraseBackground(&dc, scrolled);
    }
    CFont* old = m_font ? dc.SelectObject(m_font) : nullptr;
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    // Keeps text output from painting a background box over row colours and highlights.
    dc.SetBkMode(TRANSPARENT);
    m_tree->DrawTree(&dc, this, scrolled);
    if (old)
        dc.SelectObject(old);
    return 0;
}

LRESULT CPTreeWnd::OnEraseBkgndMessage(WPARAM, LPARAM)
{
    // The paint erases itself, so that erasing and drawing use the same device.
    return 1;
}

LRESULT CPTreeWnd::OnLButtonDownMessage(WPARAM, LPARAM lParam)
{
    if (m_tree)
    {
        const POINT p = PointOf(lParam);
        CRect client;
        GetClientRect(&client);
        m_byMouse = 1;
        m_tree->OnClick(this, false, p.x + GetScrollPos(SB_HORZ), p.y + GetScrollPos(SB_VERT), client);
        m_byMouse = 0;
    }
    SetFocus();
    // With the capture set, the button's release arrives here even when it happens outside the
    // window.
    SetCapture();
    return 0;
}

LRESULT CPTreeWnd::OnLButtonUpMessage(WPARAM, LPARAM)
{
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
    return 0;
}

LRESULT CPTreeWnd::OnLButtonDblClkMessage(WPARAM, LPARAM lParam)
{
    // The dialog hears of the double click before the tree acts on it, and m_tree is read only
    // after it has answered.
    SendCode(kTreeCodeDoubleClick);
    if (!m_tree)
        return 0;
    const POINT p = PointOf(lParam);
    CRect client;
    GetClientRect(&client);
    m_byMouse = 1;
    m_tree->OnClick(this, true, p.x + GetScrollPos(SB_HORZ), p.y + GetScrollPos(SB_VERT), client);
    m_byMouse = 0;
    return 0;
}

LRESULT CPTreeWnd::OnRButtonDownMessage(WPARAM, LPARAM)
{
    SetFocus();
    SendCode(kTreeCodeRightButton);
    return 0;
}

// Works out from a client position which node is hot, which cursor to show and whether a tip is
// due. It serves mouse moves and also scrolling under a resting mouse.
void CPTreeWnd::EvaluateHover(CPoint point)
{
    if (!m_tree || !m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
    {
        EndHover();
        return;
    }
    CClientDC dc(this);
    if (m_font)
        dc.SelectObject(m_font);
    int box = 0;
    const CRect scrolled = GetScrolledClient();
    CPTreeNodeBase* under = m_tree->HitTest(&dc, &box, point.x, point.y, scrolled);
    // Over an expand box no node is hot, although HitTest reports the node it belongs to.
    CPTreeNodeBase* hot = box ? nullptr : under;
    if (hot != m_tree->m_hot)
    {
        CPTreeNodeBase* old = m_tree->m_hot;
        // The hot node is switched before invalidating, so both rectangles are measured in their
        // new state. Either node may be null.
        m_tree->m_hot = hot;
        InvalidateNode(old);
        InvalidateNode(hot);
    }
    m_handCursor = hot && hot->m_prop.link && !hot->m_prop.isStatic;
    SetCursor(m_handCursor ? GetLinkCursor() : LoadCursor(nullptr, IDC_ARROW));
    if (!under)
        return;
    CRect text = scrolled;
    // No tip while the pointer is on the expand box or lead element, both of which lie left of the
    // text.
    if (!m_tree->GetNodeRect(&dc, &text, under) || point.x <= text.left)
        return;
    text.OffsetRect(0, -1);
    text.right = client.right - 3;
    // Set only while the tip is being shown, so that SelectOwnerFont can find the node's font.
    // Clearing it leaves no pointer to a node that may be deleted later.
    m_tipNode = under;
    m_titleTip.ShowTip(under->GetTipText(), 0, false, text);
    m_tipNode = nullptr;
}

LRESULT CPTreeWnd::OnMouseMoveMessage(WPARAM, LPARAM lParam)
{
    const POINT p = PointOf(lParam);
    EvaluateHover(CPoint(p.x, p.y));
    return 0;
}

// Repeats the choice made by EvaluateHover. Returning TRUE ends the processing, so the class
// cursor isn't put back.
LRESULT CPTreeWnd::OnSetCursorMessage(WPARAM, LPARAM)
{
    SetCursor(m_handCursor ? GetLinkCursor() : LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

LRESULT CPTreeWnd::OnMouseLeaveMessage(WPARAM, LPARAM)
{
    EndHover();
    return 0;
}

LRESULT CPTreeWnd::OnMouseWheelMessage(WPARAM wParam, LPARAM)
{
    SCROLLINFO v;
    GetScrollInfo(SB_VERT, &v);
    if (v.nMax <= v.nMin)
        return 1;
    const int delta = static_cast<short>(HIWORD(wParam));
    const int pos = GetScrollPos(SB_VERT);
    // Turning the wheel forward gives a positive delta and moves up. One notch of 120 scrolls 24
    // pixels.
    int target = pos - delta / 5;
    target = std::max(0, std::min(target, GetScrollLimit(SB_VERT)));
    ScrollTo(SB_VERT, target);
    return 1;
}

LRESULT CPTreeWnd::OnKeyMessage(WPARAM wParam, LPARAM lParam)
{
    if (!m_tree)
        return Default();
    // Marks changes as coming from the keyboard while the tree handles the key; each way out
    // resets it.
    m_byKeyboard = 1;
    switch (wParam)
    {
    case VK_SPACE:
        if (m_tree->ToggleCheck())
            NotifyCheck(m_tree->m_current);
        Invalidate();
        break;
    // The arrow handlers pass null instead of naming a node and leave the starting point to the
    // tree.
    case VK_LEFT: m_tree->ExpandNode(nullptr, false); break;
    case VK_UP:
        if (CPTreeNodeBase* prev = m_tree->FindPrevSelectable(nullptr))
            m_tree->SelectNode(prev);
        break;
    case VK_RIGHT: m_tree->ExpandNode(nullptr, true); break;
    case VK_DOWN:
        if (CPTreeNodeBase* next = m_tree->FindNextSelectable(nullptr))
            m_tree->SelectNode(next);
        break;
    default:
        // Reset first, so that the default handling doesn't run with the mark set.
        m_byKeyboard = 0;
        (void)lParam;
        return Default();
    }
    m_byKeyboard = 0;
    // The tree's own keys end here: the toolkit's handling of an arrow key would move the
    // keyboard on to the next window.
    return 0;
}

LRESULT CPTreeWnd::OnCharMessage(WPARAM wParam, LPARAM)
{
    if (wParam == VK_SPACE && m_tree)
    {
        // Space comes as a key and as a character; the check toggles on the key only.
        return 0;
    }
    return Default();
}

void CPTreeWnd::OnScroll(int bar, WPARAM wParam)
{
    SCROLLINFO info;
    GetScrollInfo(bar, &info);
    const int line = GetSystemMetrics(bar == SB_VERT ? SM_CXHSCROLL : SM_CYVSCROLL);
    // A page is one line shorter than the window, so a strip of the old view stays visible: 200
    // with a line of 17 moves 183. The minimum of 1 keeps very small windows scrolling.
    const int page = std::max(1, static_cast<int>(info.nPage) - line);
    const int pos = GetScrollPos(bar);
    int target = pos;
    switch (LOWORD(wParam))
    {
    case SB_LINEUP: target = pos - line; break;
    case SB_LINEDOWN: target = pos + line; break;
    case SB_PAGEUP: target = pos - page; break;
    case SB_PAGEDOWN: target = pos + page; break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = GetScrollLimit(bar); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: target = static_cast<short>(HIWORD(wParam)); break;
    default: return;
    }
    // Line and page steps may pass either end, and ScrollTo relies on a position within the range.
    target = std::max(0, std::min(target, GetScrollLimit(bar)));
    ScrollTo(bar, target);
}

LRESULT CPTreeWnd::OnVScrollMessage(WPARAM wParam, LPARAM)
{
    OnScroll(SB_VERT, wParam);
    return Default();
}

LRESULT CPTreeWnd::OnHScrollMessage(WPARAM wParam, LPARAM)
{
    OnScroll(SB_HORZ, wParam);
    return Default();
}

LRESULT CPTreeWnd::OnSetFocusMessage(WPARAM wParam, LPARAM)
{
    SendCode(kTreeCodeSetFocus);
    // wParam is the window that lost the focus. If there is one, only the current node is
    // repainted, since its highlight depends on the focus; if it is null, the whole window is.
    if (!wParam)
        Invalidate();
    else if (m_tree)
        InvalidateNode(m_tree->m_current);
    return Default();
}

LRESULT CPTreeWnd::OnKillFocusMessage(WPARAM, LPARAM)
{
    SendCode(kTreeCodeKillFocus);
    if (m_tree)
    {
        InvalidateNode(m_tree->m_current);
        CPTreeNodeBase* old = m_tree->m_hot;
        // The hover state ends with the focus. It is cleared before the repaint, so the node is
        // drawn without underline and hover colour.
        m_tree->m_hot = nullptr;
        InvalidateNode(old);
    }
    return Default();
}

LRESULT CPTreeWnd::OnSizeMessage(WPARAM, LPARAM)
{
    // Setting the scroll bars below can change the client area and so send another WM_SIZE from
    // inside this handler.
    if (SizeReentryFlag())
        return 0;
    SizeReentryFlag() = true;
    Default();
    UpdateScrollBars();
    Invalidate();
    SizeReentryFlag() = false;
    return 0;
}

// Zero tells the caller that the window uses the system font. The handle still belongs to the
// window.
LRESULT CPTreeWnd::OnGetFontMessage(WPARAM, LPARAM)
{
    return m_font ? reinterpret_cast<LRESULT>(static_cast<HFONT>(*m_font)) : 0;
}

// Leaving the window and kCpmHoverLeft share one handler, so both end the hover in the same way.
BEGIN_MESSAGE_MAP(CPTreeWnd, CWnd)
    ON_MESSAGE(WM_PAINT, OnPaintMessage)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgndMessage)
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDownMessage)
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUpMessage)
    ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClkMessage)
    ON_MESSAGE(WM_RBUTTONDOWN, OnRButtonDownMessage)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMessage)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeaveMessage)
    ON_MESSAGE(kCpmHoverLeft, OnMouseLeaveMessage)
    ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheelMessage)
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCodeMessage)
    ON_MESSAGE(WM_KEYDOWN, OnKeyMessage)
    ON_MESSAGE(WM_CHAR, OnCharMessage)
    ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
    ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
    ON_MESSAGE(WM_SETFOCUS, OnSetFocusMessage)
    ON_MESSAGE(WM_KILLFOCUS, OnKillFocusMessage)
    ON_MESSAGE(WM_SIZE, OnSizeMessage)
    ON_MESSAGE(WM_GETFONT, OnGetFontMessage)
    ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
    ON_MESSAGE(WM_SETCURSOR, OnSetCursorMessage)
END_MESSAGE_MAP()

// ---- The title tip -----------------------------------------------------------------------------

BOOL CPTitleTipTree::CreateTip(CWnd* owner)
{
    // An owner of another type gives null, and the methods below then do without a tree.
    m_treeWnd = dynamic_cast<CPTreeWnd*>(owner);
    return CPTitleTip::CreateTip(owner);
}

void CPTitleTipTree::SelectOwnerFont(CDC* dc)
{
    if (!dc || !m_treeWnd)
        return;
    // The window's font goes in first, because SelectNodeFont builds the node's font from the one
    // currently selected.
    m_previousFont = m_treeWnd->m_font ? dc->SelectObject(m_treeWnd->m_font) : nullptr;
    // The font of the node being shown stays for the tip's paint after the node is let go.
    if (m_treeWnd->m_tipNode)
    {
        CFont* before = m_treeWnd->m_tipNode->SelectNodeFont(dc, false, false, &m_nodeFont);
        // The font to restore is the one in place before the first selection; this one counts only
        // if the window had no font to select.
        if (!m_previousFont)
            m_previousFont = before;
    }
    else if (m_nodeFont.GetSafeHandle())
    {
        CFont* before = dc->SelectObject(&m_nodeFont);
        if (!m_previousFont)
            m_previousFont = before;
    }
}

// Runs the base version first and then clears the tree's hot node. EndHover calls the base version
// directly, so the two don't call each other in a circle.
void CPTitleTipTree::Forget()
{
    CPTitleTip::Forget();
    if (m_treeWnd)
        m_treeWnd->EndHover();
}

// The tip can lie under the pointer and receive the wheel instead of the tree. It is hidden first,
// since its row is about to move, and the message is then handled as if the tree had got it.
LRESULT CPTitleTipTree::OnMouseWheelMessage(WPARAM wParam, LPARAM lParam)
{
    if (!m_treeWnd)
        return 1;
    m_treeWnd->EndHover();
    return m_treeWnd->OnMouseWheelMessage(wParam, lParam);
}

BEGIN_MESSAGE_MAP(CPTitleTipTree, CPTitleTip)
    ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheelMessage)
END_MESSAGE_MAP()
