/*
 * Hands the accounting-product links a service object whose company choice runs as a modal dialog,
 * and queues the reset of the Quistra integration for program exit.
 */
#include "integration/accounting/AccountingLinks.h"

#include "app/ArdenoApp.h"
#include "app/ToolDialogServices.h"
#include "integration/quistra/IntegrationQuistra.h"
#include "sie/AccountingProgramDlg.h"

namespace {

class CProgramAccountingLinkServices : public CAccountingLinkServices
{
public:
    bool ChooseCompany(int source, const CString& startFolder, const CString& currentCompany,
                       const CString& orgNumber, CString& chosenPath) override
    {
        CSelectPellinCompanyDlg dialog(source, startFolder, currentCompany, orgNumber);
        // chosenPath is written only after OK, so a cancelled dialog leaves the caller's string as
        // it was.
        if (dialog.DoModal() != IDOK)
            return false;
        chosenPath = dialog.m_Chosen;
        return true;
    }
};

} // namespace

void RegisterAccountingLinks()
{
    // Static, so that the pointer registered below stays valid after this function returns.
    static CProgramAccountingLinkServices services;
    SetAccountingLinkServices(&services);
    // The Quistra server lives for the whole run and is released when the program ends.
    AddApplicationExitStep(&CIntegrationQuistra::Reset);
}
