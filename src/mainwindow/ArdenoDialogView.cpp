/*
 * Fits the header buttons, the search field and the command states to the page that the closing
 * view shows. GetSummary and IsActionList tell which page that is, and the button and update
 * handlers build on them. Commands go on to the page unchanged through OnPageCommand. A search
 * starts in FillSearchList, which offers the summary's matching rows, and ends in OnSearchDone,
 * which reads the account number from the choice and goes there.
 */
#include "mainwindow/ArdenoDialogView.h"

#include "data/BokfData.h"
#include "pages/accounts/KontoSammandlg.h"
#include "mainwindow/ArdenoStartSidaDlg.h"
#include "ui/controls/PList.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrUtil.h"

#include <vector>

namespace {

constexpr UINT IDS_SEARCH_COLUMNS = 62769;
constexpr UINT ID_NEW = 40800;
constexpr UINT ID_CHANGE = 40801;
constexpr UINT ID_MARK_DONE = 33033;
constexpr const char* kNewAccount = "b_lC_BTNNEWBOKSLUT:&Ny\nNytt konto";
constexpr const char* kNewAction = "b_lC_BTNNEWBOKSLUT:&Ny\nNy åtgärd";

// The entry with id -1 ends the table.
const MainPageDef kPages[] = {
    {kClosingStartPageId, [] { return static_cast<CBaseDialog2*>(new CArdenoStartSidaDlg); }, "", "Bilagor"},
    // The action list is the closing control's; its library registers the page.
    {kGeneralActionsPageId, nullptr, "Bilagor", "Bokslutstransaktioner"},
    {kSummaryPageId, [] { return static_cast<CBaseDialog2*>(new CKontoSammandlg); }, "Bokslutstransaktioner",
     "Årsredovisning"},
    {-1, nullptr, nullptr, nullptr},
};

// The text of 40800 is only a starting value; UpdateViewButtons replaces it to suit the summary or
// the action list.
const ViewButtonDef kButtons[] = {
    {40800, "b_lC_BTNNEWBOKSLUT:&Ny\nNytt konto", 40, 24, 10, 1},
    {40801, "b_lC_BTNCHANGE:&Ändra\nÄndra konto", 65, 24, 45, 1},
    {kSearchFieldId, "#", 200, 20, 10, 1},
    {33033, "b_lC_KLARUTANTEXT:Klar\nKlarmarkera Konto (Ctrl+Skift+K)", 50, 24, 10, 1},
    {-1, "", 0, 0, 0, 0},
};

} // namespace

void MarkClosingModified()
{
    GetBokfData().SetModified(true);
}

// "1930 Kassa" gives 1930, and text that doesn't begin with a digit gives 0. The limit is tested
// after each digit, so the 64-bit sum can't overflow, and 2147483648 gives 0 instead of a negative
// int.
int LeadingNumber(const CString& text)
{
    long long number = 0;
    for (int i = 0; i < text.GetLength() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        number = number * 10 + (text[i] - '0');
        // Account numbers are short; a longer run of digits names no account.
        if (number > 0x7fffffff)
            return 0;
    }
    return static_cast<int>(number);
}

// Commands 33033 and 40801 share one update handler, as both need a selected summary row. A
// command added to a range below also needs an update entry if it is to be greyed out by page.
IMPLEMENT_DYNCREATE(CArdenoDialogView, CMainPageView)

BEGIN_MESSAGE_MAP(CArdenoDialogView, CMainPageView)
    ON_MESSAGE(CPM_EDITDONE, OnSearchDone)
    ON_COMMAND_RANGE(40800, 40801, OnPageCommand)
    ON_COMMAND_RANGE(40803, 40803, OnPageCommand)
    ON_COMMAND_RANGE(40806, 40809, OnPageCommand)
    ON_COMMAND_RANGE(33033, 33033, OnPageCommand)
    ON_UPDATE_COMMAND_UI(40800, OnUpdateNew)
    ON_UPDATE_COMMAND_UI(40801, OnUpdateChange)
    ON_UPDATE_COMMAND_UI(33033, OnUpdateChange)
    ON_UPDATE_COMMAND_UI(40803, OnUpdateDelete)
    ON_UPDATE_COMMAND_UI_RANGE(40806, 40807, OnUpdateFirstPrevious)
    ON_UPDATE_COMMAND_UI_RANGE(40808, 40809, OnUpdateNextLast)
END_MESSAGE_MAP()

CArdenoDialogView::CArdenoDialogView() : CMainPageView(kClosingViewIndex, "Bokslut", kSearchFieldId, 40) {}

const MainPageDef* CArdenoDialogView::GetPageTable() { return kPages; }

const ViewButtonDef* CArdenoDialogView::GetButtonTable() { return kButtons; }

// Null when no page is shown or the page is another one; callers use this as the test for the
// summary.
CKontoSammandlg* CArdenoDialogView::GetSummary()
{
    return dynamic_cast<CKontoSammandlg*>(m_pPage);
}

bool CArdenoDialogView::IsActionList()
{
    // Goes by the page id, since the action list's class isn't known here, and also requires that
    // the page exists.
    return m_pPage && m_nCurrentPageId == kGeneralActionsPageId;
}

void CArdenoDialogView::UpdateViewButtons()
{
    CRect client;
    GetClientRect(&client);
    // With no height there is nothing to lay out, and the base class is not called either.
    if (client.Height() <= 0)
        return;
    const bool summary = GetSummary() != nullptr;
    const bool actions = IsActionList();
    if (summary)
        SetButtonText(ID_NEW, kNewAccount);
    else if (actions)
        SetButtonText(ID_NEW, kNewAction);
    // On other pages the button is hidden, so its old text doesn't matter.
    ShowHeaderControl(ID_NEW, summary || actions);
    for (int id : {static_cast<int>(ID_CHANGE), kSearchFieldId, static_cast<int>(ID_MARK_DONE)})
        ShowHeaderControl(id, summary);
    CMainPageView::UpdateViewButtons();
}

void CArdenoDialogView::FillSearchList(int, CPList* list, const char* text, int whole)
{
    CKontoSammandlg* summary = GetSummary();
    if (!summary || !list)
        return;
    std::vector<CString> rows;
    // SearchList gets an empty string in place of null.
    summary->SearchList(rows, text ? text : "", whole != 0);
    AddSearchRows(list, rows);
}

CString CArdenoDialogView::GetSearchListColumns(int)
{
    return GetSummary() ? LoadResString(IDS_SEARCH_COLUMNS) : CString();
}

// Answers only for the search field. A choice without a leading number moves nothing, but the
// field is still cleared.
LRESULT CArdenoDialogView::OnSearchDone(WPARAM wParam, LPARAM)
{
    if (LOWORD(wParam) != kSearchFieldId || !m_search.m_hWnd)
        return 0;
    const int number = LeadingNumber(GetSearchChoice());
    CKontoSammandlg* summary = GetSummary();
    if (number != 0 && summary)
        summary->GoToAccount(number);
    // The focus moves to the list only if the user left the search on purpose; otherwise it would
    // be pulled away from the control they went to.
    if (number > 0 && summary && SearchLeftOnPurpose())
        summary->m_list.SetFocus();
    ClearSearchField();
    return 1;
}

void CArdenoDialogView::OnPageCommand(UINT id)
{
    ForwardCommandToPage(id);
}

// On false, count is 0 and current is -1, so both are set whatever the answer. True only means
// that the list exists; current may still be -1.
bool CArdenoDialogView::SummaryRows(int& count, int& current)
{
    count = 0;
    current = -1;
    CKontoSammandlg* summary = GetSummary();
    if (!summary || !summary->m_list.m_hWnd)
        return false;
    count = summary->m_list.GetCount();
    current = summary->m_list.GetCurSel();
    return true;
}

void CArdenoDialogView::OnUpdateNew(CCmdUI* ui)
{
    ui->SetCheck(0);
    ui->Enable(GetSummary() || IsActionList());
}

void CArdenoDialogView::OnUpdateChange(CCmdUI* ui)
{
    ui->SetCheck(0);
    int count, current;
    ui->Enable(SummaryRows(count, current) && current != -1);
}

void CArdenoDialogView::OnUpdateDelete(CCmdUI* ui)
{
    ui->SetCheck(0);
    ui->Enable(IsActionList());
}

// Row 0 has nothing above it, and -1 means no selection; both disable the commands.
void CArdenoDialogView::OnUpdateFirstPrevious(CCmdUI* ui)
{
    ui->SetCheck(0);
    int count, current;
    ui->Enable(SummaryRows(count, current) && current > 0);
}

void CArdenoDialogView::OnUpdateNextLast(CCmdUI* ui)
{
    ui->SetCheck(0);
    int count, current;
    // With three rows, row 2 disables the commands. No selection, -1, leaves them enabled as long
    // as the list has a row.
    ui->Enable(SummaryRows(count, current) && current < count - 1);
}
