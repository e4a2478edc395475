#include "app/AppColors.h"
#include "app/AppSettings.h"
#include "program/ArdenoApp.h"
#include "platform/gui/SystemInfo.h"
#include "system/MessageBox.h"
#include "values/Int.h"

#include "../platform/os/TempHome.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/SpecialFolders.h"
#include "platform/os/TraceLog.h"
#include "platform/text/CodePage.h"
#include "system/Registry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

class AppSettings : public TempHomeTest
{
};

std::string ReadAbsolute(const CString& path)
{
    std::ifstream in(AnsiToUtf8(path.view()), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST_F(AppSettings, FoldersLieInTheUsersDataFolder)
{
    CArdenoAppSupport support;
    support.Initialize();
    const std::string data = Path("data");
    EXPECT_EQ(std::string(GetUserSettingsFolder()), data + "/QELM/QELM Ardeno/");
    EXPECT_EQ(std::string(GetProgramCommonFolder()), data + "/QELM/QELM Ardeno/2013/");
    EXPECT_EQ(std::string(GetCommonDataFolder()), data + "/QELM/QELMData/Ardeno/");
    EXPECT_EQ(std::string(GetDataFilesFolder()), data + "/QELM/QELMData/Ardeno/");
    // The mapping tables sit beside a data-files folder named "Ardeno".
    EXPECT_EQ(std::string(GetMappingTableFolder()), data + "/QELM/QELMData/Kopplingstabell/");
    struct stat st{};
    EXPECT_EQ(stat((data + "/QELM/QELMData/Kopplingstabell").c_str(), &st), 0);
    support.WriteProfileString(support.profileSection, "DataFiler", Path("egna").c_str());
    EXPECT_EQ(std::string(GetDataFilesFolder()), Path("egna") + "/");
    support.dataFolder = (Path("bolag") + "/2012/").c_str();
    EXPECT_EQ(std::string(GetDataRootFolder()), Path("bolag") + "/");
}

TEST_F(AppSettings, SupportPasswordIsKeptForTheUserOnly)
{
    CArdenoAppSupport support;
    support.Initialize();
    // An older plain value is read, and the next write moves it into the file.
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Qelmsys\\Infoline", &key), 0);
    RegSetString(key, "Supportpassword", "gammalt");
    RegCloseKey(key);
    EXPECT_EQ(std::string(GetSupportPassword()), "gammalt");

    ASSERT_TRUE(SetSupportPassword("hemligt-lösen"));
    EXPECT_EQ(std::string(GetSupportPassword()), "hemligt-lösen");
    struct stat st{};
    ASSERT_EQ(stat(AnsiToUtf8(GetSupportPasswordFile().view()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(RegReadString(HKEY_CURRENT_USER, "Software\\Qelmsys\\Infoline", "Supportpassword", "").IsEmpty());
    EXPECT_EQ(ReadAbsolute(GetUserRegistryFile()).find("gammalt"), std::string::npos);
    // Nothing of it reaches the trace log.
    EXPECT_EQ(ReadAbsolute(GetTraceLogPath()).find("hemligt"), std::string::npos);
}

TEST_F(AppSettings, InfolineValuesOnlyInAStandaloneStart)
{
    CArdenoAppSupport support;
    support.Initialize();
    SetInfolineEmail("eva@example.se");
    EXPECT_EQ(std::string(GetInfolineEmail()), "eva@example.se");
    SetMyPageCompanyGuid("{42}");
    EXPECT_EQ(std::string(GetMyPageCompanyGuid()), "{42}");
}

TEST_F(AppSettings, ColourSchemesAndProfileColours)
{
    CArdenoAppSupport support;
    support.Initialize();
    ResetColorRecord();
    const CColorRecord defaults = GetColorRecord();
    EXPECT_EQ(defaults.dialogBackground, RGB(217, 223, 228));
    EXPECT_EQ(defaults.viewBackground, RGB(248, 249, 250));
    // A colour of two numbers keeps the default; a good one replaces it.
    support.WriteProfileString("ColorScheme 3", "DlgBkColor", "12,34");
    support.WriteProfileString("ColorScheme 3", "ViewBkColor", "1,2,3");
    support.WriteProfileString("ColorScheme 3", "BokslutHeaderTextColor", "300,0,0");
    LoadColorScheme(3);
    EXPECT_EQ(GetColorRecord().dialogBackground, defaults.dialogBackground);
    EXPECT_EQ(GetColorRecord().viewBackground, RGB(1, 2, 3));
    EXPECT_EQ(GetColorRecord().closingHeaderText, defaults.closingHeaderText);
    EXPECT_EQ(GetArdenoColor().GetColor(kColorWindow), RGB(1, 2, 3));
    EXPECT_EQ(GetArdenoColor().GetColor(kColorClosingHeaderBackground), defaults.closingHeaderBackground);
    EXPECT_EQ(GetArdenoColor().GetColor(4711), RGB(255, 255, 224));
    EXPECT_EQ(GetArdenoColor().GetColor(COLOR_WINDOW), RGB(255, 255, 255));
    ResetColorRecord();

    WriteProfileColor(support.profileSection, "Egen", RGB(10, 20, 30));
    EXPECT_EQ(std::string(support.GetProfileString(support.profileSection, "Egen", "")), "10,20,30");
    EXPECT_EQ(GetProfileColor(support.profileSection, "Egen", 0), RGB(10, 20, 30));
    EXPECT_EQ(GetProfileColor(support.profileSection, "Saknas", RGB(1, 1, 1)), RGB(1, 1, 1));
    // The classic grey is lightened unless the setting is off.
    EXPECT_EQ(MapButtonFaceGray(RGB(192, 192, 192)), RGB(210, 210, 210));
    EXPECT_EQ(MapButtonFaceGray(RGB(191, 192, 192)), RGB(191, 192, 192));
    support.WriteProfileInt(support.profileSection, "UseWin2KGray", 0);
    EXPECT_EQ(MapButtonFaceGray(RGB(192, 192, 192)), RGB(192, 192, 192));
}

TEST_F(AppSettings, SmallTextAndFileHelpers)
{
    CArdenoAppSupport support;
    support.Initialize();
    int at = 0;
    EXPECT_EQ(std::string(GetNextCommaField("a,,b", at)), "a");
    EXPECT_EQ(std::string(GetNextCommaField("a,,b", at)), "");
    EXPECT_EQ(std::string(GetNextCommaField("a,,b", at)), "b");
    EXPECT_EQ(at, -1);
    EXPECT_EQ(std::string(GetNextCommaField("a,,b", at)), "");
    EXPECT_EQ(at, -1);

    CScriptedMessageBoxes boxes;
    const std::string folder = Path("") + "/";
    ASSERT_TRUE(WriteTextFile(folder.c_str(), "ny.txt", "rad\r\n"));
    CString text;
    ASSERT_TRUE(ReadTextFile(folder.c_str(), "ny.txt", text, true));
    EXPECT_EQ(std::string(text), "rad\r\n");
    // The file exists now: it is not written over.
    EXPECT_FALSE(WriteTextFile(folder.c_str(), "ny.txt", "annat"));
    EXPECT_FALSE(ReadTextFile(folder.c_str(), "saknas.txt", text, true));
    EXPECT_FALSE(ReadTextFile(folder.c_str(), "saknas.txt", text, false));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(std::string(boxes.Shown()[0].text), "Kan ej spara '" + folder + "ny.txt'.");
    EXPECT_EQ(std::string(boxes.Shown()[1].text), "Hittar ej filen '" + folder + "saknas.txt'.");

    EXPECT_EQ(std::string(GetCompanyFormName(1)), "Aktiebolag, ekonomisk förening");
    EXPECT_EQ(std::string(GetCompanyFormName(4)), "Enskild firma");
    EXPECT_EQ(std::string(GetCompanyFormName(9)), "Ingen företagsform vald");
    EXPECT_EQ(std::string(GetCompanyFormNameOf(CIntE())), "");
    CInt three;
    three.SetValue(3);
    EXPECT_EQ(std::string(GetCompanyFormNameOf(three)), "Handels-/kommanditbolag");
    EXPECT_EQ(std::string(GetInfoLineDateKey()), "LastInfoLineDate");
    EXPECT_EQ(std::string(GetApplicationTitle()), "Tovra Ardeno");
}

TEST_F(AppSettings, HelpPathsAndThePercentRateFolder)
{
    // The program as installed below the test's own folder: its data folder is share/ardeno.
    SetProgramFilePathForTests(Path("prefix/bin/ardeno").c_str());
    struct Restore { ~Restore() { SetProgramFilePathForTests(nullptr); } } restore;
    EXPECT_EQ(std::string(GetProgramDataFolder()), Path("prefix/share/ardeno") + "/");
    CArdenoAppSupport support;
    support.Initialize();
    InitHelp();
    // The help is the program's own: it lies in the program's data folder, not in the user's.
    EXPECT_EQ(std::string(GetHelpFilePath(0)), std::string(GetProgramDataFolder()) + "help/ardeno2013.chm");
    EXPECT_EQ(std::string(GetHelpFilePath(261)), std::string(GetProgramDataFolder()) + "help/ardeno2013.chm");
    CString topic;
    EXPECT_FALSE(GetSpecialHelpTopic(1, topic));
    ASSERT_TRUE(GetSpecialHelpTopic(97688, topic));
    EXPECT_EQ(std::string(topic), std::string(GetHelpFilePath(261)) + "::/LumpSumTable.htm");

    // A folder without the file falls back to the template folder although the value is set.
    MakeDir("satser");
    support.WriteProfileString(support.profileSection, "ProcentSatsPath", Path("satser").c_str());
    const std::string templates = std::string(GetTemplateFolder());
    EXPECT_EQ(std::string(GetPercentRatePath("procent.txt", false)), templates + "procent.txt");
    WriteFile("satser/procent.txt", "1");
    EXPECT_EQ(std::string(GetPercentRatePath("procent.txt", false)), Path("satser") + "/procent.txt");
    // A file the rate folder has no copy of (a template being downloaded) is written beside the
    // program's and not left behind; the user's rate folder stays set and keeps the rates.
    EXPECT_EQ(std::string(GetPercentRatePath("annan.txt", true)), templates + "annan.txt");
    EXPECT_EQ(std::string(support.GetProfileString(support.profileSection, "ProcentSatsPath", "")), Path("satser"));
    EXPECT_EQ(std::string(GetPercentRatePath("procent.txt", true)), Path("satser") + "/procent.txt");
    // A rate folder that is gone is forgotten.
    TempHomeTest::RemoveTree(Path("satser"));
    EXPECT_EQ(std::string(GetPercentRatePath("procent.txt", true)), templates + "procent.txt");
    EXPECT_TRUE(support.GetProfileString(support.profileSection, "ProcentSatsPath", "").IsEmpty());
}

TEST_F(AppSettings, CleaningTheSettingsFileRemovesOnlyTheOldHeader)
{
    CArdenoAppSupport support;
    support.Initialize();
    const std::string ini = "data/QELM/QELM Ardeno/ARDENO.INI";
    WriteFile(ini, "[QELM Ardeno]\r\nA=1\r\n");
    CleanIniFile();
    EXPECT_EQ(ReadFile(ini), "[QELM Ardeno]\r\nA=1\r\n");
    // The header's length comes from its text (67 bytes in the program's code page).
    EXPECT_EQ(sizeof(kOldIniHeader) - 1, 67u);
    // The settings file is in the program's own code page.
    WriteFile(ini, std::string(kOldIniHeader) + "[QELM Ardeno]\r\nA=1\r\n");
    CleanIniFile();
    EXPECT_EQ(ReadFile(ini), "[QELM Ardeno]\r\nA=1\r\n");
}
