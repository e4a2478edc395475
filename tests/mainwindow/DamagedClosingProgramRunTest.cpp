// The built program started on a closing whose balance-sheet template was cut, or whose folder
// lies on a read-only mount: one box names the closing, the file and what to do, the closing
// opens read-only  and the program's exit writes nothing.

#include "../support/program/ProgramRunTest.h"

#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <sys/mount.h>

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
    EXPECT_EQ(ReadAll(m_closing + "/bin/Br-skadad.bin"), cut);
    EXPECT_FALSE(fs::exists(br));
    // Read-only: the note typed and the exit wrote nothing.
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
}
