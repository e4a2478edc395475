#pragma once

// The device contexts that really draw: cairo for the shapes, Pango for the text. One class
// serves the screen (a widget's cairo context), images, printers and PDF files; they differ
// only in the surface and the device geometry (size, resolution, printer offsets). A device
// pixel is `unitScale` cairo units: 1 on images and screens, 72/dpi on PDF surfaces, whose
// unit is the point.

#include "platform/gdi/DeviceContext.h"

#include <cairo.h>

#include <memory>

struct CDeviceGeometry
{
    int widthPx = 0;   // physical width and height of the page or surface
    int heightPx = 0;
    int dpiX = 96;
    int dpiY = 96;
    int offsetX = 0;   // printable area's offset on the sheet (printers)
    int offsetY = 0;
    int printableWidth = -1;  // -1: the whole width
    int printableHeight = -1;
    int technology = DT_RASDISPLAY;
};

class CCairoDeviceContext : public CDeviceContext
{
public:
    // cr may be null (a context that only measures); a reference to it is held.
    CCairoDeviceContext(cairo_t* cr, const CDeviceGeometry& geometry, double unitScale = 1.0);
    ~CCairoDeviceContext() override;

    int GetDeviceCaps(int index) const override;
    bool GetVisibleArea(double& left, double& top, double& right, double& bottom) const override;
    COLORREF GetPixel(int x, int y) const override;
    // The pixels of a row from (x, y) rightwards, count of them, set to the colour with one
    // rectangle, where that sets the very pixels and values as many SetPixel calls would: on a
    // raster surface with logical, device and surface pixels one to one. False, with nothing
    // drawn, anywhere else.
    bool SetPixelRun(int x, int y, int count, COLORREF colour);

    cairo_t* GetCairo() const { return m_cr; }
    cairo_surface_t* GetSurface() const { return m_cr ? cairo_get_target(m_cr) : nullptr; }
    const CDeviceGeometry& Geometry() const { return m_geometry; }
    // Draws from now on into another context (null: none); the mapping state stays.
    void SetTarget(cairo_t* cr);

    // Image surfaces: writes the picture as PNG; false when it cannot be written.
    bool WritePng(const CString& path) const;
    // Paged surfaces (PDF): ends the page; the next one gets the given size in points when
    // both are positive.
    bool ShowPage(double nextWidthPt = 0, double nextHeightPt = 0);
    // Finishes the surface (a PDF file is complete afterwards); false on a cairo error.
    bool Finish();

protected:
    void OnSelectObject(HGDIOBJ object, HGDIOBJ previous) override;
    void OnSaveDC() override;
    void OnRestoreDC(int relative, int popped) override;
    void OnClipChanged(const RECT* logicalIntersect) override;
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
    void Dev(double lx, double ly, double& x, double& y) const;
    void DevRect(const RECT& r, double& l, double& t, double& rr, double& b) const;
    bool SetPen(double& width);
    bool BrushColour(COLORREF& colour) const;
    void SetColour(COLORREF colour);
    void ApplyClip();
    void BindBitmap();
    // Notes the clip of a context as it is handed in (the toolkit's clip of the window being
    // painted, a page's extents): the clips that drawing selects are always cut to it, and
    // selecting no clip goes back to it, so that nothing is drawn where the context's owner
    // did not allow it.
    void NoteBaseClip();

    struct ClipRect
    {
        double x, y, width, height;
    };

    cairo_t* m_cr = nullptr;
    CDeviceGeometry m_geometry;
    double m_unitScale;
    cairo_surface_t* m_bitmapSurface = nullptr;  // memory contexts: the selected bitmap
    HGDIOBJ m_boundBitmap = nullptr;
    std::vector<ClipRect> m_baseClip;  // in the user space of m_baseMatrix
    cairo_matrix_t m_baseMatrix;
};

// A memory context for bitmaps at the given resolution; it draws into the selected bitmap.
std::unique_ptr<CDeviceContext> CreateMemoryDevice(int dpi);
// A white image of width x height pixels at dpi.
std::unique_ptr<CCairoDeviceContext> CreateImageDevice(int width, int height, int dpi);
// A PDF file whose first page is width x height points; the device has dpi pixels per inch.
std::unique_ptr<CCairoDeviceContext> CreatePdfDevice(const CString& path, double widthPt, double heightPt, int dpi);
// A context that only measures, like the screen (96 dpi, 1920 x 1080).
std::unique_ptr<CCairoDeviceContext> CreateScreenInfoDevice();
