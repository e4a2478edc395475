// The built program on the simulation company's closing, keys pressed through the display as a
// user presses them: Ctrl+Skift+P, which the menu shows for Arkiv › Utskriftscentral, opens
// the print central from every kind of control that can hold the focus; and letters typed into
// the amount cells of "Kontoplan och saldon" are refused, so that the amounts and the Diff
// sums under the grid stay as they were.

#include "../support/program/ProgramRunTest.h"

#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char kClosingTitle[] = "Testab 2012-01-01-2012-12-31 556677-8899";

class KeyRoad : public ProgramRunTest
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
};

std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }

} // namespace

// Without a window manager, the main window's size is its default (1026 x 770): the points
// below are thousandths of it.
TEST_F(KeyRoad, CtrlShiftPOpensThePrintCentralFromEveryKindOfControl)
{
    struct Case
    {
        const char* where;
        const char* steps;  // what puts the focus there
    };
    const Case cases[] = {
        {"the annual report's text", "page 13002\nclickat 600 400\n"},
        {"the help search box", "page 12002\npresskey ctrl+f1\npresskey h\n"},
        {"a balance cell of the chart of accounts", "page 11004\nclickat 560 300\n"},
        {"the list of schedules", "page 12002\nclickat 300 400\n"},
        {"a field of a schedule", "page 12002\ndclickat 361 217\n"},
        {"the navigator", "page 12002\nclickat 60 355\n"},
    };
    std::string script = std::string("waittitle ") + kClosingTitle + "\n";
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // A key that does nothing leaves the step waiting for the print central until the run
        // is ended, and the test sees no window file.
        const std::string n = std::to_string(i);
        script += cases[i].steps + std::string("focus ") + Path("focus-" + n + ".txt") +
                  "\npresskey ctrl+shift+p\nwaittitle Utskriftscentral\nwindows " + Path("windows-" + n + ".txt") +
                  "\n" + (i == 0 ? "dialogshot " + Shot("utskriftscentral-fran-arsredovisningen.png") + "\n" : "") +
                  "presskey escape\nwaittitle " + kClosingTitle + "\n";
    }
    script += "quit\n";
    const ScriptedRun run = RunOnTheClosing(script);
    EXPECT_EQ(FaultLines(run.output), "") << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].where);
        const std::string n = std::to_string(i);
        EXPECT_NE(ReadAll(Path("windows-" + n + ".txt")).find(" Utskriftscentral\n"), std::string::npos)
            << ReadAll(Path("windows-" + n + ".txt"));
    }
    // The annual report's text holds the focus as the key is pressed.
    EXPECT_EQ(ReadAll(Path("focus-0.txt")), "9828\n");
}

// The balance of an account, its budget and its previous year's balance: a letter typed into
// each (the balance's text selected as the cell is entered, the others empty) is refused, and
// leaving the cells stores nothing new. The accounts' figures and the Diff sums are what they
// were before.
TEST_F(KeyRoad, ALetterTypedIntoAnAmountCellOfTheChartIsRefused)
{
    const std::string sums = "writetext 1831 " + Path("diff-book-%.txt") + "\nwritetext 1303 " +
                             Path("diff-budget-%.txt") + "\nwritetext 1776 " + Path("diff-previous-%.txt") + "\n";
    auto at = [&](const char* when) {
        std::string s = sums;
        for (size_t p; (p = s.find('%')) != std::string::npos;)
            s.replace(p, 1, when);
        return s + "accounts " + Path(std::string("accounts-") + when + ".txt") + "\n";
    };
    const std::string script = std::string("waittitle ") + kClosingTitle + "\npage 11004\n" + at("before") +
                               "clickat 560 300\nfocus " + Path("focus.txt") +
                               "\npresskey q\npresskey tab\npresskey x\npresskey tab\npresskey Z\npresskey tab\n" +
                               "screenshot " + Shot("kontoplan-bokstav-i-belopp.png") + "\n" + at("after") + "quit\n";
    const ScriptedRun run = RunOnTheClosing(script);
    EXPECT_EQ(FaultLines(run.output), "") << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The click put the keyboard in a cell of the grid.
    EXPECT_NE(ReadAll(Path("focus.txt")), "") << run.output;
    EXPECT_NE(ReadAll(Path("focus.txt")), "0\n");
    const std::string accounts = ReadAll(Path("accounts-before.txt"));
    ASSERT_NE(accounts, "") << run.output;
    EXPECT_EQ(ReadAll(Path("accounts-after.txt")), accounts);
    for (const char* sum : {"book", "budget", "previous"})
    {
        SCOPED_TRACE(sum);
        const std::string before = ReadAll(Path(std::string("diff-") + sum + "-before.txt"));
        EXPECT_NE(before, "");
        EXPECT_EQ(ReadAll(Path(std::string("diff-") + sum + "-after.txt")), before);
        EXPECT_EQ(before.find('#'), std::string::npos);
    }
}
