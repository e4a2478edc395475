/*
 * Gathers the three kinds into one radio group when the dialog opens, and on OK copies the
 * selection into m_choice before closing, so the caller can read it afterwards.
 */
#include "reporteditor/ArNewDokumentDlg.h"

#include "report/ReportContext.h"

CARNewDokumentDlg::CARNewDokumentDlg(CWnd* parent) : CBaseDialog(kArNewDokumentTemplate, parent) {}

BOOL CARNewDokumentDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_kind.AttachGroupIds(this, IDC_ARNEWDOK_STANDARD, IDC_ARNEWDOK_OWN_NOTE, IDC_ARNEWDOK_OWN_DOCUMENT);
    m_kind.SetSelection(IDC_ARNEWDOK_STANDARD);
    // The standard kind is already selected here, so disabling the other two never leaves a
    // disabled button chosen.
    if (IsK2AnnualClosing()) {
        m_kind.EnableButton(IDC_ARNEWDOK_OWN_NOTE, false);
        m_kind.EnableButton(IDC_ARNEWDOK_OWN_DOCUMENT, false);
    }
    // The current document's buttons stay out of sight whatever the template says.
    for (int id : {IDC_ARNEWDOK_CHANGE_CURRENT, IDC_ARNEWDOK_DELETE_CURRENT})
        if (CWnd* button = GetDlgItem(id)) {
            button->ShowWindow(SW_HIDE);
            // A hidden button can still answer its keyboard mnemonic, hence the disabling too.
            button->EnableWindow(FALSE);
        }
    return TRUE;
}

BOOL CARNewDokumentDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // The template's OK button has id 1000, not IDOK; Enter may still arrive as IDOK, so both end
    // in OnOK.
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_ARNEWDOK_OK || id == IDOK)) {
        OnOK();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CARNewDokumentDlg::OnOK()
{
    const int selected = m_kind.GetSelection();
    // Anything but the two own kinds, even no selection, counts as standard (9518).
    m_choice = selected == IDC_ARNEWDOK_OWN_NOTE || selected == IDC_ARNEWDOK_OWN_DOCUMENT ? selected
                                                                                          : IDC_ARNEWDOK_STANDARD;
    EndDialog(IDOK);
}
