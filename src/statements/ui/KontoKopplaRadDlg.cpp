/*
 * Stores the account, its base account and the statement; m_ChosenRowId starts at -1, meaning no
 * row.
 */
#include "statements/ui/KontoKopplaRadDlg.h"

CKontoKopplaRadDlg::CKontoKopplaRadDlg(CWnd* parent, int account, int baseAccount, bool balanceSheet)
    : CArdenoBaseDialog(kKontoKopplaRadTemplate, parent), m_Account(account), m_BaseAccount(baseAccount),
      m_BalanceSheet(balanceSheet)
{
}
CKontoKopplaRadDlg::~CKontoKopplaRadDlg() = default;
