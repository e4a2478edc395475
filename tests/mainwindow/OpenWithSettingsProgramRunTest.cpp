// Arkiv › Öppna in the built program started as a user's standalone program, with a settings
// file of a real user's size (the one the first start writes, grown by the sections a year of use
// adds, the data folder, the signature and the last closing in it): the open dialog proposes the
// last closing and shows the user's signature, "Öppna" opens it (screenshot
// oppna-med-installningar-program.png), the crash copy beside the closing holds the closing's
// file byte for byte, and the settings keep what they held.

#include "../support/program/ProgramRunTest.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/os/PrivateProfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kSection = "QELM Ardeno";

class OpenWithSettingsProgram : public ProgramRunTest
{
protected:
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        if (!HasDisplay())
            GTEST_SKIP() << "no display: run under xvfb-run";
    }
    std::string Ini() const { return Path("data/QELM/QELM Ardeno/ARDENO.INI"); }
    CString Setting(const char* key) const
    {
        CString value;
        ReadProfileString(kSection, key, "", value, Ini().c_str());
        return value;
    }
};

TEST_F(OpenWithSettingsProgram, TheLastClosingOpensWithTheUsersSignatureAndItsCrashCopyIsTheClosingsFile)
{
    // The first start makes the simulation company and the settings file.
    MakeDir("sim");
    WriteFile("start.txt", "quit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("start.txt"), 120);
    const std::string closing = Path("sim/556677-8899/2012");
    ASSERT_TRUE(std::filesystem::exists(closing + "/bin/BlkData.bin"));
    ASSERT_TRUE(std::filesystem::exists(Ini()));

    // A standalone user's values, and the sections a year of use adds, to 8.4 KB.
    const std::string ownIni = Ini();
    ASSERT_TRUE(WritePrivateProfileString(kSection, "DataFiler", (Path("sim") + "/").c_str(), ownIni.c_str()));
    ASSERT_TRUE(WritePrivateProfileString(kSection, "Signatur", "BJ", ownIni.c_str()));
    ASSERT_TRUE(WritePrivateProfileString(kSection, "SenastOpenedBolag", "556677-8899", ownIni.c_str()));
    ASSERT_TRUE(WritePrivateProfileString(kSection, "SenastOpenedBokslut", "2012", ownIni.c_str()));
    for (int page = 14001; std::filesystem::file_size(ownIni) < 8400; ++page) {
        const std::string section = "Kolumner " + std::to_string(page);
        for (int column = 1; column <= 8; ++column)
            ASSERT_TRUE(WritePrivateProfileString(section.c_str(), ("Bredd" + std::to_string(column)).c_str(),
                                                  std::to_string(60 + 7 * column).c_str(), ownIni.c_str()));
    }

    const std::string shot = std::string(GetTestProgramFolder().GetString()) + "/oppna-med-installningar-program.png";
    std::remove(shot.c_str());
    const std::string title = "Testab 2012-01-01-2012-12-31 556677-8899";
    WriteFile("open.txt", "waitcontrol 1617\n"
                          "key 27\n"
                          "command 33061\n"
                          "waitcontrol 9714\n"
                          "writetext 2844 " + Path("signature.txt") + "\n"
                          "click 1000\n"
                          "waittitle " + title + "\n"
                          "screenshot " + shot + "\n"
                          "dump " + Path("dump.txt") + "\n"
                          "quit\n");
    const ScriptedRun run = RunScriptedProgram("", Path("open.txt"), 240);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("messagebox:"), std::string::npos) << run.output;
    EXPECT_EQ(ReadAll(Path("signature.txt")), "BJ");
    EXPECT_NE(ReadAll(Path("dump.txt")).find("\ntitle " + title + "\n"), std::string::npos) << ReadAll(Path("dump.txt"));
    EXPECT_TRUE(std::filesystem::exists(shot));

    // Every file of the closing's folder "bin", byte for byte.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(closing + "/bin")) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string copy = closing + "/LastFileOpened/" + entry.path().filename().string();
        ASSERT_TRUE(std::filesystem::exists(copy));
        EXPECT_TRUE(ReadAll(copy) == ReadAll(entry.path().string()));
        ++files;
    }
    EXPECT_GE(files, 4);

    EXPECT_EQ(Setting("Signatur"), "BJ");
    EXPECT_EQ(Setting("SenastOpenedBolag"), "556677-8899");
    EXPECT_EQ(Setting("SenastOpenedBokslut"), "2012");
    EXPECT_GE(std::filesystem::file_size(ownIni), 8400u);
}

} // namespace
