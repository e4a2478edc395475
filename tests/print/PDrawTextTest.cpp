/*
 * Lays out texts with {code:text} groups through CPDrawText on a recording device and checks the
 * DrawText calls, the returned height and the recorded links. Layout() hands the same m_actions to
 * every DrawFormatted call, which leaves the links of that call in it, while the log behind
 * Drawn() grows until ClearCalls(). Tests that compare several drawings therefore clear the log in
 * between. Screen resolution, window queries and debug output go through a global print context,
 * so it is reset before and after each test. Escaping and stripping of markup are checked at the
 * end.
 */
#include "print/PDrawText.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/TestDC.h"
#include "print/PrintContext.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// A screen-like test device (96 dpi) with a 10-unit font: every character is 5 units wide and
// a line of the layout is 12 units high.
class PDrawTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetPrintContext();
        auto device = std::make_unique<CTestDeviceContext>(2000, 2000, 96, 96, DT_RASDISPLAY);
        // Ownership moves to m_dc on the next line; this bare pointer is kept for reading the log.
        m_device = device.get();
        m_dc.AttachOwned(std::move(device));
        LOGFONT lf;
        lf.lfHeight = -10;
        lf.lfWeight = 400;
        std::strcpy(lf.lfFaceName, "MS Sans Serif");
        m_font.CreateFontIndirect(&lf);
        m_previous = m_dc.SelectObject(&m_font);
        // A colour of the test's own, so text outside a colour group can be told from text inside
        // it, and a colour that is not put back shows up.
        m_dc.SetTextColor(0x111111);
    }
    void TearDown() override
    {
        // m_font is declared after m_dc and so destroyed before it. It has to leave the context
        // first, since a font must not be deleted while it is selected.
        m_dc.SelectObject(m_previous);
        ResetPrintContext();
    }

    // The layout may change the rectangle, so out receives it as it stands after the call. Links
    // from an earlier call are replaced, not added to: tests call this repeatedly without emptying
    // m_actions.
    int Layout(const char* text, UINT format, int width = 1000, CRect* out = nullptr)
    {
        CRect r(0, 0, width, 1000);
        CPDrawText dt;
        int h = dt.DrawFormatted(nullptr, &m_dc, text, 0, &r, format, &m_actions);
        if (out)
            *out = r;
        return h;
    }
    std::vector<CTestDCCall> Drawn() const { return m_device->CallsOf("DrawText"); }

    CTestDeviceContext* m_device = nullptr;
    CDC m_dc;
    CFont m_font;
    CFont* m_previous = nullptr;
    CTextActionArray m_actions;
};

TEST_F(PDrawTextTest, HeightsAndMeasuredWidth)
{
    struct Case
    {
        const char* text;
        UINT format;
        int height;
        int right;  // rectangle's right edge after the call
    };
    // A single line shrinks the right edge to its text, three characters giving 15, while a text
    // with a line break keeps the 1000 it was given. A break at the end adds no empty line, and a
    // lone \r neither breaks nor takes width. A single & is not measured and && counts as one
    // character, so both of the last texts are 25 wide.
    const Case cases[] = {
        {"", DT_CALCRECT, 0, 0},
        {"abc", DT_CALCRECT, 12, 15},
        {"a\nb", DT_CALCRECT, 24, 1000},
        {"a\n", DT_CALCRECT, 12, 1000},
        {"a\r\nb", DT_CALCRECT, 24, 1000},
        {"a\rb", DT_CALCRECT, 12, 10},
        {"&Spara", DT_CALCRECT, 12, 25},
        {"A && B", DT_CALCRECT, 12, 25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CRect r;
        EXPECT_EQ(Layout(c.text, c.format, 1000, &r), c.height);
        EXPECT_EQ(r.right, c.right);
        EXPECT_TRUE(m_actions.empty());
    }
    EXPECT_TRUE(Drawn().empty());  // measuring draws nothing
}

TEST_F(PDrawTextTest, MnemonicsAreHandedToTheDevice)
{
    Layout("&Spara {b:A && B}", 0);
    auto calls = Drawn();
    ASSERT_EQ(calls.size(), 2u);
    // The & stays in the text for the device to interpret, but is left out of the width that
    // places the next piece.
    EXPECT_EQ(calls[0].text, "&Spara ");
    EXPECT_EQ(calls[1].text, "A && B");
    EXPECT_EQ(calls[1].rect.left, 30);  // "Spara " is six characters wide
}

TEST_F(PDrawTextTest, WordBreakSplitsLongWordsOnlyAtTheStartOfALine)
{
    // Four characters fit in 20 units, so the word is cut in two even though it starts the line.
    Layout("abcdefgh", DT_WORDBREAK, 20);
    auto calls = Drawn();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "abcd");
    EXPECT_EQ(calls[1].text, "efgh");
    EXPECT_EQ(calls[1].rect.top, 12);

    m_device->ClearCalls();
    // Six characters fit in 30. The long word does not use the room left after x; it moves to the
    // next line and is cut there into six and two.
    Layout("x abcdefgh", DT_WORDBREAK, 30);
    calls = Drawn();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, "x");
    EXPECT_EQ(calls[1].text, "abcdef");
    EXPECT_EQ(calls[1].rect.top, 12);
    EXPECT_EQ(calls[1].rect.left, 0);
    EXPECT_EQ(calls[2].text, "gh");
    EXPECT_EQ(calls[2].rect.top, 24);

    m_device->ClearCalls();
    // Eight characters fit. The first two words take seven, and the space at the break is dropped.
    int h = Layout("ett två tre", DT_WORDBREAK, 40);
    calls = Drawn();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "ett två");
    EXPECT_EQ(calls[1].text, "tre");
    EXPECT_EQ(h, 24);
}

// Eight characters fit a line 40 units wide. A word wider than the line (a path) is cut after
// the last '/' that fits, so that its folders stay whole; a word without one, or whose only '/'
// is its first character, is cut between characters.
TEST_F(PDrawTextTest, ALongPathBreaksAfterItsLastSlashThatFits)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> lines;
    };
    // In the first case the eight characters that fit are /ab/cdef, whose last slash is the fourth
    // character, so /ab/ stands alone. The next eight are cdefgh/i, which gives cdefgh/ and leaves
    // ij. In the last case a cut after the slash would leave a line with nothing but the slash, so
    // eight characters are taken instead.
    const Case cases[] = {
        {"/ab/cdefgh/ij", {"/ab/", "cdefgh/", "ij"}},
        {"se /ab/cdefgh", {"se", "/ab/", "cdefgh"}},
        {"/ab/cdefgh saknas.", {"/ab/", "cdefgh", "saknas."}},
        {"abcdefghij", {"abcdefgh", "ij"}},
        {"/abcdefghij", {"/abcdefg", "hij"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        m_device->ClearCalls();
        const int h = Layout(c.text, DT_WORDBREAK, 40);
        std::vector<std::string> lines;
        for (const CTestDCCall& call : Drawn())
            lines.push_back(std::string(call.text.GetString()));
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(h, 12 * static_cast<int>(c.lines.size()));
    }
}

TEST_F(PDrawTextTest, GroupsChangeTheStyleOnlyInside)
{
    // An inner group adds its style to that of the group around it, so y is both bold and italic.
    // Each change of style starts a new piece, which is why the space between the groups is a call
    // of its own in weight 400.
    Layout("{b:x{i:y}{u:z}} {b:{cR:Varning}} rest", 0);
    auto calls = Drawn();
    ASSERT_EQ(calls.size(), 6u);
    struct Want
    {
        const char* text;
        int weight;
        int italic;
        int underline;
        // A COLORREF has red in its lowest byte, so 0x0000FF is red and not blue.
        COLORREF colour;
    };
    const Want want[] = {
        {"x", 700, 0, 0, 0x111111},      {"y", 700, 1, 0, 0x111111},        {"z", 700, 0, 1, 0x111111},
        {" ", 400, 0, 0, 0x111111},      {"Varning", 700, 0, 0, 0x0000FF}, {" rest", 400, 0, 0, 0x111111},
    };
    for (size_t i = 0; i < calls.size(); ++i)
    {
        SCOPED_TRACE(want[i].text);
        EXPECT_EQ(calls[i].text, want[i].text);
        EXPECT_EQ(calls[i].font.lfWeight, want[i].weight);
        EXPECT_EQ(calls[i].font.lfItalic, want[i].italic);
        EXPECT_EQ(calls[i].font.lfUnderline, want[i].underline);
        EXPECT_EQ(calls[i].colour, want[i].colour);
    }
    // The context has its own font and colour back.
    EXPECT_EQ(m_dc.GetCurrentFont()->GetSafeHandle(), m_font.GetSafeHandle());
    EXPECT_EQ(m_dc.GetTextColor(), 0x111111u);
}

TEST_F(PDrawTextTest, LinksAreRecordedNotDrawn)
{
    // At 5 units a character, the first text ends at 35, the first link at 50, the second text at
    // 85 and the second link at 100. Links keep their space in the line although nothing is drawn
    // for them, so the text after the first one starts at 50.
    Layout("Klicka {PB1:här} eller {PB2:där}", 0);
    auto calls = Drawn();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "Klicka ");
    EXPECT_EQ(calls[1].text, " eller ");
    EXPECT_EQ(calls[1].rect.left, 50);
    ASSERT_EQ(m_actions.size(), 2u);
    EXPECT_EQ(m_actions[0].m_name, "1");
    EXPECT_EQ(m_actions[0].m_kind, 'B');
    EXPECT_EQ(m_actions[0].m_rect, CRect(35, 0, 50, 12));
    EXPECT_EQ(m_actions[0].m_colour, 0xC00000u);
    EXPECT_EQ(m_actions[0].m_font.lfUnderline, 1);
    EXPECT_EQ(m_actions[0].m_text, "här");
    EXPECT_EQ(m_actions[1].m_name, "2");
    EXPECT_EQ(m_actions[1].m_rect, CRect(85, 0, 100, 12));
}

TEST_F(PDrawTextTest, LinkLineBreakStartsTheTooltip)
{
    for (UINT format : {0u, static_cast<UINT>(DT_WORDBREAK)})
    {
        SCOPED_TRACE(format);
        m_device->ClearCalls();
        // What follows the line break adds neither width nor height: the rectangle covers the five
        // characters of Spara, and x goes on at 25 in the same line. This must hold both with and
        // without word breaking.
        Layout("{PB1:&Spara\nSparar ändringarna} x", format, 200);
        ASSERT_EQ(m_actions.size(), 1u);
        EXPECT_EQ(m_actions[0].m_text, "&Spara\nSparar ändringarna");
        EXPECT_EQ(m_actions[0].m_rect, CRect(0, 0, 25, 12));
        auto calls = Drawn();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, " x");
        EXPECT_EQ(calls[0].rect.left, 25);
    }
    // A link wrapped over two lines: every piece carries the tooltip once.
    Layout("{PL<https>exempel.se:läs mer här\nTips}", DT_WORDBREAK, 40);
    // Eight characters fit, so the label is split after seven, and the two parts become actions
    // with a rectangle each. The second is three characters wide on the line at 12.
    ASSERT_EQ(m_actions.size(), 2u);
    EXPECT_EQ(m_actions[0].m_text, "läs mer\nTips");
    EXPECT_EQ(m_actions[1].m_text, "här\nTips");
    EXPECT_EQ(m_actions[1].m_rect, CRect(0, 12, 15, 24));
    EXPECT_EQ(m_actions[1].m_kind, 'L');
}

TEST_F(PDrawTextTest, LinkWidthFollowsTheScreenResolution)
{
    // Twice the 96 dpi of the device, so the 15 units of the link become 30.
    GetPrintContext().screenDpiX = 192;
    Layout("{B3:abc}", 0);
    ASSERT_EQ(m_actions.size(), 1u);
    EXPECT_EQ(m_actions[0].m_rect.Width(), 30);
}

TEST_F(PDrawTextTest, DisabledWindowIsEmbossed)
{
    // Neither override reads its window argument, so the answers are the same whatever pointer is
    // passed.
    struct Disabled : CFormattedTextWindows
    {
        bool IsEnabled(CWnd*) override { return false; }
        bool IsInfoBox(CWnd*) override { return false; }
    } windows;
    // The context holds a pointer to this local object, which must live through the drawing below.
    GetPrintContext().windows = &windows;
    CRect r(0, 0, 500, 500);
    CPDrawText dt;
    dt.DrawFormatted(reinterpret_cast<CWnd*>(&windows), &m_dc, "ab", 0, &r, 0, &m_actions);
    auto calls = Drawn();
    ASSERT_EQ(calls.size(), 2u);
    // The light copy has to come first, one unit down and to the right. The grey text is then
    // drawn over it and leaves a light edge showing.
    EXPECT_EQ(calls[0].colour, 0xE0E0E0u);
    EXPECT_EQ(calls[0].rect.left, 1);
    EXPECT_EQ(calls[0].rect.top, 1);
    EXPECT_EQ(calls[1].colour, RGB(160, 160, 160));
    EXPECT_EQ(calls[1].rect.left, 0);
}

TEST_F(PDrawTextTest, StrayBraceIsCaughtByTheProgressGuard)
{
    // Has to exist before the layout, as it counts the beeps.
    CScriptedMessageBoxes boxes;
    Layout("{b:x}}{i:y}", 0);
    auto calls = Drawn();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "x");
    EXPECT_EQ(calls[1].text, "y");
    EXPECT_EQ(calls[1].rect.top, 12);
    EXPECT_EQ(calls[1].rect.left, 0);
    EXPECT_EQ(GetPrintContext().debugOutput.size(), 4u);
    EXPECT_EQ(boxes.BeepCount(), 2);

    // Debug output and calls pile up, so both are cleared to let the checks below concern the
    // second layout alone.
    GetPrintContext().debugOutput.clear();
    m_device->ClearCalls();
    Layout("{b:x}}{i:y}", DT_WORDBREAK);
    calls = Drawn();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].text, "}");
    EXPECT_EQ(calls[2].text, "y");
    EXPECT_EQ(calls[2].rect.top, 0);
    // With word breaking the stray brace is drawn as plain text in the same line. x and the brace
    // are 5 wide each, so y starts at 10.
    EXPECT_EQ(calls[2].rect.left, 10);
    EXPECT_TRUE(GetPrintContext().debugOutput.empty());
}

TEST_F(PDrawTextTest, EscapedValueShowsBracesAndAddsNoLink)
{
    // Unescaped, the value would be read as a link. Escaping makes the braces reach the device as
    // plain characters and doubles the &, so that the device shows a single one.
    CString text = "Företag: {b:" + EscapeMarkupValue("{PL<https>x:y} & Co") + "}";
    Layout(text, 0);
    EXPECT_TRUE(m_actions.empty());
    auto calls = Drawn();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].text, "{PL<https>x:y} && Co");
}

TEST(StripMarkup, RemovesCodesAndBraces)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // A group may carry several codes, as in fss10cR, and they are removed together. {x:y} is left
    // whole because x is not taken as a code, and nested groups lose their braces at both levels.
    const Case cases[] = {
        {"{b:Obs!} Fältet {i:måste} fyllas i", "Obs! Fältet måste fyllas i"},
        {"{fss10cR:Fel}", "Fel"},
        {"Mängd {x:y}", "Mängd {x:y}"},
        {"{b:x{i:y}}", "xy"},
        {"ingen markup", "ingen markup"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripMarkup(c.in), c.out) << c.in;
}

}  // namespace
