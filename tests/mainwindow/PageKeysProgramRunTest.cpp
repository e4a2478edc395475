// The built program on the simulation company's closing, driven by keys and clicks through the
// display as a user gives them: Escape in an open cell of "Kontoplan och saldon" ends that cell's
// edit and leaves the page open; the navigator's marked item opens its page again once the page
// was closed; a schedule's amount field has the keyboard back after the print central; and a
// run that opens the print central and pages full of dialogs prints no debug line of the
// toolkit on the terminal.

#include "../support/program/ProgramRunTest.h"
#include "../support/program/WindowManager.h"

#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

constexpr char kClosingTitle[] = "Testab 2012-01-01-2012-12-31 556677-8899";

std::string Utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

class PageKeys : public ProgramRunTest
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
    // The lines of the dump that tell the pages and the navigator's mark.
    std::string Pages(const std::string& name)
    {
        std::stringstream lines(ReadAll(Path(name)));
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("mdichildren ", 0) == 0 || line.rfind("activechild ", 0) == 0 ||
                line.rfind("navigator ", 0) == 0)
                kept += line + "\n";
        return kept;
    }
    std::string Dump(const std::string& name) { return "dump " + Path(name) + "\n"; }

    CWindowManager m_manager;  // stopped as the test ends
};

std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }

// The lines of the output that the toolkit's debug log wrote.
std::string DebugLines(const std::string& output)
{
    std::stringstream lines(output);
    std::string found;
    for (std::string line; std::getline(lines, line);)
        if (line.find("Debug: ") != std::string::npos)
            found += line + "\n";
    return found;
}

} // namespace

// Without a window manager, the main window's size is its default (1026 x 770): the points
// below are thousandths of it. A click on an amount cell of the chart opens its edit; digits
// typed and then Escape: the page stays, the cell shows its figure again, and the chart holds
// what it held. A second Escape, in the next cell, leaves the page open too.
TEST_F(PageKeys, EscapeInAnOpenCellOfTheChartEndsTheEditAndKeepsThePage)
{
    struct Case
    {
        const char* cell;
        const char* click;
    };
    const Case cases[] = {{"a balance", "clickat 560 300\n"}, {"a budget", "clickat 645 300\n"}};
    const std::string page = Utf8(u8"mdichildren 2\nactivechild Start - Kontoplan och saldon\nnavigator Kontoplan och saldon\n");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cell);
        const std::string script = std::string("waittitle ") + kClosingTitle + "\npage 11004\naccounts " +
                                   Path("before.txt") + "\n" + c.click + "presskey 7\npresskey 7\nscreenshot " +
                                   Shot("kontoplan-innan-escape.png") + "\npresskey escape\n" + Dump("escape.txt") +
                                   "screenshot " + Shot("kontoplan-efter-escape.png") + "\npresskey tab\n" +
                                   "presskey escape\n" + Dump("again.txt") + "accounts " + Path("after.txt") +
                                   "\nquit\n";
        const ScriptedRun run = RunOnTheClosing(script);
        EXPECT_EQ(FaultLines(run.output), "") << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Pages("escape.txt"), page) << run.output;
        EXPECT_EQ(Pages("again.txt"), page) << run.output;
        const std::string before = ReadAll(Path("before.txt"));
        ASSERT_NE(before, "") << run.output;
        EXPECT_EQ(ReadAll(Path("after.txt")), before);
    }
}

// The only page closed with Ctrl+F4 leaves its item marked: a click on it opens the page again,
// and so does Ctrl+H with Return after the page was closed once more.
TEST_F(PageKeys, TheMarkedItemOfAClosedPageOpensItAgain)
{
    const std::string script = std::string("waittitle ") + kClosingTitle + "\npresskey ctrl+f4\n" + Dump("closed.txt") +
                               "clickat 54 127\n" + Dump("clicked.txt") + "screenshot " +
                               Shot("navigator-markerad-sida-oppnad.png") + "\npresskey ctrl+f4\n" +
                               Dump("closed-again.txt") + "presskey ctrl+h\npresskey enter\n" + Dump("returned.txt") +
                               "quit\n";
    const ScriptedRun run = RunOnTheClosing(script);
    EXPECT_EQ(FaultLines(run.output), "") << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string closed = "mdichildren 0\nnavigator Min sida\n";
    const std::string open = "mdichildren 1\nactivechild Min sida\nnavigator Min sida\n";
    ASSERT_EQ(Pages("closed.txt"), closed) << run.output;
    EXPECT_EQ(Pages("clicked.txt"), open) << run.output;
    ASSERT_EQ(Pages("closed-again.txt"), closed) << run.output;
    EXPECT_EQ(Pages("returned.txt"), open) << run.output;
}

// Under a window manager, which gives the keyboard back to the main window as the print central
// closes: the amount of the schedule's first row has the keyboard before Ctrl+Skift+P, and a
// digit typed after Escape goes into that field, open over its cell.
TEST_F(PageKeys, TheAmountFieldOfAScheduleHasTheKeyboardBackAfterThePrintCentral)
{
    if (!m_manager.Start(Path("wm-ready")))
        GTEST_SKIP() << "no window manager could be started";
    // The window manager's title bar stands above the client area: the points are thousandths
    // of the window with it.
    const std::string script = std::string("waittitle ") + kClosingTitle + "\npage 12002\ndclickat 361 249\n" +
                               "clickat 900 430\nclickat 900 430\npresskey 4\nfocus " + Path("focus-before.txt") +
                               "\npresskey ctrl+shift+p\nwaittitle Utskriftscentral\npresskey escape\nwaittitle " +
                               kClosingTitle + "\npresskey 5\nfocus " + Path("focus-after.txt") + "\nwritetext 1100 " +
                               Path("field.txt") + "\nrect 1100 " + Path("rect.txt") + "\nscreenshot " +
                               Shot("bilaga-belopp-efter-utskriftscentral.png") + "\nquit\n";
    const ScriptedRun run = RunOnTheClosing(script);
    EXPECT_EQ(FaultLines(run.output), "") << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(ReadAll(Path("focus-before.txt")), "1100\n") << run.output;
    EXPECT_EQ(ReadAll(Path("focus-after.txt")), "1100\n");
    // The field opens with its figure selected; the digit replaces it.
    EXPECT_EQ(ReadAll(Path("field.txt")), "5");
    std::stringstream rect(ReadAll(Path("rect.txt")));
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(rect >> x >> y >> w >> h) << ReadAll(Path("rect.txt"));
    EXPECT_GT(w, 50);  // over the amount's cell, not parked out of sight
    EXPECT_GT(x, 0);
}

// The start, the print central from a page and from a schedule, and the pages that are made of
// dialogs: none of it converts a position of a window that is not on the screen yet, with or
// without a window manager (under one the main window waits for it before it is mapped).
TEST_F(PageKeys, ARunThroughThePrintCentralAndTheDialogPagesPrintsNoDebugLine)
{
    for (const bool withManager : {false, true})
    {
        SCOPED_TRACE(withManager ? "with a window manager" : "without a window manager");
        if (withManager && !m_manager.Start(Path("wm-ready")))
            GTEST_SKIP() << "no window manager could be started";
        const std::string script =
            std::string("waittitle ") + kClosingTitle + "\npresskey ctrl+shift+p\nwaittitle Utskriftscentral\n" +
            "dialogshot " + Shot(withManager ? "utskriftscentral-wm.png" : "utskriftscentral.png") +
            "\npresskey escape\nwaittitle " + kClosingTitle + "\npage 11002\npage 11004\npage 12002\n" +
            "dclickat 361 217\npresskey ctrl+shift+p\nwaittitle Utskriftscentral\npresskey escape\nwaittitle " +
            kClosingTitle + "\npage 13002\npage 14002\nquit\n";
        const ScriptedRun run = RunOnTheClosing(script);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(DebugLines(run.output), "");
    }
}
