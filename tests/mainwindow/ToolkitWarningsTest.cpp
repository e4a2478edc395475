// Runs the built program on the simulation company's closing and shows every main-window page;
// every program run of a test reads what the toolkit printed (ProgramRunTest.h): no control may
// be laid out at a negative size, which the toolkit reports as a critical or a warning line.
// Under a window manager the main window's first show is held back until the manager answers,
// which is where most of these sizes came from; the run is made with one (when one is
// installed) and without.

#include "../support/program/ProgramRunTest.h"
#include "../support/program/WindowManager.h"
#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

class ToolkitWarnings : public ProgramRunTest
{
protected:
    // Runs the program with the arguments and the script; the output of both streams.
    std::string Run(const std::string& args, const std::string& script)
    {
        WriteFile("script.txt", script);
        return RunScriptedProgram(args, Path("script.txt"), 240).output;
    }

    std::string ClosingFolder() const { return Path("data") + "/QELM/Ardenosdata/Ardeno/556677-8899/2012"; }
    std::string SettingsFile() const { return Path("data") + "/QELM/QELM Ardeno/ARDENO.INI"; }

    // A script that shows every page of the navigator and ends with a dump (so that the test
    // knows the run went through) and the end of the program.
    std::string EveryPageScript() const
    {
        std::string script = "escape\n";
        for (int page : {10000, 11000, 11001, 11002, 11003, 11004, 11005, 11006, 11007, 12000, 12001, 12002, 12003,
                         12004, 12005, 12006, 13000, 13001, 13002, 13003, 14000, 14001, 14002, 14003})
            script += "page " + std::to_string(page) + "\n";
        return script + "dump " + Path("dump.txt") + "\nquit\n";
    }

    // Sets the stored main-window placement of the settings file.
    void StorePlacement(const std::string& placement)
    {
        std::ifstream in(SettingsFile());
        std::string text, line;
        bool replaced = false;
        while (std::getline(in, line))
        {
            if (line.rfind("LastAppWindowPos=", 0) == 0)
            {
                line = "LastAppWindowPos=" + placement;
                replaced = true;
            }
            text += line + "\n";
        }
        in.close();
        ASSERT_TRUE(replaced) << "no stored placement in " << SettingsFile();
        std::ofstream(SettingsFile(), std::ios::binary) << text;
    }
};

} // namespace

TEST_F(ToolkitWarnings, ShowingEveryPageOfTheSimulationClosingLaysNothingOutAtANegativeSize)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display: run under xvfb-run";
    // The first start makes the simulation company and its closing.
    std::string first = Run("-sim", "escape\nquit\n");
    ASSERT_TRUE(Exists("data/QELM/Ardenosdata/Ardeno/556677-8899/2012")) << first;

    struct Case
    {
        const char* name;
        bool windowManager;
        const char* placement;  // the stored main-window placement, "" as the first start left it
    } cases[] = {
        {"without a window manager", false, ""},
        {"under a window manager", true, ""},
        // A placement far smaller than the window's bars: the window keeps its minimum size.
        {"under a window manager from a tiny stored placement", true, "501,473,778,551"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CWindowManager manager;
        if (c.windowManager && !manager.Start(Path("wm-ready")))
        {
            std::printf("[ note ] %s: no window manager could be started\n", c.name);
            continue;
        }
        if (*c.placement)
            StorePlacement(c.placement);
        std::remove(Path("dump.txt").c_str());
        std::string output = Run(Quote(ClosingFolder()), EveryPageScript());
        ASSERT_TRUE(Exists("dump.txt")) << output;
        std::remove(Path("wm-ready").c_str());
    }
}

// A press and release of the mouse on the edge between the navigator and the pages (a drag of
// the edge that moves nothing) lays the panes out and repaints the window at once. Right after a
// new page's tab was made (F2's "Startsida" beside "Min sida"), before the toolkit has given that
// tab its size, the repaint drew it at a negative one. The points are thousandths of the main
// window at its default size without a window manager (1026 x 770): 217 is on the edge.
TEST_F(ToolkitWarnings, AClickOnTheNavigatorsEdgeRightAfterANewPageLaysNothingOutAtANegativeSize)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display: run under xvfb-run";
    std::string first = Run("-sim", "escape\nquit\n");
    ASSERT_TRUE(Exists("data/QELM/Ardenosdata/Ardeno/556677-8899/2012")) << first;
    const std::string shot = std::string(GetTestProgramFolder().GetString()) + "/navigatorkant-efter-ny-sida.png";
    struct Case
    {
        const char* name;
        const char* steps;
    } cases[] = {
        {"a click on the edge", "command 32803\nclickat 217 550\n"},
        {"a click on the edge after F2", "presskey f2\nclickat 217 550\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::remove(Path("dump.txt").c_str());
        const std::string output = Run(Quote(ClosingFolder()), std::string("waittitle Testab 2012-01-01-2012-12-31 556677-8899\n") +
                                                                  c.steps + "dump " + Path("dump.txt") + "\nscreenshot " + shot +
                                                                  "\nquit\n");
        EXPECT_EQ(FaultLines(output), "") << output;
        const std::string dump = ReadAll(Path("dump.txt"));
        EXPECT_NE(dump.find("activechild Startsida\n"), std::string::npos) << dump << output;
    }
}
