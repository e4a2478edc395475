// The shortcuts that the menus show, pressed as a user presses them: real key events through
// the display (xdotool) into the built program on the simulation company's closing, under a
// window manager, from several pages. The manager puts the keyboard focus into the window, so
// the keys reach a control inside a page or the navigator, and from there the main window's
// accelerators. A page command shows its page (the active child window); a dialog command
// opens its dialog (the active window of the display), which Escape closes again.

#include "../support/program/ProgramRunTest.h"
#include "../support/program/WindowManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kClosingTitle[] = "Testab 2012-01-01-2012-12-31 556677-8899";

enum class Shows
{
    Page,    // the active child window's title begins with the text
    Dialog,  // the display's active window's title begins with the text; Escape closes it
    Leaves,  // the active child window is another than the one of the title
    Closes,  // the child window of the title is gone
};

struct Shortcut
{
    const char* keys;      // as xdotool names them
    const char* shown;     // as the menu shows it
    Shows shows;
    const char8_t* expected;  // the title, as the display and the dump write it (UTF-8)
    std::vector<int> pages;  // the pages the keys are pressed on
};

// The pages, each with another kind of control holding the focus: the start page, the first
// page of the start section, a page of the closing section with its grid, the closing control.
const std::vector<int> kEveryPage = {10000, 11001, 12002, 14001};

// Each shortcut of the menu bar with the window its command shows; the three a user met first
// from every page, the others from one page each, all pages taken in turn. The shortcuts with
// Å, Ä and Ö are left to the accelerator table's own tests: the test display's keyboard has no
// such keys, and xdotool maps a spare key for each press, which the program may read after
// the mapping has gone again.
const Shortcut kShortcuts[] = {
    {"F11", "F11", Shows::Page, u8"Avsluta - Bokslutskontroll", kEveryPage},
    {"F2", "F2", Shows::Page, u8"Startsida", {11001, 12002, 14001}},
    {"ctrl+shift+p", "Ctrl+Skift+P", Shows::Dialog, u8"Utskriftscentral", kEveryPage},
    {"ctrl+a", "Ctrl+A", Shows::Page, u8"Start - Kontoplan och saldon", {10000}},
    {"ctrl+i", "Ctrl+I", Shows::Page, u8"Start - Balansräkningsmall", {11001}},
    {"ctrl+j", "Ctrl+J", Shows::Page, u8"Start - Resultaträkningsmall", {12002}},
    {"ctrl+q", "Ctrl+Q", Shows::Dialog, u8"Kopplingstabell", {14001}},
    {"ctrl+shift+s", "Ctrl+Skift+S", Shows::Page, u8"Start - ", {10000}},
    {"ctrl+shift+b", "Ctrl+Skift+B", Shows::Page, u8"Bokslut", {11001}},
    {"ctrl+g", "Ctrl+G", Shows::Page, u8"Bokslut - Generella åtgärder, Reko", {14001}},
    {"ctrl+alt+k", "Ctrl+Alt+K", Shows::Page, u8"Bokslut - Kontosammanställning", {10000}},
    {"ctrl+shift+g", "Ctrl+Skift+G", Shows::Page, u8"Årsredovisning - Åtgärder årsredovisning, Reko", {12002}},
    {"ctrl+shift+f", "Ctrl+Skift+F", Shows::Page, u8"Avsluta - ", {10000}},
    {"ctrl+k", "Ctrl+K", Shows::Dialog, u8"Välj konto", {12002}},
    {"ctrl+y", "Ctrl+Y", Shows::Dialog, u8"Skapa konto", {14001}},
    {"ctrl+d", "Ctrl+D", Shows::Dialog, u8"Kontoanalys", {10000}},
    {"F8", "F8", Shows::Dialog, u8"Räknare", {11001}},
    {"ctrl+F6", "Ctrl+F6", Shows::Leaves, u8"Start - Förstasida", {11001}},
    {"ctrl+shift+F6", "Ctrl+Skift+F6", Shows::Leaves, u8"Start - Förstasida", {11001}},
    // The last: the page's window closes.
    {"ctrl+F4", "Ctrl+F4", Shows::Closes, u8"Start - Förstasida", {11001}},
};

class AcceleratorKeys : public ProgramRunTest
{
protected:
    void TearDown() override
    {
        KillStartedProgram(m_pid);
        ProgramRunTest::TearDown();
    }

    // Starts the program on the closing with the script; its output goes to output.txt.
    void Launch(const std::string& closing, const std::string& script)
    {
        WriteFile("script.txt", script);
        m_pid = fork();
        ASSERT_GE(m_pid, 0);
        if (m_pid == 0)
        {
            setenv("ARDENO_TEST_SCRIPT", Path("script.txt").c_str(), 1);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            if (!freopen(Path("output.txt").c_str(), "w", stderr) || dup2(fileno(stderr), 1) < 0)
                _exit(126);
            execl(ARDENO_PROGRAM, ARDENO_PROGRAM, closing.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // Waits, bounded, until the file exists; false when the program ended first.
    bool WaitForFile(const std::string& file, int seconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until)
        {
            if (access(Path(file).c_str(), F_OK) == 0)
                return true;
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_pid = -1;
                return access(Path(file).c_str(), F_OK) == 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    static std::string ActiveWindowName() { return Shell("xdotool getactivewindow getwindowname"); }

    // Waits, bounded, until the display's active window's title begins with the text; the last
    // title seen.
    static std::string WaitForActiveWindow(const std::string& title, int seconds)
    {
        std::string seen;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until)
        {
            seen = ActiveWindowName();
            if (seen.rfind(title, 0) == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return seen;
    }

    static std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

    static void Press(const std::string& keys) { Shell("xdotool key --clearmodifiers " + keys); }

    pid_t m_pid = -1;
};

} // namespace

TEST_F(AcceleratorKeys, EveryShortcutOfTheMenusReachesItsCommandFromEveryPageUnderAWindowManager)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display: run under xvfb-run";
    if (FindOnPath("xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    // The first start makes the simulation company and its closing and passes the welcome.
    WriteFile("first.txt", "escape\nquit\n");
    RunScriptedProgram("-sim", Path("first.txt"), 240);
    const std::string closing = Path("data") + "/QELM/Ardenosdata/Ardeno/556677-8899/2012";
    ASSERT_TRUE(Exists("data/QELM/Ardenosdata/Ardeno/556677-8899/2012"));
    CWindowManager manager;
    if (!manager.Start(Path("wm-ready")))
        GTEST_SKIP() << "no window manager could be started";

    // One step of the script per page and shortcut: the page is shown, the test presses the
    // keys and, once their window is there (and a dialog closed again), lets the script dump.
    struct Case
    {
        int page;
        const Shortcut* shortcut;
    };
    std::vector<Case> cases;
    for (const Shortcut& s : kShortcuts)
        for (int page : s.pages)
            cases.push_back({page, &s});
    std::string script = std::string("waittitle ") + kClosingTitle + "\n";
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const std::string n = std::to_string(i);
        script += "page " + std::to_string(cases[i].page) + "\ntouch " + Path("ready-" + n) + "\nwaitfile " +
                  Path("go-" + n) + "\ndump " + Path("dump-" + n + ".txt") + "\nscreenshot " +
                  Path("shot-" + n + ".png") + "\n";
    }
    Launch(closing, script + "quit\n");

    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.shortcut->shown) + " on page " + std::to_string(c.page));
        const std::string n = std::to_string(i);
        ASSERT_TRUE(WaitForFile("ready-" + n, 180)) << ReadAll(Path("output.txt"));
        // The page's window is the display's active window when the keys are pressed.
        ASSERT_EQ(WaitForActiveWindow(kClosingTitle, 30), kClosingTitle);
        Press(c.shortcut->keys);
        if (c.shortcut->shows == Shows::Dialog)
        {
            const std::string expected = Utf8(c.shortcut->expected);
            const std::string seen = WaitForActiveWindow(expected, 60);
            EXPECT_EQ(seen.substr(0, expected.size()), expected) << seen;
            Press("Escape");
            ASSERT_EQ(WaitForActiveWindow(kClosingTitle, 60), kClosingTitle);
        }
        else
            // The key is in the program's queue before the file it waits for exists.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        WriteFile("go-" + n, "");
        ASSERT_TRUE(WaitForFile("dump-" + n + ".txt", 120)) << ReadAll(Path("output.txt"));
        const std::string dump = ReadAll(Path("dump-" + n + ".txt"));
        const std::string windows = dump.substr(0, dump.find("\nmenu "));
        if (c.shortcut->shows == Shows::Page)
        {
            EXPECT_NE(dump.find("\nactivechild " + Utf8(c.shortcut->expected)), std::string::npos) << windows;
        }
        else if (c.shortcut->shows == Shows::Leaves)
        {
            EXPECT_EQ(dump.find("\nactivechild " + Utf8(c.shortcut->expected) + "\n"), std::string::npos) << windows;
        }
        else if (c.shortcut->shows == Shows::Closes)
        {
            EXPECT_EQ(dump.find("\nchild " + Utf8(c.shortcut->expected) + "\n"), std::string::npos) << windows;
        }
    }
    int status = 0;
    for (int i = 0; i < 600 && m_pid > 0; ++i)
    {
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            m_pid = -1;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(m_pid, -1) << "the program did not end after its script";
}
