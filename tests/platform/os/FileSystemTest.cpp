#include "platform/os/FileSystem.h"

#include "TempHome.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

class FileSystemTest : public TempHomeTest
{
protected:
    CString P(const std::string& rel) const { return CString(Path(rel)); }

    void MakeReadOnly(const std::string& rel) const { chmod(Path(rel).c_str(), 0444); }

    time_t MTime(const std::string& rel) const
    {
        struct stat st;
        return stat(Path(rel).c_str(), &st) == 0 ? st.st_mtime : 0;
    }
    void SetMTime(const std::string& rel, time_t t) const
    {
        timespec times[2] = {{t, 0}, {t, 0}};
        utimensat(AT_FDCWD, Path(rel).c_str(), times, 0);
    }
};

TEST_F(FileSystemTest, NamesResolveWithoutRegardToCase)
{
    // A closing copied from Windows, asked for with other spellings.
    MakeDir("closing");
    MakeDir("closing/BIN");
    WriteFile("closing/BIN/BLKDATA.BIN", "blk");
    WriteFile("closing/\xC3\x85rsredovisning.txt", "ar"); // UTF-8 "Årsredovisning.txt" on disk

    const char* asked[] = {
        "closing/bin/BlkData.bin",
        "closing\\Bin\\blkdata.BIN",
        "CLOSING/BIN/BLKDATA.BIN",
    };
    for (const char* rel : asked) {
        std::string data;
        EXPECT_TRUE(ReadWholeFile(P(rel), data, 100)) << rel;
        EXPECT_EQ(data, "blk") << rel;
    }
    // cp1252 names: "Årsredovisning.txt" and "årsredovisning.TXT".
    for (const char* rel : {"closing/\xC5rsredovisning.txt", "closing/\xE5rsredovisning.TXT"}) {
        std::string data;
        EXPECT_TRUE(ReadWholeFile(P(rel), data, 100)) << rel;
        EXPECT_EQ(data, "ar");
    }
    // A new file under a folder spelt differently lands in the existing folder.
    ASSERT_TRUE(WriteFileAtomically(P("closing/bin/New.dat"), "n"));
    EXPECT_EQ(ReadFile("closing/BIN/New.dat"), "n");
    EXPECT_FALSE(Exists("closing/bin"));
}

// A path that does not exist as spelt, in the spelling the disk has: each component in the case
// of the entry the folder before it holds, the rest as asked once a folder is missing; "."
// and ".." as they stand, a link as the entry it is, separators made single.
TEST_F(FileSystemTest, APathIsSpeltAsTheDiskHasIt)
{
    MakeDir("closing");
    MakeDir("closing/BIN");
    WriteFile("closing/BIN/BLKDATA.BIN", "blk");
    ASSERT_EQ(symlink("BIN", Path("closing/Link").c_str()), 0);
    ASSERT_EQ(symlink("missing", Path("closing/gone").c_str()), 0);
    const struct
    {
        const char* asked;
        const char* spelt;
    } cases[] = {
        // Exact all the way, the last one new.
        {"closing/BIN/new.dat", "closing/BIN/new.dat"},
        // Another case in the last component.
        {"closing/BIN/blkdata.bin", "closing/BIN/BLKDATA.BIN"},
        {"closing\\BIN\\BlkData.Bin", "closing/BIN/BLKDATA.BIN"},
        // Another case in a folder on the way, the last one new or there.
        {"closing/bin/new.dat", "closing/BIN/new.dat"},
        {"Closing/bin/blkdata.bin", "closing/BIN/BLKDATA.BIN"},
        // A folder on the way missing: the rest as asked.
        {"closing/none/new.dat", "closing/none/new.dat"},
        {"closing/none/bin/blkdata.bin", "closing/none/bin/blkdata.bin"},
        // "..": through a folder spelt otherwise, as the last component, after a missing one.
        {"closing/BIN/../bin/blkdata.bin", "closing/BIN/../BIN/BLKDATA.BIN"},
        {"closing/BIN/../new.dat", "closing/BIN/../new.dat"},
        {"closing/none/..", "closing/none/.."},
        // A link to a folder, spelt as it is or otherwise, and one to nothing.
        {"closing/Link/blkdata.bin", "closing/Link/BLKDATA.BIN"},
        {"closing/link/new.dat", "closing/Link/new.dat"},
        {"closing/gone/new.dat", "closing/gone/new.dat"},
        // A trailing and a doubled separator.
        {"closing/bin/", "closing/BIN/"},
        {"closing/bin//blkdata.bin", "closing/BIN/BLKDATA.BIN"},
    };
    for (const auto& c : cases) {
        std::string native;
        ASSERT_TRUE(ToNativePath(P(c.asked), native)) << c.asked;
        EXPECT_EQ(native, Path(c.spelt)) << c.asked;
    }
    // A name alone, in the current folder.
    ASSERT_EQ(chdir(Path("closing/BIN").c_str()), 0);
    for (const auto& [asked, spelt] : {std::pair{"blkdata.bin", "BLKDATA.BIN"}, std::pair{"new.dat", "new.dat"}}) {
        std::string native;
        ASSERT_TRUE(ToNativePath(asked, native)) << asked;
        EXPECT_EQ(native, spelt) << asked;
    }
}

// What the attributes and an atomic write find at a path: a file, a folder, a link to either or
// to nothing, a name in another case, nothing.
TEST_F(FileSystemTest, TheEntryAtAPathIsTakenAsItIs)
{
    MakeDir("dir");
    WriteFile("dir/File.txt", "f");
    chmod(Path("dir/File.txt").c_str(), 0640);
    WriteFile("dir/ro.txt", "r");
    MakeReadOnly("dir/ro.txt");
    ASSERT_EQ(symlink("File.txt", Path("dir/tofile").c_str()), 0);
    ASSERT_EQ(symlink(Path("dir").c_str(), Path("todir").c_str()), 0);
    ASSERT_EQ(symlink("nothing", Path("dir/dangling").c_str()), 0);
    const struct
    {
        const char* path;
        uint32_t attributes;
    } entries[] = {
        {"dir/File.txt", FILE_ATTRIBUTE_NORMAL},
        {"dir/file.TXT", FILE_ATTRIBUTE_NORMAL},
        {"dir/ro.txt", FILE_ATTRIBUTE_READONLY},
        {"dir", FILE_ATTRIBUTE_DIRECTORY},
        {"DIR/", FILE_ATTRIBUTE_DIRECTORY},
        {"dir/tofile", FILE_ATTRIBUTE_REPARSE_POINT},
        {"todir", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT},
        {"dir/dangling", FILE_ATTRIBUTE_REPARSE_POINT},
        {"dir/none.txt", INVALID_FILE_ATTRIBUTES},
        {"none/none.txt", INVALID_FILE_ATTRIBUTES},
    };
    for (const auto& e : entries)
        EXPECT_EQ(GetFileAttributes(P(e.path)), e.attributes) << e.path;

    // A write through a link leaves the link and keeps the file's permissions; one in another
    // case replaces the file as it is spelt on the disk.
    ASSERT_TRUE(WriteFileAtomically(P("dir/tofile"), "through"));
    EXPECT_EQ(ReadFile("dir/File.txt"), "through");
    struct stat st;
    ASSERT_EQ(lstat(Path("dir/tofile").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(Path("dir/File.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_TRUE(WriteFileAtomically(P("dir/FILE.txt"), "cased"));
    EXPECT_EQ(ReadFile("dir/File.txt"), "cased");
    EXPECT_FALSE(Exists("dir/FILE.txt"));
    // A new file gets the ordinary permissions; a link to nothing is replaced by the file.
    ASSERT_TRUE(WriteFileAtomically(P("dir/new.txt"), "n"));
    ASSERT_EQ(stat(Path("dir/new.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_TRUE(WriteFileAtomically(P("dir/dangling"), "d"));
    ASSERT_EQ(lstat(Path("dir/dangling").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadFile("dir/dangling"), "d");
    // A folder, a read-only file and a missing folder are refused.
    const struct
    {
        const char* path;
        uint32_t error;
    } refused[] = {{"dir", ERROR_ACCESS_DENIED}, {"todir", ERROR_ACCESS_DENIED}, {"dir/ro.txt", ERROR_ACCESS_DENIED},
                   {"none/new.txt", ERROR_PATH_NOT_FOUND}};
    for (const auto& r : refused) {
        EXPECT_FALSE(WriteFileAtomically(P(r.path), "x")) << r.path;
        EXPECT_EQ(GetLastError(), r.error) << r.path;
    }
    EXPECT_EQ(ReadFile("dir/ro.txt"), "r");
}

TEST_F(FileSystemTest, FailuresGiveTheSystemErrors)
{
    MakeDir("d");
    const struct {
        std::string path;
        uint32_t error;
    } cases[] = {
        {Path("d/missing.txt"), ERROR_FILE_NOT_FOUND},
        {Path("nofolder/missing.txt"), ERROR_PATH_NOT_FOUND},
        {"C:\\Data\\x.txt", ERROR_PATH_NOT_FOUND},
        {"\\\\srv\\data\\x.txt", ERROR_BAD_NETPATH},
        {"", ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(GetFileAttributes(c.path.c_str()), INVALID_FILE_ATTRIBUTES) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
}

TEST_F(FileSystemTest, AttributesAndDeletion)
{
    MakeDir("d");
    WriteFile("d/ro.txt", "r");
    MakeReadOnly("d/ro.txt");
    WriteFile("d/.hidden", "h");

    EXPECT_EQ(GetFileAttributes(P("d")), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributes(P("d/ro.txt")), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(GetFileAttributes(P("d/.hidden")), FILE_ATTRIBUTE_HIDDEN);

    // A read-only file and a folder are refused, as the program expects.
    EXPECT_FALSE(DeleteFile(P("d/ro.txt")));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(Exists("d/ro.txt"));
    EXPECT_FALSE(DeleteFile(P("d")));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

    ASSERT_TRUE(SetFileAttributes(P("d/ro.txt"), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributes(P("d/ro.txt")), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(DeleteFile(P("d/ro.txt")));
    EXPECT_FALSE(Exists("d/ro.txt"));

    EXPECT_FALSE(RemoveDirectory(P("d")));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
}

TEST_F(FileSystemTest, LinksAreNeverListedAsFolders)
{
    MakeDir("target");
    WriteFile("target/keep.txt", "k");
    MakeDir("tree");
    ASSERT_EQ(symlink(Path("target").c_str(), Path("tree/link").c_str()), 0);

    std::vector<FindData> found;
    ASSERT_TRUE(FindFiles(P("tree/link"), found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].attributes & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(found[0].attributes & FILE_ATTRIBUTE_REPARSE_POINT);

    // Deleting the link leaves what it points to.
    EXPECT_TRUE(DeleteFile(P("tree/link")));
    EXPECT_EQ(ReadFile("target/keep.txt"), "k");
}

TEST_F(FileSystemTest, CopyKeepsTimesAndReadOnlyAndNeverHarmsTheTarget)
{
    MakeDir("d");
    WriteFile("d/src.txt", "source");
    SetMTime("d/src.txt", 1300000000);
    MakeReadOnly("d/src.txt");

    ASSERT_TRUE(CopyFile(P("d/src.txt"), P("d/copy.txt"), true));
    EXPECT_EQ(ReadFile("d/copy.txt"), "source");
    EXPECT_EQ(MTime("d/copy.txt"), 1300000000);
    EXPECT_EQ(GetFileAttributes(P("d/copy.txt")), FILE_ATTRIBUTE_READONLY);

    // The copy is read-only now, so a second copy onto it is refused and changes nothing.
    WriteFile("d/other.txt", "other");
    EXPECT_FALSE(CopyFile(P("d/other.txt"), P("d/copy.txt"), false));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReadFile("d/copy.txt"), "source");

    EXPECT_FALSE(CopyFile(P("d/other.txt"), P("d/src.txt"), true));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);

    EXPECT_FALSE(CopyFile(P("d/other.txt"), P("d/OTHER.TXT"), false));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(ReadFile("d/other.txt"), "other");

    EXPECT_FALSE(CopyFile(P("d/none.txt"), P("d/new.txt"), false));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(Exists("d/new.txt"));
}

// Every byte of a file of any size comes over, onto the same file system and onto another
// (a file of memory where there is one), the copy replacing an older, longer file of the name.
TEST_F(FileSystemTest, CopyBringsEveryByteOfAFileOfAnySize)
{
    MakeDir("d");
    const std::string memory = "/dev/shm";
    std::string other;
    if (struct stat st; stat(memory.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        char pattern[] = "/dev/shm/ardeno-copy-XXXXXX";
        if (mkdtemp(pattern))
            other = pattern;
    }
    for (const size_t size : {size_t{0}, size_t{1}, size_t{65536}, size_t{65537}, size_t{3} * 1024 * 1024 + 7}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131 + i / 977) & 0xff);
        WriteFile("d/src.bin", bytes);
        WriteFile("d/copy.bin", std::string(size + 100, 'x'));
        ASSERT_TRUE(CopyFile(P("d/src.bin"), P("d/copy.bin"), false));
        EXPECT_TRUE(ReadFile("d/copy.bin") == bytes);
        if (!other.empty()) {
            const std::string there = other + "/copy.bin";
            ASSERT_TRUE(CopyFile(P("d/src.bin"), there.c_str(), false));
            std::ifstream in(there, std::ios::binary);
            EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == bytes);
        }
    }
    if (!other.empty())
        RemoveTree(other);
}

TEST_F(FileSystemTest, MoveNeverReplacesButMayChangeCase)
{
    MakeDir("d");
    WriteFile("d/a.txt", "a");
    WriteFile("d/b.txt", "b");
    EXPECT_FALSE(MoveFile(P("d/a.txt"), P("d/b.txt")));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(ReadFile("d/b.txt"), "b");

    ASSERT_TRUE(MoveFile(P("d/a.txt"), P("d/A.TXT")));
    EXPECT_EQ(ReadFile("d/A.TXT"), "a");
    EXPECT_FALSE(Exists("d/a.txt"));

    ASSERT_TRUE(MoveFile(P("d/A.TXT"), P("d/c.txt")));
    EXPECT_EQ(ReadFile("d/c.txt"), "a");
}

TEST_F(FileSystemTest, SearchPatterns)
{
    MakeDir("d");
    for (const char* name : {"a.txt", "B.TXT", "c", "d.dat"})
        WriteFile(std::string("d/") + name, "x");
    MakeDir("d/sub");

    const struct {
        const char* pattern;
        std::vector<std::string> names;
    } cases[] = {
        {"*.txt", {"a.txt", "B.TXT"}},
        {"*.*", {".", "..", "a.txt", "B.TXT", "c", "d.dat", "sub"}},
        {"*", {".", "..", "a.txt", "B.TXT", "c", "d.dat", "sub"}},
        {"?.DAT", {"d.dat"}},
        {"c.*", {"c"}},
        {"*.", {".", "..", "c", "sub"}},
        {"S*", {"sub"}},
        {"b.txt", {"B.TXT"}},
    };
    for (const auto& c : cases) {
        std::vector<FindData> found;
        EXPECT_TRUE(FindFiles(P(std::string("d\\") + c.pattern), found)) << c.pattern;
        std::vector<std::string> names;
        for (const FindData& f : found)
            names.push_back(f.name.str());
        EXPECT_EQ(names, c.names) << c.pattern;
    }

    std::vector<FindData> found;
    EXPECT_FALSE(FindFiles(P("d/x*"), found));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(FindFiles(P("nofolder/*.*"), found));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FileSystemTest, AtomicWriteKeepsPermissionsAndRefusesReadOnly)
{
    // The work file's writer differs only in not waiting for the disk.
    const struct {
        const char* name;
        bool (*write)(const char*, std::string_view);
    } writers[] = {
        {"flushed", [](const char* path, std::string_view data) { return WriteFileAtomically(path, data); }},
        {"work file", WriteWorkFile},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        const std::string name = std::string(writer.name) == "flushed" ? "s.ini" : "w.ini";
        WriteFile(name, "old");
        chmod(Path(name).c_str(), 0640);
        ASSERT_TRUE(writer.write(P(name), "new"));
        EXPECT_EQ(ReadFile(name), "new");
        struct stat st;
        ASSERT_EQ(stat(Path(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);

        // A write that fails before its rename leaves the old contents and no temporary file.
        SetAtomicWriteFailureForTesting([](const char*) { return true; });
        EXPECT_FALSE(writer.write(P(name), "lost"));
        SetAtomicWriteFailureForTesting(nullptr);
        EXPECT_EQ(ReadFile(name), "new");

        MakeReadOnly(name);
        EXPECT_FALSE(writer.write(P(name), "newer"));
        EXPECT_EQ(ReadFile(name), "new");
    }
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(Path("")))
        if (const std::string name = entry.path().filename().string(); name.find(".ini") != std::string::npos)
            beside.push_back(name);
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"s.ini", "w.ini"}));

    std::string data;
    WriteFile("big", std::string(200, 'x'));
    EXPECT_FALSE(ReadWholeFile(P("big"), data, 100));
    EXPECT_EQ(GetLastError(), ERROR_FILE_TOO_LARGE);
}

// A replacement written in pieces, or through its descriptor by an owner who closes it, takes
// the target's place only when finished; given up, failed or destroyed unfinished, it leaves the
// old file and nothing beside it. An existing file in another case is the one replaced.
TEST_F(FileSystemTest, AReplacementTakesTheTargetsPlaceOnlyWhenFinished)
{
    const auto beside = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Path("r")))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    MakeDir("r");
    WriteFile("r/Ut.se", "old");
    {
        CFileReplacement file;
        ASSERT_TRUE(file.Begin(P("r/ut.SE")));
        for (const std::string_view piece : {std::string_view("ab"), std::string_view(), std::string_view("cd\0e", 4),
                                             std::string_view("f")})
            ASSERT_TRUE(file.Write(piece));
        EXPECT_EQ(ReadFile("r/Ut.se"), "old");
        ASSERT_TRUE(file.Finish(false));
        EXPECT_EQ(file.Descriptor(), -1);
    }
    EXPECT_EQ(ReadFile("r/Ut.se"), std::string("abcd\0ef", 7));
    {
        CFileReplacement file;
        ASSERT_TRUE(file.Begin(P("r/Ut.se")));
        const int fd = file.TakeDescriptor();
        ASSERT_EQ(write(fd, "taken", 5), 5);
        ASSERT_EQ(close(fd), 0);
        ASSERT_TRUE(file.Finish(true));
    }
    EXPECT_EQ(ReadFile("r/Ut.se"), "taken");
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        CFileReplacement file;
        ASSERT_TRUE(file.Begin(P("r/Ut.se")));
        ASSERT_TRUE(file.Write("lost"));
        if (!destroyed)
            file.Abandon();
    }
    SetAtomicWriteFailureForTesting([](const char*) { return true; });
    {
        CFileReplacement file;
        ASSERT_TRUE(file.Begin(P("r/Ut.se")));
        EXPECT_FALSE(file.Finish(false));
        EXPECT_EQ(GetLastError(), static_cast<uint32_t>(ERROR_DISK_FULL));
    }
    SetAtomicWriteFailureForTesting(nullptr);
    EXPECT_EQ(ReadFile("r/Ut.se"), "taken");
    EXPECT_EQ(beside(), std::vector<std::string>{"Ut.se"});

    const struct {
        const char* path;
        uint32_t error;
    } refused[] = {{"saknas/ut.se", ERROR_PATH_NOT_FOUND}, {"", ERROR_ACCESS_DENIED}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        CFileReplacement file;
        EXPECT_FALSE(file.Begin(P(c.path)));
        EXPECT_EQ(GetLastError(), c.error);
    }
    MakeReadOnly("r/Ut.se");
    CFileReplacement readOnly;
    EXPECT_FALSE(readOnly.Begin(P("r/Ut.se")));
    EXPECT_EQ(GetLastError(), static_cast<uint32_t>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(beside(), std::vector<std::string>{"Ut.se"});
}

TEST_F(FileSystemTest, DiskSpaceSeamAndDriveTypes)
{
    SetDiskFreeSpaceForTesting([](const char*, DiskSpace& s) {
        s.freeToCaller = 100;
        s.total = 1000;
        s.totalFree = 100;
        return true;
    });
    DiskSpace space;
    ASSERT_TRUE(GetDiskFreeSpaceEx(P(""), space));
    EXPECT_EQ(space.freeToCaller, 100u);
    SetDiskFreeSpaceForTesting(nullptr);
    ASSERT_TRUE(GetDiskFreeSpaceEx(P(""), space));
    EXPECT_GT(space.total, 0u);

    EXPECT_EQ(GetDriveType(P("")), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType("/"), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType("Q:\\"), DRIVE_NO_ROOT_DIR);
}

TEST(FileTimeTest, LocalFieldsRoundTrip)
{
    FILETIME ft;
    ASSERT_TRUE(LocalFieldsToFileTime(2013, 12, 31, 23, 59, 58, ft));
    int y, mo, d, h, mi, s;
    ASSERT_TRUE(FileTimeToLocalFields(ft, y, mo, d, h, mi, s));
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s}), std::vector<int>({2013, 12, 31, 23, 59, 58}));

    timespec epoch{0, 0};
    EXPECT_EQ(FileTimeToUint64(FileTimeFromTimespec(epoch)), 116444736000000000ull);
}

} // namespace
