/*
 * Tells whether the closing transactions were exported and leads from the page's links to the
 * navigator's pages. The status text is built from the closing's stamps on each refresh: when the
 * page opens, when the closing data changes and on the refresh command.
 */
#include "mainwindow/ArdenoStartSidaDlg.h"

#include "app/AppMessages.h"
#include "data/BokfData.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {

constexpr UINT IDS_EXPORTED_TO_PROGRAM = 62766;
constexpr UINT IDS_EXPORTED_TO_SIE = 62767;
constexpr UINT IDS_NOT_EXPORTED = 62768;

} // namespace

// The user stamp decides, so a date alone does not count as an export. When both exports name a
// user, only the direct one is told.
CString ClosingExportStatusText()
{
    const auto& stamps = GetBokfData().m_StatusStamps;
    if (!stamps[STAMP_PROGRAM_POSTING_USER].IsEmpty())
        return StrFormat(LoadResString(IDS_EXPORTED_TO_PROGRAM), stamps[STAMP_PROGRAM_POSTING_DATE],
                         stamps[STAMP_PROGRAM_POSTING_USER]);
    if (!stamps[STAMP_SIE_POSTING_USER].IsEmpty())
        return StrFormat(LoadResString(IDS_EXPORTED_TO_SIE), stamps[STAMP_SIE_POSTING_DATE],
                         stamps[STAMP_SIE_POSTING_USER]);
    return LoadResString(IDS_NOT_EXPORTED);
}

BEGIN_MESSAGE_MAP(CArdenoStartSidaDlg, CMainStartPage)
    ON_MESSAGE(CPM_LINKCLICKED, OnLinkClicked)
    ON_MESSAGE(WM_CLOSINGDATA_CHANGED, OnClosingChanged)
    ON_COMMAND(ID_REFRESH_PAGE, OnRefreshCommand)
END_MESSAGE_MAP()

CArdenoStartSidaDlg::CArdenoStartSidaDlg() : CMainStartPage(IDD_CLOSING_START_PAGE) {}

BOOL CArdenoStartSidaDlg::OnInitDialog()
{
    // The base comes first, as Refresh writes to a control of the dialog.
    CMainStartPage::OnInitDialog();
    Refresh();
    return TRUE;
}

void CArdenoStartSidaDlg::Refresh()
{
    SetItemText(IDC_CLOSING_EXPORT_STATUS, ClosingExportStatusText());
}

LRESULT CArdenoStartSidaDlg::OnClosingChanged(WPARAM, LPARAM)
{
    Refresh();
    return 0;
}

LRESULT CArdenoStartSidaDlg::OnLinkClicked(WPARAM wParam, LPARAM)
{
    // Without an open closing the navigator has no nodes for these pages, so the links stop here.
    if (TellNoClosingOpen())
        return 0;
    switch (static_cast<int>(wParam))
    {
    case IDC_CLOSING_SCHEDULES_LINK: ShowNavigatorPage(12002); break;
    case IDC_CLOSING_ACTIONS_LINK: ShowNavigatorPage(12004); break;
    case IDC_CLOSING_TRANSACTIONS_LINK: ShowNavigatorPage(12003); break;
    case IDC_CLOSING_SUMMARY_LINK: ShowNavigatorPage(12006); break;
    default: break;
    }
    return 0;
}
