// The transfers between an open closing held in memory and its linked accounting program, on
// the fake products: the temporary posting-order files, the bureau product's access rule, the
// posting-order export (33041) and the balance update (33039), with scripted message boxes and
// the program choice answered without a window.

#include "sie/AccountingTransfers.h"

#include "../platform/os/TempHome.h"
#include "FakeAccountingLinks.h"
#include "FakeBureau.h"
#include "FakeMorvel.h"
#include "FakeQuistra.h"
#include "IntegrationFakes.h"
#include "program/ArdenoApp.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/NewClosing.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "integration/morvel/MorvelAPI.h"
#include "integration/quistra/IntegrationQuistra.h"
#include "mainwindow/BilageListDialogView.h"
#include "platform/text/CodePage.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/BlkData2.h"
#include "sie/AccountingProgramDlg.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Texts() is compared as a whole list, so kMarkQuestion has to be the complete message. The other
// three are matched as the start of a box's text and may stop before the message ends.
const char* const kMarkQuestion = "Ska bokföringsorder markeras som exporterade?";
const char* const kExportedBefore = "Export av bokföringsorder till bokföringen har tidigare skett.";
const char* const kTooOld = "Version 5.2 eller senare av Tovra Fennick krävs.";
const char* const kNoAccess = "Kan inte komma åt redovisningsuppgifter.";

// Stands in for the data host to make the closing write-protected without touching any file. It is
// put in place with SetDataHost for part of a test and has to be taken out again before it goes
// out of scope.
class CReadOnlyHost : public CDataHost
{
public:
    bool HasWriteAccess() const override { return false; }
};

// Gives each test an open 2012 closing in a temporary home with one balanced transaction waiting
// for export. Message boxes, file chooser and program choice are answered by fakes, so a test sets
// the answers, calls a command and then reads what the fakes recorded, the transaction's state and
// the files left in SIE-Lager. No accounting product is installed here; tests add one.
class AccountingTransfersTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // The closing model and the Quistra integration are shared by the whole process, so both
        // are reset here and again in TearDown. Otherwise one test's transactions or link would
        // show up in the next.
        ResetClosingModel();
        CIntegrationQuistra::Reset();
        m_app = std::make_unique<CArdenoApp>();
        // Stand-alone makes CheckFennickAccess answer true without asking the bureau, so the tests
        // on this fixture get straight to the transfer. FennickAccessTest turns it off again.
        m_app->m_standalone = true;
        // This signature is what the export writes in the posting-user stamp, which the Morvel
        // test expects to read "AB".
        m_app->m_activeData.signature = "AB";
        CBokfData& data = GetBokfData();
        data.m_IsOpen = 1;
        data.m_CompanyName = "Nord Bygg AB";
        data.m_FiscalYearStart.SetDate(2012, 1, 1);
        data.m_PeriodEnd.SetDate(2012, 12, 31);
        data.m_FiscalYearEnd.SetDate(2012, 12, 31);
        data.m_BookedSeries = "BT";
        MakeDir("closing");
        // Path() gives UTF-8 while the model holds its folder in ANSI, hence the conversion here.
        // Paths that come back from the model are converted the other way before they go to
        // std::filesystem.
        data.SetClosingFolder(Utf8ToAnsi(Path("closing/")));
        MakeDir("closing/SIE-Lager");
        m_waiting = AddTransaction("Periodisering", 100, 100);
        m_chooser.nameFolder = Utf8ToAnsi(Path("closing/SIE-Lager"));
        // Takes the place of the program dialog. The function reads m_chosenKind when it is
        // called, not when it is set, so a test can change the answer between two commands. It
        // captures this fixture and must not outlive it.
        SetAccountingProgramChoiceForTesting([this](CSelectAccountingPrgDlg& dialog) {
            m_choices.push_back(dialog.m_HideSie);
            if (m_chosenKind < 0)
                return false;
            dialog.m_Value.SetValue(m_chosenKind);
            return true;
        });
    }
    void TearDown() override
    {
        // The hooks go first, since the choice function points into this fixture. After that the
        // model is emptied, which ends the life of m_waiting, and the app object goes before the
        // temporary home does.
        SetAccountingProgramChoiceForTesting(nullptr);
        SetMorvelStartDataForTesting(nullptr);
        CIntegrationQuistra::Reset();
        ResetClosingModel();
        m_app.reset();
        TempHomeTest::TearDown();
    }

    // Adds a transaction with a debit row on 1510 and a credit row on 3010. It balances when the
    // two amounts are equal: 100 and 100 do, 100 and 90 leave a difference of 10. The store keeps
    // the transaction, so callers must not delete the pointer.
    static CTrans* AddTransaction(const char* text, double debit, double credit)
    {
        CTrans* t = GetClosingTransStore().AddTransaction("BT");
        t->m_Text = text;
        CTransRad* row = t->AddRow();
        row->m_Account.SetValue(1510);
        row->m_Debit = CNum2(debit);
        row = t->AddRow();
        row->m_Account.SetValue(3010);
        row->m_Credit = CNum2(credit);
        return t;
    }
    static void Link(int kind) { GetBokfData().m_BookkeepingProduct.SetValue(kind); }

    // The files of the closing's "SIE-Lager".
    std::set<std::string> TemporaryFiles() const
    {
        std::set<std::string> names;
        // With the error code, a missing folder yields an empty set instead of an exception. An
        // empty answer therefore means either no files or no folder.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Path("closing/SIE-Lager"), error))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::vector<std::string> Texts() const
    {
        // Built anew from the recorded boxes at each call, oldest first, so an index taken from
        // the number of boxes shown earlier points at the next box.
        std::vector<std::string> texts;
        for (const MessageBoxRequest& request : m_boxes.Shown())
            texts.emplace_back(request.text.GetString());
        return texts;
    }
    // Looks through every box since the test began, not just the last one, and compares the start
    // of the text. An EXPECT_FALSE on it therefore covers all earlier commands in the test too.
    bool Shown(const std::string& start) const
    {
        for (const std::string& text : Texts())
            if (text.rfind(start, 0) == 0)
                return true;
        return false;
    }

    // Morvel installed with its fake library; a bureau start with one company takes it without
    // the chooser.
    void InstallMorvel()
    {
        MakeDir("morvel");
        // The locator file is how the program finds an installed product. Writing it empty later
        // in a test makes Morvel disappear while the closing stays linked to it.
        ASSERT_TRUE(WriteProductLocatorFile("[Morvel]\r\nPath=" + Path("morvel") + "\r\n"));
        m_morvel = std::make_unique<CFakeMorvelLoader>();
        m_morvel->library->companies = {{"FTG1", "Nord Bygg AB", "556000-1116"}};
        CMorvelStartData start;
        start.clientManagerMode = false;
        start.closingOrgNumber = "556000-1116";
        start.closingLastDay = CPDate(2012, 12, 31);
        SetMorvelStartDataForTesting(&start);
        // Links the closing as its last step, so a test that needs another link has to call Link
        // after InstallMorvel, not before.
        Link(kProgramMorvel);
    }

    std::unique_ptr<CArdenoApp> m_app;
    CScriptedMessageBoxes m_boxes;
    CScriptedLinkServices m_chooser;
    std::unique_ptr<CFakeMorvelLoader> m_morvel;
    // Points into the closing's transaction store and is not owned here. It is valid until
    // ResetClosingModel runs.
    CTrans* m_waiting = nullptr;
    // The program choice: the kind OK gives, or -1 for Cancel; whether each showing hid SIE.
    int m_chosenKind = -1;
    // One entry for each time the choice was shown, so its length tells how often and an empty
    // list proves that no choice was offered.
    std::vector<bool> m_choices;
};

// ---- the temporary files ---------------------------------------------------------------------

TEST_F(AccountingTransfersTest, PostingOrderFilesAreClaimedInTheClosingsSieLagerUnderFreeNames)
{
    // SetUp made this folder. It is still empty, which std::filesystem::remove requires of a
    // directory, and removing it lets the first call show that the folder is created on demand.
    std::filesystem::remove(Path("closing/SIE-Lager"));
    const CString first = GetPostingOrderFile();
    EXPECT_EQ(std::string(first), std::string(Utf8ToAnsi(Path("closing/SIE-Lager/imp1.se"))))
        << "the folder is made when missing";
    ASSERT_TRUE(std::filesystem::exists(Path("closing/SIE-Lager/imp1.se"))) << "claimed by creating it";
    EXPECT_EQ(std::filesystem::file_size(Path("closing/SIE-Lager/imp1.se")), 0u);
    // A claimed name and one left by another run are both passed by.
    std::ofstream(Path("closing/SIE-Lager/imp2.se")) << "#FLAGGA 0\r\n";
    // imp1 was claimed above and imp2 has just been written by hand, so the first free number is
    // 3.
    EXPECT_EQ(std::string(GetPostingOrderFile()), std::string(Utf8ToAnsi(Path("closing/SIE-Lager/imp3.se"))));
    std::ifstream kept(Path("closing/SIE-Lager/imp2.se"));
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()),
              "#FLAGGA 0\r\n")
        << "another run's file is never opened for writing";
    // A folder that cannot be written gives no name.
    std::filesystem::permissions(Path("closing/SIE-Lager"), std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::owner_exec);
    // A privileged user can write in spite of the permissions. The probe finds out whether the
    // folder really refuses writing, and the check is skipped where it does not.
    if (!std::ofstream(Path("closing/SIE-Lager/probe"))) {
        EXPECT_EQ(std::string(GetPostingOrderFile()), "");
    }
    // Write permission is given back so that the temporary home can be deleted afterwards.
    std::filesystem::permissions(Path("closing/SIE-Lager"), std::filesystem::perms::owner_all);
}

TEST_F(AccountingTransfersTest, WithoutAClosingFolderTheSieFolderTakesTheFiles)
{
    GetBokfData().SetClosingFolder(CString());
    const std::string path(GetPostingOrderFile());
    ASSERT_FALSE(path.empty());
    // The last eight characters are exactly "/imp1.se", so this checks the file name and the
    // separator without tying the test to the folder's full path.
    EXPECT_EQ(path.substr(path.size() - 8), "/imp1.se");
    EXPECT_EQ(path.find("SIE-Lager"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(AnsiToUtf8(path)));
    // Removed by hand because this folder lies outside the closing. A file left here would make
    // the next claim imp2.
    std::filesystem::remove(AnsiToUtf8(path));
}

// ---- the bureau product's access -------------------------------------------------------------

TEST(BureauVersionRule, TheMinorNumberIsReadAsAWholeNumber)
{
    // The minor number is compared as an integer, not as a decimal fraction: 5.2 gives 2 and 5.19
    // gives 19, both too low, while 5.20 gives 20 and passes. Text after the digits is ignored, so
    // "5.2 build 40" still counts as 2. From major version 6 the minor number may be anything or
    // absent, and text without a number is refused.
    const struct
    {
        const char* version;
        bool enough;
    } cases[] = {{"5.20", true},   {"5.2", false},  {"5.10", false}, {"5.19", false}, {"6.0", true},
                 {"6", true},      {"10.1", true},  {"5.20 beta", true}, {"5.2 build 40", false},
                 {"4.99", false},  {"", false},     {"abc", false},  {"5", false},    {"5.", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsBureauVersionSupported(c.version), c.enough) << c.version;
}

// The same closing, but started from the bureau product instead of stand-alone, so the access rule
// applies. The fake bureau gives the scripted answer and records each question it gets.
class FennickAccessTest : public AccountingTransfersTest
{
protected:
    void SetUp() override
    {
        AccountingTransfersTest::SetUp();
        // Has to follow the base SetUp, which creates the app object and sets it to stand-alone.
        m_app->m_standalone = false;
        m_app->m_launcherData.productName = "QELM Klient";
        m_app->m_launcherData.customerNumber = "4711";
        m_app->m_launcherData.signature = "AB";
    }
    CFakeBureauProduct m_bureau;
};

TEST_F(FennickAccessTest, TheVersionDecidesWhetherTheBureauIsAskedAndItsAnswerWhetherTheUserGoesOn)
{
    struct Case
    {
        const char* version;
        int kind;
        // What the fake bureau answers. Granted 1 with second 0 satisfies a caller that accepts
        // "1"; with second 1 the caller must accept "2" as well; granted 0 is refused even when
        // both are accepted.
        int32_t granted, second;
        bool fetch; // accepted "1" and "2", else "1" only
        bool allowed;
        // The number of questions to the bureau. It is 0 in the 5.10 rows because the version
        // settles the matter first: Morvel and Quistra are refused, while Pellor goes through
        // unasked. From 5.20 the bureau is asked, and at 6.0 that includes Pellor.
        size_t calls;
        const char* message;
    } cases[] = {
        {"5.10", kProgramMorvel, 1, 0, false, false, 0, kTooOld},
        {"5.10", kProgramQuistra, 1, 0, true, false, 0, kTooOld},
        {"5.10", kProgramPellor, 0, 0, false, true, 0, nullptr},
        {"5.20", kProgramMorvel, 1, 0, false, true, 1, nullptr},
        {"6.0", kProgramQuistra, 1, 1, false, false, 1, kNoAccess},
        {"6.0", kProgramQuistra, 1, 1, true, true, 1, nullptr},
        {"6.0", kProgramPellor, 0, 0, true, false, 1, kNoAccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " kind " + std::to_string(c.kind));
        m_app->m_launcherData.bureauVersion = c.version;
        Link(c.kind);
        m_bureau.granted = c.granted;
        m_bureau.second = c.second;
        m_bureau.calls.clear();
        // The list of shown boxes grows through the whole loop, so each case is measured against
        // its own starting count. The bureau's calls are cleared instead.
        const size_t shownBefore = m_boxes.Shown().size();
        const bool allowed = c.fetch ? CheckFennickAccess({"1", "2"}) : CheckFennickAccess({"1"});
        EXPECT_EQ(allowed, c.allowed);
        EXPECT_EQ(m_bureau.calls.size(), c.calls);
        if (c.message) {
            ASSERT_EQ(m_boxes.Shown().size(), shownBefore + 1);
            EXPECT_EQ(std::string(m_boxes.LastText()).rfind(c.message, 0), 0u) << m_boxes.LastText().GetString();
        } else {
            EXPECT_EQ(m_boxes.Shown().size(), shownBefore);
        }
    }
    // The question names the program and the signature.
    m_app->m_launcherData.bureauVersion = "5.20";
    Link(kProgramMorvel);
    m_bureau.calls.clear();
    // The result is ignored, since the last case left the bureau refusing. Only the wording of the
    // question matters here.
    CheckFennickAccess({"1"});
    ASSERT_EQ(m_bureau.calls.size(), 1u);
    // 4711 is the customer number from SetUp, Morvel the linked program and AB the signature.
    EXPECT_EQ(m_bureau.calls[0], "10:KlientData|4711|BF|Morvel|AB||");
}

TEST_F(FennickAccessTest, StandAloneAndTheAdvisoryServiceAskNothing)
{
    // 4.0 with Morvel linked would fail the version rule. True answers without a box thus show
    // that both exemptions are decided before the version is looked at.
    m_app->m_launcherData.bureauVersion = "4.0";
    Link(kProgramMorvel);
    m_app->m_launcherData.clientKind = "Fyrlink";
    EXPECT_TRUE(CheckFennickAccess({"1"}));
    // Cleared so that the second answer rests on m_standalone alone.
    m_app->m_launcherData.clientKind.Empty();
    m_app->m_standalone = true;
    EXPECT_TRUE(CheckFennickAccess({"1"}));
    EXPECT_TRUE(m_bureau.calls.empty());
    EXPECT_TRUE(m_boxes.Shown().empty());
}

TEST_F(FennickAccessTest, TheExportIsRefusedBeforeAnythingIsWrittenWhenTheBureauSaysTwo)
{
    InstallMorvel();
    // 6.0 passes the version rule, so the refusal has to come from the bureau's answer.
    m_app->m_launcherData.bureauVersion = "6.0";
    m_bureau.second = 1;
    OnExportPostingOrders();
    EXPECT_TRUE(Shown(kNoAccess));
    EXPECT_EQ(m_morvel->library->Count("ImportSieFile"), 0);
    EXPECT_TRUE(TemporaryFiles().empty());
}

// ---- 33041 -------------------------------------------------------------------------------------

TEST_F(AccountingTransfersTest, WithoutAnyProductTheExportOnlyOffersTheProgramChoice)
{
    OnExportPostingOrders();
    EXPECT_EQ(m_choices, std::vector<bool>{false}) << "the dialog with the SIE choice visible";
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_TRUE(TemporaryFiles().empty());
    // OK on the only choice there is: no product takes the file, and it does not stay.
    m_chosenKind = kProgramSieFile;
    // The cancelled choice above showed no box, so the single text expected next comes from this
    // call. Choosing SIE gets as far as making an export but finds no product to hand it to, and
    // the transaction stays unexported and the closing unstamped.
    OnExportPostingOrders();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Det går inte att exportera en SIE-fil till det valda bokföringsprogrammet."});
    EXPECT_TRUE(TemporaryFiles().empty());
    EXPECT_EQ(m_waiting->m_State.GetValue(), TRANSSTATE_NOT_EXPORTED);
    EXPECT_TRUE(GetBokfData().m_StatusStamps[STAMP_PROGRAM_POSTING_DATE].IsEmpty());
}

TEST_F(AccountingTransfersTest, TheExportHandsThePostingOrdersToMorvelAndStampsTheClosing)
{
    InstallMorvel();
    m_morvel->library->importResult = 1;
    m_boxes.QueueButton(1); // mark as exported
    OnExportPostingOrders();
    EXPECT_TRUE(m_choices.empty());
    EXPECT_EQ(m_morvel->library->Count("ImportSieFile"), 1);
    // The fake keeps the text it read during the call. The file itself cannot be checked here,
    // because it has been deleted by the time the command returns.
    EXPECT_NE(m_morvel->library->importedText.find("Periodisering"), std::string::npos)
        << "the file Morvel read holds the waiting transaction";
    EXPECT_EQ(Texts(), (std::vector<std::string>{kMarkQuestion, "Exporten till Tovra Morvel är klar."}));
    EXPECT_EQ(m_waiting->m_State.GetValue(), TRANSSTATE_EXPORTED);
    const CBokfData& data = GetBokfData();
    EXPECT_EQ(std::string(data.m_StatusStamps[STAMP_PROGRAM_POSTING_DATE]),
              std::string(CPDate::CPDateToday().FormatDate(2, '-')));
    EXPECT_EQ(std::string(data.m_StatusStamps[STAMP_PROGRAM_POSTING_USER]), "AB");
    EXPECT_TRUE(data.m_Modified);
    EXPECT_TRUE(TemporaryFiles().empty());
    // Nothing waits any more.
    OnExportPostingOrders();
    EXPECT_EQ(std::string(m_boxes.LastText()), "Det finns inga transaktioner att exportera. Exporten avbryts.");
    // Still 1: with its only transaction marked as exported, the second attempt stops before
    // Morvel is called.
    EXPECT_EQ(m_morvel->library->Count("ImportSieFile"), 1);
}

TEST_F(AccountingTransfersTest, AFailedExportMarksNothingStampsNothingAndLeavesNoFile)
{
    InstallMorvel();
    // Morvel read fewer postings than were sent.
    m_morvel->library->importResult = 5;
    OnExportPostingOrders();
    EXPECT_EQ(m_morvel->library->Count("ImportSieFile"), 1);
    EXPECT_EQ(std::string(m_boxes.LastText()), "Exporten till Tovra Morvel misslyckades.");
    // The question about marking comes after a successful import, so a failed one leaves the
    // transactions waiting for another attempt.
    EXPECT_FALSE(Shown(kMarkQuestion));
    EXPECT_EQ(m_waiting->m_State.GetValue(), TRANSSTATE_NOT_EXPORTED);
    EXPECT_TRUE(GetBokfData().m_StatusStamps[STAMP_PROGRAM_POSTING_DATE].IsEmpty());
    EXPECT_TRUE(GetBokfData().m_StatusStamps[STAMP_PROGRAM_POSTING_USER].IsEmpty());
    EXPECT_TRUE(TemporaryFiles().empty());
    // Morvel gone since the closing was linked: no chooser, the same failure.
    ASSERT_TRUE(WriteProductLocatorFile(""));
    const size_t chooserCalls = m_chooser.chooserCalls.size();
    OnExportPostingOrders();
    // The closing is already linked, so a missing Morvel counts as a failed export and the user is
    // not sent off to look for another company.
    EXPECT_EQ(m_chooser.chooserCalls.size(), chooserCalls);
    EXPECT_EQ(std::string(m_boxes.LastText()), "Exporten till Tovra Morvel misslyckades.");
    EXPECT_TRUE(TemporaryFiles().empty());
    // The locator entry is put back so that the last case gets as far as Morvel again.
    ASSERT_TRUE(WriteProductLocatorFile("[Morvel]\r\nPath=" + Path("morvel") + "\r\n"));
    // A locked year stops inside Morvel: still no file.
    m_morvel->library->locked = true;
    OnExportPostingOrders();
    EXPECT_EQ(std::string(m_boxes.LastText()), "Exporten till Tovra Morvel misslyckades.");
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(AccountingTransfersTest, AnUnbalancedTransactionStopsTheExportUnlessTheUserGoesOn)
{
    InstallMorvel();
    m_morvel->library->importResult = 2;
    // m_waiting balances, so this single difference of 10 is enough to bring up the warning.
    AddTransaction("Obalans", 100, 90);
    m_boxes.QueueButton(2); // Avbryt
    OnExportPostingOrders();
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "Det finns någon transaktion som inte balanserar. Fortsätt med exporten ändå?"});
    EXPECT_EQ(m_morvel->library->Count("ImportSieFile"), 0);
    EXPECT_TRUE(TemporaryFiles().empty());
    // Queued answers are used in the order the boxes appear: the first goes to the balance
    // warning, the second to the question about marking.
    m_boxes.QueueButton(1); // OK
    m_boxes.QueueButton(2); // do not mark
    OnExportPostingOrders();
    EXPECT_EQ(m_morvel->library->Count("ImportSieFile"), 1);
    EXPECT_EQ(std::string(m_boxes.LastText()), "Exporten till Tovra Morvel är klar.");
    EXPECT_EQ(m_waiting->m_State.GetValue(), TRANSSTATE_NOT_EXPORTED) << "the user chose not to mark";
    // The stamp records that the export was done and does not depend on the marking. The
    // transactions still count as waiting after Nej.
    EXPECT_FALSE(GetBokfData().m_StatusStamps[STAMP_PROGRAM_POSTING_DATE].IsEmpty());
}

TEST_F(AccountingTransfersTest, AWriteProtectedClosingIsExportedAfterTheQuestionWithoutMarks)
{
    InstallMorvel();
    m_morvel->library->importResult = 1;
    CReadOnlyHost host;
    CDataHost* previous = SetDataHost(&host);
    m_boxes.QueueButton(2); // "&Nej"
    OnExportPostingOrders();
    EXPECT_EQ(m_morvel->library->Count("ImportSieFile"), 0);
    m_boxes.QueueButton(1); // "&Ja"
    OnExportPostingOrders();
    // The host lives on this test's stack, so the earlier one must be back before the test ends.
    // The checks before this line are EXPECT and not ASSERT, so a failed one does not skip the
    // restore.
    SetDataHost(previous);
    EXPECT_EQ(m_morvel->library->Count("ImportSieFile"), 1);
    EXPECT_FALSE(Shown(kMarkQuestion));
    EXPECT_EQ(std::string(m_boxes.LastText()), "Exporten till Tovra Morvel är klar.");
    EXPECT_EQ(m_waiting->m_State.GetValue(), TRANSSTATE_NOT_EXPORTED);
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(AccountingTransfersTest, WithoutThePellorProgramTheExportFailsAndLeavesNoFile)
{
    Link(kProgramPellor);
    OnExportPostingOrders();
    EXPECT_EQ(std::string(m_boxes.LastText()), "Exporten till Tovra Pellor misslyckades.");
    EXPECT_FALSE(Shown(kMarkQuestion));
    EXPECT_EQ(m_waiting->m_State.GetValue(), TRANSSTATE_NOT_EXPORTED);
    EXPECT_TRUE(TemporaryFiles().empty());
}

// ---- 33039 -------------------------------------------------------------------------------------

TEST_F(AccountingTransfersTest, WithoutAnyProductTheUpdateOnlyOffersTheProgramChoice)
{
    // Unlike the export, an update with SIE chosen says nothing: no box, and no note about where
    // balances came from.
    m_chosenKind = kProgramSieFile;
    OnUpdateBalancesFromProgram();
    EXPECT_EQ(m_choices, std::vector<bool>{false});
    EXPECT_TRUE(m_boxes.Shown().empty());
    EXPECT_TRUE(GetBokfData().m_SieImportSources.IsEmpty());
}

TEST_F(AccountingTransfersTest, UpdatingFromMorvelNeverAsksAboutExportedOrdersAndLeavesNoFiles)
{
    InstallMorvel();
    // An exported transaction is what makes Quistra and Pellor ask before an update. Setting it
    // here shows that Morvel does not ask even then.
    m_waiting->m_State.SetValue(TRANSSTATE_EXPORTED);
    OnUpdateBalancesFromProgram();
    EXPECT_FALSE(Shown(kExportedBefore));
    // Two fetches, one file for the balances and one for the vouchers.
    EXPECT_EQ(m_morvel->library->Count("ExportSieFile"), 2);
    EXPECT_TRUE(TemporaryFiles().empty()) << "both fetched files are gone after the import";
}

// A closing linked to a product this computer does not have names the product, also when
// posting orders were exported before (the question would be for nothing).
TEST_F(AccountingTransfersTest, AnUpdateFromAProductNotInstalledSaysSo)
{
    struct Case
    {
        int kind;
        const char* text;
    };
    const Case cases[] = {
        {kProgramMorvel, "Funktionen kräver att Tovra Morvel är installerad."},
        {kProgramQuistra, "Funktionen kräver att Tovra Quistra är installerad."},
    };
    m_waiting->m_State.SetValue(TRANSSTATE_EXPORTED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Link(c.kind);
        const size_t shown = m_boxes.Shown().size();
        OnUpdateBalancesFromProgram();
        // Exactly one new box means the check for an installed product comes before the question
        // about exported orders, which the exported transaction would otherwise bring up.
        ASSERT_EQ(m_boxes.Shown().size(), shown + 1);
        EXPECT_EQ(std::string(m_boxes.LastText()), c.text);
        EXPECT_TRUE(m_chooser.imports.empty());
        EXPECT_TRUE(GetBokfData().m_SieImportSources.IsEmpty());
    }
}

// Links the closing to a fake Quistra server with one fiscal year, whose dates are those of the
// closing, and lets the chooser answer with a company. The server is a member, so it is still
// there when the base TearDown resets the integration.
class QuistraUpdateTest : public AccountingTransfersTest
{
protected:
    void SetUp() override
    {
        AccountingTransfersTest::SetUp();
        m_server = std::make_unique<CFakeQuistraServer>();
        m_server->years = {{11, 20120101, 20121231}};
        m_chooser.chosenPath = "Nord Bygg AB";
        Link(kProgramQuistra);
    }
    std::unique_ptr<CFakeQuistraServer> m_server;
};

TEST_F(QuistraUpdateTest, TheBalancesGoThroughTheImportAndTheClosingNotesWhereTheyCameFrom)
{
    OnUpdateBalancesFromProgram();
    ASSERT_EQ(m_chooser.imports.size(), 1u);
    EXPECT_EQ(m_chooser.imports[0].flag, 1);
    // The fake import notes whether both files existed when it was called. They are deleted right
    // after the import, so looking afterwards would prove nothing.
    EXPECT_TRUE(m_chooser.imports[0].firstExisted && m_chooser.imports[0].secondExisted);
    EXPECT_EQ(std::string(GetBokfData().m_SieImportSources), "Imp. från Tovra Quistra.\tImp. från Tovra Quistra.");
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(QuistraUpdateTest, ExportedOrdersAreAskedAboutAndNejFetchesNothing)
{
    // Both products whose balances can already hold the exported orders ask first (Morvel never
    // does, above). Ja goes on to the fetch, which starts with the choice of the product's
    // company: Quistra's balances are then imported; Pellor, not installed here, imports none.
    struct Case
    {
        int kind;
        const char* name;
        size_t importsOnJa;
        size_t companyChoicesOnJa;
    };
    const Case cases[] = {
        {kProgramQuistra, "Quistra", 1, 1},
        {kProgramPellor, "Pellor", 0, 1},
    };
    m_waiting->m_State.SetValue(TRANSSTATE_EXPORTED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link(c.kind);
        // The fakes keep counting through both cases, and each case runs the update twice. The
        // checks below therefore use differences from these starting values.
        const size_t shown = m_boxes.Shown().size();
        const size_t imports = m_chooser.imports.size();
        const size_t companyChoices = m_chooser.chooserCalls.size();
        const int exports = m_server->Count("ExportSie");
        m_boxes.QueueButton(2); // "&Nej"
        OnUpdateBalancesFromProgram();
        // An ASSERT, because the next line reads the text at index shown, which exists only if a
        // box was added.
        ASSERT_EQ(m_boxes.Shown().size(), shown + 1) << "the question and nothing after it";
        EXPECT_EQ(Texts()[shown].rfind(kExportedBefore, 0), 0u);
        EXPECT_EQ(m_server->Count("ExportSie"), exports);
        EXPECT_EQ(m_chooser.imports.size(), imports);
        EXPECT_EQ(m_chooser.chooserCalls.size(), companyChoices);
        m_boxes.QueueButton(1); // "&Ja"
        OnUpdateBalancesFromProgram();
        // Ja may be followed by further boxes, so only a minimum is required. The question from
        // this second run is at index shown + 1; in the first case, starting from 0, Nej was given
        // at index 0 and Ja at index 1.
        ASSERT_GT(m_boxes.Shown().size(), shown + 1);
        EXPECT_EQ(Texts()[shown + 1].rfind(kExportedBefore, 0), 0u);
        EXPECT_EQ(m_chooser.imports.size(), imports + c.importsOnJa);
        EXPECT_EQ(m_chooser.chooserCalls.size(), companyChoices + c.companyChoicesOnJa);
    }
}

TEST_F(QuistraUpdateTest, ThePostingOrdersGoIntoQuistrasYearAndTheFileIsDeleted)
{
    m_boxes.QueueButton(1); // mark as exported
    OnExportPostingOrders();
    EXPECT_EQ(m_server->Count("Commit"), 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{kMarkQuestion, "Exporten till Tovra Quistra är klar."}));
    EXPECT_EQ(m_waiting->m_State.GetValue(), TRANSSTATE_EXPORTED);
    EXPECT_TRUE(TemporaryFiles().empty());
    // A refused import: nothing marked, nothing stamped, the file gone all the same.
    AddTransaction("Avskrivning", 50, 50);
    // The first transaction is exported by now, so the new one gives the export something to send.
    // Without it the command would stop before the server could refuse.
    m_server->importCode = 3057;
    // The successful export above set the stamp. It is emptied so that finding it empty afterwards
    // shows the failed export wrote none.
    GetBokfData().m_StatusStamps[STAMP_PROGRAM_POSTING_DATE].Empty();
    OnExportPostingOrders();
    EXPECT_EQ(std::string(m_boxes.LastText()), "Exporten till Tovra Quistra misslyckades.");
    EXPECT_TRUE(GetBokfData().m_StatusStamps[STAMP_PROGRAM_POSTING_DATE].IsEmpty());
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_F(QuistraUpdateTest, AFailedImportLeavesTheNoteAsItWas)
{
    // A value that no import writes, so any change to the note would be seen. The import is tried
    // once and fails, and the note is written only after success.
    GetBokfData().m_SieImportSources = "earlier";
    m_chooser.importResult = false;
    OnUpdateBalancesFromProgram();
    EXPECT_EQ(m_chooser.imports.size(), 1u);
    EXPECT_EQ(std::string(GetBokfData().m_SieImportSources), "earlier");
    EXPECT_TRUE(TemporaryFiles().empty());
}

// ---- the fetch of a new closing --------------------------------------------------------------

TEST_F(AccountingTransfersTest, StandAloneWithoutMorvelOrQuistraTheFetchGoesToPellorWithoutAChoice)
{
    Link(kProgramSieFile);
    CString balances, vouchers;
    EXPECT_EQ(FetchFromAccountingProgram(balances, vouchers, "2012-01-01", CString()), 0);
    EXPECT_TRUE(m_choices.empty());
    // The closing is linked to Pellor even though the fetch brought nothing, while the answer 0
    // and the two empty paths tell the caller that there are no files.
    EXPECT_EQ(GetBokfData().m_BookkeepingProduct.GetValue(), kProgramPellor);
    EXPECT_TRUE(balances.IsEmpty() && vouchers.IsEmpty());
}

TEST_F(AccountingTransfersTest, WithMorvelInstalledTheFetchOffersTheChoiceWithoutSieAndFetchesFromIt)
{
    InstallMorvel();
    // InstallMorvel links the closing to Morvel. The link is set back to the SIE choice so that
    // the program has to be asked for.
    Link(kProgramSieFile);
    m_chosenKind = kProgramMorvel;
    CString balances, vouchers;
    EXPECT_EQ(FetchFromAccountingProgram(balances, vouchers, "2012-01-01", CString()), 1);
    EXPECT_EQ(m_choices, std::vector<bool>{true});
    // Here the files stay, since the caller is to read them from the returned paths. The update
    // command, which does its own import, removes them itself.
    EXPECT_TRUE(std::filesystem::exists(AnsiToUtf8(std::string(balances))));
    EXPECT_TRUE(std::filesystem::exists(AnsiToUtf8(std::string(vouchers))));
    // Cancel in the choice fetches nothing.
    m_chosenKind = -1;
    EXPECT_EQ(FetchFromAccountingProgram(balances, vouchers, "2012-01-01", CString()), 0);
    // Still the two exports of the first fetch; cancelling adds none.
    EXPECT_EQ(m_morvel->library->Count("ExportSieFile"), 2);
}

// ---- the schedule used last ------------------------------------------------------------------

TEST_F(AccountingTransfersTest, TheScheduleUsedLastIsForgottenOnlyWhenTheClosingNoLongerHoldsIt)
{
    CBokfData& data = GetBokfData();
    // Starting at 0 shows that a false answer really writes -1 into both, rather than leaving them
    // untouched.
    int type = 0, instance = 0;
    EXPECT_FALSE(GetLastUsedSchedule(type, instance));
    EXPECT_EQ(type, -1);
    EXPECT_EQ(instance, -1);

    const int held = GetScheduleCollection().InsertBlock(10, std::make_unique<CBlkData2>(), false, true);
    ASSERT_GE(held, 0);
    // The pair refers to a block by type and instance. It is offered only while the schedule
    // collection holds that block, which is why the block is inserted first and its instance
    // number used here.
    data.AddIdPair(10, held);
    EXPECT_TRUE(GetLastUsedSchedule(type, instance));
    EXPECT_EQ(type, 10);
    EXPECT_EQ(instance, held);

    // A schedule removed since: the pair goes and the one before it is offered next.
    data.OnScheduleOpened(10, held + 50);
    // The call changes the list as well as answering: the pair for held + 50 is dropped, taking
    // the count from 2 to 1. It does not go on to the earlier pair by itself, so the caller gets
    // that one by asking again.
    EXPECT_FALSE(GetLastUsedSchedule(type, instance));
    EXPECT_EQ(type, -1);
    EXPECT_EQ(instance, -1);
    EXPECT_EQ(data.GetIdPairCount(), 1);
    EXPECT_TRUE(GetLastUsedSchedule(type, instance));
    EXPECT_EQ(instance, held);

    // A pair without an instance answers false and stays.
    data.OnScheduleOpened(10, -1);
    // Instance -1 is not treated as a removed schedule. The pair is kept, so the count goes from 1
    // to 2 and stays there after the false answer.
    EXPECT_FALSE(GetLastUsedSchedule(type, instance));
    EXPECT_EQ(data.GetIdPairCount(), 2);
}

} // namespace
