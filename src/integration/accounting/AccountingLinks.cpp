#include "integration/accounting/AccountingLinks.h"

#include "app/ToolDialogServices.h"
#include "sie/AccountingProgramDlg.h"

namespace {

class CProgramAccountingLinkServices : public CAccountingLinkServices
{
public:
    bool ChooseCompany(int source, const CString& startFolder, const CString& currentCompany,
                       const CString& orgNumber, CString& chosenPath) override
    {
        CSelectPellinCompanyDlg dialog(source, startFolder, currentCompany, orgNumber);
        if (dialog.DoModal() != IDOK)
            return false;
        chosenPath = dialog.m_Chosen;
        return true;
    }
};

} // namespace

void RegisterAccountingLinks()
{
    static CProgramAccountingLinkServices services;
    SetAccountingLinkServices(&services);
}
