/*
 * Paints the header band, caption box and search label of a page view onto a device context that
 * the caller supplies. Gradient colours and the divisor come from one settings object shared by
 * the whole program, so a change there shows at the next paint. The box and strip use fixed
 * colours. Each drawing function returns without painting when the context is null.
 */
#include "app/PageViewPainting.h"

#include "system/GradientFillHelper.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {

// GDI vertex colours have 16 bits per channel, so each 8-bit value moves to the high byte: 0xD7
// becomes 0xD700.
TRIVERTEX Corner(int x, int y, COLORREF c)
{
    TRIVERTEX v;
    v.x = x;
    v.y = y;
    v.Red = static_cast<COLOR16>(GetRValue(c) << 8);
    v.Green = static_cast<COLOR16>(GetGValue(c) << 8);
    v.Blue = static_cast<COLOR16>(GetBValue(c) << 8);
    return v;
}

} // namespace

CPageViewSettings& GetPageViewSettings()
{
    static CPageViewSettings settings;
    return settings;
}

void ResetPageViewSettings()
{
    // Assigns into the existing object, so references handed out earlier stay valid and see the
    // defaults.
    GetPageViewSettings() = CPageViewSettings();
}

void DrawHeaderGradient(CDC* dc, const CRect& header, int mainWindowWidth)
{
    if (!dc)
        return;
    const CPageViewSettings& s = GetPageViewSettings();
    // With a band from 0 to 1000 and a main window 1200 wide, c is 200, x0 is -200 and xe is 840;
    // divisor 2 puts xm at 320. A width of 0 or less means no extension to the left.
    int c = mainWindowWidth > 0 ? mainWindowWidth - header.Width() : 0;
    int x0 = header.left - c;
    int xe = header.right - 160;
    double divisor = s.gradientDivisor > 0 ? s.gradientDivisor : 2.0;
    int xm = x0 + static_cast<int>((xe - x0) / divisor);
    GradientFillHelper helper;
    TRIVERTEX first[2] = {Corner(x0, header.top, s.gradientStart), Corner(xm, header.bottom, s.gradientMiddle)};
    TRIVERTEX second[2] = {Corner(xm, header.top, s.gradientMiddle), Corner(xe, header.bottom, s.gradientEnd)};
    GRADIENT_RECT r;
    helper.FillRectGradient(dc->GetSafeHdc(), first, &r);
    helper.FillRectGradient(dc->GetSafeHdc(), second, &r);
}

CRect DrawCaptionBox(CDC* dc, const CRect& header, const char* caption, int dpiX)
{
    CRect box;
    if (!dc)
        return box;
    CString text(caption ? caption : "");
    CFont font;
    font.CreateFont(-MulDiv(16, dpiX, 72), 0, 0, 0, 200, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    int oldMode = dc->SetBkMode(TRANSPARENT);
    COLORREF oldColour = dc->SetTextColor(RGB(255, 255, 255));
    CFont* oldFont = dc->SelectObject(&font);
    // Measured only after the font is selected, since the extent depends on it.
    int textWidth = text.IsEmpty() ? 0 : dc->GetTextExtent(text).cx;
    // A long caption keeps a margin on both sides, so that it never runs up to the window's
    // edge; a short one is centred in the box of 160 pixels.
    const int margin = MulDiv(kCaptionTextMargin, dpiX, 96);
    // At 96 dpi a text of 200 pixels gives a box of 224, while one of 130 would need 154 and so
    // gets 160.
    int width = std::max(160, textWidth + 2 * margin);
    box = CRect(header.right - width, header.top, header.right, header.bottom - 1);
    dc->FillSolidRect(&box, kCaptionBoxColour);
    dc->FillSolidRect(box.left - kCaptionStripWidth, box.top, kCaptionStripWidth, box.Height(), kCaptionStripColour);
    CRect textRect = box;
    dc->DrawText(text, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The local font must be out of the context before its destructor deletes it.
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    return box;
}

void DrawSearchLabel(CDC* dc, const CRect& control, int labelBottom)
{
    if (!dc)
        return;
    CRect r(0, control.top + 2, control.left - 5, labelBottom);
    CString label = LoadResString(880);
    dc->DrawText(label, &r, DT_RIGHT | DT_SINGLELINE);
}
