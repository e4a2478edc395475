// The folder of files shared by all closings, by the kind of start.

#include "../platform/os/TempHome.h"
#include "app/AppSettings.h"
#include "app/ArdenoApp.h"
#include "system/Path.h"

#include <gtest/gtest.h>

namespace {

class CommonFilesFolderTest : public TempHomeTest
{
protected:
    CArdenoApp app;
};

TEST_F(CommonFilesFolderTest, LiesUnderTheDataFolderOrTheProgramsCommonFolderAndIsMade)
{
    struct Case
    {
        StartMode mode;
        bool underProgramFolder;
    };
    const Case cases[] = {
        {StartMode::Standalone, false},
        {StartMode::Simulation, false},
        {StartMode::Launcher, true},
    };
    for (const Case& c : cases) {
        const std::string data = Path("data-" + std::to_string(static_cast<int>(c.mode)));
        app.m_startMode = c.mode;
        app.m_standalone = c.mode != StartMode::Launcher;
        app.m_activeData.dataFolder = (data + "/").c_str();
        const CString expected = (c.underProgramFolder ? GetProgramCommonFolder() : CString((data + "/").c_str())) +
                                 "Gemensamma filer/";
        EXPECT_FALSE(FolderExists(expected));
        EXPECT_EQ(GetCommonFilesFolder(), expected) << static_cast<int>(c.mode);
        EXPECT_TRUE(FolderExists(expected)) << static_cast<int>(c.mode);
    }
}

} // namespace
