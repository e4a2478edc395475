/*
 * Drives the static functions of CIntegrationQuistra against a fake server, scripted message boxes
 * and scripted link services, and checks the calls that reach the server, the boxes shown and the
 * lines in the trace log. The server, the chosen company and the log-in values are shared by the
 * whole process, so the fixture resets them around each test. A fake has to exist before
 * EnsureQuistraServer is called, since the outcome of that call is kept until Reset. The second
 * fixture builds on the first with accounting years and a folder for the SIE files, for the
 * transfers in both directions.
 */
#include "../../platform/os/TempHome.h"

#include "FakeAccountingLinks.h"
#include "FakeQuistra.h"
#include "app/ProgramSession.h"
#include "integration/quistra/IntegrationQuistra.h"
#include "integration/quistra/QuistraLogin.h"
#include "platform/os/TraceLog.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

class IntegrationQuistraTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ResetTraceLogForTesting();
        CIntegrationQuistra::Reset();
        ClearQuistraLogin();
    }
    // GoogleTest runs this even after a failed ASSERT has ended the test body early, so nothing a
    // test has set reaches the next one.
    void TearDown() override
    {
        CIntegrationQuistra::Reset();
        SetQuistraStartDataForTesting(nullptr);
        ClearQuistraLogin();
        ResetTraceLogForTesting();
        TempHomeTest::TearDown();
    }
    // Reads the bytes unchanged, line ends included. A log that has not been written gives an
    // empty string, so LogCount then returns 0.
    std::string Log() const
    {
        std::ifstream in(AnsiToUtf8(GetTraceLogPath().view()), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts occurrences of the text anywhere in the log, so whatever else stands on the same line
    // does not matter.
    int LogCount(const std::string& line) const
    {
        const std::string log = Log();
        int n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++n;
        return n;
    }
    // Leaves client-manager mode, so that log-in takes its values from the start data: the
    // connection becomes the company and the signature the user, as in "LogOn Ftg 12|AB|" with an
    // empty password. The product name turns up in the warning about a missing company.
    void Bureau(const char* connection)
    {
        CQuistraStartData start;
        start.clientManagerMode = false;
        start.connection = connection;
        start.signature = "AB";
        start.productName = "QELM Klient";
        SetQuistraStartDataForTesting(&start);
    }

    // As members these are in place before SetUp and until after TearDown, so the resets there
    // also run with the scripted services.
    CScriptedMessageBoxes boxes;
    CScriptedLinkServices links;
};

TEST_F(IntegrationQuistraTest, UnregisteredTheServerIsNotAvailableAndSaysSoOnEveryCall)
{
    // No fake server exists in this test, so the class cannot be created. The failure is kept, yet
    // the line is logged again on the second call, and no box is shown.
    EXPECT_FALSE(CIntegrationQuistra::EnsureQuistraServer());
    EXPECT_FALSE(CIntegrationQuistra::EnsureQuistraServer());
    EXPECT_EQ(LogCount("Quistra är inte installerat på datorn"), 2);
    // Any call without a server raises the server interface's error.
    try {
        CIntegrationQuistra::LogOffQuistra();
        // FAIL ends the test; without it a call that returned normally would pass unnoticed. The
        // other tests that expect an error do the same.
        FAIL() << "no error";
    } catch (const CComError& e) {
        EXPECT_EQ(e.Interface(), IID_IQuistraServer);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(IntegrationQuistraTest, RegisteredTheServerIsMadeOnceInitialisedAndReleasedAtTheEnd)
{
    CFakeQuistraServer server;
    EXPECT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
    // The second call must find the server already held: a new creation or a second Init would
    // show in the call list or the reference count.
    EXPECT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
    // Client-manager mode: Init, once.
    EXPECT_EQ(server.calls, std::vector<std::string>{"Init"});
    EXPECT_EQ(server.references, 1);
    CIntegrationQuistra::Reset();
    EXPECT_EQ(server.references, 0);
}

TEST_F(IntegrationQuistraTest, TheProgramsEndReleasesTheServer)
{
    CFakeQuistraServer server;
    ASSERT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
    // Reset runs here as an exit step and once more in TearDown, so it has to cope with having no
    // server to release.
    AddApplicationExitStep(&CIntegrationQuistra::Reset);
    RunApplicationExitSteps();
    EXPECT_EQ(server.references, 0);
    EXPECT_EQ(CIntegrationQuistra::State().server, nullptr);
}

TEST_F(IntegrationQuistraTest, VersionsBefore52AreRefusedWithTheBox)
{
    // The major number decides before the minor: 6.0 passes although its minor is below 2, while
    // 5.1 is refused. 7.3 is refused only because the server lacks the name of the version call.
    struct Case
    {
        int major, minor;
        bool named;
        bool supported;
    } cases[] = {{4, 9, true, false}, {5, 1, true, false}, {5, 2, true, true}, {6, 0, true, true}, {7, 3, false, false}};
    CFakeQuistraServer server;
    ASSERT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
    for (const Case& c : cases) {
        server.major = c.major;
        server.minor = c.minor;
        server.hasVersionName = c.named;
        const size_t shown = boxes.Shown().size();
        EXPECT_EQ(CIntegrationQuistra::IsQuistraVersionSupported(), c.supported) << c.major << "." << c.minor;
        // The boxes add up over the cases, so each round compares with the count before it. ASSERT
        // is used because the last box is read below.
        ASSERT_EQ(boxes.Shown().size(), shown + (c.supported ? 0 : 1));
        if (!c.supported) {
            // Position 0 means that the text begins with this sentence; the check after it accepts
            // any later position, so the wording in between is left open.
            EXPECT_EQ(boxes.LastText().Find("Du försöker överföra ekonomidata mellan Tovra Ardeno och Tovra Quistra"), 0);
            EXPECT_GT(boxes.LastText().Find("behöver du ha version 5.2 eller senare av Tovra Quistra Ekonomi."), 0);
            EXPECT_EQ(boxes.Shown().back().iconType, 0x40u);
        }
    }
    // Without the name the version is never asked for.
    EXPECT_EQ(server.Count("GetQuistraVersion"), 4);
    // The three refusals are 4.9, 5.1 and the unnamed 7.3.
    EXPECT_EQ(LogCount("Fel Quistra-version. Kan inte hämta SIE-fil med denna version av API."), 3);
}

TEST_F(IntegrationQuistraTest, BureauLoginWithoutConnectionWarnsAndCallsNothing)
{
    CFakeQuistraServer server;
    ASSERT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
    Bureau("");
    // Drops the Init recorded when the server was made, so that the list shows only what
    // BureauLogin does.
    server.calls.clear();
    EXPECT_FALSE(CIntegrationQuistra::BureauLogin());
    EXPECT_EQ(boxes.LastText(), "Det finns inget företag för den här kunden upplagt i Tovra Quistra under QELM Klient.");
    EXPECT_TRUE(server.calls.empty());
}

TEST_F(IntegrationQuistraTest, BureauLoginFailuresGiveBothWarningsAndBothTraceLines)
{
    CFakeQuistraServer server;
    ASSERT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
    Bureau("Ftg 12");
    server.calls.clear();
    // These are codes returned by calls that went through, unlike the entries in failures, which
    // raise CComError. A failed Init does not stop the log-in: LogOn is still tried, so one run
    // gives both boxes and both trace lines.
    server.initCode = 7;
    server.logOnCode = 3;
    EXPECT_FALSE(CIntegrationQuistra::BureauLogin());
    EXPECT_EQ(server.calls, (std::vector<std::string>{"InitWithServer ''", "SetDatabaseMode 2", "LogOn Ftg 12|AB|"}));
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, "Tovra Ardeno kan inte ansluta till Tovra Quistra.");
    EXPECT_EQ(boxes.Shown()[1].text, "Kan inte logga in i företaget. Kontrollera dina inloggningsuppgifter.");
    EXPECT_EQ(LogCount("CIntegrationQuistra::BureauLogin:: Can't init Quistra server. Error code 7."), 1);
    EXPECT_EQ(LogCount("CIntegrationQuistra::BureauLogin:: Can't log on to Quistra company. Error code 3."), 1);
}

TEST_F(IntegrationQuistraTest, ChosenCompanyLogsOnWithTheChoosersUserAndAPasswordNeverLogged)
{
    CFakeQuistraServer server;
    ASSERT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
    links.chosenPath = "Bolaget AB";
    // The log-in values are set by hand, as the scripted chooser only supplies the company. Login
    // must pass them on to LogOn unchanged.
    GetQuistraLogin().user = "anna";
    GetQuistraLogin().password = "hemligt-1";
    ASSERT_TRUE(CIntegrationQuistra::SelectCompany());
    EXPECT_EQ(links.chooserCalls.at(0).source, 3);
    server.logOnCode = 5;
    EXPECT_FALSE(CIntegrationQuistra::Login());
    EXPECT_EQ(server.calls.back(), "LogOn Bolaget AB|anna|hemligt-1");
    EXPECT_EQ(boxes.LastText(), "Kan inte logga in i företaget 'Bolaget AB'. Kontrollera dina inloggningsuppgifter.");
    EXPECT_EQ(LogCount("Företag 'Bolaget AB' valdes i SelectCompany"), 1);
    EXPECT_EQ(LogCount("Can't log on to Quistra company Bolaget AB. Error code 5."), 1);
    // Searches for just the first part of the password, so that a shortened or partly masked one
    // in the log would also be found.
    EXPECT_EQ(Log().find("hemligt"), std::string::npos);
}

TEST_F(IntegrationQuistraTest, CancelledChooserLeavesTheCompanyEmpty)
{
    CFakeQuistraServer server;
    ASSERT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
    // A company left from an earlier choice shows that cancelling clears the value; starting from
    // an empty one would prove nothing.
    CIntegrationQuistra::State().company = "Förra";
    links.chooserOk = false;
    EXPECT_FALSE(CIntegrationQuistra::SelectCompany());
    EXPECT_EQ(CIntegrationQuistra::State().company, "");
}

TEST_F(IntegrationQuistraTest, CompaniesThatAreNoTextAreSkippedWhileTheIndexCounts)
{
    CFakeQuistraServer server;
    ASSERT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
    server.AddCompanyText("Alfa AB");
    // The number is skipped but still takes up index 1, so Gamma HB gets the key "2" and not "1".
    // The key is thus the position in the server's array, not in the list.
    server.AddCompanyInt(17);
    server.AddCompanyText("Gamma HB");
    // Starts with one element to show that companies are appended: 1 + 2 gives the size 3, with
    // the new ones at positions 1 and 2.
    CCompanyInfoList companies(1);
    CIntegrationQuistra::GetQuistraCompanies("", companies);
    ASSERT_EQ(companies.size(), 3u);
    EXPECT_EQ(companies[1], (CCompanyInfoPellin{3, "0", "", "Alfa AB", "Alfa AB"}));
    EXPECT_EQ(companies[2], (CCompanyInfoPellin{3, "2", "", "Gamma HB", "Gamma HB"}));
    // A failing code or no array lists nothing.
    server.companiesCode = 1;
    CCompanyInfoList none;
    CIntegrationQuistra::GetQuistraCompanies("", none);
    server.companiesCode = 0;
    server.companiesAsArray = false;
    CIntegrationQuistra::GetQuistraCompanies("", none);
    EXPECT_TRUE(none.empty());
}

TEST_F(IntegrationQuistraTest, ActiveYear4000CountsAsSuccessAndAFailingCallRaisesTheError)
{
    CFakeQuistraServer server;
    ASSERT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
    // The code is handed on as it came, except 4000, which is turned into 0.
    for (const auto& [answer, result] : {std::pair{0, 0}, {4000, 0}, {12, 12}}) {
        server.setActiveYearCode = answer;
        EXPECT_EQ(CIntegrationQuistra::SetActiveYearByDate("2013-01-01"), result);
    }
    EXPECT_EQ(server.calls.back(), "SetActiveYear 2013-01-01");
    // Makes the call itself fail instead of returning a code, and that is raised as CComError with
    // the same HRESULT.
    server.failures["SetActiveYear"] = E_FAIL;
    try {
        CIntegrationQuistra::SetActiveYearByDate("2013-01-01");
        FAIL() << "no error";
    } catch (const CComError& e) {
        EXPECT_EQ(e.Error(), E_FAIL);
        EXPECT_EQ(e.Interface(), IID_IQuistraServer);
    }
}

// ---- The transfers ----------------------------------------------------------------------------

class QuistraTransferTest : public IntegrationQuistraTest
{
protected:
    // The base goes first because its Reset forgets the kept outcome; the fake must then exist
    // before EnsureQuistraServer, or "not available" would stick. Each year is an id with its
    // first and last day, and activeYear is an index into the list, so 1 means id 12, the year
    // 2013.
    void SetUp() override
    {
        IntegrationQuistraTest::SetUp();
        MakeDir("sie");
        links.nameFolder = Utf8ToAnsi(Path("sie"));
        server = std::make_unique<CFakeQuistraServer>();
        server->years = {{11, 20120101, 20121231}, {12, 20130101, 20131231}};
        server->activeYear = 1;
        ASSERT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
        links.chosenPath = "Bolaget AB";
        // Stands in for the message list: it records what would be shown and answers with goOn. It
        // holds this, so TearDown must remove it before the fixture is destroyed.
        SetQuistraExportMessagesForTesting([this](const std::vector<CString>& messages) {
            shownMessages.push_back(messages);
            return goOn;
        });
        // The file to hand over to Quistra. Export deletes it, so a test that checks the deletion
        // again has to write it anew.
        WriteFile("sie/bokf.se", "#FLAGGA 0\r\n");
    }
    void TearDown() override
    {
        SetQuistraExportMessagesForTesting(nullptr);
        server.reset();
        IntegrationQuistraTest::TearDown();
    }
    // The closing date is always 20131231; only yearStart varies, and it decides whether the
    // active year is switched. A CComError passes through to the caller.
    bool Export(const CPDate& yearStart)
    {
        return CIntegrationQuistra::ExportClosingPostings("20131231", Utf8ToAnsi(Path("sie/bokf.se")), yearStart);
    }

    std::unique_ptr<CFakeQuistraServer> server;
    std::vector<std::vector<CString>> shownMessages;
    bool goOn = true;
};

TEST_F(QuistraTransferTest, FetchFiltersOnTheStartDateAndExportsKinds1And3)
{
    CString first, second;
    ASSERT_TRUE(CIntegrationQuistra::FetchSieFiles(first, second, "2013-01-01"));
    // The dashes are removed from the date, and the same day is put in both conditions: the year
    // must begin on or before it and end on or after it. For 20130101 only the year with id 12
    // fits, hence #RAR 12 in both files.
    EXPECT_EQ(server->filters, std::vector<std::string>{"FROMDATUM <= '20130101' AND TOMDATUM >= '20130101'"});
    EXPECT_EQ(ReadFile("sie/imp1.se"), "#SIETYP 1\r\n#RAR 12\r\n");
    EXPECT_EQ(ReadFile("sie/imp2.se"), "#SIETYP 3\r\n#RAR 12\r\n");
    EXPECT_EQ(server->calls.back(), "LogOff");
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(QuistraTransferTest, FetchFailuresShowTheirTextsAndLeaveNoFile)
{
    CString first, second;
    // No such year.
    EXPECT_FALSE(CIntegrationQuistra::FetchSieFiles(first, second, "2015-01-01"));
    EXPECT_EQ(boxes.LastText(), "Räkenskapsåret är inte upplagt i Tovra Quistra. Hämtningen misslyckades.");
    // The first export fails with code 9: only its file was made, and it is deleted.
    server->exportCodes = {9};
    server->lastErrorText = "Databasen är låst";
    EXPECT_FALSE(CIntegrationQuistra::FetchSieFiles(first, second, "2013-01-01"));
    EXPECT_EQ(boxes.LastText(), "Databasen är låst");
    // The single call shows that the second export is not tried once the first has failed, and
    // that the attempt with the unknown year 2015 never came as far as exporting.
    EXPECT_EQ(server->Count("ExportSie"), 1);
    EXPECT_TRUE(FilesBelow("sie", false).count("imp1.se") == 0);
    EXPECT_EQ(first, "");
    EXPECT_EQ(LogCount("Hämta SIE-fil från Tovra Quistra misslyckades felkod:9"), 1);
    // An empty start date.
    EXPECT_FALSE(CIntegrationQuistra::FetchSieFiles(first, second, ""));
    EXPECT_EQ(boxes.LastText(), "Felaktigt startdatum för räkenskapsåret.");
}

TEST_F(QuistraTransferTest, FetchWithACancelledChooserCannotLogOn)
{
    links.chooserOk = false;
    CString first, second;
    EXPECT_FALSE(CIntegrationQuistra::FetchSieFiles(first, second, "2013-01-01"));
    EXPECT_EQ(LogCount("Kan inte logga in i Quistra-företaget"), 1);
    // With no company chosen the transfer stops before the server is asked to log on, so this is
    // not a log-on refused by the server.
    EXPECT_EQ(server->Count("LogOn"), 0);
}

TEST_F(QuistraTransferTest, BalancesHandBothFilesToTheImportAndDeleteThem)
{
    ASSERT_TRUE(CIntegrationQuistra::FetchBalances(CPDate(2013, 1, 1)));
    ASSERT_EQ(links.imports.size(), 1u);
    EXPECT_EQ(links.imports[0].flag, 1);
    EXPECT_EQ(links.imports[0].dateText, "2013-01-01");
    // Noted by the scripted import while it ran: both files must still be there at that time and
    // may be deleted only afterwards.
    EXPECT_TRUE(links.imports[0].firstExisted);
    EXPECT_TRUE(links.imports[0].secondExisted);
    EXPECT_FALSE(Exists("sie/imp1.se"));
    EXPECT_FALSE(Exists("sie/imp2.se"));
}

TEST_F(QuistraTransferTest, AYearInsideTheActiveOneExportsWithoutASwitch)
{
    EXPECT_TRUE(Export(CPDate(2013, 1, 1)));
    // 2013-01-01 falls within the active year, so there is nothing to switch to or back from.
    EXPECT_EQ(server->Count("SetActiveYear"), 0);
    EXPECT_EQ(server->Count("Commit 1||20131231|2"), 1);
    EXPECT_EQ(server->Count("Cancel"), 0);
    EXPECT_FALSE(Exists("sie/bokf.se"));
    EXPECT_EQ(LogCount("Kunde inte byta tillbaka"), 0);
}

TEST_F(QuistraTransferTest, APreviousYearIsSwitchedToAndBackAFailedSwitchBackOnlyLogs)
{
    EXPECT_TRUE(Export(CPDate(2012, 1, 1)));
    std::vector<std::string> switches;
    for (const std::string& c : server->calls)
        if (c.rfind("SetActiveYear", 0) == 0)
            switches.push_back(c);
    // The start date 2012-01-01 lies outside the active 2013, so that year is made active for the
    // export. Afterwards the start date of the earlier active year is used to switch back.
    EXPECT_EQ(switches, (std::vector<std::string>{"SetActiveYear 2012-01-01", "SetActiveYear 2013-01-01"}));
    EXPECT_EQ(server->activeYear, 1u);
    // The key is the number of the SetActiveYear call, counted over the whole test. The first
    // export made calls 1 and 2, so the second makes 3 to reach 2012 and 4 to return; code 8
    // therefore hits only the return. The postings are already in by then, so Export still
    // succeeds.
    server->setActiveYearAnswers[4] = 8;
    EXPECT_TRUE(Export(CPDate(2012, 1, 1)));
    EXPECT_EQ(LogCount("Kunde inte byta tillbaka till tidigare aktivt räkenskapsår i Quistra."), 1);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(QuistraTransferTest, ImportCodesThatMarkAnErrorCancelAndDeleteTheFile)
{
    // All three codes cancel the import, but 3057 and 3058 do so without a box, while 9 also shows
    // the server's message.
    struct Case
    {
        int code;
        size_t boxes;
    } cases[] = {{3057, 0}, {3058, 0}, {9, 1}};
    for (const Case& c : cases) {
        // Each round deletes the file, so without a new one the check below would pass from the
        // second round on whatever Export did.
        WriteFile("sie/bokf.se", "x");
        server->importCode = c.code;
        const size_t before = boxes.Shown().size();
        const int cancels = server->Count("Cancel");
        EXPECT_FALSE(Export(CPDate(2013, 1, 1))) << c.code;
        EXPECT_EQ(boxes.Shown().size(), before + c.boxes);
        EXPECT_EQ(server->Count("Cancel"), cancels + 1);
        EXPECT_EQ(server->Count("Commit"), 0);
        EXPECT_FALSE(Exists("sie/bokf.se"));
    }
    EXPECT_EQ(boxes.LastText(), "Felmeddelande från Tovra Quistra: Serverfel.");
}

TEST_F(QuistraTransferTest, MessagesAreListedWithoutLeadingDigitsAndAvbrytCommitsNothing)
{
    server->AddMessage("4711 Konto 1930 saknas");
    server->AddMessage("12Verifikationen är obalanserad");
    server->AddMessage("Utan nummer");
    goOn = false;
    EXPECT_FALSE(Export(CPDate(2013, 1, 1)));
    ASSERT_EQ(shownMessages.size(), 1u);
    // Only digits at the very start go: the blank after 4711 stays, and so does 1930 further in. A
    // text without a number is left as it is.
    EXPECT_EQ(shownMessages[0], (std::vector<CString>{" Konto 1930 saknas", "Verifikationen är obalanserad", "Utan nummer"}));
    EXPECT_EQ(server->Count("Commit"), 0);
    EXPECT_EQ(server->Count("Cancel"), 1);
    // The messages are still in the server, so this run differs from the first only in the answer,
    // and the one Commit comes from it.
    goOn = true;
    WriteFile("sie/bokf.se", "x");
    EXPECT_TRUE(Export(CPDate(2013, 1, 1)));
    EXPECT_EQ(server->Count("Commit"), 1);
}

TEST_F(QuistraTransferTest, AFailingCallRaisesTheInterfacesError)
{
    // A failing call, unlike an importCode, is not turned into a false result: it leaves Export as
    // an error that carries the import interface's id, not the server's.
    server->failures["ImportFile"] = E_FAIL;
    try {
        Export(CPDate(2013, 1, 1));
        FAIL() << "no error";
    } catch (const CComError& e) {
        EXPECT_EQ(e.Interface(), IID_IQuistraImport);
    }
}

} // namespace
