/*
 * Plays print commands on a recording test device and checks the calls that arrive there. Reset
 * builds a fresh context, mapping and page font for a resolution, and commands are then drawn
 * singly or played through a list, after which the recorded calls are read back by kind. The call
 * log belongs to the device and grows until it is cleared, so tests that draw in several rounds
 * clear it in between. Expected positions are in twips, while dash patterns and the printing
 * offset are worked out in pixels and depend on the chosen resolution.
 */
#include "print/PrintCommand.h"

#include "platform/gdi/TestDC.h"
#include "platform/os/Clock.h"
#include "print/LinePrint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Pages are played on the test device mapped one twip per unit, as the page recorder does.
class PrintCommandTest : public ::testing::Test
{
protected:
    // At 1440 dpi one twip is exactly one pixel, so expected rectangles need no allowance for
    // rounding.
    void SetUp() override { Reset(1440); }

    void Reset(int dpi)
    {
        // The page is A4 in tenths of a millimetre: at 600 dpi, 2100 * 600 / 254 gives 4961 pixels
        // across and 2970 * 600 / 254 gives 7016 down. Replacing the context first also lets go of
        // the old font before it is deleted below.
        m_dc = std::make_unique<CDC>(std::make_unique<CTestDeviceContext>(MulDiv(2100, dpi, 254), MulDiv(2970, dpi, 254), dpi, dpi));
        // GDI ignores the extents in its fixed mapping modes, so the mode has to be set before
        // them. Afterwards 1440 logical units span dpi pixels, one inch.
        m_dc->SetMapMode(MM_ANISOTROPIC);
        m_dc->SetWindowExt(1440, 1440);
        m_dc->SetViewportExt(dpi, dpi);
        m_font.DeleteObject();
        // A negative height asks for the character height without internal leading: 200 twips are
        // 10 points.
        m_font.CreateFont(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        m_dc->SelectObject(&m_font);
        Device()->ClearCalls();
    }
    // The cast holds because Reset puts a CTestDeviceContext into the context it makes. Fetch the
    // pointer anew after a Reset, which destroys the former device.
    CTestDeviceContext* Device() { return static_cast<CTestDeviceContext*>(m_dc->m_hDC); }
    std::vector<CTestDCCall> Calls(const char* kind) { return Device()->CallsOf(kind); }

    std::unique_ptr<CDC> m_dc;
    CFont m_font;
};

TEST_F(PrintCommandTest, PageNumberForms)
{
    // The commands keep the address of the total, so these variables must outlive them.
    int one = 1, three = 3;
    struct Case
    {
        const char* name;
        int page;
        bool omitSingle;
        // Null means that no total is known. The number then stands alone, and omitSingle has no
        // effect, as the last row shows.
        const int* total;
        const char* drawn;  // null: nothing
    } cases[] = {
        {"single page omitted", 1, true, &one, nullptr},
        {"single page shown", 1, false, &one, "1(1)"},
        {"page of three", 2, true, &three, "2(3)"},
        {"beyond the section table: the bare number", 7, false, nullptr, "7"},
        {"bare number even with omit-single", 1, true, nullptr, "1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Device()->ClearCalls();
        CPCPrintPageNum cmd(c.page, CRect(8000, 1000, 9000, 1240), c.omitSingle, c.total);
        cmd.Draw(m_dc.get(), 0);
        std::vector<CTestDCCall> texts = Calls("DrawText");
        if (!c.drawn)
        {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.drawn);
        EXPECT_EQ(texts[0].flags, kFormatSingleRight);
        EXPECT_EQ(texts[0].rect, CRect(8000, 1000, 9000, 1240));
    }
    // The total is read when the page is played, not when the field was recorded.
    int total = 1;
    // The total is still 1 here and single pages are omitted, so a value copied at this point
    // would leave the field out instead of giving "1(2)".
    CPCPrintPageNum late(1, CRect(0, 0, 1000, 240), true, &total);
    total = 2;
    EXPECT_EQ(late.Text(), "1(2)");
}

TEST_F(PrintCommandTest, FillOfZeroHeightIsALine)
{
    // Top and bottom are both 1240. Filling such a rectangle would paint nothing, so the command
    // has to draw a line along it to be visible.
    CPCFillRect rule(CRect(1000, 1240, 9000, 1240), RGB(0, 0, 128));
    rule.Draw(m_dc.get(), 0);
    EXPECT_TRUE(Calls("Fill").empty());
    std::vector<CTestDCCall> lines = Calls("LineTo");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, CPoint(1000, 1240));
    EXPECT_EQ(lines[0].to, CPoint(9000, 1240));
    EXPECT_EQ(lines[0].colour, RGB(0, 0, 128));
    // A pen of width 0 is GDI's thinnest line, one pixel wide whatever the mapping.
    EXPECT_EQ(lines[0].penWidth, 0);

    Device()->ClearCalls();
    CPCFillRect band(CRect(1000, 1000, 9000, 1240), RGB(192, 192, 192));
    band.Draw(m_dc.get(), 0);
    std::vector<CTestDCCall> fills = Calls("Fill");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].colour, RGB(192, 192, 192));
    EXPECT_EQ(fills[0].rect, CRect(1000, 1000, 9000, 1240));
}

// Style 5 leaves an edge out, 0 draws it solid and 1 draws it dotted. The first style after the
// rectangle belongs to the left edge and the second to the top.
TEST_F(PrintCommandTest, CellFramesByEdgeStyle)
{
    CRect cell(1000, 1000, 2440, 1240);
    CPCRect none(cell, 5, 5, 5, 5);
    none.Draw(m_dc.get(), 0);
    EXPECT_TRUE(Device()->Calls().empty());

    CPCRect solid(cell, 0, 5, 0, 0);
    solid.Draw(m_dc.get(), 0);
    std::vector<CTestDCCall> lines = Calls("LineTo");
    // The top edge has style 5, so three of the four lines remain: left, right, bottom.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].from, CPoint(1000, 1000));
    EXPECT_EQ(lines[0].to, CPoint(1000, 1240)) << "left edge first";
    EXPECT_EQ(lines[1].from, CPoint(2440, 1000));
    EXPECT_EQ(lines[2].to, CPoint(2440, 1240)) << "bottom edge last";

    // Dotted below 512 dpi: single pixels every 300 / 32 = 9 pixels (43.2 twips).
    Reset(300);
    // The same command is played again at 600 dpi below, which shows that the pattern is chosen
    // from the context at drawing time and not when the command is made.
    CPCRect dotted(cell, 5, 1, 5, 5);
    dotted.Draw(m_dc.get(), 0);
    std::vector<CTestDCCall> dots = Calls("SetPixel");
    // Nine pixels at 300 dpi are 9 * 1440 / 300 = 43.2 twips. The cell is 1440 wide, which gives
    // 33 whole steps and one dot at the start.
    EXPECT_EQ(dots.size(), 34u);  // 1440 / 43.2 + 1
    EXPECT_TRUE(Calls("LineTo").empty());
    // From 512 dpi: dashes of k = 18 pixels every 28 pixels.
    Reset(600);
    dotted.Draw(m_dc.get(), 0);
    EXPECT_TRUE(Calls("SetPixel").empty());
    EXPECT_EQ(Calls("LineTo").size(), 22u);  // 600 pixels / 28 + 1
}

// Text that needs more lines than allowed gets a little more room on the left, ten twips at most,
// while the right edge stays put. In the first row 895 + 5 = 900 twips are enough for one line,
// and the left edge goes from 1000 to 995.
TEST_F(PrintCommandTest, LineLimitWidensTheTextToTheLeft)
{
    struct Case
    {
        const char* name;
        int width;
        int maxLines;
        int widened;
    } cases[] = {
        {"fits after five twips", 895, 1, 5},
        {"still two lines after ten twips: drawn anyway", 800, 1, 10},
        {"no limit", 800, -1, 0},
        {"two lines allowed", 800, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Device()->ClearCalls();
        // Draw changes the rectangle stored in the command, so every case needs a command of its
        // own.
        CPCDrawText cmd("aaaa bbbb", CRect(1000, 0, 1000 + c.width, 600), DT_WORDBREAK | DT_NOPREFIX, c.maxLines);
        cmd.Draw(m_dc.get(), 0);
        EXPECT_EQ(cmd.m_rect.left, 1000 - c.widened);
        std::vector<CTestDCCall> outs = Calls("TextOut");
        ASSERT_FALSE(outs.empty());
        EXPECT_EQ(outs[0].bkMode, TRANSPARENT);
        EXPECT_EQ(outs[0].flags, 0u) << "drawn without clipping";
    }
    EXPECT_EQ(m_dc->GetBkMode(), OPAQUE) << "the background mode comes back";
}

TEST_F(PrintCommandTest, FontsOfAPageAreReleasedAndTheFirstReplacedComesBack)
{
    CPrintCommandList page;
    // The list deletes the commands it still holds, so this pointer is borrowed and good for as
    // long as page lives.
    auto* bold = new CPCFont(nullptr, "Times New Roman", 0, 12, true, false, false, false);
    page.Add(bold);
    page.Add(new CPCDrawText("Rubrik", CRect(0, 0, 4000, 300), kFormatSingleLeft));
    page.Add(new CPCFont(nullptr, "Arial", 32, 10, false, true, true, false));
    page.Add(new CPCDrawText("Text", CRect(0, 300, 4000, 600), kFormatSingleLeft));
    page.Play(m_dc.get(), 0);
    std::vector<CTestDCCall> outs = Calls("TextOut");
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_STREQ(outs[0].font.lfFaceName, "Times New Roman");
    // 12 points are 12 * 20 = 240 twips.
    EXPECT_EQ(outs[0].font.lfHeight, -240);
    EXPECT_EQ(outs[0].font.lfWeight, FW_BOLD);
    EXPECT_STREQ(outs[1].font.lfFaceName, "Arial");
    EXPECT_EQ(outs[1].font.lfItalic, 1);
    EXPECT_EQ(outs[1].font.lfUnderline, 1);
    // The second font command replaces the first one's font, yet what returns is the font selected
    // before the page began. A font of the page left selected here would be one that is about to
    // be released.
    EXPECT_EQ(m_dc->GetCurrentFont(), &m_font);
    EXPECT_EQ(bold->m_pDC, m_dc.get()) << "the context is taken at each playback";
    // Playing the page again gives the same result.
    Device()->ClearCalls();
    page.Play(m_dc.get(), 0);
    EXPECT_EQ(Calls("TextOut").size(), 2u);
    EXPECT_EQ(m_dc->GetCurrentFont(), &m_font);
}

TEST_F(PrintCommandTest, MultiLinePieceDrawsOnlyItsPartOfTheText)
{
    // Four lines over pages whose body ends at 720: the first piece starts 240 down and holds two.
    const char* text = "@fa1@n@Ra2@Rb1@Rb2";
    // Both pieces carry the whole text and the same start of 240. The second needs these to work
    // out how many lines the first one took: from 240 to 720 there is room for a1 and a2, so it
    // goes on with b1 at the top of its own page.
    CPCMLDrawText first(text, 0, 240, CRect(0, 0, 5000, 720), "Arial", -200, false, false, false);
    CPCMLDrawText second(text, 1, 240, CRect(0, 0, 5000, 720), "Arial", -200, false, false, false);
    first.Draw(m_dc.get(), 0);
    std::vector<CTestDCCall> outs = Calls("TextOut");
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_EQ(outs[0].text, "a1");
    EXPECT_EQ(outs[0].rect.top, 240);
    EXPECT_EQ(outs[0].font.lfWeight, FW_BOLD);
    Device()->ClearCalls();
    second.Draw(m_dc.get(), 0);
    outs = Calls("TextOut");
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_EQ(outs[0].text, "b1");
    EXPECT_EQ(outs[0].rect.top, 0);
    EXPECT_EQ(outs[1].text, "b2");
}

TEST_F(PrintCommandTest, PrintingOffsetMovesTheViewportOrigin)
{
    Reset(600);
    // This must follow Reset, which replaces the device and with it any offset set earlier.
    Device()->SetPhysicalOffset(50, 40);
    CSetPrintingOffSet offset(2, -1);
    offset.Draw(m_dc.get(), 0);
    // 2 mm at 600 dpi is 47.2 pixels; the printer's own offset is taken off.
    EXPECT_EQ(m_dc->GetViewportOrg(), CPoint(47 - 50, -24 - 40));
}

TEST_F(PrintCommandTest, ListKeepsOrderIndexesAndPositions)
{
    CPrintCommandList page;
    EXPECT_EQ(page.Add(new CPCFillRect(CRect(0, 100, 10, 100), 0)), 0);
    auto* br = new CPCCtrlLineBreak(340, nullptr);
    EXPECT_EQ(page.Add(br), 1);
    EXPECT_EQ(br->m_nIndex, 1);
    EXPECT_TRUE(br->IsLineBreak());
    auto* body = new CPCCtrlBody(900);
    page.Add(body);
    EXPECT_TRUE(body->IsBodyStart());
    EXPECT_EQ(body->m_nBody, 1);
    // A null command is refused and takes no index. The size of 2 after one removal further down
    // confirms that three commands were stored.
    EXPECT_EQ(page.Add(nullptr), -1);

    // Commands with a rectangle move; the others stay neutral.
    struct Case
    {
        CPrintCommand* command;
        int top, bottom;
    } cases[] = {
        {page.GetAt(0), 60, 60},
        {br, 30000, -30000},
    };
    for (const Case& c : cases)
    {
        // A positive offset moves up, since it is subtracted: 100 - 40 = 60, and below 500 + 60 =
        // 560.
        c.command->OffsetVertical(40);
        EXPECT_EQ(c.command->GetTop(), c.top);
        EXPECT_EQ(c.command->GetBottom(), c.bottom);
    }
    CPCDrawText text("x", CRect(0, 500, 100, 740), kFormatSingleLeft);
    text.OffsetVertical(-60);
    EXPECT_EQ(text.GetTop(), 560);
    EXPECT_EQ(text.GetBottom(), 800);

    // Fetch the pointer before the removal, because the list gives it up without deleting it.
    CPrintCommand* taken = page.GetAt(1);
    page.RemoveAt(1);
    EXPECT_EQ(page.GetSize(), 2);
    delete taken;  // removed commands are the caller's
}

TEST_F(PrintCommandTest, PictureShrinksToFitButIsNeverEnlarged)
{
    // The box is 4564 by 2381 twips. A width of 9128 is halved to fit, which takes the height from
    // 1000 to 500. A height of 4762 is halved likewise, and the width goes from 1000 to 500.
    // Alignment 1 centres, here with (4564 - 1500) / 2 = 1532 free on either side.
    CPCPicture picture("logo.png", 0, CRect(1000, 2000, 5564, 4381));
    struct Case
    {
        int alignment, width, height;
        CRect expected;
    } cases[] = {
        {0, 1500, 750, CRect(1000, 2000, 2500, 2750)},
        {1, 1500, 750, CRect(1000 + (4564 - 1500) / 2, 2000, 1000 + (4564 - 1500) / 2 + 1500, 2750)},
        {2, 9128, 1000, CRect(1000, 2000, 5564, 2500)},
        {0, 1000, 4762, CRect(1000, 2000, 1500, 4381)},
    };
    for (const Case& c : cases)
    {
        picture.m_nAlignment = c.alignment;
        EXPECT_EQ(picture.PlaceIn(c.width, c.height), c.expected);
    }
    picture.Draw(m_dc.get(), 0);
    EXPECT_TRUE(Device()->Calls().empty()) << "a picture that cannot be read draws nothing";
}

TEST_F(PrintCommandTest, AJpegLogoIsDrawnAtItsNaturalSize)
{
    // 24 x 12 pixels at screen resolution: 360 x 180 twips.
    CPCPicture picture(ARDENO_FIXTURES "/gdi/logo.jpg", 0, CRect(1000, 2000, 5564, 4381));
    Device()->ClearCalls();
    picture.Draw(m_dc.get(), 0);
    std::vector<CTestDCCall> bitmaps = Calls("Bitmap");
    ASSERT_EQ(bitmaps.size(), 1u);
    EXPECT_EQ(bitmaps[0].rect, CRect(1000, 2000, 1360, 2180));
}

TEST_F(PrintCommandTest, HeaderBandAndFooter)
{
    // The time 9:04:40 is printed as 9.05, so the footer rounds to the nearest minute, and the
    // hour has no leading zero.
    SetClockForTesting([] {
        LocalTime t;
        t.year = 2013, t.month = 10, t.day = 2, t.hour = 9, t.minute = 4, t.second = 40;
        return t;
    });
    CLinePrint engine;
    engine.StartLayout(m_dc.get());
    CLinePrintHeader record;
    record.hasTexts = true;
    record.text1 = "Exempelbolaget AB";
    record.text2 = "Bokslut 2013";
    record.text3 = "Konfidentiellt";
    record.pageNumber = true;
    record.footer = true;
    // The record points to the engine for the page measures, so the engine must stay alive until
    // the header is drawn.
    record.owner = &engine;
    record.pageInSection = 2;
    CPCHeader header(record);
    Device()->ClearCalls();
    header.Draw(m_dc.get(), 0);
    // The clock is put back before the checks, since a failing ASSERT leaves the test at once and
    // later tests would run with the fixed time.
    SetClockForTesting(nullptr);

    const RECT& m = engine.MarginsTwips();
    int g = std::min(m.left, m.right);
    // The band reaches out into the margins by g. A smaller margin of 1000 gives 280, which leaves
    // 720 to the paper's edge. Above 1439 half the margin is used, and up to 719 nothing.
    g = g <= 719 ? 0 : g > 1439 ? g / 2 : g - 720;
    const int left = m.left - g, right = engine.PageWidth() - m.right + g;
    // An upright page with a top margin of 1440 starts its header at 360, a landscape one at 1120.
    // A margin of 200 would give 50 upright and is raised to 80.
    const int top = std::max(engine.IsLandscape() ? m.top - 320 : m.top / 4, 80);
    // The footer starts 240 below the body, but never beyond the engine's limit.
    const int footer = std::min(engine.PageHeight() - m.bottom + 240, engine.FooterLimit());
    struct Expected
    {
        const char* text;
        UINT format;
        int top;
    } expected[] = {
        {"Exempelbolaget AB", kFormatLeft, top},
        {"Sida 2", kFormatRight, top},
        {"Konfidentiellt", kFormatCentred, footer},
        {"Bokslut 2013", kFormatLeft, footer + 240},
        {"2013-10-02 9.05", kFormatRight, footer + 240},
    };
    std::vector<CTestDCCall> texts = Calls("DrawText");
    ASSERT_EQ(texts.size(), std::size(expected));
    for (size_t i = 0; i < texts.size(); ++i)
    {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(texts[i].text, expected[i].text);
        EXPECT_EQ(texts[i].flags, expected[i].format);
        EXPECT_EQ(texts[i].rect, CRect(left, expected[i].top, right, expected[i].top + 160));
        EXPECT_EQ(texts[i].font.lfHeight, -160);
        EXPECT_EQ(texts[i].font.lfItalic, 1);
        EXPECT_STREQ(texts[i].font.lfFaceName, "Arial");
    }
    std::vector<CTestDCCall> rules = Calls("LineTo");
    ASSERT_EQ(rules.size(), 2u);
    // The rule lies 40 below the 160 high text. The footer's rule falls between its two rows in
    // the same way.
    EXPECT_EQ(rules[0].from, CPoint(left, top + 200));
    EXPECT_EQ(rules[0].to, CPoint(right, top + 200));
    EXPECT_EQ(rules[1].from.y, footer + 200);
    EXPECT_EQ(m_dc->GetCurrentFont(), &m_font) << "the page font comes back";
}

}  // namespace
