#include "platform/gdi/FontEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

LOGFONT Face(const char* name, int weight = FW_NORMAL)
{
    LOGFONT lf;
    std::strncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
    lf.lfHeight = -13;
    lf.lfWeight = weight;
    return lf;
}

struct Measured
{
    double width = 0;
    std::vector<double> positions;
};

}  // namespace

// A text drawn is measured whole and then character by character, and the measurer keeps what
// it measured: whatever was measured just before, in whichever order, every text in every
// weight answers its own width, and its last position is that width.
TEST(TextMeasure, EveryTextKeepsItsOwnWidthAndPositionsWhateverWasMeasuredBefore)
{
    CFontEngine& engine = GetPangoFontEngine();
    const LOGFONT regular = Face("Arial");
    const LOGFONT bold = Face("Arial", FW_BOLD);
    struct Case
    {
        const LOGFONT* font;
        std::string text;
    };
    const std::vector<Case> cases = {
        {&regular, "iiii"}, {&regular, "WWWW"}, {&regular, "Konto"}, {&regular, "Konto 1930"}, {&bold, "Konto"},
    };
    constexpr double kEm = 200;
    // Widths in one order, positions in the other, each step on another text than the last.
    std::vector<Measured> measured(cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& forward = cases[i];
        const Case& backward = cases[cases.size() - 1 - i];
        measured[i].width = engine.Width(*forward.font, kEm, forward.text.data(), static_cast<int>(forward.text.size()));
        Measured& positions = measured[cases.size() - 1 - i];
        positions.positions.assign(backward.text.size(), 0);
        engine.Advances(*backward.font, kEm, backward.text.data(), static_cast<int>(backward.text.size()),
                        positions.positions.data());
    }
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Measured& m = measured[i];
        SCOPED_TRACE(cases[i].text);
        ASSERT_EQ(m.positions.size(), cases[i].text.size());
        EXPECT_GT(m.positions.front(), 0);
        for (size_t c = 1; c < m.positions.size(); ++c)
            EXPECT_GT(m.positions[c], m.positions[c - 1]);
        EXPECT_DOUBLE_EQ(m.positions.back(), m.width);
        // Asked again straight after another text, the same figures.
        const Case& other = cases[(i + 1) % cases.size()];
        engine.Width(*other.font, kEm, other.text.data(), static_cast<int>(other.text.size()));
        EXPECT_DOUBLE_EQ(engine.Width(*cases[i].font, kEm, cases[i].text.data(), static_cast<int>(cases[i].text.size())),
                         m.width);
    }
    // The texts differ in width as their letters do.
    EXPECT_LT(measured[0].width, measured[1].width);   // iiii, WWWW
    EXPECT_LT(measured[2].width, measured[3].width);   // Konto, Konto 1930
    EXPECT_LT(measured[2].width, measured[4].width);   // Konto, bold
    // Widths scale with the size.
    EXPECT_DOUBLE_EQ(engine.Width(regular, 2 * kEm, "WWWW", 4), 2 * measured[1].width);
}
