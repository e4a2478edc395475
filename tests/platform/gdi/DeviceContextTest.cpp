#include "platform/gdi/CairoDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/TestDC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

std::unique_ptr<CDeviceContext> TestDevice(int dpi)
{
    return std::make_unique<CTestDeviceContext>(MulDiv(2100, dpi, 254), MulDiv(2970, dpi, 254), dpi, dpi);
}

TEST(DeviceContextTest, MappingModesConvertLogicalUnits)
{
    struct Case
    {
        const char* name;
        int dpi;
        int mode;
        CSize window, viewport;
        CPoint windowOrg;
        CPoint in, out;
    } cases[] = {
        {"text ignores extents", 96, MM_TEXT, CSize(1440, 1440), CSize(96, 96), CPoint(0, 0), CPoint(96, 192), CPoint(96, 192)},
        {"text with window origin", 96, MM_TEXT, CSize(), CSize(), CPoint(10, 20), CPoint(96, 192), CPoint(86, 172)},
        {"twips: y grows upward", 96, MM_TWIPS, CSize(), CSize(), CPoint(0, 0), CPoint(1440, -2880), CPoint(96, 192)},
        {"twips at 600 dpi", 600, MM_TWIPS, CSize(), CSize(), CPoint(0, 0), CPoint(144, -288), CPoint(60, 120)},
        {"anisotropic page in twips", 600, MM_ANISOTROPIC, CSize(1440, 1440), CSize(600, 600), CPoint(0, 0),
         CPoint(1440, 2880), CPoint(600, 1200)},
        {"anisotropic with origin", 600, MM_ANISOTROPIC, CSize(1440, 1440), CSize(600, 600), CPoint(-1440, 0),
         CPoint(0, 0), CPoint(600, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDC dc(TestDevice(c.dpi));
        dc.SetMapMode(c.mode);
        if (c.window.cx)
            dc.SetWindowExt(c.window);
        if (c.viewport.cx)
            dc.SetViewportExt(c.viewport);
        dc.SetWindowOrg(c.windowOrg);
        CPoint p = c.in;
        dc.LPtoDP(&p);
        EXPECT_EQ(p, c.out);
        dc.DPtoLP(&p);
        EXPECT_EQ(p, c.in);
    }
}

TEST(DeviceContextTest, ExtentsOnlyChangeInScalableModes)
{
    CDC dc(TestDevice(600));
    dc.SetMapMode(MM_TWIPS);
    dc.SetWindowExt(1, 1);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1440, 1440));
    EXPECT_EQ(dc.GetViewportExt(), CSize(600, -600));
    dc.SetMapMode(MM_ANISOTROPIC);
    EXPECT_EQ(dc.GetViewportExt(), CSize(600, -600)) << "the previous mode's extents stay";
    EXPECT_EQ(dc.SetMapMode(42), 0);
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
}

TEST(DeviceContextTest, TextMetricsFollowTheMappingAndTheFont)
{
    // A 10-point font in twips on a 600 dpi device measures the same as at 1440 dpi.
    for (int dpi : {600, 1440})
    {
        SCOPED_TRACE(dpi);
        CDC dc(TestDevice(dpi));
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1440, 1440);
        dc.SetViewportExt(dpi, dpi);
        CFont f;
        f.CreateFont(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        dc.SelectObject(&f);
        TEXTMETRIC tm;
        ASSERT_TRUE(dc.GetTextMetrics(&tm));
        EXPECT_EQ(tm.tmHeight, 240);
        EXPECT_EQ(tm.tmAscent, 200);
        EXPECT_EQ(tm.tmInternalLeading, 40);
        EXPECT_EQ(dc.GetTextExtent("Summa"), CSize(500, 240));
    }
    // Fonts selected one after another into one context, each made anew (the last one at the
    // place in memory of one gone before, perhaps), measure as themselves: every character half
    // the character height wide, the cell 1.2 character heights.
    {
        CDC dc(TestDevice(1440));
        for (int height : {200, 400, 200, 300})
        {
            SCOPED_TRACE(height);
            CFont f;
            f.CreateFont(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
            dc.SelectObject(&f);
            TEXTMETRIC tm;
            ASSERT_TRUE(dc.GetTextMetrics(&tm));
            EXPECT_EQ(tm.tmHeight, height * 6 / 5);
            EXPECT_EQ(dc.GetTextExtent("Summa"), CSize(5 * height / 2, height * 6 / 5));
            dc.SelectStockObject(SYSTEM_FONT);
        }
    }
    // A positive height asks for the cell height.
    CDC dc(TestDevice(1440));
    CFont cell;
    cell.CreateFont(240, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    dc.SelectObject(&cell);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, 240);
    EXPECT_EQ(tm.tmInternalLeading, 40);
}

// Rounding to the nearest whole number takes halves away from zero, never rounds a value just
// under a half up, and holds far values within the int range.
TEST(DeviceContextTest, RoundingTakesHalvesAwayFromZero)
{
    const struct
    {
        double value;
        int rounded;
    } cases[] = {
        {0.0, 0},          {0.49999999999999994, 0}, {-0.49999999999999994, 0}, {0.5, 1},
        {-0.5, -1},        {1.5, 2},                 {2.5, 3},                  {-2.5, -3},
        {2.4999999999999996, 2}, {-7.25, -7},        {1439.5, 1440},            {1e10, 2000000000},
        {-1e10, -2000000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt(c.value), c.rounded) << c.value;
}

// A position divided by the device scale rounds as the quotient itself does, whatever the
// product by the inverse would give: the halves, the values a unit in the last place either side
// of them, the ones below zero, beyond a million and not numbers at all.
TEST(DeviceContextTest, AQuotientByItsInverseRoundsAsTheQuotient)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double x;
        double divisor;
    } cases[] = {
        {0, 0.5}, {0.25, 0.5}, {0.75, 0.5}, {1.25, 0.5}, {-0.75, 0.5}, {7, 2}, {-7, 2}, {5, 10},
        {std::nextafter(5.0, 0.0), 10}, {std::nextafter(5.0, 10.0), 10}, {2.5e6, 0.5}, {1e12, 3},
        {nan, 1}, {1, 0}, {0, 0}, {inf, 1}, {-inf, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundedQuotient(c.x, c.divisor, 1 / c.divisor), RoundToInt(c.x / c.divisor))
            << c.x << " / " << c.divisor;
    // The positions of a line's characters, at the device scales pages are laid out for and with
    // the character widths of a few sizes, in steps of a hundredth of a width and across a page.
    const double scales[] = {96.0 / 1440, 300.0 / 1440, 600.0 / 1440, 1200.0 / 1440, 1.0, 0.7, 1.0 / 3};
    const double widths[] = {4.1666666666666667, 20.833333333333332, 25, 62.5, 100.0 / 3};
    for (double scale : scales)
        for (double width : widths)
            for (int i = 0; i < 30000; ++i)
            {
                const double x = i * width / 100;
                ASSERT_EQ(RoundedQuotient(x, scale, 1 / scale), RoundToInt(x / scale)) << x << " / " << scale;
            }
}

TEST(DeviceContextTest, SaveAndRestoreBringBackTheState)
{
    CDC dc(TestDevice(1440));
    CPen red(PS_SOLID, 0, RGB(255, 0, 0));
    int level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    dc.SetMapMode(MM_TWIPS);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkMode(TRANSPARENT);
    dc.SelectObject(&red);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetTextColor(RGB(4, 5, 6));
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetTextColor(), 0u);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_NE(dc.GetCurrentPen(), &red);
    EXPECT_FALSE(dc.RestoreDC(-1)) << "nothing left to restore";
    EXPECT_FALSE(dc.RestoreDC(5));
}

TEST(DeviceContextTest, ObjectsOutliveTheirWrapperWhileSelected)
{
    CDC dc(TestDevice(1440));
    auto* device = static_cast<CTestDeviceContext*>(dc.m_hDC);
    CFont* first = new CFont;
    first->CreateFont(-300, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");
    CFont* old = dc.SelectObject(first);
    delete first;  // still selected: the context keeps the font
    dc.TextOut(0, 0, "x", 1);
    ASSERT_EQ(device->Calls().size(), 1u);
    EXPECT_STREQ(device->Calls()[0].font.lfFaceName, "Courier New");
    CFont* back = dc.SelectObject(old);
    ASSERT_NE(back, nullptr);
    LOGFONT lf;
    back->GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -300) << "the replaced font is still readable through its temporary wrapper";
    EXPECT_NE(dc.SelectStockObject(NULL_BRUSH), nullptr);
    EXPECT_EQ(dc.SelectStockObject(99), nullptr);
}

TEST(DeviceContextTest, FontFacesMapToMetricCompatibleFamilies)
{
    EXPECT_EQ(FamilyForFace("Arial"), "Liberation Sans");
    EXPECT_EQ(FamilyForFace("times new roman"), "Liberation Serif");
    EXPECT_EQ(FamilyForFace("Courier New"), "Liberation Mono");
    EXPECT_EQ(FamilyForFace("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(FamilyForFace("Verdana"), "Verdana");

    // On a real device the requested face is reported for the mapped faces, and Arial and
    // Liberation Sans measure the same.
    auto screen = CreateScreenInfoDevice();
    CDC dc;
    dc.Attach(screen.get());
    CFont arial, liberation;
    arial.CreateFont(-100, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    liberation.CreateFont(-100, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Liberation Sans");
    dc.SelectObject(&arial);
    CString face;
    dc.GetTextFace(face);
    EXPECT_EQ(face, "Arial");
    CSize a = dc.GetTextExtent("Årsredovisning 2013");
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    dc.SelectObject(&liberation);
    EXPECT_EQ(dc.GetTextExtent("Årsredovisning 2013"), a);
    // Liberation Sans: ascent 0.905 and descent 0.212 of the character height.
    EXPECT_NEAR(tm.tmHeight, 112, 2);
    EXPECT_NEAR(tm.tmAscent, 91, 2);
    EXPECT_GT(a.cx, 700);
    EXPECT_LT(a.cx, 1100);
    dc.Detach();
}

TEST(DeviceContextTest, ImageDeviceDrawsPixels)
{
    auto image = CreateImageDevice(40, 30, 96);
    CDC dc;
    dc.Attach(image.get());
    CRect r(10, 10, 20, 20);
    dc.FillSolidRect(&r, RGB(0, 0, 255));
    dc.SetPixel(2, 3, RGB(255, 0, 0));
    CPen pen(PS_SOLID, 0, RGB(0, 128, 0));
    dc.SelectObject(&pen);
    dc.MoveTo(0, 25);
    dc.LineTo(30, 25);
    EXPECT_EQ(dc.GetPixel(15, 15), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(20, 15), RGB(255, 255, 255)) << "fills stop before the right edge";
    EXPECT_EQ(dc.GetPixel(2, 3), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(29, 25), RGB(0, 128, 0));
    EXPECT_EQ(dc.GetPixel(30, 25), RGB(255, 255, 255)) << "a line leaves out its last point";
    EXPECT_EQ(dc.GetPixel(10, 24), RGB(255, 255, 255));
    dc.Detach();
}

TEST(DeviceContextTest, StrokesShorterThanAPixelStillCoverOne)
{
    // Twips onto 96 dpi: a pixel is 15 units, so a stroke of 2 units crosses a pixel edge only
    // where it starts at 13 or 14 past one; every other start snaps both ends together. The
    // strokes of a dotted row on paper are of this kind.
    struct Case
    {
        int x, y, dx, dy;
    };
    for (const Case& c : {Case{7167, 2850, 2, 2}, Case{7170, 2850, 2, 2}, Case{7167, 2850, 2, 0},
                          Case{7167, 2850, 0, 2}, Case{7178, 2852, -2, -2}}) {
        auto image = CreateImageDevice(200, 220, 96);
        CDC dc;
        dc.Attach(image.get());
        CRect all(0, 0, 200, 220);
        dc.FillSolidRect(&all, RGB(255, 255, 255));
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowOrg(7000, 2700);
        dc.SetWindowExt(1440, 1440);
        dc.SetViewportExt(96, 96);
        CPen pen(PS_SOLID, 8, RGB(0, 0, 0));
        dc.SelectObject(&pen);
        dc.MoveTo(c.x, c.y);
        dc.LineTo(c.x + c.dx, c.y + c.dy);
        dc.SetMapMode(MM_TEXT);
        dc.SetWindowOrg(0, 0);
        // A dot of the pen's width (about half a pixel) at the stroke's place.
        int marked = 0;
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 200; ++x)
                if (dc.GetPixel(x, y) != RGB(255, 255, 255)) {
                    ++marked;
                    EXPECT_NEAR(x, (c.x - 7000) / 15, 1) << c.x;
                    EXPECT_NEAR(y, (c.y - 2700) / 15, 1) << c.y;
                }
        EXPECT_GE(marked, 1) << c.x << "," << c.y << " by " << c.dx << "," << c.dy;
        EXPECT_LE(marked, 4) << c.x << "," << c.y << " by " << c.dx << "," << c.dy;
        dc.Detach();
    }
}

TEST(DeviceContextTest, MemoryContextDrawsIntoItsBitmapAndBlitsIt)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4));
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap* old = memory.SelectObject(&bitmap);
    CRect r(0, 0, 2, 4);
    memory.FillSolidRect(&r, RGB(200, 0, 0));
    memory.SelectObject(old);
    EXPECT_EQ(bitmap.GetBits()->pixels[0] & 0xFFFFFF, 0x00C80000u);
    EXPECT_EQ(bitmap.GetBits()->pixels[3] & 0xFFFFFF, 0x00FFFFFFu);

    auto image = CreateImageDevice(20, 20, 96);
    CDC dc;
    dc.Attach(image.get());
    memory.SelectObject(&bitmap);
    EXPECT_TRUE(dc.StretchBlt(0, 0, 8, 8, &memory, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(200, 0, 0));
    EXPECT_EQ(dc.GetPixel(6, 6), RGB(255, 255, 255));
    memory.SelectObject(old);
    dc.Detach();
}

TEST(DeviceContextTest, BmpReaderRejectsDamagedFiles)
{
    // A 2 x 1 24-bit bitmap: blue, red.
    std::vector<uint8_t> bmp = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                                1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                255, 0, 0, 0, 0, 255, 0, 0};
    CBitmapBits bits;
    ASSERT_TRUE(DecodeBmp(bmp.data(), bmp.size(), bits));
    EXPECT_EQ(bits.width, 2);
    EXPECT_EQ(bits.pixels[0], 0x000000FFu);
    EXPECT_EQ(bits.pixels[1], 0x00FF0000u);
    std::vector<uint8_t> truncated(bmp.begin(), bmp.end() - 3);
    EXPECT_FALSE(DecodeBmp(truncated.data(), truncated.size(), bits));
    std::vector<uint8_t> huge = bmp;
    huge[19] = 0x7F;  // width far beyond what the file holds
    EXPECT_FALSE(DecodeBmp(huge.data(), huge.size(), bits));
}

}  // namespace

TEST(DeviceContextTest, TheRasterScreenFaceComesInItsOwnSizes)
{
    // "MS Sans Serif" exists on a screen only in fixed sizes: a height between two of them gets
    // the smaller one, so a list heading asked for with a cell height of 15 pixels is the same
    // 8-point face as the list's own text (character height 11), not a face a fifth larger.
    auto screen = CreateScreenInfoDevice();
    CDC dc;
    dc.Attach(screen.get());
    auto extent = [&](int height, const char* face) {
        CFont font;
        font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face);
        CFont* old = dc.SelectObject(&font);
        CSize size = dc.GetTextExtent("Saldo f. boksl.tr.");
        dc.SelectObject(old);
        return size;
    };
    const CSize eightPoint = extent(-11, "MS Sans Serif");
    struct Case
    {
        int height;
        int sameAs;  // the character height it gets
    } cases[] = {{13, -11}, {15, -11}, {-12, -11}, {16, -13}, {19, -13}, {-16, -16}, {20, -16}, {10, -11}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(extent(c.height, "MS Sans Serif"), extent(c.sameAs, "MS Sans Serif"));
    }
    EXPECT_LT(eightPoint.cx, extent(15, "Arial").cx) << "a scalable face keeps the size asked for";
    // Beyond the largest raster size the face scales as the others do.
    EXPECT_EQ(extent(-60, "MS Sans Serif"), extent(-60, "Arial"));
    // A printer has no raster faces: the size asked for is kept.
    auto printer = CreateImageDevice(100, 100, 600);
    CDC pdc;
    pdc.Attach(printer.get());
    CFont font;
    font.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    pdc.SelectObject(&font);
    TEXTMETRIC tm;
    pdc.GetTextMetrics(&tm);
    EXPECT_NEAR(tm.tmHeight, 15, 1);
    pdc.Detach();
    dc.Detach();
}
