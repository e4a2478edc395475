/*
 * Shows the closing's transactions one per line and keeps the page's current record in step with
 * the selected line. The list index is passed to the page as a store position, so the store is
 * sorted before each fill. Selecting a line sets the page's record and viewing state, while a
 * double-click or Enter opens the edit dialog. A message that the closing's data changed refills
 * the list.
 */
#include "pages/accounts/TransListDlg.h"

#include "app/AppMessages.h"
#include "data/TransHanterare.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

namespace {
constexpr UINT IDS_LIST_HEADINGS = 61950;

// The six widths add up to 100, and the entry with -1 ends the table. BuildTransactionListLine
// must deliver its tab-separated fields in this order.
const CPColumnDef kColumns[] = {
    {0, 15, 0, 1, 0, "", nullptr, 0}, {0, 15, 0, 1, 0, "", nullptr, 0}, {0, 25, 1, 1, 0, "", nullptr, 0},
    {0, 15, 0, 1, 0, "", nullptr, 0}, {0, 15, 0, 1, 0, "", nullptr, 0}, {0, 15, 0, 1, 0, "", nullptr, 0},
    {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
};

// The list fills the page as the page follows its window: its columns are shares of its width.
const PDialogAnchor kListAnchors[] = {
    {IDC_TRANS_LIST, 1, 1},
    {-1, 0, 0},
};
}  // namespace

CString BuildTransactionListLine(const CTrans& t)
{
    const CPDateEx date = t.m_Date, saved = t.m_SavedDate, exported = t.m_ExportDate;
    CString line = FormatTransactionId(t) + "\t" +
                   StrFormatPairs("%mD\t", date, "%s\t", t.m_Text.Get(), "%s\t", t.m_Signature.Get(), "%mD", saved);
    // Both branches begin with the tab that ends the saved date, so the last column holds either
    // "Intern" or the export date.
    if (t.m_State.GetValue() == TRANSSTATE_BOKFORES_EJ)
        line += StrFormat("%s\tIntern", CString());
    else
        line += StrFormatPairs("%s\t", CString(), "%mD", exported);
    return line;
}

CTransListDlg::CTransListDlg(CTransPageSite* page) : CArdenoBaseDialog(IDD_TRANS_LIST, nullptr), m_pPage(page)
{
    anchorTable = kListAnchors;
}

BOOL CTransListDlg::OnInitDialog()
{
    const BOOL result = CArdenoBaseDialog::OnInitDialog();
    m_list.AttachToDialog(this, IDC_TRANS_LIST, 0);
    m_list.AttachHeader(kColumns);
    m_list.SetHeaderTitles(LoadResString(IDS_LIST_HEADINGS));
    Refill();
    return result;
}

void CTransListDlg::Refill()
{
    CTransHanterare& store = GetClosingTransStore();
    // Sorting has to precede the loop, because positions are read in the sorted order.
    store.SortIndex(false);
    m_list.ResetContent();
    for (int position = 0; position < store.GetCount(); ++position) {
        const CTrans* t = store.GetTransaction(position);
        if (!t)
            continue;
        const int row = m_list.AddString(BuildTransactionListLine(*t));
        m_list.SetItemData(row, static_cast<uintptr_t>(t->m_Number.GetValue()));
    }
    // Emptying the list lost the selection, so it is taken back from the page.
    if (m_pPage)
        m_list.SetCurSel(m_pPage->GetPageCurrent());
}

// Unlike a bare Refill, this also ends the page's edit state.
void CTransListDlg::Reload()
{
    Refill();
    if (m_pPage)
        m_pPage->SetPageState(kTransViewing);
}

void CTransListDlg::Selected()
{
    if (!m_pPage)
        return;
    m_pPage->SetPageCurrent(m_list.GetCurSel());
    m_pPage->SetPageState(kTransViewing);
}

void CTransListDlg::ShowByDisplayNumber(int number)
{
    m_list.SetCurSel(GetClosingTransStore().FindPositionByDisplayNumber(number));
    // Selecting from code sends no LBN_SELCHANGE, so the page is told here, before the edit dialog
    // is shown.
    Selected();
    if (m_pPage)
        m_pPage->SwitchToDetail();
}

LRESULT CTransListDlg::OnQueryChange(WPARAM wParam, LPARAM lParam)
{
    // Moving in the list changes nothing of the closing.
    if (LOWORD(wParam) == IDC_TRANS_LIST)
        return 1;
    return CArdenoBaseDialog::OnQueryChange(wParam, lParam);
}

BOOL CTransListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_TRANS_LIST) {
        if (HIWORD(wParam) == LBN_SELCHANGE)
            Selected();
        else if (HIWORD(wParam) == LBN_DBLCLK && m_pPage)
            m_pPage->SwitchToDetail();
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

LRESULT CTransListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message can arrive before the list has a window. The base class receives it in either
    // case.
    if (message == WM_CLOSINGDATA_CHANGED && m_list.GetSafeHwnd())
        Refill();
    return CArdenoBaseDialog::WindowProc(message, wParam, lParam);
}

BOOL CTransListDlg::PreTranslateMessage(MSG* msg)
{
    // Only Enter pressed in the list itself is taken; returning TRUE keeps it from the dialog's
    // usual key handling.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_list.GetSafeHwnd() &&
        msg->hwnd == m_list.GetSafeHwnd() && m_pPage) {
        m_pPage->SwitchToDetail();
        return TRUE;
    }
    return CArdenoBaseDialog::PreTranslateMessage(msg);
}
