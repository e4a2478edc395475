/*
 * Asks how a new page or schedule is to be made and carries out the answer. ShowNewPageDialog sets
 * m_canAddPage before the dialog runs, OnInitDialog presets a choice from it, and OnCommand stores
 * the checked button in m_choice for the caller.
 */
#include "mainwindow/ValjNySidaDlg.h"

#include "mainwindow/ArdenoBilDlg.h"
#include "mainwindow/ScheduleRemoval.h"
#include "schedules/framework/BlkData2.h"

namespace {

constexpr int kOkButton = 1000;
constexpr int kChoices[] = {IDC_NEW_PAGE_CARRY, IDC_NEW_SCHEDULE_SAME_ACCOUNT, IDC_NEW_SCHEDULE_OTHER_ACCOUNT,
                            IDC_NEW_OTHER_SCHEDULE};

} // namespace

LRESULT CValjNySidaDlg::OnQueryChange(WPARAM, LPARAM)
{
    return (GetState() & (0x01 | 0x10)) != 0 ? 1 : 0;
}

BOOL CValjNySidaDlg::OnInitDialog()
{
    const BOOL result = CBaseDialog::OnInitDialog();
    if (CWnd* carry = GetDlgItem(IDC_NEW_PAGE_CARRY))
        carry->EnableWindow(m_canAddPage ? TRUE : FALSE);
    // The preset must be an enabled button: if no page can be added, the carry choice is disabled
    // and the same-account choice is checked instead.
    const int preset = m_canAddPage ? IDC_NEW_PAGE_CARRY : IDC_NEW_SCHEDULE_SAME_ACCOUNT;
    for (int id : kChoices)
        CheckDlgButton(id, id == preset ? BST_CHECKED : BST_UNCHECKED);
    return result;
}

BOOL CValjNySidaDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != kOkButton || HIWORD(wParam) != BN_CLICKED)
        return CBaseDialog::OnCommand(wParam, lParam);
    // Stays 0 if no button is checked; the dialog still closes with IDOK, so the caller tests for
    // 0.
    m_choice = 0;
    for (int id : kChoices)
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            m_choice = id;
    EndDialog(IDOK);
    return TRUE;
}

void ShowNewPageDialog(CBlkData2* schedule)
{
    if (!schedule)
        return;
    CValjNySidaDlg dialog(AfxGetMainWnd());
    dialog.m_canAddPage = schedule->CanAddPage() != 0;
    if (dialog.DoModal() != IDOK || dialog.m_choice == 0)
        return;
    if (dialog.m_choice == IDC_NEW_PAGE_CARRY) {
        if (dialog.m_canAddPage)
            schedule->AddPage(true);
        return;
    }
    // The creation dialog belongs to the closing page, which is shown first when it is not.
    FindOpenScheduleTree();
    // Without an open list nothing is created.
    if (CArdenoBilDlg* list = GetOpenScheduleListDialog())
        list->EditSchedule(true);
}
