/*
 * Draws GDI-style calls through a cairo context, which may belong to an image, a PDF page, a
 * window or the pixels of a selected bitmap. Coordinates run from logical units to device pixels
 * through ToDevice, then to cairo units through the unit scale. The Do… methods read pen, brush,
 * font and colours from the current DC state as they draw, and do nothing while there is no
 * target. SetTarget installs a context and notes its clip and matrix, from which ApplyClip
 * rebuilds the clip after each change. The functions at the end create devices for memory, image,
 * PDF and screen queries.
 */
#include "platform/gdi/CairoDC.h"

#include "platform/gdi/PangoText.h"
#include "platform/text/CodePage.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Moves a coordinate to the centre of the pixel that holds it: 3.0 and 3.9 both give 3.5. A stroke
// one pixel wide on that centre covers the pixel from 3 to 4 fully instead of greying two
// neighbours.
double Snap(double v) { return std::floor(v) + 0.5; }

}  // namespace

// Takes its own reference on `cr`, so the caller still has to drop its own. A null `cr` is allowed
// and leaves a device that answers queries but draws nothing. A unit scale of zero or less becomes
// 1, as other methods divide by it.
CCairoDeviceContext::CCairoDeviceContext(cairo_t* cr, const CDeviceGeometry& geometry, double unitScale)
    : m_geometry(geometry), m_unitScale(unitScale > 0 ? unitScale : 1.0)
{
    SetFontEngine(&GetPangoFontEngine());
    SetTarget(cr);
}

CCairoDeviceContext::~CCairoDeviceContext()
{
    // Lets go of the context first, then of the reference held on the bitmap surface itself.
    SetTarget(nullptr);
    if (m_bitmapSurface)
        cairo_surface_destroy(m_bitmapSurface);
}

void CCairoDeviceContext::SetTarget(cairo_t* cr)
{
    // The new context is referenced before the old one is released, so setting the same context
    // again cannot free it in between.
    if (cr)
        cairo_reference(cr);
    if (m_cr)
        cairo_destroy(m_cr);
    m_cr = cr;
    if (m_cr)
        cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GRAY);
    // Must follow each change of target: ApplyClip would otherwise put the clip and matrix of the
    // previous context on the new one.
    NoteBaseClip();
}

// Records the clip and matrix the context arrived with, such as the part of a widget that is to be
// repainted. Both are taken at the same moment because cairo reports clip rectangles in the
// coordinates of the current matrix, and they mean the same area only under that matrix.
void CCairoDeviceContext::NoteBaseClip()
{
    m_baseClip.clear();
    if (!m_cr)
        return;
    cairo_get_matrix(m_cr, &m_baseMatrix);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(m_cr);
    if (list->status == CAIRO_STATUS_SUCCESS)
        for (int i = 0; i < list->num_rectangles; ++i)
        {
            const cairo_rectangle_t& r = list->rectangles[i];
            m_baseClip.push_back({r.x, r.y, r.width, r.height});
        }
    if (list->status != CAIRO_STATUS_SUCCESS || m_baseClip.empty())
    {
        // No clip, or one that is no set of rectangles: its extents (an empty clip keeps an
        // empty rectangle, so that nothing is drawn).
        double x1, y1, x2, y2;
        cairo_clip_extents(m_cr, &x1, &y1, &x2, &y2);
        m_baseClip.assign(1, {x1, y1, std::max(0.0, x2 - x1), std::max(0.0, y2 - y1)});
    }
    // The list has to be released whether or not its status was a success.
    cairo_rectangle_list_destroy(list);
}

int CCairoDeviceContext::GetDeviceCaps(int index) const
{
    const CDeviceGeometry& g = m_geometry;
    // A negative printable size means none was set, and the full size stands in for it.
    int pw = g.printableWidth >= 0 ? g.printableWidth : g.widthPx;
    int ph = g.printableHeight >= 0 ? g.printableHeight : g.heightPx;
    switch (index)
    {
    case TECHNOLOGY: return g.technology;
    case HORZRES: return pw;
    case VERTRES: return ph;
    // Millimetres are pixels * 25.4 / dpi, kept in integers by scaling both sides by ten: 1920
    // pixels at 96 dpi give 1920 * 254 / 960 = 508. A resolution of zero yields 0 instead of a
    // division by zero.
    case HORZSIZE: return g.dpiX > 0 ? MulDiv(pw, 254, g.dpiX * 10) : 0;
    case VERTSIZE: return g.dpiY > 0 ? MulDiv(ph, 254, g.dpiY * 10) : 0;
    case LOGPIXELSX: return g.dpiX;
    case LOGPIXELSY: return g.dpiY;
    case PHYSICALWIDTH: return g.widthPx;
    case PHYSICALHEIGHT: return g.heightPx;
    case PHYSICALOFFSETX: return g.offsetX;
    case PHYSICALOFFSETY: return g.offsetY;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
    }
}

bool CCairoDeviceContext::GetVisibleArea(double& left, double& top, double& right, double& bottom) const
{
    if (!m_cr)
        return CDeviceContext::GetVisibleArea(left, top, right, bottom);
    // What the context can still draw on, whatever the widget's scrolling or the page's size.
    double x1, y1, x2, y2;
    cairo_clip_extents(m_cr, &x1, &y1, &x2, &y2);
    // The extents come in cairo units and the result is in device pixels, so the unit scale is
    // divided out: at a scale of 0.12, 72 units are 600 pixels.
    left = x1 / m_unitScale;
    top = y1 / m_unitScale;
    right = x2 / m_unitScale;
    bottom = y2 / m_unitScale;
    // False when the clip is empty, that is, when nothing drawn now could show.
    return right > left && bottom > top;
}

// Maps a logical point to cairo units. Code that has to round to whole pixels must do so before
// the unit scale is applied or divide it out again, as whole cairo units are whole pixels only at
// a scale of 1.
void CCairoDeviceContext::Dev(double lx, double ly, double& x, double& y) const
{
    ToDevice(lx, ly, x, y);
    x *= m_unitScale;
    y *= m_unitScale;
}

// Sorts the mapped corners, since a mapping with a flipped axis turns top into bottom. Callers can
// then rely on l <= rr and t <= b.
void CCairoDeviceContext::DevRect(const RECT& r, double& l, double& t, double& rr, double& b) const
{
    double x1, y1, x2, y2;
    Dev(r.left, r.top, x1, y1);
    Dev(r.right, r.bottom, x2, y2);
    l = std::min(x1, x2);
    rr = std::max(x1, x2);
    t = std::min(y1, y2);
    b = std::max(y1, y2);
}

void CCairoDeviceContext::SetColour(COLORREF c)
{
    cairo_set_source_rgb(m_cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Loads the current pen into cairo: width, cap, dashes and source colour. False means a null pen,
// with the context left untouched. `width` comes back in device pixels, not cairo units, so
// callers can compare it with pixel sizes at any unit scale. As the source colour is replaced,
// shapes are filled before this is called.
bool CCairoDeviceContext::SetPen(double& width)
{
    const LOGPEN& pen = CurrentState().pen->pen;
    if (pen.lopnStyle == PS_NULL)
        return false;
    double px = pen.lopnWidth.x * std::fabs(ScaleX());
    // Thin pens, including those of width 0, are drawn one device pixel wide.
    if (px < 1)
        px = 1;
    width = px;
    cairo_set_line_width(m_cr, px * m_unitScale);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
    // Dash lengths are counted in device pixels and do not grow with the pen's width.
    double u = m_unitScale;
    switch (pen.lopnStyle)
    {
    case PS_DASH: { double d[] = {18 * u, 6 * u}; cairo_set_dash(m_cr, d, 2, 0); break; }
    case PS_DOT: { double d[] = {3 * u, 3 * u}; cairo_set_dash(m_cr, d, 2, 0); break; }
    case PS_DASHDOT: { double d[] = {9 * u, 6 * u, 3 * u, 6 * u}; cairo_set_dash(m_cr, d, 4, 0); break; }
    case PS_DASHDOTDOT: { double d[] = {9 * u, 3 * u, 3 * u, 3 * u, 3 * u, 3 * u}; cairo_set_dash(m_cr, d, 6, 0); break; }
    // Dashes stay set in the context, so a solid pen has to clear those of the pen before it.
    default: cairo_set_dash(m_cr, nullptr, 0, 0); break;
    }
    SetColour(pen.lopnColor);
    return true;
}

// Gives the fill colour, or false for a null brush, with `colour` left as it was. Brushes of all
// other styles count as solid in their lbColor.
bool CCairoDeviceContext::BrushColour(COLORREF& colour) const
{
    const LOGBRUSH& b = CurrentState().brush->brush;
    if (b.lbStyle == BS_NULL)
        return false;
    colour = b.lbColor;
    return true;
}

void CCairoDeviceContext::DoTextOut(int x, int y, UINT options, const RECT* rect, const char* text, int count,
                                    const int* dx)
{
    (void)dx;
    if (!m_cr)
        return;
    const State& s = CurrentState();
    // Comes before the test for empty text, so that a call with no characters can still fill its
    // rectangle.
    if ((options & ETO_OPAQUE) && rect)
    {
        double l, t, r, b;
        DevRect(*rect, l, t, r, b);
        SetColour(s.bkColor);
        cairo_rectangle(m_cr, l, t, r - l, b - t);
        cairo_fill(m_cr);
    }
    if (count <= 0)
        return;
    const LOGFONT& lf = CurrentLogFont();
    double em = DeviceEm(lf) * m_unitScale;
    std::string utf8 = FontTextToUtf8(lf, std::string_view(text, count));
    // A tab is shown as one space and does not advance to a tab stop.
    std::replace(utf8.begin(), utf8.end(), '\t', ' ');
    PangoLayout* layout = CreateTextLayout(lf, em, utf8, true);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    // Pango measures in units of 1/PANGO_SCALE; from here on the sizes are in cairo units, as the
    // font size was already multiplied by the unit scale.
    double w = logical.width / double(PANGO_SCALE);
    double h = logical.height / double(PANGO_SCALE);
    double baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);

    double px, py;
    Dev(x, y, px, py);
    double ox = 0, oy = 0;
    // TA_CENTER includes the bit of TA_RIGHT, so the masked value is compared as a whole; testing
    // the single bit would take centred text for right-aligned.
    UINT halign = s.textAlign & (TA_CENTER | TA_RIGHT);
    if (halign == TA_RIGHT)
        ox = -w;
    else if (halign == TA_CENTER)
        ox = -w / 2;
    // TA_BASELINE likewise includes the bit of TA_BOTTOM and has to be tested first.
    if ((s.textAlign & TA_BASELINE) == TA_BASELINE)
        oy = -baseline;
    else if (s.textAlign & TA_BOTTOM)
        oy = -h;

    cairo_save(m_cr);
    // The clip is set before the translation and rotation below, because the rectangle is upright
    // and in page coordinates. The surrounding save and restore keep it from affecting later
    // drawing.
    if ((options & ETO_CLIPPED) && rect)
    {
        double l, t, r, b;
        DevRect(*rect, l, t, r, b);
        cairo_rectangle(m_cr, l, t, r - l, b - t);
        cairo_clip(m_cr);
    }
    cairo_translate(m_cr, px, py);
    // Escapement counts tenths of a degree counterclockwise, while cairo turns clockwise for
    // positive angles with y pointing down, hence the minus: 900 becomes a quarter turn to the
    // left. The alignment offsets are applied after the rotation and so turn with the text around
    // its reference point.
    if (lf.lfEscapement != 0)
        cairo_rotate(m_cr, -(lf.lfEscapement * M_PI / 1800.0));
    if (s.bkMode == OPAQUE)
    {
        SetColour(s.bkColor);
        cairo_rectangle(m_cr, ox, oy, w, h);
        cairo_fill(m_cr);
    }
    SetColour(s.textColor);
    // Pango places the top left corner of the layout at the current point, not its baseline, which
    // is why `oy` is measured from the top.
    cairo_move_to(m_cr, ox, oy);
    pango_cairo_show_layout(m_cr, layout);
    cairo_restore(m_cr);
    g_object_unref(layout);
}

void CCairoDeviceContext::DoLineTo(CPoint from, CPoint to)
{
    if (!m_cr)
        return;
    double width;
    if (!SetPen(width))
        return;
    double x1, y1, x2, y2;
    Dev(from.x, from.y, x1, y1);
    Dev(to.x, to.y, x2, y2);
    // The unsnapped ends are kept for the dot below, which has to sit where the line really was.
    const double ox1 = x1, oy1 = y1, ox2 = x2, oy2 = y2;
    if (width <= 1.5)
    {
        // One-pixel lines cover whole pixels: snap across the line, not along it.
        double u = m_unitScale;
        // For a horizontal line from (10, 5) to (20, 5) at unit scale 1, x stays at 10 and 20 and
        // y becomes 5.5: the stroke fills pixels 10 to 19 of row 5. Snapping x to centres as well
        // would leave both end pixels half covered.
        bool horizontal = std::fabs(y1 - y2) < 1e-9;
        bool vertical = std::fabs(x1 - x2) < 1e-9;
        if (!vertical)
        {
            x1 = std::round(x1 / u) * u;
            x2 = std::round(x2 / u) * u;
        }
        if (!horizontal)
        {
            y1 = std::round(y1 / u) * u;
            y2 = std::round(y2 / u) * u;
        }
        if (horizontal)
            y1 = y2 = Snap(y1 / u) * u;
        if (vertical)
            x1 = x2 = Snap(x1 / u) * u;
        if (!horizontal && !vertical)
        {
            x1 = Snap(x1 / u) * u;
            x2 = Snap(x2 / u) * u;
            y1 = Snap(y1 / u) * u;
            y2 = Snap(y2 / u) * u;
        }
        // A line shorter than a pixel whose ends snap together would be a stroke of no
        // length, which draws nothing; dotted rows of such short strokes vanished wherever no
        // stroke crossed a pixel edge. It stands as a dot of the pen's own width at its place.
        if (from != to && std::fabs(x1 - x2) < 1e-9 && std::fabs(y1 - y2) < 1e-9)
        {
            // Taken from the pen afresh, because SetPen has raised `width` to at least one pixel.
            // A pen scaled to 0.3 pixels gives a faint dot of that size; only a pen of width 0
            // gets a full pixel.
            const double penWidth = CurrentState().pen->pen.lopnWidth.x * std::fabs(ScaleX());
            const double side = (penWidth > 0 ? penWidth : 1.0) * u;
            cairo_new_path(m_cr);
            cairo_rectangle(m_cr, (ox1 + ox2) / 2 - side / 2, (oy1 + oy2) / 2 - side / 2, side, side);
            cairo_fill(m_cr);
            return;
        }
    }
    cairo_new_path(m_cr);
    cairo_move_to(m_cr, x1, y1);
    cairo_line_to(m_cr, x2, y2);
    cairo_stroke(m_cr);
}

void CCairoDeviceContext::DoRectangle(const RECT& rect)
{
    if (!m_cr)
        return;
    double l, t, r, b;
    DevRect(rect, l, t, r, b);
    double u = m_unitScale;
    // The edges go to whole device pixels, so that fill and frame end sharply and rectangles
    // sharing an edge meet without a seam.
    l = std::round(l / u) * u;
    t = std::round(t / u) * u;
    r = std::round(r / u) * u;
    b = std::round(b / u) * u;
    bool nullPen = CurrentState().pen->pen.lopnStyle == PS_NULL;
    COLORREF fill;
    if (BrushColour(fill))
    {
        SetColour(fill);
        // Without a frame the interior stops one pixel short, as the frame would cover it.
        double shrink = nullPen ? u : 0;
        cairo_rectangle(m_cr, l, t, std::max(0.0, r - l - shrink), std::max(0.0, b - t - shrink));
        cairo_fill(m_cr);
    }
    double width;
    if (!nullPen && SetPen(width))
    {
        // Cairo centres a stroke on its path, so the path moves in by half the pen and the frame
        // stays inside the rectangle. With edges 0 and 10 and a pen of 1, it runs from 0.5 to 9.5
        // and covers pixels 0 to 9. The maximum with zero covers rectangles smaller than the pen.
        double inset = width * u / 2;
        cairo_rectangle(m_cr, l + inset, t + inset, std::max(0.0, r - l - 2 * inset), std::max(0.0, b - t - 2 * inset));
        cairo_stroke(m_cr);
    }
}

void CCairoDeviceContext::DoEllipse(const RECT& rect)
{
    if (!m_cr)
        return;
    double l, t, r, b;
    DevRect(rect, l, t, r, b);
    // A flat ellipse would need a scale of zero, which cairo rejects by putting the whole context
    // into an error state.
    if (r - l <= 0 || b - t <= 0)
        return;
    // Builds a unit circle under a scaled matrix. The matrix is restored before stroking, as the
    // pen would otherwise be stretched along with the circle. Filling consumes the path, so fill
    // and outline each build it anew.
    auto path = [&] {
        cairo_new_path(m_cr);
        cairo_save(m_cr);
        cairo_translate(m_cr, (l + r) / 2, (t + b) / 2);
        cairo_scale(m_cr, (r - l) / 2, (b - t) / 2);
        cairo_arc(m_cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(m_cr);
    };
    COLORREF fill;
    if (BrushColour(fill))
    {
        path();
        SetColour(fill);
        cairo_fill(m_cr);
    }
    double width;
    if (SetPen(width))
    {
        path();
        cairo_stroke(m_cr);
    }
}

void CCairoDeviceContext::DoPolyline(const POINT* points, int count, bool closed)
{
    if (!m_cr || count < 2)
        return;
    // The fill uses the exact points; only a thin outline is snapped to pixel centres.
    auto path = [&](bool snap) {
        cairo_new_path(m_cr);
        for (int i = 0; i < count; ++i)
        {
            double x, y;
            Dev(points[i].x, points[i].y, x, y);
            if (snap)
            {
                x = Snap(x / m_unitScale) * m_unitScale;
                y = Snap(y / m_unitScale) * m_unitScale;
            }
            if (i == 0)
                cairo_move_to(m_cr, x, y);
            else
                cairo_line_to(m_cr, x, y);
        }
        if (closed)
            cairo_close_path(m_cr);
    };
    COLORREF fill;
    if (closed && BrushColour(fill))
    {
        path(false);
        SetColour(fill);
        cairo_fill(m_cr);
    }
    double width;
    if (SetPen(width))
    {
        path(width <= 1.5);
        cairo_stroke(m_cr);
    }
}

// WHITENESS and BLACKNESS ignore the brush. Any other operation is a plain fill in the brush
// colour, and with a null brush it draws nothing.
void CCairoDeviceContext::DoPatBlt(const RECT& rect, DWORD rop)
{
    if (!m_cr)
        return;
    COLORREF colour = 0;
    if (rop == WHITENESS)
        colour = RGB(255, 255, 255);
    else if (rop == BLACKNESS)
        colour = 0;
    else if (!BrushColour(colour))
        return;
    double l, t, r, b;
    DevRect(rect, l, t, r, b);
    double u = m_unitScale;
    l = std::round(l / u) * u;
    t = std::round(t / u) * u;
    r = std::round(r / u) * u;
    b = std::round(b / u) * u;
    SetColour(colour);
    cairo_rectangle(m_cr, l, t, r - l, b - t);
    cairo_fill(m_cr);
}

void CCairoDeviceContext::DoSetPixel(int x, int y, COLORREF colour)
{
    if (!m_cr)
        return;
    double dx, dy;
    // Uses ToDevice and not Dev, because the floor has to pick a whole device pixel before the
    // unit scale is applied.
    ToDevice(x, y, dx, dy);
    SetColour(colour);
    cairo_rectangle(m_cr, std::floor(dx) * m_unitScale, std::floor(dy) * m_unitScale, m_unitScale, m_unitScale);
    cairo_fill(m_cr);
}

// Draws `count` pixels of one row as a single rectangle. This equals separate pixels only if one
// logical step is exactly one surface pixel, so scaled, rotated or fractionally shifted contexts
// and other surface types are refused. False means that nothing was drawn.
bool CCairoDeviceContext::SetPixelRun(int x, int y, int count, COLORREF colour)
{
    if (!m_cr || count <= 0 || m_unitScale != 1.0)
        return false;
    const cairo_surface_type_t type = cairo_surface_get_type(cairo_get_target(m_cr));
    if (type != CAIRO_SURFACE_TYPE_IMAGE && type != CAIRO_SURFACE_TYPE_XLIB && type != CAIRO_SURFACE_TYPE_XCB)
        return false;
    cairo_matrix_t m;
    cairo_get_matrix(m_cr, &m);
    if (m.xx != 1.0 || m.yy != 1.0 || m.xy != 0.0 || m.yx != 0.0 || m.x0 != std::floor(m.x0) || m.y0 != std::floor(m.y0))
        return false;
    // The mapping takes a logical pixel to the next device pixel along the row.
    double dx, dy, nx, ny;
    ToDevice(x, y, dx, dy);
    ToDevice(x + 1, y, nx, ny);
    if (nx - dx != 1.0 || ny != dy)
        return false;
    SetColour(colour & 0x00FFFFFF);
    cairo_rectangle(m_cr, std::floor(dx), std::floor(dy), count, 1);
    cairo_fill(m_cr);
    return true;
}

void CCairoDeviceContext::DoStretchBits(const RECT& dest, const CBitmapBits& bits, const RECT& source)
{
    if (!m_cr || bits.width <= 0 || bits.height <= 0)
        return;
    CRect src(source);
    src.left = std::clamp<int>(src.left, 0, bits.width);
    src.right = std::clamp<int>(src.right, 0, bits.width);
    src.top = std::clamp<int>(src.top, 0, bits.height);
    src.bottom = std::clamp<int>(src.bottom, 0, bits.height);
    if (src.Width() <= 0 || src.Height() <= 0)
        return;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bits.width, bits.height);
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(img);
        return;
    }
    // Cairo requires a flush before its pixels are written directly and a dirty mark afterwards.
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    int stride = cairo_image_surface_get_stride(img);
    // Copied row by row, since the stride of the surface is cairo's choice. The 32-bit pixels go
    // over unchanged and so must already be in the layout of RGB24, with red in bits 16 to 23.
    for (int y = 0; y < bits.height; ++y)
        std::copy_n(bits.pixels.data() + static_cast<size_t>(y) * bits.width, bits.width,
                    reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride));
    cairo_surface_mark_dirty(img);
    double x1, y1, x2, y2;
    Dev(dest.left, dest.top, x1, y1);
    Dev(dest.right, dest.bottom, x2, y2);
    cairo_save(m_cr);
    // The clip takes the sorted rectangle, while the translation below starts at the mapped top
    // left corner. Under a flipped axis the scale turns negative and the image grows the other way
    // from that corner, back into the clip.
    cairo_rectangle(m_cr, std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1));
    cairo_clip(m_cr);
    cairo_translate(m_cr, x1, y1);
    cairo_scale(m_cr, (x2 - x1) / src.Width(), (y2 - y1) / src.Height());
    // Shifts the image so that the corner of the source part lies on the origin; the clip cuts off
    // what lies outside that part. The filter is set afterwards because it belongs to the source
    // pattern just installed.
    cairo_set_source_surface(m_cr, img, -src.left, -src.top);
    cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_GOOD);
    cairo_paint(m_cr);
    cairo_restore(m_cr);
    cairo_surface_destroy(img);
}

// Cairo can only narrow a clip, so a wider one needs a full reset. That also drops the clip the
// context arrived with, which is therefore laid down again under its own matrix before the DC's
// clip is intersected with it. Without that step, drawing could leave the area the context was
// given.
void CCairoDeviceContext::ApplyClip()
{
    if (!m_cr)
        return;
    cairo_reset_clip(m_cr);
    cairo_matrix_t now;
    cairo_get_matrix(m_cr, &now);
    cairo_set_matrix(m_cr, &m_baseMatrix);
    // Clipping works on the current path, so leftovers of earlier drawing have to go first.
    cairo_new_path(m_cr);
    for (const ClipRect& c : m_baseClip)
        cairo_rectangle(m_cr, c.x, c.y, c.width, c.height);
    cairo_clip(m_cr);
    cairo_set_matrix(m_cr, &now);
    if (!HasClip())
        return;
    double l, t, r, b;
    GetDeviceClip(l, t, r, b);
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, l * m_unitScale, t * m_unitScale, (r - l) * m_unitScale, (b - t) * m_unitScale);
    cairo_clip(m_cr);
}

void CCairoDeviceContext::OnClipChanged(const RECT*)
{
    ApplyClip();
}

void CCairoDeviceContext::OnSaveDC()
{
    if (m_cr)
        cairo_save(m_cr);
}

void CCairoDeviceContext::OnRestoreDC(int, int popped)
{
    if (m_cr)
        for (int i = 0; i < popped; ++i)
            cairo_restore(m_cr);
    // The restored state may name another bitmap than the bound one. Rebinding replaces the
    // target, so it comes before ApplyClip, which then works on the right context.
    if (CurrentState().bitmap != m_boundBitmap)
        BindBitmap();
    ApplyClip();
}

void CCairoDeviceContext::OnSelectObject(HGDIOBJ object, HGDIOBJ)
{
    // Pens, brushes and fonts are read from the state when drawing; only a bitmap changes the
    // target itself.
    if (object->kind == GdiKind::Bitmap)
        BindBitmap();
}

// Makes the selected bitmap the target. The surface wraps the bitmap's own pixel memory without a
// copy, so drawing lands in the bitmap directly, and that memory must neither move nor be freed
// while it is bound. Without a usable bitmap the device has no target and its drawing calls do
// nothing.
void CCairoDeviceContext::BindBitmap()
{
    HGDIOBJ bm = CurrentState().bitmap;
    m_boundBitmap = bm;
    if (m_bitmapSurface)
    {
        // Finishes pending drawing into the old bitmap's pixels before the surface is given up.
        cairo_surface_flush(m_bitmapSurface);
        cairo_surface_destroy(m_bitmapSurface);
        m_bitmapSurface = nullptr;
    }
    if (!bm || bm->bitmap.width <= 0 || bm->bitmap.height <= 0)
    {
        SetTarget(nullptr);
        return;
    }
    m_geometry.widthPx = bm->bitmap.width;
    m_geometry.heightPx = bm->bitmap.height;
    m_bitmapSurface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bm->bitmap.pixels.data()),
                                                          CAIRO_FORMAT_RGB24, bm->bitmap.width, bm->bitmap.height,
                                                          bm->bitmap.width * 4);
    cairo_t* cr = cairo_create(m_bitmapSurface);
    SetTarget(cr);
    // SetTarget holds its own reference, so the one from cairo_create is dropped here.
    cairo_destroy(cr);
}

// Reads back one pixel in logical coordinates. Points outside the surface, and targets that are no
// image, give 0xFFFFFFFF, the value of CLR_INVALID.
COLORREF CCairoDeviceContext::GetPixel(int x, int y) const
{
    cairo_surface_t* s = GetSurface();
    if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
        return 0xFFFFFFFF;
    double dx, dy;
    ToDevice(x, y, dx, dy);
    int px = static_cast<int>(std::floor(dx)), py = static_cast<int>(std::floor(dy));
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (px < 0 || py < 0 || px >= w || py >= h)
        return 0xFFFFFFFF;
    const unsigned char* data = cairo_image_surface_get_data(s);
    uint32_t v = *reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(py) * cairo_image_surface_get_stride(s) + px * 4);
    // Cairo keeps red in the high colour byte, a COLORREF in the lowest: 0x00FF8000 becomes
    // 0x000080FF.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

bool CCairoDeviceContext::WritePng(const CString& path) const
{
    cairo_surface_t* s = GetSurface();
    if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    cairo_surface_flush(s);
    return cairo_surface_write_to_png(s, AnsiToUtf8(path.view()).c_str()) == CAIRO_STATUS_SUCCESS;
}

// Ends the page and, for a PDF, sets the size of the next one; a size of zero or less keeps the
// present one.
bool CCairoDeviceContext::ShowPage(double nextWidthPt, double nextHeightPt)
{
    if (!m_cr)
        return false;
    cairo_show_page(m_cr);
    cairo_surface_t* s = GetSurface();
    if (nextWidthPt > 0 && nextHeightPt > 0 && cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_PDF)
    {
        // Cairo wants a page's size before anything is drawn on it, so it is set right after the
        // old page is out.
        cairo_pdf_surface_set_size(s, nextWidthPt, nextHeightPt);
        // Points to pixels: 595 pt at 600 dpi are 4958.33, rounded to 4958.
        m_geometry.widthPx = static_cast<int>(std::lround(nextWidthPt * m_geometry.dpiX / 72.0));
        m_geometry.heightPx = static_cast<int>(std::lround(nextHeightPt * m_geometry.dpiY / 72.0));
    }
    // Errors stay in a cairo context once they occur, so this also reports failures of earlier
    // drawing calls.
    return cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
}

// Completes the output, such as the end of a PDF file, and reports whether writing and drawing
// succeeded. Nothing can be drawn on the surface afterwards.
bool CCairoDeviceContext::Finish()
{
    if (!m_cr)
        return false;
    cairo_surface_t* s = GetSurface();
    cairo_surface_finish(s);
    return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
}

// Has no target until a bitmap is selected into it, and reports a size of 1 by 1 until then.
std::unique_ptr<CDeviceContext> CreateMemoryDevice(int dpi)
{
    CDeviceGeometry g;
    g.dpiX = g.dpiY = dpi > 0 ? dpi : 96;
    g.widthPx = g.heightPx = 1;
    return std::make_unique<CCairoDeviceContext>(nullptr, g, 1.0);
}

std::unique_ptr<CCairoDeviceContext> CreateImageDevice(int width, int height, int dpi)
{
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(s);
    // The context keeps the surface alive, so the creator's reference can go at once; the device
    // later does the same for the context.
    cairo_surface_destroy(s);
    // A new RGB24 surface starts out black, so it is painted white like an empty sheet.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    CDeviceGeometry g;
    g.widthPx = width;
    g.heightPx = height;
    g.dpiX = g.dpiY = dpi > 0 ? dpi : 96;
    g.technology = DT_RASDISPLAY;
    auto dc = std::make_unique<CCairoDeviceContext>(cr, g, 1.0);
    cairo_destroy(cr);
    return dc;
}

std::unique_ptr<CCairoDeviceContext> CreatePdfDevice(const CString& path, double widthPt, double heightPt, int dpi)
{
    if (widthPt <= 0 || heightPt <= 0 || dpi <= 0)
        return nullptr;
    cairo_surface_t* s = cairo_pdf_surface_create(AnsiToUtf8(path.view()).c_str(), widthPt, heightPt);
    // A file that cannot be opened for writing shows up here as a failed surface.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_t* cr = cairo_create(s);
    cairo_surface_destroy(s);
    CDeviceGeometry g;
    g.widthPx = static_cast<int>(std::lround(widthPt * dpi / 72.0));
    g.heightPx = static_cast<int>(std::lround(heightPt * dpi / 72.0));
    g.dpiX = g.dpiY = dpi;
    g.technology = DT_RASPRINTER;
    // Cairo measures PDF pages in points, so the unit scale is points per device pixel: 72 / 600 =
    // 0.12 at 600 dpi.
    auto dc = std::make_unique<CCairoDeviceContext>(cr, g, 72.0 / dpi);
    cairo_destroy(cr);
    return dc;
}

// Serves queries about a 1920 by 1080 screen; without a target its drawing calls do nothing.
std::unique_ptr<CCairoDeviceContext> CreateScreenInfoDevice()
{
    CDeviceGeometry g;
    g.widthPx = 1920;
    g.heightPx = 1080;
    return std::make_unique<CCairoDeviceContext>(nullptr, g, 1.0);
}
