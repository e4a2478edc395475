#include "integration/mapping/ui/MappingTableDialog.h"

#include "app/StartupRegistry.h"
#include "app/ToolDialogServices.h"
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
};

} // namespace

void RegisterMappingTableDialog()
{
    static CMappingTableDialogService service;
    GetStartupRegistry().RegisterService<CMappingTableService>(&service);
}
