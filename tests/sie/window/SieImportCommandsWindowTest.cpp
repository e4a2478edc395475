// The SIE import commands with their selection dialogs run modally under the virtual display:
// which dialog a closing kind gets and what it hands back, the folder command 33040 remembers,
// and the year-filtered list of command 33045 when several files of the year lie in the SIE
// folder. The change dialog is answered without its window.

#include "sie/SieImportCommands.h"

#include "../../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "data/TransHanterare.h"
#include "mainwindow/SieExport.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "sie/SieFileDialogs.h"
#include "sie/UpdateChangedKontoDlg.h"
#include "system/BackupEx.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads the whole file in one go, in binary mode so that line ends and code page bytes reach the
// copy unchanged. A path that can't be opened gives an empty string, not an error.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Fixture(const char* name) { return std::string(ARDENO_FIXTURES) + "/sie/" + name; }

// Selects the row of a file name in the list dialog; false when it is not listed.
bool ChooseRow(CDialog& d, const char* name)
{
    // The cast is unchecked, so a script may call this only when the dialog it answers is the file
    // list, not the pair dialog.
    auto& dialog = static_cast<CSieImportFileListDlg2&>(d);
    // The row is looked up by the file name in column 3, so callers don't depend on how the list
    // is sorted.
    for (int i = 0; i < dialog.m_List.GetCount(); ++i)
        if (dialog.m_List.GetItemText(i, 3) == name) {
            CDialogDriver(d).Choose(9714, i);
            return true;
        }
    return false;
}

// Returns column 3 of each row in the order shown, so comparing the result with a vector also
// checks the sorting. It has the same unchecked cast as ChooseRow.
std::vector<CString> ListedNames(CDialog& d)
{
    auto& dialog = static_cast<CSieImportFileListDlg2&>(d);
    std::vector<CString> names;
    for (int i = 0; i < dialog.m_List.GetCount(); ++i)
        names.push_back(dialog.m_List.GetItemText(i, 3));
    return names;
}

CString Title(CDialog& d)
{
    CString title;
    d.GetWindowText(title);
    return title;
}

class SieImportCommandsWindowTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        ResetClosingModel();
        m_app = std::make_unique<CArdenoApp>();
        m_app->Initialize(); // the settings file
        m_app->m_standalone = true;
        CBokfData& data = GetBokfData();
        // The open books cover 2012, with 2011 as the previous year. The tests' year filter and
        // expected lists build on these dates.
        data.m_IsOpen = 1;
        data.m_FiscalYearStart.SetDate(2012, 1, 1);
        data.m_PeriodEnd.SetDate(2012, 12, 31);
        data.m_FiscalYearEnd.SetDate(2012, 12, 31);
        data.m_PrevYearStart.SetDate(2011, 1, 1);
        data.m_PrevPeriodEnd.SetDate(2011, 12, 31);
        data.m_ChartType = 2;
        data.m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
        MakeDir("closing");
        data.SetClosingFolder(CString(Path("closing").c_str()) + "/");
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(1510);
        account->m_Name = "Kundfordringar";
        account->m_BookBalance = CNum2(800);

        MakeDir("bokforing");
        // The folder ends with a slash because file names are appended to it directly, both in Put
        // and in the expected paths.
        m_folder = CString(Path("bokforing").c_str()) + "/";
        for (const char* name : {"cmd-balances.se", "cmd-vouchers.se", "cmd-full.se", "cmd-other-year.se"})
            Put(m_folder, name);
        // Replaces the change dialog's modal run: the update is approved and carried out at once,
        // and the counter shows how often it was asked for. The lambda holds this fixture's
        // pointer, so TearDown must put the previous runner back before the fixture is destroyed.
        m_previousRunner = SetUpdateChangedKontoRunner([this](CUpdateChangedKontoDlg& dialog) {
            ++m_changeDialogs;
            dialog.ApproveAll = true;
            return dialog.RunUpdate();
        });
    }
    void TearDown() override
    {
        SetUpdateChangedKontoRunner(m_previousRunner);
        // The tests' chooser and modal scripts capture local variables by reference. Those are
        // gone once the test body has ended, so neither may stay installed.
        SetFileChooser(nullptr);
        ClearModalScripts();
        TakeUnscriptedModalCount();
        PumpGuiEvents();
        ResetDialogLibrary();
        ResetClosingModel();
        m_app.reset();
        TempHomeTest::TearDown();
    }
    // Copies a fixture into a folder, under its own name unless another is given: Put(sieFolder,
    // "cmd-full.se", "b.se") writes b.se. The folder must exist and end with a slash. The
    // temporary stream closes at the end of the statement, so the file is complete before a dialog
    // lists it.
    static void Put(const CString& folder, const char* fixture, const char* name = nullptr)
    {
        std::ofstream(std::string(folder.GetString()) + (name ? name : fixture), std::ios::binary)
            << ReadAll(Fixture(fixture));
    }

    std::unique_ptr<CArdenoApp> m_app;
    CScriptedMessageBoxes m_boxes;
    CString m_folder;
    int m_changeDialogs = 0;
    UpdateChangedKontoRunner m_previousRunner;
};

TEST_F(SieImportCommandsWindowTest, TheClosingKindChoosesTheDialogAndItsResultsComeBack)
{
    // One row of the table. The endCode is both the expected result of SelectFiles and what steers
    // the script, and an empty voucherFile makes the script pick the balance file instead of
    // keeping the preset row.
    struct Case
    {
        const char* what;
        int closingKind;
        bool inGuide;
        const char* title;
        bool pairDialog;
        int endCode;
        CString balanceFile;
        CString voucherFile;
    };
    const CString full = m_folder + "cmd-full.se";
    // A full SIE 4 file is expected back as both balance and voucher file, while cmd-balances.se
    // fills only the first. Leaving with 1413 hands back neither.
    const Case cases[] = {
        {"annual closing, SIE 4 preset", 1, false, "Import från bokföringen (SIE-fil)", false, IDOK, full, full},
        {"annual closing, SIE 2", 1, false, "Import från bokföringen (SIE-fil)", false, IDOK,
         m_folder + "cmd-balances.se", ""},
        {"annual closing in the guide", 1, true, "Nytt Bokslut - steg 3: Välj SIE-fil", false, 1413, "", ""},
        {"interim report", 2, false, "Välj SIE-filer för import", true, IDOK, m_folder + "cmd-balances.se",
         m_folder + "cmd-vouchers.se"},
        {"interim report in the guide", 2, true, "Nytt Bokslut - steg 3: Välj SIE-fil", true, 1413, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SieImportSelection selection(c.inGuide);
        selection.m_Folder = m_folder;
        // The case differs from cmd-full.se on disk, so the first row of the table also shows that
        // the preset is found regardless of case.
        selection.m_PresetName = "CMD-FULL.SE";
        selection.m_FilterByYear = true;
        selection.m_YearStart = CPDate(2012, 1, 1);
        selection.m_YearEnd = CPDate(2012, 12, 31);
        CString title;
        bool pairEdits = false;
        std::vector<CString> listed;
        CString listFolder;
        // The script runs later, inside SelectFiles, and writes to the locals above. They are
        // therefore checked only after that call has returned.
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            title = Title(d);
            // Control 2911 exists only in the pair dialog, so its presence tells which of the two
            // dialogs was opened.
            pairEdits = d.GetDlgItem(2911) != nullptr;
            // The guide cases leave before the list is read, so listed stays empty and the list
            // checks at the end are skipped for them.
            if (c.endCode == 1413) {
                driver.Click(1413);
                return;
            }
            if (pairEdits) {
                // Each button opens the file list, answered by the next two scripts.
                driver.Click(2906);
                driver.Click(2907);
                driver.Click(1);
                return;
            }
            listed = ListedNames(d);
            listFolder = static_cast<CSieImportFileListDlg2&>(d).m_Folder;
            if (c.voucherFile.IsEmpty()) {
                EXPECT_TRUE(ChooseRow(d, "cmd-balances.se"));
            }
            // Else the preset row stays selected.
            driver.Click(1000);
        });
        // Scripts are used in the order queued, so these two must follow the outer one: the first
        // answers button 2906 with the balances, the second 2907 with the vouchers. The guide's
        // pair case opens no list, and scripts queued for it would be left over for the next case.
        // The name is captured by value because the loop has ended when they run.
        if (c.pairDialog && c.endCode == IDOK) {
            for (const char* name : {"cmd-balances.se", "cmd-vouchers.se"})
                QueueModalScript([name](CDialog& d) {
                    EXPECT_TRUE(ChooseRow(d, name)) << name;
                    CDialogDriver(d).Click(1000);
                });
        }
        EXPECT_EQ(selection.SelectFiles(c.closingKind), c.endCode);
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        EXPECT_EQ(selection.m_ClosingKind, c.closingKind);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(pairEdits, c.pairDialog);
        EXPECT_EQ(selection.m_BalanceFile, c.balanceFile);
        EXPECT_EQ(selection.m_VoucherFile, c.voucherFile);
        if (!listed.empty()) {
            // The folder and the year filter reached the list: the file of 2010 is left out.
            EXPECT_EQ(listFolder, m_folder);
            // Four fixtures lie in the folder and one is of another year, which leaves three.
            EXPECT_EQ(listed.size(), 3u);
            for (const CString& name : listed)
                EXPECT_NE(name, "cmd-other-year.se");
        }
    }
}

TEST_F(SieImportCommandsWindowTest, TheBalanceCommandRemembersTheChosenFolderAndNotesTheFiles)
{
    // The note is the balance path, a tab and the voucher path. A file noted as balances stands
    // before the tab, and cmd-full.se stands after it with nothing in front.
    struct Case
    {
        const char* file;
        CString note;
        int vouchers;
    };
    const Case cases[] = {
        {"cmd-balances.se", m_folder + "cmd-balances.se\t", 0},
        {"cmd-full.se", "\t" + m_folder + "cmd-full.se", 2},
    };
    const CString standardFolder = GetSieFolder(true);
    // If the two folders were the same, the checks below couldn't tell a remembered folder from
    // the standard one.
    ASSERT_NE(standardFolder, m_folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The previous case leaves its folder in the profile. Without this reset the second case
        // would open there and not at the standard folder.
        m_app->WriteProfileString(GetBackupProfileSection(), "SiePath", "");
        GetBokfData().m_SieImportSources.Empty();
        // The user browses to the bookkeeping's folder and types the file's name.
        SetFileChooser([&](CFileChooserRequest& request) {
            // The chooser hands back the path of a file, not of a folder. The list takes its
            // folder from it and has the file selected, so the script can go on with 1000 without
            // choosing a row.
            request.path = m_folder + c.file;
            return true;
        });
        CString firstFolder;
        QueueModalScript([&](CDialog& d) {
            firstFolder = static_cast<CSieImportFileListDlg2&>(d).m_Folder;
            CDialogDriver driver(d);
            driver.Click(1843);
            driver.Click(1000);
        });
        m_boxes.QueueButton(2); // no previous year
        OnImportSieBalances();
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        EXPECT_EQ(firstFolder, standardFolder);
        EXPECT_EQ(m_app->GetProfileString(GetBackupProfileSection(), "SiePath", ""), m_folder);
        EXPECT_EQ(GetBokfData().m_SieImportSources, c.note);
        EXPECT_EQ(GetVoucherStore().GetCount(), c.vouchers);

        // The next run opens the list there.
        CString nextFolder;
        // This run reads back what the first one stored. It closes the list without choosing a
        // file, so no message box answer is queued for it.
        QueueModalScript([&](CDialog& d) {
            nextFolder = static_cast<CSieImportFileListDlg2&>(d).m_Folder;
            CDialogDriver(d).Click(2);
        });
        OnImportSieBalances();
        EXPECT_EQ(nextFolder, m_folder);
    }
}

TEST_F(SieImportCommandsWindowTest, SeveralFilesOfTheYearForTheBureauCommandAreChosenInTheFilteredList)
{
    m_app->m_standalone = false;
    MakeDir("bureau");
    MakeDir("bureau/ARDENO");
    m_app->m_activeData.baseFolder = CString(Path("bureau/ARDENO").c_str());
    const CString sieFolder = GetSieFolder(true);
    // With standalone off, the SIE folder lies beside the base folder and not inside it. The test
    // doesn't create it, so the Put calls rely on GetSieFolder(true) having left it in place.
    ASSERT_EQ(sieFolder, CString(Path("bureau/SIE-Lager").c_str()) + "/");
    // Two files of 2012 make the command ask which one to use, and c.se, of another year, must be
    // missing from the list.
    Put(sieFolder, "cmd-balances.se", "a.se");
    Put(sieFolder, "cmd-full.se", "b.se");
    Put(sieFolder, "cmd-other-year.se", "c.se");
    std::ofstream(std::string(sieFolder.GetString()) + "Kopplingstabell_20120101_20121231.IKT") << "x";

    std::vector<CString> listed;
    QueueModalScript([&](CDialog& d) {
        listed = ListedNames(d);
        EXPECT_TRUE(ChooseRow(d, "a.se"));
        CDialogDriver(d).Click(1000);
    });
    m_boxes.QueueButton(2); // no previous year
    OnUpdateFromFennick();
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_EQ(listed, (std::vector<CString>{"a.se", "b.se"}));
    EXPECT_EQ(m_changeDialogs, 1);
    // The chosen file holds balances only, so its path stands before the tab and nothing follows.
    EXPECT_EQ(GetBokfData().m_SieImportSources, "QELM Klient. " + sieFolder + "a.se\t");
}

} // namespace
