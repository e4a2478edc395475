#include "app/AppSettings.h"
#include "app/ArdenoApp.h"

#include "../platform/os/TempHome.h"
#include "platform/os/RegistryStore.h"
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
