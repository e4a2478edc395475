// Whether Morvel is installed, its program folder and its companies: the free functions, the
// client's statics and the closing reader's data host give one answer, from one rule (the
// program folder is registered).

#include "../../platform/os/TempHome.h"

#include "FakeMorvel.h"
#include "IntegrationFakes.h"
#include "integration/morvel/MorvelAPI.h"
#include "integration/morvel/MorvelPort.h"
#include "pages/schedules/management/ProgramClosingHosts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MorvelInstalledTest : public TempHomeTest
{
protected:
    std::string Expand(const char* text)
    {
        std::string s(text);
        for (size_t at; (at = s.find("<home>")) != std::string::npos;)
            s.replace(at, 6, Path(""));
        return s;
    }
};

// A list the caller already holds; the listing only ever appends to it.
CCompanyInfoList HeldList() { return {MakeCompanyInfo(kCompanyKindPellor, "Bolag1", "556000-0001", "Första AB")}; }

TEST_F(MorvelInstalledTest, WithoutLocatorFileMorvelIsNotInstalledAndNothingIsLoaded)
{
    CFakeMorvelLoader loader;
    loader.library->companies = {{"AB01", "Andra AB", "556000-0002"}};
    EXPECT_FALSE(IsMorvelInstalled());
    EXPECT_FALSE(CMorvelAPI::IsMorvelInstalled());
    EXPECT_EQ(GetMorvelProgramFolder(), "");
    CCompanyInfoList list = HeldList();
    GetMorvelCompanies(list);
    EXPECT_EQ(list, HeldList());
    EXPECT_TRUE(loader.folders.empty());
}

struct LocatorCase
{
    const char* name;
    const char* locator;
    bool installed;
    const char* folder;
};

void PrintTo(const LocatorCase& c, std::ostream* os) { *os << c.name; }

// A registered folder makes Morvel installed whether or not it exists here: the library's load
// decides what Morvel can do, and the locator's own check of the folder is not asked.
const LocatorCase kLocatorCases[] = {
    {"ExistingFolder", "[Morvel]\r\nPath=<home>/morvel/\r\n", true, "<home>/morvel/"},
    {"ExistingFolderWithoutSeparator", "[Morvel]\r\nPath=<home>/morvel\r\n", true, "<home>/morvel"},
    {"MissingFolder", "[Morvel]\r\nPath=<home>/saknas\r\n", true, "<home>/saknas"},
    {"PathNamesAFile", "[Morvel]\r\nPath=<home>/morvel/Morvel.exe\r\n", true, "<home>/morvel/Morvel.exe"},
    {"EmptyPath", "[Morvel]\r\nPath=\r\n", false, ""},
    {"PathInPellorSection", "[Pellor]\r\nPath=<home>/morvel\r\n", false, ""},
};

class MorvelLocatorTable : public MorvelInstalledTest, public ::testing::WithParamInterface<LocatorCase>
{
};

TEST_P(MorvelLocatorTable, EveryAskerGetsTheClientsAnswer)
{
    const LocatorCase& c = GetParam();
    MakeDir("morvel");
    WriteFile("morvel/Morvel.exe", "program");
    ASSERT_TRUE(WriteProductLocatorFile(Expand(c.locator)));

    EXPECT_EQ(CMorvelAPI::IsMorvelInstalled(), c.installed);
    EXPECT_EQ(IsMorvelInstalled(), c.installed);
    EXPECT_EQ(CProgramDataHost().IsSmallBusinessProgramRegistered(), c.installed);
    EXPECT_EQ(CMorvelAPI::GetMorvelProgramFolder().str(), Expand(c.folder));
    EXPECT_EQ(GetMorvelProgramFolder().str(), Expand(c.folder));
}

INSTANTIATE_TEST_SUITE_P(Cases, MorvelLocatorTable, ::testing::ValuesIn(kLocatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MorvelInstalledTest, TheLibrarysCompaniesAreAppendedInOrder)
{
    ASSERT_TRUE(WriteProductLocatorFile("[Morvel]\r\nPath=/opt/morvel\r\n"));
    CFakeMorvelLoader loader;
    loader.library->companies = {{"AB01", "Andra AB", "556000-0002"}, {"AB02", "Tredje HB", ""}};
    CCompanyInfoList list = HeldList();
    GetMorvelCompanies(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], HeldList()[0]);
    EXPECT_EQ(list[1].name, "Andra AB");
    EXPECT_EQ(list[1].orgNumber, "556000-0002");
    EXPECT_EQ(list[2].key, "AB02");
    EXPECT_EQ(list[2].folder, "AB02");
    // The library was loaded from the registered folder for the listing.
    EXPECT_EQ(loader.folders, std::vector<std::string>{"/opt/morvel"});
}

} // namespace
