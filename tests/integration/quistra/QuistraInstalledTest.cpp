// Whether Quistra is installed: the server's class can be created. Nothing else decides it,
// not the product locator's entry either. And the log-in values of the company chooser.

#include "../../platform/os/TempHome.h"

#include "FakeQuistra.h"
#include "IntegrationFakes.h"
#include "integration/quistra/IntegrationQuistra.h"
#include "integration/quistra/QuistraLogin.h"
#include "platform/os/TraceLog.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

const std::string kNotInstalledLine = "Quistra är inte installerat på datorn";

// Own HOME, a fresh trace log and a forgotten server for each test.
class QuistraInstalledTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        CIntegrationQuistra::Reset();
        ClearQuistraLogin();
        ResetTraceLogForTesting();
    }
    void TearDown() override
    {
        ResetTraceLogForTesting();
        CIntegrationQuistra::Reset();
        ClearQuistraLogin();
        TempHomeTest::TearDown();
    }
    std::string TraceLogText() const
    {
        std::ifstream in(AnsiToUtf8(GetTraceLogPath().view()), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int NotInstalledLines() const
    {
        const std::string text = TraceLogText();
        int count = 0;
        for (size_t at = text.find(kNotInstalledLine); at != std::string::npos;
             at = text.find(kNotInstalledLine, at + 1))
            ++count;
        return count;
    }
};

struct LocatorCase
{
    const char* name;
    const char* locator;
};

void PrintTo(const LocatorCase& c, std::ostream* os) { *os << c.name; }

const LocatorCase kLocatorCases[] = {
    {"NoLocatorFile", nullptr},
    {"ServerFolderExists", "[Quistra]\r\nServer=<home>/quistra\r\n"},
    {"ServerFileExists", "[Quistra]\r\nServer=<home>/quistra/server.so\r\n"},
    {"ServerMissing", "[Quistra]\r\nServer=<home>/saknas/server.so\r\n"},
};

class QuistraLocatorTable : public QuistraInstalledTest, public ::testing::WithParamInterface<LocatorCase>
{
};

TEST_P(QuistraLocatorTable, TheCreationDecidesNotTheLocator)
{
    const LocatorCase& c = GetParam();
    MakeDir("quistra");
    WriteFile("quistra/server.so", "server");
    if (c.locator) {
        std::string text(c.locator);
        if (size_t at = text.find("<home>"); at != std::string::npos)
            text.replace(at, 6, Path(""));
        ASSERT_TRUE(WriteProductLocatorFile(text));
    }
    // Unregistered: not installed, with the line on every question.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(CIntegrationQuistra::EnsureQuistraServer());
    EXPECT_EQ(NotInstalledLines(), 3);
    EXPECT_NE(TraceLogText().find(" " + kNotInstalledLine + "\r\n"), std::string::npos);

    // Registered: installed, and its companies listed, whatever the locator says.
    CIntegrationQuistra::Reset();
    CFakeQuistraServer server;
    server.AddCompanyText("Norrviken AB");
    server.AddCompanyInt(7);
    server.AddCompanyText("Östra Lager HB");
    EXPECT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
    CCompanyInfoList list;
    CIntegrationQuistra::GetQuistraCompanies(CString(), list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].key, "2");
    EXPECT_EQ(list[1].name, "Östra Lager HB");
    EXPECT_EQ(list[1].kind, kCompanyKindQuistra);
    EXPECT_EQ(NotInstalledLines(), 3);
    CIntegrationQuistra::Reset();
}

INSTANTIATE_TEST_SUITE_P(Cases, QuistraLocatorTable, ::testing::ValuesIn(kLocatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The outcome is kept: a server that appears later in the run is not seen until the reset.
TEST_F(QuistraInstalledTest, OutcomeIsKeptForTheRunUntilReset)
{
    EXPECT_FALSE(CIntegrationQuistra::EnsureQuistraServer());
    CFakeQuistraServer server;
    EXPECT_FALSE(CIntegrationQuistra::EnsureQuistraServer());
    EXPECT_TRUE(server.calls.empty());
    CIntegrationQuistra::Reset();
    EXPECT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
    EXPECT_EQ(NotInstalledLines(), 2);
    CIntegrationQuistra::Reset();
}

// The dialogs ask whether Quistra is installed and catch nothing: a server that fails its
// initialisation is not installed, and released, rather than an error thrown at them.
TEST_F(QuistraInstalledTest, AServerWhoseInitFailsIsNotInstalledAndNothingIsThrown)
{
    CFakeQuistraServer server;
    server.failures["Init"] = E_FAIL;
    bool available = true;
    EXPECT_NO_THROW(available = CIntegrationQuistra::EnsureQuistraServer());
    EXPECT_FALSE(available);
    EXPECT_FALSE(CIntegrationQuistra::EnsureQuistraServer());
    EXPECT_EQ(server.references, 0);
    EXPECT_EQ(NotInstalledLines(), 2);
}

TEST_F(QuistraInstalledTest, LoginValuesStayInMemoryAndNeverReachAFile)
{
    const std::string password = "Hemligt-lösen-4711";
    GetQuistraLogin().user = "Åsa";
    GetQuistraLogin().password = password.c_str();
    EXPECT_FALSE(CIntegrationQuistra::EnsureQuistraServer());
    TraceLog("en rad till");
    ResetTraceLogForTesting();

    EXPECT_EQ(GetQuistraLogin().user, "Åsa");
    EXPECT_EQ(GetQuistraLogin().password.str(), password);
    // Not in the trace log, nor in any other file of the HOME, in either encoding.
    ASSERT_NE(NotInstalledLines(), 0);
    for (const std::string& file : FilesBelow("", true)) {
        const std::string bytes = ReadFile(file);
        EXPECT_EQ(bytes.find(password), std::string::npos) << file;
        EXPECT_EQ(bytes.find(AnsiToUtf8(password)), std::string::npos) << file;
    }

    ClearQuistraLogin();
    EXPECT_EQ(GetQuistraLogin().user, "");
    EXPECT_EQ(GetQuistraLogin().password, "");
}

} // namespace
