#pragma once

// Dialog 254 ("Koppla rad"): the heading or sum row an account row of the template editor moves
// to; the editor then moves the account's base account between the two rows' intervals.

#include "app/ArdenoBaseDialog.h"

#include <cstdint>

inline constexpr UINT kKontoKopplaRadTemplate = 254;

class CKontoKopplaRadDlg : public CArdenoBaseDialog
{
public:
    // baseAccount -1: none, the dialog ends at once with Cancel.
    CKontoKopplaRadDlg(CWnd* parent, int account, int baseAccount, bool balanceSheet);
    ~CKontoKopplaRadDlg() override;

    int m_Account = 0;
    int m_BaseAccount = -1;
    // The chosen row after OK; -1 when none.
    int64_t m_ChosenRowId = -1;
    bool m_BalanceSheet = true;
};
