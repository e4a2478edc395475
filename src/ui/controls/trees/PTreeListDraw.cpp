// How the tree list box paints one row: the continuing lines of the ancestors, the connector
// and plus/minus box of the node, its icon, its tab-separated text in columns under the header
// items of the parent dialog, and the special rows (sum, line, empty row, page break). The same
// code prints a row: every distance is then scaled by 12 for the printer and lines are black.

#include "ui/controls/trees/PTreeList.h"

#include "platform/gui/PaintDC.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "values/ResourceText.h"

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kScreenLine = RGB(208, 208, 208);
constexpr COLORREF kBoxFrame = RGB(128, 128, 128);
constexpr COLORREF kMarkedBack = RGB(128, 160, 192);
constexpr COLORREF kUnfocusedBack = RGB(192, 192, 192);
constexpr int kSmallIcon = 17;
constexpr int kPrintScale = 12;
constexpr UINT kCellFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr const char* kPageBreakWord = "SIDBRYT";

// LineTo leaves out the pixel at (x2, y2) but moves the current position there. DrawFrameLines and
// the connector in DrawNodeRow rely on both.
void Line(CDC* dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

// Gives at least one field, since the rest after the last tab is added even when empty, so callers
// may read fields[0] unchecked. "a", two tabs and "b" give "a", an empty field and "b", so later
// fields keep their column.
std::vector<CString> SplitTabs(const CString& text)
{
    std::vector<CString> fields;
    int start = 0;
    for (;;)
    {
        const int tab = text.Find('\t', start);
        if (tab < 0)
        {
            fields.push_back(text.Mid(start));
            return fields;
        }
        fields.push_back(text.Mid(start, tab - start));
        start = tab + 1;
    }
}

// The icon's height as drawn.
int IconHeight(HICON icon, bool small, int unit)
{
    int w = 0, h = 0;
    // An icon whose pixels can't be read counts as 0 high, which centres its top on the middle of
    // the row.
    if (!GetIconPixels(icon, &w, &h, nullptr))
        return 0;
    return (small ? kSmallIcon : h) * unit;
}

}  // namespace

// ---- Helpers ------------------------------------------------------------------------------------

void DrawTreeIcon(CDC* dc, int x, int y, HICON icon, bool small, int unit)
{
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    // The pixels are 32-bit values stored row by row, with alpha in the top byte.
    if (!dc || !icon || !GetIconPixels(icon, &w, &h, &pixels) || w <= 0 || h <= 0)
        return;
    const int outW = small ? kSmallIcon : w;
    const int outH = small ? kSmallIcon : h;
    unit = std::max(1, unit);
    for (int yy = 0; yy < outH; ++yy)
        for (int xx = 0; xx < outW; ++xx)
        {
            // The small size samples the picture at the nearest pixel.
            const int sx = xx * w / outW, sy = yy * h / outH;
            // Integer division keeps the index inside the picture: for a 32 pixel wide icon drawn
            // 17 wide, the last column reads 16 * 32 / 17 = 30.
            const uint32_t p = pixels[static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)];
            // There is no blending: a pixel less than half opaque is skipped and the row's
            // background shows through, any other is painted solid.
            if ((p >> 24) < 128)
                continue;
            const COLORREF colour = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            // For the printer each picture pixel becomes a filled block, because single device
            // dots would shrink the icon to a twelfth of its size.
            if (unit == 1)
                dc->SetPixel(x + xx, y + yy, colour);
            else
                dc->FillSolidRect(x + xx * unit, y + yy * unit, unit, unit, colour);
        }
}

// Each side omits its last pixel and the next side starts on it, so the closed loop has no gaps at
// the corners. A rectangle from 0 to 9 is framed on pixels 0 to 8.
void DrawFrameLines(CDC* dc, const RECT& rect)
{
    const int r = rect.right - 1, b = rect.bottom - 1;
    Line(dc, rect.left, rect.top, r, rect.top);
    Line(dc, r, rect.top, r, b);
    Line(dc, r, b, rect.left, b);
    Line(dc, rect.left, b, rect.left, rect.top);
}

// The result depends on the font selected into the device, so select the font before measuring.
int GetTextWidth(CDC* dc, const CString& text)
{
    if (!dc || !dc->GetSafeHdc())
        return -1;
    const CSize size = dc->GetTextExtent(text);
    return size.cx < 0 ? -1 : static_cast<int>(size.cx);
}

// A CR LF pair becomes one blank, while a lone LF vanishes and joins its neighbours: "a", LF, "b"
// gives "ab".
CString JoinLines(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const char c = text[i];
        if (c == '\r')
            out += ' ';
        else if (c != '\n')
            out += c;
    }
    return out;
}

// ---- Slots --------------------------------------------------------------------------------------

HICON CPTreeList::GetNodeIcon(CNodeInfo* node, bool print)
{
    return node ? node->GetIcon(print) : nullptr;
}

HICON CPTreeList::GetNodeStatusIcon(CNodeInfo* node, bool print)
{
    return node ? node->GetStatusIcon(print) : nullptr;
}

// Finds where a column lies by asking the parent's header item, so columns follow the headers as
// they are placed now. An empty rectangle means no parent, no such column or no such item.
CRect CPTreeList::HeaderRect(int entry)
{
    CWnd* parent = GetParent();
    if (!parent || !m_columnIds || entry < 0 || entry >= m_columnCount)
        return CRect(0, 0, 0, 0);
    // The sign of an id only carries the alignment, so it is removed for the lookup.
    CWnd* header = parent->GetDlgItem(std::abs(m_columnIds[entry]));
    if (!header)
        return CRect(0, 0, 0, 0);
    CRect rect;
    header->GetWindowRect(&rect);
    // The window rectangle is in screen coordinates; rows are drawn in the list's own.
    ScreenToClient(&rect);
    return rect;
}

void CPTreeList::DrawCell(CDC* dc, const CString& text, RECT rect, UINT format, CNodeInfo* node, int headerId,
                          int state)
{
    (void)node;
    (void)headerId;
    COLORREF fore = kBlack, back = kWhite;
    if (state == 1)
    {
        fore = kWhite;
        back = kMarkedBack;
    }
    else if (state == 2)
    {
        const bool focused = m_hWnd && ::GetFocus() == m_hWnd;
        // The grey for an unfocused selection is used only with black text on a white window;
        // under other colour schemes the system highlight colour stays.
        const bool standard = GetSysColor(COLOR_WINDOWTEXT) == kBlack && GetSysColor(COLOR_WINDOW) == kWhite;
        fore = focused ? kWhite : kBlack;
        back = focused || !standard ? GetSysColor(COLOR_HIGHLIGHT) : kUnfocusedBack;
    }
    dc->SetTextColor(fore);
    dc->SetBkColor(back);
    // With an opaque background the marked or selected colour is painted behind the characters
    // only, not across the whole cell.
    dc->SetBkMode(OPAQUE);
    CString joined = JoinLines(text);
    dc->DrawText(joined, &rect, format | DT_NOPREFIX);
}

void CPTreeList::DrawItemColumns(CDC* dc, RECT rect, UINT itemState, const CString& text, CNodeInfo* node,
                                 int state, bool print)
{
    (void)itemState;
    const std::vector<CString> fields = SplitTabs(text);
    if (GetParent() && m_columnIds && m_columnCount > 0)
    {
        // The first column may run only up to the second header. With that header at 200 and the
        // text starting at 60 after its indent, the text is shortened to fit 140.
        const int limit = m_columnCount > 1 ? HeaderRect(1).left : rect.right;
        const CString first = EllipsizeToWidth([dc](const CString& t) { return GetTextWidth(dc, t); },
                                               JoinLines(fields[0]), limit - rect.left);
        DrawCell(dc, first, rect, kCellFormat | (m_columnIds[0] < 0 ? DT_RIGHT : DT_LEFT), node,
                 std::abs(m_columnIds[0]), state);
        // Surplus fields are not drawn, and columns without a field stay blank.
        for (int n = 1; n < m_columnCount && n < static_cast<int>(fields.size()); ++n)
        {
            CString field = fields[static_cast<size_t>(n)];
            if (field.IsEmpty())
                continue;
            field.Trim();
            const CRect header = HeaderRect(n);
            // Height comes from the row, left and right from the header.
            RECT cell = rect;
            cell.left = header.left;
            cell.right = header.right;
            DrawCell(dc, field, cell, kCellFormat | (m_columnIds[n] < 0 ? DT_RIGHT : DT_LEFT), node,
                     std::abs(m_columnIds[n]), state);
        }
        return;
    }
    if (print)
    {
        // The last field ends at the row's right edge, each earlier one 1000 units before the next.
        DrawCell(dc, fields[0], rect, kCellFormat | DT_LEFT, node, 0, state);
        const int count = static_cast<int>(fields.size());
        for (int n = 1; n < count; ++n)
        {
            // Skipping an empty field does not shift the others, because each position is worked
            // out from n. With three fields and a right edge of 5000, field 1 ends at 4000 and
            // field 2 at 5000.
            if (fields[static_cast<size_t>(n)].IsEmpty())
                continue;
            RECT cell = rect;
            cell.right += (n - count + 1) * 1000;
            DrawCell(dc, fields[static_cast<size_t>(n)], cell, kCellFormat | DT_RIGHT, node, 0, state);
        }
        return;
    }
    // On screen without columns the text is not split, so its tabs go to DrawCell as they are.
    DrawCell(dc, text, rect, kCellFormat | DT_LEFT, node, 0, state);
}

// ---- Rows ---------------------------------------------------------------------------------------

void CPTreeList::DrawItem(DRAWITEMSTRUCT* item)
{
    if (!item || !item->hDC)
        return;
    CDC dc;
    dc.Attach(static_cast<HDC>(item->hDC));
    // An empty list box can ask for item -1 to be drawn; DrawNodeRow turns negative rows away.
    DrawNodeRow(static_cast<int>(item->itemID), item->rcItem, &dc, item->itemState, false);
    // The device context belongs to the caller, so it must be detached before the wrapper is
    // destroyed.
    dc.Detach();
}

void CPTreeList::MeasureItem(MEASUREITEMSTRUCT* item)
{
    if (!item)
        return;
    int height = 20;
    if (m_hWnd)
    {
        CClientDC dc(this);
        if (dc.GetSafeHdc())
        {
            // A fresh device context holds the system font, so the list's own font has to be
            // selected before the measurement. Without a window or a usable measurement the height
            // stays 20.
            if (CFont* font = GetFont(); font && font->GetSafeHandle())
                dc.SelectObject(font);
            const int m = static_cast<int>(dc.GetTextExtent("M").cy);
            if (m > 0)
                height = m;
        }
    }
    item->itemHeight = static_cast<UINT>(height);
    item->itemWidth = 200;
}

void CPTreeList::DrawNodeRow(int row, RECT rect, CDC* dc, UINT itemState, bool print)
{
    if (!dc)
        return;
    const int unit = print ? kPrintScale : 1;
    const int indent = m_indent * unit;
    const int margin = print ? 36 : 3;
    const int halfW = 4 * unit, halfH = 4 * unit;
    // On screen the row must also exist in the box; for printing the node count is the only limit
    // checked here.
    if (row < 0 || row >= GetNodeCount() || (!print && (!m_hWnd || row >= GetCount())))
        return;
    // This pen is local, so each way out from here on must first select the old pen back. Width 0
    // gives a line one device pixel wide.
    CPen pen(PS_SOLID, 0, print ? kBlack : kScreenLine);
    CPen* oldPen = dc->SelectObject(&pen);
    CNodeInfo* node = GetNodeAt(row);
    // A list box reports failed item data as -1, which arrives here as a pointer and must not be
    // followed.
    if (!node || node == &g_EndNode || reinterpret_cast<uintptr_t>(node) == static_cast<uintptr_t>(-1))
    {
        dc->SelectObject(oldPen);
        return;
    }
    const bool small = UsesSmallIcons();
    HICON icon = GetNodeIcon(node, print);
    HICON status = GetNodeStatusIcon(node, print);
    if (!print)
        dc->FillSolidRect(&rect, kWhite);

    // The lines of the ancestors that go on below this row.
    int level = node->m_level, offset = 0, drawnAt = INT_MAX;
    // Looks down the later shown rows, lowering the level as it goes. From level 3 with rows of
    // levels 4, 3, 2, 2, 1 following, 4 is skipped and lines are drawn once each at 3, 2 and 1. A
    // line at the node's own level means a sibling follows. If the rows jump from 3 to 1, level 2
    // gets no line.
    for (CNodeInfo* q = GetNextShownNode(node);
         level >= 1 && q && q->m_kind != TREEKIND_END && q->m_kind != TREEKIND_ROOT; q = GetNextShownNode(q))
    {
        if (q->m_level > level)
            continue;
        level = q->m_level;
        if (level < 1)
            break;
        // Once a wide-indent row is met, the offset also holds for the lines further out.
        if (q->UsesWideIndent())
            offset = 10;
        if (DrawsTreeLines(q) && level != drawnAt)
        {
            const int x = level * indent + offset - margin;
            Line(dc, x, rect.top, x, rect.bottom);
            drawnAt = level;
        }
    }

    const int extra = node->UsesWideIndent() ? 10 : 0;
    const int mid = (rect.top + rect.bottom) / 2;
    const bool selected = (itemState & ODS_SELECTED) != 0;
    // Only states 0 and 2 are passed on from here.
    const int state = selected ? 2 : 0;
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const int iconStep = (small ? 20 : 30);
    RECT text = rect;
    auto iconTop = [&](HICON which) { return rect.top + (rect.bottom - rect.top - IconHeight(which, small, unit)) / 2; };

    switch (node->m_kind)
    {
    case TREEKIND_SUM:
        if (icon && node->m_level > 0)
        {
            // A sum sits one level further out, in line with its parent's icon: at level 2 with
            // indent 19 and small icons, the icon is at 19 + 7 = 26 and the text at 46. Without an
            // icon or at level 0 nothing but the background is drawn.
            text.left += (node->m_level - 1) * indent + (small ? 7 : 0);
            DrawTreeIcon(dc, text.left, iconTop(icon), icon, small, unit);
            text.left += iconStep * unit;
            DrawItemColumns(dc, text, itemState, node->m_text, node, state, print);
        }
        break;
    case TREEKIND_LINE:
        DrawItemColumns(dc, rect, itemState, CString(), node, state, print);
        // The fill covers the whole row, so the line has to be drawn after it.
        if (selected)
            dc->FillSolidRect(&rect, highlight);
        Line(dc, node->m_level * indent + margin + extra, mid, rect.right - margin, mid);
        break;
    case TREEKIND_EMPTY:
        DrawItemColumns(dc, rect, itemState, CString(), node, state, print);
        if (selected)
            dc->FillSolidRect(&rect, highlight);
        break;
    case TREEKIND_PAGEBREAK: {
        DrawItemColumns(dc, rect, itemState, CString(), node, state, print);
        if (selected)
            dc->FillSolidRect(&rect, highlight);
        dc->SetTextColor(selected ? kWhite : kBlack);
        dc->SetBkColor(selected ? highlight : kWhite);
        // The row is already filled, so the word needs no background of its own.
        dc->SetBkMode(TRANSPARENT);
        const int quarter = rect.left + (rect.right - rect.left) / 4;
        Line(dc, rect.left, mid, quarter, mid);
        const CString word(kPageBreakWord);
        // GetTextWidth can return -1, which would put the right edge left of the start.
        const int wordWidth = std::max(0, GetTextWidth(dc, word));
        RECT wordRect{quarter + margin, rect.top, quarter + margin + wordWidth, rect.bottom};
        dc->DrawText(word, &wordRect, kCellFormat | DT_LEFT);
        Line(dc, wordRect.right + margin, mid, rect.right, mid);
        break;
    }
    default: {
        // Must match the x of the ancestor lines above, or the connector won't meet them: level 2
        // on screen gives 38 - 3 = 35.
        const int x = node->m_level * indent + extra - margin;
        if (node->m_kind != TREEKIND_ROOT)
        {
            // Only the upper half is drawn here. The lower half comes from the loop above when a
            // sibling follows, so a last child ends in a corner.
            Line(dc, x, rect.top, x, mid);
            // Continues from the point where the previous line ended, so nothing may move the
            // position in between.
            dc->LineTo(node->m_level * indent + 2 * margin + extra, mid);
        }
        if (m_boxes && (node->m_kind != TREEKIND_ROOT || extra) && HasChildren(node))
        {
            const RECT box{x - halfW, mid - halfH, x + halfW + 1, mid + halfH + 1};
            // Blanks the tree lines under the box before its frame and sign are drawn.
            dc->FillSolidRect(&box, kWhite);
            CPen frame(PS_SOLID, 0, print ? kBlack : kBoxFrame);
            CPen black(PS_SOLID, 0, kBlack);
            dc->SelectObject(&frame);
            DrawFrameLines(dc, box);
            dc->SelectObject(&black);
            // With x = 35 the box covers pixels 31 to 39 and this stroke 33 to 37. A collapsed
            // node gets the upright stroke as well, turning minus into plus.
            Line(dc, box.left + 2 * unit, mid, box.right - 2 * unit, mid);
            if (!node->m_expanded)
                Line(dc, x, mid - 2 * unit, x, mid + 3 * unit);
            // Both local pens must be out of the device before they are destroyed at the end of
            // this block.
            dc->SelectObject(&pen);
        }
        if (print)
        {
            // Ordinary rows print without their icon; at level 1 the text starts 60 + 228 + 50 =
            // 338 units in.
            text.left += 5 * unit + node->m_level * indent + extra + 50;
            text.top += 10;
        }
        else if (icon)
        {
            text.left += extra + node->m_level * indent + (small ? 7 : 0);
            DrawTreeIcon(dc, text.left, iconTop(icon), icon, small, 1);
            text.left += iconStep;
        }
        else if (extra || HasChildren(node) || node->m_kind == TREEKIND_DOCUMENT)
            text.left += node->m_level * indent + extra + 5 * unit;
        // A screen row with no icon, wide indent or children that is not a document keeps its text
        // at the row's left edge, whatever its level.
        DrawItemColumns(dc, text, itemState, node->m_text, node, state, print);
        // Drawn after the columns, so it lies on top of any text at the left of the third column.
        if (!print && status && m_columnIds && m_columnCount > 2)
            DrawTreeIcon(dc, HeaderRect(2).left, rect.top, status, true, 1);
        break;
    }
    }
    dc->SelectObject(oldPen);
}
