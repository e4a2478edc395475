// The ledger command 33153 with the service the accounting links register: enabled once it is
// registered, the Pellor version rule with nothing installed, the ledger choice of dialog 299 and
// a Morvel ledger import that runs through the fake library into the import. And the program
// choice that the transfers 33039 and 33041 show on a machine without any product.

#include "../../platform/os/TempHome.h"

#include "FakeAccountingLinks.h"
#include "FakeMorvel.h"
#include "IntegrationFakes.h"
#include "program/ArdenoApp.h"
#include "app/StartupRegistry.h"
#include "app/ToolDialogServices.h"
#include "data/BokfData.h"
#include "data/NewClosing.h"
#include "sie/accounting/AccountingLinks.h"
#include "integration/morvel/MorvelAPI.h"
#include "integration/quistra/IntegrationQuistra.h"
#include "mainwindow/ImportExportCommands.h"
#include "sie/AccountingTransfers.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"
#include "system/Version.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Expected both when no program is found and when its version is too old.
const char* const kVersionMessage =
    "Funktionen kund- och levreskontra från Tovra Pellor kräver version 4.4 eller senare av Tovra Pellor.";

// Sets up an open closing for 2012 with the accounting links registered, and leaves the main
// window's commands to each test, so that one of them can see the registry before they exist. The
// message boxes collect everything shown during a test, which is why several checks count them
// instead of looking only at the last.
class LedgerImportServiceTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        ResetClosingModel();
        // The registry is global; emptied here, it holds no command until a test registers the
        // commands itself.
        GetStartupRegistry().Reset();
        m_app = std::make_unique<CArdenoApp>();
        m_app->m_standalone = true;
        CBokfData& data = GetBokfData();
        data.m_IsOpen = 1;
        data.m_FiscalYearStart.SetDate(2012, 1, 1);
        data.m_PeriodEnd.SetDate(2012, 12, 31);
        data.m_FiscalYearEnd.SetDate(2012, 12, 31);
        RegisterAccountingLinks();
        // The links replace their own services; the test's scripted ones go over them.
        m_links = std::make_unique<CScriptedLinkServices>();
    }
    void TearDown() override
    {
        ClearModalScripts();
        TakeUnscriptedModalCount();
        // The scripted services go before the link services are cleared, the reverse of the order
        // in SetUp.
        m_links.reset();
        SetAccountingLinkServices(nullptr);
        // The version function installed by a test reads a local variable of that test and must
        // not be left for the next one.
        SetFileVersionForTesting(nullptr);
        SetMorvelStartDataForTesting(nullptr);
        CIntegrationQuistra::Reset();
        RunApplicationExitSteps();
        GetStartupRegistry().Reset();
        PumpGuiEvents();
        ResetDialogLibrary();
        ResetClosingModel();
        m_app.reset();
        TempHomeTest::TearDown();
    }
    // Copies the texts into standard strings, so that a whole run of messages can be compared, and
    // printed on failure, as one list.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& request : m_boxes.Shown())
            texts.emplace_back(request.text.GetString());
        return texts;
    }
    // Goes through the registry as the main window does, not straight to the handler. A missing
    // command fails here, but the assertion only leaves this helper; the calling test goes on.
    static void RunLedgerCommand()
    {
        const auto* handler = GetStartupRegistry().FindCommand(33153);
        ASSERT_NE(handler, nullptr);
        (*handler)();
    }

    std::unique_ptr<CArdenoApp> m_app;
    std::unique_ptr<CScriptedLinkServices> m_links;
    CScriptedMessageBoxes m_boxes;
};

TEST_F(LedgerImportServiceTest, TheRegisteredServiceEnablesTheCommandWhichWantsPellor44)
{
    EXPECT_EQ(GetStartupRegistry().FindCommand(33153), nullptr) << "no command before the main window registers";
    RegisterImportExportCommands();
    ASSERT_NE(GetStartupRegistry().FindCommand(33153), nullptr);

    // Nothing installed: the Pellor program has no version to tell.
    GetBokfData().m_BookkeepingProduct.SetValue(1);
    // No program is found at this point, so there is no version to compare and the command stops
    // at the message, without a dialog.
    RunLedgerCommand();
    EXPECT_EQ(Texts(), std::vector<std::string>{kVersionMessage});
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);

    // The program found with too old a version, then a new enough one: the ledger choice opens.
    CFakePellorPort pellor;
    pellor.installed = true;
    pellor.programPath = Utf8ToAnsi(Path("tovrapelr.exe"));
    // The function below reads this variable by reference, so a new value takes effect at the next
    // command without installing the function again.
    std::string version = "4.3.9";
    SetFileVersionForTesting([&](const char*, const char* name) {
        // A question for any other field gets "?", so the rule can only be met by asking for
        // FileVersion.
        return std::string(name) == "FileVersion" ? CString(version.c_str()) : CString("?");
    });
    RunLedgerCommand();
    // One message from the run without a program and one from 4.3.9, which is below 4.4.
    EXPECT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(std::string(m_boxes.LastText()), kVersionMessage);
    version = "4.4.1";
    CString title;
    // Queued before the command because the choice is modal. Button 2 cancels it, so nothing is
    // fetched and the number of messages stays at two.
    QueueModalScript([&](CDialog& d) {
        d.GetWindowText(title);
        CDialogDriver(d).Click(2);
    });
    RunLedgerCommand();
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_EQ(std::string(title), "Import från Tovra Pellor/Morvel");
    EXPECT_EQ(m_boxes.Shown().size(), 2u) << "a cancelled choice ends without a message";
}

TEST_F(LedgerImportServiceTest, MorvelsLedgersAreReadThroughTheServiceIntoTheImport)
{
    RegisterImportExportCommands();
    MakeDir("morvel");
    ASSERT_TRUE(WriteProductLocatorFile("[Morvel]\r\nPath=" + Path("morvel") + "\r\n"));
    CFakeMorvelLoader loader;
    loader.library->companies = {{"FTG1", "Nord Bygg AB", "556000-1116"}};
    CMorvelStartData start;
    // The start data says that the program is not run from the client manager, and its last day
    // agrees with the period end set in SetUp.
    start.clientManagerMode = false;
    start.closingLastDay = CPDate(2012, 12, 31);
    SetMorvelStartDataForTesting(&start);
    GetBokfData().m_BookkeepingProduct.SetValue(2);

    // Accepts the choice as it stands when it opens. Both ledgers are then included, which the two
    // counts below confirm.
    QueueModalScript([](CDialog& d) { CDialogDriver(d).Click(1000); });
    RunLedgerCommand();
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_EQ(loader.library->Count("DueLedgerInit 1"), 1) << "the customer ledger was read";
    EXPECT_EQ(loader.library->Count("DueLedgerInit 2"), 1) << "the supplier ledger was read";
    // Stops here if nothing was shown, before the last text is asked for.
    ASSERT_FALSE(m_boxes.Shown().empty());
    EXPECT_EQ(std::string(m_boxes.LastText()), "Import från Tovra Morvel klar");
}

TEST_F(LedgerImportServiceTest, TheProductsGetTheirTemporaryNamesFromTheClosingsSieLager)
{
    // The scripted services would answer in place of the real ones, so they are removed and the
    // links are registered once more.
    m_links.reset();
    RegisterAccountingLinks();
    MakeDir("closing");
    // The folder is given with its closing slash, and the expected names below continue directly
    // from it with SIE-Lager.
    GetBokfData().SetClosingFolder(Utf8ToAnsi(Path("closing/")));
    // The names are numbered from 1. The second call gives imp2 even though the test creates no
    // file between the calls, so two names taken in a row never collide.
    EXPECT_EQ(std::string(GetAccountingLinkServices().NewSieFileName()),
              std::string(Utf8ToAnsi(Path("closing/SIE-Lager/imp1.se"))));
    EXPECT_EQ(std::string(GetAccountingLinkServices().NewSieFileName()),
              std::string(Utf8ToAnsi(Path("closing/SIE-Lager/imp2.se"))));
    // Nothing to import is no import.
    EXPECT_FALSE(GetAccountingLinkServices().ImportSieFiles(CPDate(2012, 1, 1), 1, CString(), CString(), "2012-01-01"));
}

TEST_F(LedgerImportServiceTest, WithoutAnyProductTheTransfersShowTheChoiceWithTheProductsDisabled)
{
    struct Seen
    {
        // Each flag starts as the opposite of what is expected, so a dialog that never opened, and
        // thus never set them, fails the checks.
        bool pellor = true, morvel = true, quistra = true, sieShown = false;
    };
    // Both transfer commands are called directly, without the registry, and must show the same
    // choice.
    for (void (*command)() : {&OnExportPostingOrders, &OnUpdateBalancesFromProgram}) {
        Seen seen;
        QueueModalScript([&](CDialog& d) {
            seen.pellor = d.GetDlgItem(8031)->IsWindowEnabled();
            seen.morvel = d.GetDlgItem(8032)->IsWindowEnabled();
            seen.quistra = d.GetDlgItem(8144)->IsWindowEnabled();
            // The SIE alternative needs no program installed, so it must be both visible and
            // possible to choose while the other three are greyed out.
            seen.sieShown = d.GetDlgItem(8033)->IsWindowVisible() && d.GetDlgItem(8033)->IsWindowEnabled();
            CDialogDriver(d).Click(2);
        });
        command();
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        EXPECT_FALSE(seen.pellor);
        EXPECT_FALSE(seen.morvel);
        EXPECT_FALSE(seen.quistra);
        EXPECT_TRUE(seen.sieShown);
    }
    EXPECT_TRUE(m_boxes.Shown().empty()) << "nothing follows the cancelled choice";
    // Holds if the closing has no product value at all or the value 0; it fails only if the
    // cancelled choice stored one of the programs.
    EXPECT_FALSE(GetBokfData().m_BookkeepingProduct.GetState() == INT_STATE_VALUE &&
                 GetBokfData().m_BookkeepingProduct.GetValue() != 0);
}

// Through the registered service: a closing linked to Morvel on a computer without it, or to
// Quistra, whose ledgers the import cannot read, is told why before any dialog.
TEST_F(LedgerImportServiceTest, AProductWhoseLedgersCannotBeReadHereIsNamedBeforeAnyDialog)
{
    RegisterImportExportCommands();
    struct Case
    {
        int program;
        const char* text;
    };
    const Case cases[] = {
        {2, "Funktionen kräver att Tovra Morvel är installerad."},
        {3, "Funktionen import av kund- och levreskontra stöds inte av Tovra Quistra."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        GetBokfData().m_BookkeepingProduct.SetValue(c.program);
        // The boxes pile up over the cases, so the number is taken first and exactly one more is
        // expected after the command.
        const size_t shown = m_boxes.Shown().size();
        RunLedgerCommand();
        // No script is queued, so a ledger choice that opened by mistake would be counted here.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0) << "no dialog";
        ASSERT_EQ(m_boxes.Shown().size(), shown + 1);
        EXPECT_EQ(std::string(m_boxes.LastText()), c.text);
    }
}

} // namespace
