#include "app/ProgramUpdate.h"

#include "../platform/os/TempHome.h"
#include "app/InetLibrary.h"
#include "platform/os/PrivateProfile.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/Version.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The maker's server as a table of files by address; every fetch is recorded with whether its
// file was on disk right after it.
class CFakeInet : public CInetLibrary
{
public:
    std::map<std::string, std::string> files;
    std::vector<std::string> fetched;
    // Holds successful fetches only, while fetched also holds failed ones; their indexes match
    // only as long as nothing has failed.
    std::vector<CString> stored;
    bool loadable = true;

    bool Load() override { return loadable; }
    bool INetGetWebPage(const char* address, const char* localPath, CString& error) override
    {
        return Get(address, localPath, error);
    }
    bool INetGetWebFile(const char* address, const char* localPath, CString& error) override
    {
        return Get(address, localPath, error);
    }
    bool INetGetState(uint32_t& state, CString& name) override
    {
        state = 0;
        name.Empty();
        return true;
    }
    bool INetHangup() override { return true; }

private:
    bool Get(const char* address, const char* localPath, CString& error)
    {
        fetched.push_back(address);
        auto it = files.find(address);
        if (it == files.end())
        {
            error = "404 Not Found";
            return false;
        }
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when the caller reads it.
        std::ofstream(localPath, std::ios::binary) << it->second;
        stored.push_back(localPath);
        return true;
    }
};

class CTestUpdateHost : public CUpdateHost
{
public:
    CString folder;
    int closes = 0;
    CString GetDownloadFolder() override { return "downloads/ardeno/"; }
    bool SaveIfModified() override { return true; }
    void CloseFrame(bool) override { ++closes; }
    CString GetWorkFolder() override { return folder; }
};

// The host's download folder followed by uppdat/Version.ini. The fake server looks addresses up by
// exact text, so this must equal what the update code asks for.
const std::string kVersionAddress = "downloads/ardeno/uppdat/Version.ini";

class ProgramUpdateTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // The slash at the end matters, because file names are appended to the folder directly.
        host.folder = (Path("work") + "/").c_str();
        MakeDir("work");
        CString folder;
        GetProgramFolderAndName(folder, program);
        own = GetOwnVersionString("FileVersion");
        // The part before the first dot: "13.5" would give "13".
        major = own.Left(own.Find('.'));
        InstallMessageBoxHooks();
    }
    // A description file with one module: the program itself, or a file that is not there.
    void Describe(const CString& latestText, const std::vector<std::string>& froms, bool missingFile = false)
    {
        // The first section names the module's section, which holds the file to check and its
        // latest version. The packages follow as From1, From2 and so on, each a version, a
        // semicolon and a file name.
        std::string ini = "[Moduler]\r\n1=Program\r\n[Program]\r\nFil=" +
                          std::string(missingFile ? "saknas.bin" : program.GetString()) + "\r\nSenaste=" + std::string(latestText.GetString()) +
                          "\r\n";
        for (size_t i = 0; i < froms.size(); ++i)
            ini += "From" + std::to_string(i + 1) + "=" + froms[i] + "\r\n";
        inet.files[kVersionAddress] = ini;
    }
    int Check(bool quiet)
    {
        // Cleared first, so that a result left by an earlier check cannot pass for a new one.
        latest.Empty();
        package.Empty();
        return CProgramUpdate(host, inet).CheckForUpdate(quiet, latest, package);
    }

    CFakeInet inet;
    CTestUpdateHost host;
    CScriptedMessageBoxes boxes;
    CString program, own, major, latest, package;
};

TEST_F(ProgramUpdateTest, AMissingDescriptionFileIsReported)
{
    EXPECT_EQ(Check(false), kUpdateNoVersionFile);
    EXPECT_TRUE(boxes.Shown().empty());
    // CheckForUpdate only returns a code; it is UpdateViaInternet that turns the missing file into
    // a message. It returns 0 for that, and -1 when the library cannot be loaded.
    EXPECT_EQ(CProgramUpdate(host, inet).UpdateViaInternet(), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, LoadResString(1806));
    inet.loadable = false;
    EXPECT_EQ(CProgramUpdate(host, inet).UpdateViaInternet(), -1);
    EXPECT_EQ(boxes.LastText(), LoadResString(1645));
}

TEST_F(ProgramUpdateTest, TheScanOfThePackagesFollowsTheInstalledVersion)
{
    // A module whose file is missing has no version and is outdated.
    Describe("1.0", {";alla.exe"}, true);
    EXPECT_EQ(Check(false), kUpdateAvailable);
    // Nothing stands before the semicolon, and the entry still counts for a module without a
    // version.
    EXPECT_EQ(package, "alla.exe");
    EXPECT_EQ(latest, "1.0");
    // The fetched description file is removed from the work folder after it has been read.
    EXPECT_FALSE(FileExists(host.folder + "Version.ini"));

    // An entry without ";" ends the scan; entries up to the installed version count.
    Describe(major + ".99", {"1.0; ett.exe ", "5.0 utan semikolon", "2.0;tre.exe"});
    EXPECT_EQ(Check(false), kUpdateAvailable);
    // The first entry counts and its name is trimmed of spaces. The second has no semicolon, so
    // the scan ends there and the third is not reached.
    EXPECT_EQ(package, "ett.exe");
    Describe(major + ".99", {"1.0;ett.exe", "2.0;tva.exe", "99.0;sist.exe"});
    EXPECT_EQ(Check(false), kUpdateAvailable);
    // Both 1.0 and 2.0 lie within the installed version and the later entry wins; 99.0 lies above
    // it and is passed over.
    EXPECT_EQ(package, "tva.exe");
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ProgramUpdateTest, ANewerMajorVersionIsExplainedEvenWhenQuiet)
{
    Describe("99.1", {"98.0;x.exe"});
    EXPECT_EQ(Check(true), kUpdateExplained);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    CString expected;
    // The message names the major version only, so 99.1 appears as "99".
    expected.Format(LoadResString(1633), own.GetString(), "Tovra Ardeno", "99");
    EXPECT_EQ(boxes.Shown()[0].text, expected);

    // No package for this version of the same major version: quiet goes on, else it is told.
    Describe(own + "9", {"98.0;x.exe"});
    // A digit added to the own version gives a higher one with the same major number, as 13.5
    // becomes 13.59. The only package needs 98.0, so none fits.
    EXPECT_EQ(Check(true), kUpdateAvailable);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(Check(false), kUpdateExplained);
    expected.Format(LoadResString(1634), own.GetString());
    EXPECT_EQ(boxes.LastText(), expected);
    // Current: nothing newer.
    Describe(own.GetString(), {});
    EXPECT_EQ(Check(false), kUpdateExplained);
    expected.Format(LoadResString(1644), own.GetString());
    EXPECT_EQ(boxes.LastText(), expected);
}

TEST_F(ProgramUpdateTest, APackageNameOutsideTheUpdateFolderIsRefused)
{
    // The names climb to a parent folder, start at the root, name a drive, or climb from within a
    // subfolder.
    for (const char* name : {"..\\evil.exe", "/usr/bin/x", "c:evil.exe", "sub/../x.exe"})
    {
        Describe(own + "9", {std::string("1.0;") + name});
        // The newer version is still reported; just the package name is left empty.
        EXPECT_EQ(Check(true), kUpdateAvailable) << name;
        EXPECT_EQ(package, "") << name;
    }
    EXPECT_TRUE(IsSafePackageName("ardeno13.exe"));
}

TEST_F(ProgramUpdateTest, TheInternetUpdateFetchesThePackageButNeverStartsIt)
{
    Describe(own + "9", {"1.0;paket.exe"});
    inet.files["downloads/ardeno/uppdat/paket.exe"] = "MZ not for this system";
    EXPECT_EQ(CProgramUpdate(host, inet).UpdateViaInternet(), 0);
    // The description file is fetched first and the package second, so index 1 below is the
    // package.
    ASSERT_EQ(inet.fetched.size(), 2u);
    EXPECT_EQ(inet.fetched[1], "downloads/ardeno/uppdat/paket.exe");
    EXPECT_EQ(inet.stored[1], host.folder + "paket.exe");
    // The stored list shows that the package did reach the work folder; by the end it has been
    // removed again, and the program has not been asked to close.
    EXPECT_FALSE(FileExists(host.folder + "paket.exe"));
    EXPECT_FALSE(FileExists(host.folder + "@param.ini"));
    EXPECT_EQ(host.closes, 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, LoadResString(1631) + LoadResString(1641));
}

TEST_F(ProgramUpdateTest, TheInstallerParametersHoldTheFiveKeys)
{
    CString message;
    message.Format(LoadResString(1647), "Tovra Ardeno", "13.5");
    const CString file = host.folder + "@param.ini";
    EXPECT_TRUE(CProgramUpdate(host, inet).WriteInstallerParameters(file, "13.5", message));
    auto read = [&file](const char* key) {
        char buffer[600] = {};
        // The default "-" tells a missing key from one that holds text.
        GetPrivateProfileString("QELM Ardeno", key, "-", buffer, sizeof buffer, file);
        return CString(buffer);
    };
    EXPECT_EQ(read("ProgVersion"), own);
    // The values depend on the machine, so only the presence of these two keys is checked.
    EXPECT_NE(read("Path"), "-");
    EXPECT_NE(read("INI"), "-");
    EXPECT_EQ(read("InfoFile"), "Info.RTF");
    const CString stored = read("Message");
    EXPECT_EQ(stored.Find("Tovra Ardeno version 13.5 finns"), 0);
    EXPECT_GE(stored.Find("%s bytes"), 0);
    // One "%s" must survive the formatting, as a place to be filled in later. The second search
    // starts just after the first hit and must find nothing.
    EXPECT_EQ(stored.Find("%s", stored.Find("%s") + 1), -1);
}

TEST_F(ProgramUpdateTest, TheCdUpdateAsksForTheDiscUntilCancel)
{
    boxes.QueueButton(1);  // OK: tried again
    boxes.QueueButton(2);  // Avbryt
    CProgramUpdate(host, inet).UpdateFromCD();
    // The answers are queued beforehand because the call returns only when the asking ends. OK
    // leads to a second box and Cancel ends the loop, which makes two.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    CString expected;
    expected.Format(LoadResString(1649), "Tovra Ardeno", "INSTALL.EXE");
    EXPECT_EQ(boxes.Shown()[1].text, expected);
    EXPECT_EQ(host.closes, 0);
}

TEST(CurlInetLibraryTest, OnlyWebAddressesAreFetched)
{
    // The third address is of the kind the fake server accepts; here it is refused because it has
    // no web scheme. Each refusal also has to supply an error text.
    for (const char* address : {"file:///etc/passwd", "ftp://h/x", "downloads/ardeno/uppdat/Version.ini", ""})
    {
        CCurlInetLibrary library;
        CString error;
        EXPECT_FALSE(library.INetGetWebPage(address, "/nonexistent/x", error)) << address;
        EXPECT_FALSE(error.IsEmpty()) << address;
    }
    EXPECT_TRUE(CCurlInetLibrary::IsFetchableAddress("https://h/x"));
    // The scheme is compared without regard to case.
    EXPECT_TRUE(CCurlInetLibrary::IsFetchableAddress("HTTP://h/x"));
}

}  // namespace
