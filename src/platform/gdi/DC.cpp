/*
 * Carries calls on a CDC through to the device contexts behind its two handles. State changes such
 * as mapping, colours, selections, save levels and clips are made on the attribute device first
 * when it is a separate one, then on the output device, whose result is returned. State getters
 * read the attribute device, while shapes, pixels and blits go to the output device alone. A
 * missing handle is no error here: the call does nothing on that side and returns zero, null, an
 * empty value or a failure code.
 */
#include "platform/gdi/DC.h"

#include "platform/gdi/CairoDC.h"

#include <cstring>

CDC::~CDC()
{
    DeleteDC();
}

BOOL CDC::Attach(HDC dc)
{
    // A null handle is refused before anything changes, so the CDC keeps the handles it had.
    if (!dc)
        return FALSE;
    m_hDC = dc;
    m_hAttribDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    // Ownership passes to the caller only when the output handle is the owned device itself. If
    // SetOutputDC has pointed the output elsewhere, the owned device stays here until DeleteDC.
    if (m_owned && m_owned.get() == dc)
        m_owned.release();  // the caller owns it now
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    return dc;
}

void CDC::AttachOwned(std::unique_ptr<CDeviceContext> device)
{
    // The old device goes first, since DeleteDC also clears both handles and would wipe the new
    // ones if it ran later. A null device therefore leaves the CDC empty.
    DeleteDC();
    m_owned = std::move(device);
    m_hDC = m_owned.get();
    m_hAttribDC = m_owned.get();
}

BOOL CDC::DeleteDC()
{
    // Noted before the reset, because the result tells whether a device was really deleted. For a
    // CDC that holds only an attached handle it is FALSE, though both handles are cleared all the
    // same.
    bool had = m_owned != nullptr;
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    m_owned.reset();
    return had ? TRUE : FALSE;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    int dpi = 96;
    // The resolution is read before AttachOwned deletes the current device, so dc may be this very
    // CDC. Only the vertical resolution is taken over, not the mapping or the selections; without
    // a source device it stays 96.
    if (dc && dc->m_hAttribDC)
        dpi = dc->m_hAttribDC->GetDeviceCaps(LOGPIXELSY);
    AttachOwned(CreateMemoryDevice(dpi));
    return m_hDC != nullptr;
}

int CDC::GetDeviceCaps(int index) const
{
    return m_hAttribDC ? m_hAttribDC->GetDeviceCaps(index) : 0;
}

// Mapping and selections go to both handles when they differ, as measuring must follow them.
#define BOTH(call)                                   \
    do                                               \
    {                                                \
        if (m_hAttribDC && m_hAttribDC != m_hDC)     \
            m_hAttribDC->call;                       \
    } while (0)

int CDC::SetMapMode(int mode)
{
    // BOTH reaches only a separate attribute device; the output device gets its own call below. If
    // one shared device were called twice, the second call would return the value just set instead
    // of the previous one, and SaveDC would push two levels. The setters below follow the same
    // pattern.
    BOTH(SetMapMode(mode));
    return m_hDC ? m_hDC->SetMapMode(mode) : 0;
}

int CDC::GetMapMode() const { return m_hAttribDC ? m_hAttribDC->GetMapMode() : 0; }

CSize CDC::SetWindowExt(int cx, int cy)
{
    BOTH(SetWindowExt(cx, cy));
    return m_hDC ? m_hDC->SetWindowExt(cx, cy) : CSize();
}

CSize CDC::GetWindowExt() const { return m_hAttribDC ? m_hAttribDC->GetWindowExt() : CSize(); }

CSize CDC::SetViewportExt(int cx, int cy)
{
    BOTH(SetViewportExt(cx, cy));
    return m_hDC ? m_hDC->SetViewportExt(cx, cy) : CSize();
}

CSize CDC::GetViewportExt() const { return m_hAttribDC ? m_hAttribDC->GetViewportExt() : CSize(); }

CPoint CDC::SetWindowOrg(int x, int y)
{
    BOTH(SetWindowOrg(x, y));
    return m_hDC ? m_hDC->SetWindowOrg(x, y) : CPoint();
}

CPoint CDC::GetWindowOrg() const { return m_hAttribDC ? m_hAttribDC->GetWindowOrg() : CPoint(); }

CPoint CDC::SetViewportOrg(int x, int y)
{
    BOTH(SetViewportOrg(x, y));
    return m_hDC ? m_hDC->SetViewportOrg(x, y) : CPoint();
}

CPoint CDC::GetViewportOrg() const { return m_hAttribDC ? m_hAttribDC->GetViewportOrg() : CPoint(); }

void CDC::LPtoDP(POINT* points, int count) const
{
    // Without an attribute device the points are left as they are, unconverted.
    if (m_hAttribDC)
        m_hAttribDC->LPtoDP(points, count);
}

void CDC::DPtoLP(POINT* points, int count) const
{
    if (m_hAttribDC)
        m_hAttribDC->DPtoLP(points, count);
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    BOTH(SetTextColor(colour));
    return m_hDC ? m_hDC->SetTextColor(colour) : 0;
}

COLORREF CDC::GetTextColor() const { return m_hAttribDC ? m_hAttribDC->GetTextColor() : 0; }

COLORREF CDC::SetBkColor(COLORREF colour)
{
    BOTH(SetBkColor(colour));
    return m_hDC ? m_hDC->SetBkColor(colour) : 0;
}

COLORREF CDC::GetBkColor() const { return m_hAttribDC ? m_hAttribDC->GetBkColor() : 0; }

int CDC::SetBkMode(int mode)
{
    BOTH(SetBkMode(mode));
    return m_hDC ? m_hDC->SetBkMode(mode) : 0;
}

int CDC::GetBkMode() const { return m_hAttribDC ? m_hAttribDC->GetBkMode() : 0; }

UINT CDC::SetTextAlign(UINT align)
{
    BOTH(SetTextAlign(align));
    return m_hDC ? m_hDC->SetTextAlign(align) : 0;
}

UINT CDC::GetTextAlign() const { return m_hAttribDC ? m_hAttribDC->GetTextAlign() : 0; }

int CDC::SaveDC()
{
    // The attribute device's save number is dropped and the caller gets the output's. RestoreDC
    // hands that one number to both devices, so their save levels must stay in step: saving on one
    // device directly, or swapping a handle between save and restore, breaks the pairing.
    BOTH(SaveDC());
    return m_hDC ? m_hDC->SaveDC() : 0;
}

BOOL CDC::RestoreDC(int saved)
{
    BOTH(RestoreDC(saved));
    return m_hDC ? m_hDC->RestoreDC(saved) : FALSE;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    HGDIOBJ previous = nullptr;
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        previous = m_hAttribDC->SelectObject(object);
    // With two devices the output's previous object replaces the attribute's as the result; the
    // attribute's is returned only when there is no output.
    if (m_hDC)
        previous = m_hDC->SelectObject(object);
    return previous;
}

CFont* CDC::SelectObject(CFont* font)
{
    // A null wrapper selects nothing and returns null, so passing back a null result leaves the
    // current font in place. The pen, brush and bitmap overloads do the same.
    return font ? CFont::FromHandle(SelectObject(font->m_hObject)) : nullptr;
}

CPen* CDC::SelectObject(CPen* pen)
{
    return pen ? CPen::FromHandle(SelectObject(pen->m_hObject)) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return brush ? CBrush::FromHandle(SelectObject(brush->m_hObject)) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return bitmap ? CBitmap::FromHandle(SelectObject(bitmap->m_hObject)) : nullptr;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(SelectObject(GetStockObject(index)));
}

CFont* CDC::GetCurrentFont() const
{
    return m_hAttribDC ? CFont::FromHandle(m_hAttribDC->GetCurrentFont()) : nullptr;
}

CPen* CDC::GetCurrentPen() const
{
    return m_hAttribDC ? CPen::FromHandle(m_hAttribDC->GetCurrentPen()) : nullptr;
}

CBrush* CDC::GetCurrentBrush() const
{
    return m_hAttribDC ? CBrush::FromHandle(m_hAttribDC->GetCurrentBrush()) : nullptr;
}

CSize CDC::GetTextExtent(const char* text, int count) const
{
    return m_hAttribDC ? m_hAttribDC->GetTextExtent(text, count) : CSize();
}

CSize CDC::GetOutputTextExtent(const CString& text) const
{
    // Measures on the output device, where GetTextExtent asks the attribute device; the two can
    // differ when the handles do.
    return m_hDC ? m_hDC->GetTextExtent(text, text.GetLength()) : CSize();
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    return m_hAttribDC ? m_hAttribDC->GetTextMetrics(metrics) : FALSE;
}

int CDC::GetTextFace(int count, char* face) const
{
    if (!m_hAttribDC || !face || count <= 0)
        return 0;
    CString f = m_hAttribDC->GetTextFace();
    // One byte of count is kept for the terminator, and longer names are cut. With count 5 and
    // "Arial", n is 4: the buffer gets "Aria" and a zero, and 4 is returned.
    int n = f.GetLength() < count - 1 ? f.GetLength() : count - 1;
    std::memcpy(face, f.GetString(), static_cast<size_t>(n));
    face[n] = 0;
    return n;
}

int CDC::GetTextFace(CString& face) const
{
    face = m_hAttribDC ? m_hAttribDC->GetTextFace() : CString();
    return face.GetLength();
}

BOOL CDC::TextOut(int x, int y, const char* text, int count)
{
    return m_hDC ? m_hDC->TextOut(x, y, text, count) : FALSE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, UINT count, const int* dx)
{
    return m_hDC ? m_hDC->ExtTextOut(x, y, options, rect, text, static_cast<int>(count), dx) : FALSE;
}

int CDC::DrawText(const char* text, int count, RECT* rect, UINT format)
{
    if (!m_hDC)
        return 0;
    // DT_CALCRECT only measures, so it belongs to the attribute device like the other text
    // measurements. Without an output device even that returns 0 and leaves rect alone.
    if (m_hAttribDC && m_hAttribDC != m_hDC && (format & DT_CALCRECT))
        return m_hAttribDC->DrawText(text, count, rect, format);
    return m_hDC->DrawText(text, count, rect, format);
}

CPoint CDC::MoveTo(int x, int y)
{
    BOTH(MoveTo(x, y));
    return m_hDC ? m_hDC->MoveTo(x, y) : CPoint();
}

BOOL CDC::LineTo(int x, int y)
{
    // The attribute device only has its position moved, so it draws no line, yet
    // GetCurrentPosition, which reads it, still gives the line's end.
    BOTH(MoveTo(x, y));
    return m_hDC ? m_hDC->LineTo(x, y) : FALSE;
}

CPoint CDC::GetCurrentPosition() const { return m_hAttribDC ? m_hAttribDC->GetCurrentPosition() : CPoint(); }

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    return m_hDC ? m_hDC->Rectangle(left, top, right, bottom) : FALSE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    return m_hDC ? m_hDC->Ellipse(left, top, right, bottom) : FALSE;
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    return m_hDC ? m_hDC->Polyline(points, count) : FALSE;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    return m_hDC ? m_hDC->Polygon(points, count) : FALSE;
}

void CDC::FillRect(const RECT* rect, CBrush* brush)
{
    if (m_hDC && brush)
        m_hDC->FillRect(rect, brush->m_hObject);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF colour)
{
    if (m_hDC)
        m_hDC->FillSolidRect(rect, colour);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
{
    // Turns a size into edges: 10, 20, 30, 40 becomes left 10, top 20, right 40, bottom 60.
    CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, colour);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    return m_hDC ? m_hDC->PatBlt(x, y, width, height, rop) : FALSE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour)
{
    // Zero would be black, so the failure value has its top byte set, which no plain RGB colour
    // has.
    return m_hDC ? m_hDC->SetPixel(x, y, colour) : 0xFFFFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    return m_hDC ? m_hDC->GetPixel(x, y) : 0xFFFFFFFF;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    // Pixels are read from the source's output handle, not its attribute handle. A null source is
    // passed on as a null handle.
    return m_hDC ? m_hDC->BitBlt(x, y, width, height, source ? source->m_hDC : nullptr, xSrc, ySrc, rop) : FALSE;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int widthSrc,
                     int heightSrc, DWORD rop)
{
    return m_hDC ? m_hDC->StretchBlt(x, y, width, height, source ? source->m_hDC : nullptr, xSrc, ySrc,
                                     widthSrc, heightSrc, rop)
                 : FALSE;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    BOTH(IntersectClipRect(left, top, right, bottom));
    // ERROR_REGION speaks for the output only; the attribute device's clip may have been narrowed
    // already.
    return m_hDC ? m_hDC->IntersectClipRect(left, top, right, bottom) : ERROR_REGION;
}

int CDC::SelectClipRgn(const RECT* deviceRect)
{
    BOTH(SelectClipRgn(deviceRect));
    return m_hDC ? m_hDC->SelectClipRgn(deviceRect) : ERROR_REGION;
}
