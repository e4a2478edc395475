#pragma once

// CDeviceContext is what a device-context handle points at: the drawing state of one device
// (mapping mode with window and viewport extents and origins, colours, background mode, text
// alignment, selected font, pen, brush and bitmap, current position, clip, saved states) and
// the drawing operations in logical units. Layout that is the same on every device (DrawText
// with its flags, text extents and metrics from the font engine) lives here; a device only
// supplies the primitives: the cairo device draws them, the metafile recorder writes them as
// records, the test device logs them.

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/text/String.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

class CDeviceContext;
using HDC = CDeviceContext*;

// Record numbers of the state changes, shared with the metafile format so that a recorder can
// write them as they come.
enum : UINT
{
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
};

class CDeviceContext
{
public:
    CDeviceContext();
    CDeviceContext(const CDeviceContext&) = delete;
    CDeviceContext& operator=(const CDeviceContext&) = delete;
    virtual ~CDeviceContext();

    virtual int GetDeviceCaps(int index) const = 0;
    // The part of the device that drawing can reach, in device units: the printable area here,
    // what the surface shows (its clip) on a cairo device. False when the device cannot tell.
    virtual bool GetVisibleArea(double& left, double& top, double& right, double& bottom) const;
    // Whether drawing goes to a metafile (printing code asks to choose its output path).
    virtual bool IsMetafile() const { return false; }

    // Mapping.
    int SetMapMode(int mode);
    int GetMapMode() const { return m_state.mapMode; }
    CSize SetWindowExt(int cx, int cy);
    CSize GetWindowExt() const { return m_state.windowExt; }
    CSize SetViewportExt(int cx, int cy);
    CSize GetViewportExt() const { return m_state.viewportExt; }
    CPoint SetWindowOrg(int x, int y);
    CPoint GetWindowOrg() const { return m_state.windowOrg; }
    CPoint SetViewportOrg(int x, int y);
    CPoint GetViewportOrg() const { return m_state.viewportOrg; }
    void LPtoDP(POINT* points, int count) const;
    void DPtoLP(POINT* points, int count) const;
    // Device units per logical unit (signed) and the exact conversion of one point.
    double ScaleX() const { return double(m_state.viewportExt.cx) / m_state.windowExt.cx * m_pbSx; }
    double ScaleY() const { return double(m_state.viewportExt.cy) / m_state.windowExt.cy * m_pbSy; }
    void ToDevice(double lx, double ly, double& dx, double& dy) const
    {
        // Inline: a recording places the bounds of every record it writes so.
        const State& s = m_state;
        dx = ((lx - s.windowOrg.x) * s.viewportExt.cx / s.windowExt.cx + s.viewportOrg.x) * m_pbSx + m_pbOx;
        dy = ((ly - s.windowOrg.y) * s.viewportExt.cy / s.windowExt.cy + s.viewportOrg.y) * m_pbSy + m_pbOy;
    }
    void ToLogical(double dx, double dy, double& lx, double& ly) const;
    // A further scale and offset after the viewport mapping, used while a metafile is played
    // into a rectangle of this device.
    void SetPlaybackTransform(double sx, double sy, double ox, double oy);
    void GetPlaybackTransform(double& sx, double& sy, double& ox, double& oy) const;

    // Attributes.
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_state.textColor; }
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return m_state.bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_state.bkMode; }
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return m_state.textAlign; }

    int SaveDC();
    BOOL RestoreDC(int saved);

    // Selects a font, pen, brush or (in a memory context) bitmap and answers the object it
    // replaced; null for a null or unusable object.
    HGDIOBJ SelectObject(HGDIOBJ object);
    HGDIOBJ GetCurrentFont() const { return m_state.font; }
    HGDIOBJ GetCurrentPen() const { return m_state.pen; }
    HGDIOBJ GetCurrentBrush() const { return m_state.brush; }
    HGDIOBJ GetCurrentBitmap() const { return m_state.bitmap; }
    const LOGFONT& CurrentLogFont() const { return m_state.font->font; }
    // How far what the selected pen strokes reaches either side of a line, in device units:
    // half its width (a pen of width 0 draws one pixel), 0 for the null pen.
    double PenReach() const;

    // Text measurement in logical units with the selected font.
    CSize GetTextExtent(const char* text, int count) const;
    // cumulative[i] = width of the first i + 1 characters.
    void GetTextExtentPartial(const char* text, int count, std::vector<int>& cumulative) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    CString GetTextFace() const;
    CFontEngine& Fonts() const { return *m_fonts; }
    // The character height of a logical font in this device's units.
    double DeviceEm(const LOGFONT& font) const;

    // Text output.
    BOOL TextOut(int x, int y, const char* text, int count);
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int count, const int* dx);
    int DrawText(const char* text, int count, RECT* rect, UINT format);

    // Lines and shapes with the selected pen and brush.
    CPoint MoveTo(int x, int y);
    CPoint GetCurrentPosition() const { return m_state.position; }
    BOOL LineTo(int x, int y);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);

    // Fills.
    int FillRect(const RECT* rect, HBRUSH brush);
    void FillSolidRect(const RECT* rect, COLORREF colour);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    COLORREF SetPixel(int x, int y, COLORREF colour);
    virtual COLORREF GetPixel(int x, int y) const;

    // Bitmaps: the source is a memory context with a bitmap selected, or a packed DIB.
    BOOL BitBlt(int x, int y, int width, int height, const CDeviceContext* source, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, const CDeviceContext* source, int xSrc, int ySrc,
                    int widthSrc, int heightSrc, DWORD rop);
    int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int widthSrc, int heightSrc,
                      const void* bits, size_t bitsSize, const BITMAPINFOHEADER* info, UINT usage, DWORD rop);
    BOOL DrawBitmap(const RECT& dest, const CBitmapBits& bits);

    // Clipping.
    int IntersectClipRect(int left, int top, int right, int bottom);
    int SelectClipRgn(const RECT* deviceRect);
    bool HasClip() const { return m_state.hasClip; }
    // The clip rectangle in device units.
    void GetDeviceClip(double& l, double& t, double& r, double& b) const;

protected:
    struct State
    {
        int mapMode = MM_TEXT;
        CSize windowExt{1, 1};
        CSize viewportExt{1, 1};
        CPoint windowOrg;
        CPoint viewportOrg;
        COLORREF textColor = 0;
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        UINT textAlign = TA_TOP | TA_LEFT;
        HGDIOBJ font = nullptr;
        HGDIOBJ pen = nullptr;
        HGDIOBJ brush = nullptr;
        HGDIOBJ bitmap = nullptr;
        CPoint position;
        bool hasClip = false;
        double clipL = 0, clipT = 0, clipR = 0, clipB = 0;
    };

    // The selected font's measures at the current mapping, worked out once for as long as the
    // font, the mapping and the resolution stay: a page asks for them at every text it places.
    struct FontMeasures
    {
        HGDIOBJ font = nullptr;
        uint64_t serial = 0;
        const CFontEngine* engine = nullptr;
        CSize windowExt;
        CSize viewportExt;
        double pbSx = 0, pbSy = 0;
        int dpiX = 0, dpiY = 0;
        double em = 0;
        // Device units per logical unit on either axis, unsigned.
        double absSx = 0, absSy = 0;
        double invSx = 0;  // 1 / absSx, for RoundedQuotient
        int extentCy = 0;  // the height of a text's extent, logical
        CFontMetricsD metrics;
        TEXTMETRIC tm{};
    };
    const FontMeasures& Measures() const;
    // The advances of the characters of a text with those measures, cumulative, in logical
    // units (as GetTextExtentPartial).
    void CumulativeAdvances(const FontMeasures& measures, const char* text, int count,
                            std::vector<int>& cumulative) const;

    void SetFontEngine(CFontEngine* engine) { m_fonts = engine; }
    const State& CurrentState() const { return m_state; }
    static void AddRefState(const State& s);
    static void ReleaseState(const State& s);

    // Notifications and primitives for the devices; coordinates are logical.
    virtual void OnState(UINT record, int a, int b) { (void)record; (void)a; (void)b; }
    virtual void OnSelectObject(HGDIOBJ object, HGDIOBJ previous) { (void)object; (void)previous; }
    virtual void OnSaveDC() {}
    virtual void OnRestoreDC(int relative, int popped) { (void)relative; (void)popped; }
    virtual void OnClipChanged(const RECT* logicalIntersect) { (void)logicalIntersect; }
    virtual void OnDrawText(const char* text, int count, const RECT& rect, UINT format)
    {
        (void)text; (void)count; (void)rect; (void)format;
    }
    virtual void DoTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int count,
                           const int* dx) = 0;
    // A text DrawText placed and measured with measures: cumulative holds the position after
    // each of its characters as the font engine gives them (Advances). A device that writes the
    // advances out takes them from there instead of measuring the text again; any other draws
    // it as DoTextOut with no advances given.
    virtual void DoMeasuredTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int count,
                                   const FontMeasures& measures, const double* cumulative)
    {
        (void)measures;
        (void)cumulative;
        DoTextOut(x, y, options, rect, text, count, nullptr);
    }
    virtual void DoMoveTo(int x, int y) { (void)x; (void)y; }
    virtual void DoLineTo(CPoint from, CPoint to) = 0;
    virtual void DoRectangle(const RECT& rect) = 0;
    virtual void DoEllipse(const RECT& rect) = 0;
    virtual void DoPolyline(const POINT* points, int count, bool closed) = 0;
    virtual void DoPatBlt(const RECT& rect, DWORD rop) = 0;
    virtual void DoSetPixel(int x, int y, COLORREF colour) = 0;
    virtual void DoStretchBits(const RECT& dest, const CBitmapBits& bits, const RECT& source) = 0;

private:
    // DrawText of one line that is drawn as it stands (no prefix, line break, tab or ellipsis to
    // work out): false, with nothing done, for any other.
    bool DrawPlainLine(const FontMeasures& measures, const char* text, int count, RECT* rect, UINT format,
                       int lineHeight, int& result);
    void ApplyIsotropic();
    CFontEngine* m_fonts;
    // The measures of the last few fonts selected: a page that changes between a plain and an
    // italic line has both at hand. m_lastMeasures is the one asked for last.
    static constexpr size_t kMeasuresKept = 8;
    mutable std::array<FontMeasures, kMeasuresKept> m_measures{};
    mutable size_t m_lastMeasures = 0;
    mutable size_t m_nextMeasures = 0;
    mutable std::vector<double> m_advances;
    State m_state;
    std::vector<State> m_saved;
    double m_pbSx = 1, m_pbSy = 1, m_pbOx = 0, m_pbOy = 0;
};

// The nearest whole number, halves away from zero, held within +-2e9 so that a coordinate
// scaled far out of range stays a valid int instead of overflowing. Measuring rounds every
// character's position, so it is worked out here without a library call: from a half on,
// adding a half of the value's sign and cutting off the fraction is exact.
inline int RoundToInt(double v)
{
    if (v > 2e9)
        return 2000000000;
    if (v < -2e9)
        return -2000000000;
    if (std::fabs(v) < 0.5)
        return 0;
    if (v != v)
        return static_cast<int>(std::lround(v));
    return static_cast<int>(static_cast<long long>(v + std::copysign(0.5, v)));
}
// RoundToInt(x / divisor), with inverse = 1 / divisor: a text's every character is placed so. The
// product by the inverse lies within a few units in the last place of the quotient, far less
// than a millionth on a page's positions, so a product clear of the halves between whole
// numbers by that much rounds as the quotient does; near a half, below zero or beyond a
// million, the quotient itself is rounded.
inline int RoundedQuotient(double x, double divisor, double inverse)
{
    const double y = x * inverse;
    if (y >= 0 && y < 1e6)
    {
        const int whole = static_cast<int>(y);
        const double fraction = y - whole;
        if (fraction < 0.5 - 1e-6)
            return whole;
        if (fraction > 0.5 + 1e-6)
            return whole + 1;
    }
    return RoundToInt(x / divisor);
}
// The far edge of an extent from a start, held within the int range instead of wrapping round
// to the other side.
int EdgeOf(int start, int extent);
