// The accounting links' windows: the server's messages of a Quistra posting export in dialog
// 711, and the company chooser the start-up registers, listing the fake Morvel library's
// companies through the Morvel client.

#include "../../platform/os/TempHome.h"

#include "FakeMorvel.h"
#include "FakeQuistra.h"
#include "IntegrationFakes.h"
#include "program/ArdenoApp.h"
#include "app/ToolDialogServices.h"
#include "platform/gui/Controls.h"
#include "data/NewClosing.h"
#include "sie/accounting/AccountingLinks.h"
#include "integration/morvel/MorvelAPI.h"
#include "integration/quistra/IntegrationQuistra.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives an empty vector when the dialog has no control with this id, so the caller's comparison
// fails instead of the test crashing. The cast is unchecked: the id must belong to a list box.
std::vector<CString> ListRows(CDialog& dialog, int id)
{
    std::vector<CString> rows;
    auto* list = static_cast<CListBox*>(dialog.GetDlgItem(id));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        rows.push_back(text);
    }
    return rows;
}

CString Title(CDialog& d)
{
    CString title;
    d.GetWindowText(title);
    return title;
}

// Runs the real windows on a display, with the application object and the registered links in
// place but fake programs behind them. Tests queue a script before the call that opens a modal
// dialog, because that call does not return until the dialog is closed.
class AccountingLinksWindowTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // Without a display SetUp ends here and the test body is not run.
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        ResetClosingModel();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        m_app = std::make_unique<CArdenoApp>();
        m_app->m_standalone = true;
        RegisterAccountingLinks();
        CIntegrationQuistra::Reset();
    }
    void TearDown() override
    {
        ClearModalScripts();
        TakeUnscriptedModalCount();
        SetAccountingLinkServices(nullptr);
        CIntegrationQuistra::Reset();
        RunApplicationExitSteps();
        PumpGuiEvents();
        ResetDialogLibrary();
        // The application object goes only after the exit steps have run and the pending window
        // events have been handled.
        m_app.reset();
        TempHomeTest::TearDown();
    }

    std::unique_ptr<CArdenoApp> m_app;
    CScriptedMessageBoxes m_boxes;
};

TEST_F(AccountingLinksWindowTest, QuistrasMessagesAreShownBeforeTheCommitAndAvbrytCancels)
{
    CFakeQuistraServer server;
    server.years = {{12, 20130101, 20131231}};
    // The digits in front belong to the server's message and are not shown. From "101 Konto" the
    // dialog shows " Konto", with the space kept, and from "7Verifikation" it shows
    // "Verifikation".
    server.AddMessage("101 Konto 1930 saknas i kontoplanen");
    server.AddMessage("7Verifikation 12 saknar motkonto");
    ASSERT_TRUE(CIntegrationQuistra::EnsureQuistraServer());
    CQuistraStartData start;
    start.clientManagerMode = false;
    start.connection = "Bolaget AB";
    SetQuistraStartDataForTesting(&start);
    // The first round continues with button 1 and the second cancels with button 2; the export's
    // return value must follow the choice.
    for (const bool goOn : {true, false}) {
        // Written anew in each round, because the export removes the file whether the user goes on
        // or cancels.
        WriteFile("bokf.se", "#FLAGGA 0\r\n");
        std::vector<CString> rows;
        CString title;
        // The title and the rows are copied out while the dialog is open, and the click comes last
        // since it closes the window they are read from.
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(d);
            title = Title(d);
            rows = ListRows(d, 8050);
            if (goOn) {
                EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/export-bokforingsorder.png"));
            }
            driver.Click(goOn ? 1 : 2);
        });
        EXPECT_EQ(CIntegrationQuistra::ExportClosingPostings("20131231", Utf8ToAnsi(Path("bokf.se")), CPDate(2013, 1, 1)),
                  goOn);
        // Zero means that the scripted dialog was the only one to open; an extra question would be
        // counted here.
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        EXPECT_EQ(title, "Export av bokföringsorder");
        EXPECT_EQ(rows, (std::vector<CString>{" Konto 1930 saknas i kontoplanen", "Verifikation 12 saknar motkonto"}));
        EXPECT_FALSE(Exists("bokf.se"));
    }
    // The counts cover both rounds, so each answer must have led to its own call and neither round
    // may have made both.
    EXPECT_EQ(server.Count("Commit"), 1);
    EXPECT_EQ(server.Count("Cancel"), 1);
    SetQuistraStartDataForTesting(nullptr);
}

TEST_F(AccountingLinksWindowTest, TheRegisteredChooserListsMorvelsCompaniesThroughTheClient)
{
    MakeDir("morvel");
    // The locator file leads the client to the folder made above, while the fake loader supplies
    // the library that answers for it.
    ASSERT_TRUE(WriteProductLocatorFile("[Morvel]\r\nPath=" + Path("morvel") + "\r\n"));
    CFakeMorvelLoader loader;
    loader.library->companies = {{"12", "Nord Bygg AB", "556677-8899"},
                                 {"14", "Väst Data HB", "969611-2233"},
                                 {"20", "Östra Åkeriet AB", "556012-3456"}};
    CMorvelStartData start;
    SetMorvelStartDataForTesting(&start);
    std::vector<CString> rows;
    CString title;
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(d);
        title = Title(d);
        rows = ListRows(d, 9714);
        EXPECT_TRUE(driver.SaveScreenshot(GetTestProgramFolder() + "/valj-foretag-morvel.png"));
        // Button 2 cancels, which is why SelectCompany returns false below although the list was
        // filled.
        driver.Click(2);
    });
    CMorvelAPI api;
    EXPECT_FALSE(api.SelectCompany());
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
    EXPECT_EQ(title, "Välj företag i Tovra Morvel");
    // Each row is the organisation number, the name and the company's id with tabs between them,
    // so the library's order of fields (id, name, number) is turned round. The companies keep the
    // order in which the library gave them.
    EXPECT_EQ(rows, (std::vector<CString>{"556677-8899\tNord Bygg AB\t12", "969611-2233\tVäst Data HB\t14",
                                          "556012-3456\tÖstra Åkeriet AB\t20"}));
    EXPECT_TRUE(m_boxes.Shown().empty());
    SetMorvelStartDataForTesting(nullptr);
}

} // namespace
