// Runs the built program on the simulation company's closing, shows every main-window page and
// reads what the toolkit printed: no control may be laid out at a negative size, which the
// toolkit reports as a critical or a warning line. Under a window manager the main window's
// first show is held back until the manager answers, which is where most of these sizes came
// from; the run is made with one (when one is installed) and without.

#include "../support/program/ProgramRunTest.h"
#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

bool PathExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string FindOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0)
            return dir + "/" + name;
    return "";
}

// A window manager on the test's display for the length of a test; none when none is
// installed or the display already has one (it then ends at once).
class CWindowManager
{
public:
    bool Start(const std::string& readyFile)
    {
        std::string program = FindOnPath("openbox");
        if (program.empty())
            return false;
        std::string startup = "touch " + Quote(readyFile);
        const char* argv[] = {program.c_str(), "--sm-disable", "--startup", startup.c_str(), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        {
            m_pid = 0;
            return false;
        }
        // Ready when it has run its start-up command; given up after 20 s or when it ended.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until)
        {
            if (PathExists(readyFile))
                return true;
            int status;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_pid = 0;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    ~CWindowManager()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            int status;
            waitpid(m_pid, &status, 0);
        }
    }

private:
    pid_t m_pid = 0;
};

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

    // The lines of the output that the toolkit printed as criticals or warnings.
    static std::string ToolkitComplaints(const std::string& output)
    {
        std::string found;
        std::stringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            if (line.find("Gtk-CRITICAL") != std::string::npos || line.find("Gtk-WARNING") != std::string::npos)
                found += line + "\n";
        return found;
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
    EXPECT_EQ(ToolkitComplaints(first), "");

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
        EXPECT_EQ(ToolkitComplaints(output), "");
        std::remove(Path("wm-ready").c_str());
    }
}
