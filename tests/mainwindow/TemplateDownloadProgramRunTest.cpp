// Arkiv › Uppdatera › "Mallar (ÅR, BR och RR) via internet" in the built program, chosen by the
// menu's keys through the display, on a machine without a network (the test machines have
// none): the program says that the templates could not be fetched, as the rates download
// does, and the user's own rate folder, which holds no templates, stays the rate folder.

#include "ProbedProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kClosingTitle[] = "Testab 2012-01-01-2012-12-31 556677-8899";

class TemplateDownloadRoad : public ProbedProgramRun
{
};

TEST_F(TemplateDownloadRoad, WithoutANetworkTheMenuItemSaysSo)
{
    WriteFile("quit.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    const std::string settingsPath = "data/QELM/QELM Ardeno/ARDENO.INI";
    std::string settings = ReadAll(Path(settingsPath));
    const size_t section = settings.find("[QELM Ardeno]");
    ASSERT_NE(section, std::string::npos) << settings;
    MakeDir("satser");
    WriteFile("satser/procent.mal", "#Text \"Egen\"\r\n");
    const std::string rateLine = "ProcentSatsPath=" + Path("satser") + "/";
    settings.insert(settings.find('\n', section) + 1, rateLine + "\r\n");
    WriteFile(settingsPath, settings);
    ASSERT_TRUE(Launch({Path("sim/556677-8899/2012")})) << "no window manager could be started";
    ASSERT_EQ(WaitForActiveWindow(kClosingTitle, 180), kClosingTitle);
    ASSERT_TRUE(PressUntilMenu("alt+a"));
    ASSERT_TRUE(PressUntilMenu("d"));
    Press("m");
    EXPECT_TRUE(WaitForMessage(Utf8Text(u8"Kan ej hämta mallen från internet."), 120))
        << ReadAll(Path("output.txt"));
    EXPECT_TRUE(Screenshot("mallar-utan-natverk.png"));
    // Then the template it stopped at; each box closes with Return.
    Press("Return");
    EXPECT_TRUE(WaitForMessage(Utf8Text(u8"Importen av balansräkningsmallen misslyckades"), 60));
    Press("Return");
    EXPECT_EQ(WaitForActiveWindow("Tovra Ardeno"), "Tovra Ardeno");
    EXPECT_NE(ReadAll(Path(settingsPath)).find(rateLine + "\r\n"), std::string::npos) << ReadAll(Path(settingsPath));
}

} // namespace
