/*
 * Connects the account pages to the rest of the program through hosts, context hooks and start-up
 * registrations. Requests from the schedules and from the main-window commands meet in one service
 * object, which opens the dialogs. The hooks run the other way: they let the pages reach the
 * schedules, the views, the main window and the statement templates without calling them directly.
 */
#include "pages/accounts/AccountPagesRegistration.h"

#include "app/PageViewTable.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "print/VerifikationsLista.h"
#include "schedules/framework/main/MainSchedule.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/KontoDlg.h"
#include "pages/accounts/KontoSammandlg.h"
#include "pages/accounts/KontostellningDlg.h"
#include "pages/accounts/TransDialogView.h"
#include "schedules/framework/ScheduleHost.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "statements/BrRrMall.h"

bool CAccountPageServices::PickAccount(const CString& prefill, CString& chosen)
{
    return PickAccountWithDialog(prefill, chosen);
}

int CAccountPageServices::CreateAccount(const CString& prefill) { return CreateAccountWithDialog(prefill); }

void CAccountPageServices::RefreshAccountPositionWindow() { RefreshChartTotalsPane(); }

int CAccountPageServices::ProposeClosingTransaction(std::vector<CTransProposalRow>& rows, const CString& text)
{
    // The text is placed in the dialog's transaction copy before the proposal runs, so that the
    // dialog starts with it.
    CTransDlg dialog(nullptr, IDD_TRANS_MODAL);
    dialog.m_copy.m_Text = text;
    return dialog.ProposeTransaction(rows);
}

CAccountPageServices& GetAccountPageServices()
{
    static CAccountPageServices services;
    return services;
}

namespace {

// Sends the schedules' account questions to the service object, so that they open the same dialogs
// as the main-window commands.
class CAccountPagesScheduleHost : public CScheduleHost
{
public:
    bool PickAccount(const CString& prefill, CString& chosen) override
    {
        return GetAccountPageServices().PickAccount(prefill, chosen);
    }
    int CreateAccount(const CString& prefill) override { return GetAccountPageServices().CreateAccount(prefill); }
};

constexpr UINT kImportSourceQuestion = 47140;
constexpr UINT kImportSourceButtons = 47141;

// Where the balances come from: 1 an SIE file, 2 the accounting program, 0 cancelled.
int AskImportSource()
{
    // Answers 1 and 2 pass through as they are; every other answer counts as cancelled.
    switch (ShowPMessageBox(LoadResString(kImportSourceQuestion), LoadResString(kImportSourceButtons),
                            MB_ICONQUESTION, 1, 3)) {
    case 1: return 1;
    case 2: return 2;
    default: return 0;
    }
}

void ReloadTransactionPage()
{
    // Nothing happens unless the view exists, is the transactions page and has an edit dialog with
    // a live window. The cast gives null for a missing view as well as for one of another class.
    auto* page = dynamic_cast<CTransDialogView*>(GetPageViewTable().GetView(kTransViewIndex));
    if (CTransDlg* edit = page ? page->EditDialog() : nullptr; edit && edit->m_hWnd)
        edit->LoadTransaction(page->GetPageCurrent());
}

} // namespace

void CAccountPagesDataHost::RefreshAccountPositionWindow() { GetAccountPageServices().RefreshAccountPositionWindow(); }

// Sets only the hooks named here and leaves the others in the context as they are. Resetting the
// context empties these too, so this must run again afterwards.
void FillAccountPagesHooks()
{
    CAccountPagesContext& context = GetAccountPagesContext();
    context.reloadAllScheduleLinks = [] { ReloadAllScheduleLinks(-1); };
    context.notifyAllViews = [] { GetPageViewTable().NotifyAllViews(); };
    context.mainFrameCommand = [](unsigned command) {
        // The command is sent, not posted: it has been handled when the hook returns, so a page
        // can refresh itself straight after. Without a main window the command is dropped.
        if (CWnd* main = AfxGetMainWnd())
            main->SendMessage(WM_COMMAND, command, 0);
    };
    context.askImportSource = AskImportSource;
    // The basic-data page's "Använder ..." boxes: result units, projects, employees and
    // sub-accounts, in the order of the transaction grid's columns.
    context.usesFeature = [](int feature) { return ClosingUsesDimension(feature); };
    context.reloadTransactionPage = ReloadTransactionPage;
    // The statement templates: where a base account lies, and the rows of a changed account.
    context.findPlacement = [](int baseAccount, CString& rowText, CString& rowAccounts) {
        return FindRowForAccount(baseAccount, rowText, rowAccounts);
    };
    context.refreshTemplateRowsOfAccount = [](int account) {
        CString text;
        // The templates take the account as text, so 1930 is passed on as "1930".
        text.Format("%d", account);
        OnAccountChanged(text);
    };
}

void RegisterAccountPageHosts()
{
    // The hosts are static because only their addresses are handed over, and they must outlive
    // this call.
    static CAccountPagesScheduleHost scheduleHost;
    static CAccountPagesDataHost dataHost;
    SetScheduleHost(&scheduleHost);
    SetDataHost(&dataHost);
    FillAccountPagesHooks();
}

void RegisterAccountPages()
{
    CStartupRegistry& registry = GetStartupRegistry();
    // The factories run when a page is wanted, not here. The last argument, false, opens the chart
    // dialog as a page and not as a new chart.
    registry.RegisterPageDialog(kChartPageId, [] { return new CKontoDlg(IDD_KONTO_PAGE, nullptr, false); });
    registry.RegisterPageDialog(kAccountSummaryPageId, [] { return new CKontoSammandlg(); });
    registry.RegisterPageViewClass(kTransViewIndex, RUNTIME_CLASS(CTransDialogView));
    registry.RegisterCommand(ID_SHOW_POSITION_WINDOW, [] { ShowResultWindow(); });
    // Without an open closing neither account dialog is shown.
    registry.RegisterCommand(ID_SELECT_ACCOUNT, [] {
        // The chosen number is not used here; the command only shows the dialog.
        CString chosen;
        if (GetBokfData().m_IsOpen)
            GetAccountPageServices().PickAccount(CString(), chosen);
    });
    registry.RegisterCommand(ID_CREATE_ACCOUNT, [] {
        if (GetBokfData().m_IsOpen)
            GetAccountPageServices().CreateAccount(CString());
    });
    registry.RegisterService<CAccountPageServices>(&GetAccountPageServices());
}
