/*
 * Records drawing calls as CTestDCCall entries at the end of m_calls and answers capability
 * queries from the geometry given to the device. Make copies the selected font, pen and background
 * mode into a new entry; the drawing overrides add their geometry and replace the colour where
 * text or fill colour counts instead of the pen's. Entries are copies, so selecting another pen or
 * font later does not change what was logged. The log grows until ClearCalls empties it.
 */
#include "platform/gdi/TestDC.h"

// Colours are printed as the raw COLORREF, with red in the last two digits: RGB(255, 0, 0) reads
// 0000FF. A weight above 500 prints as bold, so 400 does not and 700 does.
CString CTestDCCall::ToString() const
{
    CString s;
    if (kind == "TextOut" || kind == "DrawText")
        s.Format("%s \"%s\" (%d,%d,%d,%d) 0x%X %s %d%s%s", kind.GetString(), text.GetString(), rect.left, rect.top,
                 rect.right, rect.bottom, flags, font.lfFaceName, static_cast<int>(font.lfHeight),
                 font.lfWeight > 500 ? " bold" : "", font.lfItalic ? " italic" : "");
    else if (kind == "LineTo")
        s.Format("LineTo (%d,%d)-(%d,%d) colour %06X style %u", from.x, from.y, to.x, to.y, colour, penStyle);
    else
        s.Format("%s (%d,%d,%d,%d) colour %06X", kind.GetString(), rect.left, rect.top, rect.right, rect.bottom, colour);
    return s;
}

CTestDeviceContext::CTestDeviceContext(int widthPx, int heightPx, int dpiX, int dpiY, int technology)
    : m_width(widthPx), m_height(heightPx), m_dpiX(dpiX), m_dpiY(dpiY), m_technology(technology)
{
    // DoTextOut measures its text for the logged rectangle, so the engine must be set before
    // anything is drawn.
    SetFontEngine(&GetFixedFontEngine());
}

int CTestDeviceContext::GetDeviceCaps(int index) const
{
    switch (index)
    {
    case TECHNOLOGY: return m_technology;
    // The physical offset is taken off both sides, while PHYSICALWIDTH keeps the full sheet: 11906
    // with an offset of 240 leaves 11426.
    case HORZRES: return m_width - 2 * m_offsetX;
    case VERTRES: return m_height - 2 * m_offsetY;
    // Pixels to millimetres at 25.4 to the inch, with both factors scaled by ten to stay in
    // integers: 11906 * 254 / 14400 rounds to 210.
    case HORZSIZE: return MulDiv(m_width - 2 * m_offsetX, 254, m_dpiX * 10);
    case VERTSIZE: return MulDiv(m_height - 2 * m_offsetY, 254, m_dpiY * 10);
    case LOGPIXELSX: return m_dpiX;
    case LOGPIXELSY: return m_dpiY;
    case PHYSICALWIDTH: return m_width;
    case PHYSICALHEIGHT: return m_height;
    case PHYSICALOFFSETX: return m_offsetX;
    case PHYSICALOFFSETY: return m_offsetY;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
    }
}

std::vector<CTestDCCall> CTestDeviceContext::CallsOf(const char* kind) const
{
    std::vector<CTestDCCall> r;
    for (const CTestDCCall& c : m_calls)
        if (c.kind == kind)
            r.push_back(c);
    return r;
}

// Starts with the pen's colour, which is right for lines and outlines; text, fill and pixel
// entries must overwrite it.
CTestDCCall CTestDeviceContext::Make(const char* kind) const
{
    CTestDCCall c;
    c.kind = kind;
    const State& s = CurrentState();
    c.font = s.font->font;
    c.bkMode = s.bkMode;
    c.penStyle = s.pen->pen.lopnStyle;
    c.penWidth = s.pen->pen.lopnWidth.x;
    c.colour = s.pen->pen.lopnColor;
    return c;
}

void CTestDeviceContext::OnDrawText(const char* text, int count, const RECT& rect, UINT format)
{
    CTestDCCall c = Make("DrawText");
    c.text = CString(text, count);
    c.rect = rect;
    c.flags = format;
    c.colour = CurrentState().textColor;
    m_calls.push_back(c);
}

void CTestDeviceContext::DoTextOut(int x, int y, UINT options, const RECT*, const char* text, int count, const int*)
{
    CTestDCCall c = Make("TextOut");
    c.text = CString(text, count);
    CSize ext = GetTextExtent(text, count);
    // The position passed in becomes the top left corner, whatever the text alignment; the other
    // two edges come from the measured extent.
    c.rect = CRect(x, y, EdgeOf(x, ext.cx), EdgeOf(y, ext.cy));
    c.flags = options;
    c.colour = CurrentState().textColor;
    m_calls.push_back(c);
}

void CTestDeviceContext::DoLineTo(CPoint from, CPoint to)
{
    CTestDCCall c = Make("LineTo");
    c.from = from;
    c.to = to;
    m_calls.push_back(c);
}

void CTestDeviceContext::DoRectangle(const RECT& rect)
{
    CTestDCCall c = Make("Rectangle");
    c.rect = rect;
    m_calls.push_back(c);
}

void CTestDeviceContext::DoEllipse(const RECT& rect)
{
    CTestDCCall c = Make("Ellipse");
    c.rect = rect;
    m_calls.push_back(c);
}

void CTestDeviceContext::DoPolyline(const POINT* points, int count, bool closed)
{
    CTestDCCall c = Make(closed ? "Polygon" : "Polyline");
    c.points = count;
    // Only the end points and the count are kept. Needs at least one point, since the last is read
    // at count - 1.
    c.from = points[0];
    c.to = points[count - 1];
    m_calls.push_back(c);
}

void CTestDeviceContext::DoPatBlt(const RECT& rect, DWORD rop)
{
    CTestDCCall c = Make("Fill");
    c.rect = rect;
    c.flags = rop;
    // WHITENESS and BLACKNESS ignore the brush, so their colours are fixed; any other operation is
    // logged with the brush colour.
    c.colour = rop == WHITENESS ? RGB(255, 255, 255) : rop == BLACKNESS ? 0 : CurrentState().brush->brush.lbColor;
    m_calls.push_back(c);
}

void CTestDeviceContext::DoSetPixel(int x, int y, COLORREF colour)
{
    CTestDCCall c = Make("SetPixel");
    c.rect = CRect(x, y, EdgeOf(x, 1), EdgeOf(y, 1));
    c.colour = colour;
    m_calls.push_back(c);
}

void CTestDeviceContext::DoStretchBits(const RECT& dest, const CBitmapBits& bits, const RECT&)
{
    CTestDCCall c = Make("Bitmap");
    c.rect = dest;
    // For a bitmap this field holds the number of source pixels: 20 by 10 gives 200. The source
    // rectangle is not logged.
    c.points = bits.width * bits.height;
    m_calls.push_back(c);
}
