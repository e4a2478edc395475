/*
 * Checks the drawing of a page header: the gradient, the caption box and the label of the search
 * field. Each drawing function runs on a device context that records its calls, and the tests
 * compare the recorded rectangles, colours, texts and fonts with values worked out from the input.
 * No screen is needed, since nothing is read back as pixels.
 */
#include "app/PageViewPainting.h"
#include "platform/gdi/TestDC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

struct Painted
{
    std::unique_ptr<CDC> dc;
    // Points to the device owned by dc, so it is valid only as long as dc lives.
    CTestDeviceContext* log;
};

Painted Device()
{
    auto device = std::make_unique<CTestDeviceContext>(800, 200, 96, 96, DT_RASDISPLAY);
    // The pointer is taken before the move, because device is empty afterwards.
    CTestDeviceContext* log = device.get();
    return {std::make_unique<CDC>(std::move(device)), log};
}

TEST(PageViewPaintingTest, GradientRunsThroughItsThreeColoursUpTo160PixelsBeforeTheEnd)
{
    // The gradient's settings are shared state, so they are put back to a known start first.
    ResetPageViewSettings();
    struct Case
    {
        // The end is 600 - 160 = 440 in both cases. A main width of 0 starts the gradient at the
        // band's left, 0; a width of 1000 starts it at 600 - 1000 = -400, so that only its later
        // part falls inside the band.
        int mainWidth;
        int x0;
    } cases[] = {{0, 0}, {1000, -400}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mainWidth);
        Painted p = Device();
        DrawHeaderGradient(p.dc.get(), CRect(0, 0, 600, 40), c.mainWidth);
        auto fills = p.log->CallsOf("Fill");
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(fills.front().rect.left, c.x0);
        EXPECT_EQ(fills.front().colour, 0xBDB0A2u);
        EXPECT_EQ(fills.back().rect.right, 440);
        EXPECT_EQ(fills.back().colour, 0xE6E1DEu);
        // Halfway between start and end: 220 for a start of 0, and -400 + 840 / 2 = 20 for a start
        // of -400. A fill must begin exactly there with the middle colour.
        int xm = c.x0 + (440 - c.x0) / 2;
        bool middleFound = false;
        for (const CTestDCCall& f : fills)
        {
            EXPECT_EQ(f.rect.top, 0);
            EXPECT_EQ(f.rect.bottom, 40);
            middleFound = middleFound || (f.rect.left == xm && f.colour == 0xE4DBD7u);
        }
        EXPECT_TRUE(middleFound);
    }
}

TEST(PageViewPaintingTest, CaptionBoxIsWhiteOnItsColourWithTheStripAndGrowsWithLongCaptions)
{
    for (const char* caption : {"Bokslut", "Bokslut Förstasida", "Bokslut Förstasida med en mycket lång rubrik"})
    {
        SCOPED_TRACE(caption);
        Painted p = Device();
        // The caption font's width on this device decides the box.
        CFont font;
        // Must be the same font that DrawCaptionBox uses, or the measured width would not fit its
        // box. 16 points at 96 dpi give 21 pixels, and the minus sign asks for character height.
        font.CreateFont(-MulDiv(16, 96, 72), 0, 0, 0, 200, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
        CFont* old = p.dc->SelectObject(&font);
        int textWidth = p.dc->GetTextExtent(caption).cx;
        p.dc->SelectObject(old);
        // A long caption keeps 12 pixels to the band's right edge, a short one stands in 160.
        int width = std::max(160, textWidth + 24);

        CRect box = DrawCaptionBox(p.dc.get(), CRect(0, 0, 600, 40), caption, 96);
        // The box stands at the right end of the band and leaves the lowest of its 40 pixel rows
        // free.
        EXPECT_EQ(box, CRect(600 - width, 0, 600, 39));
        // The text is centred, so it ends half its width right of the centre. A text of 200 gets a
        // box of 224 and ends 112 - 100 = 12 before the edge.
        EXPECT_GE(600 - (box.CenterPoint().x + textWidth / 2), 12);
        auto fills = p.log->CallsOf("Fill");
        ASSERT_EQ(fills.size(), 2u);
        EXPECT_EQ(fills[0].rect, box);
        EXPECT_EQ(fills[0].colour, 0x472504u);
        EXPECT_EQ(fills[1].rect, CRect(box.left - 23, 0, box.left, 39));
        EXPECT_EQ(fills[1].colour, 0x30E2A9u);
        auto texts = p.log->CallsOf("DrawText");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, caption);
        EXPECT_EQ(texts[0].colour, RGB(255, 255, 255));
        EXPECT_STREQ(texts[0].font.lfFaceName, "Arial");
        EXPECT_EQ(texts[0].font.lfHeight, -21);
        EXPECT_EQ(texts[0].font.lfWeight, 200);
        EXPECT_EQ(texts[0].flags & (DT_CENTER | DT_SINGLELINE | DT_NOPREFIX), DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

TEST(PageViewPaintingTest, SearchLabelEndsFivePixelsLeftOfTheField)
{
    Painted p = Device();
    DrawSearchLabel(p.dc.get(), CRect(300, 10, 400, 30), 1000);
    auto texts = p.log->CallsOf("DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Sök:");
    // The right edge is 300 - 5 = 295 and the top is 10 + 2 = 12. The bottom is the third
    // argument, and right alignment makes the text end at 295.
    EXPECT_EQ(texts[0].rect, CRect(0, 12, 295, 1000));
    EXPECT_TRUE(texts[0].flags & DT_RIGHT);
}

} // namespace

namespace {

TEST(PageViewPaintingTest, CaptionFontFollowsTheScreenDensity)
{
    // 16 * 96 / 72 gives 21 and 16 * 144 / 72 gives 32. The device stays at 96 dpi in both cases,
    // so the density passed as an argument decides.
    struct Case
    {
        int dpi;
        LONG height;
    } cases[] = {{96, -21}, {144, -32}};
    for (const Case& c : cases)
    {
        Painted p = Device();
        DrawCaptionBox(p.dc.get(), CRect(0, 0, 600, 40), "Bokslut", c.dpi);
        auto texts = p.log->CallsOf("DrawText");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].font.lfHeight, c.height) << c.dpi;
    }
}

} // namespace
