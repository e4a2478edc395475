// The action lists written to and read from one XML file, with fake action stores.

#include "mainwindow/ActionListFile.h"

#include "../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/NewClosing.h"
#include "mainwindow/ImportExportCommands.h"
#include "platform/gui/DialogTestDriver.h"
#include "ImportExportTestSupport.h"
#include "platform/os/Clock.h"
#include "system/MessageBox.h"
#include "system/XMLReader.h"
#include "system/XMLWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the export and import commands for the action lists against stores that write one fixed
// element per list and note what they are asked to read. The export goes through a scripted file
// chooser to a real file in the test's own folder, and the import reads that file back. The stores
// are found through the startup registry and the views are told through the host, so both are put
// in place before a command runs and taken out afterwards. The closing's modified flag and lock
// are program-wide state that the import also works with.
class CFakeActionStores : public CActionStores
{
public:
    void WriteGeneral(CPXMLWriter& w) override { w.WriteElement("Generella", "a & b", false); }
    void WriteSchedule(CPXMLWriter& w) override { w.WriteElement("Bilageatgarder", "c", false); }
    void WriteAnnualReport(CPXMLWriter& w) override { w.WriteElement("AtgarderArsredovisning", "d", false); }
    // The number handed in is kept as part of the entry: 57 is written out and another number
    // becomes "?", so one comparison of the list checks path, number and order. The result tells
    // whether the node exists, which is how a file of another kind is refused.
    bool ReadGeneral(CPXMLReader& r, const char* path, int number) override
    {
        reads.push_back(CString(path) + (number == 57 ? " 57" : " ?"));
        return r.SelectNode(CString("/") + path);
    }
    bool ReadSchedule(CPXMLReader& r) override
    {
        reads.push_back("schedule");
        return r.SelectNode("/Åtgärder/Bilageatgarder");
    }
    // Works as the general list does, but with 19 as the expected number.
    bool ReadAnnualReport(CPXMLReader& r, const char* path, int number) override
    {
        reads.push_back(CString(path) + (number == 19 ? " 19" : " ?"));
        return r.SelectNode(CString("/") + path);
    }
    std::vector<CString> reads;
};

// Counts the calls instead of keeping a flag, so a test can see that each import tells the views
// exactly once.
class CNotifyHost : public CImportExportHost
{
public:
    void NotifyAllViews() override { ++notified; }
    int notified = 0;
};

class ImportExportActionsTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        // The export writes the day's date into the root element; with the clock held at 2 October
        // 2013 the expected text savedOn='2013-10-02' holds on whatever day the test runs.
        SetClockForTesting([] {
            LocalTime now;
            now.year = 2013, now.month = 10, now.day = 2;
            return now;
        });
        ResetClosingModel();
        // The registry and the host setter are given pointers to members of this fixture, so the
        // teardown has to withdraw them before the fixture is destroyed.
        GetStartupRegistry().ReplaceService<CActionStores>(&m_stores);
        SetImportExportHost(&m_host);
        m_app = std::make_unique<CArdenoApp>();
        // The two company names differ on purpose: this one ends up in the root element, where "&"
        // must be escaped, and the closing's name goes into the proposed file name, where "/" and
        // "?" are dropped.
        m_app->m_activeData.companyName = "Bygg & Co";
        GetBokfData().m_CompanyName = "Bygg/AB?";
        m_chooser = std::make_unique<CScriptedFileChooser>();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of the setup: the chooser and the program object go
        // first, then the host and the stores, and the clock runs again last.
        m_chooser.reset();
        m_app.reset();
        SetImportExportHost(nullptr);
        GetStartupRegistry().RemoveService<CActionStores>();
        ResetClosingModel();
        SetClockForTesting(nullptr);
        TempHomeTest::TearDown();
    }

    CScriptedMessageBoxes m_boxes;
    CFakeActionStores m_stores;
    CNotifyHost m_host;
    std::unique_ptr<CArdenoApp> m_app;
    std::unique_ptr<CScriptedFileChooser> m_chooser;
};

TEST_F(ImportExportActionsTest, TheExportWritesTheThreeListsUnderOneRoot)
{
    m_chooser->answer = CString(Path("actions.mal").c_str());
    OnExportActions();
    ASSERT_EQ(m_chooser->requests.size(), 1u);
    EXPECT_FALSE(m_chooser->requests[0].open);
    EXPECT_EQ(m_chooser->requests[0].fileName, "Åtgärder_ByggAB.mal");
    EXPECT_EQ(m_chooser->requests[0].title, "Export av Åtgärder");
    EXPECT_EQ(m_chooser->requests[0].filters, SplitFileFilter("MAL-filer (*.mal)|*.mal|Alla filer (*.*)|*.*||"));
    EXPECT_EQ(m_boxes.LastText(), "Export av åtgärder är klar");

    const std::string text = ReadFile("actions.mal");
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>";
    // The next check cuts the file at 44, so this length guards that number against a change of
    // the declaration. The root follows the declaration directly, with no line break between them.
    ASSERT_EQ(declaration.size(), 44u);
    // The file is cp1252 (the declaration says ISO-8859-1): "Å" and "ä" are single bytes.
    const std::string root = "<\xC5tg\xE4rder savedBy='Tovra Ardeno' savedOn='2013-10-02' companyName='Bygg &amp; Co' "
                             "organizationalNumber='' version='133'>\r\n";
    EXPECT_EQ(text.substr(0, 44 + root.size()), declaration + root);
    const size_t general = text.find("<Generella>"), schedule = text.find("<Bilageatgarder>"),
                 report = text.find("<AtgarderArsredovisning>");
    // Only the last position needs this check. A list that is not found gives npos, the largest
    // value there is, and would then fail one of the two comparisons below.
    ASSERT_NE(report, std::string::npos);
    EXPECT_LT(general, schedule);
    EXPECT_LT(schedule, report);
    EXPECT_NE(text.find("</\xC5tg\xE4rder>"), std::string::npos);
    // A second opinion from an independent parser, which exits with 0 only for well-formed XML; a
    // bare "&" from the first list would fail here. The command xmllint has to be installed on the
    // machine.
    EXPECT_EQ(std::system(("xmllint --noout '" + Path("actions.mal") + "'").c_str()), 0);
}

TEST_F(ImportExportActionsTest, AFileThatCannotBeMadeIsReportedAndNothingElse)
{
    // The folder "missing" is never made, so the file cannot be created. Exactly one box means
    // that the message of a finished export does not follow the error.
    m_chooser->answer = CString(Path("missing/actions.mal").c_str());
    OnExportActions();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Kan ej skapa '" + m_chooser->answer + "'.");
    EXPECT_FALSE(Exists("missing/actions.mal"));
}

TEST_F(ImportExportActionsTest, TheImportReadsTheListsInOrderAndAlwaysTellsTheViews)
{
    m_chooser->answer = CString(Path("actions.mal").c_str());
    OnExportActions();
    // The export has already shown its own box. Comparing with this count shows that a successful
    // import adds none.
    const size_t shown = m_boxes.Shown().size();
    OnImportActions();
    ASSERT_EQ(m_chooser->requests.size(), 2u);
    EXPECT_TRUE(m_chooser->requests[1].open);
    EXPECT_EQ(m_chooser->requests[1].title, "Import av Åtgärder");
    const std::vector<CString> reads{"Åtgärder/Generella 57", "schedule", "Åtgärder/AtgarderArsredovisning 19"};
    EXPECT_EQ(m_stores.reads, reads);
    EXPECT_EQ(m_boxes.Shown().size(), shown);
    EXPECT_EQ(m_host.notified, 1);

    // A file of another kind: the first list is not found, the rest is not read.
    WriteFile("other.mal", "<?xml version=\"1.0\"?><Annat/>");
    m_chooser->answer = CString(Path("other.mal").c_str());
    m_stores.reads.clear();
    OnImportActions();
    // The root is "Annat", so selecting the general list fails and the import stops after one
    // entry instead of three. The views are told all the same.
    EXPECT_EQ(m_stores.reads.size(), 1u);
    EXPECT_EQ(m_boxes.LastText(), "Filen '" + m_chooser->answer + "' är inte en godkänd åtgärdsfil.");
    EXPECT_EQ(m_host.notified, 2);

    // Not XML at all.
    WriteFile("broken.mal", "<\xC5tg");
    // The text ends inside a tag, so parsing itself fails, and the user gets the same message as
    // for a file of another kind.
    m_chooser->answer = CString(Path("broken.mal").c_str());
    OnImportActions();
    EXPECT_EQ(m_boxes.LastText(), "Filen '" + m_chooser->answer + "' är inte en godkänd åtgärdsfil.");
    EXPECT_EQ(m_host.notified, 3);
}

// The imported lists are a change of the closing: the next save keeps them, and a locked
// closing asks before anything is replaced.
TEST_F(ImportExportActionsTest, AnImportIsAChangeOfTheClosingAndALockedClosingAsksFirst)
{
    CBokfData& closing = GetBokfData();
    m_chooser->answer = CString(Path("actions.mal").c_str());
    OnExportActions();
    // Cleared so that the checks below see only what the imports do to the flag.
    closing.SetModified(false);

    // A refused file changes nothing.
    WriteFile("other.mal", "<?xml version=\"1.0\"?><Annat/>");
    m_chooser->answer = CString(Path("other.mal").c_str());
    OnImportActions();
    EXPECT_FALSE(closing.IsModified());

    m_chooser->answer = CString(Path("actions.mal").c_str());
    OnImportActions();
    EXPECT_TRUE(closing.IsModified());

    // Locked: "Nej" keeps the lock and reads nothing; "Ja" unlocks and imports.
    closing.SetModified(false);
    closing.m_ClosingLocked.SetValue(1);
    m_stores.reads.clear();
    // The chooser's count is taken before the question: with the answer "Nej" it must stay the
    // same, as the user is not asked for a file that would not be read.
    const size_t requests = m_chooser->requests.size();
    m_boxes.QueueButton(2);
    OnImportActions();
    EXPECT_EQ(m_boxes.LastText(), "Bokslutet är låst. Vill du låsa upp och börja ändra?");
    EXPECT_TRUE(m_stores.reads.empty());
    EXPECT_EQ(m_chooser->requests.size(), requests);
    EXPECT_EQ(closing.m_ClosingLocked.GetValue(), 1);
    EXPECT_FALSE(closing.IsModified());

    m_boxes.QueueButton(1);
    OnImportActions();
    // All three lists are read after "Ja", the lock is gone, and the closing counts as changed.
    EXPECT_EQ(m_stores.reads.size(), 3u);
    EXPECT_EQ(closing.m_ClosingLocked.GetValue(), 0);
    EXPECT_TRUE(closing.IsModified());
}

} // namespace
