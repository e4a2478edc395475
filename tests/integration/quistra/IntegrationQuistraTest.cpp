#include "../../platform/os/TempHome.h"

#include "FakeAccountingLinks.h"
#include "FakeQuistra.h"
#include "integration/quistra/IntegrationQuistra.h"
#include "integration/quistra/QuistraPort.h"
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
    void TearDown() override
    {
        CIntegrationQuistra::Reset();
        SetQuistraStartDataForTesting(nullptr);
        ClearQuistraLogin();
        ResetTraceLogForTesting();
        TempHomeTest::TearDown();
    }
    std::string Log() const
    {
        std::ifstream in(AnsiToUtf8(GetTraceLogPath().view()), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    int LogCount(const std::string& line) const
    {
        const std::string log = Log();
        int n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++n;
        return n;
    }
    void Bureau(const char* connection)
    {
        CQuistraStartData start;
        start.clientManagerMode = false;
        start.connection = connection;
        start.signature = "AB";
        start.productName = "QELM Klient";
        SetQuistraStartDataForTesting(&start);
    }

    CScriptedMessageBoxes boxes;
    CScriptedLinkServices links;
};

TEST_F(IntegrationQuistraTest, UnregisteredTheServerIsNotAvailableAndSaysSoOnEveryCall)
{
    EXPECT_FALSE(CIntegrationQuistra::EnsureQuistraServer());
    EXPECT_FALSE(CIntegrationQuistra::EnsureQuistraServer());
    EXPECT_EQ(LogCount("Quistra är inte installerat på datorn"), 2);
    // Any call without a server raises the server interface's error.
    try {
        CIntegrationQuistra::LogOffQuistra();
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
    EXPECT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
    // Client-manager mode: Init, once.
    EXPECT_EQ(server.calls, std::vector<std::string>{"Init"});
    EXPECT_EQ(server.references, 1);
    CIntegrationQuistra::Reset();
    EXPECT_EQ(server.references, 0);
}

TEST_F(IntegrationQuistraTest, VersionsBefore52AreRefusedWithTheBox)
{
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
        ASSERT_EQ(boxes.Shown().size(), shown + (c.supported ? 0 : 1));
        if (!c.supported) {
            EXPECT_EQ(boxes.LastText().Find("Du försöker överföra ekonomidata mellan Tovra Ardeno och Tovra Quistra"), 0);
            EXPECT_GT(boxes.LastText().Find("behöver du ha version 5.2 eller senare av Tovra Quistra Ekonomi."), 0);
            EXPECT_EQ(boxes.Shown().back().iconType, 0x40u);
        }
    }
    // Without the name the version is never asked for.
    EXPECT_EQ(server.Count("GetQuistraVersion"), 4);
    EXPECT_EQ(LogCount("Fel Quistra-version. Kan inte hämta SIE-fil med denna version av API."), 3);
}

TEST_F(IntegrationQuistraTest, BureauLoginWithoutConnectionWarnsAndCallsNothing)
{
    CFakeQuistraServer server;
    ASSERT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
    Bureau("");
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
    EXPECT_EQ(Log().find("hemligt"), std::string::npos);
}

TEST_F(IntegrationQuistraTest, CancelledChooserLeavesTheCompanyEmpty)
{
    CFakeQuistraServer server;
    ASSERT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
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
    server.AddCompanyInt(17);
    server.AddCompanyText("Gamma HB");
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
    for (const auto& [answer, result] : {std::pair{0, 0}, {4000, 0}, {12, 12}}) {
        server.setActiveYearCode = answer;
        EXPECT_EQ(CIntegrationQuistra::SetActiveYearByDate("2013-01-01"), result);
    }
    EXPECT_EQ(server.calls.back(), "SetActiveYear 2013-01-01");
    server.failures["SetActiveYear"] = E_FAIL;
    try {
        CIntegrationQuistra::SetActiveYearByDate("2013-01-01");
        FAIL() << "no error";
    } catch (const CComError& e) {
        EXPECT_EQ(e.Error(), E_FAIL);
        EXPECT_EQ(e.Interface(), IID_IQuistraServer);
    }
}

} // namespace
