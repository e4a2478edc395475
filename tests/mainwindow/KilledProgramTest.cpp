// The built program, driven by the test-script runner, killed (SIGKILL) after an autosave:
// what was saved is there at the next start, the save leaves no temporary file and the
// closing's lock is free again.

#include "../support/program/ProgramRunTest.h"
#include "mainwindow/SimulationCompany.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char kNote[] = "8097";  // the start page's note
constexpr char kAutosaveTick[] = "send 0x113 888 0";

class KilledProgram : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        if (!HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        ASSERT_TRUE(WriteSimulationCompanyIfMissing(Path("").c_str()));
        m_closing = Path("556677-8899/2012") + "/";
    }
    void TearDown() override
    {
        KillStartedProgram(m_pid);
        ProgramRunTest::TearDown();
    }

    // Starts the program on the closing with the script; it runs on while the test waits.
    void Launch(const std::string& script)
    {
        // The output of the program's last run, before the next one writes over it.
        ExpectNoToolkitComplaints(ReadAll(Path("output.txt")));
        WriteFile("script.txt", script);
        std::remove(Path("ready").c_str());
        m_pid = fork();
        ASSERT_GE(m_pid, 0);
        if (m_pid == 0)
        {
            setenv("ARDENO_TEST_SCRIPT", Path("script.txt").c_str(), 1);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            // Its output would mix with the test's; the message boxes it shows go there too.
            if (freopen(Path("output.txt").c_str(), "w", stderr) == nullptr)
                _exit(126);
            execl(ARDENO_PROGRAM, ARDENO_PROGRAM, m_closing.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // Waits (bounded) until the program made the file or ended; false when it ended first.
    bool WaitFor(const std::string& file)
    {
        for (int i = 0; i < 120000; ++i)
        {
            if (access(Path(file).c_str(), F_OK) == 0)
                return true;
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_pid = -1;
                return false;
            }
            usleep(1000);
        }
        return false;
    }

    void Kill()
    {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    // Runs a program to its end: it shows the start page and writes the note it finds.
    std::string NoteOfANewStart()
    {
        std::remove(Path("note.txt").c_str());
        Launch(std::string("page 10000\nwritetext ") + kNote + " " + Path("note.txt") + "\nquit\n");
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(Path("output.txt"));
        return ReadAll(Path("note.txt"));
    }

    void ExpectAFreeLock()
    {
        int lock = open((m_closing + "DnLock.dat").c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(lock, 0);
        EXPECT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
        close(lock);
    }

    // The program's message boxes of its last run.
    std::string MessageBoxes() const
    {
        std::string out, all = ReadAll(Path("output.txt"));
        for (size_t at = all.find("ARDENO_TEST_SCRIPT messagebox:"); at != std::string::npos;
             at = all.find("ARDENO_TEST_SCRIPT messagebox:", at + 1))
            out += all.substr(at, all.find('\n', at) - at) + "\n";
        return out;
    }

    std::string m_closing;
    pid_t m_pid = -1;
};

} // namespace

TEST_F(KilledProgram, WhatTheAutosaveWroteIsThereAfterAKill)
{
    Launch(std::string("page 10000\ntype ") + kNote + " Inventering klar\n" + kAutosaveTick + "\ntouch " +
           Path("ready") + "\nwaitfile " + Path("never") + "\n");
    ASSERT_TRUE(WaitFor("ready")) << ReadAll(Path("output.txt"));
    EXPECT_EQ(MessageBoxes(), "");
    Kill();
    EXPECT_NE(access((m_closing + "bin/~BlkData.tmp").c_str(), F_OK), 0);
    ExpectAFreeLock();
    EXPECT_EQ(NoteOfANewStart(), "Inventering klar");
    EXPECT_EQ(MessageBoxes(), "");
}

// Killed at any moment of the autosave, the closing holds the note before or after it and
// opens without a word.
TEST_F(KilledProgram, AKillDuringTheAutosaveLeavesTheOldOrTheNewNote)
{
    std::mt19937 random(35);
    std::uniform_int_distribution<int> delay(0, 30);
    // The notes the closing may hold after the last kill: the one typed, or the one before.
    std::string typed, before;
    const std::string found = Path("found.txt");
    for (int round = 1; round <= 20; ++round)
    {
        SCOPED_TRACE(round);
        // Each start writes the note it opened with before it types the next one.
        std::remove(found.c_str());
        const std::string note = "v" + std::to_string(round);
        Launch(std::string("page 10000\nwritetext ") + kNote + " " + found + "\ntype " + kNote + " " + note +
               "\ntouch " + Path("ready") + "\n" + kAutosaveTick + "\nwaitfile " + Path("never") + "\n");
        ASSERT_TRUE(WaitFor("ready")) << ReadAll(Path("output.txt"));
        usleep(static_cast<useconds_t>(delay(random)) * 1000);
        Kill();
        EXPECT_EQ(MessageBoxes(), "");
        ASSERT_EQ(access(found.c_str(), F_OK), 0);
        const std::string opened = ReadAll(found);
        if (round > 1)
        {
            EXPECT_TRUE(opened == typed || opened == before) << opened << " after " << typed;
        }
        before = opened;
        typed = note;
        ExpectAFreeLock();
    }
    const std::string last = NoteOfANewStart();
    EXPECT_TRUE(last == typed || last == before) << last << " after " << typed;
    EXPECT_EQ(MessageBoxes(), "");
}

// The temporary files a killed save leaves in the bin folder, as each writer names them (the
// closing file's, the attachments', and those written beside their file), go when the next
// start opens the closing; the closing's own files stay as they were, and nothing is said.
TEST_F(KilledProgram, TheTemporaryFilesOfAKilledSaveGoAtTheNextStart)
{
    NoteOfANewStart();
    const std::string bin = m_closing + "bin/";
    auto binFiles = [&bin] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(bin))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = ReadAll(entry.path().string());
        return files;
    };
    const auto before = binFiles();
    const char* const leftovers[] = {"~BlkData.tmp", "~BlkFiles.tmp", ".Br.bin.tmp-Q1w2E3", ".ArDok.bin.tmp-a9B8c7"};
    for (const char* name : leftovers)
        WriteFile(std::string("556677-8899/2012/bin/") + name, std::string(70000, 'x'));
    Launch("page 10000\ntouch " + Path("ready") + "\nwaitfile " + Path("never") + "\n");
    ASSERT_TRUE(WaitFor("ready")) << ReadAll(Path("output.txt"));
    const auto after = binFiles();
    Kill();
    EXPECT_TRUE(after == before) << "the bin folder is not as before the leftovers";
    for (const char* name : leftovers)
        EXPECT_EQ(after.count(name), 0u) << name;
    EXPECT_EQ(MessageBoxes(), "");
}
