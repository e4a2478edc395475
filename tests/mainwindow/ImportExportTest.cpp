// The import and export commands of the main window: the annual report as RTF, the own
// annual-report template, the ledger program's version check and the searches of a new closing.

#include "mainwindow/ImportExportCommands.h"

#include "../platform/os/TempHome.h"
#include "app/AppSettings.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/NewClosing.h"
#include "mainwindow/SieExport.h"
#include "platform/gui/DialogTestDriver.h"
#include "ImportExportTestSupport.h"
#include "print/FontNameCollection.h"
#include "report/ReportCtrl.h"
#include "report/RepTabell.h"
#include "report/ReportDoc.h"
#include "system/MessageBox.h"
#include "system/Path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads the bytes in binary mode, so line ends reach the checks as written. A file that cannot be
// opened gives an empty string, on which a search for text finds nothing.
std::string ReadAll(const CString& path)
{
    std::ifstream in(path.GetString(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the commands without a user: m_boxes takes the message boxes and m_chooser the file
// dialogs, while the base class supplies the temporary home. The report control and the chooser
// are reached through global hooks, so whatever a test installs there has to be taken out again in
// TearDown.
class ImportExportTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // A failed ASSERT leaves SetUp at once and the test body is skipped, but TearDown still
        // runs. It then meets an empty m_chooser, whose reset does nothing.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetClosingModel();
        m_chooser = std::make_unique<CScriptedFileChooser>();
    }
    void TearDown() override
    {
        // Destroying the chooser also uninstalls its handler, which captures the chooser's
        // address. The global report pointer has to go here too, because m_ctrl is a member and
        // dies with the fixture soon after.
        m_chooser.reset();
        SetFontFamilyLister(nullptr);
        SetReportCtrl(nullptr);
        ResetClosingModel();
        TempHomeTest::TearDown();
    }
    // A report of one document whose text differs by language.
    void UseReport()
    {
        auto doc = std::make_unique<CReportDoc>("Årsredovisning");
        auto heading = std::make_unique<CReportRub>("Förvaltningsberättelse");
        heading->SetSwedishText("Förvaltningsberättelse");
        heading->SetEnglishText("Directors report");
        heading->m_level = 1;
        heading->m_documentId = "S2000";
        heading->m_pageBreak = 1;
        // The alternative has to be chosen before the text is added: the text goes into the chosen
        // alternative, which is fetched below and dereferenced without a check.
        heading->SetChosenAlternative(std::make_unique<CReportAlt>("Standard"));
        auto text = std::make_unique<CRepText>();
        text->m_swedishText = "Bolaget bedriver handel.";
        text->m_englishText = "The company is a trader.";
        heading->GetChosenAlternativeIfAny()->AddItem(std::move(text));
        doc->AppendHeading(std::move(heading));
        // Ownership of the document passes to m_ctrl, while the global hook gets only the address
        // of m_ctrl.
        m_ctrl.SetDataDocument(std::move(doc));
        SetReportCtrl(&m_ctrl);
    }
    // Sets both halves of the combination for which the template commands refuse to work. The K3
    // template test sets the framework alone and is let through.
    static void MakeK2AnnualClosing()
    {
        GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
        GetBokfData().m_Framework = FRAMEWORK_K2;
    }

    CScriptedMessageBoxes m_boxes;
    CReportCtrl m_ctrl;
    // Held by pointer so that it can be made after the GUI has started and destroyed before the
    // base class cleans up.
    std::unique_ptr<CScriptedFileChooser> m_chooser;
};

// ---- the annual report as RTF --------------------------------------------------------------------

TEST_F(ImportExportTest, WithoutAReportTheRtfExportSaysSo)
{
    // The start value shows that the export replaces the text it is given: the expected message
    // has no leading x.
    CString error = "x";
    EXPECT_FALSE(ExportAnnualReportRtf(CString(Path("a.rtf").c_str()), error, true, true));
    EXPECT_EQ(error, "Årsredovisningshandlingarna har inte skapats i detta företag ännu.");
    EXPECT_FALSE(Exists("a.rtf"));
}

TEST_F(ImportExportTest, TheRtfExportListsTheInstalledFontsWithThePreferredDefault)
{
    UseReport();
    // Three families give three font table entries, numbered f0 to f2, whatever fonts the machine
    // running the test has.
    SetFontFamilyLister([] { return std::vector<CString>{"Courier", "Times", "Helvetica"}; });
    const CString path = CString(Path("a.rtf").c_str());
    CString error;
    ASSERT_TRUE(ExportAnnualReportRtf(path, error, true, true));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_EQ(m_boxes.LastText(), "Export av årsredovisningshandlingar är klar.");
    const std::string text = ReadAll(path);
    // The opening brace restricts the match to entries of the font table; a switch to a font
    // within the text has no brace directly before it.
    for (const char* entry : {"{\\f0", "{\\f1", "{\\f2"})
        EXPECT_NE(text.find(entry), std::string::npos) << entry;
    EXPECT_LT(text.find("Courier"), text.find("Helvetica"));
    // The report's own face is not installed: its text is written in the default font.
    EXPECT_NE(text.find("\\f2", text.find("{\\f2") + 4), std::string::npos) << text;

    // No done message when not asked for; a file that cannot be made is reported.
    const size_t shown = m_boxes.Shown().size();
    // The third argument is now false. Comparing the number of boxes proves the silence, since
    // LastText would still hold the message of the first export.
    ASSERT_TRUE(ExportAnnualReportRtf(path, error, false, true));
    EXPECT_EQ(m_boxes.Shown().size(), shown);
    const CString missing = CString(Path("none/a.rtf").c_str());
    EXPECT_FALSE(ExportAnnualReportRtf(missing, error, true, true));
    EXPECT_EQ(m_boxes.LastText(), "Kan ej skapa '" + missing + "'.");
}

TEST_F(ImportExportTest, TheTwoRtfCommandsProposeTheirFilesInTheDocumentFolder)
{
    UseReport();
    m_chooser->answer = CString(Path("sv.rtf").c_str());
    OnExportAnnualReport(true);
    // The chooser keeps its answer until it is changed, so without a new path the second export
    // would be written over sv.rtf.
    m_chooser->answer = CString(Path("en.rtf").c_str());
    OnExportAnnualReport(false);
    ASSERT_EQ(m_chooser->requests.size(), 2u);
    CString folder = GetDataRootFolder();
    AddBackslash(folder);
    folder += "Dokument/";
    EXPECT_TRUE(FolderExists(folder));
    EXPECT_EQ(m_chooser->requests[0].initialFolder, folder);
    EXPECT_EQ(m_chooser->requests[0].fileName, "Årsredovisning.rtf");
    EXPECT_EQ(m_chooser->requests[0].title, "Export av årsredovisningshandlingar");
    EXPECT_EQ(m_chooser->requests[1].fileName, "Årsredovisning engelsk.rtf");
    EXPECT_EQ(m_chooser->requests[1].title, "Export av engelska årsredovisningshandlingar");
    EXPECT_EQ(m_chooser->requests[1].filters, SplitFileFilter("RTF-filer (*.rtf)|*.rtf|Alla filer (*.*)|*.*||"));
    EXPECT_NE(ReadFile("sv.rtf").find("Bolaget bedriver handel."), std::string::npos);
    const std::string english = ReadFile("en.rtf");
    EXPECT_NE(english.find("The company is a trader."), std::string::npos) << english;
    // Finding the English sentence is not enough: this also rules out a file that holds both
    // languages.
    EXPECT_EQ(english.find("Bolaget"), std::string::npos);
}

// ---- the own annual-report template -----------------------------------------------------------------

TEST_F(ImportExportTest, TheOwnTemplateIsNamedAfterTheRuleFramework)
{
    const std::pair<int, const char*> cases[] = {{FRAMEWORK_K2, "K2ArDok.usr"}, {FRAMEWORK_K3, "K3ArDok.usr"},
                                                 {FRAMEWORK_NONE, "ArDok.usr"}};
    // The name follows from the framework alone, so no report is set up. Without a framework the
    // name simply has no prefix.
    for (const auto& [framework, name] : cases) {
        GetBokfData().m_Framework = framework;
        EXPECT_EQ(GetOwnTemplateFileName(), name);
    }
}

TEST_F(ImportExportTest, TheOwnTemplateCommandsAreRefusedForAK2AnnualClosing)
{
    // With a report in place, a refusal below cannot come from the missing-report check.
    UseReport();
    MakeK2AnnualClosing();
    // A usable answer is ready, so a command that wrongly got as far as the chooser would leave a
    // request and, for the export, could leave the file checked for at the end.
    m_chooser->answer = CString(Path("t.usr").c_str());
    OnImportReportTemplate();
    EXPECT_TRUE(m_chooser->requests.empty());
    // The import refuses without a word and only the export explains itself, so this check has to
    // stand before the export runs.
    EXPECT_TRUE(m_boxes.Shown().empty());
    OnExportReportTemplate();
    EXPECT_TRUE(m_chooser->requests.empty());
    EXPECT_EQ(m_boxes.LastText(), "Kan ej exportera årsredovisningsmall när elektronisk inlämning används.");
    EXPECT_FALSE(Exists("t.usr"));
}

TEST_F(ImportExportTest, TheOwnTemplateExportAsksThenWritesTheFile)
{
    GetBokfData().m_Framework = FRAMEWORK_K3;
    // No report exists yet, so the command stops with this message and never asks its question.
    OnExportReportTemplate();
    EXPECT_EQ(m_boxes.LastText(), "Årsredovisningshandlingarna har inte skapats i detta företag ännu.");
    UseReport();
    // The button is queued before the command runs, because the box is answered while the command
    // is still inside it.
    m_boxes.QueueButton(2); // Avbryt
    OnExportReportTemplate();
    EXPECT_TRUE(m_chooser->requests.empty());
    m_chooser->answer = CString(Path("t.usr").c_str());
    m_boxes.QueueButton(1); // Fortsätt...
    OnExportReportTemplate();
    // The requests add up over the whole test. One in total means that neither the missing report
    // nor the cancelled question opened the chooser.
    ASSERT_EQ(m_chooser->requests.size(), 1u);
    EXPECT_EQ(m_chooser->requests[0].fileName, "K3ArDok.usr");
    EXPECT_EQ(m_chooser->requests[0].title, "Export av årsredovisningsmall");
    EXPECT_EQ(m_boxes.LastText(), "Export av fil klar.");
    EXPECT_TRUE(Exists("t.usr"));
}

// ---- the ledger program's version ---------------------------------------------------------------------

class CFakeLedgerImport : public CLedgerImport
{
public:
    bool AskLedgers(bool&, bool&) override { return false; }
    bool SelectAccountingProgram() override { return false; }
    bool FetchFromMorvel(CString&) override { return false; }
    bool StartPellor() override { return false; }
    bool FetchFromPellor(CString&) override { return false; }
    bool IsReplacedOnLedgerImport(CBlkData&) override { return false; }
    // Answers from the public fields, so the test can change the version between calls without
    // registering a new service. The fetch, start and selection methods merely complete the
    // interface and answer false.
    bool GetPellorVersion(CString& v, int& p) override
    {
        v = version;
        p = variant;
        return found;
    }
    bool IsMorvelInstalled() override { return true; }
    CString version;
    int variant = 0;
    bool found = true;
};

TEST_F(ImportExportTest, TheLedgerImportNeedsVersion44OfTheAccountingProgram)
{
    const CString tooOld = "Funktionen kund- och levreskontra från Tovra Pellor kräver version 4.4 eller senare av Tovra Pellor.";
    // Without the program nothing is found: the version warning.
    EXPECT_FALSE(CheckPellorVersion());
    EXPECT_EQ(m_boxes.LastText(), tooOld);

    CFakeLedgerImport fake;
    // The registry is given the address of a local object, so the service has to be removed before
    // the function ends. The checks in between are EXPECTs, which do not leave the function, so
    // the removal is reached even after a failed row.
    GetStartupRegistry().ReplaceService<CLedgerImport>(&fake);
    struct Case
    {
        const char* version;
        int variant;
        bool ok;
        CString message;
    };
    // The row 4.10.2 demands that the parts are compared as numbers: as text or as a decimal
    // fraction, 4.10 would come before 4.4 and be refused. An empty version counts as too old. The
    // last row has a sufficient version and is refused for its variant, with a message of its own.
    const Case cases[] = {
        {"4.4", 0, true, ""},         {"4.10.2", 0, true, ""}, {"5.0", 0, true, ""},
        {"4.3.9", 0, false, tooOld},  {"3.9", 0, false, tooOld}, {"", 0, false, tooOld},
        {"6.1", 5, false, "Funktionen import av kund- och levreskontra från Tovra Pellor stöds inte av Tovra Pellor 200."},
    };
    for (const Case& c : cases) {
        fake.version = c.version;
        fake.variant = c.variant;
        const size_t shown = m_boxes.Shown().size();
        EXPECT_EQ(CheckPellorVersion(), c.ok) << c.version;
        if (c.ok)
            EXPECT_EQ(m_boxes.Shown().size(), shown) << c.version;
        else
            EXPECT_EQ(m_boxes.LastText(), c.message) << c.version;
    }
    GetStartupRegistry().RemoveService<CLedgerImport>();
}

// ---- the searches of a new closing -------------------------------------------------------------------

class FindImportFilesTest : public ImportExportTest
{
protected:
    // Writes just the header lines of a SIE file. The last day is fixed at 20121231, so firstDay
    // decides the match: 20120101 gives the year searched for, while 20110101 gives a span of two
    // years that does not fit. The name is appended directly, so the folder has to end with a
    // separator.
    void WriteSie(const char* name, const char* firstDay)
    {
        std::ofstream(std::string(GetSieFolder(true).GetString()) + name, std::ios::binary)
            << "#FLAGGA 0\r\n#SIETYP 4\r\n#RAR 0 " << firstDay << " 20121231\r\n";
    }
    // One byte is enough, because the search judges a mapping table by the dates in its file name.
    void WriteMapping(const char* name)
    {
        std::ofstream(std::string(GetSieFolder(true).GetString()) + name, std::ios::binary) << "x";
    }
    // Searches for the calendar year 2012 and leaves the results in the fixture's members, where
    // they stay until the next search.
    void Find()
    {
        CPDate start, end;
        start.SetDate(2012, 1, 1);
        end.SetDate(2012, 12, 31);
        FindImportFilesForYear(sie, mapping, several, start, end);
    }
    CString sie, mapping;
    bool several = false;
};

TEST_F(FindImportFilesTest, TheLastSieFileOfTheYearWinsWhileNoMappingTableWasFound)
{
    WriteSie("x1.se", "20120101");
    // The upper-case extension has to be accepted as well, and the result keeps the spelling of
    // the file on disk.
    WriteSie("x2.SE", "20120101");
    WriteSie("x3.se", "20110101");
    WriteMapping("Kopplingstabell_20110101_20111231.IKT"); // another year
    Find();
    EXPECT_EQ(sie, "x2.SE");
    EXPECT_TRUE(several);
    EXPECT_TRUE(mapping.IsEmpty());
}

TEST_F(FindImportFilesTest, AMappingTableFoundFirstKeepsTheFirstSieFile)
{
    WriteSie("x1.se", "20120101");
    WriteSie("x2.se", "20120101");
    // Both dates in the name equal the year searched for, unlike in the test above. The SIE files
    // are alike in the two tests, so the table is what changes the winner from x2 to x1.
    WriteMapping("Kopplingstabell_20120101_20121231.ikt");
    Find();
    EXPECT_EQ(sie, "x1.se");
    EXPECT_TRUE(several);
    EXPECT_EQ(mapping, "Kopplingstabell_20120101_20121231.ikt");
}

TEST_F(FindImportFilesTest, OneSieFileAndNoValidDatesFindWhatTheyShould)
{
    WriteSie("x1.se", "20120101");
    WriteMapping("Kopplingstabell_2012.IKT"); // too short to hold dates
    Find();
    EXPECT_EQ(sie, "x1.se");
    EXPECT_FALSE(several);
    EXPECT_TRUE(mapping.IsEmpty());
    // These dates are never set. At this point sie still holds x1.se from the search above, so the
    // empty result shows that a search clears what an earlier one left.
    CPDate blank;
    FindImportFilesForYear(sie, mapping, several, blank, blank);
    EXPECT_TRUE(sie.IsEmpty());
}

// Stands in for the grid and notes the calls made on it. The code under test gets its grid from
// the factory and owns it, so whatever the test reads afterwards is kept outside the object: the
// log by reference, the years and the chart code as statics.
class CFakeMappingGrid : public CMappingGrid
{
public:
    explicit CFakeMappingGrid(std::vector<std::string>& log) : m_log(log) {}
    void InitFromChart() override { m_log.push_back("init"); }
    void SetCompany(const CString& name, const CString&) override { m_log.push_back("company " + std::string(name)); }
    // The year goes into its own list and not into the log, so the log stays the same however many
    // years a search tries.
    void SetDates(const CPDate& start, const CPDate&) override { years.push_back(start.GetYear()); m_year = start.GetYear(); }
    // Builds the name from the year of the latest SetDates call, so the dates have to be set
    // before the name is asked for. After 2009 it gives Kopplingstabell_2009.IKT.
    CString GetMappingTableFileName() override { return StrFormatYear(); }
    bool LoadTable(const CString& path) override
    {
        m_log.push_back("load " + std::string(GetFileNameOfPath(path)));
        return true;
    }
    int GetTableChartCode() override { return code; }
    void FillFromTable() override { m_log.push_back("fill"); }
    void ApplyToChart(int argument) override { m_log.push_back("apply " + std::to_string(argument)); }
    void RecordMappingTable(const CString& path) override { m_log.push_back("record " + std::string(GetFileNameOfPath(path))); }

    // Statics outlive each test, so ApplyMappingTest sets both back in its SetUp.
    static inline std::vector<int> years;
    static inline int code = 2;

private:
    CString StrFormatYear() const
    {
        CString name;
        name.Format("Kopplingstabell_%d.IKT", m_year);
        return name;
    }
    // Refers to the log owned by CFakeMappingTables, which has to outlive every grid it creates.
    std::vector<std::string>& m_log;
    int m_year = 0;
};

class CFakeMappingTables : public CMappingTables
{
public:
    // Each call makes a new grid that belongs to the caller, and all of them write to the one log.
    std::unique_ptr<CMappingGrid> CreateGrid() override { return std::make_unique<CFakeMappingGrid>(log); }
    std::vector<std::string> log;
};

class ApplyMappingTest : public ImportExportTest
{
protected:
    void SetUp() override
    {
        ImportExportTest::SetUp();
        GetStartupRegistry().ReplaceService<CMappingTables>(&m_tables);
        CFakeMappingGrid::years.clear();
        CFakeMappingGrid::code = 2;
        // The new closing year is 2013 and the year before it 2012, so a search starts at 2013.
        m_guide = {"Testab", "556000-0000", "2013-01-01", "2013-12-31", "2012-01-01", "2012-12-31"};
    }
    void TearDown() override
    {
        // The registry holds the address of m_tables, which is destroyed with the fixture, so the
        // service is taken out first.
        GetStartupRegistry().RemoveService<CMappingTables>();
        ImportExportTest::TearDown();
    }
    // Puts the file in the common data folder, under the name the fake grid builds for the same
    // year. The content does not matter, because the fake's LoadTable never opens the file.
    void WriteTable(int year)
    {
        CString folder = GetCommonDataFolder();
        AddBackslash(folder);
        std::ofstream(std::string(folder.GetString()) + "Kopplingstabell_" + std::to_string(year) + ".IKT") << "x";
    }
    CFakeMappingTables m_tables;
    CStartGuideYears m_guide;
};

TEST_F(ApplyMappingTest, TheSearchGoesBackNoFurtherThan1996)
{
    ApplyEarlierMappingTable("EUBAS", m_guide, false, 1);
    // Stops the test here if no year was tried, since front and back on an empty vector are
    // undefined.
    ASSERT_FALSE(CFakeMappingGrid::years.empty());
    EXPECT_EQ(CFakeMappingGrid::years.front(), 2013);
    EXPECT_EQ(CFakeMappingGrid::years[1], 2012);
    EXPECT_EQ(CFakeMappingGrid::years.back(), 1996);
    // Both ends count: 2013 down to 1996 is 18 years, each tried once. No table exists, so the log
    // holds the preparation and no load.
    EXPECT_EQ(CFakeMappingGrid::years.size(), 2013u - 1996u + 1u);
    const std::vector<std::string> log{"init", "company Testab"};
    EXPECT_EQ(m_tables.log, log);
}

TEST_F(ApplyMappingTest, AnEarlierTableOfTheSameChartIsApplied)
{
    WriteTable(2009);
    // The years 2013 to 2010 have no file, so the search goes on to 2009 and stops there. The 7 is
    // handed on unchanged and comes back in the log as "apply 7".
    ApplyEarlierMappingTable("EUBAS", m_guide, false, 7);
    EXPECT_EQ(CFakeMappingGrid::years.back(), 2009);
    const std::vector<std::string> log{"init", "company Testab", "load Kopplingstabell_2009.IKT", "fill", "apply 7",
                                       "record Kopplingstabell_2009.IKT"};
    EXPECT_EQ(m_tables.log, log);

    // Another chart type: loaded, but nothing applied or recorded; read-only: only recorded.
    m_tables.log.clear();
    // The fake still answers chart code 2, which fits EUBAS but not BAS95. With load as the last
    // entry, neither fill, apply nor record can have followed.
    ApplyEarlierMappingTable("BAS95", m_guide, false, 7);
    EXPECT_EQ(m_tables.log.back(), "load Kopplingstabell_2009.IKT");
    m_tables.log.clear();
    // The new table belongs to the first year tried, so the search ends before it reaches the 2009
    // table, which still exists.
    WriteTable(2013);
    ApplyEarlierMappingTable("EUBAS", m_guide, true, 7);
    // Compared with the run for EUBAS above, init, fill and apply are missing: the chart is
    // neither read into the grid nor changed.
    const std::vector<std::string> readOnly{"company Testab", "load Kopplingstabell_2013.IKT",
                                            "record Kopplingstabell_2013.IKT"};
    EXPECT_EQ(m_tables.log, readOnly);
}

// ---- registration --------------------------------------------------------------------------------

class CCountingWatch : public CWatchActivity
{
public:
    void ShowWatchActivity() override { ++shown; }
    int shown = 0;
};

TEST(ImportExportRegistrationTest, CommandsWhoseServiceIsMissingStayUnhandled)
{
    CStartupRegistry& registry = GetStartupRegistry();
    // Starts from an empty registry, so services left by other tests cannot make a command appear.
    registry.Reset();
    RegisterImportExportCommands();
    for (UINT id : {33124u, 33131u, 33092u, 33093u, 33076u, 33153u, 33088u})
        EXPECT_EQ(registry.FindCommand(id), nullptr) << id;
    // These commands are registered even though the registry holds no service at all.
    for (UINT id : {33034u, 33049u, 33036u, 33035u, 33096u, 33066u})
        EXPECT_NE(registry.FindCommand(id), nullptr) << id;

    CCountingWatch watch;
    registry.ReplaceService<CWatchActivity>(&watch);
    // Registration runs again now that the service exists, and this time the watch command, 33088,
    // is found.
    RegisterImportExportCommands();
    const auto* command = registry.FindCommand(33088);
    ASSERT_NE(command, nullptr);
    (*command)();
    EXPECT_EQ(watch.shown, 1);
    // Drops the registry's pointer to the local watch object before that object goes out of scope.
    registry.Reset();
}

} // namespace
