// The built program on the simulation company's closing, driven by keys and clicks through the
// display as a user gives them: the keys a text field keeps for its own text and the main
// window's keys that work everywhere else.

#include "../support/program/ProgramRunTest.h"
#include "KeysProgramRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <unistd.h>

namespace {

class TextFieldKeys : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        ASSERT_TRUE(HasDisplay()) << "run under xvfb-run";
        WriteFile("quit.txt", "quit\n");
        RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    }
    ScriptedRun RunOnTheClosing(const std::string& script)
    {
        WriteFile("script.txt", script);
        return RunScriptedProgram(Quote(Path("sim/556677-8899/2012")), Path("script.txt"), 300);
    }
    // The dump's line of the active page.
    std::string ActivePage(const std::string& name)
    {
        std::stringstream lines(ReadAll(Path(name)));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("activechild ", 0) == 0)
                return line.substr(12);
        return "";
    }
};

} // namespace

// Without a window manager the main window has its default size (1026 x 770): the points are
// thousandths of it. On "Grunduppgifter årsredovisning", "Styrelsens säte" lies at 459 344 and
// the option "K3" at 616 239. Ctrl+A in the text field selects its text, so that the next key
// replaces it, and the page stays; with the keyboard on an option it opens "Kontoplan och
// saldon", as everywhere outside a text field.
TEST_F(TextFieldKeys, CtrlASelectsTheTextOfATextFieldAndOpensTheChartEverywhereElse)
{
    struct Case
    {
        const char* name;
        const char* click;
        const char* page;   // the active page after Ctrl+A
        const char* then;   // the keys after it
        const char* field;  // what "Styrelsens säte" then holds
        const char* shot;
    };
    const std::string basics = Utf8(u8"Start - Grunduppgifter årsredovisning");
    const Case cases[] = {
        {"in the text field", "clickat 459 344\n", basics.c_str(), "presskey x\n", "x", "ctrl-a-i-textfalt.png"},
        {"on an option", "clickat 616 239\n", "Start - Kontoplan och saldon", "", "Gbg", "ctrl-a-pa-alternativ.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The field gets its text by the keyboard first, then the keyboard goes where the case
        // puts it.
        const std::string script = std::string("waittitle ") + kClosingTitle + "\npage 11003\nclickat 459 344\n" +
                                   "presskey ctrl+a\npresskey shift+g\npresskey b\npresskey g\n" + c.click +
                                   "presskey ctrl+a\ndump " + Path("dump.txt") + "\nscreenshot " + Shot(c.shot) +
                                   "\n" + c.then + "page 11003\nwritetext 2863 " + Path("field.txt") + "\nquit\n";
        const ScriptedRun run = RunOnTheClosing(script);
        EXPECT_EQ(FaultLines(run.output), "") << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(ActivePage("dump.txt"), c.page) << ReadAll(Path("dump.txt"));
        EXPECT_EQ(ReadAll(Path("field.txt")), c.field);
    }
}
