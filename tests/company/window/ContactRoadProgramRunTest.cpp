// The built program on the simulation company: contacts added on "Grunduppgifter årsredovisning"
// through the display, one closed by Enter and one by a click on "OK", then the page left and
// shown again. The contact dialog's window must live until its loop has ended: the run prints no
// critical or warning of the toolkit and no sanitizer report, and ends cleanly.

#include "../../support/program/ProgramRunTest.h"

#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ContactRoad : public ProgramRunTest
{
};

std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }

} // namespace

TEST_F(ContactRoad, ContactsAddedByEnterAndByAClickLeaveNoWindowBehind)
{
    ASSERT_TRUE(HasDisplay()) << "run under xvfb-run";
    WriteFile("quit.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    // Without a window manager the main window has its default size (1026 x 770 with its
    // frame): "Ny" of the board lies at 90.9 % x 76 % of it, "OK" of the contact dialog at
    // 61.3 % x 93.7 % of the dialog.
    const std::string script = "waittitle Testab 2012-01-01-2012-12-31 556677-8899\n"
                               "page 11003\n"
                               "clickat 909 760\n"
                               "waitcontrol 8134\n"
                               "type 8134 Anna\n"
                               "type 8135 Berg\n"
                               "presskey enter\n"
                               "page 11002\n"
                               "page 11003\n"
                               "clickat 909 760\n"
                               "waitcontrol 8134\n"
                               "type 8134 Carl\n"
                               "type 8135 Dahl\n"
                               "clickat 613 937\n"
                               "page 11002\n"
                               "page 11003\n"
                               "screenshot " + Shot("grunduppgifter-kontakter-program.png") + "\n"
                               "dump " + Path("dump.txt") + "\n"
                               "quit\n";
    WriteFile("script.txt", script);
    const ScriptedRun run = RunScriptedProgram(Quote(Path("sim/556677-8899/2012")), Path("script.txt"), 180);
    EXPECT_EQ(FaultLines(run.output), "") << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(ReadAll(Path("dump.txt")).find("title Testab 2012-01-01-2012-12-31 556677-8899\n"), std::string::npos)
        << run.output;
}

// The contact dialog opened over "Grunduppgifter årsredovisning" on the simulation company, its
// names typed and Tab pressed through the display, with no window manager: the display leaves
// the main window active under the pointer, and the keys go to the dialog all the same. Tab
// moves from the first name to the last name and on through every shown and enabled control in
// the order of the dialog's template, back to the first name; it never reaches the page behind.
TEST_F(ContactRoad, TabWalksTheContactDialogInItsTemplateOrderAndNeverLeavesIt)
{
    ASSERT_TRUE(HasDisplay()) << "run under xvfb-run";
    WriteFile("quit.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    // The controls of dialog 710 that are tab stops, in the order of its template.
    const int kTemplateStops[] = {8134, 8135, 8136, 8137, 8133, 8138, 2029, 2034,
                                  2035, 2030, 2031, 2032, 2502, 1000, 2,    57670};
    std::string script = "waittitle Testab 2012-01-01-2012-12-31 556677-8899\n"
                         "page 11003\n"
                         "clickat 909 760\n"
                         "waitcontrol 8134\n";
    for (int id : kTemplateStops)
        script += "rect " + std::to_string(id) + " " + Path("rect-" + std::to_string(id) + ".txt") + "\n";
    script += "focus " + Path("focus-0.txt") + "\n"
              "presskey A\npresskey n\npresskey n\npresskey a\n"
              "presskey tab\n"
              "focus " + Path("focus-1.txt") + "\n"
              "presskey B\npresskey e\npresskey r\npresskey g\n"
              "writetext 8134 " + Path("first.txt") + "\n"
              "writetext 8135 " + Path("last.txt") + "\n"
              "dialogshot " + Shot("kontakt-tabb.png") + "\n";
    // Once round the dialog from the last name.
    for (size_t i = 2; i <= std::size(kTemplateStops); ++i)
        script += "presskey tab\nfocus " + Path("focus-" + std::to_string(i) + ".txt") + "\n";
    script += "quit\n";
    WriteFile("script.txt", script);
    const ScriptedRun run = RunScriptedProgram(Quote(Path("sim/556677-8899/2012")), Path("script.txt"), 240);
    EXPECT_EQ(FaultLines(run.output), "") << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;

    // The stops the keyboard walks: the template's, where the dialog shows them enabled.
    std::vector<std::string> stops;
    for (int id : kTemplateStops)
    {
        std::istringstream rect(ReadAll(Path("rect-" + std::to_string(id) + ".txt")));
        int x = 0, y = 0, w = 0, h = 0, enabled = 0;
        if (rect >> x >> y >> w >> h >> enabled && enabled)
            stops.push_back(std::to_string(id) + "\n");
    }
    ASSERT_GE(stops.size(), 2u) << run.output;
    ASSERT_EQ(stops[0], "8134\n");
    ASSERT_EQ(stops[1], "8135\n");
    EXPECT_EQ(ReadAll(Path("first.txt")), "Anna");
    EXPECT_EQ(ReadAll(Path("last.txt")), "Berg");
    for (size_t i = 0; i <= stops.size(); ++i)
    {
        SCOPED_TRACE("after " + std::to_string(i) + " Tab");
        EXPECT_EQ(ReadAll(Path("focus-" + std::to_string(i) + ".txt")), stops[i % stops.size()]);
    }
}
