/*
 * Lets the user pick a closing to send, and in client-manager mode first the company it belongs
 * to. The company drop-down identifies a row by its index into two parallel tab-separated lists,
 * and a change of company, whether made in code or reported by the control, refills the closing
 * list. On OK the choice is copied into public members, for the caller to read after the dialog
 * has closed.
 */
#include "exchange/SkickaArdenoDlg.h"

#include "mainwindow/OpenDlg.h"
#include "system/Path.h"
#include "ui/controls/PComboDialog.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdlib>

CSkickaArdenoDlg::CSkickaArdenoDlg(bool clientManagerMode, CWnd* parent)
    : CBaseDialog(clientManagerMode ? 207 : 213, parent), m_clientManager(clientManagerMode)
{
}

int CSkickaArdenoDlg::ChosenCompany() const
{
    if (!m_clientManager || !companies.GetSafeHwnd())
        return -1;
    const CString key = const_cast<CPDialogCombo&>(companies).GetSelectedText();
    // Tested before atoi, which gives 0 for an empty text and would so choose the first company.
    if (key.IsEmpty())
        return -1;
    const int index = std::atoi(key.GetString());
    return index >= 0 && index < CCompanyLists{orgNumbers, companyNames, {}, {}}.Count() ? index : -1;
}

CString CSkickaArdenoDlg::CompanyText(int index) const
{
    return StrFormat("%s (%s)", CompanyListField(companyNames, index), CompanyListField(orgNumbers, index));
}

void CSkickaArdenoDlg::SelectCompany(int index)
{
    companies.SetText(index >= 0 ? CompanyText(index) : CString());
    companies.SetSelectedId(index);
    m_shownCompany = index;
    // Comes after SetSelectedId, because FillClosings asks the combo for the chosen company again.
    FillClosings();
}

void CSkickaArdenoDlg::FillComboList(int ctrlId, CListBox* list, const CString& text, bool wholeText)
{
    if (ctrlId != IDC_SEND_COMPANY)
        return;
    FillCompanyDropList(text, list, orgNumbers, companyNames, wholeText);
    if (auto* rows = dynamic_cast<CPComboDialogList*>(list); rows && m_shownCompany >= 0)
        rows->SelectById(m_shownCompany);
}

CString CSkickaArdenoDlg::GetComboHeaderText(int ctrlId)
{
    return ctrlId == IDC_SEND_COMPANY ? CString("Namn\tOrgnr") : CString();
}

LRESULT CSkickaArdenoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base class handles the message first, so the combo is asked for its choice only after
    // that.
    const LRESULT result = CBaseDialog::WindowProc(message, wParam, lParam);
    // Another company chosen: its text in the field and its closings in the list.
    if (message == CPM_CHANGED && LOWORD(wParam) == IDC_SEND_COMPANY && m_clientManager) {
        const int index = ChosenCompany();
        if (index >= 0)
            companies.SetText(CompanyText(index));
        // Refills only on a real change. An index of -1 empties the closing list but leaves the
        // field's text as it is.
        if (index != m_shownCompany) {
            m_shownCompany = index;
            FillClosings();
        }
    }
    return result;
}

BOOL CSkickaArdenoDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CheckDlgButton(IDC_SEND_TO_FILE, BST_CHECKED);
    CheckDlgButton(IDC_SEND_BY_MAIL, BST_UNCHECKED);
    closings.Attach(GetDlgItem(IDC_SEND_CLOSINGS)->GetSafeHwnd());
    if (m_clientManager) {
        companies.Attach(this, IDC_SEND_COMPANY, nullptr);
        const CCompanyLists lists = ListCompanies(folder, '\t');
        companyNames = lists.names;
        orgNumbers = lists.folders;
        int preselect = -1;
        // Stops at the first match, ignoring case: with the last company second in the list,
        // preselect becomes 1. When it is not listed, preselect stays -1 and the dialog opens with
        // no company.
        for (int i = 0; i < lists.Count() && preselect < 0; ++i)
            if (CompareNoCaseSv(CompanyListField(orgNumbers, i), lastCompany) == 0)
                preselect = i;
        SelectCompany(preselect);
        return TRUE;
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
    // Matched by name alone, so after a change of company a closing of the same name there is
    // selected as well.
    const int last = lastClosing.IsEmpty() ? -1 : closings.FindStringExact(-1, lastClosing);
    if (last >= 0)
        closings.SetCurSel(last);
}

BOOL CSkickaArdenoDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if ((LOWORD(wParam) == 1000 || LOWORD(wParam) == IDOK) && HIWORD(wParam) == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CSkickaArdenoDlg::OnOK()
{
    // The controls are read before EndDialog, as their windows are gone once DoModal returns.
    // Without a selected row closingName keeps its earlier value, and without a company so do
    // orgNr and companyName.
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
