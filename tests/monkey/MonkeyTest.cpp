// A random user: starts the built program on the simulation company's closing in a temporary
// home and sends it, through the test-script runner, a bounded stream of random but valid user
// events chosen from a seed: clicks and double clicks at random points of the window input goes
// to, keys, the enabled menu commands and page switches; every message box takes its Escape (or
// default) answer. The run fails on a sanitizer report, a crash, a hang (no event handled for
// 20 seconds) or a closing that does not open afterwards, and prints its seed: run it again
// with ARDENO_MONKEY_SEED=<seed> (ARDENO_MONKEY_EVENTS=<n> changes the number of events).

#include "../support/program/ProgramRunTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Commands the monkey never chooses, each with its reason. Remove an entry once its fault is
// mended.
struct SkippedCommand
{
    unsigned id;
    const char* reason;
};
constexpr SkippedCommand kSkippedCommands[] = {
    // Arkiv > Avsluta would end the run before its events are spent; the exit has tests of its
    // own, and the run ends through the script's "quit".
    {57665, "Avsluta"},
};

// The navigator's pages of an open closing (the links to web pages left out).
constexpr int kPages[] = {46000, 10000, 11001, 11002, 11003, 11004, 11005, 11006, 11007, 12001, 12002,
                          12003, 12004, 12006, 13001, 13002, 13003, 14001, 14002, 14003, 15000};

constexpr unsigned kDefaultSeed = 20130101;
constexpr int kDefaultEvents = 2000;
constexpr int kHangSeconds = 20;
constexpr int kRunSeconds = 600;  // a hard stop far beyond a normal run

// A small generator of our own: the same events from the same seed with every library.
class CRandom
{
public:
    explicit CRandom(unsigned seed) : m_state(seed * 2654435761u + 1) {}
    unsigned Next(unsigned below)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return static_cast<unsigned>(m_state % below);
    }

private:
    uint64_t m_state;
};

// The script of the run: the events, then the end through the script's quit.
std::string MonkeyScript(unsigned seed, int events)
{
    CRandom random(seed);
    std::ostringstream script;
    script << "# monkey seed " << seed << "\n";
    const char* keys[] = {"tab", "tab", "tab", "enter", "enter", "escape", "escape", "delete"};
    for (int i = 0; i < events; ++i)
    {
        const unsigned kind = random.Next(100);
        if (kind < 30)
            script << "clickat " << random.Next(1000) << " " << random.Next(1000) << "\n";
        else if (kind < 40)
            script << "dclickat " << random.Next(1000) << " " << random.Next(1000) << "\n";
        else if (kind < 55)
            script << "presskey " << keys[random.Next(std::size(keys))] << "\n";
        else if (kind < 65)
        {
            const unsigned c = random.Next(36);
            script << "presskey " << static_cast<char>(c < 26 ? 'a' + c : '0' + (c - 26)) << "\n";
        }
        else if (kind < 85)
        {
            script << "anycommand " << random.Next(100000);
            for (const SkippedCommand& skip : kSkippedCommands)
                script << " " << skip.id;
            script << "\n";
        }
        else
            script << "userpage " << kPages[random.Next(std::size(kPages))] << "\n";
    }
    script << "quit\n";
    return script.str();
}

struct ProgramRun
{
    bool started = false;
    bool hung = false;
    bool timedOut = false;
    int exitCode = -1;  // -1: ended by a signal
    int signal = 0;
    int steps = 0;      // the steps the program started
    double seconds = 0;
    std::string output;
    std::string stacks;  // of a hung program
};

// Runs the program with the arguments and the script file, reading its output as it comes; a
// program that starts no step for the hang time is taken for hung, its stacks read with gdb.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& script, const std::string& logPath = "")
{
    ProgramRun run;
    // The output also goes to the log as it comes, so that a long run can be followed.
    std::ofstream log;
    if (!logPath.empty())
        log.open(logPath, std::ios::binary | std::ios::trunc);
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0)
        return run;
    if (pid == 0)
    {
        setpgid(0, 0);
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("ARDENO_TEST_SCRIPT", script.c_str(), 1);
        setenv("ARDENO_TEST_SCRIPT_TRACE", "1", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 1);
        std::vector<char*> argv{const_cast<char*>(ARDENO_PROGRAM)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(ARDENO_PROGRAM, argv.data());
        _exit(127);
    }
    run.started = true;
    close(pipeFds[1]);
    auto lastStep = std::chrono::steady_clock::now();
    std::string pending;
    std::array<char, 8192> buffer{};
    for (;;)
    {
        pollfd p{pipeFds[0], POLLIN, 0};
        int ready = poll(&p, 1, 500);
        if (ready > 0)
        {
            ssize_t n = read(pipeFds[0], buffer.data(), buffer.size());
            if (n <= 0)
                break;
            run.output.append(buffer.data(), static_cast<size_t>(n));
            if (log.is_open())
                log.write(buffer.data(), n).flush();
            pending.append(buffer.data(), static_cast<size_t>(n));
            for (size_t at; (at = pending.find('\n')) != std::string::npos; pending.erase(0, at + 1))
                if (pending.compare(0, 24, "ARDENO_TEST_SCRIPT step ") == 0)
                {
                    ++run.steps;
                    lastStep = std::chrono::steady_clock::now();
                }
        }
        else if (ready < 0 && errno != EINTR)
            break;
        // Also while the program writes: output without steps is no progress.
        const auto now = std::chrono::steady_clock::now();
        const bool hung = now - lastStep > std::chrono::seconds(kHangSeconds);
        const bool tooLong = now - start > std::chrono::seconds(kRunSeconds);
        if (hung || tooLong)
        {
            run.hung = hung;
            run.timedOut = tooLong;
            const std::string gdb = "timeout 120 gdb -p " + std::to_string(pid) +
                                    " -batch -ex 'thread apply all bt 30' -ex 'thread 1' -ex 'bt -60' 2>&1";
            if (FILE* g = popen(gdb.c_str(), "r"))
            {
                size_t n;
                while ((n = fread(buffer.data(), 1, buffer.size(), g)) > 0)
                    run.stacks.append(buffer.data(), n);
                pclose(g);
            }
            kill(-pid, SIGKILL);
            break;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Whatever the program left running in its group goes with it.
    kill(-pid, SIGKILL);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

// The last lines of a long output.
std::string Tail(const std::string& text, int lines)
{
    size_t at = text.size();
    for (int i = 0; i <= lines && at != std::string::npos && at > 0; ++i)
        at = text.rfind('\n', at - 1);
    return at == std::string::npos ? text : text.substr(at + 1);
}

// The sanitizer reports of the output, each with the step it came after ("exit" after the
// last); empty when there is none.
std::string SanitizerReports(const std::string& output)
{
    std::string reports;
    std::string step = "start";
    std::istringstream lines(output);
    int kept = 0;  // lines of the report being copied
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("ARDENO_TEST_SCRIPT step ", 0) == 0)
        {
            step = line.substr(24);
            kept = 0;
            continue;
        }
        bool starts = false;
        for (const char* mark : {"ERROR: AddressSanitizer", "AddressSanitizer:DEADLYSIGNAL", "runtime error:",
                                 "ERROR: LeakSanitizer"})
            starts = starts || line.find(mark) != std::string::npos;
        if (starts)
        {
            reports += "-- sanitizer report after step " + step + (step.find("quit") != std::string::npos ? " (at exit)" : "") + ":\n";
            kept = 40;
        }
        if (kept > 0)
        {
            reports += line + "\n";
            --kept;
        }
    }
    return reports;
}

unsigned SeedOfRun()
{
    const char* text = std::getenv("ARDENO_MONKEY_SEED");
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 0)) : kDefaultSeed;
}

int EventsOfRun()
{
    const char* text = std::getenv("ARDENO_MONKEY_EVENTS");
    const int n = text && *text ? std::atoi(text) : kDefaultEvents;
    return n > 0 && n < 9000 ? n : kDefaultEvents;
}

class Monkey : public ProgramRunTest
{
};

} // namespace

TEST_F(Monkey, RandomUserEventsLeaveTheProgramAndTheClosingWhole)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display: run under xvfb-run";
    const unsigned seed = SeedOfRun();
    const int events = EventsOfRun();
    const std::string repeat = "monkey seed " + std::to_string(seed) + " (repeat with ARDENO_MONKEY_SEED=" +
                               std::to_string(seed) + ")";
    SCOPED_TRACE(repeat);
    std::printf("%s, %d events\n", repeat.c_str(), events);

    // The simulation start writes the company and its closing.
    WriteFile("start.txt", "quit\n");
    ProgramRun setup = RunProgram({"-sim", Path("sim")}, Path("start.txt"));
    ASSERT_EQ(setup.exitCode, 0) << setup.output;
    const std::string closing = Path("sim/556677-8899/2012");
    ASSERT_EQ(access((closing + "/bin/BlkData.bin").c_str(), F_OK), 0) << setup.output;
    // Rates the random user changes are program-wide: without a rate folder of its own the
    // program keeps them beside the built program's templates, where the tests after this one
    // read the shipped ones. The run gets a copy of them in its home.
    const std::string program = ARDENO_PROGRAM;
    const std::string shippedRates = ReadAll(program.substr(0, program.rfind('/')) + "/mall/procent.mal");
    ASSERT_FALSE(shippedRates.empty());
    MakeDir("rates");
    WriteFile("rates/procent.mal", shippedRates);
    const std::string settingsPath = Path("data") + "/QELM/QELM Ardeno/ARDENO.INI";
    std::string settings = ReadAll(settingsPath);
    const std::string section = "[QELM Ardeno]";
    const size_t sectionAt = settings.find(section);
    ASSERT_NE(sectionAt, std::string::npos) << settings;
    const size_t lineEnd = settings.find('\n', sectionAt);
    settings.insert(lineEnd == std::string::npos ? settings.size() : lineEnd + 1,
                    (lineEnd == std::string::npos ? "\n" : "") + std::string("ProcentSatsPath=") + Path("rates") + "/\n");
    WriteFile("data/QELM/QELM Ardeno/ARDENO.INI", settings);

    // The run; its script is the event log, kept beside the test program.
    const std::string script = MonkeyScript(seed, events);
    WriteFile("monkey.txt", script);
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string folder = n > 0 ? std::string(self, static_cast<size_t>(n)).substr(0, std::string(self).rfind('/'))
                                     : std::string(".");
    const std::string log = folder + "/monkey-" + std::to_string(seed);
    std::ofstream(log + ".script") << script;

    ProgramRun run = RunProgram({closing}, Path("monkey.txt"), log + ".log");
    std::ofstream(log + ".log", std::ios::app) << run.stacks;
    std::printf("%d of %d steps in %.1f s; script %s.script, output %s.log\n", run.steps, events + 1, run.seconds,
                log.c_str(), log.c_str());
    ASSERT_TRUE(run.started);
    const std::string reports = SanitizerReports(run.output);
    EXPECT_TRUE(reports.empty()) << reports;
    ExpectNoToolkitComplaints(run.output, "the random user's run");
    EXPECT_FALSE(run.hung) << "no event handled for " << kHangSeconds << " s after step " << run.steps << "\n"
                           << Tail(run.output, 30) << "\n"
                           << run.stacks;
    EXPECT_FALSE(run.timedOut) << "still running after " << kRunSeconds << " s";
    // A sanitizer report ends the program with its own code; otherwise it ends cleanly.
    if (reports.empty())
    {
        EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal << " after step " << run.steps << "\n"
                                 << Tail(run.output, 60);
        EXPECT_EQ(run.exitCode, 0) << Tail(run.output, 60);
    }
    EXPECT_GE(run.steps, events + 1) << "ended early\n" << Tail(run.output, 30);
    EXPECT_EQ(ReadAll(program.substr(0, program.rfind('/')) + "/mall/procent.mal"), shippedRates)
        << "the run changed the shipped rates";

    // The closing opens as before. A company's folder is named by its organisation number, and
    // a number the random user typed over it moves the folder: the closing is then the company's
    // closing 2012 in the folder of its new number, with that number in its title.
    std::string orgNo = "556677-8899";
    if (access((closing + "/bin/BlkData.bin").c_str(), F_OK) != 0)
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Path("sim"), error))
            if (entry.is_directory() && ReadAll(entry.path().string() + "/BOLAG.BIN").rfind("#BOLAG Testab\r\n", 0) == 0 &&
                access((entry.path().string() + "/2012/bin/BlkData.bin").c_str(), F_OK) == 0)
                orgNo = entry.path().filename().string();
    }
    // The script's steps may start while the start-up page still loads, before the closing is
    // open: the dump waits for the closing's title.
    const std::string title = "Testab 2012-01-01-2012-12-31 " + orgNo;
    WriteFile("reopen.txt", "waittitle " + title + "\ndump " + Path("dump.txt") + "\nquit\n");
    ProgramRun again = RunProgram({Path("sim/" + orgNo + "/2012")}, Path("reopen.txt"));
    const std::string dump = ReadAll(Path("dump.txt"));
    EXPECT_NE(dump.find("title " + title + "\n"), std::string::npos) << dump << "\n" << again.output;
    const std::string reopenReports = SanitizerReports(again.output);
    EXPECT_TRUE(reopenReports.empty()) << "opening the closing again:\n" << reopenReports;
}
