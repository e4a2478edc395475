/*
 * Runs the annual-report start page: a click on one of its headings arrives as CPM_LINKCLICKED
 * with the control id in wParam, and leads to a navigator page or to an organisation's address.
 * Either route needs an open closing, which is tested before the id is looked at.
 */
#include "mainwindow/ArsredoStartSidaDlg.h"

#include "data/BokfData.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "platform/os/ShellLaunch.h"
#include "system/MessageBox.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrUtil.h"

bool OpenOrganisationPage(int pageId)
{
    // The page id doubles as the string resource id of the address; an empty string gives false
    // without a launch.
    const CString address = LoadResString(static_cast<unsigned>(pageId));
    return !address.IsEmpty() && ShellOpenTarget(address) == kShellLaunchOk;
}

bool RequireOpenClosing()
{
    if (GetBokfData().m_IsOpen)
        return true;
    PMessageBoxInfo("Det finns inget bokslut inläst. Öppna eller skapa ett nytt bokslut under Arkivmenyn", "OK");
    return false;
}

BOOL CArsredoStartSidaDlg::OnInitDialog()
{
    const BOOL result = CMainStartPage::OnInitDialog();
    Refresh();
    (void)result;
    return TRUE;
}

LRESULT CArsredoStartSidaDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CPM_LINKCLICKED)
        return OnLink(static_cast<int>(wParam));
    return CMainStartPage::WindowProc(message, wParam, lParam);
}

LRESULT CArsredoStartSidaDlg::OnLink(int id)
{
    if (!RequireOpenClosing())
        return 0;
    switch (id) {
    case IDC_LINK_ANNUAL_REPORT: ShowNavigatorPage(13002); break;
    case IDC_LINK_REPORT_ACTIONS: ShowNavigatorPage(13003); break;
    case IDC_LINK_FAR: OpenOrganisationPage(13004); break;
    case IDC_LINK_SRF: OpenOrganisationPage(13005); break;
    default: break;
    }
    return 0;
}
