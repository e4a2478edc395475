/*
 * Asks which of the two templates take part, with the caller's flags as the starting choice and
 * the result in the same members. The boxes hold the choice while the dialog runs; OnOK copies
 * them back only when it accepts, so any other ending leaves the members as the caller set them.
 */
#include "pages/statements/BrRrValDlg.h"

#include "app/AppSettings.h"
#include "pages/statements/StatementUiStrings.h"
#include "values/StrUtil.h"

CBrRrValDlg::CBrRrValDlg(bool exportMode, CWnd* parent)
    : CArdenoBaseDialog(kBrRrValTemplate, parent), m_ExportMode(exportMode)
{
}

BOOL CBrRrValDlg::OnInitDialog()
{
    CArdenoBaseDialog::OnInitDialog();
    SetWindowText(GetApplicationTitle());
    SetItemText(IDC_BRRRVAL_QUESTION, LoadResString(m_ExportMode ? IDS_BRRR_CHOOSE_EXPORT : IDS_BRRR_CHOOSE_IMPORT));
    CheckDlgButton(IDC_BRRRVAL_BALANCE_SHEET, m_BalanceSheet ? 1 : 0);
    CheckDlgButton(IDC_BRRRVAL_INCOME_STATEMENT, m_IncomeStatement ? 1 : 0);
    // Reads the boxes, so it has to follow both CheckDlgButton calls; with both flags false the
    // button starts disabled.
    UpdateOk();
    return TRUE;
}

void CBrRrValDlg::UpdateOk()
{
    if (CWnd* ok = GetDlgItem(IDC_BRRRVAL_OK))
        ok->EnableWindow(IsDlgButtonChecked(IDC_BRRRVAL_BALANCE_SHEET) || IsDlgButtonChecked(IDC_BRRRVAL_INCOME_STATEMENT));
}

BOOL CBrRrValDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_BRRRVAL_BALANCE_SHEET || id == IDC_BRRRVAL_INCOME_STATEMENT) {
            const BOOL handled = CArdenoBaseDialog::OnCommand(wParam, lParam);
            UpdateOk();
            return handled;
        }
        // The button's id is 1000, not IDOK, so both ids are routed to OnOK here; Return arrives
        // as IDOK even while the button is disabled.
        if (id == IDC_BRRRVAL_OK || id == IDOK) {
            OnOK();
            return TRUE;
        }
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

void CBrRrValDlg::OnOK()
{
    const bool balanceSheet = IsDlgButtonChecked(IDC_BRRRVAL_BALANCE_SHEET) != 0;
    const bool incomeStatement = IsDlgButtonChecked(IDC_BRRRVAL_INCOME_STATEMENT) != 0;
    // Return with both cleared cannot choose nothing.
    if (!balanceSheet && !incomeStatement)
        return;
    m_BalanceSheet = balanceSheet;
    m_IncomeStatement = incomeStatement;
    EndDialog(IDOK);
}
