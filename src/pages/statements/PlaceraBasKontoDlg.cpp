/*
 * Offers the heading rows of one statement template for a base account and adds the account to the
 * intervals of the heading that is picked. The first character of the account selects the template
 * in the constructor, and filling the list and looking up the choice both go by that selection.
 * OnInitDialog keeps the row ids beside the list items, and OnOK uses them to find the row again
 * and changes it in place in the template.
 */
#include "pages/statements/PlaceraBasKontoDlg.h"

#include "platform/gui/Controls.h"
#include "statements/StatementContext.h"
#include "pages/statements/StatementDialogStrings.h"
#include "system/MessageBox.h"
#include "ui/controls/trees/PTreeList.h"
#include "values/StrUtil.h"

#include <cctype>

namespace {

// Stops at the first character that is not a digit, so "1510 Kund" gives "1510" and a text that
// starts with a space gives an empty string. The cast matters because isdigit is undefined for
// negative char values, such as Swedish letters where char is signed.
CString LeadingDigits(const CString& text)
{
    CString digits;
    for (int i = 0; i < text.GetLength() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        digits += text[i];
    return digits;
}

} // namespace

CPlaceraBasKontoDlg::CPlaceraBasKontoDlg(const CString& baseAccount, CWnd* parent)
    : CPDialog(kPlaceraBasKontoTemplate, parent), m_BaseAccount(baseAccount)
{
    // "1930" selects the balance sheet, "3010" the income statement. The empty test has to come
    // first because the first character is read after it; an empty account counts as income
    // statement.
    m_BalanceSheet = !baseAccount.IsEmpty() && (baseAccount[0] == '1' || baseAccount[0] == '2');
}
CPlaceraBasKontoDlg::~CPlaceraBasKontoDlg() = default;

BOOL CPlaceraBasKontoDlg::OnInitDialog()
{
    CPDialog::OnInitDialog();
    // The title and the row label hold the balance-sheet and the income-statement text.
    const int field = m_BalanceSheet ? 0 : 1;
    CString title;
    GetWindowText(title);
    SetWindowText(GetField(title, field, ';'));
    CString label;
    if (CWnd* item = GetDlgItem(IDC_PLACERA_ROW_LABEL)) {
        item->GetWindowText(label);
        item->SetWindowText(GetField(label, field, ';').TrimLeft());
    }
    if (CWnd* edit = GetDlgItem(IDC_PLACERA_BASE_ACCOUNT))
        edit->SetWindowText(m_BaseAccount);

    m_rowIds.clear();
    auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_PLACERA_ROWS));
    if (!list)
        return TRUE;
    list->ResetContent();
    const CBrRrTreeNodePtrList& rows =
        GetStatementTemplate(m_BalanceSheet ? STATEMENT_BALANCE_SHEET : STATEMENT_INCOME_STATEMENT);
    for (int i = 0; i < rows.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = rows.RowAt(i);
        if (!row || row->m_kind == BRRR_END)
            break;
        if (!row->IsHeading())
            continue;
        // An id is stored only when its text was added, so item n of the list belongs to
        // m_rowIds[n]. That pairing relies on the list keeping the order of insertion.
        if (list->AddString(JoinLines(row->m_text)) >= 0)
            m_rowIds.push_back(row->RowId());
    }
    return TRUE;
}

BOOL CPlaceraBasKontoDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_PLACERA_OK || id == IDOK)) {
        OnOK();
        return TRUE;
    }
    return CPDialog::OnCommand(wParam, lParam);
}

void CPlaceraBasKontoDlg::OnOK()
{
    CString text;
    if (CWnd* edit = GetDlgItem(IDC_PLACERA_BASE_ACCOUNT))
        edit->GetWindowText(text);
    auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_PLACERA_ROWS));
    // Stays -1 when nothing is chosen or the list is absent; the range test below then leaves the
    // heading null, which leads to the warning.
    const int chosen = list ? list->GetCurSel() : -1;
    CBrRrMallNodeInfo* heading = nullptr;
    if (chosen >= 0 && chosen < static_cast<int>(m_rowIds.size()))
        heading = GetStatementTemplate(m_BalanceSheet ? STATEMENT_BALANCE_SHEET : STATEMENT_INCOME_STATEMENT)
                      .FindRow(m_rowIds[static_cast<size_t>(chosen)]);
    const CString digits = LeadingDigits(text);
    // Without a heading, or with a text that names no account, there is nothing to place.
    if (!heading || digits.IsEmpty()) {
        CString message;
        message.Format(LoadResString(m_BalanceSheet ? IDS_PLACERA_CHOOSE_BALANCE : IDS_PLACERA_CHOOSE_INCOME),
                       static_cast<const char*>(text));
        PMessageBoxWarning(message, LoadResString(IDS_PLACERA_CHOOSE_BUTTONS));
        return;
    }
    // With "1000-1499" in the row and "1510" typed, the row becomes "1000-1499, 1510". Only the
    // digits go into the intervals, while m_BaseAccount takes the whole text of the edit.
    heading->m_Intervals = heading->m_Intervals.IsEmpty() ? digits : heading->m_Intervals + ", " + digits;
    m_BaseAccount = text;
    EndDialog(IDOK);
}
