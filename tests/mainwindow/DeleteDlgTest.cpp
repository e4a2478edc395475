// Dialog 194 and the deletion of closing and company folders, with the deletion steps recorded,
// and the folder rename with its waits recorded instead of slept.

#include "mainwindow/DeleteDlg.h"

#include "app/StartupRegistry.h"
#include "app/StartupServices.h"
#include "data/BokfData.h"
#include "mainwindow/MainFrameBackup.h"

#include "../exchange/ListBoxRows.h"
#include "../platform/os/TempHome.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/Messages.h"
#include "system/MessageBox.h"
#include "ui/controls/PListHeader.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives each test a temporary data folder with one company and one closing that the dialog can
// list, plus decoys that it must leave out. Deletion steps go to m_calls instead of the disk, and
// message boxes are answered from the buttons queued in m_boxes. The hooks are installed in SetUp
// and taken out again in TearDown.
class DeleteDialogTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        MakeDir("data");
        MakeDir("data/556677-8899");
        WriteFile("data/556677-8899/BOLAG.BIN", "#BOLAG Testab\r\n#COMPANYTYPE 1\r\n");
        MakeDir("data/556677-8899/2012");
        MakeDir("data/556677-8899/2012/BIN");
        WriteFile("data/556677-8899/2012/BIN/BlkData.bin", "closing");
        MakeDir("data/556677-8899/kopior"); // no closing file: not listed
        MakeDir("data/112233-4455");         // no company file: not listed
        // Records the step with its path relative to the temporary root; the extra 1 drops the
        // slash after it. The step succeeds unless its recorded text contains m_failAt, so
        // "SIE-Lager" fails just the step on that folder.
        m_deletion.deleteFolderFiles = [this](const CString& folder) {
            m_calls.push_back("files " + std::string(folder.GetString()).substr(m_root.size() + 1));
            return m_failAt.empty() || m_calls.back().find(m_failAt) == std::string::npos;
        };
        // Recorded with the prefix "folder" instead of "files", so the expected lists also show
        // which of the two operations was asked for.
        m_deletion.deleteSubfolder = [this](const CString& folder) {
            m_calls.push_back("folder " + std::string(folder.GetString()).substr(m_root.size() + 1));
            return m_failAt.empty() || m_calls.back().find(m_failAt) == std::string::npos;
        };
        SetClosingDeletionForTesting(&m_deletion);
    }
    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, and a wait hook may hold
        // references to a test's locals, so both must be gone before another test runs.
        SetClosingDeletionForTesting(nullptr);
        SetClosingWaitForTesting(nullptr);
        ClearModalScripts();
        TakeUnscriptedModalCount();
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }
    CString P(const std::string& rel) const { return CString(Path(rel).c_str()); }

    CScriptedMessageBoxes m_boxes;
    CClosingDeletion m_deletion;
    std::vector<std::string> m_calls;
    // Text that makes a step fail when found in its record; while empty, every step succeeds.
    std::string m_failAt;
};

TEST_F(DeleteDialogTest, TheClosingVariantListsClosingsAndDeletesTheChosenOneStepByStep)
{
    std::vector<CString> rows;
    CString label;
    bool enabledBefore = true, enabledAfter = false;
    // DoModal does not return until the dialog closes, so the script is queued beforehand and
    // copies what it sees into the locals, which are checked afterwards.
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        rows = ListBoxRows(d, 9714);
        label = driver.Text(2651);
        // Read before and after a row is chosen, since the delete button may only be usable with a
        // closing selected.
        enabledBefore = d.GetDlgItem(1000)->IsWindowEnabled() != FALSE;
        driver.Choose(9714, 0);
        enabledAfter = d.GetDlgItem(1000)->IsWindowEnabled() != FALSE;
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/delete-closing.png"));
        // This click brings up the question, which takes the button queued below; the click on 2
        // then closes the dialog.
        driver.Click(1000);
        driver.Click(2);
    });
    m_boxes.QueueButton(1); // Ja
    CDeleteDlg dialog;
    dialog.folder = P("data/556677-8899/");
    dialog.DoModal();

    EXPECT_EQ(rows, (std::vector<CString>{"2012"}));
    EXPECT_EQ(label, "&Bokslut tillhörande Testab");
    EXPECT_FALSE(enabledBefore);
    EXPECT_TRUE(enabledAfter);
    ASSERT_GE(m_boxes.Shown().size(), 2u);
    const MessageBoxRequest& question = m_boxes.Shown()[0];
    EXPECT_EQ(question.text, "Ska bokslutet '2012' tas bort?");
    ASSERT_EQ(question.labels.size(), 2u);
    EXPECT_EQ(question.labels[0], "Ja");
    EXPECT_EQ(question.labels[1], "Avbryt");
    // Button 2 is Avbryt, so neither the default button nor Escape can delete the closing.
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(question.escapeAnswer, 2);
    // The order matters as well as the content: BIN is emptied first and the closing's own folder
    // comes last.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"files data/556677-8899/2012/BIN", "folder data/556677-8899/2012/LastFileOpened",
                                                 "files data/556677-8899/2012/SIE-Lager", "files data/556677-8899/2012/"}));
    EXPECT_EQ(m_boxes.Shown()[1].text, "Bokslutet borttaget.");
}

TEST_F(DeleteDialogTest, AFailedDeletionIsReportedWithItsPathAndAnswersFalse)
{
    // SIE-Lager is the third of the four steps, so two steps succeed before the failure and the
    // last one must not run.
    m_failAt = "SIE-Lager";
    m_boxes.QueueButton(1);
    EXPECT_FALSE(DeleteClosingOrCompany(P("data/556677-8899/2012/"), true));
    // The question and the error; a box saying that the closing was removed would make it three.
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[1].text, "Kan inte ta bort filen '" + P("data/556677-8899/2012/SIE-Lager") + "'.");
    // The steps after the failed one are not taken.
    EXPECT_EQ(m_calls.size(), 3u);

    // Avbryt deletes nothing.
    m_calls.clear();
    // The answer is given before any step runs, so the failure text still set in m_failAt plays no
    // part here.
    m_boxes.QueueButton(2);
    EXPECT_FALSE(DeleteClosingOrCompany(P("data/556677-8899/"), false));
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(m_boxes.LastText(), "Ska företaget '556677-8899' tas bort?");
}

TEST_F(DeleteDialogTest, TheCompanyVariantListsCompaniesUnderItsHeaderAndRemovesTheWholeFolder)
{
    std::vector<CString> rows;
    CString label;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        rows = ListBoxRows(d, 9714);
        label = driver.Text(2651);
        driver.Choose(9714, 0);
        driver.Click(1000);
        driver.Click(2);
    });
    m_boxes.QueueButton(1);
    CDeleteDlg dialog;
    dialog.closingMode = false;
    dialog.folder = P("data/");
    dialog.DoModal();
    // A row holds the name from BOLAG.BIN and the folder's number, parted by a tab to fill the two
    // columns under the header.
    EXPECT_EQ(rows, (std::vector<CString>{"Testab\t556677-8899"}));
    EXPECT_EQ(label, "&Företag:");
    ASSERT_NE(dialog.list.GetHeader(), nullptr);
    EXPECT_EQ(dialog.list.GetHeader()->GetColumn(0)->title, "Företagsnamn");
    EXPECT_EQ(dialog.list.GetHeader()->GetColumn(1)->title, "Org nr");
    // A company goes in one step on its whole folder, unlike a closing, which is taken apart in
    // four.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"folder data/556677-8899/"}));
    EXPECT_EQ(m_boxes.LastText(), "Företaget borttaget.");
}

TEST_F(DeleteDialogTest, TheRenameWaitsInformsOnceAndThenAsksUntilCancelled)
{
    std::vector<int> waits;
    // The hook takes the place of the real waiting, so the test can check the lengths in
    // milliseconds without spending over ten seconds on them.
    SetClosingWaitForTesting([&](int ms) { waits.push_back(ms); });
    MakeDir("new");
    EXPECT_TRUE(RenameClosingFolder(P("new/"), P("data/556677-8899/2013")));
    // A rename that succeeds costs one wait of 1000 and shows no box.
    EXPECT_EQ(waits, (std::vector<int>{1000}));
    EXPECT_TRUE(m_boxes.Shown().empty());

    waits.clear();
    m_boxes.QueueButton(1); // the information
    m_boxes.QueueButton(1); // Pröva igen
    m_boxes.QueueButton(2); // Avbryt
    // The source folder was never made, so the rename cannot succeed however often it is tried;
    // error code 2 in the text is the system's "no such file or directory". The three queued
    // answers serve the information, the first question and its repeat, and Avbryt ends the loop
    // with false.
    EXPECT_FALSE(RenameClosingFolder(P("missing/"), P("data/556677-8899/2014")));
    EXPECT_EQ(waits, (std::vector<int>{1000, 10000, 1000, 1000}));
    ASSERT_EQ(m_boxes.Shown().size(), 3u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Skapar bokslutet i katalogen " + P("data/556677-8899/2014") + ".");
    EXPECT_EQ(m_boxes.Shown()[1].text, "Kan inte döpa om katalog till angivet namn (felkod 2). Namnet måste vara ett "
                                       "tillåtet katalognamn. Försök igen?");
    EXPECT_EQ(m_boxes.Shown()[1].labels.size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[2].text, m_boxes.Shown()[1].text);
}

// Stands in for the report service: a test sets hasDocument and filing to steer the command and
// reads from deleted which paths it was called with, in order.
class CFakeAnnualReport : public CAnnualReportDeletion
{
public:
    bool HasReportDocument() override { return hasDocument; }
    int GetElectronicFilingSetting() override { return filing; }
    void DeleteAnnualReportDocument(const CString& path) override { deleted.push_back(path); }
    bool hasDocument = true;
    int filing = 0;
    std::vector<CString> deleted;
};

TEST_F(DeleteDialogTest, TheAnnualReportIsDeletedAfterItsQuestionAndOnlyWhenThereIsOne)
{
    RegisterClosingManagementCommands();
    CFakeAnnualReport report;
    // The command reaches the report through the registry, so the fake has to be in place before
    // the command runs.
    GetStartupRegistry().ReplaceService<CAnnualReportDeletion>(&report);
    GetBokfData().m_IsOpen = 1;
    const CStartupRegistry::CommandHandler* command = GetStartupRegistry().FindCommand(33123);
    ASSERT_NE(command, nullptr);

    // Avbryt comes first, while nothing has been deleted, so an empty list proves that the refusal
    // was obeyed.
    m_boxes.QueueButton(2); // Avbryt
    (*command)();
    EXPECT_TRUE(report.deleted.empty());
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Hela årsredovisningen kommer att tas bort. Fortsätt ändå?");
    EXPECT_EQ(m_boxes.Shown()[0].defaultButton, 2);

    m_boxes.QueueButton(1); // OK
    (*command)();
    EXPECT_EQ(report.deleted, (std::vector<CString>{""}));

    // Filed electronically: the report is kept as an RTF file in "Dokument" first.
    report.filing = 1;
    m_boxes.QueueButton(1);
    (*command)();
    // The list still holds the entry from the run before, so the new path is at index 1.
    ASSERT_EQ(report.deleted.size(), 2u);
    // Find gives -1 when the text is absent. Only the start of the file name is checked here, and
    // the box must then quote the same full path that the service was given.
    EXPECT_NE(report.deleted[1].Find("Dokument/Årsredovisning "), -1);
    EXPECT_NE(m_boxes.LastText().Find("Programmet sparar automatiskt Årsredovisningen som en rtf-fil på sökvägen '" +
                                      report.deleted[1] + "'"),
              -1);

    // Without a report document the command does nothing.
    report.hasDocument = false;
    // No answer is queued for this run; the count must stay the same because the question itself
    // is left out.
    const size_t shown = m_boxes.Shown().size();
    (*command)();
    EXPECT_EQ(m_boxes.Shown().size(), shown);
    // The registry and the closing data outlive this test while the fake report does not, so both
    // are put back before it ends.
    GetStartupRegistry().Reset();
    GetBokfData().m_IsOpen = 0;
}

// Keeps the page numbers asked for and creates no navigator, so a command can be run without the
// main frame.
class CRecordingNavigator : public CNavigatorStarter
{
public:
    void CreateNavigator(CAppMainFrame&, bool) override {}
    void ShowPage(int page) override { pages.push_back(page); }
    std::vector<int> pages;
};

TEST_F(DeleteDialogTest, LockingShowsTheFinishingPage)
{
    RegisterClosingManagementCommands();
    CRecordingNavigator navigator;
    GetStartupRegistry().ReplaceService<CNavigatorStarter>(&navigator);
    const CStartupRegistry::CommandHandler* command = GetStartupRegistry().FindCommand(33043);
    ASSERT_NE(command, nullptr);
    (*command)();
    // Comparing the whole list also catches a page shown twice or another page shown on the way.
    EXPECT_EQ(navigator.pages, (std::vector<int>{14003}));
    GetStartupRegistry().Reset();
}

} // namespace
