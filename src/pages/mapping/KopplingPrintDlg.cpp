/*
 * Lets the user tick any of four printouts and hands the ticks to PrintMappingReports, to print or
 * to preview. A click on a tick box ends in UpdateButtons, which reads the boxes afresh through
 * AnyChosen, so no separate state has to be kept in step. Both print buttons share Print, which
 * differs just by its preview flag.
 */
#include "pages/mapping/KopplingPrintDlg.h"

#include "print/KopplingPr.h"

CKopplingPrintDlg::CKopplingPrintDlg() : CBaseDialog(IDD_KOPPLING_PRINT, nullptr) {}

BOOL CKopplingPrintDlg::OnInitDialog()
{
    const BOOL result = CBaseDialog::OnInitDialog();
    m_ByAccount.Attach(this, IDC_KOPPLING_PRINT_BY_ACCOUNT);
    m_ByBaseAccount.Attach(this, IDC_KOPPLING_PRINT_BY_BASE);
    m_FieldCode1.Attach(this, IDC_KOPPLING_PRINT_CODE1);
    m_FieldCode2.Attach(this, IDC_KOPPLING_PRINT_CODE2);
    for (CPCheckButton* box : {&m_ByAccount, &m_ByBaseAccount, &m_FieldCode1, &m_FieldCode2})
        box->SetCheck(BST_UNCHECKED);
    // The printer set-up of the template is not offered here.
    if (CWnd* setup = GetDlgItem(IDC_KOPPLING_PRINT_SETUP)) {
        setup->ShowWindow(SW_HIDE);
        // A hidden button that stays enabled can still answer its access key, so it is disabled
        // too.
        setup->EnableWindow(FALSE);
    }
    UpdateButtons();
    return result;
}

bool CKopplingPrintDlg::AnyChosen()
{
    return m_ByAccount.IsChecked() || m_ByBaseAccount.IsChecked() || m_FieldCode1.IsChecked() ||
           m_FieldCode2.IsChecked();
}

void CKopplingPrintDlg::UpdateButtons()
{
    const bool any = AnyChosen();
    for (int id : {IDC_KOPPLING_PRINT_PRINT, IDC_KOPPLING_PRINT_PREVIEW})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(any);
}

void CKopplingPrintDlg::Print(bool preview)
{
    // The dialog closes here only when the call reports success and it is not an embedded page;
    // otherwise it stays open with its ticks.
    if (PrintMappingReports(nullptr, false, preview, m_ByAccount.IsChecked(), m_FieldCode1.IsChecked(),
                            m_FieldCode2.IsChecked(), m_ByBaseAccount.IsChecked()) &&
        !IsEmbeddedPage())
        EndDialog(IDOK);
}

BOOL CKopplingPrintDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED || lParam == 0) {
        switch (id) {
        case IDC_KOPPLING_PRINT_PRINT: Print(false); return TRUE;
        case IDC_KOPPLING_PRINT_PREVIEW: Print(true); return TRUE;
        case IDC_KOPPLING_PRINT_BY_ACCOUNT:
        case IDC_KOPPLING_PRINT_BY_BASE:
        case IDC_KOPPLING_PRINT_CODE1:
        case IDC_KOPPLING_PRINT_CODE2: {
            // The base class handles the click first; the boxes are read afterwards.
            const BOOL handled = CBaseDialog::OnCommand(wParam, lParam);
            UpdateButtons();
            return handled;
        }
        default: break;
        }
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}
