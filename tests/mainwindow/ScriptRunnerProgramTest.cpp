// The test-script runner's verbs in the built program reach the windows as a user does: quit
// ends through the program's own exit steps, a dialog that runs modally is the window the steps
// act in, a page's controls are reached where they lie, a page that opens a dialog of its own
// leaves the steps running, and a formatted text keeps what was typed into it.

#include "../support/program/ProgramRunTest.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <time.h>

namespace {

constexpr char kTitle[] = "Testab 2012-01-01-2012-12-31 556677-8899";
constexpr char kNote[] = "8097";        // the start page's note
constexpr char kReportText[] = "9828";  // the annual report editor's first formatted text

class ScriptRunnerProgram : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        if (!HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        // The simulation company as the program's first start makes it, its annual report too.
        MakeDir("sim");
        WriteFile("start.txt", "quit\n");
        RunScriptedProgram("-sim " + Quote(Path("sim")), Path("start.txt"), 120);
        m_closing = Path("sim/556677-8899/2012") + "/";
        ASSERT_TRUE(std::filesystem::exists(m_closing + "bin/ArDok.bin"));
    }

    // Runs the program on the closing with the script to its end (bounded); "DIR" stands for
    // the test's folder.
    ScriptedRun Run(std::string script, int seconds = 90)
    {
        for (size_t at; (at = script.find("DIR")) != std::string::npos;)
            script.replace(at, 3, Path("") + "/");
        WriteFile("script.txt", script);
        ScriptedRun run = RunScriptedProgram(Quote(m_closing), Path("script.txt"), seconds);
        run.output = Utf8ToAnsi(run.output).str();
        return run;
    }

    // The text the control shows on the page at the next start.
    std::string TextAtNextStart(const char* page, const char* control)
    {
        std::remove(Path("text.txt").c_str());
        const ScriptedRun run = Run(std::string("waittitle ") + kTitle + "\npage " + page + "\nwaitcontrol " + control +
                                    "\nwritetext " + control + " DIRtext.txt\nkill\n");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return ReadAll(Path("text.txt"));
    }

    static int Count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    std::string Dump(const char* name) { return Utf8ToAnsi(ReadAll(Path(name))).str(); }

    std::string m_closing;
};

} // namespace

// quit is Arkiv › Avsluta: what was typed is saved on the way out; kill ends without it.
TEST_F(ScriptRunnerProgram, QuitEndsThroughTheExitStepsAndKillWithoutThem)
{
    const std::string before = TextAtNextStart("10000", kNote);
    const struct
    {
        const char* ending;
        const char* note;  // the note of the next start
        const char* kept;
    } cases[] = {
        {"quit", "Inventering klar", "Inventering klar"},
        {"kill", "Avbruten anteckning", "Inventering klar"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ending);
        const ScriptedRun run = Run(std::string("waittitle ") + kTitle + "\npage 10000\ntype " + kNote + " " + c.note +
                                    "\n" + c.ending + "\n");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(TextAtNextStart("10000", kNote), c.kept);
    }
    EXPECT_NE(before, "Inventering klar");
}

// quit while a page of the new-closing guide is open cancels it; the guide's question whether
// to stop making the closing is answered once, as the user who asked to leave does, and the
// program ends with no trace of the closing that was begun.
TEST_F(ScriptRunnerProgram, QuitInTheGuideAnswersItsQuestionOnceAndEnds)
{
    const ScriptedRun run = Run("command 33062\n"
                                "waitcontrol 2889\n"
                                "click 2889\n"
                                "type 1264 559314-7282\n"
                                "type 1697 L\xc3\xb6v\xc3\xa4ngens M\xc3\xa5leri AB\n"
                                "select 2502 1\n"
                                "click 1000\n"
                                "waitcontrol 1959\n"
                                "type 1959 2013-01-01\n"
                                "type 1697 2013\n"
                                "click 1000\n"
                                "waitcontrol 2608\n"
                                "quit\n",
                                60);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "messagebox: Vill du avbryta skapandet av Bokslutet?"), 1) << run.output;
    EXPECT_FALSE(std::filesystem::exists(Path("sim/559314-7282"))) << run.output;
}

// Typed over, the formatted text shows the typed text alone, and the closing saved while the
// page is still open (the autosave's tick) holds it, as the next start shows.
TEST_F(ScriptRunnerProgram, TypingIntoAFormattedTextKeepsWhatItShows)
{
    const char typed[] = "Bolaget bedriver handel";
    const ScriptedRun run = Run(std::string("waittitle ") + kTitle + "\npage 13002\nwaitcontrol " + kReportText +
                                "\ntype " + kReportText + " " + typed + "\nwritetext " + kReportText +
                                " DIRshown.txt\nsend 0x113 888 0\nkill\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadAll(Path("shown.txt")), typed);
    EXPECT_EQ(TextAtNextStart("13002", kReportText), typed);
}

// A page that asks in a dialog of its own (the annual report page of a closing without a
// report), the dialog as the window the steps act in, a control and a button inside the page
// reached by waitcontrol and click, and the mapping dialog as the active window while it runs.
TEST_F(ScriptRunnerProgram, StepsReachModalDialogsAndTheControlsOfAPage)
{
    std::filesystem::remove(m_closing + "bin/ArDok.bin");
    const std::string shot = std::string(GetTestProgramFolder()) + "/script-runner-mapping.png";
    std::remove(shot.c_str());
    const ScriptedRun run = Run(std::string("waittitle ") + kTitle +
                                "\npage 13002\n"
                                "waittitle Skapa \xc3\xa5rsredovisning/del\xc3\xa5rsrapport\n"
                                "dump DIRasked.txt\n"
                                "click 1000\n"
                                // The standard documents the report is made of, as proposed.
                                "waittitle Skapa standarddokument\n"
                                "click 9710\n"
                                // The editor's document list, deep inside the page.
                                "waitcontrol 9724\n"
                                "dump DIRreport.txt\n"
                                // "BR-mallen" on the page: the balance-sheet template opens.
                                "click 1011\n"
                                "dump DIRtemplate.txt\n"
                                "command 32853\n"
                                "waittitle Kopplingstabell: 2012-01-01-2012-12-31 (BAS2013)\n"
                                "dialogshot " + shot + "\n"
                                "dump DIRmapping.txt\n"
                                "key 27\n"
                                "waittitle " + kTitle + "\n"
                                "quit\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(Dump("asked.txt").find("active Skapa \xe5rsredovisning/del\xe5rsrapport\n"), std::string::npos)
        << Dump("asked.txt") << run.output;
    const std::string report = Dump("report.txt");
    EXPECT_NE(report.find(std::string("active ") + kTitle + "\n"), std::string::npos) << report;
    EXPECT_NE(report.find("child \xc5rsredovisning - \xc5rsredovisning\n"), std::string::npos) << report;
    EXPECT_NE(Dump("template.txt").find("child Start - Balansr\xe4kningsmall\n"), std::string::npos) << Dump("template.txt");
    EXPECT_NE(Dump("mapping.txt").find("active Kopplingstabell: 2012-01-01-2012-12-31 (BAS2013)\n"), std::string::npos)
        << Dump("mapping.txt") << run.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// A stamp is the program's steady clock at the moment its step runs, in nanoseconds: a run
// timed between two lies within the time the test saw the program run, and a step between
// them that waits for the main window counts.
TEST_F(ScriptRunnerProgram, AStampTakesTheClockWhenItsStepRuns)
{
    const auto now = [] {
        timespec t {};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    };
    const auto stamp = [this](const char* name) {
        const std::string text = ReadAll(Path(name));
        EXPECT_EQ(text.empty() ? '\0' : text.back(), '\n') << name << ": " << text;
        return text.empty() ? -1LL : std::stoll(text);
    };
    const long long before = now();
    const ScriptedRun run = Run("stamp DIRfirst\nwaittitle " + std::string(kTitle) + "\nstamp DIRsecond\nquit\n");
    const long long after = now();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const long long first = stamp("first");
    const long long second = stamp("second");
    EXPECT_LE(before, first);
    EXPECT_LE(first, second);
    EXPECT_LE(second, after);
}
