/*
 * Serves the main window's fixed-asset import by passing each request on to a dialog or an
 * importer, and gives the accounts pages their question about the balance source. The registration
 * has to run before either is used.
 */
#include "sie/assets/AssetImportParts.h"

#include "app/StartupRegistry.h"
#include "pages/accounts/AccountDialogs.h"
#include "mainwindow/ImportExportCommands.h"
#include "schedules/framework/BlkData2.h"
#include "sie/SieFileDialogs.h"
#include "sie/assets/ImportAnl.h"
#include "sie/assets/RegisterImport.h"

#include <vector>

namespace {

class CRegisterAssetImport : public CFixedAssetImport
{
public:
    int AskImportKind() override { return ChooseRegisterImportWay(); }
    void ImportViaAutomation() override
    {
        std::vector<CForetagsInfo> companies;
        ImportFromRegister(companies);
    }
    // folder is both the dialog's starting value and its result; a cancel answers false and leaves
    // it unchanged.
    bool ChooseImportFolder(CString& folder, const CString& companyName) override
    {
        COpenImportAnlDlg dialog;
        dialog.m_Folder = folder;
        dialog.m_Subject = companyName;
        if (dialog.DoModal() != IDOK)
            return false;
        folder = dialog.m_Folder;
        return true;
    }
    void ImportFromFolder(const CString& path) override
    {
        CImportAnl import;
        import.Import(path);
    }
    bool IsReplacedOnImport(CBlkData& schedule) override
    {
        // Other schedule types give a null cast and are therefore kept.
        auto* marked = dynamic_cast<CBlkData2*>(&schedule);
        return marked && marked->IsImported();
    }
};

} // namespace

void RegisterAssetImportParts()
{
    // Static, since the registry receives only its address.
    static CRegisterAssetImport service;
    GetStartupRegistry().ReplaceService<CFixedAssetImport>(&service);
    GetAccountPagesContext().askImportSource = AskBalanceImportSource;
}
