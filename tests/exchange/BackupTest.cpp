// The backup of closings end to end: dialog 205 and dialog 909 driven by modal scripts, the
// container read back with the engine, the restore with its questions and its safety copy,
// the flow's name checks and the mail mode.

#include "exchange/Backup.h"

#include "../data/OldClosingWriter.h"
#include "ListBoxRows.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"

#include "../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "app/StartupRegistry.h"
#include "print/PdfExport.h"
#include "platform/gui/Controls.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "platform/gui/Messages.h"
#include "platform/os/Clock.h"
#include "system/BackupEx.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/StrUtil.h"
#include "ui/controls/PBackupPathDlg.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Makes backups of small companies in a temporary home and restores them, through the dialogs,
// through the engine class directly, or through single callbacks. The fixture lays out
// data/Ardeno/<number>/<closing>, fixes the clock and replaces the file chooser, mail sender and
// key state with hooks. A test queues scripts and answers first, runs the backup, changes or
// removes files, and then restores and compares the contents. The hooks are global, so whatever a
// test installs must be gone before the next one starts.
class ExchangeBackupTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        m_support.Initialize();
        // The container names come from this time: the day gives "2013-10-02", and the copies that
        // also carry a time get "14 30". The seconds do not appear in the names.
        SetClockForTesting([] {
            LocalTime now;
            now.year = 2013, now.month = 10, now.day = 2;
            now.hour = 14, now.minute = 30, now.second = 5;
            return now;
        });
        RegisterBackupPathDialog();
        // Reports the keys as not held, so a key pressed on the machine cannot switch a test into
        // recovery mode.
        SetBackupKeyStateForTesting([] { return false; });
        MakeDir("data");
        MakeDir("data/Ardeno");
        MakeCompany("556677-8899", "Testab");
        MakeDir("backups");
    }
    // Several hooks hold lambdas that capture the fixture or locals of a test that has ended. They
    // are cleared here, and waiting events are handled, before the temporary home is taken down.
    void TearDown() override
    {
        ClearModalScripts();
        TakeUnscriptedModalCount();
        SetBackupPathDialog(nullptr);
        SetBackupKeyStateForTesting(nullptr);
        SetFileChooser(nullptr);
        SetBackupMailSender(nullptr);
        SetPdfMailSender(nullptr, false);
        SetBackupBeforeConvert(nullptr);
        GetStartupRegistry().Reset();
        SetClockForTesting(nullptr);
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // Makes a company with one closing, "2012". The data file in BIN is what makes it a closing,
    // and the note is an ordinary file whose change a test can follow.
    void MakeCompany(const std::string& orgNo, const std::string& name)
    {
        const std::string company = "data/Ardeno/" + orgNo;
        MakeDir(company);
        WriteFile(company + "/BOLAG.BIN", "#BOLAG " + name + "\r\n#COMPANYTYPE 1\r\n");
        MakeDir(company + "/2012");
        MakeDir(company + "/2012/BIN");
        WriteFile(company + "/2012/BIN/BlkData.bin", "closing data v1");
        WriteFile(company + "/2012/note.txt", "note v1");
        // A folder without a closing file is no closing.
        MakeDir(company + "/tom");
    }
    CString P(const std::string& rel) const { return CString(Path(rel).c_str()); }

    // Has to come before Run. Objects on which a test calls only single callbacks do without it.
    void Prepare(CBackup& backup) const
    {
        backup.SetPlainLayout(true);
        backup.SetDataFolder(P("data/Ardeno/"));
    }

    // Dialog 205: the one company chosen; dialog 909: the folder "backups".
    void ScriptBackupDialogs(const char* picture = nullptr, const char* name = nullptr)
    {
        QueueModalScript([this, picture](CDialog& d) {
            CDialogDriver driver(d);
            // The rows and the state of OK are taken before a row is chosen, and the state again
            // afterwards, so the test sees what the choice changed.
            m_rows = ListBoxRows(d, 2900);
            m_okEnabledBefore = d.GetDlgItem(1000)->IsWindowEnabled() != FALSE;
            driver.Choose(2900, 0);
            m_okEnabledAfter = d.GetDlgItem(1000)->IsWindowEnabled() != FALSE;
            if (picture) {
                EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/" + picture));
            }
            driver.Click(1000);
        });
        QueueModalScript([this, name](CDialog& d) {
            CDialogDriver driver(d);
            // Read before the field can be overwritten, so it holds the name proposed by the
            // program.
            m_proposedName = driver.Text(9032);
            if (name)
                driver.SetText(9032, name);
            driver.SetText(9029, Path("backups").c_str());
            driver.Click(9063);
            driver.Click(9012);
        });
    }

    CArdenoAppSupport m_support;
    CScriptedMessageBoxes m_boxes;
    std::vector<CString> m_rows;
    // The two flags start as the opposite of what is expected, so a script that did not run fails
    // both checks.
    bool m_okEnabledBefore = true;
    bool m_okEnabledAfter = false;
    CString m_proposedName;
};

// Records the submodules of a container and restores none of them.
class CSubmoduleReader : public CPBackupEx
{
public:
    CSubmoduleReader() : CPBackupEx(BACKUP_MODE_RESTORE) {}
    int ConfirmRestoreSubmodule(const CString&, CString& submodule) override
    {
        // Noting the name and answering skip lists what the container offers while its files stay
        // packed.
        submodules.push_back(submodule);
        return BACKUP_SKIP;
    }
    // Empty, so the base class's own step at the end does not run for this reader.
    void OnFinished() override {}
    std::vector<CString> submodules;
};

bool Shown(const CScriptedMessageBoxes& boxes, const CString& text)
{
    // Compares whole texts, so a message that differs in one character counts as not shown.
    return std::any_of(boxes.Shown().begin(), boxes.Shown().end(),
                       [&](const MessageBoxRequest& r) { return r.text == text; });
}

TEST_F(ExchangeBackupTest, ABackupHoldsEveryClosingOfTheChosenCompany)
{
    ScriptBackupDialogs("backup-select.png");
    CBackup backup(BACKUP_MODE_BACKUP);
    Prepare(backup);
    ASSERT_TRUE(backup.Run(false));

    ASSERT_EQ(m_rows.size(), 1u);
    EXPECT_EQ(m_rows[0], "Testab 556677-8899");
    EXPECT_FALSE(m_okEnabledBefore);
    EXPECT_TRUE(m_okEnabledAfter);
    EXPECT_EQ(m_proposedName, "Tovra Ardeno 2013-10-02");
    EXPECT_TRUE(Exists("backups/Tovra Ardeno 2013-10-02.PBU"));
    EXPECT_TRUE(Shown(m_boxes, "Säkerhetskopieringen är klar."));
    // The folder was typed without a closing slash and is stored with one. The 2 below is the
    // value of the folder choice.
    EXPECT_EQ(m_support.GetProfileString(m_support.profileSection, "BackupPath", ""), P("backups/"));
    EXPECT_EQ(m_support.GetProfileInt(m_support.profileSection, "BackupTo", 0), 2);
    EXPECT_EQ(m_support.GetProfileString(m_support.profileSection, "SenastDiskPath", ""), P("backups/"));

    // The index, read back with the engine, and the submodules as a restore meets them.
    CSubmoduleReader reader;
    // Kind, folder and name must be in place before the container is opened. The name goes without
    // its extension, while the file on the disk ends in ".PBU".
    reader.SetKind(16997);
    reader.m_lastFolder = P("backups/");
    reader.m_containerName = "Tovra Ardeno 2013-10-02";
    ASSERT_EQ(reader.OpenForRestore(), 1);
    const CPModuleInfo* module = nullptr;
    // The container also has information entries among its modules. They are passed over, which
    // leaves the company's module.
    for (const auto& m : reader.GetModules())
        if (!CPBackup::IsBackupInfoEntry(*m))
            module = m.get();
    ASSERT_NE(module, nullptr);
    // A module is named by the organisation number, a tab and the company name.
    EXPECT_EQ(module->m_name, "556677-8899\tTestab");
    MakeDir("unpacked");
    reader.SelectModule(0, P("unpacked/"));
    reader.Run(P("unpacked/"));
    // The company file is a submodule of its own and comes before the closing. The folder "tom"
    // has no closing file and is absent.
    EXPECT_EQ(reader.submodules, (std::vector<CString>{"BOLAG.BIN", "2012"}));
}

TEST_F(ExchangeBackupTest, ARestoreAsksPerClosingKeepsTheCompanyFileAndTakesASafetyCopyFirst)
{
    ScriptBackupDialogs();
    {
        // The block ends the backup object's life before the restore starts on the same container.
        CBackup backup(BACKUP_MODE_BACKUP);
        Prepare(backup);
        ASSERT_TRUE(backup.Run(false));
    }
    WriteFile("data/Ardeno/556677-8899/2012/note.txt", "note v2");
    // The type is now 2 while the container holds 1, so the comparison at the end can tell which
    // company file is left.
    WriteFile("data/Ardeno/556677-8899/BOLAG.BIN", "#BOLAG Testab\r\n#COMPANYTYPE 2\r\n");
    const std::string company = ReadFile("data/Ardeno/556677-8899/BOLAG.BIN");

    SetFileChooser([this](CFileChooserRequest& request) {
        EXPECT_TRUE(request.open);
        EXPECT_EQ(request.title, "Välj säkerhetskopia att återställa");
        request.path = P("backups/Tovra Ardeno 2013-10-02.PBU");
        return true;
    });
    const size_t before = m_boxes.Shown().size();
    m_boxes.QueueButton(1); // restore 2012
    m_boxes.QueueButton(1); // though it exists
    CBackup restore(BACKUP_MODE_RESTORE);
    Prepare(restore);
    ASSERT_TRUE(restore.Run(false));

    // Leaves out the boxes of the backup, so index 0 is the restore's first question.
    std::vector<MessageBoxRequest> shown(m_boxes.Shown().begin() + static_cast<long>(before), m_boxes.Shown().end());
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "Ska bokslutet '2012' för bolaget 'Testab 556677-8899' återställas?");
    EXPECT_EQ(shown[1].text, "Bokslutet '2012' för bolaget 'Testab 556677-8899' finns redan. Vid återställning kommer "
                             "ändrad data att gå förlorad. Fortsätt ändå?");
    // Enter would press the second button, not the one that overwrites. The test has to answer 1
    // explicitly to go on.
    EXPECT_EQ(shown[1].defaultButton, 2);
    EXPECT_EQ(shown.back().text, "Återställningen av säkerhetskopian är klar. 1 bokslut har återställts.");
    EXPECT_EQ(ReadFile("data/Ardeno/556677-8899/2012/note.txt"), "note v1");
    // Unlike the note, the existing company file is not replaced: it still has type 2.
    EXPECT_EQ(ReadFile("data/Ardeno/556677-8899/BOLAG.BIN"), company);
    EXPECT_EQ(restore.GetRestoredCount(), 1);
    EXPECT_TRUE(Exists("data/QELM/QELM Ardeno/SavedBeforeRestore/Tovra Ardeno  2013-10-02 14 30.PBU"));
}

TEST_F(ExchangeBackupTest, CancellingThePerClosingQuestionKeepsWhatWasRestored)
{
    // Two companies are needed, so that one closing is already restored when the second question
    // is cancelled.
    MakeCompany("112233-4455", "Andrab");
    QueueModalScript([](CDialog& d) {
        CDialogDriver driver(d);
        // Clicked instead of choosing a row, because the shared script picks just the first
        // company and this test needs both.
        driver.Click(9528);
        driver.Click(1000);
    });
    QueueModalScript([this](CDialog& d) {
        CDialogDriver driver(d);
        driver.SetText(9029, Path("backups").c_str());
        driver.Click(9063);
        driver.Click(9012);
    });
    {
        CBackup backup(BACKUP_MODE_BACKUP);
        Prepare(backup);
        ASSERT_TRUE(backup.Run(false));
    }
    // With both folders gone, no question about an existing closing comes up, and one answer for
    // each closing is enough.
    TempHomeTest::RemoveTree(Path("data/Ardeno/112233-4455"));
    TempHomeTest::RemoveTree(Path("data/Ardeno/556677-8899"));
    SetFileChooser([this](CFileChooserRequest& request) {
        request.path = P("backups/Tovra Ardeno 2013-10-02.PBU");
        return true;
    });
    m_boxes.QueueButton(1); // the first company's closing
    m_boxes.QueueButton(3); // Avbryt at the second
    CBackup restore(BACKUP_MODE_RESTORE);
    Prepare(restore);
    restore.Run(false);
    // Adds two yes/no results. The sum 1 means that exactly one closing came back, whichever
    // company the container lists first.
    int restored = Exists("data/Ardeno/112233-4455/2012/note.txt") + Exists("data/Ardeno/556677-8899/2012/note.txt");
    EXPECT_EQ(restored, 1);
    // The company whose closing was refused keeps no folder with a half-written company file.
    for (const char* orgNo : {"112233-4455", "556677-8899"}) {
        const std::string folder = std::string("data/Ardeno/") + orgNo;
        // Applies to the company that was refused. The name checked below is that of a company
        // file still being written.
        if (!Exists(folder + "/2012/note.txt")) {
            EXPECT_FALSE(Exists(folder + "/~PBTMP~BOLAG.BIN~PBTMP~")) << folder;
        }
    }
}

TEST_F(ExchangeBackupTest, TheRestoreRefusesTheSafetyCopysOwnNameAndForeignKinds)
{
    ScriptBackupDialogs();
    {
        CBackup backup(BACKUP_MODE_BACKUP);
        Prepare(backup);
        ASSERT_TRUE(backup.Run(false));
    }
    // A copy of the container under the name the safety copy before a restore gets now.
    ASSERT_EQ(std::rename(Path("backups/Tovra Ardeno 2013-10-02.PBU").c_str(),
                          Path("backups/Tovra Ardeno  2013-10-02 14 30.PBU").c_str()),
              0);
    // A refused file brings the chooser up again. The second call answers as a cancel, which ends
    // the restore, and the count of 2 shows that the user was asked once more.
    int chooserCalls = 0;
    SetFileChooser([&](CFileChooserRequest& request) {
        if (++chooserCalls > 1)
            return false;
        request.path = P("backups/Tovra Ardeno  2013-10-02 14 30.PBU");
        return true;
    });
    CBackup restore(BACKUP_MODE_RESTORE);
    Prepare(restore);
    EXPECT_FALSE(restore.Run(false));
    EXPECT_EQ(chooserCalls, 2);
    EXPECT_TRUE(Shown(m_boxes, "Säkerhetskopian måste kopieras och döpas om före återställning."));

    // Runs no restore: the callbacks are called directly with the values that the engine would
    // pass.
    CBackup kinds(BACKUP_MODE_RESTORE);
    // Kind 16996 is accepted where 16997 is expected, but 17000 is not.
    EXPECT_TRUE(kinds.AcceptOtherKind(16996, 16997));
    EXPECT_FALSE(kinds.AcceptOtherKind(17000, 16997));
    kinds.OnWrongKind(17000);
    EXPECT_EQ(m_boxes.LastText(), "Säkerhetskopian är av fel typ och kan inte återställas i den aktuella databasen.");
    // The part before the tab is the organisation number. Here it is empty, so there is no company
    // folder to restore into and the closing is skipped.
    EXPECT_EQ(kinds.AskRestoreSubmodule("\tNamnlös", "2012"), BACKUP_SKIP);
    EXPECT_EQ(m_boxes.LastText(), "Bokslutet kan inte återställas eftersom det saknar organisationsnummer.");
    // Names stored in the customer-number layout lose their prefix in the plain layout.
    EXPECT_EQ(kinds.MapRestoredName("ARDENO\\2012\\BIN\\BlkData.bin"), "2012\\BIN\\BlkData.bin");
    // A name without the prefix passes unchanged. The prefix itself must go both in capitals, as
    // above, and as "Ardeno", as in the container of the following test.
    EXPECT_EQ(kinds.MapRestoredName("2012\\note.txt"), "2012\\note.txt");
}

TEST_F(ExchangeBackupTest, AContainerOfTheCustomerNumberLayoutRestoresIntoTheCompanyFolder)
{
    // As a launcher start writes it: the customer's folder holds its closings below "Ardeno".
    MakeDir("kund");
    MakeDir("kund/Ardeno");
    MakeDir("kund/Ardeno/2012");
    MakeDir("kund/Ardeno/2012/BIN");
    WriteFile("kund/Ardeno/2012/BIN/BlkData.bin", "kundens bokslut");
    {
        // The engine class writes the container directly, because the dialogs would produce the
        // plain layout.
        CPBackupEx writer(BACKUP_MODE_BACKUP);
        writer.SetKind(16997);
        writer.m_lastFolder = P("backups/");
        writer.m_containerName = "Kund";
        writer.m_quiet = true;
        // The first field names the company folder that the restore writes to. The source folder
        // is a different one, "kund".
        ASSERT_TRUE(writer.AddModule("556677-8899\tTestab\tkund\t1", P("kund/")));
        ASSERT_TRUE(writer.AddSubmodule("2012"));
        // The pattern is relative to the module's folder, so the stored names begin with "Ardeno"
        // and carry the extra level that the restore has to remove. Files belong to the submodule
        // added just before them.
        ASSERT_TRUE(writer.AddFiles("Ardeno\\2012\\*.*"));
        ASSERT_EQ(writer.Run(""), 1);
    }
    // Removes the closing but not the company, so the restore goes into an existing company folder
    // without asking about an existing closing.
    TempHomeTest::RemoveTree(Path("data/Ardeno/556677-8899/2012"));
    SetFileChooser([this](CFileChooserRequest& request) {
        request.path = P("backups/Kund.PBU");
        return true;
    });
    CBackup restore(BACKUP_MODE_RESTORE);
    Prepare(restore);
    ASSERT_TRUE(restore.Run(true));
    EXPECT_EQ(ReadFile("data/Ardeno/556677-8899/2012/BIN/BlkData.bin"), "kundens bokslut");
    // A name stored as Ardeno\2012\BIN\BlkData.bin must end up in 2012/BIN. This folder would be
    // there if the prefix had been kept.
    EXPECT_FALSE(Exists("data/Ardeno/556677-8899/Ardeno"));
    EXPECT_EQ(restore.GetRestoredCount(), 1);
}

TEST_F(ExchangeBackupTest, AModuleNameThatIsNoFolderNameRestoresNothing)
{
    MakeDir("ond");
    MakeDir("ond/2012");
    MakeDir("ond/2012/BIN");
    WriteFile("ond/2012/BIN/BlkData.bin", "utanför");
    {
        CPBackupEx writer(BACKUP_MODE_BACKUP);
        writer.SetKind(16997);
        writer.m_lastFolder = P("backups/");
        writer.m_containerName = "Ond";
        writer.m_quiet = true;
        // The part before the tab would become a folder below data/Ardeno. From there ".." leads
        // to data, and "../../ut" leads to "ut" beside data.
        for (const char* name : {"..\tOnd", "../../ut\tOnd"}) {
            ASSERT_TRUE(writer.AddModule(name, P("ond/")));
            ASSERT_TRUE(writer.AddSubmodule("2012"));
            ASSERT_TRUE(writer.AddFiles("2012\\*.*"));
        }
        ASSERT_EQ(writer.Run(""), 1);
    }
    SetFileChooser([this](CFileChooserRequest& request) {
        request.path = P("backups/Ond.PBU");
        return true;
    });
    CBackup restore(BACKUP_MODE_RESTORE);
    Prepare(restore);
    restore.Run(true);
    // These are the places where the closings would land if the module names were followed as
    // paths.
    EXPECT_FALSE(Exists("data/2012"));
    EXPECT_FALSE(Exists("2012"));
    EXPECT_FALSE(Exists("ut"));
    // The files could also be missing for some other reason, so the restore's own count must be
    // zero too.
    EXPECT_EQ(restore.GetRestoredCount(), 0);
}

TEST_F(ExchangeBackupTest, AFileThatCannotBeReadIsTriedAgainOrEndsTheBackup)
{
    // The same object is used to the end, because it remembers that the user gave up.
    CBackup backup(BACKUP_MODE_BACKUP);
    m_boxes.QueueButton(1); // Försök igen
    // The first button asks the engine to try the file again. The second, which is also the answer
    // for Escape, ends the backup.
    EXPECT_EQ(backup.OnOpenError(P("data/Ardeno/556677-8899/2012/note.txt")), BACKUP_GO_ON);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Tovra Ardeno kan inte läsa filen '" + P("data/Ardeno/556677-8899/2012/note.txt") +
                                           "'. Kontrollera att inte något annat program har filen öppen.");
    EXPECT_EQ(m_boxes.Shown()[0].escapeAnswer, 2);
    m_boxes.QueueButton(2); // Avbryt
    EXPECT_EQ(backup.OnOpenError(P("data/Ardeno/556677-8899/2012/note.txt")), BACKUP_GIVE_UP);
    EXPECT_EQ(m_boxes.LastText(), "Säkerhetskopieringen avbryts.");
    // The engine's own messages about the stop are not added to the user's choice.
    const size_t shown = m_boxes.Shown().size();
    // After the user's own choice to stop, a read error ends the run without another box, so the
    // count stays the same.
    EXPECT_EQ(backup.OnReadError(0), BACKUP_ABORT);
    EXPECT_EQ(m_boxes.Shown().size(), shown);
}

TEST_F(ExchangeBackupTest, TheFlowChecksTheNameBeforeItTouchesAFile)
{
    WriteFile("backups/Kopia.PBU", "old");
    // One name for each round: a character that is not allowed, a name that is not allowed, and an
    // existing file twice, refused first and then accepted.
    std::vector<const char*> names = {"Min#kopia", "DN", "Kopia", "Kopia"};
    size_t next = 0;
    // Takes the place of the path dialog. When the names run out it cancels, so a flow that goes
    // on asking still ends.
    SetBackupPathDialog([&](CBackupPathRequest& request) {
        if (next >= names.size())
            return IDCANCEL;
        request.name = names[next++];
        request.folder = P("backups/");
        request.choice = 2;
        return IDOK;
    });
    m_boxes.QueueButton(1); // the two warnings
    m_boxes.QueueButton(1);
    m_boxes.QueueButton(2); // Nej: keep the old file
    m_boxes.QueueButton(1); // Ja: replace it
    CPBackupEx flow(BACKUP_MODE_BACKUP);
    ASSERT_TRUE(flow.RunDialogFlow(true));
    const std::vector<MessageBoxRequest>& shown = m_boxes.Shown();
    // Two warnings and two questions make four boxes. Fewer would put the indexes below past the
    // end.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, "Tecknet '#' är inte tillåtet i filnamnet.");
    EXPECT_EQ(shown[1].text, "Filnamnet DN är inte tillåtet. Välj ett annat.");
    EXPECT_EQ(shown[2].text, "Filen '" + P("backups/Kopia.PBU") + "' finns redan. Ska den ersättas?");
    EXPECT_EQ(shown[3].text, shown[2].text);
    // The flow removes the old file when the user agrees to replace it. Nothing takes its place
    // here, since the test runs the dialog part and writes no container.
    EXPECT_FALSE(Exists("backups/Kopia.PBU"));
    EXPECT_EQ(flow.m_containerName, "Kopia");
    EXPECT_FALSE(flow.IsRecoveryMode());
}

TEST_F(ExchangeBackupTest, TheFlowsRestoreWarnsOfAMissingFileAndReadsInRecoveryWithShiftAndCtrl)
{
    ScriptBackupDialogs();
    {
        CBackup backup(BACKUP_MODE_BACKUP);
        Prepare(backup);
        ASSERT_TRUE(backup.Run(false));
    }
    // The first file does not exist, so the flow has to warn and open the chooser again, which
    // then gives the real container.
    std::vector<CString> paths = {P("backups/saknas.PBU"), P("backups/Tovra Ardeno 2013-10-02.PBU")};
    size_t next = 0;
    SetFileChooser([&](CFileChooserRequest& request) {
        if (next >= paths.size())
            return false;
        request.path = paths[next++];
        return true;
    });
    // From here on the keys count as held, which the flow turns into recovery mode.
    SetBackupKeyStateForTesting([] { return true; });
    CPBackupEx flow(BACKUP_MODE_RESTORE);
    flow.SetKind(16997);
    ASSERT_TRUE(flow.RunDialogFlow(true));
    EXPECT_TRUE(Shown(m_boxes, "Hittar ej filen '" + P("backups/saknas.PBU") + "'"));
    EXPECT_EQ(flow.m_containerName, "Tovra Ardeno 2013-10-02");
    EXPECT_TRUE(flow.IsRecoveryMode());
}

TEST_F(ExchangeBackupTest, ABackupByMailGoesThroughAPrivateFolderAndLeavesTheBackupPath)
{
    // Stored beforehand, so the check after the mail backup can see that the private folder did
    // not replace it.
    m_support.WriteProfileString(m_support.profileSection, "BackupPath", P("backups/"));
    QueueModalScript([](CDialog& d) {
        CDialogDriver(d).Click(9528);
        CDialogDriver(d).Click(1000);
    });
    QueueModalScript([](CDialog& d) {
        CDialogDriver driver(d);
        // Chooses mail. No folder is filled in, and OK works all the same.
        driver.Click(9064);
        driver.Click(9012);
    });
    CString request;
    bool attachmentThere = false;
    SetBackupMailSender([&](const CString& r) {
        request = r;
        // Looked up while the sender runs, because that is the moment when the mail program needs
        // the file. The attachment's path is field 5 of the request, with the character 1 between
        // fields.
        attachmentThere = FileExists(GetField(r, 5, '\x01'));
        return 0;
    });
    CBackup backup(BACKUP_MODE_BACKUP);
    Prepare(backup);
    ASSERT_TRUE(backup.Run(false));
    // The object was made for an ordinary backup. The choice in the dialog changed its mode.
    EXPECT_EQ(backup.GetMode(), BACKUP_MODE_MAIL);
    const CString attachment = GetField(request, 5, '\x01');
    EXPECT_TRUE(attachmentThere);
    EXPECT_EQ(attachment, backup.GetMailFolder() + "Tovra Ardeno 2013-10-02.PBU");
    // Made with mkdtemp: only the user may enter it.
    struct stat st {};
    ASSERT_EQ(stat(backup.GetMailFolder().GetString(), &st), 0);
    // The mask 077 keeps the rights of the group and of others. A folder with mode 0700 gives 0,
    // while 0750 would give 050.
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(m_support.GetProfileString(m_support.profileSection, "BackupPath", ""), P("backups/"));

    // Without a mail program the user is told, and the folder goes at once.
    SetBackupMailSender([](const CString&) { return 2; });
    QueueModalScript([](CDialog& d) {
        CDialogDriver(d).Click(9528);
        CDialogDriver(d).Click(1000);
    });
    // Clicks nothing but OK: the mail choice of the first backup is expected to be there again.
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(9012); });
    CBackup failed(BACKUP_MODE_BACKUP);
    Prepare(failed);
    // The run still counts as successful although no mail program started. The user learns of it
    // from the message.
    ASSERT_TRUE(failed.Run(false));
    EXPECT_TRUE(Shown(m_boxes, "Det gick inte att starta något e-postprogram."));
    EXPECT_FALSE(FolderExists(failed.GetMailFolder()));
}

TEST_F(ExchangeBackupTest, AClosingOfAnOlderFormatLeavesASafetyCopyThatRestoresItsOldFiles)
{
    // The test does not ask for a backup anywhere. The copy has to come from opening the old
    // closing, so the exchange part is registered first.
    RegisterExchange();
    oldclosing::Header header;
    header.version = 80;
    ASSERT_TRUE(oldclosing::WriteClosing(Path("data/Ardeno/556677-8899/2011"), header));
    WriteFile("data/Ardeno/556677-8899/2011/Anteckning.txt", "gammal");
    // Read before the closing is opened, since opening an old format converts its files.
    const std::string old = ReadFile("data/Ardeno/556677-8899/2011/bin/BlkData.bin");
    COpenClosingRequest request;
    request.folder = P("data/Ardeno/556677-8899/2011/");
    request.companyFolder = P("data/Ardeno/556677-8899/");
    OpenClosingFolder(request);
    ResetClosingModel();
    SetBackupBeforeConvert(nullptr);

    // The copy's name holds the company's number and the time, with single spaces, unlike the copy
    // made before a restore.
    const std::string copy = "data/QELM/QELM Ardeno/SavedBeforeConvert/Tovra Ardeno 556677-8899 2013-10-02 14 30.PBU";
    ASSERT_TRUE(Exists(copy));
    CPBackupEx reader(BACKUP_MODE_RESTORE);
    reader.SetKind(16997);
    reader.m_lastFolder = P("data/QELM/QELM Ardeno/SavedBeforeConvert/");
    reader.m_containerName = "Tovra Ardeno 556677-8899 2013-10-02 14 30";
    reader.m_quiet = true;
    ASSERT_EQ(reader.OpenForRestore(), 1);
    MakeDir("unpacked");
    reader.SelectModule(0, P("unpacked/"));
    // Unpacks into an empty folder beside the data, so the old files can be compared without
    // touching the converted closing.
    EXPECT_EQ(reader.Run(P("unpacked/")), 1);
    EXPECT_EQ(ReadFile("unpacked/2011/bin/BlkData.bin"), old);
    EXPECT_EQ(ReadFile("unpacked/2011/Anteckning.txt"), "gammal");
    // The copy includes the company file, with the text that the fixture wrote.
    EXPECT_EQ(ReadFile("unpacked/BOLAG.BIN"), "#BOLAG Testab\r\n#COMPANYTYPE 1\r\n");
}

TEST_F(ExchangeBackupTest, Dialog909HasNoBurnerAndEnablesOkByTheFolderAndTheChoice)
{
    // The stored choice is one that the dialog cannot offer, so it must come up with the folder
    // chosen instead.
    m_support.WriteProfileInt(m_support.profileSection, "BackupTo", 1);
    // Each flag starts as the opposite of what is expected, so a script that did not run fails
    // every check.
    bool cdEnabled = true, noteShown = false, folderChosen = false, okEmpty = true, okMail = false, okFolder = false;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        cdEnabled = d.GetDlgItem(9062)->IsWindowEnabled() != FALSE;
        noteShown = d.GetDlgItem(9066)->IsWindowVisible() != FALSE;
        folderChosen = d.IsDlgButtonChecked(9063) != 0;
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/backup-path-909.png"));
        // With the folder choice and an empty folder, OK is disabled. Mail enables it without a
        // folder, and going back to the folder choice needs the text again.
        driver.SetText(9029, "");
        okEmpty = d.GetDlgItem(9012)->IsWindowEnabled() != FALSE;
        driver.Click(9064);
        okMail = d.GetDlgItem(9012)->IsWindowEnabled() != FALSE;
        driver.Click(9063);
        driver.SetText(9029, "/tmp/");
        okFolder = d.GetDlgItem(9012)->IsWindowEnabled() != FALSE;
        driver.Click(57670);
        driver.Click(2);
    });
    CPBackupPathDlg dialog;
    EXPECT_EQ(dialog.DoModalWith("Tovra Ardeno 2013-10-02", P("backups/")), IDCANCEL);
    EXPECT_FALSE(cdEnabled);
    EXPECT_TRUE(noteShown);
    EXPECT_TRUE(folderChosen);
    EXPECT_FALSE(okEmpty);
    EXPECT_TRUE(okMail);
    EXPECT_TRUE(okFolder);
    // Help opens the help file first, then the dialog's topic.
    const auto& help = GetRecordedHelpCalls();
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0], (std::pair<DWORD, UINT>{0, 9}));
    // The topic is the dialog's number plus 0x20000: 909 + 131072 = 131981.
    EXPECT_EQ(help[1], (std::pair<DWORD, UINT>{909 + 0x20000, HELP_CONTEXT}));
    // Cancel empties the folder, so that nothing is taken from it.
    EXPECT_TRUE(dialog.folderText.IsEmpty());
}

} // namespace
