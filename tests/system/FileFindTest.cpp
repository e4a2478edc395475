#include "system/FileFind.h"

#include "../platform/os/TempHome.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileFindTest : public TempHomeTest
{
};

TEST_F(FileFindTest, ReturnsEveryMatchIncludingTheLast)
{
    MakeDir("d");
    WriteFile("d/b.txt", "bb");
    WriteFile("d/a.txt", "a");
    WriteFile("d/c.dat", "c");
    CPFileFind find;
    ASSERT_TRUE(find.FindFile(CString(Path("d/*.txt").c_str())));
    EXPECT_EQ(find.GetRoot(), CString(Path("d").c_str()));
    std::vector<std::string> paths;
    std::vector<uint32_t> sizes;
    while (find.FindNextFile()) {
        paths.push_back(find.GetFilePath().str());
        sizes.push_back(find.GetLength());
    }
    EXPECT_EQ(paths, (std::vector<std::string>{Path("d/a.txt"), Path("d/b.txt")}));
    EXPECT_EQ(sizes, (std::vector<uint32_t>{1, 2}));
    EXPECT_FALSE(find.FindNextFile());
    // The last match stays current after the end.
    EXPECT_EQ(find.GetFileName(), CString("b.txt"));
    EXPECT_EQ(find.GetFileTitle(), CString("b"));
    EXPECT_EQ(find.GetFileURL(), CString(("file://" + Path("d/b.txt")).c_str()));
}

TEST_F(FileFindTest, RootsSeparatorsAndDots)
{
    MakeDir("d");
    MakeDir("d/sub");
    WriteFile("d/sub/x.txt", "x");
    // The last separator is a slash in a path of the Windows form: the root is cut there.
    CPFileFind find;
    ASSERT_TRUE(find.FindFile(CString((Path("d") + "\\sub/*.*").c_str())));
    EXPECT_EQ(find.GetRoot(), CString((Path("d") + "\\sub").c_str()));
    std::vector<std::string> names;
    std::vector<bool> dots;
    while (find.FindNextFile()) {
        names.push_back(find.GetFileName().str());
        dots.push_back(find.IsDots());
    }
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "x.txt"}));
    EXPECT_EQ(dots, (std::vector<bool>{true, true, false}));

    // A relative pattern gets the full path of the current folder as its root.
    ASSERT_EQ(chdir(Path("d").c_str()), 0);
    ASSERT_TRUE(find.FindFile("./sub/../sub/*.txt"));
    EXPECT_EQ(find.GetRoot(), CString(Path("d/sub").c_str()));
    ASSERT_TRUE(find.FindNextFile());
    EXPECT_EQ(find.GetFilePath(), CString(Path("d/sub/x.txt").c_str()));

    // In the root folder the root is empty and the path one separator and the name.
    ASSERT_TRUE(find.FindFile("/*"));
    EXPECT_EQ(find.GetRoot(), CString(""));
    ASSERT_TRUE(find.FindNextFile());
    EXPECT_EQ(find.GetFilePath(), CString("/."));
}

TEST_F(FileFindTest, TimesAttributesAndFailures)
{
    MakeDir("d");
    WriteFile("d/ro.txt", "r");
    chmod(Path("d/ro.txt").c_str(), 0444);
    const timespec times[2] = {{1357041600, 0}, {1357041600, 0}}; // 2013-01-01 12:00 UTC
    utimensat(AT_FDCWD, Path("d/ro.txt").c_str(), times, 0);

    CPFileFind find;
    CPDate date;
    CPTime time;
    EXPECT_FALSE(find.GetLastWriteTime(date, time)); // no current match
    EXPECT_FALSE(date.HoldsValue());
    ASSERT_TRUE(find.FindFile(CString(Path("d/RO.TXT").c_str())));
    ASSERT_TRUE(find.FindNextFile());
    EXPECT_TRUE(find.IsReadOnly());
    EXPECT_FALSE(find.IsDirectory());
    ASSERT_TRUE(find.GetLastWriteTime(date, time));
    EXPECT_EQ(date.GetYear(), 2013);
    EXPECT_EQ(date.GetMonth(), 1);
    FILETIME ft;
    ASSERT_TRUE(find.GetLastWriteTime(&ft));
    EXPECT_EQ(FileTimeToUint64(ft), (1357041600ull + 11644473600ull) * 10000000ull);

    EXPECT_FALSE(find.FindFile(CString(Path("none/*.*").c_str())));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(find.FindNextFile());
    EXPECT_TRUE(find.GetFileName().IsEmpty());
    EXPECT_FALSE(find.FindFile(CString(("C:\\" + std::string(260, 'a')).c_str())));
    EXPECT_EQ(GetLastError(), ERROR_BAD_ARGUMENTS);
}

} // namespace
