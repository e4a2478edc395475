/*
 * Checks registry calls that are backed by two INI files, a machine file that can only be read and
 * a user file that takes the writes. The fixture writes the machine file and points the store at
 * both paths. The tests then go through open, query, set, enumerate and delete, passing on the
 * handle that an open or create gave and closing it afterwards. HKEY_CLASSES_ROOT is checked as a
 * merged view in which the user's value hides the machine's.
 */
#include "platform/os/RegistryStore.h"

#include "TempHome.h"

#include <sys/stat.h>

namespace {

class RegistryStoreTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        // The base comes first, since Path() and WriteFile() need the temporary root it makes.
        TempHomeTest::SetUp();
        // Each section is a full key path, "@" holds the key's default value and "s:" marks a
        // text. The spelling mixes SOFTWARE and Software on purpose of matching: lookups ignore
        // case.
        WriteFile("machine.ini",
                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\calc.exe]\n"
                  "Path=s:/opt/calc\n"
                  "[HKEY_LOCAL_MACHINE\\Software\\Classes\\.htm]\n"
                  "@=s:htmlfile\n"
                  "[HKEY_LOCAL_MACHINE\\Software\\Classes\\htmlfile\\shell\\open\\command]\n"
                  "@=/usr/bin/browser %1\n");
        // Only the machine file exists at this point. The user file's folder is not there either,
        // so the first key created has to cope with that.
        SetRegistryFilesForTesting(Path("config/QELM/Registry.ini").c_str(), Path("machine.ini").c_str());
    }
    void TearDown() override
    {
        // The paths are process-wide state and would otherwise still point into a folder that the
        // base is about to remove.
        SetRegistryFilesForTesting(nullptr, nullptr);
        TempHomeTest::TearDown();
    }
};

TEST_F(RegistryStoreTest, MachineKeysAreReadOnly)
{
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\microsoft\\windows\\currentversion\\app paths\\CALC.EXE",
                           0, KEY_QUERY_VALUE, &key),
              0);
    // size goes in as the room in buf and comes back as the length with its closing zero:
    // "/opt/calc" is 9 characters, so 10.
    char buf[260];
    uint32_t size = sizeof buf, type = 0;
    ASSERT_EQ(RegQueryValueEx(key, "path", &type, buf, &size), 0);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_STREQ(buf, "/opt/calc");
    EXPECT_EQ(size, 10u);
    // With room for 3 bytes the call fails, but still reports the 10 that a second try would need.
    size = 3;
    EXPECT_EQ(RegQueryValueEx(key, "Path", &type, buf, &size), static_cast<long>(ERROR_MORE_DATA));
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(RegSetString(key, "Path", "x"), static_cast<long>(ERROR_ACCESS_DENIED));
    RegCloseKey(key);

    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_WRITE, &key), static_cast<long>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nothing", 0, KEY_READ, &key),
              static_cast<long>(ERROR_FILE_NOT_FOUND));
    // An intermediate key exists because keys lie below it.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft", 0, KEY_READ, &key), 0);
    // The file names only a key several levels down, yet the enumeration gives just the next
    // level, "Windows", and index 1 is already past the end.
    CString name;
    EXPECT_EQ(RegEnumKey(key, 0, name), 0);
    EXPECT_EQ(name, "Windows");
    EXPECT_EQ(RegEnumKey(key, 1, name), static_cast<long>(ERROR_NO_MORE_ITEMS));
    RegCloseKey(key);
}

TEST_F(RegistryStoreTest, ClassesRootMergesUserOverMachine)
{
    HKEY key = 0;
    CString value;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".htm", 0, KEY_READ, &key), 0);
    EXPECT_EQ(RegQueryString(key, nullptr, value), 0);
    EXPECT_EQ(value, "htmlfile");
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", 0, KEY_READ, &key), 0);
    EXPECT_EQ(RegQueryString(key, "", value), 0); // a value without a type mark is a text
    EXPECT_EQ(value, "/usr/bin/browser %1");
    RegCloseKey(key);

    // The same key under the user's classes now hides "htmlfile", and the merged view shows it at
    // the next open.
    HKEY user = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Classes\\.htm", &user), 0);
    ASSERT_EQ(RegSetString(user, nullptr, "myhtml"), 0);
    RegCloseKey(user);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".HTM", 0, KEY_READ, &key), 0);
    EXPECT_EQ(RegQueryString(key, nullptr, value), 0);
    EXPECT_EQ(value, "myhtml");
    RegCloseKey(key);
}

TEST_F(RegistryStoreTest, UserValuesRoundTripExactly)
{
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\QELM\\Ardeno", &key), 0);
    // Texts that a line-based file with type marks could easily spoil: outer blanks, line breaks,
    // an empty value, and texts that look like marks themselves. "d:12" has to come back as text,
    // not as a number.
    const char* texts[] = {"C:\\Data\\x", "  blanks around  ", "two\r\nlines\ttab", "", "s:looks typed", "d:12"};
    for (const char* t : texts) {
        ASSERT_EQ(RegSetString(key, "Text", t), 0) << t;
        CString back;
        ASSERT_EQ(RegQueryString(key, "text", back), 0) << t;
        EXPECT_EQ(back, t);
    }
    // Above 2147483647, so a signed 32-bit conversion on the way would change it.
    ASSERT_EQ(RegSetDword(key, "Count", 4000000000u), 0);
    uint32_t n = 0;
    ASSERT_EQ(RegQueryDword(key, "COUNT", n), 0);
    EXPECT_EQ(n, 4000000000u);
    CString s;
    // A number asked for as text counts as not found; it is not converted.
    EXPECT_EQ(RegQueryString(key, "Count", s), static_cast<long>(ERROR_FILE_NOT_FOUND));
    // "=" ends the name in an INI line, so such a name could not be read back.
    EXPECT_EQ(RegSetString(key, "Bad=Name", "x"), static_cast<long>(ERROR_INVALID_PARAMETER));

    // "Text" was set before "Count", yet index 0 gives "Count": callers cannot rely on the order
    // of writing.
    EXPECT_EQ(RegEnumValue(key, 0, s), 0);
    EXPECT_EQ(s, "Count");
    EXPECT_EQ(RegDeleteValue(key, "count"), 0);
    EXPECT_EQ(RegQueryDword(key, "Count", n), static_cast<long>(ERROR_FILE_NOT_FOUND));
    RegCloseKey(key);

    // A key opened for reading cannot be written; a key with subkeys cannot be deleted.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\QELM", 0, KEY_READ, &key), 0);
    EXPECT_EQ(RegSetString(key, "x", "y"), static_cast<long>(ERROR_ACCESS_DENIED));
    RegCloseKey(key);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\QELM"), static_cast<long>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\QELM\\Ardeno"), 0);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\QELM\\Ardeno", 0, KEY_READ, &key),
              static_cast<long>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RegCloseKey(0x12345), static_cast<long>(ERROR_INVALID_HANDLE));
}

TEST_F(RegistryStoreTest, UnreadableStoreIsRefused)
{
    chmod(Path("machine.ini").c_str(), 0);
    // A superuser can read the file even with mode 0, and then there is no refusal to test.
    if (access(Path("machine.ini").c_str(), R_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore file permissions";
    HKEY key = 0;
    // The error must differ from ERROR_FILE_NOT_FOUND, or a store that cannot be read would pass
    // for an empty one.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key), static_cast<long>(ERROR_ACCESS_DENIED));
}

} // namespace
