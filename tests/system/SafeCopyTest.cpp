/*
 * Runs tree copies, tree moves and single file copies on real files below a temporary home folder.
 * Each case builds its source and target by relative names, passes full paths to the function
 * through P, and then compares what is left: the set of files, their contents, times and
 * attributes, and the message boxes that were shown. A result of 0 stands for success. Several
 * cases plant names with the "~PTMP~" mark, which belong to unfinished copies, and check that none
 * of them survives under that name.
 */
#include "system/SafeCopy.h"

#include "system/MessageBox.h"

#include "platform/os/FileSystem.h"

#include "../platform/os/TempHome.h"

#include <fcntl.h>
#include <ftw.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SafeCopyTest : public TempHomeTest
{
protected:
    CString P(const std::string& rel) const { return CString(Path(rel).c_str()); }
    void ReadOnly(const std::string& rel) const { chmod(Path(rel).c_str(), 0444); }
    void SetMTime(const std::string& rel, time_t t) const
    {
        // The first entry is the access time, the second the modification time. Whole seconds are
        // set, so MTime, which reads whole seconds, gives back exactly the same number.
        const timespec times[2] = {{t, 0}, {t, 0}};
        utimensat(AT_FDCWD, Path(rel).c_str(), times, 0);
    }
    time_t MTime(const std::string& rel) const
    {
        struct stat st;
        // A missing file gives 0, which differs from the times the cases expect, so a copy that
        // was never made fails the comparison too.
        return stat(Path(rel).c_str(), &st) == 0 ? st.st_mtime : 0;
    }
    // Every file and link below a folder, relative to it.
    std::set<std::string> Files(const std::string& rel) const { return FilesBelow(rel, true); }

    // The source tree of most cases: a file, a read-only file with an old time, a subfolder.
    void MakeSource()
    {
        MakeDir("src");
        MakeDir("src/sub");
        WriteFile("src/a.txt", "new a");
        WriteFile("src/b.txt", "new b");
        WriteFile("src/sub/ro.dat", "read-only");
        // Only after the content is written: a file of mode 0444 cannot normally be opened for
        // writing again. The times come last because writing would set them anew.
        ReadOnly("src/sub/ro.dat");
        SetMTime("src/a.txt", 1300000000);
        SetMTime("src/sub/ro.dat", 1200000000);
    }

    // Takes the place of real message boxes and keeps their texts, so a case can check both that
    // nothing was shown and what was.
    CScriptedMessageBoxes m_boxes;
};

TEST_F(SafeCopyTest, CopiesATreeOntoAnEmptyTarget)
{
    MakeSource();
    // Neither "dst" nor "dst/deep" exists yet, so the copy has to create both levels itself.
    ASSERT_EQ(SafeCopyFolderTree(P("src"), P("dst/deep")), 0);
    EXPECT_EQ(Files("dst/deep"), (std::set<std::string>{"a.txt", "b.txt", "sub/ro.dat"}));
    EXPECT_EQ(ReadFile("dst/deep/sub/ro.dat"), "read-only");
    EXPECT_EQ(MTime("dst/deep/a.txt"), 1300000000);
    EXPECT_EQ(MTime("dst/deep/sub/ro.dat"), 1200000000);
    // Compared as a whole value, not as a bit: the copy must be read-only and carry no other
    // attribute.
    EXPECT_EQ(GetFileAttributes(P("dst/deep/sub/ro.dat")), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(SafeCopyTest, TargetEndsWithTheSourceFilesOnly)
{
    MakeSource();
    MakeDir("dst");
    MakeDir("dst/sub");
    MakeDir("dst/only");
    WriteFile("dst/a.txt", "old a");
    // An old target that is read-only must not stop the new "a.txt" from replacing it.
    ReadOnly("dst/a.txt");
    WriteFile("dst/gone.txt", "not in the source");
    WriteFile("dst/only/x.txt", "folder not in the source");
    // The full form of the mark around the name of a source file. It must give way to the fresh
    // copy, so "b.txt" ends as "new b" and not as this text.
    WriteFile("dst/~PTMP~b.txt~PTMP~", "leftover of an interrupted run");
    ReadOnly("dst/~PTMP~b.txt~PTMP~");
    // The source has no "x", yet this file stays as "sub/x". The closing mark alone, in either
    // case, makes a temporary copy, and such a copy gets its final name instead of being deleted
    // as a surplus file.
    WriteFile("dst/sub/x~ptmp~", "counts as a temporary copy");

    ASSERT_EQ(SafeCopyFolderTree(P("src"), P("dst")), 0);
    EXPECT_EQ(Files("dst"), (std::set<std::string>{"a.txt", "b.txt", "sub/ro.dat", "sub/x"}));
    EXPECT_EQ(ReadFile("dst/a.txt"), "new a");
    EXPECT_EQ(ReadFile("dst/b.txt"), "new b");
    EXPECT_EQ(ReadFile("dst/sub/x"), "counts as a temporary copy");
    // Surplus files are deleted but their folder stays. Files lists no folders, so this needs its
    // own check.
    EXPECT_TRUE(Exists("dst/only"));
}

TEST_F(SafeCopyTest, AStaleShortFormCopyNeverTakesTheFreshCopysPlace)
{
    // A leftover "N~PTMP~" of the source file's size, for a name that sorts before and one that
    // sorts after the mark (an "ö" at the start).
    for (const std::string name : {"b.txt", "\xC3\xB6vrigt.txt"}) {
        MakeDir("src");
        MakeDir("dst");
        WriteFile("src/" + name, "fresh");
        // "stale" and "fresh" are both five bytes long, so only the content check below can tell
        // which one won.
        WriteFile("dst/" + name + "~PTMP~", "stale");
        ASSERT_EQ(SafeCopyFolderTree(P("src"), P("dst")), 0) << name;
        EXPECT_EQ(Files("dst"), (std::set<std::string>{name})) << name;
        EXPECT_EQ(ReadFile("dst/" + name), "fresh") << name;
        ::remove(Path("src/" + name).c_str());
        ::remove(Path("dst/" + name).c_str());
    }
}

TEST_F(SafeCopyTest, FailuresLeaveTheOldFilesAndNoCopies)
{
    MakeSource();
    // A source entry that cannot be read: a link to nothing.
    ASSERT_EQ(symlink(Path("nowhere").c_str(), Path("src/sub/broken").c_str()), 0);
    MakeDir("dst");
    WriteFile("dst/a.txt", "old a");
    WriteFile("dst/gone.txt", "old");

    EXPECT_NE(SafeCopyFolderTree(P("src"), P("dst")), 0);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.LastText(), CString("Kopiering av filer misslyckades, tempor\xE4ra filer kommer att tas bort."));
    // No "b.txt" and no marked name: the copies made before the failure are gone. "gone.txt" is
    // still there, so surplus files are deleted only once the copying has succeeded.
    EXPECT_EQ(Files("dst"), (std::set<std::string>{"a.txt", "gone.txt"}));
    EXPECT_EQ(ReadFile("dst/a.txt"), "old a");

    // A target inside the source is refused before anything is copied.
    EXPECT_EQ(SafeCopyFolderTree(P("src"), P("SRC/sub/inner")), static_cast<int>(ERROR_INVALID_PARAMETER));
    // "SRC" differs from "src" in case only, so the check for a target inside the source must not
    // depend on spelling. The source still holds the broken link, which would fail any copy; the
    // specific error code shows that the refusal has to do with the target.
    EXPECT_FALSE(Exists("src/sub/inner"));

    // A missing source copies nothing and must not empty the target.
    EXPECT_EQ(SafeCopyFolderTree(P("nosource"), P("dst")), static_cast<int>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(Files("dst"), (std::set<std::string>{"a.txt", "gone.txt"}));
}

TEST_F(SafeCopyTest, MoveFolderTreeEmptiesTheSource)
{
    MakeSource();
    ASSERT_EQ(MoveFolderTree(P("src"), P("dst")), 0);
    EXPECT_EQ(Files("dst"), (std::set<std::string>{"a.txt", "b.txt", "sub/ro.dat"}));
    EXPECT_TRUE(Files("src").empty());
    // A move takes the files, the read-only one included, but leaves the emptied folders.
    EXPECT_TRUE(Exists("src/sub"));
}

TEST_F(SafeCopyTest, TempCopyNames)
{
    // The closing mark decides, in upper or lower case; an opening mark alone does not make a
    // temporary copy. The final name is compared only in the rows where temp is true.
    const struct {
        const char* name;
        bool temp;
        const char* finalName;
    } cases[] = {
        {"~PTMP~b.txt~PTMP~", true, "b.txt"},
        {"b.txt~ptmp~", true, "b.txt"},
        {"x~ptmp~", true, "x"},
        {"~PTMP~b.txt", false, "b.txt"},
        {"b.txt", false, "b.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsTempCopyName(c.name), c.temp) << c.name;
        if (c.temp) {
            EXPECT_EQ(FinalNameOfTempCopy(c.name), CString(c.finalName)) << c.name;
        }
    }
}

TEST_F(SafeCopyTest, SingleFiles)
{
    MakeDir("d");
    WriteFile("d/src.txt", "new");
    SetMTime("d/src.txt", 1300000000);
    WriteFile("d/target.txt", "old");
    ReadOnly("d/target.txt");

    ASSERT_EQ(SafeCopyFile(P("d/src.txt"), P("d/target.txt"), true), 0);
    EXPECT_EQ(ReadFile("d/target.txt"), "new");
    EXPECT_EQ(MTime("d/target.txt"), 1300000000);
    EXPECT_EQ(Files("d"), (std::set<std::string>{"src.txt", "target.txt"}));

    EXPECT_EQ(SafeCopyFile(P("d/none.txt"), P("d/new.txt"), true), static_cast<int>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(Exists("d/new.txt"));

    // A source whose size changes while it is read (the system reports 0 for it).
    EXPECT_EQ(SafeCopyFile("/proc/self/status", P("d/target.txt"), true), -1);
    // The failed copy leaves the earlier content, and the file list below shows no marked name, so
    // the target is replaced only by a complete copy.
    EXPECT_EQ(ReadFile("d/target.txt"), "new");
    EXPECT_EQ(Files("d"), (std::set<std::string>{"src.txt", "target.txt"}));

    ASSERT_EQ(SafeMoveFile(P("d/src.txt"), P("d/moved.txt"), true), 0);
    EXPECT_FALSE(Exists("d/src.txt"));
    EXPECT_EQ(ReadFile("d/moved.txt"), "new");

    // A target of the Windows form gets its copy beside it as well.
    ASSERT_EQ(SafeCopyFile(P("d/moved.txt"), CString((Path("d") + "\\win.txt").c_str()), false), 0);
    // The backslash was taken as a folder separator: the file is "win.txt" inside "d", not a file
    // beside it with a backslash in its name.
    EXPECT_EQ(ReadFile("d/win.txt"), "new");
}

TEST_F(SafeCopyTest, MovingAFileOntoItselfKeepsIt)
{
    const struct {
        const char* target;
        const char* kept; // the name the file has afterwards
    } cases[] = {
        {"d/Data.bin", "Data.bin"}, // the same name
        {"d/DATA.BIN", "DATA.BIN"}, // the same file under another spelling
    };
    for (const auto& c : cases) {
        MakeDir("d");
        WriteFile("d/Data.bin", "keep me");
        EXPECT_EQ(SafeMoveFile(P("d/Data.bin"), P(c.target), true), 0) << c.target;
        // Exactly one name may remain. Copying and then deleting the source would lose the file in
        // the first row, and a plain copy would leave two names in the second.
        EXPECT_EQ(Files("d"), (std::set<std::string>{c.kept})) << c.target;
        EXPECT_EQ(ReadFile(std::string("d/") + c.kept), "keep me") << c.target;
        ::remove(Path(std::string("d/") + c.kept).c_str());
    }
}

} // namespace
