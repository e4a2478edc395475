/*
 * Tests the reading of dialog templates from text, the lookup of a built-in one and the conversion
 * of dialog units to pixels. The parser fills a vector with the dialogs in the order of the text,
 * or returns false with a message that starts with the line number. The tests check values only:
 * none of them starts the toolkit or creates a window.
 */
#include "platform/gui/Controls.h"
#include "platform/gui/DialogTemplate.h"

#include <gtest/gtest.h>

namespace {

// Template text is UTF-8, as the files are; this source's literals are cp1252, so the
// letters outside ASCII are written as their UTF-8 bytes.
const char kTwoDialogs[] =
    "# comment\n"
    "DIALOG 910 0 0 200 100\n"
    "STYLE WS_POPUP | WS_CAPTION | DS_SETFONT\n"
    "EXSTYLE WS_EX_TOOLWINDOW\n"
    "CAPTION \"V\xC3\xA4lj \xC3\xA5r\"\n"
    "FONT 8 \"MS Sans Serif\"\n"
    "LTEXT 10 \"\xC3\x85&r:\" 7 7 30 8\n"
    "EDITTEXT 11 \"\" 40 5 50 12 ES_NUMBER | NOT WS_TABSTOP | WS_EX_CLIENTEDGE\n"
    "CONTROL 12 \"x\" \"OSTREL_PDATECONTROL\" 7 30 60 12 WS_TABSTOP | 0x20\n"
    "DEFPUSHBUTTON 1 \"OK\" 7 80 50 14\n"
    "END\n"
    "\n"
    "// second\n"
    "DIALOG 911 0 0 10 10\n"
    "END\n";

TEST(DialogTemplateText, ReadsDialogsItemsStylesAndCp1252Texts)
{
    std::vector<DialogTemplate> out;
    CString error;
    ASSERT_TRUE(ParseDialogTemplates(kTwoDialogs, out, error)) << error.GetString();
    ASSERT_EQ(out.size(), 2u);
    const DialogTemplate& t = out[0];
    EXPECT_EQ(t.id, 910u);
    // The text comes in as UTF-8 and is held as cp1252: the ä arrives as the two bytes C3 A4 and
    // is compared with the single byte E4.
    EXPECT_EQ(t.caption, CString("Välj år"));
    EXPECT_EQ(t.style, WS_POPUP | WS_CAPTION | DS_SETFONT);
    EXPECT_EQ(t.exStyle, WS_EX_TOOLWINDOW);
    EXPECT_EQ(t.cx, 200);
    ASSERT_EQ(t.items.size(), 4u);

    EXPECT_EQ(t.items[0].className, CString(WC_STATIC));
    EXPECT_EQ(t.items[0].text, CString("Å&r:"));
    // The LTEXT line names no style, so all of these come from its kind.
    EXPECT_EQ(t.items[0].style, WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP);

    // The kind's WS_TABSTOP is taken away, the extended style goes to its own field.
    EXPECT_EQ(t.items[1].style, WS_CHILD | WS_VISIBLE | ES_LEFT | WS_BORDER | ES_NUMBER);
    EXPECT_EQ(t.items[1].exStyle, WS_EX_CLIENTEDGE);

    EXPECT_EQ(t.items[2].className, CString("OSTREL_PDATECONTROL"));
    // CONTROL brings only the child and visible styles; the rest is what the line names, including
    // a plain hexadecimal number.
    EXPECT_EQ(t.items[2].style, WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x20u);
    // Masked because the button type shares the style word with other bits.
    EXPECT_EQ(t.items[3].style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_TRUE(out[1].items.empty());
}

TEST(DialogTemplateText, RejectsBrokenTextWithTheLineAndLeavesOutputAlone)
{
    struct Case
    {
        const char* source;
        const char* error;
    };
    // Lines are counted from 1. A repeated dialog is reported at its second DIALOG line, and a
    // missing END at the last line read. In the text with two special characters the euro sign
    // exists in cp1252, so it is the arrow that is refused.
    const Case cases[] = {
        {"PUSHBUTTON 1 \"OK\" 0 0 1 1\n", "line 1: expected DIALOG"},
        {"DIALOG 5 0 0 10 10\nPUSHBUTTON 1 \"OK\" 0 0 1 1 WS_BOGUS\nEND\n", "line 2: unknown style 'WS_BOGUS'"},
        {"DIALOG 5 0 0 10 10\nPUSHBUTTON 1 \"OK 0 0 1 1\nEND\n", "line 2: text without closing quote"},
        {"DIALOG 5 0 0 10 10\nLTEXT 1 \"\xE2\x82\xAC \xE2\x86\x92\" 0 0 1 1\nEND\n", "line 2: text with a character outside"},
        {"DIALOG 5 0 0 10 10\nPUSHBUTTON 1 \"OK\" 0 0 -1 1\nEND\n", "line 2: width -1 out of range"},
        {"DIALOG 5 0 0 10 10\nPUSHBUTTON 70000 \"OK\" 0 0 1 1\nEND\n", "line 2: control id 70000 out of range"},
        {"DIALOG 5 0 0 10 10\nSTYLE WS_EX_TOPMOST\nEND\n", "line 2: extended style"},
        {"DIALOG 5 0 0 10 10\nPUSHBUTTON 1 \"OK\" 0 0 1\nEND\n", "line 2: expected height"},
        {"DIALOG 5 0 0 10 10\nPUSHBUTTON 1 \"OK\" 0 0 1 1 BS_FLAT WS_GROUP\nEND\n", "line 2: expected '|'"},
        {"DIALOG 5 0 0 10 10\nEND\nDIALOG 5 0 0 10 10\nEND\n", "line 3: dialog 5 defined twice"},
        {"DIALOG 5 0 0 10 10\nLTEXT 1 \"a\" 0 0 1 1\n", "line 2: DIALOG 5 without END"},
        {"DIALOG 5 0 0 10 10\nBUTTONS 1\nEND\n", "line 2: unknown statement 'BUTTONS'"},
    };
    for (const Case& c : cases)
    {
        // Starts with one element, so that a failed parse can be seen to leave the vector as it
        // was, even where a whole dialog was read before the error.
        std::vector<DialogTemplate> out(1);
        CString error;
        EXPECT_FALSE(ParseDialogTemplates(c.source, out, error)) << c.source;
        // Position 0 means that the message begins with the expected text; what follows it is left
        // open.
        EXPECT_EQ(error.Find(c.error), 0) << "got: " << error.GetString();
        EXPECT_EQ(out.size(), 1u);
    }
}

TEST(DialogTemplateText, BoundsTheNumberOfItems)
{
    std::string s = "DIALOG 5 0 0 10 10\n";
    // The <= makes one item more than the limit. The shared id -1 is no error in itself, so the
    // number of items is what gets refused.
    for (int i = 0; i <= kMaxDialogItems; ++i)
        s += "LTEXT -1 \"x\" 0 0 1 1\n";
    s += "END\n";
    std::vector<DialogTemplate> out;
    CString error;
    EXPECT_FALSE(ParseDialogTemplates(s, out, error));
    EXPECT_NE(error.Find("more than 512 items"), -1) << error.GetString();
}

TEST(DialogTemplates, BuiltInMessageBoxTemplateIsFoundByItsNumber)
{
    // Nothing is parsed or registered first: the template is there from the start, while an
    // unknown number gives a null pointer.
    const DialogTemplate* t = FindDialogTemplate(900);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->cx, 397);
    EXPECT_EQ(t->cy, 162);
    ASSERT_EQ(t->items.size(), 9u);
    EXPECT_EQ(t->items[8].id, 57670);
    EXPECT_EQ(t->items[8].text, CString("&Hjälp"));
    EXPECT_EQ(FindDialogTemplate(12345), nullptr);
}

// Widths are multiplied by 6/4 and heights by 13/8, rounded to the nearest pixel with halves going
// up. So 7 gives 10.5 and then 11, 141 gives 229.125 and then 229, and 14 gives 22.75 and then 23.
// The far corner is 11 + 75 = 86 and 229 + 23 = 252.
TEST(DialogUnits, ConvertWithFixedBaseUnits)
{
    // 6 x 13 base units: a 50 x 14 button is 75 x 23 pixels, a 12 unit edit 20, a 10 unit check 16.
    EXPECT_EQ(DialogUnitsToPixels(7, 141, 50, 14), CRect(11, 229, 86, 252));
    // 12 units give 19.5 and round up to 20, 10 units give 16.25 and round down to 16.
    EXPECT_EQ(DialogUnitsToPixels(0, 0, 0, 12).Height(), 20);
    EXPECT_EQ(DialogUnitsToPixels(0, 0, 0, 10).Height(), 16);
}

} // namespace
