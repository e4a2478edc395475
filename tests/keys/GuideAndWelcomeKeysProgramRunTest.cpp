// The built program driven by keys through the display as a new user gives them: the new-closing
// guide's pages answer their own Alt letters (Nästa on the chart's source, Bläddra on the SIE
// file's page with the keyboard in the file list), and the welcome dialog's link to the last
// closing follows Enter and Space and names the company.

#include "../support/program/ProgramRunTest.h"
#include "KeysProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The title of the window input goes to, from a "windows" answer.
std::string InputTitle(const std::string& windows)
{
    std::stringstream lines(windows);
    for (std::string line; std::getline(lines, line);)
    {
        std::stringstream fields(line);
        std::string word, x, y, w, h, modal, input, title;
        fields >> word >> x >> y >> w >> h >> modal >> input;
        std::getline(fields >> std::ws, title);
        if (input == "1")
            return title;
    }
    return "";
}

// A SIE file of one account, all the file page of the guide needs to list it.
constexpr char kSieFile[] = "#FLAGGA 0\r\n#PROGRAM \"Test\" 1\r\n#FORMAT PC8\r\n#SIETYP 4\r\n#FNAMN \"Tangentab\"\r\n"
                            "#ORGNR 559900-0017\r\n#RAR 0 20130101 20131231\r\n#KPTYP BAS2013\r\n"
                            "#KONTO 1930 \"Bank\"\r\n#IB 0 1930 1000.00\r\n#UB 0 1930 1000.00\r\n";

class GuideAndWelcomeKeys : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        ASSERT_TRUE(HasDisplay()) << "run under xvfb-run";
    }

    ScriptedRun Run(const std::string& args, const std::string& script)
    {
        WriteFile("script.txt", script);
        return RunScriptedProgram(args, Path("script.txt"), 300);
    }
};

} // namespace

// The guide from the start without a closing, up to its chart's source ("steg 2"): Alt+N there
// goes on to the SIE file's page as Nästa does. On that page the keyboard is in the file list,
// and Alt+B opens the folder chooser of "Bläddra ...", never the list's column search; the
// chooser's Escape closes only the chooser: the guide's page stays, without its question whether
// to give up the new closing (asked once, at the end).
TEST_F(GuideAndWelcomeKeys, TheGuidesPagesAnswerTheirAltLettersFromTheFileList)
{
    StartSimulationWithSieFile("tangent.se", kSieFile);
    const std::string toSource = std::string("waitcontrol 1617\nkey 27\ncommand 33062\nwaitcontrol 2889\nclick 2889\n") +
                                 "type 1264 559900-0017\ntype 1697 Tangentab\nselect 2502 1\nclick 1000\n"
                                 "waitcontrol 1959\ntype 1959 2013-01-01\ntype 1697 2013\nclick 1000\n"
                                 "waitcontrol 2608\nclick 2608\n";
    const std::string filePage = Utf8(u8"Nytt Bokslut - steg 3: Välj SIE-fil");
    auto windows = [&](const std::string& name) { return "windows " + Path(name) + "\n"; };
    const std::string script = toSource + "presskey alt+n\nwaittitle " + filePage + "\n" + windows("files.txt") +
                               "focus " + Path("focus.txt") + "\npresskey alt+b\nwaittitle " + Utf8(u8"Välj mapp") + "\n" +
                               windows("browse.txt") + "desktopshot " + Shot("guide-alt-b-bladdra.png") +
                               "\npresskey escape\nwaittitle " + filePage + "\n" + windows("after.txt") + "quit\n";
    const ScriptedRun run = Run("-sim " + Quote(Path("sim")), script);
    EXPECT_EQ(FaultLines(run.output), "") << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(InputTitle(ReadAll(Path("files.txt"))), filePage) << ReadAll(Path("files.txt"));
    EXPECT_EQ(ReadAll(Path("focus.txt")), "9714\n") << "the keyboard is not in the file list";
    const std::string browse = ReadAll(Path("browse.txt"));
    EXPECT_EQ(InputTitle(browse), Utf8(u8"Välj mapp")) << browse;
    EXPECT_FALSE(Has(browse, Utf8(u8"Sök på kolumn"))) << browse;
    EXPECT_EQ(InputTitle(ReadAll(Path("after.txt"))), filePage) << ReadAll(Path("after.txt"));
    size_t asked = 0;
    for (size_t at = 0; (at = run.output.find(Utf8(u8"messagebox: Vill du avbryta skapandet av Bokslutet?"), at)) !=
                        std::string::npos;
         ++at)
        ++asked;
    EXPECT_EQ(asked, 1u) << run.output;
}

// The welcome dialog of a start without a closing, the last closing remembered: its link names
// the company by its name and the closing, and has the keyboard; Enter and Space on it open that
// closing, and Alt+Ö presses "Öppna ...".
TEST_F(GuideAndWelcomeKeys, TheWelcomeDialogsLinkFollowsEnterAndSpaceAndAltOOpens)
{
    WriteFile("quit.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    for (const char* dir : {"data/QELM/QELMData", "data/QELM/QELMData/Ardeno"})
        MakeDir(dir);
    ASSERT_EQ(Shell("cp -r " + Quote(Path("sim/556677-8899")) + " " + Quote(Path("data/QELM/QELMData/Ardeno")) +
                    " && echo ok"),
              "ok");
    const std::string settingsPath = "data/QELM/QELM Ardeno/ARDENO.INI";
    std::string settings = ReadAll(Path(settingsPath));
    const size_t section = settings.find("[QELM Ardeno]");
    ASSERT_NE(section, std::string::npos) << settings;
    settings.insert(settings.find('\n', section) + 1, "SenastOpenedBolag=556677-8899\r\nSenastOpenedBokslut=2012\r\nSignatur=AB\r\n");
    WriteFile(settingsPath, settings);

    struct Case
    {
        const char* name;
        std::string keys;
        std::string title;  // of the window that comes
        const char* shot;
    };
    const Case cases[] = {
        {"Enter", "presskey enter\n", kClosingTitle, "welcome-link-enter.png"},
        {"Space", "presskey space\n", kClosingTitle, "welcome-link-space.png"},
        {"Alt+Ö", Utf8(u8"presskey alt+ö\n"), Utf8(u8"Öppna bokslut"), "welcome-alt-o.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ScriptedRun run = Run("", "waitcontrol 1617\nwritetext 8097 " + Path("link.txt") + "\n" + c.keys +
                                            "waittitle " + c.title + "\nwindows " + Path("windows.txt") +
                                            "\ndesktopshot " + Shot(c.shot) + "\npresskey escape\nquit\n");
        EXPECT_EQ(FaultLines(run.output), "") << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::string link = ReadAll(Path("link.txt"));
        EXPECT_TRUE(Has(link, Utf8(u8"Öppna senast sparade bokslut: Företag Testab, Bokslut 2012"))) << link;
        EXPECT_FALSE(Has(link, "556677-8899")) << link;
        EXPECT_EQ(InputTitle(ReadAll(Path("windows.txt"))), c.title) << ReadAll(Path("windows.txt"));
    }
}
