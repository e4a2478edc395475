#include "values/XmlEscape.h"

#include <gtest/gtest.h>

TEST(XmlEscape, EscapesMarkupApostropheAndControlBytes)
{
    struct Case { const char* text; int length; bool enclosing; bool refs; const char* want; } cases[] = {
        {"a'b", -1, false, false, "a&#x27;b"},
        {"'ab'", -1, false, false, "'ab'"},
        {"'ab'", -1, true, false, "&#x27;ab&#x27;"},
        {"'", -1, false, false, "&#x27;"},
        {"'a<'", -1, false, false, "'a&lt;'"},
        {"a<b>&\"c", -1, false, false, "a&lt;b&gt;&amp;\"c"},
        {"\t\n\r", -1, false, true, "&#x9;&#xA;&#xD;"},
        {"a\x01\x1F" "b\x7F", -1, false, false, "ab\x7F"},
        {"ab\0cd", 5, false, false, "ab"},
        {"abcd", 2, false, false, "ab"},
        {"'abc'", 3, false, false, "&#x27;ab"}, // only the first three bytes count
        {"'ab", 10, false, false, "&#x27;ab"},  // a length beyond the zero is not read past it
        {"'ab'", 10, false, false, "'ab'"},
        {nullptr, -1, false, false, ""},
    };
    for (const auto& c : cases) {
        CString out("old");
        XmlEscape(out, c.text, c.length, c.enclosing, c.refs);
        EXPECT_EQ(out, c.want) << (c.text ? c.text : "null");
    }
}

TEST(XmlEscape, CharRefsMakePlainAscii)
{
    struct Case { const char* text; const char* plain; const char* refs; } cases[] = {
        {"å", "å", "&#229;"},
        {"\x80", "\x80", "&#x20AC;"},
        {"\xA0", "\xA0", " "},
        {"\xA1\xFF", "\xA1\xFF", "&#161;&#255;"},
        // The punctuation cp1252 keeps in 0x80-0x9F is no Latin-1 character: its Unicode code
        // point is referenced; the five bytes cp1252 leaves unassigned stand for nothing.
        {"\x96\x93x\x94\x85\x8a\x9f", "\x96\x93x\x94\x85\x8a\x9f", "&#8211;&#8220;x&#8221;&#8230;&#352;&#376;"},
        {"a\x81\x8d\x8f\x90\x9d" "b", "a\x81\x8d\x8f\x90\x9d" "b", "ab"},
    };
    for (const auto& c : cases) {
        CString out;
        XmlEscape(out, c.text, -1, false, false);
        EXPECT_EQ(out, c.plain);
        XmlEscape(out, c.text, -1, false, true);
        EXPECT_EQ(out, c.refs);
    }
}

TEST(XmlUnescape, DecodesEntitiesAndReferencesAndDropsControls)
{
    struct Case { const char* text; const char* want; } cases[] = {
        {"&lt;a&GT;&#65;&#x42;&#x62;", "<a>ABb"},
        {"a\r\nb\r", "a\nb"},
        {"&#;", ""},
        {"&#321;", "A"},
        {"a\tb&#9;c", "a b c"},
        {"&#10;&#13;&#0;x&#127;", "\nx"},
        {"&#x4G1;", "A"},
        {"&#65", "A"},
        {"&#229;&#xe5;", "åå"},
        // References to cp1252 characters above 0xFF give their bytes back.
        {"&#x20AC;&#8364;&#8211;&#x201C;&#376;", "\x80\x80\x96\x93\x9f"},
        {"&#4294975507;", ""}, // past the end of Unicode: the low byte (0x13) only
        {"&amp;lt;", "&lt;"},
        {"&AMP;&Amp;", "&&"},
        {"&quot;x", "&quot;x"},
        {"a & b &", "a & b &"},
        {"&am", "&am"},
        {"", ""},
    };
    for (const auto& c : cases) {
        CString s(c.text);
        XmlUnescape(s);
        EXPECT_EQ(s, c.want) << c.text;
    }
}

TEST(XmlUnescape, ReadsBackWhatEscapeWrote)
{
    const char* text = "Björk & <Ek> 'AB'\tnr\n5 \x80 \x96 \x84\x93";
    for (bool refs : {false, true}) {
        CString s;
        XmlEscape(s, text, -1, true, refs);
        XmlUnescape(s);
        EXPECT_EQ(s, "Björk & <Ek> 'AB' nr\n5 \x80 \x96 \x84\x93");
    }
}
