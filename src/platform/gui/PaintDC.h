#pragma once

// Device contexts of a window, drawing through the drawing layer (platform/gdi) on the
// window's cairo context: CPaintDC inside a WM_PAINT or WM_DRAWITEM handler, CClientDC at any
// other time.

#include "platform/gdi/DC.h"
#include "platform/gui/Wnd.h"

#include <memory>

class wxDC;
class wxClientDC;

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    // The area to paint: the window's client area.
    CRect m_rcPaint;

private:
    std::unique_ptr<wxClientDC> m_own;
};

class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

private:
    std::unique_ptr<wxClientDC> m_own;
};

// The wx device context of the paint in progress (null outside WM_PAINT and WM_DRAWITEM), for
// code that draws pictures of the desktop theme.
wxDC* GetCurrentWxPaintDC();
// A device of the drawing layer on a wx device context of the given pixel size; null when the
// context has no cairo surface.
std::unique_ptr<CDeviceContext> MakeDeviceForWxDC(wxDC* dc, int width, int height);
