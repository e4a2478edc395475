// The built program driven by keys through the display as a user gives them: the company list
// of "Öppna bokslut" stepped through and taken or left with the keyboard, and a page's own
// Alt letters against the menu bar's.

#include "../support/program/ProgramRunTest.h"
#include "KeysProgramRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The fifth field of a "rect" answer: 1 when the control is enabled.
std::string EnabledOf(const std::string& rect)
{
    std::stringstream fields(rect);
    std::string x, y, w, h, enabled;
    fields >> x >> y >> w >> h >> enabled;
    return enabled;
}

// The rows of a "rows" answer as "TEXT SELECTED" lines.
std::string RowsOf(const std::string& rows)
{
    std::stringstream lines(rows);
    std::string out;
    for (std::string line; std::getline(lines, line);)
    {
        std::stringstream fields(line);
        std::string index, x, y, w, h, selected, text;
        fields >> index >> x >> y >> w >> h >> selected;
        std::getline(fields >> std::ws, text);
        out += text + " " + selected + "\n";
    }
    return out;
}

class ListAndPageKeys : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        ASSERT_TRUE(HasDisplay()) << "run under xvfb-run";
        WriteFile("quit.txt", "quit\n");
        RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    }

    // The program's own data folder with two companies: the simulation company and a copy of
    // it under another name and number, each with its closing 2012.
    std::string MakeTwoCompanies()
    {
        const std::string root = "data/QELM/QELMData/Ardeno";
        for (const char* dir : {"data/QELM", "data/QELM/QELMData", "data/QELM/QELMData/Ardeno"})
            MakeDir(dir);
        EXPECT_EQ(Shell("cp -r " + Quote(Path("sim/556677-8899")) + " " + Quote(Path(root)) + " && cp -r " +
                        Quote(Path("sim/556677-8899")) + " " + Quote(Path(root + "/111111-1111")) + " && echo ok"),
                  "ok");
        WriteFile(root + "/111111-1111/BOLAG.BIN", "#BOLAG Nystart\r\n#COMPANYTYPE 1\r\n");
        return Path(root + "/556677-8899/2012");
    }

    ScriptedRun Run(const std::string& closing, const std::string& script)
    {
        WriteFile("script.txt", script);
        return RunScriptedProgram(Quote(closing), Path("script.txt"), 300);
    }
};

} // namespace

// "Öppna bokslut" over the closing, the keyboard in the company field (Tab from the signature):
// Down opens the list, each further Down and Up steps to a row and shows it in the field.
// Return takes the row the keys stepped to and the field's company shows its closing "2012"
// chosen, so that Öppna can be pressed. Escape after stepping gives the field back the company
// it showed when the list opened, with its closing still chosen. The list's order is the
// folder's, so the cases compare the rows with each other, never with a fixed order.
TEST_F(ListAndPageKeys, TheCompanyListOfTheOpenDialogStepsTakesAndLeavesByTheKeyboard)
{
    const std::string closing = MakeTwoCompanies();
    const std::string nystart = "Nystart (111111-1111)";
    const std::string testab = "Testab (556677-8899)";
    const std::string open = std::string("waittitle ") + kClosingTitle + "\ncommand 33061\nwaittitle " +
                             Utf8(u8"Öppna bokslut") + "\npresskey tab\npresskey down\n";
    auto field = [&](const std::string& name) { return "writetext 2654 " + Path(name) + "\n"; };
    auto after = [&](const std::string& shot) {
        return field("field.txt") + "rows 9714 " + Path("closings.txt") + "\nrect 1000 " + Path("open.txt") +
               "\npopups " + Path("popups.txt") + "\ndesktopshot " + Shot(shot) + "\nquit\n";
    };

    {
        SCOPED_TRACE("Up and Return");
        const ScriptedRun run = Run(closing, open + "presskey down\n" + field("first.txt") + "presskey down\n" +
                                                 field("second.txt") + "presskey up\n" + field("back.txt") +
                                                 "presskey enter\n" + after("oppna-bokslut-upp-retur.png"));
        EXPECT_EQ(FaultLines(run.output), "") << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::string first = ReadAll(Path("first.txt"));
        const std::string second = ReadAll(Path("second.txt"));
        EXPECT_TRUE((first == nystart && second == testab) || (first == testab && second == nystart))
            << first << " / " << second;
        EXPECT_EQ(ReadAll(Path("back.txt")), first);
        EXPECT_EQ(ReadAll(Path("field.txt")), first);
        EXPECT_EQ(RowsOf(ReadAll(Path("closings.txt"))), "2012 1\n");
        EXPECT_EQ(EnabledOf(ReadAll(Path("open.txt"))), "1") << ReadAll(Path("open.txt"));
        EXPECT_EQ(ReadAll(Path("popups.txt")), "");
    }
    {
        SCOPED_TRACE("Escape after stepping");
        // The first row taken with Return (the keyboard goes on to the closings), back into the
        // field, the list opened again and stepped on to the other company, then Escape.
        const ScriptedRun run =
            Run(closing, open + "presskey down\npresskey enter\n" + field("taken.txt") +
                             "presskey shift+tab\npresskey down\npresskey down\n" + field("stepped.txt") +
                             "presskey escape\n" + after("oppna-bokslut-escape.png"));
        EXPECT_EQ(FaultLines(run.output), "") << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::string taken = ReadAll(Path("taken.txt"));
        ASSERT_TRUE(taken == nystart || taken == testab) << taken;
        EXPECT_EQ(ReadAll(Path("stepped.txt")), taken == nystart ? testab : nystart);
        EXPECT_EQ(ReadAll(Path("field.txt")), taken);
        EXPECT_EQ(RowsOf(ReadAll(Path("closings.txt"))), "2012 1\n");
        // The dialog is still there, Öppna enabled.
        EXPECT_EQ(EnabledOf(ReadAll(Path("open.txt"))), "1") << ReadAll(Path("open.txt"));
        EXPECT_EQ(ReadAll(Path("popups.txt")), "");
    }
}

// Alt and a letter on a page: the page's own button that marks the letter is pressed, and the
// menu bar's letter (Ar&beta med) waits for pages without one. On "Bokslutstransaktioner" of the
// simulation closing, whose result is booked, "&Boka årets resultat" answers with its message;
// on "Bilagor" Alt+B drops the menu "Arbeta med" down (a popup of the program's own).
TEST_F(ListAndPageKeys, APagesOwnAltLetterWinsOverTheMenuBars)
{
    struct Case
    {
        const char* name;
        const char* page;
        const char* keys;
        std::string message;  // the message box the key brings, empty for none
        bool menu;            // a menu drops down
        const char* shot;
    };
    const Case cases[] = {
        {"Boka årets resultat", "12003", "presskey alt+b\n", Utf8(u8"messagebox Årets resultat är redan bokat."), false,
         "alt-b-bokslutstransaktioner.png"},
        {"the menu elsewhere", "12002", "presskey alt+b\n", "", true, "alt-b-bilagor.png"},
    };
    const std::string closing = Path("sim/556677-8899/2012");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ScriptedRun run =
            Run(closing, std::string("waittitle ") + kClosingTitle + "\npage " + c.page + "\n" + c.keys + "popups " +
                             Path("popups.txt") + "\ndesktopshot " + Shot(c.shot) + "\ndump " + Path("dump.txt") +
                             "\npresskey escape\nquit\n");
        EXPECT_EQ(FaultLines(run.output), "") << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::string dump = ReadAll(Path("dump.txt"));
        if (c.message.empty())
            EXPECT_EQ(dump.find("\nmessagebox "), std::string::npos) << dump;
        else
            EXPECT_NE(dump.find("\n" + c.message + "\n"), std::string::npos) << dump;
        EXPECT_EQ(ReadAll(Path("popups.txt")).empty(), !c.menu) << ReadAll(Path("popups.txt"));
    }
}

// The navigator as the window's other pane, reached from "Grunduppgifter årsredovisning" by the
// keyboard alone: F6 and Shift+F6 move the keyboard into the navigator's tree (control 1415)
// and back to the field the page had it in (2852, its first field, reached by Tab);
// Shift+Tab before the page's first field and Tab past its last go to the navigator, and Tab
// and Shift+Tab there come back to the page's first and last field. Down in the navigator
// only marks the next item: the page stays.
TEST_F(ListAndPageKeys, F6AndTabReachTheNavigatorAndComeBackToThePage)
{
    constexpr char kTree[] = "1415";
    constexpr char kFirstField[] = "2852";
    struct Step
    {
        const char* keys;
        const char* focus;  // the control with the keyboard after them; empty: a page field
    };
    const Step steps[] = {
        {"tab", kFirstField},     {"f6", kTree},        {"down", kTree},       {"f6", kFirstField},
        {"shift+f6", kTree},      {"shift+f6", kFirstField}, {"shift+tab", kTree}, {"tab", kFirstField},
        {"shift+tab", kTree},     {"shift+tab", ""},    {"tab", kTree},
    };
    std::string script = std::string("waittitle ") + kClosingTitle + "\npage 11003\n";
    int i = 0;
    for (const Step& s : steps)
    {
        script += std::string("presskey ") + s.keys + "\nfocus " + Path("focus-" + std::to_string(++i) + ".txt") + "\n";
        if (i == 3)
            script += "desktopshot " + Shot("f6-navigator.png") + "\n";
    }
    script += "dump " + Path("dump.txt") + "\nquit\n";
    const ScriptedRun run = Run(Path("sim/556677-8899/2012"), script);
    EXPECT_EQ(FaultLines(run.output), "") << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    i = 0;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(std::string("step ") + std::to_string(++i) + ": " + s.keys);
        std::string focus = ReadAll(Path("focus-" + std::to_string(i) + ".txt"));
        if (!focus.empty() && focus.back() == '\n')
            focus.pop_back();
        if (*s.focus)
            EXPECT_EQ(focus, s.focus);
        else
        {
            // The page's last field: a control of the page, neither the tree nor the first field.
            EXPECT_NE(focus, "");
            EXPECT_NE(focus, "0");
            EXPECT_NE(focus, kTree);
            EXPECT_NE(focus, kFirstField);
        }
    }
    const std::string dump = ReadAll(Path("dump.txt"));
    EXPECT_NE(dump.find(Utf8(u8"\nactivechild Start - Grunduppgifter årsredovisning\n")), std::string::npos) << dump;
}
