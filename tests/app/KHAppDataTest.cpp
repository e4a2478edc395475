/*
 * Checks how a start command line and the parameter file it points to become a filled record, a
 * result code and a cleaned-up folder. Two table tests cover splitting the line and turning codes
 * into numbers. The fixture tests write a file into a temporary client folder, call
 * ReadStartParameters and compare the result, the fields and the files left on disk. The token in
 * the line must equal StartParam in the file, which is why Line and WriteParams both use ABC123.
 * The last test goes the other way and writes the files out again.
 */
#include "app/KHAppData.h"

#include "../platform/os/TempHome.h"
#include "system/MessageBox.h"
#include "values/Num.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

class StartParameters : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MakeDir("client");
        // The trailing slash matters: dataFolder is later compared with this string character for
        // character.
        m_folder = Path("client") + "/";
    }

    CString Line() const { return CString("-k ABC123 \"") + m_folder.c_str() + "\""; }

    // The text in klient lands right after KundNr and so still belongs to [Klient]. Keys of that
    // section must go there, and other sections into more, or they would be read under the wrong
    // header. Each line brings its own line end.
    void WriteParams(const std::string& klient, const std::string& more = "")
    {
        WriteFile("client/@Param.ini", "[Klient]\r\nStartParam=ABC123\r\nKlientExe=/opt/fennick\r\nKundNr=4711\r\n" +
                                           klient + more);
    }

    bool Exists(const std::string& rel) const
    {
        struct stat st{};
        return stat(Path(rel).c_str(), &st) == 0;
    }

    // Binary mode leaves every \r\n pair as it is on disk; the byte comparison and the line count
    // in the last test depend on that.
    std::string Read(const std::string& rel) const
    {
        std::ifstream in(Path(rel), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string m_folder;
    CScriptedMessageBoxes m_boxes;
};

} // namespace

// The call changes its first argument: the line keeps what stood before the option, and the option
// with its values moves to the second. "-sim /x -k tok /y" leaves "-sim /x", without the blank
// between them. In /data/-k and AB-Kund the letters do not begin a word, so nothing is found and
// the line stays whole. An upper-case K is split off here too, but ReadStartParameters refuses it
// later.
TEST(LauncherOption, SplitsOnlyAtAWordThatBeginsTheOption)
{
    struct Case
    {
        const char* line;
        bool found;
        const char* before;
        const char* option;
    } cases[] = {
        {"-k tok /data", true, "", "-k tok /data"},
        {"-sim /x -k tok /y", true, "-sim /x", "-k tok /y"},
        {"-K tok /data", true, "", "-K tok /data"},
        {"\"/data/-k dir\"", false, "\"/data/-k dir\"", ""},
        {"/data/AB-Kund/2012", false, "/data/AB-Kund/2012", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        // Fresh strings for each case, because the call rewrites both.
        CString line = c.line, option;
        EXPECT_EQ(SplitLauncherOption(line, option), c.found);
        EXPECT_EQ(std::string(line), c.before);
        EXPECT_EQ(std::string(option), c.option);
    }
}

// Letter case does not count: "a" gives 1 and "h" gives 3. The unknown letter X falls back to 1,
// while P gives 0, the customer type that ReadStartParameters turns away. A role text that is not
// recognised, such as "Ordförande", gives 0.
TEST(LauncherOption, CompanyKindsAndBoardRoles)
{
    EXPECT_EQ(GetCompanyKind("a"), 1);
    EXPECT_EQ(GetCompanyKind("S"), 2);
    EXPECT_EQ(GetCompanyKind("h"), 3);
    EXPECT_EQ(GetCompanyKind("E"), 4);
    EXPECT_EQ(GetCompanyKind("P"), 0);
    EXPECT_EQ(GetCompanyKind("X"), 1);
    EXPECT_EQ(GetBoardRole("styrelseordf."), 1);
    EXPECT_EQ(GetBoardRole("Aukt. rev"), 5);
    EXPECT_EQ(GetBoardRole("Rev. supp."), 7);
    EXPECT_EQ(GetBoardRole("Redovisningskonsult"), 8);
    EXPECT_EQ(GetBoardRole("Ordförande"), 0);
}

// The parameter file is there on purpose: without the option it must be neither read nor removed.
// The fixture makes only the client folder, so the check for "common" shows that the folder exists
// once the call is done.
TEST_F(StartParameters, NoOptionIsStandaloneAndTouchesNoFile)
{
    WriteParams("");
    CKHAppData data;
    EXPECT_EQ(data.ReadStartParameters("", Path("common").c_str()), CKHAppData::Result::Standalone);
    EXPECT_EQ(std::string(data.dataFolder), Path("common") + "/");
    EXPECT_TRUE(Exists("common"));
    EXPECT_TRUE(Exists("client/@Param.ini"));
}

TEST_F(StartParameters, ALauncherStartReadsTheFileAndRemovesIt)
{
    // The separator is shared by the whole process. With a comma set, 0.5 in the file is expected
    // as "0,5"; the last line of the test puts the point back for the tests that follow.
    SetDecimalSeparator(',');
    // FtgNamn is empty, so both the company name and the display name are expected to be the one
    // given in Namn.
    WriteParams("FtgNamn=\r\nNamn=Bolaget AB\r\nKvinnorNuv=0.5\r\nKvinnorFg=\r\nKundTyp=S\r\nLasSkriv=w\r\n"
                "AntalStyrelse=3\r\n",
                "[Styrelse 1]\r\nFornamn=Eva\r\nEfternamn=Ek\r\nStyrelseuppdrag=Styrelseordf.\r\n"
                "[Styrelse 2]\r\nStyrelseuppdrag=Styrelseled.\r\n"
                "[Styrelse 3]\r\nFornamn=Per\r\nVD=1\r\n"
                "[Byra]\r\nGUID={1234}\r\n");
    // A line-form file beside the ini file must not win over it, yet has to be gone after the
    // start as well.
    WriteFile("client/@Param.dat", "old\r\n");
    CKHAppData data;
    data.womenBefore = "7";
    ASSERT_EQ(data.ReadStartParameters(Line(), Path("common").c_str()), CKHAppData::Result::Launcher);
    EXPECT_EQ(std::string(data.dataFolder), m_folder);
    EXPECT_EQ(std::string(data.companyName), "Bolaget AB");
    EXPECT_EQ(std::string(data.displayName), "Bolaget AB");
    EXPECT_EQ(std::string(data.womenNow), "0,5");
    // An empty "before" value keeps what the field held.
    EXPECT_EQ(std::string(data.womenBefore), "7");
    EXPECT_EQ(data.companyKind, 2);
    EXPECT_EQ(data.writePermission, 1);
    EXPECT_EQ(std::string(data.productName), "QELM Klient");
    EXPECT_EQ(std::string(data.bureauGuid), "{1234}");
    // The section without "Fornamn" adds nobody; a person without a role stays for the VD mark.
    ASSERT_EQ(data.board.size(), 2u);
    EXPECT_EQ(data.board[0].role, 1);
    // This is section 3 of the file: section 2 was dropped, so positions in the list do not follow
    // the section numbers.
    EXPECT_TRUE(data.board[1].managingDirector);
    EXPECT_FALSE(Exists("client/@Param.ini"));
    EXPECT_FALSE(Exists("client/@Param.dat"));
    SetDecimalSeparator('.');
}

TEST_F(StartParameters, RefusedStarts)
{
    struct Case
    {
        const char* what;
        std::string file;
        CString line;
    } cases[] = {
        {"wrong token", "[Klient]\r\nStartParam=OTHER\r\nKlientExe=x\r\nKundNr=1\r\n", Line()},
        {"no customer number", "[Klient]\r\nStartParam=ABC123\r\nKlientExe=x\r\n", Line()},
        {"upper-case option", "[Klient]\r\nStartParam=ABC123\r\nKlientExe=x\r\nKundNr=1\r\n",
         CString("-K ABC123 ") + m_folder.c_str()},
        {"no folder", "", "-k ABC123"},
        {"no file", "", Line()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A file from the previous case would otherwise still be there for "no folder" and "no
        // file", and they would no longer test what they are named for.
        std::remove(Path("client/@Param.ini").c_str());
        if (!c.file.empty())
            WriteFile("client/@Param.ini", c.file);
        CKHAppData data;
        EXPECT_EQ(data.ReadStartParameters(c.line, Path("common").c_str()), CKHAppData::Result::Refused);
    }
    // These refusals are silent, unlike the one for a private person, so the caller has only the
    // result code to go by.
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(StartParameters, APrivatePersonIsRefusedWithOneWarning)
{
    WriteParams("KundTyp=P\r\nProduktnamn=Tovra Fennick\r\n");
    CKHAppData data;
    EXPECT_EQ(data.ReadStartParameters(Line(), Path("common").c_str()), CKHAppData::Result::PrivatePerson);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(std::string(m_boxes.Shown()[0].text),
              "Du har i Tovra Fennick valt företagsform; Privatperson. Detta hanteras inte i Tovra Ardeno. Ändra till "
              "någon av företagsformerna Aktiebolag, ekonomisk förening, Ideell förening, stiftelse, "
              "Handels-/kommanditbolag eller Enskild firma i Tovra Fennick och öppna Tovra Ardeno igen.");
}

// This form has no keys; a value is known by its position. The third line is the customer number
// and the sixth the company name. The result is Refused although the fields are filled, so a
// filled record does not prove an accepted start.
TEST_F(StartParameters, TheOlderLineFileFillsTheRecordButIsRefused)
{
    WriteFile("client/@Param.dat", "/opt/klient\r\n/bas\r\n4711\r\n556677-8899\r\n0101-1231\r\nGamla AB\r\n");
    CKHAppData data;
    EXPECT_EQ(data.ReadStartParameters(Line(), Path("common").c_str()), CKHAppData::Result::Refused);
    EXPECT_EQ(std::string(data.customerNumber), "4711");
    EXPECT_EQ(std::string(data.companyName), "Gamla AB");
    EXPECT_EQ(std::string(data.productName), "QELM Klienthanterare");
    EXPECT_FALSE(Exists("client/@Param.dat"));
}

TEST_F(StartParameters, ParamFileIsWrittenBackWholeAndInLineForm)
{
    // AntalStyrelse says 2 but no board section follows. The line form must still hold 2 x 13 = 26
    // lines for the board.
    std::string big = "[Klient]\r\nStartParam=ABC123\r\nKlientExe=x\r\nKundNr=1\r\nAntalStyrelse=2\r\n";
    while (big.size() < 5000)
        big += "; fyllnad för att nå över tvåtusen byte\r\n";
    WriteFile("client/@Param.ini", big);
    CKHAppData data;
    ASSERT_EQ(data.ReadStartParameters(Line(), Path("common").c_str()), CKHAppData::Result::Launcher);
    // Reading has removed the file, so its text must come from what the record kept. The filler
    // lines hold no values, and a file rebuilt from the fields alone would lack them.
    EXPECT_TRUE(data.RestoreParamFile());
    EXPECT_EQ(Read("client/@Param.ini"), big);

    ASSERT_TRUE(data.WriteParamDat("första"));
    std::string dat = Read("client/@Param.Dat");
    // Line 0, 30 fields, 13 empty lines per board member, the permission, two bookkeeping lines.
    size_t lines = 0;
    // Steps over both characters of a pair, so each line end counts once. The sum expected is 1 +
    // 30 + 26 + 3 = 60.
    for (size_t at = dat.find("\r\n"); at != std::string::npos; at = dat.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 1u + 30u + 26u + 3u);
    // The ö is written as the single byte F6, so the word takes 6 bytes and its line end 2, which
    // makes the 8 compared.
    EXPECT_EQ(dat.substr(0, 8), "f\xF6rsta\r\n");
    // The file gave no LasSkriv, and a line with R alone is expected.
    EXPECT_NE(dat.find("\r\nR\r\n"), std::string::npos);
    // It is made only when it is not there.
    EXPECT_FALSE(data.WriteParamDat("igen"));
}
