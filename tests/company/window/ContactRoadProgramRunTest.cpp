// The built program on the simulation company: contacts added on "Grunduppgifter årsredovisning"
// through the display, one closed by Enter and one by a click on "OK", then the page left and
// shown again. The contact dialog's window must live until its loop has ended: the run prints no
// critical or warning of the toolkit and no sanitizer report, and ends cleanly.

#include "../../support/program/ProgramRunTest.h"

#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class ContactRoad : public ProgramRunTest
{
};

std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }

// The lines of the output that show a fault.
std::string Faults(const std::string& output)
{
    std::string found;
    std::stringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        for (const char* fault : {"Gtk-CRITICAL", "Gtk-WARNING", "GLib-GObject-CRITICAL", "AddressSanitizer",
                                  "runtime error", "corrupted", "*** BUG ***"})
            if (line.find(fault) != std::string::npos)
                found += line + "\n";
    return found;
}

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
    EXPECT_EQ(Faults(run.output), "") << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(ReadAll(Path("dump.txt")).find("title Testab 2012-01-01-2012-12-31 556677-8899\n"), std::string::npos)
        << run.output;
}
