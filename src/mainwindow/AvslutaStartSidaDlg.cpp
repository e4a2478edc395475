/*
 * Shows the closing control's error and warning counts on the finishing start page and leads to
 * the check list and the lock page. Refresh does the counting; it runs at start, when the
 * closing's data changes and on the refresh command, so the figures are recounted rather than
 * kept.
 */
#include "mainwindow/AvslutaStartSidaDlg.h"

#include "app/AppMessages.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/ClosingControlCount.h"
#include "platform/gui/SystemInfo.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

constexpr UINT IDS_CHECK_RESULT = 62764;

} // namespace

BEGIN_MESSAGE_MAP(CAvslutaStartSidaDlg, CMainStartPage)
    ON_MESSAGE(CPM_LINKCLICKED, OnLinkClicked)
    ON_MESSAGE(WM_CLOSINGDATA_CHANGED, OnClosingChanged)
    ON_COMMAND(ID_REFRESH_PAGE, OnRefreshCommand)
    ON_COMMAND(IDC_FINISH_CHECK_PICTURE, OnCheckPicture)
END_MESSAGE_MAP()

CAvslutaStartSidaDlg::CAvslutaStartSidaDlg() : CMainStartPage(IDD_FINISH_START_PAGE) {}

BOOL CAvslutaStartSidaDlg::OnInitDialog()
{
    CMainStartPage::OnInitDialog();
    Refresh();
    return TRUE;
}

void CAvslutaStartSidaDlg::Refresh()
{
    CWaitCursor wait;
    int errors = 0, warnings = 0;
    // A closing control that never ran has no result to show.
    const bool counted = CountClosingControlFindings(errors, warnings) >= 0;
    // A negative count result clears the status text, so an older result does not stay on the
    // page; the picture is set in either case.
    SetItemText(IDC_FINISH_CHECK_STATUS, counted ? StrFormat(LoadResString(IDS_CHECK_RESULT), FindingCountsText(errors, warnings)) : CString());
    ShowFindingsPicture(IDC_FINISH_CHECK_PICTURE, FindingsPictureCaption(errors, warnings));
}

LRESULT CAvslutaStartSidaDlg::OnClosingChanged(WPARAM, LPARAM)
{
    Refresh();
    return 0;
}

void CAvslutaStartSidaDlg::OnCheckPicture()
{
    ShowNavigatorPage(14002);
}

LRESULT CAvslutaStartSidaDlg::OnLinkClicked(WPARAM wParam, LPARAM)
{
    // True ends the click here, before either page is shown.
    if (TellNoClosingOpen())
        return 0;
    switch (static_cast<int>(wParam))
    {
    case IDC_FINISH_CHECK_LINK: ShowNavigatorPage(14002); break;
    case IDC_FINISH_LOCK_LINK: ShowNavigatorPage(14003); break;
    default: break;
    }
    return 0;
}
