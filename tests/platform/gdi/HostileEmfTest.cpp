// Metafiles whose numbers put shapes far outside any surface: the player hands on no shape that
// cannot be seen and clips a shape far larger than the surface before it is stroked, so that
// such a page plays at once and no device computes with coordinates out of its range.

#include "platform/gdi/CairoDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/TestDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

std::vector<uint8_t> Fixture(const char* name)
{
    std::ifstream in(std::string(ARDENO_FIXTURES) + "/gdi/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A test device that also notes, for every shape, line and fill it is given, the device
// rectangle it covers (with half the pen's width for what is stroked).
class CCountingDevice : public CTestDeviceContext
{
public:
    struct Shape
    {
        const char* kind;
        double l, t, r, b;
    };

    CCountingDevice(int width, int height) : CTestDeviceContext(width, height, 96, 96), m_w(width), m_h(height) {}

    // The shapes that miss the surface, and those reaching farther than its own size beyond it.
    int OffSurface() const
    {
        return static_cast<int>(std::count_if(m_shapes.begin(), m_shapes.end(), [&](const Shape& s) {
            return s.r < 0 || s.b < 0 || s.l > m_w || s.t > m_h;
        }));
    }
    int FarBeyond() const
    {
        return static_cast<int>(std::count_if(m_shapes.begin(), m_shapes.end(), [&](const Shape& s) {
            return s.l < -m_w || s.t < -m_h || s.r > 2.0 * m_w || s.b > 2.0 * m_h;
        }));
    }
    const std::vector<Shape>& Shapes() const { return m_shapes; }

protected:
    void DoLineTo(CPoint from, CPoint to) override
    {
        POINT p[] = {from, to};
        Note("LineTo", p, 2, true);
        CTestDeviceContext::DoLineTo(from, to);
    }
    void DoRectangle(const RECT& r) override
    {
        POINT p[] = {{r.left, r.top}, {r.right, r.bottom}};
        Note("Rectangle", p, 2, true);
        CTestDeviceContext::DoRectangle(r);
    }
    void DoEllipse(const RECT& r) override
    {
        POINT p[] = {{r.left, r.top}, {r.right, r.bottom}};
        Note("Ellipse", p, 2, true);
        CTestDeviceContext::DoEllipse(r);
    }
    void DoPolyline(const POINT* points, int count, bool closed) override
    {
        Note(closed ? "Polygon" : "Polyline", points, count, true);
        CTestDeviceContext::DoPolyline(points, count, closed);
    }
    void DoPatBlt(const RECT& r, DWORD rop) override
    {
        POINT p[] = {{r.left, r.top}, {r.right, r.bottom}};
        Note("Fill", p, 2, false);
        CTestDeviceContext::DoPatBlt(r, rop);
    }

private:
    void Note(const char* kind, const POINT* points, int count, bool stroked)
    {
        Shape s{kind, INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (int i = 0; i < count; ++i)
        {
            double x, y;
            ToDevice(points[i].x, points[i].y, x, y);
            s.l = std::min(s.l, x);
            s.r = std::max(s.r, x);
            s.t = std::min(s.t, y);
            s.b = std::max(s.b, y);
        }
        if (stroked)
        {
            double reach = PenReach();
            s.l -= reach, s.t -= reach, s.r += reach, s.b += reach;
        }
        m_shapes.push_back(s);
    }

    double m_w, m_h;
    std::vector<Shape> m_shapes;
};

// Every shape handed on meets the surface, with the reach of the pen that draws it, and reaches
// no farther than the surface's own size beyond it: its points stay within the cutting box (half
// the surface's size around it) and no pen is wider than that margin, however coarse the file's
// units or wide its pens.
TEST(HostileEmfTest, FoundInputsPlayWithinTheSurface)
{
    const char* const found[] = {
        "slow-dotted-ellipse.emf",        // a degenerate viewport scales a dotted ellipse far off
        "testdc-textout-overflow.emf",    // a text at x = INT_MAX
        "line-in-margin-off-surface.emf", // a line in the cutting box's margin, wholly above the page
        "wide-pen-line.emf",              // a pen 1.7e14 pixels wide
        "wide-pen-rectangle.emf",         // the same pen on a rectangle
        "coarse-unit-rectangle.emf",      // one logical unit spans 300,000 pixels
        "coarse-unit-bitblt.emf",         // the same on a pattern fill
        "coarse-unit-polygon.emf",        // and on the points of a cut polygon
        "fill-sliver-beside-surface.emf", // a fill without pen 0.002 pixels beside the surface
    };
    for (const char* name : found)
        for (CSize size : {CSize(400, 560), CSize(1000, 1400)})
        {
            SCOPED_TRACE(std::string(name) + " on " + std::to_string(size.cx) + " x " + std::to_string(size.cy));
            std::vector<uint8_t> emf = Fixture(name);
            ASSERT_FALSE(emf.empty());
            for (EmfStockObjects stock : {EmfStockObjects::Device, EmfStockObjects::Pdf})
            {
                auto device = std::make_unique<CCountingDevice>(size.cx, size.cy);
                CCountingDevice* counting = device.get();
                CDC dc(std::move(device));
                EXPECT_TRUE(CEmfPlayer::Play(&dc, emf, CRect(0, 0, size.cx, size.cy), stock));
                EXPECT_EQ(counting->OffSurface(), 0);
                EXPECT_EQ(counting->FarBeyond(), 0);
                for (const CTestDCCall& text : counting->CallsOf("TextOut"))
                    EXPECT_GE(text.rect.right, text.rect.left);
                EXPECT_EQ(dc.GetMapMode(), MM_TEXT) << "the device's state comes back";
            }
            // And on a real surface.
            CDC image(CreateImageDevice(size.cx, size.cy, 96));
            EXPECT_TRUE(CEmfPlayer::Play(&image, emf, CRect(0, 0, size.cx, size.cy)));
        }
}

// What draw paints with a grey brush, recorded one pixel per logical unit on a frame of
// 1000 x 1000 pixels at 96 dpi.
std::vector<uint8_t> RecordOnTheFrame(const std::function<void(CDC&)>& draw)
{
    CRect frame(0, 0, 26458, 26458);
    CDC recorder(std::make_unique<CEmfRecorder>(nullptr, &frame, CString()));
    CBrush grey(RGB(128, 128, 128));
    recorder.SelectObject(&grey);
    draw(recorder);
    recorder.SelectStockObject(WHITE_BRUSH);
    return static_cast<CEmfRecorder*>(recorder.m_hDC)->Close();
}

// The picture played on a device of 1000 x 1000 pixels: something is drawn, and every call stays
// near the surface.
void ExpectPlayedNearTheSurface(const std::vector<uint8_t>& emf)
{
    auto device = std::make_unique<CCountingDevice>(1000, 1000);
    CCountingDevice* counting = device.get();
    CDC dc(std::move(device));
    EXPECT_TRUE(CEmfPlayer::Play(&dc, emf, CRect(0, 0, 1000, 1000)));
    EXPECT_FALSE(counting->Shapes().empty()) << "the visible part is drawn";
    EXPECT_EQ(counting->OffSurface(), 0);
    EXPECT_EQ(counting->FarBeyond(), 0);
}

// The picture played on an image of 1000 x 1000 pixels at 96 dpi.
struct CShownImage
{
    explicit CShownImage(const std::vector<uint8_t>& emf)
    {
        auto image = CreateImageDevice(1000, 1000, 96);
        pixels = image.get();
        dc = std::make_unique<CDC>(std::move(image));
        EXPECT_TRUE(CEmfPlayer::Play(dc.get(), emf, CRect(0, 0, 1000, 1000)));
    }
    CCairoDeviceContext* pixels = nullptr;
    std::unique_ptr<CDC> dc;
};

// One shape of about 10^8 pixels whose edge runs down the surface at x = 500, drawn with a
// dotted or solid pen and a grey brush: what can be seen is drawn as before, nothing else.
TEST(HostileEmfTest, AHugeShapeIsClippedToWhatCanBeSeen)
{
    constexpr int R = 100000000;
    struct Case
    {
        const char* name;
        UINT penStyle;
        std::function<void(CDC&)> draw;
    } cases[] = {
        {"ellipse", PS_SOLID, [](CDC& dc) { dc.Ellipse(500 - 2 * R, 500 - R, 501, 500 + R); }},
        {"dotted ellipse", PS_DOT, [](CDC& dc) { dc.Ellipse(500 - 2 * R, 500 - R, 501, 500 + R); }},
        {"rectangle", PS_SOLID, [](CDC& dc) { dc.Rectangle(-R, -R, 501, R); }},
        {"polygon", PS_DOT, [](CDC& dc) {
             POINT p[] = {{500, -R}, {500, R}, {-R, R}, {-R, -R}};
             dc.Polygon(p, 4);
         }},
        {"polyline", PS_DOT, [](CDC& dc) {
             POINT p[] = {{-R, -R}, {500, -R}, {500, R}, {-R, R}};
             dc.Polyline(p, 4);
         }},
        {"line", PS_SOLID, [](CDC& dc) {
             dc.MoveTo(500, -R);
             dc.LineTo(500, R);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> emf = RecordOnTheFrame([&](CDC& dc) {
            CPen pen(c.penStyle, 0, RGB(0, 0, 0));
            dc.SelectObject(&pen);
            c.draw(dc);
            dc.SelectStockObject(BLACK_PEN);
        });
        ExpectPlayedNearTheSurface(emf);

        CShownImage shown(emf);
        CCairoDeviceContext* pixels = shown.pixels;
        // The edge at x = 500 from top to bottom: a pixel of ink on it in every stretch of 16
        // rows (the dots are 3 pixels apart), and the surface right of it untouched.
        for (int y = 8; y < 1000; y += 16)
        {
            bool ink = false;
            for (int dy = 0; dy < 16 && y + dy < 1000; ++dy)
                for (int x = 498; x <= 501; ++x)
                    ink = ink || GetRValue(pixels->GetPixel(x, y + dy)) < 100;
            EXPECT_TRUE(ink) << "row " << y;
            EXPECT_EQ(pixels->GetPixel(700, y), RGB(255, 255, 255)) << "row " << y;
        }
        if (const char* keep = std::getenv("ARDENO_KEEP_PICTURES"))
            pixels->WritePng((std::string(keep) + "/huge-" + c.name + ".png").c_str());
        if (std::string(c.name) != "polyline" && std::string(c.name) != "line")
        {
            EXPECT_EQ(pixels->GetPixel(250, 500), RGB(128, 128, 128)) << "the inside is filled";
        }
    }
}

// A pen far wider than the page, and units so coarse that one of them spans 300,000 pixels: what
// can be seen is still painted, through calls that stay near the surface.
TEST(HostileEmfTest, WidePensAndCoarseUnitsStillPaintWhatCanBeSeen)
{
    struct Case
    {
        const char* name;
        std::function<void(CDC&)> draw;
    } cases[] = {
        {"wide pen line", [](CDC& dc) {
             CPen pen(PS_SOLID, 100000000, RGB(128, 128, 128));
             dc.SelectObject(&pen);
             dc.MoveTo(-5000, 500);
             dc.LineTo(5000, 500);
             dc.SelectStockObject(BLACK_PEN);
         }},
        {"coarse rectangle", [](CDC& dc) {
             dc.SetMapMode(MM_ANISOTROPIC);
             dc.SetWindowExt(1, 1);
             dc.SetViewportExt(300000, 300000);
             dc.SelectStockObject(NULL_PEN);
             dc.Rectangle(0, 0, 1, 1);
         }},
        {"coarse fill", [](CDC& dc) {
             dc.SetMapMode(MM_ANISOTROPIC);
             dc.SetWindowExt(1, 1);
             dc.SetViewportExt(300000, 300000);
             dc.PatBlt(0, 0, 1, 1, PATCOPY);
         }},
        {"coarse polygon", [](CDC& dc) {
             dc.SetMapMode(MM_ANISOTROPIC);
             dc.SetWindowExt(1, 1);
             dc.SetViewportExt(300000, 300000);
             dc.SelectStockObject(NULL_PEN);
             POINT p[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
             dc.Polygon(p, 4);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> emf = RecordOnTheFrame(c.draw);
        ExpectPlayedNearTheSurface(emf);

        CShownImage shown(emf);
        for (CPoint p : {CPoint(2, 2), CPoint(500, 500), CPoint(997, 997), CPoint(2, 997)})
            EXPECT_EQ(shown.pixels->GetPixel(p.x, p.y), RGB(128, 128, 128)) << p.x << ", " << p.y;
    }
}

}  // namespace

namespace {

// A page played into a recording keeps what lies beyond the recording's reference device: the
// device that plays the recording decides what is seen.
TEST(HostileEmfTest, APagePlayedIntoARecordingKeepsEveryShape)
{
    CRect frame(0, 0, 26458, 26458);
    CDC page(std::make_unique<CEmfRecorder>(nullptr, &frame, CString()));
    page.Ellipse(50000, 50000, 60000, 60000);
    std::vector<uint8_t> emf = static_cast<CEmfRecorder*>(page.m_hDC)->Close();

    CDC copy(std::make_unique<CEmfRecorder>(nullptr, &frame, CString()));
    EXPECT_TRUE(CEmfPlayer::Play(&copy, emf, CRect(0, 0, 1000, 1000)));
    std::vector<uint8_t> copied = static_cast<CEmfRecorder*>(copy.m_hDC)->Close();
    int ellipses = 0;
    for (size_t pos = 0; pos + 8 <= copied.size();)
    {
        uint32_t type, size;
        std::memcpy(&type, copied.data() + pos, 4);
        std::memcpy(&size, copied.data() + pos + 4, 4);
        ellipses += type == EMR_ELLIPSE;
        pos += std::max<uint32_t>(size, 8);
    }
    EXPECT_EQ(ellipses, 1);
}

}  // namespace
