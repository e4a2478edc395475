// The closing control in the built program: the simulation closing opened by a script, page
// 14002 shown in the main frame (screenshot bokslutskontroll-program.png), "K&larmarkera" enabled
// only once a row with a finding is current, and the closing control's command enabled.

#include "../../../support/program/ProgramRunTest.h"

#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class ClosingControlProgram : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        if (!HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
    }
    // The dump's line of a command ("command 33033 enabled ...").
    static std::string CommandLine(const std::string& dump, unsigned id)
    {
        const std::string key = "command " + std::to_string(id) + " ";
        const size_t at = dump.find(key);
        return at == std::string::npos ? std::string() : dump.substr(at, dump.find('\n', at) - at);
    }
};

} // namespace

TEST_F(ClosingControlProgram, ThePageRunsInTheFrameAndTheReadyMarkCommandFollowsTheRow)
{
    MakeDir("sim");
    WriteFile("start.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("start.txt"), 120);
    const std::string shot = std::string(ARDENO_BUILD_DIR) + "/bokslutskontroll-program.png";
    std::remove(shot.c_str());
    const std::string script = "waitcontrol 1617\n"
                               "key 27\n"
                               "command 33061\n"
                               "waitcontrol 9714\n"
                               "type 2844 TST\n"
                               "select 9714 0\n"
                               "click 1000\n"
                               "waittitle Testab 2012-01-01-2012-12-31 556677-8899\n"
                               "page 14002\n"
                               "dump " + Path("before.txt") + "\n"
                               "select 7904 1\n"
                               "dump " + Path("after.txt") + "\n"
                               "screenshot " + shot + "\n"
                               "quit\n";
    WriteFile("script.txt", script);
    const ScriptedRun run = RunScriptedProgram("-sim " + Quote(Path("sim")), Path("script.txt"), 240);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string before = ReadAll(Path("before.txt"));
    const std::string after = ReadAll(Path("after.txt"));
    ASSERT_FALSE(before.empty()) << run.output;
    // No row is current when the page starts; a row of a finding makes the command available.
    EXPECT_NE(CommandLine(before, 33033).find("disabled"), std::string::npos) << CommandLine(before, 33033);
    EXPECT_NE(CommandLine(after, 33033).find(" enabled"), std::string::npos) << CommandLine(after, 33033);
    EXPECT_NE(CommandLine(after, 33046).find(" enabled"), std::string::npos) << CommandLine(after, 33046);
    EXPECT_TRUE(std::filesystem::exists(shot));
}
