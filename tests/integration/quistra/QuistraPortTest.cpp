/*
 * Checks how the Quistra server is found and its companies listed, first through the default port,
 * which reads a locator file, and then through a fake port put in its place. The server outcome,
 * the login values and the trace log are shared by the whole process, so the fixture resets them
 * around each test. Most tests ask for the server more than once and count the "not installed"
 * lines in the log, which shows whether the kept outcome was used or the server was tried again.
 */
#include "../../platform/os/TempHome.h"

#include "IntegrationFakes.h"
#include "integration/quistra/QuistraPort.h"
#include "platform/os/TraceLog.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

const std::string kNotInstalledLine = "Quistra är inte installerat på datorn";

// Own HOME, a fresh trace log and a forgotten server outcome for each test.
class QuistraPortTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        SetQuistraPort(nullptr);
        ResetQuistraServerForTesting();
        ClearQuistraLogin();
        ResetTraceLogForTesting();
    }
    void TearDown() override
    {
        ResetTraceLogForTesting();
        ResetQuistraServerForTesting();
        ClearQuistraLogin();
        TempHomeTest::TearDown();
    }
    std::string TraceLogText() const
    {
        std::ifstream in(AnsiToUtf8(GetTraceLogPath().view()), std::ios::binary);
        std::stringstream s;
        // A log file that was never created leaves the text empty, so NotInstalledLines gives 0
        // rather than failing.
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

TEST_F(QuistraPortTest, WithoutLocatorFileTheServerIsTriedOnceAndTheLineWrittenOnce)
{
    std::vector<CCompanyInfoPellin> list;
    // Eight calls in all, both functions in turn; a call that tried the server anew would add a
    // second line to the log.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(EnsureQuistraServer());
        GetQuistraCompanies(list);
    }
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(NotInstalledLines(), 1);
    // The line is the whole message of its trace line.
    EXPECT_NE(TraceLogText().find(" " + kNotInstalledLine + "\r\n"), std::string::npos);
}

// The outcome is kept: a server that appears later in the run is not seen until the reset.
TEST_F(QuistraPortTest, OutcomeIsKeptForTheRunUntilReset)
{
    MakeDir("quistra");
    EXPECT_FALSE(EnsureQuistraServer());
    ASSERT_TRUE(WriteProductLocatorFile("[Quistra]\r\nServer=" + Path("quistra") + "\r\n"));
    // The locator now points at an existing folder, but the first false is still remembered.
    EXPECT_FALSE(EnsureQuistraServer());
    ResetQuistraServerForTesting();
    EXPECT_TRUE(EnsureQuistraServer());
    // The one line comes from the first call: the second used the kept outcome and the third found
    // the server.
    EXPECT_EQ(NotInstalledLines(), 1);
}

// The table is built before a test has its HOME, so the locator text carries the placeholder
// <home>, filled in by the test body.
struct ServerCase
{
    const char* name;
    const char* locator;
    bool available;
};

// GoogleTest finds this by the argument's namespace; without it a failing case is printed as raw
// bytes.
void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.name; }

const ServerCase kServerCases[] = {
    {"ServerFolderExists", "[Quistra]\r\nServer=<home>/quistra\r\n", true},
    {"ServerFileExists", "[Quistra]\r\nServer=<home>/quistra/server.so\r\n", true},
    {"ServerMissing", "[Quistra]\r\nServer=<home>/saknas/server.so\r\n", false},
    {"EmptyServer", "[Quistra]\r\nServer=\r\n", false},
    {"ServerInMorvelSection", "[Morvel]\r\nServer=<home>/quistra\r\n", false},
};

class QuistraLocatorTable : public QuistraPortTest, public ::testing::WithParamInterface<ServerCase>
{
};

TEST_P(QuistraLocatorTable, DefaultPortAnswersFromTheLocator)
{
    const ServerCase& c = GetParam();
    MakeDir("quistra");
    // Folder and file exist in each case, so a false answer comes from the locator text alone.
    WriteFile("quistra/server.so", "server");
    std::string text(c.locator);
    // EmptyServer has no placeholder and is written unchanged; 6 is the length of "<home>".
    if (size_t at = text.find("<home>"); at != std::string::npos)
        text.replace(at, 6, Path(""));
    ASSERT_TRUE(WriteProductLocatorFile(text));

    EXPECT_EQ(EnsureQuistraServer(), c.available);
    EXPECT_EQ(EnsureQuistraServer(), c.available);
    EXPECT_EQ(NotInstalledLines(), c.available ? 0 : 1);
    // The server cannot run on this system: even an available one lists nothing by default.
    std::vector<CCompanyInfoPellin> list;
    GetQuistraCompanies(list);
    EXPECT_TRUE(list.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, QuistraLocatorTable, ::testing::ValuesIn(kServerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuistraPortTest, RegisteredServerIsMadeOnceAndListsOnlyWhenAvailable)
{
    struct Case
    {
        bool installed;
        bool failCompanies;
        size_t listed;
        int listings;
        int lines;
    };
    // Listing adds to the vector without clearing it: two calls with two companies give 4. A
    // failing listing is still asked for both times, while a missing server is never asked. That
    // case stands last because its line stays in the log file after a reset and would be counted
    // in a later round.
    for (const Case& c : {Case{true, false, 4, 2, 0}, Case{true, true, 0, 2, 0}, Case{false, false, 0, 0, 1}}) {
        ResetTraceLogForTesting();
        // Constructing the fake registers it, and a new one each round starts with no kept outcome
        // and no counted calls.
        CFakeQuistraPort fake;
        fake.installed = c.installed;
        fake.failCompanies = c.failCompanies;
        fake.companies = {MakeCompanyInfo(kCompanyKindQuistra, "0", "", "Norrviken AB", "Norrviken AB"),
                          MakeCompanyInfo(kCompanyKindQuistra, "2", "", "Östra Lager HB", "Östra Lager HB")};
        std::vector<CCompanyInfoPellin> list;
        EXPECT_EQ(EnsureQuistraServer(), c.installed);
        GetQuistraCompanies(list);
        EXPECT_EQ(EnsureQuistraServer(), c.installed);
        GetQuistraCompanies(list);
        EXPECT_EQ(list.size(), c.listed);
        EXPECT_EQ(fake.Count("CreateServer"), 1);
        EXPECT_EQ(fake.Count("GetQuistraCompanies"), c.listings);
        EXPECT_EQ(NotInstalledLines(), c.lines);
        // The keys come in the order 0, 2, 0, 2, so index 1 is from the first listing and index 3
        // from the second.
        if (c.listed == 4) {
            EXPECT_EQ(list[1].key, "2");
            EXPECT_EQ(list[3].name, "Östra Lager HB");
        }
    }
}

TEST_F(QuistraPortTest, RegisteringAPortForgetsTheOutcomeOfTheOneBefore)
{
    EXPECT_FALSE(EnsureQuistraServer());
    {
        // The inner block ends the fake's life, which brings the default port back.
        CFakeQuistraPort fake;
        fake.installed = true;
        EXPECT_TRUE(EnsureQuistraServer());
        EXPECT_EQ(fake.Count("CreateServer"), 1);
    }
    // The default again, asked anew: still not installed, and its line written again.
    EXPECT_FALSE(EnsureQuistraServer());
    EXPECT_EQ(NotInstalledLines(), 2);
}

TEST_F(QuistraPortTest, LoginValuesStayInMemoryAndNeverReachAFile)
{
    const std::string password = "Hemligt-lösen-4711";
    GetQuistraLogin().user = "Åsa";
    GetQuistraLogin().password = password.c_str();
    EXPECT_FALSE(EnsureQuistraServer());
    std::vector<CCompanyInfoPellin> list;
    GetQuistraCompanies(list);
    TraceLog("en rad till");
    ResetTraceLogForTesting();

    EXPECT_EQ(GetQuistraLogin().user, "Åsa");
    EXPECT_EQ(GetQuistraLogin().password.str(), password);
    // Not in the trace log, nor in any other file of the HOME, in either encoding.
    ASSERT_NE(NotInstalledLines(), 0);
    // The check above makes sure there is a log with text in it; without one this search could
    // pass by finding nothing to read.
    for (const std::string& file : FilesBelow("", true)) {
        const std::string bytes = ReadFile(file);
        EXPECT_EQ(bytes.find(password), std::string::npos) << file;
        // The ö has different bytes in the two encodings, so one search would miss the other form.
        EXPECT_EQ(bytes.find(AnsiToUtf8(password)), std::string::npos) << file;
    }

    ClearQuistraLogin();
    EXPECT_EQ(GetQuistraLogin().user, "");
    EXPECT_EQ(GetQuistraLogin().password, "");
}

} // namespace
