/*
 * Gives the base view its page and button tables and adds what applies only while the chart of
 * accounts is the page shown. The header buttons, the account search and the command states ask
 * GetChart each time and treat null as "no chart". A search goes from FillSearchList, which offers
 * the matching rows, to OnSearchDone, which moves the chart to the account chosen.
 */
#include "mainwindow/GrundDialogView.h"

#include "app/AppRuntime.h"
#include "pages/accounts/KontoDlg.h"
#include "mainwindow/ArdenoDialogView.h"
#include "mainwindow/GrundStartSidaDlg.h"
#include "ui/controls/PList.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrUtil.h"

#include <vector>

namespace {

constexpr UINT IDS_SEARCH_COLUMNS = 62769;

// The entry numbered -1 ends the table, as it does in kButtons.
const MainPageDef kPages[] = {
    {11001, [] { return static_cast<CBaseDialog2*>(new CGrundStartSidaDlg); }, "", "Grunduppgifter"},
    // The two basic-data pages are the company data's; its library registers them.
    {11002, nullptr, "Förstasida", "Grunduppgifter årsredovisning"},
    {11003, nullptr, "Grunduppgifter", "Kontoplan och saldo"},
    {11004, [] { return static_cast<CBaseDialog2*>(new CKontoDlg(IDD_KONTO_PAGE, nullptr, false)); },
     "Grunduppgifter årsredovisning", "Balansräkningsmall"},
    {-1, nullptr, nullptr, nullptr},
};

const ViewButtonDef kButtons[] = {
    {40800, "b_lC_BTNNEWBOKSLUT:&Ny\nNytt konto", 40, 24, 10, 1},
    {40801, "b_lC_BTNCHANGE:&Ändra\nÄndra konto", 65, 24, 45, 1},
    {kSearchFieldId, "#", 200, 20, 10, 1},
    {-1, "", 0, 0, 0, 0},
};

} // namespace

IMPLEMENT_DYNCREATE(CGrundDialogView, CMainPageView)

BEGIN_MESSAGE_MAP(CGrundDialogView, CMainPageView)
    ON_MESSAGE(CPM_EDITDONE, OnSearchDone)
    ON_COMMAND_RANGE(40800, 40801, OnPageCommand)
    ON_COMMAND_RANGE(40803, 40803, OnPageCommand)
    ON_COMMAND_RANGE(40806, 40809, OnPageCommand)
    ON_UPDATE_COMMAND_UI_RANGE(40800, 40801, OnUpdateChartCommand)
    ON_UPDATE_COMMAND_UI(40803, OnUpdateChartCommand)
    ON_UPDATE_COMMAND_UI_RANGE(40806, 40807, OnUpdateFirstPrevious)
    ON_UPDATE_COMMAND_UI_RANGE(40808, 40809, OnUpdateNextLast)
END_MESSAGE_MAP()

CGrundDialogView::CGrundDialogView() : CMainPageView(kBasicViewIndex, "Start", kSearchFieldId, 40) {}

const MainPageDef* CGrundDialogView::GetPageTable() { return kPages; }

const ViewButtonDef* CGrundDialogView::GetButtonTable() { return kButtons; }

CKontoDlg* CGrundDialogView::GetChart()
{
    // The cast gives null both when there is no page and when the page is of another class, so
    // callers need only one test.
    return dynamic_cast<CKontoDlg*>(m_pPage);
}

void CGrundDialogView::UpdateViewButtons()
{
    // The base class runs first, so the chart rule has the last word on these three controls.
    CMainPageView::UpdateViewButtons();
    const bool chart = GetChart() != nullptr;
    for (int id : {40800, 40801, kSearchFieldId})
        ShowHeaderControl(id, chart);
}

void CGrundDialogView::FillSearchList(int, CPList* list, const char* text, int whole)
{
    CKontoDlg* chart = GetChart();
    if (!chart || !list)
        return;
    std::vector<CString> rows;
    chart->SearchList(rows, text ? text : "", whole != 0);
    AddSearchRows(list, rows);
}

CString CGrundDialogView::GetSearchListColumns(int)
{
    return LoadResString(IDS_SEARCH_COLUMNS);
}

LRESULT CGrundDialogView::OnSearchDone(WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) != kSearchFieldId)
        return 0;
    // Moving to the account may end the field's editing again: that notice is not a search.
    if (m_bSearching)
        return 1;
    CFlagSaver searching(m_bSearching, true);
    // The choice has to be read before ClearSearchField runs. Number 0 moves nothing, and the
    // focus goes to the chart only for a positive number and when SearchLeftOnPurpose agrees.
    const int number = LeadingNumber(GetSearchChoice());
    CKontoDlg* chart = GetChart();
    if (number != 0 && chart)
        chart->GoToAccount(number);
    if (number > 0 && chart && SearchLeftOnPurpose())
        chart->SetFocus();
    ClearSearchField();
    return 1;
}

void CGrundDialogView::OnPageCommand(UINT id)
{
    ForwardCommandToPage(id);
}

bool CGrundDialogView::ChartRows(int& count, int& current)
{
    count = 0;
    current = -1;
    CKontoDlg* chart = GetChart();
    if (!chart)
        return false;
    count = static_cast<int>(chart->m_data.m_index.size());
    int col = 0;
    // A failed call may have left something in current, so -1 is put back as the mark for "no
    // current row".
    if (!chart->m_data.GetCurrentCell(current, col))
        current = -1;
    return true;
}

void CGrundDialogView::OnUpdateChartCommand(CCmdUI* ui)
{
    ui->SetCheck(0);
    ui->Enable(GetChart() != nullptr);
}

void CGrundDialogView::OnUpdateFirstPrevious(CCmdUI* ui)
{
    ui->SetCheck(0);
    int count, current;
    // Off on the first row (0) and when there is no current row (-1).
    ui->Enable(ChartRows(count, current) && current > 0);
}

void CGrundDialogView::OnUpdateNextLast(CCmdUI* ui)
{
    ui->SetCheck(0);
    int count, current;
    // With 5 rows this is on for rows 0 to 3 and off for row 4, the last. With 0 rows no value of
    // current passes.
    ui->Enable(ChartRows(count, current) && current >= 0 && current < count - 1);
}
