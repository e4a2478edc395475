/*
 * Checks the text and byte rules of the backup format without writing a container: counted
 * strings, time stamps, the names of info entries, temporary names, stored names and volume
 * prefixes. Each test calls the format functions directly, and the later ones walk a table of
 * names with the expected verdict. The only shared state is the test clock, which one test
 * replaces and hands back at its end, because a stored time with no usable date takes its date
 * from that clock.
 */
#include "system/BackupFormat.h"

#include "platform/os/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(BackupFormatTest, CountedStringIncludesItsNul)
{
    CPBackupRecord record;
    record.Tag(kBackupTagSubmodule);
    record.Counted("Data");
    const std::string bytes(reinterpret_cast<const char*>(record.Data()), record.Size());
    // The tag is two bytes, the count four and the text five with its NUL, so 11 bytes in all. The
    // length is passed because the literal holds NULs, and the literal is split because \x00 would
    // otherwise take the D and a of Data as further hex digits.
    EXPECT_EQ(bytes, std::string("HS\x05\x00\x00\x00" "Data\x00", 11));
}

TEST(BackupFormatTest, FileTimeTexts)
{
    FILETIME time;
    ASSERT_TRUE(LocalFieldsToFileTime(2013, 5, 6, 14, 5, 9, time));
    EXPECT_EQ(FormatBackupFileTime(time), "20130506140509");

    // A time the system cannot place in local time keeps the marker the format has always had.
    EXPECT_EQ(FormatBackupFileTime(FileTimeFromUint64(~uint64_t{0})), "00000-01-01-01");

    const FILETIME back = ParseBackupFileTime("20130506140509");
    EXPECT_EQ(FileTimeToUint64(back), FileTimeToUint64(time));
}

TEST(BackupFormatTest, StoredTimeWithoutUsableDateBecomesToday)
{
    SetClockForTesting([] {
        LocalTime now;
        // Nine o'clock appears in no expected row, so an hour taken from the clock instead of the
        // stored text would show.
        now.year = 2013, now.month = 10, now.day = 2, now.hour = 9;
        return now;
    });
    struct Case
    {
        const char* text;
        int hour, minute, second;
    };
    const Case cases[] = {
        {"00000-01-01-01", 0, 0, 0}, // the marker of an unknown time
        {"18991231235959", 23, 59, 59},
        {"20131340120000", 12, 0, 0}, // no 13th month
    };
    for (const Case& c : cases) {
        int y, mo, d, h, mi, s;
        ASSERT_TRUE(FileTimeToLocalFields(ParseBackupFileTime(c.text), y, mo, d, h, mi, s)) << c.text;
        // Folding the fields into one number compares them at once: 2013, 10 and 2 become
        // 20131002.
        EXPECT_EQ(y * 10000 + mo * 100 + d, 20131002) << c.text;
        EXPECT_EQ(h * 10000 + mi * 100 + s, c.hour * 10000 + c.minute * 100 + c.second) << c.text;
    }
    SetClockForTesting(nullptr);
}

TEST(BackupFormatTest, InfoNames)
{
    const CString name = MakeBackupInfoName("Orgnr", "556000-0000\tmed tabb");
    EXPECT_TRUE(IsBackupInfoName(name));
    EXPECT_EQ(GetBackupInfoKey(name), "Orgnr");
    EXPECT_EQ(GetBackupInfoValue(name), "556000-0000\tmed tabb");
    EXPECT_TRUE(IsBackupInfoName("^~iNfO~^"));
    EXPECT_FALSE(IsBackupInfoName("^~INFO~^\tOrgnr\tx")); // the mark is case-sensitive
    EXPECT_FALSE(IsBackupInfoName("^~iNfO~^x\tOrgnr\tx"));
    // Without a second tab there is no value part, and the whole name comes back unchanged.
    EXPECT_EQ(GetBackupInfoValue("^~iNfO~^\tKey"), "^~iNfO~^\tKey");
}

TEST(BackupFormatTest, TemporaryNames)
{
    const struct
    {
        const char* name;
        bool temp;
        const char* final;
    } cases[] = {
        {"~PBTMP~a.dat~PBTMP~", true, "a.dat"},
        {"a.dat~pbtmp~", true, "a.dat"},
        {"~PBTMP~a.dat", false, "a.dat"},
        {"a.dat", false, "a.dat"},
        {"~PBTMP~", true, ""},
    };
    // The trailing marker alone decides whether a name is temporary, yet a leading one is still
    // cut off when the final name is made.
    for (const auto& c : cases) {
        EXPECT_EQ(IsBackupTempName(c.name), c.temp) << c.name;
        EXPECT_EQ(FinalNameOfBackupTemp(c.name), c.final) << c.name;
    }
}

TEST(BackupFormatTest, StoredNamesThatLeaveTheTargetAreRefused)
{
    const struct
    {
        const char* name;
        bool safe;
    } cases[] = {
        {"a.dat", true},
        {"bin\\a.dat", true},
        {"bin/sub/a.dat", true},
        {"..a\\b..\\c..d", true},
        {"..\\a.dat", false},
        {"bin\\..\\..\\a.dat", false},
        {"bin/../a.dat", false},
        {"..", false},
        {"\\a.dat", false},
        {"/etc/a.dat", false},
        {"C:\\a.dat", false},
        {"a:b", false},
        {"bin\\", false},
        {".", false},
        {"bin\\.", false},
        {"bin\\.\\a.dat", true},
        {"", false},
    };
    // Dots inside a longer component are harmless, as in ..a, but a component that is exactly ..
    // is refused even where the path would end inside the target, as in bin/../a.dat.
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeStoredName(c.name), c.safe) << c.name;
}

TEST(BackupFormatTest, ReservedVolumePrefixes)
{
    const struct
    {
        const char* prefix;
        bool reserved;
    } cases[] = {
        {"DN", false}, {"DN1", true}, {"dn07", true}, {"DN5 kopia", false}, {"DNX", false}, {"Backup1", false},
    };
    // Reserved means DN followed by digits alone, in either case: DN with nothing after it, or
    // with other text after the digits, stays free.
    for (const auto& c : cases)
        EXPECT_EQ(IsReservedVolumePrefix(c.prefix), c.reserved) << c.prefix;
}

} // namespace
