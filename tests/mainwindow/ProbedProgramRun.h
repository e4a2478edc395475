#pragma once

// The built program under a window manager on the test's display, driven by the user's keys and
// mouse through the display (xdotool), with the probe of the acceptance test
// (ARDENO_TEST_PROBE), which only reads the program's state back: the windows shown, the
// rectangles and texts of controls, the rows of a list, pictures.

#include "../support/program/ProgramRunTest.h"
#include "../support/program/WindowManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

inline std::string Utf8Text(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class ProbedProgramRun : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        if (!HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        if (FindOnPath("xdotool").empty())
            GTEST_SKIP() << "xdotool is not installed";
    }

    void TearDown() override
    {
        KillStartedProgram(m_pid);
        ProgramRunTest::TearDown();
    }

    bool Launch(const std::vector<std::string>& args)
    {
        if (!m_manager.Start(Path("wm-ready")))
            return false;
        WriteFile("probe.txt", "");
        m_pid = fork();
        if (m_pid < 0)
            return false;
        if (m_pid == 0)
        {
            setenv("ARDENO_TEST_PROBE", Path("probe.txt").c_str(), 1);
            unsetenv("ARDENO_TEST_SCRIPT");
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            if (!freopen(Path("output.txt").c_str(), "w", stderr) || dup2(fileno(stderr), 1) < 0)
                _exit(126);
            std::vector<char*> argv{const_cast<char*>(ARDENO_PROGRAM)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(ARDENO_PROGRAM, argv.data());
            _exit(127);
        }
        return true;
    }

    std::string Ask(const std::string& step, const std::string& argument = "")
    {
        const std::string answer = Path("answer-" + std::to_string(++m_asked));
        {
            std::ofstream out(Path("probe.txt"), std::ios::app | std::ios::binary);
            out << step << (argument.empty() ? "" : " " + argument) << " " << answer << "\n";
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until && access(answer.c_str(), F_OK) != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return ReadAll(answer);
    }

    static void Press(const std::string& keys) { Shell("xdotool key --clearmodifiers " + keys); }

    static bool WaitFor(const std::function<bool()>& condition, int seconds = 90)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until)
        {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // Waits, bounded, until the display's active window has the title; the title seen last.
    static std::string WaitForActiveWindow(const std::string& title, int seconds = 90)
    {
        std::string seen;
        WaitFor([&] { return (seen = Shell("xdotool getactivewindow getwindowname")) == title; }, seconds);
        return seen;
    }

    // Waits, bounded, until the program has shown a message box with the text (it notes each in
    // its output).
    bool WaitForMessage(const std::string& text, int seconds = 120)
    {
        return WaitFor([&] { return ReadAll(Path("output.txt")).find("messagebox: " + text) != std::string::npos; },
                       seconds);
    }

    bool ClickControl(int id)
    {
        std::stringstream r(Ask("rect", std::to_string(id)));
        int x = 0, y = 0, w = 0, h = 0;
        if (!(r >> x >> y >> w >> h) || w <= 0 || h <= 0)
            return false;
        Shell("xdotool mousemove --sync " + std::to_string(x + w / 2) + " " + std::to_string(y + h / 2) + " click 1");
        return true;
    }

    static int ShownWindows() { return std::atoi(Shell("xdotool search --onlyvisible --class ardeno | wc -l").c_str()); }

    // Presses the key until one more window of the program shows (a menu came down), bounded.
    // The main window takes the keyboard a moment after its title shows, and a key that the
    // display's keyboard map lacks (ä) is mapped at its first press, which the program may miss.
    static bool PressUntilMenu(const std::string& key)
    {
        const int before = ShownWindows();
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            Press(key);
            if (WaitFor([&] { return ShownWindows() > before; }, 10))
                return true;
        }
        return false;
    }

    // Arkiv › Säkerhetskopiering › the item of the key, each key once its menu is down.
    static bool BackupMenu(const std::string& item)
    {
        if (!PressUntilMenu("alt+a") || !PressUntilMenu("adiaeresis"))
            return false;
        Press(item);
        return true;
    }

    bool Screenshot(const std::string& name)
    {
        const std::string path = Path(name);
        {
            std::ofstream out(Path("probe.txt"), std::ios::app | std::ios::binary);
            out << "desktopshot " << path << "\n";
        }
        WaitFor([&] { return access(path.c_str(), F_OK) == 0; }, 60);
        return access(path.c_str(), F_OK) == 0 &&
               std::system(("cp " + Quote(path) + " " + Quote(std::string(ARDENO_PROGRAM) + "-" + name)).c_str()) == 0;
    }

    CWindowManager m_manager;
    pid_t m_pid = -1;
    int m_asked = 0;
};
