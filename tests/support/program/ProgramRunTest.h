#pragma once

// Tests that run the built program (ARDENO_PROGRAM) as a child process under the test's display,
// driven by the test-script runner (ARDENO_TEST_SCRIPT). The fixture keeps the programs' instance
// lock in the temporary home, never beside a real one: XDG_RUNTIME_DIR is unset for the test and
// set back afterwards. A run whose output holds a toolkit complaint fails the test.

#include "../../platform/os/TempHome.h"
#include "../gui/ToolkitComplaints.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

// The text as one word of a shell command.
inline std::string Quote(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

inline bool HasDisplay()
{
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// The file's bytes; empty when there is none.
inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shell command that runs the program with the arguments (already quoted for the shell) and
// the script file, ended after the seconds; both output streams go to its standard output.
inline std::string ScriptedProgramCommand(const std::string& args, const std::string& scriptPath, int seconds)
{
    return "ARDENO_TEST_SCRIPT=" + Quote(scriptPath) + " ASAN_OPTIONS=detect_leaks=0 timeout " +
           std::to_string(seconds) + " " + Quote(ARDENO_PROGRAM) + " " + args + " 2>&1";
}

// The lines of a program's output that show a fault: a critical or warning of the toolkit, a
// sanitizer's report, a corrupted heap.
inline std::string FaultLines(const std::string& output)
{
    std::string found;
    std::stringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        for (const char* fault : {"Gtk-CRITICAL", "Gtk-WARNING", "GLib-GObject-CRITICAL", "AddressSanitizer",
                                  "runtime error", "corrupted", "*** BUG ***"})
            if (line.find(fault) != std::string::npos)
            {
                found += line + "\n";
                break;
            }
    return found;
}

struct ScriptedRun
{
    int exitCode = -1;   // -1: not started, or ended by a signal
    std::string output;  // standard output and error
};

// Reads the output of a program started with popen to its end and closes it; the test fails
// when the toolkit complained in it.
inline ScriptedRun ReadScriptedProgram(FILE* p)
{
    ScriptedRun run;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0)
        run.output.append(buffer.data(), n);
    const int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ExpectNoToolkitComplaints(run.output);
    return run;
}

// Runs the command of ScriptedProgramCommand to its end.
inline ScriptedRun RunScriptedProgram(const std::string& args, const std::string& scriptPath, int seconds)
{
    ScriptedRun run;
    FILE* p = popen(ScriptedProgramCommand(args, scriptPath, seconds).c_str(), "r");
    if (!p)
        return run;
    return ReadScriptedProgram(p);
}

class ProgramRunTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        m_hadRuntime = runtime != nullptr;
        m_runtime = runtime ? runtime : "";
        unsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override
    {
        if (m_hadRuntime)
            setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        TempHomeTest::TearDown();
    }

    // A home whose remembered SIE folder holds the one file, and the simulation company that a
    // first start writes in the folder "sim" and every later start finds.
    void StartSimulationWithSieFile(const std::string& name, const std::string& bytes)
    {
        MakeDir("sie");
        WriteFile("sie/" + name, bytes);
        MakeDir("data");
        MakeDir("data/QELM");
        MakeDir("data/QELM/QELM Ardeno");
        WriteFile("data/QELM/QELM Ardeno/ARDENO.INI", "[QELM Ardeno]\r\nSiePath=" + Path("sie") + "\r\n");
        MakeDir("sim");
        WriteFile("start.txt", "quit\n");
        RunScriptedProgram("-sim " + Quote(Path("sim")), Path("start.txt"), 120);
    }


    // Kills the program the test started and left running (pid > 0) and waits for its end; the
    // test fails when the program's output.txt holds a toolkit complaint.
    void KillStartedProgram(pid_t pid)
    {
        if (pid > 0)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        ExpectNoToolkitComplaints(ReadAll(Path("output.txt")));
    }

    // The standard output of the shell command (its errors dropped), without the closing line
    // breaks.
    static std::string Shell(const std::string& command)
    {
        std::string out;
        if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r"))
        {
            char buffer[512];
            for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;)
                out.append(buffer, n);
            pclose(p);
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }

private:
    std::string m_runtime;
    bool m_hadRuntime = false;
};
