// The built program on the simulation company, "Lås & Exportera" clicked through the display:
// "Revisionsunderlag till Tovra Sarlon ..." (its file chooser cancelled) and "Skicka ...". Both
// first close the other windows, the page's own view among them, while the page's command runs:
// the run must print no sanitizer report and no critical of the toolkit, and after the audit
// export the page is back.

#include "../../../support/program/ProgramRunTest.h"

#include "platform/gui/DialogTestDriver.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class LockPageProgramRun : public ProgramRunTest
{
};

std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }

} // namespace

TEST_F(LockPageProgramRun, TheCommandsThatCloseThePagesViewLeaveThePageWhole)
{
    ASSERT_TRUE(HasDisplay()) << "run under xvfb-run";
    WriteFile("quit.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    // Without a window manager the main window has its default size (1026 x 770 with its
    // frame): "Revisionsunderlag ..." lies at 39 % x 55.6 % of it, "Skicka ..." at 39 % x 70 %.
    const std::string script = "waittitle Testab 2012-01-01-2012-12-31 556677-8899\n"
                               "page 14003\n"
                               "clickat 390 556\n"
                               "presskey escape\n"
                               "screenshot " + Shot("las-och-exportera-program.png") + "\n"
                               "dump " + Path("audit.txt") + "\n"
                               "page 14003\n"
                               "clickat 390 700\n"
                               "presskey escape\n"
                               "dump " + Path("send.txt") + "\n"
                               "quit\n";
    WriteFile("script.txt", script);
    const ScriptedRun run = RunScriptedProgram(Quote(Path("sim/556677-8899/2012")), Path("script.txt"), 180);
    EXPECT_EQ(FaultLines(run.output), "") << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // After the audit export the page is back in its view of the open closing; the send closes
    // the closing itself, and the program goes on.
    const std::string audit = Utf8ToAnsi(ReadAll(Path("audit.txt"))).str();
    EXPECT_NE(audit.find("title Testab 2012-01-01-2012-12-31 556677-8899\n"), std::string::npos) << run.output;
    EXPECT_NE(audit.find("child Avsluta - Lås & Exportera\n"), std::string::npos) << audit;
    const std::string send = Utf8ToAnsi(ReadAll(Path("send.txt"))).str();
    EXPECT_NE(send.find("mdichildren 1\nchild Min sida\n"), std::string::npos) << send;
}
