#include "platform/gdi/EmfPlayer.h"

#include "platform/gdi/CairoDC.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/text/CodePage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>

namespace {

constexpr size_t kMinHeader = 88;

uint32_t U32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int16_t I16(const uint8_t* p) { return static_cast<int16_t>(U16(p)); }

CRect RectAt(const uint8_t* p) { return CRect(I32(p), I32(p + 4), I32(p + 8), I32(p + 12)); }

// ---- shapes far off the surface ------------------------------------------------------------

// Coordinates handed on to a device stay within 27 bits, so that a device that adds an extent
// to one stays far from the end of its integer range.
constexpr int kCoordinateLimit = (1 << 27) - 1;
int Coord(int32_t v) { return std::clamp<int32_t>(v, -kCoordinateLimit, kCoordinateLimit); }

struct DPoint
{
    double x, y;
};

// A rectangle in device units, edges included.
struct DBox
{
    double l, t, r, b;
    bool Meets(const DBox& o) const { return r >= o.l && l <= o.r && b >= o.t && t <= o.b; }
    bool Holds(const DBox& o) const { return o.l >= l && o.r <= r && o.t >= t && o.b <= b; }
    DBox Grown(double d) const { return {l - d, t - d, r + d, b + d}; }
    bool Inside(const DPoint& p) const { return p.x >= l && p.x <= r && p.y >= t && p.y <= b; }
};

// The part of the segment a-b inside the box, as the parameters t0 <= t1 along it; false when
// none of it is.
bool ClipSegment(DPoint a, DPoint b, const DBox& box, double& t0, double& t1)
{
    t0 = 0;
    t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.l, box.r - a.x, a.y - box.t, box.b - a.y};
    for (int i = 0; i < 4; ++i)
    {
        if (p[i] == 0)
        {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
        {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        }
        else
        {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
    }
    return true;
}

// The part of a polygon inside the box (cut against one edge of the box after the other).
std::vector<DPoint> ClipPolygon(std::vector<DPoint> poly, const DBox& box)
{
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge)
    {
        auto side = [&](const DPoint& p) {
            switch (edge)
            {
            case 0: return p.x - box.l;
            case 1: return box.r - p.x;
            case 2: return p.y - box.t;
            default: return box.b - p.y;
            }
        };
        std::vector<DPoint> out;
        for (size_t i = 0; i < poly.size(); ++i)
        {
            const DPoint& prev = poly[(i + poly.size() - 1) % poly.size()];
            const DPoint& cur = poly[i];
            const double sp = side(prev), sc = side(cur);
            if ((sp >= 0) != (sc >= 0))
            {
                const double t = sp / (sp - sc);
                out.push_back({prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y)});
            }
            if (sc >= 0)
                out.push_back(cur);
        }
        poly.swap(out);
    }
    return poly;
}

std::vector<DPoint> ConvexHull(std::vector<DPoint> pts)
{
    std::sort(pts.begin(), pts.end(), [](const DPoint& a, const DPoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3)
        return pts;
    auto turn = [](const DPoint& o, const DPoint& a, const DPoint& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<DPoint> hull(2 * pts.size());
    size_t k = 0;
    for (const DPoint& p : pts)
    {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    for (size_t i = pts.size() - 1, lower = k + 1; i > 0; --i)
    {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0)
            --k;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

// The arcs of the ellipse around c with half axes a and b that lie inside the box, as runs of
// points whose chords stay within a quarter pixel of the curve. The work follows the length
// inside the box, however large the ellipse.
std::vector<std::vector<DPoint>> EllipseArcs(DPoint c, double a, double b, const DBox& box)
{
    static constexpr double kPi = 3.14159265358979323846;
    static constexpr double kTwoPi = 2 * kPi;
    using Span = std::pair<double, double>;
    auto add = [](std::vector<Span>& spans, double from, double to) {
        if (to < 0)
            from += kTwoPi, to += kTwoPi;
        if (from < 0)
        {
            spans.push_back({from + kTwoPi, kTwoPi});
            from = 0;
        }
        spans.push_back({from, to});
    };
    // The angles in [0, 2 pi] at which x = c.x + a cos t, and y = c.y + b sin t, lie between the
    // box's edges.
    std::vector<Span> xs, ys;
    double lo = std::max(-1.0, (box.l - c.x) / a), hi = std::min(1.0, (box.r - c.x) / a);
    if (lo > hi)
        return {};
    add(xs, std::acos(hi), std::acos(lo));
    add(xs, kTwoPi - std::acos(lo), kTwoPi - std::acos(hi));
    lo = std::max(-1.0, (box.t - c.y) / b), hi = std::min(1.0, (box.b - c.y) / b);
    if (lo > hi)
        return {};
    add(ys, std::asin(lo), std::asin(hi));
    add(ys, kPi - std::asin(hi), kPi - std::asin(lo));
    std::vector<Span> spans;
    for (const Span& x : xs)
        for (const Span& y : ys)
            if (std::max(x.first, y.first) < std::min(x.second, y.second))
                spans.push_back({std::max(x.first, y.first), std::min(x.second, y.second)});
    std::sort(spans.begin(), spans.end());

    const double radius = std::max(a, b);
    const double step = std::min(kPi / 32, 2 * std::sqrt(0.5 / radius));
    std::vector<std::vector<DPoint>> arcs;
    for (const Span& span : spans)
    {
        const double n = std::clamp(std::ceil((span.second - span.first) / step), 1.0, 65536.0);
        std::vector<DPoint> arc;
        for (int i = 0; i <= static_cast<int>(n); ++i)
        {
            // For an ellipse far larger than the box an angle's rounding moves its point by many
            // pixels: a point is held within the box the arc was cut to.
            const double t = span.first + (span.second - span.first) * i / n;
            arc.push_back({std::clamp(c.x + a * std::cos(t), box.l, box.r),
                           std::clamp(c.y + b * std::sin(t), box.t, box.b)});
        }
        arcs.push_back(std::move(arc));
    }
    // An arc that goes on through the angle 0 is one run.
    if (arcs.size() > 1 && spans.front().first == 0 && spans.back().second == kTwoPi)
    {
        std::vector<DPoint> joined = std::move(arcs.back());
        joined.insert(joined.end(), arcs.front().begin() + 1, arcs.front().end());
        arcs.pop_back();
        arcs.front() = std::move(joined);
    }
    return arcs;
}

// One record: its bytes are inside the metafile and its size covers what is read.
struct Record
{
    uint32_t type;
    uint32_t size;
    const uint8_t* p;
    bool Has(size_t bytes) const { return size >= bytes; }
    int32_t I(size_t off) const { return I32(p + off); }
    uint32_t U(size_t off) const { return U32(p + off); }
};

// While it lives, logical units are the device's own pixels and the selected pen strokes no
// farther than the reach it is given: a shape that had to be cut is handed on in whole device
// pixels, however coarse the metafile's own units are, and with a pen the device can stroke.
class CDeviceFrame
{
public:
    CDeviceFrame(CDeviceContext* dc, double reach) : m_dc(dc)
    {
        LOGPEN pen = dc->GetCurrentPen()->pen;
        dc->GetPlaybackTransform(m_sx, m_sy, m_ox, m_oy);
        m_level = dc->SaveDC();
        if (!m_level)
            return;
        dc->SetMapMode(MM_TEXT);
        dc->SetWindowOrg(0, 0);
        dc->SetViewportOrg(0, 0);
        dc->SetPlaybackTransform(1, 1, 0, 0);
        if (pen.lopnStyle != PS_NULL)
        {
            // A pen of width w reaches w / 2 either side (one of width 0 or 1, half a pixel).
            pen.lopnWidth.x = reach * 2 < 2 ? 0 : static_cast<int>(std::min(std::floor(reach * 2), 1e8));
            pen.lopnWidth.y = 0;
            m_pen.CreatePenIndirect(&pen);
            dc->SelectObject(m_pen.m_hObject);
        }
    }
    CDeviceFrame(const CDeviceFrame&) = delete;
    CDeviceFrame& operator=(const CDeviceFrame&) = delete;
    ~CDeviceFrame()
    {
        if (!m_level)
            return;
        m_dc->RestoreDC(m_level);
        m_dc->SetPlaybackTransform(m_sx, m_sy, m_ox, m_oy);
    }
    // False when the device could not save its state (its stack of saved states is full):
    // nothing may then be drawn through the frame.
    explicit operator bool() const { return m_level > 0; }

private:
    CDeviceContext* m_dc;
    CPen m_pen;
    int m_level = 0;
    double m_sx = 1, m_sy = 1, m_ox = 0, m_oy = 0;
};

DBox BoxOf(const DPoint* points, size_t count)
{
    DBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (size_t i = 0; i < count; ++i)
    {
        box.l = std::min(box.l, points[i].x);
        box.r = std::max(box.r, points[i].x);
        box.t = std::min(box.t, points[i].y);
        box.b = std::max(box.b, points[i].y);
    }
    return box;
}

DBox BoxOf(const POINT* points, size_t count)
{
    std::vector<DPoint> d;
    for (size_t i = 0; i < count; ++i)
        d.push_back({double(points[i].x), double(points[i].y)});
    return BoxOf(d.data(), d.size());
}

class CPlayback
{
public:
    CPlayback(CDeviceContext* dc, const CEmfHeaderInfo& h, EmfStockObjects stock)
        : m_dc(dc), m_header(h), m_stock(stock)
    {
        m_objects.resize(std::max<size_t>(1, h.handles));
        // Shapes are measured against what the device shows; one that reaches more than half
        // the surface's size beyond it is cut at that distance, and no pen strokes farther
        // than that margin either side of its line, so that nothing handed on reaches farther
        // than the surface's own size beyond it.
        double l, t, r, b;
        m_cull = dc->GetVisibleArea(l, t, r, b) && r > l && b > t;
        if (m_cull)
        {
            m_surface = {l, t, r, b};
            m_box = {l - (r - l) / 2, t - (b - t) / 2, r + (r - l) / 2, b + (b - t) / 2};
            m_cap = std::max(0.5, std::min(r - l, b - t) / 2);
        }
        if (stock == EmfStockObjects::Pdf)
        {
            // A page of the PDF export starts in the export's own drawing state: Arial of cell
            // height 8, a solid black brush and a solid black pen of width 1.
            LOGFONT lf;
            lf.lfHeight = 8;
            lf.lfWeight = FW_NORMAL;
            lf.lfPitchAndFamily = FF_SWISS;
            std::strcpy(lf.lfFaceName, "Arial");
            m_initialFont.CreateFontIndirect(&lf);
            m_initialPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
            dc->SelectObject(m_initialFont.m_hObject);
            dc->SelectObject(m_initialPen.m_hObject);
            dc->SelectObject(GetPdfStockObject(BLACK_BRUSH));
        }
    }

    void Run(const uint8_t* data, size_t end, size_t first)
    {
        size_t pos = first;
        while (pos + 8 <= end)
        {
            Record r{U32(data + pos), U32(data + pos + 4), data + pos};
            if (r.size < 8 || r.size % 4 || r.size > end - pos)
                break;
            if (r.type == EMR_EOF)
                break;
            Handle(r);
            pos += r.size;
        }
    }

    int m_saves = 0;

private:
    void Handle(const Record& r);
    HGDIOBJ Stock(int index);
    void SetMode(int mode);
    // Drawing through the surface checks: what misses the surface is not handed on, what
    // reaches far beyond it, or is stroked with a pen wider than the cutting box's margin, is
    // cut and handed on through a device frame (CDeviceFrame).
    DPoint Dev(POINT p) const;
    std::vector<DPoint> Dev(const POINT* points, size_t count) const;
    POINT Pixel(DPoint d) const;
    DBox DeviceBox(const POINT* points, size_t count) const;
    // The reach of the selected pen, capped at the cutting box's margin; whether the pen
    // reaches farther than that.
    double PenReach() const { return std::min(m_dc->PenReach(), m_cap); }
    bool Wide() const { return m_dc->PenReach() > m_cap; }
    // Whether pixels of a device frame, stroked with the reach given, meet the surface: the
    // parts of a cut shape that pass by it are not handed on.
    bool Meets(const std::vector<POINT>& pixels, double reach) const
    {
        return BoxOf(pixels.data(), pixels.size()).Grown(reach).Meets(m_surface);
    }
    bool Fills() const { return m_dc->GetCurrentBrush()->brush.lbStyle != BS_NULL; }
    bool Strokes() const { return m_dc->GetCurrentPen()->pen.lopnStyle != PS_NULL; }
    // In a device frame: fills a device polygon with the brush and no frame, strokes a device
    // polyline's parts within the cutting box.
    void WithoutPen(const std::vector<DPoint>& polygon);
    void StrokeRuns(const std::vector<DPoint>& points, bool closed, double reach);
    void Shape(int l, int t, int r, int b, bool ellipse);
    void ClippedEllipse(const DBox& d, double reach);
    void Poly(std::vector<POINT>& points, bool closed);
    void LineTo(POINT to);
    void Fill(int x, int y, int cx, int cy, DWORD rop);
    void Text(const Record& r, bool wide);
    void Poly(const Record& r, bool wide32, bool closed, bool to);
    void Dib(const Record& r, size_t offBmi, size_t cbBmi, size_t offBits, size_t cbBits, int x, int y, int cx,
             int cy, int xs, int ys, int cxs, int cys, DWORD rop);
    void Store(uint32_t index, std::unique_ptr<CGdiObject> object)
    {
        if (index == 0 || index >= 65536)
            return;
        if (index >= m_objects.size())
            m_objects.resize(index + 1);
        m_objects[index] = std::move(object);
    }

    CDeviceContext* m_dc;
    const CEmfHeaderInfo& m_header;
    std::vector<std::unique_ptr<CGdiObject>> m_objects;
    int m_mode = MM_TEXT;
    EmfStockObjects m_stock;
    std::unique_ptr<CFont> m_pdfFonts[18];
    CFont m_initialFont;
    CPen m_initialPen;
    bool m_cull = false;
    DBox m_surface{0, 0, 0, 0};
    DBox m_box{0, 0, 0, 0};
    double m_cap = INFINITY;
};

DPoint CPlayback::Dev(POINT p) const
{
    DPoint d;
    m_dc->ToDevice(p.x, p.y, d.x, d.y);
    return d;
}

std::vector<DPoint> CPlayback::Dev(const POINT* points, size_t count) const
{
    std::vector<DPoint> d;
    d.reserve(count);
    for (size_t i = 0; i < count; ++i)
        d.push_back(Dev(points[i]));
    return d;
}

// A device point as whole pixels. A coordinate beside the surface is rounded toward it, so that
// a shape cut at the cutting box stays inside the box and a part that passes by the surface
// does not grow away from it.
POINT CPlayback::Pixel(DPoint d) const
{
    auto whole = [](double v, double lo, double hi) {
        double w = v < lo ? std::ceil(v) : v > hi ? std::floor(v) : std::round(v);
        return std::isfinite(w) ? static_cast<int>(std::clamp<double>(w, -kCoordinateLimit, kCoordinateLimit)) : 0;
    };
    return {whole(d.x, m_surface.l, m_surface.r), whole(d.y, m_surface.t, m_surface.b)};
}

DBox CPlayback::DeviceBox(const POINT* points, size_t count) const
{
    std::vector<DPoint> d = Dev(points, count);
    return BoxOf(d.data(), d.size());
}

void CPlayback::WithoutPen(const std::vector<DPoint>& polygon)
{
    // The brush alone fills: what passes by the surface is measured without a pen.
    if (polygon.size() < 3 || !BoxOf(polygon.data(), polygon.size()).Meets(m_surface))
        return;
    std::vector<POINT> points;
    for (const DPoint& d : polygon)
        points.push_back(Pixel(d));
    if (!Meets(points, 0))
        return;
    HGDIOBJ pen = m_dc->GetCurrentPen();
    m_dc->SelectObject(GetStockObject(NULL_PEN));
    m_dc->Polygon(points.data(), static_cast<int>(points.size()));
    m_dc->SelectObject(pen);
}

void CPlayback::Shape(int l, int t, int r, int b, bool ellipse)
{
    auto draw = [&] { ellipse ? m_dc->Ellipse(l, t, r, b) : m_dc->Rectangle(l, t, r, b); };
    if (!m_cull)
        return draw();
    POINT corners[] = {{l, t}, {r, b}};
    DBox d = DeviceBox(corners, 2);
    const double reach = PenReach();
    if (!d.Grown(reach).Meets(m_surface))
        return;
    if (m_box.Holds(d) && !Wide())
        return draw();
    CDeviceFrame frame(m_dc, reach);
    if (!frame)
        return;
    if (ellipse)
        return ClippedEllipse(d, reach);
    DBox cut{std::max(d.l, m_box.l), std::max(d.t, m_box.t), std::min(d.r, m_box.r), std::min(d.b, m_box.b)};
    std::vector<POINT> pixels = {Pixel({cut.l, cut.t}), Pixel({cut.r, cut.b})};
    if (Meets(pixels, reach))
        m_dc->Rectangle(pixels[0].x, pixels[0].y, pixels[1].x, pixels[1].y);
}

// In a device frame, an ellipse larger than the cutting box or stroked with a wide pen: the
// part of its inside within the cutting box is filled as a polygon, and only its arcs within
// the box are stroked.
void CPlayback::ClippedEllipse(const DBox& d, double reach)
{
    DPoint c{(d.l + d.r) / 2, (d.t + d.b) / 2};
    double a = (d.r - d.l) / 2, b = (d.b - d.t) / 2;
    if (!(a > 0) || !(b > 0))
        return;
    std::vector<std::vector<DPoint>> arcs = EllipseArcs(c, a, b, m_box);
    if (Fills())
    {
        std::vector<DPoint> inside;
        for (const std::vector<DPoint>& arc : arcs)
            inside.insert(inside.end(), arc.begin(), arc.end());
        for (DPoint corner : {DPoint{m_box.l, m_box.t}, DPoint{m_box.r, m_box.t}, DPoint{m_box.r, m_box.b},
                              DPoint{m_box.l, m_box.b}})
        {
            double u = (corner.x - c.x) / a, v = (corner.y - c.y) / b;
            if (u * u + v * v <= 1)
                inside.push_back(corner);
        }
        WithoutPen(ConvexHull(std::move(inside)));
    }
    if (Strokes())
        for (const std::vector<DPoint>& arc : arcs)
        {
            std::vector<POINT> points;
            for (const DPoint& p : arc)
                points.push_back(Pixel(p));
            if (Meets(points, reach))
                m_dc->Polyline(points.data(), static_cast<int>(points.size()));
        }
}

void CPlayback::Poly(std::vector<POINT>& points, bool closed)
{
    auto draw = [&] {
        closed ? m_dc->Polygon(points.data(), static_cast<int>(points.size()))
               : m_dc->Polyline(points.data(), static_cast<int>(points.size()));
    };
    if (!m_cull || points.empty())
        return draw();
    std::vector<DPoint> dev = Dev(points.data(), points.size());
    DBox d = BoxOf(dev.data(), dev.size());
    const double reach = PenReach();
    if (!d.Grown(reach).Meets(m_surface))
        return;
    if (m_box.Holds(d) && !Wide())
        return draw();
    CDeviceFrame frame(m_dc, reach);
    if (!frame)
        return;
    if (closed && Fills())
        WithoutPen(ClipPolygon(dev, m_box));
    if (Strokes())
        StrokeRuns(dev, closed, reach);
}

// Strokes the parts of a line through the device points that lie within the cutting box, each
// run of them as one line.
void CPlayback::StrokeRuns(const std::vector<DPoint>& points, bool closed, double reach)
{
    std::vector<POINT> run;
    auto flush = [&] {
        if (run.size() >= 2 && Meets(run, reach))
            m_dc->Polyline(run.data(), static_cast<int>(run.size()));
        run.clear();
    };
    const size_t n = points.size();
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i)
    {
        DPoint da = points[i], db = points[(i + 1) % n];
        double t0, t1;
        if (!ClipSegment(da, db, m_box, t0, t1))
        {
            flush();
            continue;
        }
        auto at = [&](double t) { return Pixel({da.x + t * (db.x - da.x), da.y + t * (db.y - da.y)}); };
        if (run.empty() || t0 > 0)
        {
            flush();
            run.push_back(at(t0));
        }
        run.push_back(at(t1));
        if (t1 < 1)
            flush();
    }
    flush();
}

void CPlayback::LineTo(POINT to)
{
    POINT from = m_dc->GetCurrentPosition();
    if (!m_cull)
    {
        m_dc->LineTo(to.x, to.y);
        return;
    }
    DPoint ends[] = {Dev(from), Dev(to)};
    DBox d = BoxOf(ends, 2);
    const double reach = PenReach();
    if (!d.Grown(reach).Meets(m_surface))
    {
        m_dc->MoveTo(to.x, to.y);
        return;
    }
    if (m_box.Holds(d) && !Wide())
    {
        m_dc->LineTo(to.x, to.y);
        return;
    }
    double t0, t1;
    if (ClipSegment(ends[0], ends[1], m_box, t0, t1))
    {
        CDeviceFrame frame(m_dc, reach);
        const DPoint &a = ends[0], &b = ends[1];
        auto at = [&](double t) { return Pixel({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}); };
        std::vector<POINT> line = {at(t0), at(t1)};
        if (frame && Meets(line, reach))
        {
            m_dc->MoveTo(line[0].x, line[0].y);
            m_dc->LineTo(line[1].x, line[1].y);
        }
    }
    m_dc->MoveTo(to.x, to.y);
}

void CPlayback::Fill(int x, int y, int cx, int cy, DWORD rop)
{
    x = Coord(x), y = Coord(y), cx = Coord(cx), cy = Coord(cy);
    if (!m_cull)
    {
        m_dc->PatBlt(x, y, cx, cy, rop);
        return;
    }
    POINT corners[] = {{x, y}, {x + cx, y + cy}};
    DBox d = DeviceBox(corners, 2);
    if (!d.Meets(m_surface))
        return;
    if (m_box.Holds(d))
    {
        m_dc->PatBlt(x, y, cx, cy, rop);
        return;
    }
    DBox cut{std::max(d.l, m_box.l), std::max(d.t, m_box.t), std::min(d.r, m_box.r), std::min(d.b, m_box.b)};
    CDeviceFrame frame(m_dc, 0);
    std::vector<POINT> pixels = {Pixel({cut.l, cut.t}), Pixel({cut.r, cut.b})};
    if (frame && Meets(pixels, 0))
        m_dc->PatBlt(pixels[0].x, pixels[0].y, pixels[1].x - pixels[0].x, pixels[1].y - pixels[0].y, rop);
}

HGDIOBJ CPlayback::Stock(int index)
{
    if (m_stock == EmfStockObjects::Device)
        return GetStockObject(index);
    HGDIOBJ stock = GetPdfStockObject(index);
    if (!stock || stock->kind != GdiKind::Font)
        return stock;
    // The PDF export's stock fonts get their height on selection, measured as the default
    // font of the display: the character height, cell height less internal leading.
    std::unique_ptr<CFont>& font = m_pdfFonts[index];
    if (!font)
    {
        LOGFONT lf = stock->font;
        auto display = CreateScreenInfoDevice();
        display->SelectObject(stock);
        TEXTMETRIC tm;
        display->GetTextMetrics(&tm);
        lf.lfHeight = tm.tmInternalLeading - tm.tmHeight;
        lf.lfWeight = lf.lfWeight > 500 ? FW_BOLD : FW_NORMAL;
        font = std::make_unique<CFont>();
        font->CreateFontIndirect(&lf);
    }
    return font->m_hObject;
}

void CPlayback::SetMode(int mode)
{
    int upi = 0;
    switch (mode)
    {
    case MM_LOMETRIC: upi = 254; break;
    case MM_HIMETRIC: upi = 2540; break;
    case MM_LOENGLISH: upi = 100; break;
    case MM_HIENGLISH: upi = 1000; break;
    case MM_TWIPS: upi = 1440; break;
    case MM_TEXT:
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC: break;
    default: return;
    }
    m_mode = mode;
    if (!upi)
    {
        m_dc->SetMapMode(mode);
        return;
    }
    // Fixed modes are relative to the resolution of the device the page was recorded for.
    m_dc->SetMapMode(MM_ANISOTROPIC);
    auto ext = [&](int mm, int px, int& w, int& v) {
        long long a = static_cast<long long>(std::max(1, mm)) * upi * 10;
        long long b = static_cast<long long>(std::max(1, px)) * 254;
        long long g = std::gcd(a, b);
        w = static_cast<int>(a / g);
        v = static_cast<int>(b / g);
    };
    int wx, vx, wy, vy;
    ext(m_header.millimeters.cx, m_header.device.cx, wx, vx);
    ext(m_header.millimeters.cy, m_header.device.cy, wy, vy);
    m_dc->SetWindowExt(wx, wy);
    m_dc->SetViewportExt(vx, -vy);
}

void CPlayback::Text(const Record& r, bool wide)
{
    if (!r.Has(76))
        return;
    int x = Coord(r.I(36)), y = Coord(r.I(40));
    uint32_t count = r.U(44), offString = r.U(48), options = r.U(52), offDx = r.U(72);
    CRect rect = RectAt(r.p + 56);
    rect = CRect(Coord(rect.left), Coord(rect.top), Coord(rect.right), Coord(rect.bottom));
    if (count > 100000)
        return;
    size_t charBytes = wide ? 2 : 1;
    if (count && (offString > r.size || count * charBytes > r.size - offString))
        return;
    std::string text;
    text.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        if (wide)
            text += UnicodeToCp1252(U16(r.p + offString + 2 * i));
        else
            text += static_cast<char>(r.p[offString + i]);
    }
    std::vector<int> dx;
    if (count && offDx && offDx <= r.size && count * 4 <= r.size - offDx)
        for (uint32_t i = 0; i < count; ++i)
            dx.push_back(Coord(I32(r.p + offDx + 4 * i)));
    const RECT* pr = (options & (ETO_CLIPPED | ETO_OPAQUE)) ? &rect : nullptr;
    m_dc->ExtTextOut(x, y, options & (ETO_CLIPPED | ETO_OPAQUE), pr, text.data(), static_cast<int>(count),
                     dx.empty() ? nullptr : dx.data());
}

void CPlayback::Poly(const Record& r, bool wide32, bool closed, bool to)
{
    if (!r.Has(28))
        return;
    uint32_t n = r.U(24);
    size_t each = wide32 ? 8 : 4;
    if (n > (r.size - 28) / each)
        return;
    std::vector<POINT> pts(n);
    for (uint32_t i = 0; i < n; ++i)
    {
        const uint8_t* q = r.p + 28 + i * each;
        pts[i].x = wide32 ? Coord(I32(q)) : I16(q);
        pts[i].y = wide32 ? Coord(I32(q + 4)) : I16(q + 2);
    }
    if (to)
    {
        for (const POINT& p : pts)
            LineTo(p);
        return;
    }
    if (n >= 2)
        Poly(pts, closed);
}

void CPlayback::Dib(const Record& r, size_t offBmi, size_t cbBmi, size_t offBits, size_t cbBits, int x, int y, int cx,
                    int cy, int xs, int ys, int cxs, int cys, DWORD rop)
{
    if (cbBmi < 40 || offBmi > r.size || cbBmi > r.size - offBmi || offBits > r.size || cbBits > r.size - offBits)
        return;
    x = Coord(x), y = Coord(y), cx = Coord(cx), cy = Coord(cy);
    if (m_cull)
    {
        POINT corners[] = {{x, y}, {x + cx, y + cy}};
        if (!DeviceBox(corners, 2).Meets(m_surface))
            return;
    }
    BITMAPINFOHEADER bi;
    const uint8_t* b = r.p + offBmi;
    bi.biSize = U32(b);
    bi.biWidth = I32(b + 4);
    bi.biHeight = I32(b + 8);
    bi.biPlanes = U16(b + 12);
    bi.biBitCount = U16(b + 14);
    bi.biCompression = U32(b + 16);
    // A DIB's source y counts from its bottom row; the device takes it from the top.
    long long rows = bi.biHeight < 0 ? -static_cast<long long>(bi.biHeight) : bi.biHeight;
    long long fromTop = rows - ys - cys;
    int top = bi.biHeight > 0 ? static_cast<int>(std::clamp<long long>(fromTop, INT32_MIN, INT32_MAX)) : ys;
    m_dc->StretchDIBits(x, y, cx, cy, xs, top, cxs, cys, r.p + offBits, cbBits, &bi, DIB_RGB_COLORS, rop);
}

void CPlayback::Handle(const Record& r)
{
    CDeviceContext* dc = m_dc;
    switch (r.type)
    {
    case EMR_SETWINDOWEXTEX:
        if (r.Has(16) && (m_mode == MM_ANISOTROPIC || m_mode == MM_ISOTROPIC))
            dc->SetWindowExt(r.I(8), r.I(12));
        break;
    case EMR_SETVIEWPORTEXTEX:
        if (r.Has(16) && (m_mode == MM_ANISOTROPIC || m_mode == MM_ISOTROPIC))
            dc->SetViewportExt(r.I(8), r.I(12));
        break;
    case EMR_SETWINDOWORGEX:
        if (r.Has(16))
            dc->SetWindowOrg(r.I(8), r.I(12));
        break;
    case EMR_SETVIEWPORTORGEX:
        if (r.Has(16))
            dc->SetViewportOrg(r.I(8), r.I(12));
        break;
    case EMR_SETMAPMODE:
        if (r.Has(12))
            SetMode(r.I(8));
        break;
    case EMR_SETBKMODE:
        if (r.Has(12))
            dc->SetBkMode(r.I(8));
        break;
    case EMR_SETTEXTALIGN:
        if (r.Has(12))
            dc->SetTextAlign(r.U(8));
        break;
    case EMR_SETTEXTCOLOR:
        if (r.Has(12))
            dc->SetTextColor(r.U(8));
        break;
    case EMR_SETBKCOLOR:
        if (r.Has(12))
            dc->SetBkColor(r.U(8));
        break;
    case EMR_MOVETOEX:
        if (r.Has(16))
            dc->MoveTo(Coord(r.I(8)), Coord(r.I(12)));
        break;
    case EMR_LINETO:
        if (r.Has(16))
            LineTo({Coord(r.I(8)), Coord(r.I(12))});
        break;
    case EMR_SETPIXELV:
        if (r.Has(20))
            dc->SetPixel(Coord(r.I(8)), Coord(r.I(12)), r.U(16));
        break;
    case EMR_RECTANGLE:
    case EMR_ROUNDRECT:
    case EMR_ELLIPSE:
        if (r.Has(24))
            Shape(Coord(r.I(8)), Coord(r.I(12)), Coord(r.I(16)), Coord(r.I(20)), r.type == EMR_ELLIPSE);
        break;
    case EMR_INTERSECTCLIPRECT:
        if (r.Has(24))
            dc->IntersectClipRect(Coord(r.I(8)), Coord(r.I(12)), Coord(r.I(16)), Coord(r.I(20)));
        break;
    case EMR_EXTSELECTCLIPRGN:
        if (r.Has(16))
        {
            uint32_t cb = r.U(8);
            if (cb == 0 || cb < 32 || cb > r.size - 16)
                dc->SelectClipRgn(nullptr);
            else
            {
                // The region's bounds, in the recording device's pixels.
                CRect b = RectAt(r.p + 16 + 16);
                double sx, sy, ox, oy;
                dc->GetPlaybackTransform(sx, sy, ox, oy);
                CRect d(static_cast<int>(b.left * sx + ox), static_cast<int>(b.top * sy + oy),
                        static_cast<int>(b.right * sx + ox), static_cast<int>(b.bottom * sy + oy));
                dc->SelectClipRgn(&d);
            }
        }
        break;
    case EMR_SAVEDC:
        if (dc->SaveDC())
            ++m_saves;
        break;
    case EMR_RESTOREDC:
        if (r.Has(12))
        {
            // Only states this metafile saved itself can be restored.
            int n = r.I(8);
            if (n < 0 && n >= -m_saves && dc->RestoreDC(n))
                m_saves += n;
        }
        break;
    case EMR_CREATEPEN:
        if (r.Has(28))
        {
            auto pen = std::make_unique<CPen>();
            LOGPEN lp;
            lp.lopnStyle = r.U(12);
            lp.lopnWidth.x = r.I(16);
            lp.lopnColor = r.U(24);
            pen->CreatePenIndirect(&lp);
            Store(r.U(8), std::move(pen));
        }
        break;
    case EMR_EXTCREATEPEN:
        if (r.Has(44))
        {
            auto pen = std::make_unique<CPen>();
            pen->CreatePen(r.U(28) & 0x0F, r.I(32), r.U(40));
            Store(r.U(8), std::move(pen));
        }
        break;
    case EMR_CREATEBRUSHINDIRECT:
        if (r.Has(24))
        {
            auto brush = std::make_unique<CBrush>();
            LOGBRUSH lb;
            lb.lbStyle = r.U(12);
            lb.lbColor = r.U(16);
            lb.lbHatch = r.I(20);
            brush->CreateBrushIndirect(&lb);
            Store(r.U(8), std::move(brush));
        }
        break;
    case EMR_EXTCREATEFONTINDIRECTW:
        if (r.Has(12 + 92))
        {
            LOGFONT lf;
            const uint8_t* q = r.p + 12;
            lf.lfHeight = I32(q);
            lf.lfWidth = I32(q + 4);
            lf.lfEscapement = I32(q + 8);
            lf.lfOrientation = I32(q + 12);
            lf.lfWeight = I32(q + 16);
            lf.lfItalic = q[20];
            lf.lfUnderline = q[21];
            lf.lfStrikeOut = q[22];
            lf.lfCharSet = q[23];
            lf.lfOutPrecision = q[24];
            lf.lfClipPrecision = q[25];
            lf.lfQuality = q[26];
            lf.lfPitchAndFamily = q[27];
            for (int i = 0; i < LF_FACESIZE - 1; ++i)
            {
                uint16_t c = U16(q + 28 + 2 * i);
                if (!c)
                    break;
                lf.lfFaceName[i] = UnicodeToCp1252(c);
            }
            auto font = std::make_unique<CFont>();
            font->CreateFontIndirect(&lf);
            Store(r.U(8), std::move(font));
        }
        break;
    case EMR_SELECTOBJECT:
        if (r.Has(12))
        {
            uint32_t index = r.U(8);
            if (index & 0x80000000u)
                dc->SelectObject(Stock(static_cast<int>(index & 0xFF)));
            else if (index < m_objects.size() && m_objects[index])
                dc->SelectObject(m_objects[index]->m_hObject);
        }
        break;
    case EMR_DELETEOBJECT:
        if (r.Has(12) && r.U(8) < m_objects.size())
            m_objects[r.U(8)].reset();
        break;
    case EMR_EXTTEXTOUTW:
        Text(r, true);
        break;
    case EMR_EXTTEXTOUTA:
        Text(r, false);
        break;
    case EMR_POLYLINE16: Poly(r, false, false, false); break;
    case EMR_POLYGON16: Poly(r, false, true, false); break;
    case EMR_POLYLINETO16: Poly(r, false, false, true); break;
    case EMR_POLYLINE: Poly(r, true, false, false); break;
    case EMR_POLYGON: Poly(r, true, true, false); break;
    case EMR_POLYLINETO: Poly(r, true, false, true); break;
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    {
        // The two records differ only in that the stretching one carries its own source size;
        // without a source bitmap either is a pattern fill.
        bool stretch = r.type == EMR_STRETCHBLT;
        if (r.Has(stretch ? 108 : 100))
        {
            DWORD rop = r.U(40);
            if (r.U(88) == 0)
                Fill(r.I(24), r.I(28), r.I(32), r.I(36), rop);
            else
                Dib(r, r.U(84), r.U(88), r.U(92), r.U(96), r.I(24), r.I(28), r.I(32), r.I(36), r.I(44), r.I(48),
                    r.I(stretch ? 100 : 32), r.I(stretch ? 104 : 36), rop);
        }
        break;
    }
    case EMR_STRETCHDIBITS:
        if (r.Has(80) && r.I(72) != 0 && r.I(76) != 0)
            Dib(r, r.U(48), r.U(52), r.U(56), r.U(60), r.I(24), r.I(28), r.I(72), r.I(76), r.I(32), r.I(36), r.I(40),
                r.I(44), r.U(68));
        break;
    default:
        break;
    }
}

}  // namespace

bool ReadEmfHeader(const uint8_t* data, size_t size, CEmfHeaderInfo& h)
{
    if (!data || size < kMinHeader)
        return false;
    uint32_t type = U32(data), recSize = U32(data + 4);
    if (type != EMR_HEADER || recSize < kMinHeader || recSize > size || recSize % 4 ||
        U32(data + 40) != ENHMETA_SIGNATURE)
        return false;
    h.bounds = RectAt(data + 8);
    h.frame = RectAt(data + 24);
    h.bytes = U32(data + 48);
    h.records = U32(data + 52);
    h.handles = U16(data + 56);
    uint32_t nDesc = U32(data + 60), offDesc = U32(data + 64);
    h.device = CSize(I32(data + 72), I32(data + 76));
    h.millimeters = CSize(I32(data + 80), I32(data + 84));
    h.description.Empty();
    if (nDesc && offDesc >= kMinHeader && offDesc <= recSize && nDesc <= (recSize - offDesc) / 2)
    {
        for (uint32_t i = 0; i < nDesc; ++i)
        {
            uint16_t c = U16(data + offDesc + 2 * i);
            h.description += c ? UnicodeToCp1252(c) : '\n';
        }
    }
    return true;
}

bool CEmfPlayer::Check(const uint8_t* data, size_t size, uint32_t* records)
{
    CEmfHeaderInfo h;
    if (!ReadEmfHeader(data, size, h) || h.bytes > size || h.bytes < U32(data + 4))
        return false;
    size_t pos = 0;
    uint32_t n = 0;
    bool sawEof = false;
    while (pos + 8 <= h.bytes)
    {
        uint32_t type = U32(data + pos), recSize = U32(data + pos + 4);
        if (recSize < 8 || recSize % 4 || recSize > h.bytes - pos)
            return false;
        ++n;
        pos += recSize;
        if (type == EMR_EOF)
        {
            sawEof = true;
            break;
        }
    }
    if (records)
        *records = n;
    return sawEof && pos == h.bytes && n == h.records;
}

bool CEmfPlayer::Play(CDC* target, const uint8_t* data, size_t size, const RECT& rect, EmfStockObjects stock)
{
    CEmfHeaderInfo h;
    if (!target || !target->m_hDC || !ReadEmfHeader(data, size, h))
        return false;
    CDeviceContext* dc = target->m_hDC;
    size_t end = std::min<size_t>(size, h.bytes ? h.bytes : size);

    // Frame (0.01 mm) in the recording device's pixels.
    double pxPerMmX = h.millimeters.cx > 0 && h.device.cx > 0 ? double(h.device.cx) / h.millimeters.cx : 96 / 25.4;
    double pxPerMmY = h.millimeters.cy > 0 && h.device.cy > 0 ? double(h.device.cy) / h.millimeters.cy : 96 / 25.4;
    double fl = h.frame.left * pxPerMmX / 100, fr = h.frame.right * pxPerMmX / 100;
    double ft = h.frame.top * pxPerMmY / 100, fb = h.frame.bottom * pxPerMmY / 100;
    if (fr - fl <= 0 || fb - ft <= 0)
    {
        fl = h.bounds.left, fr = h.bounds.right + 1.0, ft = h.bounds.top, fb = h.bounds.bottom + 1.0;
        if (fr - fl <= 0 || fb - ft <= 0)
            return true;  // an empty picture
    }
    double dl, dt, dr, db;
    dc->ToDevice(rect.left, rect.top, dl, dt);
    dc->ToDevice(rect.right, rect.bottom, dr, db);

    double psx, psy, pox, poy;
    dc->GetPlaybackTransform(psx, psy, pox, poy);
    int level = dc->SaveDC();
    double sx = (dr - dl) / (fr - fl), sy = (db - dt) / (fb - ft);
    dc->SetPlaybackTransform(sx, sy, dl - fl * sx, dt - ft * sy);
    // The records start from a context in its initial state.
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    dc->SetTextColor(0);
    dc->SetBkColor(RGB(255, 255, 255));
    dc->SetBkMode(OPAQUE);
    dc->SetTextAlign(TA_TOP | TA_LEFT);
    dc->SelectObject(GetStockObject(BLACK_PEN));
    dc->SelectObject(GetStockObject(WHITE_BRUSH));
    dc->SelectObject(GetStockObject(SYSTEM_FONT));
    dc->MoveTo(0, 0);
    {
        CPlayback playback(dc, h, stock);
        playback.Run(data, end, U32(data + 4));
        if (level > 0)
            dc->RestoreDC(level);
    }
    dc->SetPlaybackTransform(psx, psy, pox, poy);
    return true;
}
