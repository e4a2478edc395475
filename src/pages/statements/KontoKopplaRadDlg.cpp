/*
 * Lets the user check the one template row that is to hold a base account, and moves the account
 * between the rows' interval texts. The dialog changes no row itself: it leaves the chosen row's
 * id in m_ChosenRowId, and MoveBaseAccountToRow takes such an id and edits the intervals.
 */
#include "pages/statements/KontoKopplaRadDlg.h"

#include "statements/StatementContext.h"
#include "pages/statements/TemplateRowList.h"

CKontoKopplaRadDlg::CKontoKopplaRadDlg(CWnd* parent, int account, int baseAccount, bool balanceSheet)
    : CArdenoBaseDialog(kKontoKopplaRadTemplate, parent), m_Account(account), m_BaseAccount(baseAccount),
      m_BalanceSheet(balanceSheet)
{
}
CKontoKopplaRadDlg::~CKontoKopplaRadDlg() = default;

INT_PTR CKontoKopplaRadDlg::DoModal()
{
    // An account row placed by no base account has nothing to move.
    if (m_BaseAccount == -1)
        return IDCANCEL;
    return CArdenoBaseDialog::DoModal();
}

BOOL CKontoKopplaRadDlg::OnInitDialog()
{
    CArdenoBaseDialog::OnInitDialog();
    m_rows.SubclassDlgItem(IDC_KOPPLARAD_ROWS, this);
    const CBrRrTreeNodePtrList& rows =
        GetStatementTemplate(m_BalanceSheet ? STATEMENT_BALANCE_SHEET : STATEMENT_INCOME_STATEMENT);
    AddTemplateRowsToList(m_rows, rows, true, false);

    m_checkedIndex = -1;
    // Checks the first row whose intervals hold the base account and stops there, so at most one
    // item starts checked. Item data carries the row's id, which FindRow turns back into the row.
    for (int i = 0; i < m_rows.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = rows.FindRow(static_cast<uint32_t>(m_rows.GetItemData(i)));
        if (row && IsAccountInIntervals(row->m_Intervals, m_BaseAccount)) {
            m_rows.SetCheck(i, 1);
            m_rows.SetCurSel(i);
            m_checkedIndex = i;
            break;
        }
    }
    if (CWnd* ok = GetDlgItem(IDC_KOPPLARAD_OK))
        ok->EnableWindow(m_checkedIndex >= 0);
    return TRUE;
}

int CKontoKopplaRadDlg::FirstChecked() const
{
    for (int i = 0; i < m_rows.GetCount(); ++i)
        if (m_rows.GetCheck(i))
            return i;
    return -1;
}

// Keeps the checklist to a single choice, like radio buttons. With item 4 checked before and item
// 1 checked now, the loop takes 1 and then passes over 4, which equals m_checkedIndex; the second
// loop clears 4. Clearing the only checked item leaves current at -1 and disables the button.
void CKontoKopplaRadDlg::OnCheckChange()
{
    // The item checked now is the checked one that was not checked before.
    int current = -1;
    for (int i = 0; i < m_rows.GetCount(); ++i)
        if (m_rows.GetCheck(i) && (current < 0 || i != m_checkedIndex))
            current = i;
    for (int i = 0; i < m_rows.GetCount(); ++i)
        if (i != current && m_rows.GetCheck(i))
            m_rows.SetCheck(i, 0);
    m_checkedIndex = current;
    m_rows.Invalidate();
    if (CWnd* ok = GetDlgItem(IDC_KOPPLARAD_OK))
        ok->EnableWindow(current >= 0);
}

BOOL CKontoKopplaRadDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == IDC_KOPPLARAD_ROWS && HIWORD(wParam) == CLBN_CHKCHANGE) {
        OnCheckChange();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_KOPPLARAD_OK || id == IDOK)) {
        OnOK();
        return TRUE;
    }
    return CArdenoBaseDialog::OnCommand(wParam, lParam);
}

void CKontoKopplaRadDlg::OnOK()
{
    const int checked = FirstChecked();
    // Return with nothing checked chooses nothing.
    if (checked < 0)
        return;
    // Going through uint32_t keeps an id of 0x80000000 or more positive in the 64-bit member.
    m_ChosenRowId = static_cast<int64_t>(static_cast<uint32_t>(m_rows.GetItemData(checked)));
    EndDialog(IDOK);
}

// Returns true only if an interval text changed. The account row must be in the list, and a target
// that is unknown, the account row itself or its present parent is refused before anything is
// touched.
bool MoveBaseAccountToRow(CBrRrTreeNodePtrList& rows, CBrRrMallNodeInfo* accountRow, int baseAccount,
                          uint32_t targetRowId)
{
    if (!accountRow || baseAccount < 0 || rows.IndexOf(accountRow) < 0)
        return false;
    CBrRrMallNodeInfo* target = rows.FindRow(targetRowId);
    CBrRrMallNodeInfo* parent = rows.ParentRow(accountRow);
    if (!target || target == parent || target == accountRow)
        return false;
    bool changed = false;
    if (!IsAccountInIntervals(target->m_Intervals, baseAccount)) {
        CString number;
        number.Format("%d", baseAccount);
        // Base account 3740 turns "3000-3099" into "3000-3099,3740", and an empty text into
        // "3740". A target that already covers the account is left alone, so no duplicate is
        // added.
        target->m_Intervals = target->m_Intervals.IsEmpty() ? number : target->m_Intervals + "," + number;
        changed = true;
    }
    // The old heading gives up the account even when the target already had it, which counts as a
    // change too.
    if (parent && IsAccountInIntervals(parent->m_Intervals, baseAccount)) {
        parent->m_Intervals = RemoveAccountFromIntervals(parent->m_Intervals, baseAccount);
        changed = true;
    }
    return changed;
}
