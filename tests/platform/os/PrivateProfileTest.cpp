#include "platform/os/PrivateProfile.h"

#include "TempHome.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <vector>

namespace {

const char* const kIni =
    "; a comment line\r\n"
    "[Settings]\r\n"
    "Name = \"  Quoted value  \"\r\n"
    "Single='x'\r\n"
    "Mixed=\"abc'\r\n"
    "  Count  =  42  \r\n"
    "Neg=-7\r\n"
    "Junk=12abc\r\n"
    "Empty=\r\n"
    "Eq=a=b\r\n"
    "\r\n"
    "[settings]\r\n"
    "Name=second\r\n"
    "[ Other ]\r\n"
    "Key=v\r\n";

class PrivateProfileTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        WriteFile("a.ini", kIni);
        m_file = Path("a.ini");
    }
    CString Get(const char* section, const char* key, const char* def) const
    {
        CString v;
        ReadProfileString(section, key, def, v, m_file.c_str());
        return v;
    }
    std::string m_file;
};

TEST_F(PrivateProfileTest, ReadsLikeTheWindowsProfileFunctions)
{
    const struct {
        const char* section;
        const char* key;
        const char* def;
        const char* expected;
    } cases[] = {
        {"settings", "NAME", "d", "  Quoted value  "}, // names without case, first section counts
        {"SETTINGS", "single", "d", "x"},              // single quotes go too
        {"Settings", "Mixed", "d", "\"abc'"},           // quotes that do not match stay
        {"Settings", "Count", "d", "42"},              // blanks around name and value trimmed
        {"Settings", " Count ", "d", "42"},
        {"Settings", "Empty", "d", ""},                // an empty value is a value
        {"Settings", "Eq", "d", "a=b"},                // only the first "=" separates
        {"Settings", "Missing", "def  ", "def"},       // the default loses its trailing blanks
        {"Settings", "Missing", nullptr, ""},
        {"Nowhere", "Name", "d", "d"},
        {"other", "key", "d", "v"},                    // blanks inside the brackets trimmed
        {"Settings", "; a comment line", "d", "d"},    // comments are no keys
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get(c.section, c.key, c.def), CString(c.expected)) << c.section << "/" << c.key;

    const struct {
        const char* key;
        int def;
        int expected;
    } ints[] = {
        {"Count", 5, 42}, {"Neg", 5, -7}, {"Junk", 5, 12}, {"Empty", 5, 5}, {"Missing", 9, 9}, {"Single", 5, 0},
    };
    for (const auto& c : ints)
        EXPECT_EQ(GetPrivateProfileInt("Settings", c.key, c.def, m_file.c_str()), c.expected) << c.key;

    // A missing file and a file name without a folder give the defaults.
    EXPECT_EQ(GetPrivateProfileInt("Settings", "Count", 3, Path("none.ini").c_str()), 3);
    EXPECT_EQ(GetPrivateProfileInt("Settings", "Count", 3, "a.ini"), 3);
}

TEST_F(PrivateProfileTest, BuffersAndLists)
{
    char buf[64];
    EXPECT_EQ(GetPrivateProfileString("Settings", "Count", "", buf, 2, m_file.c_str()), 1u);
    EXPECT_STREQ(buf, "4");
    EXPECT_EQ(GetPrivateProfileString("Settings", "Count", "", buf, sizeof buf, m_file.c_str()), 2u);

    // Section names once each, every name ending in a zero and the list in another.
    const uint32_t n = GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, m_file.c_str());
    EXPECT_EQ(std::string(buf, n + 1), std::string("Settings\0Other\0\0", 16));
    // A list that does not fit is cut and ends in two zeros.
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buf, 6, m_file.c_str()), 4u);
    EXPECT_EQ(std::string(buf, 6), std::string("Sett\0\0", 6));
    // Buffers around the end of a whole name: the list is cut, never written past the buffer.
    const struct {
        uint32_t size;
        uint32_t length;
        const char* list;
    } cuts[] = {
        {9, 7, "Setting\0\0"},
        {10, 8, "Settings\0\0"},
        {11, 9, "Settings\0\0\0"},
        {16, 15, "Settings\0Other\0\0"},
    };
    for (const auto& c : cuts) {
        std::vector<char> small(c.size, 'x');
        EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", small.data(), c.size, m_file.c_str()), c.length)
            << c.size;
        EXPECT_EQ(std::string(small.data(), c.size), std::string(c.list, c.size)) << c.size;
    }

    const uint32_t k = GetPrivateProfileString("other", nullptr, "", buf, sizeof buf, m_file.c_str());
    EXPECT_EQ(std::string(buf, k + 1), std::string("Key\0\0", 5));
}

TEST_F(PrivateProfileTest, WritesInPlaceAndAppends)
{
    const char* f = m_file.c_str();
    ASSERT_TRUE(WritePrivateProfileString("SETTINGS", "name", "new", f));  // keeps "Name"
    ASSERT_TRUE(WritePrivateProfileString("settings", "Added", "1", f));   // after the last key
    ASSERT_TRUE(WritePrivateProfileString("Fresh", "K", "line1\nline2", f)); // a new section, at the end
    ASSERT_TRUE(WritePrivateProfileString("Settings", "Neg", nullptr, f)); // delete key
    ASSERT_TRUE(WritePrivateProfileString("Other", nullptr, nullptr, f));  // delete section
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, f));  // flush

    EXPECT_EQ(ReadFile("a.ini"),
              "; a comment line\r\n"
              "[Settings]\r\n"
              "Name=new\r\n"
              "Single='x'\r\n"
              "Mixed=\"abc'\r\n"
              "  Count  =  42  \r\n"
              "Junk=12abc\r\n"
              "Empty=\r\n"
              "Eq=a=b\r\n"
              "Added=1\r\n"
              "\r\n"
              "[settings]\r\n"
              "Name=second\r\n"
              "[Fresh]\r\n"
              "K=line1 line2\r\n");
}

TEST_F(PrivateProfileTest, WritesThatMustFailLeaveTheFileAlone)
{
    const std::string before = ReadFile("a.ini");
    EXPECT_FALSE(WritePrivateProfileString("Settings", "a=b", "1", m_file.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("Se]t", "a", "1", m_file.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("Settings", "a", "1", "a.ini"));
    EXPECT_FALSE(WritePrivateProfileString("S", "a", "1", Path("nofolder/x.ini").c_str()));
    chmod(m_file.c_str(), 0444);
    EXPECT_FALSE(WritePrivateProfileString("Settings", "Count", "1", m_file.c_str()));
    EXPECT_EQ(ReadFile("a.ini"), before);

    // A file too big to be a settings file reads as missing and is never rewritten.
    WriteFile("big.ini", "[S]\nk=v\n" + std::string(kMaxIniFileSize, ';'));
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 7, Path("big.ini").c_str()), 7);
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "w", Path("big.ini").c_str()));
}

TEST_F(PrivateProfileTest, NewFilesAndLineEnds)
{
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", Path("new.ini").c_str()));
    EXPECT_EQ(ReadFile("new.ini"), "[S]\r\nk=v\r\n");
    // Deleting from a missing file succeeds and creates nothing.
    EXPECT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, Path("none.ini").c_str()));
    EXPECT_FALSE(Exists("none.ini"));

    WriteFile("lf.ini", "[S]\nk=v");
    ASSERT_TRUE(WritePrivateProfileString("S", "j", "w", Path("lf.ini").c_str()));
    EXPECT_EQ(ReadFile("lf.ini"), "[S]\nk=v\nj=w\n");
}

// Found files that a rewrite changed: every byte of a line that the write does not touch stays.
TEST_F(PrivateProfileTest, RewritesKeepEveryByteOfTheLinesTheyDoNotChange)
{
    auto fixture = [](const char* name) {
        std::ifstream in(std::string(ARDENO_FIXTURES) + "/os/" + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const struct Case
    {
        const char* what;
        std::string text;
        std::vector<CString> sections;
    } cases[] = {
        {"carriage returns without a line feed (found)", fixture("serialize-unstable.ini"), {}},
        {"section header ending in carriage returns (found)", fixture("section-name-changes.ini"), {"\r"}},
        {"last line ends in a carriage return", "[S]\r\nk=v\r", {"S"}},
        {"mixed line ends", "; n\n[S]\r\nk=v\r\n\r\nj=w\n[T]\rx\r\n", {"S", "T"}},
        {"no line end at all", "[S]\r\nk=v", {"S"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.text.empty());
        CIniDocument doc;
        doc.Parse(c.text);
        EXPECT_EQ(doc.Serialize(), c.text);
        EXPECT_EQ(doc.SectionNames(), c.sections);
        // A file rewritten for a new key keeps what it had in front of it, and reads the same.
        WriteFile("found.ini", c.text);
        const std::string file = Path("found.ini");
        ASSERT_TRUE(WritePrivateProfileString("Ny", "k", "1", file.c_str()));
        ASSERT_TRUE(WritePrivateProfileString("Ny", "k", "2", file.c_str()));
        const std::string rewritten = ReadFile("found.ini");
        EXPECT_EQ(rewritten.compare(0, c.text.size(), c.text), 0) << rewritten;
        std::vector<CString> after = c.sections;
        after.push_back("Ny");
        EXPECT_EQ(GetProfileSectionNames(file.c_str()), after);
        CIniDocument again;
        again.Parse(rewritten);
        EXPECT_EQ(again.Serialize(), rewritten);
    }

    // A changed value keeps the line end of its line.
    CIniDocument doc;
    doc.Parse("[S]\nk=v\r\nj=w\n");
    ASSERT_TRUE(doc.Set("S", "k", "x"));
    EXPECT_EQ(doc.Serialize(), "[S]\nk=x\r\nj=w\n");
}

// A name that holds a zero byte cannot be asked for, so it is never listed; its lines stay.
TEST_F(PrivateProfileTest, NamesHoldingAZeroByteAreKeptButNeverListed)
{
    std::ifstream in(std::string(ARDENO_FIXTURES) + "/os/section-with-nul.ini", std::ios::binary);
    const std::string found((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(found.size(), 20u);
    const std::string keys("[A]\nx=1\n[B\0]\ny=2\n[C]\nk\0=1\nm=2\n", 29);
    const struct Case
    {
        const char* what;
        std::string text;
        std::vector<CString> sections;
    } cases[] = {
        {"found file", found, {"\xab" "z\xf6" "B\xd5\xe5=\xe4"}},
        {"keys of such a section and such a key", keys, {"A", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("nul.ini", c.text);
        const std::string file = Path("nul.ini");
        const std::vector<CString> sections = GetProfileSectionNames(file.c_str());
        EXPECT_EQ(sections, c.sections);
        // Every name listed can be looked up.
        for (const CString& name : sections) {
            CIniDocument doc;
            doc.Parse(c.text);
            EXPECT_TRUE(doc.HasSection(name));
            for (const CString& key : doc.KeyNames(name)) {
                CString value;
                EXPECT_TRUE(doc.Find(name, key, value)) << key.str();
            }
        }
        ASSERT_TRUE(WritePrivateProfileString("Ny", "k", "1", file.c_str()));
        EXPECT_EQ(ReadFile("nul.ini").compare(0, c.text.size(), c.text), 0);
    }
    const std::string file = Path("nul.ini");
    EXPECT_EQ(GetProfileKeyNames("A", file.c_str()), std::vector<CString>{"x"});
    EXPECT_EQ(GetProfileKeyNames("C", file.c_str()), std::vector<CString>{"m"});
    CString value;
    EXPECT_FALSE(ReadProfileString("A", "y", "", value, file.c_str()));
}

// The readers keep what they parsed, but a change of the file by any road is seen at the next
// read: rewritten in place to the same size, replaced by another file, written through the
// profile functions (which keep what they wrote), replaced right after such a write, removed, or
// made after a read found none. Reads on the system's clock, just
// after the file was made, and reads an hour later (when what was read is kept).
TEST_F(PrivateProfileTest, EveryChangeOfAKeptFileIsSeenAtTheNextRead)
{
    struct Case
    {
        const char* what;
        std::function<void(const std::string& path)> change;
        const char* value; // after the change; null: the default
    };
    const std::vector<Case> cases = {
        {"rewritten in place, same size", [&](const std::string&) { WriteFile("k.ini", "[S]\r\nSignatur=BO\r\n"); },
         "BO"},
        {"replaced by another file",
         [&](const std::string& path) {
             WriteFile("other.ini", "[S]\r\nSignatur=DO\r\n");
             ASSERT_EQ(std::rename(Path("other.ini").c_str(), path.c_str()), 0);
         },
         "DO"},
        {"written through the profile functions",
         [&](const std::string& path) { ASSERT_TRUE(WritePrivateProfileString("S", "Signatur", "EVA", path.c_str())); },
         "EVA"},
        {"written through, then replaced by another file at once",
         [&](const std::string& path) {
             ASSERT_TRUE(WritePrivateProfileString("S", "Signatur", "EVA", path.c_str()));
             CString kept;
             ASSERT_TRUE(ReadProfileString("S", "Signatur", "", kept, path.c_str()));
             ASSERT_EQ(kept, "EVA");
             WriteFile("other.ini", "[S]\r\nSignatur=OLA\r\n");
             ASSERT_EQ(std::rename(Path("other.ini").c_str(), path.c_str()), 0);
         },
         "OLA"},
        {"written through twice", [&](const std::string& path) {
             ASSERT_TRUE(WritePrivateProfileString("S", "Signatur", "EVA", path.c_str()));
             ASSERT_TRUE(WritePrivateProfileString("T", "Namn", "X", path.c_str()));
             ASSERT_TRUE(WritePrivateProfileString("S", "Signatur", "IDA", path.c_str()));
         },
         "IDA"},
        {"removed", [&](const std::string& path) { ::remove(path.c_str()); }, nullptr},
    };
    for (const bool hourLater : {false, true}) {
        if (hourLater)
            SetProfileReadClockForTesting([] { return timespec{time(nullptr) + 3600, 0}; });
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (hourLater ? ", read an hour later" : ", read at once"));
            WriteFile("k.ini", "[S]\r\nSignatur=AN\r\n");
            const std::string path = Path("k.ini");
            if (hourLater) {
                // Last changed an hour before, as the read an hour later has it.
                const timespec times[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
                ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
            }
            CString value;
            ASSERT_TRUE(ReadProfileString("S", "Signatur", "", value, path.c_str()));
            ASSERT_EQ(value, "AN");
            ASSERT_EQ(GetProfileKeyNames("S", path.c_str()), std::vector<CString>{"Signatur"});
            c.change(path);
            EXPECT_EQ(ReadProfileString("S", "Signatur", "-", value, path.c_str()), c.value != nullptr);
            EXPECT_EQ(value, c.value ? c.value : "-");
            EXPECT_EQ(GetPrivateProfileInt("S", "Signatur", 7, path.c_str()), c.value ? 0 : 7);
        }
        // A file made after a read found none.
        const std::string later = Path(hourLater ? "later2.ini" : "later1.ini");
        CString value;
        EXPECT_FALSE(ReadProfileString("S", "Signatur", "", value, later.c_str()));
        WriteFile(hourLater ? "later2.ini" : "later1.ini", "[S]\r\nSignatur=FI\r\n[T]\r\n");
        EXPECT_TRUE(ReadProfileString("S", "Signatur", "", value, later.c_str()));
        EXPECT_EQ(value, "FI");
        EXPECT_EQ(GetProfileSectionNames(later.c_str()), (std::vector<CString>{"S", "T"}));
    }
    SetProfileReadClockForTesting(nullptr);
}

} // namespace
