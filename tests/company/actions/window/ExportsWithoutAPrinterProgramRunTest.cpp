// The built program on the simulation company on a desktop without a print queue (the toolkit
// offers only "Print to File"): "&Export till Tovra Bendor/Lumaro/Crelis..." (33067), its twin
// 33090 and the button "Export till Tovra Bendor/Tovra Lumaro/Tovra Crelis ..." of "Lås &
// Exportera" each write the export document where the user saves it, well formed and with the
// closing's balances, and no export asks for a printer.

#include "../../../support/exports/ExportDocumentCheck.h"
#include "../../../support/program/ProgramRunTest.h"

#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class ExportsWithoutAPrinter : public ProgramRunTest
{
};

} // namespace

TEST_F(ExportsWithoutAPrinter, EachExportWritesTheClosingsBalances)
{
    ASSERT_TRUE(HasDisplay()) << "run under xvfb-run";
    // Only the toolkit's file printer, which is no printer: the machine has no print queue.
    std::filesystem::create_directories(Path("config/gtk-3.0"));
    WriteFile("config/gtk-3.0/settings.ini", "[Settings]\ngtk-print-backends=file\n");
    WriteFile("quit.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
    ASSERT_TRUE(std::filesystem::exists(Path("sim/556677-8899/2012/bin/BlkData.bin")));
    // The save dialog proposes its name in the SIE folder with the name selected up to the
    // extension: a letter typed replaces it, so each export has a file of its own.
    const std::string sie = Path("data/QELM/QELM Ardeno/2013/SIE") + "/";
    const std::string script = "waittitle Testab 2012-01-01-2012-12-31 556677-8899\n"
                               "command 33067\n"
                               "presskey a\n"
                               "presskey enter\n"
                               "waitfile " + sie + "a.xml\n"
                               "command 33090\n"
                               "presskey b\n"
                               "presskey enter\n"
                               "waitfile " + sie + "b.xml\n"
                               "page 14003\n"
                               "click 2738\n"
                               "presskey c\n"
                               "presskey enter\n"
                               "waitfile " + sie + "c.xml\n"
                               "dump " + Path("dump.txt") + "\n"
                               "quit\n";
    WriteFile("script.txt", script);
    const ScriptedRun run = RunScriptedProgram(Quote(Path("sim/556677-8899/2012")), Path("script.txt"), 180);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string dump = Utf8ToAnsi(ReadAll(Path("dump.txt"))).str();
    // The two menu commands tell that they are done; the page's button goes back to its page.
    EXPECT_NE(dump.find("messagebox Exporten är klar\nmessagebox Exporten är klar\n"), std::string::npos)
        << dump << run.output;
    EXPECT_EQ(dump.find("skrivare"), std::string::npos) << dump;
    for (const char* name : {"a.xml", "b.xml", "c.xml"}) {
        ASSERT_TRUE(std::filesystem::is_regular_file(sie + name)) << name << "\n" << run.output;
        exportcheck::ExpectTheClosingsBalances(sie + name);
    }
    // The work files went with each export.
    EXPECT_TRUE(std::filesystem::is_empty(Path("data/QELM/QELM Ardeno/2013/SIE-Lager")));
}
