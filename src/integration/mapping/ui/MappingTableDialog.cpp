#include "integration/mapping/ui/MappingTableDialog.h"

#include "app/StartupRegistry.h"
#include "app/ToolDialogServices.h"
#include "data/OpenClosing.h"
#include "integration/mapping/ui/KopplingDlg.h"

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
        CKopplingDlg dialog(parent, true, -1);
        dialog.m_OrgNumber = request.orgNumber;
        dialog.m_CompanyName = GetOpenClosingHost().ReadCompanyFileName(request.companyFolder);
        dialog.m_ClosingName = request.closingName;
        dialog.m_YearStart = request.yearStart;
        dialog.m_YearEnd = request.yearEnd;
        return dialog.DoModal() == IDOK;
    }
};

} // namespace

void RegisterMappingTableDialog()
{
    static CMappingTableDialogService service;
    GetStartupRegistry().RegisterService<CMappingTableService>(&service);
}
