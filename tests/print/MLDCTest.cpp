/*
 * Runs texts with @ codes through CMLDC and compares the logged TextOut calls, the returned height
 * and the stop position with values worked out by hand. The fixture gives one CMLDC a recording
 * device whose characters have a fixed width, so positions come out as round numbers. Draw() lays
 * a text out and Drawn() takes the resulting calls from the device, so the two are used in turn.
 * Style flags live on in the CMLDC between calls; one test relies on this and the table test
 * resets them. BreakLine and FitWithEllipsis are measured with the font that SelectStyleFont has
 * selected.
 */
#include "print/MLDC.h"

#include "platform/gdi/CairoDC.h"
#include "platform/gdi/TestDC.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The test device at 1440 dpi in MM_TEXT: one unit is one twip, a 10-point character is 100
// wide and a line 240 high.
class MLDCTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_device = std::make_unique<CTestDeviceContext>();
        m_ml.Attach(m_device.get());
        m_ml.ReadResolution();
        m_ml.SetFaceName("Arial");
        m_ml.SetFontHeight(-200);
    }

    struct Out
    {
        CString text;
        CPoint at;
        bool bold;
    };
    // Empties the device's log after reading it, so the next call returns just what was drawn
    // since. Without that, two drawings would be mixed in one list.
    std::vector<Out> Drawn()
    {
        std::vector<Out> r;
        for (const CTestDCCall& c : m_device->CallsOf("TextOut"))
            r.push_back({c.text, c.rect.TopLeft(), c.font.lfWeight > 500});
        m_device->ClearCalls();
        return r;
    }
    // Mode 2 lays out as for print and mode 1 as for the screen, where a page break code has no
    // effect. With draw FALSE the height is still returned but no TextOut is made.
    int Draw(const char* text, const CRect& rect, BOOL draw = TRUE, int mode = 2)
    {
        return m_ml.DrawMultiLine(mode, text, -1, &rect, 0, 0, kFormatNoPrefix, draw);
    }

    static constexpr UINT kFormatNoPrefix = 2048;
    // Declared before m_ml, which is given a bare pointer to it: members are destroyed in reverse
    // order, so the device is still there when m_ml goes.
    std::unique_ptr<CTestDeviceContext> m_device;
    CMLDC m_ml;
};

TEST_F(MLDCTest, CodesPlaceThePieces)
{
    // Percentages are of the 5000 wide rectangle. 53 % is 2650, where the nine characters of the
    // amount end, so they start at 1750. @r50 moves down half of 240, which is 120, and the last
    // line brings the height to 360. The cell from 10 % to 20 % is 500 wide and holds four
    // characters and the ellipsis.
    struct Case
    {
        const char* name;
        const char* text;
        int height;
        std::vector<Out> out;
    } cases[] = {
        {"a literal at sign", "a@@b", 240, {{"a", {0, 0}, false}, {"@", {100, 0}, false}, {"b", {200, 0}, false}}},
        {"bold label and amount ending at 53 %", "@fSumma: @h12 345,00@53@n", 240,
         {{"Summa: ", {0, 0}, true}, {"12 345,00", {2650 - 900, 0}, true}}},
        {"half a line", "a@r50b", 360, {{"a", {0, 0}, false}, {"b", {0, 120}, false}}},
        {"two breaks leave one empty line", "a@R@Rb", 720, {{"a", {0, 0}, false}, {"b", {0, 480}, false}}},
        {"unknown codes are dropped", "a@zb", 240, {{"a", {0, 0}, false}, {"b", {100, 0}, false}}},
        {"column cell cut with an ellipsis", "@j10abcdefghij@20x", 240,
         {{"abcd\x85", {500, 0}, false}, {"x", {1000, 0}, false}}},
        {"an at sign ends the text", "ab@", 240, {{"ab", {0, 0}, false}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A case can leave bold on, so the style is cleared before the next one is drawn.
        m_ml.SetStyle(FALSE, FALSE, FALSE);
        EXPECT_EQ(Draw(c.text, CRect(0, 0, 5000, 10000)), c.height);
        std::vector<Out> out = Drawn();
        // Stops at a wrong count, because the loop below indexes both lists with the same i.
        ASSERT_EQ(out.size(), c.out.size());
        for (size_t i = 0; i < out.size(); ++i)
        {
            EXPECT_EQ(out[i].text, c.out[i].text);
            EXPECT_EQ(out[i].at, c.out[i].at) << out[i].text.GetString();
            EXPECT_EQ(out[i].bold, c.out[i].bold) << out[i].text.GetString();
        }
    }
    EXPECT_FALSE(m_ml.IsBold()) << "@n turned bold off again";
}

TEST_F(MLDCTest, IndentHoldsForWrappedLinesUntilALineBreak)
{
    // 2000 wide: the indent at 10 % leaves 1800, eighteen characters.
    EXPECT_EQ(Draw("@v10aaaa bbbb cccc dddd eeee", CRect(0, 0, 2000, 10000)), 480);
    std::vector<Out> out = Drawn();
    ASSERT_EQ(out.size(), 2u);
    // Fourteen characters; the next word with its space would make nineteen, one too many.
    EXPECT_EQ(out[0].text, "aaaa bbbb cccc");
    EXPECT_EQ(out[0].at, CPoint(200, 0));
    EXPECT_EQ(out[1].text, "dddd eeee");
    EXPECT_EQ(out[1].at, CPoint(200, 240));

    Draw("@v10aaaa\nbbbb", CRect(0, 0, 2000, 10000));
    out = Drawn();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].at, CPoint(0, 240)) << "the line feed cancels the indent";
}

TEST_F(MLDCTest, StopsAtTheFirstLineThatDoesNotFitAndContinuesThere)
{
    const char* text = "l1@Rl2@Rl3@Rl4";
    CRect page(0, 0, 5000, 500);  // two lines
    EXPECT_EQ(Draw(text, page), 480);
    // l1, @R, l2 and @R take two characters each, so l3 starts at 8. A third line would have
    // needed 720 of the 500 units.
    EXPECT_EQ(m_ml.GetStopPosition(), 8);
    ASSERT_EQ(Drawn().size(), 2u);
    // The stop position is an offset into the text just passed, so the pointer is moved on by it.
    // After this call it counts from l3, which is why 6 is the end.
    EXPECT_EQ(Draw(text + m_ml.GetStopPosition(), page), 480);
    std::vector<Out> out = Drawn();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].text, "l3");
    EXPECT_EQ(out[0].at, CPoint(0, 0));
    EXPECT_EQ(m_ml.GetStopPosition(), 6) << "the whole rest was laid out";

    // The no-clip flag lifts the bottom.
    EXPECT_EQ(m_ml.DrawMultiLine(2, text, -1, &page, 0, 0, DT_NOCLIP, TRUE), 960);
}

TEST_F(MLDCTest, MeasuringGivesTheDrawingHeightAndDrawsNothing)
{
    const char* text = "@fRubrik@n@Rnormal text som bryts @kkursiv@n@r50@u2@n slut";
    CRect rect(0, 0, 1500, 10000);
    // At 1500 wide a line holds fifteen characters, so the height depends on wrapping as well as
    // on the line break and the half line. Both passes must agree on all of it.
    int measured = Draw(text, rect, FALSE);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(Draw(text, rect, TRUE), measured);
    EXPECT_GT(measured, 240 * 3);
}

TEST_F(MLDCTest, StyleFlagsPersistIntoTheNextCall)
{
    Draw("@fabc", CRect(0, 0, 5000, 1000));
    // Takes away the first text's call so that a single call is left to check below.
    Drawn();
    EXPECT_TRUE(m_ml.IsBold());
    Draw("def", CRect(0, 0, 5000, 1000));
    std::vector<Out> out = Drawn();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].bold);
}

TEST_F(MLDCTest, PageBreakOnlyWhenPrinting)
{
    // x, @R and @p fill positions 0 to 4, so the rest starts at 5. The height counts the line with
    // x alone.
    EXPECT_EQ(Draw("x@R@pyz", CRect(0, 0, 5000, 10000)), 240);
    EXPECT_EQ(m_ml.GetStopPosition(), 5) << "just past the code that starts the line";
    EXPECT_EQ(Drawn().size(), 1u);
    Draw("ab@pcd", CRect(0, 0, 5000, 10000));
    EXPECT_EQ(m_ml.GetStopPosition(), 5) << "one further when text precedes the code";
    Drawn();
    Draw("ab@pcd", CRect(0, 0, 5000, 10000), TRUE, 1);
    std::vector<Out> out = Drawn();
    ASSERT_EQ(out.size(), 2u) << "the screen drops the code";
    EXPECT_EQ(out[1].text, "cd");
}

TEST_F(MLDCTest, BreakLineFindsPiecesAndLines)
{
    // Gives BreakLine a font to measure with: at 100 % a character is 100 wide, so a width of 500
    // holds five.
    m_ml.SelectStyleFont(FALSE, 100, FALSE, FALSE, FALSE);
    // next is the position to continue from, past the space, line break or @ that ended the piece.
    // A word that is too wide gives 0 and 0 unless charBreak is set; then one character is taken
    // even at width 0, so a caller's loop moves on. \r\n and \n\r are passed as one break, while
    // \n\n is passed one at a time.
    struct Case
    {
        const char* text;
        int width;
        int start;
        BOOL charBreak;
        int count;
        int next;
    } cases[] = {
        {"abc def", 500, 0, FALSE, 3, 4},
        {"abc def", 700, 0, FALSE, 7, 7},
        {"abcdefgh", 300, 0, FALSE, 0, 0},
        {"abcdefgh", 300, 0, TRUE, 3, 3},
        {"abcdefgh", 0, 0, TRUE, 1, 1},
        {"ab\r\ncd", 1000, 2, FALSE, 0, 4},
        {"ab\n\rcd", 1000, 2, FALSE, 0, 4},
        {"ab\n\ncd", 1000, 2, FALSE, 0, 3},
        {"ab@fcd", 1000, 0, FALSE, 2, 3},
        {"ab\ncd", 1000, 0, FALSE, 2, 3},
        {"", 1000, 0, FALSE, 0, 0},
        {"Summa: @h", 1000, 0, FALSE, 7, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.width);
        // Starts at a value that no case expects, so a count left unset fails the test.
        int count = -1;
        EXPECT_EQ(m_ml.BreakLine(c.text, c.width, c.start, &count, c.charBreak), c.next);
        EXPECT_EQ(count, c.count);
    }
}

TEST_F(MLDCTest, FitWithEllipsis)
{
    m_ml.SelectStyleFont(FALSE, 100, FALSE, FALSE, FALSE);
    EXPECT_EQ(m_ml.FitWithEllipsis("abcdef", -1, 600), "abcdef");
    // Three letters and the ellipsis fill 400. At 50 not even the ellipsis fits, and the result is
    // empty.
    EXPECT_EQ(m_ml.FitWithEllipsis("abcdef", -1, 400), "abc\x85");
    EXPECT_EQ(m_ml.FitWithEllipsis("abcdef", -1, 50), "");
}

TEST(MLDCFontTest, MissingFaceFallsBackToMsSansSerif)
{
    auto screen = CreateScreenInfoDevice();
    // Declared after screen, whose bare pointer it is given, and so destroyed before it.
    CMLDC ml;
    ml.Attach(screen.get());
    ml.SetFontHeight(-13);
    ml.SetFaceName("Ingen sådan stil");
    ml.SelectStyleFont(FALSE, 100, FALSE, FALSE, FALSE);
    EXPECT_EQ(ml.GetSelectedFaceName(), "MS Sans Serif");
    ml.SetFaceName("Times New Roman");
    ml.SelectStyleFont(FALSE, 150, TRUE, FALSE, FALSE);
    EXPECT_EQ(ml.GetSelectedFaceName(), "Times New Roman");
    LOGFONT lf;
    ml.GetCurrentFont()->GetLogFont(&lf);
    // 13 times 1.5 is 19.5, which becomes 20; the minus sign, which marks a character height, is
    // kept.
    EXPECT_EQ(lf.lfHeight, -20) << "150 % of 13, rounded";
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
}

}  // namespace
