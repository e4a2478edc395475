// F1 and the help's own box in the built program on the simulation company's closing, under a
// window manager, driven by keys and clicks through the display (xdotool). The program runs with
// the probe of the acceptance test (ARDENO_TEST_PROBE), which only reads its state back.
//
// The program is started from a folder of the test's own: a hard link of the built program with
// its data folders beside it, so that the help's pages can be there or not, and with an opener of
// web pages on the path that only notes the address it was given.

#include "../support/program/ProgramRunTest.h"
#include "KeysProgramRun.h"
#include "../support/program/WindowManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr char kRatesTitle[] = "Procentsatser/belopp";
constexpr char kBoxTitle[] = "Tovra Ardeno";

class HelpKeyRun : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        if (!HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        if (FindOnPath("xdotool").empty())
            GTEST_SKIP() << "xdotool is not installed";
        WriteFile("quit.txt", "quit\n");
        RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
        m_closing = Path("sim/556677-8899/2012");
        ASSERT_TRUE(fs::exists(m_closing + "/bin"));
        // The opener of web pages: it notes each address on a line of its own.
        MakeDir("bin");
        WriteFile("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " + Quote(Path("opened.txt")) + "\n");
        fs::permissions(Path("bin/xdg-open"), fs::perms::owner_all);
    }

    void TearDown() override
    {
        KillStartedProgram(m_pid);
        m_pid = -1;
        ProgramRunTest::TearDown();
    }

    // The built program in the folder (below the test's own), with the data folders beside it
    // and, when asked, the help's start page; false when the program cannot be linked there.
    bool MakeProgramFolder(const std::string& folder, bool withHelp)
    {
        const fs::path built = fs::path(ARDENO_PROGRAM).parent_path();
        fs::create_directories(folder);
        std::error_code error;
        fs::create_hard_link(ARDENO_PROGRAM, folder + "/ardeno", error);
        if (error)
            return false;
        for (const auto& entry : fs::directory_iterator(built))
        {
            const std::string name = entry.path().filename().string();
            if (name != "ardeno" && name != "help" && !fs::exists(folder + "/" + name))
                fs::create_symlink(entry.path(), folder + "/" + name);
        }
        if (withHelp)
        {
            fs::create_directories(folder + "/help/ardeno2013");
            std::ofstream(folder + "/help/ardeno2013/index.html") << "<html></html>\n";
        }
        return true;
    }

    // Starts the program of the folder on the closing, under a window manager, with the probe;
    // waits until the main window is the display's active window.
    bool Launch(const std::string& folder)
    {
        if (!m_managing && !(m_managing = m_manager.Start(Path("wm-ready"))))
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
            const char* path = std::getenv("PATH");
            setenv("PATH", (Path("bin") + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
            if (!freopen(Path("output.txt").c_str(), "w", stderr) || dup2(fileno(stderr), 1) < 0)
                _exit(126);
            const std::string program = folder + "/ardeno";
            execl(program.c_str(), program.c_str(), m_closing.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return WaitForActiveWindow(kClosingTitle, 180) == kClosingTitle;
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
        std::string text = ReadAll(answer);
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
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

    // The rectangle (x y width height on the screen) of the shown control of the id in the
    // window input goes to; false when there is none.
    bool Rect(int id, int& x, int& y, int& w, int& h)
    {
        std::stringstream r(Ask("rect", std::to_string(id)));
        return static_cast<bool>(r >> x >> y >> w >> h) && w > 0 && h > 0;
    }

    // Clicks the middle of the shown control of the id in the window input goes to.
    bool ClickControl(int id)
    {
        int x = 0, y = 0, w = 0, h = 0;
        if (!Rect(id, x, y, w, h))
            return false;
        Shell("xdotool mousemove --sync " + std::to_string(x + w / 2) + " " + std::to_string(y + h / 2) + " click 1");
        return true;
    }

    // The shown windows of the program on the display (a menu that drops down is one more).
    static int ShownWindows() { return std::atoi(Shell("xdotool search --onlyvisible --class ardeno | wc -l").c_str()); }

    // Arkiv › Programinställningar by the menu's mnemonics, then its button "Procentsatser ...".
    bool OpenTheRatesDialog()
    {
        const int before = ShownWindows();
        Press("alt+a");
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until && ShownWindows() <= before)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Press("p");
        if (WaitForActiveWindow(Utf8(u8"Programinställningar")) != Utf8(u8"Programinställningar"))
            return false;
        return ClickControl(8003) && WaitForActiveWindow(kRatesTitle) == kRatesTitle;
    }

    // The addresses the opener was given so far.
    std::vector<std::string> Opened() const
    {
        std::vector<std::string> lines;
        std::stringstream in(ReadAll(Path("opened.txt")));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Waits, bounded, until the opener has been given the count of addresses; the last one.
    std::string WaitForOpened(size_t count)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until && Opened().size() < count)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::vector<std::string> lines = Opened();
        return lines.size() >= count ? lines[count - 1] : std::string();
    }

    // The help drops a request of the topic it has just shown that comes within twice the
    // double-click time and half a second (a second press of the same key): the next request of
    // the same topic waits that out.
    static void WaitOutARepeat() { std::this_thread::sleep_for(std::chrono::milliseconds(2000)); }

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
        // Kept beside the built program for a look afterwards.
        return access(path.c_str(), F_OK) == 0 &&
               std::system(("cp " + Quote(path) + " " + Quote(std::string(ARDENO_PROGRAM) + "-" + name)).c_str()) == 0;
    }

    void EndProgram()
    {
        KillStartedProgram(m_pid);
        m_pid = -1;
    }

    std::string m_closing;
    pid_t m_pid = -1;
    int m_asked = 0;
    CWindowManager m_manager;
    bool m_managing = false;
};

} // namespace

// "Procentsatser/belopp", reached as a user reaches it (Arkiv › Programinställningar, its button
// "Procentsatser ..."), over the page "Min sida". F1 opens the help page of the dialog (template
// 185: topic 0x20000 + 185 = 131257), the page its Hjälp button opens, wherever the keyboard is:
// in the grid's cell, in a cell being edited, on the button "Uppdatera från internet" after a
// download that failed (no network), and on each button that Tab goes to from there. The page
// behind the dialog (topic 132477) is never opened.
TEST_F(HelpKeyRun, F1InTheRatesDialogOpensItsOwnHelpWhereverTheKeyboardIs)
{
    const std::string folder = Path("program");
    if (!MakeProgramFolder(folder, true))
        GTEST_SKIP() << "the built program cannot be linked into the test's folder";
    ASSERT_TRUE(Launch(folder)) << ReadAll(Path("output.txt"));
    ASSERT_TRUE(OpenTheRatesDialog()) << ReadAll(Path("output.txt"));
    const std::string topic = "index.html#cshid=131257";
    size_t opened = 0;
    // F1 where the keyboard is now: the help's page of the dialog is opened.
    auto expectHelp = [&](const std::string& where) {
        const std::string focus = Ask("focus");
        Press("F1");
        const std::string address = WaitForOpened(++opened);
        EXPECT_NE(address.find(topic), std::string::npos) << where << " (focus " << focus << "): " << address;
        WaitOutARepeat();
    };

    // The grid's cell, where the dialog puts the keyboard, then the same cell being edited.
    expectHelp("in the grid");
    EXPECT_TRUE(Screenshot("hjalp-procentsatser-rutnat.png"));
    Press("5");
    expectHelp("in an edited cell");
    EXPECT_TRUE(Screenshot("hjalp-procentsatser-redigerad-cell.png"));

    // A download that fails, then F1 on its button and on the buttons after it.
    ASSERT_TRUE(ClickControl(8003));
    ASSERT_EQ(WaitForActiveWindow(kBoxTitle), kBoxTitle);
    EXPECT_NE(Ask("writetext", "9002").find(Utf8(u8"Kan ej hämta procentsatser från internet.")), std::string::npos);
    Press("Return");
    ASSERT_EQ(WaitForActiveWindow(kRatesTitle), kRatesTitle);
    EXPECT_EQ(Ask("focus"), "8003");
    expectHelp("on the download button");
    for (const char* button : {"1000", "2", "57670"})
    {
        Press("Tab");
        EXPECT_EQ(Ask("focus"), button);
        expectHelp(std::string("on the button ") + button);
    }
    EXPECT_TRUE(Screenshot("hjalp-procentsatser-knapp.png"));

    // Its Hjälp button opens the same page.
    ASSERT_TRUE(ClickControl(57670));
    EXPECT_NE(WaitForOpened(++opened), "") << "the Hjälp button";
    const std::vector<std::string> all = Opened();
    ASSERT_EQ(all.size(), opened);
    for (const std::string& line : all)
        EXPECT_EQ(line, all.back());
    for (const std::string& line : all)
        EXPECT_EQ(line.find("cshid=132477"), std::string::npos) << line;
    EXPECT_EQ(WaitForActiveWindow(kRatesTitle), kRatesTitle);
}

// The help's box when its pages are not installed names the missing start page by its path. A
// box lays its text out between words and breaks a path too long for a line between its folders
// (after a '/'): it is as tall as its lines, so that the end of the text ("saknas.") shows. The
// text of the box has three lines (its first line, a blank one, the path) when the program lies
// in a short folder. In a folder of three names of 45 characters each the path (about 200
// characters, in a text about 60 characters wide) takes at least three lines, and the box's text
// at least five.
TEST_F(HelpKeyRun, TheHelpsBoxBreaksALongPathBetweenItsFoldersAndShowsAllOfIt)
{
    struct Case
    {
        std::string folder;
        const char* shot;
        int height = 0;
    };
    Case cases[] = {
        {Path("p"), "hjalp-saknas-kort-sokvag.png"},
        {Path("the-folder-that-a-user-chose-for-the-programs/and-a-folder-inside-it-with-another-long-name/"
              "and-the-folder-of-the-program-itself-at-last"),
         "hjalp-saknas-lang-sokvag.png"},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.folder);
        if (!MakeProgramFolder(c.folder, false))
            GTEST_SKIP() << "the built program cannot be linked into the test's folder";
        ASSERT_TRUE(Launch(c.folder)) << ReadAll(Path("output.txt"));
        Press("F1");
        ASSERT_EQ(WaitForActiveWindow(kBoxTitle), kBoxTitle);
        const std::string text = Ask("writetext", "9002");
        EXPECT_NE(text.find(c.folder + "/help/ardeno2013/index.html saknas."), std::string::npos) << text;
        int x = 0, y = 0, w = 0;
        EXPECT_TRUE(Rect(9002, x, y, w, c.height));
        EXPECT_TRUE(Screenshot(c.shot));
        EndProgram();
    }
    EXPECT_GT(cases[0].height, 0);
    EXPECT_GE(3 * cases[1].height, 5 * cases[0].height)
        << "text heights " << cases[0].height << " and " << cases[1].height;
}
