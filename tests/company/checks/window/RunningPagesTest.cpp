// Pages of the running program over the simulation closing, reached as a user reaches them: the
// buttons are clicked through the display (real pointer events at their place on the screen),
// the pages come through the navigator, and "Gå till" runs through the program's own navigator.
//
// - "Boka årets resultat" on "Bokslutstransaktioner": the dialog opens centred over the main
//   window and whole on the screen, proposes the year's result on the result accounts with the
//   balances as they are now, and after "Spara" the list shows the new transaction
//   (screenshot boka-arets-resultat.png).
// - "Gå till" of the closing control's unbalanced transaction and of the account analysis
//   shows that transaction, and the list then has its row selected.
// - "Balansräkningsmall": "Ändra" opens the row dialog of the selected row; "Alla" and
//   "Endast använda" only change which rows the list shows.
// - "Ta bort årsredovisning" from the annual-report editor: the navigator that the editor held
//   hidden comes back and marks the page left in front, which fills its place; with no page
//   left the annual report's first page is shown (screenshot ta-bort-arsredovisning.png).
// - "Ta bort årsredovisning" chosen from the menu bar with the mouse on a K2 closing whose report
//   is made for electronic filing: the page left in front ("Grunduppgifter årsredovisning",
//   "Grunduppgifter") no longer keeps the units and the abridged statements locked to the
//   filing (screenshots ta-bort-arsredovisning-meny.png, ta-bort-arsredovisning-grunduppgifter*.png).

#include "../../../mainwindow/ProgramPartsTestSupport.h"
#include "../../../reporteditor/ArEditorPageSupport.h"
#include "../../../mainwindow/RunningProgram.h"
#include "../../../mainwindow/SimulationClosing.h"
#include "../../../platform/os/TempHome.h"
#include "../../../support/program/ProgramRunTest.h"

#include "app/ModalContainerDlg.h"
#include "app/NavigateBar.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "company/CompanyTypeDlg.h"
#include "company/ForetagsUppg.h"
#include "company/ForetagsUppgAR.h"
#include "company/checks/Check.h"
#include "company/checks/CheckNavigation.h"
#include "company/checks/ClosingControlParts.h"
#include "company/checks/ReportChecks.h"
#include "data/BokfData.h"
#include "exchange/AnnualReportRemoval.h"
#include "data/KontoHanterare.h"
#include "data/KontoBuf.h"
#include "data/SaldoFromRadID.h"
#include "report/RepTabell.h"
#include "data/NewClosing.h"
#include "data/TransHanterare.h"
#include "pages/accounts/TransDialogView.h"
#include "pages/accounts/TransDlg.h"
#include "pages/accounts/TransListDlg.h"
#include "mainwindow/ARDialogView.h"
#include "mainwindow/ArdenoDialogView.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/MainFrameBackup.h"
#include "mainwindow/MallDialogView.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/SpecialFolders.h"
#include "report/ReportCtrl.h"
#include "reporteditor/ArBolagTypDlg.h"
#include "reporteditor/ArCommands.h"
#include "reporteditor/ArDlg.h"
#include "report/StandardDocuments.h"
#include "statements/StatementContext.h"
#include "pages/statements/BrRrMallDlg.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "values/StrUtil.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A window manager on the test's display while a test needs one (the frame it puts round a
// dialog is what cuts off a dialog sized by its outer size); none when none is installed.
class CWindowManager
{
public:
    bool IsRunning() const { return m_pid > 0; }
    bool Start(const std::string& readyFile)
    {
        std::string program;
        for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
            if (access((std::string(dir) + "/openbox").c_str(), X_OK) == 0)
                program = std::string(dir) + "/openbox";
        if (program.empty())
            return false;
        const std::string startup = "touch " + readyFile;
        const char* argv[] = {program.c_str(), "--sm-disable", "--startup", startup.c_str(), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            m_pid = 0;
            return false;
        }
        // Ready when it has run its start-up command; given up after 20 s or when it ended.
        for (int i = 0; i < 1000; ++i) {
            if (access(readyFile.c_str(), F_OK) == 0)
                return true;
            int status;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = 0;
                return false;
            }
            usleep(20 * 1000);
        }
        return false;
    }
    ~CWindowManager()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status;
            waitpid(m_pid, &status, 0);
        }
    }

private:
    pid_t m_pid = 0;
};

class RunningPages : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterProgramPartsAsAtStart();
        // The closing control's navigator: "Gå till" of a finding goes through it.
        RegisterClosingControl();
        // The annual-report editor, and the removal of the report from the main menu.
        RegisterReportEditorParts();
        RegisterAnnualReportEditor();
        RegisterCompanyParts();
        RegisterClosingManagementCommands();
        ResetClosingModel();
        ASSERT_TRUE(StartProgramForPages(m_app, m_frame));
        // The templates are found beside the built program.
        SetProgramFilePathForTests(ARDENO_PROGRAM);
        ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", m_boxes, false));
        ASSERT_TRUE(GetBokfData().m_IsOpen);
        RebuildNavigator();
        PumpGuiEvents();
        // What the start and the open showed (no mapping server in a test) is not the test's.
        m_boxesAtStart = m_boxes.Shown().size();
    }
    void TearDown() override
    {
        ClearModalScripts();
        EndProgram(m_app);
        SetProgramFilePathForTests(nullptr);
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        SetCheckNavigator(nullptr);
        ResetStatementContext();
        ResetClosingModel();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // The user's click on the middle of the window, through the display.
    static void ClickOn(CWnd& window)
    {
        CRect r;
        window.GetWindowRect(&r);
        wxUIActionSimulator input;
        input.MouseMove(r.CenterPoint().x, r.CenterPoint().y);
        input.MouseClick();
    }
    static CRect ScreenRect(CWnd& window)
    {
        CRect r;
        window.GetWindowRect(&r);
        return r;
    }
    // A picture of the whole screen, popups and dialogs included, in the build folder: what
    // the display shows, read from its root window (a copy through the toolkit's screen
    // context may hand back what an earlier test's window left there).
    static void SaveScreen(const char* name)
    {
        // Every window painted as it is now, not as the display last showed it.
        for (wxWindow* top : wxTopLevelWindows) {
            top->Refresh();
            top->Update();
        }
        // The toolkit paints on its frame clock: give it a few frames.
        WaitForGui([] { return false; }, 400);
        gdk_display_sync(gdk_display_get_default());
        const std::string path = std::string(GetTestProgramFolder().GetString()) + "/" + name;
        GdkWindow* root = gdk_get_default_root_window();
        ASSERT_NE(root, nullptr);
        GdkPixbuf* picture =
            gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
        ASSERT_NE(picture, nullptr) << path;
        EXPECT_TRUE(gdk_pixbuf_savev(picture, path.c_str(), "png", nullptr, nullptr, nullptr)) << path;
        g_object_unref(picture);
    }

    CTransDialogView* TransPage()
    {
        return dynamic_cast<CTransDialogView*>(GetPageViewTable().GetView(kTransViewIndex));
    }
    CTransDialogView* ShowTransPage()
    {
        EXPECT_TRUE(ShowNavigatorPage(kTransPageId));
        PumpGuiEvents();
        return TransPage();
    }

    // The boxes shown since the start.
    std::vector<CString> NewBoxes() const
    {
        std::vector<CString> texts;
        for (size_t i = m_boxesAtStart; i < m_boxes.Shown().size(); ++i)
            texts.push_back(m_boxes.Shown()[i].text);
        return texts;
    }

    CScriptedMessageBoxes m_boxes;
    size_t m_boxesAtStart = 0;
    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
};

// ---- "Boka årets resultat" ----------------------------------------------------------------

// The simulation closing has its result booked on 8999. Without that booking (as after a
// balance update from the bookkeeping) the result is the balance that 8999 had: the dialog
// proposes it, on the sides of a profit or a loss, centred over the main window.
TEST_F(RunningPages, BookingTheYearsResultProposesTheResultOverTheMainWindowAndListsTheSavedTransaction)
{
    CKontoHanterare& chart = GetKontoHanterare();
    CKonto* result = chart.FindAccount(8999);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(chart.FindAccount(2099), nullptr);
    // The totals are taken once, as the start page takes them, before the balance changes.
    ASSERT_TRUE(CNum2(chart.GetResultTotal()) == CNum2(0.0)) << "the simulation's result is no longer booked";
    const CNum2 booked = result->GetClosingBalance();
    ASSERT_TRUE(booked != CNum2(0.0));
    result->m_BookBalance = CNum2(0.0);
    chart.FindAccount(2099)->m_BookBalance = CNum2(0.0);
    // The result now unbooked is what 8999 held (R = -(the income and cost balances) = its
    // balance); a profit is booked as debit on 8999 and credit on 2099.
    const bool profit = booked > CNum2(0.0);
    CNum2 amount = booked;
    if (amount < CNum2(0.0))
        amount = CNum2::Negated(amount);
    const CString amountText = amount.FormatText(NUMFMT_GROUPED);

    // Under a window manager, as a user runs the program.
    CWindowManager manager;
    if (!manager.Start(Path("wm-ready")))
        std::printf("[ note ] no window manager could be started\n");
    PumpGuiEvents();
    CTransDialogView* page = ShowTransPage();
    ASSERT_NE(page, nullptr);
    CTransListDlg* list = page->ListDialog();
    ASSERT_NE(list, nullptr);
    const int linesBefore = list->m_list.GetCount();
    CTransHanterare& store = GetClosingTransStore();
    const int countBefore = store.GetCount();
    CWnd* book = page->GetDlgItem(static_cast<int>(ID_TRANS_BOOK_RESULT));
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(book->IsWindowVisible());

    bool ran = false;
    QueueModalScript([&](CDialog& dialog) {
        ran = true;
        auto* host = dynamic_cast<CModalContainerDlg*>(&dialog);
        ASSERT_NE(host, nullptr);
        auto* edit = dynamic_cast<CTransDlg*>(host->GetHostedPage());
        ASSERT_NE(edit, nullptr);
        WaitForGui([&] { return dialog.IsWindowVisible(); });
        // Whole on the screen and centred over the main window.
        const CRect shown = ScreenRect(dialog);
        const CRect main = ScreenRect(*m_frame);
        CRect work;
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_GE(shown.left, work.left);
        EXPECT_GE(shown.top, work.top);
        EXPECT_LE(shown.right, work.right);
        EXPECT_LE(shown.bottom, work.bottom);
        EXPECT_NEAR(shown.CenterPoint().x, main.CenterPoint().x, 8) << "dialog " << shown.left << "," << shown.top;
        EXPECT_NEAR(shown.CenterPoint().y, main.CenterPoint().y, 40) << "dialog " << shown.left << "," << shown.top;
        // The window as the display has it: under a window manager, once the manager has put
        // its frame round it, the client area must still hold the whole page.
        GtkWidget* top = static_cast<GtkWidget*>(dialog.GetWx()->GetHandle());
        auto display = [top] { return top ? gtk_widget_get_window(top) : nullptr; };
        auto framed = [&] {
            GdkWindow* w = display();
            if (!w || !gdk_window_is_viewable(w))
                return false;
            GdkRectangle frame;
            gdk_window_get_frame_extents(w, &frame);
            return frame.width > gdk_window_get_width(w) || frame.height > gdk_window_get_height(w);
        };
        if (manager.IsRunning()) {
            EXPECT_TRUE(WaitForGui(framed, 5000)) << "the window manager put no frame round the dialog";
        }
        PumpGuiEvents();
        const CRect pageRect = ScreenRect(*edit);
        ASSERT_NE(display(), nullptr);
        EXPECT_GE(gdk_window_get_width(display()), pageRect.Width());
        EXPECT_GE(gdk_window_get_height(display()), pageRect.Height()) << "the page's bottom is cut off";
        CRect client;
        dialog.GetClientRect(&client);
        dialog.ClientToScreen(&client);
        for (int id : {IDC_TRANS_SAVE, IDC_TRANS_ADD, IDCANCEL, IDC_TRANS_CLEAR}) {
            CWnd* button = edit->GetDlgItem(id);
            ASSERT_NE(button, nullptr) << id;
            const CRect b = ScreenRect(*button);
            EXPECT_TRUE(b.left >= client.left && b.right <= client.right && b.top >= client.top &&
                        b.bottom <= client.bottom)
                << "button " << id << " at " << b.left << "," << b.top << "," << b.right << "," << b.bottom;
        }
        // The proposal: the result on 8999 and 2099, on the sides of a profit or a loss.
        ASSERT_EQ(edit->m_copy.GetRowCount(), 2);
        const CTransRad& first = *edit->m_copy.GetRow(0);
        const CTransRad& second = *edit->m_copy.GetRow(1);
        EXPECT_EQ(first.m_Account.GetValue(), 8999);
        EXPECT_EQ(second.m_Account.GetValue(), 2099);
        const CTransRad& debit = profit ? first : second;
        const CTransRad& credit = profit ? second : first;
        EXPECT_EQ(debit.m_Debit.Get().FormatText(NUMFMT_GROUPED), amountText);
        EXPECT_EQ(credit.m_Credit.Get().FormatText(NUMFMT_GROUPED), amountText);
        EXPECT_EQ(edit->m_debitSum.GetText(), amountText);
        EXPECT_EQ(edit->m_creditSum.GetText(), amountText);
        EXPECT_EQ(edit->m_copy.m_Text, "Årets resultat");
        SaveScreen("boka-arets-resultat.png");
        // "Spara" clicked: the transaction goes into the store and the dialog ends.
        CWnd* save = edit->GetDlgItem(IDC_TRANS_SAVE);
        ClickOn(*save);
        EXPECT_TRUE(WaitForGui([&] { return store.GetCount() == countBefore + 1; })) << m_boxes.LastText();
    });
    // A click that reaches the display before the page has taken its place on it (a loaded
    // machine, the optimised build) finds no button there: the user clicks again.
    for (int click = 0; click < 3 && !ran; ++click) {
        ClickOn(*book);
        WaitForGui([&] { return ran; }, 5000);
    }
    ASSERT_TRUE(WaitForGui([&] { return ran; })) << "no dialog opened";
    ASSERT_TRUE(WaitForGui([&] { return store.GetCount() == countBefore + 1; }));
    // The list shows the new transaction at once.
    list = page->ListDialog();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(WaitForGui([&] { return list->m_list.GetCount() == linesBefore + 1; }));
    bool listed = false;
    for (int i = 0; i < list->m_list.GetCount(); ++i) {
        CString line;
        list->m_list.GetText(i, line);
        listed = listed || GetField(line, 2, '\t') == "Årets resultat";
    }
    EXPECT_TRUE(listed);
    EXPECT_EQ(TakeUnscriptedModalCount(), 0);
}

// ---- "Gå till" a transaction --------------------------------------------------------------

// The closing control's finding of a transaction that does not balance, and the account
// analysis's "Gå till" (an internal transaction, whose display number is its number negated),
// each show their transaction in the page's edit dialog; back in the list its row is selected.
TEST_F(RunningPages, GoingToATransactionShowsItAndSelectsItsRow)
{
    CTransHanterare& store = GetClosingTransStore();
    CBokfData& data = GetBokfData();
    // A third transaction with one row only: it does not balance.
    CTrans* unbalanced = store.AddTransaction(data.m_BookedSeries);
    ASSERT_NE(unbalanced, nullptr);
    unbalanced->m_Text = "Obalanserad";
    CTransRad* row = unbalanced->AddRow();
    row->m_Account.SetValue(1930);
    row->m_Debit = CNum2(100.0);
    RefreshAfterTransactionChange();
    const int unbalancedNumber = unbalanced->m_Number.GetValue();
    const CString unbalancedSeries = unbalanced->m_Series;
    const CTrans* internal = nullptr;
    for (int i = 0; i < store.GetCount(); ++i)
        if (store.GetTransaction(i)->m_State.GetValue() == TRANSSTATE_BOKFORES_EJ)
            internal = store.GetTransaction(i);
    ASSERT_NE(internal, nullptr) << "the simulation has no internal transaction";
    const int internalNumber = internal->m_Number.GetValue();
    const CString internalSeries = internal->m_Series;
    ASSERT_LT(internal->GetDisplayNumber().GetValue(), 0);

    CCheckList findings;
    ASSERT_FALSE(CheckUnbalancedTransactions(&findings));
    ASSERT_EQ(findings.GetCount(), 1);

    struct Case
    {
        const char* road;
        std::function<void()> goTo;
        CString series;
        int number;
    } cases[] = {
        {"the closing control's finding", [&] { findings.GetAt(0)->GoTo(); }, unbalancedSeries, unbalancedNumber},
        {"the account analysis", [&] { ShowTransactionsPage(internal->GetDisplayNumber()); }, internalSeries,
         internalNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        // The user is elsewhere: on the account summary.
        ASSERT_TRUE(ShowNavigatorPage(kSummaryPageId));
        PumpGuiEvents();
        c.goTo();
        PumpGuiEvents();
        CTransDialogView* page = TransPage();
        ASSERT_NE(page, nullptr);
        CTransDlg* edit = page->EditDialog();
        ASSERT_NE(edit, nullptr) << "the page shows its list";
        EXPECT_EQ(edit->m_copy.m_Series, c.series);
        EXPECT_EQ(edit->m_copy.m_Number.GetValue(), c.number);
        EXPECT_EQ(edit->m_identifier.GetText(), FormatTransactionId(*store.GetTransaction(page->GetPageCurrent())));
        // "Visa lista": the row of that transaction is the selected one.
        m_frame->SendMessage(WM_COMMAND, 40827, 0);
        PumpGuiEvents();
        CTransListDlg* list = page->ListDialog();
        ASSERT_NE(list, nullptr);
        const int selected = list->m_list.GetCurSel();
        ASSERT_GE(selected, 0);
        EXPECT_EQ(static_cast<int>(list->m_list.GetItemData(selected)), c.number);
    }
    for (const CString& shown : NewBoxes())
        ADD_FAILURE() << "message box: " << shown;
}

// ---- "Balansräkningsmall" -----------------------------------------------------------------

// "Ändra" with the first heading selected opens the row dialog; the selection radios change
// only which rows are listed, and open nothing.
TEST_F(RunningPages, TemplateChangeOpensTheRowDialogAndTheSelectionRadiosOpenNothing)
{
    ASSERT_TRUE(ShowNavigatorPage(kBalanceTemplatePageId));
    PumpGuiEvents();
    auto* view = dynamic_cast<CMallDialogView*>(GetPageViewTable().GetView(kTemplatesViewIndex));
    ASSERT_NE(view, nullptr);
    auto* page = dynamic_cast<CBrRrMallDlg*>(view->m_pPage);
    ASSERT_NE(page, nullptr);
    // The user clicks the first row and goes one row down with the arrow key: a heading.
    CRect list;
    page->m_List.GetClientRect(&list);
    page->m_List.ClientToScreen(&list);
    {
        wxUIActionSimulator input;
        input.MouseMove(list.left + list.Width() / 3, list.top + 4);
        input.MouseClick();
    }
    ASSERT_TRUE(WaitForGui([&] { return page->m_List.GetSelectedRow() == page->m_List.GetRow(0); }));
    wxUIActionSimulator().Char(WXK_DOWN);
    ASSERT_TRUE(WaitForGui([&] { return page->m_List.GetSelectedRow() == page->m_List.GetRow(1); }));
    ASSERT_FALSE(page->m_List.GetSelectedRow()->IsAccountRow());

    CString title;
    QueueModalScript([&](CDialog& dialog) {
        dialog.GetWindowText(title);
        dialog.EndDialog(IDCANCEL);
    });
    CWnd* change = view->GetDlgItem(static_cast<int>(ID_MALL_CHANGE));
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(change->IsWindowVisible());
    ClickOn(*change);
    EXPECT_TRUE(WaitForGui([&] { return !title.IsEmpty(); })) << "\"Ändra\" opened nothing";
    EXPECT_EQ(title, "Ändra rad i balansräkningen");
    ClearModalScripts();
    TakeUnscriptedModalCount();

    struct Case
    {
        int radio;
        bool showsAll;
    } cases[] = {{IDC_MALL_SHOW_ALL, true}, {IDC_MALL_SHOW_USED, false}, {IDC_MALL_SHOW_ALL, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        CWnd* radio = page->GetDlgItem(c.radio);
        ASSERT_NE(radio, nullptr);
        ClickOn(*radio);
        EXPECT_TRUE(WaitForGui([&] { return GetStatementContext().m_ShowAllRows == c.showsAll; }));
        PumpGuiEvents();
        EXPECT_EQ(TakeUnscriptedModalCount(), 0) << "a dialog opened";
    }
}

// ---- "Ta bort årsredovisning" --------------------------------------------------------------

class ReportRemoval : public RunningPages
{
protected:
    // Shows the editor (after the transactions page when otherPage), removes the report from
    // the main menu and looks at what is left in front.
    void RemoveFromTheEditor(bool otherPage, int pageLeft, const char* shot)
    {
        ASSERT_NE(GetReportCtrl(), nullptr);
        ASSERT_NE(GetReportCtrl()->GetDataDocument(), nullptr) << "the simulation closing has no annual report";
        CNavigateBar* bar = GetNavigatorBar();
        ASSERT_NE(bar, nullptr);
        // Only the pages of the case are open.
        for (CMDIChildWnd* child : std::vector<CMDIChildWnd*>(m_frame->GetChildren()))
            child->SendMessage(WM_CLOSE);
        PumpGuiEvents();
        if (otherPage) {
            ASSERT_TRUE(ShowNavigatorPage(kTransPageId));
        }
        ASSERT_TRUE(ShowNavigatorPage(kAnnualReportEditorPage));
        PumpGuiEvents();
        auto* editorView = dynamic_cast<CARDialogView*>(GetPageViewTable().GetView(kAnnualReportViewIndex));
        ASSERT_NE(editorView, nullptr);
        ASSERT_TRUE(editorView->IsEditorShown());
        // The editor holds the navigator hidden (the program's setting).
        ASSERT_TRUE(WaitForGui([&] { return !bar->IsBarVisible(); }));

        m_boxes.QueueButton(1);
        m_frame->SendMessage(WM_COMMAND, 33123, 0);
        EXPECT_EQ(m_boxes.LastText(), "Hela årsredovisningen kommer att tas bort. Fortsätt ändå?");
        ASSERT_EQ(GetReportCtrl()->GetDataDocument(), nullptr);
        EXPECT_TRUE(WaitForGui([&] { return bar->IsBarVisible(); })) << "the navigator stays hidden";
        CMDIChildWnd* child = m_frame->MDIGetActive();
        CDialogView* view = child ? dynamic_cast<CDialogView*>(child->GetActiveView()) : nullptr;
        ASSERT_NE(view, nullptr) << "no page in front";
        ASSERT_NE(view->m_pPage, nullptr);
        int shownPage = -1;
        for (int i = 0; i < kPageIdCount && view->m_pagePath.words[i] != -1; ++i)
            shownPage = view->m_pagePath.words[i];
        EXPECT_EQ(shownPage, pageLeft);
        auto* navigator = dynamic_cast<CArdenoNavigateDlg*>(bar->GetContainer().GetPanel(0));
        ASSERT_NE(navigator, nullptr);
        CPTreeNodeBase* marked = navigator->GetTree().GetCurrentNode();
        EXPECT_EQ(marked ? marked->GetId() : -1, pageLeft);
        // The page fills the view's work area, and the view lies beside the navigator.
        EXPECT_TRUE(WaitForGui([&] {
            CRect page, work = view->GetPageWorkArea();
            view->m_pPage->GetWindowRect(&page);
            view->ScreenToClient(&page);
            return !work.IsRectEmpty() && page == work;
        }));
        CRect barRect, viewRect;
        bar->GetWindowRect(&barRect);
        view->GetWindowRect(&viewRect);
        EXPECT_LE(barRect.right, viewRect.left + 2);
        SaveScreen(shot);
    }
};

TEST_F(ReportRemoval, TheNavigatorComesBackAndMarksThePageLeftInFront)
{
    RemoveFromTheEditor(true, kTransPageId, "ta-bort-arsredovisning-bokslut.png");
}

TEST_F(ReportRemoval, WithNoOtherPageTheAnnualReportsFirstPageIsShown)
{
    RemoveFromTheEditor(false, kAnnualReportStartPage, "ta-bort-arsredovisning.png");
}

// A K2 closing whose report is made for electronic filing: its company pages offer only what
// that filing allows ("SEK" alone with the appropriation's unit locked; no abridged statements).
// The filing settings go with the report, so after "Ta bort årsredovisning" the page left in
// front offers what a K2 closing without the filing allows, as it does when it is shown anew.
// The menu item of the label (UTF-8, the mnemonic's underscore left out) among the items of a
// menu shell; null when there is none.
GtkWidget* FindMenuItem(GtkWidget* shell, const std::string& label)
{
    GtkWidget* found = nullptr;
    if (!shell || !GTK_IS_CONTAINER(shell))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(shell));
    for (GList* c = children; c && !found; c = c->next) {
        GtkWidget* w = GTK_WIDGET(c->data);
        if (GTK_IS_MENU_ITEM(w)) {
            std::string text = gtk_menu_item_get_label(GTK_MENU_ITEM(w)) ? gtk_menu_item_get_label(GTK_MENU_ITEM(w)) : "";
            std::erase(text, '_');
            if (text == label)
                found = w;
        } else if (GTK_IS_CONTAINER(w)) {
            found = FindMenuItem(w, label);
        }
    }
    g_list_free(children);
    return found;
}

// The pointer through the display onto the middle of a shown widget, and a click there when
// asked.
bool PointAtWidget(GtkWidget* widget, bool click)
{
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window || !gtk_widget_get_mapped(widget))
        return false;
    int x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    wxUIActionSimulator input;
    input.MouseMove(x + a.x + a.width / 2, y + a.y + a.height / 2);
    if (click)
        input.MouseClick();
    return true;
}

// Chooses an item of the main window's menu bar as the user does, with the mouse: a click on
// the menu's title, the pointer onto each item that opens a submenu (which opens on its own,
// as it does for the user; a click there may close it again), and a click on the last item,
// each once the menu holding it is on the screen; beforeLast runs while the last menu is open.
bool ChooseFromMenuBar(CMainFrame& frame, const std::vector<std::string>& labels, const std::function<void()>& beforeLast)
{
    wxMenuBar* menus = frame.GetMenuBar();
    GtkWidget* shell = menus ? menus->GetHandle() : nullptr;
    for (const std::string& label : labels) {
        GtkWidget* item = nullptr;
        if (!WaitForGui([&] {
                item = FindMenuItem(shell, label);
                return item && gtk_widget_get_mapped(item);
            })) {
            std::printf("[ note ] the menu item \"%s\" was not shown\n", label.c_str());
            return false;
        }
        if (&label == &labels.back() && beforeLast)
            beforeLast();
        const bool opensSubmenu = &label != &labels.front() && &label != &labels.back();
        if (!PointAtWidget(item, !opensSubmenu))
            return false;
        shell = gtk_menu_item_get_submenu(GTK_MENU_ITEM(item));
    }
    return true;
}

class ReportRemovalUnderFiling : public ReportRemoval
{
protected:
    void SetUp() override
    {
        ReportRemoval::SetUp();
        // The whole removal, as the program registers it: a report made for electronic filing
        // is first kept as an RTF copy.
        RegisterAutomationParts();
    }
    static std::vector<std::string> ComboItems(CWnd& page, int id)
    {
        std::vector<std::string> items;
        if (auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(id)))
            for (int i = 0; i < combo->GetCount(); ++i) {
                CString text;
                combo->GetLBText(i, text);
                items.push_back(text.GetString());
            }
        return items;
    }
    static bool Enabled(CWnd& page, int id)
    {
        CWnd* item = page.GetDlgItem(id);
        return item && item->IsWindowVisible() && item->IsWindowEnabled();
    }
    CWnd* FrontPage()
    {
        CMDIChildWnd* child = m_frame->MDIGetActive();
        auto* view = child ? dynamic_cast<CDialogView*>(child->GetActiveView()) : nullptr;
        return view ? view->m_pPage : nullptr;
    }
    // check(page, filing): whether the page's controls keep the closing to the filing.
    void RemoveOnPage(int pageId, const std::function<void(CWnd&, bool)>& check, const char* shot)
    {
        CBokfData& data = GetBokfData();
        data.m_Framework = FRAMEWORK_K2;
        data.SetElectronicFiling(1);
        data.m_BalanceSheetUnit = 3;
        data.m_IncomeStatementUnit = 3;
        ASSERT_NE(GetReportCtrl()->GetDataDocument(), nullptr);
        CNavigateBar* bar = GetNavigatorBar();
        ASSERT_NE(bar, nullptr);
        auto* navigator = dynamic_cast<CArdenoNavigateDlg*>(bar->GetContainer().GetPanel(0));
        ASSERT_NE(navigator, nullptr);
        for (CMDIChildWnd* child : std::vector<CMDIChildWnd*>(m_frame->GetChildren()))
            child->SendMessage(WM_CLOSE);
        PumpGuiEvents();
        ASSERT_TRUE(ShowNavigatorPage(pageId));
        PumpGuiEvents();
        ASSERT_NE(FrontPage(), nullptr);
        check(*FrontPage(), true);

        // Arkiv › Ta bort › Ta bort årsredovisning, with the mouse.
        m_boxes.QueueButton(1);
        const size_t boxes = m_boxes.Shown().size();
        ASSERT_TRUE(ChooseFromMenuBar(*m_frame, {reinterpret_cast<const char*>(u8"Arkiv"),
                                                 reinterpret_cast<const char*>(u8"Ta bort"),
                                                 reinterpret_cast<const char*>(u8"Ta bort årsredovisning")},
                                      [] { SaveScreen("ta-bort-arsredovisning-meny.png"); }));
        ASSERT_TRUE(WaitForGui([&] { return m_boxes.Shown().size() > boxes && !GetReportCtrl()->GetDataDocument(); }));
        // Under the filing the question also names the copy the removal keeps.
        EXPECT_EQ(m_boxes.LastText().Left(57), "Hela årsredovisningen kommer att tas bort. Fortsätt ändå?");
        EXPECT_GE(m_boxes.LastText().Find("rtf-fil"), 0) << m_boxes.LastText();
        ASSERT_EQ(GetReportCtrl()->GetDataDocument(), nullptr);
        EXPECT_EQ(data.GetElectronicFiling(), 0);
        EXPECT_EQ(data.GetElectronicFilingK2(), 0);
        PumpGuiEvents();
        CWnd* page = FrontPage();
        ASSERT_NE(page, nullptr);
        CPTreeNodeBase* marked = navigator->GetTree().GetCurrentNode();
        EXPECT_EQ(marked ? marked->GetId() : -1, pageId);
        {
            SCOPED_TRACE("the page left in front");
            check(*page, false);
        }
        SaveScreen(shot);
        // Shown anew, the page offers the same.
        ASSERT_TRUE(ShowNavigatorPage(11004));
        ASSERT_TRUE(ShowNavigatorPage(pageId));
        PumpGuiEvents();
        ASSERT_NE(FrontPage(), nullptr);
        SCOPED_TRACE("the page shown anew");
        check(*FrontPage(), false);
    }
};

TEST_F(ReportRemovalUnderFiling, TheReportsBasicDataPageOffersEveryUnitAgain)
{
    RemoveOnPage(
        kForetagsUppgARPageId,
        [](CWnd& page, bool filing) {
            const std::vector<std::string> units =
                filing ? std::vector<std::string>{"SEK"} : std::vector<std::string>{"kr", "SEK", "kkr"};
            EXPECT_EQ(ComboItems(page, IDC_AR_UNIT), units);
            EXPECT_EQ(Enabled(page, IDC_AR_UNIT), !filing);
            EXPECT_EQ(Enabled(page, IDC_AR_APPROPRIATION_UNIT), !filing);
        },
        "ta-bort-arsredovisning-grunduppgifter-ar.png");
}

TEST_F(ReportRemovalUnderFiling, TheBasicDataPageOffersTheAbridgedStatementsAgain)
{
    RemoveOnPage(
        kCompanyInfoPageId,
        [](CWnd& page, bool filing) {
            EXPECT_EQ(Enabled(page, IDC_FU_IS_ABRIDGED), !filing);
            EXPECT_EQ(Enabled(page, IDC_FU_BS_ABRIDGED), !filing);
        },
        "ta-bort-arsredovisning-grunduppgifter.png");
}

// The report removed from the menu while the user is typing in a cell of a note's table: the
// editor's page goes and the report with it, the page's objects are deleted only after the
// command has returned, and nothing of them reads the removed report (the sanitizer build sees
// every read). The program goes on: another page is shown, then the annual report's own, which
// without a report is its first page.
TEST_F(ReportRemoval, ACellInEditWhenTheReportIsRemovedLeavesNothingReadingTheReport)
{
    ASSERT_TRUE(ShowNavigatorPage(kAnnualReportEditorPage));
    PumpGuiEvents();
    auto* editorView = dynamic_cast<CARDialogView*>(GetPageViewTable().GetView(kAnnualReportViewIndex));
    ASSERT_NE(editorView, nullptr);
    auto* editor = dynamic_cast<CArDlg*>(editorView->m_pPage);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->SelectHeadingByName("Kassa och bank"));
    PumpGuiEvents();
    CAltGrid& grid = editor->GetGrid();
    ASSERT_NE(editor->GetTableData().GetTable(), nullptr);
    ASSERT_TRUE(TypeAtEndOfCell(grid, 1, 0, 'X'));

    m_boxes.QueueButton(1);
    const size_t boxes = m_boxes.Shown().size();
    bool editing = false;
    ASSERT_TRUE(ChooseFromMenuBar(*m_frame, {reinterpret_cast<const char*>(u8"Arkiv"),
                                             reinterpret_cast<const char*>(u8"Ta bort"),
                                             reinterpret_cast<const char*>(u8"Ta bort årsredovisning")},
                                  [&] { editing = grid.IsEditorOpen(); }));
    EXPECT_TRUE(editing) << "the cell's edit closed before the command";
    ASSERT_TRUE(WaitForGui([&] { return m_boxes.Shown().size() > boxes && !GetReportCtrl()->GetDataDocument(); }));
    EXPECT_EQ(m_boxes.LastText(), "Hela årsredovisningen kommer att tas bort. Fortsätt ändå?");
    // The page's objects are deleted from the event loop.
    EXPECT_TRUE(WaitForGui([] { return GetPageViewTable().GetView(kAnnualReportViewIndex) == nullptr; }));

    ASSERT_TRUE(ShowNavigatorPage(kTransPageId));
    PumpGuiEvents();
    ASSERT_TRUE(ShowNavigatorPage(kAnnualReportEditorPage));
    PumpGuiEvents();
    SaveScreen("ta-bort-arsredovisning-under-inmatning.png");
}

// The proposed appropriation in the running editor, added among the standard documents as the
// user adds it: the user types the dividend in its row's cell, key by key, and leaves the cell;
// the report then carries forward what is left of the funds at the meeting's disposal (what the
// first "Summa" shows) after the dividend, and the proposal's own "Summa" stays the funds'.
TEST_F(RunningPages, TheDividendTypedInTheProposalIsTakenFromWhatIsCarriedForward)
{
    ASSERT_TRUE(ShowNavigatorPage(kAnnualReportEditorPage));
    PumpGuiEvents();
    auto* editorView = dynamic_cast<CARDialogView*>(GetPageViewTable().GetView(kAnnualReportViewIndex));
    ASSERT_NE(editorView, nullptr);
    auto* editor = dynamic_cast<CArDlg*>(editorView->m_pPage);
    ASSERT_NE(editor, nullptr);
    // The simulation company's report has no proposal: its entry ticked in the dialog of the
    // standard documents adds it.
    CArCtrl& documents = editor->GetCtrl();
    ASSERT_EQ(OpenStandardDocuments(
                  documents,
                  [&](bool automatic) {
                      RebuildStandardDocumentTree(*GetReportCtrl(), documents.GetSTree());
                      auto entries = ListStandardDocuments(documents.GetSTree(), automatic);
                      for (CStandardDocumentEntry& entry : entries)
                          if (documents.GetSTree().GetName(entry.row) == CString("Förslag till vinstdisposition"))
                              entry.ticked = true;
                      MarkTickedStandardDocuments(documents.GetSTree(), entries);
                      return IDOK;
                  },
                  false, nullptr),
              1);
    PumpGuiEvents();
    ASSERT_TRUE(editor->SelectHeadingByName("Förslag till vinstdisposition"));
    PumpGuiEvents();
    CRepTabell* table = editor->GetTableData().GetTable();
    ASSERT_NE(table, nullptr);
    int dividend = -1, carried = -1, funds = -1, total = -1;
    for (int r = 0; r < table->GetRowCount(); ++r) {
        const CString caption = table->GetCellText(0, r);
        if (caption == "till aktieägarna utdelas")
            dividend = r;
        else if (caption == "i ny räkning överföres")
            carried = r;
        else if (caption == "Summa")
            (funds < 0 ? funds : total) = r;
    }
    ASSERT_GE(funds, 0);
    ASSERT_GT(dividend, funds);
    ASSERT_GT(carried, dividend);
    ASSERT_GT(total, carried);
    // The grid shows the table below its row of column headings.
    CAltGrid& grid = editor->GetGrid();
    for (const char digit : {'5', '0', '0', '0', '0'})
        ASSERT_TRUE(TypeAtEndOfCell(grid, dividend + 1, 1, digit));
    ASSERT_TRUE(grid.MoveToCell(carried + 1, 1));
    PumpGuiEvents();
    SaveScreen("vinstdisposition-utdelning.png");

    // The first change made the shown alternative the report's own: its table is read anew.
    table = editor->GetTableData().GetTable();
    ASSERT_NE(table, nullptr);
    CSaldoFromRadID rows;
    CKontoBuf accounts;
    CRepCellContext context{rows, accounts, nullptr};
    table->RecalculateSums(context, true);
    auto shown = [&](int r) {
        CNum6 value;
        EXPECT_TRUE(value.ParseText(table->GetCell(1, r)->m_displayValue)) << table->GetCell(1, r)->m_displayValue.str();
        return value.AsDouble();
    };
    EXPECT_EQ(shown(dividend), 50000) << table->GetCell(1, dividend)->m_swedishText.str();
    EXPECT_GT(shown(funds), 50000);
    EXPECT_EQ(shown(carried), shown(funds) - 50000);
    EXPECT_EQ(shown(total), shown(funds));
}

// ---- The dialog in the built program under a window manager ------------------------------

// The built program on the simulation closing, the dialog of "Boka årets resultat" opened, its
// window measured on the display while it is open: the manager's frame goes round the page, not
// into it, and the dialog lies over the main window. The simulation company's result is booked;
// a user who removes a closing transaction (its row chosen on "Bokslutstransaktioner", Ctrl+R,
// the question answered OK) changes the year's result, and that change is left to book.
class BookingDialogProgram : public ProgramRunTest
{
protected:
    void TearDown() override
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        ProgramRunTest::TearDown();
    }
    void Launch(const std::string& script)
    {
        WriteFile("script.txt", script);
        m_pid = fork();
        ASSERT_GE(m_pid, 0);
        if (m_pid == 0) {
            setenv("ARDENO_TEST_SCRIPT", Path("script.txt").c_str(), 1);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            if (!freopen(Path("output.txt").c_str(), "w", stderr) || !freopen(Path("output.txt").c_str(), "a", stdout))
                _exit(126);
            const std::string sim = Path("sim");
            execl(ARDENO_PROGRAM, ARDENO_PROGRAM, "-sim", sim.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    // Until the condition holds, for at most three minutes; false when the program ends first.
    template <typename Condition>
    bool WaitUntil(Condition holds)
    {
        for (int i = 0; i < 1800; ++i) {
            if (holds())
                return true;
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                return false;
            }
            usleep(100 * 1000);
        }
        return false;
    }
    bool WaitFor(const std::string& file)
    {
        return WaitUntil([&] { return access(Path(file).c_str(), F_OK) == 0; });
    }
    // Until the program's output holds the text (a message box it showed); false when it ends
    // first or the text does not come.
    bool WaitForOutput(const std::string& text)
    {
        return WaitUntil([&] { return ReadAll(Path("output.txt")).find(text) != std::string::npos; });
    }
    // The rows of a "rows" step's file without their transaction's number (the ones after a
    // removed transaction are numbered anew): what each shows from its date on.
    std::vector<std::string> ListedRows(const std::string& file)
    {
        std::vector<std::string> rows;
        const std::string text = ReadAll(Path(file));
        for (size_t at = 0; at < text.size();) {
            const size_t end = std::min(text.find('\n', at), text.size());
            const std::string line = text.substr(at, end - at);
            const size_t tab = line.find('\t');
            if (tab != std::string::npos)
                rows.push_back(line.substr(tab + 1));
            at = end + 1;
        }
        return rows;
    }
    int WaitForEnd()
    {
        for (int i = 0; i < 1800; ++i) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(100 * 1000);
        }
        return -1;
    }
    // The geometry "WxH+X+Y" (absolute) of the first window of the display whose name is given.
    static bool FindWindow(const std::string& name, CRect& rect)
    {
        FILE* p = popen("xwininfo -root -tree 2>/dev/null", "r");
        if (!p)
            return false;
        std::string text;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof(buffer), p)) > 0)
            text.append(buffer, n);
        pclose(p);
        const size_t at = text.find("\"" + name + "\": (");
        if (at == std::string::npos)
            return false;
        const std::string line = text.substr(at, text.find('\n', at) - at);
        // ... ")  720x458+1+20  +281+303"
        int w = 0, h = 0, rx = 0, ry = 0, x = 0, y = 0;
        const size_t geometry = line.find(")  ");
        if (geometry == std::string::npos ||
            std::sscanf(line.c_str() + geometry + 3, "%dx%d%d%d %d%d", &w, &h, &rx, &ry, &x, &y) != 6)
            return false;
        rect = CRect(x, y, x + w, y + h);
        return true;
    }
    // The width and height of a PNG file (its header), 0 when it is none.
    static CSize PngSize(const std::string& path)
    {
        const std::string bytes = ReadAll(path);
        if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
            return CSize(0, 0);
        auto word = [&](size_t at) {
            return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                   (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
        };
        return CSize(static_cast<int>(word(16)), static_cast<int>(word(20)));
    }
    pid_t m_pid = -1;
};

TEST_F(BookingDialogProgram, TheWholePageShowsInsideTheFrameOverTheMainWindow)
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display: run under xvfb-run";
    CWindowManager manager;
    if (!manager.Start(Path("wm-ready")))
        GTEST_SKIP() << "no window manager could be started";
    MakeDir("sim");
    // The first start writes the simulation company.
    WriteFile("start.txt", "waitcontrol 1617\nkey 27\nquit\n");
    RunScriptedProgram("-sim " + Quote(Path("sim")), Path("start.txt"), 120);
    const std::string shot = std::string(ARDENO_BUILD_DIR) + "/boka-arets-resultat-program.png";
    std::remove(shot.c_str());
    Launch("waitcontrol 1617\n"
           "key 27\n"
           "command 33061\n"
           "waitcontrol 9714\n"
           "type 2844 TST\n"
           "select 9714 0\n"
           "click 1000\n"
           "waittitle Testab 2012-01-01-2012-12-31 556677-8899\n"
           "page 12003\n"
           "waitcontrol 9714\n"
           "rows 9714 " + Path("before") + "\n"
           // The first transaction removed as a user does: its row chosen, Ctrl+R (Redigera ›
           // Ta bort), OK to the question.
           "select 9714 0\n"
           "answer 1\n"
           "presskey ctrl+r\n"
           "waitfile " + Path("removed") + "\n"
           "rows 9714 " + Path("after") + "\n"
           "command 33140\n"
           "waittitle Bokslutstransaktion\n"
           "dialogshot " + shot + "\n"
           "touch " + Path("open") + "\n"
           "waitfile " + Path("measured") + "\n"
           "key 27\n"
           "quit\n");
    // The question of the removal: once it is answered the transaction is gone.
    ASSERT_TRUE(WaitForOutput("messagebox: Ska bokslutstransaktion ")) << ReadAll(Path("output.txt"));
    WriteFile("removed", "");
    ASSERT_TRUE(WaitFor("open")) << ReadAll(Path("output.txt"));
    std::vector<std::string> left = ListedRows("before");
    ASSERT_FALSE(left.empty()) << "the simulation closing lists no closing transaction";
    left.erase(left.begin());
    EXPECT_EQ(ListedRows("after"), left) << "the chosen transaction was not removed";
    // The page as the dialog draws it, and the dialog's window on the display once the manager
    // has placed it (it may take a moment on a loaded machine).
    const CSize page = PngSize(shot);
    ASSERT_GT(page.cx, 0) << shot;
    CRect dialog, main;
    bool found = false;
    for (int i = 0; i < 100 && !found; ++i) {
        found = FindWindow("Bokslutstransaktion", dialog) && FindWindow("Testab 2012-01-01-2012-12-31 556677-8899", main);
        if (!found)
            usleep(100 * 1000);
    }
    WriteFile("measured", "");
    ASSERT_TRUE(found);
    EXPECT_GE(dialog.Width(), page.cx);
    EXPECT_GE(dialog.Height(), page.cy) << "the page's bottom with its buttons is cut off";
    EXPECT_GT(dialog.left, main.left) << "the dialog lies in the screen's corner";
    EXPECT_GT(dialog.top, main.top) << "the dialog lies in the screen's corner";
    EXPECT_NEAR(dialog.CenterPoint().x, main.CenterPoint().x, 8);
    EXPECT_NEAR(dialog.CenterPoint().y, main.CenterPoint().y, 40);
    EXPECT_EQ(WaitForEnd(), 0) << ReadAll(Path("output.txt"));
}

} // namespace
