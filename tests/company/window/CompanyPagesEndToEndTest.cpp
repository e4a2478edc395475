// The two basic-data pages in the built program, driven by a script: a simulation start opens
// the simulation closing, a new company name goes in on "Grunduppgifter" and an address on
// "Grunduppgifter årsredovisning", the closing is saved, and the company file and the saved
// closing are read back from disk.

#include "../../support/program/ProgramRunTest.h"

#include "app/KHAppData.h"
#include "data/ActionListSection.h"
#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/NewClosing.h"
#include "platform/text/CodePage.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleTree.h"
#include "system/ReadFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The program's cp1252 texts as the script writes them (UTF-8).
const char kNewName[] = "Nya Testbolaget i G\xc3\xa4vle AB";
const char kNewNameFile[] = "Nya Testbolaget i G\xe4vle AB";
const char kAddress[] = "Storgatan 12 \xc3\xb6vre";
const char kAddressFile[] = "Storgatan 12 \xf6vre";

class CompanyPagesEndToEnd : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        if (!HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        m_company = Path("sim") + "/556677-8899";
    }
    void TearDown() override
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        ExpectNoToolkitComplaints(ReadAll(Path("output.txt")));
        ResetClosingModel();
        ProgramRunTest::TearDown();
    }

    // Starts the simulation on the test's folder with the script; it runs on while the test
    // waits. The program's output goes to output.txt.
    void Launch(const std::string& script)
    {
        // The output of the program's last run, before the next one writes over it.
        ExpectNoToolkitComplaints(ReadAll(Path("output.txt")));
        WriteFile("script.txt", script);
        m_pid = fork();
        ASSERT_GE(m_pid, 0);
        if (m_pid == 0) {
            setenv("ARDENO_TEST_SCRIPT", Path("script.txt").c_str(), 1);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            if (freopen(Path("output.txt").c_str(), "w", stderr) == nullptr || freopen(Path("output.txt").c_str(), "a", stdout) == nullptr)
                _exit(126);
            const std::string sim = Path("sim");
            execl(ARDENO_PROGRAM, ARDENO_PROGRAM, "-sim", sim.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // Waits (bounded) until the file exists or the program ended; false when it ended first
    // or the time ran out.
    bool WaitFor(const std::string& file)
    {
        for (int i = 0; i < 1200; ++i) {
            if (access(Path(file).c_str(), F_OK) == 0)
                return true;
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return access(Path(file).c_str(), F_OK) == 0;
            }
            usleep(100 * 1000);
        }
        return false;
    }

    // Waits (bounded) for the program's end; its exit code, -1 when it did not end by itself.
    int WaitForEnd()
    {
        for (int i = 0; i < 1800; ++i) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(100 * 1000);
        }
        return -1;
    }

    void Kill()
    {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    std::string Output() const { return Utf8ToAnsi(ReadAll(Path("output.txt"))).str(); }

    // The company data of the saved closing, read back with the closing reader. Its section
    // follows the actions, the schedule tree and the schedules: without their stores the
    // reader keeps the rest of the file as bytes and never reaches it.
    bool ReadSavedCompanyData(CKHAppData& company)
    {
        ResetClosingModel();
        RegisterActionListSections();
        RegisterScheduleTreeSection();
        RegisterScheduleSection();
        CKHAppData launcher;
        RegisterCompanyDataSection(&company, &launcher);
        CPReadFile file;
        bool ok = file.Open((m_company + "/2012/bin/BlkData.bin").c_str(), CFile::modeRead);
        if (ok) {
            ClosingReadParams params;
            params.file = &file;
            params.silent = true;
            ok = ReadClosingFile(params) == CLOSINGREAD_OK;
        }
        RegisterCompanyDataSection(nullptr, nullptr);
        return ok;
    }

    // A new simulation folder: a first start writes the simulation company that the later
    // starts find.
    void MakeSimulationFolder()
    {
        std::filesystem::remove_all(Path("sim"));
        MakeDir("sim");
        WriteFile("start.txt", "quit\n");
        RunScriptedProgram("-sim " + Quote(Path("sim")), Path("start.txt"), 120);
    }

    std::string m_company;
    pid_t m_pid = -1;
};

// The simulation closing opened through "Öppna bokslut...", the name typed on page 11002 and
// the address on page 11003.
std::string TypingScript()
{
    return std::string("waitcontrol 1617\n"
                       "key 27\n"
                       "command 33061\n"
                       "waitcontrol 9714\n"
                       "type 2844 TST\n"
                       "select 9714 0\n"
                       "click 1000\n"
                       "waittitle Testab 2012-01-01-2012-12-31 556677-8899\n"
                       "page 11002\n"
                       "type 2654 ") +
           kNewName +
           "\n"
           "page 11003\n"
           "type 2852 " +
           kAddress + "\ndump DUMP\n";
}

} // namespace

// Saved by the program's own save (the autosave's timer message) while the page is still shown,
// then ended by the script's hard end (no exit steps, nothing saved on the way out); saved,
// then killed, so that what the save wrote is all there is; and ended with "Avsluta" on the
// page, which the script's quit is too.
TEST_F(CompanyPagesEndToEnd, TheNewNameAndAddressReachTheCompanyFileAndTheSavedClosing)
{
    struct Case
    {
        const char* what;
        const char* ending;  // the script after the typing
        bool killed;         // ended by the test once the script reached its end
    } cases[] = {
        {"saved, then ended hard", "send 0x113 888 0\nkill\n", false},
        // "Avsluta" saves what is changed before the program ends.
        {"ended with Avsluta", "command 57665\n", false},
        {"ended with the script's quit", "quit\n", false},
        {"saved, then killed", "send 0x113 888 0\ntouch READY\nwaitfile NEVER\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSimulationFolder();
        ASSERT_EQ(ReadAll(m_company + "/BOLAG.BIN"), "#BOLAG Testab\r\n#COMPANYTYPE 1\r\n");
        std::remove(Path("ready").c_str());
        std::string script = TypingScript() + c.ending;
        for (auto [from, to] : {std::pair<std::string, std::string>{"READY", Path("ready")},
                                {"NEVER", Path("never")},
                                {"DUMP", Path("dump.txt")}})
            for (size_t at; (at = script.find(from)) != std::string::npos;)
                script.replace(at, from.size(), to);
        std::remove(Path("dump.txt").c_str());
        Launch(script);
        if (c.killed) {
            ASSERT_TRUE(WaitFor("ready")) << Output();
            Kill();
        } else {
            EXPECT_EQ(WaitForEnd(), 0) << Output();
        }
        const std::string output = Output();
        // The frame title names the company by its new name.
        const std::string dump = Utf8ToAnsi(ReadAll(Path("dump.txt"))).str();
        EXPECT_NE(dump.find(std::string("title ") + kNewNameFile + " 2012-01-01-2012-12-31 556677-8899\n"),
                  std::string::npos)
            << dump;
        // No message box on the way but the start's note on the data folder.
        int boxes = 0;
        for (size_t at = output.find("ARDENO_TEST_SCRIPT messagebox:"); at != std::string::npos;
             at = output.find("ARDENO_TEST_SCRIPT messagebox:", at + 1))
            ++boxes;
        EXPECT_EQ(boxes, 1) << output;
        EXPECT_NE(output.find("messagebox: Start utan Tovra Fennick"), std::string::npos) << output;

        EXPECT_EQ(ReadAll(m_company + "/BOLAG.BIN"), std::string("#BOLAG \"") + kNewNameFile + "\"\r\n#COMPANYTYPE 1\r\n");
        CKHAppData company;
        ASSERT_TRUE(ReadSavedCompanyData(company)) << output;
        EXPECT_EQ(std::string(company.address), kAddressFile);
        EXPECT_EQ(std::string(company.companyName), kNewNameFile);
        // The address went to the annual-report page's control, not to the basic-data page's
        // control of the same id (the income statement's heading suffix).
        EXPECT_EQ(std::string(GetBokfData().m_IncomeHeadingCurrent).find("Storgatan"), std::string::npos);
    }
}
