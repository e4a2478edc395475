// The built program on the simulation company's closing, driven through the display: the tip
// that shows the whole text of a cut-off cell lives only while the pointer is over it and its
// list is in sight.

#include "../support/program/ProgramRunTest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr char kClosingTitle[] = "Testab 2012-01-01-2012-12-31 556677-8899";

std::string Shot(const std::string& name)
{
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string exe = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string("./x");
    return exe.substr(0, exe.rfind('/')) + "/" + name;
}

int Lines(const std::string& text)
{
    int n = 0;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        n += line.rfind("popup ", 0) == 0 ? 1 : 0;
    return n;
}

class TitleTip : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        ASSERT_TRUE(HasDisplay()) << "run under xvfb-run";
        WriteFile("quit.txt", "quit\n");
        RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    }
};

} // namespace

// F11 shows the closing control; without a window manager the main window has its default size
// (1026 x 770), and the points are thousandths of it: 585 227 is on the first row's cut-off
// "Beskrivning", 100 700 in the navigator below its groups. The tip shows while the pointer
// rests on the cell, and goes when the pointer leaves it, when another page is shown over its
// list, and when a modal dialog (the print central, opened by its command so that neither
// pointer nor keyboard moves) takes the program's input. The pointer's motion reaches the
// program some time after the step that moves it, so the steps wait for the tip to come and to
// go; a tip that never comes or never goes leaves the run to its time limit, and the files
// then say which.
TEST_F(TitleTip, TheTipOfACutOffCellGoesWithThePointerThePageOrAModalDialog)
{
    struct Case
    {
        const char* name;
        const char* steps;
        const char* shot;
    } cases[] = {
        {"the pointer leaves", "moveat 100 700\n", "titeltips-pekaren-bort.png"},
        {"another page", "page 12002\n", "titeltips-annan-sida.png"},
        {"a modal dialog", "command 33056\nwaittitle Utskriftscentral\n", "titeltips-modal-dialog.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string script = std::string("waittitle ") + kClosingTitle + "\npresskey f11\nmoveat 580 227\n" +
                                   "moveat 585 227\nwaitpopups 1\npopups " + Path("shown.txt") + "\n" + c.steps +
                                   "waitpopups 0\npopups " + Path("after.txt") + "\ndesktopshot " + Shot(c.shot) +
                                   "\nquit\n";
        WriteFile("script.txt", script);
        const ScriptedRun run = RunScriptedProgram(Quote(Path("sim/556677-8899/2012")), Path("script.txt"), 180);
        EXPECT_EQ(FaultLines(run.output), "") << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        ASSERT_EQ(Lines(ReadAll(Path("shown.txt"))), 1) << "no tip over the cut-off cell\n" << ReadAll(Path("shown.txt"));
        EXPECT_EQ(Lines(ReadAll(Path("after.txt"))), 0) << ReadAll(Path("after.txt"));
    }
}
