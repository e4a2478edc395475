// Double clicks on the rows of the main window's lists: the transactions page opens the
// transaction clicked, the account summary opens the account's schedule, and a list that its
// page replaces during its own notification takes no further command.

#include "mainwindow/MainFrame.h"
#include "RunningProgram.h"
#include "SimulationClosing.h"

#include "../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "data/TransHanterare.h"
#include "pages/accounts/AccountPagesRegistration.h"
#include "pages/accounts/KontoSammandlg.h"
#include "pages/accounts/TransDialogView.h"
#include "pages/accounts/TransDlg.h"
#include "pages/accounts/TransListDlg.h"
#include "mainwindow/ArdenoDialogView.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/MainPageView.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "values/Date.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ListDoubleClick : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        RegisterMainWindow();
        RegisterMainPageViews();
        RegisterAccountPages();
        SetDisplayMetricsSource([] { return CDisplayMetrics{}; });
        ResetClosingModel();
        ASSERT_TRUE(StartProgramForPages(m_app, m_frame));

        ASSERT_TRUE(OpenSimulationClosing(Path("sim") + "/", m_boxes, false));
        ASSERT_TRUE(GetBokfData().m_IsOpen);
        RebuildNavigator();
    }

    void TearDown() override
    {
        EndProgram(m_app);
        GetStartupRegistry().Reset();
        GetPageViewTable().Reset();
        ResetClosingModel();
        SetDisplayMetricsSource(nullptr);
        ResetDateSettings();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // The user's double click on a row: press, release, press with the double click, release.
    static void DoubleClickRow(CListBox& list, int row)
    {
        // Scrolled into view first, as the user would.
        list.SetTopIndex(row);
        CRect r;
        ASSERT_NE(list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)), LB_ERR);
        const LPARAM at = MAKELPARAM(static_cast<unsigned>(r.left + 5), static_cast<unsigned>(r.CenterPoint().y));
        const HWND h = list.m_hWnd;
        DeliverInput(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
        DeliverInput(h, WM_LBUTTONUP, 0, at);
        DeliverInput(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
        if (IsWindow(h))
            DeliverInput(h, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        if (IsWindow(h))
            DeliverInput(h, WM_LBUTTONUP, 0, at);
        PumpGuiEvents();
    }

    CTransDialogView* TransPage()
    {
        return dynamic_cast<CTransDialogView*>(GetPageViewTable().GetView(kTransViewIndex));
    }

    CScriptedMessageBoxes m_boxes;
    std::unique_ptr<CArdenoApp> m_app;
    CMainFrame* m_frame = nullptr;
};

} // namespace

// Each row of the list (a booked transaction and an internal one) opens its own transaction in
// the page's detail view; the list that the switch destroys takes nothing more.
TEST_F(ListDoubleClick, ATransactionRowOpensThatTransaction)
{
    CTransHanterare& store = GetClosingTransStore();
    ASSERT_EQ(store.GetCount(), 2);
    for (int row = 0; row < store.GetCount(); ++row)
    {
        SCOPED_TRACE(row);
        ASSERT_TRUE(ShowNavigatorPage(kTransPageId));
        PumpGuiEvents();
        CTransDialogView* page = TransPage();
        ASSERT_NE(page, nullptr);
        // Back to the list as the toggle does.
        if (!page->ListDialog())
            page->SendMessage(WM_COMMAND, MAKEWPARAM(40827, 0), 0);
        PumpGuiEvents();
        CTransListDlg* list = page->ListDialog();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->m_list.GetCount(), 2);
        const int number = static_cast<int>(list->m_list.GetItemData(row));
        DoubleClickRow(list->m_list, row);
        ASSERT_EQ(page->ListDialog(), nullptr);
        CTransDlg* edit = page->EditDialog();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(page->GetPageCurrent(), row);
        EXPECT_EQ(edit->m_copy.m_Number.GetValue(), number);
        EXPECT_EQ(page->GetRecordState(), kTransViewing);
    }
    EXPECT_EQ(m_boxes.Shown().size(), 0u) << m_boxes.LastText();
}

// A double click below the last row (no row) leaves the list as it is.
TEST_F(ListDoubleClick, BelowTheRowsNothingOpens)
{
    ASSERT_TRUE(ShowNavigatorPage(kTransPageId));
    PumpGuiEvents();
    CTransDialogView* page = TransPage();
    ASSERT_NE(page, nullptr);
    CTransListDlg* list = page->ListDialog();
    ASSERT_NE(list, nullptr);
    CRect client;
    list->m_list.GetClientRect(&client);
    const LPARAM below = MAKELPARAM(5u, static_cast<unsigned>(client.bottom - 2));
    DeliverInput(list->m_list.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, below);
    PumpGuiEvents();
    EXPECT_EQ(page->ListDialog(), list);
}

// Every row of the account summary takes its double click (the schedule opening of an account
// that has one) with the page staying in place.
TEST_F(ListDoubleClick, EveryAccountRowTakesItsDoubleClick)
{
    ASSERT_TRUE(ShowNavigatorPage(kSummaryPageId));
    PumpGuiEvents();
    auto* view = dynamic_cast<CArdenoDialogView*>(GetPageViewTable().GetView(kClosingViewIndex));
    ASSERT_NE(view, nullptr);
    auto* summary = dynamic_cast<CKontoSammandlg*>(view->m_pPage);
    ASSERT_NE(summary, nullptr);
    const int rows = summary->m_list.GetCount();
    ASSERT_GT(rows, 0);
    for (int row = 0; row < rows; ++row)
    {
        SCOPED_TRACE(row);
        ASSERT_TRUE(ShowNavigatorPage(kSummaryPageId));
        PumpGuiEvents();
        ASSERT_EQ(view->m_pPage, summary);
        DoubleClickRow(summary->m_list, row);
        EXPECT_EQ(summary->m_list.GetCurSel(), row);
    }
    EXPECT_EQ(m_boxes.Shown().size(), 0u) << m_boxes.LastText();
}
