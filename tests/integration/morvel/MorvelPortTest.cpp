/*
 * Checks the free functions that ask about Morvel: whether it is installed, in which folder, and
 * which companies it has. Some tests write a product locator file into a temporary HOME and let
 * the default port answer from it. Others put a CFakeMorvelPort in scope, which takes over the
 * answers while it lives and counts the questions. Company lists start with one entry the caller
 * already holds, so the tests also show that entry surviving. The last test asks through
 * CProgramDataHost, first over the locator and then over the fake.
 */
#include "../../platform/os/TempHome.h"

#include "IntegrationFakes.h"
#include "app/ProductLocator.h"
#include "integration/morvel/MorvelPort.h"
#include "schedules/framework/management/ProgramClosingHosts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MorvelPortTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // With no port set, the default one answers, which the locator tests rely on.
        SetMorvelPort(nullptr);
    }
};

// A list the caller already holds; the ports only ever append to it.
std::vector<CCompanyInfoPellin> HeldList()
{
    return {MakeCompanyInfo(kCompanyKindPellor, "Bolag1", "556000-0001", "Första AB")};
}

TEST_F(MorvelPortTest, WithoutLocatorFileMorvelIsNotInstalledAndListsNothing)
{
    EXPECT_FALSE(IsMorvelInstalled());
    EXPECT_EQ(GetMorvelProgramFolder(), "");
    std::vector<CCompanyInfoPellin> list = HeldList();
    GetMorvelCompanies(list);
    EXPECT_EQ(list, HeldList());
}

struct LocatorCase
{
    const char* name;
    const char* locator;
    bool installed;
    // The folder is expected as the entry spells it, even when it does not exist and Morvel
    // therefore counts as not installed.
    const char* folder;
};

void PrintTo(const LocatorCase& c, std::ostream* os) { *os << c.name; }

const LocatorCase kLocatorCases[] = {
    {"ExistingFolder", "[Morvel]\r\nPath=<home>/morvel/\r\n", true, "<home>/morvel/"},
    {"ExistingFolderWithoutSeparator", "[Morvel]\r\nPath=<home>/morvel\r\n", true, "<home>/morvel"},
    {"MissingFolder", "[Morvel]\r\nPath=<home>/saknas\r\n", false, "<home>/saknas"},
    {"PathNamesAFile", "[Morvel]\r\nPath=<home>/morvel/Morvel.exe\r\n", false, "<home>/morvel/Morvel.exe"},
    {"EmptyPath", "[Morvel]\r\nPath=\r\n", false, ""},
    {"PathInPellorSection", "[Pellor]\r\nPath=<home>/morvel\r\n", false, ""},
};

class MorvelLocatorTable : public MorvelPortTest, public ::testing::WithParamInterface<LocatorCase>
{
};

TEST_P(MorvelLocatorTable, PortAnswersFromTheLocator)
{
    const LocatorCase& c = GetParam();
    MakeDir("morvel");
    WriteFile("morvel/Morvel.exe", "program");
    auto expand = [this](const char* text) {
        std::string s(text);
        // Runs until no placeholder is left; 6 is the length of "<home>". The inserted path must
        // not contain the placeholder itself, or the loop would not end.
        for (size_t at; (at = s.find("<home>")) != std::string::npos;)
            s.replace(at, 6, Path(""));
        return s;
    };
    ASSERT_TRUE(WriteProductLocatorFile(expand(c.locator)));

    EXPECT_EQ(IsMorvelInstalled(), c.installed);
    EXPECT_EQ(GetMorvelProgramFolder().str(), expand(c.folder));
    EXPECT_EQ(CProductLocator().IsMorvelInstalled(), c.installed);
    // Morvel's own library is not on this system: even an installed Morvel lists nothing by
    // default.
    std::vector<CCompanyInfoPellin> list = HeldList();
    GetMorvelCompanies(list);
    EXPECT_EQ(list, HeldList());
}

INSTANTIATE_TEST_SUITE_P(Cases, MorvelLocatorTable, ::testing::ValuesIn(kLocatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MorvelPortTest, InstalledPortsCompaniesAreAppendedInOrder)
{
    CFakeMorvelPort fake;
    fake.installed = true;
    fake.programFolder = "/opt/morvel";
    fake.companies = {MakeCompanyInfo(kCompanyKindMorvel, "AB01", "556000-0002", "Andra AB"),
                      MakeCompanyInfo(kCompanyKindMorvel, "AB02", "", "Tredje HB")};
    std::vector<CCompanyInfoPellin> list = HeldList();
    GetMorvelCompanies(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], HeldList()[0]);
    EXPECT_EQ(list[1], fake.companies[0]);
    EXPECT_EQ(list[2], fake.companies[1]);
    EXPECT_EQ(list[2].folder, "AB02");
    EXPECT_EQ(GetMorvelProgramFolder(), "/opt/morvel");
}

TEST_F(MorvelPortTest, CompaniesAreNotAskedOfAMorvelThatIsNotInstalled)
{
    struct Case
    {
        bool installed;
        bool failCompanies;
        size_t expectedSize;
        int listings;
    };
    // Traced: not installed gives no listing and leaves the 1 held entry; a failing listing is
    // asked once and still leaves 1; a working one is asked once and gives 1 + 1 = 2.
    for (const Case& c : {Case{false, false, 1, 0}, Case{true, true, 1, 1}, Case{true, false, 2, 1}}) {
        CFakeMorvelPort fake;
        fake.installed = c.installed;
        fake.failCompanies = c.failCompanies;
        fake.companies = {MakeCompanyInfo(kCompanyKindMorvel, "AB01", "556000-0002", "Andra AB")};
        std::vector<CCompanyInfoPellin> list = HeldList();
        GetMorvelCompanies(list);
        EXPECT_EQ(list.size(), c.expectedSize) << c.installed << c.failCompanies;
        EXPECT_EQ(list[0], HeldList()[0]);
        EXPECT_EQ(fake.Count("GetMorvelCompanies"), c.listings) << c.installed << c.failCompanies;
    }
}

TEST_F(MorvelPortTest, ClosingReadersDataHostAnswersWhetherMorvelIsInstalled)
{
    CProgramDataHost host;
    EXPECT_FALSE(host.IsSmallBusinessProgramRegistered());
    MakeDir("morvel");
    // The host exists before the file does, so its changed answer shows that it asks anew instead
    // of keeping what it found at construction.
    ASSERT_TRUE(WriteProductLocatorFile("[Morvel]\r\nPath=" + Path("morvel") + "\r\n"));
    EXPECT_TRUE(host.IsSmallBusinessProgramRegistered());
    {
        CFakeMorvelPort fake;
        // The locator file still names an existing folder, but the fake in scope decides, and it
        // starts out as not installed.
        EXPECT_FALSE(host.IsSmallBusinessProgramRegistered());
        fake.installed = true;
        EXPECT_TRUE(host.IsSmallBusinessProgramRegistered());
        // One question to the port for each of the two calls on the host: nothing is cached.
        EXPECT_EQ(fake.Count("IsMorvelInstalled"), 2);
    }
}

} // namespace
