/*
 * Checks the trace log, the second log with its own settings, and the stop watch, mostly by
 * comparing whole files byte for byte. The fixture points the data and settings folders at a fresh
 * temporary folder and puts in a fixed clock and a hand-moved tick count, so an expected line can
 * be spelled out in full. The trace log is reached through free functions and keeps its state
 * between calls. A test that plays a new run therefore resets it and then sets the name and
 * product info again, in that order.
 */
#include "platform/os/TraceLog.h"

#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path)
{
    // Binary mode leaves the line ends as they are, since the tests tell "\r\n" from "\n". A file
    // that cannot be opened gives an empty string, so a missing log shows as a failed comparison.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A private XDG_DATA_HOME, a fixed clock and a tick count that the test moves.
class TraceLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so this must be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/tracelogXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        setenv("XDG_DATA_HOME", m_root.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        SetClockForTesting([] {
            LocalTime t;
            t.year = 2013, t.month = 10, t.day = 2, t.hour = 9, t.minute = 5, t.second = 7;
            return t;
        });
        // The lambda keeps a pointer to this fixture; TearDown takes it out again before the
        // fixture is destroyed.
        SetTickCountForTesting([this] { return m_ticks; });
        ResetTraceLogForTesting();
        ResetLogFileForTesting();
        SetTraceLogName("Ardeno");
        SetTraceLogProductInfo("Ardeno2013", "13.1.0");
    }
    void TearDown() override
    {
        ResetTraceLogForTesting();
        ResetLogFileForTesting();
        SetClockForTesting(nullptr);
        SetTickCountForTesting(nullptr);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(m_root);
    }
    fs::path LogPath() const { return m_root / "QELM" / "Ardeno.log"; }
    // The program's INI file, named after the program, in the settings folder.
    void WriteIni(const std::string& text) const
    {
        // An output stream creates a file but not its folders, so these have to exist first.
        fs::create_directories(m_root / "config" / "QELM");
        std::ofstream(m_root / "config" / "QELM" / (std::string(program_invocation_short_name) + ".ini"),
                      std::ios::binary)
            << text;
    }

    fs::path m_root;
    // Read anew at each request for the tick count, so an assignment in a test takes effect with
    // the next line logged.
    uint32_t m_ticks = 1500;
};

// The count here is the starting value of m_ticks. A test that moves the ticks before its first
// line gets another header.
constexpr const char* kHeader = "File created by Ardeno2013 13.1.0: 2013-10-02 09.05.07 (TickCount = 1500)\r\n";

TEST_F(TraceLogTest, FirstEmptyMessageWritesOnlyTheHeader)
{
    // Empty and null texts still create the file with its header but add no line of their own, not
    // even a tick count.
    TraceLog("");
    TraceLog(nullptr);
    EXPECT_EQ(ReadFile(LogPath()), kHeader);
}

TEST_F(TraceLogTest, LinesCarryTickCountAndOneLineEnd)
{
    // A line end inside the text is kept. "\r\n" is added unless the text already ends in a line
    // feed, so a text ending in "\r" comes out with "\r\r\n".
    TraceLog("StrUtil (130, CPFContainer::GetFormattedLength):\r\nFelaktig formatangivelse.");
    m_ticks = 1501;
    TraceLog("ends in a line feed\n");
    TraceLog("ends in a carriage return\r");
    // 0x80000000 is 2147483648, which read as a signed 32-bit number is -2147483648.
    m_ticks = 0x80000000u; // past 2^31 ms the count is written as a negative number
    TraceLog("Dubbla moduler: Bokslut");
    std::string expected = std::string(kHeader) +
                           "1500 StrUtil (130, CPFContainer::GetFormattedLength):\r\nFelaktig formatangivelse.\r\n"
                           "1501 ends in a line feed\n"
                           "1501 ends in a carriage return\r\r\n"
                           "-2147483648 Dubbla moduler: Bokslut\r\n";
    EXPECT_EQ(ReadFile(LogPath()), expected);
}

TEST_F(TraceLogTest, EveryRunStartsANewFile)
{
    TraceLog("first run");
    ResetTraceLogForTesting(); // as a new process would
    SetTraceLogName("Ardeno");
    SetTraceLogProductInfo("Ardeno2013", "13.1.0");
    m_ticks = 42;
    TraceLog("second run");
    // Nothing of the first run is left: the new run replaces the file and does not append to it.
    EXPECT_EQ(ReadFile(LogPath()),
              "File created by Ardeno2013 13.1.0: 2013-10-02 09.05.07 (TickCount = 42)\r\n42 second run\r\n");
}

// A worker thread's line (a connection check's probe) may come as the user-interface thread
// writes its own, the first line of the run among them: none is lost, none cut into another.
TEST_F(TraceLogTest, LinesOfThreadsWritingAtOnceAreAllKept)
{
    constexpr int kThreads = 4;
    constexpr int kLines = 20;
    for (int run = 0; run < 50; ++run) {
        ResetTraceLogForTesting(); // as a new process would: the lines below create the file
        SetTraceLogName("Ardeno");
        SetTraceLogProductInfo("Ardeno2013", "13.1.0");
        // Holds the threads back until all four have arrived, so that their first lines compete
        // for creating the file. The latch is captured by reference and has to live until the
        // joins below; t is copied, because the loop goes on changing it.
        std::latch start(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([t, &start] {
                start.arrive_and_wait();
                for (int n = 0; n < kLines; ++n)
                    TraceLog(("thread " + std::to_string(t) + " line " + std::to_string(n)).c_str());
            });
        for (std::thread& thread : threads)
            thread.join();
        const std::string log = ReadFile(LogPath());
        // rfind with position 0 can match only at the very start, which makes this a test of the
        // prefix.
        ASSERT_EQ(log.rfind(kHeader, 0), 0u) << "run " << run;
        std::istringstream lines(log.substr(std::string(kHeader).size()));
        // Four threads with 20 lines each must give 80 different lines. getline removes only "\n",
        // so the texts looked up below still end in "\r".
        std::set<std::string> seen;
        for (std::string line; std::getline(lines, line);)
            seen.insert(line);
        ASSERT_EQ(seen.size(), static_cast<size_t>(kThreads * kLines)) << "run " << run;
        for (int t = 0; t < kThreads; ++t)
            for (int n = 0; n < kLines; ++n)
                ASSERT_EQ(seen.count("1500 thread " + std::to_string(t) + " line " + std::to_string(n) + "\r"), 1u)
                    << "run " << run << ": thread " << t << " line " << n;
    }
}

TEST_F(TraceLogTest, SlashInApplicationNameBecomesUnderscore)
{
    // The slash would otherwise name a subfolder; the file is expected directly in the QELM
    // folder.
    SetTraceLogName("QELM/Ardeno");
    TraceLog("x");
    EXPECT_TRUE(fs::exists(m_root / "QELM" / "QELM_Ardeno.log"));
    EXPECT_EQ(GetTraceLogPath(), CString((m_root / "QELM" / "QELM_Ardeno.log").string()));
}

TEST_F(TraceLogTest, FailedCreationDropsLinesAndRetries)
{
    // A file where the folder should be: the log cannot be created.
    std::ofstream(m_root / "QELM") << "in the way";
    // The failed attempt must not be remembered: the next call tries again, and the header comes
    // with the first line that gets through.
    TraceLog("lost");
    fs::remove(m_root / "QELM");
    TraceLog("kept");
    EXPECT_EQ(ReadFile(LogPath()), std::string(kHeader) + "1500 kept\r\n");
}

// ---- The second log ---------------------------------------------------------------------------

TEST_F(TraceLogTest, SecondLogWithoutConfigurationWritesNothing)
{
    // The section is there but has no LogFile key. Write then reports success without opening
    // anything.
    WriteIni("[Log]\r\nOther=x\r\n");
    CPLogFile log;
    EXPECT_TRUE(log.Write("nothing"));
    EXPECT_FALSE(log.m_opened);
}

TEST_F(TraceLogTest, SecondLogStampsAppendsAndTruncatesOnce)
{
    fs::path file = m_root / "second.log";
    WriteIni("[Log]\r\nLogFile=" + file.string() + "\r\n");
    std::ofstream(file, std::ios::binary) << "old\r\n";

    // Built without a path, it takes the file from the INI. The old contents stay, and 2013-10-02
    // 09:05:07 is stamped as "131002 09:05:07, ".
    CPLogFile appending;
    EXPECT_TRUE(appending.Write("one"));
    EXPECT_EQ(ReadFile(file), "old\r\n131002 09:05:07, one\r\n");

    CPLogFile fresh;
    // Only the first write empties the file: "two" replaces both older lines, while "three" is
    // added after it.
    fresh.m_truncateOnFirstWrite = true;
    fresh.m_timestamp = false;
    EXPECT_TRUE(fresh.Write("two"));
    EXPECT_TRUE(fresh.Write("three"));
    EXPECT_EQ(ReadFile(file), "two\r\nthree\r\n");
}

TEST_F(TraceLogTest, SecondLogThatCannotBeOpenedFails)
{
    // The missing folder is not created. Unlike a log without configuration, one that has a path
    // it cannot open reports failure.
    CPLogFile log((m_root / "missing" / "x.log").string().c_str());
    EXPECT_FALSE(log.Write("x"));
    EXPECT_FALSE(log.m_opened);
}

TEST_F(TraceLogTest, StopWatchLapsFromTheLastReading)
{
    m_ticks = 100;
    CPStopWatch watch;
    m_ticks = 350;
    // 350 - 100 = 250. The next lap counts from 350, not from the start, so it is 400 - 350 = 50
    // and not 300.
    EXPECT_EQ(watch.Lap(), 250u);
    m_ticks = 400;
    EXPECT_EQ(watch.Lap(), 50u);
}

} // namespace
