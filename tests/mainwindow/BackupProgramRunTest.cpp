// Arkiv › Säkerhetskopiering through the built program, as a user reaches it: the menus by their
// keys, the dialogs' buttons by the mouse, the desktop's file chooser by the keyboard, under a
// window manager (xdotool through the display), the probe reading the program's state back.
//
// Each case backs up, then damages the closing and restores the backup: the restored files are
// the ones backed up, byte for byte, and the closing that was open is open again afterwards.

#include "ProbedProgramRun.h"

#include <map>
#include <set>

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

constexpr char kSimulationTitle[] = "Testab 2012-01-01-2012-12-31 556677-8899";
// The shared SIE file's company, as the guide makes it from the file's own number and name.
constexpr char kSieFile[] = "aspudden.se";
constexpr char kSieOrgNo[] = "556589-0125";
constexpr char kSieTitle[] = "Aspuddens Livs AB 2013-01-01-2013-12-31 556589-0125";

struct BackupCase
{
    const char* name;
    // The closing the program starts on, below "sim" (empty: a fresh start of the simulation,
    // with no closing open).
    const char* closing;
    const char* title;  // the main window's title with that closing open
    // The companies in the backup's list as it opens, one row each, and whether a row is chosen.
    std::vector<std::string> rows;
    std::vector<bool> chosen;
};

const BackupCase kCases[] = {
    {"SimulationClosingOpen", "556677-8899/2012", kSimulationTitle,
     {"Aspuddens Livs AB 556589-0125", "Testab 556677-8899"}, {false, true}},
    {"SieCompanyClosingOpen", "556589-0125/2013", kSieTitle,
     {"Aspuddens Livs AB 556589-0125", "Testab 556677-8899"}, {true, false}},
    {"FreshStartBothCompanies", "", "Tovra Ardeno",
     {"Aspuddens Livs AB 556589-0125", "Testab 556677-8899"}, {false, false}},
};

void PrintTo(const BackupCase& c, std::ostream* os) { *os << c.name; }

class BackupRoad : public ProbedProgramRun, public ::testing::WithParamInterface<BackupCase>
{
protected:
    void SetUp() override
    {
        ProbedProgramRun::SetUp();
        if (IsSkipped())
            return;
        MakeCompanies();
    }

    // The simulation company, and beside it a company the new-closing guide makes from the
    // shared SIE file, both in the folder "sim".
    void MakeCompanies()
    {
        StartSimulationWithSieFile(kSieFile, ReadAll(std::string(ARDENO_FIXTURES) + "/acceptance/companies/" + kSieFile));
        const std::string script = std::string("waitcontrol 1617\nkey 27\ncommand 33062\nwaitcontrol 2889\nclick 2889\n") +
                                   "type 1264 " + kSieOrgNo + "\ntype 1697 Aspuddens Livs AB\nselect 2502 1\n"
                                   "click 1000\nwaitcontrol 1959\ntype 1959 2013-01-01\ntype 1697 2013\nclick 1000\n"
                                   "waitcontrol 2608\nclick 2608\nclick 1000\nwaitcontrol 9714\nselect 9714 0\n"
                                   "click 1000\nwaitcontrol 2659\nclick 1000\n"
                                   "waittitle Nytt Bokslut - steg 5: Kopplingstabell\nclick 1000\n"
                                   "waittitle " + kSieTitle + "\nquit\n";
        WriteFile("guide.txt", script);
        RunScriptedProgram("-sim " + Quote(Path("sim")), Path("guide.txt"), 300);
        ASSERT_TRUE(std::ifstream(Path("sim/") + kSieOrgNo + "/2013/BIN/BlkData.bin").good())
            << "the guide made no closing of the SIE file";
    }

    // Every file below the folder of "sim" with its bytes.
    std::map<std::string, std::string> Tree(const std::string& rel) const
    {
        std::map<std::string, std::string> tree;
        for (const std::string& file : FilesBelow(rel, false))
            tree[file] = ReadAll(Path(rel + "/" + file));
        return tree;
    }

};

TEST_P(BackupRoad, TheBackupRestoresByteForByteAndTheOpenClosingOpensAgain)
{
    const BackupCase& c = GetParam();
    const bool fresh = std::string(c.closing).empty();
    MakeDir("backups");
    // The companies the backup is to hold: the open closing's company, or all of them.
    const std::string kept = fresh ? "sim" : "sim/" + std::string(c.closing).substr(0, 11);
    if (fresh)
        ASSERT_TRUE(Launch({"-sim", Path("sim")})) << "no window manager could be started";
    else
        ASSERT_TRUE(Launch({Path("sim/") + c.closing})) << "no window manager could be started";
    if (fresh)
    {
        // "Start utan Tovra Fennick ...", then the welcome dialog, left with Escape.
        ASSERT_EQ(WaitForActiveWindow("Tovra Ardeno", 180), "Tovra Ardeno");
        Press("Return");
        ASSERT_EQ(WaitForActiveWindow(Utf8(u8"Tovra Ardeno Välkommen")), Utf8(u8"Tovra Ardeno Välkommen"));
        Press("Escape");
    }
    ASSERT_EQ(WaitForActiveWindow(c.title, 180), c.title);

    // The list, then Avbryt: nothing is written, and the closing is open again.
    ASSERT_TRUE(BackupMenu("s"));
    ASSERT_EQ(WaitForActiveWindow(Utf8(u8"Säkerhetskopiering")), Utf8(u8"Säkerhetskopiering"));
    std::stringstream rows(Ask("rows", "2900"));
    std::vector<std::string> texts;
    std::vector<bool> chosen;
    for (std::string line; std::getline(rows, line);)
    {
        std::stringstream fields(line);
        int index, x, y, w, h, selected;
        fields >> index >> x >> y >> w >> h >> selected;
        std::string text;
        std::getline(fields >> std::ws, text);
        texts.push_back(text);
        chosen.push_back(selected != 0);
    }
    EXPECT_EQ(texts, c.rows);
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_TRUE(Screenshot(std::string("backup-list-") + c.name + ".png"));
    ASSERT_TRUE(ClickControl(2));
    EXPECT_EQ(WaitForActiveWindow(c.title), c.title) << ReadAll(Path("output.txt"));

    // The backup: with no company chosen, "Alla" chooses every one.
    ASSERT_TRUE(BackupMenu("s"));
    ASSERT_EQ(WaitForActiveWindow(Utf8(u8"Säkerhetskopiering")), Utf8(u8"Säkerhetskopiering"));
    if (fresh)
        ASSERT_TRUE(ClickControl(9528));
    ASSERT_TRUE(ClickControl(1000));
    // The folder dialog: "Säkerhetskopiera till:" the test's folder, then OK.
    ASSERT_TRUE(WaitFor([&] { return !Ask("rect", "9029").empty(); }));
    ASSERT_TRUE(ClickControl(9029));
    Press("ctrl+a");
    Shell("xdotool type --delay 20 " + Quote(Path("backups") + "/"));
    // The closing is closed while the backup runs: what is on the disk now is what it copies.
    const std::map<std::string, std::string> before = Tree(kept);
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(ClickControl(9012));
    ASSERT_TRUE(WaitForMessage(Utf8(u8"Säkerhetskopieringen är klar.")));
    Press("Return");
    EXPECT_EQ(WaitForActiveWindow(c.title), c.title);
    const std::set<std::string> written = FilesBelow("backups", false);
    ASSERT_EQ(written.size(), 1u);
    const std::string container = Path("backups/") + *written.begin();

    // The restore: every company and closing of the backup, from the file the desktop's
    // chooser names.
    ASSERT_TRUE(BackupMenu("aring"));
    ASSERT_TRUE(WaitForMessage(Utf8(u8"Ska alla företag/bokslut från säkerhetskopian återställas")));
    // The closing is closed now; the files of the companies are damaged, one is lost.
    for (const auto& [file, bytes] : before)
        if (file.find("BlkData.bin") != std::string::npos)
            WriteFile(kept + "/" + file, "trasig");
    std::remove(Path(kept + "/" + before.rbegin()->first).c_str());
    Press("Return");
    ASSERT_TRUE(WaitFor([] {
        return Shell("xdotool getactivewindow getwindowname") == Utf8(u8"Välj säkerhetskopia att återställa");
    }));
    Press("ctrl+l");
    Shell("xdotool type --delay 20 " + Quote(container));
    Press("Return");
    ASSERT_TRUE(WaitForMessage(Utf8(u8"Återställningen av säkerhetskopian är klar."), 180))
        << ReadAll(Path("output.txt"));
    EXPECT_TRUE(Screenshot(std::string("restore-done-") + c.name + ".png"));
    const std::map<std::string, std::string> after = Tree(kept);
    // Nothing else but the lock file that the check of a restored closing leaves in its folder.
    for (const auto& [file, bytes] : after)
        EXPECT_TRUE(before.count(file) || file.ends_with("/DnLock.dat")) << file << " was not backed up";
    for (const auto& [file, bytes] : before)
    {
        SCOPED_TRACE(file);
        const auto at = after.find(file);
        ASSERT_NE(at, after.end());
        EXPECT_TRUE(at->second == bytes) << "the restored file differs";
    }
    Press("Return");
    EXPECT_EQ(WaitForActiveWindow(c.title), c.title);
    // Nowhere a closing the user cannot reach.
    EXPECT_EQ(ReadAll(Path("output.txt")).find("Kan inte komma"), std::string::npos) << ReadAll(Path("output.txt"));
}

INSTANTIATE_TEST_SUITE_P(Companies, BackupRoad, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BackupCase>& info) { return std::string(info.param.name); });

} // namespace
