// The built program on the simulation company, whose closing has an annual report: on
// "Grunduppgifter årsredovisning" the rule set is changed to K2 by a click through the
// display, the question that the report will be made again is answered yes, and the page is left
// by F11 (the closing control), as a user does. The report goes with the change, the page that asked for it lives until
// its own handler has returned: the run prints no sanitizer report and ends cleanly.

#include "../../support/program/ProgramRunTest.h"

#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class RuleSetChangeRoad : public ProgramRunTest
{
protected:
    // The clicks go through the display's own pointer: with no window manager the keyboard
    // goes to the window under it, so the pointer is put back where the test found it for the
    // window tests that run after this one on the same display.
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        m_pointer = Shell("xdotool getmouselocation --shell");
    }
    void TearDown() override
    {
        std::istringstream lines(m_pointer);
        std::string x, y;
        for (std::string line; std::getline(lines, line);)
        {
            if (line.rfind("X=", 0) == 0)
                x = line.substr(2);
            else if (line.rfind("Y=", 0) == 0)
                y = line.substr(2);
        }
        if (!x.empty() && !y.empty())
            Shell("xdotool mousemove " + x + " " + y);
        ProgramRunTest::TearDown();
    }
    std::string m_pointer;
};

std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }

struct Rect
{
    int x = 0, y = 0, width = 0, height = 0, enabled = 0, checked = 0;
};

bool ReadRect(const std::string& text, Rect& r)
{
    std::istringstream in(text);
    return static_cast<bool>(in >> r.x >> r.y >> r.width >> r.height >> r.enabled >> r.checked);
}

constexpr int kRulesK2 = 8154;
constexpr int kClosingControlList = 7904;
const char kPage[] = "11003";
// The question of a change to or from K2 with the report made (the dump is UTF-8, the test's
// texts Windows-1252: its plain part).
const char kK2Question[] = "messagebox Om du byter regelverk kommer ";
const char kK2QuestionReport[] = "rsredovisning och balans- och resultat";

} // namespace

TEST_F(RuleSetChangeRoad, ChangingToK2WithTheReportMadeAndLeavingByF11)
{
    ASSERT_TRUE(HasDisplay()) << "run under xvfb-run";
    WriteFile("quit.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    const std::string closing = Path("sim/556677-8899/2012");
    const std::string report = closing + "/bin/ArDok.bin";
    ASSERT_FALSE(ReadAll(report).empty()) << "the simulation closing has no annual report";

    // Where the page shows K2, in thousandths of the main window (the window
    // the clicks go to).
    const std::string where = "waittitle Testab 2012-01-01-2012-12-31 556677-8899\n"
                              "page " + std::string(kPage) + "\n"
                              "rect 0 " + Path("window.txt") + "\n"
                              "rect " + std::to_string(kRulesK2) + " " + Path("k2.txt") + "\n"
                              "quit\n";
    WriteFile("where.txt", where);
    const ScriptedRun look = RunScriptedProgram(Quote(closing), Path("where.txt"), 180);
    ASSERT_EQ(FaultLines(look.output), "") << look.output;
    Rect window, k2;
    ASSERT_TRUE(ReadRect(ReadAll(Path("window.txt")), window) && window.width > 0 && window.height > 0) << look.output;
    ASSERT_TRUE(ReadRect(ReadAll(Path("k2.txt")), k2)) << look.output;
    ASSERT_FALSE(k2.checked) << "the simulation closing is under K2 already";
    auto clickAt = [&](const Rect& r) {
        // On the radio button's circle, at its left.
        const int x = (r.x + 8 - window.x) * 1000 / window.width;
        const int y = (r.y + r.height / 2 - window.y) * 1000 / window.height;
        return "clickat " + std::to_string(x) + " " + std::to_string(y) + "\n";
    };

    const std::string script = "waittitle Testab 2012-01-01-2012-12-31 556677-8899\n"
                               "page " + std::string(kPage) + "\n"
                               "answer 1\n" + clickAt(k2) +
                               "presskey f11\n"
                               "waitcontrol " + std::to_string(kClosingControlList) + "\n"
                               "page " + std::string(kPage) + "\n"
                               "rect " + std::to_string(kRulesK2) + " " + Path("k2-after.txt") + "\n"
                               "screenshot " + Shot("regelverk-k2-program.png") + "\n"
                               "dump " + Path("dump.txt") + "\n"
                               "quit\n";
    WriteFile("script.txt", script);
    const ScriptedRun run = RunScriptedProgram(Quote(closing), Path("script.txt"), 240);
    EXPECT_EQ(FaultLines(run.output), "") << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string dump = ReadAll(Path("dump.txt"));
    const size_t question = dump.find(kK2Question);
    ASSERT_NE(question, std::string::npos) << dump << run.output;
    EXPECT_NE(dump.substr(question, dump.find('\n', question) - question).find(kK2QuestionReport), std::string::npos) << dump;
    Rect shown;
    ASSERT_TRUE(ReadRect(ReadAll(Path("k2-after.txt")), shown)) << run.output;
    EXPECT_TRUE(shown.checked) << "the page shown again is not under K2";
    EXPECT_TRUE(ReadAll(report).empty()) << "the annual report is still there";
}
