/*
 * Runs the closing control's checks on the chart and on the templates, shows both results as text
 * and picture, and turns clicks into navigator pages. Refresh collects the findings and hands each
 * list to ShowSummary; it runs when the page opens and again on the refresh command.
 */
#include "mainwindow/GrundStartSidaDlg.h"

#include "app/StartupRegistry.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/ClosingControlCount.h"
#include "platform/gui/SystemInfo.h"
#include "ui/dialogs/ControlMessages.h"

BEGIN_MESSAGE_MAP(CGrundStartSidaDlg, CMainStartPage)
    ON_MESSAGE(CPM_LINKCLICKED, OnLinkClicked)
    ON_COMMAND(ID_REFRESH_PAGE, OnRefreshCommand)
    ON_COMMAND(IDC_BASIC_CHART_CHECK, OnCheckPicture)
    ON_COMMAND(IDC_BASIC_TEMPLATE_CHECK, OnCheckPicture)
END_MESSAGE_MAP()

CGrundStartSidaDlg::CGrundStartSidaDlg() : CMainStartPage(IDD_BASIC_START_PAGE) {}

BOOL CGrundStartSidaDlg::OnInitDialog()
{
    CMainStartPage::OnInitDialog();
    Refresh();
    return TRUE;
}

void CGrundStartSidaDlg::ShowSummary(bool ran, const std::vector<CClosingFinding>& findings, int first, int second,
                                     int more, int picture)
{
    CFindingSummary summary;
    // When the check did not run, the summary stays empty, which also wipes the lines of an
    // earlier run.
    if (ran)
        summary = SummariseFindings(findings);
    SetItemText(first, summary.firstLine);
    SetItemText(second, summary.secondLine);
    ShowControl(more, summary.more);
    // The picture says what the lines say: an error never stands beside the green check.
    ShowFindingsPicture(picture, FindingsPictureCaption(ran ? findings : std::vector<CClosingFinding>()));
}

void CGrundStartSidaDlg::Refresh()
{
    CWaitCursor wait;
    // Without the closing control no check runs, and no line claims a result.
    CClosingControlService* checks = GetStartupRegistry().GetService<CClosingControlService>();
    std::vector<CClosingFinding> chart, templates;
    // Without the service the && stops before the call, so the flag is false and the list stays
    // empty.
    const bool chartRan = checks && checks->ChartFindings(chart);
    const bool templatesRan = checks && checks->TemplateFindings(templates);
    ShowSummary(chartRan, chart, IDC_BASIC_CHART_FIRST, IDC_BASIC_CHART_SECOND, IDC_BASIC_CHART_MORE,
                IDC_BASIC_CHART_CHECK);
    ShowSummary(templatesRan, templates, IDC_BASIC_TEMPLATE_FIRST, IDC_BASIC_TEMPLATE_SECOND, IDC_BASIC_TEMPLATE_MORE,
                IDC_BASIC_TEMPLATE_CHECK);
}

// The chart picture and the template picture both come here and lead to the same page.
void CGrundStartSidaDlg::OnCheckPicture()
{
    ShowNavigatorPage(14002);
}

LRESULT CGrundStartSidaDlg::OnLinkClicked(WPARAM wParam, LPARAM)
{
    if (TellNoClosingOpen())
        return 0;
    // Page 11005 is not in CGrundDialogView's page table, unlike the other three. Other control
    // numbers are ignored.
    switch (static_cast<int>(wParam))
    {
    case IDC_BASIC_DATA_LINK: ShowNavigatorPage(11002); break;
    case IDC_BASIC_REPORT_LINK: ShowNavigatorPage(11003); break;
    case IDC_BASIC_CHART_LINK: ShowNavigatorPage(11004); break;
    case IDC_BASIC_TEMPLATE_LINK: ShowNavigatorPage(11005); break;
    default: break;
    }
    return 0;
}
