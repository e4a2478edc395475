#include "platform/gui/PaintDC.h"

#include "platform/gdi/CairoDC.h"
#include "platform/gui/WndImpl.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

std::unique_ptr<CDeviceContext> MakeDeviceForWxDC(wxDC* dc, int width, int height)
{
    if (!dc)
        return nullptr;
    wxGraphicsContext* gc = dc->GetGraphicsContext();
    auto* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr)
        return nullptr;
    // The device draws in the window only: its clips are cut to the client area (in the DC's
    // logical units, which a scrolled window has moved), whatever the toolkit's context would
    // still let through.
    if (width > 0 && height > 0)
    {
        double x0 = dc->DeviceToLogicalX(0), y0 = dc->DeviceToLogicalY(0);
        double x1 = dc->DeviceToLogicalX(width), y1 = dc->DeviceToLogicalY(height);
        cairo_new_path(cr);
        cairo_rectangle(cr, std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
        cairo_clip(cr);
    }
    CDeviceGeometry geometry;
    geometry.widthPx = width;
    geometry.heightPx = height;
    return std::make_unique<CCairoDeviceContext>(cr, geometry);
}

wxDC* GetCurrentWxPaintDC()
{
    return GetCurrentPaintDC();
}

namespace {

wxWindow* ContainerOfWnd(CWnd* wnd)
{
    WndData* data = FindWndData(wnd->m_hWnd);
    return data ? ContainerWx(*data) : wnd->GetWx();
}

// Whether the window has its surface on the screen yet. The toolkit's client device of a window
// that has none draws on the screen itself (the root window), from its top-left corner: a dialog
// that painted an information box while it was being set up, before its first show, left the
// box standing there, outside every window of the program.
bool HasSurface(wxWindow* w)
{
    GtkWidget* widget = w ? w->GetHandle() : nullptr;
    return widget && gtk_widget_get_realized(widget);
}

void AttachWindowDevice(CDC& cdc, CWnd* wnd, wxDC* dc, CRect* area)
{
    WndData* data = wnd ? FindWndData(wnd->m_hWnd) : nullptr;
    wxWindow* w = data ? ContainerWx(*data) : nullptr;
    if (!w || !dc)
        return;
    wxSize s = w->GetClientSize();
    if (area)
        *area = CRect(0, 0, s.x, s.y);
    if (auto device = MakeDeviceForWxDC(dc, s.x, s.y))
        cdc.AttachOwned(std::move(device));
}

} // namespace

CPaintDC::CPaintDC(CWnd* wnd)
{
    wxDC* dc = GetCurrentPaintDC();
    if (!dc && wnd && wnd->GetWx())
    {
        if (!HasSurface(ContainerOfWnd(wnd)))
        {
            // Painted before it is on the screen: measured and drawn on memory.
            CreateCompatibleDC(nullptr);
            wnd->GetClientRect(&m_rcPaint);
            return;
        }
        m_own = std::make_unique<wxClientDC>(ContainerOfWnd(wnd));
        dc = m_own.get();
    }
    AttachWindowDevice(*this, wnd, dc, &m_rcPaint);
}

CPaintDC::~CPaintDC()
{
    DeleteDC();
}

CClientDC::CClientDC(CWnd* wnd)
{
    if (wnd && wnd->GetWx() && HasSurface(ContainerOfWnd(wnd)))
    {
        m_own = std::make_unique<wxClientDC>(ContainerOfWnd(wnd));
        AttachWindowDevice(*this, wnd, m_own.get(), nullptr);
    }
    // A window that is not on the screen yet has no surface: text is measured on memory.
    if (!GetSafeHdc())
        CreateCompatibleDC(nullptr);
}

CClientDC::~CClientDC()
{
    DeleteDC();
}
