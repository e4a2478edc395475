// Metafile playback: any bytes play onto the test device and onto a cairo image without fault,
// and no shape handed to the device misses the surface or reaches far beyond it.

#include "FuzzSupport.h"

#include "platform/gdi/CairoDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/EmfPlayer.h"
#include "platform/gdi/TestDC.h"

#include <cmath>

namespace {

// Runs each input through the player's check, then plays it on a counting device once per stock
// object set, and last on a cairo image. The counting device's drawing overrides reduce a shape to
// points and hand them to one bounds test, which adds to a shared counter. That counter must still
// be zero after playback.
constexpr int kWidth = 400, kHeight = 560;

// Notes the device rectangle of every shape, line and fill, with the pen's reach.
class CCountingDevice : public CTestDeviceContext
{
public:
    CCountingDevice() : CTestDeviceContext(kWidth, kHeight, 96, 96) {}
    int badShapes = 0;

protected:
    void DoLineTo(CPoint from, CPoint to) override
    {
        POINT p[] = {from, to};
        Note(p, 2, true);
    }
    void DoRectangle(const RECT& r) override
    {
        // Two opposite corners are enough even under a mirrored mapping, since Note takes the
        // minimum and maximum of the mapped points.
        POINT p[] = {{r.left, r.top}, {r.right, r.bottom}};
        Note(p, 2, true);
    }
    void DoEllipse(const RECT& r) override
    {
        POINT p[] = {{r.left, r.top}, {r.right, r.bottom}};
        Note(p, 2, true);
    }
    void DoPolyline(const POINT* points, int count, bool) override { Note(points, count, true); }
    void DoPatBlt(const RECT& r, DWORD) override
    {
        POINT p[] = {{r.left, r.top}, {r.right, r.bottom}};
        Note(p, 2, false);
    }

private:
    void Note(const POINT* points, int count, bool stroked)
    {
        // The inverted infinite bounds let the first point set all four sides; with no points they
        // remain and the shape counts as bad.
        double l = INFINITY, t = INFINITY, r = -INFINITY, bottom = -INFINITY;
        for (int i = 0; i < count; ++i)
        {
            double x, y;
            ToDevice(points[i].x, points[i].y, x, y);
            l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), bottom = std::max(bottom, y);
        }
        double reach = stroked ? PenReach() : 0;
        l -= reach, t -= reach, r += reach, bottom += reach;
        bool misses = r < 0 || bottom < 0 || l > kWidth || t > kHeight;
        // One surface size of overhang is allowed on each side, so x may run from -400 to 800: a
        // fill from 390 to 900 touches the surface but counts as bad.
        bool farBeyond = l < -kWidth || t < -kHeight || r > 2.0 * kWidth || bottom > 2.0 * kHeight;
        badShapes += misses || farBeyond;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CEmfPlayer::Check(data, size);
    for (EmfStockObjects stock : {EmfStockObjects::Device, EmfStockObjects::Pdf})
    {
        auto device = std::make_unique<CCountingDevice>();
        // Taken before the move empties the pointer; valid only while dc lives.
        CCountingDevice* counting = device.get();
        CDC dc(std::move(device));
        CEmfPlayer::Play(&dc, data, size, CRect(0, 0, kWidth, kHeight), stock);
        FUZZ_REQUIRE(counting->badShapes == 0, "a shape off the surface");
        FUZZ_REQUIRE(dc.GetMapMode() == MM_TEXT, "the device's state comes back");
    }
    CDC image(CreateImageDevice(kWidth, kHeight, 96));
    CEmfPlayer::Play(&image, data, size, CRect(0, 0, kWidth, kHeight));
    return 0;
}
