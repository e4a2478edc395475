/*
 * Derives the export work folder and the name parts of the exported files from the program session
 * and the open closing. Nothing is cached, so each call follows the closing open at that moment.
 */
#include "exports/ExportFolders.h"

#include "app/AppSettings.h"
#include "app/ProgramSession.h"
#include "data/BokfData.h"
#include "system/AppSupport.h"
#include "system/Path.h"
#include "values/StrUtil.h"
#include "values/StrFormat.h"

namespace {

enum : unsigned {
    IDS_EXPORT_TAX_BASE_NAME = 34153,
};

bool IsStandaloneStart()
{
    CProgramSession* app = GetProgramSession();
    // With no session object the start counts as standalone.
    return !app || app->m_standalone;
}

} // namespace

CString GetExportWorkFolder()
{
    CString folder;
    if (IsStandaloneStart()) {
        CAppSupport* app = GetAppSupport();
        folder = app ? app->dataFolder : CString();
    } else {
        folder = GetDataRootFolder();
    }
    AddBackslash(folder);
    folder += "SIE-Lager";
    AddBackslash(folder);
    if (!FolderExists(folder))
        CreateFolder(folder);
    return folder;
}

CString GetExportNameSuffix()
{
    const CBokfData& data = GetBokfData();
    // A year end of 2023-12-31 and the number "123456 7890" give "2023-12-31123456_7890", with no
    // separator between the parts.
    CString suffix = data.m_FiscalYearEnd.FormatDate(2, '-');
    CString number = data.GetOrgNumberText();
    number.Replace(" ", "_");
    return suffix + number;
}

CString GetTaxTransferBaseName()
{
    return StrFormatRes(IDS_EXPORT_TAX_BASE_NAME, GetBokfData().m_FiscalYearEnd.GetYear() + 1);
}
