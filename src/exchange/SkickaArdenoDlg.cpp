#include "exchange/SkickaArdenoDlg.h"

#include "mainwindow/OpenDlg.h"
#include "system/Path.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

CSkickaArdenoDlg::CSkickaArdenoDlg(bool clientManagerMode, CWnd* parent)
    : CBaseDialog(clientManagerMode ? 207 : 213, parent), m_clientManager(clientManagerMode)
{
}

int CSkickaArdenoDlg::ChosenCompany() const
{
    if (!m_clientManager || !companies.GetSafeHwnd())
        return -1;
    const int row = companies.GetCurSel();
    return row < 0 ? -1 : static_cast<int>(companies.GetItemData(row));
}

BOOL CSkickaArdenoDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CheckDlgButton(IDC_SEND_TO_FILE, BST_CHECKED);
    CheckDlgButton(IDC_SEND_BY_MAIL, BST_UNCHECKED);
    closings.Attach(GetDlgItem(IDC_SEND_CLOSINGS)->GetSafeHwnd());
    if (m_clientManager) {
        companies.Attach(GetDlgItem(IDC_SEND_COMPANY)->GetSafeHwnd());
        const CCompanyLists lists = ListCompanies(folder, '\t');
        companyNames = lists.names;
        orgNumbers = lists.folders;
        int preselect = -1;
        for (int i = 0; i < lists.Count(); ++i) {
            const CString number = GetField(orgNumbers, i, '\t');
            const int row = companies.AddString(StrFormat("%s (%s)", GetField(companyNames, i, '\t'), number));
            companies.SetItemData(row, static_cast<uintptr_t>(i));
            if (CompareNoCaseSv(number, lastCompany) == 0)
                preselect = row;
        }
        if (preselect >= 0)
            companies.SetCurSel(preselect);
    }
    FillClosings();
    return TRUE;
}

void CSkickaArdenoDlg::FillClosings()
{
    closings.ResetContent();
    if (m_clientManager) {
        const int company = ChosenCompany();
        if (company >= 0)
            FillClosingList(closings, folder, GetField(orgNumbers, company, '\t'));
    } else {
        FillClosingList(closings, folder, CString());
    }
    const int last = lastClosing.IsEmpty() ? -1 : closings.FindStringExact(-1, lastClosing);
    if (last >= 0)
        closings.SetCurSel(last);
}

BOOL CSkickaArdenoDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_SEND_COMPANY && HIWORD(wParam) == CBN_SELCHANGE) {
        FillClosings();
        return TRUE;
    }
    if ((LOWORD(wParam) == 1000 || LOWORD(wParam) == IDOK) && HIWORD(wParam) == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CSkickaArdenoDlg::OnOK()
{
    const int row = closings.GetCurSel();
    if (row >= 0)
        closings.GetText(row, closingName);
    email = IsDlgButtonChecked(IDC_SEND_BY_MAIL) == BST_CHECKED;
    const int company = ChosenCompany();
    if (company >= 0) {
        orgNr = GetField(orgNumbers, company, '\t');
        companyName = GetField(companyNames, company, '\t');
    }
    EndDialog(IDOK);
}
