// The navigator and the pages by the user's own keys and clicks: the built program on the
// simulation company's closing (or without one, at its welcome dialog), under a window manager,
// driven by real events through the display (xdotool). The program runs with the probe of the
// acceptance test (ARDENO_TEST_PROBE), which only reads its state back: the dump (the pages,
// the navigator bar and the node the navigator marks), the rectangles of controls, pictures.

#include "../support/program/ProgramRunTest.h"
#include "../support/program/WindowManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kClosingTitle[] = "Testab 2012-01-01-2012-12-31 556677-8899";

std::string Utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

// The navigator's items in the order a user sees them going down from "Min sida" with the
// groups opening one by one: the simulation company's closing has a cost-type income statement.
const std::vector<std::string> kItemsDown = {
    Utf8(u8"Startsida"), Utf8(u8"Läs om årets nyheter"), Utf8(u8"Tovra Qelm support"), Utf8(u8"Start"),
    Utf8(u8"Förstasida"), Utf8(u8"Grunduppgifter"), Utf8(u8"Grunduppgifter årsredovisning"),
    Utf8(u8"Kontoplan och saldon"), Utf8(u8"Balansräkningsmall"), Utf8(u8"Resultaträkningsmall"),
    Utf8(u8"Bokslut"), Utf8(u8"Förstasida"), Utf8(u8"Bilagor"), Utf8(u8"Generella åtgärder, Reko"),
    Utf8(u8"Bokslutstransaktioner"), Utf8(u8"Kontosammanställning"), Utf8(u8"Årsredovisning"),
    Utf8(u8"Förstasida"), Utf8(u8"Årsredovisning"), Utf8(u8"Åtgärder årsredovisning, Reko"),
    Utf8(u8"Färdigställ"), Utf8(u8"Förstasida"), Utf8(u8"Bokslutskontroll"), Utf8(u8"Lås & Exportera"),
    Utf8(u8"Utskrifter")};

class NavigatorKeys : public ProgramRunTest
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

    // The simulation company's closing, made by a first start.
    std::string MakeClosing()
    {
        WriteFile("first.txt", "escape\nquit\n");
        RunScriptedProgram("-sim", Path("first.txt"), 240);
        return Path("data") + "/QELM/Ardenosdata/Ardeno/556677-8899/2012";
    }

    // Starts the program (on the closing, or without one) under a window manager, with the probe.
    bool Launch(const std::string& closing, const std::string& script = "")
    {
        if (!m_manager.Start(Path("wm-ready")))
            return false;
        WriteFile("probe.txt", "");
        m_pid = fork();
        if (m_pid < 0)
            return false;
        if (m_pid == 0)
        {
            if (script.empty())
            {
                setenv("ARDENO_TEST_PROBE", Path("probe.txt").c_str(), 1);
                unsetenv("ARDENO_TEST_SCRIPT");
            }
            else
                setenv("ARDENO_TEST_SCRIPT", script.c_str(), 1);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            if (!freopen(Path("output.txt").c_str(), "w", stderr) || dup2(fileno(stderr), 1) < 0)
                _exit(126);
            if (closing.empty())
                execl(ARDENO_PROGRAM, ARDENO_PROGRAM, static_cast<char*>(nullptr));
            else
                execl(ARDENO_PROGRAM, ARDENO_PROGRAM, closing.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return true;
    }

    // A reading step of the probe; its answer, empty when the program gave none within the time.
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

    std::string Dump()
    {
        // Up to the menus, every line with its end.
        const std::string dump = "\n" + Ask("dump");
        const size_t menus = dump.find("\nmenu ");
        return menus == std::string::npos ? dump : dump.substr(0, menus + 1);
    }

    // Asks for the dump until the condition holds on it, bounded; the last dump.
    std::string WaitForDump(const std::function<bool(const std::string&)>& condition, int seconds = 120)
    {
        std::string dump;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        do
        {
            dump = Dump();
            if (condition(dump))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        } while (std::chrono::steady_clock::now() < until);
        return dump;
    }

    static bool Has(const std::string& dump, const std::string& line)
    {
        return dump.find("\n" + line + "\n") != std::string::npos;
    }

    // The text of the node the navigator marks.
    static std::string Marked(const std::string& dump)
    {
        const size_t at = dump.find("\nnavigator ");
        if (at == std::string::npos)
            return "";
        const size_t begin = at + 11;
        return dump.substr(begin, dump.find('\n', begin) - begin);
    }

    static void Press(const std::string& keys) { Shell("xdotool key --clearmodifiers " + keys); }

    // Waits, bounded, until the display's active window's title begins with the text.
    static std::string WaitForActiveWindow(const std::string& title, int seconds = 60)
    {
        std::string seen;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until)
        {
            seen = Shell("xdotool getactivewindow getwindowname");
            if (seen.rfind(title, 0) == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return seen;
    }

    // Clicks the middle of the shown control of the id in the window input goes to.
    bool ClickControl(int id)
    {
        std::stringstream r(Ask("rect", std::to_string(id)));
        int x = 0, y = 0, w = 0, h = 0;
        if (!(r >> x >> y >> w >> h) || w <= 0 || h <= 0)
            return false;
        Shell("xdotool mousemove --sync " + std::to_string(x + w / 2) + " " + std::to_string(y + h / 2) + " click 1");
        return true;
    }

    // The shown windows of the program on the display (a menu that drops down is one more).
    static int ShownWindows() { return std::atoi(Shell("xdotool search --onlyvisible --class ardeno | wc -l").c_str()); }

    // Fönster > Visa navigeringsfönster by its mnemonics, the item's key once the menu is down.
    static void ToggleNavigatorByMenu()
    {
        const int before = ShownWindows();
        Press("alt+f");
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until && ShownWindows() <= before)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Press("n");
    }

    // Down in the navigator once: the mark moves on; the node it marks then.
    std::string Down(const std::string& before)
    {
        Press("Down");
        return Marked(WaitForDump([&](const std::string& d) { return Marked(d) != before; }, 30));
    }

    bool Screenshot(const std::string& name)
    {
        const std::string path = Path(name);
        {
            std::ofstream out(Path("probe.txt"), std::ios::app | std::ios::binary);
            out << "desktopshot " << path << "\n";
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until && access(path.c_str(), F_OK) != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Kept beside the test program for a look afterwards.
        return access(path.c_str(), F_OK) == 0 &&
               std::system(("cp " + Quote(path) + " " + Quote(std::string(ARDENO_PROGRAM) + "-" + name)).c_str()) == 0;
    }

    // Waits, bounded, until the program has ended; its exit code, -1 when it did not end.
    int WaitForEnd(int seconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (m_pid > 0 && std::chrono::steady_clock::now() < until)
        {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }

    // Waits, bounded, until more windows of the program show than before (a menu dropped down).
    static bool WaitForMoreWindows(int before)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until)
        {
            if (ShownWindows() > before)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    CWindowManager m_manager;
    pid_t m_pid = -1;
    int m_asked = 0;
};

} // namespace

// Ctrl+H gives the navigator the keyboard; Down marks every item in turn down to "Utskrifter"
// without opening them, and Return opens the one marked, which then takes the keyboard.
TEST_F(NavigatorKeys, DownReachesEveryItemAndReturnOpensTheMarkedPage)
{
    const std::string closing = MakeClosing();
    ASSERT_TRUE(Launch(closing)) << "no window manager could be started";
    ASSERT_EQ(WaitForActiveWindow(kClosingTitle, 180), kClosingTitle);
    std::string dump = WaitForDump([](const std::string& d) { return Has(d, "activechild Min sida"); });
    ASSERT_EQ(Marked(dump), "Min sida") << dump;
    // "Min sida" closed first: the page opened at the end is the only one.
    Press("ctrl+F4");
    dump = WaitForDump([](const std::string& d) { return Has(d, "mdichildren 0"); });
    ASSERT_EQ(Marked(dump), "Min sida") << dump;

    Press("ctrl+h");
    std::vector<std::string> reached;
    std::string marked = "Min sida";
    for (size_t i = 0; i < kItemsDown.size(); ++i)
    {
        marked = Down(marked);
        reached.push_back(marked);
    }
    EXPECT_EQ(reached, kItemsDown);
    // Passing by opened nothing.
    dump = Dump();
    EXPECT_TRUE(Has(dump, "mdichildren 0")) << dump;

    // Up from "Utskrifter" to the closing-control page, and Return opens it.
    Press("Up");
    Press("Up");
    dump = WaitForDump([](const std::string& d) { return Marked(d) == "Bokslutskontroll"; }, 30);
    ASSERT_EQ(Marked(dump), "Bokslutskontroll") << dump;
    Press("Return");
    // The page's title ends with the closing's state, which may be empty.
    const std::string control = "\nactivechild Avsluta - Bokslutskontroll";
    dump = WaitForDump([&](const std::string& d) { return d.find(control) != std::string::npos; });
    EXPECT_NE(dump.find(control), std::string::npos) << dump;
    EXPECT_TRUE(Screenshot("navigator-keys-return.png"));
}

// The annual-report page hides the navigator by its setting; closed with Ctrl+F4 it gives the
// room back, and the navigator is there on the page after it. Hidden by the menu, with no page
// open, F2 and Ctrl+Skift+P still reach their commands.
TEST_F(NavigatorKeys, TheNavigatorComesBackAfterTheAnnualReportPageAndTheShortcutsWorkWithoutAPage)
{
    const std::string closing = MakeClosing();
    ASSERT_TRUE(Launch(closing)) << "no window manager could be started";
    ASSERT_EQ(WaitForActiveWindow(kClosingTitle, 180), kClosingTitle);
    std::string dump = WaitForDump([](const std::string& d) { return Has(d, "activechild Min sida"); });
    // Each page here is the only one open.
    Press("ctrl+F4");
    dump = WaitForDump([](const std::string& d) { return Has(d, "mdichildren 0"); });

    // Down to the annual report's own page, the 19th item, and open it.
    Press("ctrl+h");
    std::string marked = "Min sida";
    for (int i = 0; i < 19; ++i)
        marked = Down(marked);
    ASSERT_EQ(marked, Utf8(u8"Årsredovisning"));
    Press("Return");
    const std::string report = Utf8(u8"activechild Årsredovisning - Årsredovisning");
    dump = WaitForDump([&](const std::string& d) { return Has(d, report) && Has(d, "navigatorbar hidden"); });
    ASSERT_TRUE(Has(dump, report)) << dump;
    ASSERT_TRUE(Has(dump, "navigatorbar hidden")) << dump;

    ASSERT_EQ(WaitForActiveWindow(kClosingTitle), kClosingTitle);
    Press("ctrl+F4");
    dump = WaitForDump([](const std::string& d) { return Has(d, "mdichildren 0"); });
    EXPECT_TRUE(Has(dump, "navigatorbar shown")) << dump;
    // On the page after it too.
    Press("F2");
    dump = WaitForDump([](const std::string& d) { return Has(d, "activechild Startsida"); });
    EXPECT_TRUE(Has(dump, "navigatorbar shown")) << dump;
    EXPECT_TRUE(Screenshot("navigator-after-annual-report.png"));

    // Fönster > Visa navigeringsfönster once hides it, the last page goes, and the keys work.
    ToggleNavigatorByMenu();
    dump = WaitForDump([](const std::string& d) { return Has(d, "navigatorbar hidden"); }, 60);
    ASSERT_TRUE(Has(dump, "navigatorbar hidden")) << dump;
    Press("ctrl+F4");
    dump = WaitForDump([](const std::string& d) { return Has(d, "mdichildren 0"); });
    ASSERT_TRUE(Has(dump, "mdichildren 0")) << dump;
    Press("F2");
    dump = WaitForDump([](const std::string& d) { return Has(d, "activechild Startsida"); });
    EXPECT_TRUE(Has(dump, "activechild Startsida")) << dump;
    Press("ctrl+F4");
    dump = WaitForDump([](const std::string& d) { return Has(d, "mdichildren 0"); });
    Press("ctrl+shift+p");
    EXPECT_EQ(WaitForActiveWindow("Utskriftscentral"), "Utskriftscentral");
    Press("Escape");
    EXPECT_EQ(WaitForActiveWindow(kClosingTitle), kClosingTitle);
    // Chosen once more on a page (without one the menu has the command disabled), the navigator
    // is back.
    Press("F2");
    dump = WaitForDump([](const std::string& d) { return Has(d, "activechild Startsida"); });
    ToggleNavigatorByMenu();
    dump = WaitForDump([](const std::string& d) { return Has(d, "navigatorbar shown"); }, 60);
    EXPECT_TRUE(Has(dump, "navigatorbar shown")) << dump;
}

// "Öppna" in the welcome dialog of a start without a closing, and the open dialog cancelled:
// "Min sida" is still the page shown, not an empty page area.
TEST_F(NavigatorKeys, OpenFromTheWelcomeDialogKeepsMinSidaShown)
{
    MakeClosing();
    ASSERT_TRUE(Launch("")) << "no window manager could be started";
    ASSERT_EQ(WaitForActiveWindow(Utf8(u8"Tovra Ardeno Välkommen"), 180), Utf8(u8"Tovra Ardeno Välkommen"));
    ASSERT_TRUE(ClickControl(2844));
    Shell("xdotool type --delay 50 abc");
    ASSERT_TRUE(ClickControl(1617));
    ASSERT_EQ(WaitForActiveWindow(Utf8(u8"Öppna bokslut")), Utf8(u8"Öppna bokslut"));
    ASSERT_TRUE(ClickControl(2));
    ASSERT_EQ(WaitForActiveWindow("Tovra Ardeno"), "Tovra Ardeno");
    const std::string dump = WaitForDump([](const std::string& d) { return Has(d, "activechild Min sida"); }, 60);
    EXPECT_TRUE(Has(dump, "activechild Min sida")) << dump;
    EXPECT_TRUE(Screenshot("welcome-open-cancelled.png"));
}

// The test-script runner with the desktop's own file chooser over the program (Arkiv > Export >
// "Åtgärder till fil..."): the chooser is the window input goes to, its title is waited for, a
// click into it and Escape are steps that end, and the script runs to its end.
TEST_F(NavigatorKeys, TheScriptRunnerTakesTheDesktopsFileChooserAsTheWindowInputGoesTo)
{
    const std::string closing = MakeClosing();
    const std::string script = std::string("waittitle ") + kClosingTitle + "\ntouch " + Path("ready") +
                               "\nwaittitle " + Utf8(u8"Export av Åtgärder") + "\nwindows " + Path("windows.txt") +
                               "\ndesktopshot " + Path("chooser.png") + "\nclickat 500 500\npresskey escape\n" +
                               "waittitle " + kClosingTitle + "\nwindows " + Path("after.txt") + "\nquit\n";
    WriteFile("script.txt", script);
    ASSERT_TRUE(Launch(closing, Path("script.txt"))) << "no window manager could be started";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (std::chrono::steady_clock::now() < until && access(Path("ready").c_str(), F_OK) != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(WaitForActiveWindow(kClosingTitle), kClosingTitle);
    // The menus by their mnemonics, each key once its menu is down.
    int before = ShownWindows();
    Press("alt+a");
    ASSERT_TRUE(WaitForMoreWindows(before));
    before = ShownWindows();
    Press("e");
    ASSERT_TRUE(WaitForMoreWindows(before));
    Press("t");
    EXPECT_EQ(WaitForEnd(180), 0) << ReadAll(Path("output.txt"));
    const std::string windows = ReadAll(Path("windows.txt"));
    EXPECT_NE(windows.find(" 1 1 " + Utf8(u8"Export av Åtgärder") + "\n"), std::string::npos) << windows;
    const std::string after = ReadAll(Path("after.txt"));
    EXPECT_EQ(after.find(Utf8(u8"Export av Åtgärder")), std::string::npos) << after;
    EXPECT_EQ(std::system(("cp " + Quote(Path("chooser.png")) + " " + Quote(std::string(ARDENO_PROGRAM) + "-chooser.png")).c_str()), 0);
}

// F1, which the menu shows for "Hjälp", pressed with the main window holding the display's
// focus, from the start page and from the navigator: the help opens and, its pages not being
// installed beside the test build, says so in the program's own box, which Return closes.
// Each road has a program of its own: the help drops a second request of the same topic that
// comes within the double-click time of the first, which a second press here would be.
class HelpKey : public NavigatorKeys
{
protected:
    // Starts the program on the closing, presses the keys that put the keyboard in place
    // (none: the page), then F1.
    void ExpectF1OpensTheHelp(const std::string& before, const std::string& shot)
    {
        ASSERT_TRUE(Launch(MakeClosing())) << "no window manager could be started";
        ASSERT_EQ(WaitForActiveWindow(kClosingTitle, 180), kClosingTitle);
        const std::string dump = WaitForDump([](const std::string& d) { return Has(d, "activechild Min sida"); });
        ASSERT_TRUE(Has(dump, "activechild Min sida")) << dump;
        if (!before.empty())
            Press(before);
        // A window of ours holds the keyboard as F1 goes down.
        const std::string focus = Ask("focus");
        EXPECT_NE(focus, "");
        Press("F1");
        ASSERT_EQ(WaitForActiveWindow("Tovra Ardeno", 60), "Tovra Ardeno")
            << focus << Dump() << ReadAll(Path("output.txt"));
        const std::string text = Ask("writetext", "9002");
        EXPECT_EQ(text.rfind(Utf8(u8"Hjälpen kan inte visas: den finns inte installerad på den här datorn."), 0), 0u)
            << text;
        EXPECT_NE(text.find("ardeno2013/index.html saknas."), std::string::npos) << text;
        EXPECT_TRUE(Screenshot(shot));
        Press("Return");
        EXPECT_EQ(WaitForActiveWindow(kClosingTitle, 60), kClosingTitle);
    }
};

TEST_F(HelpKey, F1OnTheStartPageOpensTheHelp)
{
    ExpectF1OpensTheHelp("", "hjalp-med-f1.png");
}

TEST_F(HelpKey, F1InTheNavigatorOpensTheHelp)
{
    ExpectF1OpensTheHelp("ctrl+h", "hjalp-med-f1-navigator.png");
}
