// The closing control in the built program: the simulation closing opened by a script, page
// 14002 shown in the main frame (screenshot bokslutskontroll-program.png), "K&larmarkera" enabled
// only once a row with a finding is current, and the closing control's command enabled; page
// 14003 locks the closing after the closing control's question (screenshot las-exportera-program.png)
// and the saved closing holds the lock and its date.

#include "../../../support/program/ProgramRunTest.h"

#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "platform/text/CodePage.h"
#include "system/ReadFile.h"
#include "values/Date.h"

#include <gtest/gtest.h>

#include <cstdio>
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
    // The simulation folder a first start writes.
    void MakeSimulation()
    {
        MakeDir("sim");
        WriteFile("start.txt", "quit\n");
        RunScriptedProgram("-sim " + Quote(Path("sim")), Path("start.txt"), 120);
    }
    // The steps that open the simulation closing.
    static std::string OpenSimulationClosing()
    {
        return "waitcontrol 1617\n"
               "key 27\n"
               "command 33061\n"
               "waitcontrol 9714\n"
               "type 2844 TST\n"
               "select 9714 0\n"
               "click 1000\n"
               "waittitle Testab 2012-01-01-2012-12-31 556677-8899\n";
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
    MakeSimulation();
    const std::string shot = std::string(ARDENO_BUILD_DIR) + "/bokslutskontroll-program.png";
    std::remove(shot.c_str());
    const std::string script = OpenSimulationClosing() +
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

// The simulation closing's report is the standard one, made from the shipped template: its
// accounting principles refer to no statement row by their nature, and the closing control
// names no note of it as lacking a reference (screenshot bokslutskontroll-noter-program.png).
TEST_F(ClosingControlProgram, TheStandardReportsNotesNeedNoWarning)
{
    MakeSimulation();
    const std::string shot = std::string(ARDENO_BUILD_DIR) + "/bokslutskontroll-noter-program.png";
    std::remove(shot.c_str());
    const std::string script = OpenSimulationClosing() +
                               "page 14002\n"
                               "waitcontrol 7904\n"
                               "rows 7904 " + Path("rows.txt") + "\n"
                               "screenshot " + shot + "\n"
                               "quit\n";
    WriteFile("notes.txt", script);
    const ScriptedRun run = RunScriptedProgram("-sim " + Quote(Path("sim")), Path("notes.txt"), 240);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string rows = ReadAll(Path("rows.txt"));
    // The list shows the closing's other findings.
    ASSERT_FALSE(rows.empty()) << run.output;
    EXPECT_EQ(rows.find("Not saknar referens"), std::string::npos) << rows;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// "Lås &Bokslut" clicked on page 14003, "Ja" to the closing control's question, the program ended
// with "Avsluta", which saves: the saved closing is locked with today's date.
TEST_F(ClosingControlProgram, TheLockPageLocksTheClosingAfterTheQuestionAndTheSaveKeepsIt)
{
    MakeSimulation();
    const std::string shot = std::string(ARDENO_BUILD_DIR) + "/las-exportera-program.png";
    std::remove(shot.c_str());
    // The box's place in the frame, in thousandths of its width and height.
    const std::string script = OpenSimulationClosing() +
                               "page 14003\n"
                               "answer 1\n"
                               "clickat 252 244\n"
                               "writetext 9575 " + Path("lockstatus.txt") + "\n"
                               "screenshot " + shot + "\n"
                               // "Avsluta" saves the changed closing (the autosave leaves a
                               // locked one alone).
                               "command 57665\n";
    WriteFile("lock.txt", script);
    const ScriptedRun run = RunScriptedProgram("-sim " + Quote(Path("sim")), Path("lock.txt"), 240);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("messagebox: Bokslutskontrollen inneh"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
    // The lock names the user who signed in to the open dialog ("TST") and the day (the file
    // holds the shown text in UTF-8).
    EXPECT_EQ(ReadAll(Path("lockstatus.txt")),
              "L\xC3\xA5st av: TST " + std::string(CPDate::CPDateToday().FormatDate(2, '-')));

    CBokfData& data = GetBokfData();
    data.Reset();
    CPReadFile file;
    ASSERT_TRUE(file.Open((Path("sim") + "/556677-8899/2012/bin/BlkData.bin").c_str(), CFile::modeRead));
    // The header holds the locks and their stamps.
    ClosingReadParams params;
    params.file = &file;
    params.silent = true;
    EXPECT_EQ(ReadClosingHeader(params), CLOSINGREAD_OK);
    EXPECT_EQ(data.m_ClosingLocked.GetValue(), 1);
    EXPECT_EQ(std::string(data.m_StatusStamps[STAMP_CLOSING_LOCKED_DATE]),
              std::string(CPDate::CPDateToday().FormatDate(2, '-')));
    data.Reset();
}

// Findings marked done on page 14002 count as done at once, wherever the count is shown: the
// print central opened over the page, the group's first page, the start page and the print
// central opened from there all name the same errors and warnings, the marked ones left out.
TEST_F(ClosingControlProgram, MarkingFindingsDoneChangesEveryShownCountAtOnce)
{
    MakeSimulation();
    const std::string shot = std::string(ARDENO_BUILD_DIR) + "/raknade-fynd-program.png";
    const std::string finishShot = std::string(ARDENO_BUILD_DIR) + "/fardigstall-fynd-program.png";
    std::remove(shot.c_str());
    std::remove(finishShot.c_str());
    auto central = [this](const char* name) {
        return std::string("command 33056\nwaitcontrol 2887\nwritetext 2887 ") + Path(name) + "\nkey 27\n";
    };
    const std::string script = OpenSimulationClosing() + "page 14002\n" + central("before.txt") +
                               "select 7904 1\ncommand 33033\n"
                               "select 7904 2\ncommand 33033\n" +
                               central("over-the-page.txt") +
                               "page 14001\nwritetext 1139 " + Path("finish.txt") + "\n"
                               "writetext 2740 " + Path("picture.txt") + "\n"
                               "screenshot " + finishShot + "\n"
                               "page 10000\nwritetext 1139 " + Path("start.txt") + "\n"
                               "screenshot " + shot + "\n" + central("from-the-start.txt") + "quit\n";
    WriteFile("counts.txt", script);
    const ScriptedRun run = RunScriptedProgram("-sim " + Quote(Path("sim")), Path("counts.txt"), 300);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // "... innehåller E fel och W varningar": the two numbers of a shown text.
    auto counts = [this](const char* name, int& errors, int& warnings) {
        const std::string text = ReadAll(Path(name));
        const size_t at = text.find("inneh");
        errors = warnings = -1;
        return at != std::string::npos &&
               std::sscanf(text.c_str() + text.find(' ', at), " %d fel och %d varningar", &errors, &warnings) == 2;
    };
    int errors = 0, warnings = 0;
    ASSERT_TRUE(counts("before.txt", errors, warnings)) << ReadAll(Path("before.txt")) << run.output;
    ASSERT_GE(warnings, 2) << "the simulation closing has warnings to mark";
    for (const char* shown : {"over-the-page.txt", "finish.txt", "start.txt", "from-the-start.txt"}) {
        SCOPED_TRACE(shown);
        int e = -1, w = -1;
        ASSERT_TRUE(counts(shown, e, w)) << ReadAll(Path(shown));
        EXPECT_EQ(e, errors);
        EXPECT_EQ(w, warnings - 2) << "two warnings were marked done";
    }
    // The picture beside the group's count shows the worst finding left: never the green check
    // beside an error or a warning.
    const int left = warnings - 2;
    const std::string picture = errors > 0 ? "s_CC_DEKLFEL:" : left > 0 ? "s_CC_DEKLWAR:" : "s_CC_KONTROLL:";
    EXPECT_EQ(ReadAll(Path("picture.txt")), picture);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_TRUE(std::filesystem::exists(finishShot));
}
