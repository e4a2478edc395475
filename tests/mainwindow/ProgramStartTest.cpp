// Starts the built program under the test's display with the test-script runner and reads what
// it shows: the start modes, the main frame's menus, tool bar and status panes.

#include "../platform/os/TempHome.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/text/CodePage.h"
#include "mainwindow/SimulationCompany.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct RunResult
{
    int exitCode = -1;
    std::string output;  // standard output and error
    std::string dump;    // empty when the program ended before its dump
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Quote(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class ProgramStart : public TempHomeTest
{
protected:
    // The programs keep their instance lock in the temporary home, never beside a real one.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        m_runtime = runtime ? runtime : "";
        m_hadRuntime = runtime != nullptr;
        unsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override
    {
        if (m_hadRuntime)
            setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        TempHomeTest::TearDown();
    }
    std::string m_runtime;
    bool m_hadRuntime = false;

    std::string ProgramCommand(const std::string& args, const std::string& scriptFile) const
    {
        return "ARDENO_TEST_SCRIPT=" + Quote(Path(scriptFile)) + " ASAN_OPTIONS=detect_leaks=0 timeout 120 " +
               Quote(ARDENO_PROGRAM) + " " + args + " 2>&1";
    }

    // Runs the program with the arguments (already quoted for the shell) and the script; the
    // script's "DUMP" stands for the dump file.
    RunResult Run(const std::string& args, std::string script = "dump DUMP\nquit\n")
    {
        std::string dumpPath = Path("dump.txt");
        for (size_t at; (at = script.find("DUMP")) != std::string::npos;)
            script.replace(at, 4, dumpPath);
        std::remove(dumpPath.c_str());
        WriteFile("script.txt", script);
        std::string command = ProgramCommand(args, "script.txt");
        RunResult r;
        FILE* p = popen(command.c_str(), "r");
        if (!p)
            return r;
        std::array<char, 4096> buffer{};
        size_t n;
        while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0)
            r.output.append(buffer.data(), n);
        int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The program writes UTF-8; the texts here are the program's own cp1252.
        r.dump = Utf8ToAnsi(ReadAll(dumpPath)).str();
        r.output = Utf8ToAnsi(r.output).str();
        return r;
    }

    static int Count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }
};

const char kCannotLock[] = "Kan inte komma åt Bokslutsdata. Eventuellt används filerna redan av en annan användare.";

bool HasDisplay()
{
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

} // namespace

TEST_F(ProgramStart, SimulationStartShowsTheSwedishMainFrame)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display: run under xvfb-run";
    std::string shot = std::string(GetTestProgramFolder()) + "/main-frame.png";
    std::remove(shot.c_str());
    RunResult r = Run("-sim", "screenshot " + shot + "\ndump DUMP\nquit\n");
    ASSERT_FALSE(r.dump.empty()) << r.output;
    const std::string folder = Path("data") + "/QELM/Ardenosdata/Ardeno/";
    EXPECT_NE(r.dump.find("mode simulation\n"), std::string::npos);
    EXPECT_NE(r.dump.find("datafolder " + folder + "\n"), std::string::npos) << r.dump;
    EXPECT_EQ(Count(r.dump, "messagebox "), 1);
    EXPECT_NE(r.dump.find("messagebox Start utan Tovra Fennick; använder datakatalog " + folder + "\n"),
              std::string::npos);
    EXPECT_NE(r.dump.find("title Tovra Ardeno\n"), std::string::npos);
    EXPECT_NE(r.dump.find("pane 1 Knr: Ej tillgängligt\n"), std::string::npos);
    EXPECT_NE(r.dump.find("pane 2 Version 2013."), std::string::npos);
    EXPECT_NE(r.dump.find("toolbarentries 25\n"), std::string::npos);
    // The menu bar in its order; picture names after "|" are not shown, shortcut texts are.
    size_t at = 0;
    for (const char* top : {"menu Arkiv\n", "menu Arbeta med\n", "menu Kommando\n", "menu Fönster\n", "menu Hjälp\n"})
    {
        size_t found = r.dump.find(top, at);
        ASSERT_NE(found, std::string::npos) << top;
        at = found;
    }
    EXPECT_EQ(r.dump.find('|'), std::string::npos);
    EXPECT_NE(r.dump.find("Hjälp > Hjälp\tF1\n"), std::string::npos);
    EXPECT_NE(r.dump.find("Arkiv > Utskriftscentral...\tCtrl+Skift+P\n"), std::string::npos);
    EXPECT_NE(r.dump.find("Kommando > Ändra uppgifter...\tCtrl+Ä\n"), std::string::npos);
    EXPECT_NE(r.dump.find("Arbeta med > Årsredovisning\tCtrl+Skift+Å > Årsredovisning\tCtrl+Skift+Å\n"),
              std::string::npos);
    // With one MDI child ("Min sida", shown at the start) moving between windows is disabled;
    // closing it and exit are not.
    EXPECT_NE(r.dump.find("command 33003 disabled"), std::string::npos);
    EXPECT_NE(r.dump.find("command 33002 disabled"), std::string::npos);
    EXPECT_NE(r.dump.find("command 33001 enabled"), std::string::npos);
    EXPECT_NE(r.dump.find("command 57665 enabled"), std::string::npos);
    // wx reads no shortcut text as a key of its own.
    EXPECT_EQ(r.output.find("accel"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("CRITICAL"), std::string::npos) << r.output;
    EXPECT_FALSE(ReadAll(shot).empty());
}

TEST_F(ProgramStart, StartModesByCommandLine)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display: run under xvfb-run";
    MakeDir("x");
    MakeDir("other");
    struct Case
    {
        std::string args;
        bool started;
        std::string mode;
        std::string folder;   // the data folder of the dump
        std::string message;  // a message box the start shows ("" none)
    } cases[] = {
        {"", true, "standalone", Path("data") + "/QELM/QELM Ardeno/2013/", ""},
        // A folder on the command line is opened.
        {Quote(Path("x")), true, "standalone", Path("data") + "/QELM/QELM Ardeno/2013/",
         "Kan inte öppna '" + Path("x") + "/bin/BlkData.bin'."},
        {"-sim " + Quote(Path("x")), true, "simulation", Path("x") + "/",
         "Start utan Tovra Fennick; använder datakatalog " + Path("x") + "/"},
        {"-sim " + Quote(Path("x") + "/"), true, "simulation", Path("x") + "/",
         "Start utan Tovra Fennick; använder datakatalog " + Path("x") + "/"},
        {"-sim " + Quote(Path("x")) + " -k tok " + Quote(Path("other")), true, "simulation", Path("x") + "/",
         "Start utan Tovra Fennick; använder datakatalog " + Path("x") + "/"},
        // A folder with "-K" inside a word is an open request, not a launcher option.
        // A folder on the command line that does not exist cannot be locked.
        {"/data/AB-Kund/2012", true, "standalone", Path("data") + "/QELM/QELM Ardeno/2013/", kCannotLock},
        {"/RegServer", false, "", "", ""},
        {"'' -register ''", false, "", "", ""},
        {"-Embedding", true, "automation", Path("data") + "/QELM/QELM Ardeno/2013/", ""},
        {"-k ABC123 " + Quote(Path("other")), false, "", "", "Programmet måste startas från Tovra Fennick."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args);
        RunResult r = Run(c.args);
        if (!c.started)
        {
            EXPECT_TRUE(r.dump.empty());
            EXPECT_NE(r.exitCode, 0);
        }
        else
        {
            EXPECT_NE(r.dump.find("mode " + c.mode + "\n"), std::string::npos) << r.dump << r.output;
            EXPECT_NE(r.dump.find("datafolder " + c.folder + "\n"), std::string::npos) << r.dump;
        }
        if (c.message.empty())
            EXPECT_EQ(Count(r.output, "ARDENO_TEST_SCRIPT messagebox:"), 0) << r.output;
        else
        {
            EXPECT_EQ(Count(r.output, "ARDENO_TEST_SCRIPT messagebox:"), 1) << r.output;
            EXPECT_NE(r.output.find("messagebox: " + c.message + "\n"), std::string::npos) << r.output;
        }
    }
    // The other folder of a simulation start with a launcher option is left alone.
    EXPECT_TRUE(ReadAll(Path("other") + "/@Param.Dat").empty());
}

TEST_F(ProgramStart, ASecondStartAsksAndActivatesTheFirst)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display: run under xvfb-run";
    // The first program says when it runs and waits for the test before its dump.
    WriteFile("first.txt", "touch " + Path("ready") + "\nwaitfile " + Path("go") + "\ndump " + Path("first-dump.txt") +
                               "\nquit\n");
    FILE* first = popen(ProgramCommand("", "first.txt").c_str(), "r");
    ASSERT_NE(first, nullptr);
    // Waits for the file the first program makes (bounded by the program's own time-out).
    for (int i = 0; i < 1200 && access(Path("ready").c_str(), F_OK) != 0; ++i)
        usleep(100 * 1000);

    // "Nej": no window, and the first one is asked to come to the front.
    RunResult no = Run("", "answer 2\ndump DUMP\nquit\n");
    EXPECT_TRUE(no.dump.empty());
    EXPECT_EQ(Count(no.output, "ARDENO_TEST_SCRIPT messagebox:"), 1) << no.output;
    EXPECT_NE(no.output.find("messagebox: Programmet Tovra Ardeno är redan startat. Vill du starta programmet?\r\n"
                             "(Programmet öppnas i ett nytt fönster)"),
              std::string::npos)
        << no.output;
    // "Ja" starts a second window.
    RunResult yes = Run("", "answer 1\ndump DUMP\nquit\n");
    EXPECT_NE(yes.dump.find("mode standalone"), std::string::npos) << yes.output;
    // A closing folder on the command line asks nothing.
    ASSERT_TRUE(WriteSimulationCompanyIfMissing(Path("").c_str()));
    RunResult open = Run(Quote(Path("556677-8899/2012")));
    EXPECT_NE(open.dump.find("mode standalone"), std::string::npos);
    EXPECT_EQ(Count(open.output, "ARDENO_TEST_SCRIPT messagebox:"), 0) << open.output;

    WriteFile("go", "");
    std::array<char, 4096> buffer{};
    while (fread(buffer.data(), 1, buffer.size(), first) > 0)
    {
    }
    pclose(first);
    std::string dump = ReadAll(Path("first-dump.txt"));
    EXPECT_NE(dump.find("activations 1\n"), std::string::npos) << dump;
}

// A closing open in one program is locked for a second one, which ends up without a closing.
TEST_F(ProgramStart, AClosingOpenInOneProgramIsLockedForAnother)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display: run under xvfb-run";
    // The simulation start writes the company it works on.
    Run("-sim " + Quote(Path("sim")));
    const std::string closing = Quote(Path("sim/556677-8899/2012"));
    WriteFile("first.txt", "touch " + Path("ready") + "\nwaitfile " + Path("go") + "\ndump " + Path("first-dump.txt") +
                               "\nquit\n");
    FILE* first = popen(ProgramCommand(closing, "first.txt").c_str(), "r");
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 1200 && access(Path("ready").c_str(), F_OK) != 0; ++i)
        usleep(100 * 1000);

    RunResult second = Run(closing);
    EXPECT_NE(second.output.find(std::string("messagebox: ") + kCannotLock + "\n"), std::string::npos) << second.output;
    EXPECT_NE(second.dump.find("title Tovra Ardeno\n"), std::string::npos) << second.dump;

    WriteFile("go", "");
    std::array<char, 4096> buffer{};
    while (fread(buffer.data(), 1, buffer.size(), first) > 0)
    {
    }
    pclose(first);
    const std::string dump = Utf8ToAnsi(ReadAll(Path("first-dump.txt"))).str();
    EXPECT_NE(dump.find("title Testab 2012-01-01-2012-12-31 556677-8899\n"), std::string::npos) << dump;
    // The first program's closing still opens in a third one.
    RunResult third = Run(closing);
    EXPECT_EQ(Count(third.output, "ARDENO_TEST_SCRIPT messagebox:"), 0) << third.output;
    EXPECT_NE(third.dump.find("title Testab 2012-01-01-2012-12-31 556677-8899\n"), std::string::npos) << third.dump;
}

// A program killed at any moment of its start with a closing leaves the closing as it was, its
// lock free, and the copy it renews for a later rescue either complete or not in place.
TEST_F(ProgramStart, AProgramKilledWhileItOpensLeavesTheClosingWhole)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display: run under xvfb-run";
    Run("-sim " + Quote(Path("sim")));
    const std::string closing = Path("sim/556677-8899/2012") + "/";
    const std::string data = ReadAll(closing + "bin/BlkData.bin");
    ASSERT_FALSE(data.empty());
    // The program waits for a file that never comes.
    WriteFile("wait.txt", "waitfile " + Path("never") + "\n");
    std::srand(35);
    for (int round = 0; round < 12; ++round)
    {
        SCOPED_TRACE(round);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            setenv("ARDENO_TEST_SCRIPT", Path("wait.txt").c_str(), 1);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            execl(ARDENO_PROGRAM, ARDENO_PROGRAM, closing.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Before, during or after the open.
        usleep(static_cast<useconds_t>(std::rand() % 1500) * 1000);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        EXPECT_EQ(ReadAll(closing + "bin/BlkData.bin"), data);
        EXPECT_NE(access((closing + "bin/~BlkData.tmp").c_str(), F_OK), 0);
        const bool copy = access((closing + "LastFileOpened").c_str(), F_OK) == 0;
        if (copy)
        {
            EXPECT_EQ(ReadAll(closing + "LastFileOpened/BlkData.bin"), data);
        }
        else if (access((closing + "LastFileOpenedOld").c_str(), F_OK) == 0)
        {
            EXPECT_EQ(ReadAll(closing + "LastFileOpenedOld/BlkData.bin"), data);
        }
        int lock = open((closing + "DnLock.dat").c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(lock, 0);
        EXPECT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
        close(lock);
    }
    // The next start opens the closing without a word.
    RunResult after = Run(Quote(closing));
    EXPECT_EQ(Count(after.output, "ARDENO_TEST_SCRIPT messagebox:"), 0) << after.output;
    EXPECT_NE(after.dump.find("title Testab 2012-01-01-2012-12-31 556677-8899\n"), std::string::npos) << after.dump;
}
