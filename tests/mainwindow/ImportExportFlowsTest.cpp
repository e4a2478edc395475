// The fixed-asset and ledger imports over fakes of their services, with the confirmation of the
// schedules an import removes.

#include "mainwindow/ImportExportCommands.h"

#include "../platform/os/TempHome.h"
#include "ScheduleTreeTestSupport.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "mainwindow/SieExport.h"
#include "platform/gui/DialogTestDriver.h"
#include "ui/controls/LogMessage.h"
#include "ui/controls/MLTextDlg.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Drives the fixed-asset and ledger imports, and the confirmation they share with the schedule
// tree, over fakes that log each step in order. A test sets the fakes' answers, runs a command and
// compares the log, so a step too many shows as clearly as one left out. The services are reached
// through the startup registry and the removal list through the host, both pointing to members of
// the fixture. The linked bookkeeping program is kept in the shared closing, so a choice made in
// one run is still there in the next.
class CRemovalHost : public CImportExportHost
{
public:
    // Notes what the user would be shown and gives the prepared answer: 1 goes on and 2 refuses.
    int ShowRemovalList(const CString& heading, const CLogMessage& list) override
    {
        headings.push_back(heading);
        lists.push_back(list.GetText(true));
        return answer;
    }
    std::vector<CString> headings;
    std::vector<CString> lists;
    int answer = 1;
};

class CFakeAssetImport : public CFixedAssetImport
{
public:
    int AskImportKind() override { log.push_back("ask"); return kind; }
    void ImportViaAutomation() override { log.push_back("automation"); }
    // The folder goes both ways: it comes in as the proposal and leaves as the choice. The
    // proposal is logged as "sie" when it is the SIE folder, so that no machine's path gets into
    // the expected log. The folder is changed even when the answer is false, so the caller has to
    // go by the result.
    bool ChooseImportFolder(CString& folder, const CString&) override
    {
        log.push_back("choose " + std::string(folder == GetSieFolder(false) ? "sie" : folder.GetString()));
        folder = "/tmp/chosen/";
        return choose;
    }
    void ImportFromFolder(const CString& folder) override { log.push_back("import " + std::string(folder)); }
    // Schedules are recognised by address, so a test must put in the very object that the tree
    // holds, not one like it.
    bool IsReplacedOnImport(CBlkData& schedule) override { return replaced.count(&schedule) != 0; }
    std::vector<std::string> log;
    std::set<const CBlkData*> replaced;
    int kind = 1;
    bool choose = true;
};

class CFakeLedgers : public CLedgerImport
{
public:
    // The question is never cancelled here; leaving both ledgers unchosen is the way a test ends
    // the import at this point.
    bool AskLedgers(bool& c, bool& s) override
    {
        log.push_back("ask");
        c = customers;
        s = suppliers;
        return true;
    }
    // Stores the choice in the closing, as the import reads the linked program from there
    // afterwards. A choice of 0 counts as none.
    bool SelectAccountingProgram() override
    {
        log.push_back("select");
        GetBokfData().m_BookkeepingProduct.SetValue(chosenProgram);
        return chosenProgram != 0;
    }
    // Always fails, and with a text of its own, so a test can see that the user gets the reason
    // given by the service.
    bool FetchFromMorvel(CString& error) override
    {
        log.push_back("morvel");
        error = "Morvel svarar inte.";
        return false;
    }
    bool StartPellor() override { log.push_back("start"); return true; }
    bool FetchFromPellor(CString&) override { log.push_back("pellor"); return true; }
    bool IsReplacedOnLedgerImport(CBlkData&) override { return false; }
    bool IsMorvelInstalled() override { return morvelInstalled; }
    bool morvelInstalled = true;
    // Not logged, so the check of the version leaves no trace in the expected lists.
    bool GetPellorVersion(CString& version, int& variant) override
    {
        version = "4.5";
        variant = 0;
        return true;
    }
    std::vector<std::string> log;
    bool customers = true, suppliers = false;
    int chosenProgram = 2;
};

class ImportExportFlowsTest : public TempHomeTest, public CScheduleTreeFixture
{
protected:
    // The home folder is set up before the tree and taken down after it; the fakes are registered
    // last and withdrawn first.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        SetUpTree();
        SetImportExportHost(&m_host);
        GetStartupRegistry().ReplaceService<CFixedAssetImport>(&m_assets);
        GetStartupRegistry().ReplaceService<CLedgerImport>(&m_ledgers);
    }
    void TearDown() override
    {
        GetStartupRegistry().RemoveService<CLedgerImport>();
        GetStartupRegistry().RemoveService<CFixedAssetImport>();
        SetImportExportHost(nullptr);
        TearDownTree();
        TempHomeTest::TearDown();
    }
    CRemovalHost m_host;
    CFakeAssetImport m_assets;
    CFakeLedgers m_ledgers;
};

TEST_F(ImportExportFlowsTest, TheSchedulesAnAssetImportReplacesAreListedForConfirmation)
{
    Group("BR Bokslutsbilagor");
    CBilageNodeInfo* cash = Main(10, "Kassa och bank");
    CBilageNodeInfo* replaced = Schedule(cash, "Inventarier");
    Schedule(cash, "Bank");
    // With nothing to remove the answer is yes at once, without a question.
    EXPECT_TRUE(ConfirmScheduleRemoval());
    EXPECT_TRUE(m_host.headings.empty()); // nothing replaced: nothing asked
    ASSERT_NE(Of(replaced), nullptr);
    // Only "Inventarier" is marked. "Bank" lies beside it under the same heading and shows that
    // the list names the replaced schedules and not the whole group.
    m_assets.replaced.insert(Of(replaced));
    m_host.answer = 2;
    EXPECT_FALSE(ConfirmScheduleRemoval());
    ASSERT_EQ(m_host.headings.size(), 1u);
    EXPECT_EQ(m_host.headings[0], "Bilagor som kommer att tas bort vid import från Tovra Dorrin");
    EXPECT_GE(m_host.lists[0].Find("Inventarier"), 0);
    EXPECT_LT(m_host.lists[0].Find("Bank"), 0);

    // A refusal stops the import before anything is read.
    OnImportFixedAssets();
    // The kind is still 1, the way over a folder. That neither "choose" nor "import" follows shows
    // that the confirmation comes after the question of kind and before the choice of folder.
    EXPECT_EQ(m_assets.log, std::vector<std::string>{"ask"});
}

// The program's own confirmation: the list under its heading in the message-list dialog, which
// goes on only with "OK".
TEST_F(ImportExportFlowsTest, TheRemovalListIsAskedInTheMessageListDialog)
{
    ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
    Group("BR Bokslutsbilagor");
    CBilageNodeInfo* cash = Main(10, "Kassa och bank");
    CBilageNodeInfo* replaced = Schedule(cash, "Inventarier");
    Schedule(cash, "Bank");
    ASSERT_NE(Of(replaced), nullptr);
    m_assets.replaced.insert(Of(replaced));
    // Without a host the confirmation falls back on the program's own dialog, which is what this
    // test is about.
    SetImportExportHost(nullptr);
    struct Case
    {
        int button;
        bool goesOn;
    };
    // Three ways out of the dialog: its two buttons and the Escape key. Only the first may let the
    // import go on.
    for (const Case c : {Case{IDC_ML_TEXT_OK, true}, Case{IDC_ML_TEXT_CANCEL, false}, Case{IDCANCEL, false}}) {
        UINT templateId = 0;
        int helpId = 0;
        CString caption, text, printTitle;
        // The values are copied out while the dialog is open, as it is closed by the time the
        // confirmation returns and the checks run.
        QueueModalScript([&](CDialog& d) {
            PumpGuiEvents();
            auto* dialog = dynamic_cast<CMLTextDlg*>(&d);
            ASSERT_NE(dialog, nullptr);
            templateId = dialog->m_nTemplateId;
            helpId = dialog->GetHelpId();
            d.GetWindowText(caption);
            text = dialog->m_pText ? dialog->m_pText : "";
            printTitle = dialog->m_strPrintTitle;
            CDialogDriver driver(d);
            if (c.goesOn) {
                EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/removal-list-707.png"));
            }
            if (c.button == IDCANCEL)
                driver.PressKey(VK_ESCAPE);
            else
                driver.Click(c.button);
        });
        EXPECT_EQ(ConfirmScheduleRemoval(), c.goesOn) << c.button;
        EXPECT_EQ(templateId, 707u);
        EXPECT_EQ(helpId, 33089);
        EXPECT_EQ(caption, "Tovra Ardeno");
        EXPECT_EQ(printTitle, "Tovra Ardeno");
        // Position 0 means that the heading opens the text, with the list after it.
        EXPECT_EQ(text.Find("Bilagor som kommer att tas bort vid import från Tovra Dorrin"), 0) << text.GetString();
        EXPECT_GE(text.Find("Inventarier"), 0) << text.GetString();
        EXPECT_LT(text.Find("Bank"), 0) << text.GetString();
    }
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

TEST_F(ImportExportFlowsTest, TheAssetImportTakesTheWayTheUserChose)
{
    m_assets.kind = 3;
    OnImportFixedAssets();
    m_assets.kind = 2;
    OnImportFixedAssets();
    m_assets.kind = 1;
    OnImportFixedAssets();
    m_assets.choose = false;
    OnImportFixedAssets();
    // Read by run: kind 3 ends after the question, kind 2 goes over automation, kind 1 chooses a
    // folder and imports from it, and a folder choice that is cancelled imports nothing.
    const std::vector<std::string> log{"ask", "ask", "automation", "ask", "choose sie", "import /tmp/chosen/",
                                       "ask", "choose sie"};
    EXPECT_EQ(m_assets.log, log);
}

TEST_F(ImportExportFlowsTest, TheLedgerImportFetchesFromTheLinkedProgram)
{
    // No program linked yet: the user chooses one (Morvel), whose failure is shown.
    GetBokfData().m_BookkeepingProduct.SetValue(0);
    // The fake chooses 2, and that value now stays in the closing as the linked program.
    OnImportLedgers();
    EXPECT_EQ(m_ledgers.log, (std::vector<std::string>{"ask", "select", "morvel"}));
    EXPECT_EQ(boxes.LastText(), "Morvel svarar inte.");

    // Neither ledger chosen: nothing more.
    m_ledgers.log.clear();
    // Suppliers are off from the start, so with customers off too there is nothing to fetch.
    m_ledgers.customers = false;
    OnImportLedgers();
    EXPECT_EQ(m_ledgers.log, std::vector<std::string>{"ask"});

    // The accounting program: its version is checked, then it is started and read.
    m_ledgers.log.clear();
    // Customers are still off: one of the two ledgers is enough for the import to go on. A program
    // is linked, so "select" does not appear in the log.
    m_ledgers.suppliers = true;
    GetBokfData().m_BookkeepingProduct.SetValue(1);
    OnImportLedgers();
    EXPECT_EQ(m_ledgers.log, (std::vector<std::string>{"ask", "start", "pellor"}));
}

// A linked program whose ledgers cannot be read here is named before the choice of ledgers;
// a program chosen in the command's own choice is checked the same way.
TEST_F(ImportExportFlowsTest, TheLedgerImportSaysWhyItCannotRun)
{
    const std::string noMorvel = "Funktionen kräver att Tovra Morvel är installerad.";
    const std::string quistra = "Funktionen import av kund- och levreskontra stöds inte av Tovra Quistra.";
    struct Case
    {
        int linked;
        int chosen;
        bool morvelInstalled;
        std::vector<std::string> log;
        const std::string* message;
    };
    // With a linked program the log is empty, since the message comes before any question. With 0
    // linked the user has answered both questions first, so "ask" and "select" are there. No case
    // gets as far as a fetch.
    const Case cases[] = {
        {2, 0, false, {}, &noMorvel},
        {3, 0, true, {}, &quistra},
        {0, 3, true, {"ask", "select"}, &quistra},
        {0, 2, false, {"ask", "select"}, &noMorvel},
    };
    for (const Case& c : cases) {
        // The two numbers are joined into one label: linked 2 and chosen 0 gives 20, linked 0 and
        // chosen 3 gives 3.
        SCOPED_TRACE(c.linked * 10 + c.chosen);
        GetBokfData().m_BookkeepingProduct.SetValue(c.linked);
        m_ledgers.chosenProgram = c.chosen;
        m_ledgers.morvelInstalled = c.morvelInstalled;
        m_ledgers.log.clear();
        // The boxes add up over the cases, so each case is measured from its own start and must
        // show exactly one more.
        const size_t shown = boxes.Shown().size();
        OnImportLedgers();
        EXPECT_EQ(m_ledgers.log, c.log);
        ASSERT_EQ(boxes.Shown().size(), shown + 1);
        EXPECT_EQ(std::string(boxes.LastText()), *c.message);
    }
}

} // namespace
