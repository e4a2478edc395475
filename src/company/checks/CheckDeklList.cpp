/*
 * Draws the findings list's rows and hit-tests them, and paints the same type bitmaps in small
 * windows on a dialog. The row's text picks the bitmap, while the finding kept as item data
 * decides whether the text turns grey. The list's type column and CCheckTypeBitmap's paint handler
 * share DrawCheckTypeBitmap. A right click passes through RowAt and reaches the base class once
 * the selection is up to date.
 */
#include "company/checks/CheckDeklList.h"

#include "company/checks/Check.h"
#include "platform/gdi/DC.h"
#include "platform/gui/PaintDC.h"
#include "platform/gui/Resources.h"
#include "ui/dialogs/DialogHelpers.h"

#include <algorithm>

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kReadyGrey = RGB(128, 128, 128);
constexpr int kMarkGap = 3;
// The marks are 16 pixels high.
constexpr UINT kMarkRowHeight = 17;

bool EndsWithReadyMark(const CString& type)
{
    const CString mark(kCheckRowReadyMark);
    return type.GetLength() >= mark.GetLength() && type.Right(mark.GetLength()) == mark;
}

} // namespace

BEGIN_MESSAGE_MAP(CCheckDeklList, CPList)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

int DrawCheckTypeBitmap(CDC& dc, const char* name, int x, int y)
{
    HBITMAP handle = LoadBitmap(nullptr, name);
    if (!handle)
        return 0;
    CBitmap bitmap;
    bitmap.Attach(handle);
    GdiRelease(handle);
    const CSize size = bitmap.GetBitmapDimension();
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    DrawTransparentBitmap(&dc, x, y, size.cx, size.cy, &memory, kMagenta);
    memory.SelectObject(old);
    return size.cx;
}

CCheck* CCheckDeklList::FindingAt(int row)
{
    if (!GetSafeHwnd() || row < 0 || row >= GetCount())
        return nullptr;
    // The list box answers LB_ERR (-1) when it has no such item, so -1 must be refused like 0
    // before the cast to a pointer.
    const uintptr_t data = GetItemData(row);
    if (data == 0 || data == static_cast<uintptr_t>(-1))
        return nullptr;
    return reinterpret_cast<CCheck*>(data);
}

int CCheckDeklList::RowAt(CPoint point)
{
    if (!GetSafeHwnd())
        return -1;
    const int count = GetCount();
    // Only rows that can be on screen are tried: with top row 5 and 10 visible rows the scan ends
    // at 16, or at the last row if that comes first. An empty list gives -1 and the loop never
    // starts.
    const int last = std::min(count - 1, CListBox::GetTopIndex() + GetVisibleRowCount() + 1);
    for (int row = std::max(0, CListBox::GetTopIndex()); row <= last; ++row) {
        RECT r{0, 0, 0, 0};
        if (GetItemRect(row, &r) == LB_ERR)
            continue;
        if (point.y >= r.top && point.y < r.bottom && point.x >= r.left && point.x < r.right)
            return row;
    }
    return -1;
}

void CCheckDeklList::OnRButtonDown(UINT flags, CPoint point)
{
    const int row = RowAt(point);
    if (row >= 0 && row != GetCurSel()) {
        SetCurSel(row);
        // SetCurSel sends no selection notification by itself, so the change is announced here.
        NotifySelChange();
    }
    CPList::OnRButtonDown(flags, point);
}

void CCheckDeklList::MeasureItem(MEASUREITEMSTRUCT* item)
{
    CPList::MeasureItem(item);
    // The base class sets the height first; 13 is raised to 17, while 20 stays.
    if (item && item->itemHeight < kMarkRowHeight)
        item->itemHeight = kMarkRowHeight;
}

void CCheckDeklList::DrawColumnText(DRAWITEMSTRUCT* item, int col, RECT rect)
{
    const int row = static_cast<int>(item->itemID);
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const CCheck* finding = FindingAt(row);
    CDC dc;
    // The device context is borrowed from the draw request. Each path must detach it, or the CDC
    // destructor would delete it.
    dc.Attach(static_cast<HDC>(item->hDC));
    if (col == 1) {
        const CString type = GetItemText(row, 1);
        const char* name = type.Left(2) == "1." ? kCheckErrorBitmap : type.Left(2) == "2." ? kCheckWarningBitmap : nullptr;
        if (name) {
            const int width = DrawCheckTypeBitmap(dc, name, rect.left, rect.top);
            if (EndsWithReadyMark(type)) {
                RECT markRect = rect;
                // A bitmap 16 wide at left 100 puts "(K)" at 119, never beyond the column's right
                // edge.
                markRect.left = std::min<LONG>(rect.right, rect.left + width + kMarkGap);
                dc.DrawText("(K)", &markRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            }
        }
        dc.Detach();
        return;
    }
    // The colour is set on the device context itself, so it still holds after the detach, when the
    // base class draws the text.
    if (finding && finding->readyMarked && filter == 0 && !selected)
        dc.SetTextColor(kReadyGrey);
    dc.Detach();
    CPList::DrawColumnText(item, col, rect);
}

BEGIN_MESSAGE_MAP(CCheckTypeBitmap, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CCheckTypeBitmap::Attach(CWnd* dialog, int id)
{
    CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
    if (!item || IsWindow())
        return;
    CRect rect;
    item->GetWindowRect(&rect);
    dialog->ScreenToClient(&rect);
    const BOOL visible = item->IsWindowVisible();
    // Position and visibility are read before this, since the item is gone afterwards and the new
    // window takes over its id.
    item->DestroyWindow();
    Create("PCheckTypeBitmap", "", WS_CHILD | (visible ? WS_VISIBLE : 0), rect, dialog, id);
}

void CCheckTypeBitmap::OnPaint()
{
    CPaintDC dc(this);
    DrawCheckTypeBitmap(dc, m_bitmap, 0, 0);
}
