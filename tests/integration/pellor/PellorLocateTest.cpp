/*
 * Checks how Pellor's program file and company folder are found in the two start modes. In
 * client-manager mode the program comes from the product locator file and the company from a
 * chooser, whose start folder is kept in the profile and whose last choice is kept in
 * RememberedPellinCompanyPath(). In launcher mode both come from the start data and the chooser is
 * not used. A failed or cancelled search answers false and empties both results. The fixture
 * builds a small folder tree in a temporary home for this, and the last test covers the registry
 * key holder on its own.
 */
#include "../../platform/os/TempHome.h"

#include "FakeAccountingLinks.h"
#include "IntegrationFakes.h"
#include "integration/pellor/PellorLocate.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

namespace {

class LocateAppSupport : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
};

class PellorLocateTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        app = std::make_unique<LocateAppSupport>();
        // The profile file lies in the temporary home, so a test that writes the companies folder
        // leaves the user's own settings alone.
        app->profilePath = Ansi("ARDENO.INI");
        app->profileSection = "QELM Ardeno";
        MakeDir("prog");
        MakeDir("bolag");
        MakeDir("bolag/Ftg1");
        MakeDir("andra");
        MakeDir("andra/Ftg2");
        WriteFile("prog/qelmpelr.exe", "x");
        // The remembered company outlives a single test, so it is emptied here; otherwise a choice
        // made in one test would be preselected in the next.
        RememberedPellinCompanyPath().Empty();
    }
    void TearDown() override
    {
        SetPellorStartDataForTesting(nullptr);
        // The application object goes before the base class takes down the home that holds its
        // profile file.
        app.reset();
        TempHomeTest::TearDown();
    }
    CString Ansi(const std::string& rel) const { return Utf8ToAnsi(Path(rel)); }
    // The default makes a key that was never written differ from one written with an empty value.
    CString Profile(const char* key) { return app->GetProfileString("QELM Ardeno", key, "<none>"); }
    void Launcher(const std::string& program, const std::string& company)
    {
        CPellorStartData start;
        start.clientManagerMode = false;
        // An empty argument stays an empty text and is not turned into a path, so that a test can
        // leave out the program or the company.
        start.programPath = program.empty() ? CString() : Ansi(program);
        start.companyFolder = company.empty() ? CString() : Ansi(company);
        start.launcherName = "QELM Klienthanterare";
        start.signature = "AB";
        SetPellorStartDataForTesting(&start);
    }

    std::unique_ptr<LocateAppSupport> app;
    CScriptedLinkServices links;
    CScriptedMessageBoxes boxes;
    // Both start with a value, so a test that finds them empty proves that the search cleared
    // them.
    CString program = "old", company = "old";
};

TEST_F(PellorLocateTest, ClientManagerFindsTheOlderProgramAndTheChosenCompany)
{
    ASSERT_TRUE(WriteProductLocatorFile("[Pellor]\r\nProgram=" + Path("prog/qelmpelr.exe") + "\r\nDefaultCompanyPath=" +
                                        Path("bolag") + "/\r\n"));
    // The choice ends with a separator on purpose; the result below must not.
    links.chosenPath = Ansi("bolag/Ftg1/");
    ASSERT_TRUE(FindPellinProgramAndCompany("556000-1111", program, company));
    EXPECT_EQ(program, Ansi("prog/qelmpelr.exe"));
    // One trailing separator removed.
    EXPECT_EQ(company, Ansi("bolag/Ftg1"));
    ASSERT_EQ(links.chooserCalls.size(), 1u);
    EXPECT_EQ(links.chooserCalls[0].source, 0);
    // No remembered folder yet: Pellor's own, without its separator.
    EXPECT_EQ(links.chooserCalls[0].startFolder, Ansi("bolag"));
    EXPECT_EQ(links.chooserCalls[0].orgNumber, "556000-1111");
    // The remembered path keeps the chooser's text as it came, separator included; only the
    // returned company is trimmed.
    EXPECT_EQ(RememberedPellinCompanyPath(), Ansi("bolag/Ftg1/"));
    // The next chooser preselects it.
    links.chosenPath = Ansi("bolag/Ftg1");
    ASSERT_TRUE(FindPellinProgramAndCompany("", program, company));
    EXPECT_EQ(links.chooserCalls[1].currentCompany, Ansi("bolag/Ftg1/"));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(PellorLocateTest, TheCompaniesFolderIsRewrittenOnlyForAnotherFolder)
{
    ASSERT_TRUE(WriteProductLocatorFile("[Pellor]\r\nProgram=" + Path("prog/qelmpelr.exe") + "\r\n"));
    // The remembered folder differs from the chosen company's parent in letter case alone, BOLAG
    // against bolag, and the two must compare as equal.
    app->WriteProfileString("QELM Ardeno", kPellinPathKey, Ansi("BOLAG"));
    // Another letter case only: kept as it is (the chooser started in the remembered one).
    links.chosenPath = Ansi("bolag/Ftg1");
    FindPellinProgramAndCompany("", program, company);
    EXPECT_EQ(links.chooserCalls[0].startFolder, Ansi("BOLAG"));
    EXPECT_EQ(Profile(kPellinPathKey), Ansi("BOLAG"));
    // Another folder: written.
    links.chosenPath = Ansi("andra/Ftg2");
    ASSERT_TRUE(FindPellinProgramAndCompany("", program, company));
    // What is stored is the parent of the chosen company: andra/Ftg2 gives andra.
    EXPECT_EQ(Profile(kPellinPathKey), Ansi("andra"));
    EXPECT_EQ(company, Ansi("andra/Ftg2"));
}

TEST_F(PellorLocateTest, CancellingTheChooserAnswersFalseSilently)
{
    ASSERT_TRUE(WriteProductLocatorFile("[Pellor]\r\nProgram=" + Path("prog/qelmpelr.exe") + "\r\n"));
    links.chooserOk = false;
    EXPECT_FALSE(FindPellinProgramAndCompany("", program, company));
    // The program had been found before the chooser was cancelled, yet it is cleared too, so a
    // caller never gets half a result.
    EXPECT_EQ(program, "");
    EXPECT_EQ(company, "");
    EXPECT_TRUE(boxes.Shown().empty());
    // Nothing is written to the profile on cancel, so the next search starts as if this one had
    // not happened.
    EXPECT_EQ(Profile(kPellinPathKey), "<none>");
}

// The four warnings of a failed search.
struct WarningCase
{
    // Also used as the test's name suffix, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    bool clientManager;
    const char* program; // relative to HOME; "" none
    const char* company;
    const char* start;   // the expected text's beginning
    const char* contains;
};

// GoogleTest finds this function by its name and prints a failing case with it instead of dumping
// the struct's bytes.
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

// The fixture is a GoogleTest class already, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PellorLocateWarningTest : public PellorLocateTest, public ::testing::WithParamInterface<WarningCase>
{
};

TEST_P(PellorLocateWarningTest, ShowsItsWarningAndAnswersFalse)
{
    const WarningCase& c = GetParam();
    if (c.clientManager) {
        // Without a program no locator file is written, which leaves the search nothing to read
        // the program from.
        if (*c.program) {
            ASSERT_TRUE(WriteProductLocatorFile("[Pellor]\r\nProgram=" + Path(c.program) + "\r\n"));
        }
        links.chosenPath = Ansi(c.company);
    } else {
        Launcher(c.program, c.company);
    }
    EXPECT_FALSE(FindPellinProgramAndCompany("", program, company));
    EXPECT_EQ(program, "");
    EXPECT_EQ(company, "");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const CString text = boxes.LastText();
    // The beginning must stand at position 0, while the second text may stand anywhere after it.
    EXPECT_EQ(text.Find(c.start), 0) << text;
    EXPECT_GE(text.Find(c.contains), 0) << text;
    // 0x30 is MB_ICONWARNING.
    EXPECT_EQ(boxes.Shown()[0].iconType, 0x30u);
}

// The fixture creates prog/qelmpelr.exe and bolag/Ftg1, so tovrapelr.exe and bolag/Saknas are
// paths to nothing, and an empty text means that none was given. The launcher's name and the
// signature AB in the expected texts come from Launcher().
INSTANTIATE_TEST_SUITE_P(
    Cases, PellorLocateWarningTest,
    ::testing::Values(
        WarningCase{"ClientManagerNoProgram", true, "", "bolag/Ftg1",
                    "Tovra Ardeno kan inte starta programmet eller öppna det aktuella företaget.\nKontrollera att",
                    "korrekta."},
        WarningCase{"ClientManagerMissingCompany", true, "prog/qelmpelr.exe", "bolag/Saknas",
                    "Tovra Ardeno kan inte starta programmet eller öppna", "korrekta.\n Program("},
        WarningCase{"LauncherMissingProgram", false, "prog/tovrapelr.exe", "bolag/Ftg1",
                    "Tovra Ardeno kan inte starta programmet. Kontrollera att programmet finns installerat",
                    "rätt i QELM Klienthanterare under Arkiv - Byråunderhåll - Programinställningar."},
        WarningCase{"LauncherNoCompany", false, "prog/qelmpelr.exe", "",
                    "Tovra Ardeno kan inte starta programmet eller öppna det aktuella företaget.\nKontrollera i QELM "
                    "Klienthanterare",
                    "och att AB har rätt behörighet till uppdraget."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PellorLocateTest, LauncherStartTakesTheStartDataWithoutTheChooser)
{
    // The company has a trailing separator here too, so the trimming is checked for start data as
    // well as for the chooser.
    Launcher("prog/qelmpelr.exe", "bolag/Ftg1/");
    ASSERT_TRUE(FindPellinProgramAndCompany("", program, company));
    EXPECT_EQ(program, Ansi("prog/qelmpelr.exe"));
    EXPECT_EQ(company, Ansi("bolag/Ftg1"));
    EXPECT_TRUE(links.chooserCalls.empty());
}

TEST_F(PellorLocateTest, KeyHolderReadsWhatACreatingHolderWrote)
{
    // Both registry roots are kept in files in the temporary home, which keeps the machine's real
    // registry out of the test.
    SetRegistryFilesForTesting(Ansi("user.ini"), Ansi("machine.ini"));
    {
        // With true as first argument the holder only opens a key; it does not create the missing
        // one. The writer below passes false and gets it created.
        RegKeyHolder missing(true, HKEY_CURRENT_USER, "Software\\QELM\\Prov");
        EXPECT_FALSE(missing.IsOpen());
    }
    {
        // The writer's scope ends before the reader opens the key, so the value has to come from
        // what was stored and not from a shared handle.
        RegKeyHolder writer(false, HKEY_CURRENT_USER, "Software\\QELM\\Prov");
        ASSERT_TRUE(writer.IsOpen());
        ASSERT_EQ(RegSetString(writer.Key(), "Namn", "Värde"), 0);
    }
    RegKeyHolder reader;
    // Reopen() answers 0 for success, whereas after the constructor the caller has to ask
    // IsOpen().
    ASSERT_EQ(reader.Reopen(true, HKEY_CURRENT_USER, "Software\\QELM\\Prov"), 0);
    char buffer[32] = {};
    // The size goes in as the buffer's capacity, so it must be set before the call.
    uint32_t size = sizeof buffer;
    ASSERT_EQ(reader.QueryValue("Namn", buffer, &size), 0);
    EXPECT_STREQ(buffer, "Värde");
    reader.CloseRegKey();
    EXPECT_FALSE(reader.IsOpen());
    SetRegistryFilesForTesting("", "");
}

} // namespace
