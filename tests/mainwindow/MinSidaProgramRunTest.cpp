// "Min sida" in the built program under a window manager: on the first start it paints once the
// welcome dialog has closed over it (no ghost of the dialog stays behind), and shown again after
// other pages of a closing it paints its page where its view is, without the drawing layer's
// complaint about an invalid rectangle.

#include "../support/program/ProgramRunTest.h"
#include "platform/gui/DialogTestDriver.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <sstream>
#include <spawn.h>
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

// openbox on the test's display for the length of a test (the first start's dialog and the main
// window are placed and decorated by it, as on a desktop); none when it is not installed.
class CWindowManager
{
public:
    bool Start(const std::string& readyFile)
    {
        const std::string program = "/usr/bin/openbox";
        if (access(program.c_str(), X_OK) != 0)
            return false;
        const std::string startup = "touch " + Quote(readyFile);
        const char* argv[] = {program.c_str(), "--sm-disable", "--startup", startup.c_str(), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        {
            m_pid = 0;
            return false;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until && !PathExists(readyFile))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return PathExists(readyFile);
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

std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }

// The dark (text) pixels of the picture in the band where the page's message box lies: right of
// the navigator and below the window's bars. A page that has not painted, or a dialog's ghost
// over it, has none.
int DarkPixelsOfThePage(const std::string& png)
{
    GError* error = nullptr;
    GdkPixbuf* picture = gdk_pixbuf_new_from_file(png.c_str(), &error);
    if (!picture)
    {
        if (error)
            g_error_free(error);
        return -1;
    }
    const int width = gdk_pixbuf_get_width(picture), height = gdk_pixbuf_get_height(picture);
    const int stride = gdk_pixbuf_get_rowstride(picture), channels = gdk_pixbuf_get_n_channels(picture);
    const guchar* pixels = gdk_pixbuf_get_pixels(picture);
    int dark = 0;
    for (int y = 100; y < std::min(height, 400); ++y)
        for (int x = width / 4; x < width * 95 / 100; ++x)
        {
            const guchar* p = pixels + y * stride + x * channels;
            if (p[0] + p[1] + p[2] < 300)
                ++dark;
        }
    g_object_unref(picture);
    return dark;
}

// The drawing layer's, the toolkit's and the sanitizers' complaints.
std::string PixmanLines(const std::string& output)
{
    std::string found;
    std::stringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.find("*** BUG ***") != std::string::npos || line.find("pixman") != std::string::npos ||
            line.find("Gtk-CRITICAL") != std::string::npos || line.find("AddressSanitizer") != std::string::npos)
            found += line + "\n";
    return found;
}

class MinSidaProgramRun : public ProgramRunTest
{
protected:
    // Runs the script; "waitfile <go>" in it waits until the test has let the seconds pass, so
    // that the page's engine, which paints in its own process, has painted.
    ScriptedRun RunWithPause(const std::string& args, const std::string& script, int pauseSeconds)
    {
        WriteFile("script.txt", script);
        const std::string go = Path("go");
        std::remove(go.c_str());
        std::thread pause([go, pauseSeconds] {
            std::this_thread::sleep_for(std::chrono::seconds(pauseSeconds));
            std::fclose(std::fopen(go.c_str(), "w"));
        });
        ScriptedRun run = RunScriptedProgram(args, Path("script.txt"), 240);
        pause.join();
        return run;
    }
};

} // namespace

TEST_F(MinSidaProgramRun, ThePagePaintsOnTheFirstStartAndWhenShownAgain)
{
    ASSERT_TRUE(HasDisplay()) << "run under xvfb-run";
    CWindowManager manager;
    if (!manager.Start(Path("wm-ready")))
        std::printf("[ note ] no window manager could be started\n");

    // The first start: the welcome dialog closes with Escape over "Min sida".
    for (const char* name : {"min-sida-forsta-start.png", "min-sida-igen.png"})
        std::remove(Shot(name).c_str());
    const ScriptedRun first = RunWithPause(
        "", "presskey escape\nwaitfile " + Path("go") + "\nscreenshot " + Shot("min-sida-forsta-start.png") + "\nquit\n",
        15);
    EXPECT_EQ(PixmanLines(first.output), "");
    EXPECT_GT(DarkPixelsOfThePage(Shot("min-sida-forsta-start.png")), 200) << "the page shows no text\n" << first.output;

    // A closing's pages and "Min sida" between them; the first step chooses "Min sida" while the
    // page of the start still waits for its loading page.
    WriteFile("quit.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    const ScriptedRun again = RunWithPause(Quote(Path("sim/556677-8899/2012")),
                                           "page 46000\n"
                                           "waittitle Testab 2012-01-01-2012-12-31 556677-8899\n"
                                           "page 11002\npage 46000\npage 11003\npage 46000\n"
                                           "waitfile " + Path("go") + "\nscreenshot " + Shot("min-sida-igen.png") +
                                               "\nquit\n",
                                           20);
    EXPECT_EQ(PixmanLines(again.output), "");
    EXPECT_GT(DarkPixelsOfThePage(Shot("min-sida-igen.png")), 200) << "the page shows no text\n" << again.output;
}
