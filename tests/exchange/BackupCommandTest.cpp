// The main frame's backup, restore and delete commands on a simulation start with the
// simulation company, opened by the program's own open: the open closing is saved and closed
// first, reopened after a backup, the restored closing is opened after a restore, and a
// deleted closing is gone from the disk.

#include "exchange/Backup.h"
#include "../mainwindow/RunningProgram.h"

#include "ListBoxRows.h"
#include "SimulationProgramTest.h"
#include "app/ProgramSession.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "mainwindow/DeleteDlg.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameBackup.h"
#include "mainwindow/SimulationCompany.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "platform/gui/Messages.h"
#include "platform/os/Clock.h"
#include "print/PdfExport.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PMessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

// Runs the frame's commands for backup (33086), restore (33087) and delete (33083) against a
// closing that is already open, and judges them by the disk, the message boxes and the global
// closing state. Each test opens the closing, queues its dialog scripts and button answers, and
// then sends the command, because the command runs its dialogs before it returns. A backup made by
// one helper is the starting point for the restore. What matters throughout is whether the closing
// is open or closed when the command ends.
class BackupCommandTest : public SimulationProgramTest
{
protected:
    void BeforeStart() override
    {
        // The backup carries this text into the container. The restore test later writes "efter"
        // over it, and finding "före" again shows that the file came from the backup.
        WriteFile("sim/556677-8899/2012/Anteckning.txt", "före");
        MakeDir("backups");
    }

    // Queues one script for the company dialog and one for the path dialog, in the order in which
    // they open, and sends the command last.
    void Backup()
    {
        QueueModalScript([this](CDialog& d) {
            // Read before the click, without choosing a row first, so it tells whether the dialog
            // started with a company already chosen.
            m_okEnabled = d.GetDlgItem(1000)->IsWindowEnabled() != FALSE;
            CDialogDriver(d).Click(1000);
        });
        QueueModalScript([this](CDialog& d) {
            CDialogDriver driver(d);
            // The folder is filled in before the folder choice 9063 and OK 9012 are clicked.
            driver.SetText(9029, Path("backups").c_str());
            driver.Click(9063);
            driver.Click(9012);
        });
        Command(33086);
    }

    CScriptedMessageBoxes m_boxes;
    // Starts false, so a script that did not run fails the check as well.
    bool m_okEnabled = false;
};

// Looks for an exact text among all boxes shown so far, whatever their order. A text from an
// earlier command in the same test matches too.
bool Shown(const CScriptedMessageBoxes& boxes, const CString& text)
{
    return std::any_of(boxes.Shown().begin(), boxes.Shown().end(),
                       [&](const MessageBoxRequest& r) { return r.text == text; });
}

TEST_F(BackupCommandTest, ABackupClosesTheOpenClosingAndOpensItAgain)
{
    ASSERT_TRUE(OpenClosing()) << "the closing of the fixture does not open";
    Backup();
    // The current company is chosen when the dialog starts.
    EXPECT_TRUE(m_okEnabled);
    EXPECT_TRUE(Exists("backups/Tovra Ardeno 2013-10-02.PBU"));
    EXPECT_TRUE(Shown(m_boxes, "Säkerhetskopieringen är klar."));
    // The finished message and the container would look the same if the closing had been left
    // closed, so the open state and its folder are checked separately.
    EXPECT_TRUE(GetBokfData().m_IsOpen);
    EXPECT_EQ(GetBokfData().GetClosingFolder(), P("sim/556677-8899/2012/"));
}

TEST_F(BackupCommandTest, ARestoreBringsTheBackedUpClosingBackAndOpensIt)
{
    ASSERT_TRUE(OpenClosing()) << "the closing of the fixture does not open";
    Backup();
    // Changed after the backup, so the old text can come back only through the restore.
    WriteFile("sim/556677-8899/2012/Anteckning.txt", "efter");
    SetFileChooser([this](CFileChooserRequest& request) {
        request.path = P("backups/Tovra Ardeno 2013-10-02.PBU");
        return true;
    });
    // The backup has already shown boxes. This count is the index of the first one that belongs to
    // the restore.
    const size_t before = m_boxes.Shown().size();
    m_boxes.QueueButton(2); // Välja bokslut
    m_boxes.QueueButton(1); // restore 2012
    m_boxes.QueueButton(1); // though it exists
    Command(33087);
    // Without this box the index used for the question would lie past the end of the list.
    ASSERT_GT(m_boxes.Shown().size(), before);
    const MessageBoxRequest& question = m_boxes.Shown()[before];
    EXPECT_EQ(question.text, "Ska alla företag/bokslut från säkerhetskopian återställas eller ska bokslut kunna väljas "
                             "bort under uppackning?");
    ASSERT_EQ(question.labels.size(), 3u);
    // Answers count from 1 and labels from 0, so label 1 is the button that the queued answer 2
    // presses. In the same way, the escape answer 3 is the last of the three labels.
    EXPECT_EQ(question.labels[1], "Välja bokslut");
    EXPECT_EQ(question.escapeAnswer, 3);
    EXPECT_TRUE(Shown(m_boxes, "Återställningen av säkerhetskopian är klar. 1 bokslut har återställts."));
    EXPECT_EQ(ReadFile("sim/556677-8899/2012/Anteckning.txt"), "före");
    // The copy taken before the restore has two spaces and the time in its name, which keeps it
    // apart from the ordinary backup of the same day.
    EXPECT_TRUE(Exists("data/QELM/QELM Ardeno/SavedBeforeRestore/Tovra Ardeno  2013-10-02 14 30.PBU"));
    EXPECT_TRUE(GetBokfData().m_IsOpen);
    EXPECT_EQ(m_frame->lastClosingName, "2012");
}

// The restore closed the closing for its run; cancelled, it leaves the user where they were.
TEST_F(BackupCommandTest, CancellingTheRestoreQuestionOpensTheClosingAgain)
{
    ASSERT_TRUE(OpenClosing()) << "the closing of the fixture does not open";
    // The question as the user sees it, left with Escape.
    InstallPMessageBoxDisplay();
    // With the real display installed, the question is a modal dialog and needs a script instead
    // of a queued button.
    QueueModalScript([this](CDialog& d) {
        CDialogDriver driver(d);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/restore-question.png"));
        // What the program says after the question (the reopened closing's) goes to the
        // scripted boxes.
        SetMessageBoxDisplay(&m_boxes);
        driver.PressKey(VK_ESCAPE);
    });
    Command(33087);
    // If the script did not run, this is what puts the scripted boxes back.
    SetMessageBoxDisplay(&m_boxes);
    // Zero means that no further dialog opened without a script to answer it.
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_TRUE(GetBokfData().m_IsOpen);
    EXPECT_EQ(GetBokfData().GetClosingFolder(), P("sim/556677-8899/2012/"));
}

TEST_F(BackupCommandTest, DeletingTheOpenClosingClosesItBeforeAnyFileIsTouched)
{
    ASSERT_TRUE(OpenClosing()) << "the closing of the fixture does not open";
    // Gets one entry for each deletion call: whether the closing was still open at that moment.
    std::vector<bool> openWhileDeleting;
    CClosingDeletion deletion;
    // Reports success without deleting anything, so the program carries on to its final message
    // while the files stay on the disk.
    deletion.deleteFolderFiles = [&](const CString&) {
        openWhileDeleting.push_back(GetBokfData().m_IsOpen != 0);
        return true;
    };
    // The same function serves both hooks, so calls for the folder and for subfolders land in one
    // list.
    deletion.deleteSubfolder = deletion.deleteFolderFiles;
    SetClosingDeletionForTesting(&deletion);
    std::vector<CString> rows;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        rows = ListBoxRows(d, 9714);
        driver.Choose(9714, 0);
        // Button 1000 deletes and leaves the dialog open. Button 2 then closes it.
        driver.Click(1000);
        driver.Click(2);
    });
    m_boxes.QueueButton(1); // Ja
    Command(33083);
    // The program was given the address of a local variable, so the hook has to be taken off
    // before the test ends.
    SetClosingDeletionForTesting(nullptr);
    EXPECT_EQ(rows, (std::vector<CString>{"2012"}));
    // An empty list would also contain no "open" entry, so the number of calls is checked first.
    ASSERT_EQ(openWhileDeleting.size(), 4u);
    EXPECT_EQ(std::count(openWhileDeleting.begin(), openWhileDeleting.end(), true), 0);
    EXPECT_TRUE(Shown(m_boxes, "Bokslutet borttaget."));
}

// The real deletion: the closing's folder with everything in it is gone, its company and the
// company's other closing stay.
TEST_F(BackupCommandTest, DeletingAClosingRemovesItsFolderAndKeepsTheCompany)
{
    // Gives the company a second closing, made before anything is opened, that must survive the
    // deletion of the first.
    std::filesystem::copy(Path("sim/556677-8899/2012"), Path("sim/556677-8899/2011"),
                          std::filesystem::copy_options::recursive);
    ASSERT_TRUE(OpenClosing()) << "the simulation company's closing does not open";
    // Makes sure that there is a file in a subfolder, so the deletion has to reach below the
    // closing's top folder.
    ASSERT_TRUE(Exists("sim/556677-8899/2012/LastFileOpened/BlkData.bin"));
    const std::string other = ReadFile("sim/556677-8899/2011/bin/BlkData.bin");
    std::vector<CString> rows;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        rows = ListBoxRows(d, 9714);
        // Searched by text, so the test does not depend on the order of the rows.
        const auto at = std::find(rows.begin(), rows.end(), CString("2012"));
        ASSERT_NE(at, rows.end());
        driver.Choose(9714, static_cast<int>(at - rows.begin()));
        driver.Click(1000);
        // Read again while the dialog is still open, to see that the deleted closing has left the
        // list at once.
        rows = ListBoxRows(d, 9714);
        driver.Click(2);
    });
    m_boxes.QueueButton(1); // Ja
    Command(33083);
    EXPECT_TRUE(Shown(m_boxes, "Bokslutet borttaget.")) << m_boxes.LastText();
    EXPECT_EQ(rows, (std::vector<CString>{"2011"}));
    EXPECT_FALSE(GetBokfData().m_IsOpen);
    EXPECT_FALSE(Exists("sim/556677-8899/2012"));
    EXPECT_TRUE(Exists("sim/556677-8899/BOLAG.BIN"));
    // Compared with the content read before the deletion, so a file that was emptied or rewritten
    // is noticed as well.
    EXPECT_EQ(ReadFile("sim/556677-8899/2011/bin/BlkData.bin"), other);
}

} // namespace
