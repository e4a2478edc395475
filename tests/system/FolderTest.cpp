#include "system/FileStatus.h"
#include "system/Folder.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "system/TempFolder.h"

#include "platform/os/SpecialFolders.h"

#include "platform/os/FileSystem.h"

#include "../platform/os/TempHome.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FolderTest : public TempHomeTest
{
protected:
    CString P(const std::string& rel) const { return CString(Path(rel).c_str()); }
    void ReadOnly(const std::string& rel) const { chmod(Path(rel).c_str(), 0444); }
};

TEST_F(FolderTest, DeleteFileEx)
{
    MakeDir("d");
    WriteFile("d/ro1", "x");
    WriteFile("d/ro2", "x");
    ReadOnly("d/ro1");
    ReadOnly("d/ro2");
    EXPECT_TRUE(DeleteFileEx(P("d/missing"), false));
    EXPECT_TRUE(DeleteFileEx(P("d/ro1"), true));
    EXPECT_FALSE(Exists("d/ro1"));
    EXPECT_FALSE(DeleteFileEx(P("d/ro2"), false));
    EXPECT_TRUE(Exists("d/ro2"));
    EXPECT_FALSE(DeleteFileEx(P("d"), true));
    EXPECT_TRUE(Exists("d"));

    // Deleting a link to a read-only file leaves the file and its attribute alone.
    ASSERT_EQ(symlink(Path("d/ro2").c_str(), Path("d/link").c_str()), 0);
    EXPECT_TRUE(DeleteFileEx(P("d/link"), true));
    EXPECT_FALSE(Exists("d/link"));
    EXPECT_EQ(GetFileAttributes(P("d/ro2")), FILE_ATTRIBUTE_READONLY);

    EXPECT_EQ(ClearReadOnly(P("d/ro2")), 0u);
    EXPECT_EQ(GetFileAttributes(P("d/ro2")), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ClearReadOnly(P("d/none")), static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(SetHiddenAttribute(P("d/ro2"), false), 0u);
    EXPECT_EQ(SetHiddenAttribute(P("d/ro2"), true), static_cast<uint32_t>(ERROR_NOT_SUPPORTED));
}

TEST_F(FolderTest, DeleteFolderTreeNeverFollowsLinks)
{
    MakeDir("outside");
    WriteFile("outside/keep.txt", "k");
    MakeDir("tree");
    MakeDir("tree/sub");
    MakeDir("tree/sub/deeper");
    WriteFile("tree/ro.txt", "r");
    ReadOnly("tree/ro.txt");
    WriteFile("tree/.hidden", "h");
    WriteFile("tree/sub/deeper/x", "x");
    ASSERT_EQ(symlink(Path("outside").c_str(), Path("tree/sub/link").c_str()), 0);
    ASSERT_EQ(symlink(Path("outside").c_str(), Path("treelink").c_str()), 0);

    EXPECT_TRUE(DeleteFolderTree(P("tree")));
    EXPECT_FALSE(Exists("tree"));
    EXPECT_EQ(ReadFile("outside/keep.txt"), "k");

    // A tree that is itself a link loses the link only.
    EXPECT_TRUE(DeleteFolderTree(P("treelink/")));
    EXPECT_FALSE(Exists("treelink"));
    EXPECT_EQ(ReadFile("outside/keep.txt"), "k");

    EXPECT_FALSE(DeleteFolderTree(""));
    EXPECT_TRUE(DeleteFolderTree(P("outside/keep.txt"))); // not a folder: left alone
    EXPECT_TRUE(Exists("outside/keep.txt"));
    EXPECT_TRUE(DeleteFolderTree(P("missing")));
}

TEST_F(FolderTest, DeleteFolderContentsKeepsTheFolderAndWhatLinksPointAt)
{
    MakeDir("outside");
    WriteFile("outside/keep.txt", "k");
    MakeDir("data");
    MakeDir("data/sub");
    WriteFile("data/sub/x.dbf", "x");
    WriteFile("data/ro.txt", "r");
    ReadOnly("data/ro.txt");
    WriteFile("data/.hidden", "h");
    ASSERT_EQ(symlink(Path("outside").c_str(), Path("data/folderlink").c_str()), 0);
    ASSERT_EQ(symlink(Path("outside/keep.txt").c_str(), Path("data/filelink").c_str()), 0);

    EXPECT_TRUE(DeleteFolderContents(P("data")));
    EXPECT_TRUE(Exists("data"));
    EXPECT_TRUE(IsFolderEmpty(P("data")));
    EXPECT_EQ(ReadFile("outside/keep.txt"), "k");

    EXPECT_FALSE(DeleteFolderContents(""));
    EXPECT_TRUE(DeleteFolderContents(P("missing")));
    EXPECT_TRUE(DeleteFolderContents(P("outside/keep.txt"))); // not a folder: left alone
    EXPECT_TRUE(Exists("outside/keep.txt"));
}

TEST_F(FolderTest, DeleteFolderContentsGoesOnPastWhatItCannotDelete)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "a locked folder does not stop the superuser";
    MakeDir("data");
    MakeDir("data/a_locked");
    WriteFile("data/a_locked/in.txt", "i");
    WriteFile("data/b.txt", "b");
    chmod(Path("data/a_locked").c_str(), 0555);
    EXPECT_FALSE(DeleteFolderContents(P("data")));
    chmod(Path("data/a_locked").c_str(), 0755);
    EXPECT_TRUE(Exists("data/a_locked/in.txt"));
    EXPECT_FALSE(Exists("data/b.txt")); // listed after the failure, deleted all the same
}

TEST_F(FolderTest, DeleteFolderTreeOfTheCurrentFolder)
{
    MakeDir("a");
    MakeDir("a/b");
    ASSERT_EQ(chdir(Path("a/b").c_str()), 0);
    EXPECT_TRUE(DeleteFolderTree(P("a/b/")));
    EXPECT_FALSE(Exists("a/b"));
    EXPECT_EQ(GetCurrentFolder(), P("a"));
}

TEST_F(FolderTest, RemoveEmptyFolderTreeAndEmptiness)
{
    MakeDir("e");
    MakeDir("e/1");
    MakeDir("e/1/2");
    EXPECT_TRUE(IsFolderEmpty(P("e/1/2")));
    EXPECT_FALSE(IsFolderEmpty(P("e")));
    EXPECT_TRUE(RemoveEmptyFolderTree(P("e")));
    EXPECT_FALSE(Exists("e"));

    MakeDir("f");
    MakeDir("f/1");
    WriteFile("f/1/.hidden", "h");
    EXPECT_FALSE(IsFolderEmpty(P("f/1")));
    EXPECT_FALSE(RemoveEmptyFolderTree(P("f")));
    EXPECT_TRUE(Exists("f/1/.hidden"));
    EXPECT_TRUE(RemoveEmptyFolderTree(""));
    EXPECT_TRUE(IsFolderEmpty(P("missing")));
}

TEST_F(FolderTest, FreeNumberedNames)
{
    MakeDir("t");
    WriteFile("t/~tmp1", "file");
    MakeDir("t/~TMP2");
    CString name;
    EXPECT_EQ(GetFreeNumberedName(name, "~tmp", P("t")), CString("~tmp3"));
    EXPECT_EQ(GetFreeNumberedName(name, "~tmp", P("missing")), CString(""));
}

TEST_F(FolderTest, TemporarySubfolders)
{
    ResetPrivateTempFolderForTesting();
    const CString temp = GetPrivateTempFolder();
    CString path;
    MakeTempSubfolder(path, "SeqBackupRead", 718, true);
    ASSERT_EQ(path, temp + "/SeqBackupRead/");
    WriteFile(path.str().substr(m_root.size() + 1) + "old.bin", "old");
    CString again;
    MakeTempSubfolder(again, "SeqBackupRead", 718, true);
    EXPECT_EQ(again, path);
    EXPECT_TRUE(IsFolderEmpty(again));

    MakeTempSubfolder(path, "", 718, true);
    EXPECT_EQ(path, temp + "/~tmp1/");
    // A name that would reach outside the temporary folder is refused.
    MakeDir("victim");
    WriteFile("victim/data", "d");
    MakeTempSubfolder(path, "../../victim", 718, true);
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_TRUE(Exists("victim/data"));

    CString owned;
    {
        CTmpDirectory dir;
        owned = dir.Create("Work");
        ASSERT_FALSE(owned.IsEmpty());
        WriteFile(owned.str().substr(m_root.size() + 1) + "f", "x");
    }
    EXPECT_EQ(GetPathStatus(owned), PATH_STATUS_FREE);
    ResetPrivateTempFolderForTesting();
}

TEST_F(FolderTest, NoTemporaryFolderWarns)
{
    ResetPrivateTempFolderForTesting();
    setenv("TMPDIR", Path("no/such/folder").c_str(), 1);
    CScriptedMessageBoxes boxes;
    CString path("x");
    MakeTempSubfolder(path, "A", 718, false);
    EXPECT_TRUE(path.IsEmpty());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), CString("Det gick inte att skapa en tempor\xE4r datakatalog."));
    MakeTempSubfolder(path, "A", 718, true);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    ResetPrivateTempFolderForTesting();
}

TEST_F(FolderTest, FileStatus)
{
    WriteFile("f.txt", "12345");
    ReadOnly("f.txt");
    const timespec times[2] = {{1357041600, 0}, {1357041600, 0}};
    utimensat(AT_FDCWD, Path("f.txt").c_str(), times, 0);
    CPFileStatus status;
    ASSERT_TRUE(GetFileStatus(P("F.TXT"), status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_EQ(status.m_attribute, FILE_ATTRIBUTE_READONLY);
    EXPECT_STREQ(status.m_szFullName, Path("F.TXT").c_str());
    EXPECT_EQ(status.m_mtime.GetDate().GetYear(), 2013);

    ASSERT_EQ(chdir(m_root.c_str()), 0);
    ASSERT_TRUE(GetFileStatus("f.txt", status));
    EXPECT_STREQ(status.m_szFullName, Path("f.txt").c_str());

    // The last change in local time, to the second.
    CPDateTime written;
    ASSERT_TRUE(GetFileLastWriteTime(P("F.TXT"), written));
    const time_t when = 1357041600;
    tm local{};
    localtime_r(&when, &local);
    EXPECT_EQ(written.GetDate().GetYear(), local.tm_year + 1900);
    EXPECT_EQ(written.GetDate().GetMonth(), local.tm_mon + 1);
    EXPECT_EQ(written.GetDate().GetDay(), local.tm_mday);
    EXPECT_EQ(written.GetTime().GetHour(), local.tm_hour);
    EXPECT_EQ(written.GetTime().GetMinute(), local.tm_min);
    CPDateTime untouched = written;
    EXPECT_FALSE(GetFileLastWriteTime(P("missing"), untouched));
    EXPECT_EQ(untouched.GetDate().GetYear(), written.GetDate().GetYear());

    EXPECT_FALSE(GetFileStatus(P("missing"), status));
    EXPECT_EQ(status.m_size, 0u);
    EXPECT_EQ(status.m_attribute, 0);
    EXPECT_STREQ(status.m_szFullName, "");
}

TEST_F(FolderTest, DeleteMatchingFiles)
{
    MakeDir("m");
    MakeDir("m/sub");
    WriteFile("m/a.bak", "x");
    WriteFile("m/keep.txt", "x");
    WriteFile("m/sub/b.BAK", "x");
    ReadOnly("m/sub/b.BAK");
    EXPECT_TRUE(DeleteMatchingFiles(P("m"), "*.bak"));
    EXPECT_FALSE(Exists("m/a.bak"));
    EXPECT_FALSE(Exists("m/sub/b.BAK"));
    EXPECT_TRUE(Exists("m/keep.txt"));
    EXPECT_TRUE(Exists("m/sub"));
    EXPECT_FALSE(DeleteMatchingFiles(P("none"), "*.bak"));
}

} // namespace
