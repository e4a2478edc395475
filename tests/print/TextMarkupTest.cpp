/*
 * Checks the reader of inline text codes such as {b:x}, the escaping of values put into such text,
 * and the rules for which link addresses may be opened. Parse gives the reader a known start style
 * and returns the changed style with the number of characters consumed, which the code tests
 * compare field by field. The link tests follow a name on its way: it is turned into an address,
 * trimmed, and checked for its scheme and for control characters.
 */
#include "print/TextMarkup.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// The start values differ from what the codes in the tables set, so an untouched field can be told
// from one that was reset. A colour of 0x123456 means no code changed it, while 0 means a face
// code reset it.
CTextRunStyle StartStyle()
{
    CTextRunStyle s;
    s.m_font.lfHeight = -13;
    s.m_font.lfWeight = 400;
    std::strcpy(s.m_font.lfFaceName, "MS Sans Serif");
    s.m_colour = 0x123456;
    return s;
}

struct Parsed
{
    CTextRunStyle style;
    int consumed = 0;
};

Parsed Parse(const char* text, CMarkupEnvironment env = {})
{
    CTextMarkupReader reader(env);
    Parsed p;
    p.style = StartStyle();
    CString t(text);
    // The end is the index of the last character, not one past it.
    p.consumed = reader.ParseCodes(t, 0, t.GetLength() - 1, p.style);
    return p;
}

}  // namespace

TEST(TextMarkupCodes, CodesApplyLeftToRight)
{
    struct Case
    {
        const char* text;
        int weight;
        int italic;
        int underline;
        COLORREF colour;
        const char* face;
        int height;
    };
    // Colours are COLORREF values, blue in the high byte: 0x0000FF is red and 0xFF0000 blue. An
    // unknown colour letter is consumed without effect, and reading goes on: {cXb:x} is still
    // bold. Order matters for fH too, as it sets the weight: {bfH:a} ends at 400, {fHb:a} at 700.
    // A face code without a number gives size 8.
    const Case cases[] = {
        {"{b:x}", 700, 0, 0, 0x123456, "MS Sans Serif", -13},
        {"{iu:x}", 400, 1, 1, 0x123456, "MS Sans Serif", -13},
        {"{c:x}", 400, 0, 0, 0x123456, "MS Sans Serif", -13},
        {"{cX:x}", 400, 0, 0, 0x123456, "MS Sans Serif", -13},
        {"{cXb:x}", 700, 0, 0, 0x123456, "MS Sans Serif", -13},
        {"{cR:x}", 400, 0, 0, 0x0000FF, "MS Sans Serif", -13},
        // A face code keeps weight and resets the colour, so a colour must follow it.
        {"{fss10cR:a}", 400, 0, 0, 0x0000FF, "Arial", -10},
        {"{cRfss10:a}", 400, 0, 0, 0, "Arial", -10},
        {"{bfss10:a}", 700, 0, 0, 0, "Arial", -10},
        {"{fss:a}", 400, 0, 0, 0, "Arial", -8},
        {"{fs12:a}", 400, 0, 0, 0, "Times", -12},
        {"{fWD12:a}", 400, 0, 0, 0, "Verdana", -12},
        {"{fc:a}", 400, 0, 0, 0, "Courier", -8},
        // Letters that name no face are codes of their own.
        {"{fssb:a}", 700, 0, 0, 0x123456, "MS Sans Serif", -13},
        {"{FSS12:a}", 400, 0, 0, 0x123456, "MS Sans Serif", -13},
        {"{bfH:a}", 400, 0, 0, 0, "Arial", -20},
        {"{fHb:a}", 700, 0, 0, 0, "Arial", -20},
        {"{fh:a}", 400, 0, 0, 0xFF0000, "Courier", -5},
        {"{qh:a}", 400, 0, 0, 0x404040, "MS Sans Serif", -13},
        {"{qxb:a}", 700, 0, 0, 0x123456, "MS Sans Serif", -13},
    };
    CMarkupEnvironment env;
    env.dpiY = 72;  // sizes in points equal device units
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Parsed p = Parse(c.text, env);
        EXPECT_EQ(p.style.m_font.lfWeight, c.weight);
        EXPECT_EQ(p.style.m_font.lfItalic, c.italic);
        EXPECT_EQ(p.style.m_font.lfUnderline, c.underline);
        EXPECT_EQ(p.style.m_colour, c.colour);
        EXPECT_STREQ(p.style.m_font.lfFaceName, c.face);
        EXPECT_EQ(p.style.m_font.lfHeight, c.height);
        // The count includes the colon, so it is also the index where the visible text begins: 3
        // for {b:x}.
        EXPECT_EQ(p.consumed, CString(c.text).Find(':') + 1);
    }
}

TEST(TextMarkupCodes, LinksTakeTheRestOfTheCodesAsName)
{
    struct Case
    {
        const char* text;
        char kind;
        const char* name;
        const char* target;
        COLORREF colour;
        int underline;
        int hover;
    };
    // A and B both give kind 'B', and a missing number gives the name 0. P before the link letter
    // adds an underline and a colour that depends on the kind; U asks for an underline on hover
    // only. Everything from the link letter to the colon is name or target, so {B5fss:x} is named
    // 5fss and its colour stays as it was. Kind '0' is the character, meaning no link.
    const Case cases[] = {
        {"{B:x}", 'B', "0", "", 0x123456, 0, 0},
        {"{A:x}", 'B', "0", "", 0x123456, 0, 0},
        {"{PB7:x}", 'B', "7", "", 0xC00000, 1, 0},
        {"{PB2:Importera mall...}", 'B', "2", "", 0xC00000, 1, 0},
        {"{H(minhjalp.chm)120:x}", 'H', "120", "minhjalp.chm", 0x123456, 0, 0},
        {"{uPH350:Läs mer om K2}", 'H', "350", "", 0x00A400, 1, 0},
        {"{PL<https>www.exempel.se:x}", 'L', "<https>www.exempel.se", "", 0xFF0000, 1, 0},
        {"{fss14bUcAB:Start}", 'B', "0", "", 0xC00000, 0, 1},
        // A face code after a link clears it again.
        {"{B5fss:x}", 'B', "5fss", "", 0x123456, 0, 0},
        {"{b:x}", '0', "", "", 0x123456, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Parsed p = Parse(c.text);
        EXPECT_EQ(p.style.m_linkKind, c.kind);
        EXPECT_EQ(p.style.m_linkName, c.name);
        EXPECT_EQ(p.style.m_linkTarget, c.target);
        EXPECT_EQ(p.style.m_colour, c.colour);
        EXPECT_EQ(p.style.m_font.lfUnderline, c.underline);
        EXPECT_EQ(p.style.m_hoverUnderline, c.hover);
    }
    // 14 * 96 / 72 is 18.67, which rounds to 19; the sign is negative because lfHeight then means
    // character height. The codes before the link letter still take effect, hence the bold weight.
    Parsed big = Parse("{fss14bUcAB:Start}", CMarkupEnvironment{96, 0, false});
    EXPECT_EQ(big.style.m_font.lfHeight, -19);  // 14 pt at 96 dpi, rounded
    EXPECT_EQ(big.style.m_font.lfWeight, 700);
}

TEST(TextMarkupCodes, LinkStateDoesNotLeakIntoTheNextGroup)
{
    CTextMarkupReader reader{CMarkupEnvironment{}};
    CTextRunStyle s = StartStyle();
    // One style object goes through both groups, as when a whole text is read. Each ParseCodes
    // call has to clear the link fields itself.
    CString t("{H(a.chm)5U:x}{b:y}");
    reader.ParseCodes(t, 0, t.GetLength() - 1, s);
    // Without a link set here, the checks after the second call would prove nothing.
    ASSERT_EQ(s.m_linkKind, 'H');
    int second = t.Find("{b");
    reader.ParseCodes(t, second, t.GetLength() - 1, s);
    EXPECT_EQ(s.m_linkKind, '0');
    EXPECT_TRUE(s.m_linkName.IsEmpty());
    EXPECT_TRUE(s.m_linkTarget.IsEmpty());
    EXPECT_EQ(s.m_hoverUnderline, 0);
}

TEST(TextMarkupCodes, MissingColonReadsToTheEnd)
{
    Parsed p = Parse("{bi");
    // With no colon the count equals the text length, one past the last index 2.
    EXPECT_EQ(p.consumed, 3);
    EXPECT_EQ(p.style.m_font.lfWeight, 700);
    EXPECT_EQ(p.style.m_font.lfItalic, 1);
}

TEST(TextMarkupCodes, MarlettTurnsUnderlineOffAndIsRedOnRequest)
{
    // The u comes before the face code, which clears it again.
    Parsed plain = Parse("{ufm11:6}");
    EXPECT_STREQ(plain.style.m_font.lfFaceName, "Marlett");
    EXPECT_EQ(plain.style.m_font.lfUnderline, 0);
    EXPECT_EQ(plain.style.m_font.lfCharSet, 1);
    EXPECT_EQ(plain.style.m_colour, 0u);
    Parsed red = Parse("{fm11:6}", CMarkupEnvironment{96, 0, true});
    EXPECT_EQ(red.style.m_colour, 0x0000FFu);
}

TEST(TextMarkupValues, EscapedValueCannotOpenGroupsOrLinks)
{
    // The braces are replaced by other characters, so the reader finds no group to open.
    // Unescaping brings the braces back but leaves the ampersand doubled.
    CString value = EscapeMarkupValue("AB {PL<https>evil:klicka} & Co");
    EXPECT_EQ(value.Find('{'), -1);
    EXPECT_EQ(value.Find('}'), -1);
    EXPECT_NE(value.Find("&&"), -1);
    EXPECT_EQ(UnescapeMarkupBraces(value), "AB {PL<https>evil:klicka} && Co");
    EXPECT_EQ(EscapeMarkupValue(nullptr), "");
}

TEST(TextMarkupLinks, OnlyWebAndMailAddressesOpen)
{
    struct Case
    {
        const char* name;
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"<https>www.exempel.se", "https://www.exempel.se", true},
        {"http\x01//exempel.se/a", "http://exempel.se/a", true},
        {"mailto\x01info@exempel.se", "mailto:info@exempel.se", true},
        {"<HTTPS>exempel.se", "HTTPS://exempel.se", true},
        {"<file>/etc/passwd", "file:///etc/passwd", false},
        {"/usr/bin/xterm", "/usr/bin/xterm", false},
        {"<javascript>alert(1)", "javascript://alert(1)", false},
        {"https\x01//", "https://", false},
        {"http", "http", false},
        // Control characters anywhere in the address handed on, also where trimming would
        // hide them (a found name).
        {"<\nmailto>", "\nmailto://", false},
        {"<https>exempel.se\r", "https://exempel.se\r", false},
        {"\thttps\x01//exempel.se", "\thttps://exempel.se", false},
        {"<https>exempel.se/\x7f", "https://exempel.se/\x7f", false},
        // Blanks around the address: not openable as it stands, but trimmed once it is.
        {" https\x01//exempel.se ", " https://exempel.se ", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CString address = LinkAddressFromName(c.name);
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(IsOpenableLinkAddress(address), c.opens);
    }
    EXPECT_FALSE(IsOpenableLinkAddress("https://a\nb"));
    EXPECT_FALSE(IsOpenableLinkAddress(CString("https://a\0b", 11)));
}

// What a link opens is the address trimmed once and checked: the text of the check, never the
// untrimmed one.
TEST(TextMarkupLinks, TheAddressOpenedIsTheAddressChecked)
{
    struct Case
    {
        const char* address;
        const char* opened; // empty: nothing is opened
    };
    const Case cases[] = {
        {" https://a", "https://a"},
        {"  https://exempel.se/x  ", "https://exempel.se/x"},
        {"\thttps://exempel.se/x", ""},
        {"mailto:info@exempel.se", "mailto:info@exempel.se"},
        {"  /etc/passwd", ""},
        {" \nhttps://a", ""},
        {" file:///etc/passwd", ""},
        {"   ", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.address);
        const CString opened = OpenableLinkAddress(c.address);
        EXPECT_EQ(opened, c.opened);
        if (!opened.IsEmpty()) {
            // Checking the result again shows that trimming left an address which passes by
            // itself.
            EXPECT_TRUE(IsOpenableLinkAddress(opened));
        }
    }
}
