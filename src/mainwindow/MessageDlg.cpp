/*
 * Fills in the caller's message once the base class has initialised the dialog, and closes on an
 * answer without passing that click on to the base.
 */
#include "mainwindow/MessageDlg.h"

BOOL CMessageDlg::OnInitDialog()
{
    const BOOL result = CPDialog2::OnInitDialog();
    SetDlgItemText(IDC_FIVE_ANSWERS_TEXT, m_strMessage);
    return result;
}

BOOL CMessageDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED &&
        (id == IDC_ANSWER_YES || id == IDC_ANSWER_YES_ALL || id == IDC_ANSWER_NO || id == IDC_ANSWER_NO_NONE ||
         id == IDCANCEL)) {
        EndDialog(id);
        return TRUE;
    }
    return CPDialog2::OnCommand(wParam, lParam);
}
