/*
 * Starts the program's services in a temporary home folder and checks the settings that result
 * from the folder, the settings file and the command line.
 */
#include "app/ProgramServices.h"

#include "../platform/os/TempHome.h"
#include "WxEnvironment.h"
#include "system/CacheFile.h"
#include "system/MessageBox.h"
#include "values/Date.h"

#include <gtest/gtest.h>

namespace {

class ProgramServices : public TempHomeTest
{
};

} // namespace

TEST_F(ProgramServices, SettingsFileAndStartSettingsComeFromTheUserFolder)
{
    ASSERT_TRUE(WxStarted()) << "no display: run under xvfb-run";
    // A user who turned the file cache off keeps it off.
    MakeDir("data");
    MakeDir("data/QELM");
    MakeDir("data/QELM/QELM Ardeno");
    WriteFile("data/QELM/QELM Ardeno/ARDENO.INI", "[QELM Ardeno]\r\nCacheFile=0\r\n");

    char name[] = "ardeno";
    char sim[] = "-sim";
    char* argv[] = {name, sim, nullptr};
    // The file must be in place before this call, which reads the cache switch from it. Of the
    // arguments, the program's name is left out of the stored command line.
    InstallProgramServices(2, argv);

    CAppSupport* app = GetAppSupport();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(std::string(app->profilePath), Path("data/QELM/QELM Ardeno/ARDENO.INI"));
    EXPECT_EQ(std::string(app->profileSection), "QELM Ardeno");
    EXPECT_EQ(std::string(app->commandLine), "-sim");
    EXPECT_FALSE(g_bCacheFiles);
    EXPECT_EQ(TwoDigitYearMode, 2);
    EXPECT_EQ(TwoDigitYearPivot, 2051);

    // These settings are global, so they are put back for tests that run later in the process.
    g_bCacheFiles = true;
    ResetDateSettings();
}
