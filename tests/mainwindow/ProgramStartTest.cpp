// Starts the built program under the test's display with the test-script runner and reads what
// it shows: the start modes, the main frame's menus, tool bar and status panes.

#include "../support/program/ProgramRunTest.h"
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
#include <cstring>
#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <vector>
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

class ProgramStart : public ProgramRunTest
{
protected:
    std::string ProgramCommand(const std::string& args, const std::string& scriptFile) const
    {
        return ScriptedProgramCommand(args, Path(scriptFile), 120);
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
        const ScriptedRun run = RunScriptedProgram(args, Path("script.txt"), 120);
        RunResult r;
        r.exitCode = run.exitCode;
        // The program writes UTF-8; the texts here are the program's own cp1252.
        r.output = Utf8ToAnsi(run.output).str();
        r.dump = Utf8ToAnsi(ReadAll(dumpPath)).str();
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

constexpr int kFails = -1;
constexpr int kSucceeds = 0;
constexpr int kAnyExit = 1;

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
        // Of a start that shows no window: kFails (a non-zero exit code), kSucceeds or kAnyExit.
        int exit = kFails;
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
        // A folder on the command line that does not exist cannot be locked: the message says
        // why, not that somebody else uses it.
        {"/data/AB-Kund/2012", true, "standalone", Path("data") + "/QELM/QELM Ardeno/2013/",
         "Kan inte komma åt Bokslutsdata: låsfilen /data/AB-Kund/2012/DnLock.dat kan inte öppnas (bokslutets mapp "
         "finns inte)."},
        // Writing the automation server's registration ends the start without a window.
        {"/RegServer", false, "", "", "", kSucceeds},
        {"'' -register ''", false, "", "", ""},
        // The automation client's switch starts the headless server, never the window; without
        // a session bus it ends at once.
        {"-Embedding", false, "", "", "", kAnyExit},
        {"-k ABC123 " + Quote(Path("other")), false, "", "", "Programmet måste startas från Tovra Fennick."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args);
        RunResult r = Run(c.args);
        if (!c.started)
        {
            EXPECT_TRUE(r.dump.empty());
            if (c.exit == kFails)
            {
                EXPECT_NE(r.exitCode, 0);
            }
            else if (c.exit == kSucceeds)
            {
                EXPECT_EQ(r.exitCode, 0);
            }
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
    ReadScriptedProgram(first);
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
    ReadScriptedProgram(first);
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

namespace {

// The pages of the main window, each shown in turn by the script.
std::string EveryPageSteps()
{
    const std::pair<int, int> groups[] = {{10000, 10000}, {11000, 11007}, {12000, 12006}, {13000, 13003}, {14000, 14003}};
    std::string steps;
    for (const auto& [first, last] : groups)
        for (int page = first; page <= last; ++page)
            steps += "page " + std::to_string(page) + "\n";
    return steps;
}

// Faults the sanitizers, GLib and the toolkit print on the way out.
bool HasRuntimeFault(const std::string& output)
{
    for (const char* fault : {"runtime error", "AddressSanitizer", "CRITICAL", "GLib-GObject-WARNING", "malloc()"})
        if (output.find(fault) != std::string::npos)
            return true;
    return false;
}

class ProgramExit : public ProgramStart
{
protected:
    void TearDown() override
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        ExpectNoToolkitComplaints(ReadAll(Path("output.txt")));
        ProgramStart::TearDown();
    }

    // Starts the built program as a child with the script; its output goes to output.txt.
    void Launch(const std::string& folder, const std::string& script)
    {
        // The output of the program's last run, before the next one writes over it.
        ExpectNoToolkitComplaints(ReadAll(Path("output.txt")));
        WriteFile("exit-script.txt", script);
        std::remove(Path("ready").c_str());
        m_pid = fork();
        ASSERT_GE(m_pid, 0);
        if (m_pid == 0)
        {
            setenv("ARDENO_TEST_SCRIPT", Path("exit-script.txt").c_str(), 1);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            if (!freopen(Path("output.txt").c_str(), "w", stderr) || dup2(fileno(stderr), 1) < 0)
                _exit(126);
            if (folder.empty())
                execl(ARDENO_PROGRAM, ARDENO_PROGRAM, static_cast<char*>(nullptr));
            else
                execl(ARDENO_PROGRAM, ARDENO_PROGRAM, folder.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // Waits, bounded by the time the program may take to start, for the file the script makes.
    bool WaitForReady()
    {
        for (int i = 0; i < 1200; ++i)
        {
            if (access(Path("ready").c_str(), F_OK) == 0)
                return true;
            if (waitpid(m_pid, &m_status, WNOHANG) == m_pid)
            {
                m_pid = -1;
                return false;
            }
            usleep(100 * 1000);
        }
        return false;
    }

    // Waits at most the seconds for the program's end; false when it is still running.
    bool WaitForEnd(int seconds)
    {
        for (int i = 0; i < seconds * 100; ++i)
        {
            if (waitpid(m_pid, &m_status, WNOHANG) == m_pid)
            {
                m_pid = -1;
                return true;
            }
            usleep(10 * 1000);
        }
        return false;
    }

    pid_t m_pid = -1;
    int m_status = 0;
};

const char kAlreadyRunning[] = "Programmet Tovra Ardeno är redan startat";

} // namespace

// Every way out of the program leaves its event loop with status 0 within 5 seconds, with no
// fault on the way; the next start then finds no running program.
TEST_F(ProgramExit, TheProgramEndsWhenItsMainWindowCloses)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display: run under xvfb-run";
    Run("-sim " + Quote(Path("sim")));
    const std::string closing = Path("sim/556677-8899/2012") + "/";
    const std::string ready = "touch " + Path("ready") + "\n";
    struct Case
    {
        const char* name;
        std::string folder;  // "" no folder: the welcome dialog is shown
        std::string script;
    } cases[] = {
        // Arkiv › Avsluta while the welcome dialog still runs modally.
        {"exit under the welcome dialog", "", "waitcontrol 1617\n" + ready + "command 57665\n"},
        {"exit after the welcome dialog", "", "waitcontrol 1617\nkey 27\n" + ready + "command 57665\n"},
        // The close button.
        {"close button", "", "waitcontrol 1617\nkey 27\n" + ready + "send 16\n"},
        {"exit with a closing after every page", closing, EveryPageSteps() + ready + "command 57665\n"},
        {"close button with a closing", closing, "page 12003\n" + ready + "send 16\n"},
        {"script quit after every page", closing, EveryPageSteps() + ready + "quit\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Launch(c.folder, c.script);
        ASSERT_TRUE(WaitForReady()) << ReadAll(Path("output.txt"));
        const bool ended = WaitForEnd(5);
        ASSERT_TRUE(ended) << ReadAll(Path("output.txt"));
        EXPECT_TRUE(WIFEXITED(m_status) && WEXITSTATUS(m_status) == 0) << m_status << ReadAll(Path("output.txt"));
        const std::string output = ReadAll(Path("output.txt"));
        EXPECT_FALSE(HasRuntimeFault(output)) << output;
        EXPECT_EQ(output.find(kAlreadyRunning), std::string::npos) << output;
        // The closing's lock went with the program.
        if (!c.folder.empty())
        {
            int lock = open((closing + "DnLock.dat").c_str(), O_RDWR | O_CREAT, 0600);
            ASSERT_GE(lock, 0);
            EXPECT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
            close(lock);
        }
        // The next start opens without asking.
        RunResult next = Run("");
        EXPECT_EQ(next.output.find(kAlreadyRunning), std::string::npos) << next.output;
        EXPECT_NE(next.dump.find("mode standalone\n"), std::string::npos) << next.output;
        EXPECT_EQ(next.exitCode, 0) << next.output;
    }
}

// The mark a program leaves when it is killed (its lock file and socket in the instance
// folder) does not refuse the next start, nor does a socket nobody listens on.
TEST_F(ProgramExit, AStaleMarkOfAProgramThatNoLongerRunsNeverRefusesAStart)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display: run under xvfb-run";
    Launch("", "waitcontrol 1617\n" + std::string("touch ") + Path("ready") + "\nwaitfile " + Path("never") + "\n");
    ASSERT_TRUE(WaitForReady()) << ReadAll(Path("output.txt"));
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
    const std::string folder = Path("data") + "/QELM/run/";
    std::vector<std::string> marks;
    if (DIR* dir = opendir(folder.c_str()))
    {
        while (dirent* e = readdir(dir))
            if (e->d_name[0] != '.')
                marks.push_back(e->d_name);
        closedir(dir);
    }
    // The lock and the socket are left behind.
    ASSERT_EQ(marks.size(), 2u) << folder;
    RunResult afterKill = Run("");
    EXPECT_EQ(afterKill.output.find(kAlreadyRunning), std::string::npos) << afterKill.output;
    EXPECT_NE(afterKill.dump.find("mode standalone\n"), std::string::npos) << afterKill.output;

    // A socket file whose listener is gone, beside a lock file nobody holds.
    std::string socketPath;
    for (const std::string& m : marks)
        if (m.size() > 5 && m.substr(m.size() - 5) == ".sock")
            socketPath = folder + m;
    ASSERT_FALSE(socketPath.empty());
    std::remove(socketPath.c_str());
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(s);
    RunResult afterStale = Run("");
    EXPECT_EQ(afterStale.output.find(kAlreadyRunning), std::string::npos) << afterStale.output;
    EXPECT_NE(afterStale.dump.find("mode standalone\n"), std::string::npos) << afterStale.output;
}

// What a run leaves in the settings at its exit, the next start shows: the welcome dialog
// offers the last closing and the stored signature, and the main window opens where it was.
TEST_F(ProgramExit, ASecondStartOffersTheLastClosingTheSignatureAndThePlacement)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display: run under xvfb-run";
    const std::string settings = Path("data") + "/QELM/QELM Ardeno/ARDENO.INI";
    // A first start sets the program up; the user's settings of an earlier run are then put in.
    Run("");
    WriteFile("data/QELM/QELM Ardeno/ARDENO.INI",
              "[QELM Ardeno]\nSignatur=Eva\nSenastOpenedBolag=556677-8899\nSenastOpenedBokslut=2012\n"
              "StartLastPos=1\nLastAppWindowPos=10,10,910,710\n");
    const std::string shot = std::string(GetTestProgramFolder()) + "/welcome-second-start.png";
    std::remove(shot.c_str());
    for (int start = 1; start <= 2; ++start)
    {
        SCOPED_TRACE(start);
        std::remove(Path("signature.txt").c_str());
        // The link of the last closing keeps its text in its markup, which the window text does
        // not give back: the screenshot shows it.
        std::string script = "waitcontrol 1617\nwritetext 2844 " + Path("signature.txt") + "\n";
        if (start == 2)
            script += "dialogshot " + shot + "\n";
        script += "key 27\ndump " + Path("dump.txt") + "\ntouch " + Path("ready") + "\ncommand 57665\n";
        Launch("", script);
        ASSERT_TRUE(WaitForReady()) << ReadAll(Path("output.txt"));
        ASSERT_TRUE(WaitForEnd(5)) << ReadAll(Path("output.txt"));
        EXPECT_TRUE(WIFEXITED(m_status) && WEXITSTATUS(m_status) == 0) << ReadAll(Path("output.txt"));
        EXPECT_EQ(ReadAll(Path("signature.txt")), "Eva");
        EXPECT_NE(ReadAll(Path("dump.txt")).find("window 10,10,910,710\n"), std::string::npos) << ReadAll(Path("dump.txt"));
        // The exit wrote the settings back.
        const std::string written = ReadAll(settings);
        for (const char* line : {"Signatur=Eva", "SenastOpenedBolag=556677-8899", "SenastOpenedBokslut=2012",
                                 "StartLastPos=1", "LastAppWindowPos=10,10,910,710", "StartMax=0"})
            EXPECT_NE(written.find(line), std::string::npos) << line << "\n" << written;
    }
    EXPECT_FALSE(ReadAll(shot).empty());
}
