/*
 * Draws short texts with CDC::DrawText on a logging device and compares the recorded calls, the
 * returned height and the rectangle with values worked out by hand. The fixture gives each test a
 * fresh device with a known font selected, so positions follow from counting characters and lines.
 * Tests that draw more than once clear the log in between or tell the calls apart by their order.
 */
#include "platform/gdi/DC.h"
#include "platform/gdi/TestDC.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The test device in MM_TEXT at 1440 dpi with a 200-unit font: every character is 100 wide,
// a line is 240 high.
class DrawTextTest : public ::testing::Test
{
protected:
    // The context takes ownership of the device, and the raw pointer is kept only to read the log.
    // The log is cleared last so that nothing recorded during setup counts as output of a test.
    void SetUp() override
    {
        m_device = new CTestDeviceContext();
        m_dc.AttachOwned(std::unique_ptr<CDeviceContext>(m_device));
        m_font.CreateFont(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        m_dc.SelectObject(&m_font);
        m_device->ClearCalls();
    }

    std::vector<CTestDCCall> TextOuts() const { return m_device->CallsOf("TextOut"); }

    CTestDeviceContext* m_device = nullptr;
    CDC m_dc;
    CFont m_font;
};

struct LineCase
{
    const char* name;
    const char* text;
    CRect rect;
    UINT format;
    std::vector<std::pair<CString, CPoint>> lines;  // text and top-left of each output
    // Return value of DrawText: the distance from the rectangle's top to the bottom of the last
    // line, so vertical placement adds to it. Centred in 500 units, a 240-high line starts at (500
    // - 240) / 2 = 130 and the result is 130 + 240 = 370.
    int result;
};

TEST_F(DrawTextTest, PlacesLinesByFlags)
{
    const UINT single = DT_SINGLELINE | DT_NOPREFIX;
    // A line that fills the width exactly still fits: "aa bb" is 5 * 100 = 500 wide in a 500-wide
    // rectangle, so only "cc" wraps. Centring ignores the space at the break: "aa" starts at (500
    // - 200) / 2 = 150. The shortened path is 15 characters, just the 1500 available.
    const LineCase cases[] = {
        {"left", "Abc", CRect(0, 0, 1000, 500), single, {{"Abc", CPoint(0, 0)}}, 240},
        {"centred", "Abc", CRect(0, 0, 1000, 500), single | DT_CENTER, {{"Abc", CPoint(350, 0)}}, 240},
        {"right", "Abc", CRect(0, 0, 1000, 500), single | DT_RIGHT, {{"Abc", CPoint(700, 0)}}, 240},
        {"vertically centred", "Abc", CRect(0, 0, 1000, 500), single | DT_VCENTER, {{"Abc", CPoint(0, 130)}}, 370},
        {"bottom", "Abc", CRect(0, 0, 1000, 500), single | DT_BOTTOM, {{"Abc", CPoint(0, 260)}}, 500},
        {"line breaks", "a\r\nb\nc", CRect(0, 0, 1000, 500), DT_NOPREFIX,
         {{"a", CPoint(0, 0)}, {"b", CPoint(0, 240)}, {"c", CPoint(0, 480)}}, 720},
        {"single line ignores breaks", "a\r\nb", CRect(0, 0, 1000, 500), single, {{"ab", CPoint(0, 0)}}, 240},
        {"word break", "aa bb cc", CRect(0, 0, 500, 900), DT_WORDBREAK | DT_NOPREFIX,
         {{"aa bb", CPoint(0, 0)}, {"cc", CPoint(0, 240)}}, 480},
        {"word break drops spaces at the break", "aaa    bb", CRect(100, 0, 500, 900), DT_WORDBREAK | DT_NOPREFIX,
         {{"aaa", CPoint(100, 0)}, {"bb", CPoint(100, 240)}}, 480},
        {"long word broken by characters", "abcdefgh", CRect(0, 0, 300, 900), DT_WORDBREAK | DT_NOPREFIX,
         {{"abc", CPoint(0, 0)}, {"def", CPoint(0, 240)}, {"gh", CPoint(0, 480)}}, 720},
        {"word break centred", "aa bbbb", CRect(0, 0, 500, 900), DT_WORDBREAK | DT_CENTER | DT_NOPREFIX,
         {{"aa", CPoint(150, 0)}, {"bbbb", CPoint(50, 240)}}, 480},
        {"end ellipsis", "abcdefghij", CRect(0, 0, 500, 300), single | DT_END_ELLIPSIS, {{"ab...", CPoint(0, 0)}}, 240},
        {"path ellipsis keeps the file name", "c:\\dir\\longname\\file.txt", CRect(0, 0, 1500, 300),
         single | DT_PATH_ELLIPSIS, {{"c:\\...\\file.txt", CPoint(0, 0)}}, 240},
        {"prefix removed", "&Spara", CRect(0, 0, 1000, 300), DT_SINGLELINE, {{"Spara", CPoint(0, 0)}}, 240},
        {"double ampersand", "a&&b", CRect(0, 0, 1000, 300), DT_SINGLELINE, {{"a&b", CPoint(0, 0)}}, 240},
        {"no prefix keeps ampersand", "&Spara", CRect(0, 0, 1000, 300), single, {{"&Spara", CPoint(0, 0)}}, 240},
    };
    for (const LineCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_device->ClearCalls();
        CRect r = c.rect;
        EXPECT_EQ(m_dc.DrawText(c.text, -1, &r, c.format), c.result);
        EXPECT_EQ(r, c.rect) << "only CALCRECT changes the rectangle";
        std::vector<CTestDCCall> out = TextOuts();
        // Stops the test on a mismatch, since the loop below indexes the expected lines by the
        // number of recorded ones.
        ASSERT_EQ(out.size(), c.lines.size());
        for (size_t i = 0; i < out.size(); ++i)
        {
            EXPECT_EQ(out[i].text, c.lines[i].first);
            EXPECT_EQ(out[i].rect.TopLeft(), c.lines[i].second);
        }
    }
}

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing)
{
    struct Case
    {
        const char* text;
        UINT format;
        CRect expected;
        // Differs from the rectangle's height for empty text with DT_WORDBREAK: the rectangle
        // collapses to zero height, yet one line, 240, is returned.
        int result;
    } cases[] = {
        {"Abc", DT_SINGLELINE, CRect(100, 50, 400, 290), 240},
        {"aa bb cc", DT_WORDBREAK, CRect(100, 50, 600, 530), 480},
        {"a\nbbbb", 0, CRect(100, 50, 500, 530), 480},
        {"", DT_SINGLELINE, CRect(100, 50, 100, 290), 240},
        {"", DT_WORDBREAK, CRect(100, 50, 100, 50), 240},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        m_device->ClearCalls();
        // 500 wide, which decides where words wrap, but only 10 high, so the expected bottoms must
        // come from the text: two lines give 50 + 480 = 530.
        CRect r(100, 50, 600, 60);
        EXPECT_EQ(m_dc.DrawText(c.text, -1, &r, c.format | DT_CALCRECT), c.result);
        EXPECT_EQ(r, c.expected);
        EXPECT_TRUE(TextOuts().empty());
    }
}

TEST_F(DrawTextTest, PrefixUnderlinesItsCharacterUnlessHidden)
{
    CRect r(0, 0, 1000, 300);
    m_dc.DrawText("Sp&ara", -1, &r, DT_SINGLELINE);
    std::vector<CTestDCCall> fills = m_device->CallsOf("Fill");
    ASSERT_EQ(fills.size(), 1u);
    // The ampersand takes no room: "Sp" covers 0 to 200, so the underlined "a" spans 200 to 300.
    EXPECT_EQ(fills[0].rect.left, 200);
    EXPECT_EQ(fills[0].rect.right, 300);
    EXPECT_GT(fills[0].rect.top, 200) << "below the baseline";

    m_device->ClearCalls();
    m_dc.DrawText("Sp&ara", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
    EXPECT_TRUE(m_device->CallsOf("Fill").empty());
    EXPECT_EQ(TextOuts().size(), 1u);

    m_device->ClearCalls();
    // The reverse of DT_HIDEPREFIX: the underline is drawn and the text is not.
    m_dc.DrawText("Sp&ara", -1, &r, DT_SINGLELINE | DT_PREFIXONLY);
    EXPECT_EQ(m_device->CallsOf("Fill").size(), 1u);
    EXPECT_TRUE(TextOuts().empty());
}

TEST_F(DrawTextTest, ClipsUnlessNoClipAndDrawsFromTopLeftWhateverTheAlignment)
{
    CRect r(0, 0, 1000, 300);
    // If this alignment were applied to the output, the point passed would be the right end of the
    // baseline, not the top-left corner expected below.
    m_dc.SetTextAlign(TA_BASELINE | TA_RIGHT);
    m_dc.DrawText("x", -1, &r, DT_SINGLELINE);
    m_dc.DrawText("y", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    std::vector<CTestDCCall> out = TextOuts();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].flags, ETO_CLIPPED);
    EXPECT_EQ(out[1].flags, 0u);
    EXPECT_EQ(out[0].rect.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(m_dc.GetTextAlign(), TA_BASELINE | TA_RIGHT) << "the caller's alignment comes back";
}

TEST_F(DrawTextTest, ExternalLeadingAndFontOfTheLine)
{
    CFont bold;
    bold.CreateFont(-400, 0, 0, 0, FW_BOLD, 1, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    CFont* old = m_dc.SelectObject(&bold);
    EXPECT_EQ(old, &m_font);
    CRect r(0, 0, 2000, 2000);
    // Twice the fixture's font height doubles the line to 480, so two lines return 960.
    EXPECT_EQ(m_dc.DrawText("a\nb", -1, &r, 0), 960);
    std::vector<CTestDCCall> out = TextOuts();
    ASSERT_EQ(out.size(), 2u);
    // Checked on the second line, to show that the selected font holds beyond the first output.
    EXPECT_STREQ(out[1].font.lfFaceName, "Times New Roman");
    EXPECT_EQ(out[1].font.lfWeight, FW_BOLD);
    EXPECT_EQ(out[1].rect.top, 480);
}

}  // namespace
