#include "system/AppSupport.h"

#include "platform/gdi/DC.h"
#include "platform/os/SpecialFolders.h"
#include "system/MessageBox.h"

#include "../platform/os/TempHome.h"

#include <unistd.h>

namespace {

class TestApp : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }    // "ARDENO.INI"
    unsigned GetProfileSectionId() override { return 6; } // "QELM Ardeno"
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetUserDataFolder() override { return userFolder; }
    CString GetOldProfileFolder() override { return oldFolder.IsEmpty() ? CAppSupport::GetOldProfileFolder() : oldFolder; }
    CString GetCommonBaseFolder() override { return commonBase; }
    void OnProfileMoved() override { ++moved; }

    CString userFolder, oldFolder, commonBase;
    int moved = 0;
};

class AppSupportTest : public TempHomeTest
{
protected:
    void TearDown() override
    {
        SetAppCommandLine("");
        TempHomeTest::TearDown();
    }
    CString P(const std::string& rel) const { return CString(Path(rel).c_str()); }
};

TEST_F(AppSupportTest, InitializeFindsTheSettingsFile)
{
    TestApp app;
    EXPECT_EQ(GetAppSupport(), &app);
    app.userFolder = P("data/QELM/QELM Ardeno");
    app.Initialize();
    EXPECT_EQ(app.profilePath, P("data/QELM/QELM Ardeno/ARDENO.INI"));
    EXPECT_EQ(app.profileSection, CString("QELM Ardeno"));
    EXPECT_TRUE(Exists("data/QELM/QELM Ardeno"));
    EXPECT_EQ(app.programFolder.Right(1), CString("/"));
    EXPECT_FALSE(app.programFile.IsEmpty());
    EXPECT_EQ(app.moved, 0);
    {
        // The screen's default font is measured, as the layouts' "half a line" needs it.
        CDC screen;
        ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
        TEXTMETRIC metrics;
        ASSERT_TRUE(screen.GetTextMetrics(&metrics));
        SystemFontHeight = 1;
        app.Initialize();
        EXPECT_EQ(SystemFontHeight, static_cast<int>(metrics.tmHeight));
        EXPECT_GT(SystemFontHeight, 8);
    }

    EXPECT_TRUE(app.WriteProfileInt(app.profileSection, "CacheFile", 0));
    EXPECT_EQ(app.GetProfileInt(app.profileSection, "cachefile", 1), 0);
    EXPECT_TRUE(app.WriteSettingString(app.profileSection, "BackupPath", "/srv/backup"));
    EXPECT_EQ(app.GetSettingString(app.profileSection, "BackupPath", ""), CString("/srv/backup"));
    EXPECT_TRUE(app.WriteProfileString(app.profileSection, "BackupPath", nullptr));
    EXPECT_EQ(app.GetProfileString(app.profileSection, "BackupPath", "none"), CString("none"));
}

TEST_F(AppSupportTest, RegistrationOnlyCommandLines)
{
    const struct {
        const char* line;
        bool registration;
    } cases[] = {
        {" /register ", true}, {"-RegServer", true}, {"/REGSERVER", true}, {"/RegServer x", false}, {"", false},
    };
    for (const auto& c : cases) {
        TestApp app;
        SetAppCommandLine(c.line);
        app.Initialize();
        EXPECT_EQ(app.registrationOnly, c.registration) << c.line;
    }
}

TEST_F(AppSupportTest, MigrationCopiesAnOldFileOnce)
{
    MakeDir("win");
    WriteFile("win/ARDENO.ini", "[QELM Ardeno]\nOld=1\n");
    TestApp app;
    app.userFolder = P("user");
    app.oldFolder = P("win");
    app.Initialize();
    EXPECT_EQ(ReadFile("user/ARDENO.INI"), "[QELM Ardeno]\nOld=1\n");
    EXPECT_TRUE(Exists("win/ARDENO.ini"));
    EXPECT_EQ(app.moved, 1);

    WriteFile("win/ARDENO.ini", "[QELM Ardeno]\nOld=2\n");
    app.MigrateProfile(); // the new file exists already
    EXPECT_EQ(ReadFile("user/ARDENO.INI"), "[QELM Ardeno]\nOld=1\n");
    EXPECT_EQ(app.moved, 1);
}

TEST_F(AppSupportTest, NoWindowsFolderMeansNoMigrationAndNoRelativeFile)
{
    // An old file in the current folder must not be taken for the settings of an older version.
    MakeDir("cwd");
    WriteFile("cwd/ARDENO.ini", "[QELM Ardeno]\nStray=1\n");
    ASSERT_EQ(chdir(Path("cwd").c_str()), 0);
    TestApp app;
    app.userFolder = P("user");
    app.Initialize();
    EXPECT_FALSE(Exists("user/ARDENO.INI"));
    EXPECT_EQ(app.moved, 0);

    // Without a user folder the settings name no file at all: reads give defaults.
    TestApp bare;
    bare.Initialize();
    EXPECT_EQ(bare.profilePath, CString("ARDENO.INI"));
    EXPECT_EQ(bare.GetProfileInt("QELM Ardeno", "Stray", 5), 5);
    EXPECT_FALSE(bare.WriteProfileInt("QELM Ardeno", "Stray", 2));
    EXPECT_EQ(ReadFile("cwd/ARDENO.ini"), "[QELM Ardeno]\nStray=1\n");
}

// The program's data folder follows the program, wherever the program was started from: beside
// a built program that has "mall" next to it, share/ardeno under the prefix of an installed one.
TEST_F(AppSupportTest, TheDataFolderIsFoundFromTheProgramsOwnLocation)
{
    MakeDir("build");
    MakeDir("build/src");
    MakeDir("build/src/program");
    MakeDir("build/src/program/mall");
    WriteFile("build/src/program/mall/bilagor.mal", "#TREE_DOC 1 \"A\" \"001\" 1000-1999\r\n");
    MakeDir("usr");
    MakeDir("usr/bin");
    MakeDir("unrelated");
    MakeDir("unrelated/mall");
    ASSERT_EQ(chdir(Path("unrelated").c_str()), 0);
    struct Restore { ~Restore() { SetProgramFilePathForTests(nullptr); } } restore;
    const struct {
        const char* program;
        std::string dataFolder;
    } cases[] = {
        {"build/src/program/ardeno", Path("build/src/program") + "/"},
        {"usr/bin/ardeno", Path("usr/share/ardeno") + "/"},
        // A program folder without "mall" beside it is taken as installed, even in a build tree.
        {"build/src/ardeno", Path("build/share/ardeno") + "/"},
    };
    for (const auto& c : cases) {
        SetProgramFilePathForTests(Path(c.program).c_str());
        EXPECT_EQ(std::string(GetProgramDataFolder()), c.dataFolder) << c.program;
        EXPECT_EQ(std::string(GetTemplateFolder()), c.dataFolder + "mall/") << c.program;
    }
    // The running test program itself: an absolute folder, never the current one's "mall".
    SetProgramFilePathForTests(nullptr);
    EXPECT_EQ(GetProgramDataFolder().Left(1), CString("/"));
    EXPECT_NE(std::string(GetTemplateFolder()), Path("unrelated/mall") + "/");
    EXPECT_EQ(ProgramDataFolderOf("relative/bin"), CString());
    EXPECT_EQ(ProgramDataFolderOf("/bin"), CString("/share/ardeno/"));
    EXPECT_EQ(ProgramDataFolderOf(CString((Path("build/src/program") + "//").c_str())), P("build/src/program/"));

    // A shared base folder that the application names still comes first.
    TestApp app;
    app.commonBase = P("data/QELM/");
    EXPECT_EQ(GetTemplateFolder(), P("data/QELM/mall/"));
}

TEST_F(AppSupportTest, SharedFoldersAndScaling)
{
    TestApp app;
    app.commonBase = P("data/QELM/");
    EXPECT_EQ(GetTemplateFolder(), P("data/QELM/mall/"));
    EXPECT_EQ(GetTemplateFilePath("Mall.ark"), P("data/QELM/mall/Mall.ark"));
    EXPECT_EQ(app.GetCommonDataFolder(), P("data/QELM/CommonData/"));
    EXPECT_TRUE(Exists("data/QELM/CommonData"));

    // A file where the folder should be: a warning with the folder's name.
    CScriptedMessageBoxes boxes;
    app.commonBase = P("other/");
    MakeDir("other");
    WriteFile("other/CommonData", "in the way");
    EXPECT_EQ(app.GetCommonDataFolder(), CString(""));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), CString(("Kan inte skapa katalogen '" + Path("other/CommonData/") + "'.").c_str()));

    const int scale[][3] = {{100, 120, 125}, {100, 96, 100}, {7, 144, 11}, {-7, 144, -11}};
    for (const auto& s : scale) {
        ScreenDpiX = s[1];
        ScreenDpiY = s[1];
        EXPECT_EQ(ScaleX(s[0]), s[2]);
        EXPECT_EQ(ScaleY(s[0]), s[2]);
    }
    ScreenDpiX = ScreenDpiY = 96;
}

} // namespace
