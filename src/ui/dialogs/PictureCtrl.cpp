/*
 * Paints a bitmap scaled to a box, either in its own child window or into a DC the caller
 * supplies. Attach swaps the dialog's placeholder for that window, LoadFromFile fills the picture,
 * and OnPaint lays the dialog's background before calling Draw. Draw works out the natural size in
 * the box's units and leaves shrinking and alignment to PlacePicture.
 */
#include "ui/dialogs/PictureCtrl.h"

#include "platform/gdi/DC.h"
#include "platform/gui/PaintDC.h"

#include <algorithm>

namespace
{
constexpr int kHimetricPerInch = 2540;
constexpr int kScreenPixelsPerInch = 96;
constexpr int kTwipsPerInch = 1440;

// value * numerator / denominator rounded to the nearest whole number, so that a size taken to
// hundredths of a millimetre and back keeps its pixels.
int ScaleBy(int value, int numerator, int denominator)
{
    if (denominator <= 0)
        return 0;
    // The 64-bit product prevents overflow: 1,000,000 * 2540 already exceeds an int. Half the
    // denominator is added with the product's sign, because division cuts towards zero. 100 pixels
    // become 2646 and return as 100; cutting would give 2645 and then 99.
    const int64_t product = static_cast<int64_t>(value) * numerator;
    return static_cast<int>((product + (product >= 0 ? denominator / 2 : -(denominator / 2))) / denominator);
}
}  // namespace

BEGIN_MESSAGE_MAP(CPPictureCtrl, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CRect PlacePicture(const RECT& box, CSize size, int alignment)
{
    const CRect b(box);
    int w = size.cx;
    int h = size.cy;
    // A picture without area yields an empty rectangle at the box's corner, which Draw skips.
    if (w <= 0 || h <= 0)
        return CRect(b.left, b.top, b.left, b.top);
    if (w > b.Width() || h > b.Height())
    {
        // The smaller ratio keeps both sides inside the box. A 400 x 100 picture in a 200 x 100
        // box is scaled by 0.5 to 200 x 50; with alignment 5 it then stands 25 below the top.
        const double scale = std::min(static_cast<double>(b.Width()) / w, static_cast<double>(b.Height()) / h);
        w = static_cast<int>(w * scale);
        h = static_cast<int>(h * scale);
    }
    int left = b.left;
    if ((alignment & 3) == 1)
        left = b.left + (b.Width() - w) / 2;
    else if ((alignment & 3) == 2)
        left = b.right - w;
    int top = b.top;
    if ((alignment & 12) == 4)
        top = b.top + (b.Height() - h) / 2;
    else if ((alignment & 12) == 8)
        top = b.bottom - h;
    return CRect(left, top, left + w, top + h);
}

bool CPPictureCtrl::Attach(CWnd* dialog)
{
    // The item is a placeholder: a window of our own, which paints itself, takes its place,
    // its rectangle and its id.
    CWnd* item = dialog ? dialog->GetDlgItem(kPictureItemId) : nullptr;
    // An existing window is kept, so a second call only renews the parent. The rectangle must be
    // read before the item is destroyed, and the item must go before its id is used again.
    if (item && !IsWindow())
    {
        CRect rect;
        item->GetWindowRect(&rect);
        dialog->ScreenToClient(&rect);
        const BOOL visible = item->IsWindowVisible();
        item->DestroyWindow();
        Create("PPictureCtrl", "", WS_CHILD | (visible ? WS_VISIBLE : 0), rect, dialog, kPictureItemId);
    }
    parent = dialog;
    return true;
}

bool CPPictureCtrl::LoadFromFile(const char* path)
{
    // The old picture goes first, so a failed load leaves the control empty and repainted rather
    // than showing the previous file.
    picture.reset();
    if (IsWindow())
        Invalidate(TRUE);
    if (!path || !*path)
        return false;
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->LoadFromFile(path))
        return false;
    picture = std::move(bitmap);
    if (IsWindow())
        Invalidate(TRUE);
    return true;
}

void CPPictureCtrl::Draw(CDC* dc, int drawAlignment, bool devicePixels, const RECT& box)
{
    if (!picture || !dc || !dc->m_hDC || !picture->GetBits())
        return;
    const CSize px = picture->GetBitmapDimension();
    // The natural size in hundredths of a millimetre, then in the box's units.
    const int w = ScaleBy(px.cx, kHimetricPerInch, kScreenPixelsPerInch);
    const int h = ScaleBy(px.cy, kHimetricPerInch, kScreenPixelsPerInch);
    CSize size;
    // 96 pixels make 2540 units, one inch: 1440 twips, or 600 pixels on a 600 dpi device. Box and
    // size must share a unit, or PlacePicture would compare unlike numbers.
    if (devicePixels)
        size = CSize(ScaleBy(w, dc->GetDeviceCaps(LOGPIXELSX), kHimetricPerInch),
                     ScaleBy(h, dc->GetDeviceCaps(LOGPIXELSY), kHimetricPerInch));
    else
        size = CSize(ScaleBy(w, kTwipsPerInch, kHimetricPerInch), ScaleBy(h, kTwipsPerInch, kHimetricPerInch));
    const CRect dest = PlacePicture(box, size, drawAlignment);
    if (!dest.IsRectEmpty())
        dc->m_hDC->DrawBitmap(dest, *picture->GetBits());
}

void CPPictureCtrl::OnPaint()
{
    // The paint DC is created even without a picture, since it marks the window as painted;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (parent && parent->IsWindow())
    {
        auto brush = reinterpret_cast<HBRUSH>(parent->SendMessage(
            WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(m_hWnd)));
        if (brush)
            dc.FillRect(&client, CBrush::FromHandle(brush));
    }
    Draw(&dc, alignment, true, client);
}
