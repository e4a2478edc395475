/*
 * Declares a thin front over two raw device pointers and one owning pointer. A CDC starts empty
 * and becomes useful once a device is attached, handed over or created; until then its calls fall
 * through to null or zero results. The overloads that take a CString, RECT, POINT or SIZE only
 * unpack their argument and end in the same forwarding methods, so a change of routing belongs in
 * those.
 */
#pragma once

// CDC: the device context the program's drawing code is written against. It carries an output
// handle (where drawing goes) and an attribute handle (which answers measurements and device
// questions); they are the same handle unless a caller sets them apart, as a print preview or a
// metafile recording does. Selections and mapping changes go to both. A CDC deletes only a
// device it created itself; an attached handle stays its owner's.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObject.h"

#include <memory>

class CDC
{
public:
    CDC() = default;
    explicit CDC(std::unique_ptr<CDeviceContext> device) { AttachOwned(std::move(device)); }
    // Not copyable: the owned device has a single owner, and a copy's raw handles would dangle
    // once that owner deleted it.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC m_hDC = nullptr;
    // May be null or differ from m_hDC. There is no fallback between the two: with this one null,
    // the getters return zero or empty values even though drawing still works.
    HDC m_hAttribDC = nullptr;
    // A plain flag for callers to set; attaching, detaching or deleting a device does not change
    // it.
    BOOL m_bPrinting = FALSE;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    BOOL Attach(HDC dc);
    HDC Detach();
    // Takes over a device: it is deleted with this CDC or by DeleteDC.
    void AttachOwned(std::unique_ptr<CDeviceContext> device);
    BOOL DeleteDC();
    // These four setters change a handle and nothing else. They neither delete nor release the
    // owned device, and they copy no mapping or selections, so a newly set device keeps the state
    // it came with.
    void SetAttribDC(HDC dc) { m_hAttribDC = dc; }
    void SetOutputDC(HDC dc) { m_hDC = dc; }
    void ReleaseAttribDC() { m_hAttribDC = nullptr; }
    void ReleaseOutputDC() { m_hDC = nullptr; }
    BOOL IsPrinting() const { return m_bPrinting; }
    // A memory context for bitmaps, drawing like the given context (or the screen).
    BOOL CreateCompatibleDC(CDC* dc);

    int GetDeviceCaps(int index) const;

    int SetMapMode(int mode);
    int GetMapMode() const;
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    CSize GetWindowExt() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    CSize GetViewportExt() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    void LPtoDP(POINT* points, int count = 1) const;
    // Treats the rectangle as two points, left/top and right/bottom, which relies on RECT laying
    // out its four fields in that order with the types of POINT's. The count of 2 covers both
    // corners.
    void LPtoDP(RECT* rect) const { LPtoDP(reinterpret_cast<POINT*>(rect), 2); }
    void DPtoLP(POINT* points, int count = 1) const;
    void DPtoLP(RECT* rect) const { DPtoLP(reinterpret_cast<POINT*>(rect), 2); }

    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const;

    // Virtual together with RestoreDC, so a derived class that keeps state of its own can save and
    // restore it at the same levels; overriding just one would upset the pairing.
    virtual int SaveDC();
    virtual BOOL RestoreDC(int saved);

    CFont* SelectObject(CFont* font);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CBitmap* SelectObject(CBitmap* bitmap);
    HGDIOBJ SelectObject(HGDIOBJ object);
    CGdiObject* SelectStockObject(int index);
    CFont* GetCurrentFont() const;
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;

    CSize GetTextExtent(const char* text, int count) const;
    // The length is passed along, so the text is measured by its count and not up to a terminator.
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    CSize GetOutputTextExtent(const CString& text) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    int GetTextFace(int count, char* face) const;
    int GetTextFace(CString& face) const;

    BOOL TextOut(int x, int y, const char* text, int count);
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, UINT count, const int* dx);
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text, const int* dx)
    {
        return ExtTextOut(x, y, options, rect, text, text.GetLength(), dx);
    }
    int DrawText(const char* text, int count, RECT* rect, UINT format);
    int DrawText(const CString& text, RECT* rect, UINT format) { return DrawText(text, text.GetLength(), rect, format); }

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    BOOL Rectangle(int left, int top, int right, int bottom);
    // The rectangle is read here, before any check for a device, so rect must not be null even on
    // an empty CDC. The same holds for IntersectClipRect below.
    BOOL Rectangle(const RECT* rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    void FillRect(const RECT* rect, CBrush* brush);
    void FillSolidRect(const RECT* rect, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    COLORREF SetPixel(int x, int y, COLORREF colour);
    COLORREF GetPixel(int x, int y) const;
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int widthSrc,
                    int heightSrc, DWORD rop);
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT* rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int SelectClipRgn(const RECT* deviceRect);

private:
    // Null while the CDC merely borrows a handle. Otherwise it keeps the device alive even when
    // both handles point elsewhere, and DeleteDC, AttachOwned or the destructor frees it. Detach
    // gives it up without deleting it.
    std::unique_ptr<CDeviceContext> m_owned;
};
