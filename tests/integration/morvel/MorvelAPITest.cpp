/*
 * Drives the Morvel client against a fake library, scripted message boxes and scripted link
 * services, in a temporary home folder. The fixture registers the program folder, scripts two
 * companies and sets the start data before a test constructs its client, since loading happens in
 * the constructor. Tests then change the fakes' answers and check results, messages, the trace log
 * and the files on disk. Several end by checking that no database was left open.
 */
#include "../../platform/os/TempHome.h"

#include "FakeAccountingLinks.h"
#include "FakeMorvel.h"
#include "IntegrationFakes.h"
#include "integration/morvel/MorvelAPI.h"
#include "integration/morvel/MorvelPort.h"
#include "platform/os/TraceLog.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class MorvelAPITest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        // The base sets up the temporary home first; the folders and the locator file below are
        // placed in it.
        TempHomeTest::SetUp();
        ResetTraceLogForTesting();
        MakeDir("morvel");
        MakeDir("sie");
        // Without this entry Morvel counts as not installed and the loader is not asked at all.
        ASSERT_TRUE(WriteProductLocatorFile("[Morvel]\r\nPath=" + Path("morvel") + "\r\n"));
        links.nameFolder = Utf8ToAnsi(Path("sie"));
        Start(true);
        lib().companies = {{"FTG1", "Alfa AB", "556000-1116"}, {"FTG2", "Beta HB", "969600-2222"}};
    }
    void TearDown() override
    {
        // The start data is set globally, so it is taken away here to keep it from reaching the
        // next test.
        SetMorvelStartDataForTesting(nullptr);
        ResetTraceLogForTesting();
        TempHomeTest::TearDown();
    }
    // Replaces the start data that SetUp put in place, so a test has to call it before it
    // constructs the client that should see it.
    void Start(bool clientManager, const char* orgNumber = "556000-1116")
    {
        CMorvelStartData start;
        start.clientManagerMode = clientManager;
        start.bookkeepingFolder = "D:\\Morvel\\Data";
        start.closingOrgNumber = orgNumber;
        start.closingLastDay = CPDate(2013, 12, 31);
        SetMorvelStartDataForTesting(&start);
    }
    CFakeMorvelLibrary& lib() { return *loader.library; }
    // Reads the file anew at each call, so lines logged since the last check are included. A
    // missing file gives an empty string.
    std::string Log() const
    {
        std::ifstream in(AnsiToUtf8(GetTraceLogPath().view()), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Logged(const std::string& line) const { return Log().find(line) != std::string::npos; }

    // The fakes are constructed before SetUp and outlive TearDown, so they are in place for every
    // client a test makes.
    CFakeMorvelLoader loader;
    CScriptedMessageBoxes boxes;
    CScriptedLinkServices links;
};

TEST_F(MorvelAPITest, LoadingHandsTheProgramFolderToTheLoaderAndSetsTheBureauPath)
{
    Start(false);
    CMorvelAPI api;
    ASSERT_TRUE(api.IsLoaded());
    EXPECT_EQ(loader.folders, std::vector<std::string>{Path("morvel")});
    // The path has to be the first library call, before anything reads a company.
    EXPECT_EQ(lib().calls.at(0), "DatabaseSetPath D:\\Morvel\\Data");
}

TEST_F(MorvelAPITest, AFailedLoadWarnsOnceAndEveryOperationFails)
{
    loader.fail = true;
    CMorvelAPI api;
    // The warning comes from the constructor, before any operation is called.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.LastText().Find("Misslyckades med att ladda Halvex5.dll"), -1);
    EXPECT_TRUE(Logged("Error loading Halvex5.dll from " + Path("morvel") + ". Can't use Morvel API."));
    CCompanyInfoList companies;
    api.GetMorvelCompanies(companies);
    EXPECT_TRUE(companies.empty());
    EXPECT_EQ(api.DateToMorvel(CPDate(2013, 1, 1)), 0);
    // Still the one box from the load: the failed operations above add no messages of their own.
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(MorvelAPITest, NotInstalledEveryOperationAnswersFalseOrEmptyWithoutAMessage)
{
    // An empty locator undoes the registration made in SetUp. Unlike a failed load, this state is
    // silent.
    ASSERT_TRUE(WriteProductLocatorFile(""));
    CMorvelAPI api;
    EXPECT_FALSE(CMorvelAPI::IsMorvelInstalled());
    EXPECT_TRUE(loader.folders.empty());
    CCompanyInfoList companies;
    api.GetMorvelCompanies(companies);
    EXPECT_TRUE(companies.empty());
    EXPECT_EQ(api.GetOrgNr("FTG1"), "");
    api.CompanyKey = "FTG1";
    EXPECT_FALSE(api.OpenDatabase());
    CCustomerInvoiceArray customers;
    EXPECT_FALSE(api.ReadCustomerLedger(customers));
    CSupplierInvoiceArray suppliers;
    EXPECT_FALSE(api.ReadSupplierLedger(suppliers));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(MorvelAPITest, CompaniesCarryTheirOrganisationNumbersAndAMissingRecordGivesNone)
{
    // The company stays in the list with an empty number; the missing record is reported in the
    // log and not in a message.
    lib().companies[1].found = false;
    CMorvelAPI api;
    CCompanyInfoList companies;
    api.GetMorvelCompanies(companies);
    ASSERT_EQ(companies.size(), 2u);
    EXPECT_EQ(companies[0], (CCompanyInfoPellin{2, "FTG1", "556000-1116", "Alfa AB", "FTG1"}));
    EXPECT_EQ(companies[1].orgNumber, "");
    EXPECT_TRUE(Logged("Gick inte att hämta orgnr för företag 'FTG2'"));
    EXPECT_EQ(lib().openDatabases, 0);
}

TEST_F(MorvelAPITest, OneCompanyOfABureauStartIsTakenWithoutTheChooserClientManagerAlwaysAsks)
{
    // One company is left, so a bureau start has nothing to choose between.
    lib().companies.pop_back();
    Start(false);
    {
        // The inner block ends this client before the start data changes and the second one is
        // made.
        CMorvelAPI api;
        ASSERT_TRUE(api.SelectCompany());
        EXPECT_EQ(api.CompanyKey, "FTG1");
        EXPECT_TRUE(links.chooserCalls.empty());
    }
    Start(true);
    links.chosenPath = "FTG1";
    CMorvelAPI api;
    ASSERT_TRUE(api.SelectCompany());
    ASSERT_EQ(links.chooserCalls.size(), 1u);
    EXPECT_EQ(links.chooserCalls[0].source, 2);
    // The same client held FTG1 from the call before, so this shows that a cancelled chooser
    // clears the key and does not keep the old company.
    links.chooserOk = false;
    EXPECT_FALSE(api.SelectCompany());
    EXPECT_EQ(api.CompanyKey, "");
}

TEST_F(MorvelAPITest, DatabaseCodesShowTheirWarningsNamingTheCompany)
{
    // Each text is the start of the message. Three codes have their own wording, while -7 stands
    // for the rest, which get the general text with the code at the end.
    struct Case
    {
        int code;
        const char* start;
    } cases[] = {{-5, "Databasen i Tovra Morvel är redan öppen\r\n"},
                 {-3, "Kunde inte öppna databasen 'FTG1' i Tovra Morvel.\r\nFöretagets databas är inte uppdaterad."},
                 {-2, "Kunde inte öppna databasen 'FTG1' i Tovra Morvel.\r\nÖppna Tovra Morvel och välj"},
                 {-7, "Importen från Tovra Morvel misslyckades.\r\n\r\nFelkod: -7"}};
    CMorvelAPI api;
    api.CompanyKey = "FTG1";
    for (const Case& c : cases) {
        lib().companies[0].openCode = c.code;
        EXPECT_FALSE(api.OpenDatabase());
        // Find giving 0 means that the message begins with the text; what follows is left open.
        EXPECT_EQ(boxes.LastText().Find(c.start), 0) << boxes.LastText();
    }
    // The same client opens the database once the code is 0, so earlier failures leave nothing
    // behind that blocks it.
    lib().companies[0].openCode = 0;
    EXPECT_TRUE(api.OpenDatabase());
}

// The posting export: what Morvel read against what was sent.
struct ExportCase
{
    const char* name;
    // What the import call returns: the number of postings read, or an error code when negative.
    int read;
    const char* morvelOrg;
    bool result;
    const char* message; // nullptr: none
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class MorvelExportTest : public MorvelAPITest, public ::testing::WithParamInterface<ExportCase>
{
};

TEST_P(MorvelExportTest, OnlyACompleteImportIsASuccess)
{
    const ExportCase& c = GetParam();
    lib().companies[0].orgNumber = c.morvelOrg;
    lib().importResult = c.read;
    links.chosenPath = "FTG1";
    // The file has to exist beforehand, or the check that it is gone would prove nothing.
    WriteFile("sie/bokf.se", "#FLAGGA 0\r\n");
    CMorvelAPI api;
    EXPECT_EQ(api.ExportClosingPostings(Utf8ToAnsi(Path("sie/bokf.se")), "20131231", 12), c.result);
    if (c.message) {
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.LastText().Find(c.message), 0) << boxes.LastText();
    } else {
        EXPECT_TRUE(boxes.Shown().empty());
    }
    // The file is deleted after success and failure alike, and the database is closed on each
    // path.
    EXPECT_FALSE(Exists("sie/bokf.se"));
    EXPECT_EQ(lib().openDatabases, 0);
}

// Twelve postings are sent in each case, so 12 is the one result that counts as success. With 0
// read, the organisation numbers decide the message: 5560001116 against 556000-1116 gives the
// hyphen text, equal numbers give the counts. Reading 10 also gives the counts. Of the negative
// codes, -17 has its own text and -40 falls to the general one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MorvelExportTest,
    ::testing::Values(
        ExportCase{"AllRead", 12, "556000-1116", true, nullptr},
        ExportCase{"NoneReadHyphenMissing", 0, "5560001116", false,
                   "Ardeno och Tovra Morvel har inte samma organisationsnummer, det saknas troligen ett bindestreck"},
        ExportCase{"SomeRead", 10, "556000-1116", false,
                   "Ardeno försökte exportera 12 bokslutstransaktioner.\r\nTovra Morvel läste in 10 stycken."},
        ExportCase{"NoneReadSameNumber", 0, "556000-1116", false,
                   "Ardeno försökte exportera 12 bokslutstransaktioner.\r\nTovra Morvel läste in 0 stycken."},
        ExportCase{"OutsideTheYear", -17, "556000-1116", false, "Bokföringsdatum utanför räkenskapsår."},
        ExportCase{"OtherCode", -40, "556000-1116", false, "Fel vid export till Tovra Morvel. Felkod:-40."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MorvelAPITest, ALockedYearStopsBeforeTheImportAndDeletesTheFile)
{
    lib().locked = true;
    links.chosenPath = "FTG1";
    WriteFile("sie/bokf.se", "x");
    CMorvelAPI api;
    EXPECT_FALSE(api.ExportClosingPostings(Utf8ToAnsi(Path("sie/bokf.se")), "20131231", 12));
    // The lock is checked before the import, so no posting reaches a locked year.
    EXPECT_EQ(lib().Count("ImportSieFile"), 0);
    EXPECT_FALSE(Exists("sie/bokf.se"));
    EXPECT_EQ(boxes.LastText(), "Räkenskapsåret är låst i Tovra Morvel.\r\nExporten misslyckades.");
    EXPECT_TRUE(Logged("Räkenskapsåret med datum 20131231 var låst i Morvel"));
}

TEST_F(MorvelAPITest, FetchWritesBothKindsAndAFailureDeletesBoth)
{
    links.chosenPath = "FTG1";
    {
        CMorvelAPI api;
        CString first, second;
        ASSERT_TRUE(api.FetchMorvelSieFiles(first, second, "2013-01-01"));
        // The first file is of kind 2 and the second of kind 4, so swapped names would fail here.
        EXPECT_EQ(ReadFile("sie/imp1.se"), "#SIETYP 2\r\n");
        EXPECT_EQ(ReadFile("sie/imp2.se"), "#SIETYP 4\r\n");
    }
    for (const auto& [code, text] : {std::pair<int, const char*>{-9, "Det finns inget organisationsnummer"},
                                     {-3, "Räkenskapsåret är inte upplagt i Tovra Morvel."},
                                     {-4, "Importen från Tovra Morvel misslyckades.\r\n\r\nFelkod: -4"}}) {
        // The first export succeeds and the second fails, so a file that was already written has
        // to be removed as well.
        lib().exportResults = {0, code};
        CMorvelAPI api;
        CString first, second;
        EXPECT_FALSE(api.FetchMorvelSieFiles(first, second, "2013-01-01"));
        // Exists takes a path relative to the home, so the home and one separator are cut off. An
        // empty name would make substr throw, so both names have to stay filled after a failure.
        EXPECT_FALSE(Exists(std::string(first).substr(Path("").size() + 1)));
        EXPECT_FALSE(Exists(std::string(second).substr(Path("").size() + 1)));
        EXPECT_EQ(boxes.LastText().Find(text), 0) << boxes.LastText();
    }
    EXPECT_EQ(lib().openDatabases, 0);
}

TEST_F(MorvelAPITest, DueLedgerRecordsBecomeInvoicesFieldByField)
{
    // A date of 0 stands for none, which leaves the first customer without a settled date. That
    // record also pairs an empty currency code with the rate 9.5, to show that the code decides
    // whether the rate is used.
    lib().customers = {
        BuildMorvelRecord("Kund Ett", 1001, FakeMorvelDate(2013, 11, 5), 0, 1250.0, 1000.0, 250.0, 0.25, "", 9.5, "1510"),
        BuildMorvelRecord("Kund Två", 1002, FakeMorvelDate(2013, 12, 1), FakeMorvelDate(2014, 1, 10), 100.0, 80.0, 20.0,
                          0, "EUR", 8.75, "1511")};
    lib().suppliers = {
        BuildMorvelRecord("Lev", 77, FakeMorvelDate(2013, 10, 1), 0, 500.0, 500.0, 0.0, 0, "", 0, "2440")};
    CMorvelAPI api;
    api.CompanyKey = "FTG1";
    CCustomerInvoiceArray customers;
    ASSERT_TRUE(api.ReadCustomerLedger(customers));
    ASSERT_EQ(customers.size(), 2u);
    EXPECT_EQ(customers[0].CustomerText, "Kund Ett");
    EXPECT_EQ(customers[0].InvoiceNumber.FormatText(0), "1001");
    // Amounts are formatted with a decimal comma and two decimals, rates with six.
    EXPECT_EQ(customers[0].TotalAmount.FormatText(0), "1250,00");
    EXPECT_EQ(customers[0].RoundingAmount.FormatText(0), "0,25");
    EXPECT_EQ(customers[0].InvoiceDate.GetYear(), 2013);
    EXPECT_FALSE(customers[0].SettledDate.IsSet());
    // An empty currency code: rate 1, whatever the record holds.
    EXPECT_EQ(customers[0].CurrencyRate.FormatText(0), "1,000000");
    EXPECT_EQ(customers[1].CurrencyRate.FormatText(0), "8,750000");
    EXPECT_EQ(customers[1].SettledDate.GetMonth(), 1);
    EXPECT_EQ(customers[1].AccountText, "1511");
    CSupplierInvoiceArray suppliers;
    ASSERT_TRUE(api.ReadSupplierLedger(suppliers));
    ASSERT_EQ(suppliers.size(), 1u);
    // Each supplier record becomes two rows. The 'M' row is made even though its amount is zero
    // here, and it carries the record's account.
    ASSERT_EQ(suppliers[0].Rows.size(), 2u);
    EXPECT_EQ(suppliers[0].Rows[0].Amount.FormatText(0), "500,00");
    EXPECT_EQ(suppliers[0].Rows[1].RowType, 'M');
    EXPECT_EQ(suppliers[0].Rows[1].Amount.FormatText(0), "0,00");
    EXPECT_EQ(suppliers[0].Rows[1].RowAccount, "2440");
    // Both reads open the company's database themselves and close it again.
    EXPECT_EQ(lib().openDatabases, 0);
}

} // namespace

namespace {

// No client is made here: the free function has to load the library itself, and one folder in the
// loader's list shows that it did so once.
TEST_F(MorvelAPITest, TheFreeListingIsTheClients)
{
    CCompanyInfoList companies;
    GetMorvelCompanies(companies);
    ASSERT_EQ(companies.size(), 2u);
    EXPECT_EQ(companies[1].name, "Beta HB");
    EXPECT_EQ(loader.folders.size(), 1u);
}

} // namespace
