// Dialog 204: its texts by mode, the OK rule and the folder chooser's start folder.

#include "mainwindow/BackupPathDlg.h"

#include "../platform/os/TempHome.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "platform/gui/Messages.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

namespace {

// Shared by the chooser function below and the test bodies. Nothing resets them between tests, so
// a test that browses must set the answer before its dialog runs.
CString g_chooserStart;
CString g_chooserAnswer;

// Answers at once with the prepared folder and reports success, so browsing opens no real chooser
// that would wait for a user. The start folder it was offered is kept for the test to check.
bool RecordingFolderChooser(CWnd*, const CString&, const CString& initial, CString& chosen)
{
    g_chooserStart = initial;
    chosen = g_chooserAnswer;
    return true;
}

class BackupPathDialogTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        // The installed chooser outlives the test, so the former one is kept here and put back in
        // TearDown.
        m_previous = SetFolderChooser(RecordingFolderChooser);
    }
    void TearDown() override
    {
        SetFolderChooser(m_previous);
        ClearModalScripts();
        TakeUnscriptedModalCount();
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }
    FolderChooser m_previous = nullptr;
};

TEST_F(BackupPathDialogTest, TheTextsFollowTheModeAndTheDisk)
{
    struct Case
    {
        bool backup;
        bool receive;
        int disk;
        const char* caption;
        const char* text;
    };
    // The number goes into the text as it stands (2 gives "diskett 2"), while -1 when restoring
    // asks for the last diskette, "sista diskett", instead of a numbered one.
    const Case cases[] = {
        {true, false, 2, "Säkerhetskopiering", "Sätt i diskett 2 eller ange en sökväg där säkerhetskopian ska lagras:"},
        {false, false, -1, "Återställning av säkerhetskopia",
         "Sätt i säkerhetskopians sista diskett eller ange en sökväg där säkerhetskopian finns lagrad."},
        {false, true, 3, "Ta emot från säkerhetskopia",
         "Sätt i säkerhetskopians diskett 3 eller ange en sökväg där säkerhetskopian finns lagrad."},
    };
    for (const Case& c : cases) {
        CString caption, text;
        // Queued ahead of DoModal, which returns only once the dialog is closed. The script
        // therefore copies the texts out while the window exists, and its click on button 2 lets
        // the loop go on.
        QueueModalScript([&](CDialog& d) {
            d.GetWindowText(caption);
            text = CDialogDriver(d).Text(2706);
            CDialogDriver(d).Click(2);
        });
        CBackupPathDlg dialog;
        dialog.backupMode = c.backup;
        dialog.receiveMode = c.receive;
        dialog.diskNumber = c.disk;
        dialog.DoModal();
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(text, c.text);
    }
}

TEST_F(BackupPathDialogTest, OkNeedsAPathAndBrowsingIgnoresTheDisketteDefault)
{
    bool emptyOk = true, typedOk = false;
    CString browsed;
    g_chooserAnswer = Path("").c_str();
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        emptyOk = d.GetDlgItem(1)->IsWindowEnabled() != FALSE;
        // A diskette path is typed before browsing, so that a dialog handing its field on as the
        // start folder would be caught by the check on g_chooserStart.
        driver.SetText(8005, "A:\\");
        typedOk = d.GetDlgItem(1)->IsWindowEnabled() != FALSE;
        driver.Click(1843);
        browsed = driver.Text(8005);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/backup-path-204.png"));
        driver.Click(1);
    });
    CBackupPathDlg dialog;
    dialog.backupMode = true;
    dialog.diskNumber = 1;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(emptyOk);
    EXPECT_TRUE(typedOk);
    EXPECT_TRUE(g_chooserStart.IsEmpty() || g_chooserStart != "A:\\");
    // Only the leading part is compared, so the dialog may add to the end of the chosen folder;
    // the next check then wants the field's full text in path.
    EXPECT_EQ(browsed.Left(static_cast<int>(Path("").size())), CString(Path("").c_str()));
    EXPECT_EQ(dialog.path, browsed);

    // Avbryt empties the path.
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(2); });
    CBackupPathDlg cancelled;
    // Filled beforehand, since an empty path after Avbryt would otherwise prove nothing.
    cancelled.path = "/tmp/";
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_TRUE(cancelled.path.IsEmpty());
}

} // namespace
