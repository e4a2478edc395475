/*
 * Carries out the commands of the schedule window by handing them to the schedule host, its
 * schedule-list dialog or the shown schedule. Moving between schedules works on the dialog's
 * selected index; the view keeps no position of its own, and the update handlers read the same
 * index to grey the buttons. Creating, changing and adding or removing pages first ask
 * ConfirmStartModify. The page commands and the proposed transaction commit the active edit before
 * they use the schedule, so that a value still being typed is counted.
 */
#include "pages/schedules/window/BilageView.h"

#include "app/AppMessages.h"
#include "data/BokfData.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ScheduleHost.h"
#include "pages/schedules/window/ScheduleWindowContext.h"

IMPLEMENT_DYNCREATE(CBilageView, CBlkView)

BEGIN_MESSAGE_MAP(CBilageView, CBlkView)
    ON_COMMAND(ID_BILAGA_NEW, OnNewSchedule)
    ON_UPDATE_COMMAND_UI(ID_BILAGA_NEW, OnUpdateAlways)
    ON_COMMAND(ID_BILAGA_CHANGE, OnChangeSchedule)
    ON_COMMAND(ID_BILAGA_FIRST, OnFirst)
    ON_UPDATE_COMMAND_UI(ID_BILAGA_FIRST, OnUpdateFirst)
    ON_COMMAND(ID_BILAGA_PREVIOUS, OnPrevious)
    ON_UPDATE_COMMAND_UI(ID_BILAGA_PREVIOUS, OnUpdateFirst)
    ON_COMMAND(ID_BILAGA_NEXT, OnNext)
    ON_UPDATE_COMMAND_UI(ID_BILAGA_NEXT, OnUpdateNext)
    ON_COMMAND(ID_BILAGA_LAST, OnLast)
    ON_UPDATE_COMMAND_UI(ID_BILAGA_LAST, OnUpdateLast)
    ON_COMMAND(ID_BILAGA_ACTIONS, OnActions)
    ON_COMMAND(ID_BILAGA_PROPOSE, OnPropose)
    ON_UPDATE_COMMAND_UI(ID_BILAGA_PROPOSE, OnUpdatePropose)
    ON_COMMAND(ID_BILAGA_ADDPAGE, OnAddPage)
    ON_UPDATE_COMMAND_UI(ID_BILAGA_ADDPAGE, OnUpdateAddPage)
    ON_COMMAND(ID_BILAGA_REMOVEPAGE, OnRemovePage)
    ON_UPDATE_COMMAND_UI(ID_BILAGA_REMOVEPAGE, OnUpdateRemovePage)
    ON_COMMAND(ID_BILAGA_SHOWLIST, OnShowList)
    ON_COMMAND(ID_BILAGA_SHOWLIST2, OnShowList)
    ON_COMMAND(ID_BILAGA_TRANSACTIONS, OnShowTransactions)
    ON_COMMAND(ID_BILAGA_RECENTMENU, OnRecentMenu)
    ON_COMMAND_RANGE(ID_BILAGA_RECENT1, ID_BILAGA_RECENT5, OnRecent)
    ON_MESSAGE(WM_BLK_QUERYCHANGE, OnQueryChangeMessage)
    ON_MESSAGE(WM_CLOSINGDATA_CHANGED, OnClosingDataChanged)
END_MESSAGE_MAP()

CBlkData2* CBilageView::Schedule2() const
{
    // Null both without a schedule and when the schedule is of another class, so callers test this
    // one result for both cases.
    return dynamic_cast<CBlkData2*>(GetSchedule());
}

LRESULT CBilageView::CanModifyControl(WPARAM, CWnd* window)
{
    CBlkData* schedule = GetSchedule();
    if (!schedule)
        return 1;
    // Holds the nesting count while the schedule answers. CBlkDocument reads the same counter:
    // while it is not 0, a newly focused field gets the caret at its end instead of a full
    // selection.
    CNestingGuard nesting(GetScheduleWindowContext().messageNesting);
    return schedule->CanModify(window ? window->GetDlgCtrlID() : 0, 0) ? 1 : 0;
}

LRESULT CBilageView::OnQueryChangeMessage(WPARAM wParam, LPARAM lParam)
{
    // The message's LPARAM carries the window handle of the asking control; CanModifyControl turns
    // it into the control id that the schedule is asked about, or 0 without a window.
    return CanModifyControl(wParam, CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
}

LRESULT CBilageView::OnClosingDataChanged(WPARAM, LPARAM)
{
    CBlkData2* schedule = Schedule2();
    // The schedule is tested first, so the closing is not asked about when there are no main rows
    // to attach.
    if (schedule && GetBokfData().ConfirmStartModify(false))
        schedule->AttachMainRows();
    return 0;
}

// ---- the schedule list -------------------------------------------------------------------------------

void CBilageView::CreateOrEdit(bool create)
{
    CScheduleHost& host = GetScheduleHost();
    if (!GetBokfData().ConfirmStartModify(true))
        return;
    CScheduleListDialog* dialog = host.GetOpenScheduleTreeDialog();
    if (!dialog)
        return;
    // The dialog starts from the tree's selection: this window's schedule, not whichever
    // schedule was last selected or is active elsewhere.
    if (CBlkData2* schedule = Schedule2())
        host.SelectScheduleInTree(schedule->GetTypeIndex(), schedule->GetInstance());
    dialog->CreateOrEditSchedule(create, 1);
    // Read again after the dialog call, because creating or changing a schedule can move the
    // selection.
    const int selection = dialog->GetCurSel();
    if (selection == -1 || GetBokfData().GetClosingFolder().IsEmpty())
        return;
    CNodeInfo* node = dialog->GetNodeAt(selection);
    // The list's end marker can be selected like a schedule, but there is nothing to open for it.
    if (node && !dialog->IsEndMarker(node))
        host.OpenScheduleOfNode(node);
}

void CBilageView::OnNewSchedule()
{
    CreateOrEdit(true);
}

void CBilageView::OnChangeSchedule()
{
    CreateOrEdit(false);
}

void CBilageView::OnFirst()
{
    if (CScheduleListDialog* dialog = GetScheduleHost().GetOpenScheduleTreeDialog())
        dialog->SelectAndOpen(0, 0);
}

void CBilageView::OnPrevious()
{
    CScheduleListDialog* dialog = GetScheduleHost().GetOpenScheduleTreeDialog();
    const int s = dialog ? dialog->GetCurSel() : -1;
    // Covers three cases at once: no dialog and no selection both give -1, and 0 is the first
    // schedule, which has none before it.
    if (s <= 0)
        return;
    // The schedule is opened only when the selection really moved, which keeps the list and the
    // opened window in step. From index 3 this selects and opens index 2.
    if (s - 1 < dialog->GetCount() && dialog->SetCurSel(s - 1))
        dialog->OpenAt(s - 1);
}

void CBilageView::OnNext()
{
    CScheduleListDialog* dialog = GetScheduleHost().GetOpenScheduleTreeDialog();
    const int s = dialog ? dialog->GetCurSel() : -1;
    if (s == -1)
        return;
    // At the last entry nothing happens: with 5 schedules and index 4, the test 5 < 5 fails.
    if (s + 1 < dialog->GetCount() && dialog->SetCurSel(s + 1))
        dialog->OpenAt(s + 1);
}

void CBilageView::OnLast()
{
    CScheduleListDialog* dialog = GetScheduleHost().GetOpenScheduleTreeDialog();
    if (!dialog || dialog->GetCurSel() == -1)
        return;
    const int count = dialog->GetCount();
    if (count > 0 && dialog->SetCurSel(count - 1))
        dialog->OpenAt(count - 1);
}

void CBilageView::OnUpdateAlways(CCmdUI* ui)
{
    ui->SetCheck(0);
    ui->Enable(TRUE);
}

void CBilageView::OnUpdateFirst(CCmdUI* ui)
{
    ui->SetCheck(0);
    CScheduleListDialog* dialog = GetScheduleHost().GetOpenScheduleTreeDialog();
    // Serves both the first and the previous command; index 0 and a missing selection (-1) grey
    // them alike.
    ui->Enable(dialog && dialog->GetCurSel() > 0);
}

void CBilageView::OnUpdateNext(CCmdUI* ui)
{
    ui->SetCheck(0);
    CScheduleListDialog* dialog = GetScheduleHost().GetOpenScheduleTreeDialog();
    const int s = dialog ? dialog->GetCurSel() : -1;
    // With 5 schedules this is on for index 0 to 3.
    ui->Enable(dialog && s != -1 && s < dialog->GetCount() - 1);
}

void CBilageView::OnUpdateLast(CCmdUI* ui)
{
    ui->SetCheck(0);
    CScheduleListDialog* dialog = GetScheduleHost().GetOpenScheduleTreeDialog();
    const int s = dialog ? dialog->GetCurSel() : -1;
    const int count = dialog ? dialog->GetCount() : 0;
    // Needs a selection as OnLast does, and a list that is not empty; with 5 schedules just index
    // 4 greys the command.
    ui->Enable(dialog && s != -1 && count > 0 && s != count - 1);
}

// ---- the schedule shown -------------------------------------------------------------------------------

void CBilageView::OnActions()
{
    GetScheduleHost().SendMainWindowCommand(ID_MAIN_BALANCE_ACTIONS);
}

void CBilageView::OnPropose()
{
    CBlkData* schedule = GetSchedule();
    if (!schedule)
        return;
    CScheduleHost& host = GetScheduleHost();
    // Must come before the proposal, which would otherwise be worked out from the value stored
    // before the current typing.
    host.CommitActiveScheduleEdit();
    host.ProposeClosingTransaction(schedule);
}

void CBilageView::OnUpdatePropose(CCmdUI* ui)
{
    ui->SetCheck(0);
    ui->Enable(GetSchedule() != nullptr);
}

CBlkData2* CBilageView::PageCommandTarget()
{
    CBlkData2* schedule = Schedule2();
    // The order matters: without a suitable schedule object the closing is not asked at all. A
    // null result tells OnAddPage and OnRemovePage to do nothing. The update handlers test the
    // schedule alone and leave the question to the command itself.
    if (!schedule || !GetBokfData().ConfirmStartModify(false) || !schedule->IsMultiPage() || !schedule->CanAddPage())
        return nullptr;
    GetScheduleHost().CommitActiveScheduleEdit();
    return schedule;
}

void CBilageView::OnAddPage()
{
    if (CBlkData2* schedule = PageCommandTarget())
        schedule->AddPage(true);
}

void CBilageView::OnRemovePage()
{
    if (CBlkData2* schedule = PageCommandTarget())
        schedule->RemoveLastPage(true);
}

void CBilageView::OnUpdateAddPage(CCmdUI* ui)
{
    ui->SetCheck(0);
    CBlkData2* schedule = Schedule2();
    ui->Enable(schedule && schedule->IsMultiPage() && schedule->CanAddPage());
}

void CBilageView::OnUpdateRemovePage(CCmdUI* ui)
{
    ui->SetCheck(0);
    CBlkData2* schedule = Schedule2();
    // Removing depends on CanAddPage too, and is greyed at a single page so that the schedule
    // keeps one.
    ui->Enable(schedule && schedule->IsMultiPage() && schedule->GetPageCountVirtual() > 1 && schedule->CanAddPage());
}

// ---- pages of the main window ------------------------------------------------------------------------

void CBilageView::OnShowList()
{
    CScheduleHost& host = GetScheduleHost();
    // The list mode is set before the page is brought up, so that the page appears with the list
    // already chosen.
    host.SetScheduleListShowsList();
    host.ShowNavigatorPage(12002);
}

void CBilageView::OnShowTransactions()
{
    GetScheduleHost().ShowNavigatorPage(12003);
}

void CBilageView::OnRecentMenu()
{
    GetScheduleHost().ShowRecentSchedulesMenu(this);
}

void CBilageView::OnRecent(UINT id)
{
    // Turns the command into an index from 0: 33126 gives 0 and 33130 gives 4.
    GetScheduleHost().OpenRecentSchedule(static_cast<int>(id - ID_BILAGA_RECENT1));
}
