/*
 * Checks what IsPellinInstalled, GetPellinProgramPath and GetPellinDefaultCompanyPath answer, both
 * from a locator file and from a port object registered in place of the default one. The locator
 * tests write program files and Produkter.ini below a temporary HOME, then compare the answers
 * with what is on disk at that moment. The last test layers fake ports over the default and takes
 * them away again. The registered port is shared by the whole process, so each test starts by
 * putting the default back.
 */
#include "../../platform/os/TempHome.h"

#include "IntegrationFakes.h"
#include "app/AppSettings.h"
#include "app/ProductLocator.h"
#include "integration/pellor/PellorPort.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test has its own HOME, so its own user settings folder and locator file.
class PellorPortTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        SetPellorPort(nullptr);
    }
    // A path below the temporary HOME in the program's code page.
    CString AnsiPath(const std::string& rel) const { return Utf8ToAnsi(Path(rel)); }
};

TEST_F(PellorPortTest, WithoutLocatorFilePellorIsNotInstalledAndNothingIsCreated)
{
    EXPECT_FALSE(IsPellinInstalled());
    EXPECT_EQ(GetPellinProgramPath(), "");
    EXPECT_EQ(GetPellinDefaultCompanyPath(), "");
    EXPECT_FALSE(CProductLocator().IsPellorInstalled());
    // Asking writes no locator file.
    EXPECT_FALSE(Exists("data/QELM/QELM Ardeno/Produkter.ini"));
}

TEST_F(PellorPortTest, LocatorFileLivesInTheUserSettingsFolder)
{
    EXPECT_EQ(GetProductLocatorPath(), GetUserSettingsFolder() + "Produkter.ini");
    EXPECT_EQ(GetProductLocatorPath(), AnsiPath("data/QELM/QELM Ardeno/Produkter.ini"));
}

// What a locator file says against what the Pellor port answers. In the texts, "<home>" stands
// for the temporary HOME.
struct LocatorCase
{
    const char* name;
    const char* locator;
    // True only where the program path names an existing file; a folder is not enough. The two
    // paths below are answered as the locator gives them even when this is false, as
    // MissingProgramFile shows.
    bool installed;
    const char* programPath;
    const char* companyPath;
};

// GoogleTest finds this overload through the namespace of LocatorCase, so it must stay beside the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const LocatorCase& c, std::ostream* os) { *os << c.name; }

// Section and key match without regard to case or surrounding blanks, and quotes are dropped: [
// pellor ] with program =  "<home>/prog/tovrapelr" gives the bare path. In GarbageLines the
// Program line stands before any section and [Pellor has no closing bracket, so nothing is found.
const LocatorCase kLocatorCases[] = {
    {"ExistingProgramAndFolder",
     "[Pellor]\r\nProgram=<home>/prog/tovrapelr\r\nDefaultCompanyPath=<home>/bolag/\r\n", true,
     "<home>/prog/tovrapelr", "<home>/bolag/"},
    {"MissingProgramFile",
     "[Pellor]\r\nProgram=<home>/prog/saknas\r\nDefaultCompanyPath=<home>/bolag/\r\n", false,
     "<home>/prog/saknas", "<home>/bolag/"},
    {"ProgramNamesAFolder", "[Pellor]\r\nProgram=<home>/prog\r\n", false, "<home>/prog", ""},
    {"NoProgramEntry", "[Pellor]\r\nDefaultCompanyPath=<home>/bolag\r\n", false, "", "<home>/bolag"},
    {"ProgramInAnotherSection", "[Morvel]\r\nProgram=<home>/prog/tovrapelr\r\n", false, "", ""},
    {"QuotedWithBlanksAndSectionInOtherCase", "[ pellor ]\nprogram =  \"<home>/prog/tovrapelr\"  \n", true,
     "<home>/prog/tovrapelr", ""},
    {"SwedishLettersInThePath",
     "[Pellor]\r\nProgram=<home>/Företag/Räkenskaper/tovrapelr\r\nDefaultCompanyPath=<home>/Företag\r\n",
     true, "<home>/Företag/Räkenskaper/tovrapelr", "<home>/Företag"},
    {"EmptyFile", "", false, "", ""},
    {"GarbageLines", "Program=<home>/prog/tovrapelr\r\n[Pellor\r\n==\r\n", false, "", ""},
};

class PellorLocatorTable : public PellorPortTest, public ::testing::WithParamInterface<LocatorCase>
{
protected:
    // The case's text with the temporary HOME in the program's code page.
    CString Expand(const char* text) const
    {
        // The locator text and the expected paths go through this same replacement, so the
        // comparison does not depend on how the HOME path is written.
        CString s(text);
        s.Replace("<home>", AnsiPath(""));
        return s;
    }
};

TEST_P(PellorLocatorTable, PortAnswersFromTheLocator)
{
    const LocatorCase& c = GetParam();
    // Files and folders are made for every case, also those that do not name them, so a "not
    // installed" answer comes from the locator's text and not from an empty disk.
    MakeDir("prog");
    WriteFile("prog/tovrapelr", "program");
    MakeDir("bolag");
    // The file system holds UTF-8 names; the source's texts are in the program's code page.
    MakeDir(AnsiToUtf8("Företag"));
    MakeDir(AnsiToUtf8("Företag/Räkenskaper"));
    WriteFile(AnsiToUtf8("Företag/Räkenskaper/tovrapelr"), "program");
    // The locator is written in the program's code page while the file names are UTF-8, so
    // SwedishLettersInThePath passes only if the path is converted before the file is looked up.
    ASSERT_TRUE(WriteProductLocatorFile(Expand(c.locator).str()));

    EXPECT_EQ(IsPellinInstalled(), c.installed);
    EXPECT_EQ(GetPellinProgramPath(), Expand(c.programPath));
    EXPECT_EQ(GetPellinDefaultCompanyPath(), Expand(c.companyPath));
}

INSTANTIATE_TEST_SUITE_P(Cases, PellorLocatorTable, ::testing::ValuesIn(kLocatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PellorPortTest, ProgramRemovedAfterAQuestionIsNoLongerInstalled)
{
    MakeDir("prog");
    WriteFile("prog/tovrapelr", "program");
    ASSERT_TRUE(WriteProductLocatorFile("[Pellor]\r\nProgram=" + Path("prog/tovrapelr") + "\r\n"));
    EXPECT_TRUE(IsPellinInstalled());
    ::remove(Path("prog/tovrapelr").c_str());
    // Nothing is reset between the two questions, so an answer remembered from the first would
    // fail here.
    EXPECT_FALSE(IsPellinInstalled());
}

TEST_F(PellorPortTest, LocatorWrittenWhileTheProgramRunsIsSeen)
{
    MakeDir("prog");
    WriteFile("prog/tovrapelr", "program");
    // This early "no" must not be kept, or the locator written next would go unseen.
    EXPECT_FALSE(IsPellinInstalled());
    ASSERT_TRUE(WriteProductLocatorFile("[Pellor]\r\nProgram=" + Path("prog/tovrapelr") + "\r\n"));
    EXPECT_TRUE(IsPellinInstalled());
}

TEST_F(PellorPortTest, LocatorWithoutFilePathNamesNothing)
{
    MakeDir("prog");
    WriteFile("prog/tovrapelr", "program");
    ASSERT_TRUE(WriteProductLocatorFile("[Pellor]\r\nProgram=" + Path("prog/tovrapelr") + "\r\n"));
    // An empty path must not fall back to the default locator, which exists here and names a real
    // program. The braces keep the line from being parsed as a function declaration.
    CProductLocator none{CString()};
    EXPECT_FALSE(none.IsPellorInstalled());
    EXPECT_EQ(none.GetPellorProgram(), "");
}

TEST_F(PellorPortTest, RegisteredPortAnswersUntilUnregistered)
{
    {
        // The fake registers itself when constructed and steps back when destroyed, so its scope
        // decides how long it answers.
        CFakePellorPort fake;
        fake.installed = true;
        fake.programPath = "/opt/pellor/tovrapelr";
        fake.defaultCompanyPath = "/srv/bolag/";
        EXPECT_TRUE(IsPellinInstalled());
        EXPECT_EQ(GetPellinProgramPath(), "/opt/pellor/tovrapelr");
        EXPECT_EQ(GetPellinDefaultCompanyPath(), "/srv/bolag/");
        EXPECT_EQ(fake.calls, (std::vector<std::string>{"IsPellinInstalled", "GetPellinProgramPath",
                                                         "GetDefaultCompanyPath"}));
        // A fake inside another one: the inner one answers, and the outer one again after it.
        {
            CFakePellorPort inner;
            EXPECT_FALSE(IsPellinInstalled());
        }
        EXPECT_TRUE(IsPellinInstalled());
    }
    // The default answers again: no locator, nothing installed.
    EXPECT_FALSE(IsPellinInstalled());

    CFakePellorPort fake;
    fake.installed = true;
    // Passing null brings the default back even while a fake is alive; the empty call list shows
    // that the fake was not asked.
    SetPellorPort(nullptr);
    EXPECT_FALSE(IsPellinInstalled());
    EXPECT_TRUE(fake.calls.empty());
}

} // namespace
