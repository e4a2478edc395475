// The built program on the simulation company: the shipped templates load at the start without a
// word, the two action pages show in their views and "Visa kontoanalys" opens its window.

#include "../../../support/program/ProgramRunTest.h"

#include "platform/gui/DialogTestDriver.h"
#include "platform/text/CodePage.h"
#include "system/AppSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class ActionProgramRun : public ProgramRunTest
{
};

std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

TEST_F(ActionProgramRun, ThePagesAndTheAnalysisWindowOpenInTheProgram)
{
    ASSERT_TRUE(HasDisplay()) << "run under xvfb-run";
    for (const char* name : {"actions-general-view.png", "actions-annual-view.png", "account-analysis-program.png"})
        std::remove(Shot(name).c_str());
    const std::string script = "page 12004\nscreenshot " + Shot("actions-general-view.png") + "\npage 13003\nscreenshot " +
                               Shot("actions-annual-view.png") + "\ncommand 33018\ndialogshot " +
                               Shot("account-analysis-program.png") + "\nquit\n";
    // The simulation company written into a folder of the test, then its closing opened.
    WriteFile("quit.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 120);
    WriteFile("script.txt", script);
    const ScriptedRun run = RunScriptedProgram(Quote(Path("sim/556677-8899/2012") + "/"), Path("script.txt"), 120);
    const std::string output = Utf8ToAnsi(run.output).str();
    // No box at all: no template is missing.
    EXPECT_EQ(Count(output, "ARDENO_TEST_SCRIPT messagebox:"), 0u) << output;
    EXPECT_EQ(output.find("Kan inte läsa"), std::string::npos) << output;
    for (const char* fault : {"runtime error", "AddressSanitizer", "CRITICAL"})
        EXPECT_EQ(output.find(fault), std::string::npos) << output;
    for (const char* name : {"actions-general-view.png", "actions-annual-view.png", "account-analysis-program.png"})
        EXPECT_FALSE(ReadAll(Shot(name)).empty()) << name << "\n" << output;
}
