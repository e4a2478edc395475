// The built program started on a closing whose balance-sheet template was cut, or whose folder
// lies on a read-only mount: one box names the closing, the file and what to do, the closing
// opens read-only  and the program's exit writes nothing.

#include "../support/program/ProgramRunTest.h"

#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

class DamagedClosingRun : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        ASSERT_TRUE(HasDisplay()) << "run under xvfb-run";
        WriteFile("quit.txt", "quit\n");
        RunScriptedProgram("-sim " + Quote(Path("sim")), Path("quit.txt"), 180);
        m_closing = Path("sim/556677-8899/2012");
        ASSERT_TRUE(fs::exists(m_closing + "/bin/Br.bin"));
    }
    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(m_closing))
            if (entry.is_regular_file() && entry.path().filename() != "DnLock.dat")
                files[entry.path().string()] = ReadAll(entry.path().string());
        return files;
    }
    static std::string Boxes(const std::string& output)
    {
        std::string out;
        for (size_t at = output.find("messagebox:"); at != std::string::npos; at = output.find("messagebox:", at + 1))
            out += output.substr(at, output.find('\n', at) - at) + "\n";
        return out;
    }
    std::string m_closing;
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

TEST_F(DamagedClosingRun, ACutBalanceSheetTemplateIsNamedSetAsideAndTheClosingIsReadOnly)
{
    const std::string br = m_closing + "/bin/Br.bin";
    const std::string good = ReadAll(br);
    const std::string cut = good.substr(0, good.size() / 2);
    WriteFile("sim/556677-8899/2012/bin/Br.bin", cut);
    auto before = Snapshot();
    before.erase(br);
    before[m_closing + "/bin/Br-skadad.bin"] = cut;
    WriteFile("script.txt", "screenshot " + Shot("skadad-br-skrivskyddat.png") + "\ndump " + Path("dump.txt") +
                                "\ntype 8097 ändrad\nquit\n");
    const ScriptedRun run = RunScriptedProgram(Quote(m_closing), Path("script.txt"), 300);
    const std::string boxes = Boxes(run.output);
    EXPECT_EQ(Count(boxes, "messagebox:"), 1u) << boxes;
    EXPECT_NE(boxes.find("Filen Br.bin i bokslutet " + m_closing), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("Br-skadad.bin"), std::string::npos) << boxes;
    // The whole text, as the dump keeps it.
    const std::string dump = ReadAll(Path("dump.txt"));
    EXPECT_NE(dump.find("kerhetskopia eller skicka filen till er support"), std::string::npos) << dump;
    // The status bar says it for as long as the closing is open.
    EXPECT_NE(dump.find("\npane 3 Bokslut 2012 - Skrivskyddat\n"), std::string::npos) << dump;
    EXPECT_EQ(ReadAll(m_closing + "/bin/Br-skadad.bin"), cut);
    EXPECT_FALSE(fs::exists(br));
    // Read-only: the note typed and the exit wrote nothing.
    EXPECT_EQ(Snapshot(), before);
}

// The company file of a closing saved before, deleted: one box names it and the closing before
// the company form is asked again; the closing's files stay as they were.
TEST_F(DamagedClosingRun, ADeletedCompanyFileIsNamedOnce)
{
    const std::string company = Path("sim/556677-8899/BOLAG.BIN");
    ASSERT_TRUE(fs::exists(company));
    fs::remove(company);
    const auto before = Snapshot();
    WriteFile("script.txt", "screenshot " + Shot("bolag-saknas.png") + "\nquit\n");
    const ScriptedRun run = RunScriptedProgram(Quote(m_closing), Path("script.txt"), 300);
    const std::string boxes = Boxes(run.output);
    EXPECT_EQ(Count(boxes, "BOLAG.BIN"), 1u) << run.output;
    EXPECT_NE(boxes.find("Filen BOLAG.BIN saknas"), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("bokslutet " + m_closing + "."), std::string::npos) << boxes;
    EXPECT_EQ(Snapshot(), before);
}

// A read-only bind mount of the closing's company folder, where the test may mount; else the
// case is left to the data layer's tests, which inject the same failure below the lock.
TEST_F(DamagedClosingRun, AClosingOnAReadOnlyMountOpensReadOnlyWithTheReasonOnce)
{
    const std::string company = Path("sim/556677-8899");
    const std::string mounted = Path("ro");
    fs::create_directories(mounted);
    if (mount(company.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "the test may not mount here";
    if (mount(nullptr, mounted.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        umount(mounted.c_str());
        GTEST_SKIP() << "the test may not mount read-only here";
    }
    const auto before = Snapshot();
    WriteFile("script.txt", "screenshot " + Shot("skrivskyddad-mapp.png") + "\ndump " + Path("dump.txt") +
                                "\ntype 8097 ändrad\nquit\n");
    const ScriptedRun run = RunScriptedProgram(Quote(mounted + "/2012"), Path("script.txt"), 300);
    umount(mounted.c_str());
    const std::string boxes = Boxes(run.output);
    EXPECT_EQ(Count(boxes, "messagebox:"), 1u) << boxes;
    EXPECT_NE(boxes.find("att skriva i"), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find("annan användare"), std::string::npos) << boxes;
    EXPECT_EQ(Snapshot(), before);
    const std::string dump = ReadAll(Path("dump.txt"));
    EXPECT_NE(dump.find("\npane 3 Bokslut 2012 - Skrivskyddat\n"), std::string::npos) << dump;
}

namespace {

// The program started on the simulation company, its closing damaged while it runs,
// and then opened again as a user does: Arkiv › Öppna bokslut through the display's keys, the
// open dialog's signature typed and its Öppna button clicked.
class DamagedClosingOpenRoad : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        if (!HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
        // A first start makes the closing and, as it ends, remembers it as the last one opened,
        // so that the open dialog offers it.
        WriteFile("first.txt", "escape\nquit\n");
        RunScriptedProgram("-sim", Path("first.txt"), 240);
        m_company = Path("data") + "/QELM/Ardenosdata/Ardeno/556677-8899";
        m_closing = m_company + "/2012";
        ASSERT_TRUE(fs::exists(m_closing + "/bin/BlkData.bin"));
        fs::copy(m_company, Path("pristine"), fs::copy_options::recursive);
    }
    void TearDown() override
    {
        KillStartedProgram(m_pid);
        ProgramRunTest::TearDown();
    }

    std::map<std::string, std::string> Snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(m_company))
            if (entry.is_regular_file() && entry.path().filename() != "DnLock.dat")
                files[fs::relative(entry.path(), m_company).string()] = ReadAll(entry.path().string());
        return files;
    }

    // Runs the road with the damage made once the program shows the closing; the dump after
    // the open.
    std::string OpenDamaged(const std::function<void()>& damage, const std::string& shot)
    {
        std::error_code ignored;
        fs::remove_all(m_company, ignored);
        fs::copy(Path("pristine"), m_company, fs::copy_options::recursive);
        std::remove(Path("ready").c_str());
        std::remove(Path("damaged").c_str());
        std::remove(Path("dump.txt").c_str());
        // The answers: the box about the damage, then "Nej" to the crash copy a refused closing
        // file is offered.
        // The welcome dialog of a simulation start is closed first, as a user closes it.
        WriteFile("script.txt", "waitcontrol 1617\nkey 27\ntouch " + Path("ready") + "\nwaitfile " + Path("damaged") +
                                    "\npresskey alt+a\npresskey down\npresskey enter\nwaittitle " +
                                    Utf8(u8"Öppna bokslut") + "\nwaitcontrol 9714\ntype 2844 AB\nselect 9714 0\ndialogshot " + Shot(shot.c_str()) +
                                    "\nanswer 1\nanswer 2\nclick 1000\ndump " + Path("dump.txt") + "\nquit\n");
        m_pid = fork();
        if (m_pid == 0) {
            setenv("ARDENO_TEST_SCRIPT", Path("script.txt").c_str(), 1);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            if (freopen(Path("output.txt").c_str(), "w", stderr) == nullptr)
                _exit(126);
            // The simulation start: the open dialog offers its company.
            execl(ARDENO_PROGRAM, ARDENO_PROGRAM, "-sim", static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 240000 && access(Path("ready").c_str(), F_OK) != 0; ++i)
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                break;
            }
            else
                usleep(1000);
        EXPECT_GT(m_pid, 0) << ReadAll(Path("output.txt"));
        damage();
        m_damaged = Snapshot();
        WriteFile("damaged", "");
        int status = 0;
        if (m_pid > 0)
            waitpid(m_pid, &status, 0);
        m_pid = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(Path("output.txt"));
        return ReadAll(Path("dump.txt"));
    }

    static std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

    std::string m_company, m_closing;
    std::map<std::string, std::string> m_damaged; // the files as the damage left them
    pid_t m_pid = -1;
};

// The message boxes the program's output shows, each with its whole text (up to the next line
// of the script runner).
std::vector<std::string> OutputBoxes(const std::string& output)
{
    const std::string marker = "ARDENO_TEST_SCRIPT messagebox: ";
    std::vector<std::string> boxes;
    for (size_t at = output.find(marker); at != std::string::npos;) {
        const size_t start = at + marker.size();
        const size_t next = output.find("ARDENO_TEST_SCRIPT", start);
        boxes.push_back(output.substr(start, next == std::string::npos ? std::string::npos : next - start));
        at = next == std::string::npos ? next : output.find(marker, next);
    }
    return boxes;
}

} // namespace

TEST_F(DamagedClosingOpenRoad, EachKindOfDamageIsNamedOnceAndNothingOnTheDiskChanges)
{
    auto rewrite = [](const std::string& path, const std::function<void(std::string&)>& change) {
        std::string bytes = ReadAll(path);
        change(bytes);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    };
    struct Case
    {
        const char* what;
        const char* file;     // below the company folder
        const char* keptAs;   // the name it is set aside under, "" when it stays or is missing
        std::function<void(std::string&)> change; // null: deleted
        const char* says;
    };
    const Case cases[] = {
        {"cut in half", "2012/bin/Br.bin", "2012/bin/Br-skadad.bin", [](std::string& b) { b.resize(b.size() / 2); },
         "Filen Br.bin i bokslutet"},
        {"short by one byte", "2012/bin/Rr.bin", "2012/bin/Rr-skadad.bin", [](std::string& b) { b.pop_back(); },
         "Filen Rr.bin i bokslutet"},
        {"empty", "2012/bin/BlkData.bin", "", [](std::string& b) { b.clear(); }, "Filen BlkData.bin i bokslutet"},
        {"zeroed in the middle", "2012/bin/BlkData.bin", "",
         [](std::string& b) { std::fill_n(b.begin() + static_cast<long>(b.size() / 3), b.size() / 3, '\0'); },
         "Filen BlkData.bin i bokslutet"},
        // From the chart's account count on: the first account, 1220, follows the count.
        {"4 KB zeroed over the chart's account count", "2012/bin/BlkData.bin", "",
         [](std::string& b) {
             const size_t first = b.find(std::string("\xC4\x04\0\0\x17\0", 6) + "Inventarier och verktyg");
             if (first == std::string::npos || first < 4) {
                 ADD_FAILURE() << "no account 1220 in the chart";
                 return;
             }
             std::fill_n(b.begin() + static_cast<long>(first - 4), std::min<size_t>(4096, b.size() - first + 4), '\0');
         },
         "Filen BlkData.bin i bokslutet"},
        {"deleted", "2012/bin/Rr.bin", "", nullptr, "Filen Rr.bin saknas i bokslutet"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = m_company + "/" + c.file;
        const std::string dump = OpenDamaged(
            [&] {
                if (c.change)
                    rewrite(path, c.change);
                else
                    fs::remove(path);
            },
            ("skadad-oppna-" + std::to_string(++n) + ".png").c_str());
        // The boxes after the start's own note, each with its whole text.
        std::vector<std::string> boxes = OutputBoxes(ReadAll(Path("output.txt")));
        boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                                   [](const std::string& b) { return b.rfind("Start utan", 0) == 0; }),
                    boxes.end());
        ASSERT_EQ(boxes.size(), 1u) << ReadAll(Path("output.txt"));
        EXPECT_NE(boxes[0].find(c.says), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(m_closing), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("kerhetskopia"), std::string::npos) << boxes[0];
        EXPECT_EQ(boxes[0].find("annan anv"), std::string::npos) << boxes[0];
        (void)dump;
        // What the damage left is on the disk as it was, the damaged file under its new name.
        std::map<std::string, std::string> expected = m_damaged;
        if (*c.keptAs) {
            expected[c.keptAs] = expected[c.file];
            expected.erase(c.file);
        }
        std::map<std::string, std::string> found = Snapshot();
        EXPECT_TRUE(found == expected) << "the files changed";
        for (const auto& [name, bytes] : expected)
            if (found.count(name) == 0 || found[name] != bytes)
                ADD_FAILURE() << name << " changed or went";
        for (const auto& [name, bytes] : found)
            if (expected.count(name) == 0)
                ADD_FAILURE() << name << " is new";
    }
}

// A disk that is full when the autosave writes the note just typed: one box names the closing,
// the file and the full disk; the closing's files are as before and no temporary file is left.
TEST_F(DamagedClosingRun, AFullDiskAtTheAutosaveSaysSoOnceAndLeavesTheFiles)
{
    auto binFiles = [this] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(m_closing + "/bin"))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = ReadAll(entry.path().string());
        return files;
    };
    const auto before = binFiles();
    WriteFile("script.txt", "page 10000\ntype 8097 Fullt\ndiskroom 0\nsend 0x113 888 0\nscreenshot " +
                                Shot("full-disk.png") + "\ndiskroom -1\ndump " + Path("dump.txt") + "\nkill\n");
    const ScriptedRun run = RunScriptedProgram(Quote(m_closing), Path("script.txt"), 300);
    const std::string boxes = Boxes(run.output);
    EXPECT_EQ(Count(boxes, "messagebox:"), 1u) << run.output;
    EXPECT_NE(boxes.find("kunde inte sparas helt: filen BlkData.bin kunde inte skrivas eftersom disken"),
              std::string::npos)
        << boxes;
    EXPECT_NE(boxes.find(m_closing), std::string::npos) << boxes;
    EXPECT_EQ(binFiles(), before);
    // A save that failed leaves the closing writable, and the status bar names only the closing.
    const std::string dump = ReadAll(Path("dump.txt"));
    EXPECT_NE(dump.find("\npane 3 Bokslut 2012\n"), std::string::npos) << dump;
}
