// A new company's folder and company file, the company lists of the accounting products (the
// Pellor company folders with their "prm.dbf", the Morvel and Quistra ports), the rows and the
// preselection of the company chooser, and the month ends of interim periods.

#include "sie/AccountingProgramDlg.h"

#include "../data/DbfTestWriter.h"
#include "../platform/os/TempHome.h"
#include "FakeMorvel.h"
#include "FakeQuistra.h"
#include "IntegrationFakes.h"
#include "program/ArdenoApp.h"
#include "integration/quistra/IntegrationQuistra.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The dot at the end belongs to the refused characters: "x.y" gets this text too.
const char* const kBadCharacters = "Organisationsnummret får inte innehålla följande tecken /\\:*?\"<>|.";

// Every file and folder below a folder, relative to it.
std::set<std::string> EntriesBelow(const std::string& root)
{
    // nftw takes a plain function pointer, so the callback cannot capture anything; these statics
    // carry the result set and the length to cut off. They are set anew on each call, and two
    // walks must not run at the same time.
    static std::set<std::string>* out;
    static size_t prefix;
    std::set<std::string> entries;
    out = &entries;
    prefix = root.size();
    // The callback returns 0 to keep the walk going. FTW_PHYS reports symbolic links without
    // following them, so the walk stays below the root.
    nftw(root.c_str(), [](const char* p, const struct stat*, int, struct FTW*) {
        out->insert(std::string(p).substr(prefix));
        return 0;
    }, 16, FTW_PHYS);
    return entries;
}

// Gives the tests two places for companies: the bureau folder, used when m_standalone is off, and
// the stand-alone base, used when it is on. SetUp turns it on, so a test that wants the bureau
// folder switches it itself.
class CompanyFolderTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_app = std::make_unique<CArdenoApp>();
        m_app->m_standalone = true;
        MakeDir("bureau");
        m_app->dataFolder = CString(Path("bureau/").c_str());
        // The stand-alone data folder when no other is set.
        m_standaloneBase = Path("data/QELM/QELMData/Ardeno/");
        std::filesystem::create_directories(m_standaloneBase);
    }
    void TearDown() override
    {
        // The program object goes first, while the temporary home it was set up with is still
        // there.
        m_app.reset();
        TempHomeTest::TearDown();
    }

    std::unique_ptr<CArdenoApp> m_app;
    std::string m_standaloneBase;
    // gtest builds a new fixture for each test, so the boxes counted in a test are its own.
    CScriptedMessageBoxes m_boxes;
};

TEST_F(CompanyFolderTest, MakesTheCompanyFolderWithItsCompanyFileAndOutsideStandAloneItsArdeno)
{
    struct Case
    {
        bool standalone;
        const char* base;
        bool ardeno;
    };
    const Case cases[] = {{true, "data/QELM/QELMData/Ardeno/", false}, {false, "bureau/", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        m_app->m_standalone = c.standalone;
        // The same number can be used in both rounds, because the two base folders differ; a
        // second time in the same base it would be refused as an existing company.
        ASSERT_TRUE(CreateCompanyFolder("556677-8899", "Nord Bygg AB", 3));
        const std::string folder = std::string(c.base) + "556677-8899";
        EXPECT_EQ(ReadFile(folder + "/BOLAG.BIN"), "#BOLAG \"Nord Bygg AB\"\r\n#COMPANYTYPE 3\r\n");
        EXPECT_EQ(Exists(folder + "/ARDENO"), c.ardeno);
        // The walk counts the folder it starts from: folder and BOLAG.BIN make 2, and ARDENO makes
        // 3.
        EXPECT_EQ(EntriesBelow(Path(folder)).size(), c.ardeno ? 3u : 2u);
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(CompanyFolderTest, AnExistingCompanyIsNotTouched)
{
    MakeDir("data/QELM/QELMData/Ardeno/556677-8899");
    // The name differs from the one passed below and there is no #COMPANYTYPE line, so a rewritten
    // file could not pass for the old one.
    WriteFile("data/QELM/QELMData/Ardeno/556677-8899/BOLAG.BIN", "#BOLAG \"Gammal\"\r\n");
    EXPECT_FALSE(CreateCompanyFolder("556677-8899", "Nord Bygg AB", 1));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Det finns redan ett företag med organisationsnumret '556677-8899'");
    EXPECT_EQ(ReadFile("data/QELM/QELMData/Ardeno/556677-8899/BOLAG.BIN"), "#BOLAG \"Gammal\"\r\n");
}

TEST_F(CompanyFolderTest, ANumberThatIsNoFolderNameIsRefusedAndNothingIsMade)
{
    struct Case
    {
        const char* number;
        const char* warning;
    };
    // A dot is among the refused characters, yet "." and ".." have a warning of their own, so that
    // check must win over the one for characters.
    const Case cases[] = {
        {"../x", kBadCharacters},
        {"a/b", kBadCharacters},
        {"a\\b", kBadCharacters},
        {"x.y", kBadCharacters},
        {"x:y", kBadCharacters},
        {"/abs", kBadCharacters},
        {".", "Organisationsnummret får ej vara '.' eller '..'"},
        {"..", "Organisationsnummret får ej vara '.' eller '..'"},
    };
    // One valid company is made first, so the snapshots below also show that an existing company
    // is left as it is.
    CreateCompanyFolder("556677-8899", "Nord Bygg AB", 1);
    for (bool standalone : {true, false}) {
        m_app->m_standalone = standalone;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.number);
            // The snapshot takes in the whole temporary home and not just the base folder. A
            // "../x" let through in stand-alone mode would land in data/QELM/QELMData/x, beside
            // the base, and would be seen here.
            const std::set<std::string> before = EntriesBelow(Path(""));
            const size_t shown = m_boxes.Shown().size();
            EXPECT_FALSE(CreateCompanyFolder(c.number, "Nord Bygg AB", 1));
            EXPECT_EQ(EntriesBelow(Path("")), before);
            ASSERT_EQ(m_boxes.Shown().size(), shown + 1);
            EXPECT_EQ(m_boxes.LastText(), c.warning);
            // The path lookup refuses the same numbers and answers with an empty path, so a caller
            // has to check for that before using the result.
            EXPECT_EQ(GetCompanyFolderPath(c.number, "2013"), "");
            EXPECT_EQ(m_boxes.LastText(), c.warning);
        }
    }
}

TEST_F(CompanyFolderTest, TheClosingFolderOfACompany)
{
    struct Case
    {
        bool standalone;
        const char* subPath;
        std::string expected;
    };
    // The path is base, number and sub-path, with ARDENO after the number outside stand-alone. An
    // empty sub-path adds no trailing slash. No company is created in this test, so the path does
    // not depend on the folder being there.
    const Case cases[] = {
        {true, "", m_standaloneBase + "556677-8899"},
        {true, "2013", m_standaloneBase + "556677-8899/2013"},
        {false, "", Path("bureau/556677-8899/ARDENO")},
        {false, "2013", Path("bureau/556677-8899/ARDENO/2013")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        m_app->m_standalone = c.standalone;
        EXPECT_EQ(GetCompanyFolderPath("556677-8899", c.subPath), c.expected.c_str());
    }
    EXPECT_TRUE(m_boxes.Shown().empty());
}

// ---- Company lists ------------------------------------------------------------------------------

dbftest::Table PrmTable(const std::string& name, const std::string& orgNumber)
{
    dbftest::Table t;
    t.fields = {{"NAMN", 'C', 40, 0}, {"ORGNR", 'C', 13, 0}, {"ADRESS", 'C', 30, 0}};
    // The second record has another name and number. The expected lists hold neither, which shows
    // that a company is taken from the first record alone.
    t.records = {{{name, orgNumber, "Storgatan 1"}}, {{"Andra posten", "551122-3344", ""}}};
    return t;
}

class PellorCompaniesTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MakeDir("pellor");
        m_folder = CString(Path("pellor").c_str());
    }
    // Writes one company folder with its table; the file name can be given to try another letter
    // case.
    void Company(const std::string& folder, const dbftest::Table& table, const char* fileName = "prm.dbf")
    {
        MakeDir("pellor/" + folder);
        dbftest::WriteTable(Path("pellor/" + folder + "/" + fileName), table);
    }
    CString m_folder;
};

TEST_F(PellorCompaniesTest, TheCompanyFoldersWithATableAreListedInFolderOrder)
{
    // 0x84 is "ä" in the OEM code page the table declares.
    Company("Bygg2", PrmTable("Nord Bygg AB", "556677-8899"));
    // Folder order ignores letter case: "bygg1" comes before "Bygg2", though by character code the
    // capital B would sort first. The table's name is matched the same way, so "PRM.DBF" counts.
    Company("bygg1", PrmTable("Nord Bygg gamla", "5566778899"));
    Company("Data", PrmTable("V\x84st Data", "559988-7766"), "PRM.DBF");
    // Tom has a table of another name, fil.dbf lies beside the folders and not in one, and
    // Trasig's table is overwritten with four characters: none of them is listed.
    MakeDir("pellor/Tom");
    WriteFile("pellor/Tom/annan.dbf", "");
    WriteFile("pellor/fil.dbf", "");
    Company("Trasig", PrmTable("x", "y"));
    WriteFile("pellor/Trasig/prm.dbf", "kort");

    // The list starts with an entry that is gone afterwards: for Pellor the list is replaced, not
    // added to.
    CCompanyInfoList companies = {MakeCompanyInfo(2, "gammal", "", "Gammal")};
    FillCompanyList(m_folder, kCompanySourcePellor, companies);
    const CCompanyInfoList expected = {
        MakeCompanyInfo(1, "bygg1", "5566778899", "Nord Bygg gamla"),
        MakeCompanyInfo(1, "Bygg2", "556677-8899", "Nord Bygg AB"),
        MakeCompanyInfo(1, "Data", "559988-7766", "Väst Data"),
    };
    EXPECT_EQ(companies, expected);

    // The two with the closing's number: the later one in folder order.
    CPOrgNo number;
    ASSERT_TRUE(number.ParseText("556677-8899", false));
    // Numbers match with or without the hyphen, so entries 0 and 1 both fit and the later one, 1,
    // is chosen. An empty number fits nothing and gives -1.
    EXPECT_EQ(FindPreselectedCompany(companies, number), 1);
    CPOrgNo none;
    EXPECT_EQ(FindPreselectedCompany(companies, none), -1);
}

TEST_F(PellorCompaniesTest, AFolderIsACompanyOnlyWithOneReadableTable)
{
    Company("A", PrmTable("Nord Bygg AB", "556677-8899"));
    EXPECT_TRUE(HasPrmDbf(m_folder + "/A"));
    EXPECT_FALSE(HasPrmDbf(m_folder + "/saknas"));
    MakeDir("pellor/B");
    // The name is right but it is a folder, so B has no table.
    MakeDir("pellor/B/prm.dbf");
    EXPECT_FALSE(HasPrmDbf(m_folder + "/B"));

    // A table without the two fields leaves the entry as it was.
    dbftest::Table other;
    other.fields = {{"KONTO", 'C', 10, 0}};
    other.records = {{{"1930"}}};
    Company("C", other);
    // Filled in beforehand, so that a failed read which changed even one member would show in the
    // comparison with the copy.
    CCompanyInfoPellin info = MakeCompanyInfo(-1, "kvar", "", "Kvar");
    const CCompanyInfoPellin before = info;
    EXPECT_FALSE(ReadPrmDbf(m_folder + "/C", info));
    EXPECT_EQ(info, before);
    // The slash at the end does not get into the entry: its folder is still "A".
    EXPECT_TRUE(ReadPrmDbf(m_folder + "/A/", info));
    EXPECT_EQ(info, MakeCompanyInfo(1, "A", "556677-8899", "Nord Bygg AB"));
}

TEST_F(PellorCompaniesTest, TheProductsListTheirCompaniesThroughTheirClients)
{
    const CCompanyInfoPellin earlier = MakeCompanyInfo(1, "A", "", "Kvar");
    const CCompanyInfoPellin morvelCompany = MakeCompanyInfo(2, "7", "556677-8899", "Nord Bygg AB");
    const CCompanyInfoPellin quistraCompany = MakeCompanyInfo(3, "0", "", "Syd Handel AB", "Syd Handel AB");
    CFakeMorvelLoader morvel;
    // The library has a company to offer from the start, so the unchanged list below is due to the
    // product not being installed and not to an empty library.
    morvel.library->companies = {{"7", "Nord Bygg AB", "556677-8899"}};
    CIntegrationQuistra::Reset();

    // Neither installed: the lists stay as they were, and the Morvel library is not loaded.
    CCompanyInfoList list = {earlier};
    FillCompanyList(m_folder, kCompanySourceMorvel, list);
    FillCompanyList(m_folder, kCompanySourceQuistra, list);
    EXPECT_EQ(list, CCompanyInfoList{earlier});
    EXPECT_TRUE(morvel.folders.empty());

    ASSERT_TRUE(WriteProductLocatorFile("[Morvel]\r\nPath=/opt/morvel\r\n"));
    FillCompanyList(m_folder, kCompanySourceMorvel, list);
    // Unlike Pellor, Morvel adds to the list: the earlier entry stays in front. The Quistra list
    // below grows the same way.
    EXPECT_EQ(list, (CCompanyInfoList{earlier, morvelCompany}));
    // One load in all, from the folder that Path names in the locator file.
    EXPECT_EQ(morvel.folders, std::vector<std::string>{"/opt/morvel"});

    {
        // The unregistered outcome above is kept for the run: the connection is made anew.
        CIntegrationQuistra::Reset();
        CFakeQuistraServer quistra;
        quistra.AddCompanyText("Syd Handel AB");
        list = {earlier};
        FillCompanyList(m_folder, kCompanySourceQuistra, list);
        // The server gives a text and no number: the entry gets "0" as its key, an empty
        // organisation number, and the text in both name places.
        EXPECT_EQ(list, (CCompanyInfoList{earlier, quistraCompany}));
        // A server whose listing fails offers nothing and does not throw.
        quistra.failures["GetCompanies"] = E_FAIL;
        list = {earlier};
        FillCompanyList(m_folder, kCompanySourceQuistra, list);
        EXPECT_EQ(list, CCompanyInfoList{earlier});
        // Reset while the fake server still exists, as it is destroyed at the closing brace and no
        // connection should outlive it.
        CIntegrationQuistra::Reset();
    }
    list = {earlier};
    FillCompanyList(m_folder, 1, list);
    EXPECT_EQ(list, CCompanyInfoList{earlier});
}

TEST(CompanyRowTest, RowsByProduct)
{
    // Tabs separate the columns of a row, so a tab or line break inside a value is turned into a
    // space, one for each character: "\r\n" gives two. Left in, the tab in "Bygg\t2" would start a
    // fourth column.
    const CCompanyInfoPellin company = MakeCompanyInfo(1, "Bygg\t2", "556677-8899", "Nord\r\nBygg");
    EXPECT_EQ(BuildCompanyRow(kCompanySourcePellor, company), "556677-8899\tNord  Bygg\tBygg 2");
    EXPECT_EQ(BuildCompanyRow(kCompanySourceMorvel, company), "556677-8899\tNord  Bygg\tBygg 2");
    // The shape of the row follows the source passed in, not the entry: the same company gives
    // three columns above and the name alone here.
    EXPECT_EQ(BuildCompanyRow(kCompanySourceQuistra, company), "Nord  Bygg");
}

class PellorFolderTest : public TempHomeTest
{
};

TEST_F(PellorFolderTest, TheLocatorsFolderElseTheCommonDataFolder)
{
    CFakePellorPort pellor;
    struct Case
    {
        const char* named;
        std::string expected;
    };
    // One slash at the end is taken off, not all of them: "data//" becomes "data/". With no folder
    // named, the common data folder in the home is used.
    const Case cases[] = {
        {"/opt/pellor/data/", "/opt/pellor/data"},
        {"/opt/pellor/data//", "/opt/pellor/data/"},
        {"/opt/pellor/data", "/opt/pellor/data"},
        {"", Path("data/QELM/QELMData")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // Changed between calls on the same port, so the folder has to be read anew each time and
        // not kept from the first call.
        pellor.defaultCompanyPath = c.named;
        EXPECT_EQ(GetPellorDataFolder(), c.expected.c_str());
    }
}

// ---- Month ends ---------------------------------------------------------------------------------

TEST(MonthEndTest, MonthEndsOfAPeriod)
{
    struct Case
    {
        CPDate start, end;
        const char* list;
    };
    // The period is walked a month at a time from its start, and a step that is not after the end
    // gives the end of its month. From 30 November the fourth step is cut to 28 February, which
    // equals the end and still counts. A start after the end, or an empty date at either side,
    // gives an empty list.
    const Case cases[] = {
        {CPDate(2013, 1, 15), CPDate(2013, 4, 30), "2013-01-31\t2013-02-28\t2013-03-31\t2013-04-30"},
        // The last step, 15 April, lies after the end.
        {CPDate(2013, 1, 15), CPDate(2013, 4, 14), "2013-01-31\t2013-02-28\t2013-03-31"},
        {CPDate(2013, 11, 30), CPDate(2014, 2, 28), "2013-11-30\t2013-12-31\t2014-01-31\t2014-02-28"},
        // A start on the 31st keeps its day after February.
        {CPDate(2012, 1, 31), CPDate(2012, 3, 31), "2012-01-31\t2012-02-29\t2012-03-31"},
        {CPDate(2013, 5, 1), CPDate(2013, 4, 30), ""},
        {CPDate(), CPDate(2013, 4, 30), ""},
        {CPDate(2013, 1, 1), CPDate(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(MonthEndList(c.start, c.end), c.list);
    }
    EXPECT_EQ(MonthEndText(CPDate(2013, 12, 10)), "2013-12-31");
    // 2012 is a leap year, so February ends on the 29th.
    EXPECT_EQ(MonthEndText(CPDate(2012, 2, 1)), "2012-02-29");
    EXPECT_EQ(MonthEndText(CPDate()), "");
}

TEST(MonthEndTest, TheEndOfAnInterimPeriod)
{
    struct Case
    {
        int index;
        CPDate start, end;
        const char* expected;
    };
    // The index counts months from 1, the start's own month, across the turn of the year: 7 from
    // July 2013 is January 2014. The result is never after the end: month 4 from 15 January would
    // give 30 April, so the end, 20 March, is used. An index below 1 or empty dates give an empty
    // text.
    const Case cases[] = {
        {0, CPDate(2013, 1, 1), CPDate(2013, 12, 31), ""},
        {-1, CPDate(2013, 1, 1), CPDate(2013, 12, 31), ""},
        {1, CPDate(2013, 1, 1), CPDate(2013, 12, 31), "2013-01-31"},
        {3, CPDate(2013, 7, 1), CPDate(2014, 6, 30), "2013-09-30"},
        {7, CPDate(2013, 7, 1), CPDate(2014, 6, 30), "2014-01-31"},
        {12, CPDate(2013, 7, 1), CPDate(2014, 6, 30), "2014-06-30"},
        // Beyond the year's months: the end itself.
        {13, CPDate(2013, 7, 1), CPDate(2014, 6, 30), "2014-06-30"},
        {4, CPDate(2013, 1, 15), CPDate(2013, 3, 20), "2013-03-20"},
        {2, CPDate(), CPDate(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ComputePeriodEnd(c.index, c.start, c.end), c.expected);
    }
}

} // namespace
