/*
 * Runs the SIE import into Pellor and the fetch of SIE files from it against fakes for DDE,
 * windows, program starts and waiting. A test scripts the window list and the answers of each DDE
 * topic, makes one call, and then compares the commands sent, the waits, the closed windows and
 * the message shown. The import looks for Pellor's window, starts the program if there is none,
 * opens the company and selects the year over the System topic, uses the Bokf topic for the file,
 * and finally reopens the company that was open before. The fetch works over DDE in the same way
 * unless the kit is installed.
 */
#include "PellinFixture.h"

#include "FakeAccountingLinks.h"
#include "FakeDde.h"
#include "integration/pellor/PellorDdeLink.h"
#include "integration/pellor/PellorLocate.h"

namespace {

class PellorDdeLinkTest : public PellinTest
{
protected:
    void SetUp() override
    {
        PellinTest::SetUp();
        MakeDir("prog");
        MakeDir("sie");
        WriteFile("prog/qelmpelr.exe", "x");
        // Names for fetched files are given out in this folder; the fetch tests expect imp1.se and
        // imp2.se in it.
        links.nameFolder = AnsiPath("sie");
    }
    void TearDown() override
    {
        // Start data set by a test is cleared here, so the next test does not begin in launcher
        // mode.
        SetPellorStartDataForTesting(nullptr);
        PellinTest::TearDown();
    }
    CString Program() const { return AnsiPath("prog/qelmpelr.exe"); }
    CString Sie() const { return AnsiPath("sie/ut.se"); }
    // Pellor runs with a company open and answers the open company after the switch.
    void Running(std::optional<std::string> previous = std::string("C:\\Pellor\\Gammalt"))
    {
        // The window is there from the first search, so the code under test has no reason to start
        // the program or to close it afterwards.
        windows.windows = {{"Tovra Pellor - Gammalt", "PellorMain"}};
        Server(previous);
    }
    void Server(std::optional<std::string> previous)
    {
        // The same request is answered in turn: first with the company open before the switch,
        // then with the company just opened. An empty first answer stands for Pellor without an
        // open company.
        dde.topics["System"].requestAnswers["[SökvägFöretag]"] = {previous, std::string(CompanyFolder())};
        // Indexing alone creates the topic, which lets a connection to it succeed without any
        // scripted answers.
        dde.topics["Bokf"];
    }
    // The folder is passed with a trailing slash, while the expected command holds it without one,
    // so the separator must be removed on the way.
    bool Send() { return ImportSieIntoPellin(CompanyFolder() + "/", "2013-01-01", Program(), Sie()); }

    CFakeDdeml dde;
    CFakeWindowList windows;
    CFakeProgramStarter starter;
    CFakeSleep sleep;
    CScriptedLinkServices links;
};

TEST_F(PellorDdeLinkTest, RunningPellorGetsTheCommandsAndIsNeitherStartedNorClosed)
{
    Running();
    EXPECT_TRUE(Send());
    const std::string company(CompanyFolder());
    // The hex escapes pin the bytes that are sent: D6, F6, E4 and C5 are Ö, ö, ä and Å in
    // Windows-1252. The same text in UTF-8 would not match.
    const std::vector<std::string> expected = {
        "[\xD6ppnaF\xF6retag('" + company + "')]",
        "[V\xE4lj\xC5r('2013-01-01')]",
        "[SieImport('" + std::string(Sie()) + "')]",
        "[\xD6ppnaF\xF6retag('C:\\Pellor\\Gammalt')]",
    };
    EXPECT_EQ(dde.Commands(), expected);
    EXPECT_EQ(dde.log.front(), "init");
    EXPECT_EQ(dde.log[1], "connect System");
    EXPECT_EQ(dde.log[2], "request System [S\xF6kv\xE4gF\xF6retag]");
    EXPECT_TRUE(starter.starts.empty());
    EXPECT_TRUE(windows.closed.empty());
    EXPECT_TRUE(boxes.Shown().empty());
    // Each DDE handle that was created must have been freed by the time the import returns.
    EXPECT_EQ(dde.LiveHandles(), 0);
    // Each command gets 120000 ms, two minutes, to be answered.
    for (uint32_t timeout : dde.executeTimeouts)
        EXPECT_EQ(timeout, 120000u);
}

TEST_F(PellorDdeLinkTest, PellorThatNeverShowsItsWindowGetsNothing)
{
    Server(std::string(""));
    EXPECT_FALSE(Send());
    EXPECT_EQ(boxes.LastText(), "Tovra Pellor gick inte att öppna.");
    EXPECT_FALSE(dde.AnyCall());
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].argv, (std::vector<std::string>{Path("prog/qelmpelr.exe"), "/F"}));
    EXPECT_EQ(starter.starts[0].folder, Path("pellor/bolag"));
    // Fifty waits of 100 ms make five seconds before the import gives up on the window.
    EXPECT_EQ(sleep.waits, std::vector<uint32_t>(50, 100u));
}

TEST_F(PellorDdeLinkTest, PellorStartedHereIsClosedAgainAndNothingIsReopenedWithoutACompany)
{
    Server(std::string(""));
    windows.appearing = {{"Tovra Pellor", "PellorMain"}, {"QELM Pellor - Rapport", "PellorReport"}};
    // Two searches (both titles) before the start, then two per round.
    windows.appearAfter = 9;
    // Searches 1 and 2 come before the start and 3 to 8 fill three rounds, each with a wait; the
    // window is found in the fourth round.
    EXPECT_TRUE(Send());
    // Three searches before the window showed, each followed by its wait.
    EXPECT_EQ(sleep.waits.size(), 3u);
    // Open, year and import. A fourth command would be the reopening, which is left out because
    // the first answer named no company.
    EXPECT_EQ(dde.Commands().size(), 3u);
    // Both titles count as Pellor's windows, and the report window is closed before the main one.
    EXPECT_EQ(windows.closed, (std::vector<std::string>{"QELM Pellor - Rapport", "Tovra Pellor"}));
}

TEST_F(PellorDdeLinkTest, AYearPellorLacksShowsItsCodeAndReopensThePreviousCompany)
{
    Running();
    dde.topics["System"].commandAnswers["[VäljÅr('2013-01-01')]"] = {0};
    EXPECT_FALSE(Send());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "Fel vid DDE-kommunikation. Pellor kunde inte välja in året (Felkod: 16389). ");
    const std::vector<std::string> commands = dde.Commands();
    // Three attempts of the year, then the previous company; no SIE command.
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands.back(), "[ÖppnaFöretag('C:\\Pellor\\Gammalt')]");
    // The Bokf topic is connected only once the year is selected, so a failed year must leave no
    // trace of it in the log.
    for (const std::string& line : dde.log)
        EXPECT_NE(line, "connect Bokf");
}

TEST_F(PellorDdeLinkTest, CompanyThatDoesNotOpenShowsTheUserMessage)
{
    Running();
    // The opening command itself is not refused here. The second answer is empty, and it is this
    // answer that decides whether the company was opened.
    dde.topics["System"].requestAnswers["[SökvägFöretag]"] = {std::string("C:\\A"), std::string("")};
    EXPECT_FALSE(Send());
    EXPECT_EQ(boxes.LastText(),
              "Gick inte att öppna företaget. Detta kan bero på att någon användare är inne i bokföringen");
    EXPECT_EQ(dde.Commands().back(), "[ÖppnaFöretag('C:\\A')]");
}

TEST_F(PellorDdeLinkTest, NoServerShowsTheConnectionCode)
{
    // A window exists but no topic is scripted, so the search succeeds and the connection fails.
    windows.windows = {{"Tovra Pellor", "PellorMain"}};
    EXPECT_FALSE(Send());
    // 16394 is 0x400A, DMLERR_NO_CONV_ESTABLISHED in the DDE library.
    EXPECT_EQ(boxes.LastText(), "Fel vid DDE-kommunikation. Felkod: 16394");
    EXPECT_EQ(sleep.waits, (std::vector<uint32_t>{500, 500}));
}

TEST_F(PellorDdeLinkTest, TextsThatCouldChangeTheCommandAreRefusedBeforeAnyConversation)
{
    Running();
    MakeDir("pellor/O'Brien");
    // Both folders hold a character that has a meaning in a command: an apostrophe ends the quoted
    // argument and a bracket ends the command.
    const char* folders[] = {"pellor/O'Brien", "pellor/bolag]"};
    for (const char* folder : folders) {
        EXPECT_FALSE(ImportSieIntoPellin(AnsiPath(folder), "2013-01-01", Program(), Sie()));
        EXPECT_EQ(boxes.LastText(), "Sökvägen '" + std::string(AnsiPath(folder)) +
                                        "' innehåller tecken som inte kan skickas till Tovra Pellor.");
    }
    // The date goes into a command as well and is held to the same rule; this one would close its
    // own command and begin a second.
    EXPECT_FALSE(ImportSieIntoPellin(CompanyFolder(), "2013')][X('", Program(), Sie()));
    EXPECT_FALSE(dde.AnyCall());
    EXPECT_TRUE(starter.starts.empty());
}

TEST_F(PellorDdeLinkTest, AMissingProgramFileNamesThePath)
{
    EXPECT_FALSE(ImportSieIntoPellin(CompanyFolder(), "2013-01-01", AnsiPath("prog/saknas.exe"), Sie()));
    EXPECT_EQ(boxes.LastText(), "Sökvägen " + std::string(AnsiPath("prog/saknas.exe")) + " till 'Tovra Pellor' är felaktig");
    EXPECT_FALSE(dde.AnyCall());
}

TEST_F(PellorDdeLinkTest, FetchExportsBothTypesOverDdeWithoutTheKit)
{
    Running();
    CString first, second;
    // Install() is not called in this test, so the kit is absent and the fetch has to go over DDE.
    ASSERT_TRUE(GetSieFilesFromPellin(Program(), CompanyFolder(), first, second, "2013-01-01", ""));
    EXPECT_EQ(first, AnsiPath("sie/imp1.se"));
    EXPECT_EQ(second, AnsiPath("sie/imp2.se"));
    int exports = 0;
    // The || is evaluated before the +=, so each command adds 1 or 0. The first file must be asked
    // for with type 2 and the second with type 4.
    for (const std::string& c : dde.Commands())
        exports += c == "[SieExport('" + std::string(first) + "';2)]" || c == "[SieExport('" + std::string(second) + "';4)]";
    EXPECT_EQ(exports, 2);
    // The files exist (made empty before Pellor writes them).
    EXPECT_TRUE(Exists("sie/imp1.se"));
    EXPECT_TRUE(Exists("sie/imp2.se"));
}

TEST_F(PellorDdeLinkTest, AFailedSecondExportDeletesBothFiles)
{
    Running();
    // The key has to equal the whole command, path included, or the fake would not use this
    // answer. The first export is left to succeed, so that a finished file exists when the second
    // fails.
    dde.topics["Bokf"].commandAnswers["[SieExport('" + std::string(AnsiPath("sie/imp2.se")) + "';4)]"] = {DDE_FBUSY};
    CString first, second;
    EXPECT_FALSE(GetSieFilesFromPellin(Program(), CompanyFolder(), first, second, "2013-01-01", ""));
    // The caller gets both files or neither: the first is deleted although its export went well.
    EXPECT_FALSE(Exists("sie/imp1.se"));
    EXPECT_FALSE(Exists("sie/imp2.se"));
    // Client-manager mode: only the DDE message.
    EXPECT_EQ(boxes.LastText(), "Fel vid DDE-kommunikation. Felkod: 16384");
}

TEST_F(PellorDdeLinkTest, LauncherStartFailureNamesTheLaunchersWindow)
{
    Running();
    CPellorStartData start;
    // This switches the failure text from the plain DDE message to the one that sends the user
    // back to the launcher.
    start.clientManagerMode = false;
    start.programPath = Program();
    start.companyFolder = CompanyFolder();
    start.launcherName = "QELM Klient";
    start.launcherWindowName = "QELM Byråstöd";
    SetPellorStartDataForTesting(&start);
    dde.topics["Bokf"].commandAnswers["[SieExport('" + std::string(AnsiPath("sie/imp1.se")) + "';2)]"] = {DDE_FBUSY};
    CString first, second;
    EXPECT_FALSE(GetSieFilesFromPellin(Program(), CompanyFolder(), first, second, "2013-01-01", ""));
    EXPECT_FALSE(Exists("sie/imp1.se"));
    // The text uses launcherWindowName, not launcherName; the two differ here so that a mix-up
    // would show.
    EXPECT_NE(boxes.LastText().Find("Gå till QELM Byråstöd och starta därifrån Tovra Pellor"), -1);
}

TEST_F(PellorDdeLinkTest, WithTheKitTheFilesComeFromTheKitAndNoDdeCallIsMade)
{
    CFakePellorKitLocation location;
    Install();
    location.commonFiles = KitFolder() + "/";
    // The fiscal year begins on the date the fetch asks for, which gives the kit a year to export.
    Kit().AddRecord(PLK_TABLE_FISCAL_YEARS).Text(0, "A").Date(1, 2013, 1, 1).Date(2, 2013, 12, 31);
    CString first, second;
    ASSERT_TRUE(GetSieFilesFromPellin(Program(), CompanyFolder(), first, second, "2013-01-01", ""));
    EXPECT_FALSE(dde.AnyCall());
    EXPECT_TRUE(starter.starts.empty());
    // The order is the same as over DDE: type 2 in the first file, type 4 in the second.
    EXPECT_NE(ReadFile("sie/imp1.se").find("#SIETYP 2"), std::string::npos);
    EXPECT_NE(ReadFile("sie/imp2.se").find("#SIETYP 4"), std::string::npos);
}

} // namespace
