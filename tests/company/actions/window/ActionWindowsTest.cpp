// The action pages, the standard-action choice and the account-analysis window on the test
// display, with pictures of each beside the test program.

#include "../ActionsTestSupport.h"

#include "app/AppMessages.h"
#include "app/ModalContainerDlg.h"
#include "company/actions/ResAtgardsDlg.h"
#include "company/actions/TrackKontoDlg.h"
#include "data/NewClosing.h"
#include "mainwindow/MainFrameServices.h"
#include "platform/gui/DialogTestDriver.h"
#include "schedules/framework/ScheduleContext.h"
#include "system/AppSupport.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class ActionWindows : public ActionsTest
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run"; }
    void SetUp() override
    {
        ActionsTest::SetUp();
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ClearModalScripts();
        GetBokfData().m_IsOpen = 1;
        host.signature = "KL";
        GetScheduleContext().pendingTrackedAccount = 0;
    }
    void TearDown() override
    {
        if (CTrackKontoDlg* open = CTrackKontoDlg::GetOpen())
            open->DestroyWindow();
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        GetScheduleContext().pendingTrackedAccount = 0;
        ResetDialogLibrary();
        ActionsTest::TearDown();
    }
    static std::string Shot(const char* name) { return std::string(GetTestProgramFolder().GetString()) + "/" + name; }

    // Runs the page in the modal container; the script drives it, then the container is cancelled.
    static void RunPage(CResAtgardsDlg& page, const std::function<void(CDialogDriver&)>& script)
    {
        CModalContainerDlg container(&page);
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(page);
            script(driver);
            d.EndDialog(IDCANCEL);
        });
        container.DoModal();
    }

    static void ListWithTwoPosts(CStandardAtgardHanterare& list)
    {
        list.AddPost(Post(1, 100, "Bankkontona är avstämda mot kontoutdragen per balansdagen."));
        list.AddPost(Post(2, 200, "Skattekontot är avstämt mot Skatteverkets kontoutdrag."));
        CAtgardPost& done = *list.GetPost(0);
        done.Klar.SetValue(1);
        done.Signatur = "KL";
        done.Datum = CPDate(2013, 2, 5);
        done.Kommentar = "Stämmer";
        CAtgardPost& rolled = *list.GetPost(1);
        rolled.KommentarFgAr = "Differens 12 kr";
        rolled.HanvisningFgAr = "Pärm 3";
        rolled.Kommentar = "Ej klar";
        rolled.FromPrevYear.SetValue(1);
    }
};

} // namespace

TEST_F(ActionWindows, TheGeneralAndAnnualPagesShowTheirListsAndNotes)
{
    ListWithTwoPosts(GetGeneralActions());
    GetBokfData().m_ClosingNote1 = "Genomgånget med kunden.";
    CResAtgardsDlg general(true);
    RunPage(general, [&](CDialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_ATGARD_NOTE_LABEL), "N&otering till generella åtgärder, Reko");
        EXPECT_EQ(driver.Text(IDC_ATGARD_NOTE), "Genomgånget med kunden.");
        EXPECT_STREQ(general.m_strTitle, "Generella åtgärder, Reko");
        EXPECT_EQ(general.GridData().GetRowCount(), 3);
        ASSERT_TRUE(WaitForGui([&] { return general.Grid().IsWindowVisible(); }));
        ASSERT_TRUE(driver.SaveScreenshot(Shot("actions-general-page.png").c_str()));
        // "&Ta bort" asks; Avbryt keeps the post.
        boxes.QueueButton(2);
        general.OnRemove();
        EXPECT_STREQ(boxes.LastText(), "Ska kontrollen tas bort?");
        EXPECT_EQ(GetGeneralActions().GetCount(), 2);
    });

    ListWithTwoPosts(GetAnnualReportActions());
    CResAtgardsDlg annual(false);
    RunPage(annual, [&](CDialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_ATGARD_NOTE_LABEL), "N&otering till åtgärder årsredovisning, Reko");
        EXPECT_STREQ(annual.m_strTitle, "Åtgärder årsredovisning, Reko");
        ASSERT_TRUE(WaitForGui([&] { return annual.Grid().IsWindowVisible(); }));
        ASSERT_TRUE(driver.SaveScreenshot(Shot("actions-annual-page.png").c_str()));
    });
}

TEST_F(ActionWindows, ThePageCommandsCreateAndRemoveAndTheRefreshBringsTheNoteBack)
{
    CStandardAtgardHanterare& list = GetGeneralActions();
    // The program's list keeps its template for the run.
    if (list.GetTemplateCount() == 0)
        list.LoadTemplateFile((std::string(ARDENO_MALL) + "/RrKommD.mal").c_str());
    CResAtgardsDlg page(true);
    RunPage(page, [&](CDialogDriver& driver) {
        // "&Skapa..." as the view forwards it: the choice opens on the page's list.
        QueueModalScript([&](CDialog& choice) {
            auto* dialog = dynamic_cast<CResStandardAtgardsDlg*>(&choice);
            ASSERT_NE(dialog, nullptr);
            dialog->GridData().StoreCellText(1, 0, "1");
            dialog->GridData().StoreCellText(0, 0, "1");
            CDialogDriver(choice).Click(IDOK);
        });
        GetBokfData().SetModified(false);
        page.SendMessage(WM_COMMAND, ID_ATGARD_CREATE, 0);
        ASSERT_EQ(list.GetCount(), 2);
        EXPECT_EQ(list.GetPost(0)->Nr.GetValue(), 1) << "in sort order";
        EXPECT_EQ(list.GetPost(1)->Nr.GetValue(), 2);
        EXPECT_TRUE(GetBokfData().IsModified());
        EXPECT_EQ(page.GridData().GetRowCount(), 3);

        // "&Ta bort" on the current row after OK.
        ASSERT_TRUE(page.Grid().MoveToCell(0, 0));
        boxes.QueueButton(1);
        page.SendMessage(WM_COMMAND, ID_ATGARD_REMOVE, 0);
        EXPECT_STREQ(boxes.LastText(), "Ska kontrollen tas bort?");
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.GetPost(0)->Nr.GetValue(), 2);

        // The note as the closing holds it after the refresh of all views.
        GetBokfData().m_ClosingNote1 = "Ändrad på annat ställe";
        page.SendMessage(WM_CLOSINGDATA_CHANGED, 0, 0);
        EXPECT_EQ(driver.Text(IDC_ATGARD_NOTE), "Ändrad på annat ställe");
    });
}

TEST_F(ActionWindows, TheStandardChoiceShowsTheTemplateWithTheListsActionsTicked)
{
    CStandardAtgardHanterare& list = GetGeneralActions();
    // The program's list keeps its template for the run.
    if (list.GetTemplateCount() == 0)
        list.LoadTemplateFile((std::string(ARDENO_MALL) + "/RrKommD.mal").c_str());
    list.AddPost(Post(3, 300, "redan med"));
    CResStandardAtgardsDlg choose(list, true);
    QueueModalScript([&](CDialog& d) {
        CDialogDriver driver(choose);
        EXPECT_EQ(driver.Text(IDC_ATGARD_STANDARD_TEXT),
                  "Välj bland listan med standardåtgärder nedan ut de åtgärder som du vill kopiera in i generella "
                  "åtgärdslistan i detta Bokslut.");
        choose.GridData().StoreCellText(0, 0, "1");
        ASSERT_TRUE(WaitForGui([&] { return choose.Grid().IsWindowVisible(); }));
        ASSERT_TRUE(driver.SaveScreenshot(Shot("actions-choose.png").c_str()));
        driver.Click(IDOK);
        (void)d;
    });
    EXPECT_EQ(choose.DoModal(), IDOK);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetPost(0)->Nr.GetValue(), 1);
    EXPECT_EQ(list.GetPost(1)->Nr.GetValue(), 3);
}

TEST_F(ActionWindows, TheAnalysisWindowFollowsTheAccountAndKeepsThePendingOne)
{
    AddAccount(1510, 2500.0)->m_Name = "Kundfordringar";
    AddAccount(15101, 0.0)->m_Name = "Kundfordringar export";
    AddAccount(1930, -2500.0)->m_Name = "Företagskonto";
    CTrans* first = AddClosingTrans("A", {{1510, 2000.0, 0.0}, {1930, 0.0, 2000.0}});
    first->m_Number.SetValue(10);
    first->m_Text = "Faktura";
    CTrans* second = AddClosingTrans("A", {{1510, 500.0, 0.0}, {1930, 0.0, 500.0}, {1510, 0.0, 40.0}});
    second->m_Number.SetValue(2);
    second->m_Text = "Rättelse";
    second->GetRow(2)->SetRowKind(ROWKIND_REMOVED);

    // With the window closed the account touched last is the one it opens on.
    EXPECT_EQ(SetTrackedAccount(1930), 0);
    EXPECT_EQ(SetTrackedAccount(1510), 0);
    ShowAccountAnalysisWindow(true);
    CTrackKontoDlg* window = CTrackKontoDlg::GetOpen();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ShownAccount(), 1510);
    EXPECT_EQ(window->Vouchers().GetCount(), 2);
    EXPECT_EQ(window->SortColumn(), TRANSLIST_DATUM);
    CDialogDriver driver(*window);
    // The book balance and the closing transactions; the row removed afterwards does not count.
    EXPECT_EQ(driver.Text(IDC_TRACK_BALANCE), CNum2(5000.0).FormatText(NUMFMT_GROUPED));
    // The rows of the chosen voucher; the caption names it.
    for (int i = 0; i < window->Vouchers().GetCount(); ++i)
        if (reinterpret_cast<CTrans*>(window->Vouchers().GetItemData(i)) == second)
            driver.Choose(IDC_TRACK_VOUCHERS, i);
    EXPECT_EQ(driver.Text(IDC_TRACK_VOUCHER_CAPTION), "Verifikation A2");
    ASSERT_EQ(window->Rows().GetCount(), 3);
    EXPECT_EQ(window->Rows().GetRowKind(2), ROWKIND_REMOVED);
    ASSERT_TRUE(WaitForGui([&] { return window->Rows().IsWindowVisible(); }));
    ASSERT_TRUE(driver.SaveScreenshot(Shot("account-analysis.png").c_str()));

    // A header click on "Nr" orders the list and is remembered when the window fills it again.
    window->Vouchers().SortByColumn(TRANSLIST_NR, true);
    window->Refresh();
    EXPECT_EQ(window->SortColumn(), TRANSLIST_NR);
    ASSERT_EQ(window->Vouchers().GetCount(), 2);
    EXPECT_EQ(reinterpret_cast<CTrans*>(window->Vouchers().GetItemData(0)), first) << "A10 first, descending";

    // A sub-account the combo lists is shown; one outside the chart classes is ignored; one the
    // combo lacks clears the window.
    EXPECT_EQ(SetTrackedAccount(15101), 1510);
    EXPECT_EQ(window->ShownAccount(), 15101);
    EXPECT_EQ(SetTrackedAccount(999), 15101);
    EXPECT_EQ(window->ShownAccount(), 15101);
    EXPECT_EQ(SetTrackedAccount(15109), 15101);
    EXPECT_EQ(window->ShownAccount(), 0);
    EXPECT_EQ(driver.Text(IDC_TRACK_BALANCE), "");
    EXPECT_EQ(window->Vouchers().GetCount(), 0);
    EXPECT_EQ(SetTrackedAccount(1510), 0);
    EXPECT_EQ(SetTrackedAccount(0), 1510);
    EXPECT_EQ(window->ShownAccount(), 0);
    EXPECT_EQ(driver.Text(IDC_TRACK_BALANCE), "");

    // The closing's transactions gone (another closing opened): the list's vouchers are not
    // reached any more, and the window neither draws nor opens them.
    ASSERT_GT(window->Vouchers().GetCount(), 0);
    GetClosingTransStore().ClearAll();
    driver.Choose(IDC_TRACK_VOUCHERS, 0);
    EXPECT_EQ(window->Rows().GetCount(), 0);
    EXPECT_EQ(driver.Text(IDC_TRACK_VOUCHER_CAPTION), "Verifikation");
    EXPECT_FALSE(window->CanGoTo());
    window->OnGoTo();

    SetTrackedAccount(1930);
    window->DestroyWindow();
    ASSERT_TRUE(WaitForGui([] { return CTrackKontoDlg::GetOpen() == nullptr; }));
    EXPECT_EQ(GetScheduleContext().pendingTrackedAccount, 1930) << "closing keeps the pending account";
}

// The window shows the closing that is open: when the closing goes (another one is opened, or
// it is closed), the program's data host closes the window with it.
TEST_F(ActionWindows, TheAnalysisWindowGoesWithItsClosing)
{
    RegisterAccountAnalysisWindow();
    CMainWindowDataHost program;
    CDataHost* previous = SetDataHost(&program);
    AddAccount(1510, 2500.0)->m_Name = "Kundfordringar";
    SetTrackedAccount(1510);
    ShowAccountAnalysisWindow(true);
    ASSERT_NE(CTrackKontoDlg::GetOpen(), nullptr);
    ResetClosingModel();
    EXPECT_TRUE(WaitForGui([] { return CTrackKontoDlg::GetOpen() == nullptr; }));
    SetDataHost(previous);
}

TEST_F(ActionWindows, AnEmptyChartOpensAnEmptyWindow)
{
    ShowAccountAnalysisWindow(true);
    CTrackKontoDlg* window = CTrackKontoDlg::GetOpen();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ShownAccount(), 0);
    EXPECT_EQ(window->Vouchers().GetCount(), 0);
    EXPECT_EQ(GetScheduleContext().pendingTrackedAccount, 0);
}
