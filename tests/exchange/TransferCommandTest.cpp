// Skicka bokslut (33084) and Ta emot bokslut (33085) on a simulation start: the exchange server
// loaded from the built library through the registry, its windows the program's own.

#include "exchange/Backup.h"
#include "exchange/SkickaArdenoDlg.h"
#include "values/StrUtil.h"
#include "exchange/TransferCommands.h"
#include "../mainwindow/RunningProgram.h"

#include "ListBoxRows.h"
#include "SimulationProgramTest.h"
#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "platform/com/Com.h"
#include "mainwindow/MainFrame.h"
#include "mainwindow/MainFrameBackup.h"
#include "mainwindow/SimulationCompany.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "platform/gui/Messages.h"
#include "platform/os/Clock.h"
#include "platform/os/RegistryStore.h"
#include "print/PdfExport.h"
#include "system/CompanyFile.h"
#include "system/MessageBox.h"
#include "ui/dialogs/AbortDlg.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

// The boxes of the run; the first one shown over the wait dialog saves a picture of it.
class CBoxesOverProgress : public CScriptedMessageBoxes
{
public:
    // Takes the picture before the scripted answer is given, because the wait dialog is up now and
    // may be gone once the transfer goes on.
    int ShowMessageBox(const MessageBoxRequest& request) override
    {
        // progressSaved takes the result of the screenshot, so a failed picture leaves it false
        // and the next box over a wait dialog tries again. It also stays false when no box of the
        // run came up over a wait dialog, which a test can check.
        if (CAbortDlg* wait = GetCurrentAbortDlg(); wait && !progressSaved) {
            wait->ShowWindow(SW_SHOW);
            PumpGuiEvents();
            progressSaved = CDialogDriver(*wait).SaveScreenshot(GetTestProgramFolder() + "/transfer-progress.png");
            wait->GetWindowText(progressCaption);
        }
        return CScriptedMessageBoxes::ShowMessageBox(request);
    }
    bool progressSaved = false;
    CString progressCaption;
};

class TransferCommandTest : public SimulationProgramTest
{
protected:
    // Runs ahead of RegisterExchange, so the registry files of the test are in place before the
    // exchange is registered. The user's file lies in the temporary home, and the base TearDown
    // takes both away again.
    void BeforeRegistering() override { SetRegistryFilesForTesting(Path("user-registry.ini").c_str(), VYKEXCHANGE_REGISTRY); }
    void BeforeStart() override { MakeDir("out"); }
    // Compares the whole text exactly and looks through all boxes recorded so far, not just the
    // last one.
    bool Shown(const CString& text) const
    {
        return std::any_of(m_boxes.Shown().begin(), m_boxes.Shown().end(),
                           [&](const MessageBoxRequest& r) { return r.text == text; });
    }
    // Answers the next file dialog with a path ("" cancels).
    void ChooseFile(const CString& path)
    {
        // The path is captured by value because the chooser runs later, inside Command, when
        // ChooseFile has already returned.
        SetFileChooser([this, path](CFileChooserRequest& request) {
            // Noted before the answer, so that a cancelled dialog is recorded too. An empty list
            // therefore means that no file dialog was asked for.
            m_chooserTitles.push_back(request.title);
            request.path = path;
            return !path.IsEmpty();
        });
    }
    // Sends the open closing to the folder "out" through dialog 207.
    void SendToOut(bool email, const char* picture)
    {
        // The script has to be queued before the command is sent: SendMessage does not return
        // until the modal dialog has closed. The dialog's state is copied into members for the
        // same reason, since the test can look at it only afterwards.
        QueueModalScript([this, email, picture](CDialog& d) {
            CDialogDriver driver(d);
            if (picture) {
                EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/" + picture));
            }
            m_dialogId = static_cast<int>(d.GetDlgCtrlID());
            // The company field shows the chosen company; its drop-down has the two columns.
            auto& send = dynamic_cast<CSkickaArdenoDlg&>(d);
            m_companyText = send.companies.GetText();
            m_companyHeader = send.GetComboHeaderText(IDC_SEND_COMPANY);
            const HWND list = d.GetDlgItem(2899)->GetSafeHwnd();
            // LB_GETCURSEL gives a negative value when no row is selected. The range check below
            // turns that into an empty text: with the single row "2012", row 0 gives "2012" and
            // row -1 gives "".
            const int row = static_cast<int>(::SendMessage(list, LB_GETCURSEL, 0, 0));
            const auto rows = ListBoxRows(d, 2899);
            m_closingSelected = row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)] : CString();
            // Read before the e-mail branch changes the buttons, so it holds the choice the dialog
            // starts with.
            m_fileChecked = d.IsDlgButtonChecked(2896) == BST_CHECKED;
            if (email) {
                // Both buttons are set explicitly, so the choice does not depend on one of them
                // clearing the other.
                d.CheckDlgButton(2896, BST_UNCHECKED);
                d.CheckDlgButton(1634, BST_CHECKED);
            }
            driver.Click(1000);
        });
        Command(33084);
    }

    // Replaces the program's message boxes for the whole fixture, the program start included, as
    // members are constructed before SetUp runs.
    CBoxesOverProgress m_boxes;
    std::vector<CString> m_chooserTitles;
    int m_dialogId = 0;
    CString m_companyText;
    CString m_companyHeader;
    CString m_closingSelected;
    bool m_fileChecked = false;
    std::vector<CString> m_closingRows;
    bool m_hasCompanyCombo = true;
};

TEST_F(TransferCommandTest, SendingWritesTheTransferFileAndReopensTheClosing)
{
    // A send needs a closing to offer, so a fixture that fails here stops the test before the
    // dialog is scripted.
    ASSERT_TRUE(OpenClosing()) << "the closing of the fixture does not open";
    ChooseFile(P("out/556677-8899_2012.KTB"));
    SendToOut(false, "skicka-bokslut-207.png");
    EXPECT_STREQ(m_companyText.GetString(), "Testab (556677-8899)");
    EXPECT_STREQ(m_companyHeader.GetString(), "Namn\tOrgnr");
    EXPECT_STREQ(m_closingSelected.GetString(), "2012");
    EXPECT_TRUE(m_fileChecked) << "the dialog starts on \"&Spara på fil\"";
    EXPECT_TRUE(Exists("out/556677-8899_2012.KTB"));
    EXPECT_TRUE(Shown("Filen '556677-8899_2012.KTB' innehållande bokslutet '2012' är nu klar för att skickas iväg."));
    EXPECT_TRUE(m_boxes.progressSaved);
    EXPECT_STREQ(m_boxes.progressCaption.GetString(), "Tovra Ardeno");
    CString folder = CBackup::GetLastDiskPath();
    // The remembered folder is the chosen file's path without its name, with the slash kept:
    // "out/556677-8899_2012.KTB" leaves "out/".
    EXPECT_EQ(CString(folder), P("out/"));
    EXPECT_TRUE(GetBokfData().m_IsOpen);
    EXPECT_EQ(GetBokfData().GetClosingFolder(), P("sim/556677-8899/2012/"));
    // StartProgram emptied this count after the welcome dialog, so zero means that each modal
    // dialog since then had a script waiting for it.
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(TransferCommandTest, WithoutAnOrganisationNumberTheServerIsNotCalled)
{
    ASSERT_TRUE(OpenClosing());
    ChooseFile(P("out/556677-8899_2012.KTB"));
    QueueModalScript([](CDialog& d) {
        // No company chosen: no organisation number.
        auto& send = dynamic_cast<CSkickaArdenoDlg&>(d);
        // The text and the selected id are both cleared, so neither can still supply Testab's
        // number.
        send.companies.SetText(CString());
        send.companies.SetSelectedId(-1);
        CDialogDriver(d).Click(1000);
    });
    Command(33084);
    EXPECT_TRUE(Shown("Kan ej skicka bokslut om organisationsnummret är tomt."));
    EXPECT_TRUE(m_chooserTitles.empty()) << "the server never asked for a file";
    EXPECT_FALSE(Exists("out/556677-8899_2012.KTB"));
    // No box came up over a wait dialog, so the refusal was shown before any transfer was under
    // way.
    EXPECT_FALSE(m_boxes.progressSaved);
}

TEST_F(TransferCommandTest, EmailLeavesTheRememberedFolder)
{
    ASSERT_TRUE(OpenClosing());
    // Set after the program has started, because a start takes the folder from the settings. The
    // folder need not exist, as only the remembered text is compared.
    CBackup::SetLastDiskPath(P("kvar/"));
    // Takes the place of the real mail sending and reports 0 without sending anything; the base
    // TearDown removes it.
    SetBackupMailSender([](const CString&) { return 0; });
    // Were a file dialog asked for after all, it would be cancelled, and its title would show up
    // in m_chooserTitles.
    ChooseFile(CString());
    SendToOut(true, nullptr);
    EXPECT_EQ(CBackup::GetLastDiskPath(), P("kvar/"));
    EXPECT_TRUE(m_chooserTitles.empty()) << "no file dialog for e-mail";
}

TEST_F(TransferCommandTest, ReceivingRegistersTheCompanyAndOpensTheClosing)
{
    ASSERT_TRUE(OpenClosing());
    ChooseFile(P("out/556677-8899_2012.KTB"));
    SendToOut(false, nullptr);
    ASSERT_TRUE(Exists("out/556677-8899_2012.KTB"));
    // The company's folder goes; the receive brings the closing back and registers the company.
    ResetClosingModel();
    // With the whole company folder gone, the company file and the closing checked below can only
    // come from the transfer file.
    std::filesystem::remove_all(Path("sim/556677-8899"));
    // One answer is enough here: with no existing files there is no question about replacing them,
    // unlike in the test of the differing company form.
    m_boxes.QueueButton(1); // "Ja" to receiving the closing
    ChooseFile(P("out/556677-8899_2012.KTB"));
    Command(33085);
    ASSERT_TRUE(Exists("sim/556677-8899/BOLAG.BIN"));
    EXPECT_STREQ(ReadBolagBinCompanyName(P("sim/556677-8899/"), CString()).GetString(), "Testab");
    // Either spelling of the path is accepted, since the file system may tell upper from lower
    // case.
    EXPECT_TRUE(Exists("sim/556677-8899/2012/bin/BlkData.bin") || Exists("sim/556677-8899/2012/BIN/BLKDATA.BIN"));
    EXPECT_TRUE(GetBokfData().m_IsOpen);
    EXPECT_EQ(GetBokfData().GetClosingFolder(), P("sim/556677-8899/2012/"));
    // The received closing is the last opened one.
    EXPECT_STREQ(m_frame->lastCompanyName.GetString(), "556677-8899");
    EXPECT_STREQ(m_frame->lastClosingName.GetString(), "2012");
}

TEST_F(TransferCommandTest, ADifferentCompanyFormIsAskedAndNoKeepsTheCompanyFile)
{
    ASSERT_TRUE(OpenClosing());
    ChooseFile(P("out/556677-8899_2012.KTB"));
    SendToOut(false, nullptr);
    ResetClosingModel();
    const CString type = ReadBolagBinCompanyType(P("sim/556677-8899/"), CString());
    ASSERT_FALSE(type.IsEmpty());
    // Picks a form that is sure to differ from the one sent: "4" gives 1, and everything else,
    // such as "1", gives 4.
    const int other = type == "4" ? 1 : 4;
    // Written after the send, so the transfer file carries the old form while the receiving
    // company now has the other one. Done before the send, both would agree and the question would
    // never come.
    ASSERT_TRUE(WriteBolagBin(P("sim/556677-8899/"), "Testab", other));
    // The whole content is kept, so the comparison at the end notices a change to any byte and not
    // just to the form.
    const std::string before = ReadFile("sim/556677-8899/BOLAG.BIN");
    // The answers are used up in the order the boxes appear, so these four lines must follow the
    // course of the receive.
    m_boxes.QueueButton(1); // receive
    m_boxes.QueueButton(1); // replace the existing files
    m_boxes.QueueButton(1); // "Filen är nu mottagen."
    m_boxes.QueueButton(2); // "Nej, byt inte"
    ChooseFile(P("out/556677-8899_2012.KTB"));
    Command(33085);
    const CString question = "Aktuell företagsform (" + GetCompanyFormName(other) + ") för Testab skiljer sig från företagsform från emottaget bokslut (" +
                             GetCompanyFormName(std::atoi(type)) + "). Vill du byta till " + GetCompanyFormName(std::atoi(type)) + "?";
    EXPECT_TRUE(Shown(question)) << (m_boxes.Shown().empty() ? "" : m_boxes.Shown().back().text.GetString());
    EXPECT_EQ(ReadFile("sim/556677-8899/BOLAG.BIN"), before);
    EXPECT_TRUE(GetBokfData().m_IsOpen) << "the closing still opens";
}

// The form that travels is the one of the company chosen in the dialog: with no closing open,
// or with another company's closing open, the receiver's company file gets Testab's form.
TEST_F(TransferCommandTest, TheChosenCompanysFormIsSentWhateverClosingIsOpen)
{
    const CString sent = ReadBolagBinCompanyType(P("sim/556677-8899/"), CString());
    // The test means something only if this form differs from the 4 given to the other company
    // below.
    ASSERT_EQ(sent, "1");
    // Another company, of another form, with a closing of its own.
    std::filesystem::create_directories(Path("sim/1122334455"));
    // Only the closing is copied; the company file is written separately so that it can have its
    // own name and form. The parent folder is created first because a recursive copy makes just
    // the last folder of its target.
    std::filesystem::copy(Path("sim/556677-8899/2012"), Path("sim/1122334455/2012"),
                          std::filesystem::copy_options::recursive);
    ASSERT_TRUE(WriteBolagBin(P("sim/1122334455/"), "Annat AB", 4));
    struct Case
    {
        const char* name;
        const char* openCompany; // null: no closing open
    };
    // The order matters little, but each pass depends on the one before: it deletes Testab's
    // folder and gets it back through the receive, and the next pass sends from that received
    // closing.
    const Case cases[] = {{"no closing open", nullptr}, {"another company's closing open", "1122334455"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The receive at the end of a pass may leave its closing open, so each pass begins by
        // closing it.
        ResetClosingModel();
        if (c.openCompany) {
            const CString company = P("sim/") + c.openCompany + "/";
            m_frame->OpenClosingFromDialog(company + "2012/", company, "", "");
            ASSERT_TRUE(GetBokfData().m_IsOpen);
            // Makes sure the open closing really answers with the other form; otherwise a send
            // that wrongly used it would go unnoticed.
            ASSERT_EQ(GetDataHost().GetCompanyFormCode(), 4);
        }
        m_frame->SetLastOpenedClosing("556677-8899", "2012");
        // Removes the file of the pass before, so that the check after the command sees only what
        // this pass wrote. On the first pass there is nothing to remove, which is no error.
        std::filesystem::remove(Path("out/556677-8899_2012.KTB"));
        ChooseFile(P("out/556677-8899_2012.KTB"));
        QueueModalScript([this](CDialog& d) {
            // Testab chosen among the dialog's companies, as the user picks its row.
            auto& send = dynamic_cast<CSkickaArdenoDlg&>(d);
            int testab = -1;
            // The numbers are one text separated by tabs, and a field past the end is empty, which
            // ends the loop. With "1122334455" in field 0 and "556677-8899" in field 1, testab
            // becomes 1.
            for (int i = 0; !GetField(send.orgNumbers, i, '\t').IsEmpty(); ++i)
                if (GetField(send.orgNumbers, i, '\t') == "556677-8899")
                    testab = i;
            ASSERT_GE(testab, 0);
            send.SelectCompany(testab);
            EXPECT_EQ(send.companies.GetText(), "Testab (556677-8899)");
            CDialogDriver driver(d);
            m_closingRows = ListBoxRows(d, 2899);
            driver.Click(1000);
        });
        Command(33084);
        ASSERT_TRUE(Exists("out/556677-8899_2012.KTB")) << (m_boxes.Shown().empty() ? "" : m_boxes.LastText().GetString());
        // Received where the company is not yet known, its company file takes the form sent.
        ResetClosingModel();
        // The company is made unknown to the receiver, so its name and form below must have
        // travelled in the file.
        std::filesystem::remove_all(Path("sim/556677-8899"));
        m_boxes.QueueButton(1); // "Ja" to receiving the closing
        ChooseFile(P("out/556677-8899_2012.KTB"));
        Command(33085);
        EXPECT_EQ(ReadBolagBinCompanyType(P("sim/556677-8899/"), CString()), sent);
        EXPECT_STREQ(ReadBolagBinCompanyName(P("sim/556677-8899/"), CString()).GetString(), "Testab");
    }
}

// The folder a run chose for its transfer is the one the next run offers first, and a run
// starts from the settings' folder, not from what a run before it in the process kept.
TEST_F(TransferCommandTest, TheNextRunOffersTheFolderTheSettingsHoldFirst)
{
    ASSERT_TRUE(OpenClosing());
    ChooseFile(P("out/556677-8899_2012.KTB"));
    SendToOut(false, nullptr);
    ASSERT_TRUE(Exists("out/556677-8899_2012.KTB"));
    ASSERT_EQ(CBackup::GetLastDiskPath(), P("out/"));
    // The user ends the run.
    m_frame->CloseFrame(false);
    PumpGuiEvents();
    EndProgram(m_app);

    // The next run starts as the program does.
    RegisterExchange();
    // Replaces both m_app and m_frame; the frame pointer of the ended run must not be used after
    // this point.
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    // This is the folder held by the settings, while CBackup::GetLastDiskPath above is the one
    // kept in the process.
    EXPECT_EQ(GetLastDiskPath(), P("out/")) << "the close kept the folder the run chose";
    // The settings as another run of the program left them.
    MakeDir("other");
    // Changed after the start, so the send has to take the folder from the settings at that
    // moment; a kept "out/" would show up in offered.
    SetLastDiskPath(P("other/"));
    CString offered;
    // Captures offered by reference, which holds because the dialog is answered within SendToOut,
    // while the local still exists.
    SetFileChooser([this, &offered](CFileChooserRequest& request) {
        offered = request.initialFolder;
        request.path = P("other/556677-8899_2012.KTB");
        return true;
    });
    ASSERT_TRUE(OpenClosing());
    SendToOut(false, nullptr);
    EXPECT_TRUE(Exists("other/556677-8899_2012.KTB"));
    EXPECT_EQ(offered, P("other/"));
}

TEST_F(TransferCommandTest, ACancelledReceiveSaysSoOnce)
{
    ChooseFile(CString());
    Command(33085);
    const auto& shown = m_boxes.Shown();
    // Counted rather than looked up with Shown, which would be just as true if the message came
    // twice.
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const MessageBoxRequest& r) { return r.text == "Åtgärden avbröts."; }),
              1);
    EXPECT_FALSE(GetBokfData().m_IsOpen);
}

TEST_F(TransferCommandTest, TheWelcomeDialogsReceiveButtonReachesTheCommand)
{
    bool reached = false;
    // Swaps in a handler that only notes the call, so no receive starts. The update handler
    // enables the command, as a disabled one would not be carried out.
    GetStartupRegistry().ReplaceCommand(33085, [&reached] { reached = true; }, [](CCmdUI* ui) { ui->Enable(TRUE); });
    // Posted and not sent, so nothing has happened when the call returns; WaitForGui then runs the
    // events until the handler is reached.
    m_frame->PostMessage(WM_COMMAND, MAKEWPARAM(33085, 0), 0);
    EXPECT_TRUE(WaitForGui([&] { return reached; }));
}

} // namespace

namespace {

// A launcher start for customer 1234: its closings lie below "Ardeno" of its folder.
class LauncherTransferTest : public TransferCommandTest
{
protected:
    // The program has already started on the simulation company when the base returns. It is then
    // turned into a launcher start by changing the application's data, which is why the copied
    // closing comes from "sim".
    void SetUp() override
    {
        TransferCommandTest::SetUp();
        std::filesystem::create_directories(Path("kund/Ardeno"));
        std::filesystem::copy(Path("sim/556677-8899/2012"), Path("kund/Ardeno/2012"),
                              std::filesystem::copy_options::recursive);
        m_app->m_standalone = false;
        // The active and the launcher data get the same values, so it makes no difference which of
        // them a command reads.
        for (CKHAppData* data : {&m_app->m_activeData, &m_app->m_launcherData}) {
            data->dataFolder = P("kund/Ardeno/");
            data->baseFolder = P("kund/");
            data->customerNumber = "1234";
            data->orgNumber = "556677-8899";
            data->companyName = "Testab";
        }
    }
};

TEST_F(LauncherTransferTest, TheClientsClosingIsSentAndReceivedWithoutOpeningIt)
{
    ChooseFile(P("out/1234_2012.KTB"));
    QueueModalScript([this](CDialog& d) {
        CDialogDriver driver(d);
        m_closingRows = ListBoxRows(d, 2899);
        // GetDlgItem gives null for a control the dialog lacks, which tells this dialog from the
        // one with a company field.
        m_hasCompanyCombo = d.GetDlgItem(2502) != nullptr;
        driver.Choose(2899, 0);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/skicka-bokslut-213.png"));
        driver.Click(1000);
    });
    Command(33084);
    EXPECT_EQ(m_closingRows, std::vector<CString>{"2012"});
    EXPECT_FALSE(m_hasCompanyCombo) << "dialog 213 has no company";
    ASSERT_TRUE(Exists("out/1234_2012.KTB"));
    EXPECT_TRUE(Shown("Filen '1234_2012.KTB' innehållande bokslutet '2012' är nu klar för att skickas iväg."));

    // Only the closing goes; its parent folder stays as the place the receive writes to.
    std::filesystem::remove_all(Path("kund/Ardeno/2012"));
    m_boxes.QueueButton(1); // receive
    ChooseFile(P("out/1234_2012.KTB"));
    Command(33085);
    EXPECT_TRUE(Shown("Filen är nu mottagen."));
    // Either of the two is taken as proof that the closing has been unpacked.
    EXPECT_TRUE(Exists("kund/Ardeno/2012/LastFileOpened") || Exists("kund/Ardeno/2012/bin"));
    EXPECT_FALSE(GetBokfData().m_IsOpen) << "a launcher start opens nothing";
    EXPECT_FALSE(Exists("kund/556677-8899")) << "and registers no company";
}

} // namespace
