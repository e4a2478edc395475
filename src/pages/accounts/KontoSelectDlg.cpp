#include "pages/accounts/KontoSelectDlg.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "pages/accounts/AccountDialogs.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {
CString UpperCase1252(const CString& text)
{
    CString out = text;
    for (int i = 0; i < out.GetLength(); ++i)
        out.SetAt(i, CharUpper1252(out[i]));
    return out;
}

CString NumberText(int number)
{
    CString text;
    text.Format("%d", number);
    return text;
}

CString BeforeFirstBlank(const CString& line)
{
    const int blank = line.Find(' ');
    return blank < 0 ? line : line.Left(blank);
}

CString AfterFirstBlank(const CString& line)
{
    const int blank = line.Find(' ');
    return blank < 0 ? CString() : line.Mid(blank + 1);
}
}  // namespace

CKontoSelectDlg::CKontoSelectDlg(UINT templateId, CWnd* parent, const std::vector<CKontoListRecord>* records)
    : CBaseDialog(templateId, parent), m_pRecords(records)
{
}

BOOL CKontoSelectDlg::OnInitDialog()
{
    const BOOL result = CBaseDialog::OnInitDialog();
    m_bInSearch = true;
    m_number.Attach(this, IDC_KONTOSEL_NUMBER, kEditEditable);
    m_name.Attach(this, IDC_KONTOSEL_NAME, kEditEditable);
    m_list.AttachToDialog(this, IDC_KONTOSEL_LIST, 0);
    if (m_pRecords) {
        std::vector<CString> lines;
        for (const CKontoListRecord& r : *m_pRecords)
            lines.push_back(NumberText(r.number) + " " + r.name);
        FillLines(std::move(lines));
    } else {
        FillFromChart();
    }
    m_number.SetText(m_strPreset);
    m_bInSearch = false;
    Search(0);
    const CBokfData& data = GetBokfData();
    m_bReadOnly = m_bReadOnly || data.IsWriteProtected() || data.m_ClosingLocked.GetValue() != 0;
    UpdateTransferButton();
    return result;
}

void CKontoSelectDlg::FillFromChart() { FillLines(GetKontoHanterare().BuildAccountListLines()); }

void CKontoSelectDlg::FillLines(std::vector<CString> lines)
{
    std::stable_sort(lines.begin(), lines.end(),
                     [](const CString& a, const CString& b) { return CompareNoCaseSv(a, b) < 0; });
    m_lines = std::move(lines);
    m_list.ResetContent();
    for (const CString& line : m_lines)
        m_list.AddString(line);
}

int CKontoSelectDlg::FindPrefix(const CString& prefix) const
{
    const size_t length = static_cast<size_t>(prefix.GetLength());
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const std::string_view line = m_lines[i].view();
        if (line.size() >= length && CompareNoCase1252(line.substr(0, length), prefix.view()) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int CKontoSelectDlg::FindContaining(const CString& upperText) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (UpperCase1252(m_lines[i]).Find(upperText) >= 0)
            return static_cast<int>(i);
    return -1;
}

void CKontoSelectDlg::Search(int changedId)
{
    if (m_bInSearch)
        return;
    m_bInSearch = true;
    if (changedId == IDC_KONTOSEL_NAME) {
        const int found = FindContaining(UpperCase1252(m_name.GetText()));
        if (found < 0) {
            m_list.SetCurSel(-1);
            m_number.SetText(CString());
        } else {
            m_list.SetCurSel(found);
            m_number.SetText(BeforeFirstBlank(m_lines[static_cast<size_t>(found)]));
        }
    } else {
        const CString number = m_number.GetText();
        const int found = FindPrefix(number);
        if (found < 0) {
            m_list.SetCurSel(-1);
            m_name.SetText(CString());
        } else {
            m_list.SetCurSel(found);
            // A six-digit number names a sub-account the line only begins: its name is not known.
            m_name.SetText(number.GetLength() <= 5 ? AfterFirstBlank(m_lines[static_cast<size_t>(found)]) : CString());
        }
    }
    m_bInSearch = false;
    UpdateTransferButton();
}

void CKontoSelectDlg::UpdateTransferButton()
{
    if (CWnd* button = GetDlgItem(IDC_KONTOSEL_TRANSFER))
        button->EnableWindow(!m_bReadOnly && m_number.GetText().GetLength() == 4 && m_list.GetCurSel() >= 0);
}

void CKontoSelectDlg::OnSelectionChanged()
{
    const int row = m_list.GetCurSel();
    if (row < 0 || row >= static_cast<int>(m_lines.size()))
        return;
    m_bInSearch = true;
    m_number.SetText(BeforeFirstBlank(m_lines[static_cast<size_t>(row)]));
    m_name.SetText(AfterFirstBlank(m_lines[static_cast<size_t>(row)]));
    m_bInSearch = false;
    if (CWnd* button = GetDlgItem(IDC_KONTOSEL_TRANSFER))
        button->EnableWindow(!m_bReadOnly);
}

BOOL CKontoSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if ((id == IDC_KONTOSEL_NUMBER || id == IDC_KONTOSEL_NAME) && code == EN_CHANGE) {
        Search(id);
        return TRUE;
    }
    if (id == IDC_KONTOSEL_LIST && code == LBN_SELCHANGE) {
        OnSelectionChanged();
        return TRUE;
    }
    if (id == IDC_KONTOSEL_LIST && code == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    if (id == IDC_KONTOSEL_TRANSFER && code == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    if (id == IDC_KONTOSEL_CREATE && code == BN_CLICKED) {
        Create();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void CKontoSelectDlg::OnOK()
{
    if (m_bReadOnly)
        return;
    m_strChosen = m_number.GetText();
    EndDialog(IDOK);
}

void CKontoSelectDlg::Create()
{
    if (!GetBokfData().ConfirmStartModify(true))
        return;
    const CString preset = m_list.GetCurSel() < 0 ? m_number.GetText() : CString();
    const int created = CreateAccountWithDialog(preset, this);
    if (created == 0)
        return;
    FillFromChart();
    m_bInSearch = true;
    m_number.SetText(NumberText(created));
    m_name.SetText(GetKontoHanterare().GetAccountName(created));
    m_bInSearch = false;
    Search(0);
}
