/*
 * Lays out, paints and hit-tests the strip of column titles above a list, and paints the strip
 * below it. Column widths follow the percentages of the definition until a border is dragged or a
 * saved layout brings its own widths; after that a resize spreads the change in width over the
 * columns. Sorting is not done here: a click, a menu command or a restored layout becomes a
 * WM_NOTIFY to the parent, and SetSortColumn later moves the mark. The list is reached through the
 * owner pointer, which may be null; repainting, searching and passing on the focus then do
 * nothing.
 */
#include "ui/controls/PListHeader.h"

#include "platform/gui/PaintDC.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "system/MessageBox.h"
#include "ui/controls/ListContext.h"
#include "ui/controls/PList.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Stored widths from outside (a layout text) are kept within this range, so that the sums of
// the layout cannot overflow.
constexpr int kMaxStoredWidth = 32767;

// A parent that is null or not a CPDialog gives a null cast, so both cases end at the library's
// default colour.
COLORREF PanelColourOf(CWnd* parent)
{
    if (auto* dialog = dynamic_cast<CPDialog*>(parent))
        return dialog->GetPanelColor();
    return DialogLibrary().defaultBackgroundColour;
}

COLORREF TextColourOf(CWnd* parent)
{
    if (auto* dialog = dynamic_cast<CPDialog*>(parent))
        return dialog->textColour == kColorNotSet ? DialogLibrary().defaultTextColour : dialog->textColour;
    return DialogLibrary().defaultTextColour;
}

// Draws one connected line through the points. LineTo leaves out its end pixel, which is why
// callers give a last point one pixel beyond the place where the line should stop.
void Line(CDC* dc, COLORREF colour, std::initializer_list<POINT> points)
{
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    bool first = true;
    for (POINT p : points)
    {
        if (first)
            dc->MoveTo(p.x, p.y);
        else
            dc->LineTo(p.x, p.y);
        first = false;
    }
    // The pen must leave the device context before its destructor runs, since GDI does not delete
    // a selected object.
    dc->SelectObject(old);
}

// The sort mark, with magenta transparent.
void DrawSortMark(CDC* dc, UINT id, int x, int y)
{
    CBitmap bitmap;
    if (!LoadBitmapResource(bitmap, id))
        return;
    const CBitmapBits* bits = bitmap.GetBits();
    if (!bits)
        return;
    for (int row = 0; row < bits->height; ++row)
        for (int col = 0; col < bits->width; ++col)
        {
            // The stored pixel has red in bits 16 to 23 and blue in the low byte, while a COLORREF
            // has red lowest, so the channels are taken apart and put together again.
            uint32_t p = bits->pixels[static_cast<size_t>(row * bits->width + col)] & 0xFFFFFF;
            if (p == 0xFF00FF)
                continue;
            dc->SetPixel(x + col, y + row, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
}

// The fallback of 8 by 7 keeps the title layout working when the bitmap cannot be loaded;
// DrawSortMark then draws nothing in that place.
CSize SortMarkSize(UINT id)
{
    CBitmap bitmap;
    if (!LoadBitmapResource(bitmap, id))
        return CSize(8, 7);
    return bitmap.GetBitmapDimension();
}

int ClampWidth(int w)
{
    return std::clamp(w, 0, kMaxStoredWidth);
}

} // namespace

// ---- CPColumn ---------------------------------------------------------------------------------

CPColumn::CPColumn(const char* t) : title(t ? t : "") {}

// Puts the layout and sort values back to their defaults but leaves title and text2 alone. A
// storedWidth of -1 means that no width is stored.
int CPColumn::Reset()
{
    sortable = 1;
    valueType = 1;
    rect = RECT{0, 0, 0, 0};
    percent = 0;
    stretch = 1;
    sortDirection = 0;
    alignment = 0;
    storedWidth = -1;
    return 1;
}

// The width is rounded down and the product is formed in 64 bits. For an area 294 wide, 30 percent
// gives 88; the pixels lost this way go to the last column in RecalcLayout.
int CPColumn::PlaceByPercent(const RECT& area, int left)
{
    rect.left = left;
    rect.top = area.top;
    int width = static_cast<int>(static_cast<long long>(area.right - area.left) * percent / 100);
    rect.right = left + width;
    rect.bottom = area.bottom;
    return width;
}

// Keeps the present width, changed by grow, at a new left edge; top and bottom stay as they are.
int CPColumn::MoveTo(int left, int grow)
{
    int width = rect.right - rect.left + grow;
    rect.left = left;
    rect.right = left + width;
    return width;
}

int CPColumn::Place(int left, int width)
{
    rect.left = left;
    rect.right = left + width;
    return width;
}

// The edges are tested before the body and without regard to y. A column from 100 to 200 answers
// left edge at 100 and 101, right edge at 198 to 200, and column in between. As the next column
// starts at 201, a border can be gripped over five pixels, 198 to 202.
int CPColumn::HitTest(int x, int y) const
{
    if (x >= rect.left && x <= rect.left + 1)
        return kHitLeftEdge;
    if (x >= rect.right - 2 && x <= rect.right)
        return kHitRightEdge;
    if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
        return kHitColumn;
    return 0;
}

// Paints background, raised frame, title and sort mark, and returns the right edge so that OnPaint
// can stop at the first column reaching past the window.
int CPColumn::Draw(CDC* dc, int index, CFont* titleFont, bool withSortMark, bool flat, bool noEllipsis, CWnd* parent)
{
    COLORREF back = PanelColourOf(parent);
    COLORREF text = TextColourOf(parent);
    dc->FillSolidRect(&rect, back);
    if (!flat)
    {
        Line(dc, GetSysColor(COLOR_BTNHIGHLIGHT), {{rect.left, rect.bottom - 1}, {rect.left, rect.top}, {rect.right, rect.top}});
        Line(dc, GetSysColor(COLOR_BTNSHADOW),
             {{rect.left + 1, rect.bottom - 1}, {rect.right - 1, rect.bottom - 1}, {rect.right - 1, rect.top - 1}});
        // These lines lie on rect.right and rect.bottom, just outside the filled area: in the
        // one-pixel gap before the next column and in the bottom row that LayoutArea leaves free.
        Line(dc, GetSysColor(COLOR_3DDKSHADOW), {{rect.left, rect.bottom}, {rect.right, rect.bottom}, {rect.right, rect.top - 1}});
    }
    RECT t = rect;
    t.top += 3;
    t.bottom -= 3;
    // In a flat header the first title starts flush with the left edge; the others get the same
    // inset of 3 as on the right.
    if (!(flat && index == 0))
        t.left += 3;
    t.right -= 3;
    CFont* old = titleFont && titleFont->GetSafeHandle() ? dc->SelectObject(titleFont) : nullptr;
    bool mark = withSortMark && sortable && sortDirection != 0;
    UINT markId = sortDirection > 0 ? kSortMarkAscending : kSortMarkDescending;
    CSize markSize = mark ? SortMarkSize(markId) : CSize(0, 0);
    if (mark)
    {
        // DrawText takes an ampersand as a prefix and does not show it, so the width is measured
        // without ampersands. The title gets its own width plus 1, or less if the mark would not
        // fit. With the column from 0 to 100, a left inset of 3 and a mark 8 wide, the limit is
        // 100 - 8 - 3 - 13 = 76: the text ends at 79 and the mark covers 90 to 98, two pixels
        // before the edge.
        CSize extent = dc->GetTextExtent(StripAmpersands(title));
        int room = std::min(static_cast<int>(extent.cx) + 1, static_cast<int>(rect.right - markSize.cx - t.left - 13));
        t.right = t.left + room;
    }
    // The alignment goes into the format as it is, so it has to be a DT_ alignment value.
    UINT format = DT_SINGLELINE | DT_VCENTER | static_cast<UINT>(alignment);
    if (!noEllipsis)
        format |= DT_END_ELLIPSIS;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(text);
    dc->DrawText(title, &t, format);
    if (mark)
    {
        int y = t.top + (t.bottom - t.top - markSize.cy) / 2;
        DrawSortMark(dc, markId, t.right + 11, y);
    }
    if (old)
        dc->SelectObject(old);
    return rect.right;
}

// ---- CPListHeader -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPListHeader, CWnd)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CPListHeader::CPListHeader(const CPColumnDef* defs)
    : reservedRight(GetSystemMetrics(SM_CXVSCROLL) + 5), definition(defs)
{
}

// The window goes while this object is still a full CPListHeader, so messages sent during its
// destruction meet a valid object.
CPListHeader::~CPListHeader()
{
    if (m_hWnd)
        DestroyWindow();
}

// Appends a column for each entry up to the one whose alignment is -1, which every definition
// table needs as its end mark. A null table is valid and adds nothing. stretchCount is counted
// here for RecalcLayout. Running out of memory gives false, and Create then makes no window.
bool CPListHeader::AddColumnsFromDefinition(const CPColumnDef* defs)
{
    sortColumn = 0;
    stretchCount = 0;
    BeginColumns();
    if (!defs)
        return true;
    try
    {
        for (const CPColumnDef* d = defs; d->alignment != -1; ++d)
        {
            auto c = std::make_unique<CPColumn>();
            c->alignment = d->alignment;
            c->percent = d->percent;
            c->stretch = d->stretch;
            if (d->stretch)
                ++stretchCount;
            c->sortable = d->sortable;
            if (d->title)
                c->title = d->title;
            if (d->text2)
                c->text2 = d->text2;
            // A value type of 0 in the table means not given, and the column keeps its default.
            if (d->valueType)
                c->valueType = d->valueType;
            columns.push_back(std::move(c));
        }
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

// The columns come before the window, so a size message sent during creation already finds them.
// The percentage layout follows once the window has its client area.
BOOL CPListHeader::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!AddColumnsFromDefinition(definition))
        return FALSE;
    ListControlsContext().headerClassRegistered = true;
    if (!CWnd::Create(kListHeaderClassName, "", style, rect, parent, id))
        return FALSE;
    // Width changes count from the width the header is made with.
    lastWidth = rect.right - rect.left;
    RecalcLayout(-1);
    LOGFONT lf;
    // A positive lfHeight is a cell height: a strip 22 high gets a 15 pixel font, and 13 for the
    // sort column with kListSmallSortFont.
    lf.lfHeight = (rect.bottom - rect.top) - 7;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
    if (flags & kListSmallSortFont)
        lf.lfHeight -= 2;
    sortFont.DeleteObject();
    sortFont.CreateFontIndirect(&lf);
    return TRUE;
}

// Puts the header in the place of a dialog control, taking over its id, position, width and text.
// The text holds the tab-separated titles; the height comes from the list's font and not from the
// control.
BOOL CPListHeader::ReplaceDialogItem(int id, CWnd* parent)
{
    CWnd* item = parent ? parent->GetDlgItem(id) : nullptr;
    if (!item)
        return FALSE;
    RECT r;
    item->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    // Rectangle, text and the sibling before it in the window order must all be read before
    // DestroyWindow, as they cannot be asked for afterwards.
    CWnd* previous = item->GetWindow(GW_HWNDPREV);
    HWND previousHandle = previous ? previous->m_hWnd : nullptr;
    CString text;
    item->GetWindowText(text);
    item->DestroyWindow();
    r.bottom = r.top + GetHeaderHeight();
    if (!Create(WS_CHILD | WS_VISIBLE, r, parent, static_cast<UINT>(id)))
        return FALSE;
    SetTitles(text);
    // The window order of siblings is also the tab order, so the header goes back behind the same
    // sibling. Without one, the null places it first.
    CWnd* after = previousHandle ? CWnd::FromHandle(previousHandle) : nullptr;
    SetWindowPos(after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// Titles are matched to columns by position, so the columns must exist already. The whole text is
// also kept as the window text.
void CPListHeader::SetTitles(const char* titles)
{
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i]->title = GetField(titles, static_cast<int>(i), '\t');
    if (m_hWnd)
        SetWindowText(titles ? titles : "");
}

// A font made by character height has a negative lfHeight, so the subtraction adds it: -13 gives a
// strip of 24. Without a list window or font the result is 22, the same as for -11.
int CPListHeader::GetHeaderHeight()
{
    CWnd* list = owner ? owner->GetListWnd() : nullptr;
    CFont* f = list && list->m_hWnd ? list->GetFont() : nullptr;
    LOGFONT lf;
    if (!f || !f->GetSafeHandle() || !f->GetLogFont(&lf))
        return 22;
    return 11 - lf.lfHeight;
}

// Returns the index of the new column. It is not placed here: it has the given rectangle, or its
// initial one, until the next RecalcLayout.
int CPListHeader::AddColumn(const char* title, int alignment, int stretch, int sortable, int percent, const RECT* rect)
{
    auto c = std::make_unique<CPColumn>(title);
    c->alignment = alignment;
    c->stretch = stretch;
    c->sortable = sortable;
    c->percent = percent;
    if (rect)
        c->rect = *rect;
    columns.push_back(std::move(c));
    return static_cast<int>(columns.size()) - 1;
}

int CPListHeader::AddColumn(const char* title)
{
    columns.push_back(std::make_unique<CPColumn>(title));
    return static_cast<int>(columns.size()) - 1;
}

// The columns behind the removed one move down by one index. Pointers to the remaining columns
// stay valid, because the vector holds owning pointers and not the objects; the pointer to the
// removed column does not.
bool CPListHeader::RemoveColumn(int col)
{
    if (col < 0 || col >= GetColumnCount())
        return false;
    columns.erase(columns.begin() + col);
    BeginColumns();
    return true;
}

void CPListHeader::RemoveAllColumns()
{
    columns.clear();
    BeginColumns();
}

// Null for any index out of range, which callers rely on: a sortColumn or menuColumn of -1 simply
// finds no column. The header keeps ownership.
CPColumn* CPListHeader::GetColumn(int col) const
{
    if (col < 0 || col >= GetColumnCount())
        return nullptr;
    return columns[static_cast<size_t>(col)].get();
}

RECT CPListHeader::GetColumnRect(int col) const
{
    CPColumn* c = GetColumn(col);
    return c ? c->rect : RECT{0, 0, 0, 0};
}

// Steps through the columns with a cursor kept in the header, so two walks cannot run at the same
// time. At the end the caller's pointer is left unchanged.
bool CPListHeader::NextColumn(CPColumn*& column)
{
    if (columnCursor >= columns.size())
        return false;
    column = columns[columnCursor++].get();
    return true;
}

// The area for columns inside the two frame lines, without the part reserved at the right. cut
// takes away further pixels for the gaps between columns. A client width of 320 with 22 reserved
// gives 2 to 298, and 2 to 296 for the two gaps of three columns.
RECT CPListHeader::LayoutArea(int cut) const
{
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    RECT area = client;
    area.top += 2;
    area.bottom -= 1;
    area.left += 2;
    area.right = client.right - reservedRight - cut;
    return area;
}

// A width of -1 asks for the percentage layout and switches automatic widths on. Otherwise width
// is the new window width, and its difference from lastWidth is shared out, so lastWidth must
// still hold the old value.
void CPListHeader::RecalcLayout(int width)
{
    int n = GetColumnCount();
    if (n == 0)
        return;
    RECT area = LayoutArea(n - 1);
    bool fromPercent = autoWidths || width == -1;
    if (fromPercent)
    {
        // In an area from 2 to 296, columns of 50, 30 and 20 percent become 147, 88 and 58 wide
        // and lie at 2-149, 150-238 and 239-297. The last one is pulled to 298 below, which takes
        // up the rounding loss.
        int x = area.left;
        for (auto& c : columns)
        {
            c->PlaceByPercent(area, x);
            c->storedWidth = -1;
            x = c->rect.right + 1;
        }
    }
    else
    {
        // The change goes to the stretch columns, or to all columns if there are none. The first r
        // takers get one pixel more, so nothing is lost: a change of 7 over three takers gives 3,
        // 2 and 2, and one of -7 gives -3, -2 and -2.
        long long d = static_cast<long long>(width) - lastWidth;
        int takers = stretchCount > 0 ? stretchCount : n;
        long long magnitude = d < 0 ? -d : d;
        long long q = magnitude / takers;
        long long r = magnitude % takers;
        int x = area.left;
        int taken = 0;
        for (auto& c : columns)
        {
            bool takes = stretchCount > 0 ? c->stretch != 0 : true;
            long long grow = 0;
            if (takes)
            {
                grow = q + (taken < r ? 1 : 0);
                ++taken;
                if (d < 0)
                    grow = -grow;
            }
            // A shrinking window can push a width below zero here; NormalizeColumns raises it
            // again.
            int w = static_cast<int>(std::clamp<long long>(c->Width() + grow, -kMaxStoredWidth, kMaxStoredWidth));
            c->Place(x, w);
            c->rect.top = area.top;
            c->rect.bottom = area.bottom;
            x = c->rect.right + 1;
        }
    }
    area.right = LayoutArea(0).right;
    if (fromPercent)
    {
        columns.back()->rect.right = area.right;
        columnsRight = area.right;
        autoWidths = 1;
    }
    NormalizeColumns(area);
}

// Raises columns that are too narrow to the minimum width and takes the added pixels from wider
// ones. With a minimum of 10, a fixed column of 4 and stretch columns of 50 and 30, the deficit of
// 6 is taken in turns and leaves 10, 47 and 27. If no column is too narrow, nothing is moved.
void CPListHeader::NormalizeColumns(const RECT& area)
{
    int minWidth = GetMinColumnWidth();
    long long deficit = 0;
    for (auto& c : columns)
        if (c->Width() < minWidth)
        {
            deficit += minWidth - c->Width();
            c->rect.right = c->rect.left + minWidth;
        }
    if (deficit == 0)
        return;
    // Taken back one pixel at a time, first from the stretch columns, then from the others.
    for (int pass = 0; pass < 2 && deficit > 0; ++pass)
    {
        bool took = true;
        // A round in which no column could give a pixel ends the pass; otherwise the loop would
        // never end when all are at the minimum and a deficit remains.
        while (took && deficit > 0)
        {
            took = false;
            for (auto& c : columns)
            {
                if (deficit == 0)
                    break;
                bool eligible = pass == 0 ? c->stretch != 0 : c->stretch == 0;
                if (eligible && c->Width() > minWidth)
                {
                    --c->rect.right;
                    --deficit;
                    took = true;
                }
            }
        }
    }
    int x = area.left;
    for (auto& c : columns)
    {
        int w = c->Width();
        c->Place(x, w);
        x = c->rect.right + 1;
    }
    if (!columns.empty())
        columns.back()->rect.right = area.right;
}

// Writes count, sort column and direction, then the widths unless they are automatic: "3;1;-1" or
// "3;1;-1;80;120;60". ParseListLayoutText reads the same form.
CString CPListHeader::GetLayoutText() const
{
    CString text;
    const CPColumn* sorted = GetColumn(sortColumn);
    text.Format("%d;%d;%d", GetColumnCount(), sortColumn, sorted ? sorted->sortDirection : 0);
    if (!autoWidths)
        for (const auto& c : columns)
        {
            CString w;
            // The stored width is preferred because resizing changes the rectangles but not
            // storedWidth, so saving in a small window does not lose the width that was set.
            w.Format(";%d", c->storedWidth != -1 ? c->storedWidth : c->Width());
            text += w;
        }
    return text;
}

// Refuses an empty text or one made for another number of columns and then leaves out untouched.
// Exactly three fields mean automatic widths; "3;1;-1;80;120;60" has six and gives three widths.
bool ParseListLayoutText(const char* text, int columnCount, CListLayoutText& out)
{
    if (!text || !*text)
        return false;
    int fields = CountFields(text, ';', true);
    int n = std::atoi(GetField(text, 0, ';'));
    if (n == 0 || n != columnCount)
        return false;
    out.count = n;
    out.sortColumn = std::atoi(GetField(text, 1, ';'));
    out.direction = std::atoi(GetField(text, 2, ';'));
    out.autoWidths = fields == 3;
    out.widths.clear();
    if (fields > 3)
        for (int j = 0; j < n; ++j)
            out.widths.push_back(ClampWidth(std::atoi(GetField(text, j + 3, ';'))));
    return true;
}

// Applies a saved layout to the present window. Text that does not fit the columns changes
// nothing, not even the sort.
void CPListHeader::SetLayoutText(const CString& text)
{
    CListLayoutText layout;
    if (!ParseListLayoutText(text, GetColumnCount(), layout))
        return;
    int n = layout.count;
    autoWidths = layout.autoWidths ? 1 : 0;
    if (!layout.widths.empty())
    {
        for (int j = 0; j < n; ++j)
            columns[static_cast<size_t>(j)]->storedWidth = layout.widths[static_cast<size_t>(j)];
        RECT area = LayoutArea(n - 1);
        long long fixed = 0;
        long long all = 0;
        for (const auto& c : columns)
        {
            all += c->storedWidth;
            if (!c->stretch)
                fixed += c->storedWidth;
        }
        int x = area.left;
        // Fixed columns keep their stored width and the stretch columns share the rest in
        // proportion, rounded to the nearest pixel. With 80 fixed, 120 and 60 stretching and an
        // area of 300, the room is 220 and the two become 147 and 73. Their stored widths stay 120
        // and 60. If the fixed columns need more than the area, the room is negative, hence the
        // clamp and NormalizeColumns.
        long long room = static_cast<long long>(area.right - area.left) - fixed;
        long long stretchSum = all - fixed;
        for (auto& c : columns)
        {
            long long w = c->storedWidth;
            if (c->stretch && stretchSum > 0)
                w = (w * room + stretchSum / 2) / stretchSum;
            c->Place(x, static_cast<int>(std::clamp<long long>(w, -kMaxStoredWidth, kMaxStoredWidth)));
            c->rect.top = area.top;
            c->rect.bottom = area.bottom;
            x = c->rect.right + 1;
        }
    }
    NormalizeColumns(LayoutArea(0));
    RequestSort(layout.sortColumn, layout.direction);
}

// Moves the mark without sorting any rows. The old column's direction is cleared first, so that it
// does not keep a direction from an earlier sort.
void CPListHeader::SetSortColumn(int col, bool descending)
{
    if (col != sortColumn)
    {
        if (CPColumn* old = GetColumn(sortColumn))
            old->sortDirection = 0;
        sortColumn = col;
    }
    if (CPColumn* c = GetColumn(col))
        c->sortDirection = descending ? -1 : 1;
    if (m_hWnd)
        Invalidate();
}

// Asks the parent to sort, first in the name of the header and then, if the list has a window, in
// the name of the list, so a parent may handle either sender. SendMessage returns after the
// handling, so the notification can live on the stack. Any direction but -1 means ascending.
// Returns the sort column as it stands afterwards, or -1 for an invalid column.
int CPListHeader::RequestSort(int col, int direction)
{
    CPColumn* c = GetColumn(col);
    if (!c)
        return -1;
    CWnd* parent = m_hWnd ? GetParent() : nullptr;
    CPListSortNotify notify;
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = static_cast<UINT_PTR>(m_hWnd ? GetDlgCtrlID() : 0);
    notify.hdr.code = kListSortRequest;
    notify.column = col;
    notify.descending = direction == -1 ? 1 : 0;
    notify.pColumn = c;
    if (parent)
        parent->SendMessage(WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
    CWnd* list = owner ? owner->GetListWnd() : nullptr;
    if (parent && list && list->m_hWnd)
    {
        notify.hdr.hwndFrom = list->m_hWnd;
        notify.hdr.idFrom = static_cast<UINT_PTR>(list->GetDlgCtrlID());
        parent->SendMessage(WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
    }
    return sortColumn;
}

void CPListHeader::RequestSortAgain(int col)
{
    if (CPColumn* c = GetColumn(col))
        RequestSort(col, c->sortDirection);
}

// Opens the search popup over the middle of the title, in screen coordinates. A col of -1 means
// the sort column; false comes back if that is not set either. The opener is a replaceable
// function, and without one there is just a beep.
bool CPListHeader::StartSearch(int col, char initial)
{
    if (!owner)
        return false;
    if (col == -1)
        col = sortColumn;
    CPColumn* c = GetColumn(col);
    if (col == -1 || !c)
        return false;
    ColumnSearchOpener open = GetColumnSearchOpener();
    if (!open)
    {
        MessageBeep(MB_OK);
        return false;
    }
    RECT r = c->rect;
    ClientToScreen(&r);
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The cast through unsigned char keeps characters above 127 from turning negative.
    return open(this, owner, col, centre, StripAmpersands(c->title), static_cast<unsigned char>(initial));
}

void CPListHeader::InvalidateColumn(int col, bool erase)
{
    if (CPColumn* c = GetColumn(col); c && m_hWnd)
        InvalidateRect(&c->rect, erase);
}

// Makes own fonts from the descriptions, so the caller's fonts are not held. A null argument
// leaves that font as it is.
void CPListHeader::SetFonts(const CFont* titleFont, const CFont* sortColumnFont)
{
    LOGFONT lf;
    if (titleFont && titleFont->GetLogFont(&lf))
    {
        font.DeleteObject();
        font.CreateFontIndirect(&lf);
    }
    if (sortColumnFont && sortColumnFont->GetLogFont(&lf))
    {
        sortFont.DeleteObject();
        sortFont.CreateFontIndirect(&lf);
    }
}

// Packs the kind of hit into the bits from 16 up and the column index into the low 16, or returns
// -1 for no hit. Callers must test for a negative value before taking it apart.
LRESULT CPListHeader::HitTest(int x, int y) const
{
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    if (x < client.left || x >= client.right || y < client.top || y >= client.bottom || columns.empty())
        return -1;
    for (size_t i = 0; i < columns.size(); ++i)
        if (int kind = columns[i]->HitTest(x, y))
            return (static_cast<LRESULT>(kind) << 16) | static_cast<LRESULT>(i);
    return -1;
}

// Just the borders between two columns can be dragged: the left edge of the first column and the
// right edge of the last have no neighbour to trade width with.
bool CPListHeader::IsDraggableBorder(LRESULT hit) const
{
    if (hit < 0 || (flags & kListFlatHeader))
        return false;
    int kind = static_cast<int>(hit >> 16);
    int col = static_cast<int>(hit & 0xFFFF);
    if (kind == kHitLeftEdge)
        return col > 0;
    if (kind == kHitRightEdge)
        return col < GetColumnCount() - 1;
    return false;
}

void CPListHeader::DrawTrackLine(bool show, int x)
{
    if (!owner)
        return;
    // The line is shown by the painting of the header and the list; here only its place is kept.
    trackX = show ? x : -1;
    Invalidate();
    InvalidateListAndFooter();
}

void CPListHeader::InvalidateListAndFooter()
{
    if (!owner)
        return;
    owner->InvalidateList(true);
    owner->InvalidateFooter();
}

LRESULT CPListHeader::OnEraseBkgnd(WPARAM wParam, LPARAM)
{
    CDC dc;
    dc.Attach(reinterpret_cast<HDC>(wParam));
    RECT r;
    GetClientRect(&r);
    if (!(flags & kListFlatHeader) && owner)
        r.bottom -= 2;
    if (dc.GetSafeHdc())
        dc.FillSolidRect(&r, PanelColourOf(GetParent()));
    // The device context belongs to the sender of the message; without Detach the destructor of dc
    // would delete it.
    dc.Detach();
    return 1;
}

void CPListHeader::OnPaint()
{
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    RECT back = client;
    if (!(flags & kListFlatHeader) && owner)
        back.bottom -= 2;
    dc.FillSolidRect(&back, PanelColourOf(GetParent()));
    bool flat = (flags & kListFlatHeader) != 0;
    if (!flat)
    {
        int right = client.right - reservedRight;
        int bottom = client.bottom - 1;
        Line(&dc, GetSysColor(COLOR_BTNSHADOW), {{client.left, bottom}, {client.left, client.top}, {right + 1, client.top}});
        Line(&dc, GetSysColor(COLOR_3DDKSHADOW), {{client.left + 1, bottom}, {client.left + 1, client.top + 1}, {right, client.top + 1}});
        Line(&dc, GetSysColor(COLOR_3DDKSHADOW), {{client.left + 2, bottom}, {right, bottom}, {right, client.top}});
    }
    for (size_t i = 0; i < columns.size(); ++i)
    {
        int index = static_cast<int>(i);
        // The column rectangles run from left to right, so once one ends beyond the window the
        // rest need no drawing.
        int right = columns[i]->Draw(&dc, index, index == sortColumn ? &sortFont : &font, index == sortColumn, flat,
                                     (flags & kListNoEllipsis) != 0, GetParent());
        if (right > client.right)
            break;
    }
    if (trackX >= 0)
    {
        RECT line{trackX, client.top, trackX + 1, client.bottom};
        dc.FillSolidRect(&line, RGB(0, 0, 0));
    }
}

void CPListHeader::OnSize(UINT, int cx, int)
{
    // The layout compares cx with the old lastWidth, so the order matters: updated first, the
    // difference would be 0 and the columns would not follow the window.
    RecalcLayout(cx);
    lastWidth = cx;
}

void CPListHeader::OnLButtonDown(UINT, CPoint point)
{
    LRESULT hit = HitTest(point.x, point.y);
    if (hit < 0)
        return;
    int kind = static_cast<int>(hit >> 16);
    int col = static_cast<int>(hit & 0xFFFF);
    CPColumn* c = GetColumn(col);
    if (kind == kHitColumn)
    {
        // A second click on an ascending column asks for descending; an unsorted or descending one
        // becomes ascending.
        if (c->sortable)
            RequestSort(col, c->sortDirection == 1 ? -1 : 1);
        else
            MessageBeep(MB_OK);
        return;
    }
    if (!IsDraggableBorder(hit))
        return;
    // The same border can be hit as the right edge of one column or the left edge of the next;
    // both are reduced to the pair beside it.
    int leftCol = kind == kHitLeftEdge ? col - 1 : col;
    int rightCol = leftCol + 1;
    SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    // With the capture, moves and the release of the button arrive here even when the mouse has
    // left the strip.
    SetCapture();
    tracking = 1;
    trackColumn = col;
    trackKind = kind;
    // Each of the two columns keeps at least about 5 pixels. For columns 100-200 and 201-280 the
    // line can go from 105 to 275.
    minX = GetColumn(leftCol)->rect.left + 5;
    maxX = GetColumn(rightCol)->rect.right - 5;
    // Two very narrow columns can give a maxX below minX, and std::clamp needs its bounds in
    // order, so the upper one is raised to minX.
    DrawTrackLine(true, std::clamp(static_cast<int>(point.x), minX, std::max(minX, maxX)));
}

void CPListHeader::OnMouseMove(UINT, CPoint point)
{
    if (flags & kListFlatHeader)
        return;
    if (tracking)
    {
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        DrawTrackLine(true, std::clamp(static_cast<int>(point.x), minX, std::max(minX, maxX)));
        return;
    }
    SetCursor(LoadCursor(nullptr, IsDraggableBorder(HitTest(point.x, point.y)) ? IDC_SIZEWE : IDC_ARROW));
}

void CPListHeader::OnLButtonUp(UINT, CPoint point)
{
    if (!tracking)
        return;
    if (GetCapture() == this)
        ReleaseCapture();
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // Just the two columns beside the border change, and the gap of one pixel stays. Dropped at
    // 150, columns 100-200 and 201-280 become 100-150 and 151-280.
    int x = std::clamp(static_cast<int>(point.x), minX, std::max(minX, maxX));
    int leftCol = trackKind == kHitLeftEdge ? trackColumn - 1 : trackColumn;
    if (CPColumn* l = GetColumn(leftCol))
        l->rect.right = x;
    if (CPColumn* r = GetColumn(leftCol + 1))
        r->rect.left = x + 1;
    tracking = 0;
    DrawTrackLine(false, 0);
    trackColumn = -1;
    trackKind = -1;
    // From here on the widths are the user's: a resize spreads its difference instead of using
    // percentages, and GetLayoutText writes the widths out.
    autoWidths = 0;
    for (auto& c : columns)
        c->storedWidth = c->Width();
}

void CPListHeader::OnRButtonDown(UINT, CPoint point)
{
    CRButtonMenu* menu = GetRButtonMenu(this, point.x, point.y);
    LRESULT hit = HitTest(point.x, point.y);
    if (!menu || hit < 0 || noMenu)
        return;
    // The choice comes back later as a command without its column, so OnCommand takes the column
    // from here.
    menuColumn = static_cast<int>(hit & 0xFFFF);
    CPColumn* c = GetColumn(menuColumn);
    if (c->sortable)
    {
        menu->AddItem(LoadResString(601), kHeaderSortAscending, true, this, c->sortDirection == 1 ? MF_CHECKED : 0);
        menu->AddItem(LoadResString(602), kHeaderSortDescending, true, this, c->sortDirection == -1 ? MF_CHECKED : 0);
        if (!(flags & kListNoSearch))
        {
            if (menu->HasItems())
                menu->AddSeparator();
            menu->AddItem(StrFormatRes1(603, StripAmpersands(c->title)), kHeaderSearch, true, this);
        }
        if (menu->HasItems())
            menu->AddSeparator();
    }
    menu->AddItem(LoadResString(604), kHeaderResetWidths, autoWidths == 0, this);
    if (menu->HasItems())
        menu->TrackMenu();
}

// The strip does not keep the focus, so keys go on reaching the list.
void CPListHeader::OnSetFocus(CWnd*)
{
    if (owner)
        owner->SetListFocus();
}

BOOL CPListHeader::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    // The range test relies on the sort-ascending id being the lowest and the reset id the highest
    // of the menu commands. Other commands go to the base class.
    if (id < kHeaderSortAscending || id > kHeaderResetWidths || !owner)
        return CWnd::OnCommand(wParam, lParam);
    CPColumn* c = GetColumn(menuColumn);
    switch (id)
    {
    case kHeaderSortAscending:
    case kHeaderSortDescending:
        // The column is checked again, since the columns may have changed since the menu was
        // opened.
        if (c && c->sortable)
            RequestSort(menuColumn, id == kHeaderSortAscending ? 1 : -1);
        else
            MessageBeep(MB_OK);
        break;
    case kHeaderSearch: StartSearch(menuColumn, 0); break;
    case kHeaderResetWidths:
        // Automatic widths already follow the percentages. Otherwise the layout with -1 also
        // clears the stored widths, and list and footer are repainted because their cells use the
        // same columns.
        if (!autoWidths)
        {
            RecalcLayout(-1);
            Invalidate();
            InvalidateListAndFooter();
        }
        break;
    default: break;
    }
    return TRUE;
}

// ---- CPListFooter -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPListFooter, CWnd)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CPListFooter::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // A window of the library's own that paints itself; the system's static would be drawn by
    // the toolkit and never show the owner's texts.
    return CWnd::Create("PListFooter", "", style, rect, parent, id);
}

LRESULT CPListFooter::OnEraseBkgnd(WPARAM wParam, LPARAM)
{
    if (!owner)
        return Default();
    CDC dc;
    dc.Attach(reinterpret_cast<HDC>(wParam));
    RECT r;
    GetClientRect(&r);
    if (dc.GetSafeHdc())
        dc.FillSolidRect(&r, PanelColourOf(GetParent()));
    dc.Detach();
    return 1;
}

// Prepares background, font and text colour, then leaves the texts to the owner's virtual
// DrawFooter, so a list class can change them. Without an owner just the background is painted.
void CPListFooter::OnPaint()
{
    CPaintDC dc(this);
    RECT r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, PanelColourOf(GetParent()));
    if (!owner)
        return;
    int saved = dc.SaveDC();
    LOGFONT lf;
    lf.lfHeight = (r.bottom - r.top) - 7;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    CFont f;
    f.CreateFontIndirect(&lf);
    dc.SelectObject(&f);
    dc.SetBkMode(TRANSPARENT);
    CWnd* parent = GetParent();
    // The colour is asked from the parent by message, so any parent that answers it can set it;
    // without a parent the text is black.
    dc.SetTextColor(parent ? static_cast<COLORREF>(parent->SendMessage(CPM_GETTEXTCOLOR, 0, 0)) : 0);
    owner->DrawFooter(&dc);
    // Puts the former font back before f is destroyed, which happens before dc ends; a font must
    // not be deleted while it is selected.
    dc.RestoreDC(saved);
}

// A resize by itself repaints at most the newly exposed part in a window without redraw styles,
// but the column texts may have moved, so the whole strip is drawn again.
void CPListFooter::OnSize(UINT, int, int)
{
    Invalidate();
}
