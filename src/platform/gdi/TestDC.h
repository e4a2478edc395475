#pragma once

// A device for layout tests: fixed font metrics (every character half the character height
// wide, the cell 1.2 character heights with a fifth of internal leading, see FontEngine.cpp),
// a fixed geometry, and a log of every drawing call in logical units with the state it was
// drawn in. Nothing depends on the fonts of the machine.

#include "platform/gdi/DeviceContext.h"

#include <memory>
#include <vector>

struct CTestDCCall
{
    CString kind;   // TextOut, DrawText, LineTo, Rectangle, Ellipse, Polyline, Polygon, Fill, SetPixel, Bitmap
    CString text;   // the text of TextOut and DrawText
    CRect rect;     // DrawText's rectangle, a shape's or fill's rectangle, TextOut's position and extent
    CPoint from;    // LineTo
    CPoint to;
    UINT flags = 0;           // DrawText format, TextOut options
    COLORREF colour = 0;      // text colour, pen colour, or fill colour
    int bkMode = 0;
    UINT penStyle = 0;
    int penWidth = 0;
    int points = 0;           // Polyline and Polygon
    LOGFONT font;
    CString ToString() const;
};

class CTestDeviceContext : public CDeviceContext
{
public:
    // A4 at 1440 pixels per inch (one pixel is one twip) unless given otherwise.
    CTestDeviceContext(int widthPx = 11906, int heightPx = 16838, int dpiX = 1440, int dpiY = 1440,
                       int technology = DT_RASPRINTER);

    int GetDeviceCaps(int index) const override;
    void SetPhysicalOffset(int x, int y) { m_offsetX = x; m_offsetY = y; }

    const std::vector<CTestDCCall>& Calls() const { return m_calls; }
    // The calls of one kind, in order.
    std::vector<CTestDCCall> CallsOf(const char* kind) const;
    void ClearCalls() { m_calls.clear(); }

protected:
    void OnDrawText(const char* text, int count, const RECT& rect, UINT format) override;
    void DoTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int count,
                   const int* dx) override;
    void DoLineTo(CPoint from, CPoint to) override;
    void DoRectangle(const RECT& rect) override;
    void DoEllipse(const RECT& rect) override;
    void DoPolyline(const POINT* points, int count, bool closed) override;
    void DoPatBlt(const RECT& rect, DWORD rop) override;
    void DoSetPixel(int x, int y, COLORREF colour) override;
    void DoStretchBits(const RECT& dest, const CBitmapBits& bits, const RECT& source) override;

private:
    CTestDCCall Make(const char* kind) const;
    int m_width, m_height, m_dpiX, m_dpiY, m_technology;
    int m_offsetX = 0, m_offsetY = 0;
    std::vector<CTestDCCall> m_calls;
};
