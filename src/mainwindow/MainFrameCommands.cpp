// The main window's answers to the schedule framework: the tree's numbering, filter and
// selection, opening a node's schedule, the schedule list dialog, the recently used schedules,
// the proposal of a closing transaction and the page switches; and their registration.

#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "mainwindow/ARDialogView.h"
#include "mainwindow/ArdenoBilDlg.h"
#include "mainwindow/ArdenoMDIChildWnd.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/BilageListDialogView.h"
#include "mainwindow/BlkVerdeHelpDlg.h"
#include "mainwindow/MallDialogView.h"
#include "mainwindow/ScheduleRemoval.h"
#include "mainwindow/ScheduleTree.h"
#include "platform/gui/Frame.h"
#include "platform/gui/SystemInfo.h"
#include "report/ReportContext.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/window/BlkDocument.h"
#include "schedules/framework/window/BlkView.h"
#include "schedules/framework/window/ScheduleWindow.h"

namespace {

class CMainWindowScheduleHost : public CScheduleHost
{
public:
    CScheduleHost* previous = nullptr;

    CScheduleDocument* CreateScheduleDocument(CBlkData* schedule, bool visible) override
    {
        return previous ? previous->CreateScheduleDocument(schedule, visible)
                        : CScheduleHost::CreateScheduleDocument(schedule, visible);
    }
    void SelectScheduleInTree(int type, int instance) override
    {
        CArdenoBilDlg* dialog = GetOpenScheduleListDialog();
        if (CBlkData* schedule = GetScheduleCollection().GetBlockInstance(type, instance); dialog && schedule)
            dialog->Tree().SelectScheduleNode(schedule);
    }
    void RenumberSchedules(bool refresh) override { ::RenumberSchedules(refresh); }
    void RefreshScheduleTree() override
    {
        if (CArdenoBilDlg* dialog = GetOpenScheduleListDialog())
            dialog->RefreshTree();
    }
    void ReselectTreeNode() override
    {
        if (CArdenoBilDlg* dialog = GetOpenScheduleListDialog()) {
            const int row = dialog->GetCurSel();
            if (row >= 0)
                dialog->SetCurSel(row);
            dialog->Redraw();
        }
    }
    bool IsScheduleNodeShown(const CNodeInfo& node, const CTreeNodePtrList& list) override
    {
        const auto* schedule = dynamic_cast<const CBilageNodeInfo*>(&node);
        return !schedule || ::IsScheduleNodeShown(*schedule, list);
    }
    bool SetTrackedAccount(int account) override { return previous && previous->SetTrackedAccount(account); }
    bool PickAccount(const CString& prefill, CString& chosen) override
    {
        return previous && previous->PickAccount(prefill, chosen);
    }
    int CreateAccount(const CString& prefill) override { return previous ? previous->CreateAccount(prefill) : 0; }
    CWnd* GetMainWindow() override { return AfxGetMainWnd(); }
    void CommitActiveScheduleEdit() override { CommitActiveScheduleViewEdit(); }
    void OnScheduleTreeChanged() override
    {
        ::RenumberSchedules(true);
        RefreshScheduleTree();
    }
    void ShowNewPageDialog(CBlkData2* schedule) override
    {
        if (previous)
            previous->ShowNewPageDialog(schedule);
    }
    CScheduleListDialog* GetOpenScheduleTreeDialog() override { return GetOpenScheduleListDialog(); }
    void OpenScheduleOfNode(CNodeInfo* node) override { ::OpenScheduleOfNode(node); }
    void DeleteScheduleSubtree(CNodeInfo* node) override
    {
        if (FindOpenScheduleTree())
            RemoveScheduleNode(node);
        else
            CScheduleHost::DeleteScheduleSubtree(node);
    }
    bool SaveClosing() override { return previous && previous->SaveClosing(); }
    bool IsK2AnnualClosing() override { return ::IsK2AnnualClosing(); }
    CString GetClosingCaption() override { return previous ? previous->GetClosingCaption() : CString(); }
    void ProposeClosingTransaction(CBlkData* schedule) override { ::ProposeClosingTransaction(schedule); }
    void ShowNavigatorPage(int pageId) override { ::ShowNavigatorPage(pageId); }
    bool SetScheduleListShowsList() override
    {
        auto* view = dynamic_cast<CBilageListDialogView*>(GetPageViewTable().GetView(kScheduleListViewIndex));
        if (!view)
            return false;
        view->SetListShown(true);
        return true;
    }
    void ShowRecentSchedulesMenu(CWnd* view) override { ::ShowRecentSchedulesMenu(view); }
    void OpenRecentSchedule(int n) override { ::OpenRecentSchedule(n); }
    void SendMainWindowCommand(unsigned commandId) override
    {
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, commandId, 0);
    }
    int CountScheduleActions(int uniqueId) override
    {
        return previous ? previous->CountScheduleActions(uniqueId) : CScheduleHost::CountScheduleActions(uniqueId);
    }
    bool GetScheduleAction(int uniqueId, int index, CScheduleAction& out) override
    {
        return previous ? previous->GetScheduleAction(uniqueId, index, out)
                        : CScheduleHost::GetScheduleAction(uniqueId, index, out);
    }
    void AddActionsForBaseAccount(int baseAccount, void* target) override
    {
        if (previous)
            previous->AddActionsForBaseAccount(baseAccount, target);
        else
            CScheduleHost::AddActionsForBaseAccount(baseAccount, target);
    }
    bool AddMissingAccountNumberCheck(CCheckList* list, CBlkData2* schedule, int account, int fieldId) override
    {
        return !previous || previous->AddMissingAccountNumberCheck(list, schedule, account, fieldId);
    }
    bool AddScheduleBalanceDifferenceCheck(CCheckList* list, CBlkData2* schedule) override
    {
        return !previous || previous->AddScheduleBalanceDifferenceCheck(list, schedule);
    }
    bool AddAccountBalanceDifferenceCheck(CCheckList* list, int account, const CString& title, int typeIndex,
                                          const CNum2& amount, const CString& accountFieldText) override
    {
        return !previous ||
               previous->AddAccountBalanceDifferenceCheck(list, account, title, typeIndex, amount, accountFieldText);
    }
    void CheckTaxAllocationReserveAmounts(CCheckList* list, CBlkData2* schedule) override
    {
        if (previous)
            previous->CheckTaxAllocationReserveAmounts(list, schedule);
    }
    void CheckTaxAdjustmentScheduleVariant(CCheckList* list, CBlkData2* schedule) override
    {
        if (previous)
            previous->CheckTaxAdjustmentScheduleVariant(list, schedule);
    }
    bool IsReadingBasisOfNewClosing() override { return previous && previous->IsReadingBasisOfNewClosing(); }
    bool AddSchedulePreviousYearDifferenceCheck(int fieldId, const CNum2& scheduleAmount, const CNum2& ledgerAmount,
                                                CCheckList* list, CBlkData2* schedule) override
    {
        return !previous ||
               previous->AddSchedulePreviousYearDifferenceCheck(fieldId, scheduleAmount, ledgerAmount, list, schedule);
    }
    void AddScheduleFinding(CCheckList* list, const ScheduleFinding& finding) override
    {
        if (previous)
            previous->AddScheduleFinding(list, finding);
    }
    void CheckPayrollTaxScheduleVariant(CCheckList* list, CBlkData2* schedule) override
    {
        if (previous)
            previous->CheckPayrollTaxScheduleVariant(list, schedule);
    }
    void CheckPayrollTaxAgainstAccrual(CCheckList* list, CBlkData2* schedule) override
    {
        if (previous)
            previous->CheckPayrollTaxAgainstAccrual(list, schedule);
    }
};

CMainWindowScheduleHost& Host()
{
    static CMainWindowScheduleHost host;
    return host;
}

} // namespace

void CommitActiveScheduleViewEdit()
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    auto* view = child ? dynamic_cast<CBlkView*>(child->GetActiveView()) : nullptr;
    if (auto* document = view ? dynamic_cast<CBlkDocument*>(view->GetDocument()) : nullptr)
        document->CommitEdit(view, false);
}

void RegisterScheduleListParts()
{
    CStartupRegistry& registry = GetStartupRegistry();
    if (!registry.GetPageViewClass(kScheduleListViewIndex))
        registry.RegisterPageViewClass(kScheduleListViewIndex, RUNTIME_CLASS(CBilageListDialogView));
    if (!registry.GetPageViewClass(kAnnualReportViewIndex))
        registry.RegisterPageViewClass(kAnnualReportViewIndex, RUNTIME_CLASS(CARDialogView));
    if (!registry.GetPageViewClass(kTemplatesViewIndex))
        registry.RegisterPageViewClass(kTemplatesViewIndex, RUNTIME_CLASS(CMallDialogView));
    // "Bilagevärdeshjälp" over the active schedule window.
    if (!registry.FindCommand(33064))
        registry.RegisterCommand(33064, [] {
            CBlkVerdeHelpDlg dialog(AfxGetMainWnd());
            dialog.DoModal();
        });
    // Every schedule of the closing opens in the main window's schedule frame.
    RegisterScheduleWindow(RUNTIME_CLASS(CArdenoMDIChildWnd));
    CMainWindowScheduleHost& host = Host();
    if (&GetScheduleHost() != &host) {
        CScheduleHost* before = SetScheduleHost(&host);
        host.previous = before == &host ? nullptr : before;
    }
}
