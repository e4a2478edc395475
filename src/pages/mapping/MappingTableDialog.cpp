#include "pages/mapping/MappingTableDialog.h"

#include "app/StartupRegistry.h"
#include "app/ToolDialogServices.h"
#include "pages/mapping/KopplingDlg.h"
#include "system/CompanyFile.h"

namespace {

class CMappingTableDialogService : public CMappingTableService
{
public:
    bool ShowMappingTable(CWnd* parent, bool /*guideMode*/, int selectAccount) override
    {
        // The main window's command never runs the guide's form.
        CKopplingDlg dialog(parent, false, selectAccount);
        return dialog.DoModal() == IDOK;
    }

    bool OffersGuideMode() const override { return true; }

    bool ShowMappingTableInGuide(CWnd* parent, const CMappingGuideRequest& request) override
    {
        // The closing does not exist yet: the dialog describes the company the guide makes.
        CKopplingDlg dialog(parent, true, -1);
        dialog.m_OrgNumber = request.orgNumber;
        dialog.m_CompanyName = ReadBolagBinCompanyName(request.companyFolder, CString());
        dialog.m_YearStart = request.yearStart;
        dialog.m_YearEnd = request.yearEnd;
        dialog.m_ClosingName = request.closingName;
        return dialog.DoModal() == IDOK;
    }
};

} // namespace

void RegisterMappingTableDialog()
{
    static CMappingTableDialogService service;
    GetStartupRegistry().RegisterService<CMappingTableService>(&service);
}
