// The list row of one SIE file read from its header: seven tab-separated columns, the fiscal
// years joined, the reading stopped at the first account, and the unreadable file warned about.

#include "sie/SieFileDialogs.h"

#include "../platform/os/TempHome.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SieFileRowTest : public TempHomeTest
{
protected:
    // Lives as long as the test, so a box raised by any case of a loop stays in its list and one
    // check after the loop covers them all.
    CScriptedMessageBoxes m_boxes;
};

struct RowCase
{
    const char* what;
    std::string bytes;
    // Compared as a whole, with "f.se" and "2013-02-15" in it because the loop passes that name
    // and date for each case.
    const char* row; // without the file name and date columns' values, which the test fills in
};

// The list shows ".se" files and the ".si" some programs write, in any case; nothing else.
TEST(SieFileName, SeAndSiInAnyCaseAreSieFiles)
{
    const struct
    {
        const char* name;
        bool listed;
    } cases[] = {
        {"bolaget.se", true}, {"Nord Bygg 2012.SE", true}, {"export.si", true}, {"EXPORT.SI", true},
        {"blandat.sE", true}, {"a.b.Si", true},            {"annan.sie", false}, {"annan.s", false},
        {"se", false},        {"bolaget.se.txt", false},   {"utan", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSieFileName(c.name), c.listed) << c.name;
}

TEST_F(SieFileRowTest, TheHeaderGivesTheSevenColumns)
{
    // Each expected row has six tabs even when its values are empty, so a column keeps its place.
    // In PC8, byte 0x84 is ä and 0x94 is ö. The literal is split after \x94 because a hex escape
    // swallows the hex digits that follow it, and the d of "der" is one.
    const RowCase cases[] = {
        {"a plain SIE 4 file, the PC8 letters converted",
         "#FLAGGA 0\r\n#SIETYP 4\r\n#FNAMN \"V\x84st Bygg AB\"\r\n#ORGNR 556677-8899\r\n"
         "#RAR 0 20120101 20121231\r\n#KPTYP BAS2014\r\n#KONTO 1510 \"Kundfordringar\"\r\n",
         "Väst Bygg AB\t556677-8899\t120101 - 121231\tf.se\t2013-02-15\tBAS2014\tSIE 4"},
        {"two fiscal years, the current one first",
         "#SIETYP 2\r\n#RAR 0 20120701 20130630\r\n#RAR -1 20110701 20120630\r\n",
         "\t\t120701 - 130630 och 110701 - 120630\tf.se\t2013-02-15\t\tSIE 2"},
        {"an end that is no date adds nothing",
         "#SIETYP 3\r\n#RAR 0 20120101 20121331\r\n#RAR -1 20110101 20111231\r\n",
         "\t\t110101 - 111231\tf.se\t2013-02-15\t\tSIE 3"},
        {"nothing after the first account is read",
         "#FNAMN \"F\x94" "rst\"\r\n#KONTO 1910 \"Kassa\"\r\n#FNAMN \"Sedan\"\r\n#SIETYP 4\r\n",
         "Först\t\t\tf.se\t2013-02-15\t\t"},
        {"a later keyword of the same kind wins",
         "#FNAMN \"Gammalt\"\r\n#FNAMN \"Nytt\"\r\n#KPTYP EUBAS97\r\n",
         "Nytt\t\t\tf.se\t2013-02-15\tEUBAS97\t"},
        {"a tab inside a quoted name cannot split the row",
         "#FNAMN \"Norr\tS\x94" "der\"\r\n#SIETYP 1\r\n",
         "Norr Söder\t\t\tf.se\t2013-02-15\t\tSIE 1"},
        {"a zero byte inside a quoted name cannot end the row",
         std::string("#FNAMN \"Norr\0AB\"\r\n#SIETYP 1\r\n", 29),
         "Norr AB\t\t\tf.se\t2013-02-15\t\tSIE 1"},
        {"a name's escaped quotes and backslash show as the company writes them",
         "#FNAMN \"Bygg \\\"Norr\\\" AB \\\\ Syd\"\r\n#ORGNR \"556677\\\\8899\"\r\n#SIETYP 4\r\n",
         "Bygg \"Norr\" AB \\ Syd\t556677\\8899\t\tf.se\t2013-02-15\t\tSIE 4"},
        {"an empty file", "", "\t\t\tf.se\t2013-02-15\t\t"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("f.se", c.bytes);
        // Starts with text so that the comparison also shows the call replacing the row instead of
        // adding to it.
        CString row = "old";
        ASSERT_TRUE(BuildSieFileRow(CString(Path("f.se").c_str()), "f.se", row, CPDate(2013, 2, 15)));
        EXPECT_EQ(row, CString(c.row));
    }
    // The case with the end date 20121331 is among these: an impossible date drops its year
    // without a box.
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(SieFileRowTest, AMissingFileIsWarnedAboutAndAnEmptyPathIsNoFile)
{
    CString row;
    const CString path = CString(Path("saknas.se").c_str());
    EXPECT_FALSE(BuildSieFileRow(path, "saknas.se", row, CPDate(2013, 2, 15)));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Kan inte läsa '" + path + "'.");
    ASSERT_EQ(m_boxes.Shown()[0].labels.size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].labels[0], "OK");

    // An empty path also returns false but raises no box, so the count stays at the one from the
    // missing file.
    EXPECT_FALSE(BuildSieFileRow("", "", row, CPDate(2013, 2, 15)));
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
}

TEST_F(SieFileRowTest, ALineBeyondTheReadersBoundMakesTheFileUnreadable)
{
    // The name alone is 1,048,577 characters. The valid #SIETYP line before it does not save the
    // file: the row is refused as a whole.
    WriteFile("lang.se", "#SIETYP 4\r\n#FNAMN \"" + std::string((1u << 20) + 1, 'x') + "\"\r\n");
    const CString path = CString(Path("lang.se").c_str());
    CString row;
    EXPECT_FALSE(BuildSieFileRow(path, "lang.se", row, CPDate(2013, 2, 15)));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Kan inte läsa '" + path + "'.");
}

} // namespace
