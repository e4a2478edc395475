#include "platform/gdi/FontEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

LOGFONT Face(const char* name)
{
    LOGFONT lf;
    std::strncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
    lf.lfHeight = -13;
    return lf;
}

}  // namespace

// The window-symbol face does not exist on this desktop: its arrows and close mark must show as
// shapes, never as the digits and letters that select them.
TEST(SymbolFont, MarlettSymbolsBecomeShapesAndOtherFacesKeepTheirText)
{
    struct Case
    {
        const char* face;
        const char* text;
        const char* utf8;
    } cases[] = {
        {"Marlett", "6", "\xE2\x96\xBC"},
        {"marlett", "4", "\xE2\x96\xBA"},
        {"Marlett", "35", "\xE2\x97\x84\xE2\x96\xB2"},
        {"Marlett", "r", "\xC3\x97"},
        {"Marlett", "x", "x"},
        {"Arial", "6", "6"},
        {"Arial", "\xE5", "\xC3\xA5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontTextToUtf8(Face(c.face), c.text), c.utf8) << c.face << " " << c.text;
    EXPECT_EQ(std::string(FamilyForFace("Marlett").GetString()), "Liberation Sans");
}

TEST(SymbolFont, MeasuresTheShapeNotTheDigit)
{
    CFontEngine& engine = GetPangoFontEngine();
    double digit = engine.Width(Face("Arial"), 100, "6", 1);
    double shape = engine.Width(Face("Marlett"), 100, "6", 1);
    EXPECT_GT(shape, 0);
    EXPECT_NE(shape, digit);
    double cumulative[2] = {};
    engine.Advances(Face("Marlett"), 100, "66", 2, cumulative);
    EXPECT_NEAR(cumulative[1], 2 * cumulative[0], 0.5);
}
