#include "system/AppSupport.h"
#include "system/IniFile.h"
#include "system/Registry.h"

#include "../platform/os/TempHome.h"

#include <sys/stat.h>

namespace {

class TestApp : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
};

class IniFileTest : public TempHomeTest
{
protected:
    CString P(const std::string& rel) const { return CString(Path(rel).c_str()); }
};

TEST_F(IniFileTest, EmptyPathMeansNoFile)
{
    CPIniFile ini("", "S");
    EXPECT_EQ(ini.GetInt("k", 5), 0);
    EXPECT_EQ(ini.GetString("k", "default"), CString(""));
    EXPECT_FALSE(ini.WriteString("k", "v"));
    EXPECT_FALSE(ini.WriteInt("k", 1));
    EXPECT_FALSE(ini.IsVelmorLogOn());
    EXPECT_EQ(IniGetInt("S", "k", 5, ""), 0);
    EXPECT_EQ(IniGetString("S", "k", "d", nullptr), CString(""));
}

TEST_F(IniFileTest, ReadsAndWrites)
{
    const std::string longValue(250, 'v'), longerValue(5000, 'w');
    WriteFile("a.ini", "[S]\nlong=" + longValue + "\nlonger=" + longerValue + "\nLogVelmor=1\n");
    CPIniFile ini(P("a.ini"), "s");
    EXPECT_EQ(ini.GetString("LONG", "d"), CString(longValue.c_str()));
    EXPECT_EQ(ini.GetString("longer", "d"), CString(longerValue.c_str()));
    EXPECT_EQ(ini.GetString("missing", "d"), CString("d"));
    EXPECT_EQ(IniGetString("S", "missing", nullptr, P("a.ini")), CString(""));
    EXPECT_EQ(IniGetString(nullptr, "long", "d", P("a.ini")), CString(""));
    EXPECT_TRUE(ini.IsVelmorLogOn());
    EXPECT_TRUE(IniIsVelmorLogOn("S", P("a.ini")));

    EXPECT_TRUE(ini.WriteInt("n", -42));
    EXPECT_EQ(ini.GetInt("N", 0), -42);
    EXPECT_TRUE(ini.WriteLogFlag(true));
    EXPECT_EQ(IniGetInt("S", "Logg", 0, P("a.ini")), 1);
    EXPECT_FALSE(IniWriteString("S", nullptr, "v", P("a.ini")));
    EXPECT_FALSE(IniWriteString("S", "k", nullptr, P("a.ini")));
    IniDeleteKey("S", "n", P("a.ini"));
    EXPECT_EQ(ini.GetInt("n", 7), 7);
    ini.DeleteSection();
    EXPECT_EQ(ini.GetString("long", "gone"), CString("gone"));
}

TEST_F(IniFileTest, ValuesMoveFromTheApplicationsFile)
{
    TestApp app;
    app.profilePath = P("ARDENO.INI");
    app.profileSection = "QELM Ardeno";
    WriteFile("ARDENO.INI", "[QELM Ardeno]\nServer=old.example.se\nCount=12\nFlag=abc\n");
    WriteFile("client.ini", "[Client]\nMarked=\x01\n");

    CPIniFile ini(P("client.ini"), "Client");
    EXPECT_EQ(ini.GetStringMoved("Server"), CString("old.example.se"));
    EXPECT_EQ(ini.GetString("Server", "-"), CString("old.example.se"));
    EXPECT_EQ(IniGetString("QELM Ardeno", "Server", "-", P("ARDENO.INI")), CString("-"));
    EXPECT_EQ(ini.GetStringMoved("Server"), CString("old.example.se"));

    EXPECT_EQ(ini.GetIntMoved("Count", 3), 12);
    EXPECT_EQ(ini.GetIntMoved("Flag", 3), 3);
    EXPECT_TRUE(ini.GetBoolMoved("Missing", true));
    // The marker text in this file counts as missing.
    EXPECT_EQ(ini.GetStringMoved("Marked"), CString(""));
}

TEST_F(IniFileTest, AValueThatCannotMoveStaysInTheApplicationsFile)
{
    TestApp app;
    app.profilePath = P("ARDENO.INI");
    app.profileSection = "QELM Ardeno";
    WriteFile("ARDENO.INI", "[QELM Ardeno]\nServer=old.example.se\n");
    WriteFile("readonly.ini", "[Client]\n");
    chmod(Path("readonly.ini").c_str(), 0444);
    for (const CString& target : {P("nofolder/client.ini"), P("readonly.ini")}) {
        CPIniFile ini(target, "Client");
        EXPECT_EQ(ini.GetStringMoved("Server"), CString("old.example.se")) << target.GetString();
        EXPECT_EQ(IniGetString("QELM Ardeno", "Server", "-", P("ARDENO.INI")), CString("old.example.se"))
            << target.GetString();
    }
}

class RegistryReadTest : public TempHomeTest
{
protected:
    void TearDown() override
    {
        SetRegistryFilesForTesting(nullptr, nullptr);
        TempHomeTest::TearDown();
    }
};

TEST_F(RegistryReadTest, RefusedOrMissingGivesTheDefault)
{
    WriteFile("machine.ini", "[HKEY_LOCAL_MACHINE\\Software\\QELM]\nPath=s:/opt/qelm\nLong=s:" + std::string(300, 'x') + "\n");
    SetRegistryFilesForTesting(Path("user.ini").c_str(), Path("machine.ini").c_str());
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, "Software\\QELM", "Path"), CString("/opt/qelm"));
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, "Software\\QELM", "Missing", "def"), CString("def"));
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, "Software\\QELM", "Long"), CString(""));
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, "Software\\None", "Path", "def"), CString("def"));

    // A held handle is closed once and cleared; closing the cleared holder again does nothing.
    HKEY held = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\QELM", 0, KEY_READ, &held), ERROR_SUCCESS);
    const HKEY closed = held;
    CloseRegKey(held);
    EXPECT_EQ(held, 0u);
    CString value;
    EXPECT_NE(RegQueryString(closed, "Path", value), ERROR_SUCCESS);
    CloseRegKey(held);
    EXPECT_EQ(held, 0u);

    // A store that may not be read: the caller's default, never the text of the refusal.
    MakeDir("unreadable");
    SetRegistryFilesForTesting(Path("user.ini").c_str(), Path("unreadable").c_str());
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\QELM", 0, KEY_READ, &key), static_cast<long>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, "Software\\QELM", "Path", "def"), CString("def"));
    EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, "Software\\QELM", "Path"), CString(""));
}

} // namespace
