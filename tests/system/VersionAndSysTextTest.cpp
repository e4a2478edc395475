/*
 * Checks the version texts of this and other programs, the record of the operating system, and
 * small helpers for widths, comparison, numbers and locale texts. Version lookups for outside
 * programs go through a seam that a case can set, while the running program answers from its own
 * constants. The seam and LC_ALL apply to the whole process, so the cases put them back before
 * they end.
 */
#include "system/SysText.h"
#include "system/Version.h"

#include "values/Num.h"

#include "../platform/os/TempHome.h"

#include <cstdlib>
#include <cstring>

namespace {

TEST(VersionTest, AnOutsideProgramsVersionComesFromTheSeamButTheProgramsOwnNever)
{
    // Read before the seam is set, so the comparison below uses a value that the seam cannot have
    // touched.
    const CString own = GetOwnVersionString("FileVersion");
    SetFileVersionForTesting([](const char* path, const char* name) {
        return CString(std::strcmp(name, "FileVersion") == 0 && std::strstr(path, "tovrapelr") ? "4.4.1" : "");
    });
    EXPECT_EQ(GetFileVersionString("/opt/pellor/tovrapelr.exe", "FileVersion"), CString("4.4.1"));
    EXPECT_EQ(GetFileVersionString("/opt/pellor/tovrapelr.exe", "ProductName"), CString(""));
    // This path leads to the running program, which is recognised as such. The seam would have
    // given an empty text for it.
    EXPECT_EQ(GetFileVersionString("/proc/self/exe", "FileVersion"), own);
    SetFileVersionForTesting(nullptr);
    // Without a seam the version of an outside program is unknown and given as "?". An empty text
    // means that the entry does not exist.
    EXPECT_EQ(GetFileVersionString("/opt/pellor/tovrapelr.exe", "FileVersion"), CString("?"));
}

TEST(VersionTest, OwnVersionFromBuildConstants)
{
    EXPECT_EQ(GetOwnVersionString("ProductName"), CString("Ardeno2013"));
    const CString fileVersion = GetOwnVersionString("FileVersion");
    EXPECT_FALSE(fileVersion.IsEmpty());
    EXPECT_EQ(GetOwnVersionString("NoSuchEntry"), CString(""));
    EXPECT_EQ(GetFileVersionString("/proc/self/exe", "FileVersion"), fileVersion);
    EXPECT_EQ(GetFileVersionString("/bin/sh", "FileVersion"), CString("?"));
    EXPECT_EQ(GetFileVersionString("/no/such/file", "FileVersion"), CString("?"));

    CModuleVersion own;
    // Null stands for the running program. The value below is the signature that begins a Windows
    // version record.
    ASSERT_TRUE(own.Load(nullptr));
    EXPECT_EQ(own.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(own.GetFileVersionText(), fileVersion);
    CModuleVersion other;
    EXPECT_FALSE(other.Load("/bin/sh"));
    EXPECT_EQ(other.GetFileVersionText(), CString(""));
    EXPECT_EQ(other.codePage, 1252);
}

TEST(VersionTest, SystemRecordAndName)
{
    CPOsVersionInfo info;
    info.Query();
    EXPECT_TRUE(info.IsWin2000OrLater());
    EXPECT_FALSE(info.isVista || info.isWinXP || info.isWin7);

    // The name as the program builds it, from a record set by hand.
    CPOsVersionInfo win7;
    win7.isWin7 = true;
    // The blank at the end is needed: it separates the edition from the "(" in the finished name.
    std::strcpy(win7.edition, "Professional Edition, 64-bit ");
    win7.build = 7601;
    std::strcpy(win7.servicePack, "Service Pack 1");
    char name[256];
    win7.GetName(name, sizeof name);
    EXPECT_STREQ(name, "Windows 7 Professional Edition, 64-bit (Build: 7601, Service Pack 1)");
    // A buffer of 20 holds 19 characters and the closing zero, so the name is cut, not written
    // past the end.
    win7.GetName(name, 20);
    EXPECT_STREQ(name, "Windows 7 Professio");

    DLLVERSIONINFO dll;
    EXPECT_FALSE(GetDllVersion("comctl32.dll", &dll));
}

TEST(SysTextTest, ColumnWidthsAndComparisons)
{
    // Pairs of a type and its width; a type without a width gives -1.
    const int widths[][2] = {{2, 14}, {4, 14}, {6, 10}, {7, 8}, {8, 23}, {12, 23}, {14, 23},
                             {16, 13}, {17, 13}, {19, 23}, {3, -1}, {15, -1}, {1, -1}};
    for (const auto& w : widths)
        EXPECT_EQ(ColumnWidthForType(w[0]), w[1]) << w[0];

    const CString a("\xE4pple"), b("\xC4PPLE"); // "äpple", "ÄPPLE"
    EXPECT_EQ(CompareStringRefs(&a, &b), 0);
    // A null reference compares as equal instead of being read.
    EXPECT_EQ(CompareStringRefs(&a, nullptr), 0);
}

TEST(SysTextTest, GroupedNumbersAndLocaleTexts)
{
    // Set before the parsing, which skips this character between the digits.
    SetThousandsSeparator(' ');
    EXPECT_EQ(ParseGroupedLong("1 234 567"), 1234567);
    EXPECT_EQ(ParseGroupedLong("-12 000"), -12000);
    EXPECT_EQ(ParseGroupedLong(nullptr), 0);

    const char* old = std::getenv("LC_ALL");
    // Copied, because setenv may make the pointer from getenv invalid. Later the pointer is only
    // tested for null.
    const std::string saved = old ? old : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(GetLocaleString(LOCALE_SDAYNAME1), CString("m\xE5ndag"));
    // Days count from Monday, so an offset of 6 is Sunday; months count from January, so 11 is
    // December.
    EXPECT_EQ(GetLocaleString(LOCALE_SABBREVDAYNAME1 + 6), CString("s\xF6n"));
    EXPECT_EQ(GetLocaleString(LOCALE_SMONTHNAME1 + 11), CString("december"));
    EXPECT_EQ(GetLocaleString(0x7777), CString(""));
    // The number separators are the program's own under any locale.
    for (const char* locale : {"C", "C.UTF-8", "en_US.UTF-8"}) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(GetLocaleString(LOCALE_SDECIMAL), CString(",")) << locale;
        // 0xA0 is the no-break space of code page 1252, not an ordinary blank.
        EXPECT_EQ(GetLocaleString(LOCALE_STHOUSAND), CString("\xA0")) << locale;
    }
    // A variable that was not set is removed again, since an empty LC_ALL is not the same as none.
    if (old)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");

    CString path;
    EXPECT_GT(GetModuleFileNameString(path, nullptr), 0);
    EXPECT_FALSE(GetUserNameString().IsEmpty());
}

} // namespace
