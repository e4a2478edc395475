/*
 * Checks path handling in two forms, Windows paths with drives or server names and Linux paths
 * that begin with a slash. The first group works on strings alone and runs tables of inputs
 * through joining, splitting and file name functions. The second group uses a temporary home to
 * test lookup, folder creation, temporary folders and the short form of the documents path.
 * Lookups there accept either separator and any letter case, so a Windows-style path can reach an
 * existing Linux file.
 */
#include "system/Path.h"

#include "platform/os/SpecialFolders.h"

#include "platform/os/FileSystem.h"

#include "../platform/os/TempHome.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <unistd.h>

namespace {

// Streaming a null char pointer is undefined, and many cases below pass null, so failure messages
// go through this.
const char* Or(const char* s) { return s ? s : "(null)"; }
// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

TEST(PathStringTest, JoiningAndTrimmingInBothForms)
{
    // The path decides the separator: "C:" gains a backslash, "/home/u" a slash. Combine drops one
    // separator on each side of the joint, so "/a/" and "/b" give "/a/b", while AfterBackslash
    // keeps the leading one and gives "/a//b". For Combine, null and empty differ: null strips the
    // final separator of the path, while an empty name makes sure there is one.
    const struct {
        const char* op;
        const char* a;
        const char* b;
        const char* expected;
    } cases[] = {
        {"Add", "", nullptr, ""},
        {"Add", "C:", nullptr, "C:\\"},
        {"Add", "C:\\A/", nullptr, "C:\\A/\\"}, // a final slash does not count in the Windows form
        {"Add", "C:\\A\\", nullptr, "C:\\A\\"},
        {"Add", "/home/u", nullptr, "/home/u/"},
        {"Add", "/home/u/", nullptr, "/home/u/"},
        {"Remove", "C:\\", nullptr, "C:"},
        {"Remove", "\\\\srv\\", nullptr, "\\\\srv"},
        {"Remove", "\\", nullptr, ""},
        {"Remove", "C:\\A\\\\", nullptr, "C:\\A\\"},
        {"Remove", "", nullptr, ""},
        {"Remove", "/home/u/", nullptr, "/home/u"},
        {"Remove", "C:/x/", nullptr, "C:/x/"},
        {"Combine", "C:\\A", "b.txt", "C:\\A\\b.txt"},
        {"Combine", "C:\\A\\", "\\b", "C:\\A\\b"},
        {"Combine", "", "b.txt", "b.txt"},
        {"Combine", "C:\\A\\", nullptr, "C:\\A"},
        {"Combine", "C:\\A", "", "C:\\A\\"},
        {"Combine", "/a", "b.txt", "/a/b.txt"},
        {"Combine", "/a/", "/b", "/a/b"},
        {"Combine", "/a/", nullptr, "/a"},
        {"Combine", "/a", "", "/a/"},
        {"CombineFolder", "C:\\A", "B", "C:\\A\\B\\"},
        {"CombineFolder", "/a", "mall", "/a/mall/"},
        {"CombineFolder", "", "mall", "mall/"},
        {"AfterBackslash", "C:\\A", "\\b", "C:\\A\\\\b"},
        {"AfterBackslash", "/a", "/b", "/a//b"},
        {"Extension", "x", "txt", "x.txt"},
        {"Extension", "x", ".txt", "x.txt"},
    };
    // Gives all functions one signature. Those that change their argument in place work on a copy,
    // which is then returned; the ones with one operand ignore the second.
    const std::map<std::string, std::function<CString(const char*, const char*)>> ops = {
        {"Add", [](const char* a, const char*) { CString p(a); AddBackslash(p); return p; }},
        {"Remove", [](const char* a, const char*) { CString p(a); RemoveBackslash(p); return p; }},
        {"Combine", [](const char* a, const char* b) { return CombinePath(a, b); }},
        {"CombineFolder", [](const char* a, const char* b) { return CombineFolderPath(a, b); }},
        {"AfterBackslash", [](const char* a, const char* b) { CString p(a); AppendPathAfterBackslash(p, b); return p; }},
        {"Extension", [](const char* a, const char* b) { CString p(a); AppendExtension(p, b); return p; }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ops.at(c.op)(c.a, c.b), CString(c.expected)) << c.op << " '" << c.a << "' '" << Or(c.b) << "'";
}

TEST(PathStringTest, TakingPathsApart)
{
    // A folder with a final separator is its own folder, but its parent lies one level up: "C:\A\"
    // has the parent "C:\", while a root is its own parent. The title ends at the last dot of the
    // file name, so "a.b.txt" gives "a.b" and ".profile" is all extension; the dot in "C:\A.B\c"
    // belongs to the folder and does not count. A network root includes the share.
    const struct {
        const char* path;
        const char* folder;
        const char* fileName;
        const char* title;
        const char* ext;
        const char* parent;
        const char* root;
    } cases[] = {
        {"C:\\A\\b.txt", "C:\\A\\", "b.txt", "b", ".txt", "C:\\A\\", "C:\\"},
        {"C:\\A\\", "C:\\A\\", "", "", "", "C:\\", "C:\\"},
        {"C:\\A.B\\c", "C:\\A.B\\", "c", "c", "", "C:\\A.B\\", "C:\\"},
        {"C:/x/y.z", "C:/x/\\", "y.z", "y", ".z", "C:/x/\\", "C:\\"},
        {"C:\\", "C:\\", "", "", "", "C:\\", "C:\\"},
        {"b.txt", "", "b.txt", "b", ".txt", "", "/"},
        {"x\\y.txt", "x\\", "y.txt", "y", ".txt", "x\\", "\\"},
        {"a.b.txt", "", "a.b.txt", "a.b", ".txt", "", "/"},
        {".profile", "", ".profile", "", ".profile", "", "/"},
        {"name.", "", "name.", "name", ".", "", "/"},
        {"\\\\srv\\data\\", "\\\\srv\\data\\", "", "", "", "\\\\srv\\", "\\\\srv\\data\\"},
        {"\\\\srv\\data\\x\\y.txt", "\\\\srv\\data\\x\\", "y.txt", "y", ".txt", "\\\\srv\\data\\x\\", "\\\\srv\\data\\"},
        {"/home/u/b.txt", "/home/u/", "b.txt", "b", ".txt", "/home/u/", "/"},
        {"/home/u/", "/home/u/", "", "", "", "/home/", "/"},
        {"/home/u", "/home/", "u", "u", "", "/home/", "/"},
        {"/", "/", "", "", "", "/", "/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFolderOfPath(c.path), CString(c.folder)) << c.path;
        EXPECT_EQ(GetFileNameOfPath(c.path), CString(c.fileName)) << c.path;
        EXPECT_EQ(GetFileTitleOfPath(c.path), CString(c.title)) << c.path;
        EXPECT_EQ(GetExtensionOfPath(c.path), CString(c.ext)) << c.path;
        EXPECT_EQ(GetParentFolder(c.path), CString(c.parent)) << c.path;
        EXPECT_EQ(GetPathRoot(c.path), CString(c.root)) << c.path;
    }
}

TEST(PathStringTest, NetworkPathsAndOverlongParts)
{
    // A share counts only when a separator follows it. In "\\srv\data" the last part is therefore
    // taken as the name "data", and the share stays empty.
    const struct {
        const char* path;
        const char* server;
        const char* share;
        const char* folder;
        const char* name;
    } cases[] = {
        {"\\\\srv\\data\\A\\b.txt", "\\\\srv", "data", "\\A\\", "b"},
        {"\\\\srv\\data", "\\\\srv", "", "\\", "data"},
        {"\\\\srv", "", "", "\\\\", "srv"},
        {"C:\\A\\b.txt", "", "", "\\A\\", "b"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a part left unset by one call cannot show the value of
        // the case before.
        CString server, share, drive, folder, name, ext;
        SplitUncPath(c.path, &server, &share, &drive, &folder, &name, &ext);
        EXPECT_EQ(server, CString(c.server)) << c.path;
        EXPECT_EQ(share, CString(c.share)) << c.path;
        EXPECT_EQ(folder, CString(c.folder)) << c.path;
        EXPECT_EQ(name, CString(c.name)) << c.path;
    }

    // A part over 255 characters empties every part in the Windows form; a Linux path may be
    // as long as the file system allows.
    const std::string longFolder(256, 'a');
    // The parts start as "x" so that empty results prove they were cleared and not merely left
    // alone.
    CString drive("x"), folder("x"), name("x"), ext("x");
    SplitPathParts(("C:\\" + longFolder + "\\b.txt").c_str(), &drive, &folder, &name, &ext);
    EXPECT_TRUE(drive.IsEmpty() && folder.IsEmpty() && name.IsEmpty() && ext.IsEmpty());
    EXPECT_EQ(GetFolderOfPath(("/" + longFolder + "/b.txt").c_str()), CString(("/" + longFolder + "/").c_str()));
    // The length limit still holds for the file name in the Linux form: 256 characters give an
    // empty name, though the long folder above was accepted.
    EXPECT_TRUE(GetFileNameOfPath(("/a/" + std::string(256, 'n')).c_str()).IsEmpty());
}

TEST(PathStringTest, FileNames)
{
    // Blanks at both ends go, then each illegal character becomes one underscore: " a|b " gives
    // "a_b". Tabs and line breaks are replaced, not trimmed. If nothing is left the result is "_",
    // dot names are wrapped in underscores, and the length is cut to 255.
    const struct {
        std::string text;
        std::string valid;
    } cases[] = {
        {"", "_"},
        {".", "_._"},
        {"..", "_.._"},
        {" a|b ", "a_b"},
        {"Bolag: AB/2013", "Bolag_ AB_2013"},
        {"  ?  ", "_"},
        {"<>:\"/\\|*?\t\r\n", "____________"},
        {"\xE5r\xA0", "\xE5r\xA0"}, // bytes above 127 are never trimmed
        {std::string(300, 'x'), std::string(255, 'x')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeValidFileName(c.text.c_str()), CString(c.valid.c_str())) << c.text;

    // A blank at the end makes a name invalid, but one at the start does not, although
    // MakeValidFileName removes both.
    const struct {
        const char* name;
        bool valid;
    } names[] = {
        {"abc ", false}, {" abc", true}, {"a?b", false}, {"..", false}, {"", false}, {"Bokslut 2013.txt", true},
    };
    for (const auto& n : names)
        EXPECT_EQ(IsValidFileName(n.name), n.valid) << "'" << n.name << "'";
    // Nine printable characters plus tab, carriage return and line feed, the same twelve that
    // became underscores in the table above.
    EXPECT_EQ(IllegalFileNameChars().GetLength(), 12);
}

class PathFolderTest : public TempHomeTest
{
protected:
    CString P(const std::string& rel) const { return CString(Path(rel).c_str()); }
};

TEST_F(PathFolderTest, PathStatus)
{
    MakeDir("d");
    WriteFile("d/f.txt", "x");
    // FREE means that the folder exists and the name is unused, so a file could be created there.
    // If the folder itself is missing, or the drive is unknown, the status is ERROR. "D\F.TXT"
    // finds d/f.txt in spite of its case and separator.
    const struct {
        std::string path;
        int status;
    } cases[] = {
        {Path("d/f.txt"), PATH_STATUS_FILE},
        {Path("d"), PATH_STATUS_FOLDER},
        {Path("d/"), PATH_STATUS_FOLDER},
        {Path("D\\F.TXT"), PATH_STATUS_FILE},
        {Path("d/missing.txt"), PATH_STATUS_FREE},
        {Path("nofolder/missing.txt"), PATH_STATUS_ERROR},
        {"Q:\\Data\\x.txt", PATH_STATUS_ERROR},
        {"\\\\srv\\data\\x.txt", PATH_STATUS_NO_SERVER},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPathStatus(c.path.c_str()), c.status) << c.path;

    // FileExists is true for a folder as well; telling the two apart takes FolderExists.
    EXPECT_TRUE(FileExists(P("d")));
    EXPECT_TRUE(FolderExists(P("d")));
    EXPECT_FALSE(FolderExists(P("d/f.txt")));
    EXPECT_FALSE(FileExists(CString(("C:\\" + std::string(257, 'a')).c_str())));
    // A deep Linux path is an ordinary path.
    std::string deep = "d";
    // The 30 levels add 500 characters, 10 of 16 and 20 of 17, which takes the path well past the
    // 260 of Windows.
    for (int i = 0; i < 30; ++i) {
        deep += "/folder_number_" + std::to_string(i);
        MakeDir(deep);
    }
    ASSERT_GT(Path(deep).size(), 260u);
    EXPECT_TRUE(FileExists(P(deep)));
}

TEST_F(PathFolderTest, CreateFolderPathUpAndDown)
{
    MakeDir("A");
    WriteFile("file", "x");
    // B and C are both missing, so one call has to create two levels. The final slash adds no
    // further one.
    ASSERT_TRUE(CreateFolderPath(P("A/B/C/")));
    EXPECT_TRUE(Exists("A/B/C"));
    // The "a" must resolve to the existing "A", while the new parts keep the case they were given,
    // which the exact name in the next check shows.
    ASSERT_TRUE(CreateFolderPath(P("a\\x/Y"))); // mixed separators, other case
    EXPECT_TRUE(Exists("A/x/Y"));
    EXPECT_TRUE(CreateFolderPath(P("A/B")));    // already there
    EXPECT_FALSE(CreateFolderPath(P("file")));  // a file of that name is no folder
    // A colon inside a name of this system is no drive: the walk goes up past it.
    ASSERT_TRUE(CreateFolderPath(P("new/Bolag: AB/2013")));
    EXPECT_TRUE(Exists("new/Bolag: AB/2013"));

    // None of these leaves a folder that can be created: an empty path, bare roots, a drive that
    // is not there and a network path.
    const struct {
        const char* path;
    } refused[] = {{""}, {"\\"}, {"/"}, {"Q:\\X\\Y"}, {"\\\\srv\\share\\x"}};
    for (const auto& r : refused)
        EXPECT_FALSE(CreateFolderPath(r.path)) << r.path;
    EXPECT_FALSE(CreateFolderPath(P("file/sub")));

    EXPECT_TRUE(CreateFolder(P("A")));
    // CreateFolder makes one level only and succeeds if the folder is there already. With the
    // parent "none" missing it fails.
    EXPECT_TRUE(CreateFolder(P("A/New/")));
    EXPECT_TRUE(Exists("A/New"));
    EXPECT_FALSE(CreateFolder(P("none/New")));
    // Read straight after the failing call, before another call can change the last error.
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(PathFolderTest, TemporaryAndCurrentFolders)
{
    // A set variable is used as it stands, with a separator in its own form added. Set but empty
    // gives an empty result; only an unset variable leads to the private folder.
    setenv("BACKUPTEMP", "D:\\T", 1);
    EXPECT_EQ(GetTempFolder("BACKUPTEMP"), CString("D:\\T\\"));
    setenv("BACKUPTEMP", "/srv/t", 1);
    EXPECT_EQ(GetTempFolder("BACKUPTEMP"), CString("/srv/t/"));
    setenv("BACKUPTEMP", "", 1);
    EXPECT_EQ(GetTempFolder("BACKUPTEMP"), CString(""));
    unsetenv("BACKUPTEMP");
    // The private folder is remembered between calls. It is forgotten here so that a new one
    // arises under this test's home, and again afterwards so that no later test inherits it.
    ResetPrivateTempFolderForTesting();
    const CString temp = GetTempFolder("BACKUPTEMP");
    EXPECT_EQ(temp, GetPrivateTempFolder() + "/");
    EXPECT_TRUE(StartsWith(temp.str(), Path("tmp/ardeno-")));
    ResetPrivateTempFolderForTesting();

    MakeDir("cwd");
    ASSERT_EQ(chdir(Path("cwd").c_str()), 0);
    EXPECT_EQ(GetCurrentFolder(), P("cwd"));
    EXPECT_TRUE(GetFirstCdDrive().IsEmpty());
}

TEST_F(PathFolderTest, DocumentsDisplayForm)
{
    MakeDir("config");
    // The documents folder comes from this file, with $HOME standing for the temporary home. The
    // test creates no folder called Dokument.
    WriteFile("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokument\"\n");
    // The prefix matches regardless of case and is shown in its configured spelling, so
    // "dokument/Arkiv/" becomes "Dokument/Arkiv/". A path outside the documents folder comes back
    // unchanged.
    const struct {
        std::string path;
        std::string display;
    } cases[] = {
        {Path("Dokument"), "Dokument/"},
        {Path("dokument/Arkiv/"), "Dokument/Arkiv/"},
        {Path("Other/x"), Path("Other/x")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetDocumentsDisplayPath(c.path.c_str()), CString(c.display.c_str())) << c.path;
    }
    EXPECT_EQ(ShellFolderDisplayToPath("Dokument/Arkiv/", CSIDL_PERSONAL), P("Dokument/Arkiv/"));
    EXPECT_EQ(ReplaceShellFolderPrefix(P("Dokument/a.txt"), CSIDL_PERSONAL, "%DOC%"), CString("%DOC%/a.txt"));
    // The marker is recognised in any case, and the backslash after it becomes a slash in the
    // restored path. Text without the marker passes through as it is.
    EXPECT_EQ(RestoreShellFolderPrefix("%doc%\\a.txt", CSIDL_PERSONAL, "%DOC%"), P("Dokument/a.txt"));
    EXPECT_EQ(RestoreShellFolderPrefix("other/a.txt", CSIDL_PERSONAL, "%DOC%"), CString("other/a.txt"));
}

} // namespace
