// The folder of files shared by all closings, by the kind of start, and the move of the
// templates into the program's own sub-folder of a bureau start.

#include "../platform/os/TempHome.h"
#include "app/AppSettings.h"
#include "program/ArdenoApp.h"
#include "system/Path.h"

#include <gtest/gtest.h>

namespace {

class CommonFilesFolderTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MakeDir("Data");
        MakeDir("Data/Kund1");
        MakeDir("Klient");
        app.dataFolder = (Path("Data/Kund1") + "/").c_str();
    }
    void StartAs(StartMode mode, const std::string& clientData)
    {
        app.m_startMode = mode;
        app.m_standalone = mode != StartMode::Launcher;
        app.m_activeData.clientData = clientData.c_str();
    }
    CArdenoApp app;
};

TEST_F(CommonFilesFolderTest, LiesBesideTheDataFolderOrUnderTheClientDataAndIsMade)
{
    struct Case
    {
        StartMode mode;
        const char* clientData; // relative to the home; null for none
        const char* expected;   // relative to the home; null for the program's common folder
    };
    const Case cases[] = {
        {StartMode::Standalone, nullptr, "Data/Gemensamma filer/"},
        {StartMode::Simulation, nullptr, "Data/Gemensamma filer/"},
        {StartMode::Launcher, "Klient", "Klient/Gemensamma filer/Ardeno/"},
        {StartMode::Launcher, "Klient/", "Klient/Gemensamma filer/Ardeno/"},
        {StartMode::Launcher, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        StartAs(c.mode, c.clientData ? Path(c.clientData) : std::string());
        const CString expected = c.expected ? CString(Path(c.expected).c_str())
                                            : GetProgramCommonFolder() + "Gemensamma filer/Ardeno/";
        EXPECT_EQ(GetCommonFilesFolder(), expected) << static_cast<int>(c.mode) << " " << (c.expected ? c.expected : "");
        EXPECT_TRUE(FolderExists(expected)) << expected.GetString();
    }
}

TEST_F(CommonFilesFolderTest, TemplatesMoveDownOnceTheFolderExistsAndATakenNameStaysAbove)
{
    StartAs(StartMode::Launcher, Path("Klient"));
    MakeDir("Klient/Gemensamma filer");
    WriteFile("Klient/Gemensamma filer/Egen.mal", "ny");
    WriteFile("Klient/Gemensamma filer/Bada.mal", "gammal");
    WriteFile("Klient/Gemensamma filer/Annat.txt", "x");
    MakeDir("Klient/Gemensamma filer/Mapp.mal");

    // The very first call makes the folder: nothing can move into it yet.
    GetCommonFilesFolder();
    EXPECT_TRUE(Exists("Klient/Gemensamma filer/Egen.mal"));
    WriteFile("Klient/Gemensamma filer/Ardeno/Bada.mal", "nyare");

    const CString folder = GetCommonFilesFolder();
    EXPECT_EQ(folder, CString(Path("Klient/Gemensamma filer/Ardeno/").c_str()));
    EXPECT_FALSE(Exists("Klient/Gemensamma filer/Egen.mal"));
    EXPECT_EQ(ReadFile("Klient/Gemensamma filer/Ardeno/Egen.mal"), "ny");
    // The name was taken below: both copies stay as they were.
    EXPECT_EQ(ReadFile("Klient/Gemensamma filer/Bada.mal"), "gammal");
    EXPECT_EQ(ReadFile("Klient/Gemensamma filer/Ardeno/Bada.mal"), "nyare");
    // Only template files move, and no folder.
    EXPECT_TRUE(Exists("Klient/Gemensamma filer/Annat.txt"));
    EXPECT_TRUE(Exists("Klient/Gemensamma filer/Mapp.mal"));
    EXPECT_FALSE(Exists("Klient/Gemensamma filer/Ardeno/Mapp.mal"));
}

TEST_F(CommonFilesFolderTest, AStandaloneStartMovesNothing)
{
    StartAs(StartMode::Standalone, Path("Klient"));
    MakeDir("Data/Gemensamma filer");
    WriteFile("Data/Gemensamma filer/Egen.mal", "ny");
    EXPECT_EQ(GetCommonFilesFolder(), CString(Path("Data/Gemensamma filer/").c_str()));
    EXPECT_EQ(GetCommonFilesFolder(), CString(Path("Data/Gemensamma filer/").c_str()));
    EXPECT_TRUE(Exists("Data/Gemensamma filer/Egen.mal"));
    EXPECT_FALSE(Exists("Klient/Gemensamma filer"));
}

} // namespace
