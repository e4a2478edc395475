// The annual report's "Förhandsgranska" and the preview window's "Stäng" in the running program,
// through the display under a window manager: after the preview goes, the navigator is as the
// user had it on the report page (held hidden by the setting, or pinned open through
// Fönster › Visa navigeringsfönster), the menu's check mark says so, and the report page has the
// room beside the navigator, no more.

#include "ProbedProgramRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

constexpr char kClosingTitle[] = "Testab 2012-01-01-2012-12-31 556677-8899";
constexpr int kSwedishPreviewButton = 9840;
constexpr int kPreviewCloseButton = 2;
constexpr int kHeadingField = 9725;

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
};

class PreviewClose : public ProbedProgramRun
{
protected:
    std::string Line(const std::string& dump, const std::string& start)
    {
        const size_t at = dump.find("\n" + start);
        return at == std::string::npos ? std::string() : dump.substr(at + 1, dump.find('\n', at + 1) - at - 1);
    }
    // "shown" or "hidden".
    std::string Bar() { const std::string l = Line(Ask("dump"), "navigatorbar "); return l.empty() ? l : l.substr(13); }
    bool MenuChecked() { return Line(Ask("dump"), "command 33098 ").find(" checked ") != std::string::npos; }
    bool RectOf(int id, Rect& r)
    {
        std::stringstream s(Ask("rect", std::to_string(id)));
        return static_cast<bool>(s >> r.x >> r.y >> r.w >> r.h) && r.w > 0;
    }
    Rect Window()
    {
        Rect r;
        std::string l = Line(Ask("dump"), "window ");
        if (l.empty())
            return r;
        int right = 0, bottom = 0;
        std::sscanf(l.c_str(), "window %d,%d,%d,%d", &r.x, &r.y, &right, &bottom);
        r.w = right - r.x;
        r.h = bottom - r.y;
        return r;
    }
};

struct StartCase
{
    const char* name;
    bool pinOpen;  // the user shows the navigator through the Fönster menu on the report page
};

class PreviewCloseCases : public PreviewClose, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(PreviewCloseCases, StangLeavesTheNavigatorAsTheUserHadItAndThePageInsideTheWindow)
{
    const StartCase& c = GetParam();
    WriteFile("quit.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    ASSERT_TRUE(Launch({Path("sim/556677-8899/2012")})) << "no window manager could be started";
    ASSERT_EQ(WaitForActiveWindow(kClosingTitle, 180), kClosingTitle);
    // Årsredovisning (Ctrl+Skift+Å), pressed again until its page shows: the key is mapped on
    // the display at its first press.
    Rect button;
    ASSERT_TRUE(WaitFor([&] {
        if (RectOf(kSwedishPreviewButton, button))
            return true;
        Press("ctrl+shift+Aring");
        return WaitFor([&] { return RectOf(kSwedishPreviewButton, button); }, 10);
    }, 120));
    // The setting hides the navigator on the report page.
    ASSERT_TRUE(WaitFor([&] { return Bar() == "hidden"; }, 30));
    if (c.pinOpen)
    {
        // The keyboard to the page's heading field first (a click, as the user's): the page just
        // shown may not have it yet.
        bool menu = false;
        for (int attempt = 0; attempt < 3 && !menu; ++attempt)
            menu = ClickControl(kHeadingField) && PressUntilMenu("alt+f");
        ASSERT_TRUE(menu);
        Press("n");
        ASSERT_TRUE(WaitFor([&] { return Bar() == "shown"; }, 30));
    }
    const std::string before = c.pinOpen ? "shown" : "hidden";
    ASSERT_EQ(MenuChecked(), c.pinOpen);
    ASSERT_TRUE(RectOf(kSwedishPreviewButton, button));

    ASSERT_TRUE(ClickControl(kSwedishPreviewButton));
    Rect close;
    ASSERT_TRUE(WaitFor([&] { return RectOf(kPreviewCloseButton, close); }, 60));
    ASSERT_TRUE(ClickControl(kPreviewCloseButton));
    ASSERT_TRUE(WaitFor([&] {
        Rect r;
        return RectOf(kSwedishPreviewButton, r) && Ask("dump").find("\nchild ") != std::string::npos &&
               Line(Ask("dump"), "activechild ").find("granska") == std::string::npos;
    }, 60));
    // The bar's posted look happens after the page is back: wait, bounded, for the state asked for.
    EXPECT_TRUE(WaitFor([&] { return Bar() == before; }, 30)) << Bar();
    EXPECT_EQ(MenuChecked(), c.pinOpen);
    // The page's right-hand buttons are inside the main window again.
    Rect after, window = Window();
    ASSERT_TRUE(RectOf(kSwedishPreviewButton, after));
    EXPECT_LE(after.x + after.w, window.x + window.w);
    EXPECT_EQ(after.x, button.x);
    EXPECT_TRUE(Screenshot(std::string("forhandsgranska-stang-") + c.name + ".png"));
}

INSTANTIATE_TEST_SUITE_P(StartingStates, PreviewCloseCases,
                         ::testing::Values(StartCase{"dolt", false}, StartCase{"visat", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
