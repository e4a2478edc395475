/*
 * Connects the account pages to the rest of the program. One shared service object does the work,
 * and the schedule and data hosts are thin adapters that forward to it. Two separate calls do the
 * wiring: one installs the hosts, the other fills the startup registry with pages, commands and
 * the service.
 */
#include "data/pages/AccountPagesRegistration.h"

#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/pages/AccountDialogs.h"
#include "data/pages/KontoDlg.h"
#include "data/pages/KontoSammandlg.h"
#include "data/pages/KontostellningDlg.h"
#include "data/pages/TransDialogView.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/management/ProgramClosingHosts.h"

bool CAccountPageServices::PickAccount(const CString& prefill, CString& chosen)
{
    return PickAccountWithDialog(prefill, chosen);
}

int CAccountPageServices::CreateAccount(const CString& prefill) { return CreateAccountWithDialog(prefill); }

void CAccountPageServices::RefreshAccountPositionWindow() { CKontostellningDlg::RefreshChartTotalsPane(); }

int CAccountPageServices::ProposeClosingTransaction(std::vector<CTransProposalRow>& rows, const CString& text)
{
    CTransDlg dialog(nullptr, IDD_TRANS_MODAL);
    // The text must be in the dialog's copy before ProposeTransaction runs, since the call itself
    // passes only the rows.
    dialog.m_copy.m_Text = text;
    return dialog.ProposeTransaction(rows);
}

CAccountPageServices& GetAccountPageServices()
{
    static CAccountPageServices services;
    return services;
}

namespace {

class CAccountPagesScheduleHost : public CScheduleHost
{
public:
    bool PickAccount(const CString& prefill, CString& chosen) override
    {
        return GetAccountPageServices().PickAccount(prefill, chosen);
    }
    int CreateAccount(const CString& prefill) override { return GetAccountPageServices().CreateAccount(prefill); }
};

class CAccountPagesDataHost : public CProgramDataHost
{
public:
    void RefreshAccountPositionWindow() override { GetAccountPageServices().RefreshAccountPositionWindow(); }
};

} // namespace

void RegisterAccountPageHosts()
{
    // Static because the setters are given bare addresses, which must stay valid after this
    // function returns.
    static CAccountPagesScheduleHost scheduleHost;
    static CAccountPagesDataHost dataHost;
    SetScheduleHost(&scheduleHost);
    SetDataHost(&dataHost);
}

void RegisterAccountPages()
{
    CStartupRegistry& registry = GetStartupRegistry();
    // The registry gets factories, so a dialog is constructed when the lambda is called, not
    // during registration.
    registry.RegisterPageDialog(kChartPageId, [] { return new CKontoDlg(IDD_KONTO_PAGE, nullptr, false); });
    registry.RegisterPageDialog(kAccountSummaryPageId, [] { return new CKontoSammandlg(); });
    registry.RegisterPageViewClass(kTransViewIndex, RUNTIME_CLASS(CTransDialogView));
    // The parent is read from the context when the command runs, so one set after registration
    // still takes effect.
    registry.RegisterCommand(ID_SHOW_POSITION_WINDOW,
                             [] { CKontostellningDlg::Show(GetAccountPagesContext().dialogParent); });
    // Without an open closing neither account dialog is shown.
    registry.RegisterCommand(ID_SELECT_ACCOUNT, [] {
        // Receives the picked number only because PickAccount needs somewhere to put it; the
        // command drops it.
        CString chosen;
        if (GetBokfData().m_IsOpen)
            GetAccountPageServices().PickAccount(CString(), chosen);
    });
    registry.RegisterCommand(ID_CREATE_ACCOUNT, [] {
        if (GetBokfData().m_IsOpen)
            GetAccountPageServices().CreateAccount(CString());
    });
    // Registers the same object that the hosts use, so both routes share one instance.
    registry.RegisterService<CAccountPageServices>(&GetAccountPageServices());
}
